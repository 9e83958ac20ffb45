/*
 * Checks whether a service order's billing may be reversed and runs the reversal through
 * EstornaDocumento. The order is checked twice: on the object read here, for an immediate message,
 * and again by SQL functions inside the batch. The error texts for the second check are registered
 * before anything else, and two of them are the same constants the first check returns.
 */
#include "sales/AcoesOrdemServico.h"

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "platform/text/Texto.h"
#include "sales/AcoesPedido.h"
#include "sales/OrdemServico.h"

#include <mutex>

namespace qv::vendas {

using qv::core::AppError;
using qv::data::Variant;

namespace {

constexpr const char* kNaoRecebida = "Ordem de Serviço ainda não foi recebida. Estorno não permitido.";
constexpr const char* kGerouNota = "Ordem de Serviço já gerou NF-e ou NFS-e. Estorno não permitido.";

// Runs its body once per process, even with concurrent callers. If a registration throws,
// call_once leaves the flag unset and the next call tries again.
void RegistraTraducoes() {
  static std::once_flag uma;
  std::call_once(uma, [] {
    qv::core::TDAOConexao::RegistraTraducaoErro("QV_ORDEM_SERVICO_STATUS[ESTORNAR]", kNaoRecebida);
    qv::core::TDAOConexao::RegistraTraducaoErro("QV_ORDEM_SERVICO_STATUS[ESTORNAR NOTA]", kGerouNota);
    qv::core::TDAOConexao::RegistraTraducaoErro("QV_ORDEMSERVICO_RECEBIMENTO_BAIXADO",
                                                "Ordem de Serviço possui recebimentos já baixados. Estorno não permitido.");
  });
}

}  // namespace

std::string RecusaEstornarOrdemServico(const qv::core::TClasseBase& o) {
  if (o.GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return "Informe Ordem de Serviço para continuar!";
  if (qv::text::Maiusculas(o.GetCampo("STATUS").AsString()) == "C")
    return "Ordem de Serviço já cancelada não é possível fazer o estorno.";
  // Upper-cased before comparing, so a stored "r" counts as "R". Both "R" and "B" may be reversed;
  // an empty state is answered as not received.
  const std::string financeiro = qv::text::Maiusculas(o.GetCampo("STATUSFINANCEIRO").AsString());
  if (financeiro != "R" && financeiro != "B") return kNaoRecebida;
  // Either generated document is enough to refuse. A missing code counts as 0, meaning none was
  // made.
  if (o.GetCampo("CODNFEGERADA").TryInt64().value_or(0) > 0 || o.GetCampo("CODNFSEGERADA").TryInt64().value_or(0) > 0)
    return kGerouNota;
  return {};
}

void EstornaOrdemServico(std::int64_t codigo) {
  RegistraTraducoes();
  static const PerfilEstorno perfil{
      .documento = "TOrdemServico",
      .classePagamento = "TOrdemServicoPagamento",
      .campoPagamento = "CODIGOORDEMSERVICO",
      .motivo = "Estorno de Ordem de Serviço",
      .erro = "Erro ao estornar Ordem de Serviço, tente novamente!",
      .confereRecebimentos = "ordem_servico_confere_recebimentos_abertos",
      .confere =
          [](std::int64_t k) {
            // First step of the batch: an error raised here stops the reversal before any record
            // is changed.
            qv::core::GatewaySQL().Executa(
                "SELECT ordem_servico_confere_status(" + std::to_string(k) + ", 'ESTORNAR')", "TOrdemServico");
          },
      .reabre =
          [](std::int64_t k) {
            TOrdemServico o;
            o.OSImportacao = true;
            if (!o.Read(std::to_string(k))) throw AppError("Informe Ordem de Serviço para continuar!");
            o.SetCampo("STATUS", "A");
            o.SetCampo("STATUSFINANCEIRO", "N");
            // The receipt date is cleared together with the two states, so the reopened order
            // keeps no trace of having been received.
            o.SetCampo("DATARECEBIMENTO", Variant::Null());
            o.Atualiza();
          },
  };
  TOrdemServico o;
  o.OSImportacao = true;
  // A code of zero or less is refused without a read. This message and the next are thrown outside
  // EstornaDocumento, so they reach the caller without the profile's general error text.
  if (codigo <= 0 || !o.Read(std::to_string(codigo))) throw AppError("Atenção", "Informe Ordem de Serviço para continuar!");
  if (const auto recusa = RecusaEstornarOrdemServico(o); !recusa.empty()) throw AppError("Atenção", recusa);
  EstornaDocumento(perfil, codigo);
}

}  // namespace qv::vendas
