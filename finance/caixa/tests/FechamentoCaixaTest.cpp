// The closing of a seeded point-of-sale shift against the local server: loading, conference,
// consolidation into the accounts, its reversal, the registers and the employee-expense settlement.
#include <set>
#include <gtest/gtest.h>

#include "finance/caixa/FechamentoCaixa.h"
#include "finance/caixa/FuncionarioDespesa.h"
#include "finance/caixa/RegistrosCaixa.h"
#include "finance/caixa/tests/CaixaTeste.h"
#include "platform/http/HttpClient.h"
#include "reports/Consulta.h"

namespace qv::finance::caixa {
namespace {

using qv::data::Currency;
using qv::data::DataSet;

// Uses the parse result without testing it, so it takes well-formed literals with a decimal point
// only.
Currency R(const char* v) { return *Currency::Parse(v); }

class FechamentoCaixaTest : public CaixaDbTest {
 protected:
  // Writes each movement as type, amount, origin and reversal flag, in order of code: D10.00DN is
  // type D, 10.00, origin D, not reversed. With no rows string_agg gives NULL, which the tests
  // expect to arrive as an empty string.
  std::string Movimentos(std::int64_t caixa) {
    return Valor("SELECT string_agg(com_fl_tipo || to_char(com_vl_conta_movimento, 'FM9990.00') || com_fl_doc_origem "
                 "|| com_fl_estornado, ',' ORDER BY com_cd_conta_movimento) FROM conta_movimento WHERE com_cd_caixa = " +
                 std::to_string(caixa));
  }

  // Writes each expense as type, direction, amount and reversal flag. The direction is 0 for a
  // credit to the employee and 1 for a debit, so 2:1:10.00:N charges 10.00.
  std::string DespesasFuncionario(std::int64_t caixa) {
    return Valor("SELECT string_agg(fud_cd_tipo_despesa || ':' || fud_cd_credito_debito || ':' || "
                 "to_char(fud_vl_valor, 'FM9990.00') || ':' || fud_fl_estornado, ',' ORDER BY "
                 "fud_cd_funcionario_despesa) FROM funcionario_despesa WHERE fud_cd_caixa = " +
                 std::to_string(caixa));
  }

