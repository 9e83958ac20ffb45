#pragma once
// The documents of upper rooms an NFS-e is issued from (a service order of sales, a receivable of
// finance), as roles their rooms install: the NFS-e window writes the note's key into them and frees
// them again without naming their classes.

#include "core/data/ClasseDeCima.h"

namespace qv::servicos {

struct PapelOrdemServicoNFSe {
  static constexpr const char* kClasse = "TOrdemServico";
};
struct PapelTituloReceberNFSe {
  static constexpr const char* kClasse = "TTituloReceber";
};

}  // namespace qv::servicos
