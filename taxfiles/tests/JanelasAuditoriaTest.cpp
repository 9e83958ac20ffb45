// The tax-audit windows, headless, on a fresh company of the "db" fixture against the service's
// stand-in on loopback: the selection and the audit through the window (2000 products sent, 2001
// refused with nothing sent, missed products pending with the notice's three totals), product A's
// rule reaching A only and "Atualizar Marcados" leaving B as it was, the comparison window's green
// editors, its cancel and its update, the tax panel's five lists, the removal of returned entries
// (the second of five failing), the returned list as PDF, and each window's picture at 1024×640.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/sessao/Sistema.h"
#include "core/gui/Permissao.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FakeUiService.h"
#include "reports/Consulta.h"
#include "standins/FakeImendes.h"
#include "taxfiles/janelas/Form_Utilitario_Auditoria_Compare_Produto.h"
#include "taxfiles/janelas/Form_Utilitario_Auditoria_Painel_Tributo.h"
#include "taxfiles/janelas/Form_Utilitario_Auditoria_Produto_Tributo.h"
#include "tests/support/TestEnv.h"

namespace qv::arquivosfiscais {
namespace {

namespace fs = std::filesystem;

// What the product register requires of every product, so the audit's update can save it.
constexpr const char* kObrigatorios =
    "pro_vl_preco, pro_vl_custo, pro_dt_cadastro, pro_cd_unidademedidaentrada, pro_cd_unidademedidasaida, "
    "pro_cd_grupo, pro_vl_fator, pro_cd_cfopentrada, pro_cd_cfopsaida, pro_cd_origemcstentrada, "
    "pro_cd_origemcstsaida, pro_cd_cstentrada, pro_fl_fatormultdiv, pro_cd_tipo, pro_fl_producaoautomatica, ";
// The fifteen values match kObrigatorios by position, so a column added there needs its value at
// the same place here. Both strings end in a comma, which lets the caller's own columns and values
// follow directly.
constexpr const char* kValoresObrigatorios = "10, 5, '2024-01-01', 1, 1, 1, 1, 1, 2, 1, 1, 1, 'M', 1, 'N', ";

// The fixture installs several process-wide pointers (connection, system, UI service, client
// factories) that point at or capture its own members. Whatever SetUp installs that way, TearDown
// must take back before the member behind it is destroyed.
class JanelasAuditoria : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_taxfiles_auditoria_janelas");
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    qv::datamodel::RegistraMapeamento();
    empresa_ = qvnettest::NovaEmpresa(1692000);
    e_ = std::to_string(empresa_);
    sessao_ = std::make_unique<qvnettest::SessaoEmpresa>(con_->sessao->servidor_, empresa_);
    Owner(qvnettest::InsereRede(empresa_));
    Owner("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_ds_fantasia, emp_ds_cnpj, emp_cd_rede, "
          "emp_cd_municipio, emp_cd_tipoimposto) VALUES (" + e_ + ", 'Mercado Teste Ltda', 'MERCADO', "
          "'12.345.678/0001-90', " + e_ + ", 3550308, 2) ON CONFLICT (emp_cd_empresa) DO NOTHING");
    auto ui = std::make_unique<qv::ui::FakeUiService>();
    // The raw pointer is taken before the move, because the service holder owns the fake
    // afterwards. It stays usable until TearDown puts the earlier service back.
    ui_ = ui.get();
    uiAnterior_ = qv::ui::setService(std::move(ui));
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    sistema_ = std::make_unique<qv::app::TSistema>();
    qv::app::TSistema::SetInstancia(sistema_.get());
    sistema_->SetEmpresaNome("MERCADO");
    const auto raiz = qv::os::InstallRoot::Caminho();
    for (const char* p : {"Imendes/Log/Envio", "Imendes/Log/Retorno", "Imendes/Simulador", "Imendes/Impressao/Devolvido"})
      fs::create_directories(raiz / p);
    porta_ = fake_.start();
    // Both windows build their client through this factory. It captures the fixture, so TearDown
    // clears it from the two classes.
    const auto fabrica = [this] {
      return std::make_unique<TImendes>([this] {
        TAcessoImendes a;
        // Read when the access function runs, not when the factory is installed, so a test can
        // still set the simulator's path after SetUp. The port is read the same way.
        a.simulador = simulador_;
        a.endpoint = "http://127.0.0.1:" + std::to_string(porta_);
        a.login = "12345678000190";
        a.senha = "senha";
        a.cnpj = "12345678000190";
        a.uf = "SP";
        return a;
      });
    };
    TForm_Utilitario_Auditoria_Produto_Tributo::SetFabricaCliente(fabrica);
    TForm_Utilitario_Auditoria_Painel_Tributo::SetFabricaCliente(fabrica);
    QDir().mkpath(QStringLiteral(QV_TAXFILES_ARTEFACTS));
  }
  // Runs even when SetUp stopped early, so each step has to cope with members that were never
  // filled.
  void TearDown() override {
    fake_.stop();
    TForm_Utilitario_Auditoria_Produto_Tributo::SetFabricaCliente({});
    TForm_Utilitario_Auditoria_Painel_Tributo::SetFabricaCliente({});
    // The global pointer is cleared before its object goes, so nothing can reach a destroyed
    // system through it.
    qv::app::TSistema::SetInstancia(nullptr);
    sistema_.reset();
    // Null when SetUp ended before the fake was installed; there is then nothing to put back.
    if (uiAnterior_) qv::ui::setService(std::move(uiAnterior_));
    // The session was built from the connection's server data, so it is released first, then the
    // DAO pointer, then the connection itself.
    sessao_.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }
  // Runs one statement as the database owner and gives the first column of the first row as text.
  // A statement that returns no row, such as a plain INSERT, gives an empty string.
  std::string Owner(const std::string& sql) {
    const auto l = qvtest::ownerSql(*env_, sql);
    return l.empty() || l[0].empty() ? std::string() : l[0][0];
  }
  // Returns the key the database assigned, which differs from the external code passed in. Each
  // product starts with CST key 1, ICMS 12, no base reduction and NCM key 500, the baseline later
  // checks compare with. An INSERT that returns no key makes stoll throw, which fails the test
  // there.
  std::int64_t Produto(const std::string& nome, std::int64_t externo, const std::string& barras) {
    return std::stoll(Owner(
        "INSERT INTO public.produto (" + std::string(kObrigatorios) + "pro_ds_nome, pro_cd_rede, pro_cd_empresa, pro_fl_ativo, pro_cd_codigo_externo, "
        "pro_ds_codigobarras, pro_cd_cstsaida, pro_vl_aliquotaicms, pro_vl_percentreducaobc, pro_cd_ncm) VALUES (" + std::string(kValoresObrigatorios) + "'" +
        nome + "', " + e_ + ", " + e_ + ", 'S', " + std::to_string(externo) + ", '" + barras +
        "', 1, 12, 0, 500) RETURNING pro_cd_produto"));
  }
  // Joins the three audited fields into one comparable text; a new product reads "1|12.00|500".
  // The cast fixes two decimals, so 17.5 reads "17.50". concat_ws leaves out a null together with
  // its separator.
  std::string Campos(std::int64_t p) {
    return Owner("SELECT concat_ws('|', pro_cd_cstsaida, pro_vl_aliquotaicms::numeric(10,2), pro_cd_ncm) "
                 "FROM public.produto WHERE pro_cd_produto = " + std::to_string(p));
  }
  // Events are processed between show and grab so that layout and painting are done before the
  // picture is taken. The ASSERT leaves only this function: a failed save fails the test, but the
  // caller goes on.
  static void Foto(QWidget& w, const char* nome) {
    w.resize(1024, 640);
    w.show();
    QApplication::processEvents();
    ASSERT_TRUE(w.grab().save(QStringLiteral(QV_TAXFILES_ARTEFACTS "/") + QString::fromLatin1(nome)));
  }
  // Text of the latest box, be it a notice or a question. The boxes pile up over the test, so a
  // check has to follow the click it is about.
  QString Caixa() const { return ui_->boxes().empty() ? QString() : ui_->boxes().back().text; }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao_;
  std::unique_ptr<qv::app::TSistema> sistema_;
  qv::ui::FakeUiService* ui_ = nullptr;
  std::unique_ptr<qv::ui::UiService> uiAnterior_;
  // The login and password here must equal those the factory hands to the client.
  qvfakes::FakeImendes fake_{"12345678000190", "senha"};
  std::string simulador_;
  int porta_ = 0;
  std::int64_t empresa_ = 0;
  std::string e_;
};

