#pragma once
// The stock documents an NF-e was built from (product losses, customer returns, a stock count) are
// given back when that note is cancelled, denied or its number voided, and when it is deleted: they
// become selectable for a new note. The release runs inside the NF-e's own save batch.

namespace qv::nfe {
class TNFe;
}

namespace qv::estoque {

// The release itself, for the note's status or deletion hooks: the losses, returns and the count
// that hold the note are free again.
void LiberaOrigensNFe(const qv::nfe::TNFe& nfe);

// Registers the release with the NF-e record (once per process; again replaces it).
void RegistraEfeitosOrigensNFe();

}  // namespace qv::estoque
