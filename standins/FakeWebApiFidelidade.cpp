/*
 * Answers the loyalty routes from lists held in memory, computing balances from movements on each
 * request instead of storing them. Every route goes through one wrapper that checks the bearer,
 * logs the request, serves a scripted answer if one is waiting and otherwise runs the handler with
 * the mutex of FidelidadeWeb held. Tests and set-up code fill and read the same state through the
 * methods of FidelidadeWeb, which take that mutex themselves. Handlers and the two callbacks
 * therefore run under the lock and must not call those methods.
 */
#include "standins/FakeWebApiFidelidade.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

#include "standins/Fakes.h"

namespace qvfakes {

namespace fakedetail {
// Defined outside this file, so the signature here must stay identical to that definition or the
// link fails.
void jsonAnswer(httplib::Response& res, int status, const nlohmann::json& body);
}  // namespace fakedetail

namespace {

using nlohmann::json;

std::string Minusculas(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Strips the mask from a document: "123.456.789-09" gives "12345678909".
std::string Digitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (std::isdigit(static_cast<unsigned char>(c))) r += c;
  return r;
}

// SQL LIKE without regard to case: "%" stands for any run of characters.
bool Como(const std::string& texto, const std::string& padrao) {
  const std::string t = Minusculas(texto), p = Minusculas(padrao);
  std::size_t ti = 0, pi = 0, estrela = std::string::npos, marca = 0;
  while (ti < t.size()) {
    // A "%" in the pattern is never compared as a literal, even when the text has one at that
    // spot; otherwise it would be used up without acting as a wildcard.
    if (pi < p.size() && p[pi] != '%' && p[pi] == t[ti]) {
      ++ti, ++pi;
    } else if (pi < p.size() && p[pi] == '%') {
      // Remembers where the "%" is and where its run starts; the run is empty at first.
      estrela = pi++;
      marca = ti;
    } else if (estrela != std::string::npos) {
      pi = estrela + 1;
      ti = ++marca;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '%') ++pi;
  // Trailing "%" signs may match nothing; anything else left in the pattern means the text ended
  // too soon.
  return pi == p.size();
}

// A customer found by the search text: its code or document digits, a name pattern, the masked document.
bool Encontra(const FidelidadePessoa& p, const std::string& busca) {
  if (busca.empty()) return true;
  if (busca.find('%') != std::string::npos) return Como(p.personName, busca) || Como(p.document, busca);
  if (Digitos(busca) == busca) return std::to_string(p.personCode) == busca || Digitos(p.document) == busca;
  return p.document == busca || Minusculas(p.personName) == Minusculas(busca);
}

// An absent parameter gives the default and unreadable text gives -1, which Pagina refuses as a
// page or limit.
long long Inteiro(const httplib::Request& req, const char* nome, long long padrao) {
  if (!req.has_param(nome)) return padrao;
  try {
    return std::stoll(req.get_param_value(nome));
  } catch (...) {
    return -1;
  }
}

// One page of `linhas` as the service answers it, or an error when page or limit is not a positive number.
bool Pagina(const httplib::Request& req, httplib::Response& res, const std::vector<json>& linhas) {
  const long long page = Inteiro(req, "page", 1), limit = Inteiro(req, "limit", 20);
  if (page < 1 || limit < 1) {
    fakedetail::jsonAnswer(res, 400, {{"code", "400"}, {"message", "Paginação inválida"}});
    return false;
  }
  const long long total = static_cast<long long>(linhas.size());
  json data = json::array();
  // A page past the end gives an empty list with status 200, not an error.
  for (long long i = (page - 1) * limit; i < std::min(total, page * limit); ++i) data.push_back(linhas[i]);
  // Rounds up: 45 records at 20 a page make (45 + 19) / 20 = 3 pages. Page 3 then holds rows 40 to
  // 44 and its nextPage is 0, which marks the last page.
  const long long totalPage = (total + limit - 1) / limit;
  fakedetail::jsonAnswer(res, 200,
                         {{"data", data},
                          {"pagination",
                           {{"totalPage", totalPage},
                            {"pageSize", limit},
                            {"totalRecords", total},
                            {"nextPage", page < totalPage ? page + 1 : 0},
                            {"currentPage", page}}}});
  return true;
}

// The movements posted to the service and those the sales earned, in that order; the sales' customers
// become known as the service knows them.
std::vector<FidelidadeMovimento> Movimentos(FidelidadeWeb& f) {
  std::vector<FidelidadeMovimento> todos = f.movs;
  // The sales' movements are read afresh on each call and go only into the returned copy. Storing
  // them in f.movs would repeat them at every request.
  if (!f.movimentosDasVendas) return todos;
  for (auto& mv : f.movimentosDasVendas()) {
    if (f.procuraPessoa &&
        std::none_of(f.pessoas.begin(), f.pessoas.end(), [&](const auto& p) { return p.personId == mv.personId; }))
      if (const auto p = f.procuraPessoa(mv.personId)) f.pessoas.push_back(*p);
    todos.push_back(std::move(mv));
  }
  return todos;
}

}  // namespace

void FidelidadeWeb::addPessoa(FidelidadePessoa p) {
  std::lock_guard l(m);
  pessoas.push_back(std::move(p));
}
// Id 0 takes the next number; a given id is kept and does not advance the counter.
void FidelidadeWeb::addMovimento(FidelidadeMovimento mov) {
  std::lock_guard l(m);
  if (mov.id == 0) mov.id = proximoMovimento++;
  movs.push_back(std::move(mov));
}
void FidelidadeWeb::addProduto(FidelidadeProduto p) {
  std::lock_guard l(m);
  produtos.push_back(std::move(p));
}
void FidelidadeWeb::queue(std::vector<FidelidadeResposta> answers) {
  std::lock_guard l(m);
  // Appended after the answers still waiting, so successive calls add up.
  respostas.insert(respostas.end(), answers.begin(), answers.end());
}
// Messages are numbered so a test can tell which refusal it got: two of them read "Unauthorized 1"
// and "Unauthorized 2". The lock is left to queue, as taking it here too would deadlock.
void FidelidadeWeb::refuse(int status, int count, const std::string& message) {
  std::vector<FidelidadeResposta> r;
  for (int i = 0; i < count; ++i)
    r.push_back({status, json{{"statusCode", status}, {"message", message + " " + std::to_string(i + 1)}}.dump()});
  queue(std::move(r));
}
// This and the readers below return copies made under the lock, so a caller can inspect them while
// requests keep arriving.
std::vector<std::string> FidelidadeWeb::requests() const {
  std::lock_guard l(m);
  return log;
}
std::vector<std::string> FidelidadeWeb::bodies() const {
  std::lock_guard l(m);
  return posts;
}
std::vector<FidelidadeMovimento> FidelidadeWeb::movimentos() const {
  std::lock_guard l(m);
  return movs;
}
std::string FidelidadeWeb::setting() const {
  std::lock_guard l(m);
  return configuracao;
}
std::map<long long, double> FidelidadeWeb::pontuam() const {
  std::lock_guard l(m);
  return listaPontua;
}
std::map<long long, double> FidelidadeWeb::resgate() const {
  std::lock_guard l(m);
  return listaResgate;
}

void FakeWebApi::installFidelidade() {
  using fakedetail::jsonAnswer;
  // The bearer check and the scripted answers, then the route; `f.m` is held while it runs.
  auto route = [this](auto rota) {
    // The handler is captured by value because the wrapper outlives this method: the server keeps
    // it and calls it for each request.
    return [this, rota](const httplib::Request& req, httplib::Response& res) {
      bool valid = false;
      {
        // mutex_ is released before the loyalty mutex is taken, so the two are never held together
        // here and cannot deadlock through this path.
        std::lock_guard lock(mutex_);
        valid = bearerValid(req.get_header_value("Authorization"));
      }
      auto& f = *fidelidade_;
      std::lock_guard l(f.m);
      // Logged before any refusal, so requests() includes those with a bad bearer and those given
      // a scripted answer.
      f.log.push_back(req.method + " " + req.target);
      // Leaves before the queue is looked at, so a bad bearer does not use up a scripted answer.
      if (!valid) return jsonAnswer(res, 401, {{"statusCode", 401}, {"message", "Unauthorized"}});
      if (!f.respostas.empty()) {
        // A copy, since the erase below destroys the element.
        const auto r = f.respostas.front();
        f.respostas.erase(f.respostas.begin());
        res.status = r.status;
        res.set_content(r.body, "application/json");
        return;
      }
      if (req.method == "POST") f.posts.push_back(req.body);
      rota(f, req, res);
    };
  };
  // Adds up a customer's points and counts the movements; negative points lower the sum but still
  // count as a register.
  auto saldo = [](const std::vector<FidelidadeMovimento>& movs, const FidelidadePessoa& p) {
    double pontos = 0;
    long long conta = 0;
    for (const auto& mv : movs)
      if (mv.personId == p.personId) pontos += mv.points, ++conta;
    return std::pair{pontos, conta};
  };

  http_->Get("/loyalty-points/balance", route([saldo](FidelidadeWeb& f, const httplib::Request& req,
                                                      httplib::Response& res) {
    const std::string busca = req.get_param_value("search");
    // Must come before the search: it may grow f.pessoas, and the pointers collected below would
    // then dangle.
    const auto movs = Movimentos(f);
    std::vector<const FidelidadePessoa*> achadas;
    // The count decides, not the points: a customer whose movements cancel out is listed with 0,
    // one without movements is not.
    for (const auto& p : f.pessoas)
      if (saldo(movs, p).second > 0 && Encontra(p, busca)) achadas.push_back(&p);
    // Stable, so customers whose names differ only in case keep the order in which they were added
    // and pages do not shuffle.
    std::stable_sort(achadas.begin(), achadas.end(),
                     [](auto* a, auto* b) { return Minusculas(a->personName) < Minusculas(b->personName); });
    std::vector<json> linhas;
    for (const auto* p : achadas) {
      const auto [pontos, conta] = saldo(movs, *p);
      linhas.push_back({{"personCode", p->personCode},
                        {"personId", p->personId},
                        {"personName", p->personName},
                        {"points", static_cast<long long>(pontos)},
                        {"registerCount", conta}});
    }
    Pagina(req, res, linhas);
  }));

  http_->Get("/loyalty-points", route([](FidelidadeWeb& f, const httplib::Request& req, httplib::Response& res) {
    // Without customerId the filter is 0, so only movements with personId 0 would be listed.
    const long long cliente = Inteiro(req, "customerId", 0);
    std::vector<json> linhas;
    for (const auto& mv : Movimentos(f)) {
      if (mv.personId != cliente) continue;
      std::string nome;
      for (const auto& p : f.pessoas)
        if (p.personId == cliente) nome = p.personName;
      // The expiry goes out as expiryDay, although the POST takes it as expiryDate.
      linhas.push_back({{"id", mv.id},
                        {"saleId", mv.saleId},
                        {"personId", mv.personId},
                        {"personName", nome},
                        {"description", mv.description},
                        {"saleDate", mv.saleDate},
                        {"expiryDay", mv.expiryDate},
                        {"value", mv.value},
                        {"points", mv.points},
                        {"used", mv.used}});
    }
    Pagina(req, res, linhas);
  }));

  http_->Post("/loyalty-points", route([](FidelidadeWeb& f, const httplib::Request& req, httplib::Response& res) {
    // With exceptions off, malformed JSON becomes a discarded value that is not an object, so it
    // gets the same 400 as a wrong field.
    const auto j = json::parse(req.body, nullptr, false);
    if (!j.is_object() || !j.contains("customerId") || !j["customerId"].is_number_integer() ||
        !j.contains("points") || !j["points"].is_number())
      return jsonAnswer(res, 400, {{"code", "400"}, {"message", "Movimento inválido"}});
    const long long cliente = j["customerId"].get<long long>();
    if (std::none_of(f.pessoas.begin(), f.pessoas.end(), [&](const auto& p) { return p.personId == cliente; })) {
      // With no register set, an unknown customer is a 404; one found there is kept in f.pessoas,
      // so later requests know it.
      const auto registrada = f.procuraPessoa ? f.procuraPessoa(cliente) : std::nullopt;
      if (!registrada) return jsonAnswer(res, 404, {{"code", "404"}, {"message", "Cliente não encontrado"}});
      f.pessoas.push_back(*registrada);
    }
    // value() below throws if the key holds another type, hence the check first. A null is refused
    // as well; a movement without expiry leaves the key out.
    if (j.contains("expiryDate") && !j["expiryDate"].is_string())
      return jsonAnswer(res, 400, {{"code", "400"}, {"message", "Data de expiração inválida"}});
    FidelidadeMovimento mv;
    mv.id = f.proximoMovimento++;
    mv.personId = cliente;
    mv.description = j.value("description", "");
    mv.expiryDate = j.value("expiryDate", "");
    mv.points = j["points"].get<double>();
    f.movs.push_back(mv);
    jsonAnswer(res, 201, {{"id", mv.id}});
  }));

  http_->Get("/loyalty-points/setting", route([](FidelidadeWeb& f, const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content(f.configuracao, "application/json");
  }));
  http_->Post("/loyalty-points/setting", route([](FidelidadeWeb& f, const httplib::Request& req,
                                                  httplib::Response& res) {
    const auto j = json::parse(req.body, nullptr, false);
    if (!j.is_object()) return jsonAnswer(res, 400, {{"code", "400"}, {"message", "Configuração inválida"}});
    // Parsed with exceptions on, so the stored text must always be valid JSON; the default and the
    // dump below keep it so.
    auto atual = json::parse(f.configuracao);
    // Merges top-level keys only: posting {"retention": 5} changes that one and keeps the others,
    // while a nested object would be replaced whole. Unknown keys are stored too.
    for (auto it = j.begin(); it != j.end(); ++it) atual[it.key()] = it.value();
    f.configuracao = atual.dump();
    jsonAnswer(res, 201, {{"ok", true}});
  }));

  // The two product lists: GET pages the list (filtered by productId), POST /{id} sets a product's
  // points, DELETE /{id} takes it out (404 when it is not listed).
  auto lista = [this, route](const std::string& base, std::map<long long, double> FidelidadeWeb::*membro,
                             const char* campo) {
    http_->Get(base, route([membro, campo](FidelidadeWeb& f, const httplib::Request& req, httplib::Response& res) {
      const long long filtro = Inteiro(req, "productId", 0);
      std::vector<json> linhas;
      // The map runs in ascending productId, which keeps pages consistent between requests.
      for (const auto& [id, pontos] : f.*membro) {
        // 0 means no filter, so a product with id 0 cannot be asked for alone.
        if (filtro != 0 && id != filtro) continue;
        json linha{{"productImg", 0}, {"imgUrl", ""}, {"productId", id}, {campo, pontos}};
        // The catalogue supplies the descriptive fields; a listed product missing from it is still
        // answered, without them.
        for (const auto& p : f.produtos)
          if (p.productId == id)
            linha.update({{"productCode", p.productCode},
                          {"productName", p.productName},
                          {"barCode", p.barCode},
                          {"reference", p.reference}});
        linhas.push_back(linha);
      }
      Pagina(req, res, linhas);
    }));
    // Digits only, and the whole path has to match, so the shorter base does not catch the
    // "withdraw" routes.
    http_->Post(base + R"(/(\d+))", route([membro](FidelidadeWeb& f, const httplib::Request& req,
                                                   httplib::Response& res) {
      const long long id = std::stoll(req.matches[1]);
      const auto j = json::parse(req.body, nullptr, false);
      if (!j.is_object() || !j.contains("points") || !j["points"].is_number())
        return jsonAnswer(res, 400, {{"code", "400"}, {"message", "Pontos inválidos"}});
      // Only catalogue products can be listed. The body is checked first, so bad points give a 400
      // even for an unknown product; posting a listed product again overwrites its points.
      if (std::none_of(f.produtos.begin(), f.produtos.end(), [&](const auto& p) { return p.productId == id; }))
        return jsonAnswer(res, 404, {{"code", "404"}, {"message", "Produto não encontrado"}});
      (f.*membro)[id] = j["points"].get<double>();
      jsonAnswer(res, 201, {{"productId", id}});
    }));
    http_->Delete(base + R"(/(\d+))", route([membro](FidelidadeWeb& f, const httplib::Request& req,
                                                     httplib::Response& res) {
      const long long id = std::stoll(req.matches[1]);
      // erase returns how many entries went, so deleting the same product twice gives 200 and then
      // 404.
      if ((f.*membro).erase(id) == 0)
        return jsonAnswer(res, 404, {{"code", "404"}, {"message", "Produto não está na lista"}});
      jsonAnswer(res, 200, {{"ok", true}});
    }));
  };
  // The two lists share all their code and differ in path, map and the name of the points field in
  // the answer; the POST takes "points" for both.
  lista("/loyalty-points/products/withdraw", &FidelidadeWeb::listaResgate, "pointsWithdraw");
  lista("/loyalty-points/products", &FidelidadeWeb::listaPontua, "generatePoints");
}

}  // namespace qvfakes
