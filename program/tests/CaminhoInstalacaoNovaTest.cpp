// The first sale of a fresh installation, walked through the program's own windows as its user walks
// it: the server holds only what its migrations and the development seed put there, the login loads
// company 1 as the program does, and every row the road needs is written by a window. The company's
// address, a customer, a product under tax substitution with a shipped NCM, CEST and CFOP, the cash
// account and cost centre the billing asks for, the certificate and its password; an order typed
// "1,5" × "1.234,56", billed on crediário, its NF-e authorised by the local state authority (its XML
// valid by the official schema) and its DANFE saved; the title received, and a report of the hub. Each window on the way is photographed at 1024×640.
#include "program/JanelasPrograma.h"
#include "app/cadastros/Form_Cadastro_Configuracao.h"
#include "app/cadastros/Form_SelecionaCertificado.h"
#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/PadroesConfiguracao.h"
#include "app/login/ControleLogin.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/Permissao.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "fiscal/nfe/envio/tests/EmissorNFeTeste.h"
#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Documentos.h"
#include "platform/text/Arquivo.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FakeUiService.h"
#include "registers/janelas/Form_Cadastro_Classificacao.h"
#include "registers/janelas/Form_Cadastro_Empresa.h"
#include "registers/janelas/Form_Cadastro_Pessoa.h"
#include "registers/janelas/Form_Cadastro_Prazo.h"
#include "registers/janelas/Form_Cadastro_Produto.h"
#include "finance/janelas/Form_Cadastro_CentroCusto.h"
#include "finance/janelas/Form_Pesquisa_PlanoConta.h"
#include "finance/janelas/caixa/Form_Fecha_Caixa.h"
#include "finance/janelas/contas/Form_Cadastro_Conta.h"
#include "sales/janelas/Form_Cadastro_Pedido.h"
#include "sales/janelas/Form_Recebimento.h"
#include "finance/janelas/receber/Form_cadastro_TituloReceber.h"
#include "finance/receber/RecebimentoTitulos.h"
#include "fiscal/nfe/envio/NFeUtils.h"
#include "fiscal/nfe/janelas/Form_Cadastro_PartilhaDas.h"
#include "fiscal/nfe/envio/tests/LeituraDanfe.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/janelas/Form_NumeroSerie.h"
#include "fiscal/nfe/registro/NFe.h"
#include "platform/report/DataReport.h"
#include "platform/data/Currency.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/VisualizadorRelatorio.h"
#include "reports/hub/Form_Base_Relatorio.h"

#include <optional>

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using qv::data::DataSet;
using qv::data::Variant;

// The session of the development user ADMIN (user 1) of company 1 and its network, as the login window
// leaves it.
class SessaoAdmin : public qvnettest::FakeSessao {
 public:
  using FakeSessao::FakeSessao;
  std::int64_t IDUsuario() const override { return 1; }
};

// A CNPJ of its own for each run: the database outlives a run, and a second customer with the first's
// document is refused.
std::string CnpjUnico(std::int64_t n) {
  std::string base = std::to_string(10000000 + n % 90000000) + "0001";
  base += static_cast<char>('0' + qv::text::DigitoModulo11(base));
  base += static_cast<char>('0' + qv::text::DigitoModulo11(base));
  return qv::text::FormatarCNPJ(base);
}

class CaminhoInstalacaoNovaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    if (env_->adminPassword.empty()) GTEST_SKIP() << "the fixture set no password for ADMIN";
    root_ = qvnettest::Scratch("qv_caminho");
    qv::os::InstallRoot::SetCaminho(root_);
    qv::os::InstallRoot::CriaPastas();
    qv::core::ConfiguracaoRede cfg;
    cfg.servidorUsuario = env_->user;
    cfg.servidorSenha = env_->password;
    qv::core::SetConfiguracaoRede(cfg);
    qv::core::TServidor s;
    s.codigo = env_->code;
    s.url = "http://" + env_->host;
    s.porta_url = env_->port;
    s.ip = env_->host;
    s.porta_ip = env_->port;
    sessao_ = std::make_unique<SessaoAdmin>(s);
    dao_ = std::make_unique<qv::core::TDAOConexao>();
    qv::core::TDAOConexao::SetInstancia(dao_.get());
    qv::datamodel::RegistraMapeamento();
    // The company's settings as they stand: this test saves them with its own installation's key, which
    // no other test program of the shared database holds, so they are put back as they were at its end.
    configuracaoAntes_ = qvtest::ownerSql(*env_, "SELECT coalesce(json_agg(row_to_json(e))::text, '[]') FROM "
                                                  "public.empresa_configuracao e WHERE emc_cd_empresa = 1")[0][0];
    // The key the installation's settings give the configuration's secrets.
    auto padroes = qv::app::PadroesConfiguracaoAtual();
    padroes.chaveSegredos = "chave-da-instalacao-do-caminho";
    qv::app::SetPadroesConfiguracao(padroes);
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    qv::core::gui::InstalaServicosGui();
    qv::app::RegistraJanelasPrograma();
    principal_ = std::make_unique<QWidget>();
    principal_->setWindowTitle(QStringLiteral("Quorvane"));
    principal_->showMaximized();
    qv::core::gui::API::SetJanelaPrincipal(principal_.get());

    // The login as the login window makes it.
    ASSERT_NO_THROW(qv::app::TControleLogin::Logar("ADMIN", env_->adminPassword, {}, 1, 1));
    ASSERT_EQ(dao_->CampoEmpresa("CNPJ"), "11.222.333/0001-81");

    // What the installation puts beside the program: the state authority's addresses (the local one),
    // the schemas, the user's certificate store holding the company's certificate; cloud storage.
    qvenviotest::InstalaAutoridade(root_);
    qvenviotest::GuardaCertificado(root_, ssltest::Padrao());
    s3_ = std::make_unique<qvfakes::FakeS3>((root_ / "s3").string(), "AKIDTESTE", "segredo-s3");
    cfg = qv::core::ConfiguracaoRedeAtual();
    cfg.s3Endpoint = "http://127.0.0.1:" + std::to_string(s3_->start());
    cfg.s3AccessKey = "AKIDTESTE";
    cfg.s3SecretKey = "segredo-s3";
    qv::core::SetConfiguracaoRede(cfg);

    QDir().mkpath(QStringLiteral(QV_CAMINHO_ARTEFACTS));
    unico_ = qvtest::uniqueNumber();
  }
  void TearDown() override {
    ui_->defaultAnswer = true;
    qv::core::gui::API::FechaAllForms();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qv::core::gui::API::SetJanelaPrincipal(nullptr);
    principal_.reset();
    s3_.reset();
    TDFeWinCrypt::SetPastaRaiz({});
    qv::app::SetPadroesConfiguracao({});
    if (configuracaoAntes_)
      qvtest::ownerSql(*env_, "DELETE FROM public.empresa_configuracao WHERE emc_cd_empresa = 1; INSERT INTO "
                              "public.empresa_configuracao SELECT * FROM json_populate_recordset(NULL::"
                              "public.empresa_configuracao, $qvcfg$" + *configuracaoAntes_ + "$qvcfg$)");
    qv::core::gui::SetPermissao(nullptr);
    qv::core::TDAOConexao::SetInstancia(nullptr);
    dao_.reset();
    sessao_.reset();
    qv::core::SetConfiguracaoRede({});
    qv::os::InstallRoot::SetCaminho({});
    if (!root_.empty()) fs::remove_all(root_);
  }

  // Opens the window as its ribbon button does.
  template <class W>
  W& Abre(const char* classe) {
    QWidget* w = nullptr;
    qv::ui::guarded([&] { qv::core::gui::API::CriaForm(w, classe, nullptr); });
    QApplication::processEvents();
    auto* j = dynamic_cast<W*>(w);
    if (!j) throw std::runtime_error(std::string(classe) + " did not open: " + Caixas());
    return *j;
  }
  // Once a modal window of class W opens: `faz` acts on it as the user would. `aberta` tells whether it
  // opened.
  template <class W>
  void QuandoModal(std::function<void(W&)> faz, bool& aberta) {
    auto* t = new QTimer(principal_.get());
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, t, [t, faz, &aberta] {
      W* w = nullptr;
      for (auto* j : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<W*>(j); d && d->isVisible()) w = d;
      if (!w) return;
      t->stop();
      t->deleteLater();
      aberta = true;
      faz(*w);
    });
    t->start();
  }
  std::string Caixas() {
    std::string r;
    for (const auto& b : ui_->boxes()) r += b.text.toStdString() + " | ";
    return r;
  }
  // The window as the user sees it on a 1024×640 screen.
  void Foto(QWidget& janela, const char* nome) {
    janela.resize(1024, 640);
    QApplication::processEvents();
    const QString caminho = QStringLiteral(QV_CAMINHO_ARTEFACTS "/") + nome + ".png";
    EXPECT_TRUE(janela.grab().save(caminho)) << caminho.toStdString();
  }
  static void Campo(DataSet& ds, const char* campo, Variant v) {
    if (ds.State() == qv::data::DataSetState::dsBrowse) ds.Edit();
    ds.FieldByName(campo).SetValue(v);
  }
  // The key of the list row whose `campo` reads `valor`; 0 when the list has none.
  static std::int64_t Chave(const DataSet& lista, const char* campo, const char* valor) {
    if (!lista.Active()) return 0;
    DataSet copia;
    copia.CopyFrom(lista, true);
    return copia.Locate(campo, {Variant(valor)}) ? copia.FieldByName("CODIGO").AsInteger() : 0;
  }
  // What the road left in the database, read as the schema owner (never written so).
  std::string Valor(const std::string& sql) {
    const auto r = qvtest::ownerSql(*env_, sql);
    return r.empty() || r[0].empty() ? std::string("<nenhuma>") : r[0][0];
  }

  const qvtest::ServerEnv* env_ = nullptr;
  fs::path root_;
  std::unique_ptr<SessaoAdmin> sessao_;
  std::unique_ptr<qv::core::TDAOConexao> dao_;
  std::unique_ptr<qvfakes::FakeS3> s3_;
  std::optional<std::string> configuracaoAntes_;  // the company's settings rows, as JSON, before the test
  qv::ui::ScopedFakeUi ui_;
  std::unique_ptr<QWidget> principal_;
  std::int64_t unico_ = 0;
};

