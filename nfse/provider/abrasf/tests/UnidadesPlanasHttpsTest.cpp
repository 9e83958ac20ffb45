// The plain ABRASF v2 systems on HTTPS against the local municipal service: each issues a batch the service
// checks (its signature where the system signs), queries by RPS and cancels, and a scripted rejection gives
// the service's code with no success. ADPM's key travels in the Authorization header and is kept nowhere.
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <vector>

namespace planas_https_teste {

using namespace abrasf2_teste;
using namespace nfse::provider::unidades;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

const char* const kChave = "Bearer Chave-ADPM-9911";

// The suffix of the answer files of a wrapping.
std::string Sufixo(const std::string& tag) { return tag == "outputXML" ? "" : tag.empty() ? "-result" : "-" + tag; }

// An answer as these systems send it: the ABRASF document escaped inside the tag (empty: the operation's
// "Result").
std::string Modelo(std::string tag, const std::string& operacao, std::string abrasf) {
  if (tag.empty()) tag = operacao + "Result";
  qv::text::TrocaTodos(abrasf, "<", "&lt;");
  qv::text::TrocaTodos(abrasf, ">", "&gt;");
  return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns:" + operacao +
         "Response xmlns:ns=\"http://nfse.abrasf.org.br\"><" + tag + ">" + abrasf + "</" + tag + "></ns:" + operacao +
         "Response></soap:Body></soap:Envelope>";
}

struct Sistema {
  const char* nome;  // the registry's provider name, also the route
  const char* versao;
  bool assinado;
  const char* baseAcao = "http://nfse.abrasf.org.br/";
  bool certificado = true;  // the connection offers the client certificate
  const char* rota = nullptr;  // where the registry's name serves two versions, the route of this one
  const char* cadastro = "";   // the registry's further lines for the municipality
  const char* tag = "outputXML";  // the element its answers come in; empty, the operation's "Result"
  bool semAcao = false;           // the system sends an empty SOAPAction
  // A system whose answers are its own, made from the common ones (lote: the batch's answer).
  std::string (*proprias)(std::string modelo, bool lote) = nullptr;
  bool soap12 = false;
  const char* grupoAssinado = "InfDeclaracaoPrestacaoServico";  // the group the reception's signature covers
  const char* emissao = "RecepcionarLoteRpsSincrono";            // the operation in the emission's SOAPAction
  const char* esquema = "http://www.abrasf.org.br/nfse.xsd";       // the namespace of its messages
  const char* lote = "<EnviarLoteRpsSincronoEnvio";               // how the batch's message begins
  bool assincrono = false;  // the system takes the asynchronous batch only: a protocol, the notes by query
  const char* elemento = nullptr;  // the element its message travels in, where the system names its own
  bool unitario = false;  // the system issues one RPS per call, answered with the note and no protocol
  // The service checks the signature where the signed group stands in the envelope (a request element
  // holding the children of the message's root).
  bool assinaturaNoEnvelope = false;
  const char* estilo = nullptr;  // how the service takes its requests, where it is not SOAP
  bool semCancelamento = false;  // the system offers no cancellation: it stops before anything is sent
  const char* chave = kChave;    // the authorisation key the municipality's issuer is configured with
  bool cancelamentoSemAssinatura = false;  // a signing system that leaves its cancellation unsigned
  const char* motivo = "";       // the cancellation's reason, where the system requires one
  bool semConsultaRps = false;   // the system offers no query by RPS: it stops before anything is sent
  const char* rotaPropria = "";  // the local service's further lines for the system's routes
};
std::string Rota(const Sistema& s) { return s.rota ? s.rota : s.nome; }

// The synchronous batch answered under the asynchronous reply's name, and the dates of the queries and the
// cancellation in the system's order (the batch's notes are read in the layout's form whatever the system).
std::string DatasESincrono(std::string modelo, bool lote, bool mesPrimeiro) {
  qv::text::TrocaTodos(modelo, "EnviarLoteRpsSincronoResposta", "EnviarLoteRpsResposta");
  qv::text::TrocaTodos(modelo, "2026-01-06T09:00:00", mesPrimeiro ? "01/06/2026" : "06/01/2026");
  if (!lote) qv::text::TrocaTodos(modelo, "2026-01-05T10:31:00", mesPrimeiro ? "01/05/2026" : "05/01/2026");
  return modelo;
}
std::string Etherium203(std::string modelo, bool lote) { return DatasESincrono(std::move(modelo), lote, true); }
std::string ComSoap12(std::string modelo) {
  qv::text::TrocaTodos(modelo, "http://schemas.xmlsoap.org/soap/envelope/", "http://www.w3.org/2003/05/soap-envelope");
  return modelo;
}
// Fisco: SOAP 1.2, each answer under the operation's name in lower camel case followed by Result.
std::string Fisco(std::string modelo, bool lote) {
  for (const std::string op : {"RecepcionarLoteRpsSincrono", "ConsultarNfsePorRps", "CancelarNfse"}) {
    std::string minuscula = op;
    minuscula[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(op[0])));
    qv::text::TrocaTodos(modelo, op + "Result>", minuscula + "Result>");
  }
  return ComSoap12(DatasESincrono(std::move(modelo), lote, false));
}
// Link3 and Mitra: the ABRASF document as markup under return and outputXML.
std::string DoisNiveis(std::string modelo, bool) {
  qv::text::TrocaTodos(modelo, "&lt;", "<");
  qv::text::TrocaTodos(modelo, "&gt;", ">");
  qv::text::TrocaTodos(modelo, "<return>", "<return><outputXML>");
  qv::text::TrocaTodos(modelo, "</return>", "</outputXML></return>");
  return modelo;
}
// Giss: the same in SOAP 1.2.
std::string Giss(std::string modelo, bool lote) { return ComSoap12(DoisNiveis(std::move(modelo), lote)); }

// Adm: the ABRASF document as markup under the operation's Result, the query by RPS under its own name.
std::string Adm(std::string modelo, bool) {
  qv::text::TrocaTodos(modelo, "&lt;", "<");
  qv::text::TrocaTodos(modelo, "&gt;", ">");
  qv::text::TrocaTodos(modelo, "ConsultarNfseRpsResposta", "ConsultarNfsePorRpsResposta");
  return modelo;
}

// AEG: the ABRASF answer's children as markup under return and DocumentElement, each message a Resultado.
std::string AEG(std::string modelo, bool) {
  qv::text::TrocaTodos(modelo, "&lt;", "<");
  qv::text::TrocaTodos(modelo, "&gt;", ">");
  modelo = std::regex_replace(modelo, std::regex("<return><([A-Za-z]+)>(.*)</\\1></return>"),
                              "<return><DocumentElement>$2</DocumentElement></return>");
  modelo = std::regex_replace(modelo, std::regex("</?ListaMensagemRetorno>"), "");
  qv::text::TrocaTodos(modelo, "MensagemRetorno>", "Resultado>");
  qv::text::TrocaTodos(modelo, "Codigo>", "ResultadoCodigo>");
  qv::text::TrocaTodos(modelo, "<Mensagem>", "<ResultadoErro>");
  qv::text::TrocaTodos(modelo, "</Mensagem>", "</ResultadoErro>");
  return modelo;
}

// Fiorilli and Infisc 2.0x: the ABRASF document as markup directly inside the operation's response.
std::string Fiorilli(std::string modelo, bool) {
  qv::text::TrocaTodos(modelo, "&lt;", "<");
  qv::text::TrocaTodos(modelo, "&gt;", ">");
  qv::text::TrocaTodos(modelo, "<outputXML>", "");
  qv::text::TrocaTodos(modelo, "</outputXML>", "");
  return modelo;
}

// NEAInformatica: the ABRASF answer as markup under outputXML, its root named after the operation's response.
std::string NEAInformatica(std::string modelo, bool) {
  qv::text::TrocaTodos(modelo, "&lt;", "<");
  qv::text::TrocaTodos(modelo, "&gt;", ">");
  return std::regex_replace(modelo, std::regex("<ns:([A-Za-z]+)Response([^>]*)><outputXML><([A-Za-z]+)>(.*)</\\3></outputXML>"),
                            "<ns:$1Response$2><outputXML><$1Response>$4</$1Response></outputXML>");
}

// Citta: the ABRASF document itself as the body.
std::string Citta(std::string modelo, bool) {
  qv::text::TrocaTodos(modelo, "&lt;", "<");
  qv::text::TrocaTodos(modelo, "&gt;", ">");
  return std::regex_replace(modelo, std::regex("<ns:[A-Za-z]+Response [^>]*><outputXML>(.*)</outputXML></ns:[A-Za-z]+Response>"),
                            "$1");
}

// Coplan: the ABRASF document in CDATA under outputXML.
std::string Coplan(std::string modelo, bool) {
  qv::text::TrocaTodos(modelo, "&lt;", "<");
  qv::text::TrocaTodos(modelo, "&gt;", ">");
  qv::text::TrocaTodos(modelo, "<outputXML>", "<outputXML><![CDATA[");
  qv::text::TrocaTodos(modelo, "</outputXML>", "]]></outputXML>");
  return modelo;
}

