/*
 * Writes one receipt in the layout where "Rps" holds "InfDeclaracaoPrestacaoServico". GerarXml
 * builds the Id, opens the root and hands over to GerarInfDeclaracaoPrestacaoServico, which calls
 * the block methods in element order. Provider differences come from the ProvedorTracos fields
 * ending in V2, partly through occurrence functions attached to table rows and partly through
 * switches; a few also depend on the municipality tested with NoMunicipio. InfID.ID must be set
 * before the declaration opens, since several attributes are made from it. Some elements can be
 * written from two places, so a provider row must turn on just one of them.
 */
#include "nfse/classic/NFSeW_ABRASFv2.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeException.h"
#include "nfse/classic/LeituraRegras.h"
#include "nfse/common/Inteiro.h"
#include "platform/text/Texto.h"

#include <string_view>

namespace nfse::classic {

namespace {

using namespace dfeConversao;
namespace pc = pnfsConversao;
using dfe::Variant;
using T = ProvedorTracos;

using qv::text::SoDigitos;

// The ABRASF v2 namespace some systems declare on the declaration itself.
constexpr const char* kNamespaceAbrasf = " xmlns=\"http://www.abrasf.org.br/nfse.xsd\"";

// A competence typed as the system's date; a text that is no date is left empty, so an optional element
// is not written and a required one draws its alert.
dfe::TDateTime DataDaCompetencia(const std::string& texto) {
  // Only the conversion error is caught; other exceptions pass through. Zero is the empty date
  // that the Competencia writers receive for a text such as "abc".
  try {
    return leitura::DataDoSistema(texto);
  } catch (const dfe::EException&) {
    return 0;
  }
}

// With number "12" and series "A" the plain forms give "rps12A", "Rps12", "rps12", "12" or "12A".
// The result goes to InfID.ID, and atributoDeclaracaoV2 and atributoRpsV2 may add a prefix of
// their own to it.
std::string IdDoRps(const TNFSe& n, const T& t) {
  const std::string N = SoDigitos(n.IdentificacaoRps.Numero);
  const std::string& S = n.IdentificacaoRps.Serie;
  switch (t.idRpsV2) {
    case IdRpsV2::rpsNumeroSerie: return "rps" + N + S;
    case IdRpsV2::CnpjImLoteNumero:
      // The four parts are joined without separators or padding, so their lengths vary with the
      // data. An empty lot number simply shortens the Id.
      return SoDigitos(n.Prestador.Cnpj) + SoDigitos(n.Prestador.InscricaoMunicipal) + SoDigitos(n.NumeroLote) + N;
    case IdRpsV2::Tecnos:
      // A fixed "1", the digits of the CNPJ and the number zero-filled to 16 places: number 12
      // ends in 0000000000000012. This branch reads the number as typed instead of using N, and
      // falls back to 1 if it cannot be read as an integer.
      return "1" + SoDigitos(n.Prestador.Cnpj) + dfeAuxiliar::PreencherZeros(nfse::common::LeInteiro64(n.IdentificacaoRps.Numero).value_or(1), 16);
    case IdRpsV2::RPSNumeroSerieTipo: return "RPS" + N + S + pc::TipoRPSToStr(n.IdentificacaoRps.Tipo);
    case IdRpsV2::RpsNumero: return "Rps" + N;
    case IdRpsV2::rpsNumero: return "rps" + N;
    case IdRpsV2::Numero: return N;
    case IdRpsV2::Vazio: return {};
    case IdRpsV2::NumeroSerie: break;
  }
  // Reached by NumeroSerie through its break, which makes number plus series the default form.
  return N + S;
}

// The expression can use n but not the provider, whose parameter is unnamed. It must have no comma
// outside parentheses, or the preprocessor would split it into two arguments.
#define NOTA(expr) [](const TNFSe& n, const T&) -> Variant { return expr; }

// Deductions, the five federal taxes, other withholdings and the ISS, with the occurrence each provider gives.
std::int16_t OcorrenciaDeducoes(const T& t, const TNFSe&) {
  // The || binds tighter than the ?:, so this reads as (either condition) ? 1 : 0. Deductions are
  // required when the provider demands the full set of values or demands deductions alone.
  return t.valoresV2 != ValoresV2::Padrao || t.deducoesObrigatoriasV2 ? 1 : 0;
}
std::int16_t OcorrenciaTributo(const T& t, const TNFSe&) {
  // Applies to the five federal taxes together. Both non-optional values of tributosV2 land here
  // as required; they part ways in OcorrenciaOutrasRetencoes.
  return t.valoresV2 != ValoresV2::Padrao || t.tributosV2 != TributosV2::Opcionais ? 1 : 0;
}
std::int16_t OcorrenciaOutrasRetencoes(const T& t, const TNFSe&) {
  // A valoresV2 other than Padrao wins over tributosV2. Under Padrao the element is either
  // optional or left out, never required.
  if (t.valoresV2 != ValoresV2::Padrao) return 1;
  return t.tributosV2 == TributosV2::ObrigatoriosSemOutrasRetencoes ? -1 : 0;
}
std::int16_t OcorrenciaValorIss(const T& t, const TNFSe&) {
  // The two fixed settings decide the ISS amount by themselves: required in one, left out in the
  // other. Under Padrao the separate trait valorIssV2 decides. The "Sete" in the names matches the
  // seven rows ahead of ValorIss in the table.
  switch (t.valoresV2) {
    case ValoresV2::SeteEIssObrigatorios: return 1;
    case ValoresV2::SeteObrigatorios: return -1;
    case ValoresV2::Padrao: break;
  }
  return Ocorrencia(t.valorIssV2);
}

// Written by GerarValores right after ValorServicos. ValorIss and OutrasRetencoes can also be
// written further down in that method, so the occurrence functions here have to yield -1 for
// providers that use the later position.
const LinhaCampo kTributos[] = {
    {tcDe2, "#14", "ValorDeducoes", 1, 15, 0, NOTA(n.Servico.Valores.ValorDeducoes), "Valor das deduções para ISSQN", OcorrenciaDeducoes},
    {tcDe2, "#15", "ValorPis", 1, 15, 0, NOTA(n.Servico.Valores.ValorPis), "Valor do PIS", OcorrenciaTributo},
    {tcDe2, "#16", "ValorCofins", 1, 15, 0, NOTA(n.Servico.Valores.ValorCofins), "Valor do COFINS", OcorrenciaTributo},
    {tcDe2, "#17", "ValorInss", 1, 15, 0, NOTA(n.Servico.Valores.ValorInss), "Valor do INSS", OcorrenciaTributo},
    {tcDe2, "#18", "ValorIr", 1, 15, 0, NOTA(n.Servico.Valores.ValorIr), "Valor do IR", OcorrenciaTributo},
    {tcDe2, "#19", "ValorCsll", 1, 15, 0, NOTA(n.Servico.Valores.ValorCsll), "Valor do CSLL", OcorrenciaTributo},
    {tcDe2, "#23", "OutrasRetencoes", 1, 15, 0, NOTA(n.Servico.Valores.OutrasRetencoes), "Valor de Outras Retenções",
     OcorrenciaOutrasRetencoes},
    {tcDe2, "#21", "ValorIss", 1, 15, 0, NOTA(n.Servico.Valores.ValorIss), "Valor do INSS", OcorrenciaValorIss},
};

// Totals of the whole note for GerarValoresServico. They are all required, so zeros are written
// too, and the net and gross amounts come last.
const LinhaCampo kValoresServico[] = {
    {tcDe2, "#15", "ValorPis", 1, 15, 1, NOTA(n.Servico.Valores.ValorPis), "Valor do PIS"},
    {tcDe2, "#16", "ValorCofins", 1, 15, 1, NOTA(n.Servico.Valores.ValorCofins), "Valor do COFINS"},
    {tcDe2, "#17", "ValorInss", 1, 15, 1, NOTA(n.Servico.Valores.ValorInss), "Valor do INSS"},
    {tcDe2, "#18", "ValorIr", 1, 15, 1, NOTA(n.Servico.Valores.ValorIr), "Valor do IR"},
    {tcDe2, "#19", "ValorCsll", 1, 15, 1, NOTA(n.Servico.Valores.ValorCsll), "Valor do CSLL"},
    {tcDe2, "#21", "ValorIss", 1, 15, 1, NOTA(n.Servico.Valores.ValorIss), "Valor do Imposto sobre Serviço"},
    {tcDe2, "#13", "ValorLiquidoNfse", 1, 15, 1, NOTA(n.Servico.Valores.ValorLiquidoNfse), "Valor Líquido da NFS-e"},
    {tcDe2, "#13", "ValorServicos", 1, 15, 1, NOTA(n.Servico.Valores.ValorServicos), "Valor do Serviço"},
};

// Already contains the nature of operation, the Simples Nacional flag and the fiscal incentive. A
// provider with extensaoTecnosV2 should therefore leave naturezaNaDeclaracaoV2 off and
// optanteIncentivoV2 at Nenhum, or these elements appear twice in the declaration.
const LinhaCampo kBlocoTecnos[] = {
    {tcStr, "#7", "NaturezaOperacao", 1, 1, 1, NOTA(pc::NaturezaOperacaoToStr(n.NaturezaOperacao)), "Indicador de Natureza de Operação"},
    {tcStr, "#8", "OptanteSimplesNacional", 1, 1, 1, NOTA(pc::SimNaoToStr(n.OptanteSimplesNacional)),
     "Indicador do Optante pelo Simples Nacional"},
    {tcStr, "#9", "IncentivoFiscal", 1, 1, 1, NOTA(pc::SimNaoToStr(n.IncentivadorCultural)), "Indicador de Incentivo Fiscal"},
    {tcDe2, "#9", "PercentualCargaTributaria", 1, 5, 1, NOTA(n.PercentualCargaTributaria), ""},
    {tcDe2, "#9", "ValorCargaTributaria", 1, 15, 1, NOTA(n.ValorCargaTributaria), ""},
    {tcDe2, "#9", "PercentualCargaTributariaMunicipal", 1, 5, 1, NOTA(n.PercentualCargaTributariaMunicipal), ""},
    {tcDe2, "#9", "ValorCargaTributariaMunicipal", 1, 15, 1, NOTA(n.ValorCargaTributariaMunicipal), ""},
    {tcDe2, "#9", "PercentualCargaTributariaEstadual", 1, 5, 1, NOTA(n.PercentualCargaTributariaEstadual), ""},
    {tcDe2, "#9", "ValorCargaTributariaEstadual", 1, 15, 1, NOTA(n.ValorCargaTributariaEstadual), ""},
};

// Closing elements of the same extension. Apart from the state and city of the service provider,
// the values are constants that ignore the note, so NumeroParcelas is "0" even when the note has
// instalments.
const LinhaCampo kCaudaTecnos[] = {
    {tcStr, "#1", "TipoNota", 1, 1, 1, NOTA(std::string("1")), "Identificação do Ambiente"},
    {tcStr, "#44", "SiglaUF", 2, 2, 0, NOTA(n.PrestadorServico.Endereco.UF), "Sigla da UF"},
    {tcStr, "#4", "IdCidade", 7, 7, 1, NOTA(n.PrestadorServico.Endereco.CodigoMunicipio), "Código do Município"},
    {tcStr, "#1", "EspecieDocumento", 1, 1, 1, NOTA(std::string("0")), "Identificação do Ambiente"},
    {tcStr, "#1", "SerieTalonario", 1, 1, 1, NOTA(std::string("0")), "Identificação do Ambiente"},
    {tcStr, "#1", "FormaPagamento", 1, 1, 1, NOTA(std::string("0")), "Identificação do Ambiente"},
    {tcStr, "#1", "NumeroParcelas", 1, 1, 1, NOTA(std::string("0")), "Identificação do Ambiente"},
};
#undef NOTA

}  // namespace

// The caller must have filled NFSe. Apart from the Id it stores there, the method works through
// Gerador and the attribute fields of the base class.
bool TNFSeW_ABRASFv2::GerarXml() {
  IniciarDocumento();
  const T& t = TracosDoProvedor();
  // Chosen before DeclaracaoNamespace is called, so keep the two in this order.
  if (t.defTiposDoServicoEnviarV2) DefTipos = ServicoEnviar;
  Atributo = DeclaracaoNamespace();
  // Replaces the namespace text instead of adding to it: a root that carries an Id has no
  // namespace declaration. With no lot number the namespace stays.
  if (t.raizIdPeloLoteV2 && !NFSe->NumeroLote.empty()) Atributo = " Id=\"" + NFSe->IdentificacaoRps.Numero + "\"";
  Gerador.wGrupo(t.rpsSemAtributoV2 ? std::string("Rps") : "Rps" + Atributo);
  // Has to run before the declaration is generated, which reads the Id for its own attribute, for
  // the inner Rps and for the optional Id field.
  NFSe->InfID.ID = IdDoRps(*NFSe, t);
  // Set ahead of the declaration so that it is in force for every amount written there.
  if (t.suprimirDecimaisV2) Gerador.Opcoes.SuprimirDecimais = true;

  // The outer Rps was opened without the prefix, so the prefix is cleared again before its closing
  // tag. Otherwise the two tags would not match.
  Gerador.Prefixo = Prefixo4;
  if (t.extensaoTecnosV2) Gerador.wGrupo("tcDeclaracaoPrestacaoServico");
  GerarInfDeclaracaoPrestacaoServico();
  if (t.extensaoTecnosV2) Gerador.wGrupo("/tcDeclaracaoPrestacaoServico");
  Gerador.Prefixo.clear();
  Gerador.wGrupo("/Rps");
  return ConcluirDocumento();
}

void TNFSeW_ABRASFv2::GerarInfDeclaracaoPrestacaoServico() {
  const T& t = TracosDoProvedor();
  const std::string& id = NFSe->InfID.ID;
  auto idAttr = [this](const std::string& v) { return AtributoId(v); };
  std::string atributos;
  // For an Id of "12" the results are Id values of "12", "dec12" or "declaracao_12", while
  // IdDeclaracaoCnpj ignores the Id and uses the CNPJ digits. IdENamespace and NamespaceEId carry
  // the same two attributes in opposite order.
  switch (t.atributoDeclaracaoV2) {
    case AtributoDeclaracaoV2::Id: atributos = idAttr(id); break;
    case AtributoDeclaracaoV2::IdDigitosEm3550704: atributos = idAttr(NoMunicipio("3550704") ? SoDigitos(id) : id); break;
    case AtributoDeclaracaoV2::IdDec: atributos = idAttr("dec" + id); break;
    case AtributoDeclaracaoV2::IdENamespace: atributos = idAttr(id) + kNamespaceAbrasf; break;
    case AtributoDeclaracaoV2::IdDeclaracaoCnpj: atributos = idAttr("Declaracao_" + SoDigitos(NFSe->Prestador.Cnpj)); break;
    case AtributoDeclaracaoV2::IdVazio: atributos = idAttr(""); break;
    case AtributoDeclaracaoV2::IdDeclaracaoMinusculo: atributos = idAttr("declaracao_" + id); break;
    case AtributoDeclaracaoV2::NamespaceEId: atributos = kNamespaceAbrasf + idAttr(id); break;
    case AtributoDeclaracaoV2::Nenhum: break;
  }
  Gerador.wGrupo("InfDeclaracaoPrestacaoServico" + atributos);
  // Repeats the Id as an element for systems that want it there as well; it is independent of the
  // attribute chosen above.
  if (t.campoIdNaDeclaracaoV2) Gerador.wCampo(tcStr, "#", "Id", 1, 15, 1, id);

  // A note typed trNone is declared without a receipt: the number, series, issue date, status and
  // replaced receipt are all skipped, and the declaration goes straight on to the services and
  // Competencia.
  if (NFSe->IdentificacaoRps.Tipo != trNone) {
    std::string rps = "Rps";
    switch (t.atributoRpsV2) {
      // The prefix is added to the finished Id: "12" becomes "rps12", but an Id that already
      // begins with "rps" would get it twice. Choose idRpsV2 and atributoRpsV2 together.
      case AtributoRpsV2::rpsIdSeIdentificador: rps += idAttr("rps" + id); break;
      case AtributoRpsV2::IdLoteNumero:
        // Lot 7 and number 12 give "712". InfID.ID is not used in this form.
        rps += idAttr(SoDigitos(NFSe->NumeroLote) + SoDigitos(NFSe->IdentificacaoRps.Numero));
        break;
      case AtributoRpsV2::IdDoRps: rps += idAttr(id); break;
      case AtributoRpsV2::IdVazio: rps += idAttr(""); break;
      case AtributoRpsV2::Nenhum: break;
    }
    // This inner Rps shares its name with the root but is a separate group, closed just below with
    // its own "/Rps".
    Gerador.wGrupo(rps);
    GerarIdentificacaoRPS();
    GerarRPSSubstituido();
    Gerador.wGrupo("/Rps");
  }

  // The services take one of three forms: a wrapped list before Competencia, one Servico per item
  // after it, or a single Servico after it. GerarDeclaracaoFinal repeats this condition to add the
  // totals, so change both together. A provider row must not combine the list trait with
  // servicoPorItemV2, because GerarListaServicos would then run twice.
  const bool listaFintel = t.listaServicosForaDe3136702V2 && !NoMunicipio("3136702");
  if (listaFintel) GerarListaServicos();
  GerarCompetencia();
  if (t.servicoPorItemV2)
    GerarListaServicos();
  else if (!listaFintel)
    GerarServicoValores();
  GerarPrestador();
  GerarTomador();
  GerarIntermediarioServico();
  GerarConstrucaoCivil();
  GerarDeclaracaoFinal();
  Gerador.wGrupo("/InfDeclaracaoPrestacaoServico");
}

void TNFSeW_ABRASFv2::GerarIdentificacaoRPS() {
  const T& t = TracosDoProvedor();
  const TIdentificacaoRps& r = NFSe->IdentificacaoRps;
  Gerador.wGrupo("IdentificacaoRps");
  Gerador.wCampo(tcStr, "#1", "Numero", 1, 15, 1, SoDigitos(r.Numero), "Número do RPS");
  // The same trait is tested again after DataEmissao, because Status stands outside the
  // IdentificacaoRps group while Tipo stands inside. SoNumero writes neither. TipoEStatusFixos
  // writes constants and ignores the note's type and status.
  switch (t.identificacaoRpsV2) {
    case IdentificacaoRpsV2::Completa:
      Gerador.wCampo(tcStr, "#2", "Serie", 1, 5, 1, r.Serie, "Série do RPS");
      Gerador.wCampo(tcStr, "#3", "Tipo", 1, 1, 1, pc::TipoRPSToStr(r.Tipo), "Tipo do RPS");
      break;
    case IdentificacaoRpsV2::TipoEStatusFixos: Gerador.wCampo(tcStr, "#3", "Tipo", 1, 2, 1, "R1", "Tipo do RPS"); break;
    case IdentificacaoRpsV2::SoNumero: break;
  }
  Gerador.wGrupo("/IdentificacaoRps");

  // Two of the settings depend on the municipality, in opposite directions. DataHoraEm3101508
  // gives date and time in 3101508 and a date elsewhere; DataEm3136702 gives a date in 3136702 and
  // date and time elsewhere.
  const bool dataHora = t.dataEmissaoV2 == DataEmissaoV2::DataHora ||
                        (t.dataEmissaoV2 == DataEmissaoV2::DataHoraEm3101508 && NoMunicipio("3101508")) ||
                        (t.dataEmissaoV2 == DataEmissaoV2::DataEm3136702 && !NoMunicipio("3136702"));
  // The settings tied to a municipality make the issue date optional in every municipality, not
  // just in the named one. With the others an empty date draws an alert.
  const std::int16_t ocorrencia = t.dataEmissaoV2 == DataEmissaoV2::DataHoraEm3101508 ||
                                          t.dataEmissaoV2 == DataEmissaoV2::DataEm3136702
                                      ? 0
                                      : 1;
  if (dataHora)
    Gerador.wCampo(tcDatHor, "#4", "DataEmissao", 19, 19, ocorrencia, NFSe->DataEmissao, "Data de emissão");
  else
    Gerador.wCampo(tcDat, "#4", "DataEmissao", 10, 10, ocorrencia, NFSe->DataEmissao, "Data de emissão");

  switch (t.identificacaoRpsV2) {
    case IdentificacaoRpsV2::Completa:
      Gerador.wCampo(tcStr, "#9", "Status", 1, 1, 1, pc::StatusRPSToStr(NFSe->Status), "Indicador de Status");
      break;
    case IdentificacaoRpsV2::TipoEStatusFixos:
      Gerador.wCampo(tcStr, "#9", "Status", 1, 2, 1, "CO", "Indicador de Status");
      break;
    case IdentificacaoRpsV2::SoNumero: break;
  }
}

void TNFSeW_ABRASFv2::GerarCompetencia() {
  const T& t = TracosDoProvedor();
  const std::string& c = NFSe->Competencia;
  const bool em3136702 = NoMunicipio("3136702");
  // Writes the competence as typed, checking its length but not whether it is a date. The data and
  // dataHora helpers take a converted date instead.
  auto texto = [this, &c](std::int16_t min, std::int16_t max) {
    Gerador.wCampo(tcStr, "#4", "Competencia", min, max, 1, c, "Data de emissão");
  };
  auto data = [this](dfe::TDateTime d, std::int16_t ocorrencia) {
    Gerador.wCampo(tcDat, "#4", "Competencia", 10, 10, ocorrencia, d, "Data de emissão");
  };
  auto dataHora = [this](dfe::TDateTime d, std::int16_t ocorrencia) {
    Gerador.wCampo(tcDatHor, "#4", "Competencia", 19, 19, ocorrencia, d, "Data de emissão");
  };
  // A competence given by the caller always ends the method, even when the provider leaves the
  // element out or the text is no date. The issue date is therefore never used to cover for an
  // unreadable text.
  if (!c.empty()) {
    switch (t.competenciaV2) {
      // With "abc" the date arrives as zero and the required element draws an alert. The same text
      // under DataHoraOpcional just leaves the element out.
      case CompetenciaV2::Data: data(DataDaCompetencia(c), 1); break;
      case CompetenciaV2::Texto10: texto(10, 10); break;
      case CompetenciaV2::DataHoraOpcional: dataHora(DataDaCompetencia(c), 0); break;
      case CompetenciaV2::Ausente: break;
      case CompetenciaV2::Fintel:
        // In 3136702 the text is converted and written as an optional date. Elsewhere it goes out
        // unchanged, provided it has 10 to 19 characters.
        if (em3136702)
          data(DataDaCompetencia(c), 0);
        else
          texto(10, 19);
        break;
      case CompetenciaV2::Texto19: texto(19, 19); break;
    }
    return;
  }
  const dfe::TDateTime emissao = NFSe->DataEmissao;
  // No competence was given, so the issue date stands in for it. This case has its own trait
  // because a provider may want a different format here than for a typed competence.
  switch (t.competenciaVaziaV2) {
    case CompetenciaVaziaV2::Data: data(emissao, 1); break;
    case CompetenciaVaziaV2::Ausente: break;
    case CompetenciaVaziaV2::DataHoraOpcional: dataHora(emissao, 0); break;
    case CompetenciaVaziaV2::Fintel:
      // Elsewhere than in 3136702 the fallback is required and carries the time, while the date
      // form is optional.
      if (em3136702)
        data(emissao, 0);
      else
        dataHora(emissao, 1);
      break;
  }
}

void TNFSeW_ABRASFv2::GerarServicoValores() {
  const T& t = TracosDoProvedor();
  const TDadosServico& s = NFSe->Servico;
  Gerador.wGrupo("Servico");
  // The extension wraps the fields of Servico in one more group. It has to close before
  // ListaItensServico, which belongs directly under Servico.
  if (t.extensaoTecnosV2) Gerador.wGrupo("tcDadosServico");
  Gerador.wGrupo("Valores");
  GerarValores();
  Gerador.wGrupo("/Valores");

  if (!t.semIssRetidoV2)
    Gerador.wCampo(tcStr, "#20", "IssRetido", 1, 1, 1, pc::SituacaoTributariaToStr(s.Valores.IssRetido, Provedor),
                   "Indicador de ISS Retido");
  // SeRetido asks for the responsible party when IssRetido is anything but stNormal, so other
  // withholding states count as well as a plain yes.
  if (t.responsavelRetencaoV2 == ResponsavelRetencaoV2::Sempre ||
      (t.responsavelRetencaoV2 == ResponsavelRetencaoV2::SeRetido && s.Valores.IssRetido != stNormal))
    Gerador.wCampo(tcStr, "#21", "ResponsavelRetencao", 1, 1, 1, pc::ResponsavelRetencaoToStr(s.ResponsavelRetencao),
                   "Indicador de Responsável pela Retenção");

  // Ausente drops CodigoCnae along with the service code, since both are written inside this
  // block. The service code is optional except under ComoObrigatorio.
  if (t.itemListaV2 != ItemListaV2::Ausente) {
    std::string item = s.ItemListaServico;
    std::int16_t ocorrencia = 0;
    if (t.itemListaV2 == ItemListaV2::Digitos) item = SoDigitos(item);
    if (t.itemListaV2 == ItemListaV2::ComoObrigatorio) ocorrencia = 1;
    // Removes one leading zero and keeps at most four characters after it: "01.07" becomes "1.07"
    // and "0107" becomes "107". A longer code such as "01.075" is cut to "1.07". Codes without a
    // leading zero pass unchanged.
    if (t.itemListaV2 == ItemListaV2::SemZeroInicial && !item.empty() && item.front() == '0') item = item.substr(1, 4);
    Gerador.wCampo(tcStr, "#29", "ItemListaServico", 1, 5, ocorrencia, item, "Lista Prestação de Serviços");
    Gerador.wCampo(tcStr, "#30", "CodigoCnae", 1, 7, t.cnaeObrigatorioV2 ? 1 : 0, SoDigitos(s.CodigoCnae),
                   "Classificação Nacional de Atividades Econômicas");
  }

  // The next three fields are held in lambdas so that the switch below can write them in the order
  // each provider expects.
  auto tributacao = [&] {
    const bool como = t.codigoTributacaoV2 == CodigoTributacaoV2::Como;
    // Only Como keeps punctuation in the code; the other settings write its digits.
    // DigitosObrigatorio is the one that makes it required, so an empty code then draws an alert.
    Gerador.wCampo(tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20,
                   t.codigoTributacaoV2 == CodigoTributacaoV2::DigitosObrigatorio ? 1 : 0,
                   como ? s.CodigoTributacaoMunicipio : SoDigitos(s.CodigoTributacaoMunicipio),
                   "Código de tributação pelo ISSQN do município");
  };
  auto discriminacao = [&] {
    std::string texto = s.Discriminacao;
    // Semicolons in the text mark line breaks and are replaced on a copy, so the note itself keeps
    // them.
    qv::text::TrocaTodos(texto, ";", QuebradeLinha);
    Gerador.wCampo(tcStr, "#32", "Discriminacao", 1, 2000, 1, texto, "Discriminação do Serviço");
  };
  auto municipio = [&] {
    Gerador.wCampo(tcStr, "#33", "CodigoMunicipio", 1, 7, 1, SoDigitos(s.CodigoMunicipio), "Código do Município");
  };
  // The commas are comma operators, which run the calls strictly from left to right, so the order
  // written here is the order in the XML.
  switch (t.ordemServicoV2) {
    case OrdemServicoV2::Padrao: tributacao(), discriminacao(), municipio(); break;
    case OrdemServicoV2::DiscriminacaoPrimeiro: discriminacao(), tributacao(), municipio(); break;
    case OrdemServicoV2::MunicipioPrimeiro: municipio(), tributacao(), discriminacao(); break;
  }

  switch (t.codigoPaisV2) {
    case CodigoPaisV2::Opcional: Gerador.wCampo(tcInt, "#34", "CodigoPais", 4, 4, 0, s.CodigoPais, "Código do País"); break;
    case CodigoPaisV2::Obrigatorio:
      Gerador.wCampo(tcInt, "#34", "CodigoPais", 4, 4, 1, s.CodigoPais, "Código do País");
      break;
    // The country is written just for a service whose ISS exigibility is export, and even then an
    // absent code is accepted.
    case CodigoPaisV2::SoExportacao:
      if (s.ExigibilidadeISS == exiExportacao)
        Gerador.wCampo(tcInt, "#34", "CodigoPais", 4, 4, 0, s.CodigoPais, "Código do País");
      break;
    case CodigoPaisV2::Ausente: break;
  }
  switch (t.exigibilidadeV2) {
    case ExigibilidadeV2::Codigo:
      Gerador.wCampo(tcStr, "#35", "ExigibilidadeISS", 1, 1, 1, pc::ExigibilidadeISSToStr(s.ExigibilidadeISS),
                     "Indicador da Exigibilidade do ISS");
      break;
    case ExigibilidadeV2::ZeroECodigo:
      // Puts a zero before the code, so "1" becomes "01"; the maximum length is 2 here instead of
      // 1 for that reason.
      Gerador.wCampo(tcStr, "#35", "ExigibilidadeISS", 1, 2, 1, "0" + pc::ExigibilidadeISSToStr(s.ExigibilidadeISS),
                     "Indicador da Exigibilidade do ISS");
      break;
    case ExigibilidadeV2::Ausente: break;
  }
  // The provider trait is turned into the occurrence passed with the field, so one call covers the
  // required, optional and absent cases.
  Gerador.wCampo(tcInt, "#36", "MunicipioIncidencia", 7, 7, Ocorrencia(t.municipioIncidenciaV2), s.MunicipioIncidencia,
                 "Município de Incidência");
  Gerador.wCampo(tcStr, "#37", "NumeroProcesso", 1, 30, t.extensaoTecnosV2 ? 1 : 0, s.NumeroProcesso,
                 "Número do Processo");
  if (t.extensaoTecnosV2) Gerador.wGrupo("/tcDadosServico");
  // The item list comes after the note-level service fields and adds to them, whereas
  // GerarListaServicos replaces the single Servico.
  if (t.listaItensServicoV2) GerarListaItensServico();
  Gerador.wGrupo("/Servico");
}

void TNFSeW_ABRASFv2::GerarValores() {
  const T& t = TracosDoProvedor();
  const TValores& v = NFSe->Servico.Valores;
  // Both fields are required by the extension and carry a constant zero, whatever amounts the note
  // holds.
  if (t.extensaoTecnosV2) {
    Gerador.wCampo(tcDe2, "#13", "BaseCalculoCRS", 1, 15, 1, 0.0, "Valor do Serviço");
    Gerador.wCampo(tcDe2, "#13", "IrrfIndenizacao", 1, 15, 1, 0.0, "Valor do Serviço");
  }
  Gerador.wCampo(tcDe2, "#13", "ValorServicos", 1, 15, 1, v.ValorServicos, "Valor do Serviço");
  EscreverLinhas(Gerador, kTributos, *NFSe, t);

  // The table above may already have written OutrasRetencoes. To get it once, the provider row
  // needs tributosV2 at ObrigatoriosSemOutrasRetencoes and valoresV2 at Padrao, which make the
  // table skip it.
  if (t.outrasRetencoesETotalTributosV2)
    Gerador.wCampo(tcDe2, "#23", "OutrasRetencoes", 1, 15, 1, v.OutrasRetencoes, "Valor de Outras Retenções");
  if (t.outrasRetencoesETotalTributosV2 || t.totalTributosV2)
    Gerador.wCampo(tcDe2, "#22", "ValTotTributos", 1, 15, 1, v.ValorTotalTributos);
  // A second possible position for the ISS amount. A provider row uses either valorIssV2, which
  // places it in the table, or this trait, and sets the other to absent.
  Gerador.wCampo(tcDe2, "#21", "ValorIss", 1, 15, Ocorrencia(t.valorIssAposTributosV2), v.ValorIss, "Valor do INSS");
  // The trait changes the number format alone. Unlike the version 1 writer, this one does not
  // divide the rate, so the note must hold it in the scale the provider expects.
  Gerador.wCampo(t.aliquotaDuasCasasV2 ? tcDe2 : tcDe4, "#25", "Aliquota", 1, 5,
                 Ocorrencia(t.aliquotaObrigatoriaV2, *NFSe), v.Aliquota, "Alíquota");

  // The code is a parameter because it follows the position and not the element: in
  // CondicionadoPrimeiro the conditional discount gets "#27" and the unconditional one "#28".
  auto incondicionado = [&](const char* id, std::int16_t ocorrencia) {
    Gerador.wCampo(tcDe2, id, "DescontoIncondicionado", 1, 15, ocorrencia, v.DescontoIncondicionado,
                   "Valor Desconto Incondicionado");
  };
  auto condicionado = [&](const char* id, std::int16_t ocorrencia) {
    Gerador.wCampo(tcDe2, id, "DescontoCondicionado", 1, 15, ocorrencia, v.DescontoCondicionado,
                   "Valor Desconto Condicionado");
  };
  // SoIncondicionado and its required variant never write the conditional discount, even when the
  // note has one. A setting outside these cases writes neither.
  switch (t.descontosV2) {
    case DescontosV2::AmbosObrigatorios: incondicionado("#27", 1), condicionado("#28", 1); break;
    case DescontosV2::AmbosOpcionais: incondicionado("#27", 0), condicionado("#28", 0); break;
    case DescontosV2::SoIncondicionado: incondicionado("#27", 0); break;
    case DescontosV2::SoIncondicionadoObrigatorio: incondicionado("#27", 1); break;
    case DescontosV2::CondicionadoPrimeiro: condicionado("#27", 0), incondicionado("#28", 0); break;
  }
}

// Writes one complete Servico per item. Amounts and description come from the item, while the
// withholding flag, service code, CNAE, tax code, municipality and exigibility come from the note
// and repeat in each group, so items with different service codes cannot be told apart here.
void TNFSeW_ABRASFv2::GerarListaServicos() {
  const T& t = TracosDoProvedor();
  const TDadosServico& s = NFSe->Servico;
  const bool porItem = t.servicoPorItemV2;
  // With servicoPorItemV2 the Servico groups stand directly in the declaration. An empty item list
  // then writes nothing, whereas the wrapped form still leaves an empty ListaServicos.
  if (!porItem) Gerador.wGrupo("ListaServicos");
  for (int i = 0; i < s.ItemServico.Count(); ++i) {
    const TItemServicoCollectionItem& it = s.ItemServico.Items(i);
    Gerador.wGrupo("Servico");
    Gerador.wGrupo("Valores");
    Gerador.wCampo(tcDe2, "#13", "ValorServicos", 1, 15, 1, it.ValorServicos, "Valor do Serviço");
    Gerador.wCampo(tcDe2, "#14", "ValorDeducoes", 1, 15, 1, it.ValorDeducoes, "Valor das deduções para ISSQN");
    Gerador.wCampo(tcDe2, "#21", "ValorIss", 1, 15, 1, it.ValorIss, "Valor do Imposto sobre Serviço");
    // The tourism fee and the number of daily rates are placed between ValorIss and Aliquota,
    // which is why the per-item extras are split over two blocks instead of one.
    if (porItem) {
      Gerador.wCampo(tcDe2, "", "ValorTTS", 1, 15, 0, it.ValorTaxaTurismo);
      Gerador.wCampo(tcDe2, "", "QuantDiarias", 1, 15, 0, it.QuantidadeDiaria);
    }
    Gerador.wCampo(tcDe2, "#25", "Aliquota", 1, 5, 1, it.Aliquota, "Alíquota");
    Gerador.wCampo(tcDe2, "#24", "BaseCalculo", 1, 15, 1, it.BaseCalculo, "Valor da Base de Cálculo do ISSQN");
    // The discounts are optional but the five taxes are required, so each item carries the taxes
    // even when they are zero.
    if (porItem) {
      Gerador.wCampo(tcDe2, "#27", "DescontoIncondicionado", 1, 15, 0, it.DescontoIncondicionado,
                     "Valor Desconto Incondicionado");
      Gerador.wCampo(tcDe2, "#28", "DescontoCondicionado", 1, 15, 0, it.DescontoCondicionado,
                     "Valor Desconto Condicionado");
      Gerador.wCampo(tcDe2, "#15", "ValorPis", 1, 15, 1, it.ValorPis, "Valor do PIS");
      Gerador.wCampo(tcDe2, "#16", "ValorCofins", 1, 15, 1, it.ValorCofins, "Valor do COFINS");
      Gerador.wCampo(tcDe2, "#17", "ValorInss", 1, 15, 1, it.ValorInss, "Valor do INSS");
      Gerador.wCampo(tcDe2, "#18", "ValorIr", 1, 15, 1, it.ValorIr, "Valor do IR");
      Gerador.wCampo(tcDe2, "#19", "ValorCsll", 1, 15, 1, it.ValorCsll, "Valor do CSLL");
    }
    Gerador.wGrupo("/Valores");
    Gerador.wCampo(tcStr, "#20", "IssRetido", 1, 1, 1, pc::SituacaoTributariaToStr(s.Valores.IssRetido, proNenhum),
                   "Indicador de ISS Retido");
    Gerador.wCampo(tcStr, "#29", "ItemListaServico", 1, 5, 1, s.ItemListaServico, "Lista Prestação de Serviços");
    Gerador.wCampo(tcStr, "#30", "CodigoCnae", 1, 7, 0, SoDigitos(s.CodigoCnae),
                   "Classificação Nacional de Atividades Econômicas");
    Gerador.wCampo(tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, 0, SoDigitos(s.CodigoTributacaoMunicipio),
                   "Código de tributação pelo ISSQN do município");
    // Taken from the item, not from the note, and copied so that replacing the semicolons leaves
    // the item intact.
    std::string discriminacao = it.Discriminacao;
    qv::text::TrocaTodos(discriminacao, ";", QuebradeLinha);
    Gerador.wCampo(tcStr, "#32", "Discriminacao", 1, 2000, 1, discriminacao, "Discriminação do Serviço");
    Gerador.wCampo(tcStr, "#33", "CodigoMunicipio", 1, 7, 1, SoDigitos(s.CodigoMunicipio), "Código do Município");
    Gerador.wCampo(tcInt, "#34", "CodigoPais", 4, 4, 0, s.CodigoPais, "Código do País");
    Gerador.wCampo(tcStr, "#35", "ExigibilidadeISS", 1, 1, 1, pc::ExigibilidadeISSToStr(s.ExigibilidadeISS),
                   "Indicador da Exigibilidade do ISS");
    Gerador.wCampo(tcInt, "#36", "MunicipioIncidencia", 7, 7, 0, s.MunicipioIncidencia, "Município de Incidência");
    Gerador.wCampo(tcStr, "#37", "NumeroProcesso", 1, 30, 0, s.NumeroProcesso, "Número do Processo");
    // The wrapped list never carries this element. In the per-item form the note's withholding
    // flag decides, so either all items have it or none does.
    if (porItem && s.Valores.IssRetido != stNormal)
      Gerador.wCampo(tcStr, "#21", "ResponsavelRetencao", 1, 1, 1, pc::ResponsavelRetencaoToStr(s.ResponsavelRetencao),
                     "Indicador de Responsável pela Retenção");
    Gerador.wGrupo("/Servico");
  }
  if (!porItem) Gerador.wGrupo("/ListaServicos");
}

// Called inside Servico, after the note-level fields. Item fields are written without the
// description argument, and an empty list still gives an empty ListaItensServico.
void TNFSeW_ABRASFv2::GerarListaItensServico() {
  const TDadosServico& s = NFSe->Servico;
  Gerador.wGrupo("ListaItensServico");
  for (int i = 0; i < s.ItemServico.Count(); ++i) {
    const TItemServicoCollectionItem& it = s.ItemServico.Items(i);
    Gerador.wGrupo("ItemServico");
    Gerador.wCampo(tcStr, "", "ItemListaServico", 1, 6, 1, it.ItemListaServico);
    // CNAE belongs to the service, so it is the same for each item; it is written as typed,
    // without reducing it to digits. ItemListaServico just above does come from the item.
    Gerador.wCampo(tcStr, "", "CodigoCnae", 1, 7, 0, s.CodigoCnae);
    Gerador.wCampo(tcStr, "", "Descricao", 1, 20, 0, it.Descricao);
    Gerador.wCampo(tcStr, "", "Tributavel", 1, 1, 0, pc::SimNaoToStr(it.Tributavel));
    Gerador.wCampo(tcDe2, "", "Quantidade", 0, 17, 0, it.Quantidade);
    Gerador.wCampo(tcDe2, "", "ValorUnitario", 0, 17, 0, it.ValorUnitario);
    // ValorDesconto is fed from the conditional discount alone, and ValorLiquido from the item's
    // total as the caller computed it. Nothing is subtracted here, and both are required, so zeros
    // are written.
    Gerador.wCampo(tcDe2, "", "ValorDesconto", 0, 17, 1, it.DescontoCondicionado);
    Gerador.wCampo(tcDe2, "", "ValorLiquido", 0, 17, 1, it.ValorTotal);
    Gerador.wGrupo("/ItemServico");
  }
  Gerador.wGrupo("/ListaItensServico");
}

// Used by GerarDeclaracaoFinal together with the wrapped service list: the list gives the amounts
// per item and this group the totals of the note.
void TNFSeW_ABRASFv2::GerarValoresServico() {
  Gerador.wGrupo("ValoresServico");
  EscreverLinhas(Gerador, kValoresServico, *NFSe, TracosDoProvedor());
  Gerador.wGrupo("/ValoresServico");
}

void TNFSeW_ABRASFv2::GerarPrestador() {
  const T& t = TracosDoProvedor();
  const TIdentificacaoPrestador& p = NFSe->Prestador;
  Gerador.wGrupo("Prestador");
  Gerador.wGrupo("CpfCnpj");
  CampoCpfCnpj("#34", p.Cnpj);
  Gerador.wGrupo("/CpfCnpj");
  // The name comes from PrestadorServico, while the document and registration come from Prestador,
  // so both records must be filled for the extension.
  if (t.extensaoTecnosV2)
    Gerador.wCampo(tcStr, "#35", "RazaoSocial", 1, 15, 1, NFSe->PrestadorServico.RazaoSocial, "Razão Social ou Nome");
  Gerador.wCampo(tcStr, "#35", "InscricaoMunicipal", 1, 15, 0, p.InscricaoMunicipal, "Inscrição Municipal");
  // Credentials travel inside the provider's own group, after the registration. Token is optional;
  // the fields of the other two settings are required, so a missing one draws an alert.
  switch (t.credenciaisV2) {
    case CredenciaisV2::Token: Gerador.wCampo(tcStr, "#35", "Token", 1, 50, 0, p.Token); break;
    case CredenciaisV2::SenhaEFrase:
      Gerador.wCampo(tcStr, "#36", "Senha", 1, 255, 1, p.Senha, "Senha");
      Gerador.wCampo(tcStr, "#37", "FraseSecreta", 1, 255, 1, p.FraseSecreta, "Frase Secreta");
      break;
    case CredenciaisV2::KeyAuthRequestId:
      Gerador.wCampo(tcStr, "#36", "Key", 1, 255, 1, p.Key, "Key");
      Gerador.wCampo(tcStr, "#37", "Auth", 1, 255, 1, p.Auth, "Auth");
      Gerador.wCampo(tcStr, "#37", "RequestId", 1, 255, 1, p.RequestId, "RequestId");
      break;
    case CredenciaisV2::Nenhuma: break;
  }
  Gerador.wGrupo("/Prestador");
}

void TNFSeW_ABRASFv2::GerarTomador() {
  const T& t = TracosDoProvedor();
  const TDadosTomador& tom = NFSe->Tomador;
  const TIdentificacaoTomador& id = tom.IdentificacaoTomador;
  const TEndereco& e = tom.Endereco;
  // Without a customer the block is an empty element or nothing at all. Its tag is chosen by
  // tomadorVazioV2, separately from nomeTomadorV2, which names the filled group.
  if (TomadorVazio()) {
    if (t.tomadorVazioV2 != NomeTomadorV2::Nenhum)
      Gerador.wCampo(tcStr, "#", t.tomadorVazioV2 == NomeTomadorV2::TomadorServico ? "TomadorServico" : "Tomador", 0, 1,
                     1, "");
    return;
  }
  bool servico = false;
  // TomadorServicoEm201 compares the version text exactly, so "2.01" matches and "2.1" does not.
  // The two settings tied to a municipality use the plain Tomador there and TomadorServico
  // elsewhere.
  switch (t.nomeTomadorV2) {
    case NomeTomadorV2::TomadorServico: servico = true; break;
    case NomeTomadorV2::TomadorServicoEm201: servico = VersaoDados == "2.01"; break;
    case NomeTomadorV2::TomadorServicoForaDe3136702: servico = !NoMunicipio("3136702"); break;
    case NomeTomadorV2::TomadorServicoForaDe3115300: servico = !NoMunicipio("3115300"); break;
    case NomeTomadorV2::Tomador:
    case NomeTomadorV2::Nenhum: break;
  }
  // Kept in a variable so that the closing tag at the end is certain to match the opening one.
  const std::string grupo = servico ? "TomadorServico" : "Tomador";
  Gerador.wGrupo(grupo);
  const bool temIdentificacao = !id.CpfCnpj.empty() || !id.InscricaoMunicipal.empty() || !id.InscricaoEstadual.empty();
  // Three things must hold: some document or registration is present, the customer is not abroad,
  // and the UF is filled unless identificacaoSemUfV2 waives that. A CPF with an empty UF is thus
  // left out by default.
  if (temIdentificacao && e.UF != "EX" && (!e.UF.empty() || t.identificacaoSemUfV2)) {
    GerarIdentificacaoTomador(t.inscricaoEstadualTomadorV2 ? 30 : 0);
  }
  // Takes the place of the identification that the test above withholds from customers with UF
  // "EX".
  if (t.tomadorExteriorV2 && e.UF == "EX") Gerador.wCampo(tcStr, "#38", "NifTomador", 1, 40, 0, tom.NifTomador);
  Gerador.wCampo(tcStr, "#38", "RazaoSocial", 1, 115, 0, tom.RazaoSocial, "Razão Social ou Nome");
  // The street alone decides whether an address is written. A postcode or municipality without a
  // street is not enough here, while in the version 1 writer it is.
  if (!e.Endereco.empty()) GerarEnderecoTomador();

  const TContato& c = tom.Contato;
  switch (t.contatoV2) {
    // The group and both fields are written even when the contact is empty, so missing data shows
    // up as alerts. SeInformado needs a phone or an email and treats each field as optional.
    case ContatoV2::Sempre:
      Gerador.wGrupo("Contato");
      Gerador.wCampo(tcStr, "#46", "Telefone", 1, 11, 1, SoDigitos(c.Telefone), "Telefone");
      Gerador.wCampo(tcStr, "#47", "Email", 1, 80, 1, c.Email, "Endereço de Email");
      Gerador.wGrupo("/Contato");
      break;
    case ContatoV2::SeInformado:
      if (c.Telefone.empty() && c.Email.empty()) break;
      Gerador.wGrupo("Contato");
      Gerador.wCampo(tcStr, "#46", "Telefone", 1, 11, 0, SoDigitos(c.Telefone), "Telefone");
      // The area code and phone type go between Telefone and Email. They do not open the group
      // themselves: a contact with just an area code is skipped by the test above.
      if (t.dddETipoTelefoneV2) {
        Gerador.wCampo(tcStr, "#048", "Ddd", 1, 3, 0, c.DDD, "DDD");
        Gerador.wCampo(tcStr, "#049", "TipoTelefone", 1, 2, 0, c.TipoTelefone, "Tipo Telefone");
      }
      Gerador.wCampo(tcStr, "#47", "Email", 1, 80, 0, c.Email, "Endereço de Email");
      Gerador.wGrupo("/Contato");
      break;
    case ContatoV2::Nunca: break;
  }
  if (t.atualizaTomadorV2) {
    Gerador.wCampo(tcStr, "#", "AtualizaTomador", 1, 1, 1, pc::SimNaoToStr(tom.AtualizaTomador), "****");
    Gerador.wCampo(tcStr, "#", "TomadorExterior", 1, 1, 1, pc::SimNaoToStr(tom.TomadorExterior), "****");
  }
  Gerador.wGrupo("/" + grupo);
}

void TNFSeW_ABRASFv2::GerarEnderecoTomador() {
  const T& t = TracosDoProvedor();
  const TEndereco& e = NFSe->Tomador.Endereco;
  // The foreign address has its own group with just the country and one line of text, and the
  // return keeps the domestic group from following. Without the trait an "EX" address goes through
  // the domestic layout.
  if (t.tomadorExteriorV2 && e.UF == "EX") {
    Gerador.wGrupo("EnderecoExterior");
    Gerador.wCampo(tcInt, "#34", "CodigoPais", 4, 4, 0, e.CodigoPais, "Código do País");
    Gerador.wCampo(tcStr, "#39", "EnderecoCompletoExterior", 1, 255, 0, e.Endereco, "Logradouro");
    Gerador.wGrupo("/EnderecoExterior");
    return;
  }
  Gerador.wGrupo("Endereco");
  // With this trait the street name moves to the tag Logradouro, next to its type; the value is
  // the same Endereco field in both branches.
  if (t.tipoLogradouroV2) {
    Gerador.wCampo(tcStr, "#39", "TipoLogradouro", 1, 50, 0, e.TipoLogradouro, "Logradouro");
    Gerador.wCampo(tcStr, "#39", "Logradouro", 1, 125, 0, e.Endereco, "Logradouro");
  } else {
    Gerador.wCampo(tcStr, "#39", "Endereco", 1, 125, 0, e.Endereco, "Logradouro");
  }
  Gerador.wCampo(tcStr, "#40", "Numero", 1, 10, 0, e.Numero, "Número");
  Gerador.wCampo(tcStr, "#41", "Complemento", 1, 60, t.extensaoTecnosV2 ? 1 : 0, e.Complemento,
                 "Complemento (Endereço)");
  Gerador.wCampo(tcStr, "#42", "Bairro", 1, 60, 0, e.Bairro, "Bairro");
  // The postcode has two possible places, and this test and its opposite further down make sure
  // that it is written once. In this early place it is optional, since cepObrigatorioV2 is read
  // just in the later one.
  if (t.cepAposBairroV2) Gerador.wCampo(tcStr, "#45", "Cep", 8, 8, 0, SoDigitos(e.CEP), "CEP");
  Gerador.wCampo(tcStr, "#43", "CodigoMunicipio", 7, 7, 0, SoDigitos(e.CodigoMunicipio), "Código do Município");
  if (!t.cepAposBairroV2) Gerador.wCampo(tcStr, "#44", "Uf", 2, 2, 0, e.UF, "Sigla da UF");
  // SoExterior recognises a foreign address by the municipality code 9999999, not by the UF. Even
  // when the test passes the country is optional.
  if (t.paisEnderecoV2 == PaisEnderecoV2::Sempre ||
      (t.paisEnderecoV2 == PaisEnderecoV2::SoExterior && SoDigitos(e.CodigoMunicipio) == "9999999"))
    Gerador.wCampo(tcInt, "#34", "CodigoPais", 4, 4, 0, e.CodigoPais, "Código do País");
  if (!t.cepAposBairroV2)
    Gerador.wCampo(tcStr, "#45", "Cep", 8, 8, t.cepObrigatorioV2 ? 1 : 0, SoDigitos(e.CEP), "CEP");
  Gerador.wGrupo("/Endereco");
}

void TNFSeW_ABRASFv2::GerarIntermediarioServico() {
  const T& t = TracosDoProvedor();
  const TIdentificacaoIntermediarioServico& i = NFSe->IntermediarioServico;
  // A name or a document is enough for the block, and both empty means no intermediary.
  if (i.RazaoSocial.empty() && i.CpfCnpj.empty()) return;
  Gerador.wGrupo("Intermediario");
  Gerador.wGrupo("IdentificacaoIntermediario");
  Gerador.wGrupo("CpfCnpj");
  if (t.intermediarioCpfECnpjV2) {
    const std::string d = SoDigitos(i.CpfCnpj);
    // Eleven digits or fewer count as a CPF, more as a CNPJ. An empty document therefore takes the
    // CPF side as well.
    const bool cpf = d.size() <= 11;
    // This layout wants both elements each time, with one of them blank: an 11-digit document
    // fills Cpf and leaves Cnpj empty, and a 14-digit one does the reverse.
    Gerador.wCampo(tcStr, "#49", "Cpf", 11, 11, 1, cpf ? d : std::string(), cpf ? "CPF" : "");
    Gerador.wCampo(tcStr, "#49", "Cnpj", 14, 14, 1, cpf ? std::string() : d, cpf ? "" : "CNPJ(MF)");
  } else {
    CampoCpfCnpj("#49", i.CpfCnpj);
  }
  Gerador.wGrupo("/CpfCnpj");
  Gerador.wCampo(tcStr, "#50", "InscricaoMunicipal", 1, 15, t.intermediarioCpfECnpjV2 ? 1 : 0, i.InscricaoMunicipal,
                 "Inscrição Municipal");
  Gerador.wGrupo("/IdentificacaoIntermediario");
  Gerador.wCampo(tcStr, "#48", "RazaoSocial", 1, 115, t.razaoIntermediarioObrigatoriaV2 ? 1 : 0, i.RazaoSocial,
                 "Razão Social ou Nome");
  Gerador.wGrupo("/Intermediario");
}

void TNFSeW_ABRASFv2::GerarConstrucaoCivil() {
  const TDadosConstrucaoCivil& c = NFSe->ConstrucaoCivil;
  // With extensaoTecnosV2 the group is written even without a work code. Both fields are required,
  // so empty ones draw alerts in that case.
  if (c.CodigoObra.empty() && !TracosDoProvedor().extensaoTecnosV2) return;
  Gerador.wGrupo("ConstrucaoCivil");
  Gerador.wCampo(tcStr, "#51", "CodigoObra", 1, 15, 1, c.CodigoObra, "Código da Obra");
  Gerador.wCampo(tcStr, "#52", "Art", 1, 15, 1, c.Art, "Arte");
  Gerador.wGrupo("/ConstrucaoCivil");
}

// Writes what follows the construction block, up to the end of the declaration. The steps are
// separate provider options, but their order is the element order and should be kept when one is
// added.
void TNFSeW_ABRASFv2::GerarDeclaracaoFinal() {
  const T& t = TracosDoProvedor();
  const TNFSe& n = *NFSe;
  if (t.naturezaNaDeclaracaoV2)
    Gerador.wCampo(tcStr, "#5", "NaturezaOperacao", 1, 1, 1, pc::NaturezaOperacaoToStr(n.NaturezaOperacao),
                   "Indicador de Natureza de Operação");
  // Two tests, one on the provider and one on the note: retNenhum means there is no regime to
  // report, so the element is left out.
  if (!t.semRegimeEspecialV2 && n.RegimeEspecialTributacao != retNenhum)
    Gerador.wCampo(tcStr, "#6", "RegimeEspecialTributacao", 1, 1, 0,
                   pc::RegimeEspecialTributacaoToStr(n.RegimeEspecialTributacao),
                   "Regime Especial de Tributação do ISSQN");
  if (t.extensaoTecnosV2) EscreverLinhas(Gerador, kBlocoTecnos, n, t);
  // In 3550704 these two values are constants and ignore the note. A provider row with this trait
  // should have semRegimeEspecialV2 set and optanteIncentivoV2 without the Simples Nacional flag,
  // or the elements repeat.
  if (t.regimeEOptanteFixosEm3550704V2 && NoMunicipio("3550704")) {
    Gerador.wCampo(tcStr, "#6", "RegimeEspecialTributacao", 1, 1, 0, "1", "Regime Especial de Tributação do ISSQN");
    Gerador.wCampo(tcStr, "#7", "OptanteSimplesNacional", 1, 1, 1, "1", "Indicador do Optante pelo Simples Nacional");
  }
  // proAdm's flags mean the opposite: "0" is yes.
  auto invertido = [](TnfseSimNao v) { return std::string(v == snSim ? "0" : "1"); };
  // Ambos writes the Simples Nacional flag and falls through on purpose to the incentive, so the
  // two cases must stay next to each other in this order.
  switch (t.optanteIncentivoV2) {
    case OptanteIncentivoV2::Ambos:
      Gerador.wCampo(tcStr, "#7", "OptanteSimplesNacional", 1, 1, 1, pc::SimNaoToStr(n.OptanteSimplesNacional),
                     "Indicador do Optante pelo Simples Nacional");
      [[fallthrough]];
    case OptanteIncentivoV2::SoIncentivo:
      Gerador.wCampo(tcStr, "#8", "IncentivoFiscal", 1, 1, 1, pc::SimNaoToStr(n.IncentivadorCultural),
                     "Indicador de Incentivo Fiscal");
      break;
    // Besides swapping the digits, this setting names the second element IncentivadorCultural
    // instead of IncentivoFiscal. A value other than snSim is written as "1".
    case OptanteIncentivoV2::Invertidos:
      Gerador.wCampo(tcStr, "#7", "OptanteSimplesNacional", 1, 1, 1, invertido(n.OptanteSimplesNacional),
                     "Indicador do Optante pelo Simples Nacional");
      Gerador.wCampo(tcStr, "#8", "IncentivadorCultural", 1, 1, 1, invertido(n.IncentivadorCultural),
                     "Indicador de Incentivo Fiscal");
      break;
    case OptanteIncentivoV2::Nenhum: break;
  }
  // Stands between the two extension tables, so it cannot be folded into either of them. A minimum
  // length of 0 accepts an empty text.
  if (t.extensaoTecnosV2)
    Gerador.wCampo(tcStr, "#9", "OutrasInformacoes", 0, 255, 0, n.OutrasInformacoes, "Outras Informações");
  if (t.informacoesComplementaresV2)
    Gerador.wCampo(tcStr, "#9", "InformacoesComplementares", 0, 2000, 0, n.InformacoesComplementares,
                   "Outras Informações");
  // Must stay the same condition as listaFintel in GerarInfDeclaracaoPrestacaoServico, so that the
  // totals appear exactly when the wrapped list was written.
  if (t.listaServicosForaDe3136702V2 && !NoMunicipio("3136702")) GerarValoresServico();
  if (t.producaoV2)
    Gerador.wCampo(tcStr, "#9", "Producao", 1, 1, 1, pc::SimNaoToStr(n.Producao), "Identificação do Ambiente");
  if (t.extensaoTecnosV2) EscreverLinhas(Gerador, kCaudaTecnos, n, t);
  // The count is tested first so that a note without rooms gets no empty Quartos group.
  if (t.quartosV2 && n.Quartos.Count() > 0) {
    Gerador.wGrupo("Quartos");
    for (int i = 0; i < n.Quartos.Count(); ++i) {
      // One group per room entry, with each field required. ValorDiaria is written as stored; it
      // is not multiplied by the number of days or guests.
      const TQuartoCollectionItem& q = n.Quartos.Items(i);
      Gerador.wGrupo("Quarto");
      Gerador.wCampo(tcInt, "#1", "CodigoInternoQuarto", 1, 9, 1, q.CodigoInternoQuarto, "Código Interno do Quarto");
      Gerador.wCampo(tcInt, "#1", "QtdHospedes", 1, 9, 1, q.QtdHospedes, "Identificação do Ambiente");
      Gerador.wCampo(tcDat, "#1", "CheckIn", 10, 10, 1, q.CheckIn, "Quantidade de Hospedes");
      Gerador.wCampo(tcInt, "#1", "QtdDiaria", 1, 9, 1, q.QtdDiarias, "Quantidade de Diárias");
      Gerador.wCampo(tcDe2, "#1", "ValorDiaria", 1, 15, 1, q.ValorDiaria, "Valor da Diária");
      Gerador.wGrupo("/Quarto");
    }
    Gerador.wGrupo("/Quartos");
  }
}

}  // namespace nfse::classic
