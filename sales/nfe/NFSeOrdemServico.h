#pragma once
// A billed service order's NFS-e of its services, built with no window into a TNFSeEmMontagem; the
// service order window opens the NFS-e window on it (sales/janelas/OrdemServicoNotas.cpp). The order
// is linked to the note only when the user saves it there.

#include <cstdint>
#include <functional>
#include <string>

#include "fiscal/services/nfse/NFSeEmMontagem.h"

namespace qv::vendas {

class TOrdemServico;

// The notice of the order's services that lack what an NFS-e needs (CNAE, the federal and
// municipal list items, the ISS rate), one block per service line in line order; empty when every
// service is complete.
std::string ProblemasServicosNFSe(const TOrdemServico& ordem);

// The NFS-e of the services of the billed service order `codigo`, built into `nota` with no window:
// the new note's header for the order's taker (the company's UF and municipality), one line per
// service in the order's order numbered 1..n with its register's data and its unconditional discount
// (its own plus its share of the order's, in cents), ISS not withheld, each line's taxes and the
// note's totals. Refusals (not billed, already has an NFS-e, no services, "Serviço não encontrado")
// are raised; false when a service's register is incomplete (told to `respostas`). `aoComecar` runs
// once the refusals passed, before the building, which `respostas` shows a wait screen over.
bool MontaNFSeOrdemServico(std::int64_t codigo, qv::servicos::TNFSeEmMontagem& nota,
                           const std::function<void()>& aoComecar, qv::servicos::TRespostasMontagemNFSe& respostas);

}  // namespace qv::vendas
