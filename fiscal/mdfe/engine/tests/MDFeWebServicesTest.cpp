// The MDF-e calls against the local authority over HTTPS on loopback, with the client
// certificate: the authority checks each request (header, namespace, package, signature, key)
// and keeps the manifests it authorised, so closing twice or an event on an unknown key is
// refused as the real service refuses it.
#include "fiscal/mdfe/engine/MDFeWebServices.h"

#include "fiscal/engine/comp/Configuracoes.h"
#include "fiscal/engine/ssl/DFeHttpCurl.h"
#include "fiscal/engine/ssl/DFeSSL.h"
#include "fiscal/engine/ssl/tests/TestCertificado.h"
#include "fiscal/mdfe/engine/ConfiguracoesMDFe.h"
#include "fiscal/mdfe/engine/EventoMDFe.h"
#include "fiscal/mdfe/engine/Manifestos.h"
#include "fiscal/mdfe/engine/tests/MDFeFixtures.h"
#include "fiscal/mdfe/engine/tests/ZIRoMDFeTestUtil.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"
#include "server/fakes/FakeSefazMDFe.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>

namespace mdfe::teste {
namespace ws {

namespace fs = std::filesystem;
using pmdfeEventoMDFe::TInfEvento;

// The local authority of the whole test program: the NF-e and MDF-e tables on one server.
struct Autoridade {
  // The order matters: the certificate files must be on disk before FakeSefaz is built with their
  // paths, the MDF-e table is handed over before the server starts, and the port is known only
  // once start() has answered.
  Autoridade() : pasta(ssltest::PastaTemp() + "/autoridade-mdfe"), mdfe(QV_MDFE_SCHEMAS) {
    const auto servidor = ssltest::ServidorLoopback(7501);
    ssltest::GravarArquivo(pasta + "/cert.pem", servidor.certPem);
    ssltest::GravarArquivo(pasta + "/chave.pem", servidor.chavePem);
    // The server's list of clients and the client's own file below hold the same certificate, so
    // the raw HTTPS client of the altered-event test is accepted just as the component is.
    ssltest::GravarArquivo(pasta + "/clientes.pem", ssltest::Padrao().certPem);
    ssltest::GravarArquivo(pasta + "/cliente.pem", ssltest::Padrao().certPem);
    ssltest::GravarArquivo(pasta + "/cliente-chave.pem", ssltest::Padrao().chavePem);
    sefaz = std::make_unique<qvfakes::FakeSefaz>(pasta + "/cert.pem", pasta + "/chave.pem", pasta + "/clientes.pem",
                                                 pasta + "/nfe");
    sefaz->serve(mdfe.tabela());
    porta = sefaz->start();
    // Set on the class and not on one client, so components created later in any test accept this
    // server's certificate with no set-up of their own.
    TDFeHttpCurl::SetArquivoCA(pasta + "/cert.pem");
  }
  std::string pasta;
  // Declared before sefaz and therefore destroyed after it: the server that was given this
  // object's table goes away first.
  qvfakes::FakeSefazMDFe mdfe;
  std::unique_ptr<qvfakes::FakeSefaz> sefaz;
  int porta = 0;
};

// Fifteen digits, the length the tests expect of a protocol. It serves events that are refused
// before sending, so its value never has to match one the authority gave.
constexpr const char* kProtQualquer = "935240000000001";

// Built on the first call and kept for the whole run, so its manifests and recorded requests
// outlive a test; SetUp clears them.
Autoridade& Sefaz() {
  static Autoridade a;
  return a;
}

// The first section holds no address, just a pointer to the second, where the services are. SetUp
// puts the server's port in place of each {P}, since the port is not known when this text is
// compiled.
constexpr const char* kServicos =
    "[MDFe_SP_H]\nUsar=MDFe_SVRS_H\n"
    "[MDFe_SVRS_H]\n"
    "MDFeStatusServico_3.00=https://127.0.0.1:{P}/mdfe/MDFeStatusServico\n"
    "RecepcaoEvento_3.00=https://127.0.0.1:{P}/mdfe/MDFeRecepcaoEvento\n"
    "MDFeConsNaoEnc_3.00=https://127.0.0.1:{P}/mdfe/MDFeConsNaoEnc\n"
    "MDFeRecepcaoSinc_3.00=https://127.0.0.1:{P}/mdfe/MDFeRecepcaoSinc\n"
    "MDFeConsultaProtocolo_3.00=https://127.0.0.1:{P}/mdfe/MDFeConsulta\n"
    "URL-QRCode=https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode\n";

// Each test gets a fresh component and a freshly written services file, but talks to the one
// shared authority.
class MDFeWebServicesTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without this, manifests and requests of an earlier test would remain, and checks such as
    // "exactly one request" or "one open manifest" would depend on the order of the tests.
    Sefaz().mdfe.esquece();
    pasta = ConfigurarComponente(c);
    FusoPorEstado();
    std::string ini = kServicos;
    // The search restarts from the beginning after each replacement and ends because a port, say
    // 40123, never contains "{P}" itself.
    for (auto p = ini.find("{P}"); p != std::string::npos; p = ini.find("{P}")) ini.replace(p, 3, std::to_string(Sefaz().porta));
    ssltest::GravarArquivo(pasta + "/servicos-ws.ini", ini);
    auto& conf = c.Configuracoes();
    conf.Arquivos().SetIniServicos(pasta + "/servicos-ws.ini");
    conf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    // Long enough for a loopback answer; the transport failure test lowers it to provoke a
    // timeout.
    conf.WebServices().SetTimeOut(10000);
  }

