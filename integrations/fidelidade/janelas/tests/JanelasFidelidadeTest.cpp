// The loyalty windows, headless, against the local application server (the clients and products
// of the test's company) and the web API's loopback stand-in (balances, movements, settings, the
// product lists): the search field and the paging, the movements, the settings, the points entry
// and redemption, and the product lists with their dialogs. Pictures of each go to the artefacts.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "core/net/Authorization.h"
#include "core/net/Configuracao.h"
#include "core/gui/RegistroJanelas.h"
#include "integrations/fidelidade/janelas/Form_Cadastro_Fidelidade.h"
#include "integrations/fidelidade/janelas/Form_Cadastro_Fidelizacao.h"
#include "integrations/fidelidade/janelas/Form_Lista_Produtos_Fidelidade.h"
#include "integrations/fidelidade/janelas/Form_Pontos_Fidelidade.h"
#include "integrations/fidelidade/janelas/JanelasFidelidade.h"
#include "registers/tests/JanelasTeste.h"
#include "standins/FakeWebApiFidelidade.h"
#include "standins/Fakes.h"

namespace qv::fidelidade {
namespace {

const char* const kCnpj = "11.222.333/0001-81";

class JanelasFidelidadeTest : public qv::registers::teste::JanelasDbTest {
 protected:
  void SetUp() override {
    JanelasDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    rede_cfg_ = qv::core::ConfiguracaoRedeAtual();
    auto rede = rede_cfg_;
    rede.webApiUrl = "http://127.0.0.1:" + std::to_string(api_.start());
    qv::core::SetConfiguracaoRede(rede);
    qv::core::GetAuthorization().CreateSession({kCnpj, "ADMIN", "s3nha"});
    RegistraJanelasFidelidade();
    base_ = empresa_ % 100000 * 10;
  }
  void TearDown() override {
    janela_.reset();
    api_.stop();
    qv::core::SetConfiguracaoRede(rede_cfg_);
    if (dao_) {
      try {
        {
          auto outra = TrocaEmpresa(empresa_ + 1);
          Executa({"DELETE FROM fidelidade WHERE fid_cd_empresa = " + std::to_string(empresa_ + 1)});
        }
        Executa({"DELETE FROM produto WHERE pro_cd_rede = " + std::to_string(rede_),
                 "DELETE FROM fidelidade WHERE fid_cd_empresa = " + std::to_string(empresa_)});
      } catch (...) {
      }
    }
    JanelasDbTest::TearDown();
  }

  qvfakes::FidelidadeWeb& web() { return api_.fidelidade(); }
  std::vector<std::string> Pedidos() { return web().requests(); }
  std::string UltimoPedido() { return web().requests().back(); }
  std::string UltimoCorpo() { return web().bodies().back(); }
  QString Aviso() { return ui_->lastBox() ? ui_->lastBox()->text : QString(); }

