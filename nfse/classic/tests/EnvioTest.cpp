// The classic component sending a batch to the local municipal service over HTTPS with the client
// certificate, for the ABRASF v1 and v2 test providers: the protocol, the follow-up queries with their
// pauses counted instead of slept, the returned notes merged into the RPS list and saved, and the refusals
// and transport failures that leave nothing merged and nothing secret in the saved files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engines/core/DFeDateTime.h"
#include "engines/core/ssl/DFeHttpCurl.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "nfse/classic/ComponenteNFSe.h"
#include "nfse/classic/NFSeServicos.h"
#include "nfse/classic/NotasFiscais.h"
#include "nfse/classic/RetornoNFSe.h"
#include "nfse/classic/tests/RpsDeTeste.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"
#include "standins/FakeNFSe.h"
#include "standins/tests/PedidosNoEsquema.h"

namespace classic_envio_test {

using namespace nfse::classic;
namespace fs = std::filesystem;
using Rota = qvfakes::FakeNFSe::Rota;
using FakeDesfecho = qvfakes::FakeNFSe::Desfecho;

const std::string kEnvio = NFSE_ENVIO;
const std::string kSenha = "s3nh@<&>'\"x";
const std::string kFrase = "frase-secreta-envio";

std::string Le(const std::string& arquivo) { return qv::text::LeArquivo(arquivo).value_or(""); }
bool TemPrograma(const char* programa) {
  return std::system(("command -v " + std::string(programa) + " >/dev/null 2>&1").c_str()) == 0;
}
std::string Trecho(const std::string& texto, const std::string& de, const std::string& ate) {
  const auto a = texto.find(de);
  const auto b = a == std::string::npos ? a : texto.find(ate, a + de.size());
  return b == std::string::npos ? std::string() : texto.substr(a + de.size(), b - a - de.size());
}

class Envio : public testing::Test {
 public:
  static void SetUpTestSuite() {
    pastaFake = new std::string(ssltest::PastaTemp() + "/fake-envio");
    fs::create_directories(*pastaFake);
    const auto servidor = ssltest::ServidorLoopback(9120);
    ssltest::GravarArquivo(*pastaFake + "/cert.pem", servidor.certPem);
    ssltest::GravarArquivo(*pastaFake + "/chave.pem", servidor.chavePem);
    ssltest::GravarArquivo(*pastaFake + "/clientes.pem", ssltest::Padrao().certPem);
    fake = new qvfakes::FakeNFSe(*pastaFake + "/cert.pem", *pastaFake + "/chave.pem", *pastaFake + "/clientes.pem");
    // The providers' requests judged by the schemas they publish, which the provider engine ships.
    fake->esquemasDosProvedores(NFSE_ESQUEMAS_PROPRIO);
    porta = fake->start();
    dfe::TDFeHttpCurl::SetArquivoCA(*pastaFake + "/cert.pem");
    // The parameter files pointed at this run's service.
    arqIni = new std::string(*pastaFake + "/ArqINI");
    fs::create_directories(*arqIni);
    for (const char* nome : {"Cidades.ini", "Ginfes.ini", "WebISSv2.ini", "Infisc.ini", "Centi.ini", "SP.ini", "Governa.ini", "Equiplano.ini", "CONAM.ini", "EL.ini", "Infisc-v11.ini", "IssDSF.ini", "Siat.ini", "IPM.ini", "SigIss.ini", "EgoverneISS.ini"}) {
      std::string t = Le(kEnvio + "/" + nome);
      qv::text::TrocaTodos(t, "{porta}", std::to_string(porta));
      ssltest::GravarArquivo(*arqIni + "/" + nome, t);
    }
  }
  static void TearDownTestSuite() {
    fake->stop();
    delete fake;
    delete pastaFake;
    delete arqIni;
  }

 protected:
  TMotorNFSeClassico c;
  std::string pasta;
  std::vector<unsigned> pausas;

  void SetUp() override {
    fake->esquece();
    const ssltest::Certificado& cert = ssltest::Padrao();
    TConfiguracoesNFSe& conf = c.Configuracoes();
    conf.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    conf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    conf.Geral().SetSSLHttpLib(TSSLHttpLib::httpWinHttp);
    conf.Certificados().SetDadosPFX(cert.pfx);
    conf.Certificados().SetSenha(cert.senha);
    conf.Certificados().VerificarValidade = false;
    pasta = ssltest::PastaTemp() + "/envio-" + testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    conf.Arquivos().SetPathSalvar(pasta);
    conf.Arquivos().PathGer = pasta;
    conf.Arquivos().PathNFSe = pasta + "/nfse";
    conf.Arquivos().Salvar = true;
    conf.Geral().Salvar = true;
    conf.WebServices().Salvar = true;
    conf.WebServices().Ambiente = dfeConversao::taHomologacao;
    conf.WebServices().AguardarConsultaRet = 0;
    conf.WebServices().SetIntervaloTentativas(0);
    conf.WebServices().SetTentativas(5);
    TGeralConfNFSe& g = conf.Geral();
    g.PathIniCidades = *arqIni;
    g.PathIniProvedor = *arqIni;
    g.Emitente.CNPJ = "11.222.333/0001-81";
    g.Emitente.InscMun = "12345";
    g.Emitente.RazSocial = "EMPRESA TESTE LTDA";
    g.Emitente.WebUser = "usuario.teste";
    g.Emitente.WebSenha = kSenha;
    g.Emitente.WebFraseSecr = kFrase;
    g.ConsultaLoteAposEnvio = true;
    c.Aguardar = [this](unsigned ms) { pausas.push_back(ms); };
  }

  static std::string Caminho(int municipio) {
    return municipio == 2304400 ? "/v1/ServiceGinfesImpl" : "/v2/abrasf";
  }
  // The municipality's route: the batch reception answered by `recepcao`, and for each element of a
  // request the replies in order, the last one repeated.
  static void Roteiro(int municipio, const std::string& recepcao,
                      const std::vector<std::pair<std::string, std::vector<std::string>>>& sequencias,
                      FakeDesfecho desfecho = FakeDesfecho::Sucesso) {
    Rota r;
    r.caminho = Caminho(municipio);
    r.estilo = municipio == 2304400 ? "soap11" : "soap12";
    r.elemento = municipio == 2304400 ? "arg1" : "";
    r.desfecho = desfecho;
    r.modelo = recepcao.empty() ? std::string() : Le(kEnvio + "/" + recepcao);
    for (const auto& [elemento, arquivos] : sequencias)
      for (const std::string& a : arquivos) r.sequenciaPorElemento[elemento].push_back(Le(kEnvio + "/" + a));
    fake->serve(r);
  }
  void Municipio(int codigo) { c.Configuracoes().Geral().SetCodigoMunicipio(codigo); }

  TNFSe& NovoRps(int numero) {
    return teste::PreencherRps(c.NotasFiscais().Add().NFSe(), numero, "A",
                               c.Configuracoes().Geral().CodigoMunicipio(), "Pintura externa");
  }

  // How many requests carried a message with that element.
  static int Pedidos(const std::string& elemento) {
    int n = 0;
    for (const auto& p : fake->pedidos())
      n += p.mensagem.find("<" + elemento) != std::string::npos ||
           p.mensagem.find(":" + elemento) != std::string::npos;
    return n;
  }

  std::vector<std::string> Salvos() {
    std::vector<std::string> nomes;
    for (const auto& e : fs::recursive_directory_iterator(pasta))
      if (e.is_regular_file()) nomes.push_back(e.path().string());
    return nomes;
  }
  // No saved file shows a configured secret, as typed or XML-escaped.
  void SemSegredos() {
    for (const std::string& arquivo : Salvos()) {
      const std::string t = Le(arquivo);
      // As typed, XML-escaped and JSON-escaped.
      for (const std::string& s : {kSenha, std::string("s3nh@&lt;&amp;&gt;"), std::string("s3nh@<&>'\\\"x"), kFrase})
        EXPECT_EQ(t.find(s), std::string::npos) << arquivo << " mostra um segredo";
    }
  }

