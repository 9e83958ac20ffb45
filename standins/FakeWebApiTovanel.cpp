#include "standins/FakeWebApiTovanel.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "standins/Fakes.h"

namespace qvfakes {

namespace fakedetail {
void jsonAnswer(httplib::Response& res, int status, const nlohmann::json& body);
std::string tinyPdf(const std::string& line);
std::string pdfWithQrCodes(const std::vector<std::pair<std::string, std::string>>& pages);
}  // namespace fakedetail

namespace {

nlohmann::json BillJson(const TovanelBill& b) {
  return {{"date", b.date},         {"billId", b.billId},
          {"billCod", b.billCod},   {"number", b.number},
          {"name", b.name},         {"identification", b.identification},
          {"dueDate", b.dueDate},   {"plot", b.plot},
          {"plotNumber", b.plotNumber}, {"value", b.value},
          {"valueReceived", b.valueReceived}, {"status", b.status},
          {"transaction", b.transaction}};
}

const char* StatusText(int status) {
  switch (status) {
    case 0: return "Aguardando pagamento";
    case 1: return "Pago";
    case 2: return "Cancelado";
    case 99: return "Baixado";
    default: return "";
  }
}

// "gte=<stamp>" and "lte=<stamp>" of one query key, read from the raw target (the server's own
// parser keeps only what follows the last "="); the bill's stamp within both.
bool InRange(const httplib::Request& req, const std::string& key, const std::string& stamp) {
  const auto q = req.target.find('?');
  if (q == std::string::npos) return true;
  const std::string query = req.target.substr(q + 1);
  std::size_t i = 0;
  while (i <= query.size()) {
    const auto fim = std::min(query.find('&', i), query.size());
    const std::string par = query.substr(i, fim - i);
    i = fim + 1;
    if (par.rfind(key + "=", 0) != 0) continue;
    const std::string v = par.substr(key.size() + 1);
    if (v.rfind("gte=", 0) == 0 && stamp < v.substr(4)) return false;
    if (v.rfind("lte=", 0) == 0 && stamp > v.substr(4)) return false;
  }
  return true;
}

}  // namespace

void TovanelWeb::prepare(long long titulo, TovanelBill bill) {
  std::lock_guard l(m);
  prepared[titulo] = std::move(bill);
}
void TovanelWeb::reject(long long titulo) {
  std::lock_guard l(m);
  rejected.insert(titulo);
}
void TovanelWeb::failCreate(int status, std::string code, std::string value, std::string body) {
  std::lock_guard l(m);
  createStatus = status;
  createCode = std::move(code);
  createValue = std::move(value);
  createBody = std::move(body);
}
void TovanelWeb::printNothing(bool on) {
  std::lock_guard l(m);
  nothingToPrint = on;
}
void TovanelWeb::failEmail(long long id) {
  std::lock_guard l(m);
  emailFailures.insert(id);
}
void TovanelWeb::queueStatuses(std::vector<int> s) {
  std::lock_guard l(m);
  statuses = std::move(s);
}
void TovanelWeb::add(TovanelBill bill) {
  std::lock_guard l(m);
  list.push_back(std::move(bill));
}
void TovanelWeb::setStatus(const std::string& transaction, const std::string& status) {
  std::lock_guard l(m);
  for (auto& b : list)
    if (b.transaction == transaction) b.status = status;
}
std::vector<TovanelBill> TovanelWeb::bills() const {
  std::lock_guard l(m);
  return list;
}
std::vector<std::string> TovanelWeb::requests() const {
  std::lock_guard l(m);
  return log;
}
std::vector<std::string> TovanelWeb::bodies() const {
  std::lock_guard l(m);
  return posts;
}
std::string TovanelWeb::printed() const {
  std::lock_guard l(m);
  return lastPdf;
}

void FakeWebApi::installTovanel() {
  using fakedetail::jsonAnswer;
  // The bearer check and the queued statuses, then the route; `t.m` is held while it runs.
  auto route = [this](auto f) {
    return [this, f](const httplib::Request& req, httplib::Response& res) {
      bool valid = false;
      {
        std::lock_guard lock(mutex_);
        valid = bearerValid(req.get_header_value("Authorization"));
      }
      auto& t = *tovanel_;
      std::lock_guard l(t.m);
      t.log.push_back(req.method + " " + req.target);
      if (req.method == "POST") t.posts.push_back(req.body);
      if (!valid) return jsonAnswer(res, 401, {{"statusCode", 401}, {"message", "Unauthorized"}});
      if (!t.statuses.empty()) {
        const int s = t.statuses.front();
        t.statuses.erase(t.statuses.begin());
        return jsonAnswer(res, s, {{"code", std::to_string(s)}, {"message", "Falha " + std::to_string(s)}});
      }
      f(t, req, res);
    };
  };
  auto codes = [](const std::string& body) {
    std::vector<long long> r;
    const auto j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_array())
      for (const auto& e : j)
        if (e.is_number_integer()) r.push_back(e.get<long long>());
    return r;
  };
  auto ids = [](const std::string& body) {
    std::vector<std::string> r;
    const auto j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_array())
      for (const auto& e : j)
        if (e.is_string()) r.push_back(e.get<std::string>());
    return r;
  };
  http_->Post("/tovanel/bill/create", route([codes](TovanelWeb& t, const httplib::Request& req, httplib::Response& res) {
    if (t.createStatus != 0) {
      if (t.createCode.empty()) {
        res.status = t.createStatus;
        res.set_content(t.createBody, "application/json");
        return;
      }
      return jsonAnswer(res, t.createStatus,
                        {{"code", t.createCode}, {"message", "Falha ao gerar cobrança"}, {"value", t.createValue}});
    }
    auto rejected = nlohmann::json::array();
    // The charging of the development set-up answers the whole request's first refusal, as the
    // service refuses a request.
    for (const long long c : codes(req.body)) {
      if (!t.cobra || t.prepared.count(c)) continue;
      auto cobranca = t.cobra(c);
      if (!cobranca.bill)
        return jsonAnswer(res, 400, {{"code", cobranca.code}, {"message", "Falha ao gerar cobrança"},
                                     {"value", cobranca.value}});
      cobranca.bill->titulo = c;
      t.prepared[c] = *cobranca.bill;
    }
    for (const long long c : codes(req.body)) {
      auto it = t.prepared.find(c);
      TovanelBill b = it != t.prepared.end() ? it->second : TovanelBill{};
      if (t.rejected.count(c)) {
        rejected.push_back({{"id", c}, {"personId", b.personId}, {"number", b.number}, {"identification", b.identification},
                            {"name", b.name}, {"dueDate", b.dueDate}, {"value", b.value}});
        continue;
      }
      b.titulo = c;
      // The bill's second code is the title it charges, by which the company finds the title.
      b.billCod = c;
      b.billId = t.nextBill++;
      if (b.transaction.empty()) b.transaction = "tx-" + std::to_string(c);
      if (b.date.empty()) b.date = "2026-12-16T10:00:00";
      t.list.push_back(b);
    }
    jsonAnswer(res, 201, {{"rejected", rejected}});
  }));
  // The bills of the titles (by their codes) or of the transactions (by their ids) the body names.
  auto pdf = [codes, ids](TovanelWeb& t, const std::string& body, bool porTransacao, httplib::Response& res) {
    if (t.nothingToPrint) {
      res.status = 204;
      return;
    }
    std::vector<const TovanelBill*> escolhidas;
    if (porTransacao) {
      for (const auto& id : ids(body))
        for (const auto& b : t.list)
          if (b.transaction == id) escolhidas.push_back(&b);
    } else {
      for (const long long c : codes(body))
        for (const auto& b : t.list)
          if (b.titulo == c) escolhidas.push_back(&b);
    }
    // A page per charge the provider made, with its QR code, as a customer reads the bill.
    std::vector<std::pair<std::string, std::string>> paginas;
    for (const auto* b : escolhidas)
      if (!b->payload.empty())
        paginas.push_back({"Pix Cobranca " + b->number + " " + b->name + " R$ " + nlohmann::json(b->value).dump(),
                           b->payload});
    if (!paginas.empty()) {
      t.lastPdf = fakedetail::pdfWithQrCodes(paginas);
      res.status = 200;
      res.set_content(t.lastPdf, "application/pdf");
      return;
    }
    t.lastPdf = fakedetail::tinyPdf("Pix Cobranca " + body);
    res.status = 200;
    res.set_content(t.lastPdf, "application/pdf");
  };
  http_->Post("/tovanel/bill/print", route([pdf](TovanelWeb& t, const httplib::Request& req, httplib::Response& res) {
    pdf(t, req.body, false, res);
  }));
  http_->Post("/tovanel/transaction/print",
              route([pdf](TovanelWeb& t, const httplib::Request& req, httplib::Response& res) {
                pdf(t, req.body, true, res);
              }));
  http_->Post("/tovanel/bill/send-emails", route([codes](TovanelWeb& t, const httplib::Request& req, httplib::Response& res) {
    auto out = nlohmann::json::array();
    for (const long long c : codes(req.body)) {
      std::string name;
      for (const auto& b : t.list)
        if (b.titulo == c) name = b.name;
      out.push_back({{"id", c}, {"name", name}, {"success", !t.emailFailures.count(c)}});
    }
    jsonAnswer(res, 200, out);
  }));
  http_->Post("/tovanel/transaction/send-emails",
              route([ids](TovanelWeb& t, const httplib::Request& req, httplib::Response& res) {
                auto out = nlohmann::json::array();
                for (const auto& id : ids(req.body))
                  for (const auto& b : t.list)
                    if (b.transaction == id)
                      out.push_back({{"id", b.billId}, {"name", b.name}, {"success", !t.emailFailures.count(b.billId)}});
                jsonAnswer(res, 201, out);
              }));
  http_->Get("/tovanel", route([](TovanelWeb& t, const httplib::Request& req, httplib::Response& res) {
    const int limit = req.has_param("limit") ? std::stoi(req.get_param_value("limit")) : 200;
    const int page = req.has_param("page") ? std::stoi(req.get_param_value("page")) : 1;
    std::vector<const TovanelBill*> found;
    for (const auto& b : t.list) {
      if (!InRange(req, "date", b.date) || !InRange(req, "dueDate", b.dueDate + "T00:00:00")) continue;
      if (req.has_param("status") && b.status != StatusText(std::stoi(req.get_param_value("status")))) continue;
      if (req.has_param("personId") && std::to_string(b.personId) != req.get_param_value("personId")) continue;
      if (req.has_param("billId") && std::to_string(b.billId) != req.get_param_value("billId")) continue;
      found.push_back(&b);
    }
    auto data = nlohmann::json::array();
    for (std::size_t i = static_cast<std::size_t>((page - 1) * limit);
         i < found.size() && i < static_cast<std::size_t>(page * limit); ++i)
      data.push_back(BillJson(*found[i]));
    jsonAnswer(res, 200, {{"data", data}, {"page", page}, {"total", found.size()}});
  }));
  auto change = [](const std::string& newStatus, const std::string& from) {
    return [newStatus, from](TovanelWeb& t, const httplib::Request& req, httplib::Response& res) {
      const std::string id = req.matches[1];
      for (auto& b : t.list)
        if (b.transaction == id) {
          if (!from.empty() && b.status != from)
            return jsonAnswer(res, 400, {{"code", "INVALID_STATUS"}, {"message", "Cobrança não está " + from}});
          if (!newStatus.empty()) b.status = newStatus;
          // A refresh asks the provider whether the charge was paid.
          if (newStatus.empty() && t.pago && b.status == "Aguardando pagamento")
            if (const auto recebido = t.pago(b.transaction)) {
              b.status = "Pago";
              b.valueReceived = *recebido;
            }
          return jsonAnswer(res, 200, BillJson(b));
        }
      jsonAnswer(res, 404, {{"code", "BILL_NOT_FOUND"}, {"message", "Cobrança não encontrada"}});
    };
  };
  http_->Get(R"(/tovanel/transaction/([^/]+))", route(change("", "")));
  http_->Delete(R"(/tovanel/transaction/useless/([^/]+))", route(change("Baixado", "Aguardando pagamento")));
  http_->Delete(R"(/tovanel/transaction/([^/]+))", route(change("Cancelado", "Pago")));
}

}  // namespace qvfakes
