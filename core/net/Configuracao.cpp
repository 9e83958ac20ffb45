/*
 * Loads the network settings from an INI file and holds the one copy the whole process shares.
 * DoArquivo starts from the defaults of the struct, lets the Le overloads replace what the file
 * supplies, and returns the result without publishing it. SetConfiguracaoRede must then be called
 * for ConfiguracaoRedeAtual to hand those values out.
 */
#include "core/net/Configuracao.h"

#include <mutex>
#include <type_traits>

#include "core/base/Log.h"
#include "platform/os/IniFile.h"
#include "platform/text/Inteiro.h"

namespace qv::core {

namespace detail_configuracao {
// Guards atual, which is read and replaced only with this lock held.
std::mutex mutex;
ConfiguracaoRede atual;

// The current value of destino is passed as the fallback, so a missing key leaves the member's
// default in place.
void Le(const qv::os::IniFile& ini, std::string_view secao, std::string_view chave, std::string& destino) {
  destino = ini.ReadString(secao, chave, destino);
}
// Chosen for long, int and bool members; a std::string member takes the plain overload above.
template <typename Inteiro>
void Le(const qv::os::IniFile& ini, std::string_view secao, std::string_view chave, Inteiro& destino) {
  const std::string s = ini.ReadString(secao, chave);
  if (s.empty()) return;
  // A switch reads as a small number, 0 off and anything else on.
  using Lido = std::conditional_t<std::is_same_v<Inteiro, bool>, int, Inteiro>;
  // Text that does not convert keeps the default and is logged by section and key, without its
  // value. For a bool, "2" is read as the int 2 and becomes true.
  if (const auto v = qv::text::LeInteiro<Lido>(s)) destino = static_cast<Inteiro>(*v);
  else Log::Escreve(Log::Prefixo(TGeral), "Configuração inválida: [" + std::string(secao) + "] " + std::string(chave));
}
}  // namespace detail_configuracao

ConfiguracaoRede ConfiguracaoRede::DoArquivo(const std::filesystem::path& arquivo) {
  using detail_configuracao::Le;
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error_code form does not throw. When the status cannot be read, the permissions come back
  // as perms::unknown, which has all bits set, so without the ec test below a missing file would
  // be reported as readable by others. With mode 0640 the group bit remains after the mask and the
  // warning is written; with 0600 nothing remains. Loading goes on either way.
  const auto perms = fs::status(arquivo, ec).permissions();
  if (!ec && (perms & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none)
    Log::Escreve(Log::Prefixo(TGeral), "Aviso: " + arquivo.string() + " guarda senhas e pode ser lido por outros usuários");
  const qv::os::IniFile ini(arquivo);
  ConfiguracaoRede c;
  Le(ini, "Servidor", "Url", c.servidorUrl);
  Le(ini, "Servidor", "Ip", c.servidorIp);
  Le(ini, "Servidor", "UrlTeste", c.servidorTesteUrl);
  Le(ini, "Servidor", "Usuario", c.servidorUsuario);
  Le(ini, "Servidor", "Senha", c.servidorSenha);
  Le(ini, "Servidor", "CaFile", c.servidorCaFile);
  Le(ini, "Servidor", "ComprimeSempre", c.servidorComprimeSempre);
  Le(ini, "WebApi", "Url", c.webApiUrl);
  Le(ini, "Tovanel", "Url", c.tovanelUrl);
  Le(ini, "Tovanel", "CnpjFabricante", c.tovanelCnpjFabricante);
  Le(ini, "Tovanel", "ContaFabricante", c.tovanelContaFabricante);
  Le(ini, "Tovanel", "ChaveFabricante", c.tovanelChaveFabricante);
  Le(ini, "Imendes", "Url", c.imendesUrl);
  Le(ini, "Imendes", "TempoConexao", c.imendesTempoConexao);
  Le(ini, "Imendes", "TempoTotal", c.imendesTempoTotal);
  Le(ini, "Imendes", "Simulador", c.imendesSimulador);
  Le(ini, "Imendes", "AliquotaInterna", c.imendesAliquotaInterna);
  Le(ini, "SeguroTeste", "Cnpj", c.seguroTesteCnpj);
  Le(ini, "SeguroTeste", "PortoLogin", c.seguroTestePortoLogin);
  Le(ini, "SeguroTeste", "PortoSenha", c.seguroTestePortoSenha);
  Le(ini, "SeguroTeste", "AtmLogin", c.seguroTesteAtmLogin);
  Le(ini, "SeguroTeste", "AtmSenha", c.seguroTesteAtmSenha);
  Le(ini, "SeguroTeste", "AtmCodigo", c.seguroTesteAtmCodigo);
  Le(ini, "SeguroTeste", "FairfaxLogin", c.seguroTesteFairfaxLogin);
  Le(ini, "Seguros", "AtmUrl", c.seguroAtmUrl);
  Le(ini, "Seguros", "FairfaxUrl", c.seguroFairfaxUrl);
  Le(ini, "Seguros", "FairfaxUrlHomologacao", c.seguroFairfaxUrlHomologacao);
  Le(ini, "Seguros", "PortoUrl", c.seguroPortoUrl);
  Le(ini, "Seguros", "SenigUrl", c.seguroSenigUrl);
  Le(ini, "Seguros", "SenigCnpjSubstituto", c.seguroSenigCnpjSubstituto);
  Le(ini, "Seguros", "TempoLimite", c.seguroTempoLimite);
  Le(ini, "CotacaoMoeda", "Url", c.cotacaoMoedaUrl);
  Le(ini, "CotacaoMoeda", "TempoLimite", c.cotacaoMoedaTempoLimite);
  Le(ini, "S3", "Endpoint", c.s3Endpoint);
  Le(ini, "S3", "Regiao", c.s3Regiao);
  Le(ini, "S3", "AccessKey", c.s3AccessKey);
  Le(ini, "S3", "SecretKey", c.s3SecretKey);
  Le(ini, "S3", "BucketInstaladores", c.s3BucketInstaladores);
  Le(ini, "S3", "BucketArquivos", c.s3BucketArquivos);
  Le(ini, "S3", "UrlPublica", c.s3UrlPublica);
  Le(ini, "Email", "Host", c.smtpHost);
  Le(ini, "Email", "Porta", c.smtpPorta);
  Le(ini, "Email", "Usuario", c.smtpUsuario);
  Le(ini, "Email", "Senha", c.smtpSenha);
  Le(ini, "Email", "Seguranca", c.smtpSeguranca);
  Le(ini, "Email", "Remetente", c.smtpRemetente);
  Le(ini, "Email", "NomeRemetente", c.smtpNomeRemetente);
  Le(ini, "Email", "CaFile", c.smtpCaFile);
  Le(ini, "Cep", "Url", c.cepUrl);
  Le(ini, "Cnpj", "Url", c.cnpjUrl);
  Le(ini, "Cep", "Chave", c.cepChave);
  Le(ini, "CadastroClientes", "Url", c.cadastroClientesUrl);
  return c;
}

// Taken by value, so a caller's copy is made before the lock and only the move happens under it.
// The whole struct is replaced at once; readers never see a mix of old and new settings.
void SetConfiguracaoRede(ConfiguracaoRede c) {
  std::lock_guard lock(detail_configuracao::mutex);
  detail_configuracao::atual = std::move(c);
}

// Returns a copy made while the lock is held. It stays as it was after a later
// SetConfiguracaoRede, so values that belong together should come from one call.
ConfiguracaoRede ConfiguracaoRedeAtual() {
  std::lock_guard lock(detail_configuracao::mutex);
  return detail_configuracao::atual;
}

}  // namespace qv::core
