/*
 * Runs an HTTPS server that answers from a table of routes, filled by serve() or from a
 * personality file. Each request goes through atende, which records it, extracts its message
 * according to the route's style, applies the signature, certificate and header checks, and sends
 * a filled template or a scripted failure. The routes, the request log and the counter share
 * mutex_, held only for short copies and updates, so a delayed answer does not keep other requests
 * from the table.
 */
#include "server/fakes/FakeNFSe.h"

#include "server/HttpServers.h"
#include "server/fakes/FakeSefaz.h"

#include <nlohmann/json.hpp>
#include <openssl/ssl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace qvfakes {

namespace {

// Returns the text between the first opening mark and the next closing one. A missing mark and an
// empty span both give an empty string, so callers cannot tell them apart.
std::string Entre(const std::string& t, const std::string& abre, const std::string& fecha) {
  const std::size_t i = t.find(abre);
  if (i == std::string::npos) return {};
  // Starting after the opening mark matters when it contains the closing one, as action=" does
  // with its quote.
  const std::size_t f = t.find(fecha, i + abre.size());
  return f == std::string::npos ? std::string() : t.substr(i + abre.size(), f - i - abre.size());
}

void Trocar(std::string& t, const std::string& de, const std::string& para) {
  // The search resumes after the inserted text, so a replacement that contains the searched text
  // is not replaced again without end.
  for (std::size_t p = t.find(de); p != std::string::npos; p = t.find(de, p + para.size())) t.replace(p, de.size(), para);
}

// The inner text of the envelope's Body, whatever its prefix.
std::string CorpoSoap(const std::string& xml) {
  // Finds the prefix by reading back to the opening bracket: <soap:Body> gives "soap", and the
  // closing tag must then carry the same prefix. A Body without a prefix gives an empty string.
  const std::size_t b = xml.find(":Body");
  if (b == std::string::npos) return {};
  const std::size_t fim = xml.find('>', b);
  const std::size_t lt = xml.rfind('<', b);
  const std::string prefixo = xml.substr(lt + 1, b - lt - 1);
  const std::size_t fecha = xml.find("</" + prefixo + ":Body>", fim);
  return fecha == std::string::npos ? std::string() : xml.substr(fim + 1, fecha - fim - 1);
}

// The message inside a SOAP body: a CDATA section, an escaped document or the element itself.
std::string MensagemDoCorpo(const std::string& corpo) {
  // An empty CDATA section counts as none, and the other two forms are tried.
  if (const std::string c = Entre(corpo, "<![CDATA[", "]]>"); !c.empty()) return c;
  if (corpo.find("&lt;") != std::string::npos) {
    std::string t = corpo.substr(corpo.find("&lt;"));
    // The 4 is the length of the last &gt;, kept so that the document does not lose its final
    // bracket.
    t = t.substr(0, t.rfind("&gt;") + 4);
    Trocar(t, "&lt;", "<");
    Trocar(t, "&gt;", ">");
    Trocar(t, "&quot;", "\"");
    // Must come last. Done first, it would turn &amp;lt; into &lt; and the next step into a
    // bracket, unescaping twice what was escaped once.
    Trocar(t, "&amp;", "&");
    return t;
  }
  return corpo;
}

FakeNFSe::Desfecho DesfechoDe(const std::string& s) {
  using D = FakeNFSe::Desfecho;
  static const std::map<std::string, D> nomes = {
      {"sucesso", D::Sucesso},         {"rejeicao", D::Rejeicao}, {"falha500soap11", D::Falha500Soap11},
      {"falhasoap12", D::FalhaSoap12}, {"html", D::PaginaHtml},   {"vazio", D::Vazio},
      {"texto", D::TextoPuro},         {"demora", D::Demora}};
  const auto i = nomes.find(s);
  // A name not in the table, whether misspelt or in another letter case, counts as success and
  // raises no error.
  return i == nomes.end() ? D::Sucesso : i->second;
}

}  // namespace

