#pragma once
// TForm_Input_ExportaArquivoContabil: "Exporta Arquivo Contábil", the accountant's Alterdata files
// for a period: the duplicates or the automatic postings as spreadsheets, or one account's
// movements by accounting code as a text file, written under the chosen folder.

#include <functional>

#include <QDialog>

#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace qv::arquivosfiscais {

class TForm_Input_ExportaArquivoContabil : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_Input_ExportaArquivoContabil(QWidget* parent = nullptr, qv::data::Date hoje = qv::data::Date::Hoje());

  // The folder picker; the desktop's own dialog when unset (tests put theirs).
  std::function<QString(const QString& inicio)> EscolhePasta;

  void btnGerarClick();
  // The name of the last file written; empty before the first.
  const std::string& UltimoArquivo() const { return ultimo_; }

 private:
  void FormShow();
  void EscolheCaminho();

  qv::data::Date hoje_;
  qv::data::DataSet cdsConta;
  std::string ultimo_;
  QComboBox* rgModelo = nullptr;
  QButtonGroup* rgTipo = nullptr;
  QDateEdit* dtpDataInicial = nullptr;
  QDateEdit* dtpDataFinal = nullptr;
  QCheckBox* ckConta = nullptr;
  QComboBox* lcbConta = nullptr;
  QLineEdit* edtCaminho = nullptr;
};

}  // namespace qv::arquivosfiscais
