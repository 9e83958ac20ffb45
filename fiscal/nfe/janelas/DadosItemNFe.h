#pragma once
// TDadosItemNFe: the item's "Dados Gerais" tab (its units and taxable quantity, insurance, how its
// discount is typed, its stock flag and location, the grade chosen) and "Dados Adicionais" tab (the
// buyer's purchase order, the health agency's code and maximum price, the fiscal benefit code), each
// field bound to the item row.

#include <QWidget>

#include "platform/data/DataSet.h"

class QCheckBox;

namespace qv::core::gui {
class DbLookupCombo;
}

namespace qv::nfe {

class TForm_Cadastro_NFe;

class TDadosItemNFe : public QWidget, private qv::data::DataSetObserver {
  Q_OBJECT

 public:
  explicit TDadosItemNFe(TForm_Cadastro_NFe& janela, QWidget* parent = nullptr);
  ~TDadosItemNFe() override;

  // The units of measure, the sale unit's and the taxable unit's lists.
  qv::data::DataSet cdsUnidade;

  // The "Dados Adicionais" tab, its fields bound to the same item row.
  static QWidget* MontaDadosAdicionais(TForm_Cadastro_NFe& janela);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void StateChanged(qv::data::DataSet&) override { TravaLocal(); }
  void Scrolled(qv::data::DataSet&) override { TravaLocal(); }
  void RecordChanged(qv::data::DataSet&, int) override { TravaLocal(); }
  // The item's location is chosen only while the item alters stock.
  void TravaLocal();

  TForm_Cadastro_NFe& j_;
  qv::core::gui::DbLookupCombo* local_ = nullptr;
};

}  // namespace qv::nfe
