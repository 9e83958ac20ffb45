#pragma once
// The reasons of CNAB 400 returns that HSBC, Banco do Nordeste, Bic, Uniprime and Sicoob through Bradesco word
// alike: Bradesco's tables of the years when its returns still said "Sacado", by the occurrence kind they explain.
// Texts name Bradesco services whichever of these banks returns them.

#include <span>
#include <string>

#include "bankslips/Enumeracoes.h"

namespace qv::boleto {

struct TGrupoMotivos;
class TBancoClass;
class TTitulo;

// The text of reason `codigo` of `tipo`; for a kind or code the table has not, the code in two digits and
// " - Outros Motivos".
std::string CodMotivoRejeicaoToDescricao400(TTipoOcorrencia tipo, int codigo);
// The table's groups, for a bank that reads rows of its own before them.
std::span<const TGrupoMotivos> GruposMotivos400();
// Raises, naming line `numeroLinha` of the file, when a CNAB 400 return detail's reasons at 319-328 are not
// numbers; occurrence 19 carries its acceptance flag there instead and is not checked. With `brancoZero`, a
// blank reason reads as "00" (HSBC, Pefisa).
void ConfereMotivos400(std::string_view linha, std::size_t numeroLinha, bool brancoZero = false);
// The reasons of a CNAB 400 return detail ConfereMotivos400 has passed into the title, worded by `banco`: for
// occurrence 19 the acceptance flag at 295; else the five codes at 319-328, the first kept also when zero ("Sem
// Motivo", or the bank's text for occurrences 02, 06, 09, 10, 15 and 17).
void LerMotivos400(TTitulo& titulo, std::string_view linha, const TBancoClass& banco);

}  // namespace qv::boleto
