/*
 * Turns each storage operation into one signed HTTP request and judges its status. The public
 * methods choose bucket and verb; Executa joins the endpoint and the encoded path, sends the
 * request and raises when no answer came, so its callers have only HTTP statuses to weigh. Each
 * caller decides what a refusal means: downloads raise, except that Buscar takes a 404 as an empty
 * object, while storing and deleting give false.
 */
#include "core/net/S3.h"

#include "core/base/API.h"
#include "platform/http/HttpClient.h"
#include "platform/text/Arquivo.h"

namespace qv::core {

namespace detail_s3 {

// Encodes segment by segment so that the slashes of the key stay separators. The "/" added to the
// key flushes its last segment: bucket "arquivos" and key "a/b.png" give "/arquivos/a/b.png".
std::string CaminhoObjeto(const std::string& bucket, const std::string& key) {
  std::string out = "/" + qv::platform::urlEncode(bucket);
  std::string segmento;
  for (char c : key + "/") {
    if (c == '/') {
      out += "/" + qv::platform::urlEncode(segmento);
      segmento.clear();
    } else {
      segmento += c;
    }
  }
  return out;
}

std::string TipoConteudo(const std::string& extensao) {
  if (extensao == ".jpeg" || extensao == ".jpg" || extensao == ".png") return "image/" + extensao.substr(1);
  return {};
}

}  // namespace detail_s3

struct TS3::Resultado {
  long status = 0;
  std::string corpo;
};

// The settings are copied here, so a later change of them reaches only objects built afterwards.
TS3::TS3() : cfg_(ConfiguracaoRedeAtual()) {}
TS3::TS3(ConfiguracaoRede cfg) : cfg_(std::move(cfg)) {}

TS3::Resultado TS3::Executa(const std::string& metodo, const std::string& bucket, const std::string& key,
                            const std::string& corpo, const std::string& extensao) {
  if (cfg_.s3Endpoint.empty()) API::raiseException("Armazenamento de arquivos não configurado", "Verifique as configurações");
  std::string base = cfg_.s3Endpoint;
  while (!base.empty() && base.back() == '/') base.pop_back();
  qv::platform::HttpRequest req{.method = metodo, .url = base + detail_s3::CaminhoObjeto(bucket, key), .body = corpo,
                                .user = cfg_.s3AccessKey, .password = cfg_.s3SecretKey,
                                .awsSigV4 = "aws:amz:" + cfg_.s3Regiao + ":s3"};
  if (metodo == "PUT") {
    req.headers.emplace("x-amz-acl", "private");
    req.headers.emplace("x-amz-meta-extensao", extensao);
    const std::string tipo = detail_s3::TipoConteudo(extensao);
    // Without a type of ours libcurl would send its form-data type; S3 stores "binary/octet-stream"
    // for an object sent without one, so that is what "no content type" comes to.
    req.headers.emplace("Content-Type", tipo.empty() ? std::string("binary/octet-stream") : tipo);
  }
  const auto r = qv::platform::httpPerform(req);
  // A 403 or a 404 is an answer, not a failure: it goes back to the caller as a status.
  if (r.failure != qv::platform::HttpFailure::None)
    API::raiseException("Erro ao acessar o armazenamento de arquivos", r.error);
  return {r.status, r.body};
}

std::unique_ptr<TMemoryStream> TS3::BaixarVersaoInstaladoresQuorvane(const std::string& pKey) {
  auto r = Executa("GET", cfg_.s3BucketInstaladores, pKey, {}, {});
  if (r.status != 200)
    API::raiseException("Erro ao baixar o arquivo " + pKey, "O armazenamento respondeu " + std::to_string(r.status));
  return std::make_unique<TMemoryStream>(std::move(r.corpo));
}

bool TS3::Enviar(const std::filesystem::path& pArquivo, const std::string& pKey) {
  const auto texto = qv::text::LeArquivo(pArquivo);
  if (!texto) API::raiseException("Não foi possível ler o arquivo", pArquivo.string());
  return Enviar(*texto, pKey, pArquivo.extension().string());
}

bool TS3::Enviar(const std::string& pTexto, const std::string& pKey, const std::string& pExtensao) {
  const auto r = Executa("PUT", cfg_.s3BucketArquivos, pKey, pTexto, pExtensao);
  return r.status >= 200 && r.status < 300;
}

std::string TS3::Chave(const std::string& pKeyOuUrl) const {
  std::string prefixo = cfg_.s3UrlPublica;
  if (!prefixo.empty() && prefixo.back() != '/') prefixo += '/';
  if (!prefixo.empty() && pKeyOuUrl.rfind(prefixo, 0) == 0) return pKeyOuUrl.substr(prefixo.size());
  return pKeyOuUrl;
}

std::unique_ptr<TMemoryStream> TS3::Buscar(const std::string& pKeyOuUrl) {
  auto r = Executa("GET", cfg_.s3BucketArquivos, Chave(pKeyOuUrl), {}, {});
  // An object stored with no bytes gives the same result as a missing one, so callers test for
  // empty, not for null.
  if (r.status == 404) return std::make_unique<TMemoryStream>();
  if (r.status != 200)
    API::raiseException("Erro ao buscar o arquivo", "O armazenamento respondeu " + std::to_string(r.status));
  return std::make_unique<TMemoryStream>(std::move(r.corpo));
}

bool TS3::Excluir(const std::string& pKey) {
  // The key goes as given: unlike Buscar, this does not reduce a public address through Chave.
  const auto r = Executa("DELETE", cfg_.s3BucketArquivos, pKey, {}, {});
  return r.status >= 200 && r.status < 300;
}

}  // namespace qv::core
