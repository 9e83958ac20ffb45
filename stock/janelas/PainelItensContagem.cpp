/*
 * Provides the two halves of a counting window: a header box that edits the count's own record,
 * and a panel that enters its product lines. Both work directly on datasets owned elsewhere, which
 * must outlive them. The header moves values between record and widgets on request, except for the
 * employee, who is written to the record as soon as one is picked. The panel runs a cycle of blank
 * entry, product search and saving, with produto_, unidade_ and incluindoItem_ carrying the state
 * between the steps. An optional limit callback can stop that cycle.
 */
#include "stock/janelas/PainelItensContagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/gui/EditoresDados.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/text/Inteiro.h"
#include "platform/ui/ErrorGuard.h"
#include "stock/ItensContagem.h"
#include "stock/janelas/Form_Input_Seleciona_Produto_Contagem_Estoque.h"

namespace qv::estoque {

using qv::core::Variant;
using qv::core::gui::API;
using enum qv::core::TMensagem;

// The button is created without a parent; the layout it is added to gives it one, and with it an
// owner. An ampersand in the text marks the shortcut letter.
QToolButton* Botao(const char* nome, const char* texto) {
  auto* b = new QToolButton;
  b->setObjectName(QString::fromLatin1(nome));
  b->setText(QString::fromUtf8(texto));
  return b;
}

// The pattern also accepts empty text, so a code can be cleared. The validator belongs to the edit
// and is destroyed with it.
void SoDigitos(QLineEdit* e) {
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
}

// `locais` must already hold its rows, because the combo box is filled once, here.
TCabecalhoContagem::TCabecalhoContagem(qv::data::DataSet& dados, qv::data::DataSet& locais, const char* nomeDescricao,
                                       const char* nomeData, const char* nomeLocal, QWidget* parent)
    : QGroupBox(QStringLiteral("Dados Contagem"), parent), dados_(dados), locais_(locais) {
  auto* form = new QGridLayout(this);
  edtDescricao_ = new QLineEdit;
  edtDescricao_->setObjectName(QString::fromLatin1(nomeDescricao));
  edtDescricao_->setMaxLength(60);
  // textEdited fires for typing but not for setText, so the handler does not call itself. The
  // cursor is put back because setText sends it to the end: typing x between A and B leaves it at
  // 2, and without this it would jump to 3.
  connect(edtDescricao_, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int c = edtDescricao_->cursorPosition();
    edtDescricao_->setText(t.toUpper());
    edtDescricao_->setCursorPosition(c);
  });
  dedtData_ = API::EditorData(nomeData);
  edtCodResponsavel_ = new QLineEdit;
  edtCodResponsavel_->setObjectName(QStringLiteral("edtbtnCodResponsavel"));
  SoDigitos(edtCodResponsavel_);
  // The name is the record's (joined from the person): shown from it, never typed.
  edtNomeResponsavel_ = qv::core::gui::EditorLigado<qv::core::gui::DbEdit>("edtNomeResponsavel", dados_, "NOMERESPONSAVEL");
  edtNomeResponsavel_->setReadOnly(true);
  lcbLocalEstoque_ = new QComboBox;
  lcbLocalEstoque_->setObjectName(QString::fromLatin1(nomeLocal));
  // The item data is the location's code as a qlonglong; the findData calls in this class search
  // with that same type.
  for (locais_.First(); !locais_.Eof(); locais_.Next())
    lcbLocalEstoque_->addItem(QString::fromStdString(locais_.FieldByName("DESCRICAO").AsString()),
                              QVariant::fromValue<qlonglong>(locais_.FieldByName("CODIGO").AsInteger()));
  form->addWidget(new QLabel(QStringLiteral("Descrição")), 0, 0);
  form->addWidget(edtDescricao_, 0, 1, 1, 3);
  form->addWidget(new QLabel(QStringLiteral("Data Contagem")), 0, 4);
  form->addWidget(dedtData_, 0, 5);
  form->addWidget(new QLabel(QStringLiteral("Responsável")), 1, 0);
  form->addWidget(edtCodResponsavel_, 1, 1);
  form->addWidget(edtNomeResponsavel_, 1, 2, 1, 2);
  form->addWidget(new QLabel(QStringLiteral("Local Estoque")), 1, 4);
  form->addWidget(lcbLocalEstoque_, 1, 5);
  form->setColumnStretch(2, 1);
  qv::core::gui::AoInformarCodigo(edtCodResponsavel_, [this] { PesquisaResponsavel(edtCodResponsavel_->text()); });
  // F2 and a double click open the employees' look-up, as a code nobody has does.
  edtCodResponsavel_->installEventFilter(this);
}

