/*
 * Turns lines of text into lookup tables of EFD registers keyed by register code, one table for
 * each of the two guides. Monta splits a line into words, CampoDe decodes each field word, and
 * Nome keeps the field names alive in one deque that both tables point into. Blocos then adds the
 * blocks' opening and closing registers by rule. Each table is built on the first call of its
 * function and is constant from then on. Building the contributions table first asks for the
 * ICMS/IPI one, since it copies five registers from it.
 */
#pragma once
// The register tables of the Guias Práticos, written once from their published text for the second reading of
// the EFD files the server writes (EfdLeiaute.h reads a file against them), apart from the program's own tables:
// the EFD ICMS/IPI (leiaute 018) and the EFD-Contribuições (leiaute 006), for the registers the server writes.
//
// Each register is one line, as the guide's table gives it: its code, its level, the registers it hangs from
// ("-" for none), then its fields after REG, each "NAME:TYPE" where TYPE is C (text) or N (number), followed by
// its size (a "*" when exact), ".d" for its decimals, and "!" where the guide marks the field required ("S").
// A value of the guides' "N - 02" is written N.2.
#include "tests/support/EfdLeiaute.h"

#include <deque>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace qvtest::efd {

namespace guia {

// The fields' names, kept as long as the tables that point to them.
inline const char* Nome(std::string nome) {
  // A deque, because adding at its end never moves the strings already in it. A vector would move
  // them when it grows, and a short name stored inside its string object would change address,
  // leaving the fields built before with dangling pointers. The deque is first used while a table
  // is being built, so it is complete before that table is and, statics being destroyed in reverse
  // order, outlives it.
  static std::deque<std::string> nomes;
  // Each call adds a string without looking for an equal one, so VL_ICMS of C100 and VL_ICMS of
  // C170 have different addresses. Names are to be compared by their text, not by their pointers.
  // Nothing may be erased from the deque or changed in it while a table is in use.
  return nomes.emplace_back(std::move(nome)).c_str();
}

// A field token: NAME:C60!, NAME:N8*!, NAME:N.2, NAME:N6.2.
inline Campo CampoDe(const std::string& token) {
  // The first colon ends the name, so a name may hold a hyphen, as TP_CT-e does, but no colon. A
  // token must have that colon and the type letter right behind it: the positions below are
  // counted from it.
  const auto dois = token.find(':');
  Campo c{Nome(token.substr(0, dois)), token[dois + 1]};
  // What follows the type letter may be nothing: for IM:C the substring starts exactly at the end
  // of the token, which substr allows, and is empty. The marks are then taken off from the right.
  // CNPJ:N14*! leaves "14*!" here, then "14*" with the field required, then "14" with the size
  // exact.
  std::string resto = token.substr(dois + 2);
  // The required mark comes off first because it stands behind everything else. The order in the
  // token matters: written "8!*", it would not end in "!" here, and the field would lose its mark
  // without an error, as stoi further down would still read the 8.
  if (!resto.empty() && resto.back() == '!') c.obrigatorio = true, resto.pop_back();
  const auto ponto = resto.find('.');
  // Without a dot, ponto is npos and the whole rest is the size. ALIQ_ICMS:N6.2 gives size "6" and
  // decimals "2"; VL_DOC:N.2 has its dot at position 0, so its size is empty and only the decimals
  // are set. The "*" belongs to the size and goes before the dot.
  std::string tamanho = resto.substr(0, ponto);
  if (ponto != std::string::npos) c.decimais = std::stoi(resto.substr(ponto + 1));
  if (!tamanho.empty() && tamanho.back() == '*') c.exato = true, tamanho.pop_back();
  // A field with no size, such as DESCR:C! or VL_DOC:N.2, keeps the value Campo starts with. The
  // test is needed because stoi throws on an empty string.
  if (!tamanho.empty()) c.tamanho = std::stoi(tamanho);
  return c;
}

// A table from its lines.
inline Leiaute Monta(std::initializer_list<std::string_view> linhas) {
  Leiaute l;
  // A register is one element of the list, though its text may run over several adjacent literals:
  // the comma ends it, not the line break. Each literal that is continued must end in a space.
  // Without the one after IE:C14! in 0000, the next literal would be glued on as
  // IE:C14!COD_MUN:N7*!, read as one field IE of exact size 14, and COD_MUN would vanish, shifting
  // every later field by one place.
  for (const std::string_view linha : linhas) {
    std::istringstream in{std::string(linha)};
    std::string codigo, nivel, pais, token;
    in >> codigo >> nivel >> pais;
    // The level must be a number, or stoi throws. The exception would leave the static table that
    // is being built uninitialized, so the next call of its function would start building again.
    Registro r{std::stoi(nivel), {}, {}};
    // Parent codes have four characters and one separator between them, hence the step of 5:
    // "C100,C800" would give C100 from position 0 and C800 from position 5. The separator can't be
    // a blank, which would end the word and make the second code be read as a field. Parents are
    // not looked up here, so the lines may come in any order.
    if (pais != "-")
      for (std::size_t p = 0; p < pais.size(); p += 5) r.pais.push_back(pais.substr(p, 4));
    while (in >> token) r.campos.push_back(CampoDe(token));
    // A code given twice keeps its last line only, because the assignment replaces the whole
    // register. The fields stay in the order of the line.
    l[codigo] = std::move(r);
  }
  return l;
}

// The blocks' opening and closing registers, IND_MOV 0 or 1 and the block's lines.
inline void Blocos(Leiaute& l, std::string_view blocos) {
  // Each character is a block: 'C' gives C001 and C990, '0' gives 0001 and 0990. The level 2
  // registers name these X001 codes as their parents, so a block that has registers in the table
  // must have its character in this string.
  for (const char b : blocos) {
    // The values are positional and follow the order of Campo's members in EfdLeiaute.h. A change
    // of that order has to be carried over to both initializers here.
    l[std::string(1, b) + "001"] = {1, {}, {{Nome("IND_MOV"), 'N', 1, 0, true, true}}};
    // Block 9 is left out because its closing register, 9990, has a line of its own with the field
    // QTD_LIN_9. Generating it here would replace that register with one whose field is QTD_LIN.
    if (b != '9') l[std::string(1, b) + "990"] = {1, {}, {{Nome("QTD_LIN"), 'N', 0, 0, true}}};
  }
}

}  // namespace guia

