/*
 * Lets the user set an order quantity for each item of a consignment and accepts the dialog once
 * those quantities hold up. The constructor defines the fields of two in-memory datasets and binds
 * the editors and the grid to them, so Carrega comes after it and fills both. Exportar runs
 * ValidaQuantidadePedido over the rows as edited in the grid, and a failed check leaves the dialog
 * open. What remains for the caller is the edited cdsItens and the flag vCaptura.
 */
#include "sales/janelas/Form_Movimento_ExportaConsignacaoPedido.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "platform/ui/ErrorGuard.h"
#include "sales/Consignacao.h"

namespace qv::vendas {

using qv::core::gui::API;
using qv::data::Variant;

TForm_Movimento_ExportaConsignacaoPedido::TForm_Movimento_ExportaConsignacaoPedido(QWidget* parent)
    : TDialogoEntrada(parent) {
  setObjectName(QStringLiteral("Form_Movimento_ExportaConsignacaoPedido"));
  setWindowTitle(QStringLiteral("Exporta Produto Pedido"));
  resize(720, 420);
  TConsignacao().CriaCamposCDS(cdsdados, true);
  cdsdados.CreateDataSet();
  qv::core::TClasseBase("TConsignacaoItem").CriaCamposCDS(cdsItens, true);
  // The order quantity is added by hand to the fields CriaCamposCDS defined, so the dataset is
  // closed first and created again with the extra column.
  cdsItens.Close();
  cdsItens.AddFieldDef("QUANTIDADEPEDIDO", qv::data::ftFloat);
  cdsItens.CreateDataSet();
  for (const char* q : {"QUANTIDADE", "QUANTIDADEPEDIDO"}) cdsItens.FieldByName(q).DisplayFormat = "##,###,#0.000";
  const std::pair<const char*, const char*> legendas[] = {{"ORDEMITEM", "Ordem"},
                                                          {"CODIGOEXTERNOPRODUTO", "Código"},
                                                          {"NOMEPRODUTO", "Descrição Produto"},
                                                          {"QUANTIDADEPEDIDO", "Quantidade Pedido"}};
  for (const auto& [campo, legenda] : legendas) cdsItens.FieldByName(campo).DisplayLabel = legenda;

  auto* raiz = new QVBoxLayout(this);
  auto* botoes = new QHBoxLayout;
  auto* exportar = new QPushButton(QStringLiteral("&Exportar"));
  exportar->setObjectName(QStringLiteral("btnExportar"));
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"));
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  // Push buttons in a QDialog are auto-default, so Enter pressed while filling in quantities could
  // press one of them.
  exportar->setAutoDefault(false);
  cancelar->setAutoDefault(false);
  botoes->addWidget(exportar);
  botoes->addWidget(cancelar);
  botoes->addStretch(1);
  raiz->addLayout(botoes);
  auto* dados = new QGroupBox(QStringLiteral("Dados"));
  auto* form = new QFormLayout(dados);
  auto* numero = qv::core::gui::EditorLigado<qv::core::gui::DbEdit>("edtNumeroConsignacao", cdsdados, "NUMEROCONSIGNACAO");
  numero->setReadOnly(true);
  auto* destinatario =
      qv::core::gui::EditorLigado<qv::core::gui::DbEdit>("edtNomeDestinatario", cdsdados, "NOMEDESTINATARIO");
  destinatario->setReadOnly(true);
  form->addRow(QStringLiteral("Número Consignação"), numero);
  form->addRow(QStringLiteral("Destinatário"), destinatario);
  raiz->addWidget(dados);
  grade_ = new QTableView;
  grade_->setObjectName(QStringLiteral("cxGridItens"));
  modelo_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsItens);
  modelo_->SetColunas({"ORDEMITEM", "CODIGOEXTERNOPRODUTO", "NOMEPRODUTO", "QUANTIDADEPEDIDO"});
  // The other columns identify the item, so the quantity alone can be edited.
  modelo_->SetCamposEditaveis({"QUANTIDADEPEDIDO"});
  grade_->setModel(modelo_.get());
  grade_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  grade_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Section 2 is NOMEPRODUTO by its place in SetColunas; reordering the columns means changing
  // this index too.
  grade_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  raiz->addWidget(grade_, 1);
  // Validation may throw from dataset access, and an exception must not escape a Qt slot, hence
  // the guard.
  connect(exportar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { btnExportarClick(); }); });
  connect(cancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
}

