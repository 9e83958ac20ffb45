// The platform's orders against its stand-in on loopback and the local server: the company's
// progress statuses created there with their colours, the order list paged to its empty page, the
// orders stored as sales orders with their customers (found by link, by tax number or new), one
// order refused without losing the others, and the progress, payments and invoice pushed back with
// the order marked only when everything sent was taken.
#include "integrations/ecommerce/Tray.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/PadroesConfiguracao.h"
#include "core/net/tests/NetTestSupport.h"
#include "app/sessao/Sistema.h"
#include "integrations/ecommerce/VinculosTray.h"
#include "registers/tests/RegistersTeste.h"
#include "sales/Pedido.h"
#include "standins/FakeTray.h"

namespace qv::ecommerce {
namespace {

using nlohmann::json;
using qvfakes::FakeTray;

constexpr const char* kChaveLoja = "ck-loja";
constexpr const char* kSegredoLoja = "segredo";
constexpr const char* kCodigoLoja = "code";

// One sold line, filled by position in the tests, so the field order matters: {981, 10.50, 6, 2,
// 0.3} is platform product 981 at 10.50, cost 6, two units of 0.3 each. The id is the platform's,
// not the local product code.
struct Produto {
  int id;
  double preco, custo, quantidade, peso;
  std::string nome = "PRODUTO", referencia = "REF";
};

// The order's buyer, also filled by position. A non-empty cnpj makes Pedido() add a company name
// and a state inscription; otherwise both go out empty, as for a natural person.
struct Cliente {
  int id;
  std::string cpf, cnpj, nome = "CLIENTE LOJA", phone, cellphone, city = "Vitória", state = "ES", country = "Brasil";
};

class PedidosTrayTest : public qv::registers::teste::RegistersDbTest {
 protected:
  void SetUp() override {
    RegistersDbTest::SetUp();
    // A fatal failure or a skip in the base only returns from the base's SetUp, so it is checked
    // here before the database is used.
    if (HasFatalFailure() || IsSkipped()) return;
    RegistraClassesEcommerce();
    qv::vendas::RegistraClassesVendas();
    qv::app::PadroesConfiguracao padroes;
    // Set before the settings below are saved. This is process-wide state, which TearDown puts
    // back.
    padroes.chaveSegredos = "chave da instalacao de teste";
    qv::app::SetPadroesConfiguracao(padroes);
    sistema_ = std::make_unique<qv::app::TSistema>();
    // The session is published as a raw pointer while sistema_ keeps ownership, so the pointer has
    // to be withdrawn before the object is destroyed.
    qv::app::TSistema::SetInstancia(sistema_.get());
    fake_.aceitaCredenciais(kChaveLoja, kSegredoLoja, kCodigoLoja);
    const int porta = fake_.start();
    qv::app::TEmpresaConfiguracao c;
    c.Ler(empresa_, qv::app::tpDocTray);
    c.Tray().Seturlapi("http://127.0.0.1:" + std::to_string(porta) + "/web_api");
    c.Tray().Setconsumerkey(kChaveLoja);
    c.Tray().Setconsumersecret(kSegredoLoja);
    c.Tray().Setcodeapi(kCodigoLoja);
    c.MontaJsonSecao("TRAY");
    c.Salva();
    // The default regime for the tests. It decides the stock flag of imported items: 'N' is
    // expected under 1 and 'S' under 4.
    Regime(1);
    // The logged user's employee sells the imported orders.
    sistema_->SetIDFuncionario(Pessoa("VENDEDOR LOJA", "S", "N", ""));
    // Two published products and their platform ids (981, 982).
    const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
    // Product i is linked to platform id 980 + i. An id outside 981 and 982, such as 777 in a
    // later test, therefore has no local product.
    for (int i : {1, 2}) {
      // The product is stored with cost 0, so any cost found on an imported item must have come
      // from the order.
      produtos_[i] = std::stoll(Owner("INSERT INTO produto (pro_ds_nome, pro_cd_tipo, pro_fl_producaoautomatica, pro_vl_custo, "
                                      "pro_cd_rede, pro_cd_empresa) VALUES ('PRODUTO " + std::to_string(i) + "', 0, 'N', 0, " +
                                      r + ", " + e + ") RETURNING pro_cd_produto"));
      Owner("INSERT INTO produto_tray (prt_cd_empresa, prt_cd_produto, prt_cd_idtray, prt_vl_quantidade, prt_vl_valorvenda) "
            "VALUES (" + e + ", " + std::to_string(produtos_[i]) + ", " + std::to_string(980 + i) + ", 10, 10)");
    }
  }

  void TearDown() override {
    fake_.stop();
    if (dao_) {
      const std::string e = std::to_string(empresa_);
      // One failing statement ends the deletions, but the exception is swallowed so that the
      // global state below is still restored and the base TearDown still runs.
      try {
        qvtest::ownerSqlSemGuarda(*env_, "DELETE FROM nfe WHERE nfe_cd_empresa = " + e);
        // Links and items are found through their order, so they must be deleted while the pedido
        // rows still exist.
        Owner("DELETE FROM pedido_tray WHERE ptr_cd_pedido IN (SELECT ped_cd_pedido FROM pedido WHERE ped_cd_empresa = " + e + ")");
        Owner("DELETE FROM pedido_item WHERE pei_cd_pedido IN (SELECT ped_cd_pedido FROM pedido WHERE ped_cd_empresa = " + e + ")");
        Owner("DELETE FROM pedido WHERE ped_cd_empresa = " + e);
        Owner("DELETE FROM pessoa_tray WHERE pet_cd_empresa = " + e);
        Owner("DELETE FROM auxiliares.pedido_status_andamento_tray WHERE pst_cd_empresa = " + e);
        Owner("DELETE FROM produto_tray WHERE prt_cd_empresa = " + e);
        Owner("DELETE FROM produto WHERE pro_cd_empresa = " + e);
        // Addresses and the two person records carry no company here; they are reached through the
        // persons of the test's network.
        Owner("DELETE FROM pessoa_endereco WHERE end_cd_pessoa IN (SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_rede = " +
              std::to_string(rede_) + ")");
        Owner("DELETE FROM pessoa_fisica WHERE pfi_cd_pessoa IN (SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_rede = " +
              std::to_string(rede_) + ")");
        Owner("DELETE FROM pessoa_juridica WHERE pju_cd_pessoa IN (SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_rede = " +
              std::to_string(rede_) + ")");
        Owner("DELETE FROM empresa_configuracao WHERE emc_cd_empresa = " + e);
      } catch (...) {
      }
    }
    // The global pointer is cleared first; the other way round it would point to a destroyed
    // session for a moment.
    qv::app::TSistema::SetInstancia(nullptr);
    sistema_.reset();
    // Drops the key set in SetUp and also the CNPJ and prefix that the status name test changes,
    // so no later test inherits them.
    qv::app::SetPadroesConfiguracao({});
    RegistersDbTest::TearDown();
  }