// ABase: its own operation names in the Result its answers come in, the batch's protocol alone, and the
// note's RPS directly under InfNfse.
std::string ABase(std::string modelo, bool lote) {
  for (const auto& [de, para] : {std::pair{"RecepcionarLoteRpsSincronoResult", "RecepcionarLoteRpsResult"},
                                 std::pair{"ConsultarNfsePorRpsResult", "ConsultaNfseRpsResult"},
                                 std::pair{"CancelarNfseResult", "CancelaNfseResult"},
                                 std::pair{"EnviarLoteRpsSincronoResposta", "EnviarLoteRpsResposta"}})
    qv::text::TrocaTodos(modelo, de, para);
  if (lote) modelo = std::regex_replace(modelo, std::regex("&lt;ListaNfse&gt;.*&lt;/ListaNfse&gt;"), "");
  qv::text::TrocaTodos(modelo, "&lt;/DataEmissao&gt;&lt;DeclaracaoPrestacaoServico&gt;",
                       "&lt;/DataEmissao&gt;&lt;IdentificacaoRps&gt;&lt;Numero&gt;15&lt;/Numero&gt;&lt;Serie&gt;A"
                       "&lt;/Serie&gt;&lt;Tipo&gt;1&lt;/Tipo&gt;&lt;/IdentificacaoRps&gt;&lt;DeclaracaoPrestacaoServico&gt;");
  return modelo;
}

// Asten: the ABRASF document escaped under return and outputXML.
std::string Asten(std::string modelo, bool) {
  qv::text::TrocaTodos(modelo, "<return>", "<return>&lt;outputXML&gt;");
  qv::text::TrocaTodos(modelo, "</return>", "&lt;/outputXML&gt;</return>");
  return modelo;
}

// iiBrasil: the query by RPS answered with the note's number, series, code and link, not the note.
std::string iiBrasil(std::string modelo, bool lote) {
  if (lote) return modelo;
  return std::regex_replace(modelo, std::regex("&lt;CompNfse&gt;.*&lt;/CompNfse&gt;"),
                            "&lt;InformacoesNfse&gt;&lt;NumeroNfse&gt;{numero}&lt;/NumeroNfse&gt;&lt;SerieNfse&gt;1"
                            "&lt;/SerieNfse&gt;&lt;/InformacoesNfse&gt;");
}

// EloTech: the ABRASF document itself as the body, the cancellation under tcRetCancelamento.
std::string EloTech(std::string modelo, bool lote) {
  modelo = Citta(std::move(modelo), lote);
  qv::text::TrocaTodos(modelo, "<RetCancelamento><NfseCancelamento><Confirmacao>",
                       "<tcRetCancelamento><NfseCancelamento><ConfirmacaoCancelamento>");
  qv::text::TrocaTodos(modelo, "</Confirmacao></NfseCancelamento></RetCancelamento>",
                       "</ConfirmacaoCancelamento></NfseCancelamento></tcRetCancelamento>");
  return modelo;
}

// DataSmart: its documents escaped under return and outputXML, the notes bare, the messages in a
// generation answer, the cancellation under its own response element.
std::string DataSmart(std::string modelo, bool lote) {
  std::smatch m;
  if (!std::regex_search(modelo, m, std::regex("<outputXML>(.*)</outputXML>"))) return modelo;
  std::string a = m[1].str();
  qv::text::TrocaTodos(a, "&lt;", "<");
  qv::text::TrocaTodos(a, "&gt;", ">");
  if (a.find("<CancelarNfseResposta>") != std::string::npos)
    a = "<cancelarNfseResponse>" + a + "</cancelarNfseResponse>";
  else if (a.find("<ListaMensagemRetorno>") != std::string::npos)
    a = std::regex_replace(a, std::regex("^<([A-Za-z]+)>(.*)</\\1>$"),
                           "<gerarNfseResponse><GerarNfseResposta>$2</GerarNfseResposta></gerarNfseResponse>");
  else if (lote)
    a = std::regex_replace(a, std::regex("^.*<ListaNfse>(.*)</ListaNfse>.*$"), "$1");
  else
    a = std::regex_replace(a, std::regex("^<[A-Za-z]+>(.*)</[A-Za-z]+>$"), "$1");
  qv::text::TrocaTodos(a, "<", "&lt;");
  qv::text::TrocaTodos(a, ">", "&gt;");
  return m.prefix().str() + "<return><outputXML>" + a + "</outputXML></return>" + m.suffix().str();
}

// Centi: the ABRASF document itself, no envelope: the notes in ListaNfse naming their RPS in InfNfse, the
// cancellation as the cancelled note with status "3".
std::string Centi(std::string modelo, bool lote) {
  std::smatch m;
  if (!std::regex_search(modelo, m, std::regex("<outputXML>(.*)</outputXML>"))) return modelo;
  std::string a = m[1].str();
  qv::text::TrocaTodos(a, "&lt;", "<");
  qv::text::TrocaTodos(a, "&gt;", ">");
  qv::text::TrocaTodos(a, "<DeclaracaoPrestacaoServico>", "<IdentificacaoRps>15</IdentificacaoRps><DeclaracaoPrestacaoServico>");
  if (a.find("<CancelarNfseResposta>") != std::string::npos)
    return "<CancelarNfseResposta><ListaNfse><CompNfse><Nfse><InfNfse><Numero>1</Numero><Status>3</Status></InfNfse>"
           "</Nfse></CompNfse></ListaNfse></CancelarNfseResposta>";
  if (lote) return std::regex_replace(a, std::regex("^.*(<ListaNfse>.*</ListaNfse>).*$"), "<GerarNfseResposta>$1</GerarNfseResposta>");
  return std::regex_replace(a, std::regex("^<ConsultarNfseRpsResposta>(<CompNfse>.*</CompNfse>)</ConsultarNfseRpsResposta>$"),
                            "<ConsultarNfseRpsResposta><ListaNfse>$1</ListaNfse></ConsultarNfseRpsResposta>");
}

// ISSGoiania and MegaSoft: the issue answered under its own operation's names, the query by RPS under
// ConsultarNfseRps.
std::string ISSGoiania(std::string modelo, bool) {
  qv::text::TrocaTodos(modelo, "RecepcionarLoteRpsSincrono", "GerarNfse");
  qv::text::TrocaTodos(modelo, "EnviarLoteRpsSincronoResposta", "GerarNfseResposta");
  qv::text::TrocaTodos(modelo, "ConsultarNfsePorRps", "ConsultarNfseRps");
  return modelo;
}

// ISSJoinville: the ABRASF document itself as the body, its batch taken asynchronously.
std::string ISSJoinville(std::string modelo, bool lote) {
  modelo = Citta(std::move(modelo), lote);
  qv::text::TrocaTodos(modelo, "EnviarLoteRpsSincronoResposta", "EnviarLoteRpsResposta");
  return modelo;
}

// ISSNet 2.04: the ABRASF document escaped directly inside the operation's response.
std::string ISSNet204(std::string modelo, bool) {
  qv::text::TrocaTodos(modelo, "<outputXML>", "");
  qv::text::TrocaTodos(modelo, "</outputXML>", "");
  return modelo;
}

// Abaco 2.04: the ABRASF document escaped under Outputxml, its batch taken asynchronously.
std::string Abaco204(std::string modelo, bool) {
  qv::text::TrocaTodos(modelo, "EnviarLoteRpsSincronoResposta", "EnviarLoteRpsResposta");
  qv::text::TrocaTodos(modelo, "outputXML>", "Outputxml>");
  return modelo;
}

// SimplISS 2.03: batches taken asynchronously, each answered under the asynchronous reply's name.
std::string SimplISS203(std::string modelo, bool) {
  qv::text::TrocaTodos(modelo, "EnviarLoteRpsSincronoResposta", "EnviarLoteRpsResposta");
  return modelo;
}

// PublicSoft: the synchronous batch answered under the asynchronous reply's name.
std::string PublicSoft(std::string modelo, bool) {
  qv::text::TrocaTodos(modelo, "EnviarLoteRpsSincronoResposta", "EnviarLoteRpsResposta");
  return modelo;
}

// Tecnos: each answer under its .NET operation's Result, each note one level deeper in tcCompNfse.
// Sudoeste: each answer under the operation's "…Return" element behind its marker, the messages as Erro.
std::string Sudoeste(std::string modelo, bool) {
  modelo = std::regex_replace(modelo, std::regex("([A-Za-z]+)Result>"), "$1Return>");
  modelo = std::regex_replace(modelo, std::regex("(<[A-Za-z]+Return>)"), "$1@@RETORNO");
  qv::text::TrocaTodos(modelo, "&lt;MensagemRetorno&gt;", "&lt;Erro&gt;");
  qv::text::TrocaTodos(modelo, "&lt;/MensagemRetorno&gt;", "&lt;/Erro&gt;");
  return modelo;
}
std::string Tecnos(std::string modelo, bool) {
  for (const auto& [de, para] : {std::pair{"RecepcionarLoteRpsSincronoResult", "mEnvioLoteRPSSincronoComRetornoListaResult"},
                                 std::pair{"ConsultarNfsePorRpsResult", "mConsultaNFSePorRPSResult"},
                                 std::pair{"CancelarNfseResult", "mCancelamentoNFSeResult"},
                                 std::pair{"&lt;CompNfse&gt;", "&lt;CompNfse&gt;&lt;tcCompNfse&gt;"},
                                 std::pair{"&lt;/CompNfse&gt;", "&lt;/tcCompNfse&gt;&lt;/CompNfse&gt;"}})
    qv::text::TrocaTodos(modelo, de, para);
  return modelo;
}

