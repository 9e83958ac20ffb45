#pragma once

// libxml2's parser and schema messages in Portuguese, for the user who reads why a document was
// refused; a message it does not know stays as the library wrote it. Raises nothing.
#include <string>
#include <string_view>

namespace qv::text::libxml {

std::string EmPortugues(std::string_view mensagem);

}  // namespace qv::text::libxml
