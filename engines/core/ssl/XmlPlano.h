#pragma once
// The plain XML our own writers produce, read in one pass without building a tree: into the two
// texts signing needs (the document as libxml2 saves it and the canonical form of one element), or
// as the elements and text a validator takes.

#include "engines/core/DFeAuxiliar.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace dfe::xmlplano {

using dfeAuxiliar::Escapar;
using dfeAuxiliar::Escapes;

// Canonical XML 1.0 text and attribute values.
extern const Escapes kC14NTexto;
extern const Escapes kC14NAtributo;
// libxml2's saver (UTF-8 output): text and attribute values.
extern const Escapes kXmlTexto;
extern const Escapes kXmlAtributo;

inline constexpr std::size_t kSemPosicao = static_cast<std::size_t>(-1);
inline constexpr int kFechos = 2;

struct Opcoes {
  // The element canonicalised, by name: with `idValor` the one element whose `idAttr` attribute
  // has that value (no other element may carry it), otherwise the first of the name.
  std::string_view apice;
  std::string_view idAttr = "Id";
  std::string_view idValor;
  // Elements whose end tag's place in the text is wanted: the first of each name.
  std::string_view fechos[kFechos];
  // An element of this name sends the text to libxml2.
  std::string_view recusar;
};

struct Resultado {
  std::string texto;  // without declaration, as libxml2 saves the tree (no empty-element tags)
  std::string c14n;   // of the apex, Canonical XML 1.0 without comments
  std::size_t fecho[kFechos] = {kSemPosicao, kSemPosicao};  // offset in `texto` of each end tag
};

// True when `xml` is plain: an optional UTF-8 declaration, then one element tree of elements,
// attributes and text without prefixes, CDATA, comments, DOCTYPE or processing instructions,
// references only to the predefined entities and characters, every element in a default
// namespace, the apex found below the root. Such a text reads in libxml2 into a tree whose saving
// and canonical form are what this gives. False for anything else (malformed text too): the caller
// reads it with libxml2, which gives its own answer.
bool Ler(std::string_view xml, const Opcoes& opcoes, Resultado& r);

struct AtributoLido {
  std::string_view nome;
  std::string_view valor;  // decoded
};

// What a plain text holds, in document order. Each answers false to stop the reading.
class Eventos {
 public:
  virtual ~Eventos() = default;
  // `uri` is the element's default namespace, `declarada` when its own tag declares it.
  virtual bool Inicio(std::string_view nome, std::string_view uri, bool declarada, const AtributoLido* atributos,
                      std::size_t n) = 0;
  virtual bool Texto(std::string_view decodificado) = 0;  // all the text between two tags at once
  virtual bool Fim() = 0;
};

// True when `xml` is plain as `Ler` takes it (without its conditions on the apex) and `eventos`
// took all of it. On false the events given so far are to be thrown away.
bool Percorrer(std::string_view xml, Eventos& eventos);

}  // namespace dfe::xmlplano
