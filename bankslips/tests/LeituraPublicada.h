#pragma once
// A second reading of the remittance files, written once from the published layouts and knowing nothing of the
// writers' tables: FEBRABAN's "Layout Padrão de Arquivos – Cobrança" (CNAB 240, version 10.7) for the file and
// lot headers, segments P, Q and R and the trailers, whose counts it recomputes from the file; the CNAB 400
// frame every bank's manual shares (a header "01REMESSA01COBRANCA", the bank at 077-079 and the date at 095-100,
// every record numbered at 395-400, a trailer "9", 400 columns each). A bank whose manual departs from these
// says so in its own table (TBancoClass::DesviosLeiaute, each with the manual's section), and the reading
// takes the departure from there. The values of the title the test wrote are looked for where the layout puts
// them: a field in the wrong columns is found wanting, whatever the writer's table says.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bankslips/BancoClass.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "platform/data/DateTime.h"

namespace qv::boleto::teste::publicado {

// What the test put in the file: the bank's number, the beneficiary's and the title's values, the number of
// titles (each the same title).
struct Esperado {
  std::string banco;          // three digits
  std::string cnpjCedente;    // digits
  std::vector<std::string> seusNumeros;  // each title's
  qv::data::Date vencimento, emissao;
  std::int64_t valorCentavos = 0;
  std::string pagadorDocumento;  // digits
  std::string pagadorNome;       // capitals without accents: the name's first characters
  std::string pagadorCep;        // eight digits
  std::string pagadorUf;
  std::string avalistaDocumento;  // digits
  std::string avalistaNome;       // capitals without accents
  std::vector<int> multas;        // each title's fine, in hundredths of a percent (0: none)
  std::string chaveNFe;           // the title's NF-e key, empty when it has none
  // The interest's code FEBRABAN's C023 gives the title (1 an amount a day, 2 a monthly rate, 3 none); 0 where
  // the reading leaves it unchecked.
  char codigoMora = 0;
  int titulos = 1;
  int numeroRemessa = 1;
};

// What the reading found: the layouts, records and fields read, and each finding naming the record and field.
struct Leitura {
  int registros = 0, campos = 0;
  std::vector<std::string> achados;
};

// A field of a published record: its columns and what it holds.
enum class Tipo : std::uint8_t {
  Numero,     // digits
  Alfa,       // printable ASCII
  Data8,      // ddmmyyyy, or zeros where the field may be empty
  Data6,      // ddmmyy
  Hora,       // hhmmss
  Brancos,    // blanks (FEBRABAN's "Uso Exclusivo")
};
// What a field must hold besides its kind.
enum class Valor : std::uint8_t {
  Livre, Constante, Banco, Lote, Sequencia, CnpjCedente, TipoInscricao, NumeroRemessa, SeuNumero, Vencimento,
  ValorTitulo, Emissao, Aceite, PagadorDocumento, PagadorNome, PagadorCep, PagadorUf, AvalistaDocumento, AvalistaNome,
  CodigoMulta, Multa, RegistrosLote, Lotes, RegistrosArquivo, Moeda, TipoInscricaoOuZero, CodigoMora
};
struct Campo {
  char registro;  // 240: '0' '1' 'P' 'Q' 'R' '5' '9'; 400: 'H' header, 'D' detail, 'T' trailer
  std::string_view nome;
  int de, ate;
  Tipo tipo;
  Valor valor = Valor::Livre;
  std::string_view constante = {};
  bool opcional = false;  // a segment the title may go without (R)
};

// FEBRABAN CNAB 240, "Layout Padrão de Arquivos – Cobrança" (remessa): the fields a remittance of a title
// carries, by their columns in the published descriptions (G001 ... G100, C004 ... C044).
inline constexpr Campo kFebraban240[] = {
    // Header de arquivo (registro 0).
    {'0', "Código do Banco na Compensação", 1, 3, Tipo::Numero, Valor::Banco},
    {'0', "Lote de Serviço", 4, 7, Tipo::Numero, Valor::Constante, "0000"},
    {'0', "Tipo de Registro", 8, 8, Tipo::Numero, Valor::Constante, "0"},
    {'0', "Tipo de Inscrição da Empresa", 18, 18, Tipo::Numero, Valor::TipoInscricao},
    {'0', "Número de Inscrição da Empresa", 19, 32, Tipo::Numero, Valor::CnpjCedente},
    {'0', "Código Remessa / Retorno", 143, 143, Tipo::Numero, Valor::Constante, "1"},
    {'0', "Data de Geração do Arquivo", 144, 151, Tipo::Data8},
    {'0', "Hora de Geração do Arquivo", 152, 157, Tipo::Hora},
    {'0', "Número Seqüencial do Arquivo", 158, 163, Tipo::Numero, Valor::NumeroRemessa},
    {'0', "Nº da Versão do Layout do Arquivo", 164, 166, Tipo::Numero},
    // Header de lote (registro 1).
    {'1', "Código do Banco na Compensação", 1, 3, Tipo::Numero, Valor::Banco},
    {'1', "Lote de Serviço", 4, 7, Tipo::Numero, Valor::Lote},
    {'1', "Tipo de Registro", 8, 8, Tipo::Numero, Valor::Constante, "1"},
    {'1', "Tipo de Operação", 9, 9, Tipo::Alfa, Valor::Constante, "R"},
    {'1', "Tipo de Serviço", 10, 11, Tipo::Numero, Valor::Constante, "01"},
    {'1', "Nº da Versão do Layout do Lote", 14, 16, Tipo::Numero},
    {'1', "Tipo de Inscrição da Empresa", 18, 18, Tipo::Numero, Valor::TipoInscricao},
    {'1', "Número de Inscrição da Empresa", 19, 33, Tipo::Numero, Valor::CnpjCedente},
    {'1', "Número Remessa/Retorno", 184, 191, Tipo::Numero},
    {'1', "Data de Gravação Remessa/Retorno", 192, 199, Tipo::Data8},
    // Segmento P.
    {'P', "Código do Banco na Compensação", 1, 3, Tipo::Numero, Valor::Banco},
    {'P', "Lote de Serviço", 4, 7, Tipo::Numero, Valor::Lote},
    {'P', "Tipo de Registro", 8, 8, Tipo::Numero, Valor::Constante, "3"},
    {'P', "Nº Seqüencial do Registro no Lote", 9, 13, Tipo::Numero, Valor::Sequencia},
    {'P', "Código de Movimento Remessa", 16, 17, Tipo::Numero},
    {'P', "Número do Documento de Cobrança", 63, 77, Tipo::Alfa},
    {'P', "Data de Vencimento do Título", 78, 85, Tipo::Data8, Valor::Vencimento},
    {'P', "Valor Nominal do Título", 86, 100, Tipo::Numero, Valor::ValorTitulo},
    {'P', "Identific. de Título Aceito/Não Aceito", 109, 109, Tipo::Alfa, Valor::Aceite},
    {'P', "Data da Emissão do Título", 110, 117, Tipo::Data8, Valor::Emissao},
    // Read where the title carries a code (Esperado::codigoMora): a title of the engine's own without one leaves
    // it to the writer.
    {'P', "Código do Juros de Mora", 118, 118, Tipo::Alfa, Valor::CodigoMora},
    {'P', "Data do Juros de Mora", 119, 126, Tipo::Data8},
    {'P', "Juros de Mora por Dia/Taxa", 127, 141, Tipo::Numero},
    {'P', "Código do Desconto 1", 142, 142, Tipo::Numero},
    {'P', "Data do Desconto 1", 143, 150, Tipo::Data8},
    {'P', "Valor/Percentual a ser Concedido", 151, 165, Tipo::Numero},
    {'P', "Valor do IOF a ser Recolhido", 166, 180, Tipo::Numero},
    {'P', "Valor do Abatimento", 181, 195, Tipo::Numero},
    {'P', "Identificação do Título na Empresa", 196, 220, Tipo::Alfa, Valor::SeuNumero},
    {'P', "Código da Moeda", 228, 229, Tipo::Numero, Valor::Moeda},
    // Segmento Q.
    {'Q', "Código do Banco na Compensação", 1, 3, Tipo::Numero, Valor::Banco},
    {'Q', "Lote de Serviço", 4, 7, Tipo::Numero, Valor::Lote},
    {'Q', "Tipo de Registro", 8, 8, Tipo::Numero, Valor::Constante, "3"},
    {'Q', "Nº Seqüencial do Registro no Lote", 9, 13, Tipo::Numero, Valor::Sequencia},
    {'Q', "Código de Movimento Remessa", 16, 17, Tipo::Numero},
    {'Q', "Tipo de Inscrição do Pagador", 18, 18, Tipo::Numero, Valor::TipoInscricao},
    {'Q', "Número de Inscrição do Pagador", 19, 33, Tipo::Numero, Valor::PagadorDocumento},
    {'Q', "Nome do Pagador", 34, 73, Tipo::Alfa, Valor::PagadorNome},
    {'Q', "Endereço do Pagador", 74, 113, Tipo::Alfa},
    {'Q', "Bairro do Pagador", 114, 128, Tipo::Alfa},
    {'Q', "CEP e Sufixo do CEP do Pagador", 129, 136, Tipo::Numero, Valor::PagadorCep},
    {'Q', "Cidade do Pagador", 137, 151, Tipo::Alfa},
    {'Q', "UF do Pagador", 152, 153, Tipo::Alfa, Valor::PagadorUf},
    {'Q', "Tipo de Inscrição do Sacador/Avalista", 154, 154, Tipo::Numero, Valor::TipoInscricaoOuZero},
    {'Q', "Número de Inscrição do Sacador/Avalista", 155, 169, Tipo::Numero, Valor::AvalistaDocumento},
    {'Q', "Nome do Sacador/Avalista", 170, 209, Tipo::Alfa, Valor::AvalistaNome},
    // Segmento R (opcional).
    {'R', "Código do Banco na Compensação", 1, 3, Tipo::Numero, Valor::Banco, {}, true},
    {'R', "Lote de Serviço", 4, 7, Tipo::Numero, Valor::Lote, {}, true},
    {'R', "Tipo de Registro", 8, 8, Tipo::Numero, Valor::Constante, "3", true},
    {'R', "Nº Seqüencial do Registro no Lote", 9, 13, Tipo::Numero, Valor::Sequencia, {}, true},
    {'R', "Código do Desconto 2", 18, 18, Tipo::Numero, Valor::Livre, {}, true},
    {'R', "Data do Desconto 2", 19, 26, Tipo::Data8, Valor::Livre, {}, true},
    {'R', "Valor/Percentual a ser Concedido 2", 27, 41, Tipo::Numero, Valor::Livre, {}, true},
    {'R', "Código do Desconto 3", 42, 42, Tipo::Numero, Valor::Livre, {}, true},
    {'R', "Data do Desconto 3", 43, 50, Tipo::Data8, Valor::Livre, {}, true},
    {'R', "Valor/Percentual a ser Concedido 3", 51, 65, Tipo::Numero, Valor::Livre, {}, true},
    {'R', "Código da Multa", 66, 66, Tipo::Numero, Valor::CodigoMulta, {}, true},
    {'R', "Data da Multa", 67, 74, Tipo::Data8, Valor::Livre, {}, true},
    {'R', "Valor/Percentual a Ser Aplicado", 75, 89, Tipo::Numero, Valor::Multa, {}, true},
    {'R', "Informação ao Pagador", 90, 99, Tipo::Alfa, Valor::Livre, {}, true},
    {'R', "Informação 3", 100, 139, Tipo::Alfa, Valor::Livre, {}, true},
    {'R', "Informação 4", 140, 179, Tipo::Alfa, Valor::Livre, {}, true},
    {'R', "Uso Exclusivo FEBRABAN/CNAB", 180, 199, Tipo::Brancos, Valor::Livre, {}, true},
    // Trailer de lote (registro 5).
    {'5', "Código do Banco na Compensação", 1, 3, Tipo::Numero, Valor::Banco},
    {'5', "Lote de Serviço", 4, 7, Tipo::Numero, Valor::Lote},
    {'5', "Tipo de Registro", 8, 8, Tipo::Numero, Valor::Constante, "5"},
    {'5', "Quantidade de Registros no Lote", 18, 23, Tipo::Numero, Valor::RegistrosLote},
    // Trailer de arquivo (registro 9).
    {'9', "Código do Banco na Compensação", 1, 3, Tipo::Numero, Valor::Banco},
    {'9', "Lote de Serviço", 4, 7, Tipo::Numero, Valor::Constante, "9999"},
    {'9', "Tipo de Registro", 8, 8, Tipo::Numero, Valor::Constante, "9"},
    {'9', "Quantidade de Lotes do Arquivo", 18, 23, Tipo::Numero, Valor::Lotes},
    {'9', "Quantidade de Registros do Arquivo", 24, 29, Tipo::Numero, Valor::RegistrosArquivo},
};

// The CNAB 400 frame: the header's identification and the bank, the records' numbers, the trailer.
inline constexpr Campo kQuadro400[] = {
    {'H', "Identificação do Registro", 1, 1, Tipo::Numero, Valor::Constante, "0"},
    {'H', "Identificação do Arquivo Remessa", 2, 2, Tipo::Numero, Valor::Constante, "1"},
    {'H', "Literal Remessa", 3, 9, Tipo::Alfa, Valor::Constante, "REMESSA"},
    {'H', "Código de Serviço", 10, 11, Tipo::Numero, Valor::Constante, "01"},
    {'H', "Literal Serviço", 12, 19, Tipo::Alfa, Valor::Constante, "COBRANCA"},
    {'H', "Número do Banco", 77, 79, Tipo::Numero, Valor::Banco},
    {'H', "Data da Gravação do Arquivo", 95, 100, Tipo::Data6},
    {'H', "Nº Seqüencial do Registro", 395, 400, Tipo::Numero, Valor::Sequencia},
    {'D', "Identificação do Registro", 1, 1, Tipo::Numero},
    {'D', "Nº Seqüencial do Registro", 395, 400, Tipo::Numero, Valor::Sequencia},
    {'T', "Identificação do Registro", 1, 1, Tipo::Numero, Valor::Constante, "9"},
    {'T', "Nº Seqüencial do Registro", 395, 400, Tipo::Numero, Valor::Sequencia},
};

// The records' widths of the published layouts.
inline constexpr int kLargura240 = 240, kLargura400 = 400;

namespace detalhe {

inline bool Digitos(std::string_view v) {
  return !v.empty() && std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isdigit(c); });
}
inline bool DataValida(std::string_view v, bool seis) {
  if (!Digitos(v)) return false;
  if (std::all_of(v.begin(), v.end(), [](char c) { return c == '0'; })) return true;
  const int d = std::stoi(std::string(v.substr(0, 2))), m = std::stoi(std::string(v.substr(2, 2)));
  const int a = std::stoi(std::string(v.substr(4)));
  return d >= 1 && d <= 31 && m >= 1 && m <= 12 && (seis || a >= 1990);
}
inline std::string Data8(qv::data::Date d) { return d.Formata("ddmmyyyy"); }
inline std::string Zeros(std::string v, std::size_t largura) {
  return v.size() >= largura ? v : std::string(largura - v.size(), '0') + v;
}
inline std::string_view Apara(std::string_view v) {
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  return v;
}
inline std::string_view SemZerosAEsquerda(std::string_view v) {
  while (v.size() > 1 && v.front() == '0') v.remove_prefix(1);
  return v;
}

}  // namespace detalhe

