// The e-commerce client against the platform's stand-in on loopback and the local server: a fresh
// authentication before every request with its form fields in order and encoded, the token only in
// the query, the exchange log without token values and for its owner only, and the catalogue
// published with its link rows, whatever the platform refuses or a failure interrupts.
#include "integrations/ecommerce/Tray.h"

#include <algorithm>
#include <filesystem>
#include <regex>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/PadroesConfiguracao.h"
#include "app/sessao/Sistema.h"
#include "integrations/ecommerce/TrayRespostas.h"
#include "integrations/ecommerce/VinculosTray.h"
#include "platform/os/InstallRoot.h"
#include "registers/tests/RegistersTeste.h"
#include "standins/FakeTray.h"

namespace qv::ecommerce {
namespace {

namespace fs = std::filesystem;
using qvfakes::FakeTray;

// A secret with the characters a form body gives a meaning of its own.
constexpr const char* kChave = "ck-loja";
// Encoded, this has to arrive as s%26e%3Dg%2Br. Left raw, the ampersand would end the field early
// and the plus would be decoded as a space.
constexpr const char* kSegredo = "s&e=g+r";
// The space has to be sent as %20; the body is compared as exact text, so the form variant with a
// plus would fail.
constexpr const char* kCodigo = "code 1";
// The header is compared as a whole, so the closing comma is part of the expected value.
constexpr const char* kAccept = "application/json, text/plain; q=0.9, text/html;q=0.8,";

// Gives each test its own fake platform on a loopback port, a session object installed as the
// global instance, and a company whose stored settings point at that port. The local side holds
// two groups of three subgroups, under keys derived from the company number. Tests drive TTray and
// then compare three things: the requests the fake recorded, the link rows in the database and the
// exchange-log files.
class TrayTest : public qv::registers::teste::RegistersDbTest {
 protected:
  void SetUp() override {
    RegistersDbTest::SetUp();
    // A fatal failure or a skip in the base SetUp only returns from that function, so it has to be
    // checked here before the database is used.
    if (HasFatalFailure() || IsSkipped()) return;
    RegistraClassesEcommerce();
    // The install's key for the settings' secrets, as Conf/Servicos.ini gives it.
    qv::app::PadroesConfiguracao padroes;
    padroes.chaveSegredos = "chave da instalacao de teste";
    qv::app::SetPadroesConfiguracao(padroes);
    sistema_ = std::make_unique<qv::app::TSistema>();
    // The global instance is a raw pointer to an object this fixture owns. TearDown clears it
    // before destroying the object, so nothing is left pointing at freed memory.
    qv::app::TSistema::SetInstancia(sistema_.get());
    fake_.aceitaCredenciais(kChave, kSegredo, kCodigo);
    porta_ = fake_.start();
    // The port is known only once the fake has started, so the settings are written after that.
    // The /web_api part reappears in every path that Rotas returns.
    Configura("http://127.0.0.1:" + std::to_string(porta_) + "/web_api");
    const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
    // Groups under keys of the test's own, which no session may choose: written by the owner.
    for (int g : {1, 2}) {
      qvtest::ownerSql(*env_, "INSERT INTO grupo (gru_cd_grupo, gru_ds_grupo, gru_cd_empresa, gru_cd_rede) VALUES (" +
                                  Grupo(g) + ", 'G" + std::to_string(g) + "', " + e + ", " + r + ")");
      for (int s : {1, 2, 3})
        qvtest::ownerSql(*env_, "INSERT INTO subgrupo (sub_cd_subgrupo, sub_ds_descricao, sub_cd_grupo, sub_cd_empresa) "
                                    "VALUES (" + Sub(g, s) + ", 'S" + std::to_string(g) + std::to_string(s) + "', " +
                                    Grupo(g) + ", " + e + ")");
    }
  }

