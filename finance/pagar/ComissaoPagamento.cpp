/*
 * Pays or deletes sellers' commission entries chosen from a list that may be out of date.
 * PagaComissoes reads the entries again from the server, splits them into those still open and
 * those left out, then locks, debits and marks the open ones in a single batch. The debit's key is
 * written on each paid entry, which ties the entries to their movement. ExcluiComissoes leaves the
 * choice of what can go to a server function and refuses returns beforehand.
 */
#include "finance/pagar/ComissaoPagamento.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/base/Erros.h"
#include "core/data/Dao.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "finance/Lancamento.h"
#include "finance/receber/Lote.h"

namespace qv::finance {

using qv::core::Variant;
using qv::data::Currency;

TComissaoPagamento::TComissaoPagamento() : TClasseBase("TComissaoPagamento") {}

void TComissaoPagamento::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  // The company stamped here is the one that the search, the payment update and the deletion later
  // filter by.
  SetCampo("CODEMPRESA", qv::core::EmpresaLogada());
  SetCampo("DATAINCLUSAO", qv::data::Date::Hoje());
  SetCampo("CODUSUARIO", qv::core::UsuarioLogado());
}

namespace {

// Joins codes with commas for a SQL array, so 3, 8 and 12 become "3, 8, 12". An empty vector gives
// an empty text.
std::string ListaSql(const std::vector<std::int64_t>& codigos) {
  std::string t;
  for (const auto c : codigos) t += (t.empty() ? "" : ", ") + std::to_string(c);
  return t;
}

// The marked entries' state on the server now: code -> its value while it is still open; an entry
// paid or deleted since the list was read is not there.
std::map<std::int64_t, Currency> AbertasNoServidor(const std::vector<std::int64_t>& codigos) {
  TComissaoPagamento filtro;
  std::vector<Variant> valores(codigos.begin(), codigos.end());
  filtro.SetFiltroLista("CODIGO", qv::core::tcIn, qv::core::TFiltro::GeraArrayFiltro(valores, qv::core::ftInteger));
  // An entry of another company is filtered out too, and PagaComissoes then treats it like one
  // paid or deleted elsewhere.
  filtro.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  std::map<std::int64_t, Currency> abertas;
  for (const auto& o : filtro.BDToList())
    if (o->GetCampo("COMISSAOPAGA").AsString() != "S")
      abertas[o->GetCampo("CODIGO").AsInt64()] = o->GetCampo("VALORCOMISSAO").AsCurrency();
  return abertas;
}

}  // namespace

namespace {
// Names each entry as code, seller and value, so the user can find it in the list. The notice and
// the nothing-paid error share it.
std::string ListaMarcadas(const std::vector<ComissaoMarcada>& v) {
  std::string lista;
  for (const auto& m : v)
    lista += (lista.empty() ? "" : ", ") + std::to_string(m.codigo) + " (" + m.vendedor + ", R$ " + m.valor.Formata() + ")";
  return lista;
}
}  // namespace

std::string AvisoForaDoPagamento(const std::vector<ComissaoMarcada>& fora) {
  if (fora.empty()) return {};
  return (fora.size() == 1 ? "Comissão já paga ou excluída em outra estação, deixada fora deste pagamento: "
                           : "Comissões já pagas ou excluídas em outra estação, deixadas fora deste pagamento: ") +
         ListaMarcadas(fora) + ".";
}

