// The gate against the real local application server and PostgreSQL.
#include "core/net/DAOConexao.h"

#include <barrier>
#include <thread>

#include <gtest/gtest.h>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/base/Log.h"
#include "core/net/Configuracao.h"
#include "core/net/ControleServidorAntigo.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "platform/http/HttpClient.h"
#include "platform/text/Arquivo.h"
#include "tests/support/TestEnv.h"

using namespace qv::core;
using qv::data::DataSet;
using qv::data::FieldKind;

namespace {

struct Mensagem {
  TMensagem tipo;
  std::string mensagem, detalhe;
};

// Receives rows the way a record list of the domain layer does.
struct ListaFake : IDestinoSQL {
  std::vector<ColunaSQL> colunas;
  std::vector<std::vector<Variant>> linhas;
  bool fim = false;
  void InicioResposta(const std::vector<ColunaSQL>& c) override { colunas = c; }
  void Linha(const std::vector<Variant>& v) override { linhas.push_back(v); }
  void FimResposta() override { fim = true; }
};

std::string Aspas(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

class DAOConexaoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qvnet_dao");
    sessao_ = con_->sessao.get();
    dao_ = con_->dao.get();
    root_ = con_->root;
    SetNotificador([this](TMensagem t, const std::string& m, const std::string& d) { mensagens_.push_back({t, m, d}); });
  }
  void TearDown() override {
    SetNotificador({});
    con_.reset();
  }

  std::int64_t Conta(const std::string& tabela) {
    DataSet ds;
    dao_->SQLOpenExecute("SELECT count(*) FROM " + tabela, ds, "Teste");
    return ds.Fields(0).AsInteger();
  }

  std::string CriaTabela(const std::string& stem, const std::string& colunas) {
    const std::string t = qvtest::uniqueName(stem);
    // DDL is the owner's, and so is the right on a table of no class: the test gives it.
    qvtest::ownerSql(*env_, "CREATE TABLE " + t + " (" + colunas + "); GRANT ALL ON " + t + " TO PUBLIC");
    return t;
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  std::filesystem::path root_;
  qvnettest::FakeSessao* sessao_ = nullptr;
  TDAOConexao* dao_ = nullptr;
  std::vector<Mensagem> mensagens_;
};

TEST_F(DAOConexaoTest, ConsultaPoursColumnsIntoFieldsByPosition) {
  DataSet ds;
  ds.AddFieldDef("CODIGO", ftInteger);
  ds.AddFieldDef("NOME", ftString, 5);
  ds.AddFieldDef("CALCULADO", ftString, 10).Kind = FieldKind::Calculated;
  ds.AddFieldDef("DATA", ftDate);
  ds.AddFieldDef("QUANDO", ftDateTime);
  ds.AddFieldDef("VALOR", ftFloat);
  ds.AddFieldDef("SOBRA", ftString, 10);
  ds.CreateDataSet();
  ds.Append();
  ds.FieldByName("CODIGO").SetValue(99);
  ds.Post();

  ASSERT_TRUE(dao_->SQLOpenExecute(
      "SELECT n AS qualquer, 'Joãozinho ' || n, 'perdido', CASE WHEN n = 1 THEN DATE '2026-12-17' END,"
      " TIMESTAMP '2026-12-17 10:20:30.123456', 1.10::numeric(18,2) * n FROM generate_series(1, 2) AS n ORDER BY n",
      false, ds, "Consulta"));

  ASSERT_EQ(ds.RecordCount(), 2) << "the old row is gone, one record per answer row";
  ds.First();
  EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), 1);
  EXPECT_EQ(ds.FieldByName("NOME").AsString(), "Joãozinho 1")
      << "a stored text longer than its field loads whole: neither cut nor refused";
  EXPECT_TRUE(ds.FieldByName("CALCULADO").IsNull()) << "a calculated field keeps its place and receives nothing";
  EXPECT_EQ(ds.FieldByName("DATA").AsDate(), Date(2026, 12, 17));
  EXPECT_EQ(ds.FieldByName("QUANDO").AsDateTime().ToString(), "17/12/2026 10:20:30");
  EXPECT_EQ(ds.FieldByName("QUANDO").AsDateTime().GetTime().Milissegundo(), 123);
  EXPECT_DOUBLE_EQ(ds.FieldByName("VALOR").AsFloat(), 1.1);
  EXPECT_TRUE(ds.FieldByName("SOBRA").IsNull()) << "fields beyond the last column stay empty";
  ds.Next();
  EXPECT_TRUE(ds.FieldByName("DATA").IsNull()) << "a null leaves the field empty";
  EXPECT_DOUBLE_EQ(ds.FieldByName("VALOR").AsFloat(), 2.2);
}

// On loopback the answers come plain unless the setting asks them compressed; asked, they cross in
// a fraction of the bytes (the server sends zstd, libcurl decodes it) and the same rows reach the
// dataset, texts with accents and nulls included.
TEST_F(DAOConexaoTest, AnswersAskedCompressedBringTheSameRowsInFewerBytes) {
  const std::string sql =
      "SELECT n, 'Conceição ' || n AS texto, CASE WHEN n % 7 = 0 THEN NULL ELSE n * 1.25 END AS valor, "
      "DATE '2026-01-01' + n % 365 AS dia FROM generate_series(1, 5000) AS n ORDER BY n";
  const auto le = [&](bool comprime, DataSet& ds) {
    ConfiguracaoRede cfg = ConfiguracaoRedeAtual();
    cfg.servidorComprimeSempre = comprime;
    SetConfiguracaoRede(cfg);
    TDAOConexao dao;  // its client takes the setting
    const auto antes = qv::platform::httpTrafego();
    EXPECT_TRUE(dao.SQLOpenExecute(sql, ds, "Teste"));
    return (qv::platform::httpTrafego() - antes).bytesRecebidos;
  };
  DataSet simples, comprimido;
  const auto bytesSimples = le(false, simples);
  const auto bytesComprimidos = le(true, comprimido);
  ASSERT_EQ(simples.RecordCount(), 5000);
  ASSERT_EQ(comprimido.RecordCount(), 5000);
  EXPECT_GT(bytesSimples, 5000u * 30u) << "plain: every row's text crossed";
  EXPECT_LT(bytesComprimidos, bytesSimples / 4);
  ASSERT_EQ(comprimido.FieldCount(), simples.FieldCount());
  for (simples.First(), comprimido.First(); !simples.Eof(); simples.Next(), comprimido.Next())
    for (int c = 0; c < simples.FieldCount(); ++c)
      ASSERT_EQ(comprimido.Fields(c).AsString(), simples.Fields(c).AsString())
          << "row " << simples.Fields(0).AsInteger() << ", column " << c;
  comprimido.SetRecNo(7);
  EXPECT_TRUE(comprimido.Fields(2).IsNull());
  comprimido.Last();
  EXPECT_EQ(comprimido.Fields(1).AsString(), "Conceição 5000");
}

