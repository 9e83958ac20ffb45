// The service invoice record against the local application server: numbering over notes and voided
// numbers with its series as text, a note saved with its lines and read back, the lines' checks, a
// number taken twice, the search list and its filters, and a deleted note taking its lines along.
#include "fiscal/services/nfse/NFSe.h"

#include <memory>
#include <string>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "fiscal/nfe/janelas/NumeracaoDocumento.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/http/HttpClient.h"
#include "reports/Consulta.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

namespace qv::servicos {
namespace {

using qv::core::GatewaySQL;
using qv::data::DataSet;
using qv::data::Date;
using qv::data::Variant;

// Every test gets its own company, made by NovaEmpresa, and writes rows under that number. Setup
// rows and raw notes go in through the owner's SQL, while what is under test goes through the
// installed connection.
class NFSeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    // The order matters from here on: the connection is installed before the mapping and the
    // record classes are registered, and the company's number exists before the session and the
    // inserts that use it.
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_nfse_db");
    // A bare pointer into con_ is installed process-wide, which is why TearDown takes it out
    // before con_ is released.
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    qv::datamodel::RegistraMapeamento();
    RegistraClassesNFSe();
    // The environment is fixed at 2, so notes stored with environment 1 stand for the other one in
    // the numbering test.
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    empresa_ = qvnettest::NovaEmpresa(960000);
    sessao_ = std::make_unique<qvnettest::SessaoEmpresa>(con_->sessao->servidor_, empresa_);
    e_ = std::to_string(empresa_);
    qvtest::ownerSql(*env_, qvnettest::InsereRede(empresa_));
    tomador_ = Dono("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede, pes_cd_empresa) VALUES "
                    "('CLINICA SAO JOSE', 1, " + e_ + ", " + e_ + ") RETURNING pes_cd_pessoa");
    // The municipal code and the description are read back through the note's line after a save,
    // so changing them here means changing the expectations there.
    servico_ = Dono("INSERT INTO servico (tse_ds_descricao, tse_ds_municipal, tse_cd_empresa) VALUES ('CONSULTORIA', "
                    "'0107', " + e_ + ") RETURNING tse_cd_servico");
    cnae_ = Dono("INSERT INTO cnae (cae_cd_cnaetipo, cae_cd_empresa) VALUES (6201501, " + e_ +
                 ") RETURNING cae_cd_cnae");
    // The lines' columns come from the TNFSeItem class, so its registration has to come first.
    // Linha then finds each field by the name the record uses.
    qv::core::TClasseBase("TNFSeItem").CriaCamposCDS(linhas_, true);
    linhas_.CreateDataSet();
  }
  void TearDown() override {
    // A failed assertion can leave a test with its transaction open, so it is rolled back while
    // the session and the connection still exist.
    if (GatewaySQL().EmTransacao()) GatewaySQL().RollbackWeb();
    qv::reports::TConsulta::SetFonteAmbiente({});
    sessao_.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  // Gives the first column of the first row, such as the key of an INSERT with RETURNING, or an
  // empty string when no row comes back. std::stoll throws on that empty string, so a failed setup
  // insert shows up where the key is used.
  std::string Dono(const std::string& sql) {
    const auto r = qvtest::ownerSql(*env_, sql);
    return r.empty() || r[0].empty() ? std::string() : r[0][0];
  }
  // Reads through the application server and flattens the result: fields parted by a space, each
  // row closed by a semicolon. A count of zero reads "0;" and a query without rows reads as an
  // empty string.
  std::string Valor(const std::string& sql) {
    DataSet ds;
    con_->dao->SQLOpenExecute(sql, ds, "Teste");
    std::string s;
    for (ds.First(); !ds.Eof(); ds.Next()) {
      for (int i = 0; i < ds.FieldCount(); ++i) s += (i ? " " : "") + ds.Fields(i).AsString();
      s += ";";
    }
    return s;
  }
  // Adds one line at a rate of 5, its ISS being a twentieth of the value: 100 gives 5 and 50 gives
  // 2.5. An empty `cnae` leaves that field unset, which is what the check on incomplete lines
  // needs.
  void Linha(const std::string& cnae, double valor) {
    linhas_.Append();
    for (auto [campo, v] : std::initializer_list<std::pair<const char*, Variant>>{
             {"CODIGO", Variant(0)}, {"CODSERVICO", std::stoll(servico_)}, {"QUANTIDADE", 1},
             {"VALORSERVICO", valor}, {"VALORDEDUCAO", 0.0}, {"BASECALCULO", valor}, {"ALIQUOTA", 5.0},
             {"VALORISS", valor / 20}, {"VALORLIQUIDO", valor}, {"ISSRETIDO", "N"}})
      linhas_.FieldByName(campo).SetValue(v);
    if (!cnae.empty()) linhas_.FieldByName("CNAE").SetValue(Variant(std::stoll(cnae)));
    linhas_.Post();
  }
  // The window's save of a new note numbered `numero`: its key, its lines and the note in one batch.
  bool Salva(TNFSe& n, int numero, const char* serie = "1") {
    // The RPS takes the same series and number as the note. The total stays at 150 whatever lines
    // were added, and the status is given as 2 so that a test can see it stored as 0.
    for (auto [campo, v] : std::initializer_list<std::pair<const char*, Variant>>{
             {"NUMERO", numero}, {"SERIE", serie}, {"SERIERPS", serie}, {"NUMERORPS", static_cast<double>(numero)},
             {"DATAEMISSAO", Date(2024, 6, 25)}, {"NATUREZA", 1}, {"CODTOMADOR", std::stoll(tomador_)},
             {"CODPAIS", 0}, {"LOCALDESTINOOPER", 1}, {"TIPONFSE", 0}, {"AMBIENTE", 2}, {"SITUACAO", 2},
             {"VALORSERVICO", 150.0}})
      n.SetCampo(campo, v);
    GatewaySQL().AbreTransacaoWeb();
    // The key is generated before the lines are filled, because each saved line carries its note's
    // key in CODNOTA.
    n.RodaGenerator();
    n.preencheItens("TNFSeItem", linhas_);
    n.Insere();
    try {
      if (!GatewaySQL().ComiteWeb("TNFSe")) return false;
      // The number stored may not be the one asked for, so it is read back: a second note saved as
      // 3 holds 4 afterwards.
      n.LeNumerosGravados();
      return true;
    } catch (const std::exception&) {
      // The failure may come before or after the transaction has ended, so it is rolled back only
      // if still open. A refused commit and an exception both reach the caller as false.
      if (GatewaySQL().EmTransacao()) GatewaySQL().RollbackWeb();
      return false;
    }
  }
  // Writes a row straight into the table, past the record class, so any number can be planted. The
  // series is quoted as text for `nfs` but goes in as a bare number for the voided ones.
  void Nota(const std::string& serie, int numero, int ambiente = 2, const std::string& tabela = "nfs") {
    if (tabela == "nfs")
      Dono("INSERT INTO nfs (nfs_cd_empresa, nfs_fl_ambiente, nfs_cd_serie, nfs_cd_numero, nfs_cd_situacao) VALUES (" +
           e_ + ", " + std::to_string(ambiente) + ", '" + serie + "', " + std::to_string(numero) + ", 2)");
    else
      Dono("INSERT INTO nfs_inutilizado (inu_cd_empresa, inu_fl_ambiente, inu_cd_serie, inu_cd_nfse) VALUES (" + e_ +
           ", " + std::to_string(ambiente) + ", " + serie + ", " + std::to_string(numero) + ")");
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao_;
  std::int64_t empresa_ = 0;
  std::string e_, tomador_, servico_, cnae_;
  DataSet linhas_;
};

TEST_F(NFSeTest, NumberingOverNotesAndVoidedNumbersMovesOnAfterTheLastNumberOfASeries) {
  // The answer is the series, the number, the RPS series and the RPS number. Asking with -1 names
  // no series, and with nothing stored it gives series 1, number 1, with 0 as the RPS series.
  EXPECT_EQ(TNFSe::GeraSerieNumero(-1), (std::vector<int>{1, 1, 0, 1})) << "the first note of a series";
  struct Caso {
    const char* tabela;
    const char* serie;
    int numero;
    int pedida;
    std::vector<int> esperado;
  } casos[] = {
      {"nfs", "1", 7, 1, {1, 8, 1, 8}},
      {"nfs_inutilizado", "1", 20, 1, {1, 21, 1, 21}},
      {"nfs", "3", 999999998, 3, {3, 999999999, 3, 999999999}},
      {"nfs", "3", 999999999, 3, {4, 1, 0, 1}},
      {"nfs", "4", 5, -1, {4, 6, 4, 6}},
  };
  // Rows pile up from case to case, so the order counts. The voided 20 outranks note 7 and gives
  // 21; 999999999 fills series 3 and moves on to series 4 at 1; -1 then lands on series 4, where 5
  // has just been added, and gives 6.
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tabela) + " " + c.serie + " " + std::to_string(c.numero));
    Nota(c.serie, c.numero, 2, c.tabela);
    EXPECT_EQ(TNFSe::GeraSerieNumero(c.pedida), c.esperado);
    // The numbering dialog's NFS-e kind numbers by the same rule: a full series goes on in the next, never
    // to a number past the series' last.
    auto* dialogo = qv::nfe::NumeracaoDocumento(1);
    ASSERT_NE(dialogo, nullptr);
    const auto pelaJanela = dialogo->GeraSerieNumero(c.pedida);
    ASSERT_GE(pelaJanela.size(), 2u);
    // Only the series and number are compared, and the size check above keeps the two-element
    // range within the vector.
    EXPECT_EQ(std::vector<int>(pelaJanela.begin(), pelaJanela.begin() + 2),
              std::vector<int>(c.esperado.begin(), c.esperado.begin() + 2));
  }
  Nota("5", 7);
  // A note of the classic numbering, as one carried from it was issued (the owner's road: it is authorised).
  qvtest::ownerSqlSemGuarda(*env_, "UPDATE nfs SET nfs_cd_serie_rps = '5', nfs_cd_numero_rps = 30 WHERE nfs_cd_empresa = " +
                                       e_ + " AND nfs_cd_serie = '5'");
  // The note's number moves on from 7 to 8, while the RPS comes back as the stored 30, not 31.
  EXPECT_EQ(SerieNumeroNFSe(5, false), (std::vector<int>{5, 8, 5, 30})) << "the classic numbering keeps the RPS";
  Nota("9", 50, 1);
  EXPECT_EQ(TNFSe::GeraSerieNumero(9), (std::vector<int>{9, 1, 0, 1})) << "another environment does not count";
}