  // Returns the first column of the first row, which is how the inserts hand back their RETURNING
  // key. No row gives an empty string, and std::stoll on that throws.
  std::string Owner(const std::string& sql) {
    const auto linhas = qvtest::ownerSql(*env_, sql);
    return linhas.empty() || linhas[0].empty() ? std::string() : linhas[0][0];
  }

  // Replaces the in-memory company record with a single row holding only the tax regime. It can be
  // called again within a test, but any other field the dataset had, such as CNPJ, is lost.
  void Regime(int tipoImposto) {
    auto& e = dao_->cdsEmpresa;
    e.Close();
    e.ClearFieldDefs();
    e.AddFieldDef("TIPOIMPOSTO", qv::data::ftInteger);
    e.CreateDataSet();
    e.Append();
    e.FieldByName("TIPOIMPOSTO").SetValue(qv::data::Variant(tipoImposto));
    e.Post();
  }

  // The statuses still to create, as the window builds them, registered on the platform.
  bool RegistraStatus(std::vector<TStatusPedidoCadastroAtualizacaoErro>& erros) {
    TTray tray;
    return tray.CadastraStatusPedidoTray(TTray::StatusPedidoParaCadastro(), erros);
  }
  // The platform id of the status created for a local progress status.
  int IdStatus(int local) {
    // Works only after RegistraStatus: with no link row there is no number for std::stoi to read
    // and it throws.
    return std::stoi(Valor("SELECT pst_cd_idtray FROM auxiliares.pedido_status_andamento_tray WHERE pst_cd_empresa = " +
                           std::to_string(empresa_) + " AND pst_cd_status_andamento = " + std::to_string(local)));
  }

  // A complete order as the platform writes it (numbers as strings, as it does).
  static std::string Pedido(int id, int status, const Cliente& c, const std::vector<Produto>& produtos,
                            const std::string& modificado = "2024-05-21 09:00:00") {
    // Declared as an array so that an order without products is written as [] and not as null,
    // which is the default for an empty json value.
    json vendidos = json::array();
    for (const auto& p : produtos)
      vendidos.push_back({{"ProductsSold",
                           {{"name", p.nome}, {"price", std::to_string(p.preco)}, {"ncm", ""}, {"original_name", p.nome},
                            {"quantity", std::to_string(p.quantidade)}, {"weight", std::to_string(p.peso)}, {"ean", ""},
                            {"reference", p.referencia}, {"product_id", std::to_string(p.id)},
                            {"cost_price", std::to_string(p.custo)}}}});
    // The totals are fixed whatever products are passed: 21.00 of goods plus 15.50 of freight
    // gives 36.50. Tests that look at item values must work them out from the lines, not from this
    // header.
    json o = {{"id", std::to_string(id)}, {"date", "2024-05-20"}, {"hour", "14:32:10"}, {"partial_total", "21.00"},
              {"payment_method", "Pix"}, {"payment_form", "Pix"}, {"taxes", "0.00"},
              {"OrderStatus", {{"id", std::to_string(status)}, {"status", "X"}}}, {"shipment_value", "15.50"},
              {"store_note", "nota"}, {"modified", modificado}, {"has_invoice", "0"}, {"has_payment", "0"},
              {"customer_note", ""}, {"has_shipment", "0"}, {"discount", "0.00"}, {"total", "36.50"},
              {"estimated_delivery_date", "2024-05-31"}, {"customer_id", std::to_string(c.id)},
              {"payment_date", "2024-05-20"},
              {"Customer",
               {{"birth_date", "0000-00-00"}, {"rg", "123"}, {"cnpj", c.cnpj}, {"zip_code", "29050-000"},
                {"email", "c@example.com"}, {"state", c.state}, {"id", std::to_string(c.id)}, {"cpf", c.cpf},
                {"nickname", ""}, {"gender", "0"}, {"cellphone", c.cellphone}, {"phone", c.phone},
                {"complement", "Apto 1"}, {"country", c.country}, {"number", "12"}, {"neighborhood", "Praia do Canto"},
                {"city", c.city}, {"address", "Rua Aleixo Netto"}, {"state_inscription", c.cnpj.empty() ? "" : "081234567"},
                {"company_name", c.cnpj.empty() ? "" : "LOJA DO CLIENTE LTDA"}, {"name", c.nome}}},
              {"ProductsSold", vendidos},
              {"Payment", json::array()},
              {"OrderInvoice", json::array()}};
    return json{{"Order", o}}.dump();
  }

  // Imports all the ids in one call. The call is expected to return true even when some orders are
  // refused; the refusals come back in the list, one entry for each refused order.
  std::vector<TPedidoImportacaoErro> Importa(std::vector<int> ids) {
    std::vector<TPedidoParametroImportacao> pedidos;
    for (int id : ids) pedidos.push_back({id});
    std::vector<TPedidoImportacaoErro> erros;
    TTray tray;
    EXPECT_TRUE(tray.ImportaPedidoTray(pedidos, {}, erros));
    return erros;
  }

