#pragma once
// TMemIniFile: the engine's INI text held in memory, the platform's INI file in its in-memory reading.

#include <string>
#include <string_view>
#include <vector>

#include "platform/os/IniFile.h"

namespace dfe {

// Sections in square brackets, "key=value" lines, ";" comments; sections and keys matched ignoring
// letter case, order and spelling kept as written, CR LF line ends. It serves the service-address
// table and the configuration's INI persistence. The names are the engine's; the work is the
// platform's.
class TMemIniFile : public qv::os::IniFile {
 public:
  TMemIniFile() : IniFile(Dialeto::Memoria) {}
  // Reads the file when it exists; a missing file is an empty INI.
  explicit TMemIniFile(const std::string& arquivo) : IniFile(arquivo, Dialeto::Memoria) {}

  std::string FileName() const { return Arquivo().string(); }
  void SetFileName(const std::string& arquivo) { SetArquivo(arquivo); }

  void SetStrings(const std::vector<std::string>& linhas);
  void SetText(std::string_view texto) { Carregar(texto); }
  std::vector<std::string> GetStrings() const;
  std::string GetText() const { return Texto("\r\n"); }
  void Clear() { Limpar(); }

  std::vector<std::string> ReadSections() const { return Sections(); }
  // Key names of a section, in file order.
  std::vector<std::string> ReadSection(std::string_view secao) const { return Keys(secao); }

  // Writes the text to FileName (through a temporary and a rename); raises dfe::EArquivo.
  void UpdateFile() const;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TMemIniFile;
