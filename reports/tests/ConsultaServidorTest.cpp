// The query members against the local application server and PostgreSQL, over the tables the
// server creates from the program's mapping. Each test works in companies of its own.
#include "reports/Consulta.h"

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/tests/GatewayGravador.h"
#include "core/net/DAOConexao.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/Base64.h"
#include "platform/data/DataSet.h"
#include "platform/http/HttpClient.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <set>
#include <thread>

using namespace qv::core;
using namespace qv::reports;
using qv::data::DataSet;

namespace {

using qvnettest::SessaoEmpresa;

// Fixes the argument for this whole set of tests, so that the fixture and the tests that need a
// second network draw their numbers in the same way.
int NovaEmpresa() { return qvnettest::NovaEmpresa(300000); }

// Each test gets its own connection, company and session, and puts the process-wide settings back
// afterwards. Rows are written either through the program with Executa, under the session's
// rights, or by the owner with Dono when the session may not write them.
class ConsultaServidorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because the connection is made from env_. If the set-up goes no further than
    // this, dao_ is still null, and TearDown relies on that to skip its deletes.
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_reports_db");
    dao_ = con_->dao.get();
    // TConsulta is created without a connection throughout these tests, so the process-wide
    // instance is what leads its statements to this server.
    TDAOConexao::SetInstancia(dao_);
    // Swallows the program's messages, so a member that reports something to the user does not
    // depend on anyone being there to answer.
    SetNotificador([](TMensagem, const std::string&, const std::string&) {});
    empresa_ = NovaEmpresa();
    // Opened on the server session that con_ holds, so it has to come after the connection and be
    // closed before it.
    sessao_ = std::make_unique<SessaoEmpresa>(con_->sessao->servidor_, empresa_);
    qv::datamodel::RegistraMapeamento();
    // Answers environment 2 for every kind of document. This is why the tests write the rows they
    // expect to see with environment 2 and those that must be ignored with 1.
    TConsulta::SetFonteAmbiente([](TAmbienteDocumento) { return 2; });
  }

  void TearDown() override {
    // Google Test runs TearDown even when SetUp stopped early, and then there is neither a
    // connection nor rows to delete.
    if (dao_) {
      const std::string e = std::to_string(empresa_);
      // An error while deleting is dropped on purpose, so that the settings below are restored in
      // any case and the next test does not start with a pointer to this one's connection.
      try {
        // Processed documents go by the owner's road, their lines with them.
        qvtest::ownerSqlSemGuarda(*env_, "DELETE FROM cte WHERE cte_cd_empresa = " + e +
                                             "; DELETE FROM nfe WHERE nfe_cd_empresa = " + e +
                                             "; DELETE FROM nfs WHERE nfs_cd_empresa = " + e);
        // Companies go before the network they belong to. The company number plus 20000000 is the
        // second company that some tests create in the same network. Rows of tables not listed
        // here are left to the test that wrote them.
        Executa({"DELETE FROM nfe_inutilizada WHERE nfi_cd_empresa = " + e,
                 "DELETE FROM nfs_inutilizado WHERE inu_cd_empresa = " + e,
                 "DELETE FROM pessoa WHERE pes_cd_rede = " + e,
                 "DELETE FROM manifesto_nfe WHERE mnf_cd_empresa = " + e,
                 "DELETE FROM manifesto_controle_nsu WHERE mcn_cd_empresa = " + e,
                 "DELETE FROM pedido WHERE ped_cd_empresa = " + e,
                 "DELETE FROM numeracao_documento WHERE empresa = " + e,
                 "DELETE FROM empresa WHERE emp_cd_empresa IN (" + e + ", " + std::to_string(empresa_ + 20000000) + ")",
                 "DELETE FROM rede WHERE red_cd_rede = " + e,
                 "DELETE FROM auxiliares.tributacaopiscofins WHERE tri_cd_tributacaopiscofins = " + e,
                 "DELETE FROM auxiliares.municipio WHERE mun_cd_municipio = " + e});
      } catch (...) {
      }
    }
    // From here on the set-up is undone roughly in reverse. These are static settings that outlive
    // the fixture, so whatever stays set would reach the next test.
    TConsulta::SetFonteAmbiente({});
    sessao_.reset();
    SetNotificador({});
    // Cleared before con_ is released, because the instance is the object that con_ owns.
    TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  // Rows under keys of the test's own, which no session may choose: written by the owner.
  void Dono(const std::vector<std::string>& sqls) {
    // Sends all statements in one call, joined with "; " and with no separator before the first.
    std::string todos;
    for (const auto& s : sqls) todos += (todos.empty() ? "" : "; ") + s;
    qvtest::ownerSql(*env_, todos);
  }
  // Writes as the program does, in one web transaction that is committed at the end, so a
  // statement can rely on those before it.
  void Executa(const std::vector<std::string>& sqls) {
    dao_->AbreTransacaoWeb();
    // EscreveReferencia is offered each statement first and answers whether it has written it;
    // what it declines goes through the connection inside the open transaction.
    for (const auto& s : sqls)
      if (!qvnettest::EscreveReferencia(s)) dao_->SQLOpenExecute(s, true, nullptr, "Teste");
    // A fatal assertion leaves only the function it stands in: after a failed commit the test is
    // marked as failed but its body carries on with the next line.
    ASSERT_TRUE(dao_->ComiteWeb("Teste"));
  }
  // The company number as text for building SQL. Many tests also use it as the key of the network,
  // municipality or document they write, which is what the deletes in TearDown count on.
  std::string E() const { return std::to_string(empresa_); }

  const qvtest::ServerEnv* env_ = nullptr;
  // Owns the connection that dao_ points into, so dao_ is valid only as long as this is.
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  TDAOConexao* dao_ = nullptr;
  // Declared after con_, so it is also destroyed before it should TearDown not have released them.
  std::unique_ptr<SessaoEmpresa> sessao_;
  int empresa_ = 0;
};

TEST_F(ConsultaServidorTest, NFeNumbersCountVoidedNumbersAndTakeTheHighestSeries) {
  TConsulta q;
  // The result is the series and its last number. With no notes at all, asking for no particular
  // series (-1) gives 0 and 0, while a series asked for by number is given back with 0.
  EXPECT_EQ(q.GetNumeroNFe(-1), (TResultArrayInteger{0, 0}));
  EXPECT_EQ(q.GetNumeroNFe(3), (TResultArrayInteger{3, 0}));
  // Series 1 reaches 90 and series 2 only 10, so taking the highest number and taking the highest
  // series give different answers. The voided 15 in series 2 lies above its issued 10 for the same
  // reason.
  Executa({
      "INSERT INTO nfe (nfe_cd_empresa, nfe_fl_ambiente, nfe_cd_serie, nfe_cd_numeronfe) VALUES (" + E() + ", 2, 1, 90)",
      "INSERT INTO nfe (nfe_cd_empresa, nfe_fl_ambiente, nfe_cd_serie, nfe_cd_numeronfe) VALUES (" + E() + ", 2, 2, 10)",
      // Another environment does not count.
      "INSERT INTO nfe (nfe_cd_empresa, nfe_fl_ambiente, nfe_cd_serie, nfe_cd_numeronfe) VALUES (" + E() + ", 1, 5, 900)",
      "INSERT INTO nfe_inutilizada (nfi_cd_empresa, nfi_cd_ambiente, nfi_cd_serie, nfi_cd_numero) VALUES (" + E() +
          ", 2, 2, 15)",
  });
  EXPECT_EQ(q.GetNumeroNFe(-1), (TResultArrayInteger{2, 15})) << "series 2 wins although series 1 has 90";
  // Series 1 has no voided number, so its issued 90 stands alone. It also shows that a series
  // asked for by number is not replaced by the highest one.
  EXPECT_EQ(q.GetNumeroNFe(1), (TResultArrayInteger{1, 90}));
  EXPECT_EQ(q.GetNumeroNFe(2), (TResultArrayInteger{2, 15})) << "a voided number above the issued ones is used";
}