// Guia Prático da EFD ICMS/IPI, the registers the server writes.
inline const Leiaute& GuiaIcmsIpi() {
  // The lambda runs once, on the first call, and the language makes other threads wait for it.
  // Callers get a reference to the same constant table, valid until statics are destroyed, and
  // need no copy.
  static const Leiaute l = [] {
    Leiaute t = guia::Monta({
        "0000 0 - COD_VER:N3*! COD_FIN:N1*! DT_INI:N8*! DT_FIN:N8*! NOME:C100! CNPJ:N14* CPF:N11* UF:C2*! IE:C14! "
        "COD_MUN:N7*! IM:C SUFRAMA:C9* IND_PERFIL:C1! IND_ATIV:N1!",
        "0005 2 0001 FANTASIA:C60! CEP:N8*! END:C60! NUM:C10 COMPL:C60 BAIRRO:C60! FONE:C11 FAX:C11 EMAIL:C",
        "0100 2 0001 NOME:C100! CPF:N11*! CRC:C15! CNPJ:N14* CEP:N8* END:C60 NUM:C10 COMPL:C60 BAIRRO:C60 FONE:C11 "
        "FAX:C11 EMAIL:C COD_MUN:N7*",
        "0150 2 0001 COD_PART:C60! NOME:C100! COD_PAIS:N5! CNPJ:N14* CPF:N11* IE:C14 COD_MUN:N7* SUFRAMA:C9* END:C60 "
        "NUM:C10 COMPL:C60 BAIRRO:C60",
        "0190 2 0001 UNID:C6! DESCR:C!",
        "0200 2 0001 COD_ITEM:C60! DESCR_ITEM:C! COD_BARRA:C COD_ANT_ITEM:C60 UNID_INV:C6 TIPO_ITEM:N2*! COD_NCM:C8 "
        "EX_IPI:C3 COD_GEN:N2* COD_LST:C5 ALIQ_ICMS:N6.2 CEST:N7*",
        "0300 2 0001 COD_IND_BEM:C60! IDENT_MERC:N1*! DESCR_ITEM:C! COD_PRNC:C60 COD_CTA:C! NR_PARC:N3",
        "0305 3 0300 COD_CCUS:C! FUNC:C! VIDA_UTIL:N3",
        "0400 2 0001 COD_NAT:C10! DESCR_NAT:C!",
        "0460 2 0001 COD_OBS:C6! TXT:C!",
        "0500 2 0001 DT_ALT:N8*! COD_NAT_CC:C2*! IND_CTA:C1*! NIVEL:N5! COD_CTA:C! NOME_CTA:C!",
        "0600 2 0001 DT_ALT:N8*! COD_CCUS:C! CCUS:C!",
        "B470 2 B001 VL_CONT:N.2! VL_MAT_TERC:N.2! VL_MAT_PROP:N.2! VL_SUB:N.2! VL_ISNT:N.2! VL_DED_BC:N.2! "
        "VL_BC_ISS:N.2! VL_BC_ISS_RT:N.2! VL_ISS:N.2! VL_ISS_RT:N.2! VL_DED:N.2! VL_ISS_REC:N.2! VL_ISS_ST:N.2! "
        "VL_ISS_FIL:N.2! VL_ISS_RT_REC:N.2!",
        "C100 2 C001 IND_OPER:C1*! IND_EMIT:C1*! COD_PART:C60 COD_MOD:C2*! COD_SIT:N2*! SER:C3 NUM_DOC:N9! "
        "CHV_NFE:N44* DT_DOC:N8* DT_E_S:N8* VL_DOC:N.2 IND_PGTO:C1* VL_DESC:N.2 VL_ABAT_NT:N.2 VL_MERC:N.2 "
        "IND_FRT:C1* VL_FRT:N.2 VL_SEG:N.2 VL_OUT_DA:N.2 VL_BC_ICMS:N.2 VL_ICMS:N.2 VL_BC_ICMS_ST:N.2 VL_ICMS_ST:N.2 "
        "VL_IPI:N.2 VL_PIS:N.2 VL_COFINS:N.2 VL_PIS_ST:N.2 VL_COFINS_ST:N.2",
        "C101 3 C100 VL_FCP_UF_DEST:N.2! VL_ICMS_UF_DEST:N.2! VL_ICMS_UF_REM:N.2!",
        "C170 3 C100 NUM_ITEM:N3! COD_ITEM:C60! DESCR_COMPL:C QTD:N.5 UNID:C6 VL_ITEM:N.2! VL_DESC:N.2 IND_MOV:C1* "
        "CST_ICMS:N3*! CFOP:N4*! COD_NAT:C10 VL_BC_ICMS:N.2 ALIQ_ICMS:N6.2 VL_ICMS:N.2 VL_BC_ICMS_ST:N.2 "
        "ALIQ_ST:N6.2 VL_ICMS_ST:N.2 IND_APUR:C1* CST_IPI:C2 COD_ENQ:C3 VL_BC_IPI:N.2 ALIQ_IPI:N6.2 VL_IPI:N.2 "
        "CST_PIS:N2* VL_BC_PIS:N.2 ALIQ_PIS:N8.4 QUANT_BC_PIS:N.3 ALIQ_PIS_QUANT:N.4 VL_PIS:N.2 CST_COFINS:N2* "
        "VL_BC_COFINS:N.2 ALIQ_COFINS:N8.4 QUANT_BC_COFINS:N.3 ALIQ_COFINS_QUANT:N.4 VL_COFINS:N.2 COD_CTA:C "
        "VL_ABAT_NT:N.2",
        "C190 3 C100 CST_ICMS:N3*! CFOP:N4*! ALIQ_ICMS:N6.2 VL_OPR:N.2! VL_BC_ICMS:N.2! VL_ICMS:N.2! "
        "VL_BC_ICMS_ST:N.2! VL_ICMS_ST:N.2! VL_RED_BC:N.2! VL_IPI:N.2! COD_OBS:C6",
        "C195 3 C100 COD_OBS:C6! TXT_COMPL:C",
        "C197 4 C195 COD_AJ:C10*! DESCR_COMPL_AJ:C COD_ITEM:C60 VL_BC_ICMS:N.2 ALIQ_ICMS:N6.2 VL_ICMS:N.2 "
        "VL_OUTROS:N.2",
        "C800 2 C001 COD_MOD:C2*! COD_SIT:N2*! NUM_CFE:N6! DT_DOC:N8* VL_CFE:N.2 VL_PIS:N.2 VL_COFINS:N.2 "
        "CNPJ_CPF:N14 NR_SAT:N9! CHV_CFE:N44* VL_DESC:N.2 VL_MERC:N.2 VL_OUT_DA:N.2 VL_ICMS:N.2 VL_PIS_ST:N.2 "
        "VL_COFINS_ST:N.2",
        "C850 3 C800 CST_ICMS:N3*! CFOP:N4*! ALIQ_ICMS:N6.2 VL_OPR:N.2! VL_BC_ICMS:N.2! VL_ICMS:N.2! COD_OBS:C6",
        "C860 2 C001 COD_MOD:C2*! NR_SAT:N9! DT_DOC:N8*! DOC_INI:N6! DOC_FIM:N6!",
        "C890 3 C860 CST_ICMS:N3*! CFOP:N4*! ALIQ_ICMS:N6.2 VL_OPR:N.2! VL_BC_ICMS:N.2! VL_ICMS:N.2! COD_OBS:C6",
        "D100 2 D001 IND_OPER:C1*! IND_EMIT:C1*! COD_PART:C60 COD_MOD:C2*! COD_SIT:N2*! SER:C4 SUB:C3 NUM_DOC:N9! "
        "CHV_CTE:N44* DT_DOC:N8* DT_A_P:N8* TP_CT-e:N1 CHV_CTE_REF:N44* VL_DOC:N.2 VL_DESC:N.2 IND_FRT:C1* "
        "VL_SERV:N.2 VL_BC_ICMS:N.2 VL_ICMS:N.2 VL_NT:N.2 COD_INF:C6 COD_CTA:C COD_MUN_ORIG:N7* COD_MUN_DEST:N7*",
        "D190 3 D100 CST_ICMS:N3*! CFOP:N4*! ALIQ_ICMS:N6.2 VL_OPR:N.2! VL_BC_ICMS:N.2! VL_ICMS:N.2! "
        "VL_RED_BC:N.2! COD_OBS:C6",
        "E100 2 E001 DT_INI:N8*! DT_FIN:N8*!",
        "E110 3 E100 VL_TOT_DEBITOS:N.2! VL_AJ_DEBITOS:N.2! VL_TOT_AJ_DEBITOS:N.2! VL_ESTORNOS_CRED:N.2! "
        "VL_TOT_CREDITOS:N.2! VL_AJ_CREDITOS:N.2! VL_TOT_AJ_CREDITOS:N.2! VL_ESTORNOS_DEB:N.2! "
        "VL_SLD_CREDOR_ANT:N.2! VL_SLD_APURADO:N.2! VL_TOT_DED:N.2! VL_ICMS_RECOLHER:N.2! "
        "VL_SLD_CREDOR_TRANSPORTAR:N.2! DEB_ESP:N.2!",
        "E111 4 E110 COD_AJ_APUR:C8*! DESCR_COMPL_AJ:C VL_AJ_APUR:N.2!",
        "E116 4 E110 COD_OR:C3*! VL_OR:N.2! DT_VCTO:N8*! COD_REC:C! NUM_PROC:C15 IND_PROC:C1 PROC:C TXT_COMPL:C "
        "MES_REF:N6*!",
        "E200 2 E001 UF:C2*! DT_INI:N8*! DT_FIN:N8*!",
        "E210 3 E200 IND_MOV_ST:C1*! VL_SLD_CRED_ANT_ST:N.2! VL_DEVOL_ST:N.2! VL_RESSARC_ST:N.2! "
        "VL_OUT_CRED_ST:N.2! VL_AJ_CREDITOS_ST:N.2! VL_RETENCAO_ST:N.2! VL_OUT_DEB_ST:N.2! VL_AJ_DEBITOS_ST:N.2! "
        "VL_SLD_DEV_ANT_ST:N.2! VL_DEDUCOES_ST:N.2! VL_ICMS_RECOL_ST:N.2! VL_SLD_CRED_ST_TRANSPORTAR:N.2! "
        "DEB_ESP_ST:N.2!",
        "E220 4 E210 COD_AJ_APUR:C8*! DESCR_COMPL_AJ:C VL_AJ_APUR:N.2!",
        "E250 4 E210 COD_OR:C3*! VL_OR:N.2! DT_VCTO:N8*! COD_REC:C! NUM_PROC:C15 IND_PROC:C1 PROC:C TXT_COMPL:C "
        "MES_REF:N6*!",
        "E300 2 E001 UF:C2*! DT_INI:N8*! DT_FIN:N8*!",
        "E310 3 E300 IND_MOV_FCP_DIFAL:C1*! VL_SLD_CRED_ANT_DIFAL:N.2! VL_TOT_DEBITOS_DIFAL:N.2! "
        "VL_OUT_DEB_DIFAL:N.2! VL_TOT_CREDITOS_DIFAL:N.2! VL_OUT_CRED_DIFAL:N.2! VL_SLD_DEV_ANT_DIFAL:N.2! "
        "VL_DEDUCOES_DIFAL:N.2! VL_RECOL_DIFAL:N.2! VL_SLD_CRED_TRANSPORTAR_DIFAL:N.2! DEB_ESP_DIFAL:N.2! "
        "VL_SLD_CRED_ANT_FCP:N.2! VL_TOT_DEB_FCP:N.2! VL_OUT_DEB_FCP:N.2! VL_TOT_CRED_FCP:N.2! "
        "VL_OUT_CRED_FCP:N.2! VL_SLD_DEV_ANT_FCP:N.2! VL_DEDUCOES_FCP:N.2! VL_RECOL_FCP:N.2! "
        "VL_SLD_CRED_TRANSPORTAR_FCP:N.2! DEB_ESP_FCP:N.2!",
        "E316 4 E310 COD_OR:C3*! VL_OR:N.2! DT_VCTO:N8*! COD_REC:C! NUM_PROC:C15 IND_PROC:C1 PROC:C TXT_COMPL:C "
        "MES_REF:N6*!",
        "E500 2 E001 IND_APUR:C1*! DT_INI:N8*! DT_FIN:N8*!",
        "E510 3 E500 CFOP:N4*! CST_IPI:C2*! VL_CONT_IPI:N.2! VL_BC_IPI:N.2! VL_IPI:N.2!",
        "E520 3 E500 VL_SD_ANT_IPI:N.2! VL_DEB_IPI:N.2! VL_CRED_IPI:N.2! VL_OD_IPI:N.2! VL_OC_IPI:N.2! "
        "VL_SC_IPI:N.2! VL_SD_IPI:N.2!",
        "G110 2 G001 DT_INI:N8*! DT_FIN:N8*! SALDO_IN_ICMS:N.2! SOM_PARC:N.2! VL_TRIB_EXP:N.2! VL_TOTAL:N.2! "
        "IND_PER_SAI:N.8! ICMS_APROP:N.2! SOM_ICMS_OC:N.2!",
        "G125 3 G110 COD_IND_BEM:C60! DT_MOV:N8*! TIPO_MOV:C2*! VL_IMOB_ICMS_OP:N.2 VL_IMOB_ICMS_ST:N.2 "
        "VL_IMOB_ICMS_FRT:N.2 VL_IMOB_ICMS_DIF:N.2 NUM_PARC:N3 VL_PARC_PASS:N.2",
        "G126 4 G125 DT_INI:N8*! DT_FIM:N8*! NUM_PARC:N3! VL_PARC_PASS:N.2! VL_TRIB_OC:N.2! VL_TOTAL:N.2! "
        "IND_PER_SAI:N.8! VL_PARC_APROP:N.2!",
        "G130 4 G125 IND_EMIT:C1*! COD_PART:C60! COD_MOD:C2*! SERIE:C3 NUM_DOC:N9! CHV_NFE_CTE:N44* DT_DOC:N8*! "
        "NUM_DA:C",
        "G140 5 G130 NUM_ITEM:N3! COD_ITEM:C60! QTDE:N.5! UNID:C6! VL_ICMS_OP_APLICADO:N.2! "
        "VL_ICMS_ST_APLICADO:N.2! VL_ICMS_FRT_APLICADO:N.2! VL_ICMS_DIF_APLICADO:N.2!",
        "H005 2 H001 DT_INV:N8*! VL_INV:N.2! MOT_INV:C2*!",
        "H010 3 H005 COD_ITEM:C60! UNID:C6! QTD:N.3! VL_UNIT:N.6! VL_ITEM:N.2! IND_PROP:C1*! COD_PART:C60 "
        "TXT_COMPL:C COD_CTA:C VL_ITEM_IR:N.2",
        "K100 2 K001 DT_INI:N8*! DT_FIN:N8*!",
        "K200 3 K100 DT_EST:N8*! COD_ITEM:C60! QTD:N.3! IND_EST:C1*! COD_PART:C60",
        "1010 2 1001 IND_EXP:C1*! IND_CCRF:C1*! IND_COMB:C1*! IND_USINA:C1*! IND_VA:C1*! IND_EE:C1*! IND_CART:C1*! "
        "IND_FORM:C1*! IND_AER:C1*! IND_GIAF1:C1*! IND_GIAF3:C1*! IND_GIAF4:C1*! IND_REST_RESSARC_COMPL_ICMS:C1*!",
        "1400 2 1001 COD_ITEM_IPM:C60! MUN:N7*! VALOR:N.2!",
        "1600 2 1001 COD_PART:C60! TOT_CREDITO:N.2! TOT_DEBITO:N.2!",
        "1601 2 1001 COD_PART_IP:C60! COD_PART_IT:C60 TOT_VS:N.2! TOT_ISS:N.2! TOT_OUTROS:N.2!",
        "1700 2 1001 COD_DISP:C2*! COD_MOD:C2*! SER:C4 SUB:C3 NUM_DOC_INI:N12! NUM_DOC_FIN:N12! NUM_AUT:N60",
        "9900 2 9001 REG_BLC:C4*! QTD_REG_BLC:N!",
        "9990 1 - QTD_LIN_9:N!",
        "9999 0 - QTD_LIN:N!",
    });
    // These are the first characters of the codes above, one for each block. A register of a new
    // block needs its character added here too, or its parent X001 would be absent from the table.
    guia::Blocos(t, "0BCDEGHK19");
    return t;
  }();
  return l;
}

