#pragma once
// TTXTClass: the builder of the fields of fixed-width and delimited text records by hand (the
// freight-billing EDI; the tax files' records are made from their layouts' tables, platform/text/
// Leiaute.h, which refuse a value rather than cut it): texts padded or cut to
// their width, numbers with implied decimals, every field opened by an optional delimiter. It can
// also hold whole lines and write them to a Windows-1252 file with CR LF. Texts are UTF-8 and widths
// count characters, so each character is one byte once the line is written in Windows-1252.
//
// The forms that take a variant or a date take the platform's own (qv::data::Variant, qv::data::Date)
// or any type of the same shape, so this floor links nothing above itself. Beside the forms of the
// old builder, LFillChecado writes a number that must fit its width whole: a number cut to its width
// would tell the reader another number, so it raises instead, naming the field.

#include <concepts>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace qv::text {

class ETXTClassErro : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using TErrorEvent = std::function<void(const std::string& MsnError)>;

// A field value that may be null or unassigned and may hold a number (qv::data::Variant).
template <class V>
concept VarianteTXT = requires(const V& v) {
  { v.IsEmptyOrNull() } -> std::convertible_to<bool>;
  { v.IsNumeric() } -> std::convertible_to<bool>;
  { v.AsDouble() } -> std::convertible_to<double>;
};

// A date that formats itself by a pattern ("ddmmyy", "ddmmyyyy") and knows its zero (qv::data::Date,
// whose zero is 30 December 1899).
template <class D>
concept DataTXT = requires(const D& d, std::string_view mascara) {
  { d.IsZero() } -> std::convertible_to<bool>;
  { d.Formata(mascara) } -> std::convertible_to<std::string>;
};

class TTXTClass {
 public:
  std::string NomeArquivo;    // file of WriteBuffer, SaveToFile, LoadFromFile and Reset
  std::string Delimitador;    // written in front of every field
  bool ReplaceDelimitador = false;  // the text LFill drops every Delimitador from its value first
  bool TrimString = false;    // RFill, the text LFill and Add trim blanks at both ends first
  std::string CurMascara;     // default display mask of the numeric LFill
  TErrorEvent OnError;        // receives the message of a failed Check
  std::vector<std::string> Conteudo;  // the lines held

  // Above 0, Add writes the lines held to the file once this many are held; a negative value is 0.
  int LinhasBuffer() const { return linhasBuffer_; }
  void SetLinhasBuffer(int linhas) { linhasBuffer_ = linhas < 0 ? 0 : linhas; }

  // Left-aligned: cut to Size characters, or followed by fill characters up to it (Size 0 leaves the
  // value as it is). With the fill character '?' every blank of the field becomes '?'.
  std::string RFill(std::string_view Value, int Size = 0, char Caracter = ' ') const;
  // Right-aligned: fill characters in front up to Size, or the first Size characters of a longer value.
  // With Nulo an empty value gives the delimiter alone.
  std::string LFill(std::string_view Value, int Size = 0, bool Nulo = false, char Caracter = '0') const;
  // A number with exactly Decimal decimals (half away from zero), its separator left out: 1234.5 with
  // 2 decimals is "123450", -1.5 "-150" (fill characters stand in front of the sign). With Nulo a value
  // that rounds to zero gives the delimiter alone. A mask (Mascara, else CurMascara) other than "" and
  // "#" writes the value through that display mask instead (MascaraNumero.h).
  std::string LFill(double Value, int Size, int Decimal = 2, bool Nulo = false, char Caracter = '0',
                    std::string_view Mascara = {}) const;
  std::string LFill(std::int64_t Value, int Size, bool Nulo = false, char Caracter = '0') const;
  template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char> && !std::same_as<I, std::int64_t>)
  std::string LFill(I Value, int Size, bool Nulo = false, char Caracter = '0') const {
    return LFill(static_cast<std::int64_t>(Value), Size, Nulo, Caracter);
  }
  // A date by its pattern; with Nulo the zero date gives the delimiter alone.
  template <DataTXT D>
  std::string LFill(const D& Value, std::string_view Mask = "ddmmyyyy", bool Nulo = false) const {
    if (Nulo && Value.IsZero()) return Delimitador;
    return Delimitador + std::string(Value.Formata(Mask));
  }
  // A number with Decimal decimals and its comma written, no fill.
  std::string DFill(double Value, int Decimal = 2, bool Nulo = false) const;
  // As DFill for a variant; a null or unassigned one gives the delimiter alone.
  template <VarianteTXT V>
  std::string VDFill(const V& Value, int Decimal = 2) const {
    if (Value.IsEmptyOrNull()) return Delimitador;
    return DFill(Value.AsDouble(), Decimal, false);
  }
  // As the numeric LFill for a variant; a null or unassigned one gives the delimiter alone, anything
  // but a number raises.
  template <VarianteTXT V>
  std::string VLFill(const V& Value, int Size, int Decimal = 2, char Caracter = '0',
                     std::string_view Mascara = {}) const {
    if (Value.IsEmptyOrNull()) return Delimitador;
    if (!Value.IsNumeric()) throw ETXTClassErro(ErroNaoNumerico());
    return LFill(static_cast<double>(Value.AsDouble()), Size, Decimal, false, Caracter, Mascara);
  }

  // A whole number right-aligned in exactly Size characters; one that needs more raises naming `Campo`.
  std::string LFillChecado(std::int64_t Value, int Size, std::string_view Campo, char Caracter = '0') const;
  // The numeric LFill (no mask, no Nulo) of a value whose digits must fit Size, raising like the above.
  std::string LFillChecado(double Value, int Size, int Decimal, std::string_view Campo, char Caracter = '0') const;

  // Holds the line (with the delimiter after it when asked); its index, or -1 for an empty line, which
  // is not held.
  int Add(std::string_view AString, bool AddDelimiter = false);
  // Tells OnError the message when the condition is false.
  void Check(bool Condicao, std::string_view Msg) const;
  // The same with printf placeholders filled from the arguments (texts as %s).
  template <class... Args>
    requires(sizeof...(Args) > 0)
  void Check(bool Condicao, const char* Msg, const Args&... args) const {
    if (Condicao || !OnError) return;
    char buf[1024];
    std::snprintf(buf, sizeof buf, Msg, Argumento(args)...);
    OnError(buf);
  }

  // Appends the lines held to NomeArquivo (made when missing; its folder is not), each followed by
  // CR LF, in Windows-1252; with LinhasBuffer above 0 the lines are then let go.
  void WriteBuffer();
  void SaveToFile() { WriteBuffer(); }
  // The file's lines in place of those held.
  void LoadFromFile();
  // Lets the lines go and deletes NomeArquivo when it exists.
  void Reset();

 private:
  static std::string ErroNaoNumerico();
  // printf takes texts as C strings; the arguments outlive the call.
  static const char* Argumento(const std::string& v) { return v.c_str(); }
  static const char* Argumento(const char* v) { return v; }
  template <class T>
    requires std::is_arithmetic_v<T>
  static T Argumento(T v) {
    return v;
  }

  int linhasBuffer_ = 0;
};

}  // namespace qv::text
