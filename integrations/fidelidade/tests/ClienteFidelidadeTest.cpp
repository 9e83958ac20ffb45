// The loyalty client against the web API's loopback fake: every operation's request line and body
// as the service's layout gives them, the success statuses, the session renewals, the error
// messages and the answers read; then the search text, the proposed expiry and the points checks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/base/Erros.h"
#include "core/net/Authorization.h"
#include "core/net/Configuracao.h"
#include "finance/tests/MensagemDeFalha.h"
#include "integrations/fidelidade/ClienteFidelidade.h"
#include "standins/FakeWebApiFidelidade.h"
#include "standins/Fakes.h"

namespace qv::fidelidade::cliente {
namespace {

using namespace std::chrono;

// GoogleTest builds a new fixture for each test, so the people, movements, recorded requests and
// refresh count below start afresh every time. The network configuration lives outside the
// fixture, which is why it is saved and put back around each test.
class ClienteFidelidadeTest : public ::testing::Test {
 protected:
  // Keeps the current configuration in rede_ before changing a copy of it, then starts the fake to
  // learn its port, and only then creates the session, whose credentials match the ones api_ was
  // built with.
  void SetUp() override {
    rede_ = qv::core::ConfiguracaoRedeAtual();
    auto rede = rede_;
    rede.webApiUrl = "http://127.0.0.1:" + std::to_string(api_.start());
    qv::core::SetConfiguracaoRede(rede);
    qv::core::GetAuthorization().CreateSession({"11.222.333/0001-81", "ADMIN", "s3nha"});
    web().addPessoa({7, 101, "Maria Souza", "529.982.247-25"});
    web().addPessoa({8, 102, "Ana Lima", "11.444.777/0001-61"});
    // These movements fix the balances the tests expect: customer 7 has 40 - 15 = 25 points and
    // customer 8 has 5.
    web().addMovimento({.personId = 7, .description = "Compra", .points = 40});
    web().addMovimento({.personId = 7, .description = "Resgate", .points = -15});
    web().addMovimento({.personId = 8, .description = "Compra", .points = 5});
    web().addProduto({55, 1055, "Café 500g", "7891000100103", "CAF"});
    web().addProduto({56, 1056, "Açúcar 1kg", "7891000100110", "ACU"});
  }
  void TearDown() override {
    api_.stop();
    qv::core::SetConfiguracaoRede(rede_);
  }
  qvfakes::FidelidadeWeb& web() { return api_.fidelidade(); }
  // The last request line the fake recorded. Calling back() on an empty list is undefined, so use
  // it only after a request has gone out.
  std::string Ultima() { return web().requests().back(); }
  static std::string Falha(const std::function<void()>& f) { return qv::finance::teste::MensagemDeFalha(f); }

