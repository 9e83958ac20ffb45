/*
 * Writes a bank transfer record off as reversed.
 */
#include "finance/TransferenciaBancaria.h"

namespace qv::finance {

TTransferenciaBancaria::TTransferenciaBancaria() : TClasseBase("TTransferenciaBancaria") {}

void TTransferenciaBancaria::Estornar(Registro) {
  SetCampo("STATUS", "B");
  SetCampo("MOTIVOBAIXA", "ESTORNO");
  // Saves both fields together, so they are set first.
  Atualiza();
}

}  // namespace qv::finance
