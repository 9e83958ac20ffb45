// The version 1 municipal systems, each class from its manager's row, on HTTPS against the local municipal
// service in the system's own shape: the batch (or the one generation) is issued and its notes stored, the
// note is found by its RPS and cancelled, and a scripted rejection gives the service's code with no success.
// Each class's settings and emission request are held to reviewed texts.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/abrasf/Unidades.h"
#include "nfse/provider/abrasf/NFSeProviderABRASFv2.h"
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "standins/FakeNFSeBrasil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

namespace unidades_v1_https_teste {

using namespace abrasf2_teste;
using namespace nfse::provider::unidades;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// One class of a version 1 system as the service sees it: its personality, and what its requests hold.
struct Classe {
  const char* nome;  // the registry's provider name, also the route
  TnfseProvedor provedor;
  const TDescricaoUnidadeV1* unidade;
  std::string personalidade;  // the route's lines: style, reply shape, signed groups, certificate
  std::string acaoEmissao;    // the emission's SOAPAction
  const char* corpoEmissao;   // what the emission's body holds (its operation element and message wrapping)
  bool assinado;              // the batch goes signed
  bool certificado = true;    // the connection offers the client certificate
  // Where the system departs from the layout's names, the changes that bring its batch back to them for
  // the schema check (each "from", "to").
  std::vector<std::pair<std::string, std::string>> doLayout = {};
  const char* tag = "outputXML";  // the element its answers come under; empty, straight under the operation's
  const char* cadastro = "";      // the registry's further lines for the municipality
  bool cancela = true;            // the system offers the cancellation
  TVersaoNFSe versao = ve100;     // the layout version the municipality's registry gives
  // The issuer's web-service user and password, for a system that takes them in every call.
  std::pair<const char*, const char*> login = {"", ""};
  // The batch keeps the layout's names, so that the written schema can check it.
  bool esquemaV1 = true;
  // A batch in the Ginfes version 3 schemas, checked as sent against the written file of that name.
  const char* esquemaGinfesV3 = nullptr;
  int municipio = 9100009;    // the municipality's code, which a system's own service may check
  const char* chave = "";     // the issuer's access key, for a system that takes it in every call
  // The system's messages carry no code of their own: its refusal gives the code inside the message.
  bool mensagemSemCodigo = false;
  // The services the system lacks, each refused before anything is sent ("situacao": the batch status), as
  // its snapshot says.
  std::vector<std::string> semServicos = {};
  // The settings snapshot is held by the system's own test, with the registry's namespace in it.
  bool retratoAParte = false;
};

// The registry's provider name of a route: a route for another version of the same system ends in it.
std::string ProvedorDoCadastro(std::string nome) {
  while (!nome.empty() && std::isdigit(static_cast<unsigned char>(nome.back()))) nome.pop_back();
  return nome;
}

// The registry's text of a version.
std::string VersaoDoCadastro(TVersaoNFSe v) { return v == ve101 ? "1.01" : v == ve102 ? "1.02" : "1.00"; }

// The service's answer to a refused batch, as markup in the element its answers come under.
std::string Rejeicao(const std::string& operacao, const std::string& tag) {
  if (tag.empty())
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body><" + operacao + "Response><EnviarLoteRpsResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>"
           "{codigo}</Codigo><Mensagem>{mensagem}</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
           "</EnviarLoteRpsResposta></" + operacao + "Response></soap:Body></soap:Envelope>";
  // An answer element named after the operation's Result is the ABRASF answer itself.
  if (tag.ends_with("Result"))
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body><" + operacao + "Response><" + tag + "><ListaMensagemRetorno><MensagemRetorno><Codigo>{codigo}"
           "</Codigo><Mensagem>{mensagem}</Mensagem></MensagemRetorno></ListaMensagemRetorno></" + tag + "></" +
           operacao + "Response></soap:Body></soap:Envelope>";
  return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/"
                     "soap/envelope/\"><soap:Body><") + operacao + "Response><" + tag + "><EnviarLoteRpsResposta>"
         "<ListaMensagemRetorno><MensagemRetorno><Codigo>{codigo}</Codigo><Mensagem>{mensagem}</Mensagem>"
         "</MensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsResposta></" + tag + "></" + operacao +
         "Response></soap:Body></soap:Envelope>";
}