  // Joins the flags of the shift, its conference and its closing, in that order. A missing
  // conference or closing row would turn the whole concatenation into NULL, so SSS or NNN also
  // proves that the rows exist.
  std::string Conferidos(std::int64_t caixa) {
    const std::string c = std::to_string(caixa);
    return Valor("SELECT (SELECT cai_fl_conferido FROM caixa.caixa WHERE cai_cd_caixa = " + c +
                 ") || (SELECT string_agg(cnf_fl_conferido, '') FROM caixa.conferencia WHERE cnf_cd_caixa = " + c +
                 ") || (SELECT string_agg(fec_fl_conferido, '') FROM caixa.fechamento_caixa WHERE fec_cd_caixa = " + c +
                 ")");
  }
};

TEST_F(FechamentoCaixaTest, LoadsTheSeededShiftWithItsComputedTotalsAndLists) {
  const auto c = Turno();
  TurnoCaixa t;
  t.CarregaCaixa(c);
  const TotaisCaixa f = t.Apurado();
  EXPECT_EQ(f.especie, R("100"));
  EXPECT_EQ(f.cartao, R("100"));
  EXPECT_EQ(f.cheque, R("50"));
  EXPECT_EQ(f.notas, R("30"));
  EXPECT_EQ(f.carteiraDigital, R("20"));
  // Two transfers, of 60 and 40; the consolidation test below writes off the one of 60.
  EXPECT_EQ(f.transferenciaBancaria, R("100"));
  EXPECT_EQ(f.creditoUso, R("15"));
  EXPECT_EQ(f.sangria, R("30"));
  EXPECT_EQ(f.suprimento, R("50"));
  EXPECT_EQ(f.despesa, R("10"));
  EXPECT_EQ(t.cartao.RecordCount(), 4);
  EXPECT_EQ(t.transferencias.RecordCount(), 2);
  EXPECT_EQ(t.creditoUso.RecordCount(), 1);
  EXPECT_GT(t.Funcionario(), 0);
  // The shift opens, with its change fund, before it closes, at whatever hour it is seeded.
  const std::string turno = " FROM caixa.caixa WHERE cai_cd_caixa = " + std::to_string(c);
  // Year-first text sorts as time does, so the comparisons below can work on strings. They are cut
  // to the minute: the closing must fall in a later minute than the opening, and the first supply
  // in the same one.
  const std::string abertura = Valor("SELECT to_char(cai_dt_abertura + cai_tm_abertura, 'YYYY-MM-DD HH24:MI')" + turno);
  EXPECT_LT(abertura, Valor("SELECT to_char(cai_ts_fechamento, 'YYYY-MM-DD HH24:MI')" + turno));
  EXPECT_EQ(abertura, Valor("SELECT to_char(min(sup_ts_ocorrencia), 'YYYY-MM-DD HH24:MI') FROM caixa.suprimento "
                            "WHERE sup_cd_caixa = " + std::to_string(c)));
  // First load: the counted values start as the presented ones and nothing is stored yet.
  EXPECT_EQ(t.Conferencia().dinheiro, R("100"));
  EXPECT_TRUE(t.conferenciaOld.IsEmpty());

  t.SetConferido("DINHEIRO", Currency());
  // The shift's own difference and the free functions must agree: 0 counted less 100 in hand is
  // -100.
  EXPECT_EQ(t.Diferencas().dinheiro, R("-100"));
  EXPECT_EQ(TotalDiferenca(Diferenca(t.Conferencia(), t.Apurado())), R("-100"));
  // Cash sales 0 + 30 + 10 - 50 are negative: refused before any other check.
  ASSERT_TRUE(t.VerificaConsolidacao());
  // The check returns a refusal, or nothing when consolidation may go on; the ASSERT above keeps
  // this line from reading an empty result.
  EXPECT_EQ(t.VerificaConsolidacao()->mensagem,
            "Atenção valor de caixa não pode ser realizado com valor em dinheiro negativo");

  // A plain save stores the conference once and posts nothing.
  t.SetConferido("DINHEIRO", R("90"));
  t.Grava(false);
  // The second save finds a conference already stored and must update it, so the count below stays
  // at 1.
  t.Grava(false);
  EXPECT_EQ(Valor("SELECT count(*) FROM caixa.conferencia WHERE cnf_cd_caixa = " + std::to_string(c)), "1");
  EXPECT_EQ(Movimentos(c), "");
  EXPECT_EQ(t.Conferencia().dinheiro, R("90"));
}

TEST_F(FechamentoCaixaTest, ConsolidatesOnceAndTheReversalRestoresEveryBalance) {
  const auto c = Turno();
  // Both objects load before either one writes. That order matters: outra must still hold the
  // unconsolidated state when it tries its own consolidation further down.
  TurnoCaixa t, outra;
  t.CarregaCaixa(c);
  outra.CarregaCaixa(c);
  PreencheContas(t);
  // Counted 10 above the cash in hand and a voucher of 5: cash sales 110 + 30 + 10 - 50 = 100.
  t.SetConferido("DINHEIRO", R("110"));
  t.SetConferido("VALEFUNCIONARIO", R("5"));
  // One transfer written off: only the live one is posted.
  Executa({"UPDATE transferencia_bancaria SET trb_fl_status = 'B' WHERE trb_vl_transferencia_bancaria = 60 AND "
           "trb_cd_empresa = " + std::to_string(empresa_)});
  // The UPDATE went straight to the database, so t still holds both transfers until this list is
  // read again.
  TurnoCaixa::CarregaRelacao(Relacao::Transferencia, c, t.transferencias);
  // Reading the list again dropped the codes set on it before. The call covers all the lists, so
  // every row again points to the same account, plan and centre.
  PreencheContas(t);
  ASSERT_FALSE(t.VerificaConsolidacao()) << t.VerificaConsolidacao()->mensagem;
  // The notice must quote 40,00, the transfer left once 60 of the 100 is written off.
  const std::string aviso = t.Grava(true);
  EXPECT_NE(aviso.find("40,00"), std::string::npos) << aviso;
  // The expense of 10 goes out; the cash sales of 100 and the live transfer of 40 come in. Cards,
  // cheques and notes post nothing here.
  EXPECT_EQ(Movimentos(c), "D10.00DN,C100.00DN,C40.00AN");
  // 100 + 40 - 10 = 130.
  EXPECT_EQ(Saldo(conta_), "130.00");
  // The voucher of 5 is a debit of type 1. The surplus, 110 counted less 100 in hand, is a credit
  // of 10 of type 2; the voucher does not reduce it.
  EXPECT_EQ(DespesasFuncionario(c), "1:1:5.00:N,2:0:10.00:N");
  EXPECT_EQ(Conferidos(c), "SSS");
  EXPECT_TRUE(t.Consolidado());
  {
    qv::reports::TConsulta q;
    q.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, qv::core::Variant(empresa_));
    DataSet rel;
    q.Rel_Relacao_FuncionarioDespesa(rel);
    ASSERT_EQ(rel.RecordCount(), 2);
    // The report orders by employee code, which the fixture does not fix: the voucher's row is found.
    std::set<std::string> linhas;
    for (rel.First(); !rel.Eof(); rel.Next())
      linhas.insert(rel.FieldByName("CREDITODEBITODESCRICAO").AsString() + ":" +
                    rel.FieldByName("TIPODESPESADESCRICAO").AsString());
    EXPECT_TRUE(linhas.count("Débito:Vale Funcionário")) << rel.RecordCount();
    qv::reports::TConsulta m;
    m.SetFiltroView("CODCAIXA", qv::core::ftInteger, qv::core::tcIgual, qv::core::Variant(c));
    DataSet mov;  // a report fills a dataset of its own columns
    m.Rel_RelacaoSangriaSuprimentoDespesa(mov);
    ASSERT_EQ(mov.RecordCount(), 3);
    // The columns are read from the row the cursor stands on after the fill, which must be the
    // withdrawal.
    EXPECT_EQ(mov.FieldByName("DESCRICAOPROCEDIMENTO").AsString(), "SANGRIA");
    EXPECT_EQ(mov.FieldByName("STATUS_STR").AsString(), "Caixa (Mervo PDV)");
    EXPECT_EQ(mov.FieldByName("STATUSCAIXACONFERIDO").AsString(), "SIM");
    EXPECT_EQ(mov.FieldByName("MOTIVOLANCAMENTOOUBAIXA").AsString(), "SANGRIA DO PDV");
  }

