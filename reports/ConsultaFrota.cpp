// Members of the query catalogue over the fleet: trips, loads per driver, vehicles, their expenses,
// fuellings and tyres.

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "reports/ConsultaInterno.h"
#include "reports/ConsultaViagens.h"

#include <initializer_list>
#include <tuple>

namespace qv::reports {

using namespace qv::core;
using namespace interno;

namespace frota_detail {

// The n-th printed column, 0 to 5; any other choice leaves the answer unordered.
std::string OrdemColuna(int indice) {
  // The index counts from zero while SQL counts select positions from one: 0 gives " ORDER BY 1 ",
  // 5 gives " ORDER BY 6 ", and -1 or 6 gives an empty string. The upper bound matches the
  // six-column selects of the vehicle and expense lists that call this. A list with fewer columns
  // would let through a position the database rejects, so the bound and those selects have to
  // change together.
  return indice >= 0 && indice <= 5 ? " ORDER BY " + std::to_string(indice + 1) + " " : std::string();
}

// The goods' units are the CT-e's codes, named by the view itself.
constexpr const char* kCarga = " FROM RELATORIO.RELACAO_QUANTIDADE_CARGA_POR_MOTORISTA";

}  // namespace frota_detail

using namespace frota_detail;

// The class-level lists: the whole register is never listed, the dialog always filters by company.
bool TConsulta::Rel_RelacaoControleViagensSintetico(qv::data::DataSet& pCds, int pAgrupamento) {
  // Thrown before any statement is built, so pCds is left untouched when the dialog sent no
  // filter.
  if (GetFiltrosCount() == 0) throw AppError("Informe os filtros do relatório de controle de viagens.");
  std::string filtro;
  // The filter text is appended after ConverteClasseToSQL has run on the select, so it does not
  // pass through that conversion. It also goes straight after a bare WHERE, which is why the count
  // is checked first.
  MontaFiltroClasse(filtro);
  // Each entry names a select position: external code, sender, recipient, date, freight. The four
  // that are not the code itself fall back on column 1, so trips with the same sender or date keep
  // a steady order. Reordering the select silently changes what these entries sort by.
  static const char* const ordens[] = {" ORDER BY 1 ", " ORDER BY 2,1 ", " ORDER BY 3,1 ", " ORDER BY 4,1 ",
                                       " ORDER BY 5,1 "};
  // Sender and recipient each through a join of their own; a trip without one still lists.
  const std::string sql = ConverteClasseToSQL(
      " SELECT TControleViagens.CODIGOEXTERNO AS CODIGOEXTERNO , COALESCE( REMETENTE.pes_ds_nome , '' ) AS "
      "NOMEREMETENTE , COALESCE( DESTINATARIO.pes_ds_nome , '' ) AS NOMEDESTINATARIO , TControleViagens.DATA AS DATA "
      ", TControleViagens.FRETE AS FRETE , TControleViagens.NUMEROPEDIDO AS NUMEROPEDIDO FROM TControleViagens LEFT "
      "JOIN pessoa REMETENTE ON REMETENTE.pes_cd_pessoa = TControleViagens.CODREMETENTE LEFT JOIN pessoa "
      "DESTINATARIO ON DESTINATARIO.pes_cd_pessoa = TControleViagens.CODDESTINATARIO ");
  // A pAgrupamento outside 0 to 4 adds no ordering instead of reading past the array. With 3 the
  // statement ends in " ORDER BY 4,1 ", by date and then by external code.
  return ExecutaRelatorio(pCds, sql + " WHERE " + filtro +
                                    (pAgrupamento >= 0 && pAgrupamento <= 4 ? ordens[pAgrupamento] : ""));
}

// The trip list of the trip and invoicing windows. Sender and recipient are the same person table
// joined twice: a filter on either's name or code is pointed at its own join.
bool ConsultaControleViagens(TConsulta& q, qv::data::DataSet& pDataset) {
  // The company is put among the query's own filters here, so it is part of the text
  // MontaFiltroClasse builds below, whatever the caller had set. It stays on q after the call.
  q.SetFiltro("TControleViagens.CODEMPRESA", tcIgual, Variant(EmpresaLogada()));
  for (int i = 0; i < q.GetFiltrosCount(); ++i) {
    // A reference, not a copy: SetTabela has to alter the filter held by q, because
    // MontaFiltroClasse later reads the filters from there.
    TFiltro& f = *q.GetPesquisa(i);
    // REM and DES are the aliases given to the two person joins in the select below. Renaming an
    // alias there without changing it here would leave the filter pointing at a table the
    // statement does not have.
    if (f.propriedade() == "NOMEREMETENTE" || f.propriedade() == "CODEXREMETENTE") f.SetTabela("REM");
    if (f.propriedade() == "NOMEDESTINATARIO" || f.propriedade() == "CODEXDESTINATARIO") f.SetTabela("DES");
  }
  // The joined columns are no class's: the list's fields are given here, in the answer's order.
  if (!pDataset.HasFields()) {
    // Names and order repeat the twelve aliases of the select below; a column added to one must be
    // added to the other at the same place.
    const std::pair<const char*, TFieldType> campos[] = {
        {"CODIGO", ftInteger},          {"CODIGOEXTERNO", ftInteger},    {"PLACA", ftString},
        {"DATA", ftDate},               {"CODREMETENTE", ftInteger},     {"NOMEREMETENTE", ftString},
        {"CODDESTINATARIO", ftInteger}, {"NOMEDESTINATARIO", ftString},  {"TOTAL", ftCurrency},
        {"NUMEROCTE", ftInteger},       {"FATURADO", ftString},          {"MERCADORIAPROPRIA", ftString}};
    // Only text fields carry a size, 60 for all of them, flags such as FATURADO included; the
    // other types pass 0.
    for (const auto& [nome, tipo] : campos) pDataset.AddFieldDef(nome, tipo, tipo == ftString ? 60 : 0, false);
    // Runs once the definitions are complete. A dataset that arrives with fields skips this whole
    // block, so a window can call again with the same dataset, or bring its own fields, without
    // defining them twice.
    pDataset.CreateDataSet();
  }
  std::string filtro;
  // Has to come after the company filter and the retargeting loop, since it turns the filters into
  // text as they stand at this moment.
  q.MontaFiltroClasse(filtro);
  // The main vehicle's plate through a lateral join: a subquery among the columns would end the
  // columns' collection at its FROM.
  const std::string sql = q.ConverteClasseToSQL(
      " SELECT TControleViagens.CODIGO AS CODIGO , TControleViagens.CODIGOEXTERNO AS CODIGOEXTERNO , PRI.PLACA AS "
      "PLACA , TControleViagens.DATA AS DATA , TControleViagens.CODREMETENTE AS CODREMETENTE , REM.pes_ds_nome AS "
      "NOMEREMETENTE , TControleViagens.CODDESTINATARIO AS CODDESTINATARIO , DES.pes_ds_nome AS NOMEDESTINATARIO , "
      "TControleViagens.TOTAL AS TOTAL , cte.cte_cd_nct AS NUMEROCTE , TControleViagens.FATURADO AS FATURADO , "
      "TControleViagens.MERCADORIAPROPRIA AS MERCADORIAPROPRIA FROM TControleViagens LEFT JOIN pessoa REM ON "
      "REM.pes_cd_pessoa = TControleViagens.CODREMETENTE LEFT JOIN pessoa DES ON DES.pes_cd_pessoa = "
      "TControleViagens.CODDESTINATARIO LEFT JOIN cte ON cte.cte_cd_cte = TControleViagens.CODCTE AND "
      "TControleViagens.CODCTE > 0 LEFT JOIN LATERAL ( SELECT VEI.vei_ds_placa AS PLACA FROM controleviagens_veiculo "
      "CVV LEFT JOIN veiculo VEI ON VEI.vei_cd_veiculo = CVV.cvv_cd_veiculo WHERE CVV.cvv_cd_controleviagens = "
      "TControleViagens.CODIGO AND CVV.cvv_fl_principal = 'S' ORDER BY CVV.cvv_cd_cvv LIMIT 1 ) PRI ON TRUE ");
  // Position 1 is CODIGO, the internal code, not the external one. The joins keep one row per trip
  // on the vehicle side: the lateral subquery takes the principal vehicle with the lowest
  // cvv_cd_cvv through LIMIT 1, and ON TRUE keeps a trip that has none, with a null plate. A trip
  // whose CODCTE is zero likewise stays in the list with a null NUMEROCTE.
  return q.ExecutaRelatorio(pDataset, sql + " WHERE " + filtro + " ORDER BY 1");
}

// Built like the synthetic trip list, but the ordering comes from OrdemColuna over the six
// selected columns: pAgrupamento 4 sorts by position 5, the plate, and a value outside 0 to 5
// leaves the rows unordered. There is no second sort key, so vehicles with equal values may come
// in any order among themselves.
bool TConsulta::Rel_RelacaoVeiculos(qv::data::DataSet& pCds, int pAgrupamento) {
  if (GetFiltrosCount() == 0) throw AppError("Informe os filtros do relatório de veículos.");
  std::string filtro;
  MontaFiltroClasse(filtro);
  const std::string sql = ConverteClasseToSQL(
      " SELECT TVeiculo.CODIGOEXTERNO AS CODIGOEXTERNO , TVeiculo.DESCRICAO AS DESCRICAO , TVeiculo.ANOFAB AS ANOFAB "
      ", TVeiculo.ANOMOD AS ANOMOD , TVeiculo.PLACA AS PLACA , TVeiculo.VENCIMENTORENAVAM AS VENCIMENTORENAVAM FROM "
      "TVeiculo ");
  return ExecutaRelatorio(pCds, sql + " WHERE " + filtro + OrdemColuna(pAgrupamento));
}

// An expense done in-house has no supplier: it is listed all the same.
bool TConsulta::Rel_ManutencaoVeiculo(qv::data::DataSet& pCds, int pAgrupamento) {
  if (GetFiltrosCount() == 0) throw AppError("Informe os filtros do relatório de manutenção de veículos.");
  std::string filtro;
  MontaFiltroClasse(filtro);
  // Vehicle and supplier are both left joins, so an expense without a match in either keeps its
  // row with a null plate or name. Turning one into an inner join would drop those expenses from
  // the report.
  const std::string sql = ConverteClasseToSQL(
      " SELECT TVeiculoDespesa.CODIGOEXTERNO AS CODIGOEXTERNO , TVeiculoDespesa.DESCRICAO AS DESCRICAO , "
      "VEICULO.vei_ds_placa AS PLACA , TVeiculoDespesa.DATA AS DATA , FORNECEDOR.pes_ds_nome AS NOMEFORNECEDOR , "
      "TVeiculoDespesa.VALOR AS VALOR FROM TVeiculoDespesa LEFT JOIN veiculo VEICULO ON VEICULO.vei_cd_veiculo = "
      "TVeiculoDespesa.CODVEICULO LEFT JOIN pessoa FORNECEDOR ON FORNECEDOR.pes_cd_pessoa = "
      "TVeiculoDespesa.CODFORNECEDOR ");
  // The choice counts over this select's own columns: 3 sorts by position 4, the date, and 4 by
  // position 5, the supplier's name.
  return ExecutaRelatorio(pCds, sql + " WHERE " + filtro + OrdemColuna(pAgrupamento));
}

// Unlike the class-level lists, this reads a view whose columns are already joined, and
// ComFiltrosView joins the query's filters to the select. There is no check for an empty filter
// list here and no ordering, so the row order is whatever the database returns.
bool TConsulta::Rel_RelacaoControleViagensAnalitico(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT ORIGEM, DESTINO, TRANSPORTADORA, FRETE, PESO, MOTORISTA, "
                                               "VALORPEDAGIO, KMINICIAL, KMFINAL, LITROS, POSTO, VALORABASTECIMENTO, "
                                               "MEDIA, KMRODADO, SALDO, PLACA, DATA, CODVEICULO, CODMOTORISTA FROM "
                                               "RELATORIO.RELACAO_CONTROLE_VIAGEM",
                                               false, caComFiltros));
}

