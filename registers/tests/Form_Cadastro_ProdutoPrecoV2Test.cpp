// The price table register on the "db" fixture: the six adjustment kinds through the window, group
// inclusion of the missing products only, removal of stored rows, a save that sends only the rows
// changed, and the look-up of an inactive product.
#include "registers/janelas/Form_Cadastro_ProdutoPrecoV2.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

#include "core/gui/ButtonEdit.h"
#include "registers/tests/JanelasTeste.h"
#include "registers/tests/ProdutoTeste.h"

namespace qv::registers {
namespace {

using namespace qv::core;

class Form_Cadastro_ProdutoPrecoV2Test : public teste::JanelasDbTest {
 protected:
  void SetUp() override {
    JanelasDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
    Executa({"INSERT INTO grupo (gru_ds_grupo, gru_cd_empresa, gru_cd_rede) VALUES ('BEBIDAS', " + e + ", " + r + ")",
             "INSERT INTO produto (pro_cd_codigo_externo, pro_ds_nome, pro_fl_ativo, pro_cd_rede, pro_cd_empresa, "
             "pro_vl_preco, pro_vl_custo, pro_cd_grupo) SELECT g, 'PRODUTO ' || g, CASE WHEN g = 3 THEN 'N' ELSE 'S' "
             "END, " + r + ", " + e + ", 10, 5, (SELECT gru_cd_grupo FROM grupo WHERE gru_cd_rede = " + r +
                 ") FROM generate_series(1, 6) g"});
  }
  void TearDown() override {
    if (dao_) {
      const std::string r = std::to_string(rede_);
      try {
        Executa({"DELETE FROM produto_preco_item WHERE pri_cd_produto IN (SELECT pro_cd_produto FROM produto WHERE "
                 "pro_cd_rede = " + r + ")",
                 "DELETE FROM produto_preco WHERE prp_cd_rede = " + r, "DELETE FROM produto WHERE pro_cd_rede = " + r,
                 "DELETE FROM grupo WHERE gru_cd_rede = " + r});
      } catch (...) {
      }
    }
    JanelasDbTest::TearDown();
  }
  void Inclui(TForm_Cadastro_ProdutoPrecoV2& j, int codigo) {
    j.PesquisaProduto(QString::number(codigo), false);
    j.IncluirIndividual();
  }
  void Ajusta(TForm_Cadastro_ProdutoPrecoV2& j, int tipo, const char* valor, QRadioButton* alvo) {
    j.MarcaTodos();
    j.cmbTiposAjustes->setCurrentIndex(tipo - 1);
    j.edtValorTiposAjustes->setText(QString::fromUtf8(valor));
    j.edtValorTiposAjustes->editingFinished();
    alvo->setChecked(true);
    j.AplicarAjuste();
  }
  std::string Linha(TForm_Cadastro_ProdutoPrecoV2& j) {
    auto& d = j.cdsItens;
    return d.FieldByName("VALORAVISTA").AsString() + "/" + d.FieldByName("VALORAPRAZO").AsString() + "/" +
           d.FieldByName("PERCAPLICADOANTERIOR").AsString() + "/" + d.FieldByName("TIPOAJUSTEANTERIOR").AsString();
  }
  std::string Gravados() {
    return Valor("SELECT coalesce(string_agg(p.pro_cd_codigo_externo || '=' || i.pri_vl_valoravista || '/' || "
                 "i.pri_vl_valoraprazo, ',' ORDER BY p.pro_cd_codigo_externo), '') FROM produto_preco_item i JOIN produto "
                 "p ON p.pro_cd_produto = i.pri_cd_produto WHERE p.pro_cd_rede = " + std::to_string(rede_));
  }
};

TEST_F(Form_Cadastro_ProdutoPrecoV2Test, TheSixKindsGroupInclusionAndSavingOnlyWhatChanged) {
  auto& j = Abre<TForm_Cadastro_ProdutoPrecoV2>();
  EXPECT_EQ(j.windowTitle().toStdString(), "Cadastro Tabela de Preço");
  j.BT_INSERIRClick();
  j.cdsDados.FieldByName("DESCRICAO").SetAsString("ATACADO");

  // An inactive product is not found.
  EXPECT_THROW(j.PesquisaProduto(QStringLiteral("3"), false), AppError);
  Inclui(j, 1);
  ui_->clear();
  Inclui(j, 1);
  EXPECT_EQ(Caixas().toStdString(), "Produto já inserido anteriormente!|");
  ASSERT_EQ(j.cdsItens.RecordCount(), 1);

  // The six kinds on a price of 10,00 and a cost of 5,00 (each from the product's price or cost).
  const std::pair<const char*, const char*> kinds[] = {{"20", "8"}, {"20", "12"}, {"20", "6"},
                                                       {"2", "12"}, {"2", "8"},   {"2", "7"}};
  for (int tipo = 1; tipo <= 6; ++tipo) {
    SCOPED_TRACE(tipo);
    Ajusta(j, tipo, kinds[tipo - 1].first, j.rbAjutasPrecoAvista);
    j.cdsItens.First();
    EXPECT_EQ(j.cdsItens.FieldByName("VALORAVISTA").AsString(), kinds[tipo - 1].second);
    EXPECT_EQ(j.cdsItens.FieldByName("VALORAPRAZO").AsString(), "10") << "the instalment price is kept";
  }
  // Kind 1 twice: 90 % of the product's price, the previous adjustment kept.
  Ajusta(j, 1, "10", j.rbAjudaAmbosValores);
  Ajusta(j, 1, "10", j.rbAjudaAmbosValores);
  j.cdsItens.First();
  EXPECT_EQ(Linha(j), "9/9/10/1");
  // 1.500,00 shown grouped, added by kind 4.
  Ajusta(j, 4, "1500", j.rbAjutasPrecoAprazo);
  EXPECT_EQ(j.edtValorTiposAjustes->text().toStdString(), "1.500,00");
  j.cdsItens.First();
  EXPECT_EQ(j.cdsItens.FieldByName("VALORAPRAZO").AsString(), "1510");
  // A discount above 100 % is refused and changes nothing.
  j.MarcaTodos();
  j.cmbTiposAjustes->setCurrentIndex(0);
  j.edtValorTiposAjustes->setText(QStringLiteral("150"));
  j.rbAjutasPrecoAvista->setChecked(true);
  EXPECT_THROW(j.AplicarAjuste(), AppError);
  j.DesmarcaTodos();
  j.cdsItens.First();
  EXPECT_EQ(j.cdsItens.FieldByName("VALORAVISTA").AsString(), "9");

  // The group adds only the products missing (the inactive one never).
  j.rbGrupo->setChecked(true);
  j.lcbGrupo->setCurrentIndex(0);
  j.IncluirProdutosGrupo();
  EXPECT_EQ(j.cdsItens.RecordCount(), 5);
  Foto(j, "tabela_preco");
  ui_->clear();
  j.btnSalvarClick();
  ASSERT_TRUE(ui_->boxes().empty()) << Caixas().toStdString();
  EXPECT_EQ(Gravados(), "1=9/1510,2=10/10,4=10/10,5=10/10,6=10/10");

  // One changed row of the stored table: one statement for it.
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 1);
  j.BT_EDITARClick();
  ASSERT_EQ(j.cdsItens.RecordCount(), 5);
  j.cdsItens.Last();
  j.MarcaLinha(true);
  j.cmbTiposAjustes->setCurrentIndex(3);
  j.edtValorTiposAjustes->setText(QStringLiteral("1"));
  j.rbAjutasPrecoAvista->setChecked(true);
  j.AplicarAjuste();
  {
    teste::GatewayGravador gravador;
    j.btnSalvarClick();
    ASSERT_TRUE(ui_->boxes().empty()) << Caixas().toStdString();
    const auto linhas = std::count_if(gravador.escritas.begin(), gravador.escritas.end(), [](const std::string& sql) {
      return sql.find("produto_preco_item") != std::string::npos;
    });
    EXPECT_EQ(linhas, 1);
  }
  EXPECT_EQ(Gravados(), "1=9/1510,2=10/10,4=10/10,5=10/10,6=11/10");

  // Removing every row and saving deletes the stored ones.
  j.BT_EDITARClick();
  ui_->answer(true);
  j.ExcluiTodos();
  EXPECT_TRUE(j.cdsItens.IsEmpty());
  j.btnSalvarClick();
  ASSERT_TRUE(ui_->boxes().empty() || ui_->boxes().back().kind == qv::ui::MessageKind::Question) << Caixas().toStdString();
  EXPECT_EQ(Gravados(), "");
}

}  // namespace
}  // namespace qv::registers
