// The member record and the church's registers against the local application server: a member
// with relatives and activities written in one batch and read back in one request, an edit paired
// against the snapshot, the searches of the member list, the save checks, what deleting takes with
// it, and the wall between companies over every church table.
#include "church/records/Membro.h"

#include "church/records/Contribuicao.h"
#include "church/records/tests/IgrejaTeste.h"
#include "core/data/tests/GradeTeste.h"
#include "platform/http/HttpClient.h"
#include "reports/Consulta.h"

namespace qv::igreja::teste {
namespace {

using qv::core::Variant;
using qv::core::teste::GradeDaClasse;
using qv::core::teste::GravaLote;
using qv::core::teste::LinhaGrade;
using qv::data::Date;

// Saves members through membro::Grava with one grid of relatives and one of activities, then
// checks the outcome by reading the record back, by running the list search or by asking the
// tables directly with Valor and Conta. The last argument of Grava chooses between a new member
// (true) and an edit (false). An edit that changes existing details goes in a fixed order: Read,
// copy the lists into grids, preencheItensOld, change the grids, Grava. Refused operations leave
// text in mensagens_, which the tests clear once they have looked at it. The last test keeps the
// data of one company and repeats the access from the session of another.
class MembroTest : public IgrejaDbTest {
 protected:
  // The fixed mobile number meets the one-phone rule of ChecaMembro, so a caller that passes a
  // name and a CPF gets a record with nothing missing. It sets the header alone; relatives and
  // activities travel in the grids given to Grava.
  static void Dados(TMembro& m, const std::string& nome, const std::string& apelido, const std::string& cpf,
                    const char* membro = "S") {
    m.SetCampo("NOME", nome);
    m.SetCampo("APELIDO", apelido);
    m.SetCampo("CPF", cpf);
    m.SetCampo("CELULAR1", "(27)99999-0001");
    m.SetCampo("MEMBRO", membro);
    m.SetCampo("MEMBRODIRETORIA", "N");
    m.SetCampo("DATANASCIMENTO", Variant(Date(1980, 5, 17)));
  }

  // Saves a member with both grids empty and returns the new key. The default CPF is shared on
  // purpose by callers that do not care about it: the deletion test saves "Pastor" and "Outro"
  // with the same one in the same company, so this helper relies on a repeated CPF being accepted.
  std::int64_t NovoMembro(const std::string& nome, const std::string& apelido = "", const std::string& cpf = "111.444.777-35",
                          const char* membro = "S") {
    TMembro m;
    Dados(m, nome, apelido, cpf, membro);
    auto f = GradeDaClasse("TMembroFamiliar", {});
    auto a = GradeDaClasse("TMembroAtividade", {});
    return membro::Grava(m, *f, *a, true);
  }

