#pragma once
// The names earlier versions gave to files and keys that an install, or a file
// written elsewhere, may still hold. The program writes only the current names;
// CriaPastas moves an old Conf file to its current name once, and the slip INI
// reader still reads the old key, so no one loses a configuration, a service
// table or a key. docs/NOMES.md maps the rest of the old names to the code's.

#include <string_view>

namespace qv::os {

struct NomeAnterior {
  std::string_view anterior;
  std::string_view atual;
};

// Files of the install's Conf folder.
inline constexpr NomeAnterior kConfAnteriores[] = {
    {"ZIRoNFeServicos.ini", "NFeServicos.ini"},
    {"ZIRoNFSeXServicos.ini", "NFSeXServicos.ini"},
    {"ZIRoMDFeServicos.ini", "MDFeServicos.ini"},
    {"ZIRoCTeServicos.ini", "CTeServicos.ini"},
    {"ZIRoNFSeX.chave", "MotorNFSeX.chave"},
    {"ZIRoNFeServicos-ca.pem", "NFeServicos-ca.pem"},
};

// The slip INI's [Banco] key of the bank's index, as files made for earlier
// versions name it.
inline constexpr std::string_view kChaveIndiceBancoAnterior = "IndiceZIRo";

} // namespace qv::os
