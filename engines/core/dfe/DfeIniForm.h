#pragma once
// DfeIniForm: the rules every INI form of a fiscal document shares (the NF-e, CT-e and MDF-e
// documents and their events): numbered sections, the "FIM" sentinel, tolerant reading of
// values, and numbers read and written without the process locale.

#include "engines/core/DFeDateTime.h"
#include "engines/core/comp/MemIniFile.h"
#include "platform/data/Currency.h"
#include "platform/text/Texto.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace dfe::iniForm {

// The number of a repeated section in its width ("001"); a list stops at the width's maximum.
std::string Num(int n, int largura);
int Maximo(int largura);

// A decimal as the form writes it: the shortest exact text, with a comma.
std::string DecimalTexto(double v);
// dd/mm/yyyy, with " hh:nn:ss" when asked and the time is not midnight.
std::string DataTexto(dfe::TDateTime v, bool comHora);
// Point or comma, thousands separators dropped; never through the C library's locale, so a
// pt-BR LC_NUMERIC reads "1.50" as 1.50. `padrao` for an empty or unreadable text.
double LerDecimal(std::string s, double padrao);
bool InteiroValido(const std::string& s, int& v);
// Raises dfe::EConversao for a text that is no integer.
int InteiroEstrito(const std::string& s);
// The end of a list: an empty value or "FIM".
bool Parar(const std::string& v);
// dd/mm/yyyy or yyyy-mm-dd, with an optional time and zone; "" and "0" are no date. Raises
// dfe::EConversao for anything else.
dfe::TDateTime LerData(std::string s);

// The text of a document's INI form: the argument itself when it holds "[", "]" and "=" (each
// "\x" and two hexadecimal digits standing for the character of that code, written in UTF-8),
// else the text of the file it names. Raises "String INI informada não é válida." for an empty
// name, one that looks like XML or one of 255 characters or more, and "Arquivo: <name> não
// encontrado." for a missing file.
std::string TextoOuArquivo(const std::string& AIniString);

// Reading side: the tolerant rules of the format.
class Leitor {
 public:
  explicit Leitor(const TMemIniFile& ini) : ini_(ini) {}
  bool Tem(const std::string& s, const std::string& k) const { return ini_.ValueExists(s, k); }
  bool Secao(const std::string& s) const { return ini_.SectionExists(s); }
  std::string S(const std::string& s, const std::string& k, const std::string& padrao = {}) const {
    return ini_.ReadString(s, k, padrao);
  }
  // Alternatives read first; each later key wins when present.
  std::string A(const std::string& s, std::initializer_list<const char*> chaves, const std::string& padrao = {}) const {
    std::string v = padrao;
    for (const char* k : chaves) v = S(s, k, v);
    return v;
  }
  int I(const std::string& s, std::initializer_list<const char*> chaves, int padrao) const {
    int v = 0;
    return InteiroValido(A(s, chaves, std::to_string(padrao)), v) ? v : padrao;
  }
  int IEstrito(const std::string& s, const char* k) const;
  double D(const std::string& s, std::initializer_list<const char*> chaves, double padrao = 0) const {
    return LerDecimal(A(s, chaves), padrao);
  }
  qv::data::Currency C(const std::string& s, std::initializer_list<const char*> chaves) const {
    return qv::data::Currency::FromDouble(D(s, chaves));
  }
  dfe::TDateTime Dt(const std::string& s, std::initializer_list<const char*> chaves) const {
    return LerData(A(s, chaves, "0"));
  }
  // A key present, not empty and not "FIM".
  bool Preenchido(const std::string& s, const std::string& k) const {
    const std::string v = S(s, k);
    return Tem(s, k) && !v.empty() && v != "FIM";
  }
  std::string Nome(const std::string& primeiro, const std::string& alternativo) const {
    return Secao(primeiro) ? primeiro : alternativo;
  }

 private:
  const TMemIniFile& ini_;
};

// Writing side.
class Escritor {
 public:
  void S(const std::string& s, const std::string& k, const std::string& v) { ini.WriteString(s, k, v); }
  void I(const std::string& s, const std::string& k, long long v) { ini.WriteString(s, k, std::to_string(v)); }
  void D(const std::string& s, const std::string& k, double v) { ini.WriteString(s, k, DecimalTexto(v)); }
  void C(const std::string& s, const std::string& k, qv::data::Currency v) { D(s, k, v.ToDouble()); }
  void Dt(const std::string& s, const std::string& k, dfe::TDateTime v, bool hora = true) {
    ini.WriteString(s, k, DataTexto(v, hora));
  }
  TMemIniFile ini;
};

// A code read through its table, then upper-cased; the first member when neither reads.
template <typename E>
E Cod(E (*conv)(bool&, std::string_view), const std::string& texto) {
  bool ok = false;
  E v = conv(ok, texto);
  if (ok) return v;
  v = conv(ok, qv::text::Maiusculas(texto));
  return ok ? v : static_cast<E>(0);
}

}  // namespace dfe::iniForm