// The columns of a field for `banco`: the bank's declared departure of it, or the published ones. Nullopt where
// the bank's manual has no such field.
struct Lugar {
  int de, ate;
  std::string_view forma;
};
inline std::optional<Lugar> Colunas(const Campo& c, int layout, std::span<const TDesvioLeiaute> desvios) {
  for (const TDesvioLeiaute& d : desvios)
    if (d.layout == layout && d.registro == c.registro && d.campo == c.nome) {
      if (d.de == 0) return std::nullopt;
      return Lugar{d.de, d.ate, d.forma};
    }
  return Lugar{c.de, c.ate, {}};
}
// Whether the bank's layout has the field (a departure of no columns says it has not).
inline bool TemCampo(char registro, std::string_view campo, int layout, std::span<const TDesvioLeiaute> desvios) {
  for (const TDesvioLeiaute& d : desvios)
    if (d.layout == layout && d.registro == registro && d.campo == campo) return d.de != 0;
  return true;
}
// Whether the bank's layout has the record at all.
inline bool TemRegistro(char registro, int layout, std::span<const TDesvioLeiaute> desvios) {
  for (const TDesvioLeiaute& d : desvios)
    if (d.layout == layout && d.registro == registro && d.campo == "Registro" && d.de == 0) return false;
  return true;
}
// A record's width for `banco` (its declared departure of the record's width, "Largura do Registro").
inline int Largura(char registro, int layout, std::span<const TDesvioLeiaute> desvios, int padrao) {
  for (const TDesvioLeiaute& d : desvios)
    if (d.layout == layout && d.registro == registro && d.campo == "Largura do Registro") return d.ate;
  return padrao;
}

