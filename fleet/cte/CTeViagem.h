#pragma once
// The CT-e of a trip, built on the CT-e's model with no window: the trip window opens the CT-e window
// on it, a test or the server takes it as it is.

#include "fiscal/cte/modelo/CTeEmMontagem.h"
#include "platform/data/DataSet.h"

namespace qv::frota {

class TControleViagens;

// The CT-e's unit codes with the names the goods' unit picker shows.
void ListaUnidadesCTe(qv::data::DataSet& unidades);
// The CT-e of trip `viagem` built into `cte` with no window: the new CT-e's header, the trip's sender
// and recipient (by external code, among the clients) proposing the collection and delivery towns,
// the trip's own towns, weight and freight (also the insured value), the values and taxes, the goods'
// quantities by unit and the predominant product (the first of the largest summed quantity), the
// trip's NF, NF-e and other documents, and the cargo's weight and value from the documents when it
// has any.
void MontaCTeViagem(const TControleViagens& viagem, qv::cte::TCTeEmMontagem& cte);

}  // namespace qv::frota