// The positions sort by driver, vehicle description, code and expected date, which keeps each
// driver's trips together and, within them, each vehicle's. A report that breaks on the driver
// depends on that order.
bool TConsulta::Rel_RelacaoControleViagensMotorista(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, DATAPREVISTA, DESTINATARIO, DESTINO, FRETE, MOTORISTA, "
                                               "DESCRICAOVEICULO, CAPACIDADEVEICULO, QUANTIDADE, QUANTPORCAPACIDADE "
                                               "FROM RELATORIO.RELACAO_CONTROLE_VIAGEM_MOTORISTA",
                                               false, caComFiltros) +
                                    " ORDER BY 6,7,1,2 ");
}

// Fills two datasets from the same view: the detailed loads, then the totals per unit of measure.
// The totals are kept per unit because quantities in different units cannot be added together.
bool TConsulta::Rel_QuantidadeCargaPorMotorista(qv::data::DataSet& pCds, TOrdemCarga pOrdem,
                                                qv::data::DataSet& pCdsQuantTotaisPorUniMed) {
  // Positions of the detail select below. PorVeiculo sorts by vehicle description, unit
  // description, product and date; any other value sorts by driver name, unit, product and date.
  const char* ordem = pOrdem == TOrdemCarga::PorVeiculo ? " ORDER BY 9,10,1,7" : " ORDER BY 6,3,1,7";
  // GROUP BY names every position except 2, the sum. A new plain column must be added to that list
  // too or the database refuses the statement, and one inserted in the middle shifts the numbers
  // in both orderings. If this query fails the method returns at once and the totals dataset is
  // not touched.
  if (!ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT DESCRICAOPRODUTO, SUM(QUANTIDADE) AS QUANTIDADE, "
                                                         "UNIDADE, CODMOTORISTA, CODEXMOTORISTA, NOMEMOTORISTA, "
                                                         "DATAEMISSAO, PLACA, DESCRICAOVEICULO, DESCRICAOUNIMED") +
                                                 kCarga,
                                             false, caNenhuma) +
                                  " GROUP BY 1,3,4,5,6,7,8,9,10" + ordem))
    return false;
  return ExecutaRelatorio(pCdsQuantTotaisPorUniMed,
                          ComFiltrosView(std::string("SELECT UNIDADE, SUM(QUANTIDADE) AS QUANTIDADE, DESCRICAOUNIMED") +
                                             kCarga,
                                         false, caComFiltros) +
                              " GROUP BY 1,3 ORDER BY 1");
}

