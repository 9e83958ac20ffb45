// The SAT component's MF-e back-end against a stand-in of the integrator program's folders: the
// methods and their parameters in order, the cleaned CDATA, the shared session number, the
// client's handlers given back, and the payment operations inside the command frame.
#include "engines/sat/SATMFe.h"

#include "engines/core/comp/VFPe.h"
#include "engines/core/comp/tests/IntegradorFalso.h"
#include "engines/sat/MotorSAT.h"

#include <gtest/gtest.h>

namespace {

using namespace sat;
using integradortest::IntegradorFalso;

// The parameters of a request, name and value, in order.
std::vector<std::pair<std::string, std::string>> Parametros(const std::string& pedido) {
  std::vector<std::pair<std::string, std::string>> r;
  // The 17 skipped characters are "<Parametro><Nome>" and the 7 below are "<Valor>". The value
  // ends only at "</Valor></Parametro>", so a value that carries its own tags, such as a CDATA
  // coupon, is returned whole.
  for (std::size_t p = 0; (p = pedido.find("<Parametro><Nome>", p)) != std::string::npos;) {
    p += 17;
    const std::size_t fimNome = pedido.find("</Nome>", p);
    const std::size_t ini = pedido.find("<Valor>", fimNome) + 7;
    const std::size_t fim = pedido.find("</Valor></Parametro>", ini);
    r.emplace_back(pedido.substr(p, fimNome - p), pedido.substr(ini, fim - ini));
    p = fim;
  }
  return r;
}

std::string Metodo(const std::string& pedido) {
  // 14 is the length of the text searched for, up to and including the opening quote.
  const std::size_t a = pedido.find("<Metodo Nome=\"") + 14;
  return pedido.substr(a, pedido.find('"', a) - a);
}

// Turns the outcome into text, so that a call that should throw and does not fails its comparison
// with "(nenhum erro)".
std::string ErroMFe(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nenhum erro)";
}

class SATComIntegrador : public testing::Test {
 protected:
  void SetUp() override {
    integradortest::Apontar(integ, falso);
    // The client's handlers are set before the model is chosen, because choosing the MF-e model is
    // what puts the back-end's own handlers in their place.
    integ.OnGetNumeroSessao = [this](int&) { ++sessoesDoCliente; };
    integ.OnGravarLog = [this](const std::string&, bool&) { ++linhasDoCliente; };
    sat.SetIntegrador(&integ);
    sat.SetModelo(mfe_Integrador_XML);
    sat.OnGetcodigoDeAtivacao = [](std::string& c) { c = "segredo123"; };
    sat.OnGravarLog = [this](const std::string& l, bool&) { log.push_back(l); };
    sat.Inicializar();
  }

  IntegradorFalso falso{"mfe-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()),
                        [](int s, const std::string& pedido) {
                          // A payment gets the tags that a payment reply is read from; any other
                          // request gets a piped SAT return whose first field repeats the session
                          // received.
                          const std::string retorno =
                              pedido.find("EnviarPagamento") != std::string::npos
                                  ? "<IDPagamento>7</IDPagamento><StatusPagamento>OK</StatusPagamento>"
                                  : "<retorno>" + std::to_string(s) + "|08000|0000|ok|0|</retorno>";
                          return integradortest::Resposta(s, retorno);
                        }};
  dfe::TIntegrador integ;
  TMotorSAT sat;
  int sessoesDoCliente = 0, linhasDoCliente = 0;
  std::vector<std::string> log;
};