const std::vector<Classe>& Classes() {
  static const std::vector<Classe> c = {
      {"geNFe", progeNFe, &kGeNFe,
       "estilo=soap11\nabrasf=2\nembrulho=marcacao\nretorno=outputXML\nelemento=inputXML\ncertificado=0\n"
       "assinar=LoteRps InfPedidoCancelamento\n",
       "urn:NFSE#RecepcionarLoteRPS", "<ns1:RecepcionarLoteRPSRequest xmlns:ns1=\"urn:NFSE\"><inputXML>&lt;", true,
       false, {{" id=\"", " Id=\""}}},
      // Its cancellation answer has no Confirmacao level.
      {"CIGA", proCIGA, &kCIGA,
       "estilo=soap11\nabrasf=2\nretorno=outputXML\ntroca=<Confirmacao>|\ntroca=</Confirmacao>|\n",
       NameSpaceAbrasfV2Ws() + "/RecepcionarLoteRps",
       "<nfse:RecepcionarLoteRpsRequest><nfseCabecMsg><![CDATA[<cabecalho versao=\"1.00\" "
       "xmlns=\"http://www.abrasf.org.br/nfse.xsd\">",
       false, true, {{" versao=\"1.00\"", ""}}},
      {"BHISS", proBHISS, &kBHISS,
       "estilo=soap11\nabrasf=2\nretorno=outputXML\nassinar=InfRps LoteRps InfPedidoCancelamento\n",
       "http://ws.bhiss.pbh.gov.br/RecepcionarLoteRps",
       "<ws:RecepcionarLoteRpsRequest><nfseCabecMsg><![CDATA[<cabecalho versao=\"1.00\" "
       "xmlns=\"http://www.abrasf.org.br/nfse.xsd\">",
       true, true, {{" versao=\"1.00\"", ""}}},
      // Only the message goes, in CDATA, with an empty SOAPAction.
      {"DBSeller", proDBSeller, &kDBSeller, "estilo=soap11\nabrasf=2\nretorno=return\nelemento=xml\nassinar=LoteRps\n",
       "", "<e:RecepcionarLoteRps><xml><![CDATA[<EnviarLoteRpsEnvio", true, true, {}, "return"},
      {"Contass", proContass, &kContass, "estilo=soap11\nabrasf=2\nretorno=return\nelemento=xml\nassinar=LoteRps\n",
       "", "<e:RecepcionarLoteRps><xml><![CDATA[<EnviarLoteRpsEnvio", true, true, {}, "return"},
      // The queries travel as markup without their ABRASF element; every answer comes under a lower-case
      // element that stands for the ABRASF one.
      {"FISSLex", proFISSLex, &kFISSLex,
       "estilo=soap11\nabrasf=2\nembrulho=marcacao\nraizRenomeada=minusculas\nassinar=LoteRps\n"
       "raiz.Consultarloterpsenvio=ConsultarLoteRpsEnvio\nraiz.Consultarsituacaoloterpsenvio=ConsultarSituacaoLoteRpsEnvio\n"
       "raiz.Consultarnfserpsenvio=ConsultarNfseRpsEnvio\nraiz.Consultarnfseenvio=ConsultarNfseEnvio\n",
       "FISS-LEXaction/AWS_RECEPCIONARLOTERPS.Execute",
       "<fiss:WS_RecepcionarLoteRps.Execute><fiss:Enviarloterpsenvio>&lt;EnviarLoteRpsEnvio", true, true,
       {{" id=\"", " Id=\""}}, "Enviarloterpsresposta"},
      // Each RPS signed, not the batch; no client certificate.
      {"GovBr", proGovBR, &kGovBr,
       "estilo=soap11\nabrasf=2\nembrulho=marcacao\nelemento=xmlEnvio\nretorno=outputXML\ncertificado=0\nassinar=InfRps InfPedidoCancelamento\n",
       "http://tempuri.org/INFSEGeracao/RecepcionarLoteRps", "<tem:RecepcionarLoteRps><tem:xmlEnvio>&lt;EnviarLoteRpsEnvio",
       true, false, {{" id=\"", " Id=\""}}},
      // In the test environment the host's alias is "teste".
      {"Horus", proHorus, &kHorus, "estilo=soap11\nabrasf=2\nelemento=xml\nretorno=return\n",
       "http://teste.horusinformatica.com.br/service?wsdl#EnviarLoteRpsEnvio",
       "<ser:EnviarLoteRpsEnvio><xml>&lt;EnviarLoteRpsEnvio", false, true, {{" versao=\"1.00\"", ""}}, "return"},
      // SOAP 1.2: the message itself inside the operation element, the answer its operation's Result.
      {"ISSCuritiba", proISSCuritiba, &kISSCuritiba,
       "estilo=soap12\nabrasf=2\nembrulho=marcacao\nmensagemNaOperacao=1\nraizRenomeada=resultado\nassinar=LoteRps\n",
       "http://www.e-governeapps2.com.br/RecepcionarLoteRps",
       "<soapenv:Header/><soapenv:Body><RecepcionarLoteRps xmlns=\"http://www.e-governeapps2.com.br/\"><EnviarLoteRpsEnvio "
       "xmlns=\"http://www.e-governeapps2.com.br/iss/nfse.xsd\">",
       true, true, {{"http://www.e-governeapps2.com.br/iss/nfse.xsd", NameSpaceAbrasfV1()}, {" id=\"", " Id=\""}},
       "RecepcionarLoteRpsResult"},
      // The namespace and the SOAPAction base from the municipality's registry entry.
      {"ISSIntel", proISSIntel, &kISSIntel,
       "estilo=soap11\nabrasf=2\nembrulho=marcacao\nmensagemNaOperacao=1\nraizRenomeada=mesma\n"
       "assinar=LoteRps InfPedidoCancelamento\n",
       "urn:issintel.teste#RecepcionarLoteRps",
       "<urn:RecepcionarLoteRps><EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\">", true, true,
       {{" versao=\"1.00\"", ""}}, "", "HomNameSpace=urn:issintel.teste\r\nHomSoapAction=urn:issintel.teste#\r\n"},
      // The layout version "1", the pair escaped, an empty SOAPAction, the namespace the test address.
      {"ISSNatal", proISSNatal, &kISSNatal, "estilo=soap11\nabrasf=2\nassinar=InfRps LoteRps InfPedidoCancelamento\n", "",
       "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
       "xmlns:wsn=\"https://wsnfsev1homologacao.natal.rn.gov.br:8443\"><soapenv:Header/><soapenv:Body>"
       "<wsn:RecepcionarLoteRpsRequest><nfseCabecMsg>&lt;cabecalho versao=\"1\"",
       true},
      // Each message escaped in inputXML under an element declaring the city's namespace.
      {"ISSRecife", proISSRecife, &kISSRecife, "estilo=soap11\nabrasf=2\nelemento=inputXML\nretorno=outputXML\n",
       "http://nfse.recife.pe.gov.br/RecepcionarLoteRps",
       "<RecepcionarLoteRpsRequest xmlns=\"http://nfse.recife.pe.gov.br/\"><inputXML>&lt;EnviarLoteRpsEnvio", false,
       true, {{"<ValorTotalRecebido>0.00</ValorTotalRecebido>", ""}}},
      {"ISSRio", proISSRio, &kISSRio, "estilo=soap11\nabrasf=2\nelemento=inputXML\nretorno=outputXML\n",
       "http://notacarioca.rio.gov.br/RecepcionarLoteRps",
       "<RecepcionarLoteRpsRequest xmlns=\"http://notacarioca.rio.gov.br/\"><inputXML>&lt;EnviarLoteRpsEnvio", false},
      // Whole values without decimals, the RPS Id the number's digits; no cancellation.
      {"ISSSalvador", proISSSalvador, &kISSSalvador,
       "estilo=soap11\nabrasf=2\nretorno={operacao}Result\ndataRecebimento=DD/MM/YYYY\nassinar=InfRps LoteRps\n",
       "http://tempuri.org/IEnvioLoteRPS/EnviarLoteRPS", "<tem:EnviarLoteRPS><tem:loteXML><![CDATA[<EnviarLoteRpsEnvio", true,
       true, {{" id=\"", " Id=\""}}, "EnviarLoteRPSResult", "", false},
      // The message as markup inside xml, no client certificate, the answers under the operation's Result.
      {"Lexsom", proLexsom, &kLexsom,
       "estilo=soap11\nabrasf=2\nembrulho=marcacao\nelemento=xml\nretorno={operacao}Result\ncertificado=0\n"
       "assinar=LoteRps InfPedidoCancelamento\n",
       "http://tempuri.org/RecebeLoteRPS",
       "<RecebeLoteRPS xmlns=\"http://tempuri.org/\"><xml><EnviarLoteRpsEnvio", true, false, {{" id=\"", " Id=\""}},
       "RecebeLoteRPSResult"},
      // Wrapped twice, an empty SOAPAction, no client certificate; the service description's ";" as "&#xd;".
      {"MetropolisWeb", proMetropolisWeb, &kMetropolisWeb,
       "estilo=soap11\nabrasf=2\ncertificado=0\nassinar=InfRps LoteRps InfPedidoCancelamento\n", "",
       "<end:RecepcionarLoteRps><RecepcionarLoteRpsRequest><nfseCabecMsg>&lt;cabecalho", true, false,
       {{" id=\"", " Id=\""}}},
      // Escaped in xml under a lower-case operation in the service namespace, "urn:" actions, the answers
      // under return; one batch of up to three RPS goes by the limited send.
      {"Thema", proThema, &kThema,
       "estilo=soap11\nabrasf=2\nelemento=xml\nretorno=return\nassinar=InfRps LoteRps InfPedidoCancelamento\n",
       "urn:recepcionarLoteRpsLimitado",
       "<recepcionarLoteRpsLimitado xmlns=\"http://server.nfse.thema.inf.br\"><xml>&lt;EnviarLoteRpsEnvio", true, true,
       {{" id=\"", " Id=\""}}, "return"},
      // The header and the message escaped in header and parameters, an empty SOAPAction, no client
      // certificate; each message in its own namespace under "p", its types under "p1".
      {"SpeedGov", proSpeedGov, &kSpeedGov,
       "estilo=soap11\nabrasf=2\nelemento=parameters\nretorno=return\ncertificado=0\n"
       "troca=EnviarLoteRpsResposta|RecepcionarLoteRpsResposta\n",
       "", "<nfse:RecepcionarLoteRps><header>&lt;p:cabecalho versao=\"1\" xmlns:p=\"http://www.speedgov.com.br/cabecalho_v1.xsd\"&gt;"
       "&lt;versaoDados&gt;1&lt;/versaoDados&gt;&lt;/p:cabecalho&gt;</header><parameters>&lt;p:EnviarLoteRpsEnvio", false, false,
       {{"http://www.speedgov.com.br/enviar_lote_rps_envio_v1.xsd", NameSpaceAbrasfV1()},
        {"http://www.speedgov.com.br/tipos_v1.xsd", NameSpaceAbrasfV1()}},
       "return"},
      // Version 1.00 in the test environment: the message as markup in its tin operation, its root sent as
      // Arg, its namespace on the test host; the SOAPAction keeps the production namespace.
      {"Tinus", proTinus, &kTinus,
       "estilo=soap11\nabrasf=2\nembrulho=marcacao\nmensagemNaOperacao=1\nraizRenomeada=resultado\nraizArg=1\n"
       "assinar=InfRps LoteRps InfPedidoCancelamento\n",
       "http://www.tinus.com.br/WSNFSE.RecepcionarLoteRps.RecepcionarLoteRps",
       "<tin:RecepcionarLoteRps><Arg xmlns=\"http://www2.tinus.com.br\">", true, true,
       {{"http://www2.tinus.com.br", NameSpaceAbrasfV1()}, {" id=\"", " Id=\""}}, "RecepcionarLoteRpsResult"},
      // The fixed version "3" header and the message in CDATA of arg0 and arg1, an empty SOAPAction; the
      // messages in the schema namespace with one slash after the scheme.
      {"DSF", proDSF, &kDSF, "estilo=soap11\nabrasf=2\nelemento=arg1\nretorno=return\nassinar=LoteRps InfPedidoCancelamento\n",
       "", "<nfse:RecepcionarLoteRpsV3><arg0><![CDATA[<ns2:cabecalho versao=\"3\" xmlns:ns2=\"http:/www.abrasf.org.br/nfse.xsd\">"
       "<versaoDados>3</versaoDados></ns2:cabecalho>]]></arg0><arg1><![CDATA[<EnviarLoteRpsEnvio xmlns=\"http:/www.abrasf.org.br/nfse.xsd\">",
       true, true, {{"http:/www.abrasf.org.br/nfse.xsd", NameSpaceAbrasfV1()}, {" versao=\"1.00\"", ""}}, "return"},
      // The pair escaped in e:Nfsecabecmsg and e:Nfsedadosmsg under the ".Execute" operation, the answers
      // under Outputxml; the batch's Id "L" and its number, the RPS's its digits and series.
      {"Abaco", proAbaco, &kAbaco, "estilo=soap11\nabrasf=2\nelemento=Nfsedadosmsg\nretorno=Outputxml\nassinar=LoteRps\n",
       "http://www.e-nfs.com.braction/ARECEPCIONARLOTERPS.Execute",
       "<e:RecepcionarLoteRPS.Execute><e:Nfsecabecmsg>&lt;cabecalho versao=\"201001\" xmlns=\"http://www.e-nfs.com.br\"&gt;"
       "&lt;versaoDados&gt;V2010&lt;/versaoDados&gt;&lt;/cabecalho&gt;</e:Nfsecabecmsg><e:Nfsedadosmsg>&lt;EnviarLoteRpsEnvio "
       "xmlns=\"http://www.e-nfs.com.br\"&gt;&lt;LoteRps id=\"L7\"",
       true, true, {{"http://www.e-nfs.com.br", NameSpaceAbrasfV1()}, {" id=\"15A\"", " id=\"Rps_15A\""}, {" id=\"", " Id=\""}},
       "Outputxml"},
      // 1.01: the same with messages in no namespace, the header still in Abaco's. (The RPS's short Id is
      // no schema identifier: it is given one for the layout check.)
      {"Abaco101", proAbaco, &kAbaco101, "estilo=soap11\nabrasf=2\nelemento=Nfsedadosmsg\nretorno=Outputxml\nassinar=LoteRps\n",
       "http://www.e-nfs.com.braction/ARECEPCIONARLOTERPS.Execute",
       "<e:Nfsecabecmsg>&lt;cabecalho versao=\"201001\" xmlns=\"http://www.e-nfs.com.br\"&gt;&lt;versaoDados&gt;V2010"
       "&lt;/versaoDados&gt;&lt;/cabecalho&gt;</e:Nfsecabecmsg><e:Nfsedadosmsg>&lt;EnviarLoteRpsEnvio&gt;&lt;LoteRps id=\"L7\"",
       true, true,
       {{"<EnviarLoteRpsEnvio>", "<EnviarLoteRpsEnvio xmlns=\"" + NameSpaceAbrasfV1() + "\">"},
        {" id=\"15A\"", " id=\"Rps_15A\""}, {" id=\"", " Id=\""}},
       "Outputxml", "", true, ve101},
      // The message alone in CDATA of xml under a lower-case ns2 operation, no SOAPAction, no certificate.
      {"SilTecnologia", proSilTecnologia, &kSilTecnologia,
       "estilo=soap11\nabrasf=2\nelemento=xml\nretorno=return\ncertificado=0\nassinar=LoteRps\n", "",
       "<ns2:recepcionarLoteRps><xml><![CDATA[<EnviarLoteRpsEnvio", true, false, {}, "return"},
      // The message escaped in inputXML under the Request element declaring Tiplan's namespace.
      {"Tiplan", proTiplan, &kTiplan, "estilo=soap11\nabrasf=2\nelemento=inputXML\nretorno=outputXML\nassinar=LoteRps\n",
       "http://www.nfe.com.br/RecepcionarLoteRps",
       "<RecepcionarLoteRpsRequest xmlns=\"http://www.nfe.com.br/\"><inputXML>&lt;EnviarLoteRpsEnvio", true},
      // The message as markup in its sis operation, its root in the service namespace declared by the
      // envelope, then the user and password, both escaped; the answers under the operation's Result.
      {"SimplISS", proSimplISS, &kSimplISS,
       "estilo=soap11\nabrasf=2\nembrulho=marcacao\nraizRenomeada=resultado\ncertificado=0\nnsDoEnvelope=1\n"
       "raiz.EnviarLoteRpsEnvio=EnviarLoteRpsEnvio\nraiz.ConsultarSituacaoLoteRpsEnvio=ConsultarSituacaoLoteRpsEnvio\n"
       "raiz.ConsultarLoteRpsEnvio=ConsultarLoteRpsEnvio\nraiz.ConsultarNfseRpsEnvio=ConsultarNfseRpsEnvio\n"
       "raiz.ConsultarNfseEnvio=ConsultarNfseEnvio\nraiz.CancelarNfseEnvio=CancelarNfseEnvio\n"
       "exige.P1=fiscal & cia\nexige.P2=<&'x\"y>\n",
       "http://www.sistema.com.br/Sistema.Ws.Nfse/INfseService/RecepcionarLoteRps",
       "<sis:RecepcionarLoteRps><sis:EnviarLoteRpsEnvio><nfse:LoteRps id=\"Lote_7\">", false, false,
       {{"<EnviarLoteRpsEnvio ", "<nfse:EnviarLoteRpsEnvio "}, {"</EnviarLoteRpsEnvio>", "</nfse:EnviarLoteRpsEnvio>"},
        {"http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd", NameSpaceAbrasfV1()}, {" id=\"", " Id=\""}},
       "RecepcionarLoteRpsResult", "", true, ve100, {"fiscal & cia", "<&'x\"y>"}},
      // The bare message as the body, only its root qualified by ns3, an empty SOAPAction; the answers by
      // their reply element.
      {"Betha", proBetha, &kBetha,
       "estilo=soap11\nabrasf=2\nembrulho=marcacao\nraizRenomeada=mesma\nassinar=InfRps LoteRps InfPedidoCancelamento\n"
       "raiz.ConsultarNfsePorRpsEnvio=ConsultarNfseRpsEnvio\n",
       "", "<soapenv:Body><ns3:EnviarLoteRpsEnvio xmlns:ns3=\"http://www.betha.com.br/e-nota-contribuinte-ws\"><LoteRps Id=\"Lote_7\">",
       true, true,
       {{"<ns3:EnviarLoteRpsEnvio xmlns:ns3=\"http://www.betha.com.br/e-nota-contribuinte-ws\">",
         "<EnviarLoteRpsEnvio xmlns=\"" + NameSpaceAbrasfV1() + "\">"},
        {"</ns3:EnviarLoteRpsEnvio>", "</EnviarLoteRpsEnvio>"},
        {"<CondicaoPagamento><Condicao>A_VISTA</Condicao></CondicaoPagamento>", ""}},
       ""},
      // The fixed header in the SOAP header, the message escaped in tem:xmlEnvio without the layout's
      // namespace, no client certificate; each answer under its operation's Result.
      {"Pronim", proPronim, &kPronim,
       "estilo=soap11\nabrasf=2\nelemento=xmlEnvio\nretorno={operacao}Result\ncertificado=0\nassinar=LoteRps\n",
       "http://tempuri.org/INFSEGeracao/RecepcionarLoteRps",
       "<soapenv:Header><tem:cabecalho versao=\"1.00\"><tem:versaoDados>1.00</tem:versaoDados></tem:cabecalho>"
       "</soapenv:Header><soapenv:Body><tem:RecepcionarLoteRps><tem:xmlEnvio>&lt;EnviarLoteRpsEnvio&gt;&lt;LoteRps "
       "id=\"Lote_7\"&gt;",
       true, false,
       {{"<EnviarLoteRpsEnvio>", "<EnviarLoteRpsEnvio xmlns=\"" + NameSpaceAbrasfV1() + "\">"}, {" id=\"", " Id=\""}},
       "RecepcionarLoteRpsResult"},
      // The message in CDATA of XML under its ns2 operation, an empty SOAPAction, no client certificate; the
      // query by RPS answered under ConsultarNfseResposta; the cancellation's number sent in fifteen digits.
      {"Publica", proPublica, &kPublica,
       "estilo=soap11\nabrasf=2\nelemento=XML\nretorno=return\ncertificado=0\n"
       "assinar=LoteRps InfPedidoCancelamento\ntroca=ConsultarNfseRpsResposta|ConsultarNfseResposta\n",
       "", "<ns2:RecepcionarLoteRps><XML><![CDATA[<EnviarLoteRpsEnvio xmlns=\"http://www.publica.inf.br\"><LoteRps "
       "id=\"Lote_7\" versao=\"1.00\">",
       true, false,
       {{"http://www.publica.inf.br", NameSpaceAbrasfV1()}, {" versao=\"1.00\"", ""}, {" id=\"", " Id=\""}}, "return"},
      // Each message after its XML declaration, escaped in xml under an operation declaring the service
      // namespace, the answers under its Result; its own group names keep the batch out of the layout's
      // schema.
      {"ISSNet", proISSNet, &kISSNet,
       "estilo=soap11\nabrasf=2\nelemento=xml\nretorno={operacao}Result\nassinar=LoteRps InfPedidoCancelamento\n",
       "http://www.issnetonline.com.br/webservice/nfd/RecepcionarLoteRps",
       "<RecepcionarLoteRps xmlns=\"http://www.issnetonline.com.br/webservice/nfd\"><xml>&lt;?xml version=\"1.0\" "
       "encoding=\"UTF-8\"?&gt;&lt;EnviarLoteRpsEnvio",
       true, true, {}, "RecepcionarLoteRpsResult", "", true, ve100, {"", ""}, false},
      // The header and the message escaped in cabec and msg under an operation declaring the .NET default
      // namespace, the answers under each operation's Result; the messages in WebISS's namespace.
      {"WebISS", proWebISS, &kWebISS,
       "estilo=soap11\nabrasf=2\nelemento=msg\nretorno={operacao}Result\nassinar=LoteRps\n",
       "http://tempuri.org/INfseServices/RecepcionarLoteRps",
       "<RecepcionarLoteRps xmlns=\"http://tempuri.org/\"><cabec>&lt;cabecalho versao=\"1.00\" "
       "xmlns=\"http://www.abrasf.org.br/nfse\"&gt;&lt;versaoDados&gt;1.00&lt;/versaoDados&gt;&lt;/cabecalho&gt;"
       "</cabec><msg>&lt;EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse\"&gt;",
       true, true, {{"http://www.abrasf.org.br/nfse\"", "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\""}},
       "RecepcionarLoteRpsResult"},
      // The fixed version 3 header and the message escaped in arg0 and arg1, the SOAPAction the bare
      // operation; each message in its own schema's namespace, the RPS under tipos.
      {"ISSSJP", proISSSJP, &kISSSJP, "estilo=soap11\nabrasf=2\nelemento=arg1\nretorno=return\nassinar=LoteRps\n",
       "RecepcionarLoteRpsV3",
       "<nfse:nfse_RecepcionarLoteRpsV3><arg0>&lt;ns2:cabecalho versao=\"3\" xmlns:ns2=\"http://nfse.sjp.pr.gov.br/"
       "cabecalho_v03.xsd\"&gt;&lt;versaoDados&gt;3&lt;/versaoDados&gt;&lt;/ns2:cabecalho&gt;</arg0><arg1>"
       "&lt;EnviarLoteRpsEnvio xmlns=\"http://nfse.sjp.pr.gov.br/servico_enviar_lote_rps_envio_v03.xsd\"",
       true, true,
       {{"http://nfse.sjp.pr.gov.br/servico_enviar_lote_rps_envio_v03.xsd", NameSpaceAbrasfV1()},
        {"http://nfse.sjp.pr.gov.br/tipos_v03.xsd", NameSpaceAbrasfV1()}},
       "return"},
      // The version 3 schemas: the fixed header escaped in Cabecalho and the message in an element named
      // after its request under a V3 operation declaring the city's namespace, an empty SOAPAction; the
      // answers straight under the operation's response; its own cancellation.
      {"ISSFortaleza", proISSFortaleza, &kISSFortaleza,
       "estilo=soap11\nabrasf=2\nembrulho=marcacao\nraizRenomeada=mesma\nassinar=LoteRps\n"
       "elemento=EnviarLoteRpsEnvio|ConsultarLoteRpsEnvio|ConsultarSituacaoLoteRpsEnvio|ConsultarNfseRpsEnvio|"
       "ConsultarNfseEnvio|CancelarNfseEnvio\n",
       "",
       "<ns1:RecepcionarLoteRpsV3 xmlns:ns1=\"http://isshomo.sefin.fortaleza.ce.gov.br\"><Cabecalho>&lt;ns2:cabecalho "
       "versao=\"3\" xmlns:ns2=\"http://www.ginfes.com.br/cabecalho_v03.xsd\"&gt;&lt;versaoDados&gt;3&lt;/versaoDados&gt;"
       "&lt;/ns2:cabecalho&gt;</Cabecalho><EnviarLoteRpsEnvio>&lt;ns3:EnviarLoteRpsEnvio",
       true, true,
       {}, "", "", true, ve100, {"", ""}, true, "servico_enviar_lote_rps_envio"},
      // One RPC address: each call one typed argument, the batch escaped in xml, then the municipality, the
      // provider's CNPJ and the access key; no certificate, nothing signed, its own batch and answers.
      {.nome = "NFSeBrasil", .provedor = proNFSeBrasil, .unidade = &kNFSeBrasil,
       .personalidade = "estilo=soap11\ncertificado=0\nelemento=xml|protocolo|numeroRPS|numeroNFSE\n"
                        "nfsebrasil=9100164\nusuario=11222333000181\nsenha=chave&9x\n",
       .acaoEmissao = "urn:loterpswsdl#tm_lote_rps_service.importarLoteRPS",
       .corpoEmissao = "<urn:tm_lote_rps_service.importarLoteRPS soapenv:encodingStyle=\"http://schemas.xmlsoap.org/"
                       "soap/encoding/\"><xml xsi:type=\"xsd:string\">&lt;EnviarLoteRpsEnvio xmlns:xs=",
       .assinado = false, .certificado = false,
       .cadastro = "HomXMLNameSpace=http://nfsebrasil.teste/nfse/rps/xsd/rps.xsd\" "
                   "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\r\n",
       .esquemaV1 = false, .municipio = 9100164, .chave = "CHAVE&9X", .mensagemSemCodigo = true,
       .semServicos = {"situacao"}, .retratoAParte = true},
  };
  return c;
}

