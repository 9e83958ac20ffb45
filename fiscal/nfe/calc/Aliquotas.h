#pragma once
// Rates by state and the fixed CFOP register-key sets that the NF-e tax rules test. Both are data: the
// internal rates and the state groups are tables in Aliquotas.cpp, the CFOP sets lists of key ranges.

#include "platform/data/Currency.h"

#include <string_view>

namespace qv::nfe::calc {

using qv::data::Currency;

// Internal ICMS rate of a state (blank or unknown: 17).
Currency SelecionaAliquotaInternaDestinatario(std::string_view uf);

// Interstate ICMS rate of an operation for goods of origin `origem` (the layout's code 0..8): 4 for
// imported goods and goods over 40 % import content (origins 1, 2, 3, 8); the internal rate when both
// states are equal; 7 from the South and South-east (ES aside) to the other regions and ES; else 12.
Currency SelecionaAliquotaInterEstadual(int origem, std::string_view ufOrigem, std::string_view ufDestino);

// Origin code (0..8) of a CST-origin register key.
inline int OrigemDoRegistro(int codCstOrigem) { return codCstOrigem > 0 ? codCstOrigem - 1 : 0; }

// Tests on CFOP register keys; `finalidade` 3 (adjustment) makes the first three true for any CFOP.
bool CfopReferenciado(int codCfop, int finalidade);
bool CfopSemPagamento(int codCfop, int finalidade);
bool CfopParSemPagamento(int codCfop, int finalidade);
bool CfopAgrupaCupom(int codCfop);
// The return CFOPs that take the products of inbound invoices, and of consumer receipts (309 and 446 aside).
bool CfopDevolucaoNotaEntrada(int codCfop);
bool CfopDevolucaoNFCe(int codCfop);
bool CfopEspecialSimples(int codCfop);

}  // namespace qv::nfe::calc
