// The CT-e window against the local application server and PostgreSQL, offscreen: the search
// panel's defaults and rules, the refused empty number, and the list of the company's documents of
// the configured environment with the kinds, statuses, colours and origin numbers it shows.
#include "fiscal/cte/janelas/Form_Cadastro_CTe.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QComboBox>
#include <QDateEdit>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>

#include <fstream>

#include "core/base/Erros.h"
#include "core/forms/BarraPagina.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/gui/tests/PesquisaTeste.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "fiscal/cte/janelas/CTeXML.h"
#include "fiscal/cte/janelas/Form_Cadastro_Cc_Cte.h"
#include "fiscal/cte/modelo/CTeDoEDI.h"
#include "fiscal/cte/janelas/Form_Input_Faturamento_CTe.h"
#include "fiscal/cte/janelas/JanelasCTe.h"
#include "fiscal/cte/modelo/RegrasCTe.h"
#include "fiscal/cte/janelas/tests/JanelaCTeTeste.h"
#include "registers/janelas/Form_Cadastro_Pessoa.h"
#include "registers/janelas/JanelasCadastro.h"
#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/FakeUiService.h"
#include "reports/Consulta.h"
#include "tests/support/TestEnv.h"

namespace qv::cte {
namespace {

using qv::data::Variant;
using teste::NumeroSerieConfirmado;
using teste::XmlNFe;

// An origin kind as a room above registers one: here the trips' table, whose server refuses a second
// CT-e on a trip, with the class's field the record frees on a cancel.
const DescricaoOrigemCTe kOrigemDeTeste{
    .nome = "Viagem de teste",
    .classe = "TControleViagens",
    .tabela = "controleviagens",
    .colunaCodigo = "con_cd_controleviagens",
    .colunaCTe = "con_cd_codigo_cte",
    .campoCTe = "CODCTE",
    .espera = "Atualizando Controle de Viagens, aguarde...",
    .esperaLibera = "Atualizando controle viagens, aguarde...",
};

class Form_Cadastro_CTeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_cte_janela_db");
    dao_ = con_->dao.get();
    qv::core::TDAOConexao::SetInstancia(dao_);
    qv::core::SetNotificador([](qv::core::TMensagem, const std::string&, const std::string&) {});
    qv::datamodel::RegistraMapeamento();
    qv::core::gui::InstalaServicosGui();
    auto ui = std::make_unique<qv::ui::FakeUiService>();
    uiAnterior_ = qv::ui::setService(std::move(ui));
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    empresa_ = qvnettest::NovaEmpresa(560000);
    sessao_ = std::make_unique<qvnettest::SessaoEmpresa>(con_->sessao->servidor_, empresa_);
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento d) {
      return d == qv::reports::adCTe ? 2 : 1;
    });
    RegistraJanelasCTe();
    RegistraOrigemCTe(kOrigemDeTeste);
  }

  void TearDown() override {
    janela_.reset();
    if (!raiz_.isEmpty()) {
      qv::os::InstallRoot::SetCaminho({});
      QDir(raiz_).removeRecursively();
      qv::core::gui::TRegistroJanelas::Remove("TForm_NumeroSerie");
    }
    if (dao_) {
      try {
        // Authorised documents go by the owner's road: no workstation may delete them.
        qvtest::ownerSqlSemGuarda(*qvtest::serverEnv(),
                                  "DELETE FROM controleviagens WHERE con_cd_empresa = " + E() +
                                      "; DELETE FROM cte_carta_correcao WHERE ccc_cd_empresa = " + E() +
                                      "; DELETE FROM veiculo WHERE vei_cd_empresa = " + E() +
                                      "; DELETE FROM cte WHERE cte_cd_empresa = " + E());
        Executa({"DELETE FROM pessoa WHERE pes_cd_rede = " + E(), "DELETE FROM empresa WHERE emp_cd_empresa = " + E(),
                 "DELETE FROM rede WHERE red_cd_rede = " + E()});
      } catch (...) {
      }
    }
    qv::reports::TConsulta::SetFonteAmbiente({});
    if (uiAnterior_) qv::ui::setService(std::move(uiAnterior_));
    sessao_.reset();
    qv::core::SetNotificador({});
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  std::string E() const { return std::to_string(empresa_); }
  // Rows under keys of the test's own, which no session may choose: written by the owner.
  void Dono(const std::vector<std::string>& sqls) {
    std::string todos;
    for (const auto& s : sqls) todos += (todos.empty() ? "" : "; ") + s;
    qvtest::ownerSql(*env_, todos);
  }
  void Executa(const std::vector<std::string>& sqls) {
    dao_->AbreTransacaoWeb();
    for (const auto& s : sqls)
      if (!qvnettest::EscreveReferencia(s)) dao_->SQLOpenExecute(s, true, nullptr, "Teste");
    ASSERT_TRUE(dao_->ComiteWeb("Teste"));
  }
  TForm_Cadastro_CTe& Janela() {
    if (!janela_) {
      janela_ = std::make_unique<TForm_Cadastro_CTe>();
      janela_->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *janela_;
  }
  std::string Celula(int linha, const char* campo) {
    auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(Janela().Grid()->model());
    return m->data(m->index(linha, m->ColunaDoCampo(campo))).toString().toStdString();
  }
  QColor Cor(int linha, const char* campo) { return Janela().CorDaCelula(linha, campo); }
  std::string Valor(const std::string& sql) {
    qv::data::DataSet ds;
    dao_->SQLOpenExecute(sql, false, &ds, "Teste");
    return ds.IsEmpty() || ds.Fields(0).IsNull() ? std::string() : ds.Fields(0).AsString();
  }
  // A client of the company's network with its main address in a municipality.
  std::int64_t Cliente(const std::string& nome, int codigo, int municipio, const char* uf) {
    Executa({"INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_rede, pes_cd_codigo_externo, pes_fl_cliente, "
             "pes_fl_tipopessoa) VALUES ('" + nome + "', " + E() + ", " + E() + ", " + std::to_string(codigo) +
             ", 'S', 'J')"});
    const std::string p =
        Valor("SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_rede = " + E() + " AND pes_cd_codigo_externo = " +
              std::to_string(codigo));
    Executa({"INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_uf, "
             "end_cd_municipio, end_ds_cep, end_fl_endereco_principal) VALUES (" + p + ", 'RUA UM', 10, 'CENTRO', '" + uf +
             "', " + std::to_string(municipio) + ", '29000-000', true)"});
    return std::stoll(p);
  }
  void Digita(const char* nome, const QString& texto, bool enter = false) {
    teste::Digita(Janela(), nome, texto, enter);
  }
  void Escolhe(const char* nome, const QString& texto) { teste::Escolhe(Janela(), nome, texto); }
  void Clica(const char* nome) { teste::Clica(Janela(), nome); }

  // A carrier of Vitória (ES) with a sender and a recipient among its clients, its numbering dialog
  // as the user confirms it, and an installation whose code lists come from the server into a
  // cache of its own.
  void Transportadora();
  // A road CT-e typed as the user would: the parties by their codes, the sender paying, one NF-e,
  // the product, a freight of 1.000,00 with a toll of 50,00 and, with `quantidade`, 150 kg of cargo.
  void PreencheDocumento(bool quantidade);
  // A document typed and saved through the window, then authorised as the authority's answer
  // leaves it (status "A" and `chave`); its key.
  std::string Autorizado(const std::string& chave);
  // Runs a command of the tools' menu on the listed document of `codigo`, answering Yes when asked.
  void Aciona(const std::string& codigo, const char* acao, bool sim = false);
  std::int64_t remetente_ = 0, destinatario_ = 0;
  QString raiz_;

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  qv::core::TDAOConexao* dao_ = nullptr;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao_;
  std::unique_ptr<qv::ui::UiService> uiAnterior_;
  std::unique_ptr<TForm_Cadastro_CTe> janela_;
  int empresa_ = 0;
};

TEST_F(Form_Cadastro_CTeTest, PanelStartsOnTheLastFifteenDaysAndNumberExcludesDates) {
  auto& j = Janela();
  const QDate hoje = QDate::currentDate();
  EXPECT_TRUE(j.FiltroData()->isChecked());
  EXPECT_EQ(j.Inicio()->date(), hoje.addDays(-15));
  EXPECT_EQ(j.Fim()->date(), hoje);
  EXPECT_EQ(j.Status()->currentText(), QStringLiteral("Todos"));
  EXPECT_EQ(j.Tipo()->currentText(), QStringLiteral("Todos"));

  j.FiltroNumero()->setChecked(true);
  EXPECT_FALSE(j.FiltroData()->isChecked());
  EXPECT_FALSE(j.Inicio()->isEnabled());
  EXPECT_FALSE(j.Numero()->isReadOnly());
  try {
    j.Pesquisar();
    ADD_FAILURE() << "an empty number searched";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(std::string(e.what()), "Atenção\rDigite o número do CT-e");
  }

  // Another opening of the panel starts from the defaults again.
  j.Numero()->setText(QStringLiteral("12"));
  j.Tipo()->setCurrentIndex(5);
  j.ExibeAbaPesquisa(true);
  EXPECT_TRUE(j.FiltroData()->isChecked());
  EXPECT_FALSE(j.FiltroNumero()->isChecked());
  EXPECT_TRUE(j.Numero()->text().isEmpty());
  EXPECT_EQ(j.Tipo()->currentIndex(), 0);
}

TEST_F(Form_Cadastro_CTeTest, ListShowsTheCompanysDocumentsWithKindsStatusesAndOrigins) {
  const auto c = [this](int i) { return std::to_string(empresa_ * 10LL + i); };
  const std::string chave = "32261112345678000190570010000004561000004566";
  const std::string hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
  const auto insere = [&](int i, int numero, int tipo, const char* status, int ambiente, const std::string& extra,
                          const std::string& valores) {
    return "INSERT INTO cte (cte_cd_cte, cte_cd_empresa, cte_fl_ambiente, cte_cd_serie, cte_cd_nct, cte_cd_tpcte, "
           "cte_fl_status, cte_dt_dhemi" +
           extra + ") VALUES (" + c(i) + ", " + E() + ", " + std::to_string(ambiente) + ", 1, " +
           std::to_string(numero) + ", " + std::to_string(tipo) + ", '" + status + "', '" + hoje + " 23:30'" +
           valores + ")";
  };
  Dono({insere(1, 456, 0, "A", 2, ", cte_ds_chave", ", '" + chave + "'"),
           insere(2, 457, 1, "G", 2, ", cte_cd_cte_vinculado", ", " + c(1)),
           insere(3, 458, 2, "C", 2, ", cte_ds_refcteanu", ", '" + chave + "'"),
           insere(4, 459, 4, "X", 2, "", ""),
           // Another environment is not listed.
           insere(5, 900, 0, "A", 1, "", "")});
  auto& j = Janela();
  EXPECT_FALSE(j.Pesquisar()) << "the base does not look for a saved record again";
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 4);
  EXPECT_EQ(j.cdsPesquisa.FieldByName("NUMERO").AsInteger(), 459) << "the list ends on its last row";
  EXPECT_EQ(Celula(0, "STATUS_STR"), "Autorizado");
  EXPECT_EQ(Cor(0, "STATUS_STR"), QColor(Qt::darkGreen));
  EXPECT_EQ(Celula(1, "TIPOCTE_STR"), "Complementar");
  EXPECT_EQ(Celula(1, "NUMERODOC"), "456");
  EXPECT_EQ(Celula(1, "STATUS_STR"), "Não Processado");
  EXPECT_EQ(Cor(1, "STATUS_STR"), QColor(Qt::black));
  EXPECT_EQ(Celula(2, "STATUS_STR"), "Cancelado");
  EXPECT_EQ(Cor(2, "STATUS_STR"), QColor(Qt::red));
  EXPECT_EQ(Celula(2, "NUMERODOC"), "456");
  EXPECT_EQ(Celula(3, "TIPOCTE_STR"), "Inutilização");
  EXPECT_EQ(Celula(3, "STATUS_STR"), "Autorizado");
  EXPECT_NE(j.BarraPagina()->Texto().indexOf(QStringLiteral("4")), -1) << j.BarraPagina()->Texto().toStdString();
  j.resize(1024, 640);
  j.show();
  QApplication::processEvents();
  QDir().mkpath(QStringLiteral(QV_CTE_ARTEFACTS));
  EXPECT_TRUE(j.grab().save(QStringLiteral(QV_CTE_ARTEFACTS "/cte-pesquisa.png")));
  j.hide();

  // Kind and status filters; a document issued late on the last day is within the range.
  j.Tipo()->setCurrentIndex(5);
  j.Pesquisar();
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(j.cdsPesquisa.FieldByName("NUMERO").AsInteger(), 459);
  j.Tipo()->setCurrentIndex(0);
  j.Status()->setCurrentIndex(3);
  j.Pesquisar();
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(j.cdsPesquisa.FieldByName("NUMERO").AsInteger(), 458);
  j.FiltroNumero()->setChecked(true);
  j.Numero()->setText(QStringLiteral("457"));
  j.Pesquisar();
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(j.cdsPesquisa.FieldByName("NUMERO").AsInteger(), 457) << "the number ignores the status filter";

  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_CTe"));
}

