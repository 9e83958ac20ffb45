#include "bankslips/Configuracoes.h"

namespace qv::boleto {

void TZIRoArquivos::Assign(const TZIRoArquivos& outro) {
  LogNivel = outro.LogNivel;
  PathGravarRegistro = outro.PathGravarRegistro;
  NomeArquivoLog = outro.NomeArquivoLog;
}

}  // namespace qv::boleto
