#include "core/data/Mapeamento.h"

#include <mutex>

namespace qv::core {

namespace mapeamento_detail {

class MapeamentoVazio : public IMapeamento {
 public:
  std::vector<TCampos> GetCamposClasse(std::string_view) const override { return {}; }
  TProperty GetGeneratorClasse(std::string_view) const override { return {}; }
  bool ClasseMapeada(std::string_view) const override { return false; }
};

struct Estado {
  std::mutex mutex;
  std::shared_ptr<const IMapeamento> atual = std::make_shared<MapeamentoVazio>();
  // Mappings replaced (tests do it) stay alive: references handed out earlier remain valid.
  std::vector<std::shared_ptr<const IMapeamento>> anteriores;
};

Estado& Global() {
  static Estado e;
  return e;
}

}  // namespace mapeamento_detail

const IMapeamento& Mapeamento() {
  auto& e = mapeamento_detail::Global();
  std::lock_guard lock(e.mutex);
  return *e.atual;
}

void SetMapeamento(std::shared_ptr<const IMapeamento> mapeamento) {
  auto& e = mapeamento_detail::Global();
  std::lock_guard lock(e.mutex);
  e.anteriores.push_back(std::move(e.atual));
  e.atual = mapeamento ? std::move(mapeamento) : std::make_shared<mapeamento_detail::MapeamentoVazio>();
}

}  // namespace qv::core
