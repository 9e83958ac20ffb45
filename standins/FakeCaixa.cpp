/*
 * Simulates a bank's SOAP service for slips over TLS, keeping registered titles in memory so they
 * can be queried, changed, written off or marked as paid. Each request is logged, may be replaced
 * by a scripted failure, and otherwise goes to atender, which checks route, user, authentication
 * hash and beneficiary in that order before touching a title. Routing errors are SOAP faults with
 * status 500, while later refusals are ordinary answers carrying a return code. Titles, log and
 * scripted failure share one mutex, which the HTTP handler holds while atender runs.
 */
#include "standins/FakeCaixa.h"

#include "server/HttpServers.h"
#include "standins/FakeBancos.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <cstdio>
#include <ctime>

namespace qvfakes {

namespace {

// The content of the first <tag> element (attributes allowed), empty when there is none.
std::string entre(const std::string& xml, const std::string& tag) {
  // The character after the name tells a tag from a longer one with the same start. Searching A in
  // <A_B>1</A_B><A>2</A> skips the first element, because an underscore follows, and returns 2.
  for (std::size_t p = xml.find("<" + tag); p != std::string::npos; p = xml.find("<" + tag, p + 1)) {
    const char depois = p + tag.size() + 1 < xml.size() ? xml[p + tag.size() + 1] : '\0';
    if (depois != '>' && depois != ' ' && depois != '/') continue;
    const std::size_t abre = xml.find('>', p);
    if (abre == std::string::npos) return {};
    // A self-closing element has no content, and looking further for a closing tag could run into
    // a later element.
    if (xml[abre - 1] == '/') return {};
    // The first closing tag ends the content, so an element nested in another of the same name
    // would cut the outer one short.
    const std::size_t fecha = xml.find("</" + tag + ">", abre);
    return fecha == std::string::npos ? std::string() : xml.substr(abre + 1, fecha - abre - 1);
  }
  return {};
}

std::string elemento(const std::string& tag, const std::string& valor) { return "<" + tag + ">" + valor + "</" + tag + ">"; }

std::string sha256Base64(const std::string& texto) {
  unsigned char d[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(texto.data()), texto.size(), d);
  unsigned char b64[64];
  // The 32 bytes of the digest become 44 characters plus a terminating zero, which fits the
  // buffer; n leaves the zero out.
  const int n = EVP_EncodeBlock(b64, d, SHA256_DIGEST_LENGTH);
  return std::string(reinterpret_cast<char*>(b64), static_cast<std::size_t>(n));
}

using bancos::centavos;
using bancos::linhaDigitavel;

// The free field of Caixa's registered slips: the beneficiary code and its digit, the own number in its
// three pieces with the wallet and issuer marks, and the field's digit.
std::string codigoBarras(const std::string& codigo, const std::string& nn17, const std::string& vencimento,
                         long long cents) {
  // The code needs at least six characters, and its last six are used: 0123456 gives 123456, whose
  // weighted sum 77 is a multiple of 11, so its digit is 0.
  const std::string cod6 = codigo.substr(codigo.size() - 6);
  const std::string n15 = nn17.substr(2);
  // Dropping the first two of the 17 digits leaves 15, cut as 3, 3 and 9. With six digits of code,
  // its check digit and the two fixed marks that makes 24, and the last check digit brings the
  // field to 25.
  std::string livre = cod6 + std::to_string(bancos::modulo11(cod6)) + n15.substr(0, 3) + "1" + n15.substr(3, 3) +
                      "4" + n15.substr(6, 9);
  livre += std::to_string(bancos::modulo11(livre));
  return bancos::codigoBarras("104", vencimento, cents, livre);
}

std::string brCode(const std::string& nn17, long long cents) {
  return bancos::brCode("pix.caixa.gov.br/qr/v2/cobv/" + nn17, cents);
}

std::string agora() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // The format gives 14 digits, so 16 bytes hold it with its terminator; a longer format needs a
  // larger buffer.
  char b[16];
  std::strftime(b, sizeof b, "%Y%m%d%H%M%S", &tm);
  return b;
}

std::string envelope(const std::string& operacao, const std::string& cabecalho, const std::string& codRetorno,
                     const std::string& msg, const std::string& dados) {
  // The query has its own element prefix and namespace, and the three other operations share the
  // maintenance pair.
  const bool consulta = operacao == "CONSULTA_BOLETO";
  const std::string prefixo = consulta ? "consultacobrancabancaria" : "manutencaocobrancabancaria";
  const std::string ns = consulta ? "http://caixa.gov.br/sibar/consulta_cobranca_bancaria/boleto"
                                  : "http://caixa.gov.br/sibar/manutencao_cobranca_bancaria/boleto/externo";
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soapenv:Envelope "
         "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><" +
         prefixo + ":SERVICO_SAIDA xmlns:" + prefixo + "=\"" + ns +
         "\" xmlns:sibar_base=\"http://caixa.gov.br/sibar\"><sibar_base:HEADER>" + cabecalho +
         "</sibar_base:HEADER>" + elemento("COD_RETORNO", codRetorno) +
         elemento("ORIGEM_RETORNO", "MANUTENCAO_COBRANCA_BANCARIA") + elemento("MSG_RETORNO", msg) +
         (dados.empty() ? "" : elemento("DADOS", dados)) + "</" + prefixo + ":SERVICO_SAIDA></soapenv:Body></soapenv:Envelope>";
}

}  // namespace

