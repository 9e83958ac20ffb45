/*
 * Produces the copy of a text that may be kept, with the credentials cut out of it. Redigir works
 * on its own string and first removes the known secrets by value, in each spelling they can take,
 * longest first. The passes after that go by structure (XML elements, JSON members, multipart
 * fields, the authorization line, URL queries), so they also catch a credential that was not
 * configured. Each of those passes edits the same string in place and leaves names and markup
 * standing. UrlSemChaves uses the URL pass alone, with a visible mark.
 */
#include "nfse/common/Redacao.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engines/core/DFeAuxiliar.h"
#include "platform/text/Texto.h"

namespace nfse::common {

namespace {

// Entries have to be in lower case, because NomeDeCredencial lowers the candidate before it
// compares.
constexpr std::array<std::string_view, 7> kNomes = {"password", "senha", "token", "chaveacesso",
                                                    "chaveautorizacao", "frasesecreta", "hashvalidador"};

char Baixa(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; }

bool NomeDeCredencial(std::string_view nome) {
  // Longer than any entry of kNomes, so it is refused before a copy is made.
  if (nome.size() > 32) return false;
  std::string n(nome);
  std::transform(n.begin(), n.end(), n.begin(), Baixa);
  return std::find(kNomes.begin(), kNomes.end(), n) != kNomes.end();
}

bool LetraOuDigito(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Blanks `de` where it is a whole value: neither a letter nor a digit touches it on either side, so an
// element's content, an attribute, a JSON string or a query value goes, while a longer word or number that
// merely contains it stays.
void TrocarInteiro(std::string& t, std::string_view de) {
  // `de` must not be empty: an empty match can be found at the same place for ever. Redigir skips
  // empty secrets for this reason. With "12", the text "a=12&b=123" becomes "a=&b=123".
  for (std::size_t p = t.find(de); p != std::string::npos;) {
    const bool antes = p == 0 || !LetraOuDigito(t[p - 1]);
    const bool depois = p + de.size() >= t.size() || !LetraOuDigito(t[p + de.size()]);
    if (antes && depois) {
      t.erase(p, de.size());
      // The text after the match has moved down to p, so the search resumes there and not one
      // further.
      p = t.find(de, p);
    } else {
      p = t.find(de, p + 1);
    }
  }
}

// The secret as it stands inside a JSON string: a"b becomes a\"b.
std::string EscapaJson(std::string_view s) {
  std::string r;
  for (char c : s) {
    if (c == '"' || c == '\\') r += '\\';
    r += c;
  }
  return r;
}

bool NomeChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ':';
}

// The content of every credential element, with `abre`/`fecha` the markup's brackets ("<" ">" or the
// escaped "&lt;" "&gt;").
void ElementosCredenciais(std::string& t, std::string_view abre, std::string_view fecha) {
  std::size_t p = 0;
  while ((p = t.find(abre, p)) != std::string::npos) {
    std::size_t n = p + abre.size();
    // Closing tags, declarations and comments open no element; the search moves on past the
    // bracket.
    if (n < t.size() && (t[n] == '/' || t[n] == '?' || t[n] == '!')) {
      p = n;
      continue;
    }
    std::size_t fimNome = n;
    while (fimNome < t.size() && NomeChar(t[fimNome])) ++fimNome;
    const std::string nome = t.substr(n, fimNome - n);
    const std::size_t dois = nome.rfind(':');
    // The prefix is dropped only for the comparison. For "<ns2:Senha>" the local name is "Senha",
    // while the closing tag searched below is "</ns2:Senha>", prefix and case as written.
    const std::string local = dois == std::string::npos ? nome : nome.substr(dois + 1);
    const std::size_t fimTag = t.find(fecha, fimNome);
    if (fimTag == std::string::npos) break;
    // A self-closed element has no content, and looking for its closing tag could run into a later
    // element of the same name.
    const bool vazio = fimTag > 0 && t[fimTag - 1] == '/';
    const std::size_t inicio = fimTag + fecha.size();
    if (nome.empty() || vazio || !NomeDeCredencial(local)) {
      p = inicio;
      continue;
    }
    const std::string fechamento = std::string(abre) + "/" + nome + std::string(fecha);
    const std::size_t fim = t.find(fechamento, inicio);
    // Without a closing tag there is no known end, so nothing is erased and the scan goes on
    // inside the element.
    if (fim == std::string::npos) {
      p = inicio;
      continue;
    }
    t.erase(inicio, fim - inicio);
    // After the erase the closing tag begins at `inicio`; the scan resumes behind it.
    p = inicio + fechamento.size();
  }
}

// "name": "value" members of the credential names.
void MembrosJson(std::string& t) {
  std::size_t p = 0;
  while ((p = t.find('"', p)) != std::string::npos) {
    const std::size_t fimNome = t.find('"', p + 1);
    if (fimNome == std::string::npos) break;
    // This view points into `t`, so it is valid only until the erase below.
    const std::string_view nome(t.data() + p + 1, fimNome - p - 1);
    std::size_t q = fimNome + 1;
    while (q < t.size() && (t[q] == ' ' || t[q] == '\t')) ++q;
    // A quoted string is a member name only when a colon follows. Otherwise the scan resumes after
    // its closing quote, which keeps the quotes paired.
    if (q >= t.size() || t[q] != ':' || !NomeDeCredencial(nome)) {
      p = fimNome + 1;
      continue;
    }
    ++q;
    while (q < t.size() && (t[q] == ' ' || t[q] == '\t')) ++q;
    if (q >= t.size() || t[q] != '"') {
      p = q;
      continue;
    }
    std::size_t f = q + 1;
    while (f < t.size() && t[f] != '"') f += t[f] == '\\' ? 2 : 1;
    if (f >= t.size()) break;
    t.erase(q + 1, f - q - 1);
    p = q + 2;
  }
}

// The value part of the multipart fields named login or senha.
void CamposMultipart(std::string& t) {
  for (std::string_view campo : {"name=\"senha\"", "name=\"login\""}) {
    std::size_t p = 0;
    while ((p = t.find(campo, p)) != std::string::npos) {
      // The blank line ends the part's headers; the value runs from there to the next line break.
      const std::size_t ini = t.find("\r\n\r\n", p);
      if (ini == std::string::npos) break;
      const std::size_t fim = t.find("\r\n", ini + 4);
      if (fim == std::string::npos) break;
      t.erase(ini + 4, fim - ini - 4);
      p = ini + 4;
    }
  }
}

void CabecalhoAutorizacao(std::string& t) {
  constexpr std::string_view kNome = "authorization:";
  std::size_t linha = 0;
  while (linha < t.size()) {
    std::size_t fim = t.find('\n', linha);
    if (fim == std::string::npos) fim = t.size();
    std::size_t i = linha;
    while (i < fim && (t[i] == ' ' || t[i] == '\t')) ++i;
    bool eh = fim - i >= kNome.size();
    for (std::size_t k = 0; eh && k < kNome.size(); ++k) eh = Baixa(t[i + k]) == kNome[k];
    if (eh) {
      std::size_t v = i + kNome.size();
      std::size_t corte = fim;
      // The carriage return stays, so "Authorization: Basic abc\r\n" becomes "Authorization:\r\n".
      if (corte > v && t[corte - 1] == '\r') --corte;
      t.erase(v, corte - v);
      // The line now ends at v, and the old `fim` would skip text that the erase moved down.
      fim = v;
    }
    linha = fim + 1;
  }
}

// The query values of every URL of the text, each replaced by `marca`.
std::string Consultas(std::string_view texto, std::string_view marca) {
  std::string t(texto);
  std::size_t p = 0;
  while ((p = t.find("://", p)) != std::string::npos) {
    std::size_t fim = p + 3;
    while (fim < t.size() && !std::isspace(static_cast<unsigned char>(t[fim])) && t[fim] != '"' && t[fim] != '<' &&
           t[fim] != '\'')
      ++fim;
    std::size_t q = t.find('?', p);
    // A question mark beyond the end of this URL belongs to later text.
    if (q == std::string::npos || q >= fim) {
      p = fim;
      continue;
    }
    std::string nova = t.substr(0, q + 1);
    std::string_view consulta(t.data() + q + 1, fim - q - 1);
    std::string montada;
    std::size_t i = 0;
    // <= lets an empty last parameter through, so a trailing & is kept.
    while (i <= consulta.size()) {
      std::size_t e = consulta.find('&', i);
      if (e == std::string_view::npos) e = consulta.size();
      const std::string_view par = consulta.substr(i, e - i);
      const std::size_t igual = par.find('=');
      if (!montada.empty() || i > 0) montada += '&';
      if (igual == std::string_view::npos)
        montada += std::string(par);
      else
        montada += std::string(par.substr(0, igual + 1)) + std::string(marca);
      i = e + 1;
    }
    const std::string resto = t.substr(fim);
    t = nova + montada;
    // Set before the rest is appended, so the search continues behind this URL and never enters
    // the rebuilt query.
    p = t.size();
    t += resto;
  }
  return t;
}

}  // namespace

std::string Redigir(std::string_view texto, const std::vector<std::string>& segredos) {
  std::string t(texto);
  std::vector<std::string> formas;
  for (const auto& s : segredos) {
    if (s.empty()) continue;
    formas.push_back(s);
    const std::string escapado = dfeAuxiliar::EscaparXML(s);
    formas.push_back(escapado);
    // An escaped envelope (a header or message sent as text) escapes the entities once more.
    formas.push_back(dfeAuxiliar::EscaparXML(escapado));
    // The apostrophe has several valid spellings in XML, and the sender of the text may have used
    // another than EscaparXML.
    for (std::string_view apostrofo : {"&apos;", "'"}) {
      std::string outra = escapado;
      qv::text::TrocaTodos(outra, "&#39;", apostrofo);
      formas.push_back(outra);
    }
    formas.push_back(EscapaJson(s));
  }
  // Longer first, so a secret holding another goes whole; a form too short to be searched inside other text
  // goes only where it stands whole.
  std::sort(formas.begin(), formas.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  for (const auto& f : formas) {
    if (f.size() >= 4) qv::text::TrocaTodos(t, f, "");
    else TrocarInteiro(t, f);
  }
  // Run twice, as an envelope can also be carried as escaped text inside another one.
  ElementosCredenciais(t, "<", ">");
  ElementosCredenciais(t, "&lt;", "&gt;");
  MembrosJson(t);
  CamposMultipart(t);
  CabecalhoAutorizacao(t);
  return Consultas(t, "");
}

std::string UrlSemChaves(std::string_view url) { return Consultas(url, "***"); }

}  // namespace nfse::common
