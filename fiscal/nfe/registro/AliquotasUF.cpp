#include "fiscal/nfe/registro/AliquotasUF.h"

#include "core/base/Log.h"
#include "core/data/GatewaySQL.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"

#include <chrono>
#include <exception>
#include <mutex>
#include <optional>

namespace qv::nfe {

namespace {

std::mutex guarda;
std::shared_ptr<const calc::TabelaAliquotasUF> lida;
// After a failed read the server is asked again only a minute later: the context is built on every
// field exit, and a server that is down must not make each one wait.
std::optional<std::chrono::steady_clock::time_point> falhou;

qv::data::Currency Valor(qv::data::DataSet& ds, const char* campo) { return ds.FieldByName(campo).AsCurrency(); }

std::shared_ptr<const calc::TabelaAliquotasUF> Le() {
  qv::reports::TConsulta consulta;
  qv::data::DataSet estados, pares;
  consulta.ExecutaRelatorio(estados,
                            "SELECT auf_ds_uf AS UF, auf_pc_interna AS INTERNA, auf_pc_fcp AS FCP "
                            "FROM auxiliares.aliquota_icms_uf");
  if (!estados.Active() || estados.IsEmpty()) return nullptr;
  consulta.ExecutaRelatorio(pares,
                            "SELECT aie_ds_uf_origem AS ORIGEM, aie_ds_uf_destino AS DESTINO, "
                            "aie_pc_aliquota AS ALIQUOTA FROM auxiliares.aliquota_icms_interestadual");
  auto t = std::make_shared<calc::TabelaAliquotasUF>();
  for (estados.First(); !estados.Eof(); estados.Next())
    t->DefineEstado(estados.FieldByName("UF").AsString(), Valor(estados, "INTERNA"), Valor(estados, "FCP"));
  if (pares.Active())
    for (pares.First(); !pares.Eof(); pares.Next())
      t->DefineInterestadual(pares.FieldByName("ORIGEM").AsString(), pares.FieldByName("DESTINO").AsString(),
                             Valor(pares, "ALIQUOTA"));
  return t;
}

}  // namespace

std::shared_ptr<const calc::TabelaAliquotasUF> AliquotasIcmsUF() {
  const std::lock_guard trava(guarda);
  // Inside a read batch a statement would only wait in its queue, its answer due to a dataset of
  // this call: the table is read on a later call, outside the batch.
  if (lida || qv::core::GatewaySQL().EmTransacaoConsulta()) return lida;
  const auto agora = std::chrono::steady_clock::now();
  if (falhou && agora - *falhou < std::chrono::minutes(1)) return lida;
  try {
    lida = Le();
    falhou.reset();
  } catch (const std::exception& e) {
    falhou = agora;
    qv::core::Log::Escreve(qv::core::Log::Prefixo(qv::core::TGeral),
                           std::string("Alíquotas de ICMS por estado não lidas: ") + e.what());
  }
  return lida;
}

void EsqueceAliquotasIcmsUF() {
  const std::lock_guard trava(guarda);
  lida.reset();
  falhou.reset();
}

}  // namespace qv::nfe