  // A manifest of the fixture issuer the authority has authorised; answers its key.
  std::string Autorizado(int numero, std::string* nProt = nullptr) {
    // The key is derived from the number, so tests use different numbers to keep their manifests
    // apart.
    const std::string chave = ChaveDe(58, numero);
    // Written straight into the authority's book without a call over the wire, so it does not
    // count among pedidos().
    const std::string p = Sefaz().mdfe.autoriza(chave);
    if (nProt) *nProt = p;
    return chave;
  }

  // Adds one closing event to the batch and answers a reference into it, so a caller can still
  // change a field before sending, as the second closing does with nSeqEvento. The reference is
  // good while the batch keeps the event.
  TInfEvento& Encerramento(TEventoMDFe& lote, const std::string& chave, const std::string& nProt) {
    TInfEvento& e = lote.Evento.New().InfEvento;
    e.chMDFe = chave;
    e.tpAmb = taHomologacao;
    e.CNPJCPF = kCNPJEmit;
    e.dhEvento = dfe::EncodeDateTime(2024, 4, 11, 9, 30, 0);
    e.tpEvento = teEncerramento;
    e.nSeqEvento = 1;
    e.detEvento.nProt = nProt;
    e.detEvento.dtEnc = dfe::EncodeDate(2024, 4, 11);
    // The state is the first two digits of the municipality below: 3304557 / 100000 = 33.
    // TMDFeUtils::Finaliza derives it that way, so change the two together.
    e.detEvento.cUF = 33;
    e.detEvento.cMun = 3304557;
    return e;
  }

  TZIRoMDFe c;
  std::string pasta;
};

// Pins the form of the request and not just the answer: media type, SOAP action, and the header
// and body elements in the service's own namespace.
TEST_F(MDFeWebServicesTeste, StatusComCabecalhoAcaoENamespace) {
  TMDFeStatusServico status(c);
  ASSERT_TRUE(status.Executar()) << status.Msg;
  EXPECT_EQ(status.cStat, 107);
  EXPECT_EQ(status.xMotivo, "Serviço em Operação");
  // Taken by value, so the reference p below stays valid whatever the server records later.
  const auto pedidos = Sefaz().mdfe.pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  const auto& p = pedidos[0];
  EXPECT_EQ(p.servico, "MDFeStatusServico");
  // rfind from position 0 can match only at the very start, so parameters after the media type are
  // allowed.
  EXPECT_EQ(p.contentType.rfind("application/soap+xml", 0), 0u) << p.contentType;
  // The double quotes are part of the expected header value.
  EXPECT_EQ(p.soapAction, "\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico/mdfeStatusServicoMDF\"");
  // Compared as one run of text, so added whitespace or a change in the order of the two fields
  // fails here.
  EXPECT_NE(p.corpo.find("<mdfeCabecMsg xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico\">"
                         "<cUF>35</cUF><versaoDados>3.00</versaoDados></mdfeCabecMsg>"),
            std::string::npos)
      << p.corpo;
  EXPECT_NE(p.corpo.find("<mdfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico\">"),
            std::string::npos);
}

