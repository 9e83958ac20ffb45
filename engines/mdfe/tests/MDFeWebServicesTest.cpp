// The MDF-e calls against the local authority over HTTPS on loopback, with the client
// certificate: the authority checks each request (header, namespace, package, signature, key)
// and keeps the manifests it authorised, so closing twice or an event on an unknown key is
// refused as the real service refuses it.
#include "engines/mdfe/MDFeWebServices.h"

#include "engines/core/comp/Configuracoes.h"
#include "engines/core/comp/ConsReciDFe.h"
#include "engines/core/comp/DistDFeInt.h"
#include "engines/core/comp/MemIniFile.h"
#include "engines/core/comp/RIDoViza.h"
#include "engines/core/ssl/DFeHttpCurl.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "engines/mdfe/ConfiguracoesMDFe.h"
#include "engines/mdfe/EventoMDFe.h"
#include "engines/mdfe/MDFe.h"
#include "engines/mdfe/Manifestos.h"
#include "engines/mdfe/tests/MDFeFixtures.h"
#include "engines/mdfe/tests/MotorMDFeTestUtil.h"
#include "platform/data/Base64.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"
#include "standins/FakeSefazMDFe.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace mdfe::teste {
namespace ws {

namespace fs = std::filesystem;
using pmdfeEventoMDFe::TInfEvento;

// The local authority of the whole test program: the NF-e and MDF-e tables on one server.
struct Autoridade {
  // The PEM files are written before the server is built because it receives their paths. The
  // client pair is stored as well, for the test that posts to the authority without going through
  // the engine.
  Autoridade() : pasta(ssltest::PastaTemp() + "/autoridade-mdfe"), mdfe(QV_MDFE_SCHEMAS) {
    const auto servidor = ssltest::ServidorLoopback(7501);
    ssltest::GravarArquivo(pasta + "/cert.pem", servidor.certPem);
    ssltest::GravarArquivo(pasta + "/chave.pem", servidor.chavePem);
    ssltest::GravarArquivo(pasta + "/clientes.pem", ssltest::Padrao().certPem);
    ssltest::GravarArquivo(pasta + "/cliente.pem", ssltest::Padrao().certPem);
    ssltest::GravarArquivo(pasta + "/cliente-chave.pem", ssltest::Padrao().chavePem);
    sefaz = std::make_unique<qvfakes::FakeSefaz>(pasta + "/cert.pem", pasta + "/chave.pem", pasta + "/clientes.pem",
                                                 pasta + "/nfe");
    // The MDF-e routes are added before start, which opens the server and tells the port it
    // listens on.
    sefaz->serve(mdfe.tabela());
    porta = sefaz->start();
    // Makes the authority's own certificate the root that the engine's HTTPS client checks
    // against. The setting is static, so it holds for every component in the program, the extra
    // ones some tests create included.
    TDFeHttpCurl::SetArquivoCA(pasta + "/cert.pem");
  }
  std::string pasta;
  // Declared before the server that serves its table, so it is destroyed after it.
  qvfakes::FakeSefazMDFe mdfe;
  std::unique_ptr<qvfakes::FakeSefaz> sefaz;
  int porta = 0;
};

// A protocol number for events that are expected to stop before reaching the authority, where its
// value plays no part.
constexpr const char* kProtQualquer = "935240000000001";

// Built at the first call and kept until the program ends, so all tests share one server and port.
// What one test leaves there would be seen by the next, which is why SetUp clears it.
Autoridade& Sefaz() {
  static Autoridade a;
  return a;
}

// Service table in the format of the component's INI. The São Paulo section points to the SVRS one
// through Usar, and each key is a service name with its version. {P} stands where the port goes,
// as that is known only once the server runs.
constexpr const char* kServicos =
    "[MDFe_SP_H]\nUsar=MDFe_SVRS_H\n"
    "[MDFe_SVRS_H]\n"
    "MDFeStatusServico_3.00=https://127.0.0.1:{P}/mdfe/MDFeStatusServico\n"
    "RecepcaoEvento_3.00=https://127.0.0.1:{P}/mdfe/MDFeRecepcaoEvento\n"
    "MDFeConsNaoEnc_3.00=https://127.0.0.1:{P}/mdfe/MDFeConsNaoEnc\n"
    "MDFeRecepcaoSinc_3.00=https://127.0.0.1:{P}/mdfe/MDFeRecepcaoSinc\n"
    "MDFeConsultaProtocolo_3.00=https://127.0.0.1:{P}/mdfe/MDFeConsulta\n"
    "MDFeRecepcao_3.00=https://127.0.0.1:{P}/mdfe/MDFeRecepcao\n"
    "MDFeRetRecepcao_3.00=https://127.0.0.1:{P}/mdfe/MDFeRetRecepcao\n"
    "MDFeDistDFeInt_3.00=https://127.0.0.1:{P}/mdfe/MDFeDistribuicaoDFe\n"
    "URL-QRCode=https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode\n";

// Gives each test a fresh component aimed at the local authority. Tests drive either a single
// service object, such as TMDFeEnvEvento, or the component's own methods, and then look at three
// places: the answer in the objects, the state the authority holds, and the files below pasta.
class MDFeWebServicesTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    // The authority outlives the tests, and many of them count its requests from zero or expect a
    // key to be unknown.
    Sefaz().mdfe.esquece();
    pasta = ConfigurarComponente(c);
    FusoPorEstado();
    std::string ini = kServicos;
    // Replaces one placeholder per turn until none is left; the digits put in can't form a new
    // one, so the loop ends.
    for (auto p = ini.find("{P}"); p != std::string::npos; p = ini.find("{P}")) ini.replace(p, 3, std::to_string(Sefaz().porta));
    ssltest::GravarArquivo(pasta + "/servicos-ws.ini", ini);
    auto& conf = c.Configuracoes();
    conf.Arquivos().SetIniServicos(pasta + "/servicos-ws.ini");
    conf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    // Roomy for calls on loopback; the transport failure test lowers it to provoke a timeout.
    conf.WebServices().SetTimeOut(10000);
  }

  // A manifest of the fixture issuer the authority has authorised; answers its key.
  std::string Autorizado(int numero, std::string* nProt = nullptr) {
    // Registers the key directly at the authority, with no manifest sent, so tests about events
    // and queries don't depend on the sending path.
    const std::string chave = ChaveDe(58, numero);
    const std::string p = Sefaz().mdfe.autoriza(chave);
    if (nProt) *nProt = p;
    return chave;
  }

  // Appends a closing event to the batch at every call and answers a reference to it, so a caller
  // can still change a field, as the test that closes twice does with nSeqEvento. Calling it twice
  // on one batch leaves two events in it.
  TInfEvento& Encerramento(TEventoMDFe& lote, const std::string& chave, const std::string& nProt) {
    TInfEvento& e = lote.Evento.New().InfEvento;
    e.chMDFe = chave;
    e.tpAmb = taHomologacao;
    e.CNPJCPF = kCNPJEmit;
    e.dhEvento = dfe::EncodeDateTime(2024, 4, 11, 9, 30, 0);
    e.tpEvento = teEncerramento;
    e.nSeqEvento = 1;
    // The protocol that authorised the manifest, not one of the event itself; the event's own
    // number comes back later in RetInfEvento.
    e.detEvento.nProt = nProt;
    e.detEvento.dtEnc = dfe::EncodeDate(2024, 4, 11);
    // State and city must agree: the city code 3304557 begins with the state's 33.
    e.detEvento.cUF = 33;
    e.detEvento.cMun = 3304557;
    return e;
  }

  TMotorMDFe c;
  // The component's folder. Tests search it recursively for what the component saved.
  std::string pasta;
};