// SigCorp 2.03: the synchronous batch under the asynchronous reply's name, the dates month first, the
// cancellation CancelaNota confirmed one level deeper and dated in DataHoraCancelamento.
std::string SigCorp203(std::string modelo, bool lote) {
  modelo = DatasESincrono(std::move(modelo), lote, true);
  for (const auto& [de, para] :
       {std::pair{"CancelarNfseResult", "CancelaNotaResult"},
        std::pair{"&lt;NfseCancelamento&gt;&lt;Confirmacao&gt;&lt;DataHora&gt;",
                  "&lt;NfseCancelamento&gt;&lt;Cancelamento&gt;&lt;Confirmacao&gt;&lt;DataHoraCancelamento&gt;"},
        std::pair{"&lt;/DataHora&gt;&lt;/Confirmacao&gt;&lt;/NfseCancelamento&gt;",
                  "&lt;/DataHoraCancelamento&gt;&lt;/Confirmacao&gt;&lt;/Cancelamento&gt;&lt;/NfseCancelamento&gt;"}})
    qv::text::TrocaTodos(modelo, de, para);
  return modelo;
}

// Sigep: each answer under an element of the system's named after the ABRASF answer.
std::string Sigep(std::string modelo, bool) {
  const std::string tag = modelo.find("ConsultarNfsePorRpsResponse") != std::string::npos ? "ConsultarNfseRpsResposta"
                          : modelo.find("CancelarNfseResponse") != std::string::npos      ? "CancelarNfseResposta"
                                                                                          : "EnviarLoteRpsSincronoResposta";
  qv::text::TrocaTodos(modelo, "outputXML>", tag + ">");
  return modelo;
}

// TcheInfo: the single issue's answer under Outputxml.
std::string TcheInfo(std::string modelo, bool lote) {
  modelo = ISSGoiania(std::move(modelo), lote);
  qv::text::TrocaTodos(modelo, "outputXML>", "Outputxml>");
  return modelo;
}

// ModernizacaoPublica: each answer under the operation's Return, its messages as Erro elements.
std::string Modernizacao(std::string modelo, bool) {
  modelo = std::regex_replace(modelo, std::regex("<ns:([A-Za-z]+)Response([^>]*)><outputXML>(.*)</outputXML>"),
                              "<ns:$1Response$2><$1Return>$3</$1Return>");
  for (const auto& [de, para] : {std::pair{"MensagemRetorno&gt;", "Erro&gt;"}, std::pair{"Codigo&gt;", "ErroID&gt;"},
                                 std::pair{"&lt;Mensagem&gt;", "&lt;ErroMensagem&gt;"},
                                 std::pair{"&lt;/Mensagem&gt;", "&lt;/ErroMensagem&gt;"},
                                 std::pair{"ListaErro&gt;", "ListaMensagemRetorno&gt;"}})
    qv::text::TrocaTodos(modelo, de, para);
  return modelo;
}

// Libre: the batch taken asynchronously, answered with its protocol alone.
std::string Libre(std::string modelo, bool lote) {
  qv::text::TrocaTodos(modelo, "EnviarLoteRpsSincronoResposta", "EnviarLoteRpsResposta");
  if (lote) modelo = std::regex_replace(modelo, std::regex("&lt;ListaNfse&gt;.*&lt;/ListaNfse&gt;"), "");
  return modelo;
}

// SafeWeb: the asynchronous batch answered under RecepcionarLoteRpsResult with its protocol alone.
std::string SafeWeb(std::string modelo, bool lote) {
  qv::text::TrocaTodos(modelo, "RecepcionarLoteRpsSincronoResult", "RecepcionarLoteRpsResult");
  return Libre(std::move(modelo), lote);
}

// The access keys PublicSoft's local service issues tokens for.
constexpr const char* kChavesPublicSoft = "chave-acesso,chave-outra";

// IPM 2.04: the query by RPS answered under its own name, each note one level deeper in item.
std::string IPM204(std::string modelo, bool) {
  for (const auto& [de, para] : {std::pair{"ConsultarNfseRpsResposta", "ConsultarNFSePorRpsResposta"},
                                 std::pair{"&lt;Nfse&gt;", "&lt;item&gt;&lt;Nfse&gt;"},
                                 std::pair{"&lt;/Nfse&gt;", "&lt;/Nfse&gt;&lt;/item&gt;"}})
    qv::text::TrocaTodos(modelo, de, para);
  return modelo;
}

// Pronim 2.0x: the synchronous batch answered under EnviarLoteRpsSincronoResult.
std::string Pronim202(std::string modelo, bool) {
  qv::text::TrocaTodos(modelo, "RecepcionarLoteRpsSincronoResult", "EnviarLoteRpsSincronoResult");
  return modelo;
}

// Sistemas4R: every answer under Resposta.
std::string Sistemas4R(std::string modelo, bool) {
  qv::text::TrocaTodos(modelo, "outputXML>", "Resposta>");
  return modelo;
}

// SiapSistemas: its own lower-case documents as markup under the operation's response.
std::string SiapSistemas(std::string modelo, bool) {
  std::smatch m;
  if (!std::regex_search(modelo, m, std::regex("<outputXML>(.*)</outputXML>"))) return modelo;
  std::string a = m[1].str();
  qv::text::TrocaTodos(a, "&lt;", "<");
  qv::text::TrocaTodos(a, "&gt;", ">");
  for (const auto& [de, para] : {std::pair{"EnviarLoteRpsSincronoResposta", "Enviarloterpssincronoresposta"},
                                 std::pair{"CancelarNfseResposta", "Cancelarnfseresposta"}})
    qv::text::TrocaTodos(a, de, para);
  return m.prefix().str() + a + m.suffix().str();
}

