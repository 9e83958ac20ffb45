#pragma once
// The documents a new NF-e is built from and the mark each kind takes when the note is saved. Each
// kind is described and registered by the room that owns its documents (sales orders, a stock
// count...): the note's side names none of them. The marks travel in the note's own insert batch: the
// note and its origins are written together or not at all, and a document that already has an NF-e
// of that kind refuses the whole batch.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::core {
class TClasseBase;
}

namespace qv::nfe {

class TNFe;

// The record of an origin's documents, made by the origin's own room, so the note's save marks the
// documents through the origin's class and the registry's floors hold (a record of an upper room's
// class made here would be refused). An origin with no factory is marked through a plain record of
// its table.
using FabricaRegistroOrigemNFe = std::function<std::unique_ptr<qv::core::TClasseBase>()>;

// How a kind of document is marked: the fields written (the note's key into `campoNota`, or into
// `campoNotaEntrada`/`campoNotaSaida` by the note's direction), the field whose value says the
// document already has a note of that kind, and whether the documents are the logged company's.
struct DescricaoOrigemNFe {
  const char* nome;         // as the user reads it ("Pedido")
  const char* marcaNaNota;  // the note's own "S"/"N" column for it; nullptr when the note has none
  const char* classe;       // the documents' class
  const char* campoNota;
  std::vector<std::pair<const char*, const char*>> fixos;  // field, SQL literal
  const char* campoTemNota;  // numeric (other than 0 = has one) or, with `flag`, "S" = has one; "" = campoNota
  bool flag;
  bool empresa;
  const char* espera;  // the save's wait text
  const char* recusa;  // the refusal when a document already has a note
  const char* esperaVarios = nullptr;  // the wait text for more than one document, when another
  const char* campoNotaEntrada = nullptr;
  const char* campoNotaSaida = nullptr;
  // The documents are free again when their note is cancelled, voided, denied or deleted.
  bool liberaSemNota = false;
  // The origin's window, opened again when the NF-e window that built a note from it closes.
  const char* janela = nullptr;
  FabricaRegistroOrigemNFe fabrica = {};
};

// An origin kind is its description; no origin is nullptr.
using TipoOrigemNFe = const DescricaoOrigemNFe*;

struct OrigemNFe {
  TipoOrigemNFe tipo = nullptr;
  std::vector<std::int64_t> codigos;
  bool Vazia() const { return tipo == nullptr || codigos.empty(); }
};

// The owning room registers its kinds beside its classes (the description must outlive the
// program), and gets its kind. Registering the same description again changes nothing.
TipoOrigemNFe RegistraOrigemNFe(const DescricaoOrigemNFe& origem);
// Every kind registered so far, in registration order.
const std::vector<TipoOrigemNFe>& OrigensNFe();
// The kind whose note column is `marcaNaNota`; nullptr when no room registered it.
TipoOrigemNFe OrigemNFePelaMarca(std::string_view marcaNaNota);

// The keys of a parenthesised list "(15, 16, 21)"; a text that is not such a list gives none.
std::vector<std::int64_t> CodigosDaLista(const std::string& lista);
// "(15, 16, 21)"; empty text for no key.
std::string ListaDeCodigos(const std::vector<std::int64_t>& codigos);

// The wait text of the origin's update, as the save shows it.
const char* TextoEsperaOrigem(const OrigemNFe& origem);

// Queues, in the caller's open write batch, the marks of the origin documents for the note `nfe`
// (its key already given) and the server check that every one of them took the mark.
void MarcaOrigemNFe(const TNFe& nfe, const OrigemNFe& origem);

// The documents of the kinds that are free again without their note (`liberaSemNota`) that hold note
// `nfe`, for a note issued from them (its column "S") that was cancelled, voided, denied or deleted.
// No company condition: the note's key is enough (transfers move goods between the network's
// companies).
void LiberaOrigensSemNotaNFe(const TNFe& nfe);

}  // namespace qv::nfe
