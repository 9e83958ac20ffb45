#include "platform/os/IniFile.h"

#include "platform/data/Utf8.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <stdexcept>

namespace qv::os {

IniFile::IniFile(std::filesystem::path arquivo, Dialeto dialeto) : dialeto_(dialeto), arquivo_(std::move(arquivo)) {
  const auto texto = qv::text::LeArquivo(arquivo_);
  if (!texto) return;
  existe_ = true;
  Carregar(*texto);
}

namespace {
std::string ChaveDoIndice(std::string_view nome) { return qv::text::ChaveSemCaixa(nome); }
}  // namespace

void IniFile::Carregar(std::string_view texto) {
  Limpar();
  texto = qv::text::SemBom(texto);
  Secao* atual = nullptr;
  while (!texto.empty()) {
    const auto fim = texto.find('\n');
    Linha(atual, texto.substr(0, fim));
    if (fim == std::string_view::npos) break;
    texto.remove_prefix(fim + 1);
  }
}

void IniFile::Linha(Secao*& atual, std::string_view l) {
  const bool memoria = dialeto_ == Dialeto::Memoria;
  l = qv::text::Apara(l);
  if (l.empty() || l.front() == ';' || (!memoria && l.front() == '#')) return;
  if (l.front() == '[' && (!memoria || l.back() == ']')) {
    const auto fim = memoria ? l.size() - 1 : l.find(']');
    atual = &Obtem(qv::text::Apara(l.substr(1, fim == std::string_view::npos ? l.size() - 1 : fim - 1)));
    return;
  }
  const auto igual = l.find('=');
  if ((igual == std::string_view::npos && !memoria) || atual == nullptr) return;
  std::string chave(qv::text::Apara(l.substr(0, igual)));
  std::string valor(igual == std::string_view::npos ? std::string_view() : qv::text::Apara(l.substr(igual + 1)));
  if (memoria) {
    if (chave.empty()) return;
    for (auto& e : atual->entradas)
      if (qv::text::IguaisSemCaixa(e.chave, chave)) {
        e.valor = std::move(valor);
        return;
      }
  }
  // Profile files: the first occurrence of a key wins, as with the old reader; later duplicates
  // are kept for rewriting.
  atual->entradas.push_back(Entrada{std::move(chave), std::move(valor)});
}

IniFile::Secao& IniFile::Obtem(std::string_view secao) {
  if (Secao* s = Procura(secao)) return *s;
  indice_.emplace(ChaveDoIndice(secao), secoes_.size());
  secoes_.push_back(Secao{std::string(secao), {}});
  return secoes_.back();
}

const IniFile::Secao* IniFile::Procura(std::string_view secao) const {
  const auto i = indice_.find(ChaveDoIndice(secao));
  return i == indice_.end() ? nullptr : &secoes_[i->second];
}

IniFile::Secao* IniFile::Procura(std::string_view secao) {
  return const_cast<Secao*>(static_cast<const IniFile*>(this)->Procura(secao));
}

std::string IniFile::ReadString(std::string_view secao, std::string_view chave, std::string_view padrao) const {
  if (const Secao* s = Procura(secao)) {
    for (const auto& e : s->entradas) {
      if (!qv::text::IguaisSemCaixa(e.chave, chave)) continue;
      std::string_view v = e.valor;
      if (dialeto_ == Dialeto::Perfil && v.size() >= 2 && v.front() == '"' && v.back() == '"')
        v = v.substr(1, v.size() - 2);
      return std::string(v);
    }
  }
  return std::string(padrao);
}

bool IniFile::SectionExists(std::string_view secao) const { return Procura(secao) != nullptr; }

bool IniFile::ValueExists(std::string_view secao, std::string_view chave) const {
  if (const Secao* s = Procura(secao))
    for (const auto& e : s->entradas)
      if (qv::text::IguaisSemCaixa(e.chave, chave)) return true;
  return false;
}

std::vector<std::string> IniFile::Sections() const {
  std::vector<std::string> out;
  for (const auto& s : secoes_) out.push_back(s.nome);
  return out;
}

std::vector<std::string> IniFile::Keys(std::string_view secao) const {
  std::vector<std::string> out;
  if (const Secao* s = Procura(secao))
    for (const auto& e : s->entradas) out.push_back(e.chave);
  return out;
}

int IniFile::ReadInteger(std::string_view secao, std::string_view chave, int padrao) const {
  const std::string v = ReadString(secao, chave);
  int n = 0;
  const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
  return (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size()) ? padrao : n;
}

bool IniFile::ReadBool(std::string_view secao, std::string_view chave, bool padrao) const {
  return ReadInteger(secao, chave, padrao ? 1 : 0) != 0;
}

void IniFile::WriteInteger(std::string_view secao, std::string_view chave, int valor) {
  WriteString(secao, chave, std::to_string(valor));
}

void IniFile::WriteBool(std::string_view secao, std::string_view chave, bool valor) {
  WriteString(secao, chave, valor ? "1" : "0");
}

void IniFile::WriteString(std::string_view secao, std::string_view chave, std::string_view valor) {
  // A line break in a value would start a new key on the next read.
  std::string limpo(valor);
  for (char& c : limpo)
    if (c == '\r' || c == '\n') c = ' ';
  Secao* s = &Obtem(secao);
  for (auto& e : s->entradas) {
    if (qv::text::IguaisSemCaixa(e.chave, chave)) {
      e.valor = limpo;
      return;
    }
  }
  s->entradas.push_back(Entrada{std::string(chave), limpo});
}

void IniFile::DeleteKey(std::string_view secao, std::string_view chave) {
  if (Secao* s = Procura(secao))
    std::erase_if(s->entradas, [&](const Entrada& e) { return qv::text::IguaisSemCaixa(e.chave, chave); });
}

void IniFile::EraseSection(std::string_view secao) {
  std::erase_if(secoes_, [&](const Secao& s) { return qv::text::IguaisSemCaixa(s.nome, secao); });
  indice_.clear();
  for (std::size_t i = 0; i < secoes_.size(); ++i) indice_.emplace(ChaveDoIndice(secoes_[i].nome), i);
}

std::string IniFile::Texto(std::string_view quebra) const {
  std::string texto;
  for (const auto& s : secoes_) {
    texto += "[" + s.nome + "]";
    texto += quebra;
    for (const auto& e : s.entradas) {
      texto += e.chave + "=" + e.valor;
      texto += quebra;
    }
    texto += quebra;
  }
  return texto;
}

void IniFile::Save(std::filesystem::perms permissoes) const {
  // The fiscal engines' INI files keep the line ends they have always had.
  const std::string texto = Texto(dialeto_ == Dialeto::Memoria ? "\r\n" : "\n");
  std::error_code ec;
  if (arquivo_.has_parent_path()) std::filesystem::create_directories(arquivo_.parent_path(), ec);
  qv::text::GravaArquivo(arquivo_, texto, permissoes);
}

std::string TextoIniDeArquivoOuString(std::string_view argumento) {
  const auto tem = [&](char c) { return argumento.find(c) != std::string_view::npos; };
  if (tem('[') && tem(']') && tem('=')) {
    auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    std::string s;
    s.reserve(argumento.size());
    for (std::size_t i = 0; i < argumento.size(); ++i) {
      if (argumento[i] == '\\' && i + 3 < argumento.size() && argumento[i + 1] == 'x' && hex(argumento[i + 2]) &&
          hex(argumento[i + 3])) {
        unsigned codigo = 0;
        std::from_chars(argumento.data() + i + 2, argumento.data() + i + 4, codigo, 16);
        qv::data::utf8::Append(s, static_cast<char32_t>(codigo));
        i += 3;
        continue;
      }
      s += argumento[i];
    }
    return s;
  }
  if (argumento.empty() || argumento.size() >= 255 || (tem('<') && tem('>')))
    throw std::runtime_error("Texto INI informado não é válido.");
  std::optional<std::string> conteudo = qv::text::LeArquivo(std::filesystem::path(std::string(argumento)));
  if (!conteudo) throw std::runtime_error("Arquivo: " + std::string(argumento) + " não encontrado.");
  return std::move(*conteudo);
}

}  // namespace qv::os
