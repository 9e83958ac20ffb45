/*
 * Edits three kinds of detail rows of an invoice item, lots, new vehicle and export data, each on
 * its own tab with a grid and an entry panel. The rows live in datasets of TDadosNFe shared with
 * the rest of the window; while the tabs are visible those datasets are filtered to the current
 * item, and hiding the tabs lifts the filter. Each tab follows the same cycle: an include or
 * change button opens the panel and puts the dataset in edit, save checks and posts, cancel drops
 * the row. ConfirmaNovos or DescartaNovos then settles the rows added meanwhile.
 */
#include "fiscal/nfe/janelas/GruposItemNFe.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/net/Sessao.h"
#include "fiscal/nfe/modelo/DadosNFe.h"
#include "platform/data/DataSetVivo.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::nfe {

using qv::core::TClasseBase;
using qv::core::TMensagem;
using qv::core::Variant;
using qv::core::gui::API;
using qv::core::gui::QStr;
using qv::data::DataSet;
using qv::data::DataSetState;
using qv::core::gui::DbDateEdit;
using qv::core::gui::DbEdit;
using qv::core::gui::DbLookupCombo;
using qv::core::gui::DbNumberEdit;
using qv::core::gui::EditorLigado;

namespace {

// Name of the extra boolean field that marks lot and vehicle rows added since the last
// ConfirmaNovos. DescartaNovos deletes the rows that still carry it.
constexpr const char* kNovo = "novo";

}  // namespace

// ---------------------------------------------------------------- rules

std::string ConfereVeiculoNovo(const DataSet& v) {
  // Gathers every fault in one text instead of stopping at the first, so the user can correct them
  // together. An empty result means the row may be posted.
  std::string linhas;
  const auto falta = [&](bool condicao, const char* texto) {
    if (condicao) linhas += std::string(texto) + "\r\n";
  };
  const auto inteiro = [&](const char* c) { return InteiroCampo(v, c); };
  const auto vazio = [&](const char* c) { return TextoCampo(v, c).empty(); };
  const auto valor = [&](const char* c) { return ValorCampo(v, c); };
  // A code not chosen reads -1; an empty one must not pass for "Outros" or "Não há".
  const auto codigo = [&](const char* c) {
    // Used for TIPOOPERACAO and TIPORESTRICAO, whose lists have a real option 0. Null gives -1 and
    // fails the `< 0` test, while a chosen 0 passes. The other lists start at 1 or above, so for
    // them `< 1` is enough.
    const auto* f = v.FindField(c);
    return f && !f->IsNull() ? f->Value().TryInt64().value_or(-1) : -1;
  };
  falta(codigo("TIPOOPERACAO") < 0, " - Tipo Operação. ");
  falta(vazio("CHASSI"), " - Chassi. ");
  falta(vazio("CODCORMONTADORA"), " - Código Cor Montadora. ");
  falta(vazio("COR"), " - Descrição Cor. ");
  falta(vazio("POTENCIAMOTOR"), " - Potência Motor(CV). ");
  falta(vazio("CILINDRADAS"), " - Cilindradas. ");
  falta(valor("PESOLIQUIDO") <= qv::data::Currency(), " - Peso Líquido Em Ton. ");
  falta(valor("PESOBRUTO") <= qv::data::Currency(), " - Peso Bruto Em Ton. ");
  falta(vazio("NUMEROSERIE"), " - Serial (série). ");
  falta(inteiro("TIPOCOMBUSTIVEL") < 1, " - Tipo de combustível. ");
  falta(vazio("NUMEROMOTOR"), " - Número de Motor. ");
  falta(valor("CAPMXMTRACAO") <= qv::data::Currency(), " - Cap. Mxm de Tração Em Ton. ");
  falta(vazio("DISTANCIAEIXOS"), " - Distância entre eixos. ");
  falta(inteiro("ANOMODELOFABRICACAO") < 1, " - Ano Modelo de Fabricação. ");
  falta(inteiro("ANOFABRICACAO") < 1, " - Ano de Fabricação. ");
  falta(vazio("TIPOPINTURA"), " - Tipo de Pintura. ");
  falta(inteiro("TIPOVEICULO") < 1, " - Tipo de Veículo. ");
  falta(inteiro("ESPECIEVEICULO") < 1, " - Espécie de Veículo. ");
  falta(vazio("CONDICAOVIN"), " - Condição do VIN (Chassi). ");
  falta(inteiro("CONDICAOVEICULO") < 1, " - Condição do Veículo. ");
  falta(vazio("CODMARCAMODELO"), " - Código Marca Modelo. ");
  falta(inteiro("CODCORDETRAN") < 1, " - Cor (Detran). ");
  falta(inteiro("LOTACAOMXM") < 1, " - Cap Mxm de lotação. ");
  falta(codigo("TIPORESTRICAO") < 0, " - Restrição. ");
  if (linhas.empty()) return {};
  return "Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r" + linhas;
}

const std::vector<std::pair<const char*, std::vector<std::pair<int, const char*>>>>& ListasVeiculoNovo() {
  // Built on the first call and shared from then on. The key of each list is the dataset field it
  // belongs to, which is how the combos find their options; the options appear in the order
  // written here, so 0 "Outros" comes last.
  static const std::vector<std::pair<const char*, std::vector<std::pair<int, const char*>>>> listas = {
      {"TIPOOPERACAO",
       {{1, "Venda concessionária"},
        {2, "Faturamento direto para consumidor final"},
        {3, "Venda direta para grandes consumidores (Frotista, Governo, ...)"},
        {0, "Outros"}}},
      {"TIPOCOMBUSTIVEL",
       {{1, "Álcool"}, {2, "Gasolina"}, {3, "Diesel"}, {16, "Álcool/Gasolina"}, {17, "Gasolina/Álcool/GNV"},
        {18, "Gasolina/Elétrico"}}},
      {"TIPOVEICULO",
       {{2, "Ciclomoto"}, {3, "Motoneta"}, {4, "Motociclo"}, {5, "Triciclo"}, {6, "Automóvel"},
        {7, "Micro-Ônibus"}, {8, "Ônibus"}, {10, "Reboque"}, {11, "Semi Reboque"}, {13, "Caminhoneta"},
        {14, "Caminhão"}, {17, "C.Trator"}, {22, "Esp/Ônibus"}, {23, "Misto/Cam"}, {24, "Carga/Cam"}}},
      {"ESPECIEVEICULO",
       {{1, "Passageiro"}, {2, "Carga"}, {3, "Misto"}, {4, "Corrida"}, {5, "Tração"}, {6, "Especial"}}},
      {"CONDICAOVEICULO", {{1, "Acabado"}, {2, "Inacabado"}, {3, "Semiacabado"}}},
      {"CODCORDETRAN",
       {{1, "Amarelo"}, {2, "Azul"}, {3, "Bege"}, {4, "Branca"}, {5, "Cinza"}, {6, "Dourada"}, {7, "Grená"},
        {8, "Laranja"}, {9, "Marrom"}, {10, "Prata"}, {11, "Preta"}, {12, "Rosa"}, {13, "Roxa"}, {14, "Verde"},
        {15, "Vermelha"}, {16, "Fantasia"}}},
      {"TIPORESTRICAO",
       {{0, "Não há"},
        {1, "Alienação Fiduciária"},
        {2, "Arrendamento Mercantil"},
        {3, "Reserva de Domínio"},
        {4, "Penhor de Veículos"},
        {9, "Outras. (v2.0)"}}},
  };
  return listas;
}

