/*
 * Searches active products by one chosen filter, optionally narrowed by application and brand, and
 * reads the confirmed row into an object supplied by the caller. BuscarDados turns the widgets
 * into view filters and fills cdsPesquisa, which the grid shows; btnConfirmaClick takes its
 * current row. The brand is held as the key codigoMarca_, which PoeMarca keeps in step with the
 * two brand fields. The object has to be set before confirming, and the answer is left in
 * FResposta and ObjetoRetorno. Bad input is raised as AppError and caught by the guards around the
 * slots.
 */
#include "sales/janelas/Form_Pesquisa_Produto_Ordem_Servico.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/EnterComoTab.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/QtConversao.h"
#include "platform/data/Variant.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

namespace qv::vendas {

using qv::core::AppError;
using qv::core::Variant;
using qv::core::gui::QStr;
using qv::core::gui::StdStr;

namespace {

// These values are the row positions in cmbFiltros_, so a new filter goes at the same place here
// and in the addItems list.
enum FiltroProdutoOs { kCodigo, kDescricao, kReferencia, kCodBarras };

}  // namespace

// Signals are connected at the end, after the initial states are set, so no handler runs while the
// widgets are still being built.
TForm_Pesquisa_Produto_Ordem_Servico::TForm_Pesquisa_Produto_Ordem_Servico(QWidget* parent) : QDialog(parent) {
  qv::core::gui::AcompanhaTeclas();
  setObjectName(QStringLiteral("Form_Pesquisa_Produto_Ordem_Servico"));
  setWindowTitle(QStringLiteral("Consulta"));
  setModal(true);
  resize(900, 560);

  // CODIGO is the key btnConfirmaClick reads the product by; it stays in the dataset but is not
  // among the grid's columns.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", qv::core::ftInteger, 0, "Código interno", false},
                                           {"CODIGOEXTERNO", qv::core::ftInteger, 0, "Código"},
                                           {"DESCRICAO", qv::core::ftString, 120, "Descrição"},
                                           {"PRECO", qv::core::ftFloat, 0, "Preço"},
                                           {"QUANTIDADEATUAL", qv::core::ftFloat, 0, "Quant. Atual"},
                                           {"CODBARRAS", qv::core::ftString, 15, "Cód Barras"},
                                           {"REFERENCIA", qv::core::ftString, 60, "Referência"}});
  cdsPesquisa.FieldByName("PRECO").DisplayFormat = "#,##0.00";
  cdsPesquisa.FieldByName("QUANTIDADEATUAL").DisplayFormat = "##,###,#0.00";

  auto* titulo = new QLabel(QStringLiteral("Pesquisar Produto"), this);
  QFont f = titulo->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 2);
  titulo->setFont(f);

  cmbFiltros_ = new QComboBox(this);
  cmbFiltros_->setObjectName(QStringLiteral("cmbFiltros"));
  cmbFiltros_->addItems({QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("REFERÊNCIA"),
                         QStringLiteral("CÓD. BARRAS")});
  cmbFiltros_->setCurrentIndex(kDescricao);
  edtFiltro_ = new QLineEdit(this);
  edtFiltro_->setObjectName(QStringLiteral("edtFiltro"));
  auto* btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
  btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
  // With auto-default off on all the buttons, Enter is left to keyPressEvent and to the filter
  // edit.
  btnPesquisar->setAutoDefault(false);

  cbFiltraAplicacao_ = new QCheckBox(QStringLiteral("Filtrar Aplicação"), this);
  cbFiltraAplicacao_->setObjectName(QStringLiteral("cbFiltraAplicacao"));
  edtAplicacao_ = new QLineEdit(this);
  edtAplicacao_->setObjectName(QStringLiteral("edtAplicacao"));
  // Matches the unticked box; cbFiltraAplicacaoClick opens the field when the box is ticked.
  edtAplicacao_->setReadOnly(true);

  cbFiltraMarca_ = new QCheckBox(QStringLiteral("Filtrar Marca"), this);
  cbFiltraMarca_->setObjectName(QStringLiteral("cbFiltraMarca"));
  edtbtnCodExMarca_ = new QLineEdit(this);
  edtbtnCodExMarca_->setObjectName(QStringLiteral("edtbtnCodExMarca"));
  edtbtnCodExMarca_->setReadOnly(true);
  edtbtnCodExMarca_->setMaximumWidth(90);
  // Only digits reach the code: a typed "12.000" or letters never become a failed conversion.
  edtbtnCodExMarca_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtbtnCodExMarca_));
  // The brand's code is taken by Enter and by Tab; Enter goes no further (the dialog would search with it).
  qv::core::gui::AoInformarCodigoNoDialogo(edtbtnCodExMarca_, [this] {
    const QString codigo = edtbtnCodExMarca_->text().trimmed();
    // An emptied code drops the brand, or the key of the former one would go on filtering.
    if (codigo.isEmpty()) PoeMarca(nullptr);
    else PesquisaMarca(codigo, false);
  });
  btnMarca_ = new QToolButton(this);
  btnMarca_->setObjectName(QStringLiteral("btnMarca"));
  btnMarca_->setText(QStringLiteral("..."));
  btnMarca_->setEnabled(false);
  edtDescricaoMarca_ = new QLineEdit(this);
  edtDescricaoMarca_->setObjectName(QStringLiteral("edtDescricaoMarca"));
  edtDescricaoMarca_->setReadOnly(true);

  cxGrid_ = qv::core::gui::GradeLeitura("cxGrid", cdsPesquisa, modelo_,
                                        {"CODIGOEXTERNO", "DESCRICAO", "PRECO", "QUANTIDADEATUAL", "CODBARRAS",
                                         "REFERENCIA"});
  cxGrid_->setParent(this);
  // The description takes the width; the codes and amounts keep theirs.
  cxGrid_->horizontalHeader()->setStretchLastSection(false);
  // Section 1 is DESCRICAO by its place in the column list above.
  cxGrid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

  auto* btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
  btnCancelar->setAutoDefault(false);
  auto* btnConfirma = new QPushButton(QStringLiteral("Confirmar"), this);
  btnConfirma->setObjectName(QStringLiteral("btnConfirma"));
  btnConfirma->setAutoDefault(false);

  auto* linhaFiltro = new QHBoxLayout;
  linhaFiltro->addWidget(new QLabel(QStringLiteral("Filtros"), this));
  linhaFiltro->addWidget(cmbFiltros_);
  linhaFiltro->addWidget(edtFiltro_, 1);
  linhaFiltro->addWidget(btnPesquisar);
  auto* linhaOpcoes = new QHBoxLayout;
  linhaOpcoes->addWidget(cbFiltraAplicacao_);
  linhaOpcoes->addWidget(edtAplicacao_, 1);
  linhaOpcoes->addSpacing(12);
  linhaOpcoes->addWidget(cbFiltraMarca_);
  linhaOpcoes->addWidget(edtbtnCodExMarca_);
  linhaOpcoes->addWidget(btnMarca_);
  linhaOpcoes->addWidget(edtDescricaoMarca_, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  botoes->addWidget(btnCancelar);
  botoes->addWidget(btnConfirma);
  auto* coluna = new QVBoxLayout(this);
  coluna->addWidget(titulo);
  coluna->addLayout(linhaFiltro);
  coluna->addLayout(linhaOpcoes);
  coluna->addWidget(cxGrid_, 1);
  coluna->addLayout(botoes);

  // Wraps a method into a slot that runs under the guard, so that an AppError thrown by a search
  // does not escape into Qt's event loop.
  auto guardado = [this](void (TForm_Pesquisa_Produto_Ordem_Servico::*acao)()) {
    return [this, acao] { qv::ui::guarded([this, acao] { (this->*acao)(); }); };
  };
  connect(btnPesquisar, &QPushButton::clicked, this, guardado(&TForm_Pesquisa_Produto_Ordem_Servico::BuscarDados));
  // With a validator set, returnPressed comes for acceptable text alone; the digits pattern
  // accepts an empty text too, so BuscarDados still gets to ask for the code.
  connect(edtFiltro_, &QLineEdit::returnPressed, this, guardado(&TForm_Pesquisa_Produto_Ordem_Servico::BuscarDados));
  connect(btnConfirma, &QPushButton::clicked, this,
          guardado(&TForm_Pesquisa_Produto_Ordem_Servico::btnConfirmaClick));
  connect(cxGrid_, &QTableView::doubleClicked, this,
          guardado(&TForm_Pesquisa_Produto_Ordem_Servico::btnConfirmaClick));
  connect(btnCancelar, &QPushButton::clicked, this, &TForm_Pesquisa_Produto_Ordem_Servico::btnCancelarClick);
  connect(cmbFiltros_, &QComboBox::currentIndexChanged, this,
          &TForm_Pesquisa_Produto_Ordem_Servico::cmbFiltrosPropertiesChange);
  connect(cbFiltraAplicacao_, &QCheckBox::toggled, this, &TForm_Pesquisa_Produto_Ordem_Servico::cbFiltraAplicacaoClick);
  connect(cbFiltraMarca_, &QCheckBox::toggled, this, &TForm_Pesquisa_Produto_Ordem_Servico::cbFiltraMarcaClick);
  // The button ignores any typed code and goes straight to the look-up.
  connect(btnMarca_, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaMarca({}, true); }); });
}

