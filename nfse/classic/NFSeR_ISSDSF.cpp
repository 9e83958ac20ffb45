// The readers of the ISSDSF family (ISSDSF, CTA and Siat): its RPS, a batch header and one flat "RPS";
// its note, read element by element from the whole answer. Municipalities come as four-digit federal
// codes; the operation and taxation letters settle the nature of the operation and three derived flags;
// the service value is the sum of the items. Siat reads alike and only works the totals out otherwise.

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "nfse/classic/LeituraRegras.h"
#include "nfse/classic/NFSeR.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace nfse::classic {

namespace lr = leitura;

namespace {

TnfseStatusRPS SituacaoISSDSF(std::string_view t) {
  return lr::DaLista(t, {std::pair{"N", srNormal}, std::pair{"C", srCancelado}});
}

TnfseSituacaoTributaria RecolhimentoISSDSF(std::string_view t) {
  return lr::DaLista(t, {std::pair{"A", stNormal}, std::pair{"R", stRetencao}});
}

// The rate's share of the value, rounded half to even at the fourth decimal.
Currency PartePelaAliquota(double aliquota, Currency valor) {
  return Currency::FromRaw(static_cast<std::int64_t>(std::nearbyint(aliquota / 100 * static_cast<double>(valor.Raw()))));
}

}  // namespace

std::string TNFSeR::TelefoneJunto(std::string_view ddd, std::string_view numero) { return Str(ddd) + Str(numero); }

void TNFSeR::LerCodigosISSDSF(bool rps) {
  const std::string o = qv::text::Maiusculas(Str("Operacao"));
  const std::string t = qv::text::Maiusculas(Str("Tributacao"));
  NFSe.TipoRecolhimento = qv::text::Maiusculas(Str("TipoRecolhimento"));
  const bool ab = o == "A" || o == "B";
  if (o == "A" && t == "N") NFSe.NaturezaOperacao = no7;
  else if (rps && ab && t == "G") NFSe.NaturezaOperacao = no2;
  else if (rps && ab && t == "T") NFSe.NaturezaOperacao = no1;
  else if (!rps && ab)
    NFSe.NaturezaOperacao =
        NFSe.Servico.CodigoMunicipio == NFSe.PrestadorServico.Endereco.CodigoMunicipio ? no1 : no2;
  else if (o == "C" && t == "C") NFSe.NaturezaOperacao = no3;
  else if (o == "C" && t == "F") NFSe.NaturezaOperacao = no4;
  NFSe.Servico.Operacao = lr::Converte(pnfsConversao::StrToOperacao, o);
  NFSe.Servico.Tributacao = lr::Converte(pnfsConversao::StrToTributacao, t);
  if (t == "K") NFSe.NaturezaOperacao = no5;
  NFSe.OptanteSimplesNacional = t == "H" ? snSim : snNao;
  NFSe.DeducaoMateriais = o == "B" ? snSim : snNao;
  NFSe.RegimeEspecialTributacao = t == "M" ? retMicroempresarioIndividual : retNenhum;
}

void TNFSeR::LerFederaisISSDSF() {
  TValores& v = NFSe.Servico.Valores;
  v.ValorPis = Moeda("ValorPIS");
  v.ValorCofins = Moeda("ValorCOFINS");
  v.ValorInss = Moeda("ValorINSS");
  v.ValorIr = Moeda("ValorIR");
  v.ValorCsll = Moeda("ValorCSLL");
  v.AliquotaPis = Moeda("AliquotaPIS");
  v.AliquotaCofins = Moeda("AliquotaCOFINS");
  v.AliquotaInss = Moeda("AliquotaINSS");
  v.AliquotaIr = Moeda("AliquotaIR");
  v.AliquotaCsll = Moeda("AliquotaCSLL");
}

void TNFSeR::LerItensISSDSF() {
  if (!Extrai(1, "Itens")) return;
  for (int k = 1; Extrai(1, "Item", k); ++k) {
    TItemServicoCollectionItem& i = NFSe.Servico.ItemServico.New();
    i.Descricao = Str("DiscriminacaoServico");
    i.Quantidade = Moeda("Quantidade");
    i.ValorUnitario = Moeda("ValorUnitario");
    i.ValorTotal = Moeda("ValorTotal");
    i.Tributavel = lr::DaLista(Str("Tributavel"), {std::pair{"N", snNao}, std::pair{"S", snSim}});
    NFSe.Servico.Valores.ValorServicos += i.ValorTotal;
  }
}

