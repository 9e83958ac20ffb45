/*
 * Declares the functions that each build one report definition, plus the call that turns them into
 * windows. A definition function takes no arguments and returns its ReportDef by value, so a
 * period chosen by the user cannot reach it as a parameter; the transport benchmark sets the dates
 * on the opened dialog instead. That benchmark also shows the order of use: mapping and
 * permissions first, then RegistraRelatorios, then the hub. A click on a hub button then opens the
 * dialog, a TForm_Rel_Declarativo found among the hub's children, and confirming it fills
 * cdsRelatorio and gives the hub its report viewer.
 */
#pragma once
// The report dialogs built from definitions: each definition, and the registration that makes
// them window classes the hub opens.
#include "reports/framework/RelatorioDeclarativo.h"

namespace qv::reports {

// In the test load VinteMilTurnos, date and shift number do not identify a shift: the date follows
// i % 31 and the shift i % 3 + 1, so the pair repeats every 93 rows. Closings and conferences are
// tied to a shift by cai_cd_caixa.
ReportDef DefRelFechamentoCaixa();
ReportDef DefRelGrupoPorPedido();
ReportDef DefRelEstoqueReserva();
ReportDef DefRelEstoqueReservaPorPedido();
ReportDef DefRelVariacaoCustoEntrada();
ReportDef DefRelUltimaAlteracaoPrecoProduto();
ReportDef DefRelRelacaoProdutoMarkup();
ReportDef DefRelPedidoCompra();
ReportDef DefRelPosicaoEstoque();
ReportDef DefRelRelacaoValorMercadoriaPrecoVenda();
ReportDef DefRelRelacaoProdutos();
ReportDef DefRelTabelaPrecoProduto();
ReportDef DefRelProdutosNaoVendidos();
ReportDef DefRelProdutoCompostoInsumo();
ReportDef DefRelProdutoDuplicado();
// VinteMilTitulosPagar picks the supplier by i % 200 + 1, so its 20,000 titles of 1,00 fall
// evenly: 100 titles, or 100,00, per supplier.
ReportDef DefRelTitulosPagar();
ReportDef DefRelTitulosPagarEmpresas();
ReportDef DefRelRelacaoFuncionario();
ReportDef DefRelDadosPessoaDocumentoFiscal();
ReportDef DefRelCartoesReceber();
ReportDef DefRelChequesPagar();
ReportDef DefRelRelacaoContasReceberPorVendedor();
ReportDef DefRelReposicaoEstoque();
ReportDef DefRelEstoque();
ReportDef DefRelContagemEstoque();
ReportDef DefRelMovimentacaoRemessa();
ReportDef DefRelMovimentacaoLote();
ReportDef DefRelSaldoProdutoPedidoCompra();
ReportDef DefRelTitulosReceber();
ReportDef DefRelClienteCobranca();
ReportDef DefRelChequesReceber();
ReportDef DefRelMensalidades();
ReportDef DefRelAnuidade();
ReportDef DefRelFormaPagamentoPorPedido();
ReportDef DefRelFormaPagamentoPorFuncionario();
ReportDef DefRelVendasTicketMedio();
ReportDef DefRelProdutoGradePorPedido();
// DuzentosMilItensPedido spreads its lines evenly over 1,000 products, 200 lines each. Every
// product therefore sells 200,00 at a cost of 80,00, and a ranking by value over that load is one
// large tie.
ReportDef DefRelCurvaAbcProduto();
ReportDef DefRelCurvaAbcClientes();
ReportDef DefRelQuantidadeMediaVendas();
ReportDef DefRelRelacaoPedidoCustoLucro();
ReportDef DefRelRelacaoOrcamentoCustoLucro();
ReportDef DefRelCustoLucratividade();
ReportDef DefRelRelacaoVendasPisCofins();
ReportDef DefRelCurvaAbcMesa();
ReportDef DefRelCurvaAbcGarcom();
ReportDef DefRelItensPorAtendimento();
ReportDef DefRelPedidoRecebidoCompleto();
ReportDef DefRelMovimentoCaixa();
ReportDef DefRelMovimentoPlanoConta();
ReportDef DefRelResultadoEconomico();
ReportDef DefRelDRE();
ReportDef DefRelRendimentosFuturos();
ReportDef DefRelSangriaSuprimentoDespesa();
ReportDef DefRelFuncionarioDespesa();
ReportDef DefRelComissao();
ReportDef DefRelBalancete();
ReportDef DefRelRelacaoVendasPorFabricante();
ReportDef DefRelPedidoCartao();
ReportDef DefRelPedidoPorDia();
ReportDef DefRelProdutoPorPedido();
ReportDef DefRelPedidoPorPeriodo();
ReportDef DefRelOrcamentoPrazo();
ReportDef DefRelOrcamento();
ReportDef DefRelPreVenda();
ReportDef DefRelRelacaoContribuicao();
ReportDef DefRelItensCanceladoPedido();
ReportDef DefRelItemCanceladoMesa();
ReportDef DefRelPedidoMesaTicketMedio();
ReportDef DefRelPedidoPorMesa();
ReportDef DefRelRegistro1400();
ReportDef DefRelRegistroModeloP3();
ReportDef DefRelRelacaoCompraVendaPisCofinsIcms();
ReportDef DefRelApuracaoIbsCbs();
ReportDef DefRelRelacaoVendaMonofasicoNaoMonofasico();
ReportDef DefRelCompraProdutoFornecedor();
ReportDef DefRelCompraProdutoPeriodo();
ReportDef DefRelNFePorEstado();
ReportDef DefRelProdutoDevolvidoVendedor();
ReportDef DefRelPedidoNfceDataEmissao();
ReportDef DefRelConsignacao();
ReportDef DefRelConsignacaoFormaPagamento();
ReportDef DefRelConsignacaoReserva();
ReportDef DefRelRelacaoPecasPorLocacao();
ReportDef DefRelProdutosNaoLocados();
ReportDef DefRelConsignacaoAluguelRoupaPorEvento();
ReportDef DefRelRelacaoOrdemServico();
ReportDef DefRelFormaPagamentoPorOS();
ReportDef DefRelRelacaoProdutosOrdemServico();
ReportDef DefRelRelacaoServicosOrdemServico();
ReportDef DefRelRelacaoCustoLucroOrdemServico();
ReportDef DefRelProximasTrocasOs();
ReportDef DefRelVendasPorGarcom();
ReportDef DefRelProdutoPorDocumentoFiscal();
ReportDef DefRelRelacaoProdutosGradeNfe();
ReportDef DefRelRelacaoVendasInsumo();
// Rendered by the maker's web API.
ReportDef DefRelRelacaoAniversariante();
ReportDef DefRelCreditoCliente();
ReportDef DefRelRelacaoCarteirasDigitais();
ReportDef DefRelRelacaoCliente();
// This name and DefPedidosUltimos3Meses lack the Rel that the other definitions carry after Def,
// so a search for DefRel misses both.
ReportDef DefClienteNaoRetornaram();
ReportDef DefRelDevolucoesPorVendedor();
ReportDef DefPedidosUltimos3Meses();
ReportDef DefRelUltimasCompras();
ReportDef DefRelSatCfe();
ReportDef DefRelCTeOS();
ReportDef DefRelRelacaoNfe();
ReportDef DefRelRelacaoNfce();
ReportDef DefRelRelacaoEntradaNotas();
ReportDef DefRelSaidaNotaInformacaoCfop();
ReportDef DefRelEntradaNotaInformacaoCfop();
ReportDef DefRelFormaPagamentoPorNotaEntrada();
ReportDef DefRelFormaPagamentoPorDocumentoFiscal();
// The fleet.
ReportDef DefRelRelacaoVeiculos();
ReportDef DefRelManutencaoVeiculo();
ReportDef DefRelRelacaoAbastecimento();
ReportDef DefRelRelacaoPneus();
ReportDef DefRelManutencaoPneuVeiculo();
ReportDef DefRelControleViagensPorMotorista();
ReportDef DefRelControleViagensSintetico();
ReportDef DefRelControleViagensAnalitico();
ReportDef DefRelQuantidadeCargaPorMotorista();
ReportDef DefRelRelacaoProdutoPerigoso();
// Transport and service documents.
ReportDef DefRelRelacaoCte();
ReportDef DefRelCteVinculadoMdfe();
ReportDef DefRelCteUfOrigemDestino();
ReportDef DefRelQuantCargaPorRemetente();
ReportDef DefRelMdfe();
// The transport benchmark expects one row per CT-e. It puts ten on each manifest by (number - 1) /
// 10 + 1, so CT-e 11 goes to manifest 2, and 2,000 manifests must yield exactly 20,000 rows. Each
// manifest has one driver and one vehicle, so these add no rows. The benchmark reaches the button,
// dialog, date fields and confirm button by object name, so renaming one means changing it there
// too.
ReportDef DefRelRastreabilidadeDocMdfe();
ReportDef DefRelRelacaoNFS();
ReportDef DefRelNotaServicoEntrada();
ReportDef DefRelTransferenciaMercadoriaNfe();
ReportDef DefRelVendasProdutoPromocional();
ReportDef DefRelDocumentoFiscalStatus();
ReportDef DefRelVendasPorHorario();
ReportDef DefRelResumoSintegra();
ReportDef DefRelPedidoPorVendedor();
ReportDef DefRelGiroDeVenda();
// The maker's head-office CNPJ (a setting; empty: no company is the head office). With key 1 it
// reads the CT-e of the test environment.
void SetCnpjMatrizFabricante(std::string cnpj);

// Registers every definition (idempotent).
void RegistraRelatorios();

}  // namespace qv::reports
