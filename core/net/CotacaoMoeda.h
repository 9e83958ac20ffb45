#pragma once
// The day's US dollar rate in reais from the public currency-quotation API ([CotacaoMoeda] Url):
// TServicoCotacaoMoeda sends the GET and answers the JSON text, TControleCotacaoMoeda reads the
// "USD" "bid" out of it. Failures of the service give an empty text (and a log line) and so a rate of 0.

#include <memory>
#include <string>

namespace qv::core {

class TServicoCotacaoMoeda {
 public:
  TServicoCotacaoMoeda();  // address and time limit from the settings
  TServicoCotacaoMoeda(std::string baseUrl, long tempoLimite);
  // GET of base + path; the answer's text when the status is 200 or 201, else empty.
  std::string get(const std::string& caminho);
  std::string getDollar() { return get("/all/USD-BRL"); }

 private:
  std::string baseUrl_;
  long tempoLimite_;
};

// The "USD" "bid" of the service's answer, a number or a number as text; an answer without a readable one
// raises an AppError.
double CotacaoDolarDaResposta(const std::string& texto);

class TControleCotacaoMoeda {
 public:
  TControleCotacaoMoeda();
  explicit TControleCotacaoMoeda(std::unique_ptr<TServicoCotacaoMoeda> servico);
  ~TControleCotacaoMoeda();
  // The bid of the dollar; 0 when the service failed. An answer without a readable "USD"."bid"
  // raises an AppError.
  double getDollar();

 private:
  std::unique_ptr<TServicoCotacaoMoeda> FServico;
};

}  // namespace qv::core
