#pragma once
// TNFSeUtil: the service-invoice driver over the classic engine, for every municipality the
// provider engine does not serve; created for one action. This holds where its files live, what
// the "Envio Simplificado" setting asks of a send, and its own numbering.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "nfse/classic/pnfsConversao.h"

namespace nfse::classic {
class TZIRoNFSe;
namespace danfse {
class TZIRoNFSeDANFSeRL;
}
}  // namespace nfse::classic

namespace qv::servicos {

class TNFSe;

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
  // The driver of the logged company: the engine set up from its municipality's parameter files and
  // its service-invoice, certificate, proxy and mail settings.
  TNFSeUtil();
  ~TNFSeUtil();
  TNFSeUtil(const TNFSeUtil&) = delete;
  TNFSeUtil& operator=(const TNFSeUtil&) = delete;

  nfse::classic::TZIRoNFSe& NFSe() { return *motor_; }
  nfse::classic::danfse::TZIRoNFSeDANFSeRL& DANFE() { return *danfe_; }
  const std::string& ProvedorNFSe() const { return provedorNFSe_; }
  bool EnvioSimplificadoImprime = false;
  bool EnvioSimplificadoEnviaEmail = false;

  // The record's RPS sent as a batch of one, the batch queried and the outcome written back; a
  // record already issued is refused.
  void Enviar(TNFSe& pNFSe);
  // The batch query of the record's batch and protocol; the flag changes nothing.
  void Consulta(TNFSe& pNFSe, bool IsNFSeEmpty);
  // The note this record substitutes queried, then this one.
  void ConsultaSubstituicao(TNFSe& pNFSe);
  // The note of the record's RPS number replaced by the record's RPS, with the reason the user gives.
  void Substituir(TNFSe& pNFSe);
  // True when the engine accepted the cancellation; the batch query then refines the status.
  bool Cancelar(TNFSe& pNFSe);
  // The stored note's DANFSe through the printout.
  void Imprimir(std::int64_t pCodigoNFSe);
  // The stored note's DANFSe as PDF in a folder the user picks; nothing when none was picked.
  void ExportarPDF(std::int64_t pCodigo);
  void ExportarPDFEvento(std::int64_t) {}
  // The record's authorised note mailed to the address the user confirms, its XML and PDF attached.
  void EnviaEmail(const TNFSe& pNFSe);
  // The XML of several stored notes mailed in one message to the address the user types; false
  // with none given or when the user gives up.
  bool EnviaEmailVariosXml(const std::vector<const TNFSe*>& pListaNFSe);
  // The RPS the record would produce checked by the engine's rules and signature, the outcome told.
  void Validar(TNFSe& pNFSe);
  // Fills the engine's list with the record's RPS alone.
  void PreencheNFSe(const TNFSe& pNFSe);

  // How the driver waits between the send and the batch query (5 s); the tests count instead.
  static void SetAguardar(std::function<void(unsigned)> f);

  // [series, number, RPS series, RPS number] of a new note: the last number plus 1, or at the
  // series' last number the next series; the RPS pair as the numbering query gives it.
  static std::vector<int> GeraSerieNumero(int pSerie);
  // The RPS status a note is filled with: cancelled for a cancelled note, normal for any other.
  static nfse::classic::TnfseStatusRPS StatusRps(int situacao);
  // The status a batch query leaves on a note the municipality processed: 2 in force, 3 cancelled.
  static int SituacaoDaConsulta(nfse::classic::TnfseStatusRPS status);

 private:
  void Configura();
  void CarregaArmazenada(std::int64_t pCodigoNFSe);
  // The batch query's reply into the record when the batch was processed; true then.
  bool RegistraConsulta(TNFSe& r, bool somaStatus);
  // A batch that went out and whose outcome was not read: status 1 with its batch and protocol.
  static void RegistraLoteEmProcessamento(TNFSe& r, int lote, const std::string& protocolo);

  std::string provedorNFSe_;
  std::unique_ptr<nfse::classic::TZIRoNFSe> motor_;
  std::unique_ptr<nfse::classic::danfse::TZIRoNFSeDANFSeRL> danfe_;
};

}  // namespace qv::servicos