// The key cast is reached only once the event is known to be a key press. Returning true consumes
// the event, and the search runs inside the guard because Qt does not support exceptions leaving
// an event handler.
bool TCabecalhoContagem::eventFilter(QObject* alvo, QEvent* e) {
  const bool f2 = e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2;
  if (alvo == edtCodResponsavel_ && (f2 || e->type() == QEvent::MouseButtonDblClick)) {
    qv::ui::guarded([this] { PesquisaResponsavel(edtCodResponsavel_->text(), true); });
    return true;
  }
  return QGroupBox::eventFilter(alvo, e);
}

// Copies the record to the widgets without changing the record.
void TCabecalhoContagem::Le() {
  edtDescricao_->setText(QString::fromStdString(dados_.FieldByName("DESCRICAO").AsString()));
  dedtData_->setDate(qv::core::gui::ParaQDate(dados_.FieldByName("DATACONTAGEM").AsDate()));
  // A code of zero or below is shown as an empty field.
  const auto cod = dados_.FieldByName("CODEXRESPONSAVEL").AsInteger();
  edtCodResponsavel_->setText(cod > 0 ? QString::number(cod) : QString());
  edtNomeResponsavel_->setText(QString::fromStdString(dados_.FieldByName("NOMERESPONSAVEL").AsString()));
  // The location is stored as text. Text that is no number becomes 0, and a code missing from the
  // list makes findData return -1, which leaves the combo box without a selection.
  lcbLocalEstoque_->setCurrentIndex(lcbLocalEstoque_->findData(
      QVariant::fromValue<qlonglong>(qv::text::LeInteiro<long long>(dados_.FieldByName("CODLOCALESTOQUE").AsString()).value_or(0))));
}

// Writes the header back and posts it. The employee is not among the fields, because
// PesquisaResponsavel has already put the choice in the record.
void TCabecalhoContagem::Grava() {
  // Only a record at rest is switched to editing, so an insertion in progress stays an insertion.
  if (dados_.State() == qv::data::DataSetState::dsBrowse) dados_.Edit();
  dados_.FieldByName("DESCRICAO").SetValue(Variant(edtDescricao_->text().trimmed().toStdString()));
  dados_.FieldByName("DATACONTAGEM").SetValue(Variant(qv::core::gui::DeQDate(dedtData_->date())));
  dados_.FieldByName("CODLOCALESTOQUE").SetValue(Variant(std::to_string(Local())));
  dados_.FieldByName("USUARIO").SetValue(Variant(qv::core::UsuarioLogado()));
  dados_.Post();
}

// Expects the record to be open for writing already, since it sets fields without calling Edit. Le
// must come before PropoePrincipal: it sets the combo box from the record and would otherwise undo
// the proposed location.
void TCabecalhoContagem::Novo() {
  for (const char* data : {"DATACONTAGEM", "DATAINCLUSAO"}) dados_.FieldByName(data).SetValue(Variant(qv::data::Date::Hoje()));
  dados_.FieldByName("STATUS").SetValue(Variant("A"));
  Le();
  PropoePrincipal();
  edtDescricao_->setFocus();
}

