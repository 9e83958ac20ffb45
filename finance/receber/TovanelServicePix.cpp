#include "finance/receber/TovanelServicePix.h"

#include <chrono>
#include <filesystem>
#include <fstream>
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
#include "platform/data/DateTime.h"
#include "platform/http/HttpClient.h"
#include "platform/os/InstallRoot.h"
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
  if (!r.body.empty()) r.headers.emplace("Content-Type", "application/json");
  r.headers.emplace("Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,");
  r.headers.emplace("Accept-Charset", "UTF-8, *;q=0.8");
  r.connectTimeoutMs = 30000;
  r.timeoutMs = 30000;
  return r;
}

// The provider's reply kept under the install root's Log/Pix: "2026_03_09_<nome>_.json".
void SalvaLog(const std::string& nome, const std::string& texto) {
  const auto pasta = qv::os::InstallRoot::Log() / "Pix";
  std::error_code ec;
  std::filesystem::create_directories(pasta, ec);
  std::ofstream out(pasta / (qv::data::Date::Hoje().Formata("yyyy_mm_dd") + "_" + qv::text::NomeArquivoSeguro(nome) +
                             "_.json"),
                    std::ios::binary | std::ios::trunc);
  out << texto;
}

// The compact text of a JSON reply; empty when the reply is no JSON.
std::string JsonCompacto(const std::string& corpo) {
  const auto j = nlohmann::json::parse(corpo, nullptr, false);
  return j.is_discarded() ? std::string() : j.dump();
}

std::string TextoJson(const nlohmann::json& j, const char* nome) {
  if (!j.contains(nome) || j[nome].is_null()) return {};
  return j[nome].is_string() ? j[nome].get<std::string>() : j[nome].dump();
}

qv::data::Currency NumeroJson(const nlohmann::json& j, const char* nome) {
  if (!j.contains(nome) || !j[nome].is_number()) return {};
  return qv::data::Currency::FromDouble(j[nome].get<double>());
}

