// Saatri on HTTPS against the local municipal service: the WS-Security UsernameToken in clear text the
// service checks, the signed declaration, no client certificate, the escaped reply under "outputXML".
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace saatri_https_teste {

using namespace abrasf2_teste;
using ::testing::HasSubstr;
using ::testing::Not;

// Exercises issuing, querying, cancelling, refusals and file saving over HTTPS with a WS-Security
// token whose password travels as text. The component takes its provider from the configuration.
// The fixture starts one local service whose paths each play a scenario, and Preparar maps a
// municipality code to a path and sets the login. A test thus picks its scenario by code, runs the
// engine, then reads the result from the component and, in most cases, the requests the service
// recorded. That record is shared by the suite, so tests that count requests clear it first.
class ComponenteSaatri : public TMotorNFSeX {
 protected:
  INFSeXProviderRef CriarProvider() override {
    auto& g = Configuracoes().Geral();
    return nfse::provider::unidades::CriarUnidade(*this, g.Provedor, g.Versao);
  }
};

const std::string kSaida = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>";
const std::string kFim = "</soap:Body></soap:Envelope>";
// Holds three characters that XML escapes, so a password written into the header unescaped would
// break the envelope instead of passing unnoticed.
const std::string kSenha = "s&<nh\"a";

class SaatriHttps : public ::testing::Test {
 public:
  // Runs once for the suite. The service must be up before Preparar, which reads its port to build
  // the addresses.
  static void SetUpTestSuite() {
    pasta = new std::string(ssltest::PastaTemp() + "/fake-saatri");
    // The service answers with the document escaped inside outputXML.
    const std::string gerar =
        kSaida + "<ns:GerarNfseResponse xmlns:ns=\"http://nfse.abrasf.org.br\"><outputXML>&lt;GerarNfseResposta&gt;"
                 "&lt;ListaNfse&gt;&lt;CompNfse&gt;&lt;Nfse&gt;&lt;InfNfse&gt;&lt;Numero&gt;{numero}&lt;/Numero&gt;"
                 "&lt;CodigoVerificacao&gt;{codigoVerificacao}&lt;/CodigoVerificacao&gt;&lt;DataEmissao&gt;"
                 "2026-01-05T10:31:00&lt;/DataEmissao&gt;&lt;DeclaracaoPrestacaoServico&gt;"
                 "&lt;InfDeclaracaoPrestacaoServico&gt;&lt;Rps&gt;&lt;IdentificacaoRps&gt;&lt;Numero&gt;15&lt;/Numero&gt;"
                 "&lt;Serie&gt;A&lt;/Serie&gt;&lt;Tipo&gt;1&lt;/Tipo&gt;&lt;/IdentificacaoRps&gt;&lt;/Rps&gt;"
                 "&lt;/InfDeclaracaoPrestacaoServico&gt;&lt;/DeclaracaoPrestacaoServico&gt;&lt;/InfNfse&gt;"
                 "&lt;/Nfse&gt;&lt;/CompNfse&gt;&lt;/ListaNfse&gt;&lt;/GerarNfseResposta&gt;</outputXML>"
                 "</ns:GerarNfseResponse>" +
        kFim;
    // The code and message are placeholders filled from municipio.ini: with codigo=E12 and
    // mensagem=Aliquota invalida, the engine should report exactly that pair.
    const std::string rejeita =
        kSaida + "<ns:GerarNfseResponse xmlns:ns=\"http://nfse.abrasf.org.br\"><outputXML>&lt;GerarNfseResposta&gt;"
                 "&lt;ListaMensagemRetorno&gt;&lt;MensagemRetorno&gt;&lt;Codigo&gt;{codigo}&lt;/Codigo&gt;"
                 "&lt;Mensagem&gt;{mensagem}&lt;/Mensagem&gt;&lt;/MensagemRetorno&gt;&lt;/ListaMensagemRetorno&gt;"
                 "&lt;/GerarNfseResposta&gt;</outputXML></ns:GerarNfseResponse>" +
        kFim;
    // Names the element that must be signed and its namespace. The trailing line break is part of
    // the value, because it is spliced between two other lines of the section.
    const std::string assinado = "assinado=InfDeclaracaoPrestacaoServico http://www.abrasf.org.br/nfse.xsd\n";
    // Each section name is a path that Preparar uses in an address, so the two must change
    // together. The homo and vazio paths ask for a signed declaration; rejeita and servicos do
    // not. On servicos, the se. keys give the cancellation and the query by RPS their own replies,
    // with rejeita.xml as the general one.
    servico.Iniciar(*pasta, 9126,
                    {{"gerar.xml", gerar},
                     {"rejeita.xml", rejeita},
                     {"municipio.ini", "[/infse/homo]\nestilo=soap11\ncertificado=0\n" + assinado +
                                           "wsse.usuario=prefeitura\nwsse.senha=" + kSenha + "\nmodelo=gerar.xml\n"
                                           "[/infse/vazio]\nestilo=soap11\ncertificado=0\n" + assinado +
                                           "wsse.usuario=\nwsse.senha=\nmodelo=gerar.xml\n"
                                           "[/infse/rejeita]\nestilo=soap11\ncertificado=0\ndesfecho=rejeicao\n"
                                           "codigo=E12\nmensagem=Aliquota invalida\nwsse.usuario=prefeitura\n"
                                           "wsse.senha=" + kSenha + "\nmodelo=rejeita.xml\n"
                                           "[/infse/servicos]\nestilo=soap11\ncertificado=0\nwsse.usuario=prefeitura\n"
                                           "wsse.senha=" + kSenha + "\nmodelo=rejeita.xml\n"
                                           "se.CancelarNfseEnvio=cancela.xml\nse.ConsultarNfseRpsEnvio=consulta.xml\n"},
                     {"cancela.xml", kSaida + "<ns:CancelarNfseResponse xmlns:ns=\"http://nfse.abrasf.org.br\"><outputXML>"
                                     "&lt;CancelarNfseResposta&gt;&lt;RetCancelamento&gt;&lt;NfseCancelamento&gt;"
                                     "&lt;Confirmacao&gt;&lt;DataHora&gt;2026-01-06T09:00:00&lt;/DataHora&gt;"
                                     "&lt;/Confirmacao&gt;&lt;/NfseCancelamento&gt;&lt;/RetCancelamento&gt;"
                                     "&lt;/CancelarNfseResposta&gt;</outputXML></ns:CancelarNfseResponse>" + kFim},
                     {"consulta.xml", kSaida + "<ns:ConsultarNfsePorRpsResponse xmlns:ns=\"http://nfse.abrasf.org.br\">"
                                      "<outputXML>&lt;ConsultarNfseRpsResposta&gt;&lt;CompNfse&gt;&lt;Nfse&gt;&lt;InfNfse&gt;"
                                      "&lt;Numero&gt;501&lt;/Numero&gt;&lt;CodigoVerificacao&gt;ABC&lt;/CodigoVerificacao&gt;"
                                      "&lt;DataEmissao&gt;2026-01-05T10:31:00&lt;/DataEmissao&gt;&lt;/InfNfse&gt;"
                                      "&lt;/Nfse&gt;&lt;/CompNfse&gt;&lt;/ConsultarNfseRpsResposta&gt;</outputXML>"
                                      "</ns:ConsultarNfsePorRpsResponse>" + kFim}});
  }
  static void TearDownTestSuite() {
    servico.Parar();
    delete pasta;
  }

  // The code picks the scenario: 2900108 issues normally, 1400100 meets a service with an empty
  // login and uses version 2.01, 9000031 gets the scripted rejection, and 2900207 queries and
  // cancels. The login is an argument so that a test can send a wrong or empty one.
  void Preparar(ComponenteSaatri& c, int municipio, const std::string& usuario, const std::string& senha) {
    const std::string base = "https://127.0.0.1:" + std::to_string(servico.porta);
    ssltest::GravarArquivo(*pasta + "/servicos.ini",
                           "[2900108]\r\nNome=Abaira\r\nUF=BA\r\nProvedor=Saatri\r\nVersao=2.03\r\n"
                           "HomRecepcionar=" + base + "/infse/homo\r\n"
                           "[1400100]\r\nNome=Boa Vista\r\nUF=RR\r\nProvedor=Saatri\r\nVersao=2.01\r\n"
                           "HomRecepcionar=" + base + "/infse/vazio\r\n"
                           "[9000031]\r\nNome=Rejeita\r\nUF=BA\r\nProvedor=Saatri\r\nVersao=2.03\r\n"
                           "HomRecepcionar=" + base + "/infse/rejeita\r\n"
                           "[2900207]\r\nNome=Abare\r\nUF=BA\r\nProvedor=Saatri\r\nVersao=2.03\r\n"
                           "HomRecepcionar=" + base + "/infse/servicos\r\n");
    nfsex_teste::PrepararNoServico(c, *pasta + "/servicos.ini", municipio, [&](TConfiguracoesNFSe& conf) {
      conf.Geral().Emitente.WSUser = usuario;
      conf.Geral().Emitente.WSSenha = senha;
    });
    c.NotasFiscais().New().NFSe() = NotaBase();
  }

  static std::string* pasta;
  static nfsex_teste::ServicoMunicipal servico;
};
std::string* SaatriHttps::pasta = nullptr;
nfsex_teste::ServicoMunicipal SaatriHttps::servico;

TEST_F(SaatriHttps, IssuesWithTheClearTextTokenTheServiceChecks) {
  servico.fake->esquece();
  ComponenteSaatri c;
  Preparar(c, 2900108, "prefeitura", kSenha);
  c.Emitir("1", meUnitario);
  const auto& e = c.WebService().Emite;
  ASSERT_EQ(e.Erros.Count(), 0) << e.Erros[0].Codigo << " " << e.Erros[0].Descricao;
  EXPECT_TRUE(e.Sucesso);
  EXPECT_FALSE(e.NumeroNota.empty());
  // The note must also keep its own XML, unescaped from the reply and carrying the same number the
  // response reports.
  EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<Numero>" + e.NumeroNota + "</Numero>"));
  const auto pedidos = servico.fake->pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  const auto& p = pedidos[0];
  EXPECT_EQ(p.acao, "http://nfse.abrasf.org.br/Infse/GerarNfse");
  EXPECT_FALSE(p.comCertificado);
  // The service's own verdict on the signature, which is stronger than finding a Signature element
  // in the text.
  EXPECT_TRUE(p.assinaturaValida);
  // The password's markup goes escaped, so the header stays one token the service reads back.
  EXPECT_THAT(p.corpo, HasSubstr("<wsse:Password Type=\"http://docs.oasis-open.org/wss/2004/01/"
                                 "oasis-200401-wss-username-token-profile-1.0#PasswordText\">s&amp;&lt;nh&quot;a"
                                 "</wsse:Password>"));
  EXPECT_THAT(p.campos.at("cabecalho"), HasSubstr("versao=\"2.03\""));
  EXPECT_THAT(p.campos.at("cabecalho"), HasSubstr("<versaoDados>2.03</versaoDados>"));
  // The Id joins number 15, series A and type 1, the same RPS the reply template names.
  EXPECT_THAT(p.mensagem, HasSubstr("<Rps Id=\"rps15A1\">"));
  EXPECT_THAT(p.mensagem, HasSubstr("Id=\"Declaracao_11222333000181\""));
  EXPECT_THAT(p.mensagem, HasSubstr("<ValorIss>"));
  EXPECT_THAT(p.mensagem, HasSubstr("<Aliquota>"));
}

// The system requires a login: with none set, the request is refused before anything is built or sent;
// with the user alone, the whole block still goes, its password empty, and the service refuses it.
TEST_F(SaatriHttps, NoLoginIsRefusedBeforeSendingAndAUserAloneStillSendsTheWholeBlock) {
  servico.fake->esquece();
  {
    // The inner scope ends this component before the next one starts. The record is not cleared in
    // between: it is asserted empty here, so the single request counted later belongs to the
    // second call.
    ComponenteSaatri c;
    Preparar(c, 1400100, "", "");
    c.Emitir("1", meUnitario);
    const auto& e = c.WebService().Emite;
    ASSERT_EQ(e.Erros.Count(), 1);
    EXPECT_EQ(e.Erros[0].Codigo, "X119");
    EXPECT_FALSE(e.Sucesso);
    EXPECT_TRUE(servico.fake->pedidos().empty());
  }
  ComponenteSaatri c;
  // The vazio section expects an empty user, so "u" does not match it and the service refuses the
  // call.
  Preparar(c, 1400100, "u", "");
  c.Emitir("1", meUnitario);
  const auto& e = c.WebService().Emite;
  ASSERT_EQ(e.Erros.Count(), 1);
  EXPECT_THAT(e.Erros[0].Descricao, HasSubstr("Usuario ou senha invalidos")) << "the service's refusal";
  const auto pedidos = servico.fake->pedidos();
  // A refused request is still recorded, which is what lets the header be checked after the
  // failure.
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_THAT(pedidos[0].corpo,
              HasSubstr("<soapenv:Header><wsse:Security soapenv:mustUnderstand=\"1\" "
                        "xmlns:wsse=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd\" "
                        "xmlns:wsu=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd\">"
                        "<wsse:UsernameToken wsu:Id=\"UsernameToken-18\"><wsse:Username>u</wsse:Username>"
                        "<wsse:Password Type=\"http://docs.oasis-open.org/wss/2004/01/"
                        "oasis-200401-wss-username-token-profile-1.0#PasswordText\"></wsse:Password>"
                        "</wsse:UsernameToken></wsse:Security></soapenv:Header>"));
  // The data version follows the municipality's Versao, 2.01 here against 2.03 for the other
  // codes.
  EXPECT_THAT(pedidos[0].campos.at("cabecalho"), HasSubstr("<versaoDados>2.01</versaoDados>"));
}

TEST_F(SaatriHttps, RefusedCredentialsAndScriptedRejectionAreNoSuccess) {
  servico.fake->esquece();
  ComponenteSaatri errada;
  Preparar(errada, 2900108, "prefeitura", "outra");
  errada.Emitir("1", meUnitario);
  EXPECT_FALSE(errada.WebService().Emite.Sucesso);
  ASSERT_GT(errada.WebService().Emite.Erros.Count(), 0);
  // A refused issue must leave no note XML behind, or the note would look issued.
  EXPECT_EQ(errada.NotasFiscais()[0].XmlNfse(), "");

  ComponenteSaatri r;
  // The login is right this time, so the error has to come from the scripted rejection and not
  // from the token check.
  Preparar(r, 9000031, "prefeitura", kSenha);
  r.Emitir("2", meUnitario);
  const auto& er = r.WebService().Emite;
  ASSERT_GE(er.Erros.Count(), 1);
  EXPECT_EQ(er.Erros[0].Codigo, "E12");
  EXPECT_EQ(er.Erros[0].Descricao, "Aliquota invalida");
  EXPECT_FALSE(er.Sucesso);
}

TEST_F(SaatriHttps, QueriesByRpsAndCancelsSigned) {
  servico.fake->esquece();
  ComponenteSaatri c;
  Preparar(c, 2900207, "prefeitura", kSenha);
  c.ConsultarNFSePorRps("15", "A", "1");
  const auto& rr = c.WebService().ConsultaNFSeporRps;
  ASSERT_EQ(rr.Erros.Count(), 0) << rr.Erros[0].Codigo << " " << rr.Erros[0].Descricao;
  EXPECT_TRUE(rr.Sucesso);
  // The template holds this element escaped, so finding it as plain markup shows that the stored
  // reply is the unescaped payload.
  EXPECT_THAT(rr.ArquivoRetorno, HasSubstr("<Numero>501</Numero>"));

  TInfCancelamento canc;
  canc.NumeroNFSe = "501";
  canc.CodCancelamento = "2";
  c.CancelarNFSe(canc);
  const auto& rc = c.WebService().CancelaNFSe;
  // The count is tested before Erros[0] is read, because a failure can also come with an empty
  // error list.
  EXPECT_TRUE(rc.Sucesso) << (rc.Erros.Count() ? rc.Erros[0].Descricao : "");
  // The reply has no such word, just a Confirmacao with its date and time; the engine derives the
  // status from it.
  EXPECT_EQ(rc.RetCancelamento->Situacao, "Cancelado");

  const auto pedidos = servico.fake->pedidos();
  // The engine then fetches the cancelled note by range; the first two are the calls made here.
  ASSERT_GE(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].acao, "http://nfse.abrasf.org.br/Infse/ConsultarNfsePorRps");
  EXPECT_EQ(pedidos[1].acao, "http://nfse.abrasf.org.br/Infse/CancelarNfse");
  // The servicos section has no assinado line, so the signature is looked for in the message
  // itself.
  EXPECT_THAT(pedidos[1].mensagem, HasSubstr("<Signature"));
}

