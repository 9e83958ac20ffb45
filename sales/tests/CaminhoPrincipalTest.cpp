// The requests each action of the main road of a sale sends, counted in the client (every HTTP request,
// the authority's included). An action that sends more than it does now fails here, named: a request
// added to a chain or a look-up read again shows up before it reaches a slow link.
#include <gtest/gtest.h>

#include "sales/tests/CaminhoPrincipal.h"

using namespace qvcaminho;

namespace {

// One environment for the file's tests, as one workstation's session; its scratch installation goes
// with the program. A test that leaves windows open (a note being typed) closes them, saying yes to
// losing what was typed.
Ambiente& Caminho(const qvtest::ServerEnv& env) {
  static Ambiente& a = *new Ambiente(env);
  static const struct Apaga {
    std::filesystem::path raiz;
    ~Apaga() {
      std::error_code e;
      std::filesystem::remove_all(raiz, e);
    }
  } apaga{a.con.root};
  return a;
}

void FechaJanelas(Ambiente& a) {
  for (int i = 0; i < 4; ++i) a.Ui().answer(true);
  qv::core::gui::API::FechaAllForms();
  QApplication::processEvents();
  a.Ui().clear();
}

}  // namespace

TEST(CaminhoPrincipal, NoActionOfTheRoadSendsMoreRequestsThanItsCount) {
  QV_REQUIRE_SERVER(env);
  Ambiente& a = Caminho(*env);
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
  // is the request. "fatura" is its save, and the order list read again once its dialog hands the keys
  // back to the order window: what the billing reads came in the order's save, which its own save checks
  // against the order's state, and the list shows the order billed. "recebe_titulo" is its save alone:
  // the receipt screen opens from the list's row (the title's state, its slips, the customer's credit)
  // and the accounts the window opened with, and the save has the server check the title is still as
  // listed. "nfe_gera" reads the order, then its products' IBS/CBS codes for every line at once (the
  // order's items do not carry them). "nfe_grava" sends the number read when the note was built in its
  // chain, and reads what sending it reads. "nfe_envia": its key and signed text kept before they travel
  // (carrying the note's state back), the authority's 3 (status, the lot, its receipt) and the answer's
  // save.
  const std::vector<std::pair<const char*, std::uint64_t>> teto = {
      {"abre_pessoas", 1}, {"abre_produtos", 1}, {"abre_pedidos", 0}, {"cliente", 1},      {"itens_20", 20},
      {"grava_pedido", 1}, {"fatura", 2},       {"nfe_gera", 2},     {"nfe_grava", 1},     {"nfe_envia", 5},
      {"nfe_imprime", 1},  {"abre_receber", 1},  {"recebe_titulo", 1}, {"abre_fecha_caixa", 1}};
  for (const auto& [passo, maximo] : teto) {
    ASSERT_TRUE(contagem.count(passo)) << passo << " was not walked";
    EXPECT_LE(contagem[passo], maximo) << passo;
  }
  EXPECT_EQ(contagem.size(), teto.size()) << "every step of the road has its count";
  FechaJanelas(a);
}