// What the records of one lot and one file hold, for the counts: the reading recomputes them.
struct Contexto {
  const Esperado& e;
  int lote = 0, sequencia = 0, registrosLote = 0, lotes = 0, registrosArquivo = 0, titulo = 0;
  bool avalista = true;
  // The fine's code the title's segment R gave (FEBRABAN C018: 0 none, 1 an amount, 2 a rate).
  mutable char codigoMulta = '0';
};

inline void ConfereCampo(const Campo& c, std::string_view linha, int de, int ate, std::string_view forma,
                         const Contexto& x, const std::string& onde, Leitura& l) {
  using detalhe::Apara;
  ++l.campos;
  if (ate > static_cast<int>(linha.size())) {
    l.achados.push_back(onde + " " + std::string(c.nome) + " (" + std::to_string(de) + "-" + std::to_string(ate) +
                        "): o registro acaba antes, em " + std::to_string(linha.size()));
    return;
  }
  const std::string_view v = linha.substr(static_cast<std::size_t>(de - 1), static_cast<std::size_t>(ate - de + 1));
  const auto falha = [&](const std::string& porque) {
    l.achados.push_back(onde + " " + std::string(c.nome) + " (" + std::to_string(de) + "-" + std::to_string(ate) +
                        ") = \"" + std::string(v) + "\": " + porque);
  };
  const int largura = ate - de + 1;
  switch (c.tipo) {
    case Tipo::Numero:
      if (!detalhe::Digitos(v)) return falha("não é numérico");
      break;
    case Tipo::Alfa:
      if (!std::all_of(v.begin(), v.end(), [](unsigned char ch) { return ch >= 0x20 && ch < 0x7F; }))
        return falha("não é texto do conjunto de caracteres");
      // An alphanumeric field the title gives nothing for is blank: zeros there are a number where the
      // layout has text (a message to the payer that reads "00000000").
      if (!Apara(v).empty() && Apara(v).find_first_not_of('0') == std::string_view::npos && v.size() > 1)
        return falha("campo alfanumérico preenchido com zeros");
      break;
    case Tipo::Data8:
    case Tipo::Data6: {
      // A manual that writes the year first.
      const std::string data = forma == "aaaammdd" && v.size() == 8
                                   ? std::string(v.substr(6, 2)) + std::string(v.substr(4, 2)) + std::string(v.substr(0, 4))
                                   : std::string(v);
      if (!detalhe::DataValida(data, c.tipo == Tipo::Data6 && forma != "aaaammdd")) return falha("não é uma data");
      break;
    }
    case Tipo::Hora:
      if (!detalhe::Digitos(v) || std::stoi(std::string(v.substr(0, 2))) > 23 || std::stoi(std::string(v.substr(2, 2))) > 59)
        return falha("não é uma hora");
      break;
    case Tipo::Brancos:
      if (Apara(v).size() != 0) return falha("não está em branco");
      break;
  }
  const Esperado& e = x.e;
  const auto igual = [&](const std::string& esperado) {
    if (v != esperado) falha("esperado \"" + esperado + "\"");
  };
  switch (c.valor) {
    case Valor::Livre: break;
    case Valor::Constante: igual(std::string(c.constante)); break;
    case Valor::Banco: igual(e.banco); break;
    case Valor::Lote: igual(detalhe::Zeros(std::to_string(x.lote), 4)); break;
    case Valor::Sequencia: igual(detalhe::Zeros(std::to_string(x.sequencia), static_cast<std::size_t>(largura))); break;
    case Valor::CnpjCedente: igual(detalhe::Zeros(e.cnpjCedente, static_cast<std::size_t>(largura))); break;
    case Valor::TipoInscricao:
      if (v != "1" && v != "2") falha("esperado 1 (CPF) ou 2 (CNPJ)");
      break;
    case Valor::TipoInscricaoOuZero:
      if (v != "0" && v != "1" && v != "2" && v != "9") falha("esperado 0, 1, 2 ou 9");
      break;
    case Valor::NumeroRemessa:
      if (detalhe::SemZerosAEsquerda(v) != std::to_string(e.numeroRemessa)) falha("esperado o número da remessa");
      break;
    case Valor::SeuNumero: {
      const std::size_t t = static_cast<std::size_t>(std::max(x.titulo, 1) - 1);
      const std::string seu = t < e.seusNumeros.size() ? e.seusNumeros[t] : std::string();
      std::string_view s = Apara(v);
      while (s.size() > seu.size() && s.front() == '0') s.remove_prefix(1);
      if (s != seu) falha("esperado o seu número " + seu);
      break;
    }
    case Valor::Vencimento: igual(detalhe::Data8(e.vencimento)); break;
    case Valor::Emissao: igual(detalhe::Data8(e.emissao)); break;
    case Valor::ValorTitulo: igual(detalhe::Zeros(std::to_string(e.valorCentavos), static_cast<std::size_t>(largura))); break;
    case Valor::Aceite:
      if (v != "A" && v != "N") falha("esperado A ou N");
      break;
    case Valor::PagadorDocumento: igual(detalhe::Zeros(e.pagadorDocumento, static_cast<std::size_t>(largura))); break;
    case Valor::PagadorNome:
      if (!(forma == "direita" ? Apara(v) == e.pagadorNome : v.starts_with(e.pagadorNome)))
        falha("esperado o nome do pagador, " + e.pagadorNome);
      break;
    case Valor::PagadorCep: igual(e.pagadorCep); break;
    case Valor::PagadorUf: igual(e.pagadorUf); break;
    case Valor::AvalistaDocumento:
      if (x.avalista) igual(detalhe::Zeros(e.avalistaDocumento, static_cast<std::size_t>(largura)));
      break;
    case Valor::AvalistaNome:
      if (x.avalista && !(forma == "direita" ? Apara(v) == e.avalistaNome : v.starts_with(e.avalistaNome)))
        falha("esperado o nome do avalista, " + e.avalistaNome);
      break;
    case Valor::CodigoMulta: {
      const std::size_t t = static_cast<std::size_t>(x.titulo - 1);
      const bool multa = t < e.multas.size() && e.multas[t] > 0;
      x.codigoMulta = v.empty() ? '0' : v[0];
      // A title without a fine: 0, or the code of the only kind the bank takes with a zero amount after it.
      if (multa ? v != "1" && v != "2" : v != "0" && v != "1" && v != "2") falha("esperado 0, 1 (valor) ou 2 (percentual)");
      break;
    }
    case Valor::Multa: {
      // A rate of two decimals (four where the manual says so); an amount in cents of the face value's rate.
      const std::size_t t = static_cast<std::size_t>(x.titulo - 1);
      const std::int64_t taxa = t < e.multas.size() ? e.multas[t] : 0;
      const std::int64_t esperado = x.codigoMulta == '1' ? (e.valorCentavos * taxa + 5000) / 10000
                                    : forma == "4 decimais" ? taxa * 100
                                                            : taxa;
      igual(detalhe::Zeros(std::to_string(esperado), static_cast<std::size_t>(largura)));
      break;
    }
    case Valor::RegistrosLote: igual(detalhe::Zeros(std::to_string(x.registrosLote), static_cast<std::size_t>(largura))); break;
    case Valor::Lotes: igual(detalhe::Zeros(std::to_string(x.lotes), static_cast<std::size_t>(largura))); break;
    case Valor::RegistrosArquivo:
      igual(detalhe::Zeros(std::to_string(x.registrosArquivo), static_cast<std::size_t>(largura)));
      break;
    case Valor::Moeda:
      if (v != "09") falha("esperado 09 (Real)");
      break;
    case Valor::CodigoMora: {
      // A bank whose layout codes the interest its own way says so in its departure's form: "valor N; isento M",
      // its codes for an amount a day and for none.
      if (e.codigoMora == 0) break;
      std::string esperado(1, e.codigoMora);
      const std::string_view chave = e.codigoMora == '3' ? "isento " : "valor ";
      if (const auto i = forma.find(chave); i != std::string_view::npos)
        esperado = std::string(forma.substr(i + chave.size(), 1));
      igual(esperado);
      break;
    }
  }
}

