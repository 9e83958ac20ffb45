/*
 * Declares the writer and the reader as objects worked through public fields. For the query, set
 * tpAmb and nRec, call GerarXML and take the text from Gerador. For the answer, load
 * Leitor.Arquivo, call LerXML, then check cStat before walking ProtDFe, which stays empty unless
 * protocols were read.
 */
#pragma once
// The batch-result query by receipt number and its answer.

#include "engines/core/DFeConversao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/Gerador.h"
#include "engines/core/Leitor.h"

#include <memory>
#include <string>
#include <vector>

namespace dfe {

// The batch-result query by receipt number ("consReci").
class TConsReciDFe {
 public:
  TConsReciDFe(std::string AVersao, std::string ANameSpace, std::string AtagGrupoMsg);
  bool GerarXML();
  std::string ObterNomeArquivo() const;

  TGerador Gerador;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taProducao;
  std::string nRec;
  const std::string& Versao() const { return FVersao; }

 private:
  std::string FVersao, FNameSpace, FtagGrupoMsg;
};

struct TProtDFeCollectionItem {
  std::string Id;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taProducao;
  std::string verAplic, chDFe;
  dfe::TDateTime dhRecbto = 0;
  std::string nProt, digVal;
  int cStat = 0;
  // XMLprotDFe holds the protocol group as received, set before its fields are read.
  std::string xMotivo, XMLprotDFe;
  int cMSg = 0;
  std::string xMsg;
};

class TProtDFeCollection {
 public:
  // Each entry has its own allocation, so a reference returned here stays valid while the vector
  // grows; it ends with Clear or with the collection.
  TProtDFeCollectionItem& New() { return *FItens.emplace_back(std::make_unique<TProtDFeCollectionItem>()); }
  std::size_t Count() const { return FItens.size(); }
  // Indexes start at 0 and are checked: one equal to Count raises std::out_of_range.
  TProtDFeCollectionItem& operator[](std::size_t i) { return *FItens.at(i); }
  void Clear() { FItens.clear(); }

 private:
  std::vector<std::unique_ptr<TProtDFeCollectionItem>> FItens;
};

// Its answer ("retConsReci"), read with the tag reader from Leitor.Arquivo.
class TRetConsReciDFe {
 public:
  explicit TRetConsReciDFe(std::string AtagGrupoMsg) : FtagGrupoMsg(std::move(AtagGrupoMsg)) {}
  bool LerXML();

  TLeitor Leitor;
  std::string versao;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taProducao;
  std::string verAplic, nRec;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0, cMsg = 0;
  std::string xMsg;
  TProtDFeCollection ProtDFe;

 private:
  std::string FtagGrupoMsg;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TConsReciDFe;
using dfe::TProtDFeCollectionItem;
using dfe::TProtDFeCollection;
using dfe::TRetConsReciDFe;
