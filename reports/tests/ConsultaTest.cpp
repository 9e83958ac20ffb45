// The query object and the statements its members compose, over the program's mapping table, with
// a gateway that records every statement and answers canned rows.
#include "reports/Consulta.h"

#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/net/Servidor.h"
#include "core/net/Sessao.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

using namespace qv::core;
using namespace qv::reports;
using qv::data::DataSet;

namespace {

// Tests drive TConsulta's members and compare the SQL text they send, so the expected strings fix
// blanks, letter case and column order. The fixture installs a fixed session and a recording
// gateway as globals, and statements pick up company 5, network 2 and the environment number from
// there. A typical test queues canned rows, calls one member, then checks its result and the last
// recorded statement. Rows must be queued before the call, in the order the statements will be
// sent. Conversions and filters stay on a TConsulta, so most cases start with a new one.
class SessaoFixa : public ISessao {
 public:
  std::string SecaoID() const override { return {}; }
  void SetSecaoID(const std::string&) override {}
  const TServidor& Servidor() const override { return servidor_; }
  std::int64_t IDEmpresa() const override { return 5; }
  std::int64_t IDRede() const override { return 2; }
  std::int64_t IDUsuario() const override { return 7; }
  std::int64_t IDmaquina() const override { return 3; }
  bool Teste() const override { return true; }

 private:
  TServidor servidor_;
};

using Linhas = std::vector<std::vector<Variant>>;

// Stands in for the database: it never parses the SQL, so a canned answer has to be shaped by hand
// like the select list it serves. Transactions are reported as not open and a commit as
// successful, which keeps the members on their plain path.
class Gravador : public IGatewaySQL {
 public:
  // Statements in the order sent, from all three entry points. Tests use its size to prove that a
  // refused call sent nothing, and its indexes when one member sends several statements.
  std::vector<std::string> sqls;
  // One entry per expected Consulta call, taken from the front. When the queue is empty the call
  // answers no rows instead of failing, so a missing entry looks like an empty table.
  std::deque<Linhas> respostas;

  void Executa(const std::string& sql, std::string_view) override { sqls.push_back(sql); }
  // Answers through whichever destination the caller passed: a dataset is filled directly, a row
  // receiver gets start, rows and end calls. The statement is recorded before anything else, so it
  // can be inspected even if filling the destination fails.
  void Consulta(const std::string& sql, DestinoSQL destino, std::string_view) override {
    sqls.push_back(sql);
    Linhas linhas;
    if (!respostas.empty()) {
      linhas = std::move(respostas.front());
      respostas.pop_front();
    }
    if (DataSet* ds = destino.Dados()) {
      // A dataset that is already open keeps its own fields, and one with definitions is created
      // from them. Only when it has neither are text columns C0, C1 and so on made up, as many as
      // the first row has values, or a single one when there are no rows. Finding a C name in a
      // test therefore means the caller defined nothing.
      if (!ds->Active()) {
        if (ds->FieldDefs().empty())
          for (std::size_t i = 0; i < (linhas.empty() ? 1 : linhas.front().size()); ++i)
            ds->AddFieldDef("C" + std::to_string(i), ftString, 100);
        ds->CreateDataSet();
      }
      // Old rows are dropped while the fields stay, so a dataset reused for a second query holds
      // only the new answer.
      ds->EmptyDataSet();
      for (const auto& l : linhas) {
        ds->Append();
        // Values go in by position. The double bound lets a row be longer or shorter than the
        // dataset: surplus values are ignored and fields without a value are left as Append made
        // them.
        for (std::size_t i = 0; i < l.size() && static_cast<int>(i) < ds->FieldCount(); ++i)
          ds->Fields(static_cast<int>(i)).SetValue(l[i]);
        ds->Post();
      }
      ds->First();
    } else if (IDestinoSQL* d = destino.Destino()) {
      // The receiver gets an empty column description, and the end call comes even when there are
      // no rows, so code that finishes its work in FimResposta still runs.
      d->InicioResposta({});
      for (const auto& l : linhas) d->Linha(l);
      d->FimResposta();
    }
  }
  // Records the statement but leaves the queue alone and returns an empty Variant. Rows queued for
  // a member that reads through this call would stay for the next Consulta.
  Variant ValorImediato(const std::string& sql, std::string_view) override {
    sqls.push_back(sql);
    return {};
  }
  void AbreTransacaoWeb() override {}
  bool EmTransacao() const override { return false; }
  bool ComiteWeb(std::string_view) override { return true; }
  void RollbackWeb() override {}
  bool EmTransacaoConsulta() const override { return false; }
  std::size_t TamanhoTransacaoWeb() const override { return 0; }
};

class ConsultaTest : public ::testing::Test {
 protected:
  // The class-to-table mapping is registered once for the whole suite. Conversions and property
  // filters look names up in it, so it has to be there before the first test body runs.
  static void SetUpTestSuite() { qv::datamodel::RegistraMapeamento(); }
  // The session, gateway, environment source and CNPJ swap are process-wide, so they are set again
  // before each test. Clearing the swap here matters because the login test sets it and TearDown
  // does not undo it.
  void SetUp() override {
    SetSessao(&sessao_);
    SetGatewaySQL(&gw_);
    // Two different answers make the environment visible in the SQL: statements for adNFSe must
    // carry 1 and those for other documents 2, so asking for the wrong document kind shows up in
    // the expected text.
    TConsulta::SetFonteAmbiente([](TAmbienteDocumento d) { return d == adNFSe ? 1 : 2; });
    TConsulta::SetTrocaCNPJ({}, {});
  }
  // The globals point at members of this fixture object, which is destroyed after each test. They
  // are cleared first so that no later code reaches a dead session or gateway.
  void TearDown() override {
    SetGatewaySQL(nullptr);
    SetSessao(nullptr);
    TConsulta::SetFonteAmbiente({});
  }
  // Needs at least one recorded statement, since back() on an empty vector is undefined. The
  // reference may dangle once another statement is recorded, so a text needed after a further
  // query has to be copied.
  const std::string& Ultimo() const { return gw_.sqls.back(); }

