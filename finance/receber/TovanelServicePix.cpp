#include "finance/receber/TovanelServicePix.h"

#include <chrono>
#include <map>
#include <mutex>

#include <QString>
#include <QSysInfo>
#include <nlohmann/json.hpp>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/base/Erros.h"
#include "core/base/Log.h"
#include "core/data/RegistroClasses.h"
#include "core/net/Configuracao.h"
#include "core/net/Sessao.h"
#include "finance/Lancamento.h"
#include "platform/http/HttpClient.h"
#include "platform/text/Texto.h"

namespace qv::finance {

namespace {

struct TokenCache {
  std::string accessToken;
  std::chrono::steady_clock::time_point validoAte;
};

std::function<bool()> empresaFabricante;

std::mutex mutexTokens;
std::map<std::string, TokenCache> tokens;  // by base address and account

qv::platform::HttpRequest Pedido(const char* metodo, std::string url, std::string corpo) {
  qv::platform::HttpRequest r;
  r.method = metodo;
  r.url = std::move(url);
  r.body = std::move(corpo);
  r.headers.emplace("Content-Type", "application/json");
  r.headers.emplace("Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,");
  r.headers.emplace("Accept-Charset", "UTF-8, *;q=0.8");
  r.connectTimeoutMs = 30000;
  r.timeoutMs = 30000;
  return r;
}

std::string TextoDaResposta(const qv::platform::HttpResponse& r) {
  if (r.failure != qv::platform::HttpFailure::None) return r.error.empty() ? "Sem resposta do Tovanel" : r.error;
  return r.body.empty() ? "HTTP " + std::to_string(r.status) : r.body;
}

}  // namespace

TTovanelServicePix::TTovanelServicePix(Acesso acesso) : acesso_(std::move(acesso)) {}

TTovanelServicePix::Acesso TTovanelServicePix::DaEmpresa() {
  Acesso a;
  a.baseUrl = qv::core::ConfiguracaoRedeAtual().tovanelUrl;
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocTODOS);
  a.conta = std::string(qv::text::Apara(cfg.Tovanel().ContaTovanel()));
  auto empresa = qv::core::TRegistroClasses::CriaOuGenerica("TEmpresa");
  if (empresa->Read(std::to_string(qv::core::EmpresaLogada())))
    a.cnpj = qv::text::SoDigitos(empresa->GetCampo("CNPJ").AsString());
  a.pdv = QSysInfo::machineHostName().toStdString();
  if (empresaFabricante && empresaFabricante()) {
    const auto rede = qv::core::ConfiguracaoRedeAtual();
    a.conta = std::string(qv::text::Apara(rede.tovanelContaFabricante));
    a.cnpj = qv::text::SoDigitos(rede.tovanelCnpjFabricante);
  }
  return a;
}

void TTovanelServicePix::SetEmpresaFabricante(std::function<bool()> regra) { empresaFabricante = std::move(regra); }

void TTovanelServicePix::EsqueceTokens() {
  std::lock_guard l(mutexTokens);
  tokens.clear();
}

std::string TTovanelServicePix::Token() {
  const std::string chave = acesso_.baseUrl + "|" + acesso_.conta;
  const auto agora = std::chrono::steady_clock::now();
  {
    std::lock_guard l(mutexTokens);
    if (auto it = tokens.find(chave); it != tokens.end() && agora < it->second.validoAte) return it->second.accessToken;
  }
  const nlohmann::json corpo = {{"cnpj", acesso_.cnpj}, {"conta", acesso_.conta}, {"pdv", acesso_.pdv}};
  const auto r = qv::platform::httpPerform(Pedido("POST", acesso_.baseUrl + "usuarios/login-pdv", corpo.dump()));
  if (r.failure != qv::platform::HttpFailure::None || r.status != 200)
    throw qv::core::AppError("Tovanel:Resultdado Erro do Tovanel:" + TextoDaResposta(r));
  const auto resposta = nlohmann::json::parse(r.body, nullptr, false);
  if (!resposta.is_object() || !resposta.contains("accessToken") || !resposta["accessToken"].is_string())
    throw qv::core::AppError("Tovanel:The input value is not a valid Object");
  TokenCache t;
  t.accessToken = resposta["accessToken"].get<std::string>();
  const long expiracao = resposta.value("expiracao", 0L);
  // Given up one second before its stated lifetime ends; 0 or 1 second is never valid.
  t.validoAte = agora + std::chrono::seconds(expiracao - 1);
  std::lock_guard l(mutexTokens);
  tokens[chave] = t;
  return t.accessToken;
}

bool TTovanelServicePix::Devolver(const std::string& transacao, std::string& erro) {
  if (acesso_.baseUrl.empty())
    throw qv::core::AppError("Tovanel: endereço do serviço Pix não configurado.",
                             "Informe [Tovanel] Url em Servicos.ini.");
  try {
    auto pedido = Pedido("DELETE",
                         acesso_.baseUrl + "transacao/" + qv::platform::urlEncode(acesso_.conta) + "/" +
                             qv::platform::urlEncode(transacao),
                         R"({"motivo":"Cancelamento da Venda."})");
    pedido.headers.emplace("Authorization", "Bearer " + Token());
    const auto r = qv::platform::httpPerform(pedido);
    if (r.failure == qv::platform::HttpFailure::None && (r.status == 200 || r.status == 204)) return true;
    erro = TextoDaResposta(r);
    return false;
  } catch (const qv::core::AppError& e) {
    qv::core::Log::Escreve("ErrorDevolver_" + transacao, e.Mensagem());
    throw;
  } catch (const std::exception& e) {
    qv::core::Log::Escreve("ErrorDevolver_" + transacao, e.what());
    const std::string texto = e.what();
    throw qv::core::AppError(texto.rfind("Tovanel:", 0) == 0 ? texto : "Tovanel: " + texto);
  }
}

}  // namespace qv::finance
