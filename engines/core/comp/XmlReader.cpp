#include "engines/core/comp/XmlReader.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeException.h"
#include "platform/text/Texto.h"

#include <fstream>

namespace dfe {

using namespace ZIRoXmlBase;

// ---- Reader -------------------------------------------------------------------------------------

TZIRoXmlReader::TZIRoXmlReader() : FDocument(std::make_unique<TZIRoXmlDocument>()) {}
TZIRoXmlReader::~TZIRoXmlReader() = default;

bool TZIRoXmlReader::CarregarArquivo(const std::string& CaminhoArquivo) {
  std::ifstream in(CaminhoArquivo, std::ios::binary);
  if (!in) throw dfe::EArquivo("Arquivo não encontrado: " + CaminhoArquivo);
  std::string linha, texto;
  bool primeira = true;
  while (std::getline(in, linha)) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    texto += (primeira ? "" : "\r\n") + linha;
    primeira = false;
  }
  Arquivo = std::move(texto);
  return true;
}

dfe::Variant TZIRoXmlReader::ObterConteudo(const TZIRoXmlNode* ANode, TZIRoTipoCampo Tipo) const {
  return ObterConteudoTag(ANode, Tipo);
}

std::string TZIRoXmlReader::ObterCNPJCPF(TZIRoXmlNode* ANode) const {
  if (!ANode) return {};
  std::string r = ObterConteudoTag(ANode->Childrens().Find("CNPJ"), TZIRoTipoCampo::tcStr).AsString();
  if (qv::text::Apara(r).empty()) r = ObterConteudoTag(ANode->Childrens().Find("CPF"), TZIRoTipoCampo::tcStr).AsString();
  return r;
}

}  // namespace dfe