// A large answer, read while the server still sends it, reaches the dataset whole and in order,
// plain or compressed; one whose statement fails after its first rows have come is that statement's
// error, not the rows before it, and names it. The rows' text (some 17 MB, hundreds of the server's
// pieces) is many times what the sockets hold, so the server waits on the reading on the way.
TEST_F(DAOConexaoTest, ALargeAnswerReadAsItComesIsWholeAndAFailureInItIsAnError) {
  const std::string sql = "SELECT n, 'Conceição ' || n || ' ' || repeat('x', 100) AS texto "
                          "FROM generate_series(1, 120000) AS n ORDER BY n";
  const std::string x100(100, 'x');
  const std::string falha = "SELECT n, 'Conceição ' || n AS texto, 1 / (100000 - n) FROM generate_series(1, 120000) AS n";
  for (const bool comprime : {false, true}) {
    SCOPED_TRACE(comprime ? "zstd" : "plain");
    ConfiguracaoRede cfg = ConfiguracaoRedeAtual();
    cfg.servidorComprimeSempre = comprime;
    SetConfiguracaoRede(cfg);
    TDAOConexao dao;
    DataSet ds;
    ASSERT_TRUE(dao.SQLOpenExecute(sql, ds, "Teste"));
    ASSERT_EQ(ds.RecordCount(), 120000);
    // Every row where it belongs: the pieces read in the order they came.
    std::int64_t fora = 0;
    for (ds.First(); !ds.Eof(); ds.Next())
      if (ds.Fields(0).AsInteger() != ds.RecNo() ||
          ds.Fields(1).AsString() != "Conceição " + std::to_string(ds.RecNo()) + " " + x100)
        ++fora;
    EXPECT_EQ(fora, 0);
    ds.Last();
    EXPECT_EQ(ds.Fields(1).AsString(), "Conceição 120000 " + x100);
    try {
      dao.Servidor().consulta({falha});
      ADD_FAILURE() << "a failure after the first rows must not read as rows";
    } catch (const ErroServidor& e) {
      EXPECT_EQ(e.sqlstate(), "22012") << e.what();
      EXPECT_NE(std::string(e.what()).find("divisão por zero"), std::string::npos) << e.what();
      EXPECT_EQ(e.status(), 422);
      EXPECT_EQ(e.indice(), 0);
    }
    DataSet antes;
    EXPECT_THROW(dao.SQLOpenExecute(falha, antes, "Teste"), AppError);
  }
}

// A read into a dataset's own fields types each row as it arrives: a setting followed on the same
// request keeps its text as the server wrote it (only the caller's rows are typed), every row comes
// typed, and a value a field refuses far into a long answer refuses the read, the dataset left empty.
TEST_F(DAOConexaoTest, RowsTypedAsTheyArriveAreTheCallersAloneAndARefusedOneStopsTheRead) {
  EXPECT_EQ(dao_->ValorAcompanhado("teste_tipadas", "SELECT 7.50::numeric(5,2)", "Teste"), "7.50");
  DataSet ds;
  ds.AddFieldDef("VALOR", ftFloat);
  ds.AddFieldDef("CODIGO", ftInteger);
  ds.AddFieldDef("DIA", ftDate);
  ds.CreateDataSet();
  ASSERT_TRUE(dao_->SQLOpenExecute(
      "SELECT n * 1.25, n::text AS codigo, DATE '2026-01-01' + n % 365 FROM generate_series(1, 60000) AS n ORDER BY n", ds,
      "Teste"));
  EXPECT_EQ(dao_->VersaoConhecida("teste_tipadas").value_or("?"), "7.50");
  ASSERT_EQ(ds.RecordCount(), 60000);
  ds.SetRecNo(54321);
  EXPECT_EQ(ds.Fields(0).Value().Type(), qv::data::VarType::Double);
  EXPECT_DOUBLE_EQ(ds.Fields(0).AsFloat(), 54321 * 1.25);
  EXPECT_EQ(ds.Fields(1).Value().Type(), qv::data::VarType::Int);
  EXPECT_EQ(ds.Fields(1).AsInteger(), 54321);
  EXPECT_EQ(ds.Fields(2).AsDate(), Date(2026, 1, 1).AddDias(54321 % 365));

  EXPECT_THROW(dao_->SQLOpenExecute(
                   "SELECT n AS valor, CASE WHEN n = 50001 THEN 'cinquenta mil e um' ELSE n::text END AS codigo,"
                   " NULL::date FROM generate_series(1, 60000) AS n ORDER BY valor",
                   ds, "Teste"),
               AppError);
  EXPECT_EQ(ds.RecordCount(), 0) << "half an answer is none";
}

TEST_F(DAOConexaoTest, DatasetWithoutFieldsTakesTheAnswerColumnsAndExtraColumnsAreDropped) {
  DataSet livre;
  dao_->SQLOpenExecute("SELECT 2 AS b, 1 AS a, 3 AS a, NULL::text AS nada, DATE '2026-01-02' AS d", livre, "Consulta");
  ASSERT_EQ(livre.FieldCount(), 5);
  EXPECT_EQ(livre.Fields(2).FieldName(), "a_1");
  EXPECT_EQ(livre.FieldByName("a").AsInteger(), 1);
  EXPECT_EQ(livre.FieldByName("a_1").AsInteger(), 3);
  EXPECT_EQ(livre.FieldByName("d").AsDate(), Date(2026, 1, 2));

  DataSet um;
  um.AddFieldDef("X", ftString, 10);
  um.CreateDataSet();
  dao_->SQLOpenExecute("SELECT 'a', 'b', 'c' UNION ALL SELECT 'd', 'e', 'f'", um, "Consulta");
  ASSERT_EQ(um.FieldCount(), 1);
  ASSERT_EQ(um.RecordCount(), 2);
  um.Last();
  EXPECT_EQ(um.Fields(0).AsString(), "d");

  DataSet vazio;
  vazio.AddFieldDef("X", ftInteger);
  dao_->SQLOpenExecute("SELECT 1 WHERE false", vazio, "Consulta");
  EXPECT_TRUE(vazio.Active());
  EXPECT_TRUE(vazio.IsEmpty());
}

TEST_F(DAOConexaoTest, HostileTextReachesTheServerExactlyAsComposed) {
  const std::string t = CriaTabela("t_fiel", "id int PRIMARY KEY, txt text");
  const std::vector<std::string> valores{
      "O'Brien",         "C:\\temp\\",        "x\\u0027; DROP TABLE " + t + "; --", "\\'",
      "linha1\nlinha2",  "cr\r\nlf",          "tab\t\"aspas\" {json}",            "@* e @! literais",
  };
  for (std::size_t i = 0; i < valores.size(); ++i)
    dao_->SQLOpenExecute("INSERT INTO " + t + " VALUES (" + std::to_string(i) + ", " + Aspas(valores[i]) + ")", true,
                         nullptr, "Teste");

  DataSet ds;
  dao_->SQLOpenExecute("SELECT txt FROM " + t + " ORDER BY id", ds, "Teste");
  ASSERT_EQ(ds.RecordCount(), static_cast<int>(valores.size()));
  for (const auto& v : valores) {
    EXPECT_EQ(ds.Fields(0).AsString(), v);
    ds.Next();
  }

  // A NUL would let the server run a shortened statement; it is refused and nothing is written.
  const std::string comNul = "INSERT INTO " + t + " VALUES (100, 'a" + std::string(1, '\0') + "b')";
  try {
    dao_->SQLOpenExecute(comNul, true, nullptr, "TPessoa");
    FAIL() << "a statement with a NUL must not succeed";
  } catch (const AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Comando com caractere nulo") << "what the server refused, in its words";
    EXPECT_EQ(e.Detalhe(), "TPessoa");
  }
  EXPECT_EQ(Conta(t), static_cast<std::int64_t>(valores.size()));
}

