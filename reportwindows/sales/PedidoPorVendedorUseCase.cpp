// The returns-aware orders per seller. Keys are whole numbers and dates quoted ISO days, all from
// the program (the session's company, the dialog's picks), so nothing a user types enters the text.
#include "reportwindows/sales/PedidoPorVendedorUseCase.h"

#include "core/data/GatewaySQL.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"

namespace qv::reports {

namespace pedido_vendedor_sql {

std::string N(std::int64_t v) { return std::to_string(v); }
std::string D(const qv::data::Date& d) { return "'" + d.ToIso() + "'"; }

// The order's document kind of each choice, and the return's kind that goes with it.
int KindPedido(TPPVTipoDocumento t) {
  switch (t) {
    case TPPVTipoDocumento::SemVinculo: return 0;
    case TPPVTipoDocumento::Nfe: return 1;
    case TPPVTipoDocumento::Nfce: return 2;
    case TPPVTipoDocumento::Todos: break;
  }
  return -1;
}
int KindDevolucao(TPPVTipoDocumento t) {
  switch (t) {
    case TPPVTipoDocumento::SemVinculo: return 4;
    case TPPVTipoDocumento::Nfe: return 1;
    case TPPVTipoDocumento::Nfce: return 3;
    case TPPVTipoDocumento::Todos: break;
  }
  return -1;
}

// The returned value of one kind of document, per document: the return lines matched to the
// document's items by line, so each kind reads only returns of its own kind of key.
std::string DevolucaoPor(const char* tipo, const std::string& chave, const std::string& documentos,
                         const std::string& itens, const std::string& linha, const std::string& condicao) {
  return std::string("SELECT ") + tipo + " AS tipodocumento, " + chave +
         " AS coddocumento, SUM(COALESCE(produto_devolucao.prd_vl_valor_unitario, 0)) AS valortotal FROM " +
         documentos + " JOIN " + itens + " JOIN produto_devolucao ON produto_devolucao.prd_cd_codigodocumento = " +
         chave + " AND produto_devolucao.prd_cd_controledocumento = " + linha + " WHERE " + condicao + " AND " +
         "produto_devolucao.prd_cd_tipodocumento = " + tipo + " GROUP BY 1, 2";
}

// Each normal order's part of the returns of the document it belongs to, from the CTE `devolucao`
// (its columns `tipo`, `chave` and `valor` name the order's kind of document, 0 for the order's own,
// the document's key and the value returned). An NF-e or NFC-e billed from several orders splits
// its returned value among them in proportion to their net values (equally when these add up to
// 0), each part the difference of two rounded running shares, so the parts add up to the whole and
// the value is never counted once per order.
std::string Rateio(const std::string& e, const std::string& tipo, const std::string& chave, const std::string& valor) {
  const std::string janela = "PARTITION BY " + tipo + ", d." + chave;
  const std::string peso = "COALESCE(p.ped_vl_valorliquido, 0)";
  return "SELECT codpedido, codvendedor, coddestinatario, ROUND(valor * CASE WHEN total <> 0 THEN acumulado / total "
         "ELSE posicao::numeric / quantos END, 2) - ROUND(valor * CASE WHEN total <> 0 THEN (acumulado - peso) / total "
         "ELSE (posicao - 1)::numeric / quantos END, 2) AS parte FROM (SELECT p.ped_cd_pedido AS codpedido, "
         "p.ped_cd_vendedor AS codvendedor, p.ped_cd_destinatario AS coddestinatario, d." + valor + " AS valor, " +
         peso + " AS peso, SUM(" + peso + ") OVER (" + janela + " ORDER BY p.ped_cd_pedido) AS acumulado, SUM(" + peso +
         ") OVER (" + janela + ") AS total, ROW_NUMBER() OVER (" + janela + " ORDER BY p.ped_cd_pedido) AS posicao, "
         "COUNT(*) OVER (" + janela + ") AS quantos FROM devolucao d JOIN pedido p ON p.ped_fl_status = 'N' AND "
         "p.ped_cd_empresa = " + e + " AND ((" + tipo + " = 0 AND p.ped_cd_pedido = d." + chave + ") OR (" + tipo +
         " IN (1, 2) AND COALESCE(p.ped_cd_tipodocumento, 0) = " + tipo + " AND p.ped_cd_coddocumento = d." + chave +
         "))) r";
}

void Executa(const std::string& sql, qv::data::DataSet& dados) {
  dados.DisableControls();
  struct Reabilita {
    qv::data::DataSet& ds;
    ~Reabilita() { ds.EnableControls(); }
  } reabilita{dados};
  if (dados.Active()) dados.EmptyDataSet();
  qv::core::GatewaySQL().Consulta(sql, qv::core::DestinoSQL(dados), "TPedidoPorVendedor");
}

}  // namespace pedido_vendedor_sql

using namespace pedido_vendedor_sql;

void TPedidoPorVendedorInput::LimpaDados() {
  Vendedor = 0;
  Destinatario = 0;
  TipoDocumento = TPPVTipoDocumento::Todos;
  Inicio = qv::data::Date::Hoje();
  Fim = qv::data::Date::Hoje();
}

std::string TPedidoPorVendedorUseCase::SqlPorEmissao(const TPedidoPorVendedorInput& in) {
  const std::string e = N(qv::core::SessaoAtiva().IDEmpresa());
  const std::string devolucao =
      DevolucaoPor("1", "nfe.nfe_cd_nfe", "nfe", "nfe_item ON nfe_item.nit_cd_nfe = nfe.nfe_cd_nfe",
                   "nfe_item.nit_cd_controleitem", "produto_devolucao.prd_cd_empresa = " + e) +
      " UNION ALL " +
      DevolucaoPor("3", "nfce.nfc_cd_nfce", "nfce", "nfce_item ON nfce_item.nci_cd_nfce = nfce.nfc_cd_nfce",
                   "nfce_item.nci_cd_nfce_item", "nfce.nfc_cd_empresa = " + e) +
      " UNION ALL " +
      DevolucaoPor("4", "pedido.ped_cd_pedido", "pedido", "pedido_item ON pedido_item.pei_cd_pedido = pedido.ped_cd_pedido",
                   "pedido_item.pei_cd_ordem", "pedido.ped_cd_empresa = " + e);
  std::string pedidos =
      "SELECT pedido.ped_cd_vendedor AS codvendedor, COALESCE(pessoa.pes_ds_nome, 'VENDEDOR') AS nomevendedor, "
      "pedido.ped_vl_valorliquido AS valorliquido, pedido.ped_vl_valorbruto AS valorbruto, "
      "COALESCE(pedido.ped_vl_desconto, 0) + COALESCE(pedido.ped_vl_desconto_item, 0) AS desconto, "
      "pedido.ped_cd_empresa AS codempresa, pedido.ped_cd_destinatario AS coddestinatario, "
      "COALESCE(devolvido.valortotal, 0) AS valordevolvido FROM pedido LEFT JOIN pessoa ON "
      "pessoa.pes_cd_pessoa = pedido.ped_cd_vendedor LEFT JOIN devolvido ON devolvido.codpedido = "
      "pedido.ped_cd_pedido WHERE pedido.ped_fl_status = 'N' AND "
      "pedido.ped_cd_empresa = " + e + " AND pedido.ped_dt_emissao BETWEEN " + D(in.Inicio) + " AND " + D(in.Fim);
  if (in.TipoDocumento != TPPVTipoDocumento::Todos)
    pedidos += " AND COALESCE(pedido.ped_cd_tipodocumento, 0) = " + N(KindPedido(in.TipoDocumento));
  std::string final =
      "SELECT codvendedor, nomevendedor AS NOMEVENDEDOR, SUM(valorliquido) - SUM(valordevolvido) AS VALORLIQUIDO, "
      "SUM(valorbruto) AS VALORBRUTO, SUM(desconto) AS DESCONTO, SUM(valordevolvido) AS VALORDEVOLVIDO FROM pedidos "
      "WHERE codempresa = " + e;
  if (in.Vendedor != 0) final += " AND codvendedor = " + N(in.Vendedor);
  if (in.Destinatario != 0) final += " AND coddestinatario = " + N(in.Destinatario);
  final += " GROUP BY 1, 2 ORDER BY 2";
  // The return kinds 1, 3 and 4 are the orders' document kinds 1, 2 and 0.
  const std::string rateio = Rateio(e, "CASE d.tipodocumento WHEN 4 THEN 0 WHEN 1 THEN 1 WHEN 3 THEN 2 END",
                                    "coddocumento", "valortotal");
  return "WITH devolucao AS (" + devolucao + "), devolvido AS (SELECT codpedido, SUM(parte) AS valortotal FROM (" +
         rateio + ") rateio GROUP BY 1), pedidos AS (" + pedidos + ") " + final;
}

std::string TPedidoPorVendedorUseCase::SqlPorDevolucao(const TPedidoPorVendedorInput& in) {
  const std::string e = N(qv::core::SessaoAtiva().IDEmpresa());
  std::string doPedido, doRateio;
  if (in.Vendedor != 0) {
    doPedido += " AND pedido.ped_cd_vendedor = " + N(in.Vendedor);
    doRateio += " AND rateio.codvendedor = " + N(in.Vendedor);
  }
  if (in.Destinatario != 0) {
    doPedido += " AND pedido.ped_cd_destinatario = " + N(in.Destinatario);
    doRateio += " AND rateio.coddestinatario = " + N(in.Destinatario);
  }
  std::string pedidos =
      "SELECT pedido.ped_cd_vendedor AS codvendedor, pedido.ped_vl_valorliquido AS valorliquido, "
      "pedido.ped_vl_valorbruto AS valorbruto, COALESCE(pedido.ped_vl_desconto, 0) + "
      "COALESCE(pedido.ped_vl_desconto_item, 0) AS desconto, 0 AS devolucao FROM pedido WHERE "
      "pedido.ped_fl_status = 'N' AND pedido.ped_cd_empresa = " + e + " AND pedido.ped_dt_emissao BETWEEN " +
      D(in.Inicio) + " AND " + D(in.Fim) + doPedido;
  if (in.TipoDocumento != TPPVTipoDocumento::Todos)
    pedidos += " AND COALESCE(pedido.ped_cd_tipodocumento, 0) = " + N(KindPedido(in.TipoDocumento));
  // The return is a moment: the whole last day counts.
  std::string devolucao =
      "SELECT CASE produto_devolucao.prd_cd_tipodocumento WHEN 4 THEN 0 WHEN 1 THEN 1 WHEN 3 THEN 2 END AS "
      "tipo_documento, produto_devolucao.prd_cd_codigodocumento AS codigo_documento, "
      "SUM(COALESCE(produto_devolucao.prd_vl_valor_unitario, 0)) AS valor_devolucao FROM produto_devolucao WHERE "
      "produto_devolucao.prd_cd_empresa = " + e + " AND produto_devolucao.prd_cd_tipodocumento IN (1, 3, 4) AND "
      "produto_devolucao.prd_dt_datadevolucao::date BETWEEN " + D(in.Inicio) + " AND " + D(in.Fim);
  if (in.TipoDocumento != TPPVTipoDocumento::Todos)
    devolucao += " AND produto_devolucao.prd_cd_tipodocumento = " + N(KindDevolucao(in.TipoDocumento));
  devolucao += " GROUP BY 1, 2";
  // Split among all the document's orders first, then kept to the seller and recipient asked for.
  const std::string dados =
      "SELECT codvendedor, valorliquido, valorbruto, desconto, devolucao FROM pedidos UNION ALL SELECT "
      "rateio.codvendedor, 0, 0, 0, rateio.parte FROM (" + Rateio(e, "d.tipo_documento", "codigo_documento",
                                                                 "valor_devolucao") +
      ") rateio WHERE true" + doRateio;
  return "WITH pedidos AS (" + pedidos + "), devolucao AS (" + devolucao + "), dados AS (" + dados +
         ") SELECT dados.codvendedor, pessoa.pes_ds_nome AS NOMEVENDEDOR, SUM(dados.valorliquido) - "
         "SUM(dados.devolucao) AS VALORLIQUIDO, SUM(dados.valorbruto) AS VALORBRUTO, SUM(dados.desconto) AS "
         "DESCONTO, SUM(dados.devolucao) AS VALORDEVOLVIDO FROM dados JOIN pessoa ON pessoa.pes_cd_pessoa = "
         "dados.codvendedor GROUP BY 1, 2 ORDER BY 2";
}

void TPedidoPorVendedorUseCase::PorEmissao(const TPedidoPorVendedorInput& input, qv::data::DataSet& dados) {
  Executa(SqlPorEmissao(input), dados);
}

void TPedidoPorVendedorUseCase::PorDevolucao(const TPedidoPorVendedorInput& input, qv::data::DataSet& dados) {
  Executa(SqlPorDevolucao(input), dados);
}

}  // namespace qv::reports
