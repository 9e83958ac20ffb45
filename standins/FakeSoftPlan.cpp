#include "standins/FakeSoftPlan.h"

#include "platform/data/Base64.h"
#include "standins/FakeSefaz.h"
#include "standins/FakeXmlProprio.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace qvfakes {

namespace softplan {

namespace x = xmlproprio;

ServicoSoftPlan::Resposta Json(int status, const nlohmann::json& j) { return {status, j.dump(), "application/json"}; }

ServicoSoftPlan::Resposta ErroXml(const std::string& texto) {
  return {200, "<retorno><message>" + x::Escapar(texto) + "</message></retorno>", "application/xml"};
}

std::string T(const std::string& tag, const std::string& v) {
  return "<" + tag + ">" + x::Escapar(v) + "</" + tag + ">";
}

// The form body's pairs, each name and value percent-decoded ("+" a blank).
std::map<std::string, std::string> Formulario(const std::string& corpo) {
  std::map<std::string, std::string> r;
  std::size_t i = 0;
  while (i <= corpo.size()) {
    std::size_t f = corpo.find('&', i);
    if (f == std::string::npos) f = corpo.size();
    const std::string par = corpo.substr(i, f - i);
    const std::size_t igual = par.find('=');
    if (!par.empty())
      r[httplib::detail::decode_url(par.substr(0, igual), true)] =
          igual == std::string::npos ? std::string() : httplib::detail::decode_url(par.substr(igual + 1), true);
    i = f + 1;
  }
  return r;
}

std::string Filho(xmlNode* raiz, const char* nome) { return x::Texto(x::Filho(raiz, nome)); }

}  // namespace softplan

ServicoSoftPlan::ServicoSoftPlan(std::string usuario, std::string senha, std::string cliente, std::string segredo,
                                 std::string inscricao, std::string esquemas)
    : usuario_(std::move(usuario)),
      senha_(std::move(senha)),
      cliente_(std::move(cliente)),
      segredo_(std::move(segredo)),
      inscricao_(std::move(inscricao)),
      esquemas_(std::move(esquemas)) {}

std::vector<std::string> ServicoSoftPlan::Eventos() {
  std::lock_guard l(mutex_);
  return eventos_;
}

ServicoSoftPlan::Resposta ServicoSoftPlan::Nota(const std::string& corpo, const std::string& raiz,
                                                const std::string& mensagem, bool rejeita) {
  namespace s = softplan;
  const auto recusa = [&](const std::string& texto) {
    eventos_.push_back("recusa " + texto);
    return s::ErroXml(texto);
  };
  if (const std::string f = FakeSefaz::falhaEsquema(esquemas_, corpo, raiz + ".xsd"); !f.empty())
    return recusa("Documento fora do layout: " + f);
  x::Doc doc = x::Ler(corpo);
  xmlNode* r = xmlDocGetRootElement(doc.get());
  // One signature, over the whole document, enveloped in its root.
  const auto assinaturas = FakeSefaz::assinaturas(corpo);
  if (assinaturas.size() != 1 || !assinaturas[0].second || !x::Filho(r, "Signature"))
    return recusa("Assinatura invalida");
  if (rejeita) return recusa(mensagem);
  if (raiz == "xmlCancelamentoNfpse") {
    const std::string numero = s::Filho(r, "nuNotaFiscal"), codigo = s::Filho(r, "codigoVerificacao");
    for (auto& n : notas_)
      if (n.numero == numero && n.codigo == codigo) {
        if (n.cancelada) return recusa("Nota fiscal ja cancelada");
        n.cancelada = true;
        eventos_.push_back("cancela " + numero + " " + s::Filho(r, "motivoCancelamento"));
        n.documento.insert(n.documento.rfind("</xmlNfpse>"),
                           s::T("dataCancelamento", "2026-01-06") +
                               s::T("motivoCancelamento", s::Filho(r, "motivoCancelamento")));
        return {200, n.documento, "application/xml"};
      }
    return recusa("Nota fiscal nao encontrada");
  }
  std::string substituida;
  if (raiz == "xmlProcessamentoNfpseSubstituta") {
    substituida = s::Filho(r, "nuNotaFiscal");
    auto velha = std::find_if(notas_.begin(), notas_.end(), [&](const Emitida& n) { return n.numero == substituida; });
    if (velha == notas_.end() || velha->cancelada) return recusa("Nota fiscal a substituir nao encontrada");
    velha->cancelada = true;
  }
  Emitida e;
  e.id = 500 + static_cast<int>(notas_.size());
  e.numero = std::to_string(notas_.size() + 1);
  e.codigo = "V" + e.numero;
  e.rps = s::Filho(r, "identificacao");
  e.documento = "<xmlNfpse>" + s::T("numeroSerie", e.numero) + s::T("codigoVerificacao", e.codigo) +
                s::T("dataEmissao", "2026-01-05") + s::T("identificacao", e.rps) + s::T("statusNFPSe", "100") +
                s::T("cfps", s::Filho(r, "cfps")) + s::T("razaoSocialTomador", s::Filho(r, "razaoSocialTomador")) +
                s::T("valorISSQN", s::Filho(r, "valorISSQN")) +
                s::T("valorTotalServicos", s::Filho(r, "valorTotalServicos")) + s::T("homologacao", "true") +
                "</xmlNfpse>";
  eventos_.push_back(substituida.empty() ? "nota " + e.numero + " " + e.rps
                                         : "substitui " + substituida + " " + e.numero);
  notas_.push_back(e);
  return {200, e.documento, "application/xml"};
}