  inline static qvfakes::FakeNFSe* fake = nullptr;
  inline static std::string* pastaFake = nullptr;
  inline static std::string* arqIni = nullptr;
  inline static int porta = 0;
};

// Two RPS sent, the batch followed until processed, and three notes back: two for the batch's RPS and one
// for an RPS the list did not hold.
TEST_F(Envio, EnviarAteAsNotasRetornadasNosDoisProvedores) {
  struct Caso {
    int municipio;
    const char* recepcao;
    std::vector<std::pair<std::string, std::vector<std::string>>> roteiro;
    const char* consultaQueRepete;
  };
  const Caso casos[] = {
      {2304400,
       "v1-rec.xml",
       {{"ConsultarSituacaoLoteRpsEnvio", {"v1-sit-2.xml", "v1-sit-4.xml"}},
        {"ConsultarLoteRpsEnvio", {"v1-lote.xml"}}},
       "ConsultarSituacaoLoteRpsEnvio"},
      {4314902,
       "v2-rec.xml",
       {{"ConsultarLoteRpsEnvio", {"v2-lote-2.xml", "v2-lote-4.xml"}}},
       "ConsultarLoteRpsEnvio"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.municipio);
    fake->esquece();
    pausas.clear();
    c.NotasFiscais().Clear();
    Municipio(caso.municipio);
    Roteiro(caso.municipio, caso.recepcao, caso.roteiro);
    NovoRps(10);
    NovoRps(11);

    ASSERT_TRUE(c.Enviar("15", false));
    for (const auto& p : fake->pedidos()) EXPECT_TRUE(p.comCertificado);
    EXPECT_EQ(Pedidos(caso.consultaQueRepete), 2);
    EXPECT_EQ(pausas, std::vector<unsigned>{1000}) << "uma pausa entre as duas consultas, nenhuma no relógio";
    const std::string protocolo = c.EnviarLoteRPS().Protocolo;
    EXPECT_FALSE(protocolo.empty());
    EXPECT_EQ(c.ConsLote().Protocolo, protocolo);
    EXPECT_NE(c.EnviarLoteRPS().aMsg.find("Protocolo: " + protocolo), std::string::npos);

    ASSERT_EQ(c.NotasFiscais().Count(), 3);
    const char* numeros[] = {"150", "151", "152"};
    for (int i = 0; i < 3; ++i) {
      NotaFiscal& n = c.NotasFiscais().Items(i);
      SCOPED_TRACE(i);
      EXPECT_TRUE(n.Confirmada);
      EXPECT_EQ(n.NFSe().Numero, numeros[i]);
      EXPECT_EQ(n.NFSe().IdentificacaoRps.Numero, std::to_string(10 + i));
      EXPECT_EQ(n.NFSe().CodigoVerificacao, std::string("CV") + numeros[i]);
      EXPECT_EQ(n.NFSe().Situacao, "4");
      EXPECT_EQ(fs::path(n.NomeArq).filename().string(), std::string(numeros[i]) + "A-nfse.xml");
      EXPECT_NE(Le(n.NomeArq).find("<Numero>" + std::string(numeros[i]) + "</Numero>"), std::string::npos) << n.NomeArq;
    }
    EXPECT_FALSE(c.ConsLote().LoteNaoProc);
    EXPECT_NE(c.ConsLote().aMsg.find("Situação: 4"), std::string::npos) << c.ConsLote().aMsg;
    SemSegredos();
  }
}

// São Paulo: the batch of two RPS goes in one call, each RPS with the RSA signature of its key text and the
// batch with its enveloped signature, which the service checks on every request; its header carries the
// period and the sum of the RPS, and the answer's keys give each note its number and verification code.
// The batch's information and the batch itself are asked after it, and a note is cancelled with the
// signature of its registration and number. A refusal comes back as the error it names.
TEST_F(Envio, SaoPauloLoteConsultasECancelamento) {
  const std::string ns = "http://www.prefeitura.sp.gov.br/nfe";
  auto rota = [&](const char* resposta) {
    Rota r;
    r.caminho = "/sp/lotenfe.asmx";
    r.provedor = "ISSSaoPaulo";
    r.elemento = "MensagemXML";
    r.assinado =
        "PedidoEnvioLoteRPS|PedidoInformacoesLote|PedidoConsultaLote|PedidoConsultaNFe|PedidoCancelamentoNFe " + ns;
    r.modelo = Le(kEnvio + "/" + resposta);
    for (const auto& [elemento, arquivo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"PedidoInformacoesLote", "sp-informacoes.xml"},
             {"PedidoConsultaLote", "sp-consulta-lote.xml"},
             {"PedidoConsultaNFe", "sp-consulta-nfe.xml"},
             {"PedidoCancelamentoNFe", "sp-cancelamento.xml"}})
      r.modeloPorElemento[elemento] = Le(kEnvio + "/" + arquivo);
    fake->serve(r);
  };
  auto novos = [&] {
    c.NotasFiscais().Clear();
    Municipio(3550308);
    NovoRps(15);
    TNFSe& segunda = NovoRps(16);
    segunda.DataEmissao = dfe::EncodeDateTime(2024, 5, 13, 8, 0, 0);
    segunda.Servico.Valores.ValorServicos = Currency::FromDouble(250.5);
    segunda.Servico.Valores.ValorDeducoes = Currency::FromDouble(10);
  };
  auto pedido = [&](const std::string& raiz) {
    for (const auto& p : fake->pedidos())
      if (p.mensagem.rfind("<" + raiz + " xmlns=\"" + ns + "\">", 0) == 0) return p;
    ADD_FAILURE() << "nenhum pedido " << raiz;
    return qvfakes::FakeNFSe::Pedido{};
  };
  rota("sp-lote.xml");
  novos();
  ASSERT_TRUE(c.Enviar("7", false)) << c.EnviarLoteRPS().Msg;
  const auto pedidos = fake->pedidos();
  ASSERT_EQ(pedidos.size(), 3u) << "the batch, its information and the batch query";
  for (const auto& p : pedidos) {
    EXPECT_TRUE(p.comCertificado);
    EXPECT_TRUE(p.assinaturaValida) << p.mensagem;
  }
  const auto envio = pedido("PedidoEnvioLoteRPS");
  EXPECT_EQ(envio.acao, "\"" + ns + "/ws/envioLoteRPS\"");
  EXPECT_EQ(envio.mensagem.rfind("<PedidoEnvioLoteRPS xmlns=\"" + ns + "\"><Cabecalho xmlns=\"\" Versao=\"1\">", 0), 0u)
      << envio.mensagem;
  for (const char* figura : {"<dtInicio>2024-05-11</dtInicio><dtFim>2024-05-13</dtFim><QtdRPS>2</QtdRPS>",
                             "<ValorTotalServicos>350.50</ValorTotalServicos><ValorTotalDeducoes>10</ValorTotalDeducoes>"})
    EXPECT_NE(envio.mensagem.find(figura), std::string::npos) << figura << "\n" << envio.mensagem;
  const char* numeros[] = {"4105", "4106"};
  for (int i = 0; i < 2; ++i) {
    const TNFSe& n = c.NotasFiscais().Items(i).NFSe();
    SCOPED_TRACE(i);
    ASSERT_FALSE(n.Assinatura.empty());
    EXPECT_NE(envio.mensagem.find("<Assinatura>" + n.Assinatura + "</Assinatura>"), std::string::npos);
    EXPECT_EQ(n.Numero, numeros[i]);
    EXPECT_EQ(n.Protocolo, "88120");
  }
  EXPECT_EQ(c.NotasFiscais().Items(1).NFSe().CodigoVerificacao, "T7KQ-P2DN");
  EXPECT_NE(pedido("PedidoInformacoesLote")
                .mensagem.find("<CNPJ>11222333000181</CNPJ></CPFCNPJRemetente><NumeroLote>88120</NumeroLote>"
                               "<InscricaoPrestador>12345</InscricaoPrestador></Cabecalho>"),
            std::string::npos);
  EXPECT_NE(pedido("PedidoConsultaLote").mensagem.find("<NumeroLote>88120</NumeroLote></Cabecalho>"), std::string::npos);
  EXPECT_TRUE(c.NotasFiscais().Items(0).Confirmada);

  // The cancellation of the first note, then the note asked again by its RPS.
  fake->esquece();
  EXPECT_TRUE(c.CancelarNFSe("1", "4105", "Erro de digitação")) << c.CancNFSe().Msg;
  const auto cancelamento = pedido("PedidoCancelamentoNFe");
  EXPECT_TRUE(cancelamento.assinaturaValida);
  EXPECT_EQ(cancelamento.acao, "\"" + ns + "/ws/cancelamentoNFe\"");
  const std::string texto = "00012345000000004105";
  const std::string assinatura = Trecho(cancelamento.mensagem, "<AssinaturaCancelamento>", "</AssinaturaCancelamento>");
  ASSERT_FALSE(assinatura.empty()) << cancelamento.mensagem;
  EXPECT_NE(cancelamento.mensagem.find("<Detalhe xmlns=\"\"><ChaveNFe><InscricaoPrestador>12345</InscricaoPrestador>"
                                       "<NumeroNFe>4105</NumeroNFe></ChaveNFe><AssinaturaCancelamento>"),
            std::string::npos)
      << cancelamento.mensagem;
  EXPECT_EQ(fake->pedidos().size(), 2u);
  EXPECT_NE(pedido("PedidoConsultaNFe").mensagem.find("<ChaveRPS><InscricaoPrestador>12345</InscricaoPrestador>"
                                                      "<SerieRPS>A</SerieRPS><NumeroRPS>15</NumeroRPS></ChaveRPS>"),
            std::string::npos);
  if (TemPrograma("openssl")) {
    const std::string dir = pasta + "/assinatura-cancelamento";
    fs::create_directories(dir);
    ssltest::GravarArquivo(dir + "/cert.pem", ssltest::Padrao().certPem);
    ssltest::GravarArquivo(dir + "/texto.txt", texto);
    ssltest::GravarArquivo(dir + "/assinatura.b64", assinatura + "\n");
    EXPECT_EQ(std::system(("sh -c 'cd " + dir + " && openssl x509 -in cert.pem -pubkey -noout > pub.pem && "
                           "openssl base64 -d -A -in assinatura.b64 -out assinatura.bin && "
                           "openssl dgst -sha1 -verify pub.pem -signature assinatura.bin texto.txt > /dev/null'")
                              .c_str()),
              0)
        << "the signature is of the registration and the number, zero-padded";
  }
  SemSegredos();