TEST_F(MDFeWebServicesTeste, StatusComCabecalhoAcaoENamespace) {
  std::vector<std::string> logs;
  c.OnGerarLog = [&](const std::string& linha, bool&) { logs.push_back(linha); };
  // Lets the status answer set the wait before a result is queried: the mean time of 1 second in
  // the answer becomes the 1000 milliseconds expected below.
  c.Configuracoes().WebServices().AjustaAguardaConsultaRet = true;
  TMDFeStatusServico status(c);
  ASSERT_TRUE(status.Executar()) << status.Msg;
  EXPECT_EQ(c.Configuracoes().WebServices().AguardarConsultaRet, 1000u);
  const std::string inicio =
      "Versão Layout: 3.00 \r\nAmbiente: 2\r\nVersão Aplicativo: QV-SEFAZ-MDFe-1.0 \r\nStatus Código: 107\r\n"
      "Status Descrição: Serviço em Operação\r\nUF: SP\r\nRecebimento: ";
  // Between the two fixed parts lies the time of the answer, which changes from run to run. Its
  // length alone is checked, the 19 characters of a date and time such as 10/04/2024 10:20:30.
  const std::string fim = "\r\nTempo Médio: 1\r\nRetorno: \r\nObservação: \r\n";
  bool logado = false;
  for (const std::string& l : logs)
    logado = logado || (l.rfind(inicio, 0) == 0 && l.size() == inicio.size() + 19 + fim.size() && l.ends_with(fim));
  EXPECT_TRUE(logado) << (logs.empty() ? std::string() : logs.back());
  EXPECT_EQ(status.cStat, 107);
  EXPECT_EQ(status.xMotivo, "Serviço em Operação");
  std::string erroSchema;
  EXPECT_TRUE(c.SSL().Validar(status.RetWS, std::string(QV_MDFE_SCHEMAS) + "/retConsStatServMDFe_v3.00.xsd", erroSchema))
      << erroSchema;
  const auto pedidos = Sefaz().mdfe.pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  const auto& p = pedidos[0];
  EXPECT_EQ(p.servico, "MDFeStatusServico");
  // Compared by its beginning, since parameters such as the charset may follow the media type.
  EXPECT_EQ(p.contentType.rfind("application/soap+xml", 0), 0u) << p.contentType;
  EXPECT_EQ(p.soapAction, "\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico/mdfeStatusServicoMDF\"");
  // The header must carry the state code and the version in the namespace of this service, and the
  // body below uses the same one.
  EXPECT_NE(p.corpo.find("<mdfeCabecMsg xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico\">"
                         "<cUF>35</cUF><versaoDados>3.00</versaoDados></mdfeCabecMsg>"),
            std::string::npos)
      << p.corpo;
  EXPECT_NE(p.corpo.find("<mdfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico\">"),
            std::string::npos);
}

TEST_F(MDFeWebServicesTeste, EncerramentoRegistradoSalvoEVerificadoEEncerrarDeNovoRecusado) {
  c.Configuracoes().Arquivos().Salvar = true;
  std::string nProt;
  const std::string chave = Autorizado(41, &nProt);
  TEventoMDFe lote;
  Encerramento(lote, chave, nProt);
  TMDFeEnvEvento env(c, lote);
  env.idLote = 7;
  ASSERT_TRUE(env.Executar()) << env.Msg;
  // 135 is the event's registration; the manifest itself moves to 132, closed, at the authority.
  EXPECT_EQ(env.cStat, 135);
  std::string erroSchema;
  EXPECT_TRUE(c.SSL().Validar(env.RetWS, std::string(QV_MDFE_SCHEMAS) + "/retEventoMDFe_v3.00.xsd", erroSchema))
      << erroSchema;
  EXPECT_EQ(Sefaz().mdfe.situacao(chave), 132);
  const auto& ret = lote.Evento[0].RetInfEvento;
  EXPECT_EQ(ret.cStat, 135);
  EXPECT_EQ(ret.nProt.size(), 15u);
  // Fatal, because the file is read and validated next.
  ASSERT_FALSE(ret.NomeArquivo.empty());
  // The file is named after the event's Id reduced to its digits.
  EXPECT_EQ(fs::path(ret.NomeArquivo).filename().string(),
            qv::text::SoDigitos(lote.Evento[0].InfEvento.Id) + "-procEventoMDFe.xml");
  const std::string proc = qv::text::LeArquivo(ret.NomeArquivo).value_or("");
  std::string msg;
  EXPECT_TRUE(c.SSL().Validar(proc, std::string(QV_MDFE_SCHEMAS) + "/procEventoMDFe_v3.00.xsd", msg)) << msg;
  // A second opinion on the signature from a tool independent of the engine, where it is
  // installed. The --id-attr option tells it that Id on infEvento is the identifier the signature
  // refers to; without it the reference can't be resolved.
  if (std::system("command -v xmlsec1 >/dev/null 2>&1") == 0)
    EXPECT_EQ(std::system(("xmlsec1 --verify --insecure --id-attr:Id infEvento " + ret.NomeArquivo + " >/dev/null 2>&1").c_str()), 0);
  // The authority saw the event valid against the package, its detail on its own as well.
  const auto pedidos = Sefaz().mdfe.pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].soapAction, "\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoEvento/mdfeRecepcaoEvento\"");

  // Closing it again: refused with the authority's code, nothing saved as registered.
  TEventoMDFe outro;
  // The next sequence number makes this a new event, so the refusal comes from the manifest's
  // closed state and not from a repeated event.
  Encerramento(outro, chave, nProt).nSeqEvento = 2;
  TMDFeEnvEvento env2(c, outro);
  EXPECT_FALSE(env2.Executar());
  EXPECT_EQ(env2.cStat, 609);
  EXPECT_EQ(env2.xMotivo, "Rejeição: MDF-e já está encerrado na base de dados da SEFAZ");
  // The refusal stays in env2; the event keeps no file name and a cStat of 0, so it can't be taken
  // for a registered one.
  EXPECT_TRUE(outro.Evento[0].RetInfEvento.NomeArquivo.empty());
  EXPECT_EQ(outro.Evento[0].RetInfEvento.cStat, 0);
}

TEST_F(MDFeWebServicesTeste, AutoridadeRecusaChaveDesconhecidaDigitoEAssinatura) {
  struct Caso {
    std::string chave;
    int cStat;
  };
  std::string nProt;
  const std::string conhecida = Autorizado(42, &nProt);
  std::string digitoErrado = conhecida;
  // Moves the check digit to the next one, with 9 going round to 0, so the result is still a digit
  // and differs from the right one.
  digitoErrado.back() = digitoErrado.back() == '9' ? '0' : static_cast<char>(digitoErrado.back() + 1);
  // The first key is well formed but was never authorised, giving 217; the second fails on its
  // check digit, giving 236.
  for (const Caso& caso : {Caso{ChaveDe(58, 43), 217}, Caso{digitoErrado, 236}}) {
    TEventoMDFe lote;
    Encerramento(lote, caso.chave, nProt);
    TMDFeEnvEvento env(c, lote);
    EXPECT_FALSE(env.Executar());
    EXPECT_EQ(env.cStat, caso.cStat) << env.xMotivo;
  }
  // Neither refusal touched the manifest that does exist.
  EXPECT_EQ(Sefaz().mdfe.situacao(conhecida), 100);

  // A signed event altered after signing, posted as the engine would post it.
  TEventoMDFe lote;
  Encerramento(lote, conhecida, nProt);
  TMDFeEnvEvento env(c, lote);
  c.Configuracoes().WebServices().SetUF("SP");
  Sefaz().mdfe.esquece();  // unknown again: the first call only gets a signed envelope
  // The result is ignored: what matters is EnvelopeSoap, which keeps the signed message as it was
  // posted.
  env.Executar();
  std::string envelope = env.EnvelopeSoap;
  // The replace further down relies on this text being there; without it find gives npos and
  // replace throws.
  ASSERT_NE(envelope.find("<cMun>3304557</cMun>"), std::string::npos);
  // Known again, so the refusals that follow are owed to the altered message and not to the key.
  Sefaz().mdfe.autoriza(conhecida);
  // Posts directly, presenting the same client certificate the engine uses, because the engine
  // itself would sign whatever it sends.
  httplib::SSLClient http("127.0.0.1", Sefaz().porta, Sefaz().pasta + "/cliente.pem", Sefaz().pasta + "/cliente-chave.pem");
  http.enable_server_certificate_verification(false);
  auto postar = [&](const std::string& corpo) {
    auto r = http.Post("/mdfe/MDFeRecepcaoEvento", corpo, "application/soap+xml; charset=utf-8");
    // A failed connection gives an empty text, which fails the search for cStat instead of passing
    // unnoticed.
    return r ? r->body : std::string();
  };
  // The tag with its seven digits is 6 + 7 + 7 = 20 characters long. The new city is a plausible
  // value, so what gives it away is the signature, which no longer matches the content: 297.
  envelope.replace(envelope.find("<cMun>3304557</cMun>"), 20, "<cMun>3550308</cMun>");
  EXPECT_NE(postar(envelope).find("<cStat>297</cStat>"), std::string::npos);
  std::string semCabecalho = env.EnvelopeSoap;
  const auto a = semCabecalho.find("<soap12:Header>"), b = semCabecalho.find("</soap12:Header>");
  ASSERT_NE(a, std::string::npos);
  // Removes the header up to and including its closing tag, which is 16 characters long.
  semCabecalho.erase(a, b + 16 - a);
  EXPECT_NE(postar(semCabecalho).find("<cStat>242</cStat>"), std::string::npos);
  EXPECT_EQ(Sefaz().mdfe.situacao(conhecida), 100);
}

