// The trip record against the local application server and PostgreSQL: a trip with items of all
// eight kinds written in one batch and read back in one request, an edit paired against the
// snapshot by class and key, refused items that write nothing, trip numbers per company from two
// workstations at once, and one CT-e per trip.
#include "fleet/records/ControleViagens.h"

#include <map>

#include "core/data/tests/GradeTeste.h"
#include "finance/receber/Lote.h"
#include "finance/receber/TituloReceber.h"
#include "fleet/records/tests/FrotaTeste.h"
#include "platform/data/DateTime.h"
#include "platform/http/HttpClient.h"

namespace qv::frota::teste {
namespace {

using qv::core::TListaObjetos;
using qv::data::Date;
using qv::data::Variant;
using qv::core::teste::GravaLote;
using qv::core::teste::LinhaGrade;

// Sets up what a trip refers to (persons, vehicles, a CFOP, one fuelling and one toll) and offers
// builders for the header, the item grids and a complete stored trip. Vehicles A and B go into the
// standard trip; C is left out so that a test can add it. The invoicing tests derive from this
// class and use the same records.
class ControleViagensTest : public FrotaDbTest {
 protected:
  void SetUp() override {
    FrotaDbTest::SetUp();
    // A fatal failure or a skip in the base's SetUp only returns from that function, so it has to
    // be tested here; otherwise the inserts below would run without the setup they rely on.
    if (HasFatalFailure() || IsSkipped()) return;
    remetente_ = Pessoa("REMETENTE");
    destinatario_ = Pessoa("DESTINATARIO");
    motorista_ = Pessoa("MOTORISTA JOSE", "pes_fl_funcionario");
    veiculoA_ = Veiculo("QVT-1A11", "CAVALO A");
    veiculoB_ = Veiculo("QVT-2B22", "CARRETA B");
    veiculoC_ = Veiculo("QVT-3C33", "CARRETA C");
    cfop_ = Valor("SELECT min(cfo_cd_cfop) FROM auxiliares.cfop");

    // The fuelling and the toll are real records, since the trip's items name them by key and the
    // read joins values from them. Both belong to vehicle A, whose plate the toll item is later
    // expected to show.
    qv::core::TClasseBase a("TAbastecimento");
    a.SetCampo("DTABASTEC", Variant(Date(2026, 12, 1)));
    a.SetCampo("DTLANCAMENTO", Variant(Date(2026, 12, 1)));
    a.SetCampo("VALOTOTAL", Variant(300.0));
    a.SetCampo("KMVEICULO", Variant(15000.0));
    a.SetCampo("LITRAGEM", Variant(50.5));
    a.SetCampo("CODVEICULO", veiculoA_);
    a.Insere();
    abastecimento_ = a.GetCampo("CODIGO").TryInt64().value_or(0);
    qv::core::TClasseBase p("TPedagio");
    p.SetCampo("DATA", Variant(Date(2026, 12, 1)));
    p.SetCampo("VALORTOTAL", Variant(12.4));
    p.SetCampo("CODVEICULO", veiculoA_);
    p.Insere();
    pedagio_ = p.GetCampo("CODIGO").TryInt64().value_or(0);
  }

  std::unique_ptr<qv::data::DataSet> Grade(const char* classe, const std::vector<LinhaGrade>& linhas) {
    return qv::core::teste::GradeDaClasse(classe, linhas);
  }

  // Fills the fields of the header that the tests share. The trip number is not set, because the
  // save gives it; tests that need another total, sender or recipient overwrite the field
  // afterwards.
  void Cabecalho(TControleViagens& v) {
    v.SetCampo("DATA", Variant(Date(2026, 12, 1)));
    v.SetCampo("DATAPPREVISTA", Variant(Date(2026, 12, 5)));
    v.SetCampo("TOTAL", Variant(1750.5));
    v.SetCampo("CODREMETENTE", Variant(remetente_));
    v.SetCampo("CODDESTINATARIO", Variant(destinatario_));
    v.SetCampo("PESO", Variant(1500.75));
    v.SetCampo("CODMUNINI", municipio_);
    v.SetCampo("CODMUNFIM", municipio_);
    v.SetCampo("MERCADORIAPROPRIA", "S");
  }

  // The save takes class names with plain pointers, so something has to own the grids: donos does,
  // and a Grades object must outlive the Grava call that uses its pointers.
  struct Grades {
    std::vector<std::unique_ptr<qv::data::DataSet>> donos;
    controleviagens::Grades grades;
    qv::data::DataSet& Add(const char* classe, std::unique_ptr<qv::data::DataSet> ds) {
      // The pointer is taken before ds is moved from. Moving a unique_ptr leaves the grid at the
      // same address, so the pointer still holds when donos grows or the whole struct is returned.
      grades.emplace_back(classe, ds.get());
      return *donos.emplace_back(std::move(ds));
    }
  };

