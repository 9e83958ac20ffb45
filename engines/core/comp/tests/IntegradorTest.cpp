#include "engines/core/comp/Integrador.h"

#include "engines/core/comp/VFPe.h"
#include "engines/core/comp/tests/IntegradorFalso.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "platform/text/Arquivo.h"
#include "platform/text/tests/PastaRecusada.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace integradortest;

TEST(Integrador, ExchangeThroughTheFolders) {
  IntegradorFalso falso("troca", [](int s, const std::string&) { return Resposta(s, "<Resposta><retorno>1|2|3</retorno></Resposta>"); });
  TIntegrador integ;
  Apontar(integ, falso);
  std::vector<std::string> log;
  integ.OnGravarLog = [&](const std::string& l, bool& t) {
    log.push_back(l);
    t = true;
  };
  integ.NomeComponente = "MF-e";
  integ.SetNomeMetodo("EnviarDados", true);
  integ.Parametros().push_back("versaoDados=4.00");
  integ.Parametros().push_back("dados=<![CDATA[<a>&</a>]]>");
  EXPECT_EQ(integ.Enviar(true), "1|2|3");
  EXPECT_EQ(integ.Respostas(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(integ.ComandoIntegrador().IntegradorResposta.Codigo, "AP");
  EXPECT_EQ(integ.ComandoIntegrador().IntegradorResposta.Identificador, integ.NumeroSessao());

  ASSERT_EQ(falso.pedidos.size(), 1u);
  const std::string& p = falso.pedidos[0];
  EXPECT_TRUE(falso.nomes[0].starts_with("henviardados-")) << falso.nomes[0];
  EXPECT_NE(p.find("<Componente Nome=\"MF-e\"><Metodo Nome=\"HEnviarDados\"><Parametros><Parametro><Nome>numeroSessao"
                   "</Nome><Valor>" + std::to_string(integ.NumeroSessao()) + "</Valor>"),
            std::string::npos)
      << p;
  EXPECT_NE(p.find("<Valor><![CDATA[<a>&</a>]]></Valor>"), std::string::npos) << p;
  // The answer of another session is still there; ours was taken.
  EXPECT_TRUE(fs::exists(falso.Output() + "/outra.xml"));
  EXPECT_FALSE(fs::exists(falso.Output() + "/resp-" + std::to_string(integ.NumeroSessao()) + ".xml"));
  EXPECT_TRUE(fs::is_empty(falso.Input()));
  ASSERT_FALSE(log.empty());
  EXPECT_TRUE(log.front().starts_with("Sessão: ")) << log.front();
}

TEST(Integrador, IntegradorFailureAndErrorElement) {
  IntegradorFalso falso("falhas", [](int s, const std::string& pedido) {
    if (pedido.find("Metodo Nome=\"falha\"") != std::string::npos)
      return "<Integrador><Identificador><Valor>" + std::to_string(s) +
             "</Valor></Identificador><IntegradorResposta><Codigo>EE</Codigo><Valor>quebrou</Valor>"
             "</IntegradorResposta></Integrador>";
    return Resposta(s, "<Erro>Componente desconhecido</Erro>");
  });
  TIntegrador integ;
  Apontar(integ, falso);
  integ.NomeComponente = "X";
  integ.NomeMetodo = "falha";
  const std::string r = integ.Enviar(false);
  EXPECT_NE(r.find("<Codigo>EE</Codigo>"), std::string::npos);
  integ.Clear();
  integ.NomeComponente = "X";
  integ.NomeMetodo = "outro";
  // An Erro element without payload is raised with its text.
  try {
    integ.Enviar(false);
    FAIL();
  } catch (const EIntegradorException& e) {
    EXPECT_STREQ(e.what(), "Componente desconhecido");
  }
  EXPECT_EQ(integ.ErroResposta(), "Componente desconhecido");

  integ.Clear();
  try {
    integ.Enviar(false);
    FAIL();
  } catch (const EIntegradorException& e) {
    EXPECT_STREQ(e.what(), "NomeMetodo não definido");
  }
}

TEST(Integrador, PaymentCommandAndItsAnswer) {
  IntegradorFalso falso("pagamento", [](int s, const std::string&) {
    return Resposta(s, "<IDPagamento>4321</IDPagamento><Mensagem>Pagamento recebido</Mensagem>"
                       "<StatusPagamento>OK</StatusPagamento><retorno>4321|OK</retorno>");
  });
  TIntegrador integ;
  Apontar(integ, falso);
  std::vector<std::string> log;
  integ.OnGravarLog = [&](const std::string& l, bool& t) {
    log.push_back(l);
    t = true;
  };
  TEnviarPagamento pg;
  pg.ChaveAcessoValidador = "chave-secreta";
  pg.ChaveRequisicao = "req";
  pg.ValorTotalVenda = qv::data::Currency::FromDouble(10.5);
  auto resp = integ.EnviarPagamento(pg);
  ASSERT_FALSE(log.empty());
  EXPECT_TRUE(log[0].starts_with("EnviarPagamento( ")) << log[0];
  for (const auto& l : log) EXPECT_EQ(l.find("chave-secreta"), std::string::npos) << l;
  EXPECT_NE(falso.pedidos.at(0).find("chave-secreta"), std::string::npos);
  EXPECT_EQ(resp->IDPagamento, 4321);
  EXPECT_EQ(resp->StatusPagamento, "OK");
  EXPECT_EQ(resp->Retorno, "4321|OK");
  EXPECT_EQ(pg.Identificador, integ.NumeroSessao());
  ASSERT_EQ(falso.nomes.size(), 1u);
  EXPECT_EQ(falso.nomes[0], "enviarpagamento-" + std::to_string(pg.Identificador) + ".xml");
}

TEST(Integrador, NoAnswerIsATimeOut) {
  IntegradorFalso falso("silencio", [](int, const std::string&) { return std::string("<nada/>"); });
  TIntegrador integ;
  Apontar(integ, falso);
  integ.ComandoIntegrador().EsperaMinima = 1;
  integ.ComandoIntegrador().Timeout = 1;
  integ.NomeMetodo = "m";
  EXPECT_THROW(integ.Enviar(false), EComandoIntegradorException);
  EXPECT_TRUE(integ.ComandoIntegrador().ErroTimeout);
}

TEST(VFPe, RequestsAsTheValidatorExpects) {
  TEnviarPagamento pg;
  pg.Identificador = 9;
  pg.ChaveAcessoValidador = "outra";
  pg.ChaveRequisicao = "r";
  pg.ValorTotalVenda = qv::data::Currency::FromDouble(10.5);
  pg.HabilitarMultiplosPagamentos = true;
  std::string x = pg.AsXMLString();
  EXPECT_NE(x.find("<Nome>ValorTotalVenda</Nome><Valor>10.50</Valor>"), std::string::npos) << x;
  EXPECT_NE(x.find("<Nome>HabilitarMultiplosPagamentos</Nome><Valor>true</Valor>"), std::string::npos) << x;
  EXPECT_NE(x.find("<Metodo Nome=\"EnviarPagamento\"><Construtor><Parametros><Parametro><Nome>chaveAcessoValidador"),
            std::string::npos)
      << x;
  pg.ChaveAcessoValidador = ChaveValidadorValorTexto;
  x = pg.AsXMLString();
  EXPECT_NE(x.find("<Nome>ValorTotalVenda</Nome><Valor>10,5</Valor>"), std::string::npos) << x;

  TEnviarPagamentoW w(pg);
  pg.ChaveRequisicao.clear();
  EXPECT_FALSE(w.GerarXml());

  TStatusPagamento st;
  st.ChaveAcessoValidador = "k";
  EXPECT_NE(st.AsXMLString().find("<Nome>Parcelas</Nome><Valor>0</Valor>"), std::string::npos);

  TVerificarStatusValidador v;
  v.ChaveAcessoValidador = "k";
  v.CNPJ = "1";
  const std::string xv = v.AsXMLString();
  std::size_t n = 0;
  for (auto p = xv.find("<Parametro>"); p != std::string::npos; p = xv.find("<Parametro>", p + 1)) ++n;
  EXPECT_EQ(n, 3u);  // the constructor's and the two of the command
  EXPECT_NE(xv.find("<Nome>idFila</Nome><Valor>0</Valor></Parametro><Parametro><Nome>cnpj</Nome>"), std::string::npos);

  TRespostaStatusPagamento r;
  r.SetXML("OK");
  EXPECT_EQ(r.Retorno, "OK");
}

#include "engines/core/comp/Configuracoes.h"
#include "engines/core/comp/DFeWebService.h"
#include "engines/core/comp/MotorDFe.h"
#include "engines/core/comp/RIDoViza.h"
#include "engines/core/ssl/DFeSSLUtil.h"

namespace integradortest {

class TServicoSimples : public TDFeWebService {
 public:
  using TDFeWebService::TDFeWebService;

 protected:
  void DefinirURL() override {
    URL = "https://autoridade/ws";
    VersaoServico = "4.00";
  }
  void DefinirServicoEAction() override {
    Servico = "urn:servico";
    SoapAction = "urn:acao";
  }
  void DefinirDadosMsg() override { DadosMsg = "<consStatServ/>"; }
  // The document kind names its Integrador method after the base has cleared it.
  void DefinirParamsIntegrador() override {
    TDFeWebService::DefinirParamsIntegrador();
    FPDFeOwner.Integrador()->NomeComponente = "MF-e";
    FPDFeOwner.Integrador()->SetNomeMetodo("EnviarDadosSefaz", false);
  }
  std::string GerarVersaoDadosSoap() override { return "<versaoDados>4.00</versaoDados>"; }
  bool TratarResposta() override {
    RetWS = RetornoWS;
    VerificarSemResposta();
    return true;
  }
};

}  // namespace integradortest

TEST(Integrador, WebServiceCallRoutedThroughTheIntegrador) {
  IntegradorFalso falso("webservice", [](int s, const std::string&) {
    return Resposta(s, "<Resposta><retorno>1|2|3|4|5|6|" + DFeSSLUtil::EncodeBase64("<ret>ok</ret>") +
                           "|8</retorno></Resposta>");
  });
  TIntegrador integ;
  Apontar(integ, falso);
  TMotorDFe comp;
  comp.Configuracoes().Geral().Salvar = false;
  comp.SetIntegrador(&integ);
  TServicoSimples ws(comp);
  ASSERT_TRUE(ws.Executar());
  EXPECT_EQ(ws.RetornoWS, "<ret>ok</ret>");
  ASSERT_EQ(falso.pedidos.size(), 1u);
  const std::string& p = falso.pedidos[0];
  EXPECT_NE(p.find("<Nome>versaoDados</Nome><Valor>4.00</Valor>"), std::string::npos) << p;
  EXPECT_NE(p.find("<Nome>cUF</Nome><Valor>35</Valor>"), std::string::npos) << p;
  EXPECT_NE(p.find("<Nome>dados</Nome><Valor>"), std::string::npos) << p;
}

TEST(Integrador, FourFieldAnswerRaisesItsThirdField) {
  IntegradorFalso falso("quatro", [](int s, const std::string&) {
    return Resposta(s, "<Resposta><retorno>1|2|Falha na SEFAZ|4</retorno></Resposta>");
  });
  TIntegrador integ;
  Apontar(integ, falso);
  TMotorDFe comp;
  comp.Configuracoes().Geral().Salvar = false;
  comp.SetIntegrador(&integ);
  TServicoSimples ws(comp);
  EXPECT_EQ(ssltest::Mensagem([&] { ws.Executar(); }), "\r\nFalha na SEFAZ");
}

namespace integradortest {
class MailFalso : public TRIDoViza {
 public:
  void Clear() override { log.push_back("clear"); }
  void AddAddress(const std::string& e) override { log.push_back("to:" + e); }
  void SetSubject(const std::string& s) override { log.push_back("subject:" + s); }
  void SetBody(const std::string& b) override { log.push_back("body:" + b); }
  void SetAltBody(const std::string& b) override { log.push_back("alt:" + b); }
  void ClearAttachments() override { log.push_back("clearatt"); }
  void AddAttachment(const std::string&, const std::string& n) override { log.push_back("att:" + n); }
  void AddAttachmentFile(const std::string& a) override { log.push_back("file:" + a); }
  void AddCC(const std::string& e) override { log.push_back("cc:" + e); }
  void AddBCC(const std::string& e) override { log.push_back("bcc:" + e); }
  void AddReplyTo(const std::string& e) override { log.push_back("reply:" + e); }
  void Send() override { log.push_back("send"); }
  std::vector<std::string> log;
};
}  // namespace integradortest

TEST(DFeLinks, MailAndIntegradorLinksClearWhenTheLinkedOneGoes) {
  TMotorDFe comp;
  EXPECT_EQ(ssltest::Mensagem([&] { comp.EnviarEmail("a@b", "x"); }), "Componente RIDoViza não associado");
  {
    MailFalso mail;
    comp.SetMAIL(&mail);
    const std::vector<std::string> corpo{"<b>Nota</b>", "anexa"};
    const std::vector<std::string> cc{"c@d"};
    const std::string xml = "<NFe/>";
    comp.EnviarEmail("a@b", "Assunto", &corpo, &cc, nullptr, &xml, "nota.xml");
    EXPECT_EQ(mail.log, (std::vector<std::string>{"clear", "to:a@b", "subject:Assunto", "body:<b>Nota</b>\r\nanexa",
                                                  "alt:Nota\r\nanexa", "clearatt", "att:nota.xml", "cc:c@d",
                                                  "send"}));
    auto integ = std::make_unique<TIntegrador>();
    comp.SetIntegrador(integ.get());
    EXPECT_EQ(comp.Integrador(), integ.get());
    integ.reset();
    EXPECT_EQ(comp.Integrador(), nullptr);
  }
  EXPECT_EQ(comp.MAIL(), nullptr);
}

TEST(Integrador, UntakenRequestIsWithdrawnAndWrittenAgain) {
  IntegradorFalso falso("parado", nullptr, false);
  TIntegrador integ;
  Apontar(integ, falso);
  // Written again at five seconds and withdrawn at the limit: nine seconds leave the watcher, which
  // looks every 20 ms, four seconds to see the second file on a loaded machine (one was too few).
  integ.ComandoIntegrador().EsperaMinima = 9;
  integ.ComandoIntegrador().Timeout = 9;
  integ.NomeMetodo = "Consultar";
  EXPECT_THROW(integ.Enviar(false), EComandoIntegradorException);
  std::lock_guard<std::mutex> g(falso.lock);
  ASSERT_EQ(falso.vistos.size(), 2u);
  const std::string sessao = std::to_string(integ.NumeroSessao());
  EXPECT_TRUE(falso.vistos[0].starts_with("consultar-")) << falso.vistos[0];
  EXPECT_TRUE(falso.vistos[0].ends_with("-" + sessao + ".xml")) << falso.vistos[0];
  // The new name carries the time it was written again.
  EXPECT_EQ(falso.vistos[1].size(), falso.vistos[0].size() + 7) << falso.vistos[1];
  EXPECT_TRUE(fs::is_empty(falso.Input()));
}

TEST(Integrador, PaymentIsNeverWrittenTwice) {
  IntegradorFalso falso("pagamentoparado", nullptr, false);
  TIntegrador integ;
  Apontar(integ, falso);
  integ.ComandoIntegrador().EsperaMinima = 6;
  integ.ComandoIntegrador().Timeout = 6;
  TEnviarPagamento pg;
  pg.ChaveAcessoValidador = "k";
  EXPECT_THROW(integ.EnviarPagamento(pg), EComandoIntegradorException);
  std::lock_guard<std::mutex> g(falso.lock);
  ASSERT_EQ(falso.vistos.size(), 1u);
  EXPECT_EQ(falso.vistos[0], "enviarpagamento-" + std::to_string(pg.Identificador) + ".xml");
  // Withdrawn at the end, so the Integrador cannot take it after the caller gave up.
  EXPECT_TRUE(fs::is_empty(falso.Input()));
}

// The Integrador takes whatever complete ".xml" it finds: a request the full disk cut short is
// refused with the creation's error and leaves nothing in the input folder.
TEST(Integrador, ARequestTheDiskCannotHoldIsNeverHandedOver) {
  using qv::text::teste::PastaRecusada;
  const std::string pasta = ssltest::PastaTemp() + "/discocheio";
  PastaRecusada cheia(pasta + "/in", PastaRecusada::Tipo::DiscoCheio);
  if (!cheia.Pronta()) GTEST_SKIP() << "this machine cannot mount a full folder";
  fs::create_directories(pasta + "/out");
  TIntegrador integ;
  integ.ComandoIntegrador().SetPastaInput(pasta + "/in");
  integ.ComandoIntegrador().SetPastaOutput(pasta + "/out");
  integ.NomeMetodo = "Consultar";
  integ.Parametros().push_back("dados=" + std::string(128 * 1024, 'x'));
  try {
    integ.Enviar(false);
    ADD_FAILURE() << "a request that was not written went on";
  } catch (const EComandoIntegradorException& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with("Erro ao criar o arquivo: " + pasta + "/in/consultar-")) << e.what();
  }
  EXPECT_EQ(cheia.Sobras(), "");
}
