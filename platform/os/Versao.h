#pragma once
// Versao: the program's version and the version of another installed file, as "a.b.c.d".

#include <filesystem>
#include <string>

namespace qv::os {

struct Versao {
  // The version this build was made with.
  static std::string Programa();
  // Linux executables carry no version resource: the running program answers with Programa(),
  // any other file with the "a.b.c.d" of its "<file>.version" companion. Empty when neither applies.
  static std::string DoArquivo(const std::filesystem::path& arquivo);
  // "1.2" -> "1.2.0.0"; empty for a text that is not a dotted version.
  static std::string Normaliza(const std::string& texto);
};

}  // namespace qv::os
