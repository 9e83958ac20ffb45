#include "core/forms/Form_heranca_cadastro_Ribbon.h"

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/data/PaginaPesquisa.h"
#include "core/data/RegistroClasses.h"
#include "core/forms/BarraPagina.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/EnterComoTab.h"
#include "core/gui/ListasCadastro.h"
#include "core/gui/Permissao.h"
#include "core/gui/QtConversao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/TokenEdit.h"
#include "core/net/LoteConsulta.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/UiService.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <ctime>

namespace qv::core::forms {

using gui::API;
using gui::QStr;
using gui::StdStr;

namespace detail_cadastro {

// The wait screen for the length of a step, closed however the step ends.
using Espera = qv::ui::EsperaAberta;

bool EhTexto(TFieldType t) { return t == ftString || t == ftMemo || t == ftWideMemo; }
bool EhInteiro(TFieldType t) { return t == ftSmallint || t == ftInteger || t == ftWord || t == ftLargeint; }
bool EhData(TFieldType t) { return t == ftDate || t == ftDateTime || t == ftTimeStamp; }

// The text or date an editor of the search panel holds; Empty when it holds nothing.
Variant ValorDoEditor(QWidget* w) {
  if (auto* d = qobject_cast<QDateEdit*>(w)) {
    if (!d->date().isValid() || (d->date() == d->minimumDate() && !d->specialValueText().isEmpty())) return {};
    return Variant(gui::DeQDate(d->date()));
  }
  QString texto;
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    texto = c->currentData().isValid() ? c->currentData().toString() : c->currentText();
  } else if (auto* l = qobject_cast<QLineEdit*>(w)) {
    texto = l->text();
  } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
    texto = s->text();
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    texto = p->toPlainText();
  } else {
    return {};
  }
  texto = texto.trimmed();
  if (texto.isEmpty()) return {};
  return Variant(StdStr(texto));
}

// A typed text as the value of a field of type `tipo`; an AppError naming the field otherwise.
Variant ValorTipado(const Variant& texto, const TCampos& campo) {
  if (!texto.Get<std::string>()) return texto;
  const std::string s = texto.AsString();
  if (EhInteiro(campo.TipoCampo())) {
    auto n = qv::data::ParseInteiro(s);
    if (!n) throw AppError("Valor inválido para o filtro " + campo.Descricao(), s);
    return Variant(*n);
  }
  if (campo.TipoCampo() == ftFloat || campo.TipoCampo() == ftCurrency) {
    auto n = qv::data::ParseNumero(s);
    if (!n) throw AppError("Valor inválido para o filtro " + campo.Descricao(), s);
    return Variant(*n);
  }
  return texto;
}

std::string Linhas(const std::vector<std::string>& linhas) {
  std::string r;
  for (const auto& l : linhas) r += (r.empty() ? "" : "\r") + l;
  return r;
}

std::unique_ptr<TClasseBase> CriaObjeto(std::string_view classe) {
  if (classe.empty()) throw AppError("Erro Classe", "Janela sem classe definida");
  return TRegistroClasses::CriaOuGenerica(classe);
}

// A lock's mark is the server's wall-clock reading (a timestamp without zone, on the company's clock)
// in microseconds, shown as that reading.
std::string DataHoraDaMarca(std::int64_t marca) {
  const std::time_t segundos = static_cast<std::time_t>(marca / 1000000);
  std::tm t{};
  gmtime_r(&segundos, &t);
  char texto[32];
  std::strftime(texto, sizeof texto, "%d/%m/%Y %H:%M:%S", &t);
  return texto;
}

}  // namespace detail_cadastro

// A search shown a page at a time: its order, the search as SQL, how far it was counted and the
// last row read (the next page starts after it).
struct TForm_heranca_cadastro_Ribbon::Paginas {
  static constexpr int kPorPagina = 500;
  TBarraPagina* barra = nullptr;
  std::vector<std::string> ordem;
  std::vector<std::pair<std::string, std::string>> expressoes;
  std::string sql;
  std::int64_t quantidade = 0;
  bool parcial = false;
  bool totaisPendentes = false;
  int geracao = 0;
  bool lendo = false;
  std::vector<Variant> ultima;

  // The page's last row in the search's order, read from the page as it came.
  void GuardaUltima(qv::data::DataSet& pagina) {
    ultima.clear();
    if (!pagina.Active() || pagina.IsEmpty()) return;
    pagina.SetIndexFieldNames("");
    pagina.Last();
    for (const auto& c : ordem) ultima.push_back(pagina.FieldByName(c).Value());
  }
  std::string Indice() const {
    std::string r;
    for (const auto& c : ordem) r += (r.empty() ? "" : ";") + c;
    return r;
  }
};

struct TForm_heranca_cadastro_Ribbon::DadosProprios {
  qv::data::DataSet dados, itens, itensOld;
};

TForm_heranca_cadastro_Ribbon::TForm_heranca_cadastro_Ribbon(QWidget* parent)
    : TForm_heranca_cadastro_Ribbon(parent, std::make_unique<DadosProprios>(), nullptr) {}

TForm_heranca_cadastro_Ribbon::TForm_heranca_cadastro_Ribbon(QWidget* parent, DadosDoModelo modelo)
    : TForm_heranca_cadastro_Ribbon(parent, std::make_unique<DadosProprios>(), &modelo) {}

TForm_heranca_cadastro_Ribbon::TForm_heranca_cadastro_Ribbon(QWidget* parent, std::unique_ptr<DadosProprios> proprios,
                                                             const DadosDoModelo* modelo)
    : QWidget(parent, Qt::Window),
      proprios_(std::move(proprios)),
      cdsDados(modelo ? modelo->dados : proprios_->dados),
      cdsItens(modelo && modelo->itens ? *modelo->itens : proprios_->itens),
      cdsItensOld(modelo && modelo->itensOld ? *modelo->itensOld : proprios_->itensOld) {
  qv::core::gui::VigiaListasCadastro();
  qv::core::gui::AcompanhaTeclas();
  MontaTela();
  // FormCreate: the defaults are the members' initial values; the search tab with bar 1.
  cxPageControl1_->setCurrentWidget(tsPesquisa_);
  MostraBarras();
}

TForm_heranca_cadastro_Ribbon::~TForm_heranca_cadastro_Ribbon() {
  // The editors and grid follow member datasets that go before Qt deletes the children.
  gui::DesligaEditores(this);
  if (modelo_) modelo_->Desliga();
  if (ObjetoEdit && !Incluindo)
    qv::ui::guarded([this] { ObjetoEdit->SetBloqueado(false); });
}