  // The service refusing the batch: its error is what the send raises, the notes stay without numbers.
  fake->esquece();
  rota("sp-lote-erro.xml");
  novos();
  const std::string recusa = ssltest::Mensagem([&] { c.Enviar("8", false); });
  EXPECT_NE(recusa.find("Valor total dos servicos do cabecalho difere da soma dos RPS."), std::string::npos) << recusa;
  EXPECT_EQ(recusa, c.EnviarLoteRPS().Msg);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(c.NotasFiscais().Items(i).NFSe().Numero.empty());
  EXPECT_EQ(fake->pedidos().size(), 1u) << "no query follows a refused batch";
}

// Governa: its batch of two RPS answered with the notes it created, which take their numbers and codes in the
// order of the RPS; no query follows, as this system's notes come back in the batch's answer. A note is
// cancelled by its number and code and then read again by its RPS. A refusal is the occurrence it names.
TEST_F(Envio, GovernaLoteComAsNotasECancelamento) {
  const std::string chave(30, 'K');
  auto rota = [&](const char* resposta) {
    Rota r;
    r.caminho = "/governa/ws.asmx";
    r.provedor = "Governa";
    r.elemento = "xml";
    r.modelo = Le(kEnvio + "/" + resposta);
    r.modeloPorElemento["tcLoteCancelamento"] = Le(kEnvio + "/governa-cancelamento.xml");
    r.modeloPorElemento["tcConsultaRPS"] = Le(kEnvio + "/governa-consulta-rps.xml");
    fake->serve(r);
  };
  auto novos = [&] {
    c.NotasFiscais().Clear();
    Municipio(3100104);
    for (int numero : {15, 16}) NovoRps(numero).Prestador.ChaveAcesso = chave;
  };
  c.Configuracoes().Geral().Emitente.WebChaveAcesso = chave;
  rota("governa-lote.xml");
  novos();
  ASSERT_TRUE(c.Enviar("9", false)) << c.EnviarLoteRPS().Msg;
  ASSERT_EQ(fake->pedidos().size(), 1u) << "the batch alone";
  const auto lote = fake->pedidos()[0];
  EXPECT_TRUE(lote.comCertificado);
  EXPECT_EQ(lote.acao, "\"http://tempuri.org/RecepcionarLoteRps\"");
  EXPECT_EQ(lote.mensagem.rfind("<tcLoteRps><tsCodCadBic>12345</tsCodCadBic><tsVrsArq>1</tsVrsArq><tsChvAcs>" + chave + "</tsChvAcs><tcRps><tcInfRps>", 0),
            0u)
      << lote.mensagem;
  EXPECT_EQ(c.NotasFiscais().Items(0).NFSe().Numero, "730");
  EXPECT_EQ(c.NotasFiscais().Items(1).NFSe().Numero, "731");
  // The batch's answer gives the numbers alone; the codes come with the notes themselves.
  c.NotasFiscais().Items(0).NFSe().CodigoVerificacao = "G7H8";
  c.NotasFiscais().Items(1).NFSe().CodigoVerificacao = "G7H9";

  fake->esquece();
  EXPECT_TRUE(c.CancelarNFSe("1", "730", "Erro de digitação")) << c.CancNFSe().Msg;
  ASSERT_EQ(fake->pedidos().size(), 2u) << "the cancellation, then the note by its RPS";
  EXPECT_NE(fake->pedidos()[0].mensagem.find("<tcNotCan><tcInfNotCan><tsNumNot>730</tsNumNot><tsCodVer>G7H8</tsCodVer>"
                                             "<tsDesMotCan>Erro de digitacao</tsDesMotCan></tcInfNotCan></tcNotCan>"
                                             "<tcNotCan><tcInfNotCan><tsNumNot>731</tsNumNot>"),
            std::string::npos)
      << fake->pedidos()[0].mensagem;
  EXPECT_NE(fake->pedidos()[1].mensagem.find("<tcConsultaRPS><tsCodCadBic>12345</tsCodCadBic>"),
            std::string::npos)
      << fake->pedidos()[1].mensagem;

  fake->esquece();
  rota("governa-lote-erro.xml");
  novos();
  EXPECT_EQ(ssltest::Mensagem([&] { c.Enviar("10", false); }), "Chave de acesso invalida\r\n\r\n");
  EXPECT_TRUE(c.NotasFiscais().Items(0).NFSe().Numero.empty());
  SemSegredos();
}

// Equiplano: the signed batch under its own namespaces and schema, then its status and the batch itself,
// whose notes merge into the RPS list by their RPS numbers; a note cancelled with its reason; a refusal
// with the error and correction the service lists.
TEST_F(Envio, EquiplanoLoteSituacaoNotasECancelamento) {
  const std::string es = "http://www.equiplano.com.br/esnfs";
  auto rota = [&](const char* resposta) {
    Rota r;
    r.caminho = "/equiplano/esnfs";
    r.provedor = "Equiplano";
    r.elemento = "xml";
    r.assinado = "enviarLoteRpsEnvio|esCancelarNfseEnvio " + es;
    r.modelo = Le(kEnvio + "/" + resposta);
    for (const auto& [elemento, arquivo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"esConsultarSituacaoLoteRpsEnvio", "equiplano-situacao.xml"},
             {"esConsultarLoteRpsEnvio", "equiplano-consulta-lote.xml"},
             {"esConsultarNfsePorRpsEnvio", "equiplano-consulta-rps.xml"},
             {"esCancelarNfseEnvio", "equiplano-cancelamento.xml"}})
      r.modeloPorElemento[elemento] = Le(kEnvio + "/" + arquivo);
    fake->serve(r);
  };
  auto novos = [&] {
    c.NotasFiscais().Clear();
    Municipio(4104501);
    NovoRps(15);
    NovoRps(16);
  };
  rota("equiplano-lote.xml");
  novos();
  ASSERT_TRUE(c.Enviar("9", false)) << c.EnviarLoteRPS().Msg;
  const auto pedidos = fake->pedidos();
  ASSERT_EQ(pedidos.size(), 3u) << "the batch, its status and the batch query";
  EXPECT_TRUE(pedidos[0].assinaturaValida) << pedidos[0].mensagem;
  EXPECT_EQ(pedidos[0].mensagem.rfind("<es:enviarLoteRpsEnvio xmlns:es=\"" + es + "\"", 0), 0u)
      << pedidos[0].mensagem;
  EXPECT_NE(pedidos[0].mensagem.find("<lote><nrLote>9</nrLote><qtRps>2</qtRps>"), std::string::npos);
  EXPECT_NE(pedidos[1].mensagem.find("<prestador><nrInscricaoMunicipal>12345</nrInscricaoMunicipal><cnpj>"
                                     "11222333000181</cnpj><idEntidade>50</idEntidade></prestador><nrLoteRps>9"),
            std::string::npos)
      << pedidos[1].mensagem;
  EXPECT_EQ(c.EnviarLoteRPS().Protocolo, "7781");
  for (int i = 0; i < 2; ++i) {
    NotaFiscal& n = c.NotasFiscais().Items(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(n.NFSe().Numero, std::to_string(3021 + i));
    EXPECT_EQ(n.NFSe().CodigoVerificacao, "EQ-" + std::to_string(3021 + i));
  }

  fake->esquece();
  EXPECT_TRUE(c.CancelarNFSe("1", "3021", "Servico nao prestado")) << c.CancNFSe().Msg;
  const auto cancelamento = fake->pedidos().at(0);
  EXPECT_TRUE(cancelamento.assinaturaValida);
  EXPECT_NE(cancelamento.mensagem.find("</prestador><nrNfse>3021</nrNfse><dsMotivoCancelamento>Servico nao prestado"
                                       "</dsMotivoCancelamento>"),
            std::string::npos)
      << cancelamento.mensagem;

  fake->esquece();
  rota("equiplano-lote-erro.xml");
  novos();
  EXPECT_EQ(ssltest::Mensagem([&] { c.Enviar("10", false); }), "Prestador nao habilitado\r\nVerifique o cadastro\r\n");
  EXPECT_EQ(fake->pedidos().size(), 1u);
  SemSegredos();
}

