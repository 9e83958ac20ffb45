#pragma once
// The IBS and the CBS of a line that gives back or adjusts a line of another note: a return (finalidade
// 4), a credit note (5) or a debit note (6) over a note whose line it names. Such a line undoes or adds
// to the tax that line carried, so it takes that line's base and rates, whatever the rates of its own day:
// the base is the origin's in the share of what is returned (the quantity, on a return) or credited and
// debited (the value, on a credit or debit note), and each sphere's value that base at the origin's
// effective rate, less its deferral, as the note's rules compute it. Only where the law fixes a sphere's
// rate for the note's own year (the IBS of the state and of the municipality to 2028, the CBS to 2026:
// LC 214/2025, arts. 343, 344 and 346; NT 2025.002-RTC, UB18-10, UB37-10 and UB56-10) does the line take
// that year's rate. A line that names no origin, or one whose origin carried no IBS/CBS, is computed as
// any other (IbsCbs.h).

#include "fiscal/nfe/calc/Calculo.h"

namespace qv::nfe::calc {

// Whether the purpose gives back or adjusts another note's lines: a return, a credit or a debit note.
bool FinalidadeReverte(int finalidade);
// Whether the line takes its IBS/CBS from the origin's line it names (ORIGEM* fields).
bool LinhaDaOrigem(const Item& item, const Cabecalho& cab);
// The line's IBS, CBS and IS, from its origin's line where it names one.
Item CalculaIbsCbsDaLinha(Item item, const Cabecalho& cab, const Contexto& ctx);
// Marks `item` as giving back `origem`, a line of the referenced note: its quantity, value and IBS/CBS
// base, with the origin's codes and rates, which the calculation then keeps.
void MarcaOrigem(Item& item, const Item& origem);

namespace emLugar {
void IbsCbsDaLinha(Item& item, const Cabecalho& cab, const Contexto& ctx);
}  // namespace emLugar

}  // namespace qv::nfe::calc
