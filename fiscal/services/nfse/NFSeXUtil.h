#pragma once
// TNFSeXUtil: the service-invoice driver over the provider engine, for the municipalities of
// kMunicipiosNFSeX; created for one action. This holds what the driver decides on
// its own: how a note is sent, how an RPS is asked for, how a reason is coded and how the
// municipality's errors are shown.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "fiscal/services/nfse/DriverComMotor.h"
#include "nfse/provider/core/NFSeXConversao.h"
#include "nfse/provider/core/NFSeRespostas.h"

namespace qv::data {
class Date;
}
namespace qv::nfe::driver {
struct Espera;
}

namespace nfse::provider {
class TNFSe;
class TNotaFiscal;
namespace danfse {
class TNFSeXDANFSeRL;
}
class TMotorNFSeX;
struct TInfCancelamento;
}  // namespace nfse::provider

namespace qv::servicos {

class TNFSe;

// The engine that serves a company of this municipality.
enum class MotorNFSe { Classico, Provedor };
MotorNFSe MotorDoMunicipio(int ibge);

class TNFSeXUtil final
    : public TDriverComMotor<nfse::provider::TMotorNFSeX, nfse::provider::danfse::TNFSeXDANFSeRL,
                             nfse::provider::TNotaFiscal> {
 public:
  // What the driver decides for a municipality; its engine is that municipality's.
  explicit TNFSeXUtil(int codMunicipio);
  // The driver of the logged company: the engine configured from its municipality and its
  // service-invoice, certificate and proxy settings, homologation or production as they say, at the
  // first call that needs it.
  TNFSeXUtil();
  ~TNFSeXUtil() override;

  const std::string& ProvedorNFSe();

  // "Envio Simplificado": a normal note issued; any note still without protocol then queried.
  void Enviar(TNFSe& pNFSe) override;
  // "Consultar ": the query by RPS, a substituting note not consulted.
  void Consultar(TNFSe& pNFSe) override;
  // True when the municipality accepted the cancellation, which the record then keeps (status 3).
  bool Cancelar(TNFSe& pNFSe) override;
  bool Substitui() const override { return false; }
  void Substituir(TNFSe& pNFSe) override;
  bool ExportaSoAutorizada() const override { return true; }

  // Issues the record's RPS and writes the outcome into it; a record already sent is refused.
  void Emitir(TNFSe& pNFSe);
  // The query by RPS.
  void ConsultaNFSePorRPS(TNFSe& pNFSe);

  // Fills the engine's list with the record's note alone.
  void PreencheNFSe(const TNFSe& pNFSe);

  // How the reason of a cancellation is asked (code and text; nothing when the user gave up); the
  // reason window unless set.
  using PedeMotivo = std::function<std::optional<std::pair<int, std::string>>()>;
  static void SetPedeMotivo(PedeMotivo f);

  int CodMunicipio() const { return codMunicipio_; }

  // One RPS per request where the municipality takes only that; the engine's choice elsewhere.
  nfse::provider::TmodoEnvio ModoEnvio() const;
  // The RPS number a query by RPS sends: the issue year and the number in 11 digits where the
  // municipality numbers its RPS so, the number as it is elsewhere.
  std::string NumeroRpsConsulta(const qv::data::Date& emissao, std::int64_t numeroRps) const;
  // The reason's code as the provider takes it: Sigep's letters ("OU" for "Outros"), the code's
  // decimal text for the others.
  static std::string CodigoCancelamento(nfse::provider::TnfseProvedor provedor, int codigo);
  // One line per error: "Código: " code "; Erro: " text "; Correção: " correction.
  static std::string LinhasErro(const nfse::provider::TNFSeEventoCollection& erros);

  // A successful issue into the record: the issued note's XML, the batch, the protocol (the
  // verification code when the reply has none), the municipality's number and status 2.
  static void RegistraEmissao(TNFSe& nota, const nfse::provider::TNFSeEmiteResponse& r, const std::string& xml);
  // The status a query leaves: 2 in force, 3 cancelled, 4 anything else; and the line that says it.
  static int SituacaoDaConsulta(nfse::provider::TStatusNFSe s);
  // The RPS status a note is filled with: cancelled for a cancelled note, normal for any other.
  static nfse::provider::TStatusRPS StatusRps(int situacao);
  static std::string_view TextoSituacao(nfse::provider::TStatusNFSe s);

  // The cancellation request of the record's note, from the record and the note its stored XML
  // loaded into the engine: the batch is the engine list's when it has one, else the record's.
  static nfse::provider::TInfCancelamento PedidoCancelamento(const TNFSe& registro,
                                                            const nfse::provider::TNFSe& carregada,
                                                            const std::string& codigo, const std::string& motivo,
                                                            const std::string& loteDaLista);

 private:
  void Configura() override;
  bool ConsultaRps(TNFSe& r);
  bool ConsultaNacional(TNFSe& r);
  // The national platform's cancellation event of the note, by its key; true once registered (the wait
  // then closed).
  bool CancelaNacional(TNFSe& r, const std::pair<int, std::string>& motivo, qv::nfe::driver::Espera& espera);
  bool RegistraConsulta(TNFSe& r, const std::string& protocolo);

  int codMunicipio_;
  std::string provedorNFSe_;
};

}  // namespace qv::servicos
