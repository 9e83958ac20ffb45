#pragma once
// The documents a new NF-e was built from (sales orders, a service order, a consignment, product
// losses or returns, products transferred from an inbound invoice, a stock count) and the mark each
// kind takes when the note is saved. The marks travel in the note's own insert batch: the note and
// its origins are written together or not at all, and a document that already has an NF-e of that
// kind refuses the whole batch.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv::core {
class TClasseBase;
}

namespace qv::nfe {

class TNFe;

enum class TipoOrigemNFe {
  Nenhuma,
  Pedido,
  OrdemServico,
  Consignacao,
  ProdutoPerda,
  ProdutoDevolucao,
  ProdutoTransfNotaEntrada,
  ContagemEstoque,
};

struct OrigemNFe {
  TipoOrigemNFe tipo = TipoOrigemNFe::Nenhuma;
  std::vector<std::int64_t> codigos;
  bool Vazia() const { return tipo == TipoOrigemNFe::Nenhuma || codigos.empty(); }
};

// The record of an origin's documents, made by the origin's own room: the room installs it beside its
// class's registration, so the note's save marks the documents through the origin's class and the
// registry's floors hold (a record of an upper room's class made here would be refused). An origin
// whose class nobody registered is marked through a plain record of its table.
using FabricaRegistroOrigemNFe = std::function<std::unique_ptr<qv::core::TClasseBase>()>;
void InstalaRegistroOrigemNFe(TipoOrigemNFe tipo, FabricaRegistroOrigemNFe fabrica);

// The keys of a parenthesised list "(15, 16, 21)"; a text that is not such a list gives none.
std::vector<std::int64_t> CodigosDaLista(const std::string& lista);
// "(15, 16, 21)"; empty text for no key.
std::string ListaDeCodigos(const std::vector<std::int64_t>& codigos);

// The wait text of the origin's update, as the save shows it.
const char* TextoEsperaOrigem(const OrigemNFe& origem);

// Queues, in the caller's open write batch, the marks of the origin documents for the note `nfe`
// (its key already given) and the server check that every one of them took the mark.
void MarcaOrigemNFe(const TNFe& nfe, const OrigemNFe& origem);

// The product transfers by inbound invoice that hold note `nfe` are free again, for a note issued
// from them (its flag "S") that was cancelled, voided, denied or deleted. Transfers move goods
// between the network's companies, so no company condition: the note's key is enough.
void LiberaTransferenciaNFe(const TNFe& nfe);

}  // namespace qv::nfe
