// IPM 1.00 and 1.01 on HTTPS against the local municipal service: the note goes as the file of a multipart
// form with the credentials the version sends, the service checks them, the query text and the note against
// the layout's schema; the note is then found by its code and by its RPS and cancelled. Replies in the other
// shapes the system sends (JSON, XML followed by an HTML page, plain text, two notes) are read.
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "nfse/provider/proprio/UnidadesProprias.h"
#include "platform/data/Base64.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ipm_https_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Each test points municipality 4205407 at one route of a local service, sends through TMotorNFSeX
// and reads the outcome from its web service results. The service's ini decides how a route
// behaves: some check credentials and work on the note, one refuses by script, others return a
// fixed file. In the main test the steps depend on each other, because the protocol and number
// given at issue feed the query and the cancellation. The requests the service recorded show what
// really went out.
const std::string kEsquema = std::string(QV_PROPRIO_DATA) + "/schemas/IPM/nfse.xsd";
// A password the form and the header must carry as typed.
const std::string kSenha = "s3nh@&<x";

// Carries just what the service needs to accept a note. The RPS number is a parameter because
// replies are matched to loaded notes by it.
TNFSe Nota(const std::string& rps) {
  TNFSe n;
  n.IdentificacaoRps.Numero = rps;
  n.IdentificacaoRps.Serie = "1";
  n.DataEmissaoRps = dfe::EncodeDateTime(2026, 1, 5, 10, 30, 0);
  n.Servico.Valores.ValorServicos = Currency::FromInt(250);
  n.Servico.Valores.Aliquota = 2;
  n.Servico.Discriminacao = "Conserto";
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
  n.Prestador.Endereco.CodigoMunicipio = "4205407";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11444777000161";
  n.Tomador.IdentificacaoTomador.Tipo = tpPJdoMunicipio;
  // Holds an ampersand and both angle brackets, so a name that is not escaped would break the XML.
  n.Tomador.RazaoSocial = "Cliente & Filhos <Ltda>";
  n.Tomador.Endereco.CodigoMunicipio = "4205407";
  auto& i = n.Servico.ItemServico.New();
  i.CodMunPrestacao = "4205407";
  i.ItemListaServico = "14.01";
  return n;
}

std::string Retorno(const std::string& conteudo) { return "<retorno>" + conteudo + "</retorno>"; }
// The verification code is C followed by the number, C501 for note 501. The RPS number in its own
// group is what ties the returned note to a loaded one.
std::string NotaRetornada(const char* numero, const char* rps) {
  return std::string("<nfse><nf><numero_nfse>") + numero + "</numero_nfse><serie_nfse>1</serie_nfse>"
         "<cod_verificador_autenticidade>C" + numero + "</cod_verificador_autenticidade></nf><rps>"
         "<nro_recibo_provisorio>" + rps + "</nro_recibo_provisorio></rps></nfse>";
}