TEST_F(DAOConexaoTest, BatchesOnThreeThreadsStaySeparateAndRollbackSendsNothing) {
  const std::string t = CriaTabela("t_lotes", "id int PRIMARY KEY, fio int");
  std::barrier passo(4);
  std::vector<std::size_t> tamanhos(3);
  std::vector<bool> resultados(3);
  auto trabalho = [&](int fio) {
    dao_->AbreTransacaoWeb();
    dao_->AbreTransacaoWeb();  // a second open keeps what is queued
    for (int k = 0; k <= fio; ++k)
      dao_->InsertBD("INSERT INTO " + t + " VALUES (" + std::to_string(fio * 10 + k) + ", " + std::to_string(fio) + ")",
                     "TTeste");
    tamanhos[fio] = dao_->TamanhoTransacaoWeb();
    passo.arrive_and_wait();  // every batch is open and filled
    passo.arrive_and_wait();  // the main thread has looked
    if (fio == 2) {
      dao_->RollbackWeb();
      resultados[fio] = dao_->ComiteWeb("TTeste");  // nothing left: true, nothing sent
    } else {
      resultados[fio] = dao_->ComiteWeb("TTeste");
    }
  };
  std::vector<std::thread> fios;
  for (int i = 0; i < 3; ++i) fios.emplace_back(trabalho, i);
  passo.arrive_and_wait();
  EXPECT_FALSE(dao_->EmTransacao()) << "the main thread has no batch of its own";
  EXPECT_EQ(Conta(t), 0) << "nothing is sent before the commit";
  passo.arrive_and_wait();
  for (auto& f : fios) f.join();

  EXPECT_EQ(tamanhos, (std::vector<std::size_t>{1, 2, 3}));
  EXPECT_EQ(resultados, (std::vector<bool>{true, true, true}));
  DataSet ds;
  dao_->SQLOpenExecute("SELECT fio, count(*) FROM " + t + " GROUP BY fio ORDER BY fio", ds, "Teste");
  ASSERT_EQ(ds.RecordCount(), 2);
  EXPECT_EQ(ds.Fields(0).AsInteger(), 0);
  EXPECT_EQ(ds.Fields(1).AsInteger(), 1);
  ds.Next();
  EXPECT_EQ(ds.Fields(0).AsInteger(), 1);
  EXPECT_EQ(ds.Fields(1).AsInteger(), 2);
  EXPECT_TRUE(mensagens_.empty());
}

TEST_F(DAOConexaoTest, FailingCommitShowsTheTranslatedErrorWritesNothingAndAbortsSilently) {
  const std::string t = CriaTabela("t_falha", "id int PRIMARY KEY");
  EXPECT_TRUE(dao_->ComiteWeb("TPedido")) << "no batch counts as success";

  struct Caso {
    std::string segundo;
    std::string mensagem;
  } casos[] = {
      {"INSERT INTO " + t + " VALUES (1)", "Já existe um registro com estes dados!"},
      {"INSERT INTO " + t + " VALUES (NULL)", "Campo obrigatório não preenchido!"},
      // A cause no translation knows: the server's own text, which names what was refused.
      {"INSERT INTO " + t + "_naoexiste VALUES (1)", "A tabela " + t + "_naoexiste não existe"},
  };
  for (const auto& c : casos) {
    mensagens_.clear();
    dao_->AbreTransacaoWeb();
    dao_->InsertBD("INSERT INTO " + t + " VALUES (1)", "TPedido");
    dao_->InsertBD(c.segundo, "TPedido");
    EXPECT_THROW(dao_->ComiteWeb("TPedido"), SilentAbort);
    EXPECT_FALSE(dao_->EmTransacao()) << "the batch is dropped";
    dao_->RollbackWeb();
    ASSERT_EQ(mensagens_.size(), 1u);
    EXPECT_EQ(mensagens_[0].tipo, TmErro);
    EXPECT_EQ(mensagens_[0].mensagem, c.mensagem);
    EXPECT_EQ(mensagens_[0].detalhe.rfind("TPedido\r", 0), 0u) << mensagens_[0].detalhe;
    EXPECT_EQ(Conta(t), 0);
  }

  const std::string c = CriaTabela("t_check", "v int CHECK (v > 0)");
  // By the constraint's name, which the server's text carries.
  TDAOConexao::RegistraTraducaoErro(c + "_v_check", "Valor fora do permitido!");
  mensagens_.clear();
  dao_->AbreTransacaoWeb();
  dao_->UpdateBD("INSERT INTO " + c + " VALUES (-1)", "TItem");
  EXPECT_THROW(dao_->ComiteWeb("TItem"), SilentAbort);
  ASSERT_EQ(mensagens_.size(), 1u);
  EXPECT_EQ(mensagens_[0].mensagem, "Valor fora do permitido!");
}

