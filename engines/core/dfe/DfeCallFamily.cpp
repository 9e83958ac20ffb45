/*
 * Picks the SOAP header by layout version and repeats a receipt query through callbacks, so the
 * caller supplies both the query and the waiting.
 */
#include "engines/core/dfe/DfeCallFamily.h"

#include "engines/core/comp/Configuracoes.h"
#include "engines/core/dfe/DfeKind.h"

#include <algorithm>

namespace dfe {

std::string DfeSoapHeaderElement(const DfeKind& kind, double versao) {
  return kind.SoapHeader(versao) ? std::string(kind.soapHeaderElem) : std::string();
}

bool DfePollReceipt(const TWebServicesConf& ws, const std::function<bool()>& consultar,
                    const std::function<void(unsigned ms)>& esperar) {
  if (ws.AguardarConsultaRet > 0) esperar(ws.AguardarConsultaRet);
  const unsigned intervalo = std::max(ws.IntervaloTentativas(), 1000u);
  // True means "ask again", so a true result says the tries ran out with the batch still pending.
  bool continuar = consultar();
  for (int tentativas = 0; continuar && tentativas < ws.Tentativas(); ++tentativas) {
    esperar(intervalo);
    continuar = consultar();
  }
  return continuar;
}

}  // namespace dfe
