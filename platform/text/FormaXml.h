#pragma once
// FormaXml: what a text is when a program is about to keep it in a file meant for XML, so that a file named
// ".xml" always holds a well-formed document. A text that is XML in kind but broken stays XML here: that is
// a fault of whoever wrote it, to be mended there, not hidden under another extension.

#include <string>
#include <string_view>

namespace qv::text {

enum class FormaTexto {
  Vazio,      // nothing, or nothing but an XML declaration and blanks
  Documento,  // one well-formed document, namespaces declared
  Fragmento,  // well-formed markup of several top-level elements or text beside them: content, no document
  Json,       // a JSON text
  Quebrado,   // markup that is not well-formed (one element with an undeclared prefix among them)
  Texto,      // anything else: plain text, a form, a fixed-width record
};

FormaTexto FormaDoTexto(std::string_view texto);

// Why libxml2 refuses the text as a document (its first error, one line); empty when it is well-formed with
// its namespaces declared.
std::string ErroDeDocumentoXml(std::string_view texto);

// A message that travels inside an envelope, as a document of its own: the namespaces the envelope declares
// and the message uses without declaring are declared on its root. Any other text comes back as it is.
std::string NoEscopoDoEnvelope(const std::string& mensagem, const std::string& envelope);

// Every "&" that opens no entity or character reference as "&amp;": what a reader that decoded a document's
// entities leaves becomes markup again without touching the references it kept.
std::string EscaparEComercialSolto(const std::string& texto);

// The name a file of that text takes where `nome` ends in ".xml": ".json" for JSON, ".txt" for a fragment
// and for plain text; any other name, and a document or broken markup, keeps its own.
std::string NomeParaForma(const std::string& nome, FormaTexto forma);

}  // namespace qv::text