// Every kind of refusal the database gives a save reaches the caller as an error whose text is
// Portuguese and names the cause: in a batch (the box shown, then an abort that still carries it)
// and at once. A trigger's own message goes as the trigger wrote it, whatever its SQLSTATE.
TEST_F(DAOConexaoTest, EveryRefusalOfTheDatabaseReachesTheCallerNamingItsCause) {
  const std::string t = CriaTabela("t_recusa", "id int PRIMARY KEY, v int CHECK (v > 0), nome text NOT NULL DEFAULT 'x'");
  const std::string filho = CriaTabela("t_recusa_filho", "id int REFERENCES " + t + " (id)");
  const std::string serie = CriaTabela("t_recusa_serie", "v int");
  const std::string chave = CriaTabela("t_recusa_chave", "id bigserial PRIMARY KEY, v int");
  const std::string marcada = CriaTabela("t_recusa_marcada", "v int");
  const std::string fechada = qvtest::uniqueName("t_recusa_fechada");
  TDAOConexao::RegistraTraducaoErro("QV_RECUSA_DE_TESTE", "A janela diz por que não gravou.");
  qvtest::ownerSql(*env_, "CREATE TABLE " + fechada + " (v int); "
                          "CREATE FUNCTION " + serie + "_f() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                          "RAISE EXCEPTION 'A série 7 já tem a nota 12: use o número seguinte.' "
                          "USING ERRCODE = 'unique_violation'; END $$; "
                          "CREATE TRIGGER " + serie + "_t BEFORE INSERT ON " + serie +
                              " FOR EACH ROW EXECUTE FUNCTION " + serie + "_f(); "
                          "CREATE FUNCTION " + marcada + "_f() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                          "RAISE EXCEPTION 'QV_RECUSA_DE_TESTE' USING ERRCODE = 'check_violation'; END $$; "
                          "CREATE TRIGGER " + marcada + "_t BEFORE INSERT ON " + marcada +
                              " FOR EACH ROW EXECUTE FUNCTION " + marcada + "_f(); "
                          "INSERT INTO " + t + " (id, v) VALUES (1, 1); INSERT INTO " + chave + " (v) VALUES (1); "
                          "INSERT INTO " + filho + " VALUES (1)");
  struct Caso {
    const char* nome;
    std::string sql;
    std::string causa;
    // The house's general text of its SQLSTATE leads the box, the server's naming the cause in its
    // detail; otherwise the cause is the message itself.
    bool geral = false;
  } casos[] = {
      // The stock ledger's trigger: a line is never changed.
      {"gatilho do razão de estoque", "DELETE FROM estoque_movimento WHERE false", "registre um estorno"},
      // A trigger of ours raising a general SQLSTATE: its own text, not the general one.
      {"gatilho com SQLSTATE geral", "INSERT INTO " + serie + " VALUES (1)", "use o número seguinte"},
      // A tag a trigger raises for the window to say in its own words.
      {"gatilho com marca traduzida", "INSERT INTO " + marcada + " VALUES (1)", "A janela diz por que não gravou."},
      {"chave única", "INSERT INTO " + t + " (id, v) VALUES (1, 2)", "Já existe um registro", true},
      {"chave estrangeira", "INSERT INTO " + filho + " VALUES (99)", "depende de um registro que não existe", true},
      // The same key stopping a delete: the row is in use, said as every register window says it.
      {"registro em uso", "DELETE FROM " + t + " WHERE id = 1", "Registro já utilizado, não é possível excluir esse registro"},
      {"verificação", "INSERT INTO " + t + " (id, v) VALUES (2, -1)", "não passa na verificação " + t + "_v_check"},
      {"campo obrigatório", "INSERT INTO " + t + " (id, v, nome) VALUES (3, 1, NULL)", "campo nome", true},
      {"coluna de chave alterada", "UPDATE " + chave + " SET id = 5", "não pode ser alterada"},
      {"sem direito", "INSERT INTO " + fechada + " VALUES (1)", "não tem acesso à tabela"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // In a batch: the box names it, and the abort carries the same text.
    mensagens_.clear();
    dao_->AbreTransacaoWeb();
    dao_->UpdateBD(c.sql, "TPedido");
    std::string lido;
    try {
      dao_->ComiteWeb("TPedido");
      ADD_FAILURE() << "the save went through";
    } catch (const AbortoAvisado& e) {
      EXPECT_FALSE(std::string(e.what()).empty());
      lido = e.Mensagem() + "\r" + e.Detalhe();
      if (!c.geral) EXPECT_NE(e.Mensagem().find(c.causa), std::string::npos) << e.Mensagem();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "not an abort carrying what was shown: \"" << e.what() << "\"";
    }
    dao_->RollbackWeb();
    EXPECT_NE(lido.find(c.causa), std::string::npos) << lido;
    ASSERT_EQ(mensagens_.size(), 1u);
    EXPECT_EQ(mensagens_[0].mensagem + "\r" + mensagens_[0].detalhe, lido) << "what was shown is what is carried";

    // At once, outside a batch.
    std::string direto;
    try {
      dao_->UpdateBD(c.sql, "TPedido");
      ADD_FAILURE() << "the statement went through";
    } catch (const AppError& e) {
      EXPECT_FALSE(e.Mensagem().empty());
      direto = e.Mensagem();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "not an AppError: \"" << e.what() << "\"";
    }
    EXPECT_NE(direto.find(c.causa), std::string::npos) << direto;
    // Neither the statement, nor a row's values (PostgreSQL's detail "Key (id)=(1)"), nor its English.
    for (const std::string& dito : {lido, direto}) {
      EXPECT_EQ(dito.find(c.sql), std::string::npos) << dito;
      for (const char* fora : {")=(", "violates", "duplicate", "denied", "ERROR"})
        EXPECT_EQ(dito.find(fora), std::string::npos) << fora << " in: " << dito;
    }
  }
  EXPECT_EQ(Conta(t), 1);
  EXPECT_EQ(Conta(serie), 0);
}

TEST_F(DAOConexaoTest, ReadBatchPoursAnswerIIntoTargetIAndAlwaysCloses) {
  DataSet a, b;
  ListaFake lista;
  EXPECT_TRUE(dao_->AbreTransacaoConsulta());
  EXPECT_TRUE(dao_->AbreTransacaoConsulta());
  EXPECT_TRUE(dao_->SQLOpenExecute("SELECT 'primeira'", false, a, "TConsulta"));
  EXPECT_TRUE(dao_->SQLOpenExecute("SELECT n, n * 2 AS dobro FROM generate_series(1, 3) n", false, lista, "TPessoa"));
  EXPECT_TRUE(dao_->SQLOpenExecute("SELECT 'terceira', 3", false, b, "TConsulta"));
  EXPECT_FALSE(a.Active()) << "queued, not yet sent";
  ASSERT_TRUE(dao_->CommitTransacaoConsulta());
  EXPECT_FALSE(dao_->EmTransacaoConsulta());
  EXPECT_EQ(a.Fields(0).AsString(), "primeira");
  EXPECT_EQ(b.Fields(0).AsString(), "terceira");
  ASSERT_EQ(lista.linhas.size(), 3u);
  EXPECT_TRUE(lista.fim);
  EXPECT_EQ(lista.colunas[1].nome, "dobro");
  EXPECT_EQ(lista.linhas[2][1], Variant(6));

  // A read from another thread while the batch is open is not caught in it.
  dao_->AbreTransacaoConsulta();
  DataSet outro;
  std::thread([&] { dao_->SQLOpenExecute("SELECT 42", outro, "Fio"); }).join();
  EXPECT_EQ(outro.Fields(0).AsInteger(), 42);

  DataSet c;
  dao_->SQLOpenExecute("SELECT 1", c, "TConsulta");
  dao_->SQLOpenExecute("SELECT * FROM tabela_que_nao_existe", c, "TConsulta");
  try {
    dao_->CommitTransacaoConsulta();
    FAIL() << "a failing read batch must raise";
  } catch (const AppError& e) {
    EXPECT_EQ(e.Mensagem(), "A tabela tabela_que_nao_existe não existe");
  }
  EXPECT_FALSE(dao_->EmTransacaoConsulta()) << "closed before the error is raised";
  EXPECT_TRUE(dao_->CommitTransacaoConsulta()) << "nothing open: nothing to do";
}

TEST_F(DAOConexaoTest, GetGeneratorRunsAtOnceOutsideBothBatches) {
  // A document's next number (an NFS-e batch's, as the program asks it) is taken at once, each call
  // the next, whatever batches are open.
  const auto numero = [&](const std::string& documento) {
    return dao_->GetGenerator("SELECT proximo_numero_documento('" + documento + "', " +
                                  std::to_string(sessao_->IDEmpresa()) + ") AS NUMERO",
                              "TNFSe");
  };
  dao_->AbreTransacaoWeb();
  dao_->AbreTransacaoConsulta();
  const Variant um = numero("LOTENFSE");
  const Variant dois = numero("LOTENFSE");
  EXPECT_EQ(dois.Type(), qv::data::VarType::Int);
  EXPECT_EQ(dois, Variant(um.AsInt64() + 1));
  dao_->CommitTransacaoConsulta();
  EXPECT_TRUE(dao_->ComiteWeb("TNFSe"));
  EXPECT_EQ(numero("LOTENFSE"), Variant(um.AsInt64() + 2));
  EXPECT_THROW(numero("SEMNUMERACAO"), AppError);
}

TEST_F(DAOConexaoTest, SessionIdComesBackAndIsKept) {
  DataSet ds;
  dao_->SQLOpenExecute("SELECT 1", ds, "Teste");
  const std::string id = sessao_->SecaoID();
  EXPECT_FALSE(id.empty());
  dao_->SQLOpenExecute("SELECT 2", ds, "Teste");
  EXPECT_EQ(sessao_->SecaoID(), id) << "a known id is echoed back";
}

}  // namespace

namespace {

TEST_F(DAOConexaoTest, ServerListComesFromTheServerAndFromTheCacheWhenItIsDown) {
  ASSERT_TRUE(dao_->AtualizaServidores());
  ASSERT_FALSE(dao_->cdsServidor.IsEmpty());
  ASSERT_TRUE(dao_->cdsServidor.Locate("codigo", {env_->code}));
  const int linhas = dao_->cdsServidor.RecordCount();
  EXPECT_FALSE(API::CarregaServidores().empty()) << "a good answer is cached";

  sessao_->servidor_.porta_url = 1;
  sessao_->servidor_.ip.clear();
  TDAOConexao semServidor;
  ASSERT_TRUE(semServidor.AtualizaServidores()) << "the cache stands in for the server";
  EXPECT_EQ(semServidor.cdsServidor.RecordCount(), linhas);
  EXPECT_NE(semServidor.cdsServidor.FindField("CODIGO_TENANTE"), nullptr) << "field names in either case";

  for (const char* ruim : {"<html/>", R"({"data":[]})", R"({"items":[]})"}) {
    EXPECT_FALSE(semServidor.CarregaServidores(ruim)) << ruim;
    EXPECT_EQ(semServidor.cdsServidor.RecordCount(), linhas) << "a bad or empty answer leaves the list as it was";
  }
}

}  // namespace

namespace {

std::string LeLogs(const std::filesystem::path& pasta, const std::string& prefixo) {
  std::string tudo;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(pasta, ec)) {
    if (e.path().filename().string().rfind(prefixo, 0) != 0) continue;
    tudo += qv::text::LeArquivo(e.path()).value_or("");
  }
  return tudo;
}

// The table of the logging test, as a mapping that marks one of its columns secret would know it.
std::string tabelaComSegredo;
const std::vector<std::string>& SigilosasDoTeste(std::string_view tabela) {
  static const std::vector<std::string> colunas{"cfg_tx_certificado"}, nenhuma;
  return tabela == tabelaComSegredo ? colunas : nenhuma;
}

