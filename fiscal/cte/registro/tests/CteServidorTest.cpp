// The CT-e record against the local application server and PostgreSQL: a CT-e with every list
// written in one batch and read back in one request, an edit that touches only the rows that
// changed, a refused item that writes nothing, the numbering over issued and voided numbers of the
// current environment, searches kept to that environment, rows of the record's first shape carried
// over, and the look-ups the CT-e window makes.
#include "fiscal/cte/registro/Cte.h"
#include "fiscal/cte/registro/CteOS.h"
#include "fiscal/cte/registro/tests/CteTeste.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "core/data/ItensGrade.h"
#include "core/data/tests/GradeTeste.h"
#include "platform/data/DateTime.h"
#include "reports/Consulta.h"
#include "registers/tests/RegistersTeste.h"

namespace qv::cte::teste {
namespace {

using qv::core::TListaObjetos;
using qv::data::Date;
using qv::data::DateTime;
using qv::data::Time;
using qv::data::Variant;
using qv::core::teste::GravaLote;
using qv::core::teste::LinhaGrade;

// The environment most tests work in. The other one is written as 3 - kAmbiente, which gives 1.
constexpr int kAmbiente = 2;

// Fixture for tests that go through the real database. Each test works inside the company
// empresa_, whose rows TearDown removes, and the current environment comes from the two members at
// the end rather than from any stored setting, so a test can switch it halfway.
class CteServidorTest : public qv::registers::teste::RegistersDbTest {
 protected:
  void SetUp() override {
    RegistersDbTest::SetUp();
    // A fatal assertion or a skip in the base SetUp returns only from that function, so it has to
    // be checked here; otherwise the lines below would run without a connection.
    if (HasFatalFailure() || IsSkipped()) return;
    RegistraClassesCte();
    // Captures `this` and reads the members at every call, so assigning ambiente_ in the middle of
    // a test takes effect at the next numbering or search. The CT-e and the CT-e OS are kept apart
    // so that a mix-up of the two shows.
    qv::reports::TConsulta::SetFonteAmbiente([this](qv::reports::TAmbienteDocumento d) {
      return d == qv::reports::adCTeOS ? ambienteOS_ : ambiente_;
    });
    const std::string e = std::to_string(empresa_);
    // The insert copies the company's municipality into CODMUNENV, so the company needs a known
    // one for the test to compare with.
    Executa({"UPDATE empresa SET emp_cd_municipio = " + std::to_string(municipio_) + " WHERE emp_cd_empresa = " + e});
    // The lowest keys the reference tables hold are used, so no test depends on a fixed id. They
    // stay as text for building SQL and are converted where a field wants a number.
    cfop_ = Valor("SELECT min(cfo_cd_cfop) FROM auxiliares.cfop");
    cst_ = Valor("SELECT min(cst_cd_cst) FROM auxiliares.cst");
  }

  void TearDown() override {
    // dao_ is null when SetUp stopped early, and then there is nothing to delete.
    if (dao_) {
      const std::string e = std::to_string(empresa_);
      // Each fragment starts with a space and is appended to a column name, and they nest:
      // containers are found through their vessels and vessels through the company's CT-es.
      const std::string doCte = " IN (SELECT cte_cd_cte FROM cte WHERE cte_cd_empresa = " + e + ")";
      const std::string doCteOS = " IN (SELECT cto_cd_cto FROM cteos WHERE cto_cd_empresa = " + e + ")";
      const std::string navios = "SELECT caq_cd_caq FROM cte_aqua WHERE caq_cd_cte" + doCte;
      const std::string containers = "SELECT cac_cd_cac FROM cte_aqua_container WHERE cac_cd_cte_aqua IN (" + navios + ")";
      // A delete that fails must not end the teardown, because the environment source still has to
      // be cleared and the base still has to run.
      try {
        // Leaves go first. Documents and seals are found through rows of cte_aqua_container, those
        // through cte_aqua, and those through cte, so deleting a parent earlier would leave its
        // children impossible to find, besides any foreign key that forbids it.
        Executa({"DELETE FROM cte_nf WHERE cnf_cd_ct" + doCte, "DELETE FROM cte_nfe WHERE cfe_cd_cte" + doCte,
                 "DELETE FROM cte_nfoutros WHERE cno_cd_cte" + doCte,
                 "DELETE FROM cte_despesa WHERE des_cd_cte" + doCte,
                 "DELETE FROM cte_quantidade_carga WHERE qtc_cd_cte" + doCte,
                 "DELETE FROM cte_doc_anteriores WHERE ctd_cd_codigocte" + doCte,
                 "DELETE FROM cte_info_contribuinte WHERE icc_cd_cte" + doCte,
                 "DELETE FROM cte_aqua_container_infdoc WHERE ccn_cd_cte_aqua_container IN (" + containers + ")",
                 "DELETE FROM cte_aqua_container_lacre WHERE ccl_cd_cte_aqua_container IN (" + containers + ")",
                 "DELETE FROM cte_aqua_container WHERE cac_cd_cte_aqua IN (" + navios + ")",
                 "DELETE FROM cte_aqua_balsa WHERE cab_cd_cte_aqua IN (" + navios + ")",
                 "DELETE FROM cte_aqua WHERE caq_cd_cte" + doCte,
                 "DELETE FROM cte_carta_correcao_itens WHERE cci_cd_cte_carta_correcao IN (SELECT "
                 "ccc_cd_cte_carta_correcao FROM cte_carta_correcao WHERE ccc_cd_empresa = " + e + ")",
                 "DELETE FROM cte_carta_correcao WHERE ccc_cd_empresa = " + e,
                 "DELETE FROM cteos_cartao_correcao_item WHERE cti_cd_carta_correcao IN (SELECT "
                 "ctc_cd_cteos_carta_correcao FROM cteos_carta_correcao WHERE ctc_cd_empresa = " + e + ")",
                 "DELETE FROM cteos_carta_correcao WHERE ctc_cd_empresa = " + e,
                 "DELETE FROM cteos_valores WHERE ctv_cd_cteos" + doCteOS,
                 "DELETE FROM cteos_percurso WHERE ctp_cd_cteos" + doCteOS,
                 "DELETE FROM cteos_info_contribuinte WHERE ico_cd_cte" + doCteOS,
                 "DELETE FROM cteos WHERE cto_cd_empresa = " + e,
                 "DELETE FROM cteos_inutilizado WHERE coi_cd_empresa = " + e,
                 "DELETE FROM fcp_transporte WHERE fcp_cd_empresa = " + e,
                 "DELETE FROM cte WHERE cte_cd_empresa = " + e,
                 "DELETE FROM cte_inutilizado WHERE cti_cd_empresa = " + e});
      } catch (...) {
      }
    }
    // The source set in SetUp holds a pointer to this fixture, which is about to be destroyed;
    // left in place, the next call for an environment would read freed memory.
    qv::reports::TConsulta::SetFonteAmbiente({});
    RegistersDbTest::TearDown();
  }

  // What the register window's header holds for a road CT-e of number `numero`.
  void Cabecalho(TCte& c, int numero = 1) { CabecalhoCte(c, numero, ambiente_, municipio_, cfop_, cst_); }

