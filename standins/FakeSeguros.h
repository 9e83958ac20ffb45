#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "standins/Fakes.h"

namespace qvfakes {

// The four cargo insurers' endorsement services on one loopback server, each under its own prefix:
// - ATM "/rest": POST /Auth with {"usuario","senha","codigoatm"} answers {"Bearer"} (401 with
//   {"Erros"} otherwise); POST /NFE, /CTE, /MDFE with "Authorization: Bearer" and the XML: an
//   endorsement answers 201 {"Averbado":{"DadosSeguro":[{"NumeroAverbacao"}]}}, a cancellation
//   event (tpEvento 110111) 200 {"Averbado":{"Protocolo"}}.
// - FairFax "/fairfax" (production) and "/fairfax-homologacao": POST /v2/averba/{nfe/4.0,cte/3.0,
//   mdfe/3.0} with "Api-Token" and {"raw_xml": "..."} answers 200 {"protocolo"}; 401/422 {"mensagem"}.
// - Porto Seguro "/porto": POST /websys/php/conn.php, multipart; mod=login sets the cookie
//   "portal[ses]" and answers {"success":"1"}; mod=Upload with that cookie and a "file" answers
//   {"success":"1","S":{"P":"1",...},"prot"}.
// - Senig "/senig/wsdl/WebAppAverba.exe/soap/IWebAppAverba": SOAP 1.1 EnviaXMLRet / EnviaXMLCANRet;
//   the return holds, escaped, Senig/Documentos/Documento with Chave, Protocolo and
//   Situacao/(Mensagem, Status).
class FakeSeguros : public HttpFake {
 public:
  enum class Seguradora { ATM, FairFax, Porto, Senig };
  FakeSeguros();

  static constexpr const char* kAtmUsuario = "atm-usuario";
  static constexpr const char* kAtmSenha = "atm-senha";
  static constexpr const char* kAtmCodigo = "4321";
  static constexpr const char* kAtmToken = "eyJhdG0iOiJ0b2tlbi1kZS10ZXN0ZSJ9";
  static constexpr const char* kFairfaxToken = "ffx-token-9f8e7d";
  static constexpr const char* kPortoUsuario = "porto-usuario";
  static constexpr const char* kPortoSenha = "porto-senha";
  static constexpr const char* kPortoSessao = "a1b2c3d4e5";

  // The next document answer of that insurer replaces the usual one (login answers stay).
  void queueAnswer(Seguradora s, int status, std::string body);
  // Senig's next result inside a normal SOAP answer.
  void setSenigResultado(int status, std::string mensagem);
  // Every answer waits this long first.
  void setDelay(int ms) { delayMs_ = ms; }
  int requests(Seguradora s) const;
  // The body (Porto Seguro: the uploaded file), path and headers ("Name: value" lines) of the last document request of that insurer.
  std::string lastBody(Seguradora s) const;
  std::string lastPath(Seguradora s) const;
  std::string lastHeaders(Seguradora s) const;

 private:
  struct Ultimo {
    std::string body, path, headers;
    int count = 0;
  };
  bool proxima(Seguradora s, int& status, std::string& body);  // caller holds mutex_
  void registra(Seguradora s, const void* req);                 // caller holds mutex_
  void espera() const;
  mutable std::mutex mutex_;
  std::map<Seguradora, std::vector<std::pair<int, std::string>>> fila_;
  std::map<Seguradora, Ultimo> ultimo_;
  int senigStatus_ = 100;
  std::string senigMensagem_ = "Averbado com sucesso";
  std::atomic<int> delayMs_{0};
  std::atomic<int> sequencia_{0};
};

// The public currency-quotation API: GET /all/USD-BRL answers {"USD":{"code":"USD","codein":"BRL",
// "bid":"<bid>",...}} with the status set (200 by default).
class FakeCotacaoMoeda : public HttpFake {
 public:
  FakeCotacaoMoeda();
  void setBid(std::string bid);
  void setStatus(int status) { status_ = status; }
  int requests() const { return requests_; }

 private:
  mutable std::mutex mutex_;
  std::string bid_ = "5.1234";
  std::atomic<int> status_{200};
  std::atomic<int> requests_{0};
};

}  // namespace qvfakes
