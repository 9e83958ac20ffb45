// The tax-classification client against the service's stand-in on loopback: each request body as the
// service's published layout has it (the RegrasFiscais request, the EnviaRecebeDados envelope with
// the removal's inner object as text, the sign-up with and without a reseller), the two headers,
// the logs named by the local time with no password in them, the statuses the client accepts and
// refuses, a redirect followed, a transport failure and a time-out, the list readings, and the
// simulator run against its stand-in program.
#include "taxfiles/audit/Imendes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/base/Erros.h"
#include "platform/os/InstallRoot.h"
#include "standins/FakeImendes.h"
#include "taxfiles/audit/AuditoriaTributos.h"

namespace qv::arquivosfiscais {
namespace {

namespace fs = std::filesystem;
using qvfakes::FakeImendes;

const char* kLogin = "12345678000190";
const char* kSenha = "s3nh@Secreta!";

std::string Le(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<fs::path> Arquivos(const fs::path& pasta) {
  std::vector<fs::path> v;
  if (fs::is_directory(pasta))
    for (const auto& e : fs::directory_iterator(pasta)) v.push_back(e.path());
  return v;
}

class ImendesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    raiz_ = fs::temp_directory_path() / ("imendes-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(raiz_);
    for (const char* p : {"Imendes/Log/Envio", "Imendes/Log/Retorno", "Imendes/Simulador"})
      fs::create_directories(raiz_ / p);
    anterior_ = qv::os::InstallRoot::Caminho();
    qv::os::InstallRoot::SetCaminho(raiz_);
    porta_ = fake_.start();
    acesso_.endpoint = "http://127.0.0.1:" + std::to_string(porta_);
    acesso_.login = kLogin;
    acesso_.senha = kSenha;
    acesso_.regimetributario = 3;
    acesso_.faixaenquadramento = 99;
    acesso_.cnaeauditoria = 4711302;
    acesso_.regimeespecial = "N";
    acesso_.cnpj = "12345678000190";
    acesso_.uf = "SP";
  }
  void TearDown() override {
    fake_.stop();
    qv::os::InstallRoot::SetCaminho(anterior_);
    fs::remove_all(raiz_);
  }
  std::unique_ptr<TImendes> Cliente() {
    auto c = std::make_unique<TImendes>([this] { return acesso_; });
    c->SetRelogio([] { return qv::data::DateTime(qv::data::Date(2024, 12, 16), qv::data::Time(14, 5, 9)); });
    return c;
  }
  fs::path Envio() const { return raiz_ / "Imendes/Log/Envio"; }
  fs::path Retorno() const { return raiz_ / "Imendes/Log/Retorno"; }

  FakeImendes fake_{kLogin, kSenha};
  TAcessoImendes acesso_;
  fs::path raiz_, anterior_;
  int porta_ = 0;
};

// The request of the layout's worked example: company in SP with tax regime 2 (presumed → "R"),
// crt 3, band 99, CNAE 4711302, one product under its valid EAN-13.
constexpr const char* kRegrasGolden =
    R"({"cabecalho":{"cnpj":"12345678000190","cnae":"4711302","crt":"3","regimeEspecial":"N","codFaixa":"99","regimeTrib":"R","amb":"2"},"uf":["SP"],"produto":[{"codigo":"7891234567895","descricao":"CERVEJA LATA 350ML","refeicao":"N"}]})";

std::vector<LinhaAuditoria> UmaCerveja() {
  LinhaAuditoria l;
  l.CODIGO = 12;
  l.CODIGOEXTERNO = 120;
  l.DESCRICAO = "  CERVEJA LATA 350ML ";
  l.CODBARRAS = "7891234567895";
  return {l};
}

TEST_F(ImendesTest, RegrasFiscaisSendsTheLayoutsBodyWithBothHeadersAndLogsItWithoutThePassword) {
  auto linhas = UmaCerveja();
  auto c = Cliente();
  c->JsonEnvio = MontaEnvioRegrasFiscais(linhas, acesso_, "12.345.678/0001-90", 2);
  FakeImendes::Regra regra;
  regra.cst = "060";
  fake_.setRegra("7891234567895", regra);
  std::vector<TProdutoRetornoRegras> retorno;
  std::string erro;
  ASSERT_TRUE(c->RegrasFiscais(retorno, erro)) << erro;

  const auto pedidos = fake_.pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].caminho, "/api/v1/public/RegrasFiscais");
  EXPECT_EQ(pedidos[0].corpo, kRegrasGolden);
  EXPECT_EQ(pedidos[0].login, kLogin);
  EXPECT_EQ(pedidos[0].senha, kSenha);
  EXPECT_EQ(pedidos[0].contentType, "application/json");

