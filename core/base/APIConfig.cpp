/*
 * Ties logging, Sistema.ini, the cached server list and executable versions to the platform
 * classes. The server list is packed by CompressAndEncodeString before it is stored and unpacked
 * on loading, with both directions using one settings key. Storage problems mostly come back as
 * false or empty text, while the fiscal log raises.
 */
#include "core/base/API.h"

#include "core/base/Erros.h"
#include "core/base/Log.h"
#include "core/base/Textos.h"
#include "platform/os/IniFile.h"
#include "platform/os/InstallRoot.h"
#include "platform/os/SettingsStore.h"
#include "platform/os/Versao.h"

namespace qv::core {

namespace detail_apiconfig {

// Writer and reader share this key; changing it leaves lists already stored unfound.
constexpr std::string_view kValorServidores = "MVS";

}  // namespace detail_apiconfig

void API::GravaLog(std::string_view texto, TLog tipo) {
  if (!Log::SempreGrava(tipo) && !Log::GeraLogBanco()) return;
  // A log that cannot be written must not stop the action being logged.
  Log::Escreve(Log::Prefixo(tipo), texto);
}

void API::GravalogDFe(std::string_view texto, bool) {
  // Unlike the other two log methods, a failed write here reaches the caller as an exception.
  if (!Log::Escreve(textos::kPrefixoLogDFe, texto)) raiseException(textos::kErroEscreverLog, textos::kErroEscreverLogDetalhe);
}

void API::GravalogEmail(int codigoSmtp, std::string_view textoSmtp) {
  Log::Escreve(textos::kPrefixoLogEmail, std::to_string(codigoSmtp) + ":" + std::string(textoSmtp));
}

std::string API::LeArquivoConfiguracao(std::string_view pSecao, std::string_view pChave) {
  const qv::os::IniFile ini(qv::os::InstallRoot::Conf() / "Sistema.ini");
  return ini.ReadString(pSecao, pChave);
}

bool API::GravarServidores(std::string_view pServidores) {
  try {
    return qv::os::SettingsStore().Grava(detail_apiconfig::kValorServidores, CompressAndEncodeString(pServidores));
  } catch (const std::exception&) {
    return false;
  }
}

bool API::CarregaServidores(std::string& pServidores) {
  // Cleared first, so a false return does not leave an older list in the caller's string.
  pServidores.clear();
  const auto valor = qv::os::SettingsStore().Le(detail_apiconfig::kValorServidores);
  // An empty list is packed to empty text, so it reads back as no cache.
  if (!valor || valor->empty()) return false;
  try {
    pServidores = DecodeAndDecompressString(*valor);
    return true;
  } catch (const AppError& e) {
    // A damaged cache counts as no cache; leave a trace so it can be found.
    Log::Escreve(Log::Prefixo(TGeral), "Cache de servidores inválido: " + e.Mensagem());
    return false;
  }
}

std::string API::CarregaServidores() {
  // The result flag is dropped: absent, damaged and empty caches look the same to this caller.
  std::string s;
  CarregaServidores(s);
  return s;
}

std::string API::VersaoEXE(const std::filesystem::path& pCaminhoExe) { return qv::os::Versao::DoArquivo(pCaminhoExe); }

}  // namespace qv::core