  // A person of the test's company, client or not; its key.
  long long Pessoa(const std::string& nome, long long codigo, bool cliente) {
    Executa({"INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede, pes_cd_empresa, pes_fl_cliente, "
             "pes_fl_fornecedor) VALUES ('" + nome + "', " + std::to_string(codigo) + ", " + std::to_string(rede_) +
             ", " + std::to_string(empresa_) + ", '" + (cliente ? "S" : "N") + "', '" + (cliente ? "N" : "S") + "')"});
    return std::stoll(Valor("SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_codigo_externo = " + std::to_string(codigo) +
                            " AND pes_cd_rede = " + std::to_string(rede_)));
  }
  long long Produto(const std::string& nome, long long codigo) {
    Executa({"INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_cd_tipo, pro_fl_producaoautomatica, "
             "pro_vl_custo, pro_vl_preco, pro_fl_ativo, pro_cd_rede) VALUES ('" + nome + "', " + std::to_string(codigo) +
             ", 0, 'N', 1, 2, 'S', " + std::to_string(rede_) + ")"});
    return std::stoll(Valor("SELECT pro_cd_produto FROM produto WHERE pro_cd_codigo_externo = " +
                            std::to_string(codigo) + " AND pro_cd_rede = " + std::to_string(rede_)));
  }
  // The stand-in's customers: `n` of them with one movement each, named so they sort in order.
  void Clientes(int n) {
    for (int i = 1; i <= n; ++i) {
      char nome[32];
      std::snprintf(nome, sizeof nome, "Cliente %02d", i);
      web().addPessoa({1000 + i, 2000 + i, nome, ""});
      web().addMovimento({.personId = 1000 + i, .description = "Compra", .points = static_cast<double>(i)});
    }
  }
  template <class W>
  W* Filho(QWidget& j, const char* nome) {
    auto* w = j.findChild<W*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
  void Clica(QWidget& j, const char* nome) {
    Filho<QAbstractButton>(j, nome)->click();
    QApplication::processEvents();
  }
  // The windows at 1024×640, the screen they must fit; a dialog at its own size.
  void Foto(QWidget& j, const char* nome, bool dialogo = false) {
    if (!dialogo) j.resize(1024, 640);
    JanelasDbTest::Foto(j, nome);
  }
  // Types into the code field and presses Enter, as a user choosing by code.
  void Codigo(QWidget& j, const char* campo, long long codigo) {
    auto* e = Filho<QLineEdit>(j, campo);
    e->setFocus();
    e->setText(QString::number(codigo));
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();
  }
  // Runs `acao` on the modal window that opens over `sobre` (looked for every 10 ms, up to 5 s).
  static void QuandoModal(QWidget* sobre, std::function<void(QWidget&)> acao) {
    auto* relogio = new QTimer;
    auto vezes = std::make_shared<int>(0);
    QObject::connect(relogio, &QTimer::timeout, [relogio, vezes, sobre, acao] {
      auto* m = QApplication::activeModalWidget();
      if ((m && m != sobre) || ++*vezes > 500) {
        relogio->stop();
        relogio->deleteLater();
        if (m && m != sobre) acao(*m);
      }
    });
    relogio->start(10);
  }
  // The balances' search requests made since `desde`.
  std::vector<std::string> PesquisasDesde(std::size_t desde) {
    std::vector<std::string> r;
    const auto p = Pedidos();
    for (std::size_t i = desde; i < p.size(); ++i)
      if (p[i].find("/balance?") != std::string::npos) r.push_back(p[i]);
    return r;
  }

  qvfakes::FakeWebApi api_{{{kCnpj, "ADMIN", "s3nha"}}};
  qv::core::ConfiguracaoRede rede_cfg_;
  long long base_ = 0;
};

// The search field: each odd length searches with what is typed so far, trimmed, a name followed
// by "%" and "%" itself travelling as text; a valid masked CPF as typed, an invalid one as a
// pattern; clearing lists all again. The paging timer loads page 2 when the top row reaches 4,
// page 3 at 24 (20 rows a page, 16 before the end), and nothing after the last page.
TEST_F(JanelasFidelidadeTest, SaldosPesquisadosEPaginadosAoRolar) {
  Clientes(45);
  web().addPessoa({7, 101, "Maria Souza", "529.982.247-25"});
  web().addMovimento({.personId = 7, .description = "Compra", .points = 40});
  auto& j = Abre<TForm_Cadastro_Fidelidade>(1024, 480);
  auto* grade = Filho<QTableWidget>(j, "grdSaldos");
  ASSERT_EQ(grade->rowCount(), 20);
  EXPECT_EQ(Pedidos()[0], "GET /loyalty-points/setting?page=1&limit=20");
  EXPECT_EQ(Pedidos()[1], "GET /loyalty-points/balance?page=1&limit=20");
  EXPECT_EQ(grade->item(0, 1)->text(), "Cliente 01");
  EXPECT_EQ(grade->item(0, 2)->text(), "1 pts");

  const auto pede = [&](int topo) {
    QApplication::processEvents();
    grade->verticalScrollBar()->setValue(topo);
    QApplication::processEvents();
    EXPECT_EQ(grade->rowAt(0), topo);
    const auto antes = Pedidos().size();
    j.tmrPaginacaoTimer();
    return Pedidos().size() > antes ? UltimoPedido() : std::string("nada");
  };
  EXPECT_EQ(pede(3), "nada");
  EXPECT_EQ(pede(4), "GET /loyalty-points/balance?page=2&limit=20");
  EXPECT_EQ(grade->rowCount(), 40);
  EXPECT_EQ(grade->rowAt(0), 4);  // the grid keeps its place
  EXPECT_EQ(pede(24), "GET /loyalty-points/balance?page=3&limit=20");
  EXPECT_EQ(grade->rowCount(), 46);
  EXPECT_EQ(pede(24), "nada");  // the service answered no next page
  EXPECT_EQ(pede(30), "nada");

  auto* busca = Filho<QLineEdit>(j, "edtPesquisa");
  const struct {
    const char* digitado;
    std::vector<std::string> pedidos;
  } casos[] = {
      {"Maria", {"GET /loyalty-points/balance?search=M%25&limit=200", "GET /loyalty-points/balance?search=Mar%25&limit=200",
                 "GET /loyalty-points/balance?search=Maria%25&limit=200"}},
      {"12", {"GET /loyalty-points/balance?search=1&limit=200"}},
      // The blank typed first is an empty search; the trimmed "An" and "Ana" follow at lengths 3 and 5.
      {" Ana ", {"GET /loyalty-points/balance?limit=200", "GET /loyalty-points/balance?search=An%25&limit=200",
                 "GET /loyalty-points/balance?search=Ana%25&limit=200"}},
      {"A%B", {"GET /loyalty-points/balance?search=A%25&limit=200", "GET /loyalty-points/balance?search=A%25B%25&limit=200"}},
      {"529.982.247-25", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    busca->clear();
    QApplication::processEvents();
    const auto desde = Pedidos().size();
    busca->setFocus();
    QTest::keyClicks(busca, QString::fromUtf8(c.digitado));
    QApplication::processEvents();
    auto feitos = PesquisasDesde(desde);
    if (c.pedidos.empty()) {
      // 14 characters, an even length: Enter searches, with the mask, the CPF being valid.
      QTest::keyClick(busca, Qt::Key_Return);
      EXPECT_EQ(UltimoPedido(), "GET /loyalty-points/balance?search=529.982.247-25&limit=200");
      ASSERT_EQ(grade->rowCount(), 1);
      EXPECT_EQ(grade->item(0, 1)->text(), "Maria Souza");
      continue;
    }
    EXPECT_EQ(feitos, c.pedidos);
  }
  // "12" is digits: sent as it is on Enter.
  busca->setText("12");
  QTest::keyClick(busca, Qt::Key_Return);
  EXPECT_EQ(UltimoPedido(), "GET /loyalty-points/balance?search=12&limit=200");
  // An invalid CPF is a pattern.
  busca->setText("529.982.247-26");
  QTest::keyClick(busca, Qt::Key_Return);
  EXPECT_EQ(UltimoPedido(), "GET /loyalty-points/balance?search=529.982.247-26%25&limit=200");
  // While a search shows, the timer adds no page of all balances to it.
  const auto antes = Pedidos().size();
  j.tmrPaginacaoTimer();
  EXPECT_EQ(Pedidos().size(), antes);
  // Clearing lists all again, with no search parameter.
  busca->selectAll();
  QTest::keyClick(busca, Qt::Key_Delete);
  EXPECT_EQ(UltimoPedido(), "GET /loyalty-points/balance?limit=200");
  EXPECT_EQ(grade->rowCount(), 46);
  Foto(j, "172-fidelidade-saldos");
}

// The sale a movement names shows by the number the service knows it by; a number of the register's key
// space (a document's key the service was handed) shows nothing.
TEST_F(JanelasFidelidadeTest, AMovementsSaleShowsItsNumberNeverAKey) {
  web().addPessoa({7, 101, "Maria Souza", "529.982.247-25"});
  web().addMovimento({.saleId = 12, .personId = 7, .description = "PEDIDO 12", .points = 10});
  web().addMovimento({.saleId = 8589934593, .personId = 7, .description = "PEDIDO 13", .points = 5});
  auto& j = Abre<TForm_Cadastro_Fidelidade>();
  auto* grade = Filho<QTableWidget>(j, "grdSaldos");
  ASSERT_EQ(grade->rowCount(), 1);
  QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualItemRect(grade->item(0, 4)).center());
  QApplication::processEvents();
  auto* mov = Filho<QTableWidget>(j, "grdMovimentos");
  ASSERT_EQ(mov->rowCount(), 2);
  EXPECT_EQ(mov->item(0, 0)->text(), "12");
  EXPECT_EQ(mov->item(1, 0)->text(), "");
  EXPECT_EQ(mov->item(1, 2)->text(), "PEDIDO 13");
}

// A customer's movements open from the info column, a debit's points in red; after the points
// entry closes, whatever happened in it, the balances show page 1 again and the search keeps its text.
TEST_F(JanelasFidelidadeTest, MovimentosEmVermelhoERecargaAposLancamento) {
  web().addPessoa({7, 101, "Maria Souza", "529.982.247-25"});
  web().addMovimento({.saleId = 88, .personId = 7, .description = "Compra", .saleDate = "2025-01-10 14:30:00",
                      .expiryDate = "2025-02-28 23:59:59", .value = 120.5, .points = 40});
  web().addMovimento({.personId = 7, .description = "Resgate", .points = -15, .used = true});
  auto& j = Abre<TForm_Cadastro_Fidelidade>();
  auto* grade = Filho<QTableWidget>(j, "grdSaldos");
  ASSERT_EQ(grade->rowCount(), 1);
  EXPECT_EQ(grade->item(0, 2)->text(), "25 pts");
  EXPECT_EQ(grade->item(0, 3)->text(), "2");
  const QRect info = grade->visualItemRect(grade->item(0, 4));
  QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, info.center());
  QApplication::processEvents();
  auto* paginas = j.findChild<QStackedWidget*>();
  EXPECT_EQ(paginas->currentWidget()->objectName(), "tabMovimentos");
  EXPECT_EQ(UltimoPedido(), "GET /loyalty-points?customerId=7&page=1&limit=200");
  auto* mov = Filho<QTableWidget>(j, "grdMovimentos");
  ASSERT_EQ(mov->rowCount(), 2);
  EXPECT_EQ(mov->item(0, 1)->text(), "10/01/2025");
  EXPECT_EQ(mov->item(0, 4)->text(), "28/02/2025");
  EXPECT_EQ(mov->item(0, 5)->text(), "120,50");
  EXPECT_EQ(mov->item(0, 6)->text(), "40,00 pts");
  EXPECT_EQ(mov->item(1, 6)->text(), "-15,00 pts");
  EXPECT_EQ(mov->item(1, 6)->foreground().color(), QColor(Qt::red));
  EXPECT_NE(mov->item(0, 6)->foreground().color(), QColor(Qt::red));
  EXPECT_EQ(mov->item(1, 7)->text(), "Sim");
  Foto(j, "172-fidelidade-movimentos");
  Clica(j, "btnVoltarMovimentos");
  EXPECT_EQ(paginas->currentWidget()->objectName(), "tabSaldos");

