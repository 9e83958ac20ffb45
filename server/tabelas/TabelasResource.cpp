#include "server/tabelas/TabelasResource.h"

#include "platform/data/Base64.h"
#include "server/Database.h"
#include "server/Requests.h"
#include "server/ServerConfig.h"
#include "server/tabelas/TabelasOficiais.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "compile with the flags of pkg-config cpp-httplib"
#endif
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace qvserver::tabelas {

namespace detail_recurso {

using nlohmann::json;

// The logged user may load: the server is its owner's, the session is of the network that operates
// the installation (the server's record of it, never the request's word), and the user holds the
// right and is not deleted. Answers the refusal's text, empty when it may. The tables are every
// company's: a right another network gives its own users reaches none of them.
std::string Recusa(TabelasServices& s, const SessionLogin& login) {
  if (!s.config.tablesFromProgram)
    return "Este servidor atende empresas de vários clientes: as tabelas oficiais dele são carregadas pelo seu "
           "administrador, com o comando quorvane-server carrega-tabela.";
  if (s.config.operatorNetwork <= 0 || login.rede != s.config.operatorNetwork)
    return "As tabelas oficiais são de todas as empresas deste servidor: só a rede que opera a instalação as carrega "
           "pelo programa (rede_operadora em server.json), ou o seu administrador, com o comando quorvane-server "
           "carrega-tabela.";
  const auto r = s.owner.consulta(
      {{"SELECT EXISTS (SELECT FROM public.sistema_permissao p JOIN public.usuario u ON u.usu_cd_usuario = p.spe_cd_usuario "
        "JOIN public.empresa e ON e.emp_cd_empresa = u.usu_cd_empresa "
        "WHERE p.spe_cd_usuario = " + std::to_string(login.usuario) + " AND u.usu_cd_empresa = " +
            std::to_string(login.empresa) + " AND e.emp_cd_rede = " + std::to_string(s.config.operatorNetwork) +
            " AND p.spe_cd_modulo = " + std::to_string(kJanela) + " AND p.spe_cd_rotina = " + std::to_string(kCarregar) +
            " AND p.spe_fl_permissao = 1 AND coalesce(u.usu_fl_excluido, 'N') <> 'S')",
        false}});
  if (r[0]["linhas"][0][0] != true) return "Seu usuário não tem permissão para carregar as tabelas oficiais.";
  return {};
}

}  // namespace detail_recurso

void registerTabelasResource(httplib::Server& http, const std::string& prefix, TabelasServices s) {
  using namespace detail_recurso;

  // {} -> {"tabelas":[{"nome","descricao","formatos","carga","programa"(bool: the program ships a copy),
  //  "ultima":{"quando","origem","arquivo","lidas","incluidas","alteradas","retiradas"}|null}],
  //  "pode_carregar":bool,"motivo":text,"avisos":[text: a rate of the IBS or the CBS no act fixed yet]}:
  //  a logged session.
  http.Post(prefix + "tabelas/lista", [s](const httplib::Request& req, httplib::Response& res) mutable {
    s.guard(req, res, [&] {
      const auto login = s.sessions.login(sessionOf(res));
      if (!login) return sendJson(res, 403, {{"erro", "Entre no sistema para ver as tabelas oficiais."}});
      // A window's load shows its file's name only where the operating network made it: a name another
      // network typed (before its loads were refused) reaches no other company.
      const auto ultimas = s.owner.consulta(
          {{"SELECT DISTINCT ON (c.cto_ds_tabela) c.cto_ds_tabela, to_char(c.cto_dh_carga AT TIME ZONE 'America/Sao_Paulo', "
            "'DD/MM/YYYY HH24:MI'), c.cto_fl_origem, CASE WHEN c.cto_fl_origem <> 'janela' OR EXISTS (SELECT FROM "
            "public.empresa e WHERE e.emp_cd_empresa = c.cto_cd_empresa AND e.emp_cd_rede = " +
                std::to_string(s.config.operatorNetwork) + ") THEN c.cto_ds_arquivo END, c.cto_nr_lidas, c.cto_nr_incluidas, "
            "c.cto_nr_alteradas, c.cto_nr_retiradas FROM sigilo.carga_tabela_oficial c ORDER BY c.cto_ds_tabela, c.cto_cd_carga DESC",
            false}});
      std::map<std::string, json> porTabela;
      for (const auto& l : ultimas[0]["linhas"])
        porTabela[l[0].get<std::string>()] = {{"quando", l[1]},    {"origem", l[2]},    {"arquivo", l[3]}, {"lidas", l[4]},
                                              {"incluidas", l[5]}, {"alteradas", l[6]}, {"retiradas", l[7]}};
      json lista = json::array();
      for (const auto& t : Tabelas()) {
        const auto it = porTabela.find(std::string(t.nome));
        lista.push_back({{"nome", t.nome},
                         {"descricao", t.descricao},
                         {"formatos", t.formatos},
                         {"carga", t.carga},
                         {"programa", !t.arquivo.empty()},
                         {"ultima", it == porTabela.end() ? json() : it->second}});
      }
      const std::string motivo = Recusa(s, *login);
      sendJson(res, 200, {{"tabelas", lista}, {"pode_carregar", motivo.empty()}, {"motivo", motivo},
                          {"avisos", AliquotasQueFaltam(s.owner)}});
    });
  });

  // {"tabela":"CFOP","arquivo":"cfop.csv","conteudo":Base64 of the file's bytes} ->
  // 200 {"tabela","lidas","alvos":[{"alvo","incluidas","alteradas","retiradas"}]}; a file refused:
  // 422 {"erro": "Linha 12: ...", "linha": 12}, nothing changed; 403 without the right, or on a
  // server whose tables its administrator loads.
  http.Post(prefix + "tabelas/carga", [s](const httplib::Request& req, httplib::Response& res) mutable {
    s.guard(req, res, [&] {
      const auto login = s.sessions.login(sessionOf(res));
      if (!login) return sendJson(res, 403, {{"erro", "Entre no sistema para carregar uma tabela oficial."}});
      if (const std::string motivo = Recusa(s, *login); !motivo.empty()) return sendJson(res, 403, {{"erro", motivo}});
      const auto body = parseBody(req.body);
      const std::string tabela = textMember(body, "tabela");
      if (!BuscaTabela(tabela)) throw std::invalid_argument("tabela oficial desconhecida: " + tabela);
      const auto conteudo = qv::data::base64::Decode(textMember(body, "conteudo"));
      if (!conteudo) throw std::invalid_argument("o conteúdo do arquivo não veio em Base64");
      Lida lida;
      try {
        lida = Le(tabela, body.value("arquivo", std::string()), *conteudo);
      } catch (const ArquivoRecusado& e) {
        return sendJson(res, 422, {{"erro", e.what()}, {"linha", e.linha}});
      }
      Resultado r;
      try {
        r = Carrega(s.owner, lida, Origem::Janela, login->usuario, login->empresa);
      } catch (const StatementError& e) {
        if (e.sqlState != "QV422") throw;
        return sendJson(res, 422, {{"erro", e.what()}, {"linha", 0}});
      }
      json alvos = json::array();
      for (const auto& a : r.alvos)
        alvos.push_back({{"alvo", a.alvo}, {"incluidas", a.incluidas}, {"alteradas", a.alteradas}, {"retiradas", a.retiradas}});
      sendJson(res, 200, {{"tabela", lida.tabela}, {"lidas", lida.registros}, {"alvos", alvos}});
    });
  });
}

}  // namespace qvserver::tabelas