TEST_F(MDFeWebServicesTeste, NaoEncerrados111E112ComOServicoAcentuadoIntacto) {
  const std::string aberto = Autorizado(44);
  TMDFeConsultaMDFeNaoEnc cons(c);
  cons.CNPJCPF = kCNPJEmit;
  ASSERT_TRUE(cons.Executar()) << cons.Msg;
  EXPECT_EQ(cons.cStat, 111);
  // Fatal, since the entry is read by index below.
  ASSERT_EQ(cons.InfMDFe.Count(), 1);
  std::string erroSchema;
  EXPECT_TRUE(c.SSL().Validar(cons.RetWS, std::string(QV_MDFE_SCHEMAS) + "/retConsMDFeNaoEnc_v3.00.xsd", erroSchema))
      << erroSchema;
  EXPECT_EQ(cons.InfMDFe[0].chMDFe, aberto);
  EXPECT_EQ(cons.InfMDFe[0].nProt.size(), 15u);
  // The service name has to arrive with its Ã intact, so this looks at the bytes the authority
  // received and not at what the engine meant to send.
  EXPECT_NE(Sefaz().mdfe.pedidos().back().corpo.find("<xServ>CONSULTAR NÃO ENCERRADOS</xServ>"), std::string::npos);

  TMDFeConsultaMDFeNaoEnc outro(c);
  outro.CNPJCPF = kCNPJOutro;
  // Finding nothing is a normal outcome: Executar still answers true, with 112, an empty list and
  // the text in MsgNaoEnc.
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
  // The answer also carries a protocol group of its own, procInfraSA, and it must be read along
  // with the main one.
  EXPECT_EQ(cons.Retorno().procInfraSA.nProtDTe, nProt);
  EXPECT_NE(cons.Retorno().procInfraSA.dhProt, 0);
  EXPECT_NE(Sefaz().mdfe.pedidos().back().corpo.find("<cUF>35</cUF><versaoDados>3.00</versaoDados>"), std::string::npos);

  // Closed through the component: the situation then lists the event and answers its protocol.
  Encerramento(c.EventoMDFe(), chave, nProt);
  ASSERT_TRUE(c.EnviarEvento(1));
  const std::string protEnc = c.EventoMDFe().Evento[0].RetInfEvento.nProt;
  TMDFeConsulta depois(c);
  depois.SetMDFeChave(chave);
  ASSERT_TRUE(depois.Executar());
  EXPECT_EQ(depois.cStat, 132);
  // Once the manifest is closed, the query's protocol is the closing event's and no longer that of
  // the authorisation.
  EXPECT_EQ(depois.Protocolo, protEnc);
  std::string erroSit;
  EXPECT_TRUE(c.SSL().Validar(depois.RetWS, std::string(QV_MDFE_SCHEMAS) + "/retConsSitMDFe_v3.00.xsd", erroSit))
      << erroSit << "\n" << depois.RetWS;
  // Fatal, because the event and its return are taken by index afterwards.
  ASSERT_EQ(depois.Retorno().procEventoMDFe.Count(), 1);
  const auto& ev = depois.Retorno().procEventoMDFe[0];
  EXPECT_EQ(ev.InfEvento.tpEvento, teEncerramento);
  EXPECT_EQ(ev.retEvento[0].RetInfEvento.cStat, 135);

  // A manifest loaded in the component is cancelled with the protocol the query brings.
  TManifesto& man = c.Manifestos().Add();
  Rodoviario(man.MDFe());
  // Signed here and authorised directly at the authority, so the component holds no protocol for
  // it; the cancellation must ask for one.
  man.Assinar();
  Sefaz().mdfe.autoriza(man.NumID());
  EXPECT_TRUE(c.Cancelamento("Manifesto emitido com o veículo errado", 2));
  EXPECT_EQ(Sefaz().mdfe.situacao(man.NumID()), 101);
  // The batch still held the closing event sent above. Cancelamento has to replace it, since a
  // batch takes a single event.
  EXPECT_EQ(c.EventoMDFe().Evento[0].InfEvento.tpEvento, teCancelamento);
  EXPECT_EQ(c.EventoMDFe().Evento[0].RetInfEvento.cStat, 135);
  TMDFeConsulta cancelado(c);
  cancelado.SetMDFeChave(man.NumID());
  ASSERT_TRUE(cancelado.Executar());
  EXPECT_EQ(cancelado.cStat, 101);
  EXPECT_EQ(cancelado.Protocolo, c.EventoMDFe().Evento[0].RetInfEvento.nProt);

  // Changing the last digit to 0 spoils the key only because the right digit for number 45 is
  // another one; keep this in mind when changing the number.
  EXPECT_EQ(ssltest::Mensagem([&] { cons.SetMDFeChave(chave.substr(0, 43) + "0"); }),
            "Chave \"" + chave.substr(0, 43) + "0\" inválida.");
}

TEST_F(MDFeWebServicesTeste, CancelarEncerradoMantemACausaENadaSalvo) {
  c.Configuracoes().Arquivos().Salvar = true;
  TManifesto& man = c.Manifestos().Add();
  Rodoviario(man.MDFe());
  man.Assinar();
  const std::string nProt = Sefaz().mdfe.autoriza(man.NumID());
  Encerramento(c.EventoMDFe(), man.NumID(), nProt);
  ASSERT_TRUE(c.EnviarEvento(1));
  // Cancelamento raises an error here, and its text must still contain the authority's reason
  // instead of a general failure.
  const std::string erro = ssltest::Mensagem([&] { c.Cancelamento("Manifesto emitido com o veículo errado", 3); });
  EXPECT_NE(erro.find("Rejeição: MDF-e já está encerrado na base de dados da SEFAZ"), std::string::npos) << erro;
  // Still closed: the refused cancellation changed nothing.
  EXPECT_EQ(Sefaz().mdfe.situacao(man.NumID()), 132);
  EXPECT_TRUE(c.EventoMDFe().Evento[0].RetInfEvento.NomeArquivo.empty());
}

