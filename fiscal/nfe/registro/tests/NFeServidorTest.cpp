// The NF-e record against the local application server and PostgreSQL: the whole note in one
// batch, its nine lists read back, updates that touch only what changed, the numbering under
// concurrency, the numeric code kept, and the server's lock on an authorised note. Each test works
// in a company of its own (authorised notes cannot be deleted, so nothing is cleaned up).
#include "fiscal/nfe/registro/NFe.h"
#include "fiscal/nfe/registro/OrigemNFe.h"

#include "fiscal/nfe/calc/ImpostosItem.h"
#include "fiscal/nfe/registro/AliquotasUF.h"

#include "core/base/Erros.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "fiscal/nfe/registro/EfeitosNFe.h"
#include "datamodel/Mapeamento.h"
#include "fiscal/nfe/registro/tests/NFeFixture.h"
#include "platform/data/DataSet.h"
#include "platform/text/Documentos.h"
#include "reports/Consulta.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

using namespace qv::core;
using namespace qvnfetest;
using qv::nfe::TNFe;

namespace {

using qvnettest::SessaoEmpresa;

int NovaEmpresa() { return qvnettest::NovaEmpresa(500000); }

// The record reaches the server through the global TDAOConexao instance, which SetUp points at
// con_'s DAO; the tests use the same DAO directly to look at the tables and at the open batch.
// Notifier messages are gathered in mensagens_, so that a test can check the reason given for a
// refused write.
class NFeServidorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_nfe_db");
    dao_ = con_->dao.get();
    TDAOConexao::SetInstancia(dao_);
    // The handler may be called from the threads of the numbering test, so it appends under m_. It
    // captures this, which is why TearDown has to replace it before the fixture goes away.
    SetNotificador([this](TMensagem, const std::string& m, const std::string& d) {
      std::lock_guard l(m_);
      mensagens_ += m + " " + d + "\n";
    });
    empresa_ = NovaEmpresa();
    sessao_ = std::make_unique<SessaoEmpresa>(con_->sessao->servidor_, empresa_);
    qv::datamodel::RegistraMapeamento();
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
  }
  void TearDown() override {
    qv::reports::TConsulta::SetFonteAmbiente({});
    sessao_.reset();
    SetNotificador({});
    TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  // Reads field 0 without checking for a row, so it is meant for queries such as count(*), which
  // always give one.
  std::int64_t Conta(const std::string& sql) {
    qv::data::DataSet ds;
    dao_->SQLOpenExecute(sql, ds, "Teste");
    return ds.Fields(0).AsInteger();
  }
  std::string E() const { return std::to_string(empresa_); }
  // A statement sent alone: false when the server refused it.
  bool Executa(const std::string& sql) {
    // The statement is judged only when the batch is committed, so a refusal shows up at
    // ComiteWeb, either as false or as an exception, and both are returned as false. A batch for
    // each statement keeps one refusal from touching the next case.
    dao_->AbreTransacaoWeb();
    if (!qvnettest::EscreveReferencia(sql)) dao_->SQLOpenExecute(sql, true, nullptr, "Teste");
    try {
      return dao_->ComiteWeb("Teste");
    } catch (...) {
      return false;
    }
  }

  // Two items: the first with a declaration of two additions, a lot and an export row; the second
  // with a new vehicle and a lot. One duplicate, one reference, one payment line.
  void Completa(TNFe& nfe) {
    Cabecalho(nfe);
    Itens(nfe, 2);
    // The flat lists refer to items by control number, because no database keys exist before the
    // save. The field that holds the item's number differs by list: CONTROLENFEITEM in
    // declarations, additions and export rows, CONTROLE in lots, CONTROLEITEM in vehicles.
    auto decl = Linha("TNFeItemImportacao");
    decl->SetCampo("CONTROLENFEITEM", Variant(1));
    decl->SetCampo("CONTROLE", Variant(1));
    decl->SetCampo("NUMERODOCUMENTO", Variant("DI2612345"));
    decl->SetCampo("VALORAFRMM", Reais(12345));
    nfe.ListaDadosImportacao.push_back(decl);
    for (int a = 1; a <= 2; ++a) {
      auto ad = Linha("TNFeItemImportacaoAdicao");
      ad->SetCampo("CONTROLENFEITEM", Variant(1));
      ad->SetCampo("CONTROLE", Variant(1));
      ad->SetCampo("NUMEROADICAO", Variant(a));
      ad->SetCampo("SEQUENCIA", Variant(a));
      nfe.ListaDadosImportacaoAdicao.push_back(ad);
    }
    for (int c = 1; c <= 2; ++c) nfe.ListaDadosRastreabilidade.push_back(Lote(c, "L" + std::to_string(c)));
    auto exp = Linha("TNFeItemExportacao");
    exp->SetCampo("CONTROLENFEITEM", Variant(1));
    exp->SetCampo("CONTROLE", Variant(1));
    exp->SetCampo("NUMEROREGISTRO", Variant("RE1"));
    nfe.ListaDadosExportacao.push_back(exp);
    auto vei = Linha("TNFeItemVeiculosNovos");
    vei->SetCampo("CONTROLEITEM", Variant(2));
    vei->SetCampo("CHASSI", Variant("9BWZZZ377VT004251"));
    nfe.ListaDadosVeiculosNovos.push_back(vei);
    auto dup = Linha("TNFeDuplicata");
    dup->SetCampo("NUMERODUPLICATA", Variant("001"));
    dup->SetCampo("DATAVENCIMENTO", Variant(qv::data::Date(2027, 1, 18)));
    dup->SetCampo("VALORDUPLICATA", Reais(10000));
    nfe.DuplicatasNFe.push_back(dup);
    auto ref = Linha("TNFeReferenciada");
    ref->SetCampo("CHAVENFEREFERENCIADA", Variant(std::string(44, '1')));
    ref->SetCampo("TIPODOCUMENTO", Variant(1));
    nfe.ListNFeReferenciada.push_back(ref);
    auto pag = Linha("TNFeFormaPagamento");
    pag->SetCampo("TIPOPAGAMENTO", Variant("5"));
    pag->SetCampo("VALOR", Reais(10000));
    nfe.ListFormaPagamentoNFe.push_back(pag);
  }
  // The item's control number goes into CONTROLE. An empty numero makes the save throw, which a
  // test below relies on. Reais counts hundredths, so 100 is a quantity of 1.00.
  static std::shared_ptr<TClasseBase> Lote(int item, const std::string& numero) {
    auto l = Linha("TNFeItemRastreabilidade");
    l->SetCampo("CONTROLE", Variant(item));
    l->SetCampo("NUMERO", Variant(numero));
    l->SetCampo("QUANTIDADE", Reais(100));
    l->SetCampo("DATAFABRICACAO", Variant(qv::data::Date(2026, 1, 1)));
    l->SetCampo("DATAVALIDADE", Variant(qv::data::Date(2027, 1, 1)));
    return l;
  }
  std::string Codigo(const TNFe& nfe) const { return nfe.GetCampo("CODIGO").AsString(); }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  TDAOConexao* dao_ = nullptr;
  std::unique_ptr<SessaoEmpresa> sessao_;
  int empresa_ = 0;
  std::mutex m_;
  std::string mensagens_;
};

