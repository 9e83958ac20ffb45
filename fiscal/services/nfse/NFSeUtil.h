#pragma once
// TNFSeUtil: the service-invoice driver over the classic engine, for every municipality the
// provider engine does not serve; created for one action. This also holds where both engines'
// files live.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fiscal/services/nfse/DriverComMotor.h"
#include "nfse/classic/pnfsConversao.h"

namespace nfse::classic {
class NotaFiscal;
class TMotorNFSeClassico;
namespace danfse {
class TNFSeDANFSeRL;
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

// The classic engine's driver: the RPS sent as a batch of one, the batch queried, the
// substitution and the cancellation, over the municipality's parameter files.
class TNFSeUtil final
    : public TDriverComMotor<nfse::classic::TMotorNFSeClassico, nfse::classic::danfse::TNFSeDANFSeRL,
                             nfse::classic::NotaFiscal> {
 public:
  // The driver of the logged company; its engine is set up from the company's municipality and its
  // service-invoice, certificate, proxy and mail settings at the first call that needs it.
  TNFSeUtil();
  ~TNFSeUtil() override;

  const std::string& ProvedorNFSe();

  // "Envio Simplificado": a substituting record through Substituir, any other through EnviaLote.
  void Enviar(TNFSe& pNFSe) override;
  // "Consultar ": a substituting record through ConsultaSubstituicao, any other its batch query.
  void Consultar(TNFSe& pNFSe) override;
  // True when the engine accepted the cancellation; the batch query then refines the status.
  bool Cancelar(TNFSe& pNFSe) override;
  bool Substitui() const override { return true; }
  // The note of the record's RPS number replaced by the record's RPS, with the reason the user gives.
  void Substituir(TNFSe& pNFSe) override;
  bool ExportaSoAutorizada() const override { return false; }

  // The record's RPS sent as a batch of one, the batch queried and the outcome written back; a
  // record already issued is refused.
  void EnviaLote(TNFSe& pNFSe);
  // The batch query of the record's batch and protocol.
  void ConsultaLote(TNFSe& pNFSe);
  // The note this record substitutes queried, then this one.
  void ConsultaSubstituicao(TNFSe& pNFSe);
  // The XML of several stored notes mailed in one message to the address the user types; false
  // with none given or when the user gives up.
  bool EnviaEmailVariosXml(const std::vector<const TNFSe*>& pListaNFSe);
  // The RPS the record would produce checked by the engine's rules and signature, the outcome told.
  void Validar(TNFSe& pNFSe);
  // Fills the engine's list with the record's RPS alone.
  void PreencheNFSe(const TNFSe& pNFSe);

  // How the driver waits between the send and the batch query (5 s); the tests count instead.
  static void SetAguardar(std::function<void(unsigned)> f);

  // The RPS status a note is filled with: cancelled for a cancelled note, normal for any other.
  static nfse::classic::TnfseStatusRPS StatusRps(int situacao);
  // The status a batch query leaves on a note the municipality processed: 2 in force, 3 cancelled.
  static int SituacaoDaConsulta(nfse::classic::TnfseStatusRPS status);

 private:
  void Configura() override;
  // The batch query's reply into the record when the batch was processed and brought the note; true
  // then.
  bool RegistraConsulta(TNFSe& r, bool somaStatus);

  std::string provedorNFSe_;
};

}  // namespace qv::servicos