  std::unique_ptr<qv::data::DataSet> Grade(const char* classe, const std::vector<LinhaGrade>& linhas) {
    return qv::core::teste::GradeDaClasse(classe, linhas);
  }

  // One item of each list the CT-e reads back.
  std::vector<std::pair<const char*, std::unique_ptr<qv::data::DataSet>>> TodasAsGrades() {
    // Seven grids with eight rows in all, because TCTeNFe has two. The tests count on this: eight
    // old items after a load, and nine writes for a new CT-e, its own row included.
    const Variant cfop(std::stoll(cfop_));
    std::vector<std::pair<const char*, std::unique_ptr<qv::data::DataSet>>> g;
    auto add = [&](const char* classe, std::vector<LinhaGrade> linhas) { g.emplace_back(classe, Grade(classe, linhas)); };
    add("TCTeNf", {{{"SERIE", "1"},
                    {"NUMERONF", "123"},
                    {"DATAEMISSAO", Variant(Date(2026, 11, 30))},
                    {"VALORPRODUTOS", Variant(1000.0)},
                    {"VALORTOTAL", Variant(1000.0)},
                    {"CODCFOP", cfop}}});
    // The second row leaves PESO out, so the save is also tried with that field empty.
    add("TCTeNFe", {{{"CHAVENFE", "41261211222333000181550010000001231000001234"}, {"PESO", Variant(12.345)}},
                    {{"CHAVENFE", "41261211222333000181550010000001241000001240"}}});
    add("TCTeDespesa", {{{"NOME", "PEDAGIO"}, {"VALOR", Variant(15.5)}}});
    add("TCTeNFOutros", {{{"TIPODOCUMENTO", 99}, {"NUMERO", "77"}}});
    add("TCTeDocumentosAnteriores", {{{"TIPODOCUMENTO", 13}, {"CHAVECTE", std::string(44, '1')}}});
    add("TCTeInfoContribuinte", {{{"CHAVENF", std::string(44, '2')}, {"CODCTESUBSTITUTO", 1}}});
    add("TCTeQuantidadeCarga", {{{"QUANTIDADE", Variant(10.0)}, {"UNIDADE", 1}, {"TIPOMEDIDA", "PESO BRUTO"}}});
    return g;
  }

  // The order matters: RodaGenerator puts a key in CODIGO, preencheItens copies it into the link
  // of each row, and Insere then writes CT-e and items together. Returns the key, or 0 when CODIGO
  // holds no integer. An item refused in the loop throws before anything is written.
  std::int64_t Grava(TCte& c, std::vector<std::pair<const char*, std::unique_ptr<qv::data::DataSet>>>& grades) {
    c.RodaGenerator();
    for (auto& [classe, ds] : grades) c.preencheItens(classe, *ds);
    c.Insere();
    return c.GetCampo("CODIGO").TryInt64().value_or(0);
  }

  // Plain SQL instead of TCte::Insere, so the row has exactly this number and environment and none
  // of the record's own insert steps run. Only the columns that numbering and searches look at are
  // filled.
  void Emitido(int serie, int numero, int ambiente) {
    Executa({"INSERT INTO cte (cte_cd_empresa, cte_fl_ambiente, cte_cd_serie, cte_cd_nct) VALUES (" +
             std::to_string(empresa_) + ", " + std::to_string(ambiente) + ", " + std::to_string(serie) + ", " +
             std::to_string(numero) + ")"});
  }
  // The voided counterpart of Emitido. The row goes to a table of its own, so it shows in the
  // numbering but not in a search for CT-es.
  void Inutilizado(int serie, int numero, int ambiente) {
    Executa({"INSERT INTO cte_inutilizado (cti_cd_empresa, cti_cd_ambiente, cti_cd_serie, cti_cd_numero) VALUES (" +
             std::to_string(empresa_) + ", " + std::to_string(ambiente) + ", " + std::to_string(serie) + ", " +
             std::to_string(numero) + ")"});
  }

  // Objects of `classe` as the window builds them from its grids.
  static TListaObjetos Objetos(const char* classe, const std::vector<LinhaGrade>& linhas) {
    // ItensOldDaGrade serves here only as a converter from grid rows to objects; nothing about the
    // result is old. The temporary grid lives until the end of the call, which is long enough
    // because the objects in `r` are built by then.
    TListaObjetos r;
    qv::core::ItensOldDaGrade(classe, *qv::core::teste::GradeDaClasse(classe, linhas), r);
    return r;
  }
  // Fresh objects with the values of `lista`, as the window's grids give them back.
  static TListaObjetos Copia(const char* classe, const TListaObjetos& lista) {
    // Going through a grid gives new objects instead of shared pointers. An edit test needs that:
    // the loaded objects become the old items, and if the same ones were also the new items, each
    // would be compared with itself and no change could show.
    auto ds = qv::core::teste::GradeDaClasse(classe, {});
    qv::core::TClasseBase::ListToClientDataSet(lista, *ds);
    TListaObjetos r;
    qv::core::ItensOldDaGrade(classe, *ds, r);
    return r;
  }
  // A vessel that passes validation. One test erases NAVIO from it to get a vessel that does not.
  static LinhaGrade Navio() {
    return {{"VALORBCAFRMM", Variant(1000.0)}, {"VALORAFRMM", Variant(250.125)}, {"NAVIO", "MARIA BONITA"},
            {"DIRECAO", "N"}, {"IRIN", "PP1234"}, {"TIPONAVEGACAO", 0}};
  }
  // `controle` decides which container the document falls under, and `numero` lets a test tell the
  // documents apart after reading them back.
  static LinhaGrade Documento(int controle, const char* numero) {
    return {{"TIPONOTA", 0}, {"SERIE", 1}, {"NUMERODOCUMENTO", numero}, {"CONTROLE", controle}};
  }
  // A waterway CT-e of a container service: a barge, containers 1 and 2 with a document each (a
  // seal on container 1), and a document of a container that is not there.
  std::int64_t CteAquaviario() {
    TCte c;
    Cabecalho(c);
    // Both values are needed: MODAL 3 makes the read fetch vessel and barges, and only with
    // TIPOSERVICO 3 as well are containers, documents and seals fetched.
    c.SetCampo("MODAL", Variant(3));
    c.SetCampo("TIPOSERVICO", Variant(3));
    // Has to come before the tree is filled, because preencheItensAquaviario reads CODIGO once at
    // its start and gives the vessel a CODCTE only if it is above 0.
    c.RodaGenerator();
    auto navio = Grade("TCTeAquaviario", {Navio()});
    // The seals are passed before the containers they belong to on purpose: the order of the lists
    // must not matter. The document of CONTROLE 99 matches neither container 1 nor 2 and must be
    // dropped, which leaves 1 CT-e, 1 vessel, 1 barge, 2 containers, 2 documents and 1 seal, eight
    // rows.
    c.preencheItensAquaviario(
        "TCTeAquaviario", *navio,
        {Objetos("TCTeAquaviarioContainerLacre", {{{"LACRE", "L-1"}, {"CONTROLE", 1}}}),
         Objetos("TCTeAquaviarioBalsa", {{{"BALSA", "BALSA 7"}}}),
         Objetos("TCTeAquaviarioContainer", {{{"IDENTIFICACAOCONTAINER", "CONT-A"}, {"CONTROLE", 1}},
                                             {{"IDENTIFICACAOCONTAINER", "CONT-B"}, {"CONTROLE", 2}}}),
         Objetos("TCTeAquaviarioContainerDoc", {Documento(1, "101"), Documento(2, "102"), Documento(99, "199")})});
    c.Insere();
    return c.GetCampo("CODIGO").TryInt64().value_or(0);
  }

