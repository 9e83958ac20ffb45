/*
 * Checks the conversions between mapped objects, data sets, plain structs and JSON, plus the
 * UPDATE text built from a mapped object. The fixture installs a small hand-written field map
 * before each test, and the object tests get their columns, types and table from it. The struct
 * test takes another road, a list of properties that each carry a name, a reader and a writer. SQL
 * and JSON are compared as whole strings, so field order and spacing count.
 */
#include "core/base/Erros.h"
#include "core/data/ConverteDataSet.h"
#include "core/data/Dao.h"
#include "core/data/Mapeamento.h"
#include "core/data/ObjectParse.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace qv::core;

namespace {

// A key field is also a required one, and a size is given to string fields alone. A `tabela` other
// than "item" makes the field a joined one, which updates must refuse.
TCampos Campo(const char* prop, const char* col, TFieldType tipo, bool key = false, const char* tabela = "item") {
  TCampos c;
  c.SetNomeClasse("TItemT");
  c.SetNomeCampo(prop);
  c.SetNomeBancoDados(col);
  c.SetTipoCampo(tipo);
  c.SetTabela(tabela);
  c.Setkey(key);
  c.Setrequerido(key);
  c.SetSize(tipo == ftString ? 20 : 0);
  return c;
}

class MapaItem : public IMapeamento {
 public:
  std::vector<TCampos> GetCamposClasse(std::string_view nome) const override {
    if (nome != "TItemT") return {};
    return {Campo("CODIGO", "ite_cd", ftInteger, true), Campo("NOME", "ite_ds", ftString),
            Campo("VALOR", "ite_vl", ftFloat), Campo("GRUPO", "gru_ds", ftString, false, "grupo")};
  }
  TProperty GetGeneratorClasse(std::string_view) const override { return {}; }
  bool ClasseMapeada(std::string_view nome) const override { return nome == "TItemT"; }
};

class TItemT : public TClasseBase {
 public:
  TItemT() : TClasseBase("TItemT") {}
};

class ConversoresTest : public ::testing::Test {
 protected:
  // The map has to be in place before the test body, where the TItemT objects are built.
  void SetUp() override { SetMapeamento(std::make_shared<MapaItem>()); }
};

TEST_F(ConversoresTest, DaoUpdateSetsOnlyGivenValuesAndBuildsTheConditionFromCodes) {
  TItemT obj;
  // VALOR is Null, so it is left out of SET instead of being written as NULL. In the condition the
  // first code gives `ite_cd = 1` and the second wraps "x" as '%x%'.
  EXPECT_EQ(TDao<TItemT>::MontaUpdate(obj, {"NOME", "VALOR"}, {Variant("O'Brien"), Variant::Null()}, {"CODIGO", "NOME"},
                                      {static_cast<int>(tcIgual), static_cast<int>(tcLike)},
                                      {Variant(1), Variant("x")}),
            "UPDATE item SET ite_ds = 'O''Brien' WHERE ite_cd = 1 AND COALESCE(ite_ds,'') LIKE '%x%'");
  // With its one value Null nothing is left to set, so the answer is an empty string and not a
  // broken UPDATE.
  EXPECT_EQ(TDao<TItemT>::MontaUpdate(obj, {"NOME"}, {Variant::Null()}, {}, {}, {}), "");
  // Joined display fields are never written, and unknown names are refused.
  EXPECT_THROW(TDao<TItemT>::MontaUpdate(obj, {"GRUPO"}, {Variant("g")}, {}, {}, {}), AppError);
  EXPECT_THROW(TDao<TItemT>::MontaUpdate(obj, {"NOME"}, {Variant("g")}, {"NADA"}, {0}, {1}), AppError);
}

TEST_F(ConversoresTest, ObjectParseCopiesValuesAndAppendsRows) {
  TItemT a;
  a.SetCampo("CODIGO", 3);
  a.SetCampo("NOME", "abc");
  auto b = TObjectParse<TItemT>::ObjectClone(a);
  EXPECT_EQ(b->GetCampo("NOME").AsString(), "abc");
  // The clone takes the current values, but its old value starts out Null.
  EXPECT_TRUE(b->GetCampos(1).ValorOld().IsNull());

  qv::data::DataSet ds;
  ds.AddFieldDef("CODIGO", ftInteger);
  ds.AddFieldDef("NOME", ftString, 20);
  ds.CreateDataSet();
  // Each call adds a row. The data set has columns for just two of the four mapped fields, and the
  // others do not stop the copy.
  TObjectParse<TItemT>::ObjectToClientDataSet(a, ds);
  TObjectParse<TItemT>::ObjectToClientDataSet(*b, ds);
  EXPECT_EQ(ds.RecordCount(), 2);
  auto lista = TObjectParse<TItemT>::ClientDatasetToList(ds);
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[1]->GetCampo("CODIGO"), Variant(3));
}

struct Modelo {
  std::string nome;
  std::int64_t idade = 0;
};

}  // namespace

// A specialization must be declared in a namespace that encloses the template, so the anonymous
// namespace is closed before it and reopened after.
template <>
struct qv::core::Reflect<Modelo> {
  static std::vector<PropriedadeReflect<Modelo>> Propriedades() {
    return {{"Nome", [](const Modelo& m) { return Variant(m.nome); }, [](Modelo& m, const Variant& v) { m.nome = v.AsString(); }},
            {"Idade", [](const Modelo& m) { return Variant(m.idade); },
             [](Modelo& m, const Variant& v) { m.idade = v.IsEmptyOrNull() ? 0 : v.AsInt64(); }}};
  }
};

namespace {

TEST_F(ConversoresTest, ModelRowsAndJsonOfTheLastRow) {
  qv::data::DataSet ds;
  ds.AddFieldDef("NOME", ftString, 20);
  // The column is "idade" and the property "Idade": names match whatever their case, and the JSON
  // below keeps the column's spelling.
  ds.AddFieldDef("idade", ftInteger);
  ds.AddFieldDef("DATA", ftDate);
  ds.CreateDataSet();
  EXPECT_TRUE(TConverteDataSet::Converte(ds).is_null());
  Modelo a{"Ana", 30};
  TObjectToClientDataSet<Modelo>::Add(&a, ds);
  Modelo b{"Bia", 40};
  TObjectToClientDataSet<Modelo>::Add(&b, ds);
  ASSERT_EQ(ds.RecordCount(), 2);
  // New reads the current row, so the cursor goes back to Ana first. The JSON still shows Bia, the
  // last row, with its keys in the order the fields were defined.
  ds.First();
  EXPECT_EQ(TObjectToClientDataSet<Modelo>::New(ds).nome, "Ana");
  EXPECT_EQ(TConverteDataSet::Converte(ds).dump(), R"({"NOME":"Bia","idade":40,"DATA":null})");

  qv::data::DataSet blob;
  blob.AddFieldDef("B", ftBlob);
  blob.CreateDataSet();
  blob.Append();
  blob.Post();
  // The blob column is refused even though its one row holds no value.
  EXPECT_THROW(TConverteDataSet::Converte(blob), AppError);
}

}  // namespace