  // Returns the full names in the order the search delivers them, so a comparison with a list
  // checks the order as well as the content. Whatever field is filtered on, the result is read
  // from NOMECOMPLETO.
  std::vector<std::string> Pesquisa(const std::function<void(qv::reports::TConsulta&)>& filtros) {
    qv::reports::TConsulta q;
    q.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(empresa_));
    // The caller's filters are added to the company filter already set, so an empty lambda lists
    // the whole company of the test.
    filtros(q);
    qv::data::DataSet ds;
    q.PesquisaMembro(ds);
    std::vector<std::string> nomes;
    for (ds.First(); !ds.Eof(); ds.Next()) nomes.push_back(ds.FieldByName("NOMECOMPLETO").AsString());
    return nomes;
  }
};

TEST_F(MembroTest, AMemberWithRelativesAndActivitiesIsSavedInOneBatchReadInOneRequestAndEdited) {
  const auto louvor = Atividade("Louvor");
  const auto diaconia = Atividade("Diaconia");
  const auto escola = Atividade("Escola Dominical");
  TMembro m;
  Dados(m, "Maria da Silva", "Mariazinha", "529.982.247-25");
  // The second relative leaves DATACASAMENTO out, so the same save covers a row with a wedding
  // date and a row without one.
  auto familiares = GradeDaClasse("TMembroFamiliar", {{{"NOMEFAMILIAR", "JOSE DA SILVA"},
                                                       {"PARENTESCO", "R"},
                                                       {"MEMBRO", "S"},
                                                       {"DATACASAMENTO", Variant(Date(2005, 3, 12))}},
                                                      {{"NOMEFAMILIAR", "ANA DA SILVA"}, {"PARENTESCO", "F"}, {"MEMBRO", "N"}}});
  auto atividades = GradeDaClasse("TMembroAtividade", {{{"CODIGOATIVIDADE", louvor}}, {{"CODIGOATIVIDADE", diaconia}}});
  std::int64_t codigo = 0;
  {
    // Created inside the block, so lotes starts at 0 for this save and the three activities
    // inserted above are not counted.
    ContaLotes gw;
    // The member's key is drawn in the save's own request: one request.
    const auto antes = qv::platform::httpTrafego();
    codigo = membro::Grava(m, *familiares, *atividades, true);
    // The traffic is compared as a difference because the fixture and the three activities have
    // already made requests of their own by now.
    EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u);
    EXPECT_EQ(gw.lotes, 1);
    EXPECT_EQ(gw.escritas.size(), 5u) << "the member, two relatives and two activities";
  }
  ASSERT_GT(codigo, 0);
  const std::string c = std::to_string(codigo);

  TMembro lido;
  {
    GravaLote gw;
    ASSERT_TRUE(lido.Read(c));
    // Stops the test when the number differs, since the checks below index entries 0 to 2. The
    // member's own query comes first and outside a batch.
    ASSERT_EQ(gw.consultas.size(), 3u);
    EXPECT_FALSE(gw.noLote[0]);
    EXPECT_TRUE(gw.noLote[1] && gw.noLote[2]) << "the two lists go together";
  }
  EXPECT_EQ(lido.GetCampo("NOME").AsString(), "Maria da Silva");
  EXPECT_EQ(lido.GetCampo("CPF").AsString(), "529.982.247-25") << "kept with its mask";
  // This is the number the user sees, counted per company, and not the table key held in codigo.
  EXPECT_EQ(lido.GetCampo("CODIGOEXTERNO").AsString(), "1") << "the company's first member";
  EXPECT_EQ(lido.GetCampo("CODEMPRESA").AsString(), std::to_string(empresa_));
  ASSERT_EQ(lido.ListaDadosFamiliar.size(), 2u);
  ASSERT_EQ(lido.ListaDadosAtividade.size(), 2u);
  for (const auto& a : lido.ListaDadosAtividade) {
    // The grids were saved with CODIGOATIVIDADE alone, so a code and a description here can only
    // have come with the read. A null or non-numeric code turns into 0 and fails the check.
    EXPECT_GT(a->GetCampo("CODEXATIVIDADE").TryInt64().value_or(0), 0);
    EXPECT_FALSE(a->GetCampo("DESCRICAO").AsString().empty()) << "joined from the activity";
  }

