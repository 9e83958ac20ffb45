#pragma once
// DfeReaderFrame: what every reader of a fiscal document does before and after its own groups.
// The text is parsed once with libxml2 (no network, no DTD, no entity substitution: a value
// holding "&lt;5mm&gt;" reads back as that text and never becomes markup); the document element
// of the kind is found in it (bare, processed, or inside a larger text); the signed group's `Id`
// and `versao` are checked with the messages every kind shares; the signature and the protocol
// that carries the document's key are read back. Groups are looked up by local name, letter
// case ignored: the first descendant of a name (the tag reader's rule), or a path of children.

#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeUtil.h"
#include "platform/data/Currency.h"
#include "platform/text/Inteiro.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace dfe {

struct DfeKind;

// One element of a parsed text, or none (false).
class DfeGroup {
 public:
  explicit DfeGroup(_xmlNode* no = nullptr) : no_(no) {}
  explicit operator bool() const { return no_ != nullptr; }
  _xmlNode* no() const { return no_; }
  std::string Nome() const;  // local name
  bool Nomeado(std::string_view nome) const;

  // The first descendant of that name, at any depth.
  DfeGroup g(std::string_view nome) const;
  // Every descendant of that name, in document order.
  std::vector<DfeGroup> todos(std::string_view nome) const;
  // Children only, step by step: "infCTeNorm/seg" never finds the seg of another group.
  DfeGroup caminho(std::string_view caminho) const;
  std::vector<DfeGroup> filhos(std::string_view nome) const;

  // Text and CDATA of the element and its descendants, trimmed.
  std::string texto() const;
  std::string s(std::string_view nome) const { return g(nome).texto(); }
  bool tem(std::string_view nome) const { return static_cast<bool>(g(nome)); }
  int i(std::string_view nome) const;
  double d(std::string_view nome) const;
  qv::data::Currency c(std::string_view nome) const;
  dfe::TDateTime dat(std::string_view nome) const;
  dfe::TDateTime dh(std::string_view nome) const;
  dfe::TDateTime hor(std::string_view nome) const;
  std::string atr(std::string_view nome) const;
  std::string cnpjcpf() const {
    std::string r = s("CNPJ");
    return r.empty() ? s("CPF") : r;
  }

 private:
  _xmlNode* no_;
};

// A parsed text; owns the tree its groups point into.
class DfeXmlTree {
 public:
  DfeXmlTree() = default;
  // A text that is no XML, or that the reader of outside XML refuses (a document type, a bound passed),
  // gives an empty tree; `documento` names it in the refusal ("O documento NF-e").
  explicit DfeXmlTree(std::string_view texto, std::string_view documento = "O documento");
  DfeXmlTree(DfeXmlTree&& outro) noexcept;
  DfeXmlTree& operator=(DfeXmlTree&& outro) noexcept;
  DfeXmlTree(const DfeXmlTree&) = delete;
  DfeXmlTree& operator=(const DfeXmlTree&) = delete;
  ~DfeXmlTree();

  explicit operator bool() const { return doc_ != nullptr; }
  DfeGroup Raiz() const;
  // Why a well-formed text was refused (empty when it was read, or is no XML): the reader's Portuguese text.
  const std::string& Recusa() const { return recusa_; }
  // Why a text is no XML ("O documento NF-e não é um XML válido: linha 3: ..."); empty when it is one.
  const std::string& Invalido() const { return invalido_; }

 private:
  _xmlDoc* doc_ = nullptr;
  std::string recusa_, invalido_;
};

// Field conversions of the readers: "yyyy-mm-dd" or "dd/mm/yyyy" (raise dfe::EConversao when
// malformed).
dfe::TDateTime LerData(std::string_view s);
dfe::TDateTime LerHora(std::string_view s, std::size_t pos = 0);
dfe::TDateTime LerDataHora(std::string_view s);

