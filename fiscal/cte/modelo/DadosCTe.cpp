/*
 * Builds a CT-e's datasets in memory from its record classes and empties its lists again. Creation
 * and emptying walk the same two tables, which pair a class name with a dataset, so a list added
 * to a table is both made and cleared. The header is in neither table and is created on its own.
 */
#include "fiscal/cte/modelo/DadosCTe.h"

#include "fiscal/cte/modelo/CTeEmMontagem.h"
#include "fiscal/cte/modelo/RegrasCTe.h"
#include "fiscal/cte/registro/Cte.h"

namespace qv::cte {

using qv::data::DataSet;

void TDadosCTe::CriaCabecalho() {
  TCte().CriaCamposCDS(cdsDados, true);
  // A header already open is not created a second time.
  if (!cdsDados.Active()) cdsDados.CreateDataSet();
}

void TDadosCTe::CriaListas() {
  // Made from the mapping a list is emptied: one a builder filled is left as it stands.
  const auto cria = [](const auto& listas) {
    for (auto [classe, cds] : listas)
      if (!cds->HasFields()) CriaLista(*cds, classe);
  };
  cria(ListasItens());
  cria(ListasAquaviario());
  // A component of the service is money, read as the freight beside it is.
  cdsDespesaCte.FieldByName("VALOR").Currency = true;
}

// The pairs point at this object's own members, so the array must not outlive the object.
std::array<std::pair<const char*, DataSet*>, 7> TDadosCTe::ListasItens() {
  return {{{"TCTeNf", &cdsNFCte},
           {"TCTeNFe", &cdsNFeCte},
           {"TCTeNFOutros", &cdsNFOutrosCte},
           {"TCTeDespesa", &cdsDespesaCte},
           {"TCTeQuantidadeCarga", &cdsPeso},
           {"TCTeInfoContribuinte", &cdsInfoContribuinte},
           {"TCTeDocumentosAnteriores", &cdsDocAnteriores}}};
}

std::array<std::pair<const char*, DataSet*>, 5> TDadosCTe::ListasAquaviario() {
  return {{{"TCTeAquaviario", &cdsModalAquaviario},
           {"TCTeAquaviarioBalsa", &cdsModalAquaviarioBalsa},
           {"TCTeAquaviarioContainer", &cdsModalAquaviarioContainer},
           {"TCTeAquaviarioContainerLacre", &cdsModalAquaviarioContainerLacre},
           {"TCTeAquaviarioContainerDoc", &cdsModalAquaviarioContainerDocumentos}}};
}

void TDadosCTe::EsvaziaListas() {
  const auto esvazia = [](const auto& listas) {
    for (auto [classe, ds] : listas) {
      // An open edit is cancelled before the rows go, and a list that is not active is not
      // emptied.
      if (EmEdicao(ds)) ds->Cancel();
      if (ds->Active()) ds->EmptyDataSet();
    }
  };
  esvazia(ListasItens());
  esvazia(ListasAquaviario());
}

}  // namespace qv::cte
