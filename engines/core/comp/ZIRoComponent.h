#pragma once
// TZIRoComponent: base of the engine's components that link to each other.

#include <algorithm>
#include <vector>

namespace dfe {

// Base of the engine's components that link to each other. A component that holds a link to
// another registers its interest; when the linked one is destroyed, Notification lets the holder
// clear its link, so no link outlives what it points at.
class TZIRoComponent {
 public:
  TZIRoComponent() = default;
  TZIRoComponent(const TZIRoComponent&) = delete;
  TZIRoComponent& operator=(const TZIRoComponent&) = delete;
  virtual ~TZIRoComponent() {
    const auto interessados = FInteressados;
    for (TZIRoComponent* c : interessados) c->Notification(*this);
    for (TZIRoComponent* c : FObservados) std::erase(c->FInteressados, this);
  }

  void FreeNotification(TZIRoComponent& outro) {
    if (std::find(outro.FInteressados.begin(), outro.FInteressados.end(), this) == outro.FInteressados.end()) {
      outro.FInteressados.push_back(this);
      FObservados.push_back(&outro);
    }
  }
  void RemoveFreeNotification(TZIRoComponent& outro) {
    std::erase(outro.FInteressados, this);
    std::erase(FObservados, &outro);
  }

 protected:
  // `removido` is being destroyed.
  virtual void Notification(TZIRoComponent& removido) { std::erase(FObservados, &removido); }

 private:
  std::vector<TZIRoComponent*> FInteressados;
  std::vector<TZIRoComponent*> FObservados;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TZIRoComponent;