PagamentoComissoes PagaComissoes(const std::vector<ComissaoMarcada>& marcadas) {
  if (marcadas.empty()) throw qv::core::AppError("Selecione pelo menos um registro para continuar!");
  static std::once_flag traducao;
  // Ties the server's error code to the text the user reads. It is registered once per process and
  // before the batch, where the server check runs.
  std::call_once(traducao, [] {
    qv::core::TDAOConexao::RegistraTraducaoErro(
        "QV_COMISSAO_NAO_ABERTA",
        "Comissões pagas ou excluídas em outra estação enquanto este pagamento era gravado. Nada foi pago: "
        "pesquise novamente.");
  });
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocComissao);
  const auto& c = cfg.Comissao();
  // A zero in one of the three settings means the payment has nowhere to be booked, so it stops
  // before any write.
  if (c.codcontapagcomissao() == 0 || c.codplanocontapagcomissao() == 0 || c.codcentrocustopagcomissao() == 0)
    throw qv::core::AppError(
        "Configuração de pagamento de comissão não preenchida, vá até o caminho (Utilitários - Configurações por "
        "Módulo), altere e na aba comissão preencha os dados de recebimento. ");
  std::vector<std::int64_t> marcados;
  for (const auto& m : marcadas) marcados.push_back(m.codigo);
  const auto abertas = AbertasNoServidor(marcados);
  PagamentoComissoes r;
  std::vector<std::int64_t> codigos;
  // The server's value replaces the one on the list, and a repeated mark counts once. With entry 7
  // listed at 10.00 but now 12.00, marked twice, and entry 9 paid elsewhere, pagas holds 7 at
  // 12.00, foraDoPagamento holds 9 and the total is 12.00.
  for (const auto& m : marcadas) {
    const auto a = abertas.find(m.codigo);
    if (a == abertas.end() || std::find(codigos.begin(), codigos.end(), m.codigo) != codigos.end()) {
      if (a == abertas.end()) r.foraDoPagamento.push_back(m);
      continue;
    }
    ComissaoMarcada paga = m;
    paga.valor = a->second;
    r.total += paga.valor;
    r.pagas.push_back(paga);
    codigos.push_back(m.codigo);
  }
  if (r.pagas.empty())
    throw qv::core::AppError("Nenhuma comissão foi paga: as marcadas já foram pagas ou excluídas em outra estação: " +
                             ListaMarcadas(r.foraDoPagamento) + ".");
  std::int64_t movimento = 0;
  receber::EmLoteRepassando("TComissaoPagamento", [&] {
    // The lock comes first: a payment of the same entries from another workstation waits for this
    // batch and is then refused.
    qv::core::GatewaySQL().Executa("SELECT comissao_pagamento_confere_abertas(" +
                                       std::to_string(qv::core::EmpresaLogada()) + ", ARRAY[" + ListaSql(codigos) +
                                       "]::bigint[])",
                                   "TComissaoPagamento");
    Lancamento l;
    l.tipo = 'D';
    l.valor = r.total;
    l.data = qv::data::Date::Hoje();
    l.conta = c.codcontapagcomissao();
    l.tipoDocumento = 'O';
    // The debit covers several entries, so it names no single document; the link is kept from the
    // other side, in CODCONTAMOVIMENTO.
    l.codDocumento = 0;
    l.planoContas = c.codplanocontapagcomissao();
    l.centroCusto = c.codcentrocustopagcomissao();
    l.descricao = "PAG. DE COMISSÃO " + r.pagas.back().vendedor;
    // The debit must be posted before the updates below, because they store its key.
    movimento = LancaComChave(l);
    // The filter repeats the company and the unpaid flag, so the update touches an entry only
    // while it is still "N". Names, operators and values are matched by position and must stay in
    // the same order.
    for (const auto codigo : codigos)
      qv::core::TDao<TComissaoPagamento>::Update(
          {"CODCONTAMOVIMENTO", "DATACOMISSAOPAGA", "COMISSAOPAGA"},
          {Variant(movimento), Variant(qv::data::Date::Hoje()), Variant("S")}, {"CODIGO", "CODEMPRESA", "COMISSAOPAGA"},
          {static_cast<int>(qv::core::tcIgual), static_cast<int>(qv::core::tcIgual), static_cast<int>(qv::core::tcIgual)},
          {Variant(codigo), Variant(qv::core::EmpresaLogada()), Variant("N")}, false);
  });
  r.movimento = movimento;
  return r;
}

void ExcluiComissoes(const std::vector<ComissaoMarcada>& marcadas) {
  if (marcadas.empty()) return;
  std::string codigos;
  for (const auto& m : marcadas) {
    // The sign of the commission is what identifies a return. The check runs over the list before
    // the batch, so with values 10.00 and -4.00 neither entry is deleted.
    if (m.valor < 0)
      throw qv::core::AppError("Comissões geradas a partir de devoluções não podem ser excluídas.");
    codigos += (codigos.empty() ? "" : ", ") + std::to_string(m.codigo);
  }
  // Paid entries stay (their money has left the account), and the documents the server frees are
  // those left without any entry: what the list showed may have been paid on another workstation.
  receber::EmLoteRepassando("TComissaoPagamento", [&] {
    qv::core::GatewaySQL().Executa("SELECT comissao_pagamento_exclui(" + std::to_string(qv::core::EmpresaLogada()) +
                                       ", ARRAY[" + codigos + "]::bigint[])",
                                   "TComissaoPagamento");
  });
}

}  // namespace qv::finance
