#pragma once
// TForm_Input_Ajuste_NFCe: "NFC-e Para NF-e de Ajuste". The recipient of an adjusting NF-e, the
// authorised NFC-e of a period not yet gathered by an authorised NF-e, ticked, and the NF-e built
// over the ticked ones. Opened modally by name from the NF-e window.

#include <QDialog>

#include <cstdint>
#include <memory>

#include "core/data/ClasseBase.h"
#include "platform/data/DataSet.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::nfe {

class TForm_Input_Ajuste_NFCe : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_Input_Ajuste_NFCe(QWidget* parent = nullptr);
  ~TForm_Input_Ajuste_NFCe() override;

  qv::data::DataSet cdsNFCe;
  // The receipts handed to the NF-e side at the last attempt.
  qv::core::TListaObjetos ListaNFCeInclusaoNFe;

  // By the typed code (true) or through the look-up window (false); a blank code clears the recipient.
  void PesquisaDestinatario(bool porCodigo);
  void Pesquisar();
  void MarcaLinha();
  void MarcarTodos(bool marca);
  void btnInserirNFeClick();
  void btnCancelarClick();

  std::int64_t Destinatario() const { return destinatario_; }
  QLineEdit* CodigoDestinatario() const { return edCodigo_; }
  QCheckBox* SomenteDestinatario() const { return chkDestinatario_; }
  QCheckBox* SomenteConsumidorFinal() const { return chkConsumidor_; }
  void SetPeriodo(const QDate& inicio, const QDate& fim);
  QString TotalNFCe() const;
  QString TotalSelecionado() const;
  QTableView* Grade() const { return grade_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void LimpaDestinatario();
  void CalculaTotais();

  std::int64_t destinatario_ = 0;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
  QLineEdit* edCodigo_ = nullptr;
  QLineEdit* edNome_ = nullptr;
  QCheckBox* chkDestinatario_ = nullptr;
  QCheckBox* chkConsumidor_ = nullptr;
  QDateEdit* dtInicio_ = nullptr;
  QDateEdit* dtFim_ = nullptr;
  QLabel* lblTotal_ = nullptr;
  QLabel* lblSelecionado_ = nullptr;
  QTableView* grade_ = nullptr;
};

}  // namespace qv::nfe