// ---------------------------------------------------------------- the bound radio group

DbGrupoOpcoes::DbGrupoOpcoes(const QString& titulo, const std::vector<std::pair<int, QString>>& opcoes, int linhas,
                             std::function<void()> clicou)
    : QGroupBox(titulo) {
  auto* g = new QGridLayout(this);
  grupo_ = new QButtonGroup(this);
  int i = 0;
  for (const auto& [valor, legenda] : opcoes) {
    auto* r = new QRadioButton(legenda);
    // The button's id is the value stored in the field, so a click delivers it directly and Mostra
    // can find the button from the field's value.
    grupo_->addButton(r, valor);
    // Options fill a column before starting the next. With linhas = 2, four options land on (0,0),
    // (1,0), (0,1), (1,1); with linhas = 1 they stand side by side.
    g->addWidget(r, i % linhas, i / linhas);
    ++i;
  }
  // idClicked comes from clicks, not from setChecked, so showing a record in Mostra does not write
  // back to the dataset. The callback runs after the write and therefore reads the new value from
  // the field.
  connect(grupo_, &QButtonGroup::idClicked, this, [this, clicou](int valor) {
    if (!DataSet() || !DataSet()->Active()) return;
    Escreve(Variant(valor));
    if (clicou) qv::ui::guarded(clicou);
  });
}

void DbGrupoOpcoes::Mostra(const qv::data::Field* campo) {
  const auto valor = campo && !campo->IsNull() ? campo->Value().TryInt64() : std::nullopt;
  auto* b = valor ? grupo_->button(static_cast<int>(*valor)) : nullptr;
  // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
  // buttons are set. Without this, moving to a row whose field is null, or holds a value with no
  // button, would leave the previous row's choice showing.
  grupo_->setExclusive(false);
  for (auto* r : grupo_->buttons()) r->setChecked(r == b);
  grupo_->setExclusive(true);
}

// ---------------------------------------------------------------- the groups

struct TGruposItemNFe::Grupo {
  DataSet* cds = nullptr;
  // The field that links a row to its item. It differs by group: CONTROLE for lots, CONTROLEITEM
  // for vehicles, CONTROLENFEITEM for export rows.
  const char* campoItem = "";
  QTableView* grade = nullptr;
  // Owned here, unlike the widgets below and above, which belong to their Qt parents.
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo;
  QWidget* painel = nullptr;
  // The scroll area around `painel`. Whether it is hidden is the record of the entry being closed
  // or open; there is no separate flag.
  QWidget* rolagem = nullptr;
  QPushButton *incluir = nullptr, *alterar = nullptr, *excluir = nullptr, *gravar = nullptr, *cancelar = nullptr;
};

void TGruposItemNFe::CriaMarcaNovo(TDadosNFe& d) {
  for (DataSet* cds : {&d.cdsItemRastreabilidade, &d.cdsItemVeiculosNovos}) {
    // A dataset that already has the field is left as it is, so a second window over the same data
    // does not rebuild it.
    if (!cds->Active() || cds->FindField(kNovo)) continue;
    cds->Close();
    cds->AddFieldDef(kNovo, qv::core::ftBoolean);
    cds->CreateDataSet();
  }
  // Every field of an export row is required by the layout.
  for (const char* c : {"DRAWBACK", "NUMEROREGISTRO", "CHAVENFERECEBIDA", "QUANTIDADEEXPORTACAO"})
    if (auto* f = d.cdsItemExportacao.FindField(c)) f->Tag = 99;
  if (auto* f = d.cdsItemRastreabilidade.FindField("QUANTIDADE")) f->DisplayFormat = "0.000###";
  if (auto* f = d.cdsItemExportacao.FindField("QUANTIDADEEXPORTACAO")) f->DisplayFormat = "#,##0.00##";
  for (const char* c : {"PESOLIQUIDO", "PESOBRUTO", "CAPMXMTRACAO"})
    if (auto* f = d.cdsItemVeiculosNovos.FindField(c)) f->DisplayFormat = "#,##0.000#";
  if (auto* f = d.cdsItemRastreabilidade.FindField("INDUSTRIALIZACAO")) f->DisplayLabel = "Industrialização";
}

TGruposItemNFe::TGruposItemNFe(TDadosNFe& dados, std::vector<QWidget*> itens, QWidget* parent)
    : QTabWidget(parent), d_(dados), itens_(std::move(itens)) {
  setObjectName(QStringLiteral("pcGruposItem"));
  // The datasets and the extra field must exist before the tabs are built, since the editors and
  // grids made below bind to them.
  d_.CriaDataSets();
  CriaMarcaNovo(d_);
  // All three groups are created before anything can call FiltraItem or Abre, because FiltraItem
  // walks through all of them without testing for null.
  lotes_ = std::make_unique<Grupo>();
  veiculo_ = std::make_unique<Grupo>();
  exportacao_ = std::make_unique<Grupo>();
  abasGrupos_[0] = MontaRastreabilidade();
  abasGrupos_[1] = MontaExportacao();
  addTab(abasGrupos_[0], QStringLiteral("Rastreabilidade"));
  addTab(MontaVeiculosNovos(), QStringLiteral("Veículos Novos"));
  addTab(abasGrupos_[1], QStringLiteral("Informações de Exportação"));
  // Registered after the tabs are complete, since the notifications end in FiltraItem, which uses
  // every group's dataset and grid.
  d_.cdsItens.AddObserver(this);
  // An open lot entry keeps its tab; leaving the export tab gives up the export row being written.
  connect(this, &QTabWidget::currentChanged, this, [this](int indice) {
    qv::ui::guarded([this, indice] {
      // The tab has already changed when this signal arrives, so the move cannot be prevented,
      // only undone. abaAnterior_ is left alone here; the queued return emits the signal again
      // with the lots tab and updates it then.
      if (EntradaAberta() && indice != AbaLotes()) {
        // Back once the tab bar has finished its own change.
        QMetaObject::invokeMethod(this, [this] { setCurrentIndex(AbaLotes()); }, Qt::QueuedConnection);
        return;
      }
      // isHidden is asked instead of isVisible because the page being left is no longer on screen:
      // isVisible would be false even with an entry open, and the row would stay in edit.
      if (abaAnterior_ == AbaExportacao() && indice != AbaExportacao() && !exportacao_->rolagem->isHidden())
        btnCancelarExportacaoClick();
      abaAnterior_ = indice;
    });
  });
}