void TForm_heranca_cadastro_Ribbon::MontaTela() {
  setObjectName(QStringLiteral("Form_heranca_cadastro_Ribbon"));
  setWindowTitle(qv::ui::kTitle);
  // As the registers that size themselves open: the smallest screen whole (the screen's free area at
  // most), rather than a smaller window that leaves the ribbon half covered behind it.
  resize(1024, 640);

  auto* faixa = new QWidget(this);
  faixa->setObjectName(QStringLiteral("dxRibbon1"));
  auto* linhaFaixa = new QHBoxLayout(faixa);
  linhaFaixa->setContentsMargins(4, 4, 4, 0);
  barras_[0] = new qv::ui::RibbonGroup(QStringLiteral("Cadastro"), faixa);
  barras_[0]->setObjectName(QStringLiteral("dxBarManager1Bar1"));
  barras_[1] = new qv::ui::RibbonGroup(QStringLiteral("Edição"), faixa);
  barras_[1]->setObjectName(QStringLiteral("dxBarManager1Bar2"));
  barras_[2] = new qv::ui::RibbonGroup(QStringLiteral("Pesquisa"), faixa);
  barras_[2]->setObjectName(QStringLiteral("dxBarManager1Bar3"));
  auto* btInserir = barras_[0]->addButton(QStringLiteral("BT_INSERIR"), QStringLiteral("&Inserir"));
  auto* btEditar = barras_[0]->addButton(QStringLiteral("BT_EDITAR"), QStringLiteral("&Alterar"));
  auto* btExcluir = barras_[0]->addButton(QStringLiteral("BT_EXCLUIR"), QStringLiteral("&Excluir"));
  btnSalvar_ = barras_[1]->addButton(QStringLiteral("btnSalvar"), QStringLiteral("&Salvar"));
  auto* btnCancelar = barras_[1]->addButton(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"));
  btnNovaPesquisa_ = barras_[2]->addButton(QStringLiteral("btnNovaPesquisa"), QStringLiteral("Pesquisar"));
  for (auto* b : barras_) linhaFaixa->addWidget(b);
  linhaFaixa->addStretch(1);
  connect(btInserir, &QToolButton::clicked, this, &TForm_heranca_cadastro_Ribbon::BT_INSERIRClick);
  connect(btEditar, &QToolButton::clicked, this, &TForm_heranca_cadastro_Ribbon::BT_EDITARClick);
  connect(btExcluir, &QToolButton::clicked, this, &TForm_heranca_cadastro_Ribbon::BT_EXCLUIRClick);
  connect(btnSalvar_, &QToolButton::clicked, this, &TForm_heranca_cadastro_Ribbon::btnSalvarClick);
  connect(btnCancelar, &QToolButton::clicked, this, &TForm_heranca_cadastro_Ribbon::btnCancelarClick);
  connect(btnNovaPesquisa_, &QToolButton::clicked, this, &TForm_heranca_cadastro_Ribbon::btnNovaPesquisaClick);

  cxPageControl1_ = new QTabWidget(this);
  cxPageControl1_->setObjectName(QStringLiteral("cxPageControl1"));
  cxPageControl1_->tabBar()->hide();

  // Search tab: the filter panel with the quick filter above the grid.
  tsPesquisa_ = new QWidget;
  tsPesquisa_->setObjectName(QStringLiteral("tsPesquisa"));
  dxLayoutControl1_ = new QWidget(tsPesquisa_);
  dxLayoutControl1_->setObjectName(QStringLiteral("dxLayoutControl1"));
  auto* painel = new QVBoxLayout(dxLayoutControl1_);
  painel->setContentsMargins(0, 0, 0, 0);
  auto* linhaRapida = new QHBoxLayout;
  auto* rotulo = new QLabel(QStringLiteral("Consultar por"), dxLayoutControl1_);
  dblFiltro_ = new QComboBox(dxLayoutControl1_);
  dblFiltro_->setObjectName(QStringLiteral("dblFiltro"));
  ledConsulta_ = new QLineEdit(dxLayoutControl1_);
  ledConsulta_->setObjectName(QStringLiteral("ledConsulta"));
  auto* btnFiltrar = new QToolButton(dxLayoutControl1_);
  btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
  btnFiltrar->setText(QStringLiteral("Filtrar"));
  connect(btnFiltrar, &QToolButton::clicked, this, &TForm_heranca_cadastro_Ribbon::btnNovaPesquisaClick);
  connect(ledConsulta_, &QLineEdit::returnPressed, this, &TForm_heranca_cadastro_Ribbon::btnNovaPesquisaClick);
  auto* btnFecha = new QToolButton(tsPesquisa_);
  btnFecha->setObjectName(QStringLiteral("btnfechapesquisa"));
  btnFecha->setText(QStringLiteral("Filtros"));
  connect(btnFecha, &QToolButton::clicked, this, &TForm_heranca_cadastro_Ribbon::btnfechapesquisaClick);
  linhaRapida->addWidget(rotulo);
  linhaRapida->addWidget(dblFiltro_);
  linhaRapida->addWidget(ledConsulta_, 1);
  linhaRapida->addWidget(btnFiltrar);
  painel->addLayout(linhaRapida);
  cxGrid1_ = new QTableView(tsPesquisa_);
  cxGrid1_->setObjectName(QStringLiteral("cxGrid1"));
  cxGrid1_->horizontalHeader()->setStretchLastSection(true);
  cxGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  modelo_ = std::make_unique<gui::DataSetTableModel>(cdsPesquisa);
  gui::LigaGrid(cxGrid1_, modelo_.get());
  connect(cxGrid1_, &QTableView::doubleClicked, this, &TForm_heranca_cadastro_Ribbon::cxGrid1DBTableView1CellDblClick);
  auto* colunaPesquisa = new QVBoxLayout(tsPesquisa_);
  auto* topo = new QHBoxLayout;
  topo->addWidget(dxLayoutControl1_, 1);
  topo->addWidget(btnFecha, 0, Qt::AlignTop);
  colunaPesquisa->addLayout(topo);
  colunaPesquisa->addWidget(cxGrid1_, 1);

  // Data tab: a page control whose first page is "Dados".
  tsDados_ = new QWidget;
  tsDados_->setObjectName(QStringLiteral("tsDados"));
  cxPageControl2_ = new QTabWidget(tsDados_);
  cxPageControl2_->setObjectName(QStringLiteral("cxPageControl2"));
  paginaDados_ = new QWidget;
  paginaDados_->setObjectName(QStringLiteral("tsDadosPrincipal"));
  cxPageControl2_->addTab(paginaDados_, QStringLiteral("Dados"));
  (new QVBoxLayout(tsDados_))->addWidget(cxPageControl2_);

  tsFiltro_ = new QWidget;
  tsFiltro_->setObjectName(QStringLiteral("tsFiltro"));

  cxPageControl1_->addTab(tsPesquisa_, QStringLiteral("Pesquisa"));
  cxPageControl1_->addTab(tsDados_, QStringLiteral("Dados"));
  cxPageControl1_->addTab(tsFiltro_, QStringLiteral("Filtro"));
  // A tab widget is as tall as its tallest page, so a record page taller than the screen made the list
  // scroll too, its foot below the window's edge: only the page shown counts for the scrolled height.
  qv::ui::sizeToCurrentPage(cxPageControl1_);
  connect(cxPageControl1_, &QTabWidget::currentChanged, this, [this](int) {
    cxPageControl1Change();
    if (cxPageControl1_->currentWidget() == tsPesquisa_) tsPesquisaShow();
  });

  status_ = new QLabel(QStringLiteral("Sem Operação"), this);
  status_->setObjectName(QStringLiteral("dxStatusBar1"));
  status_->setFrameShape(QFrame::StyledPanel);

  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(0, 0, 0, 0);
  coluna->addWidget(faixa);
  // Pages laid out wider or taller than a small screen scroll inside the window.
  coluna->addWidget(qv::ui::scrolling(cxPageControl1_, this), 1);
  coluna->addWidget(status_);
  // Derived windows add their groups to the strip: too many for a small screen scroll sideways.
  faixa_ = qv::ui::RibbonTab::wrap(faixa);
}

qv::ui::RibbonGroup* TForm_heranca_cadastro_Ribbon::Barra(int n) const {
  return n >= 1 && n <= 3 ? barras_[n - 1] : nullptr;
}

QString TForm_heranca_cadastro_Ribbon::Status() const { return status_->text(); }
void TForm_heranca_cadastro_Ribbon::SetStatus(const QString& texto) { status_->setText(texto); }

void TForm_heranca_cadastro_Ribbon::RegistraAuxiliar(std::string nomeClasse, qv::data::DataSet* cds) {
  auxiliares_.emplace_back(std::move(nomeClasse), cds);
}

void TForm_heranca_cadastro_Ribbon::AbreDataSets() {
  for (auto* ds : {&cdsFiltro, &cdsPesquisa, &cdsDados, &cdsItens, &cdsItensOld})
    if (!ds->Active() && ds->HasFields()) ds->CreateDataSet();
}

void TForm_heranca_cadastro_Ribbon::MostraBarras() {
  QWidget* atual = cxPageControl1_->currentWidget();
  barras_[0]->setVisible(atual == tsPesquisa_);
  barras_[2]->setVisible(atual == tsPesquisa_ && !dxLayoutControl1_->isVisibleTo(this));
  barras_[1]->setVisible(atual == tsDados_);
  MostraComandosDoRegistro(atual == tsDados_);
  // Back on the list, the record read is left: its editors are the window's again.
  if (atual != tsDados_) LiberaConsulta();
}

void TForm_heranca_cadastro_Ribbon::ComandosDoRegistro(QWidget* grupo) { comandosDoRegistro_.emplace_back(grupo); }

void TForm_heranca_cadastro_Ribbon::MostraComandosDoRegistro(bool registro) {
  if (!registro) {
    for (const auto& w : escondidosNoRegistro_)
      if (w) w->show();
    escondidosNoRegistro_.clear();
    return;
  }
  const auto doRegistro = [this](QWidget* w) {
    return w == barras_[1] ||
           std::any_of(comandosDoRegistro_.begin(), comandosDoRegistro_.end(), [w](const auto& c) { return c == w; });
  };
  for (QWidget* w : faixa_->items()) {
    if (w->isHidden() || doRegistro(w)) continue;
    w->hide();
    escondidosNoRegistro_.emplace_back(w);
  }
}

// ---- opening and closing ----

void TForm_heranca_cadastro_Ribbon::FormShow() {
  AbreDataSets();
  if (cdsFiltro.Active() && cdsFiltro.IsEmpty()) {
    cdsFiltro.Append();
    cdsFiltro.Post();
  }
  ObjetoPesquisa = detail_cadastro::CriaObjeto(NomeClasse);
  if (abreEmInsercao_) {
    AbreFormInsercao();
    BT_INSERIRClick();
  } else {
    btnNovaPesquisa_->setText(QStringLiteral("Filtrar"));
    PreencheFiltroRapido();
    AntesDePesquisar();
  }
  QMetaObject::invokeMethod(this, &TForm_heranca_cadastro_Ribbon::AfterShow, Qt::QueuedConnection);
}

void TForm_heranca_cadastro_Ribbon::PreencheFiltroRapido() {
  dblFiltro_->clear();
  const int limite = ObjetoPesquisa->QtdeCamposPesquisa() + 1;
  const auto& campos = ObjetoPesquisa->Campos();
  for (std::size_t i = 1; i < campos.size() && dblFiltro_->count() < limite; ++i) {
    const TCampos& c = campos[i];
    if (detail_cadastro::EhData(c.TipoCampo()) || c.TipoCampo() == ftTime) continue;
    dblFiltro_->addItem(QStr(c.Descricao().empty() ? c.NomeCampo() : c.Descricao()), QStr(c.NomeCampo()));
  }
  if (dblFiltro_->count() > 1) dblFiltro_->setCurrentIndex(1);
}

void TForm_heranca_cadastro_Ribbon::AfterShow() {
  qv::ui::guarded([this] {
    if (Incluindo) return;
    if (pesquisaAfterShow_) {
      ExibeAbaPesquisa(false);
      Repesquisa();
    } else {
      ExibeAbaPesquisa(exibePesquisa_);
    }
  });
  FocaPesquisa();
}

void TForm_heranca_cadastro_Ribbon::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (mostrada_) return;
  mostrada_ = true;
  PreparaTeclas();
  qv::ui::guarded([this] { FormShow(); });
}