TForm_Pesquisa_Produto_Ordem_Servico::~TForm_Pesquisa_Produto_Ordem_Servico() {
  // The grid is a child widget and outlives this class's members, so the model leaves the dataset
  // before both are destroyed.
  if (modelo_) modelo_->Desliga();
}

void TForm_Pesquisa_Produto_Ordem_Servico::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  edtFiltro_->setFocus();
}

// The order of the tests matters: Enter on the grid confirms the row, and just elsewhere does it
// move the focus. Keys not handled here go on to QDialog.
void TForm_Pesquisa_Produto_Ordem_Servico::keyPressEvent(QKeyEvent* e) {
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (enter && cxGrid_->hasFocus()) {
    qv::ui::guarded([this] { btnConfirmaClick(); });
    return;
  }
  // Enter and Esc walk the controls, as in every data window; a memo keeps its Enter.
  const bool memo = qobject_cast<QTextEdit*>(focusWidget()) || qobject_cast<QPlainTextEdit*>(focusWidget());
  if (enter && !memo) {
    // The focus may already have moved for this same key press; moving it again would skip a
    // field.
    if (!qv::core::gui::TeclaMoveuOFoco(e)) focusNextPrevChild(true);
    return;
  }
  // Esc steps back one control. QDialog would close the window on it, without passing through
  // btnCancelarClick.
  if (e->key() == Qt::Key_Escape) {
    focusNextPrevChild(false);
    return;
  }
  QDialog::keyPressEvent(e);
}

