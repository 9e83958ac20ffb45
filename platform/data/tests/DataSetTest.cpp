#include "platform/data/DataSet.h"
#include "platform/data/DataSetVivo.h"

#include "platform/data/OrigemDados.h"
#include "platform/text/Arquivo.h"

#include <gtest/gtest.h>

#include "tests/support/LocaleBrasil.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>

using namespace qv::data;

namespace {

void CriaClientes(DataSet& ds) {
  ds.AddFieldDef("CODIGO", ftInteger, 0, true);
  ds.AddFieldDef("NOME", ftString, 10);
  ds.AddFieldDef("SALDO", ftCurrency);
  ds.AddFieldDef("NASCIMENTO", ftDate);
  ds.CreateDataSet();
  struct Linha {
    int codigo;
    const char* nome;
    const char* saldo;
    const char* nascimento;
  };
  const Linha linhas[] = {{3, "Carla", "10.50", "01/02/1990"},
                          {1, "Ana", "2.25", ""},
                          {2, "Bruno", "", "2001-12-31"}};
  for (const auto& l : linhas) {
    ds.Append();
    ds.FieldByName("CODIGO").SetValue(l.codigo);
    ds.FieldByName("NOME").SetValue(l.nome);
    ds.FieldByName("SALDO").SetAsString(l.saldo);
    ds.FieldByName("NASCIMENTO").SetAsString(l.nascimento);
    ds.Post();
  }
}

std::vector<std::int64_t> Codigos(DataSet& ds) {
  std::vector<std::int64_t> out;
  for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(ds.FieldByName("codigo").AsInteger());
  return out;
}

struct Contador : DataSetObserver {
  int mudancas = 0;
  int estados = 0;
  void DataSetChanged(DataSet&) override { ++mudancas; }
  void StateChanged(DataSet&) override { ++estados; }
};

}  // namespace

// A window's page that observes the window's dataset goes after it (the window's members go before its
// child widgets): letting go of a dataset that is gone touches nothing, one still standing loses its
// observer.
TEST(DataSetTest, AnObserverLetGoAfterItsDatasetTouchesNothing) {
  Contador observador;
  auto ds = std::make_unique<DataSet>();
  ds->AddFieldDef("A", TFieldType::ftString, 10);
  ds->CreateDataSet();
  ds->AddObserver(&observador);
  ds->EmptyDataSet();
  ASSERT_EQ(observador.mudancas, 1);
  EXPECT_TRUE(DataSetVivo(ds.get()));
  SoltaObservador(*ds, observador);
  ds->EmptyDataSet();
  EXPECT_EQ(observador.mudancas, 1) << "let go, it hears nothing";
  const DataSet* endereco = ds.get();
  ds.reset();
  EXPECT_FALSE(DataSetVivo(endereco));
  EXPECT_FALSE(DataSetVivo(nullptr));
}

TEST(DataSetTest, StatesPostCancelAndTypedFields) {
  DataSet ds;
  CriaClientes(ds);
  EXPECT_EQ(ds.RecordCount(), 3);
  EXPECT_EQ(ds.State(), DataSetState::dsBrowse);
  EXPECT_THROW(ds.FieldByName("NOME").SetValue("x"), DataError);  // browse state

  ds.First();
  ds.Edit();
  EXPECT_EQ(ds.State(), DataSetState::dsEdit);
  ds.FieldByName("NOME").SetValue("Bia");
  // A text longer than its field is refused, never cut; the value set before stays.
  EXPECT_THROW(ds.FieldByName("NOME").SetValue("Nome comprido demais"), DataError);
  EXPECT_EQ(ds.FieldByName("NOME").AsString(), "Bia");
  ds.Cancel();
  EXPECT_EQ(ds.FieldByName("NOME").AsString(), "Carla");

  ds.Edit();
  ds.FieldByName("NOME").SetValue("Açaí çãõéü");  // the size counts characters, not bytes
  ds.Post();
  EXPECT_EQ(ds.FieldByName("NOME").AsString(), "Açaí çãõéü");

  // Null reads as 0 / "" through the typed readers, and stays Null as a value.
  ds.Locate("CODIGO", {2});
  EXPECT_TRUE(ds.FieldByName("SALDO").IsNull());
  EXPECT_EQ(ds.FieldByName("SALDO").AsCurrency(), Currency());
  EXPECT_EQ(ds.FieldByName("NASCIMENTO").AsDate(), Date(2001, 12, 31));

  ds.Edit();
  EXPECT_THROW(ds.FieldByName("CODIGO").SetValue("doze"), DataError);
  EXPECT_THROW(ds.FieldByName("NASCIMENTO").SetValue("31/02/2001"), DataError);
  ds.FieldByName("CODIGO").SetValue(" ");  // blank text empties a number field
  EXPECT_THROW(ds.Post(), DataError);      // required
  ds.Cancel();

  // Moving the cursor posts a pending edit instead of losing it.
  ds.Edit();
  ds.FieldByName("NOME").SetValue("Bia");
  ds.First();
  EXPECT_EQ(ds.State(), DataSetState::dsBrowse);
  EXPECT_TRUE(ds.Locate("NOME", {"Bia"}));
}

TEST(DataSetTest, CursorInsertAndDelete) {
  DataSet ds;
  CriaClientes(ds);
  EXPECT_EQ(Codigos(ds), (std::vector<std::int64_t>{3, 1, 2}));
  ds.First();
  EXPECT_TRUE(ds.Bof());
  ds.Next();
  ds.Insert();  // before the current row
  ds.FieldByName("CODIGO").SetValue(9);
  ds.Post();
  EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), 9);
  EXPECT_EQ(ds.RecNo(), 2);
  EXPECT_EQ(Codigos(ds), (std::vector<std::int64_t>{3, 9, 1, 2}));
  ds.Last();
  ds.Delete();
  EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), 1);  // the previous row becomes current
  ds.EmptyDataSet();
  EXPECT_TRUE(ds.IsEmpty());
  EXPECT_TRUE(ds.Eof());
  EXPECT_THROW(ds.Delete(), DataError);
  EXPECT_TRUE(ds.FieldByName("NOME").IsNull());
}

// A record's keys past 2^53 (the last of a network's space are near 2^63) stay apart: sorted, found,
// the greatest of them, each the row it is.
TEST(DataSetTest, KeysPastTwoToTheFiftyThreeKeepTheirRows) {
  DataSet ds;
  ds.AddFieldDef("CODIGO", ftLargeint, 0, true);
  ds.AddFieldDef("NOME", ftString, 10);
  ds.CreateDataSet();
  const std::int64_t k = (std::int64_t{2147483647} << 32) | 4294967293;
  for (const auto& [codigo, nome] : {std::pair{k + 2, "C"}, std::pair{k, "A"}, std::pair{k + 1, "B"}}) {
    ds.Append();
    ds.FieldByName("CODIGO").SetValue(Variant(codigo));
    ds.FieldByName("NOME").SetValue(Variant(nome));
    ds.Post();
  }
  ds.SetIndexFieldNames("CODIGO");
  EXPECT_EQ(Codigos(ds), (std::vector<std::int64_t>{k, k + 1, k + 2}));
  ASSERT_TRUE(ds.Locate("CODIGO", {Variant(k + 1)}));
  EXPECT_EQ(ds.FieldByName("NOME").AsString(), "B");
  ASSERT_TRUE(ds.Locate("CODIGO", {Variant(std::to_string(k + 2))}));
  EXPECT_EQ(ds.FieldByName("NOME").AsString(), "C");
  EXPECT_EQ(ds.Maximo("CODIGO").AsInt64(), k + 2);
  EXPECT_EQ(ds.Minimo("CODIGO").AsInt64(), k);
}