// CONAM: the batch with its login and totals inside the message, accepted with a protocol; the notes of that
// protocol asked for and merged by their RPS; a note cancelled with its value; a refused batch with the
// system's own message.
TEST_F(Envio, ConamLoteNotasDoProtocoloECancelamento) {
  c.Configuracoes().Geral().ConsultaLoteAposEnvio = false;
  auto rota = [&](const char* resposta) {
    Rota r;
    r.caminho = "/conam/aws_nfe.aspx";
    r.provedor = "Conam";
    r.elemento = "ws_nfe.PROCESSARPS|ws_nfe.CONSULTANOTASPROTOCOLO|ws_nfe.CANCELANOTAELETRONICA";
    r.modelo = Le(kEnvio + "/" + resposta);
    r.modeloPorElemento["Sdt_consultanotasprotocoloin"] = Le(kEnvio + "/conam-consulta-lote.xml");
    r.modeloPorElemento["Sdt_cancelanfe"] = Le(kEnvio + "/conam-cancelamento.xml");
    fake->serve(r);
  };
  auto novos = [&] {
    c.NotasFiscais().Clear();
    Municipio(3300100);
    NovoRps(15);
  };
  rota("conam-lote.xml");
  novos();
  ASSERT_TRUE(c.Enviar("11", false)) << c.EnviarLoteRPS().Msg;
  ASSERT_EQ(fake->pedidos().size(), 1u);
  const auto lote = fake->pedidos()[0];
  EXPECT_EQ(lote.acao, "\"NFeaction/AWS_NFE.PROCESSARPS\"");
  EXPECT_EQ(lote.mensagem.rfind("<Sdt_processarpsin xmlns=\"NFe\"><Login><CodigoUsuario>usuario.teste</CodigoUsuario>", 0),
            0u)
      << lote.mensagem;
  EXPECT_NE(lote.mensagem.find("<Reg90><QtdRegNormal>1</QtdRegNormal><ValorNFS>100,00</ValorNFS>"), std::string::npos)
      << lote.mensagem;
  EXPECT_EQ(c.EnviarLoteRPS().Protocolo, "CN-5512");

  fake->esquece();
  EXPECT_TRUE(c.ConsultarLoteRps("11", "CN-5512")) << c.ConsLote().Msg;
  EXPECT_NE(fake->pedidos().at(0).mensagem.find("<Sdt_consultanotasprotocoloin xmlns=\"NFe\"><Protocolo>CN-5512"
                                                "</Protocolo><Login>"),
            std::string::npos)
      << fake->pedidos().at(0).mensagem;
  EXPECT_EQ(c.NotasFiscais().Items(0).NFSe().Numero, "1517");
  EXPECT_EQ(c.NotasFiscais().Items(0).NFSe().CodigoVerificacao, "QW12ER34");

  fake->esquece();
  EXPECT_TRUE(c.CancelarNFSe("1", "1517", "Erro de valor")) << c.CancNFSe().Msg;
  EXPECT_NE(fake->pedidos().at(0).mensagem.find("<NumeroNota>1517</NumeroNota><SerieRPS>A</SerieRPS><NumeroRps>15"
                                                "</NumeroRps><ValorNota>"),
            std::string::npos)
      << fake->pedidos().at(0).mensagem;
  EXPECT_EQ(fake->pedidos().size(), 1u) << "CONAM confirms no cancellation with a query";

  fake->esquece();
  rota("conam-lote-erro.xml");
  novos();
  EXPECT_EQ(ssltest::Mensagem([&] { c.Enviar("12", false); }), "Aliquota do Simples nao informada\r\n\r\n");
  SemSegredos();
}

// EL: the batch travels inside a session — opened with the issuer's CNPJ and password, the batch carrying the
// session's hash beside its escaped RPS, closed with that hash — three calls in all; a note is cancelled by
// its number; a batch the service refuses raises the message it lists before any closing.
TEST_F(Envio, ElLoteNaSessaoECancelamento) {
  c.Configuracoes().Geral().ConsultaLoteAposEnvio = false;
  auto rota = [&](const char* lote) {
    Rota r;
    r.caminho = "/el/RpsServiceService";
    r.provedor = "EL";
    r.elemento = "autenticarContribuinte|EnviarLoteRpsEnvio|finalizarSessao|CancelarNfseEnvio";
    r.modelo = Le(kEnvio + "/el-sessao.xml");
    r.modeloPorElemento["arquivo"] = Le(kEnvio + "/" + lote);
    r.modeloPorElemento["hashIdentificador"] = Le(kEnvio + "/el-fechar.xml");
    r.modeloPorElemento["numeroNfse"] = Le(kEnvio + "/el-cancelamento.xml");
    fake->serve(r);
  };
  auto novos = [&] {
    c.NotasFiscais().Clear();
    Municipio(3205309);
    NovoRps(15);
  };
  rota("el-lote.xml");
  novos();
  ASSERT_TRUE(c.Enviar("13", false)) << c.EnviarLoteRPS().Msg;
  const auto pedidos = fake->pedidos();
  ASSERT_EQ(pedidos.size(), 3u) << "open, send, close";
  EXPECT_EQ(pedidos[0].acao, "\"urn:autenticarContribuinte\"");
  EXPECT_EQ(pedidos[0].mensagem.rfind("<identificacaoPrestador>11222333000181</identificacaoPrestador><senha>", 0), 0u)
      << pedidos[0].mensagem;
  const std::string hash = "9F2C7A11B0E4D5C3A2F1";
  // The batch names the issuer by its digits too, though its CNPJ is configured with the mask.
  EXPECT_EQ(pedidos[1].mensagem.rfind("<identificacaoPrestador>11222333000181</identificacaoPrestador>"
                                      "<hashIdentificador>" + hash + "</hashIdentificador><arquivo>&lt;LoteRps",
                                      0),
            0u)
      << pedidos[1].mensagem;
  EXPECT_NE(pedidos[1].mensagem.find("Tomadora &amp;amp; Filhos"), std::string::npos)
      << "the batch inside is a text of its own, its own escapes escaped once more";
  EXPECT_EQ(pedidos[2].mensagem, "<hashIdentificador>" + hash + "</hashIdentificador>");
  EXPECT_EQ(c.EnviarLoteRPS().Protocolo, "EL-4471");

  fake->esquece();
  EXPECT_TRUE(c.CancelarNFSe("1", "456", "Erro")) << c.CancNFSe().Msg;
  ASSERT_EQ(fake->pedidos().size(), 1u);
  EXPECT_EQ(fake->pedidos()[0].mensagem, "<identificacaoPrestador>11222333000181</identificacaoPrestador>"
                                         "<numeroNfse>456</numeroNfse>");

  fake->esquece();
  rota("el-lote-erro.xml");
  novos();
  EXPECT_EQ(ssltest::Mensagem([&] { c.Enviar("14", false); }), "Hash de sessao invalido\r\n\r\n");
  EXPECT_EQ(fake->pedidos().size(), 2u) << "a refused batch raises before the closing";
  SemSegredos();
}

// Infisc 1.1: the batch of its own layout accepted with a batch code, which no query follows; a note is
// cancelled by the access key of the loaded note; a refused batch reports the system's reason with the
// code it carries.
TEST_F(Envio, InfiscLoteECancelamentoPelaChave) {
  auto rota = [&](const char* lote) {
    Rota r;
    r.caminho = "/infisc11/ws";
    r.provedor = "Infisc";
    r.elemento = "xml";
    r.modelo = Le(kEnvio + "/" + lote);
    r.modeloPorElemento["pedCancelaNFSe"] = Le(kEnvio + "/infisc11-cancelamento.xml");
    r.modeloPorElemento["chvAcessoNFS-e"] = Le(kEnvio + "/infisc11-cancelamento.xml");
    fake->serve(r);
  };
  auto novos = [&] {
    c.NotasFiscais().Clear();
    Municipio(4305108);
    NovoRps(15);
  };
  rota("infisc11-lote.xml");
  novos();
  ASSERT_TRUE(c.Enviar("15", false)) << c.EnviarLoteRPS().Msg;
  ASSERT_EQ(fake->pedidos().size(), 1u) << "the batch alone";
  const auto lote = fake->pedidos()[0];
  EXPECT_EQ(lote.mensagem.rfind("<envioLote versao=\"1.0\"><CNPJ>11222333000181</CNPJ><dhTrans>", 0), 0u)
      << lote.mensagem;
  EXPECT_NE(lote.mensagem.find("<NFS-e><infNFSe versao=\"1.1\">"), std::string::npos) << lote.mensagem;
  EXPECT_EQ(c.EnviarLoteRPS().Protocolo, "IF-2024-88");
  EXPECT_EQ(c.NotasFiscais().Items(0).NFSe().Protocolo, "IF-2024-88");

  fake->esquece();
  c.NotasFiscais().Items(0).NFSe().ChaveNFSe = "430510811222333000181";
  EXPECT_TRUE(c.CancelarNFSe("1", "88231", "Erro")) << c.CancNFSe().Msg;
  ASSERT_EQ(fake->pedidos().size(), 1u) << "Infisc confirms no cancellation with a query";
  EXPECT_NE(fake->pedidos()[0].mensagem.find("<CNPJ>11222333000181</CNPJ><chvAcessoNFS-e>430510811222333000181"
                                             "</chvAcessoNFS-e><motivo>1</motivo>"),
            std::string::npos)
      << fake->pedidos()[0].mensagem;

  fake->esquece();
  rota("infisc11-lote-erro.xml");
  novos();
  EXPECT_EQ(ssltest::Mensagem([&] { c.Enviar("16", false); }),
            "E31-Error certificado revogado CNPJ 11222333000181 DATA 2024-06-03 10:00:00\r\n\r\n");
  EXPECT_NE(c.EnviarLoteRPS().aMsg.find("Código Erro: 31"), std::string::npos) << c.EnviarLoteRPS().aMsg;
  SemSegredos();
}

