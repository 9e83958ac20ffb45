// The documents the e-commerce platform receives, byte for byte as its API reads them: member order
// and conditions as the platform's catalogue and order layouts give them, strings in pure ASCII
// with the solidus escaped and upper-case \uXXXX (a character above U+FFFF as its surrogate pair),
// reals in the general form with at most 15 significant digits, dates as YYYY-MM-DD.
#include "integrations/ecommerce/Tray.h"

#include <gtest/gtest.h>

#include "core/base/Erros.h"

namespace qv::ecommerce {
namespace {

using qv::data::Date;

// Each test fills a plain data record, hands it to one of TTray's static builders and compares the
// whole text from Envio() with a literal. A member that moves, appears or drops out therefore
// fails the comparison, as does a change of number format or escaping. No window, database or
// platform is involved. Records are often changed and built again inside a test, so the order of
// assignments decides what each later document holds. The last two tests cover the query string of
// the order listing and the translation of the platform's messages.
TEST(DocumentosTray, CategoryDocumentsOfGroupsAndSubgroups) {
  // An untouched record shows the fixed part: name, description, slug and order drop out when
  // empty or zero, while has_acceptance_term and the Metatag texts are sent even at 0 and "".
  TGrupoDadosTray vazio;
  EXPECT_EQ(TTray::PreencheJsonCadastroGrupoTray(vazio).Envio(),
            R"({"Category":{"has_acceptance_term":0,"Metatag":{"keywords":"","description":""}}})");

  TGrupoDadosTray bebidas;
  bebidas.name = bebidas.description = "BEBIDAS";
  bebidas.slug = "bebidas";
  bebidas.order = 1;
  const std::string esperado =
      R"({"Category":{"name":"BEBIDAS","description":"BEBIDAS","slug":"bebidas","order":1,"has_acceptance_term":0,)"
      R"("Metatag":{"keywords":"BEBIDAS","description":"BEBIDAS"}}})";
  EXPECT_EQ(TTray::PreencheJsonCadastroGrupoTray(bebidas).Envio(), esperado);
  EXPECT_EQ(TTray::PreencheJsonAtualizarGrupoTray(bebidas).Envio(), esperado) << "create and update alike";

  // Created under the platform's 57, whatever the record's own parent says; updated under its own.
  TSubGrupoDadosTray sub;
  // No description is set here, yet the Metatag description reads CERVEJAS: both Metatag texts
  // come from the name, while the category's own description is left out.
  sub.name = "CERVEJAS";
  sub.parent_id = 12;
  EXPECT_EQ(TTray::PreencheJsonCadastroSubGrupoTray(57, sub).Envio(),
            R"({"Category":{"name":"CERVEJAS","has_acceptance_term":0,"parent_id":57,)"
            R"("Metatag":{"keywords":"CERVEJAS","description":"CERVEJAS"}}})");
  EXPECT_EQ(TTray::PreencheJsonAtualizarSubGrupoTray(sub).Envio(),
            R"({"Category":{"name":"CERVEJAS","has_acceptance_term":0,"parent_id":12,)"
            R"("Metatag":{"keywords":"CERVEJAS","description":"CERVEJAS"}}})");
}

TEST(DocumentosTray, ProductDocumentsFollowTheirCreateAndUpdateRules) {
  TProdutoDadosTray p;
  // None of the three codes below appears in the documents; they identify the product without
  // being part of its body.
  p.codigo = 5;
  p.codigoexterno = 105;
  p.idtray = 981;
  p.nome = "CAFÉ / 500G";
  // 1.25 kilograms times 1000 gives 1250 grams, written without a decimal part.
  p.weight = 1.25 * 1000;
  // The record says available, and the create sends that 1 as it is. The update sends 0 for the
  // same record, because its stock is 0.
  p.available = 1;
  // Price 0 and stock 0: neither on create; the update carries the stock.
  EXPECT_EQ(TTray::PreencheJsonCadastroProdutoTray(p).Envio(),
            R"({"Product":{"name":"CAF\u00C9 \/ 500G","weight":1250,"available":1,)"
            R"("metatag":[{"type":"keywords","content":"Key1, Key2, Key3"}],"virtual_product":"0"}})");
  // Besides the stock rule, the update differs from the create in two ways: its metatag entry
  // carries "local":"1", and virtual_product is not sent.
  EXPECT_EQ(TTray::PreencheJsonAtualizarProdutoTray(p).Envio(),
            R"({"Product":{"name":"CAF\u00C9 \/ 500G","weight":1250,"stock":0,"available":0,)"
            R"("metatag":[{"type":"keywords","content":"Key1, Key2, Key3","local":"1"}]}})");
  // The request log keeps the text as typed.
  EXPECT_NE(TTray::PreencheJsonCadastroProdutoTray(p).Legivel().find(R"("name":"CAFÉ / 500G")"), std::string::npos);

  // The second product fills nearly everything, to fix the member order: the expected text begins
  // with ean although it is assigned late, so assignment order has no effect.
  TProdutoDadosTray q;
  q.nome = "X";
  q.price = 12.5;
  q.cost_price = 10.0;
  q.weight = 0.3 * 1000;
  q.stock = 4;
  q.available = 1;
  q.category_id = 57;
  q.start_promotion = Date(2025, 3, 1);
  q.ean = "7890000000017";
  q.reference = "REF";
  q.related_categories = "57,58";
  q.picture_source_2 = "https://img.example/2.jpg";
  // An empty virtual_product is still sent, as "". The first product, which does not set it, sends
  // "0".
  q.virtual_product = "";
  // The sizes, the availability text and days and the release date are filled on purpose: the
  // expected create document holds none of them.
  q.length = q.width = q.height = 9;
  q.availability = "Imediata";
  q.availability_days = 3;
  q.release_date = Date(2025, 1, 1);
  EXPECT_EQ(TTray::PreencheJsonCadastroProdutoTray(q).Envio(),
            R"({"Product":{"ean":"7890000000017","name":"X","price":12.5,"cost_price":10,)"
            R"("start_promotion":"2025-03-01","weight":300,"stock":4,"category_id":57,"available":1,)"
            R"("reference":"REF","related_categories":"57,58","picture_source_2":"https:\/\/img.example\/2.jpg",)"
            R"("metatag":[{"type":"keywords","content":"Key1, Key2, Key3"}],"virtual_product":""}})");
}

TEST(DocumentosTray, StockOnlyUpdatesNeverOfferWhatIsNotInStock) {
  // Each row gives stock and available as recorded, and the document the update must build. Stock
  // 3 keeps available at 1; stock 0 is sent with available forced to 0; stock -2 is not sent at
  // all, but available still goes as 0.
  struct Caso {
    double stock, available;
    const char* documento;
  } casos[] = {
      {3, 1, R"({"Product":{"stock":3,"available":1,"metatag":[{"type":"keywords","content":"Key1, Key2, Key3","local":"1"}]}})"},
      {0, 1, R"({"Product":{"stock":0,"available":0,"metatag":[{"type":"keywords","content":"Key1, Key2, Key3","local":"1"}]}})"},
      {-2, 1, R"({"Product":{"available":0,"metatag":[{"type":"keywords","content":"Key1, Key2, Key3","local":"1"}]}})"},
  };
  for (const auto& c : casos) {
    TProdutoDadosTray p;
    p.codigo = 1;
    p.idtray = 981;
    p.stock = c.stock;
    p.available = c.available;
    // Set explicitly, virtual_product still stays out of the update document.
    p.virtual_product = "0";
    EXPECT_EQ(TTray::PreencheJsonAtualizarProdutoTray(p).Envio(), c.documento) << c.stock;
  }
  // The create leaves a negative stock out too, so the platform is not told -2 by either document.
  TProdutoDadosTray negativo;
  negativo.stock = -2;
  negativo.available = 0;
  EXPECT_EQ(TTray::PreencheJsonCadastroProdutoTray(negativo).Envio().find("stock"), std::string::npos);
}

TEST(DocumentosTray, EscapesOnTheWire) {
  TGrupoDadosTray g;
  // The name strings together each kind of character: those with a short escape, a control
  // character without one (0x01), two- and three-byte UTF-8 characters, one above U+FFFF, and
  // finally ~ and 0x7F.
  g.name = std::string("A\"B\\C/D\b\t\n\f\r") + '\x01' + "ç€" + "\xF0\x9F\x8D\xBA" + "~\x7F";
  // U+1F37A less 0x10000 is 0xF37A; its high ten bits give D83C and its low ten DF7A. The byte
  // 0x7F goes out unescaped, and it is joined from an ordinary literal because a raw string would
  // keep the backslash as text.
  const std::string nome =
      R"("A\"B\\C\/D\b\t\n\f\r\u0001\u00E7\u20AC\uD83C\uDF7A~)" + std::string("\x7F") + "\"";
  // The same escaped text must appear three times, since the Metatag texts repeat the name.
  EXPECT_EQ(TTray::PreencheJsonCadastroGrupoTray(g).Envio(),
            R"({"Category":{"name":)" + nome + R"(,"has_acceptance_term":0,"Metatag":{"keywords":)" + nome +
                R"(,"description":)" + nome + "}}}");
}

TEST(DocumentosTray, OrderUpdateInvoicePaymentAndStatusDocuments) {
  // With nothing to update, the Order object is still written, empty.
  TPedidoDadosPedidoAtualizacao vazio;
  EXPECT_EQ(TTray::PreencheJsonAtualizacaoPedidoTray(vazio).Envio(), R"({"Order":{}})");
  TPedidoDadosPedidoAtualizacao codigo;
  codigo.sending_code = "BR1";
  EXPECT_EQ(TTray::PreencheJsonAtualizacaoPedidoTray(codigo).Envio(), R"({"Order":{"sending_code":"BR1"}})");
  // The record keeps its sending_code, and status_id now comes before it although it was set
  // afterwards.
  codigo.status_id = 7;
  codigo.sending_date = Date(2024, 6, 3);
  EXPECT_EQ(TTray::PreencheJsonAtualizacaoPedidoTray(codigo).Envio(),
            R"({"Order":{"status_id":7,"sending_code":"BR1","sending_date":"2024-06-03"}})");

  // The invoice is the one document here without a wrapping object: its members stand at the top
  // level.
  TPedidoDadosNotaFiscalAtualizacao nota;
  nota.number = "123";
  nota.serie = "1";
  nota.value = 210;
  nota.key = "32240511222333000181550010000001231000001234";
  nota.xml_danfe = "<nfeProc/>";
  nota.issue_date = Date(2024, 5, 21);
  EXPECT_EQ(TTray::PreencheJsonNotaFiscalPedidoTray(nota).Envio(),
            R"({"issue_date":"2024-05-21","number":"123","serie":"1","value":210,)"
            R"("key":"32240511222333000181550010000001231000001234","xml_danfe":"<nfeProc\/>"})");

  TPedidoDadosAtualizacao pedido;
  pedido.dadospedidoatualizacao.payment_date = Date(2024, 5, 20);
  // The fields are date, method, note and value. The second line has no method and is left out,
  // and the order's payment date, 2024-05-20, replaces the dates of the other two.
  pedido.dadospagamentoatualizacao = {{Date(2024, 5, 1), "Pix", "", 50},
                                      {Date(2024, 5, 2), "", "sem forma", 10},
                                      {Date(2024, 5, 3), "Boleto", "2ª via", 30}};
  // The lines go as repeated "Payment" members of one object. A container with unique keys would
  // merge them into one, so this has to be built and compared as text.
  EXPECT_EQ(TTray::PreencheJsonPagamentoPedidoTray(12345, pedido).Envio(),
            R"({"Payment":{"order_id":12345,"method":"Pix","value":50,"date":"2024-05-20","note":""},)"
            R"("Payment":{"order_id":12345,"method":"Boleto","value":30,"date":"2024-05-20","note":"2\u00AA via"}})");
  // No order payment date: the line's own, and a line with neither is not sent.
  pedido.dadospedidoatualizacao.payment_date = {};
  // With the order's date gone too, the third line has no date left and drops out; the first falls
  // back on its own 2024-05-01.
  pedido.dadospagamentoatualizacao[2].date = {};
  EXPECT_EQ(TTray::PreencheJsonPagamentoPedidoTray(12345, pedido).Envio(),
            R"({"Payment":{"order_id":12345,"method":"Pix","value":50,"date":"2024-05-01","note":""}})");

  TStatusPedidoDadosTray status;
  status.status = "A ENVIAR";
  status.padraodefault = 0;
  // backgroud goes out as #FFFFFF without being set here, while the empty description and type and
  // the zero padraodefault are left out.
  EXPECT_EQ(TTray::PreencheJsonStatusPedidoTray(status).Envio(),
            R"({"OrderStatus":{"status":"A ENVIAR","backgroud":"#FFFFFF"}})");
  status.padraodefault = 1;
  status.typestatus = "open";
  status.description = "Pedido a enviar";
  EXPECT_EQ(TTray::PreencheJsonStatusPedidoTray(status).Envio(),
            R"({"OrderStatus":{"status":"A ENVIAR","description":"Pedido a enviar","backgroud":"#FFFFFF",)"
            R"("padraodefault":1,"type":"open"}})");
}

TEST(DocumentosTray, ListingParametersAreEncodedAndTheOrderIdTakesDigitsOnly) {
  TParametrosListaPedidoTray f;
  EXPECT_EQ(TTray::ParametrosListaPedidosTray(f, 1), "limit=50&page=1");
  f.datainiciopedidopesquisatray = Date(2024, 5, 1);
  EXPECT_EQ(TTray::ParametrosListaPedidosTray(f, 2), "limit=50&page=2") << "one date alone is no filter";
  // With both ends present the range runs from 00:00:00 of the first day to 23:59:59 of the last,
  // so the whole of 31 May is included.
  f.datafimpedidopesquisatray = Date(2024, 5, 31);
  f.idclientepedidopesquisatray = 777;
  // Left as it is, the & would end the status parameter early; it must arrive as %26, and the
  // spaces as %20.
  f.nomestatuspedidopesquisatray = "AGUARDANDO PAGAMENTO & ENVIO";
  f.idtray = "12345";
  EXPECT_EQ(TTray::ParametrosListaPedidosTray(f, 3),
            "limit=50&page=3&modified=2024-05-01%2000%3A00%3A00%2C2024-05-31%2023%3A59%3A59&customer_id=777"
            "&status=AGUARDANDO%20PAGAMENTO%20%26%20ENVIO&id=12345");
  // This text would add a second limit to the query. The id is refused with an exception, not
  // encoded.
  f.idtray = "1&limit=9999";
  EXPECT_THROW(TTray::ParametrosListaPedidosTray(f, 1), qv::core::AppError);
}

TEST(DocumentosTray, PlatformTextsTranslateOnlyWhenExactlyTheSame) {
  // The lookup takes the whole text: a lower-case first letter or a trailing space is enough to
  // miss, and the text then comes back unchanged.
  EXPECT_EQ(TTray::TraduzMensagemRetornoTray("Invalid parameter id."), "Código inválido.");
  EXPECT_EQ(TTray::TraduzMensagemRetornoTray("invalid parameter id."), "invalid parameter id.");
  EXPECT_EQ(TTray::TraduzMensagemRetornoTray("Invalid parameter id. "), "Invalid parameter id. ");
  EXPECT_EQ(TTray::TraduzMensagemRetornoTray("Category has related products."), "O Grupo possui produtos relacionados.");
  EXPECT_EQ(TTray::TraduzMensagemRetornoTray("This value has already been taken."), "Status já Existente");
}

}  // namespace
}  // namespace qv::ecommerce