TEST_F(JanelasAuditoria, TheAuditSendsUpTo2000ProductsAndKeepsTheMissedOnesPending) {
  // One statement creates 2001 products, one more than an audit accepts, with external codes 1 to
  // 2001 and names padded to four digits ("PRODUTO 0001").
  Owner("INSERT INTO public.produto (" + std::string(kObrigatorios) + "pro_ds_nome, pro_cd_rede, pro_cd_empresa, pro_fl_ativo, "
        "pro_cd_codigo_externo) SELECT " + std::string(kValoresObrigatorios) + "'PRODUTO ' || lpad(n::text, 4, '0'), " + e_ + ", " + e_ + ", 'S', n FROM generate_series(1, 2001) n");
  auto* w = new TForm_Utilitario_Auditoria_Produto_Tributo;
  // The unique_ptr below is the owner. If the window also deleted itself on close, it would be
  // destroyed twice.
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  std::unique_ptr<TForm_Utilitario_Auditoria_Produto_Tributo> dono(w);
  w->findChild<QAbstractButton*>(QStringLiteral("rbFiltro2"))->click();  // "Todos"
  w->btnPesquisaProdClick();
  ASSERT_EQ(w->Disponiveis().size(), 2001u);
  w->TransfereTodosDisponiveis();
  ASSERT_EQ(w->Selecionados().size(), 2001u);
  Foto(*w, "169-auditoria-pesquisa.png");
  // 2001: refused, nothing sent.
  w->btnPesquisarClick();
  EXPECT_EQ(Caixa(), QStringLiteral("Permitido comparar dados de no máximo 2000 itens por vez!"));
  EXPECT_TRUE(fake_.pedidos().empty());
  EXPECT_FALSE(w->EmResultado());

  // 2000: sent; two answered (keys as codes), the others pending.
  w->Selecionados().pop_back();
  // The keys are copied now because the audit reduces the list to the answered rows.
  const auto primeiro = w->Selecionados()[0].CODIGO, segundo = w->Selecionados()[1].CODIGO;
  fake_.setRegra(std::to_string(primeiro), {});
  fake_.setRegra(std::to_string(segundo), {});
  w->btnPesquisarClick();
  // A single request carries all 2000 products, and the refused attempt added none.
  ASSERT_EQ(fake_.pedidos().size(), 1u);
  EXPECT_TRUE(w->EmResultado());
  EXPECT_EQ(w->Selecionados().size(), 2u);  // only the answered stay
  EXPECT_EQ(Caixa(), QStringLiteral("Existem alguns produtos pendentes na consulta. A visualização dos produtos "
                                    "pendentes esta disponível na opção Painel Tributos - Produtos Pendentes \r"
                                    "Total Enviados:2000\rTotal Recebidos:2\rTotal Pendentes:1998"));
  // 2000 sent less 2 answered leaves 1998 rows, the same figure as in the notice.
  EXPECT_EQ(Owner("SELECT count(*) FROM public.produto_auditoria_pendente WHERE pap_cd_empresa = " + e_), "1998");
  Foto(*w, "169-auditoria-resultado.png");
  // Back in the search view, the pending products join the two answered ones.
  w->btnPesquisarClick();
  EXPECT_FALSE(w->EmResultado());
  EXPECT_TRUE(w->Disponiveis().empty());
  w->btnProdutoPendentePesquisaClick();
  // 2 answered plus 1998 pending give 2000. The product popped before the audit was never sent, so
  // it is not among them.
  EXPECT_EQ(w->Selecionados().size(), 2000u);
  w->btnProdutoPendentePesquisaClick();  // nothing added twice
  EXPECT_EQ(w->Selecionados().size(), 2000u);
}