// DSF: the batch with each RPS's SHA-1 key hash, its header summed from the RPS and the whole batch signed,
// which the service checks; the batch asked for after it, its note merged by the RPS number; the note
// cancelled from its number and code in a signed request and read again by its RPS; a refused batch
// reports the error it lists.
TEST_F(Envio, DsfLoteAssinadoConsultaECancelamento) {
  const std::string ns = "http://localhost:8080/WsNFe2/lote";
  auto rota = [&](const char* lote) {
    Rota r;
    r.caminho = "/dsf/WsNFe2/LoteRps.jws";
    r.provedor = "ISSDSF";
    r.elemento = "mensagemXml";
    r.assinado = "ReqEnvioLoteRPS|ReqCancelamentoNFSe " + ns;
    r.modelo = Le(kEnvio + "/" + lote);
    r.modeloPorElemento["ReqConsultaLote"] = Le(kEnvio + "/dsf-consulta-lote.xml");
    r.modeloPorElemento["ReqCancelamentoNFSe"] = Le(kEnvio + "/dsf-cancelamento.xml");
    r.modeloPorElemento["ReqConsultaNFSeRPS"] = Le(kEnvio + "/dsf-consulta-rps.xml");
    fake->serve(r);
  };
  auto novos = [&] {
    c.NotasFiscais().Clear();
    Municipio(3509502);
    NovoRps(15);
  };
  rota("dsf-lote.xml");
  novos();
  ASSERT_TRUE(c.Enviar("5512", false)) << c.EnviarLoteRPS().Msg;
  const auto pedidos = fake->pedidos();
  ASSERT_EQ(pedidos.size(), 2u) << "the batch, then the batch query";
  EXPECT_TRUE(pedidos[0].assinaturaValida) << pedidos[0].mensagem;
  EXPECT_EQ(pedidos[0].mensagem.rfind("<ns1:ReqEnvioLoteRPS xmlns:ns1=\"" + ns + "\"", 0), 0u) << pedidos[0].mensagem;
  EXPECT_NE(pedidos[0].mensagem.find("<QtdRPS>1</QtdRPS><ValorTotalServicos>100.00</ValorTotalServicos>"),
            std::string::npos)
      << pedidos[0].mensagem;
  EXPECT_NE(pedidos[0].mensagem.find("<Lote Id=\"lote5512\"><RPS"), std::string::npos);
  if (TemPrograma("xmlsec1")) {
    // The batch as it arrived, checked by the command-line tool as well, and refused once its RPS change.
    auto confere = [&](const std::string& lote, const std::string& nome) {
      const std::string arquivo = pasta + "/" + nome + ".xml";
      ssltest::GravarArquivo(arquivo, lote);
      return std::system(("xmlsec1 --verify --insecure --id-attr:Id Lote --node-xpath "
                          "\"//*[local-name()='Signature']\" " + arquivo + " >/dev/null 2>&1")
                             .c_str()) == 0;
    };
    EXPECT_TRUE(confere(pedidos[0].mensagem, "dsf-lote"));
    std::string alterado = pedidos[0].mensagem;
    alterado.replace(alterado.find("Tomadora"), 8, "Tomadoro");
    EXPECT_FALSE(confere(alterado, "dsf-lote-alterado"));
  }
  EXPECT_NE(pedidos[1].mensagem.find("<NumeroLote>5512</NumeroLote></Cabecalho>"), std::string::npos)
      << pedidos[1].mensagem;
  NotaFiscal& nota = c.NotasFiscais().Items(0);
  EXPECT_EQ(nota.NFSe().Numero, "2207");
  EXPECT_EQ(nota.NFSe().CodigoVerificacao, "AB12CD34");

  fake->esquece();
  EXPECT_TRUE(c.CancelarNFSe("1", "2207", "Servico nao prestado")) << c.CancNFSe().Msg;
  const auto cancelamento = fake->pedidos().at(0);
  EXPECT_TRUE(cancelamento.assinaturaValida) << cancelamento.mensagem;
  // ReqCancelamentoNFSe.xsd: the note bears no attribute; the signature's reference is the batch's Id.
  EXPECT_NE(cancelamento.mensagem.find("<Nota><InscricaoMunicipalPrestador>12345"
                                       "</InscricaoMunicipalPrestador><NumeroNota>2207</NumeroNota><CodigoVerificacao>"
                                       "AB12CD34</CodigoVerificacao><MotivoCancelamento>Servico nao prestado"),
            std::string::npos)
      << cancelamento.mensagem;
  // ReqConsultaNFSeRPS.xsd: the batch of the query by RPS holds the RPS asked for in RPSConsulta.
  ASSERT_EQ(fake->pedidos().size(), 2u) << "the cancellation, then the note by its RPS";
  EXPECT_NE(fake->pedidos()[1].mensagem.find("><RPSConsulta><RPS><InscricaoMunicipalPrestador>12345"
                                             "</InscricaoMunicipalPrestador><NumeroRPS>15</NumeroRPS><SeriePrestacao>99"
                                             "</SeriePrestacao></RPS></RPSConsulta></Lote>"),
            std::string::npos)
      << fake->pedidos()[1].mensagem;

  fake->esquece();
  rota("dsf-lote-erro.xml");
  novos();
  EXPECT_EQ(ssltest::Mensagem([&] { c.Enviar("5513", false); }), "Assinatura do RPS nao confere\r\n\r\n");
  EXPECT_EQ(fake->pedidos().size(), 1u);
  SemSegredos();
}

// Siat: DSF's layout to DSF's service under Siat's name, judged by the schemas Siat ships: its signed batch;
// the query by RPS, whose answer lists the note in NotasConsultadas as the service documents it, gives the
// RPS its NFS-e number and verification code; the cancellation of the note by its number and code, read
// again by its RPS.
TEST_F(Envio, SiatLoteConsultaPorRpsECancelamentoNosEsquemasDoSiat) {
  const std::string ns = "http://localhost:8080/WsNFe2/lote";
  Rota r;
  r.caminho = "/dsf/WsNFe2/LoteRps.jws";
  r.provedor = "Siat";
  r.elemento = "mensagemXml";
  r.assinado = "ReqEnvioLoteRPS|ReqCancelamentoNFSe " + ns;
  r.modelo = Le(kEnvio + "/dsf-lote.xml");
  r.modeloPorElemento["ReqConsultaLote"] = Le(kEnvio + "/dsf-consulta-lote.xml");
  r.modeloPorElemento["ReqCancelamentoNFSe"] = Le(kEnvio + "/dsf-cancelamento.xml");
  r.modeloPorElemento["ReqConsultaNFSeRPS"] = Le(kEnvio + "/dsf-consulta-rps.xml");
  fake->serve(r);
  Municipio(3516200);
  NovoRps(15);
  c.Configuracoes().Geral().ConsultaLoteAposEnvio = false;
  ASSERT_TRUE(c.Enviar("5512", false)) << c.EnviarLoteRPS().Msg;
  ASSERT_EQ(fake->pedidos().size(), 1u) << "the batch alone";
  EXPECT_TRUE(fake->pedidos()[0].assinaturaValida) << fake->pedidos()[0].mensagem;
  EXPECT_EQ(fake->pedidos()[0].mensagem.rfind("<ns1:ReqEnvioLoteRPS xmlns:ns1=\"" + ns + "\"", 0), 0u)
      << fake->pedidos()[0].mensagem;

  fake->esquece();
  NotaFiscal& nota = c.NotasFiscais().Items(0);
  const TIdentificacaoRps rps = nota.NFSe().IdentificacaoRps;
  ASSERT_TRUE(c.ConsultarNFSeporRps(rps.Numero, rps.Serie, "1")) << c.ConsNFSeRps().Msg;
  ASSERT_EQ(fake->pedidos().size(), 1u);
  EXPECT_NE(fake->pedidos()[0].mensagem.find("<RPSConsulta><RPS><InscricaoMunicipalPrestador>12345"
                                             "</InscricaoMunicipalPrestador><NumeroRPS>15</NumeroRPS>"),
            std::string::npos)
      << fake->pedidos()[0].mensagem;
  EXPECT_EQ(c.NotasFiscais().Count(), 1) << "the answer's note is the RPS sent";
  EXPECT_EQ(nota.NFSe().Numero, "2207");
  EXPECT_EQ(nota.NFSe().CodigoVerificacao, "AB12CD34");

  fake->esquece();
  EXPECT_TRUE(c.CancelarNFSe("1", "2207", "Servico nao prestado")) << c.CancNFSe().Msg;
  ASSERT_EQ(fake->pedidos().size(), 2u) << "the cancellation, then the note by its RPS";
  EXPECT_TRUE(fake->pedidos()[0].assinaturaValida) << fake->pedidos()[0].mensagem;
  EXPECT_NE(fake->pedidos()[0].mensagem.find("<NumeroNota>2207</NumeroNota><CodigoVerificacao>AB12CD34"),
            std::string::npos)
      << fake->pedidos()[0].mensagem;
  EXPECT_NE(fake->pedidos()[1].mensagem.find("<RPSConsulta><RPS><InscricaoMunicipalPrestador>12345"),
            std::string::npos)
      << fake->pedidos()[1].mensagem;
  SemSegredos();
}