// Loads the certificates and registers the handlers. These capture this, so the object must stay
// at the same address while the server can call them.
FakeNFSe::FakeNFSe(const std::string& certFile, const std::string& keyFile, const std::string& clientCaFile) {
  auto tls = std::make_unique<qvserver::TlsHttpServer>(certFile.c_str(), keyFile.c_str(), clientCaFile.c_str());
  // Asked for on every connection, required per route: a client without one still reaches the routes
  // that need none, one from an issuer not trusted is refused in the handshake.
  SSL_CTX_set_verify(tls->ssl_context(), SSL_VERIFY_PEER, nullptr);
  http_ = std::move(tls);
  http_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { atende(req.path, &req, &res); });
  // The body as it came; a multipart form is read by its parts (the library parses those itself), each
  // kept with its headers so the record still shows what was sent.
  auto comCorpo = [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& ler) {
    // The request arrives const and its body is still unread, so a copy collects the content and
    // is what atende sees.
    httplib::Request copia = req;
    if (req.is_multipart_form_data()) {
      // Marks the part being received: the first callback adds it with its headers, the second
      // appends its content, which may come in several pieces. Until a part has begun it is end(),
      // and the data is ignored.
      auto atual = copia.files.end();
      ler(
          [&copia, &atual](const httplib::MultipartFormData& parte) {
            atual = copia.files.emplace(parte.name, parte);
            return true;
          },
          [&copia, &atual](const char* d, std::size_t n) {
            if (atual != copia.files.end()) atual->second.content.append(d, n);
            return true;
          });
    } else {
      ler([&copia](const char* d, std::size_t n) {
        copia.body.append(d, n);
        return true;
      });
    }
    atende(copia.path, &copia, &res);
  };
  http_->Post(".*", comCorpo);
  http_->Put(".*", comCorpo);
}

void FakeNFSe::serve(Rota rota) {
  std::lock_guard l(mutex_);
  // A route with the same path is replaced. Requests already being answered go on with the copy
  // they took.
  rotas_[rota.caminho] = std::move(rota);
}

// Reads an INI-like file: a [path] line opens a route and key=value lines fill it. Routes are
// published only after the whole file has been read, so a missing template returns false and
// leaves the table as it was.
bool FakeNFSe::carregaPersonalidade(const std::string& arquivo, std::string& erro) {
  std::ifstream in(arquivo);
  if (!in) {
    erro = "personalidade não encontrada: " + arquivo;
    return false;
  }
  const std::filesystem::path pasta = std::filesystem::path(arquivo).parent_path();
  std::vector<Rota> lidas;
  std::string linha;
  while (std::getline(in, linha)) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    if (linha.empty() || linha[0] == ';') continue;
    if (linha.front() == '[' && linha.back() == ']') {
      lidas.push_back(Rota{});
      lidas.back().caminho = linha.substr(1, linha.size() - 2);
      continue;
    }
    const std::size_t igual = linha.find('=');
    // Lines without an equals sign and keys before the first section are skipped silently. The
    // split is at the first equals sign, so a value may contain others.
    if (igual == std::string::npos || lidas.empty()) continue;
    const std::string chave = linha.substr(0, igual), valor = linha.substr(igual + 1);
    Rota& r = lidas.back();
    // Keys that match no branch are ignored. For certificado, any value but "0" makes the
    // certificate required, and a demoraMs that is not a number becomes 0 through atoi.
    if (chave == "estilo") r.estilo = valor;
    else if (chave == "desfecho") r.desfecho = DesfechoDe(valor);
    else if (chave == "certificado") r.exigeCertificado = valor != "0";
    else if (chave == "contentType") r.contentType = valor;
    else if (chave == "demoraMs") r.demoraMs = std::atoi(valor.c_str());
    else if (chave == "codigo") r.codigo = valor;
    else if (chave == "mensagem") r.mensagem = valor;
    else if (chave == "cabecalho") r.cabecalhoExigido = valor;
    else if (chave == "assinado") r.assinado = valor;
    else if (chave == "modelo" || chave.starts_with("se.")) {
      // Template names are relative to the personality file's folder. The key modelo sets the
      // default, while se.Consulta stores one under "Consulta", used when the request contains
      // that element. Binary mode keeps the line endings as they are in the file.
      std::ifstream m(pasta / valor, std::ios::binary);
      if (!m) {
        erro = "modelo não encontrado: " + valor;
        return false;
      }
      std::stringstream ss;
      ss << m.rdbuf();
      (chave == "modelo" ? r.modelo : r.modeloPorElemento[chave.substr(3)]) = ss.str();
    }
  }
  for (auto& r : lidas) serve(std::move(r));
  return true;
}

