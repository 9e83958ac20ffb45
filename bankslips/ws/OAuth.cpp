#include "bankslips/ws/OAuth.h"

#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/WebService.h"
#include "bankslips/ws/BoletoWS.h"
#include "bankslips/ws/BoletoWSClass.h"
#include "platform/data/Base64.h"
#include "platform/http/Segredos.h"
#include "platform/text/Inteiro.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace qv::boleto {

namespace {

constexpr std::int64_t kMsDia = 86400000;

bool Nivel(const TMotorBoleto& b, TNivelLog minimo) {
  return static_cast<int>(b.Configuracoes().Arquivos.LogNivel) >= static_cast<int>(minimo);
}

std::string Linhas(const std::vector<std::string>& linhas) {
  std::string s;
  for (const auto& l : linhas) s += "\r\n" + l;
  return s;
}

}  // namespace

std::int64_t MsDesdeZero(qv::data::DateTime d) {
  return static_cast<std::int64_t>(d.GetDate().Serial()) * kMsDia + d.GetTime().Ms();
}

qv::data::DateTime DeMs(std::int64_t ms) {
  return {qv::data::Date::FromSerial(static_cast<std::int32_t>(ms / kMsDia)),
          qv::data::Time::FromMs(static_cast<std::int32_t>(ms % kMsDia))};
}

TOAuth::TOAuth(THTTPSend& AHTTPSend, TMotorBoleto& ABoleto) : fHTTPSend(AHTTPSend), fBoleto(ABoleto) {
  AplicarCertificado(fBoleto, fHTTPSend.Certificado);
  Ambiente = fBoleto.Configuracoes().WebService.Ambiente;
  const TCedenteWS& ws = fBoleto.Cedente().CedenteWS;
  fClientID = ws.ClientID;
  fClientSecret = ws.ClientSecret;
  fScope = ws.Scope;
}

const std::string& TOAuth::URL() const {
  if (fURL.empty()) throw EBoletoWSException("Método de Autenticação inválido. URL não definida!");
  return fURL;
}

const std::string& TOAuth::Scope() const {
  if (fScope.empty()) throw EBoletoWSException("Scope não Informado");
  return fScope;
}

const std::string& TOAuth::ClientID() const {
  if (fClientID.empty()) throw EBoletoWSException("Client_ID não Informado");
  return fClientID;
}

const std::string& TOAuth::ClientSecret() const {
  if (fClientSecret.empty()) throw EBoletoWSException("Client_Secret não Informado");
  return fClientSecret;
}

TOAuth& TOAuth::AddHeaderParam(std::string_view nome, std::string_view valor) {
  fHeaderParams.push_back({std::string(nome), std::string(valor)});
  return *this;
}

void TOAuth::DoLog(const std::string& texto) { GravarLogWS(fBoleto, texto); }

bool TOAuth::GerarToken() {
  // A token is the token service's for one client: a dispatcher made for this send takes the one an earlier
  // send of the component obtained, while it lasts.
  const std::string chave = fURL + "\n" + fClientID + "\n" + fScope;
  if (fBoleto.OnAntesAutenticar) {
    std::string token;
    qv::data::DateTime validade;
    fBoleto.OnAntesAutenticar(token, validade);
    fToken = token;
    fExpire = validade;
  } else if (fToken.empty()) {
    const TMotorBoleto::TTokenWS guardado = fBoleto.TokenGuardado(chave);
    fToken = guardado.token;
    fExpire = guardado.validade;
  }
  bool resultado = false;
  if (!fToken.empty() && fExpire > Relogio()) {
    resultado = true;
  } else {
    const std::string credenciais =
        "Basic " + qv::data::base64::Encode(qv::text::Utf8ParaWindows1252(ClientID() + ":" + ClientSecret()));
    resultado = Autenticar(credenciais);
  }
  if (resultado) fBoleto.GuardaToken(chave, {fToken, fExpire});
  if (fBoleto.OnDepoisAutenticar) fBoleto.OnDepoisAutenticar(fToken, fExpire);
  return resultado;
}

