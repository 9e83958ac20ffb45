/*
 * Converts the text values of a service invoice into numbers, dates and codes, and fills in fields
 * that can be derived from others. Malformed decimals and dates raise dfe::EConversao, while an
 * integer that cannot be read counts as 0, a rule that the municipality codes, item codes and date
 * pieces share through InteiroOuZero. No state is kept between calls. The functions that take a
 * structure work from fields already in it, so those fields have to be loaded first.
 */
#include "nfse/classic/LeituraRegras.h"

#include "engines/core/DFeException.h"
#include "nfse/classic/pnfsConversao.h"
#include "nfse/common/Inteiro.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace nfse::classic::leitura {

// Overwrites whatever net value was there, and takes off ValorDeducoes but not OutrasRetencoes;
// DerivarLiquidoEBase does the opposite on all three points, so the two are not interchangeable.
void LiquidoSemRetencoes(TValores& v) {
  v.ValorLiquidoNfse = v.ValorServicos - (v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll +
                                          v.ValorDeducoes + v.DescontoCondicionado + v.DescontoIncondicionado +
                                          v.ValorIssRetido);
}

// The decimal mark is a comma and no thousands separator is accepted: "1234,56" gives 1234.56,
// while "1.234,56" and "1234.56" both raise, as does an empty text.
double NumeroDoSistema(std::string_view texto) {
  const std::string_view t = qv::text::Apara(texto);
  std::string ponto(t);
  bool valido = !t.empty();
  int virgulas = 0;
  for (std::size_t i = 0; i < ponto.size() && valido; ++i) {
    char& c = ponto[i];
    if (c == ',') {
      c = '.';
      // A second comma ends the loop as invalid.
      valido = ++virgulas == 1;
    } else {
      valido = (c >= '0' && c <= '9') || ((c == '-' || c == '+') && i == 0);
    }
  }
  double valor = 0;
  // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over here.
  const char* ini = ponto.data() + (valido && ponto[0] == '+' ? 1 : 0);
  const auto [fim, erro] = valido ? std::from_chars(ini, ponto.data() + ponto.size(), valor)
                                  : std::from_chars_result{ini, std::errc::invalid_argument};
  // The end is checked too, since from_chars stops without error at the first character it cannot
  // use.
  if (erro != std::errc() || fim != ponto.data() + ponto.size())
    throw dfe::EConversao("'" + std::string(texto) + "' não é um valor numérico válido");
  return valor;
}

int InteiroOuZero(std::string_view texto) { return nfse::common::LeInteiro32(texto).value_or(0); }

// Keeps the first two digits and pads the rest to five: "35123" becomes "35" + "00123" =
// "3500123". A code of seven or more characters is returned as it is.
std::string CompletarMunicipio(std::string_view codigo) {
  if (codigo.size() >= 7) return std::string(codigo);
  const std::string_view resto = codigo.size() > 2 ? codigo.substr(2, 5) : std::string_view();
  char numero[16];
  std::snprintf(numero, sizeof numero, "%.5d", InteiroOuZero(resto));
  return std::string(codigo.substr(0, std::min<std::size_t>(2, codigo.size()))) + numero;
}

// The comparison is between texts, not numbers; an empty code and "0" come back unchanged instead
// of being padded with zeros.
std::string CompletarMunicipioSePositivo(std::string_view codigo) {
  return codigo > std::string_view("0") ? CompletarMunicipio(codigo) : std::string(codigo);
}

std::string EnderecoAninhado(std::string_view valor) {
  if (valor.substr(0, 10) == "<Endereco>") return std::string(valor.substr(10, 125));
  return std::string(valor);
}

void NomearMunicipio(TEndereco& endereco) {
  endereco.xMunicipio = pnfsConversao::CodigoIBGEToNomeUF(InteiroOuZero(endereco.CodigoMunicipio));
}

// The issuer's UF has to be filled before this call, or the customer's stays empty.
void UfDoTomador(TNFSe& nfse) {
  if (nfse.Tomador.Endereco.UF.empty()) nfse.Tomador.Endereco.UF = nfse.PrestadorServico.Endereco.UF;
}

std::string CodigoComparavel(std::string_view texto) { return qv::text::Maiusculas(qv::text::Apara(texto)); }

// A number below 100 is taken as an item without subitem and gets subitem 01: "7" becomes 701,
// then "07.01"; "1.05" becomes 105, then "01.05".
std::string CodigoDoItem(std::string_view codigo) {
  int n = InteiroOuZero(qv::text::SoDigitos(codigo));
  if (n < 100) n = n * 100 + 1;
  char texto[16];
  std::snprintf(texto, sizeof texto, "%04d", n);
  const std::string s = texto;
  return s.substr(0, 2) + "." + s.substr(2, 2);
}

std::string IdDoRps(const TIdentificacaoRps& rps) { return qv::text::SoDigitos(rps.Numero) + rps.Serie; }

