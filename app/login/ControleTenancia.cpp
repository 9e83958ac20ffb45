#include "app/login/ControleTenancia.h"

#include "core/net/ControleServidorAntigo.h"
#include "platform/text/Inteiro.h"

#include <stdexcept>

namespace qv::app {

int TServicoTenancia::ObtemCodigoTentancia() {
  const auto r = get("servidor_tenante/cadastroempresa");
  qv::core::TControleServidorAntigo::VerificaResposta(r);
  const auto lido = qv::text::LeInteiro<int>(r.BodyAsString);
  if (!lido) throw std::runtime_error("'" + r.BodyAsString + "' não é um código de tenante válido");
  return *lido;
}

int TControleTenancia::ObtemCodigoTentancia() {
  // A client made for another server would keep talking to it.
  FServico.reset();
  FRESTClient.reset();
  return Servico().ObtemCodigoTentancia();
}

}  // namespace qv::app
