#pragma once
// A reader of EFD files (EFD ICMS/IPI, EFD-Contribuições) that checks a file against a register table
// written from its Guia Prático (GuiaEfd.h), knowing nothing of the writer nor of its tables: per
// register its fields (kind, size, decimals, required), its level in the hierarchy and the registers it
// may hang from; per file
// the order of its blocks, each opened by X001 with IND_MOV true to its content and closed by an X990
// counting the block's lines (0990 with 0000), and block 9 counting each register, itself and the file.
// Every finding is a test failure naming the line; the lines come back split into fields.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qvtest::efd {

// A field: 'C' text or 'N' number; `tamanho` the most characters (0: no limit), or the exact count
// when `exato`; `decimais` the most decimals after the comma of a number (0: digits only);
// `obrigatorio` for a field that may not be empty.
struct Campo {
  const char* nome;
  char tipo;
  int tamanho = 0;
  int decimais = 0;
  bool obrigatorio = false;
  bool exato = false;
};
// A register: its fields after REG, its level (0 for 0000 and 9999, 1 for the X001 and X990), and the
// registers of the level above it may follow.
struct Registro {
  int nivel;
  std::vector<std::string> pais;
  std::vector<Campo> campos;
};
using Leiaute = std::map<std::string, Registro>;

struct Arquivo {
  std::vector<std::vector<std::string>> linhas;  // REG first
  // The lines of one register, in file order.
  std::vector<std::vector<std::string>> De(const std::string& reg) const {
    std::vector<std::vector<std::string>> r;
    for (const auto& l : linhas)
      if (!l.empty() && l[0] == reg) r.push_back(l);
    return r;
  }
  std::vector<std::string> Registros() const {
    std::vector<std::string> r;
    for (const auto& l : linhas) r.push_back(l.empty() ? std::string() : l[0]);
    return r;
  }
};