  // The window's grids as read, snapshotted; one relative goes, one comes, and an activity is swapped.
  auto gradeF = std::make_unique<qv::data::DataSet>();
  // A new DataSet has no fields, so they are created from the class before ListToClientDataSet
  // copies the rows in.
  TMembroFamiliar().CriaCamposCDS(*gradeF, true);
  qv::core::TClasseBase::ListToClientDataSet(lido.ListaDadosFamiliar, *gradeF);
  auto gradeA = std::make_unique<qv::data::DataSet>();
  TMembroAtividade().CriaCamposCDS(*gradeA, true);
  qv::core::TClasseBase::ListToClientDataSet(lido.ListaDadosAtividade, *gradeA);
  // The snapshot has to be taken while the grids still hold what was read. Taken after the changes
  // below, it would already contain them, and the save would have no earlier state to pair the
  // rows against.
  lido.preencheItensOld("TMembroFamiliar", *gradeF);
  lido.preencheItensOld("TMembroAtividade", *gradeA);
  // Both classes share one list: 2 relatives + 2 activities = 4.
  ASSERT_EQ(lido.ItensOldMembro.size(), 4u);
  // Delete acts on the current row, so the test stops here if the row is not found; otherwise
  // another relative could be removed instead.
  ASSERT_TRUE(gradeF->Locate("NOMEFAMILIAR", {Variant("ANA DA SILVA")}));
  gradeF->Delete();
  gradeF->Append();
  gradeF->FieldByName("NOMEFAMILIAR").SetValue(Variant("PEDRO DA SILVA"));
  gradeF->FieldByName("PARENTESCO").SetValue(Variant("P"));
  gradeF->FieldByName("MEMBRO").SetValue(Variant("N"));
  gradeF->Post();
  // The activity is swapped by editing its row in place, unlike the relative, which is deleted and
  // replaced by an appended row. The save therefore has to handle a removal, an addition and a
  // change together with the new nickname in the header.
  ASSERT_TRUE(gradeA->Locate("CODIGOATIVIDADE", {Variant(diaconia)}));
  gradeA->Edit();
  gradeA->FieldByName("CODIGOATIVIDADE").SetValue(Variant(escola));
  gradeA->Post();
  lido.SetCampo("APELIDO", "Mari");
  {
    ContaLotes gw;
    membro::Grava(lido, *gradeF, *gradeA, false);
    EXPECT_EQ(gw.lotes, 1);
  }
  // From JOSE and ANA, ANA goes and PEDRO comes, which leaves JOSE and PEDRO. The ORDER BY inside
  // string_agg fixes the order of the text, which would otherwise depend on how the rows are read.
  EXPECT_EQ(Valor("SELECT string_agg(mef_ds_nome, ',' ORDER BY mef_ds_nome) FROM membro_familiar WHERE mef_cd_membro = " + c),
            "JOSE DA SILVA,PEDRO DA SILVA");
  // Sorted by the numeric key and not by its text, so 9 would come before 10. "Louvor" was
  // inserted before "Escola Dominical" and is expected first.
  EXPECT_EQ(Valor("SELECT string_agg(mea_cd_atividade::text, ',' ORDER BY mea_cd_atividade) FROM membro_atividade "
                  "WHERE mea_cd_membro = " + c),
            std::to_string(louvor) + "," + std::to_string(escola));
  EXPECT_EQ(Valor("SELECT mem_ds_apelido FROM membro WHERE mem_cd_membro = " + c), "Mari");

  // A relative without a name stops the save, and nothing is written.
  TMembro r;
  // Read again so that this attempt starts from the header as the previous save left it.
  ASSERT_TRUE(r.Read(c));
  auto ruim = GradeDaClasse("TMembroFamiliar", {{{"PARENTESCO", "P"}, {"MEMBRO", "N"}}});
  auto vazia = GradeDaClasse("TMembroAtividade", {});
  try {
    membro::Grava(r, *ruim, *vazia, false);
    ADD_FAILURE() << "a relative without a name was accepted";
  } catch (const qv::core::AppError& e) {
    // The title names the operation, an edit because the last argument was false, while the field
    // at fault is named in the detail. Another type of exception is not caught here and fails the
    // test.
    EXPECT_EQ(e.Mensagem(), "Erro ao Alterar");
    EXPECT_NE(e.Detalhe().find("Nome Familiar"), std::string::npos) << e.Detalhe();
  }
  // JOSE and PEDRO are both still stored. The refused grid held neither of them, so the count also
  // shows that their rows were not removed before the refusal.
  EXPECT_EQ(Conta("membro_familiar WHERE mef_cd_membro = " + c), 2);
}

