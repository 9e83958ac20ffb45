/*
 * Keeps the process-wide list of declared roles and decides what happens when one is used without
 * an installed class. Declarations arrive during static init, so the list and the flag live in
 * function-local statics, built on first use whatever the order of initialization. A mutex guards
 * the list and the flag is atomic.
 */
#include "core/data/ClasseDeCima.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include "core/base/Erros.h"
#include "core/base/Log.h"
#include "core/data/AndaresRegistro.h"

namespace qv::core::papeis {

namespace {

struct Entrada {
  std::string classe;
  bool (*instalada)() = nullptr;
  bool simples = false;
};

struct Lista {
  std::mutex mutex;
  std::map<std::string, Entrada, std::less<>> papeis;
};

Lista& Papeis() {
  static Lista l;
  return l;
}

std::atomic<bool>& Exige() {
  static std::atomic<bool> e{false};
  return e;
}

}  // namespace

// A signature without "T = " is returned whole.
std::string NomeDoTipo(std::string_view assinatura) {
  // gcc: "... [with T = qv::app::PapelVeiculo; ...]", clang: "... [T = qv::app::PapelVeiculo]".
  const auto inicio = assinatura.find("T = ");
  if (inicio == std::string_view::npos) return std::string(assinatura);
  const auto nome = assinatura.substr(inicio + 4);
  return std::string(nome.substr(0, nome.find_first_of(";]")));
}

// Declaring the same name again replaces the earlier entry.
bool Declara(std::string nome, std::string classe, bool (*instalada)(), bool simples) {
  auto& l = Papeis();
  std::lock_guard lock(l.mutex);
  l.papeis[std::move(nome)] = {std::move(classe), instalada, simples};
  return true;
}

std::vector<PapelDeclarado> Declarados() {
  auto& l = Papeis();
  std::lock_guard lock(l.mutex);
  std::vector<PapelDeclarado> todos;
  for (const auto& [nome, e] : l.papeis) todos.push_back({nome, e.classe});
  return todos;
}

// Asks each role at the time of the call, so installations made after static init count. Plain
// roles are skipped.
std::vector<PapelDeclarado> NaoInstalados() {
  auto& l = Papeis();
  std::lock_guard lock(l.mutex);
  std::vector<PapelDeclarado> faltam;
  for (const auto& [nome, e] : l.papeis)
    if (!e.simples && !e.instalada()) faltam.push_back({nome, e.classe});
  return faltam;
}

void ExigeInstalados(bool exige) { Exige() = exige; }
bool InstaladosExigidos() { return Exige(); }

// After logging it returns, and Cria goes on to give a plain record; in other modes the exception
// stops it.
void RecusaNaoInstalado(std::string_view nome, std::string_view classe) {
  const std::string detalhe = "O papel " + std::string(nome) + " (classe " + std::string(classe) +
                              ") foi pedido e nenhuma sala o instalou: a sala que define " + std::string(classe) +
                              " deve instalá-lo ao se registrar.";
  if (andares::ModoAtual() == andares::Modo::Registra) {
    Log::Escreve(Log::Prefixo(TGeral), "Papel não instalado: " + detalhe);
    return;
  }
  throw AppError("Papel não instalado", detalhe);
}

}  // namespace qv::core::papeis
