#include "bankslips/Enumeracoes.h"

#include <algorithm>
#include <array>

namespace qv::boleto {

namespace {

constexpr std::array<std::string_view, kQtdTiposOcorrencia> kNomesOcorrencia = {
#define QV_TIPO_OCORRENCIA(nome) #nome,
#include "bankslips/TiposOcorrencia.h"
#undef QV_TIPO_OCORRENCIA
};

}  // namespace

std::string_view NomeTipoOcorrencia(TZIRoTipoOcorrencia tipo) {
  const auto i = static_cast<std::size_t>(tipo);
  return i < kNomesOcorrencia.size() ? kNomesOcorrencia[i] : std::string_view{};
}

std::optional<TZIRoTipoOcorrencia> TipoOcorrenciaDoNome(std::string_view nome) {
  const auto it = std::find(kNomesOcorrencia.begin(), kNomesOcorrencia.end(), nome);
  if (it == kNomesOcorrencia.end()) return std::nullopt;
  return static_cast<TZIRoTipoOcorrencia>(it - kNomesOcorrencia.begin());
}

}  // namespace qv::boleto