// Follows one closing from the answer to the authority's book, the saved file, its schema and its
// signature, then repeats it to see the refusal leave no trace.
TEST_F(MDFeWebServicesTeste, EncerramentoRegistradoSalvoEVerificadoEEncerrarDeNovoRecusado) {
  // Saving has to be on for the event to receive a NomeArquivo, which the checks below read.
  c.Configuracoes().Arquivos().Salvar = true;
  std::string nProt;
  const std::string chave = Autorizado(41, &nProt);
  TEventoMDFe lote;
  Encerramento(lote, chave, nProt);
  TMDFeEnvEvento env(c, lote);
  env.idLote = 7;
  ASSERT_TRUE(env.Executar()) << env.Msg;
  EXPECT_EQ(env.cStat, 135);
  // Asked of the authority itself, since the component's answer alone would not show that the
  // manifest moved from 100 to 132.
  EXPECT_EQ(Sefaz().mdfe.situacao(chave), 132);
  const auto& ret = lote.Evento[0].RetInfEvento;
  EXPECT_EQ(ret.cStat, 135);
  EXPECT_EQ(ret.nProt.size(), 15u);
  ASSERT_FALSE(ret.NomeArquivo.empty());
  // The file is named by the digits of the event's Id, its letters dropped.
  EXPECT_EQ(fs::path(ret.NomeArquivo).filename().string(),
            qv::text::SoDigitos(lote.Evento[0].InfEvento.Id) + "-procEventoMDFe.xml");
  // The checks use the file on disk and not the text in memory. An unreadable file becomes an
  // empty string, which the schema check then fails.
  const std::string proc = qv::text::LeArquivo(ret.NomeArquivo).value_or("");
  std::string msg;
  EXPECT_TRUE(c.SSL().Validar(proc, std::string(QV_MDFE_SCHEMAS) + "/procEventoMDFe_v3.00.xsd", msg)) << msg;
  // The signature is checked by a second implementation when xmlsec1 is installed; on a machine
  // without it this step is skipped without failing. The --insecure option leaves out the
  // certificate chain, so signature and digest are what is tested.
  if (std::system("command -v xmlsec1 >/dev/null 2>&1") == 0)
    EXPECT_EQ(std::system(("xmlsec1 --verify --insecure --id-attr:Id infEvento " + ret.NomeArquivo + " >/dev/null 2>&1").c_str()), 0);
  // The authority saw the event valid against the package, its detail on its own as well.
  const auto pedidos = Sefaz().mdfe.pedidos();
  // One request in all: Autorizado made none.
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].soapAction, "\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoEvento/mdfeRecepcaoEvento\"");

  // Closing it again: refused with the authority's code, nothing saved as registered.
  TEventoMDFe outro;
  // The sequence number goes into the event's Id, so this is a new event and the refusal is about
  // the manifest's state, not about a repeated Id.
  Encerramento(outro, chave, nProt).nSeqEvento = 2;
  TMDFeEnvEvento env2(c, outro);
  // A refusal by the authority is an answer: Executar gives false and does not raise, unlike a
  // transport failure.
  EXPECT_FALSE(env2.Executar());
  EXPECT_EQ(env2.cStat, 609);
  EXPECT_EQ(env2.xMotivo, "Rejeição: MDF-e já está encerrado na base de dados da SEFAZ");
  EXPECT_TRUE(outro.Evento[0].RetInfEvento.NomeArquivo.empty());
  // The refusal's code stands on env2; the event's own result stays untouched at 0.
  EXPECT_EQ(outro.Evento[0].RetInfEvento.cStat, 0);
}

