/*
 * Keeps a document's text in one normal form and checks processed files against their schemas.
 * Text enters through GuardarXML, which converts it and sets or clears the signed copy in the same
 * step, so the two never come from different texts. Status answers, tags, suffixes and namespaces
 * are read from the table Kind() returns. The free functions at the end share one helper that
 * finds the processed element, settles the version and hands the schema name to the component.
 */
#include "engines/core/dfe/DfeDocument.h"

#include "engines/core/DFeException.h"
#include "engines/core/comp/MotorDFe.h"
#include "engines/core/dfe/DfeKind.h"
#include "platform/data/Utf8.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <filesystem>

namespace dfe {

std::string DfeDocument::NumID() const { return qv::text::CaracteresChave(IdDocumento()); }
bool DfeDocument::Confirmada() const { return Kind().Confirmed(cStat()); }
bool DfeDocument::Processada() const { return Kind().Processed(cStat()); }
bool DfeDocument::Cancelada() const { return Kind().Cancelled(cStat()); }

void DfeDocument::ComoUTF8ComDeclaracao(std::string_view xml, std::string& saida) {
  // A text that already declares UTF-8 is kept byte for byte; otherwise its body is trimmed and
  // put after the standard declaration.
  if (qv::text::DeclaraUtf8(xml)) {
    saida.assign(xml);
    return;
  }
  // `corpo` is a view into `xml`, so `saida` must not be the string `xml` looks at: writing to it
  // would destroy the source.
  const std::string_view corpo = qv::text::Apara(qv::text::CorpoXml(xml));
  if (qv::data::utf8::Valid(corpo)) {
    saida.reserve(qv::text::kDeclaracaoXml.size() + corpo.size());
    saida.assign(qv::text::kDeclaracaoXml).append(corpo);
  } else {
    saida = std::string(qv::text::kDeclaracaoXml) + qv::text::Latin1ParaUtf8(corpo);
  }
}

void DfeDocument::SetXMLOriginal(const std::string& AValue) {
  GuardarXML(AValue, qv::text::ContemSemCaixa(AValue, "<signature"));
}

void DfeDocument::GuardarAlertas(const std::vector<std::string>& alertas) {
  FAlertas.clear();
  for (const std::string& a : alertas) {
    if (!FAlertas.empty()) FAlertas += "\r\n";
    FAlertas += a;
  }
}

void DfeDocument::GuardarXML(const std::string& AValue, bool assinado) {
  if (&AValue == &FXMLOriginal) {
    // The caller may pass back what XML() returned, which is the member itself; the copy keeps the
    // source intact while the member is rewritten.
    const std::string dado = AValue;
    ComoUTF8ComDeclaracao(dado, FXMLOriginal);
  } else {
    ComoUTF8ComDeclaracao(AValue, FXMLOriginal);
  }
  // An unsigned text must clear the earlier signed one, or EstaAssinada and XMLParaConferir would
  // go on answering from the previous text.
  if (assinado)
    FXMLAssinado = FXMLOriginal;
  else
    FXMLAssinado.clear();
}

std::string DfeDocument::DocumentoCortado(const std::string& xml) const {
  const DfeKind& k = Kind();
  const std::string abre = "<" + std::string(k.docTag);
  std::size_t ini = std::string::npos;
  // The tag must be followed by '>' or white space, so that with a docTag of "NFe" an element such
  // as "<NFeX>" is passed over.
  for (std::size_t p = xml.find(abre); p != std::string::npos; p = xml.find(abre, p + 1)) {
    const char c = p + abre.size() < xml.size() ? xml[p + abre.size()] : '\0';
    if (c == '>' || c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ini = p;
      break;
    }
  }
  if (ini == std::string::npos) return {};
  const std::string fecha = "</" + std::string(k.docTag) + ">";
  const auto fim = xml.find(fecha, ini);
  if (fim == std::string::npos) return {};
  std::string doc = xml.substr(ini, fim + fecha.size() - ini);
  // Only the opening tag is searched: an xmlns on a child, such as the signature, says nothing
  // about the document element's own namespace.
  const auto fimAbertura = doc.find('>');
  if (doc.substr(0, fimAbertura).find("xmlns") == std::string::npos)
    doc.insert(abre.size(), " xmlns=\"" + std::string(k.namespaceUri) + "\"");
  return std::string(qv::text::kDeclaracaoXml) + doc;
}

std::string DfeDocument::CalcularNomeArquivoCompleto(std::string NomeArquivo, std::string PathArquivo) {
  if (NomeArquivo.empty()) {
    const std::string id = NumID();
    if (id.empty()) Falhar("ID Inválido. Impossível Salvar XML");
    NomeArquivo = id + std::string(Kind().fileSuffix);
  }
  // A name that already has a folder wins over both `PathArquivo` and PastaPadrao.
  if (std::filesystem::path(NomeArquivo).has_parent_path()) return NomeArquivo;
  std::string pasta = PathArquivo.empty() ? PastaPadrao() : PathArquivo;
  if (!pasta.empty() && pasta.back() != '/') pasta += '/';
  return pasta + NomeArquivo;
}

void DfeDocument::Falhar(const std::string& mensagem) const { throw EDFeException(mensagem); }

namespace {

// `xml`'s element `tag` against the schema `base` + "_v" + the version (`versao`, or else the one
// that element names) + ".xsd", as the document or event `chave`.
void ConfereElemento(TMotorDFe& componente, std::string_view tag, const std::string& base, const std::string& chave,
                     const std::string& xml, std::string versao) {
  const std::string abre = "<" + std::string(tag);
  std::size_t p = xml.find(abre);
  // Stops at the first exact tag name, or with `p` at npos when only longer names that start alike
  // exist.
  while (p != std::string::npos && p + abre.size() < xml.size() && xml[p + abre.size()] != ' ' &&
         xml[p + abre.size()] != '>')
    p = xml.find(abre, p + 1);
  if (p == std::string::npos)
    throw EDFeException("O XML do documento " + chave + " não foi guardado como autorizado: não é um " +
                            std::string(tag) + ", o arquivo processado com o protocolo da autoridade.");
  if (versao.empty()) {
    // Limited to the opening tag, so a child's versao is not taken by mistake; 8 is the length of
    // `versao="`.
    const std::string cabeca = xml.substr(p, xml.find('>', p) - p);
    const std::size_t v = cabeca.find("versao=\"");
    if (v != std::string::npos) versao = cabeca.substr(v + 8, cabeca.find('"', v + 8) - v - 8);
  }
  componente.ConfereProcessado(base + "_v" + versao + ".xsd", chave, xml);
}

}  // namespace

void ConfereProcessado(TMotorDFe& componente, const DfeDocument& doc, std::string versao) {
  const DfeKind& k = doc.Kind();
  // The NFC-e's processed file is the NF-e's (procNFe).
  const std::string modelo = k.modelCode == 65 ? std::string("NFe") : std::string(k.modelName);
  ConfereElemento(componente, k.procTag, "proc" + modelo, doc.NumID(), doc.XMLOriginal(), std::move(versao));
}

void ConfereEventoProcessado(TMotorDFe& componente, const DfeKind& kind, const std::string& id, const std::string& xml) {
  // The event's tag is also the base of its schema name, and the empty version makes the helper
  // read it from the element.
  ConfereElemento(componente, kind.procEventTag, std::string(kind.procEventTag), id, xml, {});
}

std::string EventoProcessadoConferido(TMotorDFe& componente, const DfeKind& kind, const std::string& id,
                                      const std::string& xml, std::string& recusa) {
  // Only EDFeException becomes a refusal text; other exceptions reach the caller. `recusa` is left
  // untouched on success.
  try {
    ConfereEventoProcessado(componente, kind, id, xml);
    return xml;
  } catch (const EDFeException& e) {
    recusa = e.what();
    return {};
  }
}

}  // namespace dfe
