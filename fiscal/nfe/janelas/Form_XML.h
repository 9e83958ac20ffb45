#pragma once
// TForm_XML: "XML". Shows a generated XML, read-only, and copies it whole to the clipboard.

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace qv::nfe {

class TForm_XML : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_XML(QWidget* parent = nullptr);

  QPlainTextEdit* mmoXml() const { return mmoXml_; }
  // Selects the whole text, copies it and shows "Copiado ..." for two seconds.
  void btnCopiarClick();
  bool CopiadoVisivel() const;

 private:
  QPlainTextEdit* mmoXml_ = nullptr;
  QLabel* lblCopiado_ = nullptr;
};

}  // namespace qv::nfe
