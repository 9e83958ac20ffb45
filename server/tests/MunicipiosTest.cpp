// The server's municipality table and the program's come from one file: the migration carries the
// shipped table whole, and the fixture's database holds every row of it.
#include "platform/text/Arquivo.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace {

const std::string kTabela = QV_PROJETO "/data/municipios-ibge.csv";

}  // namespace

TEST(Municipios, TheMigrationCarriesTheShippedTableWhole) {
  const std::string sql = qv::text::LeArquivo(QV_PROJETO "/server/schema/pos/0070_municipios_ibge.sql").value_or("");
  const std::string abre = "VALUES ($municipios$\n";
  const auto inicio = sql.find(abre);
  ASSERT_NE(inicio, std::string::npos);
  const auto fim = sql.find("$municipios$", inicio + abre.size());
  ASSERT_NE(fim, std::string::npos);
  EXPECT_EQ(sql.substr(inicio + abre.size(), fim - inicio - abre.size()), qv::text::LeArquivo(kTabela).value_or(""))
      << "run scripts/municipios-sql into a new schema file after changing the table";
}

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
