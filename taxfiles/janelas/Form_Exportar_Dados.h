#pragma once
// TForm_Exportar_Dados: "Exportar Dados", the company's groups, sectors, products, people and titles
// as one workbook for another system, written under the chosen folder.

#include <functional>
#include <string>

#include <QWidget>

class QCheckBox;

namespace qv::arquivosfiscais {

class TForm_Exportar_Dados : public QWidget {
  Q_OBJECT
 public:
  explicit TForm_Exportar_Dados(QWidget* parent = nullptr);

  // The target folder; the desktop's folder dialog when unset. Empty ends the export.
  std::function<QString(const QString& inicio)> EscolhePasta;

  void btnExportarClick();
  const std::string& UltimoArquivo() const { return ultimo_; }

 private:
  std::string ultimo_;
  QCheckBox* ckGrupo = nullptr;
  QCheckBox* ckSetor = nullptr;
  QCheckBox* ckProduto = nullptr;
  QCheckBox* ckPessoa = nullptr;
  QCheckBox* ckReceber = nullptr;
  QCheckBox* ckPagar = nullptr;
};

}  // namespace qv::arquivosfiscais
