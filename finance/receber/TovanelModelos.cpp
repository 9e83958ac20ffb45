/*
 * Builds the JSON bodies sent to the Pix provider and reads its replies into plain structures.
 * Configuration texts become provider codes through the tables, TUsuarioLoginPdv must pass Valida
 * before TTovanelInformacao takes its key and account, and the charge group joins the request only
 * when a payer document was set. On the way back, each FromJson demands an object and then reads
 * members one by one, keeping the default of any that is absent. Tokens measure their age with a
 * clock shared by the whole process, which SetRelogio can replace.
 */
#include "finance/receber/TovanelModelos.h"

#include <array>
#include <cmath>
#include <limits>
#include <mutex>
#include <type_traits>

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>

#include "app/configuracao/SecoesConfiguracao.h"
#include "core/base/Erros.h"
#include "core/base/ValueObjects.h"
#include "platform/text/Inteiro.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

namespace qv::finance {

namespace {

using nlohmann::ordered_json;

constexpr const char* kNaoEObjeto = "A resposta da Tovanel não é um objeto JSON.";
constexpr const char* kNaoELista = "A resposta da Tovanel não é uma lista de objetos JSON.";

// The code tables, indexed by the number of the kind text.
const std::vector<std::string>& Tabela(TipoTovanel tipo) {
  // The outer order must follow the numeric values of TipoTovanel, and a code's position is the
  // number that the configured text starts with. Inserting or reordering entries would silently
  // change what existing configurations send.
  static const std::array<std::vector<std::string>, 4> tabelas = {{
      {"VALOR_FIXO", "PERCENTUAL_ATE_DATA", "VALOR_ANTECIPACAO_DIA_CORRIDO", "VALOR_ANTECIPACAO_DIA_UTIL",
       "PERCENTUAL_ANTECIPACAO_DIA_CORRIDO", "PERCENTUAL_ANTECIPACAO_DIA_UTIL"},
      {"VALOR_DIAS_CORRIDOS", "PERCENTUAL_DIAS_CORRIDOS", "PERCENTUAL_MES_DIAS_CORRIDOS",
       "PERCENTUAL_ANO_DIAS_CORRIDOS", "VALOR_DIAS_UTEIS", "PERCENTUAL_DIAS_UTEIS", "PERCENTUAL_MES_DIAS_UTEIS",
       "PERCENTUAL_ANO_DIAS_UTEIS"},
      {"VALOR_FIXO", "VALOR_PERCENTUAL"},
      {"VALOR_FIXO", "VALOR_PERCENTUAL"},
  }};
  return tabelas[static_cast<std::size_t>(tipo)];
}

// A member of a reply, its name matched without regard to case.
const nlohmann::json* Membro(const nlohmann::json& j, std::string_view nome) {
  // The first match wins if two names differ only in case. The result points into j, so j must
  // outlive it; null means the member is absent.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (qv::text::IguaisSemCaixa(it.key(), nome)) return &*it;
  return nullptr;
}

void Le(const nlohmann::json& j, std::string_view nome, std::string& v) {
  // An absent or null member leaves v untouched. A value that is not text is kept as its JSON
  // text, so the number 123 is stored as "123".
  if (const auto* m = Membro(j, nome); m && !m->is_null()) v = m->is_string() ? m->get<std::string>() : m->dump();
}
void Le(const nlohmann::json& j, std::string_view nome, qv::data::Currency& v) {
  // Accepts JSON numbers only: a quoted "10.50" is passed over and v keeps its earlier value.
  if (const auto* m = Membro(j, nome); m && m->is_number()) v = qv::data::ValorDoCampo(m->get<double>(), nome);
}
void Le(const nlohmann::json& j, std::string_view nome, bool& v) {
  // Only a real JSON Boolean counts; 1 or "true" leaves v unchanged.
  if (const auto* m = Membro(j, nome); m && m->is_boolean()) v = m->get<bool>();
}
// A whole number within the field's type, read as the integer it is (never through a double: a code past 2^53
// would lose its last digits), or the reply is refused naming the field: 1.9 is no code nor lifetime, and one
// past the type's range would be another.
template <class I>
void LeInteiro(const nlohmann::json& j, std::string_view nome, I& v) {
  const auto* m = Membro(j, nome);
  // A member that is absent or not a number is passed over, so "3600" in quotes leaves the
  // default. Only a number that does not fit raises the error.
  if (!m || !m->is_number()) return;
  // The provider's refusals are the application's error, as every other of its replies.
  try {
    v = qv::text::InteiroCampoJson<I>(*m, nome);
  } catch (const qv::text::ENumeroCampo& e) {
    throw qv::core::AppError(e.what());
  }
}

nlohmann::json Objeto(const std::string& texto) {
  auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(texto);
  // A list or a bare value fails here too, so the readers below can look up members without
  // checking the type again.
  if (!j.is_object()) throw qv::core::AppError(kNaoEObjeto);
  return j;
}

// Empty texts removed, also inside nested objects; numbers, Booleans and dates stay.
void SemTextosVazios(ordered_json& j) {
  for (auto it = j.begin(); it != j.end();) {
    if (it->is_string() && it->get_ref<const std::string&>().empty()) {
      // erase returns the next position, so the loop continues without advancing; a further ++it
      // would skip a member.
      it = j.erase(it);
      continue;
    }
    // Arrays are not entered, and an object left with no members stays as an empty object.
    if (it->is_object()) SemTextosVazios(*it);
    ++it;
  }
}

double Numero(qv::data::Currency v) { return v.ToDouble(); }

// Guards the clock below, which every token reads and SetRelogio may replace from another thread.
std::mutex mutexRelogio;
std::function<TTovanelToken::Relogio::time_point()> relogio;

}  // namespace

// ---- kind codes -------------------------------------------------------------------------------

std::string CodigoTipoTovanel(TipoTovanel tipo, std::string_view texto) {
  // A blank setting yields an empty code, which SemTextosVazios later drops, so that kind is not
  // sent at all.
  if (qv::text::Apara(texto).empty()) return {};
  // Only the reduction text is trimmed before it is split. For the other kinds a leading space
  // leaves the first word empty and the index at 0.
  if (tipo == TipoTovanel::Reducao) texto = qv::text::Apara(texto);
  const std::string_view primeiro = texto.substr(0, texto.find(' '));
  std::size_t indice = 0;
  // Takes the number before the first space: for a discount, "1 - Percentual" gives 1 and so
  // PERCENTUAL_ATE_DATA. The limit of eight digits keeps the value within unsigned long. A first
  // word that is not a number leaves the index at 0, the first code of the table.
  if (qv::text::TodosDigitos(primeiro) && primeiro.size() < 9) indice = qv::text::LeInteiro<unsigned long>(std::string(primeiro)).value_or(0);
  const auto& tabela = Tabela(tipo);
  // A number past the end gives an empty code: 2 for a fine, whose table has two entries, sends no
  // kind.
  return indice < tabela.size() ? tabela[indice] : std::string();
}
std::string CodigoTipoDesconto(const qv::app::TConfiguracaoTovanel& c) {
  return CodigoTipoTovanel(TipoTovanel::Desconto, c.TipoDesconto());
}
std::string CodigoTipoJuros(const qv::app::TConfiguracaoTovanel& c) {
  return CodigoTipoTovanel(TipoTovanel::Juros, c.TipoJuros());
}
std::string CodigoTipoMulta(const qv::app::TConfiguracaoTovanel& c) {
  return CodigoTipoTovanel(TipoTovanel::Multa, c.TipoMulta());
}
std::string CodigoTipoReducao(const qv::app::TConfiguracaoTovanel& c) {
  return CodigoTipoTovanel(TipoTovanel::Reducao, c.TipoReducao());
}

std::vector<TComboTipo> ListaTiposDeJson(const std::string& texto) {
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(texto);
  if (!j.is_array()) throw qv::core::AppError(kNaoELista);
  std::vector<TComboTipo> lista;
  for (const auto& e : j) {
    // One element that is not an object refuses the whole list, so a caller never gets a partial
    // one.
    if (!e.is_object()) throw qv::core::AppError(kNaoELista);
    TComboTipo t;
    LeInteiro(e, "id", t.Id);
    Le(e, "descricao", t.Descricao);
    // Read apart from the Le helpers, which have no overload for a plain double; anything but a
    // number leaves the member as it was.
    if (const auto* m = Membro(e, "quantidadeMaximaDesconto"); m && m->is_number())
      t.QuantidadeMaximaDesconto = m->get<double>();
    lista.push_back(std::move(t));
  }
  return lista;
}

// ---- login body -------------------------------------------------------------------------------

TUsuarioLoginPdv::TUsuarioLoginPdv(std::string cnpj, std::string conta, std::string pdv, std::string chavePix)
    : cnpj_(std::move(cnpj)), conta_(std::move(conta)), pdv_(std::move(pdv)), chavePix_(std::move(chavePix)) {}

// The Pix key is left out of the login body. It is held here because Valida requires it and
// TTovanelInformacao copies it into the QR-code request.
ordered_json TUsuarioLoginPdv::ToJson() const { return {{"cnpj", cnpj_}, {"conta", conta_}, {"pdv", pdv_}}; }
std::string TUsuarioLoginPdv::ToJsonString() const { return ToJson().dump(); }

// Reports the first gap only, in the order document, point of sale, account, Pix key. A value made
// of blanks counts as missing.
void TUsuarioLoginPdv::Valida() const {
  using qv::text::Apara;
  if (Apara(cnpj_).empty()) throw qv::core::AppError("Cnpj não encontrado!");
  if (Apara(pdv_).empty()) throw qv::core::AppError("Pdv não encontrado!");
  if (Apara(conta_).empty()) throw qv::core::AppError("Conta Tovanel não encontrada! Configure os dados Tovanel");
  if (Apara(chavePix_).empty()) throw qv::core::AppError("Chave Pix não encontrada! Configure os dados Tovanel");
}

// ---- charge group -----------------------------------------------------------------------------

TTovanelCobranca::TTovanelCobranca(const qv::app::TConfiguracaoTovanel& cfg)
    : juros_(cfg.Juros()),
      multa_(cfg.Multa()),
      reducao_(cfg.Reducao()),
      descontoConfigurado_(cfg.Desconto()),
      tipoDesconto_(CodigoTipoDesconto(cfg)),
      tipoJuros_(CodigoTipoJuros(cfg)),
      tipoMulta_(CodigoTipoMulta(cfg)),
      tipoReducao_(CodigoTipoReducao(cfg)) {}

void TTovanelCobranca::SetCep(std::string_view texto) {
  const qv::core::vo::TCep cep(texto);
  // Validation comes before the assignment, so a postal code that makes it throw leaves the
  // earlier one in place. The other validated setters follow the same order.
  cep.Valida();
  cep_ = cep.Value();
}

namespace {
// Shared by the city, street and name setters; campo tells the validation which field is
// concerned.
std::string Descricao(std::string_view texto, std::string_view campo) {
  const qv::core::vo::TDescricao d(texto);
  d.Valida(campo);
  return d.Value();
}
}  // namespace

void TTovanelCobranca::SetCidade(std::string_view texto) { cidade_ = Descricao(texto, "Cidade"); }
void TTovanelCobranca::SetLogradouro(std::string_view texto) { logradouro_ = Descricao(texto, "Logradouro"); }
void TTovanelCobranca::SetNome(std::string_view texto) { nome_ = Descricao(texto, "Nome"); }

void TTovanelCobranca::SetCpfCnpj(std::string_view texto) {
  const qv::core::vo::TCpfCnpj doc(texto);
  doc.Valida();
  // Keeps the digits only. This value also decides whether the request carries a charge group at
  // all.
  cpfCnpj_ = doc.ApenasDigitos();
}

void TTovanelCobranca::SetEmail(std::string_view texto) {
  const qv::core::vo::TEmail email(texto);
  // An invalid address is ignored without an error, unlike the other payer data. If none was set
  // before, email stays empty and drops out of the JSON.
  if (email.Valido()) email_ = email.Value();
}

void TTovanelCobranca::SetVencimento(qv::data::DateTime vencimento) {
  vencimento_ = vencimento;
  // The list is rebuilt, not extended, so setting the due date twice still leaves one discount,
  // dated on the latest due date and with the configured value.
  descontos_.clear();
  descontos_.emplace_back(vencimento, qv::data::Currency::FromDouble(descontoConfigurado_));
}

ordered_json TTovanelCobranca::ToJson() const {
  ordered_json j = {{"cep", cep_},
                    {"cidade", cidade_},
                    {"cpfCnpj", cpfCnpj_},
                    {"email", email_},
                    {"juros", juros_},
                    {"logradouro", logradouro_},
                    {"multa", multa_},
                    {"nome", nome_},
                    {"reducao", reducao_},
                    {"tipoDesconto", tipoDesconto_},
                    {"tipoJuros", tipoJuros_},
                    {"tipoMulta", tipoMulta_},
                    {"tipoReducao", tipoReducao_},
                    {"uf", uf_},
                    {"vencimento", DataHoraTovanel(vencimento_)}};
  // Runs before the discounts are added; these have no empty-text pass of their own and are sent
  // even as an empty array.
  SemTextosVazios(j);
  auto descontos = ordered_json::array();
  // As descontos is already an array, the braces append one object with data and valor for each
  // discount.
  for (const auto& d : descontos_) descontos.push_back({{"data", DataHoraTovanel(d.data)}, {"valor", Numero(d.valor)}});
  j["descontos"] = std::move(descontos);
  return j;
}
std::string TTovanelCobranca::ToJsonString() const { return ToJson().dump(); }

// ---- QR-code request --------------------------------------------------------------------------

TTovanelInformacao::TTovanelInformacao(const TUsuarioLoginPdv& login, const qv::app::TConfiguracaoTovanel& cfg)
    : cobranca_(cfg) {
  // An incomplete login throws from the constructor, so a request object always has a key and an
  // account that are not blank.
  login.Valida();
  chavePix_ = login.chavePix();
  conta_ = login.conta();
}

void TTovanelInformacao::SetValor(qv::data::Currency valor) {
  // The raw unit is one ten-thousandth: 9000 is 0.90, so 0.89 (raw 8900) is refused and 0.90
  // passes. A refused value leaves valor_ unchanged.
  if (valor < qv::data::Currency::FromRaw(9000)) throw qv::core::AppError("Valor deve ser maior ou igual a R$ 0,90");
  valor_ = valor;
}

ordered_json TTovanelInformacao::ToJson() const {
  ordered_json j = {{"expiracao", expiracao},
                    {"informacoesGerador", informacoesGerador},
                    {"mensagemPagador", mensagemPagador},
                    {"referenciaExterna", referenciaExterna},
                    {"urlCallback", urlCallback},
                    {"valor", Numero(valor_)},
                    {"chavePix", chavePix_},
                    {"conta", conta_}};
  SemTextosVazios(j);
  // A lifetime of zero or less is left out of the request; the empty-text pass does not remove it
  // because it is a number.
  if (expiracao < 1) j.erase("expiracao");
  // Without a payer document the whole group is omitted, even if name, address or due date were
  // set. The group has already removed its own empty texts.
  if (!qv::text::Apara(cobranca_.cpfCnpj()).empty()) j["cobranca"] = cobranca_.ToJson();
  return j;
}
std::string TTovanelInformacao::ToJsonString() const { return ToJson().dump(); }

// ---- replies ----------------------------------------------------------------------------------

TTovanelQrCode TTovanelQrCode::FromJson(const std::string& texto) {
  const auto j = Objeto(texto);
  TTovanelQrCode q;
  Le(j, "sucesso", q.sucesso);
  Le(j, "idTransacao", q.idTransacao);
  Le(j, "pagamentoQrCode", q.pagamentoQrCode);
  Le(j, "mimeType", q.mimeType);
  Le(j, "valorTotal", q.valorTotal);
  Le(j, "mensagem", q.mensagem);
  Le(j, "referencia", q.referencia);
  Le(j, "pagamento", q.pagamento);
  return q;
}

ordered_json TTovanelTransacao::ToJson() const {
  // Unlike the request bodies, this keeps empty texts, so every member is present in the output.
  return {{"valorliquido", Numero(valorliquido)},
          {"instituicao", instituicao},
          {"conta", conta},
          {"valorbruto", Numero(valorbruto)},
          {"agencia", agencia},
          {"documentoMascarado", documentoMascarado},
          {"nomePagador", nomePagador},
          {"status", status},
          {"dataHora", dataHora},
          {"informacoesGerador", informacoesGerador},
          {"cancelada", canceladaInformada},
          {"msg", msg},
          {"taxa", Numero(taxa)}};
}
std::string TTovanelTransacao::ToJsonString() const { return ToJson().dump(); }

TTovanelTransacao TTovanelTransacao::FromJson(const std::string& texto) {
  const auto j = Objeto(texto);
  TTovanelTransacao t;
  Le(j, "valorliquido", t.valorliquido);
  Le(j, "instituicao", t.instituicao);
  Le(j, "conta", t.conta);
  Le(j, "valorbruto", t.valorbruto);
  Le(j, "agencia", t.agencia);
  Le(j, "documentoMascarado", t.documentoMascarado);
  Le(j, "nomePagador", t.nomePagador);
  Le(j, "status", t.status);
  Le(j, "dataHora", t.dataHora);
  // Normalised right after reading, so a parsed transaction holds its time in UTC, or the
  // provider's own text when that is not a valid date.
  t.dataHora = DataHoraUtc(t.dataHora);
  Le(j, "informacoesGerador", t.informacoesGerador);
  Le(j, "cancelada", t.canceladaInformada);
  Le(j, "msg", t.msg);
  Le(j, "taxa", t.taxa);
  return t;
}

TTovanelToken TTovanelToken::FromJson(const std::string& texto) {
  const auto j = Objeto(texto);
  TTovanelToken t;
  // The lifetime counts from the moment the reply is read, by the replaceable clock, so IsValid
  // must use that same clock.
  t.creation = Agora();
  Le(j, "accessToken", t.accessToken);
  Le(j, "refreshToken", t.refreshToken);
  LeInteiro(j, "expiracao", t.expiracao);
  Le(j, "nome", t.nome);
  return t;
}

// The token expires one second early: with a lifetime of 3600 it holds while fewer than 3599 whole
// seconds have passed. A lifetime of 1 or less, or an empty token, is never valid.
bool TTovanelToken::IsValid() const {
  // In whole seconds since the reply: a lifetime of centuries is no time point the clock can hold.
  return !accessToken.empty() && expiracao > 1 &&
         std::chrono::floor<std::chrono::seconds>(Agora() - creation).count() < expiracao - 1;
}

void TTovanelToken::SetRelogio(std::function<Relogio::time_point()> agora) {
  std::lock_guard l(mutexRelogio);
  // An empty function brings back the system clock. The change affects every token, including
  // those already created.
  relogio = std::move(agora);
}

TTovanelToken::Relogio::time_point TTovanelToken::Agora() {
  std::lock_guard l(mutexRelogio);
  // The replacement clock runs while the mutex is held, so it must not call Agora or SetRelogio
  // itself, or it would deadlock.
  return relogio ? relogio() : Relogio::now();
}

// The Z is appended with no zone shift, so the digits go out as d holds them.
std::string DataHoraTovanel(const qv::data::DateTime& d) { return d.ToIso() + "Z"; }

std::string DataHoraUtc(const std::string& texto) {
  if (texto.empty()) return texto;
  auto d = QDateTime::fromString(QString::fromStdString(texto), Qt::ISODateWithMs);
  // Text that does not parse as an ISO date is returned unchanged, so the provider's wording is
  // not lost.
  if (!d.isValid()) return texto;
  // A text without a zone is taken as UTC, as the provider writes it.
  if (d.timeSpec() == Qt::LocalTime) d.setTimeSpec(Qt::UTC);
  // With an offset the time is shifted: 10:00:00-03:00 becomes 13:00:00.000Z. Without one,
  // setTimeSpec above has only relabelled it, so 10:00:00 becomes 10:00:00.000Z on a machine in
  // any time zone.
  return d.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")).toStdString();
}

}  // namespace qv::finance
