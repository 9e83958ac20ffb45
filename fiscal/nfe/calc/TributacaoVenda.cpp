#include "fiscal/nfe/calc/TributacaoVenda.h"

namespace qv::nfe::calc {

namespace {
// The register keys of the codes the choice sets.
constexpr int kCst10 = 2, kCst20 = 3, kCst70 = 10;
constexpr int kCsosn102 = 2, kCsosn202 = 5;
}  // namespace

bool ItemComSubstituicao(const ItemDeVenda& item) {
  return item.tipoProduto != 9 && (item.valorIcmsSt > qv::data::Currency() || item.reducaoZerada);
}

std::string CfopInterestadual(std::string_view cfop) {
  if (cfop.size() < 3) return {};
  return "6." + std::string(cfop.substr(2, 3));
}

TributacaoDoItem TributacaoItemDeVenda(const ItemDeVenda& item, std::int64_t cfopST, bool variosPedidos,
                                       bool outroEstado, const CfopsDosItens& cfops) {
  TributacaoDoItem t;
  const bool st = ItemComSubstituicao(item);
  const std::int64_t escolhido = variosPedidos ? item.cfop : cfopST;
  t.cfop = st && !variosPedidos && cfopST > 0 ? cfopST : item.cfop;
  if (outroEstado) {
    const auto texto = cfops.texto.find(t.cfop);
    const std::string inter = CfopInterestadual(texto != cfops.texto.end() ? texto->second : item.cfopTexto);
    if (const auto k = cfops.codigo.find(inter); !inter.empty() && k != cfops.codigo.end()) t.cfop = k->second;
  }
  if (st && escolhido > 0) {
    const bool semST = escolhido == kCfopVendaProducaoSemST || escolhido == kCfopRevendaSemST;
    const bool reduz = item.reducaoZerada || item.percentualReducao != qv::data::Currency();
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

CfopEscolhido CfopRemessaConsignacao(bool outroEstado) {
  return outroEstado ? CfopEscolhido{0, "6.917"} : CfopEscolhido{360, "5.917"};
}

}  // namespace qv::nfe::calc
