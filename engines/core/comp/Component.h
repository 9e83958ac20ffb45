#pragma once
// TComponent: base of the engine's components that link to each other.

#include <algorithm>
#include <vector>

namespace dfe {

// Base of the engine's components that link to each other. A component that holds a link to
// another registers its interest; when the linked one is destroyed, Notification lets the holder
// clear its link, so no link outlives what it points at.
class TComponent {
 public:
  TComponent() = default;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;
  virtual ~TComponent() {
    const auto interessados = FInteressados;
    for (TComponent* c : interessados) c->Notification(*this);
    for (TComponent* c : FObservados) std::erase(c->FInteressados, this);
  }

  void FreeNotification(TComponent& outro) {
    if (std::find(outro.FInteressados.begin(), outro.FInteressados.end(), this) == outro.FInteressados.end()) {
      outro.FInteressados.push_back(this);
      FObservados.push_back(&outro);
    }
  }
  void RemoveFreeNotification(TComponent& outro) {
    std::erase(outro.FInteressados, this);
    std::erase(FObservados, &outro);
  }

 protected:
  // `removido` is being destroyed.
  virtual void Notification(TComponent& removido) { std::erase(FObservados, &removido); }

 private:
  std::vector<TComponent*> FInteressados;
  std::vector<TComponent*> FObservados;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TComponent;
