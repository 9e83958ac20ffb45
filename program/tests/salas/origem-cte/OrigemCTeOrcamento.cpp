#include "program/tests/salas/origem-cte/OrigemCTeOrcamento.h"

namespace qv::amostra {

qv::cte::TipoOrigemCTe OrigemCTeOrcamento() {
  // The quote keeps its CT-e in its order column, as this room chose, and is freed through a plain
  // record of its table (no factory).
  static const qv::cte::DescricaoOrigemCTe d{
      .nome = "Orçamento",
      .classe = "TOrcamento",
      .tabela = "orcamento",
      .colunaCodigo = "orc_cd_orcamento",
      .colunaCTe = "orc_cd_codpedido",
      .campoCTe = "CODPEDIDO",
      .espera = "Atualizando orçamento, aguarde...",
      .esperaLibera = "Liberando orçamento, aguarde...",
  };
  static const auto tipo = qv::cte::RegistraOrigemCTe(d);
  return tipo;
}

}  // namespace qv::amostra
