#pragma once
// A second reading of the Sintegra files, written once from the Manual de Orientação do Convênio ICMS 57/95 and
// knowing nothing of the writer's tables: each record of 126 columns ended by CR LF, its type one the manual
// describes, each field in its columns (numbers of digits, dates AAAAMMDD, texts of printable characters), the
// records in the manual's order (10, 11, the documents' and the inventory's, 90 last), each document's model
// one of those the manual lists for its record (record 50: models 01, 04 and 55, and on entries the
// electricity, communication and telecommunication bills 06, 21 and 22; record 70: the transport documents 07
// to 11, 26, 27 and 57), and record 90's totals recomputed from the records read. Every finding is a test
// failure naming the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qvtest::sintegra {

// A field: its first column and width as the manual numbers them, and its kind: 'N' digits, 'D' a date
// AAAAMMDD, 'X' text.
struct Campo {
  const char* nome;
  int de, largura;
  char tipo;
};

// The manual's records, by type.
inline const std::map<std::string, std::vector<Campo>>& Registros() {
  static const std::map<std::string, std::vector<Campo>> r = {
      {"10", {{"CNPJ", 3, 14, 'N'}, {"INSCRICAO_ESTADUAL", 17, 14, 'X'}, {"NOME_CONTRIBUINTE", 31, 35, 'X'},
              {"MUNICIPIO", 66, 30, 'X'}, {"UF", 96, 2, 'X'}, {"FAX", 98, 10, 'N'}, {"DATA_INICIAL", 108, 8, 'D'},
              {"DATA_FINAL", 116, 8, 'D'}, {"CODIGO_ESTRUTURA", 124, 1, 'X'}, {"CODIGO_NATUREZA", 125, 1, 'X'},
              {"CODIGO_FINALIDADE", 126, 1, 'X'}}},
      {"11", {{"LOGRADOURO", 3, 34, 'X'}, {"NUMERO", 37, 5, 'N'}, {"COMPLEMENTO", 42, 22, 'X'},
              {"BAIRRO", 64, 15, 'X'}, {"CEP", 79, 8, 'N'}, {"NOME_CONTATO", 87, 28, 'X'}, {"TELEFONE", 115, 12, 'N'}}},
      {"50", {{"CNPJ", 3, 14, 'N'}, {"INSCRICAO_ESTADUAL", 17, 14, 'X'}, {"DATA", 31, 8, 'D'}, {"UF", 39, 2, 'X'},
              {"MODELO", 41, 2, 'N'}, {"SERIE", 43, 3, 'X'}, {"NUMERO", 46, 6, 'N'}, {"CFOP", 52, 4, 'N'},
              {"EMITENTE", 56, 1, 'X'}, {"VALOR_TOTAL", 57, 13, 'N'}, {"BASE_ICMS", 70, 13, 'N'},
              {"VALOR_ICMS", 83, 13, 'N'}, {"ISENTA", 96, 13, 'N'}, {"OUTRAS", 109, 13, 'N'}, {"ALIQUOTA", 122, 4, 'N'},
              {"SITUACAO", 126, 1, 'X'}}},
      {"51", {{"CNPJ", 3, 14, 'N'}, {"INSCRICAO_ESTADUAL", 17, 14, 'X'}, {"DATA", 31, 8, 'D'}, {"UF", 39, 2, 'X'},
              {"SERIE", 41, 3, 'X'}, {"NUMERO", 44, 6, 'N'}, {"CFOP", 50, 4, 'N'}, {"VALOR_TOTAL", 54, 13, 'N'},
              {"VALOR_IPI", 67, 13, 'N'}, {"ISENTA_IPI", 80, 13, 'N'}, {"OUTRAS_IPI", 93, 13, 'N'},
              {"BRANCOS", 106, 20, 'X'}, {"SITUACAO", 126, 1, 'X'}}},
      {"53", {{"CNPJ", 3, 14, 'N'}, {"INSCRICAO_ESTADUAL", 17, 14, 'X'}, {"DATA", 31, 8, 'D'}, {"UF", 39, 2, 'X'},
              {"MODELO", 41, 2, 'N'}, {"SERIE", 43, 3, 'X'}, {"NUMERO", 46, 6, 'N'}, {"CFOP", 52, 4, 'N'},
              {"EMITENTE", 56, 1, 'X'}, {"BASE_ST", 57, 13, 'N'}, {"ICMS_RETIDO", 70, 13, 'N'},
              {"DESPESAS_ACESSORIAS", 83, 13, 'N'}, {"SITUACAO", 96, 1, 'X'}, {"CODIGO_ANTECIPACAO", 97, 1, 'X'},
              {"BRANCOS", 98, 29, 'X'}}},
      {"54", {{"CNPJ", 3, 14, 'N'}, {"MODELO", 17, 2, 'N'}, {"SERIE", 19, 3, 'X'}, {"NUMERO", 22, 6, 'N'},
              {"CFOP", 28, 4, 'N'}, {"CST", 32, 3, 'X'}, {"NUMERO_ITEM", 35, 3, 'N'}, {"CODIGO_PRODUTO", 38, 14, 'X'},
              {"QUANTIDADE", 52, 11, 'N'}, {"VALOR_PRODUTO", 63, 12, 'N'}, {"DESCONTO", 75, 12, 'N'},
              {"BASE_ICMS", 87, 12, 'N'}, {"BASE_ST", 99, 12, 'N'}, {"VALOR_IPI", 111, 12, 'N'},
              {"ALIQUOTA_ICMS", 123, 4, 'N'}}},
      {"70", {{"CNPJ", 3, 14, 'N'}, {"INSCRICAO_ESTADUAL", 17, 14, 'X'}, {"DATA", 31, 8, 'D'}, {"UF", 39, 2, 'X'},
              {"MODELO", 41, 2, 'N'}, {"SERIE", 43, 1, 'X'}, {"SUBSERIE", 44, 2, 'X'}, {"NUMERO", 46, 6, 'N'},
              {"CFOP", 52, 4, 'N'}, {"VALOR_TOTAL", 56, 13, 'N'}, {"BASE_ICMS", 69, 14, 'N'},
              {"VALOR_ICMS", 83, 14, 'N'}, {"ISENTA", 97, 14, 'N'}, {"OUTRAS", 111, 14, 'N'},
              {"MODALIDADE_FRETE", 125, 1, 'N'}, {"SITUACAO", 126, 1, 'X'}}},
      {"74", {{"DATA_INVENTARIO", 3, 8, 'D'}, {"CODIGO_PRODUTO", 11, 14, 'X'}, {"QUANTIDADE", 25, 13, 'N'},
              {"VALOR_PRODUTO", 38, 13, 'N'}, {"POSSE", 51, 1, 'X'}, {"CNPJ_POSSUIDOR", 52, 14, 'N'},
              {"INSCRICAO_POSSUIDOR", 66, 14, 'X'}, {"UF_POSSUIDOR", 80, 2, 'X'}, {"BRANCOS", 82, 45, 'X'}}},
      {"75", {{"DATA_INICIAL", 3, 8, 'D'}, {"DATA_FINAL", 11, 8, 'D'}, {"CODIGO_PRODUTO", 19, 14, 'X'},
              {"NCM", 33, 8, 'X'}, {"DESCRICAO", 41, 53, 'X'}, {"UNIDADE", 94, 6, 'X'}, {"ALIQUOTA_IPI", 100, 5, 'N'},
              {"ALIQUOTA_ICMS", 105, 4, 'N'}, {"REDUCAO_BASE", 109, 5, 'N'}, {"BASE_ST", 114, 13, 'N'}}},
      {"90", {{"CNPJ", 3, 14, 'N'}, {"INSCRICAO_ESTADUAL", 17, 14, 'X'}, {"TOTAIS", 31, 95, 'X'},
              {"NUMERO_REGISTROS_90", 126, 1, 'N'}}},
  };
  return r;
}

