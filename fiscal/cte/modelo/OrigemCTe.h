#pragma once
// The documents a new CT-e is made from (a trip, for example) and the link each kind keeps to the CT-e.
// Each kind is described and registered by the room that owns its documents: the CT-e's side names none
// of them. The link travels in the CT-e's own write batches: the CT-e and its origin's link are written
// (or deleted) together or not at all.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qv::core {
class TClasseBase;
}

namespace qv::cte {

// The record of an origin's document, made by the origin's own room, so a cancelled CT-e frees the
// document through the origin's class (a record of an upper room's class made here would be refused).
// An origin with no factory is freed through a plain record of its class's table.
using FabricaRegistroOrigemCTe = std::function<std::unique_ptr<qv::core::TClasseBase>()>;

struct DescricaoOrigemCTe {
  const char* nome;          // as the user reads it ("Controle de viagens")
  const char* classe;        // the documents' class
  const char* tabela;        // its table
  const char* colunaCodigo;  // the document's key column
  const char* colunaCTe;     // the column the CT-e's key goes into (0 frees it)
  const char* campoCTe;      // the same, as the class's field
  const char* espera;        // the save's wait text
  const char* esperaLibera;  // the wait text when a cancelled CT-e frees the document
  FabricaRegistroOrigemCTe fabrica = {};
};

// An origin kind is its description; no origin is nullptr.
using TipoOrigemCTe = const DescricaoOrigemCTe*;

// Where a CT-e comes from: the kind and its document's key.
struct OrigemCTe {
  TipoOrigemCTe tipo = nullptr;
  std::int64_t codigo = 0;
  bool Existe() const { return tipo && codigo > 0; }
};

// The owning room registers its kinds beside its classes (the description must outlive the program),
// and gets its kind. Registering the same description again changes nothing.
TipoOrigemCTe RegistraOrigemCTe(const DescricaoOrigemCTe& origem);
// Every kind registered so far, in registration order.
const std::vector<TipoOrigemCTe>& OrigensCTe();

// Writes CT-e `cte`'s key into the origin's document (only that column), in the caller's open write
// batch; the server refuses a document that already holds another CT-e, and the batch goes back then.
void MarcaOrigemCTe(const OrigemCTe& origem, std::int64_t cte);
// Frees every document that holds CT-e `cte`, in the caller's open write batch (the CT-e's delete).
void SoltaOrigensCTe(std::int64_t cte);
// Frees, through its own record, each origin document that holds the cancelled CT-e `cte`.
void LiberaOrigensCTe(std::int64_t cte);

}  // namespace qv::cte
