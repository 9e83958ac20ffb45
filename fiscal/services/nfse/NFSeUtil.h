#pragma once
// TNFSeUtil: the service-invoice driver over the classic engine, for every municipality the
// provider engine does not serve; created for one action. This holds where its files live, what
// the "Envio Simplificado" setting asks of a send, and its own numbering.

#include <filesystem>
#include <string_view>
#include <vector>

#include "nfse/classic/pnfsConversao.h"

namespace qv::servicos {

// The engines' folders under the install root.
struct PastasNFSe {
  std::filesystem::path arqIni;    // the municipality and provider files supplied with the installation
  std::filesystem::path arquivos;  // what the engine generates
  std::filesystem::path xml;       // notes and cancellations
  std::filesystem::path log;       // the envelopes saved when the log is on
  std::filesystem::path pdf;
  std::filesystem::path logoPrefeitura;
  std::filesystem::path logo;
  // The schemas of a provider, as the engine takes them: its own folder, with a trailing separator.
  std::filesystem::path Schemas(std::string_view provedor) const;
  // `caminhoPDF` from the configuration when that folder exists, the default PDF folder otherwise.
  std::filesystem::path PastaPDF(std::string_view caminhoPDF) const;

  static PastasNFSe DaInstalacao();
};

// What a successful send does after it: print the note, offer to mail it. The setting holds ";"
// and the comma-separated indexes of the ticked boxes (0 "Imprime", 1 "Envia Email").
struct EnvioSimplificado {
  bool imprime = false;
  bool enviaEmail = false;
  static EnvioSimplificado De(std::string_view configuracaoenvio);
};

class TNFSeUtil {
 public:
  // [series, number, RPS series, RPS number] of a new note: the last number plus 1, or at the
  // series' last number the next series; the RPS pair as the numbering query gives it.
  static std::vector<int> GeraSerieNumero(int pSerie);
  // The RPS status a note is filled with: cancelled for a cancelled note, normal for any other.
  static nfse::classic::TnfseStatusRPS StatusRps(int situacao);
  // The status a batch query leaves on a note the municipality processed: 2 in force, 3 cancelled.
  static int SituacaoDaConsulta(nfse::classic::TnfseStatusRPS status);
};

}  // namespace qv::servicos