TEST_F(DAOConexaoTest, StatementsAreLoggedButPasswordsNever) {
  const std::string t = CriaTabela("t_log", "id int PRIMARY KEY, nome text, senha text, usr_pwd text, emp_ds_csc text, "
                                            "cre_ds_hash text, cfg_tx_certificado text");
  tabelaComSegredo = t;
  TDAOConexao::SetColunasSigilosas(&SigilosasDoTeste);
  Log::SetGeraLogBanco(true);
  dao_->InsertBD("INSERT INTO " + t + " (id, nome) VALUES (9, 'visivel')", "TUsuario");
  dao_->InsertBD("INSERT INTO " + t + " (id, senha) VALUES (1, 'segredo-1')", "TUsuario");
  // Values apart from their column's name, and columns of secrets by other names.
  for (const std::string& s : {"INSERT INTO " + t + " (id, senha) SELECT 2, 'segredo-3'",
                               "UPDATE " + t + " SET (nome, senha) = ('x', 'segredo-4') WHERE id = 2",
                               "UPDATE " + t + " SET usr_pwd = 'segredo-5', emp_ds_csc = 'segredo-6' WHERE id = 2",
                               "INSERT INTO " + t + " (id, cre_ds_hash) VALUES (3, 'segredo-7')"})
    dao_->InsertBD(s, "TUsuario");
  // A column that only the mapping knows to be secret, named or filled without its name.
  for (const std::string& s : {"INSERT INTO " + t + " (id, cfg_tx_certificado) SELECT 4, 'segredo-8'",
                               "UPDATE " + t + " SET (nome, cfg_tx_certificado) = ('x', 'segredo-9') WHERE id = 4",
                               "INSERT INTO " + t + " VALUES (5, 'n', NULL, NULL, NULL, NULL, 'segredo-10')"})
    dao_->InsertBD(s, "TEmpresaConfiguracao");
  dao_->UpdateBD("UPDATE " + t + " SET nome = 'visivel-2' WHERE id = 5", "TEmpresaConfiguracao");
  DataSet ds;
  dao_->SQLOpenExecute("SELECT id FROM " + t, ds, "TUsuario");
  dao_->SQLOpenExecute("SELECT id FROM " + t + " WHERE cfg_tx_certificado = 'segredo-11'", ds, "TEmpresaConfiguracao");
  EXPECT_EQ(Conta(t + " WHERE cfg_tx_certificado LIKE 'segredo-%'"), 2) << "the statements ran as written";
  dao_->AbreTransacaoWeb();
  dao_->InsertBD("INSERT INTO " + t + " (id, senha) VALUES (1, 'segredo-2')", "TUsuario");
  EXPECT_THROW(dao_->ComiteWeb("TUsuario"), SilentAbort);
  Log::SetGeraLogBanco(false);
  TDAOConexao::SetColunasSigilosas(nullptr);

  const auto pasta = root_ / "Log";
  const std::string exec = LeLogs(pasta, "EXEC_"), sele = LeLogs(pasta, "SELE_"), erro = LeLogs(pasta, "ERROSQL_");
  EXPECT_NE(exec.find("INSERT INTO " + t + " (id, nome) VALUES (9, 'visivel')"), std::string::npos);
  EXPECT_NE(exec.find("UPDATE " + t + " SET nome = 'visivel-2' WHERE id = 5"), std::string::npos)
      << "a statement on a table with secrets that names none of them is logged as it is";
  EXPECT_NE(exec.find("[comando sigiloso]"), std::string::npos);
  EXPECT_NE(sele.find("SELECT id FROM " + t), std::string::npos);
  EXPECT_NE(erro.find("já existe um registro com o mesmo valor"), std::string::npos) << erro;
  for (const auto* texto : {&exec, &sele, &erro}) EXPECT_EQ(texto->find("segredo"), std::string::npos) << *texto;
}

}  // namespace

// What a save reads back of what it wrote (a trigger's number) rides after its writes in its own
// request, and is poured only once the save is committed. A save refused at any of its steps keeps
// nothing, drops the read unpoured, and names the step it stopped at.
TEST_F(DAOConexaoTest, ASavesReadBackRidesInItsRequestAndARefusedSaveNamesItsStep) {
  const std::string t = CriaTabela("t_numera", "id int PRIMARY KEY, numero int, qtd int CHECK (qtd > 0)");
  // A number the server gives, as the note's numbering trigger does: 100 + the key.
  qvtest::ownerSql(*env_, "CREATE FUNCTION " + t + "_numera() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                          "NEW.numero := 100 + NEW.id; RETURN NEW; END $$; CREATE TRIGGER numera BEFORE INSERT ON " + t +
                          " FOR EACH ROW EXECUTE FUNCTION " + t + "_numera()");
  ListaFake lido;
  const auto antes = qv::platform::httpTrafego();
  dao_->AbreTransacaoWeb();
  dao_->InsertBD("INSERT INTO " + t + " (id, qtd) VALUES (1, 5)", "TNota");
  dao_->InsertBD("INSERT INTO " + t + " (id, qtd) VALUES (2, 5)", "TNota");
  dao_->ConsultaAposComite("SELECT numero FROM " + t + " ORDER BY id", DestinoSQL(lido), "TNota");
  EXPECT_TRUE(lido.linhas.empty()) << "nothing is read before the commit";
  EXPECT_TRUE(dao_->ComiteWeb("TNota"));
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u) << "the writes and the read-back in one request";
  ASSERT_EQ(lido.linhas.size(), 2u);
  EXPECT_EQ(lido.linhas[0][0].AsInteger(), 101);
  EXPECT_EQ(lido.linhas[1][0].AsInteger(), 102);
  EXPECT_TRUE(lido.fim);

  // A fault at each step: the first write, the last write, the read itself.
  struct Caso {
    std::vector<std::string> escritas;
    std::string leitura, passo;
  };
  const std::vector<Caso> casos = {
      {{"INSERT INTO " + t + " (id, qtd) VALUES (3, 0)", "INSERT INTO " + t + " (id, qtd) VALUES (4, 1)"},
       "SELECT numero FROM " + t, "Parou na etapa 1 de 3 (inclusão em " + t + "); nada foi gravado."},
      {{"INSERT INTO " + t + " (id, qtd) VALUES (3, 1)", "UPDATE " + t + " SET qtd = 0 WHERE id = 1"},
       "SELECT numero FROM " + t, "Parou na etapa 2 de 3 (alteração de " + t + "); nada foi gravado."},
      {{"INSERT INTO " + t + " (id, qtd) VALUES (3, 1)", "INSERT INTO " + t + " (id, qtd) VALUES (4, 1)"},
       "SELECT numero / 0 FROM " + t, "Parou na etapa 3 de 3 (conferência); nada foi gravado."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.passo);
    mensagens_.clear();
    ListaFake nada;
    dao_->AbreTransacaoWeb();
    for (const auto& e : c.escritas) dao_->InsertBD(e, "TNota");
    dao_->ConsultaAposComite(c.leitura, DestinoSQL(nada), "TNota");
    EXPECT_THROW(dao_->ComiteWeb("TNota"), SilentAbort);
    EXPECT_FALSE(dao_->EmTransacao());
    ASSERT_EQ(mensagens_.size(), 1u);
    EXPECT_EQ(mensagens_[0].tipo, TmErro);
    const auto& d = mensagens_[0].detalhe;
    EXPECT_EQ(d.substr(d.rfind('\r') + 1), c.passo) << d;
    EXPECT_TRUE(nada.linhas.empty() && !nada.fim);
    EXPECT_EQ(Conta(t), 2) << "nothing of the refused save is kept";
  }
  // Without a batch the read goes at once.
  ListaFake agora;
  dao_->ConsultaAposComite("SELECT count(*) FROM " + t, DestinoSQL(agora), "TNota");
  ASSERT_EQ(agora.linhas.size(), 1u);
  EXPECT_EQ(agora.linhas[0][0].AsInteger(), 2);
}

