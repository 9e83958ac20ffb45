#include "fiscal/cte/modelo/ImportaEDI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Erros.h"
#include "platform/data/Variant.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

namespace qv::cte {

namespace {

constexpr std::size_t kColunas = 64;

// Text columns are kept trimmed, upper-cased and within their field's size.
std::string Texto(const std::vector<std::string>& c, std::size_t n, std::size_t tamanho) {
  if (n > c.size()) return {};
  std::string t = qv::text::Maiusculas(qv::text::Apara(c[n - 1]));
  if (t.size() > tamanho) t.resize(tamanho);
  return t;
}
// The layout's field names, by column, for the messages.
const char* NomeCampo(std::size_t n) {
  switch (n) {
    case 8: return "BCICMS";
    case 10: return "ALIQUIOTAICMS";
    case 24: return "VALORNFE";
    case 26: return "PESOLIQUIDO";
    case 30: return "CIDADEEMITENTENFE";
    case 31: return "CIDADEDESTNFE";
    case 37: return "NUMERODESTINATARIO";
    case 45: return "NUMEROPRECONHECIMENTO";
    case 59: return "NUMEROREDESPACHO";
    case 63: return "CIDADEREDESPACHO";
    default: return "";
  }
}

// An empty column (or one the line does not reach) is 0. Anything else must read as a number, in
// the C or the Brazilian form ("1234.56", "1.234,56"): a value read as 0 would create a CT-e with
// the wrong freight, cargo or weight, so the import stops naming the line and the field.
double Real(const std::vector<std::string>& c, std::size_t n, int linha) {
  if (n > c.size()) return 0;
  const std::string t(qv::text::Apara(c[n - 1]));
  if (t.empty()) return 0;
  if (const auto v = qv::data::ParseNumero(t)) return *v;
  throw qv::core::AppError("Erro na linha: " + std::to_string(linha) + ", campo " + NomeCampo(n) +
                           "\r\nErro: \"" + t + "\" não é um número.");
}
std::int64_t Inteiro(const std::vector<std::string>& c, std::size_t n, int linha) {
  const double v = Real(c, n, linha);
  if (v != std::trunc(v) || std::fabs(v) > 9.0e15)
    throw qv::core::AppError("Erro na linha: " + std::to_string(linha) + ", campo " + NomeCampo(n) +
                             "\r\nErro: \"" + std::string(qv::text::Apara(c[n - 1])) + "\" não é um número inteiro.");
  return static_cast<std::int64_t>(v);
}

}  // namespace

std::vector<std::string> ColunasEDI(std::string_view linha) {
  std::vector<std::string> colunas;
  std::string atual;
  bool aspas = false, inicio = true;
  for (std::size_t i = 0; i < linha.size(); ++i) {
    const char ch = linha[i];
    if (aspas) {
      if (ch == '"' && i + 1 < linha.size() && linha[i + 1] == '"') {
        atual += '"';
        ++i;
      } else if (ch == '"') {
        aspas = false;
      } else {
        atual += ch;
      }
      continue;
    }
    if (ch == '|') {
      colunas.push_back(std::move(atual));
      atual.clear();
      inicio = true;
      continue;
    }
    if (ch == '"' && inicio) {
      aspas = true;
      inicio = false;
      continue;
    }
    inicio = false;
    atual += ch;
  }
  colunas.push_back(std::move(atual));
  return colunas;
}

namespace {

// Calls `faz(line, number)` for each line of the text that is not blank (a blank line holds no NF-e; the
// file's last line break ends the last line, it does not open another), numbered as the file numbers it.
template <class F>
void ParaCadaLinha(std::string_view texto, F&& faz) {
  int numero = 0;
  std::size_t pos = 0;
  while (pos < texto.size()) {
    std::size_t fim = texto.find('\n', pos);
    if (fim == std::string_view::npos) fim = texto.size();
    std::string_view l = texto.substr(pos, fim - pos);
    pos = fim + 1;
    ++numero;
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    if (!l.empty()) faz(l, numero);
  }
}

}  // namespace

std::vector<LinhaEDI> LeArquivoEDI(std::string_view texto) {
  std::vector<LinhaEDI> linhas;
  // Counted first: a record holds some thirty texts, each moved again at every growth of the vector.
  std::size_t quantas = 0;
  ParaCadaLinha(texto, [&](std::string_view, int) { ++quantas; });
  linhas.reserve(quantas);
  ParaCadaLinha(texto, [&](std::string_view l, int numero) {
    const auto c = ColunasEDI(l);
    if (c.size() > kColunas)
      throw qv::core::AppError("Erro na linha: " + std::to_string(numero) + "\r\nErro: a linha tem mais de " +
                               std::to_string(kColunas) + " colunas.");
    // Filled in its place: moving a record moves its thirty texts.
    LinhaEDI& e = linhas.emplace_back();
    e.linha = numero;
    e.chaveNFe = Texto(c, 1, 44);
    e.placaPrincipal = Texto(c, 3, 7);
    e.bcIcms = Real(c, 8, numero);
    e.aliquotaIcms = Real(c, 10, numero);
    e.valorNFe = Real(c, 24, numero);
    e.pesoLiquido = Real(c, 26, numero);
    e.cnpjEmitente = Texto(c, 29, 20);
    e.cidadeEmitente = Inteiro(c, 30, numero);
    e.cidadeDestino = Inteiro(c, 31, numero);
    e.ufDestino = Texto(c, 32, 2);
    e.documentoDestino = Texto(c, 33, 20);
    e.ieDestino = Texto(c, 34, 20);
    e.nomeDestino = Texto(c, 35, 60);
    e.enderecoDestino = Texto(c, 36, 60);
    e.numeroDestino = Inteiro(c, 37, numero);
    e.complementoDestino = Texto(c, 38, 60);
    e.bairroDestino = Texto(c, 39, 60);
    e.cepDestino = Texto(c, 40, 10);
    e.temPreConhecimento = !Texto(c, 45, 20).empty();
    e.preConhecimento = Inteiro(c, 45, numero);
    e.placaCarreta = Texto(c, 46, 10);
    e.redespacho = Texto(c, 54, 1) == "S";
    e.documentoRedespacho = Texto(c, 55, 20);
    e.ieRedespacho = Texto(c, 56, 20);
    e.razaoRedespacho = Texto(c, 57, 60);
    e.enderecoRedespacho = Texto(c, 58, 60);
    e.numeroRedespacho = Inteiro(c, 59, numero);
    e.complementoRedespacho = Texto(c, 60, 60);
    e.bairroRedespacho = Texto(c, 61, 60);
    e.cepRedespacho = Texto(c, 62, 10);
    e.cidadeRedespacho = Inteiro(c, 63, numero);
    e.ufRedespacho = Texto(c, 64, 2);
  });
  // A line without a number sorts before every numbered one. The keys are sorted, not the lines: a line
  // holds some thirty texts, and a merge sort moves each line about log n times.
  std::vector<std::pair<std::int64_t, std::size_t>> ordem(linhas.size());
  for (std::size_t i = 0; i < linhas.size(); ++i)
    ordem[i] = {linhas[i].temPreConhecimento ? linhas[i].preConhecimento : INT64_MIN, i};
  std::stable_sort(ordem.begin(), ordem.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<LinhaEDI> ordenadas;
  ordenadas.reserve(linhas.size());
  for (const auto& [chave, i] : ordem) ordenadas.push_back(std::move(linhas[i]));
  return ordenadas;
}

std::vector<LinhaEDI> AbreArquivoEDI(const std::string& caminho) {
  std::error_code ec;
  const auto tamanho = std::filesystem::file_size(caminho, ec);
  if (ec || tamanho > kTamanhoMaximoEDI) throw qv::core::AppError("Arquivo Inválido!");
  const auto texto = qv::text::LeArquivo(caminho);
  if (!texto) throw qv::core::AppError("Arquivo Inválido!");
  return LeArquivoEDI(*texto);
}

}  // namespace qv::cte
