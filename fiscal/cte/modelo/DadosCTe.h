#pragma once
// The CT-e being written, without a window: its header row and every list it carries (the documents
// carried, the previous documents, the cargo's quantities, the service's components, the contributor's
// notes and the waterway modal's vessel, barges, containers, their seals and documents), each an
// in-memory dataset with the record's field names. The CT-e window holds one and edits it in place; a
// builder (a trip's CT-e) fills one with no window and hands it over whole to the window that opens on it.

#include <array>
#include <utility>

#include "platform/data/DataSet.h"

namespace qv::cte {

struct TDadosCTe {
  qv::data::DataSet cdsDados;
  qv::data::DataSet cdsNFCte, cdsNFeCte, cdsNFOutrosCte, cdsDocAnteriores, cdsPeso, cdsDespesaCte,
      cdsInfoContribuinte, cdsModalAquaviario, cdsModalAquaviarioBalsa, cdsModalAquaviarioContainer,
      cdsModalAquaviarioContainerLacre, cdsModalAquaviarioContainerDocumentos;

  // The header's fields from the record's mapping, with no row yet.
  void CriaCabecalho();
  // Every list with the fields of its record class; a list made already keeps its rows.
  void CriaListas();
  // The record's plain item lists with their datasets, in the order the record keeps their items.
  std::array<std::pair<const char*, qv::data::DataSet*>, 7> ListasItens();
  // The waterway modal's lists with their record classes, the vessel first.
  std::array<std::pair<const char*, qv::data::DataSet*>, 5> ListasAquaviario();
  // Every list emptied, an edit open on one given up (the header is the window's to leave).
  void EsvaziaListas();
};

}  // namespace qv::cte
