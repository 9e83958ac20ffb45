// The table of what every endpoint spends names every route the server registers, found in the
// server's own sources, and the README's table shows every row.
#include "server/Budgets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

std::string Le(const std::filesystem::path& p) {
  std::ifstream in(p);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Budgets, EveryRouteHasItsRow) {
  std::set<std::string> linhas;
  for (const auto& e : qvserver::budgets::kEndpoints) EXPECT_TRUE(linhas.insert(std::string(e.endpoint)).second) << e.endpoint;
  const std::filesystem::path servidor = std::filesystem::path(QV_PROJETO) / "server";
  // A route: `http.Post(prefix + "x"`, `http->Get(prefix + "x"`, or a tax file's `rota("x"`.
  const std::regex rota(R"re((?:(?:Post|Get|Put|Delete|Patch)\(prefix \+ |\brota\()"([^"]+)")re");
  std::set<std::string> achadas;
  for (const auto& f : std::filesystem::recursive_directory_iterator(servidor)) {
    if (!f.is_regular_file() || f.path().extension() != ".cpp") continue;
    if (f.path().string().find("/tests/") != std::string::npos) continue;
    const std::string texto = Le(f.path());
    for (std::sregex_iterator m(texto.begin(), texto.end(), rota), fim; m != fim; ++m) achadas.insert((*m)[1].str());
  }
  EXPECT_GE(achadas.size(), 20u) << "the routes were found";
  for (const auto& r : achadas) EXPECT_TRUE(linhas.count(r)) << r << " has no row in Budgets.h";
  for (const auto& l : linhas) EXPECT_TRUE(achadas.count(l)) << l << " is a row of no route";
  const std::string leiame = Le(servidor / "README.md");
  for (const auto& l : linhas) EXPECT_NE(leiame.find("| `" + l + "` |"), std::string::npos) << l << " not in README.md";
}

}  // namespace
