// The product window's sale-price update in the search grid: the price column becomes editable,
// the marked rows can be raised, lowered or set in one step, and "Atualizar" writes every changed
// price with its markup, gross profit, previous price and net profit in one batch.
#include "registers/janelas/Form_Cadastro_Produto.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/Lote.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/Permissao.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "registers/Produto.h"
#include "registers/janelas/JanelasCadastro.h"

namespace qv::registers {

using qv::core::AppError;
using qv::core::Variant;
namespace gui = qv::core::gui;

namespace {
// Returns null when the grid holds no model or one of another class; HabilitaBotoesAtualizaPreco
// tests for that before it reloads the grid.
gui::DataSetTableModel* ModeloGrade(QTableView* g) { return qobject_cast<gui::DataSetTableModel*>(g->model()); }
// The search columns hidden or shown by the mode.
constexpr const char* kForaDoModo[] = {"QUANTIDADEATUAL", "GRUPO", "TIPO", "CODBARRAS"};
// These three columns show only during the price update; HabilitaBotoesAtualizaPreco gives them
// the opposite visibility of the list above.
constexpr const char* kDoModo[] = {"CUSTO", "PERCENTUALDESPESA", "LUCROLIQUIDO"};
}  // namespace

// Builds the edit box above the grid and the ribbon group once, both hidden; from then on
// HabilitaBotoesAtualizaPreco only toggles them. The order of the combo's items matters, because
// CalculaValorVendaAcrescimoPercentual works with the index: 0 sets the price, 1 raises it, 2
// lowers it.
void TForm_Cadastro_Produto::CriaAtualizacaoPreco() {
  gbDadosAlteracao = new QGroupBox(QStringLiteral("Dados Alteração"), AbaPesquisa());
  gbDadosAlteracao->setObjectName(QStringLiteral("gbDadosAlteracao"));
  auto* linha = new QHBoxLayout(gbDadosAlteracao);
  rgTipoAlteracaoPreco = new QComboBox(gbDadosAlteracao);
  rgTipoAlteracaoPreco->setObjectName(QStringLiteral("rgTipoAlteracaoPreco"));
  rgTipoAlteracaoPreco->addItems({QStringLiteral("Preço R$"), QStringLiteral("% Acréscimo"), QStringLiteral("% Desconto")});
  edtPercentValorVenda = new QLineEdit(gbDadosAlteracao);
  edtPercentValorVenda->setObjectName(QStringLiteral("edtPercentValorVenda"));
  auto* aplicar = new QPushButton(QStringLiteral("Atualizar"), gbDadosAlteracao);
  aplicar->setObjectName(QStringLiteral("cxButton4"));
  linha->addWidget(new QLabel(QStringLiteral("Alteração"), gbDadosAlteracao));
  linha->addWidget(rgTipoAlteracaoPreco);
  linha->addWidget(new QLabel(QStringLiteral("Valor"), gbDadosAlteracao));
  linha->addWidget(edtPercentValorVenda);
  linha->addWidget(aplicar);
  linha->addStretch(1);
  if (auto* box = qobject_cast<QBoxLayout*>(AbaPesquisa()->layout())) {
    // indexOf answers -1 when the grid is not directly in this layout; the box then goes to the
    // top.
    const int grade = box->indexOf(Grid());
    box->insertWidget(grade < 0 ? 0 : grade, gbDadosAlteracao);
  }
  gbDadosAlteracao->setVisible(false);
  connect(aplicar, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      const auto valor = qv::data::ParseNumero(edtPercentValorVenda->text().trimmed().toStdString());
      CalculaValorVendaAcrescimoPercentual(valor.value_or(0.0));
    });
  });

  auto* faixa = Barra(1)->parentWidget();
  bmAtualizaPreco = new qv::ui::RibbonGroup(QStringLiteral("Atualização de Preço"), faixa);
  bmAtualizaPreco->setObjectName(QStringLiteral("bmAtualizaPreco"));
  auto* atualizar = bmAtualizaPreco->addButton(QStringLiteral("dxBarLargeButton7"), QStringLiteral("Atualizar"));
  auto* cancelar = bmAtualizaPreco->addButton(QStringLiteral("dxBarLargeButton8"), QStringLiteral("Cancelar"));
  auto* marcar = bmAtualizaPreco->addButton(QStringLiteral("dxBarLargeButton18"), QStringLiteral("Marcar Todos"));
  auto* desmarcar = bmAtualizaPreco->addButton(QStringLiteral("dxBarLargeButton19"), QStringLiteral("Desmarcar Todos"));
  if (auto* box = qobject_cast<QBoxLayout*>(faixa->layout())) box->insertWidget(box->count() - 1, bmAtualizaPreco);
  bmAtualizaPreco->setVisible(false);
  // A false result, or an exception leaving the write, skips the lines after it, so the window
  // stays in the mode with the edited prices still in the grid.
  connect(atualizar, &QToolButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      if (!AtualizaPrecoVendaViaGrid()) return;
      gui::API::Mensagem("Preços atualizados com sucesso!", qv::core::TmAviso);
      HabilitaBotoesAtualizaPreco(false);
      Pesquisar();
    });
  });
  // The mode is left before the search runs, so the new rows are loaded with the normal columns
  // and selection.
  connect(cancelar, &QToolButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      if (!gui::API::Mensagem("Deseja realmente cancelar a operação?", qv::core::TmConfirma)) return;
      HabilitaBotoesAtualizaPreco(false);
      Pesquisar();
    });
  });
  connect(marcar, &QToolButton::clicked, this, [this] { Grid()->selectAll(); });
  connect(desmarcar, &QToolButton::clicked, this, [this] { Grid()->clearSelection(); });
}

