#pragma once
// IniFile: the INI files of the install root (Conf/Sistema.ini, Log/classes.log and friends).
// Sections and keys are matched ignoring case, as the old INI reader did; the file keeps the
// order and spelling it was written with.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qv::os {

class IniFile {
 public:
  // Reads the file when it exists; a missing file is an empty INI.
  explicit IniFile(std::filesystem::path arquivo);

  const std::filesystem::path& Arquivo() const { return arquivo_; }
  bool Existe() const { return existe_; }

  // The value, trimmed, without one pair of surrounding double quotes; `padrao` when missing.
  std::string ReadString(std::string_view secao, std::string_view chave, std::string_view padrao = {}) const;
  bool SectionExists(std::string_view secao) const;
  bool ValueExists(std::string_view secao, std::string_view chave) const;
  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(std::string_view secao) const;

  // Changes stay in memory until Save.
  void WriteString(std::string_view secao, std::string_view chave, std::string_view valor);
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

  std::filesystem::path arquivo_;
  bool existe_ = false;
  std::vector<Secao> secoes_;
};

}  // namespace qv::os