  const auto envio = Envio() / "JsonEnvio_RegrasFiscais_16_12_2024_14_05_09.json";
  const auto volta = Retorno() / "JsonRetorno_RegrasFiscais_16_12_2024_14_05_09.json";
  ASSERT_TRUE(fs::exists(envio));
  ASSERT_TRUE(fs::exists(volta));
  EXPECT_EQ(Le(envio), std::string(kRegrasGolden) + "\r\n");
  for (const auto& f : {envio, volta}) EXPECT_EQ(Le(f).find(kSenha), std::string::npos) << f;

  // The answer's barcode is the 14-digit GTIN; the origin digit of "060" goes.
  ASSERT_EQ(retorno.size(), 1u);
  EXPECT_EQ(retorno[0].CodBarras, "07891234567895");
  EXPECT_EQ(retorno[0].CstIcms, "60");
  EXPECT_EQ(retorno[0].Ncm, "22030000");
  EXPECT_EQ(retorno[0].Cest, "03.021.00");
  EXPECT_EQ(retorno[0].CfopSaida, "5405");
  EXPECT_DOUBLE_EQ(retorno[0].IcmsAliquota, 18);
}

TEST_F(ImendesTest, StatusesAndMessagesDecideTheResult) {
  fake_.setRegra("7891234567895", {});
  struct Caso {
    FakeImendes::Modo modo;
    bool ok;
    std::string erro;
  } casos[] = {
      {FakeImendes::Modo::Status201, true, ""},
      {FakeImendes::Modo::Erro500, false, kImendesErro500},
      {FakeImendes::Modo::MensagemOk, false, "ok"},  // the message must be exactly "OK"
      {FakeImendes::Modo::Redireciona, true, ""},
  };
  for (const auto& caso : casos) {
    fake_.setModo(caso.modo);
    auto linhas = UmaCerveja();
    auto c = Cliente();
    c->JsonEnvio = MontaEnvioRegrasFiscais(linhas, acesso_, "12.345.678/0001-90", 2);
    std::vector<TProdutoRetornoRegras> retorno;
    std::string erro;
    EXPECT_EQ(c->RegrasFiscais(retorno, erro), caso.ok) << static_cast<int>(caso.modo);
    EXPECT_EQ(erro, caso.erro);
    EXPECT_EQ(retorno.size(), caso.ok ? 1u : 0u);
    // The 500's body stays in the answer log (exchanges of the same second replace the file).
    if (caso.modo == FakeImendes::Modo::Erro500)
      EXPECT_NE(Le(Retorno() / "JsonRetorno_RegrasFiscais_16_12_2024_14_05_09.json").find("An error"),
                std::string::npos);
  }
  // The redirect reached the same path twice, with the same body.
  const auto p = fake_.pedidos();
  ASSERT_GE(p.size(), 2u);
  EXPECT_EQ(p[p.size() - 1].corpo, p[p.size() - 2].corpo);
  EXPECT_EQ(p[p.size() - 1].caminho, "/api/v1/public/RegrasFiscais");
}

