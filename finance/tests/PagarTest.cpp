// Payable titles, issued and received cheques and their reversal, against the real server.
#include "core/data/GatewaySQL.h"
#include "finance/Estorno.h"
#include "finance/pagar/ChequePagar.h"
#include "finance/pagar/ChequeReceber.h"
#include "finance/pagar/PagamentoTituloPagar.h"
#include "finance/pagar/ParcelamentoTituloPagar.h"
#include "finance/pagar/TituloPagar.h"
#include "finance/tests/FinanceiroTeste.h"
#include "platform/http/HttpClient.h"
#include "platform/text/Numero.h"

namespace qv::finance::teste {
namespace {

using qv::core::AppError;
using qv::data::Currency;
using qv::data::Date;

// The parse result is dereferenced unchecked, so pass only literals that are valid amounts, with a
// dot for decimals as in "10.5".
Currency R(const char* v) { return *Currency::Parse(v); }

// Every test starts with one supplier named ACME and one bank account holding 1000.00, so the
// balances expected below read as 1000 plus or minus what the test moved.
class PagarTest : public FinanceiroDbTest {
 protected:
  void SetUp() override {
    FinanceiroDbTest::SetUp();
    // A fatal assertion or a skip in the base SetUp returns only from that function, so control
    // comes back here. Without this check the inserts below would run on a fixture that is not
    // ready.
    if (HasFatalFailure() || IsSkipped()) return;
    const std::string e = std::to_string(empresa_);
    fornecedor_ = std::stoll(Insere("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_cd_rede) "
                                    "VALUES ('ACME', " + e + ", 77, " + std::to_string(sessao_->IDRede()) +
                                    ") RETURNING pes_cd_pessoa"));
    conta_ = NovaConta("BANCO");
    // The opening balance is posted as a movement of its own. It does not carry the document kinds
    // that the tests list, so Movimentos("T") is still empty at the start.
    Movimenta(conta_, "C", "1000");
  }

  // Inserts through TTituloPagar and returns the key that Insere leaves in CODIGO. The default due
  // date, 10 December, lies before the payment date of 18 December used by Linha, so a default
  // title is already overdue when it is paid.
  std::int64_t NovoTitulo(const char* numero, const char* valor, Date vencimento = {2026, 12, 10}) {
    TTituloPagar t;
    t.SetCampo("CODFORNECEDOR", fornecedor_);
    t.SetCampo("NUMEROTITULO", numero);
    t.SetCampo("DESCRICAO", "COMPRA");
    t.SetCampo("VALOR", R(valor));
    t.SetCampo("VENCIMENTO", vencimento);
    t.SetCampo("DATATITULO", Date(2026, 12, 1));
    t.SetCampo("CODCENTROCUSTO", 3);
    t.SetCampo("CODPLANOCONTA", 4);
    t.SetCampo("PAGO", "S");  // forced back to "N"
    t.Insere();
    return t.GetCampo("CODIGO").AsInt64();
  }

  // Builds the row that a payment starts from, with the title number read back from the table.
  // valorPago is not set here: ConfirmaLinhaPagamento works it out, or the test sets it for a
  // partial payment.
  LinhaPagamento Linha(std::int64_t codigo, const char* valor) {
    LinhaPagamento l;
    l.codigo = codigo;
    l.numeroTitulo = Titulo(codigo, "tpg_ds_numero_titulo");
    l.valor = R(valor);
    l.pagamento = {2026, 12, 18};
    l.vencimento = {2026, 12, 10};
    l.conta = conta_;
    l.centroCusto = 3;
    l.planoConta = 4;
    return l;
  }

  // The column text goes into the SELECT as it stands, so it may be any SQL expression:
  // "tpg_fl_status || tpg_fl_pago" gives "PS", and "count(*)" gives "0" for a deleted title. A
  // null operand makes the whole || expression null, so wrap columns that may be null in coalesce.
  std::string Titulo(std::int64_t codigo, const char* coluna) {
    return Valor(std::string("SELECT ") + coluna + " FROM titulo_pagar WHERE tpg_cd_titulo_pagar = " +
                 std::to_string(codigo));
  }

