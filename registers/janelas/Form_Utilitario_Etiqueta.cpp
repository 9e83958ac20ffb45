/*
 * Two dialogs: a small one that asks for a date period, and the window that gathers products to
 * label and prints them. The rows live in cdsprodutosetiqueta, which the grid shows through
 * modelo_. ModoInclusao switches between list mode and entry mode; in entry mode a blank row is
 * kept pending, a search fills it, and SalvaItem posts it and opens the next one. A code range, an
 * invoice, a production or a price-change period goes to TControleEtiqueta together with the same
 * dataset. Printing turns the list into report rows, joins them to the chosen template and hands
 * both to the report viewer.
 */
#include "registers/janelas/Form_Utilitario_Etiqueta.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/QtConversao.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/ErrorGuard.h"
#include "registers/janelas/ControleEtiqueta.h"
#include "registers/janelas/Form_Designer_Etiqueta.h"
#include "registers/janelas/Form_Pesquisa_Produto.h"
#include "registers/janelas/ImpressaoEtiqueta.h"
#include "reports/framework/Relatorio.h"
#include "reports/framework/Visualizador.h"

namespace qv::registers {

using qv::core::Variant;
using qv::core::gui::API;
using enum qv::core::TMensagem;

namespace etiqueta_janela_detail {

// Prefix of the refusal messages in SalvaItem and AdicionaFaixa; it ends in a line break so that
// the validator's reasons start on their own line.
constexpr const char* kInvalidos = "Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\n";

QDate ParaQ(qv::data::Date d) { return QDate(d.Ano(), d.Mes(), d.Dia()); }
qv::data::Date DeQ(const QDate& d) { return qv::data::Date(d.year(), d.month(), d.day()); }

// Empty text, text that is not a number and a number too large for 64 bits all read as 0, so
// callers can treat anything below 1 as "not filled in". For example " 42 " gives 42 and a string
// of 25 nines gives 0.
std::int64_t Inteiro(const QLineEdit* e) {
  bool ok = false;
  const qlonglong v = e->text().trimmed().toLongLong(&ok);
  return ok ? v : 0;
}

// The object name matters beyond styling: ModoInclusao and SelecionaModelo find these buttons by
// name and use the result without a null test, so renaming one here means renaming it there. The
// button starts without a parent and gets one when its layout is attached to the dialog.
QPushButton* Botao(const char* nome, const char* legenda) {
  auto* b = new QPushButton(QString::fromUtf8(legenda));
  b->setObjectName(QString::fromLatin1(nome));
  return b;
}

}  // namespace etiqueta_janela_detail

using namespace etiqueta_janela_detail;

TForm_Input_Periodo_Alteracao_Preco::TForm_Input_Periodo_Alteracao_Preco(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Input_Periodo_Alteracao_Preco"));
  setWindowTitle(QStringLiteral("Período de Alteração de Preço"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  const QDate hoje = QDate::currentDate();
  auto data = [](const char* nome, QDate d) {
    auto* e = API::EditorData(nome);
    e->setDate(d);
    return e;
  };
  // The period starts as the whole current month: opened on 15 February 2024, it runs from 1
  // February to 29 February, because daysInMonth accounts for leap years.
  edtInicio = data("edtInicio", QDate(hoje.year(), hoje.month(), 1));
  edtFim = data("edtFim", QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
  form->addRow(QStringLiteral("Início"), edtInicio);
  form->addRow(QStringLiteral("Fim"), edtFim);
  layout->addLayout(form);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  auto* filtrar = Botao("btnFiltrar", "&Filtrar");
  auto* cancelar = Botao("btnCancelar", "&Cancelar");
  botoes->addWidget(filtrar);
  botoes->addWidget(cancelar);
  layout->addLayout(botoes);
  connect(filtrar, &QPushButton::clicked, this, [this] { btnFiltrarClick(); });
  // Rejecting leaves FiltraDados false, and that flag is what the caller tests.
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Copies the dates out of the editors into plain fields, which btnAdicionarAlteracaoPrecoClick
// reads after exec() returns.
void TForm_Input_Periodo_Alteracao_Preco::btnFiltrarClick() {
  FiltraDados = true;
  DataInicioFiltro = DeQ(edtInicio->date());
  DataFimFiltro = DeQ(edtFim->date());
  accept();
}

TForm_Utilitario_Etiqueta::TForm_Utilitario_Etiqueta(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Utilitario_Etiqueta"));
  setWindowTitle(QStringLiteral("Etiqueta"));
  setModal(false);
  // Has to come before the FieldByName calls below, which put captions and formats on the fields
  // of this dataset.
  TControleEtiqueta::CriaListaEtiqueta(cdsprodutosetiqueta);
  cdsprodutosetiqueta.FieldByName("MARCADO").DisplayLabel = " ";
  cdsprodutosetiqueta.FieldByName("CODIGOEXTERNO").DisplayLabel = "Código";
  cdsprodutosetiqueta.FieldByName("DESCRICAO").DisplayLabel = "Descrição";
  cdsprodutosetiqueta.FieldByName("CODIGOBARRAS").DisplayLabel = "Cód Barras";
  cdsprodutosetiqueta.FieldByName("PRECO").DisplayLabel = "Preço";
  cdsprodutosetiqueta.FieldByName("QUANTIDADETIQUETA").DisplayLabel = "Quantidade Etiqueta";
  cdsprodutosetiqueta.FieldByName("QUANTIDADETIQUETA").DisplayFormat = "##,###,#0.000";
  cdsprodutosetiqueta.FieldByName("PRECO").DisplayFormat = "#,0.00";

  auto* layout = new QVBoxLayout(this);
  auto* linhaModelo = new QHBoxLayout;
  linhaModelo->addWidget(new QLabel(QStringLiteral("Modelo Selecionado")));
  edtbtnModeloSelecionadoEtiqueta = new QLineEdit;
  edtbtnModeloSelecionadoEtiqueta->setObjectName(QStringLiteral("edtbtnModeloSelecionadoEtiqueta"));
  edtbtnModeloSelecionadoEtiqueta->setReadOnly(true);
  edtbtnModeloSelecionadoEtiqueta->setPlaceholderText(QStringLiteral("Etiqueta padrão (100 x 70 mm)"));
  linhaModelo->addWidget(edtbtnModeloSelecionadoEtiqueta, 1);
  auto* escolheModelo = new QToolButton;
  escolheModelo->setObjectName(QStringLiteral("btnModeloSelecionadoEtiqueta"));
  escolheModelo->setText(QStringLiteral("..."));
  linhaModelo->addWidget(escolheModelo);
  auto* limpaModelo = new QToolButton;
  limpaModelo->setObjectName(QStringLiteral("btnLimpaModeloEtiqueta"));
  limpaModelo->setText(QStringLiteral("X"));
  limpaModelo->setToolTip(QStringLiteral("Usar a etiqueta padrão"));
  linhaModelo->addWidget(limpaModelo);
  auto* nova = Botao("btnNovaEtiqueta", "&Nova Etiqueta");
  auto* modificar = Botao("btnModificarEtiqueta", "&Modificar Etiqueta");
  // Stays disabled until SelecionaModelo receives a file, since there is no template to modify
  // while the built-in label is in use.
  modificar->setEnabled(false);
  linhaModelo->addWidget(nova);
  linhaModelo->addWidget(modificar);
  layout->addLayout(linhaModelo);
  connect(nova, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { AbreDesigner(false); }); });
  connect(modificar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { AbreDesigner(true); }); });
  connect(escolheModelo, &QToolButton::clicked, this, [this] {
    const QString arquivo = QFileDialog::getOpenFileName(
        this, QStringLiteral("Modelo Etiqueta"),
        QString::fromStdString((qv::os::InstallRoot::Arquivos() / "ModeloEtiqueta").string()),
        QStringLiteral("Modelo de Etiqueta (*.json)"));
    // A cancelled file dialog returns an empty string. Passing that on would mean "use the
    // built-in label", so without this test cancelling would drop the template already chosen.
    if (!arquivo.isEmpty()) SelecionaModelo(arquivo.toStdString());
  });
  connect(limpaModelo, &QToolButton::clicked, this, [this] { SelecionaModelo({}); });
  grProdutosEtiqueta = new QTableView;
  grProdutosEtiqueta->setObjectName(QStringLiteral("grProdutosEtiqueta"));
  modelo_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsprodutosetiqueta);
  qv::core::gui::LigaGrid(grProdutosEtiqueta, modelo_.get());
  // The column widths below go by position in this list: 0 is the mark, 2 the description and 3
  // the barcode. Reordering the names requires moving the widths as well.
  modelo_->SetColunas({"MARCADO", "CODIGOEXTERNO", "DESCRICAO", "CODIGOBARRAS", "PRECO", "QUANTIDADETIQUETA"});
  grProdutosEtiqueta->horizontalHeader()->setStretchLastSection(true);
  grProdutosEtiqueta->setColumnWidth(0, 30);
  grProdutosEtiqueta->setColumnWidth(2, 360);
  grProdutosEtiqueta->setColumnWidth(3, 130);
  grProdutosEtiqueta->installEventFilter(this);
  layout->addWidget(grProdutosEtiqueta, 1);