class UnidadesV1Https : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    RegistrarUnidades();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-v1-" + std::to_string(::getpid()));
    fs::remove_all(*pasta);
    fs::create_directories(*pasta);
    std::string ini;
    std::vector<std::pair<std::string, std::string>> arquivos;
    for (const auto& k : Classes()) {
      ini += "[/" + std::string(k.nome) + "]\n" + k.personalidade;
      // The refusing route answers in the shape of the same system, without keeping anything.
      std::string semEstado = k.personalidade;
      if (const std::size_t i = semEstado.find("abrasf=2\n"); i != std::string::npos) semEstado.replace(i, 9, "");
      ini += "[/" + std::string(k.nome) + "-rejeita]\n" + semEstado +
             "desfecho=rejeicao\ncodigo=E515\nmensagem=Lote recusado\nmodelo=rejeita-" + k.nome + ".xml\n";
      const std::string op =
          k.acaoEmissao.empty() ? "RecepcionarLoteRps" : k.acaoEmissao.substr(k.acaoEmissao.find_last_of("/#:") + 1);
      // The route's own renamings apply to its refusal as to its other answers.
      std::string rejeicao = Rejeicao(op, k.tag);
      std::stringstream linhas(k.personalidade);
      for (std::string linha; std::getline(linhas, linha);)
        if (linha.starts_with("troca=") && linha.find('|') != std::string::npos)
          qv::text::TrocaTodos(rejeicao, linha.substr(6, linha.find('|') - 6), linha.substr(linha.find('|') + 1));
      arquivos.emplace_back("rejeita-" + std::string(k.nome) + ".xml", rejeicao);
    }
    // ISSIntel's answer with a message in both cases of its element names, a bare "&" in one.
    ini += "[/ISSIntel-casos]\nestilo=soap11\nmodelo=issintel-casos.xml\n";
    arquivos.emplace_back("issintel-casos.xml",
                          "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                          "<RecepcionarLoteRpsResponse><EnviarLoteRpsResposta><ListaMensagemRetorno><MensagemRetorno>"
                          "<Codigo>E1</Codigo><Mensagem>Lote recusado</Mensagem><codigo>e2</codigo>"
                          "<mensagem>Tomador & prestador iguais</mensagem></MensagemRetorno></ListaMensagemRetorno>"
                          "</EnviarLoteRpsResposta></RecepcionarLoteRpsResponse></soap:Body></soap:Envelope>");
    // Single-generation answers that cannot be stored: an empty list, a note without its RPS.
    const auto geracao = [](const std::string& lista) {
      return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><GerarNfseResponse>"
             "<outputXML>&lt;GerarNfseResposta&gt;" + lista + "&lt;/GerarNfseResposta&gt;</outputXML>"
             "</GerarNfseResponse></soap:Body></soap:Envelope>";
    };
    ini += "[/BHISS-vazia]\nestilo=soap11\nmodelo=geracao-vazia.xml\n[/BHISS-semrps]\nestilo=soap11\nmodelo=geracao-sem-rps.xml\n";
    arquivos.emplace_back("geracao-vazia.xml", geracao("&lt;ListaNfse/&gt;"));
    arquivos.emplace_back("geracao-sem-rps.xml",
                          geracao("&lt;ListaNfse&gt;&lt;CompNfse&gt;&lt;Nfse&gt;&lt;InfNfse&gt;&lt;Numero&gt;9&lt;/Numero&gt;"
                                  "&lt;/InfNfse&gt;&lt;/Nfse&gt;&lt;/CompNfse&gt;&lt;/ListaNfse&gt;"));
    // CIGA's service answering a failure with its HTML error page and a 500.
    // DBSeller's own error element, with a text and without.
    ini += "[/DBSeller-erro]\nestilo=soap11\nelemento=xml\nmodelo=erro-dbseller.xml\n"
           "se.ConsultarNfseRpsEnvio=erro-dbseller-vazio.xml\n";
    for (const auto& [arquivo, mensagem] : {std::pair<std::string, std::string>{"erro-dbseller.xml", "Lote sem assinatura"},
                                            {"erro-dbseller-vazio.xml", ""}})
      arquivos.emplace_back(arquivo, "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                                     "<ns1:Resposta xmlns:ns1=\"urn:x\"><return>&lt;EnviarLoteRpsResposta&gt;"
                                     "&lt;ErroWebServiceResposta&gt;&lt;CodigoErro&gt;E77&lt;/CodigoErro&gt;&lt;MensagemErro&gt;" +
                                         mensagem + "&lt;/MensagemErro&gt;&lt;/ErroWebServiceResposta&gt;"
                                     "&lt;/EnviarLoteRpsResposta&gt;</return></ns1:Resposta></soap:Body></soap:Envelope>");
    // Thema's synchronous batch answered with its note.
    ini += "[/Thema-sincrono]\nestilo=soap11\nmodelo=thema-sincrono.xml\n";
    arquivos.emplace_back("thema-sincrono.xml",
                          "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                          "<ns2:recepcionarLoteRpsLimitadoResponse xmlns:ns2=\"http://server.nfse.thema.inf.br\"><return>"
                          "&lt;EnviarLoteRpsResposta&gt;"
                          "&lt;Protocolo&gt;P77&lt;/Protocolo&gt;&lt;ListaNfse&gt;&lt;CompNfse&gt;&lt;Nfse&gt;&lt;InfNfse&gt;"
                          "&lt;Numero&gt;901&lt;/Numero&gt;&lt;CodigoVerificacao&gt;AB12&lt;/CodigoVerificacao&gt;"
                          "&lt;IdentificacaoRps&gt;&lt;Numero&gt;15&lt;/Numero&gt;&lt;Serie&gt;A&lt;/Serie&gt;&lt;Tipo&gt;1"
                          "&lt;/Tipo&gt;&lt;/IdentificacaoRps&gt;&lt;/InfNfse&gt;&lt;/Nfse&gt;&lt;/CompNfse&gt;&lt;/ListaNfse&gt;"
                          "&lt;/EnviarLoteRpsResposta&gt;</return></ns2:recepcionarLoteRpsLimitadoResponse></soap:Body>"
                          "</soap:Envelope>");
    ini += "[/CIGA-html]\nestilo=soap11\nstatus=500\ncontentType=text/html; charset=utf-8\nmodelo=erro-ciga.html\n";
    arquivos.emplace_back("erro-ciga.html",
                          "<!DOCTYPE html>\n<html><head><title>Erro</title></head><body><div class=\"menu\">In&iacute;cio</div>"
                          "<div class=\"error\">\n  Inscri&ccedil;&atilde;o <b>12345</b> n&atilde;o habilitada &amp; "
                          "bloqueada\n</div></body></html>");
    arquivos.emplace_back("municipio.ini", ini);
    servico.Iniciar(*pasta, 9124, arquivos);
  }
  static void TearDownTestSuite() {
    servico.Parar();
    fs::remove_all(*pasta);
    delete pasta;
  }

  // The component of a municipality on the system, every service at its route (or its refusing one).
  void Preparar(TMotorNFSeX& c, const Classe& k, const std::string& sufixo) {
    const std::string url = "https://127.0.0.1:" + std::to_string(servico.porta) + "/" + k.nome + sufixo;
    const std::string registro = *pasta + "/servicos-" + k.nome + sufixo + ".ini";
    ssltest::GravarArquivo(registro, "[" + std::to_string(k.municipio) + "]\r\nNome=Teste\r\nUF=MG\r\nProvedor=" +
                                         ProvedorDoCadastro(k.nome) + "\r\nVersao=" + VersaoDoCadastro(k.versao) +
                                         "\r\nHomRecepcionar=" + url + "\r\n" + k.cadastro);
    c.Aguardar = [](unsigned) {};
    nfsex_teste::PrepararNoServico(c, registro, k.municipio, [&k](TConfiguracoesNFSe& conf) {
      conf.WebServices().Ambiente = dfeConversao::taHomologacao;
      conf.Geral().Emitente.InscMun = "12345";
      conf.Geral().Emitente.WSUser = k.login.first;
      conf.Geral().Emitente.WSSenha = k.login.second;
      conf.Geral().Emitente.WSChaveAcesso = k.chave;
    });
    c.NotasFiscais().New().NFSe() = NotaBase();
  }

  // The batch as the written version 1 schema takes it, a system in the version 2 namespace moved to the
  // version 1 one first (the layout is the same).
  static bool NoEsquemaV1(const std::string& mensagem, const Classe& k) {
    std::string m = mensagem;
    if (!k.esquemaGinfesV3) qv::text::TrocaTodos(m, NameSpaceAbrasfV2(), NameSpaceAbrasfV1());
    for (const auto& [de, para] : k.doLayout) qv::text::TrocaTodos(m, de, para);
    const std::string arq = *pasta + "/lote-" + k.nome + ".xml";
    ssltest::GravarArquivo(arq, m);
    const std::string esquema =
        k.esquemaGinfesV3 ? "ginfes-v3/" + std::string(k.esquemaGinfesV3) + "_v03.xsd " : std::string("v1/nfse.xsd ");
    const std::string cmd = "xmllint --noout --schema " + std::string(QV_ABRASF_DATA) + "/esquemas/" + esquema +
                            arq + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
  }

  static std::string* pasta;
  static nfsex_teste::ServicoMunicipal servico;
};
std::string* UnidadesV1Https::pasta = nullptr;
nfsex_teste::ServicoMunicipal UnidadesV1Https::servico;

