// The manifest record against the local application server and PostgreSQL: a manifest with items
// of every kind written in one batch and read back in one request, an edit that touches only the
// rows that changed, a refused child that writes nothing, seals added at once from two
// workstations, the numbering and the environment filter.
#include "fiscal/mdfe/registro/MDFe.h"

#include <algorithm>
#include <functional>
#include <fstream>
#include <map>
#include <sstream>
#include <set>

#include "core/base/Erros.h"
#include "core/data/tests/GradeTeste.h"
#include "platform/data/DateTime.h"
#include "reports/Consulta.h"
#include "registers/tests/RegistersTeste.h"

namespace qv::mdfe::teste {
namespace {

using qv::core::TListaObjetos;
using qv::core::teste::GravaLote;
using qv::core::teste::LinhaGrade;
using qv::data::Date;
using qv::data::DateTime;
using qv::data::Time;
using qv::data::Variant;

// The other environment is worked out below as 3 - kAmbiente, so this value has to stay 1 or 2:
// with 2 here, the other one is 1.
constexpr int kAmbiente = 2;
using Grades = std::vector<std::pair<const char*, std::unique_ptr<qv::data::DataSet>>>;

// Fixture of the manifest tests. It registers the MDF-e classes and makes the reports' environment
// source answer with ambiente_, so the records, the numbering and the searches of a test agree on
// one environment. The helpers build a manifest in layers: Cabecalho fills the header, Planas and
// Mestres make the grids, Arvora hands them to the record and Grava saves it.
class MDFeServidorTest : public qv::registers::teste::RegistersDbTest {
 protected:
  void SetUp() override {
    RegistersDbTest::SetUp();
    // A skip or fatal failure in the base's SetUp returns to this body and does not leave it, so
    // the check is needed before anything here relies on the base's state.
    if (HasFatalFailure() || IsSkipped()) return;
    RegistraClassesMDFe();
    // The lambda reads ambiente_ at the time of the call and not now. A test can therefore change
    // the member halfway and have the next query see the other environment, as the numbering test
    // does.
    qv::reports::TConsulta::SetFonteAmbiente([this](qv::reports::TAmbienteDocumento) { return ambiente_; });
  }

  void TearDown() override {
    // Rows are removed only if dao_ was set. An error in the deletion is swallowed so that the
    // environment source is still reset and the base's TearDown still runs.
    if (dao_) {
      const std::string e = std::to_string(empresa_);
      try {
        // The manifests and CT-es went through authorisation: only the owner's road takes them away, and
        // their lines with them.
        qvtest::ownerSqlSemGuarda(*env_, "DELETE FROM mdfe WHERE mdf_cd_empresa = " + e +
                                             "; DELETE FROM cte WHERE cte_cd_empresa = " + e);
      } catch (...) {
      }
    }
    // The installed source holds this fixture's address. It is replaced by an empty one before the
    // fixture is destroyed, or a later query would call into a dead object.
    qv::reports::TConsulta::SetFonteAmbiente({});
    RegistersDbTest::TearDown();
  }

  // What the window's header holds for a manifest of number `numero` and modal `modal`.
  void Cabecalho(TMDFe& m, int numero = 1, int modal = 3) {
    m.SetCampo("NUMERO", Variant(numero));
    m.SetCampo("SERIE", Variant(1));
    for (const char* campo : {"DATAHORAEMISSAO", "DATAHORASAIDA"})
      m.SetCampo(campo, Variant(DateTime(Date(2026, 12, 1), Time(10, 30, 0))));
    // Taken from ambiente_ and not from the constant, so a manifest built after a test switches
    // environment belongs to the new one.
    m.SetCampo("AMBIENTE", Variant(ambiente_));
    m.SetCampo("TIPOEMITENTE", Variant(1));
    // Modal 3 is the default because the waterway rows of Planas are read back with it; a manifest
    // of modal 1 reads none of them.
    m.SetCampo("TIPOMODALIDATE", Variant(modal));
    for (const char* campo : {"CODMUNINI", "CODMUNFIM"}) m.SetCampo(campo, Variant(municipio_));
    m.SetCampo("VALORCARGA", Variant(1500.0));
  }

  // An empty list of rows gives a grid that has the class's fields and no records, which the
  // editing test then fills from the lists it has read.
  std::unique_ptr<qv::data::DataSet> Grade(const char* classe, const std::vector<LinhaGrade>& linhas) {
    return qv::core::teste::GradeDaClasse(classe, linhas);
  }
  // Builds one child record outside a grid, for the lists that Mestres passes beside the parent
  // grids.
  static std::shared_ptr<qv::core::TClasseBase> Item(const char* classe, const LinhaGrade& campos) {
    std::shared_ptr<qv::core::TClasseBase> o = qv::core::TRegistroClasses::CriaOuGenerica(classe);
    for (const auto& [c, v] : campos) o->SetCampo(c, v);
    return o;
  }

