#pragma once
// Numbers as people read them, through a display mask, always in pt-BR ("." thousands, "," decimals,
// "R$"): "pos;neg;zero" sections of "0", "#", ",", "." and literal text, where "$" is the currency
// symbol, set apart from the amount by a blank ("R$ 1.234,56"), and "%" a literal (the values are already percentages). Rounding is half away from zero on
// the number's decimal value, so 1.005 shows as 1,01. The reports' layouts and the fixed-width field
// builder both format through here; texts for machines go through Numero.h instead.

#include <string>

namespace qv::text {

// `mascara` not empty; "0.00" writes 1234.5 as "1234,50", "#,##0.00" as "1.234,50".
std::string NumeroMascara(double valor, const std::string& mascara);

}  // namespace qv::text
