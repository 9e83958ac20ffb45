/*
 * Posts account movements on behalf of finance documents and reads the values their records held
 * before a pending change. The other two posting forms go through the Lanca that takes a callback,
 * which fills a TContaMovimento, inserts it and hands it over.
 */
#include "finance/Lancamento.h"

#include <algorithm>

#include "core/data/GatewaySQL.h"
#include "finance/ContaMovimento.h"

namespace qv::finance {

// Both raw values carry the scale, hence its square in the divisor, and 100 undoes the percent:
// 200,00 at 2,5 gives 2000000 × 25000 / 10^10 = 5,00. The 128-bit product keeps large amounts from
// overflowing.
qv::data::Currency PercentualDe(qv::data::Currency valor, qv::data::Currency taxa) {
  using qv::data::Currency;
  using qv::data::Int128;
  return Currency::ArredondaAbnt(static_cast<Int128>(valor.Raw()) * taxa.Raw(),
                                 static_cast<Int128>(Currency::kEscala) * Currency::kEscala * 100);
}

using qv::core::Variant;

void Lanca(const Lancamento& l) { Lanca(l, {}); }

std::int64_t LancaComChave(const Lancamento& l) {
  std::int64_t chave = 0;
  Lanca(l, [&](const qv::core::TClasseBase& m) { chave = m.GetCampo("CODIGO").AsInt64(); });
  return chave;
}

void Lanca(const Lancamento& l, const std::function<void(const qv::core::TClasseBase&)>& depois) {
  TContaMovimento m;
  m.SetCampo("TIPO", std::string(1, l.tipo));
  m.SetCampo("VALOR", l.valor);
  // The type is tested before the date is read; a Null date is not a zero date and passes on
  // unchanged.
  const bool semData = l.data.Type() == qv::data::VarType::Date && l.data.AsDate().IsZero();
  m.SetCampo("DATA", semData ? Variant(qv::data::Date::Hoje()) : l.data);
  m.SetCampo("CODCONTA", l.conta);
  m.SetCampo("TIPODOCUMENTO", std::string(1, l.tipoDocumento));
  m.SetCampo("CODDOCUMENTO", Variant(l.codDocumento));
  m.SetCampo("CODPLANOCONTAS", l.planoContas);
  m.SetCampo("CODCENTROCUSTO", l.centroCusto);
  m.SetCampo("DESCRICAO", l.descricao);
  m.Insere();
  // The movement is local to this call, so `depois` must not keep the reference.
  if (depois) depois(m);
}

void ConsomeTransicao(qv::core::TClasseBase& registro) {
  if (auto* c = registro.CampoByName("STATUS")) c->SetValorOld(c->Valor());
}

Variant ValorGravado(const qv::core::TClasseBase& o, std::string_view prop) {
  return o.ValorOldCarregado() ? o.GetCampoOld(prop) : ValorNoServidor(o, prop);
}

// An unknown property or a record without a positive CODIGO answers an empty value without
// querying.
Variant ValorNoServidor(const qv::core::TClasseBase& o, std::string_view prop) {
  const qv::core::TCampos* c = o.CampoByName(prop);
  const qv::core::TCampos* k = o.CampoByName("CODIGO");
  if (!c || !k || k->Valor().AsInt64() <= 0) return {};
  return qv::core::GatewaySQL().ValorImediato("SELECT " + c->NomeBancoDados() + " FROM " + o.TabelaPropria() +
                                                  " WHERE " + k->NomeBancoDados() + " = " +
                                                  std::to_string(k->Valor().AsInt64()),
                                              o.NomeClasse());
}

std::string ListaCodigos(const std::vector<std::int64_t>& codigos) {
  std::string lista;
  for (auto c : codigos) lista += (lista.empty() ? " " : " , ") + std::to_string(c);
  return "(" + lista + " )";
}

}  // namespace qv::finance