FakeCaixa::FakeCaixa(const std::string& certFile, const std::string& keyFile, const std::string& clientCaFile,
                     std::string codigoBeneficiario, std::string documento, std::string usuario)
    : codigo_(std::move(codigoBeneficiario)), documento_(std::move(documento)), usuario_(std::move(usuario)) {
  // An empty path becomes a null pointer, so no client CA is handed to the server.
  http_ = std::make_unique<qvserver::TlsHttpServer>(certFile.c_str(), keyFile.c_str(),
                                                    clientCaFile.empty() ? nullptr : clientCaFile.c_str());
  // The handler keeps a pointer to this object, so the object must stay at the same address for as
  // long as the server can take requests.
  auto servico = [this](const httplib::Request& req, httplib::Response& res) {
    std::string acao = req.get_header_value("SOAPAction");
    // SOAP 1.1 clients usually quote the action; the quotes are removed so that it can be compared
    // with the operation's bare name.
    if (acao.size() >= 2 && acao.front() == '"' && acao.back() == '"') acao = acao.substr(1, acao.size() - 2);
    int status = 200;
    std::string corpo;
    {
      // atender reads and changes the titles and the log without locking, so the lock has to cover
      // it as well as the scripted failure.
      std::lock_guard l(m_);
      // Logging comes first, so a request that meets a scripted failure still appears in pedidos.
      pedidos_.push_back({req.path, acao, req.get_header_value("Content-Type"), req.body});
      if (falhaStatus_ != 0) {
        res.status = falhaStatus_;
        if (!falhaCorpo_.empty()) res.set_content(falhaCorpo_, "text/html");
        // Clearing the status makes the failure serve a single request; zero means none is
        // pending.
        falhaStatus_ = 0;
        falhaCorpo_.clear();
        return;
      }
      corpo = atender(req.path, acao, req.body, status);
    }
    res.status = status;
    res.set_content(corpo, "text/xml; charset=utf-8");
  };
  http_->Post("/sibar/ManutencaoCobrancaBancaria/Boleto/Externo", servico);
  http_->Post("/sibar/ConsultaCobrancaBancaria/Boleto", servico);
}