TGruposItemNFe::~TGruposItemNFe() {
  // The datasets belong to the TDadosNFe passed in, not to this widget, so the observer has to be
  // withdrawn or a later item change would call a destroyed object.
  qv::data::SoltaObservador(d_.cdsItens, *this);
  // Members such as listas_ and the grid models are destroyed before the base class deletes the
  // child widgets, so the editors are detached while their datasets still exist.
  qv::core::gui::DesligaEditores(this);
}

// The filter is not kept up while the tabs are hidden, so it has to be set for the current item
// each time they appear.
void TGruposItemNFe::showEvent(QShowEvent* e) {
  QTabWidget::showEvent(e);
  FiltraItem();
}

void TGruposItemNFe::hideEvent(QHideEvent* e) {
  QTabWidget::hideEvent(e);
  // The datasets are shared; with the filter left on, whoever reads them after the tabs are hidden
  // would see just one item's rows.
  Libera();
}

void TGruposItemNFe::Scrolled(DataSet&) {
  // The current item changed. Hidden tabs ignore it, since filtering then would undo what Libera
  // did; showEvent catches up later. The same holds for the two notifications below.
  if (isVisible()) FiltraItem();
}

void TGruposItemNFe::DataSetChanged(DataSet&) {
  if (isVisible()) FiltraItem();
}

void TGruposItemNFe::StateChanged(DataSet&) {
  if (isVisible()) FiltraItem();
}

// Returns 0 when there is no item, which the include buttons take as a reason to do nothing. An
// item being inserted into an empty list counts as current even though it is not posted yet.
std::int64_t TGruposItemNFe::ItemAtual() const {
  if (!d_.cdsItens.Active()) return 0;
  if (d_.cdsItens.IsEmpty() && d_.cdsItens.State() != DataSetState::dsInsert) return 0;
  return InteiroCampo(d_.cdsItens, "CONTROLEITEM");
}

// Counts across the whole dataset with the filter off, so the result does not depend on what the
// grid shows at the moment. The filter state is restored but the cursor is not, so callers count
// before they append a row.
int TGruposItemNFe::LinhasDoItem(const DataSet& cds, const char* campo) const {
  int n = 0;
  const auto item = ItemAtual();
  DataSet& lista = const_cast<DataSet&>(cds);
  const bool filtrado = lista.Filtered();
  lista.SetFiltered(false);
  for (lista.First(); !lista.Eof(); lista.Next())
    if (InteiroCampo(lista, campo) == item) ++n;
  lista.SetFiltered(filtrado);
  return n;
}

void TGruposItemNFe::FiltraItem() {
  const auto item = ItemAtual();
  for (Grupo* g : {lotes_.get(), veiculo_.get(), exportacao_.get()}) {
    // A row being written is left alone: changing the filter or going to the first row would move
    // the cursor away from it. For this reason the buttons call FiltraItem before Append or Edit,
    // not after.
    if (Editando(*g->cds)) continue;
    const std::string campo = g->campoItem;
    // The item and the field name are captured by value because the dataset keeps the function and
    // applies it after this call has ended.
    g->cds->SetFilter([item, campo](const qv::data::Registro& r) { return r[campo].TryInt64().value_or(0) == item; });
    g->cds->SetFiltered(true);
    g->cds->First();
    g->grade->resizeColumnsToContents();
  }
}

void TGruposItemNFe::Libera() {
  for (Grupo* g : {lotes_.get(), veiculo_.get(), exportacao_.get()})
    if (g->cds->Filtered()) g->cds->SetFiltered(false);
}

// Reports the lots entry alone. An open vehicle entry does not hold its tab, and an export entry
// is cancelled when its tab is left.
bool TGruposItemNFe::EntradaAberta() const { return !lotes_->rolagem->isHidden(); }

// Undoes the lot and vehicle rows added since the last ConfirmaNovos. Changes posted to older rows
// are not reverted, since the mark tells nothing about them.
void TGruposItemNFe::DescartaNovos() {
  for (Grupo* g : {lotes_.get(), veiculo_.get()}) {
    if (Editando(*g->cds)) g->cds->Cancel();
    Abre(*g, false);
    const bool filtrado = g->cds->Filtered();
    // With the filter on, just the current item's rows would be reached, and new rows of other
    // items would survive.
    g->cds->SetFiltered(false);
    g->cds->First();
    while (!g->cds->Eof()) {
      // Deleting brings the following row under the cursor, so Next is called only when nothing
      // was deleted. With rows new, new, old, an extra Next after the first deletion would skip
      // the second new row.
      if (g->cds->FieldByName(kNovo).AsBoolean()) g->cds->Delete();
      else g->cds->Next();
    }
    g->cds->SetFiltered(filtrado);
  }
  // Export rows carry no mark, so here just the row still being written is dropped; posted ones
  // stay.
  if (Editando(*exportacao_->cds)) exportacao_->cds->Cancel();
  Abre(*exportacao_, false);
}

// Accepts the work done in the tabs: an open row is posted, the panels close, and the marks are
// cleared so that a later DescartaNovos keeps these rows.
void TGruposItemNFe::ConfirmaNovos() {
  for (Grupo* g : {lotes_.get(), veiculo_.get()}) {
    PostaEdicao(*g->cds);
    Abre(*g, false);
    const bool filtrado = g->cds->Filtered();
    // The marks are cleared for all items, not just the current one, hence the walk without the
    // filter.
    g->cds->SetFiltered(false);
    for (g->cds->First(); !g->cds->Eof(); g->cds->Next())
      if (g->cds->FieldByName(kNovo).AsBoolean()) {
        g->cds->Edit();
        g->cds->FieldByName(kNovo).SetValue(Variant(false));
        g->cds->Post();
      }
    g->cds->SetFiltered(filtrado);
  }
  PostaEdicao(*exportacao_->cds);
  Abre(*exportacao_, false);
}