// Leaves plate and vehicle out of the select and so out of the grouping. Loads of 10 and 15 of one
// product, in the same unit, by the same driver and with the same issue date, on two vehicles,
// come out here as a single row of 25, where Rel_QuantidadeCargaPorMotorista gives two rows. The
// order is date, driver's external code, driver's name.
bool TConsulta::Rel_QuantidadeCargaPorMotoristaSemGrupo(qv::data::DataSet& pCds,
                                                        qv::data::DataSet& pCdsQuantTotaisPorUniMed) {
  if (!ExecutaRelatorio(pCds, ComFiltrosView(std::string("SELECT DESCRICAOPRODUTO, SUM(QUANTIDADE) AS QUANTIDADE, "
                                                         "UNIDADE, CODMOTORISTA, CODEXMOTORISTA, NOMEMOTORISTA, "
                                                         "DATAEMISSAO, DESCRICAOUNIMED") +
                                                 kCarga,
                                             false, caNenhuma) +
                                  " GROUP BY 1,3,4,5,6,7,8 ORDER BY 7,5,6"))
    return false;
  // The totals group by the composed label, description followed by the unit in parentheses, so
  // two units sharing a description still get separate rows. CONCAT treats a null as empty text,
  // so a unit without a description keeps its label instead of turning null.
  return ExecutaRelatorio(pCdsQuantTotaisPorUniMed,
                          ComFiltrosView(std::string("SELECT CONCAT(DESCRICAOUNIMED, ' (', UNIDADE, ')') AS UNIDADE, "
                                                     "SUM(QUANTIDADE) AS QUANTIDADE") +
                                             kCarga,
                                         false, caComFiltros) +
                              " GROUP BY 1 ORDER BY 1");
}