TEST_F(NFeServidorTest, SavedWholeInOneBatchAndReadBackWithItsNineLists) {
  TNFe nfe;
  Completa(nfe);
  nfe.Insere();
  const std::string k = Codigo(nfe);
  EXPECT_EQ(nfe.GetCampo("NUMERONFE").AsInt64(), 1);
  EXPECT_EQ(Conta("SELECT count(*) FROM nfe_item WHERE nit_cd_nfe = " + k), 2);

  TNFe lida;
  ASSERT_TRUE(lida.Read(k));
  EXPECT_EQ(lida.GetCampo("CODEMPRESA").AsInt64(), empresa_);
  // The fixture sets none of these three: the environment is the 2 answered by the source
  // registered in SetUp, while model 55 and status G are supplied by the save.
  EXPECT_EQ(lida.GetCampo("AMBIENTE").AsInt64(), 2);
  EXPECT_EQ(lida.GetCampo("MODELONOTA").AsInt64(), 55);
  EXPECT_EQ(lida.GetCampo("STATUS").AsString(), "G");
  EXPECT_EQ(lida.GetCampo("CFOP").AsString(), "5.102");
  // Raw counts ten-thousandths: 10000 cents are 100.00, or 1000000 raw. The declaration's 123.45
  // is 1234500 in the same way.
  EXPECT_EQ(lida.GetCampo("TOTALNOTA").AsCurrency().Raw(), 1000000);
  const auto tamanhos = std::vector<std::size_t>{
      lida.ListItem.size(),          lida.DuplicatasNFe.size(),          lida.ListNFeReferenciada.size(),
      lida.ListFormaPagamentoNFe.size(), lida.ListaDadosImportacao.size(), lida.ListaDadosImportacaoAdicao.size(),
      lida.ListaDadosRastreabilidade.size(), lida.ListaDadosExportacao.size(), lida.ListaDadosVeiculosNovos.size()};
  EXPECT_EQ(tamanhos, (std::vector<std::size_t>{2, 1, 1, 1, 1, 2, 2, 1, 1}));

  const auto& item1 = *lida.ListItem[0];
  EXPECT_EQ(item1.GetCampo("CONTROLEITEM").AsInt64(), 1);
  // The fixture sets CODCST, CODCSTORIGEM and CODCSTPIS all to key 1. The read brings back the
  // code each key stands for in its own table, so the same 1 gives "00", "0" and "01".
  EXPECT_EQ(item1.GetCampo("CST").AsString(), "00");
  EXPECT_EQ(item1.GetCampo("ORIGEMCST").AsString(), "0");
  EXPECT_EQ(item1.GetCampo("CSTPIS").AsString(), "01");
  EXPECT_EQ(item1.GetCampo("VALORUNITARIO").AsCurrency().Raw(), 500000);
  const auto& decl = *lida.ListaDadosImportacao[0];
  // Once saved, the rows are tied by database keys instead of control numbers. These comparisons
  // show that each landed under the right parent: the declaration under item 1, both additions
  // under that declaration, the vehicle under item 2.
  EXPECT_EQ(decl.GetCampo("CODNFEITEM"), item1.GetCampo("CODIGO"));
  EXPECT_EQ(decl.GetCampo("VALORAFRMM").AsCurrency().Raw(), 1234500) << "cents kept";
  for (const auto& a : lida.ListaDadosImportacaoAdicao) EXPECT_EQ(a->GetCampo("CODNFEITEMIMPORTACAO"), decl.GetCampo("CODIGO"));
  EXPECT_EQ(lida.ListaDadosVeiculosNovos[0]->GetCampo("CODNFEITEM"), lida.ListItem[1]->GetCampo("CODIGO"));
  EXPECT_EQ(lida.ListFormaPagamentoNFe[0]->GetCampo("TIPOPAGAMENTO").AsString(), "05");

  // The numeric code of the key: 8 digits, drawn once, not the number.
  const auto cnf = lida.GetCampo("CODIGONUMERICONFE").AsInt64();
  EXPECT_GT(cnf, 0);
  EXPECT_LT(cnf, 100000000);
  EXPECT_NE(cnf, lida.GetCampo("NUMERONFE").AsInt64());
}