// Switches a group between its two states. While an entry is open, only save and cancel are
// offered and the grid is disabled, so the user cannot move to another row in the middle of an
// edit. The item widgets handed over by the window are hidden for the same time.
void TGruposItemNFe::Abre(Grupo& g, bool aberto) {
  g.rolagem->setVisible(aberto);
  g.gravar->setVisible(aberto);
  g.cancelar->setVisible(aberto);
  g.incluir->setVisible(!aberto);
  g.alterar->setVisible(!aberto);
  g.excluir->setVisible(!aberto);
  g.grade->setEnabled(!aberto);
  for (auto* w : itens_) w->setVisible(!aberto);
}

bool TGruposItemNFe::Valida(QWidget* painel, DataSet& cds) { return API::Valida(painel, cds); }

namespace {

// Keeps its own copy of the action and runs it inside the error guard, so an exception from a
// button does not escape into Qt's event loop.
template <class F>
void Liga(QPushButton* b, QObject* dono, F f) {
  QObject::connect(b, &QPushButton::clicked, dono, [f] { qv::ui::guarded(f); });
}

}  // namespace

// The group's rows and the entry panel its editors go into.
QGridLayout* TGruposItemNFe::PreparaGrupo(Grupo& g, DataSet& cds, const char* campoItem, const char* nomePainel) {
  // Has to run before MontaGrupo, which needs the dataset for the grid and the panel for the
  // scroll area. The caller fills the returned layout in between.
  g.cds = &cds;
  g.campoItem = campoItem;
  g.painel = new QWidget;
  g.painel->setObjectName(QString::fromLatin1(nomePainel));
  auto* f = new QGridLayout(g.painel);
  f->setContentsMargins(0, 0, 0, 0);
  return f;
}

// The five buttons of a group ("Incluir" … "Cancelar", with their actions in that order) over its
// grid; the entry group beside the grid opens while a row is written.
QWidget* TGruposItemNFe::MontaGrupo(Grupo& g, const char* sufixo, std::vector<std::string> colunas,
                                    const std::array<std::function<void()>, 5>& acoes) {
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);
  v->setContentsMargins(2, 2, 2, 2);
  auto* linha = new QHBoxLayout;
  // These pointers, the captions below and `acoes` are matched by position: Incluir, Alterar,
  // Excluir, Gravar, Cancelar. Changing the order in one place means changing it in all three, or
  // a button would run another's action.
  QPushButton** botoes[] = {&g.incluir, &g.alterar, &g.excluir, &g.gravar, &g.cancelar};
  int i = 0;
  for (const char* b : {"Incluir", "Alterar", "Excluir", "Gravar", "Cancelar"}) {
    auto* p = new QPushButton(QString::fromUtf8(b));
    // Caption plus suffix gives the object name, for example btnIncluirRastreabilidade.
    p->setObjectName(QStringLiteral("btn%1%2").arg(QString::fromUtf8(b), QString::fromLatin1(sufixo)));
    linha->addWidget(p);
    Liga(p, this, acoes[static_cast<std::size_t>(i)]);
    *botoes[i++] = p;
  }
  linha->addStretch(1);
  v->addLayout(linha);
  auto* corpo = new QHBoxLayout;
  g.grade = qv::core::gui::GradeLeitura(("gr" + std::string(sufixo)).c_str(), *g.cds, g.modelo, std::move(colunas));
  corpo->addWidget(g.grade, 1);
  // The entry group scrolls rather than widen the window beyond a small screen.
  auto* rolagem = new QScrollArea;
  rolagem->setObjectName(QStringLiteral("sa%1").arg(QString::fromLatin1(sufixo)));
  rolagem->setWidgetResizable(true);
  rolagem->setFrameShape(QFrame::NoFrame);
  rolagem->setWidget(g.painel);
  // Only the scroll area is hidden. The panel inside is left explicitly visible, so that showing
  // the area in Abre is enough to show the editors.
  rolagem->setVisible(false);
  g.painel->setVisible(true);
  g.rolagem = rolagem;
  // Against the grid's stretch of 1, an open entry gets about four fifths of the width; when it is
  // hidden the grid has it all.
  corpo->addWidget(rolagem, 4);
  v->addLayout(corpo, 1);
  g.gravar->setVisible(false);
  g.cancelar->setVisible(false);
  return w;
}

