/*
 * Talks to the Pix provider over HTTP for one company account: it obtains a bearer token, opens QR
 * codes, queries and refunds transactions and reads the kind lists. DaEmpresa gathers the access
 * data that the constructor keeps; a request then checks the base address, is built by Pedido and
 * is sent with a token. ComRegraDeFalha wraps the requests made with a token, so their failures
 * leave as one prefixed AppError after the reply is logged. Company tokens sit in a process-wide
 * map shared by the instances under a mutex. CancelaOperacaoTovanel works on top: it refunds, and
 * on a refusal translates the answer, logs it and raises it.
 */
#include "finance/receber/TovanelServicePix.h"
#include "platform/text/Arquivo.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include <QString>
#include <QSysInfo>
#include <nlohmann/json.hpp>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/net/Configuracao.h"
#include "core/net/Sessao.h"
#include "finance/Lancamento.h"
#include "finance/receber/TransferenciaBancariaTovanel.h"
#include "platform/data/DateTime.h"
#include "platform/http/HttpClient.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Inteiro.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

namespace qv::finance {

namespace {

// Read by DaEmpresa without a lock, like nomeMaquina below, so both have to be installed before
// other threads ask for the access data.
std::function<bool()> empresaFabricante;
std::function<std::string()> nomeMaquina;

// Guards `tokens` alone and is not held during a login, so a slow provider does not block threads
// that already have a valid token.
std::mutex mutexTokens;
// The key is "baseUrl|conta". The CNPJ and the workstation name are not part of it, so a client
// that differs in those alone reuses the kept token until it expires or EsqueceTokens runs.
std::map<std::string, TTovanelToken> tokens;  // by base address and account

qv::platform::HttpRequest Pedido(const char* metodo, std::string url, std::string corpo) {
  qv::platform::HttpRequest r;
  r.method = metodo;
  r.url = std::move(url);
  r.body = std::move(corpo);
  // The type is announced only with a body: the GETs and the refund's DELETE pass an empty text
  // and go out without it.
  if (!r.body.empty()) r.headers.emplace("Content-Type", "application/json");
  r.headers.emplace("Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,");
  r.headers.emplace("Accept-Charset", "UTF-8, *;q=0.8");
  // Connecting and the request each have their own limit of 30 s.
  r.connectTimeoutMs = 30000;
  r.timeoutMs = 30000;
  return r;
}

// The provider's reply kept under the install root's Log/Pix: "2026_03_09_<nome>_.json".
void SalvaLog(const std::string& nome, const std::string& texto) {
  const auto pasta = qv::os::InstallRoot::Log() / "Pix";
  std::error_code ec;
  // The error code form keeps a folder that cannot be created from throwing, in line with the rule
  // below for the file itself.
  std::filesystem::create_directories(pasta, ec);
  // A log the program keeps for itself: one that cannot be written does not stop the payment.
  qv::text::GravaInteiro(pasta / (qv::data::Date::Hoje().Formata("yyyy_mm_dd") + "_" +
                                  qv::text::NomeArquivoSeguro(nome) + "_.json"),
                         texto);
}

// The compact text of a JSON reply; empty when the reply is no JSON.
std::string JsonCompacto(const std::string& corpo) {
  // Parsing before logging keeps an HTML error page or a cut reply out of the log: callers that
  // test for an empty result write nothing.
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(corpo);
  return j.is_discarded() ? std::string() : j.dump();
}

// The common failure rule: the reply received so far is logged when it is JSON, and the failure
// is raised again with the "Tovanel: " prefix (once).
[[noreturn]] void FalhaTovanel(const std::string& log, const qv::platform::HttpResponse& r, const std::string& texto) {
  // `r` still has an empty body when the failure came before a reply was stored, as in a refused
  // login, and then nothing is logged.
  if (const auto json = JsonCompacto(r.body); !json.empty()) SalvaLog(log, json);
  // The test looks for "Tovanel:" without the blank, because NovoToken prefixes its failures that
  // way: "Tovanel:Sem resposta do Tovanel" passes unchanged, while "HTTP 503" becomes "Tovanel:
  // HTTP 503".
  throw qv::core::AppError(texto.rfind("Tovanel:", 0) == 0 ? texto : "Tovanel: " + texto);
}

// Runs `f` under the common failure rule; `r` is the reply it fills.
template <class F>
auto ComRegraDeFalha(const std::string& log, const qv::platform::HttpResponse& r, F&& f) -> decltype(f()) {
  // `r` is a reference to the caller's variable, which `f` fills while running, so the handlers
  // see whatever reply had arrived when the exception left `f`. Passing it by value would log the
  // empty reply from before the call.
  try {
    return f();
  } catch (const qv::core::AppError& e) {
    FalhaTovanel(log, r, e.Mensagem());
  } catch (const std::exception& e) {
    FalhaTovanel(log, r, e.what());
  }
}

// Never gives an empty text: a transport failure without a description gets a fixed sentence, and
// a reply without a body gets its status, such as "HTTP 503". The refund depends on this, since
// TraduzMensagemDevolucao reads an empty text as a payment already refunded.
std::string TextoDaResposta(const qv::platform::HttpResponse& r) {
  if (r.failure != qv::platform::HttpFailure::None) return r.error.empty() ? "Sem resposta do Tovanel" : r.error;
  return r.body.empty() ? "HTTP " + std::to_string(r.status) : r.body;
}

// The provider's message of a refusal ({"erro":{"mensagem":...}}); a refusal without one is named
// by its status, never shown as a raw page.
std::string ExtraiMensagemErro(const qv::platform::HttpResponse& r) {
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(r.body);
  // The order of the tests matters: operator[] on a const JSON object is undefined for an absent
  // member, so each `contains` has to come before the access it protects. An empty message counts
  // as none and falls to the status sentence.
  if (j.is_object() && j.contains("erro") && j["erro"].is_object() && j["erro"].contains("mensagem") &&
      j["erro"]["mensagem"].is_string() && !j["erro"]["mensagem"].get<std::string>().empty())
    return j["erro"]["mensagem"].get<std::string>();
  return "Requisição recusada pelo provedor Pix (HTTP " + std::to_string(r.status) + ").";
}

// Called inside the failure rule, before any login, so the user gets the message with the
// "Tovanel: " prefix and no request is sent to a relative address.
void SemEndereco(const std::string& baseUrl) {
  if (baseUrl.empty())
    throw qv::core::AppError("endereço do serviço Pix não configurado. Informe [Tovanel] Url em Servicos.ini.");
}

// Sends `pedido` with the bearer token; a transport failure raises its text.
qv::platform::HttpResponse Envia(qv::platform::HttpRequest pedido, const std::string& token) {
  pedido.headers.emplace("Authorization", "Bearer " + token);
  auto r = qv::platform::httpPerform(pedido);
  // Only the transport is judged here. The HTTP status is left to the caller, because 400, 200 and
  // the rest mean different things per request.
  if (r.failure != qv::platform::HttpFailure::None) throw qv::core::AppError(TextoDaResposta(r));
  return r;
}

}  // namespace

TTovanelServicePix::TTovanelServicePix(Acesso acesso) : acesso_(std::move(acesso)) {}

TTovanelServicePix::Acesso TTovanelServicePix::DaEmpresa() {
  Acesso a;
  a.baseUrl = qv::core::ConfiguracaoRedeAtual().tovanelUrl;
  qv::app::TEmpresaConfiguracao cfg;
  // Reads the settings of the logged company, so the access describes that company at this moment;
  // a client built earlier keeps its own copy and has to be rebuilt after a change of company.
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocTODOS);
  a.conta = std::string(qv::text::Apara(cfg.Tovanel().ContaTovanel()));
  a.chave = std::string(qv::text::Apara(cfg.Tovanel().Chave()));
  auto empresa = qv::core::TRegistroClasses::CriaOuGenerica("TEmpresa");
  // A company record that cannot be read leaves the CNPJ empty without an error here.
  if (empresa->Read(std::to_string(qv::core::EmpresaLogada())))
    a.cnpj = qv::text::SoDigitos(empresa->GetCampo("CNPJ").AsString());
  a.pdv = nomeMaquina ? std::string(qv::text::Apara(nomeMaquina())) : std::string();
  // Covers both no installed name and a name of blanks, which the trim above has turned into an
  // empty text.
  if (a.pdv.empty()) a.pdv = QSysInfo::machineHostName().toStdString();
  const auto rede = qv::core::ConfiguracaoRedeAtual();
  a.cnpjFabricante = qv::text::SoDigitos(rede.tovanelCnpjFabricante);
  a.contaFabricante = std::string(qv::text::Apara(rede.tovanelContaFabricante));
  a.chaveFabricante = std::string(qv::text::Apara(rede.tovanelChaveFabricante));
  // The maker's data replace account, key and CNPJ together, after the company's were read. The
  // three go as a set, since the login sends CNPJ and account while the refund path names the key.
  // Address and workstation name stay the same in both cases.
  if (empresaFabricante && empresaFabricante()) {
    a.conta = std::string(qv::text::Apara(rede.tovanelContaFabricante));
    // The maker's Pix key is a setting of its own; an installation without it keeps the account id.
    a.chave = std::string(qv::text::Apara(rede.tovanelChaveFabricante));
    if (a.chave.empty()) a.chave = a.conta;
    a.cnpj = qv::text::SoDigitos(rede.tovanelCnpjFabricante);
  }
  return a;
}

