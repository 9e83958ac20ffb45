#pragma once
// ProcEnvelope: the processed file of a document of any kind (nfeProc, cteProc, mdfeProc, ...):
// the signed document element, cut out of its text byte for byte, followed by the authority's
// protocol under the kind's root. A protocol only ever goes with the document whose key it
// carries.

#include <string>

namespace dfe {

struct DfeKind;
class TGerador;

class ProcEnvelope {
 public:
  // Writes the processed file into g.ArquivoFormatoXML. Alerts (and false, with the writer's
  // output left as it was): no document element in `documento` (XR04), an empty protocol (XR06),
  // a protocol for another key (XR02).
  static bool Gerar(const DfeKind& kind, const std::string& documento, const std::string& protocolo,
                    const std::string& versao, TGerador& g);

  // The key of a document text: its Id without the kind's prefix; empty when absent.
  static std::string ChaveDoDocumento(const DfeKind& kind, const std::string& texto);
  // The characters of the key a protocol text carries.
  static std::string ChaveDoProtocolo(const DfeKind& kind, const std::string& protocolo);
};

}  // namespace dfe