  // One item of each kind (two vehicles), in the save's class order.
  Grades TodasAsGrades() {
    Grades g;
    // Two vehicles, of which only A is the main one. With one row in each of the other seven grids
    // this makes the nine items the tests count.
    g.Add("TControleViagensVeiculo", Grade("TControleViagensVeiculo", {{{"CODVEICULO", veiculoA_}, {"PRINCIPAL", "S"}},
                                                                         {{"CODVEICULO", veiculoB_}, {"PRINCIPAL", "N"}}}));
    // The date, value, litres and km repeat those of the fuelling stored in SetUp: the item checks
    // them before it is written, so its key alone is not enough.
    g.Add("TControleViagensAbastecimento",
          Grade("TControleViagensAbastecimento", {{{"CODABASTECIMENTO", abastecimento_},
                                                   {"DTABASTEC", Variant(Date(2026, 12, 1))},
                                                   {"VALORTOTAL", Variant(300.0)},
                                                   {"LITRAGEM", Variant(50.5)},
                                                   {"KMVEICULO", Variant(15000.0)}}}));
    g.Add("TControleViagensMotorista", Grade("TControleViagensMotorista", {{{"CODMOTORISTA", Variant(motorista_)}}}));
    // No plate is given here, so the one found after reading can only come from the join.
    g.Add("TControleViagensPedagio", Grade("TControleViagensPedagio", {{{"CODPEDAGIO", pedagio_},
                                                                         {"CODEXPEDAGIO", 1},
                                                                         {"DATA", Variant(Date(2026, 12, 1))},
                                                                         {"VALORTOTAL", Variant(12.4)},
                                                                         {"CODVEICULO", veiculoA_}}}));
    g.Add("TControleViagensMercadoria",
          Grade("TControleViagensMercadoria", {{{"NOMEPRODUTO", "ADUBO"}, {"QUANTIDADE", Variant(10.0)}, {"UNIDADE", 1}}}));
    g.Add("TControleViagensNf", Grade("TControleViagensNf", {{{"SERIE", "1"},
                                                               {"NUMERONF", "123"},
                                                               {"DATAEMISSAO", Variant(Date(2026, 11, 30))},
                                                               {"VALORPRODUTOS", Variant(1000.0)},
                                                               {"VALORTOTAL", Variant(1000.0)},
                                                               {"CODCFOP", Variant(cfop_)}}}));
    g.Add("TControleViagensNfe",
          Grade("TControleViagensNfe", {{{"CHAVENFE", "41261211222333000181550010000001231000001234"}}}));
    g.Add("TControleViagensNfOutros", Grade("TControleViagensNfOutros", {{{"TIPODOCUMENTO", 99}, {"NUMERO", "77"}}}));
    return g;
  }

  // Stores a new trip with the nine items and answers its key, for tests that start from an
  // existing trip.
  std::int64_t NovaViagem() {
    TControleViagens v;
    Cabecalho(v);
    auto g = TodasAsGrades();
    return controleviagens::Grava(v, g.grades, true);
  }

  // Persons and the CFOP are kept as the text their helpers return, the other keys as numbers;
  // code that needs a person's key as a number converts it.
  std::string remetente_, destinatario_, motorista_, cfop_;
  std::int64_t veiculoA_ = 0, veiculoB_ = 0, veiculoC_ = 0, abastecimento_ = 0, pedagio_ = 0;
};

TEST_F(ControleViagensTest, ATripWithItemsOfEveryKindIsWrittenInOneBatchAndReadBackInOneRequest) {
  TControleViagens v;
  Cabecalho(v);
  auto g = TodasAsGrades();
  std::int64_t codigo = 0;
  {
    // Recording lasts for this block only, so the inserts and reads that follow are not among the
    // counted writes.
    qv::core::teste::GatewayGravador gw;
    // The trip's key drawn by the server, the trip and its items binding it: one request.
    const auto antes = qv::platform::httpTrafego();
    codigo = controleviagens::Grava(v, g.grades, true);
    // The counter already holds the requests made by the setup, so only the difference belongs to
    // this save.
    EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u);
    // One trip, two vehicles and seven single items make ten writes.
    EXPECT_EQ(gw.escritas.size(), 10u) << "the trip and its nine items";
  }
  ASSERT_GT(codigo, 0);
  const std::string c = std::to_string(codigo);
  // Titles of the trip: only kind "2" of this trip is its invoice.
  const std::string e = std::to_string(empresa_);
  // Each of the last two titles misses by one condition: the second has this trip's key but kind
  // 1, the third has kind 2 but another trip's key. A read that dropped either condition would
  // find two invoices where one is expected below.
  Executa({"INSERT INTO titulo_receber (tre_cd_empresa, tre_cd_documentogerador, tre_fl_tipodocumento) VALUES (" + e +
               ", " + c + ", '2')",
           "INSERT INTO titulo_receber (tre_cd_empresa, tre_cd_documentogerador, tre_fl_tipodocumento) VALUES (" + e +
               ", " + c + ", '1')",
           "INSERT INTO titulo_receber (tre_cd_empresa, tre_cd_documentogerador, tre_fl_tipodocumento) VALUES (" + e +
               ", " + std::to_string(codigo + 1000000) + ", '2')"});