// Entry to the mode: it needs search rows and the "Alterar" permission. Switching off first puts
// columns, selection and editors back to their normal state, so the mode starts the same way even
// if it was already on.
void TForm_Cadastro_Produto::EntraAtualizacaoPreco() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    gui::API::Mensagem("Sem produtos para atualizar preço!", qv::core::TmAdvertencia);
    return;
  }
  if (!gui::VerificaPermissao(objectName().toStdString(), "Alterar", true)) return;
  HabilitaBotoesAtualizaPreco(false);
  HabilitaBotoesAtualizaPreco(true);
}

// Switches the whole window between search and price update; both directions pass through here, so
// anything the mode changes has to be set for true and for false. It does nothing until
// CriaAtualizacaoPreco has built the ribbon group.
void TForm_Cadastro_Produto::HabilitaBotoesAtualizaPreco(bool pHabilita) {
  if (!bmAtualizaPreco) return;
  janelas::Espera espera("Carregando produtos!");
  atualizandoPreco_ = pHabilita;
  // isVisibleTo asks whether the panel would show inside this window, so the answer holds even
  // while the window itself is hidden.
  if (pHabilita && PainelPesquisa()->isVisibleTo(this)) ExibeAbaPesquisa(false);
  Barra(1)->setVisible(!pHabilita);
  if (pHabilita) Barra(3)->setVisible(false);
  if (barraOpcoes) barraOpcoes->setVisible(!pHabilita);
  bmAtualizaPreco->setVisible(pHabilita);
  // Field visibility is set before the model's Recarrega below, so the reload works with the new
  // set of columns.
  for (const char* c : kForaDoModo) cdsPesquisa.FieldByName(c).Visible = !pHabilita;
  for (const char* c : kDoModo) cdsPesquisa.FieldByName(c).Visible = pHabilita;
  if (auto* m = ModeloGrade(Grid())) {
    m->SetCamposEditaveis(pHabilita ? std::vector<std::string>{"PRECO"} : std::vector<std::string>{});
    m->Recarrega();
  }
  // With MultiSelection a click toggles one row and keeps the others, which is how products are
  // marked; normal search keeps a single row.
  Grid()->setSelectionMode(pHabilita ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
  Grid()->setEditTriggers(pHabilita ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                          QAbstractItemView::AnyKeyPressed
                                    : QAbstractItemView::NoEditTriggers);
  gbDadosAlteracao->setVisible(pHabilita);
  edtPercentValorVenda->setText(QStringLiteral("0,00"));
  // Needed on entry only: LUCROLIQUIDO is shown in this mode alone and has to be filled for every
  // row before the columns are sized.
  if (pHabilita) CalculaPercentDespesaLucroLiquido();
  OrdenaColunas();
  Grid()->resizeColumnsToContents();
}

// The expense percentage of the company's latest expense closing (the search answers it on every
// row) and the net profit each price leaves.
void TForm_Cadastro_Produto::CalculaPercentDespesaLucroLiquido() {
  // The walk moves the dataset's cursor; the line after it puts the cursor back on the first row.
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) CalculaLucroLiquidoAlteracaoPreco();
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.First();
}

// Net profit is the price less the cost and less the expense percentage of the price, with nulls
// counted as 0. Price 100, cost 60 and expense 10 give 100 - 60 - 10 = 30.
void TForm_Cadastro_Produto::CalculaLucroLiquidoAlteracaoPreco() {
  auto n = [this](const char* c) {
    const auto& f = cdsPesquisa.FieldByName(c);
    return f.IsNull() ? 0.0 : f.AsFloat();
  };
  const double preco = n("PRECO");
  // A row already being edited is left open for whoever opened it to post; only an edit started
  // here is posted here.
  const bool propria = !janelas::EmEdicao(cdsPesquisa);
  if (propria) cdsPesquisa.Edit();
  cdsPesquisa.FieldByName("LUCROLIQUIDO").SetValue(Variant(preco - n("CUSTO") - n("PERCENTUALDESPESA") * preco / 100));
  if (propria) cdsPesquisa.Post();
}