TEST(DataSetTest, LocateFilterSortAndAggregates) {
  DataSet ds;
  CriaClientes(ds);
  EXPECT_NE(ds.FindField("nome"), nullptr);  // field names ignore case
  EXPECT_EQ(ds.FindField("INEXISTENTE"), nullptr);
  EXPECT_THROW(ds.FieldByName("INEXISTENTE"), DataError);

  EXPECT_TRUE(ds.Locate("CODIGO", {"1"}));  // loose: text against integer
  EXPECT_EQ(ds.FieldByName("NOME").AsString(), "Ana");
  EXPECT_FALSE(ds.Locate("NOME", {"ana"}));
  EXPECT_TRUE(ds.Locate("NOME", {"ana"}, {.CaseInsensitive = true}));
  EXPECT_TRUE(ds.Locate("NOME;CODIGO", {"Car", 3}, {.PartialKey = true}));
  EXPECT_THROW(ds.Locate("NOME;CODIGO", {"x"}), DataError);

  ds.SetIndexFieldNames("NOME");
  EXPECT_EQ(Codigos(ds), (std::vector<std::int64_t>{1, 2, 3}));
  ds.SetIndexFieldNames("CODIGO DESC");
  EXPECT_EQ(Codigos(ds), (std::vector<std::int64_t>{3, 2, 1}));
  EXPECT_THROW(ds.SetIndexFieldNames("NADA"), DataError);
  EXPECT_EQ(ds.IndexFieldNames(), "CODIGO DESC");

  EXPECT_EQ(ds.Soma("SALDO"), Variant(Currency::FromRaw(127500)));
  EXPECT_EQ(ds.Media("SALDO"), Variant(Currency::FromRaw(63750)));  // Nulls are not counted
  EXPECT_EQ(ds.Soma("CODIGO"), Variant(6));
  EXPECT_EQ(ds.Minimo("NASCIMENTO"), Variant(Date(1990, 2, 1)));
  EXPECT_EQ(ds.Maximo("NOME"), Variant("Carla"));
  EXPECT_EQ(ds.Contagem("NASCIMENTO"), 2);
  EXPECT_THROW(ds.Soma("NOME"), DataError);

  ds.SetFilter([](const Registro& r) { return r["CODIGO"].AsInt64() >= 2; });
  ds.SetFiltered(true);
  EXPECT_EQ(ds.RecordCount(), 2);
  EXPECT_EQ(ds.Soma("CODIGO"), Variant(5));
  EXPECT_FALSE(ds.Locate("CODIGO", {1}));  // hidden rows are not found
  ds.Append();
  ds.FieldByName("CODIGO").SetValue(0);  // posted but filtered out
  ds.Post();
  EXPECT_EQ(ds.RecordCount(), 2);
  ds.SetFiltered(false);
  EXPECT_EQ(ds.RecordCount(), 4);
  EXPECT_TRUE(ds.Soma("SALDO") == Variant(Currency::FromRaw(127500)));
}

TEST(DataSetTest, CloneCopiesDefinitionsPresentationAndVisibleRows) {
  DataSet ds;
  CriaClientes(ds);
  ds.FieldByName("SALDO").DisplayLabel = "Saldo";
  ds.FieldByName("SALDO").Tag = 99;
  ds.SetFilter([](const Registro& r) { return r["CODIGO"].AsInt64() != 1; });
  ds.SetFiltered(true);
  DataSet copia;
  copia.CopyFrom(ds);
  EXPECT_EQ(copia.RecordCount(), 2);
  EXPECT_EQ(copia.FieldByName("SALDO").DisplayLabel, "Saldo");
  EXPECT_EQ(copia.FieldByName("SALDO").Tag, 99);
  copia.First();
  copia.Edit();
  copia.FieldByName("NOME").SetValue("Outra");
  copia.Post();
  ds.First();
  EXPECT_EQ(ds.FieldByName("NOME").AsString(), "Carla");  // rows are copies
}

// Loaders append whole answers at once: the rows go through the same conversion and checks as
// SetValue and Post (a stored text longer than its field is kept whole, neither cut nor refused),
// into a sorted and filtered view, with one notification; a refused row leaves everything as it was.
TEST(DataSetTest, AppendRecordsConvertsChecksAndRebuildsTheViewOnce) {
  DataSet ds;
  CriaClientes(ds);
  ds.SetIndexFieldNames("CODIGO DESC");
  ds.SetFilter([](const Registro& r) { return r["CODIGO"].AsInt64() != 5; });
  ds.SetFiltered(true);
  Contador c;
  ds.AddObserver(&c);
  ds.AppendRecords({{"7", "Um nome longo demais", "1,50"}, {5, "Oculto"}, {4, Variant::Null(), Variant::Null(), "2000-01-02"}});
  EXPECT_EQ(c.mudancas, 1);
  EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), 4) << "the cursor is on the last row added";
  EXPECT_EQ(Codigos(ds), (std::vector<std::int64_t>{7, 4, 3, 2, 1}));
  ASSERT_TRUE(ds.Locate("CODIGO", {7}));
  EXPECT_EQ(ds.FieldByName("NOME").AsString(), "Um nome longo demais") << "a load keeps what was stored whole";
  EXPECT_EQ(ds.FieldByName("SALDO").AsCurrency(), Currency::FromRaw(15000));
  EXPECT_TRUE(ds.FieldByName("NASCIMENTO").IsNull());

  const std::vector<std::vector<Variant>> recusados[] = {
      {{8}, {Variant::Null(), "Sem código"}},  // required field empty in row 2
      {{9, "Nome", "não é dinheiro"}},
      {{10, "a", "1", "2000-01-01", "a mais"}},
  };
  for (const auto& linhas : recusados) {
    try {
      ds.AppendRecords(linhas);
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find("na linha " + std::to_string(linhas.size())), std::string::npos) << e.what();
    }
  }
  ds.SetFiltered(false);
  EXPECT_EQ(ds.RecordCount(), 6) << "nothing of a refused batch goes in";
  ds.RemoveObserver(&c);
}

