/*
 * Chooses CFOP, CST, CSOSN and MVA for items that come from sales and service orders, without
 * keeping state. TributacaoItemDeVenda first settles the CFOP, moving it to the destination's twin
 * through CfopDoDestino and the CFOP list, then picks the tax codes from the key chosen before
 * that move.
 */
#include "fiscal/nfe/calc/TributacaoVenda.h"

#include <cctype>

namespace qv::nfe::calc {

namespace {
// The register keys of the codes the choice sets.
constexpr int kCst10 = 2, kCst20 = 3, kCst70 = 10;
constexpr int kCsosn102 = 2, kCsosn202 = 5;
}  // namespace

bool ItemComSubstituicao(const ItemDeVenda& item) {
  return item.tipoProduto != 9 && (item.valorIcmsSt > qv::data::Currency() || item.reducaoZerada);
}

// A state's abbreviation as written anywhere: without blanks, in capitals.
std::string Sigla(std::string_view uf) {
  std::string r;
  for (const char c : uf)
    if (c != ' ') r += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

Destino DestinoDaOperacao(std::string_view ufEmpresa, std::string_view ufDestinatario) {
  const std::string uf = Sigla(ufDestinatario);
  if (uf == "EX") return Destino::Exterior;
  return uf.empty() || uf == Sigla(ufEmpresa) ? Destino::Interna : Destino::Interestadual;
}

std::string CfopDoDestino(std::string_view cfop, Destino destino) {
  if (cfop.size() < 3 || cfop[1] != '.') return {};
  const bool entrada = cfop[0] >= '1' && cfop[0] <= '3';
  if (!entrada && (cfop[0] < '5' || cfop[0] > '7')) return {};
  // The digit relies on the order of Destino (0, 1, 2): an exit to another state is 5 + 1 = 6.
  // Reordering the enum would change the CFOPs.
  const int digito = (entrada ? 1 : 5) + static_cast<int>(destino);
  return std::to_string(digito) + std::string(cfop.substr(1, 4));
}

TributacaoDoItem TributacaoItemDeVenda(const ItemDeVenda& item, std::int64_t cfopST, bool variosPedidos,
                                       Destino destino, const CfopsDosItens& cfops) {
  TributacaoDoItem t;
  const bool st = ItemComSubstituicao(item);
  const std::int64_t escolhido = variosPedidos ? item.cfop : cfopST;
  t.cfop = st && !variosPedidos && cfopST > 0 ? cfopST : item.cfop;
  if (destino != Destino::Interna) {
    const auto texto = cfops.texto.find(t.cfop);
    // A key missing from the list falls back on the item's own CFOP text; if the twin is not
    // listed, the CFOP stays as it was.
    const std::string outro = CfopDoDestino(texto != cfops.texto.end() ? texto->second : item.cfopTexto, destino);
    if (const auto k = cfops.codigo.find(outro); !outro.empty() && k != cfops.codigo.end()) t.cfop = k->second;
  }
  if (st && escolhido > 0) {
    // The test uses the key before the destination swap, so a confirmed 242 still means no ST
    // after the CFOP has moved to another state's key.
    const bool semST = escolhido == kCfopVendaProducaoSemST || escolhido == kCfopRevendaSemST;
    const bool reduz = item.reducaoZerada || item.percentualReducao != qv::data::Currency();
    // Key 243 with a reduction gives CST key 3, CSOSN key 2 and zero MVA; key 302 with the same
    // reduction gives 10, 5 and the item's MVA.
    t.cst = semST ? (reduz ? kCst20 : kCst10) : (reduz ? kCst70 : kCst10);
    t.csosn = semST ? kCsosn102 : kCsosn202;
    t.mva = semST ? qv::data::Currency() : item.mva;
  } else {
    t.cst = item.cst;
    t.csosn = item.csosn;
  }
  return t;
}

TributacaoDoItem TributacaoItemDeOrdemServico(const ItemDeVenda& item) {
  TributacaoDoItem t;
  t.cfop = item.cfop;
  // Just the zeroed reduction counts here; the ST amount and the reduction percentage are not
  // read.
  if (item.reducaoZerada) {
    t.cst = kCst70;
    t.csosn = kCsosn202;
    t.mva = item.mva;
  } else {
    t.cst = item.cst;
    t.csosn = item.csosn;
  }
  return t;
}

bool ConsignacaoELocacao(std::string_view tipo) { return tipo == "A" || tipo == "L"; }

CfopEscolhido CfopRemessaConsignacao(std::string_view tipo, bool outroEstado) {
  if (ConsignacaoELocacao(tipo)) return outroEstado ? CfopEscolhido{0, "6.908"} : CfopEscolhido{0, "5.908"};
  return outroEstado ? CfopEscolhido{0, "6.917"} : CfopEscolhido{360, "5.917"};
}

}  // namespace qv::nfe::calc
