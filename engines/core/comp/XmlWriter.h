#pragma once
// TXmlWriter: base of the tree-based writers, with the field checks of the text writer.

#include "engines/core/DFeVariant.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dfe {

class TDFeXmlWriterOptions {
 public:
  virtual ~TDFeXmlWriterOptions() = default;
  char DecimalChar = '.';
  bool SomenteValidar = false;
  bool RetirarEspacos = true;
  bool RetirarAcentos = true;
  bool IdentarXML = false;
  bool SuprimirDecimais = false;
  std::string FormatoAlerta = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";
  std::string QuebraLinha = ";";
};

// Base of the tree-based writers: fields become loose elements, checked like the text writer's
// fields (sizes, occurrences, formats, alerts), which the derived writer appends to its document.
// The document serialises without declaration and writes empty elements with both tags.
class TXmlWriter {
 public:
  TXmlWriter();
  virtual ~TXmlWriter();

  virtual std::unique_ptr<TXmlNode> CriarElemento(const std::string& AName, const std::string& ANamespace = {},
                                                      const std::string& APrefix = {});
  // Null when nothing is to be written. The value text is filtered when ParseTextoXML, and the
  // tree escapes it once when serialising.
  virtual std::unique_ptr<TXmlNode> AdicionarCampo(XmlBase::TTipoCampo Tipo, const std::string& ID,
                                                       const std::string& TAG, std::int16_t min, std::int16_t max,
                                                       std::int16_t ocorrencias, const dfe::Variant& valor,
                                                       const std::string& Descricao = {}, bool ParseTextoXML = true,
                                                       const std::string& Atributo = {});
  std::unique_ptr<TXmlNode> AdicionarCampoCNPJCPF(const std::string& ID1, const std::string& ID2,
                                                      const std::string& CNPJCPF, bool obrigatorio = true,
                                                      bool PreencheZeros = true);
  void AdicionarAlerta(const std::string& ID, const std::string& TAG, const std::string& Descricao,
                       const std::string& Alerta);

  virtual bool GerarXml() = 0;
  virtual std::string ObterNomeArquivo() = 0;

  std::vector<std::string> ListaDeAlertas;
  TXmlDocument& Document() { return *FDocument; }
  std::string PrefixoPadrao;

 protected:
  virtual std::unique_ptr<TDFeXmlWriterOptions> CriarOpcoes() = 0;
  // The options, made by CriarOpcoes on first use.
  TDFeXmlWriterOptions& Opcoes();

 private:
  std::unique_ptr<TXmlDocument> FDocument;
  std::unique_ptr<TDFeXmlWriterOptions> FOpcoes;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TDFeXmlWriterOptions;
using dfe::TXmlWriter;
