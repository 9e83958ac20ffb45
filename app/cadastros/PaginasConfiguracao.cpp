// The pages of the configuration window as tables: every editor with its page, group, caption,
// kind and key; the fixed choice lists; and the code look-ups of accounts, cost centres, card
// administrators and banks. The window builds its pages from these tables alone.
#include "app/cadastros/Form_Cadastro_Configuracao.h"
#include "app/configuracao/PapeisCadastro.h"
#include "core/data/ClasseDeCima.h"

namespace qv::app {

namespace {
using K = TEditorConfig;
}

const std::vector<TEditorConfiguracao>& TForm_Cadastro_Configuracao::Editores() {
  static const std::vector<TEditorConfiguracao> e{
      // The password opens the certificate for the picker and for signing; it is kept encrypted.
      {"Dados", "Certificado Digital", "Senha", "CERTIFICADO", "senha", K::Senha},
      {"Dados", "Certificado Digital", "Número de Série", "CERTIFICADO", "serie", K::Certificado},
      {"Dados", "Certificado Digital", "Versão do TLS", "CERTIFICADO", "tls", K::Escolha, "TLS"},
      {"Dados", "Proxy dos Serviços Web", "Servidor Proxy", "PROXY", "host", K::Texto},
      {"Dados", "Proxy dos Serviços Web", "Porta do Proxy", "PROXY", "port", K::Texto},
      {"Dados", "Proxy dos Serviços Web", "Usuário do Proxy", "PROXY", "user", K::Texto},
      {"Dados", "Proxy dos Serviços Web", "Senha do Proxy", "PROXY", "pass", K::Senha},

      {"Email", "", "Servidor SMTP", "EMAIL", "servidor", K::Texto},
      {"Email", "", "Porta", "EMAIL", "porta", K::Numero},
      {"Email", "", "Usuário", "EMAIL", "usuario", K::Texto},
      {"Email", "", "Senha", "EMAIL", "senha", K::Senha},
      {"Email", "", "Assunto do Email", "EMAIL", "assunto", K::Texto},
      {"Email", "", "Servidor exige conexão segura (TLS)", "EMAIL", "tsl", K::SN},
      {"Email", "", "Mensagem do Email", "EMAIL", "mensagem", K::Memo},

      {"CT-e", "", "Observação Geral", "CTE", "observacaogeral", K::Memo},
      {"CT-e", "", "CFOP", "CTE", "codcfop", K::Lista, "CFOP"},
      {"CT-e", "ICMS", "CST ICMS", "CTE", "csticms", K::Lista, "CST"},
      {"CT-e", "ICMS", "Alíquota ICMS", "CTE", "aliquotaicms", K::Numero},
      {"CT-e", "ICMS", "Perc. Red. Base de Cálculo", "CTE", "percredbc", K::Numero},
      {"CT-e", "Emissão", "Tipo de Impressão", "CTE", "formatoimpressao", K::Escolha, "IMPRESSAO"},
      {"CT-e", "Emissão", "Identificação do Ambiente", "CTE", "ambiente", K::Escolha, "AMBIENTE"},
      {"CT-e", "Emissão", "Gravar Log", "CTE", "gravalog", K::Marca},
      {"CT-e", "Emissão", "Envio Simplificado", "CTE", "configuracaoenvio", K::Envio},
      {"CT-e", "Emissão", "Tomador", "CTE", "tomador", K::Escolha, "TOMADOR"},
      {"CT-e", "Emissão", "Caminho PDF", "CTE", "CaminhoPDF", K::Pasta},
      {"CT-e", "Emissão", "Valor NFe Captura Xml", "CTE", "valornfecapturaxml", K::Escolha, "CAPTURAXML"},

      {"MDF-e", "", "Tipo de Impressão", "MDFE", "formatoimpressao", K::Escolha, "IMPRESSAO"},
      {"MDF-e", "", "Identificação do Ambiente", "MDFE", "ambiente", K::Escolha, "AMBIENTE"},
      {"MDF-e", "", "Gravar Log", "MDFE", "gravalog", K::Marca},
      {"MDF-e", "", "Envio Simplificado", "MDFE", "configuracaoenvio", K::Envio},
      {"MDF-e", "", "Modal", "MDFE", "modal", K::Escolha, "MODAL"},
      {"MDF-e", "", "Caminho PDF", "MDFE", "CaminhoPDF", K::Pasta},
      {"MDF-e", "Seguro", "Responsável pelo Seguro", "MDFE", "responsavelseguro", K::Escolha, "RESPSEGURO"},
      {"MDF-e", "Seguro", "Nº Apólice", "MDFE", "numeroapolice", K::Maiusculas},
      {"MDF-e", "Seguro", "CNPJ da Seguradora", "MDFE", "cnpjseguradora", K::Texto},
      {"MDF-e", "Seguro", "Nome da Seguradora", "MDFE", "nomeseguradora", K::Maiusculas},
      {"MDF-e", "Seguro", "Tipo Pessoa Responsável Seguro", "MDFE", "tipopessoarespseguro", K::Escolha, "PESSOA"},
      {"MDF-e", "Seguro", "CNPJ do responsável", "MDFE", "documentorespseguro", K::Texto},
      {"MDF-e", "Seguro Integrado", "Seguro Integrado", "MDFE", "segurointegrado", K::Marca},
      {"MDF-e", "Seguro Integrado", "Seguradora", "MDFE", "codigoseguradora", K::Escolha, "SEGURADORA"},
      {"MDF-e", "Seguro Integrado", "Login", "MDFE", "loginseguro", K::Texto},
      {"MDF-e", "Seguro Integrado", "Senha", "MDFE", "senhaseguro", K::Senha},
      {"MDF-e", "Seguro Integrado", "Código ATM", "MDFE", "codigoatm", K::Senha},

      {"Entrada de Notas", "", "Comparar Dados Pedido Compra com Xml Entrada", "ENTRADANOTA", "comparapedidocompranota", K::SN},
      {"Entrada de Notas", "", "Inserir nota por xml será manifestado no módulo de MD-e automático.", "ENTRADANOTA",
       "manifestaautomaticamente", K::SN},
      {"Entrada de Notas", "", "Comparar código de barras para vincular produtos em entrada via XML", "ENTRADANOTA",
       "comparacodbarrasvinculoentrada", K::SN},
      {"Entrada de Notas", "", "Verificar Forma Pagamento", "ENTRADANOTA", "verificarformapagamento", K::SN},
      {"Entrada de Notas", "", "Local Estoque Entrada", "ENTRADANOTA", "codlocalestoqueentrada", K::ListaLimpa, "LOCALESTOQUE"},

      {"NF-e", "Configurações Adicionais", "CFOP", "NFE", "codcfop", K::Lista, "CFOP"},
      {"NF-e", "Configurações Adicionais", "Tipo de Impressão", "NFE", "formatoimpressao", K::Escolha, "IMPRESSAO"},
      {"NF-e", "Configurações Adicionais", "Identificação do Ambiente", "NFE", "ambiente", K::Escolha, "AMBIENTE"},
      {"NF-e", "Configurações Adicionais", "Envio Simplificado", "NFE", "configuracaoenvio", K::Envio},
      {"NF-e", "Configurações Adicionais", "Permite Alterar Base Cálculo", "NFE", "permiteeditarbasecalculo", K::Marca},
      {"NF-e", "Configurações Adicionais", "Gravar Log", "NFE", "gravalog", K::Marca},
      {"NF-e", "Configurações Adicionais", "Permite Venda Estoque Negativo", "NFE", "permitevendaestoqnegativo", K::SN},
      {"NF-e", "Configurações Adicionais", "Calcula Ipi autom. ao pesquisar produto", "NFE", "calculaipiautompesqproduto", K::SN},
      {"NF-e", "Configurações Adicionais", "Exibe Mensagem Totais impostos Inf Compl.", "NFE", "exibemensagtotaisimpinfcompl", K::SN},
      {"NF-e", "Configurações Adicionais", "Exibe Mensagem Padrão Super Simples", "NFE", "exibemensagpadraosupsimples", K::SN},
      {"NF-e", "Configurações Adicionais", "Alíquota Sup. Simples", "NFE", "aliquotasupersimples", K::Numero},
      {"NF-e", "Configurações Adicionais", "Caminho PDF", "NFE", "CaminhoPDF", K::Pasta},
      {"NF-e", "Casas Decimais", "Valor Unitário", "NFE", "casasdecimaisvalorunitario", K::Giro},
      {"NF-e", "Casas Decimais", "Quantidade", "NFE", "casasdecimaisquantidade", K::Giro},
      {"NF-e", "Icms St Retido (Cálculo Manual)", "Percent Red.", "NFE", "icmsstretidopercentreducao", K::Numero},
      {"NF-e", "Icms St Retido (Cálculo Manual)", "Alíquota", "NFE", "icmsstretidoaliquota", K::Numero},
      {"NF-e", "Icms St Retido (Cálculo Manual)", "Percent (MVA)", "NFE", "icmsstretidopercentmva", K::Numero},
      {"NF-e", "Icms St Retido (Cálculo Manual)", "Percent St Consum.", "NFE", "icmsstretidopercentstconsumidor", K::Numero},
      {"NF-e", "Informações Complementares ao Contribuinte", "", "NFE", "observacaogeral", K::Memo},

      {"NFSe", "Configurações Adicionais", "Serviço Padrão", "NFSE", "codigoservico", K::Lista, "SERVICO"},
      {"NFSe", "Configurações Adicionais", "Usuário", "NFSE", "usuario", K::Texto},
      {"NFSe", "Configurações Adicionais", "Senha", "NFSE", "senha", K::Senha},
      {"NFSe", "Configurações Adicionais", "Frase Secreta", "NFSE", "frasesecreta", K::Senha},
      {"NFSe", "Configurações Adicionais", "Tipo de Impressão", "NFSE", "formatoimpressao", K::Escolha, "IMPRESSAO"},
      {"NFSe", "Configurações Adicionais", "Identificação do Ambiente", "NFSE", "ambiente", K::Escolha, "AMBIENTE"},
      {"NFSe", "Configurações Adicionais", "Gravar Log", "NFSE", "gravalog", K::Marca},
      {"NFSe", "Configurações Adicionais", "Envio Simplificado", "NFSE", "configuracaoenvio", K::Envio},
      {"NFSe", "Configurações Adicionais", "Caminho PDF", "NFSE", "CaminhoPDF", K::Pasta},

      {"CT-e OS", "", "Tipo de Impressão", "CTEOS", "formatoimpressao", K::Escolha, "IMPRESSAO"},
      {"CT-e OS", "", "Identificação do Ambiente", "CTEOS", "ambiente", K::Escolha, "AMBIENTE"},
      {"CT-e OS", "", "Gravar Log", "CTEOS", "gravalog", K::Marca},
      {"CT-e OS", "", "Envio Simplificado", "CTEOS", "configuracaoenvio", K::Envio},
      {"CT-e OS", "", "CFOP", "CTEOS", "codcfop", K::Lista, "CFOP"},
      {"CT-e OS", "", "Perc. Imposto Federal", "CTEOS", "perimpostofederal", K::Numero},
      {"CT-e OS", "", "Perc. Imposto Estadual", "CTEOS", "perimpostoestadual", K::Numero},
      {"CT-e OS", "", "Caminho PDF", "CTEOS", "CaminhoPDF", K::Pasta},
      {"CT-e OS", "ICMS", "CST ICMS", "CTEOS", "csticms", K::Lista, "CST"},
      {"CT-e OS", "ICMS", "Alíquota ICMS", "CTEOS", "aliquotaicms", K::Numero},
      {"CT-e OS", "ICMS", "Alíquota INSS", "CTEOS", "aliquotainss", K::Numero},
      {"CT-e OS", "Seguro", "Responsável pelo Seguro", "CTEOS", "responsavelseguro", K::Escolha, "RESPSEGURO"},
      {"CT-e OS", "Seguro", "Nº Apólice", "CTEOS", "numeroapolice", K::Maiusculas},
      {"CT-e OS", "Seguro", "Nome da Seguradora", "CTEOS", "nomeseguradora", K::Maiusculas},
      {"CT-e OS", "Seguro", "Placa", "CTEOS", "placa", K::Codigo},

      {"Pedido", "Configurações", "Utiliza Desconto ao Gerar NF-e", "PEDIDO", "utilizadescontogerarnfe", K::Escolha, "SIMNAO"},
      {"Pedido", "Configurações", "Plano de Contas Recebimento Dinheiro", "PEDIDO", "codigoplanocontarecdinheiro", K::Plano},
      {"Pedido", "Configurações", "Conta Destino Recebimento Dinheiro", "PEDIDO", "codexternocontarecdinheiro", K::Codigo},
      {"Pedido", "Configurações", "Centro Custo Recebimento Dinheiro", "PEDIDO", "codexternocentcustorecdinheiro", K::Codigo},
      {"Pedido", "Configurações", "Tipo Impressão Pedido", "PEDIDO", "tipoimpressaopedido", K::Escolha, "A4A5"},
      {"Pedido", "Configurações", "Validar Existência Títulos Receber em aberto", "PEDIDO", "validatituloreceberaberto", K::SN},
      {"Pedido", "Configurações", "Permite Venda Estoque Negativo", "PEDIDO", "permitevendaestoqnegativo", K::SN},
      {"Pedido", "Configurações", "Nome Empresa", "PEDIDO", "tiponomeempresa", K::Escolha, "NOMEPEDIDO"},
      {"Pedido", "Configurações", "Observação Padrão", "PEDIDO", "observacaopadrao", K::Memo},

      {"Orçamento", "", "Observação Padrão", "ORCAMENTO", "observacaopadrao", K::Memo},
      {"Orçamento", "", "Altera Tabela Preço Cliente", "ORCAMENTO", "alteratabelaprecocliente", K::SN},
      {"Orçamento", "", "Valida Estoque", "ORCAMENTO", "validaestoqueorcamento", K::SN},

      {"Controle Viagens", "", "Nome Produto", "CONTROLEVIAGENS", "mercadorianome", K::Maiusculas},
      {"Controle Viagens", "", "Tipo de Medida", "CONTROLEVIAGENS", "mercadoriaunidade", K::Escolha, "UNIDADE"},
      {"Controle Viagens", "", "Quantidade", "CONTROLEVIAGENS", "mercadoriaquantidade", K::Numero},
      {"Controle Viagens", "", "Produto Perigoso", "CONTROLEVIAGENS", "mercadoriaprodutoperigoso", K::SN},
      {"Controle Viagens", "Produto Perigoso", "Número ONU", "CONTROLEVIAGENS", "mercadorianumeroonu", K::Texto},
      {"Controle Viagens", "Produto Perigoso", "Classe Risco", "CONTROLEVIAGENS", "mercadoriaclasserisco", K::Lista, "CLASSERISCO"},
      {"Controle Viagens", "Produto Perigoso", "Grupo de Embalagem", "CONTROLEVIAGENS", "mercadoriagrupo", K::Lista,
       "GRUPOEMBALAGEM"},

      {"Comissão", "", "Conta Destino Pagamento Comissão", "COMISSAO", "codexternocontapagcomissao", K::Codigo},
      {"Comissão", "", "Plano de Contas Pagamento Comissão", "COMISSAO", "codigoplanocontapagcomissao", K::Plano},
      {"Comissão", "", "Centro Custo Pagamento Comissão", "COMISSAO", "codexternocentcustopagcomissao", K::Codigo},

      {"Ordem Serviço", "Configuração", "Plano de Contas Recebimento Dinheiro", "ORDEMSERVICO", "codigoplanocontarecdinheiro", K::Plano},
      {"Ordem Serviço", "Configuração", "Conta Destino Recebimento Dinheiro", "ORDEMSERVICO", "codexternocontarecdinheiro", K::Codigo},
      {"Ordem Serviço", "Configuração", "Centro Custo Recebimento Dinheiro", "ORDEMSERVICO", "codexternocentcustorecdinheiro", K::Codigo},
      {"Ordem Serviço", "Configuração", "Observação", "ORDEMSERVICO", "observacao", K::Memo},
      {"Ordem Serviço", "Configuração", "Valida Estoque", "ORDEMSERVICO", "validaestoque", K::SN},

      {"Consignação", "Dados Gerais", "Plano de Contas Recebimento Dinheiro", "CONSIGNACAO", "codigoplanocontarecdinheiro", K::Plano},
      {"Consignação", "Dados Gerais", "Conta Destino Recebimento Dinheiro", "CONSIGNACAO", "codexternocontarecdinheiro", K::Codigo},
      {"Consignação", "Dados Gerais", "Centro Custo Recebimento Dinheiro", "CONSIGNACAO", "codexternocentcustorecdinheiro", K::Codigo},
      {"Consignação", "Dados Gerais", "Status Inicial", "CONSIGNACAO", "statusinicial", K::Escolha, "STATUSCONSIGNACAO"},
      {"Consignação", "Dados Gerais", "Tipo de Consignação (Padrão)", "CONSIGNACAO", "tipoconsignacao", K::Escolha, "TIPOCONSIGNACAO"},
      {"Consignação", "Dados Gerais", "Filtrar Somente Produtos Consignação", "CONSIGNACAO", "somenteprodutoconsignacao", K::SN},
      {"Consignação", "Dados Gerais", "Valida Estoque", "CONSIGNACAO", "validaestoqueconsignacao", K::SN},
      {"Consignação", "Dados Gerais", "Assinatura", "CONSIGNACAO", "imagemassinatura", K::Assinatura},
      {"Consignação", "Termos Contrato", "", "CONSIGNACAO", "termocontrato", K::Memo},

      {"Forma Pagamento Mervo PDV", "Cheque", "Plano de Contas", "FORMAPAGMERVOPDV", "codigoplanocontamervopdvcheque", K::Plano},
      {"Forma Pagamento Mervo PDV", "Cheque", "Centro Custo", "FORMAPAGMERVOPDV", "codexcentcustomervopdvcheque", K::Codigo},
      {"Forma Pagamento Mervo PDV", "Notas", "Plano de Contas", "FORMAPAGMERVOPDV", "codigoplanocontamervopdvnotas", K::Plano},
      {"Forma Pagamento Mervo PDV", "Notas", "Centro Custo", "FORMAPAGMERVOPDV", "codexcentcustomervopdvnotas", K::Codigo},
      {"Forma Pagamento Mervo PDV", "Carteira Digital", "Plano de Contas", "FORMAPAGMERVOPDV",
       "codigoplanocontamervopdvcarteirasdigitais", K::Plano},
      {"Forma Pagamento Mervo PDV", "Carteira Digital", "Centro Custo", "FORMAPAGMERVOPDV",
       "codexcentcustomervopdvcarteirasdigitais", K::Codigo},
      {"Forma Pagamento Mervo PDV", "Carteira Digital", "Conta Destino", "FORMAPAGMERVOPDV", "codexcontacarteirasdigitais", K::Codigo},
      {"Forma Pagamento Mervo PDV", "Transferência Bancária / PIX", "Plano de Contas", "FORMAPAGMERVOPDV",
       "codigoplanocontamervopdvtransferenciabancaria", K::Plano},
      {"Forma Pagamento Mervo PDV", "Transferência Bancária / PIX", "Centro Custo", "FORMAPAGMERVOPDV",
       "codexcentcustomervopdvtransferenciabancaria", K::Codigo},
      {"Forma Pagamento Mervo PDV", "Transferência Bancária / PIX", "Conta Destino", "FORMAPAGMERVOPDV",
       "codexcontatransferenciabancaria", K::Codigo},
      {"Forma Pagamento Mervo PDV", "Caixa Rápido", "Administradora Crédito", "FORMAPAGMERVOPDV", "codexadmincredcaixarapido", K::Codigo},
      {"Forma Pagamento Mervo PDV", "Caixa Rápido", "Administradora Débito", "FORMAPAGMERVOPDV", "codexadmindebcaixarapido", K::Codigo},
      {"Forma Pagamento Mervo PDV", "Caixa Rápido", "Banco Cheque", "FORMAPAGMERVOPDV", "codcompbancochequecaixarapido", K::Codigo},

      {"Título Receber", "", "Permite Inserir/Estornar Crédito", "TITULORECEBER", "permiteinserirestornarcredito", K::Escolha, "SIMNAO"},
      {"Título Receber", "Dados Sobre Juros/Multa", "Exibe Dados sobre juros e multa", "TITULORECEBER", "exibedadossobrejuros", K::SN},
      {"Título Receber", "Dados Sobre Juros/Multa", "Tipo de Juros", "TITULORECEBER", "tipojuros", K::Escolha, "JUROS"},
      {"Título Receber", "Dados Sobre Juros/Multa", "Juros Aplicado", "TITULORECEBER", "percentualjuros", K::Numero},
      {"Título Receber", "Dados Sobre Juros/Multa", "Multa Aplicada", "TITULORECEBER", "valormultaaplicada", K::Numero},
      {"Título Receber", "Dados Sobre Juros/Multa", "Tipo de Multa", "TITULORECEBER", "tipomulta", K::Escolha, "MULTA"},
      {"Título Receber", "", "Permite editar título gerado pelo PDV", "TITULORECEBER", "permiteeditartitulopdv", K::Marca},
      {"Título Receber", "", "Tipo Impressão Recibo", "TITULORECEBER", "tipoimpressaorecibo", K::Escolha, "RECIBO"},
      {"Título Receber", "", "Nome Impresso no Recibo", "TITULORECEBER", "nomeempresa", K::Escolha, "NOMERECIBO"},
      {"Título Receber", "", "Adiciona juros e multa ao receber", "TITULORECEBER", "addjurosmultarecebimento", K::SN},

      {"Títulos Pagar", "", "Permite Inserir Títulos Repetidos", "TITULOPAGAR", "permiteinserirtitulosrepetido", K::Escolha, "SIMNAO"},
      {"Títulos Pagar", "", "Válida data de pagamento", "TITULOPAGAR", "validadatapagamento", K::SN},
      {"Títulos Pagar", "", "Dias a Validar:", "TITULOPAGAR", "diasvalidar", K::Giro},

      {"Carteira Digital", "", "Conta", "PICPAY", "conta", K::Lista, "CONTA"},
      {"Carteira Digital", "", "Dias para compensação", "PICPAY", "diascompensacao", K::Numero},
      {"Carteira Digital", "", "Taxa %", "PICPAY", "taxa", K::Numero},
      {"Carteira Digital", "", "Plano de Contas", "PICPAY", "codexternoplanodecontas", K::Plano},
      {"Carteira Digital", "", "Centro Custo", "PICPAY", "codexternocentrocusto", K::Codigo},

      {"Imendes(Auditoria)", "", "Ativo", "IMENDES", "ativo", K::SN},
      {"Imendes(Auditoria)", "", "Login", "IMENDES", "login", K::Texto},
      {"Imendes(Auditoria)", "", "Senha", "IMENDES", "senha", K::Senha},
      {"Imendes(Auditoria)", "", "Regime Tributário", "IMENDES", "regimetributario", K::Escolha, "REGIME"},
      {"Imendes(Auditoria)", "", "Faixas de Enquadramento", "IMENDES", "faixaenquadramento", K::Escolha, "FAIXA"},
      {"Imendes(Auditoria)", "", "Cnae para Auditoria", "IMENDES", "cnaeauditoria", K::Lista, "CNAE"},
      {"Imendes(Auditoria)", "", "Regime Especial", "IMENDES", "regimeespecial", K::SN},

      {"Tray", "", "URL Api", "TRAY", "urlapi", K::Texto},
      {"Tray", "", "Código Api (code)", "TRAY", "codeapi", K::Senha},
      {"Tray", "", "Consumer Key", "TRAY", "consumerkey", K::Texto},
      {"Tray", "", "Consumer Secret", "TRAY", "consumersecret", K::Senha},

      {"Cheque a Pagar", "", "Modelo Impressão (Impressoras de Cheque)", "CHEQUEPAGAR", "modeloimpressao", K::Escolha, "CHEQUE"},
      {"Cheque a Pagar", "", "Porta", "CHEQUEPAGAR", "porta", K::Texto},
      {"Cheque a Pagar", "Dados Impressão LX - 300", "Col. Vl. Numérico", "CHEQUEPAGAR", "colvalornumerico", K::Numero},
      {"Cheque a Pagar", "Dados Impressão LX - 300", "Col. Ext. 1", "CHEQUEPAGAR", "colext1", K::Numero},
      {"Cheque a Pagar", "Dados Impressão LX - 300", "Col. Ext. 2", "CHEQUEPAGAR", "colext2", K::Numero},
      {"Cheque a Pagar", "Dados Impressão LX - 300", "Col. Favorecido", "CHEQUEPAGAR", "colfavorecido", K::Numero},
      {"Cheque a Pagar", "Dados Impressão LX - 300", "Col. Cidade", "CHEQUEPAGAR", "colcidade", K::Numero},
      {"Cheque a Pagar", "Dados Impressão LX - 300", "Col. do Dia", "CHEQUEPAGAR", "coldia", K::Numero},
      {"Cheque a Pagar", "Dados Impressão LX - 300", "Col. do Mês", "CHEQUEPAGAR", "colmes", K::Numero},
      {"Cheque a Pagar", "Dados Impressão LX - 300", "Col. do Ano", "CHEQUEPAGAR", "colano", K::Numero},
      {"Cheque a Pagar", "Dados Impressão LX - 300", "Lin. Vl Numérico", "CHEQUEPAGAR", "linvalornumerico", K::Numero},
      {"Cheque a Pagar", "Dados Impressão LX - 300", "Lin. Ext. 1", "CHEQUEPAGAR", "linext1", K::Numero},
      {"Cheque a Pagar", "Dados Impressão LX - 300", "Lin. Ext. 2", "CHEQUEPAGAR", "linext2", K::Numero},
      {"Cheque a Pagar", "Dados Impressão LX - 300", "Lin. Favorecido", "CHEQUEPAGAR", "linfavorecido", K::Numero},
      {"Cheque a Pagar", "Dados Impressão LX - 300", "Lin. Cidade/Data", "CHEQUEPAGAR", "lincidadedata", K::Numero},

      {"Produto", "", "Permite cadastrar produto com código de barras existente", "ENTRADANOTA", "permitecodigobarraexistente", K::SN},

      {"Tovanel Bank", "", "Pix integrado", "TOVANEL", "Integrado", K::Marca},
      {"Tovanel Bank", "", "Id da conta PIX", "TOVANEL", "ContaTovanel", K::Texto},
      {"Tovanel Bank", "", "Conta PIX", "TOVANEL", "ContaRecebimento", K::Lista, "CONTAPIX"},
      {"Tovanel Bank", "", "Juros", "TOVANEL", "TipoJuros", K::Lista, "TIPOJUROS", "Juros"},
      {"Tovanel Bank", "", "Multa", "TOVANEL", "TipoMulta", K::Lista, "TIPOMULTA", "Multa"},
      {"Tovanel Bank", "", "Redução", "TOVANEL", "TipoReducao", K::Lista, "TIPOREDUCAO", "Reducao"},
      {"Tovanel Bank", "", "Desconto", "TOVANEL", "TipoDesconto", K::Lista, "TIPODESCONTO", "Desconto"},
      {"Tovanel Bank", "", "Plano de Contas", "TOVANEL", "PlanoContasCodigo", K::Plano},
      {"Tovanel Bank", "", "Plano de Contas Taxas", "TOVANEL", "PlanoContasTaxaCodigo", K::Plano},
      {"Tovanel Bank", "", "Centro Custo", "TOVANEL", "CentroCustoCodigoExterno", K::CentroCustoTovanel, nullptr,
       "CentroCustoDescricao"},
      {"Tovanel Bank", "", "Centro Custo Taxas", "TOVANEL", "CentroCustoTaxaCodigoExterno", K::CentroCustoTovanel, nullptr,
       "CentroCustoTaxaDescricao"},

      {"Romaneio", "", "Observação Padrão", "ROMANEIO", "observacaopadrao", K::Memo},
  };
  return e;
}

const std::vector<TListaFixaConfiguracao>& TForm_Cadastro_Configuracao::ListasFixas() {
  static const std::vector<TListaFixaConfiguracao> l{
      {"TLS", false, {{"0", "Todas as versões"}, {"5", "TLS 1.2"}}},
      {"AMBIENTE", false, {{"1", "Produção"}, {"2", "Homologação"}}},
      {"IMPRESSAO", false, {{"1", "Retrato"}, {"2", "Paisagem "}}},
      {"TOMADOR", false, {{"0", "Remetente"}, {"1", "Expedidor"}, {"2", "Recebedor"}, {"3", "Destinatário"}, {"4", "Outros"}}},
      {"CAPTURAXML", true, {{"P", "Valor Produto"}, {"N", "Valor Total NF"}}},
      {"RESPSEGURO", false, {{"0", "Sem Seguro"}, {"1", "Emitente do MDFe"}, {"2", "Contratante"}}},
      {"SEGURADORA", false, {{"1", "Porto Seguros"}, {"2", "AT&M"}, {"3", "FairFax"}, {"4", "Senig"}}},
      {"MODAL", false, {{"1", "Rodoviário"}, {"3", "Aquaviário"}}},
      {"PESSOA", false, {{"0", "Jurídica"}, {"1", "Física"}}},
      {"UNIDADE", false,
       {{"0", "Metro(s) cúbico(s) - M3"}, {"1", "Quilo(s) - KG"}, {"2", "Tonelada(s) - TON"}, {"3", "Unidade(s) - UN"},
        {"4", "Litro(s) - LT"}, {"5", "Milhões de BTU - MMBTU"}}},
      {"SIMNAO", true, {{"S", "Sim"}, {"N", "Não"}}},
      {"A4A5", false, {{"4", "A4"}, {"5", "A5"}}},
      {"NOMEPEDIDO", true, {{"R", "Razão Social"}, {"F", "Fantasia"}}},
      {"STATUSCONSIGNACAO", true, {{"A", "Aguardando Retirada"}, {"N", "Normal"}, {"F", "Finalizado"}}},
      {"TIPOCONSIGNACAO", true, {{"C", "Consignação"}, {"A", "Aluguéis Roupa"}, {"L", "Locação"}}},
      {"JUROS", true, {{"D", "Diário"}, {"M", "Mensal"}}},
      {"MULTA", true, {{"F", "Fixa"}, {"S", "Sobre Valor Título"}}},
      {"RECIBO", true, {{"A", "Padrão Modelo A4"}, {"P", "POS (Modelo PDV)"}}},
      {"NOMERECIBO", true, {{"F", "Nome Fantasia"}, {"R", "Razão Social"}}},
      {"CHEQUE", false,
       {{"0", "Nenhuma"}, {"1", "ImpressoraECF"}, {"2", "Matricial (LX - 300)"}, {"3", "Bematech"}, {"4", "Chronos"},
        {"5", "Schalter"}, {"6", "Perto"}, {"7", "Sotomaq"}, {"8", "Urano"}, {"9", "Elgin"}}},
      {"REGIME", false,
       {{"1", "Simples Nacional"}, {"2", "Simples Nacional com excesso sublimite de receita bruta"}, {"3", "Regime Normal"}}},
      {"FAIXA", false,
       {{"98", "Lucro Presumido"}, {"99", "Lucro Real"}, {"101", "Até 180.000,00"}, {"102", "De 180.000,01 a 360.000,00"},
        {"103", "De 360.000,01 a 720.000,00"}, {"104", "De 720.000,01 a 1.800.000,00"},
        {"105", "De 1.800.000,01 a 3.600.000,00"}, {"106", "De 3.6000.000,01 a 4.800.000,00"}}},
  };
  return l;
}

namespace {

template <class Papel>
std::unique_ptr<qv::core::TClasseBase> Cria() {
  return qv::core::TClasseDeCima<Papel>::Cria();
}

}  // namespace

const std::vector<TCodigoConfiguracao>& TForm_Cadastro_Configuracao::Codigos() {
  static const char* const kConta = "Conta não encontrada";
  static const char* const kCentro = "Centro de Custo não encontrado";
  static const std::vector<TCodigoConfiguracao> c{
      {"PEDIDO", "codcontarecdinheiro", "codexternocontarecdinheiro", "descricaocontarecdinheiro", PapelConta::kClasse, &Cria<PapelConta>, "CODIGOEXTERNO", "DESCRICAO", true, kConta},
      {"PEDIDO", "codcentrocustorecdinheiro", "codexternocentcustorecdinheiro", "descricaocentcustorecdinheiro", PapelCentroCusto::kClasse, &Cria<PapelCentroCusto>, "CODIGOEXTERNO", "DESCRICAO", false, kCentro},
      {"COMISSAO", "codcontapagcomissao", "codexternocontapagcomissao", "descricaocontapagcomissao", PapelConta::kClasse, &Cria<PapelConta>, "CODIGOEXTERNO", "DESCRICAO", true, kConta},
      {"COMISSAO", "codcentrocustopagcomissao", "codexternocentcustopagcomissao", "descricaocentcustopagcomissao", PapelCentroCusto::kClasse, &Cria<PapelCentroCusto>, "CODIGOEXTERNO", "DESCRICAO", true, kCentro},
      {"ORDEMSERVICO", "codcontarecdinheiro", "codexternocontarecdinheiro", "descricaocontarecdinheiro", PapelConta::kClasse, &Cria<PapelConta>, "CODIGOEXTERNO", "DESCRICAO", true, kConta},
      {"ORDEMSERVICO", "codcentrocustorecdinheiro", "codexternocentcustorecdinheiro", "descricaocentcustorecdinheiro", PapelCentroCusto::kClasse, &Cria<PapelCentroCusto>, "CODIGOEXTERNO", "DESCRICAO", false, kCentro},
      {"CONSIGNACAO", "codcontarecdinheiro", "codexternocontarecdinheiro", "descricaocontarecdinheiro", PapelConta::kClasse, &Cria<PapelConta>, "CODIGOEXTERNO", "DESCRICAO", true, kConta},
      {"CONSIGNACAO", "codcentrocustorecdinheiro", "codexternocentcustorecdinheiro", "descricaocentcustorecdinheiro", PapelCentroCusto::kClasse, &Cria<PapelCentroCusto>, "CODIGOEXTERNO", "DESCRICAO", true, kCentro},
      {"FORMAPAGMERVOPDV", "codcentrocustomervopdvcheque", "codexcentcustomervopdvcheque", "desccentcustomervopdvcheque", PapelCentroCusto::kClasse, &Cria<PapelCentroCusto>, "CODIGOEXTERNO", "DESCRICAO", false, kCentro},
      {"FORMAPAGMERVOPDV", "codcentrocustomervopdvnotas", "codexcentcustomervopdvnotas", "desccentcustomervopdvnotas", PapelCentroCusto::kClasse, &Cria<PapelCentroCusto>, "CODIGOEXTERNO", "DESCRICAO", false, kCentro},
      {"FORMAPAGMERVOPDV", "codcentrocustomervopdvcarteirasdigitais", "codexcentcustomervopdvcarteirasdigitais", "desccentcustomervopdvcarteirasdigitais", PapelCentroCusto::kClasse, &Cria<PapelCentroCusto>, "CODIGOEXTERNO", "DESCRICAO", false, kCentro},
      {"FORMAPAGMERVOPDV", "codcontacarteirasdigitais", "codexcontacarteirasdigitais", "desccontacarteirasdigitais", PapelConta::kClasse, &Cria<PapelConta>, "CODIGOEXTERNO", "DESCRICAO", true, kConta},
      {"FORMAPAGMERVOPDV", "codcentrocustomervopdvtransferenciabancaria", "codexcentcustomervopdvtransferenciabancaria", "desccentcustomervopdvtransferenciabancaria", PapelCentroCusto::kClasse, &Cria<PapelCentroCusto>, "CODIGOEXTERNO", "DESCRICAO", false, kCentro},
      {"FORMAPAGMERVOPDV", "codcontatransferenciabancaria", "codexcontatransferenciabancaria", "desccontatransferenciabancaria", PapelConta::kClasse, &Cria<PapelConta>, "CODIGOEXTERNO", "DESCRICAO", true, kConta},
      {"FORMAPAGMERVOPDV", "codadmincredcaixarapido", "codexadmincredcaixarapido", "descadmincredcaixarapido", PapelAdministradora::kClasse, &Cria<PapelAdministradora>, "CODIGOEXTERNO", "DESCRICAO", false, "Administradora não encontrada"},
      {"FORMAPAGMERVOPDV", "codadmindebcaixarapido", "codexadmindebcaixarapido", "descadmindebcaixarapido", PapelAdministradora::kClasse, &Cria<PapelAdministradora>, "CODIGOEXTERNO", "DESCRICAO", false, "Administradora não encontrada"},
      {"FORMAPAGMERVOPDV", "codbancochequecaixarapido", "codcompbancochequecaixarapido", "descbancochequecaixarapido", PapelBanco::kClasse, &Cria<PapelBanco>, "NUMERO", "NOME", false, "Banco não encontrado"},
      // The CT-e OS vehicle is kept by its plate alone: no identifier, and a plate that matches no
      // vehicle just empties the pair.
      {"CTEOS", nullptr, "placa", "nomeveiculo", PapelVeiculo::kClasse, &Cria<PapelVeiculo>, "PLACA", "DESCRICAO", false, nullptr},
      {"PICPAY", "centrocusto", "codexternocentrocusto", "descricaocentrocusto", PapelCentroCusto::kClasse, &Cria<PapelCentroCusto>, "CODIGOEXTERNO", "DESCRICAO", false, kCentro},
  };
  return c;
}

}  // namespace qv::app
