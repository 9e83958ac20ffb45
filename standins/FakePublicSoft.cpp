/*
 * Issues bearer tokens against access keys and recovers a token from a later envelope. Atende
 * stores each token with its key in a map under the mutex, TokenDoCabecalho extracts the token
 * text from a request, and ChaveDo maps that text back to the key. A token is known from its issue
 * until Esquece empties the map.
 */
#include "standins/FakePublicSoft.h"

#include "platform/text/Texto.h"

#include <openssl/rand.h>

#include <sstream>

namespace qvfakes {

namespace publicsoftdetail {

std::string RespostaPublicSoft(const std::string& mensagem) {
  const std::string doc = "<EnviarLoteRpsResposta><ListaMensagemRetorno>" + mensagem +
                          "</ListaMensagemRetorno></EnviarLoteRpsResposta>";
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
         "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns1:GerarTokenResponse "
         "xmlns:ns1=\"urn:index.GerarToken\"><return>" +
         qv::text::EscapaHtml(doc) + "</return></ns1:GerarTokenResponse></soap:Body></soap:Envelope>";
}

std::string MensagemPublicSoft(const std::string& codigo, const std::string& texto) {
  return "<MensagemRetorno><Codigo>" + codigo + "</Codigo><Mensagem>" + qv::text::EscapaHtml(texto) +
         "</Mensagem><Correcao></Correcao></MensagemRetorno>";
}

}  // namespace publicsoftdetail

std::string TokensPublicSoft::Atende(const std::string& chave, const std::string& aceitas) {
  using namespace publicsoftdetail;
  bool aceita = false;
  std::stringstream lista(aceitas);
  // Keys must match exactly, spaces included. A list such as "a,,b" yields an empty item, which a
  // call without a key would match but for the empty check.
  for (std::string a; std::getline(lista, a, ',');) aceita = aceita || (!chave.empty() && a == chave);
  if (!aceita) return RespostaPublicSoft(MensagemPublicSoft("E401", "Chave de acesso inválida para o município."));
  // Unguessable, as a real service's: a client cannot pass one token off as another.
  unsigned char aleatorio[12];
  RAND_bytes(aleatorio, sizeof aleatorio);
  std::string sufixo;
  for (unsigned char b : aleatorio) sufixo += "0123456789abcdef"[b >> 4], sufixo += "0123456789abcdef"[b & 15];
  std::lock_guard l(mutex_);
  // The "Bearer " prefix is part of the map key, so ChaveDo needs it too. Esquece leaves ultimo_
  // alone, so numbering goes on after it.
  const std::string token = "Bearer PST" + std::to_string(++ultimo_) + "." + sufixo;
  emitidos_[token] = chave;
  return RespostaPublicSoft(MensagemPublicSoft("L000", token));
}

std::string TokensPublicSoft::ChaveDo(const std::string& token) const {
  std::lock_guard l(mutex_);
  const auto i = emitidos_.find(token);
  return i == emitidos_.end() ? std::string() : i->second;
}

void TokensPublicSoft::Esquece() {
  std::lock_guard l(mutex_);
  emitidos_.clear();
}

std::string TokenDoCabecalho(const std::string& envelope) {
  const std::size_t h = envelope.find("Header>");
  if (h == std::string::npos) return {};
  const std::size_t i = envelope.find("<token", h);
  // Seven is the length of "Header>": the search starts past the opening tag and finds the closing
  // one, so a token element in the body is not taken.
  const std::size_t fim = envelope.find("Header>", h + 7);
  if (i == std::string::npos || i > fim) return {};
  const std::size_t a = envelope.find('>', i);
  const std::size_t f = envelope.find("</token>", a);
  if (a == std::string::npos || f == std::string::npos) return {};
  std::string t = envelope.substr(a + 1, f - a - 1);
  // The ampersand goes last: "&amp;lt;" must end as "&lt;", not as "<".
  for (const auto& [de, para] : {std::pair<const char*, const char*>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                 {"&apos;", "'"}, {"&amp;", "&"}})
    qv::text::TrocaTodos(t, de, para);
  return t;
}

}  // namespace qvfakes
