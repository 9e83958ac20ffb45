/*
 * Hands the report room to the application: its ribbon buttons, the rights of its windows and the
 * definition of each report. Two constant tables hold the buttons and the rights, and
 * RegistraRelatorios passes them on before it builds the definitions one by one and gives them to
 * TRegistroRelatorios. The rights form sixteen groups, 401 to 416, each opening with a "Consultar"
 * entry as item 1. The other 138 entries are windows, as many as the definitions registered here,
 * so a new report needs both a right and a registration.
 */
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include "app/principal/ComandosPrincipal.h"
#include "app/permissao/CatalogoPermissao.h"
namespace qv::reports {

namespace {

// This room's buttons on the main window's ribbon, each at its place among every room's buttons.
constexpr qv::app::TComandoPrincipal kComandosDaSala[] = {
    {890, "tabRelatorio", "Salvar", "Exportar PDF", 0, qv::app::TAcaoComando::AcaoRelatorio, nullptr, qv::reports::arExportPDF, nullptr, "btn_arExportPDF"},
    {900, "tabRelatorio", "Salvar", "Exportar Excel", 0, qv::app::TAcaoComando::AcaoRelatorio, nullptr, qv::reports::arExportXLS, nullptr, "btn_arExportXLS"},
    {910, "tabRelatorio", "Salvar", "Exportar CSV", 0, qv::app::TAcaoComando::AcaoRelatorio, nullptr, qv::reports::arExportCSV, nullptr, "btn_arExportCSV"},
    {920, "tabRelatorio", "Salvar", "Imprimir", 0, qv::app::TAcaoComando::AcaoRelatorio, nullptr, qv::reports::arPrint, nullptr, "btn_arPrint"},
    {930, "tabRelatorio", "Opções", "Aumentar Zoom", 0, qv::app::TAcaoComando::AcaoRelatorio, nullptr, qv::reports::arZommIn, nullptr, "btn_arZommIn"},
    {940, "tabRelatorio", "Opções", "Diminuir Zoom", 0, qv::app::TAcaoComando::AcaoRelatorio, nullptr, qv::reports::arZommOut, nullptr, "btn_arZommOut"},
    {950, "tabRelatorio", "Opções", "Primeira Página", 0, qv::app::TAcaoComando::AcaoRelatorio, nullptr, qv::reports::arFirstPage, nullptr, "btn_arFirstPage"},
    {960, "tabRelatorio", "Opções", "Página Anterior", 0, qv::app::TAcaoComando::AcaoRelatorio, nullptr, qv::reports::arPriorPage, nullptr, "btn_arPriorPage"},
    {970, "tabRelatorio", "Opções", "Página Seguinte", 0, qv::app::TAcaoComando::AcaoRelatorio, nullptr, qv::reports::arNext, nullptr, "btn_arNext"},
    {980, "tabRelatorio", "Opções", "Última Página", 0, qv::app::TAcaoComando::AcaoRelatorio, nullptr, qv::reports::arLastPage, nullptr, "btn_arLastPage"},
};

// The rights of this room's windows; their codes are what the server stores per user.
constexpr qv::app::EntradaCatalogo kPermissoesDaSala[] = {
    {"Relatórios", 401, "Aba de Pessoa", "dxNavBarRelatorioGroupPessoa", 1, "Consultar"},
    {"Relatórios", 401, "Aba de Pessoa", "Form_Rel_RelacaoAniversariante", 2, "Relação de Aniversariantes"},
    {"Relatórios", 401, "Aba de Pessoa", "Form_Rel_RelacaoCliente", 3, "Relação de Clientes"},
    {"Relatórios", 401, "Aba de Pessoa", "Form_Rel_RelacaoFuncionario", 4, "Relação de Funcionário"},
    {"Relatórios", 401, "Aba de Pessoa", "Form_Rel_DadosPessoa_DocumentoFiscal", 5, "Dados Pessoais para documentos fiscais"},
    {"Relatórios", 401, "Aba de Pessoa", "Form_Rel_CreditoCliente", 6, "Crédito Cliente"},
    {"Relatórios", 401, "Aba de Pessoa", "Form_Cliente_nao_retornaram", 7, "Relação Clientes que não retornaram"},
    {"Relatórios", 402, "Aba de Conta", "dxNavBarRelatorioGroupConta", 1, "Consultar"},
    {"Relatórios", 402, "Aba de Conta", "Form_Rel_ChequesReceber", 2, "Cheques a Receber"},
    {"Relatórios", 402, "Aba de Conta", "Form_Rel_CartoesReceber", 3, "Cartões a Receber"},
    {"Relatórios", 402, "Aba de Conta", "Form_Rel_TitulosPagar", 4, "Títulos a Pagar"},
    {"Relatórios", 402, "Aba de Conta", "Form_Rel_TitulosReceber", 5, "Títulos a Receber"},
    {"Relatórios", 402, "Aba de Conta", "Form_Rel_Mensalidades", 6, "Mensalidade Gerada"},
    {"Relatórios", 402, "Aba de Conta", "Form_Rel_ChequesPagar", 7, "Relação de Cheques a Pagar"},
    {"Relatórios", 402, "Aba de Conta", "Form_Rel_Anuidade", 8, "Relação de Anuidade"},
    {"Relatórios", 402, "Aba de Conta", "Form_Rel_TitulosPagarEmpresas", 9, "Títulos a Pagar por Empresas"},
    {"Relatórios", 403, "Aba de Financeiro", "dxNavBarRelatorioGroupFinanceiro", 1, "Consultar"},
    {"Relatórios", 403, "Aba de Financeiro", "Form_Rel_FluxoDeCaixa", 2, "Balancete Analítico/Sintético"},
    {"Relatórios", 403, "Aba de Financeiro", "Form_Rel_MovimentoCaixa", 3, "Movimento de Caixa"},
    {"Relatórios", 403, "Aba de Financeiro", "Form_Rel_MovimentoPlanoConta", 4, "Movimento Plano de Conta"},
    {"Relatórios", 403, "Aba de Financeiro", "Form_Rel_FechamentoCaixa", 5, "Relação Caixa Consolidado"},
    {"Relatórios", 403, "Aba de Financeiro", "Form_Rel_Comissao", 6, "Relação de Comissão"},
    {"Relatórios", 403, "Aba de Financeiro", "Form_Rel_Cliente_Cobranca", 7, "Relação de Cliente Cobrança"},
    {"Relatórios", 403, "Aba de Financeiro", "Form_Rel_RendimentosFuturos", 8, "Relação de Rendimentos Futuros"},
    {"Relatórios", 403, "Aba de Financeiro", "Form_Rel_DRE", 9, "Demonstrativo Resultado (DRe)"},
    {"Relatórios", 403, "Aba de Financeiro", "Form_Rel_Resultado_Economico", 10, "Resultado Econômico"},
    {"Relatórios", 403, "Aba de Financeiro", "Form_Rel_Funcionario_Despesa", 11, "Relação Funcionário Despesas"},
    {"Relatórios", 403, "Aba de Financeiro", "Form_Rel_SangriaSuprimentoDespesa", 12, "Relação Sangria, Suprimento e Despesa"},
    {"Relatórios", 403, "Aba de Financeiro", "Form_Rel_RelacaoCarteirasDigitais", 13, "Relação Carteiras Digitais"},
    {"Relatórios", 403, "Aba de Financeiro", "Form_Rel_Relacao_ContasReceberPorVendedor", 14, "Relação Contas Receber Por Vendedor"},
    {"Relatórios", 404, "Aba de Produto", "dxNavBarRelatorioGroupProduto", 1, "Consultar"},
    {"Relatórios", 404, "Aba de Produto", "Form_Rel_RelacaoProdutos", 2, "Relação de Produtos"},
    {"Relatórios", 404, "Aba de Produto", "Form_Rel_Estoque", 3, "Relação de Estoque"},
    {"Relatórios", 404, "Aba de Produto", "Form_Rel_TabelaPrecoProduto", 4, "Relação de Tabela de Preços Produtos"},
    {"Relatórios", 404, "Aba de Produto", "Form_Rel_RelacaoEstoqueReserva", 5, "Relação Estoque Reserva"},
    {"Relatórios", 404, "Aba de Produto", "Form_Rel_PosicaoEstoque", 6, "Posição de Estoque"},
    {"Relatórios", 404, "Aba de Produto", "Form_Rel_RelacaoProdutoMarkup", 7, "Relação de Produtos Markup"},
    {"Relatórios", 404, "Aba de Produto", "Form_Rel_ProdutosNaoVendidos", 8, "Relação de Produtos Não Vendidos"},
    {"Relatórios", 404, "Aba de Produto", "Form_Relacao_Movimentacao_Remessa", 9, "Relação Movimentação Remessa"},
    {"Relatórios", 404, "Aba de Produto", "Form_Rel_ProdutoCompostoInsumo", 10, "Relação Composto x Insumo"},
    {"Relatórios", 404, "Aba de Produto", "Form_Rel_Relacao_EstoqueReservaPorPedido", 11, "Relação Estoque Reserva Por Pedido"},
    {"Relatórios", 404, "Aba de Produto", "Form_Rel_Produto_Duplicado", 12, "Relação de Produto Duplicado"},
    {"Relatórios", 404, "Aba de Produto", "Form_Rel_Movimentacao_Lote", 13, "Movimentação de Lote"},
    {"Relatórios", 404, "Aba de Produto", "Form_Rel_Variacao_Custo_Entrada", 14, "Variação do Custo na Entrada de Notas"},
    {"Relatórios", 404, "Aba de Produto", "Form_Rel_Ultima_Alteracao_Preco_Produto", 15, "Última Alteração de Preço do Produto"},
    {"Relatórios", 404, "Aba de Produto", "Form_Rel_RelacaoReposicaoEstoque", 16, "Relação Reposição de Estoque"},
    {"Relatórios", 404, "Aba de Produto", "Form_Rel_RelacaoValorMercadoriaPrecoVenda", 17, "Valor Mercadoria Pelo Preço de Venda"},
    {"Relatórios", 404, "Aba de Produto", "Form_Rel_Contagem_Estoque", 18, "Relação Contagem de Estoque"},
    {"Relatórios", 405, "Aba de Veículo", "dxNavBarRelatorioGroupMovimento", 1, "Consultar"},
    {"Relatórios", 405, "Aba de Veículo", "Form_Rel_RelacaoVeiculos", 2, "Relação de Veículos"},
    {"Relatórios", 405, "Aba de Veículo", "Form_Rel_ManutencaoVeiculo", 3, "Manutenção de Veículo"},
    {"Relatórios", 405, "Aba de Veículo", "Form_Rel_RelacaoAbastecimento", 4, "Relação de Abastecimento"},
    {"Relatórios", 405, "Aba de Veículo", "Form_Rel_Manutencao_Pneu_Veiculo", 5, "Manutenção de Pneu do Veículo"},
    {"Relatórios", 405, "Aba de Veículo", "Form_Rel_RelacaoPneus", 6, "Relação de Pneus"},
    {"Relatórios", 406, "Aba de Controle de Viagens", "dxNavBarRelatorioGroupControleViagens", 1, "Consultar"},
    {"Relatórios", 406, "Aba de Controle de Viagens", "Form_Rel_ControleViagensSintetico", 2, "Controle de Viagens Sintético"},
    {"Relatórios", 406, "Aba de Controle de Viagens", "Form_Rel_ControleViagensAnalitico", 3, "Controle de Viagens Analítico"},
    {"Relatórios", 406, "Aba de Controle de Viagens", "Form_Rel_RelacaoProdutoPerigoso", 4, "Relação de Produtos Perigosos"},
    {"Relatórios", 406, "Aba de Controle de Viagens", "Form_Rel_ControleViagensPorMotorista", 5, "Controle de Viagens Por Motorista"},
    {"Relatórios", 406, "Aba de Controle de Viagens", "Form_Rel_QuantidadeCargaPorMotorista", 6, "Relação de Quantidade de Carga por Motorista"},
    {"Relatórios", 407, "Aba de Fiscais", "dxNavBarRelatorioGroupFiscais", 1, "Consultar"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_RelacaoCte", 2, "Relação de CTe"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_RelacaoNfce", 3, "Relação de NFCe"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_QuantCargaPorRemetente", 4, "Quantidade De Carga Por Remetente"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_Registro_1400", 5, "Relação Registro 1400"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_RelacaoNfe", 6, "Relação de NFe"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_RelacaoEntradaNotas", 7, "Relação Entrada de Notas"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_CteVinculadoMdfe", 8, "Relação CTEs vinculados no MDFe"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_Compra_Produto_Fornecedor", 9, "Relação Compra Produtos Fornecedor"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_Relacao_Compra_Venda_Piscofins_Icms", 10, "Relação de Compra e Venda de PisCofins por ICMS"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_ResumoSintegra", 11, "Resumo do Sintegra"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_RegistroModeloP3", 12, "Registro Modelo P3"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_ProdutoPorDocumentoFiscal", 13, "Relação Produto Por Documento Fiscal"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_Relacao_Venda_MonofasicoNaoMonofasico", 14, "Relação Vendas Monofásico Não Monofásico"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_FormaPagamentoPorDocumentoFiscal", 15, "Forma Pagamento por Documentos Fiscais"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_DocumentoFiscalStatus", 16, "Relação Documentos Fiscais por Status"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_Compra_Produto_Periodo", 17, "Relação de Compra de Produto Por Período"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_Transferencia_Mercadoria_Nfe", 18, "Relação Transferência Mercadoria NF-e"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_RelacaoVendasInsumo", 19, "Relação Vendas Insumo"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_Produto_Devolvido_Vendedor", 20, "Relação Produto Devolvido Por Vendedor"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_Ultimas_Compras", 21, "Relação de Últimas Compras"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_Mdfe", 22, "Relação de Mdf-e"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_VendasProdutoPromocional", 23, "Relação de Vendas de Produto Promocional"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_RelacaoProdutosGradeNfe", 24, "Relação de produtos com grade em NFE"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_Cte_UF_Origem_Destino", 25, "Relação Cte Uf Origem Destino"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_NFe_Por_Estado", 26, "Relação NFe Por Estado"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_Rastreabilidade_Doc_Mdfe", 27, "Relação Rastreabilidade de Documento no MDf-e"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_FormaPagamentoPorNotaEntrada", 28, "Relação Forma Pagamento Por Nota Fiscal"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_RelacaoPedidoNfceDataEmissao", 29, "Relação Compara data Pedido com Nfce"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_Entrada_Nota_Informacao_Cfop", 30, "Relação Entrada de Notas Inf. Por Cfop"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_Saida_Nota_Informacao_Cfop", 31, "Relação Saída de Notas Inf. Por Cfop"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_SatCfe", 32, "Relação de SAT-CFe"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_CTeOS", 33, "Relação CT-e OS"},
    {"Relatórios", 407, "Aba de Fiscais", "Form_Rel_ApuracaoIbsCbs", 34, "Apuração do IBS e da CBS"},
    {"Relatórios", 408, "Aba de Pedido", "dxNavBarRelatorioGroupVendas", 1, "Consultar"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Rel_RelacaoVendasPisCofins", 2, "Relação de Vendas Pis Cofins"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Rel_CustoLucratividade", 3, "Custo Lucratividade"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Rel_PedidoPorPeriodo", 4, "Relação Pedido Por Período"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Rel_PedidoCartao", 5, "Relação Cartão Por Pedido"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Rel_ProdutoPorPedido", 6, "Relação Produtos Por Pedido"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Rel_CurvaAcbProdutoPedido", 7, "Curva Abc Produtos"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Rel_FormaPagamentoPorPedido", 8, "Forma Pagamento por Pedido"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Rel_VendasPorHorario", 9, "Vendas Por Horário"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Rel_VendasTicketMedio", 10, "Vendas Por Ticket Médio"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Rel_CurvaAcbPedidoPorMesa", 11, "Curva Abc Mesas"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Rel_GrupoPorPedido", 12, "Relação Total de Pedido por Grupo"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Rel_PedidoPorDia", 13, "Relação Total de Pedido Por Dia"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Rel_CurvaAbcClientes", 14, "Curva Abc Clientes"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Rel_PedidoPorVendedor", 15, "Relação Pedido Por Vendedor"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Rel_ItensCanceladoPedido", 16, "Relação Itens Cancelados"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Rel_ProdutoGradePorPedido", 17, "Relação Produtos Grade Por Pedido"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Rel_Pedido_Recebido_Completo", 18, "Relação Pedido Recebido Completo"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Rel_RelacaoVendasPorFabricante", 19, "Relação de Produtos Por Fabricante"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Rel_RelacaoPedidoCustoLucro", 20, "Relação Custo e Lucro de Pedido"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Rel_FormaPagamentoPorFuncionario", 21, "Relação Forma Pagamento Por Funcionário"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Rel_QuantidadeMediaVendas", 22, "Quantidade média de vendas"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Rel_Giro_de_Venda", 23, "Relação Giro de Venda"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Rel_Devolucoes_Por_Vendedor", 24, "Relação Devoluções por Vendedor"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Pedidos_Ultimos_3_Meses", 25, "Pedidos Por Produto Nos Últimos 3 Meses"},
    {"Relatórios", 408, "Aba de Pedido", "Form_Rel_ItensPorAtendimento", 26, "Itens Por Atendimento"},
    {"Relatórios", 409, "Aba de Serviço", "dxNavBarRelatorioServiço", 1, "Consultar"},
    {"Relatórios", 409, "Aba de Serviço", "Form_Rel_Relacao_NFS", 2, "Relação Nota Fiscal Serviço"},
    {"Relatórios", 409, "Aba de Serviço", "Form_Rel_NotaServicoEntrada", 3, "Entrada de Nota de Serviço"},
    {"Relatórios", 410, "Aba de Restaurante", "dxNavBarRelatorioGroupRestaurante", 1, "Consultar"},
    {"Relatórios", 410, "Aba de Restaurante", "Form_Rel_PedidoPorMesa", 2, "Relação de Pedido Por Mesa"},
    {"Relatórios", 410, "Aba de Restaurante", "Form_Rel_VendasPorGarcom", 3, "Relação de Vendas Por Garçom"},
    {"Relatórios", 410, "Aba de Restaurante", "Form_Rel_ItemCanceladoMesa", 4, "Itens Cancelados por Mesa"},
    {"Relatórios", 410, "Aba de Restaurante", "Form_Rel_Pedido_Mesa_Ticket_Medio", 5, "Relação Ticket Médio Por Mesa"},
    {"Relatórios", 410, "Aba de Restaurante", "Form_Rel_CurvaAbcGarcom", 6, "Curva ABC de Garçom"},
    {"Relatórios", 411, "Aba de Consignação", "dxNavBarRelatorioGroupConsignacao", 1, "Consultar"},
    {"Relatórios", 411, "Aba de Consignação", "Form_Rel_Consignacao", 2, "Relação de Consignação"},
    {"Relatórios", 411, "Aba de Consignação", "Form_Rel_Consignacao_FormaPagamento", 3, "Relação Consignação Forma de Pagamento"},
    {"Relatórios", 411, "Aba de Consignação", "Form_Rel_ConsignacaoReserva", 4, "Relação de Consignação Reserva"},
    {"Relatórios", 411, "Aba de Consignação", "Form_Rel_RelacaoPecasPorLocacao", 5, "Relação Peças por Locação"},
    {"Relatórios", 411, "Aba de Consignação", "Form_Rel_ProdutosNaoLocados", 6, "Relação Produtos Não Locados"},
    {"Relatórios", 411, "Aba de Consignação", "Form_Rel_Consignacao_AluguelRoupaPorEvento", 7, "Relação Aluguel de Roupa por Evento"},
    {"Relatórios", 412, "Aba de Igreja", "dxNavBarRelatorioIgreja", 1, "Consultar"},
    {"Relatórios", 412, "Aba de Igreja", "Form_Rel_Relacao_Contribuicao_Igreja", 2, "Relação de Contribuição"},
    {"Relatórios", 413, "Aba de Ordem de Serviço", "dxNavBarRelatorioOrdemServico", 1, "Consultar"},
    {"Relatórios", 413, "Aba de Ordem de Serviço", "Form_Rel_ProximasTrocas_Os", 2, "Relação de Próxima Troca"},
    {"Relatórios", 413, "Aba de Ordem de Serviço", "Form_Rel_Relacao_OrdemServico", 3, "Relação Ordem de Serviço"},
    {"Relatórios", 413, "Aba de Ordem de Serviço", "Form_Rel_FormaPagamentoPorOS", 4, "Forma Pagamento por Ordem de Serviço"},
    {"Relatórios", 413, "Aba de Ordem de Serviço", "Form_Rel_RelacaoProdutosOrdemServico", 5, "Relação de Produto pela Ordem de Serviço"},
    {"Relatórios", 413, "Aba de Ordem de Serviço", "Form_Rel_RelacaoServicosOrdemServico", 6, "Relação de Serviços Pela Ordem de Serviço"},
    {"Relatórios", 413, "Aba de Ordem de Serviço", "Form_Rel_Relacao_Custo_Lucro_OrdemServico", 7, "Relação Custo e Lucro de Ordem de Serviço"},
    {"Relatórios", 414, "Aba de Orçamento", "dxNavBarRelatorioOrcamento", 1, "Consultar"},
    {"Relatórios", 414, "Aba de Orçamento", "Form_Rel_Orcamento_Prazo", 2, "Relação Orçamento por prazo"},
    {"Relatórios", 414, "Aba de Orçamento", "Form_Rel_Orcamento", 3, "Relação de Orçamento"},
    {"Relatórios", 414, "Aba de Orçamento", "Form_Rel_RelacaoOrcamentoCustoLucro", 4, "Relação Custo e Lucro de Orçamento"},
    {"Relatórios", 415, "Aba de Pedido de Compra", "dxNavBarRelatorioPedidoCompra", 1, "Consultar"},
    {"Relatórios", 415, "Aba de Pedido de Compra", "Form_Rel_PedidoCompra", 2, "Relação Pedido de Compra"},
    {"Relatórios", 415, "Aba de Pedido de Compra", "Form_Rel_SaldoProduto_PedidoCompra", 3, "Relação Produto Saldo Mais Pedido Compra"},
    {"Relatórios", 416, "Aba de Pré Venda", "dxNavBarRelatorioGrouPreVenda", 1, "Consultar"},
    {"Relatórios", 416, "Aba de Pré Venda", "Form_Rel_PreVenda", 2, "Relação Pré Venda"},
};

}  // namespace

// Registers everything in one pass and keeps no mark of having run, so a second call would hand
// over the buttons, the rights and all the definitions again. Nothing here checks for duplicates
// either: a definition listed twice is registered twice.
void RegistraRelatorios() {
  // The ten entries are numbered from 890 to 980 in steps of ten, so a button can go between two
  // neighbours, say at 895, without renumbering the others. All of them are on "tabRelatorio",
  // four under "Salvar" and six under "Opções". The table is a constant with static storage, so it
  // outlives this call.
  qv::app::RegistraComandos(kComandosDaSala);
  // Item numbers run without gaps inside each group, from 1 up. As the group and item are stored
  // for each user, a new window belongs at the end of its group: a third report under 409 would be
  // item 4. Renumbering or reusing an item would make a stored right stand for another window.
  qv::app::RegistraPermissoes(kPermissoesDaSala);
  // The list holds functions, not definitions: each is called in its turn and its result goes
  // straight to the registry. All of them must have the same signature, or the type of the list
  // can't be deduced. By name this list covers fifteen of the product windows of group 404 and
  // four of the person windows of 401, with a few from cash, orders, tax and purchase orders.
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
  // Half of the account windows of group 402 are here, the payable ones and the cards receivable.
  // The employee list and the personal data for tax documents complete the person group, 401,
  // whose other four are in the loop above.
  for (auto def : {DefRelTitulosPagar, DefRelTitulosPagarEmpresas, DefRelRelacaoFuncionario,
                   DefRelDadosPessoaDocumentoFiscal, DefRelCartoesReceber, DefRelChequesPagar,
                   DefRelRelacaoContasReceberPorVendedor})
    TRegistroRelatorios::Registra(def());
  // The first two complete the product group, 404. The third has the product in its name but its
  // right is under purchase orders, 415, next to DefRelPedidoCompra.
  for (auto def : {DefRelMovimentacaoRemessa, DefRelMovimentacaoLote, DefRelSaldoProdutoPedidoCompra})
    TRegistroRelatorios::Registra(def());
  // The other half of the account group, 402: bills, cheques, monthly and yearly fees.
  // DefRelClienteCobranca is the exception, as its window stands under finance, 403.
  for (auto def : {DefRelTitulosReceber, DefRelClienteCobranca, DefRelChequesReceber, DefRelMensalidades,
                   DefRelAnuidade}) TRegistroRelatorios::Registra(def());
  // All three windows are in the order group, 408. Payment by employee and payment by order are
  // separate reports with separate rights, items 21 and 8.
  for (auto def : {DefRelFormaPagamentoPorPedido, DefRelFormaPagamentoPorFuncionario, DefRelVendasTicketMedio})
    TRegistroRelatorios::Registra(def());
  // A single call does the same as one turn of a loop: the definition is built and registered at
  // once. A report can move between the two forms freely, as long as it stays registered exactly
  // once.
  TRegistroRelatorios::Registra(DefRelProdutoGradePorPedido());
  // To find its right, search for "CurvaAcb": the window in group 408 is spelt
  // Form_Rel_CurvaAcbProdutoPedido, with the letters in another order than in this function's
  // name.
  TRegistroRelatorios::Registra(DefRelCurvaAbcProduto());
  // The clients' window is spelt "CurvaAbc" in the rights table, unlike those for products and
  // tables.
  TRegistroRelatorios::Registra(DefRelCurvaAbcClientes());
  TRegistroRelatorios::Registra(DefRelQuantidadeMediaVendas());
  // Not the same report as DefRelCustoLucratividade, although both deal with cost and profit: the
  // rights table lists them apart, as items 20 and 3 of group 408.
  TRegistroRelatorios::Registra(DefRelRelacaoPedidoCustoLucro());
  // The quotation counterpart of the line above, with its right in group 414 and not with the
  // orders.
  TRegistroRelatorios::Registra(DefRelRelacaoOrcamentoCustoLucro());
  TRegistroRelatorios::Registra(DefRelCustoLucratividade());
  TRegistroRelatorios::Registra(DefRelRelacaoVendasPisCofins());
  // The curve by table has its right among the orders, 408, and the curve by waiter in the
  // restaurant group, 410. Whoever is to see both needs a right from each group.
  TRegistroRelatorios::Registra(DefRelCurvaAbcMesa());
  TRegistroRelatorios::Registra(DefRelCurvaAbcGarcom());
  TRegistroRelatorios::Registra(DefRelItensPorAtendimento());
  TRegistroRelatorios::Registra(DefRelPedidoRecebidoCompleto());
  // Eight of the thirteen finance windows of group 403. The other five are registered apart: the
  // consolidated cash and the digital wallets in the first loop, the receivables by seller and the
  // client collection in the loops after it, and the balance sheet by its own call further down.
  for (auto def : {DefRelMovimentoCaixa, DefRelMovimentoPlanoConta, DefRelResultadoEconomico, DefRelDRE,
                   DefRelRendimentosFuturos, DefRelSangriaSuprimentoDespesa,
                   DefRelFuncionarioDespesa, DefRelComissao}) TRegistroRelatorios::Registra(def());
  TRegistroRelatorios::Registra(DefRelRelacaoVendasPorFabricante());
  TRegistroRelatorios::Registra(DefRelPedidoCartao());
  TRegistroRelatorios::Registra(DefRelPedidoPorDia());
  TRegistroRelatorios::Registra(DefRelProdutoPorPedido());
  // No window in the rights table has "Balancete" in its name. The caption "Balancete
  // Analítico/Sintético" belongs to Form_Rel_FluxoDeCaixa, item 2 of group 403.
  TRegistroRelatorios::Registra(DefRelBalancete());
  TRegistroRelatorios::Registra(DefRelPedidoPorPeriodo());
  // With the cost and profit report above, this and the next call make up the quotation group,
  // 414. The deadline report and the plain one are separate windows, items 2 and 3.
  TRegistroRelatorios::Registra(DefRelOrcamentoPrazo());
  TRegistroRelatorios::Registra(DefRelOrcamento());
  // The only window of group 416, so without this call the group would be left with its
  // "Consultar" entry and no report.
  TRegistroRelatorios::Registra(DefRelPreVenda());
  // Likewise the only window of group 412.
  TRegistroRelatorios::Registra(DefRelRelacaoContribuicao());
  // Cancelled items are reported twice over: this one by order, with its right in group 408, and
  // the next one by table, with its right in group 410.
  TRegistroRelatorios::Registra(DefRelItensCanceladoPedido());
  TRegistroRelatorios::Registra(DefRelItemCanceladoMesa());
  TRegistroRelatorios::Registra(DefRelPedidoMesaTicketMedio());
  // Ten windows of the tax group, 407, the largest with thirty-three. The rest are spread over
  // this function: three in the first loop, seven in the calls just below, nine in the loop with
  // the CT-e reports and four near the end.
  for (auto def : {DefRelRegistro1400, DefRelRegistroModeloP3, DefRelRelacaoCompraVendaPisCofinsIcms, DefRelApuracaoIbsCbs,
                   DefRelRelacaoVendaMonofasicoNaoMonofasico, DefRelCompraProdutoFornecedor, DefRelCompraProdutoPeriodo,
                   DefRelNFePorEstado, DefRelProdutoDevolvidoVendedor, DefRelPedidoNfceDataEmissao})
    TRegistroRelatorios::Registra(def());
  TRegistroRelatorios::Registra(DefRelRelacaoNfe());
  TRegistroRelatorios::Registra(DefRelRelacaoNfce());
  TRegistroRelatorios::Registra(DefRelRelacaoEntradaNotas());
  // The outgoing and incoming notes by CFOP are two definitions with two rights, items 31 and 30,
  // so a change to one does not reach the other.
  TRegistroRelatorios::Registra(DefRelSaidaNotaInformacaoCfop());
  TRegistroRelatorios::Registra(DefRelEntradaNotaInformacaoCfop());
  // Takes payment by incoming note; the next call is payment by tax document. Their rights, items
  // 28 and 15 of group 407, have captions that are close to each other, so go by the window name.
  TRegistroRelatorios::Registra(DefRelFormaPagamentoPorNotaEntrada());
  TRegistroRelatorios::Registra(DefRelFormaPagamentoPorDocumentoFiscal());
  // A restaurant report, group 410, among the tax ones: its place here has no bearing on its
  // right, which depends on the table alone.
  TRegistroRelatorios::Registra(DefRelPedidoPorMesa());
  // Both vehicle groups in full: the first five are the windows of 405 and the last five those of
  // the trip control, 406. A new report of either kind fits in this list.
  for (auto def : {DefRelRelacaoVeiculos, DefRelManutencaoVeiculo, DefRelRelacaoAbastecimento, DefRelRelacaoPneus,
                   DefRelManutencaoPneuVeiculo, DefRelControleViagensPorMotorista, DefRelControleViagensSintetico,
                   DefRelControleViagensAnalitico, DefRelQuantidadeCargaPorMotorista, DefRelRelacaoProdutoPerigoso})
    TRegistroRelatorios::Registra(def());
  // Holds the two service invoice reports, DefRelRelacaoNFS and DefRelNotaServicoEntrada, which
  // are the whole of group 409. The other nine belong to the tax group, 407. Their definitions
  // name the forms with a leading T, as in TForm_Rel_Relacao_NFS, while the rights table has
  // Form_Rel_Relacao_NFS.
  for (auto def : {DefRelRelacaoCte, DefRelCteVinculadoMdfe, DefRelCteUfOrigemDestino, DefRelQuantCargaPorRemetente,
                   DefRelMdfe, DefRelRastreabilidadeDocMdfe, DefRelRelacaoNFS, DefRelNotaServicoEntrada,
                   DefRelTransferenciaMercadoriaNfe, DefRelVendasProdutoPromocional, DefRelDocumentoFiscalStatus}) TRegistroRelatorios::Registra(def());
  // Two groups in full: the six consignment and rental windows of 411, then the six service order
  // windows of 413. Payment by service order is here and not with the other payment reports, in
  // line with its right.
  for (auto def : {DefRelConsignacao, DefRelConsignacaoFormaPagamento, DefRelConsignacaoReserva,
                   DefRelRelacaoPecasPorLocacao, DefRelProdutosNaoLocados, DefRelConsignacaoAluguelRoupaPorEvento,
                   DefRelRelacaoOrdemServico, DefRelFormaPagamentoPorOS, DefRelRelacaoProdutosOrdemServico,
                   DefRelRelacaoServicosOrdemServico, DefRelRelacaoCustoLucroOrdemServico, DefRelProximasTrocasOs})
    TRegistroRelatorios::Registra(def());
  // The last of the five restaurant windows of group 410, the others being the waiter curve, the
  // cancelled items by table, the average ticket by table and the orders by table.
  TRegistroRelatorios::Registra(DefRelVendasPorGarcom());
  // Products by tax document, item 13 of group 407. It is close in name to
  // DefRelFormaPagamentoPorDocumentoFiscal, which lists payments and is item 15.
  TRegistroRelatorios::Registra(DefRelProdutoPorDocumentoFiscal());
  TRegistroRelatorios::Registra(DefRelRelacaoProdutosGradeNfe());
  TRegistroRelatorios::Registra(DefRelRelacaoVendasInsumo());
  // This one and the last two calls complete the order group, 408, whose twenty-five windows are
  // otherwise in the first loop, the loop with the average ticket and the single calls in between.
  TRegistroRelatorios::Registra(DefRelVendasPorHorario());
  TRegistroRelatorios::Registra(DefRelResumoSintegra());
  TRegistroRelatorios::Registra(DefRelPedidoPorVendedor());
  // The last registration; the registry has the full set only after this line, so code that needs
  // all the reports must run after the function has returned.
  TRegistroRelatorios::Registra(DefRelGiroDeVenda());
}

}  // namespace qv::reports