// Walks the whole list and so leaves its cursor at the end. If several locations are marked as
// principal the last one wins; if none is, the selection stays as it was.
void TCabecalhoContagem::PropoePrincipal() {
  for (locais_.First(); !locais_.Eof(); locais_.Next())
    if (locais_.FieldByName("PRINCIPAL").AsString() == "S")
      lcbLocalEstoque_->setCurrentIndex(
          lcbLocalEstoque_->findData(QVariant::fromValue<qlonglong>(locais_.FieldByName("CODIGO").AsInteger())));
}

// Gives 0 when nothing is selected, which Grava then stores as the text "0".
std::int64_t TCabecalhoContagem::Local() const {
  return lcbLocalEstoque_->currentIndex() < 0 ? 0 : lcbLocalEstoque_->currentData().toLongLong();
}

// `porBotao` tells a look-up opened on purpose from a code typed in. Empty text converts to 0 for
// the search.
void TCabecalhoContagem::PesquisaResponsavel(const QString& codigo, bool porBotao) {
  if (dados_.State() == qv::data::DataSetState::dsBrowse) dados_.Edit();
  const auto escolhida =
      qv::core::gui::TPesquisa::PesquisaPessoaCodigo("FUNCIONARIO", codigo.trimmed().toLongLong(), porBotao);
  if (!escolhida) {
    // Nobody picked: the typed code is left for the user to correct; none typed clears the employee.
    edtCodResponsavel_->setFocus();
    // Backing out of a look-up the user opened gives no warning; only a typed code that led to
    // nobody does.
    if (!codigo.trimmed().isEmpty() && !porBotao) API::Mensagem("Responsável não encontrado", TmAdvertencia);
    if (codigo.trimmed().isEmpty()) {
      for (const char* c : {"CODRESPONSAVEL", "CODEXRESPONSAVEL", "NOMERESPONSAVEL"}) dados_.FieldByName(c).Clear();
      edtNomeResponsavel_->clear();
    }
    return;
  }
  const auto& pessoa = *escolhida;
  // Internal code, external code and name are set together, so that the record describes one and
  // the same person.
  dados_.FieldByName("CODRESPONSAVEL").SetValue(pessoa.GetCampo("CODIGO"));
  dados_.FieldByName("CODEXRESPONSAVEL").SetValue(pessoa.GetCampo("CODIGOEXTERNO"));
  dados_.FieldByName("NOMERESPONSAVEL").SetValue(pessoa.GetCampo("NOME"));
  edtCodResponsavel_->setText(QString::fromStdString(pessoa.GetCampo("CODIGOEXTERNO").AsString()));
  edtNomeResponsavel_->setText(QString::fromStdString(pessoa.GetCampo("NOME").AsString()));
}

// Loads the same lines twice, into the working set and into a second copy that stays as read while
// the user edits the first. Each dataset is emptied before its own query, so lines of an earlier
// count do not remain.
void CarregaLinhas(const char* classeItem, const char* ligacao, const Variant& codigo, qv::data::DataSet& itens,
                   qv::data::DataSet& itensOld) {
  for (auto* cds : {&itens, &itensOld}) {
    qv::core::TClasseBase linhas(classeItem);
    linhas.SetFiltro(ligacao, qv::core::tcIgual, codigo);
    cds->EmptyDataSet();
    linhas.BDToClientDataset(*cds);
  }
  itens.First();
}

