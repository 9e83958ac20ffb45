#pragma once
// The occurrence and reason tables Inter and BS2 share, worded as Itaú's returns word them: kind to code
// (BS2 gives a simple write-off "09" where Inter gives "07"), the four occurrences they describe, the movement
// codes read back, and the reasons of each occurrence kind.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "bankslips/Enumeracoes.h"
#include "bankslips/Tabelas.h"

namespace qv::boleto {

struct TGrupoMotivos;

namespace interbs2 {

// Their return occurrences: each kind written back as its code ("02" for a kind without one), four codes read
// back as kinds and described ("02-Entrada Confirmada", "03-Entrada Rejeitada", "06-Liquidação Normal",
// "07-Baixa Simples"), any other code read as no kind; BS2 reads 07 as none and 09, 10 and 99 as its own.
extern const TOcorrenciasRetorno& kOcorrenciasInter;
extern const TOcorrenciasRetorno& kOcorrenciasBS2;
// The remittance movements the banks read back.
extern const std::span<const TLinhaMovimento> kMovimentosRemessa;
// The reason's own text, or nothing.
std::optional<std::string_view> TextoMotivo(TTipoOcorrencia tipo, int codigo);
// The text, or the code in two digits and " - Outros Motivos".
std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo);

}  // namespace interbs2
}  // namespace qv::boleto