  TControleViagens lida;
  GravaLote gw;
  ASSERT_TRUE(lida.Read(c));
  // The trip's own select, then nine in one batch, in the order the trip window expects.
  ASSERT_EQ(gw.consultas.size(), 10u);
  // The space after each table name matters: without it "controleviagens_nf" would also match the
  // nfe and nfoutros tables, and a wrong order could go unnoticed.
  const char* tabelas[] = {"controleviagens_nf ", "controleviagens_nfe ", "controleviagens_nfoutros ",
                           "titulo_receber ",     "controleviagens_veiculo ", "controleviagens_pedagio ",
                           "controleviagens_motorista ", "controleviagens_mercadoria ",
                           "controleviagens_abastecimento "};
  // The recorded queries are one place ahead of the table names, because query 0 is the trip's own
  // select.
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_TRUE(gw.noLote[i + 1]) << i;
    EXPECT_NE(gw.consultas[i + 1].find(std::string("FROM ") + tabelas[i]), std::string::npos) << gw.consultas[i + 1];
  }
  // The titles were inserted directly and did not touch the trip, so it still counts as not
  // invoiced although an invoice title is found for it.
  EXPECT_EQ(lida.GetCampo("FATURADO").AsString(), "N");
  EXPECT_EQ(lida.GetCampo("NOMEDESTINATARIO").AsString(), "DESTINATARIO");
  EXPECT_GT(lida.GetCampo("CODIGOEXTERNO").TryInt64().value_or(0), 0);
  // Each list is checked for its exact length, so a row that landed in the wrong list shows up in
  // two places.
  const std::pair<const TListaObjetos*, std::size_t> tamanhos[] = {
      {&lida.Veiculo, 2}, {&lida.Abastecimento, 1}, {&lida.Motorista, 1}, {&lida.Pedagio, 1}, {&lida.Mercadoria, 1},
      {&lida.NF, 1},      {&lida.NFe, 1},           {&lida.NFOutros, 1},  {&lida.Fatura, 1}};
  for (const auto& [lista, n] : tamanhos) EXPECT_EQ(lista->size(), n);
  EXPECT_EQ(lida.Fatura.front()->GetCampo("TIPODOCUMENTO").AsString(), "2");
  EXPECT_EQ(lida.Pedagio.front()->GetCampo("PLACA").AsString(), "QVT-1A11") << "joined through the toll";
  EXPECT_EQ(lida.Motorista.front()->GetCampo("NOMEMOTORISTA").AsString(), "MOTORISTA JOSE");
  EXPECT_DOUBLE_EQ(lida.GetCampo("TOTAL").AsDouble(), 1750.5);
}