TEST_F(SaatriHttps, NoSavedFileHoldsThePassword) {
  namespace fs = std::filesystem;
  const std::string saida = *pasta + "/salvos";
  // The folder is emptied first, so files left by an earlier run neither count toward the minimum
  // nor get searched.
  fs::remove_all(saida);
  fs::create_directories(saida);
  ComponenteSaatri c;
  Preparar(c, 2900108, "prefeitura", kSenha);
  auto& conf = c.Configuracoes();
  // The switches are set after Preparar, which loads the configuration, and before Emitir, which
  // writes the files.
  conf.Arquivos().Salvar = true;
  conf.Arquivos().SetPathSalvar(saida);
  conf.Geral().Salvar = true;
  conf.WebServices().Salvar = true;
  c.Emitir("1", meUnitario);
  // Without a completed call there might be little or nothing on disk, and the search below would
  // pass without proving anything.
  ASSERT_TRUE(c.WebService().Emite.Sucesso);
  int arquivos = 0;
  for (const auto& f : fs::recursive_directory_iterator(saida)) {
    if (!f.is_regular_file()) continue;
    ++arquivos;
    std::ifstream in(f.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // The password is sought raw, escaped once and escaped twice, as it would appear when an
    // envelope is itself embedded as text: & becomes &amp; and then &amp;amp;. The last form stops
    // before the quote, so it matches however that character was written.
    for (const std::string forma : {kSenha, std::string("s&amp;&lt;nh&quot;a"), std::string("s&amp;amp;&amp;lt;nh")})
      EXPECT_THAT(ss.str(), Not(HasSubstr(forma))) << f.path();
  }
  // The request and the reply at least were kept.
  EXPECT_GE(arquivos, 2);
}

}  // namespace saatri_https_teste