  // The company's movements of a document kind, oldest first: "C 10.00 TEXT (S)" per line.
  std::string Movimentos(const char* tipoDoc) {
    qv::data::DataSet ds;
    // The expected texts are compared as one string, so the order matters: sorting by key puts the
    // movements in the order they were posted. The flag in brackets is "S" once a movement has
    // been reversed.
    dao_->SQLOpenExecute(
        "SELECT com_fl_tipo || ' ' || to_char(com_vl_conta_movimento, 'FM999990.00') || ' ' || "
        "com_ds_conta_movimento || ' (' || com_fl_estornado || ')' FROM conta_movimento WHERE com_cd_empresa = " +
            std::to_string(empresa_) + " AND com_fl_doc_origem = '" + tipoDoc + "' ORDER BY com_cd_conta_movimento",
        ds, "Teste");
    std::string r;
    for (ds.First(); !ds.Eof(); ds.Next()) r += ds.Fields(0).AsString() + "\n";
    return r;
  }

  std::int64_t fornecedor_ = 0;
  std::int64_t conta_ = 0;
};

// Four ways of saving a title as paid. A partial payment debits the paid 80, a full one debits the
// title's 100 even with 80 in VALORPAGO, and neither a write-off (status B) nor a paid value of
// zero posts anything.
TEST_F(PagarTest, NewTitlesStartOpenAndOnlyTheChangeToPaidPostsADebit) {
  struct Caso {
    const char* status;
    const char* valorPago;
    const char* parcial;
    const char* esperado;
  } casos[] = {
      {"P", "80", "S", "D 80.00 PAGAMENTO DO TÍTULO NF-A A ACME (N)\n"},
      {"P", "80", "N", "D 100.00 PAGAMENTO DO TÍTULO NF-A A ACME (N)\n"},
      {"B", "80", "N", ""},
      {"P", "0", "N", ""},
  };
  for (const auto& c : casos) {
    // The cases share one company, so the movements of the previous case must go before
    // Movimentos("T") can be compared with this case alone.
    Executa({"DELETE FROM conta_movimento WHERE com_fl_doc_origem = 'T' AND com_cd_empresa = " +
             std::to_string(empresa_)});
    const auto codigo = NovoTitulo("NF-A", "100");
    EXPECT_EQ(Titulo(codigo, "tpg_fl_pago || tpg_fl_status"), "NA");
    TTituloPagar t;
    ASSERT_TRUE(t.Read(std::to_string(codigo)));
    t.SetCampo("PAGO", "S");
    t.SetCampo("STATUS", c.status);
    t.SetCampo("VALORPAGO", R(c.valorPago));
    t.SetCampo("PAGAMENTOPARCIAL", c.parcial);
    t.SetCampo("PAGAMENTO", Date(2026, 12, 18));
    t.SetCampo("CODCONTAPGTO", conta_);
    t.Atualiza();
    EXPECT_EQ(Movimentos("T"), c.esperado) << c.status << c.valorPago << c.parcial;
    // A later save of the paid title, read afresh or not, moves no money again.
    TTituloPagar depois;
    ASSERT_TRUE(depois.Read(std::to_string(codigo)));
    depois.SetCampo("DESCRICAO", "COMPRA CORRIGIDA");
    depois.Atualiza();
    // This object never reads the title: it takes the key and the fields copied from depois, and
    // is then marked as loaded. It has seen no earlier status of its own, yet saving it must not
    // post the debit a second time.
    TTituloPagar semLeitura;
    semLeitura.SetCampo("CODIGO", codigo);
    for (const auto& campo : depois.Campos())
      if (!campo.Ligado(depois.TabelaPropria())) semLeitura.SetCampo(campo.NomeCampo(), campo.Valor());
    semLeitura.SetCamposCarregados(true);
    semLeitura.Atualiza();
    EXPECT_EQ(Movimentos("T"), c.esperado);
  }
}

TEST_F(PagarTest, FullPaymentWithDiscountAndSurchargeAndItsReversal) {
  const auto codigo = NovoTitulo("NF1", "100");
  // The vector matters, not just the row: confirming inserts the surcharge row at index 1 and the
  // discount row at index 2, and sets valorPago to 100 - 10 + 2 = 92.
  std::vector<LinhaPagamento> linhas{Linha(codigo, "100")};
  linhas[0].desconto = R("10");
  linhas[0].acrescimo = R("2");
  ConfirmaLinhaPagamento(linhas, 0);
  ASSERT_EQ(linhas.size(), 3u);
  // The sub-rows come without a chart entry, and a row without one is unconfirmed and would refuse
  // the whole save. Entry 9 keeps them apart from the title's own 4.
  for (auto& l : linhas) l.planoConta = l.subLinha ? 9 : 4;
  // The titles read as stored, then the payment with its three movements and their keys: two requests.
  const auto antes = qv::platform::httpTrafego();
  GravaPagamentoTitulos(linhas);
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 2u);
  EXPECT_EQ(Titulo(codigo, "tpg_fl_status || tpg_fl_pago || ' ' || to_char(tpg_vl_pago, 'FM990.00')"), "PS 92.00");
  // The title is debited at its full 100, with surcharge and discount as movements of their own:
  // 1000 - 100 - 2 + 10 = 908, the same as paying 92 in one sum.
  EXPECT_EQ(Movimentos("T"), "D 100.00 PAGAMENTO DO TÍTULO NF1 A ACME (N)\n"
                             "D 2.00 ACRÉSCIMO DE PAGAMENTO NF1 (N)\n"
                             "C 10.00 DESCONTO DE PAGAMENTO NF1 (N)\n");
  EXPECT_EQ(Saldo(conta_), "908.00");