  // Inserts a CT-e directly and returns its key, for the manifest's CODCTE to point to. The access
  // key of 44 threes is the same one that Mestres writes in CHAVECTE, and the number comes back
  // through the join when the manifest is read.
  std::int64_t NovoCte(int numero) {
    const auto r = qvtest::ownerSql(*env_, "INSERT INTO cte (cte_cd_empresa, cte_cd_nct, cte_ds_chave) VALUES (" +
                                               std::to_string(empresa_) + ", " + std::to_string(numero) + ", '" +
                                               std::string(44, '3') + "') RETURNING cte_cd_cte");
    return std::stoll(r.front().front());
  }

  // The plain grids: one row of each kind (two vehicles).
  Grades Planas() {
    // The order counts: the refusal test reaches the vehicles as g[1]. The eleven classes give
    // twelve rows, since the vehicle has two, and the write count of the first test depends on
    // that total.
    Grades g;
    auto add = [&](const char* classe, std::vector<LinhaGrade> linhas) { g.emplace_back(classe, Grade(classe, linhas)); };
    add("TMDFeNFe", {{{"CHAVENFETERCEIROS", std::string(44, '4')}, {"EMISSAO", 2}}});
    add("TMDFeVeiculo", {{{"CODVEICULO", 901}, {"PRINCIPAL", "S"}}, {{"CODVEICULO", 902}, {"PRINCIPAL", "N"}}});
    add("TMDFePercurso", {{{"CODUF", 32}}});
    add("TMDFeMotorista", {{{"CODMOTORISTA", 77}}});
    // One CNPJ is all digits and the other has letters, so a conversion to a number anywhere
    // between the grid and the table would show when the row is read back.
    add("TMDFeValePedagio", {{{"CNPJFORNECEDOR", "11222333000181"},
                              {"CNPJRESPOSANVEL", "A1B2C3D4000199"},
                              {"VALORVALEPEDAGIO", Variant(35.5)},
                              {"TIPO", 1}}});
    add("TMDFeProdutoPredominante", {{{"TIPOCARGA", 5}, {"DESCRICAOPRODUTO", "ADUBO"}, {"INFORMALOTACAO", "N"}}});
    add("TMDFeAquaviario", {{{"IRIN", "PP1234"},
                             {"TIPOEMBARCACAO", 1},
                             {"CODIGOEMBARCACAO", "E1"},
                             {"NOMEEMBARCACAO", "NAVIO"},
                             {"NUMEROVIAGEM", 10},
                             {"CODIGOPORTOEMBARQUE", "BRVIX"},
                             {"CODIGOPORTODESEMBARQUE", "BRSSZ"}}});
    add("TMDFeTerminais", {{{"CODIGOTERMINAL", "T1"}, {"NOME", "TERMINAL"}, {"TIPO", 1}}});
    add("TMDFeEmbarcacaoComboio", {{{"IDENTIFICACAO", 1}, {"BALSA", "BALSA 1"}}});
    add("TMDFeUnidadeCarga", {{{"IDENTIFICACAO", "UC1"}, {"TIPO", 1}}});
    add("TMDFeUnidadeTransporte", {{{"IDENTIFICACAO", "UT1"}, {"TIPO", 1}}});
    return g;
  }