  SessaoFixa sessao_;
  Gravador gw_;
};

// ---------------------------------------------------------------- conversion

TEST_F(ConsultaTest, ConvertsBlankDelimitedClassWordsAndCollectsTheSelectList) {
  struct Caso {
    const char* classe;
    const char* fisico;
  };
  for (const Caso& c : std::initializer_list<Caso>{
           {" SELECT TNFe.XML FROM TNFe ", " SELECT nfe.nfe_tx_xml  FROM nfe  "},
           // The text after the last blank is kept as it is.
           {" SELECT TNFe.XML FROM TNFe", " SELECT nfe.nfe_tx_xml  FROM TNFe"},
           {" SELECT TNFe.SERIENOTA, TNFe.NUMERONFE FROM TNFe ",
            " SELECT nfe.nfe_cd_serie, nfe.nfe_cd_numeronfe  FROM nfe  "},
           // Against a parenthesis, in lower case or unknown: left alone (plus the added blanks).
           {" SELECT MAX(TNFe.NUMERONFE) FROM TNFe ", " SELECT MAX(TNFe.NUMERONFE) FROM nfe  "},
           {" SELECT tnfe.XML FROM TNFE ", " SELECT tnfe.XML FROM nfe  "},
           {" SELECT TNFE.xml FROM TNFe ", " SELECT nfe.nfe_tx_xml  FROM nfe  "},
           {" CASE WHEN 1 = 1 THEN 2 END ", " CASE WHEN 1 = 1 THEN   2 END "},
           {" SELECT TNada.X, 1 ", " SELECT TNada.X, , 1 "},
       }) {
    TConsulta q;
    EXPECT_EQ(q.ConverteClasseToSQL(c.classe), c.fisico) << c.classe;
  }

  TConsulta q;
  // Collection runs up to the upper-case FROM. XML, the aliased NOME and CODIGO are taken, the
  // bare TNFe has no property to add, and SERIENOTA comes after FROM and is left out, which gives
  // 3.
  q.ConverteClasseToSQL(" SELECT TNFe.XML , TMunicipio.NOME AS CIDADE , TNFe.CODIGO from TNFe FROM TNFe.SERIENOTA ");
  ASSERT_EQ(q.CamposDaConsulta().size(), 3u);  // a lower-case from does not stop the collection
  EXPECT_EQ(q.CamposDaConsulta()[0].NomeCampo(), "XML");
  EXPECT_EQ(q.CamposDaConsulta()[1].NomeCampo(), "CIDADE");  // named as the select names it
  EXPECT_EQ(q.CamposDaConsulta()[2].NomeCampo(), "CODIGO");
  q.ConverteClasseToSQL(" SELECT TNFe.STATUS FROM TNFe ");
  EXPECT_EQ(q.CamposDaConsulta().size(), 4u) << "conversions on one object accumulate";
}

// A doubled quote inside a literal does not end it: in 'José d''ávila' the text after the pair is
// still literal and keeps its case, while the words outside the quotes change.
TEST_F(ConsultaTest, UpperCasingLeavesLiteralsAlone) {
  EXPECT_EQ(TConsulta::Maiusculas("select nome from pessoa where nome = 'José d''ávila' and x like '%ção%'"),
            "SELECT NOME FROM PESSOA WHERE NOME = 'José d''ávila' AND X LIKE '%ção%'");
}

// ---------------------------------------------------------------- filters

TEST_F(ConsultaTest, ViewFiltersRenderOneConditionEach) {
  struct Caso {
    TFieldType tipo;
    TComparacao comp;
    Variant v, vf;
    const char* esperado;
  };
  // With plain dates the upper bound is the day after the last one, compared with less-than: 31
  // March becomes before 1 April, so a row stamped 31 March 18:00 is included. If the end carries
  // a time, as 12:30 does below, BETWEEN is used with the exact moment instead.
  const Date d1(2024, 3, 1), d31(2024, 3, 31);
  for (const Caso& c : std::initializer_list<Caso>{
           {ftInteger, tcIgual, 5, {}, "( COL = 5 )"},
           {ftString, tcIgual, "O'Neil", {}, "( COL = 'O''Neil' )"},
           {ftString, tcIgual, "  ", {}, "( COL = '' )"},
           {ftInteger, tcIgual, Variant::Null(), {}, "( COL IS NULL )"},
           {ftDate, tcIgual, "", {}, "( COL IS NULL )"},
           {ftInteger, tcDiferente, Variant::Null(), {}, "( COL IS NOT NULL )"},
           {ftInteger, tcMaiorQue, Variant::Null(), {}, "( COL > NULL )"},
           {ftString, tcLike, "ana", {}, "( COL LIKE '%ana%' )"},
           {ftInteger, tcMenorQue, 3, {}, "( COL < 3 )"},
           {ftInteger, tcDiferente, 3, {}, "( COL <> 3 )"},
           {ftInteger, tcMaiorIgualQue, 3, {}, "( COL >= 3 )"},
           {ftInteger, tcMenorIgualQue, 3, {}, "( COL <= 3 )"},
           {ftInteger, tcBetween, 1, 9, "( COL BETWEEN 1 AND 9 )"},
           // Dates reach to the end of their last day.
           {ftDate, tcBetween, d1, d31, "( COL >= '1.3.2024' AND COL < '1.4.2024' )"},
           {ftDateTime, tcBetween, d1, d31, "( COL >= '01.03.2024 00:00:00' AND COL < '01.04.2024 00:00:00' )"},
           {ftDateTime, tcBetween, DateTime(d1, {}), DateTime(d31, qv::data::Time(12, 30)),
            "( COL BETWEEN '01.03.2024 00:00:00' AND '31.03.2024 12:30:00' )"},
           {ftInteger, tcIsNull, {}, {}, "( COL IS NULL  )"},
           {ftInteger, tcIsNotNull, {}, {}, "( COL IS NOT NULL  )"},
           {ftInteger, tcIn, "( 1 , 2 )", {}, "( COL IN ( 1 , 2 ) )"},
           {ftInteger, tcNotIn, "( 1 , 2 )", {}, "( COL NOT IN ( 1 , 2 ) )"},
           {ftInteger, tcIn, Variant(), {}, "( 1 = 0 )"},
           {ftInteger, tcOR, 1, 2, " ( COL = 1 OR COL = 2 ) "},
           {ftUnknown, tcinArray, "{a}", {}, "( COL && '{a}' )"},
           {ftUnknown, tcArrayIsContainedBy, "{a}", {}, "( COL @> '{a}' )"},
       }) {
    TConsulta q;
    q.SetFiltroView("COL", c.tipo, c.comp, c.v, c.vf);
    std::string texto;
    q.MontaFiltroView(texto);
    EXPECT_EQ(texto, c.esperado) << static_cast<int>(c.comp);
  }

  // Several filters are joined by AND in the order they were set, with no blanks around it. The
  // parentheses of each condition keep the words apart.
  TConsulta q;
  q.SetFiltroView("CODEMPRESA", ftInteger, tcIgual, 5);
  q.SetFiltroView("STATUS", ftString, tcIgual, "A");
  q.SetFiltroView("CODIGO", ftInteger, tcMaiorQue, 0);
  std::string texto;
  q.MontaFiltroView(texto);
  EXPECT_EQ(texto, "( CODEMPRESA = 5 )AND( STATUS = 'A' )AND( CODIGO > 0 )");
}

// Refusing at the time of setting keeps a filter from being dropped silently later, which would
// widen the result to rows the caller meant to exclude.
TEST_F(ConsultaTest, FiltersThatWouldRenderNothingAreRefusedWhenSet) {
  TConsulta q;
  for (auto comp : {tcNotLike, tcIsNullOr, tcRegexNotMatch, tcRegexMatches}) {
    EXPECT_THROW(q.SetFiltroView("COL", ftString, comp, "x"), AppError);
    EXPECT_THROW(q.SetFiltro("TNFe.STATUS", comp, "x"), AppError);
  }
  // Eight refused calls leave the count at 0, so a caller that catches the error still has the
  // query as it was before.
  EXPECT_EQ(q.GetFiltrosCount(), 0);
  // A list must be a list the program built, never a text that could carry SQL.
  EXPECT_THROW(q.SetFiltroView("COL", ftInteger, tcIn, "(1) OR 1=1 --"), LiteralError);
}

// Property names are resolved through the mapping, and the property's type decides the quoting.
// The text passed in is replaced, not appended to: "antes" is gone afterwards. The view filter on
// IGNORADO is skipped because the two kinds are rendered by separate members. The null test and
// the OR form write the bare column, without its table.
TEST_F(ConsultaTest, PropertyFiltersUseTableAndColumn) {
  TConsulta q;
  q.SetFiltro("TNFe.CODIGO", tcIgual, 9);
  q.SetFiltro("TNFe.STATUS", tcLike, "a");
  q.SetFiltro("TNFe.SERIENOTA", tcBetween, 1, 3);
  q.SetFiltro("TNFe.XML", tcIsNull, Variant());
  q.SetFiltro("TNFe.NUMERONFE", tcOR, 1, 2);
  q.SetFiltroView("IGNORADO", ftInteger, tcIgual, 1);
  std::string texto = "antes";
  q.MontaFiltroClasse(texto);
  EXPECT_EQ(texto,
            "nfe.nfe_cd_nfe = 9 AND nfe.nfe_fl_status LIKE '%a%' AND nfe.nfe_cd_serie BETWEEN 1 AND 3 AND "
            "( nfe_tx_xml IS NULL  ) AND  ( nfe_cd_numeronfe = 1 OR nfe_cd_numeronfe = 2 ) ");
}

// ---------------------------------------------------------------- running

TEST_F(ConsultaTest, ExecutaRelatorioFillsByPositionAndDefinesMissingFields) {
  TConsulta q;
  const std::string sql = q.ConverteClasseToSQL(" SELECT TNFe.NUMERONFE , TNFe.STATUS FROM TNFe ");

  DataSet proprio;
  // N and S match no name in the select list, so reading 12 from N proves that values are placed
  // by position and that existing fields are kept.
  proprio.AddFieldDef("N", ftInteger);
  proprio.AddFieldDef("S", ftString, 5);
  proprio.CreateDataSet();
  gw_.respostas.push_back({{Variant(12), Variant("A")}});
  EXPECT_TRUE(q.ExecutaRelatorio(proprio, sql));
  EXPECT_EQ(proprio.FieldCount(), 2);
  EXPECT_EQ(proprio.FieldByName("N").AsInteger(), 12);

  DataSet vazio;
  gw_.respostas.push_back({});
  // No rows gives false, yet the dataset still ends up with usable fields. NUMERONFE and its
  // integer type come from the mapping; had the query defined nothing, the gateway would have
  // created a text column C0.
  EXPECT_FALSE(q.ExecutaRelatorio(vazio, sql));
  ASSERT_EQ(vazio.FieldCount(), 2);
  EXPECT_EQ(vazio.Fields(0).FieldName(), "NUMERONFE");
  EXPECT_EQ(vazio.Fields(0).DataType(), ftInteger);
  EXPECT_EQ(vazio.Fields(1).FieldName(), "STATUS");
  // Controls must be enabled again on the path without rows too, or a grid bound to the dataset
  // would stay frozen.
  EXPECT_FALSE(vazio.ControlsDisabled());
}

// ---------------------------------------------------------------- numbering and XML

TEST_F(ConsultaTest, NumberingStatementsAndTheChoiceOfSeriesAndNumber) {
  TConsulta q;
  gw_.respostas.push_back({{1, 90}, {2, 10}, {2, 12}});
  EXPECT_EQ(q.GetNumeroNFe(-1), (TResultArrayInteger{2, 12}));
  EXPECT_EQ(Ultimo(),
            " SELECT nfe_inutilizada.nfi_cd_serie  , MAX( nfe_inutilizada.nfi_cd_numero  ) AS NUMERO FROM "
            "nfe_inutilizada  WHERE nfe_inutilizada.nfi_cd_empresa  = 5 AND nfe_inutilizada.nfi_cd_ambiente  = 2 "
            "GROUP BY 1 UNION SELECT nfe.nfe_cd_serie  , MAX( nfe.nfe_cd_numeronfe  ) AS NUMERO FROM nfe  WHERE "
            "nfe.nfe_cd_empresa  = 5 AND nfe.nfe_fl_ambiente  = 2 GROUP BY 1 ORDER BY 1,2 ");

  // A given series is written as a condition inside the statement. The union can still return two
  // rows for it, one per table, and the last one, 9, is taken.
  gw_.respostas.push_back({{3, 7}, {3, 9}});
  EXPECT_EQ(q.GetNumeroNFe(3), (TResultArrayInteger{3, 9}));
  EXPECT_NE(Ultimo().find("AND nfe.nfe_cd_serie  = 3 GROUP BY 1"), std::string::npos);

  // Without rows the number is 0 and a requested series is handed back unchanged. When none was
  // requested the default differs by document: series 0 here, but series 1 for the next two
  // members.
  for (auto [serie, esperado] : {std::pair{-1, TResultArrayInteger{0, 0}}, {3, TResultArrayInteger{3, 0}}}) {
    gw_.respostas.push_back({});
    EXPECT_EQ(q.GetNumeroNFe(serie), esperado);
  }
  gw_.respostas.push_back({});
  EXPECT_EQ(q.GetNumeroCte(-1), (TResultArrayInteger{1, 0}));
  gw_.respostas.push_back({});
  EXPECT_EQ(q.GetNumeroSerieMDFe(-1), (TResultArrayInteger{1, 0}));
  EXPECT_EQ(Ultimo().find("UNION"), std::string::npos) << "MDF-e numbers come from issued documents only";

  // The last row is returned whole, all four values, so the second pair belongs to the same group
  // as the number chosen. The highest value of the fourth column, 40, is not picked because it
  // sits in the earlier row.
  gw_.respostas.push_back({{1, 40, 1, 40}, {1, 41, 4, 2}});
  EXPECT_EQ(q.GetNumeroNFSe(-1), (TResultArrayInteger{1, 41, 4, 2}));
  // NULLIF turns a stored 0 into null so that COALESCE moves on to the document's own number. With
  // 0 and 41 the result is 41; with 38 and 41 it is 38.
  EXPECT_NE(Ultimo().find("COALESCE( NULLIF( nfs.nfs_cd_numero_rps  ,0), nfs.nfs_cd_numero  ) AS NUMERORPS"),
            std::string::npos);
  EXPECT_NE(Ultimo().find("nfs.nfs_fl_ambiente  = 1 GROUP BY 1,3,4 ORDER BY 1,2 "), std::string::npos);

  // Without an environment source the member throws instead of assuming a value, since numbering
  // against the wrong environment would give a plausible but wrong number. Nothing needs
  // restoring, as SetUp installs the source again.
  TConsulta::SetFonteAmbiente({});
  EXPECT_THROW(q.GetNumeroNFe(-1), AppError);
}

TEST_F(ConsultaTest, SequencesAndNextNumbers) {
  TConsulta q;
  gw_.respostas.push_back({});
  // An empty answer reads as 0, the same value COALESCE gives in the statement when no row
  // matches, so both cases look alike to the caller.
  EXPECT_EQ(q.GetProximaSequenciaCCe(8), 0);
  EXPECT_EQ(Ultimo(),
            " SELECT COALESCE( MAX( nfe_cartacorrecao.nft_cd_sequencia  ) ,0) AS SEQUENCIA FROM "
            "nfe_cartacorrecao  WHERE nfe_cartacorrecao.nft_cd_nfe  = '8' ");
  // The database function hands out the number, for the session's company, and it is returned as
  // received: 17 stays 17. The other member starts from 1 when no row comes back.
  gw_.respostas.push_back({{Variant(17)}});
  EXPECT_EQ(q.GetNumeroPedido(), 17);
  EXPECT_EQ(Ultimo(), "SELECT proximo_numero_documento('PEDIDO', 5) AS NUMERO");
  gw_.respostas.push_back({});
  EXPECT_EQ(q.GetNumeroRomaneio(), 1);
}

// The pattern in the statement lets through just 1 to 18 digits, which always fit a BIGINT, so the
// CAST cannot fail on odd text. Casting also makes MAX compare numbers instead of characters,
// where '9' would beat '10'.
TEST_F(ConsultaTest, LastNsuIsPaddedToFourteenDigits) {
  TConsulta q;
  gw_.respostas.push_back({{Variant("1234")}});
  EXPECT_EQ(q.GetUltimoNSU(), "00000000001234");
  EXPECT_EQ(Ultimo(),
            " SELECT MAX( CASE WHEN manifesto_nfe.mnf_ds_nsu  ~ '^[0-9]{1,18}$' THEN   CAST( manifesto_nfe.mnf_ds_nsu  AS "
            "BIGINT ) END ) AS NSU FROM manifesto_nfe  WHERE manifesto_nfe.mnf_cd_empresa  = 5 AND "
            "manifesto_nfe.mnf_ds_nsu  <> '-1' ");
  gw_.respostas.push_back({{Variant::Null()}});
  EXPECT_EQ(q.GetUltimoNSU(), std::string(14, '0'));
  // A longer value keeps its last fourteen digits: the leading 1234 of the eighteen is cut off. A
  // null maximum, as in the case before, becomes fourteen zeros.
  gw_.respostas.push_back({{Variant("123456789012345678")}});
  EXPECT_EQ(q.GetUltimoNSU(), "56789012345678");
}

// Three ways of reading stored XML: as plain text, as Base64 produced by the server, and as Base64
// already in the table that the member decodes. The flag picks between the first two by changing
// the select list, not by converting on the client.
TEST_F(ConsultaTest, StoredXmlPlainEncodedAndDecoded) {
  TConsulta q;
  gw_.respostas.push_back({{Variant("<a/>")}});
  EXPECT_EQ(q.GetXMLNFe(4, false)->Valor().AsString(), "<a/>");
  EXPECT_EQ(Ultimo(), " SELECT nfe.nfe_tx_xml  FROM nfe   WHERE nfe.nfe_cd_nfe = 4");

  gw_.respostas.push_back({{Variant("PD94")}});
  auto cod = q.GetXMLCTeOSEvento(4, true);
  EXPECT_EQ(cod->Valor().AsString(), "PD94") << "the server's Base64 is handed over unchanged";
  EXPECT_EQ(Ultimo(),
            " SELECT ENCODE( CONVERT_TO( cteos.cto_tx_xmlevento  , 'UTF8') , 'base64') FROM cteos   WHERE "
            "cteos.cto_cd_cto = 4");

  // "<?xml ...?><nome>São João</nome>" stored as Base64 of its UTF-8 bytes.
  gw_.respostas.push_back({{Variant("PD94bWwgdmVyc2lvbj0iMS4wIj8+PG5vbWU+U8OjbyBKb8Ojbzwvbm9tZT4=")}});
  auto xml = q.GetXMLNotaManifesto(2);
  EXPECT_EQ(xml->Valor().AsString(), "<?xml version=\"1.0\"?><nome>São João</nome>");
  EXPECT_EQ(xml->TipoCampo(), ftMemo);

  // A missing document gives an object with an empty text, so the caller can read Valor() without
  // testing for null first. The key is text here and is therefore quoted, unlike the numeric codes
  // above.
  gw_.respostas.push_back({});
  EXPECT_EQ(q.GetXMLCFe("CFe123", false)->Valor().AsString(), "");
  EXPECT_NE(Ultimo().find("sat.sat_cd_sat = 'CFe123'"), std::string::npos);
}

// ---------------------------------------------------------------- checks

TEST_F(ConsultaTest, CheckStatements) {
  TConsulta q;
  // COALESCE turns a null status into an empty text so that those rows are counted; NOT IN against
  // null would be unknown and drop them. The end date becomes the next day with less-than, which
  // takes in all of 31 March.
  gw_.respostas.push_back({{Variant(2)}});
  EXPECT_EQ(q.VerificaNFeNaoEnviadas(9, Date(2024, 3, 1), Date(2024, 3, 31)), 2);
  EXPECT_EQ(Ultimo(),
            " SELECT COUNT( nfe.nfe_cd_nfe  ) AS QUANTIDADE FROM nfe  WHERE nfe.nfe_cd_empresa  = 9 AND COALESCE( "
            "nfe.nfe_fl_status  ,'') NOT IN ('A','C','I','D') AND nfe.nfe_dt_dhemi  >= '01/03/2024' AND "
            "nfe.nfe_dt_dhemi  < '01/04/2024' ");

  // Any day stands for its whole month: 15 February 2024 is widened to the 1st through the 29th,
  // leap day included. No row in the answer counts as true.
  gw_.respostas.push_back({});
  EXPECT_TRUE(q.VerificaFechamentoInventario(Date(2024, 2, 15)));
  EXPECT_NE(Ultimo().find("BETWEEN '01/02/2024' AND '29/02/2024'"), std::string::npos);

  // Names are compared without regard to case, and code 7 is excluded so that an account being
  // edited does not clash with itself. Code 0 leaves that condition out, as the next case checks.
  gw_.respostas.push_back({{Variant(1)}});
  EXPECT_TRUE(q.VerificaExisteContaParaEmpresaComMesmoNome("Caixa Pequeno", 7));
  EXPECT_EQ(Ultimo(),
            " SELECT COUNT( conta.con_cd_conta  ) AS QUANTIDADE FROM conta  WHERE conta.con_cd_empresa  = 5 AND "
            "UPPER( conta.con_ds_conta  ) = UPPER( 'Caixa Pequeno' ) AND conta.con_cd_conta  <> 7 ");
  gw_.respostas.push_back({{Variant(0)}});
  EXPECT_FALSE(q.VerificaExisteContaParaEmpresaComMesmoNome("Caixa", 0));
  EXPECT_EQ(Ultimo().find("<>"), std::string::npos);

  // Here a match gives the negative answer: a count of 1 returns false, the reverse of the account
  // check above. The integer arguments are written as quoted text.
  gw_.respostas.push_back({{Variant(1)}});
  EXPECT_FALSE(q.Verificanotajaincluida(10, 1, 3));
  EXPECT_EQ(Ultimo(),
            " SELECT COUNT( nota_entrada.nen_cd_nota_entrada  ) AS QUANTIDADE FROM nota_entrada  WHERE "
            "nota_entrada.nen_cd_numero  = '10' AND nota_entrada.nen_cd_serie  = '1' AND "
            "nota_entrada.nen_cd_fornecedor  = '3' ");

  // Past-due titles: the answer follows the name, whatever the count.
  for (const auto& [quantidade, vencido] : std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {3, true}}) {
    gw_.respostas.push_back({{Variant(quantidade)}});
    EXPECT_EQ(q.VerificaPessoaPossuiTituloVencido(4), vencido) << quantidade;
    EXPECT_NE(Ultimo().find("titulo_receber.tre_cd_cliente  = 4"), std::string::npos) << Ultimo();
  }
  // Two periods overlap when each starts no later than the other ends, both ends included. For 15
  // to 18 March, a stored period of 10 to 15 March satisfies both conditions and conflicts, while
  // one ending on the 14th does not. The last argument leaves out the record being edited.
  gw_.respostas.push_back({{Variant(0)}});
  EXPECT_FALSE(q.VerificaRetiradaRetornoAntesConfirmarItem(4, Date(2024, 3, 15), Date(2024, 3, 18), 9));
  EXPECT_NE(Ultimo().find("consignacao.con_dt_dataretirada  <= CAST( '18/03/2024' AS DATE ) AND "
                          "consignacao.con_dt_retorno  >= CAST( '15/03/2024' AS DATE )"),
            std::string::npos)
      << Ultimo();
  EXPECT_NE(Ultimo().find("consignacao.con_cd_consignacao  <> 9"), std::string::npos) << Ultimo();
}

