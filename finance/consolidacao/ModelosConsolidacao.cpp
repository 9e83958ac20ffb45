/*
 * Turns the web API's JSON answers into the reconciliation models and keeps a statement's choices
 * and totals. An answer passes from Lista, which checks the outer array, through Objeto and one
 * builder per kind of object down to the Le overloads, which check the members; a refusal at any
 * depth throws from Invalida, so no partial list comes out. Choosing and unlinking work on the
 * line alone, and the totals are summed anew from the lines at each call, so they follow the last
 * change. LeCodigos is a separate step for after the reading, because it needs the database.
 */
#include "finance/consolidacao/ModelosConsolidacao.h"

#include <cmath>
#include <limits>
#include <map>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "finance/ContaMovimento.h"
#include "platform/text/Inteiro.h"
#include "platform/text/JsonExterno.h"

namespace qv::finance {

namespace consolidacao_detail {

using nlohmann::json;
using qv::data::Currency;

[[noreturn]] void Invalida(const std::string& porque) {
  throw qv::core::AppError("Resposta inválida do serviço: " + porque);
}

// A member of the answer read into a field: absent or null leaves the field as it was; a value of
// another kind refuses the whole answer, naming the member.
void Le(const json& j, const char* nome, std::string& campo) {
  const auto it = j.find(nome);
  if (it == j.end() || it->is_null()) return;
  if (!it->is_string()) Invalida(std::string("o campo \"") + nome + "\" não é um texto");
  campo = it->get<std::string>();
}

// Counts and keys alike: a number outside the field's range refuses the answer rather than wrap.
template <class Inteiro>
  requires std::is_integral_v<Inteiro>
void Le(const json& j, const char* nome, Inteiro& campo) {
  const auto it = j.find(nome);
  if (it == j.end() || it->is_null()) return;
  // A fraction or a number inside a text fails here, and so does an integer InteiroJson cannot
  // fit: 4294967296 passes for a 64-bit key but is refused for installments, an int.
  const auto v = it->is_number_integer() ? qv::text::InteiroJson<Inteiro>(*it) : std::nullopt;
  if (v) {
    campo = *v;
    return;
  }
  Invalida(std::string("o campo \"") + nome + "\" não é um número inteiro");
}

// Takes whole and fractional JSON numbers alike, through a double; a number written as a text is
// refused. The bound is on the magnitude, so it holds for negative values too.
void Le(const json& j, const char* nome, Currency& campo) {
  const auto it = j.find(nome);
  if (it == j.end() || it->is_null()) return;
  if (it->is_number()) {
    const double v = it->get<double>();
    // Beyond a hundred billion no statement line or card is real; the money type would overflow.
    if (std::isfinite(v) && std::fabs(v) < 1e11) {
      campo = Currency::FromDouble(v);
      return;
    }
  }
  Invalida(std::string("o campo \"") + nome + "\" não é um valor");
}

// The pointer leads into the parsed answer and is good only while that answer lives. Absent and
// null both give nullptr; any other kind throws.
const json* Objeto(const json& j, const char* nome) {
  const auto it = j.find(nome);
  if (it == j.end() || it->is_null()) return nullptr;
  if (!it->is_object()) Invalida(std::string("o campo \"") + nome + "\" não é um objeto");
  return &*it;
}

json Lista(const std::string& texto) {
  auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(texto);
  // Text that does not parse comes back as a discarded value, which is no array either, so this
  // one test also refuses an empty or broken answer.
  if (!j.is_array()) Invalida("a resposta não é uma lista");
  // All items are checked before the first is read, so a bad last item refuses the answer before
  // an entry is built.
  for (const auto& e : j)
    if (!e.is_object()) Invalida("um item da lista não é um objeto");
  return j;
}

TPayment Pagamento(const json& j) {
  TPayment p;
  Le(j, "date", p.date);
  Le(j, "authorization", p.authorization);
  Le(j, "paymentDate", p.paymentDate);
  Le(j, "numberInstallments", p.numberInstallments);
  Le(j, "status", p.status);
  Le(j, "description", p.description);
  Le(j, "value", p.value);
  Le(j, "brand", p.brand);
  Le(j, "installments", p.installments);
  Le(j, "paymentValue", p.paymentValue);
  Le(j, "discountValue", p.discountValue);
  Le(j, "discountRates", p.discountRates);
  return p;
}

TCards Cartao(const json& j) {
  TCards c;
  Le(j, "movimentDate", c.movimentDate);
  Le(j, "authorization", c.authorization);
  Le(j, "costCenterId", c.costCenterId);
  Le(j, "accountId", c.accountId);
  Le(j, "paymentDate", c.paymentDate);
  Le(j, "numberInstallments", c.numberInstallments);
  Le(j, "id", c.id);
  Le(j, "status", c.status);
  Le(j, "description", c.description);
  Le(j, "document", c.document);
  Le(j, "accountPlanId", c.accountPlanId);
  Le(j, "value", c.value);
  Le(j, "brand", c.brand);
  Le(j, "installments", c.installments);
  Le(j, "paymentValue", c.paymentValue);
  Le(j, "discountRates", c.discountRates);
  Le(j, "remittance", c.remittance);
  return c;
}

TOfxMovement LinhaExtrato(const json& j) {
  TOfxMovement o;
  Le(j, "date", o.date);
  Le(j, "description", o.description);
  Le(j, "identification", o.identification);
  Le(j, "authorization", o.authorization);
  Le(j, "type", o.type);
  Le(j, "value", o.value);
  Le(j, "id", o.id);
  Le(j, "consolidation", o.consolidation);
  Le(j, "document", o.document);
  Le(j, "bankId", o.bankId);
  Le(j, "accountId", o.accountId);
  return o;
}

// code and accountCode are not read from the answer; they stay 0 until LeCodigos fills them.
TSystemMovement Movimento(const json& j) {
  TSystemMovement m;
  Le(j, "id", m.id);
  Le(j, "date", m.date);
  Le(j, "type", m.type);
  Le(j, "description", m.description);
  Le(j, "account", m.account);
  Le(j, "value", m.value);
  Le(j, "comments", m.comments);
  Le(j, "costCenterId", m.costCenterId);
  Le(j, "accountPlanId", m.accountPlanId);
  Le(j, "costCenterName", m.costCenterName);
  Le(j, "accountPlanName", m.accountPlanName);
  Le(j, "accountPlanDesc", m.accountPlanDesc);
  return m;
}

// The server sends values without sign, so the type alone decides. The comparison is exact:
// "Débito" with 10 gives -10, while "debito" with 7 gives +7.
Currency ComSinal(const TConsolidationMovement& e) { return e.ofx.type == "Débito" ? -e.ofx.value : e.ofx.value; }

}  // namespace consolidacao_detail

using namespace consolidacao_detail;

std::vector<TConsolidation> LeConsolidacoesCartao(const std::string& texto) {
  std::vector<TConsolidation> lista;
  // The range-for keeps the parsed answer alive until the loop ends, which the pointers from
  // Objeto depend on.
  for (const auto& e : Lista(texto)) {
    TConsolidation c;
    if (const auto* p = Objeto(e, "payment")) c.payment = Pagamento(*p);
    if (const auto* p = Objeto(e, "card")) c.card = Cartao(*p);
    if (const auto* p = Objeto(e, "consolidated")) c.consolidated = Cartao(*p);
    lista.push_back(std::move(c));
  }
  return lista;
}

std::vector<TConsolidationMovement> LeMovimentosConsolidacao(const std::string& texto) {
  std::vector<TConsolidationMovement> lista;
  for (const auto& e : Lista(texto)) {
    TConsolidationMovement m;
    if (const auto* p = Objeto(e, "ofx")) m.ofx = LinhaExtrato(*p);
    if (const auto it = e.find("movement"); it != e.end() && !it->is_null()) {
      if (!it->is_array()) Invalida("o campo \"movement\" não é uma lista");
      for (const auto& c : *it) {
        if (!c.is_object()) Invalida("um item de \"movement\" não é um objeto");
        m.movement.push_back(Movimento(c));
      }
    }
    if (const auto* p = Objeto(e, "consolidated")) m.consolidated = Movimento(*p);
    // Must come after the server's own consolidated is read, because a single candidate replaces
    // it. With no candidate, or with two or more, what the server sent stands, and it keeps
    // members that CopiaMovimento would drop.
    if (m.movement.size() == 1) m.consolidated = TConsolidationMovement::CopiaMovimento(m.movement.front());
    lista.push_back(std::move(m));
  }
  return lista;
}

void TConsolidationMovement::VinculaMovimento(std::int64_t pMovimentoId) {
  for (const auto& c : movement)
    if (c.id == pMovimentoId) {
      consolidated = CopiaMovimento(c);
      return;
    }
}

void TConsolidationMovement::VinculaMovimento(TSystemMovement pMovimento) { consolidated = std::move(pMovimento); }

void TConsolidationMovement::VinculaMovimento(const TContaMovimento* pContaMovimento) {
  if (!pContaMovimento) return;
  TSystemMovement m;
  m.id = pContaMovimento->GetCampo("CODIGO").AsInt64();
  m.description = pContaMovimento->GetCampo("DESCRICAO").AsString();
  m.date = pContaMovimento->GetCampo("DATA").AsString();
  // Only the exact text "C" makes a credit; anything else, empty included, becomes a debit. The
  // totals take their sign from the statement line's type, not from this one.
  m.type = pContaMovimento->GetCampo("TIPO").AsString() == "C" ? "Crédito" : "Débito";
  m.value = pContaMovimento->GetCampo("VALOR").AsCurrency();
  m.account = pContaMovimento->GetCampo("CODCONTA").AsInt64();
  m.code = pContaMovimento->GetCampo("CODIGOEXTERNO").TryInt64().value_or(0);
  // The account's code is optional on the object, so its presence is asked first; without it
  // accountCode stays 0, as if unread.
  if (pContaMovimento->CampoExiste("CODEXCONTA")) m.accountCode = pContaMovimento->GetCampo("CODEXCONTA").TryInt64().value_or(0);
  // The copy has to be taken before the next line moves m away.
  movement.push_back(CopiaMovimento(m));
  consolidated = std::move(m);
}

// Changes this line only and sends nothing to the server. The candidates stay, so another can be
// chosen, and with document back at 0 the line leaves both Combinado and Consolidado.
void TConsolidationMovement::DesvinculaMovimento() {
  consolidated.reset();
  ofx.document = 0;
}

// Leaves out the comments, the cost centre and the account plan. A field added to TSystemMovement
// reaches a chosen movement only if it is also copied here.
TSystemMovement TConsolidationMovement::CopiaMovimento(const TSystemMovement& m) {
  TSystemMovement c;
  c.id = m.id;
  c.description = m.description;
  c.date = m.date;
  c.type = m.type;
  c.value = m.value;
  c.account = m.account;
  c.code = m.code;
  c.accountCode = m.accountCode;
  return c;
}

// Gathers the candidates' keys, reads the two registers, then writes the codes back. A chosen
// movement's own key is not gathered, so it gets a code when a candidate shares its key.
void TConsolidacao::LeCodigos() {
  std::vector<qv::data::Variant> movimentos, contas;
  for (const auto& e : FListaMovimento)
    for (const auto& m : e.movement) {
      movimentos.emplace_back(m.id);
      contas.emplace_back(m.account);
    }
  // Without candidates there is nothing to look up, and no search with an empty list is made.
  if (movimentos.empty()) return;
  // Each register's codes by key, read once for the whole statement.
  const auto codigos = [](const char* classe, std::vector<qv::data::Variant>& chaves) {
    std::map<std::int64_t, std::int64_t> r;
    qv::core::TClasseBase busca(classe);
    busca.SetFiltroLista("CODIGO", qv::core::tcIn, qv::core::TFiltro::GeraArrayFiltro(chaves, qv::core::ftInteger));
    for (const auto& o : busca.BDToList())
      r[o->GetCampo("CODIGO").AsInt64()] = o->GetCampo("CODIGOEXTERNO").TryInt64().value_or(0);
    return r;
  };
  // Both reads end before any line is touched, so an error in either leaves the codes as they
  // were.
  const auto doMovimento = codigos("TContaMovimento", movimentos), daConta = codigos("TConta", contas);
  // A key its register did not return keeps the code it had, rather than being set to 0.
  const auto poe = [&](TSystemMovement& m) {
    if (const auto i = doMovimento.find(m.id); i != doMovimento.end()) m.code = i->second;
    if (const auto i = daConta.find(m.account); i != daConta.end()) m.accountCode = i->second;
  };
  for (auto& e : FListaMovimento) {
    for (auto& m : e.movement) poe(m);
    // The chosen movement is a separate copy, so filling the candidates does not reach it.
    if (e.consolidated) poe(*e.consolidated);
  }
}

// The action receives the line itself and may change it, but must not add or remove lines through
// Lista(), which would invalidate the loop.
void TConsolidacao::ForIn(const std::function<void(TConsolidationMovement&)>& pExecuta) {
  for (auto& e : FListaMovimento) pExecuta(e);
}

qv::data::Currency TConsolidacao::Total() const {
  Currency t;
  for (const auto& e : FListaMovimento) t += ComSinal(e);
  return t;
}

// A line needs both the choice and the document. With 25 chosen but not linked and 40 chosen and
// linked, Combinado gives 65 and this gives 40.
qv::data::Currency TConsolidacao::Consolidado() const {
  Currency t;
  for (const auto& e : FListaMovimento)
    if (e.consolidated && e.PossuiDocumentoVinculado()) t += ComSinal(e);
  return t;
}

qv::data::Currency TConsolidacao::Combinado() const {
  Currency t;
  for (const auto& e : FListaMovimento)
    if (e.consolidated) t += ComSinal(e);
  return t;
}

}  // namespace qv::finance
