// The permission catalogue, the checks, the overlay of stored grants and the save, against answers
// and a gateway of the test's own.
#include "app/permissao/Permissao.h"

#include <gtest/gtest.h>

#include <set>

#include "app/configuracao/tests/GatewayFalso.h"
#include "app/permissao/CarregadorSessao.h"
#include "app/permissao/CatalogoPermissao.h"
#include "app/permissao/tests/CatalogoDeHoje.h"
#include "app/permissao/ConsultaSessao.h"
#include "core/base/Erros.h"
#include "core/net/Notificador.h"
#include "core/net/Configuracao.h"
#include "core/net/Servidor.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "platform/data/Utf8.h"

using namespace qv::app;
using qv::core::Variant;

namespace {

// The order of the fields matters, as the tests fill it by position: {50, 104, 3, 1} is key 50,
// window 104, action 3, granted.
struct Armazenada {
  std::int64_t codigo, form, rotina;
  int permissao;
};

// Stands in for the server's answers: a test sets linhas to choose the stored rows, or falha to
// make the query fail. The user asked for is ignored.
class ConsultaFalsa : public IConsultaSessao {
 public:
  bool CarregaPermissoesUsuario(std::int64_t, qv::data::DataSet& cds) override {
    ++chamadas;
    // Thrown before any field is created, so the caller is left with a dataset that was never
    // opened.
    if (falha) throw qv::core::AppError("Erro ao acessar Banco de Dados", "TPermissao");
    using enum qv::data::TFieldType;
    // PERMISSAO is an integer here but text in the dataset under test, so the overlay also has to
    // carry a 1 across as "1".
    for (const char* n : {"CODIGO", "CODUSUARIO", "CODFORM", "CODROTINA", "PERMISSAO"}) cds.AddFieldDef(n, ftInteger);
    cds.CreateDataSet();
    for (const auto& a : linhas) {
      cds.Append();
      cds.FieldByName("CODIGO").SetValue(Variant(a.codigo));
      // Always user 9, the one SetUp builds the dataset for.
      cds.FieldByName("CODUSUARIO").SetValue(Variant(std::int64_t{9}));
      cds.FieldByName("CODFORM").SetValue(Variant(a.form));
      cds.FieldByName("CODROTINA").SetValue(Variant(a.rotina));
      cds.FieldByName("PERMISSAO").SetValue(Variant(std::int64_t{a.permissao}));
      cds.Post();
    }
    return !linhas.empty();
  }
  bool ConsultaEmpresasLogin(std::int64_t, qv::data::DataSet&) override { return false; }

  std::vector<Armazenada> linhas;
  bool falha = false;
  int chamadas = 0;
};

// Each test starts with the whole catalogue loaded for user 9 and refused, a fake query object
// without rows, and notifications collected in mensagens instead of shown.
class PermissaoTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qv::datamodel::RegistraMapeamento();
    // Must run before SetUp, whose ControleForm copies whatever the catalogue holds at that
    // moment; with an empty catalogue it would still return true and give no rows.
    qv::app::teste::RegistraCatalogoDeHoje();
  }
  void SetUp() override {
    consulta = std::make_shared<ConsultaFalsa>();
    SetConsultaSessao(consulta);
    qv::core::SetNotificador([this](qv::core::TMensagem, const std::string& m, const std::string&) {
      mensagens.push_back(m);
    });
    TPermissao::CriaCamposPermissao(ds);
    ASSERT_TRUE(TPermissao::ControleForm(9, ds));
  }
  void TearDown() override {
    // The installed notifier captures this fixture, so it has to go before the fixture is
    // destroyed. The query object is process-wide too and goes back to the default.
    qv::core::SetNotificador({});
    SetConsultaSessao(nullptr);
  }
  // Grants the row of (form, action) by setting it to "1".
  void Concede(int form, int rotina) {
    // Without a match, Edit would change whichever row the cursor is on. The assertion leaves just
    // this helper, so the calling test carries on after recording the failure.
    ASSERT_TRUE(ds.Locate("CODFORM;CODROTINA", {Variant(std::int64_t{form}), Variant(std::int64_t{rotina})}));
    ds.Edit();
    ds.FieldByName("PERMISSAO").SetAsString("1");
    ds.Post();
  }

  std::shared_ptr<ConsultaFalsa> consulta;
  std::vector<std::string> mensagens;
  qv::data::DataSet ds;
};