// The source is a database function, not a view: period and company go in as its arguments, in
// this order, and the query's filters are applied on top of its result. The company is the one the
// caller passes, not one read from the session here. No ordering is added.
bool TConsulta::Rel_RelacaoAbastecimento(qv::data::DataSet& pCds, Date pDataInicio, Date pDataFim, int pCodEmpresa) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT DATAABASTECIMENTO, CODIEMPRESA, PLACAVEICULO, DESCRICAOVEICULO, "
                                               "KMVEICULO, LITRAGEM, VALORTOTAL, KMPERCORRIDO, KML FROM "
                                               "RELATORIO.RELACAO_ABASTECIMENTO(" +
                                                   DataSQL(pDataInicio) + ", " + DataSQL(pDataFim) + ", " +
                                                   std::to_string(pCodEmpresa) + ")",
                                               false, caNenhuma));
}

// The coded columns are turned into words by the database. A code not listed in its CASE has no
// ELSE to fall into and arrives as null, so a new tyre kind or status needs its own WHEN here.
bool TConsulta::Rel_RelacaoPneus(qv::data::DataSet& pCds, TOrdemPneus pOrdem) {
  // The dialog's choice picks one of two fixed orders: no caller text reaches the statement.
  const char* ordem = pOrdem == TOrdemPneus::Fornecedor ? " ORDER BY 11,6,1 " : " ORDER BY 6,1 ";
  // Position 11 is the supplier, 6 the acquisition date and 1 the tyre's external code. By
  // supplier, the tyres of each one are listed by date; otherwise the date leads. Both orders
  // depend on the select keeping these positions.
  return ExecutaRelatorio(
      pCds, ComFiltrosView("SELECT CODEXPNEU, MARCA, MODELO, VALOR, CASE TIPOPNEU WHEN 'N' THEN 'Nenhum' WHEN 'O' "
                           "THEN 'On Road(Liso)' WHEN 'F' THEN 'Off Road(Borrachudo)' WHEN 'M' THEN 'Misto(Usado)' "
                           "WHEN 'V' THEN 'Pneus Verdes' END AS TIPOPNEU_STR, DATAAQUISICAO, CASE STATUS WHEN 'N' "
                           "THEN 'Novo' WHEN 'U' THEN 'Usado' WHEN 'R' THEN 'Recauchutado' WHEN 'E' THEN 'Reforma1' "
                           "WHEN 'F' THEN 'Reforma2' WHEN 'I' THEN 'Inutilizado' END AS STATUS_STR, CASE ATIVO WHEN "
                           "'S' THEN 'Sim' WHEN 'N' THEN 'Não' END AS ATIVO_STR, CASE TRACAO WHEN 'S' THEN 'Sim' "
                           "WHEN 'N' THEN 'Não' END AS TRACAO_STR, KMPNEU, NOMEFORNECEDOR, REFERENCIA FROM "
                           "RELATORIO.RELACAO_PNEUS",
                           false, caNenhuma) +
                ordem);
}

