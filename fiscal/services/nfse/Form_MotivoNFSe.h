#pragma once
// TForm_MotivoNFSe: the small modal window in which the user says why a service invoice is
// cancelled or substituted. The drivers read the reason's code and text after it closes; a code of
// 0 means the user did not confirm and the action is dropped.

#include <QDialog>

#include <optional>
#include <string>
#include <utility>

#include "core/base/Tipos.h"

class QButtonGroup;
class QLineEdit;

namespace qv::servicos {

class TForm_MotivoNFSe : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_MotivoNFSe(QWidget* parent = nullptr);

  int CodigoCancelamento = 0;
  std::string Justificativa;
  qv::core::TRespostaForm Resposta = qv::core::TRespostaForm::rfCancelar;

  QButtonGroup* Motivos() const { return motivos_; }
  QLineEdit* EdOutros() const { return outros_; }
  void SelecionaMotivo(int codigo);
  void btnConfirmaClick();
  void btnSairClick();

 private:
  QButtonGroup* motivos_ = nullptr;
  QLineEdit* outros_ = nullptr;
};

// The open instance, set by the driver that creates it and cleared when it frees it.
extern TForm_MotivoNFSe* Form_MotivoNFSe;

// Opens the window modally over `pai` (centred on the main window when none): the reason's code
// and text once confirmed, nothing when the user left without confirming.
std::optional<std::pair<int, std::string>> PedeMotivoNFSe(QWidget* pai = nullptr);

}  // namespace qv::servicos