std::vector<FakeNFSe::Pedido> FakeNFSe::pedidos() const {
  std::lock_guard l(mutex_);
  return pedidos_;
}

// Clears the log but not sequencia_, so numbers handed out afterwards go on from the last one.
void FakeNFSe::esquece() {
  std::lock_guard l(mutex_);
  pedidos_.clear();
}

void FakeNFSe::atende(const std::string& caminho, const void* r, void* s) {
  // The pointers must come from httplib::Request and httplib::Response objects, as the handlers
  // above pass them; the casts check nothing.
  const auto& req = *static_cast<const httplib::Request*>(r);
  auto& res = *static_cast<httplib::Response*>(s);
  Pedido p;
  p.metodo = req.method;
  p.caminho = req.path;
  // Rebuilt from the parsed parameters, so order and escaping may differ from the URL that was
  // sent.
  for (const auto& [k, v] : req.params) p.consulta += (p.consulta.empty() ? "" : "&") + k + "=" + v;
  for (const auto& [k, v] : req.headers) {
    std::string nome = k;
    // Names are stored in lower case so that a lookup does not depend on the sender's spelling.
    // The cast to unsigned char is needed because tolower is undefined for negative values.
    for (char& c : nome) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    p.cabecalhos.emplace(nome, v);
  }
  p.corpo = req.body;
  // This call adds a reference to the certificate, which is why it is freed below. Only its
  // presence is recorded.
  X509* cert = req.ssl ? SSL_get_peer_certificate(req.ssl) : nullptr;
  p.comCertificado = cert != nullptr;
  if (cert) X509_free(cert);

  Rota rota;
  int numero = 0;
  {
    std::lock_guard l(mutex_);
    const auto i = rotas_.find(caminho);
    if (i == rotas_.end()) {
      // Unknown paths are logged too, but without a message or fields, and they do not advance the
      // counter.
      pedidos_.push_back(p);
      res.status = 404;
      return;
    }
    // A copy, so the lock can be released before the parsing and any delay, and so the changes
    // made below stay within this request.
    rota = i->second;
    numero = ++sequencia_;
  }
  const std::string tipo = req.get_header_value("Content-Type");
  if (rota.estilo == "soap11" || rota.estilo == "soap12") {
    p.acao = req.get_header_value("SOAPAction");
    // SOAP 1.2 has no SOAPAction header and carries the action as a parameter of the Content-Type,
    // which is read when the header is empty.
    if (p.acao.empty()) p.acao = Entre(tipo, "action=\"", "\"");
    p.mensagem = MensagemDoCorpo(CorpoSoap(req.body));
  } else if (rota.estilo == "multipart") {
    for (const auto& [nome, parte] : req.files) {
      p.campos[nome] = parte.content;
      // A part with a file name is taken as the message; with several, the last one visited stays.
      if (!parte.filename.empty()) p.mensagem = parte.content;
    }
  } else {
    p.mensagem = req.body;
    if (tipo.find("json") != std::string::npos) {
      // The false argument turns exceptions off: invalid JSON gives a discarded value, which is
      // not an object, so the fields stay empty and the message remains the raw body. Values that
      // are not strings are left out.
      const auto j = nlohmann::json::parse(req.body, nullptr, false);
      if (j.is_object())
        for (const auto& [k, v] : j.items())
          if (v.is_string()) p.campos[k] = v.get<std::string>();
      if (p.campos.count("xml")) p.mensagem = p.campos["xml"];
    }
  }
  if (!rota.assinado.empty()) {
    // The setting is split at its first space into two arguments: "A B" gives "A" and "B". Without
    // a space the whole text is the first and the second is empty.
    const std::size_t espaco = rota.assinado.find(' ');
    p.assinaturaValida = FakeSefaz::assinaturaValida(p.mensagem, rota.assinado.substr(0, espaco),
                                                     espaco == std::string::npos ? "" : rota.assinado.substr(espaco + 1));
    if (!p.assinaturaValida) {
      // Replaces the outcome in the local copy only, so the next request to this route starts
      // again from the configured one.
      rota.desfecho = Desfecho::Falha500Soap11;
      rota.codigo = "E160";
      rota.mensagem = "Assinatura invalida";
    }
  }
  {
    std::lock_guard l(mutex_);
    // Placed after the signature check so the entry holds its result, and before the refusals
    // below so that requests answered 403 or 401 are logged as well.
    pedidos_.push_back(p);
  }
  if (rota.exigeCertificado && !p.comCertificado) {
    res.status = 403;
    return;
  }
  if (!rota.cabecalhoExigido.empty() && !req.has_header(rota.cabecalhoExigido.c_str())) {
    res.status = 401;
    return;
  }
  std::string corpo = rota.modelo;
  // A plain text search, with or without a namespace prefix, so a name also matches longer names
  // that begin with it. The first match in the container's order wins.
  for (const auto& [elemento, modelo] : rota.modeloPorElemento)
    if (p.mensagem.find("<" + elemento) != std::string::npos || p.mensagem.find(":" + elemento) != std::string::npos) {
      corpo = modelo;
      break;
    }
  // For the third request served, the protocol is 100003, the number 3 and the verification code
  // CV7003.
  Trocar(corpo, "{protocolo}", std::to_string(100000 + numero));
  Trocar(corpo, "{numero}", std::to_string(numero));
  Trocar(corpo, "{codigoVerificacao}", "CV" + std::to_string(7000 + numero));
  const std::string declaracao = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
  switch (rota.desfecho) {
    case Desfecho::Sucesso:
      res.set_content(corpo, rota.contentType);
      return;
    case Desfecho::Rejeicao:
      // Only this outcome fills in the code and message, so a template with these marks belongs to
      // a rejection route. The HTTP status is not changed, which leaves the refusal to be read
      // from the body.
      Trocar(corpo, "{codigo}", rota.codigo);
      Trocar(corpo, "{mensagem}", rota.mensagem);
      res.set_content(corpo, rota.contentType);
      return;
    case Desfecho::Falha500Soap11:
      res.status = 500;
      res.set_content(declaracao +
                          "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                          "<soap:Fault><faultcode>" + rota.codigo + "</faultcode><faultstring>" + rota.mensagem +
                          "</faultstring></soap:Fault></soap:Body></soap:Envelope>",
                      "text/xml; charset=utf-8");
      return;
    case Desfecho::FalhaSoap12:
      res.status = 500;
      res.set_content(declaracao +
                          "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body>"
                          "<env:Fault><env:Code><env:Value>" + rota.codigo + "</env:Value></env:Code><env:Reason>"
                          "<env:Text xml:lang=\"pt\">" + rota.mensagem + "</env:Text></env:Reason></env:Fault>"
                          "</env:Body></env:Envelope>",
                      "application/soap+xml; charset=utf-8");
      return;
    case Desfecho::PaginaHtml:
      res.status = 502;
      res.set_content("<html><body><h1>502 Bad Gateway</h1></body></html>", "text/html");
      return;
    case Desfecho::Vazio:
      res.status = 200;
      return;
    case Desfecho::TextoPuro:
      res.set_content(rota.mensagem, "text/plain");
      return;
    case Desfecho::Demora:
      // Sleeps with no lock held, so only this request waits before getting the normal answer.
      std::this_thread::sleep_for(std::chrono::milliseconds(rota.demoraMs));
      res.set_content(corpo, rota.contentType);
      return;
  }
}

}  // namespace qvfakes
