#pragma once
// What an NF-e's save does to the sales order it was issued from: the order's reserve is released
// when the note is authorised (and restored when it is cancelled), and a cancelled, voided or
// deleted note hands the order back so it can be billed again, and frees the consignment or the
// service order it was made from so that another note can be made of it.

namespace qv::vendas {

// Registers the effect with the NF-e record; the stock effect must be registered before it.
void RegistraEfeitosPedidoNFe();

}  // namespace qv::vendas
