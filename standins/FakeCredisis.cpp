#include "standins/FakeCredisis.h"

#include "server/HttpServers.h"
#include "standins/FakeBancos.h"

#include <httplib.h>

#include <regex>

namespace qvfakes {

namespace {

std::string campo(const std::string& xml, const std::string& tag) {
  std::smatch m;
  return std::regex_search(xml, m, std::regex("<" + tag + ">([^<]*)</" + tag + ">")) ? m.str(1) : std::string();
}

std::string resposta(const std::string& corpo) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
         "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
         "xmlns:ns1=\"urn:CredisisBoletoInterface-CredisisWebService\"><SOAP-ENV:Body><ns1:gerarBoletosResponse>" +
         corpo + "</ns1:gerarBoletosResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

std::string codigo(const std::string& code, const std::string& message) {
  return "<ns1:code>" + code + "</ns1:code><ns1:message>" + message + "</ns1:message>";
}

}  // namespace

FakeCredisis::FakeCredisis(const std::string& certFile, const std::string& keyFile, std::string token,
                           std::string convenio)
    : token_(std::move(token)), convenio_(std::move(convenio)) {
  http_ = std::make_unique<qvserver::TlsHttpServer>(certFile.c_str(), keyFile.c_str());
  http_->Post("/v2/ws", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m_);
    std::string acao = req.get_header_value("SOAPAction");
    if (acao.size() >= 2 && acao.front() == '"') acao = acao.substr(1, acao.size() - 2);
    pedidos_.push_back({acao, req.body});
    res.set_content([&]() -> std::string {
      if (acao != "INCLUSAO" || req.body.find("<urn1:gerarBoletos>") == std::string::npos) {
        res.status = 500;
        return "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
               "<SOAP-ENV:Fault><faultcode>Client</faultcode><faultstring>Operação desconhecida</faultstring>"
               "</SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>";
      }
      if (campo(req.body, "token") != token_ || campo(req.body, "convenio") != convenio_)
        return resposta(codigo("401", "Token ou convênio inválido"));
      const std::string nn = campo(req.body, "nossonumero");
      if (nn.size() != 20 || nn.compare(0, 3, "097") != 0) return resposta(codigo("2", "Nosso número inválido"));
      const std::string proprio = nn.substr(14);
      const int soma = [&] {
        int s = 0, peso = 2;
        for (auto it = proprio.rbegin(); it != proprio.rend(); ++it) {
          s += (*it - '0') * peso;
          peso = peso == 9 ? 2 : peso + 1;
        }
        return s;
      }();
      const int resto = soma % 11;
      if (nn[3] - '0' != (resto == 0 ? 1 : resto == 1 ? 0 : 11 - resto))
        return resposta(codigo("3", "Dígito do nosso número inválido"));
      if (!registrados_.insert(nn).second) return resposta(codigo("4", "Nosso número já cadastrado"));
      const std::string venc = campo(req.body, "dataVencimento");
      const long long cents = bancos::centavos(campo(req.body, "valor"));
      if (venc.size() != 10 || cents <= 0) return resposta(codigo("5", "Vencimento ou valor inválido"));
      const std::string barras = bancos::codigoBarras("097", venc, cents, "00000000" + nn.substr(3));
      return resposta("<ns1:idWeb>" + std::to_string(registrados_.size()) + "</ns1:idWeb><ns1:numeroSequencial>" +
                      std::to_string(registrados_.size()) + "</ns1:numeroSequencial><ns1:nossonumero>" + nn +
                      "</ns1:nossonumero><ns1:linhaDigitavel>" + bancos::linhaDigitavel(barras) +
                      "</ns1:linhaDigitavel><ns1:codigoBarras>" + barras + "</ns1:codigoBarras><ns1:dataLimitePagamento>" +
                      campo(req.body, "dataLimitePagamento") + "</ns1:dataLimitePagamento>" +
                      codigo("0", "Boleto gerado com sucesso"));
    }(), "text/xml; charset=utf-8");
  });
}

std::vector<FakeCredisis::Pedido> FakeCredisis::pedidos() const {
  std::lock_guard l(m_);
  return pedidos_;
}

}  // namespace qvfakes
