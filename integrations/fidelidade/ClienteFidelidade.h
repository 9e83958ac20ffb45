#pragma once
// The loyalty programme as the maker's web API keeps it: customer balances, point movements, the
// products that earn points and those that can be redeemed, and the programme's settings. The
// program keeps no loyalty data of its own; every read and write goes through this client.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace qv::fidelidade::cliente {

// One customer balance row.
struct TPontos {
  long long personCode = 0;  // the customer's code as users know it
  long long personId = 0;    // the customer's key, sent back as customerId
  std::string personName;
  long long points = 0;
  long long registerCount = 0;  // movements of the customer
};

// One point movement: positive points credit, negative debit.
struct TFidelidade {
  long long id = 0;
  long long saleId = 0;
  long long personId = 0;
  std::string personName;
  std::string description;
  std::string saleDate;   // as the service writes it
  std::string expiryDay;  // as the service writes it
  double value = 0;
  double points = 0;
  bool used = false;
};

// One product of the point-earning list or of the redeemable list.
struct TProdutos {
  long long productImg = 0;
  std::string imgUrl;
  long long productId = 0;    // the product's key, used in the paths
  long long productCode = 0;  // the code users know
  std::string productName;
  long long generatePoints = 0;  // points earned (point-earning list)
  double pointsWithdraw = 0;     // points needed to redeem (redeemable list)
  std::string barCode;
  std::string reference;
};

// The programme's settings; the service answers one such object.
struct TConfiguracao {
  long long retention = 0;
  long long daysToExpiry = 0;  // 0: no limit
  bool expiry = false;
  long long type = 0;          // 0 off, 1 by product, 2 by order
  long long typeWithdraw = 0;  // 0 product list, 1 points converted to a discount
  long long valueTo1Point = 0;
  double DiscountNextPurchase = 0;
  double MinValuePurchase = 0;
  double MaxPointsPurchase = 0;
  std::string productsWithdraw;
  double pointConversionTax = 0;
};

// nextPage below 1: no further page.
struct Tpagination {
  long long totalPage = 0, pageSize = 0, totalRecords = 0, nextPage = 0, currentPage = 0;
};

// A list answer: its rows and its pagination. FromJson raises on a text that is not an object
// holding an array "data" and an object "pagination"; no partial answer is returned.
struct TResultadoConsultaSaldoPontos {
  std::vector<TPontos> data;
  Tpagination pagination;
  static TResultadoConsultaSaldoPontos FromJson(const std::string& pJson);
};
struct TResultadoConsultaMovimentos {
  std::vector<TFidelidade> data;
  Tpagination pagination;
  static TResultadoConsultaMovimentos FromJson(const std::string& pJson);
};
struct TResultadoConsultaProdutos {
  std::vector<TProdutos> data;
  Tpagination pagination;
  static TResultadoConsultaProdutos FromJson(const std::string& pJson);
};

TConfiguracao ConfiguracaoDeJson(const std::string& pJson);

// The settings as the window holds them: an empty one is sent as null.
struct TConfiguracaoEnvio {
  std::optional<long long> daysToExpiry;
  std::optional<bool> expiry;
  std::optional<long long> type;
  std::optional<double> valueTo1Point;
  std::optional<double> MinValuePurchase;
  std::optional<double> MaxPointsPurchase;
  std::optional<long long> typeWithdraw;
  std::optional<double> DiscountNextPurchase;
  std::optional<double> pointConversionTax;
};
// The body of the settings POST, members in the service's order and letter case.
std::string CorpoConfiguracao(const TConfiguracaoEnvio& c);
// The body of a points entry (expiryDate "yyyy-mm-dd 23:59:59" only when the points expire) and of
// a redemption (points negative, no expiryDate).
std::string CorpoPontos(long long customerId, const std::string& description, const std::optional<std::string>& expiryDate,
                        double points);
std::string CorpoBaixa(long long customerId, const std::string& description, long long pontosResgatados);

// The balances' search text from the search field: trimmed; digits alone (or nothing) as they are;
// a valid CPF or CNPJ with its mask as typed; anything else followed by "%" (a name prefix).
std::string MontaTextoPesquisa(const std::string& campo);
// A change of the search field runs the search when the field is blank (all balances again) or
// the typed text has an odd number of characters.
bool PesquisaAoMudar(const std::string& campo);

// The balances load 20 rows a page; the paging timer loads the next page when the grid's top
// visible row reaches 16 rows before the end of what is loaded. No page follows nextPage below 1.
inline constexpr int kLinhasPaginaSaldos = 20;
bool CarregaProximaPagina(int linhaTopo, long long proximaPagina);

// The expiry a points entry proposes: the last day of the month of the day 30 days after `hoje`,
// and how the service takes it, the end of that day.
std::chrono::year_month_day ExpiracaoProposta(std::chrono::year_month_day hoje);
std::string ExpiracaoFimDoDia(std::chrono::year_month_day dia);

// The checks of the points windows, every failed one's message in order (empty: it may go).
struct TLancamentoPontos {
  long long cliente = 0;    // the customer's key, 0 when none was chosen
  std::string quantidade;   // the points field's text
  double pontos = 0;
  std::string observacao;
  bool expira = false;      // points entry: "Expirar em" ticked
  bool temData = false;     // points entry: a date in its field
  double saldo = 0;         // redemption: the balance loaded for the customer
};
std::vector<std::string> ValidaPontos(const TLancamentoPontos& l);
std::vector<std::string> ValidaBaixa(const TLancamentoPontos& l);

// One client per action; it holds nothing between calls. Requests carry the program-wide web-API
// session's bearer token; a refused session (401, 403) is renewed and the request repeated up to
// four times (a search renews once and fails, so the next search goes with the new token). Any
// answer other than the operation's success status raises the error body's message.
class TFidelizacaoClienteService {
 public:
  static TFidelizacaoClienteService New() { return {}; }

  TResultadoConsultaSaldoPontos pointBalance(long long pPage) const;
  TResultadoConsultaSaldoPontos filterBalance(const std::string& pSearch) const;
  TResultadoConsultaMovimentos findMovimentsPoints(long long pInput) const;
  std::vector<TConfiguracao> findConfigRetention(long long pPage) const;
  void configRetention(const std::string& pInput) const;
  void SalvaPontosFidelidade(const std::string& pInput) const;
  TResultadoConsultaProdutos productList(long long pPage, long long pId) const;
  void addProductList(long long pId, long long pPontos) const;
  bool removeProductList(long long pInput) const;
  TResultadoConsultaProdutos findProductWithdraw(long long pPage, long long pId) const;
  void addProductWithdraw(long long pId, long long pPontos) const;
  bool removeProductWithdraw(long long pInput) const;
};

}  // namespace qv::fidelidade::cliente