inline void ConfereRegistro(std::span<const Campo> campos, char registro, std::string_view linha,
                            int layout, std::span<const TDesvioLeiaute> desvios, const Contexto& x,
                            const std::string& onde, Leitura& l) {
  for (const Campo& c : campos) {
    if (c.registro != registro) continue;
    const auto lugar = Colunas(c, layout, desvios);
    if (!lugar) continue;
    ConfereCampo(c, linha, lugar->de, lugar->ate, lugar->forma, x, onde, l);
  }
}

// A CNAB 240 remittance of `e.titulos` titles read by FEBRABAN's layout: record types in the file's order
// (0, then each lot's 1, its segments 3 and its 5, then 9), every record as wide as its layout, the fields of
// each record, the segments numbered 1, 2, 3... in their lot, each title's P followed by its Q; the trailers'
// counts recomputed from the records read.
inline Leitura Le240(const std::vector<std::string>& registros, const Esperado& e,
                     std::span<const TDesvioLeiaute> desvios = {}) {
  Leitura l;
  Contexto x{e};
  const int L = 240;
  x.registrosArquivo = static_cast<int>(registros.size());
  int titulos = 0;
  for (std::size_t i = 0; i < registros.size(); ++i) {
    const std::string& r = registros[i];
    ++l.registros;
    const std::string onde = "registro " + std::to_string(i + 1);
    if (r.size() < 14) {
      l.achados.push_back(onde + ": " + std::to_string(r.size()) + " colunas");
      continue;
    }
    const char tipo = r[7];
    char registro = tipo;
    if (tipo == '3') registro = r[13];
    const int largura = Largura(registro, L, desvios, kLargura240);
    if (static_cast<int>(r.size()) != largura)
      l.achados.push_back(onde + " (" + std::string(1, registro) + "): " + std::to_string(r.size()) +
                          " colunas, e o leiaute dá " + std::to_string(largura));
    // The order of the records.
    // A layout without a file header opens with the lot's; one without a file trailer closes with the lot's.
    const bool header = TemRegistro('0', L, desvios), trailer = TemRegistro('9', L, desvios);
    const char anterior = i == 0 ? (header ? ' ' : '0') : registros[i - 1].size() > 7 ? registros[i - 1][7] : ' ';
    const bool ordem = (i == 0 && tipo == '0' && header) || (tipo == '1' && (anterior == '0' || anterior == '5')) ||
                       (tipo == '3' && (anterior == '1' || anterior == '3')) ||
                       (tipo == '5' && anterior == '3' && (trailer || i + 1 == registros.size())) ||
                       (tipo == '9' && trailer && anterior == '5' && i + 1 == registros.size());
    if (!ordem) l.achados.push_back(onde + ": registro tipo " + std::string(1, tipo) + " fora de ordem");
    if (tipo == '1') {
      ++x.lote;
      ++x.lotes;
      x.sequencia = 0;
      // The lot's records: its header, its details up to its trailer, the trailer.
      x.registrosLote = 1;
      for (std::size_t k = i + 1; k < registros.size(); ++k) {
        ++x.registrosLote;
        if (registros[k].size() > 7 && registros[k][7] == '5') break;
      }
    }
    if (tipo == '3') {
      ++x.sequencia;
      if (registro == 'P') ++titulos, ++x.titulo;
      if (registro == 'Q' && (i == 0 || registros[i - 1].size() < 14 || registros[i - 1][13] != 'P'))
        l.achados.push_back(onde + ": segmento Q sem o seu P antes");
      if (registro == 'P' && (i + 1 >= registros.size() || registros[i + 1].size() < 14 || registros[i + 1][13] != 'Q'))
        l.achados.push_back(onde + ": segmento P sem o seu Q depois");
    }
    ConfereRegistro(kFebraban240, registro, r, L, desvios, x, onde + " (" + std::string(1, registro) + ")", l);
  }
  if (titulos != e.titulos)
    l.achados.push_back("o arquivo tem " + std::to_string(titulos) + " segmentos P, e a remessa " +
                        std::to_string(e.titulos) + " títulos");
  return l;
}

