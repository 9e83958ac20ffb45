#pragma once
// TZIRoXmlReader: base of the tree-based readers.

#include "engines/core/DFeVariant.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"

#include <memory>
#include <string>

namespace dfe {

// Base of the tree-based readers: the text to read goes to Arquivo, LerXml loads it into Document.
class TZIRoXmlReader {
 public:
  TZIRoXmlReader();
  virtual ~TZIRoXmlReader();
  virtual bool LerXml() = 0;

  // Lines joined with CR LF; raises dfe::EArquivo for a file that cannot be read.
  bool CarregarArquivo(const std::string& CaminhoArquivo);
  dfe::Variant ObterConteudo(const TZIRoXmlNode* ANode, ZIRoXmlBase::TZIRoTipoCampo Tipo) const;
  std::string ObterCNPJCPF(TZIRoXmlNode* ANode) const;

  std::string Arquivo;
  TZIRoXmlDocument& Document() { return *FDocument; }

 private:
  std::unique_ptr<TZIRoXmlDocument> FDocument;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TZIRoXmlReader;
