/*
 * Reads and writes text values under one fixed section of an INI file. The file is opened afresh
 * on each call, so a store object holds a path and no cached values.
 */
#include "platform/os/SettingsStore.h"

#include "platform/os/IniFile.h"
#include "platform/os/InstallRoot.h"

#include <exception>

namespace qv::os {

std::filesystem::path SettingsStore::ArquivoPadrao() { return InstallRoot::Conf() / "Registro.ini"; }

SettingsStore::SettingsStore(std::filesystem::path arquivo) : arquivo_(std::move(arquivo)) {}

std::optional<std::string> SettingsStore::Le(std::string_view chave) const {
  const IniFile ini(arquivo_);
  // ReadString alone gives empty text for a missing key, so this check is what lets the caller
  // tell absence from an empty value.
  if (!ini.ValueExists(kChave, chave)) return std::nullopt;
  return ini.ReadString(kChave, chave);
}

bool SettingsStore::Grava(std::string_view chave, std::string_view valor) const {
  try {
    IniFile ini(arquivo_);
    ini.WriteString(kChave, chave, valor);
    ini.Save(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace qv::os