const Sistema kSistemas[] = {
    {"Elmar", "2.02", false},      {"Digifred", "2.00", true}, {"GestaoISS", "2.02", true},
    {"ISSCamacari", "2.01", true}, {"ADPM", "2.03", true},
    {"eReceita", "2.02", true, "https://homologacao.ereceita.net.br/", false},
    {"GovDigital", "2.00", true},  {"GovDigital", "2.01", true, "http://nfse.abrasf.org.br/", true, "GovDigital201"},
    {"DeISS", "2.03", true, "http://deiss.teste/acao/", true, nullptr,
     "HomNameSpace=http://deiss.teste/ws\r\nHomSoapAction=http://deiss.teste/acao/\r\n"},
    {"Desenvolve", "2.03", true, "", false, nullptr, "", "return", true},
    {"Etherium", "2.04", true, "http://etherium.teste/ws#", true, nullptr, "HomNameSpace=http://etherium.teste/ws\r\n", ""},
    {"Etherium", "2.03", true, "http://www.etherium.com.br/nfse/ws/", true, "Etherium203", "", "", false, Etherium203},
    {.nome = "Fisco", .versao = "2.03", .assinado = false,
     .baseAcao = "http://www.fisco.net.br/wsnfseabrasf/ServicosNFSEAbrasf.asmx/", .tag = "", .proprias = Fisco,
     .soap12 = true, .emissao = "recepcionarLoteRpsSincrono"},
    {.nome = "Giss", .versao = "2.04", .assinado = true, .tag = "return", .proprias = Giss, .soap12 = true,
     .grupoAssinado = "LoteRps"},
    // The batch's signature, checked by the service, covers the credentials inside it.
    {.nome = "Adm", .versao = "2.01", .assinado = true, .cadastro = "HomNameSpace=http://adm.teste/ws\r\n",
     .tag = "", .semAcao = true, .proprias = Adm, .grupoAssinado = "LoteRps",
     .esquema = "http://www.admnotafiscal.com.br/nfse_v201.xsd"},
    {.nome = "AEG", .versao = "2.02", .assinado = false, .baseAcao = "urn:AEGNFSeIntf-IAEGNFSe#",
     .certificado = false, .tag = "return", .proprias = AEG},
    {.nome = "Citta", .versao = "2.03", .assinado = false, .proprias = Citta,
     .lote = "<nfse:RecepcionarLoteRpsSincronoEnvio><LoteRps"},
    {.nome = "Fiorilli", .versao = "2.00", .assinado = true, .baseAcao = "", .proprias = Fiorilli,
     .emissao = "recepcionarLoteRpsSincrono"},
    {.nome = "Coplan", .versao = "2.01", .assinado = true, .baseAcao = "Tributarioaction/ANFSE_WEB_SERVICE.",
     .proprias = Coplan, .emissao = "RECEPCIONARLOTERPSSINCRONO"},
    {.nome = "ABase", .versao = "2.01", .assinado = true, .baseAcao = "http://nfse.abase.com.br/NFSeWS/",
     .certificado = false, .tag = "", .proprias = ABase, .emissao = "RecepcionarLoteRps",
     .esquema = "http://nfse.abase.com.br/nfse.xsd", .lote = "<EnviarLoteRpsEnvio", .assincrono = true},
    // Actcon: namespaces and action from the registry; the batch signed, in the registry's message namespace.
    {.nome = "Actcon", .versao = "2.02", .assinado = true, .baseAcao = "http://actcon.teste/ws/",
     .cadastro = "HomNameSpace=http://actcon.teste/ws\r\nHomXMLNameSpace=http://actcon.teste/nfse.xsd\r\n"
                 "HomSoapAction=http://actcon.teste/ws/\r\n",
     .grupoAssinado = "LoteRps", .esquema = "http://actcon.teste/nfse.xsd"},
    {.nome = "Actcon", .versao = "2.01", .assinado = true, .baseAcao = "http://actcon.teste/ws/", .rota = "Actcon201",
     .cadastro = "HomNameSpace=http://actcon.teste/ws\r\nHomXMLNameSpace=http://actcon.teste/nfse.xsd\r\n"
                 "HomSoapAction=http://actcon.teste/ws/\r\n",
     .grupoAssinado = "LoteRps", .esquema = "http://actcon.teste/nfse.xsd"},
    {.nome = "Asten", .versao = "2.02", .assinado = true, .certificado = false, .tag = "return", .proprias = Asten},
    {.nome = "iiBrasil", .versao = "2.04", .assinado = false, .certificado = false, .proprias = iiBrasil},
    {.nome = "fintelISS", .versao = "2.00", .assinado = true, .baseAcao = "http://www.fintel.com.br/WebService/",
     .tag = "", .elemento = "xml"},
    {.nome = "fintelISS", .versao = "2.02", .assinado = true, .baseAcao = "http://www.fintel.com.br/WebService/",
     .rota = "fintelISS202", .cadastro = "ProXMLNameSpace=http://fintel.teste/nfse.xsd\r\n", .tag = "",
     .grupoAssinado = "LoteRps", .esquema = "http://fintel.teste/nfse.xsd", .elemento = "xml"},
    // The requester, with its password, inside every request; nothing signed, no SOAPAction.
    {.nome = "EloTech", .versao = "2.03", .assinado = false, .certificado = false, .semAcao = true,
     .proprias = EloTech, .lote = "<IdentificacaoRequerente><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"},
    // One note per call, the user block after the pair inside the request element.
    // Each request element holds the root's children; the batch and the cancellation signed where they stand.
    {.nome = "Isaneto", .versao = "2.03", .assinado = true, .semAcao = true, .proprias = Citta, .grupoAssinado = "LoteRps",
     .lote = "<LoteRps", .elemento = "RecepcionarLoteRpsSincronoRequest|ConsultarNfsePorRpsRequest|CancelarNfseRequest",
     .assinaturaNoEnvelope = true},
    // JSON over HTTP: the signed RPS as the "xml" member beside the user and password, no SOAPAction.
    {.nome = "Centi", .versao = "2.02", .assinado = true, .semAcao = true, .proprias = Centi,
     .esquema = "http://www.centi.com.br/files/nfse.xsd", .lote = "<GerarNfseEnvio", .unitario = true, .estilo = "rest"},
    // The message escaped whole in one xml element, the password inside it; nothing signed, no SOAPAction.
    {.nome = "ISSDigital", .versao = "2.00", .assinado = false, .certificado = false, .tag = "return", .semAcao = true,
     .elemento = "xml"},
    {.nome = "DataSmart", .versao = "2.02", .assinado = false, .baseAcao = "http://www.datasmart.com.br/nfse/",
     .certificado = false, .proprias = DataSmart, .emissao = "GerarNfse", .lote = "<GerarNfseEnvio", .unitario = true},
    // Header and message as markup in the pair; the batch, the RPS and the cancellation signed.
    {.nome = "ISSNet", .versao = "2.04", .assinado = true, .proprias = ISSNet204},
    // One RPS per call escaped in ArquivoXML, the request signed whole and its signature then inside the Rps.
    {.nome = "ISSGoiania", .versao = "2.00", .assinado = true, .baseAcao = "http://nfse.goiania.go.gov.br/ws/",
     .tag = "", .proprias = ISSGoiania, .grupoAssinado = "GerarNfseEnvio", .emissao = "GerarNfse",
     .esquema = "http://nfse.goiania.go.gov.br/xsd/nfse_gyn_v02.xsd", .lote = "<GerarNfseEnvio",
     .elemento = "ArquivoXML", .unitario = true, .semCancelamento = true},
    // The signed message itself as the body, in the test environment's namespaces; batches asynchronously.
    {.nome = "ISSJoinville", .versao = "2.04", .assinado = true,
     .baseAcao = "http://nfemwshomologacao.joinville.sc.gov.br/", .proprias = ISSJoinville,
     .emissao = "EnviarLoteRpsEnvio", .esquema = "http://nfemwshomologacao.joinville.sc.gov.br",
     .lote = "<EnviarLoteRpsEnvio", .assincrono = true},
    // The escaped message directly in lower camel case operations, the bare name as SOAPAction; RPS, batch
    // and cancellation signed.
    {.nome = "Link3", .versao = "2.00", .assinado = true, .baseAcao = "", .tag = "return", .proprias = DoisNiveis,
     .emissao = "recepcionarLoteRpsSincrono",
     .elemento = "recepcionarLoteRpsSincrono|consultarNfsePorRps|cancelarNfse"},
    // The plain pair in ns2 request elements of Mitra's namespace; nothing signed, no SOAPAction.
    {.nome = "Mitra", .versao = "2.00", .assinado = false, .certificado = false, .tag = "return", .semAcao = true,
     .proprias = DoisNiveis, .esquema = "http://www.mitra.com.br/nfse"},
    // One RPS per call, the RPS signed, version 1.00 in its own schema namespace; no cancellation.
    {.nome = "MegaSoft", .versao = "2.00", .assinado = true, .baseAcao = "http://ws.megasoftarrecadanet.com.br/",
     .proprias = ISSGoiania, .emissao = "GerarNfse", .esquema = "http://megasoftarrecadanet.com.br/xsd/nfse_v01.xsd",
     .lote = "<GerarNfseEnvio", .unitario = true, .semCancelamento = true},
    // The pair in CDATA under api elements, the key in every address's query, trimmed.
    {.nome = "Tributus", .versao = "2.04", .assinado = true, .baseAcao = "http://www.tributus.com.br/api/",
     .chave = "  Chave Tributus-31&x  "},
    // The pair escaped under each operation's Request element; the batch and the cancellation signed.
    {.nome = "Tiplan", .versao = "2.03", .assinado = true, .grupoAssinado = "LoteRps"},
    // Its own namespace, bare SOAPActions, answers under return, no client certificate.
    {.nome = "Betha", .versao = "2.02", .assinado = true, .baseAcao = "", .certificado = false, .tag = "return",
     .emissao = "RecepcionarLoteRpsSincronoEnvio", .esquema = "http://www.betha.com.br/e-nota-contribuinte-ws"},
    // The message as markup in the operation element, without any namespace; no SOAPAction; the RPS and
    // the batch signed, 2.03 also the cancellation.
    {.nome = "DSF", .versao = "2.00", .assinado = true, .semAcao = true, .proprias = ISSNet204,
     .grupoAssinado = "LoteRps", .esquema = "", .elemento = "RecepcionarLoteRpsSincrono|ConsultarNfsePorRps|CancelarNfse",
     .cancelamentoSemAssinatura = true},
    {.nome = "DSF", .versao = "2.03", .assinado = true, .rota = "DSF203", .semAcao = true, .proprias = ISSNet204,
     .grupoAssinado = "LoteRps", .esquema = "", .elemento = "RecepcionarLoteRpsSincrono|ConsultarNfsePorRps|CancelarNfse"},
    // The pair under its A24 ".Execute" elements, answered under Outputxml; batches asynchronously, the RPS
    // and the cancellation signed.
    {.nome = "Abaco", .versao = "2.04", .assinado = true, .baseAcao = "http://www.e-nfs.com.braction/AA24_",
     .proprias = Abaco204, .emissao = "RECEPCIONARLOTERPS.Execute", .lote = "<EnviarLoteRpsEnvio", .assincrono = true,
     .elemento = "Nfsedadosmsg"},
    // The message alone escaped in xml under e elements of the registry's namespace, no SOAPAction; the
    // batch signed, its cancellation not.
    {.nome = "DBSeller", .versao = "2.04", .assinado = true,
     .cadastro = "HomNameSpace=http://dbseller.teste/webservice/homologacao\r\n", .tag = "return", .semAcao = true,
     .grupoAssinado = "LoteRps", .esquema = "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd", .elemento = "xml",
     .cancelamentoSemAssinatura = true},
    // The message alone in CDATA under xml, no SOAPAction, answers under return; the batch signed.
    {.nome = "SilTecnologia", .versao = "2.03", .assinado = true, .tag = "return", .semAcao = true,
     .grupoAssinado = "LoteRps", .elemento = "xml"},
    // Asynchronous batches only, the pair under nfse Request elements, SOAPActions under "/INfseService/";
    // the RPS as it was signed and the batch signed, the cancellation not.
    {.nome = "SimplISS", .versao = "2.03", .assinado = true, .baseAcao = "http://nfse.abrasf.org.br/INfseService/",
     .proprias = SimplISS203, .emissao = "RecepcionarLoteRps", .lote = "<EnviarLoteRpsEnvio", .assincrono = true,
     .cancelamentoSemAssinatura = true},
    // The plain pair, everything signed.
    {.nome = "WebISS", .versao = "2.02", .assinado = true},
    // RPC-encoded operations, the message escaped in xml; a token obtained first, sent on every call.
    {.nome = "PublicSoft", .versao = "2.03", .assinado = true, .baseAcao = "urn:index.", .tag = "return",
     .proprias = PublicSoft, .emissao = "EnviarLoteRpsSincronoEnvio#EnviarLoteRpsSincronoEnvio", .elemento = "xml"},
    // The header in the SOAP header, the message in CDATA in tem:xmlEnvio without any namespace; the batch
    // and the cancellation signed.
    {.nome = "Pronim", .versao = "2.02", .assinado = true, .baseAcao = "http://tempuri.org/INFSEGeracao/", .tag = "",
     .proprias = Pronim202, .grupoAssinado = "LoteRps", .emissao = "EnviarLoteRpsSincrono", .esquema = "",
     .elemento = "xmlEnvio"},
    {.nome = "Pronim", .versao = "2.03", .assinado = true, .baseAcao = "http://tempuri.org/INFSEGeracao/",
     .rota = "Pronim203", .tag = "", .proprias = Pronim202, .grupoAssinado = "LoteRps",
     .emissao = "EnviarLoteRpsSincrono", .esquema = "", .elemento = "xmlEnvio"},
    // The message escaped in remessa of .NET operations; the RPS and the cancellation signed, the reason required.
    {.nome = "Tecnos", .versao = "2.01", .assinado = true, .baseAcao = "http://tempuri.org/", .tag = "",
     .proprias = Tecnos, .emissao = "mEnvioLoteRPSSincronoComRetornoLista", .elemento = "remessa",
     .motivo = "Emitida com erro"},
    // The escaped pair in tem elements, no client certificate, the dates month first as the registry says.
    {.nome = "SigCorp", .versao = "2.03", .assinado = true, .baseAcao = "http://tempuri.org/", .certificado = false,
     .rota = "SigCorp203", .cadastro = "Params=FormatoData:NFSeMMDDAAAA,CancMMDDAAAA\r\n", .tag = "",
     .proprias = SigCorp203},
    // The message in CDATA in ws operations of the registry's namespace; the RPS and the batch signed.
    {.nome = "SigCorp", .versao = "2.04", .assinado = true, .baseAcao = "http://sigcorp.teste/ws#", .rota = "SigCorp204",
     .cadastro = "HomNameSpace=http://sigcorp.teste/ws\r\n", .tag = ""},
    // The credentials first in the message, put in after signing; the service takes them apart and checks
    // the signatures of the rest. No SOAPAction; the reason required.
    {.nome = "Sigep", .versao = "2.00", .assinado = true, .semAcao = true, .proprias = Sigep,
     .elemento = "EnviarLoteRpsSincronoEnvio|ConsultarNfseRpsEnvio|CancelarNfseEnvio", .motivo = "Emitida com erro"},
    // The escaped pair under the ABRASF request elements, no client certificate, nothing signed.
    {.nome = "RLZ", .versao = "2.03", .assinado = false, .certificado = false},
    // The CDATA pair inside the operation's Request element inside the operation element; RPS and batch signed.
    {.nome = "EL", .versao = "2.04", .assinado = true, .cancelamentoSemAssinatura = true},
    // One RPS per call, the login and password in the header beside it; no client certificate.
    {.nome = "TcheInfo", .versao = "2.04", .assinado = true, .baseAcao = "http://nfse.abrasf.org.br/action/ANFSEWEBSERVICE.",
     .certificado = false, .proprias = TcheInfo, .emissao = "GERARNFSE", .lote = "<GerarNfseEnvio",
     .elemento = "Nfsedadosmsg", .unitario = true},
    // The escaped pair in def operations, no SOAPAction, no client certificate; the reason required.
    {.nome = "ModernizacaoPublica", .versao = "2.02", .assinado = true, .certificado = false, .semAcao = true,
     .proprias = Modernizacao, .elemento = "Nfsedadosmsg", .motivo = "Emitida com erro"},
    // The escaped message in xml of operations in the registry's namespace, asynchronously; nothing signed.
    {.nome = "Libre", .versao = "2.04", .assinado = false, .cadastro = "HomNameSpace=http://libre.teste/ws\r\n",
     .tag = "return", .semAcao = true, .proprias = Libre,
     .esquema = "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd", .lote = "<EnviarLoteRpsEnvio", .assincrono = true,
     .elemento = "xml"},
    // The pair in ns2 elements of its own namespace, the batch in CDATA and the cancellation escaped, no
    // SOAPAction; the batch and the cancellation signed, no query by RPS.
    {.nome = "SystemPro", .versao = "2.01", .assinado = true, .tag = "return", .semAcao = true,
     .grupoAssinado = "LoteRps", .semConsultaRps = true},
    // The escaped pair in elements named as the ABRASF messages, its own SOAPAction base; the RPS, the batch
    // and the cancellation signed.
    {.nome = "Sintese", .versao = "2.04", .assinado = true, .baseAcao = "http://nfse.sintese.com.br/"},
    // The escaped pair as Nfsecabecmsg and Nfsedadosmsg in def elements, no SOAPAction, nothing signed; the
    // answers under each operation's Return element, the reason required.
    {.nome = "Sudoeste", .versao = "2.02", .assinado = false, .tag = "", .semAcao = true, .proprias = Sudoeste,
     .elemento = "Nfsedadosmsg", .motivo = "Emitida com erro"},
    // Each operation its own ".Execute" element, the test environment's SOAPActions with "AH", the message
    // escaped in Entrada; the RPS, the batch and the cancellation signed.
    {.nome = "Sistemas4R", .versao = "2.00", .assinado = true, .baseAcao = "Abrasf2action/AH",
     .proprias = Sistemas4R, .grupoAssinado = "LoteRps", .emissao = "RECEPCIONARLOTERPSSINCRONO.Execute",
     .elemento = "Entrada"},
    // Header and message as markup in an unprefixed operation element, no SOAPAction, each answer as markup
    // directly under the operation's response; everything signed, 2.01's messages without namespace.
    {.nome = "Infisc", .versao = "2.03", .assinado = true, .semAcao = true, .proprias = Fiorilli,
     .esquema = "http://nfse.abrasf.org.br"},
    {.nome = "Infisc", .versao = "2.01", .assinado = true, .rota = "Infisc201", .semAcao = true, .proprias = Fiorilli,
     .esquema = ""},
    // The root's children inside net elements of its name, the Basic authorization the service checks, no
    // client certificate, nothing signed; the answers escaped under return, each note in item.
    {.nome = "IPM", .versao = "2.04", .assinado = false, .baseAcao = "http://ws.ipm.com.br/nfse#", .certificado = false,
     .tag = "return", .proprias = IPM204, .emissao = "EnviarLoteRpsSincronoEnvio", .lote = "<LoteRps><NumeroLote>",
     .elemento = "EnviarLoteRpsSincronoEnvio|ConsultarNfseRpsEnvio|CancelarNfseEnvio"},
    // Header and message as markup in ".Execute" elements of the alias's namespace, its own batch, nothing
    // signed; the service takes the lower-case documents under the ABRASF names. No query by RPS.
    {.nome = "SiapSistemas", .versao = "2.03", .assinado = false, .baseAcao = "SantaremRPSaction/A",
     .cadastro = "Params=AliasCidade:Santarem\r\n", .proprias = SiapSistemas,
     .emissao = "RECEPCIONARLOTERPSSINCRONO.Execute", .semConsultaRps = true,
     .rotaPropria = "raiz.Enviarloterpssincronoenvio=EnviarLoteRpsSincronoEnvio\n"
                    "raiz.Cancelarnfseenvio=CancelarNfseEnvio\n"},
    // The pair under ns1 elements, namespace and SOAPAction from the parameters' host; the root sent in the
    // web-service namespace, which the signatures the service checks are made in; no client certificate.
    {.nome = "VersaTecnologia", .versao = "2.02", .assinado = true,
     .baseAcao = "http://versa.teste:8443/webservices/2.02/servicos#", .certificado = false,
     .cadastro = "Params=URLHomologacao:versa.teste:8443\r\nHomNameSpace=http://versa.teste/webservices/2.02/servicos\r\n"
                 "ProXMLNameSpace=http://versa.teste/webservices/2.02/nfse_v202.xsd\r\n",
     .esquema = "http://versa.teste/webservices/2.02/servicos",
     .lote = "<EnviarLoteRpsSincronoEnvio xmlns=\"http://versa.teste/webservices/2.02/servicos\"><LoteRps"},
    // The plain pair under ser elements of its own namespace, batches asynchronously answered with their
    // protocol; the RPS, the batch and the cancellation signed.
    {.nome = "Prodata", .versao = "2.01", .assinado = true, .baseAcao = "http://www.prodata.com.br/nfse/",
     .proprias = Libre, .emissao = "RecepcionarLoteRps", .lote = "<EnviarLoteRpsEnvio", .assincrono = true},
    // The plain pair; the RPS and the batch signed, the cancellation not.
    {.nome = "SiapNet", .versao = "2.00", .assinado = true, .cancelamentoSemAssinatura = true},
    // Each message as CDATA in an element named after the request, an empty SOAPAction; the RPS, the batch
    // and the cancellation signed.
    {.nome = "NEAInformatica", .versao = "2.00", .assinado = true, .semAcao = true, .proprias = NEAInformatica},
    // The escaped message in tem:param, the .NET interface's SOAPAction, answers as markup under return and
    // outputXML; no query by RPS, nothing signed, no client certificate.
    {.nome = "Siam", .versao = "2.00", .assinado = false, .baseAcao = "http://tempuri.org/INfse/", .certificado = false,
     .tag = "return", .proprias = DoisNiveis, .emissao = "EnviarLoteRpsSincronoEnvio", .elemento = "param",
     .semConsultaRps = true},
    // The escaped message in Body of the bare operation element under the registry's namespace, the operation
    // as SOAPAction, the answer as the body itself; batches only asynchronously, their notes by the batch query.
    {.nome = "NotaInteligente", .versao = "2.00", .assinado = true, .baseAcao = "",
     .cadastro = "HomNameSpace=http://notainteligente.teste/ws\r\n", .proprias = ISSJoinville,
     .emissao = "RecepcionarLoteRps", .lote = "<EnviarLoteRpsEnvio", .assincrono = true, .elemento = "Body",
     .semConsultaRps = true},
    // The escaped header of its own and the escaped message in each .NET operation's parameter element, the
    // answers under each operation's Result; batches only asynchronously.
    {.nome = "SafeWeb", .versao = "2.00", .assinado = true, .baseAcao = "http://tempuri.org/", .tag = "",
     .proprias = SafeWeb, .grupoAssinado = "Rps", .emissao = "RecepcionarLoteRps", .lote = "<EnviarLoteRpsEnvio",
     .assincrono = true,
     .elemento = "enviarLoteRpsEnvio|consultarNfseRpsEnvio|cancelarNfseEnvio"},
};

