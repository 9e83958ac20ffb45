#pragma once
// The IBS and CBS group the layouts of the reform share (DFeTiposBasicos_v1.00.xsd of every package:
// TCIBS with its three parts, TDif, TDevTrib, TRed, TTribRegular, TTribCompraGov, TEstornoCred, and the
// document's group TTribCTe, alike in the NFCom, NF3e, NFGas, NFAg and BP-e): its model, its writer and
// its reader, so every document's engine writes and reads it as the schema has it. Values carry two
// decimals, rates four, as the schema's types write them; a group whose flag is off is absent.

#include "platform/data/Currency.h"

#include <string>

namespace dfe {

class TGerador;
class DfeGroup;

namespace ibscbs {

using qv::data::Currency;

// One sphere's part (gIBSUF, gIBSMun, gCBS): its rate, deferral, tax given back, reduction and value.
struct Parte {
  Currency p;
  bool temDif = false;
  Currency pDif, vDif;
  bool temDevTrib = false;
  Currency vDevTrib;
  bool temRed = false;
  Currency pRedAliq, pAliqEfet;
  Currency v;
};

// What the taxation would be had the classification's condition not been met (gTribRegular).
struct TribRegular {
  std::string CSTReg, cClassTribReg;
  Currency pAliqEfetRegIBSUF, vTribRegIBSUF, pAliqEfetRegIBSMun, vTribRegIBSMun, pAliqEfetRegCBS, vTribRegCBS;
};

// A government purchase's taxes as each sphere's would be (gTribCompraGov).
struct TribCompraGov {
  Currency pAliqIBSUF, vTribIBSUF, pAliqIBSMun, vTribIBSMun, pAliqCBS, vTribCBS;
};

// gIBSCBS (TCIBS).
struct Grupo {
  Currency vBC;
  Parte gIBSUF, gIBSMun;
  Currency vIBS;
  Parte gCBS;
  bool temTribRegular = false;
  TribRegular gTribRegular;
  bool temTribCompraGov = false;
  TribCompraGov gTribCompraGov;
};

struct EstornoCred {
  Currency vIBSEstCred, vCBSEstCred;
};

// A document's IBSCBS group of one CST and classification (TTribCTe and its like): absent when CST is
// empty; gIBSCBS where the CST taxes.
struct Tributacao {
  std::string CST, cClassTrib;
  bool indDoacao = false;
  bool temGrupo = false;
  Grupo gIBSCBS;
  bool temEstornoCred = false;
  EstornoCred gEstornoCred;
};

// Writes `t` under the element `tag` ("IBSCBS"); nothing when its CST is empty.
void Escreve(TGerador& g, const Tributacao& t, const char* tag = "IBSCBS");
// Reads the element `t` (an IBSCBS); an absent element leaves the value empty.
Tributacao Le(const DfeGroup& t);

}  // namespace ibscbs
}  // namespace dfe