bool TNFSeR::LerRPS_ISSDSF() {
  VersaoNFSe = ve100;
  if (Extrai(1, "Cabecalho")) {
    NFSe.PrestadorServico.IdentificacaoPrestador.Cnpj = Str("CPFCNPJRemetente");
    NFSe.Prestador.Cnpj = Str("CPFCNPJRemetente");
    NFSe.PrestadorServico.RazaoSocial = Str("RazaoSocialRemetente");
    NFSe.PrestadorServico.Endereco.CodigoMunicipio = pnfsConversao::Codigo4ToCodigoIBGE(Str("CodCidade"));
  }
  if (!Extrai(1, "RPS")) return true;

  NFSe.DataEmissaoRps = DataHora("DataEmissaoRPS");
  NFSe.Status = SituacaoISSDSF(Str("SituacaoRPS"));
  NFSe.IdentificacaoRps.Numero = Str("NumeroRPS");
  NFSe.IdentificacaoRps.Serie = Str("SerieRPS");
  NFSe.IdentificacaoRps.Tipo = trRPS;
  NFSe.InfID.ID = qv::text::SoDigitos(NFSe.IdentificacaoRps.Numero);
  NFSe.SeriePrestacao = Str("SeriePrestacao");
  NFSe.Prestador.InscricaoMunicipal = Str("InscricaoMunicipalPrestador");
  NFSe.PrestadorServico.Contato.Telefone = TelefoneJunto("DDDPrestador", "TelefonePrestador");
  TDadosTomador& t = NFSe.Tomador;
  t.RazaoSocial = Str("RazaoSocialTomador");
  t.Endereco.TipoLogradouro = Str("TipoLogradouroTomador");
  t.Endereco.Endereco = Str("LogradouroTomador");
  t.Endereco.Numero = Str("NumeroEnderecoTomador");
  t.Endereco.Complemento = Str("ComplementoEnderecoTomador");
  t.Endereco.TipoBairro = Str("TipoBairroTomador");
  t.Endereco.Bairro = Str("BairroTomador");
  t.Endereco.CEP = Str("CEPTomador");
  t.Endereco.CodigoMunicipio = pnfsConversao::Codigo4ToCodigoIBGE(Str("CidadeTomador"));
  t.Endereco.xMunicipio = Str("CidadeTomadorDescricao");
  t.Endereco.UF = Str("Uf");
  t.IdentificacaoTomador.InscricaoMunicipal = Str("InscricaoMunicipalTomador");
  t.IdentificacaoTomador.CpfCnpj = Str("CPFCNPJTomador");
  t.IdentificacaoTomador.DocTomadorEstrangeiro = Str("DocTomadorEstrangeiro");
  t.Contato.Email = Str("EmailTomador");
  t.Contato.Telefone = TelefoneJunto("DDDTomador", "TelefoneTomador");
  NFSe.Servico.CodigoCnae = Str("CodigoAtividade");
  TValores& v = NFSe.Servico.Valores;
  v.Aliquota = Real3("AliquotaAtividade");
  v.IssRetido = RecolhimentoISSDSF(Str("TipoRecolhimento"));
  NFSe.Servico.CodigoMunicipio = pnfsConversao::Codigo4ToCodigoIBGE(Str("MunicipioPrestacao"));
  LerCodigosISSDSF(true);
  LerFederaisISSDSF();
  NFSe.OutrasInformacoes = Str("DescricaoRPS");
  NFSe.MotivoCancelamento = Str("MotCancelamento");
  NFSe.IntermediarioServico.CpfCnpj = Str("CpfCnpjIntermediario");

  LerItensISSDSF();
  v.ValorLiquidoNfse =
      v.ValorServicos - (v.ValorDeducoes + v.DescontoCondicionado + v.DescontoIncondicionado + v.ValorIssRetido);
  v.BaseCalculo = v.ValorLiquidoNfse;
  return true;
}

bool TNFSeR::LerRPS_Siat() { return LerRPS_ISSDSF(); }