// The models the manual lists for the documents of records 50 (54, 51 and 53 describe the same notes) and 70.
inline bool ModeloDoRegistro(const std::string& tipo, const std::string& modelo, char emitente) {
  if (tipo == "50" || tipo == "53" || tipo == "54") {
    static const std::set<std::string> notas{"01", "04", "55"}, contas{"06", "21", "22"};
    return notas.count(modelo) || (contas.count(modelo) && (emitente == 'T' || tipo == "54"));
  }
  if (tipo == "70") {
    static const std::set<std::string> transporte{"07", "08", "09", "10", "11", "26", "27", "57"};
    return transporte.count(modelo) > 0;
  }
  return true;
}

inline bool Digitos(std::string_view v) {
  return std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isdigit(c); });
}

// What was read: the lines of each type, and the fields checked.
struct Leitura {
  std::vector<std::string> linhas;
  std::map<std::string, long> porTipo;
  long campos = 0;
};

inline Leitura LeSintegra(const std::string& corpo) {
  Leitura l;
  for (std::size_t i = 0; i < corpo.size();) {
    const auto f = corpo.find("\r\n", i);
    EXPECT_NE(f, std::string::npos) << "every line ends with CR LF";
    if (f == std::string::npos) break;
    l.linhas.push_back(corpo.substr(i, f - i));
    i = f + 2;
  }
  // The manual's order: the header records, the documents and items, the inventory, the products, the totals.
  const std::string ordem = "10 11 50 51 53 54 70 74 75 90";
  std::size_t ultimo = 0;
  for (std::size_t n = 0; n < l.linhas.size(); ++n) {
    const std::string& linha = l.linhas[n];
    const std::string onde = "line " + std::to_string(n + 1) + ": " + linha;
    EXPECT_EQ(linha.size(), 126u) << onde;
    const std::string tipo = linha.substr(0, 2);
    ++l.porTipo[tipo];
    const auto registro = Registros().find(tipo);
    if (registro == Registros().end()) {
      ADD_FAILURE() << "a record the manual does not describe, " << onde;
      continue;
    }
    const std::size_t posicao = ordem.find(tipo);
    EXPECT_GE(posicao, ultimo) << "record " << tipo << " out of the manual's order, " << onde;
    ultimo = std::max(ultimo, posicao);
    if (linha.size() != 126) continue;
    for (const Campo& c : registro->second) {
      ++l.campos;
      const std::string v = linha.substr(static_cast<std::size_t>(c.de - 1), static_cast<std::size_t>(c.largura));
      const std::string campo = tipo + "." + c.nome + " = \"" + v + "\", " + onde;
      if (c.tipo == 'N') EXPECT_TRUE(Digitos(v)) << "digits " << campo;
      if (c.tipo == 'X')
        EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](unsigned char ch) { return ch >= 0x20 && ch < 0x7F; }))
            << "printable " << campo;
      if (c.tipo == 'D') {
        const bool data = Digitos(v) && std::stoi(v.substr(0, 4)) >= 1990 && std::stoi(v.substr(4, 2)) >= 1 &&
                          std::stoi(v.substr(4, 2)) <= 12 && std::stoi(v.substr(6, 2)) >= 1 &&
                          std::stoi(v.substr(6, 2)) <= 31;
        EXPECT_TRUE(data) << "date AAAAMMDD " << campo;
      }
    }
    // The document's model in its record's list.
    if (tipo == "50" || tipo == "53" || tipo == "70")
      EXPECT_TRUE(ModeloDoRegistro(tipo, linha.substr(40, 2), tipo == "70" ? ' ' : linha[55]))
          << "model " << linha.substr(40, 2) << " is not one the manual lists for record " << tipo << ", " << onde;
    if (tipo == "54") EXPECT_TRUE(ModeloDoRegistro(tipo, linha.substr(16, 2), ' ')) << "model, " << onde;
  }
  EXPECT_FALSE(l.linhas.empty() || l.linhas.front().substr(0, 2) != "10") << "10 opens the file";
  EXPECT_FALSE(l.linhas.size() < 2 || l.linhas[1].substr(0, 2) != "11") << "11 follows it";
  // Record 90: pairs of a type and its count from column 31, "99" the file's lines; column 126 the 90 lines.
  std::map<std::string, long> totais;
  const long noventas = l.porTipo["90"];
  for (const std::string& linha : l.linhas) {
    if (linha.substr(0, 2) != "90" || linha.size() != 126) continue;
    EXPECT_EQ(linha.substr(125, 1), std::to_string(noventas)) << "90's number of 90 lines: " << linha;
    for (std::size_t p = 30; p + 10 <= 125; p += 10) {
      const std::string par = linha.substr(p, 10);
      if (par.find_first_not_of(' ') == std::string::npos) break;
      EXPECT_TRUE(Digitos(par)) << "a 90 total: " << par;
      if (Digitos(par)) totais[par.substr(0, 2)] += std::stol(par.substr(2));
    }
  }
  for (const auto& [tipo, n] : l.porTipo)
    if (tipo != "10" && tipo != "11" && tipo != "90") EXPECT_EQ(totais[tipo], n) << "90's total of record " << tipo;
  EXPECT_EQ(totais["99"], static_cast<long>(l.linhas.size())) << "90's total of the file's records";
  std::cout << "[ manual ] Sintegra read: " << l.linhas.size() << " records, " << l.porTipo.size() << " types, "
            << l.campos << " fields" << std::endl;
  return l;
}

}  // namespace qvtest::sintegra
