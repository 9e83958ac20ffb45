#include "bankslips/Tabelas.h"

#include "bankslips/Campos.h"
#include "platform/text/Texto.h"

#include <algorithm>

namespace qv::boleto {

const TLinhaOcorrencia* OcorrenciaDoCodigo(int codigo,
                                           std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas) {
  for (const auto& tabela : tabelas)
    for (const auto& l : tabela)
      if (l.codigo == codigo) return &l;
  return nullptr;
}

const TLinhaOcorrencia* OcorrenciaDoTipo(TZIRoTipoOcorrencia tipo,
                                         std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas) {
  for (const auto& tabela : tabelas)
    for (const auto& l : tabela)
      if (l.tipo == tipo) return &l;
  return nullptr;
}

std::optional<std::string_view> TextoMotivo(std::span<const TGrupoMotivos> grupos, TZIRoTipoOcorrencia tipo,
                                            std::string_view codigo) {
  const std::string_view procurado = qv::text::Apara(codigo);
  const auto numero = NumeroDoTexto(procurado);
  for (const auto& g : grupos) {
    if (std::find(g.tipos.begin(), g.tipos.end(), tipo) == g.tipos.end()) continue;
    for (const auto& m : g.motivos) {
      const auto n = NumeroDoTexto(m.codigo);
      if (numero ? (n && *n == *numero) : (!n && qv::text::IguaisSemCaixa(m.codigo, procurado))) return m.texto;
    }
  }
  return std::nullopt;
}

}  // namespace qv::boleto
