// TCFe.LoadFromIni: a sale written by hand or by another program as an INI, each value under its XML
// tag name or under the older descriptive key.

#include "engines/sat/CFe.h"

#include "engines/core/DFeDateTime.h"
#include "engines/sat/CFeComum.h"
#include "platform/os/IniFile.h"
#include "platform/text/Texto.h"
#include "engines/core/DFeException.h"

#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>

namespace sat {

namespace ini_cfe {

using qv::os::IniFile;
using Chaves = std::initializer_list<std::string_view>;

// Section names carry three digits for each index: ("Produto", 1) gives "Produto001" and
// ("OBSFISCODET", 2, 3) gives "OBSFISCODET002003". With m at 0 the format has one place and the
// extra argument is ignored.
std::string Numerada(std::string_view prefixo, int n, int m = 0) {
  char numero[16];
  std::snprintf(numero, sizeof numero, m > 0 ? "%03d%03d" : "%03d", n, m);
  return std::string(prefixo) + numero;
}

// A number as the INI writes it: "." or "," as the decimal mark, the other one between thousands.
bool PareceNumero(std::string_view t) {
  // Leitor::C asks this after Currency::Parse has failed, to tell a number out of range from text
  // that is no number. It checks the characters, not where the marks stand: "-1.234,5" passes,
  // "12x" and a lone "." do not.
  t = qv::text::Apara(t);
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
  bool digito = false;
  for (char c : t) {
    if (c >= '0' && c <= '9')
      digito = true;
    else if (c != '.' && c != ',')
      return false;
  }
  return digito;
}

// The INI's values, each under the first of its keys that is present.
class Leitor {
 public:
  // The reader keeps a reference, so the IniFile must outlive it.
  explicit Leitor(const IniFile& ini) : ini_(ini) {}

  bool Existe(std::string_view secao, std::string_view chave) const { return ini_.ValueExists(secao, chave); }
  bool Secao(std::string_view secao) const { return ini_.SectionExists(secao); }
  // The first key present; empty when none is. The keys are literals, so the view outlives the list.
  std::string_view Chave(std::string_view secao, Chaves chaves) const {
    // The order of the list is the precedence: with both spellings present, the one named first is
    // read and the other is ignored.
    for (std::string_view c : chaves)
      if (ini_.ValueExists(secao, c)) return c;
    return {};
  }
  std::string S(std::string_view secao, Chaves chaves, std::string_view padrao = {}) const {
    const std::string_view c = Chave(secao, chaves);
    // The default stands in for a missing key only. A key that is present is read as it is, so an
    // empty value can replace what the model held.
    return !c.empty() ? ini_.ReadString(secao, c) : std::string(padrao);
  }
  int I(std::string_view secao, Chaves chaves, int padrao = 0) const {
    const std::string_view c = Chave(secao, chaves);
    // The default serves twice: it is returned when no key is present and is handed to ReadInteger
    // along with a key that is.
    return !c.empty() ? ini_.ReadInteger(secao, c, padrao) : padrao;
  }
  // Unreadable or empty text is 0; a number too large for the currency is an error, never a silent 0.
  Currency C(std::string_view secao, Chaves chaves) const {
    const std::string_view c = Chave(secao, chaves);
    if (c.empty()) return {};
    const std::string t = ini_.ReadString(secao, c);
    if (auto v = Currency::Parse(t)) return *v;
    // Parse has already failed here. Text made of digits and marks must therefore be out of range
    // and stops the load; other text, such as "abc", falls through to 0.
    if (PareceNumero(t))
      throw std::out_of_range("Valor fora da faixa em [" + std::string(secao) + "] " + std::string(c) + ": " + t);
    return {};
  }
  double D(std::string_view secao, Chaves chaves) const {
    const std::string_view c = Chave(secao, chaves);
    // A missing key is 0, but a key that is present with empty text reaches from_chars, reads no
    // number and throws. This is stricter than C, which gives 0 for empty text.
    if (c.empty()) return 0;
    std::string t(qv::text::Apara(ini_.ReadString(secao, c)));
    const auto virgula = t.rfind(','), ponto = t.rfind('.');
    // With both marks present, the one further right is the decimal mark and the other is dropped:
    // "1.234,56" and "1,234.56" both become "1234.56". With one kind of mark nothing is dropped
    // and a comma turns into a point, so "1.234" is read as 1.234 and "1.234.567" is refused for
    // its second point.
    const char milhar = virgula != std::string::npos && ponto != std::string::npos ? (virgula > ponto ? '.' : ',') : 0;
    std::string n;
    for (char ch : t)
      if (ch != milhar) n += ch == ',' ? '.' : ch;
    // The number whole, or none: "12,5x" is no 12.5.
    double v = 0;
    const auto lido = std::from_chars(n.data(), n.data() + n.size(), v);
    // from_chars stops at the first character it can't use, so the end pointer must be compared
    // with the end of the text to detect a remainder.
    if (lido.ec != std::errc() || lido.ptr != n.data() + n.size())
      throw dfe::EConversao("A chave " + std::string(c) + " da seção " + std::string(secao) + " tem \"" + t +
                            "\", que não é um número.");
    return v;
  }

