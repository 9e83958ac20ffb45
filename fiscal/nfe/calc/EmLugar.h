#pragma once
// The kernel's operations working on an item in place, for the kernel's own chains of steps: a chain
// runs on one item instead of copying it in and out of every step. Outside the kernel, use the
// item' = f(item, header, ctx) forms of ImpostosItem.h and TotaisNota.h.

#include "fiscal/nfe/calc/Calculo.h"

namespace qv::nfe::calc::emLugar {

// One of the three parts of the approximate tax burden: rounded percentage / 100 x total.
Currency ParcelaAproximada(const Item& item, Currency percentual);

void Icms(Item& item, const Cabecalho& cab, const Contexto& ctx);
void IcmsSt(Item& item, const Cabecalho& cab, const Contexto& ctx);
void Fcp(Item& item, const Cabecalho& cab, const Contexto& ctx);
void Partilha(Item& item, const Cabecalho& cab, const Contexto& ctx);
void Monofasico(Item& item, const Cabecalho& cab, const Contexto& ctx);
void Iss(Item& item, const Cabecalho& cab, const Contexto& ctx);
void Ipi(Item& item, const Cabecalho& cab, const Contexto& ctx);
void Pis(Item& item, const Cabecalho& cab, const Contexto& ctx);
void Cofins(Item& item, const Cabecalho& cab, const Contexto& ctx);
void PisCofins(Item& item, const Cabecalho& cab, const Contexto& ctx);
void ImpostoItem(Item& item, const Cabecalho& cab, const Contexto& ctx);
void RegrasCampos(Item& item, const Cabecalho& cab, const Contexto& ctx);
void ValidaIcms(Item& item, const Cabecalho& cab, const Contexto& ctx);
void TotalItem(Item& item, const Cabecalho& cab, const Contexto& ctx);
void DescontoItem(Item& item, const Cabecalho& cab, const Contexto& ctx);
void Recalcula(Item& item, const Cabecalho& cab, const Contexto& ctx);
// IbsCbs.h's CalculaIbsCbs in place.
void IbsCbs(Item& item, const Cabecalho& cab, const Contexto& ctx);

// The item' = f(item, header, ctx) form of an in-place step.
template <void (*F)(Item&, const Cabecalho&, const Contexto&)>
Item Aplica(Item item, const Cabecalho& cab, const Contexto& ctx) {
  F(item, cab, ctx);
  return item;
}

}  // namespace qv::nfe::calc::emLugar
