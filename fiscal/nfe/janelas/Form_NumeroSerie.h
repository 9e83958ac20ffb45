#pragma once
// TForm_NumeroSerie: "Digite o número e série". The modal dialog in which the user confirms the
// number and series of the first document of a series: the pair is checked against the numbers
// already used (a gap is asked about, a number already issued or voided refused) and a new series
// is confirmed twice. The next number comes from the numbering of the kind (Tipo). Callers open it
// by name and read Numero, Serie and CancelaOperacao as properties.

#include <QDialog>

#include <optional>
#include <utility>

class QLineEdit;

namespace qv::nfe {

class TForm_NumeroSerie : public QDialog {
  Q_OBJECT
  Q_PROPERTY(int Tipo MEMBER Tipo)
  Q_PROPERTY(int Numero MEMBER Numero)
  Q_PROPERTY(int Serie MEMBER Serie)
  Q_PROPERTY(bool CancelaOperacao MEMBER CancelaOperacao)

 public:
  explicit TForm_NumeroSerie(QWidget* parent = nullptr);

  // The document kind, as the configuration sections number them (0 NF-e).
  int Tipo = 0;
  int Numero = 0;
  int Serie = 0;
  bool CancelaOperacao = false;

  QLineEdit* EdNumero() const { return cxTextEdit1_; }
  QLineEdit* EdSerie() const { return cxTextEdit2_; }
  // True when the pair was accepted (and the dialog closed).
  bool btConfirmarClick();
  void cxButton2Click();

 private:
  QLineEdit* cxTextEdit1_ = nullptr;
  QLineEdit* cxTextEdit2_ = nullptr;
};

// The dialog opened by name for the first NF-e of a series, starting on number 1 and `serie`:
// [series, number] confirmed, or nothing when the user gave up.
std::optional<std::pair<int, int>> NumeracaoInicialNFe(QWidget* pai, int serie);
// The same for the first document of another kind of the numbering (3 MDF-e...).
std::optional<std::pair<int, int>> NumeracaoInicial(QWidget* pai, int tipo, int serie);

}  // namespace qv::nfe
