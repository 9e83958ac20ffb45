#pragma once
// The class registry: domain class name to factory, so generic code (lists read from the server,
// register windows, look-ups) creates objects of the actual class and its constructor runs.
//
// It holds the floors of the house (core/data/AndaresRegistro.h): a class stands on the floor of the
// file that registered it, and a caller on a floor that may not use that floor is refused, whether
// the name was written at the call, held in a variable or built at run time; a room may not register
// again, over an upper room's class, a name that room registered. A name nobody registered and the
// mapping does not know is an error too, never an empty record.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/data/AndaresRegistro.h"

namespace qv::core {

class TClasseBase;

class TRegistroClasses {
 public:
  using Fabrica = std::function<std::unique_ptr<TClasseBase>()>;
  using Onde = andares::OndeChamada;
  // A later registration of the same name replaces the earlier one, from the same floor or above it.
  static void Registra(std::string nomeClasse, Fabrica fabrica, Onde onde = Onde::current());
  template <class T>
  static void Registra(std::string nomeClasse, Onde onde = Onde::current()) {
    Registra(std::move(nomeClasse), [] { return std::unique_ptr<TClasseBase>(std::make_unique<T>()); }, onde);
  }
  // The same as registered from the source file `arquivo` (the class on that file's floor): a test's
  // stand-in for a room's class.
  static void RegistraComoDe(std::string_view arquivo, std::string nomeClasse, Fabrica fabrica);
  static bool Registrada(std::string_view nomeClasse, Onde onde = Onde::current());
  // An object of the registered class; nullptr for an unknown name.
  static std::unique_ptr<TClasseBase> Cria(std::string_view nomeClasse, Onde onde = Onde::current());
  // The registered class, or a plain TClasseBase carrying that class's mapped fields; a name neither
  // registered nor mapped is refused.
  static std::unique_ptr<TClasseBase> CriaOuGenerica(std::string_view nomeClasse, Onde onde = Onde::current());

  // The floor of the room that registered the class (empty: not registered, or outside every room).
  static std::string AndarDaClasse(std::string_view nomeClasse);
  // Refuses a caller in `arquivo` on `andar` a class of an upper room (nothing for a class it may use).
  static void ConfereAndar(std::string_view nomeClasse, std::string_view arquivo, std::string_view andar);
  // CriaOuGenerica for a caller already placed on its floor (the lists a record reads).
  static std::unique_ptr<TClasseBase> CriaOuGenericaPara(std::string_view nomeClasse, std::string_view arquivo,
                                                         std::string_view andar);
};

}  // namespace qv::core
