/*
 * Sends the start-up queries through one replaceable object shared by the whole process. Unless
 * SetConsultaSessao has installed another, the first request builds a default that runs each query
 * on a fresh TConsulta, so no filter carries over from one call to the next.
 */
#include "app/permissao/ConsultaSessao.h"

#include <mutex>

#include "core/base/Tipos.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"

namespace qv::app {

namespace detail_consultasessao {

class ConsultaPadrao : public IConsultaSessao {
 public:
  bool CarregaPermissoesUsuario(std::int64_t pUsuario, qv::data::DataSet& pCds) override {
    qv::reports::TConsulta consulta;
    consulta.SetFiltro("TPermissao.CODUSUARIO", qv::core::tcIgual, qv::core::Variant(pUsuario));
    return consulta.CarregaPermissoesUsuario(pCds);
  }

  bool ConsultaEmpresasLogin(std::int64_t pCodigoEmpresa, qv::data::DataSet& pDataSet) override {
    qv::reports::TConsulta consulta;
    return consulta.ConsultaEmpresasLogin(static_cast<int>(pCodigoEmpresa), pDataSet);
  }
};

std::mutex mutex;
std::shared_ptr<IConsultaSessao> atual;

}  // namespace detail_consultasessao

void SetConsultaSessao(std::shared_ptr<IConsultaSessao> consulta) {
  std::lock_guard lock(detail_consultasessao::mutex);
  detail_consultasessao::atual = std::move(consulta);
}

IConsultaSessao& ConsultaSessao() {
  std::lock_guard lock(detail_consultasessao::mutex);
  // Built on demand, which also covers SetConsultaSessao(nullptr): that call just empties the
  // pointer, and the next request finds it empty and makes the default again.
  if (!detail_consultasessao::atual) detail_consultasessao::atual = std::make_shared<detail_consultasessao::ConsultaPadrao>();
  return *detail_consultasessao::atual;
}

}  // namespace qv::app
