#pragma once
// The MDF-e of a load list, built on the MDF-e's model with no window: the company carrying its own
// sales in one load, under the load list's driver, with the NF-e of the orders it carries and the
// load list's value and weight. What a load list does not hold (the vehicle, the town the load
// leaves from and the town it is unloaded in) the caller gives, as the MDF-e window asks for them.

#include <cstdint>
#include <memory>
#include <vector>

#include "fiscal/mdfe/modelo/DadosMDFe.h"
#include "fiscal/mdfe/modelo/MDFeEmMontagem.h"
#include "platform/data/Variant.h"

namespace qv::frota {

class TRomaneio;

// What the MDF-e needs and the load list does not say.
struct PercursoMDFeRomaneio {
  qv::data::Variant veiculo;  // the traction vehicle's register key
  int municipioCarregamento = 0, municipioDescarregamento = 0;  // IBGE codes
};

// A manifest being put together.
struct TMDFeRomaneio {
  // The manifest built, its header row and lists as the MDF-e window edits them, whole until a window
  // that opens on it takes it over (ModeloMontado.h); each build starts a new one.
  std::unique_ptr<qv::mdfe::TDadosMDFe> mdfe = std::make_unique<qv::mdfe::TDadosMDFe>();
  // The numbers of the orders carried that have no authorised NF-e: this manifest does not
  // document them.
  std::vector<std::int64_t> pedidosSemNFe;
};

// The new manifest of `romaneio` (read, with its key) started with `padroes`: a road manifest of the
// company's own cargo (no predominant product, totals as given), the vehicle as principal, the load
// list's driver, the authorised NF-e of its orders (the company's own, by key) and its total value
// and weight in kilograms. A load list with no driver or with no order holding an authorised NF-e,
// and a vehicle or town not given, raise naming what is missing; nothing is saved.
void MontaMDFeRomaneio(const TRomaneio& romaneio, const PercursoMDFeRomaneio& percurso,
                       const qv::mdfe::PadroesNovoMDFe& padroes, TMDFeRomaneio& m);

}  // namespace qv::frota
