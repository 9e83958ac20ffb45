// The maker's web API's reconciliation routes: uploads answered by the digest of their bytes, and
// the links of statement lines to account movements.
#include "standins/Fakes.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/text/Texto.h"

namespace qvfakes {

namespace {

// The status goes out twice, as the HTTP status and as text in "code" (409 gives "409"). Returning
// void lets a handler refuse and leave in one statement.
void erro(httplib::Response& res, int status, const std::string& message) {
  res.status = status;
  res.set_content(nlohmann::json{{"code", std::to_string(status)}, {"message", message}}.dump(), "application/json");
}

}  // namespace

// The upload and link handlers take mutex_ before calling the gate, which touches the counter and
// the queue and relies on its caller's lock.
void FakeWebApi::registerConsolidation() {
  // The gate every route passes: the bearer, then a queued status.
  auto gate = [this](const httplib::Request& req, httplib::Response& res) {
    ++consolidationRequests_;
    if (!bearerValid(req.get_header_value("Authorization"))) {
      erro(res, 401, "Token inválido");
      return false;
    }
    // One queued status is spent per request, and only by a request whose bearer passed.
    if (!consolidationStatuses_.empty()) {
      const int status = consolidationStatuses_.front();
      consolidationStatuses_.erase(consolidationStatuses_.begin());
      // A queued 401 or 403 carries the same message as a real bearer refusal; a queued 500 reads
      // "Erro 500".
      erro(res, status, status == 401 || status == 403 ? "Token inválido" : "Erro " + std::to_string(status));
      return false;
    }
    return true;
  };
  auto upload = [this, gate](const httplib::Request& req, httplib::Response& res, bool card) {
    std::lock_guard lock(mutex_);
    if (!gate(req, res)) return;
    if (req.files.size() != 1 || req.files.begin()->first != "file" || req.files.begin()->second.filename.empty())
      return erro(res, 400, "Formulário sem o arquivo");
    const auto& part = req.files.begin()->second;
    // Recorded before the type check, so uploads() also shows a file refused for its type, but not
    // one stopped at the gate or sent in a malformed form.
    uploads_.push_back({req.path, part.filename, part.content_type, part.content});
    // A card file must be declared exactly as text/csv, while a bank file's part must carry no
    // content type.
    if (part.content_type != (card ? "text/csv" : "")) return erro(res, 400, "Tipo de arquivo inesperado");
    const auto it = uploadAnswers_.find(qv::text::Sha256Hex(part.content));
    ReportAnswer a{404, nlohmann::json{{"code", "404"}, {"message", "Arquivo desconhecido"}}.dump()};
    // An answer registered for the digest wins over the bank reader, which sees bank files only; a
    // card file without a registered answer keeps the 404.
    if (it != uploadAnswers_.end()) a = it->second;
    else if (!card && bankReader_) a = bankReader_(part.content);
    res.status = a.status;
    res.set_content(a.body, a.contentType);
  };
  http_->Post("/consolidation/card",
              [upload](const httplib::Request& req, httplib::Response& res) { upload(req, res, true); });
  http_->Post("/consolidation/bank",
              [upload](const httplib::Request& req, httplib::Response& res) { upload(req, res, false); });
  auto link = [this, gate](const httplib::Request& req, httplib::Response& res, bool add) {
    std::lock_guard lock(mutex_);
    if (!gate(req, res)) return;
    const long long c = std::stoll(req.matches[1]), i = std::stoll(req.matches[2]), d = std::stoll(req.matches[3]);
    const auto it = links_.find({c, i});
    if (add) {
      // An item holds at most one document, so linking it again is a 409 even for the same
      // document.
      if (it != links_.end()) return erro(res, 409, "Item já combinado");
      links_[{c, i}] = d;
    } else {
      // The removal must name the document actually linked; naming another leaves the link in
      // place.
      if (it == links_.end() || it->second != d) return erro(res, 404, "Combinação não encontrada");
      links_.erase(it);
    }
    res.status = 200;
    res.set_content("{}", "application/json");
  };
  // At most 18 digits per id keeps std::stoll within long long, whose largest value has 19.
  const char* path = R"(/consolidation/bank/(\d{1,18})/item/(\d{1,18})/document/(\d{1,18}))";
  http_->Post(path, [link](const httplib::Request& req, httplib::Response& res) { link(req, res, true); });
  http_->Delete(path, [link](const httplib::Request& req, httplib::Response& res) { link(req, res, false); });
}

// Replaces whatever was still queued, so an empty vector cancels the remaining refusals.
void FakeWebApi::queueConsolidationStatuses(std::vector<int> statuses) {
  std::lock_guard lock(mutex_);
  consolidationStatuses_ = std::move(statuses);
}

// The key has to be written the way Sha256Hex writes a digest, or the upload will not find it.
void FakeWebApi::setUploadAnswer(const std::string& sha256, ReportAnswer answer) {
  std::lock_guard lock(mutex_);
  uploadAnswers_[sha256] = std::move(answer);
}

void FakeWebApi::setBankReader(std::function<ReportAnswer(const std::string& bytes)> reader) {
  std::lock_guard lock(mutex_);
  bankReader_ = std::move(reader);
}

std::vector<FakeWebApi::Upload> FakeWebApi::uploads() const {
  std::lock_guard lock(mutex_);
  return uploads_;
}

std::map<std::pair<long long, long long>, long long> FakeWebApi::links() const {
  std::lock_guard lock(mutex_);
  return links_;
}

}  // namespace qvfakes
