// The members of purchase orders and of the transfers of received products.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "core/data/Filtro.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

using interno::Empresa;

namespace {

// Turns the codes into the inside of an SQL IN list: 3 and 7 become "3, 7". The codes are
// integers, so they need no quoting.
std::string ListaCodigosTransferencia(const std::vector<std::int64_t>& chaves) {
  std::string lista;
  // The separator goes before each code but the first, so no comma is left hanging at the end.
  for (const auto c : chaves) lista += (lista.empty() ? "" : ", ") + std::to_string(c);
  // With no codes the list is NULL: "IN (NULL)" is valid and matches no row, while "IN ()" is a
  // syntax error.
  return lista.empty() ? "NULL" : lista;
}

// The root of a CNPJ as stored (masked or not, numeric or alphanumeric): its first 8 letters or
// digits, upper-cased.
std::string RaizCnpj(const std::string& cnpj) {
  // Stays shorter than 8 characters when the input has too few letters and digits;
  // PesquisaEmpresaPedidoCompra tests the size for that.
  std::string r;
  // "12.345.678/0001-90" gives "12345678": the mask is skipped and nothing more is added after the
  // eighth character. The cast to unsigned char is needed because isalnum is undefined for
  // negative values, which accented bytes can be.
  for (char c : cnpj)
    if (std::isalnum(static_cast<unsigned char>(c)) && r.size() < 8) r += static_cast<char>(std::toupper(c));
  return r;
}

}  // namespace

// The internal code ends the sort, so orders that share a number still come out in a fixed
// sequence.
bool TConsulta::PesquisaPedidoCompra(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, NUMEROPEDIDOCOMPRA, NOMERESPONSAVEL, NOMEFORNECEDOR, "
                                               "RAZAOEMPRESAPEDIDOCOMPRA, FANTASIAEMPRESAPEDIDOCOMPRA, DATAEMISSAO, "
                                               "DATAVENCIMENTO, DATAENTREGA, DATACONSUMOINICIO, DATACONSUMOFIM, STATUS, "
                                               "VALORTOTAL, EMAIL FROM PESQUISAPEDIDOCOMPRA",
                                               false, caComFiltros) +
                                    " ORDER BY NUMEROPEDIDOCOMPRA, CODIGO");
}

// Finds the companies that share the root of pCnpj or belong to the network pRede; either is
// enough.
bool TConsulta::PesquisaEmpresaPedidoCompra(qv::data::DataSet& pCds, const std::string& pCnpj, std::int64_t pRede) {
  const std::string raiz = RaizCnpj(pCnpj);
  // The stored CNPJ is reduced as RaizCnpj does it, so masked and plain values compare equal. The
  // 'g' flag strips all punctuation; without it "12.345.678/0001-90" would be cut to "12345.67". A
  // root under 8 characters turns the test into FALSE and leaves only the network, since an empty
  // root would otherwise equal that of each company without a CNPJ.
  return ExecutaRelatorio(
      pCds, "SELECT emp_cd_empresa AS CODIGO, emp_ds_razao AS RAZAO, emp_ds_fantasia AS FANTASIA, emp_ds_cnpj AS CNPJ "
            "FROM empresa WHERE (" +
                (raiz.size() == 8 ? "left(upper(regexp_replace(coalesce(emp_ds_cnpj, ''), '[^0-9A-Za-z]', '', 'g')), 8) = " +
                                        qv::core::SqlTexto(raiz)
                                  : std::string("FALSE")) +
                " OR emp_cd_rede = " + std::to_string(pRede) + ") ORDER BY emp_ds_fantasia, emp_cd_empresa");
}

bool TConsulta::PesquisaProdutoSimplificado(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODIGOEXTERNO, DESCRICAO, VALORCUSTO, CODIGOBARRAS "
                                               "FROM PESQUISA_PRODUTO_SIMPLIFICADA",
                                               false, caComFiltros) +
                                    " ORDER BY CODIGOEXTERNO, CODIGO");
}

// Returns one row per order item, with the order, company and supplier data repeated on it. The
// sort is by ORDEMITEM alone, so the filters must narrow the result to one order, or the items of
// several would interleave.
bool TConsulta::ImpressaoPedidoCompra(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView("SELECT NUMEROPEDIDOCOMPRA, DATAEMISSAO, DATAENTREGA, DATAVENCIMENTO, CONSUMOINICIO, "
                           "CONSUMOFIM, PRAZOPAG, FORMAPAG, RESPONSAVEL, CENTROCUSTO, VALORTOTAL, RAZAOEMPRESA, "
                           "CNPJEMPRESA, IEEMPRESA, TELEFONEEMPRESA, ENDERECOEMPRESA, BAIRROEMPRESA, CEPEMPRESA, "
                           "CIDADEEMPRESA, UFEMPRESA, RAZAOFORNECEDOR, CPFCNPJ, IEFORNECEDOR, TELFORNECEDOR, "
                           "ENDERECOFORNECEDOR, BAIRROFORNECEDOR, CEPFORNECEDOR, CIDADEFORNECEDOR, UFFORNECEDOR, "
                           "VENDEDORFORNECEDOR, ORDEMITEM, CODIGOPRODUTO, NOMEPRODUTO, CODPRODFORNECEDOR, "
                           "UNIDADEPRODUTO, UNITARIO, QUANTIDADE, TOTALITEM, OBSERVACAO FROM PEDIDO_COMPRA_IMPRESSAO",
                           false, caComFiltros) +
                " ORDER BY ORDEMITEM");
}