// Pins the size of the catalogue. A right added to or removed from the text changes the 615 here
// and in the other tests that count rows or statements.
TEST_F(PermissaoTest, CatalogoComoOsNumerosDizem) {
  const auto cat = CatalogoPermissao();
  EXPECT_EQ(cat.size(), 615u);
  std::set<std::string_view> modulos;
  std::set<int> janelas;
  for (const auto& e : cat) {
    modulos.insert(e.NomeModulo);
    janelas.insert(e.CodigoForm);
  }
  EXPECT_EQ(modulos.size(), 8u);
  EXPECT_EQ(janelas.size(), 129u);

  // ControleForm returns true even when the dataset refuses an entry, so comparing the row count
  // with the catalogue is what shows that none was dropped.
  ASSERT_EQ(ds.RecordCount(), 615);
  ds.First();
  EXPECT_EQ(ds.FieldByName("NOME_FORM").AsString(), "Form_Cadastro_Pessoa");
  EXPECT_EQ(ds.FieldByName("CODUSUARIO").AsInteger(), 9);
  int recusadas = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    recusadas += ds.FieldByName("PERMISSAO").AsString() == "2";
    // A fresh row must have no key, or the save would look for a stored row to update instead of
    // inserting.
    EXPECT_TRUE(ds.FieldByName("CODIGO").IsNull());
  }
  EXPECT_EQ(recusadas, 615);
  ASSERT_TRUE(ds.Locate("NOME_FORM", {Variant("CAIXA_PERMITE_EXECUTAR_OPERACOES_DE_CAIXA")}));
  // The longest text of the catalogue is kept whole: a dataset refuses a text longer than its field.
  EXPECT_EQ(ds.FieldByName("NOME_ACAO").AsString(),
            "Permite executar operações de caixa (sangria, suprimento, fechamento...).");
  // Counted in characters, as field widths are: ç and õ take two bytes each in UTF-8, so a byte
  // count would give 75.
  EXPECT_EQ(qv::data::utf8::Length(ds.FieldByName("NOME_ACAO").AsString()), 73u);
  // Finds the longest text over the whole catalogue, so a new entry wider than the default field
  // fails here instead of quietly missing from the permission datasets.
  std::size_t maior = 0;
  for (const auto& e : cat)
    for (std::string_view t : {e.NomeModulo, e.DescricaoForm, e.NomeForm, e.NomeAcao})
      maior = std::max(maior, qv::data::utf8::Length(t));
  EXPECT_LE(maior, static_cast<std::size_t>(TPermissao::kTamanhoTextos));
}

