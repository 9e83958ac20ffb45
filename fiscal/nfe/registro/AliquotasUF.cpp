#include "fiscal/nfe/registro/AliquotasUF.h"

#include "core/base/Log.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"

#include <exception>
#include <mutex>

namespace qv::nfe {

namespace {

std::mutex guarda;
std::shared_ptr<const calc::TabelaAliquotasUF> lida;

qv::data::Currency Valor(qv::data::DataSet& ds, const char* campo) { return ds.FieldByName(campo).AsCurrency(); }

std::shared_ptr<const calc::TabelaAliquotasUF> Le() {
  qv::reports::TConsulta consulta;
  qv::data::DataSet estados, pares;
  consulta.ExecutaRelatorio(estados,
                            "SELECT auf_ds_uf AS UF, auf_pc_interna AS INTERNA, auf_pc_fcp AS FCP "
                            "FROM auxiliares.aliquota_icms_uf");
  // Inside a read batch the statement only waits in the queue: nothing is kept from such a call.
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
  if (lida) return lida;
  try {
    lida = Le();
  } catch (const std::exception& e) {
    qv::core::Log::Escreve(qv::core::Log::Prefixo(qv::core::TGeral),
                           std::string("Alíquotas de ICMS por estado não lidas: ") + e.what());
  }
  return lida;
}

void EsqueceAliquotasIcmsUF() {
  const std::lock_guard trava(guarda);
  lida.reset();
}

}  // namespace qv::nfe
