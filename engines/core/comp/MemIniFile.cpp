#include "engines/core/comp/MemIniFile.h"

#include "engines/core/DFeException.h"

#include <stdexcept>

namespace dfe {

void TMemIniFile::SetStrings(const std::vector<std::string>& linhas) {
  std::string texto;
  for (const auto& l : linhas) texto += l + "\n";
  Carregar(texto);
}

std::vector<std::string> TMemIniFile::GetStrings() const {
  std::vector<std::string> out;
  const std::string texto = Texto("\n");
  std::size_t ini = 0;
  for (auto fim = texto.find('\n'); fim != std::string::npos; fim = texto.find('\n', ini)) {
    out.push_back(texto.substr(ini, fim - ini));
    ini = fim + 1;
  }
  return out;
}

void TMemIniFile::UpdateFile() const {
  if (Arquivo().empty()) throw dfe::EArquivo("Nome do arquivo INI não informado");
  try {
    Save();
  } catch (const std::runtime_error&) {
    throw dfe::EArquivo("Erro ao gravar o arquivo: " + FileName());
  }
}

}  // namespace dfe
