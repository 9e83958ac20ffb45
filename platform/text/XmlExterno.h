#pragma once
// XmlExterno: XML that comes from outside (files users pick, answers of outside services) read
// into a small tree of elements. The parser never expands entities, never loads a DTD or anything
// over the network, refuses a document that declares a DOCTYPE and bounds the size, so such a text
// can change nothing but the values read from it.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv::text {

// Why an outside XML text was refused.
class XmlExternoInvalido : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An element: its qualified name as written ("soap:Body"), its own text (the concatenated text and
// CDATA children, not trimmed) and its element children in document order.
struct NoXml {
  std::string nome;
  std::string texto;
  std::vector<NoXml> filhos;

  // The name without its prefix.
  std::string_view Local() const;
  // The first element of that local name at any depth below this one (document order); null when none.
  const NoXml* Primeiro(std::string_view local) const;
  // Every element of that local name below this one, in document order.
  std::vector<const NoXml*> Todos(std::string_view local) const;
  // The i-th element child (0-based); null when there are fewer.
  const NoXml* Filho(std::size_t i) const { return i < filhos.size() ? &filhos[i] : nullptr; }
};

inline constexpr std::size_t kXmlExternoMaximo = 16u << 20;

// The root element of `xml`. Raises XmlExternoInvalido when the text is larger than `maximo`, is
// not well-formed XML, or declares a DOCTYPE (internal entities included).
NoXml LeXmlExterno(std::string_view xml, std::size_t maximo = kXmlExternoMaximo);

}  // namespace qv::text
