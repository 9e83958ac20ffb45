// The card administrators register against the real server: instalments by card kind, the TEF
// brand filter over the cached table, the supplier look-up, with screenshots for a person to look
// at.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPointer>

#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/janelas/cartoes/Form_Cadastro_Administradora.h"
#include "finance/tests/FinanceiroTeste.h"
#include "finance/tests/FotoJanela.h"
#include "platform/os/InstallRoot.h"

namespace qv::finance::teste {
namespace {

// Prepares what the window needs before it can open: the GUI services, a permission object
// granting the test's actions, the registered windows and a TEF brand file on disk. The test
// creates its window after this has run.
class Form_AdministradoraTest : public FinanceiroDbTest {
 protected:
  void SetUp() override {
    FinanceiroDbTest::SetUp();
    // A skip raised in the base's SetUp ends just that function, so this one has to look for it
    // and stop before touching services or files.
    if (IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasFinanceiro();
    QDir().mkpath(QStringLiteral(QV_FINANCE_ARTEFACTS));
    // The cached TEF brands: one Visa credit, two Visa debit.
    qv::data::DataSet tef;
    // The fields are defined before CreateDataSet, which builds the set from them; rows can be
    // appended after that.
    tef.AddFieldDef("CODIGO", qv::core::ftInteger, 0);
    tef.AddFieldDef("TIPO", qv::core::ftString, 1);
    tef.AddFieldDef("CODIGOBANDEIRA", qv::core::ftString, 10);
    tef.AddFieldDef("NOME", qv::core::ftString, 60);
    tef.AddFieldDef("TIPOBANDEIRA", qv::core::ftString, 2);
    tef.CreateDataSet();
    // Brand "01" has one credit row and two debit rows, which gives the filter a single match and
    // a double one. Row 14 has another brand, so a filter by kind alone would be noticed.
    struct L {
      std::int64_t codigo;
      const char *tipo, *cod, *nome, *bandeira;
    } linhas[] = {{11, "C", "00001", "VISA CREDITO", "01"},
                  {12, "D", "00002", "VISA ELECTRON", "01"},
                  {13, "D", "00003", "VISA DEBITO", "01"},
                  {14, "C", "00004", "MASTER CREDITO", "02"}};
    for (const auto& l : linhas) {
      tef.Append();
      tef.FieldByName("CODIGO").SetValue(qv::core::Variant(l.codigo));
      tef.FieldByName("TIPO").SetValue(qv::core::Variant(l.tipo));
      tef.FieldByName("CODIGOBANDEIRA").SetValue(qv::core::Variant(l.cod));
      tef.FieldByName("NOME").SetValue(qv::core::Variant(l.nome));
      tef.FieldByName("TIPOBANDEIRA").SetValue(qv::core::Variant(l.bandeira));
      tef.Post();
    }
    // The folder may not exist on a fresh machine, and the file has to be in place before the
    // window filters its brands.
    std::filesystem::create_directories(qv::os::InstallRoot::Auxiliares());
    tef.SaveToFile(qv::os::InstallRoot::Auxiliares() / "BANDEIRATEF.XML");
  }
};

// Drives one new administrator through card kind, TEF brand, save and search. The steps build on
// each other: the values left in cdsDados by one block are the starting point of the next.
TEST_F(Form_AdministradoraTest, InstalmentsFollowTheCardKindAndTheTefBrandIsFilteredByBrandAndKind) {
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_Administradora"));
  const auto conta = NovaConta("CAIXA CARTOES");
  // The supplier's external code is the company number, which is the code typed into
  // SelecionaFornecedor below.
  Insere("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_rede, pes_fl_fornecedor, pes_fl_tipopessoa, "
         "pes_cd_codigo_externo) VALUES ('REDE ADQUIRENTE SA', " +
         std::to_string(empresa_) + ", " + std::to_string(empresa_) + ", 'S', 'J', " + std::to_string(empresa_) + ")");
  auto* j = new TForm_Cadastro_Administradora;
  QPointer<TForm_Cadastro_Administradora> guarda(j);
  j->resize(1280, 800);
  j->show();
  // Lets the pending show events run before the test starts to drive the window.
  QApplication::processEvents();
  j->BT_INSERIRClick();
  EXPECT_EQ(j->cdsDados.FieldByName("ATIVO").AsString(), "S");
  j->cdsDados.FieldByName("DESCRICAO").SetValue(qv::core::Variant("VISA DEBITO LOJA"));
  j->cdsDados.FieldByName("CONTA").SetValue(qv::core::Variant(conta));
  ui_->clear();
  // A code that finds no supplier raises an error, and the valid code after it still fills in the
  // name.
  EXPECT_THROW(j->SelecionaFornecedor(QStringLiteral("999")), qv::core::AppError);
  j->SelecionaFornecedor(QString::number(empresa_));
  EXPECT_EQ(j->cdsDados.FieldByName("NOMEFORNECEDOR").AsString(), "REDE ADQUIRENTE SA");

  // Credit with instalments, then debit: the box goes and the record stores "N".
  j->cdsDados.FieldByName("PARCELADO").SetValue(qv::core::Variant("S"));
  j->cbParcelamentoClick();
  EXPECT_TRUE(j->ParcelasVisiveis());
  // The count is emptied here, yet the saved row is expected to hold 1 instalment, so a null count
  // must not reach the table.
  j->cdsDados.FieldByName("QTDPARCELA").SetValue(qv::core::Variant());
  j->cdsDados.FieldByName("TIPOCARTAO").SetValue(qv::core::Variant("D"));
  // The test writes the field in the dataset and then calls the handler itself, as a change in the
  // editor would.
  j->grCartaoPropertiesEditValueChanged();
  EXPECT_EQ(j->cdsDados.FieldByName("PARCELADO").AsString(), "N");
  EXPECT_FALSE(j->ParcelasVisiveis());

  // TEF with Visa debit: two brands listed, none taken; Visa credit would be taken alone.
  j->cdsDados.FieldByName("BANDEIRA").SetValue(qv::core::Variant("01"));
  j->cdsDados.FieldByName("TIPOINTEGRACAO").SetValue(qv::core::Variant(std::int64_t{1}));
  j->cxDBRadioGroup3PropertiesEditValueChanged();
  EXPECT_TRUE(j->BandeiraTEFVisivel());
  // Brand "01" with kind "D" matches rows 12 and 13; with two candidates the choice is left to the
  // user.
  EXPECT_EQ(j->cdsBandeiraTEF.RecordCount(), 2);
  EXPECT_TRUE(j->cdsDados.FieldByName("BANDEIRATEF").Value().IsEmptyOrNull());
  j->cdsDados.FieldByName("TIPOCARTAO").SetValue(qv::core::Variant("C"));
  j->grCartaoPropertiesEditValueChanged();
  // Brand "01" with kind "C" matches row 11 alone, so its code is filled in.
  EXPECT_EQ(j->cdsDados.FieldByName("BANDEIRATEF").AsInteger(), 11);
  // A brand with no TEF brand of the kind offers them all.
  j->cdsDados.FieldByName("BANDEIRA").SetValue(qv::core::Variant("06"));
  j->FiltraBandeiraTEF();
  EXPECT_TRUE(j->cdsDados.FieldByName("BANDEIRATEF").Value().IsEmptyOrNull());
  EXPECT_EQ(j->cdsBandeiraTEF.RecordCount(), 4);
  // Going back to "01" leaves one match again, so the brand is filled when POS has to clear it
  // further down.
  j->cdsDados.FieldByName("BANDEIRA").SetValue(qv::core::Variant("01"));
  j->FiltraBandeiraTEF();
  FotoJanela(*j, "administradora_1280.png");
  j->resize(1024, 640);
  FotoJanela(*j, "administradora_1024.png");
  // POS clears the TEF brand.
  j->cdsDados.FieldByName("TIPOINTEGRACAO").SetValue(qv::core::Variant(std::int64_t{2}));
  j->cxDBRadioGroup3PropertiesEditValueChanged();
  EXPECT_FALSE(j->BandeiraTEFVisivel());
  EXPECT_TRUE(j->cdsDados.FieldByName("BANDEIRATEF").Value().IsEmptyOrNull());

  ui_->clear();
  j->btnSalvarClick();
  // The boxes were cleared just before the save, so a box found here was raised by it; its text
  // goes into the failure report.
  for (const auto& b : ui_->boxes()) ADD_FAILURE() << b.text.toStdString();
  // PARCELADO stays "N" from the debit step although the kind went back to credit: the return to
  // "C" does not turn instalments on again.
  EXPECT_EQ(Valor("SELECT adm_fl_parcelado || '|' || adm_cd_quantidade_parcelas || '|' || adm_fl_tipo_cartao FROM "
                  "administradora WHERE adm_cd_empresa = " +
                  std::to_string(empresa_)),
            "N|1|C");

  // The search by description and by status.
  j->FiltroGeral()->setCurrentIndex(2);
  // The record was saved with ATIVO "S": status entry 1 has to leave it out and entry 2 has to
  // find it, under the same description.
  j->ValorFiltro()->setText(QStringLiteral("VISA"));
  j->FiltroStatus()->setCurrentIndex(1);
  j->Pesquisar();
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 0);
  j->FiltroStatus()->setCurrentIndex(2);
  j->Pesquisar();
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 1);
  j->FiltroGeral()->setCurrentIndex(2);
  j->ValorFiltro()->clear();
  // A description search with no text is refused with an error instead of listing everything.
  EXPECT_THROW(j->Pesquisar(), qv::core::AppError);
  j->close();
}

}  // namespace
}  // namespace qv::finance::teste
