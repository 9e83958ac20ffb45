#include "server/LoginAdministrador.h"

#include "platform/text/PasswordHash.h"
#include "server/Database.h"
#include "server/Requests.h"
#include "server/Sessions.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "compile with the flags of pkg-config cpp-httplib"
#endif
#include <httplib.h>

#include <stdexcept>

namespace qvserver {

namespace loginadmdetail {

using namespace logindetail;

// The window and action of the permission catalogue that let a user change users.
constexpr int kJanelaUsuarios = 603;
constexpr int kAcaoAlterar = 3;

// The credential tables by kind: the login password or the cancellation one.
const char* tabelaCredencial(const std::string& tipo) {
  if (tipo.empty() || tipo == "acesso") return "sigilo.usuario_credencial";
  if (tipo == "cancelamento") return "sigilo.usuario_credencial_cancelamento";
  throw std::invalid_argument("tipo de senha desconhecido");
}

bool podeAlterarUsuarios(Database& db, const std::string& usuario) {
  auto r = db.consulta({{"SELECT 1 FROM public.sistema_permissao WHERE spe_cd_usuario = " + usuario +
                             " AND spe_cd_modulo = " + std::to_string(kJanelaUsuarios) +
                             " AND spe_cd_rotina = " + std::to_string(kAcaoAlterar) + " AND spe_fl_permissao = 1 LIMIT 1",
                         false}});
  return !r[0]["linhas"].empty();
}

std::string textoOpcional(const nlohmann::json& body, const char* nome) {
  return body.contains(nome) && body[nome].is_string() ? body[nome].get<std::string>() : std::string();
}

}  // namespace loginadmdetail

void registerLoginAdministrador(httplib::Server& http, const std::string& prefix, Database& db, GuardFn guard,
                                Sessions& sessions, logindetail::WaitFn mustWait, logindetail::FailFn failed,
                                logindetail::UserKeyFn userKey) {
  using namespace loginadmdetail;

  // {"empresa":n,"login":"...","senha":"...","tipo":"acesso"|"cancelamento",
  //  "administrador":{"login":"...","senha":"..."}} -> {"ok":true}. The administrator is the logged
  // user: their own password is checked (wrong ones count as guesses, 403), the caller's session must
  // be theirs in that company (403), and so is their grant to change users (403); the user changed
  // must be of the same company (404 otherwise).
  http.Post(prefix + "login/senha/administrador", [&db, guard, &sessions, mustWait, failed, userKey](
                                                      const httplib::Request& req, httplib::Response& res) {
    guard(req, res, [&] {
      auto body = parseBody(req.body);
      const std::int64_t empresa = intMember(body, "empresa");
      const std::string login = textMember(body, "login");
      const std::string senha = trim(textMember(body, "senha"));
      const char* tabela = tabelaCredencial(textoOpcional(body, "tipo"));
      if (senha.empty()) throw std::invalid_argument("a senha não pode ficar em branco");
      if (!body.contains("administrador") || !body["administrador"].is_object())
        throw std::invalid_argument("faltam os dados do administrador");
      const auto& adm = body["administrador"];
      const std::string admLogin = textMember(adm, "login");
      const std::string admSenha = trim(textMember(adm, "senha"));
      const std::string key = userKey(empresa, admLogin);
      if (mustWait(req, res, key)) return;
      auto admRow = findUser(db, empresa, admLogin);
      const std::string stored = admRow.is_null() ? std::string() : cell(admRow[6]);
      const bool confere = senhaConfere(admSenha, stored);
      if (admRow.is_null() || !confere || cell(admRow[4]) == "N") {
        failed(req, key);
        return sendJson(res, 403, {{"erro", "a senha do usuário logado não confere"}});
      }
      // The administrator and the company are those of the caller's own login, as the session
      // records them: a user row anyone may write says nothing about who is asking.
      const auto logado = sessions.login(sessionOf(res));
      if (!logado || logado->usuario != admRow[0].get<std::int64_t>() || logado->empresa != empresa)
        return sendJson(res, 403, {{"erro", "entre no sistema com o usuário que vai alterar a senha"}});
      if (!podeAlterarUsuarios(db, admRow[0].dump()))
        return sendJson(res, 403, {{"erro", "o usuário logado não tem permissão para alterar usuários"}});
      auto row = findUser(db, empresa, login);
      if (row.is_null()) return sendJson(res, 404, {{"erro", "usuário não encontrado"}});
      WriteContext ctx;
      ctx.empresa = empresa;
      ctx.usuario = admRow[0].get<std::int64_t>();
      ctx.modulo = "login/senha";
      // The user's sessions end with a new login password; the administrator's own goes on.
      ctx.sessao = sessionHash(sessionOf(res));
      db.executa({{std::string("INSERT INTO ") + tabela + " (usu_cd_usuario, cre_ds_hash, cre_dt_alteracao) VALUES (" +
                       row[0].dump() + ", " + sqlLiteral(qv::text::hashPassword(senha)) +
                       ", now()) ON CONFLICT (usu_cd_usuario) DO UPDATE SET cre_ds_hash = EXCLUDED.cre_ds_hash, "
                       "cre_dt_alteracao = now()",
                   true}},
                 ctx);
      sendJson(res, 200, {{"ok", true}});
    });
  });

  // {"empresa":n,"login":"...","senha":"..."} -> {"ok":true|false}: whether the user may cancel
  // ("Permite Cancelamento") and the cancellation password is theirs.
  http.Post(prefix + "login/cancelamento/verifica", [&db, guard, mustWait, failed, userKey](
                                                        const httplib::Request& req, httplib::Response& res) {
    guard(req, res, [&] {
      auto body = parseBody(req.body);
      const std::int64_t empresa = intMember(body, "empresa");
      const std::string login = textMember(body, "login");
      const std::string senha = trim(textMember(body, "senha"));
      const std::string key = userKey(empresa, login);
      if (mustWait(req, res, key)) return;
      auto row = findUser(db, empresa, login);
      std::string stored;
      bool permite = false;
      if (!row.is_null()) {
        auto r = db.consulta({{"SELECT c.cre_ds_hash, u.usu_fl_permite_cancelamento FROM public.usuario u "
                               "LEFT JOIN sigilo.usuario_credencial_cancelamento c ON c.usu_cd_usuario = u.usu_cd_usuario "
                               "WHERE u.usu_cd_usuario = " + row[0].dump(),
                               false}});
        if (!r[0]["linhas"].empty()) {
          stored = cell(r[0]["linhas"][0][0]);
          permite = cell(r[0]["linhas"][0][1]) == "S";
        }
      }
      const bool ok = senhaConfere(senha, stored) && permite && cell(row[4]) != "N";
      if (!ok) failed(req, key);
      sendJson(res, 200, {{"ok", ok}});
    });
  });

  // {"empresa":n,"login":"..."} -> {"ok":true}: every login token the user's workstations hold
  // stops holding (a lost workstation, a former employee's). By the user's own session, or by the
  // session of a user of the company who may change users; anyone else is refused alike, whether
  // the login exists or not.
  http.Post(prefix + "login/fichas/revoga", [&db, guard, &sessions](const httplib::Request& req,
                                                                    httplib::Response& res) {
    guard(req, res, [&] {
      auto body = parseBody(req.body);
      const std::int64_t empresa = intMember(body, "empresa");
      const std::string login = textMember(body, "login");
      const auto logado = sessions.login(sessionOf(res));
      auto row = logado && logado->empresa == empresa ? findUser(db, empresa, login) : nlohmann::json();
      const bool proprio = !row.is_null() && row[0].get<std::int64_t>() == logado->usuario;
      if (row.is_null() || (!proprio && !podeAlterarUsuarios(db, std::to_string(logado->usuario))))
        return sendJson(res, 403, {{"erro", "entre no sistema como este usuário, ou como quem pode alterar usuários, "
                                            "para revogar as fichas das estações"}});
      WriteContext ctx;
      ctx.empresa = empresa;
      ctx.usuario = logado->usuario;
      ctx.modulo = "login/fichas";
      ctx.sessao = sessionHash(sessionOf(res));
      db.executa({{"UPDATE sigilo.usuario_credencial SET cre_nr_fichas = cre_nr_fichas + 1 WHERE usu_cd_usuario = " +
                       row[0].dump(),
                   false}},
                 ctx);
      sendJson(res, 200, {{"ok", true}});
    });
  });
}

}  // namespace qvserver
