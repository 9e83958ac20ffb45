#pragma once
// The master-detail register window: below the record's pages, the record's items ("Itens") and
// the current item's editors ("Dados Item"), with their own bar to insert, change, delete, save
// and cancel an item row. Items are written with the record, in the same batch.

#include <memory>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

namespace qv::core::forms {

class TForm_heranca_cadastro_Ribbon_mestredetalhe : public TForm_heranca_cadastro_Ribbon {
  Q_OBJECT

 public:
  explicit TForm_heranca_cadastro_Ribbon_mestredetalhe(QWidget* parent = nullptr);
  ~TForm_heranca_cadastro_Ribbon_mestredetalhe() override;

  // ---- item steps ----
  virtual void editandoItem();
  // Links the item row to the record and posts it.
  virtual void confirmaItem();
  virtual void CancelaItem();
  virtual void mudaStatusBotoesItens(bool editandoItem);

  bool DepoisDeDeEditar() override;
  void Inserindo() override;
  void cxPageControl1Change() override;

  QTabWidget* PaginasItens() const { return cxPageControl3_; }
  QWidget* AbaItens() const { return tsItens_; }
  // Where derived windows put the item's editors.
  QWidget* AbaDadosItem() const { return tsDadosItem_; }
  QTableView* GridItens() const { return cxGridItens_; }
  qv::ui::RibbonGroup* BarraItens() const { return barraItens_; }

 public slots:
  void cxPageControl3Change();
  // "Inserir Item"
  void dxBarLargeButton1Click();
  // "Alterar Item"
  void dxBarLargeButton2Click();
  // "Excluir Item"
  void dxBarLargeButton3Click();
  // "Salvar Item"
  void dxBarLargeButton4Click();
  // "Cancelar Item"
  void dxBarLargeButton5Click();

 protected:
  // Over a model's datasets instead of the window's own.
  TForm_heranca_cadastro_Ribbon_mestredetalhe(QWidget* parent, DadosDoModelo modelo);
  void FormShow() override;
  // The item row's fields from the item class's mapping, when the window defined none.
  void PreparaItens();

 private:
  // The items' tabs, grid and bar.
  void MontaAbaItens();
  bool ItemEmEdicao() const;

  QTabWidget* cxPageControl3_ = nullptr;
  QWidget* tsItens_ = nullptr;
  QWidget* tsDadosItem_ = nullptr;
  QTableView* cxGridItens_ = nullptr;
  qv::ui::RibbonGroup* barraItens_ = nullptr;
  QToolButton* botoes_[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloItens_;
};

}  // namespace qv::core::forms