// One row per item with the entry's data repeated on it. Sorting by 1 and 11, the entry's external
// code and then CONTROLE, keeps the items of an entry together.
bool TConsulta::Rel_Relacao_Manutencao_Pneu_Veiculo(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODEXMANUPNEUVEICULO, CODEMPRESA, DATALANCAMENTO, DATAMOVIMENTO, "
                                               "KMVEICULO, VALORTOTAL, PLACAVEICULO, DESCRICAOVEICULO, CODEXMOTORISTA, "
                                               "NOMEMOTORISTA, CONTROLE, CODEXPNEU, REFERENCIAPNEU, ATIVOPNEU, "
                                               "DATAINATIVACAO, DESCRICAOREMOCAOPNEU, DESCRICAOSTATUSPNEU, "
                                               "DESCRICAOTIPOPNEU, KMINICIO, KMFIM, KMRODADO, VALOR FROM "
                                               "RELATORIO.RELACAO_MANUTENCAO_PNEU_VEICULO",
                                               false, caNenhuma) +
                                    " ORDER BY 1,11");
}

namespace frota_detail {

// The first column of the first row as a number; none without rows or for a null.
std::optional<double> LeNumero(TConsulta& self, const std::string& sql) {
  // A dataset of its own, with a single float field, so the lookup does not disturb the one the
  // caller is showing.
  qv::data::DataSet ds;
  ds.AddFieldDef("VALOR", ftFloat);
  ds.CreateDataSet();
  LeDados(self, sql, false, ds);
  // Both tests are needed: a plain select without matches returns no row, while an aggregate such
  // as MAX over no rows still returns one row holding null. Answering nullopt keeps "nothing
  // recorded" apart from a true reading of 0.
  if (ds.IsEmpty() || ds.Fields(0).IsNull()) return std::nullopt;
  return ds.Fields(0).AsFloat();
}

}  // namespace frota_detail

// COUNT gives a row even when nothing matches, so a tyre without movements reads as 0 and the
// answer is false.
bool TConsulta::GetHaMovimentacao(std::int64_t pCodPneu) {
  return LeInteiro(*this,
                   " SELECT COUNT(*) AS QTDE FROM TMovimentacaoPneu WHERE TMovimentacaoPneu.CODPNEU = " +
                       std::to_string(pCodPneu) + " ",
                   false) > 0;
}

// The last movement is the one with the highest CODIGO, not the one with the highest reading: if
// movement 10 has 5000 km and movement 12 has 4800, the answer is 4800. Only movements of type 'N'
// for this vehicle and tyre count. The result is empty when there is none, and also when the
// latest has a null reading, since earlier ones are not tried.
std::optional<double> TConsulta::GetKmUltimoMovimento(std::int64_t pCodVeiculo, std::int64_t pCodPneu) {
  return LeNumero(*this, " SELECT TMovimentacaoPneu.KMVEICULO AS KM FROM TMovimentacaoPneu WHERE "
                         "TMovimentacaoPneu.CODVEICULO = " +
                             std::to_string(pCodVeiculo) + " AND TMovimentacaoPneu.CODPNEU = " +
                             std::to_string(pCodPneu) +
                             " AND TMovimentacaoPneu.TIPOMOVIMENTACAO = 'N' ORDER BY TMovimentacaoPneu.CODIGO DESC "
                             "LIMIT 1");
}

// Takes the largest starting reading, not the latest entry's: items starting at 1000 and 3000 give
// 3000 whichever was entered last. The vehicle is stored on the maintenance and the tyre on its
// item, hence the join. Items marked as removal are left out, and with no item left MAX yields
// null, which LeNumero turns into an empty result.
std::optional<double> TConsulta::PesquisaUltimoRegistroPneuParaRemocao(std::int64_t pCodVeiculo,
                                                                       std::int64_t pCodPneu) {
  return LeNumero(*this, " SELECT MAX( TManutencaoPneuVeiculoItem.KMINICIOUSO ) AS KMINICIOUSO FROM "
                         "TManutencaoPneuVeiculoItem INNER JOIN TManutencaoPneuVeiculo ON "
                         "TManutencaoPneuVeiculo.CODIGO = TManutencaoPneuVeiculoItem.CODMANUTENCAOPNEUVEICULO WHERE "
                         "TManutencaoPneuVeiculo.CODVEICULO = " +
                             std::to_string(pCodVeiculo) + " AND TManutencaoPneuVeiculoItem.CODPNEU = " +
                             std::to_string(pCodPneu) + " AND TManutencaoPneuVeiculoItem.REMOCAO = 'N' ");
}

