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
#include "nfse/provider/proprio/NFSeProviderEL.h"
#include "nfse/provider/proprio/eISS.h"
#include "nfse/provider/proprio/NFSeProviderIPM.h"
#include "nfse/provider/proprio/NFSeProviderInfisc.h"
#include "nfse/provider/proprio/NFSeProviderSmarAPD.h"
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
INFSeXProviderRef Fabrica(dfe::TMotorDFe& o) {
  return TNFSeXProvider::Criar<P>(&o);
}

}  // namespace

void RegistrarUnidadesProprias() {
  using M = TNFSeXProviderManager;
  M::RegistrarFabrica("TNFSeProviderIPM", Fabrica<TNFSeProviderIPM>);
  M::RegistrarFabrica("TNFSeProviderIPM101", Fabrica<TNFSeProviderIPM101>);
  M::RegistrarFabrica("TNFSeProviderEL", Fabrica<TNFSeProviderEL>);
  M::RegistrarFabrica("TNFSeProviderBauhaus", Fabrica<TNFSeProviderBauhaus>);
  M::RegistrarFabrica("TNFSeProvidereISS", Fabrica<TNFSeProvidereISS>);
  M::RegistrarFabrica("TNFSeProviderInfisc", Fabrica<TNFSeProviderInfisc>);
  M::RegistrarFabrica("TNFSeProviderInfisc101", Fabrica<TNFSeProviderInfisc101>);
  M::RegistrarFabrica("TNFSeProviderEquiplano", Fabrica<TNFSeProviderEquiplano>);
  M::RegistrarFabrica("TNFSeProviderWebFisco", Fabrica<TNFSeProviderWebFisco>);
  M::RegistrarFabrica("TNFSeProviderFacundo", Fabrica<TNFSeProviderFacundo>);
  M::RegistrarFabrica("TNFSeProviderFGMaiss", Fabrica<TNFSeProviderFGMaiss>);
  M::RegistrarFabrica("TNFSeProviderPriMax", Fabrica<TNFSeProviderPriMax>);
  M::RegistrarFabrica("TNFSeProviderSam", Fabrica<TNFSeProviderSam>);
  M::RegistrarFabrica("TNFSeProviderGeisWeb", Fabrica<TNFSeProviderGeisWeb>);
  M::RegistrarFabrica("TNFSeProviderGiap", Fabrica<TNFSeProviderGiap>);
  M::RegistrarFabrica("TNFSeProviderIntertec", Fabrica<TNFSeProviderIntertec>);
  M::RegistrarFabrica("TNFSeProviderISSBarueri", Fabrica<TNFSeProviderISSBarueri>);
  M::RegistrarFabrica("TNFSeProviderGoverna", Fabrica<TNFSeProviderGoverna>);
  M::RegistrarFabrica("TNFSeProviderISSCambe", Fabrica<TNFSeProviderISSCambe>);
  M::RegistrarFabrica("TNFSeProviderSmarAPD", Fabrica<TNFSeProviderSmarAPD>);
  M::RegistrarFabrica("TNFSeProviderRLZ", Fabrica<TNFSeProviderRLZ>);
  M::RegistrarFabrica("TNFSeProviderAgili", Fabrica<TNFSeProviderAgili>);
  M::RegistrarFabrica("TNFSeProviderAssessorPublico", Fabrica<TNFSeProviderAssessorPublico>);
  M::RegistrarFabrica("TNFSeProvidereGoverneISS", Fabrica<TNFSeProvidereGoverneISS>);
  M::RegistrarFabrica("TNFSeProviderCTAConsult", Fabrica<TNFSeProviderCTAConsult>);
  M::RegistrarFabrica("TNFSeProviderCTA200", Fabrica<TNFSeProviderCTA200>);
  M::RegistrarFabrica("TNFSeProviderISSLencois", Fabrica<TNFSeProviderISSLencois>);
  M::RegistrarFabrica("TNFSeProviderPrescon", Fabrica<TNFSeProviderPrescon>);
  M::RegistrarFabrica("TNFSeProviderSiappa", Fabrica<TNFSeProviderSiappa>);
  M::RegistrarFabrica("TNFSeProviderSigISS", Fabrica<TNFSeProviderSigISS>);
  M::RegistrarFabrica("TNFSeProviderSigISS101", Fabrica<TNFSeProviderSigISS101>);
  M::RegistrarFabrica("TNFSeProviderSigISS103", Fabrica<TNFSeProviderSigISS103>);
  M::RegistrarFabrica("TNFSeProviderSimple", Fabrica<TNFSeProviderSimple>);
  M::RegistrarFabrica("TNFSeProviderISSSaoPaulo", Fabrica<TNFSeProviderISSSaoPaulo>);
  M::RegistrarFabrica("TNFSeProviderSoftPlan", Fabrica<TNFSeProviderSoftPlan>);
  M::RegistrarFabrica("TNFSeProviderConam", Fabrica<TNFSeProviderConam>);
  M::RegistrarFabrica("TNFSeProviderSigISSWeb", Fabrica<TNFSeProviderSigISSWeb>);
  M::RegistrarFabrica("TNFSeProviderISSDSF", Fabrica<TNFSeProviderISSDSF>);
  M::RegistrarFabrica("TNFSeProviderSiat", Fabrica<TNFSeProviderSiat>);
}

}  // namespace nfse::provider::proprias