  gbDadosProduto = new QGroupBox(QStringLiteral("Dados Produto"));
  gbDadosProduto->setObjectName(QStringLiteral("gbDadosProduto"));
  auto* dados = new QGridLayout(gbDadosProduto);
  auto* tipos = new QGroupBox(QStringLiteral("Pesquisar por"));
  tipos->setObjectName(QStringLiteral("rgTipo"));
  auto* linhaTipos = new QHBoxLayout(tipos);
  rgTipo = new QButtonGroup(this);
  // The position in this array becomes the button id and is the search type used throughout the
  // window: 0 barcode, 1 reference, 2 code, 3 code range. Changing the order changes which branch
  // each option takes.
  const char* const itens[] = {"Cód. Barras", "Referência", "Código", "Intervalo de código"};
  for (int i = 0; i < 4; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(itens[i]));
    r->setObjectName(QStringLiteral("rgTipo%1").arg(i));
    rgTipo->addButton(r, i);
    linhaTipos->addWidget(r);
  }
  rgTipo->button(0)->setChecked(true);
  dados->addWidget(tipos, 0, 0, 1, 4);
  // One validator is shared by the three search fields. It accepts empty text and sets no limit on
  // length, so an oversized number can still be typed and is left to Inteiro. The quantity field
  // does not get it, as it takes decimals.
  auto* digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this);
  auto editor = [&](const char* nome) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setValidator(digitos);
    // Sends the key presses of these fields through eventFilter, which gives Enter its own meaning
    // in each of them.
    e->installEventFilter(this);
    return e;
  };
  edtFaixaInicialPesquisa = editor("edtFaixaInicialPesquisa");
  edtFaixaFinalPesquisa = editor("edtFaixaFinalPesquisa");
  edtbtnCodExProduto = editor("edtbtnCodExProduto");
  btnPesquisaProduto = new QToolButton;
  btnPesquisaProduto->setObjectName(QStringLiteral("btnPesquisaProduto"));
  btnPesquisaProduto->setText(QStringLiteral("..."));
  dados->addWidget(edtFaixaInicialPesquisa, 1, 0);
  dados->addWidget(edtFaixaFinalPesquisa, 1, 1);
  // Placed in the same grid cells as the two range fields above. This works because
  // ConfiguraTipoPesquisa shows only one widget of each pair at a time.
  dados->addWidget(edtbtnCodExProduto, 1, 0);
  dados->addWidget(btnPesquisaProduto, 1, 1, Qt::AlignLeft);
  cbSalvarQuantidadeUnica = new QCheckBox(QStringLiteral("Salvar Quantidade Única"));
  cbSalvarQuantidadeUnica->setObjectName(QStringLiteral("cbSalvarQuantidadeUnica"));
  dados->addWidget(cbSalvarQuantidadeUnica, 1, 2);
  edtQuantidadeProduto = new QLineEdit;
  edtQuantidadeProduto->setObjectName(QStringLiteral("edtQuantidadeProduto"));
  edtQuantidadeProduto->setPlaceholderText(QStringLiteral("Quantidade Etiquetas"));
  edtQuantidadeProduto->setToolTip(QStringLiteral("Quantidade Etiquetas"));
  edtQuantidadeProduto->installEventFilter(this);
  dados->addWidget(edtQuantidadeProduto, 1, 3);
  layout->addWidget(gbDadosProduto);

  auto* botoes = new QHBoxLayout;
  auto* adicionar = Botao("btnAdicionarProdutoEtiqueta", "&Adicionar");
  auto* excluir = Botao("btnExcluirProdutoEtiqueta", "&Excluir");
  auto* alteracao = Botao("btnAdicionarAlteracaoPreco", "Adicionar Alteração de &Preço");
  alteracao->setToolTip(QStringLiteral("Adiciona os produtos com a última alteração de preço no período."));
  auto* salvar = Botao("btnSalvarProdutoEtiqueta", "&Salvar");
  auto* cancelar = Botao("btnCancelarProdutoEtiqueta", "&Cancelar");
  auto* imprimir = Botao("btnImprimirEtiqueta", "&Imprimir Dados");
  for (auto* b : {adicionar, excluir, alteracao}) botoes->addWidget(b);
  botoes->addStretch();
  for (auto* b : {salvar, cancelar, imprimir}) botoes->addWidget(b);
  layout->addLayout(botoes);

  // Builds a slot from a pointer to a member function, so that each button handler runs inside
  // qv::ui::guarded. An exception such as the AppError thrown by btnImprimirClick then reaches
  // that wrapper first instead of going straight into Qt's event dispatch.
  auto guarda = [this](auto f) { return [this, f] { qv::ui::guarded([this, f] { (this->*f)(); }); }; };
  connect(adicionar, &QPushButton::clicked, this, guarda(&TForm_Utilitario_Etiqueta::btnAdicionarClick));
  connect(excluir, &QPushButton::clicked, this, guarda(&TForm_Utilitario_Etiqueta::btnExcluirClick));
  connect(alteracao, &QPushButton::clicked, this, guarda(&TForm_Utilitario_Etiqueta::btnAdicionarAlteracaoPrecoClick));
  connect(salvar, &QPushButton::clicked, this, guarda(&TForm_Utilitario_Etiqueta::SalvaItem));
  connect(cancelar, &QPushButton::clicked, this, guarda(&TForm_Utilitario_Etiqueta::btnCancelarClick));
  connect(imprimir, &QPushButton::clicked, this, guarda(&TForm_Utilitario_Etiqueta::btnImprimirClick));
  connect(btnPesquisaProduto, &QToolButton::clicked, this,
          [this] { qv::ui::guarded([this] { PesquisaProduto({}, 2, true); }); });
  // idClicked is emitted for clicks but not for setChecked, so resetting the type in
  // btnAdicionarClick does not run ConfiguraTipoPesquisa here; ModoInclusao does that afterwards.
  connect(rgTipo, &QButtonGroup::idClicked, this, [this] { qv::ui::guarded([this] { ConfiguraTipoPesquisa(); }); });
  // Unlike a click signal, toggled also fires when code changes the box. The text goes back to 1
  // whichever way the box changes.
  connect(cbSalvarQuantidadeUnica, &QCheckBox::toggled, this, [this](bool unica) {
    edtQuantidadeProduto->setEnabled(!unica);
    edtQuantidadeProduto->setText(QStringLiteral("1"));
  });
  resize(900, 560);
  // Must stay at the end: it looks up the buttons by name among the dialog's children, so they
  // have to be created and laid out already.
  ModoInclusao(false);
}

