/*
 * Describes the trip's class, table and columns to the CT-e module and hands back the kind that
 * MontaCTeViagem stamps on the CT-e.
 */
#include "fleet/cte/OrigemCTeViagem.h"

#include <memory>

#include "fleet/records/ControleViagens.h"

namespace qv::frota {

qv::cte::TipoOrigemCTe OrigemCTeViagem() {
  static const qv::cte::DescricaoOrigemCTe d{
      .nome = "Controle de viagens",
      .classe = "TControleViagens",
      .tabela = "controleviagens",
      .colunaCodigo = "con_cd_controleviagens",
      .colunaCTe = "con_cd_codigo_cte",
      .campoCTe = "CODCTE",
      .espera = "Atualizando Controle de Viagens, aguarde...",
      .esperaLibera = "Atualizando controle viagens, aguarde...",
      .fabrica = [] { return std::unique_ptr<qv::core::TClasseBase>(std::make_unique<TControleViagens>()); },
  };
  // Static, so registration runs once and later calls return the same kind.
  static const auto tipo = qv::cte::RegistraOrigemCTe(d);
  return tipo;
}

}  // namespace qv::frota
