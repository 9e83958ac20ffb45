#pragma once
// TForm_Input_CalculaIcmsStRetido_NFe: "Calcular Icms St Retido". The withheld ICMS-ST of the
// current NF-e item worked out from a base, a reduction, a rate and an MVA. The caller appends the
// one row of cdsCalcularIcmsStRetido, sets CalculaValores, shows it and, when CalculaValores is
// still true afterwards, copies the row's results into the item. Opened by name.

#include <QDialog>

#include "platform/data/DataSet.h"

namespace qv::nfe {

class TForm_Input_CalculaIcmsStRetido_NFe : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_Input_CalculaIcmsStRetido_NFe(QWidget* parent = nullptr);
  ~TForm_Input_CalculaIcmsStRetido_NFe() override;

  qv::data::DataSet cdsCalcularIcmsStRetido;
  bool CalculaValores = false;

  // "Calcular": the row computed by the tax kernel, then the dialog closes.
  void cxButton1Click();
  // "Cancelar": nothing is to be copied.
  void cxButton2Click();
  // The row's four results from its inputs (also run by "Calcular").
  void CalculaValoresIcmsRetido();

 protected:
  void showEvent(QShowEvent* e) override;
};

}  // namespace qv::nfe