TEST_F(JanelasAuditoria, ProductASRuleReachesAOnlyAndTheBulkUpdateLeavesB) {
  // The check digit decides: 789123456789 gives 36 + 3 × 33 = 135, so the last digit has to be 5.
  // This code ends in 0 and B's ends in 5, hence only A goes out under its external code.
  const auto a = Produto("PRODUTO A", 230, "7891234567890");  // invalid EAN: sent as "230"
  const auto b = Produto("PRODUTO B", 231, "7891234567895");
  fake_.setRegra("230", {});
  const auto antesB = Campos(b);
  TForm_Utilitario_Auditoria_Produto_Tributo w;
  w.findChild<QAbstractButton*>(QStringLiteral("rbFiltro1"))->click();  // "Int. Código"
  w.findChild<QLineEdit*>(QStringLiteral("edtCodigoInicial"))->setText(QStringLiteral("230"));
  // One field empty: the error names the range, nothing listed.
  EXPECT_ANY_THROW(w.btnPesquisaProdClick());
  w.findChild<QLineEdit*>(QStringLiteral("edtCodigoFinal"))->setText(QStringLiteral("231"));
  w.btnPesquisaProdClick();
  ASSERT_EQ(w.Disponiveis().size(), 2u);
  w.TransfereTodosDisponiveis();
  w.btnPesquisarClick();
  ASSERT_TRUE(w.EmResultado());
  // The service has a rule for "230" alone, so B comes back unanswered and drops out of the
  // selection.
  ASSERT_EQ(w.Selecionados().size(), 1u);
  EXPECT_EQ(w.Selecionados()[0].CODIGO, a);
  Foto(w, "169-auditoria-produto-tributo.png");
  // The bulk update: nothing marked, then A marked.
  w.btnAtualizarMarcadosClick();
  EXPECT_EQ(Caixa(), QStringLiteral("Marque um produto para continuar!"));
  w.MarcaTodos(true);
  // The answer has to be set before the click, since the question is raised and answered inside
  // it.
  ui_->answer(true);
  w.btnAtualizarMarcadosClick();
  // The expected sentence is 31 characters long; comparing just that much leaves free whatever the
  // box says after it.
  EXPECT_EQ(ui_->boxes().back().text.left(31), QStringLiteral("Produto atualizado com sucesso!"));
  EXPECT_EQ(Campos(b), antesB);
  // The service's CST "060" and 18 % went to A (its NCM has no key here: the stored one stays).
  EXPECT_EQ(Campos(a).substr(Campos(a).find('|')), "|18.00|500");
  // A successful update also clears the row's mark, so a second click would not send it again.
  EXPECT_FALSE(w.Selecionados()[0].MARCADO);
}

