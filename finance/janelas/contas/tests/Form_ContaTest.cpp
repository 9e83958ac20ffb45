// The accounts register against the real server: the repeated name, the bank data and the slip
// settings saved as the account's items, with screenshots for a person to look at.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "finance/boletos/BoletoController.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/janelas/contas/Form_Cadastro_Conta.h"
#include "finance/tests/FinanceiroTeste.h"
#include "finance/tests/FotoJanela.h"

namespace qv::finance::teste {
namespace {

class Form_ContaTest : public FinanceiroDbTest {
 protected:
  void SetUp() override {
    FinanceiroDbTest::SetUp();
    if (IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasFinanceiro();
    QDir().mkpath(QStringLiteral(QV_FINANCE_ARTEFACTS));
  }

  std::string Caixas() const {
    std::string r;
    for (const auto& b : ui_->boxes()) r += b.text.toStdString() + "|";
    return r;
  }
  std::string Contas() {
    return Valor("SELECT string_agg(con_ds_conta, ',' ORDER BY con_cd_conta) FROM conta WHERE con_cd_empresa = " +
                 std::to_string(empresa_));
  }
};

TEST_F(Form_ContaTest, TheGenericBankModuleListsTheSharedCodes) {
  const auto m = boletos::TBoletoController::GetModuloBancario("001", "BANCO DO BRASIL", "400");
  ASSERT_EQ(m->EspecieTitulo().size(), 10u);
  EXPECT_EQ(m->EspecieTitulo()[3].second, "NOTA PROMISSÓRIA");
  EXPECT_EQ(m->TipoCobranca().back(), (std::pair<std::string, std::string>{"8", "DIRETA ESPECIAL"}));
  EXPECT_EQ(m->TipoMora()[4].second, "TAXA DIÁRIA");
  EXPECT_EQ(m->InfDesconto(), "Valor do desconto que deverá ser concedido.");
}

// At 1024 px an account's description shows whole in the list: its column took the caption's
// width and cut "BRADESCO COBRANCA" to "BRADESCO ...", while "Status" stretched over the rest.
TEST_F(Form_ContaTest, TheListShowsEachDescriptionWhole) {
  NovaConta("BRADESCO COBRANCA REGISTRADA");
  auto* j = new TForm_Cadastro_Conta;
  QPointer<TForm_Cadastro_Conta> guarda(j);
  j->resize(1024, 640);
  j->show();
  QApplication::processEvents();
  j->Pesquisar();
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 1);
  QTableView* lista = j->Grid();
  int coluna = -1;
  for (int i = 0; i < lista->model()->columnCount(); ++i)
    if (lista->model()->headerData(i, Qt::Horizontal).toString() == QStringLiteral("Descrição")) coluna = i;
  ASSERT_GE(coluna, 0);
  const QModelIndex celula = lista->model()->index(0, coluna);
  const int texto = lista->fontMetrics().horizontalAdvance(celula.data().toString());
  EXPECT_GE(lista->columnWidth(coluna), texto) << celula.data().toString().toStdString();
  delete guarda;
}

TEST_F(Form_ContaTest, ARepeatedNameIsRefusedAndTheSlipSettingsAreSavedWithTheAccount) {
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_Conta"));
  NovaConta("CAIXA LOJA");
  auto* j = new TForm_Cadastro_Conta;
  QPointer<TForm_Cadastro_Conta> guarda(j);
  j->resize(1280, 800);
  j->show();
  QApplication::processEvents();
  j->FiltroStatus()->setCurrentIndex(2);
  j->Pesquisar();
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(j->cdsPesquisa.FieldByName("STATUS").AsString(), "Ativa");
  FotoJanela(*j, "cadastro_conta_pesquisa_1280.png");

  j->BT_INSERIRClick();
  EXPECT_EQ(j->cdsDados.FieldByName("ATIVO").AsString(), "S");
  EXPECT_FALSE(j->AbasBoletoVisiveis());
  j->cdsDados.FieldByName("DESCRICAO").SetValue(qv::core::Variant(" CAIXA LOJA "));
  ui_->clear();
  j->btnSalvarClick();
  EXPECT_EQ(Caixas(), "Já Existe uma conta com a descrição informada!|");
  EXPECT_EQ(Contas(), "CAIXA LOJA");

  // A bank account that issues slips: the generic lists, the payment place, saved as items.
  j->cdsDados.FieldByName("DESCRICAO").SetValue(qv::core::Variant("BANCO LOJA"));
  j->cxDBCheckBox1Click(true);
  j->cdsDados.FieldByName("NUMEROCONTA").SetValue(qv::core::Variant(std::int64_t{12345}));
  j->cdsDados.FieldByName("DIGITOCONTA").SetValue(qv::core::Variant("6"));
  j->cdsDados.FieldByName("NUMEROAGENCIA").SetValue(qv::core::Variant(std::int64_t{321}));
  // The agency's check digit typed as the bank prints it: Banco do Brasil's "X" (modulo 11, a 10).
  auto* digitoAgencia = j->findChild<QLineEdit*>("DIGITOAGENCIA");
  ASSERT_NE(digitoAgencia, nullptr);
  QTest::keyClicks(digitoAgencia, "X");
  j->chkGeraBoletoPropertiesChange(true);
  EXPECT_TRUE(j->AbasBoletoVisiveis());
  EXPECT_EQ(j->cdsEspecieTitulo.RecordCount(), 10);
  EXPECT_EQ(j->cdsBoleto.FieldByName("LOCALPAGAMENTO").AsString(), "PAGAR PREFERENCIALMENTE NAS AGÊNCIAS DO ");
  j->cdsBoleto.FieldByName("CARTEIRA").SetValue(qv::core::Variant("17"));
  j->cdsBoleto.FieldByName("ESPECIETITULO").SetValue(qv::core::Variant("DM"));
  j->PaginasDados()->setCurrentIndex(2);
  FotoJanela(*j, "cadastro_conta_titulo_1280.png");
  j->resize(1024, 640);
  FotoJanela(*j, "cadastro_conta_titulo_1024.png");
  j->PaginasDados()->setCurrentIndex(0);
  FotoJanela(*j, "cadastro_conta_dados_1024.png");
  // "Gera Boleto" without a bank, or without the agreement, is refused naming the missing field; a bank
  // whose slips the program does not issue is refused naming the bank. Nothing is stored meanwhile.
  ui_->clear();
  j->btnSalvarClick();
  EXPECT_NE(Caixas().find("\"Banco\" - Preenchimento obrigatório na conta que gera boleto!"), std::string::npos)
      << Caixas();
  const std::string semBoleto = Insere("INSERT INTO auxiliares.banco (ban_ds_numero, ban_ds_nome) VALUES ('998', "
                                       "'BANCO SEM BOLETO') RETURNING ban_cd_banco");
  j->SelecionaBanco(QStringLiteral("998"));
  ui_->clear();
  j->btnSalvarClick();
  EXPECT_NE(Caixas().find("O banco 998 - BANCO SEM BOLETO não emite boletos neste programa."), std::string::npos)
      << Caixas();
  Insere("DELETE FROM auxiliares.banco WHERE ban_cd_banco = " + semBoleto);
  // The shipped Bradesco, typed as its clearing code.
  j->SelecionaBanco(QStringLiteral("237"));
  EXPECT_EQ(j->cdsDados.FieldByName("NOMEBANCO").AsString(), "BRADESCO");
  j->cdsBoleto.FieldByName("CARTEIRA").SetValue(qv::core::Variant("17"));
  j->cdsBoleto.FieldByName("ESPECIETITULO").SetValue(qv::core::Variant("DM"));
  ui_->clear();
  j->btnSalvarClick();
  EXPECT_NE(Caixas().find("\"Convênio\" (ou \"Nº Cedente\") da aba Inf. Cedente - Preenchimento obrigatório"),
            std::string::npos)
      << Caixas();
  EXPECT_EQ(Contas(), "CAIXA LOJA");
  if (j->cdsBoleto.State() == qv::data::DataSetState::dsBrowse) j->cdsBoleto.Edit();
  j->cdsBoleto.FieldByName("CODIGOCONVENIO").SetValue(qv::core::Variant("1234567"));
  // Without the kind of title every slip of the account would be refused: the save names the field
  // as the Inf. Título tab shows it.
  j->cdsBoleto.FieldByName("ESPECIETITULO").SetValue(qv::core::Variant());
  ui_->clear();
  j->btnSalvarClick();
  EXPECT_NE(Caixas().find("\"Espécie Título\" da aba Inf. Título - Preenchimento obrigatório na conta que gera "
                          "boleto!"),
            std::string::npos)
      << Caixas();
  EXPECT_EQ(Contas(), "CAIXA LOJA");
  if (j->cdsBoleto.State() == qv::data::DataSetState::dsBrowse) j->cdsBoleto.Edit();
  j->cdsBoleto.FieldByName("ESPECIETITULO").SetValue(qv::core::Variant("DM"));
  ui_->clear();
  j->btnSalvarClick();
  EXPECT_EQ(Caixas(), "");
  EXPECT_EQ(Contas(), "CAIXA LOJA,BANCO LOJA");
  // The layout kept is the one the Cedente tab shows, though the user never opened its list.
  ASSERT_NE(j->findChild<QComboBox*>(QStringLiteral("CNAB")), nullptr);
  EXPECT_EQ(j->findChild<QComboBox*>(QStringLiteral("CNAB"))->currentText().toStdString(), "240");
  EXPECT_EQ(Valor("SELECT cbl_ds_carteira || '|' || cbl_ds_especie_titulo || '|' || cbl_cd_cnab FROM "
                  "financeiro.boleto_configuracao b JOIN "
                  "conta c ON c.con_cd_conta = b.cbl_cd_conta WHERE c.con_ds_conta = 'BANCO LOJA' AND "
                  "c.con_cd_empresa = " +
                  std::to_string(empresa_)),
            "17|DM|240");
  EXPECT_EQ(Valor("SELECT con_cd_digito_agencia FROM conta WHERE con_ds_conta = 'BANCO LOJA' AND con_cd_empresa = " +
                  std::to_string(empresa_)),
            "X");

  // Not a bank account any more: numbers and slips go.
  ASSERT_TRUE(j->cdsPesquisa.Locate("DESCRICAO", {qv::core::Variant("BANCO LOJA")}));
  j->BT_EDITARClick();
  EXPECT_TRUE(j->AbasBoletoVisiveis());
  EXPECT_EQ(j->cdsBoleto.FieldByName("CARTEIRA").AsString(), "17");
  j->cxDBCheckBox1Click(false);
  EXPECT_EQ(j->cdsDados.FieldByName("GERABOLETO").AsString(), "N");
  EXPECT_TRUE(j->cdsDados.FieldByName("NUMEROCONTA").Value().IsEmptyOrNull());
  EXPECT_FALSE(j->AbasBoletoVisiveis());
  ui_->clear();
  j->btnSalvarClick();
  EXPECT_EQ(Caixas(), "");
  EXPECT_EQ(Valor("SELECT con_fl_gera_boleto FROM conta WHERE con_ds_conta = 'BANCO LOJA' AND con_cd_empresa = " +
                  std::to_string(empresa_)),
            "N");
  j->close();
}

// The account's and the agency's check digits follow a dash: a screen reader said "-" of both.
TEST_F(Form_ContaTest, TheBanksCheckDigitsAreNamedForAScreenReader) {
  auto* j = new TForm_Cadastro_Conta;
  QPointer<TForm_Cadastro_Conta> guarda(j);
  j->show();
  QApplication::processEvents();
  j->BT_INSERIRClick();
  j->cxDBCheckBox1Click(true);
  QApplication::processEvents();
  for (const auto& [nome, lido] : {std::pair{"DIGITOCONTA", "Dígito da Conta"}, {"DIGITOAGENCIA", "Dígito da Agência"}}) {
    auto* e = j->findChild<QLineEdit*>(QString::fromLatin1(nome));
    ASSERT_NE(e, nullptr) << nome;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(e)->text(QAccessible::Name).toStdString(), lido) << nome;
  }
  delete guarda;
}

}  // namespace
}  // namespace qv::finance::teste