TEST_F(ConsultaServidorTest, NFSeNumbersFallBackToTheNoteForAnRpsOfZero) {
  TConsulta q;
  // Four values here: series and number of the note, then series and number of the RPS. With no
  // notes the series starts at 1 and the rest at 0.
  EXPECT_EQ(q.GetNumeroNFSe(-1), (TResultArrayInteger{1, 0, 0, 0}));
  // A note with RPS series '0' and number 0, the case in which the RPS pair cannot be used as it
  // is stored.
  Executa({"INSERT INTO nfs (nfs_cd_empresa, nfs_fl_ambiente, nfs_cd_serie, nfs_cd_numero, nfs_cd_serie_rps, "
           "nfs_cd_numero_rps) VALUES (" +
           E() + ", 2, '1', 7, '0', 0)"});
  // The stored zeros are not returned: the note's own series 1 and number 7 take the place of the
  // RPS pair.
  EXPECT_EQ(q.GetNumeroNFSe(1), (TResultArrayInteger{1, 7, 1, 7}));
  Executa({"INSERT INTO nfs (nfs_cd_empresa, nfs_fl_ambiente, nfs_cd_serie, nfs_cd_numero, nfs_cd_serie_rps, "
           "nfs_cd_numero_rps) VALUES (" +
           E() + ", 2, '1', 8, '2', 30)"});
  // The newer note has an RPS of its own, 2 and 30, so there is no fallback and the two pairs
  // differ.
  EXPECT_EQ(q.GetNumeroNFSe(-1), (TResultArrayInteger{1, 8, 2, 30}));
}

TEST_F(ConsultaServidorTest, StoredXmlWithAccentsComesBackAsUtf8) {
  // Accented letters would show a wrong character set, and the backslash would show a wrong escape
  // on the way into SQL or back.
  const std::string xml = "<?xml version=\"1.0\"?><nome>Ação São João \\ fim</nome>";
  const std::string base64 = qv::data::base64::Encode(xml);
  // One row covers both forms of storage: the note's XML goes in as Base64 and the event's as
  // plain text. The company number doubles as the note's key, hence the owner's hand.
  Dono({"INSERT INTO nfe (nfe_cd_nfe, nfe_cd_empresa, nfe_tx_xml, nfe_tx_xmlevento) VALUES (" + E() + ", " + E() +
           ", " + SqlTexto(base64) + ", " + SqlTexto(xml) + ")"});
  TConsulta q;
  EXPECT_EQ(q.GetXMLNFe(empresa_, false)->Valor().AsString(), xml) << "Base64 stored text is decoded";
  EXPECT_EQ(q.GetXMLNFeEvento(empresa_, false)->Valor().AsString(), xml) << "plain stored text is kept";
  // Compared after decoding and not as Base64 text, so the test does not hang on how the server
  // lays out its encoding.
  auto codificado = q.GetXMLNFeEvento(empresa_, true)->Valor().AsString();
  EXPECT_EQ(qv::data::base64::DecodeLenient(codificado), xml) << "the server's Base64 of the UTF-8 column";
  // No note has this key, and the answer is an empty text and not an error.
  EXPECT_EQ(q.GetXMLNFe(empresa_ + 20000000, false)->Valor().AsString(), "");
}

TEST_F(ConsultaServidorTest, PhoneCheckFindsAnotherPersonOfTheNetwork) {
  // Keys the database gives: a key of our own could be one a test beside this one was given.
  const auto propria = qvtest::ownerSql(
      *env_, "INSERT INTO pessoa (pes_ds_nome, pes_cd_rede, pes_ds_telefone1, pes_ds_celular2) VALUES ('Conceição', " +
                 E() + ", '(11)3333-4444', '(11)99999-1111') RETURNING pes_cd_pessoa");
  // Another network's person is the fixture's, written as the owner: this session does not reach it.
  const auto outra = qvtest::ownerSql(*env_, "INSERT INTO pessoa (pes_ds_nome, pes_cd_rede, pes_ds_telefone1) VALUES "
                                             "('Outra rede', " + std::to_string(NovaEmpresa()) +
                                                 ", '(11)5555-6666') RETURNING pes_cd_pessoa");
  // A fatal check, because propria[0][0] and outra[0][0] below read the returned keys and would be
  // out of range if either insert gave none.
  ASSERT_FALSE(propria.empty() || outra.empty());
  TConsulta q;
  std::string pessoa;
  // The last argument is the key of the person being edited. With 0 no one is left out, so the
  // owner of the number is found and the name is returned in pessoa.
  EXPECT_TRUE(q.VerificaTelefone("", "(11)99999-1111", "", "", pessoa, 0));
  EXPECT_EQ(pessoa, "Conceição");
  pessoa.clear();
  // The number is stored, but it belongs to the person whose key is passed; saving a person again
  // must not report the person's own telephone as taken.
  EXPECT_FALSE(q.VerificaTelefone("(11)3333-4444", "", "", "", pessoa, std::stoll(propria[0][0]))) << "the person itself";
  EXPECT_FALSE(q.VerificaTelefone("(11)5555-6666", "", "", "", pessoa, 0)) << "another network";
  // Four empty numbers must find no one, although the persons written above have telephone columns
  // left empty too.
  EXPECT_FALSE(q.VerificaTelefone("", "", "", "", pessoa, 0));
  // Deleted by key because TearDown removes only the persons of the test's own network, and the
  // second one belongs to another.
  qvtest::ownerSql(*env_, "DELETE FROM pessoa WHERE pes_cd_pessoa IN (" + propria[0][0] + ", " + outra[0][0] + ")");
}