  auto* busca = Filho<QLineEdit>(j, "edtPesquisa");
  busca->setText("Mar");
  QTest::keyClick(busca, Qt::Key_Return);
  bool aberta = false;
  QuandoModal(&j, [&](QWidget& d) {
    aberta = d.objectName() == "Form_Cadastro_Pontos_Fidelidade";
    d.close();
  });
  Clica(j, "btnInserirPontos");
  EXPECT_TRUE(aberta);
  EXPECT_EQ(UltimoPedido(), "GET /loyalty-points/balance?page=1&limit=20");
  EXPECT_EQ(busca->text(), "Mar");
}

// The settings page shows what the service holds; "Desativado" locks its editors, the other kinds
// free theirs; "Aplicar" posts the service's body, an emptied editor as null and the settings
// without an editor as they were read.
TEST_F(JanelasFidelidadeTest, ConfiguracaoAjustadaEAplicada) {
  web().configuracao = R"({"daysToExpiry":30,"expiry":true,"type":2,"typeWithdraw":1,"valueTo1Point":10,)"
                       R"("DiscountNextPurchase":5,"MinValuePurchase":50,"MaxPointsPurchase":100,"pointConversionTax":0.5})";
  auto& j = Abre<TForm_Cadastro_Fidelidade>();
  Clica(j, "btnConfigurar");
  EXPECT_EQ(j.findChild<QStackedWidget*>()->currentWidget()->objectName(), "tabConfiguracao");
  EXPECT_TRUE(Filho<QRadioButton>(j, "rbPorPedido")->isChecked());
  EXPECT_EQ(Filho<QLineEdit>(j, "edtDiasVencimento")->text(), "30");
  EXPECT_EQ(Filho<QLineEdit>(j, "edtTaxaConversao")->text(), "0,5");
  EXPECT_EQ(Filho<QLineEdit>(j, "edtValorPontuacao")->text(), "10,00");
  Foto(j, "172-fidelidade-configuracao");

  const auto liberados = [&] {
    std::string r;
    for (const char* n : {"edtValorPontuacao", "edtDiasVencimento", "edtMaxPontos", "rgTipoResgate",
                          "chkPontosExpiram", "edtTaxaConversao"})
      r += Filho<QWidget>(j, n)->isEnabled() ? "1" : "0";
    return r;
  };
  EXPECT_EQ(liberados(), "111111");
  Filho<QRadioButton>(j, "rbDesativado")->click();
  EXPECT_EQ(liberados(), "000001");  // "Tipo" 1 frees the conversion rate after the kind locked it
  Foto(j, "172-fidelidade-desativado");
  Filho<QRadioButton>(j, "rbPorProduto")->click();
  EXPECT_EQ(liberados(), "010111");
  Filho<QRadioButton>(j, "rbListaProduto")->click();
  EXPECT_EQ(liberados(), "010110");
  EXPECT_TRUE(Filho<QLabel>(j, "lblAvisoResgate")->isVisibleTo(&j));
  Filho<QCheckBox>(j, "chkPontosExpiram")->setChecked(false);
  EXPECT_EQ(liberados(), "000110");

  Filho<QRadioButton>(j, "rbPorPedido")->click();
  Filho<QCheckBox>(j, "chkPontosExpiram")->setChecked(true);
  Filho<QLineEdit>(j, "edtDiasVencimento")->setText("45");
  Filho<QLineEdit>(j, "edtValorPontuacao")->setText("12,5");
  Filho<QLineEdit>(j, "edtMaxPontos")->clear();
  Clica(j, "btnAplicar");
  EXPECT_EQ(UltimoPedido(), "POST /loyalty-points/setting");
  // The service's body: its members in this order and letter case.
  EXPECT_EQ(UltimoCorpo(), R"({"daysToExpiry":45,"expiry":true,"type":2,"valueTo1Point":12.5,"MinValuePurchase":50.0,)"
                           R"("MaxPointsPurchase":null,"typeWithdraw":0,"DiscountNextPurchase":5.0,"pointConversionTax":0.5})");
  EXPECT_EQ(j.findChild<QStackedWidget*>()->currentWidget()->objectName(), "tabSaldos");
}

// The points entry: a client chosen by code shows its balance; the proposed expiry is the last day
// of the month 30 days ahead, sent as the end of that day; unticked, no expiry travels.
TEST_F(JanelasFidelidadeTest, LancamentoDePontosComExpiracao) {
  const long long maria = Pessoa("MARIA SOUZA", base_ + 1, true);
  web().addPessoa({maria, base_ + 1, "MARIA SOUZA", ""});
  web().addMovimento({.personId = maria, .description = "Compra", .points = 25});

  {
    TForm_Cadastro_Pontos_Fidelidade j(nullptr, QDate(2025, 1, 31));
    EXPECT_EQ(Filho<QDateEdit>(j, "edtDataExpiracao")->date(), QDate(2025, 3, 31));
  }
  TForm_Cadastro_Pontos_Fidelidade j(nullptr, QDate(2025, 1, 15));
  j.show();
  QApplication::processEvents();
  EXPECT_EQ(Filho<QDateEdit>(j, "edtDataExpiracao")->date(), QDate(2025, 2, 28));
  Codigo(j, "edtCodCliente", base_ + 1);
  EXPECT_EQ(Filho<QLineEdit>(j, "edtNomeCliente")->text(), "MARIA SOUZA");
  EXPECT_EQ(Filho<QLabel>(j, "lblSaldo")->text(), "Saldo Atual: 25 pts");
  Filho<QLineEdit>(j, "edtPontos")->setText("10");
  Filho<QPlainTextEdit>(j, "edtObservacao")->setPlainText("Bônus de aniversário");
  Foto(j, "172-fidelidade-inserir-pontos", true);
  Clica(j, "btnConfirmar");
  EXPECT_EQ(UltimoCorpo(), nlohmann::ordered_json({{"customerId", maria},
                                                    {"description", "Bônus de aniversário"},
                                                    {"expiryDate", "2025-02-28 23:59:59"},
                                                    {"points", 10}})
                               .dump());
  EXPECT_FALSE(j.isVisible());

  TForm_Cadastro_Pontos_Fidelidade k(nullptr, QDate(2025, 1, 15));
  k.show();
  Codigo(k, "edtCodCliente", base_ + 1);
  Filho<QCheckBox>(k, "chkExpirar")->setChecked(false);
  Filho<QLineEdit>(k, "edtPontos")->setText("7");
  Filho<QPlainTextEdit>(k, "edtObservacao")->setPlainText("Sem prazo");
  // The service refuses the movement: its reason is shown, and the dialog stays with what was typed.
  web().queue({{404, R"({"code":"404","message":"Cliente não encontrado"})"}});
  ui_->clear();
  Clica(k, "btnConfirmar");
  EXPECT_TRUE(k.isVisible());
  EXPECT_TRUE(Aviso().contains(QStringLiteral("Cliente não encontrado"))) << Aviso().toStdString();
  EXPECT_EQ(Filho<QLineEdit>(k, "edtPontos")->text(), "7");
  EXPECT_EQ(Filho<QPlainTextEdit>(k, "edtObservacao")->toPlainText(), "Sem prazo");
  Clica(k, "btnConfirmar");
  EXPECT_EQ(UltimoCorpo(), nlohmann::ordered_json({{"customerId", maria}, {"description", "Sem prazo"}, {"points", 7}})
                               .dump());
}

// The redemption: its checks warn once under the entry's title, in order; an amount equal to the
// balance passes and is sent negative; a code of a person who is no client opens the look-up.
TEST_F(JanelasFidelidadeTest, BaixaDePontosLimitesEObservacao) {
  const long long maria = Pessoa("MARIA SOUZA", base_ + 1, true);
  Pessoa("FORNECEDOR LTDA", base_ + 2, false);
  web().addPessoa({maria, base_ + 1, "MARIA SOUZA", ""});
  web().addMovimento({.personId = maria, .description = "Compra", .points = 25});

  const std::string c120(120, 'x');
  const struct {
    const char* pontos;
    std::string observacao;
    const char* aviso;  // nullptr: sent
  } casos[] = {
      {"30", "Troca", "Saldo do cliente é insuficiente!"},
      {"-5", "Troca", "Quantidade de pontos não informada!"},
      {"0.4", "Troca", "A quantidade de pontos deve ser um número inteiro!"},
      {"", "Troca", "Quantidade de pontos não informada!"},
      {"15", "ab", "A observação deve conter entre 3 e 120 caracteres!"},
      {"15", c120 + "x", "A observação deve conter entre 3 e 120 caracteres!"},
      {"15", "abc", nullptr},
      {"25", c120, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.pontos) + " / " + c.observacao);
    {
      std::lock_guard l(web().m);
      web().movs.clear();
    }
    web().addMovimento({.personId = maria, .description = "Compra", .points = 25});
    TForm_Baixa_Pontos_Fidelidade j;
    j.show();
    Codigo(j, "edtCodCliente", base_ + 1);
    ASSERT_EQ(Filho<QLabel>(j, "lblSaldo")->text(), "Saldo Atual: 25 pts");
    Filho<QLineEdit>(j, "edtPontos")->setText(c.pontos);
    Filho<QPlainTextEdit>(j, "edtObservacao")->setPlainText(QString::fromStdString(c.observacao));
    const auto caixas = ui_->boxes().size();
    const auto corpos = web().bodies().size();
    if (c.aviso == nullptr && std::string(c.pontos) == "15") Foto(j, "172-fidelidade-baixar-pontos", true);
    Clica(j, "btnConfirmar");
    if (c.aviso) {
      ASSERT_EQ(ui_->boxes().size(), caixas + 1);
      EXPECT_EQ(Aviso(), QString::fromUtf8(c.aviso));
      EXPECT_EQ(ui_->lastBox()->caption, "Inserir pontos de fidelidade");
      EXPECT_EQ(web().bodies().size(), corpos);
      EXPECT_TRUE(j.isVisible());
    } else {
      EXPECT_EQ(ui_->boxes().size(), caixas);
      const auto corpo = nlohmann::json::parse(UltimoCorpo());
      EXPECT_EQ(corpo["points"], -std::stoll(c.pontos));
      EXPECT_EQ(corpo["customerId"], maria);
      EXPECT_FALSE(corpo.contains("expiryDate"));
      EXPECT_FALSE(j.isVisible());
    }
  }