// `itens` is kept by reference, while the callbacks are moved in. `limite` may be empty, which
// means no limit.
TPainelItensContagem::TPainelItensContagem(qv::data::DataSet& itens, Pesquisa pesquisa, Limite limite,
                                           std::vector<std::string> colunas, QWidget* parent)
    : QWidget(parent), itens_(itens), pesquisa_(std::move(pesquisa)), limite_(std::move(limite)) {
  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(0, 0, 0, 0);
  operacoes_ = new QHBoxLayout;
  auto* btnAdicionar = Botao("btnAdicionarItem", "&Adicionar");
  auto* btnAlterar = Botao("btnAlterarItem", "A&lterar");
  auto* btnExcluir = Botao("btnExcluirItem", "&Excluir");
  for (auto* b : {btnAdicionar, btnAlterar, btnExcluir}) operacoes_->addWidget(b);
  operacoes_->addStretch(1);
  coluna->addLayout(operacoes_);
  painelProduto_ = new QGroupBox(QStringLiteral("Produto"));
  painelProduto_->setObjectName(QStringLiteral("pnlProduto"));
  auto* linha = new QGridLayout(painelProduto_);
  rgCodBarras_ = new QRadioButton(QStringLiteral("Cód. Barras"));
  rgCodBarras_->setObjectName(QStringLiteral("rgTipoCodBarras"));
  rgCodBarras_->setChecked(true);
  auto* rgReferencia = new QRadioButton(QStringLiteral("Referência"));
  auto* rotuloBarras = new QLabel(QStringLiteral("Cód. Barras (Pesquisa)"));
  // The two radio buttons exclude each other, so watching one is enough: it reports both being
  // chosen and being left.
  connect(rgCodBarras_, &QRadioButton::toggled, this, [rotuloBarras](bool barras) {
    rotuloBarras->setText(barras ? QStringLiteral("Cód. Barras (Pesquisa)") : QStringLiteral("Referência (Pesquisa)"));
  });
  edtCodBarras_ = new QLineEdit;
  edtCodBarras_->setObjectName(QStringLiteral("edtCodBarrasPesquisa"));
  edtCodExProduto_ = new QLineEdit;
  edtCodExProduto_->setObjectName(QStringLiteral("edtbtnCodExProduto"));
  SoDigitos(edtCodExProduto_);
  edtNomeProduto_ = new QLineEdit;
  edtNomeProduto_->setObjectName(QStringLiteral("edtNomeProduto"));
  edtNomeProduto_->setReadOnly(true);
  edtQuantidade_ = new QDoubleSpinBox;
  edtQuantidade_->setObjectName(QStringLiteral("edtQuantidade"));
  edtQuantidade_->setRange(0, 99999999);
  edtQuantidade_->setDecimals(3);
  chkQuantidadeUnica_ = new QCheckBox(QStringLiteral("Salvar Quantidade Única"));
  chkQuantidadeUnica_->setObjectName(QStringLiteral("chkSalvarQuantidadeUnica"));
  auto* btnSalvarItem = Botao("btnSalvarItem", "&Salvar");
  auto* btnCancelarItem = Botao("btnCancelarItem", "&Cancelar");
  linha->addWidget(rgCodBarras_, 0, 0);
  linha->addWidget(rgReferencia, 0, 1);
  linha->addWidget(rotuloBarras, 0, 2);
  linha->addWidget(edtCodBarras_, 0, 3, 1, 2);
  linha->addWidget(chkQuantidadeUnica_, 0, 5);
  linha->addWidget(new QLabel(QStringLiteral("Código")), 1, 0);
  linha->addWidget(edtCodExProduto_, 1, 1);
  linha->addWidget(edtNomeProduto_, 1, 2, 1, 3);
  linha->addWidget(new QLabel(QStringLiteral("Quantidade")), 1, 5);
  linha->addWidget(edtQuantidade_, 1, 6);
  linha->addWidget(btnSalvarItem, 2, 5);
  linha->addWidget(btnCancelarItem, 2, 6);
  linha->setColumnStretch(3, 1);
  // Hidden until an item is added or altered; this visibility is also what EmEdicao reports.
  painelProduto_->hide();
  coluna->addWidget(painelProduto_);
  grItens_ = new QTableView;
  grItens_->setObjectName(QStringLiteral("grItens"));
  auto* modelo = new qv::core::gui::DataSetTableModel(itens_, grItens_);
  modelo->SetColunas(std::move(colunas));
  qv::core::gui::LigaGrid(grItens_, modelo);
  grItens_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grItens_->verticalHeader()->hide();
  // The product's name takes the width the numbers leave; stretched last, "Ajuste" took it and cut the
  // name at a small screen.
  if (const int nome = modelo->ColunaDoCampo("NOMEPRODUTO"); nome >= 0)
    grItens_->horizontalHeader()->setSectionResizeMode(nome, QHeaderView::Stretch);
  else
    grItens_->horizontalHeader()->setStretchLastSection(true);
  coluna->addWidget(grItens_, 1);

  connect(btnAdicionar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { AdicionarItem(); }); });
  connect(btnAlterar, &QToolButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      if (itens_.IsEmpty()) return;
      // Tells SalvarItem that it is altering a line, not adding one.
      incluindoItem_ = false;
      painelProduto_->show();
      // Product and unit are taken from the row into the members, because SalvarItem passes on
      // those and not the row's fields.
      produto_ = itens_.FieldByName("CODPRODUTO").AsInteger();
      unidade_ = itens_.FieldByName("CODUNIDADESAIDA").AsInteger();
      edtCodExProduto_->setText(QString::number(itens_.FieldByName("CODIGOEXPRODUTO").AsInteger()));
      edtNomeProduto_->setText(QString::fromStdString(itens_.FieldByName("NOMEPRODUTO").AsString()));
      edtQuantidade_->setValue(itens_.FieldByName("QUANTIDADE").AsFloat());
      // The product is locked while a line is altered, so only the quantity can change. To count
      // another product the user adds a line.
      edtCodExProduto_->setReadOnly(true);
      edtCodBarras_->setReadOnly(true);
      edtCodBarras_->clear();
      chkQuantidadeUnica_->setEnabled(false);
      edtQuantidade_->setFocus();
    });
  });
  connect(btnExcluir, &QToolButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      // The question is asked only when there is a row to delete.
      if (!itens_.IsEmpty() && API::Mensagem("Deseja excluir o item selecionado?", TmConfirma)) itens_.Delete();
    });
  });
  connect(btnSalvarItem, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { SalvarItem(); }); });
  // Cancelling just hides the panel; the leftover text is cleared by the next AdicionarItem.
  connect(btnCancelarItem, &QToolButton::clicked, this, [this] { painelProduto_->hide(); });
  qv::core::gui::AoInformarCodigo(edtCodBarras_, [this] {
    // The search kinds are 0 for bar code, 1 for reference and 2 for the product code typed in the
    // other field.
    if (!edtCodBarras_->text().trimmed().isEmpty()) PesquisaProduto(edtCodBarras_->text(), rgCodBarras_->isChecked() ? 0 : 1);
  });
  qv::core::gui::AoInformarCodigo(edtCodExProduto_, [this] {
    if (!edtCodExProduto_->text().trimmed().isEmpty()) PesquisaProduto(edtCodExProduto_->text(), 2);
  });
}