  qvfakes::FakeWebApi api_{{{"11.222.333/0001-81", "ADMIN", "s3nha"}}};
  qv::core::ConfiguracaoRede rede_;
  // Built with the fixture, before SetUp points the configuration at the fake, so the tests rely
  // on the client taking the address when it makes a call and not when it is created.
  TFidelizacaoClienteService s_ = TFidelizacaoClienteService::New();
};

// Method, path and query of each operation, in the parameters' order, empty ones left out.
TEST_F(ClienteFidelidadeTest, CadaOperacaoPedeSeuCaminhoEConsulta) {
  // The lambdas run later, in table order, against the same fake. The two additions must stay
  // ahead of the two removals, because removing a product that is not listed is refused.
  struct Caso {
    std::function<void()> chamada;
    std::string pedido;
  } casos[] = {
      {[&] { s_.pointBalance(2); }, "GET /loyalty-points/balance?page=2&limit=20"},
      {[&] { s_.filterBalance("Mar%"); }, "GET /loyalty-points/balance?search=Mar%25&limit=200"},
      {[&] { s_.filterBalance(""); }, "GET /loyalty-points/balance?limit=200"},
      {[&] { s_.filterBalance("A%B%"); }, "GET /loyalty-points/balance?search=A%25B%25&limit=200"},
      {[&] { s_.findMovimentsPoints(7); }, "GET /loyalty-points?customerId=7&page=1&limit=200"},
      {[&] { s_.findConfigRetention(1); }, "GET /loyalty-points/setting?page=1&limit=20"},
      {[&] { s_.productList(1, 0); }, "GET /loyalty-points/products?generatePoints=S&page=1&limit=200"},
      {[&] { s_.productList(1, 55); }, "GET /loyalty-points/products?generatePoints=S&productId=55&page=1&limit=200"},
      {[&] { s_.findProductWithdraw(1, 0); }, "GET /loyalty-points/products/withdraw?page=1&limit=200"},
      {[&] { s_.findProductWithdraw(1, 56); }, "GET /loyalty-points/products/withdraw?productId=56&page=1&limit=200"},
      {[&] { s_.addProductList(55, 3); }, "POST /loyalty-points/products/55"},
      {[&] { s_.addProductWithdraw(56, 90); }, "POST /loyalty-points/products/withdraw/56"},
      {[&] { EXPECT_TRUE(s_.removeProductList(55)); }, "DELETE /loyalty-points/products/55"},
      {[&] { EXPECT_TRUE(s_.removeProductWithdraw(56)); }, "DELETE /loyalty-points/products/withdraw/56"},
      {[&] { s_.SalvaPontosFidelidade(CorpoBaixa(7, "Troca", 15)); }, "POST /loyalty-points"},
      {[&] { s_.configRetention(CorpoConfiguracao({})); }, "POST /loyalty-points/setting"},
  };
  for (const auto& c : casos) {
    // Adds the expected request line to any failure inside the loop, since the assertions
    // themselves are the same for all the cases.
    SCOPED_TRACE(c.pedido);
    EXPECT_NO_THROW(c.chamada());
    EXPECT_EQ(Ultima(), c.pedido);
  }
  // Only the four POST calls leave a body, in the order they ran. The ASSERT stops the test before
  // an index could go past the end.
  const auto corpos = web().bodies();
  ASSERT_EQ(corpos.size(), 4u);
  EXPECT_EQ(corpos[0], R"({"points":3})");
  EXPECT_EQ(corpos[1], R"({"points":90})");
  // CorpoBaixa was given 15 and the body carries -15: a withdrawal is entered as a positive
  // quantity and sent as a debit.
  EXPECT_EQ(corpos[2], R"({"customerId":7,"description":"Troca","points":-15})");
  EXPECT_EQ(web().pontuam().count(55), 0u);  // added, then removed
  EXPECT_EQ(web().resgate().count(56), 0u);
}

TEST_F(ClienteFidelidadeTest, CorposNaOrdemENaCaixaDoServico) {
  // The whole text is compared, so key order and letter case count. The limit left unset,
  // MaxPointsPurchase, is written as null, not dropped, and whole amounts keep a decimal part: 10
  // goes out as 10.0.
  EXPECT_EQ(CorpoConfiguracao({.daysToExpiry = 30, .expiry = true, .type = 2, .valueTo1Point = 10,
                               .MinValuePurchase = 50.5, .typeWithdraw = 1, .DiscountNextPurchase = 5,
                               .pointConversionTax = 0.25}),
            R"({"daysToExpiry":30,"expiry":true,"type":2,"valueTo1Point":10.0,"MinValuePurchase":50.5,)"
            R"("MaxPointsPurchase":null,"typeWithdraw":1,"DiscountNextPurchase":5.0,"pointConversionTax":0.25})");
  // Here an absent expiry date drops its key altogether, unlike the null in the settings body
  // above.
  EXPECT_EQ(CorpoPontos(7, "Bônus", std::string("2025-02-28 23:59:59"), 25),
            R"({"customerId":7,"description":"Bônus","expiryDate":"2025-02-28 23:59:59","points":25})");
  EXPECT_EQ(CorpoPontos(7, "Ajuste", std::nullopt, -4), R"({"customerId":7,"description":"Ajuste","points":-4})");

  // Round trip through the fake: the settings posted first are what the following GET must return
  // as a single record.
  s_.configRetention(CorpoConfiguracao({.daysToExpiry = 60, .expiry = true, .type = 1}));
  const auto lida = s_.findConfigRetention(1);
  ASSERT_EQ(lida.size(), 1u);
  EXPECT_EQ(lida[0].daysToExpiry, 60);
  EXPECT_TRUE(lida[0].expiry);
  EXPECT_EQ(lida[0].type, 1);
}

// 200 for GET and DELETE, 201 for POST; no other 2xx counts.
TEST_F(ClienteFidelidadeTest, SoOStatusDaOperacaoEhSucesso) {
  // A queued answer takes the place of the fake's own for the next request. This one has a JSON
  // body but no message, so the error falls back to the general text with the status.
  web().queue({{200, R"({"ok":true})"}});
  EXPECT_EQ(Falha([&] { s_.addProductList(55, 3); }), "O serviço de fidelidade recusou o pedido (HTTP 200).");
  // These two compare with the text that stands for no failure, so they prove that an error was
  // raised but leave its wording free.
  web().queue({{204, ""}});
  EXPECT_NE(Falha([&] { s_.removeProductList(55); }), "(sem falha)");
  web().queue({{201, R"({"ok":true})"}});
  EXPECT_NE(Falha([&] { s_.removeProductWithdraw(56); }), "(sem falha)");
  // When a refusal has a JSON message, that message is the whole error and the status is not
  // added.
  web().queue({{422, R"({"code":"422","message":"Produto sem preço"})"}});
  EXPECT_EQ(Falha([&] { s_.addProductWithdraw(55, 9); }), "Produto sem preço");
  // A body that is not JSON is not copied into the error; the text gives the status and says that
  // the answer could not be read.
  web().queue({{500, "<html>erro</html>"}});
  EXPECT_EQ(Falha([&] { s_.pointBalance(1); }),
            "O serviço de fidelidade recusou o pedido (HTTP 500) com uma resposta que não é JSON.");
  // The status is the right one here, so the fault is in the answer: text that is not JSON and,
  // next, a "data" that is an object instead of a list give the same message.
  web().queue({{200, "não é json"}});
  EXPECT_EQ(Falha([&] { s_.pointBalance(1); }), "Resposta inválida do serviço de fidelidade.");
  web().queue({{200, R"({"data":{},"pagination":{}})"}});
  EXPECT_EQ(Falha([&] { s_.findMovimentsPoints(7); }), "Resposta inválida do serviço de fidelidade.");
  // Removing a product that is not listed is the service's 404, with its message.
  EXPECT_EQ(Falha([&] { s_.removeProductList(56); }), "Produto não está na lista");
}

TEST_F(ClienteFidelidadeTest, SessaoRecusadaRenovaAteQuatroVezes) {
  // Four refusals cost four renewals, and the fifth request succeeds without an exception.
  web().refuse(401, 4);
  s_.pointBalance(1);
  EXPECT_EQ(api_.refreshCount(), 4);

  // With five refusals the fifth is not renewed, and its own message becomes the error. The
  // refresh count runs through the whole test, hence 4 + 4 = 8.
  web().refuse(401, 5, "Expirado");
  EXPECT_EQ(Falha([&] { s_.findMovimentsPoints(7); }), "Expirado 5");
  EXPECT_EQ(api_.refreshCount(), 8);

  // 401 and 403 share one allowance: three of the first and one of the second use up the four
  // renewals, and the second 403 is reported.
  web().refuse(401, 3);
  web().refuse(403, 2, "Proibido");
  EXPECT_EQ(Falha([&] { s_.productList(1, 0); }), "Proibido 2");  // the fifth answer is final
  EXPECT_EQ(api_.refreshCount(), 12);
  // Each of the three calls sent one request and four repeats, fifteen in all.
  EXPECT_EQ(web().requests().size(), 5u + 5u + 5u);
}

TEST_F(ClienteFidelidadeTest, PesquisaRenovaUmaVezEFalha) {
  // The search differs from the other calls: the refusal renews the session but the request is not
  // sent again, so one refresh and one request are counted and the caller sees the error.
  api_.expireAccessTokens();
  EXPECT_EQ(Falha([&] { s_.filterBalance("Mar%"); }), "Unauthorized");
  EXPECT_EQ(api_.refreshCount(), 1);
  EXPECT_EQ(web().requests().size(), 1u);
  const auto r = s_.filterBalance("Mar%");  // goes with the renewed token
  ASSERT_EQ(r.data.size(), 1u);
  EXPECT_EQ(r.data[0].personName, "Maria Souza");
}

TEST_F(ClienteFidelidadeTest, RespostasLidasSemCaixaEAusentesZeradas) {
  // Key names come in mixed case, one key is unknown and the second record is empty: names must
  // match without regard to case, the extra key must be ignored and the missing values must read
  // as zero or empty text.
  web().queue({{200, R"({"DATA":[{"PERSONID":7,"personname":"Maria","Points":25,"extra":1},{}],)"
                     R"("Pagination":{"nextpage":3,"currentPage":2,"totalPage":4,"pageSize":20,"totalRecords":61}})"}});
  const auto r = s_.pointBalance(2);
  ASSERT_EQ(r.data.size(), 2u);
  EXPECT_EQ(r.data[0].personId, 7);
  EXPECT_EQ(r.data[0].personName, "Maria");
  EXPECT_EQ(r.data[0].points, 25);
  EXPECT_EQ(r.data[1].personId, 0);
  EXPECT_EQ(r.data[1].personName, "");
  EXPECT_EQ(r.pagination.nextPage, 3);
  EXPECT_EQ(r.pagination.totalRecords, 61);

  // A number no code or count holds is no value, as a text is none: the field keeps its zero.
  const auto fora = TResultadoConsultaSaldoPontos::FromJson(
      R"({"data":[{"personId":3e20,"points":-1e19,"personCode":9.3e18,"registerCount":-4e18}],"pagination":{}})");
  // A signed 64-bit integer reaches about 9.22e18 either way, so 3e20, -1e19 and 9.3e18 do not fit
  // and read as 0, while -4e18 fits and must arrive exactly.
  ASSERT_EQ(fora.data.size(), 1u);
  EXPECT_EQ(fora.data[0].personId, 0);
  EXPECT_EQ(fora.data[0].points, 0);
  EXPECT_EQ(fora.data[0].personCode, 0);
  EXPECT_EQ(fora.data[0].registerCount, -4000000000000000000);

  // An empty list is a valid answer, and its pagination is still read.
  const auto vazio = TResultadoConsultaProdutos::FromJson(
      R"({"data":[],"pagination":{"totalPage":0,"pageSize":200,"totalRecords":0,"nextPage":0,"currentPage":1}})");
  EXPECT_TRUE(vazio.data.empty());
  EXPECT_EQ(vazio.pagination.pageSize, 200);
  EXPECT_EQ(vazio.pagination.currentPage, 1);

  // The queued answer was used up above, so this reply comes from the movements seeded in SetUp,
  // in the order they were added.
  const auto mov = s_.findMovimentsPoints(7);
  ASSERT_EQ(mov.data.size(), 2u);
  EXPECT_EQ(mov.data[1].points, -15);
  EXPECT_EQ(mov.data[1].description, "Resgate");
}

// Balances computed from the movements, searched by code, document digits, name prefix and masked
// document, and paged by limit.
TEST_F(ClienteFidelidadeTest, SaldosPesquisadosEPaginados) {
  // Joins the found customers as name=points; so that one comparison checks who was found, the
  // order and the balance.
  auto nomes = [&](const std::string& busca) {
    std::string r;
    for (const auto& p : s_.filterBalance(busca).data) r += p.personName + "=" + std::to_string(p.points) + ";";
    return r;
  };
  // Ana Lima was seeded second but comes first, so the list is ordered by name and not by
  // insertion.
  EXPECT_EQ(nomes(""), "Ana Lima=5;Maria Souza=25;");
  EXPECT_EQ(nomes("101"), "Maria Souza=25;");
  EXPECT_EQ(nomes("52998224725"), "Maria Souza=25;");
  EXPECT_EQ(nomes("Mar%"), "Maria Souza=25;");
  EXPECT_EQ(nomes("11.444.777/0001-61"), "Ana Lima=5;");
  EXPECT_EQ(nomes("Zé%"), "");

  // Adds 41 customers with one movement each to the two seeded ones. At 20 a page, the 43 fill
  // pages of 20, 20 and 3.
  for (int i = 0; i < 41; ++i) {
    web().addPessoa({1000 + i, 2000 + i, "Cliente " + std::to_string(100 + i), ""});
    web().addMovimento({.personId = 1000 + i, .points = 1});
  }
  const auto p1 = s_.pointBalance(1);
  EXPECT_EQ(p1.data.size(), 20u);
  EXPECT_EQ(p1.pagination.nextPage, 2);
  const auto p3 = s_.pointBalance(3);
  EXPECT_EQ(p3.data.size(), 3u);  // 43 customers with movements
  // A nextPage of 0 marks the last page.
  EXPECT_EQ(p3.pagination.nextPage, 0);
}

TEST(TextoPesquisaFidelidade, RegraDoCampo) {
  // Digits, an empty field and a valid document are searched as typed. Other text is trimmed and
  // gets a closing %, even when it already has a % inside, as in "A%B".
  const std::pair<const char*, const char*> casos[] = {
      {"12", "12"},
      {"", ""},
      {"Mar", "Mar%"},
      {" Ana ", "Ana%"},
      {"529.982.247-25", "529.982.247-25"},          // valid CPF (check digits per the Receita's rule)
      {"11.444.777/0001-61", "11.444.777/0001-61"},  // valid CNPJ
      {"529.982.247-26", "529.982.247-26%"},         // wrong check digit
      {"A%B", "A%B%"},
  };
  for (const auto& [campo, esperado] : casos) EXPECT_EQ(MontaTextoPesquisa(campo), esperado) << campo;

  // Replays the typing of a name letter by letter. Of the five states, those of 1, 3 and 5 letters
  // start a search, while "Ma" and "Mari" do not.
  std::string buscas;
  std::string campo;
  for (char c : std::string("Maria")) {
    campo += c;
    if (PesquisaAoMudar(campo)) buscas += campo + ";";
  }
  EXPECT_EQ(buscas, "M;Mar;Maria;");
  // A cleared field, or one holding only blanks, must search too, which brings back the full list.
  EXPECT_TRUE(PesquisaAoMudar(""));
  EXPECT_TRUE(PesquisaAoMudar("  "));
}

TEST(PaginasSaldosFidelidade, ProximaPaginaPelaLinhaDoTopo) {
  // The arguments are the top row and the next page. The true cases fit 20 * (page - 2) + 4: row 4
  // loads page 2 and row 24 loads page 3, while row 5, just past the mark, loads nothing.
  EXPECT_FALSE(CarregaProximaPagina(0, 2));
  EXPECT_TRUE(CarregaProximaPagina(4, 2));
  EXPECT_FALSE(CarregaProximaPagina(5, 2));
  EXPECT_TRUE(CarregaProximaPagina(24, 3));
  // Next page 0 means there is no more to load. The rows include -36, which the same sum gives for
  // page 0, so a match by arithmetic alone must not load anything.
  for (int linha : {-36, -16, 0, 4, 24, 44}) EXPECT_FALSE(CarregaProximaPagina(linha, 0)) << linha;
}

TEST(ExpiracaoFidelidade, FimDoMesTrintaDiasAdiante) {
  // Thirty days are added first, then the date moves to the end of its month: January 15 gives
  // February 14 and so February 28, while January 31 gives March 2 and so March 31.
  EXPECT_EQ(ExpiracaoFimDoDia(ExpiracaoProposta(2025y / January / 15)), "2025-02-28 23:59:59");
  EXPECT_EQ(ExpiracaoFimDoDia(ExpiracaoProposta(2025y / January / 31)), "2025-03-31 23:59:59");
  // In a leap year January 30 plus thirty days is February 29, already the last day; the next case
  // crosses into another year.
  EXPECT_EQ(ExpiracaoFimDoDia(ExpiracaoProposta(2024y / January / 30)), "2024-02-29 23:59:59");
  EXPECT_EQ(ExpiracaoFimDoDia(ExpiracaoProposta(2025y / December / 10)), "2026-01-31 23:59:59");
}

TEST(ValidacaoPontosFidelidade, MensagensNaOrdem) {
  // Lengths on both sides of the limits: 3 and 120 characters pass, 2 and 121 do not.
  const std::string obs3 = "abc", obs120(120, 'x'), obs2 = "ab", obs121(121, 'x');
  TLancamentoPontos baixa{.cliente = 7, .quantidade = "15", .pontos = 15, .observacao = obs3, .saldo = 25};
  EXPECT_TRUE(ValidaBaixa(baixa).empty());
  // baixa is changed step by step and keeps what earlier steps set, so the order of these blocks
  // matters: each leaves a single rule broken and expects a single message.
  baixa.pontos = 25;
  baixa.observacao = obs120;
  EXPECT_TRUE(ValidaBaixa(baixa).empty());  // equal to the balance passes
  baixa.pontos = 26;
  EXPECT_EQ(ValidaBaixa(baixa), std::vector<std::string>{"Saldo do cliente é insuficiente!"});
  baixa.pontos = -5;
  EXPECT_EQ(ValidaBaixa(baixa), std::vector<std::string>{"Quantidade de pontos não informada!"});
  // The service counts whole points: a fraction is refused, not rounded to nothing (or to more).
  for (double fracao : {0.4, 1.5, 24.9}) {
    baixa.pontos = fracao;
    EXPECT_EQ(ValidaBaixa(baixa), std::vector<std::string>{"A quantidade de pontos deve ser um número inteiro!"})
        << fracao;
  }
  // The last text has six characters but two once trimmed, so the length is measured without the
  // outer blanks.
  for (const auto& obs : {obs2, obs121, std::string("  ab  ")}) {
    baixa.pontos = 10;
    baixa.observacao = obs;
    EXPECT_EQ(ValidaBaixa(baixa), std::vector<std::string>{"A observação deve conter entre 3 e 120 caracteres!"});
  }

  // With everything missing, all the messages come back together in this order, not just the
  // first. The date is asked for because expira is on.
  TLancamentoPontos entrada{.cliente = 0, .quantidade = "", .pontos = 0, .observacao = "", .expira = true};
  EXPECT_EQ(ValidaPontos(entrada), (std::vector<std::string>{"Nome do cliente não informado!",
                                                             "Data de expiração não informada!",
                                                             "Quantidade de pontos não informada!",
                                                             "A descrição deve conter entre 3 e 120 caracteres!"}));
  // Replacing the whole entry clears the earlier values. With expira off no date is needed, and
  // -4, which a withdrawal would refuse, is accepted.
  entrada = {.cliente = 7, .quantidade = "-4", .pontos = -4, .observacao = "Ajuste", .expira = false};
  EXPECT_TRUE(ValidaPontos(entrada).empty());  // a negative entry debits
  entrada = {.cliente = 7, .quantidade = "2.5", .pontos = 2.5, .observacao = "Ajuste", .expira = false};
  EXPECT_EQ(ValidaPontos(entrada), std::vector<std::string>{"A quantidade de pontos deve ser um número inteiro!"});
}

}  // namespace
}  // namespace qv::fidelidade::cliente