// Slices of one download are gathered by moving their rows: the visible ones, in their order, with
// the values as they were; a dataset of other fields takes them through the append checks, and a
// refused row leaves both as they were.
TEST(DataSetTest, AppendRecordsFromMovesTheVisibleRowsOfAnotherDataset) {
  DataSet destino, fatia;
  CriaClientes(destino);
  CriaClientes(fatia);
  fatia.SetIndexFieldNames("CODIGO");
  fatia.SetFilter([](const Registro& r) { return r["CODIGO"].AsInt64() != 2; });
  fatia.SetFiltered(true);
  Contador c;
  destino.AddObserver(&c);
  destino.AppendRecordsFrom(fatia);
  EXPECT_EQ(c.mudancas, 1);
  EXPECT_EQ(destino.FieldByName("CODIGO").AsInteger(), 3) << "the cursor is on the last row added";
  EXPECT_EQ(destino.FieldByName("SALDO").AsCurrency(), Currency::FromRaw(105000));
  EXPECT_EQ(Codigos(destino), (std::vector<std::int64_t>{3, 1, 2, 1, 3}));
  fatia.SetFiltered(false);
  EXPECT_TRUE(fatia.IsEmpty()) << "the hidden row goes too";
  destino.RemoveObserver(&c);

  DataSet curto;
  curto.AddFieldDef("CODIGO", ftString, 1, true);
  curto.AddFieldDef("NOME", ftString, 3);
  curto.CreateDataSet();
  DataSet outra;
  CriaClientes(outra);
  outra.SetIndexFieldNames("CODIGO");
  curto.AppendRecordsFrom(outra);
  EXPECT_EQ(curto.RecordCount(), 3);
  EXPECT_EQ(curto.FieldByName("CODIGO").AsString(), "3") << "converted to the destination's field";
  EXPECT_EQ(curto.FieldByName("NOME").AsString(), "Carla") << "a load keeps what was stored whole";
  EXPECT_TRUE(outra.IsEmpty());

  DataSet recusa;
  recusa.AddFieldDef("CODIGO", ftInteger, 0, true);
  recusa.AddFieldDef("SALDO", ftCurrency);
  recusa.CreateDataSet();
  DataSet clientes;
  CriaClientes(clientes);
  EXPECT_THROW(recusa.AppendRecordsFrom(clientes), DataError) << "NOME is no money";
  EXPECT_TRUE(recusa.IsEmpty());
  EXPECT_EQ(clientes.RecordCount(), 3);
}

// A field computed for every row (a report's status description) is written where the rows are kept,
// each row read at the cursor: the visible rows get the value, converted as SetValue converts it, the
// hidden ones keep theirs; a view ordered on the field is ordered by the new values after, with one
// notification; a value the field refuses names the field and its row, the rows before it written.
TEST(DataSetTest, AFieldComputedForEveryVisibleRowIsWrittenInPlace) {
  DataSet ds;
  CriaClientes(ds);
  ds.AppendRecords({{4, "Dora"}, {5, "Eva"}});
  ds.SetIndexFieldNames("SALDO DESC;CODIGO");
  ds.SetFilter([](const Registro& r) { return r["CODIGO"].AsInt64() != 2; });
  ds.SetFiltered(true);
  Contador c;
  ds.AddObserver(&c);
  // The balance becomes ten times the code: an integer, stored as the field's money.
  ds.PreencheCampo(ds.FieldByName("SALDO").Index(),
                   [](const DataSet& d) { return Variant(d.FieldByName("CODIGO").AsInteger() * 10); });
  EXPECT_EQ(c.mudancas, 1);
  EXPECT_EQ(ds.RecNo(), 1);
  EXPECT_EQ(Codigos(ds), (std::vector<std::int64_t>{5, 4, 3, 1})) << "ordered by the new balances";
  for (ds.First(); !ds.Eof(); ds.Next())
    EXPECT_EQ(ds.FieldByName("SALDO").AsCurrency(), Currency::FromRaw(ds.FieldByName("CODIGO").AsInteger() * 100000));
  ds.SetFiltered(false);
  ASSERT_TRUE(ds.Locate("CODIGO", {2}));
  EXPECT_TRUE(ds.FieldByName("SALDO").IsNull()) << "a hidden row keeps its value";
  ds.SetFiltered(true);

  // Row by row in the view's order: the third (code 3) is refused, the two before keep their names.
  ds.SetIndexFieldNames("CODIGO DESC");
  try {
    ds.PreencheCampo(ds.FieldByName("NOME").Index(), [](const DataSet& d) {
      return Variant(d.FieldByName("CODIGO").AsInteger() == 3 ? std::string("Nome longo demais") : std::string("Novo"));
    });
    ADD_FAILURE() << "accepted";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("'NOME'"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("na linha 3"), std::string::npos) << e.what();
  }
  std::vector<std::string> nomes;
  for (ds.First(); !ds.Eof(); ds.Next()) nomes.push_back(ds.FieldByName("NOME").AsString());
  EXPECT_EQ(nomes, (std::vector<std::string>{"Novo", "Novo", "Carla", "Ana"}));
  EXPECT_THROW(ds.PreencheCampo(ds.FieldByName("CODIGO").Index(), [](const DataSet&) { return Variant::Null(); }),
               DataError)
      << "a required field stays filled";
  ds.First();
  EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), 5);
  ds.RemoveObserver(&c);
}

namespace {
// A picture's rows as "code:name", in its order.
std::vector<std::string> DoRetrato(const DataSet::Retrato& r) {
  std::vector<std::string> out;
  for (int i = 0; i < r.Count(); ++i) out.push_back(r.Valor(i, 0).AsString() + ":" + r.Valor(i, 1).AsString());
  return out;
}
}  // namespace

// A picture of the rows is the view as it was taken (filtered, sorted), and stays so whatever the
// dataset does next: an edit posted, a row added or deleted, a field computed in place, the rows
// emptied and refilled, the dataset closed; the dataset itself has every change. Out of range reads
// null.
TEST(DataSetTest, APictureOfTheRowsStaysAsTakenWhateverTheDatasetDoesNext) {
  DataSet ds;
  CriaClientes(ds);
  ds.SetIndexFieldNames("NOME");
  ds.SetFilter([](const Registro& r) { return r["CODIGO"].AsInt64() != 2; });
  ds.SetFiltered(true);
  const std::vector<std::string> tirado{"1:Ana", "3:Carla"};
  const DataSet::Retrato retrato = ds.TiraRetrato();
  EXPECT_EQ(DoRetrato(retrato), tirado);
  EXPECT_TRUE(retrato.Valor(2, 0).IsNull());
  EXPECT_TRUE(retrato.Valor(0, 9).IsNull());
  EXPECT_TRUE(retrato.Valor(-1, 0).IsNull());

  const std::vector<std::function<void()>> mudancas{
      [&] {
        ASSERT_TRUE(ds.Locate("CODIGO", {1}));
        ds.Edit();
        ds.FieldByName("NOME").SetValue("Alice");
        ds.Post();
      },
      [&] { ds.AppendRecords({{4, "Beto"}}); },
      [&] {
        ASSERT_TRUE(ds.Locate("CODIGO", {3}));
        ds.Delete();
      },
      [&] { ds.PreencheCampo(ds.FieldByName("NOME").Index(), [](const DataSet&) { return Variant("Igual"); }); },
      [&] {
        ds.EmptyDataSet();
        ds.AppendRecords({{7, "Gil"}});
      },
      [&] { ds.Close(); },
  };
  for (std::size_t i = 0; i < mudancas.size(); ++i) {
    SCOPED_TRACE(i);
    mudancas[i]();
    EXPECT_EQ(DoRetrato(retrato), tirado);
  }
  // The dataset had each change: a picture taken now is of the rows as they are.
  ds.CreateDataSet();
  ds.AppendRecords({{8, "Hugo"}});
  EXPECT_EQ(DoRetrato(ds.TiraRetrato()), (std::vector<std::string>{"8:Hugo"}));

  // Taken again after each change, it shows that change.
  DataSet outro;
  CriaClientes(outro);
  ASSERT_TRUE(outro.Locate("CODIGO", {2}));
  outro.Edit();
  outro.FieldByName("NOME").SetValue("Breno");
  outro.Post();
  EXPECT_EQ(DoRetrato(outro.TiraRetrato()), (std::vector<std::string>{"3:Carla", "1:Ana", "2:Breno"}));
  outro.PreencheCampo(outro.FieldByName("NOME").Index(), [](const DataSet&) { return Variant("X"); });
  EXPECT_EQ(DoRetrato(outro.TiraRetrato()), (std::vector<std::string>{"3:X", "1:X", "2:X"}));
}