// Tells whether a later maintenance of the same company touches this one, through the same vehicle
// or through any tyre in common. If entry 5 put tyre 9 on one vehicle and entry 7 has tyre 9 on
// another, asking about entry 5 answers true. EXISTS only tests for a shared tyre, so several
// shared tyres do not multiply the rows. A code that matches no entry counts 0 and answers false.
bool TConsulta::GetHaManutencaoPneuVeiculoPosterior(std::int64_t pCodManutencao) {
  const std::string codigo = std::to_string(pCodManutencao);
  // Later by the user code, which grows with every entry of the company.
  return LeInteiro(*this,
                   " SELECT COUNT(*) AS QTDE FROM manutencao_pneu_veiculo POSTERIOR INNER JOIN manutencao_pneu_veiculo "
                   "ESTA ON ESTA.mpv_cd_manutencao_pneu_veiculo = " +
                       codigo +
                       " WHERE POSTERIOR.mpv_cd_empresa = ESTA.mpv_cd_empresa AND POSTERIOR.mpv_cd_codigo_externo > "
                       "ESTA.mpv_cd_codigo_externo AND ( POSTERIOR.mpv_cd_veiculo = ESTA.mpv_cd_veiculo OR EXISTS ( "
                       "SELECT 1 FROM manutencao_pneu_veiculo_item P INNER JOIN manutencao_pneu_veiculo_item E ON "
                       "E.mpi_cd_pneu = P.mpi_cd_pneu WHERE P.mpi_cd_manutencao_pneu_veiculo = "
                       "POSTERIOR.mpv_cd_manutencao_pneu_veiculo AND E.mpi_cd_manutencao_pneu_veiculo = "
                       "ESTA.mpv_cd_manutencao_pneu_veiculo ) ) ",
                   false) > 0;
}

// Sorted by position 2, the external code the user knows, not by the internal one in position 1.
bool TConsulta::PesquisaManutencaoPneuVeiculo(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODEXTERNO, DATALANCAMENTO, DATAMOVIMENTO, PLACAVEICULO, "
                                               "DESCRICAOVEICULO, KMVEICULO, VALORTOTAL FROM "
                                               "PESQUISA_MANUTENCAO_PNEU_VEICULO",
                                               false, caNenhuma) +
                                    " ORDER BY 2");
}

// Position 3 is the list's number; the internal code and the company come before it in the select.
bool TConsulta::pesquisaRomaneio(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGOROMANEIO, CODEMPRESA, NUMEROROMANEIO, DESCRICAOROMANEIO, "
                                               "DATAEMISSAO, CODROTA, NOMEROTA, TOTALPESOROMANEIO, STATUS FROM "
                                               "PESQUISAROMANEIO",
                                               false, caComFiltros) +
                                    " ORDER BY 3");
}

bool TConsulta::pesquisaDoccob(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGO, CODEXTERNO, DESCRICAO, DATAEMISSAO, NOMEREMETENTE, "
                                               "NOMEDESTINATARIO, QUANTTOTALCTE, VALORTOTALCTE FROM PESQUISADOCCOB",
                                               false, caComFiltros) +
                                    " ORDER BY 2");
}

// Answers the CT-e codes already in some doccob of the current company as a ready parenthesised
// list: codes 3 and 7 give " ( 3 , 7 )". There is no DISTINCT, so a CT-e present in two doccobs
// appears twice.
std::string TConsulta::GetCteUsadosDoccob() {
  // Codes only: the list is read as integers and written back as such.
  const std::string sql = "SELECT STRING_AGG( CAST( x.dct_cd_cte AS VARCHAR ) , ' , ' ORDER BY x.dct_cd_cte ) "
                          "FROM doccob_cte x INNER JOIN doccob d ON d.doc_cd_doccob = x.dct_cd_doccob "
                          "WHERE d.doc_cd_empresa = " + Empresa();
  qv::data::Variant v;
  // The lambda fills v by reference, so it must have finished before the next statement reads v.
  RodaAgora([&] { v = qv::core::GatewaySQL().ValorImediato(sql, "TDoccobCte"); });
  // STRING_AGG over no rows gives null, which becomes an empty string here. The parentheses are
  // added only around a non-empty list, because an empty pair is not valid after IN in SQL; a
  // caller has to leave its condition out when the result is empty.
  const std::string lista = v.IsEmptyOrNull() ? std::string() : v.AsString();
  return lista.empty() ? std::string() : " ( " + lista + " )";
}

// Sorted by position 3, the order's number.
bool TConsulta::pesquisaPedidoRomaneio(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGOPEDIDO, CODEMPRESA, NUMEROPEDIDO, NOMEDESTINATARIO, "
                                               "DATAEMISSAO, CODROTA, NOMEROTA, VALORBRUTO, DESCONTO, VALORLIQUIDO, "
                                               "STATUS, STATUSFINANCEIRO, TIPODOCUMENTO FROM PESQUISAPEDIDOROMANEIO",
                                               false, caComFiltros) +
                                    " ORDER BY 3");
}

