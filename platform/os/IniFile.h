#pragma once
// IniFile: the INI files of the install root (Conf/Sistema.ini, Log/classes.log and friends) and
// the INI texts of the fiscal engines. Sections and keys are matched ignoring case, as the old INI
// readers did; the file keeps the order and spelling it was written with.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv::os {

class IniFile {
 public:
  // The two readings of the same format. Perfil follows the system's profile files: the first of
  // repeated keys wins, a value loses one pair of surrounding double quotes, "#" also starts a
  // comment. Memoria is the in-memory INI of the fiscal engines: a repeated key replaces the
  // earlier one, values are kept whole, a line without "=" is a key with an empty value and a
  // section line must end with "]".
  enum class Dialeto { Perfil, Memoria };

  explicit IniFile(Dialeto dialeto = Dialeto::Perfil) : dialeto_(dialeto) {}
  // Reads the file when it exists; a missing file is an empty INI.
  explicit IniFile(std::filesystem::path arquivo, Dialeto dialeto = Dialeto::Perfil);

  const std::filesystem::path& Arquivo() const { return arquivo_; }
  void SetArquivo(std::filesystem::path arquivo) { arquivo_ = std::move(arquivo); }
  bool Existe() const { return existe_; }

  // Replaces the content with that of an INI text.
  void Carregar(std::string_view texto);
  // The INI text, each line ended by `quebra`, a blank line after each section.
  std::string Texto(std::string_view quebra = "\n") const;
  void Limpar() {
    secoes_.clear();
    indice_.clear();
  }

  // The value, trimmed, without one pair of surrounding double quotes; `padrao` when missing.
  std::string ReadString(std::string_view secao, std::string_view chave, std::string_view padrao = {}) const;
  bool SectionExists(std::string_view secao) const;
  bool ValueExists(std::string_view secao, std::string_view chave) const;
  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(std::string_view secao) const;
  // A whole decimal number; `padrao` when missing or not one.
  int ReadInteger(std::string_view secao, std::string_view chave, int padrao) const;
  // Any number but 0 is true.
  bool ReadBool(std::string_view secao, std::string_view chave, bool padrao) const;

  // Changes stay in memory until Save.
  void WriteString(std::string_view secao, std::string_view chave, std::string_view valor);
  void WriteInteger(std::string_view secao, std::string_view chave, int valor);
  void WriteBool(std::string_view secao, std::string_view chave, bool valor);  // "1" or "0"
  void DeleteKey(std::string_view secao, std::string_view chave);
  void EraseSection(std::string_view secao);
  // Writes the whole file through a temporary and a rename; `permissoes` applies to a new file
  // (e.g. 0600 for private settings). Throws std::runtime_error when it cannot be written.
  void Save(std::filesystem::perms permissoes = std::filesystem::perms::owner_read |
                                                std::filesystem::perms::owner_write |
                                                std::filesystem::perms::group_read |
                                                std::filesystem::perms::others_read) const;

 private:
  struct Entrada {
    std::string chave;
    std::string valor;
  };
  struct Secao {
    std::string nome;
    std::vector<Entrada> entradas;
  };
  const Secao* Procura(std::string_view secao) const;
  Secao* Procura(std::string_view secao);

  Secao& Obtem(std::string_view secao);
  void Linha(Secao*& atual, std::string_view linha);

  Dialeto dialeto_ = Dialeto::Perfil;
  std::filesystem::path arquivo_;
  bool existe_ = false;
  std::vector<Secao> secoes_;
  // Each section's place by its name in ASCII lower case: a registry of thousands of sections is read
  // in one pass, not one scan of the list per section line.
  std::unordered_map<std::string, std::size_t> indice_;
};

// The INI the fiscal engines import, given as its text or as a file name. A text holds "[", "]" and
// "="; its "\xHH" escapes become the characters of those codes. Anything else must look like a file
// name (not empty, under 255 characters, not holding both "<" and ">"), else std::runtime_error
// "String INI informada não é válida."; a file that cannot be read raises "Arquivo: <name> não encontrado.".
std::string TextoIniDeArquivoOuString(std::string_view argumento);

}  // namespace qv::os
