#pragma once
// TPainelImpostosNFe: the item's "Impostos" tab, with its ICMS (or CSOSN), ICMS-ST, FCP, IPI,
// PIS/COFINS and a service's ISS fields bound to the item row. Which fields the user may type into
// follows the kernel's locks for the company's regime, the item's CST or CSOSN and its kind, read
// again whenever the row changes; the window only moves the figures the kernel computes.

#include <QWidget>

#include <map>
#include <string>
#include <vector>

#include "platform/data/DataSet.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace qv::core::gui {
class DbLookupCombo;
}

namespace qv::nfe {

class TForm_Cadastro_NFe;

class TPainelImpostosNFe : public QWidget, private qv::data::DataSetObserver {
  Q_OBJECT

 public:
  explicit TPainelImpostosNFe(TForm_Cadastro_NFe& janela, QWidget* parent = nullptr);
  ~TPainelImpostosNFe() override;

  // The code lists of the combos (CODIGO plus the code shown).
  qv::data::DataSet cdsCst, cdsCsosn, cdsCstPis, cdsCstCofins, cdsCstIpi, cdsModalidadeSt;
  // The goods' origins, the fuel products and the reasons of an ICMS relief.
  qv::data::DataSet cdsCstOrigem, cdsAnp, cdsMotivoDesoneracao;

  // The locks of the current item on the edits, the CST or CSOSN combo by the regime.
  void AplicaRegras();
  // The item's discount from its box: false (the message shown, the box selected) when it passes
  // the product's maximum discount.
  bool CalculaDescontoItem();
  // The editor bound to that item field, nullptr when the tab has none.
  QWidget* Editor(const std::string& campo) const;
  // True when the user may type into the field's editor now.
  bool Editavel(const std::string& campo) const;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void DataSetChanged(qv::data::DataSet&) override { Atualiza(); }
  void RecordChanged(qv::data::DataSet&, int) override { Atualiza(); }
  void StateChanged(qv::data::DataSet&) override { Atualiza(); }
  void Scrolled(qv::data::DataSet&) override { Atualiza(); }
  void Atualiza();
  void CarregaListas();
  bool ItemEmEdicao() const;
  void Trava(std::initializer_list<const char*> campos, bool editavel);
  // A zero-reduction box clicked: the percentage cleared when ticked, then its tax again.
  void ReducaoZeradaClick(const char* percentual, bool st);
  void ModalidadeStChange();

  TForm_Cadastro_NFe& j_;
  std::map<std::string, QWidget*> editores_;
  QGroupBox* gbIcms_ = nullptr;
  QGroupBox* gbIcmsSt_ = nullptr;
  QGroupBox* gbIss_ = nullptr;
  QWidget* linhaCst_[2] = {nullptr, nullptr};
  QWidget* linhaCsosn_[2] = {nullptr, nullptr};
  std::vector<std::pair<std::string, QLineEdit*>> codigosMunicipio_;
  std::vector<QToolButton*> botoesMunicipio_;
  bool listasCarregadas_ = false;
  bool aplicando_ = false;
};

}  // namespace qv::nfe
