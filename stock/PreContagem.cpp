/*
 * Stamps a new pre-count with the logged user and, after a delete, reopens with one update the
 * pre-counts that had been converted into the deleted one.
 */
#include "stock/PreContagem.h"

#include "core/data/Dao.h"
#include "core/data/GatewaySQL.h"
#include "core/net/Sessao.h"

namespace qv::estoque {

TPreContagem::TPreContagem() : TDocumentoComItens("TPreContagem", "TPreContagemItem", "CODPRECONTAGEM") {}

void TPreContagem::AntesDeInserir() {
  TDocumentoComItens::AntesDeInserir();
  SetCampo("USUARIO", qv::core::UsuarioLogado());
}

void TPreContagem::DepoisDeApagar() {
  TDocumentoComItens::DepoisDeApagar();
  LiberaPreContagensConvertidas(GetCampo("CODIGO").TryInt64().value_or(0));
}

void TPreContagem::LiberaPreContagensConvertidas(std::int64_t codigo) {
  // The guard matters because "0" is what stands for no conversion: a key of 0 would match the
  // company's unconverted pre-counts and reopen those already in "G".
  if (codigo <= 0) return;
  TPreContagem p;
  const std::string sql = qv::core::TDao<TPreContagem>::MontaUpdate(
      p, {"STATUS", "CODPRECONTCONVERTIDA"}, {Variant("A"), Variant("0")}, {"CODEMPRESA", "CODPRECONTCONVERTIDA"},
      {static_cast<int>(qv::core::tcIgual), static_cast<int>(qv::core::tcIgual)},
      {Variant(qv::core::EmpresaLogada()), Variant(std::to_string(codigo))});
  qv::core::GatewaySQL().Executa(sql, "TPreContagem");
}

}  // namespace qv::estoque
