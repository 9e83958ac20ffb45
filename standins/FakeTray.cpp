#include "standins/FakeTray.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace qvfakes {

using nlohmann::json;

namespace {

std::string Decodifica(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
               std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// name=value pairs of a form body or a raw query, decoded, in order.
std::vector<std::pair<std::string, std::string>> Pares(const std::string& texto) {
  std::vector<std::pair<std::string, std::string>> r;
  std::size_t i = 0;
  while (i <= texto.size() && !texto.empty()) {
    const auto fim = std::min(texto.find('&', i), texto.size());
    const std::string par = texto.substr(i, fim - i);
    const auto eq = par.find('=');
    if (!par.empty()) r.emplace_back(Decodifica(par.substr(0, eq)), eq == std::string::npos ? "" : Decodifica(par.substr(eq + 1)));
    if (fim >= texto.size()) break;
    i = fim + 1;
  }
  return r;
}

std::string Valor(const std::vector<std::pair<std::string, std::string>>& pares, const std::string& nome) {
  for (const auto& [n, v] : pares)
    if (n == nome) return v;
  return {};
}

// A SAX reader that keeps every top-level member, repeated names included: the payment document
// repeats "Payment" once per line, which a DOM parser folds into the last one.
class MembrosRepetidos : public nlohmann::json_sax<json> {
 public:
  std::vector<std::pair<std::string, json>> membros;

  bool null() override { return valor(nullptr); }
  bool boolean(bool v) override { return valor(v); }
  bool number_integer(number_integer_t v) override { return valor(v); }
  bool number_unsigned(number_unsigned_t v) override { return valor(v); }
  bool number_float(number_float_t v, const string_t&) override { return valor(v); }
  bool string(string_t& v) override { return valor(v); }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return abre(json::object()); }
  bool start_array(std::size_t) override { return abre(json::array()); }
  bool end_object() override { return fecha(); }
  bool end_array() override { return fecha(); }
  bool key(string_t& k) override {
    chave_ = k;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  // The values being built: pilha_[0] stands for the top-level object itself.
  std::vector<json> pilha_;
  std::vector<std::string> chaves_;
  std::string chave_;

  void coloca(json v) {
    if (pilha_.size() == 1) {
      membros.emplace_back(chave_, std::move(v));
    } else if (pilha_.back().is_array()) {
      pilha_.back().push_back(std::move(v));
    } else {
      pilha_.back()[chave_] = std::move(v);
    }
  }
  bool valor(json v) {
    if (pilha_.empty()) return false;
    coloca(std::move(v));
    return true;
  }
  bool abre(json v) {
    if (!pilha_.empty()) chaves_.push_back(chave_);
    pilha_.push_back(std::move(v));
    return true;
  }
  bool fecha() {
    json v = std::move(pilha_.back());
    pilha_.pop_back();
    if (pilha_.empty()) return true;
    chave_ = chaves_.back();
    chaves_.pop_back();
    coloca(std::move(v));
    return true;
  }
};

struct Script {
  int vezes = 0, status = 0;
  std::string corpo;
  int depois = 0;
};
struct Atraso {
  int vezes = 0, ms = 0, depois = 0;
};

}  // namespace

struct FakeTray::Estado {
  std::string prefixo;
  mutable std::mutex m;
  std::vector<std::array<std::string, 3>> credenciais;
  std::vector<std::string> tokens;
  int recusas = 0;
  bool idTexto = false;
  std::map<std::string, Script> scripts;
  std::map<std::string, Atraso> atrasos;
  std::vector<Requisicao> journal;
  std::vector<Categoria> categorias;
  std::map<int, std::string> produtos;
  std::map<std::string, int> statuses;
  std::map<int, json> pedidos;  // id -> the Order object
  int proximo = 1000;