// More documents than a page: the list reads 500 at a time by series, number and key, each page
// starting after the last row read, so every document comes once and in that order, and the count
// is the whole search's. The keys are given in no relation to that order. Another workstation
// deleting documents already listed, between two pages, makes the next pages skip none.
TEST_F(Form_Cadastro_CTeTest, MoreDocumentsThanAPageComeOnceEachBySeriesAndNumber) {
  const std::string hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
  // Keys of this company's own range, within a 32-bit key; 7919 is prime to 1203, so the keys are
  // the numbers 0..1202 shuffled.
  const std::string base = std::to_string(1000000000LL + (empresa_ % 100000) * 2000LL);
  // 1,203 documents: series 2 numbers 1..600, then series 1 numbers 1..603.
  Dono({"INSERT INTO cte (cte_cd_cte, cte_cd_empresa, cte_fl_ambiente, cte_cd_serie, cte_cd_nct, cte_cd_tpcte, "
           "cte_fl_status, cte_dt_dhemi) SELECT " + base + " + (g * 7919) % 1203, " + E() +
           ", 2, CASE WHEN g <= 600 THEN 2 ELSE 1 END, CASE WHEN g <= 600 THEN g ELSE g - 600 END, 0, "
           "CASE WHEN g % 10 = 0 THEN 'C' ELSE 'A' END, '" + hoje + " 10:00' FROM generate_series(1, 1203) g"});
  auto& j = Janela();
  j.Pesquisar();
  EXPECT_EQ(j.cdsPesquisa.RecordCount(), 500);
  EXPECT_EQ(j.BarraPagina()->Texto().toStdString(), "Exibindo 500 de 1.203 CT-e");
  ASSERT_TRUE(j.BarraPagina()->BotaoMais()->isEnabled());
  // Another workstation's documents gone meanwhile (by the owner: they are authorised).
  qvtest::ownerSqlSemGuarda(*qvtest::serverEnv(), "DELETE FROM cte WHERE cte_cd_empresa = " + E() +
                                                      " AND cte_cd_serie = 1 AND cte_cd_nct <= 10");
  j.BarraPagina()->BotaoMais()->click();
  j.BarraPagina()->BotaoMais()->click();
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 1203);
  EXPECT_EQ(j.BarraPagina()->Texto().toStdString(), "Exibindo 1.203 de 1.203 CT-e");
  EXPECT_FALSE(j.BarraPagina()->BotaoMais()->isEnabled());
  // In the order they came: series 1 (1..603), then series 2 (1..600).
  std::vector<std::pair<std::int64_t, std::int64_t>> lidos;
  std::set<std::int64_t> chaves;
  j.cdsPesquisa.SetIndexFieldNames("");
  for (j.cdsPesquisa.First(); !j.cdsPesquisa.Eof(); j.cdsPesquisa.Next()) {
    lidos.emplace_back(j.cdsPesquisa.FieldByName("SERIE").AsInteger(), j.cdsPesquisa.FieldByName("NUMERO").AsInteger());
    chaves.insert(j.cdsPesquisa.FieldByName("CODIGO").AsInteger());
  }
  std::vector<std::pair<std::int64_t, std::int64_t>> esperado;
  for (int n = 1; n <= 603; ++n) esperado.emplace_back(1, n);
  for (int n = 1; n <= 600; ++n) esperado.emplace_back(2, n);
  EXPECT_EQ(lidos, esperado);
  EXPECT_EQ(chaves.size(), 1203u) << "no document twice";
  // The texts of the rows of a later page are there too.
  EXPECT_EQ(Celula(1202, "STATUS_STR"), "Cancelado") << "series 2 number 600";
  EXPECT_EQ(Celula(1201, "STATUS_STR"), "Autorizado");
}

// The list says "Geradas", but another workstation has sent the document since: editing reads the
// status with the record and keeps the save off; an authorised document is not deleted, a generated
// one without a key is.
TEST_F(Form_Cadastro_CTeTest, StatusReadWithTheRecordGuardsEditingAndDeleting) {
  const std::string hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
  const auto c = [this](int i) { return std::to_string(empresa_ * 10LL + i); };
  for (int i : {1, 2})
    Dono({"INSERT INTO cte (cte_cd_cte, cte_cd_empresa, cte_fl_ambiente, cte_cd_serie, cte_cd_nct, cte_cd_tpcte, "
             "cte_fl_status, cte_dt_dhemi) VALUES (" +
             c(i) + ", " + E() + ", 2, 1, " + std::to_string(600 + i) + ", 0, 'G', '" + hoje + " 10:00')"});
  auto& j = Janela();
  j.Pesquisar();
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 2);
  Executa({"UPDATE cte SET cte_fl_status = 'A' WHERE cte_cd_cte = " + c(1)});
  j.cdsPesquisa.First();
  EXPECT_EQ(j.cdsPesquisa.FieldByName("STATUS").AsString(), "G") << "the list is stale";
  auto* ui = static_cast<qv::ui::FakeUiService*>(&qv::ui::service());
  j.BT_EDITARClick();
  ASSERT_FALSE(ui->boxes().empty());
  EXPECT_EQ(ui->boxes().back().text.toStdString(), "Este CT-e está Autorizado, não é possível realizar alterações. ");
  ui->defaultAnswer = true;
  j.btnCancelarClick();
  Dono({"INSERT INTO controleviagens (con_cd_controleviagens, con_cd_empresa, con_dt_emissao, con_vl_total, "
           "con_fl_faturado, con_cd_codigo_cte) VALUES (" +
           c(1) + ", " + E() + ", '" + hoje + "', 0, 'N', " + c(2) + ")"});

  j.Pesquisar();
  j.cdsPesquisa.First();
  EXPECT_FALSE(j.Excluir());
  EXPECT_NE(ui->boxes().back().text.toStdString().find("CT-e já autorizado"), std::string::npos);
  j.cdsPesquisa.Last();
  EXPECT_TRUE(j.Excluir());
  qv::data::DataSet ds;
  dao_->SQLOpenExecute("SELECT cte_cd_nct FROM cte WHERE cte_cd_empresa = " + E() + " ORDER BY 1", false, &ds,
                       "Teste");
  ASSERT_EQ(ds.RecordCount(), 1);
  EXPECT_EQ(ds.Fields(0).AsInteger(), 601) << "only the generated document went";
  qv::data::DataSet viagem;
  dao_->SQLOpenExecute("SELECT con_cd_codigo_cte FROM controleviagens WHERE con_cd_controleviagens = " + c(1), false,
                       &viagem, "Teste");
  ASSERT_EQ(viagem.RecordCount(), 1);
  EXPECT_EQ(viagem.Fields(0).AsInteger(), 0) << "the trip let go of the deleted CT-e";
}

// The window with a message box of `icone` and `texto` centred over it, as the user sees it, saved in the
// artefacts for people to look at (the test's UI service shows no box of its own).
void CapturaComCaixa(QWidget& j, QMessageBox::Icon icone, const QString& texto, const char* arquivo) {
  QDir().mkpath(QStringLiteral(QV_CTE_ARTEFACTS));
  QMessageBox caixa(icone, QStringLiteral("Quorvane"), texto, QMessageBox::Ok, &j);
  caixa.show();
  QApplication::processEvents();
  caixa.move(j.mapToGlobal(QPoint((j.width() - caixa.width()) / 2, (j.height() - caixa.height()) / 2)));
  QApplication::processEvents();
  QPixmap tela = j.grab();
  QPainter p(&tela);
  p.drawPixmap(caixa.geometry().topLeft() - j.mapToGlobal(QPoint(0, 0)), caixa.grab());
  p.end();
  EXPECT_TRUE(tela.save(QStringLiteral(QV_CTE_ARTEFACTS "/") + QString::fromUtf8(arquivo)));
}

// A CT-e the window lets through to the delete (a voided number carries no key to ask the authority
// about) is still kept by the database, and the user reads the database's own words, not a general
// "already used"; a draft beside it goes.
TEST_F(Form_Cadastro_CTeTest, AProcessedCTeTheWindowLetsThroughIsKeptAndTheDatabaseSaysWhy) {
  const std::string hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
  const auto c = [this](int i) { return std::to_string(empresa_ * 10LL + i); };
  for (int i : {1, 2})
    Dono({"INSERT INTO cte (cte_cd_cte, cte_cd_empresa, cte_fl_ambiente, cte_cd_serie, cte_cd_nct, cte_cd_tpcte, "
          "cte_fl_status, cte_dt_dhemi) VALUES (" +
          c(i) + ", " + E() + ", 2, 1, " + std::to_string(700 + i) + ", 0, 'N', '" + hoje + " 10:00')"});
  // The first one's number voided at the authority (answer 102), written as the XML update writes it.
  Executa({"UPDATE cte SET cte_fl_status = 'I' WHERE cte_cd_cte = " + c(1)});
  auto& j = Janela();
  j.resize(1024, 640);
  j.Pesquisar();
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 2);
  auto* ui = static_cast<qv::ui::FakeUiService*>(&qv::ui::service());
  ui->defaultAnswer = true;
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(c(1)))}));
  ui->clear();
  j.BT_EXCLUIRClick();
  EXPECT_EQ(Valor("SELECT count(*) FROM cte WHERE cte_cd_cte = " + c(1)), "1");
  ASSERT_FALSE(ui->boxes().empty());
  const QString dito = ui->boxes().back().text;
  EXPECT_EQ(ui->boxes().back().kind, qv::ui::MessageKind::Error);
  EXPECT_TRUE(dito.startsWith(QStringLiteral("CT-e 701 já processado (status I): não pode ser excluído.")))
      << dito.toStdString();
  for (const auto& b : ui->boxes()) EXPECT_FALSE(b.text.contains(QStringLiteral("já utilizado"))) << b.text.toStdString();
  // The box as the user sees it over the window, for people to look at.
  CapturaComCaixa(j, QMessageBox::Critical, dito.section(u'\r', 0, 0), "cte-exclusao-recusada-1024x640.png");
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(c(2)))}));
  ui->clear();
  j.BT_EXCLUIRClick();
  EXPECT_EQ(Valor("SELECT count(*) FROM cte WHERE cte_cd_cte = " + c(2)), "0") << "the draft went";
}

// A company's first CT-e, typed through the window: the numbering dialog, the parties by their
// codes proposing the places, an NF-e carried, the cargo, the freight with a component and the
// ICMS of the configuration; a save without cargo quantity is refused with nothing written, then
// the document is saved with its lists and is listed.
void Form_Cadastro_CTeTest::Transportadora() {
  qv::core::gui::TRegistroJanelas::Registra(
      "TForm_NumeroSerie", [](QWidget* dono) -> QWidget* { return new NumeroSerieConfirmado(dono); }, false);
  qvtest::ownerSql(*env_, qvnettest::InsereRede(empresa_) +
                              "; INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede, emp_cd_municipio) "
                              "VALUES (" + E() + ", 'TRANSPORTES VITORIA', " + E() + ", 3205309)");
  remetente_ = Cliente("MADEIREIRA NORTE LTDA", 701, 3205309, "ES");
  destinatario_ = Cliente("MOVEIS DO SUL SA", 702, 3550308, "SP");
  raiz_ = QDir::tempPath() + "/qv_cte_dados_" + QString::number(empresa_);
  // A fresh install: nothing cached by an earlier run whose company had the same key.
  QDir(raiz_).removeRecursively();
  QDir().mkpath(raiz_ + "/Auxiliares");
  qv::os::InstallRoot::SetCaminho(raiz_.toStdString());
}

std::string Form_Cadastro_CTeTest::Autorizado(const std::string& chave) {
  auto& j = Janela();
  j.BT_INSERIRClick();
  PreencheDocumento(true);
  j.btnSalvarClick();
  const std::string codigo = Valor("SELECT max(cte_cd_cte) FROM cte WHERE cte_cd_empresa = " + E());
  EXPECT_FALSE(codigo.empty());
  if (!codigo.empty())
    Executa({"UPDATE cte SET cte_fl_status = 'A', cte_ds_chave = '" + chave + "' WHERE cte_cd_cte = " + codigo});
  return codigo;
}

void Form_Cadastro_CTeTest::Aciona(const std::string& codigo, const char* acao, bool sim) {
  auto& j = Janela();
  auto* ui = static_cast<qv::ui::FakeUiService*>(&qv::ui::service());
  j.Pesquisar();
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(codigo))}));
  ui->clear();
  if (sim) ui->answer(true);
  auto* a = j.findChild<QAction*>(QString::fromLatin1(acao));
  ASSERT_NE(a, nullptr) << acao;
  a->trigger();
}

void Form_Cadastro_CTeTest::PreencheDocumento(bool quantidade) {
  Digita("edtCodRemetente", QStringLiteral("701"), true);
  Digita("edtCodDestinatario", QStringLiteral("702"), true);
  Escolhe("lcbTomador", QStringLiteral("Remetente"));
  Clica("btnAdicionarNFE");
  Digita("edtChaveNFe", QStringLiteral("35240312345678000190550010000000011234567897"));
  Digita("edtPesoNFe", QStringLiteral("150"));
  Digita("edtValorNFe", QStringLiteral("8500,00"));
  Clica("btnGravarNFE");
  Digita("edtProdutoPredominante", QStringLiteral("MOVEIS"));
  Digita("edtValorFrete", QStringLiteral("1000,00"));
  Digita("edtDespesaNome", QStringLiteral("PEDAGIO"));
  Digita("edtDespesaValor", QStringLiteral("50,00"));
  Clica("btn1");
  if (!quantidade) return;
  Digita("edtQuantidade", QStringLiteral("150"));
  Escolhe("cbTipoMedida", QStringLiteral("Quilo(s)"));
  Clica("btn16");
}

// A paper note being typed shows its fields, the packing list, the order and the SUFRAMA PIN among them,
// two to a row, with the page still whole at 1024×640; what is typed is kept in the note.
TEST_F(Form_Cadastro_CTeTest, APaperNoteTakesItsPackingListOrderAndSuframaPinAndFitsTheScreen) {
  Transportadora();
  auto& j = Janela();
  j.BT_INSERIRClick();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  j.resize(1024, 640);
  j.show();
  j.PaginasDados()->setCurrentWidget(j.findChild<QWidget*>(QStringLiteral("tsDocumentosVinculados")));
  auto* documentos = j.findChild<QTabWidget*>(QStringLiteral("pcDocumentos"));
  ASSERT_NE(documentos, nullptr);
  documentos->setCurrentWidget(j.findChild<QWidget*>(QStringLiteral("tsNF")));
  Clica("btnAdicionarNF");
  QApplication::processEvents();
  for (const auto& [nome, texto] : {std::pair{"edtRomaneioNF", "R-17"}, {"edtPedidoNF", "PED-9"}, {"edtPinSuframaNF", "123456"}}) {
    auto* e = j.findChild<QLineEdit*>(QString::fromLatin1(nome));
    ASSERT_NE(e, nullptr) << nome;
    EXPECT_TRUE(e->isVisible()) << nome;
    Digita(nome, QString::fromLatin1(texto));
  }
  EXPECT_EQ(j.cdsNFCte.FieldByName("NUMEROROMANEIO").AsString() + " " + j.cdsNFCte.FieldByName("NUMEROPEDIDO").AsString() +
                " " + j.cdsNFCte.FieldByName("PINSUFRAMA").AsString(),
            "R-17 PED-9 123456");
  QApplication::processEvents();
  QDir().mkpath(QStringLiteral(QV_CTE_ARTEFACTS));
  EXPECT_TRUE(j.grab().save(QStringLiteral(QV_CTE_ARTEFACTS "/cte-nota-papel.png")));
  auto* rolagem = j.findChild<QScrollArea*>(QStringLiteral("cxPageControl1Rolagem"));
  ASSERT_NE(rolagem, nullptr);
  EXPECT_EQ(rolagem->verticalScrollBar()->maximum(), 0)
      << "shown " << rolagem->viewport()->height() << " px of " << rolagem->widget()->minimumSizeHint().height();
  Clica("btnCancelarNF");
}

