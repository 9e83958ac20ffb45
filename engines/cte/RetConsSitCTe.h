#pragma once
// TRetConsSitCTe: reads the authority's answer to a CT-e status query (retConsSitCTe): the
// protocol, the cancellation and every processed event of the document.

#include "engines/cte/ProcCTe.h"
#include "engines/cte/RetEventoCTe.h"

#include <memory>
#include <string>

namespace cte {

struct TRetCancCTe {
  std::string versao, Id;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taHomologacao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  std::string chCTe;
  dfe::TDateTime dhRecbto = 0;
  std::string nProt;
};

struct TRetEventoCTeCollectionItem {
  TRetEventoCTe RetEventoCTe;
};
using TRetEventoCTeCollection = dfe::OwningList<TRetEventoCTeCollectionItem>;

class TRetConsSitCTe {
 public:
  TRetConsSitCTe();
  TRetConsSitCTe(const TRetConsSitCTe&) = delete;
  TRetConsSitCTe& operator=(const TRetConsSitCTe&) = delete;
  ~TRetConsSitCTe();

  dfe::TLeitor& Leitor() { return *FLeitor; }
  std::string versao;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taHomologacao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  std::string chCTe;
  TProcCTe protCTe;
  TRetCancCTe retCancCTe;
  // The events of the last read only.
  TRetEventoCTeCollection procEventoCTe;
  std::string XMLprotCTe;

  // Reads Leitor().Arquivo; true when retConsSitCTe was read without error. The three status
  // codes start at 0, so a positive one tells its group came.
  bool LerXml();

 private:
  std::unique_ptr<dfe::TLeitor> FLeitor;
};

}  // namespace cte