// The code filter takes digits only; any change of filter starts from an empty text.
void TForm_Pesquisa_Produto_Ordem_Servico::cmbFiltrosPropertiesChange() {
  // Text typed for one filter may not suit the next: "ABC" left from a description would be
  // invalid under the digits validator.
  edtFiltro_->clear();
  if (cmbFiltros_->currentIndex() == kCodigo)
    edtFiltro_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtFiltro_));
  else
    edtFiltro_->setValidator(nullptr);
}

// Unticking also clears the text, so ticking the box again starts from nothing.
void TForm_Pesquisa_Produto_Ordem_Servico::cbFiltraAplicacaoClick() {
  const bool marcado = cbFiltraAplicacao_->isChecked();
  edtAplicacao_->setReadOnly(!marcado);
  if (!marcado) edtAplicacao_->clear();
}

void TForm_Pesquisa_Produto_Ordem_Servico::cbFiltraMarcaClick() {
  const bool marcado = cbFiltraMarca_->isChecked();
  edtbtnCodExMarca_->setReadOnly(!marcado);
  btnMarca_->setEnabled(marcado);
  // Clears the key together with the two fields; hiding the code alone would leave codigoMarca_
  // set.
  if (!marcado) PoeMarca(nullptr);
}

// Sets the key and both fields together, so the brand shown is the one searched with. A null
// brand, or one whose CODIGO is missing or not above 0, clears all three.
void TForm_Pesquisa_Produto_Ordem_Servico::PoeMarca(const qv::core::TClasseBase* marca) {
  codigoMarca_ = marca ? marca->GetCampo("CODIGO").TryInt64().value_or(0) : 0;
  if (codigoMarca_ > 0) {
    edtDescricaoMarca_->setText(QStr(marca->GetCampo("DESCRICAO").AsString()));
    edtbtnCodExMarca_->setText(QStr(marca->GetCampo("CODIGOEXTERNO").AsString()));
  } else {
    edtbtnCodExMarca_->clear();
    edtDescricaoMarca_->clear();
  }
}

// Tries the typed code first and opens the generic look-up when that finds nothing, or at once
// when called by the button. The outcome goes to PoeMarca either way, so a look-up that returns
// null clears the former brand.
void TForm_Pesquisa_Produto_Ordem_Servico::PesquisaMarca(const QString& codigo, bool porBotao) {
  std::unique_ptr<qv::core::TClasseBase> marca = qv::core::TRegistroClasses::CriaOuGenerica("TMarca");
  bool achada = false;
  if (!porBotao) {
    // A typed "12" is read as CODIGOEXTERNO = 12; "0", or a text that does not parse, skips the
    // read and leads to the look-up.
    if (const auto n = qv::data::ParseInteiro(StdStr(codigo.trimmed())); n && *n > 0) {
      marca->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(*n));
      achada = marca->Read() && marca->GetCampo("CODIGO").TryInt64().value_or(0) > 0;
    }
    // The failed code must not stay as a filter, or the look-up would be confined to a brand just
    // found missing.
    if (!achada) marca->LimpaFiltro();
  }
  // The object is moved into the look-up and replaced by its result. PoeMarca copies what it needs
  // before marca is freed at the end of the method.
  if (!achada) marca = qv::core::gui::TPesquisa::PesquisaClasse(std::move(marca));
  PoeMarca(marca.get());
}

