#pragma once
// The Tovanel bills and charges of the maker's web API, as FakeWebApi answers them: bills made
// from receivable titles, listed with the date, due-date, status, customer and bill filters and
// paged by "limit" and "page", refreshed, written off, refunded, printed (a one-page PDF, or a page
// with the QR code of each charge the provider made) and mailed.

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qvfakes {

struct TovanelBill {
  long long titulo = 0;  // the receivable title it charges
  std::string date;      // issue, "yyyy-mm-ddThh:nn:ss"
  int billId = 0;
  long long billCod = 0;  // the title it charges
  std::string number, name, identification, dueDate;
  int plot = 1, plotNumber = 1;
  double value = 0, valueReceived = 0;
  std::string status = "Aguardando pagamento";  // "Pago", "Cancelado", "Baixado"
  std::string transaction;
  long long personId = 0;
  std::string payload;  // the Pix payload its QR code carries, when the provider made one
};

class TovanelWeb {
 public:
  // The bill creation of title `titulo` makes this bill (its title and transaction filled in).
  void prepare(long long titulo, TovanelBill bill);
  // The creation answers this title in "rejected" and makes no bill of it.
  void reject(long long titulo);
  // The creation answers `status` with the error body {"code", "message", "value"}; status 0 takes
  // it back. An empty code sends `body` as it is.
  void failCreate(int status, std::string code, std::string value, std::string body = {});
  // The bills print answers 204 (no PDF) when true.
  void printNothing(bool on);
  // The e-mail outcome of these bill (or title) ids is a failure.
  void failEmail(long long id);
  // The next Tovanel requests answer these statuses (with an error body) before anything else.
  void queueStatuses(std::vector<int> statuses);
  // Bills listed directly, as if made earlier.
  void add(TovanelBill bill);
  void setStatus(const std::string& transaction, const std::string& status);

  std::vector<TovanelBill> bills() const;
  // Every Tovanel request as "METHOD target", in order.
  std::vector<std::string> requests() const;
  std::vector<std::string> bodies() const;  // the bodies of the POSTs, in order
  std::string printed() const;              // the last PDF answered

  // The development set-up's charging, as the maker's service does it: a title read from the
  // company's register and charged at the Pix provider (its transaction and payload filled in); or
  // the refusal's code and value (nothing made). Unset, a title's bill is the one prepared, else a
  // bill of its code alone.
  struct Cobranca {
    std::optional<TovanelBill> bill;
    std::string code, value;
  };
  std::function<Cobranca(long long titulo)> cobra;
  // The provider's word on a charge's transaction at a refresh: paid (with the amount received) or not.
  std::function<std::optional<double>(const std::string& transaction)> pago;

  // The routes' state, under its mutex.
  mutable std::mutex m;
  std::map<long long, TovanelBill> prepared;
  std::set<long long> rejected;
  int createStatus = 0;
  std::string createCode, createValue, createBody;
  bool nothingToPrint = false;
  std::set<long long> emailFailures;
  std::vector<int> statuses;
  std::vector<TovanelBill> list;
  std::vector<std::string> log, posts;
  std::string lastPdf;
  int nextBill = 1000;
};

}  // namespace qvfakes
