// Members of the query catalogue behind the NF-e and CT-e windows: their lists, and the stock closing that
// bounds which notes may still be sent or cancelled.

#include "reports/Consulta.h"

#include "core/base/Erros.h"
#include "core/data/ClasseDeCima.h"
#include "core/data/GatewaySQL.h"
#include "platform/data/DataSet.h"
#include "reports/ConsultaInterno.h"
#include "reports/PapeisConsulta.h"
#include "platform/text/Inteiro.h"

namespace qv::reports {

using namespace qv::core;
using namespace interno;

// The recipient's name is matched without regard to case.
namespace {
constexpr const char* kPesquisaNFe =
    " SELECT CODIGO, NUMERO, SERIE, NOMEDESTINATARIO, DATAHORAEMISAO, VALORTOTAL, STATUS, TIPONFE, CODEMPRESA, "
    "AMBIENTE, CHAVEACESSO, CHAVENFEREFERENCIADA, NFEVIAPEDIDO, NFEVIAORDEMSERVICO, NFEVIAPRODUTOPERDA, "
    "NFEVIACONSIGNACAO, NFEVIAPRODUTODEVOLUCAO, NUMEROORDEMSERVICO FROM PESQUISANFE ";
}  // namespace

bool TConsulta::pesquisaNFE(qv::data::DataSet& pCds) {
  SetCamposDaConsulta({});
  return ExecutaRelatorio(pCds, ComFiltrosView(kPesquisaNFe, false, caComFiltros) + " ORDER BY NUMERO, CODIGO");
}

TConsulta::TTotalPesquisa TConsulta::PaginaNFe(qv::data::DataSet& pCds, int pLimite,
                                               qv::core::PosicaoPagina& pPosicao) {
  SetCamposDaConsulta({});
  return ExecutaPagina(pCds, ComFiltrosView(kPesquisaNFe, false, caComFiltros), {"NUMERO", "CODIGO"}, pLimite,
                       pPosicao);
}

namespace {
constexpr const char* kPesquisaCTe =
    " SELECT CODIGO, SERIE, NUMERO, NOMEREMETENTE, NOMEDESTINATARIO, DATAHORAEMISAO, VALORFRETE, TIPOCTE, STATUS, "
    "FATURADO, CODEMPRESA, AMBIENTE, CHAVE, CHAVECTEANULACAO, CHAVECTEVINCULADO, NUMEROCTESUBSTITUTO "
    "FROM PESQUISACTE ";
}  // namespace

bool TConsulta::pesquisaCTE(qv::data::DataSet& pCds) {
  SetCamposDaConsulta({});
  return ExecutaRelatorio(pCds, ComFiltrosView(kPesquisaCTe, false, caComFiltros) + " ORDER BY SERIE, NUMERO, CODIGO");
}

TConsulta::TTotalPesquisa TConsulta::PaginaCTe(qv::data::DataSet& pCds, int pLimite, qv::core::PosicaoPagina& pPosicao) {
  SetCamposDaConsulta({});
  return ExecutaPagina(pCds, ComFiltrosView(kPesquisaCTe, false, caComFiltros), {"SERIE", "NUMERO", "CODIGO"},
                       pLimite, pPosicao);
}

Date TConsulta::GetUltimoFechamento() {
  // Asked at each note of a send: followed for the action. ISO text (the session's DateStyle is ISO).
  const auto f = TClasseDeCima<PapelFechamentoEstoque>::Cria();
  const std::string texto = GatewaySQL().ValorDaAcao(
      "estoque_fechamento:" + Empresa(),
      f->ConverteClasseToSQL(" SELECT coalesce(MAX( TFechamentoEstoque.DATA )::date::text, '') FROM TFechamentoEstoque "
                            "WHERE TFechamentoEstoque.CODEMPRESA = " + Empresa() + " "),
      PapelFechamentoEstoque::kClasse);
  return texto.empty() ? Date() : Date::Parse(texto).value_or(Date());
}

void TConsulta::ProdutoEstoqueNfe(std::int64_t pCodigoNfe) {
  qv::data::DataSet ds;
  LeProdutoEstoqueNfe(pCodigoNfe, ds);
  RecusaProdutoEstoqueNfe(ds);
}

void TConsulta::LeProdutoEstoqueNfe(std::int64_t pCodigoNfe, qv::data::DataSet& ds) {
  ds.Close();
  ds.ClearFieldDefs();
  ds.AddFieldDef("CODIGOPRODUTO", ftInteger);
  ds.AddFieldDef("CODIGOLOCALESTOQUE", ftInteger);
  ds.AddFieldDef("NOMELOCALESTOQUE", ftString, 100);
  ds.AddFieldDef("QUANTIDADE", ftFloat);
  ds.CreateDataSet();
  GatewaySQL().Consulta("SELECT codigoproduto, codigolocalestoque, nomelocalestoque, quantidade FROM consultaestoquenfe(" +
                            std::to_string(pCodigoNfe) + ")",
                        DestinoSQL(ds), "TNFe");
}

void TConsulta::RecusaProdutoEstoqueNfe(qv::data::DataSet& ds) {
  if (!ds.Active() || ds.IsEmpty()) return;
  std::string msg = "Nota não pode ser emitida, pois estoque ficará negativo";
  int linhas = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    if (++linhas > 5) {
      msg += "\n...";
      break;
    }
    msg += "\nProduto: " + ds.FieldByName("CODIGOPRODUTO").AsString() + " Local: " +
           ds.FieldByName("NOMELOCALESTOQUE").AsString() + " Quantidade: " + ds.FieldByName("QUANTIDADE").AsString();
  }
  throw AppError(msg);
}