// Detaches the model while it and the dataset are both alive. Afterwards the members go in reverse
// order of declaration, modelo_ before cdsprodutosetiqueta, and the grid, a child widget, is
// deleted last by the base class.
TForm_Utilitario_Etiqueta::~TForm_Utilitario_Etiqueta() {
  if (modelo_) modelo_->Desliga();
}

void TForm_Utilitario_Etiqueta::PesquisaProdutoNotaEntrada(std::int64_t notaEntrada, bool etiquetaPorUnidade) {
  // Leaves entry mode first, so the half-filled row is cancelled before the search works on the
  // same dataset.
  if (incluindo_) ModoInclusao(false);
  TControleEtiqueta::PesquisaProdutoNotaEntrada(notaEntrada, cdsprodutosetiqueta, etiquetaPorUnidade);
}

void TForm_Utilitario_Etiqueta::PesquisaProdutoProducao(std::int64_t producao) {
  if (incluindo_) ModoInclusao(false);
  TControleEtiqueta::PesquisaProdutoProducao(producao, cdsprodutosetiqueta);
}

// The single switch between the two modes. List mode shows the add, delete, price-change and print
// buttons; entry mode shows save, cancel and the product box, and disables the grid so the current
// row cannot be moved away from the one being filled. Entering always ends in
// ConfiguraTipoPesquisa, which opens a fresh row.
void TForm_Utilitario_Etiqueta::ModoInclusao(bool incluindo) {
  // Set before anything else because ConfiguraTipoPesquisa, called at the end, returns at once
  // while this is false.
  incluindo_ = incluindo;
  for (const char* nome : {"btnImprimirEtiqueta", "btnAdicionarProdutoEtiqueta", "btnExcluirProdutoEtiqueta",
                           "btnAdicionarAlteracaoPreco"})
    findChild<QPushButton*>(QString::fromLatin1(nome))->setVisible(!incluindo);
  for (const char* nome : {"btnSalvarProdutoEtiqueta", "btnCancelarProdutoEtiqueta"})
    findChild<QPushButton*>(QString::fromLatin1(nome))->setVisible(incluindo);
  gbDadosProduto->setVisible(incluindo);
  grProdutosEtiqueta->setEnabled(!incluindo);
  edtQuantidadeProduto->setEnabled(incluindo && !cbSalvarQuantidadeUnica->isChecked());
  if (!incluindo) {
    // Drops the row that was still being filled. After a Post, or after AdicionaFaixa has
    // cancelled it, the dataset is back in dsBrowse and there is nothing to undo.
    if (cdsprodutosetiqueta.State() == qv::data::DataSetState::dsInsert ||
        cdsprodutosetiqueta.State() == qv::data::DataSetState::dsEdit)
      cdsprodutosetiqueta.Cancel();
    return;
  }
  ConfiguraTipoPesquisa();
}