// A row typed ahead for the fields (as a loader does while it arrives) holds what AppendRecords would
// store, and AppendRecords takes it as it is; a value the field refuses is left for AppendRecords,
// which refuses it with its row's number.
TEST(DataSetTest, ARowTypedAheadHoldsWhatAppendRecordsWouldStore) {
  DataSet ds;
  ds.AddFieldDef("CODIGO", ftInteger);
  ds.AddFieldDef("NOME", ftString, 3);
  ds.AddFieldDef("VALOR", ftFloat);
  ds.AddFieldDef("DIA", ftDate);
  ds.AddFieldDef("HORA", ftDateTime);
  ds.CreateDataSet();
  std::vector<Variant> linha{Variant("12"), Variant(std::int64_t{45678}), Variant("1234.5"), Variant("2024-05-31"),
                             Variant("2024-05-31T13:45:10.123")};
  ds.TipaLinha(linha);
  EXPECT_EQ(linha[0].Type(), VarType::Int);
  EXPECT_EQ(linha[0].AsInt64(), 12);
  EXPECT_EQ(linha[1].Type(), VarType::String) << "a load keeps a text whole past its field's size";
  EXPECT_EQ(linha[1].AsString(), "45678");
  EXPECT_EQ(linha[2].Type(), VarType::Double);
  EXPECT_DOUBLE_EQ(linha[2].AsDouble(), 1234.5);
  ASSERT_EQ(linha[3].Type(), VarType::Date);
  EXPECT_EQ(linha[3].AsDate(), Date(2024, 5, 31));
  EXPECT_EQ(linha[4].Type(), VarType::DateTime);
  const std::vector<Variant> tipada = linha;
  ds.AppendRecords({linha});
  for (int i = 0; i < ds.FieldCount(); ++i) EXPECT_TRUE(ds.Fields(i).Value() == tipada[static_cast<std::size_t>(i)]) << i;

  std::vector<Variant> recusada{Variant("doze")};
  ds.TipaLinha(recusada);
  EXPECT_EQ(recusada[0].AsString(), "doze") << "left as it was";
  try {
    ds.AppendRecords({{1}, recusada});
    ADD_FAILURE() << "accepted";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("na linha 2"), std::string::npos) << e.what();
  }
  EXPECT_EQ(ds.RecordCount(), 1) << "a refused row leaves the dataset as it was";
}

// A text longer than its field is refused with a Portuguese message that names the field (by the
// label the user sees) and both lengths, in characters; nothing is cut, whether the text is set
// directly, as text, or over a value loaded longer than the field.
TEST(DataSetTest, TextLongerThanItsFieldIsRefusedNamingTheFieldNeverCut) {
  DataSet ds;
  CriaClientes(ds);
  ds.Locate("CODIGO", {3});
  ds.Edit();
  Field& nome = ds.FieldByName("NOME");
  nome.SetValue("0123456789");  // exactly its size
  EXPECT_EQ(nome.AsString(), "0123456789");
  nome.SetValue("çãõéüáíóúâ");  // ten characters in twenty bytes
  EXPECT_EQ(nome.AsString(), "çãõéüáíóúâ");
  auto mensagem = [&](const Variant& v) {
    try {
      nome.SetValue(v);
    } catch (const DataError& e) {
      return std::string(e.what());
    }
    return std::string("accepted: ") + nome.AsString();
  };
  EXPECT_EQ(mensagem("01234567890"), "O campo 'NOME' aceita no máximo 10 caracteres; o valor informado tem 11.");
  nome.DisplayLabel = "Nome do Cliente";
  EXPECT_EQ(mensagem("çãõéüáíóúâç"),
            "O campo 'Nome do Cliente' aceita no máximo 10 caracteres; o valor informado tem 11.");
  EXPECT_THROW(nome.SetAsString("Nome comprido demais"), TextoLongoDemais);
  EXPECT_EQ(mensagem(Variant(std::int64_t{12345678901})),
            "O campo 'Nome do Cliente' aceita no máximo 10 caracteres; o valor informado tem 11.");
  EXPECT_EQ(nome.AsString(), "çãõéüáíóúâ") << "the last value that fitted stays";
  ds.Post();

  // A stored row longer than the field loads whole; it may be posted again as it is, and an edit
  // of it must fit.
  ds.AppendRecords({{9, "Nome guardado mais longo"}});
  ASSERT_TRUE(ds.Locate("CODIGO", {9}));
  EXPECT_EQ(nome.AsString(), "Nome guardado mais longo");
  ds.Edit();
  ds.FieldByName("SALDO").SetAsString("1,00");
  ds.Post();
  EXPECT_EQ(nome.AsString(), "Nome guardado mais longo");
  ds.Edit();
  EXPECT_THROW(nome.SetValue("Nome guardado mais curto"), DataError);
  nome.SetValue("Guardado");
  ds.Post();
  EXPECT_EQ(nome.AsString(), "Guardado");

  // A field without a size takes any length.
  DataSet livre;
  livre.AddFieldDef("TEXTO", ftString);
  livre.CreateDataSet();
  livre.Append();
  livre.FieldByName("TEXTO").SetValue(std::string(5000, 'x'));
  livre.Post();
  EXPECT_EQ(livre.FieldByName("TEXTO").AsString().size(), 5000u);
}

// Without filter or sort the view is the storage order, and posts keep it so without a rebuild.
TEST(DataSetTest, PostsKeepAnUnsortedViewInStorageOrder) {
  DataSet ds;
  CriaClientes(ds);
  ds.First();
  ds.Next();
  ds.Edit();
  ds.FieldByName("CODIGO").SetValue(8);
  ds.Post();
  EXPECT_EQ(ds.RecNo(), 2);
  ds.Insert();
  ds.FieldByName("CODIGO").SetValue(9);
  ds.Post();
  EXPECT_EQ(ds.RecNo(), 2);
  ds.Append();
  ds.FieldByName("CODIGO").SetValue(4);
  ds.Post();
  EXPECT_EQ(ds.RecNo(), 5);
  EXPECT_EQ(Codigos(ds), (std::vector<std::int64_t>{3, 9, 8, 2, 4}));
  ds.SetIndexFieldNames("CODIGO");
  EXPECT_EQ(Codigos(ds), (std::vector<std::int64_t>{2, 3, 4, 8, 9}));
  ds.SetIndexFieldNames("");
  EXPECT_EQ(Codigos(ds), (std::vector<std::int64_t>{3, 9, 8, 2, 4}));
}