TEST_F(NFeServidorTest, RemovingADeclarationAndAddingALotTouchesOnlyThose) {
  TNFe nfe;
  Completa(nfe);
  nfe.Insere();
  const std::string k = Codigo(nfe);
  const std::string itens = "(SELECT nit_cd_nfe_item FROM nfe_item WHERE nit_cd_nfe = " + k + ")";

  TNFe lida;
  ASSERT_TRUE(lida.Read(k));
  // Both lists are emptied together, since the additions refer to the declaration, yet only the
  // declaration costs a delete statement, as the batch size below shows.
  lida.ListaDadosImportacao.clear();
  lida.ListaDadosImportacaoAdicao.clear();
  lida.ListaDadosRastreabilidade.push_back(Lote(2, "NOVO"));
  // The test opens the batch itself, so that Atualiza adds to it and the statements can be counted
  // before they are committed.
  dao_->AbreTransacaoWeb();
  lida.Atualiza();
  EXPECT_EQ(dao_->TamanhoTransacaoWeb(), 2u) << "one delete, one insert";
  ASSERT_TRUE(dao_->ComiteWeb("Teste"));

  EXPECT_EQ(Conta("SELECT count(*) FROM nfe_item_importacao WHERE nim_cd_nfe_item IN " + itens), 0);
  // Looks for orphans in the whole table and not only in this note, because once the declaration
  // is gone no path leads from the note to its additions.
  EXPECT_EQ(Conta("SELECT count(*) FROM nfe_item_importacao_adicao WHERE nad_cd_nfe_item_importacao NOT IN "
                  "(SELECT nim_cd_nfe_item_importacao FROM nfe_item_importacao)"),
            0)
      << "the additions went with their declaration";
  EXPECT_EQ(Conta("SELECT count(*) FROM nfe_item_rastreabilidade WHERE nra_cd_nfe_item IN " + itens), 3);
  EXPECT_EQ(Conta("SELECT count(*) FROM nfe_item_exportacao WHERE nex_cd_nfe_item IN " + itens), 1);

  // Saved again unchanged: nothing to send.
  TNFe outra;
  ASSERT_TRUE(outra.Read(k));
  // Atualiza queues only what differs from the rows Read loaded, which here is nothing. The empty
  // batch is rolled back so that it does not stay open after the test.
  dao_->AbreTransacaoWeb();
  outra.Atualiza();
  EXPECT_EQ(dao_->TamanhoTransacaoWeb(), 0u);
  dao_->RollbackWeb();
}