TEST_F(SATComIntegrador, MetodosEParametrosNaOrdem) {
  using P = std::vector<std::pair<std::string, std::string>>;
  // The key is given with its "CFe" prefix, while the "chave" parameter is expected below as the
  // 44 digits alone.
  sat.CancelarUltimaVenda("CFe35240611222333000181599000001020001234567890", "<CFeCanc/>");
  sat.EnviarDadosVenda("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<CFe>\n   <infCFe>  <ide>a  b</ide>\r </infCFe>\n</CFe>");
  sat.ConfigurarInterfaceDeRede("<config><tipoInter>ETHE</tipoInter><senha>s3nh4</senha></config>");
  // An empty current code with option 1 must fall back to the code given by OnGetcodigoDeAtivacao;
  // the next call gives its own code, which must be sent instead.
  sat.TrocarCodigoDeAtivacao("", 1, "novo");
  sat.TrocarCodigoDeAtivacao("emergencia", 2, "novo2");
  sat.ConsultarSAT();
  ASSERT_EQ(falso.pedidos.size(), 6u);
  // Read after the sixth call, so it is the session of ConsultarSAT and is compared with the last
  // request only.
  const std::string s0 = std::to_string(sat.numeroSessao());
  EXPECT_EQ(Metodo(falso.pedidos[0]), "CancelarUltimaVenda");
  const P canc = Parametros(falso.pedidos[0]);
  ASSERT_EQ(canc.size(), 4u);
  EXPECT_EQ(canc[0].first, "numeroSessao");
  EXPECT_EQ(canc[1], (std::pair<std::string, std::string>{"codigoDeAtivacao", "segredo123"}));
  EXPECT_EQ(canc[2], (std::pair<std::string, std::string>{"chave", "35240611222333000181599000001020001234567890"}));
  // The cancellation was passed without an XML declaration and gets one. The sale below already
  // had its own, and it must not appear twice.
  EXPECT_EQ(canc[3].second, "<![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFeCanc/>]]>");

  const P venda = Parametros(falso.pedidos[1]);
  EXPECT_EQ(Metodo(falso.pedidos[1]), "EnviarDadosVenda");
  ASSERT_EQ(venda.size(), 4u);
  // Line breaks and blanks between tags disappear, while the two blanks inside "a  b" shrink to
  // one.
  EXPECT_EQ(venda[2].second, "<![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe><ide>a b</ide></infCFe></CFe>]]>");
  // The request, its document number and the component share one session number.
  EXPECT_EQ(venda[3].first, "nrDocumento");
  EXPECT_EQ(venda[3].second, venda[0].second);

  EXPECT_EQ(Metodo(falso.pedidos[2]), "ConfigurarInterfaceDeRedeMFE");
  // Index 2 is the data, after the session and the activation code. The method name gains the
  // suffix "MFE" and the data ends in "|||" inside the CDATA.
  EXPECT_EQ(Parametros(falso.pedidos[2])[2].second,
            "<![CDATA[<config><tipoInter>ETHE</tipoInter><senha>s3nh4</senha></config>|||]]>");
  // The session value is taken from the request itself, so this comparison fixes the names, their
  // order and the other values. The new code is expected twice, as code and as confirmation.
  EXPECT_EQ(Parametros(falso.pedidos[3]), (P{{"numeroSessao", Parametros(falso.pedidos[3])[0].second},
                                             {"codigoDeAtivacao", "segredo123"},
                                             {"opcao", "1"},
                                             {"novoCodigo", "novo"},
                                             {"confNovoCodigo", "novo"}}));
  EXPECT_EQ(Parametros(falso.pedidos[4])[1].second, "emergencia");
  EXPECT_EQ(Metodo(falso.pedidos[5]), "ConsultarMFe");
  EXPECT_EQ(Parametros(falso.pedidos[5]), (P{{"numeroSessao", s0}}));
  EXPECT_EQ(sat.Resposta().numeroSessao, sat.numeroSessao());
  // The reply carries "08000", which is read as a number.
  EXPECT_EQ(sat.Resposta().codigoDeRetorno, 8000);
  // The client's own handlers are not called while the back-end holds them; its lines come
  // through the component with the secrets masked.
  EXPECT_EQ(sessoesDoCliente, 0);
  EXPECT_EQ(linhasDoCliente, 0);
  // Without this check an empty log would let the loop below pass without testing anything.
  EXPECT_FALSE(log.empty());
  for (const auto& l : log) {
    EXPECT_EQ(l.find("segredo123"), std::string::npos) << l;
    EXPECT_EQ(l.find("s3nh4"), std::string::npos) << l;
  }
  // Position 0 means that the message starts with this text; a missing exception or another
  // message gives npos or a later position.
  EXPECT_EQ(ErroMFe([&] { sat.ConsultarUltimaSessaoFiscal(); }).find("Procedure: ConsultarUltimaSessaoFiscal \r\n não "
                                                                  "implementada para o SAT: MFe_Integrador_XML"),
            0u);
}

