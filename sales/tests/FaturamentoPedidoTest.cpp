// Billing an order on the local application server: cash, a credit card in three instalments and a
// crediário land with the payment lines, the link rows, the order's new state and its reserve in one
// batch; a failure on the last write stores none of it; the edge cases of the totals and lines.
#include "sales/tests/FaturamentoTeste.h"

namespace qv::vendas::teste {
namespace {

TEST_F(FaturamentoPedidoTest, CashCardAndCrediarioLandTogetherWithTheReserve) {
  const auto k = Pedido("300.00");
  const std::string numero = Valor("SELECT ped_cd_numeropedido FROM pedido WHERE ped_cd_pedido = " + std::to_string(k));
  auto r = Recebimento(k);
  EXPECT_EQ(r->ValorTotal(), R("300.00"));
  r->SetDinheiro(R("50.00"));
  r->IncluiCartao(adm_, qv::data::Date(2026, 12, 18), 3, "AUT123", R("100.00"));
  r->IncluiCrediario(R("150.00"), 3, 0, qv::data::Date(2027, 1, 31), 0, qv::data::Date(2026, 12, 18));
  EXPECT_EQ(r->CalculaTotalizadores().Restante, Currency());
  r->GravarRecebimento();

  EXPECT_EQ(Valor("SELECT com_ds_conta_movimento || '|' || com_fl_tipo || '|' || trim_scale(com_vl_conta_movimento) || '|' || "
                  "com_fl_doc_origem || '|' || com_cd_conta FROM conta_movimento WHERE " +
                  DaEmpresa("com_cd_doc_origem", k)),
            "REC. DINHEIRO PED Nº: " + numero + "|C|50|D|" + std::to_string(conta_));
  EXPECT_EQ(Valor("SELECT string_agg(car_cd_parcela || ':' || trim_scale(car_vl_valor) || ':' || car_dt_bompara || ':' || "
                  "car_fl_status || car_fl_tipodocumento, ' ' ORDER BY car_cd_parcela) FROM cartao WHERE " +
                  DaEmpresa("car_cd_documento", k)),
            "1:33.33:2027-01-17:A3 2:33.33:2027-02-16:A3 3:33.34:2027-03-18:A3");
  EXPECT_EQ(Valor("SELECT string_agg(tre_ds_numero_titulo || ':' || trim_scale(tre_vl_titulo_receber) || ':' || tre_dt_vencimento, ' ' "
                  "ORDER BY tre_cd_parcela) FROM titulo_receber WHERE " + DaEmpresa("tre_cd_documentogerador", k)),
            "PED" + numero + "-1/3:50:2027-01-31 PED" + numero + "-2/3:50:2027-02-28 PED" + numero + "-3/3:50:2027-03-28");
  EXPECT_EQ(Valor("SELECT tre_ds_titulo_receber FROM titulo_receber WHERE tre_cd_parcela = 1 AND " +
                  DaEmpresa("tre_cd_documentogerador", k)),
            "REFERENTE AO PEDIDO PED" + numero + "-1/3");
  EXPECT_EQ(Pagamentos(k), "1:01:50:W1 2:03:100:W1 3:05:150:W1");
  EXPECT_EQ(Estado(k), "NR4Strue");
  EXPECT_EQ(Movimentos(produto_), "") << "regime 1 moves the reserve only";
  EXPECT_EQ(EstoqueDbTest::Linhas("estoque_movimento_reserva", "emr", produto_), "2") << "reserved";
  // Every record written is named by a link row: one movement, three cards, three titles.
  std::string classes;
  for (const auto& reg : RegistrosRecebimento("TPedido", k)) classes += reg.classe + " ";
  EXPECT_EQ(classes, "TContaMovimento TCartao TCartao TCartao TTituloReceber TTituloReceber TTituloReceber ");
  EXPECT_EQ(Diferencas(), "");
}

TEST_F(FaturamentoPedidoTest, AFailureOnTheLastWriteStoresNothingAndKeepsTheEntries) {
  const auto k = Pedido("100.00");
  Owner("CREATE OR REPLACE FUNCTION teste_falha_pedido() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "RAISE EXCEPTION 'falha de teste'; END $$");
  Owner("CREATE TRIGGER teste_falha_" + std::to_string(k) + " BEFORE UPDATE ON pedido FOR EACH ROW WHEN (OLD.ped_cd_pedido = " +
        std::to_string(k) + ") EXECUTE FUNCTION teste_falha_pedido()");
  auto r = Recebimento(k);
  r->SetDinheiro(R("40.00"));
  r->IncluiCartao(adm_, qv::data::Date(2026, 12, 18), 2, "X", R("60.00"));
  try {
    r->GravarRecebimento();
    ADD_FAILURE() << "the receipt should fail";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Erro ao gravar");
  }
  Owner("DROP TRIGGER teste_falha_" + std::to_string(k) + " ON pedido");
  EXPECT_EQ(Valor("SELECT count(*) FROM conta_movimento WHERE " + DaEmpresa("com_cd_doc_origem", k)), "0");
  EXPECT_EQ(Valor("SELECT count(*) FROM cartao WHERE " + DaEmpresa("car_cd_documento", k)), "0");
  EXPECT_EQ(Pagamentos(k), "");
  EXPECT_TRUE(RegistrosRecebimento("TPedido", k).empty());
  EXPECT_EQ(Estado(k), "NN3Nfalse");
  // The entries stay for a second try, which now succeeds.
  EXPECT_EQ(r->cdscartao.RecordCount(), 2);
  EXPECT_EQ(r->CalculaTotalizadores().Recebido, R("100.00"));
  r->GravarRecebimento();
  EXPECT_EQ(Estado(k), "NR4Strue");
}

TEST_F(FaturamentoPedidoTest, TotalsRefusedAndLinesOfEachForm) {
  // Total 0 and nothing paid: only the order changes.
  {
    const auto k = Pedido("0");
    auto r = Recebimento(k);
    r->GravarRecebimento();
    EXPECT_EQ(Pagamentos(k), "");
    EXPECT_TRUE(RegistrosRecebimento("TPedido", k).empty());
    EXPECT_EQ(Estado(k), "NR4Strue");
  }
  // Cash a cent above or below the total.
  {
    const auto k = Pedido("80.00");
    auto r = Recebimento(k);
    r->SetDinheiro(R("80.01"));
    ASSERT_TRUE(r->Recusa());
    EXPECT_EQ(r->Recusa()->mensagem, "Total recebido maior do que o valor total do pedido.");
    r->SetDinheiro(R("79.99"));
    EXPECT_EQ(r->Recusa()->mensagem, "Existem valores restantes. Não é possível receber pedido!");
    EXPECT_EQ(r->CalculaTotalizadores().Restante, R("0.01"));
    EXPECT_THROW(r->GravarRecebimento(), qv::core::AppError);
    EXPECT_EQ(Estado(k), "NN3Nfalse");
    // A card row still being entered is refused first, naming the card tab.
    r->cdscartao.Append();
    EXPECT_EQ(r->Recusa()->mensagem, "Favor Confirmar lançamento do cartão");
    EXPECT_EQ(r->Recusa()->aba, AbaPagamento::Cartao);
    r->cdscartao.Cancel();
    r->SetDinheiro(R("80.00"));
    r->GravarRecebimento();
    EXPECT_EQ(Pagamentos(k), "1:01:80:W1");
  }
  // ICMS-ST answered No: the total leaves it out, and paying it too is refused.
  {
    const auto k = Pedido("100.00", "10.00");
    auto r = Recebimento(k, false);
    EXPECT_TRUE(r->TemST());
    EXPECT_EQ(r->ValorTotal(), R("100.00"));
    r->SetDinheiro(R("110.00"));
    EXPECT_EQ(r->Recusa()->mensagem, "Total recebido maior do que o valor total do pedido.");
    EXPECT_EQ(Recebimento(k, true)->ValorTotal(), R("110.00"));
  }
  // The card line follows the last card row: debit, debit, credit gives "03"; the reverse "04".
  for (const bool creditoPorUltimo : {true, false}) {
    const auto k = Pedido("30.00");
    auto r = Recebimento(k);
    const auto d = qv::data::Date(2026, 12, 18);
    if (creditoPorUltimo) {
      r->IncluiCartao(admDebito_, d, 1, "D1", R("10.00"));
      r->IncluiCartao(admDebito_, d, 1, "D2", R("10.00"));
      r->IncluiCartao(adm_, d, 1, "C1", R("10.00"));
    } else {
      r->IncluiCartao(adm_, d, 1, "C1", R("10.00"));
      r->IncluiCartao(admDebito_, d, 1, "D1", R("10.00"));
      r->IncluiCartao(admDebito_, d, 1, "D2", R("10.00"));
    }
    r->GravarRecebimento();
    EXPECT_EQ(Pagamentos(k), creditoPorUltimo ? "2:03:30:W1" : "2:04:30:W1");
  }
  // A debit card keeps one instalment whatever was asked.
  {
    const auto k = Pedido("30.00");
    auto r = Recebimento(k);
    r->IncluiCartao(admDebito_, qv::data::Date(2026, 12, 18), 3, "D", R("30.00"));
    EXPECT_EQ(r->cdscartao.RecordCount(), 1);
  }
  // A transfer and a Pix: lines 7 and 8 and a movement on each row's account.
  {
    const auto k = Pedido("100.00");
    auto r = Recebimento(k);
    r->IncluiTransferencia(0, R("40.00"), conta_, 5, 6);
    r->IncluiTransferencia(1, R("60.00"), contaBanco_, 5, 6);
    r->GravarRecebimento();
    EXPECT_EQ(Pagamentos(k), "7:18:40:W1 8:17:60:W1");
    EXPECT_EQ(Valor("SELECT string_agg(com_cd_conta || ':' || trim_scale(com_vl_conta_movimento) || ':' || com_fl_doc_origem, ' ' "
                    "ORDER BY com_vl_conta_movimento) FROM conta_movimento WHERE " + DaEmpresa("com_cd_doc_origem", k) +
                    " AND com_ds_conta_movimento LIKE 'REC. TRANSF BANCÁRIA/PIX PEDIDO Nº: %'"),
              std::to_string(conta_) + ":40:S " + std::to_string(contaBanco_) + ":60:S");
  }
}

TEST_F(FaturamentoPedidoTest, CrediarioLimitAndCustomerCredit) {
  const auto k = Pedido("1500.00");
  {
    auto r = Recebimento(k);
    EXPECT_THROW(r->IncluiCrediario(R("1000.01"), 1, 30, qv::data::Date(2027, 1, 1), 0, qv::data::Date(2026, 12, 18)),
                 qv::core::AppError);
    r->IncluiCrediario(R("1000.00"), 1, 30, qv::data::Date(2027, 1, 1), 0, qv::data::Date(2026, 12, 18));
    // One plan per receipt.
    EXPECT_THROW(r->IncluiCrediario(R("1.00"), 1, 30, qv::data::Date(2027, 1, 1), 0, qv::data::Date(2026, 12, 18)),
                 qv::core::AppError);
  }
  // With a billing customer only its own flag and balance count.
  const auto cobranca = std::stoll(Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_rede) VALUES ('COBRANCA', " + std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa"));
  Owner("INSERT INTO cliente (cli_cd_pessoa, cli_vl_saldocredito, cli_fl_creditoilimitado) VALUES (" +
        std::to_string(cobranca) + ", 0, 'S')");
  Owner("UPDATE cliente SET cli_cd_clientecobranca = " + std::to_string(cobranca) +
        ", cli_vl_saldocredito = 0 WHERE cli_cd_pessoa = " + std::to_string(cliente_));
  {
    auto r = Recebimento(k);
    r->IncluiCrediario(R("1500.00"), 2, 30, qv::data::Date(2027, 1, 1), 1, qv::data::Date(2026, 12, 18));
    r->cdscrediario.First();
    EXPECT_EQ(r->cdscrediario.FieldByName("CODCLIENTE").AsInteger(), cobranca);
    r->GravarRecebimento();
    EXPECT_EQ(Pagamentos(k), "3:15:1500:W1") << "a bank slip";
  }
  // Customer credit: equal to what is available accepted, a cent more refused; spent as a negative line.
  Owner("INSERT INTO pessoa_credito (pcr_cd_pessoa, pcr_vl_valor, pcr_cd_tipo, pcr_cd_tipo_doc_origem, "
        "pcr_cd_empresa) VALUES (" + std::to_string(cliente_) + ", 50, 1, 7, " + std::to_string(empresa_) + ")");
  const auto k2 = Pedido("50.00");
  auto r = Recebimento(k2);
  ASSERT_EQ(r->CreditoDisponivel(), R("50.00"));
  EXPECT_THROW(r->IncluiCredito(R("50.01")), qv::core::AppError);
  r->IncluiCredito(R("30.00"));
  EXPECT_THROW(r->IncluiCredito(R("20.01")), qv::core::AppError);
  r->IncluiCredito(R("20.00"));
  r->GravarRecebimento();
  EXPECT_EQ(Pagamentos(k2), "5:99:50:W1");
  EXPECT_EQ(Valor("SELECT string_agg(trim_scale(pcr_vl_valor)::text || ':' || pcr_cd_tipo_doc_origem || ':' || "
                  "pcr_cd_tipo, ' ' ORDER BY pcr_vl_valor) FROM pessoa_credito WHERE pcr_cd_documento_origem = " +
                  std::to_string(k2)),
            "-30:2:2 -20:2:2");
}

TEST_F(FaturamentoPedidoTest, CrediarioTermsOfTheCustomerOrTheDefaults) {
  const std::string e = std::to_string(empresa_);
  Owner("INSERT INTO prazo (pra_ds_descricao, pra_cd_formapagamento, pra_fl_padrao, pra_cd_diasprazo, pra_cd_tipo_data, "
        "pra_cd_diasprimeira, pra_cd_parcelaspermitidas, pra_cd_empresa) VALUES ('PADRAO " + e + "', 4, 'S', 30, 0, 30, 3, " +
        e + ")");
  const auto k = Pedido("90.00");
  auto contem = [](qv::data::DataSet& ds, const std::string& nome) {
    return ds.Locate("DESCRICAOPRAZO", {Variant(nome)});
  };
  EXPECT_TRUE(contem(Recebimento(k)->cdsPrazos, "PADRAO " + e)) << "without terms of its own, the defaults";
  const auto prazo = Owner("INSERT INTO prazo (pra_ds_descricao, pra_cd_formapagamento, pra_fl_padrao, pra_cd_diasprazo, "
                           "pra_cd_tipo_data, pra_cd_diamesespecifico, pra_cd_parcelaspermitidas, pra_cd_empresa) VALUES "
                           "('DIA 10 " + e + "', 4, 'N', 0, 1, 10, 6, " + e + ") RETURNING pra_cd_prazo");
  Owner("INSERT INTO cliente_prazo (clp_cd_cliente, clp_cd_prazo) SELECT cli_cd_cliente, " + prazo +
        " FROM cliente WHERE cli_cd_pessoa = " + std::to_string(cliente_));
  auto r = Recebimento(k);
  ASSERT_EQ(r->cdsPrazos.RecordCount(), 1);
  EXPECT_TRUE(contem(r->cdsPrazos, "DIA 10 " + e));
  const auto p = r->AplicaPrazo(0, qv::data::Date(2026, 12, 15), qv::data::Date(2026, 12, 15));
  EXPECT_EQ(p.vencimento.ToString(), "10/01/2027");
  EXPECT_EQ(p.parcelas, 6);
  EXPECT_EQ(p.dias, 0);
  EXPECT_EQ(p.valor, R("90.00"));
}

TEST_F(FaturamentoPedidoTest, AnOrderIsBilledOnceAcrossWorkstations) {
  const auto k = Pedido("20.00");
  auto a = Recebimento(k);
  auto b = Recebimento(k);  // read by a second workstation before the first billed it
  a->SetDinheiro(R("20.00"));
  b->SetDinheiro(R("20.00"));
  a->GravarRecebimento();
  mensagens_.clear();
  EXPECT_THROW(b->GravarRecebimento(), qv::core::AppError);
  EXPECT_NE(mensagens_.find("Pedido já recebido. Não é possível efetuar o faturamento."), std::string::npos) << mensagens_;
  EXPECT_EQ(Valor("SELECT count(*) FROM conta_movimento WHERE " + DaEmpresa("com_cd_doc_origem", k)), "1");
}

// Keys past 2^31 (the fixture starts every key sequence there, as years of rows and rolled-back
// writes leave them) leave an order, its items, its payment lines, its titles, its cards and its
// reserve saved and read back with those keys.
TEST_F(FaturamentoPedidoTest, KeysPastTwoToThe31AreSavedAndReadBack) {
  const std::string limite = "2147483647";
  const auto k = Pedido("300.00");
  EXPECT_GT(k, std::stoll(limite));
  EXPECT_EQ(Valor("SELECT count(*) FROM pedido_item WHERE pei_cd_pedido = " + std::to_string(k) + " AND pei_cd_pedidoitem > " +
                  limite),
            "1");
  auto r = Recebimento(k);
  r->SetDinheiro(R("50.00"));
  r->IncluiCartao(adm_, qv::data::Date(2026, 12, 18), 3, "AUT123", R("100.00"));
  r->IncluiCrediario(R("150.00"), 3, 0, qv::data::Date(2027, 1, 31), 0, qv::data::Date(2026, 12, 18));
  r->GravarRecebimento();
  EXPECT_EQ(Pagamentos(k), "1:01:50:W1 2:03:100:W1 3:05:150:W1");
  EXPECT_EQ(Estado(k), "NR4Strue");
  EXPECT_EQ(Valor("SELECT count(*) FILTER (WHERE tre_cd_titulo_receber > " + limite + ") || '/' || count(*) "
                  "FROM titulo_receber WHERE " + DaEmpresa("tre_cd_documentogerador", k)),
            "3/3");
  EXPECT_EQ(Valor("SELECT count(*) FILTER (WHERE car_cd_cartao > " + limite + ") || '/' || count(*) FROM cartao WHERE " +
                  DaEmpresa("car_cd_documento", k)),
            "3/3");
  EXPECT_EQ(EstoqueDbTest::Linhas("estoque_movimento_reserva", "emr", produto_), "2");
  // Every record the billing wrote is named, by its key past 2^31, by a link row of the order.
  std::string classes;
  for (const auto& reg : RegistrosRecebimento("TPedido", k)) {
    classes += reg.classe + " ";
    EXPECT_GT(reg.chave, std::stoll(limite)) << reg.classe;
  }
  EXPECT_EQ(classes, "TContaMovimento TCartao TCartao TCartao TTituloReceber TTituloReceber TTituloReceber ");
  EXPECT_EQ(Diferencas(), "");
  // Read again by another workstation, as it reads an order to bill it: billed once.
  auto outra = Recebimento(k);
  outra->SetDinheiro(R("300.00"));
  EXPECT_THROW(outra->GravarRecebimento(), qv::core::AppError);
}

}  // namespace
}  // namespace qv::vendas::teste