// The two members differ in name, nickname, CPF and membership, so each filter below can match one
// of them and must leave the other out.
TEST_F(MembroTest, TheMemberListFindsByNameNicknameCpfAndMembership) {
  NovoMembro("Maria da Silva", "Mariazinha", "529.982.247-25", "S");
  NovoMembro("João Souza", "Joca", "111.444.777-35", "N");
  const auto todos = Pesquisa([](auto&) {});
  EXPECT_EQ(todos, (std::vector<std::string>{"MARIA DA SILVA", "JOÃO SOUZA"})) << "upper-cased, by code";
  using qv::core::ftString;
  using qv::core::tcIgual;
  using qv::core::tcLike;
  // The text is given in lower case and stands at the end of the name, so this search has to
  // ignore case and match inside the value.
  EXPECT_EQ(Pesquisa([](auto& q) { q.SetFiltroView("NOMECOMPLETO", ftString, tcLike, Variant("silva")); }),
            (std::vector<std::string>{"MARIA DA SILVA"}));
  EXPECT_EQ(Pesquisa([](auto& q) { q.SetFiltroView("APELIDO", ftString, tcLike, Variant("joca")); }),
            (std::vector<std::string>{"JOÃO SOUZA"}));
  // The CPF is stored with its mask, and the partial text carries the dot as well: "529.982" is
  // the beginning of "529.982.247-25".
  EXPECT_EQ(Pesquisa([](auto& q) { q.SetFiltroView("CPF", ftString, tcLike, Variant("529.982")); }),
            (std::vector<std::string>{"MARIA DA SILVA"}));
  EXPECT_EQ(Pesquisa([](auto& q) { q.SetFiltroView("MEMBROIGREJA", ftString, tcIgual, Variant("N")); }),
            (std::vector<std::string>{"JOÃO SOUZA"}));
}

TEST_F(MembroTest, TheSaveCheckWantsNameCpfAndOnePhone) {
  // An empty itens means the record passes. The first two cases show that a mask without digits
  // counts as a blank phone; the next three give one number in a different field each time. The
  // last has a phone but neither name nor CPF and expects both items, in that order.
  const struct {
    const char* nome;
    const char* cpf;
    const char* tel1;
    const char* tel2;
    const char* cel1;
    const char* cel2;
    std::vector<std::string> itens;
  } casos[] = {
      {"MARIA", "529.982.247-25", "(  )    -", "(  )    -", "(  )     -", "(  )     -", {" - Telefone ou Celular. "}},
      {"MARIA", "529.982.247-25", "", "", "", "", {" - Telefone ou Celular. "}},
      {"MARIA", "529.982.247-25", "", "", "(27)99999-0001", "", {}},
      {"MARIA", "529.982.247-25", "", "(27)3333-0001", "", "", {}},
      // The CPF's check digits are not tested.
      {"MARIA", "123.456.789-00", "", "", "", "(27)99999-0001", {}},
      {"", "", "", "", "(27)99999-0001", "", {" - Nome. ", " - CPF. "}},
  };
  for (const auto& caso : casos) {
    TMembro m;
    m.SetCampo("NOME", caso.nome);
    m.SetCampo("CPF", caso.cpf);
    m.SetCampo("TELEFONE1", caso.tel1);
    m.SetCampo("TELEFONE2", caso.tel2);
    m.SetCampo("CELULAR1", caso.cel1);
    m.SetCampo("CELULAR2", caso.cel2);
    // The items are compared as exact text, including the leading " - " and the trailing space,
    // because the windows put them in their message as they are.
    EXPECT_EQ(membro::ChecaMembro(m), caso.itens) << caso.nome << " " << caso.tel1 << caso.cel1;
  }
}

