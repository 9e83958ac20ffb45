#include "engines/core/comp/IntegradorResposta.h"

#include "engines/core/DFeConversao.h"
#include "platform/text/Inteiro.h"

namespace dfe {

void TIntegradorResposta::LerResposta(const std::string& XML) {
  Leitor.Arquivo = XML;
  Leitor.Grupo = XML;
  if (Leitor.rExtrai(1, "Integrador").empty()) return;
  if (!Leitor.rExtrai(2, "Identificador").empty())
    Identificador = qv::text::Estreito<int>(Leitor.rCampo(dfeConversao::tcInt, "Valor").AsInt64(), "Valor");
  Leitor.Grupo = Leitor.Nivel[1];
  if (!Leitor.rExtrai(2, "IntegradorResposta").empty()) {
    Codigo = Leitor.rCampo(dfeConversao::tcStr, "Codigo").AsString();
    Valor = Leitor.rCampo(dfeConversao::tcStr, "Valor").AsString();
  }
}

void TIntegradorResposta::Clear() {
  Identificador = 0;
  Codigo.clear();
  Valor.clear();
}

}  // namespace dfe
