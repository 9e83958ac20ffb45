#pragma once
// The XML document tree: wrappers that own libxml2 documents, nodes, attributes and namespaces.

#include "engines/core/DFeException.h"
#include "engines/core/DFeDateTime.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// libxml2's types, kept out of this header.
struct _xmlDoc;
struct _xmlNode;
struct _xmlAttr;
struct _xmlNs;

namespace dfe {

class TXmlDocument;
class TXmlNode;

class EXmlException : public EException {
 public:
  using EException::EException;
};

enum TXmlNodeType : std::uint8_t {
  ntUnknown, ntElement, ntAttribute, ntText, ntCData, ntEntityRef, ntEntity, ntProcessingInstr, ntComment,
  ntDocument, ntDocType, ntDocFragment, ntNotation, ntHtmlDocument, ntDtd, ntElementDeclaration,
  ntAttributeDeclaration, ntEntityDeclaration, ntNamespaceDeclaration, ntXIncludeStart, ntXIncludeEnd,
  ntDocbDocument
};

// libxml2's save options, by their flag values.
enum TSaveOption : int {
  soFormat = 1, soNoDecl = 2, soNoEmpty = 4, soNoXHTML = 8, soXHTML = 16, soAsXML = 32, soAsHTML = 64,
  soWSNonSig = 128
};

class TXmlAttribute {
 public:
  TXmlAttribute(TXmlNode& ANode, _xmlAttr* AAttr);
  TXmlNode& Node() const { return FNode; }
  std::string Name() const;
  void SetName(const std::string& AName);
  std::string Content() const;
  void SetContent(const std::string& AContent);
  _xmlAttr* Interno() const { return FAttr; }

 private:
  TXmlNode& FNode;
  _xmlAttr* FAttr;
};

class TXmlNamespace {
 public:
  TXmlNamespace(TXmlNode& ANode, _xmlNs* ANs);
  TXmlNode& Node() const { return FNode; }
  std::string Prefixo() const;
  void SetPrefixo(const std::string& v);
  std::string Content() const;
  void SetContent(const std::string& v);
  _xmlNs* Interno() const { return FNs; }

 private:
  void Substituir(const std::string& href, const std::string& prefixo);
  TXmlNode& FNode;
  _xmlNs* FNs;
};

using TXmlNodeArray = std::vector<TXmlNode*>;

// Lists own their wrappers; the wrappers handed out belong to the tree.
class TXMLNodeList {
 public:
  explicit TXMLNodeList(TXmlNode& AParent) : FParent(AParent) {}
  std::size_t Count() const { return FItens.size(); }
  TXmlNode* operator[](std::size_t i) const { return FItens.at(i).get(); }
  TXmlNode* Find(const std::string& Name) const;
  TXmlNodeArray FindAll(const std::string& Name) const;
  TXmlNode* FindAnyNs(const std::string& Name) const;
  TXmlNodeArray FindAllAnyNs(const std::string& Name) const;
  void Remove(TXmlNode* Item);
  auto begin() const { return FItens.begin(); }
  auto end() const { return FItens.end(); }

 private:
  friend class TXmlNode;
  TXmlNode& FParent;
  std::vector<std::unique_ptr<TXmlNode>> FItens;
};

class TXMLAttributeList {
 public:
  explicit TXMLAttributeList(TXmlNode& AParent) : FParent(AParent) {}
  std::size_t Count() const { return FItens.size(); }
  TXmlAttribute* operator[](std::size_t i) const { return FItens.at(i).get(); }
  TXmlAttribute* Items(const std::string& AName) const;
  void Remove(TXmlAttribute* Item);

 private:
  friend class TXmlNode;
  friend class TXmlAttribute;
  TXmlNode& FParent;
  std::vector<std::unique_ptr<TXmlAttribute>> FItens;
};

class TXMLNamespaceList {
 public:
  explicit TXMLNamespaceList(TXmlNode& AParent) : FParent(AParent) {}
  std::size_t Count() const { return FItens.size(); }
  TXmlNamespace* operator[](std::size_t i) const { return FItens.at(i).get(); }
  // Declares the namespace on the node and moves the node into it.
  TXmlNamespace* Add(const std::string& ANamespace, const std::string& APrefix);
  void Remove(TXmlNamespace* Item);

