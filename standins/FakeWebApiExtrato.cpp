/*
 * Turns the bytes of a bank statement into the JSON array of its lines, each paired with the
 * candidate movements it could match. The text is first brought to UTF-8, then scanned once, tag
 * by tag, without building a tree, which lets the same loop read SGML leaves with no closing tag
 * and XML ones that have it. Account tags set the context for the lines after them, and a line is
 * emitted when its closing tag arrives. Dates and amounts that cannot be read throw, which drops
 * the whole answer; the service variant turns that into a 400.
 */
#include "standins/FakeWebApiExtrato.h"

#include <cctype>
#include <cmath>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/text/Texto.h"

namespace qvfakes {

namespace {

std::string Maiusculas(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Trims both ends and reduces each inner run of whitespace to one space: "  PIX   RECEBIDO " gives
// "PIX RECEBIDO". A space is written only when another character follows it, so none is left at
// the end.
std::string Apara(const std::string& s) {
  std::string out;
  bool espaco = false;
  for (const char c : s) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      espaco = !out.empty();
      continue;
    }
    if (espaco) out += ' ';
    espaco = false;
    out += c;
  }
  return out;
}

// The header decides the encoding: SGML's CHARSET:1252 or an XML declaration of Windows-1252 or
// Latin-1 is converted; anything else is taken as UTF-8, falling back to Windows-1252 where the
// bytes are not well-formed UTF-8.
std::string DecodificaTexto(std::string ofx) {
  if (ofx.rfind("\xEF\xBB\xBF", 0) == 0) ofx.erase(0, 3);
  const auto primeiro = ofx.find('<');
  // An SGML header stands before the first '<' and an XML declaration begins at it, so the search
  // covers both by going 200 bytes past that point. Upper case makes the names match however they
  // were written.
  const std::string cabecalho = Maiusculas(ofx.substr(0, primeiro == std::string::npos ? 0 : primeiro + 200));
  const bool cp1252 = cabecalho.find("CHARSET:1252") != std::string::npos ||
                      cabecalho.find("WINDOWS-1252") != std::string::npos ||
                      cabecalho.find("ISO-8859-1") != std::string::npos;
  if (!cp1252 && qv::text::Utf8Valido(ofx)) return ofx;
  return qv::text::Windows1252ParaUtf8(ofx);
}

// Only the first eight characters count, so a time or zone after them is ignored: "20240315120000"
// gives "15/03/2024". They must be digits, but month and day are not range-checked.
std::string Data(const std::string& v) {
  if (v.size() < 8) throw std::invalid_argument("data inválida: " + v);
  for (int i = 0; i < 8; ++i)
    if (!std::isdigit(static_cast<unsigned char>(v[static_cast<std::size_t>(i)])))
      throw std::invalid_argument("data inválida: " + v);
  return v.substr(6, 2) + "/" + v.substr(4, 2) + "/" + v.substr(0, 4);
}

// The sign decides the type; of a comma and a dot, the last one written is the decimal mark.
void Valor(const std::string& texto, double& valor, std::string& tipo) {
  std::string v = Apara(texto);
  bool negativo = false;
  if (!v.empty() && (v[0] == '-' || v[0] == '+')) {
    negativo = v[0] == '-';
    v.erase(0, 1);
  }
  // In "-1.234,56" the comma is the last mark, so the dot is dropped and 1234.56 results. With no
  // mark at all this is npos, which no index equals, and the digits form a whole number.
  const auto decimal = v.find_last_of(".,");
  std::string normal;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i == decimal) normal += '.';
    else if (std::isdigit(static_cast<unsigned char>(v[i]))) normal += v[i];
    else if (v[i] != '.' && v[i] != ',') throw std::invalid_argument("valor inválido: " + texto);
  }
  if (normal.empty() || normal == ".") throw std::invalid_argument("valor inválido: " + texto);
  valor = std::stod(normal);
  // The amount itself is left without a sign, and a zero is a credit even when written "-0,00".
  tipo = negativo && valor != 0 ? "Débito" : "Crédito";
}

}  // namespace

