#pragma once
// DfeEventPrintout and DfeVoidingPrintout: the printout of an event of any kind (cancellation, correction letter, EPEC,
// manifests...): title, the document the event is about with its key barcode, the event and its
// registration, the justification, the parties, the conditions or description, the correction and
// the system line. A kind fills in what it shows: its per-type titles and texts and its parties.
// And the one page of a number voiding the authority confirmed.

#include "engines/core/DFeConversao.h"
#include "engines/core/DFeDateTime.h"

#include <optional>
#include <string>
#include <vector>

namespace report {
struct Report;
}

namespace printouts {

class TDFeReport;

struct DfeEventoImpressao {
  std::optional<std::string> tituloRelatorio;  // the PDF's title
  std::string titulo;                          // by the event's type
  // The two lines under the title; a kind may word them by the event's type.
  std::string linha2 = "Não possui valor fiscal. Simples representação do evento indicado abaixo.";
  std::string linha3 = "CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA.";
  std::string documento;                       // the caption of the document's block
  std::string chave;                           // the key's characters
  std::string chaveBarras;                     // the barcode's text
  int cOrgao = 0;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taProducao;
  dfe::TDateTime dhEvento = 0, dhRegEvento = 0;
  std::string tipoEvento, descEvento, versaoEvento, xMotivo, nProt;
  int nSeqEvento = 0, cStat = 0;

  bool comJustificativa = false;
  std::string justificativa;
  // A party of the document: its band, three rows of framed cells, values as printed.
  struct Parte {
    std::string banda, prefixo, titulo, xNome, documento, endereco, bairro, cep, municipio, fone, uf, ie;
  };
  std::vector<Parte> partes;
  bool comCondicoes = false;
  std::string tituloCondicoes, condicoes;
  bool condicoesTabuladas = false;  // a description in columns: fixed-width font
  bool comCorrecao = false;
  std::string correcao;
};

// The fonts the printout component chose.
struct DfeImpressaoFontes {
  std::string familia = "Arial";
  bool negrito = false;
  bool monoespacada = false;
  std::string marcaDagua;  // an image drawn under the page, when the file exists
};

// The environment as the printouts show it.
std::string DfeAmbienteImpresso(dfeConversao::TpcnTipoAmbiente a);

// A number voiding as its printout shows it.
struct DfeInutilizacaoImpressao {
  std::string titulo;  // "INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E"
  int cUF = 0, modelo = 0, serie = 0, ano = 0, numeroInicial = 0, numeroFinal = 0, cStat = 0;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taProducao;
  std::string nProt, xMotivo, xJust;
  dfe::TDateTime dhRecbto = 0;
};

class DfeVoidingPrintout {
 public:
  static report::Report Retrato(const TDFeReport& config, const DfeImpressaoFontes& fontes,
                                const DfeInutilizacaoImpressao& inut);
};

class DfeEventPrintout {
 public:
  static report::Report Retrato(const TDFeReport& config, const DfeImpressaoFontes& fontes,
                                const DfeEventoImpressao& ev);
};

}  // namespace printouts
