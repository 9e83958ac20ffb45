/*
 * Uploads card and bank statements to the consolidation web API and links documents to the bank
 * movements it returns, or unlinks them. An upload reads the file whole, posts it as multipart and
 * turns the answer into records. Requests go through ExecutaComRenovacao, which renews the session
 * when access is denied; an unsuccessful answer ends in Recusa, which throws AppError. The Execute
 * methods wrap the bank service, and their short forms use the shared session.
 */
#include "finance/consolidacao/ConsolidacaoService.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "core/base/Erros.h"
#include "core/net/Authorization.h"
#include "platform/http/HttpClient.h"
#include "platform/http/Multipart.h"
#include "platform/text/Arquivo.h"

namespace qv::finance {

namespace consolidacao_servico_detail {

using qv::core::AppError;
using qv::platform::HttpRequest;
using qv::platform::HttpResponse;

// Read before anything is sent: a file another program holds, or one that went away, is told to
// the user as such instead of as a failed upload.
// A statement is read whole within its bound: a year of any account's movements is a small part of it.
constexpr std::size_t kExtratoMaximo = 64u << 20;

// Turns both ways of failing into an AppError the user can read: a file over the bound of 64 << 20
// = 67,108,864 bytes, and one that gives no content at all. The second message shows only the
// file's name, not its folder.
std::string LeArquivo(const std::string& caminho) {
  std::optional<std::string> bytes;
  try {
    bytes = qv::text::LeArquivo(caminho, kExtratoMaximo, "um extrato");
  } catch (const qv::text::ArquivoGrandeDemais& e) {
    throw AppError(e.what());
  }
  if (!bytes)
    throw AppError("Não foi possível abrir o arquivo \"" + std::filesystem::path(caminho).filename().string() +
                   "\". O arquivo está aberto em seu computador; feche-o para conseguir importar");
  // Moves the content out of the optional; returning it plainly would copy the whole statement.
  return std::move(*bytes);
}

// Up to five attempts: each 401 or 403 but the last renews the session first. A transport failure
// ends the call with its own message.
HttpResponse ExecutaComRenovacao(qv::core::TAuthorization& sessao, const std::function<HttpRequest()>& monta) {
  // The loop has no end condition of its own: it ends by a return, or by an exception.
  for (int tentativa = 0;; ++tentativa) {
    // The request is built again for each attempt, and the token is read again below, so a renewed
    // session takes effect on the next try.
    HttpRequest req = monta();
    // emplace does not replace an existing entry, so an Authorization header set by monta must go
    // first.
    req.headers.erase("Authorization");
    req.headers.emplace("Authorization", sessao.AccessToken());
    HttpResponse r = qv::platform::httpPerform(req);
    // Tested before the status, which means nothing when no answer arrived.
    if (r.failure != qv::platform::HttpFailure::None)
      throw AppError("Não foi possível conectar ao serviço: " + (r.error.empty() ? std::string("sem resposta") : r.error));
    if (r.status >= 200 && r.status < 300) return r;
    // Attempts run from 0 to 4. A 401 on attempt 3 still renews the session; on attempt 4 it is
    // returned as it stands, and the caller reports it. Other errors, such as 500, return at once.
    if (tentativa > 3 || (r.status != 401 && r.status != 403)) return r;
    sessao.RefreshSession();
  }
}

// Builds prefix, code, dash and text. A translation passed in mensagem replaces the service's text
// but keeps its code. As it does not return, callers can go on to read the body as a success.
[[noreturn]] void Recusa(const std::string& prefixo, const HttpResponse& r, const std::string& mensagem = {}) {
  qv::core::TError e = qv::core::TError::De(r.body);
  if (e.code.empty() && e.message.empty()) {
    // Not the web API's error object (a proxy's page, an empty answer): its status says what happened.
    e.code = std::to_string(r.status);
    // With status 502 and no error object, the message ends in "502 - resposta inválida do
    // serviço".
    e.message = "resposta inválida do serviço";
  }
  throw AppError(prefixo + e.code + " - " + (mensagem.empty() ? e.message : mensagem));
}

HttpRequest Upload(qv::core::TAuthorization& sessao, const std::string& recurso, const std::string& caminho,
                   const std::string& bytes, const std::string& tipo) {
  HttpRequest req{.method = "POST", .url = sessao.Base() + recurso};
  req.headers.emplace("Accept", "application/json");
  // Sends the bare file name, so the folders of the user's computer stay out of the request.
  qv::platform::SetMultipartBody(req, {{"file", std::filesystem::path(caminho).filename().string(), tipo, bytes}});
  return req;
}

}  // namespace consolidacao_servico_detail

using namespace consolidacao_servico_detail;

TConsolidacaoCartaoService::TConsolidacaoCartaoService(qv::core::TAuthorization& sessao) : sessao_(sessao) {}

std::unique_ptr<TConsolidacaoCartaoService> TConsolidacaoCartaoService::New() {
  return std::make_unique<TConsolidacaoCartaoService>(qv::core::GetAuthorization());
}

// An absent result means that no path was given; a refusal by the service throws instead.
std::optional<std::vector<TConsolidation>> TConsolidacaoCartaoService::UploadCsv(const std::string& pPath) {
  if (pPath.empty()) return std::nullopt;
  // Read once, outside the lambda: each attempt sends the same bytes, even if the file changes in
  // between.
  const std::string bytes = LeArquivo(pPath);
  const HttpResponse r =
      ExecutaComRenovacao(sessao_, [&] { return Upload(sessao_, "/consolidation/card", pPath, bytes, "text/csv"); });
  if (!r.ok()) {
    // The two refusals the web API words in English are told in Portuguese, only in this exact form.
    std::string traduzida;
    if (r.body ==
        R"({"statusCode":500,"message":"File does not contain the columns!","error":"Internal Server Error"})")
      traduzida = "Verifique as colunas do .csv e tente novamente";
    else if (r.body ==
             R"({"message":"File with invalid format. Check if the file data is in the correct format","error":"Bad Request","statusCode":400})")
      traduzida =
          "Arquivo com formato inválido. Verifique se os dados do arquivo estão com o formato correto e tente novamente";
    // With any other body traduzida is still empty, and Recusa falls back on the service's own
    // words.
    Recusa("Erro ao Importar arquivo: \r\n", r, traduzida);
  }
  return LeConsolidacoesCartao(r.body);
}

TConsolidacaoBancariaService::TConsolidacaoBancariaService(qv::core::TAuthorization& sessao) : sessao_(sessao) {}

std::unique_ptr<TConsolidacaoBancariaService> TConsolidacaoBancariaService::New() {
  return std::make_unique<TConsolidacaoBancariaService>(qv::core::GetAuthorization());
}

std::optional<std::vector<TConsolidationMovement>> TConsolidacaoBancariaService::UploadOfx(const std::string& pPath) {
  if (pPath.empty()) return std::nullopt;
  const std::string bytes = LeArquivo(pPath);
  const HttpResponse r =
      ExecutaComRenovacao(sessao_, [&] { return Upload(sessao_, "/consolidation/bank", pPath, bytes, ""); });
  if (!r.ok()) Recusa("Impossível importar arquivo: \r\n", r);
  return LeMovimentosConsolidacao(r.body);
}

// Linking and unlinking share one address and differ in the method alone. Consolidation 7, item 3
// and document 42 give /consolidation/bank/7/item/3/document/42. The body of a successful answer
// is not read.
void TConsolidacaoBancariaService::EnviaDocumento(const std::string& metodo, const TItemDocumento& pInput) {
  const std::string recurso = "/consolidation/bank/" + std::to_string(pInput.Consolidacao) + "/item/" +
                              std::to_string(pInput.Item) + "/document/" + std::to_string(pInput.Documento);
  const HttpResponse r = ExecutaComRenovacao(sessao_, [&] {
    HttpRequest req{.method = metodo, .url = sessao_.Base() + recurso};
    req.headers.emplace("Accept", "application/json");
    return req;
  });
  if (!r.ok()) Recusa("Erro ao combinar item: \r\n", r);
}

void TConsolidacaoBancariaService::AdicionaDocumento(const TItemDocumento& pInput) { EnviaDocumento("POST", pInput); }

void TConsolidacaoBancariaService::RemoveDocumento(const TItemDocumento& pInput) { EnviaDocumento("DELETE", pInput); }

namespace consolidacao_servico_detail {

TItemDocumento ItemDe(const TConsolidationMovement& m) {
  // The document comes from the matched record, not from ofx.document. Without a match it is 0,
  // which the next line refuses before any request is sent.
  TItemDocumento i{m.ofx.consolidation, m.ofx.id, m.consolidated ? m.consolidated->id : 0};
  if (i.Documento < 1) throw AppError("Documento inválido");
  return i;
}

}  // namespace consolidacao_servico_detail

std::unique_ptr<TConsolidacao> TConsolidacaoBancariaProcessaOfx::Execute(const std::string& pPath) {
  return Execute(pPath, qv::core::GetAuthorization());
}

std::unique_ptr<TConsolidacao> TConsolidacaoBancariaProcessaOfx::Execute(const std::string& pPath,
                                                                         qv::core::TAuthorization& sessao) {
  TConsolidacaoBancariaService servico(sessao);
  auto lista = servico.UploadOfx(pPath);
  // No path given: the caller gets a null pointer, not an empty consolidation.
  if (!lista) return nullptr;
  return std::make_unique<TConsolidacao>(std::move(*lista));
}

void TAdicionaDocumento::Execute(TConsolidationMovement* pMovement) { Execute(pMovement, qv::core::GetAuthorization()); }

void TAdicionaDocumento::Execute(TConsolidationMovement* pMovement, qv::core::TAuthorization& sessao) {
  // A null movement is ignored without an error.
  if (!pMovement) return;
  const TItemDocumento i = ItemDe(*pMovement);
  TConsolidacaoBancariaService(sessao).AdicionaDocumento(i);
  // Set after the call, so if the service refuses, the exception leaves the movement as it was.
  pMovement->ofx.document = i.Documento;
}

void TRemoveDocumento::Execute(TConsolidationMovement* pMovement) { Execute(pMovement, qv::core::GetAuthorization()); }

void TRemoveDocumento::Execute(TConsolidationMovement* pMovement, qv::core::TAuthorization& sessao) {
  if (!pMovement) return;
  // Unlinking also takes the document from the matched record, so consolidated must still be set
  // at this point.
  const TItemDocumento i = ItemDe(*pMovement);
  TConsolidacaoBancariaService(sessao).RemoveDocumento(i);
  // Zero marks the movement as having no document; as above, it is written only once the service
  // has accepted.
  pMovement->ofx.document = 0;
}

}  // namespace qv::finance
