#pragma once
// The tax groups of an item (IPI, II, PIS, COFINS and their ST groups, the interstate sharing
// ICMSUFDest), each described once as a table (tags, writer IDs, kinds, sizes and texts, INI keys, the
// model's members) that the writer, the reader and the INI share.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engines/core/DFeConversao.h"
#include "engines/nfe/NFe.h"

namespace nfe::grupos {

// How the writer writes a money value: the layout's value (two places), a rate (two or four places, as
// the configuration asks) or a decimal of the field's own kind and sizes.
enum class Forma : std::uint8_t { Valor, Taxa, Decimal };

// One value of a group: M is Currency for amounts and rates, std::string for texts, int for counts.
template <class T, class M = Currency>
struct Campo {
  const char* tag;        // the XML tag
  const char* id;         // the writer's field ID
  const char* descricao;  // the writer's field text
  const char* chaveIni;   // the INI's own name, read before the tag
  const char* gravadaIni; // the INI key written
  M T::*membro;
  Forma forma = Forma::Valor;
  // The writer's kind and sizes for texts, counts and Forma::Decimal.
  dfeConversao::TpcnTipoCampo tipo = dfeConversao::tcDe2;
  int min = 1, max = 15, ocorrencias = 1;
  // Layout versions that carry the field: from `desde` and, when `ate` is set, before `ate`.
  double desde = 0, ate = 0;
};

// A group of money values only, written in table order.
template <class T, std::size_t N>
struct Valores {
  const char* grupo;
  const char* id;
  std::array<Campo<T>, N> campos;
  // The INI section written, when it is not the group's name.
  const char* secaoGravadaIni = nullptr;
};

// IPI: the framing texts of the item, then a taxed group (IPITrib: by rate or by unit) or a not-taxed one
// (IPINT), each with the CST.
struct IPI {
  const char* grupo;
  const char* id;
  Campo<TIPI, std::string> clEnq, CNPJProd, cSelo;
  Campo<TIPI, int> qSelo;
  Campo<TIPI, std::string> cEnq;
  const char* grupoTrib;
  const char* idTrib;
  const char* descricaoTrib;
  const char* grupoNT;
  const char* idNT;
  const char* idCST;
  const char* descricaoCST;
  Campo<TIPI> vBC, pIPI, qUnid, vUnid, vIPI;
};

// PIS or COFINS: an Aliq, Qtde, NT or Outr subgroup chosen by the CST.
template <class T, class CST>
struct PisCofins {
  const char* grupo;  // the XML group and the INI section stem
  const char* id;
  const char* idAliq;
  const char* idQtde;
  const char* idNT;
  const char* idOutr;
  const char* idCST;
  const char* descricaoCST;
  const char* descricaoOutr;
  Campo<T> vBC, aliquota, qBCProd, vAliqProd, valor;
  CST T::*cst;
  std::string (*cstParaTexto)(CST);
  CST (*textoParaCst)(bool&, std::string_view);
};

// PIS ST or COFINS ST: a percentage form and a quantity form, each a group of the same name.
template <class T, class Ind>
struct ST {
  const char* grupo;
  const char* id;
  const char* descricao;
  Campo<T> vBC, aliquota, qBCProd, vAliqProd, valor;
  const char* tagIndSoma;
  const char* idIndSoma;
  const char* descricaoIndSoma;
  Ind T::*indSoma;
  Ind indSomaNenhum;
  std::string (*indSomaParaTexto)(Ind);
  Ind (*textoParaIndSoma)(bool&, std::string_view);
};

inline const Valores<TII, 4> kII{
    "II",
    "P01",
    {{{"vBC", "P02", "Valor BC do Imposto de Importação", "ValorBase", "vBc", &TII::vBc},
      {"vDespAdu", "P03", "Valor despesas aduaneiras", "ValorDespAduaneiras", "vDespAdu", &TII::vDespAdu},
      {"vII", "P04", "Valor Imposto de Importação", "ValorII", "vII", &TII::vII},
      {"vIOF", "P05", "Valor Imposto sobre Operações Financeiras", "ValorIOF", "vIOF", &TII::vIOF}}}};

inline const Valores<TICMSUFDest, 9> kICMSUFDest{
    "ICMSUFDest",
    "NA01",
    {{{"vBCUFDest", "NA03", "Valor da BC do ICMS na UF do destinatário", "vBCUFDest", "vBCUFDest",
       &TICMSUFDest::vBCUFDest},
      {"vBCFCPUFDest", "NA04", "Valor da BC FCP na UF de destino", "vBCFCPUFDest", "vBCFCPUFDest",
       &TICMSUFDest::vBCFCPUFDest, Forma::Valor, dfeConversao::tcDe2, 1, 15, 1, 4.00},
      {"pFCPUFDest", "NA05",
       "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP) na UF de destino", "pFCPUFDest",
       "pFCPUFDest", &TICMSUFDest::pFCPUFDest, Forma::Taxa},
      {"pICMSUFDest", "NA07", "Alíquota interna da UF do destinatário", "pICMSUFDest", "pICMSUFDest",
       &TICMSUFDest::pICMSUFDest, Forma::Taxa},
      {"pICMSInter", "NA09", "Alíquota interestadual das UF envolvidas", "pICMSInter", "pICMSInter",
       &TICMSUFDest::pICMSInter, Forma::Decimal, dfeConversao::tcDe2, 1, 5},
      {"pICMSInterPart", "NA11", "Percentual provisório de partilha entre os Estados", "pICMSInterPart",
       "pICMSInterPart", &TICMSUFDest::pICMSInterPart, Forma::Taxa},
      {"vFCPUFDest", "NA13",
       "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP) da UF de destino", "vFCPUFDest",
       "vFCPUFDest", &TICMSUFDest::vFCPUFDest},
      {"vICMSUFDest", "NA15", "Valor do ICMS de partilha para a UF do destinatário", "vICMSUFDest",
       "vICMSUFDest", &TICMSUFDest::vICMSUFDest},
      {"vICMSUFRemet", "NA17", "Valor do ICMS de partilha para a UF do remetente", "vICMSUFRemet",
       "vICMSUFRemet", &TICMSUFDest::vICMSUFRemet}}},
    "ICMSUFDEST"};

inline const IPI kIPI{
    "IPI",
    "O01",
    {"clEnq", "O02", "Classe de enquadramento do IPI para Cigarros e Bebidas", "ClasseEnquadramento", "clEnq",
     &TIPI::clEnq, Forma::Valor, dfeConversao::tcStr, 1, 5, 0, 0, 4.00},
    {"CNPJProd", "O03", "CNPJ do produtor da mercadoria", "CNPJProdutor", "CNPJProd", &TIPI::CNPJProd,
     Forma::Valor, dfeConversao::tcStr, 14, 14, 0},
    {"cSelo", "O04", "Código do selo de controle IPI", "CodigoSeloIPI", "cSelo", &TIPI::cSelo, Forma::Valor,
     dfeConversao::tcStr, 1, 60, 0},
    {"qSelo", "O05", "Quantidade de selo de controle", "QuantidadeSelos", "qSelo", &TIPI::qSelo, Forma::Valor,
     dfeConversao::tcInt, 1, 12, 0},
    {"cEnq", "O06", "Código de Enquadramento Legal do IPI", "CodigoEnquadramento", "cEnq", &TIPI::cEnq,
     Forma::Valor, dfeConversao::tcStr, 3, 3, 1},
    "IPITrib",
    "O07",
    "IPI Tributável",
    "IPINT",
    "O08",
    "O09",
    "Código da Situação Tributária do IPI",
    {"vBC", "O10", "Valor da BC do IPI", "ValorBase", "vBC", &TIPI::vBC},
    {"pIPI", "O13", "Alíquota do IPI", "Aliquota", "pIPI", &TIPI::pIPI, Forma::Taxa},
    {"qUnid", "O11", "Quantidade total na unidade padrão para tributação", "Quantidade", "qUnid", &TIPI::qUnid,
     Forma::Decimal, dfeConversao::tcDe4, 1, 16},
    {"vUnid", "O12", "Valor por Unidade Tributável", "ValorUnidade", "vUnid", &TIPI::vUnid, Forma::Decimal,
     dfeConversao::tcDe4, 1, 15},
    {"vIPI", "O14", "Valor do IPI", "Valor", "vIPI", &TIPI::vIPI}};

inline const PisCofins<TPIS, TpcnCstPis> kPIS{
    "PIS", "Q01", "Q02", "Q03", "Q04", "Q05", "Q06", "Código de Situação Tributária do PIS",
    "Grupo PIS outras operações",
    {"vBC", "Q07", "Valor da Base de Cálculo do PIS", "ValorBase", "vBC", &TPIS::vBC},
    {"pPIS", "Q08", "Alíquota do PIS (em percentual)", "Aliquota", "pPIS", &TPIS::pPIS},
    {"qBCProd", "Q10", "Quantidade Vendida", "Quantidade", "qBCProd", &TPIS::qBCProd},
    {"vAliqProd", "Q11", "Alíquota do PIS (em reais)", "ValorAliquota", "vAliqProd", &TPIS::vAliqProd},
    {"vPIS", "Q09", "Valor do PIS", "Valor", "vPIS", &TPIS::vPIS},
    &TPIS::CST, CSTPISToStr, StrToCSTPIS};

inline const PisCofins<TCOFINS, TpcnCstCofins> kCOFINS{
    "COFINS", "S01", "S02", "S03", "S04", "S05", "S06", "Código de Situação Tributária do COFINS",
    "Grupo COFINS outras operações",
    {"vBC", "S07", "Valor da Base de Cálculo da COFINS", "ValorBase", "vBC", &TCOFINS::vBC},
    {"pCOFINS", "S08", "Alíquota da COFINS (em percentual)", "Aliquota", "pCOFINS", &TCOFINS::pCOFINS},
    {"qBCProd", "S09", "Quantidade Vendida", "Quantidade", "qBCProd", &TCOFINS::qBCProd},
    {"vAliqProd", "S10", "Alíquota da COFINS (em reais)", "ValorAliquota", "vAliqProd", &TCOFINS::vAliqProd},
    {"vCOFINS", "S11", "Valor do COFINS", "Valor", "vCOFINS", &TCOFINS::vCOFINS},
    &TCOFINS::CST, CSTCOFINSToStr, StrToCSTCOFINS};

inline const ST<TPISST, TIndSomaPISST> kPISST{
    "PISST", "R01", "Grupo PIS Substituição Tributária",
    {"vBC", "R02", "Valor da Base de Cálculo do PIS", "ValorBase", "vBc", &TPISST::vBc},
    {"pPIS", "R03", "Alíquota do PIS (em percentual)", "AliquotaPerc", "pPis", &TPISST::pPis},
    {"qBCProd", "R04", "Quantidade Vendida", "Quantidade", "qBCProd", &TPISST::qBCProd},
    {"vAliqProd", "R05", "Alíquota do PIS (em reais)", "AliquotaValor", "vAliqProd", &TPISST::vAliqProd},
    {"vPIS", "R06", "Valor do PIS", "ValorPISST", "vPIS", &TPISST::vPIS},
    "indSomaPISST", "R07", "Indica se o valor do PIS ST compõe o valor total da NF-e", &TPISST::indSomaPISST,
    TIndSomaPISST::ispNenhum, indSomaPISSTToStr, StrToindSomaPISST};

inline const ST<TCOFINSST, TIndSomaCOFINSST> kCOFINSST{
    "COFINSST", "T01", "Grupo de COFINS Substituição Tributária",
    {"vBC", "T02", "Valor da Base de Cálculo da COFINS", "ValorBase", "vBC", &TCOFINSST::vBC},
    {"pCOFINS", "T03", "Alíquota da COFINS (em percentual)", "AliquotaPerc", "pCOFINS", &TCOFINSST::pCOFINS},
    {"qBCProd", "T04", "Quantidade Vendida", "Quantidade", "qBCProd", &TCOFINSST::qBCProd},
    {"vAliqProd", "T05", "Alíquota da COFINS (em reais)", "AliquotaValor", "vAliqProd", &TCOFINSST::vAliqProd},
    {"vCOFINS", "T06", "Valor da COFINS", "ValorCOFINSST", "vCOFINS", &TCOFINSST::vCOFINS},
    "indSomaCOFINSST", "T07", "Indica se o valor da COFINS ST compõe o valor total da NF-e",
    &TCOFINSST::indSomaCOFINSST, TIndSomaCOFINSST::iscNenhum, indSomaCOFINSSTToStr, StrToindSomaCOFINSST};

// The alert of a group that carries both the percentage and the quantity form.
template <class T>
std::string AlertaAliquotaEQuantidade(const Campo<T>& aliquota) {
  return std::string("As TAG <vBC> e <") + aliquota.tag +
         "> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>";
}

}  // namespace nfe::grupos
