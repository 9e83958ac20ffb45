/*
 * Joins a signed document and its protocol into one processed file, working on plain text searches
 * and not on a parsed XML tree. Gerar cuts the document element out, compares its key with the
 * protocol's, and only then replaces the generator's output. Both key readers return an empty
 * string when the markers they look for are absent, and Gerar treats an empty document key as a
 * mismatch.
 */
#include "engines/core/dfe/ProcEnvelope.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/Gerador.h"
#include "engines/core/dfe/DfeKind.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

namespace dfe {

namespace {

// The text between the first `abre` and the next `fecha`; empty when either is missing.
std::string Entre(const std::string& texto, const std::string& abre, const std::string& fecha) {
  const std::size_t ini = texto.find(abre);
  if (ini == std::string::npos) return {};
  const std::size_t fim = texto.find(fecha, ini + abre.size());
  if (fim == std::string::npos) return {};
  return texto.substr(ini + abre.size(), fim - ini - abre.size());
}

}  // namespace

std::string ProcEnvelope::ChaveDoDocumento(const DfeKind& kind, const std::string& texto) {
  const std::string prefixo(kind.idPrefix);
  std::string chave = Entre(texto, "Id=\"" + prefixo, "\"");
  // Attributes may be in single quotes too, so that form is tried when the double-quoted one gives
  // nothing.
  if (chave.empty()) chave = Entre(texto, "Id='" + prefixo, "'");
  return chave;
}

std::string ProcEnvelope::ChaveDoProtocolo(const DfeKind& kind, const std::string& protocolo) {
  const std::string tag(kind.keyTag);
  // Spaces around the value and XML escapes are undone first, so that formatting alone does not
  // make the keys differ.
  return qv::text::CaracteresChave(dfeAuxiliar::ReverterFiltroTexto(
      std::string(qv::text::Apara(Entre(protocolo, "<" + tag + ">", "</" + tag + ">")))));
}

bool ProcEnvelope::Gerar(const DfeKind& kind, const std::string& documento, const std::string& protocolo,
                         const std::string& versao, TGerador& g) {
  const std::string doc(kind.docTag);
  const std::string DOC = qv::text::Maiusculas(doc);
  // A processed file without its document or its protocol would be reported as written while
  // it is not.
  const std::size_t ini = documento.find("<" + doc + " xmlns");
  const std::size_t fim = ini == std::string::npos ? std::string::npos : documento.find("</" + doc + ">", ini);
  if (fim == std::string::npos) g.wAlerta("XR04", DOC, DOC, std::string(kind.caption) + " não encontrada no XML");
  if (qv::text::Apara(protocolo).empty()) g.wAlerta("XR06", "PROTOCOLO", "PROTOCOLO", "Nenhum valor informado");
  // Both alerts above can be raised in one run. The whole list is tested, so alerts already in g
  // also stop the writing here. Past this line ini and fim are valid positions.
  if (!g.ListaDeAlertas.empty()) return false;

  // The 3 counts the "</" and ">" around the closing name: for a docTag of "NFe" the closing tag
  // takes 6 characters.
  const std::string elemento = documento.substr(ini, fim + doc.size() + 3 - ini);
  const std::string chave = qv::text::CaracteresChave(ChaveDoDocumento(kind, elemento));
  if (chave.empty() || ChaveDoProtocolo(kind, protocolo) != chave) {
    g.wAlerta("XR02", "PROTOCOLO/" + std::string(kind.keyTag), "Chave de acesso do protocolo",
              "Protocolo de outra " + std::string(kind.caption));
    return false;
  }

  const std::string proc(kind.procTag);
  g.ArquivoFormatoXML.clear();
  g.wGrupo("?xml version=\"1.0\" encoding=\"UTF-8\"?", "", false);
  g.wGrupo(proc + " versao=\"" + dfeAuxiliar::EscaparXML(versao) + "\" xmlns=\"" + std::string(kind.namespaceUri) + "\"");
  // The element goes in as it was cut, because rewriting signed content could change its digest
  // and break the signature.
  g.wTexto(elemento);
  g.wTexto(protocolo);
  g.wGrupo("/" + proc);
  return g.ListaDeAlertas.empty();
}

}  // namespace dfe
