// The tax audit on a fresh company of the "db" fixture: the accepted codes written into the
// products in one batch (inactive products and repeated records skipped, a key 0 never over a stored
// code, a failure leaving every product as it was), the pending products kept once per company and
// product, and a whole query against the service's stand-in where product A, sent under its external
// code, takes its own rule and product B, whose key has the same digits, keeps its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "core/base/Erros.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DateTime.h"
#include "platform/http/HttpClient.h"
#include "platform/os/InstallRoot.h"
#include "standins/FakeImendes.h"
#include "taxfiles/audit/AuditoriaTributos.h"
#include "taxfiles/audit/Imendes.h"
#include "tests/support/TestEnv.h"

namespace qv::arquivosfiscais {
namespace {

namespace fs = std::filesystem;

// What the product register requires of every product, so the audit's update can save it.
constexpr const char* kObrigatorios =
    "pro_vl_preco, pro_vl_custo, pro_dt_cadastro, pro_cd_unidademedidaentrada, pro_cd_unidademedidasaida, "
    "pro_cd_grupo, pro_vl_fator, pro_cd_origemcstentrada, "
    "pro_cd_origemcstsaida, pro_cd_cstentrada, pro_fl_fatormultdiv, pro_cd_tipo, pro_fl_producaoautomatica, ";
constexpr const char* kValoresObrigatorios = "10, 5, '2024-01-01', 1, 1, 1, 1, 1, 1, 1, 'M', 1, 'N', ";

class AuditoriaDb : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_taxfiles_audit_db");
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    qv::datamodel::RegistraMapeamento();
    empresa_ = qvnettest::NovaEmpresa(1691000);
    e_ = std::to_string(empresa_);
    sessao_ = std::make_unique<qvnettest::SessaoEmpresa>(con_->sessao->servidor_, empresa_);
    Owner(qvnettest::InsereRede(empresa_));
    Owner("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_ds_fantasia, emp_ds_cnpj, emp_cd_rede, "
          "emp_cd_municipio) VALUES (" + e_ + ", 'Mercado Teste Ltda', 'MERCADO', '12.345.678/0001-90', " + e_ +
          ", 3550308) ON CONFLICT (emp_cd_empresa) DO NOTHING");
  }
  void TearDown() override {
    sessao_.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }
  std::string Owner(const std::string& sql) {
    const auto l = qvtest::ownerSql(*env_, sql);
    return l.empty() || l[0].empty() ? std::string() : l[0][0];
  }
  // A product of the company with its stored tax keys.
  std::int64_t Produto(const std::string& nome, const std::string& ativo, std::int64_t externo = 0,
                       const std::string& barras = "") {
    return std::stoll(Owner(
        "INSERT INTO public.produto (" + std::string(kObrigatorios) + "pro_ds_nome, pro_cd_rede, pro_cd_empresa, pro_fl_ativo, pro_cd_codigo_externo, "
        "pro_ds_codigobarras, pro_cd_cstsaida, pro_vl_aliquotaicms, pro_vl_percentreducaobc, pro_cd_cfopentrada, "
        "pro_cd_cfopsaida, pro_cd_cstpisentrada, pro_cd_cstpissaida, pro_cd_cstcofinsentrada, pro_cd_cstcofinssaida, "
        "pro_cd_ncm, pro_cd_cest, pro_cd_codnaturezareceita) VALUES (" + std::string(kValoresObrigatorios) + "'" + nome + "', " + e_ + ", " + e_ + ", '" + ativo +
        "', " + std::to_string(externo) + ", '" + barras + "', 1, 12, 0, 1, 2, 3, 4, 3, 4, 500, 600, 700) "
        "RETURNING pro_cd_produto"));
  }
  std::string Campos(std::int64_t p) {
    return Owner(
        "SELECT concat_ws('|', pro_cd_cstsaida, pro_vl_aliquotaicms::numeric(10,2), pro_vl_percentreducaobc::numeric(10,2), "
        "pro_cd_cfopentrada, pro_cd_cfopsaida, pro_cd_cstpisentrada, pro_cd_cstpissaida, pro_cd_cstcofinsentrada, "
        "pro_cd_cstcofinssaida, pro_cd_ncm, pro_cd_cest, pro_cd_codnaturezareceita) FROM public.produto "
        "WHERE pro_cd_produto = " + std::to_string(p));
  }
  static TAtualizacaoDadosImendes Aceito(std::int64_t codigo, std::int64_t base) {
    TAtualizacaoDadosImendes a;
    a.codigo = codigo;
    a.csticms = base + 1;
    a.aliquotaicms = 17;
    a.reducaobcicms = 58.33;
    a.cfopentrada = base + 2;
    a.cfopsaida = base + 3;
    a.cstpiscofinsentrada = base + 4;
    a.cstpiscofinssaida = base + 5;
    a.ncm = base + 6;
    a.cest = base + 7;
    a.naturezareceita = base + 8;
    return a;
  }
  int Pendentes(std::int64_t produto) {
    return std::stoi(Owner("SELECT count(*) FROM public.produto_auditoria_pendente WHERE pap_cd_empresa = " + e_ +
                           " AND pap_cd_produto = " + std::to_string(produto)));
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao_;
  std::int64_t empresa_ = 0;
  std::string e_;
};

TEST_F(AuditoriaDb, AcceptedCodesAreWrittenInOneBatch) {
  const auto a = Produto("CERVEJA", "S"), b = Produto("REFRIGERANTE", "S"), inativo = Produto("VELHO", "N");
  const auto antesInativo = Campos(inativo);
  int ignorados = -1;
  // An empty list changes nothing and succeeds.
  EXPECT_TRUE(TImendes::AtualizaProdutosDadosImendes({}, &ignorados));
  EXPECT_EQ(ignorados, 0);

  auto segundoDeA = Aceito(a, 900);
  const auto antes = qv::platform::httpTrafego();
  ASSERT_TRUE(TImendes::AtualizaProdutosDadosImendes({Aceito(a, 10), Aceito(b, 20), Aceito(inativo, 30), segundoDeA},
                                                     &ignorados));
  // One request reads the products, one carries both updates.
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 2u);
  // PIS and COFINS take the same CSTs; the first record of A wins.
  EXPECT_EQ(Campos(a), "11|17.00|58.33|12|13|14|15|14|15|16|17|18");
  EXPECT_EQ(Campos(b), "21|17.00|58.33|22|23|24|25|24|25|26|27|28");
  EXPECT_EQ(Campos(inativo), antesInativo);
  EXPECT_EQ(ignorados, 0);

