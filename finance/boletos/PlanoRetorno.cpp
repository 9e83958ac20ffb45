/*
 * Words the confirmations from what LeRetorno left in the plan, without changing it.
 */
#include "finance/boletos/PlanoRetorno.h"

namespace qv::finance::boletos {

std::vector<std::string> TPlanoRetorno::Perguntas() const {
  std::vector<std::string> p;
  // At 0, processadoEm was never filled, so a new file gets one question.
  if (codigoAnterior > 0) p.push_back("Arquivo já processado em " + processadoEm.ToString() + ". Deseja reprocessá-lo?");
  p.push_back("Arquivo: " + caminho + " possui " + std::to_string(itens.size()) + " título(s) a serem processados! Confirma?");
  return p;
}

}  // namespace qv::finance::boletos
