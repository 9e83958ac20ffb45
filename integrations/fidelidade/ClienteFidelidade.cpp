#include "integrations/fidelidade/ClienteFidelidade.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/net/Authorization.h"
#include "platform/http/HttpClient.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"

namespace qv::fidelidade::cliente {

namespace {

using nlohmann::json;

// The member of that name whatever its letter case; null when absent.
const json* Membro(const json& o, std::string_view nome) {
  if (!o.is_object()) return nullptr;
  auto exato = o.find(std::string(nome));
  if (exato != o.end()) return &*exato;
  for (auto it = o.begin(); it != o.end(); ++it)
    if (qv::text::IguaisSemCaixa(it.key(), nome)) return &*it;
  return nullptr;
}

void Le(const json& o, std::string_view nome, long long& v) {
  const json* m = Membro(o, nome);
  if (m == nullptr || !m->is_number()) return;
  // A number past what a code or a count holds is no value of the field, as a text would be none; a fraction
  // is cut, as the service's counts have always been read.
  const auto n = m->is_number_float() ? qv::text::InteiroExato<long long>(std::trunc(m->get<double>()))
                                      : qv::text::InteiroJson<long long>(*m);
  if (n) v = *n;
}
void Le(const json& o, std::string_view nome, double& v) {
  const json* m = Membro(o, nome);
  if (m != nullptr && m->is_number()) v = m->get<double>();
}
void Le(const json& o, std::string_view nome, bool& v) {
  const json* m = Membro(o, nome);
  if (m != nullptr && m->is_boolean()) v = m->get<bool>();
}
void Le(const json& o, std::string_view nome, std::string& v) {
  const json* m = Membro(o, nome);
  if (m != nullptr && m->is_string()) v = m->get<std::string>();
}

void De(const json& o, TPontos& p) {
  Le(o, "personCode", p.personCode);
  Le(o, "personId", p.personId);
  Le(o, "personName", p.personName);
  Le(o, "points", p.points);
  Le(o, "registerCount", p.registerCount);
}
void De(const json& o, TFidelidade& f) {
  Le(o, "id", f.id);
  Le(o, "saleId", f.saleId);
  Le(o, "personId", f.personId);
  Le(o, "personName", f.personName);
  Le(o, "description", f.description);
  Le(o, "saleDate", f.saleDate);
  Le(o, "expiryDay", f.expiryDay);
  Le(o, "value", f.value);
  Le(o, "points", f.points);
  Le(o, "used", f.used);
}
void De(const json& o, TProdutos& p) {
  Le(o, "productImg", p.productImg);
  Le(o, "imgUrl", p.imgUrl);
  Le(o, "productId", p.productId);
  Le(o, "productCode", p.productCode);
  Le(o, "productName", p.productName);
  Le(o, "generatePoints", p.generatePoints);
  Le(o, "pointsWithdraw", p.pointsWithdraw);
  Le(o, "barCode", p.barCode);
  Le(o, "reference", p.reference);
}
void De(const json& o, TConfiguracao& c) {
  Le(o, "retention", c.retention);
  Le(o, "daysToExpiry", c.daysToExpiry);
  Le(o, "expiry", c.expiry);
  Le(o, "type", c.type);
  Le(o, "typeWithdraw", c.typeWithdraw);
  Le(o, "valueTo1Point", c.valueTo1Point);
  Le(o, "DiscountNextPurchase", c.DiscountNextPurchase);
  Le(o, "MinValuePurchase", c.MinValuePurchase);
  Le(o, "MaxPointsPurchase", c.MaxPointsPurchase);
  Le(o, "productsWithdraw", c.productsWithdraw);
  Le(o, "pointConversionTax", c.pointConversionTax);
}
void De(const json& o, Tpagination& p) {
  Le(o, "totalPage", p.totalPage);
  Le(o, "pageSize", p.pageSize);
  Le(o, "totalRecords", p.totalRecords);
  Le(o, "nextPage", p.nextPage);
  Le(o, "currentPage", p.currentPage);
}

[[noreturn]] void RespostaInvalida() {
  throw qv::core::AppError("Resposta inválida do serviço de fidelidade.");
}

json Objeto(const std::string& texto) {
  auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(texto);
  if (!j.is_object()) RespostaInvalida();
  return j;
}

template <class Resultado>
Resultado Lista(const std::string& texto) {
  const json j = Objeto(texto);
  const json* data = Membro(j, "data");
  const json* pag = Membro(j, "pagination");
  if (data == nullptr || !data->is_array() || pag == nullptr || !pag->is_object()) RespostaInvalida();
  Resultado r;
  De(*pag, r.pagination);
  r.data.reserve(data->size());
  for (const auto& e : *data) {
    r.data.emplace_back();
    De(e, r.data.back());
  }
  return r;
}

std::string Texto(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// Query parameters in the given order; an empty value is left out and the others percent-encoded,
// so a typed "%" or "&" reaches the service as text.
std::string Caminho(std::string caminho, const std::vector<std::pair<const char*, std::string>>& consulta) {
  char sep = '?';
  for (const auto& [nome, valor] : consulta) {
    if (valor.empty()) continue;
    caminho += sep;
    caminho += nome;
    caminho += '=';
    caminho += qv::platform::urlEncode(valor);
    sep = '&';
  }
  return caminho;
}

enum class Repete { AteQuatro, RenovaUmaVez };

// One operation: the request sent with the session's current token, renewed on 401/403; the
// final answer must carry `sucesso` or its error's message is raised.
std::string Executa(const std::string& metodo, const std::string& caminho, const std::string& corpo, long sucesso,
                    Repete repete = Repete::AteQuatro) {
  auto& sessao = qv::core::GetAuthorization();
  const std::string base = sessao.Base();
  const std::string url = base + (caminho.rfind('/', 0) == 0 ? caminho : "/" + caminho);
  qv::platform::HttpResponse r;
  for (int tentativa = 0;; ++tentativa) {
    qv::platform::HttpRequest req{.method = metodo, .url = url, .body = corpo};
    const std::string token = sessao.AccessTokenWithoutBearer();
    if (!token.empty()) req.headers.emplace("Authorization", "Bearer " + token);
    req.headers.emplace("Accept", "application/json");
    if (!corpo.empty()) req.headers.emplace("Content-Type", "application/json");
    r = qv::platform::httpPerform(req);
    if (r.failure != qv::platform::HttpFailure::None)
      throw qv::core::AppError("Não foi possível falar com o serviço de fidelidade: " + r.error);
    if (r.status != 401 && r.status != 403) break;
    if (repete == Repete::RenovaUmaVez) {
      sessao.RefreshSession();
      break;
    }
    if (tentativa == 4) break;
    sessao.RefreshSession();
  }
  if (r.status == sucesso) return r.body;
  if (!qv::text::JsonExternoOuDescartado<nlohmann::json>(r.body).is_object())
    throw qv::core::AppError("O serviço de fidelidade recusou o pedido (HTTP " + std::to_string(r.status) +
                             ") com uma resposta que não é JSON.");
  const std::string mensagem = qv::core::TError::De(r.body).message;
  if (mensagem.empty())
    throw qv::core::AppError("O serviço de fidelidade recusou o pedido (HTTP " + std::to_string(r.status) + ").");
  throw qv::core::AppError(mensagem);
}

std::string Get(const std::string& caminho, Repete repete = Repete::AteQuatro) {
  return Executa("GET", caminho, {}, 200, repete);
}
void Post(const std::string& caminho, const std::string& corpo) { Executa("POST", caminho, corpo, 201); }

}  // namespace

TResultadoConsultaSaldoPontos TResultadoConsultaSaldoPontos::FromJson(const std::string& pJson) {
  return Lista<TResultadoConsultaSaldoPontos>(pJson);
}
TResultadoConsultaMovimentos TResultadoConsultaMovimentos::FromJson(const std::string& pJson) {
  return Lista<TResultadoConsultaMovimentos>(pJson);
}
TResultadoConsultaProdutos TResultadoConsultaProdutos::FromJson(const std::string& pJson) {
  return Lista<TResultadoConsultaProdutos>(pJson);
}

TConfiguracao ConfiguracaoDeJson(const std::string& pJson) {
  TConfiguracao c;
  De(Objeto(pJson), c);
  return c;
}

std::string CorpoConfiguracao(const TConfiguracaoEnvio& c) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  auto poe = [&j](const char* nome, const auto& v) {
    j[nome] = v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
  };
  poe("daysToExpiry", c.daysToExpiry);
  poe("expiry", c.expiry);
  poe("type", c.type);
  poe("valueTo1Point", c.valueTo1Point);
  poe("MinValuePurchase", c.MinValuePurchase);
  poe("MaxPointsPurchase", c.MaxPointsPurchase);
  poe("typeWithdraw", c.typeWithdraw);
  poe("DiscountNextPurchase", c.DiscountNextPurchase);
  poe("pointConversionTax", c.pointConversionTax);
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string CorpoPontos(long long customerId, const std::string& description, const std::optional<std::string>& expiryDate,
                        double points) {
  nlohmann::ordered_json j;
  j["customerId"] = customerId;
  j["description"] = description;
  if (expiryDate) j["expiryDate"] = *expiryDate;
  if (points == std::trunc(points))
    j["points"] = static_cast<long long>(points);
  else
    j["points"] = points;
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string CorpoBaixa(long long customerId, const std::string& description, long long pontosResgatados) {
  return CorpoPontos(customerId, description, std::nullopt, static_cast<double>(-pontosResgatados));
}

TResultadoConsultaSaldoPontos TFidelizacaoClienteService::pointBalance(long long pPage) const {
  return TResultadoConsultaSaldoPontos::FromJson(
      Get(Caminho("/loyalty-points/balance", {{"page", std::to_string(pPage)}, {"limit", "20"}})));
}

TResultadoConsultaSaldoPontos TFidelizacaoClienteService::filterBalance(const std::string& pSearch) const {
  return TResultadoConsultaSaldoPontos::FromJson(
      Get(Caminho("/loyalty-points/balance", {{"search", pSearch}, {"limit", "200"}}), Repete::RenovaUmaVez));
}

TResultadoConsultaMovimentos TFidelizacaoClienteService::findMovimentsPoints(long long pInput) const {
  return TResultadoConsultaMovimentos::FromJson(Get(
      Caminho("/loyalty-points", {{"customerId", std::to_string(pInput)}, {"page", "1"}, {"limit", "200"}})));
}

std::vector<TConfiguracao> TFidelizacaoClienteService::findConfigRetention(long long pPage) const {
  return {ConfiguracaoDeJson(
      Get(Caminho("/loyalty-points/setting", {{"page", std::to_string(pPage)}, {"limit", "20"}})))};
}

void TFidelizacaoClienteService::configRetention(const std::string& pInput) const {
  Post("/loyalty-points/setting", pInput);
}

void TFidelizacaoClienteService::SalvaPontosFidelidade(const std::string& pInput) const {
  Post("/loyalty-points", pInput);
}

namespace {
std::string ListaProdutos(const std::string& caminho, std::vector<std::pair<const char*, std::string>> antes,
                          long long pPage, long long pId) {
  antes.emplace_back("productId", pId != 0 ? std::to_string(pId) : std::string{});
  antes.emplace_back("page", std::to_string(pPage));
  antes.emplace_back("limit", "200");
  return Get(Caminho(caminho, antes));
}
std::string CorpoPontosProduto(long long pPontos) { return Texto(json{{"points", pPontos}}); }
}  // namespace

TResultadoConsultaProdutos TFidelizacaoClienteService::productList(long long pPage, long long pId) const {
  return TResultadoConsultaProdutos::FromJson(
      ListaProdutos("/loyalty-points/products", {{"generatePoints", "S"}}, pPage, pId));
}

void TFidelizacaoClienteService::addProductList(long long pId, long long pPontos) const {
  Post("/loyalty-points/products/" + std::to_string(pId), CorpoPontosProduto(pPontos));
}

bool TFidelizacaoClienteService::removeProductList(long long pInput) const {
  Executa("DELETE", "/loyalty-points/products/" + std::to_string(pInput), {}, 200);
  return true;
}

TResultadoConsultaProdutos TFidelizacaoClienteService::findProductWithdraw(long long pPage, long long pId) const {
  return TResultadoConsultaProdutos::FromJson(ListaProdutos("/loyalty-points/products/withdraw", {}, pPage, pId));
}

void TFidelizacaoClienteService::addProductWithdraw(long long pId, long long pPontos) const {
  Post("/loyalty-points/products/withdraw/" + std::to_string(pId), CorpoPontosProduto(pPontos));
}

bool TFidelizacaoClienteService::removeProductWithdraw(long long pInput) const {
  Executa("DELETE", "/loyalty-points/products/withdraw/" + std::to_string(pInput), {}, 200);
  return true;
}

namespace {
std::string SemEspacos(const std::string& s) {
  const auto i = s.find_first_not_of(" \t\r\n");
  if (i == std::string::npos) return {};
  return s.substr(i, s.find_last_not_of(" \t\r\n") - i + 1);
}
bool SoDigitos(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}
// Characters, not bytes: a name may carry accents.
std::size_t Caracteres(std::string_view s) {
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}
}  // namespace

std::string MontaTextoPesquisa(const std::string& campo) {
  const std::string t = SemEspacos(campo);
  if (SoDigitos(t)) return t;
  const std::string digitos = qv::core::API::RemoveMascara(t);
  if (SoDigitos(digitos) && (qv::core::API::validaCPF(t) || qv::core::API::validaCNPJ(t))) return t;
  return t + "%";
}

bool PesquisaAoMudar(const std::string& campo) {
  return SemEspacos(campo).empty() || Caracteres(campo) % 2 == 1;
}

bool CarregaProximaPagina(int linhaTopo, long long proximaPagina) {
  return proximaPagina >= 1 && linhaTopo == (proximaPagina - 1) * kLinhasPaginaSaldos - 16;
}

std::chrono::year_month_day ExpiracaoProposta(std::chrono::year_month_day hoje) {
  const std::chrono::year_month_day daqui{std::chrono::sys_days{hoje} + std::chrono::days{30}};
  return std::chrono::year_month_day_last{daqui.year(), std::chrono::month_day_last{daqui.month()}};
}

std::string ExpiracaoFimDoDia(std::chrono::year_month_day dia) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%04d-%02u-%02u 23:59:59", static_cast<int>(dia.year()),
                static_cast<unsigned>(dia.month()), static_cast<unsigned>(dia.day()));
  return texto;
}

namespace {
bool ObservacaoValida(const std::string& obs) {
  const std::size_t n = Caracteres(SemEspacos(obs));
  return n >= 3 && n <= 120;
}
}  // namespace

namespace {
// The service keeps whole points: a fraction would be rounded away on the way (0,4 sent as 0).
constexpr const char* kPontosInteiros = "A quantidade de pontos deve ser um número inteiro!";
bool Inteira(double pontos) { return pontos == std::trunc(pontos); }
}  // namespace

std::vector<std::string> ValidaPontos(const TLancamentoPontos& l) {
  std::vector<std::string> r;
  if (l.cliente == 0) r.emplace_back("Nome do cliente não informado!");
  if (l.expira && !l.temData) r.emplace_back("Data de expiração não informada!");
  if (l.pontos == 0 || SemEspacos(l.quantidade).empty()) r.emplace_back("Quantidade de pontos não informada!");
  else if (!Inteira(l.pontos)) r.emplace_back(kPontosInteiros);
  if (!ObservacaoValida(l.observacao)) r.emplace_back("A descrição deve conter entre 3 e 120 caracteres!");
  return r;
}

// A redemption of zero or fewer points would credit the customer: it is refused like a missing quantity.
std::vector<std::string> ValidaBaixa(const TLancamentoPontos& l) {
  std::vector<std::string> r;
  if (l.cliente == 0) r.emplace_back("Nome do cliente não informado!");
  if (l.pontos <= 0) r.emplace_back("Quantidade de pontos não informada!");
  else if (!Inteira(l.pontos)) r.emplace_back(kPontosInteiros);
  else if (l.pontos > l.saldo) r.emplace_back("Saldo do cliente é insuficiente!");
  if (!ObservacaoValida(l.observacao)) r.emplace_back("A observação deve conter entre 3 e 120 caracteres!");
  return r;
}

}  // namespace qv::fidelidade::cliente