// Stores a trip, gives two items of different classes the same key, edits the vehicle grid and
// saves. It then checks both the statements sent and the rows left in the database, since either
// alone could hide a wrong pairing.
TEST_F(ControleViagensTest, AnEditPairsItemsByClassAndKeyAgainstTheSnapshot) {
  const auto codigo = NovaViagem();
  const std::string c = std::to_string(codigo);
  TControleViagens v;
  ASSERT_TRUE(v.Read(c));
  // Holds v by reference, so it answers from the latest read; it is used before and after the keys
  // are changed. A vehicle not on the trip gives an empty text.
  auto veiculoDe = [&](std::int64_t veiculo) {
    for (const auto& o : v.Veiculo)
      if (o->GetCampo("CODVEICULO").TryInt64() == veiculo) return o->GetCampo("CODIGO").AsString();
    return std::string();
  };
  // Kept now, because after the save this key is what proves that the row of vehicle A itself was
  // deleted.
  const std::string removido = veiculoDe(veiculoA_);
  // The driver item and the kept vehicle item share one key: pairing must look at the class too.
  // The key lies beyond what either sequence hands out, so no later row of a test beside this
  // one meets it.
  const std::string mantido = std::to_string(2'000'000'000 + qvtest::uniqueNumber());
  // No session may change a key: the owner sets up the shared one.
  qvtest::ownerSql(*env_, "UPDATE controleviagens_veiculo SET cvv_cd_cvv = " + mantido + " WHERE cvv_cd_cvv = " +
                              veiculoDe(veiculoB_) + "; UPDATE controleviagens_motorista SET cvm_cd_cvm = " + mantido +
                              " WHERE cvm_cd_controleviagens = " + c);
  // The keys were changed in the database behind the object's back, so the trip is read again
  // before the grids are made from it.
  ASSERT_TRUE(v.Read(c));
  ASSERT_EQ(veiculoDe(veiculoB_), mantido);
  ASSERT_EQ(v.Motorista.front()->GetCampo("CODIGO").AsString(), mantido);

  // The window's grids as read, snapshotted at edit start.
  std::map<std::string_view, std::unique_ptr<qv::data::DataSet>> grades;
  // The eight item lists with their classes. The invoice titles are left out: they are read with
  // the trip but are not among the items it saves.
  const std::pair<std::string_view, const TListaObjetos*> listas[] = {
      {"TControleViagensPedagio", &v.Pedagio},       {"TControleViagensMotorista", &v.Motorista},
      {"TControleViagensAbastecimento", &v.Abastecimento}, {"TControleViagensVeiculo", &v.Veiculo},
      {"TControleViagensMercadoria", &v.Mercadoria}, {"TControleViagensNf", &v.NF},
      {"TControleViagensNfe", &v.NFe},               {"TControleViagensNfOutros", &v.NFOutros}};
  for (const auto& [classe, lista] : listas) {
    // The reference is to the pointer inside the map, and a map's elements do not move when others
    // are added.
    auto& ds = grades[classe] = std::make_unique<qv::data::DataSet>();
    // The fields come from the record class, found by name, and have to exist before the rows are
    // copied in.
    qv::core::TRegistroClasses::CriaOuGenerica(classe)->CriaCamposCDS(*ds, true);
    qv::core::TClasseBase::ListToClientDataSet(*lista, *ds);
  }
  // The snapshot has to be taken before the grids change; taken later it would equal the edited
  // rows and the save would find nothing to do.
  for (auto classe : TControleViagens::ClassesItensSnapshot()) v.preencheItensOld(classe, *grades[classe]);
  // Two vehicles and seven single items.
  ASSERT_EQ(v.ItensOld.size(), 9u);

  // Vehicle A goes, C comes, B stays and becomes the main one.
  auto& veiculos = *grades["TControleViagensVeiculo"];
  // Delete makes the next row current, so the loop goes on without Next after it; otherwise
  // vehicle B would be passed over and keep its old flag.
  for (veiculos.First(); !veiculos.Eof();) {
    if (veiculos.FieldByName("CODVEICULO").AsString() == std::to_string(veiculoA_)) {
      veiculos.Delete();
      continue;
    }
    veiculos.Edit();
    veiculos.FieldByName("PRINCIPAL").SetValue(Variant("S"));
    veiculos.Post();
    veiculos.Next();
  }
  // The new row has no CODIGO, so it matches nothing in the snapshot and has to be inserted.
  veiculos.Append();
  veiculos.FieldByName("CODVEICULO").SetValue(Variant(veiculoC_));
  veiculos.FieldByName("PRINCIPAL").SetValue(Variant("N"));
  veiculos.Post();

  controleviagens::Grades g;
  // Every grid is passed, the unchanged ones too, in the class order the save works with. That is
  // what gives the count of other writes below its meaning.
  for (auto classe : TControleViagens::ClassesItensGravacao()) g.emplace_back(classe, grades[classe].get());
  // Started after the first save and the direct key changes, so only the statements of this edit
  // are counted.
  qv::core::teste::GatewayGravador gw;
  controleviagens::Grava(v, g, false);
  int apagados = 0, inseridos = 0, atualizados = 0, outros = 0;
  // Statements are sorted by table name and first word. One that does not name the vehicle table
  // counts as other, so an update of the unchanged trip header would fail the test too.
  for (const auto& s : gw.escritas) {
    const bool doVeiculo = s.find("controleviagens_veiculo") != std::string::npos;
    if (!doVeiculo) ++outros;
    else if (s.starts_with("DELETE")) ++apagados;
    else if (s.starts_with("INSERT")) ++inseridos;
    else if (s.starts_with("UPDATE")) ++atualizados;
  }
  EXPECT_EQ(apagados, 1);
  EXPECT_EQ(inseridos, 1);
  EXPECT_EQ(atualizados, 1);
  EXPECT_EQ(outros, 0) << "unchanged items write nothing";

  const std::string veiculos_sql = "controleviagens_veiculo WHERE cvv_cd_controleviagens = " + c;
  // Vehicles B and C remain. The two checks that follow make sure the missing row is A's and that
  // B was updated in place and not deleted and inserted again.
  EXPECT_EQ(Conta(veiculos_sql), 2);
  EXPECT_EQ(Conta(veiculos_sql + " AND cvv_cd_cvv = " + removido), 0);
  EXPECT_EQ(Conta(veiculos_sql + " AND cvv_cd_cvv = " + mantido + " AND cvv_fl_principal = 'S'"), 1)
      << "kept in place, with its key";
  // The driver shares its key with the kept vehicle row; pairing by key alone could have taken one
  // for the other.
  EXPECT_EQ(Conta("controleviagens_motorista WHERE cvm_cd_cvm = " + mantido), 1);
}

// Each case adds one faulty item to an otherwise complete trip and expects the save to be refused
// as a whole, with the trip's general message and a detail saying what is wrong.
TEST_F(ControleViagensTest, ARefusedItemWritesNothingAndAFuellingNeedsItsJoinedValues) {
  const struct {
    const char* classe;
    LinhaGrade linha;
  } casos[] = {
      // Without a goods quantity.
      {"TControleViagensMercadoria", {{"NOMEPRODUTO", "ADUBO"}, {"UNIDADE", 1}}},
      // The fuelling's joined date missing: its values must be there before the item validates.
      {"TControleViagensAbastecimento",
       {{"CODABASTECIMENTO", 1}, {"VALORTOTAL", Variant(300.0)}, {"LITRAGEM", Variant(5.0)}, {"KMVEICULO", 1.0}}},
  };
  // Taken before the loop, so one comparison at the end covers both cases.
  const auto antes = Conta("controleviagens WHERE con_cd_empresa = " + std::to_string(empresa_));
  for (const auto& caso : casos) {
    TControleViagens v;
    Cabecalho(v);
    auto g = TodasAsGrades();
    // Kept in its own variable because the grid list stores only the pointer, which must hold
    // until Grava returns.
    auto ruim = Grade(caso.classe, {caso.linha});
    // Added after the complete grids, so the refusal comes when valid items are already at hand;
    // none of those may be written either.
    g.grades.emplace_back(caso.classe, ruim.get());
    try {
      controleviagens::Grava(v, g.grades, true);
      // Reached only when nothing was thrown: without it, an accepted item would pass through the
      // try block unnoticed.
      ADD_FAILURE() << caso.classe << " was accepted";
    } catch (const qv::core::AppError& e) {
      EXPECT_EQ(e.Mensagem(), "Erro no preenchimento do Controle de Viagens") << caso.classe;
      EXPECT_FALSE(e.Detalhe().empty());
    }
  }
  EXPECT_EQ(Conta("controleviagens WHERE con_cd_empresa = " + std::to_string(empresa_)), antes);
  // Vehicle A is in the valid part of both trips, so a row for it would mean that part had been
  // written before the refusal.
  EXPECT_EQ(Conta("controleviagens_veiculo WHERE cvv_cd_veiculo = " + std::to_string(veiculoA_)), 0);
}

TEST_F(ControleViagensTest, TripNumbersGrowPerCompanyAlsoFromTwoWorkstationsAtOnce) {
  // Trips saved by each of the two workstations, twelve in all.
  constexpr int kPorEstacao = 6;
  // The trips have no items: only the numbering is tested here, and the saves of both stations run
  // against each other for the company's next number.
  const auto erros = qv::core::teste::DuasEstacoes(kPorEstacao, [&] {
    TControleViagens v;
    Cabecalho(v);
    controleviagens::Grava(v, {}, true);
  });
  // One error text for each station; both empty means that no save failed.
  EXPECT_EQ(erros, (std::vector<std::string>{"", ""}));
  const std::string e = std::to_string(empresa_);
  // Joins the count of different numbers, the lowest and the highest. The expected "12/1/12"
  // leaves room for neither a repeated number nor a gap.
  EXPECT_EQ(Valor("SELECT count(DISTINCT con_cd_codigo_externo) || '/' || min(con_cd_codigo_externo) || '/' || "
                  "max(con_cd_codigo_externo) FROM controleviagens WHERE con_cd_empresa = " + e),
            std::to_string(2 * kPorEstacao) + "/1/" + std::to_string(2 * kPorEstacao));

  OutraEmpresa();
  // Held in a variable until the test ends, so the save and the query below run as the other
  // company.
  auto troca = TrocaEmpresa(empresa_ + 1);
  TControleViagens outra;
  Cabecalho(outra);
  const auto codigo = controleviagens::Grava(outra, {}, true);
  // The first company has reached 12 by now, so a 1 here shows that each company has its own
  // count.
  EXPECT_EQ(Valor("SELECT con_cd_codigo_externo FROM controleviagens WHERE con_cd_controleviagens = " +
                  std::to_string(codigo)),
            "1");
}

// Links a CT-e, tries to replace it, then clears the link with 0 and links another. The same key
// is refused the first time and accepted the second, so the clearing in between is what makes the
// difference.
TEST_F(ControleViagensTest, ATripHoldingACteRefusesAnotherAndAcceptsZero) {
  const auto codigo = std::to_string(NovaViagem());
  // Inserted directly, since the trip only needs a CT-e row to point at. RETURNING hands back the
  // key, while 4321 is its number.
  const auto cte = qvtest::ownerSql(*env_, "INSERT INTO cte (cte_cd_empresa, cte_cd_nct) VALUES (" +
                                               std::to_string(empresa_) + ", 4321) RETURNING cte_cd_cte");
  ASSERT_EQ(cte.size(), 1u);
  // Reads the trip anew each time, so every attempt starts from what is stored and not from an
  // earlier change.
  auto grava = [&](const std::string& valor) {
    TControleViagens v;
    EXPECT_TRUE(v.Read(codigo));
    v.SetCampo("CODCTE", Variant(std::stoll(valor)));
    v.Atualiza();
  };
  grava(cte[0][0]);
  {
    TControleViagens v;
    ASSERT_TRUE(v.Read(codigo));
    // The trip stores the CT-e's key; the number is joined in when it is read.
    EXPECT_EQ(v.GetCampo("NUMEROCTE").AsString(), "4321");
  }
  // Emptied so that the text searched for next can only come from this refusal.
  mensagens_.clear();
  EXPECT_ANY_THROW(grava("999999"));
  EXPECT_NE(mensagens_.find("Este Controle de Viagens já possui um CT-e vinculado"), std::string::npos) << mensagens_;
  // The refused attempt left the first link in place.
  EXPECT_EQ(Valor("SELECT con_cd_codigo_cte FROM controleviagens WHERE con_cd_controleviagens = " + codigo), cte[0][0]);
  // Cancelling the CT-e writes 0; then another may be linked.
  grava("0");
  grava("999999");
  EXPECT_EQ(Valor("SELECT con_cd_codigo_cte FROM controleviagens WHERE con_cd_controleviagens = " + codigo), "999999");
  mensagens_.clear();
  // Removed at the end; by now the trip points to the other key.
  qvtest::ownerSql(*env_, "DELETE FROM cte WHERE cte_cd_cte = " + cte[0][0]);
}

}  // namespace
}  // namespace qv::frota::teste