// Runs each case twice, with and without messages. The rows granted first are the only ones that
// can pass; the rest keep the "2" from SetUp.
TEST_F(PermissaoTest, VerificaPermissao) {
  Concede(104, 3);   // Produtos: Alterar
  Concede(111, 3);   // Planos de Conta: Excluir
  Concede(407, 24);  // Relação de produtos com grade em NFE
  Concede(406, 2);   // Controle de Viagens Sintetico
  Concede(402, 9);   // Títulos a Pagar por Empresas
  Concede(407, 4);   // Quantidade De Carga Por Remetente
  // A null mensagem means that no notification may appear, which is the case for each granted
  // check.
  struct Caso {
    const char* form;
    const char* acao;
    bool esperado;
    const char* mensagem;
  };
  // "Alt" and "Alterar" both stop at action 3, which is granted. "Alterar Estoque" is longer than
  // that row's name, so the search goes on to action 5, which is refused and named in the message.
  // An unknown window, an unknown action and an empty action find no row and give the general
  // text.
  const Caso casos[] = {
      {"Form_Cadastro_Produto", "Alterar", true, nullptr},
      {"form_cadastro_produto", "ALTERAR", true, nullptr},
      {"  Form_Cadastro_Produto ", " Alterar  ", true, nullptr},
      {"Form_Cadastro_Produto", "Alt", true, nullptr},
      {"Form_Cadastro_Produto", "Alterar Estoque", false, "Este Usuário não tem permissão para Alterar Estoque!"},
      {"Form_Cadastro_PlanoConta", "Excluir", true, nullptr},
      {"Form_Rel_RelacaoProdutosGradeNfe", "Relação de Produtos com Grade em Nfe", true, nullptr},
      {"Form_Rel_ControleViagensSintetico", "Controle de Viagens", true, nullptr},
      // The two hub entries no user could be granted: a caption with a trailing blank, and one
      // that had no catalogue row.
      {"Form_Rel_QuantCargaPorRemetente", "Quantidade De Carga Por Remetente ", true, nullptr},
      {"Form_Rel_TitulosPagarEmpresas", "Títulos a Pagar por Empresas", true, nullptr},
      {"Form_Rel_ControleViagensAnalitico", "Controle de Viagens", false,
       "Este Usuário não tem permissão para Controle de Viagens Analítico!"},
      {"Form_Cadastro_Produto", "Imprimir", false, "Este Usuário não tem permissão para executar essa ação!"},
      {"Form_Inexistente", "Consultar", false, "Este Usuário não tem permissão para executar essa ação!"},
      {"Form_Cadastro_Produto", "", false, "Este Usuário não tem permissão para executar essa ação!"},
  };
  for (const auto& c : casos) {
    // Puts the window and action into any failure message, since all the cases share the same
    // assertions.
    SCOPED_TRACE(std::string(c.form) + "/" + c.acao);
    mensagens.clear();
    EXPECT_EQ(TPermissao::VerificaPermissao(ds, c.form, c.acao, true), c.esperado);
    if (c.mensagem) {
      ASSERT_EQ(mensagens.size(), 1u);
      EXPECT_EQ(mensagens[0], c.mensagem);
    } else {
      EXPECT_TRUE(mensagens.empty());
    }
    mensagens.clear();
    // The same check with messages off must stay silent, for the refused cases as well.
    TPermissao::VerificaPermissao(ds, c.form, c.acao, false);
    EXPECT_TRUE(mensagens.empty());
  }
}

TEST_F(PermissaoTest, SobreposicaoDasPermissoesGravadas) {
  // Two stored rows for window 104, one granted and one refused, and one for a window meant to be
  // outside the catalogue. The overlay skips that last one, so the row count must not grow.
  consulta->linhas = {{50, 104, 3, 1}, {51, 104, 5, 2}, {52, 999, 1, 1}};
  TPermissao::CarregaPermissao(9, ds);
  EXPECT_EQ(ds.RecordCount(), 615);
  EXPECT_TRUE(TPermissao::VerificaPermissao(ds, "Form_Cadastro_Produto", "Alterar", false));
  EXPECT_FALSE(TPermissao::VerificaPermissao(ds, "Form_Cadastro_Produto", "Alterar Estoque", false));
  ASSERT_TRUE(ds.Locate("CODFORM;CODROTINA", {Variant(std::int64_t{104}), Variant(std::int64_t{5})}));
  // A refused row takes its stored key as well; a later grant can then update row 51 instead of
  // inserting a second row for the same pair.
  EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), 51);

  // The query's own error must not come out as it is: the load raises its fixed message and keeps
  // the first text in the detail.
  consulta->falha = true;
  try {
    TPermissao::CarregaPermissao(9, ds);
    FAIL();
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Erro verificar permissões do usuário");
    EXPECT_NE(e.Detalhe().find("Erro ao acessar Banco de Dados"), std::string::npos);
  }
}

