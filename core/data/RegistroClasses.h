#pragma once
// The class registry: domain class name to factory, so generic code (lists read from the server,
// register windows, look-ups) creates objects of the actual class and its constructor runs.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace qv::core {

class TClasseBase;

class TRegistroClasses {
 public:
  using Fabrica = std::function<std::unique_ptr<TClasseBase>()>;
  // A later registration of the same name replaces the earlier one.
  static void Registra(std::string nomeClasse, Fabrica fabrica);
  template <class T>
  static void Registra(std::string nomeClasse) {
    Registra(std::move(nomeClasse), [] { return std::unique_ptr<TClasseBase>(std::make_unique<T>()); });
  }
  static bool Registrada(std::string_view nomeClasse);
  // An object of the registered class; nullptr for an unknown name.
  static std::unique_ptr<TClasseBase> Cria(std::string_view nomeClasse);
  // The registered class, or a plain TClasseBase carrying that class's mapped fields.
  static std::unique_ptr<TClasseBase> CriaOuGenerica(std::string_view nomeClasse);
};

}  // namespace qv::core