  // The parent grids with the children of the whole manifest, tied by control numbers.
  struct Arvore {
    // The parent grids are owned here, while the children of all three parents travel together in
    // one vector of lists. The structure must live until the preencheItens calls have read it.
    std::unique_ptr<qv::data::DataSet> ctes, seguros, pagamentos;
    std::vector<TListaObjetos> filhos;
  };
  // Builds the three parents and their children. A child finds its parent by control number, not
  // by key, because no keys exist yet: the CT-e has CONTROLE 1 and its unit repeats that 1, then
  // the unit has CONTROLEUNITARIO 7 and its seals carry CONTROLE 7.
  Arvore Mestres(std::int64_t cte, std::vector<std::string> lacres = {"L1", "L2"}) {
    Arvore a;
    a.ctes = Grade("TMDFeCTe", {{{"CODCTE", cte}, {"NUMEROCTE", 55}, {"CHAVECTE", std::string(44, '3')},
                                 {"CONTROLE", 1}}});
    a.seguros = Grade("TMDFeSeguro", {{{"TIPOPESSOARESPSEGURO", 1}, {"CNPJSEGURADORA", "A1B2C3D4000199"},
                                       {"CONTROLE", 1}}});
    a.pagamentos = Grade("TMDFeFormaPagamentoFrete", {{{"TIPOPESSOARESPAGFRETE", 1}, {"CONTROLE", 1}}});
    // The unit stands in the middle of the tree and so has two numbers: CONTROLE points up to the
    // CT-e and CONTROLEUNITARIO is what its seals point to.
    TListaObjetos unidades{Item("TMDFeCTeInfUnidadeTransp", {{"TIPOUNIDADETRANSPORTE", 1},
                                                             {"INDICADORUNITTRANSP", "ABC1234"},
                                                             {"CONTROLE", 1},
                                                             {"CONTROLEUNITARIO", 7}})};
    TListaObjetos selos;
    for (const auto& l : lacres)
      selos.push_back(Item("TMDFeCTeLacreUnidadeTransp", {{"NUMEROLACRE", l}, {"CONTROLE", 7}}));
    // A seal of a unit that is not there: left out of the tree.
    selos.push_back(Item("TMDFeCTeLacreUnidadeTransp", {{"NUMEROLACRE", "ORFAO"}, {"CONTROLE", 99}}));
    // The position of each list matters to the tests: 0 dangerous goods, 1 units, 2 seals, 3
    // endorsements, 4 payment components, 5 instalments. The editing test builds its own vector in
    // the same order and changes index 2, and the refusal test spoils index 3.
    a.filhos = {
        {Item("TMDFeCTeDadosProdPerigosos", {{"NUMEROONU", "1203"}, {"QUANTTOTALPROD", "10"}, {"CONTROLE", 1}})},
        unidades,
        selos,
        {Item("TMDFeSeguroAverbacao", {{"NUMEROAVERBACAO", "AV-1"}, {"CONTROLE", 1}})},
        {Item("TMDFeFormaPagamentoFreteComponente", {{"TIPOCOMPONENTE", 1},
                                                     {"VALORCOMPONENTE", Variant(100.0)},
                                                     {"VALORTOTALCONTRATO", Variant(100.0)},
                                                     {"FORMAPAGAMENTOCOMPONENTE", 0},
                                                     {"VALORADIANTAMENTO", Variant(0.0)},
                                                     {"CONTROLE", 1}})},
        {Item("TMDFeFormaPagamentoFretePrazo", {{"NUMEROPARCELA", 1},
                                                {"VENCIMENTOPARCELA", Variant(Date(2027, 1, 10))},
                                                {"VALORPARCELA", Variant(100.0)},
                                                {"CONTROLE", 1}})},
    };
    return a;
  }

  // The same vector of children goes to all three parent calls, although the CT-e, the insurance
  // and the payment all use control number 1. The child's class therefore has to tell the parents
  // apart as well as its number.
  void Arvora(TMDFe& m, Grades& planas, Arvore& a) {
    for (auto& [classe, ds] : planas) m.preencheItens(classe, *ds);
    m.preencheItensCTE("TMDFeCTe", *a.ctes, a.filhos);
    m.preencheItensSeguro("TMDFeSeguro", *a.seguros, a.filhos);
    m.preencheItensFormaPagamentoFrete("TMDFeFormaPagamentoFrete", *a.pagamentos, a.filhos);
  }

  // The key is drawn before the items are filled, since they refer to the manifest by it, and the
  // insert comes last, with the whole tree in memory. Returns the manifest's key, or 0 if the
  // field holds no integer.
  std::int64_t Grava(TMDFe& m, Grades& planas, Arvore& a) {
    m.RodaGenerator();
    Arvora(m, planas, a);
    m.Insere();
    return m.GetCampo("CODIGO").TryInt64().value_or(0);
  }

  // A bare manifest row with just what the numbering looks at: company, environment, series and
  // number. The other columns keep their database defaults.
  void Documento(int serie, int numero, int ambiente) {
    Executa({"INSERT INTO mdfe (mdf_cd_empresa, mdf_fl_ambiente, mdf_cd_serie, mdf_cd_nmdfe) VALUES (" +
             std::to_string(empresa_) + ", " + std::to_string(ambiente) + ", " + std::to_string(serie) + ", " +
             std::to_string(numero) + ")"});
  }

