#pragma once
// What the NFS-e engines keep of an exchange (saved requests, envelopes, replies, log lines) never holds a
// credential: one step blanks them in the copy that is kept, while what goes out is left as it was.

#include <string>
#include <string_view>
#include <vector>

namespace nfse::common {

// Blanks, in the kept copy of a request, reply or log line:
// - every configured secret of `segredos` (as written, XML-escaped and JSON-escaped); a form shorter than
//   four characters only where it stands whole (no letter or digit beside it), so that a short password
//   is blanked without the words and numbers that merely contain it;
// - the content of the credential elements (local name password, senha, token, chaveacesso,
//   chaveautorizacao, frasesecreta, any case and prefix), also inside escaped XML;
// - the values of the JSON members of those names, the "login"/"senha" multipart fields, the value of an
//   "Authorization" header line and the query values of every URL.
std::string Redigir(std::string_view texto, const std::vector<std::string>& segredos);

// A URL as error texts and log lines show it: each query value replaced by "***".
std::string UrlSemChaves(std::string_view url);

}  // namespace nfse::common