TEST_F(MDFeWebServicesTeste, DoisEventosRecusadosAntesDeEnviar) {
  const std::string chave = Autorizado(46);
  Encerramento(c.EventoMDFe(), chave, kProtQualquer);
  Encerramento(c.EventoMDFe(), chave, kProtQualquer);
  // The limit is checked before any connection, as the empty list of requests below confirms.
  EXPECT_EQ(ssltest::Mensagem([&] { c.EnviarEvento(1); }),
            "ERRO: Conjunto de Eventos transmitidos (máximo de 1) excedido. Quantidade atual: 2");
  EXPECT_TRUE(Sefaz().mdfe.pedidos().empty());
  // With the batch emptied, the same call falls on the other limit, that of having no event.
  c.EventoMDFe().Evento.Clear();
  EXPECT_EQ(ssltest::Mensagem([&] { c.EnviarEvento(1); }), "ERRO: Nenhum Evento adicionado ao Lote");
}

TEST_F(MDFeWebServicesTeste, FalhasDeTransporteEmPortuguesENadaEncerrado) {
  using F = qvfakes::FakeSefazMDFe::Falha;
  std::string nProt;
  const std::string chave = Autorizado(47, &nProt);
  c.Configuracoes().Arquivos().Salvar = true;
  // Below the 4000 used for the delayed answer, so that case runs out of time.
  c.Configuracoes().WebServices().SetTimeOut(1500);
  struct Caso {
    F falha;
    const char* trecho;
  };
  // The delayed case comes last for a reason: the authority may register the closing after the
  // client has given up, and a case after it would then find the manifest already closed.
  for (const Caso& caso : {Caso{F::Erro500, "Erro HTTP: 500"},
                           Caso{F::SemResultado, "A resposta da SEFAZ não traz o elemento retEventoMDFe."},
                           Caso{F::Demora, "Tempo limite de resposta da SEFAZ esgotado."}}) {
    Sefaz().mdfe.defineFalha(caso.falha, 4000);
    TEventoMDFe lote;
    Encerramento(lote, chave, nProt);
    TMDFeEnvEvento env(c, lote);
    const std::string erro = ssltest::Mensagem([&] { env.Executar(); });
    // Every failure starts with the same service heading; the specific cause is looked for
    // separately, anywhere in the text.
    EXPECT_EQ(erro.rfind("WebService Evento:\r\n- Inativo ou Inoperante tente novamente.", 0), 0u) << erro;
    EXPECT_NE(erro.find(caso.trecho), std::string::npos) << erro;
    EXPECT_TRUE(lote.Evento[0].RetInfEvento.NomeArquivo.empty());
    EXPECT_EQ(lote.Evento[0].RetInfEvento.cStat, 0);
    // A request the authority dropped registered nothing; a late answer may have registered it.
    if (caso.falha != F::Demora) EXPECT_EQ(Sefaz().mdfe.situacao(chave), 100);
  }
  // Back to normal answers, so that the refusal below comes from the certificate.
  Sefaz().mdfe.defineFalha(F::Nenhuma);
  // The authority's certificate names 127.0.0.1: under another name the TLS check refuses it.
  std::string ini = qv::text::LeArquivo(pasta + "/servicos-ws.ini").value_or("");
  // Same server under another name. The loop ends because the new name doesn't contain the old
  // one.
  for (auto p = ini.find("127.0.0.1"); p != std::string::npos; p = ini.find("127.0.0.1")) ini.replace(p, 9, "localhost");
  ssltest::GravarArquivo(pasta + "/servicos-localhost.ini", ini);
  // A component of its own, so the changed address table doesn't reach the one under test.
  TMotorMDFe outro;
  ConfigurarComponente(outro);
  outro.Configuracoes().Arquivos().SetIniServicos(pasta + "/servicos-localhost.ini");
  outro.Configuracoes().Geral().SetSSLLib(TSSLLib::libOpenSSL);
  TMDFeStatusServico status(outro);
  const std::string erroTls = ssltest::Mensagem([&] { status.Executar(); });
  EXPECT_EQ(erroTls.rfind("WebService Consulta Status serviço:", 0), 0u) << erroTls;
  EXPECT_NE(erroTls.find("Conexão segura com a SEFAZ recusada"), std::string::npos) << erroTls;
}

TEST_F(MDFeWebServicesTeste, EnvioSincronoAutorizaESalvaOProcessadoPelaChave) {
  c.Configuracoes().Arquivos().Salvar = true;
  TManifesto& man = c.Manifestos().Add();
  Rodoviario(man.MDFe());
  // The test doesn't sign: Enviar does it on the way, which is why the key is read after the call.
  // Without further arguments the send is synchronous and the protocol comes in the same answer.
  ASSERT_TRUE(c.Enviar(11));
  const std::string chave = man.NumID();
  EXPECT_EQ(Sefaz().mdfe.situacao(chave), 100);
  EXPECT_EQ(man.MDFe().procMDFe.cStat, 100);
  EXPECT_EQ(man.MDFe().procMDFe.nProt.size(), 15u);
  // Searching from position 1 skips the '<' of the XML declaration, so mdfeProc must be the very
  // next tag, which makes it the root.
  EXPECT_EQ(man.XMLOriginal().find("<mdfeProc"), man.XMLOriginal().find('<', 1)) << man.XMLOriginal().substr(0, 200);
  const auto pedidos = Sefaz().mdfe.pedidos();
  ASSERT_FALSE(pedidos.empty());
  EXPECT_EQ(pedidos.back().soapAction, "\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoSinc/mdfeRecepcao\"");
  std::string erroRet;
  EXPECT_TRUE(c.SSL().Validar(c.WebServices().Enviar.RetWS, std::string(QV_MDFE_SCHEMAS) + "/retMDFe_v3.00.xsd", erroRet))
      << erroRet;
  std::string arquivo;
  // Subfolders depend on the configuration, so the file is looked for by name in the whole tree.
  for (const auto& f : fs::recursive_directory_iterator(pasta))
    if (f.path().filename() == chave + "-mdfe.xml") arquivo = f.path().string();
  ASSERT_FALSE(arquivo.empty()) << "mdfeProc não salvo pela chave";
  const std::string salvo = qv::text::LeArquivo(arquivo).value_or("");
  EXPECT_NE(salvo.find("<protMDFe"), std::string::npos);
  std::string msg;
  // What is validated is the file as saved, read back from disk, and not the text in memory.
  EXPECT_TRUE(c.SSL().Validar(salvo, std::string(QV_MDFE_SCHEMAS) + "/procMDFe_v3.00.xsd", msg)) << msg;
  if (std::system("command -v xmlsec1 >/dev/null 2>&1") == 0)
    EXPECT_EQ(std::system(("xmlsec1 --verify --insecure --id-attr:Id infMDFe " + arquivo + " >/dev/null 2>&1").c_str()), 0);

  // The same manifest again is a duplicate: nothing changes at the authority.
  TMotorMDFe outro;
  ConfigurarComponente(outro);
  outro.Configuracoes().Arquivos().SetIniServicos(pasta + "/servicos-ws.ini");
  outro.Configuracoes().Geral().SetSSLLib(TSSLLib::libOpenSSL);
  // Loads the signed text without the protocol, so the second component takes it for a manifest
  // still to be sent.
  outro.Manifestos().LoadFromString(man.XMLAssinado());
  EXPECT_EQ(ssltest::Mensagem([&] { outro.Enviar(12); }), "Rejeição: Duplicidade de MDF-e");
}

TEST_F(MDFeWebServicesTeste, DoisManifestosOuOutroAmbienteRecusadosAntesDeEnviar) {
  Rodoviario(c.Manifestos().Add().MDFe());
  Rodoviario(c.Manifestos().Add().MDFe());
  // The count is checked first; the fixtures are not signed or sent.
  EXPECT_EQ(ssltest::Mensagem([&] { c.Enviar(1); }),
            "ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. Quantidade atual: 2");
  c.Manifestos().Clear();
  TManifesto& man = c.Manifestos().Add();
  Rodoviario(man.MDFe());
  // The component is configured for the test environment, so a production manifest contradicts it
  // and must stop here.
  man.MDFe().Ide.tpAmb = taProducao;
  EXPECT_EQ(ssltest::Mensagem([&] { c.Enviar(1); }),
            "Ambiente do XML (tpAmb) é diferente do configurado no Componente (Configuracoes.WebServices.Ambiente)");
  // Covers both refusals above: neither got as far as a request.
  EXPECT_TRUE(Sefaz().mdfe.pedidos().empty());
}

