/*
 * Cuts a text into the fiscal documents it holds and prepares texts and names for loading and
 * saving. The splitter makes one forward pass from tag to tag, tracking depth without building a
 * tree. It starts taking a document when a known root opens at whatever depth, and records it when
 * the depth returns to where it opened. Wrappers it does not know are simply walked through. The
 * remaining helpers are independent of it and of each other.
 */
#include "engines/core/dfe/DfeDocumentList.h"

#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

#include <filesystem>
#include <istream>
#include <sstream>

namespace dfe {

namespace {

bool FimDeNome(char c) { return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view NomeLocal(std::string_view nome) {
  const std::size_t p = nome.find(':');
  return p == std::string_view::npos ? nome : nome.substr(p + 1);
}

const DfeKind* KindDaRaiz(std::string_view nome, std::span<const DfeKind* const> kinds) {
  // Both the bare and the processed tag identify a kind; if two kinds share a tag, the earlier one
  // in `kinds` wins.
  for (const DfeKind* k : kinds)
    if (qv::text::IguaisSemCaixa(nome, k->docTag) || qv::text::IguaisSemCaixa(nome, k->procTag)) return k;
  return nullptr;
}

// The end of a tag opened at `p` ('<'), past its closing '>' and the quoted attribute values.
std::size_t FimDaTag(std::string_view t, std::size_t p) {
  // From mark to mark (a quote, or the '>'), not byte by byte.
  for (std::size_t i = p + 1; i < t.size();) {
    const std::size_t c = t.find_first_of("\"'>", i);
    if (c == std::string_view::npos) break;
    if (t[c] == '>') return c + 1;
    // Looks for the same quote character that opened the value, so the '>' in `<a b="x>y">` does
    // not end the tag.
    const std::size_t fecha = t.find(t[c], c + 1);
    if (fecha == std::string_view::npos) break;
    i = fecha + 1;
  }
  return std::string_view::npos;
}

std::size_t Depois(std::string_view t, std::size_t p, std::string_view fim) {
  const std::size_t f = qv::text::Procura(t, fim, p);
  return f == std::string_view::npos ? f : f + fim.size();
}

}  // namespace

std::vector<DfeTopLevelDocument> SplitTopLevelDocuments(std::string_view t, std::span<const DfeKind* const> kinds) {
  std::vector<DfeTopLevelDocument> r;
  // Counts the elements open at `p`; comments, CDATA, instructions and declarations leave it
  // alone.
  int profundidade = 0;
  // The document being taken: its kind, where it opened, at what depth, whether it is a
  // processed one, and the documents directly inside a processed one.
  const DfeKind* kind = nullptr;
  std::size_t inicio = 0;
  int nivel = 0;
  bool processado = false;
  std::vector<std::string_view> internos;
  std::size_t inicioInterno = std::string_view::npos;
  for (std::size_t p = t.find('<'); p != std::string_view::npos; p = t.find('<', p)) {
    const std::string_view resto = t.substr(p);
    // The character after '<' sorts the tag: only a "<!" needs its longer prefixes compared, not every tag.
    const char segundo = resto.size() > 1 ? resto[1] : '\0';
    std::size_t fim;
    if (segundo == '!' && resto.starts_with("<!--")) {
      // Skipped whole, so that tags written inside a comment do not disturb the depth.
      fim = Depois(t, p + 4, "-->");
    } else if (segundo == '!' && resto.starts_with("<![CDATA[")) {
      fim = Depois(t, p + 9, "]]>");
    } else if (segundo == '?') {
      fim = Depois(t, p + 2, "?>");
    } else if (segundo == '!') {
      fim = FimDaTag(t, p);
    } else if (segundo == '/') {
      fim = FimDaTag(t, p);
      if (fim == std::string_view::npos) break;
      // Lowered before the comparisons, so it equals the depth at which the closing element
      // opened. For an envelope opened at 0, a direct child closes at 1 and the envelope itself at
      // 0.
      --profundidade;
      if (kind != nullptr && processado && profundidade == nivel + 1 && inicioInterno != std::string_view::npos) {
        internos.push_back(t.substr(inicioInterno, fim - inicioInterno));
        inicioInterno = std::string_view::npos;
      }
      if (kind != nullptr && profundidade == nivel) {
        // A processed envelope that holds more than one document is none: its documents count
        // one by one.
        if (internos.size() > 1)
          for (std::string_view d : internos) r.push_back({kind, d});
        else
          r.push_back({kind, t.substr(inicio, fim - inicio)});
        kind = nullptr;
        internos.clear();
      }
    } else {
      fim = FimDaTag(t, p);
      if (fim == std::string_view::npos) break;
      std::size_t n = p + 1;
      while (n < fim && !FimDeNome(t[n])) ++n;
      // The prefix is dropped, so "ns2:NFe" is compared as "NFe".
      const std::string_view nome = NomeLocal(t.substr(p + 1, n - p - 1));
      // `fim` is one past the '>', so `fim - 2` is the character just before it.
      const bool vazia = t[fim - 2] == '/';
      if (kind == nullptr) {
        if (const DfeKind* k = KindDaRaiz(nome, kinds)) {
          if (vazia) {
            r.push_back({k, t.substr(p, fim - p)});
          } else {
            kind = k;
            inicio = p;
            // Stored before the increment below, which is what lets the closing tag find the same
            // number again.
            nivel = profundidade;
            processado = qv::text::IguaisSemCaixa(nome, k->procTag);
          }
        }
      } else if (processado && profundidade == nivel + 1 && !vazia && qv::text::IguaisSemCaixa(nome, kind->docTag)) {
        // Only a direct child with the kind's own tag counts; one nested deeper stays part of its
        // parent.
        inicioInterno = p;
      }
      if (!vazia) ++profundidade;
    }
    // An unterminated tag ends the scan: documents already closed are returned, the one still open
    // is not.
    if (fim == std::string_view::npos) break;
    p = fim;
  }
  return r;
}

std::string TextoParaCarregar(std::string_view texto) {
  if (qv::text::DeclaraUtf8(texto)) return std::string(qv::text::Apara(qv::text::SemDeclaracaoXml(texto)));
  return qv::text::Latin1ParaUtf8(qv::text::Apara(qv::text::SemDeclaracaoXml(texto)));
}

std::optional<std::string> TextoDoArquivo(const std::string& caminho) {
  const auto lido = qv::text::LeArquivo(caminho);
  if (!lido) return std::nullopt;
  std::string texto(qv::text::SemBom(*lido));
  const auto ini = texto.find("<?");
  // A text without a complete "<? ... ?>" gets the standard declaration in front; the byte order
  // mark is removed first so it cannot end up behind it.
  if (ini == std::string::npos || texto.find("?>", ini) == std::string::npos)
    texto = std::string(qv::text::kDeclaracaoXml) + texto;
  return texto;
}

std::string TextoDoFluxo(std::istream& fluxo) {
  // Needed before the seek, which fails on a stream whose earlier read left its fail bit set.
  fluxo.clear();
  fluxo.seekg(0);
  std::stringstream ss;
  ss << fluxo.rdbuf();
  return ss.str();
}

std::string NomeDoDocumento(const std::string& nome, std::size_t i) {
  // The first document keeps the name and later ones are numbered from 2: "lote.xml" with `i` = 1
  // gives "lote-2.xml".
  if (nome.empty() || i == 0) return nome;
  const std::filesystem::path p(nome);
  return p.stem().string() + "-" + std::to_string(i + 1) + p.extension().string();
}

void SepararCaminho(const std::string& caminho, std::string& pasta, std::string& nome) {
  const std::filesystem::path p(caminho);
  nome = p.filename().string();
  // A bare file name gives an empty `pasta`; "a/b.xml" gives "a" and "b.xml".
  pasta = p.has_parent_path() ? p.parent_path().string() : std::string{};
}

std::string ComDeclaracao(std::string_view xml) { return std::string(qv::text::kDeclaracaoXml).append(xml); }

}  // namespace dfe