// No saved file may hold any of the secrets; answers how many files there were to read.
int ArquivosSalvosSem(const std::string& salvos, const std::vector<std::string>& segredos) {
  const auto arquivos = nfsex_teste::Salvos(salvos);
  for (const auto& [arquivo, texto] : arquivos)
    for (const auto& segredo : segredos) EXPECT_EQ(texto.find(segredo), std::string::npos) << arquivo << " holds " << segredo;
  return static_cast<int>(arquivos.size());
}

class PlanasHttps : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    RegistrarUnidades();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-planas");
    fs::remove_all(*pasta);
    const std::string nota = CompNfse("{numero}", "15");
    std::string ini;
    const auto assinado = [](const Sistema& s, const char* grupo) {
      return s.assinado ? std::string("assinado=") + grupo + " " + s.esquema + "\n" : std::string();
    };
    for (const auto& s : kSistemas) {
      const std::string base = "[/" + Rota(s);
      const std::string sufixo = Sufixo(s.tag) + (s.proprias ? "-" + Rota(s) : "");
      const std::string comum =
          std::string(s.estilo ? std::string("estilo=") + s.estilo + "\n" : s.soap12 ? "estilo=soap12\n" : "estilo=soap11\n") + (std::string(s.nome) == "ADPM" ? "cabecalho=Authorization\n" : "") +
          (std::string(s.nome) == "PublicSoft" ? std::string("token.chaves=") + kChavesPublicSoft + "\n" : "") +
          (std::string(s.nome) == "Sigep" ? "credenciais.usuario=usuario\ncredenciais.senha=s&nha\n" : "") +
          (s.certificado ? "" : "certificado=0\n") + (s.elemento ? std::string("elemento=") + s.elemento + "\n" : "") +
          (s.assinaturaNoEnvelope ? "assinaturaNoEnvelope=1\n" : "") +
          (std::string(s.nome) == "IPM" ? "basico=1\nusuario=usuario\nsenha=s&nha\n" : "") + s.rotaPropria;
      // The batch's RPS signature is checked on reception, the request's on cancellation; queries go unsigned.
      ini += base + "]\n" + comum + assinado(s, s.grupoAssinado) + "modelo=lote" + sufixo + ".xml\n";
      ini += base + "-consulta]\n" + comum + "modelo=rps" + sufixo + ".xml\n";
      ini += base + "-cancela]\n" + comum + (s.cancelamentoSemAssinatura ? "" : assinado(s, "InfPedidoCancelamento")) +
             "modelo=canc" + sufixo + ".xml\n";
      ini += base + "-rejeita]\n" + comum + assinado(s, s.grupoAssinado) +
             "desfecho=rejeicao\ncodigo=E515\nmensagem=Lote recusado\nmodelo=rejeita" + sufixo + ".xml\n";
      ini += base + "-lote]\n" + comum + "modelo=conslote" + sufixo + ".xml\n";
    }
    // The answers in each wrapping: "outputXML", "return", and the operation's "Result".
    std::map<std::string, std::string> modelos{{"municipio.ini", ini}};
    for (const std::string tag : {"outputXML", "return", ""}) {
      const std::string sufixo = Sufixo(tag);
      modelos["lote" + sufixo + ".xml"] =
          Modelo(tag, "RecepcionarLoteRpsSincrono", "<EnviarLoteRpsSincronoResposta><NumeroLote>7</NumeroLote>"
                                                    "<Protocolo>P{numero}</Protocolo><ListaNfse>" + nota +
                                                        "</ListaNfse></EnviarLoteRpsSincronoResposta>");
      modelos["rps" + sufixo + ".xml"] =
          Modelo(tag, "ConsultarNfsePorRps", "<ConsultarNfseRpsResposta>" + nota + "</ConsultarNfseRpsResposta>");
      modelos["canc" + sufixo + ".xml"] =
          Modelo(tag, "CancelarNfse", "<CancelarNfseResposta><RetCancelamento><NfseCancelamento><Confirmacao>"
                                      "<DataHora>2026-01-06T09:00:00</DataHora></Confirmacao></NfseCancelamento>"
                                      "</RetCancelamento></CancelarNfseResposta>");
      modelos["conslote" + sufixo + ".xml"] =
          Modelo(tag, "ConsultarLoteRps", "<ConsultarLoteRpsResposta><Situacao>4</Situacao><ListaNfse>" + nota +
                                              "</ListaNfse></ConsultarLoteRpsResposta>");
      modelos["rejeita" + sufixo + ".xml"] =
          Modelo(tag, "RecepcionarLoteRpsSincrono",
                 "<EnviarLoteRpsSincronoResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>{codigo}</Codigo>"
                 "<Mensagem>{mensagem}</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                 "</EnviarLoteRpsSincronoResposta>");
    }
    for (const auto& s : kSistemas)
      if (s.proprias)
        for (const char* m : {"lote", "rps", "canc", "rejeita", "conslote"})
          modelos[std::string(m) + Sufixo(s.tag) + "-" + Rota(s) + ".xml"] =
              s.proprias(modelos[std::string(m) + Sufixo(s.tag) + ".xml"], std::string_view(m) == "lote");
    servico.Iniciar(*pasta, 9125, {modelos.begin(), modelos.end()});
  }
  static void TearDownTestSuite() {
    servico.Parar();
    fs::remove_all(*pasta);
    delete pasta;
  }

  // The component of a municipality on the system, its address the system's route (or its rejecting one).
  // An address given replaces the route's (a port nothing listens on).
  void Preparar(TMotorNFSeX& c, const Sistema& s, bool rejeita, const std::string& salvar,
                const std::string& endereco = "") {
    const std::string url = !endereco.empty() ? endereco
                                              : "https://127.0.0.1:" + std::to_string(servico.porta) + "/" + Rota(s) +
                                                    (rejeita ? "-rejeita" : "");
    const std::string registro = *pasta + "/servicos-" + Rota(s) + (rejeita ? "-r" : "") + ".ini";
    ssltest::GravarArquivo(registro, std::string("[9100009]\r\nNome=Teste\r\nUF=MG\r\nProvedor=") + s.nome +
                                         "\r\nVersao=" + s.versao + "\r\nHomRecepcionar=" + url +
                                         "\r\nHomConsultarNFSeRps=" + url + "-consulta\r\nHomConsultarNFSePorFaixa=" +
                                         url + "-consulta\r\nHomCancelarNFSe=" + url + "-cancela\r\nHomConsultarLote=" + url + "-lote\r\n" +
                                         s.cadastro);
    const auto& cert = ssltest::Padrao();
    auto& conf = c.Configuracoes();
    conf.Arquivos().SetIniServicos(registro);
    conf.Arquivos().SetPathSalvar(salvar);
    conf.Arquivos().Salvar = !salvar.empty();
    conf.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    conf.Geral().SetSSLHttpLib(TSSLHttpLib::httpWinHttp);
    conf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    conf.Geral().Salvar = !salvar.empty();
    conf.WebServices().Salvar = !salvar.empty();
    conf.Certificados().SetDadosPFX(cert.pfx);
    conf.Certificados().SetSenha(cert.senha);
    conf.Certificados().VerificarValidade = false;
    conf.Geral().Emitente.CNPJ = "11222333000181";
    conf.Geral().Emitente.InscMun = "12345";
    conf.Geral().Emitente.WSChaveAutoriz = s.chave;
    conf.Geral().Emitente.WSUser = "usuario";
    conf.Geral().Emitente.WSSenha = "s&nha";
    conf.Geral().Emitente.WSFraseSecr = "frase";
    conf.Geral().Emitente.WSChaveAcesso = "chave-acesso";
    conf.Geral().SetCodigoMunicipio(9100009);
    // An asynchronous batch is followed by the test's own query.
    conf.Geral().ConsultaLoteAposEnvio = false;
    c.NotasFiscais().New().NFSe() = NotaBase();
  }

  static std::string* pasta;
  static nfsex_teste::ServicoMunicipal servico;
};
std::string* PlanasHttps::pasta = nullptr;
nfsex_teste::ServicoMunicipal PlanasHttps::servico;