// A window's list read again after a save: the search's reads are recorded, a save run in the
// re-read scope carries them after its writes in its own request, and the search that follows takes
// those answers instead of a request, seeing the save. An answer is taken once, only in the action
// that saved, and never after another write: a later read of the same text goes to the server.
TEST_F(DAOConexaoTest, AListReadAgainRidesInTheSavesRequestAndIsTakenOnceBeforeAnyOtherWrite) {
  const std::string t = CriaTabela("t_relida", "id int PRIMARY KEY, nome text");
  const std::string busca = "SELECT id, nome FROM " + t + " ORDER BY id";
  const auto pesquisa = [&](ListaFake& l) { dao_->SQLOpenExecute(busca, false, DestinoSQL(l), "TNota"); };
  ListaFake primeira;
  const auto gravadas = dao_->GravaLeituras([&] { pesquisa(primeira); });
  ASSERT_EQ(gravadas, std::vector<std::string>{busca});
  EXPECT_TRUE(primeira.linhas.empty());

  const auto salva = [&](int id) {
    dao_->ReleAposComites(gravadas, "TNota", [&] {
      dao_->AbreTransacaoWeb();
      dao_->InsertBD("INSERT INTO " + t + " (id, nome) VALUES (" + std::to_string(id) + ", 'N" + std::to_string(id) +
                         "')",
                     "TNota");
      EXPECT_TRUE(dao_->ComiteWeb("TNota"));
    });
  };
  auto antes = qv::platform::httpTrafego();
  salva(1);
  ListaFake depois;
  pesquisa(depois);
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u) << "the save and its list in one request";
  ASSERT_EQ(depois.linhas.size(), 1u);
  EXPECT_EQ(depois.linhas[0][1].AsString(), "N1") << "the list as it stands after the save";
  EXPECT_TRUE(depois.fim);

  // Taken once: the same read again goes to the server.
  antes = qv::platform::httpTrafego();
  ListaFake outra;
  pesquisa(outra);
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u);
  EXPECT_EQ(outra.linhas.size(), 1u);

  // A write after the save, or a new action, and the kept answer is not taken.
  salva(2);
  dao_->SQLOpenExecute("UPDATE " + t + " SET nome = 'MUDOU' WHERE id = 2", true, nullptr, "TNota");
  ListaFake aposEscrita;
  pesquisa(aposEscrita);
  ASSERT_EQ(aposEscrita.linhas.size(), 2u);
  EXPECT_EQ(aposEscrita.linhas[1][1].AsString(), "MUDOU");
  salva(3);
  TDAOConexao::NovaAcao();
  antes = qv::platform::httpTrafego();
  ListaFake outraAcao;
  pesquisa(outraAcao);
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u) << "another action reads anew";
  EXPECT_EQ(outraAcao.linhas.size(), 3u);

  // A refused save keeps no answer; outside the scope a save carries no read.
  ListaFake nada;
  dao_->ReleAposComites(gravadas, "TNota", [&] {
    dao_->AbreTransacaoWeb();
    dao_->InsertBD("INSERT INTO " + t + " (id, nome) VALUES (1, 'REPETIDO')", "TNota");
    EXPECT_THROW(dao_->ComiteWeb("TNota"), SilentAbort);
  });
  dao_->EsqueceReleituras();
  antes = qv::platform::httpTrafego();
  ListaFake aposRecusa;
  pesquisa(aposRecusa);
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u);
  EXPECT_EQ(aposRecusa.linhas.size(), 3u);
}

// What the user's next action on a document reads rides in the document's save (LeParaAcaoSeguinte),
// the key the save draws bound into it: a later action that guards what it read (TomaGuardadas) takes
// it without a request, once; the same read anywhere else, or after this session's next write, goes to
// the server.
TEST_F(DAOConexaoTest, AReadKeptForALaterActionIsTakenOnlyByAGuardedActionBeforeTheNextWrite) {
  const std::string empresa = std::to_string(sessao_->IDEmpresa());
  const auto le = [&](std::int64_t k, ListaFake& l) {
    dao_->SQLOpenExecute("SELECT con_ds_conta FROM conta WHERE con_cd_conta = " + std::to_string(k), false,
                         DestinoSQL(l), "TConta");
  };
  // The row's key is drawn in the save's request, as a new document's is.
  const auto salva = [&](const std::string& nome) {
    std::int64_t chave = 0;
    dao_->AbreTransacaoWeb();
    const auto reservada = dao_->ReservaChave("conta", [&](std::int64_t k) { chave = k; });
    dao_->ExecutaComChaves({"INSERT INTO conta (con_cd_conta, con_ds_conta, con_fl_ativo, con_cd_empresa) VALUES (",
                            ", " + Aspas(nome) + ", 'S', " + empresa + ")"},
                           {reservada}, "TConta");
    dao_->LeParaAcaoSeguinte(0, reservada, [&](std::int64_t k) {
      ListaFake nada;
      le(k, nada);
    }, "TConta");
    EXPECT_TRUE(dao_->ComiteWeb("TConta"));
    return chave;
  };
  const std::string primeira = qvtest::uniqueName("seguinte_a"), segunda = qvtest::uniqueName("seguinte_b");
  auto antes = qv::platform::httpTrafego();
  const std::int64_t k = salva(primeira);
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u) << "the read rides in the save";
  ASSERT_GT(k, 0);

  // Not in the saving action, nor outside a guarded one.
  antes = qv::platform::httpTrafego();
  ListaFake mesma;
  dao_->TomaGuardadas([&] { le(k, mesma); });
  TDAOConexao::NovaAcao();
  ListaFake semGuarda;
  le(k, semGuarda);
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 2u);

  // A later guarded action takes it once, with no request.
  antes = qv::platform::httpTrafego();
  ListaFake guardada, denovo;
  dao_->TomaGuardadas([&] { le(k, guardada); });
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 0u);
  ASSERT_EQ(guardada.linhas.size(), 1u);
  EXPECT_EQ(guardada.linhas[0][0].AsString(), primeira);
  dao_->TomaGuardadas([&] { le(k, denovo); });
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u) << "taken once";

  // A write of this session between the save and the guarded action: read anew, as it now stands.
  const std::int64_t k2 = salva(segunda);
  dao_->SQLOpenExecute("UPDATE conta SET con_ds_conta = 'MUDOU' WHERE con_cd_conta = " + std::to_string(k2), true,
                       nullptr, "TConta");
  TDAOConexao::NovaAcao();
  antes = qv::platform::httpTrafego();
  ListaFake aposEscrita;
  dao_->TomaGuardadas([&] { le(k2, aposEscrita); });
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u);
  ASSERT_EQ(aposEscrita.linhas.size(), 1u);
  EXPECT_EQ(aposEscrita.linhas[0][0].AsString(), "MUDOU");
}