// SigISS: the note issued in one SOAP call that carries it in the service's namespace with the issuer's ccm
// and password, judged by the schema SigISS ships; the answer, which names no RPS, gives the RPS sent its note
// number and print link.
TEST_F(Envio, SigIssNotaGeradaNoEsquemaDoSigIss) {
  Rota r;
  r.caminho = "/sigiss/ws";
  r.exigeCertificado = false;
  r.sigiss = "urn:sigiss_ws";
  r.usuario = "4455";
  r.sigissCnpj = "11222333000181";
  r.senha = "s3nha";
  r.esquemas = std::string(NFSE_ESQUEMAS_PROPRIO) + "/SigISS";
  fake->serve(r);
  Municipio(3529005);
  TNFSe& n = NovoRps(15);
  n.Situacao = "tp";
  n.Prestador.Usuario = 4455;
  n.Prestador.Senha = "s3nha";
  n.Prestador.crc = "SP12345";
  n.Prestador.crc_estado = "SP";
  n.Servico.CodigoTributacaoMunicipio = "01.07-1";
  ASSERT_TRUE(c.Gerar(15, 1, false)) << c.GerarNFSe().Msg;
  ASSERT_EQ(fake->pedidos().size(), 1u);
  EXPECT_NE(fake->pedidos()[0].mensagem.find("<GerarNota><DescricaoRps><ccm>4455</ccm>"), std::string::npos)
      << fake->pedidos()[0].mensagem;
  ASSERT_EQ(c.NotasFiscais().Count(), 1) << "the answer's note is the RPS sent";
  EXPECT_EQ(n.Numero, "1");
  EXPECT_EQ(n.Link, "https://sigiss.example.test/nota?n=1&c=AUT1");
  SemSegredos();
}

// eGoverneISS: the note issued through the WCF contract's operation, its members in the contract's
// namespaces, judged by the schema eGoverneISS ships; the answer gives the RPS sent its number, authenticator
// and link.
TEST_F(Envio, EgoverneIssNotaEmitidaNoEsquemaDoEgoverneIss) {
  Rota r;
  r.caminho = "/egoverne/NotaFiscalEletronicaServico.svc";
  r.exigeCertificado = false;
  r.egoverneiss = true;
  r.usuario = "CHAVE-DE-TESTE-0001";
  r.esquemas = std::string(NFSE_ESQUEMAS_PROPRIO) + "/eGoverneISS";
  fake->serve(r);
  Municipio(3543402);
  TNFSe& n = NovoRps(15);
  n.Prestador.ChaveAcesso = "CHAVE-DE-TESTE-0001";
  n.Servico.CodigoTributacaoMunicipio = "010701";
  // Where the service is rendered, which the system asks of every note.
  n.PrestadorServico.Endereco.Endereco = "Rua Direita";
  n.PrestadorServico.Endereco.xMunicipio = "Ribeirao Preto";
  n.PrestadorServico.Endereco.UF = "SP";
  n.PrestadorServico.Endereco.CEP = "14010-000";
  // The taker's contact and address as the contract lists them, each required.
  n.Tomador.Contato.Telefone = "(85) 3333-4444";
  n.Tomador.Contato.Email = "compras@tomadora.com.br";
  n.Tomador.Endereco.xMunicipio = "Fortaleza";
  n.Tomador.Endereco.xPais = "BRASIL";
  n.Tomador.Endereco.TipoLogradouro = "Rua";
  ASSERT_TRUE(c.Gerar(15, 1, false)) << c.GerarNFSe().Msg;
  ASSERT_EQ(fake->pedidos().size(), 1u);
  EXPECT_NE(fake->pedidos()[0].mensagem.find("<rgm:NotaFiscal>"), std::string::npos) << fake->pedidos()[0].mensagem;
  ASSERT_EQ(c.NotasFiscais().Count(), 1) << "the answer's note is the RPS sent";
  EXPECT_EQ(n.Numero, "1");
  EXPECT_EQ(n.Autenticador, "AUT1");
  EXPECT_EQ(n.Link, "https://nfse.example.test/nota?n=1&c=AUT1");
  SemSegredos();
}

// IPM: one RPS per request, posted as a multipart form with the login, the password and the RPS as a file
// part; the answer gives the note its number, code and link, and no query follows; a note is cancelled in
// its own request; a refusal lists each of the system's codes; two RPS are refused before anything is sent.
TEST_F(Envio, IpmFormularioComOArquivoDoRpsECancelamento) {
  auto rota = [&](const char* lote) {
    Rota r;
    r.caminho = "/ipm/ws/";
    r.provedor = "IPM";
    r.estilo = "multipart";
    r.modelo = Le(kEnvio + "/" + lote);
    r.modeloPorElemento["solicitacao_cancelamento"] = Le(kEnvio + "/ipm-cancelamento.xml");
    r.contentType = "text/xml; charset=ISO-8859-1";
    fake->serve(r);
  };
  auto novos = [&] {
    c.NotasFiscais().Clear();
    Municipio(4202404);
    NovoRps(15);
  };
  rota("ipm-lote.xml");
  novos();
  ASSERT_TRUE(c.Enviar("17", false)) << c.EnviarLoteRPS().Msg;
  ASSERT_EQ(fake->pedidos().size(), 1u) << "the RPS alone";
  const auto envio = fake->pedidos()[0];
  EXPECT_EQ(envio.campos.at("login"), "usuario.teste");
  EXPECT_EQ(envio.campos.at("senha"), kSenha);
  EXPECT_NE(envio.mensagem.find("<nfse"), std::string::npos) << envio.mensagem;
  const TNFSe& n = c.NotasFiscais().Items(0).NFSe();
  EXPECT_EQ(n.Numero, "8123");
  EXPECT_EQ(n.CodigoVerificacao, "IPM-AUT-8123");
  EXPECT_EQ(n.Link, "https://ipm.example/nfse/8123");

  fake->esquece();
  EXPECT_TRUE(c.CancelarNFSe("1", "8123", "E")) << c.CancNFSe().Msg;
  ASSERT_EQ(fake->pedidos().size(), 1u) << "IPM confirms no cancellation with a query";
  EXPECT_NE(fake->pedidos()[0].mensagem.find("<solicitacao_cancelamento><prestador><cpfcnpj>11222333000181</cpfcnpj>"),
            std::string::npos)
      << fake->pedidos()[0].mensagem;
  EXPECT_EQ(c.CancNFSe().RetCancNFSe()->InfCanc.MsgCanc, "Nota cancelada com sucesso");

  fake->esquece();
  rota("ipm-lote-erro.xml");
  novos();
  EXPECT_EQ(ssltest::Mensagem([&] { c.Enviar("18", false); }),
            "00071 - Aliquota informada difere da cadastrada\r\n\r\n00072 - Item de servico nao habilitado\r\n\r\n");

  fake->esquece();
  NovoRps(16);
  EXPECT_EQ(ssltest::Mensagem([&] { c.Enviar("19", false); }),
            "ERRO: Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2");
  EXPECT_TRUE(fake->pedidos().empty());
  SemSegredos();
}

// The municipality still processing: the status (v1) or the batch query (v2) is asked 1 + Tentativas times,
// with the pauses of at least one second between them on the component's sleeper.
TEST_F(Envio, LoteAindaEmProcessamentoDepoisDasTentativas) {
  {
    SCOPED_TRACE("ABRASF v1");
    Municipio(2304400);
    Roteiro(2304400, "v1-rec.xml",
            {{"ConsultarSituacaoLoteRpsEnvio", {"v1-sit-2.xml"}}, {"ConsultarLoteRpsEnvio", {"v1-lote-erro.xml"}}});
    NovoRps(10);
    c.Configuracoes().Geral().ConsultaLoteAposEnvio = false;
    ASSERT_TRUE(c.Enviar("15", false));
    EXPECT_EQ(fake->pedidos().size(), 1u) << "sem ConsultaLoteAposEnvio só o envio";
    EXPECT_TRUE(c.ConsultarSituacao(c.EnviarLoteRPS().Protocolo, "15"));
    EXPECT_EQ(Pedidos("ConsultarSituacaoLoteRpsEnvio"), 6);
    EXPECT_EQ(pausas, std::vector<unsigned>(5, 1000));
    EXPECT_EQ(c.ConsSitLoteRPS().Situacao, "2");
    EXPECT_EQ(c.ConsSitLoteRPS().aMsg, "Método: Consultar Situação do Lote\r\nNúmero do Lote: 15\r\n"
                                       "Situação: 2-Lote não Processado.\r\n");
    EXPECT_EQ(c.NotasFiscais().Items(0).NFSe().Situacao, "2");
    EXPECT_EQ(c.Status(), stNFSeIdle);

    // The batch query then finds no note: its messages are raised, nothing is confirmed.
    const std::string erro = ssltest::Mensagem([&] { c.ConsultarLoteRps("15", c.EnviarLoteRPS().Protocolo); });
    EXPECT_NE(erro.find("Lote não encontrado"), std::string::npos) << erro;
    EXPECT_FALSE(c.NotasFiscais().Items(0).Confirmada);
  }
  {
    SCOPED_TRACE("ABRASF v2");
    fake->esquece();
    pausas.clear();
    c.NotasFiscais().Clear();
    c.Configuracoes().Geral().ConsultaLoteAposEnvio = true;
    c.Configuracoes().WebServices().SetIntervaloTentativas(3000);
    Municipio(4314902);
    Roteiro(4314902, "v2-rec.xml", {{"ConsultarLoteRpsEnvio", {"v2-lote-2.xml"}}});
    NovoRps(10);
    EXPECT_TRUE(c.Enviar("16", false));
    EXPECT_EQ(Pedidos("ConsultarLoteRpsEnvio"), 6);
    EXPECT_EQ(pausas, std::vector<unsigned>(5, 3000));
    EXPECT_TRUE(c.ConsLote().LoteNaoProc);
    EXPECT_EQ(c.Status(), stNFSeIdle);
  }
}

