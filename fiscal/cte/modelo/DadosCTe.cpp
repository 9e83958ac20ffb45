#include "fiscal/cte/modelo/DadosCTe.h"

#include "fiscal/cte/modelo/CTeEmMontagem.h"
#include "fiscal/cte/modelo/RegrasCTe.h"
#include "fiscal/cte/registro/Cte.h"

namespace qv::cte {

using qv::data::DataSet;

void TDadosCTe::CriaCabecalho() {
  TCte().CriaCamposCDS(cdsDados, true);
  if (!cdsDados.Active()) cdsDados.CreateDataSet();
}

void TDadosCTe::CriaListas() {
  const std::pair<DataSet*, const char*> listas[] = {
      {&cdsNFCte, "TCTeNf"},
      {&cdsNFeCte, "TCTeNFe"},
      {&cdsNFOutrosCte, "TCTeNFOutros"},
      {&cdsDocAnteriores, "TCTeDocumentosAnteriores"},
      {&cdsPeso, "TCTeQuantidadeCarga"},
      {&cdsDespesaCte, "TCTeDespesa"},
      {&cdsInfoContribuinte, "TCTeInfoContribuinte"},
      {&cdsModalAquaviario, "TCTeAquaviario"},
      {&cdsModalAquaviarioBalsa, "TCTeAquaviarioBalsa"},
      {&cdsModalAquaviarioContainer, "TCTeAquaviarioContainer"},
      {&cdsModalAquaviarioContainerLacre, "TCTeAquaviarioContainerLacre"},
      {&cdsModalAquaviarioContainerDocumentos, "TCTeAquaviarioContainerDoc"}};
  // Made from the mapping a list is emptied: one a builder filled is left as it stands.
  for (auto [cds, classe] : listas)
    if (!cds->HasFields()) CriaLista(*cds, classe);
  // A component of the service is money, read as the freight beside it is.
  cdsDespesaCte.FieldByName("VALOR").Currency = true;
}

std::array<std::pair<const char*, DataSet*>, 7> TDadosCTe::ListasItens() {
  return {{{"TCTeNf", &cdsNFCte},
           {"TCTeNFe", &cdsNFeCte},
           {"TCTeNFOutros", &cdsNFOutrosCte},
           {"TCTeDespesa", &cdsDespesaCte},
           {"TCTeQuantidadeCarga", &cdsPeso},
           {"TCTeInfoContribuinte", &cdsInfoContribuinte},
           {"TCTeDocumentosAnteriores", &cdsDocAnteriores}}};
}

std::array<DataSet*, 5> TDadosCTe::ListasAquaviario() {
  return {&cdsModalAquaviario, &cdsModalAquaviarioBalsa, &cdsModalAquaviarioContainer,
          &cdsModalAquaviarioContainerLacre, &cdsModalAquaviarioContainerDocumentos};
}

void TDadosCTe::EsvaziaListas() {
  for (DataSet* ds : {&cdsNFCte, &cdsNFeCte, &cdsNFOutrosCte, &cdsDocAnteriores, &cdsPeso, &cdsDespesaCte,
                      &cdsInfoContribuinte, &cdsModalAquaviario, &cdsModalAquaviarioBalsa,
                      &cdsModalAquaviarioContainer, &cdsModalAquaviarioContainerLacre,
                      &cdsModalAquaviarioContainerDocumentos}) {
    if (EmEdicao(ds)) ds->Cancel();
    if (ds->Active()) ds->EmptyDataSet();
  }
}

}  // namespace qv::cte