  json Id(int id) const { return idTexto ? json(std::to_string(id)) : json(id); }
};

std::string FakeTray::Requisicao::cabecalho(const std::string& nome) const {
  for (const auto& [n, v] : cabecalhos) {
    if (n.size() != nome.size()) continue;
    bool igual = true;
    for (std::size_t i = 0; i < n.size() && igual; ++i)
      igual = std::tolower(static_cast<unsigned char>(n[i])) == std::tolower(static_cast<unsigned char>(nome[i]));
    if (igual) return v;
  }
  return {};
}

FakeTray::FakeTray(std::string prefixo) : e_(std::make_unique<Estado>()) {
  e_->prefixo = std::move(prefixo);
  auto responde = [](httplib::Response& res, int status, const json& corpo) {
    res.status = status;
    res.set_content(corpo.dump(), "application/json");
  };

  // A shopper's purchase in the store's front (no token: the store is public): the product as the
  // platform holds it, found by its name, bought in the quantity asked by the customer given, with
  // the freight asked; the platform keeps the order as its complete-order document.
  auto compra = [this, responde](const httplib::Request& req, httplib::Response& res) {
    Estado& e = *e_;
    const json pedido = json::parse(req.body, nullptr, false);
    if (!pedido.is_object() || !pedido.contains("produto") || !pedido["produto"].is_string() ||
        !pedido.contains("quantidade") || !pedido["quantidade"].is_number() || !pedido.contains("cliente") ||
        !pedido["cliente"].is_object())
      return responde(res, 400, {{"causes", {"Invalid data."}}});
    std::lock_guard lock(e.m);
    for (const auto& [pid, corpo] : e.produtos) {
      const json doc = json::parse(corpo, nullptr, false);
      const json p = doc.is_object() ? doc.value("Product", json::object()) : json::object();
      if (p.value("name", std::string()) != pedido["produto"].get<std::string>()) continue;
      const double quantidade = pedido["quantidade"].get<double>();
      const double preco = p.value("price", 0.0);
      const double frete = pedido.value("frete", 0.0);
      // The store rounds each total to the cent.
      auto centavos = [](double v) { return std::round(v * 100) / 100; };
      const double parcial = centavos(preco * quantidade);
      // The store's clock, Brasília time.
      const auto agora = std::chrono::system_clock::now() - std::chrono::hours(3);
      const std::time_t t = std::chrono::system_clock::to_time_t(agora);
      std::tm tm{};
      gmtime_r(&t, &tm);
      char dia[11], hora[9];
      std::strftime(dia, sizeof dia, "%Y-%m-%d", &tm);
      std::strftime(hora, sizeof hora, "%H:%M:%S", &tm);
      const int id = ++e.proximo;
      const int cliente = ++e.proximo;
      json c = pedido["cliente"];
      c["id"] = std::to_string(cliente);
      for (const char* n : {"birth_date", "rg", "cnpj", "cpf", "nickname", "cellphone", "phone", "complement",
                            "state_inscription", "company_name", "email", "zip_code", "number", "neighborhood",
                            "city", "state", "address", "name"})
        if (!c.contains(n)) c[n] = "";
      if (c["birth_date"] == "") c["birth_date"] = "0000-00-00";
      c["gender"] = c.value("gender", "0");
      c["country"] = c.value("country", "Brasil");
      c["CustomerAddresses"] = json::array();
      json vendido{{"name", p.value("name", std::string())},
                   {"original_name", p.value("name", std::string())},
                   {"price", json(preco).dump()},
                   {"cost_price", json(p.value("cost_price", 0.0)).dump()},
                   {"quantity", json(quantidade).dump()},
                   {"weight", json(p.value("weight", 0.0)).dump()},
                   {"ncm", p.value("ncm", std::string())},
                   {"ean", p.value("ean", std::string())},
                   {"reference", p.value("reference", std::string())},
                   {"product_id", std::to_string(pid)}};
      const std::string data(dia);
      json o{{"id", std::to_string(id)}, {"date", data}, {"hour", std::string(hora)},
             {"partial_total", json(parcial).dump()}, {"taxes", "0.00"}, {"discount", "0.00"},
             {"shipment_value", json(frete).dump()}, {"total", json(centavos(parcial + frete)).dump()},
             {"payment_method", "Pix"}, {"payment_form", "Pix"}, {"payment_date", data},
             {"estimated_delivery_date", "0000-00-00"}, {"modified", data + " " + hora},
             {"store_note", ""}, {"customer_note", ""}, {"has_invoice", "0"}, {"has_payment", "0"},
             {"has_shipment", "0"}, {"customer_id", std::to_string(cliente)},
             // A new order of the store waits for its payment: the store's own first status.
             {"OrderStatus", {{"id", "1"}, {"default", "1"}, {"type", "open"}, {"status", "AGUARDANDO PAGAMENTO"}}},
             {"Customer", c}, {"ProductsSold", json::array({{{"ProductsSold", vendido}}})},
             {"Payment", json::array()}, {"OrderInvoice", json::array()}};
      e.pedidos[id] = o;
      return responde(res, 201, {{"id", id}, {"Order", o}});
    }
    responde(res, 404, {{"causes", {"Produto não encontrado na loja."}}});
  };

  // Everything goes through one handler: the journal first, then authentication, then the route.
  // The store's front lists what is on sale: every published product by the name a purchase asks
  // for, with its price.
  auto vitrine = [this, responde](httplib::Response& res) {
    Estado& e = *e_;
    std::lock_guard lock(e.m);
    json lista = json::array();
    for (const auto& [pid, corpo] : e.produtos) {
      const json doc = json::parse(corpo, nullptr, false);
      const json p = doc.is_object() ? doc.value("Product", json::object()) : json::object();
      if (!p.is_object() || !p.contains("name")) continue;
      lista.push_back({{"produto", p.value("name", std::string())}, {"preco", p.value("price", 0.0)}});
    }
    responde(res, 200, {{"produtos", lista}});
  };

  auto atende = [this, responde, compra, vitrine](const httplib::Request& req, httplib::Response& res) {
    Estado& e = *e_;
    std::string caminho = req.path;
    std::string rota;
    Script script;
    int atraso = 0;
    {
      std::lock_guard lock(e.m);
      Requisicao r;
      r.metodo = req.method;
      r.caminho = caminho;
      const auto q = req.target.find('?');
      r.query = q == std::string::npos ? std::string() : req.target.substr(q + 1);
      r.corpo = req.body;
      for (const auto& [n, v] : req.headers) r.cabecalhos.emplace(n, v);
      e.journal.push_back(std::move(r));
    }
    if (req.method == "POST" && caminho == "/loja/compra") return compra(req, res);
    if (req.method == "GET" && caminho == "/loja/produtos") return vitrine(res);
    if (caminho.rfind(e.prefixo, 0) != 0) return responde(res, 404, {{"causes", {"Not found"}}});
    caminho = caminho.substr(e.prefixo.size());
    const auto q = req.target.find('?');
    const auto query = Pares(q == std::string::npos ? std::string() : req.target.substr(q + 1));

    if (req.method == "POST" && caminho == "/auth") {
      const auto form = Pares(req.body);
      std::lock_guard lock(e.m);
      bool aceita = false;
      for (const auto& c : e.credenciais)
        aceita = aceita || (Valor(form, "consumer_key") == c[0] && Valor(form, "consumer_secret") == c[1] &&
                            Valor(form, "code") == c[2]);
      if (e.recusas > 0) {
        --e.recusas;
        aceita = false;
      }
      if (!aceita) return responde(res, 401, {{"causes", {"Invalid credentials"}}, {"code", 401}});
      const std::string token = "tok" + std::to_string(e.tokens.size() + 1) + "x" + std::to_string(e.proximo * 7919 % 100003);
      e.tokens.push_back(token);
      // In the platform's own member order.
      res.status = 201;
      res.set_content(R"({"message":"Created","code":201,"access_token":")" + token + R"(","refresh_token":"ref)" +
                          token + R"(","date_expiration_access_token":"2030-01-01 00:00:00"})",
                      "application/json");
      return;
    }

    // The route's name without its ids.
    std::vector<std::string> partes;
    {
      std::stringstream ss(caminho);
      for (std::string p; std::getline(ss, p, '/');)
        if (!p.empty()) partes.push_back(p);
    }
    auto numero = [](const std::string& s) { return !s.empty() && std::all_of(s.begin(), s.end(), ::isdigit); };
    int id = 0;
    std::string nome = req.method + " ";
    for (const auto& p : partes) {
      if (numero(p)) id = std::stoi(p);
      else nome += "/" + p;
    }
    rota = nome;
    {
      std::lock_guard lock(e.m);
      const std::string token = Valor(query, "access_token");
      if (std::find(e.tokens.begin(), e.tokens.end(), token) == e.tokens.end() || token.empty())
        return responde(res, 401, {{"causes", {"Token inválido"}}});
      if (auto it = e.atrasos.find(rota); it != e.atrasos.end() && it->second.vezes > 0) {
        if (it->second.depois > 0) {
          --it->second.depois;
        } else {
          --it->second.vezes;
          atraso = it->second.ms;
        }
      }
      if (auto it = e.scripts.find(rota); it != e.scripts.end() && it->second.vezes > 0) {
        if (it->second.depois > 0) {
          --it->second.depois;
        } else {
          --it->second.vezes;
          script = it->second;
        }
      }
    }
    if (atraso > 0) std::this_thread::sleep_for(std::chrono::milliseconds(atraso));
    if (script.status > 0) {
      res.status = script.status;
      res.set_content(script.corpo, "application/json");
      return;
    }

    std::lock_guard lock(e.m);
    const json corpo = json::parse(req.body, nullptr, false);
    if (rota == "POST /categories") {
      if (!corpo.is_object() || !corpo.contains("Category")) return responde(res, 400, {{"causes", {"Invalid data."}}});
      const auto& c = corpo["Category"];
      Categoria cat{++e.proximo, c.value("name", std::string()), c.value("parent_id", 0)};
      e.categorias.push_back(cat);
      return responde(res, 201, {{"message", "Created"}, {"id", e.Id(cat.id)}});
    }
    if (rota == "PUT /categories") {
      auto it = std::find_if(e.categorias.begin(), e.categorias.end(), [&](const Categoria& c) { return c.id == id; });
      if (it == e.categorias.end() || !corpo.is_object()) return responde(res, 400, {{"causes", {"Invalid parameter id."}}});
      it->nome = corpo["Category"].value("name", it->nome);
      if (corpo["Category"].contains("parent_id")) it->parent = corpo["Category"]["parent_id"].get<int>();
      return responde(res, 200, {{"message", "Saved"}, {"id", e.Id(id)}});
    }
    if (rota == "POST /products") {
      if (!corpo.is_object() || !corpo.contains("Product")) return responde(res, 400, {{"causes", {"Invalid data."}}});
      e.produtos[++e.proximo] = req.body;
      return responde(res, 201, {{"message", "Created"}, {"id", e.Id(e.proximo)}});
    }
    if (rota == "PUT /products" || rota == "DELETE /products") {
      if (!e.produtos.count(id)) return responde(res, 404, {{"causes", {"Invalid parameter id."}}});
      if (rota == "DELETE /products") e.produtos.erase(id);
      else e.produtos[id] = req.body;
      return responde(res, 200, {{"message", rota == "DELETE /products" ? "Deleted" : "Saved"}, {"id", e.Id(id)}});
    }
    if (rota == "POST /orders/statuses") {
      if (!corpo.is_object() || !corpo.contains("OrderStatus")) return responde(res, 400, {{"causes", {"Invalid data."}}});
      const std::string s = corpo["OrderStatus"].value("status", std::string());
      if (e.statuses.count(s))
        return responde(res, 400, {{"causes", {{"OrderStatus", {{"status", {"This value has already been taken."}}}}}}});
      e.statuses[s] = ++e.proximo;
      return responde(res, 201, {{"message", "Created"}, {"id", e.Id(e.proximo)}});
    }
    if (rota == "GET /orders") {
      int statusFiltro = -1;
      if (const auto s = Valor(query, "status"); !s.empty()) statusFiltro = e.statuses.count(s) ? e.statuses[s] : 0;
      const std::string modified = Valor(query, "modified");
      const auto virgula = modified.find(',');
      const std::string customer = Valor(query, "customer_id"), idFiltro = Valor(query, "id");
      std::vector<json> lista;
      for (const auto& [pid, o] : e.pedidos) {
        if (!idFiltro.empty() && idFiltro != std::to_string(pid)) continue;
        if (!customer.empty() && customer != o.value("customer_id", json()).dump() &&
            json(customer) != o.value("customer_id", json()))
          continue;
        if (statusFiltro >= 0) {
          const auto& st = o.value("OrderStatus", json());
          if (!st.is_object() || st.value("id", json()) != json(statusFiltro)) continue;
        }
        if (virgula != std::string::npos) {
          const std::string m = o.value("modified", std::string());
          if (m < modified.substr(0, virgula) || m > modified.substr(virgula + 1)) continue;
        }
        json l = o;
        for (const char* n : {"Customer", "ProductsSold", "Payment", "OrderInvoice"}) l.erase(n);
        lista.push_back({{"Order", l}});
      }
      const int limit = std::max(1, std::atoi(Valor(query, "limit").c_str()));
      const int page = std::max(1, std::atoi(Valor(query, "page").c_str()));
      json pagina = json::array();
      for (std::size_t i = static_cast<std::size_t>((page - 1) * limit);
           i < lista.size() && i < static_cast<std::size_t>(page * limit); ++i)
        pagina.push_back(lista[i]);
      return responde(res, 200, {{"paging", {{"total", lista.size()}, {"page", page}, {"limit", limit}}},
                                 {"Orders", pagina}});
    }
    if (rota == "GET /orders/complete") {
      if (!e.pedidos.count(id)) return responde(res, 404, {{"causes", {"Invalid parameter id."}}});
      return responde(res, 200, {{"Order", e.pedidos[id]}});
    }
    if (rota == "PUT /orders") {
      if (!e.pedidos.count(id) || !corpo.is_object()) return responde(res, 404, {{"causes", {"Invalid parameter id."}}});
      auto& o = e.pedidos[id];
      const auto& u = corpo.value("Order", json::object());
      if (u.contains("status_id")) {
        // Only a status the store has.
        bool existe = false;
        for (const auto& [n, sid] : e.statuses) existe = existe || json(sid) == u["status_id"];
        if (!existe) return responde(res, 400, {{"causes", {"Invalid status_id."}}});
        o["OrderStatus"] = {{"id", u["status_id"]}};
      }
      if (u.contains("sending_code")) o["sending_code"] = u["sending_code"];
      if (u.contains("sending_date")) o["sending_date"] = u["sending_date"];
      return responde(res, 200, {{"message", "Saved"}, {"id", e.Id(id)}});
    }
    if (rota == "POST /orders/invoices") {
      if (!e.pedidos.count(id) || !corpo.is_object()) return responde(res, 404, {{"causes", {"Invalid parameter id."}}});
      e.pedidos[id]["OrderInvoice"].push_back({{"OrderInvoice", corpo}});
      return responde(res, 201, {{"message", "Created"}, {"id", e.Id(++e.proximo)}});
    }
    if (rota == "POST /payments") {
      MembrosRepetidos sax;
      if (!json::sax_parse(req.body, &sax)) return responde(res, 400, {{"causes", {"Invalid data."}}});
      for (const auto& [n, v] : sax.membros) {
        if (n != "Payment" || !v.is_object()) continue;
        const int pedido = v.value("order_id", 0);
        if (!e.pedidos.count(pedido)) return responde(res, 400, {{"causes", {"Invalid parameter order_id."}}});
        e.pedidos[pedido]["Payment"].push_back({{"Payment", v}});
      }
      return responde(res, 201, {{"message", "Created"}});
    }
    responde(res, 404, {{"causes", {"Not found"}}});
  };
  http_->Get(".*", atende);
  http_->Post(".*", atende);
  http_->Put(".*", atende);
  http_->Delete(".*", atende);
}