bool TForm_heranca_cadastro_Ribbon::EdicaoPendente() const {
  if (cxPageControl1_->currentWidget() != tsDados_) return false;
  return ObjetoEdit || (cdsDados.Active() && (cdsDados.State() == qv::data::DataSetState::dsEdit ||
                                              cdsDados.State() == qv::data::DataSetState::dsInsert));
}

// The question Cancelar asks, so closing never drops typed work unasked; the answer holds for the
// rest of this close, so a derived window's closeEvent and the base's ask once between them.
bool TForm_heranca_cadastro_Ribbon::PodeFechar() {
  if (descarteConfirmado_ || !EdicaoPendente()) return true;
  bool sim = false;
  qv::ui::guarded([&sim] { sim = API::Mensagem("Deseja cancelar a operação?", TmConfirma); });
  descarteConfirmado_ = sim;
  return sim;
}

void TForm_heranca_cadastro_Ribbon::closeEvent(QCloseEvent* e) {
  if (!PodeFechar()) {
    e->ignore();
    return;
  }
  descarteConfirmado_ = false;
  qv::ui::guarded([this] { CancelaEdicao(); });
  QWidget::closeEvent(e);
  if (laco_) laco_->quit();
}

void TForm_heranca_cadastro_Ribbon::keyPressEvent(QKeyEvent* e) { FormKeyDown(e); }

void TForm_heranca_cadastro_Ribbon::FormKeyDown(QKeyEvent* e) {
  QWidget* foco = focusWidget();
  const bool multilinha = qobject_cast<QPlainTextEdit*>(foco) || qobject_cast<QTextEdit*>(foco) ||
                          qobject_cast<gui::TTokenEdit*>(foco);
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !multilinha) {
    // A field whose Enter put the focus somewhere of its own (a code's look-up on the quantity) keeps it there.
    if (!gui::TeclaMoveuOFoco(e)) focusNextChild();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    EscapeNaJanela();
    return;
  }
  QWidget::keyPressEvent(e);
}

// ---- commands ----

void TForm_heranca_cadastro_Ribbon::BT_INSERIRClick() {
  qv::ui::guarded([this] {
    if (!gui::VerificaPermissao(StdStr(objectName()), "Inserir", true)) throw SilentAbort();
    EsqueceCampoAnterior();
    Novo();
    FocaPrimeiroCampo();
  });
}

void TForm_heranca_cadastro_Ribbon::Novo() { ComecaNovo(false); }

void TForm_heranca_cadastro_Ribbon::InsereMontado() {
  qv::ui::guarded([this] {
    if (!gui::VerificaPermissao(StdStr(objectName()), "Inserir", true)) throw SilentAbort();
    EsqueceCampoAnterior();
    ComecaNovo(true);
    FocaPrimeiroCampo();
  });
}

