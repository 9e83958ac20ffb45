#pragma once
// Looking up an element of a municipality's reply the way its services are read: the reply read by the one
// reader of outside XML, the element found in its tree with the name compared without case (the replies differ
// in case and prefix), qualified first, then by its local name; and the character entities of those replies
// decoded where a value was escaped twice.

#include <optional>
#include <string>
#include <string_view>

namespace nfse::classic::elementoxml {

// The content of the first element of that name in document order (the qualified name first, then any
// prefix), serialised from the tree; nullopt when there is none. A self-closed element has an empty content.
// Each element of the content carries the namespace declarations of its surroundings that it uses, so that it
// stands as a document by itself. A text that is no well-formed XML raises XmlExternoInvalido naming
// `documento`.
std::optional<std::string> Conteudo(std::string_view xml, std::string_view nome,
                                    std::string_view documento = "A resposta do provedor");
// The content of the first element of that name below the first element named `grupo` (found as Conteudo
// finds it); nullopt when either is missing.
std::optional<std::string> ConteudoDentro(std::string_view xml, std::string_view grupo, std::string_view nome,
                                          std::string_view documento = "A resposta do provedor");
// The same element with its own tags, carrying in the same way the declarations it uses.
std::optional<std::string> ComTags(std::string_view xml, std::string_view nome,
                                   std::string_view documento = "A resposta do provedor");
// The whole text with each XML document it carries as the text of an element (escaped, or in a CDATA
// section: the SOAP answers of many municipalities) read again by the same reader and put in that element as
// its content, so that what it holds is looked up like the rest. Refuses as Conteudo does, the inner
// documents too.
std::string ComDocumentosInternos(std::string_view xml, std::string_view documento = "A resposta do provedor");
// The five XML entities, numeric character references and the named entities of the Portuguese
// letters, as UTF-8.
std::string DecodificarEntidades(std::string_view texto);

}  // namespace nfse::classic::elementoxml
