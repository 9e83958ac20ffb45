/*
 * Turns lists of title codes or transaction ids into web API requests and hands back parsed rows,
 * a printed or saved PDF, or an AppError whose text the user can read. Requests go through Pede,
 * which raises only transport failures; the callers judge the HTTP status and pass a refusal to
 * FalhaWebApi. Answers are read leniently field by field, but a body that is not JSON is an error.
 * The print file and the folder picker are state held here, set from outside and guarded by one
 * mutex. RegistraCobrancaTovanel plugs the title operations into the receivables side through an
 * adapter that looks for open charges before creating new ones.
 */
#include "finance/janelas/pix/TovanelCobranca.h"
#include "platform/text/Arquivo.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <type_traits>

#include <QByteArray>
#include <nlohmann/json.hpp>

#include "core/base/Erros.h"
#include "core/base/API.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/PesquisaUseCase.h"
#include "core/net/Authorization.h"
#include "finance/boletos/BoletoController.h"
#include "finance/janelas/boletos/Form_ClientesEmAtraso.h"
#include "platform/os/InstallRoot.h"
#include "platform/report/PdfView.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"

namespace qv::finance::pix {

namespace {

// Guards the two settings below. Hold it only to copy or replace them, never while printing or
// picking a folder.
std::mutex mutexHooks;
std::string arquivoImpressao;
std::function<std::string(const std::string&)> escolhePasta;

// One request to the web API; a refused session (401 or 403) is renewed and the request repeated
// once. The transport's failure is raised as it is.
qv::platform::HttpResponse Pede(const std::string& metodo, const std::string& caminho, const std::string& corpo = {}) {
  auto& sessao = qv::core::GetAuthorization();
  auto r = sessao.Executa(metodo, caminho, corpo);
  // Only a request that got no answer raises here. Any HTTP status, 404 or 500 included, is
  // returned, so every caller has to check r.status itself.
  if (r.failure != qv::platform::HttpFailure::None)
    throw qv::core::AppError("Não foi possível falar com o serviço Tovanel: " + r.error);
  return r;
}

// Never returns, so callers may end on it without a return value. An answer without a readable
// message still gives the user the status, as in "Serviço Tovanel recusou o pedido (HTTP 500)."
[[noreturn]] void FalhaWebApi(const qv::platform::HttpResponse& r) {
  const auto e = qv::core::TError::De(r.body);
  throw qv::core::AppError(e.message.empty() ? "Serviço Tovanel recusou o pedido (HTTP " + std::to_string(r.status) +
                                                   ")."
                                             : e.message);
}

// For answers that must be JSON: the parser reports bad text as a discarded value, and this turns
// that into an error. Code that can live with another kind of body calls the parser directly.
nlohmann::json Json(const std::string& corpo) {
  auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(corpo);
  if (j.is_discarded()) throw qv::core::AppError("Resposta inválida do serviço Tovanel.");
  return j;
}

// A whole number past its type, or that is none (1.5, 1e19 into an int), is no value: the default.
template <class T>
T Valor(const nlohmann::json& j, const char* nome, T padrao = {}) {
  // An absent field and an explicit null count the same, and an element that is not an object has
  // no fields at all.
  if (!j.is_object() || !j.contains(nome) || j[nome].is_null()) return padrao;
  // bool is an integral type in C++, so it is excluded here and read by get below, which accepts
  // only a JSON true or false.
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    return qv::text::InteiroJson<T>(j[nome]).value_or(padrao);
  }
  // A field of the wrong type, such as text where a number is expected, gives the default instead
  // of failing the whole answer.
  try {
    return j[nome].get<T>();
  } catch (const nlohmann::json::exception&) {
    return padrao;
  }
}

std::string Texto(const nlohmann::json& j, const char* nome) {
  if (!j.is_object() || !j.contains(nome) || j[nome].is_null()) return {};
  // A value that is not text is kept as its JSON form, so a number sent as 15 reads "15" rather
  // than being lost.
  return j[nome].is_string() ? j[nome].get<std::string>() : j[nome].dump();
}


void ImprimePdf(const std::string& bytes) {
  report::PdfView vista;
  if (!vista.Load(QByteArray::fromStdString(bytes)))
    throw qv::core::AppError("O serviço Tovanel enviou um documento que não é um PDF.");
  vista.SetZoom(110);
  // The path is copied under the lock and the lock released before printing, which may wait on a
  // dialog. An empty path means no output file was set.
  std::string arquivo;
  {
    std::lock_guard l(mutexHooks);
    arquivo = arquivoImpressao;
  }
  vista.Print("TOVANEL COBRANÇA", arquivo.empty(), arquivo);
}

// The bytes as the web API sent them; an existing file is replaced.
void SalvaPdf(const std::string& arquivo, const std::string& bytes) {
  try {
    // The path is taken as UTF-8. A write failure is raised again as AppError, the type the rest
    // of this code raises.
    qv::text::GravaArquivo(std::filesystem::u8path(arquivo), bytes);
  } catch (const qv::text::ErroGravacao& e) {
    throw qv::core::AppError(e.what());
  }
}

// The PDF of the titles' bills: empty for a 204.
std::string PdfDosTitulos(std::vector<std::int64_t>& titulos) {
  // InInteger sorts in place, hence the non-const reference. The Executa methods take their lists
  // by value, so the order in the window's own list stays as it was.
  const auto r = Pede("POST", "/tovanel/bill/print", InInteger(titulos));
  if (r.status == 204) return {};
  if (r.status != 200) FalhaWebApi(r);
  return r.body;
}

std::string PdfDasTransacoes(const std::vector<std::string>& transacoes) {
  const auto r = Pede("POST", "/tovanel/transaction/print", InString(transacoes));
  if (r.status != 200) FalhaWebApi(r);  // 204 too: the charges printed must exist
  return r.body;
}

// Pads to two digits: 7 gives "07", 12 gives "12". Meant for hours and minutes, not negative
// numbers.
std::string DuasCasas(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::string InInteger(std::vector<std::int64_t>& codigos) {
  std::sort(codigos.begin(), codigos.end());
  std::string r = "[ ";
  for (std::size_t i = 0; i < codigos.size(); ++i) r += (i ? " , " : "") + std::to_string(codigos[i]);
  return r + " ]";
}

std::string InString(std::vector<std::string> ids) {
  // Sorts this function's own copy, so the caller's marking order survives. The order is that of
  // text: "b10" comes before "b7".
  std::sort(ids.begin(), ids.end());
  std::string r = "[";
  // Each id a JSON text: an id is never pasted into the body as it came.
  for (std::size_t i = 0; i < ids.size(); ++i) r += (i ? " , " : "") + nlohmann::json(ids[i]).dump();
  return r + "]";
}

void SetArquivoImpressao(std::string arquivo) {
  std::lock_guard l(mutexHooks);
  arquivoImpressao = std::move(arquivo);
}

void SetEscolhePasta(std::function<std::string(const std::string&)> f) {
  std::lock_guard l(mutexHooks);
  escolhePasta = std::move(f);
}

std::string EscolhePasta(const std::string& inicial) {
  std::function<std::string(const std::string&)> f;
  {
    // The picker is copied out and called after the lock is gone. A picker that set a new one
    // while the mutex was held would deadlock, since std::mutex is not recursive.
    std::lock_guard l(mutexHooks);
    f = escolhePasta;
  }
  return f ? f(inicial) : qv::core::gui::TBuscaDiretorioUseCase::executar(inicial);
}

// ---- bills of receivable titles -------------------------------------------------------------

std::vector<TTovanelError> TNovaCobrancaTovanel::Executa(std::vector<std::int64_t> titulos) {
  if (titulos.empty()) return {};
  const auto r = Pede("POST", "/tovanel/bill/create", InInteger(titulos));
  if (r.status == 200 || r.status == 201) {
    // The raw answer is logged before it is parsed, so it is on record even when parsing raises.
    qv::core::API::GravaLog(r.body, qv::core::TLog::TTovanel);
    return TServicePix::LeRejeitados(r.body);
  }
  // A refusal is tried in three steps: the known codes with a fixed text, then the nested
  // "erro"/"mensagem" text, then the general message of FalhaWebApi.
  const auto e = qv::core::TError::De(r.body);
  if (e.code == "INVALID_DUE_DATE") throw qv::core::AppError("Não é possível gerar Pix Cobrança de títulos vencidos");
  if (e.code == "BILL_NOT_FOUND")
    throw qv::core::AppError("Título Inválido!\rVerifique se título está preenchido corretamente.");
  if (e.code == "INVALID_OR_NULL_ADDRESS")
    throw qv::core::AppError("Cliente não possui endereço cadastrado!\r" + e.value);
  if (e.code == "INVALID_OR_NULL_CPF" || e.code == "ERROR_API_TOVANEL")
    throw qv::core::AppError("Cliente não possui CPF/CNPJ cadastrado!\r" + e.value);
  // Parsed without Json() on purpose: a body that is not JSON must fall through to FalhaWebApi and
  // show its status, not be reported as an invalid answer.
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(r.body);
  if (j.is_object() && j.contains("erro") && j["erro"].is_object()) {
    const std::string mensagem = Texto(j["erro"], "mensagem");
    if (!mensagem.empty()) throw qv::core::AppError(mensagem);
  }
  FalhaWebApi(r);
}

void TImprimeCobrancaTovanel::Executa(std::vector<std::int64_t> titulos) {
  if (titulos.empty()) return;
  const auto pdf = PdfDosTitulos(titulos);
  if (!pdf.empty()) ImprimePdf(pdf);
}

void TSalvarPdfCobrancaTovanel::Executa(const std::string& arquivo, std::vector<std::int64_t> titulos) {
  // Checked before the request, so a blank path costs no call to the web API.
  if (titulos.empty() || qv::text::Apara(arquivo).empty()) return;
  const auto pdf = PdfDosTitulos(titulos);
  if (!pdf.empty()) SalvaPdf(arquivo, pdf);
}

std::vector<TPixEmail> TEnviarCobrancaPorEmail::Executa(std::vector<std::int64_t> titulos) {
  if (titulos.empty()) return {};
  const auto r = Pede("POST", "/tovanel/bill/send-emails", InInteger(titulos));
  if (r.status < 200 || r.status > 299) FalhaWebApi(r);
  return TServicePix::LeEmails(r.body);
}

std::string TEnviarCobrancaPorEmail::NomeLog(qv::data::DateTime quando) {
  const auto d = quando.GetDate();
  const auto t = quando.GetTime();
  // For 5 March 2024 at 9:07 the name ends in "05-03-2024-09h07.txt". The "h" stands in for a
  // colon, which Windows does not allow in file names.
  return "log_envio_de_email_pix_cobranca_" + d.Formata("dd-mm-yyyy") + "-" + DuasCasas(t.Hora()) + "h" +
         DuasCasas(t.Minuto()) + ".txt";
}

std::string TEnviarCobrancaPorEmail::GerarLog(const std::vector<std::string>& linhas) {
  const auto inicial = qv::os::InstallRoot::Log() / "Pix";
  // The error code form does not throw: if the folder cannot be made, the user is still asked and
  // can choose another.
  std::error_code ec;
  std::filesystem::create_directories(inicial, ec);
  std::string pasta = EscolhePasta(inicial.string() + "/");
  if (pasta.empty()) return {};
  const auto arquivo = std::filesystem::u8path(pasta) / NomeLog(qv::data::DateTime::Agora());
  std::string texto;
  // Every line ends in CR LF, the last one included.
  for (const auto& l : linhas) texto += l + "\r\n";
  try {
    qv::text::GravaArquivo(arquivo, texto);
  } catch (const qv::text::ErroGravacao& e) {
    throw qv::core::AppError(e.what());
  }
  return arquivo.string();
}

// ---- the bills once they exist ---------------------------------------------------------------

std::string TServicePix::Recurso(const TPixFilterModel& f, int pagina) {
  // The upper bound decides whether a range is sent: a lower bound alone is ignored. Dates
  // 2024-01-01 to 2024-01-31 with status 0 and page 2 give
  // "tovanel?date=gte=2024-01-01T00:00:00&date=lte=2024-01-31T23:59:59&limit=200&page=2&status=0".
  std::vector<std::string> faixas;
  // Each range ends with its last day whole: a bill issued at 23:30 of that day is in it.
  if (!f.datelte.empty())
    faixas.push_back("date=gte=" + f.dategte + "T00:00:00&date=lte=" + f.datelte + "T23:59:59");
  if (!f.dueDatelte.empty())
    faixas.push_back("dueDate=gte=" + f.dueDategte + "T00:00:00&dueDate=lte=" + f.dueDatelte + "T23:59:59");
  std::string r = "tovanel?";
  for (std::size_t i = 0; i < faixas.size(); ++i) r += (i ? "&" : "") + faixas[i];
  // Without a range there is nothing to join to, so the text runs "tovanel?limit=200&page=1".
  r += (faixas.empty() ? "" : "&") + std::string("limit=") + std::to_string(kPorPagina) + "&page=" + std::to_string(pagina);
  if (f.personId != 0) r += "&personId=" + std::to_string(f.personId);
  // The value for "any" is 3, not 0: status 0 is a real filter and must be sent. For personId and
  // billId, 0 means no filter.
  if (f.status != 3) r += "&status=" + std::to_string(f.status);
  if (f.billId != 0) r += "&billId=" + std::to_string(f.billId);
  return r;
}

std::vector<TPixModel> TServicePix::Consultar(const TPixFilterModel& filtro) {
  const qv::core::gui::EsperaAberta espera("Buscando Registros...");
  std::vector<TPixModel> lista;
  std::string primeiraAnterior;
  // Pages count from 1. With 450 bills the pages hold 200, 200 and 50 and the short one ends the
  // loop; with 400, a third request is needed and comes back empty.
  for (int pagina = 1;; ++pagina) {
    const auto r = Pede("GET", "/" + Recurso(filtro, pagina));
    if (r.status != 200) FalhaWebApi(r);
    std::vector<TPixModel> daPagina;
    std::string primeira;
    // Each page is read into its own list, so a repeated page can be dropped before any of its
    // bills reach the result.
    const std::size_t lidas = LePagina(r.body, daPagina, primeira);
    if (lidas == 0) break;
    // A web API that answers its first page whatever page is asked would repeat it for ever.
    if (pagina > 1 && primeira == primeiraAnterior) break;
    primeiraAnterior = primeira;
    for (auto& m : daPagina) lista.push_back(std::move(m));
    if (lidas < static_cast<std::size_t>(kPorPagina)) break;
  }
  return lista;
}

std::size_t TServicePix::LePagina(const std::string& corpo, std::vector<TPixModel>& lista, std::string& primeira) {
  const auto j = Json(corpo);
  if (!j.is_object()) throw qv::core::AppError("Resposta inválida do serviço Tovanel.");
  // No "data", or one that is not a list, counts as an empty page and ends the listing; `primeira`
  // is then left as it was.
  if (!j.contains("data") || !j["data"].is_array() || j["data"].empty()) return 0;
  primeira = Texto(j["data"].front(), "transaction");
  for (const auto& e : j["data"]) {
    // No field is required: what is missing stays empty or zero, and the bill is still listed.
    TPixModel m;
    m.date = Texto(e, "date");
    m.billId = Valor<int>(e, "billId");
    m.billCod = Valor<std::int64_t>(e, "billCod");
    m.number = Texto(e, "number");
    m.name = Texto(e, "name");
    m.identification = Texto(e, "identification");
    m.dueDate = Texto(e, "dueDate");
    m.plot = Valor<int>(e, "plot");
    m.plotNumber = Valor<int>(e, "plotNumber");
    m.value = Valor<double>(e, "value");
    m.valueReceived = Valor<double>(e, "valueReceived");
    m.status = Texto(e, "status");
    m.transaction = Texto(e, "transaction");
    lista.push_back(std::move(m));
  }
  // Counts the elements of the answer, which Consultar compares with kPorPagina to tell a full
  // page from the last one.
  return j["data"].size();
}

std::vector<TPixEmail> TServicePix::LeEmails(const std::string& corpo) {
  const auto j = Json(corpo);
  if (!j.is_array()) throw qv::core::AppError("Resposta inválida do serviço Tovanel.");
  std::vector<TPixEmail> r;
  // A missing "success" reads as false, so an unclear outcome is reported as a mail not sent.
  for (const auto& e : j) r.push_back({Valor<std::int64_t>(e, "id"), Texto(e, "name"), Valor<bool>(e, "success")});
  return r;
}

std::vector<TTovanelError> TServicePix::LeRejeitados(const std::string& corpo) {
  const auto j = Json(corpo);
  std::vector<TTovanelError> rejeitados;
  // Without a "rejected" list the result is empty, which callers read as no title refused.
  if (j.is_object() && j.contains("rejected") && j["rejected"].is_array())
    for (const auto& e : j["rejected"]) rejeitados.push_back({Texto(e, "name"), Texto(e, "number")});
  return rejeitados;
}

namespace {
// For requests whose answer carries nothing to read. Exactly 200 is success; any other status, 204
// included, raises.
void Simples(const char* metodo, const std::string& caminho) {
  const auto r = Pede(metodo, caminho);
  if (r.status != 200) FalhaWebApi(r);
}
// The id is one segment of the path, so it is encoded before being joined to it.
std::string Segmento(const std::string& id) { return qv::platform::urlEncode(id); }
}  // namespace

void TServicePix::Atualizar(const std::string& t) { Simples("GET", "/tovanel/transaction/" + Segmento(t)); }
// Writing off and refunding are both DELETE on the same transaction; only the "useless/" segment
// tells them apart. Dropping it would turn a write-off into a refund.
void TServicePix::Baixar(const std::string& t) { Simples("DELETE", "/tovanel/transaction/useless/" + Segmento(t)); }
void TServicePix::Estornar(const std::string& t) {
  const qv::core::gui::EsperaAberta espera("Estornando Registro ...");
  Simples("DELETE", "/tovanel/transaction/" + Segmento(t));
}
void TServicePix::Imprimir(const std::vector<std::string>& transacoes) { ImprimePdf(PdfDasTransacoes(transacoes)); }
void TServicePix::SalvarPdf(const std::string& arquivo, const std::vector<std::string>& transacoes) {
  if (qv::text::Apara(arquivo).empty()) return;
  // The PDF is fetched before the file is touched, so a refused request leaves an existing file
  // intact.
  SalvaPdf(arquivo, PdfDasTransacoes(transacoes));
}
std::vector<TPixEmail> TServicePix::EnviarEmail(const std::vector<std::string>& transacoes) {
  const auto r = Pede("POST", "/tovanel/transaction/send-emails", InString(transacoes));
  // Only 201 counts as sent here, while mailing by title accepts any 2xx.
  if (r.status != 201) FalhaWebApi(r);
  return TServicePix::LeEmails(r.body);
}

// ---- the receivables window's charges --------------------------------------------------------

namespace {

// A title is charged once: while a charge of it waits for payment, a second one would have the
// customer pay twice. The bills awaiting payment name their titles by their second code.
void RecusaCobrancaEmAberto(const std::vector<std::int64_t>& titulos) {
  if (titulos.empty()) return;
  // No period and no customer: all bills awaiting payment are searched, since an open charge may
  // be of any age. It costs as many requests as there are pages.
  TPixFilterModel abertas;
  abertas.status = 0;
  std::string cobrados;
  for (const auto& m : TServicePix::Consultar(abertas))
    if (std::find(titulos.begin(), titulos.end(), m.billCod) != titulos.end())
      cobrados += (cobrados.empty() ? "" : ", ") + m.number + " (" + m.name + ")";
  // One title already charged refuses the whole batch. The message names each such title and its
  // customer, so the user can take them out and try again.
  if (!cobrados.empty())
    throw qv::core::AppError("Nenhuma cobrança foi gerada: já há Pix Cobrança aguardando pagamento para o(s) "
                             "título(s) " + cobrados + ".\r\nImprima, envie ou salve a que existe em Financeiro › "
                             "Pix Cobrança.");
}

// Lets the receivables side charge titles through an interface, without knowing Tovanel. It holds
// no state: each method passes its arguments on.
class TCobrancaTitulosTovanel : public cobranca::ICobrancaTitulos {
 public:
  // Slips go through the slip controller; the Pix charges through the provider.
  bool ExibeAvisoClientesEmAtraso(const std::vector<std::int64_t>& clientes) override {
    return boletos::TExibeAvisoClientesEmAtraso::execute(clientes);
  }
  void ImprimirBoletos(int modo, const std::vector<std::int64_t>& titulos) override {
    using Inclusao = boletos::TBoletoController::TTipoInclusaoTitulo;
    boletos::TBoletoController::Imprimir(modo == 0 ? Inclusao::ttiBoleto : Inclusao::ttiBoletoImpresao, titulos);
  }
  std::vector<TTovanelError> NovaCobranca(const std::vector<std::int64_t>& t) override {
    // Must come before the creation: it raises when a title has an open charge, and then no bill
    // is requested.
    RecusaCobrancaEmAberto(t);
    return TNovaCobrancaTovanel::Executa(t);
  }
  void ImprimeCobranca(const std::vector<std::int64_t>& t) override { TImprimeCobrancaTovanel::Executa(t); }
  std::vector<TPixEmail> EnviarCobrancaPorEmail(const std::vector<std::int64_t>& t) override {
    return TEnviarCobrancaPorEmail::Executa(t);
  }
  void GerarLogEmail(const std::vector<std::string>& linhas) override { TEnviarCobrancaPorEmail::GerarLog(linhas); }
  void SalvarPdfCobranca(const std::string& arquivo, const std::vector<std::int64_t>& t) override {
    TSalvarPdfCobrancaTovanel::Executa(arquivo, t);
  }
  std::string BuscaDiretorio(const std::string& inicial) override { return EscolhePasta(inicial); }
  void AbreDiretorio(const std::string& pasta) override { qv::core::gui::TAbreDiretorioUseCase::executar(pasta); }
};

}  // namespace

void RegistraCobrancaTovanel() {
  // The class above is local to this unit, so this factory is how others get one. Each call makes
  // a new object owned by whoever asked for it.
  cobranca::SetFabricaCobranca([] { return std::make_unique<TCobrancaTitulosTovanel>(); });
}

}  // namespace qv::finance::pix
