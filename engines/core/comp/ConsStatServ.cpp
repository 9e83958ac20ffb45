/*
 * Builds the service-status query by joining strings and reads the answer through a document tree.
 * The writer holds no state between calls, so GerarXML can be repeated after changing tpAmb or
 * cUF. For the answer, the caller fills XmlRetorno, calls LerXml and then reads the public fields.
 */
#include "engines/core/comp/ConsStatServ.h"

#include "engines/core/DFeDateTime.h"
#include "engines/core/comp/XmlDocument.h"

namespace dfe {

TConsStatServ::TConsStatServ(std::string AVersao, std::string ANameSpace, std::string AtagGrupoMsg, bool AGerarcUF)
    : FVersao(std::move(AVersao)),
      FNameSpace(std::move(ANameSpace)),
      FtagGrupoMsg(std::move(AtagGrupoMsg)),
      FGerarcUF(AGerarcUF) {}

std::string TConsStatServ::GerarXML() const {
  // FNameSpace goes in as it stands, so it must already be a complete attribute, not just the
  // address.
  std::string s = "<consStatServ" + FtagGrupoMsg + " " + FNameSpace + " versao=\"" + FVersao + "\">";
  s += "<tpAmb>" + dfeConversao::TpAmbToStr(tpAmb) + "</tpAmb>";
  // The state code is written only for services whose constructor asked for it; otherwise the
  // value of cUF has no effect.
  if (FGerarcUF) s += "<cUF>" + std::to_string(cUF) + "</cUF>";
  s += "<xServ>STATUS</xServ></consStatServ" + FtagGrupoMsg + ">";
  return s;
}

std::string TConsStatServ::ObterNomeArquivo() const {
  return dfe::FormatDateTime("yyyymmddhhnnss", dfe::Agora()) + "-ped-sta.xml";
}

bool TRetConsStatServ::LerXml() {
  using namespace XmlBase;
  using enum TTipoCampo;
  if (XmlRetorno.empty()) return false;
  try {
    TXmlDocument doc;
    doc.LoadFromXml(XmlRetorno);
    TXmlNode* raiz = doc.Root();
    versao = ObterConteudoAtributo(raiz->Attributes().Items("versao"));
    // Fields are looked up among the children of the root, whatever namespace prefix they carry.
    auto& f = raiz->Childrens();
    bool ok = false;
    tpAmb = StrToTipoAmbiente(ok, ObterConteudoTag(f.FindAnyNs("tpAmb"), tcStr).AsString());
    verAplic = ObterConteudoTag(f.FindAnyNs("verAplic"), tcStr).AsString();
    cStat = ObterConteudoTag(f.FindAnyNs("cStat"), tcInt).AsInteger();
    xMotivo = ObterConteudoTag(f.FindAnyNs("xMotivo"), tcStr).AsString();
    cUF = ObterConteudoTag(f.FindAnyNs("cUF"), tcInt).AsInteger();
    dhRecbto = dfe::ParaDataHora(ObterConteudoTag(f.FindAnyNs("dhRecbto"), tcDatHor));
    tMed = ObterConteudoTag(f.FindAnyNs("tMed"), tcInt).AsInteger();
    dhRetorno = dfe::ParaDataHora(ObterConteudoTag(f.FindAnyNs("dhRetorno"), tcDatHor));
    xObs = ObterConteudoTag(f.FindAnyNs("xObs"), tcStr).AsString();
    return true;
  } catch (const std::exception&) {
    // Malformed XML ends here as false instead of an exception; fields assigned before the failure
    // keep their values.
    return false;
  }
}

}  // namespace dfe