// A CNAB 400 remittance read by the frame: the header first, the trailer last, every record as wide as its
// layout and numbered in the file's order.
inline Leitura Le400(const std::vector<std::string>& registros, const Esperado& e,
                     std::span<const TDesvioLeiaute> desvios = {}) {
  Leitura l;
  Contexto x{e};
  const int L = 400;
  // A manual that adds the title's NF-e key past column 400 makes the detail that carries one that much wider.
  const TDesvioLeiaute* chave = nullptr;
  for (const TDesvioLeiaute& d : desvios)
    if (d.layout == L && d.registro == 'D' && d.campo == "Chave da NF-e") chave = &d;
  int chaves = 0;
  for (std::size_t i = 0; i < registros.size(); ++i) {
    const std::string& r = registros[i];
    ++l.registros;
    const char registro = i == 0 ? 'H' : i + 1 == registros.size() ? 'T' : 'D';
    const std::string onde = "registro " + std::to_string(i + 1) + " (" + std::string(1, registro) + ")";
    const int largura = Largura(registro, L, desvios, kLargura400);
    const bool comChave = registro == 'D' && chave && !e.chaveNFe.empty() && static_cast<int>(r.size()) == chave->ate;
    if (comChave) {
      ++chaves;
      ++l.campos;
      if (r.substr(static_cast<std::size_t>(chave->de - 1)) != e.chaveNFe)
        l.achados.push_back(onde + " Chave da NF-e (" + std::to_string(chave->de) + "-" + std::to_string(chave->ate) +
                            ") = \"" + r.substr(static_cast<std::size_t>(chave->de - 1)) + "\": esperada a chave do título");
    } else if (static_cast<int>(r.size()) != largura) {
      l.achados.push_back(onde + ": " + std::to_string(r.size()) + " colunas, e o leiaute dá " + std::to_string(largura));
    }
    x.sequencia = static_cast<int>(i) + 1;
    ConfereRegistro(kQuadro400, registro, r, L, desvios, x, onde, l);
  }
  // Every bank's manual gives the detail the title's issue date ("Data de Emissão do Título"), ddmmyy or
  // ddmmyyyy: each title's detail records carry it, not the day of the remittance.
  bool semEmissao = false;
  for (const TDesvioLeiaute& d : desvios)
    semEmissao = semEmissao || (d.layout == L && d.registro == 'D' && d.campo == "Data de Emissão do Título" && d.de == 0);
  if (!semEmissao) {
    int emissoes = 0;
    const std::string seis = e.emissao.Formata("ddmmyy"), oito = e.emissao.Formata("ddmmyyyy");
    for (std::size_t i = 1; i + 1 < registros.size(); ++i)
      if (registros[i].find(oito) != std::string::npos || registros[i].find(seis) != std::string::npos) ++emissoes;
    ++l.campos;
    if (emissoes < e.titulos)
      l.achados.push_back("os detalhes levam a data de emissão do título, " + seis + ", " + std::to_string(emissoes) +
                          " vezes, e a remessa tem " + std::to_string(e.titulos) + " títulos");
  }
  if (chave && !e.chaveNFe.empty() && chaves == 0)
    l.achados.push_back("nenhum detalhe leva a chave da NF-e do título, que o manual põe em " + std::to_string(chave->de) +
                        "-" + std::to_string(chave->ate));
  return l;
}