TEST_F(MDFeWebServicesTeste, DigestDiferenteDoProtocoloNaoAutorizaNemSalva) {
  c.Configuracoes().Arquivos().Salvar = true;
  // With this on, the digest in the protocol is compared with that of the signed manifest.
  c.Configuracoes().Geral().ValidarDigest = true;
  // The authority does authorise, but its protocol names another digest, as if it were about a
  // different document.
  Sefaz().mdfe.defineFalha(qvfakes::FakeSefazMDFe::Falha::DigestErrado);
  TManifesto& man = c.Manifestos().Add();
  Rodoviario(man.MDFe());
  const std::string erro = ssltest::Mensagem([&] { c.Enviar(13); });
  EXPECT_NE(erro.find("DigestValue do documento " + man.NumID() + " não confere."), std::string::npos) << erro;
  // The protocol was not taken over, so the manifest still counts as not authorised.
  EXPECT_EQ(man.MDFe().procMDFe.cStat, 0);
  EXPECT_TRUE(man.MDFe().procMDFe.nProt.empty());
  // A send the answer did not authorise leaves no file under the manifest's key, signed or not.
  for (const auto& f : fs::recursive_directory_iterator(pasta))
    EXPECT_NE(f.path().filename().string(), man.NumID() + "-mdfe.xml") << f.path();
}

TEST_F(MDFeWebServicesTeste, SituacaoDeUmManifestoCarregadoEncerradoGravaMDFeDFe) {
  c.Configuracoes().Arquivos().Salvar = true;
  TManifesto& man = c.Manifestos().Add();
  Rodoviario(man.MDFe());
  ASSERT_TRUE(c.Enviar(21));
  const std::string chave = man.NumID();
  // Uses the protocol the send has just stored in the manifest, unlike the tests that register the
  // key directly.
  Encerramento(c.EventoMDFe(), chave, man.MDFe().procMDFe.nProt);
  ASSERT_TRUE(c.EnviarEvento(22));
  TMDFeConsulta cons(c);
  cons.SetMDFeChave(chave);
  ASSERT_TRUE(cons.Executar()) << cons.Msg;
  EXPECT_EQ(cons.cStat, 132);
  // Because this manifest is loaded in the component, the query updates it too: status 132 and the
  // closing event's protocol.
  EXPECT_EQ(man.MDFe().procMDFe.cStat, 132);
  EXPECT_EQ(man.MDFe().procMDFe.nProt, c.EventoMDFe().Evento[0].RetInfEvento.nProt);
  std::string arquivo;
  for (const auto& f : fs::recursive_directory_iterator(pasta))
    if (f.path().filename() == chave + "-MDFeDFe.xml") arquivo = f.path().string();
  ASSERT_FALSE(arquivo.empty());
  const std::string dfeXml = qv::text::LeArquivo(arquivo).value_or("");
  // The saved file gathers the manifest with its protocol and the events in one document; the next
  // two checks look for the event group and for type 110112, the closing.
  EXPECT_NE(dfeXml.find("<MDFeDFe><procMDFe versao=\"3.00\"><MDFe"), std::string::npos) << dfeXml.substr(0, 300);
  EXPECT_NE(dfeXml.find("<procEventoMDFe versao=\"3.00\"><procEventoMDFe"), std::string::npos);
  EXPECT_NE(dfeXml.find("<tpEvento>110112</tpEvento>"), std::string::npos);
}

// Whether the Base64 RSA-SHA1 signature of `texto` is the certificate's.
bool AssinaturaConfere(const std::string& certPem, const std::string& texto, const std::string& assinaturaB64) {
  const auto assinatura = qv::data::base64::Decode(assinaturaB64);
  // The BIO reads the caller's memory without copying it, so it is released here while the text is
  // still alive.
  BIO* bio = BIO_new_mem_buf(certPem.data(), static_cast<int>(certPem.size()));
  X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  // Either an unreadable certificate or invalid Base64 ends here. X509_free accepts null, so one
  // call serves both.
  if (!cert || !assinatura) {
    X509_free(cert);
    return false;
  }
  // Gives a reference of its own, to be freed apart from the certificate.
  EVP_PKEY* chave = X509_get_pubkey(cert);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  // Both calls answer 1 for success. Verification gives 0 for a mismatch and may give a negative
  // number for an error, so the result is compared with 1 and not used as a truth value.
  const bool ok = EVP_DigestVerifyInit(ctx, nullptr, EVP_sha1(), nullptr, chave) == 1 &&
                  EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(assinatura->data()), assinatura->size(),
                                   reinterpret_cast<const unsigned char*>(texto.data()), texto.size()) == 1;
  EVP_MD_CTX_free(ctx);
  EVP_PKEY_free(chave);
  X509_free(cert);
  return ok;
}

// The file of that name below the folder; empty when none.
std::string Achar(const std::string& pasta, const std::string& nome) {
  // Answers the first match, in whatever order the system lists the folders. A folder that doesn't
  // exist raises an error instead of giving an empty answer.
  for (const auto& f : fs::recursive_directory_iterator(pasta))
    if (f.path().filename() == nome) return f.path().string();
  return {};
}

// Checks the XML signature of a saved file with xmlsec1, where inf is the element whose Id the
// signature refers to. Where the tool is missing it returns without checking, so the test goes on.
void ConfereAssinatura(const std::string& arquivo, const char* inf) {
  if (std::system("command -v xmlsec1 >/dev/null 2>&1") != 0) return;
  EXPECT_EQ(std::system(("xmlsec1 --verify --insecure --id-attr:Id " + std::string(inf) + " " + arquivo +
                         " >/dev/null 2>&1").c_str()),
            0)
      << arquivo;
}