void TForm_heranca_cadastro_Ribbon::ComecaNovo(bool noLugar) {
  LiberaConsulta();
  ObjetoEdit = detail_cadastro::CriaObjeto(NomeClasse);
  Incluindo = true;
  // The row a built model holds is already the new record's: the fields made again would empty it.
  if (noLugar && cdsDados.Active()) {
    if (cdsDados.State() == qv::data::DataSetState::dsEdit || cdsDados.State() == qv::data::DataSetState::dsInsert)
      cdsDados.Post();
  } else {
    PreparaDados(*ObjetoEdit);
  }
  if (cdsDados.IsEmpty()) {
    cdsDados.Append();
  } else {
    cdsDados.First();
    cdsDados.Edit();
  }
  montado_ = noLugar;
  if (!montado_)
    for (const auto& [nome, valor] : valoresIniciais_)
      if (auto* f = cdsDados.FindField(nome); f && !valor.IsEmptyOrNull()) f->SetValue(valor);
  try {
    Inserindo();
    DepoisDeDeEditar();
  } catch (...) {
    // A new record the window could not start (the user gave up the first number of a series) is
    // not left half made: no record in insertion, nothing for "Salvar" to write.
    CancelaEdicao();
    ObjetoEdit.reset();
    Incluindo = false;
    btnSalvar_->setEnabled(false);
    throw;
  }
}

void TForm_heranca_cadastro_Ribbon::PreparaDados(TClasseBase& objeto) {
  if (cdsDados.State() == qv::data::DataSetState::dsEdit || cdsDados.State() == qv::data::DataSetState::dsInsert)
    cdsDados.Cancel();
  objeto.CriaCamposCDS(cdsDados, true);
}

void TForm_heranca_cadastro_Ribbon::Inserindo() {
  SetStatus(QStringLiteral("Inserindo"));
  btnSalvar_->setEnabled(true);
  // A built record's lines are its own.
  if (cdsItens.Active() && !montado_) cdsItens.EmptyDataSet();
}

bool TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar() {
  cxPageControl1_->setCurrentWidget(tsDados_);
  if (!Incluindo) SetStatus(QStringLiteral("Alterando"));
  return true;
}

void TForm_heranca_cadastro_Ribbon::Editando() { SetStatus(QStringLiteral("Alterando")); }

bool TForm_heranca_cadastro_Ribbon::VerificaPermissaoAlteracao() {
  return gui::VerificaPermissao(StdStr(objectName()), "Alterar", true);
}

void TForm_heranca_cadastro_Ribbon::BT_EDITARClick() {
  qv::ui::guarded([this] {
    if (!VerificaPermissaoAlteracao()) throw SilentAbort();
    LiberaConsulta();
    EsqueceCampoAnterior();
    Editar();
    // A record the window refused to alter stays open to be read, and says so instead of "Alterando".
    const bool alteravel = ValidaStatus();
    btnSalvar_->setEnabled(alteravel);
    if (!alteravel) {
      SetStatus(QStringLiteral("Somente Consulta"));
      TravaConsulta();
    }
    FocaPrimeiroCampo();
  });
}

void TForm_heranca_cadastro_Ribbon::TravaConsulta() {
  LiberaConsulta();
  for (QWidget* w : tsDados_->findChildren<QWidget*>()) {
    if (auto* caixa = qobject_cast<QLineEdit*>(w)) {
      travados_.push_back({w, caixa->isReadOnly()});
      caixa->setReadOnly(true);
    } else if (auto* numero = qobject_cast<QAbstractSpinBox*>(w)) {
      travados_.push_back({w, numero->isReadOnly()});
      numero->setReadOnly(true);
    } else if (auto* texto = qobject_cast<QTextEdit*>(w)) {
      travados_.push_back({w, texto->isReadOnly()});
      texto->setReadOnly(true);
    } else if (auto* simples = qobject_cast<QPlainTextEdit*>(w)) {
      travados_.push_back({w, simples->isReadOnly()});
      simples->setReadOnly(true);
    } else if ((qobject_cast<QComboBox*>(w) && !qobject_cast<QComboBox*>(w)->isEditable()) ||
               qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w)) {
      // A list's own line edit is locked above; a tab bar's scroll buttons are no editors.
      if (qobject_cast<QTabBar*>(w->parentWidget())) continue;
      travados_.push_back({w, w->isEnabled()});
      w->setEnabled(false);
    }
  }
}

void TForm_heranca_cadastro_Ribbon::LiberaConsulta() {
  for (auto it = travados_.rbegin(); it != travados_.rend(); ++it) {
    QWidget* w = it->widget;
    if (!w) continue;
    if (auto* caixa = qobject_cast<QLineEdit*>(w)) caixa->setReadOnly(it->somenteLeitura);
    else if (auto* numero = qobject_cast<QAbstractSpinBox*>(w)) numero->setReadOnly(it->somenteLeitura);
    else if (auto* texto = qobject_cast<QTextEdit*>(w)) texto->setReadOnly(it->somenteLeitura);
    else if (auto* simples = qobject_cast<QPlainTextEdit*>(w)) simples->setReadOnly(it->somenteLeitura);
    else w->setEnabled(it->somenteLeitura);
  }
  travados_.clear();
}

void TForm_heranca_cadastro_Ribbon::cxGrid1DBTableView1CellDblClick() { BT_EDITARClick(); }

void TForm_heranca_cadastro_Ribbon::Editar() {
  if (!AntesDeEditar()) throw SilentAbort();
  detail_cadastro::Espera espera("Obtendo dados, aguarde...");
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty() || cdsPesquisa.RecNo() == 0) throw SilentAbort();
  EditaChave(cdsPesquisa.Fields(0).AsString());
}

void TForm_heranca_cadastro_Ribbon::EditandoAposPesquisar(std::string_view chave) {
  detail_cadastro::Espera espera("Obtendo dados, aguarde...");
  EditaChave(std::string(chave));
}

void TForm_heranca_cadastro_Ribbon::EditaChave(const std::string& chave) {
  auto objeto = detail_cadastro::CriaObjeto(NomeClasse);
  PreparaDados(*objeto);
  // The record may have been deleted by another workstation since the search.
  if (!objeto->Read(cdsDados, chave)) throw AppError("Registro não localizado", chave);
  TravaParaEdicao(*objeto);
  ObjetoEdit = std::move(objeto);
  Incluindo = false;
  cdsDados.Edit();
  DepoisDeDeEditar();
  Editando();
}

// The lock step: a free record, or one whose lock outlived the setting, is taken at once. A record
// held elsewhere may be taken over by a user with the window's "Alterar" grant, told since when it
// is held and asked (No by default); the take-over holds only while the lock is still the one shown.
void TForm_heranca_cadastro_Ribbon::TravaParaEdicao(qv::core::TClasseBase& objeto) {
  try {
    objeto.SetBloqueado(true);
    return;
  } catch (const AppError&) {
    const std::int64_t marca = objeto.MarcaBloqueio();
    if (marca == 0 || !gui::VerificaPermissao(StdStr(objectName()), "Alterar", false)) throw;
    API::TelaEspera(false);
    const std::string desde = detail_cadastro::DataHoraDaMarca(marca);
    if (!API::Mensagem("O registro que você está tentando editar está em edição em outra máquina desde " + desde +
                           ".\nSe ninguém o está editando, ele pode ser liberado para esta máquina; o que a outra "
                           "máquina não gravou será perdido.\n\nDeseja liberar o registro?",
                       TmConfirma))
      throw SilentAbort();
    if (!objeto.AssumeBloqueio(marca))
      throw AppError("Operação não permitida",
                     "O registro foi liberado ou bloqueado de novo por outra máquina desde " + desde +
                         "; tente editar de novo");
  }
}