bool TConsulta::PesquisaProdutoTransferenciaNotaEntrada(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, DATAEMISSAO, CODPRODUTO, CODEXPRODUTO, NOMEPRODUTO, "
                                               "QUANTIDADE, CODNFE, NUMERONFE FROM PESQUISAPRODUTOTRANSFERENCIANOTAENTRADA",
                                               false, caComFiltros) +
                                    " ORDER BY DATAEMISSAO, CODIGO");
}

// Sorting by document and then by item keeps the items of one note together.
bool TConsulta::PesquisaNotaProdutoTransferencia(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NUMERODOCUMENTO, CODPRODUTO, CODIGOEXTERNO, NOMEPRODUTO, "
                                               "QUANTIDADENOTA, QUANTIDADETRANSF, CODIGODOCUMENTO, CONTROLEDOCITEM, "
                                               "VALORUNITARIO, TOTALITEM, UNIDADEMEDIDA "
                                               "FROM PESQUISA_NOTAENTRADA_PRODUTO_TRANSFERENCIA",
                                               false, caComFiltros) +
                                    " ORDER BY CODIGODOCUMENTO, CONTROLEDOCITEM");
}

// Reads product and tax data for the chosen transfers. pCodigos holds transfer codes, not product
// codes, and the company is the argument, not Empresa(). A product in two transfers gives two
// rows, told apart by CODIGOTRANSFNOTAENTRADA.
bool TConsulta::PegaDadosProdutosTransfNotaEntradaNFe(qv::data::DataSet& pCds, const std::vector<std::int64_t>& pCodigos,
                                                      std::int64_t pEmpresa) {
  // The unit value falls back to the product's cost when the transfer has null or 0: 0 with a cost
  // of 12.50 gives 12.50, and 0 if the cost is null too. A product without an NCM row stays, with
  // tax rates of 0, thanks to the left join.
  return ExecutaRelatorio(
      pCds,
      "SELECT p.pro_cd_produto AS CODIGO, p.pro_cd_codigo_externo AS CODIGOEXTERNO, p.pro_ds_nome AS DESCRICAO, "
      "p.pro_cd_unidademedidasaida AS CODUNIDADESAIDA, p.pro_cd_origemcstsaida AS CODORIGEMCSTSAIDA, "
      "p.pro_cd_cstsaida AS CODCSTSAIDA, p.pro_cd_csosn AS CODCSOSN, p.pro_vl_aliquotaicms AS ALIQUOTAICMS, "
      "p.pro_cd_cstpissaida AS CODCSTPISSAIDA, p.pro_cd_cstcofinssaida AS CODCSTCOFINSSAIDA, "
      "coalesce(nullif(x.pte_vl_unitario, 0), p.pro_vl_custo, 0) AS VALORUNITARIO, "
      "coalesce(n.ncm_vl_impnacionalfederal, 0) AS IMPNACIONALFEDERAL, coalesce(n.ncm_vl_impestadual, 0) AS IMPESTADUAL, "
      "coalesce(n.ncm_vl_impmunicipal, 0) AS IMPMUNICIPAL, x.pte_cd_transferencia AS CODIGOTRANSFNOTAENTRADA, "
      "p.pro_cd_unidadetributada AS CODUNIDADETRIBUTADA, p.pro_vl_quantidadetributada AS QUANTIDADETRIBUTADA, "
      "coalesce(p.pro_vl_custo, 0) AS VALORCUSTO, p.pro_ds_codigobarras AS CODIGOBARRAS "
      "FROM produto_transferencia_notaentrada x JOIN produto p ON p.pro_cd_produto = x.pte_cd_produto "
      "LEFT JOIN auxiliares.ncm n ON n.ncm_cd_ncm = p.pro_cd_ncm WHERE x.pte_cd_empresa = " +
          std::to_string(pEmpresa) + " AND x.pte_cd_transferencia IN (" + ListaCodigosTransferencia(pCodigos) +
          ") ORDER BY x.pte_dt_emissao, x.pte_cd_transferencia");
}

}  // namespace qv::reports
