#pragma once
// Looking up an element of a municipality's reply the way its services are read: the name compared
// without case, with or without a namespace prefix, the content up to the element's first end tag;
// and the character entities of those replies decoded.

#include <optional>
#include <string>
#include <string_view>

namespace nfse::classic::elementoxml {

// The content of the first element of that name (the qualified name first, then any prefix); nullopt
// when there is none. A self-closed element has an empty content. Each element of the content carries the
// namespace declarations of its surroundings that it uses, so that it stands as a document by itself.
std::optional<std::string> Conteudo(std::string_view xml, std::string_view nome);
// The same element with its own tags, carrying in the same way the declarations it uses.
std::optional<std::string> ComTags(std::string_view xml, std::string_view nome);
// The five XML entities, numeric character references and the named entities of the Portuguese
// letters, as UTF-8.
std::string DecodificarEntidades(std::string_view texto);

}  // namespace nfse::classic::elementoxml
