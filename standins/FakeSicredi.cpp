/*
 * Imitates two generations of a bank's slip service, the current API and an e-commerce one, over a
 * single map of titles, so a title registered through one is visible to the other. Helper lambdas
 * built in the constructor are copied into the handlers. Each handler locks m_, records the
 * request, checks its credential and then reads or changes titles. A client first asks for a token
 * or a transaction key, which the later calls must present. The helpers take no lock themselves,
 * as m_ is not recursive and the handlers already hold it.
 */
#include "standins/FakeSicredi.h"

#include "server/HttpServers.h"
#include "standins/FakeBancos.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <regex>

namespace qvfakes {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kEcomm = "/sicredi-cobranca-ws-ecomm-api/ecomm/v1/boleto";

std::string agoraIso() { return bancos::agora("%Y-%m-%dT%H:%M:%S"); }

// "DD/MM/YYYY" as "YYYY-MM-DD"; empty when it is no such text.
std::string deBarras(const std::string& s) {
  // Checks the shape, not the calendar: "18/12/2026" gives "2026-12-18", and "99/99/2026" passes
  // as "2026-99-99". Year-first text lets dates be compared as plain strings later.
  static const std::regex r(R"((\d{2})/(\d{2})/(\d{4}))");
  std::smatch m;
  return std::regex_match(s, m, r) ? m[3].str() + "-" + m[2].str() + "-" + m[1].str() : std::string();
}

// Shape only, as in deBarras; regex_match needs the whole text to fit, so a time after the date is
// refused.
bool iso(const std::string& s) {
  static const std::regex r(R"(\d{4}-\d{2}-\d{2})");
  return std::regex_match(s, r);
}

double reais(long long c) { return static_cast<double>(c) / 100; }

// Adding 0.5 before truncating rounds positive amounts: 1.15 * 100 is slightly below 115 and still
// gives 115. A value that is not a number gives -1, which callers refuse along with zero by
// testing c <= 0.
long long emCentavos(const Json& v) {
  return v.is_number() ? static_cast<long long>(v.get<double>() * 100 + 0.5) : -1;
}

void responde(httplib::Response& res, int status, const Json& j) {
  res.status = status;
  res.set_content(j.dump(), "application/json");
}

// The status goes out twice in the body, as text, beside the HTTP status: 401 gives "status":"401"
// and "code":"401".
void erroApi(httplib::Response& res, int status, const std::string& erro, const std::string& mensagem) {
  responde(res, status, Json{{"status", std::to_string(status)}, {"code", std::to_string(status)}, {"error", erro},
                             {"message", mensagem}});
}

void erroEcomm(httplib::Response& res, int status, const std::string& codigo, const std::string& mensagem,
               const std::string& parametro) {
  responde(res, status, Json{{"codigo", codigo}, {"mensagem", mensagem}, {"parametro", parametro}});
}

}  // namespace

// Compares names exactly, so nome has to be spelled as in the list that registra uses. A header
// that was not sent, or is not in that list, gives empty text.
std::string FakeSicredi::Pedido::cabecalho(const std::string& nome) const {
  for (const auto& [n, v] : cabecalhos)
    if (n == nome) return v;
  return {};
}

