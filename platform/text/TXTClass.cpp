/*
 * Turns values into record fields, each returned with Delimitador in front for the caller to join,
 * and moves whole lines between Conteudo and a Windows-1252 file. The unmasked numeric forms make
 * their digits first and leave filling and cutting to the text LFill. Lines enter through Add and
 * leave through WriteBuffer, which appends: a file begun afresh needs Reset first, and lines left
 * below the LinhasBuffer limit need a last WriteBuffer.
 */
#include "platform/text/TXTClass.h"

#include "platform/text/Arquivo.h"
#include "platform/text/MascaraNumero.h"
#include "platform/text/RegraCampo.h"
#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace qv::text {

namespace txt_detail {

// Callers pass Size - n unchecked; a negative count, as with Size 0, gives no fill.
std::string Repete(char c, std::int64_t n) { return n > 0 ? std::string(static_cast<std::size_t>(n), c) : std::string(); }

// The number with exactly `casas` decimals (half away from zero on its decimal value), no separator
// between its integer and decimal digits: the form the numeric fields take.
std::string DigitosImplicitos(double valor, int casas) {
  std::string s = NumeroMascara(valor, casas < 1 ? "0" : "0." + std::string(static_cast<std::size_t>(casas), '0'));
  // The separator is found by its place, just before the last `casas` characters: 1234.5 with 2
  // decimals has it at index 4 of seven characters, and "123450" is left.
  if (casas > 0) s.erase(s.size() - static_cast<std::size_t>(casas) - 1, 1);
  return s;
}

std::string SemQuebraFinal(std::string linha) {
  // Lines are split at LF alone, so the CR of a CR LF pair is still at the end.
  if (!linha.empty() && linha.back() == '\r') linha.pop_back();
  return linha;
}

}  // namespace txt_detail

using namespace txt_detail;

std::string TTXTClass::ErroNaoNumerico() { return "Parâmetro \"Value\" não possui um valor numérico."; }

std::string TTXTClass::RFill(std::string_view Value, int Size, char Caracter) const {
  // No width: the value as it is after its delimiter, its characters not counted (a delimited file's
  // every field comes this way).
  if (Size <= 0 && !TrimString && Caracter != '?') {
    std::string r;
    r.reserve(Delimitador.size() + Value.size());
    return r.append(Delimitador).append(Value);
  }
  std::string r(TrimString ? Apara(Value) : Value);
  const auto n = static_cast<std::int64_t>(Caracteres(r));
  if (Size > 0 && n > Size) {
    r = std::string(PrimeirosCaracteres(r, static_cast<std::size_t>(Size)));
  } else {
    r += Repete(Caracter, Size - n);
  }
  if (Caracter == '?')
    for (char& c : r)
      if (c == ' ') c = '?';
  return Delimitador + r;
}

std::string TTXTClass::LFill(std::string_view Value, int Size, bool Nulo, char Caracter) const {
  // Tested before the trimming: a value of blanks alone is not empty here and gets its fill.
  if (Nulo && Value.empty()) return Delimitador;
  std::string r(Value);
  // A delimiter inside the value would read as the start of another field. It goes before the
  // count, so that the width is made up afterwards.
  if (ReplaceDelimitador && !Delimitador.empty()) TrocaTodos(r, Delimitador, "");
  if (TrimString) r = std::string(Apara(r));
  const auto n = static_cast<std::int64_t>(Caracteres(r));
  if (Size > 0 && n > Size) return Delimitador + std::string(PrimeirosCaracteres(r, static_cast<std::size_t>(Size)));
  return Delimitador + Repete(Caracter, Size - n) + r;
}

std::string TTXTClass::LFill(double Value, int Size, int Decimal, bool Nulo, char Caracter,
                                 std::string_view Mascara) const {
  // The call's own mask wins over CurMascara; passing "#" gets plain digits even when CurMascara
  // is set.
  const std::string mascara(Mascara.empty() ? std::string_view(CurMascara) : Mascara);
  if (Nulo && Value == 0) return Delimitador;
  // A display mask shows the value as a four-decimal amount, as money is kept.
  if (!mascara.empty() && mascara != "#") return Delimitador + NumeroMascara(std::round(Value * 10000) / 10000, mascara);
  const std::string digitos = DigitosImplicitos(Value, Decimal);
  // Passing through an integer makes a value that only rounds to zero count as null: 0.001 with 2
  // decimals has the digits "000", which is 0, and gives the delimiter alone.
  if (Nulo) return LFill(InteiroCampo<std::int64_t>(digitos, "valor"), Size, true, Caracter);
  return LFill(std::string_view(digitos), Size, false, Caracter);
}

std::string TTXTClass::LFill(std::int64_t Value, int Size, bool Nulo, char Caracter) const {
  if (Nulo && Value == 0) return Delimitador;
  return LFill(std::string_view(std::to_string(Value)), Size, false, Caracter);
}

