/*
 * Builds the three layouts, each on the first call of its accessor, and keeps them for the life of
 * the program. Small helpers make the fields, a map from register code to level, parents and
 * fields is filled, domains are attached by register and field name, and Monta stamps the codes
 * and wraps the map in a Leiaute. EfdContribuicoes copies several registers from EfdIcmsIpi, so an
 * edit there can reach both layouts. A field's place in its list is its place in the record, while
 * the order in which registers are added does not matter, as the map sorts them.
 */
#include "platform/text/Leiaute.h"

#include <deque>
#include <initializer_list>
#include <mutex>
#include <span>
#include <string_view>
#include <tuple>

// The layouts' tables, each from its publication: the register tables of the Guia Prático da EFD
// ICMS/IPI (leiaute 018) and of the Guia Prático da EFD-Contribuições (leiaute 006) for the registers
// the server writes, and the positional tables of the Manual de Orientação do Convênio ICMS 57/95. A
// field is written as the guides give it: its name, kind (C text, N number), size (with "*" in the
// guide: exact), decimals and whether it is required; the domains are those of the guides' tables of
// values for the indicator fields. A T is a C the guides fill with a description (a name, an address, a
// complement, a district, a city, a contact, a description, a free observation): longer than its
// field, it is written by its first characters, where any other field's value that does not fit is
// refused.