// Each refusal must come from its own cause, so every step changes one thing and leaves the rest
// valid.
TEST_F(MDFeWebServicesTeste, AutoridadeRecusaChaveDesconhecidaDigitoEAssinatura) {
  struct Caso {
    std::string chave;
    int cStat;
  };
  std::string nProt;
  const std::string conhecida = Autorizado(42, &nProt);
  std::string digitoErrado = conhecida;
  // The last digit of the key is its check digit. Moving it by one, 4 to 5 or 9 to 0, makes it
  // wrong whatever it was.
  digitoErrado.back() = digitoErrado.back() == '9' ? '0' : static_cast<char>(digitoErrado.back() + 1);
  // The first key is well formed but was never authorised; the second is the known key with the
  // altered digit.
  for (const Caso& caso : {Caso{ChaveDe(58, 43), 217}, Caso{digitoErrado, 236}}) {
    TEventoMDFe lote;
    Encerramento(lote, caso.chave, nProt);
    TMDFeEnvEvento env(c, lote);
    EXPECT_FALSE(env.Executar());
    EXPECT_EQ(env.cStat, caso.cStat) << env.xMotivo;
  }
  EXPECT_EQ(Sefaz().mdfe.situacao(conhecida), 100);

  // A signed event altered after signing, posted as the engine would post it.
  TEventoMDFe lote;
  Encerramento(lote, conhecida, nProt);
  TMDFeEnvEvento env(c, lote);
  c.Configuracoes().WebServices().SetUF("SP");
  Sefaz().mdfe.esquece();  // unknown again: the first call only gets a signed envelope
  // The result is ignored because a refusal is expected. The call is made for EnvelopeSoap, the
  // signed message, while the manifest stays open.
  env.Executar();
  std::string envelope = env.EnvelopeSoap;
  ASSERT_NE(envelope.find("<cMun>3304557</cMun>"), std::string::npos);
  // Known again, so the refusals below cannot be put down to an unknown key.
  Sefaz().mdfe.autoriza(conhecida);
  // Posts without the engine, which would sign the text anew; the client certificate is still
  // presented to the server.
  httplib::SSLClient http("127.0.0.1", Sefaz().porta, Sefaz().pasta + "/cliente.pem", Sefaz().pasta + "/cliente-chave.pem");
  // This client was not given the authority's certificate file, and the connection's name check is
  // tested elsewhere.
  http.enable_server_certificate_verification(false);
  auto postar = [&](const std::string& corpo) {
    auto r = http.Post("/mdfe/MDFeRecepcaoEvento", corpo, "application/soap+xml; charset=utf-8");
    // A failed post gives an empty string, so the search for the code fails the test instead of
    // reading a null result.
    return r ? r->body : std::string();
  };
  // Twenty is the length of the searched element: 6 for the opening tag, 7 digits, 7 for the
  // closing tag. The signature still covers the old municipality and no longer matches.
  envelope.replace(envelope.find("<cMun>3304557</cMun>"), 20, "<cMun>3550308</cMun>");
  EXPECT_NE(postar(envelope).find("<cStat>297</cStat>"), std::string::npos);
  // Starts again from the unaltered envelope, so the absent header is its only difference.
  std::string semCabecalho = env.EnvelopeSoap;
  const auto a = semCabecalho.find("<soap12:Header>"), b = semCabecalho.find("</soap12:Header>");
  ASSERT_NE(a, std::string::npos);
  // Sixteen is the length of the closing Header tag, so the erased range runs from the opening tag
  // to the end of the closing one.
  semCabecalho.erase(a, b + 16 - a);
  EXPECT_NE(postar(semCabecalho).find("<cStat>242</cStat>"), std::string::npos);
  // None of the refused messages closed the manifest.
  EXPECT_EQ(Sefaz().mdfe.situacao(conhecida), 100);
}

TEST_F(MDFeWebServicesTeste, NaoEncerrados111E112ComOServicoAcentuadoIntacto) {
  const std::string aberto = Autorizado(44);
  TMDFeConsultaMDFeNaoEnc cons(c);
  cons.CNPJCPF = kCNPJEmit;
  ASSERT_TRUE(cons.Executar()) << cons.Msg;
  EXPECT_EQ(cons.cStat, 111);
  // Exactly one, because SetUp emptied the authority and this test authorised a single manifest.
  ASSERT_EQ(cons.InfMDFe.Count(), 1);
  EXPECT_EQ(cons.InfMDFe[0].chMDFe, aberto);
  EXPECT_EQ(cons.InfMDFe[0].nProt.size(), 15u);
  // The accented words are searched as the bytes of this source, so a change of encoding on the
  // way would fail here.
  EXPECT_NE(Sefaz().mdfe.pedidos().back().corpo.find("<xServ>CONSULTAR NÃO ENCERRADOS</xServ>"), std::string::npos);

  TMDFeConsultaMDFeNaoEnc outro(c);
  outro.CNPJCPF = kCNPJOutro;
  // Finding no open manifest is a good answer too: Executar gives true with 112 and an empty list,
  // not an error.
  ASSERT_TRUE(outro.Executar()) << outro.Msg;
  EXPECT_EQ(outro.cStat, 112);
  EXPECT_EQ(outro.InfMDFe.Count(), 0);
  EXPECT_EQ(outro.MsgNaoEnc, "Consulta de MDF-e não encerrados não localizou MDF-e nessa situação");
}

