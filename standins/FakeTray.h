#pragma once
// The e-commerce platform's REST API on loopback, under a path prefix of its own: /auth takes the
// form-encoded credentials the test accepted and issues tokens; every other route wants one of
// them in its query. Categories, products and order statuses (names unique) are kept; orders come
// from complete-order fixture files and are listed with the platform's filters and pages. Every
// request is kept in a journal as it arrived, and failures, delays and odd answers can be scripted.
// A shopper buys at POST /loja/compra (outside the API: the store's front) a product as published,
// by its name: {"produto", "quantidade", "frete", "cliente": {the Customer members}}; the answer is
// the order's id and its complete-order document. GET /loja/produtos lists what is on sale: every
// published product's name and price ({"produtos": [{"produto", "preco"}]}).

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "standins/Fakes.h"

namespace qvfakes {

class FakeTray : public HttpFake {
 public:
  explicit FakeTray(std::string prefixo = "/web_api");
  ~FakeTray() override;

  // The credentials /auth accepts (several sets may be accepted).
  void aceitaCredenciais(const std::string& consumerKey, const std::string& consumerSecret, const std::string& code);
  // Complete-order documents ({"Order": {...}}), one per *.json file of the folder.
  void carregaPedidos(const std::string& pasta);
  // One complete-order document ({"Order": {...}}); an order of the same id is replaced.
  void adicionaPedido(const std::string& documento);
  // The order as the platform now holds it ({"Order": {...}}, compact); empty when unknown.
  std::string pedido(int id) const;

  struct Requisicao {
    std::string metodo, caminho, query, corpo;
    std::multimap<std::string, std::string> cabecalhos;
    std::string cabecalho(const std::string& nome) const;  // the first of that name, case ignored
  };
  std::vector<Requisicao> journal() const;
  void limpaJournal();

  // Routes are named "METHOD /path" with the ids left out: "POST /categories", "PUT /categories",
  // "POST /products", "PUT /products", "DELETE /products", "GET /orders", "GET /orders/complete",
  // "PUT /orders", "POST /orders/invoices", "POST /payments", "POST /orders/statuses".
  // After `depois` more requests of the route go through, the next `vezes` (with a valid token)
  // answer `status` with `corpo` as is.
  void falha(const std::string& rota, int vezes, int status, const std::string& corpo, int depois = 0);
  // The next `vezes` authentications answer 401.
  void recusaAutenticacao(int vezes);
  // Created ids answer as strings of digits.
  void idComoTexto(bool sim);
  // After `depois` more requests of the route, the next `vezes` wait `ms` before answering.
  void atraso(const std::string& rota, int ms, int vezes, int depois = 0);

  struct Categoria {
    int id = 0;
    std::string nome;
    int parent = 0;
  };
  std::vector<Categoria> categorias() const;
  // The products' bodies as received, by id.
  std::map<int, std::string> produtos() const;
  std::vector<std::string> tokens() const;
  // The payment lines received for an order, in order (each a compact JSON object).
  std::vector<std::string> pagamentos(int pedido) const;
  std::vector<std::string> notas(int pedido) const;
  // Registered statuses: name -> id.
  std::map<std::string, int> statuses() const;

 private:
  struct Estado;
  std::unique_ptr<Estado> e_;
};

}  // namespace qvfakes