void TForm_Utilitario_Etiqueta::NovaLinha() {
  // Cancelling first keeps a single uncommitted row, however often the search type is changed
  // before saving.
  if (cdsprodutosetiqueta.State() != qv::data::DataSetState::dsBrowse) cdsprodutosetiqueta.Cancel();
  cdsprodutosetiqueta.Append();
}

// Prepares entry for the checked search type. Every call starts a new row and empties the search
// fields, so changing the type in the middle of an entry discards the product already found. The
// quantity text is left alone.
void TForm_Utilitario_Etiqueta::ConfiguraTipoPesquisa() {
  // Outside entry mode the append below would add a stray row to the list.
  if (!incluindo_) return;
  NovaLinha();
  const int tipo = rgTipo->checkedId();
  // Type 2 swaps in the code editor and its search button, type 3 shows both range fields, and
  // types 0 and 1 show only the first field.
  edtFaixaInicialPesquisa->setVisible(tipo != 2);
  edtFaixaFinalPesquisa->setVisible(tipo == 3);
  edtbtnCodExProduto->setVisible(tipo == 2);
  btnPesquisaProduto->setVisible(tipo == 2);
  const char* dica = tipo == 0 ? "Código de barras" : tipo == 1 ? "Referência" : "Primeiro Produto";
  edtFaixaInicialPesquisa->setPlaceholderText(QString::fromUtf8(dica));
  edtFaixaFinalPesquisa->setPlaceholderText(QStringLiteral("Último Produto"));
  for (auto* e : {edtFaixaInicialPesquisa, edtFaixaFinalPesquisa, edtbtnCodExProduto}) e->clear();
  (tipo == 2 ? edtbtnCodExProduto : edtFaixaInicialPesquisa)->setFocus();
}