// Every check comes before cdsPesquisa is touched, so a refused search leaves the previous results
// on screen.
void TForm_Pesquisa_Produto_Ordem_Servico::BuscarDados() {
  qv::ui::EsperaAberta espera("Pesquisando Produto(s).");
  const std::string texto = StdStr(edtFiltro_->text().trimmed());
  // Throws when the filter text is empty, after putting the focus back in the field so the user
  // can type at once.
  auto exige = [this, &texto](const char* mensagem) {
    if (!texto.empty()) return;
    edtFiltro_->setFocus();
    throw AppError("Atenção", mensagem);
  };
  qv::reports::TConsulta q;
  // The service order takes active products only.
  q.SetFiltroView("ATIVO", qv::core::ftString, qv::core::tcIgual, Variant("S"));
  switch (cmbFiltros_->currentIndex()) {
    case kCodigo: {
      exige("Digite o código do produto!");
      const auto codigo = qv::data::ParseInteiro(texto);
      // A text that is not empty can still fail to parse as an integer; it gets the same message
      // as an empty one.
      if (!codigo) {
        edtFiltro_->setFocus();
        throw AppError("Atenção", "Digite o código do produto!");
      }
      q.SetFiltroView("CODIGOEXTERNO", qv::core::ftInteger, qv::core::tcIgual, Variant(*codigo));
      break;
    }
    // The one filter that may be left empty: the search then runs on the active flag and whichever
    // boxes are ticked.
    case kDescricao:
      if (!texto.empty()) q.SetFiltroView("DESCRICAO", qv::core::ftString, qv::core::tcLike, Variant(texto));
      break;
    // Reference and barcode must match exactly, unlike the description, which is searched with
    // tcLike.
    case kReferencia:
      exige("Digite a referência do produto!");
      q.SetFiltroView("REFERENCIA", qv::core::ftString, qv::core::tcIgual, Variant(texto));
      break;
    case kCodBarras:
      exige("Digite o código de barras do produto!");
      q.SetFiltroView("CODBARRAS", qv::core::ftString, qv::core::tcIgual, Variant(texto));
      break;
    default:
      break;
  }
  if (cbFiltraAplicacao_->isChecked()) {
    const std::string aplicacao = StdStr(edtAplicacao_->text().trimmed());
    // A ticked box without a value is refused instead of being ignored, which would quietly give a
    // wider list than asked for.
    if (aplicacao.empty()) {
      edtAplicacao_->setFocus();
      throw AppError("Atenção", "Digite a aplicação!");
    }
    q.SetFiltroView("APLICACAO", qv::core::ftString, qv::core::tcLike, Variant(aplicacao));
  }
  if (cbFiltraMarca_->isChecked()) {
    // The test is on the resolved key, not on the text: a typed code that PesquisaMarca has not
    // yet turned into a brand does not count.
    if (codigoMarca_ <= 0) {
      edtbtnCodExMarca_->setFocus();
      throw AppError("Atenção", "Digite a Marca!");
    }
    q.SetFiltroView("CODMARCA", qv::core::ftInteger, qv::core::tcIgual, Variant(codigoMarca_));
  }
  // The old rows go just before the query, since nothing between here and the query can refuse the
  // input any more.
  if (cdsPesquisa.Active()) cdsPesquisa.EmptyDataSet();
  q.PesquisaProdutoOrdemServico(cdsPesquisa);
  if (cdsPesquisa.Active() && !cdsPesquisa.IsEmpty()) cdsPesquisa.First();
}

void TForm_Pesquisa_Produto_Ordem_Servico::btnConfirmaClick() {
  // Without a current row the dialog stays open and the answer is unchanged; this also covers a
  // double click before any search.
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty() || cdsPesquisa.RecNo() == 0) return;
  if (ObjetoPesquisaClasse) {
    // With the caller's filters: a product they exclude comes back empty (CODIGO 0).
    ObjetoPesquisaClasse->SetFiltro("CODIGO", qv::core::tcIgual, cdsPesquisa.FieldByName("CODIGO").Value());
    ObjetoPesquisaClasse->Read();
  }
  // This is the caller's own object, filled in place and not owned here; it is null if none was
  // set. The answer is complete before accept ends the dialog.
  ObjetoRetorno = ObjetoPesquisaClasse;
  FResposta = qv::core::rfConfirma;
  accept();
}

void TForm_Pesquisa_Produto_Ordem_Servico::btnCancelarClick() {
  FResposta = qv::core::rfCancelar;
  // Clears the result so a cancel cannot hand back an object.
  ObjetoRetorno = nullptr;
  reject();
}

}  // namespace qv::vendas