TEST_F(ConsultaTest, PhoneCheckComparesOnlyTheFilledNumbers) {
  TConsulta q;
  std::string pessoa = "inalterado";
  const auto antes = gw_.sqls.size();
  // An edit mask with nothing typed in it counts as blank, just like an empty text or a space.
  // Without that, people with no number would match one another.
  EXPECT_FALSE(q.VerificaTelefone("(  )    -    ", "", " ", "", pessoa, 0));
  EXPECT_EQ(gw_.sqls.size(), antes) << "four blank numbers need no statement";

  // A single filled number is compared with all four phone columns, because the same number may be
  // stored under another heading. The search covers the session's network, leaves out person 12,
  // and returns the name found through the reference argument.
  gw_.respostas.push_back({{Variant("Maria")}});
  EXPECT_TRUE(q.VerificaTelefone("", "", "", "(11)99999-0000", pessoa, 12));
  EXPECT_EQ(pessoa, "Maria");
  EXPECT_EQ(Ultimo(),
            " SELECT pessoa.pes_ds_nome  FROM pessoa  WHERE pessoa.pes_cd_rede  = 2 AND pessoa.pes_cd_pessoa  <> 12 "
            "AND ( ( pessoa.pes_ds_telefone1  = '(11)99999-0000' OR pessoa.pes_ds_telefone2  = '(11)99999-0000' OR "
            "pessoa.pes_ds_celular1  = '(11)99999-0000' OR pessoa.pes_ds_celular2  = '(11)99999-0000' ) ) ");

  // Code 0 means no person to leave out, so no inequality is written. The reference is good to the
  // end of the test because no further statement is sent.
  gw_.respostas.push_back({});
  EXPECT_FALSE(q.VerificaTelefone("1111-1111", "9999-9999", "", "", pessoa, 0));
  const std::string& sql = Ultimo();
  EXPECT_LT(sql.find("'1111-1111'"), sql.find("'9999-9999'"));
  EXPECT_EQ(sql.find("<>"), std::string::npos);
}