std::string TTXTClass::DFill(double Value, int Decimal, bool Nulo) const {
  if (Nulo && Value == 0) return Delimitador;
  return Delimitador + NumeroMascara(Value, Decimal < 1 ? "0" : "0." + std::string(static_cast<std::size_t>(Decimal), '0'));
}

std::string TTXTClass::LFillChecado(std::int64_t Value, int Size, std::string_view Campo, char Caracter) const {
  const std::string digitos = std::to_string(Value);
  // The sign takes a position, so -123 needs four. Size 0 does not mean "no limit" here: it
  // refuses every number.
  if (static_cast<std::int64_t>(digitos.size()) > Size)
    throw ETXTClassErro("O valor " + digitos + " do campo \"" + std::string(Campo) + "\" não cabe em " +
                            std::to_string(Size) + " posições.");
  return LFill(std::string_view(digitos), Size, false, Caracter);
}

std::string TTXTClass::LFillChecado(double Value, int Size, int Decimal, std::string_view Campo,
                                        char Caracter) const {
  const std::string digitos = DigitosImplicitos(Value, Decimal);
  if (static_cast<std::int64_t>(digitos.size()) > Size)
    throw ETXTClassErro("O valor " + DFill(Value, Decimal, false).substr(Delimitador.size()) + " do campo \"" +
                            std::string(Campo) + "\" não cabe em " + std::to_string(Size) + " posições.");
  return LFill(std::string_view(digitos), Size, false, Caracter);
}

int TTXTClass::Add(std::string_view AString, bool AddDelimiter) {
  std::string s(TrimString ? Apara(AString) : AString);
  if (s.empty()) return -1;
  if (AddDelimiter) s += Delimitador;
  Conteudo.push_back(std::move(s));
  // Taken before WriteBuffer may empty Conteudo, so it is the place in the current batch: with a
  // limit of 3 the third Add returns 2 and the next one 0.
  const int indice = static_cast<int>(Conteudo.size()) - 1;
  if (linhasBuffer_ > 0 && static_cast<int>(Conteudo.size()) >= linhasBuffer_) WriteBuffer();
  return indice;
}

void TTXTClass::Check(bool Condicao, std::string_view Msg) const {
  if (!Condicao && OnError) OnError(std::string(Msg));
}

void TTXTClass::WriteBuffer() {
  if (NomeArquivo.empty()) throw ETXTClassErro("\"NomeArquivo\" não especificado");
  std::string texto;
  for (const auto& linha : Conteudo) texto += Utf8ParaWindows1252(linha) + "\r\n";
  const std::filesystem::path arquivo(NomeArquivo);
  // Binary mode keeps the CR LF written above as it is, and append mode lets one batch follow
  // another.
  std::ofstream f(arquivo, std::ios::binary | std::ios::app);
  if (!f) throw ErroGravacao(arquivo, std::error_code(errno, std::generic_category()).message());
  f.write(texto.data(), static_cast<std::streamsize>(texto.size()));
  // Closed by hand because the last bytes may be written only now; the destructor would not report
  // that failure.
  f.close();
  if (!f) throw ErroGravacao(arquivo, std::error_code(errno, std::generic_category()).message());
  // Reached only after a good write, so a failure leaves the lines held. With no limit they stay
  // held, and another call appends them again.
  if (linhasBuffer_ > 0) Conteudo.clear();
}

void TTXTClass::LoadFromFile() {
  if (NomeArquivo.empty()) throw ETXTClassErro("\"Nome do Arquivo\" não especificado");
  const auto bytes = LeArquivo(NomeArquivo);
  if (!bytes) throw std::runtime_error("Não foi possível ler o arquivo " + NomeArquivo + ".");
  const std::string texto = Windows1252ParaUtf8(*bytes);
  // Lines held are dropped only once the file has been read and converted; a failed read leaves
  // them as they were.
  Conteudo.clear();
  std::size_t inicio = 0;
  // A line break at the very end opens no further line: "a\r\nb\r\n" gives two lines, while
  // "a\n\nb" gives three, the middle one empty.
  while (inicio < texto.size()) {
    const auto fim = texto.find('\n', inicio);
    if (fim == std::string::npos) {
      Conteudo.push_back(SemQuebraFinal(texto.substr(inicio)));
      break;
    }
    Conteudo.push_back(SemQuebraFinal(texto.substr(inicio, fim - inicio)));
    inicio = fim + 1;
  }
}

void TTXTClass::Reset() {
  Conteudo.clear();
  if (NomeArquivo.empty()) return;
  std::error_code ec;
  // An error while looking counts as no file, but a removal that fails throws.
  if (std::filesystem::exists(NomeArquivo, ec)) std::filesystem::remove(NomeArquivo);
}

}  // namespace qv::text