std::string RespostaDoExtrato(const std::string& bruto, int consolidacao,
                              const std::vector<MovimentoCandidato>& candidatos) {
  const std::string ofx = DecodificaTexto(bruto);
  nlohmann::json resposta = nlohmann::json::array();
  std::string banco, conta;
  std::map<std::string, std::string> linha;
  bool naLinha = false;
  int id = 0;
  std::size_t i = ofx.find('<');
  while (i != std::string::npos && i < ofx.size()) {
    const std::size_t fim = ofx.find('>', i);
    if (fim == std::string::npos) break;
    std::string tag = ofx.substr(i + 1, fim - i - 1);
    const std::size_t proximo = ofx.find('<', fim);
    const std::string texto = ofx.substr(fim + 1, (proximo == std::string::npos ? ofx.size() : proximo) - fim - 1);
    // Advanced before the skips below, so a declaration or comment tag cannot stall the loop; npos
    // after the last tag ends it.
    i = proximo;
    if (tag.empty() || tag[0] == '?' || tag[0] == '!') continue;
    const bool fecha = tag[0] == '/';
    if (fecha) tag.erase(0, 1);
    if (const auto espaco = tag.find(' '); espaco != std::string::npos) tag.erase(espaco);
    tag = Maiusculas(tag);
    if (!fecha && (tag == "STMTRS" || tag == "CCSTMTRS")) {
      // A file may hold several statements; clearing here keeps a card statement without BANKID
      // from inheriting the previous bank.
      banco.clear();
      conta.clear();
    } else if (!fecha && tag == "STMTTRN") {
      naLinha = true;
      linha.clear();
    } else if (fecha && tag == "STMTTRN" && naLinha) {
      naLinha = false;
      double valor = 0;
      std::string tipo;
      // A missing tag reads as empty through operator[], so a line with no TRNAMT or DTPOSTED
      // throws.
      Valor(linha["TRNAMT"], valor, tipo);
      const std::string descricao = Apara(linha["MEMO"]).empty() ? Apara(linha["NAME"]) : Apara(linha["MEMO"]);
      std::string autorizacao = Apara(linha["REFNUM"]);
      if (autorizacao.empty()) autorizacao = Apara(linha["CHECKNUM"]);
      nlohmann::json mov = nlohmann::json::array();
      for (const auto& c : candidatos)
        if (c.type == tipo && std::fabs(c.value - valor) < 0.005)
          mov.push_back({{"id", c.id}, {"date", c.date}, {"type", c.type}, {"description", c.description},
                         {"account", c.account}, {"value", c.value}});
      resposta.push_back({{"ofx",
                           {{"date", Data(Apara(linha["DTPOSTED"]))},
                            {"description", descricao},
                            {"identification", Apara(linha["FITID"])},
                            {"authorization", autorizacao},
                            {"type", tipo},
                            {"value", valor},
                            {"id", ++id},
                            {"consolidation", consolidacao},
                            {"document", 0},
                            {"bankId", banco},
                            {"accountId", conta}}},
                          {"movement", mov},
                          {"consolidated", nullptr}});
    } else if (!fecha) {
      const std::string valor = Apara(texto);
      // Inside a line, BANKID and ACCTID belong to the other party's account, so they stay in the
      // line and leave the statement's own untouched.
      if (naLinha) linha[tag] = valor;
      else if (tag == "BANKID") banco = valor;
      else if (tag == "ACCTID") conta = valor;
    }
  }
  return resposta.dump();
}

// The catch takes any std::exception, so a failure in parsing or in writing the JSON also becomes
// a 400 carrying its text.
FakeWebApi::ReportAnswer RespostaDoExtratoNoServico(const std::string& ofx, int consolidacao,
                                                              const std::vector<MovimentoCandidato>& candidatos) {
  try {
    return {200, RespostaDoExtrato(ofx, consolidacao, candidatos)};
  } catch (const std::exception& e) {
    return {400, nlohmann::json{{"code", "INVALID_OFX"}, {"message", e.what()}}.dump()};
  }
}

}  // namespace qvfakes