// Zero stands for "not informed", so values already present are kept. With services of 1000,
// deductions of 100 and 50 of ISS withheld, the net value is 950 and the base 900.
void DerivarLiquidoEBase(TValores& v) {
  if (v.ValorLiquidoNfse == 0)
    v.ValorLiquidoNfse = v.ValorServicos - v.DescontoIncondicionado - v.DescontoCondicionado - v.ValorPis -
                         v.ValorCofins - v.ValorIr - v.ValorInss - v.ValorCsll - v.OutrasRetencoes - v.ValorIssRetido;
  if (v.BaseCalculo == 0) v.BaseCalculo = v.ValorServicos - v.ValorDeducoes - v.DescontoIncondicionado;
}

namespace {

[[noreturn]] void NaoEData(std::string_view texto) {
  throw dfe::EConversao("'" + std::string(texto) + "' não é uma data válida");
}

// The numbers of a text split at any of the separators; empty when a piece is not a number.
std::vector<int> Partes(std::string_view texto, std::string_view separadores) {
  std::vector<int> r;
  std::size_t i = 0;
  // The bound includes the end of the text so that a trailing separator leaves an empty last piece
  // and is refused, as in "10:30:".
  while (i <= texto.size()) {
    const std::size_t f = std::min(texto.find_first_of(separadores, i), texto.size());
    const std::string_view parte = texto.substr(i, f - i);
    if (parte.empty() || !qv::text::TodosDigitos(parte)) return {};
    r.push_back(InteiroOuZero(parte));
    i = f + 1;
  }
  return r;
}

}  // namespace

// The format decides only the order of day, month and year; its time part is ignored. An empty
// text or "0" gives 0, meaning no date, and a date without a time gives midnight.
dfe::TDateTime DataComFormato(std::string_view texto, std::string_view formato) {
  const std::string_view t = qv::text::Apara(texto);
  if (t.empty() || t == "0") return 0;
  const std::string_view ordem = formato.substr(0, formato.find(' '));
  const std::size_t branco = t.find(' ');
  const std::vector<int> data = Partes(t.substr(0, branco), "/-.");
  if (data.size() != 3) NaoEData(texto);
  int dia = 0, mes = 0, ano = 0, k = 0;
  for (char c : ordem) {
    if (k >= 3) break;
    const char m = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A field that already holds a non-zero number ignores further letters, so "DD" consumes one
    // piece and "YYYY" one piece.
    if (m == 'D' && dia == 0) dia = data[k++];
    else if (m == 'M' && mes == 0) mes = data[k++];
    else if (m == 'Y' && ano == 0) ano = data[k++];
  }
  // Two-digit years all fall in this century: 24 is 2024 and 99 is 2099.
  if (ano < 100) ano += 2000;
  dfe::TDateTime r = 0;
  if (!dfe::TryEncodeDate(ano, mes, dia, r)) NaoEData(texto);
  if (branco != std::string_view::npos) {
    std::string_view tempo = qv::text::Apara(t.substr(branco + 1));
    // Month-first texts come with a 12-hour clock.
    int tarde = -1;
    // The suffix is recognised in capitals only; in lower case it stays in the text and Partes
    // refuses it.
    if (tempo.size() > 2 && (tempo.ends_with("AM") || tempo.ends_with("PM"))) {
      tarde = tempo.ends_with("PM");
      tempo = qv::text::Apara(tempo.substr(0, tempo.size() - 2));
    }
    std::vector<int> hora = Partes(tempo, ":");
    if (hora.size() < 2 || hora.size() > 3) NaoEData(texto);
    // Twelve becomes 0 before the afternoon adds 12: "12:15 AM" is 0:15, "12:15 PM" is 12:15 and
    // "3:00 PM" is 15:00.
    if (tarde >= 0 && hora[0] == 12) hora[0] = 0;
    if (tarde == 1) hora[0] += 12;
    dfe::TDateTime h = 0;
    if (!dfe::TryEncodeTime(hora[0], hora[1], hora.size() > 2 ? hora[2] : 0, 0, h)) NaoEData(texto);
    r += h;
  }
  return r;
}

dfe::TDateTime DataDoSistema(std::string_view texto) { return DataComFormato(texto, "DD/MM/YYYY hh:nn:ss"); }

std::string TextoData(dfe::TDateTime d) { return dfe::FormatDateTime("dd/mm/yyyy", d); }

// A time of exactly midnight is treated as no time, so only the date is written.
std::string TextoDataHora(dfe::TDateTime d) {
  if (dfe::TimePart(d) == 0) return TextoData(d);
  return dfe::FormatDateTime("dd/mm/yyyy hh:nn:ss", d);
}

// Month names are fixed in Portuguese here, independent of the system's locale: a day in March
// 2024 gives "março/2024".
std::string TextoMesAno(dfe::TDateTime d) {
  static constexpr std::array<std::string_view, 12> meses{"janeiro", "fevereiro", "março",    "abril",
                                                          "maio",    "junho",     "julho",    "agosto",
                                                          "setembro", "outubro",  "novembro", "dezembro"};
  const int mes = qv::text::LeInteiro<int>(dfe::FormatDateTime("mm", d)).value_or(0);
  return std::string(meses[static_cast<std::size_t>(mes - 1)]) + "/" + dfe::FormatDateTime("yyyy", d);
}

}  // namespace nfse::classic::leitura
