#pragma once
// The order actions that change its billing state or stock flag without a fiscal document: cancel,
// write off a bonus or exchange order, reserve without billing and its undoing, the clone's reset,
// and the reversal of a billing. Each refusal is a message for the window; each action writes in one
// batch behind the guard that refuses an order another workstation changed since it was read.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/data/DataSet.h"

namespace qv::data {
class DataSet;
class Variant;
}

namespace qv::vendas {

// What the actions check of an order, as the search row shows it.
struct SituacaoPedido {
  std::int64_t codigo = 0;  // 0: no row
  std::string status, statusFinanceiro, gerarEstoque;
  std::int64_t tipoDocumento = 0, tipoPedido = 0, codPdv = 0;
};
// The order's stored state; codigo 0 when it does not exist.
SituacaoPedido LeSituacaoPedido(std::int64_t codigo);
// The same in two halves, so the read can join another request of the action: queued into `ds`
// (inside an open read batch it is answered with the batch), then the state from what it read.
void LeSituacaoPedido(std::int64_t codigo, qv::data::DataSet& ds);
SituacaoPedido SituacaoLida(qv::data::DataSet& ds);

// The refusal of each action, or empty when it may run. `mei`: the company's tax kind is 4.
std::string RecusaCancelar(const SituacaoPedido& p);
std::string RecusaFaturar(const SituacaoPedido& p);
std::string RecusaEstornar(const SituacaoPedido& p);
std::string RecusaBaixar(const SituacaoPedido& p);
std::string RecusaReserva(const SituacaoPedido& p, bool gerar, bool mei);
inline constexpr const char* kConfiguracaoDinheiro =
    "Configuração de recebimento em dinheiro não preenchida, vá até o caminho (Utilitários - Configurações por "
    "Módulo), altere e na aba pedido preencha os dados de recebimento. ";
inline constexpr const char* kConfiguracaoDinheiroOrdemServico =
    "Configuração de recebimento em dinheiro não preenchida, vá até o caminho (Utilitários - Configurações por "
    "Módulo), altere e na aba ordem de serviço preencha os dados de recebimento. ";
// The refusal of "Faturar" while the order configuration's cash receipt is incomplete: the message
// above and the settings left empty, as the configuration's "Pedido" tab captions them; empty when
// the account, the chart-of-accounts entry and the cost centre are all set.
std::string RecusaRecebimentoDinheiro(std::int64_t conta, std::int64_t planoConta, std::int64_t centroCusto);

// "C", progress 2, flag "N" (the hook returns a reserve or stock taken).
void CancelaPedido(std::int64_t codigo);
// Bonus or exchange: "B", progress 4, paid today; no money, no stock.
void BaixaPedido(std::int64_t codigo);
// Sets ("S") or clears ("N") the stock flag; the order's hook moves the reserve or the stock.
void ReservaSemFaturar(std::int64_t codigo, bool gerar);
// The progress status, and the shipping code and date, written alone.
void AtualizaStatusAndamentoPedido(std::int64_t codigo, int statusAndamento);
void AtualizaDadosEnvioPedido(std::int64_t codigo, const std::string& codigoEnvio, const qv::data::Variant& dataEnvio);

// What tells one billed document's reversal from another's; the money records come from the link
// table its receipt filled, so a record of another document with the same number is never touched.
struct PerfilEstorno {
  const char* documento = "";           // the class named in the link table, and the commit's
  const char* classePagamento = "";     // its payment lines
  const char* campoPagamento = "";      // and their link to it
  const char* motivo = "";              // the write-off reason of its receivables
  const char* erro = "";                // the message of any failure
  const char* confereRecebimentos = ""; // the server's guard that its receivables are all still open
  std::function<void(std::int64_t)> confere;  // the guards of the batch, first
  std::function<void(std::int64_t)> reabre;   // the document reopened, last
};
// Undoes the billing of document `codigo` in one batch as `perfil` says.
void EstornaDocumento(const PerfilEstorno& perfil, std::int64_t codigo);

// The refusal of "Faturar" while a section's cash receipt is incomplete: `mensagem`, then the
// settings left empty as the group `grupo` of the configuration's tab `aba` captions them; empty when all are set.
std::string RecusaRecebimentoDinheiro(std::int64_t conta, std::int64_t planoConta, std::int64_t centroCusto,
                                      const char* mensagem, const char* aba, const char* grupo);

// Undoes the billing of order `codigo` in one batch: exactly the records its receipt wrote (account
// movements reversed, receivables written off, credit given back), its payment lines deleted, the
// order reopened. Refused, naming them, when money was already received on any of those records.
// Any failure rolls everything back and raises "Erro ao estornar pedido, tente novamente!".
void EstornaPedido(std::int64_t codigo);

// The header and item rows of a clone: a new open order with a new number (0: none, the save draws it), dates now, no fiscal link,
// no stock taken and no payment date; items without keys and not cancelled.
void PreparaClone(qv::data::DataSet& cdsDados, qv::data::DataSet& cdsItens, int numeroPedido,
                  std::int64_t usuario);

}  // namespace qv::vendas
