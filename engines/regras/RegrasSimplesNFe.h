#pragma once
// The authority's rules of a Simples Nacional company's NF-e and NFC-e from 4 January 2027 (Nota
// Técnica 2026.005), rows of the NF-e's table after the reform's: the issuer's regime of the IBS and the
// CBS (emit/tpRegimeIBSCBS) by its CRT and the note's day, each item's activity (prod/cAtivSN), the
// taxes the DAS pays given as their shares (IBSCBS/gTribSN) in place of their regular group, each value
// against the item's revenue and the shares' totals against the items. The note's text is not among the
// official files the project holds: the codes are the project's, past those of NT 2025.002, and the
// texts say what each refuses.

#include "engines/regras/RegrasDFe.h"

#include <vector>

namespace dfe::regras {

const std::vector<Regra>& RegrasSimplesNFe();

namespace simples {

// Whether the item's IBSCBS group `g` stands for taxes the DAS pays both of (tpRegimeIBSCBS 1, an item
// of the Simples' revenue): its gIBSCBS is then none, as rule UB13-30 would otherwise ask.
bool PagoNoDas(const Documento& d, No g);

}  // namespace simples

}  // namespace dfe::regras