TEST_F(MDFeWebServicesTeste, EnvioAssincrono103Depois105EEnfim104ComOProcessadoSalvo) {
  c.Configuracoes().Arquivos().Salvar = true;
  // The first two queries find the batch still in process and the third finds it done, which gives
  // the two waits and the three queries counted below.
  Sefaz().mdfe.defineProcessamento(2);
  std::vector<unsigned> esperas;
  // Takes the place of the real pause: records the time asked for and returns at once.
  c.WebServices().Retorno.Aguardar = [&](unsigned ms) { esperas.push_back(ms); };
  std::vector<TStatusMotorMDFe> estados;
  c.OnStatusChange = [&](TMotorDFe&) { estados.push_back(c.Status()); };
  TManifesto& man = c.Manifestos().Add();
  Rodoviario(man.MDFe());
  // The last argument turns the synchronous send off: the batch goes out, a receipt comes back,
  // and the result is fetched with it.
  ASSERT_TRUE(c.Enviar(31, false, false));
  EXPECT_EQ(c.WebServices().Enviar.cStat, 103);
  EXPECT_EQ(c.WebServices().Enviar.Recibo.size(), 15u);
  // Retorno ends with the manifest's own status, 100, and not with the 104 of the processed batch;
  // that one shows in the separate receipt query at the end.
  EXPECT_EQ(c.WebServices().Retorno.cStat, 100);
  EXPECT_EQ(c.WebServices().Retorno.Protocolo, man.MDFe().procMDFe.nProt);
  EXPECT_EQ(esperas, (std::vector<unsigned>{1000, 1000}));
  // Sending and fetching the result are two states, with a return to idle after each; the waits
  // between queries cause no extra change.
  EXPECT_EQ(estados, (std::vector<TStatusMotorMDFe>{stMDFeRecepcao, stMDFeIdle, stMDFeRetRecepcao, stMDFeIdle}));
  // The authority answers as the package has it.
  for (const auto& [resposta, schema] : {std::pair{c.WebServices().Enviar.RetWS, "/retEnviMDFe_v3.00.xsd"},
                                         std::pair{c.WebServices().Retorno.RetWS, "/retConsReciMDFe_v3.00.xsd"}}) {
    std::string erro;
    EXPECT_TRUE(c.SSL().Validar(resposta, std::string(QV_MDFE_SCHEMAS) + schema, erro)) << erro << "\n" << resposta;
  }

  const auto pedidos = Sefaz().mdfe.pedidos();
  // One send plus three queries.
  ASSERT_EQ(pedidos.size(), 4u);
  EXPECT_EQ(pedidos[0].soapAction, "\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcao/mdfeRecepcaoLote\"");
  EXPECT_NE(pedidos[0].corpo.find("<enviMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><idLote>31"
                                  "</idLote><MDFe"),
            std::string::npos);
  // From 1, because request 0 is the send; the others must all ask with the receipt it brought.
  for (std::size_t i = 1; i < pedidos.size(); ++i) {
    EXPECT_EQ(pedidos[i].soapAction,
              "\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRetRecepcao/mdfeRetRecepcao\"");
    EXPECT_NE(pedidos[i].corpo.find("<cUF>35</cUF><versaoDados>3.00</versaoDados>"), std::string::npos);
    EXPECT_NE(pedidos[i].corpo.find("<nRec>" + c.WebServices().Enviar.Recibo + "</nRec>"), std::string::npos);
  }

  EXPECT_EQ(Sefaz().mdfe.situacao(man.NumID()), 100);
  EXPECT_EQ(man.MDFe().procMDFe.cStat, 100);
  const std::string arquivo = Achar(pasta, man.NumID() + "-mdfe.xml");
  ASSERT_FALSE(arquivo.empty());
  const std::string salvo = qv::text::LeArquivo(arquivo).value_or("");
  std::string msg;
  EXPECT_TRUE(c.SSL().Validar(salvo, std::string(QV_MDFE_SCHEMAS) + "/procMDFe_v3.00.xsd", msg)) << msg;
  ConfereAssinatura(arquivo, "infMDFe");

  // The receipt asked again, once: its 104 answers without touching the manifest.
  TMDFeRecibo& recibo = c.WebServices().Recibo;
  // This service makes a single query with the receipt it is given and leaves the loaded manifest
  // as it is.
  recibo.Recibo = c.WebServices().Enviar.Recibo;
  ASSERT_TRUE(recibo.Executar()) << recibo.Msg;
  EXPECT_EQ(recibo.cStat, 104);
  EXPECT_EQ(recibo.MDFeRetorno().ProtDFe.Count(), 1u);
  EXPECT_EQ(Sefaz().mdfe.pedidos().size(), 5u);
}

TEST_F(MDFeWebServicesTeste, LoteSempreEmProcessamentoDesisteDepoisDeTentativasMaisUmaConsultas) {
  // Far more than the attempts allowed, so the batch stays in process for the whole test.
  Sefaz().mdfe.defineProcessamento(1000);
  c.Configuracoes().WebServices().SetTentativas(5);
  // Less than what is finally waited: the recorded pauses are of 1000, not 200.
  c.Configuracoes().WebServices().SetIntervaloTentativas(200);
  std::vector<unsigned> esperas;
  c.WebServices().Retorno.Aguardar = [&](unsigned ms) { esperas.push_back(ms); };
  TManifesto& man = c.Manifestos().Add();
  Rodoviario(man.MDFe());
  EXPECT_EQ(ssltest::Mensagem([&] { c.Enviar(32, false, false); }), "Lote em processamento");
  // Five attempts mean five waits, with a query before the first and one after each: six in all.
  EXPECT_EQ(esperas, std::vector<unsigned>(5, 1000));
  int consultas = 0;
  // The comparison adds 1 for each matching request and 0 for the others, leaving the initial send
  // out of the count.
  for (const auto& p : Sefaz().mdfe.pedidos()) consultas += p.servico == "MDFeRetRecepcao";
  EXPECT_EQ(consultas, 6);
  EXPECT_EQ(man.MDFe().procMDFe.cStat, 0);
  EXPECT_EQ(man.XMLOriginal().find("<mdfeProc"), std::string::npos);
}

TEST_F(MDFeWebServicesTeste, LoteComProtocoloRecusadoListaOManifestoNaoConfirmado) {
  c.WebServices().Retorno.Aguardar = [](unsigned) {};
  TManifesto& man = c.Manifestos().Add();
  Rodoviario(man.MDFe());
  man.Assinar();
  // Kept before the send, while the text is still free of the protocol, so the second component
  // can load the very same document.
  const std::string assinado = man.XMLAssinado();
  ASSERT_TRUE(c.Enviar(33, false, false));

  // The same manifest again by receipt: the batch is processed, its protocol refuses it.
  TMotorMDFe outro;
  ConfigurarComponente(outro);
  outro.Configuracoes().Arquivos().SetIniServicos(pasta + "/servicos-ws.ini");
  outro.Configuracoes().Geral().SetSSLLib(TSSLLib::libOpenSSL);
  outro.WebServices().Retorno.Aguardar = [](unsigned) {};
  ASSERT_TRUE(outro.Manifestos().LoadFromString(assinado));
  TManifesto& copia = outro.Manifestos()[0];
  // The message lists the manifest by its number, followed by the status and reason of its
  // protocol.
  const std::string esperado = "Manifesto(s) não confirmado(s):\r\n" + std::to_string(copia.MDFe().Ide.nMDF) +
                               "->204-Rejeição: Duplicidade de MDF-e\r\n";
  // The batch as a whole was processed; it is the protocol inside it that refuses, and this has to
  // make the send fail.
  EXPECT_EQ(ssltest::Mensagem([&] { outro.Enviar(34, false, false); }), esperado);
  EXPECT_EQ(outro.WebServices().Retorno.Msg, esperado);
  // The refusal's status is kept in the manifest so that the cause can be read, but there is no
  // protocol number and the text is not wrapped in mdfeProc.
  EXPECT_EQ(copia.MDFe().procMDFe.cStat, 204);
  EXPECT_TRUE(copia.MDFe().procMDFe.nProt.empty());
  EXPECT_EQ(copia.XMLOriginal().find("<mdfeProc"), std::string::npos);
}

TEST_F(MDFeWebServicesTeste, MensagemAcimaDe1024KbytesRecusadaAntesDeEnviar) {
  TManifesto& man = c.Manifestos().Add();
  Rodoviario(man.MDFe());
  man.Assinar();
  const std::string assinado = man.XMLAssinado();
  // Starts at the MDFe element, leaving out the declaration, as the manifest goes inside the
  // batch.
  const std::string mdfe = assinado.substr(assinado.find("<MDFe"));
  // Size of the message with an empty batch number; what is missing up to the wanted size is then
  // filled by the number itself.
  const std::size_t base =
      std::string("<enviMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><idLote></idLote></enviMDFe>")
          .size() +
      mdfe.size();
  // The batch number pads the message to the size wanted.
  const std::string lote1048577(1048577 - base, '7');
  EXPECT_EQ(ssltest::Mensagem([&] { c.Enviar(lote1048577, false, false); }),
            "Tamanho do XML de Dados superior a 1024 KB. Tamanho atual: 1024 KB");
  // The oversized message must not stay behind in the service after the refusal.
  EXPECT_EQ(c.WebServices().Enviar.DadosMsg, "");
  EXPECT_TRUE(Sefaz().mdfe.pedidos().empty());
  // One character less goes: the authority then refuses the batch number its package does not allow.
  const std::string erro = ssltest::Mensagem([&] { c.Enviar(lote1048577.substr(1), false, false); });
  EXPECT_EQ(erro, "Rejeição: Falha no schema XML");
  ASSERT_EQ(Sefaz().mdfe.pedidos().size(), 1u);
}