TEST_F(ImendesTest, TransportFailuresRaiseAndLeaveOnlyTheRequestLog) {
  // A body that is not JSON.
  fake_.setModo(FakeImendes::Modo::NaoJson);
  {
    std::vector<TProdutoRetornoRegras> r;
    std::string e;
    EXPECT_THROW(Cliente()->RegrasFiscais(r, e), qv::core::AppError);
    EXPECT_EQ(Arquivos(Envio()).size(), 1u);
    EXPECT_TRUE(Arquivos(Retorno()).empty());
  }
  fake_.setModo(FakeImendes::Modo::Normal);
  // No one listening.
  fs::remove_all(Envio());
  fs::create_directories(Envio());
  {
    auto fechado = acesso_;
    FakeImendes outro(kLogin, kSenha);
    const int p = outro.start();
    outro.stop();
    fechado.endpoint = "http://127.0.0.1:" + std::to_string(p);
    TImendes c([&] { return fechado; });
    std::vector<THistoricoAcesso> h;
    EXPECT_THROW(c.HistoricoAcesso(h), qv::core::AppError);
    EXPECT_EQ(Arquivos(Envio()).size(), 1u);
    EXPECT_TRUE(Arquivos(Retorno()).empty());
  }
  // An answer slower than the total time-out is the same transport error.
  {
    acesso_.totalMs = 300;
    fake_.setAtraso(3000);
    std::vector<THistoricoAcesso> h;
    try {
      Cliente()->HistoricoAcesso(h);
      ADD_FAILURE() << "no error";
    } catch (const qv::core::AppError& e) {
      EXPECT_EQ(e.Mensagem(), "Falha na comunicação com o serviço de tributação.");
    }
    fake_.setAtraso(0);
    EXPECT_TRUE(Arquivos(Retorno()).empty());
  }
  // A missing log folder stops before anything is sent.
  fs::remove_all(Envio());
  const auto antes = fake_.pedidos().size();
  std::vector<THistoricoAcesso> h;
  EXPECT_THROW(Cliente()->HistoricoAcesso(h), qv::core::AppError);
  EXPECT_EQ(fake_.pedidos().size(), antes);
}

TEST_F(ImendesTest, TheSectionIsReadAgainBeforeEachExchange) {
  auto c = Cliente();
  std::vector<THistoricoAcesso> h;
  acesso_.senha = "antiga";
  EXPECT_FALSE(c->HistoricoAcesso(h));  // the service refuses the old password
  EXPECT_EQ(c->UltimoStatus(), 401);
  acesso_.senha = kSenha;  // saved in the configuration window meanwhile
  EXPECT_TRUE(c->HistoricoAcesso(h));
  EXPECT_EQ(fake_.pedidos().back().senha, kSenha);
}

TEST_F(ImendesTest, EnvelopeBodiesCarryTheServiceNameAndTheRemovalAsText) {
  auto c = Cliente();
  EXPECT_EQ(c->PreencheJsonDescricaoProduto("CERVEJA"),
            R"({"nomeServico":"DESCRPRODUTOS","dados":"12345678000190|CERVEJA"})");
  EXPECT_EQ(c->PreencheJsonProdutoDevolvido(15),
            R"({"nomeServico":"REMOVEDEVOLVIDOS","dados":"{\"cnpj\":\"12345678000190\",\"produtos\":[{\"id\":15}]}"})");
  EXPECT_EQ(c->PreencheJsonHistoricoAcesso(), R"({"nomeServico":"HISTORICOACESSO","dados":"12345678000190"})");
  EXPECT_EQ(c->PreencheJsonProdutosAlterados(), R"({"nomeServico":"ALTERADOS","dados":"12345678000190"})");
  EXPECT_EQ(c->PreencheJsonProdutosDevolvidos(), R"({"nomeServico":"HISTORICOACESSO","dados":"12345678000190"})");
  fake_.setDevolvidos(R"([{"descricao":"X","codigo":"1","dtinclusao":"2024-12-01T10:00:00","dtdevolucao":"2024-12-02T10:00:00","motivodevolucao":"DI","id":15}])");
  ASSERT_TRUE(c->RemoverProdutoDevolvido(15));
  EXPECT_EQ(fake_.removidos(), std::vector<std::int64_t>{15});
  EXPECT_TRUE(fs::exists(Envio() / "JsonEnvio_RemoveProdutoDevolvido_16_12_2024_14_05_09.json"));
}

