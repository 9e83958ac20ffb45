#pragma once
// The list of application servers (resource servidor_aplicacao) with its cached copy in the
// settings store, and the status probe of a server (resource servidor).

#include <string>
#include <string_view>

#include "core/net/ControleBase.h"
#include "core/net/ServicoBase.h"

namespace qv::core {
class TDAOConexao;
}

namespace qv::app {

class TServicoServidor : public qv::core::TServicoBase {
 public:
  using TServicoBase::TServicoBase;
  // The reply body whatever the status; true only for 200.
  bool Consultar(std::string& resposta);
  bool Verifica_Status();
};

// Made for the session's server of the moment: create it after the server has been selected.
class TControleServidor : public qv::core::TControleBase<TServicoServidor> {
 public:
  // Exceptions pass to the caller.
  bool consulta(std::string& resposta);
  // Never raises: any failure is false.
  bool verifica_status();
};

// Pours the list of a reply into cdsServidor: the array under "data", or under "items" when
// "data" gives no rows. False when neither gave a row (a text that is not such a reply included).
bool CarregaListaServidores(qv::core::TDAOConexao& dao, std::string_view resposta);

// The server list at start: from the server (and then cached), else from the cache. False when
// neither gave a row; nothing raises.
bool VerificaServidores(qv::core::TDAOConexao& dao);

}  // namespace qv::app
