// The window of a Simples Nacional company's DAS shares (Utilitários › Partilha do DAS) over the real
// server: a month typed through it, with the rates its notes then apply shown as the shares of the
// effective rate (7.19 x 0.40 / 100 = 0.0288 %, 7.19 x 15.20 / 100 = 1.0929 %); a second row of the
// same month and activity refused; the accountant's file loaded whole (a month replaced, another
// added) or, with a faulty line, refused naming it with nothing changed.
#include "fiscal/nfe/janelas/Form_Cadastro_PartilhaDas.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/Permissao.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "fiscal/nfe/janelas/JanelasNFe.h"
#include "platform/ui/FakeUiService.h"
#include "tests/support/TestEnv.h"

namespace qv::nfe {
namespace {

namespace fs = std::filesystem;

class Form_Cadastro_PartilhaDasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_partilha_das");
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    qv::datamodel::RegistraMapeamento();
    qv::core::gui::InstalaServicosGui();
    auto ui = std::make_unique<qv::ui::FakeUiService>();
    ui_ = ui.get();
    uiAnterior_ = qv::ui::setService(std::move(ui));
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    empresa_ = qvnettest::NovaEmpresa(560000);
    sessao_ = std::make_unique<qvnettest::SessaoEmpresa>(con_->sessao->servidor_, empresa_);
    RegistraJanelasNFe();
    QDir().mkpath(QStringLiteral(QV_NFE_ARTEFACTS));
  }
  void TearDown() override {
    janela_.reset();
    if (uiAnterior_) qv::ui::setService(std::move(uiAnterior_));
    qv::core::gui::SetPermissao(nullptr);
    sessao_.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  TForm_Cadastro_PartilhaDas& Abre() {
    janela_ = std::make_unique<TForm_Cadastro_PartilhaDas>();
    janela_->setAttribute(Qt::WA_DeleteOnClose, false);
    janela_->resize(1024, 640);
    janela_->show();
    QApplication::processEvents();
    return *janela_;
  }
  std::string Caixas() {
    std::string t;
    for (const auto& b : ui_->boxes()) t += b.text.toStdString() + "|";
    return t;
  }
  // The company's rows, "MM/AAAA atividade efetiva ibs cbs" a line in order.
  std::string Linhas() {
    std::string r;
    for (const auto& l : qvtest::ownerSql(*env_, "SELECT to_char(pds_dt_competencia, 'MM/YYYY'), pds_ds_cativsn, "
                                                 "to_char(pds_pc_aliquota_efetiva, 'FM990.00'), to_char(pds_pc_partilha_ibs, "
                                                 "'FM990.00'), to_char(pds_pc_partilha_cbs, 'FM990.00') FROM partilha_das "
                                                 "WHERE pds_cd_empresa = " + std::to_string(empresa_) +
                                                 " ORDER BY pds_dt_competencia, pds_ds_cativsn"))
      r += l[0] + " " + l[1] + " " + l[2] + " " + l[3] + " " + l[4] + "\n";
    return r;
  }
  // A month typed through the window's editors.
  void Digita(TForm_Cadastro_PartilhaDas& j, const char* mes, const char* atividade, const char* efetiva, const char* ibs,
              const char* cbs) {
    j.BT_INSERIRClick();
    auto* competencia = j.edtCompetencia;
    competencia->selectAll();
    QTest::keyClicks(competencia, QString::fromUtf8(mes));
    competencia->clearFocus();
    emit competencia->editingFinished();
    auto* combo = j.findChild<QComboBox*>("lcbAtividade");
    const int i = combo->findText(QString::fromUtf8(atividade), Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << atividade;
    combo->setCurrentIndex(i);
    emit combo->activated(i);
    for (auto [nome, valor] : {std::pair{"edtAliquotaEfetiva", efetiva}, {"edtPartilhaIbs", ibs}, {"edtPartilhaCbs", cbs}}) {
      auto* e = j.findChild<QLineEdit*>(nome);
      e->setFocus();
      e->selectAll();
      QTest::keyClicks(e, QString::fromUtf8(valor));
      e->clearFocus();
      QApplication::processEvents();
    }
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao_;
  std::unique_ptr<qv::ui::UiService> uiAnterior_;
  qv::ui::FakeUiService* ui_ = nullptr;
  std::unique_ptr<TForm_Cadastro_PartilhaDas> janela_;
  int empresa_ = 0;
};

TEST_F(Form_Cadastro_PartilhaDasTest, AMonthTypedShowsItsRatesAndIsKeptOnceForItsActivity) {
  auto& j = Abre();
  Digita(j, "01/2027", "02 - ", "7,19", "0,40", "15,20");
  EXPECT_EQ(j.lblAliquotas->text().toStdString(), "Alíquotas sobre a receita do item: IBS 0,0288%, CBS 1,0929%");
  j.grab().save(QStringLiteral(QV_NFE_ARTEFACTS "/partilha-das-1024x640.png"));
  ui_->clear();
  j.btnSalvarClick();
  EXPECT_EQ(Caixas(), "");
  EXPECT_EQ(Linhas(), "01/2027 02 7.19 0.40 15.20\n");
  // The list names the month as the DAS does.
  j.Pesquisar();
  auto* modelo = qobject_cast<qv::core::gui::DataSetTableModel*>(j.Grid()->model());
  ASSERT_NE(modelo, nullptr);
  EXPECT_EQ(modelo->data(modelo->index(0, modelo->ColunaDoCampo("COMPETENCIA"))).toString(), QStringLiteral("01/2027"));
  EXPECT_EQ(modelo->data(modelo->index(0, modelo->ColunaDoCampo("ALIQUOTAEFETIVA"))).toString(), QStringLiteral("7,1900"));

  // The same month and activity again: refused, the first kept.
  Digita(j, "01/2027", "02 - ", "8,00", "0,50", "16,00");
  ui_->clear();
  j.btnSalvarClick();
  EXPECT_NE(Caixas().find("Já há a partilha do DAS desta competência e atividade"), std::string::npos) << Caixas();
  EXPECT_EQ(Linhas(), "01/2027 02 7.19 0.40 15.20\n");
  j.CancelaEdicao();

  // A month that is none is said, naming the field.
  j.BT_INSERIRClick();
  j.edtCompetencia->selectAll();
  QTest::keyClicks(j.edtCompetencia, QStringLiteral("13/2027"));
  ui_->clear();
  EXPECT_FALSE(j.SaiCompetencia());
  EXPECT_NE(Caixas().find("A Competência \"13/2027\" não é um mês: informe-a como MM/AAAA"), std::string::npos) << Caixas();
  j.CancelaEdicao();
}

TEST_F(Form_Cadastro_PartilhaDasTest, TheAccountantsFileIsLoadedWholeOrRefusedNamingItsLine) {
  auto& j = Abre();
  Digita(j, "01/2027", "01 - ", "7,19", "0,40", "15,20");
  j.btnSalvarClick();
  ASSERT_EQ(Linhas(), "01/2027 01 7.19 0.40 15.20\n");
  const fs::path arquivo = fs::temp_directory_path() / ("qv-partilha-das-" + std::to_string(empresa_) + ".csv");
  // A faulty line refuses the file whole: the good line before it is not loaded either.
  std::ofstream(arquivo) << "competencia;atividade;aliquota_efetiva;partilha_ibs;partilha_cbs\n"
                            "02/2027;01;7,25;0,40;15,20\n"
                            "13/2027;01;7,25;0,40;15,20\n";
  ui_->clear();
  qv::ui::guarded([&] { j.ImportaArquivo(arquivo.string()); });
  EXPECT_NE(Caixas().find("Linha 3: a competência \"13/2027\" não é um mês (MM/AAAA). Nada foi gravado."), std::string::npos)
      << Caixas();
  EXPECT_EQ(Linhas(), "01/2027 01 7.19 0.40 15.20\n");
  // January corrected and February added, in the accountant's other forms of the month and number.
  std::ofstream(arquivo) << "competencia;atividade;aliquota_efetiva;partilha_ibs;partilha_cbs\r\n"
                            "2027-01;01;7.31;0.40;15.20\r\n"
                            "02/2027;1;7,25;0,45;15,10\r\n";
  ui_->clear();
  ui_->answer(true);
  qv::ui::guarded([&] { j.ImportaArquivo(arquivo.string()); });
  EXPECT_NE(Caixas().find("Partilha do DAS carregada: 1 incluída(s), 1 alterada(s)."), std::string::npos) << Caixas();
  EXPECT_EQ(ui_->pendingAnswers(), 0) << "the load was confirmed";
  EXPECT_EQ(Linhas(), "01/2027 01 7.31 0.40 15.20\n02/2027 01 7.25 0.45 15.10\n");
  fs::remove(arquivo);
}

}  // namespace
}  // namespace qv::nfe
