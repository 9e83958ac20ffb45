/*
 * Reads a file's lines into Arquivo and extracts typed values from parsed nodes for derived
 * readers. CarregarArquivo parses nothing: the derived LerXml has to run afterwards to fill the
 * tree.
 */
#include "engines/core/comp/XmlReader.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeException.h"
#include "platform/text/Texto.h"

#include <fstream>

namespace dfe {

using namespace XmlBase;

// ---- Reader -------------------------------------------------------------------------------------

TXmlReader::TXmlReader() : FDocument(std::make_unique<TXmlDocument>()) {}
TXmlReader::~TXmlReader() = default;

bool TXmlReader::CarregarArquivo(const std::string& CaminhoArquivo) {
  std::ifstream in(CaminhoArquivo, std::ios::binary);
  if (!in) throw dfe::EArquivo("Arquivo não encontrado: " + CaminhoArquivo);
  std::string linha, texto;
  bool primeira = true;
  while (std::getline(in, linha)) {
    // getline splits at LF only, so the CR is dropped here before lines are rejoined: "a\nb\n"
    // becomes "a\r\nb", without a final break.
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    texto += (primeira ? "" : "\r\n") + linha;
    primeira = false;
  }
  Arquivo = std::move(texto);
  return true;
}

dfe::Variant TXmlReader::ObterConteudo(const TXmlNode* ANode, TTipoCampo Tipo) const {
  return ObterConteudoTag(ANode, Tipo);
}

std::string TXmlReader::ObterCNPJCPF(TXmlNode* ANode) const {
  if (!ANode) return {};
  std::string r = ObterConteudoTag(ANode->Childrens().Find("CNPJ"), TTipoCampo::tcStr).AsString();
  // CPF is consulted only when CNPJ yields blank text, so CNPJ wins if both are present.
  if (qv::text::Apara(r).empty()) r = ObterConteudoTag(ANode->Childrens().Find("CPF"), TTipoCampo::tcStr).AsString();
  return r;
}

}  // namespace dfe
