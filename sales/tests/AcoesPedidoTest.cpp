// The order actions on the local application server: the reversal undoes exactly what the receipt
// wrote (another document's movement of the same number untouched, credit given back) or nothing at
// all, and never twice; cancel, write-off, reserve without billing and the clone's reset.
#include "sales/AcoesPedido.h"

#include "core/data/tests/GatewayGravador.h"
#include "sales/tests/FaturamentoTeste.h"

#include <set>
#include <thread>

namespace qv::vendas::teste {
namespace {

// Each test starts from an order billed through a real receipt, runs one of the order actions on
// it, and reads the tables back as one compact string per table. Comparing whole strings catches a
// missing, extra or altered row as well as a wrong status. Faturado supplies the fully billed
// order, while Movimentos and Status render the account movements and the status letters. The
// server, the client, the accounts and the helpers Pedido, Recebimento, Owner, Valor, Estado and
// Pagamentos come from the base class.
class AcoesPedidoTest : public FaturamentoPedidoTest {
 protected:
  // An order of 200.00 billed with 30.00 cash, 50.00 of customer credit, a 2-instalment card of
  // 40.00 and a 3-instalment crediário of 80.00.
  std::int64_t Faturado() {
    // The receipt below spends 50.00 of credit, so the customer is given exactly that much first.
    // The row carries origin kind 7, which keeps it out of the reversal test's query, as that one
    // reads origin kind 2.
    Owner("INSERT INTO pessoa_credito (pcr_cd_pessoa, pcr_vl_valor, pcr_cd_tipo, pcr_cd_tipo_doc_origem, pcr_cd_empresa) "
          "VALUES (" + std::to_string(cliente_) + ", 50, 1, 7, " + std::to_string(empresa_) + ")");
    const auto k = Pedido("200.00");
    // The four parts must add up to the order: 30.00 + 50.00 + 40.00 + 80.00 = 200.00. Tests rely
    // on the row counts this gives: one cash movement, two card rows and three titles.
    auto r = Recebimento(k);
    r->SetDinheiro(R("30.00"));
    r->IncluiCredito(R("50.00"));
    r->IncluiCartao(adm_, qv::data::Date(2026, 12, 18), 2, "A1", R("40.00"));
    r->IncluiCrediario(R("80.00"), 3, 30, qv::data::Date(2027, 1, 10), 0, qv::data::Date(2026, 12, 18));
    r->GravarRecebimento();
    return k;
  }
  // Renders each movement as origin letter, type letter, reversed flag and value, so "DCN:30" is
  // an unreversed C entry of 30 with origin D. The origin letter is shown rather than filtered,
  // which lets a test see another document's movement that shares the number.
  std::string Movimentos(std::int64_t k) {
    // In the texts' order: keys come from each server's block of its network's count, so they tell no
    // row's turn apart from another's drawn elsewhere.
    return Valor("SELECT string_agg(m, ' ' ORDER BY m) FROM (SELECT com_fl_doc_origem || com_fl_tipo || "
                 "com_fl_estornado || ':' || trim_scale(com_vl_conta_movimento) AS m FROM conta_movimento "
                 "WHERE " + DaEmpresa("com_cd_doc_origem", k) + ") s");
  }
  // Gives one letter per row, so "AAA" states both the status and that there are three rows.
  // Because the letters are sorted, the string can't tell which instalment holds which status.
  std::string Status(const char* tabela, const char* status, const char* doc, std::int64_t k) {
    // An NF-e's titles (document kind 4) can carry the same number as this order.
    const std::string soPedido = std::string(tabela) == "titulo_receber" ? " AND tre_fl_tipodocumento = '3'" : "";
    // In the statuses' own order: rows come back in whatever order the table holds them after an update.
    return Valor(std::string("SELECT string_agg(") + status + ", '' ORDER BY " + status + ") FROM " + tabela + " WHERE " +
                 DaEmpresa(doc, k) + soPedido);
  }
};

// Bills, reverses, tries to reverse again and then bills once more, so it shows both that the
// reversal is complete and that it leaves the order usable.
TEST_F(AcoesPedidoTest, ReversalUndoesExactlyWhatTheReceiptWrote) {
  const auto k = Faturado();
  // A consignment's cash movement that carries the same document number.
  Owner("INSERT INTO conta_movimento (com_ds_conta_movimento, com_fl_tipo, com_vl_conta_movimento, com_cd_conta, "
        "com_fl_doc_origem, com_cd_doc_origem, com_fl_estornado, com_dt_conta_movimento, com_cd_empresa) VALUES "
        "('REC. DINHEIRO CONSIG', 'C', 7, " + std::to_string(conta_) + ", 'S', " + std::to_string(k) +
        ", 'N', current_date, " + std::to_string(empresa_) + ")");
  EXPECT_EQ(RecusaEstornar(LeSituacaoPedido(k)), "");
  // The refusal check above works on a state read beforehand. EstornaPedido is called with the key
  // alone, so the second call further down is refused without any help from the caller.
  EstornaPedido(k);

  // A reversal keeps the original entry, marks it S and adds an opposite one, also S: the cash of
  // 30 becomes "DCS:30 DDS:30". The consignment's C entry of 7 keeps its N and gains no
  // counterpart.
  EXPECT_EQ(Movimentos(k), "DCS:30 DDS:30 SCN:7") << "the consignment's movement is untouched";
  EXPECT_EQ(Status("cartao", "car_fl_status", "car_cd_documento", k), "BB");
  EXPECT_EQ(Status("titulo_receber", "tre_fl_status", "tre_cd_documentogerador", k), "BBB");
  EXPECT_EQ(Valor("SELECT string_agg(DISTINCT car_ds_motivobaixa, '') FROM cartao WHERE " +
                  DaEmpresa("car_cd_documento", k)),
            "Estorno de Pedido");
  // Credit is given back by a new row, not by deleting the one that spent it: the receipt wrote
  // -50 as kind 2, the reversal adds 50 as kind 1, and the two sum to zero.
  EXPECT_EQ(Valor("SELECT string_agg(trim_scale(pcr_vl_valor) || ':' || pcr_cd_tipo, ' ' ORDER BY pcr_cd_pessoa_credito) "
                  "FROM pessoa_credito WHERE pcr_cd_tipo_doc_origem = 2 AND pcr_cd_documento_origem = " +
                  std::to_string(k)),
            "-50:2 50:1");
  // Payment lines and receipt records are removed outright, unlike the movements, cards and
  // titles, which stay in their tables with a new status.
  EXPECT_EQ(Pagamentos(k), "");
  EXPECT_TRUE(RegistrosRecebimento("TPedido", k).empty());
  EXPECT_EQ(Estado(k), "NN3Nfalse");
  // The reserve follows the same pattern as the money: the 2 units reserved by the billing stay on
  // record and a row of -2 cancels them.
  EXPECT_EQ(EstoqueDbTest::Linhas("estoque_movimento_reserva", "emr", produto_), "2 -2");
  // A second reversal is refused by the order's state read inside the batch.
  EXPECT_THROW(EstornaPedido(k), qv::core::AppError);
  // The refused second call must add nothing. Another pair of 30s or a changed flag here would
  // mean that the cash was taken out twice.
  EXPECT_EQ(Movimentos(k), "DCS:30 DDS:30 SCN:7");
  // And the order can be billed again.
  auto r = Recebimento(k);
  // Paid in cash alone this time, so nothing depends on credit, cards or titles left from the
  // first receipt.
  r->SetDinheiro(R("200.00"));
  r->GravarRecebimento();
  EXPECT_EQ(Estado(k), "NR4Strue");
}

// Covers the payment kinds that Faturado leaves out. The parts are 40.00 by cheque, 35.00 by
// wallet and 25.00 by transfer, which make up the 100.00 of the order.
TEST_F(AcoesPedidoTest, ChequesWalletsAndPixAreBilledAndWrittenOffByTheReversal) {
  const auto k = Pedido("100.00");
  auto r = Recebimento(k);
  TRecebimento::Cheque c{.cnpjCpf = "12345678909", .agencia = "0001", .conta = "123", .numero = "000045",
                         .nomeEmissor = "CLIENTE FATURAMENTO", .codBanco = 1, .bomPara = qv::data::Date(2027, 1, 5),
                         .valor = R("40.00")};
  // A copy that differs from the valid cheque in its value alone, so the refusal can name no other
  // field.
  auto semValor = c;
  semValor.valor = R("0");
  try {
    r->IncluiCheque(semValor);
    ADD_FAILURE();
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:");
    EXPECT_EQ(e.Detalhe(), " - Valor. \r\n");
  }
  // The same call with "PIC-1" in place of the empty text is accepted below. Neither refused entry
  // may leave a trace in the receipt, which the three payment lines checked after recording
  // confirm.
  EXPECT_THROW(r->IncluiCarteira(0, "", R("10.00")), qv::core::AppError);
  r->IncluiCheque(c);
  r->IncluiCarteira(0, "PIC-1", R("35.00"));
  r->IncluiTransferencia(1, R("25.00"), contaBanco_, 5, 6);
  r->GravarRecebimento();
  EXPECT_EQ(Pagamentos(k), "4:02:40:W1 6:18:35:W1 8:17:25:W1");
  EstornaPedido(k);
  EXPECT_EQ(Status("cheque_receber", "chr_fl_status", "chr_cd_documentogerador", k), "B");
  EXPECT_EQ(Status("carteira_digital", "cad_fl_status", "cad_cd_documento_gerador", k), "B");
  EXPECT_EQ(Status("transferencia_bancaria", "trb_fl_status", "trb_cd_documento", k), "B");
  // Of the three payments just the transfer wrote account movements: its 25 is marked reversed and
  // matched by an opposite entry. The cheque and the wallet are written off in their own tables.
  EXPECT_EQ(Movimentos(k), "SCS:25 SDS:25");
  EXPECT_EQ(Estado(k), "NN3Nfalse");
}

// Makes the database fail partway through the reversal and expects every table to read as it did
// after billing.
TEST_F(AcoesPedidoTest, AFailureOnTheThirdTitleRollsTheWholeReversalBack) {
  const auto k = Faturado();
  Owner("CREATE OR REPLACE FUNCTION teste_falha_titulo() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "RAISE EXCEPTION 'falha de teste'; END $$");
  // The WHEN clause limits the failure to instalment 3 of this document number, so the other two
  // titles can be updated first and there is work to roll back. The key in the trigger's name
  // keeps it apart from one made for another order.
  Owner("CREATE TRIGGER teste_falha_titulo_" + std::to_string(k) + " BEFORE UPDATE ON titulo_receber FOR EACH ROW WHEN "
        "(OLD.tre_cd_documentogerador = " + std::to_string(k) + " AND OLD.tre_cd_parcela = 3) EXECUTE FUNCTION "
        "teste_falha_titulo()");
  try {
    EstornaPedido(k);
    ADD_FAILURE() << "the reversal should fail";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Erro ao estornar pedido, tente novamente!");
  }
  // Dropped before the checks, so that titles can be updated again whatever the expectations below
  // report.
  Owner("DROP TRIGGER teste_falha_titulo_" + std::to_string(k) + " ON titulo_receber");
  // N and a single entry mean that neither the reversed flag nor the opposite movement survived.
  // Cards and titles must likewise all be back at A, and the four payment lines must still be
  // there.
  EXPECT_EQ(Movimentos(k), "DCN:30");
  EXPECT_EQ(Status("cartao", "car_fl_status", "car_cd_documento", k), "AA");
  EXPECT_EQ(Status("titulo_receber", "tre_fl_status", "tre_cd_documentogerador", k), "AAA");
  EXPECT_EQ(Pagamentos(k), "1:01:30:W1 2:03:40:W1 3:05:80:W1 5:99:50:W1");
  EXPECT_EQ(Estado(k), "NR4Strue");
}

// Money received on one of the order's titles stays received: received before the reversal began,
// or on another workstation between what the reversal read and its batch. Nothing is written off.
TEST_F(AcoesPedidoTest, ReversalRefusedWhenMoneyWasAlreadyReceived) {
  // Both passes expect the same outcome and differ just in when the money arrives. Each bills its
  // own order, since the first one's title is left received.
  for (const bool outraEstacao : {false, true}) {
    SCOPED_TRACE(outraEstacao ? "received meanwhile" : "received before");
    const auto k = Faturado();
    // Document kind 3 keeps the update on the order's own titles, as other kinds can share the
    // number. The same condition is reused below to read the row back.
    const std::string titulo1 = " WHERE tre_cd_parcela = 1 AND tre_fl_tipodocumento = '3' AND " +
                                DaEmpresa("tre_cd_documentogerador", k);
    const std::string recebe =
        "UPDATE titulo_receber SET tre_fl_status = 'R', tre_vl_recebido = tre_vl_titulo_receber" + titulo1;
    // The recorder's hook runs the update after EstornaPedido has read the order and before its
    // batch is committed, which reproduces the other workstation without threads or timing. Being
    // local to the loop, it lasts for one pass.
    qv::core::teste::GatewayGravador intercala;
    if (outraEstacao)
      intercala.antesDoComite = [&] { Owner(recebe); };
    else
      Owner(recebe);
    // Without this the second pass could find the first pass's text and succeed on it.
    mensagens_.clear();
    try {
      EstornaPedido(k);
      ADD_FAILURE() << "refused";
    } catch (const qv::core::AppError& e) {
      EXPECT_EQ(e.Mensagem(), "Erro ao estornar pedido, tente novamente!");
    }
    // The caller gets the general message alone; the precise reason and the class concerned are
    // looked for in the collected messages.
    EXPECT_NE(mensagens_.find("Pedido possui recebimentos já baixados. Estorno não permitido."), std::string::npos)
        << mensagens_;
    EXPECT_NE(mensagens_.find("TTituloReceber"), std::string::npos) << mensagens_;
    // The received title is instalment 1, yet its R comes last because Status sorts the letters.
    EXPECT_EQ(Status("titulo_receber", "tre_fl_status", "tre_cd_documentogerador", k), "AAR");
    EXPECT_EQ(Valor("SELECT tre_vl_recebido = tre_vl_titulo_receber FROM titulo_receber" + titulo1), "True")
        << "the received value stays";
    EXPECT_EQ(Status("cartao", "car_fl_status", "car_cd_documento", k), "AA");
    EXPECT_EQ(Movimentos(k), "DCN:30");
    EXPECT_EQ(Estado(k), "NR4Strue");
  }
}

// Needs no server. Zero stands for a setting not filled in, and one message lists all the empty
// ones.
TEST(RecusaRecebimentoDinheiro, NamesTheEmptySettingsAsTheirTabCaptionsThem) {
  const std::string aviso = std::string(kConfiguracaoDinheiro) + "\nNa aba \"Pedido\", grupo \"Configurações\", preencha: ";
  struct Caso {
    // The arguments run account, plan, cost centre, but the message names the plan before the
    // account, as the last case shows.
    std::int64_t conta, plano, centro;
    std::string esperado;
  } casos[] = {
      {3, 2, 1, ""},
      {0, 2, 1, aviso + "\"Conta Destino Recebimento Dinheiro\"."},
      {3, 0, 0, aviso + "\"Plano de Contas Recebimento Dinheiro\", \"Centro Custo Recebimento Dinheiro\"."},
      {0, 0, 0,
       aviso + "\"Plano de Contas Recebimento Dinheiro\", \"Conta Destino Recebimento Dinheiro\", "
               "\"Centro Custo Recebimento Dinheiro\"."},
  };
  for (const auto& c : casos) EXPECT_EQ(RecusaRecebimentoDinheiro(c.conta, c.plano, c.centro), c.esperado);
}

// Runs the four refusals over the same states, where an empty string means the action is allowed.
// The texts also fix which reason wins when several apply: a cancelled order of the wrong type is
// reported to the write-off as cancelled, and a received one as received.
TEST_F(AcoesPedidoTest, RefusalsOfTheSearchRow) {
  // The plain open order from which the cases are derived. Each changes a copy, so none inherits
  // another's fields.
  SituacaoPedido p{.codigo = 1, .status = "N", .statusFinanceiro = "N", .gerarEstoque = "N"};
  struct Caso {
    SituacaoPedido s;
    std::string cancelar, faturar, estornar, baixar;
  } casos[] = {
      {SituacaoPedido{}, "Informe pedido para continuar!", "Informe pedido para continuar!",
       "Informe pedido para continuar!", "Informe pedido para continuar!"},
      {p, "", "", "Pedido ainda não foi recebido. Estorno não permitido.",
       "Operação utilizada somente para Bonificação ou Troca."},
      {[&] { auto s = p; s.status = "C"; return s; }(), "Pedido já cancelado não é possível cancelar novamente.",
       "Pedido já cancelado. Não é possível efetuar o faturamento.", "Pedido já cancelado não é possível fazer o estorno.",
       "Pedido já cancelado não é possível finalizar."},
      {[&] { auto s = p; s.statusFinanceiro = "R"; s.codPdv = 3; return s; }(),
       "Pedido já recebido. Cancelamento não permitido.", "Pedido já recebido. Não é possível efetuar o faturamento.",
       "Pedido lançado no Mervo PDV. Estorno não permitido.", "Pedido já recebido. Finalização não permitida."},
      // A written-off bonus order can be cancelled and reversed, not billed nor written off again.
      {[&] { auto s = p; s.statusFinanceiro = "B"; s.tipoPedido = 1; return s; }(), "",
       "Pedido não é do tipo Venda. Não é possível efetuar o faturamento.", "",
       "Pedido já recebido. Finalização não permitida."},
      {[&] { auto s = p; s.statusFinanceiro = "R"; s.tipoDocumento = 2; return s; }(),
       "Pedido já recebido. Cancelamento não permitido.", "Pedido já recebido. Não é possível efetuar o faturamento.",
       "Pedido já capturado por uma NFC-e. Estorno não permitido.", "Pedido já recebido. Finalização não permitida."},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(RecusaCancelar(c.s), c.cancelar);
    EXPECT_EQ(RecusaFaturar(c.s), c.faturar);
    EXPECT_EQ(RecusaEstornar(c.s), c.estornar);
    EXPECT_EQ(RecusaBaixar(c.s), c.baixar);
  }
  // The second argument asks to make the reserve when true and to undo it when false. The third
  // changes the wording from reserve to stock.
  auto reservado = p;
  reservado.gerarEstoque = "S";
  EXPECT_EQ(RecusaReserva(reservado, true, false), "Pedido já gerou estoque reserva.\r\nNão é permitido gerar novamente.");
  EXPECT_EQ(RecusaReserva(reservado, true, true), "Pedido já gerou estoque.\r\nNão é permitido gerar novamente.");
  EXPECT_EQ(RecusaReserva(p, false, false), "Pedido ainda não gerou estoque reserva.\r\nNão é permitido gerar estorno.");
  EXPECT_EQ(RecusaReserva(p, true, false), "");
}

// Follows stock through the actions that involve no receipt, first reserve and cancel, then the
// write-off of a bonus order.
TEST_F(AcoesPedidoTest, ReserveWithoutBillingCancelAndWriteOff) {
  const auto k = Pedido("10.00");
  ReservaSemFaturar(k, true);
  EXPECT_EQ(LeSituacaoPedido(k).gerarEstoque, "S");
  EXPECT_EQ(EstoqueDbTest::Linhas("estoque_movimento_reserva", "emr", produto_), "2");
  // A second workstation that read the order before: refused inside the batch, nothing moved twice.
  mensagens_.clear();
  // This refusal ends in SilentAbort, so its text is checked in the collected messages and not in
  // the exception.
  EXPECT_THROW(ReservaSemFaturar(k, true), qv::core::SilentAbort);
  EXPECT_NE(mensagens_.find("Pedido já gerou estoque reserva."), std::string::npos) << mensagens_;
  EXPECT_EQ(EstoqueDbTest::Linhas("estoque_movimento_reserva", "emr", produto_), "2");
  // Cancelling gives the reserve back.
  CancelaPedido(k);
  EXPECT_EQ(Estado(k), "CN2Nfalse");
  EXPECT_EQ(EstoqueDbTest::Linhas("estoque_movimento_reserva", "emr", produto_), "2 -2");

  const auto b = Pedido("10.00");
  // Type 1 is set directly in the table because the write-off refuses an ordinary order, as the
  // table of refusals shows.
  Owner("UPDATE pedido SET ped_cd_tipopedido = 1 WHERE ped_cd_pedido = " + std::to_string(b));
  EXPECT_EQ(RecusaBaixar(LeSituacaoPedido(b)), "");
  BaixaPedido(b);
  EXPECT_EQ(Estado(b), "NB4Ntrue");
  EXPECT_THROW(BaixaPedido(b), qv::core::SilentAbort);
  // A write-off closes the order without money, so it leaves no payment line behind.
  EXPECT_EQ(Pagamentos(b), "");
}

// The source is a billed order, so that the payment date, the financial status and the stock flag
// all hold values the clone has to reset.
TEST_F(AcoesPedidoTest, CloneStartsOpenWithoutStockNorPayment) {
  const auto k = Faturado();
  TPedido p;
  qv::data::DataSet dados, itens;
  ASSERT_TRUE(p.Read(std::to_string(k)));
  ASSERT_TRUE(TPedido().Read(dados, std::to_string(k)));
  // The item set needs its fields before the order's items can be copied into it.
  qv::core::TClasseBase("TPedidoItem").CriaCamposCDS(itens, true);
  qv::core::TClasseBase::ListToClientDataSet(p.ListItem(), itens);
  PreparaClone(dados, itens, 9876, 5);
  // The source's keys must not travel with the copy, neither here nor on the items, or the clone
  // would still point at the original rows.
  EXPECT_TRUE(dados.FieldByName("CODIGO").IsNull());
  EXPECT_EQ(dados.FieldByName("NUMEROPEDIDO").AsInteger(), 9876);
  EXPECT_EQ(dados.FieldByName("STATUSFINANCEIRO").AsString(), "N");
  EXPECT_EQ(dados.FieldByName("STATUSANDAMENTO").AsInteger(), 3);
  EXPECT_EQ(dados.FieldByName("GERARESTOQUEAOSALVAR").AsString(), "N");
  EXPECT_TRUE(dados.FieldByName("DATAPAGAMENTO").IsNull());
  ASSERT_EQ(itens.RecordCount(), 1);
  EXPECT_TRUE(itens.FieldByName("CODIGO").IsNull());
  EXPECT_EQ(itens.FieldByName("CANCELADO").AsString(), "N");
}

// Two workstations billing at once write payment lines side by side: each line draws its own key
// (keys taken as "highest plus one" came out equal and failed the second receipt).
TEST_F(AcoesPedidoTest, PaymentLinesWrittenAtOnceGetDistinctKeys) {
  const auto k = Pedido("10.00");
  // One list per thread, so neither needs a lock; they are read after both joins.
  std::vector<std::int64_t> chaves[2];
  auto grava = [&](int i) {
    for (int n = 0; n < 15; ++n) {
      qv::core::TClasseBase linha("TPedidoPagamento");
      linha.SetCampo("CODIGOPEDIDO", k);
      // Gives 0 to 14 in one thread and 100 to 114 in the other. The order numbers never meet,
      // which leaves the key as the value that could coincide.
      linha.SetCampo("ORDEM", i * 100 + n);
      linha.SetCampo("TIPOPAGAMENTO", "01");
      linha.SetCampo("VALOR", R("1.00"));
      linha.Insere();
      chaves[i].push_back(linha.GetCampo("CODIGO").AsInt64());
    }
  };
  std::thread a(grava, 0), b(grava, 1);
  a.join();
  b.join();
  std::set<std::int64_t> todas(chaves[0].begin(), chaves[0].end());
  todas.insert(chaves[1].begin(), chaves[1].end());
  // Two threads of 15 lines give 30 keys. The set drops duplicates, so a smaller size means that a
  // key was handed out twice; the query below confirms the same number in the table.
  EXPECT_EQ(todas.size(), 30u);
  EXPECT_EQ(Valor("SELECT count(DISTINCT ppa_cd_pedido_pagamento) FROM pedido_pagamento WHERE ppa_cd_pedido = " +
                  std::to_string(k)),
            "30");
}

}  // namespace
}  // namespace qv::vendas::teste
