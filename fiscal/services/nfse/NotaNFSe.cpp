#include "fiscal/services/nfse/NotaNFSe.h"

#include "platform/data/MoveLinhas.h"

namespace qv::servicos {

TNotaNFSe::TNotaNFSe() = default;
TNotaNFSe::~TNotaNFSe() = default;

void TNotaNFSe::Recebe(TNotaNFSe& montada) {
  for (auto* d : {&cdsDados, &cdsItens}) {
    if (!d->Active()) continue;
    if (d->State() != qv::data::DataSetState::dsBrowse) d->Cancel();
    d->EmptyDataSet();
  }
  qv::data::MoveLinhas(montada.cdsDados, cdsDados);
  qv::data::MoveLinhas(montada.cdsItens, cdsItens);
  if (cdsDados.IsEmpty()) {
    cdsDados.Append();
  } else {
    cdsDados.First();
    cdsDados.Edit();
  }
}

}  // namespace qv::servicos
