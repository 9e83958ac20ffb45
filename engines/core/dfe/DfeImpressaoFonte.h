#pragma once
// DfeImpressaoFonte: what the printouts of a kind need of the component that links them, the same
// for every kind: its loaded documents, its events, its last number voiding, and the services
// that live in the component (the contingency key, the QR address, the model's name, the PDF
// sub-folders of a document). The component implements it; a kind names its own types.

#include <string>

namespace dfe {

template <class TDocumento, class TEvento, class TInutilizacao>
class DfeImpressaoFonte {
 public:
  virtual ~DfeImpressaoFonte() = default;
  virtual int DocumentosCount() const = 0;
  virtual const TDocumento& Documento(int i) const = 0;
  virtual int EventosCount() const = 0;
  virtual const TEvento& Evento(int i) const = 0;
  virtual const TInutilizacao& Inutilizacao() const = 0;

  // The security-form key of a document issued in contingency; empty when unknown.
  virtual std::string GerarChaveContingencia(const TDocumento&) const { return {}; }
  virtual std::string GetURLQRCode(const TDocumento&) const { return {}; }
  virtual std::string GetNomeModeloDFe() const = 0;
  // The PDF folder with the configured sub-folders of one document appended (and created).
  virtual std::string PathPDFSeparado(const std::string& pasta, const TDocumento&, const std::string& /*modelo*/) const {
    return pasta;
  }
};

}  // namespace dfe