// A decimal field's form in the layouts: at most `inteiros` digits before the point and `casas` after it.
struct FormaDecimal {
  int inteiros = 15;
  int casas = 10;
  bool sinal = false;  // a minus sign taken (latitudes and longitudes)
};
// The form of a decimal field of the NF-e, CT-e and MDF-e layouts by its name, as their schemas type it: amounts
// (v...) 13 digits and 2 places, unit prices (vUnCom, vUnTrib) 11 and 10, quantities (q...) 11 or 12 and 4,
// rates (p..., vAliq, adRem...) 3 and 4, weights (peso...) 12 and 3, coordinates 3 and 6 with a sign; a name of no
// known kind, 15 and 10.
FormaDecimal FormaDoCampo(std::string_view campo);
// The readers' decimal fields: an absent (empty) field reads 0; otherwise the text is the layout's decimal form
// (digits, and a point with digits after it, within the field's size and places) read exactly, or the document
// is refused with dfe::EConversao naming the field: "1E+400", "1e5", "12.5x", "1,5" and forty digits are no
// amounts.
double LerDecimal(std::string_view texto, std::string_view campo);
qv::data::Currency LerValor(std::string_view texto, std::string_view campo);
// The same for a layout that gives the field a form of its own.
double LerDecimal(std::string_view texto, std::string_view campo, FormaDecimal forma);
qv::data::Currency LerValor(std::string_view texto, std::string_view campo, FormaDecimal forma);
// An enumeration field: an absent (empty) field reads the conversion's first value, as the layouts' defaults
// are; otherwise its text is one of the layout's values, or the document is refused with dfe::EConversao naming
// the field (tpAmb "1e5" is no environment, let alone production).
[[noreturn]] void RecusaEnumeracao(std::string_view campo, std::string_view texto);
template <class F>
auto LerEnumeracao(F conv, std::string_view texto, std::string_view campo) {
  bool ok = false;
  auto valor = conv(ok, std::string(texto));
  if (!ok && !texto.empty()) RecusaEnumeracao(campo, texto);
  return valor;
}
// The readers' one whole-number field: an absent (empty) field reads 0; otherwise the text is read whole (an
// optional sign and digits, blanks around) into the field's type, or the document is refused with
// dfe::EConversao naming the field: nCT "4294967297" is no 1, "2147483648" no -2147483648, "1.5e3" no 153.
[[noreturn]] void RecusaInteiro(std::string_view campo, std::string_view texto, std::string_view menor,
                                std::string_view maior);
template <class T = int>
T LerInteiro(std::string_view texto, std::string_view campo) {
  if (texto.find_first_not_of(" \t\r\n") == std::string_view::npos) return T{0};
  if (const auto v = qv::text::LeInteiro<T>(texto)) return *v;
  RecusaInteiro(campo, texto, std::to_string(std::numeric_limits<T>::lowest()),
                std::to_string(std::numeric_limits<T>::max()));
}

// The signature block as the document carries it.
struct DfeAssinaturaLida {
  std::string URI, DigestValue, SignatureValue, X509Certificate;
  DFeUtil::TSSLDgst Digest = DFeUtil::dgstSHA1;
};

// The fields of a protocol (`infProt` of protNFe, protCTe, protMDFe), decoded once by the parser.
struct DfeProtocoloLido {
  std::string tpAmb, verAplic, chave, nProt, digVal, xMotivo, xMsg;
  dfe::TDateTime dhRecbto = 0;
  int cStat = 0, cMsg = 0;
};

// One document of a kind opened from its text.
class DfeReaderFrame {
 public:
  // Parses `texto` (the whole text, else the kind's processed or document element found in it)
  // and checks the signed group. Raises EDFeException with the reader's reason for a text that is no XML
  // ("O documento NF-e não é um XML válido: ..."), "Não encontrei o atributo: Id" and "Não encontrei o
  // atributo: versao".
  DfeReaderFrame(const DfeKind& kind, const std::string& texto);

  const DfeKind& Kind() const { return kind_; }
  // The root of the text, the document element (or the root when there is none) and its
  // signed group.
  const DfeGroup& Documento() const { return documento_; }
  const DfeGroup& Raiz() const { return raiz_; }
  const DfeGroup& Inf() const { return inf_; }
  const std::string& Id() const { return id_; }
  // The characters of the access key in the Id.
  std::string Chave() const;
  double Versao() const { return versao_; }

  DfeAssinaturaLida Assinatura() const;
  // Only the protocol that carries this document's key is its protocol: a text may hold the
  // protocols of a whole batch.
  std::optional<DfeProtocoloLido> Protocolo() const;

 private:
  const DfeKind& kind_;
  DfeXmlTree arvore_;
  DfeGroup documento_, raiz_, inf_;
  std::string id_;
  double versao_ = 0;
};

// A `versao` attribute: point or comma; false in `ok` for anything that is no number.
double LerVersao(const std::string& texto, bool& ok);

}  // namespace dfe