TEST_F(MembroTest, AnActivityIsListedOnceAndAnOfferingTypeNeedsItsThreeFinancialSettings) {
  const auto louvor = Atividade("Louvor");
  EXPECT_EQ(Valor("SELECT ati_cd_codigo_externo FROM atividade WHERE ati_cd_atividade = " + std::to_string(louvor)), "1");
  TMembro m;
  Dados(m, "Maria", "", "529.982.247-25");
  auto f = GradeDaClasse("TMembroFamiliar", {});
  auto a = GradeDaClasse("TMembroAtividade", {{{"CODIGOATIVIDADE", louvor}}, {{"CODIGOATIVIDADE", louvor}}});
  // Both rows name the same activity for a member that does not exist yet, so the refusal comes
  // while the member itself is being inserted.
  EXPECT_ANY_THROW(membro::Grava(m, *f, *a, true)) << "the same activity twice";
  mensagens_.clear();
  EXPECT_EQ(Conta("membro WHERE mem_cd_empresa = " + std::to_string(empresa_)), 0) << "the whole batch rolled back";

  const auto fin = Financas();
  // A 0 stands for a setting not chosen. The missing ones are listed in the order plan, cost
  // centre, account, whatever the combination.
  const struct {
    std::int64_t plano, centro, conta;
    std::vector<std::string> itens;
  } casos[] = {
      {0, 0, 0, {" - Plano de Contas. ", " - Centro de Custo. ", " - Conta. "}},
      {fin.plano, 0, fin.conta, {" - Centro de Custo. "}},
      {fin.plano, fin.centro, 0, {" - Conta. "}},
      {fin.plano, fin.centro, fin.conta, {}},
  };
  for (const auto& caso : casos) {
    TTipoOferta t;
    t.SetCampo("DESCRICAO", "DÍZIMO");
    t.SetCampo("CODPLANOCONTAS", caso.plano);
    t.SetCampo("CODCENTROCUSTO", caso.centro);
    t.SetCampo("CODCONTA", caso.conta);
    EXPECT_EQ(ChecaTipoOferta(t), caso.itens);
  }
  const auto tipo = TipoOferta("DÍZIMO", fin);
  TTipoOferta lido;
  ASSERT_TRUE(lido.Read(std::to_string(tipo)));
  EXPECT_EQ(lido.GetCampo("CODIGOPLANO").AsString(), "1.01") << "joined from the chart";
  EXPECT_EQ(lido.GetCampo("NOMEPLANOCONTA").AsString(), "DIZIMOS E OFERTAS");
  EXPECT_EQ(lido.GetCampo("CODIGOEXTERNO").AsString(), "1");
  qv::reports::TConsulta q;
  // The query is given the key of the offering type and has to return the same three keys that
  // Financas created and TipoOferta stored.
  const auto d = q.PegaDadosFinanceirosTipoOferta(tipo);
  EXPECT_EQ(d.planoContas, fin.plano);
  EXPECT_EQ(d.centroCusto, fin.centro);
  EXPECT_EQ(d.conta, fin.conta);
}