QWidget* TGruposItemNFe::MontaRastreabilidade() {
  auto& cds = d_.cdsItemRastreabilidade;
  auto& g = *lotes_;
  // In the lots dataset CONTROLE holds the item's number. In the export dataset the field of the
  // same name is the row's own number.
  auto* f = PreparaGrupo(g, cds, "CONTROLE", "pnRastreabilidade");
  auto* numero = EditorLigado<DbEdit>("bEditNumeroLote", cds, "NUMERO");
  auto* pick = new QToolButton;
  pick->setObjectName(QStringLiteral("btnPesquisaLote"));
  pick->setText(QStringLiteral("..."));
  connect(pick, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaProdutoLote({}, true); }); });
  auto* caixa = new QHBoxLayout;
  caixa->addWidget(numero, 1);
  caixa->addWidget(pick);
  auto* agregacao = EditorLigado<DbEdit>("edCodigoAgregacao", cds, "CODIGOAGREGACAO");
  agregacao->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), agregacao));
  auto* industrializacao =
      new DbGrupoOpcoes(QStringLiteral("Industrialização"), {{0, QStringLiteral("Própria")}, {1, QStringLiteral("Terceiros")}},
                        1, [this] { rgIndustrializacaoPropertiesChange(); });
  industrializacao->setObjectName(QStringLiteral("rgIndustrializacao"));
  // Bound to the dataset, so the choice follows the current row; a click also runs
  // rgIndustrializacaoPropertiesChange, which opens or closes the supplier boxes.
  industrializacao->SetDataBinding(&cds, "INDUSTRIALIZACAO");
  // Not bound to a field: what is typed is only a search key. PesquisaFornecedor writes the
  // supplier's three fields after finding it, and the name box beside it, which is bound, shows
  // the result.
  edtCodFornecedor_ = new QLineEdit;
  edtCodFornecedor_->setObjectName(QStringLiteral("edtbtnCodforncedorlote"));
  edtCodFornecedor_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCodFornecedor_));
  // Taken by Enter and on leaving the box, as every code box: an unknown code keeps nothing.
  qv::core::gui::AoInformarCodigo(edtCodFornecedor_, [this] {
    const auto t = edtCodFornecedor_->text().trimmed();
    // An empty box starts no search, so leaving it blank raises no error and keeps the supplier
    // already in the row.
    if (!t.isEmpty()) PesquisaFornecedor(t.toStdString(), false);
  });
  auto* pickFornecedor = new QToolButton;
  pickFornecedor->setObjectName(QStringLiteral("btnPesquisaFornecedorLote"));
  pickFornecedor->setText(QStringLiteral("..."));
  connect(pickFornecedor, &QToolButton::clicked, this,
          [this] { qv::ui::guarded([this] { PesquisaFornecedor({}, true); }); });
  auto* fornecedor = new QHBoxLayout;
  fornecedor->addWidget(edtCodFornecedor_);
  fornecedor->addWidget(pickFornecedor);
  auto* nome = EditorLigado<DbEdit>("edNomeFornecedorLote", cds, "NOMEFORNECEDOR");
  nome->setReadOnly(true);
  fornecedor->addWidget(nome, 1);
  f->addWidget(new QLabel(QStringLiteral("Lote")), 0, 0);
  f->addLayout(caixa, 0, 1);
  f->addWidget(new QLabel(QStringLiteral("Quantidade")), 0, 2);
  f->addWidget(EditorLigado<DbNumberEdit>("edQuantidadeLote", cds, "QUANTIDADE"), 0, 3);
  f->addWidget(new QLabel(QStringLiteral("Fabricação")), 1, 0);
  f->addWidget(EditorLigado<DbDateEdit>("edDataFabricacaoLote", cds, "DATAFABRICACAO"), 1, 1);
  f->addWidget(new QLabel(QStringLiteral("Validade")), 1, 2);
  f->addWidget(EditorLigado<DbDateEdit>("edDataValidadeLote", cds, "DATAVALIDADE"), 1, 3);
  f->addWidget(new QLabel(QStringLiteral("Cód. Agregação")), 2, 0);
  f->addWidget(agregacao, 2, 1);
  f->addWidget(industrializacao, 2, 2, 1, 2);
  f->addWidget(new QLabel(QStringLiteral("Fornecedor")), 3, 0);
  f->addLayout(fornecedor, 3, 1, 1, 3);
  f->setRowStretch(4, 1);
  return MontaGrupo(g, "Rastreabilidade", {"NUMERO", "QUANTIDADE", "DATAFABRICACAO", "DATAVALIDADE", "NOMEFORNECEDOR"},
                    {[this] { btnIncluirRastreabilidadeClick(); }, [this] { btnAlterarRastreabilidadeClick(); },
                     [this] { btnExcluirRastreabilidadeClick(); }, [this] { btnSalvarRastreabilidadeClick(); },
                     [this] { btnCancelarRastreabilidadeClick(); }});
}

