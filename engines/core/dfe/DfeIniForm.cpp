/*
 * Turns decimals, integers and dates into the text of an INI form and back. Leitor fetches a text
 * and passes it here to be converted, and Escritor formats its decimals and dates here before
 * storing them. LerDecimal answers bad text with the caller's default and InteiroValido with
 * false, while InteiroEstrito, IEstrito and LerData raise dfe::EConversao.
 */
#include "engines/core/dfe/DfeIniForm.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeException.h"
#include "platform/os/IniFile.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Numero.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>

namespace dfe::iniForm {

std::string Num(int n, int largura) {
  // A number wider than its field cannot be written: the list stops there (see Escritor).
  return dfeAuxiliar::PreencherZeros(n, largura);
}

// Widths other than 1 and 2 share the limit 999.
int Maximo(int largura) { return largura == 1 ? 9 : largura == 2 ? 99 : 999; }

std::string DecimalTexto(double v) {
  std::string s = qv::text::NumeroGeral(v);
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

std::string DataTexto(dfe::TDateTime v, bool comHora) {
  const auto p = dfe::DecodeDateTime(v);
  char b[40];
  if (comHora && (p.hora || p.minuto || p.segundo))
    std::snprintf(b, sizeof b, "%02d/%02d/%04d %02d:%02d:%02d", p.dia, p.mes, p.ano, p.hora, p.minuto, p.segundo);
  else
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", p.dia, p.mes, p.ano);
  return b;
}

double LerDecimal(std::string s, double padrao) {
  s = std::string(qv::text::Apara(s));
  if (s.empty()) return padrao;
  std::string t;
  // With the commas turned into points, only the last mark is kept as the decimal one: "1.234,56"
  // becomes "1.234.56", then "1234.56". A lone mark counts as decimal, so "1.234" reads as 1.234.
  for (char c : s) t += (c == ',' ? '.' : c);
  while (std::count(t.begin(), t.end(), '.') > 1) t.erase(t.find('.'), 1);
  return qv::text::LeNumero(t).value_or(padrao);
}

bool InteiroValido(const std::string& s, int& v) {
  const std::string t = std::string(qv::text::Apara(s));
  if (t.empty()) return false;
  std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  // Nine digits at most keep the value inside a 32-bit int; on a refusal `v` is left as the caller
  // had it.
  if (i >= t.size() || t.size() - i > 9) return false;
  for (std::size_t k = i; k < t.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(t[k]))) return false;
  v = qv::text::LeInteiro<int>(t).value_or(0);
  return true;
}

int InteiroEstrito(const std::string& s) {
  int v = 0;
  if (!InteiroValido(s, v)) throw dfe::EConversao("'" + s + "' não é um valor inteiro válido");
  return v;
}

bool Parar(const std::string& v) { return v.empty() || v == "FIM"; }

dfe::TDateTime LerData(std::string s) {
  s = std::string(qv::text::Apara(s));
  if (s.empty() || s == "0") return 0;
  if (!s.empty() && (s.back() == 'Z' || s.back() == 'z')) s.pop_back();
  if (s.size() > 6) {
    // The zone is cut only when an earlier colon shows a time before it: in
    // "2024-05-10T08:30:00-03:00" the first colon is at 13, not 22, so "-03:00" goes. The clock
    // time stays as written, with no shift.
    const std::string z = s.substr(s.size() - 6);
    if ((z[0] == '+' || z[0] == '-') && z[3] == ':' && s.find(':') != s.size() - 3) s.resize(s.size() - 6);
  }
  for (char& c : s)
    if (c == 'T') c = ' ';
  int a = 0, b = 0, c = 0, h = 0, m = 0, seg = 0;
  char s1 = 0, s2 = 0;
  int lidos = std::sscanf(s.c_str(), "%d%c%d%c%d %d:%d:%d", &a, &s1, &b, &s2, &c, &h, &m, &seg);
  auto sep = [](char x) { return x == '/' || x == '-' || x == '.'; };
  // Five items make a whole date; time parts that were not read stay zero, so "10/05/2024 08:30"
  // gives 08:30:00.
  if (lidos < 5 || !sep(s1) || !sep(s2)) throw dfe::EConversao("'" + s + "' não é uma data válida");
  const bool anoPrimeiro = s.find_first_of("/-.") == 4;
  const int ano = anoPrimeiro ? a : c, mes = b, dia = anoPrimeiro ? c : a;
  dfe::TDateTime r = 0;
  if (!dfe::TryEncodeDate(ano, mes, dia, r)) throw dfe::EConversao("'" + s + "' não é uma data válida");
  dfe::TDateTime t = 0;
  if (lidos > 5 && !dfe::TryEncodeTime(h, m, seg, 0, t)) throw dfe::EConversao("'" + s + "' não é uma hora válida");
  return r + t;
}

int Leitor::IEstrito(const std::string& s, const char* k) const {
  int v = 0;
  const std::string t = S(s, k);
  if (!InteiroValido(t, v)) throw dfe::EConversao("'" + t + "' não é um valor inteiro válido");
  return v;
}

// One reading of the argument for every engine, so an escape stands for the same character in all.
std::string TextoOuArquivo(const std::string& AIniString) { return qv::os::TextoIniDeArquivoOuString(AIniString); }

}  // namespace dfe::iniForm