// An empty path stands for the built-in label, here and wherever arquivoModelo_ is used. Only the
// path is kept; the template itself is obtained from ModeloOuPadrao when it is needed.
void TForm_Utilitario_Etiqueta::SelecionaModelo(const std::string& arquivo) {
  arquivoModelo_ = arquivo;
  edtbtnModeloSelecionadoEtiqueta->setText(QString::fromStdString(arquivo));
  findChild<QPushButton*>(QStringLiteral("btnModificarEtiqueta"))->setEnabled(!arquivo.empty());
}

// The caller owns the returned dialog, although this window is also its Qt parent. A new label
// starts from the built-in layout with an empty path, even when a template is selected.
TForm_Designer_Etiqueta* TForm_Utilitario_Etiqueta::CriaDesigner(bool modificar) {
  // Lives until the return, so the wait ends before AbreDesigner starts the dialog's own event
  // loop.
  qv::ui::EsperaAberta espera("Preparando edição");
  return new TForm_Designer_Etiqueta(modificar ? ModeloOuPadrao(arquivoModelo_) : EtiquetaPadrao(),
                                     modificar ? arquivoModelo_ : std::string(), this);
}

void TForm_Utilitario_Etiqueta::AbreDesigner(bool modificar) {
  // Deletes the designer as soon as it closes; left to the Qt parent alone, each one opened would
  // stay in memory until this window is destroyed. Deleting a child first is fine, because it
  // removes itself from its parent.
  std::unique_ptr<TForm_Designer_Etiqueta> designer(CriaDesigner(modificar));
  designer->exec();
}

void TForm_Utilitario_Etiqueta::btnAdicionarClick() {
  rgTipo->button(0)->setChecked(true);
  cbSalvarQuantidadeUnica->setChecked(true);
  // Comes after setChecked, whose toggled handler may just have written 1 into this field.
  edtQuantidadeProduto->clear();
  ModoInclusao(true);
}

void TForm_Utilitario_Etiqueta::btnCancelarClick() { ModoInclusao(false); }

// Accepts a comma or a point as the decimal mark: "2,5" gives 2.5. With a thousands separator the
// text has two points after the replacement ("1.234,5" becomes "1.234.5"), fails to parse and
// counts as 0, as empty text does.
double TForm_Utilitario_Etiqueta::Quantidade() const {
  bool ok = false;
  const double q = edtQuantidadeProduto->text().trimmed().replace(u',', u'.').toDouble(&ok);
  return ok ? q : 0;
}