void TForm_heranca_cadastro_Ribbon::btnSalvarClick() {
  // The ribbon's buttons take no focus: the box the user typed into last is still in its editing,
  // and a box that takes its value when left (a look-up's code) has not taken it. A box typed into
  // since it was last taken is left now, as Tab leaves it, so the record saved holds what the box
  // shows; the focus comes back to it unless the save puts it elsewhere.
  QPointer<QWidget> foco = QApplication::focusWidget();
  auto* caixa = qobject_cast<QLineEdit*>(foco.data());
  if (auto* numero = qobject_cast<QAbstractSpinBox*>(foco.data()); numero && !caixa) caixa = numero->findChild<QLineEdit*>();
  if (foco && isAncestorOf(foco) && caixa && caixa->isModified()) {
    caixa->setProperty("qvCodigoRecusado", false);
    foco->clearFocus();
    // A code box left with a code that names no row said so: the record is not saved without it.
    if (foco && caixa->property("qvCodigoRecusado").toBool()) {
      foco->setFocus();
      return;
    }
  } else {
    foco = nullptr;
  }
  SalvaComFoco();
  if (foco && isAncestorOf(foco) && foco->isVisible() && !QApplication::focusWidget()) foco->setFocus();
}

void TForm_heranca_cadastro_Ribbon::SalvaComFoco() {
  qv::ui::guarded([this] {
    bool fecha = false;
    {
      detail_cadastro::Espera espera("Gravando, aguarde...");
      try {
        if (cdsDados.State() != qv::data::DataSetState::dsBrowse && cdsDados.Active()) cdsDados.Post();
        // A window that closes after the save shows no list: nothing is asked again.
        const auto grava = [this] {
          if (Incluindo) Incluir();
          else Gravar();
        };
        if (FechaAoTerminar()) grava();
        else GravaComPesquisa(grava);
        chaveGravada_ = ValorCampoChaveMasterEmEdicao;
        fecha = FechaAoTerminar();
      } catch (const SilentAbort&) {
        // The gate has shown its own message already.
        if (cdsDados.Active() && !cdsDados.IsEmpty()) cdsDados.Edit();
        throw;
      } catch (const std::exception& e) {
        API::TelaEspera(false);
        if (cdsDados.Active() && !cdsDados.IsEmpty()) cdsDados.Edit();
        API::Mensagem(e.what(), TmErro);
        throw SilentAbort();
      }
    }
    if (fecha) {
      close();
      return;
    }
    const std::int64_t chave = ValorCampoChaveMasterEmEdicao;
    ValorCampoChaveMasterEmEdicao = 0;
    Incluindo = false;
    cxPageControl1_->setCurrentWidget(tsPesquisa_);
    if (Repesquisa()) PosicionaGrid(chave);
  });
}

void TForm_heranca_cadastro_Ribbon::PosicionaGrid(std::int64_t chave) {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  const std::string campo = cdsPesquisa.Fields(0).FieldName();
  if (chave <= 0 || !cdsPesquisa.Locate(campo, {Variant(chave)})) cdsPesquisa.Last();
}

void TForm_heranca_cadastro_Ribbon::NomeiaPelasLegendas(qv::core::TClasseBase& objeto) {
  // A required field left empty is named as the user reads it beside its box on the data page (the record's
  // own description of it may be another caption: a tag's "Nome" is its box's "Descrição").
  objeto.NomesDosCampos([pagina = QPointer<QWidget>(tsDados_), dados = &cdsDados](const std::string& campo) -> std::string {
    for (QWidget* w : pagina ? pagina->findChildren<QWidget*>() : QList<QWidget*>{})
      if (auto* c = dynamic_cast<gui::DbControl*>(w); c && c->DataSet() == dados && c->FieldName() == campo)
        if (const QString legenda = gui::LegendaDoCampo(w, {}); !legenda.isEmpty()) return gui::StdStr(legenda);
    return {};
  });
}

void TForm_heranca_cadastro_Ribbon::Incluir() {
  // The record layer writes through the same gateway, so its statements join this batch.
  try {
    qv::core::EmLote(
        ObjetoEdit->NomeClasse(),
        [&] {
          ObjetoEdit->ClientDatasetToObjeto(cdsDados);
          NomeiaPelasLegendas(*ObjetoEdit);
          InsereItem();
          SetStatus(QStringLiteral("Salvando"));
          if (!CampoLigacaoMaster.empty() && !CampoLigacaoDetalhe.empty())
            ObjetoEdit->Insere(CampoLigacaoMaster, CampoLigacaoDetalhe);
          else
            ObjetoEdit->Insere();
          if (!ObjetoEdit->Ferro().empty())
            throw AppError("Erro ao Incluir", detail_cadastro::Linhas(ObjetoEdit->Ferro()));
          ValorCampoChaveMasterEmEdicao = ObjetoEdit->GetCampo("CODIGO").TryInt64().value_or(0);
          if (!AntesDeComitar()) throw SilentAbort();
        },
        "Erro ao realizar a operação");
    // A key the database gave the row comes back with the save's answer, once committed.
    if (ValorCampoChaveMasterEmEdicao == 0)
      ValorCampoChaveMasterEmEdicao = ObjetoEdit->GetCampo("CODIGO").TryInt64().value_or(0);
    SetStatus(QStringLiteral("Sem Operação"));
    DepoisDeComitar();
    ObjetoEdit.reset();
  } catch (...) {
    ValorCampoChaveMasterEmEdicao = 0;
    SetStatus(QStringLiteral("Inserindo"));
    throw;
  }
}

void TForm_heranca_cadastro_Ribbon::Gravar() {
  // After a save nothing is open to save: a second "Salvar" writes nothing, and the row just saved
  // stays the one saved.
  if (!ObjetoEdit) {
    ValorCampoChaveMasterEmEdicao = chaveGravada_;
    return;
  }
  // The record layer writes through the same gateway, so its statements join this batch.
  try {
    qv::core::EmLote(
        ObjetoEdit->NomeClasse(),
        [&] {
          ObjetoEdit->ClientDatasetToObjeto(cdsDados);
          NomeiaPelasLegendas(*ObjetoEdit);
          AlteraItem();
          ObjetoEdit->Valida();
          SetStatus(QStringLiteral("Salvando"));
          if (!CampoLigacaoMaster.empty() && !CampoLigacaoDetalhe.empty())
            ObjetoEdit->Atualiza(CampoLigacaoMaster, CampoLigacaoDetalhe);
          else
            ObjetoEdit->Atualiza();
          ObjetoEdit->SetBloqueado(false);
          if (!ObjetoEdit->Ferro().empty())
            throw AppError("Erro ao Alterar", detail_cadastro::Linhas(ObjetoEdit->Ferro()));
          for (const auto& [classe, cds] : auxiliares_) {
            if (!cds || !cds->Active()) continue;
            cds->First();
            while (!cds->Eof()) {
              auto aux = detail_cadastro::CriaObjeto(classe);
              aux->ClientDatasetToObjeto(*cds);
              aux->SetCamposCarregados(true);
              aux->Atualiza();
              cds->Next();
            }
          }
          ValorCampoChaveMasterEmEdicao = ObjetoEdit->GetCampo("CODIGO").TryInt64().value_or(0);
          if (!AntesDeComitar()) throw SilentAbort();
        },
        "Erro ao realizar a operação");
    DepoisDeComitar();
    ObjetoEdit.reset();
    SetStatus(QStringLiteral("Sem Operação"));
  } catch (...) {
    // The unlock went with the batch, so the record stays held until a save or a cancel.
    ValorCampoChaveMasterEmEdicao = 0;
    SetStatus(QStringLiteral("Alterando"));
    throw;
  }
}

