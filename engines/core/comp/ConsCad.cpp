#include "engines/core/comp/ConsCad.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "platform/text/Inteiro.h"

namespace dfe {

using namespace XmlBase;

std::string TConsCad::GerarXML() const {
  std::string s = "<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"" + Versao + "\"><infCons>";
  s += "<xServ>CONS-CAD</xServ><UF>" + UF + "</UF>";
  if (!IE.empty())
    s += "<IE>" + IE + "</IE>";
  else if (!CNPJ.empty())
    s += "<CNPJ>" + CNPJ + "</CNPJ>";
  else
    s += "<CPF>" + CPF + "</CPF>";
  s += "</infCons></ConsCad>";
  return s;
}

namespace detail_conscad {

std::string Texto(TXmlNode* no, const char* nome) {
  return ObterConteudoTag(no->Childrens().FindAnyNs(nome), TTipoCampo::tcStr).AsString();
}
int Inteiro(TXmlNode* no, const char* nome) {
  return qv::text::Estreito<int>(ObterConteudoTag(no->Childrens().FindAnyNs(nome), TTipoCampo::tcInt).AsInt64(), nome);
}
dfe::TDateTime Data(TXmlNode* no, const char* nome, TTipoCampo tipo = TTipoCampo::tcDat) {
  return dfe::ParaDataHora(ObterConteudoTag(no->Childrens().FindAnyNs(nome), tipo));
}
std::string Zeros(const std::string& s, int tamanho) {
  return !s.empty() && static_cast<int>(s.size()) < tamanho ? dfeAuxiliar::PoeZeros(s, tamanho) : s;
}

}  // namespace detail_conscad

bool TRetConsCad::LerXML() {
  using namespace detail_conscad;
  if (XmlRetorno.empty()) return false;
  try {
    TXmlDocument doc;
    doc.LoadFromXml(XmlRetorno);
    TXmlNode* raiz = doc.Root();
    versao = ObterConteudoAtributo(raiz->Attributes().Items("versao"));
    TXmlNode* inf = raiz->Childrens().FindAnyNs("infCons");
    if (!inf) return true;
    CNPJ = Zeros(Texto(inf, "CNPJ"), 14);
    CPF = Zeros(Texto(inf, "CPF"), 11);
    verAplic = Texto(inf, "verAplic");
    cStat = Inteiro(inf, "cStat");
    xMotivo = Texto(inf, "xMotivo");
    UF = Texto(inf, "UF");
    IE = Texto(inf, "IE");
    dhCons = Data(inf, "dhCons", TTipoCampo::tcDatHor);
    cUF = Inteiro(inf, "cUF");
    InfCad.Clear();
    for (TXmlNode* c : inf->Childrens().FindAllAnyNs("infCad")) {
      auto& item = InfCad.New();
      item.CNPJ = Zeros(Texto(c, "CNPJ"), 14);
      item.CPF = Zeros(Texto(c, "CPF"), 11);
      item.IE = Texto(c, "IE");
      item.UF = Texto(c, "UF");
      item.cSit = Inteiro(c, "cSit");
      item.indCredNFe = Inteiro(c, "indCredNFe");
      item.indCredCTe = Inteiro(c, "indCredCTe");
      item.xNome = Texto(c, "xNome");
      item.xFant = Texto(c, "xFant");
      item.xRegApur = Texto(c, "xRegApur");
      item.CNAE = Inteiro(c, "CNAE");
      item.dIniAtiv = Data(c, "dIniAtiv");
      item.dUltSit = Data(c, "dUltSit");
      item.dBaixa = Data(c, "dBaixa");
      item.IEUnica = Texto(c, "IEUnica");
      item.IEAtual = Texto(c, "IEAtual");
      if (TXmlNode* e = c->Childrens().FindAnyNs("ender")) {
        item.xLgr = Texto(e, "xLgr");
        item.nro = Texto(e, "nro");
        item.xCpl = Texto(e, "xCpl");
        item.xBairro = Texto(e, "xBairro");
        item.cMun = Inteiro(e, "cMun");
        item.xMun = Texto(e, "xMun");
        item.CEP = Inteiro(e, "CEP");
      }
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace dfe