// An "other" document is described only when its type is 99 ("Outros"): the description is hidden for
// every other type, shown and required for 99, and hidden again when the type changes back.
TEST_F(Form_Cadastro_CTeTest, AnOtherDocumentAsksForItsDescriptionOnlyForType99) {
  Transportadora();
  auto& j = Janela();
  j.BT_INSERIRClick();
  j.resize(1024, 640);
  j.show();
  j.PaginasDados()->setCurrentWidget(j.findChild<QWidget*>(QStringLiteral("tsDocumentosVinculados")));
  j.findChild<QTabWidget*>(QStringLiteral("pcDocumentos"))->setCurrentWidget(j.findChild<QWidget*>(QStringLiteral("tsNFOutros")));
  Clica("btnAdicionarNFOutros");
  QApplication::processEvents();
  auto* descricao = j.findChild<QLineEdit*>(QStringLiteral("edtDescricaoOutros"));
  ASSERT_NE(descricao, nullptr);
  QLabel* rotulo = nullptr;
  for (auto* l : j.findChildren<QLabel*>())
    if (l->buddy() == descricao) rotulo = l;
  ASSERT_NE(rotulo, nullptr);
  EXPECT_FALSE(descricao->isVisible()) << "a new line has no type 99 yet";
  for (const auto& [tipo, visivel] : {std::pair{"CTRC", false}, {"Outros", true}, {"NF Modelo 7", false}, {"Outros", true}}) {
    Escolhe("lcbTipoDocumentoOutros", QString::fromUtf8(tipo));
    QApplication::processEvents();
    EXPECT_EQ(descricao->isVisible(), visivel) << tipo;
    EXPECT_EQ(rotulo->isVisible(), visivel) << tipo;
    QDir().mkpath(QStringLiteral(QV_CTE_ARTEFACTS));
    j.grab().save(QStringLiteral(QV_CTE_ARTEFACTS "/cte-outros-documentos-") + (visivel ? "99" : "outro") + ".png");
  }
  Digita("edtNumeroOutros", QStringLiteral("77"));
  Clica("btnGravarNFOutros");
  EXPECT_EQ(j.cdsNFOutrosCte.State(), qv::data::DataSetState::dsInsert) << "type 99 with no description is not kept";
  Digita("edtDescricaoOutros", QStringLiteral("RECIBO"));
  Clica("btnGravarNFOutros");
  EXPECT_EQ(j.cdsNFOutrosCte.State(), qv::data::DataSetState::dsBrowse);
  EXPECT_EQ(j.cdsNFOutrosCte.FieldByName("DESCRICAO").AsString(), "RECIBO");
  Clica("btnAlterarNFOutros");
  QApplication::processEvents();
  EXPECT_TRUE(descricao->isVisible()) << "a saved line of type 99 shows its description again";
  Clica("btnCancelarNFOutros");
}

TEST_F(Form_Cadastro_CTeTest, NewDocumentTypedInTheWindowIsSavedWithItsLists) {
  Transportadora();
  const auto remetente = remetente_;
  const auto destinatario = destinatario_;
  auto* ui = static_cast<qv::ui::FakeUiService*>(&qv::ui::service());
  auto& j = Janela();
  j.BT_INSERIRClick();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados()) << (ui->lastBox() ? ui->lastBox()->text.toStdString() : "");
  EXPECT_EQ(NumeroSerieConfirmado::tipoPedido, 2) << "the dialog numbers CT-e";
  EXPECT_EQ(j.cdsDados.FieldByName("NUMERO").AsInteger(), 1);
  EXPECT_EQ(j.cdsDados.FieldByName("MODELO").AsInteger(), 57);
  EXPECT_EQ(j.cdsDados.FieldByName("STATUS").AsString(), "N");

  Digita("edtCodRemetente", QStringLiteral("701"), true);
  EXPECT_EQ(j.cdsDados.FieldByName("NOMEREMETENTE").AsString(), "MADEIREIRA NORTE LTDA");
  EXPECT_EQ(j.cdsDados.FieldByName("CODMUNINI").AsInteger(), 3205309) << "the sender proposes the collection";
  Digita("edtCodDestinatario", QStringLiteral("702"), true);
  EXPECT_EQ(j.cdsDados.FieldByName("CODDESTINATARIO").AsInteger(), destinatario);
  EXPECT_EQ(j.cdsDados.FieldByName("CODMUNFIM").AsInteger(), 3550308);
  Escolhe("lcbTomador", QStringLiteral("Remetente"));

  Clica("btnAdicionarNFE");
  Digita("edtChaveNFe", QStringLiteral("35240312345678000190550010000000011234567890"));
  Clica("btnGravarNFE");
  ASSERT_TRUE(ui->lastBox());
  EXPECT_EQ(ui->lastBox()->text.toStdString(), "Chave Inválida\rVerifique a chave!");
  Digita("edtChaveNFe", QStringLiteral("35240312345678000190550010000000011234567897"));
  Digita("edtPesoNFe", QStringLiteral("150"));
  Digita("edtValorNFe", QStringLiteral("8500,00"));
  Clica("btnGravarNFE");
  ASSERT_EQ(j.cdsNFeCte.RecordCount(), 1);
  EXPECT_DOUBLE_EQ(j.cdsDados.FieldByName("VALORCARGA").AsFloat(), 8500.0);
  EXPECT_DOUBLE_EQ(j.cdsDados.FieldByName("PESOTOTAL").AsFloat(), 150.0);
  {  // the list shows the key whole (it showed "3524031234…")
    auto* lista = j.findChild<QTableView*>(QStringLiteral("grNFE"));
    ASSERT_NE(lista, nullptr);
    const QString chave = lista->model()->index(0, 0).data().toString();
    EXPECT_EQ(chave.size(), 44);
    EXPECT_GE(lista->columnWidth(0), lista->fontMetrics().horizontalAdvance(chave));
  }

  Digita("edtProdutoPredominante", QStringLiteral("MOVEIS"));
  Digita("edtValorFrete", QStringLiteral("1000,00"));
  Digita("edtDespesaNome", QStringLiteral("PEDAGIO"));
  Digita("edtDespesaValor", QStringLiteral("50,00"));
  Clica("btn1");
  {  // the component's value reads as money, as the freight above it does (it read "50")
    auto* lista = j.findChild<QTableView*>(QStringLiteral("grDespesas"));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->model()->index(0, 1).data().toString().toStdString(), "R$ 50,00");
  }
  EXPECT_DOUBLE_EQ(j.cdsDados.FieldByName("VALORTOTAL").AsFloat(), 1050.0);
  EXPECT_DOUBLE_EQ(j.cdsDados.FieldByName("VALORRECEBER").AsFloat(), 1000.0);
  EXPECT_DOUBLE_EQ(j.cdsDados.FieldByName("BCICMS").AsFloat(), 1050.0);
  EXPECT_DOUBLE_EQ(j.cdsDados.FieldByName("VALORICMS").AsFloat(), 126.0) << "12 % of the configuration";
  EXPECT_EQ(j.findChild<QComboBox*>(QStringLiteral("lcbCST"))->currentText().left(2), QStringLiteral("00"))
      << "the CST of the configuration, from the server's table";
  // The CT-e section's default CFOP is a shipped row (nobody registered a CFOP on this install), 5.353;
  // collected in Espírito Santo and delivered in São Paulo the service is between states: its 6.353.
  EXPECT_EQ(j.findChild<QComboBox*>(QStringLiteral("lcbCFOP"))->currentText().left(5), QStringLiteral("6.353"));
  Digita("edtCodMunIni", QStringLiteral("3509502"), true);
  EXPECT_EQ(j.cdsDados.FieldByName("CODMUNINI").AsInteger(), 3509502);
  EXPECT_EQ(j.findChild<QComboBox*>(QStringLiteral("lcbCFOP"))->currentText().left(5), QStringLiteral("5.353"))
      << "collected in Campinas, delivered in São Paulo: within the state";
  EXPECT_EQ(j.cdsDados.FieldByName("CODCFOP").AsInteger(), 431);
  // The program's change of what the user typed is said, with its reason.
  ASSERT_TRUE(ui->lastBox());
  EXPECT_EQ(ui->lastBox()->text.toStdString(),
            "O CFOP 6.353 foi trocado por 5.353: a prestação começa e termina no mesmo estado.");
  Digita("edtCodMunIni", QStringLiteral("3205309"), true);
  EXPECT_EQ(j.findChild<QComboBox*>(QStringLiteral("lcbCFOP"))->currentText().left(5), QStringLiteral("6.353"));
  EXPECT_EQ(ui->lastBox()->text.toStdString(),
            "O CFOP 5.353 foi trocado por 6.353: a prestação começa e termina em estados diferentes.");
  const auto ditas = ui->boxes().size();
  Digita("edtCodMunIni", QStringLiteral("3205309"), true);
  EXPECT_EQ(ui->boxes().size(), ditas) << "a CFOP that stands is not spoken of";

  // At 1024×640 each page of the document shows whole: nothing below the window's foot to scroll to.
  j.resize(1024, 640);
  j.show();
  auto* rolagem = j.findChild<QScrollArea*>(QStringLiteral("cxPageControl1Rolagem"));
  ASSERT_NE(rolagem, nullptr);
  for (const char* aba : {"tsDadosPrincipal", "tsDocumentosVinculados", "tsValores", "tsMercadoria"}) {
    j.PaginasDados()->setCurrentWidget(j.findChild<QWidget*>(QString::fromLatin1(aba)));
    QApplication::processEvents();
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral(QV_CTE_ARTEFACTS));
    EXPECT_TRUE(j.grab().save(QStringLiteral(QV_CTE_ARTEFACTS "/cte-") + QString::fromLatin1(aba) + ".png"));
    EXPECT_EQ(rolagem->verticalScrollBar()->maximum(), 0)
        << aba << ": shown " << rolagem->viewport()->height() << " px of " << rolagem->widget()->minimumSizeHint().height();
  }
  // Another party as the taker adds its page to the parties': the data page still shows whole.
  j.PaginasDados()->setCurrentWidget(j.findChild<QWidget*>(QStringLiteral("tsDadosPrincipal")));
  Escolhe("lcbTomador", QStringLiteral("Outros"));
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_TRUE(j.grab().save(QStringLiteral(QV_CTE_ARTEFACTS "/cte-tomador-outros.png")));
  EXPECT_EQ(rolagem->verticalScrollBar()->maximum(), 0)
      << "taker Outros: shown " << rolagem->viewport()->height() << " px of " << rolagem->widget()->minimumSizeHint().height();
  Escolhe("lcbTomador", QStringLiteral("Remetente"));
  j.hide();

  // A required field left empty is named, with its tab in front: it was only painted red.
  Digita("edtProdutoPredominante", QString());
  j.PaginasDados()->setCurrentWidget(j.findChild<QWidget*>(QStringLiteral("tsValores")));
  ui->clear();
  j.btnSalvarClick();
  ASSERT_TRUE(ui->lastBox());
  EXPECT_EQ(ui->lastBox()->text.toStdString(), "Preencha o campo obrigatório: Produto predominante.");
  EXPECT_TRUE(j.PaginasDados()->currentWidget()->isAncestorOf(j.findChild<QWidget*>(QStringLiteral("edtProdutoPredominante"))));
  EXPECT_EQ(Valor("SELECT count(*) FROM cte WHERE cte_cd_empresa = " + E()), "0");
  Digita("edtProdutoPredominante", QStringLiteral("MOVEIS"));

  ui->clear();
  j.btnSalvarClick();
  ASSERT_TRUE(ui->lastBox());
  EXPECT_EQ(ui->lastBox()->text.toStdString(), "- Insira a quantidade de cargas");
  EXPECT_EQ(Valor("SELECT count(*) FROM cte WHERE cte_cd_empresa = " + E()), "0");
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaDados()) << "the document stays open";

  // The quantity typed and saved without its panel's "Gravar" goes with the document (it was lost,
  // and the save asked for it again); typed without its unit, the unit is named.
  Digita("edtQuantidade", QStringLiteral("150"));
  ui->clear();
  j.btnSalvarClick();
  ASSERT_TRUE(ui->lastBox());
  EXPECT_EQ(ui->lastBox()->text.toStdString(), "Preencha o campo obrigatório: Tipo de Medida.");
  EXPECT_TRUE(j.PaginasDados()->currentWidget()->isAncestorOf(j.findChild<QWidget*>(QStringLiteral("cbTipoMedida"))));
  EXPECT_EQ(Valor("SELECT count(*) FROM cte WHERE cte_cd_empresa = " + E()), "0");
  j.show();
  QApplication::processEvents();
  EXPECT_TRUE(j.grab().save(QStringLiteral(QV_CTE_ARTEFACTS "/cte-quantidade-sem-unidade.png")));
  j.hide();
  Escolhe("cbTipoMedida", QStringLiteral("Quilo(s)"));
  ui->clear();
  j.btnSalvarClick();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa())
      << (ui->lastBox() ? ui->lastBox()->text.toStdString() : "");
  const std::string cte = Valor("SELECT cte_cd_cte FROM cte WHERE cte_cd_empresa = " + E());
  ASSERT_FALSE(cte.empty());
  EXPECT_EQ(Valor("SELECT cte_cd_serie || '/' || cte_cd_nct || '/' || cte_cd_rem || '/' || cte_cd_dest || '/' || "
                  "cte_cd_cminini || '/' || cte_cd_cmunfim FROM cte WHERE cte_cd_cte = " + cte),
            "1/1/" + std::to_string(remetente) + "/" + std::to_string(destinatario) + "/3205309/3550308");
  EXPECT_EQ(Valor("SELECT round(cte_vl_vtprest, 2) || '/' || round(cte_vl_vicms, 2) || '/' || cte_cd_toma FROM cte "
                  "WHERE cte_cd_cte = " + cte),
            "1050.00/126.00/0");
  EXPECT_EQ(Valor("SELECT c.cfo_ds_cfop FROM cte JOIN auxiliares.cfop c ON c.cfo_cd_cfop = cte.cte_cd_cfop WHERE "
                  "cte.cte_cd_cte = " + cte),
            "6.353");
  EXPECT_EQ(Valor("SELECT cfe_ds_chave FROM cte_nfe WHERE cfe_cd_cte = " + cte),
            "35240312345678000190550010000000011234567897");
  // By the CT-e layout's infQ: unit code 01 is KG.
  EXPECT_EQ(Valor("SELECT qtc_cd_unid || ':' || qtc_vl_quant FROM cte_quantidade_carga WHERE qtc_cd_cte = " + cte), "1:150");
  EXPECT_EQ(Valor("SELECT count(*) FROM cte_despesa WHERE des_cd_cte = " + cte), "1");
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(j.cdsPesquisa.FieldByName("NOMEREMETENTE").AsString(), "MADEIREIRA NORTE LTDA");

  // Opened again and changed: the lists are written as they are now, none twice.
  j.BT_EDITARClick();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados()) << (ui->lastBox() ? ui->lastBox()->text.toStdString() : "");
  EXPECT_EQ(j.cdsNFeCte.RecordCount(), 1);
  EXPECT_EQ(j.cdsDespesaCte.RecordCount(), 1);
  // A component typed and saved without its panel's "Gravar" goes with the document too, counted in
  // the total; typed without its value, the value is named.
  Digita("edtDespesaNome", QStringLiteral("SEGURO"));
  ui->clear();
  j.btnSalvarClick();
  ASSERT_TRUE(ui->lastBox());
  EXPECT_EQ(ui->lastBox()->text.toStdString(), "Preencha o campo obrigatório: Valor do componente.");
  EXPECT_EQ(Valor("SELECT count(*) FROM cte_despesa WHERE des_cd_cte = " + cte), "1");
  Digita("edtDespesaValor", QStringLiteral("25,00"));
  ui->clear();
  j.btnSalvarClick();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa())
      << (ui->lastBox() ? ui->lastBox()->text.toStdString() : "");
  EXPECT_EQ(Valor("SELECT count(*) FROM cte_despesa WHERE des_cd_cte = " + cte), "2");
  EXPECT_EQ(Valor("SELECT count(*) FROM cte_nfe WHERE cfe_cd_cte = " + cte), "1");
  EXPECT_EQ(Valor("SELECT count(*) FROM cte_quantidade_carga WHERE qtc_cd_cte = " + cte), "1");
  EXPECT_EQ(Valor("SELECT round(cte_vl_vtprest, 2) || '' FROM cte WHERE cte_cd_cte = " + cte), "1075.00");
}

