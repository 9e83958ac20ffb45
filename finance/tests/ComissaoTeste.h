#pragma once
// The commission tests' fixture: the receivables' set-up plus sales orders whose commission was
// generated, removed with the test's company.

#include <string>

#include "finance/receber/tests/ReceberTeste.h"

namespace qv::finance::teste {

class ComissaoDbTest : public ReceberDbTest {
 protected:
  void TearDown() override {
    if (dao_) {
      try {
        Executa({"DELETE FROM pedido WHERE ped_cd_empresa = " + E()});
      } catch (...) {
      }
    }
    ReceberDbTest::TearDown();
  }

  std::int64_t Pedido(int numero) {
    return std::stoll(Insere("INSERT INTO pedido (ped_cd_empresa, ped_cd_numeropedido, ped_dt_emissao, ped_fl_geroucomissao) "
                             "VALUES (" + E() + ", " + std::to_string(numero) + ", current_date, 'S') RETURNING "
                             "ped_cd_pedido"));
  }
};

}  // namespace qv::finance::teste
