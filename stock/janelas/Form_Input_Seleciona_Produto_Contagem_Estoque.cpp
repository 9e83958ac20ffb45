/*
 * Offers the rows of a product look-up in a grid and keeps the code of the one picked. Carrega
 * copies the caller's rows into cdsProduto, which the grid shows through modelo_. Confirmar,
 * reached by its button or a double click, takes the code of the dataset's current row and
 * accepts; Cancelar drops the choice and rejects. CodigoProduto has a meaning only while
 * ProdutoSelecionado is true.
 */
#include "stock/janelas/Form_Input_Seleciona_Produto_Contagem_Estoque.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/gui/DataSetTableModel.h"
#include "core/gui/EnterComoTab.h"
#include "core/gui/GradePesquisa.h"

namespace qv::estoque {

using qv::core::ftCurrency;
using qv::core::ftInteger;
using qv::core::ftString;

TForm_Input_Seleciona_Produto_Contagem_Estoque::TForm_Input_Seleciona_Produto_Contagem_Estoque(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("Form_Input_Seleciona_Produto_Contagem_Estoque"));
  setWindowTitle(QStringLiteral("Seleciona Produto"));
  resize(640, 320);
  qv::core::gui::DefineGrade(cdsProduto, {{"CODIGO", ftInteger, 0, "Produto", false},
                                          {"CODIGOEXTERNO", ftInteger, 0, "Código"},
                                          {"DESCRICAO", ftString, 120, "Descrição"},
                                          {"CODIGOBARRAS", ftString, 30, "Cód Barras"},
                                          {"CODUNIDADESAIDA", ftInteger, 0, "Unidade", false},
                                          {"PRECO", ftCurrency, 0, "Vl. Venda"}});
  auto* l = new QVBoxLayout(this);
  grade_ = new QTableView(this);
  grade_->setObjectName(QStringLiteral("cxGrid1"));
  modelo_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsProduto);
  qv::core::gui::LigaGrid(grade_, modelo_.get());
  grade_->verticalHeader()->setVisible(false);
  grade_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  grade_->horizontalHeader()->setStretchLastSection(true);
  l->addWidget(grade_, 1);
  auto* botoes = new QDialogButtonBox(this);
  botoes->addButton(QStringLiteral("Confirmar"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnConfirmar"));
  botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancelar"));
  connect(botoes, &QDialogButtonBox::accepted, this, &TForm_Input_Seleciona_Produto_Contagem_Estoque::Confirmar);
  connect(botoes, &QDialogButtonBox::rejected, this, &TForm_Input_Seleciona_Produto_Contagem_Estoque::Cancelar);
  connect(grade_, &QTableView::doubleClicked, this, [this] { Confirmar(); });
  l->addWidget(botoes);
  qv::core::gui::EnterComoTab(this);
}

TForm_Input_Seleciona_Produto_Contagem_Estoque::~TForm_Input_Seleciona_Produto_Contagem_Estoque() {
  // Child widgets are destroyed in the QWidget base, after this class's members, so the model is
  // detached here while it and cdsProduto still exist.
  modelo_->Desliga();
}

void TForm_Input_Seleciona_Produto_Contagem_Estoque::Carrega(qv::data::DataSet& origem) {
  // Emptying first makes a second call replace the earlier rows instead of adding to them.
  cdsProduto.EmptyDataSet();
  for (origem.First(); !origem.Eof(); origem.Next()) {
    cdsProduto.Append();
    // Fields are matched by name, and a column the source lacks is skipped, so look-ups with fewer
    // columns can be loaded too.
    for (const char* f : {"CODIGO", "CODIGOEXTERNO", "DESCRICAO", "CODIGOBARRAS", "CODUNIDADESAIDA", "PRECO"})
      if (const auto* campo = origem.FindField(f)) cdsProduto.FieldByName(f).SetValue(campo->Value());
    cdsProduto.Post();
  }
  cdsProduto.First();
}

void TForm_Input_Seleciona_Produto_Contagem_Estoque::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Each showing starts on the first row, which is what Confirmar takes if the user moves nowhere.
  cdsProduto.First();
  grade_->setFocus();
}

void TForm_Input_Seleciona_Produto_Contagem_Estoque::Confirmar() {
  // Without rows there is nothing to pick, so the dialog stays open.
  if (cdsProduto.IsEmpty()) return;
  codigo_ = cdsProduto.FieldByName("CODIGO").AsInteger();
  selecionado_ = true;
  accept();
}

void TForm_Input_Seleciona_Produto_Contagem_Estoque::Cancelar() {
  // Only the flag is reset: codigo_ keeps its last value, so callers test the flag first.
  selecionado_ = false;
  QDialog::reject();
}

}  // namespace qv::estoque
