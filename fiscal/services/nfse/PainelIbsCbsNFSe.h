#pragma once
// The NFS-e window's page "IBS/CBS": the reform's group of a note of the national standard (LC 214/2025).
// The purpose (and a credit or debit note's kind), the operation's indicator offered as the national NFS-e's
// correlation gives it for the note's service (its item and NBS), with the place of the operation it names
// and that place's municipality; personal use, a gift, a government purchase and its kind of operation, the
// notes referred to, the recipient when not the taker, the property of an operation on real estate, the CST
// and classification (with the law's reductions), the reimbursements and deductions as two lists; and, once
// authorised, what the national platform computed: the place, the base, each part's rates and values and the
// note's total with them.

#include <QWidget>

#include "platform/data/DataSet.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace qv::servicos {

class TForm_Cadastro_NFSe;

class TPainelIbsCbsNFSe : public QWidget, private qv::data::DataSetObserver {
 public:
  TPainelIbsCbsNFSe(TForm_Cadastro_NFSe& janela, QWidget* parent);
  ~TPainelIbsCbsNFSe() override;

  // The lists into the record, before it is saved.
  void AntesDeSalvar();
  // The note's codes from its service, where the note has none yet (the first line's service chosen).
  void DoServico(const std::string& indicador, const std::string& cst, const std::string& classificacao);

  // The lists the page edits, for tests.
  qv::data::DataSet cdsReembolsos, cdsDeducoes;

 private:
  void DataSetChanged(qv::data::DataSet&) override { LeListas(); }
  void Scrolled(qv::data::DataSet&) override { LeListas(); }
  void StateChanged(qv::data::DataSet&) override;
  void RecordChanged(qv::data::DataSet&, int) override { Atualiza(); }
  void LeListas();
  void Atualiza();
  void PesquisaDestinatario(bool botao);
  void Acrescenta(qv::data::DataSet& lista);
  void Retira(qv::data::DataSet& lista);

  TForm_Cadastro_NFSe& j_;
  qv::data::DataSet cdsFinalidades_, cdsCreditos_, cdsDebitos_, cdsEntes_, cdsOperacoes_, cdsIndicadores_, cdsCst_,
      cdsClassificacoes_;
  QLabel* lblIndicador_ = nullptr;
  QLabel* lblClassificacao_ = nullptr;
  QComboBox* cbCredito_ = nullptr;
  QComboBox* cbDebito_ = nullptr;
  QLineEdit* edDestinatario_ = nullptr;
  // The municipality of the taker and of the recipient, read once for each person.
  int Municipio(std::int64_t pessoa);
  std::int64_t pessoaLida_ = -1;
  int municipioLido_ = 0;
  bool lendo_ = false;
  qv::data::DataSetState estado_ = qv::data::DataSetState::dsInactive;
};

}  // namespace qv::servicos