// Here the order's number is position 4, because the list's code comes first in the select;
// copying the ORDER BY of pesquisaPedidoRomaneio would sort by company.
bool TConsulta::pesquisaRemovePedidoRomaneio(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT CODIGOROMANEIO, CODIGOPEDIDO, CODEMPRESA, NUMEROPEDIDO, "
                                               "NOMEDESTINATARIO FROM PESQUISAREMOVEPEDIDOROMANEIO",
                                               false, caComFiltros) +
                                    " ORDER BY 4");
}

// Never the whole register: the window always names the list.
bool TConsulta::ImprimirRomaneio(qv::data::DataSet& pCds) {
  if (GetFiltrosCount() == 0) throw AppError("Informe o romaneio a imprimir.");
  std::string filtro;
  // The filter applies to the outer statement alone. The two subqueries for clients and orders are
  // tied to each row through TRomaneio.CODIGO instead, so they cover the whole list even if the
  // filter narrows its product lines.
  MontaFiltroClasse(filtro);
  // The clients and the orders (with the NF-e when the order's document is one, kind 1) of the
  // whole list, repeated on every product line.
  const std::string sql = ConverteClasseToSQL(
      " SELECT TRomaneio.NUMEROROMANEIO AS NUMEROROMANEIO , TRomaneio.DESCRICAO AS DESCRICAO , TRomaneio.DATAEMISSAO "
      "AS EMISSAO , TRomaneio.STATUS AS STATUS , TRomaneio.VALORTOTAL AS TOTAL , TRomaneio.PESOTOTAL AS PESOTOTAL , "
      "TRomaneioItem.CONTROLE AS CONTROLE , TRomaneioItem.QUANTIDADE AS QUANTIDADE , TRomaneioItem.PESOTOTALITEM AS "
      "PESOTOTALITEM , ROTA.rot_ds_rota AS NOMEROTA , ROTA.rot_tx_descricao AS DESCRICAOROTA , "
      "PRODUTO.pro_cd_codigo_externo AS CODIGOPRODUTO , PRODUTO.pro_ds_nome AS NOMEPRODUTO , EMPRESA.emp_ds_razao AS "
      "RAZAO , EMPRESA.emp_ds_fone AS TELEFONE , EMPRESA.emp_ds_logradouro AS LOGRADOURO , EMPRESA.emp_ds_bairro AS "
      "BAIRRO , EMPRESA.emp_ds_cep AS CEP , MUNICIPIO.mun_ds_municipio AS CIDADE , MUNICIPIO.mun_ds_uf AS UF , "
      "EMPRESA.emp_ds_cnpj AS CNPJ , EMPRESA.emp_ds_inscricaoestadual AS IE , MOTORISTA.pes_ds_nome AS MOTORISTA , ( "
      "SELECT string_agg( DISTINCT C.pes_ds_nome , ', ' ) FROM romaneio_pedido RP INNER JOIN pedido P ON "
      "P.ped_cd_pedido = RP.rop_cd_pedido INNER JOIN pessoa C ON C.pes_cd_pessoa = P.ped_cd_destinatario WHERE "
      "RP.rop_cd_romaneio = TRomaneio.CODIGO ) AS CLIENTES , ( SELECT string_agg( DISTINCT CASE WHEN "
      "P.ped_cd_tipodocumento = 1 AND N.nfe_cd_numeronfe IS NOT NULL THEN P.ped_cd_numeropedido::text || '(NF-e: ' || "
      "N.nfe_cd_numeronfe::text || ')' ELSE P.ped_cd_numeropedido::text || '(Sem NFE)' END , ', ' ) FROM "
      "romaneio_pedido RP INNER JOIN pedido P ON P.ped_cd_pedido = RP.rop_cd_pedido LEFT JOIN nfe N ON N.nfe_cd_nfe = "
      "P.ped_cd_coddocumento WHERE RP.rop_cd_romaneio = TRomaneio.CODIGO ) AS PEDIDOREFERENCIA FROM TRomaneio INNER "
      "JOIN TRomaneioItem ON TRomaneioItem.CODIGOROMANEIO = TRomaneio.CODIGO LEFT JOIN rota ROTA ON ROTA.rot_cd_rota "
      "= TRomaneio.CODROTA LEFT JOIN produto PRODUTO ON PRODUTO.pro_cd_produto = TRomaneioItem.CODIGOPRODUTO LEFT "
      "JOIN empresa EMPRESA ON EMPRESA.emp_cd_empresa = TRomaneio.CODEMPRESA LEFT JOIN auxiliares.municipio "
      "MUNICIPIO ON MUNICIPIO.mun_cd_municipio = EMPRESA.emp_cd_municipio LEFT JOIN pessoa MOTORISTA ON "
      "MOTORISTA.pes_cd_pessoa = TRomaneio.CODMOTORISTA ");
  // The joined and computed columns are no descriptors of the statement: the rows' fields are given
  // here, in the select's order.
  if (!pCds.HasFields()) {
    struct Campo {
      const char* nome;
      TFieldType tipo;
      int tamanho;
    };
    // One entry for each of the 25 selected columns, in the same order. The route's description
    // and the two aggregated texts are memos because their length grows with the data: orders 12,
    // with NF-e 300, and 15, without one, give "12(NF-e: 300), 15(Sem NFE)".
    static const Campo campos[] = {
        {"NUMEROROMANEIO", ftInteger, 0}, {"DESCRICAO", ftString, 60},       {"EMISSAO", ftDateTime, 0},
        {"STATUS", ftString, 1},          {"TOTAL", ftFloat, 0},             {"PESOTOTAL", ftFloat, 0},
        {"CONTROLE", ftInteger, 0},       {"QUANTIDADE", ftFloat, 0},        {"PESOTOTALITEM", ftFloat, 0},
        {"NOMEROTA", ftString, 50},       {"DESCRICAOROTA", ftMemo, 0},      {"CODIGOPRODUTO", ftInteger, 0},
        {"NOMEPRODUTO", ftString, 120},   {"RAZAO", ftString, 80},           {"TELEFONE", ftString, 15},
        {"LOGRADOURO", ftString, 80},     {"BAIRRO", ftString, 60},          {"CEP", ftString, 10},
        {"CIDADE", ftString, 60},         {"UF", ftString, 2},               {"CNPJ", ftString, 20},
        {"IE", ftString, 15},             {"MOTORISTA", ftString, 60},       {"CLIENTES", ftMemo, 0},
        {"PEDIDOREFERENCIA", ftMemo, 0}};
    for (const auto& c : campos) pCds.AddFieldDef(c.nome, c.tipo, c.tamanho);
    pCds.CreateDataSet();
  }
  // Position 7 is CONTROLE, the item's own sequence, so products print in the order of the list.
  // The items are an inner join, so a list without products returns no rows, not even its header;
  // route, product, company and driver are left joins and may be null.
  return ExecutaRelatorio(pCds, sql + " WHERE " + filtro + " ORDER BY 7 ");
}

