#pragma once
// TForm_input_ExportaArquivoBalanca: "Exporta Arquivo Balança", the product files of the chosen
// retail scale from the products selected when the window opened (modeless; closed at once when
// no product is sold on the scale).

#include <memory>
#include <string>

#include <QDialog>

class QButtonGroup;
class QPushButton;

namespace qv::data {
class DataSet;
}

namespace qv::registers {

class TForm_input_ExportaArquivoBalanca : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_input_ExportaArquivoBalanca(QWidget* parent = nullptr);
  ~TForm_input_ExportaArquivoBalanca() override;

  void SelecionaProdutosExportacao();
  // Writes the files of the chosen scale and reports where; the products that could not be
  // written are listed.
  void ExportaArquivoBalanca();

  qv::data::DataSet& cdsprodutobalanca() { return *cds_; }
  bool SemProdutos() const { return semProdutos_; }
  QButtonGroup* rgTipoBalanca() const { return tipo_; }
  QButtonGroup* rgTipoExportacao() const { return exportacao_; }

 private:
  std::unique_ptr<qv::data::DataSet> cds_;
  QButtonGroup* tipo_ = nullptr;
  QButtonGroup* exportacao_ = nullptr;
  bool semProdutos_ = false;
};

}  // namespace qv::registers