TEST_F(ConsultaTest, WithFiltersVariantUpperCasesTheStatementButNotTheValues) {
  TConsulta sem;
  DataSet ds;
  gw_.respostas.push_back({});
  sem.VerificaEstoqueProdutoOrcamento(ds);
  EXPECT_EQ(Ultimo(),
            "SELECT CODIGOEXPRODUTO, NOMEDOPRODUTO, QUANTITEM, QUANTIDADEESTOQUEATUAL, TOTALRESTESTOQUE FROM "
            "VERIFICA_ESTOQUE_PRODUTO_ORCAMENTO(5)");

  // Text filters wrap both the column and the value in UPPER, so the literal can stay as typed and
  // the comparison still ignores case. The integer filter needs no wrapping. The columns were
  // given in lower case and come out in capitals with the rest of the statement.
  TConsulta com;
  com.SetFiltroView("nomedoproduto", ftString, tcLike, "Pão");
  com.SetFiltroView("codigoexproduto", ftInteger, tcIgual, 3);
  DataSet ds2;
  gw_.respostas.push_back({});
  com.VerificaEstoqueProdutoOrcamento(ds2);
  EXPECT_EQ(Ultimo(),
            "SELECT CODIGOEXPRODUTO, NOMEDOPRODUTO, QUANTITEM, QUANTIDADEESTOQUEATUAL, TOTALRESTESTOQUE FROM "
            "VERIFICA_ESTOQUE_PRODUTO_ORCAMENTO(5) WHERE ( UPPER( NOMEDOPRODUTO ) LIKE UPPER( '%Pão%' ) )AND( "
            "CODIGOEXPRODUTO = 3 )");
}

