#pragma once
// What the web-service clients write to their logs without the secrets in it: the values of credential
// members, header lines, form parameters and XML elements become "***"; and the status line's text of an
// answer. One list of secret names serves every client.

#include <string>
#include <string_view>

namespace qv::platform {

// Whether a member, header or parameter of that name (any case) carries a credential.
bool NomeSecreto(std::string_view nome);
// The JSON text with the values of secret members replaced, at any depth; a text that is no JSON object or
// array comes back unchanged.
std::string MascaraSegredos(std::string_view texto);
// "Authorization: ***" for a secret header line; other lines unchanged.
std::string MascaraCabecalho(std::string_view linha);
// "grant_type=x&client_secret=***": the values of secret parameters of a form text.
std::string MascaraParametros(std::string_view texto);
// The content of every <elemento>...</elemento> (a prefix allowed) replaced.
std::string MascaraElementoXml(std::string_view xml, std::string_view elemento);
// "HTTP 422 Unprocessable Entity": the status line's text of an answer.
std::string TextoStatus(long status);

}  // namespace qv::platform
