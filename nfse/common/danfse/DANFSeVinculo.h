#pragma once
// The DANFSe printout's two-way link with its engine component, alike in both engines: the component gets
// the printout as its DANFSE and the printout watches it, so either side going clears the other's pointer.
#include "engines/core/comp/ZIRoComponent.h"
#include "engines/printouts/ZIRoDFeReport.h"

#include <stdexcept>
#include <string>

namespace nfse::danfse {

// `Componente` has DANFSE() and SetDANFSE(Interface*); `Interface` is what it asks of a printout.
template <class Componente, class Interface>
class TDANFSeVinculado : public printouts::TZIRoDFeReport, public Interface, public dfe::TZIRoComponent {
 public:
  ~TDANFSeVinculado() override {
    if (FZIRoNFSe && FZIRoNFSe->DANFSE() == this) FZIRoNFSe->SetDANFSE(nullptr);
  }

  Componente* ZIRoNFSe() const { return FZIRoNFSe; }
  std::string ArquivoPDF() const override { return printouts::TZIRoDFeReport::ArquivoPDF(); }

 protected:
  // A component of another kind raises `erro` and keeps the old link.
  void Vincular(dfe::TZIRoComponent* valor, const char* erro) {
    if (valor == FZIRoNFSe) return;
    auto* novo = dynamic_cast<Componente*>(valor);
    if (valor && !novo) throw std::runtime_error(erro);
    if (FZIRoNFSe) {
      RemoveFreeNotification(*FZIRoNFSe);
      if (FZIRoNFSe->DANFSE()) FZIRoNFSe->SetDANFSE(nullptr);
    }
    FZIRoNFSe = novo;
    if (novo) {
      FreeNotification(*novo);
      novo->SetDANFSE(this);
    }
  }

  void Notification(dfe::TZIRoComponent& removido) override {
    dfe::TZIRoComponent::Notification(removido);
    if (&removido == FZIRoNFSe) FZIRoNFSe = nullptr;
  }

 private:
  Componente* FZIRoNFSe = nullptr;
};

}  // namespace nfse::danfse
