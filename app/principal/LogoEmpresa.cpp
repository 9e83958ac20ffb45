/*
 * Trims the given name, fetches that object from storage and swaps it in as the local logo
 * picture. The picture is not touched until the whole object is in memory, and failures, returned
 * or thrown as std::exception, end as a log line and a false result.
 */
#include "app/principal/LogoEmpresa.h"

#include "core/base/Log.h"
#include "core/net/S3.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace qv::app {

namespace logo_detail {

void Registra(const std::string& texto) {
  qv::core::Log::Escreve(qv::core::Log::Prefixo(qv::core::TGeral), "Logo da empresa: " + texto);
}

}  // namespace logo_detail

bool BaixaLogoEmpresa(std::string_view pLogoS3) {
  namespace fs = std::filesystem;
  const std::string chave(qv::text::Apara(pLogoS3));
  if (chave.empty()) return false;
  const fs::path pasta = qv::os::InstallRoot::Imagens();
  const fs::path destino = pasta / "Logo.png";
  try {
    const auto dados = qv::core::TS3().Buscar(chave);
    if (!dados || dados->empty()) {
      logo_detail::Registra("nada guardado em " + chave);
      return false;
    }
    // With ec, a folder that can't be made does not throw here; the write below decides the
    // result.
    std::error_code ec;
    fs::create_directories(pasta, ec);
    // The reports read the file at any time: it is replaced whole or not at all.
    if (!qv::text::GravaInteiro(destino, *dados)) {
      logo_detail::Registra("não foi possível gravar " + destino.string());
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    logo_detail::Registra(e.what());
    return false;
  }
}

}  // namespace qv::app
