#pragma once
// TMotorCTe: the CT-e, CT-e OS and GTV-e component on the engine's component base: its
// configuration, its documents, its event batch, the schema look-ups (the document's and its
// modal's), the service addresses and the QR-code address, and the calls to the authority
// through its TWebServices.

#include "engines/cte/ConversaoCTe.h"
#include "engines/core/dfe/DfeComponent.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace dfe {
class IDfeWebServicesDono;
}

namespace cte {

using namespace pcteConversaoCTe;

class TConfiguracoesCTe;
class TConhecimentos;
class TEventoCTe;
class TWebServices;
class TCTe;

class TMotorCTe : public dfe::DfeComponent<dfe::CTeKind, TStatusMotorCTe> {
 public:
  TMotorCTe();
  ~TMotorCTe() override;

  TConfiguracoesCTe& Configuracoes();
  TConhecimentos& Conhecimentos() { return *FConhecimentos; }
  TEventoCTe& EventoCTe() { return *FEventoCTe; }
  TWebServices& WebServices();
  // The component as its calls see it.
  dfe::IDfeWebServicesDono& DonoWebServices();

  // The events one batch may hold; each is sent in a request of its own.
  static constexpr int kMaxEventos = 20;

  // The place whose addresses the calls use: the contingency authority in SVC and EPEC, else the
  // configured state; EPEC in a state without a contingency authority gives an empty place.
  std::string LocalDoServico();
  // The address and version of the layout's service at or below the configured layout version.
  void LerServicoDeParams(TLayOutCTe LayOutServico, double& Versao, std::string& URL);
  // The version of the layout's service in the configured state, as "0.00".
  std::string LerVersaoDeParams(TLayOutCTe LayOutServico);
  using TMotorDFe::LerServicoDeParams;
  using TMotorDFe::LerVersaoDeParams;
  // The consultation page of the state; Versao is not used.
  std::string GetURLConsulta(int CUF, dfeConversao::TpcnTipoAmbiente TipoAmbiente, double Versao = 0);
  // The 36 digits printed beside the key in contingency; raises for a taker document that no
  // CNPJ or CPF could be.
  std::string GerarChaveContingencia(const TCTe& FCTe);

  // Signs, validates and sends the loaded documents: one synchronously (every 4.00 send), up to
  // 50 in a 3.00 batch polled by receipt. Raises with the authority's reason.
  bool Enviar(const std::string& ALote, bool Imprimir = false, bool ASincrono = false);
  bool Enviar(std::int64_t ALote, bool Imprimir = false, bool ASincrono = false) {
    return Enviar(std::to_string(ALote), Imprimir, ASincrono);
  }
  // The situation of the key, or of every loaded document without one; the caller reads
  // WebServices().Consulta().
  bool Consultar(const std::string& AChave = {}, bool AExtrairEventos = false);
  // A cancellation of each loaded document after a situation query for its protocol; a failure
  // keeps its cause and adds the authority's reason.
  bool Cancelamento(const std::string& AJustificativa, std::int64_t ALote = 0);
  // Every event of the batch (at most 20), each in its own request with its own answer.
  bool EnviarEvento(std::int64_t idLote);
  bool Inutilizar(const std::string& ACNPJ, const std::string& AJustificativa, int AAno, int ASerie,
                  int ANumInicial, int ANumFinal);
  bool DistribuicaoDFe(int AcUFAutor, const std::string& ACNPJCPF, const std::string& AultNSU,
                       const std::string& ANSU, const std::string& AchNFe = {});
  bool DistribuicaoDFePorUltNSU(int AcUFAutor, const std::string& ACNPJCPF, const std::string& AultNSU);
  bool DistribuicaoDFePorNSU(int AcUFAutor, const std::string& ACNPJCPF, const std::string& ANSU);
  bool DistribuicaoDFePorChaveCTe(int AcUFAutor, const std::string& ACNPJCPF, const std::string& AchCTe);

  // The status shows the mailing while it runs, and idle again whatever happens.
  void EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                   const std::vector<std::string>* sMensagem = nullptr, const std::vector<std::string>* sCC = nullptr,
                   const std::vector<std::string>* Anexos = nullptr, const std::string* StreamCTe = nullptr,
                   const std::string& NomeArq = {}, const std::vector<std::string>* sReplyTo = nullptr,
                   const std::vector<std::string>* sBCC = nullptr) override;
  // The event batch's XML (written first when it has none) as its UTF-8 bytes.
  bool GravarStream(std::ostream& AStream);

  static bool cStatConfirmado(int AValue);
  static bool cStatProcessado(int AValue);
  static bool cStatCancelado(int AValue);

  std::string GetNomeModeloDFe() override;
  std::string GetNameSpaceURI() override;
  std::string NomeServicoToNomeSchema(const std::string& NomeServico) override;

  // The file of the layout's schema for the version (the highest below it when it has none).
  std::string GerarNomeArqSchema(TLayOutCTe ALayOut, double VersaoServico);
  // The modal schema's file for the modal group the text carries: no search of versions.
  std::string GerarNomeArqSchemaModal(const std::string& AXML, double VersaoServico);
  static TSchemaCTe IdentificaSchemaModal(const std::string& AXML);
  // The schema of a text: the configured kind's document, a voiding, or an event of a type that
  // has one; schErro otherwise.
  TSchemaCTe IdentificaSchema(const std::string& AXML);
  static TSchemaCTe IdentificaSchemaEvento(const std::string& AXML);
  // The event detail's schema file for the version: no search of versions.
  std::string GerarNomeArqSchemaEvento(TSchemaCTe ASchemaEventoCTe, double VersaoServico);

  // The QR code: the state's address, "chCTe=" + key + "&tpAmb=" + 1 or 2, and in FS-DA and EPEC
  // "&sign=" + the key signed with the company certificate.
  std::string GetURLQRCode(int CUF, dfeConversao::TpcnTipoAmbiente TipoAmbiente,
                           dfeConversao::TpcnTipoEmissao TipoEmissao, const std::string& AChaveCTe, double Versao);

 protected:
  std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override;

 private:
  bool RodaDistribuicao(int AcUFAutor, const std::string& ACNPJCPF, const std::string& AultNSU,
                        const std::string& ANSU, const std::string& AchCTe);
  std::unique_ptr<TConhecimentos> FConhecimentos;
  std::unique_ptr<TEventoCTe> FEventoCTe;
  std::unique_ptr<dfe::IDfeWebServicesDono> FDono;
  std::unique_ptr<TWebServices> FWebServices;
};

}  // namespace cte
