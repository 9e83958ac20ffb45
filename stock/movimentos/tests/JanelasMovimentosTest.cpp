// The loss and transfer windows, headless, against the local application server: what a user does
// through them reaches the records, and their pages are photographed for a person to look at.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "finance/Financeiro.h"
#include "platform/ui/FakeUiService.h"
#include "stock/ControleEstoque.h"
#include "stock/movimentos/janelas/Form_Movimento_Perda_Produto.h"
#include "stock/movimentos/janelas/Form_Movimento_TransferenciaEstoque.h"
#include "stock/movimentos/janelas/JanelasMovimentosEstoque.h"
#include "stock/tests/EstoqueTeste.h"

namespace qv::estoque::teste {
namespace {

class PermiteTudo : public qv::core::gui::IPermissao {
 public:
  bool VerificaPermissao(std::string_view, std::string_view, bool) override { return true; }
};

class JanelasMovimentosTest : public EstoqueDbTest {
 protected:
  void SetUp() override {
    EstoqueDbTest::SetUp();
    if (IsSkipped()) return;
    auto ui = std::make_unique<qv::ui::FakeUiService>();
    ui_ = ui.get();
    uiAnterior_ = qv::ui::setService(std::move(ui));
    permissaoAnterior_ = qv::core::gui::SetPermissao(std::make_shared<PermiteTudo>());
    qv::finance::RegistraClassesFinanceiro();
    RegistraJanelasMovimentosEstoque();
    QDir().mkpath(QStringLiteral(QV_STOCK_ARTEFACTS));
  }
  void TearDown() override {
    qv::core::gui::SetPermissao(permissaoAnterior_);
    if (uiAnterior_) qv::ui::setService(std::move(uiAnterior_));
    EstoqueDbTest::TearDown();
  }
  std::int64_t Produto(int codigo, const std::string& nome, double custo) {
    return std::stoll(Owner("INSERT INTO produto (pro_ds_nome, pro_cd_tipo, pro_fl_producaoautomatica, pro_vl_custo, "
                            "pro_cd_codigo_externo, pro_cd_rede, pro_fl_ativo, pro_cd_unidademedidasaida) VALUES ('" +
                            nome + "', 0, 'N', " + std::to_string(custo) + ", " + std::to_string(codigo) + ", " +
                            std::to_string(sessao_->IDRede()) + ", 'S', 1) RETURNING pro_cd_produto"));
  }
  static void Foto(QWidget& w, const QString& nome) {
    for (const auto& [largura, altura, sufixo] :
         {std::tuple{1000, 620, QString()}, std::tuple{1024, 640, QStringLiteral("-1024x640")}}) {
      w.resize(largura, altura);
      QApplication::processEvents();
      const QString caminho = QStringLiteral(QV_STOCK_ARTEFACTS "/") + nome + sufixo + QStringLiteral(".png");
      ASSERT_TRUE(w.grab().save(caminho));
      EXPECT_GT(QFileInfo(caminho).size(), 1000);
    }
  }
  QString UltimaMensagem() const { return ui_->boxes().empty() ? QString() : ui_->boxes().back().text; }

