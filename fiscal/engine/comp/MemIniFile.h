#pragma once
// TMemIniFile: an INI text held in memory, for the service addresses and the configuration.

#include <string>
#include <string_view>
#include <vector>

// An INI text held in memory: sections in square brackets, "key=value" lines, ";" comments.
// Sections and keys are matched ignoring letter case; order and spelling are kept as written.
// It serves the service-address table and the configuration's INI persistence.
class TMemIniFile {
 public:
  TMemIniFile() = default;
  // Reads the file when it exists; a missing file is an empty INI.
  explicit TMemIniFile(std::string arquivo);

  const std::string& FileName() const { return FArquivo; }
  void SetFileName(std::string arquivo) { FArquivo = std::move(arquivo); }

  void SetStrings(const std::vector<std::string>& linhas);
  void SetText(std::string_view texto);
  std::vector<std::string> GetStrings() const;
  std::string GetText() const;
  void Clear() { FSecoes.clear(); }

  bool SectionExists(std::string_view secao) const;
  bool ValueExists(std::string_view secao, std::string_view chave) const;
  std::vector<std::string> ReadSections() const;
  // Key names of a section, in file order.
  std::vector<std::string> ReadSection(std::string_view secao) const;

  std::string ReadString(std::string_view secao, std::string_view chave, std::string_view padrao = {}) const;
  int ReadInteger(std::string_view secao, std::string_view chave, int padrao) const;
  bool ReadBool(std::string_view secao, std::string_view chave, bool padrao) const;

  void WriteString(std::string_view secao, std::string_view chave, std::string_view valor);
  void WriteInteger(std::string_view secao, std::string_view chave, int valor);
  void WriteBool(std::string_view secao, std::string_view chave, bool valor);
  void DeleteKey(std::string_view secao, std::string_view chave);
  void EraseSection(std::string_view secao);

  // Writes the text to FileName (through a temporary and a rename); raises dfe::EArquivo.
  void UpdateFile() const;

 private:
  struct Entrada {
    std::string chave;
    std::string valor;
  };
  struct Secao {
    std::string nome;
    std::vector<Entrada> entradas;
  };
  const Secao* Procurar(std::string_view secao) const;
  Secao& Obter(std::string_view secao);

  std::string FArquivo;
  std::vector<Secao> FSecoes;
};