bool TConsulta::ImprimeVariosCanhotoNFe(qv::data::DataSet& pCds) {
  SetCamposDaConsulta({});
  SetFiltroView("CODEMPRESA", ftInteger, tcIgual,
                Variant(qv::text::InteiroCampo<std::int64_t>(Empresa(), "CODEMPRESA")), {}, true);
  return ExecutaRelatorio(pCds, ComFiltrosView(" SELECT RECEBEMOSRAZAO, RECEBEMOSFANTASIA, DADOSNFE, NUMERONFE, SERIENFE "
                                               "FROM IMPRESSAOCANHOTONFE ",
                                               false, caComFiltros) +
                                    " ORDER BY NUMERONFE");
}

// The newest entry wins (the same day: the invoice registered last): the withheld ST of the
// goods' latest purchase is what the sale carries forward, not that of the first one ever made.
// Only the logged company's own purchases count: products are shared by the network, and a sister
// company's purchase values are not this company's.
bool TConsulta::PesquisarDadosNotaEntradaCalculaIcmsStRetido(std::int64_t pCodProduto, qv::data::DataSet& pCds) {
  SetCamposDaConsulta({});
  return ExecutaRelatorio(
      pCds, ConverteClasseToSQL(
                " SELECT TNotaEntradaItem.CODIGO , TNotaEntrada.DATAENTRADA , TNotaEntrada.CODIGO AS CODNF , "
                "TNotaEntradaItem.VALORBCICMSSTRETIDO , TNotaEntradaItem.PERCENTUALST , "
                "TNotaEntradaItem.VALORICMSSUBSTITUTO , TNotaEntradaItem.VALORICMSSTRETIDO , "
                "TNotaEntradaItem.VALORBCICMSSTRETIDODEST , TNotaEntradaItem.VALORICMSSTRETIDODEST , "
                "TNotaEntradaItem.QUANTIDADEENTRADA FROM TNotaEntradaItem INNER JOIN TNotaEntrada ON "
                "TNotaEntrada.CODIGO = TNotaEntradaItem.CODIGONF WHERE TNotaEntradaItem.CODPRODUTO = " +
                std::to_string(pCodProduto) + " AND TNotaEntrada.CODEMPRESA = " + Empresa() +
                " AND TNotaEntradaItem.VALORBCICMSSTRETIDO > 0 ORDER BY TNotaEntrada.DATAENTRADA DESC , "
                "TNotaEntrada.CODIGO DESC LIMIT 1 "));
}

}  // namespace qv::reports