 private:
  const IniFile& ini_;
};

// "dd/mm/yyyy" or "yyyy-mm-dd", then optionally " hh:nn[:ss]" (or "T" before the time).
bool LerData(std::string_view t, dfe::TDateTime& data) {
  t = qv::text::Apara(t);
  int a = 0, m = 0, d = 0;
  auto num = [](std::string_view s, int& v) {
    // The whole slice must be consumed, so "3x" is no month even though it starts with a digit.
    return !s.empty() && std::from_chars(s.data(), s.data() + s.size(), v).ptr == s.data() + s.size();
  };
  // The places of the separators choose the form: "05/03/2024" has slashes at 2 and 5,
  // "2024-03-05" has dashes at 4 and 7. The length is tested first so that these indexes exist.
  if (t.size() >= 10 && t[2] == '/' && t[5] == '/') {
    if (!num(t.substr(0, 2), d) || !num(t.substr(3, 2), m) || !num(t.substr(6, 4), a)) return false;
  } else if (t.size() >= 10 && t[4] == '-' && t[7] == '-') {
    if (!num(t.substr(0, 4), a) || !num(t.substr(5, 2), m) || !num(t.substr(8, 2), d)) return false;
  } else {
    return false;
  }
  // Only the separator after the date is checked here; the time itself is left to LerHora. The
  // length test comes first because t[10] does not exist in a text of ten characters.
  // TryEncodeDate decides whether the day exists, so 31/02 is refused there.
  return (t.size() == 10 || t[10] == ' ' || t[10] == 'T') && dfe::TryEncodeDate(a, m, d, data);
}

bool LerHora(std::string_view t, dfe::TDateTime& hora) {
  t = qv::text::Apara(t);
  int h = 0, n = 0, s = 0;
  auto num = [](std::string_view x, int& v) {
    return x.size() == 2 && std::from_chars(x.data(), x.data() + 2, v).ptr == x.data() + 2;
  };
  // The length decides the form: five characters for "hh:nn", with the seconds left at 0, eight
  // for "hh:nn:ss". One-digit hours and any suffix are refused.
  if (t.size() != 5 && t.size() != 8) return false;
  if (t[2] != ':' || !num(t.substr(0, 2), h) || !num(t.substr(3, 2), n)) return false;
  if (t.size() == 8 && (t[5] != ':' || !num(t.substr(6, 2), s))) return false;
  return dfe::TryEncodeTime(h, n, s, 0, hora);
}

// Reads a code through one of the StrTo converters. The converter's ok flag is dropped, so for an
// unknown code whatever the converter returns is kept. The default text is converted only when
// none of the keys is present.
template <class T, class Conv>
T Codigo(const Leitor& r, std::string_view secao, Chaves chaves, std::string_view padrao, Conv conv) {
  bool ok = false;
  return conv(ok, r.S(secao, chaves, padrao));
}

// Most values here take the model's present value as default, so an INI that leaves a key out
// keeps what the application had set.
void LerIdentificacao(const Leitor& r, TCFe& cfe) {
  // Read before anything else because LerPagamentosEObservacoes later picks the layout by this
  // version.
  if (r.Existe("infCFe", "versao")) cfe.infCFe.versaoDadosEnt = r.C("infCFe", {"versao"});
  const char* I = "Identificacao";
  Tide& ide = cfe.ide;
  // The state code has three sources in falling order: the cUF key, the UF key of Emitente, and
  // the code already in the model, which is turned into letters and back. The lower bound of 0
  // keeps a negative result for an unknown state out of cUF.
  std::string uf = qv::text::Maiusculas(r.S("Emitente", {"UF"}, CUFtoUF(ide.cUF)));
  const int cUFdaUF = std::max(0, UFtoCUF(uf));
  ide.cUF = r.I(I, {"cUF"}, cUFdaUF);
  ide.cNF = r.I(I, {"cNF", "Codigo"}, ide.cNF);
  ide.modelo = r.I(I, {"mod", "Modelo"}, ide.modelo);
  ide.nserieSAT = r.I(I, {"nserieSAT"}, ide.nserieSAT);
  ide.nCFe = r.I(I, {"nCFe", "nNF"}, ide.nCFe);

  // The issue moment: dhEmi carries both parts (midnight when it has a date only).
  dfe::TDateTime data = 0;
  const std::string dataTexto = r.S(I, {"dhEmi", "dEmi", "Emissao"});
  if (!r.Chave(I, {"dhEmi", "dEmi", "Emissao"}).empty() && LerData(dataTexto, data)) ide.SetdEmi(data);
  // dhEmi wins over hEmi, which is not consulted when dhEmi is present, even if dhEmi can't be
  // read. In "05/03/2024 14:30" the time starts at index 11, after the separator; LerData has
  // already ensured that a text longer than ten characters has one there. An unreadable time
  // leaves hEmi unchanged.
  if (r.Existe(I, "dhEmi")) {
    const std::string t(qv::text::Apara(r.S(I, {"dhEmi"})));
    dfe::TDateTime hora = 0;
    if (LerData(t, data)) {
      if (t.size() == 10)
        ide.SethEmi(0);
      else if (LerHora(t.substr(11), hora))
        ide.SethEmi(hora);
    }
  } else if (r.Existe(I, "hEmi")) {
    dfe::TDateTime hora = 0;
    if (LerHora(r.S(I, {"hEmi"}), hora)) ide.SethEmi(hora);
  }

  ide.cDV = r.I(I, {"cDV"}, ide.cDV);
  // The test keeps the model's value when the key is missing; without it Codigo would convert an
  // empty text and overwrite the environment.
  if (r.Existe(I, "tpAmb")) ide.tpAmb = Codigo<TpcnTipoAmbiente>(r, I, {"tpAmb"}, "", StrToTpAmb);
  ide.CNPJ = r.S(I, {"CNPJ"}, ide.CNPJ);
  ide.signAC = r.S(I, {"signAC"}, ide.signAC);
  ide.assinaturaQRCODE = r.S(I, {"assinaturaQRCODE"}, ide.assinaturaQRCODE);
  ide.numeroCaixa = r.I(I, {"numeroCaixa"}, ide.numeroCaixa);
}

// Reads the issuer and also the recipient and the delivery address. Issuer fields fall back to the
// model's values, since an application may have configured them beforehand; the other two describe
// one sale and start afresh.
void LerEmitente(const Leitor& r, TCFe& cfe) {
  const char* E = "Emitente";
  TEmit& e = cfe.Emit;
  e.CNPJ = r.S(E, {"CNPJ", "CNPJCPF"}, e.CNPJ);
  e.xNome = r.S(E, {"xNome", "Razao"}, e.xNome);
  e.xFant = r.S(E, {"xFant", "Fantasia"}, e.xFant);
  e.IE = r.S(E, {"IE"}, e.IE);
  e.IM = r.S(E, {"IM"}, e.IM);
  // The three tax codes are touched only when their key exists, for the same reason as tpAmb.
  if (r.Existe(E, "cRegTrib")) e.cRegTrib = Codigo<TpcnRegTrib>(r, E, {"cRegTrib"}, "", StrToRegTrib);
  if (r.Existe(E, "cRegTribISSQN"))
    e.cRegTribISSQN = Codigo<TpcnRegTribISSQN>(r, E, {"cRegTribISSQN"}, "", StrToRegTribISSQN);
  if (r.Existe(E, "indRatISSQN"))
    e.indRatISSQN = Codigo<TpcnindRatISSQN>(r, E, {"indRatISSQN"}, "", StrToindRatISSQN);
  TenderEmit& a = e.EnderEmit;
  a.xLgr = r.S(E, {"xLgr", "Logradouro"}, a.xLgr);
  a.nro = r.S(E, {"nro", "Numero"}, a.nro);
  a.xCpl = r.S(E, {"xCpl", "Complemento"}, a.xCpl);
  a.xBairro = r.S(E, {"xBairro", "Bairro"}, a.xBairro);
  a.xMun = r.S(E, {"xMun", "Cidade"}, a.xMun);
  a.CEP = r.I(E, {"CEP"}, a.CEP);

  // No default is passed, so a recipient missing from the INI clears the one in the model.
  cfe.Dest.CNPJCPF = r.S("Destinatario", {"CNPJ", "CNPJCPF", "CPF"});
  cfe.Dest.xNome = r.S("Destinatario", {"xNome", "NomeRazao"});
  // The address is reset first and filled only when it has a street, so no part of an earlier
  // address survives and a section without xLgr is ignored.
  cfe.Entrega = TEntrega();
  if (!r.S("Entrega", {"xLgr"}).empty()) {
    TEntrega& g = cfe.Entrega;
    for (auto [chave, campo] : {std::pair{"xLgr", &g.xLgr}, {"nro", &g.nro}, {"xCpl", &g.xCpl},
                                {"xBairro", &g.xBairro}, {"xMun", &g.xMun}, {"UF", &g.UF}})
      *campo = r.S("Entrega", {chave});
  }
}

// PIS ST and COFINS ST are read when a base is given under either spelling.
bool TemBase(const Leitor& r, const std::string& s) {
  // Presence counts, not the amount: a base written as 0 still makes the group be read. The ST
  // groups need this test because they have no CST key to mark them.
  return !r.Chave(s, {"ValorBase", "Quantidade", "vBC", "qBCProd"}).empty();
}

// Adds one item to the sale and fills it from the sections that carry its number: item 2 reads
// Produto002, ICMS002, PIS002 and so on. A missing amount is 0. A tax group without its marking
// key is left as the new item has it.
void LerItem(const Leitor& r, TCFe& cfe, int n) {
  const std::string P = Numerada("Produto", n);
  TDetCollectionItem& item = cfe.Det.New();
  item.nItem = n;
  TProd& p = item.Prod;
  p.cProd = r.S(P, {"cProd", "Codigo"});
  item.infAdProd = r.S(P, {"infAdProd"});
  p.cEAN = r.S(P, {"cEAN", "EAN"});
  p.xProd = r.S(P, {"xProd", "Descricao"});
  p.NCM = r.S(P, {"NCM"});
  p.CEST = r.S(P, {"CEST"});
  p.CFOP = r.S(P, {"CFOP"});
  p.uCom = r.S(P, {"uCom", "Unidade"});
  // The fuel flag is a key of its own here and is independent of indRegra; the XML reader derives
  // it from the rounding rule instead.
  p.EhCombustivel = r.I(P, {"Combustivel"}) == 1;
  p.qCom = r.C(P, {"qCom", "Quantidade"});
  // The unit price is a double because it may have more decimals than the four a Currency keeps.
  p.vUnCom = r.D(P, {"vUnCom", "ValorUnitario"});
  p.vProd = r.C(P, {"vProd", "ValorTotal"});
  p.indRegra = Codigo<TpcnindRegra>(r, P, {"indRegra"}, "A", StrToindRegra);
  p.vDesc = r.C(P, {"vDesc", "ValorDesconto"});
  p.vOutro = r.C(P, {"vOutro"});
  p.vItem = r.C(P, {"vItem"});
  p.vRatDesc = r.C(P, {"vRatDesc"});
  p.vRatAcr = r.C(P, {"vRatAcr"});
  TImposto& imp = item.Imposto;
  imp.vItem12741 = r.C(P, {"vItem12741", "vTotTrib"});

  for (int m = 1; m <= 999; ++m) {
    const std::string O = Numerada("OBSFISCODET", n, m);
    // Numbering must be continuous: the first number without xCampoDet ends the list, even if
    // later ones exist. For item 1 the sections are OBSFISCODET001001, OBSFISCODET001002 and so
    // on.
    if (!r.Existe(O, "xCampoDet")) break;
    p.obsFiscoDet.New() = {r.S(O, {"xCampoDet"}), r.S(O, {"xTextoDet"})};
  }

  const std::string I = Numerada("ICMS", n);
  // Either code marks the group. With only CSOSN given, CST takes its default "00"; with only CST
  // given, CSOSN is set to csosnVazio without asking the converter.
  if (r.Existe(I, "CST") || r.Existe(I, "CSOSN")) {
    TICMS& icms = imp.ICMS;
    icms.orig = Codigo<TpcnOrigemMercadoria>(r, I, {"orig", "Origem"}, "0", StrToOrig);
    icms.CST = Codigo<TpcnCSTIcms>(r, I, {"CST"}, "00", StrToCSTICMS);
    const std::string csosn = r.S(I, {"CSOSN"});
    bool ok = false;
    icms.CSOSN = csosn.empty() ? csosnVazio : StrToCSOSNIcms(ok, csosn);
    icms.pICMS = r.C(I, {"pICMS", "Aliquota"});
    icms.vICMS = r.C(I, {"vICMS", "Valor"});
  }
  // PIS, COFINS and their ST groups: one shape of five amounts, under two sets of names each.
  struct Nomes {
    std::string_view aliq, aliqAntiga, vAliqAntiga, valor, valorAntiga;
  };
  // Three of the five amounts share their tag names across the groups; k supplies the names that
  // differ. For PIS, the rate is looked up as pPIS and then Aliquota, while the unit rate is
  // vAliqProd and then ValorAliquota. The target references must be passed in the order base,
  // rate, quantity, unit rate, value.
  auto cinco = [&](const std::string& s, const Nomes& k, Currency& vBC, Currency& p, Currency& q, Currency& va,
                   Currency& v) {
    vBC = r.C(s, {"vBC", "ValorBase"});
    p = r.C(s, {k.aliq, k.aliqAntiga});
    q = r.C(s, {"qBCProd", "Quantidade"});
    va = r.C(s, {"vAliqProd", k.vAliqAntiga});
    v = r.C(s, {k.valor, k.valorAntiga});
  };
  const std::string S = Numerada("PIS", n);
  if (r.Existe(S, "CST")) {
    TPIS& pis = imp.PIS;
    pis.CST = Codigo<TpcnCstPis>(r, S, {"CST"}, "01", StrToCSTPIS);
    cinco(S, {"pPIS", "Aliquota", "ValorAliquota", "vPIS", "Valor"}, pis.vBC, pis.pPIS, pis.qBCProd, pis.vAliqProd,
          pis.vPIS);
  }
  const std::string SST = Numerada("PISST", n);
  // The old rate keys are AliquotaPerc and AliquotaValor in the ST sections, not Aliquota and
  // ValorAliquota as in the plain groups.
  if (TemBase(r, SST)) {
    TPISST& st = imp.PISST;
    cinco(SST, {"pPis", "AliquotaPerc", "AliquotaValor", "vPIS", "ValorPISST"}, st.vBc, st.pPis, st.qBCProd,
          st.vAliqProd, st.vPIS);
  }
  const std::string C = Numerada("COFINS", n);
  if (r.Existe(C, "CST")) {
    TCOFINS& cof = imp.COFINS;
    cof.CST = Codigo<TpcnCstCofins>(r, C, {"CST"}, "01", StrToCSTCOFINS);
    cinco(C, {"pCOFINS", "Aliquota", "ValorAliquota", "vCOFINS", "Valor"}, cof.vBC, cof.pCOFINS, cof.qBCProd,
          cof.vAliqProd, cof.vCOFINS);
  }
  const std::string CST = Numerada("COFINSST", n);
  if (TemBase(r, CST)) {
    TCOFINSST& st = imp.COFINSST;
    cinco(CST, {"pCOFINS", "AliquotaPerc", "AliquotaValor", "vCOFINS", "ValorCOFINSST"}, st.vBC, st.pCOFINS,
          st.qBCProd, st.vAliqProd, st.vCOFINS);
  }
  const std::string Q = Numerada("ISSQN", n);
  // The section's existence is enough here; no key inside it is required.
  if (r.Secao(Q)) {
    TISSQN& iss = imp.ISSQN;
    iss.vDeducISSQN = r.C(Q, {"vDeducISSQN"});
    iss.vBC = r.C(Q, {"vBC", "ValorBase"});
    iss.vAliq = r.C(Q, {"vAliq", "Aliquota"});
    iss.vISSQN = r.C(Q, {"vISSQN", "ValorISSQN"});
    iss.cMunFG = r.I(Q, {"cMunFG", "MunicipioFatoGerador"});
    iss.cListServ = r.S(Q, {"cListServ", "CodigoServico"});
    iss.cServTribMun = r.S(Q, {"cServTribMun"});
    iss.cNatOp = r.I(Q, {"cNatOp"});
    iss.indIncFisc = Codigo<TpcnindIncentivo>(r, Q, {"indIncFisc"}, "0", StrToindIncentivo);
  }
}

// The totals are taken as written and not summed from the items, so a key left out gives 0.
void LerTotais(const Leitor& r, TCFe& cfe) {
  const char* T = "Total";
  TTotal& t = cfe.Total;
  TICMSTot& i = t.ICMSTot;
  i.vICMS = r.C(T, {"vICMS", "ValorICMS"});
  i.vProd = r.C(T, {"vProd", "ValorProduto"});
  i.vDesc = r.C(T, {"vDesc", "ValorDesconto"});
  i.vPIS = r.C(T, {"vPIS", "ValorPIS"});
  i.vCOFINS = r.C(T, {"vCOFINS", "ValorCOFINS"});
  i.vPISST = r.C(T, {"vPISST", "ValorPISST"});
  i.vCOFINSST = r.C(T, {"vCOFINSST", "ValorCOFINSST"});
  i.vOutro = r.C(T, {"vOutro", "ValorOutrasDespesas"});
  t.vCFe = r.C(T, {"vCFe", "ValorNota"});
  t.vCFeLei12741 = r.C(T, {"vCFeLei12741", "vTotTrib"});
  // The service totals: the tag name in Total, else the old key in its own section.
  auto ou = [&](std::string_view chave, const char* secao, std::string_view antiga) {
    // Presence in Total decides, not the amount: vISS=0 in Total gives 0 even when ISSQNtot holds
    // a ValorISSQN.
    return r.Existe(T, chave) ? r.C(T, {chave}) : r.C(secao, {antiga});
  };
  TISSQNtot& s = t.ISSQNtot;
  s.vBC = ou("vBC", "ISSQNtot", "ValorBaseISS");
  s.vISS = ou("vISS", "ISSQNtot", "ValorISSQN");
  s.vPIS = ou("vPIS", "ISSQNtot", "ValorPISISS");
  s.vCOFINS = ou("vCOFINS", "ISSQNtot", "ValorCONFINSISS");
  s.vPISST = ou("vPISST", "ISSQNtot", "ValorPISISSST");
  s.vCOFINSST = ou("vCOFINSST", "ISSQNtot", "ValorCONFINSISSST");
  t.DescAcrEntr.vAcresSubtot = ou("vAcresSubtot", "DescAcrEntr", "vAcresSubtot");
  t.DescAcrEntr.vDescSubtot = ou("vDescSubtot", "DescAcrEntr", "vDescSubtot");
  // The change is stored with the payments in the model but is read from the Total section.
  cfe.Pagto.vTroco = r.C(T, {"vTroco"});
}

// Needs versaoDadosEnt, so LerIdentificacao must have run before it.
void LerPagamentosEObservacoes(const Leitor& r, TCFe& cfe) {
  const bool comAut = cfe.infCFe.versaoDadosEnt >= comum::Centesimos(9);
  for (int n = 1; n <= 999; ++n) {
    const std::string pag = Numerada("pag", n);
    // The spelling is chosen anew for each number: pag001 is used when its cMP has text, otherwise
    // Pagto001. One INI may therefore mix both.
    const std::string secao = !r.S(pag, {"cMP"}).empty() ? pag : Numerada("Pagto", n);
    const std::string cMP = r.S(secao, {"cMP"});
    // The list ends at the first number without cMP under either spelling, or at the marker "FIM",
    // so a gap hides the payments after it.
    if (!r.Existe(secao, "cMP") || cMP == "FIM") break;
    TMPCollectionItem& mp = cfe.Pagto.New();
    bool ok = false;
    mp.cMP = StrToCodigoMP(ok, cMP);
    mp.vMP = r.C(secao, {"vMP", "vPag"});
    mp.cAdmC = r.I(secao, {"cAdmC"});
    // The authorisation code is read from version 0.09 on; under an earlier version the key is
    // ignored.
    if (comAut) mp.cAut = r.S(secao, {"cAut"});
  }
  cfe.InfAdic.infCpl = r.S("DadosAdicionais", {"infCpl", "Complemento"});
  // Up to version 0.07 the observations belong to the additional information, from 0.08 on to the
  // coupon itself. One list is filled, unlike the XML reader, which fills both for the older
  // layout.
  TobsFiscoCollection& obs = cfe.infCFe.versaoDadosEnt > comum::Centesimos(7) ? cfe.obsFisco : cfe.InfAdic.obsFisco;
  for (int n = 1; n <= 999; ++n) {
    const std::string O = Numerada("ObsFisco", n);
    const std::string campo = r.S(O, {"xCampo", "Campo"});
    // An empty name ends the list just as a missing section does.
    if (campo.empty() || campo == "FIM") break;
    obs.New() = {campo, r.S(O, {"xTexto", "Texto"})};
  }
}

}  // namespace ini_cfe

// Loads onto the model as it stands: issuer and identification keep what the INI leaves out, and
// items and payments are added to the lists. The order matters, since the version read first
// steers the payments and observations. Returns false when a value stops the load.
bool TCFe::LoadFromIni(const std::string& IniArquivoOuString) {
  namespace ic = ini_cfe;
  qv::os::IniFile ini(qv::os::IniFile::Dialeto::Memoria);
  // This step stands outside the try block, so an exception from it reaches the caller and the
  // model is not cleared.
  ini.Carregar(qv::os::TextoIniDeArquivoOuString(IniArquivoOuString));
  const ic::Leitor r(ini);
  try {
    ic::LerIdentificacao(r, *this);
    ic::LerEmitente(r, *this);
    for (int n = 1; n <= 999; ++n) {
      const std::string P = ic::Numerada("Produto", n);
      // The key found, cProd or Codigo, is the one then tested for "FIM". A missing key ends the
      // items, but an empty one does not: that item is read with an empty code.
      const std::string_view marca = r.Chave(P, {"cProd", "Codigo"});
      if (marca.empty() || ini.ReadString(P, marca) == "FIM") break;
      ic::LerItem(r, *this, n);
    }
    ic::LerTotais(r, *this);
    ic::LerPagamentosEObservacoes(r, *this);
    return true;
  } catch (const std::exception& e) {
    // A value that can't be read may stop the load between two items, so the partly filled sale is
    // dropped and not left to be issued. Values the application set before the load go with it.
    Clear();
    bool tratado = false;
    if (OnGerarLog) OnGerarLog("Erro ao ler o INI do CF-e: " + std::string(e.what()), tratado);
    return false;
  }
}

}  // namespace sat
