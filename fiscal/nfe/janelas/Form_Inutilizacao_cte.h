#pragma once
// TForm_Inutilizacao_cte: "Inutilizar Ct-e", the year, series, number range and justification of a
// voiding request, shared by the fiscal documents that void numbers. `saida` is true only after a
// valid "Salvar".

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace qv::nfe {

struct TFaixaInutilizacao;

class TForm_Inutilizacao_cte : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_Inutilizacao_cte(QWidget* parent = nullptr);

  bool saida = false;
  QLineEdit* medtAno = nullptr;
  QLineEdit* medtSerie = nullptr;
  QLineEdit* medtNumInicial = nullptr;
  QLineEdit* medtNumFinal = nullptr;
  QPlainTextEdit* mmoJustificativa = nullptr;

  // True (and the dialog closed) when every value is valid; otherwise the faults are shown.
  bool Salvar();
  // The values as the voiding takes them.
  TFaixaInutilizacao Faixa() const;

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;
};

}  // namespace qv::nfe
