#pragma once

// libxml2's parser and schema messages in Portuguese, for the user who reads why a document was
// refused. EmPortugues translates a wording it knows and keeps one it does not; EmPortuguesDoLeitor is the
// reader's answer for a parser's error, which never reaches the user in English: a wording it does not know is
// told by its error's kind (libxml2's code), or as a fault of the XML's form. Raises nothing.
#include <string>
#include <string_view>

namespace qv::text::libxml {

std::string EmPortugues(std::string_view mensagem);
// The reason of a parser's error of code `codigo` (libxml2's xmlParserErrors) and wording `mensagem`.
std::string EmPortuguesDoLeitor(int codigo, std::string_view mensagem);

}  // namespace qv::text::libxml
