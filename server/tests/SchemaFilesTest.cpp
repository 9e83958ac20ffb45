// A schema or seed file may already be applied to a database once it has left this repository, and
// the server refuses to start against a database where an applied file's text has since changed.
// Every file is listed with its digest in schema/publicados.sha256 (sha256sum's format): a change
// goes into a new file, whose line is added to the list.
#include "server/Migrator.h"
#include "server/Database.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace {

TEST(SchemaFiles, APublishedFileIsNeverEdited) {
  const std::filesystem::path raiz = QV_PROJETO "/server";
  std::map<std::string, std::string> publicados;  // path under server/ -> digest
  std::ifstream lista(raiz / "schema/publicados.sha256");
  ASSERT_TRUE(lista) << "schema/publicados.sha256 is missing";
  for (std::string linha; std::getline(lista, linha);)
    if (linha.size() > 66) publicados[linha.substr(66)] = linha.substr(0, 64);
  for (const char* pasta : {"schema", "schema/pos", "seed"}) {
    for (const auto& e : std::filesystem::directory_iterator(raiz / pasta)) {
      if (!qvserver::Migrator::isMigration(e.path())) continue;
      const std::string nome = std::string(pasta) + "/" + e.path().filename().string();
      const auto it = publicados.find(nome);
      if (it == publicados.end()) {
        ADD_FAILURE() << nome << " is new: append `sha256sum " << nome << "` (run in server/) to schema/publicados.sha256";
        continue;
      }
      EXPECT_EQ(qvserver::Migrator::digest(e.path()), it->second)
          << nome << " changed after it was published: restore it and put the change in a new file";
      publicados.erase(it);
    }
  }
  for (const auto& [nome, digest] : publicados) ADD_FAILURE() << nome << " is listed but gone: a published file stays";
}

// Taken for an empty file, an unreadable one would be recorded as applied without its statements.
TEST(SchemaFiles, AFileThatCannotBeReadIsAnErrorAndNotAnEmptyFile) {
  const auto pasta = std::filesystem::temp_directory_path() / ("qvschema_" + std::to_string(::getpid()));
  std::filesystem::create_directories(pasta / "0001_pasta.sql");
  for (const auto& ilegivel : {pasta / "0000_sumiu.sql", pasta / "0001_pasta.sql"})
    EXPECT_THROW(qvserver::Migrator::digest(ilegivel), std::runtime_error) << ilegivel;
  std::filesystem::remove_all(pasta);
}

// A file that puts a unique key over rows that already repeat fails naming itself, the key and the
// repeated values, in Portuguese; once the rows are put right, it applies.
TEST(SchemaFiles, AUniqueKeyOverRepeatedRowsNamesTheFileAndTheKey) {
  const auto* env = qvtest::serverEnv();
  if (!env) GTEST_SKIP() << "no server environment";
  const std::string tabela = qvtest::uniqueName("numeros");
  qvtest::ownerSql(*env, "CREATE TABLE public." + tabela + " (serie int, numero int)");
  qvtest::ownerSql(*env, "INSERT INTO public." + tabela + " VALUES (1, 100), (1, 100), (1, 101)");
  const auto pasta = std::filesystem::temp_directory_path() / qvtest::uniqueName("esquema");
  std::filesystem::create_directories(pasta);
  std::ofstream(pasta / "0001_numero_unico.sql")
      << "CREATE UNIQUE INDEX " << tabela << "_unico ON public." << tabela << " (serie, numero);\n";
  qvserver::Database db(env->pgDsn, qvserver::DatabaseLimits{});
  qvserver::Migrator m(db);
  const std::string tag = qvtest::uniqueName("teste");
  try {
    m.apply(pasta.string(), tag);
    ADD_FAILURE() << "applied over repeated rows";
  } catch (const std::exception& e) {
    const std::string mensagem = e.what();
    for (const std::string parte : {tag + "/0001_numero_unico.sql", std::string("linhas duplicadas"),
                                    std::string("(serie, numero)=(1, 100)"), std::string("Corrija")})
      EXPECT_NE(mensagem.find(parte), std::string::npos) << parte << " in: " << mensagem;
  }
  qvtest::ownerSql(*env, "DELETE FROM public." + tabela + " WHERE ctid IN (SELECT max(ctid) FROM public." + tabela +
                             " GROUP BY serie, numero HAVING count(*) > 1)");
  EXPECT_EQ(m.apply(pasta.string(), tag), std::vector<std::string>{"0001_numero_unico.sql"});
  qvtest::ownerSql(*env, "DROP TABLE public." + tabela);
  qvtest::ownerSql(*env, "DELETE FROM public.quorvane_migracao WHERE origem = '" + tag + "'");
  std::filesystem::remove_all(pasta);
}

// The next key a fixture or a program insert asks of the database: from the key's own sequence where
// its default draws one (the highest key plus one there is a number the sequence hands out later),
// the highest plus one elsewhere.
TEST(SchemaFiles, TheNextKeyOfATableWithASequenceComesFromItsSequence) {
  const auto* env = qvtest::serverEnv();
  if (!env) GTEST_SKIP() << "no server environment";
  const std::string comSequencia = qvtest::uniqueName("chaves"), semSequencia = qvtest::uniqueName("chaves");
  qvtest::ownerSql(*env, "CREATE TABLE public." + comSequencia + " (k bigserial PRIMARY KEY, d text); "
                         "CREATE TABLE public." + semSequencia + " (k bigint PRIMARY KEY); "
                         "INSERT INTO public." + comSequencia + " (d) VALUES ('a'), ('b'); "
                         "INSERT INTO public." + semSequencia + " VALUES (7)");
  auto chave = [&](const std::string& tabela) {
    return qvtest::ownerSql(*env, "SELECT public.chave_seguinte('public." + tabela + "', 'k')").at(0).at(0);
  };
  // The sequence's third count, as the column's default (still nextval: the table is not yet one
  // whose keys the database draws) gives it.
  EXPECT_EQ(chave(comSequencia), "3");
  qvtest::ownerSql(*env, "INSERT INTO public." + comSequencia + " (k, d) VALUES (3, 'pela chave'); "
                         "INSERT INTO public." + comSequencia + " (d) VALUES ('pela sequencia')");
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT string_agg(k::text, ',' ORDER BY k) FROM public." + comSequencia).at(0).at(0),
            "1,2,3,4");
  EXPECT_EQ(chave(semSequencia), "8");
  qvtest::ownerSql(*env, "DROP TABLE public." + comSequencia + "; DROP TABLE public." + semSequencia);
}

}  // namespace