// Centi's batch travels as JSON: the service reads the batch in its "xml" member, the credentials beside
// it, and nothing saved shows them.
TEST_F(Envio, CentiEmJson) {
  c.Configuracoes().Geral().ConsultaLoteAposEnvio = false;
  c.Configuracoes().Geral().UserWeb = "usuario.teste";
  c.Configuracoes().Geral().SenhaWeb = kSenha;
  Municipio(5208707);
  Rota r;
  r.caminho = "/centi/api/nfse";
  r.estilo = "rest";
  r.modelo = Le(kEnvio + "/centi-rec.xml");
  fake->serve(r);
  NovoRps(10);
  ASSERT_TRUE(c.Enviar("18", false));
  const auto pedidos = fake->pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_TRUE(pedidos[0].comCertificado);
  EXPECT_NE(pedidos[0].campos.at("xml").find("EnviarLoteRpsEnvio"), std::string::npos) << pedidos[0].corpo;
  EXPECT_EQ(pedidos[0].campos.at("senha"), kSenha);
  EXPECT_FALSE(c.EnviarLoteRPS().Protocolo.empty());
  EXPECT_EQ(c.NotasFiscais().Items(0).NFSe().Protocolo, c.EnviarLoteRPS().Protocolo);
  SemSegredos();
}

// What goes wrong on the way: the template's messages, nothing merged, no note saved, no secret saved.
TEST_F(Envio, FalhasDeTransporte) {
  ssltest::Opcoes o;
  o.serial = 0x5120;
  o.subject = "/C=BR/O=OUTRA/CN=OUTRA:99888777000166";
  const auto estranho = ssltest::Gerar(o);
  struct Caso {
    FakeDesfecho desfecho;
    const char* trecho;
    std::function<void(TMotorNFSeClassico&)> ajuste;
  };
  const Caso casos[] = {
      {FakeDesfecho::Falha500Soap11, "500", {}},
      {FakeDesfecho::Vazio, "Erro ao obter resposta do webservice.", {}},
      {FakeDesfecho::PaginaHtml, "502", {}},
      {FakeDesfecho::Demora, "Erro Interno", [](TMotorNFSeClassico& c) { c.SSL().SetTimeOut(200); }},
      // A certificate of an issuer the service does not trust ends the handshake.
      {FakeDesfecho::Sucesso, "Erro Interno",
       [&estranho](TMotorNFSeClassico& c) {
         c.Configuracoes().Certificados().SetDadosPFX(estranho.pfx);
         c.Configuracoes().Certificados().SetSenha(estranho.senha);
       }},
  };
  Municipio(4314902);
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.trecho);
    fake->esquece();
    c.NotasFiscais().Clear();
    Rota r;
    r.caminho = Caminho(4314902);
    r.estilo = "soap12";
    r.desfecho = caso.desfecho;
    r.demoraMs = 1500;
    r.modelo = Le(kEnvio + "/v2-rec.xml");
    fake->serve(r);
    if (caso.ajuste) caso.ajuste(c);
    NovoRps(10);
    const std::string erro = ssltest::Mensagem([&] { c.Enviar("16", false); });
    EXPECT_NE(erro.find(caso.trecho), std::string::npos) << erro;
    EXPECT_EQ(c.NotasFiscais().Count(), 1);
    EXPECT_FALSE(c.NotasFiscais().Items(0).Confirmada);
    EXPECT_TRUE(c.NotasFiscais().Items(0).NomeArq.empty());
    EXPECT_TRUE(c.EnviarLoteRPS().Protocolo.empty());
    EXPECT_EQ(c.Status(), stNFSeIdle);
  }
  EXPECT_FALSE(fs::exists(pasta + "/nfse"));
  SemSegredos();
}

// The note of an RPS as the municipality knows it: normal, cancelled, substituted, or not at all.
TEST_F(Envio, ConsultaPorRps) {
  Municipio(4314902);
  struct Caso {
    const char* resposta;
    TnfseSimNao cancelada;
    const char* substituidora;
    const char* erro;
  };
  const Caso casos[] = {
      {"v2-rps-normal.xml", snNao, "", nullptr},
      {"v2-rps-cancelada.xml", snSim, "", nullptr},
      {"v2-rps-substituida.xml", snNao, "160", nullptr},
      // The component's RetirarAcentos, on by default, takes the accents out of the reply.
      {"v2-rps-inexistente.xml", snNao, "", "RPS nao encontrado\r\nConfira o numero do RPS\r\n"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.resposta);
    fake->esquece();
    c.NotasFiscais().Clear();
    Roteiro(4314902, "", {{"ConsultarNfseRpsEnvio", {caso.resposta}}});
    NovoRps(10);
    const std::string erro = ssltest::Mensagem([&] { c.ConsultarNFSeporRps("10", "A", "1"); });
    // The request names the RPS, then the issuer.
    const std::string pedido = fake->pedidos().at(0).mensagem;
    EXPECT_LT(pedido.find("<IdentificacaoRps><Numero>10</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>"),
              pedido.find("<Prestador>"))
        << pedido;
    ASSERT_EQ(c.NotasFiscais().Count(), 1);
    NotaFiscal& n = c.NotasFiscais().Items(0);
    if (caso.erro) {
      EXPECT_EQ(erro, caso.erro);
      EXPECT_FALSE(n.Confirmada);
      continue;
    }
    EXPECT_EQ(erro, "(nada)");
    EXPECT_TRUE(n.Confirmada);
    EXPECT_EQ(n.NFSe().Numero, "150");
    EXPECT_EQ(n.NFSe().Cancelada, caso.cancelada);
    EXPECT_EQ(n.NFSe().NfseSubstituidora, caso.substituidora);
  }
}

TEST_F(Envio, Cancelamento) {
  {
    SCOPED_TRACE("aceito");
    Municipio(4314902);
    Roteiro(4314902, "", {{"CancelarNfseEnvio", {"v2-canc-aceito.xml"}}});
    EXPECT_TRUE(c.CancelarNFSe("1", "150", "Erro de digitação"));
    EXPECT_EQ(c.CancNFSe().aMsg, "Método: Cancelar NFS-e\r\nNúmero da NFSe: 150\r\n"
                                 "Data Hora: 12/05/2024 10:00:00\r\n");
    EXPECT_TRUE(c.CancNFSe().Msg.empty());
    const std::string pedido = fake->pedidos().at(0).mensagem;
    EXPECT_NE(pedido.find("<InfPedidoCancelamento Id=\"Canc_1122233300018112345150\">"), std::string::npos) << pedido;
    EXPECT_NE(pedido.find("<CodigoCancelamento>1</CodigoCancelamento>"), std::string::npos);
    EXPECT_EQ(fake->pedidos().size(), 1u) << "WebISS v2 confirms no cancellation with a query";
    EXPECT_NE(Le(pasta + "/nfse/150-can.xml").find("<DataHora>2024-05-12T10:00:00</DataHora>"), std::string::npos);
  }
  {
    SCOPED_TRACE("recusado");
    fake->esquece();
    Roteiro(4314902, "", {{"CancelarNfseEnvio", {"v2-canc-recusado.xml"}}});
    const std::string esperado = "Nota ja cancelada\r\nConsulte a nota\r\nPrazo encerrado\r\n\r\n";
    EXPECT_EQ(ssltest::Mensagem([&] { c.CancelarNFSe("1", "150", "Erro de digitação"); }), esperado);
    EXPECT_EQ(c.CancNFSe().Msg, esperado);
    EXPECT_NE(c.CancNFSe().aMsg.find("Código Erro: E80"), std::string::npos);
  }
  {
    SCOPED_TRACE("GINFES: Sucesso TRUE e a nota lida de novo pelo RPS");
    fake->esquece();
    c.NotasFiscais().Clear();
    Municipio(2304400);
    Roteiro(2304400, "", {{"CancelarNfseEnvio", {"v1-canc.xml"}}, {"ConsultarNfseRpsEnvio", {"v1-rps-cancelada.xml"}}});
    NovoRps(10);
    EXPECT_TRUE(c.CancelarNFSe("1", "150", "Erro de digitação"));
    EXPECT_EQ(Pedidos("ConsultarNfseRpsEnvio"), 1);
    EXPECT_EQ(c.NotasFiscais().Items(0).NFSe().Cancelada, snSim);
  }
  SemSegredos();
}

