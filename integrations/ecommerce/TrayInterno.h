#pragma once
// What the e-commerce client's operations share inside the module: the logged company, the
// session, the reading of an answer the operation needs, and one batch per link write.

#include <cstdint>

#include "app/sessao/Sistema.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/net/Sessao.h"
#include "integrations/ecommerce/Tray.h"

namespace qv::ecommerce::interno {

inline std::int64_t Empresa() {
  const auto* s = qv::core::Sessao();
  return s ? s->IDEmpresa() : 0;
}

inline qv::app::TSistema& Sistema() {
  auto* s = qv::app::TSistema::Instancia();
  if (!s)
    throw qv::core::AppError("Sessão não iniciada", "O E-commerce só é acessado com a sessão do programa aberta.");
  return *s;
}

// A body the operation has to read: an answer that is not JSON ends the operation.
inline const nlohmann::json& ExigeJson(const TTray::TRespostaTray& r) {
  if (!r.json)
    throw qv::core::AppError("Resposta inválida do E-commerce",
                             "A resposta (HTTP " + std::to_string(r.status) + ") não está no formato JSON.");
  return *r.json;
}

// Inserts or updates; the record's first validation message ends the batch.
inline void Grava(qv::core::TClasseBase& o, bool insere) {
  if (insere) o.Insere();
  else o.Atualiza();
  if (!o.Ferro().empty()) throw qv::core::AppError("Erro ao gravar o vínculo com o E-commerce", o.Ferro().front());
}

// One batch under `modulo`; false when it could not be committed (a failed commit has shown its
// own message already).
template <class F>
bool EmLote(const char* modulo, F&& escreve) {
  try {
    qv::core::EmLote(modulo, escreve);
    return true;
  } catch (...) {
    return false;
  }
}

// The links of every record the platform took are written whatever ends the sending, before an
// error leaves the operation: left unwritten, the next publication would send them again.
template <class Envia, class Vincula>
void EnviaEVincula(Envia&& envia, Vincula&& vincula) {
  try {
    envia();
  } catch (...) {
    vincula();
    throw;
  }
  vincula();
}

}  // namespace qv::ecommerce::interno