TEST_F(NFeServidorTest, ARefusedRowOrAnUnknownCodeSavesNothing) {
  {
    TNFe nfe;
    Completa(nfe);
    nfe.ListaDadosRastreabilidade[1]->SetCampo("NUMERO", Variant(""));
    EXPECT_THROW(nfe.Insere(), AppError);
  }
  struct Caso {
    const char* classe;
    const char* campo;
    Variant valor;
    const char* texto;
  };
  // Each case spoils one field of an otherwise complete note, and texto is the part of the detail
  // that must name the field and its value. CODCSTORIGEM 0 is refused because the field holds a
  // key and not the printed origin: origin "0" has key 1.
  for (const Caso& c : {Caso{"TNFeItem", "CODCFOP", Variant(9999), "Cfop 9999"},
                        Caso{"TNFeItem", "CODCST", Variant(77), "Cst 77"},
                        Caso{"TNFeItem", "CODCSTORIGEM", Variant(0), "CstOrigem 0"},
                        Caso{"TNFeFormaPagamento", "TIPOPAGAMENTO", Variant("07"), "Forma de pagamento 07"}}) {
    TNFe nfe;
    Completa(nfe);
    auto& alvo = std::string(c.classe) == "TNFeItem" ? *nfe.ListItem[1] : *nfe.ListFormaPagamentoNFe[0];
    alvo.SetCampo(c.campo, c.valor);
    try {
      nfe.Insere();
      ADD_FAILURE() << c.texto << " was accepted";
    } catch (const AppError& e) {
      EXPECT_EQ(e.Mensagem(), "Erro no preenchimento do NF-e");
      EXPECT_NE(e.Detalhe().find(c.texto), std::string::npos) << e.Detalhe();
    }
  }
  // After five failed saves neither a header nor an item may remain. The items are searched as
  // orphans because no note key exists to look them up by.
  EXPECT_EQ(Conta("SELECT count(*) FROM nfe WHERE nfe_cd_empresa = " + E()), 0);
  EXPECT_EQ(Conta("SELECT count(*) FROM nfe_item WHERE nit_cd_nfe NOT IN (SELECT nfe_cd_nfe FROM nfe)"), 0);
}

