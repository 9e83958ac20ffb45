#pragma once
// The reasons of CNAB 400 returns that HSBC, Banco do Nordeste, Bic, Uniprime and Sicoob through Bradesco word
// alike: Bradesco's tables of the years when its returns still said "Sacado", by the occurrence kind they explain.
// Texts name Bradesco services whichever of these banks returns them.

#include <span>
#include <string>

#include "bankslips/Enumeracoes.h"

namespace qv::boleto {

struct TGrupoMotivos;

// The text of reason `codigo` of `tipo`; for a kind or code the table has not, the code in two digits and
// " - Outros Motivos".
std::string CodMotivoRejeicaoToDescricao400(TZIRoTipoOcorrencia tipo, int codigo);
// The table's groups, for a bank that reads rows of its own before them.
std::span<const TGrupoMotivos> GruposMotivos400();

}  // namespace qv::boleto