// A title of a CNAB 240 return, as the bank sends it: a paid title (FEBRABAN C044 movement 06, "Liquidação"),
// every amount of its own so that one read into another's field shows: what the payer paid and the net the
// bank credits after its tariff apart.
struct TituloRetorno {
  std::string seuNumero, documento, nossoNumero;
  qv::data::Date vencimento, ocorrencia, credito;
  std::int64_t valor = 0, juros = 0, desconto = 0, abatimento = 0, iof = 0, pago = 0, liquido = 0,
               outrasDespesas = 0, outrosCreditos = 0, tarifa = 0;
  std::string pagadorDocumento, pagadorNome;  // a CPF's eleven digits; capitals
};

// A field of FEBRABAN's return segments T and U, and what of the title it carries.
enum class Retorno : std::uint8_t {
  Banco, Lote, Sequencia, Movimento, NossoNumero, Documento, Vencimento, Valor, SeuNumero, Moeda, PagadorTipo,
  PagadorDocumento, PagadorNome, Tarifa, Juros, Desconto, Abatimento, Iof, Pago, Liquido, OutrasDespesas,
  OutrosCreditos, Ocorrencia, Credito
};
struct CampoRetorno {
  char registro;
  std::string_view nome;
  int de, ate;
  Retorno valor;
};
// FEBRABAN CNAB 240, "Layout Padrão de Arquivos – Cobrança" (retorno): segments T and U, every field a title
// carries (G001 ... C044, C045 ... C053).
inline constexpr CampoRetorno kFebraban240Retorno[] = {
    {'T', "Código de Movimento Retorno", 16, 17, Retorno::Movimento},
    {'T', "Identificação do Título no Banco", 38, 57, Retorno::NossoNumero},
    {'T', "Número do Documento de Cobrança", 59, 73, Retorno::Documento},
    {'T', "Data do Vencimento do Título", 74, 81, Retorno::Vencimento},
    {'T', "Valor Nominal do Título", 82, 96, Retorno::Valor},
    {'T', "Identificação do Título na Empresa", 106, 130, Retorno::SeuNumero},
    {'T', "Código da Moeda", 131, 132, Retorno::Moeda},
    {'T', "Tipo de Inscrição do Pagador", 133, 133, Retorno::PagadorTipo},
    {'T', "Número de Inscrição do Pagador", 134, 148, Retorno::PagadorDocumento},
    {'T', "Nome do Pagador", 149, 188, Retorno::PagadorNome},
    {'T', "Valor da Tarifa / Custas", 199, 213, Retorno::Tarifa},
    {'U', "Código de Movimento Retorno", 16, 17, Retorno::Movimento},
    {'U', "Juros / Multa / Encargos", 18, 32, Retorno::Juros},
    {'U', "Valor do Desconto Concedido", 33, 47, Retorno::Desconto},
    {'U', "Valor do Abat. Concedido/Cancel.", 48, 62, Retorno::Abatimento},
    {'U', "Valor do IOF Recolhido", 63, 77, Retorno::Iof},
    {'U', "Valor Pago pelo Pagador", 78, 92, Retorno::Pago},
    {'U', "Valor Líquido a ser Creditado", 93, 107, Retorno::Liquido},
    {'U', "Valor de Outras Despesas", 108, 122, Retorno::OutrasDespesas},
    {'U', "Valor de Outros Créditos", 123, 137, Retorno::OutrosCreditos},
    {'U', "Data da Ocorrência", 138, 145, Retorno::Ocorrencia},
    {'U', "Data da Efetivação do Crédito", 146, 153, Retorno::Credito},
};

