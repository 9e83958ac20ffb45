/*
 * Checks passwords, keeps the server's secret, and derives workstation tokens and recovery codes
 * from it. A findUser row gives senhaConfere its hash and tokenBinding its hash and revocation
 * count; that binding goes into loginToken's signature, and tokenHolds computes the signature
 * again from the binding its caller passes. No token is stored here, so a changed hash or count is
 * enough to void those already given. sqlLiteral quotes text for the SQL that is built by
 * concatenation.
 */
#include "server/LoginDetail.h"

#include "platform/text/PasswordHash.h"
#include "server/Database.h"
#include "server/HashPool.h"
#include "server/LoginResource.h"
#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <atomic>
#include <chrono>
#include <stdexcept>

namespace qvserver {

namespace logindetail {

std::string trim(const std::string& s) {
  const char* blanks = " \t\r\n";
  auto b = s.find_first_not_of(blanks);
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

// Null and an empty string both come out empty; a number comes out as its digits, 7 as "7".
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
  // `check` writes `confere` by reference, so the result may be read only once the pool has
  // finished running it.
  if (HashPool* pool = loginHashPool()) pool->run(check);
  else check();
  // The emptiness tests come after the hash work, so that a missing hash or a blank password costs
  // the same time as a wrong one.
  return confere && !stored.empty() && !senha.empty();
}

// The user row of a login: active or not, deleted ones left out. Login and company as the program's
// own reads compare them: the login trimmed, exact.
nlohmann::json findUser(Database& db, std::int64_t empresa, const std::string& login) {
  // Callers read these columns by position (4 status, 6 hash, 8 revocations), so a new one goes at
  // the end. Inactive users are returned too: the caller tests the status. Of duplicate logins the
  // lowest code wins.
  const std::string sql =
      "SELECT u.usu_cd_usuario, u.usu_ds_nome, u.usu_ds_login, u.usu_ds_email, u.usu_fl_status, "
      "u.usu_cd_empresa, c.cre_ds_hash, e.emp_cd_rede, c.cre_nr_fichas, (SELECT k.esc_nr_espaco FROM "
      "sigilo.espaco_de_chaves k WHERE k.red_cd_rede = e.emp_cd_rede) FROM public.usuario u "
      "LEFT JOIN sigilo.usuario_credencial c ON c.usu_cd_usuario = u.usu_cd_usuario "
      "LEFT JOIN public.empresa e ON e.emp_cd_empresa = u.usu_cd_empresa "
      "WHERE u.usu_ds_login = " +
      sqlLiteral(trim(login)) + " AND u.usu_cd_empresa = " + std::to_string(empresa) +
      " AND coalesce(u.usu_fl_excluido, 'N') <> 'S' ORDER BY u.usu_cd_usuario LIMIT 1";
  auto result = db.consulta({{sql, false}});
  const auto& rows = result[0]["linhas"];
  return rows.empty() ? nlohmann::json() : rows[0];
}

std::string ServerSecret::get() {
  std::lock_guard lock(mutex_);
  if (!secret_.empty()) return secret_;
  WriteContext ctx;
  ctx.modulo = "servidor";
  // Servers starting together may each offer a secret; the first insert stays and the others do
  // nothing. Reading the row back, rather than keeping the value just made, gives them all the
  // same one.
  db_.executa({{"INSERT INTO sigilo.servidor_segredo (ses_cd_segredo, ses_ds_segredo) VALUES (1, " +
                    sqlLiteral(randomHex(32)) + ") ON CONFLICT (ses_cd_segredo) DO NOTHING",
                true}},
              ctx);
  auto rows = db_.consulta({{"SELECT ses_ds_segredo FROM sigilo.servidor_segredo WHERE ses_cd_segredo = 1", true}});
  const std::string s = cell(rows[0]["linhas"].at(0).at(0));
  if (s.size() < 32) throw std::runtime_error("sigilo.servidor_segredo holds no secret");
  secret_ = s;
  return secret_;
}

std::string hmacSha256(const std::string& key, const std::string& text) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
            text.size(), out, &size))
    throw std::runtime_error("HMAC failed");
  return std::string(reinterpret_cast<const char*>(out), size);
}

