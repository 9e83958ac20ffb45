// "Pré Contagem de Estoque", headless, against the local application server: pre-counts entered with the
// item panel and "Cont. Total Estoque" (negative stock as 0), marked in the list (one location only) and
// summed into a count.
#include "stock/janelas/Form_Movimento_Pre_Contagem.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>

#include <set>

#include "core/gui/RegistroJanelas.h"
#include "core/net/Sessao.h"
#include "stock/janelas/PainelItensContagem.h"
#include "stock/tests/JanelaEstoqueTeste.h"

namespace qv::estoque::teste {
namespace {

using qv::data::Date;
using Form_PreContagemTest = JanelaEstoqueDbTest;

// The quantities are followed through to the final count: p has 10 in the ledger, shelf A takes a
// typed 3 plus that stock and holds 13, shelf B holds 2, so the count must show 15. n stands at -4
// in the ledger, enters as 0 and stays 0 in the count.
TEST_F(Form_PreContagemTest, PreCountsAreEnteredMarkedAndSummedIntoACount) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Movimento_Pre_Contagem"));
  const std::string rede = std::to_string(qv::core::SessaoAtiva().IDRede());
  const auto p = NovoProduto("PARAFUSO"), n = NovoProduto("ARRUELA");
  Owner("UPDATE produto SET pro_cd_rede = " + rede + ", pro_fl_ativo = 'S', " + kCodigoDoProduto + " "
        "WHERE pro_cd_produto IN (" + std::to_string(p) + ", " + std::to_string(n) + ")");
  // Code 78 is what the lambda below passes to PesquisaResponsavel, so this person must exist
  // before the first pre-count is entered.
  Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_fl_funcionario, pes_cd_rede) VALUES "
        "('CONFERENTE', 78, 'S', " + rede + ")");
  // The company's network names the products "Cont. Total Estoque" lists.
  Owner("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" + std::to_string(empresa_) +
        ", 'LOJA', " + rede + ") ON CONFLICT DO NOTHING");
  Lancamento(p, 10, Date(2026, 12, 1));
  Lancamento(n, -4, Date(2026, 12, 1));

  auto* w = new TForm_Movimento_Pre_Contagem;
  w->show();
  QApplication::processEvents();
  auto* quantidade = w->findChild<QDoubleSpinBox*>(QStringLiteral("edtQuantidade"));
  // Enters and saves one pre-count: the header, one line of p with quantity q through the item
  // panel and, when total is set, the ledger's stock on top of that line. Controls are looked up
  // by object name, so renaming one in the window makes findChild return null here.
  auto nova = [&](const char* descricao, double q, bool total) {
    Clica(*w, "BT_INSERIR");
    w->findChild<QLineEdit*>(QStringLiteral("edtDescricaoPreContagem"))->setText(QString::fromUtf8(descricao));
    w->PesquisaResponsavel(QStringLiteral("78"));
    w->Painel()->AdicionarItem();
    w->findChild<QCheckBox*>(QStringLiteral("chkSalvarQuantidadeUnica"))->setChecked(false);
    w->Painel()->PesquisaProduto(QString::number(CodigoDe(p)), 2);
    quantidade->setValue(q);
    Clica(*w, "btnSalvarItem");
    Clica(*w, "btnCancelarItem");
    if (total) {
      // The answer is queued before the click, because the question comes up while the click is
      // still being handled.
      ui_->answer(true);
      Clica(*w, "btnContTotalEstoque");
      EXPECT_EQ(UltimaMensagem(), "Produtos inseridos com sucesso!");
      EXPECT_TRUE(w->cdsItens.Locate("CODPRODUTO", {qv::data::Variant(p)}));
      // The ledger's 10 is added to the 3 already typed for p instead of replacing it or opening a
      // second line.
      EXPECT_EQ(w->cdsItens.FieldByName("QUANTIDADE").AsFloat(), 13);
      EXPECT_TRUE(w->cdsItens.Locate("CODPRODUTO", {qv::data::Variant(n)}));
      EXPECT_EQ(w->cdsItens.FieldByName("QUANTIDADE").AsFloat(), 0);
      Foto(*w, "Form_Movimento_Pre_Contagem.png");
      w->resize(1024, 640);
      Foto(*w, "Form_Movimento_Pre_Contagem-1024x640.png");
    }
    Clica(*w, "btnSalvar");
  };
  nova("PRATELEIRA A", 3, true);
  nova("PRATELEIRA B", 2, false);
  ASSERT_EQ(w->cdsPesquisa.RecordCount(), 2) << UltimaMensagem();
  // A pre-count's number shown to users is its company's next one (the test's company is new: 1, 2), not its key.
  std::set<std::int64_t> numeros;
  // Collecting the numbers in a set keeps the check independent of the list's order, and a
  // repeated number would leave the set with one element and fail the comparison.
  for (int linha = 1; linha <= 2; ++linha) {
    w->cdsPesquisa.SetRecNo(linha);
    numeros.insert(w->cdsPesquisa.FieldByName("CODEXTERNO").AsInteger());
    EXPECT_NE(w->cdsPesquisa.FieldByName("CODEXTERNO").AsInteger(), w->cdsPesquisa.FieldByName("CODIGO").AsInteger());
  }
  EXPECT_EQ(numeros, (std::set<std::int64_t>{1, 2}));
  w->resize(1024, 640);
  Foto(*w, "Form_Movimento_Pre_Contagem-numeros-1024x640.png");

  for (int linha = 1; linha <= 2; ++linha) {
    // MarcaLinha takes no argument and works on the current record, so the cursor has to move
    // before each call.
    w->cdsPesquisa.SetRecNo(linha);
    w->MarcaLinha();
  }
  w->cdsPesquisa.First();
  Foto(*w, "Form_Movimento_Pre_Contagem-pesquisa.png");
  ui_->answer(true);
  Clica(*w, "btnGerarContagem");
  // The aggregate is ordered by product key, so which quantity comes first depends on which
  // product got the lower key. trim_scale drops trailing zeros, so the text is 15 whatever scale
  // the column stores.
  EXPECT_EQ(Valor("SELECT string_agg(trim_scale(coi_vl_quantidade)::text, ' ' ORDER BY coi_cd_produto) FROM "
                  "contagem_estoque_item i JOIN contagem_estoque c ON c.con_cd_contagem_estoque = "
                  "i.coi_cd_contagem_estoque WHERE c.con_cd_empresa = " + std::to_string(empresa_) +
                  " AND i.coi_cd_produto IN (" + std::to_string(p) + ", " + std::to_string(n) + ")"),
            (p < n ? "15 0" : "0 15"));
  // DISTINCT folds equal letters into one, so a lone G shows that both pre-counts changed status;
  // one left behind would add its own letter.
  EXPECT_EQ(Valor("SELECT string_agg(DISTINCT prc_fl_status, '') FROM pre_contagem WHERE prc_cd_empresa = " +
                  std::to_string(empresa_)),
            "G");
  EXPECT_EQ(w->cdsPesquisa.FieldByName("STATUSTEXTO").AsString(), "Gerou Contagem");
  w->close();
  QApplication::processEvents();
}

}  // namespace
}  // namespace qv::estoque::teste
