#pragma once
// What the finance records share: the movement a document posts on an account, the consumed state
// transition, and the value a column holds on the server before the update in hand.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/ClasseBase.h"

namespace qv::finance {

struct Lancamento {
  char tipo = 'D';  // 'C' credit, 'D' debit
  qv::data::Currency valor;
  qv::core::Variant data;  // a zero date posts today
  qv::core::Variant conta = std::int64_t{0};
  char tipoDocumento = 'I';
  std::int64_t codDocumento = 0;
  qv::core::Variant planoContas = std::int64_t{0};
  qv::core::Variant centroCusto = std::int64_t{0};
  std::string descricao;
};

// valor × taxa / 100 (a rate in percent), rounded once to cents (ABNT) from the exact product: the
// fee of a card or wallet, the interest of a cheque discount.
qv::data::Currency PercentualDe(qv::data::Currency valor, qv::data::Currency taxa);

// Inserts the movement in the caller's batch (or in one of its own when none is open) under a key the
// server draws in the batch's own request.
void Lanca(const Lancamento& l);
// The same for a caller that writes the movement's key by hand before the commit: its key, drawn then.
std::int64_t LancaComChave(const Lancamento& l);
// The same, handing the inserted movement to `depois` while it lives, key not asked: a statement that
// names it (ExecutaComChave) binds the key the server draws in the batch's own request.
void Lanca(const Lancamento& l, const std::function<void(const qv::core::TClasseBase&)>& depois);

// The state the record was saved in becomes its old state: a transition posts once even when the
// same object is saved again.
void ConsomeTransicao(qv::core::TClasseBase& registro);

// The value of `prop` as stored before this object's pending update: the loaded old value when
// the object was read, else the server's row (the update is still queued in the batch).
qv::core::Variant ValorGravado(const qv::core::TClasseBase& o, std::string_view prop);
// The server's row, whatever the object loaded.
qv::core::Variant ValorNoServidor(const qv::core::TClasseBase& o, std::string_view prop);

// "( 1 , 2 , 3 )": the IN list of record keys, numbers only, in the shape class filters accept.
std::string ListaCodigos(const std::vector<std::int64_t>& codigos);

}  // namespace qv::finance
