#pragma once
// Text helpers of the whole tree, one of each: letter case, trimming, digits, accents, Latin-1 and
// Windows-1252, SHA-256 and the XML declaration. Texts are UTF-8; bytes that are no letter pass unchanged, so a
// stray byte is never lost and the length in bytes never changes under a change of case.

#include <string>
#include <string_view>

namespace qv::text {

// ASCII letters and the Latin-1 letters (Portuguese text); "ß" and "ÿ" keep their form.
std::string Maiusculas(std::string_view texto);
// The same into `destino`, whose storage is reused: for texts put in upper case over and over.
void Maiusculas(std::string_view texto, std::string& destino);
std::string Minusculas(std::string_view texto);
// Names (fields, INI keys, tags) compare ignoring the case of ASCII letters.
bool IguaisSemCaixa(std::string_view a, std::string_view b);
// The key by which such names are looked up: ASCII letters in lower case, two names IguaisSemCaixa having
// the same key.
std::string ChaveSemCaixa(std::string_view nome);
// Whether `texto` holds `procurado` ignoring the case of ASCII letters, without copying either.
bool ContemSemCaixa(std::string_view texto, std::string_view procurado);
// Without the blanks and control characters at both ends.
std::string_view Apara(std::string_view texto);
std::string SoDigitos(std::string_view texto);
// Where `procurado` first stands in `texto` at or after `de` (npos when nowhere), as string_view::find,
// in time linear in the text whatever the two hold (memmem's two-way search): find compares afresh at
// every place the first character stands, which over a long answer is a compare per tag.
std::size_t Procura(std::string_view texto, std::string_view procurado, std::size_t de = 0);
// Where `procurado` last stands in `texto` (npos when nowhere), as string_view::rfind, in the same linear time:
// rfind compares afresh at every place of the text, from its end.
std::size_t ProcuraUltima(std::string_view texto, std::string_view procurado);
// Every occurrence of `de` (not empty) replaced by `para`, left to right, never inside what was put in.
void TrocaTodos(std::string& texto, std::string_view de, std::string_view para);
// Not empty and nothing but the digits 0-9.
bool TodosDigitos(std::string_view texto);
// A text fit to be one file name: folder separators, control characters and the characters file
// systems refuse become "_", and leading dots go, so the name cannot leave its folder.
std::string NomeArquivoSeguro(std::string_view texto);
// Latin letters with accents (and the cedilla) replaced by their base letters.
std::string RetirarAcentos(std::string_view texto);
// The same, and then every character still outside printable ASCII (but backspace, line feed and carriage
// return) becomes one blank: for fields of formats that take nothing else.
std::string RetirarAcentos(std::string_view texto, bool soAsciiImprimivel);
std::string Latin1ParaUtf8(std::string_view texto);
// Windows-1252 bytes as UTF-8; the five bytes the code page leaves unassigned become U+FFFD.
std::string Windows1252ParaUtf8(std::string_view texto);
// UTF-8 as Windows-1252 bytes (files read by Windows programs); a character the code page lacks,
// and a broken sequence, becomes `substituto`.
std::string Utf8ParaWindows1252(std::string_view texto, char substituto = '?');
// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool Utf8Valido(std::string_view texto);
// Whether the UTF-8 text holds only characters that Windows-1252 and ISO-8859-1 write as the same
// byte (printable ASCII, U+00A0 to U+00FF, tab and line breaks): the text of files that their readers
// may take in either code page, as the tax files are.
bool ComumLatin1Windows1252(std::string_view texto);
// Text for an HTML page or attribute: &, <, > and " as their entities.
std::string EscapaHtml(std::string_view texto);
// Each byte as two hex digits, in order (lower case unless asked).
std::string Hex(std::string_view bytes, bool maiusculas = false);
// Lower-case hex; raises std::runtime_error when the digest cannot be computed.
std::string Sha256Hex(std::string_view dados);

inline constexpr std::string_view kDeclaracaoXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
// Without the byte-order mark and the declaration that opens the text (after blanks), if any:
// as a view into `xml`, or as a text of its own.
std::string_view CorpoXml(std::string_view xml);
// Without the UTF-8 byte-order mark that Windows programs put at the start of a text file.
std::string_view SemBom(std::string_view texto);
std::string SemDeclaracaoXml(std::string_view xml);
// Exactly one UTF-8 declaration in front.
std::string ComDeclaracaoXml(std::string_view xml);
// True when the text declares UTF-8 within its first 50 characters ("encoding", then "utf-8").
bool DeclaraUtf8(std::string_view xml);

}  // namespace qv::text