// Billing takes what the order's save read for it (the save's request carries it), so its own save
// carries the order's state back: another workstation that changes the order between the save and the
// billing's "Receber", or bills it first, has this billing refused in Portuguese with nothing of it
// written (no title, no reserve, the order as the other left it) and nothing billed twice.
TEST(CaminhoPrincipal, ABillingRefusesAnOrderAnotherWorkstationChangedAfterItsSave) {
  QV_REQUIRE_SERVER(env);
  Ambiente& a = Caminho(*env);
  struct Caso {
    const char* nome;
    // The other workstation's statements, on the order's key.
    std::vector<std::string> outra;
    const char* mensagem;
    const char* financeiro;  // the order's financial state afterwards
    const char* titulos;     // its titles afterwards
  };
  const std::vector<Caso> casos = {
      {"um item mudado",
       {"UPDATE pedido_item SET pei_vl_quantidade = 2 WHERE pei_cd_pedidoitem = (SELECT min(pei_cd_pedidoitem) FROM "
        "pedido_item WHERE pei_cd_pedido = {k})",
        "UPDATE pedido SET ped_vl_valorbruto = ped_vl_valorbruto + 10, ped_vl_valorliquido = ped_vl_valorliquido + 10 "
        "WHERE ped_cd_pedido = {k}"},
       "Pedido alterado por outra estação depois de lido (itens, valores ou situação). Nada foi gravado: pesquise-o "
       "novamente.",
       "N", "0"},
      {"faturado na outra",
       {"INSERT INTO titulo_receber (tre_cd_empresa, tre_cd_cliente, tre_dt_vencimento, tre_vl_titulo_receber, "
        "tre_ds_numero_titulo, tre_fl_status, tre_cd_documentogerador, tre_fl_tipodocumento) SELECT ped_cd_empresa, "
        "ped_cd_destinatario, current_date + 30, ped_vl_valorliquido, 'OUTRA', 'A', ped_cd_pedido, '3' FROM pedido "
        "WHERE ped_cd_pedido = {k}",
        "UPDATE pedido SET ped_fl_statusfinanceiro = 'R' WHERE ped_cd_pedido = {k}"},
       "Pedido já recebido. Não é possível efetuar o faturamento.", "R", "1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    std::string pedido;
    const auto entre = [&](const std::string& passo) {
      if (passo != "grava_pedido") return;
      pedido = std::to_string(a.Ultimo("pedido", "ped"));
      for (std::string sql : c.outra) {
        for (std::size_t p; (p = sql.find("{k}")) != std::string::npos;) sql.replace(p, 3, pedido);
        a.Dono(sql);
      }
    };
    // Each step a press of the user's, as in the program.
    const auto passo = [](const char*, const std::function<void()>& faz) {
      qv::core::TDAOConexao::NovaAcao();
      faz();
    };
    const std::string falha = PercorreCaminho(a, passo, entre);
    ASSERT_FALSE(pedido.empty());
    // The road stops where the order's state no longer lets it go on; the billing said why.
    EXPECT_NE(falha.find(c.mensagem), std::string::npos) << falha;
    EXPECT_EQ(a.Dono("SELECT ped_fl_statusfinanceiro FROM pedido WHERE ped_cd_pedido = " + pedido), c.financeiro);
    EXPECT_EQ(a.Dono("SELECT count(*) FROM titulo_receber WHERE tre_cd_documentogerador = " + pedido), c.titulos);
    EXPECT_EQ(a.Dono("SELECT count(*) FROM estoque_movimento_reserva WHERE emr_cd_documento_origem = " + pedido +
                     " AND emr_cd_tipo_doc_origem = 1"),
              "0");
  }
  FechaJanelas(a);
}

// The sending takes what the note's save read for it, so its first save (the key and the signed text,
// kept before they travel) carries the note's state back: a note another workstation changed or sent
// between the save and "Envio Simplificado" is refused in Portuguese before anything travels to the
// authority, nothing of this sending written and the note as the other left it.
TEST(CaminhoPrincipal, ASendingRefusesANoteAnotherWorkstationChangedAfterItsSave) {
  QV_REQUIRE_SERVER(env);
  Ambiente& a = Caminho(*env);
  struct Caso {
    const char* nome;
    const char* outra;   // the other workstation's statement, on the note's key
    const char* status;  // the note's status afterwards; empty: as the save left it
  };
  const std::vector<Caso> casos = {
      {"natureza mudada", "UPDATE nfe SET nfe_ds_naturezaoperacao = 'REMESSA' WHERE nfe_cd_nfe = {k}", ""},
      {"cancelada na outra", "UPDATE nfe SET nfe_fl_status = 'C' WHERE nfe_cd_nfe = {k}", "C"},
  };
  // The session's first walk reads what it keeps; the cases walk as a user does all day.
  ASSERT_EQ(PercorreCaminho(a, [](const char*, const std::function<void()>& faz) {
              qv::core::TDAOConexao::NovaAcao();
              faz();
            }), "");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    std::string nota, status;
    std::uint64_t requisicoesDoEnvio = 0;
    const auto passo = [&](const char* nome, const std::function<void()>& faz) {
      qv::core::TDAOConexao::NovaAcao();
      const auto antes = qv::platform::httpTrafego();
      faz();
      if (std::string(nome) == "nfe_envia") requisicoesDoEnvio = (qv::platform::httpTrafego() - antes).requisicoes;
    };
    const auto entre = [&](const std::string& p) {
      if (p != "nfe_grava") return;
      nota = std::to_string(a.Ultimo("nfe", "nfe"));
      status = a.Dono("SELECT nfe_fl_status FROM nfe WHERE nfe_cd_nfe = " + nota);
      std::string sql = c.outra;
      sql.replace(sql.find("{k}"), 3, nota);
      a.Dono(sql);
      if (*c.status) status = c.status;
    };
    const std::string falha = PercorreCaminho(a, passo, entre);
    ASSERT_FALSE(nota.empty()) << falha;
    EXPECT_EQ(falha.rfind("nfe_envia: a NF-e não foi autorizada", 0), 0u) << falha;
    EXPECT_NE(falha.find("NF-e alterada por outra estação depois de lida (itens, valores ou situação). Nada foi "
                         "enviado: pesquise-a novamente."),
              std::string::npos)
        << falha;
    // The refused save and the list read again after it: none of the authority's three.
    EXPECT_LE(requisicoesDoEnvio, 2u);
    EXPECT_EQ(a.Dono("SELECT nfe_fl_status FROM nfe WHERE nfe_cd_nfe = " + nota), status);
    EXPECT_EQ(a.Dono("SELECT coalesce(nfe_ds_chaveacesso, '') || coalesce(nfe_ds_protocolo, '') FROM nfe "
                     "WHERE nfe_cd_nfe = " + nota),
              "");
    EXPECT_EQ(a.Dono("SELECT count(*) FROM estoque_movimento WHERE esm_cd_documento_origem = " + nota), "0");
  }
  FechaJanelas(a);
}