TEST_F(MDFeWebServicesTeste, SituacaoAutorizadoEncerradoECanceladoComInfraestruturaEEventos) {
  std::string nProt;
  const std::string chave = Autorizado(45, &nProt);
  TMDFeConsulta cons(c);
  cons.SetMDFeChave(chave);
  ASSERT_TRUE(cons.Executar()) << cons.Msg;
  EXPECT_EQ(cons.cStat, 100);
  EXPECT_EQ(cons.Protocolo, nProt);
  // The infrastructure block repeats the protocol of the authorisation, so both places must agree.
  EXPECT_EQ(cons.Retorno().procInfraSA.nProtDTe, nProt);
  EXPECT_NE(cons.Retorno().procInfraSA.dhProt, 0);
  EXPECT_NE(Sefaz().mdfe.pedidos().back().corpo.find("<cUF>35</cUF><versaoDados>3.00</versaoDados>"), std::string::npos);

  // Closed through the component: the situation then lists the event and answers its protocol.
  Encerramento(c.EventoMDFe(), chave, nProt);
  ASSERT_TRUE(c.EnviarEvento(1));
  // Copied now, because the cancellation further down replaces the event in the component's batch.
  const std::string protEnc = c.EventoMDFe().Evento[0].RetInfEvento.nProt;
  TMDFeConsulta depois(c);
  depois.SetMDFeChave(chave);
  ASSERT_TRUE(depois.Executar());
  EXPECT_EQ(depois.cStat, 132);
  // After the closing the query answers the event's protocol and no longer that of the
  // authorisation.
  EXPECT_EQ(depois.Protocolo, protEnc);
  ASSERT_EQ(depois.Retorno().procEventoMDFe.Count(), 1);
  const auto& ev = depois.Retorno().procEventoMDFe[0];
  EXPECT_EQ(ev.InfEvento.tpEvento, teEncerramento);
  EXPECT_EQ(ev.retEvento[0].RetInfEvento.cStat, 135);

  // A manifest loaded in the component is cancelled with the protocol the query brings.
  TManifesto& man = c.Manifestos().Add();
  Rodoviario(man.MDFe());
  man.Assinar();
  // The protocol returned here is not put into the manifest, so the cancellation has to get it
  // from the query.
  Sefaz().mdfe.autoriza(man.NumID());
  EXPECT_TRUE(c.Cancelamento("Manifesto emitido com o veículo errado", 2));
  EXPECT_EQ(Sefaz().mdfe.situacao(man.NumID()), 101);
  EXPECT_EQ(c.EventoMDFe().Evento[0].InfEvento.tpEvento, teCancelamento);
  EXPECT_EQ(c.EventoMDFe().Evento[0].RetInfEvento.cStat, 135);
  TMDFeConsulta cancelado(c);
  cancelado.SetMDFeChave(man.NumID());
  ASSERT_TRUE(cancelado.Executar());
  EXPECT_EQ(cancelado.cStat, 101);
  EXPECT_EQ(cancelado.Protocolo, c.EventoMDFe().Evento[0].RetInfEvento.nProt);

  // The key is rejected when it is set, before a request is made. This needs a key whose true
  // check digit is not 0; mind that when changing the number 45.
  EXPECT_EQ(ssltest::Mensagem([&] { cons.SetMDFeChave(chave.substr(0, 43) + "0"); }),
            "Chave \"" + chave.substr(0, 43) + "0\" inválida.");
}