  void TearDown() override {
    // Stands outside the dao_ check, so it also runs when SetUp returned early.
    fake_.stop();
    if (dao_) {
      const std::string e = std::to_string(empresa_);
      try {
        // Subgroup links carry no company filter of their own here and are found through subgrupo,
        // so they must be deleted before the subgroups. An exception is swallowed so that the
        // global session and defaults below are still reset for the next test.
        Executa({"DELETE FROM subgrupo_tray WHERE sut_cd_subgrupo IN (SELECT sub_cd_subgrupo FROM subgrupo "
                 "WHERE sub_cd_empresa = " + e + ")",
                 "DELETE FROM grupo_tray WHERE grt_cd_empresa = " + e, "DELETE FROM produto_tray WHERE prt_cd_empresa = " + e,
                 "DELETE FROM subgrupo WHERE sub_cd_empresa = " + e,
                 "DELETE FROM grupo WHERE gru_cd_empresa = " + e,
                 "DELETE FROM empresa_configuracao WHERE emc_cd_empresa = " + e});
      } catch (...) {
      }
    }
    qv::app::TSistema::SetInstancia(nullptr);
    sistema_.reset();
    qv::app::SetPadroesConfiguracao({});
    RegistersDbTest::TearDown();
  }

  // Company 57 gives groups 571 and 572, and subgroups 5711 to 5713 and 5721 to 5723. The results
  // must fit an int, because DadosGrupo and the tests pass them through std::stoi, which throws
  // when out of range.
  std::string Grupo(int g) const { return std::to_string(empresa_ * 10 + g); }
  std::string Sub(int g, int s) const { return std::to_string(empresa_ * 100 + g * 10 + s); }

  // Reads the company's settings, changes the four platform values, rebuilds the TRAY section from
  // them and then saves. The rebuild stands between the setters and the save so that the saved
  // section carries the new values.
  void Configura(const std::string& url) {
    qv::app::TEmpresaConfiguracao c;
    c.Ler(empresa_, qv::app::tpDocTray);
    c.Tray().Seturlapi(url);
    c.Tray().Setconsumerkey(kChave);
    c.Tray().Setconsumersecret(kSegredo);
    c.Tray().Setcodeapi(kCodigo);
    c.MontaJsonSecao("TRAY");
    c.Salva();
  }

  // Fills in subgroups 1 and 2 only; the third exists in the database but is left for the update
  // test to add. Platform ids stay unset, which marks the records as not yet published. Without
  // subgroups a group costs a single category request, which keeps the expected journal short.
  TGrupoDadosTray DadosGrupo(int g, bool comSubgrupos = true) const {
    TGrupoDadosTray d;
    d.codigogrupo = std::stoi(Grupo(g));
    d.name = "G" + std::to_string(g);
    if (comSubgrupos)
      for (int s : {1, 2}) {
        TSubGrupoDadosTray sd;
        sd.codigosubgrupo = std::stoi(Sub(g, s));
        sd.codigogrupo = d.codigogrupo;
        sd.name = "S" + std::to_string(g) + std::to_string(s);
        d.dadossubgrupo.push_back(sd);
      }
    return d;
  }

  // The external code is the code plus 100, so product 8 is reported as 108. Availability follows
  // the stock: 3 gives 1, while 0 or a negative stock gives 0.
  static TProdutoDadosTray Produto(int codigo, const std::string& nome, double preco, double estoque) {
    TProdutoDadosTray p;
    p.codigo = codigo;
    p.codigoexterno = codigo + 100;
    p.nome = nome;
    p.price = preco;
    p.stock = estoque;
    p.available = estoque > 0 ? 1 : 0;
    return p;
  }

  // The requests the platform saw, as "METHOD path".
  std::vector<std::string> Rotas() const {
    std::vector<std::string> r;
    // The query is left out because it holds a token that differs from one request to the next.
    for (const auto& q : fake_.journal()) r.push_back(q.metodo + " " + q.caminho);
    return r;
  }

  // The exchange-log files whose name starts with `prefixo` followed by a stamp.
  std::vector<fs::path> Logs(const std::string& pasta, const std::string& prefixo) const {
    std::vector<fs::path> r;
    const auto dir = qv::os::InstallRoot::Caminho() / "Tray" / "Log" / pasta;
    if (!fs::exists(dir)) return r;
    // The whole name must match, so JsonEnvio_CadastroGrupo finds
    // JsonEnvio_CadastroGrupo_20_05_2024_14_32_10.json, while JsonRetorno_CadastroGrupo does not
    // pick up the _Erro files. The prefix goes into the expression unescaped, so it must not
    // contain regex characters.
    const std::regex nome(prefixo + R"(_\d{2}_\d{2}_\d{4}_\d{2}_\d{2}_\d{2}\.json)");
    // Directory iteration has no defined order, so callers must not take front() or back() for the
    // oldest or newest file.
    for (const auto& f : fs::directory_iterator(dir))
      if (std::regex_match(f.path().filename().string(), nome)) r.push_back(f.path());
    return r;
  }