  // The second workstation loaded the shift before: its consolidation is refused and posts nothing.
  PreencheContas(outra);
  outra.SetConferido("DINHEIRO", R("110"));
  EXPECT_THROW(outra.Grava(true), std::exception);
  EXPECT_EQ(Movimentos(c), "D10.00DN,C100.00DN,C40.00AN");
  // A consolidated shift takes no new withdrawal: the amount would no longer match what was
  // posted.
  EXPECT_THROW(IncluiMovimentoCaixa(t, Especie::Sangria, {R("5"), "X"}), qv::core::AppError);

  // Works from the shift's code alone, so t and outra keep what they had in memory; the checks
  // that follow read the database.
  TurnoCaixa::Estorna(c);
  EXPECT_EQ(Saldo(conta_), "0.00");
  EXPECT_EQ(Conferidos(c), "NNN");
  // Neither expense had been turned into a title, so their rows are gone. A settled expense is
  // kept and countered instead, as a later test shows.
  EXPECT_EQ(DespesasFuncionario(c), "");
  // One reversed row for each of the three movements posted, known by both the flag and the ending
  // of its description.
  EXPECT_EQ(Valor("SELECT count(*) FROM conta_movimento WHERE com_cd_caixa = " + std::to_string(c) +
                  " AND com_fl_estornado = 'S' AND com_ds_conta_movimento LIKE '% : ESTORNO'"),
            "3");
  EXPECT_THROW(TurnoCaixa::Estorna(c), qv::core::AppError);  // not consolidated any more
}

TEST_F(FechamentoCaixaTest, ShortCashIsChargedToTheOperator) {
  const auto c = Turno();
  TurnoCaixa t;
  t.CarregaCaixa(c);
  PreencheContas(t);
  // 90 counted against 100 in hand is 10 short. Cash sales are still 90 + 30 + 10 - 50 = 80, so
  // the refusal of negative cash does not come into play.
  t.SetConferido("DINHEIRO", R("90"));
  t.Grava(true);
  // The same type as a surplus, but with direction 1: the operator owes the 10.
  EXPECT_EQ(DespesasFuncionario(c), "2:1:10.00:N");
}

TEST_F(FechamentoCaixaTest, ReversalWritesOffTheTitleOfASettledExpenseAndCountersIt) {
  const auto c = Turno();
  TurnoCaixa t;
  t.CarregaCaixa(c);
  PreencheContas(t);
  // The surplus of 10 gives the operator one credit and no voucher is entered, so the query below
  // finds a single expense.
  t.SetConferido("DINHEIRO", R("110"));
  t.Grava(true);
  const auto codigo = std::stoll(Valor("SELECT fud_cd_funcionario_despesa FROM funcionario_despesa WHERE fud_cd_caixa = " +
                                       std::to_string(c)));
  // Settles the very row the consolidation wrote, with the same employee, direction and amount. A
  // credit to the employee becomes a title to pay.
  const auto titulo = GerarFinanceiro({{codigo, t.Funcionario(), kCredito, R("10")}}, "MARIA OPERADORA DE CAIXA");
  EXPECT_EQ(titulo.tipo, kTituloPagar);
  TurnoCaixa::Estorna(c);
  // Status B, paid flag S, 0.00 paid, then the reason: the title is closed without any money going
  // out.
  EXPECT_EQ(Valor("SELECT tpg_fl_status || tpg_fl_pago || to_char(tpg_vl_pago, 'FM0.00') || tpg_ds_motivobaixa FROM "
                  "titulo_pagar WHERE tpg_cd_titulo_pagar = " + std::to_string(titulo.codigo)),
            "BS0.00Estorno de Despesa de Funcionário");
  // The settled credit stays, now flagged as reversed, and a debit of the same type and amount
  // stands against it, so the two net to zero.
  EXPECT_EQ(DespesasFuncionario(c), "2:0:10.00:S,2:1:10.00:N");
}

TEST_F(FechamentoCaixaTest, RegistersMoveTheComputedTotalsAndWriteAtOnce) {
  // A single seeded card, worth 25, keeps the card figures below easy to follow.
  const auto c = Turno(1);
  TurnoCaixa t;
  t.CarregaCaixa(c);
  const auto adm = std::stoll(Valor("SELECT adm_cd_administradora FROM administradora WHERE adm_cd_empresa = " +
                                    std::to_string(empresa_)));
  IncluiCartaoCaixa(t, {adm, 30, "AUT1", "55", R("100"), 6, qv::data::Date(2025, 1, 10), 0, 0});
  // 25 seeded + 100 registered. The same 100 leaves the cash in hand, which drops from 100 to 0:
  // the sale is now explained by the card.
  EXPECT_EQ(t.Apurado().cartao, R("125"));
  EXPECT_EQ(t.Apurado().especie, Currency());
  // 100 / 6 rounds up to 16.67; five of these make 83.35, and the last part takes the remaining
  // 16.65.
  EXPECT_EQ(Valor("SELECT string_agg(to_char(car_vl_valor, 'FM990.00'), ',' ORDER BY car_cd_parcela) FROM cartao "
                  "WHERE car_fl_tipodocumento = '8' AND car_cd_documento = " + std::to_string(c)),
            "16.67,16.67,16.67,16.67,16.67,16.65");
  // The seeded card plus one row for each of the six instalments.
  EXPECT_EQ(t.cartao.RecordCount(), 7);

  // A movement of the cash schema is saved in one request, its key drawn there by the server; the
  // shift's list is read again in another.
  const auto antes = qv::platform::httpTrafego();
  IncluiMovimentoCaixa(t, Especie::Suprimento, {R("20"), "TROCO"});
  // The counter is cumulative, so a call placed between the snapshot and this line would be
  // counted too.
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 2u);
  // The supply goes from 50 to 70, and the cash in hand from 0 to 20. The counted side follows, so
  // registering a supply creates no difference of its own.
  EXPECT_EQ(t.Apurado().suprimento, R("70"));
  EXPECT_EQ(t.Apurado().especie, R("20"));
  EXPECT_EQ(t.Conferencia().suprimento, R("70"));
  // The new supply is the last row of the list read again, and its code is needed for the
  // write-off.
  t.suprimento.Last();
  const auto sup = t.suprimento.FieldByName("CODIGO").AsInteger();
  EXPECT_EQ(t.suprimento.FieldByName("STATUS").AsString(), "W");
  // The spaces around the reason are there on purpose: the stored text must come back trimmed.
  // Writing the supply off also takes its 20 back out of both totals.
  BaixaRegistroCaixa(t, Especie::Suprimento, sup, "  lançado por engano  ");
  EXPECT_EQ(t.Apurado().suprimento, R("50"));
  EXPECT_EQ(t.Apurado().especie, Currency());
  // Status B followed directly by the trimmed reason.
  EXPECT_EQ(Valor("SELECT sup_fl_status || sup_ds_motivobaixa FROM caixa.suprimento WHERE sup_cd_suprimento = " +
                  std::to_string(sup)),
            "Blançado por engano");
  EXPECT_THROW(BaixaRegistroCaixa(t, Especie::Suprimento, sup, ""), qv::core::AppError);
  // A reason of 121 characters is refused for its length; the withdrawal it names has not been
  // touched by this test.
  EXPECT_THROW(BaixaRegistroCaixa(t, Especie::Sangria, t.sangria.FieldByName("CODIGO").AsInteger(),
                                  std::string(121, 'x')),
               qv::core::AppError);

