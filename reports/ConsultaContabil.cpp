// Accounting export members of the query catalogue: the rows of the Alterdata files.

#include "reports/Consulta.h"

#include "platform/data/DataSet.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

using namespace qv::core;
using namespace interno;

namespace contabil_detail {

std::string Conta(std::int64_t pConta) { return pConta >= 1 ? " AND CODIGOCONTA = " + std::to_string(pConta) : ""; }

}  // namespace contabil_detail

using namespace contabil_detail;

bool TConsulta::GeraArquivoAlterdataLancamentoAutomatico(Date pDataInicio, Date pDataFim, std::int64_t pConta,
                                                         qv::data::DataSet& pCDS) {
  TConsulta q;
  return q.ExecutaRelatorio(
      pCDS,
      "SELECT DUPLICATA_TIPO_MOVIMENTO, DUPLICATA_NUMERO, DUPLICATA_VALOR, DUPLICATA_DATA, DUPLICATA_DATA_VENCIMENTO, "
      "DUPLICATA_CPF_CNPJ_PARTICIPANTE, BAIXA_TIPO, BAIXA_DATA, BAIXA_DATA_CONTABIL, BAIXA_VALOR, BAIXA_OBSERVACAO, "
      "BAIXA_LANC_AUTO, BAIXA_VALOR_LANC_AUTO, BAIXA_LANC_AUTO_JUROS, BAIXA_VALOR_JUROS, BAIXA_LANC_AUTO_IOF, "
      "BAIXA_VALOR_IOF, BAIXA_LANC_AUTO_DESCONTO, BAIXA_VALOR_DESCONTO, BAIXA_CENTRO_DE_CUSTO FROM "
      "alterdatalacamentomanual WHERE DATAPERIODO BETWEEN " +
          DataSQL(pDataInicio) + " AND " + DataSQL(pDataFim) + " AND CODEMPRESA = " + Empresa() +
          " AND BAIXADO = 'B'" + Conta(pConta));
}

bool TConsulta::GeraArquivoAlterdataLancamentoDuplicatas(Date pDataInicio, Date pDataFim, std::int64_t pConta,
                                                         qv::data::DataSet& pCDS) {
  TConsulta q;
  return q.ExecutaRelatorio(
      pCDS,
      "SELECT DUPLICATA_NUMERONOTA AS NOTA_NUMERO, DUPLICATA_DATA AS NOTA_DATA_ESCRITURACAO, DUPLICATA_MODELO AS "
      "NOTA_MODELO, DUPLICATA_NUMERO, DUPLICATA_VALOR, BAIXA_OBSERVACAO AS DUPLICATA_OBSERVACAO, "
      "DUPLICATA_DATA_VENCIMENTO, DUPLICATA_CPF_CNPJ_PARTICIPANTE, DUPLICATA_NOME_PARTICIPANTE, DUPLICATA_SERIE AS "
      "NOTA_SERIE FROM alterdatalacamentomanual WHERE DUPLICATA_DATA BETWEEN " +
          DataSQL(pDataInicio) + " AND " + DataSQL(pDataFim) + " AND CODEMPRESA = " + Empresa() + Conta(pConta));
}

bool TConsulta::GeraArquivoAlterdataPlanoContas(Date pDataInicio, Date pDataFim, std::int64_t pConta,
                                                qv::data::DataSet& pCDS) {
  // The accounting codes come through derived tables, so the select list names no descriptor of
  // its own: an undefined dataset takes the five columns of the file.
  if (!pCDS.HasFields()) {
    pCDS.AddFieldDef("DEBITO", ftString, 30);
    pCDS.AddFieldDef("CREDITO", ftString, 30);
    pCDS.AddFieldDef("DATA", ftDate);
    pCDS.AddFieldDef("VALOR", ftFloat);
    pCDS.AddFieldDef("DESCRICAO", ftString, 200);
    pCDS.CreateDataSet();
  }
  auto contabil = [](const char* nome) {
    return std::string(" ( SELECT TPlanoContaContabil.CODIGO AS codigo , TPlanoContaContabil.CODIGOCONTADOR AS "
                       "codigocontador FROM TPlanoContaContabil ) ") +
           nome + " ";
  };
  TConsulta q;
  const std::string sql =
      " SELECT debito.codigocontador AS DEBITO , credito.codigocontador AS CREDITO , TContaMovimento.DATA , "
      "TContaMovimento.VALOR , TContaMovimento.DESCRICAO FROM TContaMovimento INNER JOIN TConta ON TConta.CODIGO = "
      "TContaMovimento.CODCONTA INNER JOIN TPlanoConta ON TPlanoConta.CODIGO = TContaMovimento.CODPLANOCONTAS INNER "
      "JOIN" +
      contabil("debito") +
      "ON debito.codigo = CASE WHEN TContaMovimento.TIPO = 'D' AND TPlanoConta.USAPLANOCONTA = 'S' THEN "
      "TConta.PLANOCONTASCONTABIL ELSE TPlanoConta.PCDEBITO END INNER JOIN" +
      contabil("credito") +
      "ON credito.codigo = CASE WHEN TContaMovimento.TIPO = 'C' AND TPlanoConta.USAPLANOCONTA = 'S' THEN "
      "TConta.PLANOCONTASCONTABIL ELSE TPlanoConta.PCCREDITO END WHERE TContaMovimento.DATA BETWEEN " +
      DataSQL(pDataInicio) + " AND " + DataSQL(pDataFim) + " AND TContaMovimento.CODEMPRESA = " + Empresa() +
      " AND TContaMovimento.CODCONTA = " + std::to_string(pConta) +
      // The accountant's file takes the movements as they happened: by their day, then as recorded.
      " ORDER BY TContaMovimento.DATA, TContaMovimento.CODIGO ";
  return q.ExecutaRelatorio(pCDS, q.ConverteClasseToSQL(sql));
}

bool TConsulta::PesquisaCiap(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODIGOEXCIAP, CODEXPRODATIVOIMOB, DESCRICAOPROATIVOIMOB, "
                                               "TIPOATIVOIMOB, FUNCAOATIVOIMOB, DATAMOVIMENTOATIVOIMOB, "
                                               "DATACONCLUSAOATIVOIMOB, VALORTOTAL FROM PESQUISACIAP",
                                               false, caComFiltros) +
                                    " ORDER BY 2, 7, 8");
}

bool TConsulta::PesquisaAtivoImobilizadoNotaEntrada(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODNOTA, DATAENTRADA, CODPRODUTO, CONTROLEDOCITEM, CODEXPRODUTO, "
                                               "DESCRICAO, VALORICMSITEM FROM PESQUISAATIVOIMOBILIZADOCIAPNOTAENTRADA",
                                               false, caComFiltros) +
                                    " ORDER BY CONTROLEDOCITEM");
}

}  // namespace qv::reports
