#pragma once
// The loyalty programme of the maker's web API, as FakeWebApi answers it: customers' balances and
// register counts computed from their movements, the movements, the programme's settings and the
// two product lists (points earned, points to redeem), behind the bearer check.

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qvfakes {

struct FidelidadePessoa {
  long long personId = 0, personCode = 0;
  std::string personName;
  std::string document;  // CPF or CNPJ as registered, with its mask
};

struct FidelidadeMovimento {
  long long id = 0, saleId = 0, personId = 0;
  std::string description, saleDate, expiryDate;
  double value = 0, points = 0;
  bool used = false;
};

struct FidelidadeProduto {
  long long productId = 0, productCode = 0;
  std::string productName, barCode, reference;
};

struct FidelidadeResposta {
  int status = 0;
  std::string body;  // sent as it is (a body that is not JSON included)
};

class FidelidadeWeb {
 public:
  void addPessoa(FidelidadePessoa p);
  void addMovimento(FidelidadeMovimento m);  // id given by the fake when 0
  void addProduto(FidelidadeProduto p);      // the catalogue the lists name
  // The next loyalty requests get these answers, in order, before the route (after the bearer check).
  void queue(std::vector<FidelidadeResposta> answers);
  // A 401 or 403 with an error body for the next `count` requests, whatever their token.
  void refuse(int status, int count, const std::string& message = "Unauthorized");

  std::vector<std::string> requests() const;  // "METHOD target", in order
  std::vector<std::string> bodies() const;    // the bodies of the POSTs that reached a route
  std::vector<FidelidadeMovimento> movimentos() const;
  std::string setting() const;  // the settings as last posted (JSON text)
  std::map<long long, double> pontuam() const;  // point-earning list: productId -> points
  std::map<long long, double> resgate() const;  // redeemable list: productId -> points

  // The company's register, where the programme finds a customer it does not know yet (the
  // development set-up reads the install's database); unset, only the customers added are known.
  std::function<std::optional<FidelidadePessoa>(long long personId)> procuraPessoa;
  // The points the company's sales earned and their reversals took back, as the service reads them from
  // the install's register (public.fidelidade's rows of a customer); unset, only the movements posted.
  std::function<std::vector<FidelidadeMovimento>()> movimentosDasVendas;

  mutable std::mutex m;
  std::vector<FidelidadePessoa> pessoas;
  std::vector<FidelidadeMovimento> movs;
  std::vector<FidelidadeProduto> produtos;
  std::vector<FidelidadeResposta> respostas;
  std::string configuracao = R"({"retention":0,"daysToExpiry":0,"expiry":false,"type":0,"typeWithdraw":0,"valueTo1Point":0,"DiscountNextPurchase":0,"MinValuePurchase":0,"MaxPointsPurchase":0,"productsWithdraw":"","pointConversionTax":0})";
  std::map<long long, double> listaPontua, listaResgate;
  std::vector<std::string> log, posts;
  long long proximoMovimento = 1;
};

}  // namespace qvfakes
