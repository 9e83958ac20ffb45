/*
 * Drives the NF-e constructor through its steps: opening, origin, recipient, a NovoItem and
 * FechaItem pair around the fields of each item, then Conclui. Both refusals return before the
 * first item.
 */
#include "program/tests/salas/origem/NFeDoOrcamento.h"

#include "fiscal/nfe/modelo/ConstrutorNFe.h"
#include "fiscal/nfe/modelo/DadosNFe.h"
#include "program/tests/salas/origem/OrigemNFeOrcamento.h"

namespace qv::amostra {

bool MontaNFeDoOrcamento(std::int64_t codigo, std::int64_t cliente, const std::vector<ItemOrcamento>& itens,
                         qv::nfe::TNFeEmMontagem& nota, qv::nfe::TRespostasMontagem& respostas) {
  qv::nfe::TConstrutorNFe c(OrigemNFeOrcamento(), "Montando Orçamento na NF-e, Aguarde...", nota, respostas);
  if (!c.Aberta()) return false;
  c.Origem(codigo);
  if (!c.Destinatario(cliente)) return false;
  for (const auto& i : itens) {
    c.NovoItem();
    auto& linha = c.Nota().cdsItens;
    qv::nfe::GravaCampo(linha, "CODPRODUTO", qv::core::Variant(i.produto));
    qv::nfe::GravaCampo(linha, "QUANTIDADE", qv::core::Variant(i.quantidade));
    qv::nfe::GravaCampo(linha, "VALORUNITARIO", qv::core::Variant(i.unitario));
    c.FechaItem();
  }
  // Reached with an empty item list too, in which case the note is concluded without lines and the
  // answer is true.
  c.Conclui();
  return true;
}

}  // namespace qv::amostra
