/*
 * Answers a REST service for notes: a JSON login yields a token, and the token opens the issue by
 * XML and the cancellation by path. Tokens and notes are kept between calls, so a login comes
 * before an issue and an issue before its cancellation. Each call adds one event, under the same
 * lock as the rest of the state.
 */
#include "standins/FakeSigISSWeb.h"

#include "standins/FakeSefaz.h"
#include "standins/FakeXmlProprio.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace qvfakes {

namespace sigissweb {

namespace x = xmlproprio;

std::string T(const std::string& tag, const std::string& v) {
  return "<" + tag + ">" + x::Escapar(v) + "</" + tag + ">";
}

// Success also travels in this list, with code "0" and kSucesso.
std::string Erros(const std::string& codigo, const std::string& descricao) {
  return "<erros><erro>" + T("codigo", codigo) + T("descricao", descricao) + "</erro></erros>";
}

const char* const kSucesso = "Operação concluída com sucesso";

// The target's path split at "/", each segment percent-decoded on its own.
std::vector<std::string> Segmentos(const std::string& alvo) {
  // Splitting before decoding keeps an encoded slash inside its segment: "/a%2Fb/c" gives "a/b"
  // and "c". Empty segments are dropped, the query is cut off, and the false argument leaves "+"
  // as it is.
  std::vector<std::string> r;
  const std::string caminho = alvo.substr(0, alvo.find('?'));
  std::size_t i = 0;
  while (i < caminho.size()) {
    std::size_t f = caminho.find('/', i);
    if (f == std::string::npos) f = caminho.size();
    if (f > i) r.push_back(httplib::detail::decode_url(caminho.substr(i, f - i), false));
    i = f + 1;
  }
  return r;
}

}  // namespace sigissweb

ServicoSigISSWeb::ServicoSigISSWeb(std::string login, std::string senha, std::string esquemas)
    : login_(std::move(login)), senha_(std::move(senha)), esquemas_(std::move(esquemas)) {}

std::vector<std::string> ServicoSigISSWeb::Eventos() {
  std::lock_guard l(mutex_);
  return eventos_;
}

ServicoSigISSWeb::Resposta ServicoSigISSWeb::Atende(const std::string& metodo, const std::string& alvo,
                                                    const std::string& autorizacao, const std::string& corpo,
                                                    bool rejeita, const std::string& mensagem) {
  namespace s = sigissweb;
  std::lock_guard l(mutex_);
  // Refusals of login, token or route carry an HTTP error status and plain text.
  const auto texto = [&](int status, const std::string& t) {
    eventos_.push_back("recusa " + t);
    return Resposta{status, t, "text/plain"};
  };
  // Refusals about a note itself come with status 200, so a client has to read the code in the
  // XML.
  const auto recusa = [&](const std::string& codigo, const std::string& t) {
    eventos_.push_back("recusa " + t);
    return Resposta{200, "<retorno>" + s::Erros(codigo, t) + "</retorno>", "text/xml"};
  };
  if (alvo == "/rest/login") {
    // With exceptions off, bad JSON gives a discarded value that fails is_object. The contains
    // checks must precede the lookups, since j is const and operator[] needs the key to exist.
    const auto j = nlohmann::json::parse(corpo, nullptr, false);
    if (metodo != "POST" || !j.is_object() || j.size() != 2 || !j.contains("login") || !j.contains("senha") ||
        !j["login"].is_string() || !j["senha"].is_string())
      return texto(400, "Requisicao de login invalida");
    if (j["login"] != login_ || j["senha"] != senha_) return texto(401, "Usuario ou senha invalidos");
    // The stored text includes "Bearer ", so the Authorization value is compared whole. Earlier
    // tokens stay valid after a new login.
    const std::string token = "Bearer SWT" + std::to_string(tokens_.size() + 1) + "-f00dfeed";
    tokens_.push_back(token);
    eventos_.push_back("login");
    return {200, token, "text/plain"};
  }
  // Checked before any route, so an unknown path without a valid token gets 401, not 404.
  if (std::find(tokens_.begin(), tokens_.end(), autorizacao) == tokens_.end())
    return texto(401, autorizacao.empty() ? "Autorizacao ausente" : "Token invalido");
  if (metodo == "POST" && alvo == "/rest/nfes") {
    // The declaration must match to the byte and start the body; even a leading space is refused.
    if (!corpo.starts_with("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"))
      return recusa("E1", "Declaracao XML invalida");
    if (const std::string f = FakeSefaz::falhaEsquema(esquemas_, corpo, "notafiscal.xsd"); !f.empty())
      return recusa("E2", "Nota fora do layout: " + f);
    // Comes after the schema check, so a note outside the layout gets E2 even when a rejection was
    // requested.
    if (rejeita) return recusa("E10", mensagem);
    x::Doc doc = x::Ler(corpo);
    xmlNode* r = xmlDocGetRootElement(doc.get());
    // The number is the list's size plus one, taken before the push: the first note is "1", in
    // series "E".
    Emitida e{std::to_string(notas_.size() + 1), "E"};
    notas_.push_back(e);
    eventos_.push_back("nota " + e.numero + " " + x::Texto(x::Filho(r, "razao_social_destinatario")));
    return {200,
            "<notafiscal>" + s::T("numero_nf", e.numero) + s::T("serie", e.serie) + s::T("codigo", "C" + e.numero) +
                s::T("rps", x::Texto(x::Filho(r, "rps"))) + s::T("serie_rps", x::Texto(x::Filho(r, "serie_rps"))) +
                s::T("data_emissao", "05/01/2026") +
                s::T("razao_social_destinatario", x::Texto(x::Filho(r, "razao_social_destinatario"))) +
                s::Erros("0", s::kSucesso) + "</notafiscal>",
            "text/xml"};
  }
  const auto seg = s::Segmentos(alvo);
  // /rest/nfes/cancela/3/serie/E/motivo/erro gives eight segments: number 3, series E, reason
  // "erro". An empty reason leaves seven and falls through to the 404.
  if (metodo == "GET" && seg.size() == 8 && seg[0] == "rest" && seg[1] == "nfes" && seg[2] == "cancela" &&
      seg[4] == "serie" && seg[6] == "motivo") {
    // Iterates by reference so that the flag lands on the stored note and a repeat gets E20.
    for (auto& n : notas_)
      if (n.numero == seg[3] && n.serie == seg[5]) {
        if (n.cancelada) return recusa("E20", "Nota ja cancelada");
        n.cancelada = true;
        eventos_.push_back("cancela " + seg[3] + " " + seg[5] + " " + seg[7]);
        return {200,
                "<retorno>" + s::T("protocolo", "P" + seg[3]) + s::T("codigoStatus", "2") +
                    s::Erros("0", s::kSucesso) + "</retorno>",
                "text/xml"};
      }
    return recusa("E21", "Nota nao encontrada");
  }
  return texto(404, "Recurso nao encontrado");
}

}  // namespace qvfakes
