/*
 * Turns a layout version into the record templates of the TXT output, one text line per record.
 * The 4.00 table is the base: older versions are obtained by leaving out the records named in
 * three sets, which add up as the version gets older, and, for 2.00 and 1.10, by inserting rows of
 * a second table at two points. LinhasLayoutTXT does that selection and passes the rows it keeps
 * to Modelo, which lays out the line; LayoutTXT joins the result into one text. The tables are
 * constant, so the result depends on the version alone.
 */
#include "engines/nfe/NFeTXT.h"

#include "platform/text/Texto.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <set>

namespace nfe {

namespace detail_nfetxt {

// One row of a layout table. The row's position is the record's position in the layout, so rows
// cannot be sorted or regrouped freely. The members refer to literals and lists they do not own,
// which holds because the tables live at namespace scope for the whole run.
struct Registro {
  const char* ancora;  // ID of the writer group whose opening emits the record
  // Record name, in some rows followed by fixed text after a '|'. Only the part before the first
  // '|' is looked up in the sets of absent records: "A|4.00|^id^" counts as "A" and "N|" as "N".
  const char* id;
  // Fields in the order they take on the line. An empty list gives a record made of its name
  // alone. Upper or lower case makes no difference here, since Modelo upper-cases the finished
  // line.
  std::initializer_list<const char*> campos;
};

// Layout 4.00, in record order. Records filled by fields of a larger group carry that group's ID.
const std::initializer_list<Registro> kLayout400 = {
    {"B01", "NOTA FISCAL|1", {}},
    {"B01", "A|4.00|^id^", {}},
    {"B01", "B", {"cUF", "cNF", "NatOp", "mod", "serie", "nNF", "dhEmi", "dhSaiEnt", "tpNF", "idDest", "cMunFG",
                  "tpImp", "tpEmis", "CDV", "tpAmb", "finNFe", "indFinal", "indPres", "procEmi", "verProc", "dhCont",
                  "xJust"}},
    {"BA01", "BA02", {"refNFe", "refNFeSig", "refCTe"}},
    {"BA03", "BA03", {"cUF", "AAMM", "CNPJ", "mod", "serie", "nNF"}},
    {"BA10", "BA10", {"cUF", "AAMM", "IE", "mod", "serie", "nNF"}},
    {"BA10", "BA13", {"CNPJ"}},
    {"BA10", "BA14", {"CPF"}},
    {"BA20", "BA20", {"mod", "nECF", "nCOO"}},
    {"C01", "C", {"XNome", "XFant", "IE", "IEST", "IM", "CNAE", "CRT"}},
    {"C01", "C02", {"CNPJ"}},
    {"C01", "C02a", {"CPF"}},
    {"C05", "C05", {"XLgr", "Nro", "XCpl", "XBairro", "CMun", "XMun", "UF", "CEP", "cPais", "xPais", "fone"}},
    {"D01", "D", {"CNPJ", "xOrgao", "matr", "xAgente", "fone", "UF", "nDAR", "dEmi", "vDAR", "repEmi", "dPag"}},
    {"E01", "E", {"XNome", "indIEDest", "IE", "ISUF", "IM", "EMAIL"}},
    {"E01", "E02", {"CNPJ"}},
    {"E01", "E03", {"CPF"}},
    {"E01", "E03a", {"idEstrangeiro"}},
    {"E05", "E05", {"XLgr", "Nro", "XCpl", "XBairro", "CMun", "XMun", "UF", "CEP", "CPais", "XPais", "Fone"}},
    {"F01", "F", {"XLgr", "Nro", "XCpl", "XBairro", "CMun", "XMun", "UF"}},
    {"F01", "F02", {"CNPJ"}},
    {"F01", "F02a", {"CPF"}},
    {"F01", "F02b", {"xNome", "CEP", "cPais", "xPais", "fone", "email", "IE"}},
    {"G01", "G", {"XLgr", "Nro", "XCpl", "XBairro", "CMun", "XMun", "UF"}},
    {"G01", "G02", {"CNPJ"}},
    {"G01", "G02a", {"CPF"}},
    {"G01", "G02b", {"xNome", "CEP", "cPais", "xPais", "fone", "email", "IE"}},
    {"G50", "GA02", {"CNPJ"}},
    {"G50", "GA03", {"CPF"}},
    {"H01", "H", {"NItem", "InfAdProd"}},
    {"I01", "I", {"CProd", "CEAN", "XProd", "NCM", "EXTIPI", "CFOP", "UCom", "QCom", "VUnCom", "VProd", "CEANTrib",
                  "UTrib", "QTrib", "VUnTrib", "VFrete", "VSeg", "VDesc", "VOutro", "indTot", "xPed", "nItemPed",
                  "nFCI", "indEscala", "CNPJFab", "cBenef"}},
    {"I01", "I05a", {"NVE"}},
    {"I01", "I05c", {"CEST"}},
    {"I18", "I18", {"NDI", "DDI", "XLocDesemb", "UFDesemb", "DDesemb", "tpViaTransp", "vAFRMM", "tpIntermedio",
                    "CNPJ", "UFTerceiro", "CExportador"}},
    {"I25", "I25", {"NAdicao", "NSeqAdic", "CFabricante", "VDescDI", "nDraw"}},
    {"I50", "I50", {"nDraw"}},
    {"I52", "I52", {"nRE", "chNFe", "qExport"}},
    {"I80", "I80", {"nLote", "qLote", "dFab", "dVal", "cAgreg"}},
    {"J01", "JA", {"tpOp", "chassi", "cCor", "xCor", "pot", "Cilin", "pesoL", "pesoB", "NSerie", "TpComb", "NMotor",
                   "CMT", "Dist", "AnoMod", "AnoFab", "TpPint", "TpVeic", "EspVeic", "VIN", "CondVeic", "CMod",
                   "cCorDENATRAN", "lota", "tpRest"}},
    {"K01", "K", {"cProdANVISA", "xMotivoIsencao", "vPMC"}},
    {"L01", "L", {"TpArma", "NSerie", "NCano", "Descr"}},
    {"L01", "LA", {"cProdANP", "descANP", "pGLP", "pGNn", "pGNi", "vPart", "CODIF", "qTemp", "UFCons"}},
    {"L105", "LA07", {"qBCProd", "vAliqProd", "vCIDE"}},
    {"LA11", "LA11", {"nBico", "nBomba", "nTanque", "vEncIni", "vEncFin"}},
    {"I01", "LB", {"nRECOPI"}},
    {"M01", "M", {"vTotTrib"}},
    {"N01", "N|", {}},
    {"N02", "N02", {"Orig", "CST", "ModBC", "VBC", "PICMS", "VICMS", "pFCP", "vFCP"}},
    {"N03", "N03", {"Orig", "CST", "ModBC", "VBC", "PICMS", "VICMS", "vBCFCP", "pFCP", "vFCP", "ModBCST", "PMVAST",
                    "PRedBCST", "VBCST", "PICMSST", "VICMSST", "vBCFCPST", "pFCPST", "vFCPST", "vICMSSTDeson",
                    "motDesICMSST"}},
    {"N04", "N04", {"Orig", "CST", "ModBC", "PRedBC", "VBC", "PICMS", "VICMS", "vBCFCP", "pFCP", "vFCP",
                    "vICMSDeson", "motDesICMS", "indDeduzDeson"}},
    {"N05", "N05", {"Orig", "CST", "ModBCST", "PMVAST", "PRedBCST", "VBCST", "PICMSST", "VICMSST", "vBCFCPST",
                    "pFCPST", "vFCPST", "vICMSDeson", "motDesICMS", "indDeduzDeson"}},
    {"N06", "N06", {"Orig", "CST", "vICMSDeson", "MotDesICMS", "indDeduzDeson"}},
    {"N07", "N07", {"Orig", "CST", "ModBC", "PRedBC", "cBenefRBC", "VBC", "PICMS", "vICMSOp", "pDif", "vICMSDif",
                    "VICMS", "vBCFCP", "pFCP", "vFCP", "pFCPDif", "vFCPDif", "vFCPEfet"}},
    {"N08", "N08", {"Orig", "CST", "vBCSTRet", "pST", "vICMSSubstituto", "vICMSSTRet", "vBCFCPSTRet", "pFCPSTRet",
                    "vFCPSTRet", "pRedBCEfet", "vBCEfet", "pICMSEfet", "vICMSEfet"}},
    {"N09", "N09", {"Orig", "CST", "ModBC", "PRedBC", "VBC", "PICMS", "VICMS", "vBCFCP", "pFCP", "vFCP", "ModBCST",
                    "PMVAST", "PRedBCST", "VBCST", "PICMSST", "VICMSST", "vBCFCPST", "pFCPST", "vFCPST",
                    "vICMSDeson", "motDesICMS", "indDeduzDeson", "vICMSSTDeson", "motDesICMSST"}},
    {"N10", "N10", {"Orig", "CST", "ModBC", "VBC", "PRedBC", "PICMS", "VICMS", "vBCFCP", "pFCP", "vFCP", "ModBCST",
                    "PMVAST", "PRedBCST", "VBCST", "PICMSST", "VICMSST", "vBCFCPST", "pFCPST", "vFCPST",
                    "vICMSDeson", "motDesICMS", "indDeduzDeson", "vICMSSTDeson", "motDesICMSST"}},
    {"N10a", "N10a", {"Orig", "CST", "ModBC", "VBC", "PRedBC", "PICMS", "VICMS", "ModBCST", "PMVAST", "PRedBCST",
                      "VBCST", "PICMSST", "VICMSST", "vBCFCPST", "pFCPST", "vFCPST", "pBCOp", "UFST"}},
    {"N10b", "N10b", {"Orig", "CST", "vBCSTRet", "pST", "vICMSSubstituto", "vICMSSTRet", "vBCFCPSTRet", "pFCPSTRet",
                      "vFCPSTRet", "vBCSTDest", "vICMSSTDest", "pRedBCEfet", "vBCEfet", "pICMSEfet", "vICMSEfet"}},
    {"N10c", "N10c", {"Orig", "CSOSN", "pCredSN", "vCredICMSSN"}},
    {"N10d", "N10d", {"Orig", "CSOSN"}},
    {"N10e", "N10e", {"Orig", "CSOSN", "modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST", "vBCFCPST",
                      "pFCPST", "vFCPST", "pCredSN", "vCredICMSSN"}},
    {"N10f", "N10f", {"Orig", "CSOSN", "modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST", "vBCFCPST",
                      "pFCPST", "vFCPST"}},
    {"N10g", "N10g", {"Orig", "CSOSN", "vBCSTRet", "pST", "vICMSSubstituto", "vICMSSTRet", "vBCFCPSTRet",
                      "pFCPSTRet", "vFCPSTRet", "pRedBCEfet", "vBCEfet", "pICMSEfet", "vICMSEfet"}},
    {"N10h", "N10h", {"Orig", "CSOSN", "modBC", "vBC", "pRedBC", "pICMS", "vICMS", "modBCST", "pMVAST", "pRedBCST",
                      "vBCST", "pICMSST", "vICMSST", "vBCFCPST", "pFCPST", "vFCPST", "pCredSN", "vCredICMSSN"}},
    {"NA01", "NA", {"vBCUFDest", "vBCFCPUFDest", "pFCPUFDest", "pICMSUFDest", "pICMSInter", "pICMSInterPart",
                    "vFCPUFDest", "vICMSUFDest", "vICMSUFRemet"}},
    {"O01", "O", {"ClEnq", "CNPJProd", "CSelo", "QSelo", "CEnq"}},
    {"O07", "O07", {"CST", "VIPI"}},
    {"O08", "O10", {"CST"}},
    {"O07", "O11", {"VBC", "PIPI"}},
    {"O07", "O08", {"QUnid", "VUnid"}},
    {"P01", "P", {"VBC", "VDespAdu", "VII", "VIOF"}},
    {"Q01", "Q", {}},
    {"Q02", "Q02", {"CST", "VBC", "PPIS", "VPIS"}},
    {"Q03", "Q03", {"CST", "QBCProd", "VAliqProd", "VPIS"}},
    {"Q04", "Q04", {"CST"}},
    {"Q05", "Q05", {"CST", "VPIS"}},
    {"Q05", "Q07", {"VBC", "PPIS"}},
    {"Q05", "Q10", {"QBCProd", "VAliqProd"}},
    {"R01", "R", {"VPIS", "indSomaPISST"}},
    {"R01", "R02", {"VBC", "PPIS"}},
    {"R01", "R04", {"QBCProd", "VAliqProd"}},
    {"S01", "S", {}},
    {"S02", "S02", {"CST", "VBC", "PCOFINS", "VCOFINS"}},
    {"S03", "S03", {"CST", "QBCProd", "VAliqProd", "VCOFINS"}},
    {"S04", "S04", {"CST"}},
    {"S05", "S05", {"CST", "VCOFINS"}},
    {"S05", "S07", {"VBC", "PCOFINS"}},
    {"S05", "S09", {"QBCProd", "VAliqProd"}},
    {"T01", "T", {"VCOFINS", "indSomaCOFINSST"}},
    {"T01", "T02", {"VBC", "PCOFINS"}},
    {"T01", "T04", {"QBCProd", "VAliqProd"}},
    {"U01", "U", {"VBC", "VAliq", "VISSQN", "CMunFG", "CListServ", "vDeducao", "vOutro", "vDescIncond", "vDescCond",
                  "vISSRet", "indISS", "cServico", "cMun", "cPais", "nProcesso", "indIncentivo"}},
    {"U50", "UA", {"pDevol"}},
    {"U60", "UA3", {"vIPIDevol"}},
    {"W01", "W", {}},
    {"W02", "W02", {"vBC", "vICMS", "vICMSDeson", "vFCP", "vBCST", "vST", "vFCPST", "vFCPSTRet", "vProd", "vFrete",
                    "vSeg", "vDesc", "vII", "vIPI", "vIPIDevol", "vPIS", "vCOFINS", "vOutro", "vNF", "vTotTrib"}},
    {"W02", "W04c", {"vFCPUFDest"}},
    {"W02", "W04e", {"vICMSUFDest"}},
    {"W02", "W04g", {"vICMSUFRemet"}},
    {"W17", "W17", {"VServ", "VBC", "VISS", "VPIS", "VCOFINS", "dCompet", "vDeducao", "vOutro", "vDescIncond",
                    "vDescCond", "vISSRet", "cRegTrib"}},
    {"W23", "W23", {"VRetPIS", "VRetCOFINS", "VRetCSLL", "VBCIRRF", "VIRRF", "VBCRetPrev", "VRetPrev"}},
    {"X01", "X", {"ModFrete"}},
    {"X03", "X03", {"XNome", "IE", "XEnder", "XMun", "UF"}},
    {"X03", "X04", {"CNPJ"}},
    {"X03", "X05", {"CPF"}},
    {"X11", "X11", {"VServ", "VBCRet", "PICMSRet", "VICMSRet", "CFOP", "CMunFG"}},
    {"X18", "X18", {"Placa", "UF", "RNTC"}},
    {"X22", "X22", {"Placa", "UF", "RNTC"}},
    {"X01", "X25a", {"vagao"}},
    {"X01", "X25b", {"balsa"}},
    {"X26", "X26", {"QVol", "Esp", "Marca", "NVol", "PesoL", "PesoB"}},
    {"X33", "X33", {"NLacre"}},
    {"Y01", "Y", {}},
    {"Y02", "Y02", {"NFat", "VOrig", "VDesc", "VLiq"}},
    {"Y07", "Y07", {"NDup", "DVenc", "VDup"}},
    {"YA01", "YA", {}},
    {"YA01a", "YA01", {"indPag", "tPag", "vPag"}},
    {"YA04", "YA04", {"tpIntegra", "CNPJ", "tBand", "cAut"}},
    {"YA01", "YA09", {"vTroco"}},
    {"Z01", "Z", {"InfAdFisco", "InfCpl"}},
    {"Z04", "Z04", {"XCampo", "XTexto"}},
    {"Z07", "Z07", {"XCampo", "XTexto"}},
    {"Z10", "Z10", {"NProc", "IndProc", "tpAto"}},
    {"ZA01", "ZA", {"UFSaidaPais", "xLocExporta", "xLocDespacho"}},
    {"ZB01", "ZB", {"XNEmp", "XPed", "XCont"}},
    {"ZC01", "ZC", {"safra", "ref", "qTotMes", "qTotAnt", "qTotGer", "vFor", "vTotDed", "vLiqFor"}},
    {"ZC04", "ZC04", {"dia", "qtde"}},
    {"ZC10", "ZC10", {"xDed", "vDed"}},
    {"ZD01", "ZD01", {"CNPJ", "xContato", "email", "fone"}},
    {"ZD01", "ZD07", {"idCSRT", "hashCSRT"}},
};

// Records of layout 4.00 that 3.10 lacks.
const std::set<std::string> kAusentes310 = {"F02b", "G02b", "I80", "LA11", "UA3", "X25a", "X25b",
                                            "YA01", "YA04", "YA09", "ZD01", "ZD07"};
// Records of 3.10 that 2.00 replaces, and those it adds (after the record named as its place).
const std::set<std::string> kAusentes200 = {"BA02", "BA03", "BA10", "BA13", "BA14", "BA20", "E03a", "GA02",
                                            "GA03", "I05a", "I05c", "I50", "I52", "JA", "LA", "LA07",
                                            "LB", "NA", "UA", "W04c", "W04e", "W04g", "YA", "ZC",
                                            "ZC04", "ZC10"};
// Rows that versions 2.00 and 1.10 add to the base table. LinhasLayoutTXT places them by ID: J,
// L01 and the IDs starting with "L1" go after record K, the others after record B, in the order
// given here. A new row with any other ID therefore lands in the identification part unless the
// two conditions there are changed with it.
const std::initializer_list<Registro> kAcrescimos200 = {
    {"B01", "B13", {"refNFe"}},
    {"B14", "B14", {"cUF", "AAMM", "CNPJ", "mod", "serie", "nNF"}},
    {"B20a", "B20a", {"cUF", "AAMM", "IE", "mod", "serie", "nNF"}},
    {"B20a", "B20d", {"CNPJ"}},
    {"B20a", "B20e", {"CPF"}},
    {"B01", "B20i", {"refCTe"}},
    {"B20j", "B20j", {"mod", "nECF", "nCOO"}},
    {"J01", "J", {"tpOp", "chassi", "cCor", "xCor", "pot", "CM3", "pesoL", "pesoB", "NSerie", "TpComb", "NMotor",
                  "CMKG", "Dist", "AnoMod", "AnoFab", "TpPint", "TpVeic", "EspVeic", "VIN", "CondVeic", "CMod",
                  "cCorDENATRAN", "lota", "tpRest"}},
    {"L01", "L01", {"cProdANP", "pMixGN", "CODIF", "qTemp", "UFCons"}},
    {"L105", "L105", {"qBCProd", "vAliqProd", "vCIDE"}},
    {"L109", "L109", {"vBCICMS", "vICMS", "vBCICMSST", "vICMSST"}},
    {"L114", "L114", {"vBCICMSSTDest", "vICMSSTDest"}},
    {"L117", "L117", {"vBCICMSSTCons", "vICMSSTCons", "UFCons"}},
};
// Records that 1.10 lacks on top of the two sets above, which apply to it as well, so a record
// already named there need not be repeated. The names come from both tables: F02 and N10a are rows
// of the base, B20a and B20j rows of the additions.
const std::set<std::string> kAusentes110 = {"B20a", "B20d", "B20e", "B20i", "B20j", "F02", "F02a", "G02",
                                            "G02a", "N10a", "N10b", "N10c", "N10d", "N10e", "N10f", "N10g",
                                            "N10h", "Z07"};

// Lays out one template line: the anchor in angle brackets, padding, the record name, then each
// field between '|' and '¨'. The row {"W02", "W04c", {"vFCPUFDest"}} gives "<W02>", three spaces
// and "W04C|VFCPUFDEST¨".
std::string Modelo(const Registro& r, const std::string& versao) {
  std::string id = r.id;
  // Record A states the version of the layout itself, and the table holds it for 4.00. For 3.10
  // the name becomes "A|3.10|^id^". The search at position 0 matches a prefix only, so no other
  // record is touched.
  if (id.rfind("A|", 0) == 0) id = "A|" + versao + "|^id^";
  std::string linha = "<" + std::string(r.ancora) + ">";
  // The name starts at column 8, counted from 0, or one space after a longer anchor. "<B01>" has 5
  // characters and gets 3 spaces, "<YA01a>" has 7 and gets 1; the "+ 1" keeps at least one space
  // between anchor and name when the anchor reaches 8 characters.
  linha.resize(std::max<std::size_t>(linha.size() + 1, 8), ' ');
  linha += id;
  for (const char* campo : r.campos) linha += std::string("|") + campo + "¨";
  return qv::text::Maiusculas(linha);
}

}  // namespace detail_nfetxt

// Selects the records of a version in one pass over the base table, so the order of that table is
// the order of the result. The additions are pushed while the pass stands on records B and K,
// which must stay in the base table and out of the absent sets, or their additions would vanish
// with them.
std::vector<std::string> LinhasLayoutTXT(const std::string& versao) {
  using namespace detail_nfetxt;
  std::vector<std::string> linhas;
  // The version is compared as text and needs its two decimals: "4" or "4.0" gives an empty list
  // just as an unknown version does.
  if (versao != "1.10" && versao != "2.00" && versao != "3.10" && versao != "4.00") return linhas;
  // True for 4.00 as well as for 3.10, so its negation means 2.00 or 1.10.
  const bool v310 = versao == "3.10" || versao == "4.00";
  for (const Registro& r : kLayout400) {
    // Without a '|' find returns npos, and substr then keeps the whole name.
    const std::string id = std::string(r.id).substr(0, std::string(r.id).find('|'));
    // The three tests add up: 4.00 skips nothing, 3.10 goes through the first set, 2.00 through
    // the first two and 1.10 through all three. Payment shows the effect: 3.10 loses YA01, YA04
    // and YA09 but keeps YA, while 2.00 loses YA too.
    if (versao != "4.00" && kAusentes310.count(id)) continue;
    if (!v310 && kAusentes200.count(id)) continue;
    if (versao == "1.10" && kAusentes110.count(id)) continue;
    // Pushed before the additions below are looked at, so these follow the record that triggers
    // them.
    linhas.push_back(Modelo(r, versao));
    // The 2.00 records take the place of the ones they replace, after the identification.
    if (!v310 && id == "B") {
      // In 2.00 this gives B, B13, B14, B20a, B20d, B20e, B20i, B20j and then C, as the BA records
      // of the base are all left out. In 1.10 only B13 and B14 remain.
      for (const Registro& a : kAcrescimos200) {
        const std::string ida = a.id;
        // These belong to the products and wait for record K. The condition must stay the exact
        // opposite of the one used there, or a row would be written twice or not at all.
        if (ida == "J" || ida.rfind("L1", 0) == 0 || ida == "L01") continue;
        // The additions do not pass through the tests of the outer loop, so 1.10 has to be
        // filtered again here.
        if (versao == "1.10" && kAusentes110.count(ida)) continue;
        linhas.push_back(Modelo(a, versao));
      }
    }
    if (!v310 && id == "K") {
      // Vehicle and fuel records come out between K and L. No test for 1.10 is made because none
      // of these IDs is in its set of absent records; adding one there would need the test here
      // too.
      for (const Registro& a : kAcrescimos200) {
        const std::string ida = a.id;
        if (ida == "J" || ida.rfind("L1", 0) == 0 || ida == "L01") linhas.push_back(Modelo(a, versao));
      }
    }
  }
  return linhas;
}

// Ends every line with a line break, the last one included. A version without a layout gives an
// empty text.
std::string LayoutTXT(const std::string& versao) {
  std::string texto;
  for (const std::string& linha : LinhasLayoutTXT(versao)) texto += linha + "\n";
  return texto;
}

}  // namespace nfe
