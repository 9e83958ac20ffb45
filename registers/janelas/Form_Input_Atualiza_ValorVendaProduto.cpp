/*
 * Changes the sale price of one product at a time. PesquisaProduto finds the product by code, bar
 * code or reference and puts it as the single row of cdsAtualizaPrecoProduto, to which the editors
 * are bound. The user types NOVOPRECO into that row, Atualizar checks it and asks for
 * confirmation, and AtualizaPrecoBD hands the internal code and the new price to
 * AtualizaPrecoVendaProduto. Esvazia returns the window to its empty state after a write, on
 * leaving and before another product is loaded.
 */
#include "registers/janelas/Form_Input_Atualiza_ValorVendaProduto.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/data/ClasseBase.h"
#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/QtConversao.h"
#include "platform/ui/ErrorGuard.h"
#include "registers/PrecoVenda.h"
#include "registers/janelas/JanelasCadastro.h"


namespace qv::registers {

using namespace qv::core;
using qv::core::gui::API;
using qv::core::gui::DbEdit;
using qv::core::gui::DbNumberEdit;
using qv::core::gui::EditorLigado;
using qv::core::gui::QStr;
using qv::core::gui::StdStr;
using qv::data::Currency;

TForm_Input_Atualiza_ValorVendaProduto::TForm_Input_Atualiza_ValorVendaProduto(QWidget* parent) : TDialogoEntrada(parent) {
  setObjectName(QStringLiteral("Form_Input_Atualiza_ValorVendaProduto"));
  setWindowTitle(QStringLiteral("Atualização Rápida de Preço"));
  setModal(true);
  resize(560, 300);

  // CODIGO is the key the price is written under and has no editor here; CODIGOEXTERNO is the code
  // placed in the search box, whose limit of 14 characters matches this column.
  janelas::DefineGrade(cdsAtualizaPrecoProduto, {{"CODIGO", ftInteger, 0, "Código interno"},
                                                 {"CODIGOEXTERNO", ftString, 14, "Código"},
                                                 {"DESCRICAO", ftString, 120, "Descrição"},
                                                 {"CODIGOBARRAS", ftString, 15, "Ean Atual"},
                                                 {"PRECO", ftCurrency, 0, "Valor Atual"},
                                                 {"NOVOPRECO", ftCurrency, 0, "Novo Valor"}});
  cdsAtualizaPrecoProduto.FieldByName("PRECO").DisplayFormat = "#,##0.00";
  // The new price shows at least two decimals and up to four, so 12.5 appears with two and 12.3456
  // in full, while the current price above is shown with two.
  cdsAtualizaPrecoProduto.FieldByName("NOVOPRECO").DisplayFormat = "#,##0.00##";

  auto* filtros = new QGroupBox(QStringLiteral("Filtro"), this);
  rbFiltrarCodigo = new QRadioButton(QStringLiteral("Filtrar por Código"), filtros);
  rbFiltrarCodigo->setObjectName(QStringLiteral("rbFiltrarCodigo"));
  rbFiltrarEan = new QRadioButton(QStringLiteral("Filtrar por Ean"), filtros);
  rbFiltrarEan->setObjectName(QStringLiteral("rbFiltrarEan"));
  rbFiltrarReferencia = new QRadioButton(QStringLiteral("Filtrar por Referência"), filtros);
  rbFiltrarReferencia->setObjectName(QStringLiteral("rbFiltrarReferencia"));
  edtbtnCodexEanProdutoAtualizaPrecoProduto = new qv::core::gui::TButtonEdit(filtros);
  edtbtnCodexEanProdutoAtualizaPrecoProduto->setObjectName(QStringLiteral("edtbtnCodexEanProdutoAtualizaPrecoProduto"));
  edtbtnCodexEanProdutoAtualizaPrecoProduto->setMaxLength(14);
  janelas::Maiusculas(edtbtnCodexEanProdutoAtualizaPrecoProduto);
  auto* linhaRadios = new QHBoxLayout;
  for (auto* rb : {rbFiltrarCodigo, rbFiltrarEan, rbFiltrarReferencia}) linhaRadios->addWidget(rb);
  linhaRadios->addStretch();
  auto* caixaFiltro = new QVBoxLayout(filtros);
  caixaFiltro->addLayout(linhaRadios);
  caixaFiltro->addWidget(edtbtnCodexEanProdutoAtualizaPrecoProduto);

  auto* descricao = EditorLigado<DbEdit>("edtDescricao", cdsAtualizaPrecoProduto, "DESCRICAO");
  auto* ean = EditorLigado<DbEdit>("edtEanAtual", cdsAtualizaPrecoProduto, "CODIGOBARRAS");
  auto* atual = EditorLigado<DbNumberEdit>("edtValorAtual", cdsAtualizaPrecoProduto, "PRECO");
  // The casts give the braced list one element type, which could not be deduced from DbEdit and
  // DbNumberEdit pointers. Without focus, these boxes are passed over by Tab on the way to the new
  // price.
  for (QLineEdit* e : {static_cast<QLineEdit*>(descricao), static_cast<QLineEdit*>(ean), static_cast<QLineEdit*>(atual)}) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
  }
  edtNovoPreco = EditorLigado<DbNumberEdit>("edtNovoPreco", cdsAtualizaPrecoProduto, "NOVOPRECO");

