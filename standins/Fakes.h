#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

// Local stand-ins of the outside services, on loopback, for tests and for scripts/run. They speak
// the services' protocols so the program's clients keep their real transport.
namespace qvfakes {

class TovanelWeb;
class FidelidadeWeb;

// An HTTP fake running on its own thread.
class HttpFake {
 public:
  HttpFake();
  virtual ~HttpFake();
  int start(const std::string& host = "127.0.0.1", int port = 0);  // returns the port
  void stop();
  int port() const { return port_; }

 protected:
  std::unique_ptr<httplib::Server> http_;

 private:
  std::thread thread_;
  int port_ = 0;
};

// The maker's web API: /sessions and /refresh with bearer tokens, and /ping to check one.
class FakeWebApi : public HttpFake {
 public:
  struct Login {
    std::string empresa, login, senha;
  };
  explicit FakeWebApi(std::vector<Login> accepted);
  ~FakeWebApi() override;
  // Opens a session for any company, login and password that are all given: the local run's
  // stand-in, where the application server has already checked the user.
  void acceptEveryLogin();
  // Makes every access token issued so far invalid, as when they expire.
  void expireAccessTokens();
  int refreshCount() const { return refreshes_; }

  // /api-key: the company's access keys (GET lists, POST creates, DELETE /api-key/{prefix}).
  struct ApiKey {
    std::string id, key, prefix, createdAt;
    std::vector<std::string> scopes;
  };
  std::vector<ApiKey> apiKeys() const;
  int apiKeyRequests() const { return apiKeyRequests_; }
  // The next `count` /api-key requests answer `status` with an error body, before any token check.
  void failApiKeys(int status, int count);

  // integration/fiscal/{create-key,send,sync/{id}}: every one answers `status` (201 by default);
  // with `redirect` on each first answers 302 to the same path under /moved/.
  struct SentDocument {
    long long module = 0, document = 0;
    std::string xml;
  };
  void setIntegrationStatus(int status, bool redirect = false);
  // The send of this document answers `status` with an error body and keeps nothing, as the API does
  // with a document it cannot take; a 2xx status takes it again.
  void refuseDocument(long long document, int status);
  std::vector<SentDocument> sentDocuments() const;
  std::vector<std::string> syncedIds() const;
  int integrationRequests() const { return integrationRequests_; }

  // GET /report/{name} for the ten server-rendered reports: a bearer check (401 with
  // {"statusCode", "message"}), then the queued answers in order, then a one-page PDF that names
  // the path and its query. With documents set, a report whose "gte="/"lte=" ranges hold none of
  // them answers 204.
  struct ReportAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
  };
  void queueReportAnswers(std::vector<ReportAnswer> answers);
  void setReportDocuments(std::vector<std::string> isoStamps);
  // A report the service draws from the company's data, as the real one does: `name` is the path's
  // last part, `empresa` the company the session was opened for (the login's "Empresa"), `params`
  // the query's pairs with their values as sent ("in=CLIENTES", "<@VIP"), URL-decoded.
  struct ReportRequest {
    std::string name, empresa;
    std::vector<std::pair<std::string, std::string>> params;
  };
  // The report's title and its lines, one a row; no lines: the service has no data (204).
  struct ReportPage {
    std::string title;
    std::vector<std::string> lines;
  };
  // Draws the report `name` with `drawer` in place of the page that names the request; the queued
  // answers still come first.
  void setReportDrawer(const std::string& name, std::function<ReportPage(const ReportRequest&)> drawer);
  int reportRequests() const { return reportRequests_; }
  std::string lastReportTarget() const;  // path and raw query string of the last request

  // GET /product/image/barcode/{code}, no authentication: a code given an image answers its status
  // with the bytes as image/png; any other code 404.
  void setBarcodeImage(const std::string& code, int status, std::string png);
  std::string lastBarcodeTarget() const;  // the raw target of the last barcode request

  // POST /import-titles: a bearer check (401), then the queued statuses in order (an error status
  // answers {"code", "message"}), then 201; the bodies of the accepted requests are kept.
  void queueImportStatuses(std::vector<int> statuses);
  std::vector<std::string> importedBodies() const;
  int importRequests() const { return importRequests_; }

