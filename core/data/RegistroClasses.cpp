#include "core/data/RegistroClasses.h"

#include "core/base/Erros.h"
#include "core/data/AndaresRegistro.h"
#include "core/data/ClasseBase.h"
#include "core/data/Mapeamento.h"

#include <map>
#include <mutex>

namespace qv::core {

namespace registro_detail {

struct Entrada {
  TRegistroClasses::Fabrica fabrica;
  std::string andar;  // the floor of the file that registered it
};

struct Registro {
  std::mutex mutex;
  std::map<std::string, Entrada, std::less<>> fabricas;
};

// The class being registered, while its sample object is made: the floor its constructor runs on.
struct Amostra {
  std::string nome;
  std::string andar;
};
thread_local Amostra* amostraAtual = nullptr;

Registro& Instancia() {
  static Registro r;
  return r;
}

}  // namespace registro_detail

void TRegistroClasses::Registra(std::string nomeClasse, Fabrica fabrica, Onde onde) {
  RegistraComoDe(onde.file_name(), std::move(nomeClasse), std::move(fabrica));
}

void TRegistroClasses::RegistraComoDe(std::string_view arquivo, std::string nomeClasse, Fabrica fabrica) {
  const std::string andar = andares::AndarDoArquivo(arquivo);
  // The class stands where its constructor is written: a room may register a class of a room below
  // it (purchases registering finance's payables), and the class stays on its own room's floor.
  std::string casa = andar;
  if (fabrica) {
    // A sample object tells, through the constructor's own check (ConfereAndar), where it is made.
    registro_detail::Amostra amostra{nomeClasse, {}};
    auto& amostraAtual = registro_detail::amostraAtual;
    amostraAtual = &amostra;
    try {
      fabrica();
    } catch (...) {
      amostraAtual = nullptr;
      throw;
    }
    amostraAtual = nullptr;
    if (!amostra.andar.empty()) casa = amostra.andar;
  }
  // A lower room does not take over an upper room's class: its objects would stand below their room.
  const std::string anterior = AndarDaClasse(nomeClasse);
  if (!andares::PodeUsar(arquivo, andar, anterior, nomeClasse))
    andares::RecusaClasseDeCima(nomeClasse, arquivo, andar, anterior);
  auto& r = registro_detail::Instancia();
  std::lock_guard lock(r.mutex);
  r.fabricas[std::move(nomeClasse)] = {std::move(fabrica), casa};
}

std::string TRegistroClasses::AndarDaClasse(std::string_view nomeClasse) {
  auto& r = registro_detail::Instancia();
  std::lock_guard lock(r.mutex);
  const auto it = r.fabricas.find(nomeClasse);
  return it == r.fabricas.end() ? std::string() : it->second.andar;
}

void TRegistroClasses::ConfereAndar(std::string_view nomeClasse, std::string_view arquivo, std::string_view andar) {
  if (auto* a = registro_detail::amostraAtual; a && a->andar.empty() && a->nome == nomeClasse) a->andar = andar;
  const std::string classe = AndarDaClasse(nomeClasse);
  if (!andares::PodeUsar(arquivo, andar, classe, nomeClasse))
    andares::RecusaClasseDeCima(nomeClasse, arquivo, andar, classe);
}

bool TRegistroClasses::Registrada(std::string_view nomeClasse, Onde onde) {
  ConfereAndar(nomeClasse, onde.file_name(), andares::AndarDoArquivo(onde.file_name()));
  auto& r = registro_detail::Instancia();
  std::lock_guard lock(r.mutex);
  return r.fabricas.find(nomeClasse) != r.fabricas.end();
}

std::unique_ptr<TClasseBase> TRegistroClasses::Cria(std::string_view nomeClasse, Onde onde) {
  ConfereAndar(nomeClasse, onde.file_name(), andares::AndarDoArquivo(onde.file_name()));
  Fabrica f;
  {
    auto& r = registro_detail::Instancia();
    std::lock_guard lock(r.mutex);
    auto it = r.fabricas.find(nomeClasse);
    if (it == r.fabricas.end()) return nullptr;
    f = it->second.fabrica;
  }
  return f();
}

std::unique_ptr<TClasseBase> TRegistroClasses::CriaOuGenerica(std::string_view nomeClasse, Onde onde) {
  return CriaOuGenericaPara(nomeClasse, onde.file_name(), andares::AndarDoArquivo(onde.file_name()));
}

std::unique_ptr<TClasseBase> TRegistroClasses::CriaOuGenericaPara(std::string_view nomeClasse,
                                                                  std::string_view arquivo, std::string_view andar) {
  ConfereAndar(nomeClasse, arquivo, andar);
  Fabrica f;
  {
    auto& r = registro_detail::Instancia();
    std::lock_guard lock(r.mutex);
    if (auto it = r.fabricas.find(nomeClasse); it != r.fabricas.end()) f = it->second.fabrica;
  }
  if (f) return f();
  // A plain record of a name nobody registered and no mapping knows would carry no field and read
  // nothing: a misspelt or removed class, said as such.
  if (Mapeamento().GetCamposClasse(nomeClasse).empty())
    throw AppError("Classe não registrada", "A classe " + std::string(nomeClasse) +
                                                " não está registrada nem mapeada.");
  return std::make_unique<TClasseBase>(nomeClasse);
}

}  // namespace qv::core