QWidget* TGruposItemNFe::MontaVeiculosNovos() {
  auto& cds = d_.cdsItemVeiculosNovos;
  auto& g = *veiculo_;
  auto* f = PreparaGrupo(g, cds, "CONTROLEITEM", "pnVeiculosNovos");
  int i = 0;
  // Places label and editor in pairs, two pairs to a grid row. The first field takes row 0,
  // columns 0 and 1; the second row 0, columns 2 and 3; the sixth (i = 5) row 2, columns 2 and 3.
  const auto poe = [&](const char* legenda, QWidget* e) {
    f->addWidget(new QLabel(QString::fromUtf8(legenda)), i / 2, (i % 2) * 2);
    f->addWidget(e, i / 2, (i % 2) * 2 + 1);
    ++i;
  };
  // Each combo gets its own small dataset with the options of its field. A field without a list
  // would give a null pointer, which `poe` does not test, so a new combo needs its entry in
  // ListasVeiculoNovo first.
  const auto combo = [&](const char* nome, const char* campo) {
    for (const auto& [c, codigos] : ListasVeiculoNovo()) {
      if (std::string(c) != campo) continue;
      auto lista = std::make_unique<DataSet>();
      lista->AddFieldDef("codigo", qv::core::ftInteger);
      lista->AddFieldDef("descricao", qv::core::ftString, 80);
      lista->CreateDataSet();
      for (const auto& [codigo, descricao] : codigos) {
        lista->Append();
        lista->FieldByName("codigo").SetValue(Variant(codigo));
        lista->FieldByName("descricao").SetValue(Variant(descricao));
        lista->Post();
      }
      auto* e = new DbLookupCombo;
      e->setObjectName(QString::fromLatin1(nome));
      // Long descriptions open in the list, not in the panel's width.
      e->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
      e->setMinimumContentsLength(10);
      e->SetLookup(lista.get(), "codigo", "descricao");
      e->SetDataBinding(&cds, campo);
      // listas_ keeps the options alive as long as the combo reads them. Moving the unique_ptr
      // does not move the dataset, so the pointer given to SetLookup stays valid.
      listas_.push_back(std::move(lista));
      return e;
    }
    return static_cast<DbLookupCombo*>(nullptr);
  };
  // Text editor with a length limit and upper case. `digitos`, when given, is the pattern of the
  // characters allowed.
  const auto texto = [&](const char* nome, const char* campo, int tamanho, const char* digitos = nullptr) {
    auto* e = EditorLigado<DbEdit>(nome, cds, campo);
    e->setMaxLength(tamanho);
    qv::core::gui::Maiusculas(e);
    if (digitos)
      e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(digitos)), e));
    return e;
  };
  poe("Tipo Operação", combo("cbTipoOperacaoVeiculo", "TIPOOPERACAO"));
  poe("Chassi", texto("edtChassi", "CHASSI", 17));
  poe("Código Cor Montadora", texto("edtCodCorMontadora", "CODCORMONTADORA", 4));
  poe("Descrição Cor", texto("edtCor", "COR", 40));
  // Power and displacement take a decimal comma; the axle distance only digits.
  poe("Potência Motor(CV)", texto("edtPotenciaMotor", "POTENCIAMOTOR", 4, "[0-9,]*"));
  poe("Cilindradas", texto("edtCilindradas", "CILINDRADAS", 4, "[0-9,]*"));
  poe("Peso Líquido Em Ton.", EditorLigado<DbNumberEdit>("edtPesoLiquido", cds, "PESOLIQUIDO"));
  poe("Peso Bruto Em Ton.", EditorLigado<DbNumberEdit>("edtPesoBruto", cds, "PESOBRUTO"));
  poe("Serial (série)", texto("edtNumeroSerie", "NUMEROSERIE", 9));
  poe("Tipo de combustível", combo("cbTipoCombustivel", "TIPOCOMBUSTIVEL"));
  poe("Número de Motor", texto("edtNumeroMotor", "NUMEROMOTOR", 21));
  poe("Cap. Mxm de Tração Em Ton.", EditorLigado<DbNumberEdit>("edtCapMxmTracao", cds, "CAPMXMTRACAO"));
  poe("Distância entre eixos", texto("edtDistanciaEixos", "DISTANCIAEIXOS", 4, "[0-9]*"));
  poe("Ano Modelo de Fabricação", EditorLigado<DbNumberEdit>("edtAnoModelo", cds, "ANOMODELOFABRICACAO"));
  poe("Ano de Fabricação", EditorLigado<DbNumberEdit>("edtAnoFabricacao", cds, "ANOFABRICACAO"));
  poe("Tipo de Pintura", texto("edtTipoPintura", "TIPOPINTURA", 1));
  poe("Tipo de Veículo", combo("cbTipoVeiculo", "TIPOVEICULO"));
  poe("Espécie de Veículo", combo("cbEspecieVeiculo", "ESPECIEVEICULO"));
  {
    // Built by hand because its key is a letter, while the lists of ListasVeiculoNovo hold whole
    // numbers.
    auto lista = std::make_unique<DataSet>();
    lista->AddFieldDef("codigo", qv::core::ftString, 1);
    lista->AddFieldDef("descricao", qv::core::ftString, 20);
    lista->CreateDataSet();
    for (const auto& [codigo, descricao] : {std::pair{"R", "Remarcado"}, std::pair{"N", "Normal"}}) {
      lista->Append();
      lista->FieldByName("codigo").SetValue(Variant(codigo));
      lista->FieldByName("descricao").SetValue(Variant(descricao));
      lista->Post();
    }
    auto* e = new DbLookupCombo;
    e->setObjectName(QStringLiteral("cbCondicaoVin"));
    e->SetLookup(lista.get(), "codigo", "descricao");
    e->SetDataBinding(&cds, "CONDICAOVIN");
    listas_.push_back(std::move(lista));
    poe("Condição do VIN (Chassi)", e);
  }
  poe("Condição do Veículo", combo("cbCondicaoVeiculo", "CONDICAOVEICULO"));
  poe("Código Marca Modelo", texto("edtCodMarcaModelo", "CODMARCAMODELO", 6));
  poe("Cor (Detran)", combo("cbCorDetran", "CODCORDETRAN"));
  poe("Cap Mxm de lotação", EditorLigado<DbNumberEdit>("edtLotacaoMxm", cds, "LOTACAOMXM"));
  poe("Restrição", combo("cbTipoRestricao", "TIPORESTRICAO"));
  // Takes the spare height below the last field: the 24 fields fill rows 0 to 11 and the stretch
  // goes to row 13. Below, the editor columns 1 and 3 share the spare width, while the labels keep
  // theirs.
  f->setRowStretch(i / 2 + 1, 1);
  for (int c = 1; c < 4; c += 2) f->setColumnStretch(c, 1);
  return MontaGrupo(g, "VeiculosNovos", {"CHASSI", "COR", "NUMEROMOTOR", "ANOFABRICACAO"},
                    {[this] { btnIncluirVeiculosNovosClick(); }, [this] { btnAlterarVeiculosNovosClick(); }, [this] { btnExcluirVeiculosNovosClick(); },
                     [this] { btnSalvarVeiculosNovosClick(); }, [this] { btnCancelarVeiculosNovosClick(); }});
}

QWidget* TGruposItemNFe::MontaExportacao() {
  auto& cds = d_.cdsItemExportacao;
  auto& g = *exportacao_;
  // The link to the item is CONTROLENFEITEM; CONTROLE, the first column of the grid, is the number
  // given to the row in btnIncluirExportacaoClick.
  auto* f = PreparaGrupo(g, cds, "CONTROLENFEITEM", "pnExportacao");
  auto* drawback = EditorLigado<DbEdit>("edtDrawBack", cds, "DRAWBACK");
  drawback->setMaxLength(11);
  auto* registro = EditorLigado<DbEdit>("edtNumeroRegistro", cds, "NUMEROREGISTRO");
  registro->setMaxLength(12);
  qv::core::gui::Maiusculas(registro);
  auto* chave = EditorLigado<DbEdit>("edtChaveNfeRecebida", cds, "CHAVENFERECEBIDA");
  // An NF-e access key has 44 digits.
  chave->setMaxLength(44);
  qv::core::gui::Maiusculas(chave);
  f->addWidget(new QLabel(QStringLiteral("Número DrawBack")), 0, 0);
  f->addWidget(drawback, 0, 1);
  f->addWidget(new QLabel(QStringLiteral("Número Registro")), 1, 0);
  f->addWidget(registro, 1, 1);
  f->addWidget(new QLabel(QStringLiteral("Chave Nfe Recebida")), 2, 0);
  f->addWidget(chave, 2, 1);
  f->addWidget(new QLabel(QStringLiteral("Quantidade Exportada")), 3, 0);
  f->addWidget(EditorLigado<DbNumberEdit>("edtQuantidadeExportacao", cds, "QUANTIDADEEXPORTACAO"), 3, 1);
  f->setRowStretch(4, 1);
  return MontaGrupo(g, "Exportacao", {"CONTROLE", "DRAWBACK", "NUMEROREGISTRO", "QUANTIDADEEXPORTACAO"},
                    {[this] { btnIncluirExportacaoClick(); }, [this] { btnAlterarExportacaoClick(); }, [this] { btnExcluirExportacaoClick(); },
                     [this] { btnSalvarExportacaoClick(); }, [this] { btnCancelarExportacaoClick(); }});
}

// ---------------------------------------------------------------- lots