// A party's code typed on the keyboard and Enter, in each of the five parts, as a user fills a new CT-e
// on a screen of 1024x640: the window stays up and picks the party (the part without a box, the other
// taker, once read past the boxes and connected its editor's signals to a stray slot, which crashed the
// window at the first code typed).
TEST_F(Form_Cadastro_CTeTest, APartysCodeTypedWithTheKeyboardAndEnterPicksItInEveryPart) {
  Transportadora();
  auto* ui = static_cast<qv::ui::FakeUiService*>(&qv::ui::service());
  auto& j = Janela();
  j.resize(1024, 640);
  j.show();
  j.BT_INSERIRClick();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados()) << (ui->lastBox() ? ui->lastBox()->text.toStdString() : "");
  Escolhe("lcbTomador", QStringLiteral("Outros"));
  const struct {
    const char* caixa;
    const char* editor;
    const char* nome;
    const char* codigo;
    const char* esperado;
  } partes[] = {
      {nullptr, "edtCodRemetente", "NOMEREMETENTE", "701", "MADEIREIRA NORTE LTDA"},
      {nullptr, "edtCodDestinatario", "NOMEDESTINATARIO", "702", "MOVEIS DO SUL SA"},
      {"chkPossuiEXPEDIDOR", "edtCodExpedidor", "NOMEEXPEDIDOR", "702", "MOVEIS DO SUL SA"},
      {"chkPossuiRECEBEDOR", "edtCodRecebedor", "NOMERECEBEDOR", "701", "MADEIREIRA NORTE LTDA"},
      {nullptr, "edtCodTomador4", "NOMETOMADOR4", "701", "MADEIREIRA NORTE LTDA"},
  };
  for (const auto& p : partes) {
    SCOPED_TRACE(p.editor);
    if (p.caixa) {
      auto* caixa = j.findChild<QCheckBox*>(QString::fromLatin1(p.caixa));
      ASSERT_NE(caixa, nullptr);
      caixa->click();
      ASSERT_TRUE(caixa->isChecked());
    }
    auto* editor = j.findChild<QLineEdit*>(QString::fromLatin1(p.editor));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isEnabled());
    editor->setFocus();
    QTest::keyClicks(editor, QString::fromLatin1(p.codigo));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(j.cdsDados.FieldByName(p.nome).AsString(), p.esperado);
    EXPECT_EQ(editor->text(), QString::fromLatin1(p.codigo));
  }
  EXPECT_EQ(j.cdsDados.FieldByName("CODREMETENTE").AsInteger(), remetente_);
  EXPECT_EQ(j.cdsDados.FieldByName("CODTOMADOR4").AsInteger(), remetente_);
  EXPECT_TRUE(j.isVisible());
  j.hide();
}

// A CT-e entered from a trip is linked to it in the save's batch; a second one from the same trip
// is refused by the server and nothing of it is written.
TEST_F(Form_Cadastro_CTeTest, DocumentFromATripIsLinkedAndASecondOneRefused) {
  Transportadora();
  const std::string hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
  const std::string viagem = std::to_string(empresa_ * 10LL + 7);
  Dono({"INSERT INTO controleviagens (con_cd_controleviagens, con_cd_empresa, con_dt_emissao, con_vl_total, "
           "con_fl_faturado) VALUES (" + viagem + ", " + E() + ", '" + hoje + "', 0, 'N')"});
  auto* ui = static_cast<qv::ui::FakeUiService*>(&qv::ui::service());
  auto& j = Janela();
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    j.BT_INSERIRClick();
    ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
    j.Origem = {&kOrigemDeTeste, std::stoll(viagem)};
    PreencheDocumento(true);
    ui->clear();
    j.btnSalvarClick();
  }
  ASSERT_TRUE(ui->lastBox());
  EXPECT_NE(ui->lastBox()->text.toStdString().find("Este Controle de Viagens já possui um CT-e vinculado"),
            std::string::npos) << ui->lastBox()->text.toStdString();
  EXPECT_EQ(Valor("SELECT count(*) FROM cte WHERE cte_cd_empresa = " + E()), "1") << "the second went back whole";
  EXPECT_EQ(Valor("SELECT con_cd_codigo_cte FROM controleviagens WHERE con_cd_controleviagens = " + viagem),
            Valor("SELECT cte_cd_cte FROM cte WHERE cte_cd_empresa = " + E()));
}

// From an authorised CT-e: a complement is a new document of type 1 tied to it; a substitution for a
// payer outside ICMS is refused until the document is annulled, and for a contributor it is a new
// document of type 3 carrying the substituted one's lists and key.
TEST_F(Form_Cadastro_CTeTest, ComplementAndSubstitutionAreNewDocumentsOfTypesOneAndThree) {
  Transportadora();
  auto* ui = static_cast<qv::ui::FakeUiService*>(&qv::ui::service());
  auto& j = Janela();
  const std::string chave = "32261212345678000190570010000000011000000017";
  const std::string original = Autorizado(chave);
  ASSERT_FALSE(original.empty()) << (ui->lastBox() ? ui->lastBox()->text.toStdString() : "");
  auto aciona = [&](const char* acao) { Aciona(original, acao); };
  aciona("actComplementarCTe");
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados()) << (ui->lastBox() ? ui->lastBox()->text.toStdString() : "");
  EXPECT_EQ(j.cdsDados.FieldByName("TIPOCTE").AsInteger(), 1);
  EXPECT_EQ(j.cdsDados.FieldByName("NUMEROCTEVINCULADO").AsInteger(), 1);
  EXPECT_EQ(j.cdsDados.FieldByName("CHAVECTEVINCULADO").AsString(), chave);
  EXPECT_EQ(j.cdsDados.FieldByName("NUMERO").AsInteger(), 2);
  EXPECT_EQ(j.cdsNFeCte.RecordCount(), 0) << "a complement carries no documents";
  Digita("edtValorFrete", QStringLiteral("200,00"));
  j.btnSalvarClick();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa()) << (ui->lastBox() ? ui->lastBox()->text.toStdString() : "");
  EXPECT_EQ(Valor("SELECT cte_cd_nct || '/' || cte_cd_cte_vinculado || '/' || round(cte_vl_vtprest, 2) FROM cte WHERE "
                  "cte_cd_tpcte = 1 AND cte_cd_empresa = " + E()),
            "2/" + original + "/200.00");

  const std::string antes = Valor("SELECT count(*) FROM cte WHERE cte_cd_empresa = " + E());
  aciona("actSubstituirCTe");
  ASSERT_TRUE(ui->lastBox());
  EXPECT_EQ(ui->lastBox()->text.toStdString().rfind("Tomador do serviço não é contribuinte de ICMS,", 0), 0u);
  EXPECT_NE(j.PageControl()->currentWidget(), j.AbaDados());
  EXPECT_EQ(Valor("SELECT count(*) FROM cte WHERE cte_cd_empresa = " + E()), antes);

  // The original as it would have been issued to a contributor (its fiscal data: the owner's road).
  qvtest::ownerSqlSemGuarda(*qvtest::serverEnv(), "UPDATE cte SET cte_cd_indietomador = 1 WHERE cte_cd_cte = " + original);
  aciona("actSubstituirCTe");
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados()) << (ui->lastBox() ? ui->lastBox()->text.toStdString() : "");
  EXPECT_EQ(j.cdsDados.FieldByName("TIPOCTE").AsInteger(), 3);
  EXPECT_EQ(j.cdsNFeCte.RecordCount(), 1);
  EXPECT_EQ(j.cdsPeso.RecordCount(), 1);
  // A substitute changes its taker only once the box says the taker changed.
  auto* altera = j.findChild<QCheckBox*>(QStringLiteral("chkIndicaAlteracaoTomador"));
  auto* tomador = j.findChild<QWidget*>(QStringLiteral("lcbTomador"));
  ASSERT_TRUE(altera && tomador);
  EXPECT_TRUE(altera->isVisibleTo(&j));
  EXPECT_FALSE(altera->isChecked());
  EXPECT_FALSE(tomador->isEnabled());
  altera->click();
  EXPECT_TRUE(tomador->isEnabled());
  EXPECT_EQ(j.cdsDados.FieldByName("INDALTERATOMADOR").AsString(), "S");
  altera->click();
  EXPECT_FALSE(tomador->isEnabled());
  j.btnSalvarClick();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa()) << (ui->lastBox() ? ui->lastBox()->text.toStdString() : "");
  const std::string substituto = Valor("SELECT cte_cd_cte FROM cte WHERE cte_cd_tpcte = 3 AND cte_cd_empresa = " + E());
  ASSERT_FALSE(substituto.empty());
  EXPECT_EQ(Valor("SELECT cfe_ds_chave FROM cte_nfe WHERE cfe_cd_cte = " + substituto),
            "35240312345678000190550010000000011234567897");
  EXPECT_EQ(Valor("SELECT icc_cd_cte_susbstituicao FROM cte_info_contribuinte WHERE icc_cd_cte = " + substituto),
            original);
  EXPECT_EQ(Valor("SELECT count(*) FROM cte_nfe WHERE cfe_cd_cte = " + original), "1") << "the original keeps its own";
}

// The boxes no other test reads, typed on the keyboard and read back from the record. The PIS and
// COFINS bases on "Valores do CTe": a base typed is replaced by the total when the box is left, and the
// tax is rate × base (total 1.000,00, PIS 1,65 %: base 1.000,00, PIS 16,50; COFINS 7,60 %: 76,00).
// "CST Simples Nacional", shown to a Simples Nacional company only and ticked on its new document (CST
// 11); unticked, the CST list opens again. The key of the annulled CT-e on "Dados Anulação" for an
// annulment, and "Dados da Substituição" for a substitution, each tab shown for its own kind only.
TEST_F(Form_Cadastro_CTeTest, TaxBoxesAndTheAnnulmentAndSubstitutionTabsKeepWhatIsTyped) {
  Transportadora();
  Executa({"UPDATE empresa SET emp_cd_tipoimposto = 3 WHERE emp_cd_empresa = " + E()});
  auto& j = Janela();
  j.show();
  QApplication::processEvents();
  j.BT_INSERIRClick();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  auto* simples = j.findChild<QCheckBox*>(QStringLiteral("chkSimplesNacional"));
  ASSERT_NE(simples, nullptr);
  EXPECT_EQ(simples->text(), QStringLiteral("CST Simples Nacional"));
  EXPECT_FALSE(simples->isHidden()) << "a Simples Nacional company chooses its CST";
  EXPECT_TRUE(simples->isChecked());
  EXPECT_EQ(j.cdsDados.FieldByName("SIMPLESNACIONAL").AsString(), "S");
  EXPECT_FALSE(j.findChild<QWidget*>(QStringLiteral("lcbCST"))->isEnabled());
  simples->click();
  EXPECT_EQ(j.cdsDados.FieldByName("SIMPLESNACIONAL").AsString(), "N");
  EXPECT_TRUE(j.findChild<QWidget*>(QStringLiteral("lcbCST"))->isEnabled());

  // A document of 2026: PIS and COFINS end on 1 January 2027 (EC 132/2023, ADCT art. 126, II).
  j.cdsDados.FieldByName("DATAHORAEMISAO")
      .SetValue(qv::data::Variant(qv::data::DateTime(qv::data::Date(2026, 12, 15), qv::data::Time(10, 0, 0))));
  teste::DigitaTeclas(j, "edtValorFrete", QStringLiteral("1000,00"));
  teste::DigitaTeclas(j, "edtAliquotaPis", QStringLiteral("1,65"));
  teste::DigitaTeclas(j, "edtBasePis", QStringLiteral("500,00"));
  EXPECT_EQ(j.cdsDados.FieldByName("BASEPIS").AsFloat(), 500.0) << "what is typed is stored while typing";
  teste::DigitaTeclas(j, "edtAliquotaCofins", QStringLiteral("7,60"));
  EXPECT_EQ(j.cdsDados.FieldByName("BASEPIS").AsFloat(), 1000.0) << "left, the base is the total";
  EXPECT_EQ(j.cdsDados.FieldByName("VALORPIS").AsFloat(), 16.5);
  teste::DigitaTeclas(j, "edtBaseCofins", QStringLiteral("10,00"));
  teste::DigitaTeclas(j, "edtBasePis", QString());
  EXPECT_EQ(j.cdsDados.FieldByName("BASECOFINS").AsFloat(), 1000.0);
  EXPECT_EQ(j.cdsDados.FieldByName("VALORCOFINS").AsFloat(), 76.0);
  // Dated in 2027, the document computes neither.
  j.cdsDados.FieldByName("DATAHORAEMISAO")
      .SetValue(qv::data::Variant(qv::data::DateTime(qv::data::Date(2027, 1, 2), qv::data::Time(10, 0, 0))));
  teste::DigitaTeclas(j, "edtAliquotaPis", QStringLiteral("1,65"));
  teste::DigitaTeclas(j, "edtAliquotaCofins", QStringLiteral("7,60"));
  teste::DigitaTeclas(j, "edtBaseCofins", QString());
  EXPECT_EQ(j.cdsDados.FieldByName("VALORPIS").AsFloat(), 0.0);
  EXPECT_EQ(j.cdsDados.FieldByName("VALORCOFINS").AsFloat(), 0.0);

  const auto aba = [&j](const char* nome) {
    auto* w = j.findChild<QWidget*>(QString::fromLatin1(nome));
    auto* abas = w ? qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()) : nullptr;
    return abas && !abas->isHidden() && abas->isTabVisible(abas->indexOf(w));
  };
  EXPECT_FALSE(aba("tsAnulacao"));
  EXPECT_FALSE(aba("tsSubstituicao"));
  j.cdsDados.FieldByName("TIPOCTE").SetValue(Variant(2));
  j.ConfiguraCampos();
  EXPECT_TRUE(aba("tsAnulacao"));
  EXPECT_FALSE(aba("tsSubstituicao"));
  const QString chave = QStringLiteral("32261212345678000190570010000000011000000017");
  teste::DigitaTeclas(j, "edtChaveAnulacao", chave);
  EXPECT_EQ(j.cdsDados.FieldByName("CHAVECTEANULACAO").AsString(), chave.toStdString());
  j.cdsDados.FieldByName("TIPOCTE").SetValue(Variant(3));
  j.ConfiguraCampos();
  EXPECT_FALSE(aba("tsAnulacao"));
  EXPECT_TRUE(aba("tsSubstituicao"));
  for (const char* n : {"edtChaveCteTomador", "edtChaveSubstituido"})
    EXPECT_TRUE(j.findChild<QLineEdit*>(QString::fromLatin1(n))->isReadOnly()) << n << " is filled by the action";
}

