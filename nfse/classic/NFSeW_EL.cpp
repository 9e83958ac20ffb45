#include "nfse/classic/NFSeW_EL.h"

#include "nfse/classic/LeituraRegras.h"
#include "nfse/common/pnfsConversao.h"
#include "platform/text/Texto.h"

namespace nfse::classic {

namespace {

using namespace dfeConversao;
using dfe::Variant;
using T = ProvedorTracos;
using qv::text::SoDigitos;

// The address's own name when it has one; otherwise the IBGE table's, without "/UF", in capitals.
std::string MunicipioEL(const TEndereco& e) {
  if (!qv::text::Apara(e.xMunicipio).empty()) return e.xMunicipio;
  std::string nome = pnfsConversao::CodigoIBGEToNomeUF(leitura::InteiroOuZero(e.CodigoMunicipio));
  nome.resize(nome.size() >= 3 ? nome.size() - 3 : 0);
  return qv::text::Maiusculas(nome);
}

std::string IndicacaoDoDocumento(const std::string& documento) {
  return SoDigitos(documento).size() > 11 ? "2" : "1";
}

#define V(expr) [](const TNFSe& n, const T&) -> Variant { return expr; }
#define VAL(campo) V(n.Servico.Valores.campo)

const LinhaCampo kRaizEL[] = {
    {tcStr, "#02", "LocalPrestacao", 1, 1, 1, V(std::string(n.NaturezaOperacao == no2 ? "1" : "2")), ""},
    {tcStr, "#03", "IssRetido", 1, 1, 1, V(std::string(n.Servico.Valores.IssRetido == stRetencao ? "2" : "1")), ""},
    {tcDatHor, "#04", "DataEmissao", 19, 19, 1, V(n.DataEmissao), "Data de emissão"},
};

const LinhaCampo kIdentificacaoRpsEL[] = {
    {tcStr, "#1", "Numero", 1, 15, 1, V(SoDigitos(n.IdentificacaoRps.Numero)), "Número do RPS"},
    {tcStr, "#2", "Serie", 1, 5, 1, V(n.IdentificacaoRps.Serie), "Série do RPS"},
    {tcStr, "#3", "Tipo", 1, 1, 1, V(pnfsConversao::TipoRPSToStr(n.IdentificacaoRps.Tipo)), "Tipo do RPS"},
};

const LinhaCampo kIdentificacaoPrestadorEL[] = {
    {tcStr, "#10", "CpfCnpj", 11, 14, 1, V(SoDigitos(n.Prestador.Cnpj)), ""},
    {tcStr, "#11", "IndicacaoCpfCnpj", 1, 1, 1, V(std::string("2")), ""},
    {tcStr, "#12", "InscricaoMunicipal", 1, 15, 0, V(n.Prestador.InscricaoMunicipal), ""},
};

const LinhaCampo kPrestadorEL[] = {
    {tcStr, "#13", "RazaoSocial", 1, 115, 0, V(n.PrestadorServico.RazaoSocial), ""},
    {tcStr, "#14", "NomeFantasia", 1, 115, 0, V(n.PrestadorServico.NomeFantasia), ""},
    {tcStr, "#15", "IncentivadorCultural", 1, 1, 1, V(pnfsConversao::SimNaoToStr(n.IncentivadorCultural)), ""},
    {tcStr, "#16", "OptanteSimplesNacional", 1, 1, 1, V(pnfsConversao::SimNaoToStr(n.OptanteSimplesNacional)), ""},
    {tcStr, "#17", "NaturezaOperacao", 1, 1, 1, V(pnfsConversao::NaturezaOperacaoToStr(n.NaturezaOperacao)), ""},
    {tcStr, "#18", "RegimeEspecialTributacao", 1, 1, 0,
     V(pnfsConversao::RegimeEspecialTributacaoToStr(n.RegimeEspecialTributacao)), ""},
};

#define ENDERECO(quem, a, b, c, d, e, f, g, h, i)                                                       \
  {tcStr, a, "LogradouroTipo", 1, 125, 0, V(n.quem.Endereco.TipoLogradouro), ""},                        \
      {tcStr, b, "Logradouro", 1, 125, 0, V(n.quem.Endereco.Endereco), ""},                              \
      {tcStr, c, "LogradouroNumero", 1, 10, 0, V(n.quem.Endereco.Numero), ""},                           \
      {tcStr, d, "LogradouroComplemento", 1, 60, 0, V(n.quem.Endereco.Complemento), ""},                 \
      {tcStr, e, "Bairro", 1, 60, 0, V(n.quem.Endereco.Bairro), ""},                                     \
      {tcStr, f, "CodigoMunicipio", 7, 7, 0, V(SoDigitos(n.quem.Endereco.CodigoMunicipio)), ""},         \
      {tcStr, g, "Municipio", 1, 100, 0, V(MunicipioEL(n.quem.Endereco)), ""},                           \
      {tcStr, h, "Uf", 2, 2, 1, V(n.quem.Endereco.UF), ""}, {                                            \
    tcStr, i, "Cep", 8, 8, 0, V(SoDigitos(n.quem.Endereco.CEP)), ""                                      \
  }

const LinhaCampo kEnderecoPrestadorEL[] = {
    ENDERECO(PrestadorServico, "#19", "#20", "#21", "#22", "#23", "#24", "#25", "#26", "#27")};
const LinhaCampo kEnderecoTomadorEL[] = {
    ENDERECO(Tomador, "#40", "#41", "#42", "#43", "#44", "#45", "#46", "#47", "#48")};
#undef ENDERECO

const LinhaCampo kContatoPrestadorEL[] = {
    {tcStr, "#28", "Telefone", 1, 11, 0, V(SoDigitos(n.PrestadorServico.Contato.Telefone)), ""},
    {tcStr, "#29", "Email", 1, 80, 1, V(n.PrestadorServico.Contato.Email), ""},
};

const LinhaCampo kIdentificacaoTomadorEL[] = {
    {tcStr, "#34", "CpfCnpj", 11, 14, 1, V(SoDigitos(n.Tomador.IdentificacaoTomador.CpfCnpj)), ""},
    {tcStr, "#35", "IndicacaoCpfCnpj", 1, 1, 1, V(IndicacaoDoDocumento(n.Tomador.IdentificacaoTomador.CpfCnpj)), ""},
    {tcStr, "#36", "InscricaoMunicipal", 1, 15, 0, V(n.Tomador.IdentificacaoTomador.InscricaoMunicipal), ""},
    {tcStr, "#37", "InscricaoEstadual", 1, 15, 0, V(n.Tomador.IdentificacaoTomador.InscricaoEstadual), ""},
};

// The model keeps no trade name for the taker: its name stands for both.
const LinhaCampo kTomadorEL[] = {
    {tcStr, "#38", "RazaoSocial", 1, 115, 0, V(n.Tomador.RazaoSocial), ""},
    {tcStr, "#39", "NomeFantasia", 1, 115, 0, V(n.Tomador.RazaoSocial), ""},
};

const LinhaCampo kContatoTomadorEL[] = {
    {tcStr, "#49", "Telefone", 1, 11, 0, V(SoDigitos(n.Tomador.Contato.Telefone)), ""},
    {tcStr, "#50", "Email", 1, 80, 1, V(n.Tomador.Contato.Email), ""},
};

const LinhaCampo kIntermediarioEL[] = {
    {tcStr, "#55", "RazaoSocial", 1, 115, 0, V(n.IntermediarioServico.RazaoSocial), ""},
    {tcStr, "#56", "CpfCnpj", 14, 14, 1, V(SoDigitos(n.IntermediarioServico.CpfCnpj)), ""},
    {tcStr, "#57", "IndicacaoCpfCnpj", 1, 1, 1, V(IndicacaoDoDocumento(n.IntermediarioServico.CpfCnpj)), ""},
    {tcStr, "#58", "InscricaoMunicipal", 1, 15, 0, V(n.IntermediarioServico.InscricaoMunicipal), ""},
};

const LinhaCampo kValoresEL[] = {
    {tcDe4, "#70", "ValorServicos", 1, 15, 1, VAL(ValorServicos), ""},
    {tcDe4, "#71", "ValorDeducoes", 1, 15, 0, VAL(ValorDeducoes), ""},
    {tcDe4, "#72", "ValorPis", 1, 15, 0, VAL(ValorPis), ""},
    {tcDe4, "#73", "ValorCofins", 1, 15, 0, VAL(ValorCofins), ""},
    {tcDe4, "#74", "ValorInss", 1, 15, 0, VAL(ValorInss), ""},
    {tcDe4, "#75", "ValorIr", 1, 15, 0, VAL(ValorIr), ""},
    {tcDe4, "#76", "ValorCsll", 1, 15, 0, VAL(ValorCsll), ""},
    {tcDe4, "#77", "ValorIss", 1, 15, 0, VAL(ValorIss), ""},
    {tcDe4, "#78", "ValorOutrasRetencoes", 1, 15, 0, VAL(OutrasRetencoes), ""},
    {tcDe4, "#79", "ValorLiquidoNfse", 1, 15, 0, VAL(ValorLiquidoNfse), ""},
    {tcDe4, "#80", "ValorIssRetido", 1, 15, 0, VAL(ValorIssRetido), ""},
    {tcDe4, "#81", "OutrosDescontos", 1, 15, 0, VAL(OutrosDescontos), ""},
};

const LinhaCampo kRpsSubstituidoEL[] = {
    {tcStr, "#10", "Numero", 1, 15, 1, V(SoDigitos(n.RpsSubstituido.Numero)), "Número do RPS Substituído"},
    {tcStr, "#11", "Serie", 1, 5, 1, V(n.RpsSubstituido.Serie), "Série do RPS Substituído"},
    {tcStr, "#12", "Tipo", 1, 1, 1, V(pnfsConversao::TipoRPSToStr(n.RpsSubstituido.Tipo)), "Tipo do RPS Substituído"},
};

const LinhaCampo kFimEL[] = {
    {tcStr, "#90", "Observacao", 1, 255, 0, V(n.OutrasInformacoes), ""},
    {tcStr, "#91", "Status", 1, 1, 1, V(pnfsConversao::StatusRPSToStr(n.Status)), ""},
    // The place of service is the provider's own municipality.
    {tcStr, "#91", "CodigoMunicipioPrestacao", 7, 7, 0, V(SoDigitos(n.PrestadorServico.Endereco.CodigoMunicipio)), ""},
};

#undef VAL
#undef V

}  // namespace

void TNFSeW_EL::GerarServicos() {
  Gerador.wGrupo("Servicos");
  const TDadosServico& s = NFSe->Servico;
  for (int i = 0; i < s.ItemServico.Count(); ++i) {
    const TItemServicoCollectionItem& it = s.ItemServico.Items(i);
    Gerador.wGrupo("Servico");
    Gerador.wCampo(tcStr, "#59", "CodigoCnae", 1, 7, 0, s.CodigoCnae, "");
    Gerador.wCampo(tcStr, "#60", "CodigoServico116", 1, 5, 1, it.CodLCServ, "");
    Gerador.wCampo(tcStr, "#61", "CodigoServicoMunicipal", 1, 20, 1, it.CodServ, "");
    Gerador.wCampo(tcDe2, "#62", "Quantidade", 1, 5, 1, it.Quantidade, "");
    Gerador.wCampo(tcStr, "#63", "Unidade", 1, 20, 1, it.Unidade, "");
    Gerador.wCampo(tcStr, "#64", "Descricao", 1, 255, 1, it.Discriminacao, "");
    Gerador.wCampo(tcDe4, "#65", "Aliquota", 1, 5, 1, it.Aliquota / 100, "");
    Gerador.wCampo(tcDe4, "#66", "ValorServico", 1, 15, 1, it.ValorServicos, "");
    Gerador.wCampo(tcDe4, "#67", "ValorIssqn", 1, 15, 1, it.ValorIss, "");
    Gerador.wCampo(tcDe2, "#68", "ValorDesconto", 1, 15, 0, it.ValorDeducoes, "");
    Gerador.wGrupo("/Servico");
  }
  Gerador.wGrupo("/Servicos");
}

bool TNFSeW_EL::GerarXml() {
  Gerador.ListaDeAlertas.clear();
  Gerador.ArquivoFormatoXML.clear();
  Gerador.Prefixo = Prefixo4;
  Gerador.Opcoes.QuebraLinha = QuebradeLinha;
  const TNFSe& n = *NFSe;
  const ProvedorTracos& t = TracosDoProvedor();

  Gerador.wGrupo("Rps");
  // Number and series right-aligned in fifteen characters, zero-filled or cut on the left.
  const std::string id = std::string(15, '0') + SoDigitos(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
  NFSe->InfID.ID = id.substr(id.size() - 15);
  Identificador = "Id";
  Gerador.wCampo(tcStr, "#01", Identificador, 1, 15, 1, n.InfID.ID, "");
  EscreverLinhas(Gerador, kRaizEL, n, t);
  Gerador.wGrupo("IdentificacaoRps");
  EscreverLinhas(Gerador, kIdentificacaoRpsEL, n, t);
  Gerador.wGrupo("/IdentificacaoRps");

  Gerador.wGrupo("DadosPrestador");
  Gerador.wGrupo("IdentificacaoPrestador");
  EscreverLinhas(Gerador, kIdentificacaoPrestadorEL, n, t);
  Gerador.wGrupo("/IdentificacaoPrestador");
  EscreverLinhas(Gerador, kPrestadorEL, n, t);
  Gerador.wGrupo("Endereco");
  EscreverLinhas(Gerador, kEnderecoPrestadorEL, n, t);
  Gerador.wGrupo("/Endereco");
  Gerador.wGrupo("Contato");
  EscreverLinhas(Gerador, kContatoPrestadorEL, n, t);
  Gerador.wGrupo("/Contato");
  Gerador.wGrupo("/DadosPrestador");

  Gerador.wGrupo("DadosTomador");
  Gerador.wGrupo("IdentificacaoTomador");
  EscreverLinhas(Gerador, kIdentificacaoTomadorEL, n, t);
  Gerador.wGrupo("/IdentificacaoTomador");
  EscreverLinhas(Gerador, kTomadorEL, n, t);
  Gerador.wGrupo("Endereco");
  EscreverLinhas(Gerador, kEnderecoTomadorEL, n, t);
  Gerador.wGrupo("/Endereco");
  Gerador.wGrupo("Contato");
  EscreverLinhas(Gerador, kContatoTomadorEL, n, t);
  Gerador.wGrupo("/Contato");
  Gerador.wGrupo("/DadosTomador");

  if (!n.IntermediarioServico.RazaoSocial.empty() || !n.IntermediarioServico.CpfCnpj.empty()) {
    Gerador.wGrupo("IntermediarioServico");
    EscreverLinhas(Gerador, kIntermediarioEL, n, t);
    Gerador.wGrupo("/IntermediarioServico");
  }
  GerarServicos();
  Gerador.wGrupo("Valores");
  EscreverLinhas(Gerador, kValoresEL, n, t);
  Gerador.wGrupo("/Valores");
  if (!n.RpsSubstituido.Numero.empty()) {
    Gerador.wGrupo("RpsSubstituido");
    EscreverLinhas(Gerador, kRpsSubstituidoEL, n, t);
    Gerador.wGrupo("/RpsSubstituido");
  }
  EscreverLinhas(Gerador, kFimEL, n, t);
  Gerador.wGrupo("/Rps");
  return ConcluirDocumento();
}

}  // namespace nfse::classic
