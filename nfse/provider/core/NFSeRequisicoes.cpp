/*
 * Fills the request records from INI text. Each LerFromIni parses its argument into a local
 * TMemIniFile through detail_requisicoes::Abrir, then copies one fixed section key by key into the
 * record. The parsed file lasts only for the call. Fields are assigned as their keys are read, so
 * a date that raises part way leaves the earlier fields new and the later ones as they were.
 */
#include "nfse/provider/core/NFSeRequisicoes.h"

#include "engines/core/comp/MemIniFile.h"
#include "engines/core/dfe/DfeIniForm.h"

namespace nfse::provider {

namespace detail_requisicoes {

// Every reader calls this before it touches a field, so a text that is refused or a file that is
// not found leaves the record unchanged.
TMemIniFile Abrir(const std::string& AIniStr) {
  TMemIniFile ini;
  ini.SetText(dfe::iniForm::TextoOuArquivo(AIniStr));
  return ini;
}

// "0" and the empty text are no date; otherwise day, month and year with "/", "-" or ".".
dfe::TDateTime Data(const TMemIniFile& ini, const char* secao, const char* chave) {
  // The default "0" makes an absent key read as no date rather than as a conversion error.
  return dfe::iniForm::LerData(ini.ReadString(secao, chave, "0"));
}

}  // namespace detail_requisicoes

bool TInfConsultaNFSe::LerFromIni(const std::string& AIniStr) {
  const TMemIniFile ini = detail_requisicoes::Abrir(AIniStr);
  constexpr const char* s = "ConsultarNFSe";
  bool ok = false;
  // The defaults of these three are texts, as the file itself would hold them, because they go
  // through the same converters as a value read.
  tpConsulta = NFSeXConversao::StrTotpConsulta(ok, ini.ReadString(s, "tpConsulta", "1"));
  tpPeriodo = NFSeXConversao::StrTotpPeriodo(ok, ini.ReadString(s, "tpPeriodo", "1"));
  tpRetorno = NFSeXConversao::StrTotpRetorno(ok, ini.ReadString(s, "tpRetorno", "XML"));
  NumeroIniNFSe = ini.ReadString(s, "NumeroIniNFSe");
  NumeroFinNFSe = ini.ReadString(s, "NumeroFinNFSe");
  SerieNFSe = ini.ReadString(s, "SerieNFSe");
  NumeroLote = ini.ReadString(s, "NumeroLote");
  // The first key here that can raise; by then the query type, the number range, the series and
  // the lot are already replaced.
  DataInicial = detail_requisicoes::Data(ini, s, "DataInicial");
  DataFinal = detail_requisicoes::Data(ini, s, "DataFinal");
  CNPJPrestador = ini.ReadString(s, "CNPJPrestador");
  IMPrestador = ini.ReadString(s, "IMPrestador");
  CNPJTomador = ini.ReadString(s, "CNPJTomador");
  IMTomador = ini.ReadString(s, "IMTomador");
  CNPJInter = ini.ReadString(s, "CNPJInter");
  IMInter = ini.ReadString(s, "IMInter");
  RazaoInter = ini.ReadString(s, "RazaoInter");
  CadEconomico = ini.ReadString(s, "CadEconomico");
  CodServ = ini.ReadString(s, "CodServ");
  CodVerificacao = ini.ReadString(s, "CodVerificacao");
  ChaveNFSe = ini.ReadString(s, "ChaveNFSe");
  // Without the key the query starts at page 1, like the field's initialiser; the link query falls
  // back to 0 instead.
  Pagina = ini.ReadInteger(s, "Pagina", 1);
  return true;
}

bool TInfCancelamento::LerFromIni(const std::string& AIniStr) {
  const TMemIniFile ini = detail_requisicoes::Abrir(AIniStr);
  constexpr const char* s = "CancelarNFSe";
  NumeroNFSe = ini.ReadString(s, "NumeroNFSe");
  SerieNFSe = ini.ReadString(s, "SerieNFSe");
  ChaveNFSe = ini.ReadString(s, "ChaveNFSe");
  DataEmissaoNFSe = detail_requisicoes::Data(ini, s, "DataEmissaoNFSe");
  CodCancelamento = ini.ReadString(s, "CodCancelamento");
  MotCancelamento = ini.ReadString(s, "MotCancelamento");
  NumeroLote = ini.ReadString(s, "NumeroLote");
  // Held as an int, so leading zeros in the text are not kept: "007" becomes 7.
  NumeroRps = ini.ReadInteger(s, "NumeroRps", 0);
  SerieRps = ini.ReadString(s, "SerieRps");
  // Point or comma as the decimal mark; of several marks only the last counts ("1.234,56", "1,234.56").
  ValorNFSe = qv::data::Currency::FromDouble(dfe::iniForm::LerDecimal(ini.ReadString(s, "ValorNFSe"), 0));
  CodVerificacao = ini.ReadString(s, "CodVerificacao");
  email = ini.ReadString(s, "email");
  NumeroNFSeSubst = ini.ReadString(s, "NumeroNFSeSubst");
  SerieNFSeSubst = ini.ReadString(s, "SerieNFSeSubst");
  CodServ = ini.ReadString(s, "CodServ");
  return true;
}

bool TInfEvento::LerFromIni(const std::string& AIniStr) {
  const TMemIniFile ini = detail_requisicoes::Abrir(AIniStr);
  constexpr const char* s = "Evento";
  // A reference, so the assignments land in the member itself. Its ID has no key here and keeps
  // the value it had.
  TpedRegEvento& p = pedRegEvento;
  p.tpAmb = ini.ReadInteger(s, "tpAmb", 0);
  p.verAplic = ini.ReadString(s, "verAplic");
  p.dhEvento = detail_requisicoes::Data(ini, s, "dhEvento");
  p.chNFSe = ini.ReadString(s, "chNFSe");
  p.nPedRegEvento = ini.ReadInteger(s, "nPedRegEvento", 0);
  bool ok = false;
  // An absent key is converted exactly as if the file held "e101101".
  p.tpEvento = NFSeXConversao::StrTotpEvento(ok, ini.ReadString(s, "tpEvento", "e101101"));
  p.cMotivo = ini.ReadInteger(s, "cMotivo", 0);
  p.xMotivo = ini.ReadString(s, "xMotivo");
  p.chSubstituta = ini.ReadString(s, "chSubstituta");
  return true;
}

bool TInfConsultaLinkNFSe::LerFromIni(const std::string& AIniStr) {
  const TMemIniFile ini = detail_requisicoes::Abrir(AIniStr);
  constexpr const char* s = "ConsultarLinkNFSe";
  // Both dates are read before anything else, so a bad Competencia leaves the whole record as it
  // was.
  Competencia = detail_requisicoes::Data(ini, s, "Competencia");
  DtEmissao = detail_requisicoes::Data(ini, s, "DtEmissao");
  NumeroRps = ini.ReadInteger(s, "NumeroRps", 0);
  NumeroNFSe = ini.ReadString(s, "NumeroNFSe");
  SerieNFSe = ini.ReadString(s, "SerieNFSe");
  SerieRps = ini.ReadString(s, "SerieRps");
  TipoRps = ini.ReadString(s, "TipoRps");
  CnpjCpfToma = ini.ReadString(s, "CnpjCpfToma");
  Pagina = ini.ReadInteger(s, "Pagina", 0);
  return true;
}

}  // namespace nfse::provider