TEST_F(PlanasHttps, EachSystemIssuesQueriesCancelsAndReadsItsRejection) {
  for (const auto& s : kSistemas) {
    SCOPED_TRACE(Rota(s));
    servico.fake->esquece();
    const std::string salvos = *pasta + "/salvos-" + Rota(s);
    TMotorNFSeX c;
    Preparar(c, s, false, salvos);
    const TmodoEnvio modo = s.assincrono ? meLoteAssincrono : s.unitario ? meUnitario : meLoteSincrono;
    // A system whose service takes calls only with the token it issued gets one first.
    const bool token = std::string(s.nome) == "PublicSoft";
    if (token) {
      c.GerarToken();
      ASSERT_TRUE(c.WebService().GerarToken.Sucesso);
    }
    const std::size_t antesDaEmissao = servico.fake->pedidos().size();
    c.Emitir("7", modo);
    const auto& e = c.WebService().Emite;
    ASSERT_EQ(e.Erros.Count(), 0) << e.Erros[0].Codigo << " " << e.Erros[0].Descricao << "\n" << e.ArquivoRetorno;
    EXPECT_TRUE(e.Sucesso);
    if (!s.assincrono) {
      EXPECT_FALSE(e.NumeroNota.empty());
      if (!s.unitario) EXPECT_EQ(e.Protocolo, "P" + e.NumeroNota);
      EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<Numero>" + e.NumeroNota + "</Numero>"));
    } else {
      EXPECT_EQ(e.Protocolo.front(), 'P');
    }
    auto pedidos = servico.fake->pedidos();
    pedidos.erase(pedidos.begin(), pedidos.begin() + static_cast<std::ptrdiff_t>(antesDaEmissao));
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].acao, s.semAcao ? std::string() : std::string(s.baseAcao) + s.emissao);
    if (std::string(s.nome) == "AEG")
      EXPECT_THAT(pedidos[0].mensagem, HasSubstr("</LoteRps><MetodoInfo><Seguranca><ChaveAcesso>chave-acesso"
                                                 "</ChaveAcesso><ChaveAutorizacao>" + std::string(kChave) +
                                                 "</ChaveAutorizacao></Seguranca>"));
    if (std::string(s.nome) == "Asten")
      EXPECT_THAT(pedidos[0].mensagem, HasSubstr("<Token>" + std::string(kChave) + "</Token><QuantidadeRps>"));
    // The batch carries no integrity digest; the query by RPS below closes with one.
    if (std::string(s.nome) == "iiBrasil") EXPECT_EQ(pedidos[0].mensagem.find("Integridade"), std::string::npos);
    if (std::string(s.nome) == "EloTech")
      EXPECT_THAT(pedidos[0].mensagem, HasSubstr("<Senha>s&amp;nha</Senha><Homologa>true</Homologa>"
                                                 "</IdentificacaoRequerente><LoteRps versao=\"2.03\">"));
    if (std::string(s.nome) == "DataSmart")
      EXPECT_THAT(pedidos[0].corpo, HasSubstr("</nfseDadosMsg><Username>usuario</Username><Password>s&amp;nha</Password>"
                                              "<Prefeitura>BANCO_DEMONSTRACAO</Prefeitura></nfse:GerarNfseEnvio>"));
    if (std::string(s.nome) == "Citta")
      EXPECT_THAT(pedidos[0].corpo, HasSubstr("<soapenv:Body><nfse:RecepcionarLoteRpsSincronoEnvio><LoteRps"));
    if (std::string(s.nome) == "Fiorilli")
      EXPECT_THAT(pedidos[0].corpo, HasSubstr("</EnviarLoteRpsSincronoEnvio><username>usuario</username><password>"));
    if (std::string(s.nome) == "Adm")
      EXPECT_THAT(pedidos[0].mensagem, HasSubstr("<Key>chave-acesso</Key><Auth>" + std::string(kChave) +
                                                 "</Auth><RequestId>usuario</RequestId><QuantidadeRps>"));
    if (s.soap12) {
      // SOAP 1.2: the action travels in the content type, there is no SOAPAction header.
      const auto tipo = pedidos[0].cabecalhos.find("content-type");
      ASSERT_NE(tipo, pedidos[0].cabecalhos.end());
      EXPECT_EQ(tipo->second, "application/soap+xml;action=\"" + pedidos[0].acao + "\"");
      EXPECT_EQ(pedidos[0].cabecalhos.count("soapaction"), 0u);
      EXPECT_THAT(pedidos[0].corpo, HasSubstr("xmlns:soapenv=\"http://www.w3.org/2003/05/soap-envelope\""));
    }
    EXPECT_EQ(pedidos[0].comCertificado, s.certificado);
    EXPECT_THAT(pedidos[0].mensagem, HasSubstr(s.lote));
    EXPECT_EQ(pedidos[0].mensagem.find("<Signature") != std::string::npos, s.assinado);
    if (s.assinado) EXPECT_TRUE(pedidos[0].assinaturaValida);

    const std::size_t antesDaConsulta = servico.fake->pedidos().size();
    c.ConsultarNFSePorRps("15", "A", "1");
    const auto& q = c.WebService().ConsultaNFSeporRps;
    if (s.semConsultaRps) {
      EXPECT_FALSE(q.Sucesso);
      ASSERT_GE(q.Erros.Count(), 1);
      EXPECT_EQ(q.Erros[0].Codigo, "X001");
      EXPECT_EQ(servico.fake->pedidos().size(), antesDaConsulta) << "nothing sent";
    } else {
      EXPECT_TRUE(q.Sucesso);
    }
    // A system without the query by RPS gives the asynchronous batch's note by the batch query.
    std::string numeroAssincrono = q.NumeroNota;
    if (s.assincrono && s.semConsultaRps) {
      c.ConsultarLoteRps(e.Protocolo, "7");
      const auto& l = c.WebService().ConsultaLoteRps;
      EXPECT_TRUE(l.Sucesso) << (l.Erros.Count() ? l.Erros[0].Descricao : "") << "\n" << l.ArquivoRetorno;
      numeroAssincrono = l.NumeroNota;
    }
    // The batch taken asynchronously: the query brings its note into the RPS sent.
    if (s.assincrono) {
      EXPECT_FALSE(numeroAssincrono.empty());
      EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<Numero>" + numeroAssincrono + "</Numero>"));
    }
    if (std::string(s.nome) == "iiBrasil") {
      EXPECT_FALSE(q.NumeroNota.empty());
      EXPECT_THAT(servico.fake->pedidos().back().mensagem, ::testing::ContainsRegex("<Integridade>[0-9a-f]{128}</Integridade></ConsultarNfseRpsEnvio>"));
    }
    TInfCancelamento canc;
    canc.NumeroNFSe = s.assincrono ? numeroAssincrono : e.NumeroNota;
    canc.SerieNFSe = "1";
    canc.CodCancelamento = "2";
    canc.CodVerificacao = "V" + canc.NumeroNFSe;
    canc.MotCancelamento = s.motivo;
    const auto chamadas = servico.fake->pedidos().size();
    c.CancelarNFSe(canc);
    if (s.semCancelamento) {
      EXPECT_FALSE(c.WebService().CancelaNFSe.Sucesso);
      EXPECT_EQ(servico.fake->pedidos().size(), chamadas) << "nothing sent";
    } else {
      EXPECT_TRUE(c.WebService().CancelaNFSe.Sucesso)
          << (c.WebService().CancelaNFSe.Erros.Count() ? c.WebService().CancelaNFSe.Erros[0].Descricao : "");
    }
    if (std::string(s.nome) == "ISSGoiania") {
      EXPECT_THAT(pedidos[0].mensagem, HasSubstr("</InfDeclaracaoPrestacaoServico><Signature "));
      EXPECT_TRUE(pedidos[0].mensagem.ends_with("</Signature></Rps></GerarNfseEnvio>")) << pedidos[0].mensagem;
    }

    if (std::string(s.nome) == "Tributus") {
      // Every call names the key, trimmed and whole, in its query; no saved file holds it.
      pedidos = servico.fake->pedidos();
      ASSERT_GE(pedidos.size(), 3u);
      for (const auto& p : pedidos) EXPECT_EQ(p.consulta, "tokenAuth=Chave Tributus-31&x");
      ArquivosSalvosSem(salvos, {"Tributus-31"});
    }

    if (std::string(s.nome) == "Sigep") {
      // Every call carries the credentials, and no saved file holds the password or the access key.
      for (const auto& p : servico.fake->pedidos()) EXPECT_THAT(p.campos.at("credenciais"), HasSubstr("<usuario>usuario"));
      ArquivosSalvosSem(salvos, {"s&amp;nha", "s&nha", "chave-acesso"});
    }

    if (std::string(s.nome) == "ADPM") {
      // The key goes in the header of every call, and no saved file holds it.
      pedidos = servico.fake->pedidos();
      ASSERT_GE(pedidos.size(), 3u);
      for (const auto& p : pedidos) {
        const auto h = p.cabecalhos.find("authorization");
        ASSERT_NE(h, p.cabecalhos.end());
        EXPECT_EQ(h->second, kChave);
        EXPECT_EQ(p.corpo.find("Chave-ADPM"), std::string::npos);
      }
      EXPECT_GT(ArquivosSalvosSem(salvos, {"Chave-ADPM"}), 0);
    }

    if (std::string(s.nome) == "IPM") {
      // Every call with the issuer's Basic authorization, which the service checks; the batch's own root
      // element goes, its children travel inside the net element.
      for (const auto& p : servico.fake->pedidos()) {
        const auto h = p.cabecalhos.find("authorization");
        ASSERT_NE(h, p.cabecalhos.end());
        EXPECT_EQ(h->second, "Basic dXN1YXJpbzpzJm5oYQ==");
      }
      EXPECT_THAT(pedidos[0].corpo, HasSubstr("<soapenv:Body><net:EnviarLoteRpsSincronoEnvio><LoteRps><NumeroLote>7"));
      // No saved file holds the password, plain or as the header carries it.
      EXPECT_GT(ArquivosSalvosSem(salvos, {"s&nha", "s&amp;nha", "dXN1YXJpbzpzJm5oYQ=="}), 0);
      // Another password is refused by the service.
      TMotorNFSeX x;
      Preparar(x, s, false, "");
      x.Configuracoes().Geral().Emitente.WSSenha = "outra";
      x.ConsultarNFSePorRps("15", "A", "1");
      EXPECT_FALSE(x.WebService().ConsultaNFSeporRps.Sucesso);
      EXPECT_GE(x.WebService().ConsultaNFSeporRps.Erros.Count(), 1);
      EXPECT_TRUE(x.NotasFiscais()[0].XmlNfse().empty());
    }

    {
      // Whatever the system sends, no file the run saved holds a configured secret, as typed or as the
      // message's escaping wrote it.
      std::vector<std::string> segredos{"s&nha", "s&amp;nha", "s&amp;amp;nha", "chave-acesso", "dXN1YXJpbzpzJm5oYQ=="};
      std::string chave = s.chave;
      chave.erase(0, chave.find_first_not_of(' '));
      chave.erase(chave.find_last_not_of(' ') + 1);
      if (chave.size() >= 4) segredos.push_back(chave);
      EXPECT_GT(ArquivosSalvosSem(salvos, segredos), 0);
    }

    TMotorNFSeX r;
    Preparar(r, s, true, "");
    if (token) r.GerarToken();
    r.Emitir("8", modo);
    const auto& er = r.WebService().Emite;
    ASSERT_GE(er.Erros.Count(), 1);
    EXPECT_EQ(er.Erros[0].Codigo, "E515");
    EXPECT_EQ(er.Erros[0].Descricao, "Lote recusado");
    EXPECT_FALSE(er.Sucesso);
  }
}

