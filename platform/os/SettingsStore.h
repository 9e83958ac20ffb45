#pragma once
// SettingsStore: the per-user store that replaces the old registry key Software\MV. Values are
// kept as given (callers store their text compressed and Base64-encoded, as before) in a file
// only the user can read, because the cached server list decides which server gets the logins.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv::os {

class SettingsStore {
 public:
  // Default file: <install root>/Conf/Registro.ini.
  static std::filesystem::path ArquivoPadrao();
  explicit SettingsStore(std::filesystem::path arquivo = ArquivoPadrao());

  // nullopt when the value (or the file) does not exist.
  std::optional<std::string> Le(std::string_view chave) const;
  // Creates the file (mode 0600) when needed; false on any error.
  bool Grava(std::string_view chave, std::string_view valor) const;

  static constexpr std::string_view kChave = "Software\\MV";

 private:
  std::filesystem::path arquivo_;
};

}  // namespace qv::os