// The CT-e list: parties by name, the complemented document's key, the substituted number, and
// the company, environment, kind and status filters the window sets.
TEST_F(ConsultaServidorTest, CteListJoinsPartiesAndOriginsUnderTheWindowsFilters) {
  // Keys for up to ten documents, made from the company number. The multiplication is done in 64
  // bits, so a large company number does not overflow an int: 300001 gives 3000011 for document 1.
  const auto c = [this](int i) { return std::to_string(empresa_ * 10LL + i); };
  const std::string chave = "32261112345678000190570010000004561000004566";
  // The order matters: persons before the CT-e that names them, and CT-e 1 before 2 and 3, which
  // refer to it as the one complemented and the one substituted.
  Dono({
      "INSERT INTO pessoa (pes_cd_pessoa, pes_ds_nome, pes_cd_rede) VALUES (" + E() + ", 'Remessa Ltda', " + E() + ")",
      "INSERT INTO pessoa (pes_cd_pessoa, pes_ds_nome, pes_cd_rede) VALUES (" + std::to_string(empresa_ + 1) +
          ", 'Destino S.A.', " + E() + ")",
      "INSERT INTO cte (cte_cd_cte, cte_cd_empresa, cte_fl_ambiente, cte_cd_serie, cte_cd_nct, cte_cd_tpcte, "
      "cte_fl_status, cte_ds_chave, cte_cd_rem, cte_cd_dest, cte_vl_vfrete, cte_dt_dhemi) VALUES (" +
          c(1) + ", " + E() + ", 2, 1, 456, 0, 'A', '" + chave + "', " + E() + ", " + std::to_string(empresa_ + 1) +
          ", 1500.25, '2026-12-20 10:00')",
      "INSERT INTO cte (cte_cd_cte, cte_cd_empresa, cte_fl_ambiente, cte_cd_serie, cte_cd_nct, cte_cd_tpcte, "
      "cte_fl_status, cte_cd_cte_vinculado, cte_dt_dhemi) VALUES (" +
          c(2) + ", " + E() + ", 2, 1, 457, 1, 'G', " + c(1) + ", '2026-12-21 10:00')",
      "INSERT INTO cte (cte_cd_cte, cte_cd_empresa, cte_fl_ambiente, cte_cd_serie, cte_cd_nct, cte_cd_tpcte, "
      "cte_fl_status, cte_dt_dhemi) VALUES (" +
          c(3) + ", " + E() + ", 2, 1, 458, 3, 'G', '2026-12-22 10:00')",
      "INSERT INTO cte_info_contribuinte (icc_cd_cte, icc_cd_cte_susbstituicao) VALUES (" + c(3) + ", " + c(1) + ")",
      // Authorised once its lines are written.
      "UPDATE cte SET cte_fl_status = 'A' WHERE cte_cd_cte = " + c(3),
      // Another environment stays out of the list.
      "INSERT INTO cte (cte_cd_cte, cte_cd_empresa, cte_fl_ambiente, cte_cd_serie, cte_cd_nct, cte_cd_tpcte, "
      "cte_fl_status) VALUES (" +
          c(4) + ", " + E() + ", 1, 1, 900, 0, 'A')",
  });
  // The numbers listed under the window's fixed filters plus `filtros`; the rows stay in `ds`.
  DataSet ds;
  // Each call makes a new TConsulta, so the filter of one search does not carry over to the next,
  // whereas ds is shared so that the checks can look at the rows of the last one.
  const auto pesquisa = [this, &ds](auto&& filtros) {
    TConsulta q;
    q.SetFiltroView("CODEMPRESA", ftInteger, tcIgual, Variant(static_cast<std::int64_t>(empresa_)));
    q.SetFiltroView("AMBIENTE", ftInteger, tcIgual, Variant(2));
    filtros(q);
    // Closes the result of the previous call before it is filled again.
    ds.Close();
    q.pesquisaCTE(ds);
    std::vector<std::int64_t> numeros;
    // A search that finds nothing may leave the data set closed, and then the list of numbers
    // stays empty instead of the loop reading it.
    if (ds.Active())
      for (ds.First(); !ds.Eof(); ds.Next()) numeros.push_back(ds.FieldByName("NUMERO").AsInteger());
    return numeros;
  };
  // Without a further filter the three documents of environment 2 come in ascending order; number
  // 900, of environment 1, is missing as it should be.
  EXPECT_EQ(pesquisa([](TConsulta&) {}), (std::vector<std::int64_t>{456, 457, 458}));
  ASSERT_EQ(ds.RecordCount(), 3);
  // The row checks go by position: 456 first, then 457 and 458 with each Next, as the expected
  // list above has just established.
  ds.First();
  EXPECT_EQ(ds.FieldByName("NOMEREMETENTE").AsString(), "Remessa Ltda");
  EXPECT_EQ(ds.FieldByName("NOMEDESTINATARIO").AsString(), "Destino S.A.");
  EXPECT_DOUBLE_EQ(ds.FieldByName("VALORFRETE").AsFloat(), 1500.25);
  ds.Next();
  EXPECT_EQ(ds.FieldByName("CHAVECTEVINCULADO").AsString(), chave) << "a complement carries its origin's key";
  ds.Next();
  EXPECT_EQ(ds.FieldByName("NUMEROCTESUBSTITUTO").AsInteger(), 456) << "a substitute carries the number it replaces";

  // 456 was written as authorised and 458 was set to 'A' by the update; 457 is still 'G' and drops
  // out.
  EXPECT_EQ(pesquisa([](TConsulta& q) { q.SetFiltroView("STATUS", ftString, tcIgual, Variant("A")); }),
            (std::vector<std::int64_t>{456, 458}));
  // Of the kinds 0, 1 and 3 written above, only the complement, 457, has 1.
  EXPECT_EQ(pesquisa([](TConsulta& q) { q.SetFiltroView("TIPOCTE", ftInteger, tcIgual, Variant(1)); }),
            (std::vector<std::int64_t>{457}));
  EXPECT_EQ(pesquisa([](TConsulta& q) { q.SetFiltroView("NUMERO", ftInteger, tcIgual, Variant(458)); }),
            (std::vector<std::int64_t>{458}));
}

// A search read a page at a time, each page after the last row read, gives every row once and in
// the order PostgreSQL itself sorts the whole search in (ORDER BY: nulls last going up, first going
// down), whatever the order's columns hold: ties, nulls, text, descending keys. The count is exact
// under the limit and stops at it above.
TEST_F(ConsultaServidorTest, APagedSearchGivesEveryRowOnceInTheDatabasesOwnOrder) {
  // Built to be awkward: the group is null for multiples of 7 and otherwise 0 to 4, the name is
  // null for multiples of 3 and otherwise N0 to N3. Row 8 gives 3 and 'N0', row 21 gives two
  // nulls, and many rows tie on both.
  const std::string busca =
      "SELECT g AS CODIGO, CASE WHEN g % 7 = 0 THEN NULL ELSE g % 5 END AS GRUPO, "
      "CASE WHEN g % 3 = 0 THEN NULL ELSE 'N' || (g % 4) END AS NOME FROM generate_series(1, 1234) g";
  const auto codigos = [](DataSet& ds, std::vector<std::int64_t>& em) {
    for (ds.First(); !ds.Eof(); ds.Next()) em.push_back(ds.FieldByName("CODIGO").AsInteger());
  };
  // The same order twice: as the list of columns the paging takes and as the text for ORDER BY,
  // which must say the same thing for the comparison to mean anything.
  struct Caso {
    std::vector<std::string> ordem;
    const char* ordemSql;
  };
  // Every case ends with CODIGO, which is unique. It settles all ties, so there is exactly one
  // right order and the two readings can be compared row by row.
  for (const Caso& caso : {Caso{{"GRUPO", "NOME", "CODIGO"}, "GRUPO, NOME, CODIGO"},
                           Caso{{"GRUPO DESC", "NOME", "CODIGO DESC"}, "GRUPO DESC, NOME, CODIGO DESC"},
                           Caso{{"NOME DESC", "CODIGO"}, "NOME DESC, CODIGO"}}) {
    SCOPED_TRACE(caso.ordemSql);
    TConsulta q;
    DataSet inteira;
    // The expected order is PostgreSQL's own, read in one go; nothing about the place of nulls is
    // worked out in the test.
    q.ExecutaRelatorio(inteira, busca + " ORDER BY " + caso.ordemSql);
    std::vector<std::int64_t> esperado, lido;
    codigos(inteira, esperado);
    ASSERT_EQ(esperado.size(), 1234u);
    // Starts empty for the first page and is passed on from call to call: it tells ExecutaPagina
    // where the last page ended. A fresh one would start the search again.
    PosicaoPagina posicao;
    std::vector<std::int64_t> quantidades;
    // 1234 rows at 100 a page make 12 full pages and one of 34, and the fourteenth call finds
    // nothing and ends the loop. The 20 is only a ceiling, so a search that repeats pages fails
    // instead of running forever.
    for (int pagina = 0; pagina < 20; ++pagina) {
      DataSet ds;
      const auto total = q.ExecutaPagina(ds, busca, caso.ordem, 100, posicao);
      // Noted before the test for an empty page, so the count that comes with the last, empty page
      // is checked as well.
      quantidades.push_back(total.quantidade);
      EXPECT_FALSE(total.parcial);
      if (!ds.Active() || ds.IsEmpty()) break;
      codigos(ds, lido);
    }
    // Comparing the whole list catches a row lost, repeated or out of place at a page boundary.
    EXPECT_EQ(lido, esperado);
    EXPECT_EQ(posicao.lidas, 1234);
    for (const auto n : quantidades) EXPECT_EQ(n, 1234);
  }
  // Past the count's limit the first page says there are more.
  TConsulta q;
  DataSet ds;
  PosicaoPagina posicao;
  // 10050 rows are enough to pass the limit; should kContagemMaxima be raised to that or more,
  // this search has to grow with it.
  const auto total = q.ExecutaPagina(ds, "SELECT g AS CODIGO FROM generate_series(1, 10050) g", {"CODIGO DESC"}, 500,
                                     posicao);
  EXPECT_EQ(total.quantidade, TConsulta::kContagemMaxima);
  EXPECT_TRUE(total.parcial);
  ASSERT_EQ(ds.RecordCount(), 500);
  ds.Last();
  // Descending from 10050, the 500th row is 10050 - 499 = 9551.
  EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), 9551);
  DataSet seguinte;
  // The same search with the position left by the first page. It has to go on at 9550, with 9551
  // neither repeated nor followed by a gap.
  q.ExecutaPagina(seguinte, "SELECT g AS CODIGO FROM generate_series(1, 10050) g", {"CODIGO DESC"}, 500, posicao);
  ASSERT_FALSE(seguinte.IsEmpty());
  seguinte.First();
  EXPECT_EQ(seguinte.FieldByName("CODIGO").AsInteger(), 9550);
}