namespace qv::text::leiaute {

namespace {

using Tabela = std::map<std::string, Registro>;

// RegraCampo is the base of the aggregate, so the inner braces fill it and the second element is
// the name. The domain is not set here: Dominio, Situacoes or a direct assignment gives it later,
// and a field without one is held only to its kind and size.
Campo Regra(std::string n, TipoCampo tipo, int tamanho, int dec, bool req, bool exato, bool abreviavel = false) {
  return {{.tipo = tipo, .tamanho = tamanho, .decimais = dec, .obrigatorio = req, .exato = exato, .abreviavel = abreviavel},
          std::move(n)};
}
// The size is a ceiling unless exato is given: C("UF", 2, R, true) takes two characters and
// nothing shorter, C("IE", 14) up to fourteen or none. The third argument is whether the field is
// required, where in N it is the decimals.
Campo C(std::string n, int tamanho = 0, bool req = false, bool exato = false) {
  return Regra(std::move(n), TipoCampo::Texto, tamanho, 0, req, exato);
}
// A descriptive text: a name, an address, a complement, a district, a city, a contact, a description, a
// free observation, which keeps its first characters when longer than its field.
Campo T(std::string n, int tamanho = 0, bool req = false) {
  return Regra(std::move(n), TipoCampo::Texto, tamanho, 0, req, false, true);
}
// Mind the order: size, decimals, required, exact. R converts to an int silently, so N("CFOP", 4,
// R, true) would compile as a required field of up to four characters with one decimal, no longer
// exact.
Campo N(std::string n, int tamanho = 0, int dec = 0, bool req = false, bool exato = false) {
  return Regra(std::move(n), TipoCampo::Numerico, tamanho, dec, req, exato);
}
// The size of 0 leaves the length free and bounds only the decimals: "1234,5" and "1234,56" fit,
// "1234,567" does not.
Campo V(std::string n, bool req = false) { return N(std::move(n), 0, 2, req); }         // a value, two decimals
// Required unless told otherwise, the reverse of the other helpers, hence the explicit false in
// D("DT_DOC", false). An optional date may be empty, but one that is given needs all 8 digits.
Campo D(std::string n, bool req = true) { return N(std::move(n), 8, 0, req, true); }    // a date, ddmmyyyy
// "1,6500" fits; "1,65000" is still under 8 characters but has a fifth decimal, and is refused.
Campo A(std::string n, bool req = false) { return N(std::move(n), 8, 4, req); }         // a rate, four decimals
const bool R = true;

// A domain's values, kept as long as the tables that hold them (the program's): each table is made
// once, and two of them may be made at once on two threads.
std::span<const std::string_view> Valores(std::initializer_list<const char*> valores) {
  static std::mutex guarda;
  // A deque leaves its earlier elements in place when one is added at the end, which the spans
  // already handed out depend on; nothing is ever removed. The characters are not copied: each
  // view looks at the caller's string, so the values must be literals or otherwise outlive the
  // tables.
  static std::deque<std::vector<std::string_view>> guardados;
  const std::lock_guard<std::mutex> trava(guarda);
  return guardados.emplace_back(valores.begin(), valores.end());
}

// The domain of a field of a register of the table.
void Dominio(Tabela& t, const char* reg, const char* campo, std::initializer_list<const char*> valores) {
  // A register that is not yet in the table raises std::out_of_range from at, and an unknown field
  // name raises ELeiauteErro below, so registers must be added before their domains. A misspelling
  // shows the first time the layout is asked for, and again at each later call, since a static
  // whose initializer throws is not made.
  for (Campo& c : t.at(reg).campos)
    if (c.nome == campo) {
      c.dominio = Valores(valores);
      return;
    }
  throw ELeiauteErro(std::string("a tabela do registro ") + reg + " não tem o campo " + campo);
}

// The tables give the code only as the map's key; copying it into each Registro lets a message
// name a register without the map. The nome starts with its preposition because the messages put
// "no leiaute " before it, giving "no leiaute da EFD ICMS/IPI".
Leiaute Monta(std::string nome, Forma forma, int largura, Tabela t) {
  for (auto& [codigo, r] : t) r.codigo = codigo;
  return Leiaute{std::move(nome), forma, largura, std::move(t)};
}

// These arrays have static storage, so a domain can look at them directly, without a copy kept by
// Valores.
constexpr std::string_view kSituacoes[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08"};
constexpr std::string_view kSimNao[] = {"S", "N"};

// Registers given this domain share the one array of nine codes, "00" to "08". A name that is not
// found leaves the table as it was, where Dominio would raise.
void Situacoes(Tabela& t, const char* reg, const char* campo = "COD_SIT") {
  for (Campo& c : t.at(reg).campos)
    if (c.nome == campo) c.dominio = kSituacoes;
}

}  // namespace

const Leiaute& EfdIcmsIpi() {
  // The lambda runs once, under the language's guard for local statics: a thread that arrives
  // meanwhile waits, and later calls only return the reference. The domains must be attached
  // before Monta moves the table away.
  static const Leiaute l = [] {
    Tabela t;
    // Each block gets an opening register with a flag, and a closing one with a count, both at
    // level 1 and without parents: "C" makes C001 and C990. Block 9 gets no closing register here
    // because 9990 names its field QTD_LIN_9 and is added further down.
    for (const char* b : {"0", "B", "C", "D", "E", "G", "H", "K", "1", "9"}) {
      t[std::string(b) + "001"] = {1, {}, {C("IND_MOV", 1, R, true)}};
      if (std::string(b) != "9") t[std::string(b) + "990"] = {1, {}, {N("QTD_LIN", 0, 0, R)}};
    }
    // CNPJ and CPF are each optional on their own. The checks look at one field at a time, so a
    // record with both empty, or both filled, passes; one that is filled must have exactly 14 or
    // 11 digits.
    t["0000"] = {0, {}, {N("COD_VER", 3, 0, R, true), N("COD_FIN", 1, 0, R, true), D("DT_INI"), D("DT_FIN"),
                         T("NOME", 100, R), N("CNPJ", 14, 0, false, true), N("CPF", 11, 0, false, true), C("UF", 2, R, true),
                         C("IE", 14, R), N("COD_MUN", 7, 0, R, true), C("IM"), C("SUFRAMA", 9), C("IND_PERFIL", 1, R, true),
                         N("IND_ATIV", 1, 0, R, true)}};
    t["0005"] = {2, {"0001"}, {T("FANTASIA", 60, R), N("CEP", 8, 0, R, true), T("END", 60, R), C("NUM", 10), T("COMPL", 60),
                               T("BAIRRO", 60, R), C("FONE", 11), C("FAX", 11), C("EMAIL")}};
    t["0100"] = {2, {"0001"}, {T("NOME", 100, R), N("CPF", 11, 0, R, true), C("CRC", 15, R), N("CNPJ", 14, 0, false, true),
                               N("CEP", 8, 0, false, true), T("END", 60), C("NUM", 10), T("COMPL", 60), T("BAIRRO", 60),
                               C("FONE", 11), C("FAX", 11), C("EMAIL"), N("COD_MUN", 7, 0, R, true)}};
    t["0150"] = {2, {"0001"}, {C("COD_PART", 60, R), T("NOME", 100, R), N("COD_PAIS", 5, 0, R), N("CNPJ", 14, 0, false, true),
                               N("CPF", 11, 0, false, true), C("IE", 14), N("COD_MUN", 7, 0, false, true), C("SUFRAMA", 9),
                               T("END", 60), C("NUM", 10), T("COMPL", 60), T("BAIRRO", 60)}};
    // A descriptive text of size 0, like DESCR, has no limit and goes out whole; being shortened
    // matters only to one with a size, like a NOME of 100.
    t["0190"] = {2, {"0001"}, {C("UNID", 6, R), T("DESCR", 0, R)}};
    t["0200"] = {2, {"0001"}, {C("COD_ITEM", 60, R), T("DESCR_ITEM", 0, R), C("COD_BARRA"), C("COD_ANT_ITEM", 60),
                               C("UNID_INV", 6), N("TIPO_ITEM", 2, 0, R, true), C("COD_NCM", 8), C("EX_IPI", 3),
                               N("COD_GEN", 2, 0, false, true), C("COD_LST", 5), N("ALIQ_ICMS", 6, 2), N("CEST", 7, 0, false, true)}};
    t["0300"] = {2, {"0001"}, {C("COD_IND_BEM", 60, R), N("IDENT_MERC", 1, 0, R, true), T("DESCR_ITEM", 0, R),
                               C("COD_PRNC", 60), C("COD_CTA", 0, R), N("NR_PARC", 3, 0)}};
    t["0305"] = {3, {"0300"}, {C("COD_CCUS", 0, R), T("FUNC", 0, R), N("VIDA_UTIL", 3, 0)}};
    t["0400"] = {2, {"0001"}, {C("COD_NAT", 10, R), T("DESCR_NAT", 0, R)}};
    t["0460"] = {2, {"0001"}, {C("COD_OBS", 6, R), T("TXT", 0, R)}};
    t["0500"] = {2, {"0001"}, {D("DT_ALT"), C("COD_NAT_CC", 2, R, true), C("IND_CTA", 1, R, true), N("NIVEL", 5, 0, R),
                               C("COD_CTA", 0, R), T("NOME_CTA", 0, R)}};
    t["0600"] = {2, {"0001"}, {D("DT_ALT"), C("COD_CCUS", 0, R), T("CCUS", 0, R)}};
    t["B470"] = {2, {"B001"}, {V("VL_CONT", R), V("VL_MAT_TERC", R), V("VL_MAT_PROP", R), V("VL_SUB", R), V("VL_ISNT", R),
                               V("VL_DED_BC", R), V("VL_BC_ISS", R), V("VL_BC_ISS_RT", R), V("VL_ISS", R), V("VL_ISS_RT", R),
                               V("VL_DED", R), V("VL_ISS_REC", R), V("VL_ISS_ST", R), V("VL_ISS_FIL", R),
                               V("VL_ISS_RT_REC", R)}};
    // EfdContribuicoes copies this register whole, so a field added, moved or resized among these
    // 28 changes that layout too.
    t["C100"] = {2, {"C001"}, {C("IND_OPER", 1, R, true), C("IND_EMIT", 1, R, true), C("COD_PART", 60), C("COD_MOD", 2, R, true),
                               N("COD_SIT", 2, 0, R, true), C("SER", 3), N("NUM_DOC", 9, 0, R), N("CHV_NFE", 44, 0, false, true),
                               D("DT_DOC", false), D("DT_E_S", false), V("VL_DOC"), C("IND_PGTO", 1, false, true), V("VL_DESC"),
                               V("VL_ABAT_NT"), V("VL_MERC"), C("IND_FRT", 1, false, true), V("VL_FRT"), V("VL_SEG"),
                               V("VL_OUT_DA"), V("VL_BC_ICMS"), V("VL_ICMS"), V("VL_BC_ICMS_ST"), V("VL_ICMS_ST"),
                               V("VL_IPI"), V("VL_PIS"), V("VL_COFINS"), V("VL_PIS_ST"), V("VL_COFINS_ST")}};
    // VL_ABAT_NT has to stay last: EfdContribuicoes drops the last field of its copy by position,
    // not by name, going from 37 fields to 36. A field added after it would be the one dropped.
    t["C170"] = {3, {"C100"}, {N("NUM_ITEM", 3, 0, R), C("COD_ITEM", 60, R), T("DESCR_COMPL"), N("QTD", 0, 5),
                               C("UNID", 6), V("VL_ITEM", R), V("VL_DESC"), C("IND_MOV", 1), N("CST_ICMS", 3, 0, R, true),
                               N("CFOP", 4, 0, R, true), C("COD_NAT", 10), V("VL_BC_ICMS"), N("ALIQ_ICMS", 6, 2),
                               V("VL_ICMS"), V("VL_BC_ICMS_ST"), N("ALIQ_ST", 0, 2), V("VL_ICMS_ST"), C("IND_APUR", 1),
                               C("CST_IPI", 2), C("COD_ENQ", 3), V("VL_BC_IPI"), N("ALIQ_IPI", 6, 2), V("VL_IPI"),
                               N("CST_PIS", 2, 0, false, true), V("VL_BC_PIS"), N("ALIQ_PIS", 8, 4), N("QUANT_BC_PIS", 0, 3),
                               N("ALIQ_PIS_QUANT", 0, 4), V("VL_PIS"), N("CST_COFINS", 2, 0, false, true), V("VL_BC_COFINS"),
                               N("ALIQ_COFINS", 8, 4), N("QUANT_BC_COFINS", 0, 3), N("ALIQ_COFINS_QUANT", 0, 4),
                               V("VL_COFINS"), C("COD_CTA"), V("VL_ABAT_NT")}};
    t["C101"] = {3, {"C100"}, {V("VL_FCP_UF_DEST", R), V("VL_ICMS_UF_DEST", R), V("VL_ICMS_UF_REM", R)}};
    t["C800"] = {2, {"C001"}, {C("COD_MOD", 2, R, true), N("COD_SIT", 2, 0, R, true), N("NUM_CFE", 6, 0, R), D("DT_DOC", false),
                               V("VL_CFE"), V("VL_PIS"), V("VL_COFINS"), N("CNPJ_CPF", 14), N("NR_SAT", 9, 0, R),
                               N("CHV_CFE", 44, 0, false, true), V("VL_DESC"), V("VL_MERC"), V("VL_OUT_DA"), V("VL_ICMS"),
                               V("VL_PIS_ST"), V("VL_COFINS_ST")}};
    // The two registers have the same seven fields and differ in their parent, C800 for C850 and
    // C860 for C890. A third code added to this list would fall under C860 unless the condition
    // changes as well.
    for (const char* reg : {"C850", "C890"})
      t[reg] = {3, {std::string(reg) == "C850" ? "C800" : "C860"},
                {N("CST_ICMS", 3, 0, R, true), N("CFOP", 4, 0, R, true), N("ALIQ_ICMS", 6, 2), V("VL_OPR", R),
                 V("VL_BC_ICMS", R), V("VL_ICMS", R), C("COD_OBS", 6)}};
    t["C860"] = {2, {"C001"}, {C("COD_MOD", 2, R, true), N("NR_SAT", 9, 0, R), D("DT_DOC"), N("DOC_INI", 6, 0, R),
                               N("DOC_FIM", 6, 0, R)}};
    t["E200"] = {2, {"E001"}, {C("UF", 2, R, true), D("DT_INI"), D("DT_FIN")}};
    t["E300"] = {2, {"E001"}, {C("UF", 2, R, true), D("DT_INI"), D("DT_FIN")}};
    {
      // The order of the names below is their order in the record, so one inserted in the middle
      // moves all that follow. The flag and thirteen required values make 14 fields, and a record
      // has 15 entries with REG.
      std::vector<Campo> st{C("IND_MOV_ST", 1, R, true)};
      for (const char* n : {"VL_SLD_CRED_ANT_ST", "VL_DEVOL_ST", "VL_RESSARC_ST", "VL_OUT_CRED_ST", "VL_AJ_CREDITOS_ST",
                            "VL_RETENCAO_ST", "VL_OUT_DEB_ST", "VL_AJ_DEBITOS_ST", "VL_SLD_DEV_ANT_ST", "VL_DEDUCOES_ST",
                            "VL_ICMS_RECOL_ST", "VL_SLD_CRED_ST_TRANSPORTAR", "DEB_ESP_ST"})
        st.push_back(V(n, R));
      t["E210"] = {3, {"E200"}, st};
      // After the flag come ten values ending in _DIFAL and ten in _FCP, 21 fields in all. The two
      // halves are not named alike, VL_TOT_DEBITOS_DIFAL against VL_TOT_DEB_FCP, so swapping the
      // suffix does not turn one into the other.
      std::vector<Campo> difal{C("IND_MOV_FCP_DIFAL", 1, R, true)};
      for (const char* n : {"VL_SLD_CRED_ANT_DIFAL", "VL_TOT_DEBITOS_DIFAL", "VL_OUT_DEB_DIFAL", "VL_TOT_CREDITOS_DIFAL",
                            "VL_OUT_CRED_DIFAL", "VL_SLD_DEV_ANT_DIFAL", "VL_DEDUCOES_DIFAL", "VL_RECOL_DIFAL",
                            "VL_SLD_CRED_TRANSPORTAR_DIFAL", "DEB_ESP_DIFAL", "VL_SLD_CRED_ANT_FCP", "VL_TOT_DEB_FCP",
                            "VL_OUT_DEB_FCP", "VL_TOT_CRED_FCP", "VL_OUT_CRED_FCP", "VL_SLD_DEV_ANT_FCP", "VL_DEDUCOES_FCP",
                            "VL_RECOL_FCP", "VL_SLD_CRED_TRANSPORTAR_FCP", "DEB_ESP_FCP"})
        difal.push_back(V(n, R));
      t["E310"] = {3, {"E300"}, difal};
    }
    t["E220"] = {4, {"E210"}, {C("COD_AJ_APUR", 8, R, true), T("DESCR_COMPL_AJ"), V("VL_AJ_APUR", R)}};
    // The required values cannot be left blank to mean zero: the writer must give "0" or "0,00",
    // both within the two decimals. ALIQ_ICMS and COD_OBS may be empty.
    t["C190"] = {3, {"C100"}, {N("CST_ICMS", 3, 0, R, true), N("CFOP", 4, 0, R, true), N("ALIQ_ICMS", 6, 2), V("VL_OPR", R),
                               V("VL_BC_ICMS", R), V("VL_ICMS", R), V("VL_BC_ICMS_ST", R), V("VL_ICMS_ST", R),
                               V("VL_RED_BC", R), V("VL_IPI", R), C("COD_OBS", 6)}};
    t["C195"] = {3, {"C100"}, {C("COD_OBS", 6, R), T("TXT_COMPL")}};
    t["C197"] = {4, {"C195"}, {C("COD_AJ", 10, R, true), T("DESCR_COMPL_AJ"), C("COD_ITEM", 60), V("VL_BC_ICMS"),
                               N("ALIQ_ICMS", 6, 2), V("VL_ICMS"), V("VL_OUTROS")}};
    t["D100"] = {2, {"D001"}, {C("IND_OPER", 1, R, true), C("IND_EMIT", 1, R, true), C("COD_PART", 60), C("COD_MOD", 2, R, true),
                               N("COD_SIT", 2, 0, R, true), C("SER", 4), C("SUB", 3), N("NUM_DOC", 9, 0, R),
                               N("CHV_CTE", 44, 0, false, true), D("DT_DOC", false), D("DT_A_P", false), N("TP_CTE", 1),
                               N("CHV_CTE_REF", 44), V("VL_DOC"), V("VL_DESC"), C("IND_FRT", 1), V("VL_SERV"),
                               V("VL_BC_ICMS"), V("VL_ICMS"), V("VL_NT"), C("COD_INF", 6), C("COD_CTA"),
                               N("COD_MUN_ORIG", 7), N("COD_MUN_DEST", 7)}};
    t["D190"] = {3, {"D100"}, {N("CST_ICMS", 3, 0, R, true), N("CFOP", 4, 0, R, true), N("ALIQ_ICMS", 6, 2), V("VL_OPR", R),
                               V("VL_BC_ICMS", R), V("VL_ICMS", R), V("VL_RED_BC", R), C("COD_OBS", 6)}};
    t["E100"] = {2, {"E001"}, {D("DT_INI"), D("DT_FIN")}};
    t["E110"] = {3, {"E100"}, {V("VL_TOT_DEBITOS", R), V("VL_AJ_DEBITOS", R), V("VL_TOT_AJ_DEBITOS", R),
                               V("VL_ESTORNOS_CRED", R), V("VL_TOT_CREDITOS", R), V("VL_AJ_CREDITOS", R),
                               V("VL_TOT_AJ_CREDITOS", R), V("VL_ESTORNOS_DEB", R), V("VL_SLD_CREDOR_ANT", R),
                               V("VL_SLD_APURADO", R), V("VL_TOT_DED", R), V("VL_ICMS_RECOLHER", R),
                               V("VL_SLD_CREDOR_TRANSPORTAR", R), V("DEB_ESP", R)}};
    t["E111"] = {4, {"E110"}, {C("COD_AJ_APUR", 8, R, true), T("DESCR_COMPL_AJ"), V("VL_AJ_APUR", R)}};
    t["E116"] = {4, {"E110"}, {C("COD_OR", 3, R, true), V("VL_OR", R), D("DT_VCTO"), C("COD_REC", 0, R), C("NUM_PROC", 15),
                               C("IND_PROC", 1), T("PROC"), T("TXT_COMPL"), N("MES_REF", 6, 0, R, true)}};
    // The nine fields are those of E116, listed again for the parents E210 and E310, so a change
    // meant for all three has to be made in both places. Any code here other than E250 falls under
    // E310.
    for (const char* reg : {"E250", "E316"})
      t[reg] = {4, {std::string(reg) == "E250" ? "E210" : "E310"},
                {C("COD_OR", 3, R, true), V("VL_OR", R), D("DT_VCTO"), C("COD_REC", 0, R), C("NUM_PROC", 15),
                 C("IND_PROC", 1), T("PROC"), T("TXT_COMPL"), N("MES_REF", 6, 0, R, true)}};
    t["E500"] = {2, {"E001"}, {C("IND_APUR", 1, R, true), D("DT_INI"), D("DT_FIN")}};
    t["E510"] = {3, {"E500"}, {N("CFOP", 4, 0, R, true), C("CST_IPI", 2, R, true), V("VL_CONT_IPI", R), V("VL_BC_IPI", R),
                               V("VL_IPI", R)}};
    t["E520"] = {3, {"E500"}, {V("VL_SD_ANT_IPI", R), V("VL_DEB_IPI", R), V("VL_CRED_IPI", R), V("VL_OD_IPI", R),
                               V("VL_OC_IPI", R), V("VL_SC_IPI", R), V("VL_SD_IPI", R)}};
    // IND_PER_SAI takes eight decimals, so "0,12345678" fits; made with V it would be refused
    // after the second.
    t["G110"] = {2, {"G001"}, {D("DT_INI"), D("DT_FIN"), V("SALDO_IN_ICMS", R), V("SOM_PARC", R), V("VL_TRIB_EXP", R),
                               V("VL_TOTAL", R), N("IND_PER_SAI", 0, 8, R), V("ICMS_APROP", R), V("SOM_ICMS_OC", R)}};
    t["G125"] = {3, {"G110"}, {C("COD_IND_BEM", 60, R), D("DT_MOV"), C("TIPO_MOV", 2, R, true), V("VL_IMOB_ICMS_OP"),
                               V("VL_IMOB_ICMS_ST"), V("VL_IMOB_ICMS_FRT"), V("VL_IMOB_ICMS_DIF"), N("NUM_PARC", 3, 0),
                               V("VL_PARC_PASS")}};
    t["G126"] = {4, {"G125"}, {D("DT_INI"), D("DT_FIM"), N("NUM_PARC", 3, 0, R), V("VL_PARC_PASS", R), V("VL_TRIB_OC", R),
                               V("VL_TOTAL", R), N("IND_PER_SAI", 0, 8, R), V("VL_PARC_APROP", R)}};
    t["G130"] = {4, {"G125"}, {C("IND_EMIT", 1, R, true), C("COD_PART", 60, R), C("COD_MOD", 2, R, true), C("SERIE", 3),
                               N("NUM_DOC", 9, 0, R), N("CHV_NFE_CTE", 44, 0, false, true), D("DT_DOC"), C("NUM_DA")}};
    // The deepest register of the tables: G001, G110, G125, G130 and G140 run from level 1 to
    // level 5. ConfereArquivo has room up to level 7, so two more levels could still be added
    // below this one.
    t["G140"] = {5, {"G130"}, {N("NUM_ITEM", 3, 0, R), C("COD_ITEM", 60, R), N("QTDE", 0, 5, R), C("UNID", 6, R),
                               V("VL_ICMS_OP_APLICADO", R), V("VL_ICMS_ST_APLICADO", R), V("VL_ICMS_FRT_APLICADO", R),
                               V("VL_ICMS_DIF_APLICADO", R)}};
    t["H005"] = {2, {"H001"}, {D("DT_INV"), V("VL_INV", R), C("MOT_INV", 2, R, true)}};
    t["H010"] = {3, {"H005"}, {C("COD_ITEM", 60, R), C("UNID", 6, R), N("QTD", 0, 3, R), N("VL_UNIT", 0, 6, R),
                               V("VL_ITEM", R), C("IND_PROP", 1, R, true), C("COD_PART", 60), T("TXT_COMPL"), C("COD_CTA"),
                               V("VL_ITEM_IR")}};
    t["K100"] = {2, {"K001"}, {D("DT_INI"), D("DT_FIN")}};
    t["K200"] = {3, {"K100"}, {D("DT_EST"), C("COD_ITEM", 60, R), N("QTD", 0, 3, R), C("IND_EST", 1, R, true),
                               C("COD_PART", 60)}};
    // Thirteen required flags of one character. The S or N domain is given at the end to every
    // field of 1010, so a field of another kind added here would be held to those two values as
    // well.
    std::vector<Campo> indicadores;
    for (const char* n : {"IND_EXP", "IND_CCRF", "IND_COMB", "IND_USINA", "IND_VA", "IND_EE", "IND_CART", "IND_FORM",
                          "IND_AER", "IND_GIAF1", "IND_GIAF3", "IND_GIAF4", "IND_REST_RESSARC_COMPL_ICMS"})
      indicadores.push_back(C(n, 1, R, true));
    t["1010"] = {2, {"1001"}, indicadores};
    t["1400"] = {2, {"1001"}, {C("COD_ITEM_IPM", 60, R), N("MUN", 7, 0, R, true), V("VALOR", R)}};
    t["1600"] = {2, {"1001"}, {C("COD_PART", 60, R), V("TOT_CREDITO", R), V("TOT_DEBITO", R)}};
    t["1601"] = {2, {"1001"}, {C("COD_PART_IP", 60, R), C("COD_PART_IT", 60), V("TOT_VS", R), V("TOT_ISS", R),
                               V("TOT_OUTROS", R)}};
    t["1700"] = {2, {"1001"}, {C("COD_DISP", 2, R, true), C("COD_MOD", 2, R, true), C("SER", 4), C("SUB", 3),
                               N("NUM_DOC_INI", 12, 0, R), N("NUM_DOC_FIN", 12, 0, R), N("NUM_AUT", 60)}};
    t["9900"] = {2, {"9001"}, {C("REG_BLC", 4, R, true), N("QTD_REG_BLC", 0, 0, R)}};
    // At level 1 it takes the place of 9001 in the checker's memory, so a 9900 written after it is
    // reported as having the wrong parent.
    t["9990"] = {1, {}, {N("QTD_LIN_9", 0, 0, R)}};
    t["9999"] = {0, {}, {N("QTD_LIN", 0, 0, R)}};
    for (const char* b : {"0", "B", "C", "D", "E", "G", "H", "K", "1", "9"}) Dominio(t, (std::string(b) + "001").c_str(), "IND_MOV", {"0", "1"});
    Dominio(t, "0000", "COD_FIN", {"0", "1"});
    Dominio(t, "0000", "IND_PERFIL", {"A", "B", "C"});
    Dominio(t, "0000", "IND_ATIV", {"0", "1"});
    Dominio(t, "0500", "COD_NAT_CC", {"01", "02", "03", "04", "05", "09"});
    Dominio(t, "0500", "IND_CTA", {"S", "A"});
    // C100 and D100 share these three domains but not that of IND_FRT, which has six values in
    // C100 and four in D100: "3" fits the first and is refused in the second.
    for (const char* reg : {"C100", "D100"}) {
      Dominio(t, reg, "IND_OPER", {"0", "1"});
      Dominio(t, reg, "IND_EMIT", {"0", "1"});
      Situacoes(t, reg);
    }
    Dominio(t, "C100", "IND_PGTO", {"0", "1", "2"});
    Dominio(t, "C100", "IND_FRT", {"0", "1", "2", "3", "4", "9"});
    Dominio(t, "D100", "IND_FRT", {"0", "1", "2", "9"});
    Dominio(t, "C170", "IND_MOV", {"0", "1"});
    Dominio(t, "C800", "COD_MOD", {"59"});
    // Narrower than what Situacoes gives: "03" fits in C100 and is refused here.
    Dominio(t, "C800", "COD_SIT", {"00", "01", "02"});
    Dominio(t, "C860", "COD_MOD", {"59"});
    Dominio(t, "G125", "TIPO_MOV", {"SI", "IM", "IA", "CI", "MC", "BA", "AT", "PE", "OT"});
    Dominio(t, "G130", "IND_EMIT", {"0", "1"});
    Dominio(t, "H005", "MOT_INV", {"01", "02", "03", "04", "05", "06"});
    Dominio(t, "H010", "IND_PROP", {"0", "1", "2"});
    Dominio(t, "K200", "IND_EST", {"0", "1", "2"});
    for (Campo& c : t.at("1010").campos) c.dominio = kSimNao;
    return Monta("da EFD ICMS/IPI", Forma::Delimitada, 0, std::move(t));
  }();
  return l;
}

const Leiaute& EfdContribuicoes() {
  // Calling EfdIcmsIpi from this initializer completes that table first, domains included, so the
  // copies are whole whichever layout is asked for first. The dependence must stay one way: if
  // EfdIcmsIpi called back into this function, the initialization of one static would enter itself
  // again, which the language leaves undefined.
  static const Leiaute l = [] {
    Tabela t;
    for (const char* b : {"0", "A", "C", "D", "F", "I", "M", "P", "1", "9"}) {
      t[std::string(b) + "001"] = {1, {}, {C("IND_MOV", 1, R, true)}};
      if (std::string(b) != "9") t[std::string(b) + "990"] = {1, {}, {N("QTD_LIN", 0, 0, R)}};
    }
    t["0000"] = {0, {}, {N("COD_VER", 3, 0, R, true), N("TIPO_ESCRIT", 1, 0, R, true), N("IND_SIT_ESP", 1, 0, false, true),
                         C("NUM_REC_ANTERIOR", 41, false, true), D("DT_INI"), D("DT_FIN"), T("NOME", 100, R),
                         N("CNPJ", 14, 0, R, true), C("UF", 2, R, true), N("COD_MUN", 7, 0, R, true), C("SUFRAMA", 9),
                         N("IND_NAT_PJ", 2, 0, false, true), N("IND_ATIV", 1, 0, R, true)}};
    // A copy, with level, parent, fields and domains. It needs no adjustment because 0100 sits at
    // level 2 under 0001 in both layouts, unlike C100 below.
    t["0100"] = EfdIcmsIpi().Do("0100");
    t["0110"] = {2, {"0001"}, {N("COD_INC_TRIB", 1, 0, R, true), N("IND_APRO_CRED", 1, 0, false, true),
                               N("COD_TIPO_CONT", 1, 0, false, true), N("IND_REG_CUM", 1, 0, false, true)}};
    t["0140"] = {2, {"0001"}, {C("COD_EST", 60), T("NOME", 100, R), N("CNPJ", 14, 0, R, true), C("UF", 2, R, true),
                               C("IE", 14), N("COD_MUN", 7, 0, R, true), C("IM"), C("SUFRAMA", 9)}};
    // Not the 0150 of the EFD ICMS/IPI: this one hangs from 0140 at level 3, wants exactly five
    // digits in COD_PAIS and puts no limit on NUM. One written before any 0140 is reported by
    // ConfereArquivo.
    t["0150"] = {3, {"0140"}, {C("COD_PART", 60, R), T("NOME", 100, R), N("COD_PAIS", 5, 0, R, true),
                               N("CNPJ", 14, 0, false, true), N("CPF", 11, 0, false, true), C("IE", 14),
                               N("COD_MUN", 7, 0, false, true), C("SUFRAMA", 9), T("END", 60), C("NUM"), T("COMPL", 60),
                               T("BAIRRO", 60)}};
    t["0190"] = {3, {"0140"}, {C("UNID", 6, R), T("DESCR", 0, R)}};
    // Eleven fields, where the EFD ICMS/IPI has a twelfth, CEST, so a record made for one layout
    // is refused by the other for its count.
    t["0200"] = {3, {"0140"}, {C("COD_ITEM", 60, R), T("DESCR_ITEM", 0, R), C("COD_BARRA"), C("COD_ANT_ITEM", 60),
                               C("UNID_INV", 6), N("TIPO_ITEM", 2, 0, R, true), C("COD_NCM", 8), C("EX_IPI", 3),
                               N("COD_GEN", 2, 0, false, true), C("COD_LST", 5), N("ALIQ_ICMS", 6, 2)}};
    t["0500"] = {2, {"0001"}, {D("DT_ALT"), C("COD_NAT_CC", 2, R, true), C("IND_CTA", 1, R, true), N("NIVEL", 5, 0, R),
                               C("COD_CTA", 255, R), T("NOME_CTA", 60, R), C("COD_CTA_REF", 60),
                               N("CNPJ_EST", 14, 0, false, true)}};
    t["A010"] = {2, {"A001"}, {N("CNPJ", 14, 0, R, true)}};
    t["A100"] = {3, {"A010"}, {C("IND_OPER", 1, R, true), C("IND_EMIT", 1, R, true), C("COD_PART", 60),
                               N("COD_SIT", 2, 0, R, true), C("SER", 20), C("SUB", 20), C("NUM_DOC", 60, R),
                               C("CHV_NFSE", 60), D("DT_DOC", false), D("DT_EXE_SERV", false), V("VL_DOC"),
                               C("IND_PGTO", 1, false, true), V("VL_DESC"), V("VL_BC_PIS"), V("VL_PIS"),
                               V("VL_BC_COFINS"), V("VL_COFINS"), V("VL_PIS_RET"), V("VL_COFINS_RET"), V("VL_ISS")}};
    t["A170"] = {4, {"A100"}, {N("NUM_ITEM", 3, 0, R), C("COD_ITEM", 60, R), T("DESCR_COMPL"), V("VL_ITEM", R),
                               V("VL_DESC"), C("NAT_BC_CRED", 2, false, true), C("IND_ORIG_CRED", 1, false, true),
                               N("CST_PIS", 2, 0, R, true), V("VL_BC_PIS"), A("ALIQ_PIS"), V("VL_PIS"),
                               N("CST_COFINS", 2, 0, R, true), V("VL_BC_COFINS"), A("ALIQ_COFINS"), V("VL_COFINS"),
                               C("COD_CTA", 255), C("COD_CCUS", 255)}};
    t["C010"] = {2, {"C001"}, {N("CNPJ", 14, 0, R, true), N("IND_ESCRI", 1, 0, false, true)}};
    t["C100"] = EfdIcmsIpi().Do("C100");
    // The level and the parent must change together, since the checker looks for a parent exactly
    // one level up and C010 is at level 2. Left at 2, a C100 would clear level 3, and the C170
    // after it, at level 4, would find no parent. The domains of IND_PGTO and IND_FRT stay as
    // copied.
    t["C100"].nivel = 3;
    t["C100"].pais = {"C010"};
    {
      // C170 of the EFD-Contribuições is the ICMS/IPI one without its last field (VL_ABAT_NT).
      Registro c170 = EfdIcmsIpi().Do("C170");
      c170.campos.pop_back();
      // The parents need no change, as C100 is the parent in both layouts; only the level moves
      // down with it, from 3 to 4.
      c170.nivel = 4;
      t["C170"] = c170;
    }
    t["C175"] = {4, {"C100"}, {N("CFOP", 4, 0, R, true), V("VL_OPR", R), V("VL_DESC"), N("CST_PIS", 2, 0, R, true),
                               V("VL_BC_PIS"), A("ALIQ_PIS"), N("QUANT_BC_PIS", 0, 3), N("ALIQ_PIS_QUANT", 0, 4),
                               V("VL_PIS"), N("CST_COFINS", 2, 0, R, true), V("VL_BC_COFINS"), A("ALIQ_COFINS"),
                               N("QUANT_BC_COFINS", 0, 3), N("ALIQ_COFINS_QUANT", 0, 4), V("VL_COFINS"),
                               C("COD_CTA", 255), T("INFO_COMPL")}};
    t["C800"] = EfdIcmsIpi().Do("C800");
    t["C800"].nivel = 3;
    t["C800"].pais = {"C010"};
    // C810 and C820 have twelve fields each and differ in how the tax is reached: C810 takes a
    // base in value and a rate of up to 8 characters, C820 a quantity with three decimals and a
    // rate with four decimals and no limit of size.
    t["C810"] = {4, {"C800"}, {N("CFOP", 4, 0, R, true), V("VL_ITEM", R), C("COD_ITEM", 60), N("CST_PIS", 2, 0, R, true),
                               V("VL_BC_PIS"), A("ALIQ_PIS"), V("VL_PIS"), N("CST_COFINS", 2, 0, R, true),
                               V("VL_BC_COFINS"), A("ALIQ_COFINS"), V("VL_COFINS"), C("COD_CTA", 255)}};
    t["C820"] = {4, {"C800"}, {N("CFOP", 4, 0, R, true), V("VL_ITEM", R), C("COD_ITEM", 60), N("CST_PIS", 2, 0, R, true),
                               N("QUANT_BC_PIS", 0, 3), N("ALIQ_PIS_QUANT", 0, 4), V("VL_PIS"),
                               N("CST_COFINS", 2, 0, R, true), N("QUANT_BC_COFINS", 0, 3), N("ALIQ_COFINS_QUANT", 0, 4),
                               V("VL_COFINS"), C("COD_CTA", 255)}};
    // The CF-e SAT per equipment and day (C860), their revenue by a rate (C870) or by quantity (C880).
    t["C860"] = EfdIcmsIpi().Do("C860");
    t["C860"].nivel = 3;
    t["C860"].pais = {"C010"};
    t["C870"] = {4, {"C860"}, {C("COD_ITEM", 60), N("CFOP", 4, 0, R, true), V("VL_ITEM", R), V("VL_DESC"),
                               N("CST_PIS", 2, 0, R, true), V("VL_BC_PIS"), A("ALIQ_PIS"), V("VL_PIS"),
                               N("CST_COFINS", 2, 0, R, true), V("VL_BC_COFINS"), A("ALIQ_COFINS"), V("VL_COFINS"),
                               C("COD_CTA", 255)}};
    t["C880"] = {4, {"C860"}, {C("COD_ITEM", 60), N("CFOP", 4, 0, R, true), V("VL_ITEM", R), V("VL_DESC"),
                               N("CST_PIS", 2, 0, R, true), N("QUANT_BC_PIS", 0, 3), N("ALIQ_PIS_QUANT", 0, 4),
                               V("VL_PIS"), N("CST_COFINS", 2, 0, R, true), N("QUANT_BC_COFINS", 0, 3),
                               N("ALIQ_COFINS_QUANT", 0, 4), V("VL_COFINS"), C("COD_CTA", 255)}};
    t["D010"] = {2, {"D001"}, {N("CNPJ", 14, 0, R, true)}};
    // Not copied from the EFD ICMS/IPI, whose D100 ends with two COD_MUN fields and leaves VL_DOC,
    // IND_FRT and VL_SERV optional. Names are compared letter by letter: this table has "TP_CT-e"
    // and that one "TP_CTE", so Posicao raises when given the other's spelling.
    t["D100"] = {3, {"D010"}, {C("IND_OPER", 1, R, true), C("IND_EMIT", 1, R, true), C("COD_PART", 60),
                               C("COD_MOD", 2, R, true), N("COD_SIT", 2, 0, R, true), C("SER", 4), C("SUB", 3),
                               N("NUM_DOC", 9, 0, R), N("CHV_CTE", 44, 0, false, true), D("DT_DOC", false),
                               D("DT_A_P", false), C("TP_CT-e", 1, false, true), N("CHV_CTE_REF", 44, 0, false, true),
                               V("VL_DOC", R), V("VL_DESC"), C("IND_FRT", 1, R, true), V("VL_SERV", R), V("VL_BC_ICMS"),
                               V("VL_ICMS"), V("VL_NT"), C("COD_INF", 6), C("COD_CTA", 255)}};
    // One pattern of eight fields makes both registers; the tuple supplies the code and the four
    // names that carry the tax. The strings are bound by position and are all of one type, so two
    // of them swapped would still compile and would misname the fields.
    for (const auto& [reg, cst, bc, aliq, vl] :
         {std::tuple{"D101", "CST_PIS", "VL_BC_PIS", "ALIQ_PIS", "VL_PIS"},
          std::tuple{"D105", "CST_COFINS", "VL_BC_COFINS", "ALIQ_COFINS", "VL_COFINS"}})
      t[reg] = {4, {"D100"}, {C("IND_NAT_FRT", 1, R, true), V("VL_ITEM", R), N(cst, 2, 0, R, true),
                              C("NAT_BC_CRED", 2, false, true), V(bc), A(aliq), V(vl), C("COD_CTA", 255)}};
    t["D200"] = {3, {"D010"}, {C("COD_MOD", 2, R, true), N("COD_SIT", 2, 0, R, true), C("SER", 4), C("SUB", 3),
                               N("NUM_DOC_INI", 9, 0, R), N("NUM_DOC_FIN", 9, 0, R), N("CFOP", 4, 0, R, true),
                               D("DT_REF"), V("VL_DOC", R), V("VL_DESC")}};
    // Not the D101 pattern under another parent: there are six fields, without IND_NAT_FRT and
    // NAT_BC_CRED, and the CST comes before VL_ITEM instead of after it.
    for (const auto& [reg, cst, bc, aliq, vl] :
         {std::tuple{"D201", "CST_PIS", "VL_BC_PIS", "ALIQ_PIS", "VL_PIS"},
          std::tuple{"D205", "CST_COFINS", "VL_BC_COFINS", "ALIQ_COFINS", "VL_COFINS"}})
      t[reg] = {4, {"D200"}, {N(cst, 2, 0, R, true), V("VL_ITEM", R), V(bc), A(aliq), V(vl), C("COD_CTA", 255)}};
    // Block M: the PIS registers and, four hundred codes on, their COFINS twins of the same fields.
    for (const auto& [credito, detalhe, contrib, debito, porCodigo, receita, natureza, nome] :
         {std::tuple{"M100", "M105", "M200", "M205", "M210", "M400", "M410", "PIS"},
          std::tuple{"M500", "M505", "M600", "M605", "M610", "M800", "M810", "COFINS"}}) {
      const std::string n = nome;
      // s("VL_BC_") gives VL_BC_PIS in the first pass and VL_BC_COFINS in the second. It adds the
      // tax only at the end, so names that carry it in the middle, like ALIQ_PIS_QUANT, are joined
      // by hand.
      const auto s = [&n](const char* prefixo) { return std::string(prefixo) + n; };
      std::vector<Campo> m100{C("COD_CRED", 3, R, true), N("IND_CRED_ORI", 1, 0, R, true), V(s("VL_BC_")), A(s("ALIQ_")),
                              N(s("QUANT_BC_"), 0, 3), N("ALIQ_" + n + "_QUANT", 0, 4),
                              V("VL_CRED", R), V("VL_AJUS_ACRES", R), V("VL_AJUS_REDUC", R), V("VL_CRED_DIF", R),
                              V("VL_CRED_DISP", R), C("IND_DESC_CRED", 1, R, true), V("VL_CRED_DESC"), V("SLD_CRED", R)};
      t[credito] = {2, {"M001"}, m100};
      // The parent comes from the same tuple as the register, so M105 belongs under M100 and M505
      // under M500; an M105 after an M500 is reported.
      t[detalhe] = {3, {credito}, {C("NAT_BC_CRED", 2, R, true), N(s("CST_"), 2, 0, R, true), V(s("VL_BC_TOT_")),
                                   V(s("VL_BC_CUM_")), V(s("VL_BC_NC_")), V(s("VL_BC_")), N(s("QUANT_BC_TOT_"), 0, 3),
                                   N(s("QUANT_BC_"), 0, 3), T("DESC_CRED", 60)}};
      // None of these twelve names carries the tax, so M200 and M600 get identical fields and only
      // the code tells them apart. All are required, a zero included.
      std::vector<Campo> m200;
      for (const char* c : {"VL_TOT_CONT_NC_PER", "VL_TOT_CRED_DESC", "VL_TOT_CRED_DESC_ANT", "VL_TOT_CONT_NC_DEV",
                            "VL_RET_NC", "VL_OUT_DED_NC", "VL_CONT_NC_REC", "VL_TOT_CONT_CUM_PER", "VL_RET_CUM",
                            "VL_OUT_DED_CUM", "VL_CONT_CUM_REC", "VL_TOT_CONT_REC"})
        m200.push_back(V(c, R));
      t[contrib] = {2, {"M001"}, m200};
      t[debito] = {3, {contrib}, {N("NUM_CAMPO", 2, 0, R, true), N("COD_REC", 6, 0, R, true), V("VL_DEBITO", R)}};
      // Both this register and debito hang from contrib at level 3, so the checker takes them in
      // either order. The two ways of reaching the tax, rate or quantity, are all optional fields:
      // nothing here demands that one of them be filled.
      t[porCodigo] = {3, {contrib}, {C("COD_CONT", 2, R, true), V("VL_REC_BRT", R), V("VL_BC_CONT", R),
                                     V(s("VL_AJUS_ACRES_BC_")), V(s("VL_AJUS_REDUC_BC_")), V("VL_BC_CONT_AJUS", R),
                                     A(s("ALIQ_")), N(s("QUANT_BC_"), 0, 3), N("ALIQ_" + n + "_QUANT", 0, 4),
                                     V("VL_CONT_APUR", R), V("VL_AJUS_ACRES", R), V("VL_AJUS_REDUC", R),
                                     V("VL_CONT_DIFER"), V("VL_CONT_DIFER_ANT"), V("VL_CONT_PER", R)}};
      // The CST is a text here and a number in the detalhe register, so M400 does not hold it to
      // digits as M105 does. Its child natureza, M410 or M810, names it as parent through the same
      // tuple.
      t[receita] = {2, {"M001"}, {C(s("CST_"), 2, R, true), V("VL_TOT_REC", R), C("COD_CTA", 255), T("DESC_COMPL")}};
      t[natureza] = {3, {receita}, {C("NAT_REC", 3, R, true), V("VL_REC", R), C("COD_CTA", 255), T("DESC_COMPL")}};
      Dominio(t, credito, "IND_CRED_ORI", {"0", "1"});
      Dominio(t, credito, "IND_DESC_CRED", {"0", "1"});
      // The field is exactly two digits, so the zero in "08" belongs to the value and "8" is
      // refused.
      Dominio(t, debito, "NUM_CAMPO", {"08", "12"});
    }
    t["9900"] = EfdIcmsIpi().Do("9900");
    t["9990"] = EfdIcmsIpi().Do("9990");
    t["9999"] = EfdIcmsIpi().Do("9999");
    for (const char* b : {"0", "A", "C", "D", "F", "I", "M", "P", "1", "9"}) Dominio(t, (std::string(b) + "001").c_str(), "IND_MOV", {"0", "1"});
    Dominio(t, "0000", "TIPO_ESCRIT", {"0", "1"});
    Dominio(t, "0000", "IND_SIT_ESP", {"0", "1", "2", "3", "4"});
    Dominio(t, "0000", "IND_NAT_PJ", {"00", "01", "02", "03", "04", "05", "10"});
    Dominio(t, "0000", "IND_ATIV", {"0", "1", "2", "3", "4", "9"});
    Dominio(t, "0110", "COD_INC_TRIB", {"1", "2", "3"});
    Dominio(t, "0110", "IND_APRO_CRED", {"1", "2"});
    Dominio(t, "0110", "COD_TIPO_CONT", {"1", "2"});
    Dominio(t, "0110", "IND_REG_CUM", {"1", "2", "9"});
    Dominio(t, "0500", "COD_NAT_CC", {"01", "02", "03", "04", "05", "09"});
    Dominio(t, "0500", "IND_CTA", {"S", "A"});
    Dominio(t, "C010", "IND_ESCRI", {"1", "2"});
    // IND_PGTO is left out of this loop because its values differ: A100 takes "9" and not "2",
    // while the C100 copied from the EFD ICMS/IPI takes "2" and not "9".
    for (const char* reg : {"A100", "C100", "D100"}) {
      Dominio(t, reg, "IND_OPER", {"0", "1"});
      Dominio(t, reg, "IND_EMIT", {"0", "1"});
      Situacoes(t, reg);
    }
    Dominio(t, "A100", "IND_PGTO", {"0", "1", "9"});
    Dominio(t, "D100", "IND_FRT", {"0", "1", "2", "9"});
    Situacoes(t, "D200");
    for (const char* reg : {"D101", "D105"}) Dominio(t, reg, "IND_NAT_FRT", {"0", "1", "2", "3", "4", "5", "9"});
    return Monta("da EFD-Contribuições", Forma::Delimitada, 0, std::move(t));
  }();
  return l;
}

const Leiaute& Sintegra() {
  // Each register's fields in their order from column 1, the type first; the widths sum to 126.
  static const Leiaute l = [] {
    // Makes the first field of every register here, with its own code as the one value allowed.
    // LinhaPosicional finds the table by this value and then tests it like any other field;
    // CamposDaLinha reads it from the first two columns, so it must stay first and two wide.
    // Valores keeps a view of t, so t has to be a literal.
    const auto tipo = [](const char* t) {
      Campo c = N("TIPO", 2, 0, R);
      c.dominio = Valores({t});
      return c;
    };
    Tabela t;
    // The widths are 2+14+14+35+30+2+10+8+8+1+1+1 = 126. Every register here is at level 0 without
    // parents, as ConfereArquivo follows the hierarchy only in delimited files. Apart from the
    // type no field is required, so an empty value is accepted and filled to its width.
    t["10"] = {0, {}, {tipo("10"), N("CNPJ", 14), C("IE", 14), T("NOME", 35), T("MUNICIPIO", 30), C("UF", 2),
                       N("FAX", 10), N("DATA_INICIAL", 8), N("DATA_FINAL", 8), C("ESTRUTURA", 1), C("NATUREZA", 1),
                       C("FINALIDADE", 1)}};
    t["11"] = {0, {}, {tipo("11"), T("LOGRADOURO", 34), N("NUMERO", 5), T("COMPLEMENTO", 22), T("BAIRRO", 15),
                       N("CEP", 8), T("CONTATO", 28), N("TELEFONE", 12)}};
    // No decimals are recorded for the amounts, so the caller must pass digits already scaled.
    // With two places implied, 1234,56 is passed as "123456" and written in VALOR_TOTAL as
    // 0000000123456; a value with a comma is refused as not numeric.
    t["50"] = {0, {}, {tipo("50"), N("CNPJ", 14), C("IE", 14), N("DATA", 8), C("UF", 2), N("MODELO", 2),
                       C("SERIE", 3), N("NUMERO", 6), N("CFOP", 4), C("EMITENTE", 1), N("VALOR_TOTAL", 13),
                       N("BASE_ICMS", 13), N("ICMS", 13), N("ISENTA", 13), N("OUTRAS", 13), N("ALIQUOTA", 4),
                       C("SITUACAO", 1)}};
    // BRANCOS counts as a field: the caller passes a value for it, empty or not, since
    // LinhaPosicional wants 14 of them for this register. Its 20 columns are what puts SITUACAO in
    // column 126.
    t["51"] = {0, {}, {tipo("51"), N("CNPJ", 14), C("IE", 14), N("DATA", 8), C("UF", 2), C("SERIE", 3),
                       N("NUMERO", 6), N("CFOP", 4), N("VALOR_TOTAL", 13), N("IPI", 13), N("ISENTA", 13),
                       N("OUTRAS", 13), C("BRANCOS", 20), C("SITUACAO", 1)}};
    t["53"] = {0, {}, {tipo("53"), N("CNPJ", 14), C("IE", 14), N("DATA", 8), C("UF", 2), N("MODELO", 2),
                       C("SERIE", 3), N("NUMERO", 6), N("CFOP", 4), C("EMITENTE", 1), N("BASE_ST", 13),
                       N("ICMS_RETIDO", 13), N("DESPESAS", 13), C("SITUACAO", 1), C("ANTECIPACAO", 1),
                       C("BRANCOS", 29)}};
    // Widths belong to the register, not to the name: BASE_ICMS has 12 columns here and 13 in
    // register 50, and QUANTIDADE has 11 here and 13 in register 74.
    t["54"] = {0, {}, {tipo("54"), N("CNPJ", 14), N("MODELO", 2), C("SERIE", 3), N("NUMERO", 6), N("CFOP", 4),
                       C("CST", 3), N("ITEM", 3), C("PRODUTO", 14), N("QUANTIDADE", 11), N("VALOR", 12),
                       N("DESCONTO", 12), N("BASE_ICMS", 12), N("BASE_ST", 12), N("IPI", 12), N("ALIQUOTA", 4)}};
    t["70"] = {0, {}, {tipo("70"), N("CNPJ", 14), C("IE", 14), N("DATA", 8), C("UF", 2), N("MODELO", 2),
                       C("SERIE", 1), C("SUBSERIE", 2), N("NUMERO", 6), N("CFOP", 4), N("VALOR_TOTAL", 13),
                       N("BASE_ICMS", 14), N("ICMS", 14), N("ISENTA", 14), N("OUTRAS", 14), N("MODALIDADE_FRETE", 1),
                       C("SITUACAO", 1)}};
    t["74"] = {0, {}, {tipo("74"), N("DATA", 8), C("PRODUTO", 14), N("QUANTIDADE", 13), N("VALOR", 13),
                       C("POSSE", 1), N("CNPJ", 14), C("IE", 14), C("UF", 2), C("BRANCOS", 45)}};
    t["75"] = {0, {}, {tipo("75"), N("DATA_INICIAL", 8), N("DATA_FINAL", 8), C("PRODUTO", 14), C("NCM", 8),
                       T("DESCRICAO", 53), C("UNIDADE", 6), N("ALIQUOTA_IPI", 5), N("ALIQUOTA_ICMS", 4),
                       N("REDUCAO", 5), N("BASE_ST", 13)}};
    // The totals: (type, count) pairs of ten columns each up to column 125, then the number of 90 lines.
    t["90"] = {0, {}, {tipo("90"), N("CNPJ", 14), C("IE", 14), C("TOTAIS", 95), N("QUANTIDADE_90", 1)}};
    // SITUACAO is not required, so an empty one passes and goes out as a blank; one that is filled
    // must be among these six values.
    for (const char* reg : {"50", "51", "53", "70"}) Dominio(t, reg, "SITUACAO", {"N", "S", "E", "X", "2", "4"});
    for (const char* reg : {"50", "53"}) Dominio(t, reg, "EMITENTE", {"P", "T"});
    Dominio(t, "10", "ESTRUTURA", {"1", "2", "3"});
    Dominio(t, "10", "NATUREZA", {"1", "2", "3"});
    Dominio(t, "10", "FINALIDADE", {"1", "2", "3", "5"});
    Dominio(t, "70", "MODALIDADE_FRETE", {"0", "1", "2"});
    Dominio(t, "74", "POSSE", {"1", "2", "3"});
    // The 126 is the length the checker demands of each line, while LinhaPosicional writes
    // whatever the widths add up to. A field made wider must take its columns from another of the
    // same register, or the lines written would be reported when read back.
    return Monta("do Sintegra", Forma::Posicional, 126, std::move(t));
  }();
  return l;
}

}  // namespace qv::text::leiaute