namespace detalhe {
inline void Poe(std::string& linha, int de, int ate, std::string_view valor, bool numero) {
  const auto largura = static_cast<std::size_t>(ate - de + 1);
  std::string v(valor.substr(0, std::min(valor.size(), largura)));
  v = numero ? Zeros(v, largura) : v + std::string(largura - v.size(), ' ');
  linha.replace(static_cast<std::size_t>(de - 1), largura, v);
}
}  // namespace detalhe

// The beneficiary a return names, as the bank's headers give it.
struct CedenteRetorno {
  std::string banco, nomeBanco, cnpj, agencia, agenciaDigito, conta, contaDigito, nome, convenio;
};

// A CNAB 240 return of `titulos` built from FEBRABAN's layout (the bank's declared departures of segments T
// and U taken from its table): the file and lot headers, each title's T and U, the trailers counting the
// records.
inline std::vector<std::string> Retorno240(const CedenteRetorno& c, const std::vector<TituloRetorno>& titulos,
                                           qv::data::Date data, std::span<const TDesvioLeiaute> desvios = {}) {
  using detalhe::Poe;
  std::vector<std::string> r;
  std::string h(240, ' ');
  Poe(h, 1, 3, c.banco, true), Poe(h, 4, 7, "0", true), Poe(h, 8, 8, "0", true), Poe(h, 18, 18, "2", true);
  Poe(h, 19, 32, c.cnpj, true), Poe(h, 33, 41, c.convenio, true), Poe(h, 53, 57, c.agencia, true);
  Poe(h, 58, 58, c.agenciaDigito, false);
  Poe(h, 59, 70, c.conta, true), Poe(h, 71, 71, c.contaDigito, false), Poe(h, 73, 102, c.nome, false);
  Poe(h, 103, 132, c.nomeBanco, false), Poe(h, 143, 143, "2", true), Poe(h, 144, 151, data.Formata("ddmmyyyy"), true);
  Poe(h, 152, 157, "101500", true), Poe(h, 158, 163, "1", true), Poe(h, 164, 166, "040", true);
  r.push_back(h);
  std::string l(240, ' ');
  Poe(l, 1, 3, c.banco, true), Poe(l, 4, 7, "1", true), Poe(l, 8, 8, "1", true), Poe(l, 9, 9, "T", false);
  Poe(l, 10, 11, "1", true), Poe(l, 14, 16, "040", true), Poe(l, 18, 18, "2", true), Poe(l, 19, 33, c.cnpj, true);
  Poe(l, 34, 42, c.convenio, true);
  Poe(l, 54, 58, c.agencia, true), Poe(l, 59, 59, c.agenciaDigito, false), Poe(l, 60, 71, c.conta, true);
  Poe(l, 72, 72, c.contaDigito, false), Poe(l, 74, 103, c.nome, false), Poe(l, 184, 191, "1", true);
  Poe(l, 192, 199, data.Formata("ddmmyyyy"), true);
  r.push_back(l);
  int sequencia = 0;
  for (const TituloRetorno& t : titulos)
    for (const char segmento : {'T', 'U'}) {
      std::string s(240, ' ');
      Poe(s, 1, 3, c.banco, true), Poe(s, 4, 7, "1", true), Poe(s, 8, 8, "3", true);
      Poe(s, 9, 13, std::to_string(++sequencia), true), Poe(s, 14, 14, std::string(1, segmento), false);
      if (segmento == 'T') {
        Poe(s, 18, 22, c.agencia, true), Poe(s, 23, 23, c.agenciaDigito, false), Poe(s, 24, 35, c.conta, true);
        Poe(s, 36, 36, c.contaDigito, false), Poe(s, 58, 58, "1", true), Poe(s, 97, 99, c.banco, true);
      }
      for (const CampoRetorno& f : kFebraban240Retorno) {
        if (f.registro != segmento) continue;
        int de = f.de, ate = f.ate;
        bool fora = false;
        for (const TDesvioLeiaute& d : desvios)
          if (d.layout == 240 && d.registro == segmento && d.campo == f.nome) de = d.de, ate = d.ate, fora = d.de == 0;
        if (fora) continue;
        const auto centavos = [](std::int64_t v) { return std::to_string(v); };
        switch (f.valor) {
          case Retorno::Movimento: Poe(s, de, ate, "06", true); break;
          case Retorno::NossoNumero: Poe(s, de, ate, t.nossoNumero, true); break;
          case Retorno::Documento: Poe(s, de, ate, t.documento, false); break;
          case Retorno::Vencimento: Poe(s, de, ate, t.vencimento.Formata("ddmmyyyy"), true); break;
          case Retorno::Valor: Poe(s, de, ate, centavos(t.valor), true); break;
          case Retorno::SeuNumero: Poe(s, de, ate, t.seuNumero, false); break;
          case Retorno::Moeda: Poe(s, de, ate, "09", true); break;
          case Retorno::Tarifa: Poe(s, de, ate, centavos(t.tarifa), true); break;
          case Retorno::Juros: Poe(s, de, ate, centavos(t.juros), true); break;
          case Retorno::Desconto: Poe(s, de, ate, centavos(t.desconto), true); break;
          case Retorno::Abatimento: Poe(s, de, ate, centavos(t.abatimento), true); break;
          case Retorno::Iof: Poe(s, de, ate, centavos(t.iof), true); break;
          case Retorno::PagadorTipo: Poe(s, de, ate, t.pagadorDocumento.size() == 11 ? "1" : "2", true); break;
          case Retorno::PagadorDocumento: Poe(s, de, ate, t.pagadorDocumento, true); break;
          case Retorno::PagadorNome: Poe(s, de, ate, t.pagadorNome, false); break;
          case Retorno::Pago: Poe(s, de, ate, centavos(t.pago), true); break;
          case Retorno::Liquido: Poe(s, de, ate, centavos(t.liquido), true); break;
          case Retorno::OutrasDespesas: Poe(s, de, ate, centavos(t.outrasDespesas), true); break;
          case Retorno::OutrosCreditos: Poe(s, de, ate, centavos(t.outrosCreditos), true); break;
          case Retorno::Ocorrencia: Poe(s, de, ate, t.ocorrencia.Formata("ddmmyyyy"), true); break;
          case Retorno::Credito: Poe(s, de, ate, t.credito.Formata("ddmmyyyy"), true); break;
          case Retorno::Banco:
          case Retorno::Lote:
          case Retorno::Sequencia: break;
        }
      }
      r.push_back(s);
    }
  std::string t5(240, ' ');
  Poe(t5, 1, 3, c.banco, true), Poe(t5, 4, 7, "1", true), Poe(t5, 8, 8, "5", true);
  Poe(t5, 18, 23, std::to_string(sequencia + 2), true);
  r.push_back(t5);
  std::string t9(240, ' ');
  Poe(t9, 1, 3, c.banco, true), Poe(t9, 4, 7, "9999", true), Poe(t9, 8, 8, "9", true), Poe(t9, 18, 23, "1", true);
  Poe(t9, 24, 29, std::to_string(r.size() + 1), true);
  r.push_back(t9);
  return r;
}

