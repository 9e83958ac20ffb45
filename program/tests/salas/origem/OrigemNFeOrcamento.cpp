#include "program/tests/salas/origem/OrigemNFeOrcamento.h"

namespace qv::amostra {

qv::nfe::TipoOrigemNFe OrigemNFeOrcamento() {
  // The note has no column of its own for quotes: they are known by their marks alone. The quote
  // keeps its note in its order column, as this room chose.
  static const qv::nfe::DescricaoOrigemNFe d{
      .nome = "Orçamento",
      .marcaNaNota = nullptr,
      .classe = "TOrcamento",
      .campoNota = "CODPEDIDO",
      .fixos = {},
      .campoTemNota = "CODPEDIDO",
      .flag = false,
      .empresa = false,
      .espera = "Atualizando orçamento, aguarde...",
      .recusa = "Orçamento já possui NF-e. A NF-e não foi gravada.",
      .esperaVarios = "Atualizando orçamentos, aguarde...",
  };
  static const auto tipo = qv::nfe::RegistraOrigemNFe(d);
  return tipo;
}

}  // namespace qv::amostra
