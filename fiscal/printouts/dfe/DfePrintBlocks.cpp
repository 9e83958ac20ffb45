/*
 * Turns a document's situation into the texts and visibility flags of its printout, testing the
 * cases in order so that the first match decides.
 */
#include "fiscal/printouts/dfe/DfePrintBlocks.h"

#include "fiscal/engine/dfe/DfeKind.h"

#include <algorithm>

namespace printouts {

// An explicit cancellation wins over whatever the protocol's code says. Codes below 1 mean no
// protocol, and code 100 leaves the defaults with the status text hidden. A code in no known set
// shows the authority's reason and hides the protocol.
DfeStatusImpresso DfeStatusDoDocumento(const dfe::DfeKind& kind, const DfeTextosStatus& textos,
                                       std::span<const int> denegados, const DfeSituacaoDocumento& d) {
  static constexpr const char* kCancelamento = "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO";
  DfeStatusImpresso s;
  if (d.cancelado) {
    s.texto = textos.cancelado;
    s.legendaProtocolo = kCancelamento;
    s.faixa = textos.cancelado;
  } else if (d.cStat < 1 && d.deveTerProtocolo) {
    s.texto = textos.naoEnviado;
    s.protocoloVisivel = false;
    if (!d.paisagem) s.homologacao = textos.naoProtocolado;
  } else if (d.cStat < 1) {
    s.textoVisivel = false;
  } else if (d.cStat == 100) {
    s.textoVisivel = false;
  } else if (kind.Cancelled(d.cStat)) {
    s.texto = textos.cancelado;
    s.legendaProtocolo = kCancelamento;
    if (!d.paisagem) s.faixa = textos.cancelado;
  } else if (std::find(denegados.begin(), denegados.end(), d.cStat) != denegados.end()) {
    s.texto = textos.denegado;
    s.legendaProtocolo = "PROTOCOLO DE DENEGAÇÃO DE USO";
    s.faixa = textos.denegado;
  } else {
    s.texto = d.xMotivo;
    s.protocoloVisivel = false;
  }
  // Fills the band only if still empty, so an unsent portrait document keeps its "not sent" text
  // even in homologation.
  if (s.homologacao.empty() && d.homologacao) s.homologacao = textos.homologacao;
  return s;
}

}  // namespace printouts