  // An NCM the tables lacked (key 0) leaves the stored NCM and is counted.
  auto semNcm = Aceito(a, 40);
  semNcm.ncm = 0;
  semNcm.cest = 0;
  ASSERT_TRUE(TImendes::AtualizaProdutosDadosImendes({semNcm}, &ignorados));
  EXPECT_EQ(Campos(a), "41|17.00|58.33|42|43|44|45|44|45|16|17|48");
  EXPECT_EQ(ignorados, 2);
}

TEST_F(AuditoriaDb, AFailureLeavesEveryProductAsItWas) {
  const auto a = Produto("CERVEJA", "S"), b = Produto("REFRIGERANTE", "S");
  const auto antesA = Campos(a), antesB = Campos(b);
  auto ruim = Aceito(b, 20);
  ruim.aliquotaicms = std::numeric_limits<double>::infinity();
  EXPECT_ANY_THROW(TImendes::AtualizaProdutosDadosImendes({Aceito(a, 10), ruim}));
  EXPECT_EQ(Campos(a), antesA);
  EXPECT_EQ(Campos(b), antesB);
}

TEST_F(AuditoriaDb, PendingProductsAreKeptOncePerCompanyAndProduct) {
  const auto a = Produto("CERVEJA", "S"), b = Produto("REFRIGERANTE", "S");
  std::vector<LinhaAuditoria> linhas(2);
  linhas[0].CODIGO = a;
  linhas[1].CODIGO = b;
  const qv::data::Date primeiro(2024, 12, 16), segundo(2024, 12, 17);
  auto r = AtualizaPendentes(linhas, empresa_, primeiro);
  EXPECT_TRUE(r.gravou) << r.erro;
  EXPECT_EQ(r.enviados, 2);
  EXPECT_EQ(r.pendentes, 2);
  EXPECT_TRUE(linhas.empty());
  // Missed again: still one row each, with the first date; then A is answered and loses its row.
  linhas.resize(2);
  linhas[0].CODIGO = a;
  linhas[0].LOCALIZADORETORNO = "S";
  linhas[1].CODIGO = b;
  r = AtualizaPendentes(linhas, empresa_, segundo);
  EXPECT_TRUE(r.gravou) << r.erro;
  EXPECT_EQ(r.recebidos, 1);
  EXPECT_EQ(r.pendentes, 1);
  EXPECT_EQ(Pendentes(a), 0);
  EXPECT_EQ(Pendentes(b), 1);
  EXPECT_EQ(Owner("SELECT pap_dt_consulta::text FROM public.produto_auditoria_pendente WHERE pap_cd_produto = " +
                  std::to_string(b)),
            "2024-12-16");
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_EQ(linhas[0].CODIGO, a);
  // The index refuses a second row for the same company and product.
  EXPECT_ANY_THROW(Owner("INSERT INTO public.produto_auditoria_pendente (pap_cd_empresa, pap_cd_produto, "
                         "pap_dt_consulta) VALUES (" + e_ + ", " + std::to_string(b) + ", '2024-12-18')"));
}