bool TOAuth::Autenticar(const std::string& credenciais) {
  fErroComunicacao.clear();
  fHTTPSend.Headers.clear();
  if (AuthorizationType == TpAuthorizationType::atBearer) fHTTPSend.Headers.push_back("Authorization: " + credenciais);
  for (const TParams& p : fHeaderParams) fHTTPSend.Headers.push_back(p.prName + ": " + p.PrValue);
  fHTTPSend.MimeType = ContentType();
  if (Nivel(fBoleto, TNivelLog::logSimples)) DoLog("Comando Enviar: TOAuth");
  if (Nivel(fBoleto, TNivelLog::logParanoico)) DoLog("Cabeçalho do envio:" + Linhas(fHTTPSend.Headers));
  bool resultado = false;
  try {
    const std::string url = URL();
    if (Payload) {
      if (Nivel(fBoleto, TNivelLog::logSimples)) DoLog("URL: [POST] " + url);
      if (Nivel(fBoleto, TNivelLog::logParanoico)) DoLog("Corpo do envio:" + ParamsOAuth);
      fHTTPSend.Document = qv::text::Utf8ParaWindows1252(ParamsOAuth);
      fHTTPSend.HTTPMethod("POST", url);
    } else {
      if (Nivel(fBoleto, TNivelLog::logSimples)) DoLog("URL: [POST] " + url + "?" + ParamsOAuth);
      fHTTPSend.Document.clear();
      fHTTPSend.HTTPMethod("POST", url + "?" + ParamsOAuth);
    }
    if (fHTTPSend.SocketError != 0 && fHTTPSend.ResultCode == 0)
      throw EBoletoWSException(fHTTPSend.ErroTransporte);
    ProcessarResposta(fHTTPSend.ResultCode, fHTTPSend.Response);
    resultado = true;
  } catch (const std::exception& e) {
    resultado = false;
    fErroComunicacao = e.what();
  }
  if (Nivel(fBoleto, TNivelLog::logParanoico)) {
    DoLog("Cabeçalho da resposta:" + Linhas(fHTTPSend.ResponseHeaders));
    DoLog("Corpo da resposta:" + fHTTPSend.Response);
  }
  if (!fErroComunicacao.empty()) throw EBoletoWSException("Falha na Autenticação: " + fErroComunicacao);
  return resultado;
}

void TOAuth::ProcessarResposta(int status, const std::string& corpo) {
  fToken.clear();
  fExpire = {};
  fErroComunicacao.clear();
  const std::string texto = qv::text::Utf8Valido(corpo) ? corpo : qv::text::Latin1ParaUtf8(corpo);
  const auto json = qv::text::JsonExternoOuDescartado<nlohmann::json>(texto);
  const std::string codigo = "HTTP_Code=" + std::to_string(status);
  if (json.is_discarded() || !json.is_object()) {
    fErroComunicacao = codigo + " Erro=" + texto;
    DoLog("Erro: " + fErroComunicacao);
    return;
  }
  auto textoDe = [&](const char* nome) {
    const auto it = json.find(nome);
    if (it == json.end() || it->is_null()) return std::string();
    return it->is_string() ? it->get<std::string>() : it->dump();
  };
  if (status < 200 || status > 205) {
    std::string descricao = textoDe("error_description");
    if (descricao.empty()) descricao = textoDe("error_title");
    fErroComunicacao = codigo + " Erro=" + descricao;
    if (Nivel(fBoleto, TNivelLog::logSimples)) DoLog("Erro: " + fErroComunicacao);
    return;
  }
  fToken = textoDe("access_token");
  // A token the answer left out would go out as an empty bearer: the exchange failed.
  if (fToken.empty()) {
    fErroComunicacao = codigo + " Erro=access_token ausente";
    if (Nivel(fBoleto, TNivelLog::logSimples)) DoLog("Erro: " + fErroComunicacao);
    return;
  }
  // The expiry as a moment the dates hold (years 1 to 9999): seconds that overflow the milliseconds, or an
  // expiry past the last day, are as unreadable as a text, and the token serves this request only.
  const qv::data::DateTime agora = Relogio();
  const std::optional<std::int64_t> ms = [&]() -> std::optional<std::int64_t> {
    const auto segundos = qv::text::LeInteiro<std::int64_t>(textoDe("expires_in"));
    if (!segundos) return std::nullopt;
    const auto duracao = qv::text::ProdutoExato<std::int64_t>(*segundos, 1000);
    if (!duracao) return std::nullopt;
    const auto fim = qv::text::SomaExata(MsDesdeZero(agora), *duracao);
    static const std::int64_t primeiro = MsDesdeZero({qv::data::Date(1, 1, 1), {}});
    static const std::int64_t ultimo = MsDesdeZero({qv::data::Date(9999, 12, 31), {}}) + kMsDia - 1;
    if (!fim || *fim < primeiro || *fim > ultimo) return std::nullopt;
    return fim;
  }();
  if (!ms) {
    fExpire = agora;  // serves this request only
  } else {
    fExpire = DeMs(*ms);
    if (Nivel(fBoleto, TNivelLog::logSimples)) DoLog("Validade: " + fExpire.ToString());
  }
}

}  // namespace qv::boleto
