#pragma once
// DfeDocumentList: the documents of a component (NF-e notes, CT-e, manifests): creation, the
// loops that generate, sign, validate and check them, loading from a text, a file or a stream,
// and saving each to a file of its own. The document class keeps its kind's rules; the list only
// relies on the operations below.

#include "engines/core/dfe/DfeKind.h"

#include <algorithm>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dfe {

// One document found in a text: its kind and its element, byte for byte.
struct DfeTopLevelDocument {
  const DfeKind* kind;
  std::string_view xml;
};

// The outermost elements of `texto` that are a document or a processed document of one of
// `kinds`, in text order, each with its own kind: a plain document followed by a processed one,
// or documents of two kinds in one file, all come out; a processed envelope that holds two
// documents gives both. Comments, CDATA and processing instructions are skipped; an element left
// open ends the search.
std::vector<DfeTopLevelDocument> SplitTopLevelDocuments(std::string_view texto,
                                                         std::span<const DfeKind* const> kinds);

// The text of a file or stream as the lists load it: UTF-8 (a text without a UTF-8 declaration
// is taken as Latin-1), without its declaration, trimmed.
std::string TextoParaCarregar(std::string_view texto);
// The bytes of a file without a BOM, with a declaration put in front when it has none; nullopt
// when it cannot be read.
std::optional<std::string> TextoDoArquivo(const std::string& caminho);
std::string TextoDoFluxo(std::istream& fluxo);
// The file of the i-th document (from 0) saved under one name: "nota.xml", "nota-2.xml", ...
std::string NomeDoDocumento(const std::string& nome, std::size_t i);
// The folder and the name of a path.
void SepararCaminho(const std::string& caminho, std::string& pasta, std::string& nome);

// The declaration of the system's XML followed by `xml`.
std::string ComDeclaracao(std::string_view xml);

// Self: the list class (its documents are made with Self&); Doc: the document class; Excecao:
// the kind's exception type.
template <class Self, class Doc, class Excecao>
class DfeDocumentList {
 public:
  explicit DfeDocumentList(std::span<const DfeKind* const> kinds) : kinds_(kinds) {}
  DfeDocumentList(const DfeDocumentList&) = delete;
  DfeDocumentList& operator=(const DfeDocumentList&) = delete;
  ~DfeDocumentList() = default;

  int Count() const { return static_cast<int>(itens_.size()); }
  Doc& Items(int i) { return *itens_.at(static_cast<std::size_t>(i)); }
  const Doc& Items(int i) const { return *itens_.at(static_cast<std::size_t>(i)); }
  Doc& operator[](int i) { return Items(i); }
  const Doc& operator[](int i) const { return Items(i); }
  Doc& Add() { return *itens_.emplace_back(std::make_unique<Doc>(static_cast<Self&>(*this))); }
  Doc& Insert(int Index) {
    const auto i = static_cast<std::ptrdiff_t>(std::clamp(Index, 0, Count()));
    return **itens_.insert(itens_.begin() + i, std::make_unique<Doc>(static_cast<Self&>(*this)));
  }
  void Delete(int Index) {
    if (Index >= 0 && Index < Count()) itens_.erase(itens_.begin() + Index);
  }
  void Clear() { itens_.clear(); }

  void GerarXML() {
    for (auto& d : itens_) d->GerarXML();
  }
  void Assinar() {
    for (auto& d : itens_) d->Assinar();
  }
  void Validar() {
    for (auto& d : itens_) d->Validar();
  }
  // `Erros` gets every failed document's message; `vazia` when the list is empty.
  bool VerificarAssinaturas(std::string& Erros, const std::string& vazia) {
    Erros.clear();
    if (itens_.empty()) {
      Erros = vazia;
      return false;
    }
    bool ok = true;
    for (auto& d : itens_)
      if (!d->VerificarAssinatura()) {
        Erros += d->ErroValidacao() + "\r\n";
        ok = false;
      }
    return ok;
  }
  // A message shared by several documents is listed once.
  bool ValidarRegrasdeNegocios(std::string& Erros) {
    Erros.clear();
    bool ok = true;
    for (auto& d : itens_)
      if (!d->ValidarRegrasdeNegocios()) {
        ok = false;
        if (Erros.find(d->ErroRegrasdeNegocios()) == std::string::npos) Erros += d->ErroRegrasdeNegocios() + "\r\n";
      }
    return ok;
  }

  // Every document of the text, each read by a document of its own (and generated again when
  // asked). True when the list holds a document afterwards.
  bool LoadFromString(std::string AXMLString, bool AGerar = false) {
    const std::string texto = TextoParaCarregar(AXMLString);
    for (const DfeTopLevelDocument& d : SplitTopLevelDocuments(texto, kinds_)) {
      Doc& doc = Add();
      // A list of several kinds (CT-e, CT-e OS, GTV-e) tells each document what it is.
      if constexpr (requires { doc.AssumirKind(*d.kind); }) doc.AssumirKind(*d.kind);
      doc.LerXML(ComDeclaracao(d.xml));
      if (AGerar) doc.GerarXML();
    }
    return Count() > 0;
  }
  bool LoadFromFile(const std::string& CaminhoArquivo, bool AGerar = false) {
    const std::optional<std::string> texto = TextoDoArquivo(CaminhoArquivo);
    if (!texto) throw Excecao("Arquivo: " + CaminhoArquivo + " não encontrado");
    const int antes = Count();
    const bool ok = LoadFromString(*texto, AGerar);
    if (ok)
      for (int i = antes; i < Count(); ++i) Items(i).SetNomeArq(CaminhoArquivo);
    return ok;
  }
  bool LoadFromStream(std::istream& AStream, bool AGerar = false) {
    return LoadFromString(TextoDoFluxo(AStream), AGerar);
  }

  // With a file name every document still goes to a file of its own: the second and later get
  // "-2", "-3"... before the extension. Without one each takes its default name and folder.
  bool GravarXML(const std::string& APathNomeArquivo = {}) {
    std::string pasta, nome;
    SepararCaminho(APathNomeArquivo, pasta, nome);
    for (std::size_t i = 0; i < itens_.size(); ++i)
      if (!itens_[i]->GravarXML(NomeDoDocumento(nome, i), pasta)) return false;
    return true;
  }

 protected:
  std::vector<std::unique_ptr<Doc>>& Itens() { return itens_; }

 private:
  std::span<const DfeKind* const> kinds_;
  std::vector<std::unique_ptr<Doc>> itens_;
};

}  // namespace dfe