TEST_F(PermissaoTest, CarregaDuasVezesNaoDuplica) {
  consulta->linhas = {{50, 101, 1, 1}};
  // Starts without fields, unlike the fixture's ds, because the loader has to build it. A second
  // load that appended instead of rebuilding would leave 1230 rows.
  qv::data::DataSet sessao;
  TCarregadorSessao::CarregaPermissao(sessao, 9);
  TCarregadorSessao::CarregaPermissao(sessao, 9);
  EXPECT_EQ(sessao.RecordCount(), 615);
  EXPECT_TRUE(TPermissao::VerificaPermissao(sessao, "Form_Cadastro_Pessoa", "Consultar", false));
}

// Of the 615 rows just two may reach the server. Action 3 of window 104 still equals its stored
// grant, and the remaining rows have no key and are refused, so they are skipped.
TEST_F(PermissaoTest, GravaSoAsLinhasAlteradas) {
  consulta->linhas = {{50, 104, 3, 1}, {51, 104, 5, 2}};
  TPermissao::CarregaPermissao(9, ds);
  Concede(104, 5);  // stored refusal becomes a grant: update
  Concede(101, 1);  // no stored row, granted: insert
  qvconfigtest::GatewayFalso gw;
  EXPECT_TRUE(TPermissao::GravaPermissao(ds, 9));
  // Statements follow the dataset's order, by window code, so the insert for window 101 comes
  // before the update of key 51 in window 104.
  ASSERT_EQ(gw.enviados.size(), 2u);
  EXPECT_NE(gw.enviados[0].find("INSERT INTO sistema_permissao"), std::string::npos) << gw.enviados[0];
  EXPECT_NE(gw.enviados[0].find("101"), std::string::npos);
  EXPECT_NE(gw.enviados[1].find("UPDATE sistema_permissao"), std::string::npos) << gw.enviados[1];
  EXPECT_NE(gw.enviados[1].find("51"), std::string::npos);
  EXPECT_FALSE(gw.emLote);

  // The failing query now runs inside the save's own batch: nothing may be sent, and the batch
  // must not stay open.
  gw.enviados.clear();
  consulta->falha = true;
  try {
    TPermissao::GravaPermissao(ds, 9);
    FAIL();
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Erro ao gravar permissões do usuário");
  }
  EXPECT_TRUE(gw.enviados.empty());
  EXPECT_FALSE(gw.emLote);
}

// Within the user window's save (its batch open, the user's row in it) the grants join that batch:
// the window commits the user and the grants together, and a failure leaves its batch for it to undo.
TEST_F(PermissaoTest, DentroDoLoteDaJanelaAsPermissoesEsperamOComiteDela) {
  // No stored rows are set, so this load changes nothing and the grant below has no key: the save
  // must produce one insert.
  TPermissao::CarregaPermissao(9, ds);
  Concede(101, 1);
  qvconfigtest::GatewayFalso gw;
  gw.AbreTransacaoWeb();
  gw.Executa("UPDATE public.usuario SET usu_ds_login = 'ANA' WHERE usu_cd_usuario = 9", "TUsuario");
  EXPECT_TRUE(TPermissao::GravaPermissao(ds, 9));
  // Nothing has been sent yet. The batch holds the user's update first and the grant's insert
  // second, still waiting for whoever opened it to commit.
  EXPECT_TRUE(gw.enviados.empty());
  ASSERT_TRUE(gw.emLote);
  ASSERT_EQ(gw.lote.size(), 2u);
  EXPECT_NE(gw.lote[1].find("INSERT INTO sistema_permissao"), std::string::npos) << gw.lote[1];

  // After a failed save the outer batch must still be open, because undoing it belongs to the code
  // that opened it.
  consulta->falha = true;
  EXPECT_THROW(TPermissao::GravaPermissao(ds, 9), qv::core::AppError);
  EXPECT_TRUE(gw.emLote);
  EXPECT_TRUE(gw.enviados.empty());
}