// Cancelling through the component raises the authority's reason, where TMDFeEnvEvento alone would
// answer false.
TEST_F(MDFeWebServicesTeste, CancelarEncerradoMantemACausaENadaSalvo) {
  c.Configuracoes().Arquivos().Salvar = true;
  TManifesto& man = c.Manifestos().Add();
  Rodoviario(man.MDFe());
  man.Assinar();
  const std::string nProt = Sefaz().mdfe.autoriza(man.NumID());
  Encerramento(c.EventoMDFe(), man.NumID(), nProt);
  ASSERT_TRUE(c.EnviarEvento(1));
  const std::string erro = ssltest::Mensagem([&] { c.Cancelamento("Manifesto emitido com o veículo errado", 3); });
  EXPECT_NE(erro.find("Rejeição: MDF-e já está encerrado na base de dados da SEFAZ"), std::string::npos) << erro;
  EXPECT_EQ(Sefaz().mdfe.situacao(man.NumID()), 132);
  // The event at index 0 is now the refused cancellation, so it names no file even though saving
  // is on.
  EXPECT_TRUE(c.EventoMDFe().Evento[0].RetInfEvento.NomeArquivo.empty());
}

// The limits on the batch are checked in the component: two events are too many and none is too
// few.
TEST_F(MDFeWebServicesTeste, DoisEventosRecusadosAntesDeEnviar) {
  const std::string chave = Autorizado(46);
  Encerramento(c.EventoMDFe(), chave, kProtQualquer);
  Encerramento(c.EventoMDFe(), chave, kProtQualquer);
  EXPECT_EQ(ssltest::Mensagem([&] { c.EnviarEvento(1); }),
            "ERRO: Conjunto de Eventos transmitidos (máximo de 1) excedido. Quantidade atual: 2");
  // Proves that the first refusal happened before the wire and not at the authority.
  EXPECT_TRUE(Sefaz().mdfe.pedidos().empty());
  c.EventoMDFe().Evento.Clear();
  EXPECT_EQ(ssltest::Mensagem([&] { c.EnviarEvento(1); }), "ERRO: Nenhum Evento adicionado ao Lote");
}

TEST_F(MDFeWebServicesTeste, FalhasDeTransporteEmPortuguesENadaEncerrado) {
  using F = qvfakes::FakeSefazMDFe::Falha;
  std::string nProt;
  const std::string chave = Autorizado(47, &nProt);
  c.Configuracoes().Arquivos().Salvar = true;
  // Shorter than the 4000 given to defineFalha below, so the delayed answer comes after the client
  // has given up.
  c.Configuracoes().WebServices().SetTimeOut(1500);
  struct Caso {
    F falha;
    const char* trecho;
  };
  for (const Caso& caso : {Caso{F::Erro500, "Erro HTTP: 500"},
                           Caso{F::SemResultado, "A resposta da SEFAZ não traz o elemento retEventoMDFe."},
                           Caso{F::Demora, "Tempo limite de resposta da SEFAZ esgotado."}}) {
    Sefaz().mdfe.defineFalha(caso.falha, 4000);
    TEventoMDFe lote;
    Encerramento(lote, chave, nProt);
    TMDFeEnvEvento env(c, lote);
    // With no usable answer Executar raises, so the caller can tell a failed call from a refusal.
    const std::string erro = ssltest::Mensagem([&] { env.Executar(); });
    EXPECT_EQ(erro.rfind("WebService Evento:\r\n- Inativo ou Inoperante tente novamente.", 0), 0u) << erro;
    EXPECT_NE(erro.find(caso.trecho), std::string::npos) << erro;
    EXPECT_TRUE(lote.Evento[0].RetInfEvento.NomeArquivo.empty());
    // Neither a file nor a code may remain on the event, or a failed call could be taken for a
    // closing.
    EXPECT_EQ(lote.Evento[0].RetInfEvento.cStat, 0);
    // A request the authority dropped registered nothing; a late answer may have registered it.
    if (caso.falha != F::Demora) EXPECT_EQ(Sefaz().mdfe.situacao(chave), 100);
  }
  // Cleared first, so that the certificate's name is the only thing left that can fail below.
  Sefaz().mdfe.defineFalha(F::Nenhuma);
  // The authority's certificate names 127.0.0.1: under another name the TLS check refuses it.
  std::string ini = qv::text::LeArquivo(pasta + "/servicos-ws.ini").value_or("");
  for (auto p = ini.find("127.0.0.1"); p != std::string::npos; p = ini.find("127.0.0.1")) ini.replace(p, 9, "localhost");
  ssltest::GravarArquivo(pasta + "/servicos-localhost.ini", ini);
  // A second component, so the first keeps its services file and its shortened timeout.
  TZIRoMDFe outro;
  ConfigurarComponente(outro);
  outro.Configuracoes().Arquivos().SetIniServicos(pasta + "/servicos-localhost.ini");
  outro.Configuracoes().Geral().SetSSLLib(TSSLLib::libOpenSSL);
  TMDFeStatusServico status(outro);
  const std::string erroTls = ssltest::Mensagem([&] { status.Executar(); });
  EXPECT_EQ(erroTls.rfind("WebService Consulta Status serviço:", 0), 0u) << erroTls;
  EXPECT_NE(erroTls.find("Conexão segura com a SEFAZ recusada"), std::string::npos) << erroTls;
}