  std::string Texto(const fs::path& p) const { return qv::text::LeArquivo(p).value_or(""); }

  std::string Link(const std::string& sql) { return Valor(sql); }

  FakeTray fake_;
  // Kept after SetUp because the delete test rebuilds the full logged address from it.
  int porta_ = 0;
  std::unique_ptr<qv::app::TSistema> sistema_;
};

TEST_F(TrayTest, EveryRequestGoesAfterAFreshAuthenticationWithTheTokenInItsQueryOnly) {
  TTray tray;
  std::vector<TGrupoCadastroAtualizacaoErro> erros;
  ASSERT_TRUE(tray.CadastraGrupoTray({DadosGrupo(1, false), DadosGrupo(2, false)}, erros));
  // Strict pairs: one authentication for each category request, even inside a single call that
  // sends two groups.
  EXPECT_EQ(Rotas(), (std::vector<std::string>{"POST /web_api/auth", "POST /web_api/categories",
                                                "POST /web_api/auth", "POST /web_api/categories"}));
  const auto j = fake_.journal();
  const auto tokens = fake_.tokens();
  ASSERT_EQ(tokens.size(), 2u);
  // The form's fields in their order, every value percent-encoded.
  EXPECT_EQ(j[0].corpo, "consumer_key=ck-loja&consumer_secret=s%26e%3Dg%2Br&code=code%201");
  EXPECT_EQ(j[0].cabecalho("Content-Type"), "application/x-www-form-urlencoded");
  // The requests sit at journal positions 1 and 3, each after its own authentication. Integer
  // division gives the matching token: 1 / 2 is 0 and 3 / 2 is 1.
  for (std::size_t i : {1u, 3u}) {
    // Compared for equality, so the query holds the token and nothing else. The body and every
    // header are then searched to show that it travels nowhere else.
    EXPECT_EQ(j[i].query, "access_token=" + tokens[i / 2]);
    EXPECT_EQ(j[i].cabecalho("Accept"), kAccept);
    EXPECT_EQ(j[i].cabecalho("Accept-Charset"), "UTF-8, *;q=0.8");
    EXPECT_EQ(j[i].cabecalho("Content-Type"), "application/json");
    EXPECT_EQ(j[i].corpo.find(tokens[i / 2]), std::string::npos);
    for (const auto& [n, v] : j[i].cabecalhos) EXPECT_EQ(v.find(tokens[i / 2]), std::string::npos) << n;
  }
  EXPECT_EQ(sistema_->TokenAcessoTray(), tokens[1]) << "a granted token (201) is kept in the session";

  // The login log holds neither the access nor the refresh token, and the logs are the owner's only.
  const auto login = Logs("Retorno", "JsonRetorno_TrayLogin");
  ASSERT_FALSE(login.empty());
  const std::string texto = Texto(login.front());
  EXPECT_EQ(texto.back(), '\n');
  // The platform's members in its own order, the token members left out.
  EXPECT_EQ(texto, R"({"message":"Created","code":201,"date_expiration_access_token":"2030-01-01 00:00:00"})" "\n");
  for (const auto& t : tokens) EXPECT_EQ(texto.find(t), std::string::npos) << texto;
  // Masks out the owner's bits; the group and everyone else must have no permission left.
  EXPECT_EQ(fs::status(login.front()).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
  // Two requests of one operation within a second leave one file, the later one.
  const auto envio = Logs("Envio", "JsonEnvio_CadastroGrupo");
  ASSERT_GE(envio.size(), 1u);
  // Looks only for the start of the name, which fits G1 and G2 alike, because either file may be
  // the last one listed.
  EXPECT_NE(Texto(envio.back()).find(R"("name":"G)"), std::string::npos);
  EXPECT_EQ(Link("SELECT count(*) FROM grupo_tray WHERE grt_cd_empresa = " + std::to_string(empresa_)), "2");
}

TEST_F(TrayTest, ARefusedAuthenticationKeepsTheStoredTokenAndTheRequestGoesWithIt) {
  std::vector<TProdutoCadastroAtualizacaoErro> erros;
  {
    // This client is gone before the refusal is tried, so the token used later can only have come
    // from the session object.
    TTray tray;
    tray.ProdutosCadastro().Produto = {Produto(1, "CAFÉ / 500G", 12.5, 3)};
    ASSERT_TRUE(tray.CadastraProdutoTray(erros));
  }
  // The escapes on the wire, the letters as typed in the request log.
  ASSERT_EQ(fake_.produtos().size(), 1u);
  EXPECT_NE(fake_.produtos().begin()->second.find(R"("name":"CAF\u00C9 \/ 500G")"), std::string::npos);
  const auto envio = Logs("Envio", "JsonEnvio_CadastroProduto");
  ASSERT_EQ(envio.size(), 1u);
  EXPECT_NE(Texto(envio[0]).find(R"("name":"CAFÉ / 500G")"), std::string::npos) << Texto(envio[0]);
  const std::string anterior = sistema_->TokenAcessoTray();
  ASSERT_FALSE(anterior.empty());
  // Emptied so that position 0 is the refused authentication and position 1 the product request.
  fake_.limpaJournal();
  fake_.recusaAutenticacao(1);
  TTray tray;
  tray.ProdutosCadastro().Produto = {Produto(2, "ACUCAR", 5, 1)};
  // The failure text checks for an empty list first, because front() on an empty vector is
  // undefined.
  EXPECT_TRUE(tray.CadastraProdutoTray(erros)) << (erros.empty() ? "" : erros.front().erro);
  const auto j = fake_.journal();
  ASSERT_EQ(j.size(), 2u);
  EXPECT_EQ(j[1].query, "access_token=" + anterior);
  // The refused authentication must not overwrite or clear the token already held.
  EXPECT_EQ(sistema_->TokenAcessoTray(), anterior);
  // With no token at all, the platform's 401 becomes an entry that says so.
  sistema_->SetTokenAcessoTray({});
  fake_.recusaAutenticacao(1);
  TTray outra;
  outra.ProdutosCadastro().Produto = {Produto(3, "SAL", 2, 1)};
  erros.clear();
  // Only one authentication is refused. A client that repeated the request after the 401 would get
  // a valid token the second time and could succeed, so this also shows that a 401 is not retried.
  EXPECT_FALSE(outra.CadastraProdutoTray(erros));
  ASSERT_EQ(erros.size(), 1u);
  EXPECT_EQ(erros[0].erro, kNaoAutorizadoTray);
  EXPECT_FALSE(Logs("Retorno", "JsonRetorno_CadastroProduto_Erro").empty());
  const auto login = Logs("Retorno", "JsonRetorno_TrayLogin");
  ASSERT_FALSE(login.empty());
  for (const auto& f : login)
    for (const auto& t : fake_.tokens()) EXPECT_EQ(Texto(f).find(t), std::string::npos) << Texto(f);
}

TEST_F(TrayTest, GroupsAreCreatedWithTheirSubgroupsAndARefusedGroupSendsNoneOfItsOwn) {
  // The first group and its two subgroups go through; the second group is refused.
  fake_.falha("POST /categories", 1, 400, R"({"causes":["Invalid parameter id."],"code":400})", 3);
  TTray tray;
  std::vector<TGrupoCadastroAtualizacaoErro> erros;
  EXPECT_FALSE(tray.CadastraGrupoTray({DadosGrupo(1), DadosGrupo(2)}, erros));
  ASSERT_EQ(erros.size(), 1u);
  EXPECT_EQ(erros[0].nomegrupo, "G2");
  // This known cause is reported in Portuguese. A cause without a translation is passed on as the
  // platform wrote it, as the refused delete in the product test shows.
  EXPECT_EQ(erros[0].erro, "Código inválido.");
  const auto cats = fake_.categorias();
  // Had the subgroups of G2 been sent, they would have been accepted, since the single refusal was
  // already used, and the count would be 5.
  ASSERT_EQ(cats.size(), 3u) << "the refused group's subgroups are not sent";
  // The parent is the id the platform gave the group in its answer, so a group has to be created
  // before its subgroups.
  EXPECT_EQ(cats[1].parent, cats[0].id);
  EXPECT_EQ(cats[2].parent, cats[0].id);
  const std::string e = std::to_string(empresa_);
  EXPECT_EQ(Link("SELECT count(*) FROM grupo_tray WHERE grt_cd_empresa = " + e), "1");
  EXPECT_EQ(Link("SELECT grt_cd_idtray FROM grupo_tray WHERE grt_cd_grupo = " + Grupo(1)), std::to_string(cats[0].id));
  EXPECT_EQ(Link("SELECT count(*) FROM subgrupo_tray WHERE sut_cd_grupo = " + Grupo(1) +
                 " AND sut_cd_parent_id_tray = " + std::to_string(cats[0].id)),
            "2");
  EXPECT_FALSE(Logs("Retorno", "JsonRetorno_CadastroGrupo_Erro").empty());

  // The update: the published subgroup updated, a new one created under the group; a refused one
  // is logged and reported by group and subgroup.
  auto g = DadosGrupo(1);
  // A platform id is what makes a record an update. The group and S11 get one and go out as PUT,
  // while the new subgroup below has none and is created with POST.
  g.idtray = cats[0].id;
  g.name = "G1 NOVO";
  g.dadossubgrupo[0].idtray = cats[1].id;
  g.dadossubgrupo[0].parent_id = cats[0].id;
  TSubGrupoDadosTray novo;
  novo.codigosubgrupo = std::stoi(Sub(1, 3));
  novo.codigogrupo = g.codigogrupo;
  novo.name = "S13";
  g.dadossubgrupo[1] = novo;
  // A link the server refuses (a subgroup this company does not have): nothing of the batch is
  // written, and every record the platform took is named.
  g.dadossubgrupo[1].codigosubgrupo = std::stoi(Sub(1, 9));
  // Only subgroups 1 to 3 exist locally, so key 9 has no row for the link to refer to. The
  // platform still accepts all three requests, which is why the failure shows only when the links
  // are written.
  erros.clear();
  EXPECT_FALSE(tray.AtualizarGrupoTray({g}, erros));
  ASSERT_EQ(erros.size(), 3u);
  EXPECT_EQ(erros[0].nomegrupo, "G1 NOVO");
  EXPECT_EQ(erros[1].nomegrupo, "G1 NOVO / S11");
  EXPECT_EQ(erros[2].nomegrupo, "G1 NOVO / S13");
  for (const auto& x : erros) EXPECT_NE(x.erro.find("vínculo não foi gravado"), std::string::npos) << x.erro;
  EXPECT_NE(mensagens_.find("subgrupo_tray"), std::string::npos) << "the failed commit said why: " << mensagens_;
  // That message was expected, so it is cleared to keep it apart from anything the next steps
  // report.
  mensagens_.clear();
  g.dadossubgrupo[1].codigosubgrupo = std::stoi(Sub(1, 3));
  erros.clear();
  EXPECT_TRUE(tray.AtualizarGrupoTray({g}, erros)) << (erros.empty() ? "" : erros.front().erro);
  // Three categories from the creation plus two. The failed attempt had already created S13 on the
  // platform, and the record still has no platform id, so the repeat creates it again.
  EXPECT_EQ(fake_.categorias().size(), 5u) << "one new subgroup for each of the two updates";
  EXPECT_EQ(fake_.categorias().back().parent, cats[0].id);
  EXPECT_EQ(fake_.categorias().front().nome, "G1 NOVO");
  // The link must carry the id from the second creation, which is the last category in the list.
  EXPECT_EQ(Link("SELECT count(*) FROM subgrupo_tray WHERE sut_cd_subgrupo = " + Sub(1, 3) + " AND sut_cd_idtray = " +
                 std::to_string(fake_.categorias().back().id)),
            "1");

  // One PUT is let through first, which is the group's, so the refusal falls on its subgroup S11.
  fake_.falha("PUT /categories", 1, 400, R"({"causes":["Invalid parameter id."]})", 1);
  // Drops the new subgroup. Without a platform id it would be created once more and add to the
  // list.
  g.dadossubgrupo.resize(1);
  erros.clear();
  EXPECT_FALSE(tray.AtualizarGrupoTray({g}, erros));
  ASSERT_EQ(erros.size(), 1u);
  EXPECT_EQ(erros[0].nomegrupo, "G1 NOVO / S11");
  EXPECT_EQ(erros[0].erro, "Código inválido.");
  EXPECT_FALSE(Logs("Retorno", "JsonRetorno_AtualizacaoSubGrupo_Erro").empty());
}

TEST_F(TrayTest, ProductsCreatedUpdatedAndDeletedWithTheirLinks) {
  const std::string e = std::to_string(empresa_);
  // The fake answers with this fixed text, where the id is a string. The link row must still hold
  // the number 981.
  fake_.falha("POST /products", 1, 201, R"({"message":"Created","id":"981"})");
  TTray tray;
  std::vector<TProdutoCadastroAtualizacaoErro> erros;
  tray.ProdutosCadastro().Produto = {Produto(7, "CAFE", 12.5, 3)};
  ASSERT_TRUE(tray.CadastraProdutoTray(erros));
  // The cast to float8 makes the text independent of the column's scale, so 12.5 is not shown with
  // trailing zeros.
  EXPECT_EQ(Link("SELECT prt_cd_idtray || ' ' || prt_vl_quantidade::float8 || ' ' || prt_vl_valorvenda::float8 "
                 "FROM produto_tray WHERE prt_cd_produto = 7 AND prt_cd_empresa = " + e),
            "981 3 12.5");

  // Published for real on the stand-in, then stock-only updates: 0, then negative.
  tray.ProdutosCadastro().Produto = {Produto(8, "ACUCAR", 5.5, 2)};
  ASSERT_TRUE(tray.CadastraProdutoTray(erros));
  // Taking the first entry relies on product 8 being the only one stored: the fixed answer above
  // gave product 7 an id without keeping the product. The link's price of 5.5, checked below,
  // confirms the choice.
  const int id = fake_.produtos().begin()->first;
  for (double estoque : {0.0, -2.0}) {
    // Starts from an empty record, so no name or price is set. The update must then leave the
    // price out of the body and keep the 5.5 already in the link row.
    TProdutoDadosTray s;
    s.codigo = 8;
    s.idtray = id;
    s.stock = estoque;
    s.available = estoque > 0 ? 1 : 0;
    s.virtual_product = "0";
    tray.ProdutosCadastro().Produto = {s};
    ASSERT_TRUE(tray.AtualizarProdutoTray(erros)) << estoque;
    const std::string corpo = fake_.produtos().at(id);
    // A stock of 0 is a real value and has to be sent. A negative one is left out of the body,
    // which then carries only the availability, yet the link row still records -2.
    if (estoque == 0) EXPECT_NE(corpo.find(R"("stock":0,"available":0)"), std::string::npos) << corpo;
    else EXPECT_EQ(corpo, R"({"Product":{"available":0,"metatag":[{"type":"keywords","content":"Key1, Key2, Key3","local":"1"}]}})");
    EXPECT_EQ(Link("SELECT prt_vl_quantidade::float8 || ' ' || prt_vl_valorvenda::float8 FROM produto_tray "
                   "WHERE prt_cd_idtray = " + std::to_string(id)),
              (estoque == 0 ? "0 5.5" : "-2 5.5"))
        << "the price last sent stays";
  }

  // A 403 is repeated once with a fresh token, then reported.
  fake_.limpaJournal();
  // Two refusals are needed, one for the first PUT and one for its repeat; with a single one the
  // repeat would succeed and nothing would be reported.
  fake_.falha("PUT /products", 2, 403, R"({"causes":["Forbidden"]})");
  tray.ProdutosCadastro().Produto = {Produto(8, "ACUCAR", 6, 1)};
  tray.ProdutosCadastro().Produto[0].idtray = id;
  EXPECT_FALSE(tray.AtualizarProdutoTray(erros));
  ASSERT_EQ(erros.size(), 1u);
  EXPECT_EQ(erros[0].erro, kAcessoNegadoTray);
  EXPECT_EQ(Rotas().size(), 4u) << "two authentications, two requests";

  // A refused delete keeps its link and names the product; the delete's log has no token.
  erros.clear();
  fake_.falha("DELETE /products", 1, 400, R"({"causes":["Product has orders."]})");
  // The values are the local code, the external code, the name and the platform id. The external
  // code and the name come back in the error entry.
  EXPECT_FALSE(tray.ExcluirProdutoTray({{8, 108, "ACUCAR", id}}, erros));
  ASSERT_EQ(erros.size(), 1u);
  EXPECT_EQ(erros[0].codigoexterno, 108);
  EXPECT_EQ(erros[0].nomeproduto, "ACUCAR");
  EXPECT_EQ(erros[0].erro, "Product has orders.");
  EXPECT_EQ(Link("SELECT count(*) FROM produto_tray WHERE prt_cd_idtray = " + std::to_string(id)), "1");
  const auto log = Logs("Envio", "JsonEnvio_ExclusaoProduto");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(Texto(log[0]), "http://127.0.0.1:" + std::to_string(porta_) + "/web_api/products/" + std::to_string(id) +
                               "?access_token=\n");
  erros.clear();
  // The same call now succeeds because the refusal covered one request. The link row goes only
  // when the platform has accepted the delete.
  EXPECT_TRUE(tray.ExcluirProdutoTray({{8, 108, "ACUCAR", id}}, erros));
  EXPECT_EQ(Link("SELECT count(*) FROM produto_tray WHERE prt_cd_idtray = " + std::to_string(id)), "0");
}

// The fake delays one product request by 1500 ms after letting two through, and the client waits
// 300 ms, so the third product times out. Keep the delay well above the timeout, or the request
// could be answered in time.
TEST_F(TrayTest, ANetworkFailureAfterTwoAcceptedCreatesLeavesTheirLinks) {
  fake_.atraso("POST /products", 1500, 1, 2);
  TTray tray;
  tray.RESTClient().ReadTimeout = 300;
  tray.ProdutosCadastro().Produto = {Produto(11, "A", 1, 1), Produto(12, "B", 2, 1), Produto(13, "C", 3, 1)};
  std::vector<TProdutoCadastroAtualizacaoErro> erros;
  // A network failure leaves the call as an exception, while a refusal by the platform makes it
  // return false with an entry in the list. The links of products 11 and 12 must already be stored
  // at that point, since nothing after the throw would write them.
  EXPECT_THROW(tray.CadastraProdutoTray(erros), qv::core::AppError);
  EXPECT_EQ(Link("SELECT string_agg(prt_cd_produto::text, ',' ORDER BY prt_cd_produto) FROM produto_tray "
                 "WHERE prt_cd_empresa = " + std::to_string(empresa_)),
            "11,12");
}

TEST_F(TrayTest, AnAnswerThatIsNotJsonOrHasNoCauseIsNeverASuccess) {
  TTray tray;
  std::vector<TGrupoCadastroAtualizacaoErro> erros;
  fake_.falha("POST /categories", 1, 400, R"({"message":"Bad Request"})");
  EXPECT_FALSE(tray.CadastraGrupoTray({DadosGrupo(1, false)}, erros));
  ASSERT_EQ(erros.size(), 1u);
  // Without a cause in the answer, the message falls back on the HTTP status.
  EXPECT_NE(erros[0].erro.find("400"), std::string::npos) << erros[0].erro;
  fake_.falha("POST /categories", 1, 200, "<html>ok</html>");
  erros.clear();
  // The status says success, but the body gives no id to link, so the call throws and no row is
  // written.
  EXPECT_THROW(tray.CadastraGrupoTray({DadosGrupo(2, false)}, erros), qv::core::AppError);
  EXPECT_EQ(Link("SELECT count(*) FROM grupo_tray WHERE grt_cd_empresa = " + std::to_string(empresa_)), "0");
}

TEST_F(TrayTest, AnotherCompanysSessionReachesNoneOfTheLinks) {
  TTray tray;
  std::vector<TGrupoCadastroAtualizacaoErro> erros;
  ASSERT_TRUE(tray.CadastraGrupoTray({DadosGrupo(1)}, erros));
  std::vector<TProdutoCadastroAtualizacaoErro> errosProduto;
  tray.ProdutosCadastro().Produto = {Produto(21, "P", 1, 1)};
  ASSERT_TRUE(tray.CadastraProdutoTray(errosProduto));
  {
    // Switches the session to another network for this block only. The counts after the block need
    // the original session back to see the company's rows again.
    auto troca = TrocaRede(rede_ + 1);
    // The network row comes before the company that refers to it.
    Executa({qvnettest::InsereRede(rede_ + 1),
             "INSERT INTO empresa (emp_cd_empresa, emp_ds_fantasia, emp_ds_razao, emp_ds_cnpj, emp_cd_rede) VALUES (" +
                 std::to_string(empresa_ + 1) + ", 'OUTRA', 'OUTRA', '11222333000181', " + std::to_string(rede_ + 1) +
                 ") ON CONFLICT DO NOTHING"});
    for (const char* t : {"grupo_tray", "subgrupo_tray", "produto_tray"}) EXPECT_EQ(Conta(t), 0) << t;
    // These statements have no WHERE on purpose: any link row the other session could reach would
    // be zeroed or deleted, and the counts after the block would show it.
    Executa({"UPDATE grupo_tray SET grt_cd_idtray = 0", "UPDATE subgrupo_tray SET sut_cd_idtray = 0",
             "DELETE FROM produto_tray"});
  }
  const std::string e = std::to_string(empresa_);
  EXPECT_EQ(Link("SELECT count(*) FROM grupo_tray WHERE grt_cd_idtray <> 0 AND grt_cd_empresa = " + e), "1");
  // The two links belong to S11 and S12; a platform id other than 0 shows that the foreign update
  // did not touch them.
  EXPECT_EQ(Link("SELECT count(*) FROM subgrupo_tray WHERE sut_cd_idtray <> 0"), "2");
  EXPECT_EQ(Link("SELECT count(*) FROM produto_tray WHERE prt_cd_empresa = " + e), "1");
}

TEST_F(TrayTest, TheOrderSideIsFramedAlikeAndThePlatformGetsEveryPaymentLine) {
  fake_.carregaPedidos(std::string(QV_TRAY_DADOS) + "/orders");
  TTray tray;
  auto lista = [&](const TParametrosListaPedidoTray& f) {
    // The path ends in a question mark because the token is added right after it, with the
    // listing's own parameters following from "&limit". The empty values at the end are the log
    // names and the record id, which this request does not use.
    const auto r = tray.Requisita({"GET", "/orders?", TTray::ParametrosListaPedidosTray(f, 1), nullptr, {}, {}, {}, {}});
    EXPECT_EQ(r.status, 200);
    std::vector<int> ids;
    if (r.json)
      for (const auto& p : LeListagemPedidosTray(*r.json)) ids.push_back(p.idtraypedido);
    return ids;
  };
  TParametrosListaPedidoTray f;
  EXPECT_EQ(lista(f), (std::vector<int>{12345, 12346})) << "the undated order gives no record";
  f.idclientepedidopesquisatray = 778;
  EXPECT_EQ(lista(f), (std::vector<int>{12346}));
  // Resets the client filter, so that the next result depends on the dates alone.
  f = {};
  f.datainiciopedidopesquisatray = qv::data::Date(2024, 6, 1);
  f.datafimpedidopesquisatray = qv::data::Date(2024, 6, 30);
  EXPECT_EQ(lista(f), (std::vector<int>{12346}));
  const auto listagem = fake_.journal().back();
  // Cut from "&limit" on to leave out the token before it. The end date is sent as 23:59:59, so
  // orders changed during the last day are included. The space, the colon and the comma are all
  // percent-encoded.
  EXPECT_EQ(listagem.query.substr(listagem.query.find("&limit")),
            "&limit=50&page=1&modified=2024-06-01%2000%3A00%3A00%2C2024-06-30%2023%3A59%3A59");

  const auto completo = tray.Requisita({"GET", "/orders/12345/complete?", {}, nullptr, {}, {}, {}, {}});
  ASSERT_TRUE(completo.json);
  EXPECT_EQ(LePedidoCompletoTray(*completo.json).productsold.size(), 2u);

  TPedidoDadosAtualizacao pedido;
  pedido.dadospedidoatualizacao.payment_date = qv::data::Date(2024, 5, 20);
  // Three lines of 50, 10 and 30, the middle one without a payment method. That one is left out,
  // so the platform holds two lines, Pix and Boleto.
  pedido.dadospagamentoatualizacao = {{{}, "Pix", "", 50}, {{}, "", "", 10}, {{}, "Boleto", "", 30}};
  const auto doc = TTray::PreencheJsonPagamentoPedidoTray(12345, pedido);
  // The document is passed by address, so it must stay alive until the call returns. The last
  // value is the order id that completes the log name.
  const auto r = tray.Requisita({"POST", "/payments/?", {}, &doc, "JsonEnvio_PagamentoPedido_",
                                 "JsonRetorno_PagamentoPedido_", "JsonRetorno_PagamentoPedido_Erro", "12345"});
  EXPECT_EQ(r.status, 201);
  const auto linhas = fake_.pagamentos(12345);
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_NE(linhas[0].find(R"("method":"Pix")"), std::string::npos);
  EXPECT_NE(linhas[1].find(R"("method":"Boleto")"), std::string::npos);
  // The prefix already ends in an underscore, so the name reads JsonEnvio_PagamentoPedido_12345
  // and then the stamp.
  EXPECT_EQ(Logs("Envio", "JsonEnvio_PagamentoPedido_12345").size(), 1u) << "the order id right after the prefix";
}

}  // namespace
}  // namespace qv::ecommerce