// The plan nodes that read `tabela` whole, as PostgreSQL's EXPLAIN (FORMAT JSON) names them.
void LeiturasInteiras(const nlohmann::json& no, const std::string& tabela, std::vector<std::string>& achadas) {
  // value() gives "" for a key the node does not have, so nodes that read no table, such as sorts
  // and joins, pass through without a match.
  const std::string tipo = no.value("Node Type", "");
  if (tipo == "Seq Scan" && no.value("Relation Name", "") == tabela) achadas.push_back(tipo + " on " + tabela);
  // The scans usually lie below other nodes, so the search goes down through every child plan and
  // gathers the finds in the same list.
  if (no.contains("Plans"))
    for (const auto& filho : no["Plans"]) LeiturasInteiras(filho, tabela, achadas);
}

// The rows the plan's scans of `tabela` read, as EXPLAIN ANALYZE counts them: those they answered
// and those their conditions took out.
std::int64_t LinhasLidas(const nlohmann::json& no, const std::string& tabela) {
  // Actual Rows is an average per loop, which is why it is multiplied by the loops: a scan that
  // gives one row but runs 30,000 times counts as 30,000. A bitmap read is counted once, at its
  // heap scan, because the index part names no relation.
  std::int64_t n = 0;
  if (no.value("Node Type", "").find("Scan") != std::string::npos && no.value("Relation Name", "") == tabela)
    n += no.value("Actual Rows", std::int64_t{0}) * std::max<std::int64_t>(1, no.value("Actual Loops", std::int64_t{1})) +
         no.value("Rows Removed by Filter", std::int64_t{0}) + no.value("Rows Removed by Index Recheck", std::int64_t{0});
  if (no.contains("Plans"))
    for (const auto& filho : no["Plans"]) n += LinhasLidas(filho, tabela);
  // The sum over the whole tree, so a table read in two places of the plan counts for both.
  return n;
}

// The plan (EXPLAIN's JSON) of `sql` as the program's SQL role runs it for company and network
// `empresa`, run (`analisa`) or not; "" when it was refused (the error goes to the test's output).
std::string PlanoDoPrograma(const qvtest::ServerEnv& env, const std::string& empresa, const std::string& sql,
                            bool analisa = false) {
  // A connection of its own with the program's role and not the owner's, since a plan made for the
  // owner would not show the row rules at work.
  PGconn* c = PQconnectdb(env.sqlDsn.c_str());
  // The settings and the EXPLAIN travel in one string on one connection, so they apply to the
  // statement. PQexec returns the result of the last command, the plan, or the error of the first
  // one that fails.
  const std::string comandos = "SET quorvane.empresa = '" + empresa + "'; SET quorvane.rede = '" + empresa +
                               "'; SET quorvane.sessao = '" + qvtest::sessaoGravada(env, std::stoll(empresa), std::stoll(empresa)) +
                               "'; EXPLAIN (" + (analisa ? "ANALYZE, " : "") + "FORMAT JSON) " + sql;
  PGresult* r = PQexec(c, comandos.c_str());
  std::string plano;
  // In JSON format the whole plan comes as one row with one column.
  if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1) plano = PQgetvalue(r, 0, 0);
  else ADD_FAILURE() << PQerrorMessage(c);
  // Reached after an error too, as ADD_FAILURE does not leave the function, so both the result and
  // the connection are released in either case.
  PQclear(r);
  PQfinish(c);
  return plano;
}

// A list's first page over a big table reads the first rows of the table's index in the list's
// order, not the whole table sorted: a result column cast to another type than the table's (as a
// conversion of the keys did to a product's external code) leaves the index unable to give the
// order, and the first page costs as much as the table is long. Each list as its window asks it,
// over enough rows of a network of the test's own, analysed as a database in use has them.
TEST_F(ConsultaServidorTest, AListsFirstPageReadsItsTableInTheIndexsOrder) {
  const std::string e = E();
  // Deletes the rows when the test ends, also when a fatal assertion leaves it early. It is
  // created before the first insert for that reason. The error is caught because an exception
  // leaving a destructor would end the whole program.
  struct Limpa {
    const qvtest::ServerEnv& env;
    std::string e;
    ~Limpa() {
      try {
        qvtest::ownerSql(env, "DELETE FROM produto WHERE pro_cd_rede = " + e + "; DELETE FROM pessoa WHERE pes_cd_rede = " +
                                  e + "; DELETE FROM empresa WHERE emp_cd_empresa = " + e +
                                  "; DELETE FROM rede WHERE red_cd_rede = " + e);
      } catch (const std::exception& x) {
        ADD_FAILURE() << x.what();
      }
    }
  } limpa{*env_, e};
  // The network is written first, as the company refers to it, and the company before the products
  // that name it.
  qvtest::ownerSql(*env_, qvnettest::InsereRede(empresa_) +
                              "; INSERT INTO empresa (emp_cd_empresa, emp_ds_fantasia, emp_ds_razao, emp_cd_rede) VALUES (" +
                              e + ", 'PLANO', 'PLANO', " + e + ")");
  // Every tenth product is inactive, which leaves 27,000 for the lists that ask for active ones.
  // ANALYZE comes last so that the planner's statistics include the new rows.
  qvtest::ownerSql(*env_, "INSERT INTO produto (pro_cd_codigo_externo, pro_ds_nome, pro_fl_ativo, pro_cd_rede, pro_cd_empresa, "
                          "pro_vl_preco, pro_vl_custo) SELECT g, 'PRODUTO ' || g, CASE WHEN g % 10 = 0 THEN 'N' ELSE 'S' END, " +
                              e + ", " + e + ", 10, 5 FROM generate_series(1, 30000) g; "
                              "INSERT INTO pessoa (pes_cd_codigo_externo, pes_ds_nome, pes_cd_rede) SELECT g, 'PESSOA ' || g, " +
                              e + " FROM generate_series(1, 30000) g; ANALYZE produto; ANALYZE pessoa");
  constexpr int kPagina = 100;
  // The table is named next to the list because the plan is searched for a full read of that table
  // only; small tables it joins may well be read whole.
  struct Lista {
    const char* nome;
    const char* tabela;
    std::function<void(TConsulta&, DataSet&, PosicaoPagina&)> primeiraPagina;
  };
  for (const Lista& lista : std::initializer_list<Lista>{
           {"Pesquisa Produto (NF-e)", "produto",
            [](TConsulta& q, DataSet& ds, PosicaoPagina& p) {
              q.SetFiltroView("ATIVO", ftString, tcIgual, "S");
              q.PaginaProdutoNfe(ds, kPagina, p);
            }},
           {"Pesquisa Produto", "produto",
            [](TConsulta& q, DataSet& ds, PosicaoPagina& p) {
              q.SetFiltroView("ATIVO", ftString, tcIgual, "S");
              q.PaginaProduto(ds, "", 0, kPagina, p);
            }},
           {"Pesquisa Pessoa", "pessoa",
            [](TConsulta& q, DataSet& ds, PosicaoPagina& p) { q.PaginaPessoa(ds, kPagina, p); }}}) {
    SCOPED_TRACE(lista.nome);
    std::string sql;
    {
      // Records the statements sent while it lives. The inner braces end it before the plan is
      // asked for, and only the text of the statement is carried out of them.
      qv::core::teste::GatewayGravador gravador;
      TConsulta q;
      DataSet ds;
      PosicaoPagina posicao;
      lista.primeiraPagina(q, ds, posicao);
      // Fatal, since front() on an empty list is not allowed.
      ASSERT_FALSE(gravador.consultas.empty());
      EXPECT_EQ(ds.RecordCount(), kPagina);
      // The first statement is the page itself; the count that may follow it is not examined here.
      sql = gravador.consultas.front();
    }
    // As the server runs it for the company: as the program's role, its network and company set,
    // under the rows' rules.
    const std::string plano = PlanoDoPrograma(*env_, e, sql);
    ASSERT_FALSE(plano.empty()) << sql;
    const auto json = nlohmann::json::parse(plano);
    std::vector<std::string> inteiras;
    // EXPLAIN's JSON is an array with one object, and the tree of nodes hangs under its "Plan".
    LeiturasInteiras(json.at(0).at("Plan"), lista.tabela, inteiras);
    EXPECT_TRUE(inteiras.empty()) << ::testing::PrintToString(inteiras) << "\n" << sql << "\n" << json.dump(1);
  }
}

