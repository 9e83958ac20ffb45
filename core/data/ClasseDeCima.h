#pragma once
// A record class that a room uses but a room above it defines. The lower room names the role (a tag
// type of its own that holds the class's mapped name in `kClasse`) and asks the role for objects; the
// upper room installs its class at start. The arrow points down: the upper room names the lower
// room's role, never the other way round, so a lower room holds no class name of an upper one.
//
// Once the program's rooms are registered (papeis::ExigeInstalados, as the program's start does) a
// role asked for and not installed is an error naming the role: an upper room that forgot to install
// it would otherwise hand out plain records that skip its class's own reading and checks. Before that
// (a test program of the lower room alone) the role gives a plain record over the class's mapped
// fields, as the record registry does for a name nobody registered. A role over reference rows that no
// room defines a class for says so with `kRegistroSimples = true`: its plain record is what it is.
//
// Every role asked for or installed is declared, at static init, to a list of roles
// (papeis::NaoInstalados), so a sweep of the program finds those nobody installs without being told
// their names.

#include "core/data/ClasseBase.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::core {

namespace papeis {

// The role's name as the compiler writes the type (`qv::app::PapelVeiculo`), from a function
// signature of the template over it.
std::string NomeDoTipo(std::string_view assinatura);
template <class T>
std::string NomeDoTipo() {
  return NomeDoTipo(std::string_view(__PRETTY_FUNCTION__));
}

// Adds a role to the list of declared roles; returns true (for the static member that calls it).
bool Declara(std::string nome, std::string classe, bool (*instalada)(), bool simples);
struct PapelDeclarado {
  std::string nome;
  std::string classe;
};
// Every declared role, by name.
std::vector<PapelDeclarado> Declarados();
// The declared roles that no room installed and that are not plain records by their own word,
// by name.
std::vector<PapelDeclarado> NaoInstalados();

// From now on a role asked for and not installed is refused (or logged, under andares::Modo::Registra);
// false gives plain records again.
void ExigeInstalados(bool exige);
bool InstaladosExigidos();
// Refuses (AppError naming the role and its class) or, under andares::Modo::Registra, logs the use
// of a role no room installed.
void RecusaNaoInstalado(std::string_view nome, std::string_view classe);

}  // namespace papeis

template <class Papel>
class TClasseDeCima {
 public:
  using Fabrica = std::function<std::unique_ptr<TClasseBase>()>;

  static void Instala(Fabrica fabrica) {
    Declarado();
    Guardada() = std::move(fabrica);
  }
  template <class T>
  static void Instala() {
    Instala([] { return std::unique_ptr<TClasseBase>(std::make_unique<T>()); });
  }
  static bool Instalada() { return static_cast<bool>(Guardada()); }
  static std::unique_ptr<TClasseBase> Cria() {
    Declarado();
    if (const auto& fabrica = Guardada()) return fabrica();
    if (!Simples() && papeis::InstaladosExigidos())
      papeis::RecusaNaoInstalado(papeis::NomeDoTipo<Papel>(), Papel::kClasse);
    return std::make_unique<TClasseBase>(Papel::kClasse);
  }

 private:
  static constexpr bool Simples() {
    if constexpr (requires { Papel::kRegistroSimples; }) return Papel::kRegistroSimples;
    else return false;
  }
  static Fabrica& Guardada() {
    static Fabrica fabrica;
    return fabrica;
  }
  // Naming the member makes every role that is asked for or installed declare itself at static init.
  static void Declarado() { static_cast<void>(&kDeclarado); }
  static inline const bool kDeclarado =
      papeis::Declara(papeis::NomeDoTipo<Papel>(), Papel::kClasse, &TClasseDeCima::Instalada, Simples());
};

}  // namespace qv::core
