// Pre-payments an ordering app stored for an order: the three JSON models, and the receipt screen
// opening with them in its tabs (a malformed one left out with its error, the rest loaded).
#include "sales/PrePagamento.h"

#include <nlohmann/json.hpp>

#include "platform/text/Arquivo.h"
#include "sales/tests/FaturamentoTeste.h"

namespace qv::vendas::teste {
namespace {

std::string Fixture(const char* membro) {
  return nlohmann::json::parse(qv::text::LeArquivo(QV_SALES_DATA "/prepagamentos.json").value_or("")).at(membro).dump();
}

TEST(PrePagamentoTest, ModelsFromJson) {
  const auto t = TPrePagamentoTitulos::FromJson(Fixture("titulo"));
  EXPECT_EQ(t.Parcela, 1);
  EXPECT_EQ(t.Parcelas, 3);
  EXPECT_EQ(t.Valor, R("50.5"));
  EXPECT_EQ(t.Vencimento().ToString(), "10/05/2024");
  EXPECT_EQ(t.Autorizacao, "APP-779");
  // 21:30 at UTC-3 is already the 10th in UTC.
  EXPECT_EQ(TPrePagamentoTitulos::FromJson(Fixture("titulo_fuso")).Vencimento().ToString(), "10/05/2024");
  const auto p = TPrePagamentoPix::FromJson(Fixture("pix"));
  EXPECT_EQ(p.Conta, 42);
  EXPECT_EQ(p.Valor, R("25.25"));
  const auto c = TPrePagamentoCartao::FromJson(Fixture("cartao"));
  EXPECT_EQ(c.Parcelas, 3);
  EXPECT_EQ(c.Autorizacao, "APP-778");
  // Members absent keep zero.
  EXPECT_EQ(TPrePagamentoPix::FromJson("{}").Conta, 0);

  auto erro = [](auto f) -> std::string {
    try {
      f();
    } catch (const qv::core::AppError& e) {
      return e.Mensagem();
    }
    return "";
  };
  EXPECT_EQ(erro([] { TPrePagamentoTitulos::FromJson(""); }), "Não foi possível gerar Pré-pagamento Títulos");
  EXPECT_EQ(erro([] { TPrePagamentoPix::FromJson(""); }), "Não foi possível gerar Pré-pagamento Pix");
  // The card has no emptiness check: it fails at parsing.
  EXPECT_EQ(erro([] { TPrePagamentoCartao::FromJson(""); }),
            "Não foi possível ler o pré-pagamento: o texto não é um JSON válido.");
  for (auto f : {+[](std::string_view j) { TPrePagamentoCartao::FromJson(j); },
                 +[](std::string_view j) { TPrePagamentoTitulos::FromJson(j); },
                 +[](std::string_view j) { TPrePagamentoPix::FromJson(j); }})
    EXPECT_EQ(erro([&] { f(Fixture("lista")); }), "Não foi possível ler o pré-pagamento: o texto não é um objeto JSON.");
}

class PrePagamentoDbTest : public FaturamentoPedidoTest {};

TEST_F(PrePagamentoDbTest, TheReceiptOpensWithThePrePaymentsAndWithoutTheBadOne) {
  const auto k = Pedido("300.00");
  auto insere = [&](const std::string& id, const char* tipo, const char* valor, const std::string& dados) {
    Owner("INSERT INTO pedido_pre_pagamento (ppp_ui_id, ppp_ds_tipo_pagamento, ppp_cd_pedido, ppp_vl_valor, ppp_tx_dados) "
          "VALUES ('" + id + std::to_string(k) + "', '" + tipo + "', " + std::to_string(k) + ", " + valor + ", '" + dados +
          "')");
  };
  auto cartao = nlohmann::json::parse(Fixture("cartao"));
  cartao["administradora"] = adm_;
  insere("a", "01", "20", "");
  insere("b", "01", "14.25", "");
  insere("c", "03", "90", cartao.dump());
  insere("d", "05", "50.5", Fixture("titulo"));
  insere("e", "17", "25.25", Fixture("pix"));
  insere("f", "05", "10", Fixture("lista"));
  auto r = Recebimento(k);
  r->destinoPix.conta = contaBanco_;
  const std::string erros = r->CarregaPrePagamentos();
  EXPECT_NE(erros.find("Não foi possível ler o pré-pagamento: o texto não é um objeto JSON."), std::string::npos) << erros;
  const auto t = r->CalculaTotalizadores();
  EXPECT_EQ(t.Dinheiro, R("34.25")) << "cash pre-payments add up";
  EXPECT_EQ(t.Cartao, R("90.00")) << erros;
  EXPECT_EQ(r->cdscartao.RecordCount(), 3);
  EXPECT_EQ(t.Crediario, R("50.50"));
  r->cdscrediario.First();
  EXPECT_EQ(r->cdscrediario.FieldByName("VENCIMENTO").AsDate().ToString(), "10/05/2024");
  EXPECT_EQ(r->cdscrediario.FieldByName("DESCRICAO").AsString(), "REFERENTE AO PEDIDO VIA APLICATIVO ");
  EXPECT_EQ(t.Pix, R("25.25"));
  EXPECT_EQ(t.Restante, R("100.00"));
  r->SetDinheiro(t.Dinheiro + R("100.00"));
  r->GravarRecebimento();
  EXPECT_EQ(Pagamentos(k), "1:01:134.25:W1 2:03:90:W1 3:05:50.5:W1 8:17:25.25:W1");
}

}  // namespace
}  // namespace qv::vendas::teste