  // A fresh load computes on the server what the registers computed here.
  TurnoCaixa recarregado;
  recarregado.CarregaCaixa(c);
  // The totals in t were moved one register at a time, so a wrong sign or a missed adjustment
  // would show up here as a difference.
  EXPECT_EQ(recarregado.Apurado().especie, t.Apurado().especie);
  EXPECT_EQ(recarregado.Apurado().cartao, t.Apurado().cartao);

  const auto cliente = std::stoll(Valor("SELECT pes_cd_pessoa FROM pessoa WHERE pes_ds_nome = 'CONSUMIDOR DO PDV' "
                                        "AND pes_cd_empresa = " + std::to_string(empresa_)));
  IncluiNotasCaixa(t, {cliente, "123", "REFERENTE AO FECHAMENTO DE CAIXA", R("100"), 3, qv::data::Date(2025, 1, 10), 30,
                       0, 0, qv::data::Date(2025, 1, 5)});
  // Notes are cut, not rounded: 33.33 twice, and 100 - 66.66 = 33.34 for the last. From 10
  // January, steps of 30 days fall on 9 February and 11 March, so the day of the month moves.
  EXPECT_EQ(Valor("SELECT string_agg(tre_ds_numero_titulo || '=' || to_char(tre_vl_titulo_receber, 'FM990.00') || "
                  "'@' || to_char(tre_dt_vencimento, 'DD/MM'), ',' ORDER BY tre_cd_parcela) FROM titulo_receber WHERE "
                  "tre_fl_tipodocumento = '8' AND tre_cd_documentogerador = " + std::to_string(c)),
            "123/1-3=33.33@10/01,123/2-3=33.33@09/02,123/3-3=33.34@11/03");
  // 30 seeded + 100 registered.
  EXPECT_EQ(t.Apurado().notas, R("130"));