void TTovanelServicePix::SetEmpresaFabricante(std::function<bool()> regra) { empresaFabricante = std::move(regra); }
void TTovanelServicePix::SetNomeMaquina(std::function<std::string()> nome) { nomeMaquina = std::move(nome); }

// Drops the tokens of all accounts, not just those of one client.
void TTovanelServicePix::EsqueceTokens() {
  std::lock_guard l(mutexTokens);
  tokens.clear();
}

TUsuarioLoginPdv TTovanelServicePix::LoginEmpresa() const {
  return TUsuarioLoginPdv(acesso_.cnpj, acesso_.conta, acesso_.pdv, acesso_.chave);
}

TUsuarioLoginPdv TTovanelServicePix::LoginFabricante() const {
  // Same fallback as in DaEmpresa: without a key of its own the maker's account id stands in for
  // it. The workstation name is shared with the company's login.
  return TUsuarioLoginPdv(acesso_.cnpjFabricante, acesso_.contaFabricante, acesso_.pdv,
                          acesso_.chaveFabricante.empty() ? acesso_.contaFabricante : acesso_.chaveFabricante);
}

TTovanelToken TTovanelServicePix::NovoToken(const std::string& baseUrl, const TUsuarioLoginPdv& usuario) {
  try {
    const auto r = qv::platform::httpPerform(Pedido("POST", baseUrl + "usuarios/login-pdv", usuario.ToJsonString()));
    if (r.failure != qv::platform::HttpFailure::None) throw qv::core::AppError(TextoDaResposta(r));
    // Any status but 200 is a refusal here, 201 and 204 included, because the token is read from
    // the body of a 200.
    if (r.status != 200) throw qv::core::AppError("Resultado Erro do Tovanel:" + TextoDaResposta(r));
    return TTovanelToken::FromJson(r.body);
  } catch (const qv::core::AppError& e) {
    // Adds the prefix to whatever failed, transport, status or unreadable reply. FalhaTovanel
    // recognises it and does not add a second one.
    throw qv::core::AppError("Tovanel:" + e.Mensagem());
  } catch (const std::exception& e) {
    throw qv::core::AppError(std::string("Tovanel:") + e.what());
  }
}