FakeSicredi::FakeSicredi(const std::string& certFile, const std::string& keyFile, Conta conta) : conta_(std::move(conta)) {
  // The handlers below must be registered after this line, since it replaces http_ with the TLS
  // server.
  http_ = std::make_unique<qvserver::TlsHttpServer>(certFile.c_str(), keyFile.c_str());
  auto registra = [this](const httplib::Request& req) {
    // The query is cut from the raw target because req.path lacks it. Callers hold m_.
    const auto q = req.target.find('?');
    Pedido p{req.method, req.path, q == std::string::npos ? "" : req.target.substr(q + 1), req.body, {}};
    // Only these headers are kept, and only when present. The lookup ignores case, but the name is
    // stored as spelled here, which makes cabecalho predictable.
    for (const char* h : {"Accept", "Authorization", "x-api-key", "posto", "cooperativa", "codigoBeneficiario",
                          "context", "token", "Content-Type"})
      if (req.has_header(h)) p.cabecalhos.emplace_back(h, req.get_header_value(h));
    pedidos_.push_back(std::move(p));
  };

  // The title as the current API's detail writes it.
  auto detalhe = [](const Titulo& t) {
    // The state is not stored but derived from two texts: a payment time wins over a write-off
    // time, and with both empty the title is "EM CARTEIRA".
    Json j{{"codigoBarras", t.codBarras},
           {"linhaDigitavel", t.linha},
           {"carteira", "SIMPLES"},
           {"seuNumero", t.seuNumero},
           {"nossoNumero", t.nossoNumero},
           {"pagador", {{"nome", t.nome}, {"documento", t.documento}}},
           {"dataEmissao", t.emissao},
           {"dataVencimento", t.vencimento},
           {"valorNominal", reais(t.centavos)},
           {"situacao", !t.pagoEm.empty() ? "LIQUIDADO" : !t.baixadoEm.empty() ? "BAIXADO POR SOLICITACAO" : "EM CARTEIRA"},
           {"txId", t.txid},
           {"codigoQrCode", t.emv}};
    // The payment fields exist only for a paid title, so a client can test for their presence.
    if (!t.pagoEm.empty()) {
      j["dataPagamento"] = t.pagoEm;
      j["dadosLiquidacao"] = {{"data", t.pagoEm}, {"valor", reais(t.centavos)}, {"multa", 0}, {"abatimento", 0},
                              {"juros", 0},       {"desconto", 0}};
    }
    if (!t.baixadoEm.empty()) j["dataBaixa"] = t.baixadoEm;
    return j;
  };

  auto registrar = [this](const std::string& nn, const std::string& vencimento, long long centavos, Titulo t,
                          bool pix) {
    // t arrives by value with the payer's data filled in; the rest is completed here, and the
    // stored version is returned for the reply.
    t.nossoNumero = nn;
    t.vencimento = vencimento;
    t.centavos = centavos;
    t.emissao = agoraIso().substr(0, 10);
    // With a nine-digit number, a four-digit cooperativa and a two-digit posto this is 2 + 9 + 4 +
    // 2 + 5 + 2 = 24 digits; a one-digit modulo11 result appended below makes 25.
    const std::string livre =
        "11" + nn + conta_.cooperativa + conta_.posto + conta_.beneficiario.substr(0, 5) + "10";
    t.codBarras = bancos::codigoBarras("748", vencimento, centavos, livre + std::to_string(bancos::modulo11(livre)));
    t.linha = bancos::linhaDigitavel(t.codBarras);
    // Without pix, txid and emv stay empty, and the registration reply uses that to leave both
    // out. Number 123456789 gives "SICREDI123456789".
    if (pix) {
      t.txid = "SICREDI" + nn;
      t.emv = bancos::brCode("pix.sicredi.com.br/qr/v2/cobv/" + t.txid, centavos);
    }
    // This assignment would overwrite an existing title, so both callers look for a duplicate
    // first, under the same lock.
    titulos_[nn] = t;
    return t;
  };

  // The current API.
  auto token = [this, registra](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    registra(req);
    // An Authorization header must be absent here. The content type is compared by its beginning,
    // so a charset may follow, and scope may hold whatever text as long as it is not empty.
    const bool ok = !req.has_header("Authorization") && req.get_header_value("context") == "COBRANCA" &&
                    req.get_header_value("x-api-key") == conta_.apiKey &&
                    req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0 &&
                    req.get_param_value("grant_type") == "password" && req.get_param_value("username") == conta_.usuario &&
                    req.get_param_value("password") == conta_.senha && !req.get_param_value("scope").empty();
    if (!ok) {
      responde(res, 401, Json{{"error", "invalid_grant"}, {"error_description", "Usuário ou senha inválidos"}});
      return;
    }
    // Tokens are numbered "sicredi-1", "sicredi-2" and so on. Earlier ones stay valid: expires_in
    // is only reported, and autorizado looks at nothing but the list.
    tokens_.push_back("sicredi-" + std::to_string(tokens_.size() + 1));
    responde(res, 200, Json{{"access_token", tokens_.back()}, {"expires_in", 300}, {"token_type", "bearer"}});
  };
  http_->Post("/auth/openapi/token", token);
  http_->Post("/sb/auth/openapi/token", token);

  // On failure this has already written the 401, so the caller only has to return. It reads
  // tokens_ and so needs the lock held.
  auto autorizado = [this](const httplib::Request& req, httplib::Response& res) {
    const std::string a = req.get_header_value("Authorization");
    const bool token = std::any_of(tokens_.begin(), tokens_.end(), [&](const std::string& t) { return a == "Bearer " + t; });
    if (!token || req.get_header_value("x-api-key") != conta_.apiKey ||
        req.get_header_value("cooperativa") != conta_.cooperativa || req.get_header_value("posto") != conta_.posto) {
      erroApi(res, 401, "Unauthorized", "Token, chave, cooperativa ou posto inválidos");
      return false;
    }
    return true;
  };

  auto api = [this, registra, autorizado, detalhe, registrar](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    registra(req);
    if (!autorizado(req, res)) return;
    // Group 2 is whatever follows the base path, 3 the title number and 4 the action:
    // ".../boletos/123456789/baixa" gives "123456789" and "baixa". For "/liquidados/dia" groups 3
    // and 4 stay unmatched.
    static const std::regex raiz(R"((/sb)?/cobranca/boleto/v1/boletos(/liquidados/dia|/(\d+)/([a-z-]+))?)");
    std::smatch m;
    // The registered routes end in ".*" and let through more than this pattern does; the rest gets
    // a 404 here.
    if (!std::regex_match(req.path, m, raiz)) {
      res.status = 404;
      return;
    }
    // Has to come before the general GET branch, which would take the same path for a query by
    // number.
    if (req.method == "GET" && m[2] == "/liquidados/dia") {
      const std::string dia = deBarras(req.get_param_value("dia"));
      // An empty day must be refused: the prefix test below would match every title, paid or not.
      if (dia.empty() || req.get_param_value("codigoBeneficiario") != conta_.beneficiario) {
        res.status = 400;
        return;
      }
      Json items = Json::array();
      for (const auto& [nn, t] : titulos_)
        if (t.pagoEm.rfind(dia, 0) == 0)
          items.push_back(Json{{"nossoNumero", nn},
                               {"seuNumero", t.seuNumero},
                               {"tipoLiquidacao", "COMPE"},
                               {"dataPagamento", t.pagoEm},
                               {"valor", reais(t.centavos)},
                               {"valorLiquidado", reais(t.centavos)},
                               {"jurosLiquido", 0},
                               {"descontoLiquido", 0},
                               {"multaLiquida", 0},
                               {"abatimentoLiquido", 0}});
      // The whole day goes out in one page, hence "hasNext" false.
      responde(res, 200, Json{{"items", items}, {"hasNext", false}});
      return;
    }
    if (req.method == "GET") {
      if (req.get_param_value("codigoBeneficiario") != conta_.beneficiario) {
        erroApi(res, 400, "Bad Request", "codigoBeneficiario inválido");
        return;
      }
      const auto it = titulos_.find(req.get_param_value("nossoNumero"));
      if (it == titulos_.end()) {
        res.status = 404;
        return;
      }
      responde(res, 200, detalhe(it->second));
      return;
    }
    // Reached by POST and PATCH only, so both need a JSON object and a JSON content type, even for
    // an action that reads no field, such as "baixa".
    const Json j = Json::parse(req.body, nullptr, false);
    if (!j.is_object() || req.get_header_value("Content-Type").rfind("application/json", 0) != 0) {
      erroApi(res, 400, "Bad Request", "Corpo inválido");
      return;
    }
    // Registration is the POST on the bare path; a POST with a suffix falls through to the 405
    // below.
    if (req.method == "POST" && !m[2].matched) {
      // Problems are collected instead of stopping at the first, so one 422 lists them together.
      Json erros = Json::array();
      auto erro = [&](const std::string& msg) { erros.push_back(Json{{"status", "422"}, {"message", msg}}); };
      if (j.value("codigoBeneficiario", "") != conta_.beneficiario) erro("codigoBeneficiario inválido");
      const std::string nn = j.value("nossoNumero", "");
      if (!std::regex_match(nn, std::regex(R"(\d{9})"))) erro("nossoNumero deve ter 9 dígitos");
      // Without "pagador" an empty object stands in, so documento is empty and both the document
      // and the person type are reported.
      const Json p = j.contains("pagador") ? j["pagador"] : Json::object();
      const std::string doc = p.value("documento", "");
      if (doc.size() != 11 && doc.size() != 14) erro("pagador.documento inválido");
      if (p.value("tipoPessoa", "") != (doc.size() == 11 ? "PESSOA_FISICA" : "PESSOA_JURIDICA")) erro("pagador.tipoPessoa inválido");
      // A missing amount becomes null, then -1, and is reported like a zero one.
      const long long c = emCentavos(j.value("valor", Json()));
      if (c <= 0) erro("valor inválido");
      const std::string venc = j.value("dataVencimento", "");
      if (!iso(venc)) erro("dataVencimento inválida");
      if (!erros.empty()) {
        responde(res, 422, Json{{"erros", erros}});
        return;
      }
      // Checked only once the fields are valid, and answered with 400, not with the 422 list.
      if (titulos_.count(nn)) {
        erroApi(res, 400, "Bad Request", "Nosso número já cadastrado");
        return;
      }
      Titulo t;
      t.seuNumero = j.value("seuNumero", "");
      t.nome = p.value("nome", "");
      t.documento = doc;
      // "HIBRIDO" asks for the Pix data as well; other values give a plain slip.
      t = registrar(nn, venc, c, t, j.value("tipoCobranca", "") == "HIBRIDO");
      Json r{{"linhaDigitavel", t.linha}, {"codigoBarras", t.codBarras}, {"cooperativa", conta_.cooperativa},
             {"posto", conta_.posto}, {"nossoNumero", nn}};
      if (!t.txid.empty()) {
        r["txid"] = t.txid;
        r["qrCode"] = t.emv;
      }
      responde(res, 201, r);
      return;
    }
    // What is left must be a PATCH with a number and an action; this also turns away a PATCH on
    // the bare path or on "/liquidados/dia".
    if (req.method != "PATCH" || !m[3].matched) {
      res.status = 405;
      return;
    }
    // For changes the beneficiary comes in a header, unlike registration, where it is in the body,
    // and queries, where it is a parameter.
    if (req.get_header_value("codigoBeneficiario") != conta_.beneficiario) {
      erroApi(res, 400, "Bad Request", "codigoBeneficiario obrigatório");
      return;
    }
    const auto it = titulos_.find(m[3].str());
    if (it == titulos_.end()) {
      res.status = 404;
      return;
    }
    Titulo& t = it->second;
    const std::string acao = m[4].str();
    bool valido = true;
    if (acao == "baixa") {
      t.baixadoEm = agoraIso();
    } else if (acao == "data-vencimento") {
      // iso also guards the next line: an absent date becomes empty text and fails, so operator[]
      // on the const object runs only when the key exists.
      valido = iso(j.value("dataVencimento", ""));
      if (valido) t.vencimento = j["dataVencimento"];
    } else if (acao == "desconto") {
      // The discount and interest actions are only checked for their fields; the title keeps no
      // trace of them.
      valido = j.contains("valorDesconto1") || j.contains("valorDesconto2") || j.contains("valorDesconto3");
    } else if (acao == "data-desconto") {
      valido = j.contains("data1") || j.contains("data2") || j.contains("data3");
    } else if (acao == "juros") {
      valido = j.contains("valorouPercentual") && j["valorouPercentual"].is_number();
    } else {
      res.status = 404;
      return;
    }
    if (!valido) {
      erroApi(res, 400, "Bad Request", "Campos da alteração " + acao + " inválidos");
      return;
    }
    // The reply names title and action, as in "tx-123456789-baixa", and uses 202 for a command
    // that was received.
    responde(res, 202, Json{{"transactionId", "tx-" + t.nossoNumero + "-" + acao}, {"statusComando", "MOVIMENTO_ENVIADO"},
                            {"dataMovimento", agoraIso()}, {"nossoNumero", t.nossoNumero}});
  };
  // The same handler serves the production and the "/sb" paths; it ignores the prefix, so both see
  // the same titles.
  for (const char* r : {R"(/cobranca/boleto/v1/boletos.*)", R"(/sb/cobranca/boleto/v1/boletos.*)"}) {
    http_->Post(r, api);
    http_->Get(r, api);
    http_->Patch(r, api);
  }

  // The e-commerce API.
  http_->Post(std::string(kEcomm) + "/autenticacao", [this, registra](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    registra(req);
    // In this call the "token" header carries the user's access token; in the later e-commerce
    // calls the same header carries the key issued here.
    if (req.get_header_value("token") != conta_.usuario) {
      erroEcomm(res, 401, "E0010", "Token de acesso inválido", "token");
      return;
    }
    // Keys are numbered "chave-1", "chave-2" and kept apart from tokens_, so a token of the
    // current API does not work here.
    chaves_.push_back("chave-" + std::to_string(chaves_.size() + 1));
    responde(res, 200, Json{{"chaveTransacao", chaves_.back()}, {"dataExpiracao", agoraIso()}});
  });
  // Like autorizado, writes the 401 itself and returns false, leaving the caller only to return.
  auto comChave = [this](const httplib::Request& req, httplib::Response& res) {
    const std::string c = req.get_header_value("token");
    if (std::find(chaves_.begin(), chaves_.end(), c) == chaves_.end()) {
      erroEcomm(res, 401, "E0011", "Chave de transação inválida", "token");
      return false;
    }
    return true;
  };
  // This API uses other names for the same account: "agencia" is compared with the cooperativa and
  // "cedente" with the beneficiary.
  auto beneficiario = [this](const Json& j) {
    return j.value("agencia", "") == conta_.cooperativa && j.value("posto", "") == conta_.posto &&
           j.value("cedente", "") == conta_.beneficiario;
  };
  http_->Post(std::string(kEcomm) + "/emissao", [=, this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    registra(req);
    if (!comChave(req, res)) return;
    const Json j = Json::parse(req.body, nullptr, false);
    if (!j.is_object() || !beneficiario(j)) {
      erroEcomm(res, 400, "0001", "Beneficiário inválido", "cedente");
      return;
    }
    const std::string nn = j.value("nossoNumero", "");
    const std::string doc = j.value("cpfCnpj", "");
    // Dates arrive here as "DD/MM/YYYY" and are stored year first, the form the current API uses,
    // so that titles from both can be compared.
    const std::string venc = deBarras(j.value("dataVencimento", ""));
    const long long c = emCentavos(j.value("valor", Json()));
    // The checks stop at the first failure and name one parameter, while the current API returns a
    // list.
    if (!std::regex_match(nn, std::regex(R"(\d{9})"))) return erroEcomm(res, 400, "0002", "Nosso número inválido", "nossoNumero");
    // The person type is a number that must agree with the document's length: 1 for 11 characters,
    // 2 for 14.
    if ((doc.size() != 11 && doc.size() != 14) || j.value("tipoPessoa", 0) != (doc.size() == 11 ? 1 : 2))
      return erroEcomm(res, 400, "0003", "CPF/CNPJ do pagador inválido", "cpfCnpj");
    if (venc.empty()) return erroEcomm(res, 400, "0004", "Data de vencimento inválida", "dataVencimento");
    if (c <= 0) return erroEcomm(res, 400, "0005", "Valor inválido", "valor");
    if (j.value("mensagem", "").size() > 200) return erroEcomm(res, 400, "0006", "Mensagem muito longa", "mensagem");
    // The map is shared, so a number registered through the current API is refused here too.
    if (titulos_.count(nn)) return erroEcomm(res, 400, "0014", "Nosso número já existe", "nossoNumero");
    Titulo t;
    t.seuNumero = j.value("seuNumero", "");
    t.nome = j.value("nome", "");
    t.documento = doc;
    t = registrar(nn, venc, c, t, false);
    responde(res, 201, Json{{"linhaDigitavel", t.linha}, {"codigoBarra", t.codBarras}, {"nossoNumero", nn}});
  });
  http_->Post(std::string(kEcomm) + "/comandoInstrucao", [=, this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    registra(req);
    if (!comChave(req, res)) return;
    const Json j = Json::parse(req.body, nullptr, false);
    if (!j.is_object() || !beneficiario(j)) return erroEcomm(res, 400, "0001", "Beneficiário inválido", "cedente");
    const auto it = titulos_.find(j.value("nossoNumero", ""));
    if (it == titulos_.end()) return erroEcomm(res, 404, "0404", "Título não encontrado", "nossoNumero");
    // One of the two fields is enough. Instructions other than the two handled below are accepted
    // without changing the title.
    if (!j.contains("instrucaoComando") && !j.contains("indicadorNegativar"))
      return erroEcomm(res, 400, "0029", "Instrução não informada", "instrucaoComando");
    if (j.value("instrucaoComando", "") == "PEDIDO_BAIXA") it->second.baixadoEm = agoraIso();
    if (j.value("instrucaoComando", "") == "ALTERACAO_VENCIMENTO") it->second.vencimento = deBarras(j.value("data1", ""));
    responde(res, 200, Json{{"transactionId", "tx-" + it->first}, {"dataMovimento", agoraIso()},
                            {"statusComando", "MOVIMENTO_ENVIADO"}});
  });
  http_->Get(std::string(kEcomm) + "/consulta", [=, this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    registra(req);
    if (!comChave(req, res)) return;
    if (req.get_param_value("agencia") != conta_.cooperativa || req.get_param_value("posto") != conta_.posto ||
        req.get_param_value("cedente") != conta_.beneficiario)
      return erroEcomm(res, 400, "0001", "Beneficiário inválido", "cedente");
    const std::string nn = req.get_param_value("nossoNumero");
    const std::string tipo = req.get_param_value("tipoData");
    const std::string inicio = deBarras(req.get_param_value("dataInicio")), fim = deBarras(req.get_param_value("dataFim"));
    // A number alone is sufficient; without one, the date type and both ends of the period are
    // required.
    if (nn.empty() && (tipo.empty() || inicio.empty() || fim.empty()))
      return erroEcomm(res, 400, "0030", "Período da consulta inválido", "dataInicio");
    Json lista = Json::array();
    for (const auto& [n, t] : titulos_) {
      // A date type other than the two named selects by payment date, cut to ten characters; an
      // unpaid title then has no date and drops out.
      std::string data = tipo == "DATA_VENCIMENTO" ? t.vencimento
                         : tipo == "DATA_EMISSAO"  ? t.emissao
                                                   : t.pagoEm.substr(0, std::min<std::size_t>(10, t.pagoEm.size()));
      // A given number takes precedence and the period is ignored. Otherwise year-first dates
      // compare correctly as text, and both ends count: a period from 2026-01-05 to 2026-01-05
      // finds that day.
      if (!nn.empty() ? n != nn : (data.empty() || data < inicio || data > fim)) continue;
      Json e{{"seuNumero", t.seuNumero},
             {"nossoNumero", n},
             {"nomePagador", t.nome},
             {"valor", reais(t.centavos)},
             {"valorLiquidado", t.pagoEm.empty() ? 0.0 : reais(t.centavos)},
             {"dataemissao", t.emissao},
             {"dataVencimento", t.vencimento},
             {"situacao", !t.pagoEm.empty() ? "LIQUIDADO" : !t.baixadoEm.empty() ? "BAIXADO POR SOLICITACAO" : "EM CARTEIRA"}};
      if (!t.pagoEm.empty()) e["dataliquidacao"] = t.pagoEm.substr(0, 10);
      lista.push_back(e);
    }
    // The reply is a bare array, so a search without matches gives 200 with an empty list, not a
    // 404.
    responde(res, 200, lista);
  });
}

std::vector<FakeSicredi::Pedido> FakeSicredi::pedidos() const {
  std::lock_guard l(m_);
  return pedidos_;
}

// Returns false only for an unknown number. The payment time set here is what the details, the
// daily list and the period query read; a second call moves it to the current time.
bool FakeSicredi::pagar(const std::string& nossoNumero) {
  std::lock_guard l(m_);
  const auto it = titulos_.find(nossoNumero);
  if (it == titulos_.end()) return false;
  it->second.pagoEm = agoraIso();
  return true;
}

}  // namespace qvfakes
