#pragma once
// "Atualização Rápida de Preço": one product found by code, barcode or reference gets a new sale
// price, with its markup, gross profit and previous price, without opening the product's record.

#include "core/gui/DialogoEntrada.h"

#include "platform/data/DataSet.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv::core::gui {
class DbNumberEdit;
class TButtonEdit;
}  // namespace qv::core::gui

namespace qv::registers {

class TForm_Input_Atualiza_ValorVendaProduto : public qv::core::gui::TDialogoEntrada {
  Q_OBJECT
 public:
  explicit TForm_Input_Atualiza_ValorVendaProduto(QWidget* parent = nullptr);
  ~TForm_Input_Atualiza_ValorVendaProduto() override;

  // With `pelaPesquisa` (the editor's button) the shared product search opens at once; otherwise
  // the text is looked up by the chosen filter and the search opens only when nothing is found.
  // An empty text, or a search closed without a choice, empties the dialog.
  void PesquisaProduto(const QString& texto, bool pelaPesquisa);
  // "Atualizar": asks, then writes the new price; the dialog is emptied however it ends.
  void Atualizar();
  void AtualizaPrecoBD();

  qv::data::DataSet cdsAtualizaPrecoProduto;
  qv::core::gui::TButtonEdit* edtbtnCodexEanProdutoAtualizaPrecoProduto = nullptr;
  QRadioButton* rbFiltrarCodigo = nullptr;
  QRadioButton* rbFiltrarEan = nullptr;
  QRadioButton* rbFiltrarReferencia = nullptr;
  qv::core::gui::DbNumberEdit* edtNovoPreco = nullptr;
  QPushButton* btnAtualizaPrecoProduto = nullptr;
  QPushButton* btnSairAtualizaPrecoProduto = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Esvazia();
};

}  // namespace qv::registers
