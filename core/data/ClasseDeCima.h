#pragma once
// A record class that a room uses but a room above it defines. The lower room names the role (a tag
// type of its own that holds the class's mapped name in `kClasse`) and asks the role for objects; the
// upper room installs its class at start. The arrow points down: the upper room names the lower
// room's role, never the other way round, so a lower room holds no class name of an upper one.
// Until a class is installed (a test program of the lower room alone) the role gives a plain record
// over the class's mapped fields, as the record registry does for a name nobody registered.

#include "core/data/ClasseBase.h"

#include <functional>
#include <memory>
#include <utility>

namespace qv::core {

template <class Papel>
class TClasseDeCima {
 public:
  using Fabrica = std::function<std::unique_ptr<TClasseBase>()>;

  static void Instala(Fabrica fabrica) { Guardada() = std::move(fabrica); }
  template <class T>
  static void Instala() {
    Instala([] { return std::unique_ptr<TClasseBase>(std::make_unique<T>()); });
  }
  static bool Instalada() { return static_cast<bool>(Guardada()); }
  static std::unique_ptr<TClasseBase> Cria() {
    if (const auto& fabrica = Guardada()) return fabrica();
    return std::make_unique<TClasseBase>(Papel::kClasse);
  }

 private:
  static Fabrica& Guardada() {
    static Fabrica fabrica;
    return fabrica;
  }
};

}  // namespace qv::core