void TForm_heranca_cadastro_Ribbon::InsereItem() {
  if (NomeClasseItem.empty() || !ObjetoEdit || !cdsItens.Active()) return;
  ObjetoEdit->LimpaItens();
  cdsItens.First();
  while (!cdsItens.Eof()) {
    std::shared_ptr<TClasseBase> item = detail_cadastro::CriaObjeto(NomeClasseItem);
    item->ClientDatasetToObjeto(cdsItens);
    if (!item->Valida()) {
      // A new record's key, and so the item's link to it, is only known when the record is written.
      std::vector<std::string> erros = item->Ferro();
      if (const TCampos* ligacao = item->CampoByName(CampoLigacaoDetalhe))
        std::erase(erros, ligacao->Descricao());
      if (!erros.empty()) throw AppError("Obrigatório(s) preenchimento do(s) Campo(s):", detail_cadastro::Linhas(erros));
    }
    ObjetoEdit->AddItem(std::move(item));
    cdsItens.Next();
  }
}

void TForm_heranca_cadastro_Ribbon::AlteraItem() {
  if (NomeClasseItem.empty() || !ObjetoEdit) return;
  const Variant chave = CampoLigacaoMaster.empty() ? Variant() : ObjetoEdit->GetCampo(CampoLigacaoMaster);
  const bool liga = !CampoLigacaoDetalhe.empty() && chave.TryInt64().value_or(0) > 0;
  auto carrega = [&](qv::data::DataSet& cds, bool old) {
    if (!cds.Active()) return;
    cds.First();
    while (!cds.Eof()) {
      std::shared_ptr<TClasseBase> item = detail_cadastro::CriaObjeto(NomeClasseItem);
      item->ClientDatasetToObjeto(cds, old);
      if (liga) item->SetCampo(CampoLigacaoDetalhe, chave);
      if (old) ObjetoEdit->AddItemOld(std::move(item));
      else ObjetoEdit->AddItem(std::move(item));
      cds.Next();
    }
  };
  ObjetoEdit->LimpaItensOld();
  ObjetoEdit->LimpaItens();
  carrega(cdsItensOld, true);
  carrega(cdsItens, false);
}

void TForm_heranca_cadastro_Ribbon::BT_EXCLUIRClick() {
  qv::ui::guarded([this] {
    if (!gui::VerificaPermissao(StdStr(objectName()), "Excluir", true)) throw SilentAbort();
    if (!Excluir()) throw SilentAbort();
  });
}

bool TForm_heranca_cadastro_Ribbon::Excluir() {
  SetStatus(QStringLiteral("Excluindo"));
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty() || cdsPesquisa.RecNo() == 0) {
    SetStatus(QStringLiteral("Sem Operação"));
    return false;
  }
  if (!API::Mensagem("Confirma Exclusão?", TmConfirma)) {
    SetStatus(QStringLiteral("Sem Operação"));
    return false;
  }
  // A refusal says its own cause: the database's (a document's guard as its trigger wrote it, a row
  // in use for a foreign key), already shown by the save's batch, or the record's own.
  try {
    auto objeto = detail_cadastro::CriaObjeto(NomeClasse);
    if (!objeto->Read(cdsPesquisa.Fields(0).AsString())) throw AppError("Registro não localizado");
    objeto->Apagar();
  } catch (...) {
    SetStatus(QStringLiteral("Sem Operação"));
    throw;
  }
  SetStatus(QStringLiteral("Sem Operação"));
  Pesquisar();
  API::Mensagem("Registro excluído com Sucesso!", TmAviso);
  return true;
}

void TForm_heranca_cadastro_Ribbon::btnCancelarClick() {
  qv::ui::guarded([this] {
    if (!API::Mensagem("Deseja cancelar a operação?", TmConfirma)) throw SilentAbort();
    if (FechaAoTerminar()) {
      descarteConfirmado_ = true;
      close();
      return;
    }
    CancelaEdicao();
  });
}

void TForm_heranca_cadastro_Ribbon::CancelaEdicao() {
  SetStatus(QStringLiteral("Sem Operação"));
  LiberaConsulta();
  if (cxPageControl1_->currentWidget() == tsDados_ && ObjetoEdit) {
    std::unique_ptr<TClasseBase> objeto = std::move(ObjetoEdit);
    if (!Incluindo) objeto->SetBloqueado(false);
  }
  if (cdsDados.Active() &&
      (cdsDados.State() == qv::data::DataSetState::dsEdit || cdsDados.State() == qv::data::DataSetState::dsInsert))
    cdsDados.Cancel();
  // A new record never saved is no row: one a derived window put in built, or posted by a refused save, would
  // otherwise stay behind the cancel, with the lines typed for it.
  if (Incluindo) {
    if (cdsDados.Active()) cdsDados.EmptyDataSet();
    if (cdsItens.Active()) {
      if (cdsItens.State() != qv::data::DataSetState::dsBrowse) cdsItens.Cancel();
      cdsItens.EmptyDataSet();
    }
  }
  cxPageControl1_->setCurrentWidget(tsPesquisa_);
}

// ---- searching ----

void TForm_heranca_cadastro_Ribbon::btnfechapesquisaClick() {
  ExibeAbaPesquisa(!dxLayoutControl1_->isVisibleTo(this));
}

void TForm_heranca_cadastro_Ribbon::btnNovaPesquisaClick() {
  qv::ui::guarded([this] {
    AntesDaNovaPesquisa();
    Repesquisa();
  });
}

void TForm_heranca_cadastro_Ribbon::ExibeAbaPesquisa(bool pExibe) {
  dxLayoutControl1_->setVisible(pExibe);
  MostraBarras();
  if (pExibe) ledConsulta_->setFocus();
}

void TForm_heranca_cadastro_Ribbon::cxPageControl1Change() {
  MostraBarras();
  if (cxPageControl1_->currentWidget() == tsFiltro_) ExibeAbaPesquisa(true);
  update();
}

void TForm_heranca_cadastro_Ribbon::tsPesquisaShow() { Incluindo = false; }

void TForm_heranca_cadastro_Ribbon::LimpaFiltroTela() {
  for (auto* marca : dxLayoutControl1_->findChildren<QCheckBox*>()) marca->setChecked(false);
  for (auto* texto : dxLayoutControl1_->findChildren<QLineEdit*>()) {
    // The line edits inside spin boxes and combo boxes belong to them.
    if (qobject_cast<QAbstractSpinBox*>(texto->parentWidget()) || qobject_cast<QComboBox*>(texto->parentWidget()))
      continue;
    texto->clear();
  }
}