// The receipt is saved from the list's row with nothing read when its screen opens, so its save carries
// the title's state as listed: another workstation that edits or receives the open title between the
// window's list and "Receber" has this receipt refused in Portuguese, naming what changed, with nothing of
// it written (no cash movement, no credit, the title as the other left it, never received twice).
TEST(CaminhoPrincipal, AReceiptRefusesATitleAnotherWorkstationChangedAfterTheList) {
  QV_REQUIRE_SERVER(env);
  Ambiente& a = Caminho(*env);
  struct Caso {
    const char* nome;
    const char* outra;     // the other workstation's statement, on the title's key
    const char* mensagem;  // {n} the title's number, {v} its value as listed, {w} as the other left it
  };
  const std::vector<Caso> casos = {
      {"valor mudado",
       "UPDATE titulo_receber SET tre_vl_titulo_receber = tre_vl_titulo_receber + 10 WHERE tre_cd_titulo_receber = {k}",
       "Título {n} alterado por outra estação depois de listado: valor de R$ {v} para R$ {w}. Nada foi gravado: "
       "pesquise-o novamente."},
      {"vencimento mudado",
       "UPDATE titulo_receber SET tre_dt_vencimento = tre_dt_vencimento + 7 WHERE tre_cd_titulo_receber = {k}",
       "Título {n} alterado por outra estação depois de listado (vencimento, desconto, descrição ou outros dados). "
       "Nada foi gravado: pesquise-o novamente."},
      {"recebido na outra",
       "UPDATE titulo_receber SET tre_fl_status = 'R', tre_dt_recebimento = current_date, tre_vl_recebido = "
       "tre_vl_titulo_receber WHERE tre_cd_titulo_receber = {k}",
       "Título {n} recebido por outra estação depois de listado. Nada foi gravado: pesquise-o novamente."},
  };
  // The session's first walk reads what it keeps; the cases walk as a user does all day.
  const auto passo = [](const char*, const std::function<void()>& faz) {
    qv::core::TDAOConexao::NovaAcao();
    faz();
  };
  ASSERT_EQ(PercorreCaminho(a, passo), "");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    std::string titulo, numero, listado, depois;
    const auto entre = [&](const std::string& p) {
      if (p != "abre_receber") return;
      titulo = std::to_string(a.Ultimo("titulo_receber", "tre"));
      const auto valor = [&] {
        return a.Dono("SELECT replace(to_char(tre_vl_titulo_receber, 'FM999999990.00'), '.', ',') FROM titulo_receber "
                      "WHERE tre_cd_titulo_receber = " + titulo);
      };
      numero = a.Dono("SELECT tre_ds_numero_titulo FROM titulo_receber WHERE tre_cd_titulo_receber = " + titulo);
      listado = valor();
      std::string sql = c.outra;
      sql.replace(sql.find("{k}"), 3, titulo);
      a.Dono(sql);
      depois = valor();
    };
    const std::string falha = PercorreCaminho(a, passo, entre);
    ASSERT_FALSE(titulo.empty()) << falha;
    std::string mensagem = c.mensagem;
    for (const auto& [marca, valor] : {std::pair{"{n}", numero}, {"{v}", listado}, {"{w}", depois}})
      if (const auto p = mensagem.find(marca); p != std::string::npos) mensagem.replace(p, 3, valor);
    EXPECT_EQ(falha.rfind("recebe_titulo: o título não foi recebido", 0), 0u) << falha;
    EXPECT_NE(falha.find(mensagem), std::string::npos) << falha;
    EXPECT_EQ(a.Dono("SELECT count(*) FROM conta_movimento WHERE com_fl_doc_origem = 'N' AND com_cd_doc_origem = " +
                     titulo),
              "0");
    EXPECT_EQ(a.Dono("SELECT count(*) FROM pessoa_credito WHERE pcr_cd_tipo_doc_origem = 1 AND "
                     "pcr_cd_documento_origem = " + titulo),
              "0");
    // As the other left it: open and unchanged by this receipt, or received once, by the other.
    EXPECT_EQ(a.Dono("SELECT tre_fl_status || ' ' || coalesce(tre_cd_usuario_recebimento::text, '-') FROM "
                     "titulo_receber WHERE tre_cd_titulo_receber = " + titulo),
              std::string(c.nome) == "recebido na outra" ? "R -" : "A -");
    EXPECT_EQ(a.Dono("SELECT count(*) FROM titulo_receber r JOIN titulo_receber t ON t.tre_cd_titulo_receber = " +
                     titulo + " WHERE r.tre_cd_cliente = t.tre_cd_cliente AND r.tre_cd_documentogerador = "
                              "t.tre_cd_documentogerador AND r.tre_cd_titulo_receber > t.tre_cd_titulo_receber"),
              "0")
        << "no remainder of a partial receipt";
    // The refused receipt's screen is left as the user would leave it: the window closed.
    FechaJanelas(a);
  }
}