// Enviar does the signing itself: the test only fills the manifest and then checks the state, the
// file and its signature.
TEST_F(MDFeWebServicesTeste, EnvioSincronoAutorizaESalvaOProcessadoPelaChave) {
  c.Configuracoes().Arquivos().Salvar = true;
  TManifesto& man = c.Manifestos().Add();
  Rodoviario(man.MDFe());
  ASSERT_TRUE(c.Enviar(11));
  const std::string chave = man.NumID();
  EXPECT_EQ(Sefaz().mdfe.situacao(chave), 100);
  EXPECT_EQ(man.MDFe().procMDFe.cStat, 100);
  EXPECT_EQ(man.MDFe().procMDFe.nProt.size(), 15u);
  // The search from position 1 skips the "<" of the XML declaration at position 0, so the next
  // tag, the root, must be mdfeProc.
  EXPECT_EQ(man.XMLOriginal().find("<mdfeProc"), man.XMLOriginal().find('<', 1)) << man.XMLOriginal().substr(0, 200);
  const auto pedidos = Sefaz().mdfe.pedidos();
  ASSERT_FALSE(pedidos.empty());
  EXPECT_EQ(pedidos.back().soapAction, "\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoSinc/mdfeRecepcao\"");
  std::string arquivo;
  // Looked up by name through the whole tree, so the test does not depend on how the component
  // arranges its folders.
  for (const auto& f : fs::recursive_directory_iterator(pasta))
    if (f.path().filename() == chave + "-mdfe.xml") arquivo = f.path().string();
  ASSERT_FALSE(arquivo.empty()) << "mdfeProc não salvo pela chave";
  const std::string salvo = qv::text::LeArquivo(arquivo).value_or("");
  EXPECT_NE(salvo.find("<protMDFe"), std::string::npos);
  std::string msg;
  EXPECT_TRUE(c.SSL().Validar(salvo, std::string(QV_MDFE_SCHEMAS) + "/procMDFe_v3.00.xsd", msg)) << msg;
  if (std::system("command -v xmlsec1 >/dev/null 2>&1") == 0)
    EXPECT_EQ(std::system(("xmlsec1 --verify --insecure --id-attr:Id infMDFe " + arquivo + " >/dev/null 2>&1").c_str()), 0);

  // The same manifest again is a duplicate: nothing changes at the authority.
  TZIRoMDFe outro;
  ConfigurarComponente(outro);
  outro.Configuracoes().Arquivos().SetIniServicos(pasta + "/servicos-ws.ini");
  outro.Configuracoes().Geral().SetSSLLib(TSSLLib::libOpenSSL);
  // Loaded from the signed text without the protocol, as if it had never been sent, so the second
  // component really transmits the same key.
  outro.Manifestos().LoadFromString(man.XMLAssinado());
  EXPECT_FALSE(outro.Enviar(12));
}