// The notes by number, period, taker and intermediary: the request names them in that order.
TEST_F(Envio, ConsultaDeNFSe) {
  Municipio(2304400);
  Roteiro(2304400, "", {{"ConsultarNfseEnvio", {"v1-consnfse.xml"}}});
  ASSERT_TRUE(c.ConsultarNFSe(dfe::EncodeDate(2024, 5, 1), dfe::EncodeDate(2024, 5, 31), "150", 1,
                              "44.555.666/0001-99", "777", "Intermediaria SA", "55666777000188", "888"));
  const std::string pedido = fake->pedidos().at(0).mensagem;
  std::size_t antes = 0;
  for (const char* trecho : {"<ns3:Prestador>", "<ns3:NumeroNfse>150</ns3:NumeroNfse>",
                             "<ns3:PeriodoEmissao><ns3:DataInicial>2024-05-01</ns3:DataInicial>"
                             "<ns3:DataFinal>2024-05-31</ns3:DataFinal></ns3:PeriodoEmissao>",
                             "<ns3:Tomador><ns4:CpfCnpj><ns4:Cnpj>44555666000199</ns4:Cnpj></ns4:CpfCnpj>"
                             "<ns4:InscricaoMunicipal>777</ns4:InscricaoMunicipal></ns3:Tomador>",
                             "<ns3:IntermediarioServico><ns4:RazaoSocial>Intermediaria SA</ns4:RazaoSocial>"}) {
    const std::size_t p = pedido.find(trecho);
    EXPECT_NE(p, std::string::npos) << trecho << "\n" << pedido;
    EXPECT_GE(p, antes) << trecho;
    if (p != std::string::npos) antes = p;
  }
  EXPECT_EQ(c.NotasFiscais().Count(), 3);
  EXPECT_TRUE(fs::exists(pasta + "/2024050120240531-con-nfse.xml"));
}

// The synchronous answer brings the notes: merged at once, no query follows.
TEST_F(Envio, EnviarSincronoComAsNotasNaResposta) {
  Municipio(4314902);
  Roteiro(4314902, "", {{"EnviarLoteRpsSincronoEnvio", {"v2-sincrono.xml"}}});
  NovoRps(10);
  NovoRps(11);
  ASSERT_TRUE(c.EnviarSincrono("17", false));
  EXPECT_TRUE(c.EnviarSincronoRPS().NotaRetornada);
  EXPECT_EQ(fake->pedidos().size(), 1u);
  ASSERT_EQ(c.NotasFiscais().Count(), 3);
  EXPECT_EQ(c.NotasFiscais().Items(1).NFSe().Numero, "151");
  EXPECT_TRUE(c.NotasFiscais().Items(2).Confirmada);
  EXPECT_TRUE(fs::exists(pasta + "/17-env-lotS.xml"));
}

// A note's viewing address; an answer without one is a failure.
TEST_F(Envio, ConsultaDaUrl) {
  Municipio(4314902);
  Roteiro(4314902, "", {{"ConsultarUrlVisualizacaoNfseEnvio", {"v2-url.xml", "v2-rps-inexistente.xml"}}});
  ASSERT_TRUE(c.ConsultarURL("11222333000181", "12345", "150"));
  EXPECT_EQ(c.ConsURL().RetURL()->URL, "https://nfse.exemplo/nota?c=CV150&n=150");
  EXPECT_TRUE(fs::exists(pasta + "/11222333000181_150-cons-url-nfse.xml"));
  EXPECT_NE(ssltest::Mensagem([&] { c.ConsultarURL("11222333000181", "12345", "150"); }).find("Erro ao obter resposta"),
            std::string::npos);
}

// A ready XML to an address and action of the caller's; the answer is the SOAP body.
TEST_F(Envio, EnvioDeXmlPronto) {
  Municipio(4314902);
  Rota r;
  r.caminho = "/pronto";
  r.estilo = "soap12";
  r.modelo = Le(kEnvio + "/v2-url.xml");
  fake->serve(r);
  TNFSeEnvioWebService& ws = c.EnvioWebService();
  ws.XMLEnvio = "<?xml version=\"1.0\"?><PedidoLivre versao=\"2.04\"><Numero>150</Numero></PedidoLivre>";
  ws.URLEnvio = "https://127.0.0.1:" + std::to_string(porta) + "/pronto";
  ws.SoapActionEnvio = "http://nfse.abrasf.org.br/PedidoLivre";
  ASSERT_TRUE(ws.Executar());
  EXPECT_EQ(fake->pedidos().at(0).mensagem, "<PedidoLivre versao=\"2.04\"><Numero>150</Numero></PedidoLivre>");
  EXPECT_EQ(ws.RetWS.rfind("<ConsultarUrlVisualizacaoNfseResponse", 0), 0u) << ws.RetWS;
  EXPECT_EQ(c.Status(), stNFSeIdle);
}

// One RPS, its note in the answer.
TEST_F(Envio, GerarNFSe) {
  Municipio(4314902);
  Roteiro(4314902, "", {{"GerarNfseEnvio", {"v2-gerar.xml"}}});
  NovoRps(10);
  ASSERT_TRUE(c.Gerar(10, 16, false));
  ASSERT_EQ(c.NotasFiscais().Count(), 1);
  EXPECT_TRUE(c.NotasFiscais().Items(0).Confirmada);
  EXPECT_EQ(c.NotasFiscais().Items(0).NFSe().Numero, "150");
  EXPECT_EQ(c.NotasFiscais().Items(0).NFSe().Situacao, "4");
  const auto pedidos = fake->pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_NE(pedidos[0].mensagem.find("<GerarNfseEnvio"), std::string::npos) << pedidos[0].mensagem;
  EXPECT_TRUE(fs::exists(pasta + "/10-ger-nfse.xml"));
  SemSegredos();

  // A note that cannot be saved: the failure is raised, the merge made stays, no file is left cut.
  fake->esquece();
  c.NotasFiscais().Clear();
  NovoRps(10);
  ssltest::GravarArquivo(pasta + "/bloqueio", "um arquivo onde a pasta das notas iria");
  c.Configuracoes().Arquivos().PathNFSe = pasta + "/bloqueio/nfse";
  const std::string erro = ssltest::Mensagem([&] { c.Gerar(10, 16, false); });
  EXPECT_NE(erro.find("Erro ao salvar.\r\n"), std::string::npos) << erro;
  EXPECT_TRUE(c.NotasFiscais().Items(0).Confirmada);
  EXPECT_EQ(c.NotasFiscais().Items(0).NFSe().Numero, "150");
  EXPECT_TRUE(fs::is_regular_file(pasta + "/bloqueio"));
}

// One request cancels note 45 and sends RPS 10 in its place.
TEST_F(Envio, Substituicao) {
  Municipio(4314902);
  EXPECT_EQ(ssltest::Mensagem([&] { c.SubstituirNFSe("", "45"); }), "ERRO: Código de Cancelamento não informado");
  EXPECT_EQ(ssltest::Mensagem([&] { c.SubstituirNFSe("1", "45"); }), "ERRO: Nenhum RPS adicionado ao Lote");
  Roteiro(4314902, "", {{"SubstituirNfseEnvio", {"v2-sub.xml"}}});
  NovoRps(10);
  ASSERT_TRUE(c.SubstituirNFSe("1", "45", "Valor errado"));
  const std::string pedido = fake->pedidos().at(0).mensagem;
  EXPECT_NE(pedido.find("<SubstituicaoNfse Id=\"sub45\"><Pedido"), std::string::npos) << pedido;
  EXPECT_NE(pedido.find("<InfPedidoCancelamento Id=\"Canc_45\">"), std::string::npos) << pedido;
  EXPECT_LT(pedido.find("</Pedido>"), pedido.find("<Rps>")) << "the cancellation, then the RPS that replaces it";
  EXPECT_EQ(c.NotasFiscais().Items(0).NFSe().Numero, "46");
  EXPECT_TRUE(c.NotasFiscais().Items(0).Confirmada);
}

// Refused before anything is sent.
TEST_F(Envio, CancelamentoRecusadoAntesDoEnvio) {
  c.Configuracoes().Geral().SetCodigoMunicipio(4314903);
  EXPECT_EQ(ssltest::Mensagem([&] { c.CancelarNFSe("1", "150"); }), "ERRO: Nenhuma NFS-e carregada ao componente");
  c.NotasFiscais().Add().NFSe().ChaveNFSe = "4314903112223330001815600000000150";
  EXPECT_EQ(ssltest::Mensagem([&] { c.CancelarNFSe("1", "150"); }),
            "A funcionalidade [Cancelar NFSe] não foi disponibilizada pelo provedor: Infisc");
  EXPECT_TRUE(fake->pedidos().empty());

  // Only the EL system has sessions.
  Municipio(4314902);
  EXPECT_EQ(ssltest::Mensagem([&] { c.AbrirSessao().Executar(); }),
            "A funcionalidade [Abrir Sessão] não foi disponibilizada pelo provedor: WebISSv2");
  EXPECT_EQ(ssltest::Mensagem([&] { c.FecharSessao().Executar(); }),
            "A funcionalidade [Fechar Sessão] não foi disponibilizada pelo provedor: WebISSv2");
}

// A message longer than the municipalities take is refused before anything is sent.
TEST(TNFSeWebService, LimiteDoTamanhoDaMensagem) {
  struct Lote : TNFSeEnviarLoteRPS {
    using TNFSeEnviarLoteRPS::TNFSeEnviarLoteRPS;
    void Conferir(std::size_t tamanho) {
      DadosMsg.assign(tamanho, 'x');
      ConferirTamanho();
    }
  };
  TMotorNFSeClassico c;
  Lote lote(c, c.NotasFiscais());
  EXPECT_EQ(ssltest::Mensagem([&] { lote.Conferir(512000); }), "(nada)");
  EXPECT_EQ(ssltest::Mensagem([&] { lote.Conferir(512001); }),
            "Tamanho do XML de Dados superior a 500 KB. Tamanho atual: 500 KB");
}

}  // namespace classic_envio_test
