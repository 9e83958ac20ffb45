// What the windows show of slips: an account's slip settings by its bank, and whether a receivable
// title has a slip that still stands.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>

#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/tests/PermiteTudo.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/janelas/contas/Form_Cadastro_Conta.h"
#include "finance/janelas/receber/Form_cadastro_TituloReceber.h"
#include "finance/receber/tests/ReceberTeste.h"
#include "finance/tests/FotoJanela.h"

namespace qv::finance::teste {
namespace {

// Opens the account window and the receivables window on the test database and checks what they
// show of slips. SetUp needs the base fixture first, then registers the services and windows
// before a test creates one. ContaDoBanco takes a new account as far as its bank and layout; the
// tests then read the window's datasets through Codigos and its hints through Dica. One test also
// saves the account and reads the stored row back, and the last changes a slip's status in the
// database and searches again.
class JanelasBoletoTest : public ReceberDbTest {
 protected:
  void SetUp() override {
    ReceberDbTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // asked for here; otherwise the windows would be registered for a test that will not run.
    if (IsSkipped() || HasFatalFailure()) return;
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasFinanceiro();
    QDir().mkpath(QStringLiteral(QV_FINANCE_ARTEFACTS));
  }
  void TearDown() override {
    // TearDown runs even when SetUp was skipped or failed, and then there may be no connection to
    // clean up with.
    if (dao_) {
      // An error here is swallowed so that the base TearDown still runs. The settings are found
      // through the company's rows in conta, so they must go while those rows exist.
      try {
        Executa({"DELETE FROM financeiro.boleto WHERE bol_cd_empresa = " + E()});
        Insere("DELETE FROM financeiro.boleto_configuracao WHERE cbl_cd_conta IN (SELECT con_cd_conta FROM conta "
               "WHERE con_cd_empresa = " + E() + ")");
      } catch (...) {
      }
    }
    ReceberDbTest::TearDown();
  }

