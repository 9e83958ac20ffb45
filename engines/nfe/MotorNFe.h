#pragma once

// The NF-e and NFC-e component: the container of documents, the event batch, the voiding
// record, the link to a DANFE printout and the set of web services, plus the answers the
// services and printouts ask of it (schemas, addresses, status classes, contingency key).
#include "engines/core/DFeConversaoNFe.h"
#include "engines/core/comp/MotorDFe.h"
#include "engines/core/dfe/DfeComponent.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/nfe/EventoNFe.h"
#include "engines/nfe/NFeTipos.h"
#include "engines/nfe/NFeException.h"
#include "engines/nfe/NFeImpressaoFonte.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace nfe {

class TNFe;
class TNotasFiscais;
class TConfiguracoesNFe;
// The web-service set; declared and built with the services themselves (NFeWebServices.h).
class TWebServices;

// The component speaks the engine's code tables.
using dfeConversaoNFe::TStatusMotorNFe;
using dfeConversaoNFe::TSchemaNFe;
using dfeConversaoNFe::TLayOut;
using dfeConversao::TpcnIndOperacao;
using dfeConversaoNFe::LayOutToSchema;
using dfeConversaoNFe::LayOutToServico;
using dfeConversaoNFe::SchemaNFeToStr;

// What the component needs of a linked DANFE/DANFCe printout. The printout implements it and
// receives the component as its source of documents (SetMotorNFe).
class INFeDANFE {
 public:
  virtual ~INFeDANFE() = default;
  virtual void VincularMotorNFe(printouts::TNFeImpressaoFonte* AFonte) = 0;
  virtual TpcnTipoImpressao TipoDANFE() const = 0;
  virtual std::string ArquivoPDF() const = 0;
  // ANFe null: every document of the linked component.
  virtual void ImprimirDANFE(const TNFe* ANFe) = 0;
  virtual void ImprimirDANFECancelado(const TNFe* ANFe) = 0;
  virtual void ImprimirDANFEResumido(const TNFe* ANFe) = 0;
  virtual void ImprimirDANFEPDF(const TNFe* ANFe) = 0;
  virtual void ImprimirDANFEPDF(std::ostream* AStream, const TNFe* ANFe) = 0;
  virtual void ImprimirDANFEResumidoPDF(const TNFe* ANFe) = 0;
  virtual void ImprimirDANFEResumidoPDF(std::ostream* AStream, const TNFe* ANFe) = 0;
  virtual void ImprimirEVENTO(const TNFe* ANFe) = 0;
  virtual void ImprimirEVENTOPDF(const TNFe* ANFe) = 0;
  virtual void ImprimirINUTILIZACAO(const TNFe* ANFe) = 0;
  virtual void ImprimirINUTILIZACAOPDF(const TNFe* ANFe) = 0;
};

class TCartaCorrecao {
 public:
  TEventoNFe CCe;
};