  // A column of the sales order imported from platform order `id`.
  std::string DoPedido(int id, const std::string& coluna) {
    // The column text is spliced into the SQL, so callers may pass whole expressions and use the
    // aliases p and t. The order is found through its link row, so an order that was not imported
    // has no value here.
    return Valor("SELECT " + coluna + " FROM pedido p JOIN pedido_tray t ON t.ptr_cd_pedido = p.ped_cd_pedido "
                 "WHERE p.ped_cd_empresa = " + std::to_string(empresa_) + " AND t.ptr_cd_idpedidotray = " +
                 std::to_string(id));
  }
  std::string DaPessoa(int id, const std::string& coluna) {
    // The address and both person records are outer joined: a natural person has no company record
    // and the reverse, and an inner join would lose the row in either case.
    return Valor("SELECT " + coluna + " FROM pedido p JOIN pedido_tray t ON t.ptr_cd_pedido = p.ped_cd_pedido "
                 "JOIN pessoa s ON s.pes_cd_pessoa = p.ped_cd_destinatario "
                 "LEFT JOIN pessoa_endereco e ON e.end_cd_pessoa = s.pes_cd_pessoa "
                 "LEFT JOIN pessoa_fisica f ON f.pfi_cd_pessoa = s.pes_cd_pessoa "
                 "LEFT JOIN pessoa_juridica j ON j.pju_cd_pessoa = s.pes_cd_pessoa "
                 "WHERE p.ped_cd_empresa = " + std::to_string(empresa_) + " AND t.ptr_cd_idpedidotray = " +
                 std::to_string(id));
  }

  // Stores a natural person directly, with no platform link. The CPF record is added only when one
  // is given, which lets a test choose whether the import can find the person by tax number.
  std::int64_t Pessoa(const std::string& nome, const char* ativo, const char* cliente, const std::string& cpf) {
    const auto p = std::stoll(Owner("INSERT INTO pessoa (pes_ds_nome, pes_fl_ativo, pes_fl_cliente, pes_fl_tipopessoa, "
                                    "pes_cd_rede, pes_cd_empresa) VALUES ('" + nome + "', '" + ativo + "', '" + cliente +
                                    "', 'F', " + std::to_string(rede_) + ", " + std::to_string(empresa_) +
                                    ") RETURNING pes_cd_pessoa"));
    if (!cpf.empty())
      Owner("INSERT INTO pessoa_fisica (pfi_cd_pessoa, pfi_ds_cpf) VALUES (" + std::to_string(p) + ", '" + cpf + "')");
    return p;
  }

  // Compares method and path exactly, leaving the query out. All pages of a listing therefore
  // count as one route, while /orders/6001/complete is not counted under /orders; a trailing slash
  // also has to match.
  int Rotas(const std::string& rota) const {
    const auto j = fake_.journal();
    return static_cast<int>(std::count_if(j.begin(), j.end(), [&](const auto& q) { return q.metodo + " " + q.caminho == rota; }));
  }

  FakeTray fake_;
  std::unique_ptr<qv::app::TSistema> sistema_;
  // Local product codes by test number: 1 is the product linked to 981 and 2 the one linked to
  // 982.
  std::map<int, std::int64_t> produtos_;
};

TEST(TelefoneTray, DigitsDecideTheMask) {
  // Brazilian numbering: DDD and eight digits (landline) or nine (mobile); the trunk 0 and the
  // country code 55 are not part of the number.
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"2733334444", "(27)3333-4444"},       {"027999998888", "(27)99999-8888"},
      {"27999998888", "(27)99999-8888"},     {"(27) 3333-4444", "(27)3333-4444"},
      {"+55 27 99999-8888", "(27)99999-8888"}, {"+55 27 3333-4444", "(27)3333-4444"},
      {"3333-4444", "33334444"},             {"", ""}};
  // "+55 27 99999-8888" has 13 digits; without the 55 the remaining 11 are area code and mobile.
  // Eight digits with no area code lose their punctuation and get no mask, and an empty text stays
  // empty.
  for (const auto& [entrada, esperado] : casos) EXPECT_EQ(TTray::FormataTelefoneTray(entrada), esperado) << entrada;
}

TEST(PesoTray, WeightPerUnitTimesQuantity) {
  // Two units of 0.3 and one of 1.2 make 1.8. Adding the weights without the quantities would give
  // 1.5.
  EXPECT_DOUBLE_EQ(TTray::CalculaPesoTotalPedido({{"A", 1, "", "", 2, 0.3}, {"B", 1, "", "", 1, 1.2}}), 1.8);
}

TEST_F(PedidosTrayTest, TheFirstOpeningRegistersTheStatusesAndARepeatKeepsTheOthersLinks) {
  std::vector<TStatusPedidoCadastroAtualizacaoErro> erros;
  ASSERT_TRUE(RegistraStatus(erros));
  EXPECT_TRUE(erros.empty());
  EXPECT_EQ(fake_.statuses().size(), 8u);
  EXPECT_EQ(Conta("auxiliares.pedido_status_andamento_tray WHERE pst_cd_empresa = " + std::to_string(empresa_)), 8);
  std::vector<std::string> corpos;
  // The journal holds every request, so only those that create statuses are kept. They stay in
  // sending order, which lets position i stand for local status i + 1 below.
  for (const auto& q : fake_.journal())
    if (q.caminho == "/web_api/orders/statuses/") corpos.push_back(q.corpo);
  ASSERT_EQ(corpos.size(), 8u);
  const std::vector<std::string> cores = {"#000000", "#FF0000", "#87CEFA", "#0000FF",
                                          "#008000", "#00FF00", "#FFFF00", "#FFD700"};
  for (std::size_t i = 0; i < 8; ++i) {
    const auto s = json::parse(corpos[i])["OrderStatus"];
    EXPECT_EQ(s["backgroud"], cores[i]) << i + 1;
    // Position 1 is local status 2, the only cancelled one of the eight.
    EXPECT_EQ(s["type"], i == 1 ? "canceled" : "open") << i + 1;
  }
  const auto nove = TTray::StatusPedidoDados(9, "NOVO");
  // A status outside the eight has no colour, and its key is left out rather than sent empty. The
  // key must stay spelled as in the bodies read above, or this search would find nothing whatever
  // was sent.
  EXPECT_EQ(TTray::PreencheJsonStatusPedidoTray(nove).Envio().find("backgroud"), std::string::npos);
  EXPECT_EQ(nove.typestatus, "open");

  // A status the platform already has is refused; the ones around it are linked all the same.
  TTray tray;
  erros.clear();
  // The result is false as soon as one status is refused, even though the other two are
  // registered.
  EXPECT_FALSE(tray.CadastraStatusPedidoTray(
      {TTray::StatusPedidoDados(9, "NOVO A"), TTray::StatusPedidoDados(2, "Cancelado"), TTray::StatusPedidoDados(10, "NOVO B")},
      erros));
  ASSERT_EQ(erros.size(), 1u);
  EXPECT_EQ(erros[0].erro, "Status já Existente");
  // The entry carries the local status code, so the caller can tell which one was refused.
  EXPECT_EQ(erros[0].codigostatuspedido, 2);
  EXPECT_EQ(Conta("auxiliares.pedido_status_andamento_tray WHERE pst_cd_empresa = " + std::to_string(empresa_) +
                  " AND pst_cd_status_andamento IN (9, 10)"),
            2);

  // An answer that says nothing of the status ends the registration; what was taken is linked.
  fake_.falha("POST /orders/statuses", 1, 500, R"({"message":"Internal error"})", 1);
  erros.clear();
  EXPECT_FALSE(tray.CadastraStatusPedidoTray(
      {TTray::StatusPedidoDados(11, "NOVO C"), TTray::StatusPedidoDados(12, "NOVO D"), TTray::StatusPedidoDados(13, "NOVO E")},
      erros));
  EXPECT_EQ(Conta("auxiliares.pedido_status_andamento_tray WHERE pst_cd_empresa = " + std::to_string(empresa_) +
                  " AND pst_cd_status_andamento IN (11, 12, 13)"),
            1);
  EXPECT_EQ(fake_.statuses().count("NOVO E"), 0u) << "nothing sent after the unreadable refusal";
}

