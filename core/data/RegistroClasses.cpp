#include "core/data/RegistroClasses.h"

#include "core/data/ClasseBase.h"

#include <map>
#include <mutex>

namespace qv::core {

namespace registro_detail {

struct Registro {
  std::mutex mutex;
  std::map<std::string, TRegistroClasses::Fabrica, std::less<>> fabricas;
};

Registro& Instancia() {
  static Registro r;
  return r;
}

}  // namespace registro_detail

void TRegistroClasses::Registra(std::string nomeClasse, Fabrica fabrica) {
  auto& r = registro_detail::Instancia();
  std::lock_guard lock(r.mutex);
  r.fabricas[std::move(nomeClasse)] = std::move(fabrica);
}

bool TRegistroClasses::Registrada(std::string_view nomeClasse) {
  auto& r = registro_detail::Instancia();
  std::lock_guard lock(r.mutex);
  return r.fabricas.find(nomeClasse) != r.fabricas.end();
}

std::unique_ptr<TClasseBase> TRegistroClasses::Cria(std::string_view nomeClasse) {
  Fabrica f;
  {
    auto& r = registro_detail::Instancia();
    std::lock_guard lock(r.mutex);
    auto it = r.fabricas.find(nomeClasse);
    if (it == r.fabricas.end()) return nullptr;
    f = it->second;
  }
  return f();
}

}  // namespace qv::core