// Opens the grade dialog again and again until a grade is picked or the user declines to retry. On
// success it writes the grade into the pending row; on false the row has no new grade and the
// caller stops before saving.
bool TForm_Utilitario_Etiqueta::EscolheGrade() {
  while (true) {
    TForm_input_ProdutoGrade grade(this);
    grade.CODPRODUTO = cdsprodutosetiqueta.FieldByName("CODIGO").AsInteger();
    grade.Carrega();
    // Accepting with an empty grade list counts as no choice, since there would be no row to copy
    // from.
    if (grade.exec() == QDialog::Accepted && !grade.cdsProduto_Grade.IsEmpty()) {
      cdsprodutosetiqueta.FieldByName("CODGRADE").SetValue(grade.cdsProduto_Grade.FieldByName("CODIGO").Value());
      cdsprodutosetiqueta.FieldByName("DESCRICAOGRADE")
          .SetAsString(grade.cdsProduto_Grade.FieldByName("DESCRICAOGRADE").AsString());
      // The grade's price replaces the one the row had.
      cdsprodutosetiqueta.FieldByName("PRECO").SetValue(grade.cdsProduto_Grade.FieldByName("PRECO").Value());
      return true;
    }
    if (!API::Mensagem("Nenhuma grade foi selecionada\nDeseja tentar novamente?", TmConfirma)) return false;
  }
}

// Shared by the Enter keys and the search button. The search works on the pending row; then a
// grade is asked for if the product uses them, and the row is either saved at once (single
// quantity) or waits for a quantity.
void TForm_Utilitario_Etiqueta::PesquisaProduto(const std::string& texto, int tipo, bool botaoPesquisa) {
  if (!TControleEtiqueta::PesquisaProdutoEtiqueta(texto, cdsprodutosetiqueta, tipo, botaoPesquisa)) {
    API::Mensagem("Produto inválido ou inativo!", TmAdvertencia);
    QLineEdit* campo = tipo == 2 ? edtbtnCodExProduto : edtFaixaInicialPesquisa;
    // Selecting the refused text lets the next scan or typing overwrite it.
    campo->selectAll();
    campo->setFocus();
    return;
  }
  if (cdsprodutosetiqueta.FieldByName("USAGRADE").AsString() == "S") {
    if (!EscolheGrade()) return;
  } else {
    // The same pending row can be searched more than once before it is saved. Without clearing, a
    // product without grades would keep the grade of the one found before it.
    cdsprodutosetiqueta.FieldByName("CODGRADE").Clear();
    cdsprodutosetiqueta.FieldByName("DESCRICAOGRADE").Clear();
  }
  if (cbSalvarQuantidadeUnica->isChecked()) {
    edtQuantidadeProduto->setText(QStringLiteral("1"));
    // With the single-quantity box checked, each successful scan is stored without a further key
    // press.
    SalvaItem();
  } else {
    edtQuantidadeProduto->setFocus();
  }
}

// Validates and posts the pending row, or passes the work to AdicionaFaixa for a range, which has
// its own checks. When validation refuses, the row stays pending and the typed values stay in
// place for correction.
void TForm_Utilitario_Etiqueta::SalvaItem() {
  const double quantidade = cbSalvarQuantidadeUnica->isChecked() ? 1.0 : Quantidade();
  if (rgTipo->checkedId() == 3) {
    AdicionaFaixa();
    return;
  }
  // The state test is needed because in dsBrowse the current record is an item already in the
  // list, and its code would wrongly pass for a product just found.
  const bool temProduto = cdsprodutosetiqueta.State() != qv::data::DataSetState::dsBrowse &&
                          cdsprodutosetiqueta.FieldByName("CODIGO").AsInteger() > 0;
  if (const std::string erro = TControleEtiqueta::ValidaItem(temProduto, quantidade); !erro.empty()) {
    API::Mensagem(kInvalidos + erro, TmAdvertencia);
    return;
  }
  cdsprodutosetiqueta.FieldByName("QUANTIDADETIQUETA").SetValue(Variant(quantidade));
  cdsprodutosetiqueta.Post();
  // Going out of entry mode and back in appends a new row, clears the search fields and puts the
  // focus there, ready for the next product of the same search type.
  ModoInclusao(false);
  ModoInclusao(true);
}

// The range is checked on every path that adds it (the Enter keys too), so a reversed or
// oversized range never runs a search.
bool TForm_Utilitario_Etiqueta::AdicionaFaixa() {
  // An end left blank arrives at the validator as 0.
  const std::int64_t inicial = Inteiro(edtFaixaInicialPesquisa), final = Inteiro(edtFaixaFinalPesquisa);
  const double quantidade = cbSalvarQuantidadeUnica->isChecked() ? 1.0 : Quantidade();
  if (const std::string erro = TControleEtiqueta::ValidaFaixa(inicial, final, quantidade); !erro.empty()) {
    API::Mensagem(kInvalidos + erro, TmAdvertencia);
    return false;
  }
  // The blank row opened for entry is dropped only once the range has passed, so a refused range
  // leaves the entry as it was. It must go before the search adds rows to the same dataset.
  if (cdsprodutosetiqueta.State() != qv::data::DataSetState::dsBrowse) cdsprodutosetiqueta.Cancel();
  TControleEtiqueta::PesquisaProdutoFaixa(inicial, final, cdsprodutosetiqueta, quantidade);
  for (auto* e : {edtFaixaInicialPesquisa, edtFaixaFinalPesquisa, edtQuantidadeProduto}) e->clear();
  ModoInclusao(false);
  return true;
}

