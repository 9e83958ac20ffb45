// The loyalty points a sale earns under the company's rules (Cadastro de Fidelidade: "Ativo Por
// Pontos", "Gera Pontos Cliente", one point a "Valor para Pontuação" of the sale, valid for its days),
// on the local application server: an order billed, an NF-e and an NFC-e authorised each credit their
// customer once, and the billing's reversal or the note's cancellation takes them back. The expected
// points are the rule's arithmetic on the sale's value (R$ 305,00 at R$ 10,00 a point: 30).
#include "sales/AcoesPedido.h"
#include "sales/tests/FaturamentoTeste.h"

namespace qv::vendas::teste {
namespace {

class PontosFidelidadeTest : public FaturamentoPedidoTest {
 protected:
  void SetUp() override {
    FaturamentoPedidoTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    e_ = std::to_string(empresa_);
    Owner("DELETE FROM fidelidade WHERE fid_cd_empresa = " + e_);
  }
  void Regra(const char* ativo, const char* valor, int dias) {
    Owner("DELETE FROM fidelidade WHERE fid_cd_pessoa IS NULL AND fid_cd_empresa = " + e_);
    Owner(std::string("INSERT INTO fidelidade (fid_cd_empresa, fid_fl_ativo_pontuacao, fid_fl_gera_pontos_cliente, "
                      "fid_vl_valor_pontuacao, fid_dt_vencimento) VALUES (") + e_ + ", '" + ativo + "', 'S', " + valor +
          ", " + std::to_string(dias) + ")");
  }
  // The customer's points rows of the document: "points:description:valid until", in the order written.
  std::string Pontos(const char* origem, std::int64_t documento) {
    return Valor("SELECT coalesce(string_agg(trim_scale(fid_vl_pontos) || ':' || fid_ds_descricao || ':' || "
                 "coalesce(fid_dt_validade::text, '-'), ' ' ORDER BY fid_dt_movimento, fid_cd_fidelidade), '') "
                 "FROM fidelidade WHERE fid_cd_pessoa = " + std::to_string(cliente_) + " AND fid_fl_origem = '" +
                 origem + "' AND fid_cd_pedido = " + std::to_string(documento) + " AND fid_cd_empresa = " + e_);
  }
  void Fatura(std::int64_t pedido) {
    auto r = Recebimento(pedido);
    r->SetDinheiro(r->ValorTotal());
    r->GravarRecebimento();
  }
  std::string Numero(std::int64_t pedido) {
    return Valor("SELECT ped_cd_numeropedido FROM pedido WHERE ped_cd_pedido = " + std::to_string(pedido));
  }
  std::string e_;
};

TEST_F(PontosFidelidadeTest, ABilledOrderEarnsItsCustomerPointsOnceAndItsReversalTakesThemBack) {
  Regra("S", "10", 30);
  const std::string validade = qv::data::Date::Hoje().AddDias(30).Formata("yyyy-mm-dd");
  const auto k = Pedido("305.00");
  EXPECT_EQ(Pontos("P", k), "") << "an order not billed earns nothing";
  Fatura(k);
  const std::string n = Numero(k);
  EXPECT_EQ(Pontos("P", k), "30:PEDIDO " + n + ":" + validade);
  qv::vendas::EstornaPedido(k);
  EXPECT_EQ(Pontos("P", k), "30:PEDIDO " + n + ":" + validade + " -30:ESTORNO DO FATURAMENTO DO PEDIDO " + n + ":-");
  // Billed again, it earns them again, once.
  Fatura(k);
  EXPECT_EQ(Valor("SELECT trim_scale(sum(fid_vl_pontos)) || '/' || count(*) FROM fidelidade WHERE fid_fl_origem = 'P' "
                  "AND fid_cd_pedido = " + std::to_string(k)),
            "30/3");
}

// Under no rule, a rule off, or a value under one point, a sale earns nothing; a rule with no days
// gives points with no end.
TEST_F(PontosFidelidadeTest, OnlyAnActiveRuleEarnsAndOnlyWholePoints) {
  struct Caso {
    const char* ativo;
    const char* valor;
    int dias;
    const char* pedido;
    std::string esperado;
  };
  for (const auto& c : {Caso{nullptr, "10", 0, "50.00", ""}, Caso{"N", "10", 0, "50.00", ""},
                        Caso{"S", "0", 0, "50.00", ""}, Caso{"S", "100", 0, "99.99", ""},
                        Caso{"S", "25", 0, "99.99", "3"}}) {
    SCOPED_TRACE(std::string(c.ativo ? c.ativo : "sem regra") + " " + c.valor + " " + c.pedido);
    if (c.ativo)
      Regra(c.ativo, c.valor, c.dias);
    else
      Owner("DELETE FROM fidelidade WHERE fid_cd_empresa = " + e_);
    const auto k = Pedido(c.pedido);
    Fatura(k);
    EXPECT_EQ(Pontos("P", k), c.esperado.empty() ? "" : c.esperado + ":PEDIDO " + Numero(k) + ":-");
  }
}

// An NF-e authorised in production that no order made, and the point of sale's NFC-e, earn their
// customer points; their cancellation takes them back. A note from an order earns nothing (the order
// did), nor one in homologation, which is no sale.
TEST_F(PontosFidelidadeTest, AnAuthorisedNFeOrNFCeEarnsAndItsCancellationTakesBack) {
  Regra("S", "10", 0);
  const std::string c = std::to_string(cliente_);
  const auto nfe = [&](const char* ambiente, const char* viaPedido, int numero) {
    return std::stoll(Owner("INSERT INTO nfe (nfe_cd_empresa, nfe_cd_numeronfe, nfe_fl_ambiente, nfe_fl_status, "
                            "nfe_cd_tipooperacaonf, nfe_cd_finalidadenf, nfe_cd_destinatario, nfe_vl_totalnota, "
                            "nfe_fl_nfeviapedido) VALUES (" + e_ + ", " + std::to_string(numero) + ", " + ambiente +
                            ", 'G', 1, 1, " + c + ", 123.45, '" + viaPedido + "') RETURNING nfe_cd_nfe"));
  };
  const auto venda = nfe("1", "N", 901), doPedido = nfe("1", "S", 902), homologacao = nfe("2", "N", 903);
  for (auto k : {venda, doPedido, homologacao})
    Owner("UPDATE nfe SET nfe_fl_status = 'A' WHERE nfe_cd_nfe = " + std::to_string(k));
  EXPECT_EQ(Pontos("N", venda), "12:NF-E 901:-");
  EXPECT_EQ(Pontos("N", doPedido), "");
  EXPECT_EQ(Pontos("N", homologacao), "");
  Owner("UPDATE nfe SET nfe_fl_status = 'C' WHERE nfe_cd_nfe = " + std::to_string(venda));
  EXPECT_EQ(Pontos("N", venda), "12:NF-E 901:- -12:CANCELAMENTO DA NF-E 901:-");

  // The point of sale writes its receipt authorised at once.
  const auto nfce = std::stoll(Owner("INSERT INTO nfce (nfc_cd_empresa, nfc_cd_ambiente, nfc_fl_status, nfc_cd_numero, "
                                     "nfc_cd_destinatario, nfc_vl_totalnota) VALUES (" + e_ + ", 1, 'A', 77, " + c +
                                     ", 59.90) RETURNING nfc_cd_nfce"));
  EXPECT_EQ(Pontos("C", nfce), "5:NFC-E 77:-");
  Owner("UPDATE nfce SET nfc_fl_status = 'C' WHERE nfc_cd_nfce = " + std::to_string(nfce));
  EXPECT_EQ(Pontos("C", nfce), "5:NFC-E 77:- -5:CANCELAMENTO DA NFC-E 77:-");
}

}  // namespace
}  // namespace qv::vendas::teste
