#pragma once
// TZIRoCTe: the CT-e, CT-e OS and GTV-e component on the engine's component base: its
// configuration, its documents, the schema look-ups (the document's and its modal's) and the
// QR-code address. The web services come with their own classes.

#include "fiscal/cte/engine/ConversaoCTe.h"
#include "fiscal/engine/comp/ZIRoDFe.h"

#include <memory>
#include <string>

namespace cte {

class TConfiguracoesCTe;
class TConhecimentos;

class TZIRoCTe : public TZIRoDFe {
 public:
  TZIRoCTe();
  ~TZIRoCTe() override;

  TConfiguracoesCTe& Configuracoes();
  TConhecimentos& Conhecimentos() { return *FConhecimentos; }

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
  std::unique_ptr<TConhecimentos> FConhecimentos;
};

}  // namespace cte