TEST_F(NFSeTest, TheFirstNoteAsksForItsSeriesAndNumberAndGivingUpCancelsIt) {
  int perguntas = 0;
  // Counts each question and answers with nothing, as a user giving up would.
  auto desiste = [&](int) -> std::optional<std::pair<int, int>> {
    ++perguntas;
    return std::nullopt;
  };
  EXPECT_FALSE(NumeraNovaNFSe(desiste));
  EXPECT_EQ(perguntas, 1);
  const auto primeira = NumeraNovaNFSe([](int serie) -> std::optional<std::pair<int, int>> {
    EXPECT_EQ(serie, 1);
    return std::pair{3, 100};
  });
  ASSERT_TRUE(primeira);
  // The chosen 100 applies to the note alone: the RPS takes the chosen series but starts at 1.
  EXPECT_EQ((std::vector<int>{primeira->serie, primeira->numero, primeira->serieRps, primeira->numeroRps}),
            (std::vector<int>{3, 100, 3, 1}));
  // Once the note is stored it is no longer the first, so both numbers go on to 101 without a
  // question. Had `desiste` been asked, the result would have been empty.
  Nota("3", 100);
  const auto seguinte = NumeraNovaNFSe(desiste);
  ASSERT_TRUE(seguinte);
  EXPECT_EQ((std::vector<int>{seguinte->serie, seguinte->numero, seguinte->serieRps, seguinte->numeroRps}),
            (std::vector<int>{3, 101, 3, 101}));
  EXPECT_EQ(perguntas, 1) << "only the first note asks";
}

