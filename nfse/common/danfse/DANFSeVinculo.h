#pragma once
// The DANFSe printout's two-way link with its engine component, alike in both engines: the component gets
// the printout as its DANFSE and the printout watches it, so either side going clears the other's pointer.
#include "engines/core/comp/Component.h"
#include "engines/printouts/DFeReport.h"

#include <stdexcept>
#include <string>

namespace nfse::danfse {

// `Componente` has DANFSE() and SetDANFSE(Interface*); `Interface` is what it asks of a printout.
template <class Componente, class Interface>
class TDANFSeVinculado : public printouts::TDFeReport, public Interface, public dfe::TComponent {
 public:
  ~TDANFSeVinculado() override {
    if (FComponenteNFSe && FComponenteNFSe->DANFSE() == this) FComponenteNFSe->SetDANFSE(nullptr);
  }

  Componente* ComponenteNFSe() const { return FComponenteNFSe; }
  std::string ArquivoPDF() const override { return printouts::TDFeReport::ArquivoPDF(); }

 protected:
  // A component of another kind raises `erro` and keeps the old link.
  void Vincular(dfe::TComponent* valor, const char* erro) {
    if (valor == FComponenteNFSe) return;
    auto* novo = dynamic_cast<Componente*>(valor);
    if (valor && !novo) throw std::runtime_error(erro);
    if (FComponenteNFSe) {
      RemoveFreeNotification(*FComponenteNFSe);
      if (FComponenteNFSe->DANFSE()) FComponenteNFSe->SetDANFSE(nullptr);
    }
    FComponenteNFSe = novo;
    if (novo) {
      FreeNotification(*novo);
      novo->SetDANFSE(this);
    }
  }

  void Notification(dfe::TComponent& removido) override {
    dfe::TComponent::Notification(removido);
    if (&removido == FComponenteNFSe) FComponenteNFSe = nullptr;
  }

 private:
  Componente* FComponenteNFSe = nullptr;
};

}  // namespace nfse::danfse