TEST_F(PedidosTrayTest, TheSalespersonIsTheLoggedUsersEmployeeAndWithoutOneNothingIsAsked) {
  // Kept because the session's employee is set to 0 below and has to be restored through the user
  // record later.
  const auto vendedor = sistema_->IDFuncionario();
  fake_.adicionaPedido(Pedido(6101, 1, {951, "529.982.247-25"}, {{981, 10, 5, 1, 0}}));
  // A user with no employee (a fresh install's administrator): told where to set one, before any request.
  sistema_->SetIDFuncionario(0);
  // Emptied so that an empty journal afterwards proves the import stopped before its first
  // request.
  fake_.limpaJournal();
  TTray tray;
  std::vector<TPedidoImportacaoErro> erros;
  try {
    // A missing salesperson is thrown as an error for the whole run; it is not reported as a
    // refusal of order 6101.
    tray.ImportaPedidoTray({{6101}}, {}, erros);
    ADD_FAILURE() << "imported without a salesperson";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Usuário sem funcionário vinculado");
    EXPECT_NE(e.Detalhe().find("Utilitários › Dados de Usuário"), std::string::npos) << e.Detalhe();
  }
  EXPECT_TRUE(fake_.journal().empty()) << "nothing asked of the platform";

  // The login's user record names the employee: the session takes it as the salesperson.
  auto usuario = std::make_shared<qv::core::TClasseBase>("TUsuario");
  usuario->SetCampo("CODFUNCIONARIO", qv::core::Variant(vendedor));
  // The employee was 0 until here, so the value read next can only have come from the record's
  // CODFUNCIONARIO.
  sistema_->SetUsuario(usuario);
  EXPECT_EQ(sistema_->IDFuncionario(), vendedor);
  EXPECT_TRUE(Importa({6101}).empty());
  EXPECT_EQ(DoPedido(6101, "ped_cd_vendedor"), std::to_string(vendedor));
}

TEST_F(PedidosTrayTest, TheListingAsksPagesOfFiftyUntilAnEmptyOne) {
  const Cliente c{700};
  // With 120 orders the last page with data is short, which shows that a short page does not end
  // the listing: one more page is asked.
  for (int i = 1; i <= 120; ++i) fake_.adicionaPedido(Pedido(20000 + i, 1, c, {{981, 1, 1, 1, 0}}));
  TTray tray;
  std::vector<TPedidoPesquisaDadosTrayRetorno> lista;
  ASSERT_TRUE(tray.ListarPedidosTray({}, lista));
  EXPECT_EQ(lista.size(), 120u);
  EXPECT_EQ(Rotas("GET /web_api/orders"), 4) << "50, 50, 20 and the empty page";
  EXPECT_EQ(fake_.journal().back().query.find("modified"), std::string::npos);

  // A date filter goes only with both dates.
  fake_.limpaJournal();
  TParametrosListaPedidoTray f;
  f.datainiciopedidopesquisatray = qv::data::Date(2024, 5, 1);
  // The list is emptied between calls because the listing adds to it page by page.
  lista.clear();
  ASSERT_TRUE(tray.ListarPedidosTray(f, lista));
  // With the start date alone the request carries no filter at all, instead of an open-ended one.
  EXPECT_EQ(fake_.journal().back().query.find("modified"), std::string::npos);
  f.datafimpedidopesquisatray = qv::data::Date(2024, 5, 31);
  // The end date goes up to 23:59:59, so orders changed during 31 May are included. The text is
  // checked URL-encoded: %20 is the space, %3A the colon and %2C the comma between the two dates.
  EXPECT_NE(TTray::ParametrosListaPedidosTray(f, 1).find("modified=2024-05-01%2000%3A00%3A00%2C2024-05-31%2023%3A59%3A59"),
            std::string::npos);

  // A refused page ends the listing; the pages before stay in the list.
  fake_.falha("GET /orders", 1, 500, R"({"causes":["Erro interno"]})", 2);
  lista.clear();
  EXPECT_FALSE(tray.ListarPedidosTray({}, lista));
  // Two pages of 50 were answered before the third was refused. The caller must look at the
  // result, since a partly filled list looks like a complete one.
  EXPECT_EQ(lista.size(), 100u);
}

