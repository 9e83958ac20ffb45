/*
 * Converts the codes of the NF-e and NFC-e, and builds labels for their printed form. Many
 * enumerations get a reading and a writing function from one macro, both running over the same
 * table. A service layout leads by its ordinal to a message schema, whose name or event code is
 * then available as text, and versions convert to text and to numbers. The last functions turn
 * freight, vehicle and weapon codes into labels. The event reader enters itself in the shared
 * registry under "NFe" during program start; the other functions depend only on their arguments
 * and on constant tables.
 */
#include "engines/core/DFeConversaoNFe.h"

#include "engines/core/DFeTabela.h"
#include "platform/text/Texto.h"

#include <charconv>
#include <span>

namespace dfeConversaoNFe {

namespace detail_conversao_nfe {

using dfeTabela::Par;
using dfeTabela::DeTexto;
using dfeTabela::ParaTexto;

// Each row ties a layout text to its member and serves both directions, so changing a text here
// changes what is accepted and what is written at once.
const Par kFinNFe[] = {{"1", fnNormal}, {"2", fnComplementar}, {"3", fnAjuste}, {"4", fnDevolucao}, {"5", fnCredito}, {"6", fnDebito}};
const Par kModeloDF[] = {{"55", moNFe}, {"65", moNFCe}};
const Par kVersaoDF[] = {{"2.00", ve200}, {"3.00", ve300}, {"3.10", ve310}, {"4.00", ve400}};
const Par kVersaoQrCode[] = {{"0", veqr000}, {"1", veqr100}, {"2", veqr200}};
const Par kTipoOperacao[] = {{"1", toVendaConcessionaria}, {"2", toFaturamentoDireto}, {"3", toVendaDireta},
                             {"0", toOutros}};
const Par kCondicaoVeiculo[] = {{"1", cvAcabado}, {"2", cvInacabado}, {"3", cvSemiAcabado}};
const Par kTipoArma[] = {{"0", taUsoPermitido}, {"1", taUsoRestrito}};
const Par kIndEscala[] = {{"S", ieRelevante}, {"N", ieNaoRelevante}, {"", ieNenhum}};
// The codes jump from 4 to 9. Because each row names its member, the gap needs no filler rows, but
// the code cannot be derived from a position.
const Par kModFrete[] = {{"0", mfContaEmitente},    {"1", mfContaDestinatario},   {"2", mfContaTerceiros},
                         {"3", mfProprioRemetente}, {"4", mfProprioDestinatario}, {"9", mfSemFrete}};
const Par kAutorizacao[] = {{"0", taNaoPermite}, {"1", taPermite}};
const Par kIndIntermed[] = {{"", iiSemOperacao}, {"0", iiOperacaoSemIntermediador}, {"1", iiOperacaoComIntermediador}};
// These codes are two-character texts. The zero of 08 has to stay, because TpAtoToStr writes the
// text exactly as it stands in the table.
const Par kTpAto[] = {{"", taNenhum},      {"08", taTermoAcordo}, {"10", taRegimeEspecial},
                      {"12", taAutorizacaoEspecifica}, {"14", taAjusteSNIEF}, {"15", taConvenioICMS}};
const Par kIndImport[] = {{"0", iiNacional}, {"1", iiImportado}};
const Par kMotRedAdRem[] = {{"1", motTranspColetivo}, {"9", motOutros}};
const Par kTpMotivo[] = {{"1", tmNaoEncontrado}, {"2", tmRecusa}, {"3", tmInexistente}, {"4", tmOutro}};

// LayNFeCCe, LayNFeEvento and LayNFeEventoAN share the service name RecepcaoEvento. Each can be
// written, but reading that name back can yield only one of them, so keep the TLayOut value
// wherever the difference matters.
const Par kServico[] = {{"NfeRecepcao", LayNfeRecepcao},
                        {"NfeRetRecepcao", LayNfeRetRecepcao},
                        {"NfeCancelamento", LayNfeCancelamento},
                        {"NfeInutilizacao", LayNfeInutilizacao},
                        {"NfeConsultaProtocolo", LayNfeConsulta},
                        {"NfeStatusServico", LayNfeStatusServico},
                        {"NfeConsultaCadastro", LayNfeCadastro},
                        {"RecepcaoEvento", LayNFeCCe},
                        {"RecepcaoEvento", LayNFeEvento},
                        {"RecepcaoEvento", LayNFeEventoAN},
                        {"NfeConsultaDest", LayNFeConsNFeDest},
                        {"NfeDownloadNF", LayNFeDownloadNFe},
                        {"NfeAutorizacao", LayNfeAutorizacao},
                        {"NfeRetAutorizacao", LayNfeRetAutorizacao},
                        {"AdministrarCSCNFCe", LayAdministrarCSCNFCe},
                        {"NFeDistribuicaoDFe", LayDistDFeInt},
                        {"EventoEPEC", LayNFCeEPEC},
                        {"", LayNFeURLQRCode},
                        {"", LayURLConsultaNFe},
                        {"", LayURLConsultaNFCe}};
// Indexed by the ordinal of TLayOut, so the schemas must stand in the order of that enumeration.
// The relation does not reverse: schNfe stands at positions 0 and 12, and schenvEvento at three
// others.
constexpr TSchemaNFe kSchemaDoLayOut[] = {
    schNfe,         schconsReciNFe, schcancNFe,    schInutNFe,   schconsSitNFe, schconsStatServ, schconsCad,
    schenvEvento,   schenvEvento,   schenvEvento,  schconsNFeDest, schdownloadNFe, schNfe,       schretEnviNFe,
    schadmCscNFCe,  schdistDFeInt,  scheventoEPEC, schErro,      schErro,       schErro};
// Checks the length only: 20 entries require LayURLConsultaNFCe to have ordinal 19. It catches a
// layout inserted before that member without a schema, but not two entries swapped, nor a layout
// added after that member.
static_assert(std::size(kSchemaDoLayOut) == LayURLConsultaNFCe + 1);

// Indexed by the ordinal of TSchemaNFe. Every name must keep its three-letter sch prefix, which
// SchemaNFeToStr cuts off by length, and its exact letter case, since the rest is returned
// unchanged.
constexpr std::string_view kNomeSchema[] = {
    "schErro", "schNfe", "schcancNFe", "schInutNFe", "schEnvCCe", "schEnvEventoCancNFe", "schEnvConfRecebto",
    "schEnvEPEC", "schconsReciNFe", "schconsSitNFe", "schconsStatServ", "schconsCad", "schenvEvento",
    "schconsNFeDest", "schdownloadNFe", "schretEnviNFe", "schadmCscNFCe", "schdistDFeInt", "scheventoEPEC",
    "schCancSubst", "schPedProrrog1", "schPedProrrog2", "schCanPedProrrog1", "schCanPedProrrog2",
    "schManifDestConfirmacao", "schManifDestCiencia", "schManifDestDesconhecimento", "schManifDestOperNaoRealizada",
    "schCompEntrega", "schCancCompEntrega", "schAtorInteressadoNFe", "schInsucessoEntregaNFe",
    "schCancInsucessoEntregaNFe", "schPagamentoIntegralIbsCbs", "schPerecimentoFornecedor",
    "schFornecimentoNaoRealizado", "schApropriacaoCredPres", "schConsumoPessoal", "schPerecimentoAdquirente",
    "schAceiteDebitoCredito", "schImobilizacaoItem"};
// Ties the 41 names to schImobilizacaoItem as the last member, ordinal 40. A schema added after it
// must also replace it in this check, otherwise the missing name goes unnoticed at compile time.
static_assert(std::size(kNomeSchema) == schImobilizacaoItem + 1);

// The text is the letter e followed by the six-digit event code, and each of these codes also has
// a row in kEventoNFe. The reverse does not hold: 610600 and 990900, for example, can be read as
// events but have no schema here. A new event with a schema of its own needs a row in both tables.
const Par kSchemaEvento[] = {{"e110110", schEnvCCe},           {"e110111", schcancNFe},
                             {"e110112", schCancSubst},        {"e110140", schEnvEPEC},
                             {"e111500", schPedProrrog1},      {"e111501", schPedProrrog2},
                             {"e111502", schCanPedProrrog1},   {"e111503", schCanPedProrrog2},
                             {"e210200", schManifDestConfirmacao}, {"e210210", schManifDestCiencia},
                             {"e210220", schManifDestDesconhecimento}, {"e210240", schManifDestOperNaoRealizada},
                             {"e110130", schCompEntrega},      {"e110131", schCancCompEntrega},
                             {"e110150", schAtorInteressadoNFe}, {"e110192", schInsucessoEntregaNFe},
                             {"e110193", schCancInsucessoEntregaNFe}, {"e112110", schPagamentoIntegralIbsCbs},
                             {"e112130", schPerecimentoFornecedor}, {"e112140", schFornecimentoNaoRealizado},
                             {"e211110", schApropriacaoCredPres}, {"e211120", schConsumoPessoal},
                             {"e211124", schPerecimentoAdquirente}, {"e211128", schAceiteDebitoCredito},
                             {"e211130", schImobilizacaoItem}};

using namespace dfeConversao;
// Includes events of other documents that concern an NF-e, so similar members must not be
// confused: proof of delivery is teComprEntregaNFe for 110130, teComprEntregaCTe for 610130 and
// teComprEntrega for 110180.
const Par kEventoNFe[] = {{"-99999", teNaoMapeado},
                          {"110110", teCCe},
                          {"110111", teCancelamento},
                          {"110112", teCancSubst},
                          {"110140", teEPECNFe},
                          {"111500", tePedProrrog1},
                          {"111501", tePedProrrog2},
                          {"111502", teCanPedProrrog1},
                          {"111503", teCanPedProrrog2},
                          {"210200", teManifDestConfirmacao},
                          {"210210", teManifDestCiencia},
                          {"210220", teManifDestDesconhecimento},
                          {"210240", teManifDestOperNaoRealizada},
                          {"610130", teComprEntregaCTe},
                          {"610131", teCancComprEntregaCTe},
                          {"610601", teCTeCancelado},
                          {"610600", teRegistroCTe},
                          {"610614", teMDFeAutorizadoComCTe},
                          {"790700", teAverbacaoExportacao},
                          {"990900", teVistoriaSuframa},
                          {"990910", teConfInternalizacao},
                          {"110180", teComprEntrega},
                          {"610554", teRegPasAutMDFeComCte},
                          {"610510", teRegPasNfeProMDFe},
                          {"610615", teCancelamentoMDFeAutComCTe},
                          {"610610", teMDFeAutorizado},
                          {"110130", teComprEntregaNFe},
                          {"110131", teCancComprEntregaNFe},
                          {"110150", teAtorInteressadoNFe},
                          {"110192", teInsucessoEntregaNFe},
                          {"110193", teCancInsucessoEntregaNFe},
                          {"112110", tePagamentoIntegralIbsCbs},
                          {"112130", tePerecimentoFornecedor},
                          {"112140", teFornecimentoNaoRealizado},
                          {"211110", teApropriacaoCredPres},
                          {"211120", teConsumoPessoal},
                          {"211124", tePerecimentoAdquirente},
                          {"211128", teAceiteDebitoCredito},
                          {"211130", teImobilizacaoItem}};

// A text read as an integer, 0 when it is not one.
int InteiroOuZero(std::string_view s) {
  // Starts at 0 so that a text without leading digits, the empty one included, leaves a defined
  // value behind.
  int v = 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  // Both tests are needed. For "2A" from_chars succeeds and stores 2, and only the end pointer
  // shows that a letter was left over; a number too large for int is caught by the error code.
  // Leading blanks and a plus sign are refused too, while "02" gives 2.
  return res.ec == std::errc() && res.ptr == s.data() + s.size() ? v : 0;
}

// Meant for 0 to 99: 7 becomes "07" and 12 stays "12". A negative number would get its zero before
// the minus sign, so the callers check their range first.
std::string DoisDigitos(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace detail_conversao_nfe

// Defines the two functions of one enumeration. The parameters end in an underscore because the
// preprocessor would otherwise also replace the ParaTexto and DeTexto called in the bodies. The
// reading function casts whatever the lookup returns, even after a failure, so its caller must
// test ok.
#define DFE_PAR_NFE(Enum, ParaTexto_, DeTexto_, tabela)                                                  \
  std::string ParaTexto_(Enum t) { return detail_conversao_nfe::ParaTexto(static_cast<int>(t), tabela); } \
  Enum DeTexto_(bool& ok, std::string_view s) {                                                           \
    return static_cast<Enum>(detail_conversao_nfe::DeTexto(ok, s, tabela));                               \
  }

DFE_PAR_NFE(TpcnFinalidadeNFe, FinNFeToStr, StrToFinNFe, detail_conversao_nfe::kFinNFe)
DFE_PAR_NFE(TpcnModeloDF, ModeloDFToStr, StrToModeloDF, detail_conversao_nfe::kModeloDF)
DFE_PAR_NFE(TpcnTipoOperacao, TipoOperacaoToStr, StrToTipoOperacao, detail_conversao_nfe::kTipoOperacao)
DFE_PAR_NFE(TpcnCondicaoVeiculo, CondicaoVeiculoToStr, StrToCondicaoVeiculo, detail_conversao_nfe::kCondicaoVeiculo)
DFE_PAR_NFE(TpcnTipoArma, TipoArmaToStr, StrToTipoArma, detail_conversao_nfe::kTipoArma)
DFE_PAR_NFE(TpcnIndEscala, IndEscalaToStr, StrToIndEscala, detail_conversao_nfe::kIndEscala)
DFE_PAR_NFE(TpcnModalidadeFrete, ModalidadeFreteToStr, StrToModalidadeFrete, detail_conversao_nfe::kModFrete)
DFE_PAR_NFE(TAutorizacao, AutorizacaoToStr, StrToAutorizacao, detail_conversao_nfe::kAutorizacao)
DFE_PAR_NFE(TindIntermed, IndIntermedToStr, StrToIndIntermed, detail_conversao_nfe::kIndIntermed)
DFE_PAR_NFE(TtpAto, TpAtoToStr, StrToTpAto, detail_conversao_nfe::kTpAto)
DFE_PAR_NFE(TindImport, IndImportToStr, StrToIndImport, detail_conversao_nfe::kIndImport)
DFE_PAR_NFE(TmotRedAdRem, MotRedAdRemToStr, StrToMotRedAdRem, detail_conversao_nfe::kMotRedAdRem)
DFE_PAR_NFE(TtpMotivo, TpMotivoToStr, StrToTpMotivo, detail_conversao_nfe::kTpMotivo)
DFE_PAR_NFE(TLayOut, LayOutToServico, ServicoToLayOut, detail_conversao_nfe::kServico)

#undef DFE_PAR_NFE

std::string VersaoDFToStr(TpcnVersaoDF t) { return detail_conversao_nfe::ParaTexto(t, detail_conversao_nfe::kVersaoDF); }

// The texts are the bare digits of the table, so veqr200 gives "2" and not "2.00", unlike the
// document versions.
std::string VersaoQrCodeToStr(TpcnVersaoQrCode t) {
  return detail_conversao_nfe::ParaTexto(t, detail_conversao_nfe::kVersaoQrCode);
}

// Any value other than moNFCe gets the NF-e prefix, including one that is no member.
std::string ModeloDFToPrefixo(TpcnModeloDF t) { return t == moNFCe ? "NFCe" : "NFe"; }

// Maps ranges, not exact versions, and has no failing branch, so ok is always true. Anything below
// 3 counts as ve200, even 0 or a negative number; 3.05 gives ve300, 3.5 gives ve310, and 5 gives
// ve400. The tests must stay in ascending order, because each one relies on the earlier ones
// having removed the smaller numbers.
TpcnVersaoDF NumeroToVersaoDF(bool& ok, double numero) {
  ok = true;
  // Versions arrive as 3.1 or 3.10; a tolerance keeps 3.1 from reading as slightly below itself.
  constexpr double eps = 1e-9;
  if (numero < 3 - eps) return ve200;
  // With the tolerance, 3.0999999999 lies above the limit of 3.099999999 and goes on to be read as
  // ve310.
  if (numero < 3.1 - eps) return ve300;
  if (numero < 4 - eps) return ve310;
  return ve400;
}

// The numbers lead back to the same member through NumeroToVersaoDF: ve310 gives 3.1, which is
// read as ve310 again.
double VersaoDFToDbl(TpcnVersaoDF t) {
  switch (t) {
    case ve200: return 2;
    case ve300: return 3;
    case ve310: return 3.1;
    case ve400: return 4;
  }
  // Reached only by a value that is none of the four members. NumeroToVersaoDF would turn this 0
  // into ve200, so it must not be passed on as a version.
  return 0;
}

double VersaoQrCodeToDbl(TpcnVersaoQrCode t) {
  switch (t) {
    case veqr000: return 0;
    case veqr100: return 1;
    case veqr200: return 2;
  }
  // The same number as for veqr000, so a caller cannot recognise an invalid value by a result of
  // 0.
  return 0;
}

TSchemaNFe LayOutToSchema(TLayOut t) {
  const auto i = static_cast<std::size_t>(t);
  // The bound check keeps a value cast from outside the enumeration from reading past the table.
  // schErro is also the regular entry of LayURLConsultaNFCe, so this result does not prove that t
  // was invalid.
  return i < std::size(detail_conversao_nfe::kSchemaDoLayOut) ? detail_conversao_nfe::kSchemaDoLayOut[i] : schErro;
}

std::string SchemaNFeToStr(TSchemaNFe t) {
  const auto i = static_cast<std::size_t>(t);
  if (i >= std::size(detail_conversao_nfe::kNomeSchema)) return {};
  // Drops the sch prefix: schconsReciNFe gives "consReciNFe" and schErro gives "Erro". The view is
  // copied into a string that the caller owns.
  return std::string(detail_conversao_nfe::kNomeSchema[i].substr(3));
}

// Answers with the event code form, so schEnvCCe gives "e110110", where SchemaNFeToStr would give
// "EnvCCe". Only the schemas of single events have a row in the table.
std::string SchemaEventoToStr(TSchemaNFe t) {
  return detail_conversao_nfe::ParaTexto(t, detail_conversao_nfe::kSchemaEvento);
}

dfeConversao::TpcnTpEvento StrToTpEventoNFe(bool& ok, std::string_view s) {
  const int r = detail_conversao_nfe::DeTexto(ok, s, detail_conversao_nfe::kEventoNFe);
  // Replaces the result of a failed lookup explicitly, so the answer for an unknown code does not
  // depend on which row comes first. The MDF-e code 110115, for example, gives teNaoMapeado with
  // ok false.
  return ok ? static_cast<dfeConversao::TpcnTpEvento>(r) : dfeConversao::teNaoMapeado;
}

// Run once by the initialiser of the constant below: the comma expression there makes the call
// first and then yields true as the value to store.
void RegistrarConversorEventoNFe() { dfeConversao::RegisterStrToTpEventoDFe(&StrToTpEventoNFe, "NFe"); }

namespace detail_conversao_nfe {
// Registered while the program starts, as the other document kinds register theirs.
const bool kConversorRegistrado = (RegistrarConversorEventoNFe(), true);
}  // namespace detail_conversao_nfe

std::string ModalidadeFreteToDescricao(TpcnModalidadeFrete t, TpcnVersaoDF versao) {
  switch (t) {
    // Only codes 0 and 1 depend on the version. mfContaDestinatario is labelled "1 - DESTINATARIO"
    // for ve400 and "1 - DEST/REM" for the earlier versions; the other labels ignore versao.
    case mfContaEmitente: return versao == ve400 ? "0 - REMETENTE" : "0 - EMITENTE";
    case mfContaDestinatario: return versao == ve400 ? "1 - DESTINATARIO" : "1 - DEST/REM";
    case mfContaTerceiros: return "2 - TERCEIROS";
    case mfProprioRemetente: return "3 - PROP/REMT";
    case mfProprioDestinatario: return "4 - PROP/DEST";
    case mfSemFrete: return "9 - SEM FRETE";
  }
  return {};
}

std::string RestricaoVeiculoToDescricao(int restricao) {
  switch (restricao) {
    case 0: return "0-NÃO HÁ";
    case 1: return "1-ALIENAÇÃO FIDUCIÁRIA";
    case 2: return "2-RESERVA DE DOMICÍLIO";
    case 3: return "3-RESERVA DE DOMÍNIO";
    case 4: return "4-PENHOR DE VEÍCULOS";
    case 9: return "9-OUTRAS";
    // Takes 5 to 8 as well, since the known codes jump from 4 to 9. The number stays in front, so
    // the printed label still shows what was received.
    default: return std::to_string(restricao) + "NÃO DEFINIDO";
  }
}

std::string CorVeiculoToDescricao(std::string_view cor) {
  static constexpr std::string_view kCores[] = {"AMARELO", "AZUL",   "BEGE",  "BRANCA", "CINZA",    "DOURADA",
                                                "GRENÁ",   "LARANJA", "MARROM", "PRATA", "PRETA",    "ROSA",
                                                "ROXA",    "VERDE",  "VERMELHA", "FANTASIA"};
  const int v = detail_conversao_nfe::InteiroOuZero(cor);
  // The limit 16 is the length of kCores and must change with it. Codes count from 1 and the array
  // from 0, hence the minus one: both "4" and "04" read entry 3 and give "04-BRANCA". A text that
  // is no number arrives here as 0 and falls through to the line below.
  if (v >= 1 && v <= 16) return detail_conversao_nfe::DoisDigitos(v) + "-" + std::string(kCores[v - 1]);
  return std::string(cor) + "NÃO DEFINIDA";
}

std::string CondicaoVeiculoToDescricao(TpcnCondicaoVeiculo t) {
  switch (t) {
    case cvAcabado: return "1-ACABADO";
    case cvInacabado: return "2-INACABADO";
    case cvSemiAcabado: return "3-SEMI-ACABADO";
  }
  return {};
}

std::string VinToDescricao(std::string_view vin) {
  // The comparison is exact, so a lower-case r or a trailing blank ends in the undefined label.
  if (vin == "R") return "R-REMARCADO";
  if (vin == "N") return "N-NORMAL";
  return "NÃO DEFINIDA";
}

std::string EspecieVeiculoToDescricao(int especie) {
  static constexpr std::string_view kEspecies[] = {"PASSAGEIRO", "CARGA", "MISTO", "CORRIDA",
                                                   "TRAÇÃO",     "ESPECIAL", "COLEÇÃO"};
  // The code is the position plus one, so 5 gives "05-TRAÇÃO". The order of kEspecies is therefore
  // part of the mapping, and the limit 7 is its length.
  if (especie >= 1 && especie <= 7)
    return detail_conversao_nfe::DoisDigitos(especie) + "-" + std::string(kEspecies[especie - 1]);
  return std::to_string(especie) + "NÃO DEFINIDA";
}

std::string TipoVeiculoToDescricao(int tipo) {
  static constexpr std::string_view kTipos[] = {
      "BICICLETA",   "CICLOMOTOR",       "MOTONETA",        "MOTOCICLETA",     "TRICICLO",     "AUTOMÓVEL",
      "MICROONIBUS", "ONIBUS",           "BONDE",           "REBOQUE",         "SEMI-REBOQUE", "CHARRETE",
      "CAMIONETA",   "CAMINHÃO",         "CARROÇA",         "CARRO DE MÃO",    "CAMINHÃO TRATOR",
      "TRATOR DE RODAS", "TRATOR DE ESTEIRAS", "TRATOR MISTO", "QUADRICICLO",   "CHASSI/PLATAFORMA",
      "CAMINHONETE", "SIDE-CAR",         "UTILITÁRIO",      "MOTOR-CASA"};
  // Both bounds protect the array access: 0 would read before the first entry and 27 past the
  // last. For example, 6 gives "06-AUTOMÓVEL".
  if (tipo >= 1 && tipo <= 26) return detail_conversao_nfe::DoisDigitos(tipo) + "-" + std::string(kTipos[tipo - 1]);
  return std::to_string(tipo) + "NÃO DEFINIDO";
}

std::string CombustivelToDescricao(std::string_view combustivel) {
  static constexpr std::string_view kCombustiveis[] = {
      "ÁLCOOL",           "GASOLINA",           "DIESEL",          "GASOGÊNIO",       "GÁS METANO",
      "ELÉTRICO/F INTERNA", "ELÉTRICO/F EXTERNA", "GASOLINA/GNC",  "ÁLCOOL/GNC",      "DIESEL / GNC",
      "VIDE CAMPO OBSERVAÇÃO", "ÁLCOOL/GNV",    "GASOLINA/GNV",    "DIESEL/GNV",      "GÁS NATURAL VEICULAR",
      "ÁLCOOL/GASOLINA",  "GASOLINA/ÁLCOOL/GNV", "GASOLINA/ELÉTRICO"};
  // The fuel code arrives as text and is read as a whole number, so "2" and "02" both give
  // "02-GASOLINA". The value 0 marks an unreadable text and is never a fuel code, which is why the
  // range starts at 1.
  const int v = detail_conversao_nfe::InteiroOuZero(combustivel);
  if (v >= 1 && v <= 18) return detail_conversao_nfe::DoisDigitos(v) + "-" + std::string(kCombustiveis[v - 1]);
  // Puts the text as received in front instead of the number read from it, because for an
  // unreadable code that number would just be 0.
  return std::string(combustivel) + "NÃO DEFINIDO";
}

std::string TipoOperacaoToDescricao(TpcnTipoOperacao t) {
  switch (t) {
    case toVendaConcessionaria: return "1-VENDA CONCESSIONÁRIA";
    case toFaturamentoDireto: return "2-FAT. DIRETO CONS. FINAL";
    case toVendaDireta: return "3-VENDA DIRETA";
    case toOutros: return "0-OUTROS";
  }
  // Reached only by a value that is no member, which prints as an empty label instead of a wrong
  // one.
  return {};
}

std::string TipoArmaToDescricao(TpcnTipoArma t) {
  switch (t) {
    case taUsoPermitido: return "0-USO PERMITIDO";
    case taUsoRestrito: return "1-USO RESTRITO";
  }
  return {};
}

}  // namespace dfeConversaoNFe
