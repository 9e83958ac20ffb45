/*
 * Builds the item's two tabs as grids of labelled editors bound to the window's cdsItens, so they
 * follow the current item row and keep no values of their own. The general tab also observes that
 * data set: changes of state, row or record end in TravaLocal, which opens or closes the location
 * combo. The list of units is read when the tab is first shown, not when it is built. The
 * destructor undoes the observation and the bindings.
 */
#include "fiscal/nfe/janelas/DadosItemNFe.h"

#include <QGridLayout>
#include <QLabel>

#include "app/sessao/DMAuxiliares.h"
#include "core/gui/EditoresDados.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "platform/data/DataSetVivo.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::nfe {

using qv::core::gui::DbCheckBox;
using qv::core::gui::DbEdit;
using qv::core::gui::DbLookupCombo;
using qv::core::gui::DbNumberEdit;
using qv::core::gui::EditorLigado;

namespace {

// Label and editor pairs, `colunas` pairs a row.
struct Pares {
  QGridLayout* g;
  int colunas;
  int n = 0;
  // The running count n gives the place. With four pairs a row, the sixth pair (n = 5) goes to row
  // 1, its label in column 2 and its editor in column 3.
  void Poe(const char* rotulo, QWidget* e) {
    auto* r = new QLabel(QString::fromUtf8(rotulo));
    r->setBuddy(e);
    g->addWidget(r, n / colunas, (n % colunas) * 2);
    g->addWidget(e, n / colunas, (n % colunas) * 2 + 1);
    ++n;
  }
  // Called after the last pair. The odd columns hold the editors and share the spare width, while
  // a row below the pairs takes the spare height and keeps them at the top.
  void Fecha() {
    for (int k = 1; k < colunas * 2; k += 2) g->setColumnStretch(k, 1);
    g->setRowStretch(n / colunas + 1, 1);
  }
};

}  // namespace

TDadosItemNFe::TDadosItemNFe(TForm_Cadastro_NFe& janela, QWidget* parent) : QWidget(parent), j_(janela) {
  setObjectName(QStringLiteral("tsDadosGeraisItem"));
  auto& itens = j_.cdsItens;
  Pares p{new QGridLayout(this), 4};
  // Both unit combos share the one list, which may still be closed here; showEvent fills it.
  auto unidade = [&](const char* nome, const char* campo) {
    auto* c = EditorLigado<DbLookupCombo>(nome, itens, campo);
    c->SetLookup(&cdsUnidade, "CODIGO", "UNIDADE");
    return c;
  };
  p.Poe("Unidade", unidade("lcbUnidadeItem", "CODUNIDADE"));
  p.Poe("Unid. Tributada", unidade("lcbUnidadeTributadaItem", "CODUNIDADETRIBUTADA"));
  p.Poe("Qtd. Tributada", EditorLigado<DbNumberEdit>("edQuantidadeTributada", itens, "QUANTIDADETRIBUTADA"));
  {
    // The note's insurance (typed on the note's page) spread over its items: shown, not typed.
    auto* seguro = EditorLigado<DbNumberEdit>("edValorSeguro", itens, "VALORSEGURO");
    qv::core::gui::SoLeitura(seguro, QStringLiteral("Rateado do seguro da nota"));
    p.Poe("Seguro", seguro);
  }
  {
    auto* b = EditorLigado<DbCheckBox>("chkDescontoPercentual", itens, "DESCONTOPERCENTUAL");
    b->setText(QStringLiteral("Desconto em %"));
    p.Poe("", b);
  }
  {
    auto* b = EditorLigado<DbCheckBox>("dbckAlteraEstoque", itens, "ALTERAESTOQUE");
    b->setText(QStringLiteral("Altera Estoque"));
    // clicked comes from the user's action, not from setChecked, so this covers the click; moves
    // between rows arrive through the observer.
    connect(b, &QCheckBox::clicked, this, [this](bool) { qv::ui::guarded([this] { TravaLocal(); }); });
    p.Poe("", b);
  }
  local_ = EditorLigado<DbLookupCombo>("lcLocalEstoque", itens, "LOCALESTOQUE");
  local_->SetLookup(&j_.cdsLocalEstoque, "CODIGO", "DESCRICAO");
  p.Poe("Local Estoque", local_);
  {
    auto* grade = EditorLigado<DbEdit>("edGradeItem", itens, "GRADEDESCRICAO");
    qv::core::gui::SoLeitura(grade, QStringLiteral("A grade escolhida com o produto"));
    p.Poe("Grade", grade);
  }
  p.Fecha();
  // Registered last, once local_ exists for the notifications to act on.
  itens.AddObserver(this);
}

TDadosItemNFe::~TDadosItemNFe() {
  // The data set belongs to the window and would otherwise keep a pointer to a destroyed observer.
  // The editors are unbound now because ~QWidget deletes them only after cdsUnidade, a member of
  // this class, is gone.
  qv::data::SoltaObservador(j_.cdsItens, *this);
  qv::core::gui::DesligaEditores(this);
}

void TDadosItemNFe::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // An open list is kept, so hiding and showing the tab does not read it again.
  if (!cdsUnidade.Active()) qv::app::TDMAuxiliares::CriaClientDataSet(cdsUnidade, "UNIDADE");
  TravaLocal();
}

void TDadosItemNFe::TravaLocal() {
  if (!local_ || !j_.cdsItens.Active()) return;
  // Only "S" opens the combo; an empty flag locks it just as "N" does.
  local_->setEnabled(j_.cdsItens.FieldByName("ALTERAESTOQUE").AsString() == "S");
}

// The widget is returned without a parent, so the caller has to place it somewhere that takes
// ownership.
QWidget* TDadosItemNFe::MontaDadosAdicionais(TForm_Cadastro_NFe& janela) {
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("tsDadosAdicionaisItem"));
  auto& itens = janela.cdsItens;
  Pares p{new QGridLayout(w), 2};
  p.Poe("Pedido de Compra", EditorLigado<DbEdit>("edPedidoCompra", itens, "PEDIDOCOMPRA"));
  p.Poe("Item do Pedido", EditorLigado<DbNumberEdit>("edPedidoCompraItem", itens, "PEDIDOCOMPRAITEM"));
  p.Poe("Código ANVISA", EditorLigado<DbEdit>("edCodAnvisa", itens, "CODANVISA"));
  p.Poe("Preço Máximo", EditorLigado<DbNumberEdit>("edPrecoMaximo", itens, "PRECOMAXIMO"));
  p.Poe("Benefício Fiscal", EditorLigado<DbEdit>("edCodBeneficioFiscal", itens, "CODBENEFFISCAL"));
  p.Fecha();
  return w;
}

}  // namespace qv::nfe