  auto* dados = new QGridLayout;
  dados->addWidget(new QLabel(QStringLiteral("Produto"), this), 0, 0);
  dados->addWidget(descricao, 0, 1, 1, 3);
  dados->addWidget(new QLabel(QStringLiteral("Ean Atual"), this), 1, 0);
  dados->addWidget(ean, 1, 1, 1, 3);
  dados->addWidget(new QLabel(QStringLiteral("Valor Atual"), this), 2, 0);
  dados->addWidget(atual, 2, 1);
  dados->addWidget(new QLabel(QStringLiteral("Novo Valor"), this), 2, 2);
  dados->addWidget(edtNovoPreco, 2, 3);

  btnAtualizaPrecoProduto = new QPushButton(QStringLiteral("Atualizar"), this);
  btnAtualizaPrecoProduto->setObjectName(QStringLiteral("btnAtualizaPrecoProduto"));
  btnSairAtualizaPrecoProduto = new QPushButton(QStringLiteral("Sair"), this);
  btnSairAtualizaPrecoProduto->setObjectName(QStringLiteral("btnSairAtualizaPrecoProduto"));
  // Push buttons in a QDialog are auto-default, so Enter in an edit box could otherwise click one
  // of them, for instance "Atualizar" while the price is being typed.
  for (auto* b : {btnAtualizaPrecoProduto, btnSairAtualizaPrecoProduto}) b->setAutoDefault(false);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnAtualizaPrecoProduto);
  botoes->addWidget(btnSairAtualizaPrecoProduto);

  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(filtros);
  raiz->addLayout(dados);
  raiz->addStretch();
  raiz->addLayout(botoes);

  // The code (or bar code, or reference) is taken by Enter and by Tab, as every code box takes it; Enter
  // goes no further, and the look-up puts the cursor on the new price.
  qv::core::gui::AoInformarCodigoNoDialogo(edtbtnCodexEanProdutoAtualizaPrecoProduto, [this] {
    PesquisaProduto(edtbtnCodexEanProdutoAtualizaPrecoProduto->text(), false);
  });
  // The button asks for the search itself: with true as the second argument, the text passed along
  // does not filter it.
  connect(edtbtnCodexEanProdutoAtualizaPrecoProduto, &qv::core::gui::TButtonEdit::botaoClicado, this, [this] {
    qv::ui::guarded([this] { PesquisaProduto(edtbtnCodexEanProdutoAtualizaPrecoProduto->text(), true); });
  });
  connect(btnAtualizaPrecoProduto, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Atualizar(); }); });
  connect(btnSairAtualizaPrecoProduto, &QPushButton::clicked, this, [this] {
    // Drops the loaded product and a price not yet confirmed before the dialog closes.
    Esvazia();
    reject();
  });
}

// The editors are child widgets and outlive the dataset member, because QWidget's destructor
// deletes them last; they are detached while the dataset still exists.
TForm_Input_Atualiza_ValorVendaProduto::~TForm_Input_Atualiza_ValorVendaProduto() {
  qv::core::gui::DesligaEditores(this);
}

void TForm_Input_Atualiza_ValorVendaProduto::showEvent(QShowEvent* e) {
  TDialogoEntrada::showEvent(e);
  // Each showing starts with the search by code. The three buttons share one parent and are
  // therefore exclusive, so checking this one clears the choice left from the last time.
  rbFiltrarCodigo->setChecked(true);
  edtbtnCodexEanProdutoAtualizaPrecoProduto->setFocus();
}

void TForm_Input_Atualiza_ValorVendaProduto::Esvazia() {
  // A row still being edited is cancelled first, so a half-typed price is discarded and not
  // posted.
  if (cdsAtualizaPrecoProduto.State() != qv::data::DataSetState::dsBrowse) cdsAtualizaPrecoProduto.Cancel();
  cdsAtualizaPrecoProduto.EmptyDataSet();
}