// Product A (external code 230, invalid EAN) and product B (key 230 here, by its external code's
// digits in the request of A): A's rule reaches A only, and the bulk update leaves B as it was.
TEST_F(AuditoriaDb, ARuleSentUnderAnExternalCodeReachesItsOwnProductOnly) {
  const auto a = Produto("PRODUTO A", "S", 230, "7891234567890");
  const auto b = Produto("PRODUTO B", "S", 231, "7891234567895");
  const auto antesB = Campos(b);
  std::vector<LinhaAuditoria> linhas(2);
  linhas[0].CODIGO = a;
  linhas[0].CODIGOEXTERNO = 230;
  linhas[0].CODBARRAS = "7891234567890";
  linhas[0].DESCRICAO = "PRODUTO A";
  linhas[1].CODIGO = b;
  linhas[1].CODIGOEXTERNO = 231;
  linhas[1].CODBARRAS = "7891234567895";
  linhas[1].DESCRICAO = "PRODUTO B";

  const auto raiz = qv::os::InstallRoot::Caminho();
  for (const char* p : {"Imendes/Log/Envio", "Imendes/Log/Retorno"}) fs::create_directories(raiz / p);
  qvfakes::FakeImendes fake("12345678000190", "senha");
  fake.setRegra("230", {});  // B gets no rule at all
  const int porta = fake.start();
  TAcessoImendes acesso;
  acesso.endpoint = "http://127.0.0.1:" + std::to_string(porta);
  acesso.login = "12345678000190";
  acesso.senha = "senha";
  acesso.cnpj = "12345678000190";
  acesso.uf = "SP";
  TImendes cliente([&] { return acesso; });
  cliente.JsonEnvio = MontaEnvioRegrasFiscais(linhas, acesso, "12.345.678/0001-90", 2);
  std::vector<TProdutoRetornoRegras> retorno;
  std::string erro;
  ASSERT_TRUE(cliente.RegrasFiscais(retorno, erro)) << erro;
  ASSERT_EQ(retorno.size(), 1u);
  TabelasCodigos t;
  t.cst = {{6, "60"}};
  t.ncm = {{90, "22030000"}};
  t.cest = {{91, "0302100"}};
  t.cfop = {{92, "1.403"}, {93, "5.405"}};
  t.cstpis = {{94, "70"}, {95, "04"}};
  AplicaRetorno(linhas, retorno, t, 17);
  EXPECT_EQ(linhas[0].LOCALIZADORETORNO, "S");
  EXPECT_EQ(linhas[1].LOCALIZADORETORNO, "N");
  EXPECT_EQ(linhas[0].NCMAPI, 90);

  const auto r = AtualizaPendentes(linhas, empresa_, qv::data::Date(2024, 12, 16));
  ASSERT_TRUE(r.gravou) << r.erro;
  EXPECT_EQ(Pendentes(b), 1);
  std::vector<TAtualizacaoDadosImendes> marcados;
  for (const auto& l : linhas) marcados.push_back(AtualizacaoDaLinha(l));
  ASSERT_TRUE(TImendes::AtualizaProdutosDadosImendes(marcados));
  EXPECT_EQ(Campos(b), antesB);
  EXPECT_EQ(Campos(a), "6|18.00|0.00|92|93|94|95|94|95|90|91|700");
  fake.stop();
}

}  // namespace
}  // namespace qv::arquivosfiscais
