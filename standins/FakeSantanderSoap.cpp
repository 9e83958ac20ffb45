/*
 * Plays a two-step SOAP registration: a call to the ticket endpoint issues a ticket, and the slip
 * endpoint accepts a request that carries one. Both routes share a handler that tells them apart
 * by path and records each request first. Issued tickets and used NSUs are kept under the mutex,
 * and emitirTicket adds a ticket directly, without a call.
 */
#include "standins/FakeSantanderSoap.h"

#include "server/HttpServers.h"

#include <httplib.h>

#include <regex>

namespace qvfakes {

namespace {

// Finds the first element of that exact name, without prefix or attributes, that holds only text.
// An absent element and an empty one both give an empty string.
std::string campo(const std::string& xml, const std::string& tag) {
  std::smatch m;
  return std::regex_search(xml, m, std::regex("<" + tag + ">([^<]*)</" + tag + ">")) ? m.str(1) : std::string();
}

std::string envelope(const std::string& corpo) {
  return "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>" + corpo +
         "</soapenv:Body></soapenv:Envelope>";
}

}  // namespace

FakeSantanderSoap::FakeSantanderSoap(const std::string& certFile, const std::string& keyFile,
                                     const std::string& clientCaFile, std::string estacao)
    : estacao_(std::move(estacao)) {
  http_ = std::make_unique<qvserver::TlsHttpServer>(certFile.c_str(), keyFile.c_str(), clientCaFile.c_str());
  auto servico = [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    std::string acao = req.get_header_value("SOAPAction");
    // SOAP 1.1 clients usually send the action in quotes, so a quoted and a bare name are treated
    // alike.
    if (acao.size() >= 2 && acao.front() == '"') acao = acao.substr(1, acao.size() - 2);
    pedidos_.push_back({req.path, acao, req.body});
    // The match is case-sensitive: "TicketEndpointService" has the capital T, and the slip path
    // has no such word.
    const bool ticket = req.path.find("Ticket") != std::string::npos;
    if (acao != (ticket ? "GERA_TICKET" : "INCLUI_BOLETO")) {
      res.status = 500;
      res.set_content(envelope("<soapenv:Fault><faultcode>soapenv:Client</faultcode><faultstring>Ação inválida"
                               "</faultstring></soapenv:Fault>"),
                      "text/xml; charset=utf-8");
      return;
    }
    if (ticket) {
      const std::string t = "TK" + std::to_string(tickets_.size() + 1);
      tickets_.insert(t);
      res.set_content(envelope("<ns2:TicketResponse xmlns:ns2=\"http://impl.webservice.dl.app.bsbr.altec.com/\">"
                               "<retCode>0</retCode><ticket>" + t + "</ticket></ns2:TicketResponse>"),
                      "text/xml; charset=utf-8");
      return;
    }
    const std::string nsu = campo(req.body, "nsu");
    std::string erro;
    // The first failed check decides the message. The NSU is inserted last, so a request refused
    // for another reason does not use it up. The ticket is not consumed and can serve several
    // slips.
    if (campo(req.body, "estacao") != estacao_) erro = "00051-ESTACAO NAO CADASTRADA";
    else if (!tickets_.count(campo(req.body, "ticket"))) erro = "00012-TICKET INVALIDO";
    else if (campo(req.body, "tpAmbiente") != "T" && campo(req.body, "tpAmbiente") != "P") erro = "00013-AMBIENTE INVALIDO";
    else if (campo(req.body, "dtNsu").size() != 8) erro = "00014-DATA NSU INVALIDA";
    else if (!nsus_.insert(nsu).second) erro = "00020-NSU JA UTILIZADO";
    std::string resposta = "<ns2:registraTituloResponse xmlns:ns2=\"http://impl.webservice.v3.ymb.app.bsbr.altec.com/\">"
                           "<return><NSU>" + nsu + "</NSU><descricaoErro>" + erro + "</descricaoErro>";
    // An empty error means success. The bank number is the NSU padded to 13 digits, so "123"
    // becomes "0000000000123"; a longer one is left as it is, the min keeping the unsigned
    // subtraction from wrapping.
    if (erro.empty())
      resposta += "<nossoNumero>" + std::string(13 - std::min<std::size_t>(13, nsu.size()), '0') + nsu +
                  "</nossoNumero><linDig>03399000000000000000000000000000000000000000000</linDig>"
                  "<cdBarra>03390000000000000000000000000000000000000000</cdBarra>";
    res.set_content(envelope(resposta + "</return></ns2:registraTituloResponse>"), "text/xml; charset=utf-8");
  };
  http_->Post("/ymbsrv/CobrancaV3EndpointService", servico);
  http_->Post("/dl-ticket-services/TicketEndpointService", servico);
}

std::vector<FakeSantanderSoap::Pedido> FakeSantanderSoap::pedidos() const {
  std::lock_guard l(m_);
  return pedidos_;
}

// Uses the same numbering as the endpoint, so tickets from both ways share one sequence and do not
// collide.
std::string FakeSantanderSoap::emitirTicket() {
  std::lock_guard l(m_);
  const std::string t = "TK" + std::to_string(tickets_.size() + 1);
  tickets_.insert(t);
  return t;
}

}  // namespace qvfakes
