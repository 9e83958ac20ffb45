#include "app/login/ControleTenancia.h"

#include "core/net/ControleServidorAntigo.h"

#include <stdexcept>

namespace qv::app {

int TServicoTenancia::ObtemCodigoTentancia() {
  const auto r = get("servidor_tenante/cadastroempresa");
  qv::core::TControleServidorAntigo::VerificaResposta(r);
  std::size_t fim = 0;
  int codigo = 0;
  try {
    codigo = std::stoi(r.BodyAsString, &fim);
  } catch (const std::exception&) {
    fim = 0;
  }
  if (fim == 0 || fim != r.BodyAsString.size())
    throw std::runtime_error("'" + r.BodyAsString + "' não é um código de tenante válido");
  return codigo;
}

int TControleTenancia::ObtemCodigoTentancia() {
  // A client made for another server would keep talking to it.
  FServico.reset();
  FRESTClient.reset();
  return Servico().ObtemCodigoTentancia();
}

}  // namespace qv::app