// isVisible is also false while a parent widget is hidden, so this answers for what is really on
// screen.
bool TPainelItensContagem::EmEdicao() const { return painelProduto_->isVisible(); }

void TPainelItensContagem::Esconde() { painelProduto_->hide(); }

// Opens a blank entry. A limit that answers false stops it before anything changes.
void TPainelItensContagem::AdicionarItem() {
  if (limite_ && !limite_()) return;
  painelProduto_->show();
  incluindoItem_ = true;
  edtCodExProduto_->setReadOnly(false);
  edtCodBarras_->setReadOnly(false);
  chkQuantidadeUnica_->setEnabled(true);
  // The option comes from the last save, so a user who counts piece by piece does not have to tick
  // it for each product.
  chkQuantidadeUnica_->setChecked(SalvarQuantidadeUnica);
  edtCodBarras_->clear();
  edtCodExProduto_->clear();
  edtNomeProduto_->clear();
  edtQuantidade_->setValue(0);
  // A product of zero makes SalvarItem refuse the entry until a search has found one.
  produto_ = unidade_ = 0;
  edtCodBarras_->setFocus();
}

// Collects the problems into one message, and writes nothing while there is one.
void TPainelItensContagem::SalvarItem() {
  if (limite_ && !limite_()) return;
  std::string problemas;
  if (produto_ <= 0 || edtCodExProduto_->text().trimmed().isEmpty()) problemas += " - Produto. \r\n";
  if (edtQuantidade_->value() < 0) problemas += " - Quantidade. \r\n";
  if (!problemas.empty()) {
    API::Mensagem("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r" + problemas, TmAdvertencia);
    return;
  }
  // Stored before AdicionarItem runs below, since that method reads it back into the check box.
  SalvarQuantidadeUnica = chkQuantidadeUnica_->isChecked();
  // The values in braces are matched by position: product, external code, name, unit, quantity.
  SalvaLinhaContagem(itens_,
                     {produto_, edtCodExProduto_->text().toLongLong(), edtNomeProduto_->text().toStdString(), unidade_,
                      edtQuantidade_->value()},
                     incluindoItem_, SalvarQuantidadeUnica);
  // The line just written may have used up the limit, so it is asked again; on false the panel
  // stays open as it is.
  if (limite_ && !limite_()) return;
  // After an addition the panel is blanked for the next product; after an alteration it closes.
  if (incluindoItem_) AdicionarItem();
  else painelProduto_->hide();
}