  // A batch the server refuses leaves no row, no list row and no change of the totals.
  Insere("CREATE OR REPLACE FUNCTION public.qv_teste_recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
         "IF NEW.tre_ds_titulo_receber = 'RECUSAR' THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; END $$; "
         "DROP TRIGGER IF EXISTS qv_teste_recusa ON public.titulo_receber; "
         "CREATE TRIGGER qv_teste_recusa BEFORE INSERT ON public.titulo_receber FOR EACH ROW EXECUTE FUNCTION "
         "public.qv_teste_recusa()");
  // Counted before the attempt, to compare afterwards. The trigger matches one exact description,
  // so other inserts into the table still work while it exists.
  const int linhas = t.notas.RecordCount();
  EXPECT_ANY_THROW(IncluiNotasCaixa(
      t, {cliente, "124", "RECUSAR", R("100"), 3, qv::data::Date(2025, 1, 10), 30, 0, 0, qv::data::Date(2025, 1, 5)}));
  // Dropped at once, because CaixaDbTest::TearDown deletes rows and not triggers, and this one
  // sits on a table that other tests use.
  Insere("DROP TRIGGER IF EXISTS qv_teste_recusa ON public.titulo_receber");
  // The memory side and the database side are both checked: a list or a total changed ahead of the
  // server's answer would show here.
  EXPECT_EQ(t.notas.RecordCount(), linhas);
  EXPECT_EQ(t.Apurado().notas, R("130"));
  EXPECT_EQ(Valor("SELECT count(*) FROM titulo_receber WHERE tre_ds_numero_titulo LIKE '124/%' AND tre_cd_empresa = " +
                  std::to_string(empresa_)),
            "0");
}