TEST_F(UnidadesV1Https, EachClassIssuesQueriesCancelsAndReadsItsRejection) {
  for (const auto& k : Classes()) {
    SCOPED_TRACE(k.nome);
    servico.fake->esquece();
    TMotorNFSeX c;
    Preparar(c, k, "");
    auto* p = dynamic_cast<TProvedorDeclarativoAbrasfV1*>(c.Provider().get());
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(&p->Descricao(), k.unidade) << "the manager's row does not give this unit";
    c.Emitir("7", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    ASSERT_EQ(e.Erros.Count(), 0) << e.Erros[0].Codigo << " " << e.Erros[0].Descricao << "\n" << e.ArquivoRetorno;
    EXPECT_TRUE(e.Sucesso);
    EXPECT_FALSE(e.Protocolo.empty());
    const auto& l = c.WebService().ConsultaLoteRps;
    ASSERT_EQ(l.Erros.Count(), 0) << l.Erros[0].Codigo << " " << l.Erros[0].Descricao << "\n" << l.ArquivoRetorno;
    ASSERT_EQ(c.NotasFiscais().Count(), 1u);
    const std::string numero = c.NotasFiscais()[0].NFSe().Numero;
    ASSERT_FALSE(numero.empty());
    EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<Numero>" + numero + "</Numero>"));

    auto pedidos = servico.fake->pedidos();
    ASSERT_FALSE(pedidos.empty());
    const auto& emissao = pedidos[0];
    EXPECT_EQ(emissao.acao, k.acaoEmissao);
    EXPECT_THAT(emissao.corpo, HasSubstr(k.corpoEmissao));
    EXPECT_EQ(emissao.comCertificado, k.certificado);
    EXPECT_EQ(emissao.mensagem.find("<Signature") != std::string::npos, k.assinado);
    if (k.esquemaV1) EXPECT_TRUE(NoEsquemaV1(emissao.mensagem, k)) << emissao.mensagem;
    if (k.provedor == proMetropolisWeb)
      // The line break text reaches the service as the RPS was written and signed: its signature held.
      EXPECT_THAT(emissao.mensagem, HasSubstr("<Discriminacao>Linha 1&amp;#xd;Linha 2</Discriminacao>"));
    if (k.provedor == proISSCuritiba) {
      // SOAP 1.2: the action travels in the content type, there is no SOAPAction header.
      const auto tipo = emissao.cabecalhos.find("content-type");
      ASSERT_NE(tipo, emissao.cabecalhos.end());
      EXPECT_EQ(tipo->second, "application/soap+xml;action=\"" + k.acaoEmissao + "\"");
      EXPECT_EQ(emissao.cabecalhos.count("soapaction"), 0u);
    }
    // The whole request against the reviewed text; QV_UPDATE_GOLDEN=1 rewrites it for review.
    const std::string golden = std::string(QV_ABRASF_DATA) + "/pedidos/" + std::string(k.unidade->Unidade.Provedor) +
                               "-Emissao.xml";
    // The action as it travels: the SOAPAction header, or on SOAP 1.2 the content type.
    const auto tipo = emissao.cabecalhos.find("content-type");
    const bool soap12 = tipo != emissao.cabecalhos.end() && tipo->second.starts_with("application/soap+xml");
    std::string pedido = (soap12 ? "Content-Type: " + tipo->second : "SOAPAction: " + emissao.acao) + "\n" +
                         SemAssinaturas(emissao.corpo) + "\n";
    qv::text::TrocaTodos(pedido, ":" + std::to_string(servico.porta) + "/", ":{porta}/");
    if (std::getenv("QV_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << pedido;
    EXPECT_EQ(pedido, Ler(golden)) << golden;

    c.ConsultarNFSePorRps("15", "A", "1");
    const auto& q = c.WebService().ConsultaNFSeporRps;
    EXPECT_TRUE(q.Sucesso) << (q.Erros.Count() ? q.Erros[0].Descricao : "") << "\n" << q.ArquivoRetorno;
    EXPECT_EQ(q.NumeroNota, numero);
    TInfCancelamento canc;
    canc.NumeroNFSe = numero;
    canc.CodCancelamento = "2";
    canc.MotCancelamento = "Emitida por engano";
    if (!k.cancela) {
      // Not offered: refused before anything is sent, the component idle again.
      const auto antes = servico.fake->pedidos().size();
      c.CancelarNFSe(canc);
      const auto& n = c.WebService().CancelaNFSe;
      ASSERT_EQ(n.Erros.Count(), 1);
      EXPECT_EQ(n.Erros[0].Codigo, "X001");
      EXPECT_EQ(n.Erros[0].Descricao, "Serviço não implementado pelo Provedor.");
      EXPECT_FALSE(n.Sucesso);
      const auto depois = servico.fake->pedidos();
      for (std::size_t i = antes; i < depois.size(); ++i)
        EXPECT_EQ(depois[i].mensagem.find("CancelarNfseEnvio"), std::string::npos) << depois[i].acao;
      EXPECT_EQ(c.Status(), stNFSeIdle);
    } else {
    c.CancelarNFSe(canc);
    const auto& k2 = c.WebService().CancelaNFSe;
    EXPECT_TRUE(k2.Sucesso) << (k2.Erros.Count() ? k2.Erros[0].Descricao : "") << "\n" << k2.ArquivoRetorno;
    EXPECT_GT(k2.RetCancelamento->DataHora, 0);
    // The service holds the note cancelled: a second cancellation is refused.
    c.CancelarNFSe(canc);
    EXPECT_FALSE(c.WebService().CancelaNFSe.Sucesso);
    }

    TMotorNFSeX r;
    Preparar(r, k, "-rejeita");
    r.Emitir("8", meLoteAssincrono);
    const auto& er = r.WebService().Emite;
    ASSERT_GE(er.Erros.Count(), 1);
    EXPECT_EQ(er.Erros[0].Codigo, k.mensagemSemCodigo ? "" : "E515");
    EXPECT_EQ(er.Erros[0].Descricao, k.mensagemSemCodigo ? "E515 - Lote recusado" : "Lote recusado");
    EXPECT_FALSE(er.Sucesso);

    for (const auto& s : k.semServicos) {
      SCOPED_TRACE(s);
      const auto antes = servico.fake->pedidos().size();
      ASSERT_EQ(s, "situacao");
      c.ConsultarSituacao(e.Protocolo, "7");
      const auto& n = c.WebService().ConsultaSituacao;
      // Not offered: the engine's own refusal, not a connection error.
      ASSERT_GE(n.Erros.Count(), 1);
      EXPECT_EQ(n.Erros[0].Codigo, "X001");
      EXPECT_FALSE(n.Sucesso);
      EXPECT_EQ(servico.fake->pedidos().size(), antes);
    }
  }
}

// An HTML error page with an HTTP 500 in place of the SOAP answer is no connection failure: the text of its
// error division is the one message, with an empty code.
TEST_F(UnidadesV1Https, CigaReadsAnHtmlErrorPageAsOneMessageWithAnEmptyCode) {
  const Classe& ciga = Classes()[1];
  ASSERT_EQ(std::string(ciga.nome), "CIGA");
  TMotorNFSeX c;
  Preparar(c, ciga, "-html");
  c.Emitir("9", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_EQ(e.Erros.Count(), 1) << e.Erros[0].Descricao;
  EXPECT_EQ(e.Erros[0].Codigo, "");
  EXPECT_EQ(e.Erros[0].Descricao, "Inscrição 12345 não habilitada & bloqueada");
  EXPECT_FALSE(e.Sucesso);
}

// BHISS's single generation: three RPS go out in one numbered batch inside GerarNfseEnvio and come back as
// three notes; a fourth is refused before anything is sent.
TEST_F(UnidadesV1Https, BhissGeneratesUpToThreeRpsAtOnce) {
  const Classe& bhiss = Classes()[2];
  ASSERT_EQ(std::string(bhiss.nome), "BHISS");
  servico.fake->esquece();
  TMotorNFSeX c;
  Preparar(c, bhiss, "");
  c.NotasFiscais()[0].NFSe().IdentificacaoRps.Numero = "20";
  for (const char* numero : {"21", "22"}) {
    auto& n = c.NotasFiscais().New().NFSe();
    n = NotaBase();
    n.IdentificacaoRps.Numero = numero;
  }
  c.Configuracoes().Geral().Emitente.InscMun = "12.345-a";
  c.Emitir("31", meUnitario);
  const auto& e = c.WebService().Emite;
  ASSERT_EQ(e.Erros.Count(), 0) << e.Erros[0].Codigo << " " << e.Erros[0].Descricao << "\n" << e.ArquivoRetorno;
  EXPECT_TRUE(e.Sucesso);
  ASSERT_EQ(c.NotasFiscais().Count(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(c.NotasFiscais()[i].NFSe().Numero.empty()) << i;
  const auto pedidos = servico.fake->pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].acao, "http://ws.bhiss.pbh.gov.br/GerarNfse");
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("<ws:GerarNfseRequest>"));
  // The registration keeps its letters in this batch.
  EXPECT_THAT(pedidos[0].mensagem,
              HasSubstr("<GerarNfseEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><LoteRps Id=\"Lote_31\" "
                        "versao=\"1.00\"><NumeroLote>31</NumeroLote><Cnpj>11222333000181</Cnpj><InscricaoMunicipal>"
                        "12345a</InscricaoMunicipal><QuantidadeRps>3</QuantidadeRps><ListaRps><Rps>"));

  servico.fake->esquece();
  TMotorNFSeX q;
  Preparar(q, bhiss, "");
  for (const char* numero : {"41", "42", "43"}) {
    auto& n = q.NotasFiscais().New().NFSe();
    n = NotaBase();
    n.IdentificacaoRps.Numero = numero;
  }
  q.Emitir("32", meUnitario);
  const auto& e4 = q.WebService().Emite;
  ASSERT_EQ(e4.Erros.Count(), 1);
  EXPECT_EQ(e4.Erros[0].Codigo, "X003");
  EXPECT_EQ(e4.Erros[0].Descricao, "Conjunto de RPS transmitidos (máximo de 3 RPS) excedido. Quantidade atual: 4");
  EXPECT_FALSE(e4.Sucesso);
  EXPECT_TRUE(servico.fake->pedidos().empty());
}

// A single-generation answer whose list is empty gives "X203", one whose note lacks its RPS stops the
// reading with "X999" naming the missing element; neither is a success.
TEST_F(UnidadesV1Https, BhissGenerationAnswersThatCannotBeStored) {
  const Classe& bhiss = Classes()[2];
  for (const auto& [rota, codigo, texto] :
       {std::tuple{"-vazia", "X203", "Não foi retornado nenhuma NFSe."},
        std::tuple{"-semrps", "X999", "CompNfse sem o elemento IdentificacaoRps"}}) {
    SCOPED_TRACE(codigo);
    TMotorNFSeX c;
    Preparar(c, bhiss, rota);
    c.Emitir("41", meUnitario);
    const auto& e = c.WebService().Emite;
    ASSERT_GE(e.Erros.Count(), 1);
    EXPECT_EQ(e.Erros[0].Codigo, codigo);
    EXPECT_THAT(e.Erros[0].Descricao, HasSubstr(texto));
    EXPECT_FALSE(e.Sucesso);
  }
}

// BHISS's query by a range of note numbers: without a final number the range holds the first alone, the
// registration keeps only its digits; a query by period is not served and nothing goes out.
TEST_F(UnidadesV1Https, BhissQueriesByRange) {
  const Classe& bhiss = Classes()[2];
  servico.fake->esquece();
  TMotorNFSeX c;
  Preparar(c, bhiss, "");
  c.Configuracoes().Geral().Emitente.InscMun = "12.345-a";
  c.ConsultarNFSePorFaixa("7", "");
  const auto pedidos = servico.fake->pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].acao, "http://ws.bhiss.pbh.gov.br/ConsultarNfse");
  EXPECT_EQ(pedidos[0].mensagem,
            "<ConsultarNfseFaixaEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Prestador><Cnpj>11222333000181"
            "</Cnpj><InscricaoMunicipal>12345</InscricaoMunicipal></Prestador><Faixa><NumeroNfseInicial>7"
            "</NumeroNfseInicial></Faixa><Pagina>1</Pagina></ConsultarNfseFaixaEnvio>");
  servico.fake->esquece();
  c.ConsultarNFSePorPeriodo(dfe::EncodeDate(2026, 1, 1), dfe::EncodeDate(2026, 1, 31));
  const auto& r = c.WebService().ConsultaNFSe;
  ASSERT_GE(r.Erros.Count(), 1);
  EXPECT_EQ(r.Erros[0].Codigo, "X001");
  EXPECT_TRUE(servico.fake->pedidos().empty());
}

// DBSeller's namespace is the index of the service at the configured address for the environment, and
// its own error element becomes one error with its code where it holds a text.
TEST_F(UnidadesV1Https, DbsellerNamespaceByAddressAndEnvironmentAndItsErrorElement) {
  const Classe& dbseller = Classes()[3];
  ASSERT_EQ(std::string(dbseller.nome), "DBSeller");
  const std::string url = "https://127.0.0.1:" + std::to_string(servico.porta) + "/DBSeller-erro";
  const std::string registro = *pasta + "/servicos-dbseller-pro.ini";
  ssltest::GravarArquivo(registro, "[9100009]\r\nNome=Teste\r\nUF=MG\r\nProvedor=DBSeller\r\nVersao=1.00\r\n"
                                   "ProRecepcionar=" + url + "\r\nHomRecepcionar=" + url + "\r\n");
  for (const auto ambiente : {dfeConversao::taProducao, dfeConversao::taHomologacao}) {
    servico.fake->esquece();
    TMotorNFSeX c;
    c.Aguardar = [](unsigned) {};
    nfsex_teste::PrepararNoServico(c, registro, 9100009, [ambiente](TConfiguracoesNFSe& conf) {
      conf.WebServices().Ambiente = ambiente;
      conf.Geral().Emitente.InscMun = "12345";
    });
    c.NotasFiscais().New().NFSe() = NotaBase();
    c.Emitir("7", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    ASSERT_EQ(e.Erros.Count(), 1);
    EXPECT_EQ(e.Erros[0].Codigo, "E77");
    EXPECT_EQ(e.Erros[0].Descricao, "Lote sem assinatura");
    EXPECT_FALSE(e.Sucesso);
    const auto pedidos = servico.fake->pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_THAT(pedidos[0].corpo, HasSubstr("xmlns:e=\"https://127.0.0.1:" + std::to_string(servico.porta) +
                                            "/webservice/index/" +
                                            (ambiente == dfeConversao::taProducao ? "producao" : "homologacao") + "\""));
    c.ConsultarNFSePorRps("15", "A", "1");
    // An empty MensagemErro is no error: what is left is the missing note.
    const auto& q = c.WebService().ConsultaNFSeporRps;
    ASSERT_EQ(q.Erros.Count(), 1);
    EXPECT_EQ(q.Erros[0].Codigo, "X203");
  }
}

// FISSLex's queries: the batch query sends only the content of its ABRASF element, as markup in the
// system's lower-case element; an answer without the lower-case element of the NFS-e query has no list.
TEST_F(UnidadesV1Https, FisslexQueriesWithoutTheirAbrasfElement) {
  const Classe& fisslex = Classes()[5];
  ASSERT_EQ(std::string(fisslex.nome), "FISSLex");
  servico.fake->esquece();
  TMotorNFSeX c;
  Preparar(c, fisslex, "");
  c.NotasFiscais()[0].NFSe().IdentificacaoRps.Numero = "51";
  c.Emitir("9", meLoteAssincrono);
  ASSERT_EQ(c.WebService().Emite.Erros.Count(), 0);
  ASSERT_EQ(c.WebService().ConsultaLoteRps.Erros.Count(), 0);
  const std::string protocolo = c.WebService().Emite.Protocolo;
  bool viuConsulta = false;
  for (const auto& p : servico.fake->pedidos())
    if (p.acao == "FISS-LEXaction/AWS_CONSULTALOTERPS.Execute") {
      viuConsulta = true;
      EXPECT_THAT(p.corpo, HasSubstr("<fiss:WS_ConsultaLoteRps.Execute><fiss:Consultarloterpsenvio><Prestador><Cnpj>"
                                     "11222333000181</Cnpj><InscricaoMunicipal>12345</InscricaoMunicipal></Prestador>"
                                     "<Protocolo>" + protocolo + "</Protocolo></fiss:Consultarloterpsenvio>"
                                     "</fiss:WS_ConsultaLoteRps.Execute>"));
    }
  EXPECT_TRUE(viuConsulta);

  TMotorNFSeX r;
  Preparar(r, fisslex, "-rejeita");
  r.ConsultarNFSePorNumero("1");
  const auto& q = r.WebService().ConsultaNFSe;
  ASSERT_GE(q.Erros.Count(), 1);
  EXPECT_EQ(q.Erros[0].Codigo, "X202");
  EXPECT_FALSE(q.Sucesso);
}

// Horus names the municipality's host by its alias: the registry's in production, in both the namespace
// and the SOAPAction, "teste" in the test environment whatever the registry says; the call goes to the
// registry's address in both.
TEST_F(UnidadesV1Https, HorusAliasByEnvironment) {
  const std::string url = "https://127.0.0.1:" + std::to_string(servico.porta) + "/Horus-rejeita";
  const std::string registro = *pasta + "/servicos-horus-alias.ini";
  ssltest::GravarArquivo(registro, "[9100009]\r\nNome=Teste\r\nUF=MG\r\nProvedor=Horus\r\nVersao=1.00\r\n"
                                   "Params=AliasCidade:marica\r\nProRecepcionar=" + url + "\r\nHomRecepcionar=" + url + "\r\n");
  for (const auto& [ambiente, alias] : {std::pair{dfeConversao::taProducao, "marica"},
                                        std::pair{dfeConversao::taHomologacao, "teste"}}) {
    SCOPED_TRACE(alias);
    servico.fake->esquece();
    TMotorNFSeX c;
    c.Aguardar = [](unsigned) {};
    nfsex_teste::PrepararNoServico(c, registro, 9100009, [ambiente](TConfiguracoesNFSe& conf) {
      conf.WebServices().Ambiente = ambiente;
      conf.Geral().Emitente.InscMun = "12345";
    });
    c.NotasFiscais().New().NFSe() = NotaBase();
    c.Emitir("7", meLoteAssincrono);
    const auto pedidos = servico.fake->pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    const std::string ns = std::string("http://") + alias + ".horusinformatica.com.br/service?wsdl";
    EXPECT_EQ(pedidos[0].caminho, "/Horus-rejeita");
    EXPECT_EQ(pedidos[0].acao, ns + "#EnviarLoteRpsEnvio");
    EXPECT_THAT(pedidos[0].corpo, HasSubstr("xmlns:ser=\"" + ns + "\""));
  }
}

// Thema's batch goes by the limited send up to three RPS and by the plain one past that. Its synchronous
// batch is built without a batch number check (an empty number and Id "Lote_") and answered with the
// note, stored into its RPS; the asynchronous one still wants its number.
TEST_F(UnidadesV1Https, ThemaChoosesItsSendByTheNumberOfRps) {
  const auto k = std::find_if(Classes().begin(), Classes().end(), [](const Classe& c) { return c.provedor == proThema; });
  ASSERT_NE(k, Classes().end());
  for (const auto& [quantidade, operacao] :
       {std::pair<int, std::string>{3, "recepcionarLoteRpsLimitado"}, {4, "recepcionarLoteRps"}}) {
    SCOPED_TRACE(quantidade);
    servico.fake->esquece();
    TMotorNFSeX c;
    Preparar(c, *k, "");
    for (int i = 1; i < quantidade; ++i) {
      auto& n = c.NotasFiscais().New().NFSe();
      n = NotaBase();
      n.IdentificacaoRps.Numero = std::to_string(20 + i);
    }
    c.Emitir("40", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    EXPECT_TRUE(e.Sucesso) << (e.Erros.Count() ? e.Erros[0].Descricao : "") << "\n" << e.ArquivoRetorno;
    const auto pedidos = servico.fake->pedidos();
    ASSERT_FALSE(pedidos.empty());
    EXPECT_EQ(pedidos[0].acao, "urn:" + operacao);
    EXPECT_THAT(pedidos[0].corpo, HasSubstr("<" + operacao + " xmlns=\"http://server.nfse.thema.inf.br\"><xml>"));
    EXPECT_THAT(pedidos[0].mensagem, HasSubstr("<QuantidadeRps>" + std::to_string(quantidade) + "</QuantidadeRps>"));
  }

  servico.fake->esquece();
  TMotorNFSeX s;
  Preparar(s, *k, "-sincrono");
  s.Emitir("", meLoteSincrono);
  const auto& e = s.WebService().Emite;
  ASSERT_EQ(e.Erros.Count(), 0) << e.Erros[0].Codigo << " " << e.Erros[0].Descricao << "\n" << e.ArquivoRetorno;
  EXPECT_TRUE(e.Sucesso);
  EXPECT_EQ(e.Protocolo, "P77");
  ASSERT_EQ(s.NotasFiscais().Count(), 1u);
  EXPECT_EQ(s.NotasFiscais()[0].NFSe().Numero, "901");
  const auto pedidos = servico.fake->pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].acao, "urn:recepcionarLoteRpsLimitado");
  EXPECT_THAT(pedidos[0].mensagem,
              HasSubstr("<EnviarLoteRpsEnvio xmlns=\"" + NameSpaceAbrasfV1() + "\"><LoteRps id=\"Lote_\">"
                        "<NumeroLote></NumeroLote><Cnpj>11222333000181</Cnpj>"));
  EXPECT_THAT(pedidos[0].mensagem, HasSubstr("<Signature"));

  TMotorNFSeX a;
  Preparar(a, *k, "");
  a.Emitir("", meLoteAssincrono);
  ASSERT_GE(a.WebService().Emite.Erros.Count(), 1);
  EXPECT_EQ(a.WebService().Emite.Erros[0].Codigo, "X111");
}

// Thema writes every tax, zero included, the rate as a fraction, and spells its construction-work group
// "ContrucaoCivil", which its reader reads back; the layout's spelling is not read.
TEST(UnidadesV1, ThemaWritesZeroTaxesAndItsConstructionGroup) {
  RegistrarUnidades();
  TMotorNFSeX c;
  c.SetProvedor(proThema, ve100);
  auto n = NotaBase();
  n.ConstrucaoCivil.CodigoObra = "OB-1";
  n.ConstrucaoCivil.Art = "ART-9";
  std::string xml, alertas;
  ASSERT_TRUE(c.Provider()->GerarXml(n, xml, alertas)) << alertas;
  for (const char* t : {"<ValorPis>0.00</ValorPis>", "<ValorCofins>0.00</ValorCofins>", "<ValorInss>0.00</ValorInss>",
                        "<ValorIr>0.00</ValorIr>", "<ValorCsll>0.00</ValorCsll>", "<ValorIss>50.00</ValorIss>",
                        "<Aliquota>0.0500</Aliquota>",
                        "<ContrucaoCivil><CodigoObra>OB-1</CodigoObra><Art>ART-9</Art></ContrucaoCivil>"})
    EXPECT_THAT(xml, HasSubstr(t));
  EXPECT_EQ(xml.find("ConstrucaoCivil"), std::string::npos);

  for (const auto& [texto, obra] : {std::pair<std::string, std::string>{xml, "OB-1"},
                                    {[&] {
                                       std::string x = xml;
                                       qv::text::TrocaTodos(x, "ContrucaoCivil", "ConstrucaoCivil");
                                       return x;
                                     }(),
                                     ""}}) {
    TNFSe lida;
    TtpXML tipo{};
    std::string tratado;
    ASSERT_TRUE(c.Provider()->LerXML(texto, lida, tipo, tratado));
    EXPECT_EQ(lida.ConstrucaoCivil.CodigoObra, obra);
    EXPECT_EQ(lida.ConstrucaoCivil.Art, obra.empty() ? "" : "ART-9");
  }
}

// Tinus by version: 1.00 and 1.01 are one class with "id" identifiers, 1.02 the other with "Id", its
// messages and SOAPAction base in the ABRASF version 2 namespace; no other version has a provider. Its
// writer always writes the ISS value, and the rate when it is not zero or the provider is a Simples
// Nacional optant.
TEST(UnidadesV1, TinusByVersionAndItsRate) {
  RegistrarUnidades();
  struct Caso {
    TVersaoNFSe versao;
    const TDescricaoUnidadeV1* unidade;
    const char* id;
  } const casos[] = {{ve100, &kTinus, "<InfRps id=\"Rps_15A\">"}, {ve101, &kTinus, "<InfRps id=\"Rps_15A\">"},
                     {ve102, &kTinus102, "<InfRps Id=\"Rps_15A\">"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(static_cast<int>(caso.versao));
    TMotorNFSeX c;
    c.SetProvedor(proTinus, caso.versao);
    auto* p = dynamic_cast<TProvedorDeclarativoAbrasfV1*>(c.Provider().get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(&p->Descricao(), caso.unidade);
    std::string xml, alertas;
    ASSERT_TRUE(c.Provider()->GerarXml(NotaBase(), xml, alertas)) << alertas;
    EXPECT_THAT(xml, HasSubstr(caso.id));
    if (caso.versao == ve102) {
      EXPECT_THAT(Retrato(*p), HasSubstr(NameSpaceAbrasfV2() + "/WSNFSE.RecepcionarLoteRps.RecepcionarLoteRps"));
      EXPECT_EQ(c.Provider()->GetConfigMsgDados().LoteRps.xmlns, NameSpaceAbrasfV2());
    }
  }
  {
    TMotorNFSeX c;
    c.SetProvedor(proTinus, ve200);
    EXPECT_FALSE(c.Provider());
  }
  for (const auto& [optante, aliquota] : {std::pair{snNao, false}, {snSim, true}}) {
    TMotorNFSeX c;
    c.SetProvedor(proTinus, ve100);
    auto n = NotaBase();
    n.Servico.Valores.Aliquota = 0;
    n.Servico.Valores.ValorIss = {};
    n.OptanteSimplesNacional = optante;
    std::string xml, alertas;
    ASSERT_TRUE(c.Provider()->GerarXml(n, xml, alertas)) << alertas;
    EXPECT_EQ(xml.find("<Aliquota>") != std::string::npos, aliquota) << xml;
    EXPECT_THAT(xml, HasSubstr("<ValorIss>0.00</ValorIss>"));
  }
}

// What the units' writers do of their own: GovBr writes the retained ISS only at its later place and only
// when there is one; ISSCuritiba writes the item code as digits and the rate as a fraction, whatever the
// municipality's parameters say; ISSSalvador's RPS Id is "rps" and the number's digits, and whole values
// go without decimals; Lexsom's item keeps its dot but not its leading zero.
TEST(UnidadesV1, WritersOfTheUnitsOwnValues) {
  RegistrarUnidades();
  struct Caso {
    TnfseProvedor provedor;
    bool retido;
    const char* params;
    std::vector<const char*> tem, naoTem;
    const char* rps = "15";
    int centavos = 100000;  // the services' value
  } const casos[] = {
      {proGovBR, false, "", {"<Aliquota>5.0000</Aliquota>"}, {"ValorIssRetido"}},
      {proGovBR, true, "", {"</ValorIss><Aliquota>", "<ValorLiquidoNfse>950.00</ValorLiquidoNfse><ValorIssRetido>50.00</ValorIssRetido>"}, {}},
      {proISSCuritiba, false, "FormatarItemServico", {"<ItemListaServico>0105</ItemListaServico>", "<Aliquota>0.0500</Aliquota>"}, {}},
      {proISSSalvador, false, "", {"<InfRps id=\"rps0012\">", "<ValorServicos>1000</ValorServicos>"}, {}, "A-0012"},
      {proISSSalvador, false, "", {"<ValorServicos>100.50</ValorServicos>"}, {}, "12", 10050},
      {proLexsom, false, "", {"<ItemListaServico>1.05</ItemListaServico>"}, {}},
      // Abaco's RPS Id is its number's digits and its series; its item has no dot and no leading zero.
      {proAbaco, false, "", {"<InfRps id=\"0012A\">", "<ItemListaServico>105</ItemListaServico>"}, {"Rps_"}, "RPS-0012"},
      // Pronim writes its taxes, base and rate always, the retained ISS only after the net value.
      {proPronim, true, "", {"<ValorLiquidoNfse>950.00</ValorLiquidoNfse><ValorIssRetido>50.00</ValorIssRetido>",
                             "<ValorPis>0.00</ValorPis>", "<OutrasRetencoes>0.00</OutrasRetencoes>", "<BaseCalculo>"},
       {"</ValorIss><ValorIssRetido>"}},
      // DSF writes every tax, zero included.
      {proDSF, false, "", {"<ValorPis>0.00</ValorPis>", "<ValorCofins>0.00</ValorCofins>", "<ValorInss>0.00</ValorInss>",
                           "<ValorIr>0.00</ValorIr>", "<ValorCsll>0.00</ValorCsll>", "<Aliquota>"}, {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::to_string(static_cast<int>(caso.provedor)) + (caso.retido ? " retido" : ""));
    TMotorNFSeX c;
    c.SetProvedor(caso.provedor, ve100);
    c.Provider()->GetConfigGeral().Params().SetAsString(caso.params);
    auto n = NotaBase();
    n.IdentificacaoRps.Numero = caso.rps;
    n.Servico.Valores.ValorServicos = qv::data::Currency::FromRaw(static_cast<std::int64_t>(caso.centavos) * 100);
    if (caso.retido) {
      n.Servico.Valores.IssRetido = stRetencao;
      n.Servico.Valores.ValorIssRetido = qv::data::Currency::FromInt(50);
      n.Servico.Valores.ValorLiquidoNfse = qv::data::Currency::FromInt(950);
    }
    std::string xml, alertas;
    ASSERT_TRUE(c.Provider()->GerarXml(n, xml, alertas)) << alertas;
    for (const char* t : caso.tem) EXPECT_THAT(xml, HasSubstr(t));
    for (const char* t : caso.naoTem) EXPECT_EQ(xml.find(t), std::string::npos) << t;
  }
}

// ISSIntel reads a message once from its ABRASF elements and once more from its lower-case ones; a bare
// "&" in the answer reaches the reader as a character.
TEST_F(UnidadesV1Https, IssintelReadsBothCasesOfTheMessageElements) {
  const auto k = std::find_if(Classes().begin(), Classes().end(), [](const Classe& c) { return c.provedor == proISSIntel; });
  ASSERT_NE(k, Classes().end());
  TMotorNFSeX c;
  Preparar(c, *k, "-casos");
  c.Emitir("7", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_EQ(e.Erros.Count(), 2);
  EXPECT_EQ(e.Erros[0].Codigo, "E1");
  EXPECT_EQ(e.Erros[0].Descricao, "Lote recusado");
  EXPECT_EQ(e.Erros[1].Codigo, "e2");
  EXPECT_EQ(e.Erros[1].Descricao, "Tomador & prestador iguais");
  EXPECT_FALSE(e.Sucesso);
}

// The unitary generation ISSRecife and ISSRio offer: one RPS goes under GerarNfseEnvio alone to GerarNfse
// and comes back as its note, in the city's namespaces; two exceed the maximum of one and nothing is sent.
TEST_F(UnidadesV1Https, RecifeAndRioGenerateOneRpsAtOnce) {
  struct Caso {
    TnfseProvedor provedor;
    const char* acao;
    const char* mensagem;
  } const casos[] = {
      {proISSRecife, "http://nfse.recife.pe.gov.br/GerarNfse",
       "<GerarNfseEnvio xmlns:ns2=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\" "
       "xmlns=\"http://nfse.recife.pe.gov.br/WSNacional/XSD/1/nfse_recife_v01.xsd\"><Rps><InfRps Id=\"Rps_"},
      {proISSRio, "http://notacarioca.rio.gov.br/GerarNfse",
       "<GerarNfseEnvio xmlns=\"http://notacarioca.rio.gov.br/WSNacional/XSD/1/nfse_pcrj_v01.xsd\"><Rps><InfRps "
       "xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\" Id=\"Rps_"},
  };
  for (const auto& caso : casos) {
    const auto k = std::find_if(Classes().begin(), Classes().end(), [&](const Classe& c) { return c.provedor == caso.provedor; });
    ASSERT_NE(k, Classes().end());
    SCOPED_TRACE(k->nome);
    servico.fake->esquece();
    TMotorNFSeX c;
    Preparar(c, *k, "");
    c.NotasFiscais()[0].NFSe().IdentificacaoRps.Numero = "61";
    c.Emitir("11", meUnitario);
    const auto& e = c.WebService().Emite;
    ASSERT_EQ(e.Erros.Count(), 0) << e.Erros[0].Codigo << " " << e.Erros[0].Descricao << "\n" << e.ArquivoRetorno;
    EXPECT_TRUE(e.Sucesso);
    ASSERT_EQ(c.NotasFiscais().Count(), 1u);
    EXPECT_FALSE(c.NotasFiscais()[0].NFSe().Numero.empty());
    auto pedidos = servico.fake->pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].acao, caso.acao);
    EXPECT_THAT(pedidos[0].mensagem, HasSubstr(caso.mensagem));

    servico.fake->esquece();
    TMotorNFSeX d;
    Preparar(d, *k, "");
    d.NotasFiscais().New().NFSe() = NotaBase();
    d.Emitir("12", meUnitario);
    const auto& e2 = d.WebService().Emite;
    ASSERT_EQ(e2.Erros.Count(), 1);
    EXPECT_EQ(e2.Erros[0].Codigo, "X003");
    EXPECT_EQ(e2.Erros[0].Descricao, "Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2");
    EXPECT_FALSE(e2.Sucesso);
    EXPECT_TRUE(servico.fake->pedidos().empty());
  }
}

// SimplISS sends the issuer's user and password beside every message, each escaped whole, so that the
// service reads them as they were typed; other credentials are refused by the service.
TEST_F(UnidadesV1Https, SimplissSendsItsUserAndPasswordEscaped) {
  const auto k = std::find_if(Classes().begin(), Classes().end(), [](const Classe& c) { return c.provedor == proSimplISS; });
  ASSERT_NE(k, Classes().end());
  Classe outro = *k;
  outro.login = {"a<b", "<&'"};
  servico.fake->esquece();
  TMotorNFSeX c;
  Preparar(c, outro, "");
  c.Emitir("7", meLoteAssincrono);
  const auto pedidos = servico.fake->pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("<sis:pParam><sis1:P1>a&lt;b</sis1:P1><sis1:P2>&lt;&amp;&#39;</sis1:P2>"
                                          "</sis:pParam></sis:RecepcionarLoteRps>"));
  EXPECT_FALSE(c.WebService().Emite.Sucesso);
  ASSERT_GE(c.WebService().Emite.Erros.Count(), 1);
}

// SimplISS's RPS lists its service items at the end of Servico, all of them past the 999 its layout allows,
// with an alert; only versions 1.00 and 2.03 are SimplISS's, 2.04 has no provider.
TEST(UnidadesV1, SimplissItemsAndVersions) {
  RegistrarUnidades();
  for (const int quantos : {3, 1000}) {
    SCOPED_TRACE(quantos);
    TMotorNFSeX c;
    c.SetProvedor(proSimplISS, ve100);
    ASSERT_TRUE(c.Provider());
    auto n = NotaBase();
    for (int i = 0; i < quantos; ++i) {
      auto& it = n.Servico.ItemServico.New();
      it.Descricao = "Item " + std::to_string(i + 1);
      it.Quantidade = 2;
      it.ValorUnitario = qv::data::Currency::FromInt(5);
    }
    std::string xml, alertas;
    c.Provider()->GerarXml(n, xml, alertas);
    std::size_t itens = 0;
    for (std::size_t i = xml.find("<nfse:ItensServico>"); i != std::string::npos; i = xml.find("<nfse:ItensServico>", i + 1))
      ++itens;
    EXPECT_EQ(itens, static_cast<std::size_t>(quantos));
    EXPECT_THAT(xml, HasSubstr("<nfse:CodigoMunicipio>3163201</nfse:CodigoMunicipio><nfse:ItensServico><nfse:Descricao>"
                               "Item 1</nfse:Descricao><nfse:Quantidade>2.00</nfse:Quantidade><nfse:ValorUnitario>5.00"
                               "</nfse:ValorUnitario></nfse:ItensServico>"));
    EXPECT_THAT(xml, HasSubstr("</nfse:ItensServico></nfse:Servico>"));
    EXPECT_THAT(xml, HasSubstr("<nfse:ItemListaServico>1.05</nfse:ItemListaServico>"));
    EXPECT_EQ(alertas.find("Número de ocorrências maior que o máximo permitido - Máximo 999") != std::string::npos,
              quantos > 999)
        << alertas;
  }
  TMotorNFSeX c;
  c.SetProvedor(proSimplISS, ve204);
  EXPECT_FALSE(c.Provider());
}

// Betha's RPS ends with its payment condition: instalments only for a payment by term with a count, all of
// them written past the ten its layout allows, with one alert; the condition reads back without regard
// to case, an unknown one as cash.
TEST(UnidadesV1, BethaPaymentConditionAndInstalments) {
  RegistrarUnidades();
  struct Caso {
    TnfseCondicaoPagamento condicao;
    int qtd, parcelas;
    const char* condicaoEscrita;
    int parcelasEscritas;
    bool alerta;
  } const casos[] = {{cpAPrazo, 11, 11, "A_PRAZO", 11, true},
                     {cpAPrazo, 2, 2, "A_PRAZO", 2, false},
                     {cpAPrazo, 0, 2, "A_VISTA", 0, false},
                     {cpCartaoCredito, 3, 3, "A_VISTA", 0, false}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::to_string(caso.qtd) + " " + caso.condicaoEscrita);
    TMotorNFSeX c;
    c.SetProvedor(proBetha, ve100);
    ASSERT_TRUE(c.Provider());
    auto n = NotaBase();
    n.CondicaoPagamento.Condicao = caso.condicao;
    n.CondicaoPagamento.QtdParcela = caso.qtd;
    for (int i = 0; i < caso.parcelas; ++i) {
      auto& p = n.CondicaoPagamento.Parcelas.New();
      p.Parcela = std::to_string(i + 1);
      p.DataVencimento = dfe::EncodeDate(2026, 2, 5);
      p.Valor = qv::data::Currency::FromInt(10);
    }
    std::string xml, alertas;
    c.Provider()->GerarXml(n, xml, alertas);
    EXPECT_THAT(xml, HasSubstr(std::string("</Tomador><CondicaoPagamento><Condicao>") + caso.condicaoEscrita + "</Condicao>"));
    std::size_t escritas = 0;
    for (std::size_t i = xml.find("<Parcelas>"); i != std::string::npos; i = xml.find("<Parcelas>", i + 1)) ++escritas;
    EXPECT_EQ(escritas, static_cast<std::size_t>(caso.parcelasEscritas));
    if (caso.parcelasEscritas)
      EXPECT_THAT(xml, HasSubstr("<QtdParcela>" + std::to_string(caso.qtd) + "</QtdParcela><Parcelas><Parcela>1</Parcela>"
                                 "<DataVencimento>05/02/2026</DataVencimento><Valor>10.00</Valor></Parcelas>"));
    std::size_t avisos = 0;
    for (std::size_t i = alertas.find("Máximo 10"); i != std::string::npos; i = alertas.find("Máximo 10", i + 1)) ++avisos;
    EXPECT_EQ(avisos, caso.alerta ? 1u : 0u) << alertas;
  }

  for (const auto& [escrita, lida] : {std::pair{"a_prazo", cpAPrazo}, {"Cartao_Credito", cpCartaoCredito},
                                      {"BOLETO", cpAVista}}) {
    SCOPED_TRACE(escrita);
    TMotorNFSeX c;
    c.SetProvedor(proBetha, ve100);
    auto n = NotaBase();
    n.CondicaoPagamento.Condicao = cpAPrazo;
    n.CondicaoPagamento.QtdParcela = 1;
    auto& p = n.CondicaoPagamento.Parcelas.New();
    p.Parcela = "1";
    p.DataVencimento = dfe::EncodeDate(2026, 3, 10);
    p.Valor = qv::data::Currency::FromInt(25);
    std::string xml, alertas;
    c.Provider()->GerarXml(n, xml, alertas);
    qv::text::TrocaTodos(xml, "<Condicao>A_PRAZO</Condicao>", std::string("<Condicao>") + escrita + "</Condicao>");
    TNFSe r;
    TtpXML tipo{};
    std::string tratado;
    ASSERT_TRUE(c.Provider()->LerXML(xml, r, tipo, tratado));
    EXPECT_EQ(r.CondicaoPagamento.Condicao, lida);
    EXPECT_EQ(r.CondicaoPagamento.QtdParcela, 1);
    ASSERT_EQ(r.CondicaoPagamento.Parcelas.Count(), 1);
    EXPECT_EQ(r.CondicaoPagamento.Parcelas[0].DataVencimento, dfe::EncodeDate(2026, 3, 10));
    EXPECT_EQ(r.CondicaoPagamento.Parcelas[0].Valor, qv::data::Currency::FromInt(25));
  }
}

// Publica's NFS-e query is by a range of numbers and its cancellation names the note, both in fifteen
// zero-padded digits (a number that is not one as zero); the queries by services taken are not served and
// nothing goes out. The generation of RPS at once holds no more than its maximum.
TEST_F(UnidadesV1Https, PublicaRangeQueryCancellationAndGeneration) {
  const auto k = std::find_if(Classes().begin(), Classes().end(), [](const Classe& c) { return c.provedor == proPublica; });
  ASSERT_NE(k, Classes().end());
  servico.fake->esquece();
  TMotorNFSeX c;
  Preparar(c, *k, "-rejeita");
  c.ConsultarNFSePorFaixa("1", "25");
  TInfCancelamento canc;
  canc.NumeroNFSe = "A12";
  canc.CodCancelamento = "2";
  canc.MotCancelamento = "Erro";
  c.CancelarNFSe(canc);
  auto pedidos = servico.fake->pedidos();
  ASSERT_GE(pedidos.size(), 2u);
  EXPECT_THAT(pedidos[0].mensagem,
              HasSubstr("<ConsultarNfseFaixaEnvio xmlns=\"http://www.publica.inf.br\"><Prestador><Cnpj>11222333000181"
                        "</Cnpj><InscricaoMunicipal>12345</InscricaoMunicipal></Prestador><Faixa><NumeroNfseInicial>"
                        "000000000000001</NumeroNfseInicial><NumeroNfseFinal>000000000000025</NumeroNfseFinal></Faixa>"));
  EXPECT_THAT(pedidos[1].mensagem, HasSubstr("<CancelarNfseEnvio"));
  EXPECT_THAT(pedidos[1].mensagem, HasSubstr("<IdentificacaoNfse><Numero>000000000000000</Numero>"));

  servico.fake->esquece();
  c.ConsultarNFSeServicoTomadoPorNumero("5");
  const auto& t = c.WebService().ConsultaNFSe;
  ASSERT_GE(t.Erros.Count(), 1);
  EXPECT_EQ(t.Erros[0].Codigo, "X001");
  EXPECT_TRUE(servico.fake->pedidos().empty());

  TMotorNFSeX g;
  Preparar(g, *k, "");
  g.NotasFiscais().New().NFSe() = NotaBase();
  g.Emitir("3", meUnitario);
  const auto& e = g.WebService().Emite;
  ASSERT_EQ(e.Erros.Count(), 1);
  EXPECT_EQ(e.Erros[0].Codigo, "X003");
  EXPECT_EQ(e.Erros[0].Descricao, "Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2");
  EXPECT_TRUE(servico.fake->pedidos().empty());
}

// Publica's payment condition is its instalments alone, each with its own condition code, read back from
// the RPS; a note without instalments has none.
TEST(UnidadesV1, PublicaInstalments) {
  RegistrarUnidades();
  TMotorNFSeX c;
  c.SetProvedor(proPublica, ve100);
  ASSERT_TRUE(c.Provider());
  std::string xml, alertas;
  c.Provider()->GerarXml(NotaBase(), xml, alertas);
  EXPECT_EQ(xml.find("CondicaoPagamento"), std::string::npos);
  auto n = NotaBase();
  for (const auto& [condicao, dia] : {std::pair{cpAPrazo, 10}, {cpCartaoCredito, 20}}) {
    auto& p = n.CondicaoPagamento.Parcelas.New();
    p.Condicao = condicao;
    p.Parcela = std::to_string(dia / 10);
    p.DataVencimento = dfe::EncodeDate(2026, 4, dia);
    p.Valor = qv::data::Currency::FromInt(dia);
  }
  c.Provider()->GerarXml(n, xml, alertas);
  EXPECT_THAT(xml, HasSubstr("<CondicaoPagamento><Parcelas><Condicao>3</Condicao><Parcela>1</Parcela><Valor>10.00</Valor>"
                             "<DataVencimento>2026-04-10</DataVencimento></Parcelas><Parcelas><Condicao>5</Condicao>"
                             "<Parcela>2</Parcela><Valor>20.00</Valor><DataVencimento>2026-04-20</DataVencimento>"
                             "</Parcelas></CondicaoPagamento>"));
  TNFSe r;
  TtpXML tipo{};
  std::string tratado;
  ASSERT_TRUE(c.Provider()->LerXML(xml, r, tipo, tratado));
  ASSERT_EQ(r.CondicaoPagamento.Parcelas.Count(), 2);
  EXPECT_EQ(r.CondicaoPagamento.Parcelas[1].Condicao, cpCartaoCredito);
  EXPECT_EQ(r.CondicaoPagamento.Parcelas[1].DataVencimento, dfe::EncodeDate(2026, 4, 20));
  EXPECT_EQ(r.CondicaoPagamento.Parcelas[1].Valor, qv::data::Currency::FromInt(20));
}

// ISSNet's cancellation is the signed Pedido under p1:CancelarNfseEnvio, the three declarations on the root
// alone; its other requests carry the issuer's Cnpj inside tc:CpfCnpj, and an issuer without a municipal
// registration is refused before anything is sent. Version 2.03 has no provider.
TEST_F(UnidadesV1Https, IssnetCancellationAndTheIssuersCnpjGroup) {
  const auto k = std::find_if(Classes().begin(), Classes().end(), [](const Classe& c) { return c.provedor == proISSNet; });
  ASSERT_NE(k, Classes().end());
  servico.fake->esquece();
  TMotorNFSeX c;
  Preparar(c, *k, "-rejeita");
  TInfCancelamento canc;
  canc.NumeroNFSe = "9";
  canc.CodCancelamento = "2";
  c.CancelarNFSe(canc);
  c.ConsultarSituacao("123", "7");
  const auto pedidos = servico.fake->pedidos();
  ASSERT_GE(pedidos.size(), 2u);
  const std::string& cancelamento = pedidos[0].mensagem;
  EXPECT_THAT(cancelamento,
              HasSubstr("<p1:CancelarNfseEnvio xmlns:ts=\"http://www.issnetonline.com.br/webserviceabrasf/vsd/"
                        "tipos_simples.xsd\" xmlns:tc=\"http://www.issnetonline.com.br/webserviceabrasf/vsd/"
                        "tipos_complexos.xsd\" xmlns:p1=\"http://www.issnetonline.com.br/webserviceabrasf/vsd/"
                        "servico_cancelar_nfse_envio.xsd\"><Pedido><tc:InfPedidoCancelamento><tc:IdentificacaoNfse>"
                        "<tc:Numero>9</tc:Numero><tc:Cnpj>11222333000181</tc:Cnpj>"));
  EXPECT_EQ(cancelamento.find("xmlns:p1="), cancelamento.rfind("xmlns:p1="));
  EXPECT_LT(cancelamento.find("<Signature"), cancelamento.find("</Pedido></p1:CancelarNfseEnvio>"));
  EXPECT_THAT(pedidos.back().mensagem,
              HasSubstr("<tc:CpfCnpj><tc:Cnpj>11222333000181</tc:Cnpj></tc:CpfCnpj><tc:InscricaoMunicipal>12345"
                        "</tc:InscricaoMunicipal>"));

  servico.fake->esquece();
  TMotorNFSeX s;
  Preparar(s, *k, "");
  s.Configuracoes().Geral().Emitente.InscMun.clear();
  s.ConsultarSituacao("123", "7");
  const auto& r = s.WebService().ConsultaSituacao;
  ASSERT_GE(r.Erros.Count(), 1);
  EXPECT_EQ(r.Erros[0].Codigo, "X129");
  EXPECT_TRUE(servico.fake->pedidos().empty());

  TMotorNFSeX v;
  v.SetProvedor(proISSNet, ve203);
  EXPECT_FALSE(v.Provider());
}

// DSF and Pronim take their messages in another namespace form than their schemas have (one slash after
// the scheme; no declaration): the messages are built in the system's form, so that the signatures hold,
// and validated in the schema's, which here takes any content under the root in the schema's namespace.
TEST_F(UnidadesV1Https, MessagesInTheSystemsFormAreValidatedInTheSchemasForm) {
  struct Caso {
    TnfseProvedor provedor;
    std::string esquema;   // the namespace the schema declares
    std::string enviado;   // how the batch goes
  } const casos[] = {
      {proDSF, NameSpaceAbrasfV2(), "<EnviarLoteRpsEnvio xmlns=\"http:/www.abrasf.org.br/nfse.xsd\"><LoteRps"},
      {proPronim, NameSpaceAbrasfV1(), "<EnviarLoteRpsEnvio><LoteRps"},
  };
  for (const auto& caso : casos) {
    const auto k = std::find_if(Classes().begin(), Classes().end(), [&](const Classe& c) { return c.provedor == caso.provedor; });
    ASSERT_NE(k, Classes().end());
    SCOPED_TRACE(k->nome);
    const std::string pasta = *UnidadesV1Https::pasta + "/esquema-" + k->nome + "/";
    fs::create_directories(pasta);
    ssltest::GravarArquivo(pasta + "nfse.xsd",
                           "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"" + caso.esquema +
                               "\" elementFormDefault=\"qualified\"><xs:element name=\"EnviarLoteRpsEnvio\"><xs:complexType>"
                               "<xs:sequence><xs:any processContents=\"skip\" minOccurs=\"0\" maxOccurs=\"unbounded\"/>"
                               "</xs:sequence></xs:complexType></xs:element></xs:schema>");
    servico.fake->esquece();
    TMotorNFSeX c;
    Preparar(c, *k, "");
    c.Configuracoes().Arquivos().SetPathSchemas(pasta);
    c.Configuracoes().Geral().MontarPathSchema = false;
    c.Emitir("7", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    // The service checked the batch's signature and took it.
    ASSERT_EQ(e.Erros.Count(), 0) << e.Erros[0].Codigo << " " << e.Erros[0].Descricao;
    EXPECT_TRUE(e.Sucesso);
    for (int i = 0; i < e.Alertas.Count(); ++i) EXPECT_NE(e.Alertas[i].Codigo, "X800") << e.Alertas[i].Descricao;
    const auto pedidos = servico.fake->pedidos();
    ASSERT_FALSE(pedidos.empty());
    EXPECT_THAT(pedidos[0].mensagem, HasSubstr(caso.enviado));
  }
}

// ISSSJP signs its queries, the query by RPS included, but not its cancellation; each SOAPAction is the
// bare operation ending in V3.
TEST_F(UnidadesV1Https, IsssjpSignsItsQueriesButNotItsCancellation) {
  const auto k = std::find_if(Classes().begin(), Classes().end(), [](const Classe& c) { return c.provedor == proISSSJP; });
  ASSERT_NE(k, Classes().end());
  servico.fake->esquece();
  TMotorNFSeX c;
  Preparar(c, *k, "-rejeita");
  c.ConsultarNFSePorRps("15", "A", "1");
  TInfCancelamento canc;
  canc.NumeroNFSe = "9";
  canc.CodCancelamento = "2";
  c.CancelarNFSe(canc);
  const auto pedidos = servico.fake->pedidos();
  ASSERT_GE(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].acao, "ConsultarNfsePorRpsV3");
  EXPECT_THAT(pedidos[0].mensagem, HasSubstr("<ConsultarNfseRpsEnvio xmlns=\"http://nfse.sjp.pr.gov.br/"
                                             "servico_consultar_nfse_rps_envio_v03.xsd\""));
  EXPECT_THAT(pedidos[0].mensagem, HasSubstr("<Signature"));
  EXPECT_EQ(pedidos[1].acao, "CancelarNfseV3");
  EXPECT_EQ(pedidos[1].mensagem.find("<Signature"), std::string::npos);
}

// ISSFortaleza's cancellation names the provider and the note's number, the cancellation namespace on ns3
// and the types namespace on ns4 without its schema suffix, signed, with no header, as its written schema
// takes it; its answer's flag and time are read, and a second cancellation is refused.
TEST_F(UnidadesV1Https, IssfortalezaCancelsByTheProviderAndTheNotesNumber) {
  const auto k = std::find_if(Classes().begin(), Classes().end(), [](const Classe& c) { return c.provedor == proISSFortaleza; });
  ASSERT_NE(k, Classes().end());
  servico.fake->esquece();
  TMotorNFSeX c;
  Preparar(c, *k, "");
  c.Emitir("7", meLoteAssincrono);
  ASSERT_TRUE(c.WebService().Emite.Sucesso);
  const std::string numero = c.NotasFiscais()[0].NFSe().Numero;
  ASSERT_FALSE(numero.empty());
  const auto antes = servico.fake->pedidos().size();
  TInfCancelamento canc;
  canc.NumeroNFSe = numero;
  c.CancelarNFSe(canc);
  const auto& r = c.WebService().CancelaNFSe;
  EXPECT_TRUE(r.Sucesso) << (r.Erros.Count() ? r.Erros[0].Descricao : "");
  EXPECT_EQ(r.RetCancelamento->Sucesso, "true");
  EXPECT_GT(r.RetCancelamento->DataHora, 0);
  auto pedidos = servico.fake->pedidos();
  ASSERT_GT(pedidos.size(), antes);
  pedidos.erase(pedidos.begin(), pedidos.begin() + static_cast<std::ptrdiff_t>(antes));
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("<ns1:CancelarNfse xmlns:ns1=\"http://isshomo.sefin.fortaleza.ce.gov.br\">"
                                          "<CancelarNfseEnvio>&lt;ns3:CancelarNfseEnvio"));
  EXPECT_EQ(pedidos[0].corpo.find("Cabecalho"), std::string::npos);
  EXPECT_THAT(pedidos[0].mensagem,
              HasSubstr("<ns3:CancelarNfseEnvio xmlns:ns3=\"http://www.ginfes.com.br/servico_cancelar_nfse_envio\" "
                        "xmlns:ns4=\"http://www.ginfes.com.br/tipos\"><ns3:Prestador><ns4:Cnpj>11222333000181</ns4:Cnpj>"
                        "<ns4:InscricaoMunicipal>12345</ns4:InscricaoMunicipal></ns3:Prestador><ns3:NumeroNfse>" + numero +
                        "</ns3:NumeroNfse>"));
  EXPECT_THAT(pedidos[0].mensagem, HasSubstr("<Signature"));
  // As the written schema of its version 2 cancellation takes it; the types in the version 3 namespace are
  // refused.
  const auto noEsquema = [&](const std::string& mensagem) {
    const std::string arq = *pasta + "/cancelamento-ISSFortaleza.xml";
    ssltest::GravarArquivo(arq, mensagem);
    const std::string cmd = "xmllint --noout --schema " + std::string(QV_ABRASF_DATA) +
                            "/esquemas/ginfes-v3/servico_cancelar_nfse_envio_v02.xsd " + arq + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
  };
  EXPECT_TRUE(noEsquema(pedidos[0].mensagem)) << pedidos[0].mensagem;
  std::string v3 = pedidos[0].mensagem;
  qv::text::TrocaTodos(v3, "xmlns:ns4=\"http://www.ginfes.com.br/tipos\"", "xmlns:ns4=\"http://www.ginfes.com.br/tipos_v03.xsd\"");
  EXPECT_FALSE(noEsquema(v3));
  c.CancelarNFSe(canc);
  EXPECT_FALSE(c.WebService().CancelaNFSe.Sucesso);
}