TForm_Movimento_ExportaConsignacaoPedido::~TForm_Movimento_ExportaConsignacaoPedido() {
  // Child widgets are destroyed by the QWidget base, after the members of this class. Model and
  // editors therefore let go of the datasets here, while these still exist.
  if (modelo_) modelo_->Desliga();
  qv::core::gui::DesligaEditores(this);
}

// Emptying cdsdados first makes a second call replace the document instead of adding to it.
void TForm_Movimento_ExportaConsignacaoPedido::Carrega(const TConsignacao& consignacao) {
  cdsdados.EmptyDataSet();
  consignacao.ObjectToClientDataSet(cdsdados);
  qv::core::TClasseBase::ListToClientDataSet(consignacao.ListaConsignacaoItens(), cdsItens);
  // An item consigned with 5 starts with an order quantity of 5, so exporting without any edit
  // orders everything.
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    cdsItens.Edit();
    cdsItens.FieldByName("QUANTIDADEPEDIDO").SetValue(cdsItens.FieldByName("QUANTIDADE").Value());
    cdsItens.Post();
  }
  cdsItens.First();
}

bool TForm_Movimento_ExportaConsignacaoPedido::ValidaQuantidadePedido() {
  // A row still being edited is posted first, otherwise the loop would move off it with its last
  // typed quantity pending.
  if (cdsItens.State() != qv::data::DataSetState::dsBrowse) cdsItens.Post();
  std::string maiores, negativos;
  bool algum = false;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    const double pedido = cdsItens.FieldByName("QUANTIDADEPEDIDO").AsFloat();
    const std::string linha = "Item " + cdsItens.FieldByName("ORDEMITEM").AsString() + ": " +
                              cdsItens.FieldByName("CODIGOEXTERNOPRODUTO").AsString() + " - " +
                              cdsItens.FieldByName("NOMEPRODUTO").AsString() + " % \r\n";
    // With 5 consigned, 6 goes to the excess list and -1 to the negative list; 0 and 5 go to
    // neither, but 5 sets algum.
    if (pedido > cdsItens.FieldByName("QUANTIDADE").AsFloat()) maiores += linha;
    if (pedido < 0) negativos += linha;
    algum = algum || pedido > 0;
  }
  cdsItens.First();
  // One kind of problem is reported at a time: negative rows are named once no row exceeds its
  // consigned quantity.
  if (!maiores.empty()) {
    API::Mensagem("O(s) produto(s) informado(s) apresenta quantidade do pedido maior que a quantidade consignada. Favor "
                  "corrigir para prosseguir:\r" + maiores,
                  qv::core::TmAdvertencia);
    return false;
  }
  // A negative quantity would take goods back through a sales order.
  if (!negativos.empty()) {
    API::Mensagem("O(s) produto(s) informado(s) apresenta quantidade do pedido negativa. Favor corrigir para "
                  "prosseguir:\r" + negativos,
                  qv::core::TmAdvertencia);
    return false;
  }
  // Zero is valid for a single row, but all rows at zero would make an order without items.
  if (!algum) {
    API::Mensagem("Informe a quantidade de pelo menos um item.", qv::core::TmAdvertencia);
    return false;
  }
  return true;
}

void TForm_Movimento_ExportaConsignacaoPedido::btnExportarClick() {
  if (!ValidaQuantidadePedido()) return;
  // The flag is set before accept, so it is already right when the dialog's end is signalled.
  vCaptura = true;
  accept();
}

void TForm_Movimento_ExportaConsignacaoPedido::btnCancelarClick() {
  vCaptura = false;
  reject();
}

}  // namespace qv::vendas