TEST_F(JanelasAuditoria, ComparisonPaintsDifferencesCancelsAndUpdates) {
  const auto p = Produto("PRODUTO C", 300, "");
  TabelasCodigos t;
  LinhaAuditoria l;
  l.CODIGO = p;
  l.DESCRICAO = "PRODUTO C";
  // Each field is paired with its API counterpart: CST and NCM agree, while ICMS (18 against 17.5)
  // and CSOSN (1 against 2) differ.
  l.CST = l.CSTAPI = 1;
  l.NCM = l.NCMAPI = 500;
  l.ALIQICMS = 18;
  l.ALIQICMSAPI = 17.5;
  l.CSOSN = 1;
  l.CSOSNAPI = 2;
  {
    TForm_Utilitario_Auditoria_Compare_Produto f(l, t);
    EXPECT_TRUE(f.Destacado(QStringLiteral("Alíquota Icms")));
    EXPECT_FALSE(f.Destacado(QStringLiteral("Cst")));
    EXPECT_FALSE(f.Destacado(QStringLiteral("Ncm")));
    Foto(f, "169-auditoria-compare-produto.png");
    const auto antes = Campos(p);
    f.btnCancelarClick();
    EXPECT_FALSE(f.produtoatualizado);
    EXPECT_EQ(Campos(p), antes);
  }
  l.ALIQICMSAPI = 18.0;
  {
    TForm_Utilitario_Auditoria_Compare_Produto f(l, t);
    EXPECT_FALSE(f.Destacado(QStringLiteral("Alíquota Icms")));
  }
  l.ALIQICMSAPI = 17.5;
  l.NCMAPI = 0;  // no key for the service's NCM: the stored one stays and the row keeps it
  TForm_Utilitario_Auditoria_Compare_Produto f(l, t);
  ui_->answer(true);
  f.btnAtualizarClick();
  EXPECT_TRUE(f.produtoatualizado);
  // The product was stored with 12, not the row's 18, so 17.50 shows that the service's value was
  // written.
  EXPECT_EQ(Campos(p), "1|17.50|500");
  EXPECT_EQ(f.Linha().ALIQICMS, 17.5);
  EXPECT_EQ(f.Linha().NCM, 500);
  EXPECT_EQ(f.Linha().CSOSN, 1);  // CSOSN is never written, so never copied back
}