TEST_F(PedidosTrayTest, FiftyOrdersNeedTwoRequests) {
  for (int i = 1; i <= 50; ++i) fake_.adicionaPedido(Pedido(30000 + i, 1, Cliente{701}, {{981, 1, 1, 1, 0}}));
  TTray tray;
  std::vector<TPedidoPesquisaDadosTrayRetorno> lista;
  ASSERT_TRUE(tray.ListarPedidosTray({}, lista));
  EXPECT_EQ(lista.size(), 50u);
  // A full page cannot show whether more follow, so exactly 50 orders still cost a second request,
  // which comes back empty.
  EXPECT_EQ(Rotas("GET /web_api/orders"), 2);
}

TEST_F(PedidosTrayTest, OrdersBecomeSalesOrdersWithTheirCustomers) {
  std::vector<TStatusPedidoCadastroAtualizacaoErro> erros;
  ASSERT_TRUE(RegistraStatus(erros));
  // Must come before the import, because the stock flag of the items depends on it.
  Regime(4);
  // A customer already linked, a CPF of an inactive person who is no client, and a new company.
  const auto ligada = Pessoa("JA LIGADA", "S", "S", "");
  Owner("INSERT INTO pessoa_tray (pet_cd_empresa, pet_cd_pessoa, pet_cd_idtray) VALUES (" + std::to_string(empresa_) + ", " +
        std::to_string(ligada) + ", 801)");
  // This person has the CPF of order 5002 but no link to customer 802, so only the tax number can
  // lead the import to them.
  const auto inativa = Pessoa("INATIVA", "N", "N", "529.982.247-25");
  // Customer 801 arrives with another name and a CPF that the linked person does not have. The
  // link must win over both.
  fake_.adicionaPedido(Pedido(5001, IdStatus(5), {801, "11144477735", "", "OUTRO NOME"},
                              {{981, 10.50, 6, 2, 0.3}, {982, 5, 1, 1, 1.2}}));
  fake_.adicionaPedido(Pedido(5002, IdStatus(2), {802, "529.982.247-25"}, {{981, 10.50, 6, 1, 0}}));
  // No local status is linked to 999999, so this order tests the fallback. Its customer is a
  // company not yet stored, with phone numbers in two different formats.
  fake_.adicionaPedido(Pedido(5003, 999999, {803, "", "11.444.777/0001-61", "LOJA CLIENTE", "(27) 3333-4444", "+55 27 99999-8888"},
                              {{982, 3.333, 1, 3, 0}}));
  const auto falhas = Importa({5001, 5002, 5003});
  // Each refusal is reported with its cause, which a plain check for an empty list would not show.
  for (const auto& f : falhas) ADD_FAILURE() << f.idpedidotray << ": " << f.erro;

  // The stored payment date is expected to be the day of the import, not the 2024-05-20 written in
  // the payload.
  const std::string hoje = qv::data::Date::Hoje().ToIso();
  EXPECT_EQ(DoPedido(5001, "ped_fl_status || ped_fl_statusfinanceiro || ped_cd_status_andamento || ' ' || ped_dt_pagamento"),
            "NR5 " + hoje);
  // Local status 2 is the cancelled one: the order is stored as cancelled, unpaid and, as checked
  // next, without a payment date.
  EXPECT_EQ(DoPedido(5002, "ped_fl_status || ped_fl_statusfinanceiro || ped_cd_status_andamento"), "CN2");
  EXPECT_EQ(DoPedido(5002, "ped_dt_pagamento"), "");
  // An unknown platform status does not refuse the order; it is stored with progress 3 and unpaid.
  EXPECT_EQ(DoPedido(5003, "ped_fl_status || ped_fl_statusfinanceiro || ped_cd_status_andamento"), "NN3");
  EXPECT_EQ(DoPedido(5001, "ped_fl_destinidentificado"), "S");
  // The comparison is made in SQL so that it does not depend on how decimals are written as text.
  // The 36.5 is the header's total; the lines plus freight would give 21 + 5 + 15.5 = 41.5.
  EXPECT_EQ(DoPedido(5001, "CASE WHEN ped_vl_frete = 15.5 AND ped_vl_valorliquido = 36.5 THEN 'ok' END"), "ok");
  // The platform gives the weight of one unit: 0.3 × 2 + 1.2.
  EXPECT_DOUBLE_EQ(std::stod(DoPedido(5001, "ped_vl_pesototal")), 1.8);
  // 2 × 10.50 at a cost of 6; 3 × 3.333 rounded to cents.
  const auto item = [&](int id, int ordem, const std::string& coluna) {
    // Reads one item of an imported order; item order starts at 1 and follows the order of the
    // payload's lines.
    return Valor("SELECT " + coluna + " FROM pedido_item i JOIN pedido_tray t ON t.ptr_cd_pedido = i.pei_cd_pedido "
                 "WHERE t.ptr_cd_idpedidotray = " + std::to_string(id) + " AND i.pei_cd_ordem = " + std::to_string(ordem));
  };
  EXPECT_DOUBLE_EQ(std::stod(item(5001, 1, "pei_vl_valorliquido")), 21.00);
  // Two units at the order's cost of 6. The product's own cost is 0, so the value must come from
  // the platform's line.
  EXPECT_DOUBLE_EQ(std::stod(item(5001, 1, "pei_vl_custototal")), 12.00);
  EXPECT_EQ(item(5001, 1, "pei_cd_produto"), std::to_string(produtos_[1]));
  EXPECT_EQ(item(5001, 2, "pei_cd_produto"), std::to_string(produtos_[2]));
  // 3 × 3.333 is 9.999, stored as 10.00.
  EXPECT_DOUBLE_EQ(std::stod(item(5003, 1, "pei_vl_valorliquido")), 10.00);
  EXPECT_EQ(item(5001, 1, "pei_fl_alteraestoque"), "S") << "tax regime 4";

  // The linked person is untouched; the inactive one is active, a client and linked.
  EXPECT_EQ(DoPedido(5001, "ped_cd_destinatario"), std::to_string(ligada));
  // The payload's "OUTRO NOME" did not overwrite the registered name.
  EXPECT_EQ(DaPessoa(5001, "pes_ds_nome"), "JA LIGADA");
  EXPECT_EQ(DoPedido(5002, "ped_cd_destinatario"), std::to_string(inativa));
  EXPECT_EQ(DaPessoa(5002, "pes_fl_ativo || pes_fl_cliente"), "SS");
  // Finding the person by CPF also writes the link, so the next order from customer 802 can be
  // matched by it.
  EXPECT_EQ(Conta("pessoa_tray WHERE pet_cd_idtray = 802 AND pet_cd_pessoa = " + std::to_string(inativa)), 1);
  // The company: type J, its company record, the municipality of Vitória (IBGE 3205309), phones.
  EXPECT_EQ(DaPessoa(5003, "pes_fl_tipopessoa || ' ' || pes_ds_nome"), "J LOJA CLIENTE");
  EXPECT_EQ(DaPessoa(5003, "pju_ds_cnpj || ' ' || pju_ds_razaosocial || ' ' || pju_ds_inscricaoestadual"),
            "11.444.777/0001-61 LOJA DO CLIENTE LTDA 081234567");
  EXPECT_EQ(DaPessoa(5003, "e.end_cd_municipio::text || ' ' || e.end_ds_uf || ' ' || e.end_cd_pais::text"), "3205309 ES 1058");
  // Street and district are stored in capitals: "Praia do Canto" arrives in mixed case.
  EXPECT_EQ(DaPessoa(5003, "e.end_ds_cep || ' ' || e.end_ds_logradouro || ' ' || e.end_ds_bairro"),
            "29050-000 RUA ALEIXO NETTO PRAIA DO CANTO");
  EXPECT_EQ(DaPessoa(5003, "pes_ds_telefone1 || ' ' || pes_ds_celular1"), "(27)3333-4444 (27)99999-8888");
  EXPECT_EQ(DaPessoa(5003, "pes_fl_cliente || pes_fl_ativo"), "SS");
}