TEST_F(NFSeTest, SavedWithItsLinesReadBackAndDeletedTakingThemAlong) {
  Linha(cnae_, 100.0);
  Linha(cnae_, 50.0);
  TNFSe n;
  // The note's key, then the note with its two lines and their keys, then its numbers read back: the
  // lines take no request of their own.
  const auto antes = qv::platform::httpTrafego();
  ASSERT_TRUE(Salva(n, 15));
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 3u);
  const std::string k = n.GetCampo("CODIGO").AsString();
  EXPECT_EQ(Valor("SELECT nfs_cd_situacao, nfs_cd_empresa, nfs_cd_numero_rps, nfs_cd_serie FROM nfs WHERE "
                  "nfs_cd_nota_fiscal_servico = " + k),
            "0 " + e_ + " 15 1;")
      << "a new note is not processed whatever it was given";
  TNFSe lida;
  // The taker's name and the service's texts checked below were never set on the note or its
  // lines; they come from the related records when the note is read.
  ASSERT_TRUE(lida.Read(k));
  ASSERT_EQ(lida.ListNFSeItem.size(), 2u);
  EXPECT_EQ(lida.GetCampo("NOMETOMADOR").AsString(), "CLINICA SAO JOSE");
  const auto& item = *lida.ListNFSeItem.front();
  EXPECT_EQ(item.GetCampo("CODNOTA").AsString(), k);
  EXPECT_EQ(item.GetCampo("CODMUNICIPAL").AsString(), "0107");
  EXPECT_EQ(item.GetCampo("DESCRICAOSERVICO").AsString(), "CONSULTORIA");
  EXPECT_EQ(item.GetCampo("CNAECODIGO").AsInt64(), 6201501);
  // A clone takes the note's own fields but none of its lines.
  auto copia = lida.Clone();
  EXPECT_EQ(copia->GetCampo("NUMERO").AsInt64(), 15);
  EXPECT_TRUE(copia->ListNFSeItem.empty());

  // The deletion takes effect with the commit, so the lines are counted only after it.
  GatewaySQL().AbreTransacaoWeb();
  ASSERT_TRUE(lida.Apagar());
  ASSERT_TRUE(GatewaySQL().ComiteWeb("TNFSe"));
  EXPECT_EQ(Valor("SELECT count(*) FROM nfs_item WHERE nsi_cd_nota_fiscal_servico = " + k), "0;");
}