// Two members are needed: one with a relative and an activity, which can be deleted, and one that
// a contribution names as responsible, which cannot.
TEST_F(MembroTest, AMemberGoesWithItsRelativesButNotWhenAContributionNamesIt) {
  const auto louvor = Atividade("Louvor");
  TMembro m;
  Dados(m, "Maria", "", "529.982.247-25");
  auto f = GradeDaClasse("TMembroFamiliar", {{{"NOMEFAMILIAR", "JOSE"}, {"PARENTESCO", "R"}, {"MEMBRO", "N"}}});
  auto a = GradeDaClasse("TMembroAtividade", {{{"CODIGOATIVIDADE", louvor}}});
  const auto sozinho = membro::Grava(m, *f, *a, true);
  const auto responsavel = NovoMembro("Pastor");
  Executa({"INSERT INTO contribuicao (con_cd_empresa, con_cd_responsavel, con_ds_descricao, con_fl_situacao, "
           "con_dt_contribuicao, con_vl_apresentado) VALUES (" + std::to_string(empresa_) + ", " +
           std::to_string(responsavel) + ", 'CULTO', 'A', '2026-12-20', 0)"});

  TMembro apaga;
  ASSERT_TRUE(apaga.Read(std::to_string(sozinho)));
  // The member is read first, so Apagar works on a loaded record. The two counts that follow show
  // that the detail rows went with it.
  apaga.Apagar();
  EXPECT_EQ(Conta("membro_familiar WHERE mef_cd_membro = " + std::to_string(sozinho)), 0);
  EXPECT_EQ(Conta("membro_atividade WHERE mea_cd_membro = " + std::to_string(sozinho)), 0);

  TMembro nomeado;
  ASSERT_TRUE(nomeado.Read(std::to_string(responsavel)));
  EXPECT_ANY_THROW(nomeado.Apagar());
  // The trigger's own words, which name the contribution, not the general text of a foreign key.
  EXPECT_NE(mensagens_.find("está em uma contribuição e não pode ser excluído"), std::string::npos) << mensagens_;
  mensagens_.clear();
  EXPECT_EQ(Conta("membro WHERE mem_cd_membro = " + std::to_string(responsavel)), 1);
  // An activity a member takes part in stays.
  const auto outro = NovoMembro("Outro");
  TMembro o;
  ASSERT_TRUE(o.Read(std::to_string(outro)));
  auto f2 = GradeDaClasse("TMembroFamiliar", {});
  // Deleting the first member also removed the row that linked it to this activity. A new link is
  // made through an edit of another member, or the activity would be free and its deletion would
  // not be refused.
  auto a2 = GradeDaClasse("TMembroAtividade", {{{"CODIGOATIVIDADE", louvor}}});
  membro::Grava(o, *f2, *a2, false);
  TAtividade at;
  ASSERT_TRUE(at.Read(std::to_string(louvor)));
  EXPECT_ANY_THROW(at.Apagar());
  mensagens_.clear();
}

