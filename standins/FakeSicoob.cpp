/*
 * Imitates a bank's slip service over HTTPS, keeping titles in a map by their number. One handler
 * serves the three HTTP methods: it records the request, checks the token and client headers, then
 * answers a GET with one title, or goes through the items of a POST or PATCH and gives each its
 * own status. pagar, called from outside HTTP, marks a title as paid, which later detail answers
 * show. The handler, pagar and pedidos share the mutex m_.
 */
#include "standins/FakeSicoob.h"

#include "server/HttpServers.h"
#include "standins/FakeBancos.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <ctime>

namespace qvfakes {

namespace {

using Json = nlohmann::ordered_json;

// The date in local time; localtime_r writes into the caller's own struct, so threads do not share
// a buffer.
std::string hoje() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char b[16];
  std::strftime(b, sizeof b, "%Y-%m-%d", &tm);
  return b;
}

Json status(const std::string& codigo, const std::string& mensagem) {
  return Json{{"codigo", codigo}, {"mensagem", mensagem}};
}

constexpr const char* kBase = "/sicoob/sandbox/cobranca-bancaria/v2/boletos";

}  // namespace

FakeSicoob::FakeSicoob(const std::string& certFile, const std::string& keyFile, std::string token, std::string clientId,
                       long long contrato)
    : token_(std::move(token)), clientId_(std::move(clientId)), contrato_(contrato) {
  http_ = std::make_unique<qvserver::TlsHttpServer>(certFile.c_str(), keyFile.c_str());
  auto api = [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    // req.path comes without the query, so it is cut from the raw target. Recording precedes the
    // header check, so refused requests are listed too.
    const auto q = req.target.find('?');
    pedidos_.push_back({req.method, req.path, q == std::string::npos ? "" : req.target.substr(q + 1),
                        req.get_header_value("Authorization"), req.get_header_value("client_id"), req.body});
    auto responde = [&](int s, const Json& corpo) {
      res.status = s;
      res.set_content(corpo.dump(), "application/json");
    };
    if (req.get_header_value("Authorization") != "Bearer " + token_ || req.get_header_value("client_id") != clientId_)
      return responde(401, Json{{"mensagens", Json::array({status("401", "Não autorizado")})}});
    // Built from the stored title at each call, so later changes show. Amounts are kept in whole
    // cents and divided only here: 12345 becomes 123.45.
    const auto detalhe = [&](long long nn, const Titulo& t) {
      Json b{{"numeroContrato", contrato_},    {"nossoNumero", nn},           {"seuNumero", t.seuNumero},
             {"identificacaoBoletoEmpresa", t.empresa}, {"codigoBarras", t.codBarras}, {"linhaDigitavel", t.linha},
             {"dataVencimento", t.vencimento + "T00:00:00-03:00"},              {"dataEmissao", t.emissao},
             {"especieDocumento", t.especie}, {"valor", static_cast<double>(t.centavos) / 100},
             {"situacaoBoleto", t.pago ? "Liquidado" : t.baixado ? "Baixado" : "Em Aberto"}};
      if (t.pago) {
        char v[32];
        // Whole part and cents are printed separately, with a comma and two digits: 12305 cents
        // give "123,05".
        std::snprintf(v, sizeof v, "%lld,%02lld", t.centavos / 100, t.centavos % 100);
        b["listaHistorico"] = Json::array({Json{{"tipoHistorico", 6}, {"dataHistorico", hoje() + "T10:00:00-03:00"},
                                                {"descricaoHistorico", std::string("Liquidação R$ ") + v}}});
      }
      return b;
    };
    if (req.method == "GET") {
      // atoll turns a missing or non-numeric parameter into 0, which then goes through the same
      // lookup and normally ends in the 404.
      const long long nn = std::atoll(req.get_param_value("nossoNumero").c_str());
      const auto it = titulos_.find(nn);
      if (std::atoll(req.get_param_value("numeroContrato").c_str()) != contrato_ || it == titulos_.end())
        return responde(404, Json{{"mensagens", Json::array({status("404", "Boleto não encontrado")})}});
      return responde(200, Json{{"resultado", detalhe(nn, it->second)}});
    }
    const Json lista = Json::parse(req.body, nullptr, false);
    if (!lista.is_array() || lista.empty() || !lista[0].is_object())
      return responde(400, Json{{"mensagens", Json::array({status("400", "O corpo deve ser uma lista de boletos")})}});
    Json resultado = Json::array();
    // A failing item adds its own status and the loop goes on, so one bad item does not stop the
    // others.
    for (const Json& e : lista) {
      const long long nn = e.value("nossoNumero", 0LL);
      if (e.value("numeroContrato", 0LL) != contrato_) {
        resultado.push_back({{"status", status("400", "Contrato inválido")}});
        continue;
      }
      const auto it = titulos_.find(nn);
      if (req.method == "POST") {
        if (it != titulos_.end()) {
          resultado.push_back({{"status", status("400", "Nosso número já cadastrado")}});
          continue;
        }
        Titulo t;
        // Keeps the date part only: "2026-12-18T00:00:00-03:00" becomes "2026-12-18".
        t.vencimento = e.value("dataVencimento", "").substr(0, 10);
        t.emissao = e.value("dataEmissao", "");
        t.seuNumero = e.value("seuNumero", "");
        t.empresa = e.value("identificacaoBoletoEmpresa", "");
        t.especie = e.value("especieDocumento", "");
        // Rounding is needed because 1.15 * 100 is slightly below 115 as a double, and truncation
        // would lose a cent.
        t.centavos = std::llround(e.value("valor", 0.0) * 100);
        char livre[32];
        // The remainders and zero padding keep fixed widths: 1 + 4 + 2 + 7 + 8 + 3 = 25 digits.
        // Modality 1, contract 1234567 and number 42 give "1306901123456700000042001".
        std::snprintf(livre, sizeof livre, "1%04d%02lld%07lld%08lld001", 3069, e.value("modalidade", 1LL) % 100,
                      contrato_ % 10000000, nn % 100000000);
        t.codBarras = bancos::codigoBarras("756", t.vencimento, t.centavos, livre);
        t.linha = bancos::linhaDigitavel(t.codBarras);
        titulos_[nn] = t;
        resultado.push_back({{"status", status("200", "Boleto incluído")}, {"boleto", detalhe(nn, t)}});
        continue;
      }
      // Only PATCH items get here, and they need a title that is already registered.
      if (it == titulos_.end()) {
        resultado.push_back({{"status", status("404", "Boleto não encontrado")}});
        continue;
      }
      Titulo& t = it->second;
      if (t.pago || t.baixado) {
        resultado.push_back({{"status", status("400", "Boleto liquidado ou baixado")}});
        continue;
      }
      // The path picks the change. A due date missing from the item leaves the current one in
      // place.
      if (req.path == std::string(kBase) + "/baixa") t.baixado = true;
      if (req.path == std::string(kBase) + "/prorrogacoes/data-vencimento")
        t.vencimento = e.value("dataVencimento", t.vencimento).substr(0, 10);
      resultado.push_back({{"status", status("200", "Solicitação atendida")}});
    }
    // The overall status is 207 whatever the items got, so a client has to read each "status" in
    // "resultado".
    return responde(207, Json{{"resultado", resultado}});
  };
  http_->Post(kBase, api);
  http_->Get(kBase, api);
  // The pattern covers the paths below the base, and the handler tells them apart by req.path.
  http_->Patch(std::string(kBase) + "/.*", api);
}

std::vector<FakeSicoob::Pedido> FakeSicoob::pedidos() const {
  std::lock_guard l(m_);
  return pedidos_;
}

// Refuses an unknown or written-off title; paying a paid title again returns true and changes
// nothing.
bool FakeSicoob::pagar(long long nossoNumero) {
  std::lock_guard l(m_);
  const auto it = titulos_.find(nossoNumero);
  if (it == titulos_.end() || it->second.baixado) return false;
  it->second.pago = true;
  return true;
}

}  // namespace qvfakes