// The common failure rule: the reply received so far is logged when it is JSON, and the failure
// is raised again with the "Tovanel: " prefix (once).
[[noreturn]] void FalhaTovanel(const std::string& log, const qv::platform::HttpResponse& r, const std::string& texto) {
  if (const auto json = JsonCompacto(r.body); !json.empty()) SalvaLog(log, json);
  throw qv::core::AppError(texto.rfind("Tovanel:", 0) == 0 ? texto : "Tovanel: " + texto);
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
  a.chave = std::string(qv::text::Apara(cfg.Tovanel().Chave()));
  auto empresa = qv::core::TRegistroClasses::CriaOuGenerica("TEmpresa");
  if (empresa->Read(std::to_string(qv::core::EmpresaLogada())))
    a.cnpj = qv::text::SoDigitos(empresa->GetCampo("CNPJ").AsString());
  a.pdv = QSysInfo::machineHostName().toStdString();
  if (empresaFabricante && empresaFabricante()) {
    const auto rede = qv::core::ConfiguracaoRedeAtual();
    a.conta = std::string(qv::text::Apara(rede.tovanelContaFabricante));
    // The maker's Pix key is a setting of its own; an installation without it keeps the account id.
    a.chave = std::string(qv::text::Apara(rede.tovanelChaveFabricante));
    if (a.chave.empty()) a.chave = a.conta;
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
    // The provider takes the refund from the path alone: a DELETE with a body is refused.
    auto pedido = Pedido("DELETE", acesso_.baseUrl + "transacao/" + qv::platform::urlEncode(acesso_.chave) + "/" +
                                       qv::platform::urlEncode(transacao),
                         "");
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

TTovanelServicePix::QrCode TTovanelServicePix::GerarQrCode(const std::string& informacao) {
  const auto pedidoJson = nlohmann::json::parse(informacao, nullptr, false);
  const std::string referencia = pedidoJson.is_object() ? TextoJson(pedidoJson, "referenciaExterna") : std::string();
  const std::string log = "ErrorGerarQrCode_" + referencia;
  qv::platform::HttpResponse r;
  try {
    if (acesso_.baseUrl.empty()) throw qv::core::AppError("endereço do serviço Pix não configurado.");
    auto pedido = Pedido("POST", acesso_.baseUrl + "transacao/gerar-qr-code-pdv", informacao);
    pedido.headers.emplace("Authorization", "Bearer " + Token());
    r = qv::platform::httpPerform(pedido);
    if (r.failure != qv::platform::HttpFailure::None) throw qv::core::AppError(TextoDaResposta(r));
    QrCode q;
    if (r.status == 400) {
      SalvaLog(log, JsonCompacto(r.body));
      const auto erro = nlohmann::json::parse(r.body, nullptr, false);
      std::string mensagem;
      if (erro.is_object() && erro.contains("erro") && erro["erro"].is_object())
        mensagem = TextoJson(erro["erro"], "mensagem");
      throw qv::core::AppError(mensagem.empty() ? r.body : mensagem);
    }
    if (r.status != 200) return q;
    const auto j = nlohmann::json::parse(r.body, nullptr, false);
    if (!j.is_object()) throw qv::core::AppError("The input value is not a valid Object");
    q.sucesso = true;
    q.idTransacao = TextoJson(j, "idTransacao");
    q.pagamentoQrCode = TextoJson(j, "pagamentoQrCode");
    q.mimeType = TextoJson(j, "mimeType");
    q.mensagem = TextoJson(j, "mensagem");
    q.referencia = TextoJson(j, "referencia");
    q.pagamento = TextoJson(j, "pagamento");
    q.valorTotal = NumeroJson(j, "valorTotal");
    return q;
  } catch (const qv::core::AppError& e) {
    FalhaTovanel(log, r, e.Mensagem());
  } catch (const std::exception& e) {
    FalhaTovanel(log, r, e.what());
  }
}

TTovanelServicePix::Transacao TTovanelServicePix::ConsultarTransacao(const std::string& transacao) {
  qv::platform::HttpResponse r;
  try {
    if (acesso_.baseUrl.empty()) throw qv::core::AppError("endereço do serviço Pix não configurado.");
    auto pedido = Pedido("GET",
                         acesso_.baseUrl + "transacao?conta=" + qv::platform::urlEncode(acesso_.chave) +
                             "&transacao=" + qv::platform::urlEncode(transacao),
                         {});
    pedido.headers.emplace("Authorization", "Bearer " + Token());
    r = qv::platform::httpPerform(pedido);
    if (r.failure != qv::platform::HttpFailure::None) throw qv::core::AppError(TextoDaResposta(r));
    Transacao t;
    if (const auto json = JsonCompacto(r.body); !json.empty()) SalvaLog("Transacao_" + transacao, json);
    if (r.status != 200) return t;
    const auto j = nlohmann::json::parse(r.body, nullptr, false);
    if (!j.is_object()) throw qv::core::AppError("The input value is not a valid Object");
    t.status = TextoJson(j, "status");
    t.msg = TextoJson(j, "msg");
    t.instituicao = TextoJson(j, "instituicao");
    t.conta = TextoJson(j, "conta");
    t.agencia = TextoJson(j, "agencia");
    t.documentoMascarado = TextoJson(j, "documentoMascarado");
    t.nomePagador = TextoJson(j, "nomePagador");
    t.dataHora = TextoJson(j, "dataHora");
    t.informacoesGerador = TextoJson(j, "informacoesGerador");
    t.valorliquido = NumeroJson(j, "valorliquido");
    t.valorbruto = NumeroJson(j, "valorbruto");
    t.taxa = NumeroJson(j, "taxa");
    return t;
  } catch (const qv::core::AppError& e) {
    FalhaTovanel("ErrorConsultarTransacao_" + transacao, r, e.Mensagem());
  } catch (const std::exception& e) {
    FalhaTovanel("ErrorConsultarTransacao_" + transacao, r, e.what());
  }
}

std::string TTovanelServicePix::TraduzMensagemDevolucao(const std::string& texto) {
  const std::string bruto =
      texto.empty() ? R"({"erro":{"mensagem":"Erro na integração:{\"error\":{\"code\":\"1\",\"description\":)"
                      R"(\"Duplicidade - Já foi estornado anteriormente\"}}"}})"
                    : texto;
  const auto fora = nlohmann::json::parse(bruto, nullptr, false);
  if (!fora.is_object() || !fora.contains("erro") || !fora["erro"].is_object()) return bruto;
  const std::string mensagem = TextoJson(fora["erro"], "mensagem");
  const auto abre = mensagem.find('{');
  if (abre == std::string::npos) return bruto;
  const auto dentro = nlohmann::json::parse(mensagem.substr(abre), nullptr, false);
  if (!dentro.is_object() || !dentro.contains("error") || !dentro["error"].is_object()) return bruto;
  const auto& erro = dentro["error"];
  const std::string codigo = TextoJson(erro, "code");
  int numero = 0;
  try {
    std::size_t fim = 0;
    numero = std::stoi(codigo, &fim);
    if (fim != codigo.size()) return bruto;
  } catch (const std::exception&) {
    return bruto;
  }
  if (numero == 16) return "Código: 16 - Não há saldo suficiente para estornar o pix.";
  return "Código: " + codigo + " - " + TextoJson(erro, "description") + ".";
}

}  // namespace qv::finance