// Right after a network's 30,000 products and persons are written through the program (no one
// analysed them), each list's first page and its count read rows in the time of the page, not of the
// network: with no filter, by a word every row holds (read in the list's order, each row tested) and
// by a word a few hold (their keys asked first): a plan that took the network for one row read it
// whole, once or once a row.
TEST_F(ConsultaServidorTest, AListsFirstPageRightAfterABulkWriteReadsThePageNotTheNetwork) {
  const std::string e = E();
  // Written by the owner and tolerant of a company that exists already; only the products and
  // persons have to come through the program.
  qvtest::ownerSql(*env_, qvnettest::InsereRede(empresa_) +
                              "; INSERT INTO empresa (emp_cd_empresa, emp_ds_fantasia, emp_ds_razao, emp_cd_rede) VALUES (" +
                              e + ", 'PLANO', 'PLANO', " + e + ") ON CONFLICT DO NOTHING");
  // Through the program's own connection and with no ANALYZE after it, so the plans below are made
  // with whatever the database knows just after the write.
  Executa({"INSERT INTO produto (pro_cd_codigo_externo, pro_ds_nome, pro_fl_ativo, pro_cd_rede, pro_cd_empresa, "
           "pro_vl_preco, pro_vl_custo) SELECT g, 'PRODUTO ' || g, CASE WHEN g % 10 = 0 THEN 'N' ELSE 'S' END, " +
               e + ", " + e + ", 10, 5 FROM generate_series(1, 30000) g",
           "INSERT INTO pessoa (pes_cd_codigo_externo, pes_ds_nome, pes_cd_rede, pes_fl_ativo) SELECT g, 'PESSOA ' || g, " +
               e + ", 'S' FROM generate_series(1, 30000) g"});
  // Products are not among the tables TearDown clears, so they are deleted here, whichever way the
  // test ends. Persons, company and network are left to TearDown. The captured fixture outlives
  // this local object.
  struct Limpa {
    std::function<void()> limpa;
    ~Limpa() { limpa(); }
  } limpa{[this] { Executa({"DELETE FROM produto WHERE pro_cd_rede = " + E()}); }};
  constexpr int kPagina = 100;
  struct Lista {
    const char* nome;
    const char* tabela;
    const char* funcao;
    const char* coluna;
    const char* todas;  // a word every row holds
    std::function<void(TConsulta&, DataSet&, PosicaoPagina&)> primeiraPagina;
  };
  for (const Lista& lista : std::initializer_list<Lista>{
           {"Pesquisa Produto (NF-e)", "produto", "PRODUTOS_CONTENDO", "DESCRICAO", "produto",
            [](TConsulta& q, DataSet& ds, PosicaoPagina& p) {
              q.SetFiltroView("ATIVO", ftString, tcIgual, "S");
              q.PaginaProdutoNfe(ds, kPagina, p);
            }},
           {"Pesquisa Produto", "produto", "PRODUTOS_CONTENDO", "DESCRICAO", "produto",
            [this](TConsulta& q, DataSet& ds, PosicaoPagina& p) {
              q.SetFiltroView("ATIVO", ftString, tcIgual, "S");
              q.SetFiltroView("REDE", ftInteger, tcIgual, Variant(empresa_));
              q.PaginaProduto(ds, "", 0, kPagina, p);
            }},
           {"Pesquisa Pessoa", "pessoa", "PESSOAS_CONTENDO", "NOMES", "pessoa",
            [this](TConsulta& q, DataSet& ds, PosicaoPagina& p) {
              q.SetFiltroView("ATIVA", ftString, tcIgual, "S");
              q.SetFiltroView("REDE", ftInteger, tcIgual, Variant(empresa_));
              q.PaginaPessoa(ds, kPagina, p);
            }}}) {
    // Three searches for each list: none, a word found in all 30,000 names and one found in three.
    // The cast gives the null the same type as the texts, without which the list's type could not
    // be deduced.
    for (const char* texto : {static_cast<const char*>(nullptr), lista.todas, "4242"}) {
      SCOPED_TRACE(std::string(lista.nome) + " " + (texto ? texto : "(no filter)"));
      TConsulta q;
      // Set before the page is asked for; the function called next adds the window's own filters
      // to the same TConsulta.
      if (texto) q.SetFiltroContem("CODIGO", lista.funcao, lista.coluna, texto);
      std::vector<std::string> consultas;
      {
        qv::core::teste::GatewayGravador gravador;
        DataSet ds;
        PosicaoPagina posicao;
        lista.primeiraPagina(q, ds, posicao);
        // The null is tested before a std::string is made from it, which a null pointer does not
        // allow. The first two searches fill the page, and "4242" finds only three rows.
        EXPECT_EQ(ds.RecordCount(), texto && std::string(texto) == "4242" ? 3 : kPagina);  // 4242, 14242 and 24242
        // Copied out while the recorder still exists, since the plans are asked for after it has
        // gone.
        consultas = gravador.consultas;
      }
      ASSERT_FALSE(consultas.empty());
      // The page, then its count (the whole search, up to the count's limit).
      for (std::size_t k = 0; k < consultas.size(); ++k) {
        // Run for real this time, because the check is on the rows that were read and not on the
        // shape of the plan.
        const std::string plano = PlanoDoPrograma(*env_, e, consultas[k], true);
        ASSERT_FALSE(plano.empty()) << consultas[k];
        const auto lidas = LinhasLidas(nlohmann::json::parse(plano).at(0).at("Plan"), lista.tabela);
        // The page may read at most 300 rows of its table, three for each one shown, out of
        // 30,000. The count has a wider bound, tied to its own limit, so both stay valid if the
        // network grows.
        EXPECT_LE(lidas, k == 0 ? 3 * kPagina : 3 * (TConsulta::kContagemMaxima + 1)) << consultas[k] << "\n" << plano;
      }
    }
  }
}