// Every church table as another company's session sees it: nothing to read, change or delete,
// and no detail row written under this company's records.
TEST_F(MembroTest, AnotherCompanysSessionReachesNoChurchRow) {
  const auto fin = Financas();
  const auto tipo = TipoOferta("DÍZIMO", fin);
  const auto louvor = Atividade("Louvor");
  TMembro m;
  Dados(m, "Maria", "", "529.982.247-25");
  auto f = GradeDaClasse("TMembroFamiliar", {{{"NOMEFAMILIAR", "JOSE"}, {"PARENTESCO", "R"}, {"MEMBRO", "N"}}});
  auto a = GradeDaClasse("TMembroAtividade", {{{"CODIGOATIVIDADE", louvor}}});
  const auto membroC = std::to_string(membro::Grava(m, *f, *a, true));
  Executa({"INSERT INTO contribuicao (con_cd_empresa, con_cd_responsavel, con_ds_descricao, con_fl_situacao, "
           "con_dt_contribuicao, con_vl_apresentado) VALUES (" + std::to_string(empresa_) + ", " + membroC +
           ", 'CULTO', 'A', '2026-12-20', 0)"});
  // The insert was plain SQL and gave no key back, so the newest key of the company is read. The
  // test creates a single contribution.
  const auto contrib = Valor("SELECT max(con_cd_contribuicao) FROM contribuicao WHERE con_cd_empresa = " +
                             std::to_string(empresa_));
  Executa({"INSERT INTO contribuicao_membro (com_cd_contribuicao, com_cd_membro, com_cd_tipo_oferta, "
           "com_vl_contribuicao, com_cd_formapagamento) VALUES (" + contrib + ", " + membroC + ", " +
           std::to_string(tipo) + ", 10, 0)"});

  // The second company must exist before the session changes to it. From the next line on,
  // statements run as that company until troca is reset.
  OutraEmpresa();
  auto troca = TrocaEmpresa(empresa_ + 1);
  // The conditions name the rows by key and never by company, so a count of 0 comes from what the
  // session may see and not from the filter.
  const struct {
    const char* tabela;
    std::string onde;
    const char* coluna;
  } tabelas[] = {
      {"membro", "mem_cd_membro = " + membroC, "mem_ds_nome"},
      {"membro_familiar", "mef_cd_membro = " + membroC, "mef_ds_nome"},
      {"membro_atividade", "mea_cd_membro = " + membroC, "mea_cd_atividade"},
      {"atividade", "ati_cd_atividade = " + std::to_string(louvor), "ati_ds_descricao"},
      {"tipo_oferta", "tip_cd_tipo_oferta = " + std::to_string(tipo), "tip_ds_descricao"},
      {"contribuicao", "con_cd_contribuicao = " + contrib, "con_ds_descricao"},
      {"contribuicao_membro", "com_cd_contribuicao = " + contrib, "com_vl_contribuicao"},
  };
  for (const auto& t : tabelas) {
    EXPECT_EQ(Conta(std::string(t.tabela) + " WHERE " + t.onde), 0) << t.tabela;
    // The column name decides the value to write: mem_ds_nome contains "_ds_" and gets 'X', while
    // mea_cd_atividade and com_vl_contribuicao get 1. A value of the wrong type would fail for
    // that reason and prove nothing about access.
    const bool texto = std::string(t.coluna).find("_ds_") != std::string::npos;
    Executa({std::string("UPDATE ") + t.tabela + " SET " + t.coluna + " = " + (texto ? "'X'" : "1") + " WHERE " + t.onde,
             std::string("DELETE FROM ") + t.tabela + " WHERE " + t.onde});
  }
  // These inserts name a parent that belongs to the first company, using real keys, so the owner
  // of the parent is the reason for the refusal.
  for (const std::string& sql :
       {"INSERT INTO membro_familiar (mef_cd_membro, mef_ds_nome, mef_fl_parentesco, mef_fl_membro) VALUES (" + membroC +
            ", 'INTRUSO', 'P', 'N')",
        "INSERT INTO membro_atividade (mea_cd_membro, mea_cd_atividade) VALUES (" + membroC + ", " +
            std::to_string(louvor) + ")",
        "INSERT INTO contribuicao_membro (com_cd_contribuicao, com_cd_tipo_oferta, com_vl_contribuicao, "
        "com_cd_formapagamento) VALUES (" + contrib + ", " + std::to_string(tipo) + ", 5, 0)"}) {
    EXPECT_FALSE(Aceito(sql)) << sql;
  }
  mensagens_.clear();
  // Back to the first company before the final checks; under the other session the rows would
  // still be hidden and the reads would come back empty.
  troca.reset();
  // A changed name would read "X" and a deleted row would give nothing. The counts of 1 below also
  // show that the refused inserts left no second row.
  EXPECT_EQ(Valor("SELECT mem_ds_nome FROM membro WHERE mem_cd_membro = " + membroC), "Maria");
  EXPECT_EQ(Conta("membro_familiar WHERE mef_cd_membro = " + membroC), 1);
  EXPECT_EQ(Conta("membro_atividade WHERE mea_cd_membro = " + membroC), 1);
  EXPECT_EQ(Conta("contribuicao_membro WHERE com_cd_contribuicao = " + contrib), 1);
  EXPECT_EQ(Valor("SELECT con_ds_descricao FROM contribuicao WHERE con_cd_contribuicao = " + contrib), "CULTO");
  EXPECT_EQ(Valor("SELECT tip_ds_descricao FROM tipo_oferta WHERE tip_cd_tipo_oferta = " + std::to_string(tipo)), "DÍZIMO");
  EXPECT_EQ(Valor("SELECT ati_ds_descricao FROM atividade WHERE ati_cd_atividade = " + std::to_string(louvor)), "Louvor");
}

}  // namespace
}  // namespace qv::igreja::teste