// Applies one value to the marked rows in the grid only; nothing is stored until
// AtualizaPrecoVendaViaGrid runs. The value, the selection and the user's confirmation are all
// checked before the first row changes.
void TForm_Cadastro_Produto::CalculaValorVendaAcrescimoPercentual(double pValor) {
  const int tipo = rgTipoAlteracaoPreco->currentIndex();
  // A discount above 100 % would leave a negative price.
  if (tipo > 0 && (pValor <= 0 || (tipo == 2 && pValor > 100))) {
    gui::API::Mensagem("Valor % inválido!", qv::core::TmAdvertencia);
    return;
  }
  if (tipo == 0 && pValor < 0) {
    gui::API::Mensagem("Valor inválido!", qv::core::TmAdvertencia);
    return;
  }
  // selectedRows returns only rows selected across all their columns, so a single selected cell
  // does not mark a product.
  const auto marcadas = Grid()->selectionModel()->selectedRows();
  if (marcadas.isEmpty()) {
    gui::API::Mensagem("Nenhum produto foi marcado como modificado!", qv::core::TmAdvertencia);
    return;
  }
  if (!gui::API::Mensagem("Deseja realmente executar a operação?", qv::core::TmConfirma)) return;
  janelas::Espera espera("Alterando");
  std::vector<Variant> chaves;
  auto* m = ModeloGrade(Grid());
  // Keys are collected before the first write, so the loop below finds each product by CODIGO and
  // does not depend on row positions while it edits and posts.
  for (const auto& i : marcadas) chaves.push_back(m->Valor(i.row(), "CODIGO"));
  for (const auto& chave : chaves) {
    if (!cdsPesquisa.Locate("CODIGO", {chave})) continue;
    const double preco = cdsPesquisa.FieldByName("PRECO").IsNull() ? 0.0 : cdsPesquisa.FieldByName("PRECO").AsFloat();
    double novo = pValor;
    // With a price of 50 and a value of 10, a raise gives 55 and a discount gives 45; the
    // percentage is always taken from the price now in the grid, so applying it twice compounds.
    if (tipo == 1) novo = preco + pValor * preco / 100;
    if (tipo == 2) novo = preco - pValor * preco / 100;
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("PRECO").SetValue(Variant(novo));
    cdsPesquisa.Post();
  }
}

// Works in two steps: collect the changed rows, then write them inside EmLote. Returns false only
// when nothing changed; a failure leaves as an exception.
bool TForm_Cadastro_Produto::AtualizaPrecoVendaViaGrid() {
  janelas::Espera espera("Atualizando preço...");
  struct Linha {
    std::int64_t codigo;
    double preco, lucroLiquido;
  };
  std::vector<Linha> mudadas;
  auto n = [this](const char* c) {
    const auto& f = cdsPesquisa.FieldByName(c);
    return f.IsNull() ? 0.0 : f.AsFloat();
  };
  // A row counts as changed when PRECO differs from PRECOATUAL, whether typed in the cell or set
  // by the edit box; a price changed and then put back is not written.
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next())
    if (n("PRECO") != n("PRECOATUAL"))
      mudadas.push_back({cdsPesquisa.FieldByName("CODIGO").AsInteger(), n("PRECO"), n("LUCROLIQUIDO")});
  if (mudadas.empty()) {
    gui::API::Mensagem("Nenhum preço foi modificado!", qv::core::TmAdvertencia);
    return false;
  }
  // A failed write is shown: the user must not take the prices for saved.
  qv::core::EmLote(
      "TProduto",
      [&] {
        for (const auto& l : mudadas) {
          TProduto produto;
          // Only the product's own fields are read and written here, so its child lists are not
          // needed.
          produto.SetCarregaSubClasses(false);
          produto.SetFiltro("CODIGO", qv::core::tcIgual, Variant(l.codigo), {}, true);
          if (!produto.Read()) continue;
          // The cost comes from the product just read, not from the grid row. Without a positive
          // cost, markup and gross profit are both stored as 0, which also avoids dividing by
          // zero. Cost 10 and price 15 give a markup of 50 and a gross profit of 5.
          const double custo = produto.GetCampo("CUSTO").TryDouble().value_or(0.0);
          produto.SetCampo("MARKUP", Variant(custo > 0 ? qv::core::API::Arredonda((l.preco / custo - 1) * 100) : 0.0));
          produto.SetCampo("VALORLUCROBRUTO", Variant(custo > 0 ? l.preco - custo : 0.0));
          produto.SetCampo("PRECO", Variant(l.preco));
          produto.SetCampo("VALORLUCROLIQUIDO", Variant(l.lucroLiquido));
          // The update keeps the price as read in VALORVENDAANTERIOR.
          produto.Atualiza();
          // The exception leaves the loop at once, so the products after the failing one are not
          // attempted.
          if (!produto.Ferro().empty()) throw AppError("Erro ao Alterar", produto.Ferro().front());
        }
      },
      AppError("Erro ao realizar a operação"));
  return true;
}

}  // namespace qv::registers