void TNFSeR::LerNotaISSDSF() {
  Leitor.Grupo = Leitor.Arquivo;
  const std::string_view texto = Leitor.Arquivo;
  const auto tem = [&](std::string_view marcador) { return texto.find(marcador) != std::string_view::npos; };
  if (!tem("<Notas>") && !tem("<Nota>") && !tem("<ConsultaNFSe>")) return;
  VersaoNFSe = ve100;

  NFSe.Numero = Str("NumeroNota");
  if (NFSe.Numero.empty()) NFSe.Numero = Str("NumeroNFe");
  NFSe.NumeroLote = Str("NumeroLote");
  NFSe.CodigoVerificacao = Str("CodigoVerificacao");
  if (NFSe.CodigoVerificacao.empty()) NFSe.CodigoVerificacao = Str("CodigoVerificao");
  NFSe.DataEmissaoRps = DataHora("DataEmissaoRPS");
  // Year and month from the date itself, as the day/month/year short date of these systems cuts them.
  const TDateTime competencia = Data("DataEmissaoRPS");
  NFSe.Competencia = competencia == 0 ? std::string() : dfe::FormatDateTime("yyyymm", competencia);
  const TDateTime processamento = DataHora("DataProcessamento");
  NFSe.DataEmissao = processamento == 0 ? NFSe.DataEmissaoRps : processamento;
  NFSe.Status = SituacaoISSDSF(Str("SituacaoRPS"));
  NFSe.IdentificacaoRps.Numero = Str("NumeroRPS");
  NFSe.IdentificacaoRps.Serie = Str("SerieRPS");
  NFSe.IdentificacaoRps.Tipo = trRPS;
  if (NFSe.InfID.ID.empty()) NFSe.InfID.ID = qv::text::SoDigitos(NFSe.IdentificacaoRps.Numero);
  NFSe.SeriePrestacao = Str("SeriePrestacao");
  TDadosTomador& t = NFSe.Tomador;
  t.IdentificacaoTomador.InscricaoMunicipal = Str("InscricaoMunicipalTomador");
  t.IdentificacaoTomador.CpfCnpj = Str("CPFCNPJTomador");
  t.RazaoSocial = Str("RazaoSocialTomador");
  t.Endereco.TipoLogradouro = Str("TipoLogradouroTomador");
  t.Endereco.Endereco = Str("LogradouroTomador");
  t.Endereco.Numero = Str("NumeroEnderecoTomador");
  t.Endereco.Complemento = Str("ComplementoEnderecoTomador");
  t.Endereco.TipoBairro = Str("TipoBairroTomador");
  t.Endereco.Bairro = Str("BairroTomador");
  if (const std::string cidade = Str("CidadeTomador"); !cidade.empty()) {
    t.Endereco.CodigoMunicipio = pnfsConversao::Codigo4ToCodigoIBGE(cidade);
    const int ibge = lr::InteiroOuZero(t.Endereco.CodigoMunicipio);
    t.Endereco.xMunicipio = ibge > 0 ? pnfsConversao::CodigoIBGEToNomeUF(ibge) : std::string();
    t.Endereco.UF = ibge > 0 ? dfeAuxiliar::CodigoParaUF(lr::InteiroOuZero(t.Endereco.CodigoMunicipio.substr(0, 2)))
                             : std::string();
  }
  t.Endereco.CEP = Str("CEPTomador");
  t.Contato.Email = Str("EmailTomador");
  NFSe.Servico.CodigoCnae = Str("CodigoAtividade");
  TValores& v = NFSe.Servico.Valores;
  v.Aliquota = Real3("AliquotaAtividade");
  v.IssRetido = RecolhimentoISSDSF(Str("TipoRecolhimento"));
  if (const std::string municipio = Str("MunicipioPrestacao"); !municipio.empty())
    NFSe.Servico.CodigoMunicipio = pnfsConversao::Codigo4ToCodigoIBGE(municipio);
  LerCodigosISSDSF(false);
  LerFederaisISSDSF();
  NFSe.Servico.Discriminacao = Str("DescricaoRPS");
  NFSe.Servico.CodigoTributacaoMunicipio = Str("CodigoAtividade");
  NFSe.PrestadorServico.Contato.Telefone = TelefoneJunto("DDDPrestador", "TelefonePrestador");
  t.Contato.Telefone = TelefoneJunto("DDDTomador", "TelefoneTomador");
  NFSe.MotivoCancelamento = Str("MotCancelamento");
  NFSe.IntermediarioServico.CpfCnpj = Str("CPFCNPJIntermediario");

  if (Extrai(1, "Deducoes")) {
    for (int k = 1; Extrai(1, "Deducao", k); ++k) {
      TDeducaoCollectionItem& d = NFSe.Servico.Deducao.New();
      d.DeducaoPor = lr::DaLista(Str("DeducaoPor"), {std::pair{"", dpNenhum}, std::pair{"Percentual", dpPercentual},
                                                 std::pair{"Valor", dpValor}});
      d.TipoDeducao = lr::DaLista(Str("TipoDeducao"), {std::pair{"", tdNenhum},
                                                   std::pair{"Despesas com Materiais", tdMateriais},
                                                   std::pair{"Despesas com Sub-empreitada", tdSubEmpreitada}});
      d.CpfCnpjReferencia = Str("CPFCNPJReferencia");
      d.NumeroNFReferencia = Str("NumeroNFReferencia");
      d.ValorTotalReferencia = Moeda("ValorTotalReferencia");
      d.PercentualDeduzir = Moeda("PercentualDeduzir");
      d.ValorDeduzir = Moeda("ValorDeduzir");
    }
  }
  LerItensISSDSF();
}

bool TNFSeR::LerNFSe_ISSDSF() {
  LerNotaISSDSF();
  TValores& v = NFSe.Servico.Valores;
  if ((v.ValorIssRetido == 0 || v.ValorIss == 0) && v.Aliquota > 0) {
    if (v.IssRetido == stRetencao) v.ValorIssRetido = PartePelaAliquota(v.Aliquota, v.ValorServicos);
    v.ValorIss = PartePelaAliquota(v.Aliquota, v.ValorServicos);
  }
  lr::LiquidoSemRetencoes(v);
  v.BaseCalculo = v.ValorServicos - (v.ValorDeducoes + v.DescontoIncondicionado);
  return true;
}

bool TNFSeR::LerNFSe_Siat() {
  LerNotaISSDSF();
  TValores& v = NFSe.Servico.Valores;
  lr::LiquidoSemRetencoes(v);
  v.BaseCalculo = v.ValorLiquidoNfse;
  return true;
}

}  // namespace nfse::classic
