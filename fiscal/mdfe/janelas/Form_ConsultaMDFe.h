#pragma once
// "Consulta MDFe Não Encerrados": the manifests the authority still holds open for the company,
// each with the municipality where its trip ended, and the closing of the chosen one.

#include <QDialog>

#include <memory>
#include <string>

#include "platform/data/DataSet.h"

class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::mdfe {

class TMDFe;
// The stored manifest of this access key read into `m`; false when none has it.
bool LeMDFePorChave(TMDFe& m, const std::string& chave);

class TForm_ConsultaMDFe : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_ConsultaMDFe(QWidget* parent = nullptr);
  ~TForm_ConsultaMDFe() override;

  // One row per open manifest, as the caller fills them; the municipality 0 when not chosen.
  qv::data::DataSet cdsDados;
  qv::data::DataSet cdsMunicipio;

  void Acrescenta(const std::string& chave, const std::string& protocolo, int municipio);
  // The municipality shown for a code: the cached name, empty when there is none.
  std::string NomeMunicipio(int codigo) const;
  // The current row's municipality: its look-up, or a code given.
  void EscolheMunicipio();
  void DefineMunicipio(int codigo);
  void Encerrar();
  void ConsultarXML();

  QTableView* Grade() const { return grade_; }
  // Where "Consultar XML" sends the user.
  static const char* EnderecoDownloadXML();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void MontaCelulas();

  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
  QTableView* grade_ = nullptr;
};

}  // namespace qv::mdfe