TEST_F(NFSeTest, ALineWithoutItsCnaeStopsTheFill) {
  Linha(cnae_, 100.0);
  Linha("", 50.0);
  TNFSe n;
  n.RodaGenerator();
  try {
    n.preencheItens("TNFSeItem", linhas_);
    // Reached only if the fill accepts the second line. The error expected instead names the
    // missing field in its detail.
    ADD_FAILURE() << "no error";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Erro no preenchimento do NFSe");
    EXPECT_EQ(e.Detalhe(), "CNAE");
  }
}

TEST_F(NFSeTest, TwoWorkstationsSavingTheSameNumberGetTwoNumbers) {
  Linha(cnae_, 100.0);
  TNFSe a, b;
  ASSERT_TRUE(Salva(a, 3));
  // The same number and series again: the save succeeds by moving to 4 instead of failing on the
  // duplicate, and the RPS number moves with it.
  ASSERT_TRUE(Salva(b, 3));
  EXPECT_EQ(a.GetCampo("NUMERO").AsInt64(), 3);
  EXPECT_EQ(b.GetCampo("NUMERO").AsInt64(), 4);
  EXPECT_EQ(b.GetCampo("NUMERORPS").AsInt64(), 4) << "nor is an RPS sent twice";
}

TEST_F(NFSeTest, TheSearchListsTheCompanysNotesOfTheEnvironmentAndEachFilterNarrowsIt) {
  // Notes 1 and 2 are in environment 2 and note 3 in environment 1, with note 2 given status 3. No
  // filter therefore lists 3, the environment leaves 2, adding the status leaves 1, and number 9
  // finds none.
  Nota("1", 1);
  Nota("1", 2);
  Nota("1", 3, 1);
  Dono("UPDATE nfs SET nfs_cd_situacao = 3 WHERE nfs_cd_empresa = " + e_ + " AND nfs_cd_numero = 2");
  struct Caso {
    std::vector<std::pair<const char*, int>> filtros;
    int linhas;
  } casos[] = {
      {{}, 3},
      {{{"AMBIENTE", 2}}, 2},
      {{{"AMBIENTE", 2}, {"SITUACAO", 3}}, 1},
      {{{"NUMERO", 9}}, 0},
  };
  for (const auto& c : casos) {
    // Filters add up on the record they are set on, so each case starts with a new one.
    TNFSe n;
    for (auto [coluna, v] : c.filtros) n.SetFiltroView(coluna, qv::core::ftInteger, qv::core::tcIgual, Variant(v));
    DataSet ds;
    n.PesquisaDadosPrincipais(ds);
    EXPECT_EQ(ds.RecordCount(), c.linhas) << n.SqlPesquisa();
  }
  // A count alone could hide the wrong row, so this checks that the status filter finds note 2.
  TNFSe lista;
  lista.SetFiltroView("SITUACAO", qv::core::ftInteger, qv::core::tcIgual, Variant(3));
  DataSet ds;
  lista.PesquisaDadosPrincipais(ds);
  ASSERT_EQ(ds.RecordCount(), 1);
  EXPECT_EQ(ds.FieldByName("NUMERO").AsInteger(), 2);
}

