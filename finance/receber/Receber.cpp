#include "finance/receber/Receber.h"

#include "core/data/RegistroClasses.h"
#include "finance/Estorno.h"
#include "finance/receber/Cartao.h"
#include "finance/receber/CarteiraDigital.h"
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
  TEstorno::SetEstornoTituloReceber([](std::int64_t codigo) { TTituloReceber::Estorna(codigo); });
  SetFabricaDevolucaoPix([] { return std::make_unique<TTovanelServicePix>(TTovanelServicePix::DaEmpresa()); });
}

}  // namespace qv::finance
