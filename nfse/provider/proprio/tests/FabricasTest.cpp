#include "nfse/provider/abrasf/Unidades.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/ProviderManager.h"
#include "nfse/provider/nacional/Registro.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace nfsex_fabricas_test {

using namespace nfse::provider;

// The program hooks in the three layout libraries at start (app/main.cpp); so does this test. A row still
// without its factory would leave its municipalities with "no provider" at the first emission, which no
// other test would notice for a class nobody exercises by hand.
TEST(Fabricas, AllOneHundredAndSixtySixRowsHaveTheirFactory) {
  unidades::RegistrarUnidades();
  nacional::RegistrarPadraoNacional();
  proprias::RegistrarUnidadesProprias();
  std::set<std::string> semFabrica;
  TMotorNFSeX dono;
  ASSERT_EQ(TNFSeXProviderManager::Tabela().size(), 166u);
  for (const auto& l : TNFSeXProviderManager::Tabela()) {
    int versao = ve100;
    while (l.Versoes != 0 && !l.Serve(static_cast<TVersaoNFSe>(versao))) ++versao;
    const auto v = static_cast<TVersaoNFSe>(versao);
    ASSERT_EQ(TNFSeXProviderManager::Linha(l.Provedor, v), &l) << l.Classe;
    if (TNFSeXProviderManager::GetProvider(dono, l.Provedor, v) == nullptr) semFabrica.insert(l.Classe);
  }
  EXPECT_EQ(semFabrica, std::set<std::string>{});
}

}  // namespace nfsex_fabricas_test
