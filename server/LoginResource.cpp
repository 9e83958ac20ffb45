#include "server/LoginResource.h"

#include "server/LoginAdministrador.h"

#include "server/Database.h"
#include "server/GuessGuard.h"
#include "server/HashPool.h"
#include "server/RecoveryMail.h"
#include "platform/text/PasswordHash.h"
#include "server/Requests.h"
#include "server/ServerConfig.h"
#include "server/Sessions.h"
#include "platform/text/Inteiro.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "compile with the flags of pkg-config cpp-httplib"
#endif
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>

namespace qvserver {

namespace logindetail {

const std::size_t kMaxLoginBytes = 254;

// Recovery codes: six digits, valid for a quarter of an hour. Wrong guesses count against the
// address that makes them: five of a user's codes in an hour from one address, after which that
// address guesses no more and asks no new code. Guesses from outside the owner's workstation end a
// code at fifty (of a million), which bounds what many addresses together can try; the owner's
// workstation (holding the token of the user's last login there) still uses it, and its request
// makes a fresh code.
const int kCodeDigits = 6;
const int kCodeMinutes = 15;
const int kCodeAttempts = 5;
const int kCodeGuessesOutside = 50;
// Mails of recovery codes one user gets in an hour from the requests anyone can make, and apart from
// them from the owner's own workstation.
const int kMailsPerHour = 3;
const int kOwnerMailsPerHour = 5;
// Past the hour's mails, once no wrong guess of the user's codes came for a code's life (the guessers
// gone), a fresh code to a request from anywhere, a few a day: a user whose code and mails a flood of
// guessers spent recovers from a new device too, without waiting out the hour.
const int kCalmMinutes = kCodeMinutes;
const int kCalmMailsPerDay = 3;
// A short-lived code guarded by an attempt limit needs no slow hash; the salt keeps equal codes apart.
extern const int kCodeIterations = 10000;

std::string randomCode() {
  std::string code;
  while (static_cast<int>(code.size()) < kCodeDigits) {
    unsigned char b[16];
    if (RAND_bytes(b, sizeof b) != 1) throw std::runtime_error("RAND_bytes failed");
    for (unsigned char c : b)
      if (c < 250 && static_cast<int>(code.size()) < kCodeDigits) code += static_cast<char>('0' + c % 10);
  }
  return code;
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The user a recovery names: by e-mail when the text holds an "@" (compared without regard to case,
// since the recovery box upper-cases what is typed), otherwise by login. Columns: code, user e-mail,
// company e-mail, login.
nlohmann::json findRecoveryUser(Database& db, std::int64_t empresa, const std::string& texto) {
  const std::string t = trim(texto);
  if (t.empty()) return nlohmann::json();
  const std::string filtro = t.find('@') != std::string::npos
                                 ? "lower(u.usu_ds_email) = lower(" + sqlLiteral(t) + ")"
                                 : "u.usu_ds_login = " + sqlLiteral(t);
  const std::string sql =
      "SELECT u.usu_cd_usuario, u.usu_ds_email, e.emp_ds_email, u.usu_ds_login FROM public.usuario u "
      "LEFT JOIN public.empresa e ON e.emp_cd_empresa = u.usu_cd_empresa "
      "WHERE " + filtro + " AND u.usu_cd_empresa = " + std::to_string(empresa) +
      " AND coalesce(u.usu_fl_excluido, 'N') <> 'S' ORDER BY u.usu_cd_usuario LIMIT 1";
  auto result = db.consulta({{sql, false}});
  const auto& rows = result[0]["linhas"];
  return rows.empty() ? nlohmann::json() : rows[0];
}

std::string boundedText(const nlohmann::json& body, const char* name) {
  std::string t = trim(textMember(body, name));
  if (t.size() > kMaxLoginBytes) throw std::invalid_argument(std::string("o campo \"") + name + "\" passa de " +
                                                             std::to_string(kMaxLoginBytes) + " caracteres");
  return t;
}

enum class CodeCheck { Valid, Wrong, Expired, Limited };

// The address's wrong guesses of the user's codes within the hour.
int guessesFrom(Database& db, std::int64_t usuario, const std::string& endereco) {
  auto r = db.consulta({{"SELECT sigilo.palpites_do_endereco(" + std::to_string(usuario) + ", " + sqlLiteral(endereco) +
                             ")",
                         false}});
  return qv::text::Estreito<int>(r[0]["linhas"].at(0).at(0).get<std::int64_t>(), "palpites_do_endereco");
}

// Checks a typed code against the pending one. A wrong guess is counted against the caller's
// address (the owner's workstation, `owner`, under a place of its own); an address past its guesses
// is Limited before any check. Expired, used up and missing codes all answer Expired; a code past
// its guesses from outside answers Expired to all but its owner.
CodeCheck checkCode(Database& db, std::int64_t usuario, std::int64_t empresa, const std::string& codigo,
                    const std::string& endereco, bool owner, std::string* hashSeen = nullptr) {
  const std::string u = std::to_string(usuario);
  const std::string quem = owner ? std::string("ficha") : endereco;
  if (guessesFrom(db, usuario, quem) >= kCodeAttempts) return CodeCheck::Limited;
  auto result = db.consulta({{"SELECT rec_ds_hash, rec_dt_expira > now(), rec_nr_tentativas "
                              "FROM sigilo.usuario_recuperacao WHERE usu_cd_usuario = " + u,
                              false}});
  const auto& rows = result[0]["linhas"];
  if (rows.empty()) return CodeCheck::Expired;
  const auto& row = rows[0];
  if (!row[1].is_boolean() || !row[1].get<bool>() || (!owner && row[2].get<std::int64_t>() >= kCodeGuessesOutside))
    return CodeCheck::Expired;
  const std::string typed = trim(codigo);
  if (!typed.empty() && qv::text::verifyPassword(typed, cell(row[0]))) {
    if (hashSeen) *hashSeen = cell(row[0]);
    return CodeCheck::Valid;
  }
  WriteContext ctx;
  ctx.empresa = empresa;
  ctx.modulo = "login/recupera";
  db.chama({"SELECT sigilo.palpite_errado(" + u + ", " + sqlLiteral(quem) + ")", false}, ctx);
  return CodeCheck::Wrong;
}

const char* checkName(CodeCheck c) { return c == CodeCheck::Wrong ? "incorreto" : "expirado"; }

// The answer to an address past its wrong guesses of a user's codes: its count lasts the hour.
void sendGuessesSpent(httplib::Response& res) {
  res.set_header("Retry-After", "3600");
  sendError(res, 429, "muitos códigos de recuperação errados deste endereço; tente de novo em 60 minutos");
}

// A right password makes the caller's session that user's, in that company.
void bindSession(Sessions& sessions, const httplib::Response& res, const nlohmann::json& user, std::int64_t empresa) {
  sessions.bind(sessionOf(res), SessionLogin{user[0].get<std::int64_t>(), empresa,
                                              user[7].is_number_integer() ? user[7].get<std::int64_t>() : 0,
                                              user[9].is_number_integer() ? user[9].get<std::int64_t>() : 0});
}

// Who may replace a login's password: only the user's own session, logged in by `verifica` (the
// current password must come too).
bool maySetPassword(const Sessions& sessions, const httplib::Response& res, const nlohmann::json& user,
                    std::int64_t empresa) {
  const auto login = sessions.login(sessionOf(res));
  return login && login->usuario == user[0].get<std::int64_t>() && login->empresa == empresa;
}

}  // namespace logindetail

void registerLoginResource(httplib::Server& http, const std::string& prefix, Database& db, GuardFn guard,
                           LoginGuards guards, Sessions& sessions, RecoveryMail& mail) {
  using namespace logindetail;
  // Guessing is answered at once with a wait (429) before any password work, per login and
  // address together and per address; the same answer whether the login exists or not. A login's
  // count is kept apart for every address it is tried from, so guesses from elsewhere never lock
  // its user out. Every program on the server's own machine shares the loopback address, so there
  // the address alone identifies no one and has no count of its own.
  auto addressKey = [](const httplib::Request& req) { return isLoopback(req.remote_addr) ? std::string() : req.remote_addr; };
  auto pairKey = [](const httplib::Request& req, const std::string& user) { return user + "|" + req.remote_addr; };
  auto mustWait = [guards, addressKey, pairKey](const httplib::Request& req, httplib::Response& res,
                                                const std::string& user) {
    // Every password check passes here first: its hash takes the turn of its company and address.
    setHashTurn(user.substr(0, user.find(':')), req.remote_addr);
    const std::string address = addressKey(req);
    const auto wait = std::max(guards.users.wait(pairKey(req, user)),
                               address.empty() ? std::chrono::seconds(0) : guards.addresses.wait(address));
    if (wait.count() == 0) return false;
    res.set_header("Retry-After", std::to_string(wait.count()));
    sendError(res, 429, waitMessage(wait));
    return true;
  };
  // The login is bounded before it becomes a key (boundedText), so a key costs little however long
  // the text sent.
  auto userKey = [](std::int64_t empresa, const std::string& login) {
    const std::string t = trim(login);
    if (t.size() > kMaxLoginBytes) throw std::invalid_argument("o login passa de " + std::to_string(kMaxLoginBytes) + " caracteres");
    return std::to_string(empresa) + ":" + t;
  };
  auto failed = [guards, addressKey, pairKey](const httplib::Request& req, const std::string& user) {
    guards.users.failed(pairKey(req, user));
    // Its address's next logins wait behind those of addresses that got none wrong.
    if (HashPool* pool = loginHashPool()) pool->failed(req.remote_addr);
    if (const std::string address = addressKey(req); !address.empty()) guards.addresses.failed(address);
  };
  auto succeeded = [guards, pairKey](const httplib::Request& req, const std::string& user) {
    guards.users.succeeded(pairKey(req, user));
    if (HashPool* pool = loginHashPool()) pool->succeeded(req.remote_addr);
  };
  // Every recovery asked for counts, found or not, against the login as asked from the caller's
  // address and against the address: the codes go by mail, so a flood would fill a mailbox and
  // guesses of codes would get new ones to guess. A login's count is kept apart for every address,
  // so no one elsewhere can hold off a user's own recovery.
  auto recoveryWait = [guards, addressKey, pairKey](const httplib::Request& req, httplib::Response& res,
                                                    const std::string& user) {
    const std::string address = addressKey(req);
    const auto wait = std::max(user.empty() ? std::chrono::seconds(0) : guards.recoveryUsers.wait(pairKey(req, user)),
                               address.empty() ? std::chrono::seconds(0) : guards.recoveryAddresses.wait(address));
    if (wait.count() == 0) return false;
    res.set_header("Retry-After", std::to_string(wait.count()));
    sendError(res, 429, "muitos pedidos de recuperação de senha; tente de novo em " +
                            (wait.count() >= 120 ? std::to_string((wait.count() + 59) / 60) + " minutos"
                                                 : std::to_string(wait.count()) + " segundos"));
    return true;
  };
  auto recoveryCounted = [guards, addressKey, pairKey](const httplib::Request& req, const std::string& user) {
    if (!user.empty()) guards.recoveryUsers.failed(pairKey(req, user));
    if (const std::string address = addressKey(req); !address.empty()) guards.recoveryAddresses.failed(address);
  };

  registerLoginAdministrador(http, prefix, db, guard, sessions, mustWait, failed, userKey);

  auto secret = std::make_shared<ServerSecret>(db);
  // Whether the request comes from a workstation holding the token of the user's last login there.
  auto holds = [&db, secret, userKey](std::int64_t empresa, const std::string& login, const nlohmann::json& body) {
    return body.contains("ficha") && body["ficha"].is_string() &&
           tokenHolds(secret->get(), userKey(empresa, login), body["ficha"].get<std::string>(),
                      tokenBinding(findUser(db, empresa, login)));
  };

  // {"empresa":n,"login":"...","senha":"..."[,"ficha":"..."]} -> {"ok":true,"usuario":{...},"ficha":"..."}
  // or {"ok":false,"motivo":"incorreta"|"inativo"}. The password is compared trimmed, case-sensitive.
  // A login's wrong passwords from every address together are bounded too: past the bound only a
  // request with the token (`ficha`) this server gave at a login of that user, under the password it
  // still has, goes on (the user's own workstation keeps it), the others are answered 429 before any
  // password is checked. A token's own wrong passwords have the same bound, apart: whoever holds a
  // copied token guesses no faster than without it, and the guessers without it never lock its
  // workstation out.
  http.Post(prefix + "login/verifica", [&db, guard, &sessions, mustWait, userKey, failed, succeeded, secret,
                                        logins = &guards.logins](const httplib::Request& req, httplib::Response& res) {
    guard(req, res, [&] {
      auto body = parseBody(req.body);
      const std::int64_t empresa = intMember(body, "empresa");
      const std::string login = textMember(body, "login");
      const std::string senha = trim(textMember(body, "senha"));
      const std::string key = userKey(empresa, login);
      if (mustWait(req, res, key)) return;
      auto row = findUser(db, empresa, login);
      const std::string ficha = body.contains("ficha") && body["ficha"].is_string() ? body["ficha"].get<std::string>() : "";
      const bool holder = !ficha.empty() && tokenHolds(secret->get(), key, ficha, tokenBinding(row));
      const std::string bound = holder ? tokenGuessKey(ficha) : key;
      if (const auto wait = logins->wait(bound); wait.count() > 0) {
        res.set_header("Retry-After", std::to_string(wait.count()));
        return sendError(res, 429, waitMessage(wait));
      }
      const std::string stored = row.is_null() ? std::string() : cell(row[6]);
      // The hash is checked first, found or not: an unknown login takes as long as a wrong password.
      const bool confere = senhaConfere(senha, stored);
      if (row.is_null() || !confere) {
        failed(req, key);
        logins->failed(bound);
        return sendJson(res, 200, {{"ok", false}, {"motivo", "incorreta"}});
      }
      succeeded(req, key);
      if (cell(row[4]) == "N") return sendJson(res, 200, {{"ok", false}, {"motivo", "inativo"}});
      bindSession(sessions, res, row, empresa);
      sendJson(res, 200,
             {{"ok", true},
              {"usuario",
               {{"codigo", row[0]}, {"nome", cell(row[1])}, {"login", cell(row[2])}, {"email", cell(row[3])},
                {"status", cell(row[4])}, {"empresa", row[5]}}},
              {"ficha", loginToken(secret->get(), key, tokenBinding(row))}});
    });
  });

  // {"empresa":n,"login":"...","senha":"..."[,"atual":"..."]} -> {"ok":true}. A blank password is
  // refused. Only the user's own session replaces the password, with the current one: every
  // workstation holds the server's credential, so that alone must not let one user take over
  // another's login. An unknown login, a user without a password (a first one comes with the user,
  // from the administrator's form or by the recovery code), another's session and a wrong current
  // password are one answer (403), after the same hash and counted alike, so the answer tells no one
  // which logins exist. A forgotten password goes through the recovery code.
  http.Post(prefix + "login/senha", [&db, guard, &sessions, mustWait, userKey, failed, succeeded](
                                       const httplib::Request& req, httplib::Response& res) {
    guard(req, res, [&] {
      auto body = parseBody(req.body);
      const std::int64_t empresa = intMember(body, "empresa");
      const std::string login = textMember(body, "login");
      const std::string senha = trim(textMember(body, "senha"));
      if (senha.empty()) throw std::invalid_argument("a senha não pode ficar em branco");
      const std::string key = userKey(empresa, login);
      if (mustWait(req, res, key)) return;
      auto row = findUser(db, empresa, login);
      const bool own = !row.is_null() && maySetPassword(sessions, res, row, empresa);
      const std::string stored = own ? cell(row[6]) : std::string();
      const std::string atual =
          body.contains("atual") && body["atual"].is_string() ? trim(body["atual"].get<std::string>()) : "";
      if (!senhaConfere(atual, stored)) {
        failed(req, key);
        return sendJson(res, 403, {{"erro", "a senha atual não confere com a do usuário que entrou no sistema: entre "
                                            "como este usuário para trocar a senha (um usuário sem senha a recebe do "
                                            "administrador ou por \"Esqueci minha senha\")"}});
      }
      const std::string codigo = row[0].dump();
      Statement s{"INSERT INTO sigilo.usuario_credencial (usu_cd_usuario, cre_ds_hash, cre_dt_alteracao) VALUES (" +
                      codigo + ", " + sqlLiteral(qv::text::hashPassword(senha)) +
                      ", now()) ON CONFLICT (usu_cd_usuario) DO UPDATE SET cre_ds_hash = EXCLUDED.cre_ds_hash, "
                      "cre_dt_alteracao = now()",
                  true};
      // The user's other sessions end with the change (a trigger of the credentials), this one goes on.
      WriteContext ctx;
      ctx.empresa = empresa;
      ctx.usuario = row[0].get<std::int64_t>();
      ctx.modulo = "login/senha";
      ctx.sessao = sessionHash(sessionOf(res));
      db.executa({s}, ctx);
      succeeded(req, key);  // a new password starts the count over
      sendJson(res, 200, {{"ok", true}});
    });
  });

  // {"empresa":n,"usuario":"login or e-mail"} -> {"ok":true}, whoever it names: the code goes only
  // by mail to the user's address (or else the company's), never in an answer, and the answer does
  // not tell whether the user exists or has an address. A user has one pending code: asked again
  // while it lives, the same code goes again.
  http.Post(prefix + "login/recupera", [&db, guard, &mail, userKey, recoveryWait, recoveryCounted, secret, holds](
                                           const httplib::Request& req, httplib::Response& res) {
    guard(req, res, [&] {
      auto body = parseBody(req.body);
      const std::int64_t empresa = intMember(body, "empresa");
      const std::string texto = boundedText(body, "usuario");
      const std::string key = texto.empty() ? std::string() : userKey(empresa, lower(texto));
      if (recoveryWait(req, res, key)) return;
      recoveryCounted(req, key);
      auto row = findRecoveryUser(db, empresa, texto);
      // A new code and its hash are made whoever is named, so the answer takes as long either way.
      const std::int64_t usuario = row.is_null() ? 0 : row[0].get<std::int64_t>();
      const std::string segredo = secret->get();
      const std::string semente = randomHex(16);
      const std::string hash = qv::text::hashPassword(codeOfSeed(segredo, usuario, semente), kCodeIterations);
      const bool owner = !row.is_null() && holds(empresa, cell(row[3]), body);
      const std::string emailUsuario = row.is_null() ? "" : trim(cell(row[1]));
      const std::string emailEmpresa = row.is_null() ? "" : trim(cell(row[2]));
      if (!emailUsuario.empty() || !emailEmpresa.empty()) {
        const std::string destino = emailUsuario.empty() ? emailEmpresa : lower(emailUsuario);
        WriteContext ctx;
        ctx.empresa = empresa;
        ctx.modulo = "login/recupera";
        // The owner's workstation gets a fresh code within its own mails of the hour. Anyone else
        // gets the pending code while it lives (the new one only once it ended), past the user's
        // mails of the hour a fresh one only once the guessing has been quiet for a while (a few a
        // day), and none at all to an address past its wrong guesses of the user's codes within the
        // hour.
        std::string mandada;
        if (owner) {
          mandada = cell(db.chama({"SELECT sigilo.pede_recuperacao_dono(" + std::to_string(usuario) + ", " +
                                       sqlLiteral(semente) + ", " + sqlLiteral(hash) + ", " +
                                       std::to_string(kCodeMinutes) + ", " + std::to_string(kOwnerMailsPerHour) + ")",
                                   true},
                                  ctx)
                             .at(0)
                             .at(0));
        } else if (guessesFrom(db, usuario, req.remote_addr) < kCodeAttempts) {
          mandada = cell(db.chama({"SELECT sigilo.pede_recuperacao(" + std::to_string(usuario) + ", " +
                                       sqlLiteral(semente) + ", " + sqlLiteral(hash) + ", " +
                                       std::to_string(kCodeMinutes) + ", " + std::to_string(kCodeGuessesOutside) +
                                       ", " + std::to_string(kMailsPerHour) + ", " + std::to_string(kCalmMinutes) + ", " +
                                       std::to_string(kCalmMailsPerDay) + ")",
                                   true},
                                  ctx)
                             .at(0)
                             .at(0));
        }
        // Anyone's request spends the network's strangers' mails of the day, never those its own need.
        if (!mandada.empty()) mail.send(empresa, destino, codeOfSeed(segredo, usuario, mandada), !owner);
      }
      sendJson(res, 200, {{"ok", true}});
    });
  });

  // {"empresa":n,"usuario":"...","codigo":"..."} -> {"ok":true} or {"ok":false,"motivo":"incorreto"|"expirado"}.
  http.Post(prefix + "login/recupera/confere", [&db, guard, recoveryWait, recoveryCounted, holds](
                                                   const httplib::Request& req, httplib::Response& res) {
    guard(req, res, [&] {
      auto body = parseBody(req.body);
      const std::int64_t empresa = intMember(body, "empresa");
      const std::string texto = boundedText(body, "usuario");
      if (recoveryWait(req, res, std::string())) return;
      auto row = findRecoveryUser(db, empresa, texto);
      const bool owner = !row.is_null() && holds(empresa, cell(row[3]), body);
      const CodeCheck c = row.is_null() ? CodeCheck::Expired
                                        : checkCode(db, row[0].get<std::int64_t>(), empresa, textMember(body, "codigo"),
                                                    req.remote_addr, owner);
      if (c == CodeCheck::Limited) return sendGuessesSpent(res);
      if (c != CodeCheck::Valid) {
        recoveryCounted(req, std::string());
        return sendJson(res, 200, {{"ok", false}, {"motivo", checkName(c)}});
      }
      sendJson(res, 200, {{"ok", true}});
    });
  });

  // {"empresa":n,"usuario":"...","codigo":"...","senha":"..."} -> {"ok":true} or the answers of
  // `confere`. The code is checked again and consumed with the change, in one transaction.
  http.Post(prefix + "login/recupera/senha", [&db, guard, recoveryWait, recoveryCounted, holds](
                                                 const httplib::Request& req, httplib::Response& res) {
    guard(req, res, [&] {
      auto body = parseBody(req.body);
      const std::int64_t empresa = intMember(body, "empresa");
      const std::string senha = trim(textMember(body, "senha"));
      if (senha.empty()) throw std::invalid_argument("a senha não pode ficar em branco");
      const std::string texto = boundedText(body, "usuario");
      if (recoveryWait(req, res, std::string())) return;
      auto row = findRecoveryUser(db, empresa, texto);
      std::string hash;
      const bool owner = !row.is_null() && holds(empresa, cell(row[3]), body);
      const CodeCheck c = row.is_null() ? CodeCheck::Expired
                                        : checkCode(db, row[0].get<std::int64_t>(), empresa, textMember(body, "codigo"),
                                                    req.remote_addr, owner, &hash);
      if (c == CodeCheck::Limited) return sendGuessesSpent(res);
      if (c != CodeCheck::Valid) {
        recoveryCounted(req, std::string());
        return sendJson(res, 200, {{"ok", false}, {"motivo", checkName(c)}});
      }
      const std::string codigoUsuario = row[0].dump();
      WriteContext ctx;
      ctx.empresa = empresa;
      ctx.modulo = "login/recupera";
      // The code is consumed and the password set by one statement, and only when the code checked
      // is still the pending one: of two requests racing with the same code, one wins.
      const auto linhas = db.executa(
          {{"WITH usado AS (DELETE FROM sigilo.usuario_recuperacao WHERE usu_cd_usuario = " + codigoUsuario +
                " AND rec_ds_hash = " + sqlLiteral(hash) + " AND rec_dt_expira > now()" +
                (owner ? std::string() : " AND rec_nr_tentativas < " + std::to_string(kCodeGuessesOutside)) +
                " RETURNING usu_cd_usuario) INSERT INTO sigilo.usuario_credencial (usu_cd_usuario, cre_ds_hash, "
                "cre_dt_alteracao) SELECT usu_cd_usuario, " + sqlLiteral(qv::text::hashPassword(senha)) +
                ", now() FROM usado ON CONFLICT (usu_cd_usuario) DO UPDATE SET cre_ds_hash = EXCLUDED.cre_ds_hash, "
                "cre_dt_alteracao = now()",
            true}},
          ctx);
      if (linhas.empty() || linhas[0] != 1) return sendJson(res, 200, {{"ok", false}, {"motivo", "expirado"}});
      sendJson(res, 200, {{"ok", true}});
    });
  });
}

}  // namespace qvserver