void TGruposItemNFe::btnIncluirRastreabilidadeClick() {
  if (ItemAtual() <= 0) return;
  auto& cds = d_.cdsItemRastreabilidade;
  // Filtering comes first because FiltraItem skips a dataset in edit; after Append it would no
  // longer have any effect on this group.
  FiltraItem();
  Abre(*lotes_, true);
  cds.Append();
  cds.FieldByName("CONTROLE").SetValue(Variant(ItemAtual()));
  cds.FieldByName(kNovo).SetValue(Variant(true));
  // Operation 0 is an entry note. Any other value starts the lot as the company's own production,
  // with no supplier.
  if (InteiroCampo(d_.cdsDados, "TIPOOPERACAO") != 0) {
    cds.FieldByName("INDUSTRIALIZACAO").SetValue(Variant(0));
    for (const char* c : {"CODFORNECECEDOR", "CODEXFORNECECEDOR", "NOMEFORNECEDOR"}) cds.FieldByName(c).Clear();
  } else {
    // An entry note's lots were made by the supplier it comes from.
    cds.FieldByName("INDUSTRIALIZACAO").SetValue(Variant(1));
    cds.FieldByName("CODFORNECECEDOR").SetValue(d_.cdsDados.FieldByName("CODDESTINATARIO").Value());
    cds.FieldByName("CODEXFORNECECEDOR").SetValue(d_.cdsDados.FieldByName("CODIGOEXTERNO").Value());
    cds.FieldByName("NOMEFORNECEDOR").SetValue(d_.cdsDados.FieldByName("NOMEDESTINATARIO").Value());
  }
  // Setting the field in code is not a click, so the radio group does not run its callback; the
  // supplier boxes must be brought in line by hand.
  rgIndustrializacaoPropertiesChange();
  if (auto* e = findChild<QWidget*>(QStringLiteral("bEditNumeroLote"))) e->setFocus();
}

void TGruposItemNFe::btnAlterarRastreabilidadeClick() {
  auto& cds = d_.cdsItemRastreabilidade;
  FiltraItem();
  // Checked after filtering, so empty means that this item has no lots, whatever the other items
  // have.
  if (cds.IsEmpty()) return;
  Abre(*lotes_, true);
  cds.Edit();
  rgIndustrializacaoPropertiesChange();
}

void TGruposItemNFe::btnExcluirRastreabilidadeClick() {
  auto& cds = d_.cdsItemRastreabilidade;
  FiltraItem();
  if (!cds.IsEmpty()) cds.Delete();
}

bool TGruposItemNFe::btnSalvarRastreabilidadeClick() {
  auto& cds = d_.cdsItemRastreabilidade;
  // On a fault the row stays in edit and the panel open. The false result covers both a failed
  // check and there being no row in edit.
  if (!Editando(cds) || !Valida(lotes_->painel, cds)) return false;
  cds.Post();
  Abre(*lotes_, false);
  return true;
}

void TGruposItemNFe::btnCancelarRastreabilidadeClick() {
  if (Editando(d_.cdsItemRastreabilidade)) d_.cdsItemRastreabilidade.Cancel();
  // Outside the test on purpose of order: the panel closes even when no row is in edit, so the tab
  // cannot remain held by an open entry.
  Abre(*lotes_, false);
}

void TGruposItemNFe::rgIndustrializacaoPropertiesChange() {
  // Reads the field and not the radio buttons, so it gives the right answer after a click, a new
  // row, a change or a lot search alike.
  const bool terceiros = InteiroCampo(d_.cdsItemRastreabilidade, "INDUSTRIALIZACAO") == 1;
  edtCodFornecedor_->setEnabled(terceiros);
  if (auto* b = findChild<QWidget*>(QStringLiteral("btnPesquisaFornecedorLote"))) b->setEnabled(terceiros);
  // Shows the stored external code for third-party production; for own production the box is blank
  // as well as disabled.
  edtCodFornecedor_->setText(terceiros ? QStr(TextoCampo(d_.cdsItemRastreabilidade, "CODEXFORNECECEDOR")) : QString());
}

void TGruposItemNFe::PesquisaProdutoLote(const Variant&, bool) {
  auto& cds = d_.cdsItemRastreabilidade;
  const auto produto = InteiroCampo(d_.cdsItens, "CODPRODUTO");
  if (produto <= 0) {
    API::Mensagem("Selecione o produto primeiramente", TMensagem::TmAviso);
    return;
  }
  // The search writes into the current row, which is possible only while that row is being
  // inserted or changed.
  if (!Editando(cds)) return;
  auto busca = std::make_unique<TClasseBase>("TEstoqueLote");
  // Only lots with a balance, of this item's product and in its stock location, are offered.
  busca->SetFiltro("QUANTIDADE", qv::core::tcMaiorQue, Variant(0.0), {}, true);
  busca->SetFiltro("CODPRODUTO", qv::core::tcIgual, Variant(produto), {}, true);
  busca->SetFiltro("CODLOCALESTOQUE", qv::core::tcIgual, Variant(InteiroCampo(d_.cdsItens, "LOCALESTOQUE")), {}, true);
  auto lote = qv::core::gui::TPesquisa::PesquisaClasse(std::move(busca));
  // Giving up the search, or a result without a code, leaves the row as it was.
  if (!lote || lote->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return;
  cds.FieldByName("NUMERO").SetValue(lote->GetCampo("LOTE"));
  cds.FieldByName("DATAFABRICACAO").SetValue(lote->GetCampo("DATAFABRICACAO"));
  cds.FieldByName("DATAVALIDADE").SetValue(lote->GetCampo("DATAVALIDADE"));
  // A lot with a supplier counts as made by third parties and brings that supplier along; one
  // without is taken as own production.
  if (lote->GetCampo("CODFORNECEDOR").TryInt64().value_or(0) > 0) {
    cds.FieldByName("INDUSTRIALIZACAO").SetValue(Variant(1));
    cds.FieldByName("CODFORNECECEDOR").SetValue(lote->GetCampo("CODFORNECEDOR"));
    cds.FieldByName("NOMEFORNECEDOR").SetValue(lote->GetCampo("NOMEFORNECEDOR"));
    cds.FieldByName("CODEXFORNECECEDOR").SetValue(lote->GetCampo("CODEXFORNECECEDOR"));
  } else {
    cds.FieldByName("INDUSTRIALIZACAO").SetValue(Variant(0));
  }
  rgIndustrializacaoPropertiesChange();
}

// Finds the supplier in one of two ways: the button opens the search window, a typed code is read
// directly by CODIGOEXTERNO. Both use the same two filters, supplier "S" and the session's
// network, and end in the same writing of the three fields.
void TGruposItemNFe::PesquisaFornecedor(const std::string& pCodigo, bool pBotao) {
  auto& cds = d_.cdsItemRastreabilidade;
  if (!Editando(cds)) return;
  auto busca = std::make_unique<TClasseBase>("TPessoa");
  busca->SetFiltro("FORNECEDOR", qv::core::tcIgual, Variant("S"), {}, true);
  busca->SetFiltro("REDE", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDRede()), {}, true);
  std::unique_ptr<TClasseBase> fornecedor;
  if (pBotao) {
    fornecedor = qv::core::gui::TPesquisa::PesquisaClasse(std::move(busca));
  } else {
    // Text that is not a number becomes 0 and is treated like no code: the focus returns to the
    // box and nothing is searched.
    const auto codigo = Variant(std::string(qv::text::Apara(pCodigo))).TryInt64().value_or(0);
    if (codigo == 0) {
      edtCodFornecedor_->setFocus();
      return;
    }
    busca->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigo));
    if (!busca->Read()) {
      edtCodFornecedor_->setFocus();
      // Cleared before the throw, as nothing after it runs; otherwise the row would keep the
      // previous supplier under a code that was not found.
      for (const char* c : {"CODFORNECECEDOR", "CODEXFORNECECEDOR", "NOMEFORNECEDOR"}) cds.FieldByName(c).Clear();
      throw qv::core::AppError("Fornecedor não encontrado");
    }
    // After a successful Read the search object itself holds the record found, so it is handed on
    // as the result.
    fornecedor = std::move(busca);
  }
  if (!fornecedor || fornecedor->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return;
  cds.FieldByName("CODFORNECECEDOR").SetValue(fornecedor->GetCampo("CODIGO"));
  cds.FieldByName("CODEXFORNECECEDOR").SetValue(fornecedor->GetCampo("CODIGOEXTERNO"));
  cds.FieldByName("NOMEFORNECEDOR").SetValue(fornecedor->GetCampo("NOME"));
  edtCodFornecedor_->setText(QStr(TextoCampo(cds, "CODEXFORNECECEDOR")));
}

