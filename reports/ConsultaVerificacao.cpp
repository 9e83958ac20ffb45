// Check members of the query catalogue: one yes-or-no or counting question each.

#include "reports/Consulta.h"

#include "core/base/DAOUtils.h"
#include "platform/data/DataSet.h"
#include "platform/text/Inteiro.h"
#include "reports/ConsultaInterno.h"

#include <cctype>

namespace qv::reports {

using namespace qv::core;
using namespace interno;

namespace verificacao_detail {

// A phone number counts only when something is left once its mask is taken away.
bool TelefonePreenchido(const std::string& numero) {
  // Returns at the first character that is neither whitespace nor one of the mask signs, so a
  // blank mask such as "(__) ____-____" counts as empty while "(1_) ____-____" counts as filled
  // in. The cast to unsigned char is needed because std::isspace has undefined behaviour for
  // negative values, which accented bytes can be where char is signed.
  for (char c : numero)
    if (!std::isspace(static_cast<unsigned char>(c)) && c != '(' && c != ')' && c != '-' && c != '.' && c != '/' &&
        c != '_')
      return true;
  return false;
}

}  // namespace verificacao_detail

using namespace verificacao_detail;

// Shared by the three document checks that follow. classe and propEmissao are pasted into the
// statement unquoted, so they must stay fixed identifiers chosen in code, as the literals in those
// callers are. The COALESCE makes a null STATUS count as not sent; without it, NULL NOT IN (...)
// would be unknown and the row would drop out.
int TConsulta::ContaDocumentosNaoEnviados(std::string_view classe, std::string_view propEmissao, int pCodEmpresa,
                                          Date pDataInicio, Date pDataFim) {
  const std::string c(classe), emissao = c + "." + std::string(propEmissao);
  // The end day is included whole: the emission column holds the time of day.
  return LeInteiro(*this,
                   " SELECT COUNT( " + c + ".CODIGO ) AS QUANTIDADE FROM " + c + " WHERE " + c +
                       ".CODEMPRESA = " + std::to_string(pCodEmpresa) + " AND COALESCE( " + c +
                       ".STATUS ,'') NOT IN ('A','C','I','D') AND " + emissao + " >= " + DataSQL(pDataInicio) +
                       " AND " + emissao + " < " + DataSQL(pDataFim.AddDias(1)) + " ",
                   true);
}

int TConsulta::VerificaNFeNaoEnviadas(int pCodEmpresa, Date pDataInicio, Date pDataFim) {
  return ContaDocumentosNaoEnviados("TNFe", "DATAHORAEMISSAO", pCodEmpresa, pDataInicio, pDataFim);
}

int TConsulta::verificaNFCENaoEnviadas(int pCodEmpresa, Date pDataInicio, Date pDataFim) {
  return ContaDocumentosNaoEnviados("TNFCe", "DATAHORAEMISSAO", pCodEmpresa, pDataInicio, pDataFim);
}

int TConsulta::VerificaCTeNaoEnviados(int pCodEmpresa, Date pDataInicio, Date pDataFim) {
  return ContaDocumentosNaoEnviados("TCte", "DATAHORAEMISAO", pCodEmpresa, pDataInicio, pDataFim);
}

// Adds four independent subqueries in one statement. COUNT gives 0 rather than null for a table
// with no matches, so one empty table cannot turn the whole sum into null.
int TConsulta::ContaDocumentosHomologacao(int pCodEmpresa, Date pDataInicio, Date pDataFim) {
  // A document without an environment counts as homologation, as the tax files read it.
  const auto conta = [&](const char* tabela, const char* p, const char* ambiente, const char* emissao) {
    // p is the column prefix, which is not always the table name: nfce uses nfc and cteos uses
    // cto. The environment and emission columns vary too, so they are passed whole. The end day is
    // included by comparing with the next one: an end of 31 January becomes "< 1 February".
    return std::string("(SELECT count(*) FROM ") + tabela + " WHERE " + p + "_cd_empresa = " +
           std::to_string(pCodEmpresa) + " AND coalesce(" + ambiente + ", 2) = 2 AND " + p +
           "_fl_status IN ('A', 'C', 'D', 'I') AND " + emissao + " >= " + DataSQL(pDataInicio) + " AND " + emissao +
           " < " + DataSQL(pDataFim.AddDias(1)) + ")";
  };
  return LeInteiro(*this,
                   "SELECT " + conta("nfe", "nfe", "nfe_fl_ambiente", "nfe_dt_dhemi") + " + " +
                       conta("nfce", "nfc", "nfc_cd_ambiente", "nfc_dh_emissao") + " + " +
                       conta("cte", "cte", "cte_fl_ambiente", "cte_dt_dhemi") + " + " +
                       conta("cteos", "cto", "cto_fl_ambiente", "cto_dt_dhemi") + " AS QUANTIDADE",
                   false);
}

// Null and 0 both mean "no document" in the two COALESCE tests, while a null ped_cd_caixa fails
// the > 0 test and leaves the order out. The payment type is matched on its first letter only,
// whatever follows it.
int TConsulta::VerificaPedidosNFCeObrigadoria(Date pDataInicio, Date pDataFim) {
  // Point-of-sale orders paid by card, credit, voucher, Pix or wallet that never became a fiscal
  // document; an order with two such payments counts twice.
  return LeInteiro(*this,
                   "SELECT COUNT(*) AS QUANTIDADE FROM pedido INNER JOIN pedido_pagamento ON "
                   "pedido_pagamento.ppa_cd_pedido = pedido.ped_cd_pedido WHERE pedido.ped_cd_empresa = " +
                       Empresa() +
                       " AND COALESCE(pedido.ped_cd_documento, 0) = 0 AND COALESCE(pedido.ped_cd_tipodocumento, 0) = 0"
                       " AND pedido.ped_cd_caixa > 0 AND pedido.ped_dt_emissao BETWEEN " +
                       DataSQL(pDataInicio) + " AND " + DataSQL(pDataFim) +
                       " AND pedido_pagamento.ppa_fl_tipopagamento SIMILAR TO '(C|I|E|P|M)%'",
                   false);
}

void TConsulta::VerificaMDe(Date pDatainicio, Date pDataFim, Date& pDataUltima, int& pQuantidadeNotaSemEntrada) {
  // Keeps the first eight digits of the CNPJ, the root shared by a company's branches:
  // "12.345.678/0001-95" gives "12345678". If there is no connection instance the root stays empty
  // and is still passed to the database function.
  std::string raiz;
  if (TDAOConexao* dao = TDAOConexao::Instancia()) {
    for (char c : dao->CampoEmpresa("CNPJ"))
      if (std::isdigit(static_cast<unsigned char>(c)) && raiz.size() < 8) raiz += c;
  }
  qv::data::DataSet ds;
  // The fields are read back by position further down, so this order has to match the SELECT list:
  // date first, quantity second.
  ds.AddFieldDef("DATA", ftDate);
  ds.AddFieldDef("QUANTIDADE", ftInteger);
  ds.CreateDataSet();
  LeDados(*this,
          "SELECT DATA, QUANTIDADE FROM verifica_mde_fechamento_mensal(" + Empresa() + ", " + DataSQL(pDatainicio) +
              ", " + DataSQL(pDataFim) + ", " + SqlTexto(raiz) + ")",
          false, ds);
  // Both outputs are reset before the early return, so a caller reusing its variables never sees
  // values from a previous call. A null date in the row also leaves pDataUltima as the default
  // Date.
  pDataUltima = Date();
  pQuantidadeNotaSemEntrada = 0;
  if (ds.IsEmpty()) return;
  if (!ds.Fields(0).IsNull()) pDataUltima = ds.Fields(0).AsDate();
  pQuantidadeNotaSemEntrada = qv::text::Estreito<int>(ds.Fields(1).AsInteger(), ds.Fields(1).FieldName());
}

// Unlike the other checks here, this one hands its rows to the caller in pCds. The returned bool
// is whatever ExecutaRelatorio reports, not a verdict on the stock; that has to be read from the
// rows.
bool TConsulta::VerificaEstoqueProdutoOrcamento(qv::data::DataSet& pCds) {
  const std::string sql = ComFiltrosView(
      "SELECT CODIGOEXPRODUTO, NOMEDOPRODUTO, QUANTITEM, QUANTIDADEESTOQUEATUAL, TOTALRESTESTOQUE FROM "
      "VERIFICA_ESTOQUE_PRODUTO_ORCAMENTO(" +
          Empresa() + ")",
      false, caComFiltros);
  return ExecutaRelatorio(pCds, sql);
}

bool TConsulta::VerificaExisteContagemEstoqueComEstoqueInicialGerado() {
  return LeInteiro(*this,
                   " SELECT COUNT( TContagemEstoque.CODIGO ) AS QUANTIDADE FROM TContagemEstoque WHERE "
                   "TContagemEstoque.CODEMPRESA = " +
                       Empresa() + " AND TContagemEstoque.STATUS = 'G' ",
                   true) > 0;
}

bool TConsulta::VerificaExisteFechamento() {
  return LeInteiro(*this,
                   " SELECT COUNT( TFechamentoEstoque.CODIGO ) AS QUANTIDADE FROM TFechamentoEstoque WHERE "
                   "TFechamentoEstoque.CODEMPRESA = " +
                       Empresa() + " ",
                   true) > 0;
}

// True means no inventory closing exists in the month of pData: MAX over no rows is null, COALESCE
// turns it into 0, and 0 is what is tested for.
bool TConsulta::VerificaFechamentoInventario(Date pData) {
  const Date inicio(pData.Ano(), pData.Mes(), 1);
  // Going to the first of the next month and back one day copes with every month length: 15
  // February 2024 gives 1 to 29 February.
  const Date fim = inicio.AddMeses(1).AddDias(-1);
  return LeInteiro(*this,
                   " SELECT COALESCE( MAX( TFechamentoInventario.CODIGO ) ,0) AS CODIGO FROM TFechamentoInventario "
                   "WHERE TFechamentoInventario.CODEMPRESA = " +
                       Empresa() + " AND TFechamentoInventario.DATA BETWEEN " + DataSQL(inicio) + " AND " +
                       DataSQL(fim) + " ",
                   true) == 0;
}

bool TConsulta::VerificaExisteContaParaEmpresaComMesmoNome(const std::string& pNomeConta, std::int64_t pConta) {
  // Names are compared without regard to case on the server, so accented letters match too.
  std::string sql = " SELECT COUNT( TConta.CODIGO ) AS QUANTIDADE FROM TConta WHERE TConta.CODEMPRESA = " + Empresa() +
                    " AND UPPER( TConta.DESCRICAO ) = UPPER( " + SqlTexto(pNomeConta) + " ) ";
  // An account being edited must not clash with its own name, so its code is left out. With pConta
  // at 0 or below there is nothing to exclude and every account of the company is compared.
  if (pConta >= 1) sql += "AND TConta.CODIGO <> " + std::to_string(pConta) + " ";
  return LeInteiro(*this, sql, true) > 0;
}

// True means the note is not there yet, the opposite sense of the VerificaExiste checks. Number,
// series and supplier must all match, and each is sent as a quoted text literal.
bool TConsulta::Verificanotajaincluida(int pNumero, int pSerie, std::int64_t pFornecedor) {
  return LeInteiro(*this,
                   " SELECT COUNT( TNotaEntrada.CODIGO ) AS QUANTIDADE FROM TNotaEntrada WHERE TNotaEntrada.NUMERONF = " +
                       SqlTexto(std::to_string(pNumero)) + " AND TNotaEntrada.SERIENOTA = " +
                       SqlTexto(std::to_string(pSerie)) + " AND TNotaEntrada.CODFORNECEDOR = " +
                       SqlTexto(std::to_string(pFornecedor)) + " ",
                   true) == 0;
}

// Same inverted answer as Verificanotajaincluida, asked of TNFSEntrada, whose number and series
// properties have different names.
bool TConsulta::VerificanotajaincluidaNFSe(int pNumero, int pSerie, std::int64_t pFornecedor) {
  return LeInteiro(*this,
                   " SELECT COUNT( TNFSEntrada.CODIGO ) AS QUANTIDADE FROM TNFSEntrada WHERE TNFSEntrada.NUMERO = " +
                       SqlTexto(std::to_string(pNumero)) + " AND TNFSEntrada.SERIE = " +
                       SqlTexto(std::to_string(pSerie)) + " AND TNFSEntrada.CODFORNECEDOR = " +
                       SqlTexto(std::to_string(pFornecedor)) + " ",
                   true) == 0;
}

bool TConsulta::VerificaPessoaPossuiTituloVencido(std::int64_t pCodigoPessoa) {
  qv::data::DataSet ds;
  ds.AddFieldDef("QUANTIDADE", ftInteger);
  ds.CreateDataSet();
  // Maiusculas uppercases the whole statement, quoted literals included, so a literal added here
  // must be one that is stored in capitals. A title due today is not yet overdue because the
  // comparison is strict, and a null STATUS is treated as open.
  const std::string sql = ConverteClasseToSQL(Maiusculas(
      " SELECT COUNT( TTituloReceber.CODIGO ) AS QUANTIDADE FROM TTituloReceber WHERE TTituloReceber.CODEMPRESA = " +
      Empresa() + " AND TTituloReceber.CODCLIENTE = " + std::to_string(pCodigoPessoa) +
      " AND TTituloReceber.VENCIMENTO < current_date AND TTituloReceber.RECEBIMENTO IS NULL AND COALESCE( "
      "TTituloReceber.STATUS ,'') <> 'B' "));
  // The lambda holds ds and sql by reference and the result is read straight afterwards, so the
  // query must have finished when RodaAgora returns.
  RodaAgora([&] { ExecutaRelatorio(ds, sql); });
  // The answer follows the name: true when at least one open title is past due.
  return !ds.IsEmpty() && ds.Fields(0).AsInteger() > 0;
}

// Both ends are inclusive: an item returning on the 12th collides with a pickup on the 12th, since
// 12 >= 12 holds.
bool TConsulta::VerificaRetiradaRetornoAntesConfirmarItem(std::int64_t pCodProduto, Date pDataRetirada, Date pDataRetorno,
                                                         std::int64_t pCodConsignacao) {
  qv::data::DataSet ds;
  ds.AddFieldDef("QUANTIDADE", ftInteger);
  ds.CreateDataSet();
  // Two periods collide when each starts before the other ends; a finished or cancelled rental holds
  // nothing, and the document being edited is not its own rival.
  const std::string sql = ConverteClasseToSQL(Maiusculas(
      " SELECT COUNT( TConsignacaoItem.CODIGO ) AS QUANTIDADE FROM TConsignacaoItem INNER JOIN TConsignacao ON "
      "TConsignacao.CODIGO = TConsignacaoItem.CODCONSIGNACAO WHERE TConsignacao.CODEMPRESA = " + Empresa() +
      " AND TConsignacaoItem.CODPRODUTO = " + std::to_string(pCodProduto) + " AND TConsignacao.DATARETIRADA <= CAST( " +
      DataSQL(pDataRetorno) + " AS DATE ) AND TConsignacao.DATARETORNO >= CAST( " + DataSQL(pDataRetirada) +
      " AS DATE ) AND COALESCE( TConsignacao.STATUS ,'') NOT IN ( 'F' , 'C' ) AND TConsignacao.CODIGO <> " +
      std::to_string(pCodConsignacao) + " "));
  RodaAgora([&] { ExecutaRelatorio(ds, sql); });
  return !ds.IsEmpty() && ds.Fields(0).AsInteger() > 0;
}

// pPessoa is written only when the result is true; otherwise it keeps the caller's value.
bool TConsulta::VerificaTelefone(const std::string& pTelefone, const std::string& pCelular,
                                 const std::string& pTelefone2, const std::string& pCelular2, std::string& pPessoa,
                                 std::int64_t pCodigo) {
  std::string grupo;
  // Each filled number is tested against all four phone columns, so a mobile stored as a landline
  // is still found. The text is compared as received, mask included; TelefonePreenchido only
  // decides whether it takes part.
  for (const std::string* numero : {&pTelefone, &pTelefone2, &pCelular, &pCelular2}) {
    if (!TelefonePreenchido(*numero)) continue;
    const std::string v = SqlTexto(*numero);
    if (!grupo.empty()) grupo += " or ";
    grupo += "( TPessoa.TELEFONE1 = " + v + " or TPessoa.TELEFONE2 = " + v + " or TPessoa.CELULAR1 = " + v +
             " or TPessoa.CELULAR2 = " + v + " )";
  }
  // Nothing to compare: no duplicate, and no statement without a condition.
  if (grupo.empty()) return false;

  // The search spans the whole REDE, not just the current company as most checks here do.
  std::string sql = " SELECT TPessoa.NOME FROM TPessoa WHERE TPessoa.REDE = " + Rede() + " ";
  if (pCodigo >= 1) sql += "AND TPessoa.CODIGO <> " + std::to_string(pCodigo) + " ";
  // The outer parentheses are essential: AND binds tighter than OR, so without them a second
  // number would match people outside the REDE, or the very person excluded by pCodigo.
  sql += "AND ( " + grupo + " ) ";

  qv::data::DataSet ds;
  ds.AddFieldDef("NOME", ftString, 200);
  ds.CreateDataSet();
  LeDados(*this, sql, true, ds);
  if (ds.IsEmpty()) return false;
  // Several people may match but only the first row is reported, and with no ORDER BY the database
  // decides which one that is.
  ds.First();
  pPessoa = ds.Fields(0).AsString();
  return true;
}

}  // namespace qv::reports
