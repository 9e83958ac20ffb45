#include "server/TenanciaResource.h"
#include "server/tests/ServerClient.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

using qvtest::ServerClient;

// Documents of their own per test: a CNPJ group on tenant 7, a farmer by CPF and rural
// inscription, and a company known only from the register of other servers.
class TenanciaResource : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env);
    client = std::make_unique<ServerClient>(*env);
    const int n = static_cast<int>(qvtest::uniqueNumber() % 1000000);
    char raiz[16];
    std::snprintf(raiz, sizeof raiz, "91%06d", n);
    root = raiz;
    cnpjMascara = root.substr(0, 2) + "." + root.substr(2, 3) + "." + root.substr(5, 3) + "/0001-01";
    cpf = "9" + std::string(raiz).substr(2) + "0000";
    const std::string e = std::to_string(900000 + n);
    // Companies of no network, as the tenancy register holds them: written as the schema owner, since
    // a session writes only its own network's companies.
    std::string script;
    for (const auto& sql : std::vector<std::string>{"DELETE FROM public.empresa WHERE emp_cd_empresa IN (" + e + ", " + e + "1)",
         "DELETE FROM public.tenancia_documento WHERE ten_ds_documento IN ('" + root + "000299', '" + cpf + "')",
         "INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_ds_cnpj, emp_cd_grupo_tenante) VALUES (" + e +
             ", 'G', '" + cnpjMascara + "', 7)",
         "INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_ds_cnpj, emp_ds_inscricao_rural, emp_cd_grupo_tenante) VALUES (" + e +
             "1, 'F', '" + cpf.substr(0, 3) + "." + cpf.substr(3, 3) + "." + cpf.substr(6, 3) + "-" + cpf.substr(9) +
             "', '12.345', 8)",
         "INSERT INTO public.tenancia_documento (ten_ds_documento, ten_cd_tenante) VALUES ('" + root + "000299', 5)"})
      script += sql + ";";
    qvtest::ownerSql(*env, script);
  }

  const qvtest::ServerEnv* env = nullptr;
  std::unique_ptr<ServerClient> client;
  std::string root, cnpjMascara, cpf;
};

TEST_F(TenanciaResource, FindsTheTenantByDocumentRootOrCpfWithRuralInscription) {
  struct Case {
    std::string recurso;
    int status, tenante;
  } cases[] = {
      {"servidor_empresa/documento/" + root + "000101", 200, 7},
      {"servidor_empresa/documento/" + root, 200, 7},              // the group's root
      {"servidor_empresa/documento/" + root + "000299", 200, 5},   // known from the register
      {"servidor_empresa/documento/" + root + "000380", 404, 0},
      {"servidor_empresa/documento/" + cpf + "?IR=12345", 200, 8},
      {"servidor_empresa/documento/" + cpf + "?IR=99999", 404, 0},
      {"servidor_empresa/documento/x'%20OR%20'1'='1", 404, 0},     // only its digits count
  };
  for (const auto& c : cases) {
    auto a = client->get(c.recurso);
    EXPECT_EQ(a.status, c.status) << c.recurso << " " << a.body.dump();
    if (c.status == 200) {
      EXPECT_EQ(a.body["tenante"], c.tenante) << c.recurso;
    }
  }
}

TEST_F(TenanciaResource, NewCustomersGoToATenantThatHasAServer) {
  auto a = client->get("servidor_tenante/cadastroempresa");
  ASSERT_EQ(a.status, 200);
  auto servidores = client->consulta({"SELECT count(*) FROM public.servidor_aplicacao WHERE codigo_tenante = " +
                                      a.body.dump()});
  EXPECT_GE(servidores.body["resultados"][0]["linhas"][0][0].get<int>(), 1) << a.body.dump();
}