TEST_F(NFeServidorTest, ConnectionsSavingOneNumberGetOneNumberEach) {
  constexpr int kVezes = 4;
  std::vector<std::thread> threads;
  std::vector<std::int64_t> numeros(kVezes);
  std::vector<std::string> avisos(kVezes);
  std::atomic<int> falhas{0};
  // Each thread has its own record and writes only to its own slot i, so the vectors need no lock;
  // the failure counter is shared and therefore atomic. The catch is needed because an exception
  // leaving a thread function ends the program.
  for (int i = 0; i < kVezes; ++i)
    threads.emplace_back([&, i] {
      try {
        TNFe nfe;
        Cabecalho(nfe);
        Itens(nfe, 1);
        nfe.SetCampo("NUMERONFE", Variant(7));
        nfe.Insere();
        numeros[i] = nfe.GetCampo("NUMERONFE").AsInt64();
        avisos[i] = nfe.AvisoNumero();
      } catch (...) {
        ++falhas;
      }
    });
  for (auto& t : threads) t.join();
  ASSERT_EQ(falhas, 0);
  // All four asked for 7, and a repeated number would shrink the set. Four different values mean
  // that the notes finding 7 taken moved on to 8, 9 and 10; which thread keeps 7 depends on
  // timing.
  EXPECT_EQ(std::set<std::int64_t>(numeros.begin(), numeros.end()), (std::set<std::int64_t>{7, 8, 9, 10}));
  int avisados = 0;
  for (int i = 0; i < kVezes; ++i)
    if (numeros[i] != 7) {
      ++avisados;
      EXPECT_EQ(avisos[i], "O número 7 já estava em uso: a NF-e foi gravada com o número " +
                               std::to_string(numeros[i]) + ".");
    }
  EXPECT_EQ(avisados, kVezes - 1);
  // The next number is one above the highest used in that series, 10 + 1 = 11. Series 2 has no
  // notes yet and starts at 1.
  EXPECT_EQ(TNFe::GeraSerieNumero(1), (std::vector<int>{1, 11}));
  EXPECT_EQ(TNFe::GeraSerieNumero(2), (std::vector<int>{2, 1}));
}

TEST_F(NFeServidorTest, TheNumericCodeSurvivesResaves) {
  TNFe nfe;
  Cabecalho(nfe);
  Itens(nfe, 1);
  nfe.Insere();
  const auto cnf = nfe.GetCampo("CODIGONUMERICONFE");
  // Each pass loads a new record and changes only a text field, so the numeric code could differ
  // at the end only if a save had drawn or overwritten it again.
  for (const char* texto : {"primeira", "segunda"}) {
    TNFe lida;
    ASSERT_TRUE(lida.Read(Codigo(nfe)));
    lida.SetCampo("INFORMACAOCOMPLEMENTAR", Variant(texto));
    lida.Atualiza();
  }
  TNFe depois;
  ASSERT_TRUE(depois.Read(Codigo(nfe)));
  EXPECT_EQ(depois.GetCampo("INFORMACAOCOMPLEMENTAR").AsString(), "segunda");
  EXPECT_EQ(depois.GetCampo("CODIGONUMERICONFE"), cnf);
}