namespace qv::frota::teste {
namespace {

// Invoicing, against the server: the title as the receivables keep it and the trips marked with its
// key; a trip invoiced already is refused by the action, and a forged second batch by the server.
class FaturamentoViagensTest : public ControleViagensTest {
 protected:
  // A trip with no items, for `destinatario` (the fixture's when empty), of `total`.
  std::int64_t Viagem(const char* total, const std::string& destinatario = {}) {
    TControleViagens v;
    Cabecalho(v);
    // The amount is parsed from text into the money type, so values such as 100.10, which a binary
    // fraction cannot hold exactly, keep their cents.
    v.SetCampo("TOTAL", Variant(*qv::data::Currency::Parse(total)));
    if (!destinatario.empty()) v.SetCampo("CODDESTINATARIO", Variant(std::stoll(destinatario)));
    return controleviagens::Grava(v, {}, true);
  }
  // Reads the columns straight from the table, so the checks do not depend on the record class
  // under test.
  std::string Trip(std::int64_t codigo, const char* colunas) {
    return Valor(std::string("SELECT ") + colunas + " FROM controleviagens WHERE con_cd_controleviagens = " +
                 std::to_string(codigo));
  }
  // Puts the title's fields in one text parted by bars, so a single comparison covers them all.
  // Rounding fixes two decimals, which makes 500 read as "500.00".
  std::string Titulo(std::int64_t titulo) {
    return Valor("SELECT round(tre_vl_titulo_receber, 2) || '|' || tre_cd_documentogerador || '|' || tre_fl_tipodocumento || '|' || "
                 "tre_fl_status || '|' || tre_ds_numero_titulo || '|' || tre_ds_titulo_receber || '|' || tre_dt_vencimento "
                 "|| '|' || tre_cd_cliente FROM titulo_receber WHERE tre_cd_titulo_receber = " + std::to_string(titulo));
  }
};

TEST_F(FaturamentoViagensTest, OneTripBecomesOneTitleOnceAndTheServerRefusesASecondBatch) {
  // Thirty days from the invoicing day.
  EXPECT_EQ(controleviagens::VencimentoProposto(Date(2025, 1, 15)), Date(2025, 2, 14));
  const auto codigo = Viagem("500.00");
  const std::string externo = Trip(codigo, "con_cd_codigo_externo");
  // A second workstation holds the trip as it stood before the invoicing.
  TControleViagens velha;
  ASSERT_TRUE(velha.TClasseBase::Read(std::to_string(codigo)));
  const auto titulo = controleviagens::Fatura(codigo, Date(2025, 2, 14));
  ASSERT_GT(titulo, 0);
  // The title carries the trip's key as its document and the trip's number both as its own number
  // and in its description; the client is the trip's recipient.
  EXPECT_EQ(Titulo(titulo), "500.00|" + std::to_string(codigo) + "|2|A|" + externo +
                                "|REFERENTE AO CONTROLE DE VIAGENS: " + externo + "|2025-02-14|" + destinatario_);
  // The link is kept on both sides: the trip is flagged and holds the title's key, just as the
  // title holds the trip's.
  EXPECT_EQ(Trip(codigo, "con_fl_faturado || '|' || con_cd_faturamento"), "S|" + std::to_string(titulo));

  try {
    controleviagens::Fatura(codigo, Date(2025, 2, 14));
    ADD_FAILURE() << "invoiced twice";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Controle de viagem já faturado!");
    EXPECT_TRUE(e.EhRecusa()) << "the window shows it as a warning";
  }
  // It judged the trip from its stale copy and sends a title and the trip's update.
  const std::string antes = Valor("SELECT count(*) FROM titulo_receber WHERE tre_cd_empresa = " +
                                  std::to_string(empresa_));
  // Cleared so that only messages of the second batch are searched.
  mensagens_.clear();
  std::string recusa;
  try {
    // The title and the trip's update go in one batch, so refusing the update has to undo the
    // title as well; the count compared at the end shows whether it did.
    qv::finance::receber::EmLoteRepassando("TContolreViagens", [&] {
    qv::finance::TTituloReceber t;
    t.SetCampo("VALOR", Variant(500.0));
    t.SetCampo("VENCIMENTO", Variant(Date(2025, 2, 14)));
    t.SetCampo("DATATITULO", Variant(Date(2025, 1, 15)));
    t.SetCampo("CODCLIENTE", Variant(std::stoll(destinatario_)));
    t.SetCampo("NUMEROTITULO", Variant(externo));
    t.SetCampo("DESCRICAO", Variant("REFERENTE AO CONTROLE DE VIAGENS: " + externo));
    t.SetCampo("STATUS", Variant("A"));
    t.SetCampo("TIPODOCUMENTO", Variant("2"));
    t.SetCampo("CODDOCUMENTO", Variant(codigo));
    // The title goes first because the trip's CODFATURAMENTO takes its key.
    t.Insere();
    velha.SetCampo("FATURADO", Variant("S"));
    velha.SetCampo("CODFATURAMENTO", t.GetCampo("CODIGO"));
    velha.TClasseBase::Atualiza();
    });
  } catch (const std::exception& e) {
    // The server's text may come in the exception or in the collected messages, so both are
    // searched. If nothing is thrown, recusa stays empty and the check below fails.
    recusa = e.what() + mensagens_;
  }
  EXPECT_NE(recusa.find("Controle de viagem já faturado!"), std::string::npos) << recusa;
  mensagens_.clear();
  EXPECT_EQ(Valor("SELECT count(*) FROM titulo_receber WHERE tre_cd_empresa = " + std::to_string(empresa_)), antes);
  // The trip still points to the title of the first invoicing.
  EXPECT_EQ(Trip(codigo, "con_cd_faturamento"), std::to_string(titulo));
}

TEST_F(FaturamentoViagensTest, MarkedTripsOfOneClientMakeOneTitleOfTheirSum) {
  // 100.10, 200.20 and 0.05 add up to 300.35; a slip of one cent would show in the title's text.
  const std::vector<std::int64_t> trips{Viagem("100.10"), Viagem("200.20"), Viagem("0.05")};
  const auto titulo = controleviagens::FaturaVarios(trips, Date(2025, 2, 14));
  ASSERT_GT(titulo, 0);
  const std::string externo = Trip(trips.front(), "con_cd_codigo_externo");
  // The sum in money arithmetic, named after the first trip.
  EXPECT_EQ(Titulo(titulo), "300.35|" + std::to_string(trips.front()) + "|2|A|" + externo +
                                "|REFERENTE AO CONTROLE DE VIAGENS: " + externo + "|2025-02-14|" + destinatario_);
  // All the trips share one title key, although the title itself names only the first trip as its
  // document.
  for (auto t : trips) EXPECT_EQ(Trip(t, "con_fl_faturado || '|' || con_cd_faturamento"), "S|" + std::to_string(titulo));

  // Nothing to invoice when the marked trips sum 0; trips of two clients are refused and write nothing.
  EXPECT_EQ(controleviagens::FaturaVarios({Viagem("0.00")}, Date(2025, 2, 14)), 0);
  const auto outro = Pessoa("OUTRO CLIENTE");
  // The first trip is for the fixture's recipient and the second for the new one, which is the
  // only thing wrong with this selection.
  const std::vector<std::int64_t> misturadas{Viagem("10.00"), Viagem("20.00", outro)};
  try {
    controleviagens::FaturaVarios(misturadas, Date(2025, 2, 14));
    ADD_FAILURE() << "two clients in one title";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Selecione controles de viagem de um mesmo destinatário.");
    EXPECT_TRUE(e.EhRecusa()) << "the window shows it as a warning";
  }
  // Neither trip is marked, not even the first, which could have been invoiced alone.
  for (auto t : misturadas) EXPECT_EQ(Trip(t, "con_fl_faturado"), "N");
}

}  // namespace
}  // namespace qv::frota::teste