TEST_F(PermissaoTest, CriaPermissaoNumaSoTransacao) {
  qvconfigtest::GatewayFalso gw;
  // Builds its own dataset from the catalogue, so the refused rows in the fixture's ds have no
  // part in it. One insert per entry is expected, and the batch is closed afterwards.
  TPermissao::CriaPermissao(9);
  EXPECT_EQ(gw.enviados.size(), 615u);
  EXPECT_FALSE(gw.emLote);
}

TEST(CarregadorSessaoTest, SetaServidor) {
  using enum qv::data::TFieldType;
  qv::data::DataSet lista;
  lista.AddFieldDef("codigo", ftInteger);
  lista.AddFieldDef("ip", ftString, 15);
  lista.AddFieldDef("nome_exibicao", ftString, 60);
  lista.AddFieldDef("porta", ftInteger);
  lista.AddFieldDef("codigo_tenante", ftInteger);
  lista.CreateDataSet();
  // Gives tenant 1 code 10 and port 8001, and tenant 5 code 50 and port 8005, so each value
  // checked below shows which row it came from.
  for (std::int64_t t : {1, 5}) {
    lista.Append();
    lista.FieldByName("codigo").SetValue(Variant(t * 10));
    lista.FieldByName("ip").SetAsString("10.0.0." + std::to_string(t));
    lista.FieldByName("nome_exibicao").SetAsString("Servidor " + std::to_string(t));
    lista.FieldByName("porta").SetValue(Variant(std::int64_t{8000} + t));
    lista.FieldByName("codigo_tenante").SetValue(Variant(t));
    lista.Post();
  }
  qv::core::TServidor s;
  s.nome_exibicao = "antes";
  // No row has tenant 7: the call returns false and leaves the server object as it was, which the
  // name set beforehand makes visible.
  EXPECT_FALSE(TCarregadorSessao::SetaServidor(7, lista, false, s));
  EXPECT_EQ(s.nome_exibicao, "antes");

  ASSERT_TRUE(TCarregadorSessao::SetaServidor(1, lista, true, s));
  EXPECT_EQ(s.codigo, 10);
  // Tenant 1 gets port 9030 in both fields, not the 8001 of its row in the list.
  EXPECT_EQ(s.porta_url, 9030);
  EXPECT_EQ(s.porta_ip, 9030);
  EXPECT_TRUE(s.url.starts_with("http://"));

  // Without a direct address in this installation's configuration the list's one is not used.
  ASSERT_TRUE(TCarregadorSessao::SetaServidor(5, lista, true, s));
  EXPECT_EQ(s.codigo, 50);
  EXPECT_EQ(s.nome_exibicao, "Servidor 5");
  // The same object is filled again, so the 9030 left by tenant 1 must be replaced and not carried
  // over.
  EXPECT_EQ(s.porta_url, 443);
  EXPECT_EQ(s.ip, "");

  qv::core::ConfiguracaoRede c;
  c.servidorIp = "10.0.0.9";
  qv::core::SetConfiguracaoRede(c);
  // Once a direct address is configured, the address and port 8005 of the list's row are used. The
  // configured address differs from the row's on purpose of the check, to show that it is not the
  // one copied.
  ASSERT_TRUE(TCarregadorSessao::SetaServidor(5, lista, true, s));
  EXPECT_EQ(s.ip, "10.0.0.5");
  EXPECT_EQ(s.porta_ip, 8005);
  // The network configuration is shared by the process, so it is put back to its defaults for the
  // tests that follow.
  qv::core::SetConfiguracaoRede({});
}

}  // namespace
