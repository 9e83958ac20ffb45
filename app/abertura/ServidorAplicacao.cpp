#include "app/abertura/ServidorAplicacao.h"

#include <nlohmann/json.hpp>

#include "core/base/API.h"
#include "core/base/Log.h"
#include "core/net/DAOConexao.h"
#include "platform/text/JsonExterno.h"

namespace qv::app {

bool TServicoServidor::Consultar(std::string& resposta) {
  const qv::core::TRESTResponse r = get("servidor_aplicacao", {}, {}, true);
  resposta = r.BodyAsString;
  return r.ResponseCode == 200;
}

bool TServicoServidor::Verifica_Status() { return get("servidor", {}, {}, true).ResponseCode == 200; }

bool TControleServidor::consulta(std::string& resposta) { return Servico().Consultar(resposta); }

bool TControleServidor::verifica_status() {
  try {
    return Servico().Verifica_Status();
  } catch (const std::exception& e) {
    qv::core::API::GravaLog(std::string("Status do servidor: ") + e.what(), qv::core::TSQLServicoErro);
    return false;
  }
}

bool CarregaListaServidores(qv::core::TDAOConexao& dao, std::string_view resposta) {
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(resposta);
  if (!j.is_object()) return false;
  for (const char* chave : {"data", "items"}) {
    if (!j.contains(chave) || !j[chave].is_array()) continue;
    try {
      // The gate's reader takes one list under "data"; hand it the chosen array alone.
      if (dao.CarregaServidores(nlohmann::json{{"data", j[chave]}}.dump()) && !dao.cdsServidor.IsEmpty()) return true;
    } catch (const std::exception&) {
      // A list that cannot be poured counts as none; the next key or the cache takes over.
    }
  }
  return false;
}

bool VerificaServidores(qv::core::TDAOConexao& dao) {
  try {
    std::string resposta;
    bool ok = false;
    {
      TControleServidor controle;
      ok = controle.consulta(resposta);
    }
    if (ok && CarregaListaServidores(dao, resposta)) {
      qv::core::API::GravarServidores(resposta);
      return true;
    }
  } catch (const std::exception& e) {
    qv::core::API::GravaLog(std::string("Lista de servidores: ") + e.what(), qv::core::TSQLServicoErro);
  }
  try {
    const std::string cache = qv::core::API::CarregaServidores();
    return !cache.empty() && CarregaListaServidores(dao, cache);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace qv::app
