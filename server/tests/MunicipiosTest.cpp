// The server's municipality table and the program's come from one file: the fixture's database
// holds every row of it (that the migration carries the file whole is checked beside the other
// shipped tables).
#include "platform/text/Arquivo.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace {

const std::string kTabela = QV_PROJETO "/data/municipios-ibge.csv";

}  // namespace

TEST(Municipios, TheServerHoldsEveryRowOfTheShippedTable) {
  QV_REQUIRE_SERVER(env);
  std::map<std::string, std::string> servidor;
  for (const auto& l : qvtest::ownerSql(*env, "SELECT mun_cd_municipio, mun_ds_municipio || ';' || mun_ds_uf "
                                              "FROM auxiliares.municipio WHERE mun_cd_municipio BETWEEN 1000000 AND 5999999"))
    servidor[l[0]] = l[1];
  std::istringstream tabela(qv::text::LeArquivo(kTabela).value_or(""));
  std::string linha;
  std::getline(tabela, linha);  // header
  int linhas = 0;
  while (std::getline(tabela, linha)) {
    ++linhas;
    const auto a = linha.find(';');
    const auto c = linha.rfind(';');
    EXPECT_EQ(servidor[linha.substr(0, a)], linha.substr(a + 1, c - a - 1)) << linha;
  }
  EXPECT_EQ(linhas, 5570);
  const auto sp = qvtest::ownerSql(*env, "SELECT mun_ds_estado FROM auxiliares.municipio WHERE mun_cd_municipio = 3550308");
  ASSERT_EQ(sp.size(), 1u);
  EXPECT_EQ(sp[0][0], "São Paulo");
}
