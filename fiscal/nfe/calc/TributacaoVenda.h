#pragma once
// The tax choices of a note built from sales orders, item by item: which CFOP an item takes, and the
// CST, CSOSN and MVA of an item under tax substitution, from the CFOP the user confirmed for the
// order's ST items. Plain values in, register keys out (the CST keys 1-12 and CSOSN keys 1-10 of the
// shared code tables, the CFOP keys of the CFOP register).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/data/Currency.h"

namespace qv::nfe::calc {

// The CFOP keys the ST question answers: sale of own production and resale of third parties' goods,
// without ST and with it.
inline constexpr std::int64_t kCfopVendaProducaoSemST = 242;
inline constexpr std::int64_t kCfopRevendaSemST = 243;
inline constexpr std::int64_t kCfopVendaProducaoComST = 300;
inline constexpr std::int64_t kCfopRevendaComST = 302;

// An order item as the note's tax choice reads it.
struct ItemDeVenda {
  int tipoProduto = 0;                 // 9: a service
  qv::data::Currency valorIcmsSt;      // the ST the order charged on the item
  bool reducaoZerada = false;          // PERREDUCAOZERADA "S"
  qv::data::Currency percentualReducao;
  std::int64_t cfop = 0;               // the product's outgoing CFOP key
  std::string cfopTexto;               // its text, such as "5.102"
  int cst = 0;                         // the product's outgoing CST key
  int csosn = 0;                       // the product's CSOSN key
  qv::data::Currency mva;
};

struct TributacaoDoItem {
  std::int64_t cfop = 0;
  int cst = 0;
  int csosn = 0;
  qv::data::Currency mva;
  bool operator==(const TributacaoDoItem&) const = default;
};

// The item CFOP list: each key's text, and each text's key (the first listed where two share one).
struct CfopsDosItens {
  std::map<std::int64_t, std::string> texto;
  std::map<std::string, std::int64_t> codigo;
};

// Goods (not a service) the order charged ST on, or with the zeroed reduction.
bool ItemComSubstituicao(const ItemDeVenda& item);

// Where an operation goes, as the first digit of its CFOP says (the layout's idDest 1, 2, 3).
enum class Destino { Interna, Interestadual, Exterior };
// The destination of a recipient's state seen from the company's: "EX" abroad, another state, the
// same state (or none given) within it.
Destino DestinoDaOperacao(std::string_view ufEmpresa, std::string_view ufDestinatario);
// The CFOP text of the same operation towards `destino`: its first digit becomes the destination's,
// of an entry (1, 2, 3) or an exit (5, 6, 7), and the rest stays (5.102 gives 6.102 and 7.102; 2.102
// gives 1.102); empty when the text is too short or no CFOP.
std::string CfopDoDestino(std::string_view cfop, Destino destino);

// The item's CFOP, CST, CSOSN and MVA. `cfopST` is the CFOP key the user confirmed for one order's ST
// items (0: not asked); with `variosPedidos` every item keeps its own CFOP and an ST item's CST row
// follows that CFOP. An ST item takes the ST CST and CSOSN (CST 10, or 70 with a reduced base; CSOSN
// 202) and its MVA; after the choices 242 and 243 (no ST) CST 10, or 20 with a reduced base, CSOSN
// 102 and no MVA. Any other item keeps its product's CST and CSOSN and no MVA. Towards another state or
// abroad the CFOP becomes its twin of that destination when the item CFOP list `cfops` holds it.
TributacaoDoItem TributacaoItemDeVenda(const ItemDeVenda& item, std::int64_t cfopST, bool variosPedidos,
                                       Destino destino, const CfopsDosItens& cfops);

// An item of a service order: with the zeroed reduction the CST 70 and CSOSN 202 of an item taxed
// with ST, and its MVA; otherwise its product's CST and CSOSN and no MVA. The CFOP is the caller's.
TributacaoDoItem TributacaoItemDeOrdemServico(const ItemDeVenda& item);

// The CFOP of the remittance of a consignment's goods, by its kind (`tipo`: "C" consignment, "A"
// clothes rental, "L" rental): a consignment goes out under 5.917 (key 360) inside the state and 6.917
// to another; a rental's goods under a rental contract's 5.908 and 6.908. Where codigo is 0 the caller
// finds the key in the item CFOP list.
struct CfopEscolhido {
  std::int64_t codigo = 0;
  std::string texto;
};
CfopEscolhido CfopRemessaConsignacao(std::string_view tipo, bool outroEstado);
// A rental's kind ("A" clothes, "L" goods), as against a consignment's.
bool ConsignacaoELocacao(std::string_view tipo);

}  // namespace qv::nfe::calc