class TMotorNFe : public dfe::DfeComponent<dfe::NFeKind, dfeConversaoNFe::TStatusMotorNFe>,
                 public printouts::TNFeImpressaoFonte {
 public:
  TMotorNFe();
  ~TMotorNFe() override;

  TConfiguracoesNFe& Configuracoes();
  TNotasFiscais& NotasFiscais() { return *FNotasFiscais; }
  const TNotasFiscais& NotasFiscais() const { return *FNotasFiscais; }
  TCartaCorrecao& CartaCorrecao() { return FCartaCorrecao; }
  TEventoNFe& EventoNFe() { return FEventoNFe; }
  const TEventoNFe& EventoNFe() const { return FEventoNFe; }
  printouts::TInutNFeImpressao& InutNFe() { return FInutNFe; }

  // The linked printout (not owned). The printout's owner unlinks it (SetDANFE(nullptr)) before
  // destroying it.
  INFeDANFE* DANFE() const { return FDANFE; }
  void SetDANFE(INFeDANFE* AValue);


  // The web-service set. The component builds it on first use through the factory the services
  // register (RegistrarFabricaWebServices); without one it raises ENFeException.
  TWebServices& WebServices();
  bool TemWebServices() const { return FWebServices != nullptr; }
  void SetWebServices(std::shared_ptr<TWebServices> AValue) { FWebServices = std::move(AValue); }
  using TFabricaWebServices = std::function<std::shared_ptr<TWebServices>(TMotorNFe&)>;
  static void RegistrarFabricaWebServices(TFabricaWebServices AFabrica);


  // True selects the authorisation services and schemas, false the reception ones.
  static bool EhAutorizacao(double AVersao, int AModelo, int AUFCodigo);
  static TSchemaNFe IdentificaSchema(const std::string& AXML);
  std::string GerarNomeArqSchema(TLayOut ALayOut, double VersaoServico);
  std::string GerarNomeArqSchemaEvento(TSchemaNFe ASchemaEventoNFe, double VersaoServico);
  std::string NomeServicoToNomeSchema(const std::string& NomeServico) override;
  std::string GetNomeModeloDFe() override;

  using TMotorDFe::LerServicoDeParams;
  using TMotorDFe::LerVersaoDeParams;
  void LerServicoDeParams(TLayOut LayOutServico, double& Versao, std::string& URL, std::string& Servico,
                          std::string& SoapAction);
  void LerServicoDeParams(TLayOut LayOutServico, double& Versao, std::string& URL);
  std::string LerVersaoDeParams(TLayOut LayOutServico);

  // The QR-code version used for a layout version.
  static TpcnVersaoQrCode AjustarVersaoQRCode(TpcnVersaoQrCode AVersaoQRCode, double AVersaoXML);
  // The NFC-e QR-code text and the consultation address (empty when the state has none). The
  // QR code needs the CSC and its id: without them it raises ENFeException.
  std::string GetURLConsultaNFCe(int CUF, TpcnTipoAmbiente ATipoAmbiente, double AVersaoNFCe) const override;
  std::string GetURLQRCode(int CUF, TpcnTipoAmbiente ATipoAmbiente, const std::string& AChaveNFe,
                           const std::string& DestCNPJCPF, dfe::TDateTime DataHoraEmissao, Currency ValorTotalNF,
                           Currency ValorTotalICMS, const std::string& DigestValue, double VersaoNFe) const;
  std::string GetURLQRCode(const TNFe& ANFe) const override;
  // The 36-digit data of a DANFE in FS-DA form.
  std::string GerarChaveContingencia(const TNFe& FNFe) const override;

  // printouts::TNFeImpressaoFonte
  int NotasCount() const override;
  const TNFe& Nota(int i) const override;
  int EventosCount() const override { return FEventoNFe.Evento.Count(); }
  const TInfEventoCollectionItem& Evento(int i) const override { return FEventoNFe.Evento[i]; }
  const printouts::TInutNFeImpressao& InutNFe() const override { return FInutNFe; }
  std::string GetNomeModeloDFe() const override;

  // Operations that run the web services. They are defined with the services themselves.
  bool Enviar(std::int64_t ALote, bool Imprimir = true, bool Sincrono = false, bool Zipado = false);
  bool Enviar(const std::string& ALote, bool Imprimir = true, bool Sincrono = false, bool Zipado = false);
  bool Cancelamento(const std::string& AJustificativa, int ALote = 0);
  bool Consultar(const std::string& AChave = {}, bool AExtrairEventos = false);
  bool EnviarCartaCorrecao(int idLote);
  bool EnviarEvento(int idLote);
  bool Inutilizar(const std::string& ACNPJ, std::string AJustificativa, int AAno, int ASerie, int ANumInicial,
                  int ANumFinal);
  bool AdministrarCSC(const std::string& ARaizCNPJ, TpcnIndOperacao AIndOP, int AIdCSC, const std::string& ACodigoCSC);
  bool DistribuicaoDFe(int AcUFAutor, const std::string& ACNPJCPF, const std::string& AultNSU,
                       const std::string& ANSU, const std::string& AchNFe = {});
  bool DistribuicaoDFePorUltNSU(int AcUFAutor, const std::string& ACNPJCPF, const std::string& AultNSU);
  bool DistribuicaoDFePorNSU(int AcUFAutor, const std::string& ACNPJCPF, const std::string& ANSU);
  bool DistribuicaoDFePorChaveNFe(int AcUFAutor, const std::string& ACNPJCPF, const std::string& AchNFe);

  void ImprimirEvento();
  void ImprimirEventoPDF();
  void ImprimirInutilizacao();
  void ImprimirInutilizacaoPDF();
  void EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                   const std::vector<std::string>* sMensagem = nullptr, const std::vector<std::string>* sCC = nullptr,
                   const std::vector<std::string>* Anexos = nullptr, const std::string* StreamNFe = nullptr,
                   const std::string& NomeArq = {}, const std::vector<std::string>* sReplyTo = nullptr,
                   const std::vector<std::string>* sBCC = nullptr) override;
  void EnviarEmailEvento(const std::string& sPara, const std::string& sAssunto,
                         const std::vector<std::string>* sMensagem = nullptr,
                         const std::vector<std::string>* sCC = nullptr,
                         const std::vector<std::string>* Anexos = nullptr,
                         const std::vector<std::string>* sReplyTo = nullptr);

 protected:
  std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override;

 private:
  std::unique_ptr<TNotasFiscais> FNotasFiscais;
  TCartaCorrecao FCartaCorrecao;
  TEventoNFe FEventoNFe;
  printouts::TInutNFeImpressao FInutNFe;
  INFeDANFE* FDANFE = nullptr;
  std::shared_ptr<TWebServices> FWebServices;
};

}  // namespace nfe
