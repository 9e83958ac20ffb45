#pragma once
// Agili: its own RPS ("Rps" / "InfDeclaracaoPrestacaoServico", TNFSeW_Agili) and note reader
// (TNFSeR_Agili), with negative codes for regime, responsibility, exigibility and RPS type; the provider
// builds every request as literal XML (the issuer named by its 32-character access key, the municipality by
// its CNPJ) and posts it plainly as "application/xml"; nothing is signed, every message of a reply is an error.

#include "nfse/provider/core/NFSeProviderProprio.h"
#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NFSeWClass.h"
#include "nfse/provider/core/NFSeXWebservice.h"

#include <memory>
#include <string>

namespace dfe {
class TXmlNode;
}

namespace nfse::provider {

inline constexpr const char* kNameSpaceAgili = "http://www.agili.com.br/nfse_v_1.00.xsd";

class TNFSeW_Agili : public TNFSeWClass {
 public:
  TNFSeW_Agili(INFSeXProvider& AOwner, TNFSe& ANFSe);
  bool GerarXml() override;

  std::string FpAtividadeEconomica = "CodigoCnaeAtividadeEconomica";
  std::int32_t FpNrOcorrCodigoCnae = 1;
  std::int32_t FpNrOcorrItemLei116 = 1;

 protected:
  void DefinirPadroes() override;
};

class TNFSeR_Agili : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  bool LerXmlNfse(dfe::TXmlNode* No);
  bool LerXmlRps(dfe::TXmlNode* No);

 private:
  void LerDeclaracao(dfe::TXmlNode* No);
  std::string FpCodCNAE, FpCodLCServ;
};

class TNFSeProviderAgili : public TNFSeProviderProprio {
 public:
  using TNFSeProviderProprio::TNFSeProviderProprio;
  TnfseExigibilidadeISS StrToExigibilidadeISS(bool& Ok, const std::string& s) override;

 protected:
  void DefinirPadroes() override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;

  std::string AjustarRpsParaLote(const std::string& aXml) override;
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) override;
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override;
  void MontarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
  void LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
  void MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
  void LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
  void MontarPedidoConsultaNFSePorFaixa(TNFSeConsultaNFSeResponse& Response) override;
  void LerRespostaConsultaNFSePorFaixa(TNFSeConsultaNFSeResponse& Response) override;
  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void EmbrulharPedidoSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response, const TNFSeParamsResponse& Params) override;
  void LerRespostaSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) override;
  void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override;

 private:
  std::string Prestador();
  std::string UnidadeGestora();
  // The returned note stored on the loaded note of its RPS number; false when the list ends here.
  bool GuardarNota(dfe::TXmlNode* Nfse, std::string* NumeroRps = nullptr);
  template <class R, class F>
  void Ler(R& Response, F&& Servico);
};

class TNFSeXWebserviceAgili : public TNFSeXWebserviceNoSoap {
 public:
  using TNFSeXWebserviceNoSoap::TNFSeXWebserviceNoSoap;
#define QV_AGILI_SERVICO(Nome) std::string Nome(const std::string& ACabecalho, const std::string& AMSG) override;
  QV_AGILI_SERVICO(Recepcionar)
  QV_AGILI_SERVICO(GerarNFSe)
  QV_AGILI_SERVICO(ConsultarLote)
  QV_AGILI_SERVICO(ConsultarNFSePorRps)
  QV_AGILI_SERVICO(ConsultarNFSePorFaixa)
  QV_AGILI_SERVICO(Cancelar)
  QV_AGILI_SERVICO(SubstituirNFSe)
#undef QV_AGILI_SERVICO
};

}  // namespace nfse::provider