// A Tributus call that cannot connect: the message and the log name the address with "tokenAuth=***", never
// the key itself.
TEST_F(PlanasHttps, TributusKeyIsMaskedWhenTheConnectionFails) {
  const Sistema& s = *std::find_if(std::begin(kSistemas), std::end(kSistemas),
                                   [](const Sistema& x) { return std::string(x.nome) == "Tributus"; });
  TMotorNFSeX c;
  Preparar(c, s, true, "", "https://127.0.0.1:1/Tributus");
  std::vector<std::string> log;
  c.OnGerarLog = [&log](const std::string& linha, bool&) { log.push_back(linha); };
  c.Emitir("7", meLoteSincrono);
  const auto& e = c.WebService().Emite;
  EXPECT_FALSE(e.Sucesso);
  ASSERT_GE(e.Erros.Count(), 1);
  std::string textos;
  for (int i = 0; i < e.Erros.Count(); ++i) textos += e.Erros[i].Descricao + "\n";
  EXPECT_THAT(textos, HasSubstr("tokenAuth=***"));
  std::string linhas;
  for (const auto& l : log) linhas += l + "\n";
  EXPECT_THAT(linhas, HasSubstr("tokenAuth=***"));
  EXPECT_EQ((textos + linhas).find("Tributus-31"), std::string::npos) << textos << linhas;
}

