/*
 * Common base of the stock movement windows: a ribbon of actions above two pages, search and data.
 * A derived window creates its widgets with the helpers here, registers them with DefineModos and
 * DefinePainelItem, and from then on switches state through ModoEdicao and PainelItem. The flag
 * editando_ ties the parts together: it selects the visible buttons and the page, holds back the
 * initial search, and makes closing ask for confirmation. Button actions, the initial search and
 * the space-bar mark all run through qv::ui::guarded.
 */
#include "stock/movimentos/janelas/JanelaMovimento.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditorDataHora.h"
#include "core/gui/EnterComoTab.h"
#include "core/gui/Pesquisa.h"
#include "platform/data/DataSet.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UiService.h"

namespace qv::estoque {

JanelaMovimento::JanelaMovimento(const QString& nome, const QString& titulo, QWidget* parent) : QWidget(parent) {
  setObjectName(nome);
  setWindowTitle(titulo);
  setAttribute(Qt::WA_DeleteOnClose);
  // The size of the house's register windows: a smaller one opened off the screen's corner, over the
  // main window's tabs, where those open covering it.
  resize(1024, 640);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* faixa = new QWidget(this);
  faixa->setObjectName(QStringLiteral("dxRibbon1Tab1"));
  auto* linha = new QHBoxLayout(faixa);
  linha->setContentsMargins(0, 0, 0, 0);
  acoes_ = new qv::ui::RibbonGroup(QStringLiteral("Ações"), faixa);
  linha->addWidget(acoes_);
  linha->addStretch(1);
  layout->addWidget(faixa);
  abas_ = new QTabWidget(this);
  // With the tab bar hidden, the page follows the mode set by the code and isn't offered to the
  // user as a choice.
  abas_->tabBar()->hide();
  pesquisa_ = new QWidget(abas_);
  pesquisa_->setObjectName(QStringLiteral("tbsPesquisa"));
  dados_ = new QWidget(abas_);
  dados_->setObjectName(QStringLiteral("tbsDados"));
  abas_->addTab(pesquisa_, QStringLiteral("Pesquisa"));
  abas_->addTab(dados_, QStringLiteral("Dados"));
  layout->addWidget(abas_, 1);
  qv::core::gui::EnterComoTab(this);
}

JanelaMovimento::~JanelaMovimento() {
  // Qt ignores this call when the window was never installed as a filter on the application.
  qApp->removeEventFilter(this);
  for (auto& m : modelos_) m->Desliga();
}

bool JanelaMovimento::NaPaginaDados() const { return abas_->currentWidget() == dados_; }
void JanelaMovimento::MostraPesquisa() { abas_->setCurrentWidget(pesquisa_); }
void JanelaMovimento::MostraDados() { abas_->setCurrentWidget(dados_); }

// The lists just point to the widgets, so these must live as long as the modes are switched. A
// widget put in both lists ends up following edicao, which ModoEdicao applies last.
void JanelaMovimento::DefineModos(std::vector<QWidget*> navegacao, std::vector<QWidget*> edicao) {
  navegacao_ = std::move(navegacao);
  edicao_ = std::move(edicao);
}

// Give all four widgets or none: PainelItem tests campos alone and then uses the other three
// without checking them.
void JanelaMovimento::DefinePainelItem(QWidget* campos, QWidget* botoesItem, QWidget* botoesLista, QWidget* grade) {
  painelCampos_ = campos;
  painelBotoesItem_ = botoesItem;
  painelBotoesLista_ = botoesLista;
  painelGrade_ = grade;
}

// Entering edit mode hides the navegacao widgets, shows the edicao ones and opens the data page;
// leaving it does the reverse and returns to the search page. Either way an item panel left open
// is closed.
void JanelaMovimento::ModoEdicao(bool editando) {
  editando_ = editando;
  for (auto* w : navegacao_) w->setVisible(!editando);
  for (auto* w : edicao_) w->setVisible(editando), w->setEnabled(true);
  // Each mode starts as the mode gives it: what a record shown read-only closed (its save, its
  // items) is open again for the next one, which closes it again itself when it must.
  PainelItem(false);
  if (painelBotoesLista_) painelBotoesLista_->setEnabled(true);
  if (editando) MostraDados();
  else MostraPesquisa();
}

// The item fields and the list are used in turn. While an item is open the list buttons are hidden
// and the grid is disabled, so the selected row can't be changed by the user under the item being
// filled in.
void JanelaMovimento::PainelItem(bool aberto) {
  if (!painelCampos_) return;
  painelCampos_->setVisible(aberto);
  painelBotoesItem_->setVisible(aberto);
  painelBotoesLista_->setVisible(!aberto);
  painelGrade_->setEnabled(!aberto);
}

QToolButton* JanelaMovimento::Botao(const QString& nome, const QString& legenda, std::function<void()> acao) {
  auto* b = acoes_->addButton(nome, legenda);
  // The action goes through guarded because an exception must not escape from a Qt slot.
  connect(b, &QToolButton::clicked, this, [acao = std::move(acao)] { qv::ui::guarded(acao); });
  return b;
}

QToolButton* JanelaMovimento::BotaoSimples(QWidget* pai, const QString& nome, const QString& legenda,
                                           std::function<void()> acao) {
  auto* b = new QToolButton(pai);
  b->setObjectName(nome);
  b->setText(legenda);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setMinimumHeight(26);
  // The connection is bound to pai and not to the window, so it ends when pai is destroyed.
  // Whatever the action captures must live at least that long.
  connect(b, &QToolButton::clicked, pai, [acao = std::move(acao)] { qv::ui::guarded(acao); });
  return b;
}

QTableView* JanelaMovimento::Grade(QWidget* pai, const QString& nome, qv::data::DataSet& cds,
                                   std::vector<std::string> campos) {
  auto* v = new QTableView(pai);
  v->setObjectName(nome);
  auto modelo = std::make_unique<qv::core::gui::DataSetTableModel>(cds, v);
  modelo->SetColunas(std::move(campos));
  // The grid gets its model before the column modes are set below, since a header can set the mode
  // of a section just when that section exists.
  qv::core::gui::LigaGrid(v, modelo.get());
  v->verticalHeader()->setVisible(false);
  // Names take the room left; the other columns their contents.
  auto* cabecalho = v->horizontalHeader();
  cabecalho->setSectionResizeMode(QHeaderView::ResizeToContents);
  bool largo = false;
  for (int c = 0; c < modelo->columnCount(); ++c) {
    // The field name is asked of the model because campos was moved into it above.
    const std::string campo = modelo->CampoDaColuna(c);
    if (campo == "NOMEPRODUTO" || campo == "DESCRICAO" || campo == "NOMEPRODUTOITEM") {
      cabecalho->setSectionResizeMode(c, QHeaderView::Stretch);
      largo = true;
    }
  }
  // Some column must fill the spare width. With CODIGO, DESCRICAO and QUANTIDADE, DESCRICAO
  // stretches; if none of the three name fields is present, the last column does.
  cabecalho->setStretchLastSection(!largo);
  v->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A QTableView doesn't own the model set on it, so modelos_ keeps it alive for the life of the
  // window.
  modelos_.push_back(std::move(modelo));
  return v;
}

// Looks for an exact match first and opens the product search window when there is none. A code
// that isn't found therefore opens the window, while an empty text does so just when janelaSeVazio
// is true and otherwise gives null, which callers must test for.
std::unique_ptr<qv::core::TClasseBase> JanelaMovimento::BuscaProduto(const QString& codigo, bool codigoBarras,
                                                                     bool janelaSeVazio) {
  const std::string texto = codigo.trimmed().toStdString();
  if (texto.empty() && !janelaSeVazio) return nullptr;
  if (!texto.empty()) {
    auto produto = qv::core::TRegistroClasses::CriaOuGenerica("TProduto");
    produto->SetFiltro(codigoBarras ? "CODIGOBARRAS" : "CODIGOEXTERNO", qv::core::tcIgual, texto);
    if (produto->Read()) return produto;
  }
  // A new object is used here, so the filter of the failed read isn't carried into the search.
  return qv::core::gui::TPesquisa::PesquisaClasseProduto(qv::core::TRegistroClasses::CriaOuGenerica("TProduto"));
}

JanelaMovimento::Periodo JanelaMovimento::FiltroPeriodo(QWidget* pai, const QString& titulo, const QString& marca) {
  Periodo p;
  p.grupo = new QGroupBox(titulo, pai);
  auto* l = new QHBoxLayout(p.grupo);
  p.marca = new QCheckBox(marca, p.grupo);
  p.marca->setObjectName(QStringLiteral("cbFiltrarData"));
  p.inicio = new qv::core::gui::DateEdit(p.grupo);
  p.inicio->setObjectName(QStringLiteral("edtInicio"));
  p.fim = new qv::core::gui::DateEdit(p.grupo);
  p.fim->setObjectName(QStringLiteral("edtFim"));
  l->addWidget(p.marca);
  for (auto [rotulo, data] : {std::pair{QStringLiteral("Início"), p.inicio}, std::pair{QStringLiteral("Fim"), p.fim}}) {
    data->setCalendarPopup(true);
    data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The dates start read-only to agree with the check box, which starts unchecked; toggling it
    // opens or closes both.
    data->setReadOnly(true);
    l->addWidget(new QLabel(rotulo, p.grupo));
    l->addWidget(data);
  }
  // p is captured by value because it is a local; the widgets its pointers refer to belong to the
  // group box, and so does the connection.
  QObject::connect(p.marca, &QCheckBox::toggled, p.grupo, [p](bool v) {
    p.inicio->setReadOnly(!v);
    p.fim->setReadOnly(!v);
  });
  return p;
}

// Each call takes two columns, the label in coluna and the field in the next one, so a second pair
// on the same row after column 0 starts at column 2. The field needs its parent already, as the
// label is created in the same one.
void JanelaMovimento::Rotulo(QGridLayout* grade, int linha, int coluna, const QString& rotulo, QWidget* campo) {
  grade->addWidget(new QLabel(rotulo, campo->parentWidget()), linha, coluna);
  grade->addWidget(campo, linha, coluna + 1);
}

bool JanelaMovimento::Pergunta(const QString& texto) {
  return qv::ui::service().message(qv::ui::MessageKind::Question, texto);
}

void JanelaMovimento::Aviso(const QString& texto) { qv::ui::service().message(qv::ui::MessageKind::Warning, texto); }

bool JanelaMovimento::ConfirmaCancelamento() {
  return qv::ui::service().message(qv::ui::MessageKind::Question, QStringLiteral("Deseja realmente cancelar a operação?"));
}

void JanelaMovimento::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // mostrada_ is set just when the search is really scheduled. A window first shown in edit mode
  // thus still gets its initial search if it is shown again later outside it.
  if (mostrada_ || editando_ || !pesquisaInicial_) return;
  mostrada_ = true;
  // The zero timer lets the show event finish before the search starts, and having this as context
  // drops the call if the window is destroyed first.
  QTimer::singleShot(0, this, [this] { qv::ui::guarded(pesquisaInicial_); });
}

// One grid per window can be marked this way: a second call replaces the grid and the action, and
// space in the earlier grid goes back to its normal effect.
void JanelaMovimento::MarcaComEspaco(QTableView* grade, std::function<void()> alterna) {
  gradeMarcavel_ = grade;
  alternaMarca_ = std::move(alterna);
  grade->installEventFilter(this);
}

// Space in the markable grid marks its row.
void JanelaMovimento::closeEvent(QCloseEvent* e) {
  // Ignoring the event keeps the window and its unsaved data. Once the close is accepted the
  // window is deleted, because of WA_DeleteOnClose, so pointers to it must not be used afterwards.
  if (editando_ && !ConfirmaCancelamento()) {
    e->ignore();
    return;
  }
  QWidget::closeEvent(e);
}

bool JanelaMovimento::eventFilter(QObject* alvo, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress && alvo == gradeMarcavel_ &&
      static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space) {
    qv::ui::guarded(alternaMarca_);
    // Returning true consumes the key, so the grid doesn't also act on the space with its own
    // selection handling.
    return true;
  }
  return QWidget::eventFilter(alvo, evento);
}

}  // namespace qv::estoque