  // What the CT-e OS window's header holds.
  void CabecalhoOS(TCTeOS& c, int numero = 1) {
    c.SetCampo("NUMERO", Variant(numero));
    // The series is text here, as in the column cto_ds_serie, while the CT-e keeps its series as a
    // number.
    c.SetCampo("SERIE", "1");
    c.SetCampo("AMBIENTE", Variant(ambienteOS_));
    for (const char* campo : {"DATAHORAEMISAO", "DATAHORAVIAGEM"})
      c.SetCampo(campo, Variant(DateTime(Date(2026, 12, 2), Time(7, 0, 0))));
    for (const char* campo : {"VALORFRETE", "ALIQUOTAICMS", "BCICMS", "VALORICMS", "VALORRECEBER", "VALORTOTAL"})
      c.SetCampo(campo, Variant(50.0));
    for (const char* campo : {"CODMUNINI", "CODMUNFIM"}) c.SetCampo(campo, Variant(municipio_));
    for (const char* campo : {"CODCSTORIGEM", "TIPOCTE", "TIPOSERVICO"}) c.SetCampo(campo, Variant(0));
    c.SetCampo("TIPOFRETAMENTO", Variant(1));
    c.SetCampo("CODTOMADOR", Variant(1));
    c.SetCampo("CST", Variant(std::stoll(cst_)));
    c.SetCampo("CODCFOP", Variant(std::stoll(cfop_)));
  }
  // The series is quoted because the column is text; the other values are plain numbers.
  void EmitidoOS(const char* serie, int numero, int ambiente) {
    Executa({"INSERT INTO cteos (cto_cd_empresa, cto_fl_ambiente, cto_ds_serie, cto_cd_numero) VALUES (" +
             std::to_string(empresa_) + ", " + std::to_string(ambiente) + ", '" + serie + "', " +
             std::to_string(numero) + ")"});
  }
  // The voided table takes the series as a number although cteos holds it as text, so the
  // numbering has to bring both forms together for a voided 120 to count in series '1'.
  void InutilizadoOS(int serie, int numero, int ambiente) {
    Executa({"INSERT INTO cteos_inutilizado (coi_cd_empresa, coi_cd_ambiente, coi_cd_serie, coi_cd_numero) VALUES (" +
             std::to_string(empresa_) + ", " + std::to_string(ambiente) + ", " + std::to_string(serie) + ", " +
             std::to_string(numero) + ")"});
  }

