#pragma once
// The NF-e window's parts of the consumption-tax reform (Lei Complementar 214/2025): the item's tab
// "IBS/CBS/IS" (its CST and classification, chosen among the classifications of that CST the note's
// model allows, and the figures the tax kernel computes from them: the base, each part's rate, its
// reduction, its effective rate and its value, the selective tax and the item's total with them), and
// the note's page "IBS/CBS" (the kind of a credit or debit note, a purchase by a government body).

#include <QWidget>

#include "platform/data/DataSet.h"

class QComboBox;
class QLabel;

namespace qv::nfe {

class TForm_Cadastro_NFe;

class TPainelIbsCbsNFe : public QWidget, private qv::data::DataSetObserver {
  Q_OBJECT

 public:
  explicit TPainelIbsCbsNFe(TForm_Cadastro_NFe& janela, QWidget* parent = nullptr);
  ~TPainelIbsCbsNFe() override;

  // The note's page "IBS/CBS" of the same window.
  static QWidget* MontaPaginaNota(TForm_Cadastro_NFe& janela, QWidget* parent = nullptr);

  qv::data::DataSet cdsCst, cdsClassificacao;

 private:
  void DataSetChanged(qv::data::DataSet&) override { Atualiza(); }
  void RecordChanged(qv::data::DataSet&, int) override { Atualiza(); }
  void Scrolled(qv::data::DataSet&) override { Atualiza(); }
  // The classifications of the item's CST the note's model allows, and the chosen one's wording.
  void Atualiza();
  // A code picked: the item computed again (its IBS, CBS and IS with it).
  void Escolheu(bool cst);

  TForm_Cadastro_NFe& j_;
  QLabel* descricao_ = nullptr;
  std::string filtro_;
  bool atualizando_ = false;
};

}  // namespace qv::nfe