TEST_F(CaminhoInstalacaoNovaTest, AFirstSaleFromRegistersToTheReceivedTitleThroughTheWindows) {
  const std::string n = std::to_string(unico_);

  // The company's address and state registration, which the note's issuer needs.
  {
    ui_->clear();
    auto& j = Abre<qv::registers::TForm_Cadastro_Empresa>("TForm_Cadastro_Empresa");
    j.Pesquisar();
    ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(std::int64_t{1})})) << Caixas();
    j.BT_EDITARClick();
    ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados()) << Caixas();
    for (const auto& [campo, valor] : {std::pair{"IE", "110042490114"}, {"ENDERECO", "AV PAULISTA"}, {"NUMERO", "1000"},
                                       {"BAIRRO", "BELA VISTA"}, {"CEP", "01310-100"}, {"UF", "SP"},
                                       {"TELEFONE", "1133334444"}})
      Campo(j.cdsDados, campo, Variant(valor));
    Foto(j, "01-empresa");
    j.btnSalvarClick();
    ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa()) << Caixas();
    EXPECT_EQ(dao_->CampoEmpresa("UF"), "SP");
    j.close();
  }

  // The customer, a company in São Paulo, with its municipality and country.
  const std::string cnpj = CnpjUnico(unico_);
  const std::string cliente = "MERCADO DO CAMINHO " + n;
  std::string codigoCliente;
  {
    ui_->clear();
    auto& j = Abre<qv::registers::TForm_Cadastro_Pessoa>("TForm_Cadastro_Pessoa");
    j.BT_INSERIRClick();
    ASSERT_TRUE(j.Incluindo) << Caixas();
    Campo(j.cdsDados, "NOME", Variant(cliente));
    Campo(j.cdsDados, "TIPOPESSOA", Variant("J"));
    Campo(j.cdsDados, "CLIENTE", Variant("S"));
    Campo(j.cdsPessoaJuridica, "CNPJ", Variant(cnpj));
    Campo(j.cdsPessoaJuridica, "RAZAOSOCIAL", Variant(cliente + " LTDA"));
    Campo(j.cdsPessoaJuridica, "INSCRICAOESTADUAL", Variant("110042490114"));
    Campo(j.cdsPessoaJuridica, "TIPOCONTRIBUINTE", Variant("S"));
    Campo(j.cdsEnderecoPrincipal, "LOGRADOURO", Variant("RUA DAS FLORES"));
    Campo(j.cdsEnderecoPrincipal, "NUMERO", Variant(100));
    Campo(j.cdsEnderecoPrincipal, "CEP", Variant("01001-000"));
    Campo(j.cdsEnderecoPrincipal, "BAIRRO", Variant("CENTRO"));
    Campo(j.cdsEnderecoPrincipal, "CODMUNICIPIO", Variant(3550308));
    j.SelecionaMunicipio(j.cdsEnderecoPrincipal);
    EXPECT_EQ(j.cdsEnderecoPrincipal.FieldByName("UF").AsString(), "SP");
    Campo(j.cdsEnderecoPrincipal, "CODPAIS", Variant(1058));
    j.SelecionaPais(j.cdsEnderecoPrincipal);
    EXPECT_EQ(j.cdsEnderecoPrincipal.FieldByName("NOMEPAIS").AsString(), "BRASIL");
    Foto(j, "02-pessoa");
    j.btnSalvarClick();
    ASSERT_FALSE(j.Incluindo) << Caixas();
    ASSERT_TRUE(j.cdsPesquisa.Locate("NOME", {Variant(cliente)})) << Caixas();
    codigoCliente = j.cdsPesquisa.FieldByName("CODIGOEXTERNO").AsString();
    j.close();
  }

  // The seller, an employee.
  const std::string vendedor = "ANA VENDEDORA " + n;
  std::string codigoVendedor;
  {
    ui_->clear();
    auto& j = Abre<qv::registers::TForm_Cadastro_Pessoa>("TForm_Cadastro_Pessoa");
    j.BT_INSERIRClick();
    ASSERT_TRUE(j.Incluindo) << Caixas();
    Campo(j.cdsDados, "NOME", Variant(vendedor));
    Campo(j.cdsDados, "TIPOPESSOA", Variant("S"));
    Campo(j.cdsDados, "FUNCIONARIO", Variant("S"));
    const std::string celular = std::to_string(90000000 + unico_ % 10000000);
    Campo(j.cdsDados, "CELULAR1", Variant("(11) 9" + celular.substr(0, 4) + "-" + celular.substr(4)));
    Campo(j.cdsEnderecoPrincipal, "LOGRADOURO", Variant("RUA DAS PALMEIRAS"));
    Campo(j.cdsEnderecoPrincipal, "NUMERO", Variant(20));
    Campo(j.cdsEnderecoPrincipal, "CEP", Variant("01002-000"));
    Campo(j.cdsEnderecoPrincipal, "BAIRRO", Variant("CENTRO"));
    Campo(j.cdsEnderecoPrincipal, "CODMUNICIPIO", Variant(3550308));
    j.SelecionaMunicipio(j.cdsEnderecoPrincipal);
    j.btnSalvarClick();
    ASSERT_FALSE(j.Incluindo) << Caixas();
    ASSERT_TRUE(j.cdsPesquisa.Locate("NOME", {Variant(vendedor)})) << Caixas();
    codigoVendedor = j.cdsPesquisa.FieldByName("CODIGOEXTERNO").AsString();
    j.close();
  }

  // The company's principal stock location, where the sale's stock is taken from.
  {
    ui_->clear();
    auto& j = Abre<qv::registers::TForm_Cadastro_LocalEstoque>("TForm_Cadastro_LocalEstoque");
    j.BT_INSERIRClick();
    ASSERT_TRUE(j.Incluindo) << Caixas();
    Campo(j.cdsDados, "DESCRICAO", Variant("LOJA"));
    Campo(j.cdsDados, "PRINCIPAL", Variant("S"));
    Campo(j.cdsDados, "ATIVO", Variant("S"));
    Foto(j, "02-local-estoque");
    j.btnSalvarClick();
    if (Caixas().find("Já existe um estoque marcado como principal") != std::string::npos) {
      ui_->answer(true);
      j.btnCancelarClick();
    }
    ASSERT_FALSE(j.Incluindo) << Caixas();
    j.close();
  }

  // A group and a product of the network, with the shipped NCM and CFOPs.
  std::string codigoGrupo, codigoProduto;
  {
    auto& grupo = Abre<qv::registers::TForm_Cadastro_Grupo>("TForm_Cadastro_Grupo");
    grupo.BT_INSERIRClick();
    grupo.cdsDados.FieldByName("DESCRICAO").SetAsString("CAMINHO " + n);
    grupo.btnSalvarClick();
    ASSERT_FALSE(grupo.Incluindo) << Caixas();
    ASSERT_TRUE(grupo.cdsPesquisa.Locate("DESCRICAO", {Variant("CAMINHO " + n)})) << Caixas();
    codigoGrupo = grupo.cdsPesquisa.FieldByName("CODIGOEXTERNO").AsString();
    grupo.close();
  }
  {
    ui_->clear();
    auto& j = Abre<qv::registers::TForm_Cadastro_Produto>("TForm_Cadastro_Produto");
    ui_->answer(false);  // not reusing the last product
    j.BT_INSERIRClick();
    ASSERT_TRUE(j.Incluindo) << Caixas();
    const std::pair<const char*, Variant> campos[] = {
        {"DESCRICAO", Variant("CAFE TORRADO " + n)},
        {"PRECO", Variant(1234.56)},
        {"CUSTO", Variant(800.0)},
        {"CODUNIDADEENTRADA", Variant(Chave(j.cdsUnidade, "UNIDADE", "KG"))},
        {"CODUNIDADESAIDA", Variant(Chave(j.cdsUnidade, "UNIDADE", "KG"))},
        {"CODNCM", Variant(Chave(j.cdsNcm, "NCM", "09012100"))},
        // Roasted coffee is under tax substitution (Convênio ICMS 142/2018, annex XVII, CEST 17.096.02):
        // bought with the ICMS already withheld (CFOP 1.403, CST 60), sold by the substituted taxpayer
        // (CFOP 5.405).
        {"CODCFOPENTRADA", Variant(Chave(j.cdsCfopEntrada, "CFOP", "1.403"))},
        {"CODCFOPSAIDA", Variant(Chave(j.cdsCfopSaida, "CFOP", "5.405"))},
        {"CODORIGEMCSTENTRADA", Variant(Chave(j.cdsCstOrigem, "ORIGEM", "0"))},
        {"CODCSTENTRADA", Variant(Chave(j.cdsCst, "CST", "60"))},
        {"CODORIGEMCSTSAIDA", Variant(Chave(j.cdsCstOrigem, "ORIGEM", "0"))},
        {"CODCSTSAIDA", Variant(Chave(j.cdsCst, "CST", "60"))},
        // The company is in the Simples Nacional: its notes take the CSOSN, 500 for ICMS withheld before.
        {"CODCSOSN", Variant(Chave(j.cdsCsosn, "CSOSN", "500"))},
        {"ALIQUOTAICMS", Variant(18.0)},
        {"PERCENTUALREDBC", Variant(0.0)},
        {"CODCSTPISSAIDA", Variant(Chave(j.cdsCstPis, "CSTPIS", "01"))},
        {"CODCSTCOFINSSAIDA", Variant(Chave(j.cdsCstCofins, "CSTCOFINS", "01"))},
        // Its sales are trade's, annex I of the Simples (cAtivSN 01), whose month's DAS shares its notes take.
        {"CATIVSN", Variant("01")}};
    for (const auto& [campo, valor] : campos) {
      if (std::string_view(campo).starts_with("COD")) EXPECT_NE(valor.AsString(), "0") << campo;
      j.cdsDados.FieldByName(campo).SetValue(valor);
    }
    j.PesquisaGrupo(codigoGrupo, false);
    EXPECT_EQ(j.cdsDados.FieldByName("NOMEGRUPO").AsString(), "CAMINHO " + n);
    // The CEST typed in its field, taken from the shipped annex on leaving it.
    {
      auto* cest = j.findChild<QLineEdit*>(QStringLiteral("edtCEST"));
      ASSERT_NE(cest, nullptr);
      cest->setFocus();
      cest->selectAll();
      QTest::keyClicks(cest, QStringLiteral("1709602"));
      emit cest->editingFinished();
      EXPECT_EQ(j.cdsDados.FieldByName("CEST").AsString(), "1709602") << Caixas();
      EXPECT_NE(j.cdsDados.FieldByName("CODCEST").AsInteger(), 0) << Caixas();
    }
    Foto(j, "03-produto");
    j.pcDadosProduto->setCurrentWidget(j.tsContabeis);
    Foto(j, "03-produto-contabeis");
    j.pcDadosProduto->setCurrentIndex(0);
    j.findChild<QToolButton*>(QStringLiteral("btnSalvar"))->click();
    ASSERT_FALSE(j.Incluindo) << Caixas();
    ASSERT_TRUE(j.cdsPesquisa.Locate("DESCRICAO", {Variant("CAFE TORRADO " + n)})) << Caixas();
    codigoProduto = j.cdsPesquisa.FieldByName("CODIGOEXTERNO").AsString();
    ui_->clear();
    // Its first 10 kg, through "Alterar Estoque Gerais" over the product found by its name.
    j.cmbFiltroGeral->setCurrentIndex(2);
    j.edtbtnGeral->setText(QString::fromStdString("CAFE TORRADO " + n));
    j.btnNovaPesquisaClick();
    ASSERT_EQ(j.cdsPesquisa.RecordCount(), 1) << Caixas();
    auto* alterar = j.findChild<QAction*>(QStringLiteral("actAlterarEstoqueGerais"));
    ASSERT_TRUE(alterar && alterar->isVisible()) << "a company registered a moment ago adjusts its stock";
    alterar->trigger();
    ASSERT_EQ(j.PageControl()->currentWidget(), j.tsAlteraEstoque) << Caixas();
    auto* grade = j.findChild<QTableView*>(QStringLiteral("grAlteracaoEstoque"));
    auto* modelo = grade->model();
    const int coluna = static_cast<qv::core::gui::DataSetTableModel*>(modelo)->ColunaDoCampo("QUANTIDADEEDITADA");
    // The row of the company's principal location: other programs' tests share company 1 of this
    // database and may have given it locations of their own.
    const std::string principal = Valor("SELECT loe_cd_local_estoque FROM local_estoque WHERE loe_cd_empresa = 1 AND "
                                        "loe_fl_principal = 'S' AND loe_fl_ativo = 'S'");
    int linha = -1;
    for (j.cdsalteracaoestoque.First(); !j.cdsalteracaoestoque.Eof(); j.cdsalteracaoestoque.Next())
      if (j.cdsalteracaoestoque.FieldByName("CODLOCALESTOQUE").AsString() == principal)
        linha = j.cdsalteracaoestoque.RecNo() - 1;
    ASSERT_GE(linha, 0) << "the principal location " << principal << " is a row of the stock change" << Caixas();
    ASSERT_TRUE(modelo->setData(modelo->index(linha, coluna), QStringLiteral("10")));
    Foto(j, "04-produto-estoque");
    j.findChild<QToolButton*>(QStringLiteral("blbAtualizarOperacaoAlteraEstoque"))->click();
    EXPECT_EQ(Caixas(), "");
    j.close();
  }

  // The Simples Nacional company's notes from 4 January 2027 take the month's DAS shares, which its
  // accountant gives: typed in Utilitários › Partilha do DAS for this month and the product's activity (the
  // row another program's test of company 1 may have typed goes first).
  {
    const qv::data::Date hoje = qv::data::Date::Hoje();
    qvtest::ownerSql(*env_, "DELETE FROM public.partilha_das WHERE pds_cd_empresa = 1 AND pds_dt_competencia = "
                            "date_trunc('month', current_date)::date");
    ui_->clear();
    auto& j = Abre<qv::nfe::TForm_Cadastro_PartilhaDas>("TForm_Cadastro_PartilhaDas");
    j.BT_INSERIRClick();
    ASSERT_TRUE(j.Incluindo) << Caixas();
    j.edtCompetencia->setText(QString::asprintf("%02d/%04d", hoje.Mes(), hoje.Ano()));
    ASSERT_TRUE(j.SaiCompetencia()) << Caixas();
    Campo(j.cdsDados, "CATIVSN", Variant("01"));
    Campo(j.cdsDados, "ALIQUOTAEFETIVA", Variant(*qv::data::Currency::Parse("7.19")));
    Campo(j.cdsDados, "PARTILHAIBS", Variant(*qv::data::Currency::Parse("0.40")));
    Campo(j.cdsDados, "PARTILHACBS", Variant(*qv::data::Currency::Parse("15.20")));
    Foto(j, "04-partilha-das");
    j.btnSalvarClick();
    ASSERT_FALSE(j.Incluindo) << Caixas();
    j.close();
  }

  // What the billing asks of the company: a cash account, a cost centre and a crediário term.
  std::string contaExterna, centroExterno;
  {
    ui_->clear();
    auto& j = Abre<qv::finance::TForm_Cadastro_Conta>("TForm_Cadastro_Conta");
    j.BT_INSERIRClick();
    ASSERT_TRUE(j.Incluindo) << Caixas();
    Campo(j.cdsDados, "DESCRICAO", Variant("CAIXA " + n));
    Foto(j, "05-conta");
    j.btnSalvarClick();
    ASSERT_FALSE(j.Incluindo) << Caixas();
    j.FiltroStatus()->setCurrentIndex(0);
    j.Pesquisar();
    ASSERT_TRUE(j.cdsPesquisa.Locate("DESCRICAO", {Variant("CAIXA " + n)})) << Caixas();
    contaExterna = j.cdsPesquisa.FieldByName("CODIGOEXTERNO").AsString();
    j.close();
  }
  {
    ui_->clear();
    auto& j = Abre<qv::finance::TForm_Cadastro_CentroCusto>("TForm_Cadastro_CentroCusto");
    j.BT_INSERIRClick();
    ASSERT_TRUE(j.Incluindo) << Caixas();
    Campo(j.cdsDados, "DESCRICAO", Variant("LOJA " + n));
    Foto(j, "06-centro-custo");
    j.btnSalvarClick();
    ASSERT_FALSE(j.Incluindo) << Caixas();
    j.Pesquisar();
    ASSERT_TRUE(j.cdsPesquisa.Locate("DESCRICAO", {Variant("LOJA " + n)})) << Caixas();
    centroExterno = j.cdsPesquisa.FieldByName("CODIGOEXTERNO").AsString();
    j.close();
  }
  {
    ui_->clear();
    auto& j = Abre<qv::registers::TForm_Cadastro_Prazo>("TForm_Cadastro_Prazo");
    j.BT_INSERIRClick();
    ASSERT_TRUE(j.Incluindo) << Caixas();
    Campo(j.cdsDados, "DESCRICAO", Variant("CREDIARIO 30 DIAS " + n));
    Campo(j.cdsDados, "CODFORMAPAGAMENTO", Variant(4));
    Campo(j.cdsDados, "PARCELASPERMITIDAS", Variant(1));
    Campo(j.cdsDados, "DIASPRIMEIRA", Variant(30));
    // The billing offers a customer without terms of its own the default term of crediário.
    Campo(j.cdsDados, "PADRAO", Variant("S"));
    Foto(j, "07-prazo");
    j.btnSalvarClick();
    if (Caixas().find("Já existe um prazo marcado como padrão") != std::string::npos) {
      // A run before this one on the same database left its term.
      ui_->answer(true);
      j.btnCancelarClick();
    }
    ASSERT_FALSE(j.Incluindo) << Caixas();
    j.close();
  }

  // The configuration: the cash receipt's account, chart entry and cost centre; the certificate with
  // its password, picked from the store; NF-e in homologation.
  {
    ui_->clear();
    auto& j = Abre<qv::app::TForm_Cadastro_Configuracao>("TForm_Cadastro_Configuracao");
    j.Pesquisar();
    ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(std::int64_t{1})})) << Caixas();
    j.BT_EDITARClick();
    auto digitaCodigo = [&](const char* nome, const std::string& codigo) {
      auto* e = j.findChild<QLineEdit*>(QString::fromLatin1(nome));
      ASSERT_NE(e, nullptr) << nome;
      e->setFocus();
      e->selectAll();
      QTest::keyClicks(e, QString::fromStdString(codigo));
      emit e->returnPressed();
    };
    digitaCodigo("cfg_PEDIDO_codexternocontarecdinheiro", contaExterna);
    digitaCodigo("cfg_PEDIDO_codexternocentcustorecdinheiro", centroExterno);
    bool plano = false;
    QuandoModal<qv::finance::TForm_Pesquisa_PlanoConta>(
        [](qv::finance::TForm_Pesquisa_PlanoConta& d) {
          d.Arvore()->expandAll();
          EXPECT_TRUE(d.SelecionaCodigo("1.01.001"));
          d.btnSelecionarClick();
        },
        plano);
    j.findChild<QToolButton*>(QStringLiteral("cfg_PEDIDO_codigoplanocontarecdinheiro_btn"))->click();
    EXPECT_TRUE(plano);
    auto& pedido = *j.Secao("PEDIDO");
    EXPECT_NE(pedido.FieldByName("codcontarecdinheiro").AsInteger(), 0) << Caixas();
    EXPECT_NE(pedido.FieldByName("codcentrocustorecdinheiro").AsInteger(), 0) << Caixas();
    EXPECT_NE(pedido.FieldByName("codplanocontarecdinheiro").AsInteger(), 0) << Caixas();

    const auto& certificado = ssltest::Padrao();
    auto* senha = j.findChild<QLineEdit*>(QStringLiteral("cfg_CERTIFICADO_senha"));
    ASSERT_NE(senha, nullptr);
    senha->setFocus();
    senha->selectAll();
    QTest::keyClicks(senha, QString::fromStdString(certificado.senha));
    bool escolhido = false;
    QuandoModal<qv::app::TForm_SelecionaCertificado>(
        [](qv::app::TForm_SelecionaCertificado& d) {
          EXPECT_TRUE(d.Confirmar()->isEnabled()) << "the password opens the certificate";
          if (d.Confirmar()->isEnabled()) d.Confirmar()->click();
          else d.reject();
        },
        escolhido);
    j.findChild<QToolButton*>(QStringLiteral("btnSelecionaCertificado"))->click();
    EXPECT_TRUE(escolhido);
    EXPECT_EQ(j.Secao("CERTIFICADO")->FieldByName("serie").AsString(), certificado.serial) << Caixas();
    Campo(*j.Secao("NFE"), "ambiente", Variant(2));
    // Nothing is in stock yet: the first sale comes before the first purchase.
    Campo(pedido, "permitevendaestoqnegativo", Variant("S"));
    Foto(j, "08-configuracao");
    j.btnSalvarClick();
    EXPECT_EQ(Caixas(), "");
    j.close();
  }

  // The order, typed as a user types it: the customer's code, the product's code, "1.234,56" and "1,5".
  auto& pedido = Abre<qv::vendas::TForm_Cadastro_Pedido>("TForm_Cadastro_Pedido");
  const QPointer<QWidget> pedidoAberto(&pedido);
  {
    auto filho = [&](const char* nome) { return pedido.findChild<QWidget*>(QString::fromLatin1(nome)); };
    auto digita = [&](const char* nome, const QString& texto) {
      auto* e = qobject_cast<QLineEdit*>(filho(nome));
      ASSERT_NE(e, nullptr) << nome;
      e->setFocus();
      e->selectAll();
      QTest::keyClicks(e, texto);
    };
    qobject_cast<QAbstractButton*>(filho("BT_INSERIR"))->click();
    ASSERT_EQ(pedido.PageControl()->currentWidget(), pedido.AbaDados()) << Caixas();
    digita("edtbtnCodDestinatarioPedido", QString::fromStdString(codigoCliente));
    emit qobject_cast<QLineEdit*>(filho("edtbtnCodDestinatarioPedido"))->editingFinished();
    EXPECT_EQ(pedido.cdsDados.FieldByName("NOMEDESTINATARIO").AsString(), cliente) << Caixas();
    digita("edtbtnCodFuncionarioPedido", QString::fromStdString(codigoVendedor));
    emit qobject_cast<QLineEdit*>(filho("edtbtnCodFuncionarioPedido"))->editingFinished();
    EXPECT_EQ(pedido.cdsDados.FieldByName("NOMEVENDEDOR").AsString(), vendedor) << Caixas();
    qobject_cast<QAbstractButton*>(filho("btnIncluirItem"))->click();
    digita("edtCodProduto", QString::fromStdString(codigoProduto));
    emit qobject_cast<QLineEdit*>(filho("edtCodProduto"))->returnPressed();
    digita("edtPrecoProduto", QStringLiteral("1.234,56"));
    emit qobject_cast<QLineEdit*>(filho("edtPrecoProduto"))->editingFinished();
    auto* quantidade = qobject_cast<QDoubleSpinBox*>(filho("edtQtdProduto"));
    quantidade->setFocus();
    quantidade->selectAll();
    QTest::keyClicks(quantidade, QStringLiteral("1,5"));
    emit quantidade->editingFinished();
    EXPECT_DOUBLE_EQ(quantidade->value(), 1.5);
    Foto(pedido, "09-pedido-item");
    qobject_cast<QAbstractButton*>(filho("btnSalvarItem"))->click();
    ASSERT_EQ(pedido.cdsItens.RecordCount(), 1) << Caixas();
    Foto(pedido, "10-pedido");
    qobject_cast<QAbstractButton*>(filho("btnSalvar"))->click();
    ASSERT_EQ(pedido.PageControl()->currentWidget(), pedido.AbaPesquisa()) << Caixas();
  }
  const std::string codigoPedido = Valor(
      "SELECT max(ped_cd_pedido) FROM pedido WHERE ped_cd_empresa = 1 AND ped_cd_destinatario = (SELECT pes_cd_pessoa "
      "FROM pessoa WHERE pes_ds_nome = '" + cliente + "')");
  EXPECT_EQ(Valor("SELECT trim_scale(pei_vl_quantidade) || ' ' || trim_scale(pei_vl_valorunitario) || ' ' || "
                  "trim_scale(pei_vl_valorliquido) FROM pedido_item WHERE pei_cd_pedido = " + codigoPedido),
            "1.5 1234.56 1851.84");

  // "Faturar" on crediário: the receipt window of the order, its whole value in one instalment.
  {
    pedido.Pesquisar();
    ASSERT_TRUE(pedido.cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(codigoPedido))}));
    bool aberta = false;
    QuandoModal<qv::vendas::TForm_Recebimento_Pedido>(
        [this](qv::vendas::TForm_Recebimento_Pedido& r) {
          auto* abas = r.findChild<QTabWidget*>(QStringLiteral("pcFormaPagamento"));
          abas->setCurrentWidget(r.findChild<QWidget*>(QStringLiteral("tabCrediario")));
          if (auto* tipo = r.findChild<QComboBox*>(QStringLiteral("rgTipoCrediario"))) tipo->setCurrentIndex(0);
          auto* valor = r.findChild<QLineEdit*>(QStringLiteral("edtValorCrediario"));
          valor->setFocus();
          valor->selectAll();
          QTest::keyClicks(valor, QStringLiteral("1.851,84"));
          emit valor->editingFinished();
          r.findChild<QPushButton*>(QStringLiteral("tabCrediarioIncluir"))->click();
          Foto(r, "11-faturamento");
          EXPECT_TRUE(r.Receber()) << Caixas();
          r.accept();
        },
        aberta);
    pedido.findChild<QAction*>(QStringLiteral("dxBarLargeButton3"))->trigger();
    ASSERT_TRUE(aberta) << Caixas();
  }
  EXPECT_EQ(Valor("SELECT ped_fl_statusfinanceiro FROM pedido WHERE ped_cd_pedido = " + codigoPedido), "R") << Caixas();
  EXPECT_EQ(Valor("SELECT tre_fl_status || ' ' || trim_scale(tre_vl_titulo_receber) FROM titulo_receber WHERE "
                  "tre_cd_documentogerador = " + codigoPedido + " AND tre_fl_tipodocumento = '3'"),
            "A 1851.84");

  // "Gerar NF-e" from the order's row, saved and sent from the NF-e window's list: authorised by the
  // local state authority. A first note of the series confirms its number.
  ui_->defaultAnswer = true;
  bool numeracao = false;
  QuandoModal<qv::nfe::TForm_NumeroSerie>(
      [this](qv::nfe::TForm_NumeroSerie& d) {
        EXPECT_EQ(d.EdNumero()->text().toStdString(), "1");
        if (d.EdSerie()->text().toInt() <= 0) d.EdSerie()->setText(QStringLiteral("1"));
        if (!d.btConfirmarClick()) {
          ADD_FAILURE() << "the numbering refused: " << Caixas();
          d.cxButton2Click();
        }
      },
      numeracao);
  pedido.Pesquisar();
  ASSERT_TRUE(pedido.cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(codigoPedido))}));
  pedido.findChild<QAction*>(QStringLiteral("dxBarLargeButton5"))->trigger();
  QApplication::processEvents();
  qv::nfe::TForm_Cadastro_NFe* nfe = nullptr;
  for (auto* w : QApplication::topLevelWidgets())
    if (auto* j = qobject_cast<qv::nfe::TForm_Cadastro_NFe*>(w); j && j->isVisible()) nfe = j;
  ASSERT_NE(nfe, nullptr) << Caixas();
  Foto(*nfe, "12-nfe");
  qv::ui::guarded([nfe] { nfe->btnSalvarClick(); });
  ASSERT_FALSE(nfe->Incluindo || nfe->Alterando) << Caixas();
  const std::string codigoNota = Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = 1 AND nfe_cd_destinatario = "
                                       "(SELECT pes_cd_pessoa FROM pessoa WHERE pes_ds_nome = '" + cliente + "')");
  ASSERT_TRUE(nfe->Pesquisar()) << Caixas();
  ASSERT_TRUE(nfe->cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(codigoNota))})) << codigoNota;
  qv::ui::guarded([nfe] { nfe->EnvioSimplificado(); });
  qv::nfe::TNFe nota;
  ASSERT_TRUE(nota.Read(codigoNota));
  ASSERT_EQ(nota.GetCampo("STATUS").AsString(), "A") << Caixas();
  EXPECT_EQ(Valor("SELECT trim_scale(nit_qt_quantidade) || ' ' || trim_scale(nit_vl_unitario) FROM nfe_item "
                  "WHERE nit_cd_nfe = " + codigoNota),
            "1.5 1234.56");
  Foto(*nfe, "13-nfe-autorizada");

  // The authorised XML kept in the cloud storage carries the product's CEST beside its NCM and the
  // CSOSN 500 of the ICMS withheld before (NF-e layout 4.00, fields I05c and N12a), and the official
  // schema takes it, read by xmllint.
  {
    const std::string chave = nota.GetCampo("CHAVEACESSO").AsString();
    fs::path arquivo;
    for (const auto& f : fs::recursive_directory_iterator(root_ / "s3"))
      if (f.path().filename().string().ends_with(chave + ".XML")) arquivo = f.path();
    ASSERT_FALSE(arquivo.empty()) << chave;
    const std::string xml = qv::text::LeArquivo(arquivo).value_or("");
    for (const std::string& parte : {std::string("<NCM>09012100</NCM><CEST>1709602</CEST>"),
                                     std::string("<CFOP>5405</CFOP>"), std::string("<CSOSN>500</CSOSN>")})
      EXPECT_NE(xml.find(parte), std::string::npos) << parte << "\n" << xml;
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"),
                                              QStringLiteral("--schema"),
                                              QStringLiteral(QV_NFE_SCHEMAS "/procNFe_v4.00.xsd"),
                                              QString::fromStdString(arquivo.string())});
    ASSERT_TRUE(xmllint.waitForFinished(-1));
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
  }

  // The DANFE saved as PDF from the list, read back: the note's number, the recipient and its total.
  {
    const auto pasta = root_ / "danfe";
    fs::create_directories(pasta);
    qv::nfe::TNFeUtils::SetEscolhePasta([&](const std::string&) { return pasta.string() + "/"; });
    ui_->answer(false);  // do not open the folder
    nfe->SalvarPDF();
    qv::nfe::TNFeUtils::SetEscolhePasta({});
    const std::string chave = nota.GetCampo("CHAVEACESSO").AsString();
    const auto pdf = pasta / (chave + "-NFE" + nota.GetCampo("NUMERONFE").AsString() + "-1.pdf");
    ASSERT_TRUE(fs::exists(pdf)) << Caixas();
    const auto danfe = qvenviotest::LeDanfe(pdf);
    for (const std::string& parte : {cnpj, std::string("RUA DAS FLORES, 100"), std::string("1.851,84")})
      EXPECT_NE(danfe.texto.find(parte), std::string::npos) << parte << "\n" << danfe.texto;
    EXPECT_NE(danfe.barras.find(chave), std::string::npos);
    fs::copy_file(danfe.pagina, QV_CAMINHO_ARTEFACTS "/14-danfe.png", fs::copy_options::overwrite_existing);
  }
  // The order window closed itself when its note was built: only the NF-e window is left.
  for (QPointer<QWidget> w : {QPointer<QWidget>(nfe), QPointer<QWidget>(pedidoAberto)})
    if (w) w->close();
  ui_->defaultAnswer = false;

  // The crediário title received in cash in the receivables window.
  {
    const std::string titulo = Valor("SELECT tre_cd_titulo_receber FROM titulo_receber WHERE tre_cd_documentogerador = " +
                                     codigoPedido + " AND tre_fl_tipodocumento = '3'");
    auto& j = Abre<qv::finance::TForm_cadastro_TituloReceber>("TForm_cadastro_TituloReceber");
    j.SetSituacao("A");
    j.Pesquisar();
    ASSERT_TRUE(j.Posiciona(std::stoll(titulo))) << Caixas();
    ASSERT_TRUE(j.MarcaAtual()) << Caixas();
    j.btnReceberClick();
    ASSERT_TRUE(j.Recebendo()) << Caixas();
    j.SetConta(std::stoll(Valor("SELECT con_cd_conta FROM conta WHERE con_cd_empresa = 1 AND con_ds_conta = 'CAIXA " + n +
                                "'")));
    qv::finance::receber::FormasRecebimento f;
    f.dinheiro = *qv::data::Currency::Parse("1851,84");
    j.SetFormas(f);
    Foto(j, "15-recebimento-titulo");
    ASSERT_TRUE(j.GravaRecebimento()) << Caixas();
    EXPECT_EQ(Valor("SELECT tre_fl_status || ' ' || trim_scale(tre_vl_recebido) FROM titulo_receber WHERE "
                    "tre_cd_titulo_receber = " + titulo),
              "R 1851.84");
    j.close();
  }

  // The cash closing confers the shifts of the point of sale, which writes them; the back office opens
  // none, so on a fresh installation the window opens on an empty list and says nothing is wrong.
  {
    ui_->clear();
    auto& j = Abre<qv::finance::TForm_Fecha_Caixa>("TForm_Fecha_Caixa");
    j.Pesquisar();
    EXPECT_EQ(Caixas(), "");
    Foto(j, "16-fechamento-caixa");
    j.close();
  }

  // The hub's order totals per group for today: the product's group and the sale.
  {
    qv::reports::TForm_Base_Relatorio hub;
    hub.resize(1024, 640);
    hub.show();
    hub.findChild<QPushButton*>(QStringLiteral("nbiForm_Rel_GrupoPorPedido"))->click();
    auto* dialogo = hub.findChild<qv::reports::TForm_Rel_Declarativo*>(QStringLiteral("Form_Rel_GrupoPorPedido"));
    ASSERT_NE(dialogo, nullptr);
    for (const char* nome : {"dedtDataInicial", "dedtDataFinal"})
      dialogo->findChild<QDateEdit*>(QString::fromLatin1(nome))->setDate(QDate::currentDate());
    dialogo->findChild<QPushButton*>(QStringLiteral("cxButton2"))->click();
    auto* v = dynamic_cast<qv::reports::TVisualizadorRelatorio*>(hub.Report());
    ASSERT_NE(v, nullptr) << Caixas();
    const std::string texto = report::LaidOutText(v->Relatorio().Montado());
    EXPECT_NE(texto.find("CAMINHO " + n + " | R$1.851,84"), std::string::npos) << texto;
    Foto(hub, "17-relatorio");
  }
}

}  // namespace