// A sorted and filtered view is kept row by row as posts and deletes go: after each step it holds
// the visible rows in storage order sorted by the key (ties kept in storage order), and the cursor
// is on the posted row, or where it was when that row is hidden or deleted. A post that leaves its
// row in place tells the grid about that row alone.
TEST(DataSetTest, PostsAndDeletesKeepASortedFilteredViewAsARebuildWould) {
  DataSet ds;
  ds.AddFieldDef("CODIGO", ftInteger);
  ds.AddFieldDef("NOME", ftString, 10);
  ds.AddFieldDef("MARCADO", ftString, 1);
  ds.CreateDataSet();
  ds.SetIndexFieldNames("NOME DESC");
  ds.SetFilter([](const Registro& r) { return r["CODIGO"].AsInt64() % 5 != 0; });
  ds.SetFiltered(true);
  std::uint64_t estado = 88172645463325252ull;
  auto sorteio = [&](std::uint64_t n) {
    estado ^= estado << 13;
    estado ^= estado >> 7;
    estado ^= estado << 17;
    return static_cast<int>(estado % n);
  };
  const char* const nomes[] = {"ANA", "BIA", "CAIO", "DANI"};
  int proximo = 1;
  for (int passo = 0; passo < 600; ++passo) {
    if (!ds.IsEmpty()) ds.SetRecNo(1 + sorteio(static_cast<std::uint64_t>(ds.RecordCount())));
    const int lugar = ds.RecNo();
    const int acao = ds.IsEmpty() ? 0 : sorteio(6);
    int posta = -1;
    if (acao <= 1) {
      if (acao == 0) {
        ds.Append();
      } else {
        ds.Insert();
      }
      ds.FieldByName("NOME").SetValue(nomes[sorteio(4)]);
    } else if (acao == 5) {
      ds.Delete();
    } else {
      ds.Edit();
      if (acao == 3) ds.FieldByName("NOME").SetValue(nomes[sorteio(4)]);
      if (acao == 4) ds.FieldByName("MARCADO").SetValue("S");
    }
    if (acao <= 2) ds.FieldByName("CODIGO").SetValue(proximo++);  // a multiple of 5 hides the row
    if (ds.State() != DataSetState::dsBrowse) {
      posta = ds.FieldByName("CODIGO").AsInteger();
      ds.Post();
    }
    const int atual = ds.IsEmpty() ? -1 : ds.FieldByName("CODIGO").AsInteger();
    const auto vista = Codigos(ds);
    // What a rebuild gives: the visible rows in storage order, sorted stably by the key.
    ds.SetIndexFieldNames("");
    std::vector<std::pair<std::string, std::int64_t>> guardadas;
    for (ds.First(); !ds.Eof(); ds.Next())
      guardadas.emplace_back(ds.FieldByName("NOME").AsString(), ds.FieldByName("CODIGO").AsInteger());
    std::stable_sort(guardadas.begin(), guardadas.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::int64_t> esperada;
    for (const auto& g : guardadas) esperada.push_back(g.second);
    ASSERT_EQ(vista, esperada) << "step " << passo;
    const bool visivel = posta >= 0 && posta % 5 != 0;
    const int esperado = vista.empty() ? -1
                         : visivel    ? posta
                                      : static_cast<int>(vista[static_cast<std::size_t>(
                                            std::min(std::max(lugar, 1), static_cast<int>(vista.size())) - 1)]);
    ASSERT_EQ(atual, esperado) << "step " << passo << " action " << acao;
    ds.SetIndexFieldNames("NOME DESC");
  }
  EXPECT_GT(ds.RecordCount(), 20);

  struct Avisos : DataSetObserver {
    int linhas = 0, tudo = 0;
    void DataSetChanged(DataSet&) override { ++tudo; }
    void RecordPosted(DataSet&) override { ++linhas; }
  } avisos;
  ds.AddObserver(&avisos);
  ds.First();
  ds.Edit();
  ds.FieldByName("MARCADO").SetValue("N");
  ds.Post();
  EXPECT_EQ(ds.RecNo(), 1);
  ds.Edit();
  ds.FieldByName("NOME").SetValue("AAA");
  ds.Post();
  EXPECT_EQ(ds.RecNo(), ds.RecordCount()) << "the cursor follows the row to its new place";
  EXPECT_EQ(avisos.linhas, 1);
  EXPECT_EQ(avisos.tudo, 1);
  ds.RemoveObserver(&avisos);
}

// Fields are found by name in any letter case, among many, after every way of (re)defining them:
// creation, a new definition, a copy and a load from XML; a name that is not there is not found.
TEST(DataSetTest, FieldsAreFoundByNameInAnyCaseAfterEveryRedefinition) {
  auto confere = [](DataSet& ds, int n, const char* quando) {
    for (int i = 0; i < n; ++i) {
      const std::string nome = "CAMPO_" + std::to_string(i);
      std::string baixa = nome;
      for (auto& c : baixa) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      ASSERT_NE(ds.FindField(nome), nullptr) << quando << " " << nome;
      EXPECT_EQ(ds.FindField(baixa), ds.FindField(nome)) << quando;
      EXPECT_EQ(ds.FindField(nome)->Index(), i) << quando;
    }
    EXPECT_EQ(ds.FindField("CAMPO_" + std::to_string(n)), nullptr) << quando;
    EXPECT_EQ(ds.FindField(""), nullptr) << quando;
  };
  DataSet ds;
  for (int i = 0; i < 40; ++i) ds.AddFieldDef("CAMPO_" + std::to_string(i), ftString, 5);
  ds.CreateDataSet();
  confere(ds, 40, "created");
  ds.Append();
  ds.FieldByName("campo_3").SetValue("x");
  ds.Post();

  DataSet copia;
  copia.CopyFrom(ds, true);
  confere(copia, 40, "copied");
  EXPECT_EQ(copia.FieldByName("Campo_3").AsString(), "x");

  DataSet lido;
  lido.LoadFromXml(ds.SaveToXml());
  confere(lido, 40, "loaded");
  EXPECT_EQ(lido.FieldByName("CAMPO_3").AsString(), "x");

  ds.ClearFieldDefs();
  EXPECT_EQ(ds.FindField("CAMPO_0"), nullptr) << "cleared";
  for (int i = 0; i < 3; ++i) ds.AddFieldDef("CAMPO_" + std::to_string(i), ftInteger);
  ds.CreateDataSet();
  confere(ds, 3, "redefined");

  // A repeated name, in any case, is refused after each way the definitions came: added, copied, read,
  // cleared; and a file of 40,000 definitions reads (each name looked up once, not against every other).
  for (DataSet* d : {&copia, &lido}) {
    d->Close();
    EXPECT_THROW(d->AddFieldDef("campo_39", ftString), DataError);
    EXPECT_NO_THROW(d->AddFieldDef("CAMPO_40", ftString));
  }
  ds.Close();
  EXPECT_THROW(ds.AddFieldDef("Campo_2", ftString), DataError);
  std::string defs;
  for (int i = 0; i < 40'000; ++i)
    defs += "<FIELD attrname=\"C" + std::to_string(i) + "\" fieldtype=\"ftString\" WIDTH=\"2\"/>";
  const auto arquivo = [&](const std::string& mais) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DATAPACKET Version=\"1\"><METADATA><FIELDS>" + defs + mais +
           "</FIELDS></METADATA><ROWDATA></ROWDATA></DATAPACKET>";
  };
  DataSet largo;
  largo.LoadFromXml(arquivo(""));
  EXPECT_EQ(largo.FieldCount(), 40'000);
  EXPECT_EQ(largo.FindField("c39999")->Index(), 39'999);
  DataSet repetido;
  EXPECT_ANY_THROW(repetido.LoadFromXml(arquivo("<FIELD attrname=\"c123\" fieldtype=\"ftString\"/>")));
}

TEST(DataSetTest, ObserversAndNestedDisableControls) {
  DataSet ds;
  Contador c;
  ds.AddObserver(&c);
  CriaClientes(ds);
  EXPECT_GT(c.mudancas, 0);
  c = Contador{};
  ds.DisableControls();
  ds.DisableControls();
  ds.First();
  ds.Edit();
  ds.FieldByName("NOME").SetValue("X");
  ds.Post();
  ds.EnableControls();
  EXPECT_EQ(c.mudancas, 0);
  ds.EnableControls();
  EXPECT_EQ(c.mudancas, 1);
  EXPECT_EQ(c.estados, 0);
  ds.Edit();
  EXPECT_EQ(c.estados, 1);
  ds.RemoveObserver(&c);
  ds.Cancel();
  EXPECT_EQ(c.estados, 1);
}

namespace {

// A field of every kind the cache files hold.
void CriaCamposDeCadaTipo(DataSet& ds) {
  ds.AddFieldDef("CODIGO", ftLargeint);
  ds.AddFieldDef("TEXTO", ftString, 200);
  ds.AddFieldDef("MEMO", ftMemo);
  ds.AddFieldDef("VALOR", ftFloat);
  ds.AddFieldDef("PRECO", ftCurrency);
  ds.AddFieldDef("ATIVO", ftBoolean);
  ds.AddFieldDef("QUANDO", ftDateTime);
  ds.AddFieldDef("HORA", ftTime);
  ds.AddFieldDef("ARQUIVO", ftBlob);
  ds.CreateDataSet();
  ds.FieldByName("PRECO").DisplayFormat = "###,###,##0.00";
}

// A row with a value in every field: awkward text, bytes that are no text, a number past a
// double's integers, a float that does not round.
void AcrescentaLinhaDeCadaTipo(DataSet& ds, const std::string& texto) {
  ds.Append();
  ds.FieldByName("CODIGO").SetValue(9007199254740993LL);
  ds.FieldByName("TEXTO").SetValue(texto);
  ds.FieldByName("MEMO").SetValue(std::string("controle\x01\x02 e bytes \xff", 21));
  ds.FieldByName("VALOR").SetValue(0.1 + 0.2);
  ds.FieldByName("PRECO").SetValue("1234,5678");
  ds.FieldByName("ATIVO").SetValue(false);
  ds.FieldByName("QUANDO").SetValue(DateTime(Date(2024, 3, 5), Time(13, 14, 15, 16)));
  ds.FieldByName("HORA").SetValue(Time(1, 2, 3));
  ds.FieldByName("ARQUIVO").SetValue(Bytes{std::string("\0\1\2", 3)});
  ds.Post();
}

}  // namespace

TEST(DataSetTest, XmlRoundTripKeepsTypesAndAwkwardText) {
  DataSet ds;
  CriaCamposDeCadaTipo(ds);
  const std::string estranho = "Ação \"citação\" 'aspas' <tag> & fim\r\nlinha 2\tTAB";
  AcrescentaLinhaDeCadaTipo(ds, estranho);
  ds.Append();
  ds.FieldByName("TEXTO").SetValue("");  // empty text is not Null
  ds.Post();
  // A unit price shown in reais with its four decimals stays so once cached.
  ds.FieldByName("PRECO").Currency = true;
  ds.FieldByName("PRECO").Decimais = 4;

  const auto dir = std::filesystem::path(testing::TempDir()) / ("qv_dataset_xml_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto arquivo = dir / "NCM.XML";
  ds.SaveToFile(arquivo);

  DataSet lido;
  lido.LoadFromFile(arquivo);
  ASSERT_EQ(lido.FieldCount(), ds.FieldCount());
  EXPECT_EQ(lido.Fields(1).Size(), 200);
  EXPECT_EQ(lido.FieldByName("PRECO").DisplayFormat, "###,###,##0.00");
  EXPECT_TRUE(lido.FieldByName("PRECO").Currency);
  EXPECT_EQ(lido.FieldByName("PRECO").Decimais, 4);
  ASSERT_EQ(lido.RecordCount(), 2);
  lido.First();
  ds.First();
  for (int i = 0; i < ds.FieldCount(); ++i) {
    const Variant a = ds.Fields(i).Value();
    const Variant b = lido.Fields(i).Value();
    EXPECT_EQ(a.Type(), b.Type()) << ds.Fields(i).FieldName();
    EXPECT_TRUE(a == b) << ds.Fields(i).FieldName();
  }
  EXPECT_EQ(lido.FieldByName("TEXTO").AsString(), estranho);
  EXPECT_EQ(*lido.FieldByName("VALOR").Value().Get<double>(), 0.1 + 0.2);
  lido.Next();
  EXPECT_FALSE(lido.FieldByName("TEXTO").IsNull());
  EXPECT_TRUE(lido.FieldByName("CODIGO").IsNull());
  std::filesystem::remove_all(dir);
}

// Hidden rows stay in the dataset (its file, a copy) and out of its view whatever the filter: no cursor,
// Locate or count reaches them; a look-up finds its value among them.
TEST(DataSetTest, HiddenRowsStayButNoCursorLocateOrCountReachesThem) {
  DataSet ds;
  ds.AddFieldDef("CODIGO", ftInteger);
  ds.AddFieldDef("TEXTO", ftString, 20);
  ds.CreateDataSet();
  for (int i = 1; i <= 4; ++i) {
    ds.Append();
    ds.FieldByName("CODIGO").SetValue(i);
    ds.FieldByName("TEXTO").SetValue("linha " + std::to_string(i));
    ds.Post();
  }
  ds.SetOcultas([](const Registro& r) { return r["CODIGO"].AsInteger() % 2 == 0; });
  EXPECT_EQ(ds.RecordCount(), 2);
  EXPECT_FALSE(ds.Locate("CODIGO", {Variant(2)}));
  EXPECT_TRUE(ds.Locate("CODIGO", {Variant(3)}));
  EXPECT_EQ(ds.ValorOculto("CODIGO", Variant(2), "TEXTO").AsString(), "linha 2");
  EXPECT_TRUE(ds.ValorOculto("CODIGO", Variant(3), "TEXTO").IsNull()) << "a row shown is no hidden one";
  // The filter narrows the rest; a hidden row the filter leaves out is out of a look-up too.
  ds.SetFilter([](const Registro& r) { return r["CODIGO"].AsInteger() <= 2; });
  ds.SetFiltered(true);
  EXPECT_EQ(ds.RecordCount(), 1);
  EXPECT_TRUE(ds.ValorOculto("CODIGO", Variant(4), "TEXTO").IsNull());
  DataSet copia;
  copia.CopyFrom(ds);
  EXPECT_EQ(copia.RecordCount(), 1);
  EXPECT_EQ(copia.ValorOculto("CODIGO", Variant(2), "TEXTO").AsString(), "linha 2");
  ds.SetFiltered(false);
  DataSet lido;
  lido.LoadFromXml(ds.SaveToXml());
  EXPECT_EQ(lido.RecordCount(), 4) << "the file keeps them; the rule goes with the dataset";
  ds.SetOcultas({});
  EXPECT_EQ(ds.RecordCount(), 4);
}

// A large cached table's file is its XML as a gzip stream (read back by zlib's own tool); it loads as
// the plain one does, and a damaged one is refused with the file's name, leaving the dataset as it was.
TEST(DataSetTest, ACompressedFileIsItsXmlInGzipAndLoadsTheSame) {
  DataSet ds;
  CriaCamposDeCadaTipo(ds);
  AcrescentaLinhaDeCadaTipo(ds, "Ação");
  const auto dir = std::filesystem::path(testing::TempDir()) / ("qv_dataset_gz_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto arquivo = dir / "NCM.XML";
  ds.SaveToFile(arquivo, true);
  const std::string descompactado = dir / "NCM.descompactado";
  ASSERT_EQ(std::system(("gzip -dc < " + arquivo.string() + " > " + descompactado).c_str()), 0);
  EXPECT_EQ(qv::text::LeArquivo(descompactado).value_or(""), ds.SaveToXml());
  DataSet lido;
  lido.LoadFromFile(arquivo);
  EXPECT_EQ(lido.SaveToXml(), ds.SaveToXml());

  auto bytes = *qv::text::LeArquivo(arquivo);
  qv::text::GravaArquivo(arquivo, bytes.substr(0, bytes.size() / 2));
  try {
    lido.LoadFromFile(arquivo);
    ADD_FAILURE() << "a cut file loaded";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("NCM.XML"), std::string::npos) << e.what();
  }
  EXPECT_EQ(lido.RecordCount(), 1);
  std::filesystem::remove_all(dir);
}

// The cache files keep the form they have always had: files written by an earlier version load,
// and one written now reads the same anywhere.
TEST(DataSetTest, XmlFileKeepsItsExactForm) {
  DataSet ds;
  CriaCamposDeCadaTipo(ds);
  ds.FieldByName("TEXTO").DisplayLabel = "Descrição <&\">";
  ds.FieldByName("TEXTO").Tag = 7;
  ds.FieldByName("VALOR").Visible = false;
  AcrescentaLinhaDeCadaTipo(ds, "Ação \"citação\" 'aspas' <tag> & fim\r\nlinha 2\tTAB \xF0\x9F\x98\x80 \x7F \xEF\xBF\xBD");
  ds.Append();
  ds.FieldByName("TEXTO").SetValue("");
  ds.FieldByName("MEMO").SetValue(std::string("\xED\xA0\x80 \xE0\x80\xAF \xC3"));  // a surrogate, an overlong form, a cut one
  ds.FieldByName("ATIVO").SetValue(true);
  ds.Post();
  EXPECT_EQ(ds.SaveToXml(),
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DATAPACKET Version=\"1\"><METADATA><FIELDS>"
      "<FIELD attrname=\"CODIGO\" fieldtype=\"ftLargeint\"/>"
      "<FIELD attrname=\"TEXTO\" fieldtype=\"ftString\" WIDTH=\"200\" label=\"Descrição &lt;&amp;&quot;&gt;\" tag=\"7\"/>"
      "<FIELD attrname=\"MEMO\" fieldtype=\"ftMemo\"/><FIELD attrname=\"VALOR\" fieldtype=\"ftFloat\" visible=\"0\"/>"
      "<FIELD attrname=\"PRECO\" fieldtype=\"ftCurrency\" format=\"###,###,##0.00\"/>"
      "<FIELD attrname=\"ATIVO\" fieldtype=\"ftBoolean\"/>"
      "<FIELD attrname=\"QUANDO\" fieldtype=\"ftDateTime\"/><FIELD attrname=\"HORA\" fieldtype=\"ftTime\"/>"
      "<FIELD attrname=\"ARQUIVO\" fieldtype=\"ftBlob\"/></FIELDS></METADATA><ROWDATA>"
      "<ROW f0=\"9007199254740993\" f1=\"Ação &quot;citação&quot; 'aspas' &lt;tag&gt; &amp; fim&#13;&#10;linha 2&#9;TAB 😀 \x7f"" �\" b2=\"Y29udHJvbGUBAiBlIGJ5dGVzIP8A\" f3=\"0.30000000000000004\" f4=\"1234.5678\" f5=\"0\" f6=\"2024-03-05T13:14:15.016\" f7=\"01:02:03.000\" b8=\"AAEC\"/>"
      "<ROW f1=\"\" b2=\"7aCAIOCAryDD\" f5=\"1\"/></ROWDATA></DATAPACKET>\n");

  DataSet vazio;
  EXPECT_EQ(vazio.SaveToXml(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DATAPACKET Version=\"1\"><METADATA><FIELDS/></METADATA><ROWDATA/></DATAPACKET>\n");
  DataSet semLinhas;
  semLinhas.AddFieldDef("A", ftInteger, 0, true);
  semLinhas.CreateDataSet();
  EXPECT_EQ(semLinhas.SaveToXml(),
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DATAPACKET Version=\"1\"><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"ftInteger\" required=\"1\"/></FIELDS></METADATA><ROWDATA/></DATAPACKET>\n");
}

// A cache written on a workstation in pt-BR reads on one in C and the other way round; a file of a version
// that let the locale write its floats reads too.
TEST(DataSetTest, XmlCacheReadsTheSameUnderEitherLocale) {
  DataSet ds;
  ds.AddFieldDef("QUANTIDADE", ftFloat);
  ds.AddFieldDef("PRECO", ftCurrency);
  ds.CreateDataSet();
  ds.Append();
  ds.FieldByName("QUANTIDADE").SetValue(Variant(1.5));
  ds.FieldByName("PRECO").SetValue(Variant(Currency::FromRaw(12345600)));
  ds.Post();
  auto confere = [](const std::string& xml, const char* onde) {
    DataSet lido;
    lido.LoadFromXml(xml);
    ASSERT_EQ(lido.RecordCount(), 1) << onde;
    EXPECT_EQ(lido.FieldByName("QUANTIDADE").AsFloat(), 1.5) << onde;
    EXPECT_EQ(lido.FieldByName("PRECO").AsCurrency().Raw(), 12345600) << onde;
  };
  std::string escritoNoBrasil;
  {
    const qvtest::LocaleBrasil brasil;
    ASSERT_TRUE(brasil.Ativo()) << "the pt_BR.UTF-8 locale is not installed";
    escritoNoBrasil = ds.SaveToXml();
  }
  EXPECT_NE(escritoNoBrasil.find("f0=\"1.5\" f1=\"1234.56\""), std::string::npos) << escritoNoBrasil;
  confere(escritoNoBrasil, "written in pt-BR, read in C");
  const std::string escritoEmC = ds.SaveToXml();
  EXPECT_EQ(escritoEmC, escritoNoBrasil);
  {
    const qvtest::LocaleBrasil brasil;
    confere(escritoEmC, "written in C, read in pt-BR");
    std::string antigo = escritoEmC;
    antigo.replace(antigo.find("f0=\"1.5\""), 8, "f0=\"1,5\"");
    confere(antigo, "decimal comma of an older file");
  }
}

// A file laid out by another hand: white space, comments and elements the form does not know are
// passed over, and every way of writing a character reads as that character.
TEST(DataSetTest, XmlReadsEveryWayOfWritingTheForm) {
  DataSet ds;
  ds.LoadFromXml(
      "<?xml version=\"1.0\"?>\n<!-- cache -->\n<DATAPACKET Version=\"1\">\n  <METADATA>\n    <FIELDS>\n"
      "      <FIELD fieldtype=\"ftString\" attrname=\"TEXTO\"><EXTRA/></FIELD>\n"
      "      <FIELD attrname='CODIGO' fieldtype='ftInteger' label='C&#243;digo'/>\n    </FIELDS>\n"
      "    <FIELDS><FIELD attrname=\"OUTRO\" fieldtype=\"ftInteger\"/></FIELDS>\n  </METADATA>\n"
      "  <ROWDATA>\n    <ROW f0=\"a &amp; b &#38; c &amp;amp; &#60;&#x3E;&quot;&apos;&#10;x\" f1=\"7\"><ROW f1=\"8\"/></ROW>\n"
      "    <OUTRA f1=\"9\"/>\n    <ROW f1=\"10\"/>\n  </ROWDATA>\n  <ROWDATA><ROW f1=\"11\"/></ROWDATA>\n"
      "</DATAPACKET>\n");
  ASSERT_EQ(ds.FieldCount(), 2);
  EXPECT_EQ(ds.Fields(1).DisplayLabel, "C\xC3\xB3" "digo");
  ASSERT_EQ(ds.RecordCount(), 2);
  ds.First();
  EXPECT_EQ(ds.FieldByName("TEXTO").AsString(), "a & b & c &amp; <>\"'\nx");
  EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), 7);
  ds.Next();
  EXPECT_TRUE(ds.FieldByName("TEXTO").IsNull());
  EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), 10);
}

TEST(DataSetTest, CorruptXmlIsReportedAndLeavesTheDatasetAlone) {
  DataSet ds;
  CriaClientes(ds);
  const std::string bom = ds.SaveToXml();
  const std::string casos[] = {
      "",
      bom.substr(0, bom.size() / 2),  // truncated
      "<OUTRO/>",
      "<DATAPACKET><METADATA><FIELDS/></METADATA><ROWDATA/></DATAPACKET>",
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"ftNada\"/></FIELDS></METADATA><ROWDATA/>"
      "</DATAPACKET>",
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"ftInteger\"/></FIELDS></METADATA>"
      "<ROWDATA><ROW f0=\"12x\"/></ROWDATA></DATAPACKET>",
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"ftInteger\"/></FIELDS></METADATA>"
      "<ROWDATA><ROW f7=\"1\"/></ROWDATA></DATAPACKET>",
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"ftInteger\" required=\"1\"/></FIELDS>"
      "</METADATA><ROWDATA><ROW/></ROWDATA></DATAPACKET>",
      // Entities of a document type are never expanded.
      "<!DOCTYPE DATAPACKET [<!ENTITY e \"x\">]><DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" "
      "fieldtype=\"ftString\"/></FIELDS></METADATA><ROWDATA><ROW f0=\"&e;\"/></ROWDATA></DATAPACKET>",
      // The rows are read against the fields, which come first.
      "<DATAPACKET><ROWDATA><ROW f0=\"1\"/></ROWDATA><METADATA><FIELDS><FIELD attrname=\"A\" "
      "fieldtype=\"ftInteger\"/></FIELDS></METADATA></DATAPACKET>",
  };
  for (const auto& xml : casos) {
    EXPECT_THROW(ds.LoadFromXml(xml), DataError) << xml;
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(ds.FieldCount(), 4);
  }
  try {
    ds.LoadFromFile(std::filesystem::path(testing::TempDir()) / "nao_existe.xml");
    FAIL();
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("nao_existe.xml"), std::string::npos);
  }
  ds.LoadFromXml(bom);
  EXPECT_EQ(Codigos(ds), (std::vector<std::int64_t>{3, 1, 2}));
}

