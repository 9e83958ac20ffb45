// Members of the query catalogue behind the receivable titles window: its list, and the usable
// credit of a customer.

#include <string>

#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

using namespace qv::core;
using qv::data::Currency;

namespace titulos_receber_detail {

// A text matched anywhere in the column, its own "%" and "_" taken literally.
std::string Contem(const char* coluna, std::string_view texto) {
  // The order of the steps matters: the text is trimmed, upper-cased and escaped, and only then
  // wrapped, so the outer "%" signs stay wildcards. " ab " searches for "%AB%", and the column is
  // upper-cased to match.
  return std::string(" ( UPPER( ") + coluna + " ) LIKE " +
         SqlTexto("%" + EscapaLike(qv::text::Maiusculas(qv::text::Apara(texto))) + "%") + " ) ";
}

// The search with the title number and document texts, when given.
std::string ComTextos(std::string sql, bool temWhere, std::string_view numero, std::string_view documento) {
  // Counts the conditions written so far, and matters only when the statement has no WHERE yet.
  int n = 0;
  for (const auto& [coluna, texto] : {std::pair{"NUMEROTITULO", numero}, std::pair{"DOCUMENTO", documento}}) {
    // Blank texts are skipped before the counter moves, so a document given without a number still
    // opens with WHERE.
    if (qv::text::Apara(texto).empty()) continue;
    // Without filters, the first text finds n at 0 and writes WHERE, leaving n at 1; the second
    // then writes AND. With filters present, both write AND.
    sql += (temWhere || n++ ? " AND " : " WHERE ") + Contem(coluna, texto);
  }
  return sql;
}

}  // namespace titulos_receber_detail

// Runs the list in one of two shapes: a page of pLimite rows continuing after pPosicao, or the
// whole list when pLimite is 0 or less. The filter count tells ComTextos whether ComFiltrosView
// has already written a WHERE.
bool TConsulta::pesquisaTitulosReceber(qv::data::DataSet& pCds, std::string_view pNumeroTitulo,
                                       std::string_view pDocumento, int pLimite,
                                       const qv::core::PosicaoPagina* pPosicao) {
  std::string sql = titulos_receber_detail::ComTextos(
      ComFiltrosView(
          " SELECT CODIGO, NOMECLIENTE, VENCIMENTO, VALOR, CODCENTROCUSTO, NOMECENTROCUSTO, CODDOCUMENTO, CODCLIENTE, "
          "CODPLANOCONTA, NOMEPLANOCONTA, NUMEROTITULO, RECEBIMENTO, VALORRECEBIDO, DESCRICAO, DESCONTO, ACRESCIMO, "
          "STATUS, DATATITULO, CODCONTARECEB, CODTITULOCONVERT, TIPODOCUMENTO, CODIGOEXTERNO, EMAILCLIENTE, "
          "COALESCE(BOLETOVINCULADO,0) AS NUMEROBOLETOS, DOCUMENTO, CODEXCLIENTE, EMPRESA AS CODEMPRESA, VERSAO, "
          "CREDITOCLIENTE FROM PESQUISATITULORECEBER ",
          false, caNenhuma),
      GetFiltrosCount() > 0, pNumeroTitulo, pDocumento);
  // A null position stands for a default one. The paging helper receives the sort as an argument,
  // so the plain ORDER BY belongs to the other branch alone.
  if (pLimite > 0)
    sql = qv::core::SqlPaginaApos(sql, kOrdemTitulosReceber, pPosicao ? *pPosicao : qv::core::PosicaoPagina{},
                                  pLimite);
  else
    sql += " ORDER BY VENCIMENTO, CODIGO";
  SetCamposDaConsulta({});
  return ExecutaRelatorio(pCds, sql);
}

// Uses the same view, filters and texts as the list, so count and sum describe the full search,
// whatever page is shown; a condition added to one must go into the other. The column order is a
// contract with TotaisTitulosReceberDe.
void TConsulta::pesquisaTitulosReceberTotais(qv::data::DataSet& pCds, std::string_view pNumeroTitulo,
                                             std::string_view pDocumento) {
  SetCamposDaConsulta({});
  ExecutaRelatorio(pCds, titulos_receber_detail::ComTextos(
                             ComFiltrosView(" SELECT COUNT(*) AS QUANTIDADE, COALESCE(SUM(VALOR), 0) AS VALOR FROM "
                                            "PESQUISATITULORECEBER ",
                                            false, caNenhuma),
                             GetFiltrosCount() > 0, pNumeroTitulo, pDocumento));
}

