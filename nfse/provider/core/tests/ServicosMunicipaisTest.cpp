// The local municipal services refuse what the real ones refuse first: a request that is not well-formed
// XML, before any of them reads a field of it. Each service of the stand-in, once.
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "platform/http/HttpClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row drives both ends: the section written to the service's configuration and the request
// sent to it. The name doubles as the URL path, so it must be unique.
struct Servico {
  const char* nome;
  std::string personalidade;  // the route's keys beside its path and transport style
  const char* estilo;         // soap11, soap12, post, rest or multipart
};

// Keys in the second column each end in a newline, because the next section header is appended
// straight after them. A new service needs just a row here to be configured and tested.
const std::vector<Servico>& Servicos() {
  static const std::vector<Servico> s = {
      {"modelo", "", "soap11"},
      {"soap12", "", "soap12"},
      {"abrasf2", "abrasf=2\n", "soap11"},
      {"nacional", "nacional=1\n", "rest"},
      {"ipm", "ipm=formulario\nusuario=ana\nsenha=s\n", "multipart"},
      {"el", "el=1\nusuario=11222333000181\n", "soap11"},
      {"infisc", "infisc=1.00\nusuario=11222333000181\n", "soap11"},
      {"equiplano", "equiplano=1\nusuario=11222333000181\n", "soap11"},
      {"webfisco", "webfisco=1\nusuario=1\nsenha=2\n", "soap11"},
      {"geisweb", "geisweb=urn:geisweb\nusuario=11222333000181\n", "soap11"},
      {"giap", "giap=giap\nusuario=1\nsenha=2\n", "post"},
      {"issbarueri", "issbarueri=1\nusuario=1\n", "soap12"},
      {"governa", "governa=1\nusuario=1\nsenha=2\n", "soap11"},
      {"isscambe", "isscambe=1\nusuario=1\nsenha=2\ncnpj=11222333000181\n", "soap11"},
      {"nfsebrasil", "nfsebrasil=3106200\nusuario=1\nsenha=2\n", "soap11"},
      {"smarapd", "smarapd=1\nusuario=1\nsenha=2\n", "soap11"},
      {"rlz", "rlz=1\nusuario=1\nsenha=2\n", "soap11"},
      {"agili", "agili=1\nusuario=1\nsenha=2\n", "post"},
      {"assessor", "assessor=1\nusuario=1\nsenha=2\n", "soap11"},
      {"egoverneiss", "egoverneiss=1\nusuario=1\n", "soap11"},
      {"ctaconsult", "ctaconsult=cta\nusuario=1\n", "soap11"},
      {"cta", "cta=1\nusuario=1\nsenha=2\n", "soap11"},
      {"isslencois", "isslencois=1\nusuario=1\nsenha=2\n", "soap11"},
      {"prescon", "prescon=prescon\nusuario=1\nsenha=2\n", "soap11"},
      {"siappa", "siappa=11222333000181\nusuario=1\nsenha=2\n", "soap11"},
      {"sigiss", "sigiss=sigiss\nusuario=1\nsenha=2\ncnpj.sigiss=11222333000181\n", "soap11"},
      {"simple", "simple=12345\nusuario=1\nsenha=2\n", "soap11"},
      {"isssaopaulo", "isssaopaulo=cert.pem\n", "soap11"},
      {"softplan", "softplan=cliente\nusuario=1\nsenha=2\n", "rest"},
      {"conam", "conam=1\nusuario=1\nsenha=2\n", "soap11"},
      {"sigissweb", "sigissweb=1\nusuario=1\nsenha=2\n", "rest"},
      {"issdsf", "issdsf=http://proces.wsnfe2.dsfnet.com.br\n", "soap11"},
  };
  return s;
}