TEST_F(ImendesTest, ListsAppendTheirElementsAndSkipOnesMissingAKey) {
  auto c = Cliente();
  // Empty lists: changed products count as a failure, returned products do not.
  std::vector<TProdutosAlterados> alterados;
  std::vector<TProdutosDevolvidos> devolvidos;
  EXPECT_FALSE(c->ProdutosAlterados(alterados));
  EXPECT_TRUE(c->ProdutosDevolvidos(devolvidos));
  EXPECT_TRUE(devolvidos.empty());

  fake_.setLista("HISTORICOACESSO",
                 R"([{"metodo":"RegrasFiscais","data":"2024-12-16T14:05:09-03:00","requisicoes":2,"enviados":10,"retornados":8,"msg":"OK"},)"
                 R"({"metodo":"SemData","requisicoes":1,"enviados":1,"retornados":1,"msg":"OK"}])");
  std::vector<THistoricoAcesso> h(1);  // a record already there stays
  ASSERT_TRUE(c->HistoricoAcesso(h));
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(h[1].metodo, "RegrasFiscais");
  EXPECT_EQ(h[1].quantidadeenvio, 10);
  EXPECT_EQ(h[1].quantidaderetorno, 8);
  // 14:05:09 at −03:00 is 17:05:09 UTC.
  EXPECT_EQ(h[1].data.ToIso(), "2024-12-16T17:05:09.000");

  fake_.setLista("ALTERADOS", R"([{"codigo":"07891234567895","dtultcons":"2024-11-01T08:00:00Z","dtrev":"2024-12-01T09:30:00"}])");
  ASSERT_TRUE(c->ProdutosAlterados(alterados));
  ASSERT_EQ(alterados.size(), 1u);
  EXPECT_EQ(alterados[0].datahouvealteracao.ToIso(), "2024-12-01T09:30:00.000");

  fake_.setLista("DESCRPRODUTOS", R"([{"id":101,"descricao":"CERVEJA LATA 350ML","ean":"7891234567895"}])");
  std::vector<TDescricaoProduto> d;
  ASSERT_TRUE(c->DescricaoProduto("CERVEJA", d));
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].codigoimendes, 101);
  EXPECT_EQ(d[0].ean, "7891234567895");

  // An id is a whole number within 64 bits, as a JSON number or a text of digits: any other leaves its element out.
  fake_.setLista("DESCRPRODUTOS", R"([{"id":1e19,"descricao":"A","ean":""},{"id":1e2,"descricao":"B","ean":""},)"
                                  R"({"id":1.5,"descricao":"C","ean":""},{"id":"102","descricao":"D","ean":""},)"
                                  R"({"id":"1e3","descricao":"E","ean":""},{"id":18446744073709551615,"descricao":"F","ean":""},)"
                                  R"({"id":"99999999999999999999","descricao":"G","ean":""},{"id":-7,"descricao":"H","ean":""}])");
  d.clear();
  ASSERT_TRUE(c->DescricaoProduto("CERVEJA", d));
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].descricao, "B");
  EXPECT_EQ(d[0].codigoimendes, 100);
  EXPECT_EQ(d[1].codigoimendes, 102);
  EXPECT_EQ(d[2].codigoimendes, -7);
}

TEST_F(ImendesTest, SignUpSendsTheResellerOnlyWhenItHasACnpj) {
  TCadastroCliente c;
  c.cnpjcpf = "12.345.678/0001-90";
  c.razaosocial = "Padaria São João";
  c.endereco = "Rua Ação";
  c.numero = "10";
  c.bairro = "Centro";
  c.cidade = "São Paulo";
  c.uf = "SP";
  c.cep = "01001000";
  c.fone = "(11)3333-4444";
  c.responsavel = "José";
  c.email = "a@b.com.br";
  c.numerocnpjligadocliente = 2;
  c.valorimplantacao = 1500;
  c.valormensalidade = 89.9;
  c.status = "A";
  c.regimetrib = "S";
  c.tipoatividade = "C";
  c.observacao = "obs";
  const std::string base =
      R"({"cnpjcpf":"12345678000190","razaosocial":"Padaria Sao Joao","endereco":"Rua Acao","nro":"10","bairro":"Centro",)"
      R"("cidade":"Sao Paulo","uf":"SP","cep":"01001000","fone":"1133334444","responsavel":"Jose","email":"a@b.com.br",)"
      R"("nro_cnpj":"2","valorimplantacao":"1500,00","valormensalidade":"89,90","status":"A","regimeTrib":"S",)"
      R"("tipoAtiv":"C","observacao":"obs")";
  EXPECT_EQ(TImendes::PreencheJsonCadastroCliente(c), base + "}");
  c.dadosrevenda = {"98.765.432/0001-10", "Revenda Ltda", "(11) 9999-0000", "r@r.com", "R", "S"};
  EXPECT_EQ(TImendes::PreencheJsonCadastroCliente(c),
            base + R"(,"revenda":{"cnpjcpf":"98765432000110","nome":"Revenda Ltda","fone":"(11) 9999-0000",)"
                   R"("email":"r@r.com","regimeTrib":"R","tipoAtiv":"S"}})");
  EXPECT_TRUE(Cliente()->CadastraClienteImendes(c));
  EXPECT_EQ(fake_.pedidos().back().caminho, "/api/v1/public/CadCliente");
  EXPECT_TRUE(fs::exists(Envio() / "JsonEnvio_CadCliente_16_12_2024_14_05_09.json"));
}

