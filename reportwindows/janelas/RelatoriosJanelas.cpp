#include "reportwindows/janelas/RelatoriosJanelas.h"

namespace qv::reports {

void RegistraRelatorios() {
  for (auto def : {DefRelFechamentoCaixa, DefRelGrupoPorPedido, DefRelEstoqueReserva, DefRelEstoqueReservaPorPedido,
                   DefRelVariacaoCustoEntrada, DefRelUltimaAlteracaoPrecoProduto, DefRelRelacaoProdutoMarkup,
                   DefRelPedidoCompra, DefRelPosicaoEstoque, DefRelReposicaoEstoque, DefRelEstoque, DefRelContagemEstoque,
                   DefRelRelacaoAniversariante, DefRelCreditoCliente, DefRelRelacaoCarteirasDigitais,
                   DefRelRelacaoCliente, DefClienteNaoRetornaram, DefRelDevolucoesPorVendedor,
                   DefPedidosUltimos3Meses, DefRelUltimasCompras, DefRelSatCfe, DefRelCTeOS,
                   DefRelRelacaoValorMercadoriaPrecoVenda, DefRelRelacaoProdutos,
                   DefRelTabelaPrecoProduto, DefRelProdutosNaoVendidos, DefRelProdutoCompostoInsumo,
                   DefRelProdutoDuplicado})
    TRegistroRelatorios::Registra(def());
  for (auto def : {DefRelTitulosPagar, DefRelTitulosPagarEmpresas, DefRelRelacaoFuncionario,
                   DefRelDadosPessoaDocumentoFiscal, DefRelCartoesReceber, DefRelChequesPagar,
                   DefRelRelacaoContasReceberPorVendedor})
    TRegistroRelatorios::Registra(def());
  for (auto def : {DefRelMovimentacaoRemessa, DefRelMovimentacaoLote, DefRelSaldoProdutoPedidoCompra})
    TRegistroRelatorios::Registra(def());
  for (auto def : {DefRelTitulosReceber, DefRelClienteCobranca, DefRelChequesReceber, DefRelMensalidades,
                   DefRelAnuidade}) TRegistroRelatorios::Registra(def());
  for (auto def : {DefRelFormaPagamentoPorPedido, DefRelFormaPagamentoPorFuncionario, DefRelVendasTicketMedio})
    TRegistroRelatorios::Registra(def());
  TRegistroRelatorios::Registra(DefRelProdutoGradePorPedido());
  TRegistroRelatorios::Registra(DefRelCurvaAbcProduto());
  TRegistroRelatorios::Registra(DefRelCurvaAbcClientes());
  TRegistroRelatorios::Registra(DefRelQuantidadeMediaVendas());
  TRegistroRelatorios::Registra(DefRelRelacaoPedidoCustoLucro());
  TRegistroRelatorios::Registra(DefRelRelacaoOrcamentoCustoLucro());
  TRegistroRelatorios::Registra(DefRelCustoLucratividade());
  TRegistroRelatorios::Registra(DefRelRelacaoVendasPisCofins());
  TRegistroRelatorios::Registra(DefRelCurvaAbcMesa());
  TRegistroRelatorios::Registra(DefRelCurvaAbcGarcom());
  TRegistroRelatorios::Registra(DefRelItensPorAtendimento());
  TRegistroRelatorios::Registra(DefRelPedidoRecebidoCompleto());
  for (auto def : {DefRelMovimentoCaixa, DefRelMovimentoPlanoConta, DefRelResultadoEconomico, DefRelDRE,
                   DefRelRendimentosFuturos, DefRelSangriaSuprimentoDespesa,
                   DefRelFuncionarioDespesa, DefRelComissao}) TRegistroRelatorios::Registra(def());
  TRegistroRelatorios::Registra(DefRelRelacaoVendasPorFabricante());
  TRegistroRelatorios::Registra(DefRelPedidoCartao());
  TRegistroRelatorios::Registra(DefRelPedidoPorDia());
  TRegistroRelatorios::Registra(DefRelProdutoPorPedido());
  TRegistroRelatorios::Registra(DefRelBalancete());
  TRegistroRelatorios::Registra(DefRelPedidoPorPeriodo());
  TRegistroRelatorios::Registra(DefRelOrcamentoPrazo());
  TRegistroRelatorios::Registra(DefRelOrcamento());
  TRegistroRelatorios::Registra(DefRelPreVenda());
  TRegistroRelatorios::Registra(DefRelRelacaoContribuicao());
  TRegistroRelatorios::Registra(DefRelItensCanceladoPedido());
  TRegistroRelatorios::Registra(DefRelItemCanceladoMesa());
  TRegistroRelatorios::Registra(DefRelPedidoMesaTicketMedio());
  for (auto def : {DefRelRegistro1400, DefRelRegistroModeloP3, DefRelRelacaoCompraVendaPisCofinsIcms,
                   DefRelRelacaoVendaMonofasicoNaoMonofasico, DefRelCompraProdutoFornecedor, DefRelCompraProdutoPeriodo,
                   DefRelNFePorEstado, DefRelProdutoDevolvidoVendedor, DefRelPedidoNfceDataEmissao})
    TRegistroRelatorios::Registra(def());
  TRegistroRelatorios::Registra(DefRelRelacaoNfe());
  TRegistroRelatorios::Registra(DefRelRelacaoNfce());
  TRegistroRelatorios::Registra(DefRelRelacaoEntradaNotas());
  TRegistroRelatorios::Registra(DefRelSaidaNotaInformacaoCfop());
  TRegistroRelatorios::Registra(DefRelEntradaNotaInformacaoCfop());
  TRegistroRelatorios::Registra(DefRelFormaPagamentoPorNotaEntrada());
  TRegistroRelatorios::Registra(DefRelFormaPagamentoPorDocumentoFiscal());
  TRegistroRelatorios::Registra(DefRelPedidoPorMesa());
  for (auto def : {DefRelRelacaoVeiculos, DefRelManutencaoVeiculo, DefRelRelacaoAbastecimento, DefRelRelacaoPneus,
                   DefRelManutencaoPneuVeiculo, DefRelControleViagensPorMotorista, DefRelControleViagensSintetico,
                   DefRelControleViagensAnalitico, DefRelQuantidadeCargaPorMotorista, DefRelRelacaoProdutoPerigoso})
    TRegistroRelatorios::Registra(def());
  for (auto def : {DefRelRelacaoCte, DefRelCteVinculadoMdfe, DefRelCteUfOrigemDestino, DefRelQuantCargaPorRemetente,
                   DefRelMdfe, DefRelRastreabilidadeDocMdfe, DefRelRelacaoNFS, DefRelNotaServicoEntrada,
                   DefRelTransferenciaMercadoriaNfe, DefRelVendasProdutoPromocional, DefRelDocumentoFiscalStatus}) TRegistroRelatorios::Registra(def());
  for (auto def : {DefRelConsignacao, DefRelConsignacaoFormaPagamento, DefRelConsignacaoReserva,
                   DefRelRelacaoPecasPorLocacao, DefRelProdutosNaoLocados, DefRelConsignacaoAluguelRoupaPorEvento,
                   DefRelRelacaoOrdemServico, DefRelFormaPagamentoPorOS, DefRelRelacaoProdutosOrdemServico,
                   DefRelRelacaoServicosOrdemServico, DefRelRelacaoCustoLucroOrdemServico, DefRelProximasTrocasOs})
    TRegistroRelatorios::Registra(def());
  TRegistroRelatorios::Registra(DefRelVendasPorGarcom());
  TRegistroRelatorios::Registra(DefRelProdutoPorDocumentoFiscal());
  TRegistroRelatorios::Registra(DefRelRelacaoProdutosGradeNfe());
  TRegistroRelatorios::Registra(DefRelRelacaoVendasInsumo());
  TRegistroRelatorios::Registra(DefRelVendasPorHorario());
  TRegistroRelatorios::Registra(DefRelResumoSintegra());
  TRegistroRelatorios::Registra(DefRelPedidoPorVendedor());
  TRegistroRelatorios::Registra(DefRelGiroDeVenda());
}

}  // namespace qv::reports