TEST_F(NFeServidorTest, AfterAuthorisationTheServerRefusesFiscalChanges) {
  TNFe nfe;
  Completa(nfe);
  nfe.Insere();
  const std::string k = Codigo(nfe);
  TNFe lida;
  ASSERT_TRUE(lida.Read(k));
  // Authorising goes through the record, which may still move the status from G to A. The
  // statements below bypass the record and meet only the server's own rules.
  lida.SetCampo("STATUS", Variant("A"));
  lida.SetCampo("PROTOCOLO", Variant("135260000000001"));
  lida.SetCampo("XML", Variant("<nfeProc/>"));
  lida.Atualiza();

  const std::string item = "(SELECT min(nit_cd_nfe_item) FROM nfe_item WHERE nit_cd_nfe = " + k + ")";
  struct Caso {
    std::string sql;
    bool aceito;
  };
  // The order matters: all cases act on one note, and the accepted cancellation comes last because
  // it changes the status the others are tried against. File path, event XML and the move from A
  // to C pass; changes to items, lots, additions or the total, a return to G and deletion do not.
  for (const Caso& c : std::vector<Caso>{
           {"UPDATE nfe_item SET nit_qt_quantidade = 3 WHERE nit_cd_nfe = " + k, false},
           {"DELETE FROM nfe_item WHERE nit_cd_nfe = " + k, false},
           {"UPDATE nfe_item_rastreabilidade SET nra_ds_numero = 'X' WHERE nra_cd_nfe_item = " + item, false},
           {"DELETE FROM nfe_item_importacao_adicao WHERE nad_cd_nfe_item_importacao IN (SELECT "
            "nim_cd_nfe_item_importacao FROM nfe_item_importacao WHERE nim_cd_nfe_item = " + item + ")",
            false},
           {"UPDATE nfe SET nfe_vl_totalnota = 1 WHERE nfe_cd_nfe = " + k, false},
           {"UPDATE nfe SET nfe_fl_status = 'G' WHERE nfe_cd_nfe = " + k, false},
           {"DELETE FROM nfe WHERE nfe_cd_nfe = " + k, false},
           {"UPDATE nfe SET nfe_ds_caminhoxmls3 = 'x/NFe/122026/k.XML', nfe_tx_xmlevento = '<ev/>' "
            "WHERE nfe_cd_nfe = " + k, true},
           {"UPDATE nfe SET nfe_fl_status = 'C' WHERE nfe_cd_nfe = " + k, true},
       })
    EXPECT_EQ(Executa(c.sql), c.aceito) << c.sql;
  EXPECT_NE(mensagens_.find("já processada"), std::string::npos) << mensagens_;
  EXPECT_EQ(Conta("SELECT count(*) FROM nfe_item WHERE nit_cd_nfe = " + k), 2);
}

TEST_F(NFeServidorTest, AnAlphanumericKeyRoundTripsAndIsFoundAsText) {
  // These 35 characters plus the 8 of the numeric code make 43, and the check digit calculated
  // from them is the 44th. It is worked out here because the letters in the CNPJ part take part in
  // the calculation too.
  std::string chave = "35261212ABC34501DE35550010000000011" + std::string("12345678");
  int dv = -1;
  ASSERT_TRUE(qv::text::DigitoChave(chave, dv));
  chave += std::to_string(dv);
  ASSERT_TRUE(qv::text::ChaveConfere(chave));

  TNFe nfe;
  Cabecalho(nfe);
  Itens(nfe, 1);
  nfe.SetCampo("CHAVEACESSO", Variant(chave));
  nfe.Insere();
  TNFe busca;
  busca.SetFiltro("CHAVEACESSO", tcIgual, Variant(chave));
  ASSERT_TRUE(busca.Read());
  EXPECT_EQ(busca.GetCampo("CODIGO"), nfe.GetCampo("CODIGO"));
  EXPECT_EQ(busca.GetCampo("CHAVEACESSO").AsString(), chave);
}

TEST_F(NFeServidorTest, NotesOfTheOtherEnvironmentAreNotRead) {
  TNFe nfe;
  Cabecalho(nfe);
  Itens(nfe, 1);
  // Stored in environment 1 while the source answers 2. Even a read by the exact code then finds
  // nothing, so Read applies the environment besides the key.
  nfe.SetCampo("AMBIENTE", Variant(1));
  nfe.Insere();
  TNFe lida;
  EXPECT_FALSE(lida.Read(Codigo(nfe)));
}