// ---------------------------------------------------------------- login and session

TEST_F(ConsultaTest, LoginCompanyQuery) {
  TConsulta q;
  DataSet ds;
  gw_.respostas.push_back({});
  EXPECT_FALSE(q.ConsultaEmpresasLogin(31, ds));
  // Copied because the second query below adds to the list and could invalidate a reference.
  const std::string sql = Ultimo();
  EXPECT_EQ(sql.rfind(" SELECT empresa.emp_cd_empresa  , empresa.emp_cd_codigo_externo  , empresa.emp_ds_fantasia ", 0),
            0u);
  EXPECT_NE(sql.find(", empresa.emp_ds_cnpj  , empresa.emp_ds_logradouro "), std::string::npos);
  EXPECT_NE(sql.find("FROM empresa  LEFT JOIN auxiliares.municipio  ON auxiliares.municipio.mun_cd_municipio  = "
                     "empresa.emp_cd_municipio  INNER JOIN auxiliares.tributacaopiscofins  ON "
                     "auxiliares.tributacaopiscofins.tri_cd_tributacaopiscofins  = empresa.emp_cd_tipoimposto  WHERE "
                     "empresa.emp_cd_empresa  = 31 ORDER BY 3 "),
            std::string::npos);
  // The dataset is defined from the select list, in its order and with its aliases.
  ASSERT_EQ(ds.FieldCount(), 37);
  EXPECT_EQ(ds.Fields(14).FieldName(), "UF");
  EXPECT_EQ(ds.Fields(15).FieldName(), "CIDADE");
  EXPECT_EQ(ds.Fields(21).FieldName(), "TRIBUTACAOPIS");
  EXPECT_EQ(ds.Fields(36).FieldName(), "DATAHORACONSULTAMDE");

  // The swap takes place in the SELECT through REPLACE, and the alias CNPJ keeps the field name
  // that callers look up. A second query object is needed: converting again on the first would add
  // to the field list it has already collected.
  TConsulta::SetTrocaCNPJ("11.111.111/0001-11", "22.222.222/0001-22");
  TConsulta q2;
  DataSet ds2;
  gw_.respostas.push_back({});
  q2.ConsultaEmpresasLogin(31, ds2);
  EXPECT_NE(Ultimo().find("REPLACE( empresa.emp_ds_cnpj  , '11.111.111/0001-11' , '22.222.222/0001-22' ) AS CNPJ ,"),
            std::string::npos);
  EXPECT_EQ(ds2.Fields(6).FieldName(), "CNPJ");
}

// Filters set by property land in the WHERE of fixed statements. ORDER BY uses positions, so 3 and
// 4 mean module and routine; inserting a column earlier in the select would silently change the
// sort.
TEST_F(ConsultaTest, PermissionsAndPasswordQueries) {
  TConsulta q;
  q.SetFiltro("TPermissao.CODUSUARIO", tcIgual, 7);
  DataSet ds;
  gw_.respostas.push_back({});
  q.CarregaPermissoesUsuario(ds);
  EXPECT_EQ(Ultimo(),
            " SELECT sistema_permissao.spe_cd_permissao  , sistema_permissao.spe_cd_usuario  , "
            "sistema_permissao.spe_cd_modulo  , sistema_permissao.spe_cd_rotina  , sistema_permissao.spe_fl_permissao "
            " FROM sistema_permissao  WHERE sistema_permissao.spe_cd_usuario = 7 ORDER BY 3, 4");

  TConsulta u;
  u.SetFiltro("TUsuario.LOGIN", tcIgual, "Joana");
  DataSet du;
  gw_.respostas.push_back({});
  u.VerificaSenha(du);
  EXPECT_EQ(Ultimo(),
            " SELECT usuario.usu_cd_codigo_externo  , usuario.usu_ds_nome  FROM usuario  WHERE usuario.usu_ds_login = "
            "'Joana'");
  // Setting the filter on SENHA is accepted, and it is VerificaSenha that refuses it. The
  // unchanged count shows the error comes before anything is sent, so the value never appears in a
  // statement.
  TConsulta s;
  s.SetFiltro("TUsuario.SENHA", tcIgual, "segredo");
  DataSet dsenha;
  const auto antes = gw_.sqls.size();
  EXPECT_THROW(s.VerificaSenha(dsenha), AppError);
  EXPECT_EQ(gw_.sqls.size(), antes);
}

