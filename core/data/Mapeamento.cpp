#include "core/data/Mapeamento.h"

#include <mutex>

#include "core/net/DAOConexao.h"

namespace qv::core {

const std::vector<std::string>& IMapeamento::ColunasSigilosas(std::string_view) const {
  static const std::vector<std::string> nenhuma;
  return nenhuma;
}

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

// What the gate asks: always the mapping registered now (mappings replaced stay alive, so the
// list handed out remains valid).
const std::vector<std::string>& ColunasSigilosasAtuais(std::string_view tabela) {
  return Mapeamento().ColunasSigilosas(tabela);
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
  TDAOConexao::SetColunasSigilosas(&mapeamento_detail::ColunasSigilosasAtuais);
}

}  // namespace qv::core