  qv::ui::FakeUiService* ui_ = nullptr;
  std::unique_ptr<qv::ui::UiService> uiAnterior_;
  std::shared_ptr<qv::core::gui::IPermissao> permissaoAnterior_;
};

TEST_F(JanelasMovimentosTest, ALossEntryIsSavedMarkedAndCountedThroughTheWindow) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Movimento_Perda_Produto"));
  const auto p = Produto(801, "PARAFUSO SEXTAVADO", 1.75);
  TForm_Movimento_Perda_Produto w;
  w.show();
  QApplication::processEvents();
  w.BT_INSERIRClick();
  w.Adicionar();
  w.InformaProduto(QStringLiteral("801"));
  w.SetItem(0, 0, QStringLiteral("QUEBRA"));
  EXPECT_FALSE(w.btnSalvarProdutoPerdaClick());
  EXPECT_EQ(UltimaMensagem().toStdString(), "Quantidade inválida!");
  for (int q : {3, 2}) {
    w.InformaProduto(QStringLiteral("801"));
    w.SetItem(q, 0, QStringLiteral("QUEBRA NO TRANSPORTE"));
    ASSERT_TRUE(w.btnSalvarProdutoPerdaClick());
  }
  Foto(w, QStringLiteral("Form_Movimento_Perda_Produto-dados"));
  w.btnSalvarClick();
  EXPECT_EQ(Valor("SELECT string_agg(trim_scale(prp_vl_quantidade) || ':' || trim_scale(prp_vl_custo), ' ' ORDER BY "
                  "prp_cd_produto_perda) FROM produto_perda WHERE prp_cd_produto = " + std::to_string(p)),
            "3:1.75 2:1.75");
  EXPECT_EQ(w.cdsPesquisa.RecordCount(), 2);
  EXPECT_EQ(w.ContadorTotal().toStdString(), "Qtd Total:2");
  w.MarcarTodos();
  EXPECT_EQ(w.ContadorSelecionados().toStdString(), "Qtd Selecionada: 2");
  Foto(w, QStringLiteral("Form_Movimento_Perda_Produto"));
  w.GerarNFe();
  EXPECT_EQ(UltimaMensagem().toStdString(), "A janela de NF-e não está disponível nesta instalação.");
  w.DesmarcarTodos();
  EXPECT_EQ(w.ContadorSelecionados().toStdString(), "Qtd Selecionada: 0");
  w.GerarNFe();
  EXPECT_EQ(UltimaMensagem().toStdString(), "Informe Perda para continuar!");

  TForm_Movimento_Perda_Produto_selecao d;
  d.intervalo->setChecked(true);
  d.show();
  QApplication::processEvents();
  Foto(d, QStringLiteral("Form_Movimento_Perda_Produto_selecao"));
}

TEST_F(JanelasMovimentosTest, ATransferIsBuiltCheckedAndSavedThroughTheWindow) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Movimento_TransferenciaEstoque"));
  const auto p = Produto(802, "CIMENTO 50KG", 30);
  const auto a = NovoLocal("DEPOSITO A", "N");
  const auto b = NovoLocal("LOJA B", "N");
  TControleEstoque::BaixaEstoque(TEstoqueManual{p, a, 10});
  TForm_Movimento_TransferenciaEstoque w;
  w.show();
  QApplication::processEvents();
  w.Inserir();
  ASSERT_TRUE(w.EscolheProduto(QStringLiteral("802"), false));
  auto* origem = w.findChild<QComboBox*>(QStringLiteral("lcbEstoqueSaida"));
  auto* destino = w.findChild<QComboBox*>(QStringLiteral("lcbEstoqueEntrada"));
  ASSERT_EQ(origem->count(), 1);  // only A holds the product
  EXPECT_EQ(origem->currentText().toStdString(), "DEPOSITO A");
  w.SelecionaDestino(destino->findText(QStringLiteral("LOJA B")));
  w.SetQuantidade(12);
  EXPECT_FALSE(w.SalvarItem());
  EXPECT_NE(UltimaMensagem().indexOf(QStringLiteral("Quantidade de Saida é menor que total transferido.")), -1);
  w.SetQuantidade(6);
  ASSERT_TRUE(w.SalvarItem());
  ASSERT_TRUE(w.EscolheProduto(QStringLiteral("802"), false));
  w.SelecionaDestino(destino->findText(QStringLiteral("LOJA B")));
  EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblQtdAtualSaida"))->text().toStdString(), "4,000");
  w.SetQuantidade(5);
  EXPECT_FALSE(w.SalvarItem());
  w.SetQuantidade(4);
  Foto(w, QStringLiteral("Form_Movimento_TransferenciaEstoque-dados"));
  w.Salvar();
  EXPECT_EQ(UltimaMensagem().toStdString(), "Transação efetivada com sucesso!");
  EXPECT_EQ(Movimentos(p, " AND esm_cd_tipo_doc_origem = 9"), "-6 6");
  EXPECT_EQ(Fiscal(p, b), 6);
  EXPECT_EQ(w.cdsPesquisa.RecordCount(), 1);
  Foto(w, QStringLiteral("Form_Movimento_TransferenciaEstoque"));
}

}  // namespace
}  // namespace qv::estoque::teste
