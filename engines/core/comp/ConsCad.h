#pragma once
// The taxpayer-register query and its answer.

#include "engines/core/DFeDateTime.h"

#include <memory>
#include <string>
#include <vector>

namespace dfe {

// The taxpayer-register query ("ConsCad"); the namespace is the NF-e one for every kind.
class TConsCad {
 public:
  std::string GerarXML() const;

  std::string UF, IE, CNPJ, CPF, Versao;
};

struct TInfCadCollectionItem {
  std::string IE, CNPJ, CPF, UF;
  int cSit = 0, indCredNFe = 0, indCredCTe = 0;
  std::string xNome, xFant, xRegApur;
  int CNAE = 0;
  dfe::TDateTime dIniAtiv = 0, dUltSit = 0, dBaixa = 0;
  std::string IEUnica, IEAtual, xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  std::string xMun;
  int CEP = 0;
};

class TInfCadCollection {
 public:
  TInfCadCollectionItem& New() { return *FItens.emplace_back(std::make_unique<TInfCadCollectionItem>()); }
  std::size_t Count() const { return FItens.size(); }
  TInfCadCollectionItem& operator[](std::size_t i) { return *FItens.at(i); }
  void Clear() { FItens.clear(); }

 private:
  std::vector<std::unique_ptr<TInfCadCollectionItem>> FItens;
};

// Its answer, read from XmlRetorno with the document tree.
class TRetConsCad {
 public:
  bool LerXML();

  std::string versao, verAplic;
  int cStat = 0;
  std::string xMotivo, UF, IE, CNPJ, CPF;
  dfe::TDateTime dhCons = 0;
  int cUF = 0;
  std::string XmlRetorno;
  TInfCadCollection InfCad;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TConsCad;
using dfe::TInfCadCollectionItem;
using dfe::TInfCadCollection;
using dfe::TRetConsCad;
