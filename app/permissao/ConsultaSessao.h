#pragma once
// The start-up queries the permission load and the session loaders run: the query catalogue's
// members by default; tests install their own answers.

#include <cstdint>
#include <memory>

namespace qv::data {
class DataSet;
}

namespace qv::app {

class IConsultaSessao {
 public:
  virtual ~IConsultaSessao() = default;
  // The stored permission rows of a user (CODIGO, CODUSUARIO, CODFORM, CODROTINA, PERMISSAO), by
  // window code, then action code. True when a row came back.
  virtual bool CarregaPermissoesUsuario(std::int64_t pUsuario, qv::data::DataSet& pCds) = 0;
  // The login row of one company. True when a row came back.
  virtual bool ConsultaEmpresasLogin(std::int64_t pCodigoEmpresa, qv::data::DataSet& pDataSet) = 0;
};

// nullptr goes back to the query catalogue.
void SetConsultaSessao(std::shared_ptr<IConsultaSessao> consulta);
IConsultaSessao& ConsultaSessao();

}  // namespace qv::app
