#include "fiscal/engine/comp/MemIniFile.h"

#include "fiscal/engine/DFeException.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

TMemIniFile::TMemIniFile(std::string arquivo) : FArquivo(std::move(arquivo)) {
  std::ifstream in(FArquivo, std::ios::binary);
  if (!in) return;
  std::stringstream ss;
  ss << in.rdbuf();
  SetText(ss.str());
}

void TMemIniFile::SetText(std::string_view texto) {
  std::vector<std::string> linhas;
  std::size_t ini = 0;
  while (ini <= texto.size()) {
    const auto fim = texto.find('\n', ini);
    linhas.emplace_back(texto.substr(ini, fim == std::string_view::npos ? std::string_view::npos : fim - ini));
    if (fim == std::string_view::npos) break;
    ini = fim + 1;
  }
  SetStrings(linhas);
}

void TMemIniFile::SetStrings(const std::vector<std::string>& linhas) {
  FSecoes.clear();
  Secao* atual = nullptr;
  for (const std::string& bruta : linhas) {
    std::string linha(qv::text::Apara(bruta));
    if (linha.empty() || linha[0] == ';') continue;
    if (linha.front() == '[' && linha.back() == ']') {
      atual = &Obter(std::string(qv::text::Apara(std::string_view(linha).substr(1, linha.size() - 2))));
      continue;
    }
    if (!atual) continue;
    const auto eq = linha.find('=');
    std::string chave(qv::text::Apara(std::string_view(linha).substr(0, eq)));
    std::string valor =
        eq == std::string::npos ? std::string() : std::string(qv::text::Apara(std::string_view(linha).substr(eq + 1)));
    if (chave.empty()) continue;
    bool achou = false;
    for (auto& e : atual->entradas)
      if (qv::text::IguaisSemCaixa(e.chave, chave)) {
        e.valor = valor;
        achou = true;
        break;
      }
    if (!achou) atual->entradas.push_back({std::move(chave), std::move(valor)});
  }
}

std::vector<std::string> TMemIniFile::GetStrings() const {
  std::vector<std::string> out;
  for (const auto& s : FSecoes) {
    out.push_back("[" + s.nome + "]");
    for (const auto& e : s.entradas) out.push_back(e.chave + "=" + e.valor);
    out.emplace_back();
  }
  return out;
}

std::string TMemIniFile::GetText() const {
  std::string out;
  for (const auto& l : GetStrings()) out += l + "\r\n";
  return out;
}

const TMemIniFile::Secao* TMemIniFile::Procurar(std::string_view secao) const {
  for (const auto& s : FSecoes)
    if (qv::text::IguaisSemCaixa(s.nome, secao)) return &s;
  return nullptr;
}

TMemIniFile::Secao& TMemIniFile::Obter(std::string_view secao) {
  for (auto& s : FSecoes)
    if (qv::text::IguaisSemCaixa(s.nome, secao)) return s;
  FSecoes.push_back({std::string(secao), {}});
  return FSecoes.back();
}

bool TMemIniFile::SectionExists(std::string_view secao) const { return Procurar(secao) != nullptr; }

bool TMemIniFile::ValueExists(std::string_view secao, std::string_view chave) const {
  const Secao* s = Procurar(secao);
  if (!s) return false;
  return std::any_of(s->entradas.begin(), s->entradas.end(),
                     [&](const Entrada& e) { return qv::text::IguaisSemCaixa(e.chave, chave); });
}

std::vector<std::string> TMemIniFile::ReadSections() const {
  std::vector<std::string> out;
  for (const auto& s : FSecoes) out.push_back(s.nome);
  return out;
}

std::vector<std::string> TMemIniFile::ReadSection(std::string_view secao) const {
  std::vector<std::string> out;
  if (const Secao* s = Procurar(secao))
    for (const auto& e : s->entradas) out.push_back(e.chave);
  return out;
}

std::string TMemIniFile::ReadString(std::string_view secao, std::string_view chave, std::string_view padrao) const {
  if (const Secao* s = Procurar(secao))
    for (const auto& e : s->entradas)
      if (qv::text::IguaisSemCaixa(e.chave, chave)) return e.valor;
  return std::string(padrao);
}

int TMemIniFile::ReadInteger(std::string_view secao, std::string_view chave, int padrao) const {
  const std::string v = ReadString(secao, chave, {});
  int n = 0;
  const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
  return (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size()) ? padrao : n;
}

bool TMemIniFile::ReadBool(std::string_view secao, std::string_view chave, bool padrao) const {
  return ReadInteger(secao, chave, padrao ? 1 : 0) != 0;
}

void TMemIniFile::WriteString(std::string_view secao, std::string_view chave, std::string_view valor) {
  // A value is one line of the file: a line break would start a key of its own.
  std::string v(valor);
  std::replace(v.begin(), v.end(), '\r', ' ');
  std::replace(v.begin(), v.end(), '\n', ' ');
  Secao& s = Obter(secao);
  for (auto& e : s.entradas)
    if (qv::text::IguaisSemCaixa(e.chave, chave)) {
      e.valor = std::move(v);
      return;
    }
  s.entradas.push_back({std::string(chave), std::move(v)});
}

void TMemIniFile::WriteInteger(std::string_view secao, std::string_view chave, int valor) {
  WriteString(secao, chave, std::to_string(valor));
}

void TMemIniFile::WriteBool(std::string_view secao, std::string_view chave, bool valor) {
  WriteString(secao, chave, valor ? "1" : "0");
}

void TMemIniFile::DeleteKey(std::string_view secao, std::string_view chave) {
  for (auto& s : FSecoes)
    if (qv::text::IguaisSemCaixa(s.nome, secao))
      std::erase_if(s.entradas, [&](const Entrada& e) { return qv::text::IguaisSemCaixa(e.chave, chave); });
}

void TMemIniFile::EraseSection(std::string_view secao) {
  std::erase_if(FSecoes, [&](const Secao& s) { return qv::text::IguaisSemCaixa(s.nome, secao); });
}

void TMemIniFile::UpdateFile() const {
  namespace fs = std::filesystem;
  if (FArquivo.empty()) throw dfe::EArquivo("Nome do arquivo INI não informado");
  const fs::path destino(FArquivo);
  std::error_code ec;
  if (destino.has_parent_path()) fs::create_directories(destino.parent_path(), ec);
  const fs::path tmp = destino.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << GetText();
    if (!out) throw dfe::EArquivo("Erro ao gravar o arquivo: " + FArquivo);
  }
  fs::rename(tmp, destino, ec);
  if (ec) throw dfe::EArquivo("Erro ao gravar o arquivo: " + FArquivo);
}