std::string TTovanelServicePix::Token() {
  // The separator keeps address and account apart in the key.
  const std::string chave = acesso_.baseUrl + "|" + acesso_.conta;
  {
    std::lock_guard l(mutexTokens);
    if (auto it = tokens.find(chave); it != tokens.end()) {
      // The text is copied out while the lock is held, so a later erase or clear cannot touch what
      // the caller received.
      if (it->second.IsValid()) return it->second.accessToken;
      tokens.erase(it);  // a failed renewal leaves no token behind
    }
  }
  // Runs unlocked, so two threads that both find no token may each log in; the later one
  // overwrites the entry and each still returns the token it obtained.
  auto t = NovoToken(acesso_.baseUrl, LoginEmpresa());
  std::lock_guard l(mutexTokens);
  return (tokens[chave] = std::move(t)).accessToken;
}

std::string TTovanelServicePix::TokenFabricante() { return NovoToken(acesso_.baseUrl, LoginFabricante()).accessToken; }

bool TTovanelServicePix::Devolver(const std::string& transacao, std::string& erro) {
  // `erro` is written only on a refusal; after a success it keeps what the caller had in it.
  const auto t = Devolver(transacao);
  if (t.Cancelada()) return true;
  erro = t.msg;
  return false;
}

TTovanelTransacao TTovanelServicePix::Devolver(const std::string& transacao) {
  qv::platform::HttpResponse r;
  return ComRegraDeFalha("ErrorDevolver_" + transacao, r, [&] {
    SemEndereco(acesso_.baseUrl);
    // The provider takes the refund from the path alone: a DELETE with a body is refused.
    auto pedido = Pedido("DELETE", acesso_.baseUrl + "transacao/" + qv::platform::urlEncode(acesso_.chave) + "/" +
                                       qv::platform::urlEncode(transacao),
                         "");
    pedido.headers.emplace("Authorization", "Bearer " + Token());
    // Performed directly instead of through Envia, which would raise on a transport failure; here
    // that failure has to come back as a `msg`. A failed login in Token still raises.
    const auto resposta = qv::platform::httpPerform(pedido);
    TTovanelTransacao t;
    if (resposta.failure == qv::platform::HttpFailure::None && (resposta.status == 200 || resposta.status == 204)) {
      // Has to match the text TTovanelTransacao::Cancelada compares with, since the bool overload
      // decides success by it.
      t.status = "Cancelada";
    } else if (resposta.failure != qv::platform::HttpFailure::None) {
      // No reply is no refusal: the payment may still be the payer's, so it must not read as
      // "already refunded".
      t.msg = "Tovanel: " + TextoDaResposta(resposta);
    } else {
      // Kept raw, without a prefix, because TraduzMensagemDevolucao parses this text as JSON to
      // find the provider's code.
      t.msg = resposta.body;
    }
    return t;
  });
}