// WebISS validates each request against its own service's schema, by the service's file name: the layout's
// schema in WebISS's namespace takes the batch and the query by RPS; a batch schema of another namespace
// stops the batch before anything is sent.
TEST_F(UnidadesV1Https, WebissValidatesEachRequestAgainstItsServicesSchema) {
  const auto k = std::find_if(Classes().begin(), Classes().end(), [](const Classe& c) { return c.provedor == proWebISS; });
  ASSERT_NE(k, Classes().end());
  const std::string layout = Ler(std::string(QV_ABRASF_DATA) + "/esquemas/v1/nfse.xsd");
  std::string webiss = layout;
  qv::text::TrocaTodos(webiss, NameSpaceAbrasfV1(), "http://www.abrasf.org.br/nfse");
  // The layout's types stand beside it without a namespace of their own: each copy takes them under its own.
  const std::string tipos = Ler(std::string(QV_ABRASF_DATA) + "/esquemas/v1/abrasf-v1.xsd");
  const std::string pasta = *UnidadesV1Https::pasta + "/esquemas-webiss/";
  fs::create_directories(pasta);
  ssltest::GravarArquivo(pasta + "abrasf-v1.xsd", tipos);
  for (const char* arquivo : {"servico_enviar_lote_rps_envio.xsd", "servico_consultar_situacao_lote_rps_envio.xsd",
                              "servico_consultar_lote_rps_envio.xsd", "servico_consultar_nfse_rps_envio.xsd",
                              "servico_consultar_nfse_envio.xsd", "servico_cancelar_nfse_envio.xsd"})
    ssltest::GravarArquivo(pasta + arquivo, webiss);
  const auto preparar = [&](TMotorNFSeX& c, const std::string& esquemas) {
    Preparar(c, *k, "");
    c.Configuracoes().Arquivos().SetPathSchemas(esquemas);
    c.Configuracoes().Geral().MontarPathSchema = false;
  };
  servico.fake->esquece();
  {
    TMotorNFSeX c;
    preparar(c, pasta);
    c.Emitir("7", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    ASSERT_EQ(e.Erros.Count(), 0) << e.Erros[0].Codigo << " " << e.Erros[0].Descricao;
    for (int i = 0; i < e.Alertas.Count(); ++i) EXPECT_NE(e.Alertas[i].Codigo, "X800") << e.Alertas[i].Descricao;
    c.ConsultarNFSePorRps("15", "A", "1");
    const auto& q = c.WebService().ConsultaNFSeporRps;
    EXPECT_TRUE(q.Sucesso) << (q.Erros.Count() ? q.Erros[0].Descricao : "");
    for (int i = 0; i < q.Alertas.Count(); ++i) EXPECT_NE(q.Alertas[i].Codigo, "X800") << q.Alertas[i].Descricao;
  }
  // A folder of its own: a schema once read is kept by its path.
  const std::string outra = *UnidadesV1Https::pasta + "/esquemas-webiss-outro/";
  fs::create_directories(outra);
  ssltest::GravarArquivo(outra + "abrasf-v1.xsd", tipos);
  ssltest::GravarArquivo(outra + "servico_enviar_lote_rps_envio.xsd", layout);
  servico.fake->esquece();
  TMotorNFSeX c;
  preparar(c, outra);
  c.Emitir("8", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_GE(e.Erros.Count(), 1);
  EXPECT_EQ(e.Erros[0].Codigo, "X800");
  EXPECT_FALSE(e.Sucesso);
  EXPECT_TRUE(servico.fake->pedidos().empty());
}

// NFSeBrasil's service as the system keeps it: a test send checked and kept nowhere, the issued note found
// again by its number; another access key refused with the system's bare text, which the send and the
// batch query each give as one message, and no batch taken. The key is in no record of the service.
TEST_F(UnidadesV1Https, NfsebrasilTestSendNoteQueryAndAnotherKey) {
  const auto k = std::find_if(Classes().begin(), Classes().end(), [](const Classe& c) { return c.provedor == proNFSeBrasil; });
  ASSERT_NE(k, Classes().end());
  servico.fake->esquece();
  const auto servicoDoSistema = servico.fake->servicoNFSeBrasil("/NFSeBrasil");
  ASSERT_TRUE(servicoDoSistema);
  {
    TMotorNFSeX c;
    Preparar(c, *k, "");
    c.Emitir("7", meTeste);
    const auto& e = c.WebService().Emite;
    EXPECT_TRUE(e.Sucesso) << (e.Erros.Count() ? e.Erros[0].Descricao : "") << "\n" << e.ArquivoRetorno;
    EXPECT_EQ(e.Protocolo, "");
    ASSERT_EQ(e.Alertas.Count(), 1);
    EXPECT_EQ(e.Alertas[0].Descricao, "Lote de teste validado; nada foi gravado");
    ASSERT_FALSE(servico.fake->pedidos().empty());
    EXPECT_EQ(servico.fake->pedidos()[0].acao, "urn:loterpswsdl#tm_lote_rps_service.testarLoteRPS");
    EXPECT_EQ(servicoDoSistema->Eventos(), std::vector<std::string>{"teste"});

    c.Emitir("8", meLoteAssincrono);
    ASSERT_TRUE(c.WebService().Emite.Sucesso);
    const std::string numero = c.NotasFiscais()[0].NFSe().Numero;
    ASSERT_FALSE(numero.empty());
    TMotorNFSeX q;
    Preparar(q, *k, "");
    q.NotasFiscais().Clear();
    q.ConsultarNFSePorNumero(numero);
    const auto& r = q.WebService().ConsultaNFSe;
    EXPECT_TRUE(r.Sucesso) << (r.Erros.Count() ? r.Erros[0].Descricao : "") << "\n" << r.ArquivoRetorno;
    EXPECT_THAT(servico.fake->pedidos().back().corpo, HasSubstr("<numeroNFSE>" + numero + "</numeroNFSE>"));
    ASSERT_EQ(q.NotasFiscais().Count(), 1u);
    EXPECT_EQ(q.NotasFiscais()[0].NFSe().Numero, numero);
    EXPECT_EQ(q.NotasFiscais()[0].NFSe().Servico.Valores.ValorServicos, qv::data::Currency::FromInt(1000));
  }
  Classe outra = *k;
  outra.chave = "outra";
  servico.fake->esquece();
  TMotorNFSeX c;
  Preparar(c, outra, "");
  c.Emitir("9", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_GE(e.Erros.Count(), 1);
  EXPECT_EQ(e.Erros[0].Descricao, "Hash validador invalido");
  EXPECT_FALSE(e.Sucesso);
  c.ConsultarLoteRps("770001", "9");
  const auto& l = c.WebService().ConsultaLoteRps;
  ASSERT_EQ(l.Erros.Count(), 2);
  EXPECT_EQ(l.Erros[0].Codigo, "");
  EXPECT_EQ(l.Erros[0].Descricao, "Hash validador invalido");
  EXPECT_EQ(l.Erros[1].Codigo, "X202");
  EXPECT_FALSE(l.Sucesso);
  const auto eventos = servicoDoSistema->Eventos();
  ASSERT_FALSE(eventos.empty());
  for (const auto& ev : eventos) {
    EXPECT_EQ(ev, "recusa Hash validador invalido");
    EXPECT_EQ(ev.find("outra"), std::string::npos);
  }
}

// NFSeBrasil's service refuses what the system refuses: the batch as sent is taken, and each change below
// to the same request is refused with its reason, nothing kept.
TEST_F(UnidadesV1Https, NfsebrasilServiceRefusesARequestOutOfItsShape) {
  const auto k = std::find_if(Classes().begin(), Classes().end(), [](const Classe& c) { return c.provedor == proNFSeBrasil; });
  ASSERT_NE(k, Classes().end());
  servico.fake->esquece();
  TMotorNFSeX c;
  Preparar(c, *k, "");
  c.Configuracoes().Geral().ConsultaLoteAposEnvio = false;
  c.Emitir("7", meLoteAssincrono);
  ASSERT_TRUE(c.WebService().Emite.Sucesso);
  const auto pedido = servico.fake->pedidos().at(0);
  const std::string acao = "urn:loterpswsdl#tm_lote_rps_service.importarLoteRPS";
  struct Caso {
    const char* de;
    const char* para;
    const char* acao;  // another action, or none
    const char* motivo;
  } const casos[] = {
      {"", "", nullptr, ""},
      {"codMunicipio=\"9100164\" versao=\"1\"", "versao=\"1\" codMunicipio=\"9100164\"",
       nullptr, "LoteRps deve ter codMunicipio, versao e Id, nessa ordem"},
      {"Id=\"7\"&gt;", "Id=\"8\"&gt;", nullptr, "Id do lote difere do NumeroLote"},
      {"&lt;QuantidadeRps&gt;1&lt;", "&lt;QuantidadeRps&gt;2&lt;", nullptr, "QuantidadeRps difere da quantidade de RPS"},
      {"&lt;CodigoCnae&gt;", "&lt;ItemListaServico&gt;1.05&lt;/ItemListaServico&gt;&lt;CodigoCnae&gt;", nullptr,
       "Elemento nao previsto no layout: ItemListaServico"},
      {"&lt;InfRps Id=\"15\"&gt;", "&lt;InfRps Id=\"Rps15\"&gt;", nullptr, "Id do RPS 15 difere do seu numero"},
      {"", "", "urn:loterpswsdl#tm_lote_rps_service.consultarRPS", "SOAPAction nao confere com a operacao"},
      {" soapenv:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"", "", nullptr, "encodingStyle ausente"},
      {"<codMunicipio xsi:type=\"xsd:string\">", "<codMunicipio>", nullptr, "Parametros invalidos para importarLoteRPS"},
      {">9100164</codMunicipio>", ">9100165</codMunicipio>", nullptr, "Municipio nao atendido"},
      {">chave&amp;9x</hashValidador>", ">CHAVE&amp;9X</hashValidador>", nullptr, "Hash validador invalido"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.motivo);
    qvfakes::ServicoNFSeBrasil s("9100164", "11222333000181", "chave&9x");
    std::string corpo = pedido.corpo;
    if (*caso.de) {
      ASSERT_NE(corpo.find(caso.de), std::string::npos);
      qv::text::TrocaTodos(corpo, caso.de, caso.para);
    }
    const std::string resposta = s.Atende(caso.acao ? caso.acao : acao, corpo, false, "", "");
    const auto eventos = s.Eventos();
    ASSERT_EQ(eventos.size(), 1u);
    if (!*caso.motivo) {
      EXPECT_THAT(eventos[0], ::testing::StartsWith("lote ")) << resposta;
      continue;
    }
    EXPECT_EQ(eventos[0], "recusa " + std::string(caso.motivo)) << resposta;
    EXPECT_THAT(resposta, HasSubstr(caso.motivo));
    EXPECT_EQ(resposta.find("chave"), std::string::npos);
  }
}

// Each class's effective settings after its defaults, its operations and its reply filter, against the
// reviewed snapshot; QV_UPDATE_GOLDEN=1 rewrites them for review.
TEST(UnidadesV1, SettingsSnapshotOfEachClass) {
  RegistrarUnidades();
  for (const auto& k : Classes()) {
    if (k.retratoAParte) continue;
    SCOPED_TRACE(k.nome);
    TMotorNFSeX c;
    c.SetProvedor(k.provedor, k.versao);
    auto* p = dynamic_cast<TProvedorDeclarativoAbrasfV1*>(c.Provider().get());
    ASSERT_NE(p, nullptr);
    const std::string nome = std::string(QV_ABRASF_DATA) + "/retratos/" + std::string(k.unidade->Unidade.Provedor) + ".txt";
    if (std::getenv("QV_UPDATE_GOLDEN")) std::ofstream(nome, std::ios::binary) << Retrato(*p);
    EXPECT_EQ(Retrato(*p), Ler(nome)) << nome;
  }
}

}  // namespace unidades_v1_https_teste