TEST_F(NFSeTest, BatchNumbersComeFromTheCompanysOwnCounter) {
  // A batch sent before the counter, numbered by date and second, is gone past.
  Dono("INSERT INTO nfs (nfs_cd_empresa, nfs_fl_ambiente, nfs_cd_serie, nfs_cd_numero, nfs_cd_lote) VALUES (" + e_ +
       ", 2, '1', 1, 24062505)");
  EXPECT_EQ(TNFSe::ProximoLote(), 24062506);
  // No note was stored between the two calls, so the counter itself has to advance.
  EXPECT_EQ(TNFSe::ProximoLote(), 24062507) << "two sends in the same second";
  // This update relies on the calls above having created the counter's row. From 2147483646 the
  // next batch is the largest signed 32-bit number, and the one after is 1, even though a note
  // with a higher batch is still stored.
  Dono("UPDATE numeracao_documento SET ultimo = 2147483646 WHERE documento = 'LOTENFSE' AND empresa = " + e_);
  EXPECT_EQ(TNFSe::ProximoLote(), 2147483647);
  EXPECT_EQ(TNFSe::ProximoLote(), 1) << "the 32-bit range starts again";
}

TEST_F(NFSeTest, AStoredXmlStartingPd94IsBase64) {
  const std::string xml = "<?xml version=\"1.0\"?><Nfse/>";
  // "PD94" is how base64 writes the three bytes "<?x". Plain XML begins with "<", which is not a
  // base64 character, so the two forms cannot be confused and plain text comes back unchanged.
  EXPECT_EQ(TNFSe::XmlArmazenado("PD94bWwgdmVyc2lvbj0iMS4wIj8+PE5mc2UvPg=="), xml);
  EXPECT_EQ(TNFSe::XmlArmazenado(xml), xml);
}

}  // namespace
}  // namespace qv::servicos