// Both refusals are made by the component itself, which the empty list of requests at the end
// confirms for the two together.
TEST_F(MDFeWebServicesTeste, DoisManifestosOuOutroAmbienteRecusadosAntesDeEnviar) {
  Rodoviario(c.Manifestos().Add().MDFe());
  Rodoviario(c.Manifestos().Add().MDFe());
  EXPECT_EQ(ssltest::Mensagem([&] { c.Enviar(1); }),
            "ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. Quantidade atual: 2");
  c.Manifestos().Clear();
  TManifesto& man = c.Manifestos().Add();
  Rodoviario(man.MDFe());
  man.MDFe().Ide.tpAmb = taProducao;
  EXPECT_EQ(ssltest::Mensagem([&] { c.Enviar(1); }),
            "Ambiente do XML (tpAmb) é diferente do configurado no Componente (Configuracoes.WebServices.Ambiente)");
  EXPECT_TRUE(Sefaz().mdfe.pedidos().empty());
}

TEST_F(MDFeWebServicesTeste, DigestDiferenteDoProtocoloNaoAutorizaNemSalva) {
  c.Configuracoes().Arquivos().Salvar = true;
  // With this on, the digest in the protocol has to equal that of the signed manifest before the
  // answer is accepted.
  c.Configuracoes().Geral().ValidarDigest = true;
  Sefaz().mdfe.defineFalha(qvfakes::FakeSefazMDFe::Falha::DigestErrado);
  TManifesto& man = c.Manifestos().Add();
  Rodoviario(man.MDFe());
  const std::string erro = ssltest::Mensagem([&] { c.Enviar(13); });
  EXPECT_NE(erro.find("DigestValue do documento " + man.NumID() + " não confere."), std::string::npos) << erro;
  // The manifest must look unsent: no state and no protocol, although the authority did answer.
  EXPECT_EQ(man.MDFe().procMDFe.cStat, 0);
  EXPECT_TRUE(man.MDFe().procMDFe.nProt.empty());
  // The signed manifest may stand saved from its signing, never as an authorised mdfeProc.
  for (const auto& f : fs::recursive_directory_iterator(pasta))
    if (f.path().filename().string() == man.NumID() + "-mdfe.xml")
      EXPECT_EQ(qv::text::LeArquivo(f.path()).value_or("").find("<protMDFe"), std::string::npos);
}

// A query for the key of a manifest the component holds also updates that manifest and writes the
// joined file of manifest and events.
TEST_F(MDFeWebServicesTeste, SituacaoDeUmManifestoCarregadoEncerradoGravaMDFeDFe) {
  c.Configuracoes().Arquivos().Salvar = true;
  TManifesto& man = c.Manifestos().Add();
  Rodoviario(man.MDFe());
  ASSERT_TRUE(c.Enviar(21));
  const std::string chave = man.NumID();
  Encerramento(c.EventoMDFe(), chave, man.MDFe().procMDFe.nProt);
  ASSERT_TRUE(c.EnviarEvento(22));
  TMDFeConsulta cons(c);
  cons.SetMDFeChave(chave);
  ASSERT_TRUE(cons.Executar()) << cons.Msg;
  EXPECT_EQ(cons.cStat, 132);
  // The loaded manifest moves from 100 to 132 and takes over the closing's protocol, although the
  // query was given just the key.
  EXPECT_EQ(man.MDFe().procMDFe.cStat, 132);
  EXPECT_EQ(man.MDFe().procMDFe.nProt, c.EventoMDFe().Evento[0].RetInfEvento.nProt);
  std::string arquivo;
  for (const auto& f : fs::recursive_directory_iterator(pasta))
    if (f.path().filename() == chave + "-MDFeDFe.xml") arquivo = f.path().string();
  ASSERT_FALSE(arquivo.empty());
  const std::string dfeXml = qv::text::LeArquivo(arquivo).value_or("");
  // Manifest and event each sit in a wrapper that carries the version; the exact nesting is what
  // is pinned here.
  EXPECT_NE(dfeXml.find("<MDFeDFe><procMDFe versao=\"3.00\"><MDFe"), std::string::npos) << dfeXml.substr(0, 300);
  EXPECT_NE(dfeXml.find("<procEventoMDFe versao=\"3.00\"><procEventoMDFe"), std::string::npos);
  EXPECT_NE(dfeXml.find("<tpEvento>110112</tpEvento>"), std::string::npos);
}

}  // namespace ws
}  // namespace mdfe::teste
