#pragma once
// The OAuth2 client-credentials token of a bank client: asked of the bank's token endpoint with the
// beneficiary's client id and secret, kept with its expiry and reused until then. The host can hand over or
// keep tokens through the component's OnAntesAutenticar and OnDepoisAutenticar. Credentials and tokens never
// reach the log in the clear.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engines/core/DFeConversao.h"
#include "platform/data/DateTime.h"

namespace qv::boleto {

class THTTPSend;
class TMotorBoleto;

enum class TpAuthorizationType : std::uint8_t { atNoAuth, atBearer };

struct TParams {
  std::string prName;
  std::string PrValue;
};

class TOAuth {
 public:
  TOAuth(THTTPSend& AHTTPSend, TMotorBoleto& ABoleto);

  // Raises "Método de Autenticação inválido. URL não definida!" when empty.
  const std::string& URL() const;
  void SetURL(std::string_view v) { fURL = std::string(v); }
  std::string ContentType() const { return fContentType.empty() ? "application/x-www-form-urlencoded" : fContentType; }
  void SetContentType(std::string_view v) { fContentType = std::string(v); }
  std::string GrantType() const { return fGrantType.empty() ? "client_credentials" : fGrantType; }
  void SetGrantType(std::string_view v) { fGrantType = std::string(v); }
  // Each raises "... não Informado" when empty.
  const std::string& Scope() const;
  void SetScope(std::string_view v) { fScope = std::string(v); }
  const std::string& ClientID() const;
  void SetClientID(std::string_view v) { fClientID = std::string(v); }
  const std::string& ClientSecret() const;
  void SetClientSecret(std::string_view v) { fClientSecret = std::string(v); }
  dfeConversao::TpcnTipoAmbiente Ambiente;
  bool Payload = false;
  std::string ParamsOAuth;
  TpAuthorizationType AuthorizationType = TpAuthorizationType::atBearer;

  const std::string& Token() const { return fToken; }
  qv::data::DateTime Expire() const { return fExpire; }
  const std::string& ErroComunicacao() const { return fErroComunicacao; }

  TOAuth& AddHeaderParam(std::string_view nome, std::string_view valor);
  void ClearHeaderParams() { fHeaderParams.clear(); }

  // True when a usable token is at hand: the one kept while it has not expired, else a new one; a failure
  // raises "Falha na Autenticação: ...".
  bool GerarToken();
  void DoLog(const std::string& texto);

  // The token endpoint's answer of `status`: the token and its expiry, or the failure in ErroComunicacao().
  void ProcessarResposta(int status, const std::string& corpo);

  // The current moment; tests set it to step over an expiry.
  std::function<qv::data::DateTime()> Relogio = [] { return qv::data::DateTime::Agora(); };

 private:
  bool Autenticar(const std::string& credenciais);

  THTTPSend& fHTTPSend;
  TMotorBoleto& fBoleto;
  std::string fURL, fContentType, fGrantType, fScope, fClientID, fClientSecret;
  std::string fToken;
  qv::data::DateTime fExpire;
  std::string fErroComunicacao;
  std::vector<TParams> fHeaderParams;
};

// Milliseconds since the day 0 of the dates, and back: expiries are worked out on them.
std::int64_t MsDesdeZero(qv::data::DateTime d);
qv::data::DateTime DeMs(std::int64_t ms);

}  // namespace qv::boleto