class IPMHttps : public proprio_teste::SuiteProprio {
 public:
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-ipm");
    // Shared by the routes that check the sender. The password is written here raw, as the service
    // has to compare it after the transport has been undone.
    const std::string ipm = "estilo=multipart\ncertificado=0\nusuario=ana\nsenha=" + kSenha + "\nesquemas=" + kEsquema + "\n";
    // The key ipm tells the service where to expect the credentials: formulario for the form
    // fields of 1.00, basico for the header of 1.01. Sections with modelo name the file to answer
    // with, which is how the odd reply shapes are produced.
    servico.Iniciar(
        *pasta, 9127,
        {{"html.txt", "<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem><numero_nfse>77</numero_nfse>"
                      "<codigo_html>&lt;html&gt;&lt;body&gt;Nota&lt;/body&gt;&lt;/html&gt;</codigo_html></retorno>"
                          "<html><body>pagina</body></html>"},
         {"json.txt", "{\"retorno\":{\"code\":\"1\",\"msg\":\"Nota recebida\"}}"},
         {"texto.txt", "Servico temporariamente indisponivel"},
         {"semnota.xml", Retorno("<mensagem><codigo>00001 - Sucesso</codigo></mensagem><aviso><nfse></nfse></aviso>")},
         {"duas.xml", Retorno("<mensagem><codigo>00001 - Sucesso</codigo></mensagem>" + NotaRetornada("501", "15") +
                              NotaRetornada("502", "16"))},
         {"municipio.ini", "[/ipm/v100]\nipm=formulario\n" + ipm + "[/ipm/v101]\nipm=basico\n" + ipm +
                               "[/ipm/rejeita]\nipm=basico\ndesfecho=rejeicao\ncodigo=00123\n"
                               "mensagem=Aliquota do servico invalida\n" + ipm +
                               "[/ipm/html]\nestilo=multipart\ncertificado=0\nmodelo=html.txt\n"
                               "[/ipm/json]\nestilo=multipart\ncertificado=0\nmodelo=json.txt\ncontentType=application/json\n"
                               "[/ipm/texto]\nestilo=multipart\ncertificado=0\nmodelo=texto.txt\ncontentType=text/plain\n"
                               "[/ipm/duas]\nestilo=multipart\ncertificado=0\nmodelo=duas.xml\n"
                               "[/ipm/semnota]\nestilo=multipart\ncertificado=0\nmodelo=semnota.xml\n"}});
  }

  // The municipality of the route under the IPM version, with the municipality's parameters.
  void Preparar(TMotorNFSeX& c, const std::string& rota, const std::string& versao, const std::string& params = {},
                const std::string& usuario = "ana") {
    // The section number is the same for every route, so the entry is written anew on each call
    // with the route, version and parameters wanted.
    const std::string arq = Registro("[4205407]\r\nNome=Florianopolis\r\nUF=SC\r\nProvedor=IPM\r\nVersao=" + versao +
                                     "\r\nParams=" + params + "\r\nHomRecepcionar=" + Base() + rota + "\r\n");
    nfsex_teste::PrepararNoServico(c, arq, 4205407, [&](TConfiguracoesNFSe& conf) {
      // Just the user varies between tests; an empty one serves to reach the check made before
      // sending.
      conf.Geral().Emitente.WSUser = usuario;
      conf.Geral().Emitente.WSSenha = kSenha;
    });
  }

};

