// The requests each action of the main road of a sale sends, counted in the client (every HTTP request,
// the authority's included). An action that sends more than it does now fails here, named: a request
// added to a chain or a look-up read again shows up before it reaches a slow link.
#include <gtest/gtest.h>

#include "sales/tests/CaminhoPrincipal.h"

using namespace qvcaminho;

TEST(CaminhoPrincipal, NoActionOfTheRoadSendsMoreRequestsThanItsCount) {
  QV_REQUIRE_SERVER(env);
  static Ambiente& a = *new Ambiente(*env);
  const std::filesystem::path raiz = a.con.root;
  std::map<std::string, std::uint64_t> contagem;
  const auto mede = [&](const char* nome, const std::function<void()>& faz) {
    const auto antes = qv::platform::httpTrafego();
    qv::core::TDAOConexao::NovaAcao();
    faz();
    contagem[nome] = (qv::platform::httpTrafego() - antes).requisicoes;
  };
  // The first walk reads what a session keeps (tax tables, configuration) once; the second is the one
  // a user walks all day.
  ASSERT_EQ(PercorreCaminho(a, mede), "");
  contagem.clear();
  ASSERT_EQ(PercorreCaminho(a, mede), "");
  // One request a press. "cliente" is one: Inserir's default note comes from the company configuration
  // the session keeps, checked against the version the last answer brought, and the customer's code
  // is the request. The steps of two presses take two: "fatura" and "recebe_titulo" (the
  // receipt screen opened, then its "Receber"/"Gravar", whose reads came with the opening). "nfe_grava"
  // sends the number read when the note was built in its chain. "nfe_envia": the note's read, its key and signed
  // text kept before they travel, the authority's 3 (status, the lot, its receipt) and the answer's save.
  const std::vector<std::pair<const char*, std::uint64_t>> teto = {
      {"abre_pessoas", 1}, {"abre_produtos", 1}, {"abre_pedidos", 0}, {"cliente", 1},      {"itens_20", 20},
      {"grava_pedido", 1}, {"fatura", 2},       {"nfe_gera", 1},     {"nfe_grava", 1},     {"nfe_envia", 6},
      {"nfe_imprime", 1},  {"abre_receber", 1},  {"recebe_titulo", 2}, {"abre_fecha_caixa", 1}};
  for (const auto& [passo, maximo] : teto) {
    ASSERT_TRUE(contagem.count(passo)) << passo << " was not walked";
    EXPECT_LE(contagem[passo], maximo) << passo;
  }
  EXPECT_EQ(contagem.size(), teto.size()) << "every step of the road has its count";
  std::filesystem::remove_all(raiz);
}
