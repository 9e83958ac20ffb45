/*
 * Checks where the company list comes from: first from a real server while there is no list file,
 * then from a file whose one row differs from the server's. Both loads go into the same dataset,
 * so the second also shows that loading replaces the rows already there.
 */
#include "app/login/ListaEmpresas.h"

#include <gtest/gtest.h>

#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"

using qv::app::TListaEmpresas;

TEST(ListaEmpresas, WithoutTheFileTheServerCompaniesAreOfferedAndTheFileWinsOverThem) {
  QV_REQUIRE_SERVER(env);
  qv::datamodel::RegistraMapeamento();
  qvnettest::ConexaoTeste con(*env, "qv_lista_empresas");
  // Carrega takes no connection as an argument, so the test's own is put in place as the shared
  // instance first.
  qv::core::TDAOConexao::SetInstancia(con.dao.get());
  qv::data::DataSet lista;
  ASSERT_TRUE(TListaEmpresas::Carrega(lista));
  ASSERT_TRUE(lista.Locate("EMPRESA", {qv::data::Variant(std::int64_t{1})})) << "the seeded company";
  EXPECT_EQ(lista.FieldByName("RAZAO").AsString(), "EMPRESA TESTE LTDA");
  EXPECT_EQ(lista.FieldByName("CNPJ").AsString(), "11.222.333/0001-81");
  EXPECT_EQ(lista.FieldByName("TENANTE").AsInteger(), 1);
  EXPECT_TRUE(lista.FieldByName("REDE").IsNull()) << "before a login the server tells a company's names and document only";

  qv::data::DataSet arquivo;
  TListaEmpresas::CriaCampos(arquivo);
  arquivo.Append();
  arquivo.FieldByName("EMPRESA").SetValue(qv::data::Variant(std::int64_t{42}));
  arquivo.FieldByName("RAZAO").SetAsString("SO ESTA");
  arquivo.FieldByName("TENANTE").SetValue(qv::data::Variant(std::int64_t{3}));
  arquivo.Post();
  std::filesystem::create_directories(TListaEmpresas::Arquivo().parent_path());
  arquivo.SaveToFile(TListaEmpresas::Arquivo());
  ASSERT_TRUE(TListaEmpresas::Carrega(lista));
  // Company 42 alone: nothing of the server's company 1 is left from the first load.
  ASSERT_EQ(lista.RecordCount(), 1);
  EXPECT_EQ(lista.FieldByName("RAZAO").AsString(), "SO ESTA");
  EXPECT_EQ(lista.FieldByName("TENANTE").AsInteger(), 3);
  // Cleared while con is still alive, as con owns the object the instance points at.
  qv::core::TDAOConexao::SetInstancia(nullptr);
}