// ---------------------------------------------------------------- accounting export

TEST_F(ConsultaTest, AccountingExportStatements) {
  const Date ini(2024, 3, 1), fim(2024, 3, 31);
  DataSet a, b, c, d;
  TConsulta q;
  gw_.respostas.push_back({});
  q.GeraArquivoAlterdataLancamentoAutomatico(ini, fim, 0, a);
  EXPECT_NE(Ultimo().find("FROM alterdatalacamentomanual WHERE DATAPERIODO BETWEEN '01/03/2024' AND '31/03/2024' AND "
                          "CODEMPRESA = 5 AND BAIXADO = 'B'"),
            std::string::npos);
  EXPECT_EQ(Ultimo().find("CODIGOCONTA"), std::string::npos);
  gw_.respostas.push_back({});
  q.GeraArquivoAlterdataLancamentoDuplicatas(ini, fim, 3, b);
  EXPECT_EQ(Ultimo().find("BAIXADO"), std::string::npos) << "duplicates are exported settled or not";
  EXPECT_NE(Ultimo().find("AND CODIGOCONTA = 3"), std::string::npos);

  gw_.respostas.push_back({});
  q.GeraArquivoAlterdataPlanoContas(ini, fim, 0, c);
  EXPECT_NE(Ultimo().find("AND conta_movimento.com_cd_conta  = 0 "), std::string::npos)
      << "the account condition is always written";
  // The debit account depends on two flags: a type D movement whose plan has the flag S takes the
  // code kept on the account itself; other movements take the plan's own debit code.
  EXPECT_NE(Ultimo().find("CASE WHEN conta_movimento.com_fl_tipo  = 'D' AND plano_conta.plc_fl_usa_plano_conta  = "
                          "'S' THEN   conta.con_cd_planocontascontabil  ELSE plano_conta.plc_cd_pc_debito  END"),
            std::string::npos);
  ASSERT_EQ(c.FieldCount(), 5);
  EXPECT_EQ(c.Fields(0).FieldName(), "DEBITO");
}

}  // namespace

namespace qv::reports {
namespace {

// The fixture is found in the enclosing scope, so these tests belong to the same suite and get the
// same setup. One dataset serves all the calls because only the statements are checked.
TEST_F(ConsultaTest, AccountAndCashMovementStatements) {
  DataSet ds;
  TConsulta caixa;
  gw_.respostas.push_back({});
  caixa.Rel_MovimentoCaixa(ds);
  EXPECT_EQ(Ultimo(), " SELECT * FROM RELATORIO.MOVIMENTO_CAIXA ");
  TConsulta porData;
  porData.SetFiltroView("CODEMPRESA", ftInteger, tcIgual, 5);
  porData.SetFiltroView("DESCRICAO", ftString, tcLike, "estorno");
  gw_.respostas.push_back({});
  porData.Rel_MovimentoCaixaPorData(ds);
  // The suffix is 22 characters long, so this demands that the ordering ends the statement, after
  // the filters. A missing ordering also fails, as rfind would return npos.
  EXPECT_EQ(Ultimo().rfind(" ORDER BY 6, 2, 7, 15 "), Ultimo().size() - 22);
  EXPECT_NE(Ultimo().find(" SELECT * FROM RELATORIO.MOVIMENTO_CAIXA  WHERE "), std::string::npos) << Ultimo();
  EXPECT_NE(Ultimo().find("estorno"), std::string::npos) << "quoted values keep their case: the server compares "
                                                           "upper-cased statements without regard to case";

  TConsulta resumo;
  gw_.respostas.push_back({});
  resumo.Rel_ResumoMovimentoCaixa(Date(2026, 12, 1), Date(2026, 12, 31), ds);
  EXPECT_EQ(Ultimo(), " SELECT * FROM relatorio.relacao_resumo_movimento_caixa(5, '1.12.2026', '31.12.2026') ");

  // Movements of type C count as positive and the rest are multiplied by -1, so 100 in and 30 out
  // sum to 70. The statement has a WHERE of its own, and the property filter is therefore joined
  // to it with AND.
  TConsulta plano;
  plano.SetFiltro("TContaMovimento.CODCONTA", tcIgual, 9);
  gw_.respostas.push_back({});
  plano.Rel_MovimentoPlanoConta(ds);
  EXPECT_NE(Ultimo().find("CASE WHEN conta_movimento.com_fl_tipo  = 'C' THEN   conta_movimento.com_vl_conta_movimento  "
                          "ELSE conta_movimento.com_vl_conta_movimento  * -1 END AS VALOR"),
            std::string::npos)
      << Ultimo();
  EXPECT_NE(Ultimo().find("plano_conta.plc_ds_codigo_plano  NOT LIKE '3%'  AND conta_movimento.com_cd_conta = 9 "
                          "ORDER BY 8,1,10,2 "),
            std::string::npos)
      << Ultimo();

  // The origin type is tested in the ON clause, not in WHERE. Movements that come from another
  // kind of document then stay in the list with empty title columns; moved to WHERE, the test
  // would remove them.
  TConsulta movimentos;
  movimentos.SetFiltro("TContaMovimento.CODCONTA", tcIgual, 9);
  gw_.respostas.push_back({});
  movimentos.ContaMovimento(ds);
  EXPECT_NE(Ultimo().find("LEFT JOIN titulo_receber  ON titulo_receber.tre_cd_titulo_receber  = "
                          "conta_movimento.com_cd_doc_origem  AND conta_movimento.com_fl_doc_origem  = 'N'"),
            std::string::npos)
      << Ultimo();
  EXPECT_NE(Ultimo().find("WHERE conta_movimento.com_cd_conta = 9 ORDER BY 1"), std::string::npos) << Ultimo();

  TConsulta dre;
  gw_.respostas.push_back({});
  dre.PlanoDeConta(ds, true, false);
  EXPECT_NE(Ultimo().find(" WHERE SUBSTRING(plano_conta.plc_ds_codigo_plano, 1, 4) NOT IN ('1.01', '2.01') ORDER BY 2"),
            std::string::npos)
      << Ultimo();

  TConsulta banco;
  gw_.respostas.push_back({});
  // The quote in the input is doubled, so the whole text stays one literal. The server then
  // removes everything but letters and digits, leaving 123456DROP, which lets account numbers
  // match whatever punctuation was typed.
  banco.PesquisaCodigoConta("12345-6'; DROP", "001", ds);
  EXPECT_NE(Ultimo().find("REGEXP_REPLACE('12345-6''; DROP', '[^0-9A-Za-z]', '', 'g')"), std::string::npos)
      << Ultimo();
}

}  // namespace
}  // namespace qv::reports

