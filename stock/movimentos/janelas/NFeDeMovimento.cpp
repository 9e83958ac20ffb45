#include "stock/movimentos/janelas/NFeDeMovimento.h"

#include <memory>

#include "fiscal/nfe/janelas/MontagemNaJanela.h"
#include "fiscal/nfe/modelo/NFeEmMontagem.h"
#include "stock/movimentos/NFeMovimentoEstoque.h"

namespace qv::estoque {

namespace {

// The note a loss, a return or a count prepared, built with the window's answers (the recipient of
// a count's total exit picked in the person search) and then opened on the NF-e window: the save
// marks the sources in the note's own batch.
void AbreNFe(const NFeOrigem& origem) {
  auto nota = std::make_unique<qv::nfe::TNFeEmMontagem>();
  if (MontaNFeDeMovimento(origem, *nota)) qv::nfe::AbreNaJanelaNFe(std::move(nota));
}

}  // namespace

void InstalaNFeDeMovimento() { SetAbreNFeOrigem(AbreNFe); }

}  // namespace qv::estoque
