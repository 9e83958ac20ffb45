#pragma once
// Marked open pre-counts of one location summed per product into stock counts or into one new pre-count.
// Each conversion is one batch: the counts (or the new pre-count) and the pre-counts' new status are
// committed together or not at all.

#include <cstdint>
#include <string>
#include <vector>

namespace qv::estoque {

// What the first marked pre-count gives and the keys and codes of all marked ones.
struct OrigemConversao {
  std::vector<std::int64_t> codigos;
  std::vector<std::int64_t> codigosExternos;
  std::int64_t responsavel = 0;
  std::int64_t localEstoque = 0;
};

// Lines a count made by a conversion holds at most, whatever the item limit of the count window.
inline constexpr int kLinhasPorContagemConvertida = 600;

// Counts "CONVERSAO  PRÉ CONTAGEM: n" of up to 600 lines (QUANTIDADEAJUSTE = sum less the stock), the
// pre-counts become "G"; answers the counts' keys.
std::vector<std::int64_t> ConvertePreContagemParaContagem(const OrigemConversao& origem);

// One new open pre-count "CONVERSÃO PRÉ CONTAGEM Nº: " + the codes; the marked ones become "C" with its key,
// which is answered.
std::int64_t ConvertePreContagemParaNovaPreContagem(const OrigemConversao& origem);

}  // namespace qv::estoque
