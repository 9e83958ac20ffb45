#pragma once
// The logged company's logo, kept in the files bucket of cloud storage, copied to Imagens/Logo.png
// under the install root, where the reports and the splash take it from.

#include <string_view>

namespace qv::app {

// Fetches the object named by the company's LOGO_S3 (a key or a public address) and replaces
// Imagens/Logo.png with it. A blank name does nothing. Any failure leaves the old file as it
// was and is written to the log; true when the file was replaced.
bool BaixaLogoEmpresa(std::string_view pLogoS3);

}  // namespace qv::app
