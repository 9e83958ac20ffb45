#pragma once
// DfePrintoutComponent: what the printout component of every kind (DANFE, DACTE, DAMDFE) does
// around its layouts: the PDF name of each document of a call (NomeDocumento or the key's name,
// in its own folder or in PathPDF, and "-2", "-3"... for the second and later documents written
// under one name, so none replaces another), the list of files a call wrote (ArquivoPDF), one PDF
// of every document for a stream, printing or previewing, and events paired with their documents
// by key.

#include "engines/printouts/DFeReport.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace report {
struct Report;
}

namespace printouts {

class DfePrintoutComponent : public TDFeReport {
 public:
  std::string ArquivoPDFDocumento(const std::string& nomePadrao, int ordem = 0) const;

  // An event and the document it is about (null when the call has none of its key).
  template <class Evento, class Documento>
  struct Par {
    const Evento* evento;
    const Documento* documento;
  };
  // Every event with the document of its key, or with `documento` when one is given.
  template <class Evento, class Documento, class ChaveEvento, class ChaveDocumento>
  static std::vector<Par<Evento, Documento>> ParesEventos(const std::vector<const Evento*>& eventos,
                                                          const std::vector<const Documento*>& documentos,
                                                          const Documento* documento, ChaveEvento chaveEvento,
                                                          ChaveDocumento chaveDocumento) {
    std::vector<Par<Evento, Documento>> pares;
    for (const Evento* ev : eventos) {
      const Documento* d = documento;
      if (!d)
        for (const Documento* candidato : documentos)
          if (chaveDocumento(*candidato) == chaveEvento(*ev)) {
            d = candidato;
            break;
          }
      pares.push_back({ev, d});
    }
    return pares;
  }

 protected:
  // Writes `n` PDFs, each by `gravar(i)`, which answers the file it wrote; ArquivoPDF lists them
  // as they are written, so a failure leaves the list of those written.
  void GravarPDFs(std::size_t n, const std::function<std::string(std::size_t i)>& gravar);
  // Every report into one PDF on the stream.
  static void GravarStream(const std::vector<const report::Report*>& relatorios, std::ostream& out);
  // Printed, or previewed when MostraPreview is on.
  void Emitir(const std::vector<const report::Report*>& relatorios, const std::string& titulo) const;
  static std::vector<const report::Report*> Ponteiros(const std::vector<report::Report>& v);
};

}  // namespace printouts