// What a reader made of a title of Retorno240, field by field against what the return carries where FEBRABAN's
// segments put it (the bank's declared departures taken): each amount in its own field, the amount paid in
// ValorPago and the net credited in ValorRecebido, the dates, the title's numbers and the payer where the reader
// reads one. Each finding names the field and its columns.
inline std::vector<std::string> ConfereRetorno240(const TituloRetorno& t, const TTitulo& l,
                                                  std::span<const TDesvioLeiaute> desvios = {}) {
  std::vector<std::string> achados;
  const auto colunas = [&](char registro, std::string_view nome) -> std::optional<std::pair<int, int>> {
    for (const CampoRetorno& f : kFebraban240Retorno) {
      if (f.registro != registro || f.nome != nome) continue;
      std::pair<int, int> c{f.de, f.ate};
      for (const TDesvioLeiaute& d : desvios)
        if (d.layout == 240 && d.registro == registro && d.campo == nome) {
          if (d.de == 0) return std::nullopt;
          c = {d.de, d.ate};
        }
      return c;
    }
    return std::nullopt;
  };
  const auto onde = [&](char registro, std::string_view nome) {
    const auto c = colunas(registro, nome);
    return std::string(nome) + " (" + std::string(1, registro) + " " + std::to_string(c ? c->first : 0) + "-" +
           std::to_string(c ? c->second : 0) + ")";
  };
  const auto valor = [&](char registro, std::string_view nome, qv::data::Currency lido, std::int64_t centavos) {
    // A field the bank's layout has not is not read: the title's stays 0.
    const std::int64_t esperado = colunas(registro, nome) ? centavos : 0;
    if (lido != qv::data::Currency::FromRaw(esperado * 100))
      achados.push_back(onde(registro, nome) + ": lido " + lido.Formata(2) + ", o retorno traz " +
                        qv::data::Currency::FromRaw(esperado * 100).Formata(2));
  };
  const auto data = [&](char registro, std::string_view nome, qv::data::Date lida, qv::data::Date esperada) {
    if (colunas(registro, nome) && lida != esperada)
      achados.push_back(onde(registro, nome) + ": lida " + lida.Formata("dd/mm/yyyy") + ", o retorno traz " +
                        esperada.Formata("dd/mm/yyyy"));
  };
  const auto texto = [&](char registro, std::string_view nome, std::string_view lido, std::string_view esperado,
                         bool seLido = false) {
    lido = detalhe::Apara(lido);
    if (!colunas(registro, nome) || (seLido && lido.empty())) return;
    if (lido != esperado)
      achados.push_back(onde(registro, nome) + ": lido \"" + std::string(lido) + "\", o retorno traz \"" +
                        std::string(esperado) + "\"");
  };
  texto('T', "Identificação do Título na Empresa", l.SeuNumero, t.seuNumero);
  texto('T', "Número do Documento de Cobrança", l.NumeroDocumento, t.documento);
  data('T', "Data do Vencimento do Título", l.Vencimento(), t.vencimento);
  valor('T', "Valor Nominal do Título", l.ValorDocumento(), t.valor);
  valor('T', "Valor da Tarifa / Custas", l.ValorDespesaCobranca, t.tarifa);
  // The payer, where the reader takes it.
  texto('T', "Número de Inscrição do Pagador", detalhe::SemZerosAEsquerda(l.Sacado.CNPJCPF),
        detalhe::SemZerosAEsquerda(t.pagadorDocumento), true);
  texto('T', "Nome do Pagador", l.Sacado.NomeSacado, t.pagadorNome, true);
  valor('U', "Juros / Multa / Encargos", qv::data::Currency::FromDouble(l.ValorMoraJuros), t.juros);
  valor('U', "Valor do Desconto Concedido", l.ValorDesconto, t.desconto);
  valor('U', "Valor do Abat. Concedido/Cancel.", l.ValorAbatimento, t.abatimento);
  valor('U', "Valor do IOF Recolhido", l.ValorIOF, t.iof);
  valor('U', "Valor Pago pelo Pagador", l.ValorPago, t.pago);
  valor('U', "Valor Líquido a ser Creditado", l.ValorRecebido, t.liquido);
  valor('U', "Valor de Outras Despesas", l.ValorOutrasDespesas, t.outrasDespesas);
  valor('U', "Valor de Outros Créditos", l.ValorOutrosCreditos, t.outrosCreditos);
  data('U', "Data da Ocorrência", l.DataOcorrencia, t.ocorrencia);
  data('U', "Data da Efetivação do Crédito", l.DataCredito, t.credito);
  return achados;
}

}  // namespace qv::boleto::teste::publicado
