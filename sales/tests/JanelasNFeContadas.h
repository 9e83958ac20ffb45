#pragma once
// Counts the NF-e windows made while it lives: the window registry's factory of TForm_Cadastro_NFe
// is wrapped (and put back at the end), and every such widget alive can be counted, so a test shows
// that a note was built with no NF-e window.
#include <QApplication>
#include <QWidget>

#include "core/gui/RegistroJanelas.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"

namespace qv::vendas::teste {

class JanelasNFeContadas {
 public:
  JanelasNFeContadas() : original_(qv::core::gui::TRegistroJanelas::Busca("TForm_Cadastro_NFe")) {
    if (!original_) return;
    qv::core::gui::TRegistroJanelas::Registra(
        "TForm_Cadastro_NFe",
        [this, f = original_->fabrica](QWidget* dono) {
          ++criadas_;
          return f(dono);
        },
        original_->mostraAoCriar);
  }
  ~JanelasNFeContadas() {
    if (original_)
      qv::core::gui::TRegistroJanelas::Registra("TForm_Cadastro_NFe", original_->fabrica, original_->mostraAoCriar);
  }
  JanelasNFeContadas(const JanelasNFeContadas&) = delete;
  JanelasNFeContadas& operator=(const JanelasNFeContadas&) = delete;

  bool Registrada() const { return original_.has_value(); }
  // Calls of the registry's factory since the start.
  int Criadas() const { return criadas_; }
  // NF-e window widgets alive now, shown or not, top-level or not.
  static int Vivas() {
    int n = 0;
    for (auto* w : QApplication::allWidgets()) n += qobject_cast<qv::nfe::TForm_Cadastro_NFe*>(w) != nullptr;
    return n;
  }

 private:
  std::optional<qv::core::gui::TRegistroJanelas::Entrada> original_;
  int criadas_ = 0;
};

}  // namespace qv::vendas::teste
