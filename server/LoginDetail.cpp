#include "server/LoginDetail.h"

#include "platform/text/PasswordHash.h"
#include "server/Database.h"
#include "server/HashPool.h"
#include "server/LoginResource.h"

#include <atomic>
#include <stdexcept>

namespace qvserver {

namespace logindetail {

std::string trim(const std::string& s) {
  const char* blanks = " \t\r\n";
  auto b = s.find_first_not_of(blanks);
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

std::string cell(const nlohmann::json& v) {
  if (v.is_null()) return {};
  if (v.is_string()) return v.get<std::string>();
  return v.dump();
}

// A hash that matches nothing, checked when no user was found so that an unknown login costs as
// much time as a wrong password and does not show which logins exist.
const std::string& dummyHash() {
  static const std::string h = qv::text::hashPassword("quorvane-sem-usuario");
  return h;
}

std::atomic<std::uint64_t> hashesChecked{0};

bool senhaConfere(const std::string& senha, const std::string& stored) {
  ++hashesChecked;
  const std::string& hash = stored.empty() ? dummyHash() : stored;
  bool confere = false;
  auto check = [&] { confere = qv::text::verifyPassword(senha, hash); };
  // The user's row is read: its connection goes back before the long wait for the hash, or the
  // pool's few connections would bound how many hashes run at once.
  Database::releaseHeldNow();
  if (HashPool* pool = loginHashPool()) pool->run(check);
  else check();
  return confere && !stored.empty() && !senha.empty();
}

// The user row of a login: active or not, deleted ones left out. Login and company as the program's
// own reads compare them: the login trimmed, exact.
nlohmann::json findUser(Database& db, std::int64_t empresa, const std::string& login) {
  const std::string sql =
      "SELECT u.usu_cd_usuario, u.usu_ds_nome, u.usu_ds_login, u.usu_ds_email, u.usu_fl_status, "
      "u.usu_cd_empresa, c.cre_ds_hash, e.emp_cd_rede FROM public.usuario u "
      "LEFT JOIN sigilo.usuario_credencial c ON c.usu_cd_usuario = u.usu_cd_usuario "
      "LEFT JOIN public.empresa e ON e.emp_cd_empresa = u.usu_cd_empresa "
      "WHERE u.usu_ds_login = " +
      sqlLiteral(trim(login)) + " AND u.usu_cd_empresa = " + std::to_string(empresa) +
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

std::uint64_t passwordHashesChecked() { return logindetail::hashesChecked.load(); }

}  // namespace qvserver