bool TForm_heranca_cadastro_Ribbon::AplicaFiltrosTela(TClasseBase& objeto) {
  using detail_cadastro::ValorDoEditor;
  // Only names of the class's mapping reach the SQL: a check box named otherwise is no filter.
  for (auto* marca : dxLayoutControl1_->findChildren<QCheckBox*>()) {
    if (!marca->isChecked()) continue;
    const std::string prop = StdStr(marca->objectName());
    const TCampos* campo = objeto.CampoByName(prop);
    if (!campo) continue;
    const QString nome = marca->objectName();
    if (auto* editor = dxLayoutControl1_->findChild<QWidget*>(nome + QStringLiteral("_VALOR"))) {
      Variant v = ValorDoEditor(editor);
      if (!v.IsEmpty()) {
        if (detail_cadastro::EhTexto(campo->TipoCampo()))
          objeto.SetFiltro(prop, tcLike, v);
        else
          objeto.SetFiltro(prop, tcIgual, detail_cadastro::ValorTipado(v, *campo));
      }
    }
    auto* inicio = dxLayoutControl1_->findChild<QWidget*>(nome + QStringLiteral("_INICIO"));
    auto* fim = dxLayoutControl1_->findChild<QWidget*>(nome + QStringLiteral("_FIM"));
    if (inicio && fim) {
      Variant de = ValorDoEditor(inicio);
      Variant ate = ValorDoEditor(fim);
      if (!de.IsEmpty() && !ate.IsEmpty()) objeto.SetFiltro(prop, tcBetween, de, ate);
    }
  }

  const QString propRapida = dblFiltro_->currentData().toString();
  if (propRapida.isEmpty()) return true;
  const TCampos* campo = objeto.CampoByName(StdStr(propRapida));
  if (!campo) return true;
  const std::string texto = StdStr(ledConsulta_->text().trimmed());
  if (texto.empty()) return true;
  if (detail_cadastro::EhInteiro(campo->TipoCampo())) {
    // An empty box lists everything; a code that is 0 or no number matches no record.
    auto n = qv::data::ParseInteiro(texto);
    if (!n || *n == 0) return false;
    objeto.SetFiltro(campo->NomeCampo(), tcIgual, Variant(*n));
  } else if (detail_cadastro::EhTexto(campo->TipoCampo())) {
    objeto.SetFiltro(campo->NomeCampo(), tcLike, Variant(texto));
  } else {
    objeto.SetFiltro(campo->NomeCampo(), tcIgual, detail_cadastro::ValorTipado(Variant(texto), *campo));
  }
  return true;
}

bool TForm_heranca_cadastro_Ribbon::Repesquisa() {
  return relida_.Pesquisa([this] { return Pesquisar(); });
}

void TForm_heranca_cadastro_Ribbon::GravaComPesquisa(const std::function<void()>& grava) {
  relida_.Grava(grava, NomeClasse);
}

bool TForm_heranca_cadastro_Ribbon::Pesquisar() {
  // The list moving to the last row read is no scroll of the user's asking for more.
  bool semPaginas = false;
  const QScopedValueRollback<bool> semRolagem(paginas_ ? paginas_->lendo : semPaginas, true);
  SetStatus(QStringLiteral("Pesquisando"));
  detail_cadastro::Espera espera("Pesquisando, aguarde...");
  if (cdsPesquisa.Active()) cdsPesquisa.EmptyDataSet();
  if (!ObjetoPesquisa) ObjetoPesquisa = detail_cadastro::CriaObjeto(NomeClasse);
  TClasseBase& objeto = *ObjetoPesquisa;
  objeto.LimpaFiltro();
  if (ValorCampoChaveMasterEmEdicao != 0 && !pesquisaAfterShow_ && objeto.CampoExiste("CODIGO")) {
    objeto.SetFiltro("CODIGO", tcIgual, Variant(ValorCampoChaveMasterEmEdicao));
  } else if (!AplicaFiltrosTela(objeto)) {
    objeto.LimpaFiltro();
    SetStatus(QStringLiteral("Sem Operação"));
    return false;
  }
  if (!AntesDePesquisar()) {
    objeto.LimpaFiltro();
    SetStatus(QStringLiteral("Sem Operação"));
    return false;
  }
  try {
    CarregaPesquisa(objeto);
  } catch (...) {
    objeto.LimpaFiltro();
    SetStatus(QStringLiteral("Sem Operação"));
    throw;
  }
  objeto.LimpaFiltro();
  modelo_->SetColunas({});
  // A paged search stays in its own order, which its next page continues.
  if (paginas_) cdsPesquisa.SetIndexFieldNames(paginas_->Indice());
  else if (ordenaGridAposPesquisa_ && cdsPesquisa.FieldCount() > 0)
    cdsPesquisa.SetIndexFieldNames(cdsPesquisa.Fields(0).FieldName());
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  SetStatus(QStringLiteral("Sem Operação"));
  MostraPagina();
  AposPesquisar();
  AlargaColunasAoConteudo();
  return !cdsPesquisa.IsEmpty();
}

// A column narrower than what it lists widens to it, up to half the list: the columns took their
// captions' widths, and a description was cut to its first word while the last column stretched
// over the rest of the list.
void TForm_heranca_cadastro_Ribbon::AlargaColunasAoConteudo() {
  QHeaderView* cabecalho = cxGrid1_->horizontalHeader();
  const int limite = std::max(cxGrid1_->viewport()->width(), cxGrid1_->width()) / 2;
  int ultima = -1;
  for (int i = cabecalho->count() - 1; i >= 0 && ultima < 0; --i)
    if (!cabecalho->isSectionHidden(i)) ultima = i;
  for (int i = 0; i < ultima; ++i) {
    if (cabecalho->isSectionHidden(i) || cabecalho->sectionResizeMode(i) != QHeaderView::Interactive) continue;
    const int precisa = std::min(static_cast<QAbstractItemView*>(cxGrid1_)->sizeHintForColumn(i), limite);
    if (precisa > cabecalho->sectionSize(i)) cabecalho->resizeSection(i, precisa);
  }
}

