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

class TZIRoXmlDocument;
class TZIRoXmlNode;

class EZIRoXmlException : public EZIRoException {
 public:
  using EZIRoException::EZIRoException;
};

enum TZIRoXmlNodeType : std::uint8_t {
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

class TZIRoXmlAttribute {
 public:
  TZIRoXmlAttribute(TZIRoXmlNode& ANode, _xmlAttr* AAttr);
  TZIRoXmlNode& Node() const { return FNode; }
  std::string Name() const;
  void SetName(const std::string& AName);
  std::string Content() const;
  void SetContent(const std::string& AContent);
  _xmlAttr* Interno() const { return FAttr; }

 private:
  TZIRoXmlNode& FNode;
  _xmlAttr* FAttr;
};

class TZIRoXmlNamespace {
 public:
  TZIRoXmlNamespace(TZIRoXmlNode& ANode, _xmlNs* ANs);
  TZIRoXmlNode& Node() const { return FNode; }
  std::string Prefixo() const;
  void SetPrefixo(const std::string& v);
  std::string Content() const;
  void SetContent(const std::string& v);
  _xmlNs* Interno() const { return FNs; }

 private:
  void Substituir(const std::string& href, const std::string& prefixo);
  TZIRoXmlNode& FNode;
  _xmlNs* FNs;
};

using TZIRoXmlNodeArray = std::vector<TZIRoXmlNode*>;

// Lists own their wrappers; the wrappers handed out belong to the tree.
class TZIRoXMLNodeList {
 public:
  explicit TZIRoXMLNodeList(TZIRoXmlNode& AParent) : FParent(AParent) {}
  std::size_t Count() const { return FItens.size(); }
  TZIRoXmlNode* operator[](std::size_t i) const { return FItens.at(i).get(); }
  TZIRoXmlNode* Find(const std::string& Name) const;
  TZIRoXmlNodeArray FindAll(const std::string& Name) const;
  TZIRoXmlNode* FindAnyNs(const std::string& Name) const;
  TZIRoXmlNodeArray FindAllAnyNs(const std::string& Name) const;
  void Remove(TZIRoXmlNode* Item);
  auto begin() const { return FItens.begin(); }
  auto end() const { return FItens.end(); }

 private:
  friend class TZIRoXmlNode;
  TZIRoXmlNode& FParent;
  std::vector<std::unique_ptr<TZIRoXmlNode>> FItens;
};

class TZIRoXMLAttributeList {
 public:
  explicit TZIRoXMLAttributeList(TZIRoXmlNode& AParent) : FParent(AParent) {}
  std::size_t Count() const { return FItens.size(); }
  TZIRoXmlAttribute* operator[](std::size_t i) const { return FItens.at(i).get(); }
  TZIRoXmlAttribute* Items(const std::string& AName) const;
  void Remove(TZIRoXmlAttribute* Item);

 private:
  friend class TZIRoXmlNode;
  friend class TZIRoXmlAttribute;
  TZIRoXmlNode& FParent;
  std::vector<std::unique_ptr<TZIRoXmlAttribute>> FItens;
};

class TZIRoXMLNamespaceList {
 public:
  explicit TZIRoXMLNamespaceList(TZIRoXmlNode& AParent) : FParent(AParent) {}
  std::size_t Count() const { return FItens.size(); }
  TZIRoXmlNamespace* operator[](std::size_t i) const { return FItens.at(i).get(); }
  // Declares the namespace on the node and moves the node into it.
  TZIRoXmlNamespace* Add(const std::string& ANamespace, const std::string& APrefix);
  void Remove(TZIRoXmlNamespace* Item);

 private:
  friend class TZIRoXmlNode;
  friend class TZIRoXmlNamespace;
  TZIRoXmlNode& FParent;
  std::vector<std::unique_ptr<TZIRoXmlNamespace>> FItens;
};

// A wrapper of one libxml2 node and, through its lists, of its whole subtree.
class TZIRoXmlNode {
 public:
  TZIRoXmlNode(TZIRoXmlDocument& ADocument, _xmlNode* ANode);
  ~TZIRoXmlNode();
  TZIRoXmlNode(const TZIRoXmlNode&) = delete;
  TZIRoXmlNode& operator=(const TZIRoXmlNode&) = delete;

  TZIRoXmlDocument& Document() const { return FDocument; }
  TZIRoXMLNodeList& Childrens() { return FChildrens; }
  TZIRoXMLAttributeList& Attributes() { return FAttributes; }
  TZIRoXMLNamespaceList& Namespaces() { return FNamespaces; }
  bool FloatIsIntString = false;

  TZIRoXmlNode* AddChild(const std::string& AName, const std::string& ANamespace = {},
                         const std::string& APrefix = {});
  // Takes a node that belongs to no parent; returns it, now owned by this node.
  TZIRoXmlNode* AppendChild(std::unique_ptr<TZIRoXmlNode> ANode);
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
  TZIRoXmlNodeType NodeType() const;

  bool GetNextChild(TZIRoXmlNode*& ANode);
  bool GetNextAttribute(TZIRoXmlAttribute*& AAttribute);
  bool GetNextNamespace(TZIRoXmlNamespace*& ANamespace);

  std::string AsString() const { return Content(); }
  int AsInteger() const;
  double AsDouble() const;

  _xmlNode* Interno() const { return FNode; }

 private:
  friend class TZIRoXMLNodeList;
  friend class TZIRoXmlDocument;
  void Envolver();
  void Liberar();

  TZIRoXmlDocument& FDocument;
  _xmlNode* FNode;
  TZIRoXMLNamespaceList FNamespaces;
  TZIRoXMLNodeList FChildrens;
  TZIRoXMLAttributeList FAttributes;
  int FPosFilho = -1, FPosAtributo = -1, FPosNamespace = -1;
};

// An XML document over libxml2. Text crossing into and out of libxml2 is UTF-8.
class TZIRoXmlDocument {
 public:
  explicit TZIRoXmlDocument(const std::string& AName = {}, const std::string& ANamespace = {},
                            const std::string& APrefix = {});
  ~TZIRoXmlDocument();
  TZIRoXmlDocument(const TZIRoXmlDocument&) = delete;
  TZIRoXmlDocument& operator=(const TZIRoXmlDocument&) = delete;

  std::unique_ptr<TZIRoXmlNode> CreateElement(const std::string& AName, const std::string& ANamespace = {},
                                              const std::string& APrefix = {});
  std::unique_ptr<TZIRoXmlNode> CreateCDATA(const std::string& AContent);

  TZIRoXmlNode* Root() const { return FRoot.get(); }
  void SetRoot(std::unique_ptr<TZIRoXmlNode> ARoot);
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
  std::unique_ptr<TZIRoXmlNode> FRoot;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TZIRoXmlDocument;
using dfe::TZIRoXmlNode;
using dfe::EZIRoXmlException;
using dfe::TZIRoXmlNodeType;
using dfe::TSaveOption;
using dfe::TZIRoXmlAttribute;
using dfe::TZIRoXmlNamespace;
using dfe::TZIRoXmlNodeArray;
using dfe::TZIRoXMLNodeList;
using dfe::TZIRoXMLAttributeList;
using dfe::TZIRoXMLNamespaceList;
using enum dfe::TZIRoXmlNodeType;
using enum dfe::TSaveOption;
