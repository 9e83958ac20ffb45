/*
 * Compares the provider manager's table with a text list of classes, then probes its lookup with
 * chosen pairs of provider and version. The first test turns both sides into the same four strings
 * (provider, versions, class, base) and compares them as multisets, so row order does not matter
 * but a repeated row does. The helpers therefore have to spell versions and bases exactly as the
 * list does.
 */
#include "nfse/provider/core/ProviderManager.h"

#include "engines/core/comp/MotorDFe.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

namespace nfsex_provider_manager_test {

using namespace nfse::provider;
using nfse::provider::NFSeXConversao::ProvedorToNome;
using nfse::provider::NFSeXConversao::VersaoNFSeToStr;

std::string Base(TBaseProvedor b) {
  switch (b) {
    case bpPadraoNacional: return "national";
    case bpAbrasfV1: return "v1";
    case bpAbrasfV2: return "v2";
    case bpProprio: return "own";
  }
  // A question mark cannot match the word pattern the list is read with, so a base not named above
  // shows up as a difference.
  return "?";
}

// Versoes is a bit mask indexed by the version enumerator, and 0 means no restriction. With the
// bits of ve100 and ve202 set, the text is "1.00, 2.02".
std::string VersoesDaLinha(const TLinhaProvedor& l) {
  if (l.Versoes == 0) return "any version";
  std::string texto;
  for (int v = ve100; v <= ve204; ++v)
    if (l.Versoes & (1u << v)) texto += (texto.empty() ? "" : ", ") + VersaoNFSeToStr(static_cast<TVersaoNFSe>(v));
  return texto;
}

// The published list of classes, one provider a line: "`proX`: 1.00 `Classe` (v1); 2.02 `Classe202` (v2)".
TEST(ProviderManager, ATabelaTemExatamenteAsClassesDaLista) {
  std::ifstream arq(QV_NFSE_PROVIDER_DATA "/provedores.txt");
  ASSERT_TRUE(arq);
  using Linha = std::tuple<std::string, std::string, std::string, std::string>;
  std::multiset<Linha> esperadas, tabela;
  const std::regex provedor(R"(^`(\w+)`: (.*)$)"), classe(R"(^(.*?) `(\w+)` \((\w+)\)$)");
  std::string linha;
  while (std::getline(arq, linha)) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(linha, m, provedor)) << linha;
    std::stringstream resto(m[2].str());
    for (std::string parte; std::getline(resto, parte, ';');) {
      // Splitting at the semicolon leaves a space before the second class, and the lazy first
      // group would keep it: " 2.02" would not equal the table's "2.02".
      if (parte.starts_with(' ')) parte.erase(0, 1);
      std::smatch c;
      ASSERT_TRUE(std::regex_match(parte, c, classe)) << parte;
      esperadas.emplace(m[1].str(), c[1].str(), c[2].str(), c[3].str());
    }
  }
  for (const auto& l : TNFSeXProviderManager::Tabela())
    tabela.emplace(ProvedorToNome(l.Provedor), VersoesDaLinha(l), l.Classe, Base(l.Base));
  // Pins the count too, so a row lost from both the list and the table still fails.
  EXPECT_EQ(esperadas.size(), 166u);
  EXPECT_EQ(tabela, esperadas);
}

TEST(ProviderManager, OParEscolheAClasseOuNenhuma) {
  struct Caso {
    TnfseProvedor provedor;
    TVersaoNFSe versao;
    const char* classe;  // nullptr: no class
  };
  // proFuturize finds one class under two versions, while proBetha has a class for ve100 and for
  // ve202 but none for ve200.
  const Caso casos[] = {
      {proNenhum, ve100, nullptr},
      {proBetha, ve100, "TNFSeProviderBetha"},
      {proBetha, ve202, "TNFSeProviderBetha202"},
      {proBetha, ve200, nullptr},
      {proSmarAPD, ve204, "TNFSeProviderSmarAPD204"},
      {proSmarAPD, ve202, nullptr},
      {proIPM, ve102, nullptr},
      {proFuturize, ve100, "TNFSeProviderFuturize202"},
      {proFuturize, ve202, "TNFSeProviderFuturize202"},
      {proTinus, ve101, "TNFSeProviderTinus"},
  };
  TMotorDFe dono;
  for (const auto& c : casos) {
    const TLinhaProvedor* l = TNFSeXProviderManager::Linha(c.provedor, c.versao);
    SCOPED_TRACE(ProvedorToNome(c.provedor) + " " + VersaoNFSeToStr(c.versao));
    if (c.classe == nullptr) {
      EXPECT_EQ(l, nullptr);
    } else {
      ASSERT_NE(l, nullptr);
      EXPECT_STREQ(l->Classe, c.classe);
    }
    // No unit is built yet: every pair gives an empty reference.
    EXPECT_EQ(TNFSeXProviderManager::GetProvider(dono, c.provedor, c.versao), nullptr);
  }
}

}  // namespace nfsex_provider_manager_test