namespace qv::reports {
namespace {

TEST_F(ConsultaTest, PayableAndChequeReportStatements) {
  DataSet ds;
  const std::string titulos =
      " SELECT DATAVENCIMENTO, DATATITULO, NUMEROTITULO, CODFORNECEDOR, NOMEFORNECEDOR, CODIGOPLANO, VALOR, DESCRICAO, "
      "CODPLANOCONTA, DATAPAGAMENTO, VALORPAGO, MOTIVOBAIXADO, ORIGEMDOCUMENTO, DESCRICAOPLANO "
      "FROM RELATORIO.RELACAO_TITULOS_PAGAR ";
  // Grouping 1 decides the order alone: types 2 and 0 both give 5,2,7, beginning with the supplier
  // name. Otherwise the type selects it, for example type 2 sorts by column 10, the payment date,
  // and then by value. An unknown type such as 7 leaves the ordering out. Both members send the
  // same select.
  struct Caso {
    bool analitico;
    int agrupamento, tipo;
    const char* ordem;
  } casos[] = {{false, 1, 2, " ORDER BY 5,2,7 "}, {false, 0, 0, " ORDER BY 2,1,7 "}, {false, 0, 1, " ORDER BY 1,7 "},
               {false, 0, 2, " ORDER BY 10,7 "},  {true, 0, 2, " ORDER BY 10,7 "},   {true, 1, 0, " ORDER BY 5,2,7 "},
               {false, 0, 7, ""}};
  for (const auto& c : casos) {
    TConsulta q;
    gw_.respostas.push_back({});
    c.analitico ? q.Rel_TitulosPagarAnalitico(c.agrupamento, c.tipo, ds)
                : q.Rel_TitulosPagarSintetico(c.agrupamento, c.tipo, ds);
    EXPECT_EQ(Ultimo(), titulos + c.ordem);
  }
  TConsulta empresas;
  empresas.SetFiltroView("STATUS", ftString, tcIgual, "A");
  gw_.respostas.push_back({});
  // This view gets a leading sort on column 15, ahead of the payment date that type 2 selects.
  empresas.Rel_TitulosPagarEmpresas(0, 2, ds);
  EXPECT_NE(Ultimo().find("FROM RELATORIO.RELACAO_TITULOS_PAGAR_EMPRESAS  WHERE "), std::string::npos) << Ultimo();
  EXPECT_EQ(Ultimo().substr(Ultimo().size() - 16), " ORDER BY 15,10 ");

  TConsulta futuros;
  gw_.respostas.push_back({});
  futuros.Rel_RendimentosFuturos(Date(2026, 12, 1), Date(2026, 12, 31), true, ds);
  // The expected income is net of the card fee: 200 at 3 percent gives 194. A missing fee counts
  // as 0, so the full value remains instead of a null.
  EXPECT_NE(Ultimo().find("c.car_vl_valor - c.car_vl_valor * coalesce(a.adm_vl_comissao, 0) / 100"), std::string::npos);
  EXPECT_NE(Ultimo().find("tpg_cd_empresa = '5'"), std::string::npos) << Ultimo();

  TConsulta semFiltro;
  // Without a filter the cheque report is refused, unlike the payable reports above, which run
  // over the whole view.
  EXPECT_THROW(semFiltro.Rel_ChequesReceber(0, ds), AppError);
}

}  // namespace
}  // namespace qv::reports

namespace qv::reports {
namespace {

TEST_F(ConsultaTest, CommissionStatements) {
  DataSet ds;
  TConsulta previa;
  previa.SetFiltroView("CODEMPRESA", ftInteger, tcIgual, 5);
  // A zero Currency must render as a plain 0, without a symbol or decimals that would depend on
  // regional settings.
  previa.SetFiltroView("VALORLIQUIDOITEM", ftCurrency, tcMaiorQue, Variant(qv::data::Currency()));
  gw_.respostas.push_back({});
  previa.PagamentoComissao(ds);
  EXPECT_EQ(Ultimo(),
            " SELECT CODIGOPEDIDO, NUMEROPEDIDO, CODEMPRESA, DATAEMISSAO, CODVENDEDOR, CODCOMISSAODADOS, "
            "CODCOMISSAOTIPO, NOMEVENDEDOR, CODINTERNOPRODUTO, CODEXTPRODUTO, NOMEPRODUTO, VALORLIQUIDOITEM, "
            "PERCENTCOMISSAO, COMISSAO, AVISTAAPRAZO FROM PAGAMENTOCOMISSAO  WHERE ( CODEMPRESA = 5 )AND"
            "( VALORLIQUIDOITEM > 0 ) ORDER BY 8, 2, 10 ");

  // A write with ISO dates, whatever the workstation's date format.
  TConsulta().InsereComissaoPagamento(5, 7, Date(2026, 11, 1), Date(2026, 11, 30), 0);
  EXPECT_EQ(Ultimo(), " SELECT INSERECOMISSAO(5, 7, '2026-11-01', '2026-11-30', 0, 0); ");

  TConsulta recibo;
  recibo.SetFiltroView("CODEMPRESA", ftInteger, tcIgual, 5);
  gw_.respostas.push_back({});
  recibo.pesquisaComissaoRecibo(ds);
  EXPECT_EQ(Ultimo(),
            " SELECT NUMERORECIBO, CODVENDEDOR, VENDEDOR, DATAPAGAMENTO, REFERENCIA, CODEMPRESA, VALORCOMISSAO FROM "
            "PESQUISACOMISSAORECIBO  WHERE ( CODEMPRESA = 5 ) ORDER BY 4, 3 ");

  TConsulta analitico;
  gw_.respostas.push_back({});
  analitico.Rel_Relacao_Comissao_Analitico(ds);
  EXPECT_EQ(Ultimo(),
            " SELECT CODVENDEDOR, NOMEVENDEDOR, DATAINCLUSAO, NUMEROPEDIDO, DATAEMISSAO, CODEXTPRODUTO, NOMEPRODUTO, "
            "VALORLIQUIDO, PERCETCOMISSAO, VALORCOMISSAO, COMISSAOPAGA, CODEMPRESA FROM "
            "RELATORIO.RELACAO_COMISSAO_ANALITICO ");
  // Filters go before the GROUP BY, so rows are removed before the sums are made. The grouping
  // lists positions 1 to 4, which must stay the non-summed columns of the select.
  TConsulta sintetico;
  sintetico.SetFiltroView("CODEMPRESA", ftInteger, tcIgual, 5);
  gw_.respostas.push_back({});
  sintetico.Rel_Relacao_Comissao_Sintetico(ds);
  EXPECT_EQ(Ultimo(),
            " SELECT VENDEDOR, DATAINCLUSAO, DATAPAGAMENTO, COMISSAOPAGA, SUM(VALORCOMISSAO) AS VALORCOMISSAO FROM "
            "RELATORIO.RELACAO_COMISSAO_SINTETICO  WHERE ( CODEMPRESA = 5 ) GROUP BY 1,2,3,4");
}

}  // namespace
}  // namespace qv::reports

