#pragma once
// The CFOP register-code conversion table (supplier's code -> the company's entry code), shared
// by the entry of supplier documents and by API::InverteCfop.

namespace qv::core::cfop {

// 0 for a code outside 1..528.
int ConverteCfopEntrada(int codigo);

}  // namespace qv::core::cfop