// For a range, Enter in the first field only moves on to the second. For a barcode or reference it
// searches, and an empty field does nothing.
void TForm_Utilitario_Etiqueta::EnterPesquisa() {
  const int tipo = rgTipo->checkedId();
  if (tipo == 3) {
    edtFaixaFinalPesquisa->setFocus();
    return;
  }
  const std::string texto = edtFaixaInicialPesquisa->text().trimmed().toStdString();
  if (!texto.empty()) PesquisaProduto(texto, tipo, false);
}

void TForm_Utilitario_Etiqueta::EnterCodigo() {
  const std::string texto = edtbtnCodExProduto->text().trimmed().toStdString();
  if (!texto.empty()) {
    PesquisaProduto(texto, 2, false);
    return;
  }
  // Enter on an empty code withdraws the product from the pending row; with CODIGO cleared,
  // SalvaItem no longer counts it as having one.
  for (const char* c : {"CODIGO", "CODIGOEXTERNO", "DESCRICAO", "REFERENCIA", "CODIGOBARRAS", "PRECO",
                        "QUANTIDADETIQUETA"})
    cdsprodutosetiqueta.FieldByName(c).Clear();
}

// Walks the user to whatever is still missing. Without a start the focus goes back to the first
// field, and without an end it stays here. With 10 and 20 filled in, the range is added at once if
// the single-quantity box is checked; otherwise the quantity is asked for first.
void TForm_Utilitario_Etiqueta::EnterFaixaFinal() {
  if (Inteiro(edtFaixaInicialPesquisa) < 1) {
    edtFaixaInicialPesquisa->setFocus();
    return;
  }
  if (Inteiro(edtFaixaFinalPesquisa) < 1) return;
  if (!cbSalvarQuantidadeUnica->isChecked()) {
    edtQuantidadeProduto->setFocus();
    return;
  }
  // Added at once, and entry goes on with a new row for the next range.
  if (AdicionaFaixa()) ModoInclusao(true);
}

// The two branches end differently: a stored range leaves the window in list mode, while a stored
// product opens the next entry.
void TForm_Utilitario_Etiqueta::EnterQuantidade() {
  if (rgTipo->checkedId() == 3)
    AdicionaFaixa();
  else
    SalvaItem();
}

void TForm_Utilitario_Etiqueta::MarcaLinha() {
  // Needs a row to mark and no edit in progress, because the Edit and Post below would otherwise
  // act on a row still being entered.
  if (cdsprodutosetiqueta.IsEmpty() || cdsprodutosetiqueta.State() != qv::data::DataSetState::dsBrowse) return;
  const bool marcado = cdsprodutosetiqueta.FieldByName("MARCADO").AsBoolean();
  cdsprodutosetiqueta.Edit();
  cdsprodutosetiqueta.FieldByName("MARCADO").SetValue(Variant(!marcado));
  cdsprodutosetiqueta.Post();
  cdsprodutosetiqueta.Next();
}

// Deletes the marked rows or, when none is marked, the row selected in the grid.
void TForm_Utilitario_Etiqueta::btnExcluirClick() {
  if (cdsprodutosetiqueta.IsEmpty()) return;
  if (!API::Mensagem("Deseja excluir o(s) item(ns) selecionado(s)?", TmConfirma)) return;
  bool algum = false;
  for (cdsprodutosetiqueta.First(); !cdsprodutosetiqueta.Eof(); cdsprodutosetiqueta.Next())
    algum = algum || cdsprodutosetiqueta.FieldByName("MARCADO").AsBoolean();
  if (!algum) {
    // The scan above has moved the dataset's cursor, so the row is taken from the grid. Grid rows
    // count from 0 and records from 1: row 4 is record 5. With no current cell row() is -1, which
    // gives 0 and is raised to 1.
    cdsprodutosetiqueta.SetRecNo(std::max(1, grProdutosEtiqueta->currentIndex().row() + 1));
    cdsprodutosetiqueta.Delete();
    return;
  }
  qv::ui::EsperaAberta espera("Desmarcando registros.");
  cdsprodutosetiqueta.First();
  // Moves on only when nothing was deleted, because a deletion brings the following row into the
  // current position. With A and B marked, deleting A makes B current, and a Next there would skip
  // it.
  while (!cdsprodutosetiqueta.Eof()) {
    if (cdsprodutosetiqueta.FieldByName("MARCADO").AsBoolean())
      cdsprodutosetiqueta.Delete();
    else
      cdsprodutosetiqueta.Next();
  }
  cdsprodutosetiqueta.First();
}

