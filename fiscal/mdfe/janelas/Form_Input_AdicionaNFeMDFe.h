#pragma once
// "Adicionar NF-e ao MDF-e": the company's NF-e of a period, those already carried by a live
// manifest left out on request, ticked several at once; the manifest window takes the ticked ones
// when `ExportaDados` comes back true.

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

#include "platform/data/DataSet.h"

class QCheckBox;
class QDateEdit;
class QPushButton;
class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::mdfe {

// The record keys of a list the live manifests' queries give ("12, 15, 40"), for a "not in" filter.
std::vector<qv::data::Variant> CodigosDaLista(const std::string& lista);

class TForm_Input_AdicionaNFeMDFe : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_Input_AdicionaNFeMDFe(QWidget* parent = nullptr);
  ~TForm_Input_AdicionaNFeMDFe() override;

  qv::data::DataSet cdsNFe;
  // True when the user confirmed a selection.
  bool ExportaDados = false;

  void Pesquisar();
  void Exportar();
  void Cancelar();
  void MarcarTodos(bool marca);
  // The space bar on the grid: the current row toggled, the next one current.
  void MarcaLinha();

  QCheckBox* FiltroPeriodo() const { return chkPeriodo_; }
  QCheckBox* SomenteNaoEmitidas() const { return chkNaoEmitidas_; }
  QDateEdit* Inicio() const { return dtInicio_; }
  QDateEdit* Fim() const { return dtFim_; }
  QPushButton* BotaoMarcarTodos() const { return btnMarcar_; }
  QPushButton* BotaoDesmarcarTodos() const { return btnDesmarcar_; }
  QTableView* Grade() const { return grade_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void AplicaPeriodo(bool ligado);
  void HabilitaMarcacao();

  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
  QCheckBox* chkPeriodo_ = nullptr;
  QCheckBox* chkNaoEmitidas_ = nullptr;
  QDateEdit* dtInicio_ = nullptr;
  QDateEdit* dtFim_ = nullptr;
  QPushButton* btnMarcar_ = nullptr;
  QPushButton* btnDesmarcar_ = nullptr;
  QTableView* grade_ = nullptr;
};

}  // namespace qv::mdfe