TEST_F(JanelasAuditoria, PanelListsRemovalsAndThePdf) {
  // The service's lists are set before the window is built, because the first page is already
  // filled when the constructor returns.
  fake_.setLista("HISTORICOACESSO", R"([{"metodo":"RegrasFiscais","data":"2024-12-16T14:05:09","requisicoes":1,"enviados":3,"retornados":2,"msg":"OK"}])");
  fake_.setLista("ALTERADOS", R"([{"codigo":"230","dtultcons":"2024-11-01T08:00:00","dtrev":"2024-12-01T09:30:00"}])");
  fake_.setLista("DESCRPRODUTOS", R"([{"id":101,"descricao":"CERVEJA LATA 350ML","ean":"7891234567895"}])");
  std::string dev = "[";
  // Builds entries with ids 1 to 5, named "PRODUTO 1" to "PRODUTO 5", so the ids removed later can
  // be matched with the names left in the PDF.
  for (int i = 1; i <= 5; ++i)
    dev += std::string(i > 1 ? "," : "") + R"({"descricao":"PRODUTO )" + std::to_string(i) + R"(","codigo":"789000000000)" +
           std::to_string(i) + R"(","dtinclusao":"2024-12-01T10:00:00","dtdevolucao":"2024-12-02T10:00:00","motivodevolucao":"DI","id":)" +
           std::to_string(i) + "}";
  fake_.setDevolvidos(dev + "]");
  const auto p = Produto("PRODUTO ALTERADO", 230, "");
  Owner("INSERT INTO public.produto_auditoria_pendente (pap_cd_empresa, pap_cd_produto, pap_dt_consulta) VALUES (" + e_ +
        ", " + std::to_string(p) + ", '2024-12-16')");

  TForm_Utilitario_Auditoria_Painel_Tributo w;
  ASSERT_EQ(w.Grade(0)->rowCount(), 1);
  EXPECT_EQ(w.Grade(0)->item(0, 2)->text(), QStringLiteral("PRODUTO ALTERADO"));
  EXPECT_EQ(w.Grade(0)->item(0, 3)->text(), QStringLiteral("16/12/2024"));
  w.MostraPagina(2);
  ASSERT_EQ(w.Grade(2)->rowCount(), 1);
  // Column 3 shows "enviados"; the sample uses 1, 3 and 2 for its three counts so that a swapped
  // column would show.
  EXPECT_EQ(w.Grade(2)->item(0, 3)->text(), QStringLiteral("3"));
  w.MostraPagina(3);
  ASSERT_EQ(w.Grade(3)->rowCount(), 1);
  // The service's entry carries only the code "230"; the name is found in the register through the
  // product's external code.
  EXPECT_EQ(w.Grade(3)->item(0, 0)->text(), QStringLiteral("PRODUTO ALTERADO"));
  w.MostraPagina(4);
  w.findChild<QLineEdit*>(QStringLiteral("edtDescricao"))->setText(QStringLiteral("CERVEJA"));
  w.PesquisaDescricao();
  ASSERT_EQ(w.Grade(4)->rowCount(), 1);
  EXPECT_EQ(w.Grade(4)->item(0, 0)->text(), QStringLiteral("101"));

  w.MostraPagina(1);
  ASSERT_EQ(w.Devolvidos().size(), 5u);
  EXPECT_EQ(w.Grade(1)->item(0, 4)->text(), QStringLiteral("Descrição Insuficiente"));
  Foto(w, "169-auditoria-painel-tributo.png");

  // All five: the second fails; the first is gone, one error, the list reloaded once.
  fake_.recusaRemocao(2);
  // Opening the page has already loaded the list, so reloads are counted from here.
  const int cargas = w.CargasDevolvidos();
  const auto erros = [&] {
    return std::count_if(ui_->boxes().begin(), ui_->boxes().end(),
                         [](const auto& b) { return b.text == QStringLiteral("Erro ao remover devolvidos"); });
  };
  w.RemoveTodosDevolvidos();
  EXPECT_EQ(erros(), 1);
  // The run stops at the first failure: entries 3, 4 and 5 are not tried, which is also why there
  // is a single error box.
  EXPECT_EQ(fake_.removidos(), (std::vector<std::int64_t>{1}));
  EXPECT_EQ(w.CargasDevolvidos(), cargas + 1);
  ASSERT_EQ(w.Devolvidos().size(), 4u);
  // One by one: the current row's entry.
  w.RemoveDevolvido(1);
  EXPECT_EQ(Caixa(), QStringLiteral("Item Removido com sucesso!"));
  EXPECT_EQ(fake_.removidos(), (std::vector<std::int64_t>{1, 3}));
  EXPECT_EQ(w.CargasDevolvidos(), cargas + 2);
  ASSERT_EQ(w.Devolvidos().size(), 3u);

  // The returned list as PDF: its title, its rows and the count of the three left.
  const auto pdf = qv::os::InstallRoot::Caminho() / "Imendes/Impressao/Devolvido/devolvidos.pdf";
  std::string pasta, sugestao;
  // Stands in for the file dialog: it records the suggested folder and name and returns a fixed
  // path.
  w.EscolheArquivo = [&](const std::string& pa, const std::string& s) {
    pasta = pa;
    sugestao = s;
    return pdf.string();
  };
  ui_->answer(true);
  w.SalvaDevolvidosPdf();
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(sugestao.rfind("ProdDev__", 0), 0u) << sugestao;
  // "_MERCADO.pdf" has 12 characters and ends with the company name set in SetUp; the part between
  // prefix and suffix is left unchecked.
  EXPECT_EQ(sugestao.substr(sugestao.size() - 12), "_MERCADO.pdf") << sugestao;
  const auto txt = pdf.string() + ".txt";
  // Needs pdftotext on the PATH. The -layout option keeps text of one printed line together, so
  // the count can be read right after its label.
  ASSERT_EQ(std::system(("pdftotext -layout '" + pdf.string() + "' '" + txt + "'").c_str()), 0);
  std::ifstream in(txt);
  const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(texto.find("Relação Produtos Devolvidos"), std::string::npos);
  for (const char* linha : {"PRODUTO 2", "PRODUTO 4", "PRODUTO 5", "Descrição Insuficiente"})
    EXPECT_NE(texto.find(linha), std::string::npos) << linha;
  EXPECT_EQ(texto.find("PRODUTO 3"), std::string::npos);
  const auto q = texto.find("Quantidade Registro:");
  ASSERT_NE(q, std::string::npos);
  int quantidade = -1;
  std::istringstream(texto.substr(q + std::string("Quantidade Registro:").size())) >> quantidade;
  EXPECT_EQ(quantidade, 3);
}