void TForm_Utilitario_Etiqueta::btnAdicionarAlteracaoPrecoClick() {
  if (!cdsprodutosetiqueta.IsEmpty() &&
      !API::Mensagem("Já existe produtos lançados para impressão, ao executar a opção todos os produtos serão "
                     "removidos. Deseja realmente continuar?",
                     TmConfirma))
    return;
  TForm_Input_Periodo_Alteracao_Preco periodo(this);
  periodo.exec();
  // The list is emptied only after this test, so closing the period dialog without filtering keeps
  // the products even though the warning was accepted.
  if (!periodo.FiltraDados) return;
  cdsprodutosetiqueta.EmptyDataSet();
  TControleEtiqueta::PesquisaProdutoAlteracaoPreco(cdsprodutosetiqueta, periodo.DataFimFiltro, periodo.DataInicioFiltro);
}

void TForm_Utilitario_Etiqueta::btnImprimirClick() {
  if (cdsprodutosetiqueta.IsEmpty()) {
    API::Mensagem("Etiqueta sem itens. Impressão não permitida!", TmAdvertencia);
    return;
  }
  qv::reports::TRelatorio relatorio;
  // A template that cannot be read ends the print with its reason; the list stays as it is.
  relatorio.def = ModeloOuPadrao(arquivoModelo_);
  {
    // The inner block limits the wait to the preparation of the data; it has ended by the time the
    // viewer is called or the missing-viewer error is thrown.
    qv::ui::EsperaAberta espera("Preparando impressão");
    qv::data::DataSet dbImpressao;
    MontaDadosImpressao(cdsprodutosetiqueta, dbImpressao);
    // A second check on the built print set, separate from the one on the list above.
    if (dbImpressao.IsEmpty()) {
      API::Mensagem("Sem dados para impressão!", TmAdvertencia);
      return;
    }
    relatorio.linhas = qv::reports::LinhasDe(dbImpressao);
    relatorio.empresa = qv::reports::LinhaEmpresa();
    // The nutrition facts of the products that have them, for the templates that list them.
    std::shared_ptr<const report::IRowSource> nutricao;
    // With no keys the query is skipped and nutricao stays null; LigaNutricional is called in both
    // cases, so it receives a null source when there are no nutrition facts.
    if (const std::string chaves = ChavesNutricionais(cdsprodutosetiqueta); !chaves.empty()) {
      qv::data::DataSet nutricional;
      TControleEtiqueta::CriaListaNutricional(nutricional);
      TControleEtiqueta::PesquisaProdutoTabelaNutricionalEtiqueta(chaves, nutricional);
      nutricao = qv::reports::LinhasDe(nutricional);
    }
    LigaNutricional(relatorio.def, std::move(nutricao));
  }
  auto* hub = qv::reports::HubRelatorio();
  // The message travels as an exception to the guarded wrapper around the button's handler.
  if (!hub) throw qv::core::AppError("O visualizador de relatórios não está disponível.");
  hub->PrintReport("Etiqueta", std::move(relatorio));
}

// Handles Space in the grid and Enter in the four entry fields; everything else goes to QDialog.
bool TForm_Utilitario_Etiqueta::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  const int tecla = static_cast<QKeyEvent*>(e)->key();
  if (o == grProdutosEtiqueta && tecla == Qt::Key_Space) {
    qv::ui::guarded([this] { MarcaLinha(); });
    return true;
  }
  // Qt reports the main Enter key and the keypad one as different keys, so both are tested.
  if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return QDialog::eventFilter(o, e);
  if (o == edtFaixaInicialPesquisa) qv::ui::guarded([this] { EnterPesquisa(); });
  else if (o == edtbtnCodExProduto) qv::ui::guarded([this] { EnterCodigo(); });
  else if (o == edtFaixaFinalPesquisa) qv::ui::guarded([this] { EnterFaixaFinal(); });
  else if (o == edtQuantidadeProduto) qv::ui::guarded([this] { EnterQuantidade(); });
  else return QDialog::eventFilter(o, e);
  // Marks the key as handled. Otherwise Enter would travel up to the dialog, which answers it by
  // clicking its default button.
  return true;
}

}  // namespace qv::registers