FakeTray::~FakeTray() { stop(); }

void FakeTray::aceitaCredenciais(const std::string& k, const std::string& s, const std::string& c) {
  std::lock_guard lock(e_->m);
  e_->credenciais.push_back({k, s, c});
}

void FakeTray::carregaPedidos(const std::string& pasta) {
  std::lock_guard lock(e_->m);
  for (const auto& f : std::filesystem::directory_iterator(pasta)) {
    if (f.path().extension() != ".json") continue;
    std::ifstream in(f.path());
    const json j = json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("Order")) continue;
    const auto& id = j["Order"]["id"];
    e_->pedidos[id.is_string() ? std::stoi(id.get<std::string>()) : id.get<int>()] = j["Order"];
  }
}

void FakeTray::adicionaPedido(const std::string& documento) {
  const json j = json::parse(documento, nullptr, false);
  if (!j.is_object() || !j.contains("Order")) return;
  std::lock_guard lock(e_->m);
  const auto& id = j["Order"]["id"];
  e_->pedidos[id.is_string() ? std::stoi(id.get<std::string>()) : id.get<int>()] = j["Order"];
}

std::string FakeTray::pedido(int id) const {
  std::lock_guard lock(e_->m);
  const auto it = e_->pedidos.find(id);
  return it == e_->pedidos.end() ? std::string() : json{{"Order", it->second}}.dump();
}