  // The environment in force for the running test; SetUp's source and Cabecalho both read it.
  int ambiente_ = kAmbiente;
};

// Saves a full manifest, then reads it into a second object, so what is compared comes from the
// database and not from the object that was saved.
TEST_F(MDFeServidorTest, AManifestWithItemsOfEveryKindIsWrittenInOneBatchAndReadBackInOneRequest) {
  const auto cte = NovoCte(55);
  TMDFe m;
  Cabecalho(m);
  auto planas = Planas();
  auto arvore = Mestres(cte);
  std::int64_t codigo = 0;
  {
    // The recorder lives for this block alone, so the count covers the save and not the checks
    // that follow. It adds up as 1 manifest + 12 plain rows + 3 parents + 1 dangerous goods + 1
    // unit + 2 seals + 1 endorsement + 1 component + 1 instalment = 23.
    qv::core::teste::GatewayGravador gw;
    codigo = Grava(m, planas, arvore);
    // The manifest, 12 plain rows, 3 parents, dangerous goods, a unit with two seals (not the
    // orphan), an endorsement, a component and an instalment.
    EXPECT_EQ(gw.escritas.size(), 23u);
  }
  ASSERT_GT(codigo, 0);
  const std::string c = std::to_string(codigo);
  EXPECT_EQ(Valor("SELECT mdf_cd_modelo || '/' || mdf_fl_status || '/' || mdf_cd_formaemissao FROM mdfe WHERE "
                  "mdf_cd_mdf = " + c),
            "58/N/0")
      << "model, status and emission form set on insert";
  // The orphan has control number 99 while the one unit has 7, so it matches no parent and must be
  // dropped without an error.
  EXPECT_EQ(Conta("mdfe_cte_infunitransp_lacre WHERE mul_ds_numerolacre = 'ORFAO'"), 0);

  TMDFe lida;
  GravaLote gw;
  ASSERT_TRUE(lida.Read(c));
  ASSERT_EQ(gw.consultas.size(), 21u) << "the manifest's own select, then its 20 item kinds";
  // Starts at 1 because the manifest's own select is the first query; the twenty after it must
  // have gone together in the batch.
  for (std::size_t i = 1; i < gw.noLote.size(); ++i) EXPECT_TRUE(gw.noLote[i]) << gw.consultas[i];
  // Nineteen lists, which with the single waterway record checked below make the twenty item kinds
  // counted above. A failure prints the index in this table.
  const std::pair<const TListaObjetos*, std::size_t> tamanhos[] = {
      {&lida.Cte, 1},
      {&lida.Seguro, 1},
      {&lida.NFe, 1},
      {&lida.Veiculo, 2},
      {&lida.Percurso, 1},
      {&lida.Motorista, 1},
      {&lida.ValePedagio, 1},
      {&lida.ListCteInfUnidadeTransp, 1},
      {&lida.ListCteProdPerigosos, 1},
      {&lida.ListSeguroAverbacao, 1},
      {&lida.ListLacreUnidadeTransp, 2},
      {&lida.ProdutoPredominante, 1},
      {&lida.FormaPagamentoFrete, 1},
      {&lida.ListFormaPagamentoFreteComponente, 1},
      {&lida.ListFormaPagamentoFretePrazo, 1},
      {&*lida.ListTerminais, 1},
      {&*lida.ListEmbarcacaoComboio, 1},
      {&*lida.ListUnidadeCarga, 1},
      {&*lida.ListUnidadeTransporte, 1},
  };
  for (std::size_t i = 0; i < std::size(tamanhos); ++i) EXPECT_EQ(tamanhos[i].first->size(), tamanhos[i].second) << i;
  ASSERT_TRUE(lida.Aquaviario);
  EXPECT_EQ(lida.Aquaviario->GetCampo("NOMEEMBARCACAO").AsString(), "NAVIO");
  // The grandchildren are read by the manifest's code through their parents, and carry their keys.
  const auto unidade = lida.ListCteInfUnidadeTransp.front()->GetCampo("CODIGO");
  // The save turned control numbers into keys: both seals must now hold the key of the unit, and
  // the unit that of its CT-e link.
  for (const auto& s : lida.ListLacreUnidadeTransp) EXPECT_EQ(s->GetCampo("CODINFUNITRANSP").TryInt64(), unidade.TryInt64());
  EXPECT_EQ(lida.ListCteInfUnidadeTransp.front()->GetCampo("CODMDFECTE").TryInt64(),
            lida.Cte.front()->GetCampo("CODIGO").TryInt64());
  EXPECT_EQ(lida.Cte.front()->GetCampo("NUMEROCTE").AsInteger(), 55) << "joined from the CT-e";
  EXPECT_EQ(lida.ValePedagio.front()->GetCampo("CNPJRESPOSANVEL").AsString(), "A1B2C3D4000199")
      << "an alphanumeric CNPJ kept as text";

  // A road manifest reads no waterway data.
  Executa({"UPDATE mdfe SET mdf_cd_modalidade = 1 WHERE mdf_cd_mdf = " + c});
  // The update changed just the modal column and the waterway rows are still in their tables, so
  // their absence here is decided by the read, from the modal.
  TMDFe rodo;
  ASSERT_TRUE(rodo.Read(c));
  EXPECT_FALSE(rodo.Aquaviario);
  EXPECT_FALSE(rodo.ListTerminais.has_value());
}

// Edits a saved manifest the way a window does: read it, snapshot the grids, change them, hand
// them back and update. The writes are recorded to prove that the update works from the difference
// between the snapshot and the present grids.
TEST_F(MDFeServidorTest, ReplacingOneVehicleAndASealTouchesOnlyThoseRows) {
  const auto cte = NovoCte(56);
  TMDFe m;
  Cabecalho(m);
  auto planas = Planas();
  auto arvore = Mestres(cte);
  const auto codigo = Grava(m, planas, arvore);
  TMDFe v;
  ASSERT_TRUE(v.Read(std::to_string(codigo)));

  // The window's grids as read, snapshotted when editing starts.
  std::map<std::string, std::unique_ptr<qv::data::DataSet>> grades;
  // Keeps the grid in the map and returns a reference to it, because the same dataset is used
  // twice: first for the snapshot, then, once edited, for the new state.
  auto grade = [&](const char* classe, const TListaObjetos& lista) -> qv::data::DataSet& {
    auto& ds = grades[classe] = Grade(classe, {});
    qv::core::TClasseBase::ListToClientDataSet(lista, *ds);
    return *ds;
  };
  // The waterway kinds are not handed back in this edit. The expected writes below contain no
  // deletion for them, so a kind that was not snapshotted must be left as it is.
  const std::pair<const char*, const TListaObjetos*> planos[] = {
      {"TMDFeNFe", &v.NFe},           {"TMDFeVeiculo", &v.Veiculo},     {"TMDFePercurso", &v.Percurso},
      {"TMDFeMotorista", &v.Motorista}, {"TMDFeValePedagio", &v.ValePedagio},
      {"TMDFeProdutoPredominante", &v.ProdutoPredominante}};
  // The snapshots must be taken before the first change to a grid. A row deleted earlier would be
  // missing from both states, and the update would have nothing to tell it that the row must go.
  for (const auto& [classe, lista] : planos) v.preencheItensOld(classe, grade(classe, *lista));
  std::vector<TListaObjetos> filhos = {v.ListCteProdPerigosos, v.ListCteInfUnidadeTransp, v.ListLacreUnidadeTransp,
                                       v.ListSeguroAverbacao, v.ListFormaPagamentoFreteComponente,
                                       v.ListFormaPagamentoFretePrazo};
  v.preencheItensOldCTE(grade("TMDFeCTe", v.Cte), filhos);
  v.preencheItensOldSeguro(grade("TMDFeSeguro", v.Seguro), filhos);
  v.preencheItensOldFormaPagamentoFrete(grade("TMDFeFormaPagamentoFrete", v.FormaPagamentoFrete), filhos);

  // The second vehicle goes and another comes; the first seal goes and a new one comes.
  auto& veiculos = *grades["TMDFeVeiculo"];
  // The last row read is expected to be vehicle 902; the check further down that 901 is still
  // there relies on it.
  veiculos.Last();
  const std::string removido = veiculos.FieldByName("CODIGO").AsString();
  veiculos.Delete();
  veiculos.Append();
  veiculos.FieldByName("CODVEICULO").SetValue(Variant(903));
  veiculos.FieldByName("PRINCIPAL").SetValue(Variant("N"));
  veiculos.Post();
  auto& selos = filhos[2];
  // The key is kept before the erase, as it is needed later to prove that this very row has gone
  // from the table.
  const auto selo = selos.front()->GetCampo("CODIGO").AsString();
  selos.erase(selos.begin());
  // The new seal has no CODIGO, which marks it as a row to insert, and it is tied by the 7 that
  // Mestres gave the unit.
  selos.push_back(Item("TMDFeCTeLacreUnidadeTransp", {{"NUMEROLACRE", "L3"}, {"CONTROLE", 7}}));

  for (const auto& [classe, lista] : planos) v.preencheItens(classe, *grades[classe]);
  v.preencheItensCTE("TMDFeCTe", *grades["TMDFeCTe"], filhos);
  v.preencheItensSeguro("TMDFeSeguro", *grades["TMDFeSeguro"], filhos);
  v.preencheItensFormaPagamentoFrete("TMDFeFormaPagamentoFrete", *grades["TMDFeFormaPagamentoFrete"], filhos);
  std::vector<std::string> feitas;
  {
    qv::core::teste::GatewayGravador gw;
    v.Atualiza();
    // Reduces each statement to its verb and table. An insert or delete on any table not foreseen
    // becomes "other" and breaks the comparison, so a needless rewrite of the CT-e link or of the
    // insurance would be caught.
    for (const auto& s : gw.escritas) {
      const auto verbo = s.substr(0, s.find(' '));
      if (verbo == "UPDATE") continue;  // unchanged rows may be rewritten; no row is added or lost by it
      feitas.push_back(verbo + (s.find("mdfe_veiculo") != std::string::npos                  ? " mdfe_veiculo"
                                : s.find("mdfe_cte_infunitransp_lacre") != std::string::npos ? " lacre"
                                                                                             : " other"));
    }
  }
  // Sorted because the order of the writes is not what is being tested.
  std::sort(feitas.begin(), feitas.end());
  EXPECT_EQ(feitas, (std::vector<std::string>{"DELETE lacre", "DELETE mdfe_veiculo", "INSERT lacre",
                                              "INSERT mdfe_veiculo"}));
  const std::string c = std::to_string(codigo);
  EXPECT_EQ(Conta("mdfe_veiculo WHERE mdv_cd_mdfe = " + c), 2);
  EXPECT_EQ(Conta("mdfe_veiculo WHERE mdv_cd_mdv = " + removido), 0);
  EXPECT_EQ(Conta("mdfe_veiculo WHERE mdv_cd_veiculo = 901 AND mdv_cd_mdfe = " + c), 1);
  EXPECT_EQ(Conta("mdfe_cte_infunitransp_lacre WHERE mul_cd_munitransplacre = " + selo), 0);
  EXPECT_EQ(Conta("mdfe_cte_infunitransp_lacre WHERE mul_ds_numerolacre = 'L3'"), 1);
  EXPECT_EQ(Conta("mdfe_cte WHERE mde_cd_mdfe = " + c), 1) << "the CT-e link is kept, not copied";
}

// Each case spoils one field of an otherwise valid manifest. The error may come while the lists
// are filled or at the insert; both steps are inside Grava, and in both cases the database must be
// left as it was.
TEST_F(MDFeServidorTest, ARefusedItemOrChildStopsTheSaveAndWritesNothing) {
  const auto cte = NovoCte(57);
  const struct {
    const char* caso;
    std::function<void(Grades&, Arvore&)> estraga;
    const char* mensagem;  // empty: the save's own check
    const char* campo;
  } casos[] = {
      {"a vehicle without its flag",
       [](Grades& g, Arvore&) {
         // Index 1 is the vehicle grid of Planas, and its first row is vehicle 901.
         auto& v = *g[1].second;
         v.First();
         v.Edit();
         v.FieldByName("PRINCIPAL").SetValue(Variant());
         v.Post();
       },
       "Erro no preenchimento do MDF-e", "Veículo Principal"},
      {"an endorsement without its number",
       [](Grades&, Arvore& a) { a.filhos[3].front()->SetCampo("NUMEROAVERBACAO", Variant()); }, "",
       "Número Averbação"},
  };
  const auto antes = Conta("mdfe WHERE mdf_cd_empresa = " + std::to_string(empresa_));
  for (const auto& c : casos) {
    TMDFe m;
    Cabecalho(m);
    auto planas = Planas();
    auto arvore = Mestres(cte);
    c.estraga(planas, arvore);
    try {
      Grava(m, planas, arvore);
      ADD_FAILURE() << c.caso << " was accepted";
    } catch (const qv::core::AppError& e) {
      // The text is compared only where the case gives one. The detail must name the offending
      // field in both cases.
      if (*c.mensagem) EXPECT_EQ(e.Mensagem(), c.mensagem) << c.caso;
      EXPECT_NE(e.Detalhe().find(c.campo), std::string::npos) << c.caso << ": " << e.Mensagem() << e.Detalhe();
    }
    EXPECT_EQ(Conta("mdfe WHERE mdf_cd_empresa = " + std::to_string(empresa_)), antes) << c.caso;
    // The manifest already has its key although it was refused, because Grava draws it first; the
    // query can thus look for CT-e links left behind under that key.
    EXPECT_EQ(Conta("mdfe_cte WHERE mde_cd_mdfe = " + m.GetCampo("CODIGO").AsString()), 0) << c.caso;
  }
}

// Each run builds its own record and grids, so the stations share nothing but the database. The
// manifests are of modal 1 with no plain items, which leaves the competition to the keys of the
// CT-e tree.
TEST_F(MDFeServidorTest, TwoWorkstationsAddingSealsGetDistinctKeys) {
  const auto cte = NovoCte(58);
  const auto erros = qv::core::teste::DuasEstacoes(4, [&] {
    TMDFe m;
    Cabecalho(m, 1, 1);
    Grades planas;
    auto arvore = Mestres(cte, {"A", "B", "C"});
    Grava(m, planas, arvore);
  });
  // One text for each station, empty when it had no error. A duplicate key would appear here as a
  // database error.
  EXPECT_EQ(erros, (std::vector<std::string>{"", ""}));
  const std::string e = std::to_string(empresa_);
  // Two stations, four manifests each and three seals in each manifest: 2 x 4 x 3 = 24. The seals
  // are reached through unit, CT-e link and manifest, so a seal hung on a wrong parent would also
  // change the count.
  EXPECT_EQ(Conta("mdfe_cte_infunitransp_lacre WHERE mul_cd_munitransp IN (SELECT mut_cd_munitransp FROM "
                  "mdfe_cte_infunitransp JOIN mdfe_cte ON mde_cd_mcte = mut_cd_mcte JOIN mdfe ON mdf_cd_mdf = "
                  "mde_cd_mdfe WHERE mdf_cd_empresa = " + e + ")"),
            24);
}

// Series 3 holds the highest number the numbering accepts, 999999999, and has to overflow into
// series 4.
TEST_F(MDFeServidorTest, NumberingAndSearchesKeepToTheCurrentEnvironment) {
  const int outro = 3 - kAmbiente;
  Documento(1, 118, kAmbiente);
  Documento(1, 500, outro);
  Documento(3, 999999999, kAmbiente);
  Documento(4, 7, kAmbiente);
  const struct {
    int serie;
    std::vector<int> esperado;
  } casos[] = {
      {1, {1, 119}},  // the other environment's 500 does not count
      {3, {4, 8}},    // a full series goes on in the next one, from that one's last number
      {5, {5, 1}},    // nothing issued
      {-1, {4, 8}},   // the highest series
  };
  // For series 1 the last number is 118, giving 119. Series 3 is full, so the answer moves to
  // series 4, whose last number is 7, giving 8. Series 5 has no documents and starts at 1.
  for (const auto& c : casos) EXPECT_EQ(TMDFe::GeraSerieNumero(c.serie), c.esperado) << c.serie;
  TMDFe m;
  auto lista = m.BDToList();
  // Four documents were inserted and one of them belongs to the other environment.
  EXPECT_EQ(lista.size(), 3u);
  for (const auto& o : lista) EXPECT_EQ(o->GetCampo("AMBIENTE").AsInteger(), kAmbiente);
  // From here the source installed by SetUp answers 1. In that environment the highest series is 1
  // and its last number 500, hence 501.
  ambiente_ = outro;
  EXPECT_EQ(TMDFe::GeraSerieNumero(-1), (std::vector<int>{1, 501}));
}

// Fills a parent's children from a grid with no manifest around it. The parent's key is made up,
// as nothing is written to the tables here.
TEST_F(MDFeServidorTest, AChildFilledStraightFromAGridIsKeyedAndChecked) {
  TMDFeItemMestre seguro("TMDFeSeguro");
  seguro.SetCampo("CODIGO", Variant(4242));
  auto boa = Grade("TMDFeSeguroAverbacao", {{{"NUMEROAVERBACAO", "AV-9"}}});
  seguro.preencheItensDaGrade("TMDFeSeguroAverbacao", *boa);
  ASSERT_EQ(seguro.Itens().size(), 1u);
  // The child takes the parent's CODIGO as its foreign key at filling time, and its own key is
  // drawn at the same moment.
  EXPECT_EQ(seguro.Itens().front()->GetCampo("CODMDFESEGURO").AsInteger(), 4242);
  EXPECT_GT(seguro.Itens().front()->GetCampo("CODIGO").AsInt64(), 0) << "a key from the endorsements' sequence";
  TMDFeItemMestre pagamento("TMDFeFormaPagamentoFrete");
  pagamento.SetCampo("CODIGO", Variant(4243));
  // The due date and the value are left out, and the refusal must come from the filling itself,
  // before any save.
  auto ruim = Grade("TMDFeFormaPagamentoFretePrazo", {{{"NUMEROPARCELA", 1}}});
  try {
    pagamento.preencheItensDaGrade("TMDFeFormaPagamentoFretePrazo", *ruim);
    ADD_FAILURE() << "an instalment without date and value was accepted";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Erro no preenchimento dos dados do prazo de Pagamento Frete(MDFe)");
  }
}

// The record's schema file run again over a row written in its first, smaller shape (whose columns
// are added back for it).
TEST_F(MDFeServidorTest, ARowOfTheFirstShapeKeepsItsKeyNumberStatusAndXml) {
  std::ifstream f(std::string(QV_SERVER_SCHEMA_DIR) + "/pos/0870_mdfe_registro.sql");
  std::stringstream texto;
  texto << f.rdbuf();
  // A file that could not be opened gives an empty text, and running that would prove nothing.
  ASSERT_FALSE(texto.str().empty());
  qvtest::ownerSql(*env_, "ALTER TABLE mdfe ADD COLUMN IF NOT EXISTS mdfe_cd_mdfe integer, "
                          "ADD COLUMN IF NOT EXISTS mdfe_cd_empresa integer, "
                          "ADD COLUMN IF NOT EXISTS mdfe_cd_ambiente integer, "
                          "ADD COLUMN IF NOT EXISTS mdfe_fl_status varchar(1), "
                          "ADD COLUMN IF NOT EXISTS mdfe_cd_serie integer, "
                          "ADD COLUMN IF NOT EXISTS mdfe_cd_numero integer, "
                          "ADD COLUMN IF NOT EXISTS mdfe_tx_xml text, "
                          "ADD COLUMN IF NOT EXISTS mdfe_tx_xml_evento text");
  // A row as the first shape wrote it (its key column is the record's own here: the shared test
  // database keeps its key where it is).
  const auto linha = qvtest::ownerSql(
      *env_, "INSERT INTO mdfe (mdfe_cd_empresa, mdfe_cd_ambiente, mdfe_fl_status, mdfe_cd_serie, mdfe_cd_numero, "
             "mdfe_tx_xml, mdfe_tx_xml_evento) VALUES (" + std::to_string(empresa_) + ", " +
                 std::to_string(kAmbiente) + ", 'A', 1, 42, '<mdfeProc/>', '<procEventoMDFe/>') RETURNING mdf_cd_mdf");
  ASSERT_EQ(linha.size(), 1u);
  const std::string chave = linha.front().front();
  // An old database reshapes its rows before the guard of the processed documents exists.
  qvtest::ownerSqlSemGuarda(*env_, texto.str());

  // The number, status and XML were inserted only in the first shape's columns, so finding them
  // through the record shows that the script moved them. No model was given in the insert, yet 58
  // is expected.
  TMDFe m;
  ASSERT_TRUE(m.Read(chave));
  EXPECT_EQ(m.GetCampo("NUMERO").AsInteger(), 42);
  EXPECT_EQ(m.GetCampo("STATUS").AsString(), "A");
  EXPECT_EQ(m.GetCampo("AMBIENTE").AsInteger(), kAmbiente);
  EXPECT_EQ(m.GetCampo("XML").AsString(), "<mdfeProc/>");
  EXPECT_EQ(m.GetCampo("XMLEVENTO").AsString(), "<procEventoMDFe/>");
  EXPECT_EQ(m.GetCampo("MODELO").AsInteger(), 58);
  EXPECT_EQ(TMDFe::GeraSerieNumero(1), (std::vector<int>{1, 43})) << "a carried row counts for the numbering";
  TMDFe novo;
  EXPECT_GT(novo.RodaGenerator(), std::stoll(chave)) << "the sequence goes on after the carried keys";
  // The first shape's columns go again: the tests after this one share the database's present shape.
  qvtest::ownerSql(*env_, "ALTER TABLE mdfe DROP COLUMN IF EXISTS mdfe_cd_mdfe, DROP COLUMN IF EXISTS mdfe_cd_empresa, "
                          "DROP COLUMN IF EXISTS mdfe_cd_ambiente, DROP COLUMN IF EXISTS mdfe_fl_status, "
                          "DROP COLUMN IF EXISTS mdfe_cd_serie, DROP COLUMN IF EXISTS mdfe_cd_numero, "
                          "DROP COLUMN IF EXISTS mdfe_tx_xml, DROP COLUMN IF EXISTS mdfe_tx_xml_evento");
}

// Covers the two code lists used to leave out documents that a manifest already carries, and then
// the window's own search.
TEST_F(MDFeServidorTest, TheDocumentsAlreadyCarriedAreThoseOfLiveManifestsOfTheEnvironment) {
  qv::reports::TConsulta q;
  // With no manifests the answer is an empty text, not an empty pair of parentheses.
  EXPECT_EQ(q.GetMDFECTE(), "");
  EXPECT_EQ(q.GetMDFENFE(), "");
  // Only the first two should count: authorised and closed, both in the current environment. The
  // third is cancelled and the fourth, though authorised, is in the other environment.
  const struct {
    const char* status;
    int ambiente;
    int cte;
    int nfe;
  } manifestos[] = {{"A", kAmbiente, 12, 22}, {"E", kAmbiente, 10, 20}, {"C", kAmbiente, 15, 25},
                    {"A", 3 - kAmbiente, 16, 26}};
  for (const auto& m : manifestos) {
    // Its lines written while it was a draft, then the authority's answer.
    const auto r = qvtest::ownerSql(*env_, "INSERT INTO mdfe (mdf_cd_empresa, mdf_fl_ambiente, mdf_fl_status) VALUES (" +
                                               std::to_string(empresa_) + ", " + std::to_string(m.ambiente) +
                                               ", 'N') RETURNING mdf_cd_mdf");
    // Each manifest gets one CT-e and two NF-e: one of the company's own, known by its code, and
    // one of another issuer, which has just the access key.
    Executa({"INSERT INTO mdfe_cte (mde_cd_mdfe, mde_cd_cte) VALUES (" + r.front().front() + ", " +
                 std::to_string(m.cte) + ")",
             "INSERT INTO mdfe_nfe (mde_cd_mdfe, mde_cd_nfe, mde_fl_emissor) VALUES (" + r.front().front() + ", " +
                 std::to_string(m.nfe) + ", 1)",
             "INSERT INTO mdfe_nfe (mde_cd_mdfe, mde_ds_chave, mde_fl_emissor) VALUES (" + r.front().front() + ", '" +
                 std::string(44, '9') + "', 2)"});
    qvtest::ownerSql(*env_, "UPDATE mdfe SET mdf_fl_status = '" + std::string(m.status) + "' WHERE mdf_cd_mdf = " +
                                r.front().front());
  }
  // In ascending order, although the manifest carrying 12 was inserted before the one carrying 10.
  EXPECT_EQ(q.GetMDFECTE(), " ( 10 , 12 )");
  EXPECT_EQ(q.GetMDFENFE(), " ( 20 , 22 )") << "another issuer's NF-e has no code of the company's";

  // The window's list shows the environment's manifests with their vessel, by number.
  qv::data::DataSet ds;
  q.SetFiltroView("CODEMPRESA", qv::data::ftInteger, qv::core::tcIgual, Variant(empresa_));
  q.SetFiltroView("AMBIENTE", qv::data::ftInteger, qv::core::tcIgual, Variant(kAmbiente));
  ASSERT_TRUE(q.pesquisaMDFE(ds));
  // The search applies no status of its own: the cancelled manifest is counted with the authorised
  // and the closed ones, and the one missing is that of the other environment.
  EXPECT_EQ(ds.RecordCount(), 3);
  EXPECT_EQ(ds.FieldCount(), 12);
}

}  // namespace
}  // namespace qv::mdfe::teste