TEST_F(MDFeWebServicesTeste, SituacaoSemManifestoCarregadoExtraiEGravaCadaEvento) {
  c.Configuracoes().Arquivos().Salvar = true;
  c.Configuracoes().Arquivos().PathEvento = pasta + "/eventos-extraidos";
  std::string nProt;
  const std::string chave = Autorizado(51, &nProt);
  Encerramento(c.EventoMDFe(), chave, nProt);
  ASSERT_TRUE(c.EnviarEvento(52));
  const std::string id = qv::text::SoDigitos(c.EventoMDFe().Evento[0].InfEvento.Id);
  // Removes what the sending of the event saved, so a file found later can come only from the
  // query.
  fs::remove_all(pasta + "/eventos-extraidos");
  // No manifest is loaded, so the key is given; the second argument asks for the events in the
  // answer to be extracted.
  ASSERT_TRUE(c.Consultar(chave, true));
  EXPECT_EQ(c.WebServices().Consulta.cStat, 132);
  const std::string arquivo = Achar(pasta + "/eventos-extraidos", id + "-procEventoMDFe.xml");
  ASSERT_FALSE(arquivo.empty()) << id;
  const std::string texto = qv::text::LeArquivo(arquivo).value_or("");
  // Equal positions mean that the first procEventoMDFe in the file is the one with exactly these
  // attributes.
  EXPECT_EQ(texto.find("<procEventoMDFe versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\">"),
            texto.find("<procEventoMDFe"));
  std::string msg;
  EXPECT_TRUE(c.SSL().Validar(texto, std::string(QV_MDFE_SCHEMAS) + "/procEventoMDFe_v3.00.xsd", msg)) << msg;
  ConfereAssinatura(arquivo, "infEvento");
  // Neither a loaded manifest nor a key, so there is nothing to ask about.
  EXPECT_EQ(ssltest::Mensagem([&] { c.Consultar(); }), "ERRO: Nenhum MDF-e ou Chave Informada!");
}

TEST_F(MDFeWebServicesTeste, Distribuicao138ListaEGravaManifestoEEventoE137QuandoNadaResta) {
  c.Configuracoes().Arquivos().Salvar = true;
  // A folder of its own, so downloaded files aren't confused with those the send and the event
  // saved.
  c.Configuracoes().Arquivos().DownloadDFe.PathDownload = pasta + "/baixados";
  TManifesto& man = c.Manifestos().Add();
  Rodoviario(man.MDFe());
  // The send and the closing event leave two documents for this issuer at the authority, which the
  // distribution is to bring back.
  ASSERT_TRUE(c.Enviar(61));
  Encerramento(c.EventoMDFe(), man.NumID(), man.MDFe().procMDFe.nProt);
  ASSERT_TRUE(c.EnviarEvento(62));
  const std::string id = qv::text::SoDigitos(c.EventoMDFe().Evento[0].InfEvento.Id);

  ASSERT_TRUE(c.DistribuicaoDFePorUltNSU(kCNPJEmit, "0"));
  TDistribuicaoDFe& dist = c.WebServices().DistribuicaoDFe;
  EXPECT_EQ(dist.retDistDFeInt().cStat, 138);
  // Names are listed in the order the documents arrived, and NomeArq stays with the last one.
  EXPECT_EQ(dist.ListaArqs, (std::vector<std::string>{man.NumID() + "-mdfe.xml", id + "-procEventoMDFe.xml"}));
  EXPECT_EQ(dist.NomeArq, id + "-procEventoMDFe.xml");
  const auto pedido = Sefaz().mdfe.pedidos().back();
  EXPECT_EQ(pedido.soapAction, "\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeDistribuicaoDFe/mdfeDistDFeInteresse\"");
  // The "0" given to the call goes out filled to 15 digits.
  EXPECT_NE(pedido.corpo.find("<distNSU><ultNSU>000000000000000</ultNSU></distNSU>"), std::string::npos) << pedido.corpo;
  for (const std::string& nome : dist.ListaArqs) {
    const std::string arquivo = Achar(pasta + "/baixados", nome);
    ASSERT_FALSE(arquivo.empty()) << nome;
    // The file name tells which element was signed: the event's own, or the manifest's.
    ConfereAssinatura(arquivo, nome.find("procEvento") == std::string::npos ? "infMDFe" : "infEvento");
  }

  // Asks again from the highest number, where nothing is left. That is 137 and still a success,
  // and the list of the first call must be gone.
  ASSERT_TRUE(c.DistribuicaoDFePorUltNSU(kCNPJEmit, dist.retDistDFeInt().maxNSU));
  EXPECT_EQ(c.WebServices().DistribuicaoDFe.retDistDFeInt().cStat, 137);
  EXPECT_TRUE(c.WebServices().DistribuicaoDFe.ListaArqs.empty());
  // Asking by key is refused with a message of its own instead of being sent.
  EXPECT_EQ(ssltest::Mensagem([&] { c.DistribuicaoDFePorChaveMDFe(kCNPJEmit, man.NumID()); }),
            "Aguardando a SEFAZ implementar esse recurso já existente para a NF-e.");
}

TEST_F(MDFeWebServicesTeste, EnvioLivreDeUmaMensagemCompleta) {
  TMDFeEnvioWebService& envio = c.WebServices().EnvioWebService;
  // Address, action and message are all given by the caller, so the table of services takes no
  // part in this call.
  envio.URLEnvio = "https://127.0.0.1:" + std::to_string(Sefaz().porta) + "/mdfe/MDFeStatusServico";
  envio.SoapActionEnvio = "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico";
  envio.XMLEnvio = "<consStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
                   "<xServ>STATUS</xServ></consStatServMDFe>";
  ASSERT_TRUE(envio.Executar()) << envio.Msg;
  // Taken from the versao attribute of the message, since the test sets it nowhere else.
  EXPECT_EQ(envio.Versao, "3.00");
  EXPECT_NE(envio.RetWS.find("<cStat>107</cStat>"), std::string::npos) << envio.RetWS;
  // Without an action the service can't tell what to call, and it says so instead of posting.
  envio.SoapActionEnvio.clear();
  EXPECT_EQ(ssltest::Mensagem([&] { envio.Executar(); }), "Serviço não definido para: TMDFeEnvioWebService");
}

TEST_F(MDFeWebServicesTeste, QRCodeComESemAssinaturaNoPadraoDoPacote) {
  // A normal emission has the plain address; contingency adds a signature, since the authority
  // doesn't know the manifest yet.
  for (const auto tpEmis : {teNormal, teContingencia}) {
    c.Manifestos().Clear();
    TManifesto& man = c.Manifestos().Add();
    Rodoviario(man.MDFe());
    // Set before signing, because the emission type enters both the key and the QR code address.
    man.MDFe().Ide.tpEmis = tpEmis;
    man.Assinar();
    // The package's own pattern checks the address inside the signed manifest.
    EXPECT_NO_THROW(man.Validar()) << man.XMLAssinado().substr(man.XMLAssinado().find("<qrCodMDFe"), 300);
    const std::string url = c.GetURLQRCode(35, taHomologacao, tpEmis, man.NumID(), 3.00);
    const std::string esperado = "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=" + man.NumID() + "&tpAmb=2";
    if (tpEmis == teNormal) {
      EXPECT_EQ(url, esperado);
      continue;
    }
    ASSERT_EQ(url.rfind(esperado + "&sign=", 0), 0u) << url;
    // The signature is the key's, made with the company's certificate.
    EXPECT_TRUE(AssinaturaConfere(ssltest::Padrao().certPem, man.NumID(), url.substr(esperado.size() + 6))) << url;
  }
}

// A printout that records what it was asked to print.
class DAMDFEFalso : public IMDFeDAMDFE {
 public:
  void ImprimirDAMDFE(const pmdfeMDFe::TMDFe* m) override { log.push_back("damdfe:" + m->infMDFe.Id); }
  void ImprimirDAMDFEPDF(const pmdfeMDFe::TMDFe*) override { log.push_back("damdfe-pdf"); }
  void ImprimirEVENTO(const pmdfeMDFe::TMDFe*) override { log.push_back("evento"); }
  void ImprimirEVENTOPDF(const pmdfeMDFe::TMDFe*) override { log.push_back("evento-pdf"); }
  // A fixed path with no file behind it, which is enough because the mail double just notes the
  // name.
  std::string ArquivoPDF() const override { return "/tmp/evento.pdf"; }
  std::vector<std::string> log;
};

