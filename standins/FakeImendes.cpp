#include "standins/FakeImendes.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

namespace qvfakes {

namespace {

using Json = nlohmann::ordered_json;

void responde(httplib::Response& res, int status, const Json& corpo) {
  res.status = status;
  res.set_content(corpo.dump(), "application/json");
}

// Barcodes (8 digits or more) come back as 14-digit GTINs; keys and codes as they came.
std::string codigoDevolvido(const std::string& c) {
  if (c.size() >= 8 && c.size() < 14) return std::string(14 - c.size(), '0') + c;
  return c;
}

Json regraJson(const FakeImendes::Regra& r) {
  Json j;
  j["ncm"] = r.ncm;
  j["cest"] = r.cest;
  j["piscofins"] = {{"cstEnt", r.cstEnt}, {"cstSai", r.cstSai}, {"aliqPIS", r.aliqPIS}, {"aliqCOFINS", r.aliqCOFINS},
                    {"nri", r.nri}};
  j["ipi"] = {{"cstEnt", r.ipiCstEnt}, {"cstSai", r.ipiCstSai}, {"aliqIPI", r.aliqIPI}, {"codenq", r.codenq}};
  j["regra"] = Json::array({Json{{"pICMSPDV", r.pICMSPDV},
                                 {"cst", r.cst},
                                 {"csosn", r.csosn},
                                 {"reducaobcicms", r.reducaobcicms},
                                 {"cfopCompra", r.cfopCompra},
                                 {"cfopVenda", r.cfopVenda}}});
  return j;
}

}  // namespace

FakeImendes::FakeImendes(std::string login, std::string senha) : login_(std::move(login)), senha_(std::move(senha)) {
  // The steps every path shares; false when the answer was already given.
  const auto prelude = [this](const httplib::Request& req, httplib::Response& res) {
    if (const int ms = atrasoMs_.load(); ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    std::lock_guard l(m_);
    pedidos_.push_back({req.path, req.body, req.get_header_value("Login"), req.get_header_value("Senha"),
                        req.get_header_value("Content-Type")});
    if (req.get_header_value("Login") != login_ || req.get_header_value("Senha") != senha_) {
      responde(res, 401, {{"mensagem", "Login ou senha inválidos"}});
      return false;
    }
    switch (modo_) {
      case Modo::Erro500:
        responde(res, 500, {{"Message", "An error has occurred."}});
        return false;
      case Modo::NaoJson:
        res.status = 200;
        res.set_content("<html><body>Service Unavailable</body></html>", "text/html");
        return false;
      case Modo::Redireciona:
        // Once: the follow-up request reaches the real answer.
        modo_ = Modo::Normal;
        res.status = 302;
        res.set_header("Location", req.path);
        return false;
      default:
        return true;
    }
  };

  http_->Post("/api/v1/public/RegrasFiscais", [this, prelude](const httplib::Request& req, httplib::Response& res) {
    if (!prelude(req, res)) return;
    const auto corpo = Json::parse(req.body, nullptr, false);
    if (!corpo.is_object() || !corpo.contains("produto") || !corpo["produto"].is_array()) {
      responde(res, 400, {{"mensagem", "Requisição inválida"}});
      return;
    }
    std::lock_guard l(m_);
    Json resposta;
    resposta["cabecalho"] = {{"sugestao", ""}, {"mensagem", modo_ == Modo::MensagemOk ? "ok" : "OK"}};
    // One group per distinct rule, in the order first asked for.
    std::vector<std::pair<std::string, Json>> grupos;
    for (const auto& p : corpo["produto"]) {
      const std::string codigo = p.is_object() ? p.value("codigo", "") : "";
      const auto r = regras_.find(codigo);
      if (r == regras_.end() && !regraDeTodos_) continue;
      const auto g = regraJson(r == regras_.end() ? *regraDeTodos_ : r->second);
      const auto chave = g.dump();
      auto it = std::find_if(grupos.begin(), grupos.end(), [&](const auto& x) { return x.first == chave; });
      if (it == grupos.end()) {
        grupos.emplace_back(chave, Json{{"produto", Json::array()}});
        it = grupos.end() - 1;
        for (const auto& [k, v] : g.items()) it->second[k] = v;
      }
      it->second["produto"].push_back(codigoDevolvido(codigo));
    }
    resposta["grupo"] = Json::array();
    for (auto& [_, g] : grupos) resposta["grupo"].push_back(std::move(g));
    responde(res, modo_ == Modo::Status201 ? 201 : 200, resposta);
  });

  http_->Post("/api/v1/public/EnviaRecebeDados", [this, prelude](const httplib::Request& req, httplib::Response& res) {
    if (!prelude(req, res)) return;
    const auto corpo = Json::parse(req.body, nullptr, false);
    const std::string servico = corpo.is_object() ? corpo.value("nomeServico", "") : "";
    const std::string dados = corpo.is_object() ? corpo.value("dados", "") : "";
    std::lock_guard l(m_);
    const int ok = modo_ == Modo::Status201 ? 201 : 200;
    const auto lista = [&](const std::string& nome) {
      const auto it = listas_.find(nome);
      return Json::parse(it == listas_.end() ? "[]" : it->second);
    };
    if (servico == "DESCRPRODUTOS") {
      responde(res, ok, {{"produto", lista(servico)}});
    } else if (servico == "HISTORICOACESSO") {
      responde(res, ok, {{"detalhes", lista(servico)}, {"prodDevolvidos", Json::parse(devolvidos_)}});
    } else if (servico == "ALTERADOS") {
      responde(res, ok, {{"produto", lista(servico)}});
    } else if (servico == "REMOVEDEVOLVIDOS") {
      // "dados" is itself JSON text: {"cnpj":..., "produtos":[{"id":n}]}.
      const auto interno = Json::parse(dados, nullptr, false);
      if (!interno.is_object() || !interno.contains("produtos") || !interno["produtos"].is_array() ||
          interno["produtos"].empty() || !interno["produtos"][0].contains("id") ||
          !interno["produtos"][0]["id"].is_number_integer()) {
        responde(res, 400, {{"mensagem", "dados inválidos"}});
        return;
      }
      const auto id = interno["produtos"][0]["id"].get<std::int64_t>();
      if (std::find(recusados_.begin(), recusados_.end(), id) != recusados_.end()) {
        responde(res, 500, {{"mensagem", "Falha ao remover"}});
        return;
      }
      removidos_.push_back(id);
      // The removed entry leaves the list.
      auto dev = Json::parse(devolvidos_);
      Json resto = Json::array();
      for (const auto& e : dev)
        if (!(e.contains("id") && e["id"] == id)) resto.push_back(e);
      devolvidos_ = resto.dump();
      responde(res, ok, {{"mensagem", "OK"}});
    } else {
      responde(res, 400, {{"mensagem", "Serviço desconhecido"}});
    }
  });

  http_->Post("/api/v1/public/CadCliente", [this, prelude](const httplib::Request& req, httplib::Response& res) {
    if (!prelude(req, res)) return;
    const auto corpo = Json::parse(req.body, nullptr, false);
    if (!corpo.is_object() || corpo.value("cnpjcpf", "").empty()) {
      responde(res, 400, {{"mensagem", "cnpjcpf obrigatório"}});
      return;
    }
    std::lock_guard l(m_);
    responde(res, modo_ == Modo::Status201 ? 201 : 200, {{"mensagem", "Cliente cadastrado"}});
  });
}

void FakeImendes::setRegra(const std::string& codigo, Regra regra) {
  std::lock_guard l(m_);
  regras_[codigo] = std::move(regra);
}
void FakeImendes::setRegraDeTodos(Regra regra) {
  std::lock_guard l(m_);
  regraDeTodos_ = std::move(regra);
}
void FakeImendes::setLista(const std::string& servico, std::string arrayJson) {
  std::lock_guard l(m_);
  listas_[servico] = std::move(arrayJson);
}
void FakeImendes::setDevolvidos(std::string arrayJson) {
  std::lock_guard l(m_);
  devolvidos_ = std::move(arrayJson);
}
void FakeImendes::setModo(Modo m) {
  std::lock_guard l(m_);
  modo_ = m;
}
void FakeImendes::recusaRemocao(std::int64_t id) {
  std::lock_guard l(m_);
  recusados_.push_back(id);
}
std::vector<FakeImendes::Pedido> FakeImendes::pedidos() const {
  std::lock_guard l(m_);
  return pedidos_;
}
std::vector<std::int64_t> FakeImendes::removidos() const {
  std::lock_guard l(m_);
  return removidos_;
}

}  // namespace qvfakes