// A window opening in one request: reads asked ahead (LeAntes) go with the read batch beside its own
// reads, their code seeing no answer, and the same read asked after the batch takes the kept answer
// instead of a request: once, within the same action, and never after a write. Outside a read batch
// nothing is asked ahead.
TEST_F(DAOConexaoTest, AReadAskedAheadGoesWithTheBatchAndIsTakenOnceWithinTheAction) {
  const std::string t = CriaTabela("t_antes", "id int PRIMARY KEY, nome text");
  dao_->SQLOpenExecute("INSERT INTO " + t + " VALUES (1, 'UM')", true, nullptr, "TNota");
  const std::string busca = "SELECT id, nome FROM " + t + " ORDER BY id";
  const auto pesquisa = [&](ListaFake& l) { dao_->SQLOpenExecute(busca, false, DestinoSQL(l), "TNota"); };
  const auto abre = [&](ListaFake& lista, const std::function<void()>& adiante) {
    ASSERT_TRUE(dao_->AbreTransacaoConsulta());
    dao_->SQLOpenExecute("SELECT count(*) FROM " + t, false, DestinoSQL(lista), "TNota");
    dao_->LeAntes(adiante);
    // Inside the batch, forgetting kept answers leaves the ones still to come.
    dao_->EsqueceReleituras();
    ASSERT_TRUE(dao_->CommitTransacaoConsulta());
  };
  ListaFake cega, contagem;
  auto antes = qv::platform::httpTrafego();
  abre(contagem, [&] {
    pesquisa(cega);
    throw AppError("o código adiante não viu resposta");
  });
  EXPECT_TRUE(cega.linhas.empty() && !cega.fim) << "the code asked ahead sees no answer";
  ASSERT_EQ(contagem.linhas.size(), 1u);
  ListaFake aberta;
  const auto gravadas = dao_->GravaLeituras([&] { pesquisa(aberta); });
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u) << "the batch and the read asked ahead together";
  EXPECT_EQ(gravadas, std::vector<std::string>{busca}) << "a search that takes it still records its read";
  ASSERT_EQ(aberta.linhas.size(), 1u);
  EXPECT_EQ(aberta.linhas[0][1].AsString(), "UM");
  EXPECT_TRUE(aberta.fim);

  // Taken once: the same read again goes to the server.
  antes = qv::platform::httpTrafego();
  ListaFake outra;
  pesquisa(outra);
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u);
  EXPECT_EQ(outra.linhas.size(), 1u);

  // A write after the batch, or a new action, and the kept answer is not taken.
  abre(contagem, [&] { pesquisa(cega); });
  dao_->SQLOpenExecute("UPDATE " + t + " SET nome = 'MUDOU' WHERE id = 1", true, nullptr, "TNota");
  ListaFake aposEscrita;
  pesquisa(aposEscrita);
  ASSERT_EQ(aposEscrita.linhas.size(), 1u);
  EXPECT_EQ(aposEscrita.linhas[0][1].AsString(), "MUDOU");
  abre(contagem, [&] { pesquisa(cega); });
  TDAOConexao::NovaAcao();
  qvtest::ownerSql(*env_, "INSERT INTO " + t + " VALUES (2, 'DOIS')");
  antes = qv::platform::httpTrafego();
  ListaFake outraAcao;
  pesquisa(outraAcao);
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u) << "another action reads anew";
  EXPECT_EQ(outraAcao.linhas.size(), 2u);

  // A read asked ahead that the server refuses costs the batch nothing: its own reads are answered (the
  // batch going again without it), and the read itself, asked later, reports the refusal.
  const std::string recusada = "SELECT id FROM " + t + "_nao_existe";
  ListaFake semRecusa;
  antes = qv::platform::httpTrafego();
  ASSERT_TRUE(dao_->AbreTransacaoConsulta());
  pesquisa(semRecusa);
  dao_->LeAntes([&] { dao_->SQLOpenExecute(recusada, false, DestinoSQL(cega), "TNota"); });
  EXPECT_NO_THROW(dao_->CommitTransacaoConsulta());
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 2u);
  EXPECT_EQ(semRecusa.linhas.size(), 2u);
  EXPECT_THROW(dao_->SQLOpenExecute(recusada, false, DestinoSQL(cega), "TNota"), AppError);

  // Outside a read batch the code asked ahead does not run and nothing is kept.
  bool rodou = false;
  dao_->LeAntes([&] {
    rodou = true;
    pesquisa(cega);
  });
  EXPECT_FALSE(rodou);
  antes = qv::platform::httpTrafego();
  ListaFake semLote;
  pesquisa(semLote);
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u);
  EXPECT_TRUE(cega.linhas.empty());
}

// The client's side of a chain: a key drawn in the chain reaches the rows after it as a parameter, and
// the answer comes back with each statement's rows and affected count.
TEST_F(DAOConexaoTest, AChainBindsAKeyDrawnInItToTheRowsAfterIt) {
  const std::string pai = CriaTabela("t_cad_pai", "id bigserial PRIMARY KEY, nome text");
  const std::string filho = CriaTabela("t_cad_filho", "pai bigint REFERENCES " + pai + ", produto text");
  // A key sequence of 64 bits drawn by the program's role alone, as the schema's are.
  qvtest::ownerSql(*env_, "GRANT USAGE ON SEQUENCE " + pai + "_id_seq TO quorvane_sql");
  const std::vector<ComandoCadeia> cadeia = {
      {"INSERT INTO " + pai + " (nome) VALUES ('PEDIDO') RETURNING id, nome", false, "pai", {}},
      {"INSERT INTO " + filho + " VALUES ($1, 'ARROZ')", false, "", {"pai.id"}},
      {"INSERT INTO " + filho + " VALUES ($1, $2)", false, "", {"pai.id", "pai.nome"}},
      {"SELECT count(*) AS n FROM " + filho + " WHERE pai = $1", false, "", {"pai.id"}},
  };
  const auto r = dao_->Servidor().cadeia(cadeia, 1, 1, 1, "TTeste");
  ASSERT_EQ(r.resultados.size(), 4u);
  ASSERT_EQ(r.resultados[0].linhas.size(), 1u);
  EXPECT_GT(r.resultados[0].linhas[0][0].AsInteger(), 0);
  EXPECT_EQ(r.resultados[3].colunas.at(0).nome, "n");
  EXPECT_EQ(r.resultados[3].linhas.at(0).at(0).AsInteger(), 2);
  EXPECT_EQ(r.afetadas, (std::vector<std::int64_t>{1, 1, 1, 1}));
  // A refused step comes back as the server said it, with its index.
  try {
    dao_->Servidor().cadeia({cadeia[0], {"INSERT INTO " + filho + " VALUES ($1, 'X')", false, "", {"pai.codigo"}}}, 1,
                            1, 1, "TTeste");
    ADD_FAILURE() << "a binding to a column the step did not answer must refuse the chain";
  } catch (const ErroServidor& e) {
    EXPECT_EQ(e.status(), 422);
    EXPECT_EQ(e.indice(), 1);
    EXPECT_EQ(e.sqlstate(), "42703");
  }
  EXPECT_EQ(Conta(pai), 1) << "nothing of the refused chain is kept";
}

// A save's keys are the server's: drawn within the save's own request by a key step at the head of
// its chain, bound by its writes as parameters and handed back once committed. A key needed before
// the commit is drawn then, once, and written as the number the server handed to this session.
// A key the column's default gives comes back in the save's own answer: the INSERT answers it, a
// later write of the same request binds it (an item to its document), and the taker has it once
// committed; before the commit nobody can know it, and a rollback hands nothing back.
TEST_F(DAOConexaoTest, AKeyTheDatabaseGivesComesBackInTheSavesOwnAnswerAndItsItemsBindIt) {
  const std::string pai = CriaTabela("chb_pai", "pai_cd bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, pai_ds text");
  const std::string filho = CriaTabela("chb_filho", "fil_cd bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, "
                                                    "fil_cd_pai bigint NOT NULL REFERENCES " + pai + ", fil_ds text");
  EXPECT_EQ(dao_->ReservaChaveDoBanco("pai_cd", {}), 0u) << "no key is reserved without a batch";
  std::int64_t k = 0;
  const auto antes = qv::platform::httpTrafego();
  dao_->AbreTransacaoWeb();
  const auto h = dao_->ReservaChaveDoBanco("pai_cd", [&](std::int64_t v) { k = v; });
  ASSERT_NE(h, 0u);
  dao_->ExecutaDevolvendo({"INSERT INTO " + pai + " (pai_ds) VALUES ('documento') RETURNING pai_cd"}, {}, {h}, "Teste");
  for (const char* item : {"um", "dois"})
    dao_->ExecutaComChaves({"INSERT INTO " + filho + " (fil_cd_pai, fil_ds) VALUES (", ", '" + std::string(item) + "')"},
                           {h}, "Teste");
  EXPECT_FALSE(dao_->ChaveReservada(h, "Teste").has_value()) << "the database's key is not known before the INSERT runs";
  EXPECT_TRUE(dao_->ComiteWeb("Teste"));
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u) << "the key comes in the save's own answer";
  ASSERT_GT(k, 0);
  DataSet ds;
  dao_->SQLOpenExecute("SELECT count(*) FROM " + filho + " WHERE fil_cd_pai = " + std::to_string(k), ds, "Teste");
  EXPECT_EQ(ds.Fields(0).AsInteger(), 2) << "both items point at the row the document wrote";
  EXPECT_EQ(Conta(pai), 1);

  std::int64_t nunca = 0;
  dao_->AbreTransacaoWeb();
  const auto r = dao_->ReservaChaveDoBanco("pai_cd", [&](std::int64_t v) { nunca = v; });
  dao_->ExecutaDevolvendo({"INSERT INTO " + pai + " (pai_ds) VALUES ('desfeito') RETURNING pai_cd"}, {}, {r}, "Teste");
  dao_->RollbackWeb();
  EXPECT_EQ(nunca, 0);
  EXPECT_EQ(Conta(pai), 1);
}