inline bool NumeroEfd(const std::string& v, int decimais) {
  std::size_t i = v[0] == '-' ? 1 : 0;
  const std::size_t virgula = v.find(',');
  const std::string inteiro = v.substr(i, virgula == std::string::npos ? std::string::npos : virgula - i);
  if (inteiro.empty() || !std::all_of(inteiro.begin(), inteiro.end(), [](unsigned char c) { return std::isdigit(c); }))
    return false;
  if (virgula == std::string::npos) return true;
  const std::string fracao = v.substr(virgula + 1);
  return !fracao.empty() && static_cast<int>(fracao.size()) <= decimais &&
         std::all_of(fracao.begin(), fracao.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The UTF-8 characters of a text (a field's size counts characters, one byte each in the file).
inline int Caracteres(const std::string& v) {
  int n = 0;
  for (unsigned char c : v)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

inline Arquivo LeArquivoEfd(const std::string& corpo, const Leiaute& leiaute, const std::vector<char>& blocos) {
  Arquivo a;
  std::vector<std::string> brutas;
  for (std::size_t i = 0; i < corpo.size();) {
    const auto f = corpo.find("\r\n", i);
    EXPECT_NE(f, std::string::npos) << "every line ends with CR LF";
    if (f == std::string::npos) break;
    brutas.push_back(corpo.substr(i, f - i));
    i = f + 2;
  }
  std::vector<std::string> ultimoNoNivel(8);
  std::vector<char> abertos;
  std::map<std::string, long> contagem;
  std::vector<std::string> ordem;
  char bloco = 0;
  long linhasBloco = 0, inicioBloco = 0;
  for (std::size_t n = 0; n < brutas.size(); ++n) {
    const std::string& l = brutas[n];
    const std::string onde = "line " + std::to_string(n + 1) + ": " + l;
    EXPECT_TRUE(l.size() >= 2 && l.front() == '|' && l.back() == '|') << onde;
    std::vector<std::string> campos;
    for (std::size_t p = 1; p < l.size();) {
      const auto q = l.find('|', p);
      if (q == std::string::npos) break;
      campos.push_back(l.substr(p, q - p));
      p = q + 1;
    }
    a.linhas.push_back(campos);
    if (campos.empty()) continue;
    const std::string& reg = campos[0];
    if (contagem[reg]++ == 0) ordem.push_back(reg);
    const auto it = leiaute.find(reg);
    if (it == leiaute.end()) {
      ADD_FAILURE() << "register not in the layout, " << onde;
      continue;
    }
    const Registro& r = it->second;
    EXPECT_EQ(campos.size(), r.campos.size() + 1) << "field count, " << onde;
    for (std::size_t k = 0; k < r.campos.size() && k + 1 < campos.size(); ++k) {
      const Campo& c = r.campos[k];
      const std::string& v = campos[k + 1];
      const std::string campo = reg + "." + c.nome + " = \"" + v + "\", " + onde;
      if (v.empty()) {
        EXPECT_FALSE(c.obrigatorio) << "required " << campo;
        continue;
      }
      if (c.tamanho > 0) {
        if (c.exato) EXPECT_EQ(Caracteres(v), c.tamanho) << "size " << campo;
        else EXPECT_LE(Caracteres(v), c.tamanho) << "size " << campo;
      }
      if (c.tipo == 'N') EXPECT_TRUE(NumeroEfd(v, c.decimais)) << "number with at most " << c.decimais << " decimals " << campo;
    }
    // The hierarchy: a register hangs from the last register of the level above.
    if (r.nivel >= 2) {
      const std::string& pai = ultimoNoNivel[static_cast<std::size_t>(r.nivel - 1)];
      EXPECT_TRUE(std::find(r.pais.begin(), r.pais.end(), pai) != r.pais.end())
          << reg << " after " << (pai.empty() ? "nothing" : pai) << " of the level above, " << onde;
    }
    ultimoNoNivel[static_cast<std::size_t>(r.nivel)] = reg;
    for (std::size_t k = static_cast<std::size_t>(r.nivel) + 1; k < ultimoNoNivel.size(); ++k) ultimoNoNivel[k].clear();
    // Blocks.
    if (reg == "0000") {
      EXPECT_EQ(n, 0u) << "0000 opens the file";
      linhasBloco = 1;
      continue;
    }
    if (reg.substr(1) == "001") {
      EXPECT_EQ(bloco, 0) << "a block opens after the last one closed, " << onde;
      bloco = reg[0];
      abertos.push_back(bloco);
      inicioBloco = static_cast<long>(n);
      if (bloco != '0') linhasBloco = 0;
      ++linhasBloco;
      continue;
    }
    EXPECT_EQ(reg[0], bloco) << "a register of its block, " << onde;
    ++linhasBloco;
    // Block 9's count takes in 9999 too: it is checked at the end.
    if (reg.substr(1) == "990" && reg != "9990") {
      EXPECT_EQ(campos.size(), 2u) << onde;
      if (campos.size() > 1) EXPECT_EQ(campos[1], std::to_string(linhasBloco)) << "X990 counts its block, " << onde;
      const bool comDados = static_cast<long>(n) - inicioBloco > 1;
      const auto& abertura = a.linhas[static_cast<std::size_t>(inicioBloco)];
      EXPECT_EQ(abertura.size() > 1 ? abertura[1] : std::string(), comDados ? "0" : "1") << "IND_MOV of block " << bloco;
      bloco = 0;
    }
    if (reg == "9999") break;
  }
  EXPECT_EQ(abertos, blocos) << "every block, in its order";
  // Block 9.
  const auto b9 = a.De("9900");
  std::vector<std::string> listados;
  for (const auto& l : b9) {
    if (l.size() < 3) continue;
    listados.push_back(l[1]);
    EXPECT_EQ(l[2], std::to_string(contagem[l[1]])) << "9900 of " << l[1];
  }
  EXPECT_EQ(listados, ordem) << "one 9900 for each register, in the order of first appearance";
  long linhas9 = 0;
  for (const auto& l : a.linhas)
    if (!l.empty() && l[0][0] == '9') ++linhas9;
  const auto l9990 = a.De("9990"), l9999 = a.De("9999");
  EXPECT_EQ(l9990.size(), 1u);
  EXPECT_EQ(l9999.size(), 1u);
  if (l9990.size() == 1 && l9990[0].size() > 1) EXPECT_EQ(l9990[0][1], std::to_string(linhas9)) << "9990";
  if (l9999.size() == 1 && l9999[0].size() > 1) EXPECT_EQ(l9999[0][1], std::to_string(a.linhas.size())) << "9999";
  EXPECT_FALSE(a.linhas.empty() || a.linhas.back().empty() || a.linhas.back()[0] != "9999") << "9999 ends the file";
  long campos = 0;
  for (const auto& l : a.linhas) campos += static_cast<long>(l.size());
  std::cout << "[ guia ] file read: " << a.linhas.size() << " lines, " << contagem.size() << " registers, " << campos
            << " fields" << std::endl;
  return a;
}

}  // namespace qvtest::efd
