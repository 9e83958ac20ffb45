#pragma once
// TMotorMDFe: the MDF-e component: owner of the configuration, the signing facade and the
// manifests, and the home of the MDF-e schema names and QR-code address. The calls to the
// authority stand on it.

#include "engines/core/comp/MotorDFe.h"
#include "engines/mdfe/ConversaoMDFe.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace pmdfeMDFe {
class TMDFe;
}

namespace mdfe {

class TConfiguracoesMDFe;
class TManifestos;
class TEventoMDFe;
class TMDFeConsultaMDFeNaoEnc;
class TWebServices;

// What the component needs of a linked DAMDFE printout. The printout implements it and links
// itself (SetDAMDFE); its owner unlinks it (SetDAMDFE(nullptr)) before it goes. A null manifest
// prints every loaded one; the events print from the component's event batch.
class IMDFeDAMDFE {
 public:
  virtual ~IMDFeDAMDFE() = default;
  virtual void ImprimirDAMDFE(const pmdfeMDFe::TMDFe* AMDFe) = 0;
  virtual void ImprimirDAMDFEPDF(const pmdfeMDFe::TMDFe* AMDFe) = 0;
  virtual void ImprimirEVENTO(const pmdfeMDFe::TMDFe* AMDFe) = 0;
  virtual void ImprimirEVENTOPDF(const pmdfeMDFe::TMDFe* AMDFe) = 0;
  // The file of the last PDF made.
  virtual std::string ArquivoPDF() const = 0;
};

class TMotorMDFe : public TMotorDFe {
 public:
  TMotorMDFe();
  ~TMotorMDFe() override;

  TConfiguracoesMDFe& Configuracoes();
  TManifestos& Manifestos() { return *FManifestos; }
  TEventoMDFe& EventoMDFe() { return *FEventoMDFe; }
  TWebServices& WebServices() { return *FWebServices; }

  // Signs, validates and sends the one loaded manifest, synchronously or by receipt; true when
  // authorised. More than one manifest, or a message over 1,048,576 characters, is refused
  // before sending. `Imprimir` prints the authorised manifest once a printout is linked.
  bool Enviar(std::int64_t ALote, bool Imprimir = false, bool ASincrono = true);
  bool Enviar(const std::string& ALote, bool Imprimir = false, bool ASincrono = true);
  // The situation of the key (the loaded manifests are then dropped), or of each loaded manifest,
  // which the answer brings to its state; `AExtrairEventos` saves each event it lists.
  bool Consultar(const std::string& AChave = {}, bool AExtrairEventos = false);
  // Sends the one event of the batch (the authority takes one per request): a sequence of 0
  // goes as 1, the environment is the configured one, a cancellation without its protocol takes
  // the loaded manifest's or asks the authority for it. False with the authority's reason.
  bool EnviarEvento(std::int64_t idLote);
  // One cancellation per loaded manifest, each after a situation query for its protocol; a
  // failure keeps its cause and adds the authority's reason.
  bool Cancelamento(const std::string& AJustificativa, std::int64_t ALote = 0);
  // The manifests the CNPJ or CPF still has open; raises with the authority's reason.
  TMDFeConsultaMDFeNaoEnc& ConsultarMDFeNaoEnc(const std::string& ACNPJCPF);
  // The documents of interest to the CNPJ or CPF after the last NSU received, or of one NSU;
  // raises with the authority's reason. By key the authority has no such service yet.
  bool DistribuicaoDFePorUltNSU(const std::string& ACNPJCPF, const std::string& AultNSU);
  bool DistribuicaoDFePorNSU(const std::string& ACNPJCPF, const std::string& ANSU);
  bool DistribuicaoDFePorChaveMDFe(const std::string& ACNPJCPF, const std::string& AchMDFe);
  // The consultation page of the state and environment.
  std::string GetURLConsulta(int CUF, dfeConversao::TpcnTipoAmbiente TipoAmbiente, double Versao = 0);

  // The linked printout (not owned); none prints nothing on a send and refuses the event prints.
  IMDFeDAMDFE* DAMDFE() const { return FDAMDFE; }
  void SetDAMDFE(IMDFeDAMDFE* AValue) { FDAMDFE = AValue; }
  // Raise "Componente DAMDFE não associado." without a linked printout.
  void ImprimirEvento();
  void ImprimirEventoPDF();
  // The event batch's processed event as the authority registered it (procEventoMDFe), else the
  // batch as written.
  bool GravarStream(std::ostream& AStream);
  void EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                   const std::vector<std::string>* sMensagem = nullptr, const std::vector<std::string>* sCC = nullptr,
                   const std::vector<std::string>* Anexos = nullptr, const std::string* StreamNFe = nullptr,
                   const std::string& NomeArq = {}, const std::vector<std::string>* sReplyTo = nullptr,
                   const std::vector<std::string>* sBCC = nullptr) override;
  // The event's PDF (through the linked printout) and its XML (GravarStream), named by the event's Id.
  void EnviarEmailEvento(const std::string& sPara, const std::string& sAssunto,
                         const std::vector<std::string>* sMensagem = nullptr,
                         const std::vector<std::string>* sCC = nullptr,
                         const std::vector<std::string>* Anexos = nullptr,
                         const std::vector<std::string>* sReplyTo = nullptr);

  TStatusMotorMDFe Status() const { return FStatus; }
  void SetStatus(TStatusMotorMDFe s);

  std::string GetNomeModeloDFe() override;
  std::string GetNameSpaceURI() override;
  std::string NomeServicoToNomeSchema(const std::string& NomeServico) override;

  // The full name of the layout's schema file at or below the version; empty when none.
  std::string GerarNomeArqSchema(TLayOutMDFe ALayOut, double VersaoServico);
  // The schema file of the modal the XML carries; empty for version 0.
  std::string GerarNomeArqSchemaModal(const std::string& AXML, double VersaoServico);
  TSchemaMDFe IdentificaSchema(const std::string& AXML);
  TSchemaMDFe IdentificaSchemaModal(const std::string& AXML);

  // The portal address, "chMDFe=" + key + "&tpAmb=" + environment, and in contingency the
  // signature of the key made with the company's certificate ("&sign=").
  std::string GetURLQRCode(int CUF, dfeConversao::TpcnTipoAmbiente TipoAmbiente,
                           dfeConversao::TpcnTipoEmissao TipoEmissao, const std::string& AChaveMDFe, double Versao);

  bool cStatConfirmado(int AValue) const;
  bool cStatProcessado(int AValue) const;
  bool cStatCancelado(int AValue) const;

 protected:
  std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override;

 private:
  std::unique_ptr<TManifestos> FManifestos;
  std::unique_ptr<TEventoMDFe> FEventoMDFe;
  std::unique_ptr<TWebServices> FWebServices;
  IMDFeDAMDFE* FDAMDFE = nullptr;
  IMDFeDAMDFE& DAMDFEAssociado();
  bool ExecutarDistribuicaoDFe(const std::string& ACNPJCPF, const std::string& AultNSU, const std::string& ANSU);
  TStatusMotorMDFe FStatus = stMDFeIdle;
};

}  // namespace mdfe