TEST_F(PedidosTrayTest, ABadOrderIsRefusedAloneAndTheSameRunAgainStoresNothingTwice) {
  // Shared by orders 6001 and 6004: the first creates the person and the second, in the same run,
  // must find them. Only the mobile number is given.
  const Cliente novo{901, "111.444.777-35", "", "CLIENTE NOVO", "", "27999998888"};
  fake_.adicionaPedido(Pedido(6001, 1, novo, {{981, 10, 5, 1, 0}}));
  // The check digits are wrong: 123.456.789 calls for 09, the CPF that order 6005 uses without
  // punctuation and that is accepted.
  fake_.adicionaPedido(Pedido(6002, 1, {902, "123.456.789-00", "", "CPF ERRADO"}, {{981, 10, 5, 1, 0}}));
  // The first line is a known product and the second is not. One unknown line refuses the whole
  // order, and the message must name the product and its reference so that the user can find it.
  fake_.adicionaPedido(Pedido(6003, 1, {903, "529.982.247-25"}, {{981, 10, 5, 1, 0}, {777, 1, 1, 1, 0, "CANECA AZUL", "CAN-01"}}));
  fake_.adicionaPedido(Pedido(6004, 1, novo, {{982, 10, 5, 1, 0}}));
  fake_.adicionaPedido(Pedido(6005, 1, {904, "12345678909"}, {{982, 10, 5, 1, 0}}));
  fake_.adicionaPedido(Pedido(6006, 1, {905, "390.533.447-05"}, {}));  // "ProductsSold": []
  const auto erros = Importa({6001, 6002, 6003, 6004, 6005, 6006});
  // Refusals follow the order in which the ids were asked: 6002, 6003 and 6006.
  ASSERT_EQ(erros.size(), 3u);
  EXPECT_EQ(erros[2].idpedidotray, 6006);
  EXPECT_NE(erros[2].erro.find("nenhum produto vendido"), std::string::npos) << erros[2].erro;
  EXPECT_EQ(erros[0].idpedidotray, 6002);
  EXPECT_NE(erros[0].erro.find("CPF"), std::string::npos) << erros[0].erro;
  EXPECT_EQ(erros[1].idpedidotray, 6003);
  EXPECT_NE(erros[1].erro.find("CANECA AZUL"), std::string::npos) << erros[1].erro;
  EXPECT_NE(erros[1].erro.find("CAN-01"), std::string::npos) << erros[1].erro;
  const std::string e = std::to_string(empresa_);
  EXPECT_EQ(Conta("pedido WHERE ped_cd_empresa = " + e), 3);
  EXPECT_EQ(Conta("pessoa_tray WHERE pet_cd_empresa = " + e + " AND pet_cd_idtray = 901"), 1);
  EXPECT_EQ(DoPedido(6001, "ped_cd_destinatario"), DoPedido(6004, "ped_cd_destinatario"));
  // The CPFs of 903 and 905 are valid, and their orders fail for their products; even so, no link
  // to these customers is left behind.
  EXPECT_EQ(Conta("pessoa_tray WHERE pet_cd_empresa = " + e + " AND pet_cd_idtray IN (902, 903, 905)"), 0)
      << "nothing of a refused order stays";
  EXPECT_EQ(DoPedido(6001, "ped_cd_status_andamento"), "3") << "no status linked yet";
  // With no landline in the payload, the mobile number fills both fields.
  EXPECT_EQ(DaPessoa(6001, "pes_ds_telefone1 || ' ' || pes_ds_celular1"), "(27)99999-8888 (27)99999-8888");
  // The three stored orders have one item each, and under regime 1 all three carry 'N'.
  EXPECT_EQ(Conta("pedido_item i JOIN pedido p ON p.ped_cd_pedido = i.pei_cd_pedido WHERE p.ped_cd_empresa = " + e +
                  " AND i.pei_fl_alteraestoque = 'N'"),
            3);

  fake_.limpaJournal();
  // Orders already stored are not errors: the second run reports nothing and adds nothing.
  const auto denovo = Importa({6001, 6004, 6005});
  EXPECT_TRUE(denovo.empty());
  EXPECT_EQ(Rotas("GET /web_api/orders/6001/complete"), 1) << "fetched, then passed over";
  EXPECT_EQ(Conta("pedido WHERE ped_cd_empresa = " + e), 3);
  // The two links are customer 901, shared by two orders, and customer 904.
  EXPECT_EQ(Conta("pessoa_tray WHERE pet_cd_empresa = " + e), 2);
}