// ---------------------------------------------------------------- new vehicle

void TGruposItemNFe::btnIncluirVeiculosNovosClick() {
  if (ItemAtual() <= 0) return;
  auto& cds = d_.cdsItemVeiculosNovos;
  // An item takes a single vehicle row. The count is made without the filter and before Append, so
  // the new row is not part of it.
  if (LinhasDoItem(cds, "CONTROLEITEM") > 0) {
    API::Mensagem("Item já possui informação de Veículo Novo. Não é possível lançar mais de um registro!",
                  TMensagem::TmAdvertencia);
    return;
  }
  FiltraItem();
  Abre(*veiculo_, true);
  cds.Append();
  // Starts both codes as not chosen. Option 0 is a real answer in these two lists, and -1 is what
  // ConfereVeiculoNovo refuses until the user picks one.
  cds.FieldByName("TIPOOPERACAO").SetValue(Variant(-1));
  cds.FieldByName("TIPORESTRICAO").SetValue(Variant(-1));
  cds.FieldByName("CONTROLEITEM").SetValue(Variant(ItemAtual()));
  cds.FieldByName(kNovo).SetValue(Variant(true));
  if (auto* e = findChild<QWidget*>(QStringLiteral("cbTipoOperacaoVeiculo"))) e->setFocus();
}

void TGruposItemNFe::btnAlterarVeiculosNovosClick() {
  FiltraItem();
  if (d_.cdsItemVeiculosNovos.IsEmpty()) return;
  Abre(*veiculo_, true);
  d_.cdsItemVeiculosNovos.Edit();
}

void TGruposItemNFe::btnExcluirVeiculosNovosClick() {
  FiltraItem();
  if (d_.cdsItemVeiculosNovos.IsEmpty()) return;
  // Unlike the lots and export rows, the vehicle row is deleted only after the user's yes.
  if (API::Mensagem("Deseja excluir o item selecionado?", TMensagem::TmConfirma)) d_.cdsItemVeiculosNovos.Delete();
}

bool TGruposItemNFe::btnSalvarVeiculosNovosClick() {
  auto& cds = d_.cdsItemVeiculosNovos;
  if (!Editando(cds)) return false;
  // This group has its own rules in place of Valida. All faults are shown in one message, and the
  // row stays in edit so nothing typed is lost.
  if (const auto msg = ConfereVeiculoNovo(cds); !msg.empty()) {
    API::Mensagem(msg, TMensagem::TmAdvertencia);
    return false;
  }
  cds.Post();
  Abre(*veiculo_, false);
  return true;
}

void TGruposItemNFe::btnCancelarVeiculosNovosClick() {
  if (Editando(d_.cdsItemVeiculosNovos)) d_.cdsItemVeiculosNovos.Cancel();
  Abre(*veiculo_, false);
}

// ---------------------------------------------------------------- export rows

void TGruposItemNFe::btnIncluirExportacaoClick() {
  if (ItemAtual() <= 0) return;
  auto& cds = d_.cdsItemExportacao;
  // Counted before Append, because LinhasDoItem walks the dataset and would move the cursor off a
  // row being inserted.
  const int antes = LinhasDoItem(cds, "CONTROLENFEITEM");
  FiltraItem();
  Abre(*exportacao_, true);
  cds.Append();
  cds.FieldByName("CONTROLE").SetValue(Variant(antes + 1));
  // Without this link the row would vanish from the grid at the next filtering, as it would belong
  // to no item.
  cds.FieldByName("CONTROLENFEITEM").SetValue(Variant(ItemAtual()));
  if (auto* e = findChild<QWidget*>(QStringLiteral("edtDrawBack"))) e->setFocus();
}

void TGruposItemNFe::btnAlterarExportacaoClick() {
  FiltraItem();
  if (d_.cdsItemExportacao.IsEmpty()) return;
  Abre(*exportacao_, true);
  d_.cdsItemExportacao.Edit();
}

void TGruposItemNFe::btnExcluirExportacaoClick() {
  FiltraItem();
  if (!d_.cdsItemExportacao.IsEmpty()) d_.cdsItemExportacao.Delete();
}

bool TGruposItemNFe::btnSalvarExportacaoClick() {
  auto& cds = d_.cdsItemExportacao;
  // The panel and dataset go to the general check together; a refusal leaves the entry open for
  // correction.
  if (!Editando(cds) || !Valida(exportacao_->painel, cds)) return false;
  cds.Post();
  Abre(*exportacao_, false);
  return true;
}

// Runs from the button and also when the user leaves the export tab with an entry open, so it must
// not ask anything or depend on the tab being visible.
void TGruposItemNFe::btnCancelarExportacaoClick() {
  if (Editando(d_.cdsItemExportacao)) d_.cdsItemExportacao.Cancel();
  Abre(*exportacao_, false);
}

}  // namespace qv::nfe
