// Billing a consignment and a service order on the local application server: the same receipt as
// the order's with each document's prefixes, kinds and payment lines; money, lines and the
// document's new state in one batch; a failure stores none of it; a document is billed only once.
#include "sales/AcoesConsignacao.h"
#include "sales/AcoesPedido.h"
#include "sales/Consignacao.h"
#include "sales/tests/FaturamentoTeste.h"

namespace qv::vendas::teste {
namespace {

// Adds to the order billing fixture what both documents need: opening a receipt under a profile,
// reading back the rows it wrote, and a ready cheque. Accounts, card administrators, customer and
// company come from the base fixture.
class RecebimentoDocumentosTest : public FaturamentoPedidoTest {
 protected:
  // The receipt is handed over by pointer, so a test can hold two of them open on the same
  // document, as two workstations would.
  std::unique_ptr<TRecebimento> Abre(const PerfilRecebimento& perfil, std::int64_t codigo) {
    auto r = std::make_unique<TRecebimento>(perfil);
    r->contaDinheiro = {conta_, 11, 12};
    r->Abre(codigo, true);
    return r;
  }
  // The rows of `tabela` written for document `k` of this test's company (another test's order
  // may have the same key); `tipo`, when given, is the document's type on the row (the keys of two
  // kinds of document can be equal).
  std::string Campos(const std::string& colunas, const std::string& tabela, std::int64_t k,
                     std::string_view tipo = {}) {
    // One entry per table a receipt writes to: the column with the document's key, the start of
    // the company condition and the column with the document's type.
    struct Filtro {
      const char* tabela;
      const char* documento;
      // An SQL fragment left open on purpose: the query appends the company's key and the closing
      // parenthesis, giving "car_cd_empresa = (5)" for company 5. Account movements are tied to
      // the company through their account, so that entry opens a subselect instead.
      const char* empresa;
      // Null for tables where this helper has no type column to filter on.
      const char* tipo;
    };
    static constexpr Filtro kFiltros[] = {
        {"conta_movimento", "com_cd_doc_origem", "com_cd_conta IN (SELECT con_cd_conta FROM conta WHERE con_cd_empresa = ",
         "com_fl_doc_origem"},
        {"cartao", "car_cd_documento", "car_cd_empresa = (", "car_fl_tipodocumento"},
        {"titulo_receber", "tre_cd_documentogerador", "tre_cd_empresa = (", nullptr},
        {"cheque_receber", "chr_cd_documentogerador", "chr_cd_empresa = (", nullptr},
        {"carteira_digital", "cad_cd_documento_gerador", "cad_cd_empresa = (", nullptr},
        {"transferencia_bancaria", "trb_cd_documento", "trb_cd_empresa = (", nullptr},
        {"pessoa_credito", "pcr_cd_documento_origem", "pcr_cd_empresa = (", nullptr},
    };
    for (const auto& f : kFiltros)
      if (tabela == f.tabela) {
        // Asking for a type on such a table marks the test as failed; the query then still runs,
        // without the type filter.
        if (!tipo.empty() && !f.tipo) ADD_FAILURE() << tabela << " has no document type";
        const std::string porTipo =
            tipo.empty() || !f.tipo ? std::string() : std::string(" AND ") + f.tipo + " = '" + std::string(tipo) + "'";
        // The rows are joined with a blank and sorted by the selected text itself, so expected
        // strings follow text order and not the order of entry. No rows at all give an empty
        // string, which the tests use to check that nothing was stored.
        return Valor("SELECT coalesce(string_agg(" + colunas + ", ' ' ORDER BY " + colunas + "), '') FROM " + tabela + " WHERE " +
                     f.documento + " = " + std::to_string(k) + " AND " + f.empresa + std::to_string(empresa_) + ")" + porTipo);
      }
    // A table not listed above fails the test, so a misspelt name cannot pass for "no rows".
    ADD_FAILURE() << tabela;
    return {};
  }
  // Every field but the amount is fixed; the designated initialisers have to follow the order in
  // which the struct declares them.
  TRecebimento::Cheque Cheque(const char* valor) {
    return {.cnpjCpf = "12345678909", .agencia = "0001", .conta = "123", .numero = "000046",
            .nomeEmissor = "CLIENTE FATURAMENTO", .codBanco = 1, .bomPara = qv::data::Date(2027, 1, 5), .valor = R(valor)};
  }
};

// The entries add up to the total exactly: 20 + 30 + 50 + 10 + 40 + 25 + 25 = 200.
TEST_F(RecebimentoDocumentosTest, AConsignmentIsBilledWithEveryFormAndMarkedInTheSameBatch) {
  // 4711 is the number printed in the texts; k is the database key that the written rows refer to.
  // The two are not interchangeable.
  const auto k = Consignacao("200.00", 4711);
  const std::string kk = std::to_string(k);
  auto r = Abre(PerfilConsignacao(), k);
  EXPECT_EQ(r->ValorTotal(), R("200.00"));
  EXPECT_FALSE(r->TemST());
  r->creditoUsoTotal = R("10.00");  // the consignment's record does not carry the customer's credit
  r->SetDinheiro(R("20.00"));
  r->IncluiCartao(admDebito_, qv::data::Date(2026, 12, 18), 1, "D1", R("30.00"));
  // Two instalments, which become the titles numbered -1/2 and -2/2 below.
  r->IncluiCrediario(R("50.00"), 2, 30, qv::data::Date(2027, 1, 17), 0, qv::data::Date(2026, 12, 18));
  // One cent over the available credit is refused, and the refused entry leaves nothing behind:
  // the full 10.00 still fits on the next line.
  EXPECT_THROW(r->IncluiCredito(R("10.01")), qv::core::AppError);
  r->IncluiCredito(R("10.00"));
  r->IncluiCarteira(1, "MP-9", R("40.00"));
  // The first argument is the kind of transfer. It is stored in trb_cd_tipo and also selects the
  // code of the payment line: kind 0 gives "18", kind 1 gives "17".
  r->IncluiTransferencia(0, R("25.00"), contaBanco_, 5, 6);
  r->IncluiTransferencia(1, R("25.00"), contaBanco_, 5, 6);
  // A card row left in its data panel is dropped, not refused.
  r->cdscartao.Append();
  // Counted before billing and compared at the end, since the number found for an order of the
  // same key need not be zero.
  const auto pedidoDeMesmaChave = RegistrosRecebimento("TPedido", k).size();  // an order billed before may share the key
  r->GravarRecebimento();

  // Cash and the two transfers are the forms that move an account at this point; card,
  // instalments, credit and wallet leave no movement, so three rows are expected.
  EXPECT_EQ(Campos("com_ds_conta_movimento || '|' || com_fl_doc_origem || '|' || trim_scale(com_vl_conta_movimento)",
                   "conta_movimento", k),
            "REC. DINHEIRO CONSIG Nº: 4711|S|20 REC. TRANSF BANCÁRIA/PIX CONSIG Nº: 4711|S|25 "
            "REC. TRANSF BANCÁRIA/PIX CONSIG Nº: 4711|S|25");
  EXPECT_EQ(Campos("car_fl_tipodocumento || car_fl_status || ':' || car_ds_numerodocumento", "cartao", k),
            "SA:CONSIG4711");
  EXPECT_EQ(Campos("tre_ds_numero_titulo || '|' || tre_ds_titulo_receber || '|' || tre_fl_tipodocumento",
                   "titulo_receber", k),
            "CONSIG4711-1/2|REFERENTE A CONSIGNAÇÃO CONSIG4711-1/2|7 "
            "CONSIG4711-2/2|REFERENTE A CONSIGNAÇÃO CONSIG4711-2/2|7");
  // Credit that is used up is stored as a negative amount.
  EXPECT_EQ(Campos("trim_scale(pcr_vl_valor)::text || ':' || pcr_cd_tipo_doc_origem", "pessoa_credito", k),
            "-10:4");
  EXPECT_EQ(Campos("cad_fl_tipo_documento || ':' || trim_scale(cad_vl_valor)", "carteira_digital", k),
            "S:40");
  EXPECT_EQ(Campos("trb_fl_tipo_documento || trb_cd_tipo || ':' || trb_ds_documento", "transferencia_bancaria", k),
            "S0:CONSIG4711 S1:CONSIG4711");
  // One line per form: cards "03" whatever their kind, wallets and transfers both "18".
  EXPECT_EQ(LinhasConsignacao(k), "01:20 03:30 15:50 99:10 18:40 18:25 17:25");
  EXPECT_EQ(Valor("SELECT con_fl_statusfinanceiro FROM consignacao WHERE con_cd_consignacao = " + kk), "F");
  // Ten records: 3 account movements, 1 card, 2 titles, 1 credit row, 1 wallet row and 2
  // transfers.
  EXPECT_EQ(RegistrosRecebimento("TConsignacao", k).size(), 10u);
  EXPECT_EQ(RegistrosRecebimento("TPedido", k).size(), pedidoDeMesmaChave) << "an order of the same key is another document";
}

// The five forms make up the total: 20 + 30 + 30 + 15 + 5 = 100. Being one cent off in either
// direction is refused.
TEST_F(RecebimentoDocumentosTest, AServiceOrderIsBilledWithItsFiveFormsAndRefusesARowStillBeingEntered) {
  const auto k = OrdemServico("100.00", 815);
  const std::string kk = std::to_string(k);
  Owner("UPDATE pessoa SET pes_vl_credito_uso = 5 WHERE pes_cd_pessoa = " + std::to_string(cliente_));
  auto r = Abre(PerfilOrdemServico(), k);
  r->creditoUsoTotal = R("5.00");
  r->SetDinheiro(R("20.00"));
  // Three instalments of 10.00, stored as three card rows.
  r->IncluiCartao(adm_, qv::data::Date(2026, 12, 18), 3, "C1", R("30.00"));
  r->IncluiCrediario(R("30.00"), 1, 30, qv::data::Date(2027, 1, 17), 0, qv::data::Date(2026, 12, 18));
  r->IncluiCheque(Cheque("15.00"));
  r->IncluiCredito(R("5.00"));

  // Leaves a second cheque row open, neither posted nor cancelled. The consignment test drops a
  // card row in that state, but here the receipt is refused and no payment line is stored.
  r->cdscheque.Append();
  // Asserted because the refusal is dereferenced on the next line.
  ASSERT_TRUE(r->Recusa());
  EXPECT_EQ(r->Recusa()->mensagem, "Favor Confirmar lançamento do cheque");
  EXPECT_THROW(r->GravarRecebimento(), qv::core::AppError);
  EXPECT_EQ(LinhasOrdemServico(k), "");
  // Cancelling drops the open row and keeps the 15.00 cheque entered before it.
  r->cdscheque.Cancel();

  // SetDinheiro replaces the cash amount and does not add to it, so each call here tests a fresh
  // total: 100.01, then 99.99, then 100.00.
  r->SetDinheiro(R("20.01"));
  EXPECT_EQ(r->Recusa()->mensagem, "Total recebido maior do que o valor total da ordem de serviço.");
  r->SetDinheiro(R("19.99"));
  EXPECT_EQ(r->Recusa()->mensagem, "Existem valores restantes. Não é possível receber a ordem de serviço!");
  r->SetDinheiro(R("20.00"));
  r->GravarRecebimento();

  // Each entry reads position, payment form and amount.
  EXPECT_EQ(LinhasOrdemServico(k), "1:01:20 2:03:30 3:15:30 4:02:15 5:99:5");
  EXPECT_EQ(EstadoOrdemServico(k), "FRtrue");
  // The movement's origin type is "D" for a service order, where the consignment writes "S".
  EXPECT_EQ(Campos("com_ds_conta_movimento || '|' || com_fl_doc_origem", "conta_movimento", k),
            "REC. DINHEIRO ORDEM SERVIÇO Nº: 815|D");
  // Amount and document type run together without a separator: "1:106:O.S815" is instalment 1,
  // amount 10, type 6, number O.S815.
  EXPECT_EQ(Campos("car_cd_parcela || ':' || trim_scale(car_vl_valor) || car_fl_tipodocumento || ':' || "
                   "car_ds_numerodocumento", "cartao", k),
            "1:106:O.S815 2:106:O.S815 3:106:O.S815");
  EXPECT_EQ(Campos("tre_ds_numero_titulo || '|' || tre_ds_titulo_receber || '|' || tre_fl_tipodocumento",
                   "titulo_receber", k),
            "O.S815-1/1|REFERENTE A ORDEM SERVIÇO O.S815-1/1|6");
  EXPECT_EQ(Campos("chr_fl_tipodocumento || '|' || chr_tx_observacao", "cheque_receber", k),
            "6|REFERENTE A ORDEM DE SERVIÇO815");
  // The origin type is 3 for the service order against 4 for the consignment.
  EXPECT_EQ(Campos("trim_scale(pcr_vl_valor)::text || ':' || pcr_cd_tipo_doc_origem", "pessoa_credito", k),
            "-5:3");
}

// The consignment's bill reversal undoes exactly the records its receipt wrote, to the cent, in one
// batch: an order's Pix movement that carries the same number stays; a finished rental keeps its
// status; a second reversal, one refused inside its batch and one over a paid title store nothing.
TEST_F(RecebimentoDocumentosTest, AConsignmentsReversalUndoesExactlyItsReceipt) {
  RegistraClassesConsignacao();
  const auto k = Consignacao("200.00", 4811);
  const std::string kk = std::to_string(k);
  // Taken before anything is billed, so the last count can show that the order's records were left
  // alone.
  const auto pedidoDeMesmaChave = RegistrosRecebimento("TPedido", k).size();
  auto r = Abre(PerfilConsignacao(), k);
  r->creditoUsoTotal = R("10.00");
  r->SetDinheiro(R("20.00"));
  r->IncluiCartao(admDebito_, qv::data::Date(2026, 12, 18), 1, "D1", R("30.00"));
  r->IncluiCrediario(R("50.00"), 2, 30, qv::data::Date(2027, 1, 17), 0, qv::data::Date(2026, 12, 18));
  r->IncluiCredito(R("10.00"));
  r->IncluiCarteira(1, "MP-9", R("40.00"));
  r->IncluiTransferencia(1, R("50.00"), contaBanco_, 5, 6);
  r->GravarRecebimento();
  // An order's Pix movement of the same number.
  Owner("INSERT INTO conta_movimento (com_ds_conta_movimento, com_fl_tipo, com_vl_conta_movimento, com_cd_conta, "
        "com_fl_doc_origem, com_cd_doc_origem, com_fl_estornado, com_dt_conta_movimento, com_cd_empresa) VALUES "
        "('REC. TRANSF BANCÁRIA/PIX PEDIDO', 'C', 7, " + std::to_string(conta_) + ", 'S', " + kk +
        ", 'N', current_date, " + std::to_string(empresa_) + ")");
  // Marks the rental as finished, to tell the two statuses apart later: the reversal may reopen
  // the financial one but must not touch this one.
  Owner("UPDATE consignacao SET con_fl_status = 'F' WHERE con_cd_consignacao = " + kk);
  // Credits less debits over the movements carrying this key, whatever their document type, so the
  // order's Pix is included on purpose: 20 cash + 50 transfer + 7 = 77.
  const auto saldo = [&] {
    return Valor("SELECT trim_scale(sum(CASE com_fl_tipo WHEN 'C' THEN com_vl_conta_movimento ELSE "
                 "-com_vl_conta_movimento END)) FROM conta_movimento WHERE com_cd_doc_origem = " + kk +
                 " AND com_cd_empresa = " + std::to_string(empresa_));
  };
  EXPECT_EQ(saldo(), "77");

  // A title paid meanwhile keeps the reversal from running, and nothing of it is stored.
  Owner("UPDATE titulo_receber SET tre_fl_status = 'P' WHERE tre_fl_tipodocumento = '7' AND tre_cd_documentogerador = " +
        kk + " AND tre_ds_numero_titulo = 'CONSIG4811-1/2'");
  // A try block and not EXPECT_THROW, because the text of the exception is checked too;
  // ADD_FAILURE catches the case where nothing is thrown.
  try {
    EstornaConsignacao(k);
    ADD_FAILURE() << "reversed over a paid title";
  } catch (const qv::core::AppError& e) {
    // The exception carries a general sentence, while the reason given by the server arrives
    // through mensagens_.
    EXPECT_EQ(e.Mensagem(), "Erro ao estornar consignação, tente novamente!");
  }
  // The server's refusal reaches the user naming the record.
  EXPECT_NE(mensagens_.find("Consignação possui recebimentos já baixados. Estorno não permitido."), std::string::npos);
  EXPECT_NE(mensagens_.find("TTituloReceber"), std::string::npos) << mensagens_;
  // Cleared so that a later search cannot match the text of this refusal.
  mensagens_.clear();
  // Balance, card status and financial status are all as before the attempt, which shows that the
  // batch was undone as a whole.
  EXPECT_EQ(saldo(), "77");
  EXPECT_EQ(Campos("car_fl_status", "cartao", k, "S"), "A");
  EXPECT_EQ(Valor("SELECT con_fl_statusfinanceiro FROM consignacao WHERE con_cd_consignacao = " + kk), "F");
  // Opens the titles again, as the reversal is refused while one of them is paid.
  Owner("UPDATE titulo_receber SET tre_fl_status = 'A' WHERE tre_fl_tipodocumento = '7' AND tre_cd_documentogerador = " +
        kk);

  EstornaConsignacao(k);
  // Movements are countered, not deleted: 77 - 20 - 50 leaves the 7 of the order.
  EXPECT_EQ(saldo(), "7") << "every movement of the consignment countered, the order's Pix untouched";
  EXPECT_EQ(Valor("SELECT com_fl_estornado FROM conta_movimento WHERE com_ds_conta_movimento = "
                  "'REC. TRANSF BANCÁRIA/PIX PEDIDO' AND com_cd_doc_origem = " + kk),
            "N");
  // The card row stays in the table with a new status and the reason for it.
  EXPECT_EQ(Campos("car_fl_status || ':' || car_ds_motivobaixa", "cartao", k, "S"), "B:Estorno de Consignação");
  EXPECT_EQ(Campos("tre_fl_status", "titulo_receber", k), "B B");
  EXPECT_EQ(Campos("cad_fl_status", "carteira_digital", k), "B");
  EXPECT_EQ(Campos("trb_fl_status", "transferencia_bancaria", k), "B");
  // The -10 of the receipt and a +10 against it cancel out, which gives the customer the credit
  // back.
  EXPECT_EQ(Campos("trim_scale(pcr_vl_valor)::text", "pessoa_credito", k), "-10 10") << "one counter-row per row";
  // Unlike the money records, the payment lines are gone after the reversal.
  EXPECT_EQ(LinhasConsignacao(k), "");
  // The first letter is the rental's status, still F; the second is the financial status, back
  // from F to A.
  EXPECT_EQ(Valor("SELECT con_fl_status || con_fl_statusfinanceiro FROM consignacao WHERE con_cd_consignacao = " + kk),
            "FA")
      << "a finished rental stays finished";
  EXPECT_EQ(RegistrosRecebimento("TConsignacao", k).size(), 0u);
  EXPECT_EQ(RegistrosRecebimento("TPedido", k).size(), pedidoDeMesmaChave);

  // Reversed once: a second one is refused, and so is one made after an order was made from it
  // between the window's read and the batch.
  try {
    // The financial status is A by now, so this is refused up front and the exception itself
    // carries the specific text.
    EstornaConsignacao(k);
    ADD_FAILURE() << "reversed twice";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Consignação ainda não foi faturada. Estorno não permitido.");
  }
  // Financial status F again, so the refusal below can come from the generated order alone.
  Owner("UPDATE consignacao SET con_fl_statusfinanceiro = 'F', con_fl_geroupedido = 'S' WHERE con_cd_consignacao = " + kk);
  try {
    EstornaConsignacao(k);
    ADD_FAILURE() << "reversed a consignment that made an order";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Consignação já gerou Pedido. Estorno não permitido.");
  }
  // A stale search row: it still says that no order was made, while the database already says "S".
  // The check on the row therefore finds nothing to refuse.
  qv::core::TClasseBase lida("TConsignacao");
  lida.SetCampo("CODIGO", Variant(k));
  lida.SetCampo("STATUSFINANCEIRO", Variant("F"));
  lida.SetCampo("GEROUPEDIDO", Variant("N"));
  EXPECT_EQ(RecusaEstornarConsignacao(lida), "") << "the search row read before the order was made";
  try {
    // Calls the reversal directly with its own profile, past the check on the row, so the refusal
    // has to come from confere when the batch runs. The reopening step is left empty, as the batch
    // must not get that far.
    EstornaDocumento(
        PerfilEstorno{.documento = "TConsignacao", .classePagamento = "TConsignacaoPagamento",
                      .campoPagamento = "CODCONSIGNACAO", .motivo = "", .erro = "Erro ao estornar consignação, tente novamente!",
                      .confereRecebimentos = "consignacao_confere_recebimentos_abertos",
                      .confere = [](std::int64_t c) { ConfereStatusConsignacao(c, "", "F", "ESTORNAR"); },
                      .reabre = [](std::int64_t) {}},
        k);
    ADD_FAILURE() << "the batch's guard let it through";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Erro ao estornar consignação, tente novamente!");
  }
  // A refusal inside the batch shows both texts: the profile's general one in the exception and
  // the specific one among the messages.
  EXPECT_NE(mensagens_.find("Consignação já gerou Pedido. Estorno não permitido."), std::string::npos) << mensagens_;
  mensagens_.clear();
  EXPECT_EQ(saldo(), "7");
}

// For both documents: a failure on the document's own update stores nothing and keeps the entries;
// once billed, a second workstation that read it before is refused inside its batch.
TEST_F(RecebimentoDocumentosTest, AFailureStoresNothingAndADocumentIsBilledOnce) {
  struct Caso {
    const PerfilRecebimento& perfil;
    const char* tabela;
    const char* chave;
    // The text a workstation gets when the document was billed by another one in the meantime.
    const char* recusa;
  };
  const Caso casos[] = {
      {PerfilConsignacao(), "consignacao", "con_cd_consignacao",
       "Consignação já faturada. Não é possível efetuar o faturamento."},
      {PerfilOrdemServico(), "ordem_servico", "ors_cd_ordem_servico",
       "Ordem serviço já recebido. Não é possível efetuar o faturamento."},
  };
  // Raises an error whenever it fires; the triggers below decide for which document that is.
  Owner("CREATE OR REPLACE FUNCTION teste_falha_documento() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "RAISE EXCEPTION 'falha de teste'; END $$");
  int numero = 900;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabela);
    // Both documents are worth 60.00 and get numbers of their own, 901 and 902.
    const auto k = std::string(c.tabela) == "consignacao" ? Consignacao("60.00", ++numero) : OrdemServico("60.00", ++numero);
    const std::string kk = std::to_string(k);
    // Table and key make the trigger's name unique to the document.
    const std::string gatilho = std::string("teste_falha_") + c.tabela + kk;
    // Fires on the update of this one document, so the money rows of the batch meet a failure on
    // the document itself. Other rows of the table can still be updated.
    Owner("CREATE TRIGGER " + gatilho + " BEFORE UPDATE ON " + c.tabela + " FOR EACH ROW WHEN (OLD." + c.chave + " = " +
          kk + ") EXECUTE FUNCTION teste_falha_documento()");
    auto r = Abre(c.perfil, k);
    auto outra = Abre(c.perfil, k);  // a second workstation reads it before the first bills it
    r->SetDinheiro(R("20.00"));
    // Two instalments of the 40.00; with the 20.00 in cash the document is fully paid.
    r->IncluiCartao(adm_, qv::data::Date(2026, 12, 18), 2, "X", R("40.00"));
    try {
      r->GravarRecebimento();
      ADD_FAILURE() << "the receipt should fail";
    } catch (const qv::core::AppError& e) {
      EXPECT_EQ(e.Mensagem(), "Erro ao gravar");
    }
    // Without the trigger the same receipt can be stored on the second try.
    Owner("DROP TRIGGER " + gatilho + " ON " + c.tabela);
    // The type comes from the profile, so a movement of another kind of document with the same key
    // is not counted.
    EXPECT_EQ(Campos("com_fl_tipo", "conta_movimento", k, c.perfil.tipoMovimentoDinheiro), "");
    EXPECT_EQ(Campos("car_fl_status", "cartao", k, c.perfil.tipoDocumentoCartao), "");
    EXPECT_TRUE(RegistrosRecebimento(c.perfil.classeDocumento, k).empty());
    // The entries survive the failure, so the user can save again without typing them a second
    // time.
    EXPECT_EQ(r->cdscartao.RecordCount(), 2);
    r->GravarRecebimento();
    // One cash movement and two card instalments.
    EXPECT_EQ(RegistrosRecebimento(c.perfil.classeDocumento, k).size(), 3u);

    // The full amount in cash, so the totals are right and the refusal can come from the
    // document's state alone.
    outra->SetDinheiro(R("60.00"));
    mensagens_.clear();
    EXPECT_THROW(outra->GravarRecebimento(), qv::core::AppError);
    EXPECT_NE(mensagens_.find(c.recusa), std::string::npos) << mensagens_;
    // A single "C": the cash of the refused workstation was not stored.
    EXPECT_EQ(Campos("com_fl_tipo", "conta_movimento", k, c.perfil.tipoMovimentoDinheiro), "C");
  }
}

}  // namespace
}  // namespace qv::vendas::teste