TEST_F(IPMHttps, EachVersionIssuesQueriesAndCancelsThroughTheService) {
  struct Versao {
    const char* versao;
    const char* rota;
    bool porRps;  // 1.01 offers no query by RPS
  } versoes[] = {{"1.00", "/ipm/v100", true}, {"1.01", "/ipm/v101", false}};
  for (const auto& v : versoes) {
    SCOPED_TRACE(v.versao);
    // Forgetting the earlier requests makes index 0 below the issue of this version.
    servico.fake->esquece();
    TMotorNFSeX c;
    Preparar(c, v.rota, v.versao);
    c.NotasFiscais().New().NFSe() = Nota("15");
    c.Emitir("1", meUnitario);
    const auto& e = c.WebService().Emite;
    ASSERT_EQ(e.Erros.Count(), 0) << Erros(e);
    EXPECT_TRUE(e.Sucesso);
    // The system's success message is kept as an alert. Its text "00001 - Sucesso" is split at the
    // hyphen into code and description.
    ASSERT_EQ(e.Alertas.Count(), 1);
    EXPECT_EQ(e.Alertas[0].Codigo, "00001");
    EXPECT_EQ(e.Alertas[0].Descricao, "Sucesso");
    // The service assigns the number, so the test asks just that there is one and reuses it below.
    EXPECT_FALSE(e.NumeroNota.empty());
    EXPECT_EQ(e.Link, "https://ipm.exemplo/nfse?codigo=" + e.Protocolo + "&formato=pdf");
    // One minute after the RPS time of 10:30:00, so the value comes from the reply and is not the
    // note's own date.
    EXPECT_EQ(dfe::FormatDateTime("dd/mm/yyyy hh:nn:ss", e.Data), "05/01/2026 10:31:00");
    // The stored note is the one returned, found by its RPS.
    EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<numero_nfse>" + e.NumeroNota + "</numero_nfse>"));
    EXPECT_EQ(c.NotasFiscais()[0].NFSe().Numero, e.NumeroNota);

    auto pedidos = servico.fake->pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].consulta, "eletron=1");
    // The tag is left open because 1.01 may add an attribute to it; starting here also means that
    // no XML declaration precedes the note.
    EXPECT_THAT(pedidos[0].mensagem, StartsWith("<nfse"));
    EXPECT_THAT(pedidos[0].mensagem, HasSubstr("Cliente &amp; Filhos &lt;Ltda&gt;"));
    const std::string corpo = e.EnvelopeEnvio;
    // The first line of the body is two hyphens and the boundary. With "--abc" the line end is
    // found at position 5, so 3 characters are taken from position 2, giving abc.
    const auto limite = corpo.substr(2, corpo.find("\r\n") - 2);
    // The closing delimiter has two more hyphens after the boundary; without it the form is not
    // finished.
    EXPECT_TRUE(corpo.ends_with("--" + limite + "--\r\n")) << corpo;
    if (std::string(v.versao) == "1.00") {
      EXPECT_EQ(pedidos[0].campos["login"], "ana");
      // In the form the password travels as typed, with no XML escaping.
      EXPECT_EQ(pedidos[0].campos["senha"], kSenha);
      EXPECT_EQ(pedidos[0].cabecalhos.count("authorization"), 0u);
    } else {
      // User and password are joined by a colon and encoded in Base64, and the form then has no
      // login field.
      EXPECT_EQ(pedidos[0].cabecalhos.find("authorization")->second,
                "Basic " + qv::data::base64::Encode("ana:" + kSenha));
      EXPECT_EQ(pedidos[0].campos.count("login"), 0u);
    }

    // Copies, so the later calls work with the values of the issue whatever happens to the result
    // objects.
    const std::string codigo = e.Protocolo, numero = e.NumeroNota;
    // The protocol of the issue is the code this query searches by.
    c.ConsultarLoteRps(codigo);
    const auto& l = c.WebService().ConsultaLoteRps;
    EXPECT_TRUE(l.Sucesso) << Erros(l);
    EXPECT_EQ(l.NumeroNota, numero);

    // Number, series and type of the RPS. Under 1.01 the call ends in error X001 instead of a
    // result.
    c.ConsultarNFSePorRps("15", "1", "1");
    const auto& r = c.WebService().ConsultaNFSeporRps;
    if (v.porRps) {
      EXPECT_TRUE(r.Sucesso) << Erros(r);
      EXPECT_EQ(r.NumeroNota, numero);
    } else {
      EXPECT_FALSE(r.Sucesso);
      EXPECT_THAT(Erros(r), HasSubstr("X001 "));
    }

    TInfCancelamento canc;
    canc.NumeroNFSe = numero;
    canc.SerieNFSe = "1";
    canc.MotCancelamento = "Erro & valor <digitado>";
    c.CancelarNFSe(canc);
    const auto& k = c.WebService().CancelaNFSe;
    EXPECT_TRUE(k.Sucesso) << Erros(k);
    EXPECT_EQ(k.Situacao, "2");
    // The list taken earlier is a copy from before the queries, so it is fetched again; its last
    // entry is now the cancellation.
    pedidos = servico.fake->pedidos();
    EXPECT_THAT(pedidos.back().mensagem, HasSubstr("<observacao>Erro &amp; valor &lt;digitado&gt;</observacao>"));
    // Queries ask for the XML answer; the other requests carry the electronic mark.
    EXPECT_EQ(pedidos[1].consulta, "formato_saida=2");
    // Index 1 above is the query by code, the first request after the issue. The cancellation is
    // taken from the end, since 1.00 has one more query in between.
    EXPECT_EQ(pedidos.back().consulta, "eletron=1");
  }
}

TEST_F(IPMHttps, RefusalsReachTheUserWithTheSystemsCodes) {
  {  // a scripted rejection
    TMotorNFSeX c;
    // This route has valid credentials, so the refusal with 00123 comes from its scripted outcome.
    Preparar(c, "/ipm/rejeita", "1.01");
    c.NotasFiscais().New().NFSe() = Nota("15");
    c.Emitir("1", meUnitario);
    const auto& e = c.WebService().Emite;
    ASSERT_GE(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Codigo, "00123");
    EXPECT_EQ(e.Erros[0].Descricao, "Aliquota do servico invalida");
    EXPECT_FALSE(e.Sucesso);
  }
  {  // other credentials: the service's own refusal
    TMotorNFSeX c;
    // The password is still right; the user alone differs from the one set for the route.
    Preparar(c, "/ipm/v101", "1.01", "", "outro");
    c.NotasFiscais().New().NFSe() = Nota("15");
    c.Emitir("1", meUnitario);
    const auto& e = c.WebService().Emite;
    ASSERT_GE(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Codigo, "00002");
    EXPECT_FALSE(e.Sucesso);
  }
  {  // 1.00 without a user: nothing is sent
    // Needed so that the empty list below proves this attempt sent nothing.
    servico.fake->esquece();
    TMotorNFSeX c;
    Preparar(c, "/ipm/v100", "1.00", "", "");
    c.NotasFiscais().New().NFSe() = Nota("15");
    c.Emitir("1", meUnitario);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    EXPECT_THAT(Erros(e), HasSubstr("O provedor IPM necessita que a propriedade: "
                                    "Configuracoes.Geral.Emitente.WSUser seja informada."));
    EXPECT_TRUE(servico.fake->pedidos().empty());
  }
  {  // "ParametroExtra:eletron=1" puts the electronic mark on the queries too
    servico.fake->esquece();
    TMotorNFSeX c;
    // The text after the first colon goes into the query string as it is, and the exact comparison
    // below shows that it takes the place of formato_saida=2.
    Preparar(c, "/ipm/v101", "1.01", "ParametroExtra:eletron=1");
    // A code the service never issued, answered with 00111.
    c.ConsultarLoteRps("IPM999999");
    const auto& l = c.WebService().ConsultaLoteRps;
    EXPECT_FALSE(l.Sucesso);
    ASSERT_EQ(l.Erros.Count(), 1) << Erros(l);
    EXPECT_EQ(l.Erros[0].Codigo, "00111");
    EXPECT_EQ(servico.fake->pedidos().at(0).consulta, "eletron=1");
  }
}