// The stock, receivable and order modules hang on the transition of STATUS, inside the save's batch,
// and on the deletion; a save that keeps the status calls nothing.
TEST_F(NFeServidorTest, EffectsRunOnTheStatusTransitionOnly) {
  // Keeps each call as text, "previous>new", so that the order and the number of calls are
  // compared at once. When NaTransicao runs the record already holds the new status, and the old
  // one arrives only as the argument.
  struct Registro : qv::nfe::IEfeitosNFe {
    std::vector<std::string> chamadas;
    void NaTransicao(TNFe& nfe, std::string_view anterior) override {
      chamadas.push_back(std::string(anterior) + ">" + nfe.GetCampo("STATUS").AsString());
    }
    void NaExclusao(TNFe&) override { chamadas.push_back("apagada"); }
  };
  auto efeitos = std::make_shared<Registro>();
  qv::nfe::RegistraEfeitosNFe("teste", efeitos);
  TNFe nfe;
  Cabecalho(nfe);
  Itens(nfe, 1);
  nfe.Insere();
  // G to A gives a call, A to A none, A to C another. The second pass also writes the same
  // protocol "PA", so it changes nothing at all. Insere adds no entry either.
  for (const char* status : {"A", "A", "C"}) {
    TNFe lida;
    ASSERT_TRUE(lida.Read(Codigo(nfe)));
    lida.SetCampo("STATUS", Variant(status));
    lida.SetCampo("PROTOCOLO", Variant(std::string("P") + status));
    lida.Atualiza();
  }
  TNFe outra;
  Cabecalho(outra);
  Itens(outra, 1);
  outra.Insere();
  ASSERT_TRUE(outra.Read(Codigo(outra)));
  outra.Apagar();
  // Taken out by the name it was registered under, so that saves in other tests do not reach it.
  qv::nfe::RemoveEfeitosNFe("teste");
  EXPECT_EQ(efeitos->chamadas, (std::vector<std::string>{"G>A", "A>C", "apagada"}));
  EXPECT_EQ(Conta("SELECT count(*) FROM nfe WHERE nfe_cd_nfe = " + Codigo(outra)), 0);
}

// A note issued from product transfers gives them back when it is cancelled or deleted, not when it
// is authorised; transfers of other notes stay as they are.
TEST_F(NFeServidorTest, ACancelledOrDeletedNoteFreesItsTransfers) {
  const auto dono = [&](const std::string& sql) {
    const auto r = qvtest::ownerSql(*env_, sql);
    return r.empty() || r[0].empty() ? std::string() : r[0][0];
  };
  const std::string produto = dono(
      "INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_cd_rede, pro_fl_ativo, "
      "pro_cd_unidademedidasaida) VALUES ('TRANSFERIDO', 1, 1, " + E() + ", 'S', 1) RETURNING pro_cd_produto");
  const std::string entrada = dono(
      "INSERT INTO nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_fornecedor, nen_dt_emissao) VALUES (" + E() +
      ", 1, 1, current_date) RETURNING nen_cd_nota_entrada");
  dono("INSERT INTO notaentrada_item (nei_cd_nota_entrada, nei_cd_controleitem, nei_cd_produto, nei_cd_unidade, "
       "nei_qt_quantidade, nei_qt_entrada, nei_vl_unitario, nei_cd_cfop) VALUES (" + entrada + ", 1, " + produto +
       ", 1, 10, 10, 1, 2)");
  const auto transferencia = [&](const std::string& nota) {
    dono("INSERT INTO produto_transferencia_notaentrada (pte_cd_produto, pte_qt_quantidade, pte_vl_unitario, "
         "pte_dt_emissao, pte_cd_nota_entrada, pte_cd_controle_item, pte_cd_nfe, pte_cd_empresa) VALUES (" + produto +
         ", 1, 1, current_date, " + entrada + ", 1, " + nota + ", " + E() + ")");
  };
  const auto presas = [&](const std::string& nota) {
    return Conta("SELECT count(*) FROM produto_transferencia_notaentrada WHERE pte_cd_nfe = " + nota);
  };
  // The transfers' kind as the purchases room (above this one) describes it: its documents are free
  // again without their note.
  static const qv::nfe::DescricaoOrigemNFe transferencias{.marcaNaNota = "NFEVIAPRODUTOTRANSFNOTAENTRADA",
                                                          .classe = "TProdutoTransferenciaNotaEntrada",
                                                          .campoNota = "CODNFE",
                                                          .liberaSemNota = true};
  // Nothing here undoes this registration, so the descriptor is static and outlives the test body.
  qv::nfe::RegistraOrigemNFe(transferencias);
  const auto nova = [&] {
    TNFe nfe;
    Cabecalho(nfe);
    Itens(nfe, 1);
    nfe.SetCampo("NFEVIAPRODUTOTRANSFNOTAENTRADA", Variant("S"));
    nfe.Insere();
    return Codigo(nfe);
  };
  // A negative company number, such as "-500123", stands for a note that none of the saves here
  // creates. Its one transfer must survive, while cancelada gets two, so that cancelling has to
  // free more than one row.
  const std::string cancelada = nova(), apagada = nova(), alheia = "-" + E();
  for (const auto& n : {cancelada, cancelada, apagada, alheia}) transferencia(n);
  for (const char* status : {"A", "C"}) {
    TNFe lida;
    ASSERT_TRUE(lida.Read(cancelada));
    lida.SetCampo("STATUS", Variant(status));
    lida.SetCampo("PROTOCOLO", Variant(std::string("P") + status));
    lida.Atualiza();
    EXPECT_EQ(presas(cancelada), std::string(status) == "A" ? 2 : 0) << status;
  }
  TNFe outra;
  ASSERT_TRUE(outra.Read(apagada));
  outra.Apagar();
  EXPECT_EQ(presas(apagada), 0);
  EXPECT_EQ(presas(alheia), 1);
}