// Two NF-e XML files of one issuer fill a new CT-e: the NF-e lines, the cargo by unit, the product
// of the largest quantity, the sender registered on the spot and the recipient found by its CNPJ;
// a file declaring an entity is refused.
TEST_F(Form_Cadastro_CTeTest, NFeXmlFilesPrefillTheDocument) {
  Transportadora();
  Executa({"INSERT INTO pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj, pju_ds_razaosocial) VALUES (" +
           std::to_string(destinatario_) + ", '11.444.777/0001-61', 'MOVEIS DO SUL SA')"});
  const QString pasta = raiz_ + "/xml";
  QDir().mkpath(pasta);
  auto grava = [&](const char* nome, const std::string& texto) {
    const std::string caminho = (pasta + "/" + nome).toStdString();
    std::ofstream(caminho) << texto;
    return caminho;
  };
  const std::string k1 = "32261211222333000181550010000000011000000011";
  const std::string k2 = "32261211222333000181550010000000021000000029";
  const auto a1 = grava("a.xml", XmlNFe(k1, 1, "11222333000181", "MESA", "KG", "10.0000", "100.00"));
  const auto a2 = grava("b.xml", XmlNFe(k2, 2, "11222333000181", "CADEIRA", "CX", "30.0000", "250.50"));
  const auto outro = grava("c.xml", XmlNFe(k2, 3, "04252011000110", "SOFA", "UN", "1.0000", "9.00"));
  const auto entidade = grava("d.xml", "<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY x \"y\">]>" +
                                           XmlNFe(k1, 4, "11222333000181", "&x;", "KG", "1.0000", "1.00").substr(38));
  std::vector<std::string> escolhidos = {a1, a2};
  TCTeXML::SetEscolheArquivos([&](bool varios) {
    EXPECT_TRUE(varios);
    return escolhidos;
  });
  struct Volta {
    ~Volta() { TCTeXML::SetEscolheArquivos({}); }
  } volta;
  auto* ui = static_cast<qv::ui::FakeUiService*>(&qv::ui::service());
  auto& j = Janela();
  j.BT_INSERIRClick();
  Clica("btnAdicionarViaXML");
  ASSERT_EQ(j.cdsNFeCte.RecordCount(), 2) << (ui->lastBox() ? ui->lastBox()->text.toStdString() : "");
  EXPECT_DOUBLE_EQ(j.cdsDados.FieldByName("VALORCARGA").AsFloat(), 350.50);
  EXPECT_DOUBLE_EQ(j.cdsDados.FieldByName("PESOTOTAL").AsFloat(), 25.0);
  EXPECT_EQ(j.cdsDados.FieldByName("PRODUTOPREDOMINANTE").AsString(), "CADEIRA");
  ASSERT_TRUE(j.cdsPeso.Locate("UNIDADE", {Variant(1)}));
  EXPECT_DOUBLE_EQ(j.cdsPeso.FieldByName("QUANTIDADE").AsFloat(), 10.0);
  ASSERT_TRUE(j.cdsPeso.Locate("UNIDADE", {Variant(3)})) << "boxes count as units";
  EXPECT_DOUBLE_EQ(j.cdsPeso.FieldByName("QUANTIDADE").AsFloat(), 30.0);
  EXPECT_EQ(j.cdsDados.FieldByName("CODDESTINATARIO").AsInteger(), destinatario_);
  EXPECT_EQ(j.cdsDados.FieldByName("NOMEREMETENTE").AsString(), "MADEIREIRA NORTE");
  const std::string novo = std::to_string(j.cdsDados.FieldByName("CODREMETENTE").AsInteger());
  EXPECT_EQ(Valor("SELECT pes_fl_cliente || '/' || pju_ds_cnpj || '/' || end_ds_cep || '/' || end_cd_numero FROM "
                  "pessoa JOIN pessoa_juridica ON pju_cd_pessoa = pes_cd_pessoa JOIN pessoa_endereco ON "
                  "end_cd_pessoa = pes_cd_pessoa WHERE pes_cd_pessoa = " + novo),
            "S/11.222.333/0001-81/01310-100/0")
      << "registered as a client with its leading zero and S/N as 0";
  // The file's phone 027999887766 is a trunk 0, area 27 and a mobile's nine digits.
  EXPECT_EQ(Valor("SELECT pes_ds_telefone1 FROM pessoa WHERE pes_cd_pessoa = " + novo), "(27)99988-7766");

  // Later files of a selection leave the parties alone, whoever issued them; a file already
  // listed is announced and added again.
  escolhidos = {a1, outro};
  ui->clear();
  Clica("btnAdicionarViaXML");
  ASSERT_EQ(j.cdsNFeCte.RecordCount(), 4);
  EXPECT_EQ(std::to_string(j.cdsDados.FieldByName("CODREMETENTE").AsInteger()), novo);
  ASSERT_FALSE(ui->boxes().empty());
  EXPECT_EQ(ui->boxes().front().text.toStdString(), "Duplicidade de NF-e\r\nArquivo selecionado em duplicidade!");
  escolhidos = {a1, entidade};
  ui->clear();
  Clica("btnAdicionarViaXML");
  ASSERT_TRUE(ui->lastBox());
  EXPECT_NE(ui->lastBox()->text.toStdString().find("Arquivo Inválido!"), std::string::npos);
  EXPECT_EQ(j.cdsNFeCte.RecordCount(), 5) << "the file before the refused one stays applied";
}

// A CT-e carries one kind of document: with an NF-e listed a paper note is refused; once the NF-e
// is removed the paper note starts as model 1 and is not kept while its required fields are empty.
TEST_F(Form_Cadastro_CTeTest, OneKindOfDocumentAndRequiredFieldsOfAPaperNote) {
  Transportadora();
  auto* ui = static_cast<qv::ui::FakeUiService*>(&qv::ui::service());
  auto& j = Janela();
  j.BT_INSERIRClick();
  Clica("btnAdicionarNFE");
  Digita("edtChaveNFe", QStringLiteral("35240312345678000190550010000000011234567897"));
  Clica("btnGravarNFE");
  ASSERT_EQ(j.cdsNFeCte.RecordCount(), 1);
  ui->clear();
  Clica("btnAdicionarNF");
  ASSERT_TRUE(ui->lastBox());
  EXPECT_EQ(ui->lastBox()->text.toStdString(), "Aviso\rJá existem outros tipos de documentos lançado");
  EXPECT_EQ(j.cdsNFCte.RecordCount(), 0);
  Clica("btnExcluirNFE");
  Clica("btnAdicionarNF");
  ASSERT_TRUE(EmEdicao(&j.cdsNFCte));
  EXPECT_EQ(j.cdsNFCte.FieldByName("MODELO").AsInteger(), 1);
  Clica("btnGravarNF");
  EXPECT_TRUE(EmEdicao(&j.cdsNFCte)) << "the empty required fields keep the note open";
  Digita("edtSerieNF", QStringLiteral("1"));
  Digita("edtNumeroNF", QStringLiteral("123"));
  Digita("edtProdutosNF", QStringLiteral("100,00"));
  Digita("edtValorNF", QStringLiteral("100,00"));
  Digita("edtPesoNF", QStringLiteral("7"));
  Escolhe("lcbCfopNF", QStringLiteral("5"));
  j.cdsNFCte.FieldByName("DATAEMISSAO").SetValue(Variant(qv::data::Date::Hoje()));
  Clica("btnGravarNF");
  EXPECT_FALSE(EmEdicao(&j.cdsNFCte)) << (ui->lastBox() ? ui->lastBox()->text.toStdString() : "");
  EXPECT_DOUBLE_EQ(j.cdsDados.FieldByName("PESOTOTAL").AsFloat(), 7.0);

  // The freight from the weight, refused without a value per weight.
  ui->clear();
  Clica("btnValorxPeso");
  ASSERT_TRUE(ui->lastBox());
  EXPECT_EQ(ui->lastBox()->text.toStdString(), "Valor por peso menor ou igual a zero. Não é possível efetuar o cálculo!");
  Digita("edtValorxPeso", QStringLiteral("12,5"));
  Clica("btnValorxPeso");
  EXPECT_DOUBLE_EQ(j.cdsDados.FieldByName("VALORFRETE").AsFloat(), 87.5);
  EXPECT_DOUBLE_EQ(j.cdsDados.FieldByName("VALORTOTAL").AsFloat(), 87.5);

  // The forecast "No período" starts and ends today; "Sem data definida" clears both.
  Escolhe("lcbTipoData", QStringLiteral("No período"));
  EXPECT_EQ(j.cdsDados.FieldByName("DATAFIM").AsDate(), qv::data::Date::Hoje());
  EXPECT_FALSE(j.findChild<QWidget*>(QStringLiteral("edtDataFim"))->isHidden());
  Escolhe("lcbTipoData", QStringLiteral("Sem data definida"));
  EXPECT_TRUE(j.cdsDados.FieldByName("DATAINICIO").IsNull());
  EXPECT_TRUE(j.findChild<QWidget*>(QStringLiteral("edtDataInicio"))->isHidden());
}

// A subcontracted CT-e needs the previous transport document: refused without it; a previous CT-e is
// named by a valid key, and then the document is saved with it.
TEST_F(Form_Cadastro_CTeTest, SubcontractingNeedsThePreviousTransportDocument) {
  Transportadora();
  auto* ui = static_cast<qv::ui::FakeUiService*>(&qv::ui::service());
  auto& j = Janela();
  j.BT_INSERIRClick();
  PreencheDocumento(true);
  Escolhe("lcbTipoServico", QStringLiteral("Subcontratação"));
  ui->clear();
  j.btnSalvarClick();
  ASSERT_TRUE(ui->lastBox());
  EXPECT_EQ(ui->lastBox()->text.toStdString(), "- Insira o documento de Transporte Anterior");
  Clica("btnAdicionarTransAnt");
  EXPECT_EQ(j.cdsDocAnteriores.FieldByName("TIPODOCUMENTO").AsInteger(), 13);
  Digita("edtChaveCTeAnterior", QStringLiteral("3226121234567800019057001000000001100000001"));
  ui->clear();
  Clica("btnGravarTransAnt");
  ASSERT_TRUE(ui->lastBox());
  EXPECT_EQ(ui->lastBox()->text.toStdString(), "Chave Inválida\rVerifique a chave!");
  Digita("edtChaveCTeAnterior", QStringLiteral("35240312345678000190550010000000011234567897"));
  Clica("btnGravarTransAnt");
  ASSERT_FALSE(EmEdicao(&j.cdsDocAnteriores));
  ui->clear();
  j.btnSalvarClick();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa()) << (ui->lastBox() ? ui->lastBox()->text.toStdString() : "");
  EXPECT_EQ(Valor("SELECT ctd_ds_chavecte FROM cte_doc_anteriores JOIN cte ON cte_cd_cte = ctd_cd_codigocte "
                  "WHERE cte_cd_empresa = " + E()),
            "35240312345678000190550010000000011234567897");
}