 private:
  friend class TXmlNode;
  friend class TXmlNamespace;
  TXmlNode& FParent;
  std::vector<std::unique_ptr<TXmlNamespace>> FItens;
};

// A wrapper of one libxml2 node and, through its lists, of its whole subtree.
class TXmlNode {
 public:
  TXmlNode(TXmlDocument& ADocument, _xmlNode* ANode);
  ~TXmlNode();
  TXmlNode(const TXmlNode&) = delete;
  TXmlNode& operator=(const TXmlNode&) = delete;

  TXmlDocument& Document() const { return FDocument; }
  TXMLNodeList& Childrens() { return FChildrens; }
  TXMLAttributeList& Attributes() { return FAttributes; }
  TXMLNamespaceList& Namespaces() { return FNamespaces; }
  bool FloatIsIntString = false;

  TXmlNode* AddChild(const std::string& AName, const std::string& ANamespace = {},
                         const std::string& APrefix = {});
  // Takes a node that belongs to no parent; returns it, now owned by this node.
  TXmlNode* AppendChild(std::unique_ptr<TXmlNode> ANode);
  void ImportXml(const std::string& AXmlString);
  void SetAttribute(const std::string& AName, const std::string& AContent);
  void SetNamespace(const std::string& AHref, const std::string& APrefix = {});

  std::string Name() const;
  void SetName(const std::string& AName);
  std::string LocalName() const;
  std::string Content() const;
  void SetContent(const std::string& AContent);
  std::string OuterXml() const;
  std::string InnerXml() const;
  TXmlNodeType NodeType() const;

  bool GetNextChild(TXmlNode*& ANode);
  bool GetNextAttribute(TXmlAttribute*& AAttribute);
  bool GetNextNamespace(TXmlNamespace*& ANamespace);

  std::string AsString() const { return Content(); }
  int AsInteger() const;
  double AsDouble() const;

  _xmlNode* Interno() const { return FNode; }

 private:
  friend class TXMLNodeList;
  friend class TXmlDocument;
  void Envolver();
  void Liberar();

  TXmlDocument& FDocument;
  _xmlNode* FNode;
  TXMLNamespaceList FNamespaces;
  TXMLNodeList FChildrens;
  TXMLAttributeList FAttributes;
  int FPosFilho = -1, FPosAtributo = -1, FPosNamespace = -1;
};

// An XML document over libxml2. Text crossing into and out of libxml2 is UTF-8.
class TXmlDocument {
 public:
  explicit TXmlDocument(const std::string& AName = {}, const std::string& ANamespace = {},
                            const std::string& APrefix = {});
  ~TXmlDocument();
  TXmlDocument(const TXmlDocument&) = delete;
  TXmlDocument& operator=(const TXmlDocument&) = delete;

  std::unique_ptr<TXmlNode> CreateElement(const std::string& AName, const std::string& ANamespace = {},
                                              const std::string& APrefix = {});
  std::unique_ptr<TXmlNode> CreateCDATA(const std::string& AContent);

  TXmlNode* Root() const { return FRoot.get(); }
  void SetRoot(std::unique_ptr<TXmlNode> ARoot);
  void Clear();
  std::string Name() const;
  std::string Xml() const;
  void SaveToFile(const std::string& AFilename) const;
  // `ADocumento` names the text in a refusal ("A resposta do provedor"): the house's reader of outside XML
  // reads it, within its bounds (no document type, no entity, so no text longer than its bytes).
  void LoadFromXml(const std::string& AXmlDocument, std::string_view ADocumento = "O texto");
  void LoadFromFile(const std::string& AFilename);

  int SaveOptions = soFormat | soAsXML;
  _xmlDoc* Interno() const { return FDoc; }

 private:
  void Adotar(_xmlDoc* novo);
  _xmlDoc* FDoc = nullptr;
  std::unique_ptr<TXmlNode> FRoot;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TXmlDocument;
using dfe::TXmlNode;
using dfe::EXmlException;
using dfe::TXmlNodeType;
using dfe::TSaveOption;
using dfe::TXmlAttribute;
using dfe::TXmlNamespace;
using dfe::TXmlNodeArray;
using dfe::TXMLNodeList;
using dfe::TXMLAttributeList;
using dfe::TXMLNamespaceList;
using enum dfe::TXmlNodeType;
using enum dfe::TSaveOption;