  // Read by the lambda installed in SetUp each time an environment is asked for, not copied, so a
  // plain assignment in a test is enough to switch.
  int ambiente_ = kAmbiente;
  int ambienteOS_ = kAmbiente;
  std::string cfop_, cst_;
};

// Covers the whole round trip: what is written, how many statements it takes, what the insert adds
// by itself, and what the read joins from other tables.
TEST_F(CteServidorTest, ACteWithEveryListIsWrittenInOneBatchAndReadBackInOneRequest) {
  const auto vinculado = qvtest::ownerSql(*env_, "INSERT INTO cte (cte_cd_empresa, cte_cd_nct, cte_ds_chave) VALUES (" +
                                                     std::to_string(empresa_) + ", 77, '" + std::string(44, '7') +
                                                     "') RETURNING cte_cd_cte");
  // Without this row front() below would be undefined, so the test stops here.
  ASSERT_EQ(vinculado.size(), 1u);
  TCte c;
  Cabecalho(c);
  // The link holds the key of the other CT-e. Its number, 77, and its access key are expected back
  // through that link, and 77 differs from this CT-e's number 1 so that the two cannot be
  // confused.
  c.SetCampo("NUMCTEVINCULADO", Variant(std::stoll(vinculado.front().front())));
  auto g = TodasAsGrades();
  std::int64_t codigo = 0;
  {
    qv::core::teste::GatewayGravador gw;
    codigo = Grava(c, g);
    EXPECT_EQ(gw.escritas.size(), 9u) << "the CT-e and its eight items";
  }
  ASSERT_GT(codigo, 0);
  const std::string e = std::to_string(empresa_);
  EXPECT_EQ(Valor("SELECT cte_cd_mod || '/' || cte_cd_cmunenv FROM cte WHERE cte_cd_cte = " + std::to_string(codigo)),
            "57/" + std::to_string(municipio_))
      << "model and the company's municipality set on insert";

  TCte lida;
  GravaLote gw;
  ASSERT_TRUE(lida.Read(std::to_string(codigo)));
  ASSERT_EQ(gw.consultas.size(), 8u) << "the CT-e's own select, then its seven lists";
  // Starts at 1 because entry 0 is the CT-e's own select, which has to finish before DepoisDoRead
  // knows which lists to ask for.
  for (std::size_t i = 1; i < gw.noLote.size(); ++i) EXPECT_TRUE(gw.noLote[i]) << gw.consultas[i];
  const std::pair<const TListaObjetos*, std::size_t> tamanhos[] = {
      {&lida.ListNfCte, 1},         {&lida.ListNfeCte, 2},        {&lida.ListDespesaCte, 1},
      {&lida.ListNfoutrosCte, 1},   {&lida.ListDocAnteriores, 1}, {&lida.ListInfContribuinte, 1},
      {&lida.ListQuantidadeCargaCte, 1}};
  for (const auto& [lista, n] : tamanhos) EXPECT_EQ(lista->size(), n);
  for (const auto& nfe : lida.ListNfeCte) EXPECT_EQ(nfe->GetCampo("CODCTE").TryInt64(), codigo);
  // The item was saved with CODCFOP only; the CFOP text is looked up on reading, so it is compared
  // with the reference table itself.
  EXPECT_EQ(lida.ListNfCte.front()->GetCampo("CFOP").AsString(),
            Valor("SELECT cfo_ds_cfop FROM auxiliares.cfop WHERE cfo_cd_cfop = " + cfop_));
  EXPECT_EQ(lida.GetCampo("NOMEMUNINI").AsString(), "MUNICIPIO TESTE");
  EXPECT_EQ(lida.GetCampo("NUMEROCTEVINCULADO").AsInteger(), 77) << "the linked row's, not the CT-e's own";
  EXPECT_EQ(lida.GetCampo("CHAVECTEVINCULADO").AsString(), std::string(44, '7'));
  EXPECT_EQ(lida.GetCampo("DATAHORAEMISAO").AsDateTime(), DateTime(Date(2026, 12, 1), Time(10, 30, 0)));
}

TEST_F(CteServidorTest, TheWindowsLookUpsSeeOtherCteNFeAndTheCompanysFcp) {
  // A key no other test's CT-e carries: the look-up sees every CT-e.
  std::string chave = "4126121122233300018155001" + std::to_string(empresa_);
  // The key must be 44 characters long. The fixed part has 25, so a company id of one digit is
  // followed by 18 nines.
  chave += std::string(44 - chave.size(), '9');
  TCte c;
  Cabecalho(c);
  c.RodaGenerator();
  c.preencheItens("TCTeNFe", *Grade("TCTeNFe", {{{"CHAVENFE", chave}}}));
  c.Insere();
  const std::int64_t codigo = c.GetCampo("CODIGO").TryInt64().value_or(0);
  qv::reports::TConsulta q;
  // The second argument is the CT-e to leave out of the search. Passing its own key asks whether
  // some other CT-e has the NF-e, and 0 leaves none out, as for a CT-e not saved yet.
  EXPECT_FALSE(q.NFeExisteEmOutroCTe(chave, codigo)) << "carried only by the CT-e being edited";
  EXPECT_TRUE(q.NFeExisteEmOutroCTe(chave, 0)) << "a new CT-e carrying it";
  EXPECT_FALSE(q.NFeExisteEmOutroCTe("' OR ''='", 0)) << "a key is a literal, never SQL";
  {
    // Another company of the network carrying the same NF-e is not this company's duplicate.
    auto troca = TrocaEmpresa(empresa_ + 1);
    EXPECT_FALSE(q.NFeExisteEmOutroCTe(chave, 0)) << "the first company's CT-e seen from the second";
    TCte outra;
    Cabecalho(outra);
    outra.RodaGenerator();
    outra.preencheItens("TCTeNFe", *Grade("TCTeNFe", {{{"CHAVENFE", chave}}}));
    outra.Insere();
    const std::string o = outra.GetCampo("CODIGO").AsString();
    EXPECT_FALSE(q.NFeExisteEmOutroCTe(chave, outra.GetCampo("CODIGO").TryInt64().value_or(0)));
    // Removed by hand because TearDown deletes only the rows of empresa_, and these belong to the
    // second company.
    Executa({"DELETE FROM cte_nfe WHERE cfe_cd_cte = " + o, "DELETE FROM cte WHERE cte_cd_cte = " + o});
  }
  EXPECT_FALSE(q.NFeExisteEmOutroCTe(chave, codigo)) << "the second company's CT-e seen from the first";

  // Only state 41 gets a percentage, so asking for 35 afterwards shows what a state without a row
  // gives.
  Executa({"INSERT INTO fcp_transporte (fcp_cd_codestado, fcp_cd_empresa, fcp_vl_percentfcp) VALUES (41, " +
           std::to_string(empresa_) + ", 2.5)"});
  EXPECT_DOUBLE_EQ(q.PegaPercentualFcpDestinatario(41), 2.5);
  EXPECT_DOUBLE_EQ(q.PegaPercentualFcpDestinatario(35), 0.0) << "a state without its row";
}

// Loads a saved CT-e the way the editing window does, changes three rows and checks that exactly
// those three are written. The steps must keep this order: read, snapshot with preencheItensOld,
// edit the grids, preencheItens, Atualiza.
TEST_F(CteServidorTest, AnEditTouchesOnlyTheItemsThatChanged) {
  TCte c;
  Cabecalho(c);
  auto g = TodasAsGrades();
  const auto codigo = Grava(c, g);
  TCte v;
  ASSERT_TRUE(v.Read(std::to_string(codigo)));

  // The window's grids as read, snapshotted when editing starts.
  const std::pair<const char*, const TListaObjetos*> listas[] = {
      {"TCTeNf", &v.ListNfCte},           {"TCTeNFe", &v.ListNfeCte},
      {"TCTeDespesa", &v.ListDespesaCte}, {"TCTeNFOutros", &v.ListNfoutrosCte},
      {"TCTeDocumentosAnteriores", &v.ListDocAnteriores}, {"TCTeInfoContribuinte", &v.ListInfContribuinte},
      {"TCTeQuantidadeCarga", &v.ListQuantidadeCargaCte}};
  std::map<std::string, std::unique_ptr<qv::data::DataSet>> grades;
  for (const auto& [classe, lista] : listas) {
    // The reference stays valid while more grids are added, because std::map does not move its
    // elements.
    auto& ds = grades[classe] = Grade(classe, {});
    qv::core::TClasseBase::ListToClientDataSet(*lista, *ds);
    // Taken before any edit. The snapshot is what the save compares with, so one taken later would
    // already contain the changes and they would go unnoticed.
    v.preencheItensOld(classe, *ds);
  }
  ASSERT_EQ(v.ItensOldCte.size(), 8u);

  // The first NF-e key goes, a new one comes; the expense changes its value.
  auto& nfe = *grades["TCTeNFe"];
  nfe.First();
  // The key has to be read before Delete, after which the cursor stands on another row. Which of
  // the two NF-e rows comes first does not matter.
  const std::string removida = nfe.FieldByName("CODIGO").AsString();
  nfe.Delete();
  // The appended row is given no CODIGO, so it matches no old item and has to come out as an
  // INSERT.
  nfe.Append();
  nfe.FieldByName("CHAVENFE").SetValue(Variant("41261211222333000181550010000001251000001255"));
  nfe.Post();
  auto& despesa = *grades["TCTeDespesa"];
  despesa.First();
  despesa.Edit();
  // From 15.5 to 20 on a row that keeps its key, so this has to be an UPDATE and not a delete
  // followed by an insert.
  despesa.FieldByName("VALOR").SetValue(Variant(20.0));
  despesa.Post();

  // The grids nobody touched are passed too, since a class's old rows reach the save only through
  // this call. Five of the seven must then produce no statement at all.
  for (const auto& [classe, lista] : listas) v.preencheItens(classe, *grades[classe]);
  qv::core::teste::GatewayGravador gw;
  v.Atualiza();
  std::vector<std::string> feitas;
  // Each statement is cut down to its first word and a table label. Anything that is neither
  // cte_nfe nor cte_despesa becomes "other", so a needless write, the CT-e's own row included,
  // would show up in the comparison.
  for (const auto& s : gw.escritas) feitas.push_back(s.substr(0, s.find(' ')) + " " +
                                                     (s.find("cte_nfe") != std::string::npos       ? "cte_nfe"
                                                      : s.find("cte_despesa") != std::string::npos ? "cte_despesa"
                                                                                                   : "other"));
  // Sorted because the test is about which statements run, not about their order.
  std::sort(feitas.begin(), feitas.end());
  EXPECT_EQ(feitas, (std::vector<std::string>{"DELETE cte_nfe", "INSERT cte_nfe", "UPDATE cte_despesa"}));
  const std::string c2 = std::to_string(codigo);
  // Two keys before, one removed and one added, so two again.
  EXPECT_EQ(Conta("cte_nfe WHERE cfe_cd_cte = " + c2), 2);
  EXPECT_EQ(Conta("cte_nfe WHERE cfe_cd_cnfe = " + removida), 0);
  // The cast to float8 makes the value print as 20, without the trailing zeros a numeric column
  // could show.
  EXPECT_EQ(Valor("SELECT des_fl_valor::float8 FROM cte_despesa WHERE des_cd_cte = " + c2), "20");
}

// The refused row comes last, after eight good ones have already become items, which shows that
// the save is all or nothing.
TEST_F(CteServidorTest, ARefusedItemStopsTheSaveAndWritesNothing) {
  TCte c;
  Cabecalho(c);
  auto g = TodasAsGrades();
  // A paper invoice without its number.
  g.emplace_back("TCTeNf", Grade("TCTeNf", {{{"SERIE", "1"}, {"DATAEMISSAO", Variant(Date(2026, 11, 30))}}}));
  const auto antes = Conta("cte WHERE cte_cd_empresa = " + std::to_string(empresa_));
  try {
    // The exception comes out of preencheItens, before Grava reaches Insere. RodaGenerator has run
    // by then, so CODIGO already holds a key and the query at the end can look for items left
    // under it.
    Grava(c, g);
    ADD_FAILURE() << "the invoice without a number was accepted";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Erro no preenchimento do Ct-e");
    EXPECT_NE(e.Detalhe().find("Número"), std::string::npos) << e.Detalhe();
  }
  EXPECT_EQ(Conta("cte WHERE cte_cd_empresa = " + std::to_string(empresa_)), antes);
  EXPECT_EQ(Conta("cte_nfe WHERE cfe_cd_cte = " + c.GetCampo("CODIGO").AsString()), 0);
}

TEST_F(CteServidorTest, NumberingCountsIssuedAndVoidedNumbersOfTheCurrentEnvironment) {
  // The environment that must not count: 3 - 2 = 1.
  const int outro = 3 - kAmbiente;
  Emitido(1, 118, kAmbiente);
  Inutilizado(1, 120, kAmbiente);
  Emitido(1, 500, outro);
  Inutilizado(1, 600, outro);
  // One below the limit, so series 2 can still give its last number, 999999999, while series 3 in
  // the next line is full.
  Emitido(2, 999999998, kAmbiente);
  Emitido(3, 999999999, kAmbiente);
  Emitido(4, 7, kAmbiente);
  const struct {
    int serie;
    std::vector<int> esperado;
  } casos[] = {
      {1, {1, 121}},        // the voided 120 counts, the other environment's 500 and 600 do not
      {2, {2, 999999999}},  // the last number of a series
      {3, {4, 8}},          // a full series goes on in the next one, from that one's last number
      {5, {5, 1}},          // nothing issued nor voided
  };
  for (const auto& c : casos) EXPECT_EQ(TCte::GeraSerieNumero(c.serie), c.esperado) << c.serie;
  // The same question after switching the environment. There 500 is issued and 600 voided, so the
  // higher of the two decides and the answer is 601.
  ambiente_ = outro;
  EXPECT_EQ(TCte::GeraSerieNumero(1), (std::vector<int>{1, 601}));
}

// For the CT-e and the CT-e OS.
TEST_F(CteServidorTest, TwoWorkstationsNumberingOneSeriesGetDistinctNumbers) {
  constexpr int kPorEstacao = 5;
  // Saves a document of number `numero` (0: the next one) in series 1 and gives back its key; the
  // number the saved object holds afterwards goes in `numeroDoObjeto`.
  std::string numeroDoObjeto;
  // Kept in named std::function objects because the table of cases below holds references to them
  // and they must outlive it.
  const std::function<std::string(int)> salvaCte = [&](int numero) {
    TCte c;
    Cabecalho(c, numero ? numero : TCte::GeraSerieNumero(1)[1]);
    c.Insere();
    // Stored only when a number was passed in. The two stations pass 0 and so never write this
    // shared string while they run at the same time.
    if (numero) numeroDoObjeto = c.GetCampo("NUMERO").AsString();
    return c.GetCampo("CODIGO").AsString();
  };
  const std::function<std::string(int)> salvaCteOS = [&](int numero) {
    TCTeOS c;
    CabecalhoOS(c, numero ? numero : TCTeOS::GeraSerieNumero(1)[1]);
    c.Insere();
    if (numero) numeroDoObjeto = c.GetCampo("NUMERO").AsString();
    return c.GetCampo("CODIGO").AsString();
  };
  const std::string e = std::to_string(empresa_);
  const struct {
    const char* tipo;
    const std::function<std::string(int)>& salva;
    std::function<void()> inutiliza11;
    std::string numero, deSerie, chave;
  } casos[] = {
      {"CT-e", salvaCte, [&] { Inutilizado(1, 11, kAmbiente); }, "cte_cd_nct",
       " FROM cte WHERE cte_cd_empresa = " + e + " AND cte_cd_serie = 1", "cte_cd_cte"},
      {"CT-e OS", salvaCteOS, [&] { InutilizadoOS(1, 11, kAmbiente); }, "cto_cd_numero",
       " FROM cteos WHERE cto_cd_empresa = " + e + " AND cto_ds_serie = '1'", "cto_cd_cto"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    // Both stations ask for the next number and save, five times each, with nothing to keep them
    // apart, so they are free to propose the same number. An empty error text for each station
    // means that no save failed.
    const auto erros = qv::core::teste::DuasEstacoes(kPorEstacao, [&] { c.salva(0); });
    EXPECT_EQ(erros, (std::vector<std::string>{"", ""}));
    // The ten rows must show "10/10": ten distinct numbers with 10 as the highest leave only 1 to
    // 10, so there is neither a repeat nor a gap.
    EXPECT_EQ(Valor("SELECT count(DISTINCT " + c.numero + ") || '/' || max(" + c.numero + ")" + c.deSerie),
              std::to_string(2 * kPorEstacao) + "/" + std::to_string(2 * kPorEstacao));

    // A number already taken, or held by a voided number, becomes the next free one.
    c.inutiliza11();
    // Issued are 1 to 10 and voided is 11. Saving as number 3, which is taken, must therefore end
    // at 12. The save happens while the query text is being built, so the row is there when the
    // query runs.
    EXPECT_EQ(Valor("SELECT " + c.numero + c.deSerie + " AND " + c.chave + " = " + c.salva(3)), "12");
    EXPECT_EQ(numeroDoObjeto, "12") << "the saved object holds the number the row got";
  }
}

TEST_F(CteServidorTest, ASearchShowsOnlyTheCurrentEnvironment) {
  Emitido(1, 10, kAmbiente);
  Emitido(1, 11, 3 - kAmbiente);
  TCte c;
  // The object is empty, so the environment is not a condition the test sets; it comes from
  // AntesDePesquisar. Of the numbers 10 and 11 only the one issued in kAmbiente may come back.
  auto lista = c.BDToList();
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista.front()->GetCampo("NUMERO").AsInteger(), 10);
}

TEST_F(CteServidorTest, AWaterwayTreeIsWrittenInOneBatchAndReadBackInOneRequest) {
  std::int64_t codigo = 0;
  {
    qv::core::teste::GatewayGravador gw;
    codigo = CteAquaviario();
    // The document of CONTROLE 99 would make a ninth write if it were not dropped.
    EXPECT_EQ(gw.escritas.size(), 8u) << "the CT-e, the vessel, a barge, two containers, two documents and a seal";
  }
  ASSERT_GT(codigo, 0);
  TCte lida;
  GravaLote gw;
  ASSERT_TRUE(lida.Read(std::to_string(codigo)));
  // 1 + 7 + 5 = 13. The five waterway lists join the same request as the other seven instead of
  // making one of their own.
  ASSERT_EQ(gw.consultas.size(), 13u) << "the CT-e's own select, its seven lists and the five waterway ones";
  for (std::size_t i = 1; i < gw.noLote.size(); ++i) EXPECT_TRUE(gw.noLote[i]) << gw.consultas[i];
  // All five must hold a value before they are dereferenced below, so this is an ASSERT and not an
  // EXPECT.
  ASSERT_TRUE(lida.ListModalAquaviario && lida.ListModalAquaviariobalsa && lida.ListModalAquaviariodetConteiner &&
              lida.ListModalAquaviariodetConteinerDoc && lida.ListModalAquaviariodetConteinerLacre);
  ASSERT_EQ(lida.ListModalAquaviario->size(), 1u);
  EXPECT_EQ(lida.ListModalAquaviario->front()->GetCampo("NAVIO").AsString(), "MARIA BONITA");
  EXPECT_EQ(lida.ListModalAquaviariobalsa->size(), 1u);
  ASSERT_EQ(lida.ListModalAquaviariodetConteiner->size(), 2u);
  EXPECT_EQ(lida.ListModalAquaviariodetConteinerLacre->size(), 1u);
  ASSERT_EQ(lida.ListModalAquaviariodetConteinerDoc->size(), 2u) << "the document of no container is not stored";
  // Each document hangs from the container of its CONTROLE.
  std::map<std::int64_t, std::int64_t> containerDoControle;
  for (const auto& c : *lida.ListModalAquaviariodetConteiner)
    containerDoControle[c->GetCampo("CONTROLE").AsInteger()] = c->GetCampo("CODIGO").AsInt64();
  for (const auto& d : *lida.ListModalAquaviariodetConteinerDoc)
    EXPECT_EQ(d->GetCampo("CODCTEAQUACONTAINER").AsInt64(), containerDoControle[d->GetCampo("CONTROLE").AsInteger()])
        << d->GetCampo("NUMERODOCUMENTO").AsString();
}

// Replaces one branch of a stored tree and checks that the other branch, the vessel, the barge and
// the CT-e cause no write.
TEST_F(CteServidorTest, ReplacingOneContainerKeepsTheOtherAndItsRowsUntouched) {
  const auto codigo = CteAquaviario();
  TCte v;
  ASSERT_TRUE(v.Read(std::to_string(codigo)));
  const auto& containers = *v.ListModalAquaviariodetConteiner;
  auto navio = Grade("TCTeAquaviario", {});
  qv::core::TClasseBase::ListToClientDataSet(*v.ListModalAquaviario, *navio);
  // The loaded objects themselves form the old tree. The lists for the new tree are made with
  // Copia, so old and new never share an object.
  v.preencheItensOldAquaviario(*navio, {*v.ListModalAquaviariobalsa, containers, *v.ListModalAquaviariodetConteinerDoc,
                                        *v.ListModalAquaviariodetConteinerLacre});
  ASSERT_EQ(v.ItensOldCte.size(), 1u);

  // Container 2 and its document go; container 3 with a document of its own comes.
  auto mantidos = Copia("TCTeAquaviarioContainer", containers);
  // Of containers 1 and 2 only 1 stays, and the new container 3 has no key yet. The documents get
  // the same treatment, so each remaining document still has a container with its CONTROLE.
  std::erase_if(mantidos, [](const auto& c) { return c->GetCampo("CONTROLE").AsInteger() == 2; });
  mantidos.push_back(Objetos("TCTeAquaviarioContainer", {{{"IDENTIFICACAOCONTAINER", "CONT-C"}, {"CONTROLE", 3}}}).front());
  auto documentos = Copia("TCTeAquaviarioContainerDoc", *v.ListModalAquaviariodetConteinerDoc);
  std::erase_if(documentos, [](const auto& d) { return d->GetCampo("CONTROLE").AsInteger() == 2; });
  documentos.push_back(Objetos("TCTeAquaviarioContainerDoc", {Documento(3, "103")}).front());
  v.preencheItensAquaviario("TCTeAquaviario", *navio,
                            {Copia("TCTeAquaviarioBalsa", *v.ListModalAquaviariobalsa), mantidos, documentos,
                             Copia("TCTeAquaviarioContainerLacre", *v.ListModalAquaviariodetConteinerLacre)});
  qv::core::teste::GatewayGravador gw;
  v.Atualiza();
  std::vector<std::string> feitas;
  for (const auto& s : gw.escritas) {
    // The longer name is tested first because cte_aqua_container is also the beginning of
    // cte_aqua_container_infdoc; the other way round, documents would be counted as containers. A
    // write to the seal table would show as an extra "container" entry.
    const auto tabela = s.find("cte_aqua_container_infdoc") != std::string::npos ? "document"
                        : s.find("cte_aqua_container") != std::string::npos      ? "container"
                                                                                 : "other";
    feitas.push_back(s.substr(0, s.find(' ')) + " " + tabela);
  }
  std::sort(feitas.begin(), feitas.end());
  // The old document is not deleted by a comparison of documents, since no new container has
  // CONTROLE 2; it goes when the old container 2 is deleted and takes its rows along.
  EXPECT_EQ(feitas, (std::vector<std::string>{"DELETE container", "DELETE document", "INSERT container",
                                              "INSERT document"}));

  TCte lida;
  ASSERT_TRUE(lida.Read(std::to_string(codigo)));
  std::vector<std::string> numeros;
  for (const auto& d : *lida.ListModalAquaviariodetConteinerDoc)
    numeros.push_back(d->GetCampo("NUMERODOCUMENTO").AsString());
  std::sort(numeros.begin(), numeros.end());
  // Document 101 stayed with container 1, 102 went with container 2 and 103 came with container 3.
  EXPECT_EQ(numeros, (std::vector<std::string>{"101", "103"}));
  EXPECT_EQ(lida.ListModalAquaviariodetConteiner->size(), 2u);
  EXPECT_EQ(lida.ListModalAquaviariodetConteinerLacre->size(), 1u);
}

// Service kind 3 alone must not bring the containers in: the first case has it with another MODAL
// and expects no waterway list.
TEST_F(CteServidorTest, TheWaterwayListsAreReadOnlyForTheirModalAndService) {
  const struct {
    int modal, servico;
    bool navio, containers;
  } casos[] = {{1, 3, false, false}, {3, 0, true, false}, {3, 3, true, true}};
  for (const auto& caso : casos) {
    // Rows without any item. The lists that are read come back empty yet hold a value, so
    // has_value() tells whether a list was read, not whether it has rows.
    const auto linha = qvtest::ownerSql(
        *env_, "INSERT INTO cte (cte_cd_empresa, cte_fl_ambiente, cte_cd_nct, cte_cd_modal, cte_cd_tpserv) VALUES (" +
                   std::to_string(empresa_) + ", " + std::to_string(kAmbiente) + ", 1, " + std::to_string(caso.modal) +
                   ", " + std::to_string(caso.servico) + ") RETURNING cte_cd_cte");
    TCte c;
    ASSERT_TRUE(c.Read(linha.front().front()));
    SCOPED_TRACE(std::to_string(caso.modal) + "/" + std::to_string(caso.servico));
    EXPECT_EQ(c.ListModalAquaviario.has_value(), caso.navio);
    EXPECT_EQ(c.ListModalAquaviariobalsa.has_value(), caso.navio);
    EXPECT_EQ(c.ListModalAquaviariodetConteiner.has_value(), caso.containers);
    EXPECT_EQ(c.ListModalAquaviariodetConteinerDoc.has_value(), caso.containers);
    EXPECT_EQ(c.ListModalAquaviariodetConteinerLacre.has_value(), caso.containers);
  }
}

TEST_F(CteServidorTest, AVesselWithoutItsNameStopsTheSave) {
  TCte c;
  Cabecalho(c);
  c.SetCampo("MODAL", Variant(3));
  auto semNome = Navio();
  // NAVIO is the only field taken out, so it is the one the error detail has to name.
  semNome.erase("NAVIO");
  auto navio = Grade("TCTeAquaviario", {semNome});
  try {
    // The barge is attached before the vessel is validated, so the refusal comes with a child
    // already in place.
    c.preencheItensAquaviario("TCTeAquaviario", *navio, {Objetos("TCTeAquaviarioBalsa", {{{"BALSA", "B"}}})});
    ADD_FAILURE() << "a vessel without its name was accepted";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Erro no preenchimento do CTE-e");
    EXPECT_NE(e.Detalhe().find("Navio"), std::string::npos) << e.Detalhe();
  }
  // The vessel is added to the CT-e only after it passes, so nothing of the refused tree may be
  // left for a later save.
  EXPECT_EQ(c.GetItensCount(), 0);
}

TEST_F(CteServidorTest, ACteOSWithItsListsIsWrittenInOneBatchAndReadBackInOneRequest) {
  TCTeOS c;
  CabecalhoOS(c);
  // Must run before the three preencheItens calls, which copy the key into CODCTEOS of each row.
  c.RodaGenerator();
  auto valores = Grade("TCTeOSValores", {{{"NOME", "TARIFA"}, {"VALOR", Variant(40.0)}}, {{"NOME", "PEDAGIO"}, {"VALOR", 10.0}}});
  auto percurso = Grade("TCteOSPercurso", {{{"CODUF", 41}}});
  auto info = Grade("TCTeOSInfoContribuinte", {{{"CHAVECTE", std::string(44, '3')}, {"CODCTESUBSTITUTO", 1}}});
  c.preencheItens("TCTeOSValores", *valores);
  c.preencheItens("TCteOSPercurso", *percurso);
  c.preencheItens("TCTeOSInfoContribuinte", *info);
  {
    qv::core::teste::GatewayGravador gw;
    c.Insere();
    // 1 + 2 + 1 + 1 = 5 rows.
    EXPECT_EQ(gw.escritas.size(), 5u) << "the CT-e OS and its four items";
  }
  const auto codigo = c.GetCampo("CODIGO").AsString();
  EXPECT_EQ(Valor("SELECT cto_cd_modelo || '/' || cto_ds_serie FROM cteos WHERE cto_cd_cto = " + codigo), "67/1");

  TCTeOS lida;
  GravaLote gw;
  ASSERT_TRUE(lida.Read(codigo));
  // The CT-e OS's own select, then its three lists.
  ASSERT_EQ(gw.consultas.size(), 4u);
  for (std::size_t i = 1; i < gw.noLote.size(); ++i) EXPECT_TRUE(gw.noLote[i]) << gw.consultas[i];
  EXPECT_EQ(lida.ListValores.size(), 2u);
  ASSERT_EQ(lida.ListPercurso.size(), 1u);
  // Saved as the code 41 and read back as the state's letters from the reference table.
  EXPECT_EQ(lida.ListPercurso.front()->GetCampo("UF").AsString(),
            Valor("SELECT est_ds_uf FROM auxiliares.estado WHERE est_cd_est = 41"));
  EXPECT_EQ(lida.ListInfContribuinte.size(), 1u);
  EXPECT_FALSE(lida.ListCargas.has_value());

  // A copy is not loaded: it can be inserted, not updated.
  auto copia = lida.Clone();
  EXPECT_EQ(copia->GetCampo("SERIE").AsString(), "1");
  try {
    copia->Atualiza();
    ADD_FAILURE() << "a copy never stored was updated";
  } catch (const qv::core::AppError& e) {
    // Clone copies field values without marking the copy as loaded, and it is that mark the update
    // asks for, even though the values came from a stored row.
    EXPECT_EQ(e.Detalhe(), "Classe não foi carregado!");
  }
}

TEST_F(CteServidorTest, CteOSNumberingAndSearchFollowTheCteOSEnvironment) {
  ambiente_ = 1;  // the CT-e's environment is not the CT-e OS's
  EmitidoOS("1", 118, kAmbiente);
  InutilizadoOS(1, 120, kAmbiente);
  EmitidoOS("1", 500, 1);
  EmitidoOS("3", 999999999, kAmbiente);
  EmitidoOS("4", 7, kAmbiente);
  // Series 1 follows the voided 120 and ignores the 500 of environment 1, series 2 has nothing
  // yet, and the full series 3 goes on in series 4 after its 7.
  const struct {
    int serie;
    std::vector<int> esperado;
  } casos[] = {{1, {1, 121}}, {2, {2, 1}}, {3, {4, 8}}};
  for (const auto& c : casos) EXPECT_EQ(TCTeOS::GeraSerieNumero(c.serie), c.esperado) << c.serie;
  TCTeOS c;
  auto lista = c.BDToList();
  // The three rows are 118, 999999999 and 7. The voided 120 is in another table, and 500 belongs
  // to environment 1.
  EXPECT_EQ(lista.size(), 3u) << "the CT-e OS environment's, not the CT-e's";
}

// Runs the same checks over both kinds of letter, with class, item and field names taken from a
// table. Each document gets a number of its own, 31 and 32, so a letter that showed the wrong
// document would be noticed.
TEST_F(CteServidorTest, ACorrectionLetterReadsItsRowsAndItsDocument) {
  TCte cte;
  Cabecalho(cte, 31);
  cte.SetCampo("CHAVE", std::string(44, '5'));
  cte.Insere();
  TCTeOS os;
  CabecalhoOS(os, 32);
  os.SetCampo("CHAVE", std::string(44, '6'));
  os.Insere();

  const struct {
    const char* classe;
    const char* item;
    const char* documento;
    std::string codigo;
    const char* chave;
    const char* numero;
  } casos[] = {{"TCTeCartaDeCorrecao", "TInformacoesCorrecao", "CODCTE", cte.GetCampo("CODIGO").AsString(),
                "CHAVECTE", "31"},
               {"TCteOSCartaDeCorrecao", "TCteOSCartaDeCorrecaoItem", "CODCTEOS", os.GetCampo("CODIGO").AsString(),
                "CHAVECTEOS", "32"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.classe);
    std::vector<std::string> codigos;
    // One letter with two rows and one with none. The second must read back with an empty list.
    for (int linhas : {2, 0}) {
      // Created by name through the registry, so this also shows that the letter classes are
      // registered: only the real type, not a generic object, fills the list checked below.
      auto carta = qv::core::TRegistroClasses::CriaOuGenerica(caso.classe);
      carta->SetCampo(caso.documento, Variant(std::stoll(caso.codigo)));
      carta->SetCampo("SEQUENCIA", Variant(1));
      carta->SetCampo("DATAHORA", Variant(DateTime(Date(2026, 12, 3), Time(9, 0, 0))));
      for (int i = 0; i < linhas; ++i) {
        auto item = qv::core::TRegistroClasses::CriaOuGenerica(caso.item);
        item->SetCampo("GRUPO", "ide");
        item->SetCampo("CAMPO", i ? "xObs" : "natOp");
        item->SetCampo("VALOR", "CORRIGIDO");
        carta->AddItem(std::move(item));
      }
      // The second name is the field in each item that receives the letter's key; the read filters
      // by that same field.
      carta->Insere("CODIGO", "CODCARTACORRECAO");
      codigos.push_back(carta->GetCampo("CODIGO").AsString());
    }
    ASSERT_NE(codigos[0], codigos[1]);
    const std::size_t esperados[] = {2, 0};
    for (std::size_t i = 0; i < 2; ++i) {
      auto lida = qv::core::TRegistroClasses::CriaOuGenerica(caso.classe);
      ASSERT_TRUE(lida->Read(codigos[i]));
      const auto* cteLida = dynamic_cast<TCTeCartaDeCorrecao*>(lida.get());
      const auto* osLida = dynamic_cast<TCteOSCartaDeCorrecao*>(lida.get());
      // Exactly one of the two casts can succeed, and the conditional below relies on one of them
      // being non-null.
      ASSERT_TRUE(cteLida || osLida);
      EXPECT_EQ((cteLida ? cteLida->ListInformacoesDeCorrecao : osLida->ListCteOSCartaDeCorrecaoItem).size(),
                esperados[i]);
      // The letter was saved with only the key of its document. NUMERO and the access key are
      // looked up through that key when it is read.
      EXPECT_EQ(lida->GetCampo("NUMERO").AsString(), caso.numero);
      EXPECT_EQ(lida->GetCampo(caso.chave).AsString().size(), 44u);
      // The test never set it; AntesDeInserir did.
      EXPECT_EQ(lida->GetCampo("CODEMPRESA").AsInteger(), empresa_);
    }
  }
}

// The record's schema file run again over a row written in its first, smaller shape (whose columns
// are added back for it).
TEST_F(CteServidorTest, ARowOfTheFirstShapeKeepsItsEmissionEnvironmentAndEvent) {
  std::ifstream f(std::string(QV_SERVER_SCHEMA_DIR) + "/pos/0720_cte_registro.sql");
  std::stringstream texto;
  texto << f.rdbuf();
  // A stream that could not be opened gives an empty text. Stopping here keeps a wrong path from
  // looking like a schema file that did nothing.
  ASSERT_FALSE(texto.str().empty());
  // Puts the earlier columns back so that a row can be written in the old shape. IF NOT EXISTS
  // lets this run on a database that still has them.
  qvtest::ownerSql(*env_, "ALTER TABLE cte ADD COLUMN IF NOT EXISTS cte_dh_emissao timestamp, "
                          "ADD COLUMN IF NOT EXISTS cte_cd_ambiente integer, "
                          "ADD COLUMN IF NOT EXISTS cte_tx_xml_evento text");
  const auto linha = qvtest::ownerSql(
      *env_, "INSERT INTO cte (cte_cd_empresa, cte_cd_serie, cte_cd_nct, cte_dh_emissao, cte_cd_ambiente, "
             "cte_tx_xml_evento) VALUES (" + std::to_string(empresa_) + ", 1, 42, '2026-11-02 08:15:00', " +
                 std::to_string(kAmbiente) + ", '<procEventoCTe/>') RETURNING cte_cd_cte");
  ASSERT_EQ(linha.size(), 1u);
  // This run is what is being tested: it has to move the values of the earlier columns into the
  // ones the record reads.
  qvtest::ownerSql(*env_, texto.str());

  TCte c;
  ASSERT_TRUE(c.Read(linha.front().front()));
  EXPECT_EQ(c.GetCampo("DATAHORAEMISAO").AsDateTime(), DateTime(Date(2026, 11, 2), Time(8, 15, 0)));
  EXPECT_EQ(c.GetCampo("AMBIENTE").AsInteger(), kAmbiente);
  EXPECT_EQ(c.GetCampo("XMLEVENTO").AsString(), "<procEventoCTe/>");
  // The row was inserted by plain SQL without a model and AntesDeInserir never ran for it, so the
  // 57 has to come from the schema.
  EXPECT_EQ(c.GetCampo("MODELO").AsInteger(), 57);
  // The row is 42 in series 1, so 43 is next, provided its environment was carried over correctly.
  EXPECT_EQ(TCte::GeraSerieNumero(1), (std::vector<int>{1, 43})) << "a carried row counts for the numbering";
}

TEST_F(CteServidorTest, ACteOSOfTheFirstShapeKeepsItsSeriesEnvironmentAndEvent) {
  std::ifstream f(std::string(QV_SERVER_SCHEMA_DIR) + "/pos/0723_cteos_registro.sql");
  std::stringstream texto;
  texto << f.rdbuf();
  ASSERT_FALSE(texto.str().empty());
  qvtest::ownerSql(*env_, "ALTER TABLE cteos ADD COLUMN IF NOT EXISTS cto_cd_serie integer, "
                          "ADD COLUMN IF NOT EXISTS cto_cd_ambiente integer, "
                          "ADD COLUMN IF NOT EXISTS cto_tx_xml_evento text");
  const auto linha = qvtest::ownerSql(
      *env_, "INSERT INTO cteos (cto_cd_empresa, cto_cd_serie, cto_cd_numero, cto_cd_ambiente, cto_tx_xml_evento) "
             "VALUES (" + std::to_string(empresa_) + ", 3, 42, " + std::to_string(kAmbiente) +
                 ", '<procEventoCTe/>') RETURNING cto_cd_cto");
  ASSERT_EQ(linha.size(), 1u);
  qvtest::ownerSql(*env_, texto.str());

  TCTeOS c;
  ASSERT_TRUE(c.Read(linha.front().front()));
  // The earlier column held the series as the integer 3; the record has it as the text "3".
  EXPECT_EQ(c.GetCampo("SERIE").AsString(), "3");
  EXPECT_EQ(c.GetCampo("AMBIENTE").AsInteger(), kAmbiente);
  EXPECT_EQ(c.GetCampo("XMLEVENTO").AsString(), "<procEventoCTe/>");
  EXPECT_EQ(c.GetCampo("MODELO").AsInteger(), 67);
  // The numbering has to find the carried row under its text series and its environment to get
  // from 42 to 43.
  EXPECT_EQ(TCTeOS::GeraSerieNumero(3), (std::vector<int>{3, 43})) << "a carried row counts for the numbering";
}

}  // namespace
}  // namespace qv::cte::teste
