// The manual customer credit window against the real server: a credit moves its account, its
// cancellation reverses the movement and books the negative counter-entry.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPointer>

#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/janelas/credito/Form_Cadastro_Credito_Pessoa.h"
#include "finance/tests/FinanceiroTeste.h"
#include "finance/tests/FotoJanela.h"

namespace qv::finance::teste {
namespace {

// Runs the window on the database fixture with the GUI services installed, a permission object
// that grants everything and the finance windows registered. The folder for the screenshots is
// created here too, before FotoJanela is called.
class Form_CreditoPessoaTest : public FinanceiroDbTest {
 protected:
  void SetUp() override {
    FinanceiroDbTest::SetUp();
    // A skip raised in the base SetUp only ends that function, so this one has to return by
    // itself.
    if (IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasFinanceiro();
    QDir().mkpath(QStringLiteral(QV_FINANCE_ARTEFACTS));
  }
};

TEST_F(Form_CreditoPessoaTest, ACreditMovesItsAccountAndItsCancellationReversesIt) {
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_Credito_Pessoa"));
  const auto conta = NovaConta("CAIXA CREDITO");
  // The client's external code is set to the company's own number; that is the code
  // PesquisaCliente is given below.
  Insere("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_rede, pes_fl_cliente, pes_cd_codigo_externo) "
         "VALUES ('MARIA CLIENTE', " +
         std::to_string(empresa_) + ", " + std::to_string(empresa_) + ", 'S', " + std::to_string(empresa_) + ")");
  auto* j = new TForm_Cadastro_Credito_Pessoa;
  QPointer<TForm_Cadastro_Credito_Pessoa> guarda(j);
  j->resize(1024, 640);
  j->show();
  QApplication::processEvents();
  j->BT_INSERIRClick();
  j->cdsDados.FieldByName("DESCRICAO").SetValue(qv::core::Variant("ADIANTAMENTO"));
  j->PesquisaCliente(QString::number(empresa_));
  EXPECT_EQ(j->cdsDados.FieldByName("NOMEPESSOA").AsString(), "MARIA CLIENTE");
  j->cdsDados.FieldByName("VALOR").SetValue(qv::core::Variant(*qv::data::Currency::Parse("150")));
  // Each item carries its account code as data, so the account is found by code and not by its
  // position in the list.
  auto* contas = j->findChild<QComboBox*>(QStringLiteral("cmbConta"));
  ASSERT_NE(contas, nullptr);
  contas->setCurrentIndex(contas->findData(QVariant::fromValue<qlonglong>(conta)));
  FotoJanela(*j, "credito_pessoa_1024.png");
  ui_->clear();
  // Set before the click, because the question comes up while the save is still running.
  ui_->answer(false);  // no receipt
  j->btnSalvarClick();
  ASSERT_EQ(ui_->boxes().size(), 1u);
  EXPECT_EQ(ui_->boxes()[0].text.toStdString(), "Deseja imprimir recibo?");
  EXPECT_EQ(Saldo(conta), "150.00");
  EXPECT_EQ(Valor("SELECT com_ds_conta_movimento || '|' || com_fl_doc_origem FROM conta_movimento WHERE com_cd_conta = " +
                  std::to_string(conta)),
            "CRÉD. PESSOAL MANUAL PARA: MARIA CLIENTE|M");
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(j->cdsPesquisa.FieldByName("NOMEPESSOA").AsString(), "MARIA CLIENTE");

  ui_->clear();
  ui_->answer(true);
  j->BT_EXCLUIRClick();
  EXPECT_EQ(Saldo(conta), "0.00");
  // Cancelling keeps the original row and adds one of the opposite value: 150 of type 1 and -150
  // of type 2, both flagged as excluded, which sum to zero.
  EXPECT_EQ(Valor("SELECT string_agg(pcr_vl_valor::text || '/' || pcr_cd_tipo || '/' || pcr_fl_excluido, ',' ORDER BY "
                  "pcr_cd_pessoa_credito) FROM pessoa_credito WHERE pcr_cd_empresa = " +
                  std::to_string(empresa_)),
            "150/1/S,-150/2/S");
  // Both rows are still in the table, but the search leaves excluded ones out.
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 0);

  // The client filter needs a client.
  j->FiltroCliente()->setChecked(true);
  // Pesquisar is called directly, not through a button, so the exception reaches the test.
  EXPECT_THROW(j->Pesquisar(), qv::core::AppError);
  j->close();
}

}  // namespace
}  // namespace qv::finance::teste