// Reads by position, 0 for the count and 1 for the sum. A data set that is not open or has no row
// gives default totals instead of a failed read.
TConsulta::TotaisTitulosReceber TConsulta::TotaisTitulosReceberDe(qv::data::DataSet& pCds) {
  TotaisTitulosReceber t;
  if (!pCds.Active() || pCds.IsEmpty()) return t;
  pCds.First();
  t.quantidade = pCds.Fields(0).AsInteger();
  t.valor = pCds.Fields(1).AsCurrency();
  return t;
}

// Convenience form for callers that want the totals at once. The variant taking a data set leaves
// the reading to TotaisTitulosReceberDe, so it can be used where the answer comes later.
TConsulta::TotaisTitulosReceber TConsulta::pesquisaTitulosReceberTotais(std::string_view pNumeroTitulo,
                                                                         std::string_view pDocumento) {
  qv::data::DataSet cds;
  // The answer lands on this stack, so it cannot wait for a read batch.
  interno::RodaAgora([&] { pesquisaTitulosReceberTotais(cds, pNumeroTitulo, pDocumento); });
  return TotaisTitulosReceberDe(cds);
}

namespace {
// One text for both ways of reading the credit, so they cannot drift apart. The key is a number,
// so nothing in it needs quoting.
std::string SqlCreditoUso(std::int64_t pCodPessoa) {
  return "SELECT pes_vl_credito_uso FROM pessoa WHERE pes_cd_pessoa = " + std::to_string(pCodPessoa);
}
}  // namespace

// Asks for the value immediately. No person or a NULL credit counts as a zero amount.
Currency TConsulta::PegaCreditoUsoPessoa(std::int64_t pCodPessoa) {
  const Variant v = GatewaySQL().ValorImediato(SqlCreditoUso(pCodPessoa), "TPessoa");
  return v.IsEmptyOrNull() ? Currency() : v.AsCurrency();
}

// Delivers the value into the caller's data set; once it is filled, CreditoUsoDe turns it into an
// amount.
void TConsulta::PegaCreditoUsoPessoa(qv::data::DataSet& pCds, std::int64_t pCodPessoa) {
  GatewaySQL().Consulta(SqlCreditoUso(pCodPessoa), DestinoSQL(pCds), "TPessoa");
}

// Mirrors the zero default of the immediate read, and also accepts a data set that is closed,
// empty or without fields.
Currency TConsulta::CreditoUsoDe(qv::data::DataSet& pCds) {
  if (!pCds.Active() || pCds.IsEmpty() || pCds.FieldCount() == 0) return Currency();
  pCds.First();
  const Variant v = pCds.Fields(0).Value();
  return v.IsEmptyOrNull() ? Currency() : v.AsCurrency();
}

// The first table ends in a comma and the second supplies the last key, so the two are always
// joined. pOrdenacao 1 with pAgrupamento 2 gives "ORDER BY 6,5, 9": FUNCIONARIOSOUTROS, customer
// name, receipt date.
bool TConsulta::Rel_TitulosAReceber(qv::data::DataSet& pCds, int pAgrupamento, int pOrdenacao) {
  // A selector out of range falls back to the default ordering rather than an incomplete clause.
  static const char* const porOrdenacao[] = {" ORDER BY 6, ", " ORDER BY 6,5, "};
  // Positions 7, 8 and 9 are the movement, due and receipt dates of the select list below.
  static const char* const porAgrupamento[] = {" 7 ", " 8 ", " 9 "};
  if (pOrdenacao < 0 || pOrdenacao > 1) pOrdenacao = 0;
  if (pAgrupamento < 0 || pAgrupamento > 2) pAgrupamento = 0;
  SetCamposDaConsulta({});
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT CODEMPRESA, STATUS, CODCLIENTE, CODEXCLIENTE, NOMECLIENTE, "
                                               "FUNCIONARIOSOUTROS, DATAMOVIMENTO, DATAVENCIMENTO, DATARECEBIMENTO, "
                                               "VALORTITULO, VALORTITULORECEBIDO FROM RELATORIO.RELACAO_TITULO_RECEBER ",
                                               false, caNenhuma) +
                                    porOrdenacao[pOrdenacao] + porAgrupamento[pAgrupamento]);
}