  // tovanel/bill/* and tovanel/transaction/* (see FakeWebApiTovanel.h), behind the bearer check.
  TovanelWeb& tovanel() { return *tovanel_; }
  // loyalty-points/* (see FakeWebApiFidelidade.h), behind the bearer check.
  FidelidadeWeb& fidelidade() { return *fidelidade_; }
  // POST /consolidation/card and /consolidation/bank: a bearer check (401), then the queued
  // statuses in order (each with an error body {"code", "message"}), then the answer set for the
  // SHA-256 (hex) of the uploaded bytes, else the bank reader's answer to them, else 404. The form
  // must hold one part "file" with a file name: text/csv for cards, no content type for statements
  // (else 400, as the API refuses a form it cannot read). Every upload that got past the bearer
  // check is kept as it arrived.
  struct Upload {
    std::string path, fileName, contentType, bytes;
  };
  void queueConsolidationStatuses(std::vector<int> statuses);
  void setUploadAnswer(const std::string& sha256, ReportAnswer answer);
  void setBankReader(std::function<ReportAnswer(const std::string& bytes)> reader);
  std::vector<Upload> uploads() const;
  int consolidationRequests() const { return consolidationRequests_; }
  // POST and DELETE /consolidation/bank/{c}/item/{i}/document/{d}: links kept by (c, i); a second
  // link of a linked line answers 409, an unlink of another document 404.
  std::map<std::pair<long long, long long>, long long> links() const;

 private:
  void registerConsolidation();
  bool bearerValid(const std::string& authorization);  // caller holds mutex_
  void installTovanel();
  void installFidelidade();
  std::unique_ptr<TovanelWeb> tovanel_;
  std::unique_ptr<FidelidadeWeb> fidelidade_;
  mutable std::mutex mutex_;
  std::vector<ApiKey> apiKeys_;
  int apiKeyFailStatus_ = 0, apiKeyFailCount_ = 0;
  std::atomic<int> apiKeyRequests_{0};
  int integrationStatus_ = 201;
  bool integrationRedirect_ = false;
  std::vector<SentDocument> sent_;
  std::map<long long, int> refusedDocuments_;
  std::vector<std::string> synced_;
  std::atomic<int> integrationRequests_{0};
  std::vector<ReportAnswer> reportAnswers_;
  std::vector<std::string> reportDocuments_;
  std::map<std::string, std::function<ReportPage(const ReportRequest&)>> reportDrawers_;
  std::string lastReportTarget_;
  std::atomic<int> reportRequests_{0};
  std::map<std::string, std::pair<int, std::string>> barcodeImages_;
  std::vector<int> importStatuses_;
  std::vector<std::string> imported_;
  std::atomic<int> importRequests_{0};
  std::string lastBarcodeTarget_;
  std::vector<int> consolidationStatuses_;
  std::map<std::string, ReportAnswer> uploadAnswers_;
  std::function<ReportAnswer(const std::string&)> bankReader_;
  std::vector<Upload> uploads_;
  std::map<std::pair<long long, long long>, long long> links_;
  std::atomic<int> consolidationRequests_{0};
  std::vector<Login> accepted_;
  bool acceptEvery_ = false;
  std::map<std::string, bool> access_;   // token -> valid
  std::map<std::string, bool> refresh_;  // refresh token -> unused
  std::map<std::string, std::string> company_;  // access or refresh token -> the login's company
  std::atomic<int> refreshes_{0};
};

// An S3-compatible store backed by a folder, path-style (/bucket/key), that checks AWS
// Signature V4 on every request except anonymous GETs of public-read objects.
class FakeS3 : public HttpFake {
 public:
  FakeS3(std::string folder, std::string accessKey, std::string secretKey, std::string region = "us-east-1");
  int rejected() const { return rejected_; }

 private:
  std::string folder_, accessKey_, secretKey_, region_;
  std::atomic<int> rejected_{0};
};

// An SMTP sink: accepts every message and writes it to <folder>/<n>.eml.
class FakeSmtp {
 public:
  explicit FakeSmtp(std::string folder);
  ~FakeSmtp();
  int start(int port = 0);
  void stop();
  int port() const { return port_; }
  std::vector<std::string> messages() const;  // the saved files, oldest first

 private:
  void serve();
  void session(int fd);
  std::string folder_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> running_{false};
  std::atomic<int> count_{0};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::thread> sessions_;
  std::vector<std::string> saved_;
};