  // A new bank account of the bank given, issuing slips in the layout given, on its slip-settings pages.
  TForm_Cadastro_Conta* ContaDoBanco(const char* compensacao, const char* banco, const char* cnab) {
    auto* j = new TForm_Cadastro_Conta;
    // Closing the window also deletes it, which is why the callers hold it in a QPointer rather
    // than a plain pointer.
    j->setAttribute(Qt::WA_DeleteOnClose);
    j->show();
    j->resize(1024, 640);
    QApplication::processEvents();
    j->BT_INSERIRClick();
    // The account is described by its bank's name, and the Banestes test finds the saved row by
    // that description.
    j->cdsDados.FieldByName("DESCRICAO").SetValue(qv::core::Variant(banco));
    j->cxDBCheckBox1Click(true);
    // The bank as a user types its clearing code: the shipped row of that bank.
    j->SelecionaBanco(QString::fromLatin1(compensacao));
    EXPECT_EQ(j->cdsDados.FieldByName("NOMEBANCO").AsString(), banco);
    j->chkGeraBoletoPropertiesChange(true);
    auto* layout = j->findChild<QComboBox*>(QStringLiteral("CNAB"));
    // EXPECT with an if, because gtest's ASSERT macros return nothing and cannot be used in a
    // function that returns a pointer.
    EXPECT_NE(layout, nullptr);
    if (layout) {
      // The other layout is chosen first, since a combo box signals no change when it is set to
      // the item it already shows. For "240" it goes to "400" and back, so the last change is
      // always to the layout asked for.
      layout->setCurrentText(QString::fromLatin1(cnab == std::string("240") ? "400" : "240"));
      layout->setCurrentText(QString::fromLatin1(cnab));
    }
    return j;
  }
  // Joins the first column of each row, in the dataset's order, with a semicolon after each: three
  // rows give "1;3;4;" and an empty dataset gives "". The dataset's cursor is left at the end.
  static std::string Codigos(qv::data::DataSet& ds) {
    std::string r;
    for (ds.First(); !ds.Eof(); ds.Next()) r += ds.Fields(0).AsString() + ";";
    return r;
  }
  // Finds a label by how its hint begins and returns the whole hint, so the caller can compare the
  // rest. Without a match it returns an empty string, and the comparison fails instead of
  // crashing.
  static std::string Dica(QWidget& j, const char* texto) {
    for (auto* l : j.findChildren<QLabel*>())
      if (l->toolTip().startsWith(QString::fromUtf8(texto))) return l->toolTip().toStdString();
    return {};
  }
};

TEST_F(JanelasBoletoTest, ACaixaAccountOffersCaixasSlipSettings) {
  // Whatever the layout.
  QPointer<TForm_Cadastro_Conta> j400 = ContaDoBanco("104", "CAIXA ECONÔMICA FEDERAL", "400");
  EXPECT_EQ(Codigos(j400->cdsTipoCobranca), "1;3;4;");
  j400->close();
  // Lets the closed window's pending events run before the second account is opened.
  QApplication::processEvents();

  QPointer<TForm_Cadastro_Conta> j = ContaDoBanco("104", "CAIXA ECONÔMICA FEDERAL", "240");
  EXPECT_EQ(j->cdsEspecieTitulo.RecordCount(), 28);
  EXPECT_EQ(Codigos(j->cdsTipoOcorrencia), "1;2;4;5;6;7;8;9;10;11;13;31;");
  EXPECT_EQ(Codigos(j->cdsTipoMora), "1;2;3;");
  EXPECT_EQ(Codigos(j->cdsTipoCobranca), "1;3;4;");
  // Caixa has no wallet list to pick from, so the list is empty and its control disabled; the hint
  // tells which letters to type.
  EXPECT_TRUE(j->cdsTipoCarteira.IsEmpty());
  auto* carteira = j->findChild<QWidget*>(QStringLiteral("TIPOCARTEIRA"));
  ASSERT_NE(carteira, nullptr);
  EXPECT_FALSE(carteira->isEnabled());
  EXPECT_EQ(Dica(*j, "Carteira"), "Carteira \"RG\" Registrada ou \"SR\" Sem Registro");
  j->PaginasDados()->setCurrentIndex(1);
  FotoJanela(*j, "cadastro_conta_boleto_caixa_cedente_1024x640.png");
  j->PaginasDados()->setCurrentIndex(2);
  FotoJanela(*j, "cadastro_conta_boleto_caixa_titulo_1024x640.png");
  j->close();
}

TEST_F(JanelasBoletoTest, ABanestesAccountOffersTheListsOfItsLayout) {
  QPointer<TForm_Cadastro_Conta> j240 = ContaDoBanco("021", "BANESTES", "240");
  // Only the interest codes change with the layout: 1, 2, 3 here against 0, 1, 9 in the 400 below.
  // The occurrence codes are the same in both.
  EXPECT_EQ(Codigos(j240->cdsTipoMora), "1;2;3;");
  EXPECT_EQ(Codigos(j240->cdsTipoOcorrencia), "1;2;4;5;6;9;");
  j240->close();
  QApplication::processEvents();

  QPointer<TForm_Cadastro_Conta> j = ContaDoBanco("021", "BANESTES", "400");
  EXPECT_EQ(j->cdsEspecieTitulo.RecordCount(), 26);
  EXPECT_EQ(Codigos(j->cdsTipoMora), "0;1;9;");
  EXPECT_EQ(Codigos(j->cdsTipoOcorrencia), "1;2;4;5;6;9;");
  EXPECT_EQ(Codigos(j->cdsTipoCarteira), "1;3;");
  EXPECT_TRUE(j->cdsTipoCobranca.IsEmpty());
  EXPECT_EQ(Dica(*j, "Identificação do tipo"), "Identificação do tipo de pagamento de juros de mora.\n");
  j->PaginasDados()->setCurrentIndex(1);
  FotoJanela(*j, "cadastro_conta_boleto_banestes400_cedente_1024x640.png");
  j->PaginasDados()->setCurrentIndex(2);
  FotoJanela(*j, "cadastro_conta_boleto_banestes400_titulo_1024x640.png");
  // The bank's six-letter species is kept whole with the account.
  j->cdsDados.FieldByName("NUMEROCONTA").SetValue(qv::core::Variant(std::int64_t{12345}));
  j->cdsDados.FieldByName("DIGITOCONTA").SetValue(qv::core::Variant("6"));
  j->cdsDados.FieldByName("NUMEROAGENCIA").SetValue(qv::core::Variant(std::int64_t{123}));
  j->cdsBoleto.FieldByName("ESPECIETITULO").SetValue(qv::core::Variant("Outros"));
  j->cdsBoleto.FieldByName("CODIGOCONVENIO").SetValue(qv::core::Variant("1234567"));
  // Forgets earlier message boxes, so that a box quoted in the failure text below comes from this
  // save.
  ui_->clear();
  j->btnSalvarClick();
  EXPECT_EQ(Valor("SELECT b.cbl_ds_especie_titulo || ' ' || b.cbl_cd_cnab FROM financeiro.boleto_configuracao b JOIN "
                  "conta c ON c.con_cd_conta = b.cbl_cd_conta WHERE c.con_cd_empresa = " + E() +
                  " AND c.con_ds_conta = 'BANESTES'"),
            "Outros 400")
      << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : "") << mensagens_;
  j->close();
}

TEST_F(JanelasBoletoTest, TheReceivablesSayWhetherATitleHasASlipThatStillStands) {
  const auto pessoa = NovaPessoa("ANA");
  const auto comBoleto = NovoTitulo(pessoa, "100", "B-1"), semBoleto = NovoTitulo(pessoa, "50", "B-2");
  // The slip is written straight to the table, for the first title only; the second is the control
  // that must stay "Não".
  Insere("INSERT INTO financeiro.boleto (bol_cd_empresa, bol_cd_seu_numero, bol_ds_nosso_numero, bol_fl_situacao) "
         "VALUES (" + E() + ", " + std::to_string(comBoleto) + ", '00000042', 'A')");
  QPointer<TForm_cadastro_TituloReceber> j = new TForm_cadastro_TituloReceber;
  j->resize(1280, 720);
  j->show();
  QApplication::processEvents();
  j->Pesquisar();
  // An ASSERT, because the field read next belongs to whichever row the search is positioned on.
  ASSERT_TRUE(j->Posiciona(comBoleto)) << mensagens_;
  EXPECT_EQ(j->cdsPesquisa.FieldByName("BOLETOVINCULADO").AsString(), "Sim");
  ASSERT_TRUE(j->Posiciona(semBoleto));
  EXPECT_EQ(j->cdsPesquisa.FieldByName("BOLETOVINCULADO").AsString(), "Não");
  // The bank refused the slip: the title is free again.
  Insere("UPDATE financeiro.boleto SET bol_fl_situacao = 'X' WHERE bol_cd_empresa = " + E());
  // The status was changed behind the window's back, so the search has to run again to read it.
  j->Pesquisar();
  ASSERT_TRUE(j->Posiciona(comBoleto));
  EXPECT_EQ(j->cdsPesquisa.FieldByName("BOLETOVINCULADO").AsString(), "Não");
  delete j.data();
}

}  // namespace
}  // namespace qv::finance::teste