TEST_F(ConsultaServidorTest, LoginCompanyNeedsItsPisCofinsRegime) {
  // The second company's number is the one TearDown also deletes, so it must keep this form.
  const std::string outra = std::to_string(empresa_ + 20000000);
  // The regime, municipality and network are written before the company that refers to them. The
  // company number serves as key for all of them.
  Executa({"INSERT INTO auxiliares.tributacaopiscofins (tri_cd_tributacaopiscofins, tri_vl_tributacaopis, "
           "tri_vl_tributacaocofins) VALUES (" +
               E() + ", 1.65, 7.6)",
           "INSERT INTO auxiliares.municipio (mun_cd_municipio, mun_ds_uf, mun_ds_municipio) VALUES (" + E() +
               ", 'SP', 'São Paulo')",
           "INSERT INTO rede (red_cd_rede, red_ds_descricao) VALUES (" + E() + ", 'REDE') ON CONFLICT DO NOTHING",
           "INSERT INTO empresa (emp_cd_empresa, emp_ds_razao, emp_ds_fantasia, emp_ds_cnpj, emp_cd_municipio, "
           "emp_cd_tipoimposto, emp_cd_rede) VALUES (" +
               E() + ", 'Razão', 'Fantasia', '11.111.111/0001-11', " + E() + ", " + E() + ", " + E() + ")",
           // No municipality, and a regime that does not exist; of the same network, which a session reaches.
           "INSERT INTO empresa (emp_cd_empresa, emp_ds_razao, emp_ds_fantasia, emp_cd_tipoimposto, emp_cd_rede) VALUES (" +
               outra + ", 'Sem regime', 'Sem regime', " + outra + ", " + E() + ")"});
  DataSet ds;
  TConsulta q;
  // Fatal, as the fields are read from the row right after it.
  ASSERT_TRUE(q.ConsultaEmpresasLogin(empresa_, ds));
  EXPECT_EQ(ds.FieldByName("FANTASIA").AsString(), "Fantasia");
  EXPECT_EQ(ds.FieldByName("CNPJ").AsString(), "11.111.111/0001-11");
  EXPECT_EQ(ds.FieldByName("UF").AsString(), "SP");
  EXPECT_EQ(ds.FieldByName("CIDADE").AsString(), "São Paulo");
  EXPECT_DOUBLE_EQ(ds.FieldByName("TRIBUTACAOCOFINS").AsFloat(), 7.6);

  // A static setting that swaps one CNPJ for another in the answer; the stored company is
  // unchanged. It is set back to empty straight after the query so that later searches do not get
  // the replacement.
  TConsulta::SetTrocaCNPJ("11.111.111/0001-11", "22.222.222/0001-22");
  DataSet trocado;
  TConsulta q2;
  ASSERT_TRUE(q2.ConsultaEmpresasLogin(empresa_, trocado));
  TConsulta::SetTrocaCNPJ({}, {});
  EXPECT_EQ(trocado.FieldByName("CNPJ").AsString(), "22.222.222/0001-22");

  DataSet sem;
  TConsulta q3;
  // The company exists in the same network, so what it lacks is the only difference from the one
  // found above. The answer is false with an empty data set, not a row with blank values.
  EXPECT_FALSE(q3.ConsultaEmpresasLogin(empresa_ + 20000000, sem));
  EXPECT_TRUE(sem.IsEmpty());
}

TEST_F(ConsultaServidorTest, ServerDateAndTime) {
  DataSet ds;
  // Read as text through the same connection the members use, so both sides take the date from the
  // same clock and zone.
  dao_->SQLOpenExecute("SELECT current_date::text", false, DestinoSQL(ds), "Teste");
  const auto hoje = qv::data::Date::Parse(ds.Fields(0).AsString());
  // The parsed date is optional and is read with * below, so it has to be there.
  ASSERT_TRUE(hoje);
  TConsulta q;
  EXPECT_EQ(q.GetDataServidor(), *hoje);
  const DateTime agora = q.GetDateTimeServidor();
  EXPECT_EQ(agora.GetDate(), *hoje);
}

// The database's machine keeps its own zone (UTC on the test machines); a company's statements read
// the clock of its state: Acre five hours behind UTC, Amazonas four, São Paulo three (Decreto
// 9.772/2019). Measured against this process's UTC clock, so the date turning in one zone and not in
// another is covered at whatever hour the test runs.
TEST_F(ConsultaServidorTest, TheServersClockIsTheCompanysStateClock) {
  using namespace std::chrono;
  // Gives the server's clock as minutes away from UTC. The time shown is read as though it were
  // UTC and the true UTC minutes are taken off: 07:30 seen at 12:30 UTC gives -300.
  auto desvio = [&] {
    const DateTime visto = TConsulta().GetDateTimeServidor();
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0. The seconds are left at 0, so the result
    // is a whole minute.
    tm.tm_year = visto.GetDate().Ano() - 1900;
    tm.tm_mon = visto.GetDate().Mes() - 1;
    tm.tm_mday = visto.GetDate().Dia();
    tm.tm_hour = visto.GetTime().Hora();
    tm.tm_min = visto.GetTime().Minuto();
    // timegm applies no time zone, whereas mktime would mix in the zone of the machine that runs
    // the test.
    return static_cast<long long>(timegm(&tm)) / 60 -
           duration_cast<minutes>(system_clock::now().time_since_epoch()).count();
  };
  Executa({"INSERT INTO auxiliares.municipio (mun_cd_municipio, mun_ds_uf, mun_ds_municipio) VALUES (" + E() +
               ", 'AC', 'Rio Branco')",
           "INSERT INTO rede (red_cd_rede, red_ds_descricao) VALUES (" + E() + ", 'REDE') ON CONFLICT DO NOTHING",
           "INSERT INTO empresa (emp_cd_empresa, emp_ds_razao, emp_ds_fantasia, emp_cd_municipio, emp_cd_rede) "
           "VALUES (" + E() + ", 'Acreana', 'Acreana', " + E() + ", " + E() + ")"});
  // Offsets in minutes: five, four and three hours behind UTC.
  for (const auto& [uf, fuso] : {std::pair{"AC", -300}, {"AM", -240}, {"SP", -180}}) {
    // Moves the same company from state to state by changing its municipality, so each turn also
    // shows that the clock follows the change and is not kept from the one before.
    qvnettest::EscreveReferencia("UPDATE auxiliares.municipio SET mun_ds_uf = '" + std::string(uf) +
                                 "' WHERE mun_cd_municipio = " + E());
    const long long visto = desvio();
    // A minute may turn between the two readings.
    EXPECT_GE(visto, fuso - 1) << uf;
    // The server is read first and this process second, so a minute that turns in between can only
    // make the difference one lower, never higher.
    EXPECT_LE(visto, fuso) << uf;
    // A date the server stamps is the company's day too.
    DataSet dia;
    // Both dates come from one statement and therefore from the same now(), so midnight cannot
    // fall between them. The second is worked out from UTC and does not depend on the session's
    // zone.
    dao_->SQLOpenExecute("SELECT current_date::text, (now() AT TIME ZONE 'UTC' + interval '" + std::to_string(fuso) +
                             " minutes')::date::text",
                         false, DestinoSQL(dia), "Teste");
    EXPECT_EQ(dia.Fields(0).AsString(), dia.Fields(1).AsString()) << uf;
  }
}