// One server is started for the whole suite and shared through static members, since the suite's
// set-up and tear-down are static and run outside any test object.
class ServicosMunicipais : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    pasta = new std::string(ssltest::PastaTemp() + "/servicos-municipais");
    std::string ini;
    // The row "abrasf2" becomes the section [/abrasf2] with the lines estilo=soap11, certificado=0
    // and abrasf=2.
    for (const Servico& s : Servicos())
      ini += std::string("[/") + s.nome + "]\nestilo=" + s.estilo + "\ncertificado=0\n" + s.personalidade;
    servico.Iniciar(*pasta, 9301, {{"municipio.ini", ini}});
  }
  static void TearDownTestSuite() {
    servico.Parar();
    delete pasta;
  }

  // Posts the body as the row's transport style carries it and returns the answer untouched, so
  // the caller judges status, body and transport error. The body is never escaped or checked on
  // the way, or the malformed cases would not arrive as written.
  static qv::platform::HttpResponse Enviar(const Servico& s, const std::string& corpo) {
    qv::platform::HttpRequest r;
    r.method = "POST";
    r.url = "https://127.0.0.1:" + std::to_string(servico.porta) + "/" + s.nome;
    // The server presents the certificate that Iniciar wrote to this file, so the client has to be
    // given it as its authority.
    r.caFile = *pasta + "/cert.pem";
    // The engine's own handshake (TLS 1.2, the test certificate), as every client of these services.
    r.tls = qv::platform::HttpTls::Exactly1_2;
    r.clientCertificate.pkcs12Data = ssltest::Padrao().pfx;
    r.clientCertificate.password = ssltest::Padrao().senha;
    const std::string estilo = s.estilo;
    if (estilo == "multipart") {
      r.headerLines = {"Content-Type: multipart/form-data; boundary=LIMITE"};
      // The document travels as a file part. The delimiter lines repeat the boundary named in the
      // header with two leading hyphens, and the last one also ends in two; a change to the
      // boundary must be made in both places.
      r.body = "--LIMITE\r\nContent-Disposition: form-data; name=\"f1\"; filename=\"rps.xml\"\r\n"
               "Content-Type: text/xml\r\n\r\n" + corpo + "\r\n--LIMITE--\r\n";
    } else {
      // soap11 and post both fall through to text/xml.
      r.headerLines = {std::string("Content-Type: ") +
                       (estilo == "soap12" ? "application/soap+xml" : estilo == "rest" ? "application/xml" : "text/xml")};
      r.body = corpo;
    }
    return qv::platform::httpPerform(r);
  }

  // Inserts the content as it is, so broken markup stays broken. The envelope declares the prefix
  // s alone; that is what makes nfse:Op malformed in the test.
  static std::string Envelope(const Servico& s, const std::string& corpo) {
    const bool v12 = std::string(s.estilo) == "soap12";
    const std::string ns = v12 ? "http://www.w3.org/2003/05/soap-envelope" : "http://schemas.xmlsoap.org/soap/envelope/";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"" + ns + "\"><s:Body>" + corpo +
           "</s:Body></s:Envelope>";
  }

  static std::string* pasta;
  static nfsex_teste::ServicoMunicipal servico;
};
std::string* ServicosMunicipais::pasta = nullptr;
nfsex_teste::ServicoMunicipal ServicosMunicipais::servico;

TEST_F(ServicosMunicipais, EachRefusesARequestThatIsNotWellFormed) {
  for (const Servico& s : Servicos()) {
    SCOPED_TRACE(s.nome);
    const std::string estilo = s.estilo;
    const bool soap = estilo == "soap11" || estilo == "soap12";
    // Malformed as sent: a closing tag of an element never opened, or a prefix never declared.
    std::vector<std::string> ruins;
    if (soap) {
      // The first two break the envelope itself. In the third, the header message is sound and
      // just the data message decodes to a mismatched pair, so checking the first message is not
      // enough. In the fourth, the XML declaration comes after an element, though XML allows it at
      // the very start of a document alone.
      ruins = {Envelope(s, "<Op><a></b></Op>"), Envelope(s, "<nfse:Op/>"),
               // A message carried as text is a document of its own: broken inside a sound envelope.
               Envelope(s, "<Op><nfseCabecMsg>&lt;c/&gt;</nfseCabecMsg><nfseDadosMsg>&lt;a&gt;&lt;/b&gt;"
                           "</nfseDadosMsg></Op>"),
               Envelope(s, "<Op><xml><![CDATA[<a>1</a><?xml version=\"1.0\"?>]]></xml></Op>")};
    } else {
      // In turn: an element left unclosed, an attribute without a name, and a prefix that is not
      // declared.
      ruins = {"<?xml version=\"1.0\"?><a><b></a>", "<nfse =\"15\"></nfse>", "<el:Lote/>"};
    }
    for (const std::string& corpo : ruins) {
      SCOPED_TRACE(corpo);
      const auto r = Enviar(s, corpo);
      // SOAP services report the refusal as a fault with HTTP 500, the others as a plain 400. The
      // transport error is printed because a failed connection would also land here.
      EXPECT_EQ(r.status, soap ? 500 : 400) << r.error;
      EXPECT_NE(r.body.find("XML mal formado: "), std::string::npos) << r.body;
      // Both codes blame the sender: SOAP 1.2 calls it Sender where 1.1 says Client.
      if (soap) EXPECT_NE(r.body.find(estilo == "soap12" ? "env:Sender" : "soap:Client"), std::string::npos) << r.body;
    }
    // A sound request passes the parser, whatever the service then answers of its content.
    const std::string bom = soap ? Envelope(s, "<Op xmlns=\"urn:x\"><a>1</a></Op>") : "<a xmlns:el=\"urn:el\"><el:b/></a>";
    // The plain body uses the prefix el as the refused one did, this time declared, so a parser
    // that rejected prefixes outright would fail here.
    EXPECT_EQ(Enviar(s, bom).body.find("XML mal formado: "), std::string::npos);
  }
}

}  // namespace
