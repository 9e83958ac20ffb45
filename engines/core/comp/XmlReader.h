#pragma once
// TXmlReader: base of the tree-based readers.

#include "engines/core/DFeVariant.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"

#include <memory>
#include <string>

namespace dfe {

// Base of the tree-based readers: the text to read goes to Arquivo, LerXml loads it into Document.
class TXmlReader {
 public:
  TXmlReader();
  virtual ~TXmlReader();
  virtual bool LerXml() = 0;

  // Lines joined with CR LF; raises dfe::EArquivo for a file that cannot be read.
  bool CarregarArquivo(const std::string& CaminhoArquivo);
  dfe::Variant ObterConteudo(const TXmlNode* ANode, XmlBase::TTipoCampo Tipo) const;
  std::string ObterCNPJCPF(TXmlNode* ANode) const;

  std::string Arquivo;
  TXmlDocument& Document() { return *FDocument; }

 private:
  std::unique_ptr<TXmlDocument> FDocument;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TXmlReader;