ServicoSoftPlan::Resposta ServicoSoftPlan::Atende(const std::string& metodo, const std::string& alvo,
                                                  const std::string& autorizacao, const std::string& tipo,
                                                  const std::string& corpo, Desfecho desfecho,
                                                  const std::string& mensagem) {
  namespace s = softplan;
  std::lock_guard l(mutex_);
  const auto recusaJson = [&](int status, const std::string& erro, const std::string& texto) {
    eventos_.push_back("recusa " + texto);
    return s::Json(status, {{"error", erro}, {"error_description", texto}});
  };
  if (alvo.starts_with("/autenticacao/oauth/token")) {
    // Credentials in an address end up in every log on the way: the service takes none there.
    if (alvo != "/autenticacao/oauth/token") return recusaJson(400, "invalid_request", "Parametros no endereco");
    if (metodo != "POST" || !tipo.starts_with("application/x-www-form-urlencoded"))
      return recusaJson(400, "invalid_request", "Formulario esperado");
    if (autorizacao != "Basic " + qv::data::base64::Encode(cliente_ + ":" + segredo_))
      return recusaJson(401, "invalid_client", "Cliente nao autorizado");
    if (desfecho == Desfecho::PaginaHtml) {
      eventos_.push_back("recusa pagina");
      return {200, "<html><head><title>Manutencao</title></head><body><h1>Servico em manutencao</h1></body></html>",
              "text/html"};
    }
    auto f = s::Formulario(corpo);
    if (f["grant_type"] != "password" || f["username"] != usuario_ || f["password"] != senha_ ||
        f["client_id"] != cliente_ || f["client_secret"] != segredo_)
      return recusaJson(400, "invalid_grant", "Usuario ou senha invalidos");
    std::string token = "SPT" + std::to_string(tokens_.size() + 1) + "-a1b2c3d4e5f6";
    tokens_.push_back(token);
    eventos_.push_back("token");
    return s::Json(200, {{"access_token", token}, {"token_type", "bearer"}, {"expires_in", 43199}, {"scope", "all"}});
  }
  const bool autorizado = autorizacao.starts_with("Bearer ") &&
                          std::find(tokens_.begin(), tokens_.end(), autorizacao.substr(7)) != tokens_.end();
  if (!autorizado) return recusaJson(401, "invalid_token", "Token de acesso invalido");
  const bool rejeita = desfecho == Desfecho::Rejeicao;
  if (metodo == "POST" && !tipo.starts_with("application/xml")) return s::ErroXml("Tipo de conteudo invalido");
  if (metodo == "POST" && alvo == "/processamento/notas/processa")
    return Nota(corpo, "xmlProcessamentoNfpse", mensagem, rejeita);
  if (metodo == "POST" && alvo == "/processamento/notas/processa-substituta")
    return Nota(corpo, "xmlProcessamentoNfpseSubstituta", mensagem, rejeita);
  if (metodo == "POST" && alvo == "/cancelamento/notas/cancela")
    return Nota(corpo, "xmlCancelamentoNfpse", mensagem, false);
  if (metodo == "GET" && alvo.starts_with("/consultas/notas/numero/")) {
    const std::string numero = alvo.substr(24);
    eventos_.push_back("consulta " + numero);
    nlohmann::json notas = nlohmann::json::array();
    for (const auto& n : notas_)
      if (n.numero == numero)
        notas.push_back({{"id", n.id}, {"numero", n.numero}, {"cdVerificacao", n.codigo},
                         {"dataEmissao", "2026-01-05T10:30:00"},
                         {"dataCancelamento", n.cancelada ? "2026-01-06T09:00:00" : ""},
                         {"motivoCancelamento", ""}});
    return s::Json(200, {{"notas", notas}});
  }
  if (metodo == "GET" && alvo.starts_with("/consultas/notas/xml/")) {
    const std::string resto = alvo.substr(21);
    const std::string id = resto.substr(0, resto.find('/'));
    eventos_.push_back("xml " + id);
    if (resto.substr(resto.find('/') + 1) != inscricao_)
      return recusaJson(403, "forbidden", "Inscricao municipal de outro contribuinte");
    for (const auto& n : notas_)
      if (std::to_string(n.id) == id) return {200, n.documento, "application/xml"};
    return recusaJson(404, "not_found", "Nota fiscal nao encontrada");
  }
  return recusaJson(404, "not_found", "Recurso desconhecido");
}

}  // namespace qvfakes