// A waterway CT-e of an intermediate redispatch typed in the window: the vessel's data refused
// while missing, three barges at most, containers each keeping its own seals (three at most) and
// documents through adding, deleting, saving, reopening and saving again.
TEST_F(Form_Cadastro_CTeTest, WaterwayVesselBargesAndContainersKeepTheirOwnRows) {
  Transportadora();
  auto* ui = static_cast<qv::ui::FakeUiService*>(&qv::ui::service());
  const auto texto = [&] { return ui->lastBox() ? ui->lastBox()->text.toStdString() : std::string(); };
  auto& j = Janela();
  const auto nfe = [&] { j.findChild<QRadioButton*>(QStringLiteral("rbNotaFiscalEletronica"))->click(); };
  j.BT_INSERIRClick();
  auto* modal = j.findChild<QWidget*>(QStringLiteral("tsModalAquaviario"));
  auto* containers = j.findChild<QWidget*>(QStringLiteral("tsDadosContainer"));
  auto* pcAqua = j.findChild<QTabWidget*>(QStringLiteral("pcAquaviario"));
  EXPECT_FALSE(j.PaginasDados()->isTabVisible(j.PaginasDados()->indexOf(modal))) << "a road CT-e has no vessel";
  Escolhe("lcbModal", QStringLiteral("Aquaviário"));
  EXPECT_TRUE(j.PaginasDados()->isTabVisible(j.PaginasDados()->indexOf(modal)));
  PreencheDocumento(true);
  EXPECT_FALSE(pcAqua->isTabVisible(pcAqua->indexOf(containers))) << "containers belong to the intermediate redispatch";
  Escolhe("lcbTipoServico", QStringLiteral("Redespacho Intermediário"));
  EXPECT_TRUE(pcAqua->isTabVisible(pcAqua->indexOf(containers)));
  // An intermediate redispatch names who hands the cargo over and who takes it.
  for (const auto& [caixa, editor, codigo] : {std::tuple{"chkPossuiEXPEDIDOR", "edtCodExpedidor", "701"},
                                              std::tuple{"chkPossuiRECEBEDOR", "edtCodRecebedor", "702"}}) {
    j.findChild<QCheckBox*>(QString::fromLatin1(caixa))->setChecked(true);
    Digita(editor, QString::fromLatin1(codigo), true);
  }
  Clica("btnAdicionarTransAnt");
  Digita("edtChaveCTeAnterior", QStringLiteral("35240312345678000190550010000000011234567897"));
  Clica("btnGravarTransAnt");

  ui->clear();
  j.btnSalvarClick();
  EXPECT_EQ(j.PaginasDados()->currentWidget(), modal) << "the vessel's data are required";
  EXPECT_EQ(Valor("SELECT count(*) FROM cte WHERE cte_cd_empresa = " + E()), "0");
  Digita("edtValorBCAFRMM", QStringLiteral("1000,00"));
  Digita("edtValorAFRMM", QStringLiteral("250,00"));
  Digita("edtNavio", QStringLiteral("NAVIO ESCOLA"));
  Digita("edtNumeroViagem", QStringLiteral("12"));
  Escolhe("lcbDirecao", QStringLiteral("Sul"));
  Digita("edtIrin", QStringLiteral("PP1234"));
  Escolhe("lcbTipoNavegacao", QStringLiteral("Cabotagem"));
  EXPECT_EQ(j.cdsModalAquaviario.FieldByName("NAVIO").AsString(), "NAVIO ESCOLA") << "typing made the vessel's row";

  for (const char* b : {"BALSA 1", "BALSA 2", "BALSA 3"}) {
    Clica("btnAdicionarBalsa");
    Digita("edtBalsa", QString::fromLatin1(b));
    Clica("btnGravarBalsa");
  }
  ui->clear();
  Clica("btnAdicionarBalsa");
  EXPECT_EQ(texto(), "Número Máximo (3) de Balsas atingido");
  EXPECT_EQ(j.cdsModalAquaviarioBalsa.RecordCount(), 3);
  EXPECT_FALSE(EmEdicao(&j.cdsModalAquaviarioBalsa));

  // A container with its seals and a paper note and an NF-e as documents.
  const auto container = [&](const char* nome, int lacres, const std::vector<std::string>& notas) {
    Clica("btnAdicionarContainer");
    Digita("edtIdentificacaoContainer", QString::fromLatin1(nome));
    for (int i = 1; i <= lacres; ++i) {
      Clica("btnAdicionarLacre");
      Digita("edtLacre", QString::fromLatin1(nome) + "-L" + QString::number(i));
      Clica("btnGravarLacre");
    }
    for (const auto& n : notas) {
      Clica("btnAdicionarDocumentos");
      if (n.size() == 44) {
        nfe();
        Digita("edtChaveDocContainer", QString::fromStdString(n));
        Digita("edtUnidadeRateadaNFe", QStringLiteral("5"));
      } else {
        Digita("edtSerieDocContainer", QStringLiteral("1"));
        Digita("edtNumeroDocContainer", QString::fromStdString(n));
        Digita("edtUnidadeRateadaNF", QStringLiteral("5"));
      }
      Clica("btnGravarDocumentos");
    }
    Clica("btnGravarContainer");
    ASSERT_FALSE(EmEdicao(&j.cdsModalAquaviarioContainer)) << nome << " " << texto();
  };
  container("CONT-A", 2, {"101", "102"});
  // The checks of a container's document and of its seals.
  Clica("btnAlterarContainer");
  EXPECT_EQ(j.cdsModalAquaviarioContainerDocumentos.RecordCount(), 2) << "only its own documents are shown";
  Clica("btnAdicionarLacre");
  ui->clear();
  Clica("btnGravarContainer");
  EXPECT_EQ(texto(), "Favor confirmar dados do lacre do container");
  Clica("btnCancelarLacre");
  Clica("btnAdicionarDocumentos");
  ui->clear();
  Clica("btnGravarDocumentos");
  ASSERT_GE(ui->boxes().size(), 2u);
  EXPECT_EQ(ui->boxes()[ui->boxes().size() - 2].text.toStdString(), "Preencha o número de série");
  EXPECT_EQ(texto(), "Preencha o número do documento");
  nfe();
  ui->clear();
  Clica("btnGravarDocumentos");
  EXPECT_EQ(texto(), "Preencha a chave do documento");
  Clica("btnCancelarContainer");
  EXPECT_EQ(j.cdsModalAquaviarioContainerDocumentos.RecordCount(), 2);
  EXPECT_EQ(j.cdsModalAquaviarioContainerLacre.RecordCount(), 2);

  container("CONT-B", 3, {"201", "35240312345678000190550010000000011234567897"});
  Clica("btnAlterarContainer");
  ui->clear();
  Clica("btnAdicionarLacre");
  EXPECT_EQ(texto(), "Número Máximo (3) de Lacre atingido");
  Clica("btnCancelarContainer");
  // A container given up takes what was added to it along.
  Clica("btnAdicionarContainer");
  Clica("btnAdicionarLacre");
  Digita("edtLacre", QStringLiteral("PERDIDO"));
  Clica("btnGravarLacre");
  Clica("btnCancelarContainer");
  EXPECT_EQ(j.cdsModalAquaviarioContainerLacre.RecordCount(), 5);
  // The first container goes with its seals and documents only.
  j.cdsModalAquaviarioContainer.First();
  Clica("btnExcluirContainer");
  EXPECT_EQ(j.cdsModalAquaviarioContainerLacre.RecordCount(), 3);
  EXPECT_EQ(j.cdsModalAquaviarioContainerDocumentos.RecordCount(), 2);
  container("CONT-C", 1, {"301"});

  const std::string arvore =
      "SELECT string_agg(cac_ds_ident_contaneiner || ':' || (SELECT string_agg(ccl_ds_lacre, ',' ORDER BY ccl_ds_lacre) "
      "FROM cte_aqua_container_lacre WHERE ccl_cd_cte_aqua_container = cac_cd_cac) || ':' || (SELECT "
      "string_agg(coalesce(ccn_ds_numero_documento, cce_ds_chave), ',' ORDER BY ccn_cd_tipo_nota, "
      "ccn_ds_numero_documento) FROM cte_aqua_container_infdoc WHERE ccn_cd_cte_aqua_container = cac_cd_cac), ';' "
      "ORDER BY cac_ds_ident_contaneiner) FROM cte_aqua_container JOIN cte_aqua ON caq_cd_caq = cac_cd_cte_aqua "
      "JOIN cte ON cte_cd_cte = caq_cd_cte WHERE cte_cd_empresa = " + E();
  const std::string esperada = "CONT-B:CONT-B-L1,CONT-B-L2,CONT-B-L3:201,35240312345678000190550010000000011234567897;"
                               "CONT-C:CONT-C-L1:301";
  const std::string navio = "SELECT caq_ds_navio || '/' || caq_ds_numero_viagem || '/' || caq_fl_direcao || '/' || "
                            "caq_cd_tipo_navegacao || '/' || round(caq_vl_afrmm, 2) || '/' || (SELECT count(*) FROM "
                            "cte_aqua_balsa WHERE cab_cd_cte_aqua = caq_cd_caq) FROM cte_aqua JOIN cte ON cte_cd_cte = "
                            "caq_cd_cte WHERE cte_cd_empresa = " + E();
  ui->clear();
  j.btnSalvarClick();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa()) << texto();
  EXPECT_EQ(Valor(navio), "NAVIO ESCOLA/12/S/1/250.00/3");
  EXPECT_EQ(Valor(arvore), esperada);

  // Reopened: each container shows its own rows; saved again, nothing doubles.
  j.BT_EDITARClick();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados()) << texto();
  ASSERT_EQ(j.cdsModalAquaviarioContainer.RecordCount(), 2);
  ASSERT_TRUE(j.cdsModalAquaviarioContainer.Locate("IDENTIFICACAOCONTAINER", {Variant("CONT-B")}));
  Clica("btnAlterarContainer");
  EXPECT_EQ(j.cdsModalAquaviarioContainerLacre.RecordCount(), 3);
  EXPECT_EQ(j.cdsModalAquaviarioContainerDocumentos.RecordCount(), 2);
  Clica("btnCancelarContainer");
  EXPECT_EQ(j.cdsModalAquaviarioContainerLacre.RecordCount(), 4);
  EXPECT_EQ(j.cdsModalAquaviarioBalsa.RecordCount(), 3);
  ui->clear();
  j.btnSalvarClick();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa()) << texto();
  EXPECT_EQ(Valor(navio), "NAVIO ESCOLA/12/S/1/250.00/3");
  EXPECT_EQ(Valor(arvore), esperada);
}

// A sender not registered yet: its code finds no client, and from the look-up it opens "Incluir
// Novo", the person register registers it as a client and it is picked for the CT-e.
TEST_F(Form_Cadastro_CTeTest, ASenderNotRegisteredIsRegisteredFromItsLookUpAndPicked) {
  Transportadora();
  qv::registers::RegistraJanelasCadastros();
  auto* ui = static_cast<qv::ui::FakeUiService*>(&qv::ui::service());
  auto& j = Janela();
  j.BT_INSERIRClick();
  bool registrada = false;
  qv::core::gui::teste::QuandoAberta([&](qv::core::gui::TForm_Pesquisa_v2& picker) {
    // "Incluir Novo" opens the people's register on a new row over the look-up; what is typed there is
    // saved, the register closes, and the look-up answers the new row.
    qv::core::gui::teste::QuandoModal<qv::registers::TForm_Cadastro_Pessoa>([&](qv::registers::TForm_Cadastro_Pessoa& p) {
      if (!p.Incluindo) {
        p.close();
        return;
      }
      const auto campo = [](qv::data::DataSet& ds, const char* c, Variant v) {
        if (ds.State() == qv::data::DataSetState::dsBrowse) ds.Edit();
        ds.FieldByName(c).SetValue(v);
      };
      campo(p.cdsDados, "NOME", Variant("ESTALEIRO NOVO"));
      campo(p.cdsDados, "TIPOPESSOA", Variant("J"));
      campo(p.cdsDados, "CLIENTE", Variant("S"));
      campo(p.cdsEnderecoPrincipal, "LOGRADOURO", Variant("RUA A"));
      campo(p.cdsEnderecoPrincipal, "NUMERO", Variant(0));
      campo(p.cdsEnderecoPrincipal, "CEP", Variant("29000-000"));
      campo(p.cdsEnderecoPrincipal, "BAIRRO", Variant("CENTRO"));
      campo(p.cdsEnderecoPrincipal, "CODMUNICIPIO", Variant(3205309));
      campo(p.cdsEnderecoPrincipal, "CODPAIS", Variant(1058));
      campo(p.cdsPessoaJuridica, "CNPJ", Variant("11.222.333/0001-81"));
      campo(p.cdsPessoaJuridica, "RAZAOSOCIAL", Variant("ESTALEIRO NOVO LTDA"));
      campo(p.cdsPessoaJuridica, "TIPOCONTRIBUINTE", Variant("N"));
      p.btnSalvarClick();
      registrada = !p.Incluindo;
      if (!registrada) {
        ui->defaultAnswer = true;  // the question before typed work is dropped
        p.close();
      }
    });
    picker.findChild<QPushButton*>(QStringLiteral("btnIncluir"))->click();
    if (picker.isVisible()) picker.Cancelar();
  });
  Digita("edtCodRemetente", QStringLiteral("999"), true);
  ASSERT_TRUE(registrada) << (ui->lastBox() ? ui->lastBox()->text.toStdString() : "");
  EXPECT_EQ(j.cdsDados.FieldByName("NOMEREMETENTE").AsString(), "ESTALEIRO NOVO");
  EXPECT_EQ(j.cdsDados.FieldByName("CODREMETENTE").AsString(),
            Valor("SELECT pes_cd_pessoa FROM pessoa JOIN pessoa_juridica ON pju_cd_pessoa = pes_cd_pessoa WHERE "
                  "pes_cd_rede = " + E() + " AND pju_ds_cnpj = '11.222.333/0001-81' AND pes_fl_cliente = 'S'"));
  EXPECT_EQ(j.cdsDados.FieldByName("CODMUNINI").AsInteger(), 3205309) << "its municipality proposes the collection";
}

// Invoiced in three instalments; one is received, the invoicing reversed (the open ones written
// off) and invoiced again: the new title bills only what was not received.
TEST_F(Form_Cadastro_CTeTest, InvoicedReversedAndInvoicedAgainForWhatIsLeft) {
  Transportadora();
  auto* ui = static_cast<qv::ui::FakeUiService*>(&qv::ui::service());
  auto& j = Janela();
  const std::string cte = Autorizado("32261212345678000190570010000000011000000017");
  ASSERT_FALSE(cte.empty()) << (ui->lastBox() ? ui->lastBox()->text.toStdString() : "");
  auto aciona = [&](const char* acao, bool sim = false) { Aciona(cte, acao, sim); };
  auto fatura = [&](int parcelas) {
    QTimer::singleShot(0, [parcelas] {
      TForm_Input_Faturamento_CTe* d = nullptr;
      for (auto* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<TForm_Input_Faturamento_CTe*>(w); f && f->isVisible()) d = f;
      ASSERT_NE(d, nullptr);
      d->IncluirParcela();
      d->Parcelas()->setValue(parcelas);
      d->GravaParcela();
      d->SalvarTitulosReceber();
    });
    aciona("actFaturarCTe");
  };
  fatura(3);
  EXPECT_EQ(Valor("SELECT count(*) || '/' || sum(tre_vl_titulo_receber) FROM titulo_receber WHERE tre_fl_status = 'A' "
                  "AND tre_fl_tipodocumento = 'C' AND tre_cd_documentogerador = " + cte),
            "3/1050");
  EXPECT_EQ(j.cdsPesquisa.FieldByName("FATURADO").AsString(), "S");
  aciona("actFaturarCTe");
  ASSERT_TRUE(ui->lastBox());
  EXPECT_EQ(ui->lastBox()->text.toStdString(), "Ct-e já faturado!");

  Executa({"UPDATE titulo_receber SET tre_fl_status = 'B', tre_vl_recebido = tre_vl_titulo_receber, "
           "tre_dt_recebimento = CURRENT_DATE WHERE tre_cd_parcela = 1 AND tre_cd_documentogerador = " + cte});
  aciona("actEstornarFaturamento", true);
  ASSERT_TRUE(ui->lastBox());
  EXPECT_EQ(ui->lastBox()->text.toStdString(), "CT-e estornado com sucesso");
  EXPECT_EQ(Valor("SELECT count(*) FROM titulo_receber WHERE tre_ds_motivobaixa = 'Estorno de CT-e' AND "
                  "tre_cd_documentogerador = " + cte),
            "2");
  EXPECT_EQ(j.cdsPesquisa.FieldByName("FATURADO").AsString(), "N");
  fatura(1);
  EXPECT_EQ(Valor("SELECT count(*) || '/' || sum(tre_vl_titulo_receber) FROM titulo_receber WHERE tre_fl_status = 'A' "
                  "AND tre_cd_documentogerador = " + cte),
            "1/700")
      << "the received 350,00 is not billed twice";
}

