#include "app/principal/ComandosPrincipal.h"

namespace qv::app {

namespace {
std::function<void()>& Desacordo() {
  static std::function<void()> f;
  return f;
}
}  // namespace

void SetAcaoPrestacaoDesacordo(std::function<void()> acao) { Desacordo() = std::move(acao); }
const std::function<void()>& AcaoPrestacaoDesacordo() { return Desacordo(); }


const std::vector<TAbaPrincipal>& AbasPrincipal() {
  static const std::vector<TAbaPrincipal> abas{
      {"tabCadastro", "Cadastro", "C"},
      {"tabMovimento", "Movimento", "M"},
      {"tabFinanceiro", "Financeiro", "F"},
      {"tabDocumentoFiscais", "Documentos Fiscais", ""},
      {"tabRelatorio", "Relatório", ""},
      {"TabUtilitarios", "Utilitários", ""},
      {"tabIgreja", "Igreja", ""},
  };
  return abas;
}

const std::vector<TComandoPrincipal>& ComandosPrincipal() {
  // tab, group, caption, category, action, window, report action, sub-menu, object name
  static const std::vector<TComandoPrincipal> comandos{
      {"tabCadastro", "Geral", "Pessoas", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_Pessoa", -1, nullptr, nullptr},
      {"tabCadastro", "Geral", "Produtos", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_Produto", -1, nullptr, nullptr},
      {"tabCadastro", "Geral", "Produtos Serviços", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_Servico", -1, nullptr, nullptr},
      {"tabCadastro", "Geral", "Funções", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_Funcao", -1, nullptr, nullptr},
      {"tabCadastro", "Geral", "Grupo", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_Grupo", -1, nullptr, nullptr},
      {"tabCadastro", "Geral", "Sub Grupo", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_SubGrupo", -1, nullptr, nullptr},
      {"tabCadastro", "Geral", "Grade", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_Grade", -1, nullptr, nullptr},
      {"tabCadastro", "Geral", "Bem", 2, TAcaoComando::AbreJanela, "TForm_Cadastro_Bem_OrdemServico", -1, nullptr, nullptr},
      {"tabCadastro", "Geral", "Local de Estoque", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_LocalEstoque", -1, nullptr, nullptr},
      {"tabCadastro", "Geral", "Controle de Rota", 2, TAcaoComando::AbreJanela, "TForm_Cadastro_Rota", -1, nullptr, nullptr},
      {"tabCadastro", "Geral", "Comissão", 2, TAcaoComando::AbreJanela, "TForm_Cadastro_Comissao", -1, nullptr, nullptr},
      {"tabCadastro", "Geral", "Tabela Preço", 2, TAcaoComando::AbreJanela, "TForm_Cadastro_ProdutoPrecoV2", -1, nullptr, nullptr},
      {"tabCadastro", "Geral", "Setor", 2, TAcaoComando::AbreJanela, "TForm_Cadastro_Setor", -1, nullptr, nullptr},
      {"tabCadastro", "Geral", "Prazo", 2, TAcaoComando::AbreJanela, "TForm_Cadastro_Prazo", -1, nullptr, nullptr},
      {"tabCadastro", "Geral", "Bandeiras de Cartões", 2, TAcaoComando::AbreJanela, "TForm_Cadastro_Administradora", -1, nullptr, nullptr},
      {"tabCadastro", "Geral", "NCM", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_NCM", -1, nullptr, nullptr},
      {"tabCadastro", "Geral", "Inf. Complementar", 0, TAcaoComando::AbreJanela, "TForm_Cadastro_Informacao_Complementar", -1, nullptr, nullptr},
      {"tabCadastro", "Geral", "Crédito Pessoa", 0, TAcaoComando::AbreJanela, "TForm_Cadastro_Credito_Pessoa", -1, nullptr, nullptr},
      {"tabCadastro", "Geral", "Fabricante", 0, TAcaoComando::AbreJanela, "TForm_Cadastro_Fabricante", -1, nullptr, nullptr},
      {"tabCadastro", "Geral", "Marca", 0, TAcaoComando::AbreJanela, "TForm_Cadastro_Marca", -1, nullptr, nullptr},
      {"tabCadastro", "Geral", "Preço Promocional", 0, TAcaoComando::AbreJanela, "TForm_Cadastro_Preco_Promocional", -1, nullptr, nullptr},
      {"tabCadastro", "Geral", "Tags", 0, TAcaoComando::AbreJanela, "TForm_Cadastro_Tags", -1, nullptr, nullptr},
      {"tabCadastro", "Veículos", "Veículos", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_Veiculo", -1, nullptr, nullptr},
      {"tabCadastro", "Veículos", "Pneus", 3, TAcaoComando::AbreJanela, "TForm_Cadastro_Pneu", -1, nullptr, nullptr},
      {"tabCadastro", "Veículos", "Tipo Veículo", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_TipoVeiculo", -1, nullptr, nullptr},
      {"tabCadastro", "Outros", "Contas", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_Conta", -1, nullptr, nullptr},
      {"tabCadastro", "Outros", "Centro de Custo", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_CentroCusto", -1, nullptr, nullptr},
      {"tabCadastro", "Outros", "Plano de Contas", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_PlanoConta", -1, nullptr, nullptr},
      {"tabCadastro", "Outros", "CFOP", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_Cfop", -1, nullptr, nullptr},
      {"tabCadastro", "Outros", "Bancos", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_Banco", -1, nullptr, nullptr},
      {"tabCadastro", "Outros", "Plano de Contas Contábil", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_PlanoContaContabil", -1, nullptr, nullptr},
      {"tabMovimento", "Movimento", "Controle de Viagens", 3, TAcaoComando::AbreJanela, "TForm_Cadastro_Controle_Viagens", -1, nullptr, nullptr},
      {"tabMovimento", "Movimento", "Manutenção de Veículos", 3, TAcaoComando::AbreJanela, "TForm_Cadastro_VeiculoDespesa", -1, nullptr, nullptr},
      {"tabMovimento", "Movimento", "Manutenção de Pneus", 3, TAcaoComando::AbreJanela, "TForm_Movimento_Manutencao_Pneu", -1, nullptr, nullptr},
      {"tabMovimento", "Movimento", "Abastecimentos", 3, TAcaoComando::AbreJanela, "TForm_Cadastro_Abastecimento", -1, nullptr, nullptr},
      {"tabMovimento", "Movimento", "Troca de Óleo", 3, TAcaoComando::AbreJanela, "TForm_Cadastro_TrocaOleo", -1, nullptr, nullptr},
      {"tabMovimento", "Movimento", "Multas", 3, TAcaoComando::AbreJanela, "TForm_Cadastro_Multa", -1, nullptr, nullptr},
      {"tabMovimento", "Movimento", "Pedágio", 3, TAcaoComando::AbreJanela, "TForm_Cadastro_Pedagio", -1, nullptr, nullptr},
      {"tabMovimento", "", "Produção", 2, TAcaoComando::AbreJanela, "TForm_Cadastro_Producao", -1, nullptr, nullptr},
      {"tabMovimento", "", "Orçamento", 2, TAcaoComando::AbreJanela, "TForm_Cadastro_Orcamento", -1, nullptr, nullptr},
      {"tabMovimento", "", "Pedido", 2, TAcaoComando::AbreJanela, "TForm_Cadastro_Pedido", -1, nullptr, nullptr},
      {"tabMovimento", "", "Romaneio", 2, TAcaoComando::AbreJanela, "TForm_Cadastro_Romaneio", -1, nullptr, nullptr},
      {"tabMovimento", "", "Ordem Serviço", 2, TAcaoComando::AbreJanela, "TForm_Cadastro_OrdemServico", -1, nullptr, nullptr},
      {"tabMovimento", "", "Perda de Produto", 2, TAcaoComando::AbreJanela, "TForm_Movimento_Perda_Produto", -1, nullptr, nullptr},
      {"tabMovimento", "", "Consignação", 2, TAcaoComando::AbreJanela, "TForm_Cadastro_Consignacao", -1, nullptr, nullptr},
      {"tabMovimento", "", "Demonstrativo de Locação", 2, TAcaoComando::AbreJanela, "TForm_Cadastro_DemonstrativoLocacao", -1, nullptr, nullptr},
      {"tabMovimento", "", "Controle Uso e Consumo", 2, TAcaoComando::AbreJanela, "TForm_Movimento_ControleUsoConsumo", -1, nullptr, nullptr},
      {"tabMovimento", "", "Transferência de Estoque", 2, TAcaoComando::AbreJanela, "TForm_Movimento_TransferenciaEstoque", -1, nullptr, nullptr},
      {"tabMovimento", "", "Devolução de Produto", 2, TAcaoComando::AbreJanela, "TForm_Movimento_Devolucao_Produto", -1, nullptr, nullptr},
      {"tabMovimento", "", "Pedido de Compra", 0, TAcaoComando::AbreJanela, "TForm_Movimento_Pedido_Compra", -1, nullptr, nullptr},
      {"tabMovimento", "", "Contagem de Estoque", 0, TAcaoComando::AbreJanela, "TForm_Movimento_Contagem_Estoque", -1, nullptr, nullptr},
      {"tabMovimento", "", "Transferência Produto Via Nota", 0, TAcaoComando::AbreJanela, "TForm_Movimento_Produto_Transferencia_NotaEntrada", -1, nullptr, nullptr},
      {"tabMovimento", "", "Pré Contagem", 0, TAcaoComando::AbreJanela, "TForm_Movimento_Pre_Contagem", -1, nullptr, nullptr},
      {"tabFinanceiro", "Movimentos", "Movimento de Contas", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_ContaMovimento", -1, nullptr, nullptr},
      {"tabFinanceiro", "Contas a Receber", "Títulos a Receber", 1, TAcaoComando::AbreJanela, "TForm_cadastro_TituloReceber", -1, nullptr, nullptr},
      {"tabFinanceiro", "Contas a Receber", "Boletos", 1, TAcaoComando::AbreJanela, "TForm_Boleto", -1, nullptr, nullptr},
      {"tabFinanceiro", "Contas a Receber", "Pix Cobrança", 0, TAcaoComando::AbreJanela, "TForm_PixCobranca", -1, nullptr, nullptr},
      {"tabFinanceiro", "Contas a Receber", "Cheques a Receber", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_ChequeReceber", -1, nullptr, nullptr},
      {"tabFinanceiro", "Contas a Receber", "Cartões a Receber", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_Cartao", -1, nullptr, nullptr},
      {"tabFinanceiro", "Contas a Receber", "Carteiras Digitais", 0, TAcaoComando::AbreJanela, "TForm_Cadastro_CarteiraDigital", -1, nullptr, nullptr},
      {"tabFinanceiro", "Contas a Pagar", "Títulos a Pagar", 1, TAcaoComando::AbreJanela, "TForm_cadastro_TituloPagar", -1, nullptr, nullptr},
      {"tabFinanceiro", "Contas a Pagar", "Cheques a Pagar", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_ChequePagar", -1, nullptr, nullptr},
      {"tabFinanceiro", "Caixa", "Fechamento de Caixa", 1, TAcaoComando::AbreJanela, "TForm_Fecha_Caixa", -1, nullptr, nullptr},
      {"tabFinanceiro", "Caixa", "Despesas de Funcionário", 0, TAcaoComando::AbreJanela, "TForm_Cadastro_Funcionario_Despesa", -1, nullptr, nullptr},
      {"tabFinanceiro", "Comissão", "Pagamento Comissão", 1, TAcaoComando::AbreJanela, "TForm_Movimento_ComissaoPagamento", -1, nullptr, nullptr},
      {"tabFinanceiro", "Utilitários", "Fechamento Despesa", 0, TAcaoComando::AbreJanela, "TForm_Cadastro_Fechamento_Despesa", -1, nullptr, nullptr},
      {"tabFinanceiro", "Utilitários", "Cartão", 0, TAcaoComando::AbreJanela, "TForm_Consolidacao_Cartao", -1, "Consolidação", nullptr},
      {"tabFinanceiro", "Utilitários", "Bancária", 0, TAcaoComando::AbreJanela, "TForm_Consolidacao_Bancaria", -1, "Consolidação", nullptr},
      {"tabFinanceiro", "Utilitários", "Doccob", 0, TAcaoComando::AbreJanela, "TForm_Financeiro_Doccob", -1, nullptr, nullptr},
      {"tabFinanceiro", "Utilitários", "Fidelização de cliente", 0, TAcaoComando::AbreJanelaModalLivre, "TForm_Cadastro_Fidelidade", -1, nullptr, nullptr},
      {"tabDocumentoFiscais", "Entrada", "Nota Fiscal (Mod 01 - 55)", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_NotasEntrada", -1, nullptr, nullptr},
      {"tabDocumentoFiscais", "Entrada", "Nota fiscal (Serviços)", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_NotaServicoEntrada", -1, nullptr, nullptr},
      {"tabDocumentoFiscais", "Saída Emissão", "NF-e", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_NFe", -1, nullptr, nullptr},
      {"tabDocumentoFiscais", "Saída Emissão", "CT-e", 3, TAcaoComando::AbreJanela, "TForm_Cadastro_CTe", -1, nullptr, nullptr},
      {"tabDocumentoFiscais", "Saída Emissão", "CT-e OS", 3, TAcaoComando::AbreJanela, "TForm_Cadastro_CTeOS", -1, nullptr, nullptr},
      {"tabDocumentoFiscais", "Saída Emissão", "MDF-e", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_MDFe", -1, nullptr, nullptr},
      {"tabDocumentoFiscais", "Saída Emissão", "NFS-e", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_NFSe", -1, nullptr, nullptr},
      {"tabDocumentoFiscais", "Saída Emissão", "NFC-e", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_NFCe", -1, nullptr, nullptr},
      {"tabDocumentoFiscais", "Saída Emissão", "SAT (CF-e)", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_CFe", -1, nullptr, nullptr},
      {"tabDocumentoFiscais", "Saída Emissão", "Prestação em Desacordo(Tomador)", 0, TAcaoComando::PrestacaoDesacordo, nullptr, -1, nullptr, "btnPrestacaoDesacordo"},
      {"tabDocumentoFiscais", "Arquivos", "Sped Fiscal", 1, TAcaoComando::AbreJanela, "TForm_cadastro_SpedFiscal", -1, nullptr, nullptr},
      {"tabDocumentoFiscais", "Arquivos", "Sped Contribuições", 1, TAcaoComando::AbreJanela, "TForm_cadastro_SpedContruibuicao", -1, nullptr, nullptr},
      {"tabDocumentoFiscais", "Arquivos", "Unificador Sped Contribuições", 0, TAcaoComando::AbreJanela, "TForm_Input_Unificador_Sped_Contribuicoes", -1, nullptr, nullptr},
      {"tabDocumentoFiscais", "Arquivos", "Sintegra", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_Sintegra", -1, nullptr, nullptr},
      {"tabDocumentoFiscais", "Arquivos", "Resumo Mensal", 1, TAcaoComando::AbreJanela, "TForm_FechamentoMensal", -1, nullptr, nullptr},
      {"tabDocumentoFiscais", "Arquivos", "Ciap", 0, TAcaoComando::AbreJanela, "TForm_DocFiscais_Ciap", -1, nullptr, nullptr},
      {"tabDocumentoFiscais", "Estoque", "Fechamento Estoque", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_Fechamento_Estoque", -1, nullptr, nullptr},
      {"tabDocumentoFiscais", "Estoque", "Fechamento Inventário", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_Fechamento_Inventario", -1, nullptr, nullptr},
      // Three buttons that read alike would leave the user guessing which format each writes.
      {"tabRelatorio", "Salvar", "Exportar PDF", 0, TAcaoComando::AcaoRelatorio, nullptr, arExportPDF, nullptr, "btn_arExportPDF"},
      {"tabRelatorio", "Salvar", "Exportar Excel", 0, TAcaoComando::AcaoRelatorio, nullptr, arExportXLS, nullptr, "btn_arExportXLS"},
      {"tabRelatorio", "Salvar", "Exportar CSV", 0, TAcaoComando::AcaoRelatorio, nullptr, arExportCSV, nullptr, "btn_arExportCSV"},
      {"tabRelatorio", "Salvar", "Imprimir", 0, TAcaoComando::AcaoRelatorio, nullptr, arPrint, nullptr, "btn_arPrint"},
      {"tabRelatorio", "Opções", "Aumentar Zoom", 0, TAcaoComando::AcaoRelatorio, nullptr, arZommIn, nullptr, "btn_arZommIn"},
      {"tabRelatorio", "Opções", "Diminuir Zoom", 0, TAcaoComando::AcaoRelatorio, nullptr, arZommOut, nullptr, "btn_arZommOut"},
      {"tabRelatorio", "Opções", "Primeira Página", 0, TAcaoComando::AcaoRelatorio, nullptr, arFirstPage, nullptr, "btn_arFirstPage"},
      {"tabRelatorio", "Opções", "Página Anterior", 0, TAcaoComando::AcaoRelatorio, nullptr, arPriorPage, nullptr, "btn_arPriorPage"},
      {"tabRelatorio", "Opções", "Página Seguinte", 0, TAcaoComando::AcaoRelatorio, nullptr, arNext, nullptr, "btn_arNext"},
      {"tabRelatorio", "Opções", "Última Página", 0, TAcaoComando::AcaoRelatorio, nullptr, arLastPage, nullptr, "btn_arLastPage"},
      {"TabUtilitarios", "Configurações", "Empresa", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_Empresa", -1, nullptr, nullptr},
      {"TabUtilitarios", "Configurações", "PDVs", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_Pdv", -1, nullptr, nullptr},
      {"TabUtilitarios", "Configurações", "Configurações PDV", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_Configuracao_Pdv", -1, nullptr, nullptr},
      {"TabUtilitarios", "Configurações", "Configurações por Módulo", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_Configuracao", -1, nullptr, nullptr},
      {"TabUtilitarios", "Usuários", "Dados de Usuário", 1, TAcaoComando::AbreJanela, "TForm_Cadastro_Usuario", -1, nullptr, nullptr},
      {"TabUtilitarios", "Usuários", "Api Keys", 0, TAcaoComando::AbreJanela, "TForm_Cadastro_API_Key", -1, nullptr, nullptr},
      {"TabUtilitarios", "Usuários", "Trocar", 1, TAcaoComando::TrocaUsuario, nullptr, -1, nullptr, "rbbtnTrocarUsuario"},
      {"TabUtilitarios", "Exportação", "Dados Contábeis", 1, TAcaoComando::AbreJanela, "TForm_Input_ExportaArquivoContabil", -1, nullptr, nullptr},
      {"TabUtilitarios", "Exportação", "Dados Balança", 2, TAcaoComando::AbreJanela, "TForm_input_ExportaArquivoBalanca", -1, nullptr, nullptr},
      {"TabUtilitarios", "Exportação", "Exportar Cadastro", 0, TAcaoComando::AbreJanela, "TForm_Exportar_Dados", -1, nullptr, nullptr},
      {"TabUtilitarios", "Etiqueta", "Emissão Etiqueta", 1, TAcaoComando::AbreJanela, "TForm_Utilitario_Etiqueta", -1, nullptr, nullptr},
      {"TabUtilitarios", "Auditoria", "Auditoria de Tributação", 0, TAcaoComando::AbreJanela, "TForm_Utilitario_Auditoria_Produto_Tributo", -1, nullptr, nullptr},
      {"TabUtilitarios", "Integração", "Tray", 0, TAcaoComando::AbreJanela, "TForm_Utilitario_Integracao_Tray", -1, nullptr, nullptr},
      {"TabUtilitarios", "", "Política de Uso", 0, TAcaoComando::PoliticaUso, "TForm_PoliticasUso", -1, nullptr, "btnPoliticaUso"},
      {"tabIgreja", "Cadastro", "Membro", 4, TAcaoComando::AbreJanela, "TForm_Cadastro_Membros_Igreja", -1, nullptr, nullptr},
      {"tabIgreja", "Cadastro", "Atividades", 4, TAcaoComando::AbreJanela, "TForm_Cadastro_Atividade_Igreja", -1, nullptr, nullptr},
      {"tabIgreja", "Cadastro", "Tipo de Oferta", 4, TAcaoComando::AbreJanela, "TForm_Cadastro_TipoOferta_Igreja", -1, nullptr, nullptr},
      {"tabIgreja", "Movimentações", "Contribuições", 4, TAcaoComando::AbreJanela, "TForm_Movimento_Contribuicao_Igreja", -1, nullptr, nullptr},
  };
  return comandos;
}

}  // namespace qv::app
