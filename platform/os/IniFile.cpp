#include "platform/os/IniFile.h"

#include "platform/text/Texto.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace qv::os {

IniFile::IniFile(std::filesystem::path arquivo) : arquivo_(std::move(arquivo)) {
  std::ifstream in(arquivo_, std::ios::binary);
  if (!in) return;
  existe_ = true;
  std::string linha;
  bool primeira = true;
  while (std::getline(in, linha)) {
    std::string_view l = linha;
    if (primeira && l.substr(0, 3) == "\xEF\xBB\xBF") l.remove_prefix(3);
    primeira = false;
    l = qv::text::Apara(l);
    if (l.empty() || l.front() == ';' || l.front() == '#') continue;
    if (l.front() == '[') {
      const auto fim = l.find(']');
      const std::string nome(qv::text::Apara(l.substr(1, fim == std::string_view::npos ? l.size() - 1 : fim - 1)));
      if (!Procura(nome)) secoes_.push_back(Secao{nome, {}});
      continue;
    }
    const auto igual = l.find('=');
    if (igual == std::string_view::npos || secoes_.empty()) continue;
    const std::string chave(qv::text::Apara(l.substr(0, igual)));
    const std::string valor(qv::text::Apara(l.substr(igual + 1)));
    // The first occurrence of a key wins, as with the old reader; later duplicates are kept for rewriting.
    secoes_.back().entradas.push_back(Entrada{chave, valor});
  }
}

const IniFile::Secao* IniFile::Procura(std::string_view secao) const {
  for (const auto& s : secoes_)
    if (qv::text::IguaisSemCaixa(s.nome, secao)) return &s;
  return nullptr;
}

IniFile::Secao* IniFile::Procura(std::string_view secao) {
  return const_cast<Secao*>(static_cast<const IniFile*>(this)->Procura(secao));
}

std::string IniFile::ReadString(std::string_view secao, std::string_view chave, std::string_view padrao) const {
  if (const Secao* s = Procura(secao)) {
    for (const auto& e : s->entradas) {
      if (!qv::text::IguaisSemCaixa(e.chave, chave)) continue;
      std::string_view v = e.valor;
      if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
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

void IniFile::WriteString(std::string_view secao, std::string_view chave, std::string_view valor) {
  // A line break in a value would start a new key on the next read.
  std::string limpo(valor);
  for (char& c : limpo)
    if (c == '\r' || c == '\n') c = ' ';
  Secao* s = Procura(secao);
  if (!s) {
    secoes_.push_back(Secao{std::string(secao), {}});
    s = &secoes_.back();
  }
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
}

void IniFile::Save(std::filesystem::perms permissoes) const {
  std::string texto;
  for (const auto& s : secoes_) {
    texto += "[" + s.nome + "]\n";
    for (const auto& e : s.entradas) texto += e.chave + "=" + e.valor + "\n";
    texto += "\n";
  }
  std::error_code ec;
  if (arquivo_.has_parent_path()) std::filesystem::create_directories(arquivo_.parent_path(), ec);
  std::filesystem::path tmp = arquivo_;
  tmp += ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(permissoes));
  if (fd < 0) throw std::runtime_error("Não foi possível gravar o arquivo '" + arquivo_.string() + "'");
  std::size_t escrito = 0;
  while (escrito < texto.size()) {
    const ssize_t n = ::write(fd, texto.data() + escrito, texto.size() - escrito);
    if (n <= 0) break;
    escrito += static_cast<std::size_t>(n);
  }
  const bool ok = escrito == texto.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok) {
    std::filesystem::remove(tmp, ec);
    throw std::runtime_error("Não foi possível gravar o arquivo '" + arquivo_.string() + "'");
  }
  // An existing file keeps its own permissions.
  if (std::filesystem::exists(arquivo_, ec)) {
    const auto atuais = std::filesystem::status(arquivo_, ec).permissions();
    if (!ec) std::filesystem::permissions(tmp, atuais, ec);
  }
  std::filesystem::rename(tmp, arquivo_, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    throw std::runtime_error("Não foi possível gravar o arquivo '" + arquivo_.string() + "'");
  }
}

}  // namespace qv::os