// Finds the product for a typed or scanned value and puts it in the panel. Only a single match, or
// one picked by the user, gets as far as changing produto_.
void TPainelItensContagem::PesquisaProduto(const QString& valor, int tipo) {
  qv::data::DataSet achados;
  try {
    // The wait notice lives inside the try block, so it is already destroyed when a message box
    // opens, also when the search throws.
    const qv::core::gui::EsperaAberta espera("Pesquisando Produto.");
    pesquisa_(valor.trimmed().toStdString(), achados, tipo);
  } catch (const std::exception&) {
    API::Mensagem("Produto não encontrado.", TmAdvertencia);
    return;
  }
  if (!achados.Active() || achados.IsEmpty()) {
    edtNomeProduto_->clear();
    // The old text is selected so that the next scan replaces it.
    edtCodBarras_->selectAll();
    edtCodBarras_->setFocus();
    API::Mensagem("Produto não encontrado", TmAdvertencia);
    return;
  }
  achados.First();
  if (achados.RecordCount() >= 2) {
    // Several products answer the code: the counter picks the one in hand.
    TForm_Input_Seleciona_Produto_Contagem_Estoque picker(window());
    picker.Carrega(achados);
    picker.exec();
    // Leaving the picker without a choice keeps the panel's product as it was.
    if (!picker.ProdutoSelecionado()) {
      edtQuantidade_->setFocus();
      return;
    }
    // Moves the cursor to the chosen row, because the reads below take whichever row is current.
    if (!achados.Locate("CODIGO", {qv::data::Variant(picker.CodigoProduto())})) {
      API::Mensagem("Nenhum produto localizado!", TmAdvertencia);
      return;
    }
  }
  produto_ = achados.FieldByName("CODIGO").AsInteger();
  // A product found by search carries unit 0, unlike an altered line, which keeps the unit of its
  // row.
  unidade_ = 0;
  edtCodExProduto_->setText(QString::number(achados.FieldByName("CODIGOEXTERNO").AsInteger()));
  edtNomeProduto_->setText(QString::fromStdString(achados.FieldByName("DESCRICAO").AsString()));
  edtQuantidade_->setFocus();
  // With single quantity ticked, a scan needs no further key: SalvarItem writes the line,
  // AdicionarItem blanks the panel, and the focus returns to the field the search came from. A
  // product code (kind 2) thus goes back to the code field, although AdicionarItem had moved to
  // the bar code.
  if (chkQuantidadeUnica_->isChecked() && incluindoItem_) {
    SalvarItem();
    (tipo == 2 ? edtCodExProduto_ : edtCodBarras_)->setFocus();
  }
}

}  // namespace qv::estoque
