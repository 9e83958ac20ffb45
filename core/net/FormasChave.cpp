#include "core/net/FormasChave.h"

#include "platform/text/Regex.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace qv::core {

// The writes a read may make, exactly in the forms the program composes for them: a key from a
// sequence, a range of keys, the next number of an order, quotation or load list, and taking a
// record's edit lock (one conditional update that answers
// whether this workstation got it). Anything else in consulta runs read-only.
bool ChaveOuTrava(const std::string& sql) {
  static const qv::text::Regex forms[] = {
      qv::text::Regex(R"(\s*select\s+nextval\s*\(\s*'[A-Za-z0-9_.]+'\s*\)\s*;?\s*)", true),
      qv::text::Regex(R"(\s*select\s+\*\s+from\s+set_range_generator\s*\(\s*'[A-Za-z0-9_.]+'\s*,\s*\d+\s*\)\s*)",
                 true),
      qv::text::Regex(R"(\s*select\s+proximo_numero_documento\s*\(\s*'[A-Za-z]+'\s*,\s*-?\d+\s*\)(\s+as\s+numero)?\s*)",
                 true),
      qv::text::Regex(R"(\s*WITH bloqueio AS \(UPDATE [A-Za-z_][A-Za-z0-9_.]* SET bloqueado = 'S', ts_bloqueio = )"
                 R"(CURRENT_TIMESTAMP\s+WHERE [A-Za-z_][A-Za-z0-9_]* = (-?\d+(\.\d+)?|'([^']|'')*') AND bloqueado )"
                 R"(IS DISTINCT FROM 'S' RETURNING 1\) SELECT count\(\*\) FROM bloqueio\s*)"),
      // The same taking a lock older than the workstation's setting, or the lock an administrator saw;
      // it answers the new lock's time as an integer.
      qv::text::Regex(R"(\s*WITH bloqueio AS \(UPDATE [A-Za-z_][A-Za-z0-9_.]* SET bloqueado = 'S', ts_bloqueio = )"
                 R"(CURRENT_TIMESTAMP\s+WHERE [A-Za-z_][A-Za-z0-9_]* = (-?\d+(\.\d+)?|'([^']|'')*') AND )"
                 R"((\(bloqueado IS DISTINCT FROM 'S' OR ts_bloqueio IS NULL OR ts_bloqueio < CURRENT_TIMESTAMP - )"
                 R"(interval '\d{1,6} hours'\)|bloqueado = 'S' AND \(extract\(epoch from ts_bloqueio\) \* 1000000\))"
                 R"(::bigint = \d{1,20}) RETURNING ts_bloqueio\) SELECT coalesce\(max\(\(extract\(epoch from )"
                 R"(ts_bloqueio\) \* 1000000\)::bigint\), 0\) FROM bloqueio\s*)"),
  };
  if (sql.size() > 1000) return false;
  // Nearly every read is none of them, and the regexes are slow: a word that each form contains
  // rules most texts out first.
  std::string lower(sql);
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  static const char* const words[] = {"nextval", "set_range_generator", "proximo_numero_documento",
                                      "with bloqueio as"};
  if (std::none_of(std::begin(words), std::end(words), [&](const char* w) { return lower.find(w) != std::string::npos; }))
    return false;
  for (const auto& f : forms)
    if (f.Casa(sql)) return true;
  return false;
}

}  // namespace qv::core