// The maker's customer register behind its administration web service: SOAP 1.1 on POST /, one
// operation executaFuncao(pTipo, pRequisicao, pLog) in namespace "urn:quorvane:administracao" with
// SOAPAction "urn:quorvane:administracao#executaFuncao"; the reply's JSON text comes back in
// executaFuncaoResponse/return. The request's statement must read
// "SELECT col, ... FROM cliente WHERE col = 'literal' [AND col = 'literal' ...] [ORDER BY col]"
// (literals with their quotes doubled); anything else answers RET "1". Rows whose columns equal
// every literal are answered, in "DAD" (arrays in the selected order) or "OBJ" form.
class FakeCadastroClientes : public HttpFake {
 public:
  enum class Forma { DAD, OBJ };
  FakeCadastroClientes();
  // The register's rows: a JSON array of objects keyed by column name, values as the reply gives
  // them (texts, numbers, null).
  void setRows(const std::string& jsonRows);
  void setForma(Forma forma);
  // Every next answer is RET "1" with this MSG (or an empty MSG and this DAD text); both empty:
  // answers come from the rows again.
  void failWith(std::string msg, std::string dad = {});
  int requests() const { return requests_; }
  // The arguments of the last accepted call.
  std::string lastTipo() const;
  std::string lastStatement() const;
  std::string lastLog() const;

 private:
  mutable std::mutex mutex_;
  std::string rows_ = "[]";
  Forma forma_ = Forma::DAD;
  std::string failMsg_, failDad_;
  std::string lastTipo_, lastStatement_, lastLog_;
  std::atomic<int> requests_{0};
};

// The postal-code service (ViaCEP's GET /ws/{8 digits}/json/), answering the addresses it was given,
// then the municipality of the range a code falls in (no street: as the service answers a town's
// general code), and {"erro": true} for any other code.
class FakeCep : public HttpFake {
 public:
  FakeCep();
  void add(const std::string& cep, const std::string& municipio, const std::string& uf, const std::string& ibge,
           const std::string& logradouro = {}, const std::string& bairro = {});
  // The codes from `inicio` to `fim` (8 digits each) lie in that municipality.
  void addFaixa(const std::string& inicio, const std::string& fim, const std::string& municipio,
                const std::string& uf, const std::string& ibge);
  // The ranges of a ";" file (first range code, last range code, IBGE code, with a header line),
  // each named by the IBGE municipality table (code;name;state;state code, with a header line).
  // Returns how many ranges were read; a range whose code the table lacks is an error.
  int carregaFaixas(const std::string& faixasCsv, const std::string& municipiosCsv);

 private:
  struct Faixa {
    std::string inicio, fim, municipio, uf, ibge;
  };
  mutable std::mutex mutex_;
  std::map<std::string, std::vector<std::string>> enderecos_;  // digits -> municipio, uf, ibge, street, district
  std::vector<Faixa> faixas_;
};

// The public CNPJ web service: GET /v1/cnpj/{cnpj} answers <folder>/<cnpj>.json with 200, 404
// when there is no such file. A status, a redirect or a delay can be scripted per CNPJ.
// The public CNPJ web service (GET /v1/cnpj/{cnpj}) and the Receita Federal's enquiry with a captcha
// (GET /receita/captcha: a token and a PNG picture of kTextoCaptcha; POST /receita/consulta with the
// CNPJ, the token and the text read), both answering the folder's {cnpj}.json; the enquiry also knows
// the companies of its subfolder receita/, which the web service answers 404.
class FakeCnpj : public HttpFake {
 public:
  static constexpr const char* kTextoCaptcha = "QV7K2";
  explicit FakeCnpj(std::string folder);
  void setStatus(const std::string& cnpj, int status);         // answers the file's text with this status
  void setRedirect(const std::string& cnpj, const std::string& destino);  // 302 to /v1/cnpj/{destino}
  void setDelay(const std::string& cnpj, int ms);
  int requests() const { return requests_; }
  // The headers of the last request ("Name: value" lines).
  std::string lastHeaders() const;

 private:
  std::string folder_;
  mutable std::mutex mutex_;
  std::map<std::string, int> status_;
  std::map<std::string, std::string> redirect_;
  std::map<std::string, int> delay_;
  std::string lastHeaders_;
  std::atomic<int> requests_{0};
  int captchas_ = 0;
};

// SigV4 pieces, shared with the tests that check a signature by hand.
std::string sha256Hex(const std::string& data);
std::string hmacSha256(const std::string& key, const std::string& data);
std::string awsUriEncode(const std::string& text, bool keepSlash);

}  // namespace qvfakes