  // Nobody chosen: both the customer and the quantity are named, one per line.
  {
    TForm_Baixa_Pontos_Fidelidade j;
    j.show();
    Filho<QPlainTextEdit>(j, "edtObservacao")->setPlainText("Troca");
    Clica(j, "btnConfirmar");
    EXPECT_EQ(Aviso(), QString::fromUtf8("Nome do cliente não informado!\nQuantidade de pontos não informada!"));
  }
  // A supplier's code is no client's: the look-up opens over clients, and cancelling chooses none.
  TForm_Baixa_Pontos_Fidelidade j;
  j.show();
  bool aberta = false;
  QuandoModal(nullptr, [&](QWidget& d) {
    aberta = true;
    d.close();
  });
  Codigo(j, "edtCodCliente", base_ + 2);
  EXPECT_TRUE(aberta);
  EXPECT_EQ(Filho<QLineEdit>(j, "edtNomeCliente")->text(), "");
  EXPECT_FALSE(Filho<QLabel>(j, "lblSaldo")->isVisible());
}

// The product lists: at most the 200 rows of the first page; removing asks nothing and reloads.
// The dialogs: a product not listed posts without a question, its current points too, another
// value asks first (No keeps the dialog); 0 is refused with each dialog's message.
TEST_F(JanelasFidelidadeTest, ListasDeProdutosEDialogos) {
  const long long cafe = Produto("CAFE 500G", base_ + 1);
  const long long acucar = Produto("ACUCAR 1KG", base_ + 2);
  web().addProduto({cafe, base_ + 1, "CAFE 500G", "7891000100103", "CAF"});
  web().addProduto({acucar, base_ + 2, "ACUCAR 1KG", "7891000100110", "ACU"});

  {
    TForm_Cadastro_Produto_Pontua_Fidelidade d;
    d.show();
    Filho<QLineEdit>(d, "edtValor")->setText("0");
    Clica(d, "btnConfirmar");
    EXPECT_EQ(Aviso(), QString::fromUtf8("Produto não informado!\nO valor informado deve ser maior que 0!"));
    Codigo(d, "edtCodProduto", base_ + 1);
    EXPECT_EQ(Filho<QLineEdit>(d, "edtDescricaoProduto")->text(), "CAFE 500G");
    EXPECT_FALSE(Filho<QLabel>(d, "lblJaCadastrado")->isVisible());
    Filho<QLineEdit>(d, "edtValor")->setText("3");
    Clica(d, "btnConfirmar");
    EXPECT_EQ(UltimoPedido(), "POST /loyalty-points/products/" + std::to_string(cafe));
    EXPECT_EQ(UltimoCorpo(), R"({"points":3})");
    EXPECT_FALSE(d.isVisible());
  }
  {
    TForm_Cadastro_Produto_Pontua_Fidelidade d;
    d.show();
    Codigo(d, "edtCodProduto", base_ + 1);
    EXPECT_TRUE(Filho<QLabel>(d, "lblJaCadastrado")->isVisible());
    EXPECT_EQ(Filho<QLabel>(d, "lblAtual")->text(), "Atual: 3 pts");
    Foto(d, "172-fidelidade-produto-pontuavel", true);
    const auto caixas = ui_->boxes().size();
    Filho<QLineEdit>(d, "edtValor")->setText("5");
    ui_->answer(false);
    Clica(d, "btnConfirmar");
    ASSERT_EQ(ui_->boxes().size(), caixas + 1);
    EXPECT_EQ(Aviso(), QString::fromUtf8("Produto já está cadastrado! Você deseja alterar seu valor?"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(web().pontuam().at(cafe), 3);
    Filho<QLineEdit>(d, "edtValor")->setText("3");
    Clica(d, "btnConfirmar");
    EXPECT_EQ(ui_->boxes().size(), caixas + 1);  // the same value: no question
    EXPECT_FALSE(d.isVisible());
  }
  {
    TForm_Cadastro_Produtos_Fidelidade d;
    d.show();
    Codigo(d, "edtCodProduto", base_ + 2);
    Filho<QLineEdit>(d, "edtValor")->setText("0");
    Clica(d, "btnConfirmar");
    EXPECT_EQ(Aviso(), QString::fromUtf8("Valor de pontos deve ser maior que 0!"));
    EXPECT_EQ(ui_->lastBox()->caption, QString::fromUtf8("Cadastro Produto Resgatável"));
    Filho<QLineEdit>(d, "edtValor")->setText("1234567");
    EXPECT_LE(Filho<QLineEdit>(d, "edtValor")->text().size(), 6);
    Filho<QLineEdit>(d, "edtValor")->setText("90");
    Foto(d, "172-fidelidade-produto-resgatavel", true);
    Clica(d, "btnConfirmar");
    EXPECT_EQ(web().resgate().at(acucar), 90);
  }

  // 205 point-earning products: the list shows the first page's 200. Their ids follow the
  // database's own keys, so the café comes first in the stand-in's order by id.
  const long long depois = std::max(cafe, acucar) + 1000;
  for (int i = 0; i < 205; ++i) {
    web().addProduto({depois + i, 700000 + i, "PRODUTO " + std::to_string(i), "", ""});
    web().listaPontua[depois + i] = 1;
  }
  auto& j = Abre<TForm_Lista_Produtos_Fidelidade>();
  Foto(j, "172-fidelidade-produtos-menu");
  Clica(j, "btnProdutosPontuam");
  EXPECT_EQ(UltimoPedido(), "GET /loyalty-points/products?generatePoints=S&page=1&limit=200");
  auto* grade = Filho<QTableWidget>(j, "grdPontuam");
  EXPECT_EQ(grade->rowCount(), 200);
  EXPECT_EQ(grade->item(0, 1)->text(), "CAFE 500G");
  EXPECT_EQ(grade->item(0, 4)->text(), "3 pts");
  Foto(j, "172-fidelidade-produtos-pontuam");
  const auto caixas = ui_->boxes().size();
  QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualItemRect(grade->item(0, 5)).center());
  QApplication::processEvents();
  const auto p = Pedidos();
  ASSERT_GE(p.size(), 2u);
  EXPECT_EQ(p[p.size() - 2], "DELETE /loyalty-points/products/" + std::to_string(cafe));
  EXPECT_EQ(p.back(), "GET /loyalty-points/products?generatePoints=S&page=1&limit=200");
  EXPECT_EQ(ui_->boxes().size(), caixas);
  EXPECT_EQ(web().pontuam().count(cafe), 0u);
  EXPECT_EQ(grade->item(0, 1)->text(), "PRODUTO 0");

  Clica(j, "tabPontuamVoltar");
  Clica(j, "btnProdutosResgate");
  EXPECT_EQ(UltimoPedido(), "GET /loyalty-points/products/withdraw?page=1&limit=200");
  auto* resgate = Filho<QTableWidget>(j, "grdResgataveis");
  ASSERT_EQ(resgate->rowCount(), 1);
  EXPECT_EQ(resgate->item(0, 4)->text(), "90 pts");
  Foto(j, "172-fidelidade-produtos-resgate");
}

// The company's own rules: saved into its row on the first save, read back and changed on the
// next; another company of the network starts with none, keeps its own row, and reaches nothing
// of the first's, whatever its SQL asks. Unticking "Ativo Por Pontos" locks the points rules.
TEST_F(JanelasFidelidadeTest, RegrasLocaisPorEmpresa) {
  const auto abre = [&] { return &Abre<TForm_Cadastro_Fidelizacao>(); };
  const auto edita = [&](TForm_Cadastro_Fidelizacao& j, const char* valor, const char* dias) {
    Filho<QLineEdit>(j, "edtValorParaPontuacao")->setText(valor);
    Filho<QLineEdit>(j, "edtDiasVencimentoPontuacao")->setText(dias);
    Filho<QLineEdit>(j, "edtPercDescProximaCompra")->setText("2,5");
    Filho<QCheckBox>(j, "chkGeraPontosIndicador")->setChecked(false);
  };
  auto* j = abre();
  EXPECT_TRUE(j->Incluindo);
  for (const char* c : {"chkAtivoPorPontos", "chkGeraPontosCliente", "chkGeraPontosIndicador", "chkAtivoPorProximaCompra"})
    EXPECT_TRUE(Filho<QCheckBox>(*j, c)->isChecked()) << c;  // a company without rules starts ticked
  edita(*j, "10,00", "90");
  Foto(*j, "172-fidelidade-regras-locais");
  Clica(*j, "btnSalvar");
  ASSERT_EQ(Conta("fidelidade WHERE fid_cd_empresa = " + std::to_string(empresa_)), 1) << Caixas().toStdString();
  EXPECT_EQ(Valor("SELECT fid_vl_valor_pontuacao::numeric(12,2) || ' ' || fid_dt_vencimento || ' ' || "
                  "fid_fl_gera_pontos_indicador || ' ' || fid_vl_perc_desc_proxima_compra::numeric(6,2) FROM fidelidade "
                  "WHERE fid_cd_empresa = " + std::to_string(empresa_)),
            "10.00 90 N 2.50");

  j = abre();
  EXPECT_TRUE(j->Alterando);
  EXPECT_EQ(Filho<QLineEdit>(*j, "edtDiasVencimentoPontuacao")->text(), "90");
  // The amounts read back with their cents, the days whole.
  EXPECT_EQ(Filho<QLineEdit>(*j, "edtValorParaPontuacao")->text(), "10,00");
  EXPECT_EQ(Filho<QLineEdit>(*j, "edtPercDescProximaCompra")->text(), "2,50");
  EXPECT_FALSE(Filho<QCheckBox>(*j, "chkGeraPontosIndicador")->isChecked());
  Filho<QCheckBox>(*j, "chkAtivoPorPontos")->setChecked(false);
  EXPECT_TRUE(Filho<QLineEdit>(*j, "edtValorParaPontuacao")->isReadOnly());
  EXPECT_TRUE(Filho<QLineEdit>(*j, "edtDiasVencimentoPontuacao")->isReadOnly());
  EXPECT_FALSE(Filho<QCheckBox>(*j, "chkGeraPontosCliente")->isEnabled());
  Filho<QCheckBox>(*j, "chkAtivoPorPontos")->setChecked(true);
  Filho<QLineEdit>(*j, "edtDiasVencimentoPontuacao")->setText("120");
  Clica(*j, "btnSalvar");
  EXPECT_EQ(Conta("fidelidade WHERE fid_cd_empresa = " + std::to_string(empresa_)), 1);
  EXPECT_EQ(Valor("SELECT fid_dt_vencimento FROM fidelidade WHERE fid_cd_empresa = " + std::to_string(empresa_)), "120");
  const std::string chave = Valor("SELECT fid_cd_fidelidade FROM fidelidade WHERE fid_cd_empresa = " +
                                  std::to_string(empresa_));

  {
    auto outra = TrocaEmpresa(empresa_ + 1);
    j = abre();
    EXPECT_TRUE(j->Incluindo);  // the first company's row is not this one's
    EXPECT_EQ(Filho<QLineEdit>(*j, "edtDiasVencimentoPontuacao")->text(), "0");
    edita(*j, "5,00", "30");
    Clica(*j, "btnSalvar");
    EXPECT_EQ(Conta("fidelidade"), 1);
    EXPECT_EQ(Valor("SELECT fid_dt_vencimento FROM fidelidade"), "30");
    EXPECT_EQ(Conta("fidelidade WHERE fid_cd_fidelidade = " + chave), 0);
    // Its writes reach none of the first company's rows.
    Executa({"UPDATE fidelidade SET fid_dt_vencimento = 1 WHERE fid_cd_fidelidade = " + chave,
             "DELETE FROM fidelidade WHERE fid_cd_empresa = " + std::to_string(empresa_)});
  }
  EXPECT_EQ(Valor("SELECT fid_dt_vencimento FROM fidelidade WHERE fid_cd_fidelidade = " + chave), "120");
  EXPECT_EQ(Conta("fidelidade"), 1);
}

// "Fidelização de cliente" has its window to open.
TEST_F(JanelasFidelidadeTest, JanelaRegistradaParaOMenu) {
  for (const char* nome : {"TForm_Cadastro_Fidelidade", "TForm_Cadastro_Pontos_Fidelidade",
                           "TForm_Baixa_Pontos_Fidelidade", "TForm_Lista_Produtos_Fidelidade",
                           "TForm_Cadastro_Fidelizacao"}) {
    SCOPED_TRACE(nome);
    auto entrada = qv::core::gui::TRegistroJanelas::Busca(nome);
    ASSERT_TRUE(entrada);
    std::unique_ptr<QWidget> w(entrada->fabrica(nullptr));
    EXPECT_NE(qobject_cast<QDialog*>(w.get()), nullptr);
  }
}

}  // namespace
}  // namespace qv::fidelidade
