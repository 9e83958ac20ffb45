/*
 * Builds the XML of one service receipt by opening and closing groups on Gerador and writing
 * fields between them. GerarXml settles the namespace and the Id, then calls the Gerar methods in
 * the order their blocks appear in the output, so moving a call moves its block. Long runs of
 * fields sit in constant tables whose rows hold a tag, a getter over the note and, where providers
 * differ, a function giving the occurrence; EscreverLinhas writes them. Other provider choices are
 * tests on the ProvedorTracos fields ending in V1. Shared state is the note NFSe, whose InfID.ID
 * is set here, and Gerador.
 */
#include "nfse/classic/NFSeW_ABRASFv1.h"

#include "platform/text/Texto.h"

#include <string_view>

namespace nfse::classic {

namespace {

using namespace dfeConversao;
namespace pc = pnfsConversao;
using dfe::Variant;
using T = ProvedorTracos;

std::string Digitos(std::string_view s) { return qv::text::SoDigitos(s); }
// Turns a provider condition into an occurrence: -1 leaves the row out, 0 makes it optional and 1
// required. Se(true) gives 0, Se(true, 1) gives 1, and a false condition gives -1 whatever the
// second argument is.
std::int16_t Se(bool condicao, std::int16_t ocorrencias = 0) { return condicao ? ocorrencias : -1; }

// Row order is element order. The number is reduced to its digits, so "12-3" is written as "123",
// while the series goes out as typed.
const LinhaCampo kIdentificacaoRps[] = {
    {tcStr, "#1", "Numero", 1, 15, 1, [](const TNFSe& n, const T&) -> Variant { return Digitos(n.IdentificacaoRps.Numero); }, "Número do RPS"},
    {tcStr, "#2", "Serie", 1, 5, 1, [](const TNFSe& n, const T&) -> Variant { return n.IdentificacaoRps.Serie; }, "Série do RPS"},
    {tcStr, "#3", "Tipo", 1, 1, 1, [](const TNFSe& n, const T&) -> Variant { return pc::TipoRPSToStr(n.IdentificacaoRps.Tipo); }, "Tipo do RPS"},
};

// These rows follow the closed IdentificacaoRps group, directly under InfRps. The special regime
// needs both a value other than retNenhum and a provider that accepts the element. The Simples
// Nacional and cultural flags share one switch, so a provider gets both or neither. A row without
// an occurrence function keeps the fixed occurrence given in its sixth column.
const LinhaCampo kCabecalhoInfRps[] = {
    {tcDatHor, "#4", "DataEmissao", 19, 19, 1, [](const TNFSe& n, const T&) -> Variant { return n.DataEmissao; }, "Data de emissão"},
    {tcStr, "#5", "NaturezaOperacao", 1, 1, 1, [](const TNFSe& n, const T&) -> Variant { return pc::NaturezaOperacaoToStr(n.NaturezaOperacao); },
     "Indicador de Natureza de Operação"},
    {tcStr, "#6", "RegimeEspecialTributacao", 1, 1, 0,
     [](const TNFSe& n, const T&) -> Variant { return pc::RegimeEspecialTributacaoToStr(n.RegimeEspecialTributacao); },
     "Regime Especial de Tributação do ISSQN",
     [](const T& t, const TNFSe& n) { return Se(n.RegimeEspecialTributacao != retNenhum && !t.semRegimeEspecialV1); }},
    {tcStr, "#7", "OptanteSimplesNacional", 1, 1, 1, [](const TNFSe& n, const T&) -> Variant { return pc::SimNaoToStr(n.OptanteSimplesNacional); },
     "Indicador do Optante pelo Simples Nacional", [](const T& t, const TNFSe&) { return Se(!t.semOptanteEIncentivadorV1, 1); }},
    {tcStr, "#8", "IncentivadorCultural", 1, 1, 1, [](const TNFSe& n, const T&) -> Variant { return pc::SimNaoToStr(n.IncentivadorCultural); },
     "Indicador de Incentivador Cultural", [](const T& t, const TNFSe&) { return Se(!t.semOptanteEIncentivadorV1, 1); }},
    {tcStr, "#9", "Status", 1, 1, 1, [](const TNFSe& n, const T&) -> Variant { return pc::StatusRPSToStr(n.Status); }, "Indicador de Status"},
    {tcStr, "#11", "OutrasInformacoes", 1, 255, 0, [](const TNFSe& n, const T&) -> Variant { return n.OutrasInformacoes; }, "Outras Informações",
     [](const T& t, const TNFSe&) { return Se(t.outrasInformacoesV1); }},
};

// Shared by the deductions, the federal taxes and the ISS amount: one provider flag makes the
// whole set required. Without it they are optional, and an amount of zero need not appear.
std::int16_t R(const T& t, const TNFSe&) { return t.valoresObrigatoriosV1 ? 1 : 0; }
// The argument is a bare member name of Servico.Valores, pasted into a lambda that captures
// nothing. The provider parameter is unnamed, so a value that depends on the provider, such as the
// rate, needs its own lambda.
#define VALOR(campo) [](const TNFSe& n, const T&) -> Variant { return n.Servico.Valores.campo; }

// With aliquotaX100RpsV1 set the stored rate is divided by 100, so 5 is written as 0.05; otherwise
// 5 stays 5. Both Aliquota rows below call this, which keeps the scaling the same whichever number
// format is chosen.
double Aliquota(const TNFSe& n, const T& t) { return n.Servico.Valores.Aliquota / (t.aliquotaX100RpsV1 ? 100 : 1); }
// Two elements appear twice because a provider trait picks the variant. ValorIssRetido stands
// after ValorIss or after ValorLiquidoNfse, depending on issRetidoV1, and any other value of that
// trait writes neither. Aliquota has a tcDe4 and a tcDe2 row; aliquotaDuasCasasV1 gives -1 to one
// of them, so at most one is written. Keep the conditions of each pair mutually exclusive, or the
// element comes out twice.
const LinhaCampo kValores[] = {
    {tcDe2, "#13", "ValorServicos", 1, 15, 1, VALOR(ValorServicos), "Valor do Serviço"},
    {tcDe2, "#14", "ValorDeducoes", 1, 15, 0, VALOR(ValorDeducoes), "Valor das deduções para ISSQN", R},
    {tcDe2, "#14", "ValorTotalRecebido", 1, 15, 1, VALOR(ValorTotalRecebido), "Valor Total Recebido",
     [](const T& t, const TNFSe&) { return Se(t.valorTotalRecebidoV1, 1); }},
    {tcDe2, "#15", "ValorPis", 1, 15, 0, VALOR(ValorPis), "Valor do PIS", R},
    {tcDe2, "#16", "ValorCofins", 1, 15, 0, VALOR(ValorCofins), "Valor do COFINS", R},
    {tcDe2, "#17", "ValorInss", 1, 15, 0, VALOR(ValorInss), "Valor do INSS", R},
    {tcDe2, "#18", "ValorIr", 1, 15, 0, VALOR(ValorIr), "Valor do IR", R},
    {tcDe2, "#19", "ValorCsll", 1, 15, 0, VALOR(ValorCsll), "Valor do CSLL", R},
    {tcStr, "#20", "IssRetido", 1, 1, 1,
     [](const TNFSe& n, const T&) -> Variant { return pc::SituacaoTributariaToStr(n.Servico.Valores.IssRetido, proNenhum); },
     "Indicador de ISS Retido"},
    {tcDe2, "#21", "ValorIss", 1, 15, 0, VALOR(ValorIss), "Valor do Imposto sobre Serviço", R},
    {tcDe2, "#22", "ValorIssRetido", 1, 15, 0, VALOR(ValorIssRetido), "Valor Retenção ISS",
     [](const T& t, const TNFSe&) { return Se(t.issRetidoV1 == PosicaoIssRetido::AposIss); }},
    {tcDe2, "#23", "OutrasRetencoes", 1, 15, 0, VALOR(OutrasRetencoes), "Valor de Outras Retenções",
     [](const T& t, const TNFSe&) -> std::int16_t { return t.outrasRetencoesObrigatoriasV1 ? 1 : 0; }},
    {tcDe2, "#24", "BaseCalculo", 1, 15, 0, VALOR(BaseCalculo), "Valor da Base de Cálculo do ISSQN",
     [](const T& t, const TNFSe&) { return Ocorrencia(t.baseCalculoV1); }},
    {tcDe4, "#25", "Aliquota", 1, 5, 0, [](const TNFSe& n, const T& t) -> Variant { return Aliquota(n, t); }, "Alíquota",
     [](const T& t, const TNFSe& n) { return t.aliquotaDuasCasasV1 ? std::int16_t(-1) : Ocorrencia(t.aliquotaObrigatoriaV1, n); }},
    {tcDe2, "#25", "Aliquota", 1, 5, 0, [](const TNFSe& n, const T& t) -> Variant { return Aliquota(n, t); }, "Alíquota",
     [](const T& t, const TNFSe& n) { return t.aliquotaDuasCasasV1 ? Ocorrencia(t.aliquotaObrigatoriaV1, n) : std::int16_t(-1); }},
    {tcDe2, "#26", "ValorLiquidoNfse", 1, 15, 0, VALOR(ValorLiquidoNfse), "Valor Líquido da NFS-e",
     [](const T& t, const TNFSe&) { return Se(!t.semValorLiquidoV1); }},
    {tcDe2, "#22", "ValorIssRetido", 1, 15, 0, VALOR(ValorIssRetido), "Valor Retenção ISS",
     [](const T& t, const TNFSe&) { return Se(t.issRetidoV1 == PosicaoIssRetido::AposLiquido); }},
    {tcDe2, "#27", "DescontoIncondicionado", 1, 15, 0, VALOR(DescontoIncondicionado), "Valor Desconto Incondicionado",
     [](const T& t, const TNFSe&) -> std::int16_t { return t.descontosObrigatoriosV1 ? 1 : 0; }},
    {tcDe2, "#28", "DescontoCondicionado", 1, 15, 0, VALOR(DescontoCondicionado), "Valor Desconto Condicionado",
     [](const T& t, const TNFSe&) -> std::int16_t { return t.descontosObrigatoriosV1 ? 1 : 0; }},
};
#undef VALOR

// Municipal tax code first, then a required CNAE. Besides the order, the required CNAE is what
// separates this table from the next one.
const LinhaCampo kTributacaoECnae[] = {
    {tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, 0,
     [](const TNFSe& n, const T&) -> Variant { return n.Servico.CodigoTributacaoMunicipio; }, "Código de tributação pelo ISSQN do município"},
    {tcStr, "#30", "CodigoCnae", 1, 7, 1, [](const TNFSe& n, const T&) -> Variant { return Digitos(n.Servico.CodigoCnae); },
     "Classificação Nacional de Atividades Econômicas"},
};
// CNAE first and optional here, so a note without one simply lacks the element.
const LinhaCampo kCnaeETributacao[] = {
    {tcStr, "#30", "CodigoCnae", 1, 7, 0, [](const TNFSe& n, const T&) -> Variant { return Digitos(n.Servico.CodigoCnae); },
     "Classificação Nacional de Atividades Econômicas"},
    {tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, 0,
     [](const TNFSe& n, const T&) -> Variant { return n.Servico.CodigoTributacaoMunicipio; }, "Código de tributação pelo ISSQN do município"},
};

}  // namespace

// Expects NFSe to be filled before the call. The result is whatever ConcluirDocumento returns once
// the root has been closed.
bool TNFSeW_ABRASFv1::GerarXml() {
  IniciarDocumento();
  const ProvedorTracos& t = TracosDoProvedor();
  // DefTipos is settled before DeclaracaoNamespace is called. If a provider row sets both flags,
  // the clear runs last and wins.
  if (t.defTiposDoServicoEnviarV1) DefTipos = ServicoEnviar;
  if (t.semDefTiposV1) DefTipos.clear();
  Atributo = DeclaracaoNamespace();
  // The root is opened before Prefixo is set and closed after it is cleared, so both of its tags
  // are written without the prefix that the inner elements carry.
  Gerador.wGrupo(t.rpsSemAtributoV1 ? std::string("Rps") : "Rps" + Atributo);

  const std::string numero = qv::text::SoDigitos(NFSe->IdentificacaoRps.Numero);
  // For number 45 and series A1 this gives "rps45" or "45A1". The prefixed form ignores the
  // series, so two series that share a number get the same Id. It must be set before InfRps opens,
  // because that tag reads it.
  NFSe->InfID.ID = t.idRpsComPrefixoV1 ? "rps" + numero : numero + NFSe->IdentificacaoRps.Serie;

  Gerador.Prefixo = Prefixo4;
  // With idInfRpsPeloNumeroV1 the attribute takes the number exactly as typed, not the digits used
  // for InfID.ID, so the two can differ when the number holds other characters.
  Gerador.wGrupo("InfRps" + AtributoId(t.idInfRpsPeloNumeroV1 ? NFSe->IdentificacaoRps.Numero : NFSe->InfID.ID));
  GerarIdentificacaoRPS();
  // Comes from the base class. Its place here puts the replaced receipt after the header fields
  // and before Servico.
  GerarRPSSubstituido();
  GerarServicoValores();
  GerarPrestador();
  GerarTomador();
  GerarIntermediarioServico();
  GerarConstrucaoCivil();
  GerarCondicaoPagamento();
  Gerador.wGrupo("/InfRps");
  Gerador.Prefixo.clear();
  Gerador.wGrupo("/Rps");
  return ConcluirDocumento();
}

void TNFSeW_ABRASFv1::GerarIdentificacaoRPS() {
  const ProvedorTracos& t = TracosDoProvedor();
  Gerador.wGrupo("IdentificacaoRps");
  EscreverLinhas(Gerador, kIdentificacaoRps, *NFSe, t);
  Gerador.wGrupo("/IdentificacaoRps");
  EscreverLinhas(Gerador, kCabecalhoInfRps, *NFSe, t);
}

void TNFSeW_ABRASFv1::GerarServicoValores() {
  const ProvedorTracos& t = TracosDoProvedor();
  const TDadosServico& s = NFSe->Servico;
  Gerador.wGrupo("Servico");
  Gerador.wGrupo("Valores");
  EscreverLinhas(Gerador, kValores, *NFSe, t);
  Gerador.wGrupo("/Valores");

  // The four forms differ in what happens to a code such as "01.07": Como writes "01.07", Digitos
  // writes "0107", SemZeroInicial writes "1.07" and Ausente writes nothing.
  switch (t.itemListaV1) {
    case ItemListaEscrito::Como:
      Gerador.wCampo(tcStr, "#29", "ItemListaServico", 1, 5, 1, s.ItemListaServico, "Lista Prestação de Serviços");
      break;
    case ItemListaEscrito::Digitos:
      Gerador.wCampo(tcStr, "#29", "ItemListaServico", 1, 5, 1, Digitos(s.ItemListaServico),
                     "Lista Prestação de Serviços");
      break;
    case ItemListaEscrito::SemZeroInicial: {
      std::string item = s.ItemListaServico;
      // Drops one zero at most, so "007" becomes "07" and "10.01" is untouched. The empty test has
      // to come first because front() on an empty string is undefined.
      if (!item.empty() && item.front() == '0') item.erase(0, 1);
      Gerador.wCampo(tcStr, "#29", "ItemListaServico", 1, 5, 1, item);
      break;
    }
    case ItemListaEscrito::Ausente: break;
  }
  // Both variants are written before Discriminacao. A provider whose trait has neither of these
  // values gets no tax code and no CNAE.
  if (t.codigosServicoV1 == CodigosServico::TributacaoECnaeAntesDaDiscriminacao)
    EscreverLinhas(Gerador, kTributacaoECnae, *NFSe, t);
  else if (t.codigosServicoV1 == CodigosServico::CnaeETributacao)
    EscreverLinhas(Gerador, kCnaeETributacao, *NFSe, t);

  std::string discriminacao = s.Discriminacao;
  // A semicolon in the description stands for a line break, so it is replaced by QuebradeLinha.
  // The work is done on a copy, which leaves the note as the caller filled it.
  qv::text::TrocaTodos(discriminacao, ";", QuebradeLinha);
  Gerador.wCampo(tcStr, "#32", "Discriminacao", 1, 2000, 1, discriminacao, "Discriminação do Serviço",
                 NFSe->PrestadorServico.Endereco.CodigoMunicipio != "3304557");
  // Writes the same text as the OutrasInformacoes row of the header table under another tag. A
  // provider row that turns on both traits gets the text in two places.
  if (t.informacoesComplementaresV1)
    Gerador.wCampo(tcStr, "", "InformacoesComplementares", 1, 255, 0, NFSe->OutrasInformacoes);
  // The trait changes the tag alone; the value is the digits of the service's municipality code in
  // either case.
  Gerador.wCampo(tcStr, "#33", t.municipioPrestacaoNfseV1 ? "MunicipioPrestacaoServico" : "CodigoMunicipio", 1, 7,
                 1, Digitos(s.CodigoMunicipio), "Código do Município");

  // Each item becomes its own ItensServico group, with no list element around them.
  if (t.itensServicoV1) {
    for (int i = 0; i < s.ItemServico.Count(); ++i) {
      const TItemServicoCollectionItem& item = s.ItemServico.Items(i);
      Gerador.wGrupo("ItensServico");
      Gerador.wCampo(tcStr, "#33a", "Descricao", 1, 100, 1, item.Descricao, "Descrição do serviço");
      Gerador.wCampo(tcDe2, "#33b", "Quantidade", 1, 15, 1, item.Quantidade, "Quantidade");
      Gerador.wCampo(tcDe4, "#33c", "ValorUnitario", 1, 15, 1, item.ValorUnitario, "Valor Unitário");
      Gerador.wGrupo("/ItensServico");
    }
    // The alert comes after the loop and removes nothing: with 11 items, 11 groups are written and
    // one alert is raised, while 10 items raise none.
    if (s.ItemServico.Count() > 10)
      Gerador.wAlerta("#33a", "ItensServico", "Quantidade de Itens na lista",
                      "Número de ocorrências maior que o máximo permitido - Máximo 10");
  }
  Gerador.wGrupo("/Servico");
}

void TNFSeW_ABRASFv1::GerarPrestador() {
  const TIdentificacaoPrestador& p = NFSe->Prestador;
  Gerador.wGrupo("Prestador");
  // Without this trait the element is a plain Cnpj of exactly 14 digits, so a provider identified
  // by a CPF needs the CpfCnpj group.
  if (TracosDoProvedor().prestadorPorCpfCnpjV1) {
    Gerador.wGrupo("CpfCnpj");
    CampoCpfCnpj("#34", p.Cnpj);
    Gerador.wGrupo("/CpfCnpj");
  } else {
    Gerador.wCampo(tcStr, "#34", "Cnpj", 14, 14, 1, Digitos(p.Cnpj), "CNPJ(MF)");
  }
  Gerador.wCampo(tcStr, "#35", "InscricaoMunicipal", 1, 15, 0, p.InscricaoMunicipal, "Inscrição Municipal");
  Gerador.wGrupo("/Prestador");
}

void TNFSeW_ABRASFv1::GerarTomador() {
  const ProvedorTracos& t = TracosDoProvedor();
  const TDadosTomador& tom = NFSe->Tomador;
  const TIdentificacaoTomador& id = tom.IdentificacaoTomador;
  const TEndereco& e = tom.Endereco;
  // A note without a customer still gets an empty Tomador element, and the return keeps the groups
  // below from being opened.
  if (TomadorVazio()) {
    Gerador.wCampo(tcStr, "#", "Tomador", 0, 1, 1, "");
    return;
  }
  Gerador.wGrupo("Tomador");
  const bool temIdentificacao = !id.CpfCnpj.empty() || !id.InscricaoMunicipal.empty() || !id.InscricaoEstadual.empty();
  // A customer abroad, marked by UF "EX", gets no identification unless the provider always
  // demands it. An empty UF counts as domestic here, unlike in the version 2 writer, which asks
  // for a trait in that case.
  if (t.identificacaoTomadorSempreV1 || (e.UF != "EX" && temIdentificacao)) {
    GerarIdentificacaoTomador(t.inscricaoEstadualTomadorV1 ? 20 : 0);
  }
  Gerador.wCampo(tcStr, "#38", "RazaoSocial", 1, 115, 0, tom.RazaoSocial, "Razão Social ou Nome");
  // One of these six fields is enough to open the group. Complemento is not among them, so an
  // address holding just a complement is left out.
  if (!e.Endereco.empty() || !e.Numero.empty() || !e.Bairro.empty() || !e.CodigoMunicipio.empty() || !e.UF.empty() ||
      !e.CEP.empty()) {
    Gerador.wGrupo("Endereco");
    Gerador.wCampo(tcStr, "#39", "Endereco", 1, 125, 0, e.Endereco, "Logradouro");
    Gerador.wCampo(tcStr, "#40", "Numero", 1, 10, 0, e.Numero, "Número");
    Gerador.wCampo(tcStr, "#41", "Complemento", 1, 60, t.contatoSemGrupoV1 ? 1 : 0, e.Complemento,
                   "Complemento (Endereço)");
    Gerador.wCampo(tcStr, "#42", "Bairro", 1, 60, 0, e.Bairro, "Bairro");
    // With cidadeEstadoV1 the tags read Cidade and Estado, yet Cidade still carries the
    // seven-digit municipality code, not a city name.
    Gerador.wCampo(tcStr, "#43", t.cidadeEstadoV1 ? "Cidade" : "CodigoMunicipio", 7, 7, 0, Digitos(e.CodigoMunicipio),
                   "Código do Município");
    Gerador.wCampo(tcStr, "#44", t.cidadeEstadoV1 ? "Estado" : "Uf", 2, 2, 0, e.UF, "Sigla da UF");
    Gerador.wCampo(tcStr, "#45", "Cep", 8, 8, 0, Digitos(e.CEP), "CEP");
    Gerador.wGrupo("/Endereco");
  }
  // Without the Contato group both fields are required and Email precedes Telefone. Inside the
  // group the order is reversed and both are optional, so the branches cannot be merged by
  // dropping the group tags.
  if (t.contatoSemGrupoV1) {
    Gerador.wCampo(tcStr, "#47", "Email", 1, 80, 1, tom.Contato.Email, "Endereço de Email");
    Gerador.wCampo(tcStr, "#46", "Telefone", 1, 11, 1, Digitos(tom.Contato.Telefone), "Telefone");
  } else if (!tom.Contato.Telefone.empty() || !tom.Contato.Email.empty()) {
    Gerador.wGrupo("Contato");
    Gerador.wCampo(tcStr, "#46", "Telefone", 1, 11, 0, Digitos(tom.Contato.Telefone), "Telefone");
    Gerador.wCampo(tcStr, "#47", "Email", 1, 80, 0, tom.Contato.Email, "Endereço de Email");
    Gerador.wGrupo("/Contato");
  }
  Gerador.wGrupo("/Tomador");
}

void TNFSeW_ABRASFv1::GerarIntermediarioServico() {
  const TIdentificacaoIntermediarioServico& i = NFSe->IntermediarioServico;
  // Either the name or the document is enough to write the block; CpfCnpj is opened even when just
  // the name is known.
  if (i.RazaoSocial.empty() && i.CpfCnpj.empty()) return;
  Gerador.wGrupo("IntermediarioServico");
  Gerador.wCampo(tcStr, "#48", "RazaoSocial", 1, 115, 0, i.RazaoSocial, "Razão Social ou Nome");
  Gerador.wGrupo("CpfCnpj");
  CampoCpfCnpj("#49", i.CpfCnpj);
  Gerador.wGrupo("/CpfCnpj");
  Gerador.wCampo(tcStr, "#50", "InscricaoMunicipal", 1, 15, 0, i.InscricaoMunicipal, "Inscrição Municipal");
  Gerador.wGrupo("/IntermediarioServico");
}

void TNFSeW_ABRASFv1::GerarConstrucaoCivil() {
  const TDadosConstrucaoCivil& c = NFSe->ConstrucaoCivil;
  // The work code decides the block: an Art without a CodigoObra is not written.
  if (c.CodigoObra.empty()) return;
  Gerador.wGrupo("ConstrucaoCivil");
  Gerador.wCampo(tcStr, "#51", "CodigoObra", 1, 15, 1, c.CodigoObra, "Código da Obra");
  Gerador.wCampo(tcStr, "#52", "Art", 1, 15, 1, c.Art, "Arte");
  Gerador.wGrupo("/ConstrucaoCivil");
}

void TNFSeW_ABRASFv1::GerarCondicaoPagamento() {
  const TCondicaoPagamento& c = NFSe->CondicaoPagamento;
  switch (TracosDoProvedor().condicaoPagamentoV1) {
    case CondicaoPagamentoEscrita::ComCondicao:
      Gerador.wGrupo("CondicaoPagamento");
      // Zero instalments means payment on the spot: "A_VISTA" replaces the stored condition, and
      // no count or instalment follows.
      Gerador.wCampo(tcStr, "#53", "Condicao", 1, 15, 1,
                     c.QtdParcela > 0 ? pc::CondicaoPagamentoToStr(c.Condicao) : std::string("A_VISTA"),
                     "Forma de Pagamento");
      if (c.QtdParcela > 0) {
        Gerador.wCampo(tcInt, "#54", "QtdParcela", 1, 3, 1, c.QtdParcela, "Quantidade de Parcelas");
        // The loop follows the list, while the element above follows QtdParcela. The caller has to
        // keep the two equal, or the XML announces one number of instalments and lists another.
        for (int i = 0; i < c.Parcelas.Count(); ++i) {
          const TParcelasCollectionItem& p = c.Parcelas.Items(i);
          Gerador.wGrupo("Parcelas");
          Gerador.wCampo(tcInt, "#55", "Parcela", 1, 3, 1, p.Parcela, "Número da Parcela");
          Gerador.wCampo(tcDatVcto, "#55", "DataVencimento", 10, 10, 1, p.DataVencimento, "Data de vencimento");
          Gerador.wCampo(tcDe2, "#55", "Valor", 1, 18, 1, p.Valor, "Valor da Parcela");
          Gerador.wGrupo("/Parcelas");
        }
      }
      Gerador.wGrupo("/CondicaoPagamento");
      break;
    case CondicaoPagamentoEscrita::SoParcelas:
      // Here no instalments means no CondicaoPagamento group at all, in contrast to the variant
      // above.
      if (c.QtdParcela <= 0) break;
      Gerador.wGrupo("CondicaoPagamento");
      for (int i = 0; i < c.Parcelas.Count(); ++i) {
        const TParcelasCollectionItem& p = c.Parcelas.Items(i);
        Gerador.wGrupo("Parcelas");
        // The condition is repeated in each instalment and taken from the instalment itself, as a
        // code instead of a text. Valor also comes before DataVencimento in this layout.
        Gerador.wCampo(tcInt, "#53", "Condicao", 1, 15, 1, pc::CondicaoPagamentoToCodigo(p.Condicao),
                       "Forma de Pagamento");
        Gerador.wCampo(tcInt, "#55", "Parcela", 1, 3, 1, p.Parcela, "Número da Parcela");
        Gerador.wCampo(tcDe2, "#55", "Valor", 1, 18, 1, p.Valor, "Valor da Parcela");
        Gerador.wCampo(tcStr, "#55", "DataVencimento", 10, 10, 1, dfe::FormatDateTime("yyyy-mm-dd", p.DataVencimento),
                       "Data de vencimento");
        Gerador.wGrupo("/Parcelas");
      }
      Gerador.wGrupo("/CondicaoPagamento");
      break;
    case CondicaoPagamentoEscrita::Nenhuma: break;
  }
}

}  // namespace nfse::classic