// The simulator: its stand-in writes the report after the delay it is given.
TEST_F(ImendesTest, SimulatorReportIsOfferedOnlyWhenItCameInTime) {
  std::vector<TProdutosSimulador> produtos(1);
  produtos[0].ean = "7891234567895";
  produtos[0].codigoInterno = 12;
  produtos[0].codigoexterno = 120;
  produtos[0].descricao = "CERVEJA";
  produtos[0].vVenda = 4.5;
  const auto pasta = raiz_ / "Imendes/Simulador";
  {
    std::ofstream velho(pasta / "simulador.xml.html");
    velho << "old";
  }
  // No program configured.
  try {
    Cliente()->SimuladorImendes(produtos, {}, {}, {});
    ADD_FAILURE();
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), TImendes::kSimuladorAusente);
  }
  acesso_.simulador = QV_SIMULADOR_IMENDES;

  setenv("QV_SIMULADOR_ATRASO_MS", "0", 1);
  std::vector<std::string> perguntas, abertos;
  int esperas = 0;
  EXPECT_TRUE(Cliente()->SimuladorImendes(
      produtos, [&] { ++esperas; },
      [&](const std::string& p) {
        perguntas.push_back(p);
        return true;
      },
      [&](const std::string& f) { abertos.push_back(f); }, 20));
  ASSERT_EQ(perguntas.size(), 1u);
  EXPECT_EQ(perguntas[0], "Deseja visualizar o laudo gerado pelo simulador?");
  ASSERT_EQ(abertos.size(), 1u);
  EXPECT_NE(Le(abertos[0]).find("Laudo"), std::string::npos);  // the new report, not the old one
  const auto pedido = Le(pasta / "simulador.json");
  EXPECT_EQ(pedido.rfind(R"({"cabecalho":{"cnpj":"12345678000190","uf":"SP","crt":1,"tpConsulta":2,"versao":"2.0","hash":"SIMULADOR"},"produto":[{"ean":"7891234567895","codigoInterno":"12","descricao":"CERVEJA","vVenda":4.5,)", 0), 0u)
      << pedido;
  EXPECT_EQ(pedido.find("codigoexterno"), std::string::npos);

  // A report later than the limit is neither offered nor counted (the limit shortened here; the
  // window's is 60 s).
  setenv("QV_SIMULADOR_ATRASO_MS", "4000", 1);
  perguntas.clear();
  EXPECT_FALSE(Cliente()->SimuladorImendes(
      produtos, {}, [&](const std::string& p) { perguntas.push_back(p); return true; }, {}, 1));
  EXPECT_TRUE(perguntas.empty());
  // Never.
  setenv("QV_SIMULADOR_ATRASO_MS", "-1", 1);
  EXPECT_FALSE(Cliente()->SimuladorImendes(produtos, {}, {}, {}, 1));
  unsetenv("QV_SIMULADOR_ATRASO_MS");
}

}  // namespace
// 200,000 levels of arrays (400 KB): the depth at which whatever walks the value (a copy, dump(), the
// masking of secrets) overflows the stack without sanitizers (20,000 with them).
const std::string kAninhado = std::string(200'000, '[') + std::string(200'000, ']');

// A description list whose element nests 200,000 deep: the element skipped and logged was the element's
// dump(), recursing once a level; the answer is refused as no JSON now, in Portuguese naming the service.
TEST(ImendesAninhado, AnAnswerNestedPastTheBoundIsRefusedNamingTheService) {
  std::vector<TDescricaoProduto> lista;
  try {
    TImendes::LeDescricaoProduto(R"({"produto":[)" + kAninhado + "]}", lista);
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "A resposta do serviço de classificação tributária não é um JSON válido: aninha mais "
                           "de 128 níveis de objetos e listas.");
  }
  EXPECT_TRUE(lista.empty());
}

}  // namespace qv::arquivosfiscais
