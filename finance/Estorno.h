#pragma once
// TEstorno: the reversal of account movements. A movement is never deleted to undo it: it is
// marked reversed, a counter-movement of the opposite type is posted beside it, and the document
// it settled goes back to its open state. Documents that post several movements at once
// (contributions, payable titles, received cheques) are reversed whole: every live movement of
// the document together.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/base/Tipos.h"

namespace qv::finance {

class TContaMovimento;

class TEstorno {
 public:
  // Reverses one movement (for a contribution, its whole live group) in a batch of its own; a code
  // that does not exist writes nothing. A failure rolls the batch back and reaches the caller.
  static void ContaMovimento(std::int64_t pId);
  // Reverses each movement of the list in order, inside the caller's open batch.
  static void ContaMovimento(const std::vector<std::shared_ptr<TContaMovimento>>& pListContaMovimento);

  // The receivable title's own reversal, which reverses every live movement of the title: the
  // receivable records install it. Without it a title movement is refused.
  using EstornoTitulo = std::function<void(std::int64_t codTitulo)>;
  static void SetEstornoTituloReceber(EstornoTitulo estorno);

  // What a reversal writes on the document a movement settled, by the movement's kind. A Null value
  // empties the column; the row is the one whose `filtro` equals the movement's CODDOCUMENTO (or its
  // CODIGO, for commissions, which point at the movement).
  struct Reabertura {
    char tipo;
    const char* classe;
    const char* filtro;
    bool pelaChaveDoMovimento;
    std::vector<std::pair<const char*, qv::core::Variant>> campos;
    // The document's record, made by the room that installs the row (a class of a room above finance
    // is not finance's to make by its name); empty: the registry's class of `classe`.
    std::function<std::unique_ptr<qv::core::TClasseBase>()> registro = {};
  };
  // A room above finance whose documents movements settle (the church's contributions) installs
  // their kind's row at start, with the record of its class; a later row of the same kind replaces
  // the earlier one.
  static void RegistraReabertura(Reabertura reabertura);

  // Marks every live movement of one source document reversed and posts each counter-movement, in
  // the caller's open batch; returns how many there were.
  static int EstornaMovimentosDocumento(char tipoDocumento, std::int64_t codDocumento);
  // Marks one movement reversed and posts its counter-movement, in the open batch; the document it
  // settled is left to the caller.
  static void MarcaEContrapoe(TContaMovimento& m);

 private:
  static void EstornaMovimento(TContaMovimento& m);
  static void EstornaMovimentosContribuicao(std::int64_t codContribuicao);
  static void ReabreDocumento(char tipo, const TContaMovimento& m);
};

}  // namespace qv::finance
