#pragma once
// The banks' code tables as data, and the lookups every bank repeats: a table of the current layout read first
// and then the common one, in both directions; reasons by the occurrence kinds they explain. Texts are kept as
// the banks write them.

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "bankslips/Enumeracoes.h"

namespace qv::boleto {

// A return occurrence: its code, its kind and the text shown for it.
struct TLinhaOcorrencia {
  int codigo;
  TZIRoTipoOcorrencia tipo;
  std::string_view texto;
};

// A remittance instruction and the movement code each layout writes for it.
struct TLinhaRemessa {
  TZIRoTipoOcorrencia tipo;
  std::string_view c400;
  std::string_view c240;
};

// A reason of an occurrence: its code ("01", or letters such as "P1") and its text.
struct TLinhaMotivo {
  std::string_view codigo;
  std::string_view texto;
};

// The reasons of the occurrence kinds they explain.
struct TGrupoMotivos {
  std::initializer_list<TZIRoTipoOcorrencia> tipos;
  std::span<const TLinhaMotivo> motivos;
};

// The row of a code in the first table that has it.
const TLinhaOcorrencia* OcorrenciaDoCodigo(int codigo, std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas);
// The row of a kind in the first table that has it.
const TLinhaOcorrencia* OcorrenciaDoTipo(TZIRoTipoOcorrencia tipo,
                                         std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas);
// The text of a reason of `tipo`: codes that are numbers match as numbers ("1" is "01"), others exactly;
// nothing when no row has it.
std::optional<std::string_view> TextoMotivo(std::span<const TGrupoMotivos> grupos, TZIRoTipoOcorrencia tipo,
                                            std::string_view codigo);

}  // namespace qv::boleto