TTovanelServicePix::QrCode TTovanelServicePix::GerarQrCode(const TTovanelInformacao& informacao) {
  return GerarQrCode(informacao.ToJsonString());
}

TTovanelServicePix::QrCode TTovanelServicePix::GerarQrCode(const std::string& informacao) {
  // Parsed only to name the log; the request is sent exactly as received. A text that is no JSON,
  // or a reference that is no string, leaves the log name ending in "ErrorGerarQrCode_".
  const auto pedidoJson = qv::text::JsonExternoOuDescartado<nlohmann::json>(informacao);
  const std::string referencia = pedidoJson.is_object() && pedidoJson.contains("referenciaExterna") &&
                                         pedidoJson["referenciaExterna"].is_string()
                                     ? pedidoJson["referenciaExterna"].get<std::string>()
                                     : std::string();
  const std::string log = "ErrorGerarQrCode_" + referencia;
  qv::platform::HttpResponse r;
  return ComRegraDeFalha(log, r, [&] {
    SemEndereco(acesso_.baseUrl);
    // The token is obtained before anything is sent, and `r` is assigned only once a reply came
    // back, so a failed login leaves it empty for the failure rule.
    r = Envia(Pedido("POST", acesso_.baseUrl + "transacao/gerar-qr-code-pdv", informacao), Token());
    if (r.status == 400) {
      SalvaLog(log, JsonCompacto(r.body));
      throw qv::core::AppError(ExtraiMensagemErro(r));
    }
    if (r.status != 200) return QrCode{};
    auto q = TTovanelQrCode::FromJson(r.body);
    // Set only after FromJson has accepted the body: a 200 that holds no JSON object raises
    // instead of passing for a usable code.
    q.sucesso = true;
    return q;
  });
}