  // Reversing any one of the three takes all of them and reopens the title.
  const auto desconto = std::stoll(Valor("SELECT max(com_cd_conta_movimento) FROM conta_movimento WHERE "
                                         "com_fl_doc_origem = 'T' AND com_cd_empresa = " + std::to_string(empresa_)));
  TEstorno::ContaMovimento(desconto);
  EXPECT_EQ(Saldo(conta_), "1000.00");
  // The paid value may come back as null or as zero; coalesce makes both read 0.00.
  EXPECT_EQ(Titulo(codigo, "tpg_fl_status || tpg_fl_pago || ' ' || to_char(coalesce(tpg_vl_pago, 0), 'FM990.00')"),
            "AN 0.00");
  EXPECT_EQ(Valor("SELECT count(*) FROM conta_movimento WHERE com_fl_estornado = 'N' AND com_fl_doc_origem = 'T' "
                  "AND com_cd_empresa = " + std::to_string(empresa_)),
            "0");
}

TEST_F(PagarTest, PartialPaymentLeavesTheRestOpenAndItsReversalCancelsIt) {
  const auto codigo = NovoTitulo("NF2", "100", {2026, 12, 10});
  std::vector<LinhaPagamento> linhas{Linha(codigo, "100")};
  // With parcial set, the 40 typed in valorPago survives the confirmation; on a full payment the
  // same call computes the value from the title, the discount and the surcharge.
  linhas[0].parcial = true;
  linhas[0].valorPago = R("40");
  ConfirmaLinhaPagamento(linhas, 0);
  // The date is passed in so that the result does not depend on the day the test runs: 18/12/2026
  // plus 30 days is 17/01/2027, the due date expected for the rest.
  const Date hoje(2026, 12, 18);
  GravaPagamentoTitulos(linhas, hoje);
  EXPECT_EQ(Titulo(codigo, "tpg_fl_status || tpg_fl_pagamento_parcial || ' ' || to_char(tpg_vl_pago, 'FM990.00')"),
            "PS 40.00");
  EXPECT_EQ(Movimentos("T"), "D 40.00 PAGAMENTO DO TÍTULO NF2 A ACME (N)\n");
  // The rest of a partial payment is a new title that points back to the paid one through
  // tpg_cd_titulo_origem, and this link is how the test finds it.
  const std::string resto = Valor("SELECT tpg_cd_titulo_pagar FROM titulo_pagar WHERE tpg_cd_titulo_origem = " +
                                  std::to_string(codigo));
  // Stops here if no rest was created, because std::stoll throws on an empty string and would hide
  // the real cause.
  ASSERT_FALSE(resto.empty());
  const auto codResto = std::stoll(resto);
  // The old due date had passed: the rest is due in 30 days; dated today; same number and supplier.
  EXPECT_EQ(Titulo(codResto, "tpg_fl_status || tpg_fl_pago || ' ' || to_char(tpg_vl_titulo_pagar, 'FM990.00') || ' ' "
                             "|| tpg_dt_vencimento || ' ' || tpg_dt_titulo_pagar || ' ' || tpg_dt_datacompensacao || "
                             "' ' || tpg_ds_numero_titulo || ' ' || tpg_cd_fornecedor"),
            "AN 60.00 2027-01-17 2026-12-18 2027-01-17 NF2 " + std::to_string(fornecedor_));

  // While the rest is paid, the first payment cannot be reversed: nothing changes.
  const auto debito = std::stoll(Valor("SELECT min(com_cd_conta_movimento) FROM conta_movimento WHERE "
                                       "com_fl_doc_origem = 'T' AND com_cd_empresa = " + std::to_string(empresa_)));
  Executa({"UPDATE titulo_pagar SET tpg_fl_status = 'B', tpg_fl_pago = 'S' WHERE tpg_cd_titulo_pagar = " + resto});
  // The refusal must come before anything is written: the balance stays at 1000 - 40 = 960 and the
  // first title keeps status P.
  EXPECT_THROW(TEstorno::ContaMovimento(debito), AppError);
  EXPECT_EQ(Saldo(conta_), "960.00");
  EXPECT_EQ(Titulo(codigo, "tpg_fl_status"), "P");

  // Open again, the rest is written off with the reversal and the paid title carries the whole debt.
  Executa({"UPDATE titulo_pagar SET tpg_fl_status = 'A', tpg_fl_pago = 'N' WHERE tpg_cd_titulo_pagar = " + resto});
  TEstorno::ContaMovimento(debito);
  EXPECT_EQ(Saldo(conta_), "1000.00");
  EXPECT_EQ(Titulo(codigo, "tpg_fl_status || tpg_fl_pagamento_parcial"), "AN");
  EXPECT_EQ(Titulo(codResto, "tpg_fl_status"), "B");
  // The first title is open again at its full 100 and the rest of 60 is written off. If the rest
  // had stayed open, the debt would read 160.
  EXPECT_EQ(Valor("SELECT to_char(sum(tpg_vl_titulo_pagar), 'FM990.00') FROM titulo_pagar WHERE tpg_fl_status = 'A' "
                  "AND tpg_cd_empresa = " + std::to_string(empresa_)),
            "100.00");
}

TEST_F(PagarTest, AFailingRowLeavesNothingOfTheSave) {
  const auto primeiro = NovoTitulo("NF3", "100"), segundo = NovoTitulo("NF4", "50");
  // Another workstation wrote the second title off meanwhile.
  Executa({"UPDATE titulo_pagar SET tpg_fl_status = 'B', tpg_fl_pago = 'S' WHERE tpg_cd_titulo_pagar = " +
           std::to_string(segundo)});
  // The good row comes first on purpose, so that the failure of the second one shows whether
  // anything of the first was kept.
  std::vector<LinhaPagamento> linhas{Linha(primeiro, "100"), Linha(segundo, "50")};
  linhas[0].desconto = R("10");
  ConfirmaLinhaPagamento(linhas, 0);
  // The second title now sits at index 2, because confirming the first inserted its discount row
  // at index 1. Confirming index 1 here would treat that sub-row as a title.
  ConfirmaLinhaPagamento(linhas, 2);
  // Gives the discount row a chart entry too. Otherwise the save would stop at the check for
  // unconfirmed rows and never reach the title that is no longer open.
  for (auto& l : linhas) l.planoConta = 4;
  try {
    GravaPagamentoTitulos(linhas);
    ADD_FAILURE() << "paid a title no longer open";
  } catch (const AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Erro ao processar o pagamento de títulos");
    EXPECT_EQ(e.Detalhe(), "O título NF4 não está mais em aberto.");
  }
  // The first title was payable on its own, but it stays open, with no movement and the balance
  // untouched: the rows are saved as a whole or not at all.
  EXPECT_EQ(Titulo(primeiro, "tpg_fl_status"), "A");
  EXPECT_EQ(Movimentos("T"), "");
  EXPECT_EQ(Saldo(conta_), "1000.00");
}

TEST_F(PagarTest, ChequeForATitleMovesMoneyOnlyWhenTheChequeIsPaid) {
  const auto codigo = NovoTitulo("NF5", "250");
  TChequePagar cheque;
  cheque.SetCampo("NUMEROCHEQUE", "000123");
  cheque.SetCampo("BOMPARA", Date(2026, 12, 20));
  cheque.SetCampo("MOVIMENTO", Date(2026, 12, 18));
  cheque.SetCampo("CODBANCO", 1);
  cheque.SetCampo("VALOR", R("250"));
  cheque.SetCampo("CODFAVORECIDO", fornecedor_);
  cheque.SetCampo("TIPOPESSOA", "J");
  cheque.SetCampo("TIPODOCUMENTO", 1);
  GravaChequePagarDoTitulo(cheque, codigo);
  // Issuing the cheque closes the title as paid, but with a paid value of 0.00 and no movement
  // under either the title or the cheque. The account is debited when the cheque itself is paid.
  EXPECT_EQ(Titulo(codigo, "tpg_fl_status || tpg_fl_pago || ' ' || to_char(tpg_vl_pago, 'FM990.00')"), "PS 0.00");
  EXPECT_EQ(Movimentos("T") + Movimentos("H"), "");
  // A title no longer open gets no second cheque.
  TChequePagar outro;
  // CODIGO is left out of the copy, so this is a new cheque with the same data and not another
  // save of the first.
  for (const char* campo : {"NUMEROCHEQUE", "BOMPARA", "MOVIMENTO", "CODBANCO", "VALOR", "CODFAVORECIDO", "TIPOPESSOA"})
    outro.SetCampo(campo, cheque.GetCampo(campo));
  EXPECT_THROW(GravaChequePagarDoTitulo(outro, codigo), AppError);

  const auto codCheque = cheque.GetCampo("CODIGO").AsInt64();
  EXPECT_EQ(Valor("SELECT chp_fl_status FROM cheque_pagar WHERE chp_cd_chequepagar = " + std::to_string(codCheque)),
            "A");
  // Pays the cheque, then saves it again with another note. The second round reads a cheque that
  // already has status P, so just one debit of 250 may exist afterwards.
  for (int vez = 0; vez < 2; ++vez) {
    TChequePagar pago;
    ASSERT_TRUE(pago.Read(std::to_string(codCheque)));
    pago.SetCampo("STATUS", "P");
    pago.SetCampo("PAGAMENTO", Date(2026, 12, 20));
    pago.SetCampo("CODCONTAPAGAMENTO", conta_);
    pago.SetCampo("CODPLANOCONTAS", 4);
    pago.SetCampo("CODCENTROCUSTO", 3);
    pago.SetCampo("OBSERVACAO", vez ? "SEGUNDA GRAVACAO" : "PAGO");
    pago.Atualiza();
  }
  EXPECT_EQ(Movimentos("H"), "D 250.00 PAG. DO CHQ. 000123 DE ACME (N)\n");
  EXPECT_EQ(Saldo(conta_), "750.00");

  qv::data::DataSet impressao;
  TChequePagar::PesquisaChequePagarImpressaoContinua({codCheque}, impressao);
  ASSERT_FALSE(impressao.IsEmpty()) << mensagens_;
  EXPECT_EQ(impressao.FieldByName("FAVORECIDO").AsString(), "ACME");
  EXPECT_EQ(impressao.FieldByName("VALOR").AsCurrency(), R("250"));

  // Its reversal reopens the cheque and gives the money back.
  TEstorno::ContaMovimento(std::stoll(Valor("SELECT com_cd_conta_movimento FROM conta_movimento WHERE "
                                            "com_fl_doc_origem = 'H' AND com_cd_empresa = " +
                                            std::to_string(empresa_))));
  EXPECT_EQ(Saldo(conta_), "1000.00");
  EXPECT_EQ(Valor("SELECT chp_fl_status FROM cheque_pagar WHERE chp_cd_chequepagar = " + std::to_string(codCheque)),
            "A");
}

TEST_F(PagarTest, WriteOffDuplicatesAndDeletion) {
  const auto aberto = NovoTitulo("NF6", "30"), pago = NovoTitulo("NF7", "40");
  // The last argument is the title to leave out of the search; 0 leaves out none.
  EXPECT_TRUE(TituloPagarRepetido("NF6", fornecedor_, 0));
  EXPECT_FALSE(TituloPagarRepetido("NF6", fornecedor_, aberto));  // the title itself, being edited
  // The text is 124 characters long with its spaces and still passes, so the limit of 120 applies
  // to the trimmed justification.
  BaixaTituloPagar(aberto, "  " + std::string(120, 'J') + "  ");
  EXPECT_EQ(Titulo(aberto, "tpg_fl_status || tpg_fl_pago"), "BS");
  EXPECT_EQ(Movimentos("T"), "");
  // A written-off title does not count as a duplicate, and cannot be written off again.
  EXPECT_FALSE(TituloPagarRepetido("NF6", fornecedor_, 0));
  try {
    BaixaTituloPagar(aberto, "DE NOVO");
    ADD_FAILURE();
  } catch (const AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Só é permitido baixar títulos em aberto");
  }

  Executa({"UPDATE titulo_pagar SET tpg_fl_status = 'P', tpg_fl_pago = 'S' WHERE tpg_cd_titulo_pagar = " +
           std::to_string(pago)});
  const auto outro = NovoTitulo("NF8", "50");
  // An empty list is accepted and deletes nothing; NF8, just inserted, is still there below.
  TTituloPagar::ExcluiTitulosPagarPorCodigo({});
  // One paid title refuses the whole list, so the open title named before it must survive as well.
  EXPECT_THROW(TTituloPagar::ExcluiTitulosPagarPorCodigo({outro, pago}), AppError);
  EXPECT_EQ(Titulo(outro, "count(*)"), "1");
  TTituloPagar::ExcluiTitulosPagarPorCodigo({outro});
  EXPECT_EQ(Titulo(outro, "count(*)"), "0");
  EXPECT_EQ(Titulo(pago, "count(*)"), "1");
}

TEST_F(PagarTest, InstalmentsAreSavedTogether) {
  // The model holds what the instalments share. Number, value and due date are missing on purpose:
  // they come from each generated instalment, as do the instalment number and the count.
  TTituloPagar modelo;
  modelo.SetCampo("CODFORNECEDOR", fornecedor_);
  modelo.SetCampo("DESCRICAO", "PARCELADO");
  modelo.SetCampo("DATATITULO", Date(2025, 1, 2));
  modelo.SetCampo("CODCENTROCUSTO", 3);
  modelo.SetCampo("CODPLANOCONTA", 4);
  modelo.SetCampo("ORIGEMDOCUMENTO", 3);
  InsereTitulosPagar(modelo, GeraParcelasTituloPagar("NF10", R("100"), 3, {2025, 1, 10}, 0));
  EXPECT_EQ(Valor("SELECT string_agg(tpg_ds_numero_titulo || ' ' || tpg_dt_vencimento || ' ' || tpg_fl_status || "
                  "tpg_cd_parcela || '/' || tpg_cd_num_parcelas, '; ' ORDER BY tpg_cd_parcela) FROM titulo_pagar "
                  "WHERE tpg_cd_empresa = " + std::to_string(empresa_)),
            "NF10-1/3 2025-01-10 A1/3; NF10-2/3 2025-02-09 A2/3; NF10-3/3 2025-03-11 A3/3");
  // A failing instalment takes the others with it.
  modelo.SetCampo("CODFORNECEDOR", qv::core::Variant());
  EXPECT_THROW(InsereTitulosPagar(modelo, GeraParcelasTituloPagar("NF11", R("100"), 2, {2025, 1, 10}, 0)), AppError);
  EXPECT_EQ(Valor("SELECT count(*) FROM titulo_pagar WHERE tpg_ds_numero_titulo LIKE 'NF11%' AND tpg_cd_empresa = " +
                  std::to_string(empresa_)),
            "0");

  qv::data::DataSet lista;
  std::vector<std::int64_t> codigos;
  // The keys are collected in instalment order. Each lookup finds one title only because the
  // failed NF11 batch left no rows with the same instalment numbers in this company.
  for (const auto& c : {"1", "2", "3"})
    codigos.push_back(std::stoll(Valor("SELECT tpg_cd_titulo_pagar FROM titulo_pagar WHERE tpg_cd_parcela = " +
                                       std::string(c) + " AND tpg_cd_empresa = " + std::to_string(empresa_))));
  TTituloPagar::ImpressaoTituloPagar(codigos, lista);
  ASSERT_EQ(lista.RecordCount(), 3) << mensagens_;
  EXPECT_EQ(lista.FieldByName("NUMEROTITULO").AsString(), "NF10-1/3");
  EXPECT_EQ(lista.FieldByName("NOMEFORNECEDOR").AsString(), "ACME");
}

// The received cheque's operations as one table: what each posts, and that its reversal puts every
// balance back.
TEST_F(PagarTest, ReceivedChequeMachine) {
  struct Caso {
    const char* nome;
    const char* status;
    const char* juro;
    const char* valor;
    const char* movimentos;
  } casos[] = {
      {"deposito", "D", "0", "500", "C 500.00 DEP. DO CHEQUE Nº: 1001 (N)\n"},
      {"desconto com taxa", "T", "2", "1000",
       "C 1000.00 DESC.O DO CHEQUE Nº: 1001 (N)\nD 20.00 JURO DO DESC. DO CHEQUE Nº: 1001 (N)\n"},
      // 333.33 at 1.5 % is 4.99995: posted as 5.00.
      {"desconto sub-centavo", "T", "1.5", "333.33",
       "C 333.33 DESC.O DO CHEQUE Nº: 1001 (N)\nD 5.00 JURO DO DESC. DO CHEQUE Nº: 1001 (N)\n"},
      {"desconto sem taxa", "T", "0", "1000", "C 1000.00 DESC.O DO CHEQUE Nº: 1001 (N)\n"},
      {"pagamento a fornecedor", "F", "0", "300",
       "C 300.00 CRÉD. DO CHEQUE Nº: 1001 DE PAG. À FORNECEDOR (N)\n"
       "D 300.00 DÉB. DO CHEQUE Nº: 1001 DE PAG. À FORNECEDOR (N)\n"},
      {"devolucao", "V", "0", "80", "D 80.00 DEV. DO CHEQUE Nº: 1001 (N)\n"},
      {"custodia", "C", "0", "70", ""},
  };
  // The try block is the loop body, so an exception in one case is reported under its name and the
  // next case still runs.
  for (const auto& c : casos) try {
    SCOPED_TRACE(c.nome);
    Executa({"DELETE FROM conta_movimento WHERE com_fl_doc_origem = 'Q' AND com_cd_empresa = " +
             std::to_string(empresa_)});
    // Read after the DELETE above, since deleting movements changes the balance too. Taken
    // earlier, it could not be compared with the balance after the reversal.
    const std::string saldoAntes = Saldo(conta_);
    TChequeReceber ch;
    for (auto [campo, valor] : std::initializer_list<std::pair<const char*, qv::core::Variant>>{
             {"CNPJ_CPF", "111.444.777-35"}, {"AGENCIA", "1"}, {"CONTA", "2"}, {"NUMERO", "1001"},
             {"BOMPARA", Date(2026, 12, 30)}, {"MOVIMENTO", Date(2026, 12, 1)}, {"CODBANCO", 1},
             {"NOMEEMISSOR", "EMISSOR"}, {"TERCEIROS", "N"}, {"TIPOPESSOA", "F"}, {"VALOR", R(c.valor)},
             {"STATUS", "D"}})
      ch.SetCampo(campo, valor);
    try {
      ch.Insere();
    } catch (const std::exception& e) {
      // FAIL returns from the whole test, so the remaining cases do not run if a cheque cannot
      // even be inserted.
      FAIL() << e.what() << mensagens_;
    }
    const auto codigo = ch.GetCampo("CODIGO").AsInt64();
    const std::string cod = std::to_string(codigo);
    // The cheque was sent with status D, yet it is stored as open and not received: a new cheque
    // cannot start out as deposited.
    EXPECT_EQ(Valor("SELECT chr_fl_status || chr_fl_recebido FROM cheque_receber WHERE chr_cd_cheque = " + cod), "AN");

    TChequeReceber op;
    ASSERT_TRUE(op.Read(cod));
    // The fields of all the operations are filled in for every case, and the status letter alone
    // decides which of them are used. A deposit, for instance, posts no interest although an
    // interest chart entry is present.
    op.SetCampo("STATUS", c.status);
    op.SetCampo("COMPENSACAO", Date(2026, 12, 15));
    op.SetCampo("DATAPGFORN", Date(2026, 12, 16));
    op.SetCampo("CODCONTADEPOSITO", conta_);
    op.SetCampo("CODPLANOCONTA", 4);
    op.SetCampo("CODCENTROCUSTO", 3);
    op.SetCampo("PERCENTUALJURO", qv::text::LeNumero(c.juro).value_or(0));
    op.SetCampo("CODPLANOCONTAJUROS", 9);
    op.SetCampo("CODPLANOCONTAPAGFOR", 9);
    // A cheque placed in custody is not yet received, so the flag is left alone and no movement is
    // expected. The money comes in later through RecebeCustodiado.
    if (std::string(c.status) != "C") op.SetCampo("RECEBIDO", "S");
    op.Atualiza();
    EXPECT_EQ(Movimentos("Q"), c.movimentos);
    // Saving the same letter again posts nothing more.
    TChequeReceber outra;
    ASSERT_TRUE(outra.Read(cod));
    outra.SetCampo("OBS", "GRAVADO DE NOVO");
    outra.Atualiza();
    EXPECT_EQ(Movimentos("Q"), c.movimentos);

    if (std::string(c.status) == "C") {
      TChequeReceber recebe;
      ASSERT_TRUE(recebe.Read(cod));
      recebe.RecebeCustodiado();
      EXPECT_EQ(Movimentos("Q"), "C 70.00 REC. DE CHEQUE CUSTODIADO Nº: 1001 (N)\n");
      TChequeReceber deNovo;
      ASSERT_TRUE(deNovo.Read(cod));
      EXPECT_THROW(deNovo.RecebeCustodiado(), AppError);
      EXPECT_EQ(Movimentos("Q"), "C 70.00 REC. DE CHEQUE CUSTODIADO Nº: 1001 (N)\n");
    }

    TChequeReceber estorno;
    ASSERT_TRUE(estorno.Read(cod));
    // Reversing through the cheque closes it with status B and the reason "Estorno", while
    // reversing through one of its movements, as in the next test, opens it again.
    estorno.Estornar(TChequeReceber::Registro{});
    EXPECT_EQ(Saldo(conta_), saldoAntes);
    EXPECT_EQ(Valor("SELECT count(*) FROM conta_movimento WHERE com_fl_doc_origem = 'Q' AND com_fl_estornado = 'N' "
                    "AND com_cd_empresa = " + std::to_string(empresa_)),
              "0");
    EXPECT_EQ(Valor("SELECT chr_fl_status || chr_ds_motivobaixa FROM cheque_receber WHERE chr_cd_cheque = " + cod),
              "BEstorno");
  } catch (const std::exception& e) {
    ADD_FAILURE() << c.nome << ": " << e.what() << mensagens_;
  }
}

TEST_F(PagarTest, ReversingOneMovementOfAReceivedChequeReopensIt) {
  TChequeReceber ch;
  for (auto [campo, valor] : std::initializer_list<std::pair<const char*, qv::core::Variant>>{
           {"CNPJ_CPF", "111.444.777-35"}, {"AGENCIA", "1"}, {"CONTA", "2"}, {"NUMERO", "2002"},
           {"BOMPARA", Date(2026, 12, 30)}, {"MOVIMENTO", Date(2026, 12, 1)}, {"CODBANCO", 1},
           {"NOMEEMISSOR", "EMISSOR"}, {"TERCEIROS", "N"}, {"TIPOPESSOA", "F"}, {"VALOR", R("1000")}})
    ch.SetCampo(campo, valor);
  ch.Insere();
  const std::string cod = std::to_string(ch.GetCampo("CODIGO").AsInt64());
  TChequeReceber op;
  ASSERT_TRUE(op.Read(cod));
  op.SetCampo("STATUS", "T");
  op.SetCampo("RECEBIDO", "S");
  op.SetCampo("COMPENSACAO", Date(2026, 12, 15));
  op.SetCampo("CODCONTADEPOSITO", conta_);
  op.SetCampo("PERCENTUALJURO", 2.0);
  op.Atualiza();
  // 1000 at the start, plus the cheque's 1000, less 2 % interest of 20.
  EXPECT_EQ(Saldo(conta_), "1980.00");
  // The interest debit alone is picked: both movements go.
  TEstorno::ContaMovimento(std::stoll(Valor("SELECT max(com_cd_conta_movimento) FROM conta_movimento WHERE "
                                            "com_fl_doc_origem = 'Q' AND com_cd_empresa = " +
                                            std::to_string(empresa_))));
  EXPECT_EQ(Saldo(conta_), "1000.00");
  EXPECT_EQ(Valor("SELECT chr_fl_status || chr_fl_recebido FROM cheque_receber WHERE chr_cd_cheque = " + cod), "AN");
  // The reversal deletes nothing. It posts an opposite movement for each original and flags all
  // four as reversed, so the amounts cancel out: 1000 - 20 - 1000 + 20 = 0.
  EXPECT_EQ(Movimentos("Q"), "C 1000.00 DESC.O DO CHEQUE Nº: 2002 (S)\nD 20.00 JURO DO DESC. DO CHEQUE Nº: 2002 (S)\n"
                             "D 1000.00 DESC.O DO CHEQUE Nº: 2002 : ESTORNO (S)\n"
                             "C 20.00 JURO DO DESC. DO CHEQUE Nº: 2002 : ESTORNO (S)\n");
}

}  // namespace
}  // namespace qv::finance::teste