// The states' rates come from the server's seeded table: RJ's FCP of 2 % exists only there, and it
// reaches the interstate sharing of an item whose product brings no FCP of its own.
TEST(AliquotasServidorTest, TheSeededStatesTableReachesTheKernel) {
  const qvtest::ServerEnv* env = nullptr;
  QV_REQUIRE_SERVER_INTO(env);
  qvnettest::ConexaoTeste con(*env, "qv_nfe_aliq");
  TDAOConexao::SetInstancia(con.dao.get());
  // Drops a table kept from an earlier call, which would otherwise answer inside the read batch as
  // well.
  qv::nfe::EsqueceAliquotasIcmsUF();
  // Inside a read batch nothing is queued for it: the table comes on the next call outside.
  ASSERT_TRUE(con.dao->AbreTransacaoConsulta());
  EXPECT_FALSE(qv::nfe::AliquotasIcmsUF());
  con.dao->CommitTransacaoConsulta();
  const auto tabela = qv::nfe::AliquotasIcmsUF();
  // Cleared before the assertion, because a failed ASSERT returns at once and destroys con, and
  // the global would then point at a freed DAO. The last lookup below also has no connection left
  // to read from.
  TDAOConexao::SetInstancia(nullptr);
  ASSERT_TRUE(tabela);
  EXPECT_EQ(tabela->Fcp("RJ"), qv::data::Currency::FromInt(2));
  EXPECT_EQ(tabela->Interna("RO"), *qv::data::Currency::Parse("17.5"));
  EXPECT_EQ(tabela->Interestadual("SP", "BA"), qv::data::Currency::FromInt(7));
  EXPECT_EQ(tabela->Interestadual("BA", "SP"), qv::data::Currency::FromInt(12));
  EXPECT_EQ(qv::nfe::AliquotasIcmsUF(), tabela);  // read once

  namespace calc = qv::nfe::calc;
  calc::Item item;
  item.VALORBCICMS = qv::data::Currency::FromInt(1000);
  calc::Cabecalho cab;
  cab.UFDESTINATARIO = "RJ", cab.IDDEST = 2, cab.INDFINAL = 1, cab.INDIEDEST = 9;
  calc::Contexto ctx;
  ctx.TipoContribuente = 'N', ctx.Aliquotas = tabela;
  // On a base of 1000 the 80 is 8 %, RJ's 20 % less an interstate 12 %. The FCP is 1000 x 2 % = 20
  // and comes from the table, as the item sets none.
  const auto feito = calc::CalculaValorPartilhaIcms(item, cab, ctx);
  EXPECT_EQ(feito.PERCENTICMSUFDESTINO, qv::data::Currency::FromInt(20));
  EXPECT_EQ(feito.VALORICMSUFDEST, qv::data::Currency::FromInt(80));
  EXPECT_EQ(feito.VALORFCPUFDESTINO, qv::data::Currency::FromInt(20));
  qv::nfe::EsqueceAliquotasIcmsUF();
}

}  // namespace