// Guia Prático da EFD-Contribuições, the registers the server writes.
inline const Leiaute& GuiaContribuicoes() {
  static const Leiaute l = [] {
    // Fetched before the table is built, so the first call here may build both tables. The
    // reference only reads: the other guide's table stays as it is.
    const Leiaute& icms = GuiaIcmsIpi();
    // Registers with the same code as in the other guide are written again where they differ. C170
    // here requires CST_PIS and CST_COFINS, leaves CST_ICMS optional and has no VL_ABAT_NT at its
    // end; 0150 is at level 3 under 0140 instead of level 2 under 0001.
    Leiaute t = guia::Monta({
        "0000 0 - COD_VER:N3*! TIPO_ESCRIT:N1*! IND_SIT_ESP:N1* NUM_REC_ANTERIOR:C41* DT_INI:N8*! DT_FIN:N8*! "
        "NOME:C100! CNPJ:N14*! UF:C2*! COD_MUN:N7*! SUFRAMA:C9* IND_NAT_PJ:N2* IND_ATIV:N1*!",
        "0110 2 0001 COD_INC_TRIB:N1*! IND_APRO_CRED:N1* COD_TIPO_CONT:N1* IND_REG_CUM:N1*",
        "0140 2 0001 COD_EST:C60 NOME:C100! CNPJ:N14*! UF:C2*! IE:C14 COD_MUN:N7*! IM:C SUFRAMA:C9*",
        "0150 3 0140 COD_PART:C60! NOME:C100! COD_PAIS:N5! CNPJ:N14* CPF:N11* IE:C14 COD_MUN:N7* SUFRAMA:C9* "
        "END:C60 NUM:C COMPL:C60 BAIRRO:C60",
        "0190 3 0140 UNID:C6! DESCR:C!",
        "0200 3 0140 COD_ITEM:C60! DESCR_ITEM:C! COD_BARRA:C COD_ANT_ITEM:C60 UNID_INV:C6 TIPO_ITEM:N2*! "
        "COD_NCM:C8 EX_IPI:C3 COD_GEN:N2* COD_LST:C5 ALIQ_ICMS:N6.2",
        "0500 2 0001 DT_ALT:N8*! COD_NAT_CC:C2*! IND_CTA:C1*! NIVEL:N5! COD_CTA:C255! NOME_CTA:C60! "
        "COD_CTA_REF:C60 CNPJ_EST:N14*",
        "A010 2 A001 CNPJ:N14*!",
        "A100 3 A010 IND_OPER:C1*! IND_EMIT:C1*! COD_PART:C60 COD_SIT:N2*! SER:C20 SUB:C20 NUM_DOC:C60! "
        "CHV_NFSE:C60 DT_DOC:N8* DT_EXE_SERV:N8* VL_DOC:N.2 IND_PGTO:C1* VL_DESC:N.2 VL_BC_PIS:N.2 VL_PIS:N.2 "
        "VL_BC_COFINS:N.2 VL_COFINS:N.2 VL_PIS_RET:N.2 VL_COFINS_RET:N.2 VL_ISS:N.2",
        "A170 4 A100 NUM_ITEM:N3! COD_ITEM:C60! DESCR_COMPL:C VL_ITEM:N.2! VL_DESC:N.2 NAT_BC_CRED:C2* "
        "IND_ORIG_CRED:C1* CST_PIS:N2*! VL_BC_PIS:N.2 ALIQ_PIS:N8.4 VL_PIS:N.2 CST_COFINS:N2*! VL_BC_COFINS:N.2 "
        "ALIQ_COFINS:N8.4 VL_COFINS:N.2 COD_CTA:C255 COD_CCUS:C255",
        "C010 2 C001 CNPJ:N14*! IND_ESCRI:N1*",
        "C170 4 C100 NUM_ITEM:N3! COD_ITEM:C60! DESCR_COMPL:C QTD:N.5 UNID:C6 VL_ITEM:N.2! VL_DESC:N.2 IND_MOV:C1* "
        "CST_ICMS:N3* CFOP:N4*! COD_NAT:C10 VL_BC_ICMS:N.2 ALIQ_ICMS:N6.2 VL_ICMS:N.2 VL_BC_ICMS_ST:N.2 "
        "ALIQ_ST:N6.2 VL_ICMS_ST:N.2 IND_APUR:C1* CST_IPI:C2 COD_ENQ:C3 VL_BC_IPI:N.2 ALIQ_IPI:N6.2 VL_IPI:N.2 "
        "CST_PIS:N2*! VL_BC_PIS:N.2 ALIQ_PIS:N8.4 QUANT_BC_PIS:N.3 ALIQ_PIS_QUANT:N.4 VL_PIS:N.2 CST_COFINS:N2*! "
        "VL_BC_COFINS:N.2 ALIQ_COFINS:N8.4 QUANT_BC_COFINS:N.3 ALIQ_COFINS_QUANT:N.4 VL_COFINS:N.2 COD_CTA:C255",
        "C175 4 C100 CFOP:N4*! VL_OPR:N.2! VL_DESC:N.2 CST_PIS:N2*! VL_BC_PIS:N.2 ALIQ_PIS:N8.4 QUANT_BC_PIS:N.3 "
        "ALIQ_PIS_QUANT:N.4 VL_PIS:N.2 CST_COFINS:N2*! VL_BC_COFINS:N.2 ALIQ_COFINS:N8.4 QUANT_BC_COFINS:N.3 "
        "ALIQ_COFINS_QUANT:N.4 VL_COFINS:N.2 COD_CTA:C255 INFO_COMPL:C",
        "C860 3 C010 COD_MOD:C2*! NR_SAT:N9! DT_DOC:N8*! DOC_INI:N6! DOC_FIM:N6!",
        "C870 4 C860 COD_ITEM:C60 CFOP:N4*! VL_ITEM:N.2! VL_DESC:N.2 CST_PIS:N2*! VL_BC_PIS:N.2 ALIQ_PIS:N8.4 "
        "VL_PIS:N.2 CST_COFINS:N2*! VL_BC_COFINS:N.2 ALIQ_COFINS:N8.4 VL_COFINS:N.2 COD_CTA:C255",
        "C880 4 C860 COD_ITEM:C60 CFOP:N4*! VL_ITEM:N.2! VL_DESC:N.2 CST_PIS:N2*! QUANT_BC_PIS:N.3 "
        "ALIQ_PIS_QUANT:N.4 VL_PIS:N.2 CST_COFINS:N2*! QUANT_BC_COFINS:N.3 ALIQ_COFINS_QUANT:N.4 VL_COFINS:N.2 "
        "COD_CTA:C255",
        "D010 2 D001 CNPJ:N14*!",
        "D100 3 D010 IND_OPER:C1*! IND_EMIT:C1*! COD_PART:C60 COD_MOD:C2*! COD_SIT:N2*! SER:C4 SUB:C3 NUM_DOC:N9! "
        "CHV_CTE:N44* DT_DOC:N8* DT_A_P:N8* TP_CT-e:C1 CHV_CTE_REF:N44* VL_DOC:N.2! VL_DESC:N.2 IND_FRT:C1*! "
        "VL_SERV:N.2! VL_BC_ICMS:N.2 VL_ICMS:N.2 VL_NT:N.2 COD_INF:C6 COD_CTA:C255",
        "D101 4 D100 IND_NAT_FRT:C1*! VL_ITEM:N.2! CST_PIS:N2*! NAT_BC_CRED:C2* VL_BC_PIS:N.2 ALIQ_PIS:N8.4 "
        "VL_PIS:N.2 COD_CTA:C255",
        "D105 4 D100 IND_NAT_FRT:C1*! VL_ITEM:N.2! CST_COFINS:N2*! NAT_BC_CRED:C2* VL_BC_COFINS:N.2 "
        "ALIQ_COFINS:N8.4 VL_COFINS:N.2 COD_CTA:C255",
        "D200 3 D010 COD_MOD:C2*! COD_SIT:N2*! SER:C4 SUB:C3 NUM_DOC_INI:N9! NUM_DOC_FIN:N9! CFOP:N4*! DT_REF:N8*! "
        "VL_DOC:N.2! VL_DESC:N.2",
        "D201 4 D200 CST_PIS:N2*! VL_ITEM:N.2! VL_BC_PIS:N.2 ALIQ_PIS:N8.4 VL_PIS:N.2 COD_CTA:C255",
        "D205 4 D200 CST_COFINS:N2*! VL_ITEM:N.2! VL_BC_COFINS:N.2 ALIQ_COFINS:N8.4 VL_COFINS:N.2 COD_CTA:C255",
        "M100 2 M001 COD_CRED:C3*! IND_CRED_ORI:N1*! VL_BC_PIS:N.2 ALIQ_PIS:N8.4 QUANT_BC_PIS:N.3 "
        "ALIQ_PIS_QUANT:N.4 VL_CRED:N.2! VL_AJUS_ACRES:N.2! VL_AJUS_REDUC:N.2! VL_CRED_DIF:N.2! VL_CRED_DISP:N.2! "
        "IND_DESC_CRED:C1*! VL_CRED_DESC:N.2 SLD_CRED:N.2!",
        "M105 3 M100 NAT_BC_CRED:C2*! CST_PIS:N2*! VL_BC_PIS_TOT:N.2 VL_BC_PIS_CUM:N.2 VL_BC_PIS_NC:N.2 "
        "VL_BC_PIS:N.2 QUANT_BC_PIS_TOT:N.3 QUANT_BC_PIS:N.3 DESC_CRED:C60",
        "M200 2 M001 VL_TOT_CONT_NC_PER:N.2! VL_TOT_CRED_DESC:N.2! VL_TOT_CRED_DESC_ANT:N.2! "
        "VL_TOT_CONT_NC_DEV:N.2! VL_RET_NC:N.2! VL_OUT_DED_NC:N.2! VL_CONT_NC_REC:N.2! VL_TOT_CONT_CUM_PER:N.2! "
        "VL_RET_CUM:N.2! VL_OUT_DED_CUM:N.2! VL_CONT_CUM_REC:N.2! VL_TOT_CONT_REC:N.2!",
        "M205 3 M200 NUM_CAMPO:C2*! COD_REC:C6*! VL_DEBITO:N.2!",
        "M210 3 M200 COD_CONT:C2*! VL_REC_BRT:N.2! VL_BC_CONT:N.2! VL_AJUS_ACRES_BC_PIS:N.2 "
        "VL_AJUS_REDUC_BC_PIS:N.2 VL_BC_CONT_AJUS:N.2! ALIQ_PIS:N8.4 QUANT_BC_PIS:N.3 ALIQ_PIS_QUANT:N.4 "
        "VL_CONT_APUR:N.2! VL_AJUS_ACRES:N.2! VL_AJUS_REDUC:N.2! VL_CONT_DIFER:N.2 VL_CONT_DIFER_ANT:N.2 "
        "VL_CONT_PER:N.2!",
        "M400 2 M001 CST_PIS:C2*! VL_TOT_REC:N.2! COD_CTA:C255 DESC_COMPL:C",
        "M410 3 M400 NAT_REC:C3*! VL_REC:N.2! COD_CTA:C255 DESC_COMPL:C",
        "M500 2 M001 COD_CRED:C3*! IND_CRED_ORI:N1*! VL_BC_COFINS:N.2 ALIQ_COFINS:N8.4 QUANT_BC_COFINS:N.3 "
        "ALIQ_COFINS_QUANT:N.4 VL_CRED:N.2! VL_AJUS_ACRES:N.2! VL_AJUS_REDUC:N.2! VL_CRED_DIFER:N.2! "
        "VL_CRED_DISP:N.2! IND_DESC_CRED:C1*! VL_CRED_DESC:N.2 SLD_CRED:N.2!",
        "M505 3 M500 NAT_BC_CRED:C2*! CST_COFINS:N2*! VL_BC_COFINS_TOT:N.2 VL_BC_COFINS_CUM:N.2 "
        "VL_BC_COFINS_NC:N.2 VL_BC_COFINS:N.2 QUANT_BC_COFINS_TOT:N.3 QUANT_BC_COFINS:N.3 DESC_CRED:C60",
        "M600 2 M001 VL_TOT_CONT_NC_PER:N.2! VL_TOT_CRED_DESC:N.2! VL_TOT_CRED_DESC_ANT:N.2! "
        "VL_TOT_CONT_NC_DEV:N.2! VL_RET_NC:N.2! VL_OUT_DED_NC:N.2! VL_CONT_NC_REC:N.2! VL_TOT_CONT_CUM_PER:N.2! "
        "VL_RET_CUM:N.2! VL_OUT_DED_CUM:N.2! VL_CONT_CUM_REC:N.2! VL_TOT_CONT_REC:N.2!",
        "M605 3 M600 NUM_CAMPO:C2*! COD_REC:C6*! VL_DEBITO:N.2!",
        "M610 3 M600 COD_CONT:C2*! VL_REC_BRT:N.2! VL_BC_CONT:N.2! VL_AJUS_ACRES_BC_COFINS:N.2 "
        "VL_AJUS_REDUC_BC_COFINS:N.2 VL_BC_CONT_AJUS:N.2! ALIQ_COFINS:N8.4 QUANT_BC_COFINS:N.3 "
        "ALIQ_COFINS_QUANT:N.4 VL_CONT_APUR:N.2! VL_AJUS_ACRES:N.2! VL_AJUS_REDUC:N.2! VL_CONT_DIFER:N.2 "
        "VL_CONT_DIFER_ANT:N.2 VL_CONT_PER:N.2!",
        "M800 2 M001 CST_COFINS:C2*! VL_TOT_REC:N.2! COD_CTA:C255 DESC_COMPL:C",
        "M810 3 M800 NAT_REC:C3*! VL_REC:N.2! COD_CTA:C255 DESC_COMPL:C",
    });
    // Of the same table in both guides: the accountant, the CF-e's and notes' headers, the block 9 registers.
    for (const char* reg : {"0100", "C100", "9900", "9990", "9999"}) t[reg] = icms.at(reg);
    // Only the fields of C100 are common to both guides. There it is at level 2 under C001; here
    // it goes one level down, under C010, so that C170 and C175 fit below it at level 4. This has
    // to follow the loop, whose copy would put the old level and parent back. The change touches
    // this table's own copy alone.
    t["C100"].nivel = 3;
    t["C100"].pais = {"C010"};
    // F, I, P and 1 have no lines above, so those blocks consist of their opening and closing
    // registers alone. The 9 supplies 9001, the parent of the copied 9900, while 9990 stays as it
    // was copied.
    guia::Blocos(t, "0ACDFIMP19");
    return t;
  }();
  return l;
}

}  // namespace qvtest::efd