// Stands in for the mail component: keeps the last recipient, the attachments and the number of
// sends, and ignores the rest.
class MailFalso : public TRIDoViza {
 public:
  void Clear() override {}
  void AddAddress(const std::string& e) override { para = e; }
  void SetSubject(const std::string&) override {}
  void SetBody(const std::string&) override {}
  void SetAltBody(const std::string&) override {}
  void ClearAttachments() override {}
  void AddAttachment(const std::string& conteudo, const std::string& nome) override { anexos[nome] = conteudo; }
  void AddAttachmentFile(const std::string& a) override { arquivos.push_back(a); }
  void AddCC(const std::string&) override {}
  void AddBCC(const std::string&) override {}
  void AddReplyTo(const std::string&) override {}
  void Send() override { ++enviados; }
  std::string para;
  // Content by attachment name, for what is given as text; files given by path go to arquivos.
  std::map<std::string, std::string> anexos;
  std::vector<std::string> arquivos;
  int enviados = 0;
};

TEST_F(MDFeWebServicesTeste, ImpressoAoAutorizarEEventoPorEmailComoAAutoridadeORegistrou) {
  TManifesto& man = c.Manifestos().Add();
  Rodoviario(man.MDFe());
  MailFalso mail;
  c.SetMAIL(&mail);
  // A shared_ptr made with a null pointer and a deleter still runs the deleter. It is declared
  // after mail and so destroyed before it, which unlinks the double from the component even when
  // an ASSERT leaves the test early.
  const std::shared_ptr<void> semMail(nullptr, [&](void*) { c.SetMAIL(nullptr); });
  Encerramento(c.EventoMDFe(), ChaveDe(58, 71), kProtQualquer);
  // With no printout linked, both printing and mailing an event must stop, the second before
  // anything is sent.
  EXPECT_EQ(ssltest::Mensagem([&] { c.ImprimirEvento(); }), "Componente DAMDFE não associado.");
  EXPECT_EQ(ssltest::Mensagem([&] { c.EnviarEmailEvento("destino@exemplo.com.br", "Encerramento"); }),
            "Componente DAMDFE não associado.");
  EXPECT_EQ(mail.enviados, 0);
  // Drops the trial event, so the closing added later is the only one in the batch.
  c.EventoMDFe().Evento.Clear();

  DAMDFEFalso damdfe;
  c.SetDAMDFE(&damdfe);
  // Unlinked before the two go, whatever stops the test.
  const std::shared_ptr<void> desfaz(nullptr, [&](void*) {
    c.SetDAMDFE(nullptr);
    c.SetMAIL(nullptr);
  });
  // The second argument asks for the printout once the manifest is authorised; the log must show
  // it a single time and for this manifest.
  ASSERT_TRUE(c.Enviar(72, true));
  EXPECT_EQ(damdfe.log, (std::vector<std::string>{"damdfe:" + man.MDFe().infMDFe.Id}));
  Encerramento(c.EventoMDFe(), man.NumID(), man.MDFe().procMDFe.nProt);
  ASSERT_TRUE(c.EnviarEvento(73));
  std::vector<TStatusMotorMDFe> estados;
  // Installed this late so that the states of the send and of the event stay out of the list.
  c.OnStatusChange = [&](TMotorDFe&) { estados.push_back(c.Status()); };
  c.EnviarEmailEvento("destino@exemplo.com.br", "Encerramento");
  EXPECT_EQ(estados, (std::vector<TStatusMotorMDFe>{stMDFeEmail, stMDFeIdle}));
  EXPECT_EQ(mail.enviados, 1);
  // The event goes as two attachments: the PDF by its path, and the XML by its content, checked
  // next.
  EXPECT_EQ(mail.arquivos, (std::vector<std::string>{"/tmp/evento.pdf"}));
  const std::string nome = qv::text::SoDigitos(c.EventoMDFe().Evento[0].InfEvento.Id) + "-procEventoMDFe.xml";
  ASSERT_EQ(mail.anexos.count(nome), 1u);
  // The attachment is the processed event the authority answered, in UTF-8 as received.
  const std::string& anexo = mail.anexos[nome];
  // Compared byte for byte with the stored answer, so any new encoding or formatting on the way to
  // the mail would show.
  EXPECT_EQ(anexo, c.EventoMDFe().Evento[0].RetInfEvento.XML);
  std::string msg;
  EXPECT_TRUE(c.SSL().Validar(anexo, std::string(QV_MDFE_SCHEMAS) + "/procEventoMDFe_v3.00.xsd", msg)) << msg;
}

TEST(MDFeServicosEmbutidos, TodosOsEstadosUsamOSVRSNosHostsDaInstalacao) {
  TMotorMDFe c;
  ConfigurarComponente(c);
  auto& ws = c.Configuracoes().WebServices();
  // Pointing to a file that doesn't exist makes the component fall back on its built-in table.
  c.Configuracoes().Arquivos().SetIniServicos(ssltest::PastaTemp() + "/nao-existe.ini");
  // Three different hosts, so that a mix-up between production, test and portal shows in the
  // address.
  ws.HostSVRSProducao = "mdfe.exemplo.rs";
  ws.HostSVRSHomologacao = "mdfe-h.exemplo.rs";
  ws.HostPortalSVRS = "portal.exemplo.rs";
  struct Caso {
    const char* uf;
    TpcnTipoAmbiente amb;
    const char* servico;
    const char* url;
  };
  // Three states and three services, all served by SVRS. The paths are compared exactly, upper and
  // lower case included: /ws/ in the first two and /WS/ in the third.
  for (const Caso& k : {Caso{"SP", taHomologacao, "MDFeStatusServico",
                             "https://mdfe-h.exemplo.rs/ws/mdfestatusservico/MDFeStatusServico.asmx"},
                        Caso{"AM", taProducao, "MDFeRecepcaoSinc",
                             "https://mdfe.exemplo.rs/ws/MDFeRecepcaoSinc/MDFeRecepcaoSinc.asmx"},
                        Caso{"RS", taProducao, "MDFeDistDFeInt",
                             "https://mdfe.exemplo.rs/WS/MDFeDistribuicaoDFe/MDFeDistribuicaoDFe.asmx"}}) {
    // Passed by reference together with the address, so the call could change it; it must come
    // back as 3.00.
    double versao = 3.00;
    std::string url;
    c.LerServicoDeParams("MDFe", k.uf, k.amb, k.servico, versao, url);
    EXPECT_EQ(url, k.url) << k.uf << " " << k.servico;
    EXPECT_DOUBLE_EQ(versao, 3.00);
  }
  EXPECT_EQ(c.GetURLConsulta(43, taProducao), "https://portal.exemplo.rs/MDFe/consulta");
  // This service has no entry for version 1.00, and the error must name the section that was
  // searched.
  double v100 = 1.00;
  std::string url;
  EXPECT_EQ(ssltest::Mensagem([&] { c.LerServicoDeParams("MDFe", "SP", taHomologacao, "MDFeRecepcaoSinc", v100, url); }),
            "URL para o serviço \"MDFeRecepcaoSinc\" não encontrada na sessão \"MDFe_SVRS_H\" no arquivo "
            "\"MDFeServicos\"");
  // The hosts are the installation's settings: read back from its INI.
  TMemIniFile ini;
  // Written by one component and read by another through an INI in memory, so the value can't
  // simply have stayed in the same object.
  ws.GravarIni(ini);
  TMotorMDFe outro;
  outro.Configuracoes().WebServices().LerIni(ini);
  EXPECT_EQ(outro.Configuracoes().WebServices().HostSVRSHomologacao, "mdfe-h.exemplo.rs");
}

}  // namespace ws
}  // namespace mdfe::teste