TEST_F(DAOConexaoTest, ASavesKeysAreDrawnInItsOwnRequestAndHandedBackAfterTheCommit) {
  const std::string empresa = std::to_string(sessao_->IDEmpresa());
  const auto insere = [&](std::uint64_t chave, const std::string& nome) {
    dao_->ExecutaComChaves({"INSERT INTO conta (con_cd_conta, con_ds_conta, con_fl_ativo, con_cd_empresa) VALUES (",
                            ", " + Aspas(nome) + ", 'S', " + empresa + ")"},
                           {chave}, "TConta");
  };
  const auto nomeDa = [&](std::int64_t chave) {
    DataSet ds;
    dao_->SQLOpenExecute("SELECT con_ds_conta FROM conta WHERE con_cd_conta = " + std::to_string(chave), ds, "Teste");
    return ds.IsEmpty() ? std::string("(nenhuma)") : ds.Fields(0).AsString();
  };
  const std::string a = qvtest::uniqueName("conta_a"), b = qvtest::uniqueName("conta_b");
  EXPECT_EQ(dao_->ReservaChave("conta", {}), 0u) << "no key is reserved without a batch";

  std::int64_t ka = 0, kb = 0;
  auto antes = qv::platform::httpTrafego();
  dao_->AbreTransacaoWeb();
  const auto ra = dao_->ReservaChave("conta", [&](std::int64_t k) { ka = k; });
  const auto rb = dao_->ReservaChave("conta", [&](std::int64_t k) { kb = k; });
  insere(ra, a);
  insere(rb, b);
  EXPECT_EQ(ka, 0) << "nothing is handed back before the commit";
  EXPECT_TRUE(dao_->ComiteWeb("TConta"));
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u) << "the keys and the writes in one request";
  ASSERT_GT(ka, 0);
  EXPECT_GT(kb, ka) << "the step's keys come in the order drawn";
  EXPECT_EQ(nomeDa(ka), a);
  EXPECT_EQ(nomeDa(kb), b);

  // Wanted before the commit: drawn at once, and the write carries the number.
  const std::string c = qvtest::uniqueName("conta_c");
  std::int64_t kc = 0;
  antes = qv::platform::httpTrafego();
  dao_->AbreTransacaoWeb();
  const auto rc = dao_->ReservaChave("conta", [&](std::int64_t k) { kc = k; });
  insere(rc, c);
  const auto cedo = dao_->ChaveReservada(rc, "TConta");
  ASSERT_TRUE(cedo.has_value());
  EXPECT_EQ(kc, *cedo) << "the taker has it as soon as it is drawn";
  EXPECT_EQ(dao_->ChaveReservada(rc, "TConta"), cedo) << "drawn once";
  EXPECT_TRUE(dao_->ComiteWeb("TConta"));
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 2u);
  EXPECT_EQ(nomeDa(*cedo), c);

  // A rolled-back batch hands nothing back and forgets its keys.
  std::int64_t kd = 0;
  dao_->AbreTransacaoWeb();
  const auto rd = dao_->ReservaChave("conta", [&](std::int64_t k) { kd = k; });
  insere(rd, "nunca");
  dao_->RollbackWeb();
  EXPECT_EQ(kd, 0);
  EXPECT_FALSE(dao_->ChaveReservada(rd, "TConta").has_value());

  // A refused write names its own step, not the key step before it, and hands nothing back.
  std::int64_t ke = 0;
  mensagens_.clear();
  dao_->AbreTransacaoWeb();
  const auto re = dao_->ReservaChave("conta", [&](std::int64_t k) { ke = k; });
  dao_->ExecutaComChaves({"INSERT INTO conta (con_cd_conta, con_ds_conta, con_fl_ativo, con_cd_empresa) VALUES (",
                          ", 'X', 'S', " + empresa + ")"},
                         {re}, "TConta");
  dao_->InsertBD("INSERT INTO conta (con_cd_conta, con_ds_conta, con_fl_ativo, con_cd_empresa) VALUES (" +
                     std::to_string(ka) + ", 'repetida', 'S', " + empresa + ")",
                 "TConta");
  EXPECT_THROW(dao_->ComiteWeb("TConta"), SilentAbort);
  EXPECT_EQ(ke, 0);
  ASSERT_EQ(mensagens_.size(), 1u);
  const auto& d = mensagens_[0].detalhe;
  EXPECT_NE(d.find("Parou na etapa 2 de 2 (inclusão em conta)"), std::string::npos) << d;
}

// A key of the layout's last spaces, past 2^62, comes from the server as the integer's digits and is
// read by the workstation as the int64 it is: drawn by the database for a brand the save writes, handed
// back in the save's answer, read again into a dataset, found there and written in a statement's text,
// each the same number the database holds (its own text of it, read beside it).
TEST_F(DAOConexaoTest, AKeyPastTwoToTheSixtyTwoTravelsWhole) {
  const std::int64_t e = 7900000 + qvtest::uniqueNumber();
  const auto servidor = sessao_->servidor_;
  con_->sessao.reset();
  con_->sessao = std::make_unique<qvnettest::SessaoEmpresa>(servidor, e);
  sessao_ = con_->sessao.get();
  ASSERT_FALSE(sessao_->SecaoID().empty());
  qvtest::ownerSql(*env_, qvnettest::InsereRede(e) + "; UPDATE sigilo.espaco_de_chaves SET esc_nr_espaco = 2147483645 "
                                                     "WHERE red_cd_rede = " + std::to_string(e));
  std::int64_t k = 0;
  dao_->AbreTransacaoWeb();
  const auto h = dao_->ReservaChaveDoBanco("mar_cd_marca", [&](std::int64_t v) { k = v; });
  dao_->ExecutaDevolvendo({"INSERT INTO marca (mar_ds_marca, mar_cd_rede) VALUES ('MARCA LARGA', " + std::to_string(e) +
                           ") RETURNING mar_cd_marca"},
                          {}, {h}, "Teste");
  ASSERT_TRUE(dao_->ComiteWeb("Teste"));
  EXPECT_EQ(k >> 32, 2147483645) << k;
  EXPECT_GT(k, std::int64_t{1} << 62);
  DataSet ds;
  dao_->SQLOpenExecute("SELECT mar_cd_marca, mar_cd_marca::text AS texto FROM marca WHERE mar_cd_rede = " + std::to_string(e) +
                           " AND mar_cd_marca = " + std::to_string(k),
                       ds, "Teste");
  ASSERT_EQ(ds.RecordCount(), 1);
  EXPECT_EQ(ds.Fields(0).AsInteger(), k);
  EXPECT_EQ(ds.Fields(1).AsString(), std::to_string(k));
  EXPECT_FALSE(ds.Locate("MAR_CD_MARCA", {Variant(k + 1)}));
  EXPECT_TRUE(ds.Locate("MAR_CD_MARCA", {Variant(k)}));
  qvtest::apagaEmpresa(*env_, e, e);
}