// Adds up titles and receipts per customer. The external code is a key next to the name, so
// customers who share a name but not a code stay apart.
bool TConsulta::Rel_TituloReceberTotalCliente(qv::data::DataSet& pCds) {
  SetCamposDaConsulta({});
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT CODEXCLIENTE, NOMECLIENTE, SUM(VALORTITULO) AS VALORTITULO, "
                                               "SUM(VALORTITULORECEBIDO) AS VALORTITULORECEBIDO FROM "
                                               "RELATORIO.RELACAO_TITULO_RECEBER ",
                                               false, caNenhuma) +
                                    " group by 1,2 ");
}

// Each payment form has its own column beside the total received. No order is set, so callers
// should not rely on the sequence of rows.
bool TConsulta::Rel_TituloReceberPagosDetalhado(qv::data::DataSet& pCds) {
  SetCamposDaConsulta({});
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT CODIGO, CODEMPRESA, STATUS, NUMEROTITULO, CODCLIENTE, "
                                               "CODEXCLIENTE, NOMECLIENTE, DATAMOVIMENTO, DATAVENCIMENTO, "
                                               "DATARECEBIMENTO, VALORTITULO, PARCELAS, VALORDINHEIRO, VALORCHEQUE, "
                                               "VALORCARTAO, VALOPIX, VALORTOTALRECEBIDO FROM "
                                               "RELATORIO.RELACAO_TITULO_RECEBER_PAGOS_DETALHADO ",
                                               false, caNenhuma));
}

// Ties titles to orders through the generating document, and only for titles of document type '3'.
// An order with three such titles gives three rows. Orders without a matching seller drop out,
// while a missing customer leaves its columns NULL.
bool TConsulta::Rel_RelacaoTitulosReceberPorVendedor(qv::data::DataSet& pCds) {
  SetCamposDaConsulta({});
  return ExecutaRelatorio(
      pCds, ComFiltrosView(" SELECT vendedor.pes_cd_codigo_externo AS vendedorcodigoexterno, vendedor.pes_ds_nome AS "
                           "vendedornome, cliente.pes_ds_nome AS clientenome, cliente.pes_cd_codigo_externo AS "
                           "clientecodigoexterno, titulo_receber.tre_cd_num_parcelas AS tituloparcelas, "
                           "titulo_receber.tre_cd_parcela AS titulocodparcela, titulo_receber.tre_ds_numero_titulo AS "
                           "titulodescricao, titulo_receber.tre_vl_titulo_receber AS titulovalor, "
                           "titulo_receber.tre_dt_vencimento AS titulovencimento FROM pedido INNER JOIN titulo_receber "
                           "ON titulo_receber.tre_fl_tipodocumento = '3' AND titulo_receber.tre_cd_documentogerador = "
                           "pedido.ped_cd_pedido INNER JOIN pessoa vendedor ON vendedor.pes_cd_pessoa = "
                           "pedido.ped_cd_vendedor LEFT JOIN pessoa cliente ON cliente.pes_cd_pessoa = "
                           "pedido.ped_cd_destinatario ",
                           false, caComFiltros) +
                " ORDER BY vendedornome, titulovencimento ");
}

// Sorts by customer code, title code, instalments and title date, so a customer's titles form one
// block.
bool TConsulta::Rel_Cliente_Cobranca(qv::data::DataSet& pCds) {
  SetCamposDaConsulta({});
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT CODTITULO, DSTITULO, CODPEDIDO, PARCELAS, CODCLITITULO, "
                                               "CODEXCLITITULO, NOMECLITITULO, CNPJCPF, CODDESTINATARIO, "
                                               "CODEXDESTINATARIO, NOMEDESTINATARIO, DATATITULO, VENCIMENTO, "
                                               "RECEBIMENTO, STATUS, VALOR, VALORRECEBIDO FROM "
                                               "RELATORIO.RELACAO_CLIENTE_COBRANCA ",
                                               false, caNenhuma) +
                                    " ORDER by 5,1,4,12");
}

// The codes travel as one quoted text, which the server function receives as a single argument.
// The object's filters are not applied.
bool TConsulta::PesquisaTitulosRenegociados(qv::data::DataSet& pDataset, const std::string& pCodigosTitulos) {
  SetCamposDaConsulta({});
  return ExecutaRelatorio(pDataset, " SELECT CODIGO, NUMEROTITULO, DESCRICAO, DATATITULO, VENCIMENTO, VALORTITULO FROM "
                                    "PESQUISATITULOSRENEGOCIADOS(" + SqlTexto(pCodigosTitulos) + ") ");
}

}  // namespace qv::reports
