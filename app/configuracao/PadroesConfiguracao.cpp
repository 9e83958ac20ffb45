#include "app/configuracao/PadroesConfiguracao.h"

#include <mutex>

#include "platform/os/IniFile.h"

namespace qv::app {

namespace detail_padroes {

std::mutex mutex;
PadroesConfiguracao atuais;

}  // namespace detail_padroes

PadroesConfiguracao PadroesConfiguracao::DoArquivo(const std::filesystem::path& arquivo) {
  const qv::os::IniFile ini(arquivo);
  constexpr std::string_view s = "Configuracao";
  PadroesConfiguracao p;
  p.emailServidor = ini.ReadString(s, "EmailServidor");
  p.emailUsuario = ini.ReadString(s, "EmailUsuario");
  p.imendesLogin = ini.ReadString(s, "ImendesLogin");
  p.imendesSenha = ini.ReadString(s, "ImendesSenha");
  p.cnpjEmpresaPropria = ini.ReadString(s, "CnpjEmpresaPropria");
  p.cnpjEmpresaTeste = ini.ReadString(s, "CnpjEmpresaTeste");
  p.prefixoStatusEcommerce = ini.ReadString(s, "PrefixoStatusEcommerce");
  p.chaveSegredos = ini.ReadString(s, "ChaveSegredos");
  return p;
}

void SetPadroesConfiguracao(PadroesConfiguracao p) {
  std::lock_guard lock(detail_padroes::mutex);
  detail_padroes::atuais = std::move(p);
}

PadroesConfiguracao PadroesConfiguracaoAtual() {
  std::lock_guard lock(detail_padroes::mutex);
  return detail_padroes::atuais;
}

}  // namespace qv::app