// Takes the list's code directly and ignores the filters held by the query, unlike the printing
// methods around it. It returns one row per order of the list.
bool TConsulta::NFeDosPedidosRomaneio(qv::data::DataSet& pCds, std::int64_t pRomaneio) {
  // Computed and joined columns are no descriptors of the statement: the rows' fields are given here.
  if (!pCds.HasFields()) {
    for (const auto& [nome, tipo, tamanho] : std::initializer_list<std::tuple<const char*, TFieldType, int>>{
             {"CODIGOPEDIDO", ftInteger, 0},
             {"NUMEROPEDIDO", ftInteger, 0},
             {"CODNFE", ftInteger, 0},
             {"NUMERONFE", ftInteger, 0},
             {"CHAVEACESSO", ftString, 44},
             {"STATUS", ftString, 1}})
      pCds.AddFieldDef(nome, tipo, tamanho);
    pCds.CreateDataSet();
  }
  // The document kind is tested in the join, not in the WHERE: an order whose document is not an
  // NF-e keeps its row with null invoice columns, and its ped_cd_coddocumento cannot pick up an
  // invoice that merely has the same code. Moving the test to the WHERE would drop those orders.
  // Rows go by order number, then by internal code when numbers repeat.
  return ExecutaRelatorio(
      pCds, " SELECT P.ped_cd_pedido AS CODIGOPEDIDO , P.ped_cd_numeropedido AS NUMEROPEDIDO , N.nfe_cd_nfe AS CODNFE , "
            "N.nfe_cd_numeronfe AS NUMERONFE , N.nfe_ds_chaveacesso AS CHAVEACESSO , N.nfe_fl_status AS STATUS FROM "
            "romaneio_pedido RP INNER JOIN pedido P ON P.ped_cd_pedido = RP.rop_cd_pedido LEFT JOIN nfe N ON "
            "P.ped_cd_tipodocumento = 1 AND N.nfe_cd_nfe = P.ped_cd_coddocumento WHERE RP.rop_cd_romaneio = " +
                std::to_string(pRomaneio) + " ORDER BY 2 , 1 ");
}

// One row per order for checking the load, sorted by client, order number and issue date. It has
// no empty-filter check of its own, unlike ImprimirRomaneio.
bool TConsulta::ImprimirRomaneioConferencia(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView("SELECT NUMEROROMANEIO, CODIGO, NOMECLIENTE, NUMEROPEDIDO, NF, "
                                               "DATAEMISSAO, VALOR, PESO, NOMEVENDEDOR, NOMEROTA, NOMEMOTORISTA FROM "
                                               "IMPRESSAOROMANEIOCONFERENCIA",
                                               false, caComFiltros) +
                                    " ORDER BY 3,4,6 ");
}

}  // namespace qv::reports