TEST_F(JanelasAuditoria, SimulatorPreviewOffersAReportThatCameInTime) {
  const auto a = Produto("PRODUTO A", 230, "7891234567895");
  TForm_Utilitario_Auditoria_Produto_Tributo w;
  // The row holds nothing but the product's key, so the name and bar code found in the request
  // below must come from the database.
  w.Selecionados().push_back({});
  w.Selecionados().back().CODIGO = a;
  // No program configured.
  w.blbtnPreviaSimuladorClick();
  EXPECT_EQ(Caixa(), QString::fromUtf8(TImendes::kSimuladorAusente));

  simulador_ = QV_SIMULADOR_IMENDES;
  std::vector<QUrl> abertos;
  // Records the addresses instead of opening them. It captures a local list by reference, so it
  // has to be removed before the test ends.
  qv::ui::setUrlOpener([&](const QUrl& u) {
    abertos.push_back(u);
    return true;
  });
  setenv("QV_SIMULADOR_ATRASO_MS", "0", 1);
  ui_->answer(true);
  w.blbtnPreviaSimuladorClick();
  EXPECT_EQ(Caixa(), QStringLiteral("Deseja visualizar o laudo gerado pelo simulador?"));
  ASSERT_EQ(abertos.size(), 1u);
  EXPECT_TRUE(abertos[0].toLocalFile().endsWith(QStringLiteral("simulador.xml.html")));
  // The request carried the product's codes as text, read from the server.
  const auto pedido = qv::os::InstallRoot::Caminho() / "Imendes/Simulador/simulador.json";
  std::ifstream in(pedido);
  const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(json.find(R"("ean":"7891234567895","codigoInterno":")" + std::to_string(a) + R"(","descricao":"PRODUTO A")"),
            std::string::npos)
      << json;
  // The NCM travels as the code the server holds for the product's key (other tests may register one).
  const std::string ncm = Owner("SELECT coalesce(max(ncm_ds_ncm), '') FROM auxiliares.ncm WHERE ncm_cd_ncm = 500");
  EXPECT_NE(json.find("\"ncm\":\"" + ncm + "\""), std::string::npos) << json;

  // Later than the limit (shortened here from 60 s): the warning, nothing offered.
  const int limite = TForm_Utilitario_Auditoria_Produto_Tributo::LimiteSimulador();
  TForm_Utilitario_Auditoria_Produto_Tributo::LimiteSimulador() = 1;
  // A delay of 3000 ms against a limit of 1 s makes the report arrive too late without a full
  // minute's wait.
  setenv("QV_SIMULADOR_ATRASO_MS", "3000", 1);
  w.blbtnPreviaSimuladorClick();
  EXPECT_EQ(Caixa(), QStringLiteral("O simulador não gerou o relatório (programa ausente ou sem resposta)."));
  EXPECT_EQ(abertos.size(), 1u);
  TForm_Utilitario_Auditoria_Produto_Tributo::LimiteSimulador() = limite;
  unsetenv("QV_SIMULADOR_ATRASO_MS");
  qv::ui::setUrlOpener({});
}

}  // namespace
}  // namespace qv::arquivosfiscais
