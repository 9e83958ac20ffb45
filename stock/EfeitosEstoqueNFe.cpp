/*
 * Hooks the stock writers onto an NF-e's status change: the note is wrapped with its items and
 * traceability rows, and the same wrapper is handed to three ledgers in turn.
 */
#include "stock/EfeitosEstoqueNFe.h"

#include <memory>
#include <string>

#include "fiscal/nfe/registro/EfeitosNFe.h"
#include "fiscal/nfe/registro/NFe.h"
#include "stock/ControleEstoque.h"
#include "stock/ControleEstoqueLote.h"
#include "stock/ControleEstoqueRemessa.h"
#include "stock/DocumentoEstoque.h"

namespace qv::estoque {

namespace {

class EfeitosEstoque : public qv::nfe::IEfeitosNFe {
 public:
  void NaTransicao(qv::nfe::TNFe& nfe, std::string_view) override {
    const std::string status = nfe.GetCampo("STATUS").AsString();
    if (status != "A" && status != "C") return;
    // The wrapper refers to nfe and its rows without owning them, so it is built anew here and
    // lives only for this call.
    TDocumentoClasse doc(nfe);
    doc.ComLista(kItens, nfe.ListItem).ComLista(kRastreabilidade, nfe.ListaDadosRastreabilidade);
    TControleEstoque::BaixaEstoque(NFe{doc});
    TControleEstoqueRemessa::BaixaEstoque(NFe{doc});
    TControleEstoqueLote::BaixaEstoque(NFe{doc});
  }
  void NaExclusao(qv::nfe::TNFe&) override {}
};

}  // namespace

void RegistraEfeitosEstoqueNFe() { qv::nfe::RegistraEfeitosNFe("estoque", std::make_shared<EfeitosEstoque>()); }

}  // namespace qv::estoque