TEST_F(SATComIntegrador, HandlersDoClienteVoltamAoTrocarModeloOuLiberar) {
  sat.DesInicializar();
  // Leaving the model must restore the client's handler, so the number generated next reaches the
  // counter.
  sat.SetModelo(satNenhum);
  int n = 0;
  integ.GerarNumeroSessao();
  EXPECT_EQ(sessoesDoCliente, 1);
  {
    // A second component takes the same client. While it lives the counter stays at 1, and its
    // destruction alone, with no call to SetModelo, must give the handler back.
    TMotorSAT outro;
    outro.SetIntegrador(&integ);
    outro.SetModelo(mfe_Integrador_XML);
    integ.GerarNumeroSessao();
    EXPECT_EQ(sessoesDoCliente, 1);
  }
  integ.GerarNumeroSessao();
  EXPECT_EQ(sessoesDoCliente, 2);
  (void)n;
  // Without a client the MF-e model cannot be chosen, and the refusal comes from SetModelo, not
  // from the first command.
  TMotorSAT semCliente;
  EXPECT_EQ(ErroMFe([&] { semCliente.SetModelo(mfe_Integrador_XML); }), "Componente Integrador não atribuído a MotorSAT");
}

TEST_F(SATComIntegrador, PagamentoDentroDoQuadroDeComandoAceitaQualquerSessao) {
  // Session checking is switched on so that the test shows a payment reply being accepted even
  // then.
  sat.ValidarNumeroSessaoResposta = true;
  int mudancas = 0;
  sat.OnAguardandoRespostaChange = [&](TMotorSAT&) { ++mudancas; };
  // EnviarPagamento is called on the concrete back-end, so the general interface is cast down
  // first.
  auto* mfe = dynamic_cast<TSATMFe_integrador_XML*>(&sat.SAT());
  ASSERT_TRUE(mfe);
  dfe::TEnviarPagamento pg;
  pg.ChaveRequisicao = "req";
  auto resp = mfe->EnviarPagamento(pg);
  ASSERT_TRUE(resp);
  EXPECT_EQ(resp->IDPagamento, 7);
  // One change when the wait starts and one when it ends, which leaves AguardandoResposta false.
  EXPECT_EQ(mudancas, 2);
  EXPECT_FALSE(sat.AguardandoResposta());
  EXPECT_EQ(falso.pedidos.size(), 1u);  // no session query after the payment
  EXPECT_NE(std::find(log.begin(), log.end(), "EnviarPagamento"), log.end());
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("ERRO") != l.npos; }), 0);
}

TEST(SATMFeCDATA, UmaLinhaSemBrancosDuplosNemEntreTags) {
  // The line breaks and the indentation between tags go, and the three blanks inside the text
  // become one.
  EXPECT_EQ(TSATMFe_integrador_XML::CDATALimpo("<a>\r\n  <b>x   y</b>\n</a>"), "<![CDATA[<a><b>x y</b></a>]]>");
  EXPECT_EQ(TSATMFe_integrador_XML::CDATALimpo("<c/>", true), "<![CDATA[<c/>|||]]>");
  EXPECT_EQ(TSATMFe_integrador_XML::CDATALimpo(""), "<![CDATA[]]>");
}

}  // namespace

namespace {

// The client dies first here, at the end of the inner block. The component must then drop both its
// pointer and its model, or it would keep using a destroyed object.
TEST(SATMFeCliente, ClienteLiberadoAntesDoComponenteDeixaOComponenteSemModelo) {
  TMotorSAT sat;
  {
    dfe::TIntegrador integ;
    sat.SetIntegrador(&integ);
    sat.SetModelo(mfe_Integrador_XML);
  }
  EXPECT_EQ(sat.Integrador(), nullptr);
  EXPECT_EQ(sat.Modelo(), satNenhum);
  EXPECT_EQ(sat.ModeloStr(), "Não Definido");
}

}  // namespace
