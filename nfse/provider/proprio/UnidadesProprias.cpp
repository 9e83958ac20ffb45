#include "nfse/provider/proprio/UnidadesProprias.h"

#include "nfse/provider/core/ProviderManager.h"
#include "nfse/provider/proprio/Bauhaus.h"
#include "nfse/provider/proprio/Equiplano.h"
#include "nfse/provider/proprio/WebFisco.h"
#include "nfse/provider/proprio/GeisWeb.h"
#include "nfse/provider/proprio/Giap.h"
#include "nfse/provider/proprio/ISSBarueri.h"
#include "nfse/provider/proprio/Governa.h"
#include "nfse/provider/proprio/ISSCambe.h"
#include "nfse/provider/proprio/ISSLencois.h"
#include "nfse/provider/proprio/Prescon.h"
#include "nfse/provider/proprio/Siappa.h"
#include "nfse/provider/proprio/SigISS.h"
#include "nfse/provider/proprio/Simple.h"
#include "nfse/provider/proprio/ISSSaoPaulo.h"
#include "nfse/provider/proprio/ZIRoNFSeProviderEL.h"
#include "nfse/provider/proprio/eISS.h"
#include "nfse/provider/proprio/ZIRoNFSeProviderIPM.h"
#include "nfse/provider/proprio/ZIRoNFSeProviderInfisc.h"
#include "nfse/provider/proprio/ZIRoNFSeProviderSmarAPD.h"
#include "nfse/provider/proprio/RLZ.h"
#include "nfse/provider/proprio/Agili.h"
#include "nfse/provider/proprio/AssessorPublico.h"
#include "nfse/provider/proprio/eGoverneISS.h"
#include "nfse/provider/proprio/CTAConsult.h"
#include "nfse/provider/proprio/CTA.h"
#include "nfse/provider/proprio/SoftPlan.h"
#include "nfse/provider/proprio/Conam.h"
#include "nfse/provider/proprio/SigISSWeb.h"
#include "nfse/provider/proprio/ISSDSF.h"