// The CT-e of the carrier that hired this one, as its XML file: from the sender 04.252.011/0001-10
// to the recipient 11.444.777/0001-61, one NF-e without SUFRAMA, two cargo quantities.
std::string XmlCTeSubcontratado() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte "
         "versao=\"4.00\" Id=\"CTe35261211222333000181570010000000111123456781\"><ide><cUF>35</cUF><cCT>12345678</cCT>"
         "<CFOP>6353</CFOP><natOp>PRESTACAO DE SERVICO</natOp><mod>57</mod><serie>1</serie><nCT>11</nCT>"
         "<dhEmi>2026-12-20T10:00:00-03:00</dhEmi><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>1</cDV><tpAmb>2</tpAmb>"
         "<tpCTe>0</tpCTe><procEmi>0</procEmi><verProc>1.0</verProc><cMunEnv>3550308</cMunEnv><xMunEnv>SAO PAULO"
         "</xMunEnv><UFEnv>SP</UFEnv><modal>01</modal><tpServ>0</tpServ><cMunIni>3550308</cMunIni><xMunIni>SAO PAULO"
         "</xMunIni><UFIni>SP</UFIni><cMunFim>4106902</cMunFim><xMunFim>CURITIBA</xMunFim><UFFim>PR</UFFim>"
         "<retira>1</retira><indIEToma>1</indIEToma><toma3><toma>0</toma></toma3></ide><emit><CNPJ>11222333000181"
         "</CNPJ><IE>111222333444</IE><xNome>TRANSPORTADORA CONTRATANTE LTDA</xNome><enderEmit><xLgr>RUA DAS FLORES"
         "</xLgr><nro>10</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><CEP>01001000</CEP>"
         "<UF>SP</UF><fone>1133334444</fone></enderEmit><CRT>3</CRT></emit><rem><CNPJ>04252011000110</CNPJ><IE>"
         "110042490114</IE><xNome>MADEIREIRA NORTE LTDA</xNome><enderReme><xLgr>AV BRASIL</xLgr><nro>100</nro>"
         "<xBairro>CENTRO</xBairro><cMun>3205309</cMun><xMun>VITORIA</xMun><CEP>29000000</CEP><UF>ES</UF><cPais>1058"
         "</cPais><xPais>BRASIL</xPais></enderReme></rem><dest><CNPJ>11444777000161</CNPJ><IE>110042490114</IE><xNome>"
         "MOVEIS DO SUL SA</xNome><enderDest><xLgr>AV BRASIL</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>"
         "3550308</cMun><xMun>SAO PAULO</xMun><CEP>01001000</CEP><UF>SP</UF><cPais>1058</cPais><xPais>BRASIL</xPais>"
         "</enderDest></dest><vPrest><vTPrest>1234.56</vTPrest><vRec>1234.56</vRec></vPrest><imp><ICMS><ICMS00><CST>00"
         "</CST><vBC>1234.56</vBC><pICMS>12.00</pICMS><vICMS>148.15</vICMS></ICMS00></ICMS></imp><infCTeNorm><infCarga>"
         "<vCarga>5000.00</vCarga><proPred>ELETRONICOS</proPred><xOutCat>FRAGIL</xOutCat><infQ><cUnid>03</cUnid><tpMed>"
         "CAIXAS</tpMed><qCarga>12.0000</qCarga></infQ><infQ><cUnid>01</cUnid><tpMed>PESO BRUTO</tpMed><qCarga>150.5000"
         "</qCarga></infQ></infCarga><infDoc><infNFe><chave>35240312345678000190550010000000011234567897</chave>"
         "</infNFe></infDoc><infModal versaoModal=\"4.00\"><rodo><RNTRC>01234567</RNTRC></rodo></infModal>"
         "</infCTeNorm></infCte></CTe>";
}

// "Subcontratar CT-e": a new CT-e of subcontracting filled from the hiring carrier's CT-e file, that
// carrier (known only as a supplier) made a client and the expeditor who pays, an inactive
// recipient reactivated once the user agrees (refused, no document is left), the NF-e, cargo and
// the subcontracted CT-e as the previous document; saved as the user saves it. A file declaring an
// entity is refused.
TEST_F(Form_Cadastro_CTeTest, SubcontractedCTeFileFillsANewDocument) {
  Transportadora();
  const std::string expedidor = std::to_string(Cliente("TRANSPORTADORA CONTRATANTE", 703, 3550308, "SP"));
  Executa({"INSERT INTO pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj, pju_ds_razaosocial) VALUES (" +
               std::to_string(remetente_) + ", '04.252.011/0001-10', 'MADEIREIRA NORTE LTDA'), (" +
               std::to_string(destinatario_) + ", '11.444.777/0001-61', 'MOVEIS DO SUL SA'), (" + expedidor +
               ", '11.222.333/0001-81', 'TRANSPORTADORA CONTRATANTE LTDA')",
           "UPDATE pessoa SET pes_fl_cliente = 'N' WHERE pes_cd_pessoa = " + expedidor,
           "UPDATE pessoa SET pes_fl_ativo = 'N' WHERE pes_cd_pessoa = " + std::to_string(destinatario_)});
  const QString pasta = raiz_ + "/sub";
  QDir().mkpath(pasta);
  const std::string arquivo = (pasta + "/cte.xml").toStdString();
  std::ofstream(arquivo) << XmlCTeSubcontratado();
  auto* ui = static_cast<qv::ui::FakeUiService*>(&qv::ui::service());
  auto& j = Janela();
  // The command of the tools' menu, the file chosen in its dialog.
  const auto subcontrata = [&](const std::string& caminho) {
    TCTeXML::SetEscolheArquivos([caminho](bool varios) {
      EXPECT_FALSE(varios);
      return std::vector<std::string>{caminho};
    });
    j.findChild<QAction*>(QStringLiteral("actSubcontratarCTe"))->trigger();
    TCTeXML::SetEscolheArquivos({});
  };

  ui->clear();
  ui->answer(false);
  subcontrata(arquivo);
  ASSERT_TRUE(ui->lastBox());
  EXPECT_EQ(ui->lastBox()->text.toStdString(),
            "Cadastro do Destinatário está inativado. Deseja ativar para executar a operação?");
  EXPECT_NE(j.PageControl()->currentWidget(), j.AbaDados()) << "no new document is left";

  ui->clear();
  ui->answer(true);
  subcontrata(arquivo);
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados()) << (ui->lastBox() ? ui->lastBox()->text.toStdString() : "");
  EXPECT_EQ(Valor("SELECT pes_fl_ativo FROM pessoa WHERE pes_cd_pessoa = " + std::to_string(destinatario_)), "S");
  EXPECT_EQ(Valor("SELECT pes_fl_cliente FROM pessoa WHERE pes_cd_pessoa = " + expedidor), "S");
  EXPECT_EQ(j.cdsDados.FieldByName("TIPOSERVICO").AsInteger(), 1);
  EXPECT_EQ(j.cdsDados.FieldByName("TOMADORSERVICO").AsInteger(), 1);
  EXPECT_EQ(j.cdsDados.FieldByName("CODREMETENTE").AsInteger(), remetente_);
  EXPECT_EQ(j.cdsDados.FieldByName("CODDESTINATARIO").AsInteger(), destinatario_);
  EXPECT_EQ(std::to_string(j.cdsDados.FieldByName("CODEXPEDIDOR").AsInteger()), expedidor);
  // The file's CFOP 6353 is the register's "6.353" (other tests may add rows of that CFOP too).
  if (!Valor("SELECT cfo_cd_cfop FROM auxiliares.cfop WHERE cfo_ds_cfop = '6.353' LIMIT 1").empty())
    EXPECT_EQ(Valor("SELECT cfo_ds_cfop FROM auxiliares.cfop WHERE cfo_cd_cfop = " +
                    std::to_string(j.cdsDados.FieldByName("CODCFOP").AsInteger())),
              "6.353");
  ASSERT_EQ(j.cdsNFeCte.RecordCount(), 1);
  EXPECT_EQ(j.cdsNFeCte.FieldByName("CHAVENFE").AsString(), "35240312345678000190550010000000011234567897");
  EXPECT_TRUE(j.cdsNFeCte.FieldByName("PINSUFRAMA").IsNull());
  ASSERT_EQ(j.cdsDocAnteriores.RecordCount(), 1);
  EXPECT_EQ(j.cdsDocAnteriores.FieldByName("TIPODOCUMENTO").AsInteger(), 13);
  EXPECT_EQ(j.cdsDocAnteriores.FieldByName("CHAVECTE").AsString(), "35261211222333000181570010000000111123456781");
  EXPECT_EQ(std::to_string(j.cdsDocAnteriores.FieldByName("CODEMISSOR").AsInteger()), expedidor);
  EXPECT_EQ(j.cdsDados.FieldByName("PRODUTOPREDOMINANTE").AsString(), "ELETRONICOS");
  EXPECT_EQ(j.cdsDados.FieldByName("OUTRASINFCARGA").AsString(), "FRAGIL");
  EXPECT_DOUBLE_EQ(j.cdsDados.FieldByName("VALORCARGA").AsFloat(), 5000.0);
  ASSERT_EQ(j.cdsPeso.RecordCount(), 2);
  ASSERT_TRUE(j.cdsPeso.Locate("UNIDADE", {Variant(1)}));
  EXPECT_DOUBLE_EQ(j.cdsPeso.FieldByName("QUANTIDADE").AsFloat(), 150.5);
  EXPECT_EQ(j.cdsPeso.FieldByName("TIPOMEDIDA").AsString(), "PESO BRUTO");

  Digita("edtValorFrete", QStringLiteral("300,00"));
  ui->clear();
  j.btnSalvarClick();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa()) << (ui->lastBox() ? ui->lastBox()->text.toStdString() : "");
  EXPECT_EQ(Valor("SELECT c.cte_cd_tpserv || '/' || c.cte_cd_exped || '/' || d.ctd_ds_chavecte FROM cte c JOIN "
                  "cte_doc_anteriores d ON d.ctd_cd_codigocte = c.cte_cd_cte WHERE c.cte_cd_empresa = " + E()),
            "1/" + expedidor + "/35261211222333000181570010000000111123456781");

  const std::string entidade = (pasta + "/entidade.xml").toStdString();
  std::ofstream(entidade) << "<?xml version=\"1.0\"?><!DOCTYPE CTe [<!ENTITY x \"y\">]><CTe/>";
  ui->clear();
  subcontrata(entidade);
  ASSERT_TRUE(ui->lastBox());
  EXPECT_EQ(ui->lastBox()->text.toStdString(), "Arquivo Ct-e Inválido!");
  EXPECT_NE(j.PageControl()->currentWidget(), j.AbaDados());
}

// One line of a shipper's text file: the 64 columns, those given set (1-based).
std::string LinhaEDI(const std::vector<std::pair<int, std::string>>& colunas, int total = 64) {
  std::vector<std::string> c(total);
  for (const auto& [n, v] : colunas) c[n - 1] = v;
  std::string linha;
  for (int k = 0; k < total; ++k) linha += (k ? "|" : "") + c[k];
  return linha;
}

// "Importar EDI (.Txt)": a file of three pre-documents becomes three CT-e "G" in one batch, the
// lines of one number one CT-e with their freights, NF-e values and weights summed, its trailer
// added beside the main vehicle, a recipient unknown by its CPF registered in upper case as an
// individual, a redispatch carrier as the receiver; an unknown sender, or a line of more than 64
// columns, leaves nothing written.
TEST_F(Form_Cadastro_CTeTest, ShippersTextFileBecomesOneDocumentPerPreDocument) {
  Transportadora();
  Executa({"INSERT INTO pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj, pju_ds_razaosocial) VALUES (" +
               std::to_string(remetente_) + ", '04.252.011/0001-10', 'MADEIREIRA NORTE LTDA'), (" +
               std::to_string(destinatario_) + ", '11.444.777/0001-61', 'MOVEIS DO SUL SA')",
           "INSERT INTO veiculo (vei_ds_placa, vei_ds_descricao, vei_cd_uf, vei_fl_tpprop, vei_cd_empresa) VALUES "
           "('ABC-1234', 'CAVALO', 32, 'P', " + E() + "), ('DEF-5678', 'CARRETA', 32, 'P', " + E() + ")"});
  const auto linha = [](int pre, const char* chave, const char* placa, const char* carreta, const char* frete,
                        const char* nfe, const char* peso, const char* emitente, const char* destino,
                        const char* nome, bool redespacho) {
    std::vector<std::pair<int, std::string>> c = {
        {1, chave},    {3, placa},     {8, frete},   {10, "1200"},  {24, nfe},     {26, peso},   {29, emitente},
        {30, "3205309"}, {31, "3550308"}, {32, "SP"}, {33, destino}, {34, "ISENTO"}, {35, nome},  {36, "rua dois"},
        {37, "5"},     {39, "centro"}, {40, "01001-000"}, {45, std::to_string(pre)}, {46, carreta}};
    if (redespacho)
      c.insert(c.end(), {{54, "S"}, {55, "11222333000181"}, {57, "REDESPACHO RAPIDO LTDA"}, {58, "RUA TRES"},
                         {59, "9"}, {61, "CENTRO"}, {62, "29000000"}, {63, "3205309"}, {64, "ES"}});
    return LinhaEDI(c);
  };
  // Keys no other test carries: the question of an NF-e in another CT-e looks at every CT-e.
  const char* k1 = "35261204252011000110550010000009011000090110";
  const char* k2 = "35261204252011000110550010000009021000090220";
  const char* k3 = "35261204252011000110550010000009031000090330";
  const char* k4 = "35261204252011000110550010000009041000090440";
  const std::string arquivo = (raiz_ + "/edi.txt").toStdString();
  const auto grava = [&](const std::vector<std::string>& linhas) {
    std::ofstream o(arquivo);
    for (const auto& l : linhas) o << l << "\r\n";
  };
  auto* ui = static_cast<qv::ui::FakeUiService*>(&qv::ui::service());
  auto& j = Janela();
  qv::cte::PadroesEDI pedidos;
  TForm_Cadastro_CTe::SetEscolheArquivoEDI([&] { return arquivo; });
  TForm_Cadastro_CTe::SetDialogoEDI([&](qv::cte::PadroesEDI& p) {
    p.produto = "MADEIRA";
    p.tomador = 0;
    pedidos = p;
    return true;
  });
  struct Volta {
    ~Volta() {
      TForm_Cadastro_CTe::SetEscolheArquivoEDI({});
      TForm_Cadastro_CTe::SetDialogoEDI({});
    }
  } volta;
  const auto importa = [&] {
    ui->clear();
    j.findChild<QAction*>(QStringLiteral("actImportarEDI"))->trigger();
  };
  const auto pessoas = [&] { return Valor("SELECT count(*) FROM pessoa WHERE pes_cd_rede = " + E()); };
  const std::string antes = pessoas();

  // The sender of the second pre-document is not registered: nothing is written, no one registered.
  grava({linha(7, k1, "ABC1234", "", "150000", "500000", "150000", "04252011000110", "12345678909", "joao da silva",
               false),
         linha(8, k2, "ABC1234", "", "1000", "1000", "1000", "99888777000166", "11444777000161", "MOVEIS", false)});
  importa();
  ASSERT_TRUE(ui->lastBox());
  EXPECT_EQ(ui->lastBox()->text.toStdString(),
            "Remetente com CNPJ: 99.888.777/0001-66 não cadastrado. Cadastre-o para continuar!");
  EXPECT_EQ(ui->lastBox()->kind, qv::ui::MessageKind::Warning) << "a warning, as the refusal has always been shown";
  j.resize(1024, 640);
  CapturaComCaixa(j, QMessageBox::Warning, ui->lastBox()->text, "cte-edi-remetente-recusado-1024x640.png");
  EXPECT_EQ(Valor("SELECT count(*) FROM cte WHERE cte_cd_empresa = " + E()), "0");
  EXPECT_EQ(pessoas(), antes);
  // A line of 65 columns is named and stops the file.
  grava({linha(7, k1, "ABC1234", "", "150000", "500000", "150000", "04252011000110", "11444777000161", "MOVEIS",
               false),
         LinhaEDI({{1, k2}}, 65)});
  importa();
  ASSERT_TRUE(ui->lastBox());
  EXPECT_NE(ui->lastBox()->text.toStdString().find("Erro na linha: 2"), std::string::npos)
      << ui->lastBox()->text.toStdString();
  EXPECT_EQ(Valor("SELECT count(*) FROM cte WHERE cte_cd_empresa = " + E()), "0");

  grava({linha(7, k1, "ABC1234", "", "150000", "500000", "150000", "04252011000110", "12345678909", "joao da silva",
               false),
         linha(3, k2, "ABC1234", "", "100000", "200000", "10000", "04252011000110", "11444777000161", "MOVEIS", false),
         linha(7, k3, "XYZ9999", "DEF5678", "50000", "100000", "50000", "04252011000110", "12345678909", "joao",
               false),
         linha(9, k4, "ABC1234", "", "30000", "30000", "3000", "04252011000110", "11444777000161", "MOVEIS", true)});
  importa();
  ASSERT_EQ(Valor("SELECT count(*) FROM cte WHERE cte_fl_status = 'G' AND cte_cd_empresa = " + E()), "3")
      << (ui->lastBox() ? ui->lastBox()->text.toStdString() : "");
  EXPECT_EQ(Valor("SELECT string_agg(n.cfe_ds_chave, ',' ORDER BY c.cte_cd_nct, n.cfe_ds_chave) FROM cte c JOIN "
                  "cte_nfe n ON n.cfe_cd_cte = c.cte_cd_cte WHERE c.cte_cd_empresa = " + E()),
            std::string(k2) + "," + k1 + "," + k3 + "," + k4)
      << "pre-document 3 first, then 7 with its two NF-e";
  const std::string sete = Valor("SELECT cfe_cd_cte FROM cte_nfe JOIN cte ON cte_cd_cte = cfe_cd_cte WHERE "
                                 "cte_cd_empresa = " + E() + " AND cfe_ds_chave = '" + k1 + "'");
  EXPECT_EQ(Valor("SELECT round(cte_vl_vfrete, 2) || '/' || round(cte_vl_vcarga, 2) || '/' || round(cte_vl_vicms, 2) "
                  "|| '/' || cte_ds_propred || '/' || cte_cd_toma FROM cte WHERE cte_cd_cte = " + sete),
            "2000.00/6000.00/240.00/MADEIRA/0");
  EXPECT_EQ(Valor("SELECT round(qtc_vl_quant, 3) || '/' || qtc_ds_tipo FROM cte_quantidade_carga WHERE qtc_cd_cte = " +
                  sete),
            "200.000/Quilo(s)");
  EXPECT_EQ(Valor("SELECT string_agg(v.vei_ds_placa || ':' || c.ctv_fl_principal, ',' ORDER BY v.vei_ds_placa) FROM "
                  "cte_veiculo c JOIN veiculo v ON v.vei_cd_veiculo = c.ctv_cd_veiculo WHERE c.ctv_cd_cte = " + sete),
            "ABC-1234:S,DEF-5678:N") << "the second line gives its trailer, not its main plate";
  EXPECT_EQ(Valor("SELECT p.pes_ds_nome || '/' || p.pes_fl_tipopessoa || '/' || f.pfi_ds_cpf FROM cte c JOIN pessoa p "
                  "ON p.pes_cd_pessoa = c.cte_cd_dest JOIN pessoa_fisica f ON f.pfi_cd_pessoa = p.pes_cd_pessoa "
                  "WHERE c.cte_cd_cte = " + sete),
            "JOAO DA SILVA/F/123.456.789-09");
  EXPECT_EQ(Valor("SELECT count(*) FROM cte WHERE cte_cd_receb IS NOT NULL AND cte_cd_receb > 0 AND cte_cd_empresa = " +
                  E()),
            "1") << "only the redispatched pre-document has a receiver";
  EXPECT_EQ(j.cdsPesquisa.RecordCount(), 3) << "the list shows what was created";
}

