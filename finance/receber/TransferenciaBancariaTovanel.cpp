#include "finance/receber/TransferenciaBancariaTovanel.h"

#include <nlohmann/json.hpp>

#include <type_traits>

#include "core/base/Erros.h"
#include "platform/text/Inteiro.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

namespace qv::finance {

namespace {

// Every field once, so writing and reading can never disagree on a name.
template <class T, class F>
void Campos(T& t, F&& f) {
  f("tipoPagamento", t.TipoPagamento);
  f("autorizacao", t.Autorizacao);
  f("redeCartao", t.RedeCartao);
  f("valorLiquido", t.ValorLiquido);
  f("tipo", t.Tipo);
  f("data", t.Data);
  f("contaId", t.ContaId);
  f("conta", t.Conta);
  f("valor", t.Valor);
  f("taxa", t.Taxa);
  f("msg", t.Msg);
  f("instituicao", t.Instituicao);
  f("informacoesGerador", t.InformacoesGerador);
  f("documentoPagador", t.DocumentoPagador);
  f("cancelada", t.Cancelada);
  f("status", t.Status);
  f("agencia", t.Agencia);
  f("nomePagador", t.NomePagador);
  f("transacao", t.Transacao);
}

template <class T>
constexpr bool kDinheiro = std::is_same_v<std::decay_t<T>, qv::data::Currency>;

template <class T>
constexpr bool kInteiro = std::is_integral_v<std::decay_t<T>> && !std::is_same_v<std::decay_t<T>, bool>;

}  // namespace

std::string TTransferenciaBancariaTovanel::ToJson() const {
  nlohmann::ordered_json j;
  Campos(*this, [&](const char* nome, const auto& v) {
    // Amounts are JSON numbers, as the provider gives them.
    if constexpr (kDinheiro<decltype(v)>)
      j[nome] = v.ToDouble();
    else
      j[nome] = v;
  });
  return j.dump();
}

TTransferenciaBancariaTovanel TTransferenciaBancariaTovanel::FromJson(const std::string& json) {
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(json);
  if (!j.is_object()) throw qv::core::AppError("A resposta da transferência bancária não é um objeto JSON.");
  TTransferenciaBancariaTovanel t;
  Campos(t, [&](const char* nome, auto& v) {
    // Member names are matched without regard to case.
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!qv::text::IguaisSemCaixa(it.key(), nome)) continue;
      try {
        if constexpr (kDinheiro<decltype(v)>) {
          if (it->is_number()) v = qv::data::ValorDoCampo(it->get<double>(), nome);
        } else if constexpr (kInteiro<decltype(v)>) {
          // A number the field's type cannot hold, or no whole number, refuses the answer naming the field (5e87
          // cast is undefined, 9.9 no kind); a text or null is no value, as a field the answer lacks.
          if (it->is_number()) v = qv::text::InteiroCampoJson<std::decay_t<decltype(v)>>(*it, nome);
        } else if (!it->is_null()) {
          it->get_to(v);
        }
      } catch (const nlohmann::json::exception&) {
      } catch (const qv::text::ENumeroCampo& e) {
        throw qv::core::AppError(e.what());
      }
    }
  });
  return t;
}

}  // namespace qv::finance