std::vector<FakeTray::Requisicao> FakeTray::journal() const {
  std::lock_guard lock(e_->m);
  return e_->journal;
}

void FakeTray::limpaJournal() {
  std::lock_guard lock(e_->m);
  e_->journal.clear();
}

void FakeTray::falha(const std::string& rota, int vezes, int status, const std::string& corpo, int depois) {
  std::lock_guard lock(e_->m);
  e_->scripts[rota] = {vezes, status, corpo, depois};
}

void FakeTray::recusaAutenticacao(int vezes) {
  std::lock_guard lock(e_->m);
  e_->recusas = vezes;
}

void FakeTray::idComoTexto(bool sim) {
  std::lock_guard lock(e_->m);
  e_->idTexto = sim;
}

void FakeTray::atraso(const std::string& rota, int ms, int vezes, int depois) {
  std::lock_guard lock(e_->m);
  e_->atrasos[rota] = {vezes, ms, depois};
}

std::vector<FakeTray::Categoria> FakeTray::categorias() const {
  std::lock_guard lock(e_->m);
  return e_->categorias;
}

std::map<int, std::string> FakeTray::produtos() const {
  std::lock_guard lock(e_->m);
  return e_->produtos;
}

std::vector<std::string> FakeTray::tokens() const {
  std::lock_guard lock(e_->m);
  return e_->tokens;
}

std::vector<std::string> FakeTray::pagamentos(int pedido) const {
  std::lock_guard lock(e_->m);
  std::vector<std::string> r;
  if (auto it = e_->pedidos.find(pedido); it != e_->pedidos.end() && it->second.contains("Payment"))
    for (const auto& p : it->second["Payment"]) r.push_back(p.value("Payment", json()).dump());
  return r;
}

std::vector<std::string> FakeTray::notas(int pedido) const {
  std::lock_guard lock(e_->m);
  std::vector<std::string> r;
  if (auto it = e_->pedidos.find(pedido); it != e_->pedidos.end() && it->second.contains("OrderInvoice"))
    for (const auto& p : it->second["OrderInvoice"]) r.push_back(p.value("OrderInvoice", json()).dump());
  return r;
}

std::map<std::string, int> FakeTray::statuses() const {
  std::lock_guard lock(e_->m);
  return e_->statuses;
}

}  // namespace qvfakes
