#pragma once
// The logged company and user of the session, 0 without a session.

#include <cstdint>

#include "core/net/Sessao.h"

namespace qv::app::logado {

inline std::int64_t Empresa() {
  const auto* s = qv::core::Sessao();
  return s ? s->IDEmpresa() : 0;
}

inline std::int64_t Usuario() {
  const auto* s = qv::core::Sessao();
  return s ? s->IDUsuario() : 0;
}

}  // namespace qv::app::logado
