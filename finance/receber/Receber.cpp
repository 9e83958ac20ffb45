/*
 * Connects the receivable classes to the rest of the program: classes are registered by name, and
 * two callbacks are installed for title reversal and Pix refunds. The callbacks let other code
 * reach titles and the Pix service through hooks rather than directly.
 */
#include "finance/receber/Receber.h"

#include "core/base/Erros.h"
#include "core/data/RegistroClasses.h"
#include "finance/Estorno.h"
#include "finance/receber/Cartao.h"
#include "finance/receber/CarteiraDigital.h"
#include "finance/receber/OrigemNFSeTitulo.h"
#include "finance/receber/PessoaCredito.h"
#include "finance/receber/TituloReceber.h"
#include "finance/receber/TovanelServicePix.h"

namespace qv::finance {

void RegistraClassesReceber() {
  using qv::core::TRegistroClasses;
  TRegistroClasses::Registra<TCartao>("TCartao");
  TRegistroClasses::Registra<TAdministradora>("TAdministradora");
  TRegistroClasses::Registra<TCarteiraDigital>("TCarteiraDigital");
  TRegistroClasses::Registra<TPessoaCredito>("TPessoaCredito");
  TRegistroClasses::Registra<TTituloReceber>("TTituloReceber");
  // An NFS-e issued from a title writes its key into it.
  OrigemNFSeTituloReceber();
  // The title is read before the reversal, and a code of 0 or less fails without a read. Throwing
  // lets the caller know that nothing was reversed.
  TEstorno::SetEstornoTituloReceber([](std::int64_t codigo) {
    // A movement whose title is gone is not reversed in silence.
    TTituloReceber titulo;
    if (codigo <= 0 || !titulo.Read(std::to_string(codigo)) || titulo.GetCampo("CODIGO").AsInt64() <= 0)
      throw qv::core::AppError("O título a receber deste movimento não foi encontrado.", "Estorno não realizado.");
    TTituloReceber::Estorna(codigo);
  });
  // Each call builds a new service from DaEmpresa, so no instance is shared between refunds.
  SetFabricaDevolucaoPix([] { return std::make_unique<TTovanelServicePix>(TTovanelServicePix::DaEmpresa()); });
}

}  // namespace qv::finance
