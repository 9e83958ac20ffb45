#pragma once
// What the five stock writers share: the operation a document went through, one ledger line
// written into the caller's open batch (or sent at once), the session's ids on every line, the
// company's principal location and the sign an NF-e's status gives its quantities.

#include <cstdint>
#include <functional>
#include <vector>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/data/Variant.h"

namespace qv::estoque {

class IDocumentoEstoque;

enum TOperacao { toInserir, toAlterar, toExcluir };

using CampoLinha = std::pair<std::string_view, qv::data::Variant>;

// Inserts one line of `classe` (a ledger record) with the given fields plus USUARIO, MAQUINA,
// CODEMPRESA and CODREDE of the session, where the ledger has them.
void GravaLinha(std::string_view classe, std::initializer_list<CampoLinha> campos);

// A line with only the fields every ledger has (reserve and use-and-consumption lines).
void GravaLinhaSimples(std::string_view classe, std::int64_t produto, std::int64_t local, double quantidade,
                       int tipoDoc, std::int64_t numeroDoc, const qv::data::Variant& dataDoc);

// The key of the company's location marked principal; a company without one cannot move stock:
// raises "Empresa sem local de estoque principal cadastrado." (the caller's batch rolls back).
std::int64_t LocalPrincipal();

// The place an inbound invoice's item moves stock at: its own, or the invoice's when it has none (0).
// The fiscal and the lot ledgers book an item at the same place.
inline std::int64_t LocalItemNota(std::int64_t localItem, std::int64_t localNota) {
  return localItem != 0 ? localItem : localNota;
}

// A document date as the ledgers keep it (date-times lose their time; empty stays empty).
qv::data::Variant DataDoc(const qv::data::Variant& v);
// Now, as the manual lines date themselves.
qv::data::Variant Agora();

// +1/-1 an NF-e's items move by, from its direction and status: inbound authorised +, cancelled -;
// outbound the reverse; any other direction 0. Only statuses "A" and "C" and a finality other than
// 2 move anything: `move` is false otherwise.
struct SinalNFe {
  bool move = false;
  double sinal = 0;
};
SinalNFe SinalDaNFe(const IDocumentoEstoque& nfe);

// "S" flags.
inline bool Sim(const qv::data::Variant& v) { return v.AsString() == "S"; }
// Composite produced automatically when it leaves and broken into its inputs when it enters.
bool Composto(const IDocumentoEstoque& item);

// A change of a document's items, compared by position (not by key): where item and old item both
// qualify, `igual` false writes the old item's counter-line then the item's line; an item alone
// writes its line; an old item alone (also past the last item) its counter-line.
struct ComparacaoItens {
  bool alterado = false;
  bool adicionado = false;
};
using Item = const IDocumentoEstoque*;
ComparacaoItens ComparaPorPosicao(const std::vector<Item>& itens, const std::vector<Item>& old,
                                  const std::function<bool(Item)>& qualifica,
                                  const std::function<bool(const IDocumentoEstoque&, const IDocumentoEstoque&)>& igual,
                                  const std::function<void(const IDocumentoEstoque&)>& linha,
                                  const std::function<void(const IDocumentoEstoque&)>& contraLinha);

// A header field as loaded; the value itself when the document has no loaded value.
qv::data::Variant Carregado(const IDocumentoEstoque& d, std::string_view nome);

}  // namespace qv::estoque
