#pragma once
// The window registry: window class name (with its leading "T") to factory, so the main window,
// look-ups and other modules open windows by name without linking to their code.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace qv::core::gui {

class TRegistroJanelas {
 public:
  // Builds the window owned by `dono` (may be nullptr). A window registered with
  // `mostraAoCriar` shows itself once created, as the ribbon's windows do.
  using Fabrica = std::function<QWidget*(QWidget* dono)>;
  struct Entrada {
    Fabrica fabrica;
    bool mostraAoCriar = true;
  };

  // A later registration of the same name replaces the earlier one.
  static void Registra(std::string nomeClasse, Fabrica fabrica, bool mostraAoCriar = true);
  template <class T>
  static void Registra(std::string nomeClasse, bool mostraAoCriar = true) {
    Registra(std::move(nomeClasse), [](QWidget* dono) -> QWidget* { return new T(dono); }, mostraAoCriar);
  }
  static void Remove(std::string_view nomeClasse);
  static bool Registrada(std::string_view nomeClasse);
  // nullopt for an unknown name.
  static std::optional<Entrada> Busca(std::string_view nomeClasse);
  static std::vector<std::string> Nomes();

  // The tooltip of a button or entry whose window is not registered in this build.
  static inline const char* const kIndisponivel = "Janela ainda não disponível nesta versão.";
};

// The window name: the class name without its leading "T" ("TForm_Cadastro_Pessoa" ->
// "Form_Cadastro_Pessoa").
std::string NomeJanela(std::string_view nomeClasse);

}  // namespace qv::core::gui

// Registers a window class under its own name at start-up.
#define QV_REGISTRA_JANELA(Classe)                                                      \
  namespace {                                                                           \
  const bool registro_janela_##Classe = [] {                                            \
    ::qv::core::gui::TRegistroJanelas::Registra<Classe>(#Classe);                        \
    return true;                                                                        \
  }();                                                                                  \
  }
