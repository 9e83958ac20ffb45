#pragma once
// TZIRoMDFe: the MDF-e component: owner of the configuration, the signing facade and the
// manifests, and the home of the MDF-e schema names and QR-code address. The calls to the
// authority stand on it.

#include "fiscal/engine/comp/ZIRoDFe.h"
#include "fiscal/mdfe/engine/ConversaoMDFe.h"

#include <memory>
#include <string>

namespace mdfe {

class TConfiguracoesMDFe;
class TManifestos;

class TZIRoMDFe : public TZIRoDFe {
 public:
  TZIRoMDFe();
  ~TZIRoMDFe() override;

  TConfiguracoesMDFe& Configuracoes();
  TManifestos& Manifestos() { return *FManifestos; }

  TStatusZIRoMDFe Status() const { return FStatus; }
  void SetStatus(TStatusZIRoMDFe s);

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
  TStatusZIRoMDFe FStatus = stMDFeIdle;
};

}  // namespace mdfe