// PublicSoft's local service issues a token for an access key it knows and takes no other call without one
// it issued: each of two issuers gets its own and sends it; a refused key gives the service's message, and
// the call after it sends no token text. No saved file holds a key, the password or a token.
TEST_F(PlanasHttps, PublicSoftTokenForTheAccessKeyOnTheNextCallsEachIssuerItsOwn) {
  const Sistema& s = *std::find_if(std::begin(kSistemas), std::end(kSistemas),
                                   [](const Sistema& x) { return std::string(x.nome) == "PublicSoft"; });
  servico.fake->esquece();
  const std::string salvos = *pasta + "/salvos-token-PublicSoft";
  TMotorNFSeX a, b, recusado;
  Preparar(a, s, false, salvos + "/a");
  Preparar(b, s, false, salvos + "/b");
  Preparar(recusado, s, false, salvos + "/recusado");
  b.Configuracoes().Geral().Emitente.CNPJ = "99888777000166";
  b.Configuracoes().Geral().Emitente.WSChaveAcesso = "chave-outra";
  recusado.Configuracoes().Geral().Emitente.WSChaveAcesso = "chave-errada";

  // Without a token the service refuses the call.
  a.ConsultarNFSePorRps("15", "A", "1");
  EXPECT_FALSE(a.WebService().ConsultaNFSeporRps.Sucesso);
  EXPECT_EQ(servico.fake->pedidos().back().campos["token"], "");

  a.GerarToken();
  b.GerarToken();
  const std::string ta = a.WebService().GerarToken.Token, tb = b.WebService().GerarToken.Token;
  EXPECT_TRUE(a.WebService().GerarToken.Sucesso);
  EXPECT_TRUE(b.WebService().GerarToken.Sucesso);
  EXPECT_THAT(ta, ::testing::StartsWith("Bearer PST"));
  EXPECT_THAT(tb, ::testing::StartsWith("Bearer PST"));
  EXPECT_NE(ta, tb);
  EXPECT_EQ(servico.fake->pedidos()[1].campos["token"], "chave-acesso");

  a.Emitir("7", meLoteSincrono);
  EXPECT_TRUE(a.WebService().Emite.Sucesso)
      << (a.WebService().Emite.Erros.Count() ? a.WebService().Emite.Erros[0].Descricao : "");
  EXPECT_EQ(servico.fake->pedidos().back().campos["token"], ta);
  b.ConsultarNFSePorRps("15", "A", "1");
  EXPECT_EQ(servico.fake->pedidos().back().campos["token"], tb);
  a.ConsultarNFSePorRps("15", "A", "1");
  EXPECT_TRUE(a.WebService().ConsultaNFSeporRps.Sucesso);
  EXPECT_EQ(servico.fake->pedidos().back().campos["token"], ta);

  recusado.GerarToken();
  const auto& t = recusado.WebService().GerarToken;
  EXPECT_FALSE(t.Sucesso);
  ASSERT_GE(t.Erros.Count(), 1);
  EXPECT_EQ(t.Erros[0].Codigo, "E401");
  EXPECT_EQ(t.Erros[0].Descricao, "Chave de acesso inválida para o município.");
  recusado.ConsultarNFSePorRps("15", "A", "1");
  EXPECT_FALSE(recusado.WebService().ConsultaNFSeporRps.Sucesso);
  EXPECT_EQ(servico.fake->pedidos().back().campos["token"], "");

  EXPECT_GT(ArquivosSalvosSem(salvos, {ta, tb, "Bearer", "chave-acesso", "chave-outra", "chave-errada", "s&nha",
                                       "s&amp;nha"}),
            0);
}

// The first text of an element of that local name under an element whose name begins with `dentroDe`, as
// an XML parser reads it; nullopt when there is none.
std::optional<std::string> TextoSob(dfe::TXmlNode* n, const std::string& nome, const std::string& dentroDe,
                                    bool dentro = false) {
  if (!n) return std::nullopt;
  if (dentro && n->LocalName() == nome) return n->Content();
  dentro = dentro || n->LocalName().starts_with(dentroDe);
  for (const auto& f : n->Childrens())
    if (auto t = TextoSob(f.get(), nome, dentroDe, dentro)) return t;
  return std::nullopt;
}

// A taker whose name holds "&" and "<": each system's message reaches the local service whole, its parser
// reads the name back exactly and the signature still holds over it; where the message travels escaped,
// its own "&amp;" is escaped once more.
TEST_F(PlanasHttps, ATakerNamedWithAmpersandAndTagsReachesEachServiceIntact) {
  const std::string nome = "Joao & Maria <Ltda>";
  for (const auto& s : kSistemas) {
    SCOPED_TRACE(Rota(s));
    servico.fake->esquece();
    TMotorNFSeX c;
    Preparar(c, s, false, "");
    c.NotasFiscais()[0].NFSe().Tomador.RazaoSocial = nome;
    if (std::string(s.nome) == "PublicSoft") c.GerarToken();
    const std::size_t antes = servico.fake->pedidos().size();
    c.Emitir("7", s.assincrono ? meLoteAssincrono : s.unitario ? meUnitario : meLoteSincrono);
    const auto& e = c.WebService().Emite;
    EXPECT_TRUE(e.Sucesso) << (e.Erros.Count() ? e.Erros[0].Codigo + " " + e.Erros[0].Descricao : "");
    const auto pedidos = servico.fake->pedidos();
    if (pedidos.size() != antes + 1) {
      ADD_FAILURE() << "one request expected, " << pedidos.size() - antes << " sent";
      continue;
    }
    const auto& p = pedidos.back();
    // A system that sends the children of the message's root has them read under one element.
    dfe::TXmlDocument doc;
    try {
      doc.LoadFromXml(p.mensagem);
    } catch (const std::exception&) {
      try {
        doc.LoadFromXml("<raiz>" + p.mensagem + "</raiz>");
      } catch (const std::exception& x) {
        ADD_FAILURE() << "the service cannot read the message: " << x.what() << "\n" << p.mensagem;
        continue;
      }
    }
    EXPECT_EQ(TextoSob(doc.Root(), "RazaoSocial", "Tomador").value_or("(sem tomador)"), nome) << p.mensagem;
    if (s.assinado) EXPECT_TRUE(p.assinaturaValida);
    if (p.corpo.find("&lt;" + std::string(s.lote).substr(1)) != std::string::npos)
      EXPECT_THAT(p.corpo, HasSubstr("Joao &amp;amp; Maria &amp;lt;Ltda&amp;gt;"));
  }
}

}  // namespace planas_https_teste
