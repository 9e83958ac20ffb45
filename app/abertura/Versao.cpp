#include "app/abertura/Versao.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/base/Erros.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

namespace qv::app {

namespace detail_versao {

struct Padrao {
  TTipoVersao tipo;
  const char* nomeExe;
  const char* caminho;
};

constexpr Padrao kPadroes[] = {
    {TTipoVersao::Atual, "", ""},
    {TTipoVersao::Release, "Atualizacao_Quorvane.exe", "Quorvane/Release/Atualizacao_Quorvane.exe"},
    {TTipoVersao::BetaRelease, "Atualizacao_QuorvaneBeta.exe", "Quorvane/Beta/Atualizacao_QuorvaneBeta.exe"},
    {TTipoVersao::NFSe, "Atualizacao_QuorvaneNFSe.exe", "Quorvane/NFSe/Atualizacao_QuorvaneNFSe.exe"},
    {TTipoVersao::NFe, "Atualizacao_QuorvaneNFe.exe", "Quorvane/NFe/Atualizacao_QuorvaneNFe.exe"},
    {TTipoVersao::CTe, "Atualizacao_QuorvaneCTe.exe", "Quorvane/CTe/Atualizacao_QuorvaneCTe.exe"},
    {TTipoVersao::MDFe, "Atualizacao_QuorvaneMDFe.exe", "Quorvane/MDFe/Atualizacao_QuorvaneMDFe.exe"},
    {TTipoVersao::Imagens, "Atualizacao_QuorvaneImagens.exe", "Quorvane/Atualizacao_QuorvaneImagens.exe"},
};

const nlohmann::json* Membro(const nlohmann::json& o, std::string_view nome) {
  const std::string alvo = qv::text::Minusculas(nome);
  for (auto it = o.begin(); it != o.end(); ++it)
    if (qv::text::Minusculas(it.key()) == alvo) return &it.value();
  return nullptr;
}

void LeTexto(const nlohmann::json& o, std::string_view nome, std::string& destino) {
  if (const auto* m = Membro(o, nome); m && !m->is_null())
    destino = m->is_string() ? m->get<std::string>() : m->dump();
}

TVersao DoObjeto(TTipoVersao tipo, const nlohmann::json& o) {
  if (!o.is_object()) throw qv::core::AppError("Arquivo de versão inválido: esperado um objeto JSON");
  TVersao v = TVersao::create(tipo);
  LeTexto(o, "nome_Exe", v.Nome_Exe);
  LeTexto(o, "versao", v.Versao);
  LeTexto(o, "caminho_Atualizador", v.Caminho_Atualizador);
  LeTexto(o, "sha256", v.Sha256);
  if (!v.Nome_Exe.empty() && !NomeSimples(v.Nome_Exe))
    throw qv::core::AppError("Arquivo de versão inválido: o nome do instalador \"" + v.Nome_Exe +
                             "\" não é um nome de arquivo simples");
  return v;
}

nlohmann::json ParaObjeto(const TVersao& v) {
  nlohmann::json o = nlohmann::json::object();
  o["nome_Exe"] = v.Nome_Exe;
  o["versao"] = v.Versao;
  o["caminho_Atualizador"] = v.Caminho_Atualizador;
  if (!v.Sha256.empty()) o["sha256"] = v.Sha256;
  return o;
}

nlohmann::json Le(std::string_view texto) {
  try {
    return qv::text::LeJsonExterno(texto, "O arquivo de versão");
  } catch (const qv::text::EJsonExterno& e) {
    throw qv::core::AppError("Arquivo de versão inválido", e.what());
  }
}

// The entries in the order of the file.
template <class C, class F>
void ParaCadaEntrada(C& c, F&& f) {
  f("versao_release", TTipoVersao::Release, c.versao_release);
  f("versao_MDFe", TTipoVersao::MDFe, c.versao_MDFe);
  f("versao_CTe", TTipoVersao::CTe, c.versao_CTe);
  f("versao_NFSe", TTipoVersao::NFSe, c.versao_NFSe);
  f("versao_beta_release", TTipoVersao::BetaRelease, c.versao_beta_release);
  f("versao_NFe", TTipoVersao::NFe, c.versao_NFe);
  f("versao_atual", TTipoVersao::Atual, c.versao_atual);
  f("versao_Imagens", TTipoVersao::Imagens, c.versao_Imagens);
}

}  // namespace detail_versao

TVersao TVersao::create(TTipoVersao tipo) {
  TVersao v;
  v.Tipo = tipo;
  for (const auto& p : detail_versao::kPadroes)
    if (p.tipo == tipo) {
      v.Nome_Exe = p.nomeExe;
      v.Caminho_Atualizador = p.caminho;
    }
  return v;
}

TVersao TVersao::FromJsonString(TTipoVersao tipo, std::string_view json) {
  return detail_versao::DoObjeto(tipo, detail_versao::Le(json));
}

std::string TVersao::ToJsonString() const { return detail_versao::ParaObjeto(*this).dump(); }

std::string TVersao::versaoBase() const {
  const auto ultimo = Versao.rfind('.');
  if (ultimo == std::string::npos) return Versao.substr(0, 1);
  std::string r;
  for (char c : Versao.substr(0, ultimo))
    if (c != '.') r += c;
  if (ultimo + 1 < Versao.size()) r += Versao[ultimo + 1];
  return r;
}

std::string TVersao::versaoFinal() const {
  const auto ultimo = Versao.rfind('.');
  std::string r = ultimo == std::string::npos ? Versao : Versao.substr(ultimo + 1);
  if (r.size() < 4) r.append(4 - r.size(), '0');
  return r;
}

bool NomeSimples(std::string_view nome) {
  if (nome.empty() || nome == "." || nome == ".." || nome.size() > 255) return false;
  return std::none_of(nome.begin(), nome.end(), [](char c) {
    return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20;
  });
}

void TVersao::Deleta_Executavel_Antigo() const {
  if (!NomeSimples(Nome_Exe)) return;
  const auto arquivo = qv::os::InstallRoot::Atualizacao() / Nome_Exe;
  std::error_code ec;
  if (!std::filesystem::exists(arquivo, ec)) return;
  if (!std::filesystem::remove(arquivo, ec) || ec)
    throw qv::core::AppError("Erro executar atualizações, feche todas as Janelas e tente novamente!");
}

std::array<std::int64_t, 4> PartesVersao(std::string_view versao) {
  std::array<std::int64_t, 4> r{0, 0, 0, 0};
  std::size_t i = 0;
  for (auto& parte : r) {
    const auto fim = std::min(versao.find('.', i), versao.size());
    std::string_view p = versao.substr(std::min(i, versao.size()), fim - std::min(i, versao.size()));
    p = qv::text::Apara(p);
    std::int64_t n = 0;
    // A part of more than fifteen digits is unreadable: it is never added up, so it cannot overflow.
    bool ok = !p.empty() && p.size() <= 15;
    for (std::size_t k = 0; ok && k < p.size(); ++k) {
      if (p[k] < '0' || p[k] > '9') ok = false;
      else n = n * 10 + (p[k] - '0');
    }
    parte = ok ? n : 0;
    if (fim >= versao.size()) break;
    i = fim + 1;
  }
  return r;
}

int ComparaVersoes(std::string_view a, std::string_view b) {
  const auto pa = PartesVersao(a);
  const auto pb = PartesVersao(b);
  for (std::size_t i = 0; i < 4; ++i)
    if (pa[i] != pb[i]) return pa[i] < pb[i] ? -1 : 1;
  return 0;
}

std::optional<TControle_Versao> TControle_Versao::FromJsonString(std::string_view json) {
  const nlohmann::json j = detail_versao::Le(json);
  if (j.is_null()) return std::nullopt;
  if (!j.is_object()) throw qv::core::AppError("Arquivo de versão inválido: esperado um objeto JSON");
  TControle_Versao c;
  detail_versao::ParaCadaEntrada(c, [&](std::string_view nome, TTipoVersao tipo, std::optional<TVersao>& destino) {
    if (const auto* m = detail_versao::Membro(j, nome); m && !m->is_null())
      destino = detail_versao::DoObjeto(tipo, *m);
  });
  return c;
}

std::string TControle_Versao::ToJsonString() const {
  nlohmann::json j = nlohmann::json::object();
  detail_versao::ParaCadaEntrada(*this, [&](std::string_view nome, TTipoVersao, const std::optional<TVersao>& v) {
    if (v) j[std::string(nome)] = detail_versao::ParaObjeto(*v);
  });
  return j.dump();
}

}  // namespace qv::app