#include "reports/Consulta.h"
#include "reports/ConsultaViagens.h"

namespace qv::frota::teste {
namespace {

// The trip list: the company's trips only, the main vehicle's plate, the recipient's name, and the
// sender's name as a filter reaches it.
TEST_F(ControleViagensTest, TheTripListIsTheCompanysAndFindsATripBySendersName) {
  // The two trips differ in what the list has to cope with: this one has two vehicles and must
  // still appear once, the other has none and must not drop out.
  const auto comVeiculos = NovaViagem();
  const auto outroRemetente = Pessoa("TRANSPORTES ZEBU");
  TControleViagens v;
  Cabecalho(v);
  v.SetCampo("CODREMETENTE", Variant(std::stoll(outroRemetente)));
  const auto semVeiculos = controleviagens::Grava(v, {}, true);

  qv::data::DataSet lista;
  qv::reports::TConsulta q;
  // The query answers true when it finds rows; the last check of this test relies on false for
  // none.
  ASSERT_TRUE(qv::reports::ConsultaControleViagens(q, lista));
  ASSERT_EQ(lista.RecordCount(), 2);
  const std::vector<std::string> colunas{"CODIGO",     "CODIGOEXTERNO",    "PLACA",     "DATA",
                                         "CODREMETENTE", "NOMEREMETENTE",  "CODDESTINATARIO", "NOMEDESTINATARIO",
                                         "TOTAL",      "NUMEROCTE",        "FATURADO",  "MERCADORIAPROPRIA"};
  // Asserted before the loop, which reads the expected names by the same index and would run past
  // their end if the list had more columns.
  ASSERT_EQ(lista.FieldCount(), static_cast<int>(colunas.size()));
  for (int i = 0; i < lista.FieldCount(); ++i) EXPECT_EQ(lista.Fields(i).FieldName(), colunas[i]);
  // Moves to the trip's row; the field checks that follow read the current row.
  ASSERT_TRUE(lista.Locate("CODIGO", {Variant(comVeiculos)}));
  EXPECT_EQ(lista.FieldByName("PLACA").AsString(), "QVT-1A11") << "the main vehicle";
  EXPECT_EQ(lista.FieldByName("NOMEDESTINATARIO").AsString(), "DESTINATARIO");
  EXPECT_EQ(lista.FieldByName("NOMEREMETENTE").AsString(), "REMETENTE");
  // A trip without a CT-e may show its number as empty or as 0, and both are accepted.
  EXPECT_TRUE(lista.FieldByName("NUMEROCTE").AsString().empty() || lista.FieldByName("NUMEROCTE").AsString() == "0");
  ASSERT_TRUE(lista.Locate("CODIGO", {Variant(semVeiculos)}));
  // Without vehicles there is no main one, so the plate is empty but the trip is still listed.
  EXPECT_EQ(lista.FieldByName("PLACA").AsString(), "");

  qv::data::DataSet achadas;
  qv::reports::TConsulta porNome;
  // The text is only the last word of the sender's name, so a match shows that the filter finds a
  // part of it. The other trip's sender does not contain it.
  porNome.SetFiltro("TControleViagens.NOMEREMETENTE", qv::core::tcLike, Variant("ZEBU"));
  ASSERT_TRUE(qv::reports::ConsultaControleViagens(porNome, achadas));
  ASSERT_EQ(achadas.RecordCount(), 1);
  EXPECT_EQ(achadas.FieldByName("CODIGO").AsInteger(), semVeiculos);

  // Another company's session sees none of them.
  OutraEmpresa();
  // From here on the session is the other company's, which has no trips of its own, so the list
  // has to come back empty.
  auto troca = TrocaEmpresa(empresa_ + 1);
  qv::data::DataSet alheias;
  qv::reports::TConsulta outra;
  EXPECT_FALSE(qv::reports::ConsultaControleViagens(outra, alheias));
}

}  // namespace
}  // namespace qv::frota::teste
