/*
 * Decides whether a consignment may be billed or have its billing reversed, and carries out the
 * reversal. Each refusal function returns the first reason that applies, or an empty string when
 * the action may run. The reversal reads the consignment, throws that same text when refused, and
 * otherwise hands a profile to EstornaDocumento, which holds the steps shared with orders and
 * service orders.
 */
#include "sales/AcoesConsignacao.h"

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/net/Sessao.h"
#include "sales/AcoesPedido.h"
#include "sales/Consignacao.h"

namespace qv::vendas {

using qv::core::AppError;

std::string RecusaFaturarConsignacao(const qv::core::TClasseBase& c) {
  if (c.GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return "Informe consignação para continuar!";
  if (c.GetCampo("STATUSFINANCEIRO").AsString() == "F")
    return "Consignação já faturada. Não é possível efetuar o faturamento.";
  return {};
}

std::string RecusaEstornarConsignacao(const qv::core::TClasseBase& c) {
  if (c.GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return "Informe uma consignação para continuar!";
  // The billing state is tested before the generated documents: with STATUSFINANCEIRO "A" and
  // GEROUPEDIDO "S" the answer is that it was not billed, not that it made an order.
  if (c.GetCampo("STATUSFINANCEIRO").AsString() != "F") return "Consignação ainda não foi faturada. Estorno não permitido.";
  if (c.GetCampo("GEROUPEDIDO").AsString() == "S") return "Consignação já gerou Pedido. Estorno não permitido.";
  if (c.GetCampo("GEROUNFE").AsString() == "S") return "Consignação já gerou NF-e.Estorno não permitido.";
  return {};
}

std::string RecusaRecebimentoDinheiroConsignacao() {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocConsignacao);
  const auto& c = cfg.Consignacao();
  // The account goes first and the chart-of-accounts entry second. All three are plain integers,
  // so swapping them would still compile and name the wrong setting as empty.
  return RecusaRecebimentoDinheiro(
      c.codcontarecdinheiro(), c.codplanocontarecdinheiro(), c.codcentrocustorecdinheiro(),
      "Configuração de recebimento em dinheiro não preenchida, vá até o caminho (Utilitários - Configurações por "
      "Módulo), altere e na aba consignação preencha os dados de recebimento. ",
      "Consignação", "Dados Gerais");
}

void EstornaConsignacao(std::int64_t codigo) {
  // Built once and reused by later calls, which works because the lambdas capture nothing and
  // receive the code as their argument.
  static const PerfilEstorno perfil{
      .documento = "TConsignacao",
      .classePagamento = "TConsignacaoPagamento",
      .campoPagamento = "CODCONSIGNACAO",
      .motivo = "Estorno de Consignação",
      .erro = "Erro ao estornar consignação, tente novamente!",
      .confereRecebimentos = "consignacao_confere_recebimentos_abertos",
      .confere = [](std::int64_t k) { ConfereStatusConsignacao(k, "", "F", "ESTORNAR"); },
      .reabre =
          [](std::int64_t k) {
            // Read again inside the batch, so the save starts from the row as stored then and not
            // from the object the refusal was checked on.
            TConsignacao c;
            if (!c.Read(std::to_string(k))) throw AppError("Informe uma consignação para continuar!");
            const std::string status = c.GetCampo("STATUS").AsString();
            if (status != "F" && status != "C") c.SetCampo("STATUS", "N");
            c.SetCampo("STATUSFINANCEIRO", "A");
            c.Atualiza();
          },
  };
  TConsignacao c;
  if (codigo <= 0 || !c.Read(std::to_string(codigo))) throw AppError("Informe uma consignação para continuar!");
  if (const auto recusa = RecusaEstornarConsignacao(c); !recusa.empty()) throw AppError(recusa);
  EstornaDocumento(perfil, codigo);
}

}  // namespace qv::vendas