TEST_F(FechamentoCaixaTest, SettlementMakesOnePayableOrReceivableTitle) {
  // Inserted as an employee who is neither client nor supplier, so the flags read further down can
  // only have been set by the settlement.
  const auto func = std::stoll(Insere("INSERT INTO pessoa (pes_ds_nome, pes_fl_funcionario, pes_fl_cliente, "
                                      "pes_fl_fornecedor, pes_cd_empresa, pes_cd_rede) VALUES ('JOSE', 'S', 'N', 'N', " +
                                      std::to_string(empresa_) + ", " + std::to_string(empresa_) + ") RETURNING pes_cd_pessoa"));
  // Inserts an unsettled expense and returns it in the form GerarFinanceiro takes. The amount and
  // direction are repeated there and must match the stored row.
  auto despesa = [&](int cd, const char* valor) {
    TFuncionarioDespesa d;
    d.SetCampo("CODFUNCIONARIO", func);
    d.SetCampo("CODTIPODESPESA", kVale);
    d.SetCampo("CREDITODEBITO", cd);
    d.SetCampo("DATALANCAMENTO", qv::data::Date::Hoje());
    d.SetCampo("DATAMOVIMENTO", qv::data::Date::Hoje());
    d.SetCampo("VALOR", R(valor));
    d.SetCampo("GEROUFINANCEIRO", "N");
    d.Insere();
    return DespesaMarcada{d.GetCampo("CODIGO").AsInt64(), func, cd, R(valor)};
  };
  // Kept in a variable because it is offered for settlement a second time at the end.
  const auto primeira = despesa(kCredito, "100");
  const auto pagar = GerarFinanceiro({primeira, despesa(kCredito, "30"), despesa(kDebito, "50")}, "JOSE");
  EXPECT_EQ(pagar.tipo, kTituloPagar);
  // 100 + 30 - 50 = 80 in the employee's favour, so one payable title covers all three expenses.
  EXPECT_EQ(Valor("SELECT tpg_ds_numero_titulo || '|' || to_char(tpg_vl_titulo_pagar, 'FM990.00') || '|' || "
                  "tpg_ds_titulo_pagar FROM titulo_pagar WHERE tpg_cd_titulo_pagar = " + std::to_string(pagar.codigo)),
            "FUNCIONARIO-DESPESA|80.00|DESPESA FUNCIONÁRIO:JOSE");
  // Both flags are set, although only a payable title has been made so far.
  EXPECT_EQ(Valor("SELECT pes_fl_cliente || pes_fl_fornecedor FROM pessoa WHERE pes_cd_pessoa = " + std::to_string(func)),
            "SS");
  // All three rows, the debit included, are marked as settled and carry the title's type and code.
  EXPECT_EQ(Valor("SELECT count(*) FROM funcionario_despesa WHERE fud_fl_gerou_financeiro = 'S' AND "
                  "fud_cd_tipo_titulo_gerado = 2 AND fud_cd_codigo_titulo = " + std::to_string(pagar.codigo)),
            "3");
  // 20 - 50 = -30: the employee owes, so the title is a receivable, and its amount is stored
  // without the sign.
  const auto receber = GerarFinanceiro({despesa(kCredito, "20"), despesa(kDebito, "50")}, "JOSE");
  EXPECT_EQ(receber.tipo, kTituloReceber);
  EXPECT_EQ(Valor("SELECT tre_ds_numero_titulo || '|' || to_char(tre_vl_titulo_receber, 'FM990.00') || '|' || "
                  "tre_fl_tipodocumento FROM titulo_receber WHERE tre_cd_titulo_receber = " +
                  std::to_string(receber.codigo)),
            "FUNCIONAIO-DESPESA|30.00|9");
  // Settled expenses cannot be settled again.
  EXPECT_THROW(GerarFinanceiro({primeira}, "JOSE"), qv::core::AppError);
  // Either argument alone can bar the deletion: 3 with N and 0 with S are refused, 0 with N
  // passes.
  EXPECT_THROW(ValidaExclusaoDespesa(3, "N"), qv::core::AppError);
  EXPECT_THROW(ValidaExclusaoDespesa(0, "S"), qv::core::AppError);
  EXPECT_NO_THROW(ValidaExclusaoDespesa(0, "N"));
}

}  // namespace
}  // namespace qv::finance::caixa
