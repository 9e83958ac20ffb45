#pragma once
// The tax-classification service as its client speaks it, on loopback: POST
// /api/v1/public/RegrasFiscais (the rules of a list of products, in groups), POST
// /api/v1/public/EnviaRecebeDados (dispatch on "nomeServico": DESCRPRODUTOS, HISTORICOACESSO,
// ALTERADOS, REMOVEDEVOLVIDOS) and POST /api/v1/public/CadCliente. Every request must carry the
// headers "Login" and "Senha" of the account (401 otherwise). Barcodes come back as 14-digit
// zero-padded GTINs, other codes as they were sent.

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "standins/Fakes.h"

namespace qvfakes {

class FakeImendes : public HttpFake {
 public:
  FakeImendes(std::string login, std::string senha);

  // The rule answered for a product code (the code as the client sent it); codes without a rule
  // are left out of the answer. Codes of equal rules travel in one group.
  struct Regra {
    std::string ncm = "22030000", cest = "03.021.00";
    std::string cstEnt = "70", cstSai = "04", nri = "";
    double aliqPIS = 0, aliqCOFINS = 0;
    std::string ipiCstEnt = "02", ipiCstSai = "52", codenq = "999";
    double aliqIPI = 0;
    double pICMSPDV = 18;
    std::string cst = "060", csosn = "500";
    double reducaobcicms = 0;
    std::string cfopCompra = "1403", cfopVenda = "5405";
  };
  void setRegra(const std::string& codigo, Regra regra);
  // The rule answered for every code that has none of its own.
  void setRegraDeTodos(Regra regra);
  // The lists of the EnviaRecebeDados services, as JSON arrays (text); a service without a list
  // answers its array empty.
  void setLista(const std::string& servico, std::string arrayJson);
  void setDevolvidos(std::string arrayJson);  // "prodDevolvidos" of the returned-products request

  enum class Modo { Normal, Erro500, MensagemOk, Redireciona, NaoJson, Status201 };
  void setModo(Modo m);
  // Each answer waits this long first.
  void setAtraso(int ms) { atrasoMs_ = ms; }
  // The removal of these ids answers 500.
  void recusaRemocao(std::int64_t id);

  struct Pedido {
    std::string caminho, corpo, login, senha, contentType;
  };
  std::vector<Pedido> pedidos() const;
  std::vector<std::int64_t> removidos() const;

 private:
  std::string login_, senha_;
  mutable std::mutex m_;
  std::map<std::string, Regra> regras_;
  std::optional<Regra> regraDeTodos_;
  std::map<std::string, std::string> listas_;
  std::string devolvidos_ = "[]";
  Modo modo_ = Modo::Normal;
  std::atomic<int> atrasoMs_{0};
  std::vector<std::int64_t> recusados_;
  std::vector<std::int64_t> removidos_;
  std::vector<Pedido> pedidos_;
};

}  // namespace qvfakes