// The correction letters of one CT-e in their editor: 26 groups and 158 fields to choose from, the
// field list following the group, a CFOP field picked from the CFOP register and any other typed in
// upper case; letters numbered on from the highest even when not registered; an unregistered
// letter is neither printed nor mailed but may go, a registered one stays.
TEST_F(Form_Cadastro_CTeTest, CorrectionLettersAreNumberedAndTheirFieldsFollowTheGroup) {
  Transportadora();
  auto* ui = static_cast<qv::ui::FakeUiService*>(&qv::ui::service());
  const std::string cte = Autorizado("32261212345678000190570010000000011000000017");
  ASSERT_FALSE(cte.empty()) << (ui->lastBox() ? ui->lastBox()->text.toStdString() : "");
  std::size_t campos = 0;
  for (const auto& g : GruposCorrecaoCTe()) campos += g.campos.size();
  EXPECT_EQ(GruposCorrecaoCTe().size(), 26u);
  EXPECT_EQ(campos, 158u);

  TForm_Cadastro_Cc_Cte cc;
  cc.setAttribute(Qt::WA_DeleteOnClose, false);
  cc.codCte = std::stoll(cte);
  cc.resize(1024, 640);
  cc.show();
  QApplication::processEvents();
  EXPECT_EQ(cc.cdsGrupos.RecordCount(), 26);
  cc.BT_INSERIRClick();
  ASSERT_EQ(cc.PageControl()->currentWidget(), cc.AbaDados());
  EXPECT_EQ(cc.cdsDados.FieldByName("SEQUENCIA").AsInteger(), 1);
  EXPECT_EQ(cc.findChild<QPlainTextEdit*>(QStringLiteral("mmNotaLegal"))->toPlainText().left(34),
            QStringLiteral("A Carta de Correcao e disciplinada"));
  const struct {
    const char* grupo;
    int campos;
    const char* campo;
    bool cfop;
  } escolhas[] = {{"Corpo do CTE", 21, "CFOP", true},
                  {"Informação Nota Fiscal", 16, "CFOP Nota Fiscal", true},
                  {"Informação Nota Fiscal", 16, "Número NF", false},
                  {"Dados complementares do CT-e", 17, "Observações Gerais", false}};
  cc.dxBarLargeButton1Click();
  for (const auto& e : escolhas) {
    SCOPED_TRACE(e.campo);
    teste::Escolhe(cc, "lcbGrupo", QString::fromUtf8(e.grupo));
    EXPECT_EQ(cc.cdsCampos.RecordCount(), e.campos);
    teste::Escolhe(cc, "lcbCampo", QString::fromUtf8(e.campo));
    EXPECT_EQ(cc.ListaCfop()->isHidden(), !e.cfop);
    EXPECT_EQ(cc.EditorValor()->isHidden(), e.cfop);
  }
  teste::Digita(cc, "edtValor", QStringLiteral("entregar na doca 3"));
  cc.dxBarLargeButton4Click();
  ASSERT_EQ(cc.cdsItens.RecordCount(), 1);
  EXPECT_EQ(cc.cdsItens.FieldByName("CAMPO").AsString(), "xObs");
  EXPECT_EQ(cc.cdsItens.FieldByName("VALOR").AsString(), "ENTREGAR NA DOCA 3");
  QDir().mkpath(QStringLiteral(QV_CTE_ARTEFACTS));
  EXPECT_TRUE(cc.grab().save(QStringLiteral(QV_CTE_ARTEFACTS "/cte-carta-correcao.png")));
  cc.btnSalvarClick();
  ASSERT_EQ(cc.PageControl()->currentWidget(), cc.AbaPesquisa()) << (ui->lastBox() ? ui->lastBox()->text.toStdString() : "");
  ASSERT_EQ(cc.cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(cc.cdsPesquisa.FieldByName("CHAVECTE").AsString(), "32261212345678000190570010000000011000000017");

  cc.BT_INSERIRClick();
  EXPECT_EQ(cc.cdsDados.FieldByName("SEQUENCIA").AsInteger(), 2) << "the first was never registered";
  ui->defaultAnswer = true;
  cc.btnCancelarClick();

  // Not registered: neither printed nor mailed.
  cc.Pesquisar();
  for (const auto& [acao, recusa] : {std::pair{"actImprimir", "CC-e não registrada e vinculada ao CT-e.Impressão não permitida!"},
                                     std::pair{"actEnviarEmail", "CC-e não registrada e vinculada ao CT-e.Envio de email não permitido!"}}) {
    ui->clear();
    cc.findChild<QAction*>(QString::fromLatin1(acao))->trigger();
    ASSERT_TRUE(ui->lastBox()) << acao;
    EXPECT_EQ(ui->lastBox()->text.toStdString(), recusa);
  }
  // Registered: kept.
  Executa({"UPDATE cte_carta_correcao SET ccc_cd_status = 1 WHERE ccc_cd_cte = " + cte});
  cc.Pesquisar();
  ui->clear();
  EXPECT_FALSE(cc.Excluir());
  ASSERT_TRUE(ui->lastBox());
  EXPECT_EQ(ui->lastBox()->text.toStdString(), "CC-e já Registrada e vinculada ao CT-e.Exclusão não permitida!");
  EXPECT_EQ(Valor("SELECT count(*) FROM cte_carta_correcao WHERE ccc_cd_cte = " + cte), "1");
  // Not registered: it may go, with its corrections.
  qvtest::ownerSqlSemGuarda(*qvtest::serverEnv(), "UPDATE cte_carta_correcao SET ccc_cd_status = 0 WHERE ccc_cd_cte = " + cte);
  cc.Pesquisar();
  ui->answer(true);
  EXPECT_TRUE(cc.Excluir());
  EXPECT_EQ(Valor("SELECT count(*) FROM cte_carta_correcao WHERE ccc_cd_cte = " + cte), "0");
  cc.hide();
}

// The look-up window as the user answers it: searched, the row holding `texto` chosen and confirmed.
void EscolheNaPesquisa(std::string texto) {
  qv::core::gui::teste::QuandoAberta([texto](qv::core::gui::TForm_Pesquisa_v2& janela) {
    qv::core::gui::teste::Filho<QPushButton>(janela, "btnPesquisar")->click();
    auto* grade = qv::core::gui::teste::Filho<QTableView>(janela, "cxGrid1");
    auto* m = grade->model();
    for (int l = 0; l < m->rowCount(); ++l)
      for (int c = 0; c < m->columnCount(); ++c)
        if (m->index(l, c).data().toString().toStdString() == texto) {
          grade->setCurrentIndex(m->index(l, 0));
          qv::core::gui::teste::Filho<QPushButton>(janela, "btnConfirmar")->click();
          return;
        }
    std::string lista;
    for (int l = 0; l < m->rowCount(); ++l)
      for (int c = 0; c < m->columnCount(); ++c) lista += m->index(l, c).data().toString().toStdString() + "|";
    ADD_FAILURE() << texto << " is not listed: " << lista;
    qv::core::gui::teste::Filho<QPushButton>(janela, "btnCancelar")->click();
  });
}

// "Alterar Endereço" takes one of the party's registered addresses (and the sender's municipality
// as the collection place, on the user's word), keeps the choice and brings it back when the
// document is opened; a party without a person picks nothing. "CT-e Original" of a complement
// picks among the authorised CT-e and prepares the complement from the one chosen.
TEST_F(Form_Cadastro_CTeTest, PartiesAddressesAndTheOriginalOfAComplementArePicked) {
  Transportadora();
  auto* ui = static_cast<qv::ui::FakeUiService*>(&qv::ui::service());
  auto& j = Janela();
  Executa({"INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_uf, "
           "end_cd_municipio, end_ds_cep, end_fl_endereco_principal) VALUES (" + std::to_string(remetente_) +
           ", 'AVENIDA DO PORTO', 500, 'PORTO DE SANTANA', 'SP', 3550308, '01001-000', false)"});
  const std::string porto = Valor("SELECT end_cd_endereco FROM pessoa_endereco WHERE end_ds_bairro = 'PORTO DE SANTANA' "
                                  "AND end_cd_pessoa = " + std::to_string(remetente_));
  j.BT_INSERIRClick();
  Digita("edtCodRemetente", QStringLiteral("701"), true);
  EXPECT_EQ(j.cdsDados.FieldByName("CODMUNINI").AsInteger(), 3205309);
  ui->clear();
  ui->answer(true);
  EscolheNaPesquisa("AVENIDA DO PORTO");
  Clica("btnAlterarEnderecoREMETENTE");
  EXPECT_EQ(j.cdsDados.FieldByName("BAIRROREMETENTE").AsString(), "PORTO DE SANTANA");
  EXPECT_EQ(j.cdsDados.FieldByName("CODENDERECOREMETENTE").AsString(), porto);
  EXPECT_EQ(j.cdsDados.FieldByName("CODMUNINI").AsInteger(), 3550308) << "the user said yes";
  EXPECT_NE(ui->lastBox() ? ui->lastBox()->text.toStdString() : "", "");
  // No expeditor: nothing to pick (an opened look-up would wait here for an answer).
  Clica("btnAlterarEnderecoEXPEDIDOR");
  EXPECT_TRUE(j.cdsDados.FieldByName("CODENDERECOEXPEDIDOR").IsNull());
  // A later choice of a person forgets the address chosen for the one before.
  Digita("edtCodRemetente", QStringLiteral("701"), true);
  EXPECT_TRUE(j.cdsDados.FieldByName("CODENDERECOREMETENTE").IsNull());
  ui->answer(true);
  j.btnCancelarClick();

  const std::string chave1 = "32261212345678000190570010000000011000000017";
  const std::string primeiro = Autorizado(chave1);
  const std::string chave2 = "32261212345678000190570010000000021000000012";
  const std::string segundo = Autorizado(chave2);
  ASSERT_FALSE(segundo.empty());
  qvtest::ownerSqlSemGuarda(*qvtest::serverEnv(), "UPDATE cte SET cte_cd_end_rem = " + porto +
                                                      ", cte_fl_status = 'N' WHERE cte_cd_cte = " + primeiro);
  j.Pesquisar();
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(primeiro))}));
  j.BT_EDITARClick();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  EXPECT_EQ(j.cdsDados.FieldByName("BAIRROREMETENTE").AsString(), "PORTO DE SANTANA") << "the stored choice";
  ui->answer(true);
  j.btnCancelarClick();
  Executa({"UPDATE cte SET cte_fl_status = 'A' WHERE cte_cd_cte = " + primeiro});

  Aciona(primeiro, "actComplementarCTe");
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados()) << (ui->lastBox() ? ui->lastBox()->text.toStdString() : "");
  auto* caixa = j.findChild<QWidget*>(QStringLiteral("gbCteOriginal"));
  ASSERT_NE(caixa, nullptr);
  EXPECT_TRUE(caixa->isVisibleTo(&j));
  EXPECT_EQ(j.cdsDados.FieldByName("CHAVECTEVINCULADO").AsString(), chave1);
  EscolheNaPesquisa(chave2);
  Clica("edtNumeroCteVinculadoBotao");
  EXPECT_EQ(j.cdsDados.FieldByName("TIPOCTE").AsInteger(), 1);
  EXPECT_EQ(j.cdsDados.FieldByName("CHAVECTEVINCULADO").AsString(), chave2);
  EXPECT_EQ(j.cdsDados.FieldByName("NUMCTEVINCULADO").AsString(), segundo);
  EXPECT_EQ(j.cdsDados.FieldByName("NUMEROCTEVINCULADO").AsInteger(), 2);
  ui->answer(true);
  j.btnCancelarClick();
}

}  // namespace
}  // namespace qv::cte
