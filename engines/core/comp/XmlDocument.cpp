/*
 * Wraps a libxml2 tree in C++ objects that mirror it node by node: loading or creating a node
 * builds its wrapper, which builds those of its children, attributes and namespaces. Changes must
 * go through the wrappers, because each method updates the libxml2 tree and the matching list
 * together. A node with a parent belongs to the tree and is freed with the document, while a loose
 * node is freed by its wrapper. For that reason removals unlink first, and wrappers are destroyed
 * before the document. Failures in tree operations mostly surface as EXmlException, failed number
 * conversions as dfe::EConversao.
 */
#include "engines/core/comp/XmlDocument.h"

#include "engines/core/DFeException.h"
#include "platform/text/Arquivo.h"
#include "platform/text/MensagensLibXml.h"
#include "platform/text/XmlExterno.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <mutex>

namespace dfe {

namespace detail_xmldoc {

void IniciarLibXml() {
  // Runs the parser set-up once per process, even when several threads create their first document
  // together.
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

// The pointer is borrowed from the string, so it holds only while that string lives; a temporary
// lasts until the end of the full expression, which covers the calls here.
const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

// Copies and doesn't free; whoever got an allocated string from libxml2 must still release it.
// Null becomes an empty text.
std::string S(const xmlChar* s) { return s ? std::string(reinterpret_cast<const char*>(s)) : std::string(); }

std::string UltimoErro(const char* padrao) {
  // Reads libxml2's last recorded error, so it must be called right after the failure; padrao is
  // used when nothing was recorded.
  const xmlError* e = xmlGetLastError();
  std::string m = e && e->message ? e->message : padrao;
  while (!m.empty() && (m.back() == '\n' || m.back() == '\r')) m.pop_back();
  return qv::text::libxml::EmPortugues(m);
}

// Every text is read by the house's reader of outside XML, within its bounds; its refusal, which names the
// document, is this tree's error. The error goes to the caller in the exception, never to standard error: an
// authority's malformed answer is the caller's to report.
qv::text::DocXml Ler(std::string_view texto, std::string_view documento, const char* codificacao = nullptr) {
  try {
    return qv::text::LeDocXml(texto, documento, {}, 0, codificacao);
  } catch (const qv::text::XmlExternoInvalido& e) {
    throw EXmlException(e.what());
  }
}

std::string Dump(xmlDocPtr doc, xmlNodePtr no) {
  xmlBufferPtr buf = xmlBufferCreate();
  // Level and format are 0, so no indentation or line breaks are added to what the tree holds.
  xmlNodeDump(buf, doc, no, 0, 0);
  std::string r = S(xmlBufferContent(buf));
  xmlBufferFree(buf);
  return r;
}

}  // namespace detail_xmldoc

using namespace detail_xmldoc;

// ---- Attribute and namespace --------------------------------------------------------------------

TXmlAttribute::TXmlAttribute(TXmlNode& ANode, _xmlAttr* AAttr) : FNode(ANode), FAttr(AAttr) {
  if (!AAttr) throw EXmlException("XmlNode não pode ser nulo.");
}

std::string TXmlAttribute::Name() const { return S(FAttr->name); }

void TXmlAttribute::SetName(const std::string& AName) {
  if (AName.empty()) throw EXmlException("O nome do atributo não pode ser vazio.");
  // The value is read before the tree changes, since the old attribute is then removed. The
  // renamed attribute is a new one at the end of the element's attributes, so the order in the
  // output can change.
  const std::string valor = Content();
  xmlNodePtr no = FNode.Interno();
  xmlAttrPtr novo = xmlSetProp(no, X(AName), X(valor));
  if (!novo) throw EXmlException("Erro ao adicionar atributo");
  // Setting the same name returns the existing attribute, which must not be removed.
  if (novo != FAttr) xmlRemoveProp(FAttr);
  FAttr = novo;
}

std::string TXmlAttribute::Content() const {
  // libxml2 allocates this text for the caller, hence the copy and xmlFree.
  xmlChar* v = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(FAttr));
  std::string r = S(v);
  xmlFree(v);
  return r;
}

void TXmlAttribute::SetContent(const std::string& AContent) {
  xmlAttrPtr a = xmlSetProp(FNode.Interno(), FAttr->name, X(AContent));
  if (!a) throw EXmlException("Erro ao adicionar atributo");
  FAttr = a;
}

TXmlNamespace::TXmlNamespace(TXmlNode& ANode, _xmlNs* ANs) : FNode(ANode), FNs(ANs) {
  if (!ANs) throw EXmlException("XmlNode não pode ser nulo.");
}

std::string TXmlNamespace::Prefixo() const { return S(FNs->prefix); }
std::string TXmlNamespace::Content() const { return S(FNs->href); }

void TXmlNamespace::Substituir(const std::string& href, const std::string& prefixo) {
  // Frees the old strings before copying the new ones, so the arguments must not point into FNs;
  // the setters pass std::string copies. The record is changed in place, and elements that refer
  // to it see the new values. An empty prefix becomes null, which is how libxml2 marks the default
  // namespace.
  if (FNs->href) xmlFree(const_cast<xmlChar*>(FNs->href));
  if (FNs->prefix) xmlFree(const_cast<xmlChar*>(FNs->prefix));
  FNs->href = xmlStrdup(X(href));
  FNs->prefix = prefixo.empty() ? nullptr : xmlStrdup(X(prefixo));
}

void TXmlNamespace::SetPrefixo(const std::string& v) { Substituir(Content(), v); }
void TXmlNamespace::SetContent(const std::string& v) { Substituir(v, Prefixo()); }

// ---- Lists --------------------------------------------------------------------------------------

TXmlNode* TXMLNodeList::Find(const std::string& Name) const {
  // Looks at this list only, not at deeper levels, and returns the first match. The pointer stays
  // owned by the list.
  for (const auto& n : FItens)
    if (n->Name() == Name) return n.get();
  return nullptr;
}

TXmlNodeArray TXMLNodeList::FindAll(const std::string& Name) const {
  TXmlNodeArray r;
  for (const auto& n : FItens)
    if (n->Name() == Name) r.push_back(n.get());
  return r;
}

TXmlNode* TXMLNodeList::FindAnyNs(const std::string& Name) const {
  // Ignores a prefix written into the name, so "Body" finds both "Body" and "soap:Body".
  for (const auto& n : FItens)
    if (n->LocalName() == Name) return n.get();
  return nullptr;
}

TXmlNodeArray TXMLNodeList::FindAllAnyNs(const std::string& Name) const {
  TXmlNodeArray r;
  for (const auto& n : FItens)
    if (n->LocalName() == Name) r.push_back(n.get());
  return r;
}

void TXMLNodeList::Remove(TXmlNode* Item) {
  auto it = std::find_if(FItens.begin(), FItens.end(), [&](const auto& p) { return p.get() == Item; });
  if (it == FItens.end()) throw EXmlException("Item não se encontra na lista.");
  // Unlinking clears the parent, which tells the wrapper's destructor that it must free the node.
  // Erasing alone would leave the node in the tree and in the output.
  xmlUnlinkNode((*it)->FNode);
  FItens.erase(it);
}

TXmlAttribute* TXMLAttributeList::Items(const std::string& AName) const {
  for (const auto& a : FItens)
    if (a->Name() == AName) return a.get();
  return nullptr;
}

void TXMLAttributeList::Remove(TXmlAttribute* Item) {
  auto it = std::find_if(FItens.begin(), FItens.end(), [&](const auto& p) { return p.get() == Item; });
  if (it == FItens.end()) throw EXmlException("Item não se encontra na lista.");
  // xmlRemoveProp also frees the attribute, so Item is invalid after this call.
  xmlRemoveProp((*it)->Interno());
  FItens.erase(it);
}

TXmlNamespace* TXMLNamespaceList::Add(const std::string& ANamespace, const std::string& APrefix) {
  FParent.SetNamespace(ANamespace, APrefix);
  // SetNamespace appends the new wrapper, so the last item is the one just declared. SetNamespace
  // merely declares it; xmlSetNs puts the element itself in that namespace.
  TXmlNamespace* ns = FItens.back().get();
  xmlSetNs(FParent.Interno(), ns->Interno());
  return ns;
}

void TXMLNamespaceList::Remove(TXmlNamespace* Item) {
  auto it = std::find_if(FItens.begin(), FItens.end(), [&](const auto& p) { return p.get() == Item; });
  if (it == FItens.end()) throw EXmlException("Item não se encontra na lista.");
  xmlNodePtr no = FParent.Interno();
  xmlNsPtr alvo = (*it)->Interno();
  // Walks the links themselves instead of the records, so the first declaration is unhooked in the
  // same way as a later one.
  for (xmlNsPtr* p = &no->nsDef; *p; p = &(*p)->next)
    if (*p == alvo) {
      *p = alvo->next;
      break;
    }
  // The element may be using the namespace itself; its pointer is cleared before the record is
  // freed.
  if (no->ns == alvo) no->ns = nullptr;
  alvo->next = nullptr;
  xmlFreeNs(alvo);
  FItens.erase(it);
}

// ---- Node ---------------------------------------------------------------------------------------

TXmlNode::TXmlNode(TXmlDocument& ADocument, _xmlNode* ANode)
    : FDocument(ADocument), FNode(ANode), FNamespaces(*this), FChildrens(*this), FAttributes(*this) {
  if (!ANode) throw EXmlException("XmlNode não pode ser nulo.");
  Envolver();
}

TXmlNode::~TXmlNode() { Liberar(); }

void TXmlNode::Envolver() {
  // Each child wrapper runs this same step for its own children, so the whole subtree is wrapped
  // on return.
  for (xmlNodePtr c = FNode->children; c; c = c->next)
    FChildrens.FItens.push_back(std::make_unique<TXmlNode>(FDocument, c));
  // Attributes and namespace declarations belong to elements; text, CDATA and comment nodes stop
  // here.
  if (FNode->type != XML_ELEMENT_NODE) return;
  for (xmlAttrPtr a = FNode->properties; a; a = a->next)
    FAttributes.FItens.push_back(std::make_unique<TXmlAttribute>(*this, a));
  for (xmlNsPtr n = FNode->nsDef; n; n = n->next)
    FNamespaces.FItens.push_back(std::make_unique<TXmlNamespace>(*this, n));
}

void TXmlNode::Liberar() {
  // Child wrappers go first, because their own release reads the parent pointer of nodes that
  // xmlFreeNode below would already have freed.
  FChildrens.FItens.clear();
  FAttributes.FItens.clear();
  FNamespaces.FItens.clear();
  // A node attached to a parent (or the document) goes with it; a loose one is freed here.
  if (FNode && FNode->parent == nullptr) xmlFreeNode(FNode);
  FNode = nullptr;
}

TXmlNode* TXmlNode::AddChild(const std::string& AName, const std::string& ANamespace,
                                     const std::string& APrefix) {
  return AppendChild(FDocument.CreateElement(AName, ANamespace, APrefix));
}

TXmlNode* TXmlNode::AppendChild(std::unique_ptr<TXmlNode> ANode) {
  // A null node is ignored and gives null. A node that has a parent is refused, as two owners
  // would otherwise hold it. The returned pointer is owned by this node's child list.
  if (!ANode) return nullptr;
  if (ANode->FNode->parent) throw EXmlException("O nó já pertence a outro elemento.");
  xmlAddChild(FNode, ANode->FNode);
  FChildrens.FItens.push_back(std::move(ANode));
  return FChildrens.FItens.back().get();
}

void TXmlNode::ImportXml(const std::string& AXmlString) {
  if (AXmlString.empty()) return;
  // The wrapping element lets the text hold several top-level elements, which a document by itself
  // can't. Text and comments directly at that level are skipped.
  const qv::text::DocXml tmp = Ler("<a>" + AXmlString + "</a>", "O XML importado", "UTF-8");
  xmlNodePtr raiz = xmlDocGetRootElement(tmp.get());
  for (xmlNodePtr c = raiz ? raiz->children : nullptr; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    // The temporary document is freed on return, so each element is copied with its whole subtree
    // into this document.
    xmlNodePtr copia = xmlDocCopyNode(c, FDocument.Interno(), 1);
    if (!copia) continue;
    AppendChild(std::make_unique<TXmlNode>(FDocument, copia));
  }
}

void TXmlNode::SetAttribute(const std::string& AName, const std::string& AContent) {
  xmlAttrPtr a = xmlSetProp(FNode, X(AName), X(AContent));
  if (!a) throw EXmlException("Erro ao adicionar atributo");
  // Setting an existing name changes that attribute's value, and its wrapper is already listed; a
  // second wrapper for it would appear twice in the list.
  for (const auto& w : FAttributes.FItens)
    if (w->Interno() == a) return;
  FAttributes.FItens.push_back(std::make_unique<TXmlAttribute>(*this, a));
}

void TXmlNode::SetNamespace(const std::string& AHref, const std::string& APrefix) {
  if (AHref.find_first_not_of(" \t\r\n") == std::string::npos)
    throw EXmlException("Erro Namespace não pode ser vazio ou nulo");
  const bool semPrefixo = APrefix.find_first_not_of(" \t\r\n") == std::string::npos;
  // libxml2 returns null when this element already declares the same prefix, so a repeated
  // declaration raises the error below. A blank prefix declares the default namespace.
  xmlNsPtr ns = xmlNewNs(FNode, X(AHref), semPrefixo ? nullptr : X(APrefix));
  if (!ns) throw EXmlException("Erro ao adicionar namespace");
  FNamespaces.FItens.push_back(std::make_unique<TXmlNamespace>(*this, ns));
}

std::string TXmlNode::Name() const { return S(FNode->name); }

void TXmlNode::SetName(const std::string& AName) {
  if (AName.empty()) throw EXmlException("O nome do nó não pode ser vazio.");
  xmlNodeSetName(FNode, X(AName));
}

std::string TXmlNode::LocalName() const {
  // Names created here can carry the prefix, as in "soap:Body", which gives "Body"; without a
  // colon the name is returned whole.
  const std::string n = Name();
  const auto p = n.find(':');
  return p == std::string::npos ? n : n.substr(p + 1);
}

std::string TXmlNode::Content() const {
  // For an element this joins the text of all its descendants, not just its direct text.
  xmlChar* v = xmlNodeGetContent(FNode);
  std::string r = S(v);
  xmlFree(v);
  return r;
}

void TXmlNode::SetContent(const std::string& AContent) {
  // The section's text is taken out of its markers, because CreateCDATA adds them on output. With
  // the opening marker at 0 its 9 characters are skipped, so "ab" inside starts at index 9 and
  // ends at 11. Text that has the word but not the marker is read from the start.
  if (AContent.find("CDATA") != std::string::npos) {
    const auto ini = AContent.find("<![CDATA[");
    const auto dentro = ini == std::string::npos ? 0 : ini + 9;
    const auto fim = AContent.find("]]>", dentro);
    const std::string texto = AContent.substr(dentro, fim == std::string::npos ? std::string::npos : fim - dentro);
    AppendChild(FDocument.CreateCDATA(texto));
    return;
  }
  // Text is added to what is there: "ab" followed by "cd" gives "abcd". Extending the last text
  // node avoids appending a second one, which xmlAddChild would merge and free while its wrapper
  // still pointed at it.
  xmlNodePtr ultimo = FNode->last;
  if (ultimo && ultimo->type == XML_TEXT_NODE) {
    xmlNodeAddContent(ultimo, X(AContent));
    return;
  }
  xmlNodePtr texto = xmlNewDocText(FDocument.Interno(), X(AContent));
  AppendChild(std::make_unique<TXmlNode>(FDocument, texto));
}

std::string TXmlNode::OuterXml() const { return Dump(FDocument.Interno(), FNode); }

std::string TXmlNode::InnerXml() const {
  std::string r;
  // Joins the children in document order without the element's own tags; no children gives an
  // empty text.
  for (xmlNodePtr c = FNode->children; c; c = c->next) r += Dump(FDocument.Interno(), c);
  return r;
}

TXmlNodeType TXmlNode::NodeType() const {
  // The cast relies on TXmlNodeType using libxml2's own numbers for node types.
  const int t = static_cast<int>(FNode->type);
  return t >= 1 && t <= 21 ? static_cast<TXmlNodeType>(t) : ntUnknown;
}

namespace detail_xmldoc {
template <typename L, typename T>
bool Proximo(L& lista, int& pos, T*& item) {
  // The position is kept between calls. With two items, calls from -1 give items 0 and 1, then
  // false with a null item and the position back at -1, ready for another pass. A loop left early
  // resumes from where it stopped.
  ++pos;
  if (pos >= static_cast<int>(lista.Count())) {
    pos = -1;
    item = nullptr;
    return false;
  }
  item = lista[static_cast<std::size_t>(pos)];
  return true;
}
}  // namespace detail_xmldoc

// The node holds one position for its children, so nested loops over the same node's children
// would disturb each other.
bool TXmlNode::GetNextChild(TXmlNode*& ANode) { return Proximo(FChildrens, FPosFilho, ANode); }
bool TXmlNode::GetNextAttribute(TXmlAttribute*& AAttribute) {
  return Proximo(FAttributes, FPosAtributo, AAttribute);
}
bool TXmlNode::GetNextNamespace(TXmlNamespace*& ANamespace) {
  return Proximo(FNamespaces, FPosNamespace, ANamespace);
}

int TXmlNode::AsInteger() const {
  const std::string c = Content();
  int v = 0;
  // The text isn't trimmed and must be a number throughout: "", " 5" and "5x" all raise.
  const auto r = std::from_chars(c.data(), c.data() + c.size(), v);
  if (c.empty() || r.ec != std::errc() || r.ptr != c.data() + c.size())
    throw dfe::EConversao("'" + c + "' não é um valor inteiro válido");
  return v;
}

double TXmlNode::AsDouble() const {
  std::string c = Content();
  // Accepts a decimal comma, so "12,5" is 12.5. Thousands separators aren't accepted: "1.234,5"
  // becomes "1.234.5" and raises.
  std::replace(c.begin(), c.end(), ',', '.');
  double v = 0;
  const auto r = std::from_chars(c.data(), c.data() + c.size(), v);
  if (c.empty() || r.ec != std::errc() || r.ptr != c.data() + c.size())
    throw dfe::EConversao("'" + c + "' não é um valor de ponto flutuante válido");
  return v;
}

// ---- Document -----------------------------------------------------------------------------------

TXmlDocument::TXmlDocument(const std::string& AName, const std::string& ANamespace,
                                   const std::string& APrefix) {
  IniciarLibXml();
  FDoc = xmlNewDoc(X("1.0"));
  // Without a name the document starts with no root, to be filled by SetRoot or a load.
  if (!AName.empty()) SetRoot(CreateElement(AName, ANamespace, APrefix));
}

TXmlDocument::~TXmlDocument() {
  // The root wrapper must go before the document, since releasing it still reads nodes that
  // xmlFreeDoc destroys.
  FRoot.reset();
  if (FDoc) xmlFreeDoc(FDoc);
}

std::unique_ptr<TXmlNode> TXmlDocument::CreateElement(const std::string& AName, const std::string& ANamespace,
                                                              const std::string& APrefix) {
  xmlNodePtr no = xmlNewDocNode(FDoc, nullptr, X(AName), nullptr);
  if (!no) throw EXmlException(UltimoErro("Erro ao criar elemento"));
  // From here the wrapper owns the loose node, so an exception from SetNamespace frees it. The
  // element must be attached or dropped before the document is destroyed.
  auto w = std::make_unique<TXmlNode>(*this, no);
  if (!ANamespace.empty()) w->SetNamespace(ANamespace, APrefix);
  return w;
}

std::unique_ptr<TXmlNode> TXmlDocument::CreateCDATA(const std::string& AContent) {
  xmlNodePtr no = xmlNewCDataBlock(FDoc, X(AContent), static_cast<int>(AContent.size()));
  return std::make_unique<TXmlNode>(*this, no);
}

void TXmlDocument::SetRoot(std::unique_ptr<TXmlNode> ARoot) {
  if (!ARoot) return;
  if (FRoot) {
    // Once unlinked, the old root has no parent, so resetting its wrapper frees the whole old
    // tree. Pointers to its nodes become invalid.
    xmlUnlinkNode(FRoot->FNode);
    FRoot.reset();
  }
  // Gives the new root the document as its parent, so from now on the document frees it and not
  // the wrapper.
  xmlDocSetRootElement(FDoc, ARoot->FNode);
  FRoot = std::move(ARoot);
}

void TXmlDocument::Clear() {
  if (!FRoot) return;
  xmlUnlinkNode(FRoot->FNode);
  FRoot.reset();
}

std::string TXmlDocument::Name() const { return FDoc && FDoc->name ? FDoc->name : ""; }

std::string TXmlDocument::Xml() const {
  xmlBufferPtr buf = xmlBufferCreate();
  xmlSaveCtxtPtr ctx = xmlSaveToBuffer(buf, "UTF-8", SaveOptions);
  const long r = xmlSaveDoc(ctx, FDoc);
  // Closing flushes the pending output into the buffer, so the text must be read after this. The
  // result is checked once everything has been released.
  xmlSaveClose(ctx);
  std::string out = S(xmlBufferContent(buf));
  xmlBufferFree(buf);
  if (r < 0) throw EXmlException(UltimoErro("Erro ao salvar o XML"));
  return out;
}

void TXmlDocument::SaveToFile(const std::string& AFilename) const {
  xmlSaveCtxtPtr ctx = xmlSaveToFilename(AFilename.c_str(), "UTF-8", SaveOptions);
  if (!ctx) throw EXmlException(UltimoErro("Erro ao salvar o arquivo"));
  const long r = xmlSaveDoc(ctx, FDoc);
  // A failed write may show up only when the remaining output is flushed, so the result of closing
  // counts as well. It's called even after a failed save, to release the context.
  const int fechou = xmlSaveClose(ctx);
  if (r < 0 || fechou < 0) throw EXmlException(UltimoErro("Erro ao salvar o arquivo"));
}

void TXmlDocument::Adotar(_xmlDoc* novo) {
  if (!novo) throw EXmlException(UltimoErro("Erro ao ler o XML"));
  // Takes ownership of novo, freeing it when it has no root. The current tree is dropped only
  // after these checks, so a failed load leaves the document as it was.
  xmlNodePtr raiz = xmlDocGetRootElement(novo);
  if (!raiz) {
    xmlFreeDoc(novo);
    throw EXmlException(UltimoErro("Documento sem elemento raiz"));
  }
  // The old wrappers are released while their nodes still exist, then the old document. Node
  // pointers obtained before a load are invalid afterwards.
  FRoot.reset();
  if (FDoc) xmlFreeDoc(FDoc);
  FDoc = novo;
  FRoot = std::make_unique<TXmlNode>(*this, raiz);
}

void TXmlDocument::LoadFromXml(const std::string& AXmlDocument, std::string_view ADocumento) {
  // release hands the parsed document over to Adotar; if Ler raises, Adotar isn't reached and the
  // current content stays.
  Adotar(Ler(AXmlDocument, ADocumento).release());
}

void TXmlDocument::LoadFromFile(const std::string& AFilename) {
  const auto texto = qv::text::LeArquivo(AFilename);
  // An unreadable file is reported here with its name, apart from the errors for a file that was
  // read but isn't valid XML.
  if (!texto) throw EXmlException("Não foi possível ler o arquivo " + AFilename + ".");
  Adotar(Ler(*texto, "O arquivo " + AFilename).release());
}

}  // namespace dfe
