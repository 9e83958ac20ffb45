// The quick-search counts and key sequences of the domain classes.

#include "datamodel/Generators.h"

namespace qv::datamodel {

const std::vector<EntradaGenerator>& TabelaGenerators() {
  static const std::vector<EntradaGenerator> tabela = [] {
    std::vector<EntradaGenerator> t;
    auto porRegra = [&](int qtde, std::initializer_list<const char*> classes) {
      for (const char* c : classes) t.push_back({c, qtde, TipoSequencia::PorRegra, {}});
    };
    auto sem = [&](int qtde, std::initializer_list<const char*> classes) {
      for (const char* c : classes) t.push_back({c, qtde, TipoSequencia::Nenhuma, {}});
    };
    auto propria = [&](const char* classe, int qtde, const char* sequencia) {
      t.push_back({classe, qtde, TipoSequencia::Propria, sequencia});
    };

    porRegra(1, {"TAdministradora", "TComissaoDados", "TConta", "TGrupo", "TFechamentoInventario", "TFuncao",
                 "TPessoaCredito", "TRota", "TSetor", "TSubGrupo"});
    porRegra(2, {"TCiap", "TConsignacao", "TConsignacaoItem", "TControleUsoConsumo", "TControleUsoConsumoProduto",
                 "TCnae", "TCentroCusto", "TComissaoDadosProduto", "TCliente", "TCte", "TCTeAquaviarioContainer",
                 "TDemonstrativoLocacao", "TDoccob", "TDoccobCte", "TInformacoesCorrecao", "TCTeQuantidadeCarga", "TCteVeiculo",
                 "TEixoVeiculo", "TEmpresa", "TFuncionario", "TGrupoComplemento", "TLocalEstoque", "TMDe", "TManifestoControleNSU",
                 "TManifestoUltimoNSU",
                 "TManutencaoPneuVeiculo", "TMulta", "TMembro", "TCartaCorrecaoNFe", "TNFeDuplicata", "TNFSe",
                 "TNFSeInutilizada", "TNotaEntrada", "TNotaEntradaItem", "TOrcamento", "TOrcamentoItem",
                 "TOrdemServico", "TPedidoItem", "TPessoaFisica", "TPessoaJuridica", "TPlanoConta", "TPrazo",
                 "TPreContagem", "TProducaoProduto", "TProdutoDevolucao", "TProdutoPreco", "TProdutoGrade",
                 "TProdutoPrecoPromocional", "TRede", "TControleViagens", "TTipoVeiculo", "TUsuario",
                 "TVeiculoDespesa", "TVinculoproduto", "TNFeInutilizada"});
    // Tolls were keyed "highest plus one": two workstations recording tolls at once drew the same key.
    porRegra(2, {"TPedagio"});
    // Permissions are written 604 at a time when a user is registered; a key taken as "highest plus one"
    // collides when two workstations register users at once.
    porRegra(2, {"TPermissao"});
    // Keys once taken as "highest plus one": two workstations saving at once drew the same one.
    porRegra(1, {"TContaLancamentoAutomatico", "TDespesa", "TFechamentoDespesa", "TFuncionarioDespesa",
                 "TTituloReceberRenegociado", "TPedidoPagamento", "TConsignacaoPagamento", "TOrdemServicoPagamento",
                 "TGradeItem"});
    porRegra(3, {"TTrocaOleo", "TClientePrazo", "TNFe", "TPedidoCompra", "TPneu", "TProducao", "TTituloPagar",
                 "TVeiculo"});
    porRegra(4, {"TAbastecimento", "TCTeCartaDeCorrecao", "TConfiguracaoBoleto", "TContaMovimento", "TFornecedor",
                 "TManutencaoPneu", "TMovimentacaoPneu", "TNFeItem", "TNFeItemImportacao", "TNFeReferenciada",
                 "TNFSEntradaItem", "TNFSeItem", "TPedido", "TProdutoPrecoItem", "TTituloReceber",
                 "TTransferenciaBancaria"});
    porRegra(5, {"TNFeFormaPagamento"});
    // The NF-e item's sub-rows are written many to a batch from several workstations.
    porRegra(4, {"TNFeItemImportacaoAdicao", "TNFeItemRastreabilidade", "TNFeItemExportacao",
                 "TNFeItemVeiculosNovos"});
    porRegra(6, {"TMDFeFormaPagamentoFrete", "TMDFeFormaPagamentoFreteComponente", "TMDFeFormaPagamentoFretePrazo",
                 "TMDFeCTeInfUnidadeTransp", "TRomaneioItem", "TRomaneioPedido"});
    // The manifest's items were keyed "highest plus one" where they had no sequence: two
    // workstations adding seals or dangerous goods at once drew the same key.
    porRegra(2, {"TMDFeCTeLacreUnidadeTransp", "TMDFeCTeDadosProdPerigosos", "TMDFeNFe", "TMDFeVeiculo",
                 "TMDFePercurso", "TMDFeValePedagio", "TMDFeProdutoPredominante", "TMDFeMotorista",
                 "TMDFeAquaviario", "TMDFeTerminais", "TMDFeEmbarcacaoComboio", "TMDFeUnidadeCarga",
                 "TMDFeUnidadeTransporte"});
    porRegra(7, {"TCartao", "TCarteiraDigital", "TPessoa", "TProduto"});
    porRegra(10, {"TProdutoFCP"});
    porRegra(15, {"TContador", "TMDFeSeguro", "TMDFeSeguroAverbacao"});
    // The SPED Fiscal history is written by the window (a balance typed by hand) and by the server.
    porRegra(1, {"TSpedFiscal", "TSpedContribuicao"});
    // A Simples Nacional company's regime periods and the accountant's monthly DAS shares.
    porRegra(1, {"TRegimeIbsCbs", "TPartilhaDas"});
    // The IBS/CBS events of the notes, written by the windows of several workstations.
    porRegra(1, {"TEventoIbsCbsNFe"});
    porRegra(17, {"TChequeReceber"});
    porRegra(50, {"TChequePagar"});
    porRegra(100, {"TContagemEstoque", "TContagemEstoqueItem", "TContribuicao"});
    porRegra(1, {"TProducao", "TControleUsoConsumo", "TControleUsoConsumoProduto"});
    porRegra(1000, {"TEmpresaConfiguracao"});
    // Losses and stored return receipts were numbered "highest plus one": two workstations drew the same key.
    porRegra(1, {"TProdutoPerda", "TProdutoDevolucaoRecibo"});
    // Purchase-order items and transfer records are written many to a batch from several workstations.
    porRegra(2, {"TPedidoCompraItem", "TProdutoTransferenciaNotaEntrada"});
    porRegra(2, {"TNotaEntradaItemRastreabilidade", "TNotaEntradaReferenciaNFe", "TNotaEntradaFormaPagamento"});
    // A service order's lines take their keys in one request with the order's, from the tables' sequences.
    porRegra(4, {"TOrdemServicoProduto", "TOrdemServicoServico"});
    // Terminals are also created by the point-of-sale program: both draw from the table's sequence.
    porRegra(1, {"TPdv"});
    // Stock balances are also written by the server's postings, which draw from the tables'
    // sequences: a row the register wrote as "highest plus one" took the key the next posting drew.
    porRegra(2, {"TEstoque", "TEstoqueGrade", "TEstoqueReserva"});
    // A composite product's inputs: the table numbers its rows itself, and rows written by either
    // rule must not meet.
    porRegra(2, {"TProdutoInsumo"});
    // Registers once keyed "highest plus one" inside the INSERT: two workstations saving at once drew the
    // same key, and rows keyed by the table's sequence later met those that had taken its numbers.
    porRegra(1, {"TGrade", "TFabricante", "TInformacaoComplementar", "TMarca", "TTags"});
    porRegra(3, {"TFcpTransporte", "TPlanoContaContabil"});
    // The CT-e OS and its correction letters were keyed "highest plus one" when no key came with
    // them: two workstations saving at once drew the same key.
    porRegra(2, {"TCTeOS", "TCteOSCartaDeCorrecao", "TCteOSCartaDeCorrecaoItem"});
    // Commission entries are also written by the server's generation, which draws from the sequence too.
    porRegra(2, {"TComissaoPagamento"});
    porRegra(2, {"TProdutoGradeItem", "TProdutoComplemento", "TProdutoSetor", "TProdutoTabelaNutricional",
                 "TProdutoVendaOnline", "TProdutoImagem", "TNcmMva", "TPessoaFisicaSimples", "TPessoaTrasportador",
                 "TFormaPagamento", "TCfopCliente", "TVersaoAuxiliaresEmpresa", "TCteInutilizado",
                 "TCTeOSInutilizado"});

    // Sequence names used exactly as the database has them (schema prefix and final "1" included).
    propria("TBem", 6, "Bem_bem_cd_bem_seq");
    propria("TCTeAquaviario", 2, "cte_aquaviario_caq_cd_caq_seq");
    propria("TCTeInfoContribuinte", 2, "info_contribuinte_cte_icc_cd_info_contribuinte_seq");
    propria("TDemonstrativoLocacaoItem", 2, "demonstrativo_locacao_item_dei_cd_demonstrativo_locacao_ite_seq");
    propria("TCTeDespesa", 2, "despesa_cte_des_cd_despesa_cte_seq");
    propria("TFechamentoEstoque", 1, "estoque_fechamento_est_cd_estoque_fechamento_seq");
    propria("TCTeNf", 4, "nfcte_nfc_cd_nfcte_seq");
    propria("TMDFe", 2, "mdfe_mdfe_cd_mdfe_seq");
    propria("TMDFeCTe", 5, "mdfe_cte_mcte_cd_mcte_seq");
    propria("TNFSEntrada", 2, "nes_nse_cd_nes_seq");
    propria("TPessoaEndereco", 3, "endereco_end_cd_endereco_seq");
    propria("TRomaneio", 6, "romaneio_rom_cd_romaneio_seq1");
    propria("TServico", 4, "servico_sev_cd_servico_seq");
    propria("TSangria", 2, "caixa.sangria_san_cd_sangria_seq");
    propria("TServicoTipo", 2, "tipo_servico_tse_cd_tipo_servico_seq");
    propria("TSuprimento", 2, "caixa.suprimento_sup_cd_suprimento_seq");
    propria("TPedidoPrePagamento", 2, "pedido_pre_pagamento_ppp_ui_id_seq");
    // A bank added from the register takes its key before the INSERT, so "Incluir Novo" of a bank
    // look-up can pick the row it saved; the shipped banks moved the sequence past their keys.
    propria("TBanco", 2, "auxiliares.banco_ban_cd_banco_seq");
    // The derived name would pass the length PostgreSQL keeps of a name.
    propria("TPedidoStatusAndamentoTray", 1, "auxiliares.pedido_status_andamento_tray_seq");

    sem(1, {"TCTeNFe"});
    sem(2, {"TAtividade", "TTipoOferta"});
    sem(3, {"TMunicipio", "TPessoaTray"});
    sem(4, {"TCaixa"});
    sem(6, {"TEstoqueLote"});
    sem(100, {"TcontribuicaoMembro"});
    return t;
  }();
  return tabela;
}

}  // namespace qv::datamodel
