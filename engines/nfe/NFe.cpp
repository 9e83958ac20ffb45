/*
 * Supplies the document model's few operations that need more than a member-wise copy: the fuel
 * text of a vehicle, the starting values of a new note and the copy of a whole note.
 */
#include "engines/nfe/NFe.h"

#include "engines/core/ssl/Signature.h"
#include "engines/nfe/ProcNFe.h"

#include <array>
#include <charconv>

namespace nfe {

namespace detail_nfe {

constexpr std::array<const char*, 18> kCombustiveis = {
    "01 - ALCOOL",
    "02 - GASOLINA",
    "03 - DIESEL",
    "04 - GASOGENIO",
    "05 - GAS METANO",
    "06 - ELÉTRICO/FONTE INTERNA",
    "07 - ELÉTRICO/FONTE EXTERNA",
    "08 - GASOL/GÁS NATURAL COMBUSTÍVEL",
    "09 - ÁLCOOL/GÁS NATURAL COMBUSTÍVEL",
    "10 - DIESEL/GÁS NATURAL COMBUSTÍVEL",
    "11 - VIDE/CAMPO/OBSERVACAO",
    "12 - ÁLCOOL/GÁS NATURAL VEICULAR",
    "13 - GASOLINA/GAS NATURAL VEICULAR",
    "14 - DIESEL/GAS NATURAL VEICULAR",
    "15 - GAS NATURAL VEICULAR",
    "16 - ALCOOL/GASOLINA",
    "17 - GASOLINA/ÁLCOOL/GÁS NATURAL",
    "18 - GASOLINA/ELETRICO",
};

}  // namespace detail_nfe

std::string TveicProd::CombDescricao() const {
  int codigo = 0;
  const char* first = tpComb.data();
  const char* last = first + tpComb.size();
  auto [end, ec] = std::from_chars(first, last, codigo);
  // from_chars stops at the first character that is no digit, so without the test of end "1A"
  // would pass as 1. Code "01" gives index 0; "19", "1A" and an empty text come back unchanged.
  if (ec != std::errc() || end != last) codigo = 0;
  if (codigo >= 1 && codigo <= 18) return detail_nfe::kCombustiveis[static_cast<std::size_t>(codigo - 1)];
  return tpComb;
}

// The two owned objects exist from here on, so the accessors and Assign dereference them without a
// null test.
TNFe::TNFe() : signature_(std::make_unique<TSignature>()), procNFe_(std::make_unique<TProcNFe>()) {
  Emit.EnderEmit.cPais = 1058;
  Emit.EnderEmit.xPais = "BRASIL";
  Dest.EnderDest.cPais = 1058;
  Dest.EnderDest.xPais = "BRASIL";
}

TNFe::~TNFe() = default;

// Groups are copied one by one because TNFe has no copy operator: a group added to the class must
// be added here too, or copies lose it.
void TNFe::Assign(const TNFe& source) {
  if (this == &source) return;
  infNFe.Assign(source.infNFe);
  Ide.Assign(source.Ide);
  Emit.Assign(source.Emit);
  Avulsa.Assign(source.Avulsa);
  Dest.Assign(source.Dest);
  Retirada.Assign(source.Retirada);
  Entrega.Assign(source.Entrega);
  autXML.Assign(source.autXML);
  Det.Assign(source.Det);
  Total.Assign(source.Total);
  Transp.Assign(source.Transp);
  Cobr.Assign(source.Cobr);
  pag.Assign(source.pag);
  infIntermed.Assign(source.infIntermed);
  InfAdic.Assign(source.InfAdic);
  exporta.Assign(source.exporta);
  compra.Assign(source.compra);
  cana.Assign(source.cana);
  infNFeSupl.Assign(source.infNFeSupl);
  // Copies into the existing object, so references obtained earlier from signature() stay valid.
  signature_->Assign(*source.signature_);
  procNFe_->Assign(*source.procNFe_);
  infRespTec.Assign(source.infRespTec);
}

}  // namespace nfe