std::string FakeCaixa::atender(const std::string& caminho, const std::string& acao, const std::string& corpo,
                               int& status) {
  // Prefixes are matched literally: the header must be written with sib, and DADOS without any
  // prefix.
  const std::string cab = entre(corpo, "sib:HEADER");
  const std::string operacao = entre(cab, "OPERACAO");
  const bool consulta = caminho.find("Consulta") != std::string::npos;
  // A request the bus cannot route is a SOAP fault, as the bus answers one.
  const bool rota = consulta ? operacao == "CONSULTA_BOLETO"
                             : operacao == "INCLUI_BOLETO" || operacao == "ALTERA_BOLETO" || operacao == "BAIXA_BOLETO";
  const std::string dados = entre(corpo, "DADOS");
  const std::string grupo = entre(dados, operacao);
  // The SOAPAction, the header's operation and the group inside DADOS must all name the same
  // operation, and it must belong to the path called.
  if (!rota || acao != operacao || grupo.empty()) {
    status = 500;
    return "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
           "<soapenv:Fault><faultcode>soapenv:Client</faultcode><faultstring>Operacao invalida: " +
           acao + "</faultstring></soapenv:Fault></soapenv:Body></soapenv:Envelope>";
  }
  const std::string nn = entre(grupo, "NOSSO_NUMERO");
  const std::string titulo = entre(grupo, "TITULO");
  const bool comValores = operacao == "INCLUI_BOLETO" || operacao == "ALTERA_BOLETO";
  const std::string venc = entre(titulo, "DATA_VENCIMENTO");
  const long long cents = centavos(entre(titulo, "VALOR"));

  // The answer's header echoes the request's fields. The process number is the log size, which
  // already counts this request, so the first one gets 1.
  std::string resposta = elemento("sibar_base:VERSAO", entre(cab, "VERSAO")) +
                         elemento("sibar_base:AUTENTICACAO", entre(cab, "AUTENTICACAO")) +
                         elemento("sibar_base:USUARIO_SERVICO", entre(cab, "USUARIO_SERVICO")) +
                         elemento("sibar_base:OPERACAO", operacao) + elemento("sibar_base:INDICE", "0") +
                         elemento("sibar_base:SISTEMA_ORIGEM", entre(cab, "SISTEMA_ORIGEM")) +
                         elemento("sibar_base:UNIDADE", entre(cab, "UNIDADE")) +
                         elemento("sibar_base:DATA_HORA", agora()) +
                         elemento("sibar_base:ID_PROCESSO", std::to_string(pedidos_.size()));

  if (entre(cab, "USUARIO_SERVICO") != usuario_)
    return envelope(operacao, resposta, "X5", "(X5) USUARIO DO SERVICO NAO AUTORIZADO", {});
  std::string texto;
  // A number that is not 17 characters long leaves the text empty, and the request is then refused
  // as an authentication failure.
  if (nn.size() == 17) {
    char buf[64];
    long long codigo = 0;
    try {
      codigo = std::stoll(entre(grupo, "CODIGO_BENEFICIARIO"));
    } catch (const std::exception&) {
      codigo = -1;
    }
    std::snprintf(buf, sizeof buf, "%07lld", codigo);
    // The buffer is copied into the string here, which allows its reuse for the date and amount.
    texto = buf + nn;
    if (comValores && venc.size() == 10 && cents >= 0) {
      // The hash covers code in 7 digits, own number, date as day, month and year, cents in 15
      // digits, and the document. Code 123456, due 2026-01-05 for 150.50, gives 0123456, the
      // number, 05012026 and 000000000015050.
      std::snprintf(buf, sizeof buf, "%s%s%s%015lld", venc.substr(8, 2).c_str(), venc.substr(5, 2).c_str(),
                    venc.substr(0, 4).c_str(), cents);
      texto += buf;
    } else {
      // Queries and write-offs carry no date or amount, so zeros take the place of those 8 plus 15
      // digits. A registration or change whose date or amount cannot be used is hashed the same
      // way.
      texto += std::string(23, '0');
    }
    texto += documento_;
  }
  if (texto.empty() || entre(cab, "AUTENTICACAO") != sha256Base64(texto))
    return envelope(operacao, resposta, "X5", "(X5) AUTENTICACAO INVALIDA", {});

  // Being static, the counter is shared by all instances in the process and continues across them,
  // so a test should not expect a fixed first value.
  static int nsu = 0;
  auto negocio = [&](const std::string& cod, const std::string& retorno, const std::string& extra) {
    const std::string ctl = elemento("CONTROLE_NEGOCIAL", elemento("ORIGEM_RETORNO", "SIGCB") +
                                                              elemento("COD_RETORNO", cod) +
                                                              elemento("NSU", std::to_string(++nsu)) +
                                                              elemento("MENSAGENS", elemento("RETORNO", retorno)));
    // The outer return code is 0 even for a business refusal; the real outcome is the code inside
    // CONTROLE_NEGOCIAL, so clients must read that one.
    return envelope(operacao, resposta, "0", "", ctl + extra);
  };
  // This compares text, so leading zeros count: 123456 and 0123456 differ here although the hash
  // pads both to the same seven digits.
  if (entre(grupo, "CODIGO_BENEFICIARIO") != codigo_) return negocio("1", "(54) CODIGO DO BENEFICIARIO INVALIDO", {});
  auto it = titulos_.find(nn);
  auto identificacao = [&](const Titulo& t) {
    return elemento("CODIGO_BARRAS", t.codBarras) + elemento("LINHA_DIGITAVEL", t.linha) +
           elemento("NOSSO_NUMERO", nn.substr(2)) + elemento("URL", "https://boletoonline.caixa.gov.br/" + nn) +
           (t.qrcode.empty() ? "" : elemento("QRCODE", t.qrcode));
  };
  if (operacao == "INCLUI_BOLETO") {
    // Paid and written-off titles stay in the map, so their numbers cannot be registered again.
    if (it != titulos_.end()) return negocio("1", "(5) NOSSO NUMERO JA CADASTRADO", {});
    if (venc.size() != 10 || cents <= 0) return negocio("1", "(12) VALOR OU VENCIMENTO INVALIDO", {});
    Titulo t;
    t.tituloXml = titulo;
    t.codBarras = codigoBarras(codigo_, nn, venc, cents);
    t.linha = linhaDigitavel(t.codBarras);
    // Any type beginning with HIBRIDO gets a Pix payload; for other types the field stays empty,
    // and the answers then omit QRCODE.
    if (entre(titulo, "TIPO").rfind("HIBRIDO", 0) == 0) t.qrcode = brCode(nn, cents);
    // The answer is built before the title is moved into the map, since its strings cannot be
    // relied on afterwards.
    const std::string id = identificacao(t);
    titulos_[nn] = std::move(t);
    return negocio("0", "(0) OPERACAO EFETUADA", elemento("INCLUI_BOLETO", id));
  }
  if (it == titulos_.end()) return negocio("1", "(3) TITULO NAO CADASTRADO", {});
  Titulo& t = it->second;
  // At most one flag is ever set: pagar refuses a written-off title, and the check below refuses
  // to write off a paid one.
  const std::string situacao = t.pago ? "LIQUIDADO" : t.baixado ? "BAIXADO" : "EM ABERTO";
  if (operacao == "CONSULTA_BOLETO") {
    // A query returns the title's XML as it was registered, with any change already applied to it,
    // followed by the derived codes.
    std::string tit = t.tituloXml + elemento("CODIGO_BARRAS", t.codBarras) + elemento("LINHA_DIGITAVEL", t.linha) +
                      elemento("URL", "https://boletoonline.caixa.gov.br/" + nn) +
                      (t.qrcode.empty() ? "" : elemento("QRCODE", t.qrcode));
    return negocio("0", "(0) TITULO " + situacao, elemento("CONSULTA_BOLETO", elemento("TITULO", tit)));
  }
  if (t.pago || t.baixado) return negocio("1", "(47) TITULO " + situacao, {});
  if (operacao == "BAIXA_BOLETO") {
    t.baixado = true;
    return negocio("0", "(0) OPERACAO EFETUADA", elemento("BAIXA_BOLETO", identificacao(t)));
  }
  // A change keeps the registration's payer and takes the new due date and amount.
  if (venc.size() != 10 || cents <= 0) return negocio("1", "(12) VALOR OU VENCIMENTO INVALIDO", {});
  // Replaces the content of the first element with that name, or does nothing if it is absent. In
  // <VALOR>150.50</VALOR> at position 0 the content starts at 7 and the closing tag at 13, so 13 -
  // 0 - 5 - 2 gives its 6 characters.
  auto troca = [&](const std::string& tag, const std::string& valor) {
    const std::size_t p = t.tituloXml.find("<" + tag + ">");
    const std::size_t f = t.tituloXml.find("</" + tag + ">", p);
    if (p != std::string::npos && f != std::string::npos)
      t.tituloXml.replace(p + tag.size() + 2, f - p - tag.size() - 2, valor);
  };
  troca("DATA_VENCIMENTO", venc);
  troca("VALOR", entre(titulo, "VALOR"));
  // The barcode contains the due date and amount, so it and the line must be worked out again
  // after a change, or they would disagree with the stored XML.
  t.codBarras = codigoBarras(codigo_, nn, venc, cents);
  t.linha = linhaDigitavel(t.codBarras);
  // Only a title registered as hybrid has a payload to renew; a change never turns a plain slip
  // into a hybrid one.
  if (!t.qrcode.empty()) t.qrcode = brCode(nn, cents);
  return negocio("0", "(0) OPERACAO EFETUADA", elemento("ALTERA_BOLETO", identificacao(t)));
}

std::vector<FakeCaixa::Pedido> FakeCaixa::pedidos() const {
  std::lock_guard l(m_);
  // The caller gets a copy made under the lock, which later requests do not alter.
  return pedidos_;
}

void FakeCaixa::falharProxima(int status, std::string corpo) {
  std::lock_guard l(m_);
  // One failure is held at a time: a second call before the next request replaces the first, and
  // status 0 cancels it.
  falhaStatus_ = status;
  falhaCorpo_ = std::move(corpo);
}

bool FakeCaixa::pagar(const std::string& nossoNumero17) {
  std::lock_guard l(m_);
  const auto it = titulos_.find(nossoNumero17);
  // An unknown or written-off title cannot be paid, while paying one twice succeeds again without
  // further effect.
  if (it == titulos_.end() || it->second.baixado) return false;
  it->second.pago = true;
  return true;
}

std::size_t FakeCaixa::titulos() const {
  std::lock_guard l(m_);
  // The count includes paid and written-off titles, since entries are never erased.
  return titulos_.size();
}

}  // namespace qvfakes