void TForm_heranca_cadastro_Ribbon::CarregaPesquisa(TClasseBase& objeto) {
  if (!paginas_) {
    objeto.BDToClientDataset(cdsPesquisa);
    return;
  }
  auto& p = *paginas_;
  p.sql.clear();
  p.quantidade = 0;
  p.parcial = p.totaisPendentes = false;
  p.ultima.clear();
  const int geracao = ++p.geracao;
  PreparaPesquisa(objeto, cdsPesquisa);
  const std::string sql = SqlPesquisa(objeto, cdsPesquisa);
  const std::string totais = ColunasTotaisPesquisa();
  qv::data::DataSet contagem;
  // The first page and the count (with the totals) taken over no more rows than the limit, in one
  // request: a million rows cost no more than ten thousand before the page shows.
  EmUmPedido([&] {
    GatewaySQL().Consulta(SqlSobrePesquisaAte("count(*)" + (totais.empty() ? "" : ", " + totais), sql, cdsPesquisa,
                                              kContagemMaxima + 1),
                          DestinoSQL(contagem), objeto.NomeClasse());
    GatewaySQL().Consulta(SqlPaginaPorChaves(sql, cdsPesquisa, p.ordem, {}, Paginas::kPorPagina, p.expressoes),
                          DestinoSQL(cdsPesquisa), objeto.NomeClasse());
  });
  objeto.DepoisDePesquisar();
  p.sql = sql;
  if (contagem.Active() && !contagem.IsEmpty()) {
    contagem.First();
    p.quantidade = contagem.Fields(0).AsInteger();
  }
  p.GuardaUltima(cdsPesquisa);
  cdsPesquisa.SetIndexFieldNames(p.Indice());
  if (p.quantidade <= kContagemMaxima) {
    if (!totais.empty()) TotaisPesquisa(contagem);
    return;
  }
  p.quantidade = kContagemMaxima;
  p.parcial = true;
  if (totais.empty()) return;
  // Longer than the limit: the list shows at once and the totals over the whole search follow it.
  p.totaisPendentes = true;
  QTimer::singleShot(0, this, [this, geracao] {
    if (paginas_ && paginas_->geracao == geracao && paginas_->totaisPendentes)
      qv::ui::guarded([this] { CalculaTotaisPesquisa(); });
  });
}

void TForm_heranca_cadastro_Ribbon::PesquisaPorPaginas(const QString& singular, const QString& plural,
                                                       const QString& sufixo, std::vector<std::string> ordem,
                                                       std::vector<std::pair<std::string, std::string>> expressoes) {
  if (!paginas_) paginas_ = std::make_unique<Paginas>();
  paginas_->ordem = std::move(ordem);
  paginas_->expressoes = std::move(expressoes);
  if (!paginas_->barra) {
    paginas_->barra = new TBarraPagina(tsPesquisa_, {singular, plural, sufixo},
                                       [this] { MaisPesquisa(); });
    // Not while a search is landing on the list.
    paginas_->barra->LeAoRolar(cxGrid1_, [this] { return paginas_ && !paginas_->lendo; });
  }
}

bool TForm_heranca_cadastro_Ribbon::MaisPesquisa() {
  if (!paginas_ || paginas_->sql.empty() || !cdsPesquisa.Active()) return false;
  auto& p = *paginas_;
  if (!p.parcial && cdsPesquisa.RecordCount() >= p.quantidade) return false;
  qv::data::DataSet pagina;
  pagina.CopyFrom(cdsPesquisa, false);
  {
    detail_cadastro::Espera espera("Pesquisando, aguarde...");
    GatewaySQL().Consulta(SqlPaginaPorChaves(p.sql, cdsPesquisa, p.ordem, p.ultima, Paginas::kPorPagina, p.expressoes),
                          DestinoSQL(pagina), NomeClasse);
  }
  if (!pagina.Active() || pagina.IsEmpty()) {
    // Read to its end: what the list holds is the whole search.
    p.quantidade = cdsPesquisa.RecordCount();
    p.parcial = false;
    MostraPagina();
    return false;
  }
  p.GuardaUltima(pagina);
  AntesDeAcrescentar(pagina);
  {
    // The list moves as the page lands on it: that is no scroll of the user's.
    const QScopedValueRollback<bool> semRolagem(p.lendo, true);
    AcrescentaPagina(cdsPesquisa, pagina);
  }
  if (p.parcial && cdsPesquisa.RecordCount() > p.quantidade) p.quantidade = cdsPesquisa.RecordCount();
  AposPagina();
  MostraPagina();
  return true;
}

void TForm_heranca_cadastro_Ribbon::CalculaTotaisPesquisa() {
  if (!paginas_ || !paginas_->totaisPendentes || paginas_->sql.empty()) return;
  auto& p = *paginas_;
  qv::data::DataSet totais;
  {
    detail_cadastro::Espera espera("Somando, aguarde...");
    GatewaySQL().Consulta(SqlSobrePesquisa("count(*), " + ColunasTotaisPesquisa(), p.sql, cdsPesquisa),
                          DestinoSQL(totais), NomeClasse);
  }
  if (!totais.Active() || totais.IsEmpty()) return;
  totais.First();
  p.quantidade = totais.Fields(0).AsInteger();
  p.parcial = p.totaisPendentes = false;
  TotaisPesquisa(totais);
  MostraPagina();
}

void TForm_heranca_cadastro_Ribbon::MostraPagina() {
  if (paginas_ && paginas_->barra)
    paginas_->barra->Mostra(cdsPesquisa.Active() ? cdsPesquisa.RecordCount() : 0, paginas_->quantidade,
                            paginas_->parcial);
}

const std::string& TForm_heranca_cadastro_Ribbon::SqlPesquisaPaginada() const {
  static const std::string nenhuma;
  return paginas_ ? paginas_->sql : nenhuma;
}

bool TForm_heranca_cadastro_Ribbon::TotaisPendentes() const { return paginas_ && paginas_->totaisPendentes; }

QString TForm_heranca_cadastro_Ribbon::TextoPagina() const {
  return paginas_ && paginas_->barra ? paginas_->barra->Texto() : QString();
}

// ---- helpers ----

void TForm_heranca_cadastro_Ribbon::ComboGrid(std::string_view classe, qv::data::DataSet& cds, const Variant& valor,
                                              std::string_view propriedade) {
  std::vector<std::string> nomes;
  std::vector<Variant> valores;
  if (!propriedade.empty()) {
    nomes.emplace_back(propriedade);
    valores.push_back(valor);
  }
  ComboGrid(classe, cds, nomes, valores);
}

void TForm_heranca_cadastro_Ribbon::ComboGrid(std::unique_ptr<TClasseBase> objeto, qv::data::DataSet& cds,
                                              const std::vector<std::string>& propriedades,
                                              const std::vector<Variant>& valores) {
  for (std::size_t i = 0; i < propriedades.size() && i < valores.size(); ++i)
    if (!propriedades[i].empty()) objeto->SetFiltro(propriedades[i], tcIgual, valores[i]);
  objeto->BDToList(cds);
}

void TForm_heranca_cadastro_Ribbon::ComboGrid(std::string_view classe, qv::data::DataSet& cds,
                                              const std::vector<std::string>& propriedades,
                                              const std::vector<Variant>& valores) {
  ComboGrid(detail_cadastro::CriaObjeto(classe), cds, propriedades, valores);
}

qlonglong TForm_heranca_cadastro_Ribbon::IncluiNovo() { return AbreFormEmInsercao(qv::data::DataSet()); }

std::int64_t TForm_heranca_cadastro_Ribbon::AbreFormEmInsercao(const qv::data::DataSet& cds) {
  valoresIniciais_.clear();
  if (cds.Active() && !cds.IsEmpty())
    for (int i = 0; i < cds.FieldCount(); ++i)
      valoresIniciais_.emplace_back(cds.Fields(i).FieldName(), cds.Fields(i).Value());
  SetAbreEmInsercao(true);
  setWindowModality(Qt::ApplicationModal);
  chaveGravada_ = 0;
  QEventLoop laco;
  laco_ = &laco;
  show();
  // The window closes itself after a save or a cancel.
  if (isVisible()) laco.exec();
  laco_ = nullptr;
  return chaveGravada_;
}

}  // namespace qv::core::forms
