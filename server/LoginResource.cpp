#include "server/LoginResource.h"

#include "server/Database.h"
#include "server/PasswordHash.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "compile with the flags of pkg-config cpp-httplib"
#endif
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace qvserver {

namespace logindetail {

void answer(httplib::Response& res, int status, const nlohmann::json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json; charset=utf-8");
}

std::string trim(const std::string& s) {
  const char* blanks = " \t\r\n";
  auto b = s.find_first_not_of(blanks);
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

std::string textMember(const nlohmann::json& body, const char* name) {
  if (!body.contains(name) || !body[name].is_string())
    throw std::invalid_argument(std::string("falta o campo de texto \"") + name + "\"");
  return body[name].get<std::string>();
}

std::int64_t intMember(const nlohmann::json& body, const char* name) {
  if (!body.contains(name) || !body[name].is_number_integer())
    throw std::invalid_argument(std::string("falta o campo inteiro \"") + name + "\"");
  return body[name].get<std::int64_t>();
}

std::string cell(const nlohmann::json& v) {
  if (v.is_null()) return {};
  if (v.is_string()) return v.get<std::string>();
  return v.dump();
}

// A hash that matches nothing, checked when no user was found so that an unknown login costs as
// much time as a wrong password and does not show which logins exist.
const std::string& dummyHash() {
  static const std::string h = hashPassword("quorvane-sem-usuario");
  return h;
}

// The user row of a login: active or not, deleted ones left out. Login and company as the program's
// own reads compare them: the login trimmed, exact.
nlohmann::json findUser(Database& db, std::int64_t empresa, const std::string& login) {
  const std::string sql =
      "SELECT u.usu_cd_usuario, u.usu_ds_nome, u.usu_ds_login, u.usu_ds_email, u.usu_fl_status, "
      "u.usu_cd_empresa, c.cre_ds_hash FROM public.usuario u "
      "LEFT JOIN public.usuario_credencial c ON c.usu_cd_usuario = u.usu_cd_usuario "
      "WHERE u.usu_ds_login = " + sqlLiteral(trim(login)) + " AND u.usu_cd_empresa = " + std::to_string(empresa) +
      " AND coalesce(u.usu_fl_excluido, 'N') <> 'S' ORDER BY u.usu_cd_usuario LIMIT 1";
  auto result = db.consulta({{sql, false}});
  const auto& rows = result[0]["linhas"];
  return rows.empty() ? nlohmann::json() : rows[0];
}

}  // namespace logindetail

std::string sqlLiteral(const std::string& text) {
  if (text.find('\0') != std::string::npos) throw std::invalid_argument("texto com caractere nulo");
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

void registerLoginResource(httplib::Server& http, const std::string& prefix, Database& db, GuardFn guard) {
  using namespace logindetail;

  // {"empresa":n,"login":"...","senha":"..."} -> {"ok":true,"usuario":{...}} or
  // {"ok":false,"motivo":"incorreta"|"inativo"}. The password is compared trimmed, case-sensitive.
  http.Post(prefix + "login/verifica", [&db, guard](const httplib::Request& req, httplib::Response& res) {
    guard(req, res, [&] {
      auto body = nlohmann::json::parse(req.body);
      const std::int64_t empresa = intMember(body, "empresa");
      const std::string login = textMember(body, "login");
      const std::string senha = trim(textMember(body, "senha"));
      auto row = findUser(db, empresa, login);
      const std::string stored = row.is_null() ? std::string() : cell(row[6]);
      bool matches = verifyPassword(senha, stored.empty() ? dummyHash() : stored);
      if (row.is_null() || stored.empty() || senha.empty() || !matches)
        return answer(res, 200, {{"ok", false}, {"motivo", "incorreta"}});
      if (cell(row[4]) == "N") return answer(res, 200, {{"ok", false}, {"motivo", "inativo"}});
      answer(res, 200,
             {{"ok", true},
              {"usuario",
               {{"codigo", row[0]}, {"nome", cell(row[1])}, {"login", cell(row[2])}, {"email", cell(row[3])},
                {"status", cell(row[4])}, {"empresa", row[5]}}}});
    });
  });

  // {"empresa":n,"login":"...","senha":"..."} -> {"ok":true}; 404 when no such user. A blank
  // password is refused.
  http.Post(prefix + "login/senha", [&db, guard](const httplib::Request& req, httplib::Response& res) {
    guard(req, res, [&] {
      auto body = nlohmann::json::parse(req.body);
      const std::int64_t empresa = intMember(body, "empresa");
      const std::string login = textMember(body, "login");
      const std::string senha = trim(textMember(body, "senha"));
      if (senha.empty()) throw std::invalid_argument("a senha não pode ficar em branco");
      auto row = findUser(db, empresa, login);
      if (row.is_null()) return answer(res, 404, {{"erro", "usuário não encontrado"}});
      const std::string codigo = row[0].dump();
      Statement s{"INSERT INTO public.usuario_credencial (usu_cd_usuario, cre_ds_hash, cre_dt_alteracao) VALUES (" +
                      codigo + ", " + sqlLiteral(hashPassword(senha)) +
                      ", now()) ON CONFLICT (usu_cd_usuario) DO UPDATE SET cre_ds_hash = EXCLUDED.cre_ds_hash, "
                      "cre_dt_alteracao = now()",
                  true};
      WriteContext ctx;
      ctx.empresa = empresa;
      ctx.modulo = "login/senha";
      db.executa({s}, ctx);
      answer(res, 200, {{"ok", true}});
    });
  });
}

}  // namespace qvserver