namespace nfse::provider::proprias {

namespace {

template <class P>
IZIRoNFSeXProviderRef Fabrica(dfe::TZIRoDFe& o) {
  return TZIRoNFSeXProvider::Criar<P>(&o);
}

}  // namespace

void RegistrarUnidadesProprias() {
  using M = TZIRoNFSeXProviderManager;
  M::RegistrarFabrica("TZIRoNFSeProviderIPM", Fabrica<TZIRoNFSeProviderIPM>);
  M::RegistrarFabrica("TZIRoNFSeProviderIPM101", Fabrica<TZIRoNFSeProviderIPM101>);
  M::RegistrarFabrica("TZIRoNFSeProviderEL", Fabrica<TZIRoNFSeProviderEL>);
  M::RegistrarFabrica("TZIRoNFSeProviderBauhaus", Fabrica<TZIRoNFSeProviderBauhaus>);
  M::RegistrarFabrica("TZIRoNFSeProvidereISS", Fabrica<TZIRoNFSeProvidereISS>);
  M::RegistrarFabrica("TZIRoNFSeProviderInfisc", Fabrica<TZIRoNFSeProviderInfisc>);
  M::RegistrarFabrica("TZIRoNFSeProviderInfisc101", Fabrica<TZIRoNFSeProviderInfisc101>);
  M::RegistrarFabrica("TZIRoNFSeProviderEquiplano", Fabrica<TZIRoNFSeProviderEquiplano>);
  M::RegistrarFabrica("TZIRoNFSeProviderWebFisco", Fabrica<TZIRoNFSeProviderWebFisco>);
  M::RegistrarFabrica("TZIRoNFSeProviderFacundo", Fabrica<TZIRoNFSeProviderFacundo>);
  M::RegistrarFabrica("TZIRoNFSeProviderFGMaiss", Fabrica<TZIRoNFSeProviderFGMaiss>);
  M::RegistrarFabrica("TZIRoNFSeProviderPriMax", Fabrica<TZIRoNFSeProviderPriMax>);
  M::RegistrarFabrica("TZIRoNFSeProviderSam", Fabrica<TZIRoNFSeProviderSam>);
  M::RegistrarFabrica("TZIRoNFSeProviderGeisWeb", Fabrica<TZIRoNFSeProviderGeisWeb>);
  M::RegistrarFabrica("TZIRoNFSeProviderGiap", Fabrica<TZIRoNFSeProviderGiap>);
  M::RegistrarFabrica("TZIRoNFSeProviderIntertec", Fabrica<TZIRoNFSeProviderIntertec>);
  M::RegistrarFabrica("TZIRoNFSeProviderISSBarueri", Fabrica<TZIRoNFSeProviderISSBarueri>);
  M::RegistrarFabrica("TZIRoNFSeProviderGoverna", Fabrica<TZIRoNFSeProviderGoverna>);
  M::RegistrarFabrica("TZIRoNFSeProviderISSCambe", Fabrica<TZIRoNFSeProviderISSCambe>);
  M::RegistrarFabrica("TZIRoNFSeProviderSmarAPD", Fabrica<TZIRoNFSeProviderSmarAPD>);
  M::RegistrarFabrica("TZIRoNFSeProviderRLZ", Fabrica<TZIRoNFSeProviderRLZ>);
  M::RegistrarFabrica("TZIRoNFSeProviderAgili", Fabrica<TZIRoNFSeProviderAgili>);
  M::RegistrarFabrica("TZIRoNFSeProviderAssessorPublico", Fabrica<TZIRoNFSeProviderAssessorPublico>);
  M::RegistrarFabrica("TZIRoNFSeProvidereGoverneISS", Fabrica<TZIRoNFSeProvidereGoverneISS>);
  M::RegistrarFabrica("TZIRoNFSeProviderCTAConsult", Fabrica<TZIRoNFSeProviderCTAConsult>);
  M::RegistrarFabrica("TZIRoNFSeProviderCTA200", Fabrica<TZIRoNFSeProviderCTA200>);
  M::RegistrarFabrica("TZIRoNFSeProviderISSLencois", Fabrica<TZIRoNFSeProviderISSLencois>);
  M::RegistrarFabrica("TZIRoNFSeProviderPrescon", Fabrica<TZIRoNFSeProviderPrescon>);
  M::RegistrarFabrica("TZIRoNFSeProviderSiappa", Fabrica<TZIRoNFSeProviderSiappa>);
  M::RegistrarFabrica("TZIRoNFSeProviderSigISS", Fabrica<TZIRoNFSeProviderSigISS>);
  M::RegistrarFabrica("TZIRoNFSeProviderSigISS101", Fabrica<TZIRoNFSeProviderSigISS101>);
  M::RegistrarFabrica("TZIRoNFSeProviderSigISS103", Fabrica<TZIRoNFSeProviderSigISS103>);
  M::RegistrarFabrica("TZIRoNFSeProviderSimple", Fabrica<TZIRoNFSeProviderSimple>);
  M::RegistrarFabrica("TZIRoNFSeProviderISSSaoPaulo", Fabrica<TZIRoNFSeProviderISSSaoPaulo>);
  M::RegistrarFabrica("TZIRoNFSeProviderSoftPlan", Fabrica<TZIRoNFSeProviderSoftPlan>);
  M::RegistrarFabrica("TZIRoNFSeProviderConam", Fabrica<TZIRoNFSeProviderConam>);
  M::RegistrarFabrica("TZIRoNFSeProviderSigISSWeb", Fabrica<TZIRoNFSeProviderSigISSWeb>);
  M::RegistrarFabrica("TZIRoNFSeProviderISSDSF", Fabrica<TZIRoNFSeProviderISSDSF>);
  M::RegistrarFabrica("TZIRoNFSeProviderSiat", Fabrica<TZIRoNFSeProviderSiat>);
}

}  // namespace nfse::provider::proprias