TEST_F(PedidosTrayTest, TheUpdateIsMarkedOnlyWhenEverythingSentWasTaken) {
  std::vector<TStatusPedidoCadastroAtualizacaoErro> st;
  ASSERT_TRUE(RegistraStatus(st));
  const Cliente c{950, "529.982.247-25"};
  for (int id : {7001, 7002, 7003, 7004}) fake_.adicionaPedido(Pedido(id, IdStatus(1), c, {{981, 10, 5, 1, 0}}));
  // The orders must be imported first, since the mark checked below lives on their link rows.
  ASSERT_TRUE(Importa({7001, 7002, 7003, 7004}).empty());
  // 7001's platform copy has its payment and its invoice already.
  auto copia = json::parse(fake_.pedido(7001));
  copia["Order"]["Payment"] = json::array({{{"Payment", {{"method", "Pix"}}}}});
  copia["Order"]["OrderInvoice"] = json::array({{{"OrderInvoice", {{"number", "1"}}}}});
  fake_.adicionaPedido(copia.dump());

  // A full update with progress, one payment and an invoice, so that each missing request below is
  // a decision of the client and not a lack of data.
  auto registro = [&](int id) {
    TPedidoDadosAtualizacao p;
    p.idpedidotray = id;
    p.dadospedidoatualizacao.status_id = IdStatus(4);
    p.dadospedidoatualizacao.payment_date = qv::data::Date(2024, 5, 22);
    p.dadospagamentoatualizacao = {{{}, "Pix", "", 36.5}};
    p.dadosnotafiscalatualizacao.number = "123";
    p.dadosnotafiscalatualizacao.serie = "1";
    p.dadosnotafiscalatualizacao.issue_date = qv::data::Date(2024, 5, 22);
    return p;
  };
  auto atualizado = [&](int id) { return DoPedido(id, "ptr_fl_atualizado"); };
  TTray tray;

  std::vector<TPedidoAtualizacaoErro> erros;
  fake_.limpaJournal();
  ASSERT_TRUE(tray.AtualizaPedidoTray({registro(7001)}, erros));
  EXPECT_TRUE(erros.empty());
  EXPECT_EQ(Rotas("PUT /web_api/orders/7001"), 1);
  // The payment and the invoice already on the platform are not sent a second time, and skipping
  // them does not keep the order from being marked.
  EXPECT_EQ(Rotas("POST /web_api/payments/"), 0);
  EXPECT_EQ(Rotas("POST /web_api/orders/7001/invoices/"), 0);
  EXPECT_EQ(atualizado(7001), "S");

  // A refused order update sends nothing else and leaves the order to the next run.
  fake_.falha("PUT /orders", 1, 400, R"({"causes":["Invalid data."]})");
  fake_.limpaJournal();
  // The call still returns true when an order is refused, so the caller has to read the error list
  // to know about it.
  ASSERT_TRUE(tray.AtualizaPedidoTray({registro(7002)}, erros));
  EXPECT_EQ(Rotas("POST /web_api/payments/"), 0);
  EXPECT_EQ(Rotas("POST /web_api/orders/7002/invoices/"), 0);
  EXPECT_EQ(atualizado(7002), "N");
  // ... and says so, with the platform's cause, for the window to tell the user.
  ASSERT_EQ(erros.size(), 1u);
  EXPECT_EQ(erros[0].idpedidotray, 7002);
  EXPECT_EQ(erros[0].erro, "O E-commerce recusou o andamento e o envio: Invalid data.");

  // A refused invoice leaves it unmarked too; the payment went.
  fake_.falha("POST /orders/invoices", 1, 400, R"({"causes":["Invalid key."]})");
  erros.clear();
  ASSERT_TRUE(tray.AtualizaPedidoTray({registro(7003)}, erros));
  // The payment goes before the invoice, so it has already reached the platform when the invoice
  // is refused.
  EXPECT_EQ(fake_.pagamentos(7003).size(), 1u);
  EXPECT_EQ(atualizado(7003), "N");
  ASSERT_EQ(erros.size(), 1u);
  EXPECT_EQ(erros[0].erro, "O E-commerce recusou a NF-e: Invalid key.");

  // Built from the order's rows: no payment line and no NF-e still make an update, which is marked.
  const auto codigo = std::stoll(DoPedido(7004, "p.ped_cd_pedido"));
  qv::data::DataSet linhas;
  qv::vendas::TPedido().PesquisaDadosPedidoAtualizacaoTray(linhas, {codigo});
  const auto registros = TTray::MontaPedidosAtualizacao(linhas);
  ASSERT_EQ(registros.size(), 1u);
  EXPECT_TRUE(registros[0].dadospagamentoatualizacao.empty());
  // The order was imported with local progress 1, and the link now translates it back to the
  // platform's id.
  EXPECT_EQ(registros[0].dadospedidoatualizacao.status_id, IdStatus(1));
  fake_.limpaJournal();
  erros.clear();
  ASSERT_TRUE(tray.AtualizaPedidoTray(registros, erros));
  EXPECT_TRUE(erros.empty());
  EXPECT_EQ(Rotas("POST /web_api/payments/"), 0) << "no document without a line";
  EXPECT_EQ(atualizado(7004), "S");
  // The payload wrote this id as a string, and json does not treat "5" and 5 as equal. A number
  // here shows that the update really replaced the value.
  EXPECT_EQ(json::parse(fake_.pedido(7004))["Order"]["OrderStatus"]["id"], IdStatus(1));

  // A later progress change offers the order again.
  Executa({"UPDATE pedido SET ped_cd_status_andamento = 4 WHERE ped_cd_pedido = " + std::to_string(codigo)});
  // Nothing but the change of progress was run, so the database itself clears the mark. The next
  // check shows that only this order is affected.
  EXPECT_EQ(atualizado(7004), "N");
  EXPECT_EQ(atualizado(7001), "S");

  // So does its NF-e once authorised, and only then: the note typed, changed or saved again before
  // leaves the order as it was sent.
  const std::string e = std::to_string(empresa_), pedido = DoPedido(7001, "p.ped_cd_pedido");
  const std::string nota = Owner("INSERT INTO nfe (nfe_cd_empresa, nfe_cd_numeronfe, nfe_cd_serie, nfe_cd_modelo, "
                                 "nfe_fl_ambiente, nfe_cd_tipooperacaonf, nfe_fl_status, nfe_vl_totalnota) VALUES (" + e +
                                 ", 7001, 1, 55, 2, 1, 'N', 50) RETURNING nfe_cd_nfe");
  // The order points to its NF-e through these two columns, so the note must be attached before
  // its changes can concern the order.
  Owner("UPDATE pedido SET ped_cd_tipodocumento = 1, ped_cd_coddocumento = " + nota + " WHERE ped_cd_pedido = " + pedido);
  // Puts the mark back to 'S' so that the next checks measure only the changes to the note, not
  // the attaching just done.
  Owner("UPDATE pedido_tray SET ptr_fl_atualizado = 'S' WHERE ptr_cd_pedido = " + pedido);
  Owner("UPDATE nfe SET nfe_vl_totalnota = 60 WHERE nfe_cd_nfe = " + nota);
  Owner("UPDATE nfe SET nfe_fl_status = 'G' WHERE nfe_cd_nfe = " + nota);
  EXPECT_EQ(atualizado(7001), "S");
  // Moving the status to 'A' is what clears the mark; the new total and the status 'G' above did
  // not.
  Owner("UPDATE nfe SET nfe_fl_status = 'A' WHERE nfe_cd_nfe = " + nota);
  EXPECT_EQ(atualizado(7001), "N");
}