std::string randomHex(std::size_t bytes) {
  std::string b(bytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(b.data()), static_cast<int>(bytes)) != 1)
    throw std::runtime_error("RAND_bytes failed");
  return qv::text::Hex(b);
}

namespace {

const std::int64_t kTokenDays = 180;

std::int64_t nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The "ficha:" prefix keeps these signatures apart from the recovery codes, which use the same
// secret under "recuperacao:".
std::string tokenSignature(const std::string& secret, const std::string& payload, const std::string& binding) {
  return qv::text::Hex(hmacSha256(secret, "ficha:" + payload + ":" + binding));
}

}  // namespace

// "<the login's key in hex>.<seconds since 1970>.<signature>".
std::string loginToken(const std::string& secret, const std::string& key, const std::string& binding) {
  if (binding.empty()) throw std::logic_error("a token needs the user's password");
  const std::string payload = qv::text::Hex(key) + "." + std::to_string(nowSeconds());
  return payload + "." + tokenSignature(secret, payload, binding);
}

// Row 8 is read below, hence the size test. The stored hash enters only as its own SHA-256.
std::string tokenBinding(const nlohmann::json& row) {
  if (row.is_null() || row.size() < 9 || cell(row[6]).empty()) return {};
  return qv::text::Sha256Hex(cell(row[6])) + ":" + cell(row[8]);
}

// 32 hex digits are 128 bits of the digest, enough to tell tokens apart without putting the token
// itself in the key.
std::string tokenGuessKey(const std::string& token) {
  return "ficha:" + qv::text::Sha256Hex(token).substr(0, 32);
}

bool tokenHolds(const std::string& secret, const std::string& key, const std::string& token,
                const std::string& binding) {
  if (binding.empty()) return false;
  const std::string login = qv::text::Hex(key) + ".";
  // The last dot starts the signature. It must lie past the login's own dot, so at least one
  // character is left for the time.
  const auto dot = token.rfind('.');
  if (token.size() > 2048 || dot == std::string::npos || token.compare(0, login.size(), login) != 0 || dot <= login.size())
    return false;
  const std::string payload = token.substr(0, dot);
  if (!qv::text::constantTimeEquals(token.substr(dot + 1), tokenSignature(secret, payload, binding))) return false;
  const std::string when = payload.substr(login.size());
  // At most 18 digits always fit in 64 signed bits, so the conversion below cannot overflow.
  if (when.size() > 18 || when.find_first_not_of("0123456789") != std::string::npos) return false;
  const std::int64_t issued = qv::text::InteiroCampo<std::int64_t>(when, "emissão do token"), now = nowSeconds();
  // A token dated up to a day ahead still holds, which allows for servers whose clocks differ; 180
  // days are 15,552,000 seconds.
  return issued <= now + 86400 && now - issued <= kTokenDays * 86400;
}

std::string codeOfSeed(const std::string& secret, std::int64_t usuario, const std::string& semente) {
  const std::string mac = hmacSha256(secret, "recuperacao:" + std::to_string(usuario) + ":" + semente);
  std::uint64_t n = 0;
  // The first eight bytes, highest first; without the unsigned cast a byte above 127 would be
  // sign-extended and overwrite the bits already gathered.
  for (int i = 0; i < 8; ++i) n = n << 8 | static_cast<unsigned char>(mac[static_cast<std::size_t>(i)]);
  std::string code = std::to_string(n % 1000000);
  // Leading zeros are put back: a remainder of 4211 gives "004211".
  return std::string(6 - code.size(), '0') + code;
}

}  // namespace logindetail

std::string sqlLiteral(const std::string& text) {
  if (text.find('\0') != std::string::npos) throw std::invalid_argument("texto com caractere nulo");
  std::string out = "'";
  for (char c : text) {
    // A quote is doubled, so O'Brien becomes 'O''Brien'; the result already carries its outer
    // quotes.
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

std::uint64_t passwordHashesChecked() { return logindetail::hashesChecked.load(); }

}  // namespace qvserver
