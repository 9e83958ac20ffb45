#pragma once
// The account side of the receivable records: the movement a receipt posts, and the reversal of
// every live movement of one source document (read once, each reversed once).

#include <cstdint>
#include <string>

#include "core/data/ClasseBase.h"
#include "core/net/Sessao.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::finance::receber {

struct Lancamento {
  std::int64_t conta = 0;
  const char* tipo = "C";
  qv::data::Currency valor;
  qv::data::Date data;
  std::string descricao;
  const char* tipoDocumento = "I";
  std::int64_t codDocumento = 0;
  std::int64_t planoContas = 0;
  std::int64_t centroCusto = 0;
};

// Inserts the movement, joining the caller's batch when one is open.
void Lanca(const Lancamento& l);

// Reverses each live movement of kind `tipoDocumento` of document `codDocumento`; returns how many.
int EstornaMovimentos(const char* tipoDocumento, std::int64_t codDocumento);

// The state the record was saved in becomes its old state: a transition posts once even when the
// same object is saved again.
void ConsomeTransicao(qv::core::TClasseBase& registro);

using qv::core::EmpresaLogada;
using qv::core::MaquinaLogada;
using qv::core::UsuarioLogado;

}  // namespace qv::finance::receber
