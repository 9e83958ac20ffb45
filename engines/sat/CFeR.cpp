/*
 * Fills a TCFe from CF-e XML, using a TLeitor as a cursor over the text. SetXMLString converts the
 * bytes to UTF-8 and runs LerXml, which goes through the coupon's sections and hands each det
 * element to LerDet. The cursor is shared state: rExtrai selects a group at a level below the one
 * before it and the field reads then take from that group, so a parent's own fields are read
 * before its children are extracted. The layout version, read first, decides where observations
 * are found and which optional fields are read.
 */
#include "engines/sat/CFeR.h"

#include "engines/core/DFeException.h"
#include "engines/core/DFeVariant.h"
#include "engines/sat/CFeComum.h"
#include "platform/text/Texto.h"

#include <charconv>

namespace sat {

namespace {

Currency Dec(TLeitor& l, std::string_view tag) { return l.rCampo(tcDe4, tag).AsCurrency(); }
std::string Str(TLeitor& l, std::string_view tag) { return l.rCampo(tcStr, tag).AsString(); }
// The device's integers are read leniently: what is no digit is dropped, nothing gives 0.
int Int(TLeitor& l, std::string_view tag) {
  const std::string d = qv::text::SoDigitos(l.rCampo(tcEsp, tag).AsString());
  int v = 0;
  // A number too large for an int also gives 0, because from_chars leaves v alone on overflow.
  // Signs and separators are gone by then: "12.345" is read as 12345.
  std::from_chars(d.data(), d.data() + d.size(), v);
  return v;
}
bool Branco(std::string_view s) { return qv::text::Apara(s).empty(); }

// Version attributes keep the model's value when absent or unreadable.
void LerVersao(TLeitor& l, std::string_view nome, Currency& destino) {
  const std::string texto = l.rAtributo(nome).AsString();
  if (auto v = Currency::Parse(texto)) destino = *v;
}

// PIS, COFINS and their ST groups hold the same five values under two sets of names.
void LerBaseEAliquota(TLeitor& l, std::string_view aliquota, std::string_view valor, Currency& vBC, Currency& p,
                      Currency& qBCProd, Currency& vAliqProd, Currency& v) {
  vBC = Dec(l, "vBC");
  p = Dec(l, aliquota);
  qBCProd = Dec(l, "qBCProd");
  vAliqProd = Dec(l, "vAliqProd");
  v = Dec(l, valor);
}

}  // namespace

bool TCFeR::LerXml() {
  TLeitor& l = Leitor;
  // The quote style of the version attribute is taken for the whole document; the item search
  // below builds its patterns with it.
  const std::string aspas = l.Arquivo.find("versao='") != std::string::npos ? "'" : "\"";
  // A text with a serial number element replaces the sale. One without it, such as the
  // application's own tags, is laid over what the model holds, which is why blank issuer fields
  // are skipped further down.
  if (l.Arquivo.find("<nserieSAT>") != std::string::npos) CFe.Clear();
  l.Grupo = l.Arquivo;
  // Level 0 is the root the level 1 extractions search, so it must be set before the first
  // rExtrai.
  l.Nivel[0] = l.Arquivo;

  if (!l.rExtrai(1, "infCFe").empty()) {
    CFe.infCFe.ID = comum::IdSemPrefixo(l.rAtributo("Id").AsString());
    LerVersao(l, "versao", CFe.infCFe.versao);
    LerVersao(l, "versaoDadosEnt", CFe.infCFe.versaoDadosEnt);
    const std::string sb = l.rAtributo("versaoSB").AsString();
    int v = 0;
    // An absent or unreadable number keeps the model's value. Leading zeros are not kept: "010300"
    // is stored as 10300.
    if (auto r = std::from_chars(sb.data(), sb.data() + sb.size(), v); r.ec == std::errc() && !sb.empty())
      CFe.infCFe.versaoSB = v;
  }
  // Taken after the attributes are read, so it is the document's version, or the model's when the
  // document gives none.
  const Currency versao = CFe.infCFe.versao;

  if (!l.rExtrai(1, "ide").empty()) {
    Tide& ide = CFe.ide;
    ide.cUF = Int(l, "cUF");
    ide.cNF = Int(l, "cNF");
    ide.modelo = Int(l, "mod");
    ide.nserieSAT = Int(l, "nserieSAT");
    ide.nCFe = Int(l, "nCFe");
    ide.SetdEmi(dfe::ParaDataHora(l.rCampo(tcDatCFe, "dEmi")));
    ide.SethEmi(dfe::ParaDataHora(l.rCampo(tcHorCFe, "hEmi")));
    ide.cDV = Int(l, "cDV");
    // Only "2" means the test environment; an absent or different value is production.
    ide.tpAmb = Str(l, "tpAmb") == "2" ? taHomologacao : taProducao;
    ide.CNPJ = l.rCampo(tcEsp, "CNPJ").AsString();
    ide.signAC = Str(l, "signAC");
    ide.assinaturaQRCODE = Str(l, "assinaturaQRCODE");
    ide.numeroCaixa = Int(l, "numeroCaixa");
  }

  if (!l.rExtrai(1, "emit").empty()) {
    TEmit& e = CFe.Emit;
    const std::string cnpj = l.rCampoCNPJCPF();
    // A blank CNPJ does not erase the one configured in the model; the four names and
    // registrations below follow the same rule.
    if (!Branco(cnpj)) e.CNPJ = cnpj;
    for (auto [tag, campo] : {std::pair{"xNome", &e.xNome}, {"xFant", &e.xFant}, {"IE", &e.IE}, {"IM", &e.IM}}) {
      const std::string v = Str(l, tag);
      if (!Branco(v)) *campo = v;
    }
    bool ok = false;
    // An absent code keeps the model's regime, but any text other than "1" sets the normal one.
    if (const std::string v = Str(l, "cRegTrib"); !v.empty())
      e.cRegTrib = v == "1" ? RTSimplesNacional : RTRegimeNormal;
    if (const std::string v = Str(l, "cRegTribISSQN"); !v.empty()) {
      // "0" is settled without the converter and leaves ok false, hence the second test on v. A
      // code the converter rejects also ends as RTISSNenhum.
      e.cRegTribISSQN = v == "0" ? RTISSNenhum : StrToRegTribISSQN(ok, v);
      if (!ok && v != "0") e.cRegTribISSQN = RTISSNenhum;
    }
    if (const std::string v = Str(l, "indRatISSQN"); !v.empty()) e.indRatISSQN = v == "N" ? irNao : irSim;
    // Once the address group is present its fields are overwritten, blanks included, unlike the
    // issuer's names above.
    if (!l.rExtrai(2, "enderEmit").empty()) {
      TenderEmit& a = e.EnderEmit;
      a.xLgr = Str(l, "xLgr");
      a.nro = Str(l, "nro");
      a.xCpl = Str(l, "xCpl");
      a.xBairro = Str(l, "xBairro");
      a.xMun = Str(l, "xMun");
      a.CEP = Int(l, "CEP");
    }
  }

  if (!l.rExtrai(1, "dest").empty()) {
    CFe.Dest.CNPJCPF = l.rCampoCNPJCPF();
    CFe.Dest.xNome = Str(l, "xNome");
  }

  if (!l.rExtrai(1, "entrega").empty()) {
    TEntrega& e = CFe.Entrega;
    e.xLgr = Str(l, "xLgr");
    e.nro = Str(l, "nro");
    e.xCpl = Str(l, "xCpl");
    e.xBairro = Str(l, "xBairro");
    e.xMun = Str(l, "xMun");
    e.UF = Str(l, "UF");
  }

  // Items: each det element is read on its own, so that a field is never taken from a neighbour.
  const std::string inteiro = l.Arquivo;
  const std::size_t ini = inteiro.find("<det nItem=");
  if (ini != std::string::npos) {
    // The search for items stops at the total group, so a last item without its closing tag can't
    // run into the totals.
    const std::size_t fimTotal = inteiro.find("<total", ini);
    const std::string_view parte =
        std::string_view(inteiro).substr(ini, fimTotal == std::string::npos ? std::string::npos : fimTotal - ini);
    const std::string abre = "nItem=" + aspas;
    std::size_t depois = 0;
    for (std::size_t p = parte.find("<det nItem="); p != std::string::npos; p = parte.find("<det nItem=", depois)) {
      const std::size_t f = parte.find("</det>", p);
      // The 6 is the length of "</det>", so the element includes its closing tag. Without one the
      // element takes the rest of the slice, and the next search starts at its end and finds
      // nothing.
      const std::string elemento(parte.substr(p, f == std::string::npos ? std::string::npos : f + 6 - p));
      depois = p + elemento.size();
      const std::size_t a = elemento.find(abre);
      const std::size_t b = a == std::string::npos ? a : elemento.find(aspas, a + abre.size());
      // With nItem="3" the digits start after the opening quote and end before the next, giving
      // "3". If either quote is missing the text stays empty and the check below throws.
      const std::string numero =
          b == std::string::npos ? std::string() : elemento.substr(a + abre.size(), b - a - abre.size());
      int nItem = 0;
      auto r = std::from_chars(numero.data(), numero.data() + numero.size(), nItem);
      // The attribute must be a number from end to end, so "3a" is refused. The exception ends the
      // whole read, with the earlier items already added to the sale.
      if (numero.empty() || r.ec != std::errc() || r.ptr != numero.data() + numero.size())
        throw dfe::EConversao("'" + numero + "' não é um número inteiro válido");
      l.Arquivo = elemento;
      l.Grupo = elemento;
      l.Nivel[0] = elemento;
      // The original digits go into the opening tag, not nItem, so that "01" still matches. The
      // closing name is passed apart because it has no attribute.
      l.rExtrai(1, "det nItem=" + aspas + numero + aspas, "det");
      LerDet(nItem);
    }
    // All three must return to the whole document, or the groups after the items would be searched
    // for inside the last item.
    l.Arquivo = inteiro;
    l.Grupo = inteiro;
    l.Nivel[0] = inteiro;
  }

  if (!l.rExtrai(1, "total").empty()) {
    TTotal& t = CFe.Total;
    // vCFe and vCFeLei12741 belong to the total group itself and are read while it is current,
    // before the level 2 groups replace it.
    t.vCFe = Dec(l, "vCFe");
    t.vCFeLei12741 = Dec(l, "vCFeLei12741");
    if (!l.rExtrai(2, "ICMSTot").empty()) {
      TICMSTot& i = t.ICMSTot;
      for (auto [tag, campo] : {std::pair{"vICMS", &i.vICMS}, {"vProd", &i.vProd}, {"vDesc", &i.vDesc},
                                {"vPIS", &i.vPIS}, {"vCOFINS", &i.vCOFINS}, {"vPISST", &i.vPISST},
                                {"vCOFINSST", &i.vCOFINSST}, {"vOutro", &i.vOutro}})
        *campo = Dec(l, tag);
    }
    if (!l.rExtrai(2, "ISSQNtot").empty()) {
      TISSQNtot& i = t.ISSQNtot;
      for (auto [tag, campo] : {std::pair{"vBC", &i.vBC}, {"vISS", &i.vISS}, {"vPIS", &i.vPIS},
                                {"vCOFINS", &i.vCOFINS}, {"vPISST", &i.vPISST}, {"vCOFINSST", &i.vCOFINSST}})
        *campo = Dec(l, tag);
    }
    if (!l.rExtrai(2, "DescAcrEntr").empty()) {
      t.DescAcrEntr.vDescSubtot = Dec(l, "vDescSubtot");
      t.DescAcrEntr.vAcresSubtot = Dec(l, "vAcresSubtot");
    }
  }

  if (!l.rExtrai(1, "pgto").empty()) {
    CFe.Pagto.vTroco = Dec(l, "vTroco");
    // The last argument is the occurrence, counted from 1; the loop ends when that occurrence does
    // not exist.
    for (int i = 1; !l.rExtrai(2, "MP", {}, i).empty(); ++i) {
      TMPCollectionItem& mp = CFe.Pagto.New();
      bool ok = false;
      mp.cMP = StrToCodigoMP(ok, Str(l, "cMP"));
      // A means of payment the converter doesn't know is kept as cash, so its amount is not lost.
      if (!ok) mp.cMP = mpDinheiro;
      mp.vMP = Dec(l, "vMP");
      mp.cAdmC = Int(l, "cAdmC");
      if (versao >= comum::Centesimos(9)) mp.cAut = Str(l, "cAut");
    }
  }

  if (!l.rExtrai(1, "infAdic").empty()) {
    CFe.InfAdic.infCpl = Str(l, "infCpl");
    // In layouts up to 0.07 the observations lie inside infAdic. Each is stored there and copied
    // to the coupon's own list, so CFe.obsFisco holds them whatever the version.
    if (versao <= comum::Centesimos(7)) {
      for (int i = 1; !l.rExtrai(2, "obsFisco", {}, i).empty(); ++i) {
        TobsFiscoCollectionItem& o = CFe.InfAdic.obsFisco.New();
        o.xCampo = l.rAtributo("xCampo").AsString();
        o.xTexto = Str(l, "xTexto");
        CFe.obsFisco.New() = o;
      }
    }
  }

  // From 0.08 on the observations are searched for at level 1, outside infAdic, and go to the
  // coupon's list alone.
  if (versao >= comum::Centesimos(8)) {
    for (int i = 1; !l.rExtrai(1, "obsFisco", {}, i).empty(); ++i) {
      TobsFiscoCollectionItem& o = CFe.obsFisco.New();
      o.xCampo = l.rAtributo("xCampo").AsString();
      o.xTexto = Str(l, "xTexto");
    }
  }

  // Runs last because it points the reader's current group at the signature block.
  comum::LerAssinatura(l, CFe.signature);
  return true;
}

// Expects the reader to hold a single det element, extracted at level 1, as LerXml prepares it.
// Adds one item to the sale and reads product and taxes at the levels below.
void TCFeR::LerDet(int nItem) {
  TLeitor& l = Leitor;
  const Currency versao = CFe.infCFe.versao;
  TDetCollectionItem& item = CFe.Det.New();
  item.nItem = nItem;
  // Read here because it is a field of det itself; the next extraction moves the reader to prod.
  item.infAdProd = Str(l, "infAdProd");
  bool ok = false;

  if (!l.rExtrai(2, "prod").empty()) {
    TProd& p = item.Prod;
    p.cProd = Str(l, "cProd");
    p.cEAN = Str(l, "cEAN");
    p.xProd = Str(l, "xProd");
    p.NCM = Str(l, "NCM");
    if (versao >= comum::Centesimos(8)) p.CEST = Str(l, "CEST");
    p.CFOP = l.rCampo(tcEsp, "CFOP").AsString();
    p.uCom = Str(l, "uCom");
    p.qCom = Dec(l, "qCom");
    // The unit price has up to ten decimals, more than the four of a Currency, so it does not go
    // through Dec.
    p.vUnCom = dfe::ParaDouble(l.rCampo(tcDe10, "vUnCom"));
    p.vProd = Dec(l, "vProd");
    p.indRegra = Str(l, "indRegra") == "T" ? irTruncamento : irArredondamento;
    p.vDesc = Dec(l, "vDesc");
    p.vOutro = Dec(l, "vOutro");
    p.vItem = Dec(l, "vItem");
    p.vRatDesc = Dec(l, "vRatDesc");
    p.vRatAcr = Dec(l, "vRatAcr");
    // Fuel has no tag of its own that is read here; the truncation rule is taken as its sign.
    p.EhCombustivel = p.indRegra == irTruncamento;
    for (int i = 1; !l.rExtrai(3, "obsFiscoDet", {}, i).empty(); ++i) {
      TobsFiscoDetCollectionItem& o = p.obsFiscoDet.New();
      o.xCampoDet = l.rAtributo("xCampoDet").AsString();
      o.xTextoDet = Str(l, "xTextoDet");
    }
    // The observation loop has left the reader at level 3, so prod is extracted again before its
    // remaining field is read.
    l.rExtrai(2, "prod");
    p.cANP = static_cast<int>(dfe::ParaInt64(l.rCampo(tcInt64, "cANP")));
  }

  // Without a tax group the item keeps the tax values it was created with.
  if (l.rExtrai(2, "imposto").empty()) return;
  TImposto& imp = item.Imposto;
  imp.vItem12741 = Dec(l, "vItem12741");

  if (!l.rExtrai(3, "ICMS").empty()) {
    const std::string orig = Str(l, "Orig");
    // An absent origin and an unknown one are kept apart: the first becomes oeVazio, the second
    // oeNacional.
    imp.ICMS.orig = orig.empty() ? oeVazio : StrToOrig(ok, orig);
    if (!orig.empty() && !ok) imp.ICMS.orig = oeNacional;
    const std::string cst = Str(l, "CST");
    imp.ICMS.CST = StrToCSTICMS(ok, cst);
    // Here absent and unknown end alike, as cstVazio.
    if (cst.empty() || !ok) imp.ICMS.CST = cstVazio;
    // Going through Int drops anything that is not a digit before the code is converted; an absent
    // tag reaches the converter as "0".
    const int csosn = Int(l, "CSOSN");
    imp.ICMS.CSOSN = StrToCSOSNIcms(ok, std::to_string(csosn));
    if (!ok) imp.ICMS.CSOSN = csosnVazio;
    imp.ICMS.pICMS = Dec(l, "pICMS");
    imp.ICMS.vICMS = Dec(l, "vICMS");
  }
  // Extracts a level 3 group from imposto, which stays at level 2, so sibling groups can be tried
  // one after another. The fields read next come from the group last found.
  auto grupo = [&](const char* nome) { return !l.rExtrai(3, nome).empty(); };
  if (grupo("PIS")) {
    TPIS& p = imp.PIS;
    p.CST = StrToCSTPIS(ok, Str(l, "CST"));
    // An unknown CST falls back to the first code, and COFINS does the same below; the amounts are
    // read in either case.
    if (!ok) p.CST = pis01;
    LerBaseEAliquota(l, "pPIS", "vPIS", p.vBC, p.pPIS, p.qBCProd, p.vAliqProd, p.vPIS);
  }
  if (grupo("PISST")) {
    TPISST& p = imp.PISST;
    LerBaseEAliquota(l, "pPIS", "vPIS", p.vBc, p.pPis, p.qBCProd, p.vAliqProd, p.vPIS);
  }
  if (grupo("COFINS")) {
    TCOFINS& c = imp.COFINS;
    c.CST = StrToCSTCOFINS(ok, Str(l, "CST"));
    if (!ok) c.CST = cof01;
    LerBaseEAliquota(l, "pCOFINS", "vCOFINS", c.vBC, c.pCOFINS, c.qBCProd, c.vAliqProd, c.vCOFINS);
  }
  if (grupo("COFINSST")) {
    TCOFINSST& c = imp.COFINSST;
    LerBaseEAliquota(l, "pCOFINS", "vCOFINS", c.vBC, c.pCOFINS, c.qBCProd, c.vAliqProd, c.vCOFINS);
  }
  if (grupo("ISSQN")) {
    TISSQN& s = imp.ISSQN;
    s.vDeducISSQN = Dec(l, "vDeducISSQN");
    s.vBC = Dec(l, "vBC");
    s.vAliq = Dec(l, "vAliq");
    s.vISSQN = Dec(l, "vISSQN");
    s.cMunFG = Int(l, "cMunFG");
    s.cListServ = Str(l, "cListServ");
    s.cServTribMun = Str(l, "cServTribMun");
    s.cNatOp = Int(l, "cNatOp");
    // Only 2 means no incentive; an absent tag gives 0 and so counts as yes.
    s.indIncFisc = Int(l, "indIncFisc") == 2 ? iiNao : iiSim;
  }
}

// The CF-e reads its XML through this reader; kept beside it, so that the model needs nothing of it.
void TCFe::SetXMLString(std::string_view AValue) {
  TCFeR leitor(*this);
  leitor.Leitor.Arquivo = comum::TextoParaLeitura(AValue);
  leitor.LerXml();
  // The text is kept as it came, before conversion, so its bytes and declaration are unchanged. It
  // is assigned last, so a read that throws does not get this far.
  FXMLOriginal = std::string(AValue);
}

}  // namespace sat