// Turns the text and the chosen filter into a field and a value for ProdutoOuPesquisa, then
// replaces the loaded row with the product it returns. Blank text that was typed clears the
// window; blank text from the search button goes on to the search.
void TForm_Input_Atualiza_ValorVendaProduto::PesquisaProduto(const QString& texto, bool pelaPesquisa) {
  const std::string valor = StdStr(texto.trimmed());
  if (!pelaPesquisa && valor.empty()) {
    Esvazia();
    return;
  }
  janelas::Espera espera("Pesquisando Produto.");
  const char* campo = "CODIGOEXTERNO";
  Variant valorFiltro;
  if (rbFiltrarEan->isChecked()) {
    campo = "CODIGOBARRAS";
    // Bar codes and references are compared as text, which keeps leading zeros; the code is the
    // one filter turned into a number.
    valorFiltro = Variant(valor);
  } else if (rbFiltrarReferencia->isChecked()) {
    campo = "REFERENCIA";
    valorFiltro = Variant(valor);
  } else if (auto n = qv::data::ParseInteiro(valor)) {
    valorFiltro = Variant(*n);  // a code that is no number finds nothing: the search opens
  }
  // Discards the value built above, so the button opens the search even when the box holds a valid
  // code.
  if (pelaPesquisa) valorFiltro = Variant();
  auto escolhido = janelas::ProdutoOuPesquisa(campo, valorFiltro);
  // Runs before the test for a choice, so a search that ends without a product also removes the
  // one loaded before, and its price cannot be changed by mistake.
  Esvazia();
  if (!escolhido) return;
  auto& ds = cdsAtualizaPrecoProduto;
  ds.Append();
  ds.FieldByName("CODIGO").SetValue(escolhido->GetCampo("CODIGO"));
  ds.FieldByName("CODIGOEXTERNO").SetAsString(escolhido->GetCampo("CODIGOEXTERNO").AsString());
  ds.FieldByName("DESCRICAO").SetAsString(escolhido->GetCampo("DESCRICAO").AsString());
  ds.FieldByName("CODIGOBARRAS").SetAsString(escolhido->GetCampo("CODIGOBARRAS").AsString());
  // A product whose PRECO cannot be read as a number is shown with a current price of 0.
  ds.FieldByName("PRECO").SetValue(Variant(Currency::FromDouble(escolhido->GetCampo("PRECO").TryDouble().value_or(0))));
  ds.FieldByName("NOVOPRECO").SetValue(Variant(Currency()));
  ds.Post();
  edtbtnCodexEanProdutoAtualizaPrecoProduto->setText(QStr(ds.FieldByName("CODIGOEXTERNO").AsString()));
  edtNovoPreco->setFocus();
}

void TForm_Input_Atualiza_ValorVendaProduto::Atualizar() {
  auto& ds = cdsAtualizaPrecoProduto;
  // Posts the row still being edited, so that the typed price is in the record before it is read.
  // IsEmpty is tested first below, so CODIGO is not read without a row.
  if (ds.State() != qv::data::DataSetState::dsBrowse) ds.Post();
  if (ds.IsEmpty() || ds.FieldByName("CODIGO").AsInteger() <= 0) {
    API::Mensagem("É necessário selecionar um produto para continuar!", TmErro);
    return;
  }
  // The answer is the position of the pressed button in the list: 0 is "OK", and anything else
  // leaves the price and the loaded row as they are.
  if (API::CaixaMensagem("Deseja realmente atualizar o valor de venda?", ds.FieldByName("DESCRICAO").AsString(),
                         {"OK", "Cancelar"}, TmConfirma) != 0)
    return;
  AtualizaPrecoBD();
}

void TForm_Input_Atualiza_ValorVendaProduto::AtualizaPrecoBD() {
  janelas::Espera espera("Atualizando valor de venda");
  btnAtualizaPrecoProduto->setEnabled(false);
  btnSairAtualizaPrecoProduto->setEnabled(false);
  // The destructor runs on a normal return and when the write throws, so the buttons cannot stay
  // disabled. In both cases the row is emptied, and after a failure the product must be searched
  // again.
  struct Restaura {
    TForm_Input_Atualiza_ValorVendaProduto* j;
    ~Restaura() {
      j->Esvazia();
      j->edtbtnCodexEanProdutoAtualizaPrecoProduto->setFocus();
      j->btnAtualizaPrecoProduto->setEnabled(true);
      j->btnSairAtualizaPrecoProduto->setEnabled(true);
    }
  } restaura{this};
  // Both values are read from the row here, before restaura empties it at the end of the function.
  AtualizaPrecoVendaProduto(cdsAtualizaPrecoProduto.FieldByName("CODIGO").AsInteger(),
                            cdsAtualizaPrecoProduto.FieldByName("NOVOPRECO").AsCurrency());
}

}  // namespace qv::registers
