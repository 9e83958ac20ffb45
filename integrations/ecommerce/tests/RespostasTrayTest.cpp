// The platform's answers as the order and catalogue layouts give them, read from fixture files:
// ids and amounts as numbers or as text alike, "0000-00-00" for no date, a listing status that is
// an empty array, a house number "S/N", and an answer refused whole for one unreadable member.
#include "integrations/ecommerce/TrayRespostas.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/base/Erros.h"
#include "platform/text/Arquivo.h"

namespace qv::ecommerce {
namespace {

using qv::data::Date;

// A fixture that is missing or not JSON is recorded here as a failure under its name, and the null
// document returned lets the calling test go on. These are EXPECT checks because gtest's ASSERT
// macros cannot be used in a function that returns a value.
nlohmann::json Arquivo(const std::string& nome) {
  const auto texto = qv::text::LeArquivo(std::string(QV_TRAY_DADOS) + "/" + nome);
  EXPECT_TRUE(texto) << nome;
  auto j = LeJsonTray(texto.value_or(""));
  EXPECT_TRUE(j) << nome;
  return j.value_or(nlohmann::json());
}

TEST(RespostasTray, ListingSkipsUndatedOrdersAndReadsTextAndNumbersAlike) {
  const auto lista = LeListagemPedidosTray(Arquivo("respostas/listagem.json"));
  // Stops the test here on a wrong count, because both elements are indexed below.
  ASSERT_EQ(lista.size(), 2u) << "the element dated 0000-00-00 gives no record";
  const auto& a = lista[0];
  EXPECT_EQ(a.idtraypedido, 12345);
  EXPECT_DOUBLE_EQ(a.totalprodutos, 199.9);
  EXPECT_EQ(a.idstatuspedido, 4);
  EXPECT_EQ(a.dataentrega, Date(2024, 5, 31));
  EXPECT_EQ(a.formapagamento, "Pix");
  EXPECT_EQ(a.idclientetray, 777);
  EXPECT_EQ(a.datapagamento, Date(2024, 5, 20));
  EXPECT_DOUBLE_EQ(a.totaldesconto, 5.4);
  EXPECT_DOUBLE_EQ(a.totalfrete, 15.5);
  EXPECT_EQ(a.dataemissao, Date(2024, 5, 20));
  EXPECT_DOUBLE_EQ(a.totalpedido, 210);
  const auto& b = lista[1];
  EXPECT_EQ(b.idtraypedido, 12346);
  EXPECT_DOUBLE_EQ(b.totalprodutos, a.totalprodutos);
  // The listing turns an empty status array into 0, while the complete order refuses the same
  // array.
  EXPECT_EQ(b.idstatuspedido, 0) << "OrderStatus []";
  EXPECT_TRUE(b.dataentrega.IsZero());
  EXPECT_TRUE(b.datapagamento.IsZero());
}

TEST(RespostasTray, CompleteOrderWithItsCustomerAndProducts) {
  const auto p = LePedidoCompletoTray(Arquivo("orders/12345.json"));
  EXPECT_EQ(p.idtraypedido, 12345);
  EXPECT_EQ(p.dataemissao, Date(2024, 5, 20));
  EXPECT_EQ(p.horaemissao, qv::data::Time(14, 32, 10));
  EXPECT_EQ(p.idstatuspedido, 4);
  EXPECT_EQ(p.datamodificacao, Date(2024, 5, 21));
  EXPECT_EQ(p.pagamentoefetuado, 1);
  EXPECT_EQ(p.observacaocliente, "Entregar após as 18h");
  EXPECT_EQ(p.dataentrega, Date(2024, 5, 31));
  EXPECT_EQ(p.customer.idclientetray, 777);
  // A house number that is no number becomes 0 and the order is still read. Ids are stricter:
  // LeIdTray throws on "12a".
  EXPECT_EQ(p.customer.number, 0) << "S/N";
  EXPECT_TRUE(p.customer.birthdate.IsZero());
  EXPECT_EQ(p.customer.city, "Vitória");
  ASSERT_EQ(p.customer.addresslist.size(), 2u);
  EXPECT_EQ(p.customer.addresslist[1].number, 120);
  EXPECT_EQ(p.customer.addresslist[1].idtrayendereco, 9002);
  ASSERT_EQ(p.productsold.size(), 2u);
  EXPECT_EQ(p.productsold[0].name, "CAFÉ / 500G");
  EXPECT_DOUBLE_EQ(p.productsold[0].price, 10.5);
  EXPECT_DOUBLE_EQ(p.productsold[0].quantity, 2);
  EXPECT_EQ(p.productsold[0].idprodutotray, 981);
  EXPECT_EQ(p.productsold[1].idprodutotray, 982);
  EXPECT_DOUBLE_EQ(p.productsold[1].cost_price, 90);
  EXPECT_EQ(p.quantidadepagamentos, 0);

  auto j = Arquivo("orders/12346.json");
  // nlohmann reads this nested pair as the object {"id": 2}, not as an array. The status needs no
  // other member for the order to be read.
  j["Order"]["OrderStatus"] = {{"id", 2}};
  const auto q = LePedidoCompletoTray(j);
  EXPECT_EQ(q.idtraypedido, 12346);
  EXPECT_TRUE(q.productsold.empty());
  EXPECT_EQ(q.customer.birthdate, Date(1980, 2, 29));
  EXPECT_TRUE(q.customer.addresslist.empty());
}

// Each altered document differs by one member from one that the test above reads without error, so
// the throw can only come from that member. The fixture is loaded again between cases to keep the
// changes from adding up.
TEST(RespostasTray, AnUnreadableMemberRefusesTheWholeAnswer) {
  EXPECT_THROW(LePedidoCompletoTray(Arquivo("respostas/pedido_genero_m1.json")), qv::core::AppError);
  // The complete order reads its status as an object only: the platform writes it so in this document.
  auto j = Arquivo("orders/12346.json");
  j["Order"]["OrderStatus"] = nlohmann::json::array();
  EXPECT_THROW(LePedidoCompletoTray(j), qv::core::AppError);
  j = Arquivo("orders/12345.json");
  j["Order"]["has_payment"] = "sim";
  EXPECT_THROW(LePedidoCompletoTray(j), qv::core::AppError);
  j = Arquivo("orders/12345.json");
  // A missing amount is refused like an unreadable one and does not become 0.
  j["Order"].erase("total");
  EXPECT_THROW(LePedidoCompletoTray(j), qv::core::AppError);
  EXPECT_THROW(LeListagemPedidosTray(nlohmann::json::parse(R"({"Orders":{}})")), qv::core::AppError);
}

TEST(RespostasTray, CatalogueAnswers) {
  using nlohmann::json;
  EXPECT_EQ(LeIdTray(json::parse(R"({"message":"Created","id":1234})")), 1234);
  EXPECT_EQ(LeIdTray(json::parse(R"({"id":"1234"})")), 1234);
  // The whole text has to be a number. Accepting the leading 12 would link a record to another id
  // on the platform.
  EXPECT_THROW(LeIdTray(json::parse(R"({"id":"12a"})")), qv::core::AppError);
  EXPECT_THROW(LeIdTray(json::parse(R"({"message":"ok"})")), qv::core::AppError);
  EXPECT_EQ(PrimeiraCausaTray(json::parse(R"({"causes":["Invalid parameter id.","outra"]})")), "Invalid parameter id.");
  EXPECT_EQ(PrimeiraCausaTray(json::parse(R"({"message":"Bad Request"})")), std::nullopt);
  EXPECT_EQ(PrimeiraCausaTray(json::parse(R"({"causes":[]})")), std::nullopt);
  // Here "causes" is an object, and the text comes from the first element under OrderStatus, then
  // status. The plain list form belongs to PrimeiraCausaTray and gives nullopt in this function.
  EXPECT_EQ(CausaStatusTray(json::parse(R"({"causes":{"OrderStatus":{"status":["This value has already been taken."]}}})")),
            "This value has already been taken.");
  EXPECT_EQ(CausaStatusTray(json::parse(R"({"causes":["x"]})")), std::nullopt);
  // Text that is not JSON gives nullopt without throwing, so the caller must test the result
  // before handing it to a reader that throws.
  EXPECT_EQ(LeJsonTray("<html>erro</html>"), std::nullopt);
}

}  // namespace
}  // namespace qv::ecommerce
