#pragma once
// The documents a new NFS-e is issued from and the mark each kind takes when the note is saved. Each
// kind is described and registered by the room that owns its documents (a service order, a
// receivable title...): the note's side names none of them. The mark travels in the note's own save
// batch: the note and its origin's link are written together or not at all.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qv::core {
class TClasseBase;
}

namespace qv::servicos {

// The record of an origin's document, made by the origin's own room, so the note's save marks the
// document through the origin's class (a record of an upper room's class made here would be refused).
// An origin with no factory is marked through a plain record of its class's table.
using FabricaRegistroOrigemNFSe = std::function<std::unique_ptr<qv::core::TClasseBase>()>;

struct DescricaoOrigemNFSe {
  const char* nome;         // as the user reads it ("Ordem de serviço")
  // The note's own "S"/"N" column for it, "S" on a note issued from one; nullptr when the note has
  // none (its documents are then not freed when the note is deleted or cancelled).
  const char* marcaNaNota;
  const char* classe;       // the documents' class
  const char* campoNota;    // the document's field the note's key goes into (0 frees it)
  const char* recusa;       // the refusal when the document already has an NFS-e
  const char* espera;       // the save's wait text
  const char* esperaLibera; // the wait text when a deleted or cancelled note frees the document
  // The origin's window, opened again when the NFS-e window that holds a note built from it closes.
  const char* janela = nullptr;
  FabricaRegistroOrigemNFSe fabrica = {};
};

// An origin kind is its description; no origin is nullptr.
using TipoOrigemNFSe = const DescricaoOrigemNFSe*;

// Where a note comes from: the kind and its document's key (0 once the note's save marked it).
struct OrigemNFSe {
  TipoOrigemNFSe tipo = nullptr;
  std::int64_t codigo = 0;
};

// The owning room registers its kinds beside its classes (the description must outlive the
// program), and gets its kind. Registering the same description again changes nothing.
TipoOrigemNFSe RegistraOrigemNFSe(const DescricaoOrigemNFSe& origem);
// Every kind registered so far, in registration order.
const std::vector<TipoOrigemNFSe>& OrigensNFSe();

// Writes the note's key `nota` into the origin's document, in the caller's open write batch; false
// when the document is not found or its update was refused (the batch is then given up).
bool MarcaOrigemNFSe(const OrigemNFSe& origem, std::int64_t nota);
// Frees the document of kind `tipo` that holds note `nota` (its key set back to 0), if one does.
void LiberaOrigemNFSe(TipoOrigemNFSe tipo, std::int64_t nota);

}  // namespace qv::servicos
