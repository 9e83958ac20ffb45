/*
 * Serves three groups of routes over TLS: the token, the SOAP registration and the REST calls on
 * titles. A client gets a token first and sends it as Bearer on the other two, which share
 * titulos_, so a title registered by SOAP can be queried, changed or written off by REST. Handlers
 * take m_ for their whole run and log the request before judging it, so refused calls appear in
 * pedidos() too. The remaining methods let the owner of the fake act from outside under the same
 * lock: mark a title paid, plan a failure or set the page size.
 */
#include "standins/FakeBancoBrasil.h"

#include "server/HttpServers.h"
#include "standins/FakeBancos.h"
#include "platform/data/Base64.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace qvfakes {

namespace {

using Json = nlohmann::ordered_json;

// The buffer must hold the formatted text and its terminator; the longest format used here,
// "%d.%m.%Y %H:%M:%S", gives 19 characters. localtime_r fills a local tm, so concurrent calls
// share no buffer.
std::string hoje(const char* formato) {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char b[32];
  std::strftime(b, sizeof b, formato, &tm);
  return b;
}

// "DD.MM.YYYY" as "YYYY-MM-DD"; empty when it is no such text.
std::string iso(const std::string& d) {
  // Length and the two dots are what decides. "05.01.2026" becomes "2026-01-05".
  if (d.size() != 10 || d[2] != '.' || d[5] != '.') return {};
  return d.substr(6, 4) + "-" + d.substr(3, 2) + "-" + d.substr(0, 2);
}

// The text of <sch:nome> in a request envelope; empty when it is missing.
std::string campoSoap(const std::string& xml, const std::string& nome) {
  // Plain text search: the tag must carry the prefix sch and no attributes, and the first one
  // found wins. The content comes back raw, with its XML escapes still in it.
  const std::string abre = "<sch:" + nome + ">", fecha = "</sch:" + nome + ">";
  const auto a = xml.find(abre);
  if (a == std::string::npos) return {};
  const auto f = xml.find(fecha, a);
  return f == std::string::npos ? std::string() : xml.substr(a + abre.size(), f - a - abre.size());
}

// Requests must declare this namespace for the prefix sch, and the answers declare it for ns0.
constexpr const char* kNsRegistro = "http://www.tibco.com/schemas/bws_registro_cbr/Recursos/XSD/Schema.xsd";

// The registration service's answer: its "resposta" in a SOAP envelope, the fields given in order.
std::string respostaSoap(const std::vector<std::pair<std::string, std::string>>& campos) {
  std::string r = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=") +
                  "\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><ns0:resposta xmlns:ns0=\"" +
                  kNsRegistro + "\">";
  // Values are not escaped here. Those echoed from a request were cut out raw by campoSoap and
  // still have their escapes; others must be given ready for XML.
  for (const auto& [n, v] : campos) r += "<ns0:" + n + ">" + v + "</ns0:" + n + ">";
  return r + "</ns0:resposta></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// The occurrence is derived from the code: "4874910" gives "CA4874910".
std::string erro(const std::string& codigo, const std::string& mensagem) {
  return Json{{"erros", Json::array({Json{{"codigo", codigo}, {"versao", "1"}, {"mensagem", mensagem},
                                          {"ocorrencia", "CA" + codigo}}})}}
      .dump();
}

}  // namespace

// Sets up the routes. The handlers keep this, so the object must stay where it is while the server
// can call them.
FakeBancoBrasil::FakeBancoBrasil(const std::string& certFile, const std::string& keyFile,
                                 const std::string& clientCaFile, std::string clientId, std::string clientSecret,
                                 std::string appKey, std::string convenio)
    : clientId_(std::move(clientId)),
      clientSecret_(std::move(clientSecret)),
      appKey_(std::move(appKey)),
      convenio_(std::move(convenio)) {
  http_ = std::make_unique<qvserver::TlsHttpServer>(certFile.c_str(), keyFile.c_str(),
                                                    clientCaFile.empty() ? nullptr : clientCaFile.c_str());
  // Takes no lock, because the handlers call it with m_ already held. The query is cut from the
  // raw target, so it is logged with its percent escapes as sent.
  auto registra = [this](const httplib::Request& req) {
    const auto q = req.target.find('?');
    pedidos_.push_back({req.method, req.path, q == std::string::npos ? "" : req.target.substr(q + 1),
                        req.get_header_value("Authorization"), req.get_header_value("Content-Type"), req.body});
  };
  http_->Post("/oauth/token", [this, registra](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    registra(req);
    // The grant type is accepted in the form body or in the query string.
    const bool grant = req.body.find("grant_type=client_credentials") != std::string::npos ||
                       req.target.find("grant_type=client_credentials") != std::string::npos;
    if (req.get_header_value("Authorization") != "Basic " + qv::data::base64::Encode(clientId_ + ":" + clientSecret_) || !grant) {
      res.status = 401;
      res.set_content(R"({"error":"invalid_client","error_description":"Credenciais inválidas"})", "application/json");
      return;
    }
    // Tokens are numbered by order of issue, "bb-1", "bb-2". They stay in the list, so an earlier
    // one goes on working after a later one is issued; the 600 seconds are only told to the
    // client.
    const std::string token = "bb-" + std::to_string(tokensEmitidos_.size() + 1);
    tokensEmitidos_.push_back(token);
    res.set_content(Json{{"access_token", token}, {"token_type", "Bearer"}, {"expires_in", 600}}.dump(),
                    "application/json");
  });

  // The older SOAP registration: the same token, the same agreement and titles.
  http_->Post("/registrarBoleto", [this, registra](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    registra(req);
    const std::string auth = req.get_header_value("Authorization");
    bool autorizado = false;
    for (const std::string& t : tokensEmitidos_) autorizado = autorizado || auth == "Bearer " + t;
    std::string acao = req.get_header_value("SOAPAction");
    // SOAPAction may come with or without quotes. The size test keeps a lone quote from being
    // taken as a pair, where size minus 2 would wrap around.
    if (acao.size() >= 2 && acao.front() == '"' && acao.back() == '"') acao = acao.substr(1, acao.size() - 2);
    if (!autorizado || acao != "registrarBoleto") {
      res.status = 401;
      return;
    }
    const std::string& x = req.body;
    // Leaves the HTTP status alone, so a refusal arrives with 200 like a success and the client
    // must read codigoRetornoPrograma to tell them apart.
    auto falha = [&](const std::string& codigo, const std::string& mensagem) {
      res.set_content(respostaSoap({{"siglaSistemaMensagem", ""}, {"codigoRetornoPrograma", codigo},
                                    {"nomeProgramaErro", "CBRSR004"}, {"textoMensagemErro", mensagem},
                                    {"numeroPosicaoErroPrograma", "4"}, {"codigoTipoRetornoPrograma", "1"}}),
                      "text/xml");
    };
    const std::string numero = campoSoap(x, "textoNumeroTituloCliente");
    const std::string venc = iso(campoSoap(x, "dataVencimentoTitulo"));
    const std::string doc = campoSoap(x, "numeroInscricaoPagador");
    const std::string valor = campoSoap(x, "valorOriginalTitulo");
    // The declaration is looked for literally, with the prefix sch and double quotes, since
    // campoSoap depends on that prefix.
    if (x.find(std::string("xmlns:sch=\"") + kNsRegistro + "\"") == std::string::npos ||
        x.find("<sch:requisicao>") == std::string::npos)
      return falha("92", "?Requisicao invalida.");
    if (campoSoap(x, "numeroConvenio") != convenio_) return falha("92", "?Convenio nao encontrado.");
    // The number is "000", the agreement padded with zeros to 7 digits, and 10 more characters.
    // Agreement "12345" needs "0000012345" in front. The min keeps the padding length from
    // wrapping below zero when the agreement is longer than 7; such an agreement matches no
    // number.
    if (numero.size() != 20 || numero.compare(0, 3, "000") != 0 ||
        numero.compare(3, 7, std::string(7 - std::min<std::size_t>(7, convenio_.size()), '0') + convenio_) != 0)
      return falha("92", "?Numero do titulo do cliente invalido.");
    if (campoSoap(x, "codigoChaveUsuario").size() != 8) return falha("92", "?Chave do usuario invalida.");
    if (doc.size() != 11 && doc.size() != 14) return falha("92", "?CPF/CNPJ do pagador invalido.");
    const long long cents = bancos::centavos(valor);
    if (cents <= 0 || venc.empty()) return falha("92", "?Valor ou vencimento invalido.");
    // Must come before the title is stored: a second registration would replace the first and put
    // its number in ordem_ twice.
    if (titulos_.count(numero)) return falha("92", "?Nosso numero ja incluido anteriormente.");
    Titulo t;
    t.numero = numero;
    t.numeroTituloBeneficiario = campoSoap(x, "textoNumeroTituloBeneficiario");
    // Dates are kept as DD.MM.YYYY, the form the queries return; the ISO form in venc serves the
    // checks and the bar code.
    t.vencimento = campoSoap(x, "dataVencimentoTitulo");
    t.emissao = campoSoap(x, "dataEmissaoTitulo");
    t.registro = hoje("%d.%m.%Y");
    t.centavos = cents;
    // The last argument always has 25 characters: 6 zeros, the 17 of the number after its "000",
    // and "17".
    t.codBarras = bancos::codigoBarras("001", venc, t.centavos, "000000" + numero.substr(3) + "17");
    t.linha = bancos::linhaDigitavel(t.codBarras);
    // The map finds a title by number and ordem_ keeps the order of registration for the list.
    // Both must be filled together, because the list calls titulos_.at on each number in ordem_.
    titulos_[numero] = t;
    ordem_.push_back(numero);
    res.set_content(respostaSoap({{"siglaSistemaMensagem", ""}, {"codigoRetornoPrograma", "0"}, {"nomeProgramaErro", ""},
                                  {"textoMensagemErro", ""}, {"numeroPosicaoErroPrograma", "0"},
                                  {"codigoTipoRetornoPrograma", "0"}, {"textoNumeroTITULOCobrancaBb", numero},
                                  {"numeroCarteira", campoSoap(x, "numeroCarteira")},
                                  {"numeroVariacaoCarteira", campoSoap(x, "numeroVariacaoCarteira")},
                                  {"codigoCliente", "123456789"}, {"linhaDigitavel", t.linha},
                                  {"codigoBarraNumerico", t.codBarras}, {"numeroContratoCobranca", "9876543"}}),
                    "text/xml");
  });

  // One handler for GET, POST and PATCH. The order of the checks matters: token, application key,
  // planned failure, JSON, and then the operation itself.
  auto api = [this, registra](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    registra(req);
    auto responde = [&](int status, const std::string& corpo) {
      res.status = status;
      if (!corpo.empty()) res.set_content(corpo, "application/json");
    };
    const std::string auth = req.get_header_value("Authorization");
    bool autorizado = false;
    for (const std::string& t : tokensEmitidos_) autorizado = autorizado || auth == "Bearer " + t;
    if (!autorizado)
      return responde(401, R"({"statusCode":401,"error":"Unauthorized","message":"Token inválido"})");
    if (req.get_param_value("gw-dev-app-key") != appKey_)
      return responde(401, R"({"statusCode":401,"error":"Unauthorized","message":"gw-dev-app-key inválida"})");
    // The planned failure is spent by the first request that passes token and application key; one
    // refused before this point leaves it waiting. Zero means none is planned.
    if (falhaStatus_ != 0) {
      const int s = falhaStatus_;
      falhaStatus_ = 0;
      return responde(s, std::exchange(falhaCorpo_, {}));
    }
    // The route's pattern guarantees the prefix, so the cut is in range.
    // "/cobrancas/v2/boletos/00012345670000000001/baixar" gives the id "00012345670000000001" and
    // the action "baixar"; without a second slash the action is empty.
    std::string resto = req.path.substr(std::string("/cobrancas/v2/boletos").size());
    if (!resto.empty() && resto[0] == '/') resto.erase(0, 1);
    const auto barra = resto.find('/');
    const std::string id = resto.substr(0, barra);
    const std::string acao = barra == std::string::npos ? "" : resto.substr(barra + 1);
    // An empty body counts as an empty object, so the value() calls below fall back to their
    // defaults. With exceptions turned off, broken JSON comes back as a discarded value, tested on
    // the next line.
    const Json corpo = req.body.empty() ? Json::object() : Json::parse(req.body, nullptr, false);
    if (corpo.is_discarded()) return responde(400, erro("4678420", "JSON inválido."));
    auto convenioOk = [&](const std::string& valor) { return valor == convenio_; };

    if (req.method == "GET" && id.empty()) {
      const std::string situacao = req.get_param_value("indicadorSituacao");
      if ((situacao != "A" && situacao != "B") || req.get_param_value("agenciaBeneficiario").empty() ||
          req.get_param_value("contaBeneficiario").empty())
        return responde(400, Json{{"erros", Json::array({Json{{"codigoMensagem", "4874915"}, {"versaoMensagem", "1"},
                                                              {"textoMensagem", "Filtro inválido."},
                                                              {"codigoRetorno", "400"}}})}}
                                 .dump());
      // Pointers into titulos_ hold here because the lock is kept and the list changes nothing in
      // the map.
      std::vector<const Titulo*> escolhidos;
      for (const std::string& n : ordem_) {
        const Titulo& t = titulos_.at(n);
        // "A" picks the titles neither paid nor written off, "B" those that are one or the other.
        if ((situacao == "A") == !(t.pago || t.baixado)) escolhidos.push_back(&t);
      }
      // The index counts within the filtered titles, not within all of them. With 5 chosen and a
      // page of 2, index 0 gives two titles and next index 2, index 2 gives two and next 4, and
      // index 4 gives the last one with "N" and next 0. A missing index reads as 0.
      const std::size_t inicio = static_cast<std::size_t>(std::atoi(req.get_param_value("indice").c_str()));
      Json lista = Json::array();
      std::size_t i = inicio;
      for (; i < escolhidos.size() && i < inicio + static_cast<std::size_t>(pagina_); ++i) {
        const Titulo& t = *escolhidos[i];
        // A title is never both: pagar refuses one written off and "baixar" refuses one already
        // paid.
        const int estado = t.pago ? 6 : t.baixado ? 7 : 1;
        lista.push_back(Json{{"numeroBoletoBB", t.numero},
                             {"estadoTituloCobranca", estado == 6 ? "Liquidado" : estado == 7 ? "Baixado" : "Normal"},
                             {"codigoEstadoTituloCobranca", estado},
                             {"dataRegistro", t.registro},
                             {"dataVencimento", t.vencimento},
                             {"valorOriginal", static_cast<double>(t.centavos) / 100},
                             {"carteiraConvenio", 17},
                             {"variacaoCarteiraConvenio", 35},
                             {"contrato", 9876543},
                             {"dataMovimento", t.registro},
                             {"dataCredito", t.pago ? t.registro : ""},
                             {"valorAtual", static_cast<double>(t.centavos) / 100},
                             {"valorPago", t.valorPago}});
      }
      const bool mais = i < escolhidos.size();
      return responde(200, Json{{"indicadorContinuidade", mais ? "S" : "N"},
                                {"quantidadeRegistros", lista.size()},
                                {"proximoIndice", mais ? i : 0},
                                {"boletos", lista}}
                               .dump());
    }

    if (req.method == "POST" && id.empty()) {
      const std::string numero = corpo.value("numeroTituloCliente", "");
      // The agreement is a JSON number in the body and is turned into decimal text for the
      // comparison. Left out, it counts as 0.
      if (!convenioOk(std::to_string(corpo.value("numeroConvenio", 0LL))))
        return responde(400, erro("4874910", "Convênio não encontrado."));
      // The same layout as in the SOAP registration, and the same map below, so a number used by
      // one route is taken for the other.
      if (numero.size() != 20 || numero.compare(0, 3, "000") != 0 ||
          numero.compare(3, 7, std::string(7 - std::min<std::size_t>(7, convenio_.size()), '0') + convenio_) != 0)
        return responde(400, erro("4874912", "Número do título do cliente inválido."));
      if (titulos_.count(numero)) return responde(400, erro("4874915", "Nosso Número já incluído anteriormente."));
      // The conditional yields a temporary copy, which the const reference keeps alive to the end
      // of the block. Without a payer the object is empty, its number reads as 0 and the title is
      // refused.
      const Json& pagador = corpo.contains("pagador") ? corpo["pagador"] : Json::object();
      if (pagador.value("numeroInscricao", 0LL) <= 0) return responde(400, erro("4874920", "Pagador inválido."));
      const double valor = corpo.value("valorOriginal", 0.0);
      const std::string venc = iso(corpo.value("dataVencimento", ""));
      if (valor <= 0 || venc.empty()) return responde(400, erro("4874930", "Valor ou vencimento inválido."));
      Titulo t;
      t.numero = numero;
      t.numeroTituloBeneficiario = corpo.value("numeroTituloBeneficiario", "");
      t.vencimento = corpo.value("dataVencimento", "");
      t.emissao = corpo.value("dataEmissao", "");
      t.registro = hoje("%d.%m.%Y");
      // The conversion cuts off decimals, so half a cent is added first: 19.99 times 100 is
      // slightly below 1999 in a double and would otherwise become 1998. The value is known to be
      // positive here.
      t.centavos = static_cast<long long>(valor * 100 + 0.5);
      t.codBarras = bancos::codigoBarras("001", venc, t.centavos, "000000" + numero.substr(3) + "17");
      t.linha = bancos::linhaDigitavel(t.codBarras);
      t.pix = corpo.value("indicadorPix", "N") == "S";
      Json r{{"numero", numero},
             {"numeroCarteira", corpo.value("numeroCarteira", 0)},
             {"numeroVariacaoCarteira", corpo.value("numeroVariacaoCarteira", 0)},
             {"codigoCliente", 123456789},
             {"linhaDigitavel", t.linha},
             {"codigoBarraNumerico", t.codBarras},
             {"numeroContratoCobranca", 9876543}};
      // The txid is built from the number alone, 6 + 20 = 26 characters, so the same title gets
      // the same txid if its Pix is generated again. It has to be set before the payload that
      // includes it.
      if (t.pix) {
        t.txid = "BOLETO" + numero;
        t.emv = bancos::brCode("qrcodepix.bb.com.br/pix/v2/cobv/" + t.txid, t.centavos);
        r["qrCode"] = {{"url", "qrcodepix.bb.com.br/pix/v2/cobv/" + t.txid}, {"txId", t.txid}, {"emv", t.emv}};
      }
      titulos_[numero] = t;
      ordem_.push_back(numero);
      return responde(201, r.dump());
    }

    // From here on the request is about one registered title. The reference points into the map,
    // so the changes below are stored at once.
    const auto it = titulos_.find(id);
    if (it == titulos_.end()) return responde(404, "");
    Titulo& t = it->second;
    // GET requests name the agreement in the query; the ones that change a title name it in the
    // body, checked further down.
    const std::string convenioConsulta = req.get_param_value("numeroConvenio");
    if (req.method == "GET" && acao.empty()) {
      if (!convenioOk(convenioConsulta)) return responde(400, erro("4874910", "Convênio não encontrado."));
      Json r{{"codigoLinhaDigitavel", t.linha},
             {"textoCodigoBarrasTituloCobranca", t.codBarras},
             {"id", t.numero},
             {"numeroCarteiraCobranca", 17},
             {"numeroVariacaoCarteiraCobranca", "35"},
             {"numeroContratoCobranca", 9876543},
             {"numeroTituloCedenteCobranca", t.numeroTituloBeneficiario},
             {"dataRegistroTituloCobranca", t.registro},
             {"dataVencimentoTituloCobranca", t.vencimento},
             {"valorOriginalTituloCobranca", static_cast<double>(t.centavos) / 100},
             {"codigoEstadoTituloCobranca", t.pago ? 6 : t.baixado ? 7 : 1},
             {"codigoTipoBaixaTitulo", t.baixado ? 1 : 0},
             {"dataEmissaoTituloCobranca", t.emissao},
             {"dataCreditoLiquidacao", t.pago ? t.registro : ""},
             {"dataRecebimentoTitulo", t.pago ? t.registro : ""},
             {"valorAtualTituloCobranca", static_cast<double>(t.centavos) / 100},
             {"valorPagoSacado", t.valorPago},
             {"valorCreditoCedente", t.valorPago},
             {"codigoOcorrenciaCartorio", 0}};
      return responde(200, r.dump());
    }
    if (req.method == "GET" && acao == "pix") {
      if (!convenioOk(convenioConsulta)) return responde(400, erro("4874910", "Convênio não encontrado."));
      if (!t.pix) return responde(404, "");
      // "qrCode.url" and its companions are flat keys with a dot in the name, unlike the
      // registration's answer, where qrCode is a nested object.
      return responde(200, Json{{"id", t.numero},
                                {"valorOriginalTituloCobranca", static_cast<double>(t.centavos) / 100},
                                {"dataRegistroTituloCobranca", t.registro},
                                {"qrCode.url", "qrcodepix.bb.com.br/pix/v2/cobv/" + t.txid},
                                {"qrCode.txId", t.txid},
                                {"qrCode.emv", t.emv}}
                               .dump());
    }
    if (!convenioOk(std::to_string(corpo.value("numeroConvenio", 0LL))))
      return responde(400, erro("4874910", "Convênio não encontrado."));
    // Stands before all the changes, so a paid or written-off title accepts no write-off, Pix or
    // new due date.
    if (t.pago || t.baixado) return responde(400, erro("4874940", "Título já liquidado ou baixado."));
    if (req.method == "POST" && acao == "baixar") {
      t.baixado = true;
      return responde(200, Json{{"numeroContratoCobranca", "9876543"}, {"dataBaixa", hoje("%d.%m.%Y")},
                                {"horarioBaixa", hoje("%H:%M:%S")}}
                               .dump());
    }
    if (req.method == "POST" && (acao == "gerar-pix" || acao == "cancelar-pix")) {
      // The action itself gives the new state, so repeating either one is no error.
      t.pix = acao == "gerar-pix";
      if (t.pix) {
        t.txid = "BOLETO" + t.numero;
        t.emv = bancos::brCode("qrcodepix.bb.com.br/pix/v2/cobv/" + t.txid, t.centavos);
        return responde(200, Json{{"qrCode.url", "qrcodepix.bb.com.br/pix/v2/cobv/" + t.txid},
                                  {"qrCode.txId", t.txid},
                                  {"qrCode.emv", t.emv}}
                                 .dump());
      }
      // Cleared with the flag, so that no txid or payload remains on a title without Pix.
      t.txid.clear();
      t.emv.clear();
      return responde(200, Json{{"dataHoraCancelamento", hoje("%d.%m.%Y %H:%M:%S")}}.dump());
    }
    if (req.method == "PATCH" && acao.empty()) {
      // The due date is the one thing changed here. Without the "S" flag the title stays as it was
      // and the answer is still 200.
      if (corpo.value("indicadorNovaDataVencimento", "") == "S") {
        const std::string nova = corpo.contains("alteracaoData") ? corpo["alteracaoData"].value("novaDataVencimento", "")
                                                                 : std::string();
        if (iso(nova).empty()) return responde(400, erro("4874950", "Nova data de vencimento inválida."));
        t.vencimento = nova;
        // The due date is part of the bar code, and the typed line is derived from the bar code,
        // so both are rebuilt, in this order.
        t.codBarras = bancos::codigoBarras("001", iso(nova), t.centavos, "000000" + t.numero.substr(3) + "17");
        t.linha = bancos::linhaDigitavel(t.codBarras);
      }
      return responde(200, Json{{"numeroContratoCobranca", "9876543"}, {"dataAtualizacao", hoje("%d.%m.%Y")},
                                {"horarioAtualizacao", hoje("%H:%M:%S")}}
                               .dump());
    }
    // Reached by an unknown action on a known title, after the agreement and the state have been
    // checked.
    return responde(404, "");
  };
  // The optional group lets one pattern match the collection, a title and a title's action.
  http_->Get(R"(/cobrancas/v2/boletos(/.*)?)", api);
  http_->Post(R"(/cobrancas/v2/boletos(/.*)?)", api);
  http_->Patch(R"(/cobrancas/v2/boletos(/.*)?)", api);
}

// Gives a copy, so the caller can inspect the log while the server goes on adding to it.
std::vector<FakeBancoBrasil::Pedido> FakeBancoBrasil::pedidos() const {
  std::lock_guard l(m_);
  return pedidos_;
}

// Holds one failure at a time: a second call before it is spent replaces the first, and status 0
// withdraws it. An empty body sends the status alone.
void FakeBancoBrasil::falharProxima(int status, std::string corpo) {
  std::lock_guard l(m_);
  falhaStatus_ = status;
  falhaCorpo_ = std::move(corpo);
}

// Takes effect from the next list request. A client that pages by proximoIndice needs n above 0 to
// move forward.
void FakeBancoBrasil::tamanhoPagina(int n) {
  std::lock_guard l(m_);
  pagina_ = n;
}

// False when the number is unknown or the title written off. The amount is stored as given,
// without comparing it with the title's value, and a second payment replaces the first amount.
bool FakeBancoBrasil::pagar(const std::string& numero, double valor) {
  std::lock_guard l(m_);
  const auto it = titulos_.find(numero);
  if (it == titulos_.end() || it->second.baixado) return false;
  it->second.pago = true;
  it->second.valorPago = valor;
  return true;
}

// Counts the tokens issued, not the requests for one, so it shows whether a client reuses its
// token.
int FakeBancoBrasil::tokens() const {
  std::lock_guard l(m_);
  return static_cast<int>(tokensEmitidos_.size());
}

}  // namespace qvfakes