TEST_F(ConsultaServidorTest, NextOrderNumbersAreNeverHandedOutTwice) {
  // The company already has order 41, written without asking for a number, so the numbering has to
  // start from the stored orders.
  Executa({"INSERT INTO pedido (ped_cd_empresa, ped_cd_numeropedido) VALUES (" + E() + ", 41)"});
  TConsulta q;
  EXPECT_EQ(q.GetNumeroPedido(), 42);
  // No order was saved with 42 in between. The number comes from a reservation, for the highest
  // stored order is still 41.
  EXPECT_EQ(q.GetNumeroPedido(), 43) << "a number handed out is not handed out again";
  // Quotations count on their own: the orders above have not moved them, and the first is 1.
  EXPECT_EQ(q.GetNumeroOrcamento(), 1);

  std::mutex m;
  // Keeps duplicates, so the size tells how many numbers were given and the set made from it below
  // tells how many of them differ.
  std::multiset<int> numeros;
  std::vector<std::thread> threads;
  // Six threads ask five times each for the same company, thirty numbers in all, each time with a
  // TConsulta of their own.
  for (int t = 0; t < 6; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 5; ++i) {
        TConsulta local;
        const int n = local.GetNumeroPedido();
        // Taken only after the number has been obtained. Held any earlier it would make the
        // threads wait for each other and hide the very clash the test looks for.
        std::lock_guard l(m);
        numeros.insert(n);
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(numeros.size(), 30u);
  EXPECT_EQ(std::set<int>(numeros.begin(), numeros.end()).size(), 30u);
  // 43 was the last number before the threads began. Thirty different numbers from 44 to 73 leave
  // no room for a gap.
  EXPECT_EQ(*numeros.begin(), 44);
  EXPECT_EQ(*numeros.rbegin(), 73);
}

TEST_F(ConsultaServidorTest, RangeGeneratorReservesConsecutiveKeys) {
  // The class name leads to the table and its sequence through the mapping that SetUp registers.
  TClasseBase nfe("TNFe");
  auto faixa = nfe.PegaFaixaGenerator(5);
  ASSERT_EQ(faixa.size(), 5u);
  EXPECT_GT(faixa[0], 0);
  // The keys of one reservation have to follow one another without a gap, since the caller hands
  // them out as a run.
  for (std::size_t i = 1; i < faixa.size(); ++i) EXPECT_EQ(faixa[i], faixa[i - 1] + 1);
  auto seguinte = nfe.PegaFaixaGenerator(1);
  ASSERT_EQ(seguinte.size(), 1u);
  // Greater, and not exactly one more: another test on the same database may take keys between the
  // two calls.
  EXPECT_GT(seguinte[0], faixa.back());
}

// Reservations of two sequences in one read batch are one request, each filled with its own run of keys.
TEST_F(ConsultaServidorTest, RangeReservationsInOneBatchShareARequest) {
  TClasseBase nfe("TNFe"), pedido("TPedido");
  // Declared outside the batch because they are filled after the function given to EmUmPedido has
  // returned; vectors local to it would be gone by then.
  std::vector<std::int64_t> notas, pedidos;
  // A running total of the process's traffic; the difference taken after the batch is what the
  // batch itself sent.
  const auto antes = qv::platform::httpTrafego();
  qv::core::EmUmPedido([&] {
    nfe.PegaFaixaGenerator(3, notas);
    pedido.PegaFaixaGenerator(1, pedidos);
    // Each vector gets its size at once and its keys later, so code inside the batch must not use
    // them yet.
    EXPECT_EQ(notas, (std::vector<std::int64_t>{0, 0, 0})) << "filled only when the batch is answered";
  });
  // Checked before any other call that would send something, as that would be counted too.
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u);
  ASSERT_EQ(notas.size(), 3u);
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_GT(notas[0], 0);
  // Three consecutive keys, with the order's key left out of the run since it comes from another
  // sequence.
  EXPECT_EQ(notas[2], notas[0] + 2);
  EXPECT_GT(pedidos[0], 0);
  // A later reservation starts beyond the batch, which shows that the keys were really taken and
  // not just read.
  EXPECT_GT(nfe.PegaFaixaGenerator(1).front(), notas.back());
}

TEST_F(ConsultaServidorTest, NsuIsTheNumericMaximumAndGapsAreListedHighestFirst) {
  // Builds one manifest row for the given NSU. The key text is made from the NSU, so the rows
  // differ in more than their number.
  auto mde = [&](const char* nsu) {
    return "INSERT INTO manifesto_nfe (mnf_cd_empresa, mnf_ds_nsu, mnf_dt_emissao, mnf_ds_chaveacesso, mnf_ds_cnpj, "
           "mnf_ds_razaosocial, mnf_cd_situmanifesto, mnf_cd_situnfe, mnf_vl_nfe) VALUES (" +
           E() + ", '" + nsu + "', CURRENT_DATE, 'CHAVE" + nsu + "', '1', 'X', -99999, 1, 0)";
  };
  // Numbers of different lengths, one padded with zeros and one negative, plus a 7 that exists
  // only in the control table.
  Executa({mde("5"), mde("9"), mde("000000000000010"), mde("-1"),
           "INSERT INTO manifesto_controle_nsu (mcn_cd_empresa, mcn_ds_nsu) VALUES (" + E() + ", '7')"});
  TConsulta q;
  // Compared as text "9" would come after the padded ten. The highest is 10 by value, and it is
  // padded anew: the answer is one zero shorter than the stored text.
  EXPECT_EQ(q.GetUltimoNSU(), "00000000000010");
  DataSet ds;
  ASSERT_TRUE(q.Busca20UltimosNSUFaltantes(ds));
  std::vector<std::int64_t> faltantes;
  for (ds.First(); !ds.Eof(); ds.Next()) faltantes.push_back(ds.Fields(0).AsInteger());
  // Between 5 and 10 the numbers 7 and 9 are present, 7 thanks to the control table, which leaves
  // 8 and 6. The -1 does not widen the range, or 0 to 4 would be listed as well.
  EXPECT_EQ(faltantes, (std::vector<std::int64_t>{8, 6}));
}

// Every member's statement runs against the schema: names, columns and argument order agree.
TEST_F(ConsultaServidorTest, EveryMemberRunsAgainstTheSchema) {
  const qv::data::Date ini(2024, 3, 1), fim(2024, 3, 31);
  TConsulta q;
  // The answers are ignored, as most of the keys used belong to nothing. What counts is that the
  // database accepts each statement, so a new member of TConsulta should be added here.
  auto todos = [&] {
    q.GetNumeroNFe(-1);
    q.GetNumeroCte(-1);
    q.GetNumeroCTeOS(2);
    q.GetNumeroSerieMDFe(-1);
    q.GetNumeroNFSe(3);
    q.GetNumeroCartaDeCorrecaoCte(1);
    q.GetNumeroCartaDeCorrecaoCteOs(1);
    q.GetProximaSequenciaCCe(1);
    q.GetNumeroOrcamento();
    q.GetNumeroRomaneio();
    q.GetCteUsadosDoccob();
    q.GetUltimoNSU();
    // Goes through the XML members twice, since the encoded and the plain reading are asked for by
    // the flag enc.
    for (int i = 0; i < 2; ++i) {
      const bool enc = i == 1;
      q.GetXMLNFe(1, enc), q.GetXMLNFeEvento(1, enc), q.GetXMLNFCe(1, enc), q.GetXMLNFSe(1, enc);
      q.GetXMLCTe(1, enc), q.GetXMLCTeEvento(1, enc), q.GetXMLCTeOS(1, enc), q.GetXMLCTeOSEvento(1, enc);
      q.GetXMLMDFe(1, enc), q.GetXMLMDFeEvento(1, enc), q.GetXMLCFe("1", enc);
    }
    q.GetXMLNotaManifesto(1);
    q.NFeExisteEmOutroCTe("1", 1);
    q.PegaPercentualFcpDestinatario(41);
    q.VerificaNFeNaoEnviadas(empresa_, ini, fim);
    q.verificaNFCENaoEnviadas(empresa_, ini, fim);
    q.VerificaCTeNaoEnviados(empresa_, ini, fim);
    q.VerificaPedidosNFCeObrigadoria(ini, fim);
    // Receivers for the values VerificaMDe returns through its arguments.
    qv::data::Date ultima;
    int semEntrada = -1;
    q.VerificaMDe(ini, fim, ultima, semEntrada);
    q.VerificaExisteContagemEstoqueComEstoqueInicialGerado();
    q.VerificaExisteFechamento();
    q.VerificaFechamentoInventario(ini);
    q.VerificaExisteContaParaEmpresaComMesmoNome("Caixa", 2);
    q.Verificanotajaincluida(1, 1, 1);
    q.VerificanotajaincluidaNFSe(1, 1, 1);
    q.VerificaPessoaPossuiTituloVencido(1);
    q.VerificaRetiradaRetornoAntesConfirmarItem(1, ini, fim, 0);
    std::string pessoa;
    q.VerificaTelefone("1", "2", "3", "4", pessoa, 1);
    q.QuantidadeUsuarioEmpresa();
    q.GetIpServidor();
    q.GetQuantidadeNCM();
  };
  // The first member that throws ends the whole run, so a failure here speaks for that one alone
  // and the members after it have not been tried.
  EXPECT_NO_THROW(todos());
  // For the members that fill a data set. Each gets a new TConsulta and DataSet, so filters set
  // for one do not reach another, and a failure does not keep the rest from running.
  auto comDataset = [&](auto&& membro) {
    TConsulta c;
    DataSet ds;
    EXPECT_NO_THROW(membro(c, ds));
  };
  comDataset([&](TConsulta& c, DataSet& ds) { c.Busca20UltimosNSUFaltantes(ds); });
  comDataset([&](TConsulta& c, DataSet& ds) { c.pesquisaDoccob(ds); });
  // The filter is part of the test: its column must exist in the member's statement, and the
  // accented word has to get through.
  comDataset([&](TConsulta& c, DataSet& ds) {
    c.SetFiltroView("NOMEDOPRODUTO", ftString, tcLike, "pão");
    c.VerificaEstoqueProdutoOrcamento(ds);
  });
  comDataset([&](TConsulta& c, DataSet& ds) { c.ConsultaEmpresasLogin(empresa_, ds); });
  // This filter names a class and its attribute, where the one above names a column of the result.
  // Both ways of filtering are thus run against the schema.
  comDataset([&](TConsulta& c, DataSet& ds) {
    c.SetFiltro("TPermissao.CODUSUARIO", tcIgual, 1);
    c.CarregaPermissoesUsuario(ds);
  });
  comDataset([&](TConsulta& c, DataSet& ds) {
    c.SetFiltro("TUsuario.LOGIN", tcIgual, "x");
    c.VerificaSenha(ds);
  });
  comDataset([&](TConsulta& c, DataSet& ds) { c.GeraArquivoAlterdataLancamentoAutomatico(ini, fim, 1, ds); });
  comDataset([&](TConsulta& c, DataSet& ds) { c.GeraArquivoAlterdataLancamentoDuplicatas(ini, fim, 0, ds); });
  comDataset([&](TConsulta& c, DataSet& ds) { c.GeraArquivoAlterdataPlanoContas(ini, fim, 1, ds); });
}

}  // namespace

