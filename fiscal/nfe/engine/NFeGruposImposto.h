#pragma once
// The tax groups of an item (II, PIS, COFINS and their ST groups), each described once as a table
// (tags, writer IDs and texts, INI keys, the model's members) that the writer, the reader and the INI
// share.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "fiscal/nfe/engine/NFe.h"

namespace nfe::grupos {

// One value of a group.
template <class T>
struct Campo {
  const char* tag;        // the XML tag
  const char* id;         // the writer's field ID
  const char* descricao;  // the writer's field text
  const char* chaveIni;   // the INI's own name, read before the tag
  const char* gravadaIni; // the INI key written
  Currency T::*membro;
};

// A group of money values only, written in table order.
template <class T, std::size_t N>
struct Valores {
  const char* grupo;
  const char* id;
  std::array<Campo<T>, N> campos;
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
    "indSomaPISST", "R07", "Indica se o valor do PISST compõe o valor total da NF-e", &TPISST::indSomaPISST,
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
