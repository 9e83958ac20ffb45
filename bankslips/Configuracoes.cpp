/*
 * Copies the log settings one by one, so a new TArquivos field needs its own line here to be
 * copied.
 */
#include "bankslips/Configuracoes.h"

namespace qv::boleto {

void TArquivos::Assign(const TArquivos& outro) {
  LogNivel = outro.LogNivel;
  PathGravarRegistro = outro.PathGravarRegistro;
  NomeArquivoLog = outro.NomeArquivoLog;
}

}  // namespace qv::boleto