// A list read from a source keeps how to read it again while its rows are the source's; the program's
// own change of a row, or the dataset's end, takes the origin away.
TEST(DataSetTest, AnOriginLastsWhileTheRowsAreTheSourcesAndReadsThemAgain) {
  auto tem = [](const DataSet& ds) {
    for (const auto& o : Origens())
      if (o.dados == &ds) return true;
    return false;
  };
  int leituras = 0;
  auto le = [&leituras](DataSet& d) {
    ++leituras;
    d.EmptyDataSet();
    d.AppendRecords({{Variant(std::int64_t{leituras})}});
  };
  for (const auto& muda : std::vector<std::function<void(DataSet&)>>{
           [](DataSet& d) { d.Edit(); }, [](DataSet& d) { d.Append(); }, [](DataSet& d) { d.Insert(); },
           [](DataSet& d) { d.Delete(); }}) {
    DataSet ds;
    ds.AddFieldDef("CODIGO", TFieldType::ftInteger);
    ds.CreateDataSet();
    ds.AppendRecords({{Variant(std::int64_t{0})}});
    DefineOrigem(ds, "TRota", 3, le);
    ASSERT_TRUE(tem(ds));
    ASSERT_TRUE(ReleOrigem(ds));
    EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), leituras);
    // Read again, the rows are still the source's: the origin stays.
    EXPECT_TRUE(tem(ds));
    muda(ds);
    EXPECT_FALSE(tem(ds));
    EXPECT_FALSE(ReleOrigem(ds));
  }
  const DataSet* morto = nullptr;
  {
    DataSet ds;
    DefineOrigem(ds, "TRota", 1, le);
    morto = &ds;
  }
  for (const auto& o : Origens()) EXPECT_NE(o.dados, morto);
}