namespace {

// Look-ups that feed a company's documents read that company's rows only: a sister company of the
// network bought the same product at other values, and rented the same item for the same days.
TEST_F(ConsultaServidorTest, LookUpsOfADocumentReadOnlyTheLoggedCompanysRows) {
  // The product's key is the company number added to 900000000, which keeps it within an int, as
  // std::stoi below requires.
  const std::string irma = std::to_string(empresa_ + 20000000), produto = std::to_string(900000000 + empresa_);
  auto nota = [&](const std::string& empresa, int n, const char* data, const char* base) {
    // Document keys are the company number times ten plus n, so n has to stay between 0 and 9: the
    // deletes at the end cover exactly that range.
    const std::string codigo = std::to_string(static_cast<std::int64_t>(empresa_) * 10 + n);
    return std::vector<std::string>{
        "INSERT INTO nota_entrada (nen_cd_nota_entrada, nen_cd_empresa, nen_cd_numero, nen_cd_fornecedor, nen_dt_entrada, "
        "nen_cd_modelo, nen_cd_subserie, nen_dt_emissao, nen_cd_cfop, nen_cd_situacaofrete, nen_fl_alteraestoque) VALUES (" +
            codigo + ", " + empresa + ", " + std::to_string(n) + ", 1, '" + data + "', 55, 0, '" + data + "', 1102, 0, 'N')",
        "INSERT INTO notaentrada_item (nei_cd_notaentrada_item, nei_cd_nota_entrada, nei_cd_controleitem, nei_cd_produto, "
        "nei_vl_bcicmsstretido) VALUES (" + codigo + ", " + codigo + ", 1, " + produto + ", " + base + ")"};
  };
  // A rental of the product from 10 to 20 March 2024, given as two statements, the document and
  // its item. Only the company, the key and the status vary.
  auto aluguel = [&](const std::string& empresa, int n, const char* status) {
    const std::string codigo = std::to_string(static_cast<std::int64_t>(empresa_) * 10 + n);
    return std::vector<std::string>{
        "INSERT INTO consignacao (con_cd_consignacao, con_cd_empresa, con_cd_destinatario, con_dt_dataretirada, "
        "con_dt_retorno, con_fl_status) VALUES (" + codigo + ", " + empresa + ", 1, '2024-03-10', '2024-03-20', '" +
            status + "')",
        "INSERT INTO consignacao_item (coi_cd_consignacaoitem, coi_cd_consignacao, coi_cd_produto) VALUES (" + codigo + ", " +
            codigo + ", " + produto + ")"};
  };
  // Four documents: the company's purchase of January at 10.00, its sister's of February at 99.00,
  // a live rental of the sister and a cancelled one of its own. The newest purchase and the live
  // rental are thus both the wrong ones to find.
  std::string sql;
  for (const auto& v : {nota(E(), 1, "2024-01-05", "10.00"), nota(irma, 2, "2024-02-05", "99.00"), aluguel(irma, 3, "N"),
                        aluguel(E(), 4, "C")})
    for (const auto& s : v) sql += s + ";\n";
  // Written by the owner, as two companies are involved and the session is open for only one of
  // them.
  qvtest::ownerSql(*env_, sql);

  TConsulta q;
  qv::data::DataSet st;
  // Fatal, because the row count and the value are read from st afterwards.
  ASSERT_TRUE(q.PesquisarDadosNotaEntradaCalculaIcmsStRetido(std::stoll(produto), st));
  ASSERT_EQ(st.RecordCount(), 1);
  EXPECT_EQ(st.FieldByName("VALORBCICMSSTRETIDO").AsFloat(), 10.0) << "the company's own purchase, not the newer sister's";
  // The days asked for, 15 and 16 March, lie inside both rentals, so the dates alone would report
  // a clash; only the company and the status speak against it.
  EXPECT_FALSE(q.VerificaRetiradaRetornoAntesConfirmarItem(std::stoi(produto), Date(2024, 3, 15), Date(2024, 3, 16), 0))
      << "the sister company's rental and a cancelled one of its own hold nothing";
  // The same rental again, now live and of the company itself. It shows that the false above came
  // from the company and status conditions and not from a search that finds nothing at all.
  qvtest::ownerSql(*env_, aluguel(E(), 5, "N")[0] + ";" + aluguel(E(), 5, "N")[1]);
  EXPECT_TRUE(q.VerificaRetiradaRetornoAntesConfirmarItem(std::stoi(produto), Date(2024, 3, 15), Date(2024, 3, 16), 0));

  const std::string de = std::to_string(static_cast<std::int64_t>(empresa_) * 10),
                    ate = std::to_string(static_cast<std::int64_t>(empresa_) * 10 + 9);
  // Items go before the documents they belong to. TearDown does not clear these four tables, so
  // the test removes its own rows by the range of keys.
  qvtest::ownerSql(*env_, "DELETE FROM notaentrada_item WHERE nei_cd_nota_entrada BETWEEN " + de + " AND " + ate +
                              "; DELETE FROM nota_entrada WHERE nen_cd_nota_entrada BETWEEN " + de + " AND " + ate +
                              "; DELETE FROM consignacao_item WHERE coi_cd_consignacao BETWEEN " + de + " AND " + ate +
                              "; DELETE FROM consignacao WHERE con_cd_consignacao BETWEEN " + de + " AND " + ate);
}

}  // namespace