TTovanelServicePix::Transacao TTovanelServicePix::ConsultarTransacao(const std::string& transacao) {
  qv::platform::HttpResponse r;
  return ComRegraDeFalha("ErrorConsultarTransacao_" + transacao, r, [&] {
    SemEndereco(acesso_.baseUrl);
    r = Envia(Pedido("GET",
                     acesso_.baseUrl + "transacao?conta=" + qv::platform::urlEncode(acesso_.chave) +
                         "&transacao=" + qv::platform::urlEncode(transacao),
                     {}),
              Token());
    // Logged before the status is looked at, so a JSON refusal is kept as well as a good answer.
    if (const auto json = JsonCompacto(r.body); !json.empty()) SalvaLog("Transacao_" + transacao, json);
    // An empty transaction is neither approved nor cancelled, so a caller sees no outcome yet
    // rather than an error.
    if (r.status != 200) return Transacao{};
    return TTovanelTransacao::FromJson(r.body);
  });
}

std::vector<TComboTipo> TTovanelServicePix::CarregaCombo(const std::string& lista) {
  qv::platform::HttpResponse r;
  return ComRegraDeFalha("ErrorCarregaCombo", r, [&] {
    SemEndereco(acesso_.baseUrl);
    // `lista` enters the path unencoded, which suits the fixed names passed below. Each list costs
    // a login of its own and leaves the company's kept token alone.
    r = Envia(Pedido("GET", acesso_.baseUrl + "transacao/" + lista, {}), TokenFabricante());
    if (r.status == 400) throw qv::core::AppError(ExtraiMensagemErro(r));
    if (r.status != 200) return std::vector<TComboTipo>{};
    return ListaTiposDeJson(r.body);
  });
}

std::vector<TComboTipo> TTovanelServicePix::CarregaComboDesconto() { return CarregaCombo("combobox-tipo-desconto"); }
std::vector<TComboTipo> TTovanelServicePix::CarregaComboJuros() { return CarregaCombo("combobox-tipo-juros"); }
std::vector<TComboTipo> TTovanelServicePix::CarregaComboMulta() { return CarregaCombo("combobox-tipo-multa"); }
std::vector<TComboTipo> TTovanelServicePix::CarregaComboReducao() { return CarregaCombo("combobox-tipo-reducao"); }

namespace {
// Accepts a member as text or as any other JSON value, so a code sent as "16" or as 16 gives the
// same "16". Absent and null both give an empty text. `j` has to be an object.
std::string TextoJson(const nlohmann::json& j, const char* nome) {
  if (!j.contains(nome) || j[nome].is_null()) return {};
  return j[nome].is_string() ? j[nome].get<std::string>() : j[nome].dump();
}
}  // namespace

std::string TTovanelServicePix::TraduzMensagemDevolucao(const std::string& texto) {
  // The answer is JSON within JSON: `mensagem` is a sentence followed by a second object as text.
  // An empty input is replaced by a refusal of that same shape, so it takes the normal path below
  // and yields "Código: 1 - Duplicidade - Já foi estornado anteriormente."
  const std::string bruto =
      texto.empty() ? R"({"erro":{"mensagem":"Erro na integração:{\"error\":{\"code\":\"1\",\"description\":)"
                      R"(\"Duplicidade - Já foi estornado anteriormente\"}}"}})"
                    : texto;
  const auto fora = qv::text::JsonExternoOuDescartado<nlohmann::json>(bruto);
  if (!fora.is_object() || !fora.contains("erro") || !fora["erro"].is_object()) return bruto;
  const std::string mensagem = TextoJson(fora["erro"], "mensagem");
  const auto abre = mensagem.find('{');
  if (abre == std::string::npos) return bruto;
  // Parses from the first brace to the end, dropping the lead-in "Erro na integração:". Text after
  // the inner object would make it no JSON, and the whole answer is then returned as it came.
  const auto dentro = qv::text::JsonExternoOuDescartado<nlohmann::json>(mensagem.substr(abre));
  if (!dentro.is_object() || !dentro.contains("error") || !dentro["error"].is_object()) return bruto;
  const auto& erro = dentro["error"];
  const std::string codigo = TextoJson(erro, "code");
  // The number serves to recognise code 16; the general message prints the code's own text, so
  // leading zeros would survive there.
  const auto lido = qv::text::LeInteiro<int>(codigo);
  if (!lido) return bruto;
  const int numero = *lido;
  if (numero == 16) return "Código: 16 - Não há saldo suficiente para estornar o pix.";
  return "Código: " + codigo + " - " + TextoJson(erro, "description") + ".";
}