TEST_F(PedidosTrayTest, OnlyTheVendorsOwnCompanySendsItsStatusesWithTheInHousePrefix) {
  // The company's register as the login loads it, with its CNPJ.
  auto& emp = dao_->cdsEmpresa;
  // Built again from nothing because the record made in SetUp has no CNPJ field.
  emp.Close();
  emp.ClearFieldDefs();
  emp.AddFieldDef("TIPOIMPOSTO", qv::data::ftInteger);
  // Eighteen characters are exactly the length of a punctuated CNPJ.
  emp.AddFieldDef("CNPJ", qv::data::ftString, 18);
  emp.CreateDataSet();
  emp.Append();
  emp.FieldByName("TIPOIMPOSTO").SetValue(qv::data::Variant(1));
  emp.FieldByName("CNPJ").SetValue(qv::data::Variant(std::string("11.222.333/0001-81")));
  emp.Post();
  // The setting holds bare digits while the company's register is punctuated, so the last case
  // matches only if punctuation is ignored. The prefix needs both a matching CNPJ and a prefix
  // that is set.
  const struct {
    const char* propria;
    const char* prefixo;
    const char* nome;
  } casos[] = {{"", "QUORVANE -", "Aprovado"},                      // nothing set: the plain name
               {"11222333000181", "", "Aprovado"},                  // no prefix set
               {"44.555.666/0001-99", "QUORVANE -", "Aprovado"},    // another company's CNPJ
               {"11222333000181", "QUORVANE -", "QUORVANE -Aprovado"}};
  for (const auto& c : casos) {
    // Starts from the current values so that only these two settings change and the key from SetUp
    // stays.
    auto padroes = qv::app::PadroesConfiguracaoAtual();
    padroes.cnpjEmpresaPropria = c.propria;
    padroes.prefixoStatusEcommerce = c.prefixo;
    qv::app::SetPadroesConfiguracao(padroes);
    const auto s = TTray::StatusPedidoDados(5, "Aprovado", TTray::PrefixoStatusEmpresa());
    // Prefix and name are joined as they are, with no space added between them.
    EXPECT_EQ(s.status, c.nome) << c.propria << " " << c.prefixo;
    // The description keeps the plain name in all four cases, including the one with the prefix.
    EXPECT_EQ(s.description, "Aprovado");
  }
}

TEST_F(PedidosTrayTest, AnotherCompanySeesAndWritesNoCustomerLink) {
  const auto pessoa = Pessoa("LIGADA", "S", "S", "");
  const std::string e = std::to_string(empresa_), p = std::to_string(pessoa);
  Owner("INSERT INTO pessoa_tray (pet_cd_empresa, pet_cd_pessoa, pet_cd_idtray) VALUES (" + e + ", " + p + ", 4242)");
  {
    // The second company belongs to another network, so the session moves there only to create it.
    // The braces end that change before the company is switched below.
    auto rede = TrocaRede(rede_ + 1);
    Executa({qvnettest::InsereRede(rede_ + 1),
             "INSERT INTO empresa (emp_cd_empresa, emp_ds_fantasia, emp_ds_razao, emp_ds_cnpj, emp_cd_rede) VALUES (" +
                 std::to_string(empresa_ + 1) + ", 'OUTRA', 'OUTRA', '11222333000181', " + std::to_string(rede_ + 1) +
                 ") ON CONFLICT DO NOTHING"});
  }
  auto troca = TrocaEmpresa(empresa_ + 1);
  // The count has no filter, yet it is 0 while link 4242 exists: the session cannot see the first
  // company's rows.
  EXPECT_EQ(Conta("pessoa_tray"), 0);
  // Neither statement is refused; they simply find no row to change. The final check is what
  // proves that the link survived.
  Executa({"UPDATE pessoa_tray SET pet_cd_idtray = 1 WHERE pet_cd_pessoa = " + p,
           "DELETE FROM pessoa_tray WHERE pet_cd_pessoa = " + p});
  // Naming the first company in the row does not help: an insert for a company other than the
  // session's own is rejected.
  EXPECT_FALSE(Aceito("INSERT INTO pessoa_tray (pet_cd_empresa, pet_cd_pessoa, pet_cd_idtray) VALUES (" + e + ", " + p +
                      ", 4343)"));
  mensagens_.clear();
  troca.reset();
  // A single 4242 settles all three attempts: the id was not changed to 1, the row was not deleted
  // and 4343 was not added.
  EXPECT_EQ(Owner("SELECT string_agg(pet_cd_idtray::text, ',') FROM pessoa_tray WHERE pet_cd_empresa = " + e), "4242");
}

}  // namespace
}  // namespace qv::ecommerce
