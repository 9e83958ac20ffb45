#pragma once
// TNFSeProviderProprio: the base of the providers whose messages follow a layout of their own. Every
// service step has a default (building a service the municipality does not offer raises "Serviço não
// implementado para este provedor."), the emission batch and the substitution request are built here from
// the provider's message names, and the NFS-e query is split into its five kinds.

#include "nfse/provider/core/NFSeXProviderBase.h"

#include <string>

namespace dfe {
class TXmlNode;
}

namespace nfse::provider {

class TNFSeProviderProprio : public TNFSeXProvider {
 public:
  using TNFSeXProvider::TNFSeXProvider;

 protected:
  void DefinirPadroes() override;

#define QV_NFSE_PADRAO(S, R)                                                             \
  void MontarPedido##S(R& Response) override;                                            \
  void EmbrulharPedido##S(R& Response, const TNFSeParamsResponse& Params) override;      \
  void LerResposta##S(R& Response) override;
  QV_NFSE_GRUPOS(QV_NFSE_PADRAO)
#undef QV_NFSE_PADRAO
  void AssinarPedidoConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;

  // The NFS-e query by kind.
#define QV_NFSE_TIPO(Tipo)                                                                               \
  virtual void MontarPedidoConsultaNFSe##Tipo(TNFSeConsultaNFSeResponse& Response);                      \
  virtual void EmbrulharPedidoConsultaNFSe##Tipo(TNFSeConsultaNFSeResponse& Response,                    \
                                                 const TNFSeParamsResponse& Params);                     \
  virtual void LerRespostaConsultaNFSe##Tipo(TNFSeConsultaNFSeResponse& Response);
  QV_NFSE_TIPO(PorChave)
  QV_NFSE_TIPO(PorNumero)
  QV_NFSE_TIPO(PorFaixa)
  QV_NFSE_TIPO(ServicoPrestado)
  QV_NFSE_TIPO(ServicoTomado)
#undef QV_NFSE_TIPO
  virtual void AssinarPedidoConsultaNFSePorChave(TNFSeConsultaNFSeResponse& Response);
  // Copies the reply's messages into Erros and Alertas; the layouts that have a message list override it.
  virtual void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                const std::string& AListTag, const std::string& AMessageTag);
};

}  // namespace nfse::provider
