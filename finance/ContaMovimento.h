#pragma once
// TContaMovimento: one credit or debit of an account, naming its source document by a one-letter
// kind and the source record's code. Movements are never edited to undo them: a reversal marks
// them and posts a counter-movement (TEstorno).

#include <string>
#include <string_view>

#include "core/data/ClasseBase.h"

namespace qv::finance {

// The kinds of source document a movement names, and what its CODDOCUMENTO holds.
struct TipoDocumentoMovimento {
  char tipo;
  const char* origem;
  const char* documento;
};
const std::vector<TipoDocumentoMovimento>& TiposDocumentoMovimento();
const TipoDocumentoMovimento* TipoDocumentoMovimentoPorLetra(char tipo);

class TContaMovimento : public qv::core::TClasseBase {
 public:
  static constexpr std::size_t kTamanhoDescricao = 60;
  static constexpr std::string_view kSufixoEstorno = " : ESTORNO";

  TContaMovimento();

  void AntesDeInserir() override;
  void DepoisDeApagar() override;

  // A description as the column holds it: at most 60 characters.
  static std::string DescricaoGravavel(std::string_view descricao);
  // The description of a counter-movement: the base cut to 50 characters, then " : ESTORNO".
  static std::string DescricaoEstorno(std::string_view descricao);
};

}  // namespace qv::finance