namespace qv::reports {
namespace {

TEST_F(ConsultaTest, ReceivableReportStatements) {
  DataSet ds;
  // Ordering by the two selectors; one out of range falls back to the default.
  const std::tuple<int, int, const char*> ordens[] = {{0, 0, " ORDER BY 6,  7 "}, {2, 1, " ORDER BY 6,5,  9 "},
                                                      {1, 0, " ORDER BY 6,  8 "}, {7, 3, " ORDER BY 6,  7 "}};
  for (const auto& [agrupamento, ordenacao, ordem] : ordens) {
    TConsulta q;
    q.SetFiltroView("CODEMPRESA", ftInteger, tcIgual, 5);
    gw_.respostas.push_back({});
    q.Rel_TitulosAReceber(ds, agrupamento, ordenacao);
    EXPECT_EQ(Ultimo(),
              std::string(" SELECT CODEMPRESA, STATUS, CODCLIENTE, CODEXCLIENTE, NOMECLIENTE, FUNCIONARIOSOUTROS, "
                          "DATAMOVIMENTO, DATAVENCIMENTO, DATARECEBIMENTO, VALORTITULO, VALORTITULORECEBIDO FROM "
                          "RELATORIO.RELACAO_TITULO_RECEBER  WHERE ( CODEMPRESA = 5 )") +
                  ordem)
        << agrupamento << "/" << ordenacao;
  }
  TConsulta total;
  gw_.respostas.push_back({});
  total.Rel_TituloReceberTotalCliente(ds);
  EXPECT_EQ(Ultimo(), " SELECT CODEXCLIENTE, NOMECLIENTE, SUM(VALORTITULO) AS VALORTITULO, SUM(VALORTITULORECEBIDO) AS "
                      "VALORTITULORECEBIDO FROM RELATORIO.RELACAO_TITULO_RECEBER  group by 1,2 ");
  TConsulta pagos;
  gw_.respostas.push_back({});
  pagos.Rel_TituloReceberPagosDetalhado(ds);
  EXPECT_EQ(Ultimo(), " SELECT CODIGO, CODEMPRESA, STATUS, NUMEROTITULO, CODCLIENTE, CODEXCLIENTE, NOMECLIENTE, "
                      "DATAMOVIMENTO, DATAVENCIMENTO, DATARECEBIMENTO, VALORTITULO, PARCELAS, VALORDINHEIRO, "
                      "VALORCHEQUE, VALORCARTAO, VALOPIX, VALORTOTALRECEBIDO FROM "
                      "RELATORIO.RELACAO_TITULO_RECEBER_PAGOS_DETALHADO ");

  // By seller: without filters in the case composed; with them upper-cased, the ordering after.
  const std::string porVendedor =
      " SELECT vendedor.pes_cd_codigo_externo AS vendedorcodigoexterno, vendedor.pes_ds_nome AS vendedornome, "
      "cliente.pes_ds_nome AS clientenome, cliente.pes_cd_codigo_externo AS clientecodigoexterno, "
      "titulo_receber.tre_cd_num_parcelas AS tituloparcelas, titulo_receber.tre_cd_parcela AS titulocodparcela, "
      "titulo_receber.tre_ds_numero_titulo AS titulodescricao, titulo_receber.tre_vl_titulo_receber AS titulovalor, "
      "titulo_receber.tre_dt_vencimento AS titulovencimento FROM pedido INNER JOIN titulo_receber ON "
      "titulo_receber.tre_fl_tipodocumento = '3' AND titulo_receber.tre_cd_documentogerador = pedido.ped_cd_pedido "
      "INNER JOIN pessoa vendedor ON vendedor.pes_cd_pessoa = pedido.ped_cd_vendedor LEFT JOIN pessoa cliente ON "
      "cliente.pes_cd_pessoa = pedido.ped_cd_destinatario ";
  TConsulta semFiltro;
  gw_.respostas.push_back({});
  semFiltro.Rel_RelacaoTitulosReceberPorVendedor(ds);
  EXPECT_EQ(Ultimo(), porVendedor + " ORDER BY vendedornome, titulovencimento ");
  TConsulta vendedor;
  vendedor.SetFiltroView("pedido.ped_cd_empresa", ftInteger, tcIgual, 5);
  vendedor.SetFiltroView("TITULO_RECEBER.tre_fl_status", ftString, tcIgual, "A");
  gw_.respostas.push_back({});
  vendedor.Rel_RelacaoTitulosReceberPorVendedor(ds);
  // The expected text is built in the same steps: capitals for the statement with its filters,
  // then the ordering added as written. That is why the aliases are in capitals in the select but
  // in lower case after ORDER BY; unquoted names match either way.
  EXPECT_EQ(Ultimo(), qv::text::Maiusculas(porVendedor + " WHERE ( pedido.ped_cd_empresa = 5 )AND"
                                                         "( UPPER( TITULO_RECEBER.tre_fl_status ) = UPPER( 'A' ) )") +
                          " ORDER BY vendedornome, titulovencimento ");

  TConsulta cobranca;
  cobranca.SetFiltroView("CODEMPRESA", ftInteger, tcIgual, 5);
  gw_.respostas.push_back({});
  cobranca.Rel_Cliente_Cobranca(ds);
  EXPECT_EQ(Ultimo(), " SELECT CODTITULO, DSTITULO, CODPEDIDO, PARCELAS, CODCLITITULO, CODEXCLITITULO, NOMECLITITULO, "
                      "CNPJCPF, CODDESTINATARIO, CODEXDESTINATARIO, NOMEDESTINATARIO, DATATITULO, VENCIMENTO, "
                      "RECEBIMENTO, STATUS, VALOR, VALORRECEBIDO FROM RELATORIO.RELACAO_CLIENTE_COBRANCA  WHERE ( "
                      "CODEMPRESA = 5 ) ORDER by 5,1,4,12");

  // The list of codes travels as a single quoted argument, so splitting it is left to the database
  // function.
  TConsulta renegociados;
  gw_.respostas.push_back({});
  renegociados.PesquisaTitulosRenegociados(ds, "12,13");
  EXPECT_EQ(Ultimo(), " SELECT CODIGO, NUMEROTITULO, DESCRICAO, DATATITULO, VENCIMENTO, VALORTITULO FROM "
                      "PESQUISATITULOSRENEGOCIADOS('12,13') ");
}

}  // namespace
}  // namespace qv::reports

// ---------------------------------------------------------------- the fleet

// The three class-level lists never list a whole register: without a filter they refuse and send
// nothing. The loads' totals per unit are asked only when details came.
TEST_F(ConsultaTest, FleetListsRefuseWithoutFiltersAndLoadTotalsFollowTheirDetails) {
  DataSet cds;
  // Each member gets a new query without filters. The empty record afterwards shows that the
  // refusal comes before the first statement, not after a result has been read.
  for (const auto& membro : std::vector<std::function<void(TConsulta&)>>{
           [&](TConsulta& q) { q.Rel_RelacaoVeiculos(cds, 0); },
           [&](TConsulta& q) { q.Rel_ManutencaoVeiculo(cds, 0); },
           [&](TConsulta& q) { q.Rel_RelacaoControleViagensSintetico(cds, 0); }}) {
    TConsulta q;
    EXPECT_THROW(membro(q), AppError);
  }
  EXPECT_TRUE(gw_.sqls.empty());

  TConsulta q;
  q.SetFiltroView("DESCRICAOPRODUTO", ftString, tcLike, "AREIA");
  DataSet totais;
  // No details came, so the answer is false and a single statement was sent; the query for totals
  // is skipped.
  gw_.respostas.push_back({});
  EXPECT_FALSE(q.Rel_QuantidadeCargaPorMotoristaSemGrupo(cds, totais));
  EXPECT_EQ(gw_.sqls.size(), 1u);
  // The order of these two entries matters: details are asked for first and totals second. With
  // the earlier statement at index 0, the details sit at index 1 and the totals at index 2.
  gw_.respostas.push_back({{Variant("AREIA"), Variant(2.0)}});
  gw_.respostas.push_back({{Variant("KG (KG)"), Variant(2.0)}});
  EXPECT_TRUE(q.Rel_QuantidadeCargaPorMotorista(cds, TConsulta::TOrdemCarga::PorVeiculo, totais));
  ASSERT_EQ(gw_.sqls.size(), 3u);
  EXPECT_NE(gw_.sqls[1].find(" ORDER BY 9,10,1,7"), std::string::npos) << gw_.sqls[1];
  // The totals' statement is upper-cased whole, its values left as typed.
  // The unit named by the view, never through the generic unit table.
  EXPECT_NE(gw_.sqls[2].find("SELECT UNIDADE, SUM(QUANTIDADE) AS QUANTIDADE, DESCRICAOUNIMED"), std::string::npos)
      << gw_.sqls[2];
  EXPECT_EQ(gw_.sqls[2].find("UNIDADE_MEDIDA"), std::string::npos) << gw_.sqls[2];
  EXPECT_NE(gw_.sqls[2].find("GROUP BY 1,3 ORDER BY 1"), std::string::npos) << gw_.sqls[2];
}