namespace {
std::string HoraSemSeparador(qv::data::Time t) {
  std::string s = t.ToString();  // "hh:nn:ss"
  // Colons are not allowed in Windows file names: "14:05:09" becomes "140509".
  std::erase(s, ':');
  return s;
}
}  // namespace

std::string NomeParaArquivo(const std::string& nome) {
  std::string r;
  // Read as unsigned char because isalnum is undefined for negative values, which UTF-8 bytes
  // would be on platforms with a signed char; the test against 0x80 needs it too.
  for (unsigned char c : nome) {
    // Bytes of multi-byte UTF-8 characters are the accented letters of the names.
    const bool vale = std::isalnum(c) || c >= 0x80 || c == ' ' || c == '-' || c == '_' || c == '.';
    r += vale ? static_cast<char>(c) : '_';
  }
  return r;
}

std::filesystem::path GravaLogDevolucao(const std::string& transferencia, const std::string& mensagem,
                                        const std::string& usuario, qv::data::DateTime quando) {
  const auto pasta = qv::os::InstallRoot::Log() / "Pix";
  std::error_code ec;
  std::filesystem::create_directories(pasta, ec);
  // For user "Caixa 1" on 9 March 2026 at 14:05:09 the name is
  // "TDevolucao_pix_09032026140509_Caixa 1.json".
  const auto arquivo = pasta / ("TDevolucao_pix_" + quando.GetDate().Formata("ddmmyyyy") +
                                HoraSemSeparador(quando.GetTime()) + "_" + NomeParaArquivo(usuario) + ".json");
  // Two CRLF-ended parts, the transfer's JSON and then the message, so the file as a whole is not
  // one JSON document despite its extension.
  qv::text::GravaInteiro(arquivo, transferencia + "\r\n" + mensagem + "\r\n");
  return arquivo;
}

void CancelaOperacaoTovanel(const std::string& transferencia) {
  // Transfer, authorization and client are checked in this order before anything reaches the
  // provider, so a refusal here leaves no refund attempt and no log.
  if (std::string(qv::text::Apara(transferencia)).empty()) throw qv::core::AppError("Transferência não informada");
  const auto t = TTransferenciaBancariaTovanel::FromJson(transferencia);
  const std::string autorizacao(qv::text::Apara(t.Autorizacao));
  if (autorizacao.empty()) throw qv::core::AppError("Autorização não informada");
  // Works through the IDevolucaoPix interface, so the refund client can be exchanged without
  // changing this function; a null one means refunds are not configured.
  auto cliente = CriaDevolucaoPix();
  if (!cliente) throw qv::core::AppError("Erro ao estorna pix! ", "Devolução de Pix não configurada.");
  std::string erro;
  // A failure raised by the client, such as a refused login, passes straight through and skips the
  // translation and the refund log below, which serve answers returned in `erro`.
  if (cliente->Devolver(autorizacao, erro)) return;
  const std::string mensagem = TTovanelServicePix::TraduzMensagemDevolucao(erro);
  qv::core::TClasseBase usuario("TUsuario");
  // The user is read only after a refusal, to name the log; an unknown user gives an empty name
  // and does not stop the log.
  const std::string nome =
      usuario.Read(std::to_string(qv::core::UsuarioLogado())) ? usuario.GetCampo("NOME").AsString() : std::string();
  // Written before the throw so the refusal stays on record whatever the caller does with the
  // exception. The transfer is serialized again from the parsed record, so members it does not
  // know are absent from the log.
  GravaLogDevolucao(t.ToJson(), mensagem, nome, qv::data::DateTime::Agora());
  throw qv::core::AppError(mensagem);
}

}  // namespace qv::finance