TEST_F(IPMHttps, RepliesInTheSystemsOtherShapes) {
  struct Caso {
    const char* rota;
    const char* codigo;  // the first message's code
    bool alerta;         // it is an alert (the send succeeded)
    // Empty unless given: of these replies, just the HTML one carries a number, 77.
    const char* numero = "";
  } casos[] = {
      {"/ipm/html", "00001", true, "77"},
      {"/ipm/json", "00001", true},
      {"/ipm/texto", "999", false},
      // Notes announced but none returned: no success, though the system's own message was an alert.
      {"/ipm/semnota", "X203", false},
  };
  // The JSON reply says code 1 and is expected as 00001, the same form as in XML. Plain text has
  // no code to read and is reported as 999.
  for (const auto& k : casos) {
    SCOPED_TRACE(k.rota);
    TMotorNFSeX c;
    Preparar(c, k.rota, "1.01");
    c.NotasFiscais().New().NFSe() = Nota("15");
    c.Emitir("1", meUnitario);
    const auto& e = c.WebService().Emite;
    EXPECT_EQ(e.Sucesso, k.alerta) << Erros(e);
    // One flag chooses both the expected outcome and the list searched, because a message counts
    // as an alert or as an error.
    const auto& lista = k.alerta ? e.Alertas : e.Erros;
    ASSERT_GE(lista.Count(), 1) << Erros(e);
    EXPECT_EQ(lista[0].Codigo, k.codigo);
    EXPECT_EQ(e.NumeroNota, k.numero);
  }
  {  // two notes in one reply (a cancellation request's answer) update both, each found by its RPS
    TMotorNFSeX c;
    // With this parameter the cancellation goes out as a solicitacao_cancelamento document, which
    // can also name a substitute note.
    Preparar(c, "/ipm/duas", "1.01", "SolicitarCancelamento:");
    // RPS 15 and 16 are the ones in the fixed reply, so both loaded notes have a match.
    c.NotasFiscais().New().NFSe() = Nota("15");
    c.NotasFiscais().New().NFSe() = Nota("16");
    TInfCancelamento canc;
    canc.NumeroNFSe = "501";
    canc.SerieNFSe = "1";
    canc.MotCancelamento = "Duplicada";
    canc.NumeroNFSeSubst = "503";
    canc.SerieNFSeSubst = "1";
    c.CancelarNFSe(canc);
    const auto& e = c.WebService().CancelaNFSe;
    // Reason and substitute come from the request, and the text up to the closing tags fixes their
    // order.
    EXPECT_THAT(servico.fake->pedidos().back().mensagem,
                HasSubstr("<observacao>Duplicada</observacao><substituta><numero>503</numero><serie>1</serie>"
                          "</substituta></nfse></documentos></solicitacao_cancelamento>"));
    EXPECT_EQ(e.Resumos.Count(), 2) << Erros(e);
    // Just note 501 was named in the request, yet 502 is stored as well: what gets updated follows
    // the RPS numbers in the reply, 15 for the first note and 16 for the second.
    EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<numero_nfse>501</numero_nfse>"));
    EXPECT_THAT(c.NotasFiscais()[1].XmlNfse(), HasSubstr("<numero_nfse>502</numero_nfse>"));
  }
}

}  // namespace ipm_https_teste
