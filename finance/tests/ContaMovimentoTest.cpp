// Accounts, movements, transfers and their reversal, against the real server.
#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "finance/Estorno.h"
#include "finance/TransferenciaBancaria.h"
#include "finance/tests/FinanceiroTeste.h"

namespace qv::finance::teste {
namespace {

using qv::core::AppError;

// Exercises the money classes against a real database and checks the stored rows rather than the
// objects in memory. Each test creates its own accounts in the company given by empresa_, writes
// movements through TContaMovimento, then reads rows and balances back with SQL. Transfers are
// built here as a debit and a credit sharing one batch, and reversals go through TEstorno. The
// gateway and its transaction are shared by the helpers and the test bodies, so a batch opened in
// a test has to be committed or rolled back there before the balances are read.
class ContaMovimentoTest : public FinanceiroDbTest {
 protected:
  // The second argument is spliced into the SELECT as it stands, so it may be an SQL expression
  // joining several columns as well as a single name. A code with no row gives an empty string, as
  // Valor does.
  std::string Mov(std::int64_t codigo, const char* coluna) {
    return Valor(std::string("SELECT ") + coluna + " FROM conta_movimento WHERE com_cd_conta_movimento = " +
                 std::to_string(codigo));
  }
  // Counts rows of this test's company only, so rows of other companies in the same database don't
  // disturb the result. The condition is ANDed on; the default "true" counts the lot.
  std::int64_t Movimentos(const std::string& condicao = "true") {
    return std::stoll(Valor("SELECT count(*) FROM conta_movimento WHERE com_cd_empresa = " + std::to_string(empresa_) +
                            " AND " + condicao));
  }
  // The debit and its credit twin of a transfer, in one batch.
  std::pair<std::int64_t, std::int64_t> Transfere(std::int64_t origem, std::int64_t destino, const char* valor) {
    auto& gw = qv::core::GatewaySQL();
    gw.AbreTransacaoWeb();
    try {
      TContaMovimento debito;
      PreencheMovimento(debito, origem, "D", valor, "F", 0, "TRANSFERENCIA PARA A CONTA DESTINO");
      // The debit takes its code from the generator before it is inserted, because the credit must
      // carry that code in CODDOCUMENTO. The link runs one way: the debit itself is written with
      // document code 0.
      debito.SetCampo("CODIGO", debito.PegaFaixaGenerator(1).front());
      debito.Insere();
      TContaMovimento credito;
      PreencheMovimento(credito, destino, "C", valor, "F", debito.GetCampo("CODIGO").AsInt64(),
                        "TRANSFERENCIA DA CONTA ORIGEM");
      credito.Insere();
      EXPECT_TRUE(gw.ComiteWeb("TContaMovimento")) << mensagens_;
      return {debito.GetCampo("CODIGO").AsInt64(), credito.GetCampo("CODIGO").AsInt64()};
    } catch (...) {
      // The failure may already have closed the transaction, so it is rolled back only while still
      // open. The exception then goes on to the caller, which checks its message.
      if (gw.EmTransacao()) gw.RollbackWeb();
      throw;
    }
  }
};

TEST_F(ContaMovimentoTest, NewAccountsStartAtZeroAndBankAccountsNeedTheirNumbers) {
  TConta conta;
  conta.SetCampo("DESCRICAO", "BANCO");
  conta.SetCampo("ATIVO", "S");
  // An opening balance set by the caller is not kept: the account is stored with 0.00, as checked
  // after the insert below. A balance comes only from movements.
  conta.SetCampo("SALDOATUAL", *qv::data::Currency::Parse("100"));
  conta.SetCampo("CONTABANCARIA", "S");
  conta.SetCampo("GERABOLETO", "N");
  conta.SetCampo("NUMEROAGENCIA", 1234);
  // An empty text, a zero and a non-numeric text are refused alike, with the same message. The
  // object stays usable after a refusal, so the same one is corrected and tried again.
  for (const char* numero : {"", "0", "abc"}) {
    conta.SetCampo("NUMEROCONTA", numero);
    try {
      conta.Insere();
      ADD_FAILURE() << "accepted account number '" << numero << "'";
    } catch (const AppError& e) {
      EXPECT_EQ(e.Mensagem(), "\"Número da Conta\" - Preenchimento obrigatório!");
    }
  }
  // The account number is made valid first, so that the branch number is the only thing left to
  // refuse.
  conta.SetCampo("NUMEROCONTA", 5678);
  conta.SetCampo("NUMEROAGENCIA", 0);
  try {
    conta.Insere();
    ADD_FAILURE() << "accepted branch 0";
  } catch (const AppError& e) {
    EXPECT_EQ(e.Mensagem(), "\"Número da Agência\" - Preenchimento obrigatório!");
  }
  // None of the four refused inserts may leave a row behind. The count has to come before the
  // valid insert, which adds one.
  EXPECT_EQ(Valor("SELECT count(*) FROM conta WHERE con_cd_empresa = " + std::to_string(empresa_)), "0");
  conta.SetCampo("NUMEROAGENCIA", 1234);
  conta.Insere();
  const auto codigo = conta.GetCampo("CODIGO").AsInt64();
  EXPECT_EQ(Saldo(codigo), "0.00");
  // The first account stored in the company gets external code 1, even after the four refused
  // attempts.
  EXPECT_EQ(Valor("SELECT con_cd_codigo_externo FROM conta WHERE con_cd_conta = " + std::to_string(codigo)), "1");
  // A cash box needs no numbers.
  const auto caixa = NovaConta();
  Movimenta(caixa, "C", "12.34");
  EXPECT_EQ(TConta::GetSaldoConta(caixa), *qv::data::Currency::Parse("12.34"));
  // Code 0 stands for no account and gives a zero amount instead of an error.
  EXPECT_EQ(TConta::GetSaldoConta(0), qv::data::Currency());
}

TEST_F(ContaMovimentoTest, TransferAsksOnlyAboveTheBalanceAndNoRollsTheBatchBack) {
  const auto origem = NovaConta("ORIGEM"), destino = NovaConta("DESTINO");
  Movimenta(origem, "C", "100");
  // Exactly the balance asks nothing; a plain debit above it is never asked about either.
  Transfere(origem, destino, "100");
  Movimenta(destino, "D", "500");
  EXPECT_TRUE(ui_->boxes().empty());
  EXPECT_EQ(Saldo(origem), "0.00");
  EXPECT_EQ(Saldo(destino), "-400.00");

  Movimenta(origem, "C", "50");
  const auto antes = Movimentos();
  // The scripted answer has to be in place before the transfer, since the question is raised while
  // the movement is being inserted.
  ui_->answer(false);
  auto& gw = qv::core::GatewaySQL();
  gw.AbreTransacaoWeb();
  try {
    // This credit would lift 50.00 to 51.00, enough to cover 50.01, yet the question is still
    // expected. The check therefore goes by the stored balance and does not count what is queued
    // in the batch.
    Movimenta(origem, "C", "1", "I");  // queued in the same batch
    Transfere(origem, destino, "50.01");
    ADD_FAILURE() << "the transfer went through";
  } catch (const AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Transação abortada!");
  }
  // Transfere rolls back in its own catch block, and that may have closed the transaction opened
  // here as well, hence the test before a second rollback.
  if (gw.EmTransacao()) gw.RollbackWeb();
  // This is an ASSERT because the next lines index the first box, which must exist.
  ASSERT_EQ(ui_->boxes().size(), 1u);
  EXPECT_EQ(ui_->boxes()[0].kind, qv::ui::MessageKind::Question);
  EXPECT_EQ(ui_->boxes()[0].text.toStdString(),
            "Conta de origem com saldo inferior ao valor da transferência!\nDeseja prosseguir?");
  // Answering no drops the whole batch: neither the debit nor the credit of 1 queued before it is
  // stored.
  EXPECT_EQ(Movimentos(), antes);
  EXPECT_EQ(Saldo(origem), "50.00");

  // With a yes the same transfer goes through and the account may turn negative: 50.00 - 50.01 =
  // -0.01.
  ui_->answer(true);
  Transfere(origem, destino, "50.01");
  EXPECT_EQ(Saldo(origem), "-0.01");
}

TEST_F(ContaMovimentoTest, DeletingEitherSideOfATransferTakesItsTwinAndNothingElse) {
  const auto origem = NovaConta("ORIGEM"), destino = NovaConta("DESTINO");
  Movimenta(origem, "C", "100");
  // The first round deletes through the debit and the second through the credit, so the twin has
  // to be found in both directions.
  for (bool peloCredito : {false, true}) {
    auto [debito, credito] = Transfere(origem, destino, "10");
    // Another kind of movement pointing at the debit's code stays.
    const auto alheio = Movimenta(destino, "C", "1", "N", debito);
    TContaMovimento m;
    ASSERT_TRUE(m.Read(std::to_string(peloCredito ? credito : debito)));
    EXPECT_TRUE(m.Apagar());
    EXPECT_EQ(Movimentos("com_fl_doc_origem = 'F'"), 0);
    EXPECT_EQ(Mov(alheio, "com_fl_doc_origem"), "N");
  }
  // Both transfers of 10 have been given back to the source account, leaving only its first
  // credit.
  EXPECT_EQ(Saldo(origem), "100.00");
}

TEST_F(ContaMovimentoTest, ReversalMarksBothRowsAndTheBalanceFollows) {
  const auto conta = NovaConta();
  Movimenta(conta, "C", "200");
  // Longer than the 50 characters the reversal keeps, so the cut shows in the counter-movement's
  // description below.
  const auto c = Movimenta(conta, "C", "100", "I", 0,
                           "DESCRICAO COM MAIS DE CINQUENTA CARACTERES PARA O ESTORNO CORTAR AQUI");
  EXPECT_EQ(Saldo(conta), "300.00");
  TEstorno::ContaMovimento(c);
  EXPECT_EQ(Saldo(conta), "200.00");
  EXPECT_EQ(Mov(c, "com_fl_estornado"), "S");
  // The counter-movement is the last row inserted for this account, so the highest code finds it.
  const std::string contra = Valor("SELECT max(com_cd_conta_movimento) FROM conta_movimento WHERE com_cd_conta = " +
                                   std::to_string(conta));
  const auto k = std::stoll(contra);
  // Four columns are read as one text: type D, reversed S, the original's date 2026-12-18 and the
  // value 100.00. The counter-movement takes the opposite type and is itself marked as reversed.
  EXPECT_EQ(Mov(k, "com_fl_tipo || com_fl_estornado || com_dt_conta_movimento || com_vl_conta_movimento::numeric(9,2)"),
            "DS2026-12-18100.00");
  // The first 50 characters end with the space after "PARA O", and " : ESTORNO" is added to them,
  // which explains the two spaces before the colon.
  EXPECT_EQ(Mov(k, "com_ds_conta_movimento"), "DESCRICAO COM MAIS DE CINQUENTA CARACTERES PARA O  : ESTORNO");
  EXPECT_EQ(ui_->waitLog().join("|").toStdString(), "show:Aguarde, Estornando ...|close");
  // A code that does not exist writes nothing.
  const auto antes = Movimentos();
  TEstorno::ContaMovimento(999999999);
  EXPECT_EQ(Movimentos(), antes);

  // The consulted statement: C 50, D 20, a reversed C 30 and its counter-movement.
  const auto outra = NovaConta("OUTRA");
  Movimenta(outra, "C", "50");
  Movimenta(outra, "D", "20");
  TEstorno::ContaMovimento(Movimenta(outra, "C", "30"));
  const std::string o = std::to_string(outra);
  // Leaving out reversed rows gives 50 - 20 = 30. The balance, which counts every row, gives 50 -
  // 20 + 30 - 30 = 30. The two agree only because both the original and its counter-movement are
  // marked; marking one alone would shift this sum by 30.
  EXPECT_EQ(Valor("SELECT to_char(sum(CASE com_fl_tipo WHEN 'C' THEN com_vl_conta_movimento ELSE "
                  "-com_vl_conta_movimento END), 'FM990.00') FROM conta_movimento WHERE com_fl_estornado = 'N' "
                  "AND com_cd_conta = " +
                  o),
            "30.00");
  EXPECT_EQ(Saldo(outra), "30.00");
}

TEST_F(ContaMovimentoTest, ReversalPutsEachKindOfDocumentBackAsATable) {
  const std::string e = std::to_string(empresa_);
  const auto conta = NovaConta();
  // One row per kind of document. The query in confere ends in an open comparison, and the key
  // returned by insere is appended to complete it.
  struct Caso {
    char tipo;
    std::string insere;   // the settled document, returning its key
    std::string confere;  // the document's reset columns after the reversal
    std::string esperado;
  };
  // In SQL, joining NULL to a text gives NULL, so columns that may be cleared are read through
  // coalesce as '-'. For T, "N0-A" means not paid, value 0, no date, status A. Amounts are not
  // reset alike: those of cartao go back to 0, while those of carteira_digital become NULL.
  const std::vector<Caso> casos = {
      {'T',
       "INSERT INTO titulo_pagar (tpg_cd_empresa, tpg_fl_pago, tpg_vl_pago, tpg_dt_pagamento, tpg_fl_status) VALUES (" +
           e + ", 'S', 10, '2026-12-01', 'P') RETURNING tpg_cd_titulo_pagar",
       "SELECT tpg_fl_pago || tpg_vl_pago || coalesce(tpg_dt_pagamento::text, '-') || tpg_fl_status FROM titulo_pagar "
       "WHERE tpg_cd_titulo_pagar = ",
       "N0-A"},
      {'C',
       "INSERT INTO cartao (car_cd_empresa, car_vl_recebido, car_dt_dataremessa, car_cd_plano_conta, car_fl_status, "
       "car_cd_centro_custo) VALUES (" +
           e + ", 9.5, '2026-12-01', 4, 'R', 5) RETURNING car_cd_cartao",
       "SELECT car_vl_recebido || coalesce(car_dt_dataremessa::text, '-') || car_cd_plano_conta || car_fl_status || "
       "car_cd_centro_custo FROM cartao WHERE car_cd_cartao = ",
       "0-0A0"},
      {'Q',
       "INSERT INTO cheque_receber (chr_cd_empresa, chr_fl_recebido, chr_fl_status) VALUES (" + e +
           ", 'S', 'D') RETURNING chr_cd_cheque",
       "SELECT chr_fl_recebido || chr_fl_status FROM cheque_receber WHERE chr_cd_cheque = ", "NA"},
      {'H',
       "INSERT INTO cheque_pagar (chp_cd_empresa, chp_dt_pagamento, chp_fl_status, chp_cd_contapagamento, "
       "chp_cd_plano_conta, chp_cd_contro_custo) VALUES (" +
           e + ", '2026-12-01', 'P', 3, 4, 5) RETURNING chp_cd_chequepagar",
       "SELECT coalesce(chp_dt_pagamento::text, '-') || chp_fl_status || chp_cd_contapagamento || "
       "chp_cd_plano_conta || "
       "chp_cd_contro_custo FROM cheque_pagar WHERE chp_cd_chequepagar = ",
       "-A000"},
      {'Y',
       "INSERT INTO carteira_digital (cad_cd_empresa, cad_vl_recebido, cad_vl_comissao, cad_dt_data_remessa, "
       "cad_fl_status) VALUES (" +
           e + ", 9, 1, '2026-12-01', 'R') RETURNING cad_cd_carteira_digital",
       "SELECT coalesce(cad_vl_recebido::text, '-') || coalesce(cad_vl_comissao::text, '-') || "
       "coalesce(cad_dt_data_remessa::text, '-') || cad_fl_status FROM carteira_digital WHERE "
       "cad_cd_carteira_digital = ",
       "---A"},
      {'D', "SELECT 42", "SELECT 'sem documento' WHERE 0 = ", "sem documento"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(1, caso.tipo));
    const std::string doc = Insere(caso.insere);
    const char tipo[2] = {caso.tipo, '\0'};
    const auto m = Movimenta(conta, "C", "10", tipo, std::stoll(doc));
    TEstorno::ContaMovimento(m);
    EXPECT_EQ(Mov(m, "com_fl_estornado"), "S");
    // Kind D has no table here: its insert merely returns 42, and appending "0" turns its query
    // into WHERE 0 = 0, which yields the constant text. The row shows that such a movement is
    // still reversed without a document to reset.
    EXPECT_EQ(Valor(caso.confere + (caso.tipo == 'D' ? "0" : doc)), caso.esperado);
  }
  EXPECT_EQ(Saldo(conta), "0.00");

  // Commissions point at the movement that paid them: every one of them is freed.
  const auto pagamento = Movimenta(conta, "D", "30", "O", 0);
  const std::string p = std::to_string(pagamento);
  // generate_series makes two commissions for the same payment, so freeing just one of them would
  // show in the result.
  Executa({"INSERT INTO comissao_pagamento (cop_cd_empresa, cop_fl_comissaopaga, cop_cd_conta_movimento, "
           "cop_dt_datacomissaopaga) SELECT " +
           e + ", 'S', " + p + ", '2026-12-01' FROM generate_series(1, 2) g"});
  TEstorno::ContaMovimento(pagamento);
  EXPECT_EQ(Valor("SELECT string_agg(cop_fl_comissaopaga || cop_cd_conta_movimento || "
                  "coalesce(cop_dt_datacomissaopaga::text, '-'), ',') FROM comissao_pagamento WHERE cop_cd_empresa = " +
                  e),
            "N0-,N0-");
}

TEST_F(ContaMovimentoTest, AContributionIsReversedAsAGroupAndReopenedOnce) {
  // The church, above finance, installs its contributions' reopening row at start.
  TEstorno::RegistraReabertura({'R', "TContribuicao", "CODIGO", false, {{"SITUACAO", "A"}}});
  const std::string e = std::to_string(empresa_);
  const auto conta = NovaConta();
  const std::string contrib = Insere(
      "INSERT INTO contribuicao (con_cd_empresa, con_ds_descricao, con_fl_situacao) VALUES (" + e +
      ", 'DIZIMO', 'F') RETURNING con_cd_contribuicao");
  const auto c = std::stoll(contrib);
  const auto m1 = Movimenta(conta, "C", "10", "R", c);
  const auto m2 = Movimenta(conta, "C", "20", "R", c);
  const auto m3 = Movimenta(conta, "C", "30", "R", c);
  TEstorno::ContaMovimento(m3);  // reverses the live group: all three
  EXPECT_EQ(Saldo(conta), "0.00");
  for (auto m : {m1, m2, m3}) EXPECT_EQ(Mov(m, "com_fl_estornado"), "S");
  EXPECT_EQ(Valor("SELECT con_fl_situacao FROM contribuicao WHERE con_cd_contribuicao = " + contrib), "A");
  // Three originals plus one counter-movement each make six. A zero balance alone would not reveal
  // a group reversed more than once, since extra pairs could cancel out.
  EXPECT_EQ(Movimentos("com_fl_doc_origem = 'R'"), 6);
}

TEST_F(ContaMovimentoTest, TheListFormJoinsTheCallersBatchAndLeavesNothingOnRollback) {
  const auto conta = NovaConta();
  const auto a = Movimenta(conta, "C", "10"), b = Movimenta(conta, "D", "4");
  TContaMovimento leitor;
  leitor.SetFiltro("CODCONTA", core::tcIgual, conta);
  auto lidos = leitor.BDToList();
  std::vector<std::shared_ptr<TContaMovimento>> lista;
  // The reader returns base pointers, and the cast gives null for an object of another class,
  // hence the check of both entries before the list is used.
  for (auto& o : lidos) lista.push_back(std::dynamic_pointer_cast<TContaMovimento>(o));
  ASSERT_EQ(lista.size(), 2u);
  ASSERT_TRUE(lista[0] && lista[1]);

  auto& gw = qv::core::GatewaySQL();
  gw.AbreTransacaoWeb();
  // Given a list, the reversal writes into the transaction already open and leaves the commit to
  // the caller, so the rollback below undoes both the marks and the counter-movements.
  TEstorno::ContaMovimento(lista);
  gw.RollbackWeb();
  EXPECT_EQ(Movimentos(), 2);
  EXPECT_EQ(Mov(a, "com_fl_estornado") + Mov(b, "com_fl_estornado"), "NN");
  EXPECT_EQ(Saldo(conta), "6.00");

  // After a rollback the caller reads the movements again.
  lista.clear();
  for (auto& o : leitor.BDToList()) lista.push_back(std::dynamic_pointer_cast<TContaMovimento>(o));
  gw.AbreTransacaoWeb();
  TEstorno::ContaMovimento(lista);
  ASSERT_TRUE(gw.ComiteWeb("Teste")) << mensagens_;
  // Two originals and their two counter-movements, each marked as reversed.
  EXPECT_EQ(Movimentos("com_fl_estornado = 'S'"), 4);
  EXPECT_EQ(Saldo(conta), "0.00");
}

TEST_F(ContaMovimentoTest, ATitleMovementGoesToTheTitlesOwnReversal) {
  const auto conta = NovaConta();
  const auto m = Movimenta(conta, "C", "10", "N", 321);
  // With no title reversal registered, a movement of kind N is refused and left unmarked, rather
  // than reversed without its title.
  EXPECT_THROW(TEstorno::ContaMovimento(m), AppError);
  EXPECT_EQ(Mov(m, "com_fl_estornado"), "N");
  std::int64_t pedido = 0;
  // The handler receives the document code of the movement, 321, not the movement's own code. It
  // captures a local variable by reference, so it has to be unregistered before this test ends.
  TEstorno::SetEstornoTituloReceber([&](std::int64_t titulo) { pedido = titulo; });
  TEstorno::ContaMovimento(m);
  TEstorno::SetEstornoTituloReceber({});
  EXPECT_EQ(pedido, 321);
  EXPECT_EQ(Mov(m, "com_fl_estornado"), "N");  // the title's reversal does the marking
}

TEST_F(ContaMovimentoTest, ATransferRecordIsWrittenOffAsReversedAndKeepsItsValues) {
  TTransferenciaBancaria t;
  t.SetCampo("DATATRANSFERENCIA", qv::data::Date(2026, 12, 10));
  t.SetCampo("VALORTRANSFERENCIA", *qv::data::Currency::Parse("80"));
  t.SetCampo("VALORTAXA", qv::data::Currency());
  t.SetCampo("TIPO", 1);
  t.SetCampo("CONTA", 1);
  t.SetCampo("TIPODOCUMENTO", "7");
  t.SetCampo("CODDOCUMENTO", 5);
  t.SetCampo("STATUS", "A");
  t.Insere();
  // The record is read into a second object, so the write-off starts from the stored row and not
  // from the values set above.
  TTransferenciaBancaria lida;
  ASSERT_TRUE(lida.Read(t.GetCampo("CODIGO").AsString()));
  lida.Estornar();
  lida.Estornar();  // again: the same values
  // The columns run together as status B, reason ESTORNO, value 80.00, type 1 and date 2026-12-10.
  EXPECT_EQ(Valor("SELECT trb_fl_status || trb_ds_motivo_baixa || trb_vl_transferencia_bancaria::numeric(9,2) || "
                  "trb_cd_tipo || trb_dt_transferencia_bancaria FROM transferencia_bancaria WHERE "
                  "trb_cd_transferencia_bancaria = " +
                  t.GetCampo("CODIGO").AsString()),
            "BESTORNO80.0012026-12-10");
}

}  // namespace
}  // namespace qv::finance::teste
