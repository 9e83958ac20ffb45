#pragma once
// DfePrintBlocks: what the main printout of every kind (DANFE, DACTE, DAMDFE) shows alike about
// its document: the status marks (not sent, cancelled, denied, another reason, homologation) and
// the caption of the protocol area, from the protocol's code and the kind's status sets; each
// kind gives its texts, since the document's name and gender differ.

#include <span>
#include <string>

namespace dfe {
struct DfeKind;
}

namespace printouts {

// A kind's texts of its status marks.
struct DfeTextosStatus {
  const char* cancelado;       // "NF-e CANCELADA"
  const char* naoEnviado;      // "NF-E NÃO ENVIADA PARA SEFAZ"
  const char* naoProtocolado;  // the homologation band of a document not sent, portrait only
  const char* denegado;        // "NF-e DENEGADA"
  const char* homologacao;     // "AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"
};

// What a document's protocol makes its printout show.
struct DfeStatusImpresso {
  std::string texto;
  bool textoVisivel = true;
  std::string legendaProtocolo = "PROTOCOLO DE AUTORIZAÇÃO DE USO";
  bool protocoloVisivel = true;
  std::string faixa;  // the grey band's text
  std::string homologacao;
};

struct DfeSituacaoDocumento {
  bool cancelado = false;    // the printout was asked to show it cancelled
  int cStat = 0;             // the protocol's code (0: none)
  std::string xMotivo;
  bool deveTerProtocolo = true;  // its emission form sends it to the authority before printing
  bool homologacao = false;
  bool paisagem = false;
};

// `denegados`: the codes of a denial.
DfeStatusImpresso DfeStatusDoDocumento(const dfe::DfeKind& kind, const DfeTextosStatus& textos,
                                       std::span<const int> denegados, const DfeSituacaoDocumento& s);

}  // namespace printouts
