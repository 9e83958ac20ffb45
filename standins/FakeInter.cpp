#include "standins/FakeInter.h"

#include "server/HttpServers.h"
#include "standins/FakeBancos.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <ctime>

namespace qvfakes {

namespace {

using Json = nlohmann::ordered_json;

std::string hoje() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char b[16];
  std::strftime(b, sizeof b, "%Y-%m-%d", &tm);
  return b;
}

Json violacoes(const std::string& propriedade, const std::string& razao, const std::string& valor) {
  return Json{{"title", "Requisição inválida"},
              {"violacoes", Json::array({Json{{"codigo", "400"}, {"parametro", "body"}, {"propriedade", propriedade},
                                              {"razao", razao}, {"valor", valor}}})}};
}

}  // namespace

FakeInter::FakeInter(const std::string& certFile, const std::string& keyFile, std::string clientId,
                     std::string clientSecret)
    : clientId_(std::move(clientId)), clientSecret_(std::move(clientSecret)) {
  http_ = std::make_unique<qvserver::TlsHttpServer>(certFile.c_str(), keyFile.c_str());
  auto registra = [this](const httplib::Request& req) {
    const auto q = req.target.find('?');
    pedidos_.push_back({req.method, req.path, q == std::string::npos ? "" : req.target.substr(q + 1),
                        req.get_header_value("Authorization"), req.body});
  };
  http_->Post("/oauth/v2/token", [this, registra](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    registra(req);
    if (req.get_param_value("client_id") != clientId_ || req.get_param_value("client_secret") != clientSecret_ ||
        req.get_param_value("grant_type") != "client_credentials") {
      res.status = 401;
      res.set_content(R"({"error":"invalid_client","error_description":"Cliente inválido"})", "application/json");
      return;
    }
    tokens_.push_back("inter-" + std::to_string(tokens_.size() + 1));
    res.set_content(Json{{"access_token", tokens_.back()}, {"expires_in", 3600}}.dump(), "application/json");
  });
  auto api = [this, registra](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    registra(req);
    auto responde = [&](int s, const Json& corpo) {
      res.status = s;
      res.set_content(corpo.dump(), "application/json");
    };
    bool autorizado = false;
    for (const std::string& t : tokens_) autorizado = autorizado || req.get_header_value("Authorization") == "Bearer " + t;
    if (!autorizado) return responde(401, Json{{"codigo", "401"}, {"parametro", "Authorization"}, {"mensagem", "Não autorizado"}});
    const bool v3 = req.path.rfind("/cobranca/v3/", 0) == 0;
    const std::string raiz = v3 ? "/cobranca/v3/cobrancas" : "/cobranca/v2/boletos";
    std::string resto = req.path.substr(raiz.size());
    if (!resto.empty() && resto[0] == '/') resto.erase(0, 1);
    const auto barra = resto.find('/');
    const std::string id = resto.substr(0, barra), acao = barra == std::string::npos ? "" : resto.substr(barra + 1);
    auto situacao = [&](const Titulo& t) {
      return t.pago ? (v3 ? "RECEBIDO" : "PAGO") : t.baixado ? "CANCELADO" : (v3 ? "A_RECEBER" : "EMABERTO");
    };
    auto v2 = [&](const Titulo& t) {
      return Json{{"nossoNumero", t.nossoNumero}, {"seuNumero", t.seuNumero}, {"codigoBarras", t.codBarras},
                  {"linhaDigitavel", t.linha}, {"dataVencimento", t.vencimento},
                  {"valorNominal", static_cast<double>(t.centavos) / 100},
                  {"valorTotalRecebimento", t.pago ? static_cast<double>(t.centavos) / 100 : 0.0},
                  {"situacao", situacao(t)}, {"dataHoraSituacao", hoje() + "T10:00:00"}, {"dataEmissao", hoje()},
                  {"pagador", {{"nome", t.nome}, {"cpfCnpj", t.documento}}}};
    };
    auto v3json = [&](const Titulo& t) {
      return Json{{"cobranca",
                   {{"codigoSolicitacao", t.codigo}, {"seuNumero", t.seuNumero}, {"dataVencimento", t.vencimento},
                    {"dataEmissao", hoje()}, {"valorNominal", static_cast<double>(t.centavos) / 100},
                    {"valorTotalRecebimento", t.pago ? static_cast<double>(t.centavos) / 100 : 0.0},
                    {"valorTotalRecebido", t.pago ? static_cast<double>(t.centavos) / 100 : 0.0},
                    {"situacao", situacao(t)}, {"dataSituacao", hoje()}, {"origemRecebimento", t.pago ? "BOLETO" : ""},
                    {"pagador", {{"nome", t.nome}, {"cpfCnpj", t.documento}}}}},
                  {"boleto", {{"nossoNumero", t.nossoNumero}, {"codigoBarras", t.codBarras}, {"linhaDigitavel", t.linha}}},
                  {"pix", {{"txid", "INTER" + t.nossoNumero}, {"pixCopiaECola", t.emv}}}};
    };
    if (req.method == "GET" && id.empty()) {
      std::vector<const Titulo*> escolhidos;
      for (const Titulo& t : titulos_)
        if (t.v3 == v3) escolhidos.push_back(&t);
      const std::size_t pagina = static_cast<std::size_t>(std::atoi(req.get_param_value("paginaAtual").c_str()));
      Json lista = Json::array();
      const std::size_t inicio = pagina * static_cast<std::size_t>(pagina_);
      for (std::size_t i = inicio; i < escolhidos.size() && i < inicio + static_cast<std::size_t>(pagina_); ++i)
        lista.push_back(v3 ? v3json(*escolhidos[i]) : v2(*escolhidos[i]));
      const bool ultima = inicio + static_cast<std::size_t>(pagina_) >= escolhidos.size();
      return responde(200, v3 ? Json{{"ultimaPagina", ultima}, {"cobrancas", lista}} : Json{{"last", ultima}, {"content", lista}});
    }
    if (req.method == "POST" && id.empty()) {
      const Json j = Json::parse(req.body, nullptr, false);
      if (!j.is_object()) return responde(400, violacoes("body", "JSON inválido", ""));
      const std::string seu = j.value("seuNumero", "");
      const double valor = j.value("valorNominal", 0.0);
      const std::string venc = j.value("dataVencimento", "");
      const std::string doc = j.contains("pagador") ? j["pagador"].value("cpfCnpj", "") : "";
      if (seu.empty()) return responde(400, violacoes("seuNumero", "não deve estar vazio", ""));
      if (valor < 2.5) return responde(400, violacoes("valorNominal", "deve ser maior ou igual a 2.5", std::to_string(valor)));
      if (doc.size() != 11 && doc.size() != 14) return responde(400, violacoes("pagador.cpfCnpj", "inválido", doc));
      for (const Titulo& t : titulos_)
        if (t.seuNumero == seu && t.v3 == v3) return responde(400, violacoes("seuNumero", "já utilizado", seu));
      Titulo t;
      t.v3 = v3;
      t.seuNumero = seu;
      t.vencimento = venc;
      t.centavos = std::llround(valor * 100);
      t.nome = j["pagador"].value("nome", "");
      t.documento = doc;
      char nn[16];
      std::snprintf(nn, sizeof nn, "%011zu", titulos_.size() + 1);
      t.nossoNumero = nn;
      char codigo[48];
      std::snprintf(codigo, sizeof codigo, "692f003b-63d3-3da3-4108-%012zu", titulos_.size() + 1);
      t.codigo = codigo;
      t.codBarras = bancos::codigoBarras("077", venc, t.centavos, "0001112" + t.nossoNumero + "0000000");
      t.linha = bancos::linhaDigitavel(t.codBarras);
      t.emv = bancos::brCode("pix.bancointer.com.br/qr/v2/cobv/" + t.codigo, t.centavos);
      titulos_.push_back(t);
      if (v3) return responde(200, Json{{"codigoSolicitacao", t.codigo}});
      return responde(200, Json{{"seuNumero", seu}, {"nossoNumero", t.nossoNumero}, {"codigoBarras", t.codBarras},
                                {"linhaDigitavel", t.linha}});
    }
    Titulo* t = nullptr;
    for (Titulo& x : titulos_)
      if (x.v3 == v3 && (v3 ? x.codigo : x.nossoNumero) == id) t = &x;
    if (!t) return responde(404, Json{{"codigo", "404"}, {"parametro", "id"}, {"mensagem", "Cobrança não encontrada"}});
    if (req.method == "GET") return responde(200, v3 ? v3json(*t) : v2(*t));
    if (acao != "cancelar") return responde(404, Json{{"codigo", "404"}, {"parametro", "path"}, {"mensagem", "Recurso inexistente"}});
    if (t->pago || t->baixado) return responde(400, violacoes("situacao", "cobrança já paga ou cancelada", situacao(*t)));
    t->baixado = true;
    res.status = 204;
  };
  for (const char* raiz : {"/cobranca/v2/boletos", "/cobranca/v3/cobrancas"}) {
    http_->Get(std::string(raiz) + "(/.*)?", api);
    http_->Post(std::string(raiz) + "(/.*)?", api);
  }
}

std::vector<FakeInter::Pedido> FakeInter::pedidos() const {
  std::lock_guard l(m_);
  return pedidos_;
}

void FakeInter::tamanhoPagina(int n) {
  std::lock_guard l(m_);
  pagina_ = n;
}

bool FakeInter::pagar(const std::string& seuNumero) {
  std::lock_guard l(m_);
  for (Titulo& t : titulos_)
    if (t.seuNumero == seuNumero && !t.baixado) {
      t.pago = true;
      return true;
    }
  return false;
}

}  // namespace qvfakes
