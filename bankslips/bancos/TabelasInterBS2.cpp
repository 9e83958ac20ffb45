/*
 * Translates between occurrence kinds, their numeric codes and the Portuguese texts for them, all
 * from constant tables. One path turns a kind into its two-digit code, another gives the short
 * description of a few codes, and a third finds the text of a reason by the kind it came with and
 * its number. The remittance movements are only exposed as a span, for the caller to search.
 * Nothing here keeps state between calls, so the functions can be called in any order, and a
 * change of behaviour is mostly a change of rows.
 */
#include "bankslips/bancos/TabelasInterBS2.h"

#include "bankslips/Campos.h"
#include "bankslips/Tabelas.h"

namespace qv::boleto::interbs2 {

namespace {

using T = TZIRoTipoOcorrencia;

// One pairing of a return code with an occurrence kind. The code is kept as a number and gets its
// leading zero only when TipoOcorrenciaToCod writes it out, so 6 here leaves as "06".
struct TLinhaCodigoInterBS2 {
  int codigo;
  TZIRoTipoOcorrencia tipo;
};

// Rows run in ascending code and no kind appears twice, so a search by kind has at most one
// answer. The reverse does not hold: code 7 stands for both toRetornoBaixaSimples and
// toRetornoLiquidadoParcialmente, and a search by code that stops at the first row would see only
// the former. The numbering has gaps, for instance 9, 22, 31 and 58, so a code cannot serve as an
// index into the array.
constexpr TLinhaCodigoInterBS2 kCodigosInterBS2[] = {
    {2, T::toRetornoRegistroConfirmado},
    {3, T::toRetornoRegistroRecusado},
    {4, T::toRetornoAlteracaoDadosNovaEntrada},
    {5, T::toRetornoAlteracaoDadosBaixa},
    {6, T::toRetornoLiquidado},
    {7, T::toRetornoBaixaSimples},
    {7, T::toRetornoLiquidadoParcialmente},
    {8, T::toRetornoLiquidadoEmCartorio},
    {10, T::toRetornoBaixaPorTerSidoLiquidado},
    {11, T::toRetornoTituloEmSer},
    {12, T::toRetornoAbatimentoConcedido},
    {13, T::toRetornoAbatimentoCancelado},
    {14, T::toRetornoVencimentoAlterado},
    {15, T::toRetornoBaixaRejeitada},
    {16, T::toRetornoInstrucaoRejeitada},
    {17, T::toRetornoAlteracaoDadosRejeitados},
    {18, T::toRetornoCobrancaContratual},
    {19, T::toRetornoRecebimentoInstrucaoProtestar},
    {20, T::toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, T::toRetornoRecebimentoInstrucaoNaoProtestar},
    {23, T::toRetornoEncaminhadoACartorio},
    {24, T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {25, T::toRetornoAlegacaoDoSacado},
    {26, T::toRetornoTarifaAvisoCobranca},
    {27, T::toRetornoTarifaExtratoPosicao},
    {28, T::toRetornoTarifaDeRelacaoDasLiquidacoes},
    {29, T::toRetornoTarifaDeManutencaoDeTitulosVencidos},
    {30, T::toRetornoDebitoTarifas},
    {32, T::toRetornoBaixaPorProtesto},
    {33, T::toRetornoCustasProtesto},
    {34, T::toRetornoCustasSustacao},
    {35, T::toRetornoCustasCartorioDistribuidor},
    {36, T::toRetornoCustasEdital},
    {37, T::toRetornoTarifaEmissaoBoletoEnvioDuplicata},
    {38, T::toRetornoTarifaInstrucao},
    {39, T::toRetornoTarifaOcorrencias},
    {40, T::toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata},
    {41, T::toRetornoDebitoMensalTarifasExtradoPosicao},
    {42, T::toRetornoDebitoMensalTarifasOutrasInstrucoes},
    {43, T::toRetornoDebitoMensalTarifasManutencaoTitulosVencidos},
    {44, T::toRetornoDebitoMensalTarifasOutrasOcorrencias},
    {45, T::toRetornoDebitoMensalTarifasProtestos},
    {46, T::toRetornoDebitoMensalTarifasSustacaoProtestos},
    {47, T::toRetornoBaixaTransferenciaParaDesconto},
    {48, T::toRetornoCustasSustacaoJudicial},
    {51, T::toRetornoTarifaMensalRefEntradasBancosCorrespCarteira},
    {52, T::toRetornoTarifaMensalBaixasCarteira},
    {53, T::toRetornoTarifaMensalBaixasBancosCorrespCarteira},
    {54, T::toRetornoTarifaMensalLiquidacoesCarteira},
    {55, T::toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira},
    {56, T::toRetornoCustasIrregularidade},
    {57, T::toRetornoInstrucaoCancelada},
    {59, T::toRetornoBaixaCreditoCCAtravesSispag},
    {60, T::toRetornoEntradaRejeitadaCarne},
    {61, T::toRetornoTarifaEmissaoAvisoMovimentacaoTitulos},
    {62, T::toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos},
    {63, T::toRetornoTituloSustadoJudicialmente},
    {64, T::toRetornoEntradaConfirmadaRateioCredito},
    {65, T::toRetornoChequePendenteCompensacao},
    {69, T::toRetornoChequeDevolvido},
    {71, T::toRetornoEntradaRegistradaAguardandoAvaliacao},
    {72, T::toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp},
    {73, T::toRetornoConfirmacaoEntradaCobrancaSimples},
    {74, T::toRetornoInstrucaoNegativacaoExpressaRejeitada},
    {75, T::toRetornoConfRecebimentoInstEntradaNegativacaoExpressa},
    {76, T::toRetornoChequeCompensado},
    {77, T::toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa},
    {78, T::toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa},
    {79, T::toRetornoNegativacaoExpressaInformacional},
    {80, T::toRetornoConfEntradaNegativacaoExpressaTarifa},
    {82, T::toRetornoConfCancelamentoNegativacaoExpressaTarifa},
    {83, T::toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa},
    {85, T::toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica},
    {86, T::toRetornoTarifaEmailCobrancaAtivaEletronica},
    {87, T::toRetornoTarifaSMSCobrancaAtivaEletronica},
    {88, T::toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica},
    {89, T::toRetornoTarifaMensalEmailCobrancaAtivaEletronica},
    {90, T::toRetornoTarifaMensalSMSCobrancaAtivaEletronica},
    {91, T::toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa},
    {92, T::toRetornoTarifaMensalCancelamentoNegativacaoExpressa},
    {93, T::toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao},
};

// Reasons for toRetornoAlegacaoDoSacado, with four-digit keys. Up to 1503 they are what the payer
// claims or asks for; from 1719 on they report trouble in finding the payer, in charging it or in
// delivering the slip. Some texts stop where a date or an amount would follow, such as 1461, "QUE
// PAGARÁ O TÍTULO EM:". The row holds no such value and the lookup adds none, so whoever shows the
// text has to supply it.
constexpr TLinhaMotivo kMotivosInterBS2_1[] = {
    {"1313", "SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA"},
    {"1321", "SOLICITA A DISPENSA DOS JUROS DE MORA"},
    {"1339", "NÃO RECEBEU A MERCADORIA"},
    {"1347", "A MERCADORIA CHEGOU ATRASADA"},
    {"1354", "A MERCADORIA CHEGOU AVARIADA"},
    {"1362", "A MERCADORIA CHEGOU INCOMPLETA"},
    {"1370", "A MERCADORIA NÃO CONFERE COM O PEDIDO"},
    {"1388", "A MERCADORIA ESTÁ À DISPOSIÇÃO"},
    {"1396", "DEVOLVEU A MERCADORIA"},
    {"1404", "NÃO RECEBEU A FATURA"},
    {"1412", "A FATURA ESTÁ EM DESACORDO COM A NOTA FISCAL"},
    {"1420", "O PEDIDO DE COMPRA FOI CANCELADO"},
    {"1438", "A DUPLICATA FOI CANCELADA"},
    {"1446", "QUE NADA DEVE OU COMPROU"},
    {"1453", "QUE MANTÉM ENTENDIMENTOS COM O SACADOR"},
    {"1461", "QUE PAGARÁ O TÍTULO EM:"},
    {"1479", "QUE PAGOU O TÍTULO DIRETAMENTE AO CEDENTE EM:"},
    {"1487", "QUE PAGARÁ O TÍTULO DIRETAMENTE AO CEDENTE EM:"},
    {"1495", "QUE O VENCIMENTO CORRETO É:"},
    {"1503", "QUE TEM DESCONTO OU ABATIMENTO DE:"},
    {"1719", "SACADO NÃO FOI LOCALIZADO; CONFIRMAR ENDEREÇO"},
    {"1727", "SACADO ESTÁ EM REGIME DE CONCORDATA"},
    {"1735", "SACADO ESTÁ EM REGIME DE FALÊNCIA"},
    {"1750", "SACADO SE RECUSA A PAGAR JUROS BANCÁRIOS"},
    {"1768", "SACADO SE RECUSA A PAGAR COMISSÃO DE PERMANÊNCIA"},
    {"1776", "NÃO FOI POSSÍVEL A ENTREGA DO BLOQUETO AO SACADO"},
    {"1784", "BLOQUETO NÃO ENTREGUE, MUDOU-SE/DESCONHECIDO"},
    {"1792", "BLOQUETO NÃO ENTREGUE, CEP ERRADO/INCOMPLETO"},
    {"1800", "BLOQUETO NÃO ENTREGUE, NÚMERO NÃO EXISTE/ENDEREÇO INCOMPLETO"},
    {"1818", "BLOQUETO NÃO RETIRADO PELO SACADO. REENVIADO PELO CORREIO"},
    {"1826", "ENDEREÇO DE E-MAIL INVÁLIDO. BLOQUETO ENVIADO PELO CORREIO"},
};
// Reasons for a refused change of a title's data. Several say that the new value equals the one on
// file (08, 13, 53), so a request that changes nothing is refused too. Codes mean something only
// together with their kind: "11" is an invalid CEP here and a cheque without funds in
// kMotivosInterBS2_4. That is why these tables are kept apart instead of being merged into one
// list.
constexpr TLinhaMotivo kMotivosInterBS2_2[] = {
    {"02", "AGÊNCIA COBRADORA INVÁLIDA OU COM O MESMO CONTEÚDO"},
    {"04", "SIGLA DO ESTADO INVÁLIDA"},
    {"05", "DATA DE VENCIMENTO INVÁLIDA OU COM O MESMO CONTEÚDO"},
    {"06", "VALOR DO TÍTULO COM OUTRA ALTERAÇÃO SIMULTÂNEA"},
    {"08", "NOME DO SACADO COM O MESMO CONTEÚDO"},
    {"09", "AGÊNCIA/CONTA INCORRETA"},
    {"11", "CEP INVÁLIDO"},
    {"13", "SEU NÚMERO COM O MESMO CONTEÚDO"},
    {"16", "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADA"},
    {"21", "AGÊNCIA COBRADORA NÃO CONSTA NO CADASTRO DE DEPOSITÁRIA OU EM ENCERRAMENTO"},
    {"53", "INSTRUÇÃO COM O MESMO CONTEÚDO"},
    {"54", "DATA VENCIMENTO PARA BANCOS CORRESPONDENTES INFERIOR AO ACEITO PELO BANCO"},
    {"55", "ALTERAÇÕES IGUAIS PARA O MESMO CONTROLE (AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO)"},
    {"56", "CGC/CPF INVÁLIDO NÃO NUMÉRICO OU ZERADO"},
    {"57", "PRAZO DE VENCIMENTO INFERIOR A 15 DIAS"},
    {"60", "VALOR DE IOF - ALTERAÇÃO NÃO PERMITIDA PARA CARTEIRAS DE N.S. - MOEDA VARIÁVEL"},
    {"61", "TÍTULO JÁ BAIXADO OU LIQUIDADO OU NÃO EXISTE TÍTULO CORRESPONDENTE NO SISTEMA"},
    {"66", "ALTERAÇÃO NÃO PERMITIDA PARA CARTEIRAS DE NOTAS DE SEGUROS - MOEDA VARIÁVEL"},
    {"81", "ALTERAÇÃO BLOQUEADA - TÍTULO COM PROTESTO"},
};
// Reasons for a refused write-off. 05 and 06 separate a title already closed from one the system
// does not have, and 07 is the case of 06 for short-term collection, so the three texts are not
// interchangeable.
constexpr TLinhaMotivo kMotivosInterBS2_3[] = {
    {"01", "CARTEIRA/Nº NÚMERO NÃO NUMÉRICO"},
    {"04", "NOSSO NÚMERO EM DUPLICIDADE NUM MESMO MOVIMENTO"},
    {"05", "SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"},
    {"06", "SOLICITAÇÃO DE BAIXA PARA TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {"07", "COBRANÇA PRAZO CURTO - SOLICITAÇÃO DE BAIXA P/ TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {"08", "SOLICITAÇÃO DE BAIXA PARA TÍTULO EM FLOATING"},
};
// Reasons for a returned cheque. Each text ends by saying whether the cheque may be presented
// again, SIM or NÃO, and no separate field carries that answer. Code that reads it from the text
// must look at the last occurrence of the phrase, because 43 also has it in the middle, and must
// trim, because 12 ends in a space. The texts of 43 and 49 cite other codes of this table by
// number, so changing a key means checking those two rows as well.
constexpr TLinhaMotivo kMotivosInterBS2_4[] = {
    {"11", "CHEQUE SEM FUNDOS - PRIMEIRA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {"12", "CHEQUE SEM FUNDOS - SEGUNDA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO "},
    {"13", "CONTA ENCERRADA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {"14", "PRÁTICA ESPÚRIA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {"20", "FOLHA DE CHEQUE CANCELADA POR SOLICITAÇÃO DO CORRENTISTA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {"21", "CONTRA-ORDEM (OU REVOGAÇÃO) OU OPOSIÇÃO (OU SUSTAÇÃO) AO PAGAMENTO PELO EMITENTE OU PELO PORTADOR - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {"22", "DIVERGÊNCIA OU INSUFICIÊNCIA DE ASSINATURAb - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {"23", "CHEQUES EMITIDOS POR ENTIDADES E ÓRGÃOS DA ADMINISTRAÇÃO PÚBLICA FEDERAL DIRETA E INDIRETA, EM DESACORDO COM OS REQUISITOS CONSTANTES DO ARTIGO 74, § 2º, DO DECRETO-LEI Nº 200, DE 25.02.1967. - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {"24", "BLOQUEIO JUDICIAL OU DETERMINAÇÃO DO BANCO CENTRAL DO BRASIL - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {"25", "CANCELAMENTO DE TALONÁRIO PELO BANCO SACADO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {"28", "CONTRA-ORDEM (OU REVOGAÇÃO) OU OPOSIÇÃO (OU SUSTAÇÃO) AO PAGAMENTO OCASIONADA POR FURTO OU ROUBO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {"29", "CHEQUE BLOQUEADO POR FALTA DE CONFIRMAÇÃO DO RECEBIMENTO DO TALONÁRIO PELO CORRENTISTA - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {"30", "FURTO OU ROUBO DE MALOTES - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {"31", "ERRO FORMAL (SEM DATA DE EMISSÃO, COM O MÊS GRAFADO NUMERICAMENTE, AUSÊNCIA DE ASSINATURA, NÃO-REGISTRO DO VALOR POR EXTENSO) - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {"32", "AUSÊNCIA OU IRREGULARIDADE NA APLICAÇÃO DO CARIMBO DE COMPENSAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {"33", "DIVERGÊNCIA DE ENDOSSO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {"34", "CHEQUE APRESENTADO POR ESTABELECIMENTO BANCÁRIO QUE NÃO O INDICADO NO CRUZAMENTO EM PRETO, SEM O ENDOSSO-MANDATO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {"35", "CHEQUE FRAUDADO, EMITIDO SEM PRÉVIO CONTROLE OU RESPONSABILIDADE DO ESTABELECIMENTO BANCÁRIO (\"CHEQUE UNIVERSAL\"), OU AINDA COM ADULTERAÇÃO DA PRAÇA SACADA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {"36", "CHEQUE EMITIDO COM MAIS DE UM ENDOSSO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {"40", "MOEDA INVÁLIDA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {"41", "CHEQUE APRESENTADO A BANCO QUE NÃO O SACADO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {"42", "CHEQUE NÃO-COMPENSÁVEL NA SESSÃO OU SISTEMA DE COMPENSAÇÃO EM QUE FOI APRESENTADO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {"43", "CHEQUE, DEVOLVIDO ANTERIORMENTE PELOS MOTIVOS 21, 22, 23, 24, 31 OU 34, NÃO-PASSÍVEL DE REAPRESENTAÇÃO EM VIRTUDE DE PERSISTIR O MOTIVO DA DEVOLUÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {"44", "CHEQUE PRESCRITO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {"45", "CHEQUE EMITIDO POR ENTIDADE OBRIGADA A REALIZAR MOVIMENTAÇÃO E UTILIZAÇÃO DE RECURSOS FINANCEIROS DO TESOURO NACIONAL MEDIANTE ORDEM BANCÁRIA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {"48", "CHEQUE DE VALOR SUPERIOR AO ESTABELECIDO, EMITIDO SEM A IDENTIFICAÇÃO DO BENEFICIÁRIO, DEVENDO SER DEVOLVIDO A QUALQUER TEMPO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {"49", "REMESSA NULA, CARACTERIZADA PELA REAPRESENTAÇÃO DE CHEQUE DEVOLVIDO PELOS MOTIVOS 12, 13, 14, 20, 25, 28, 30, 35, 43, 44 E 45, PODENDO A SUA DEVOLUÇÃO OCORRER A QUALQUER TEMPO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
};
// Reasons for toRetornoCobrancaContratual. Finding a text does not mean a refusal: 42 only
// confirms that the instruction arrived and awaits analysis, while 40 and 41 do refuse. The text
// of 16 differs from the one in kMotivosInterBS2_2 by its last word, so the two rows are not
// copies of each other.
constexpr TLinhaMotivo kMotivosInterBS2_5[] = {
    {"16", "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADOS"},
    {"40", "NÃO APROVADA DEVIDO AO IMPACTO NA ELEGIBILIDADE DE GARANTIAS"},
    {"41", "AUTOMATICAMENTE REJEITADA"},
    {"42", "CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"},
};
// Reasons for a refused entry, shared by toRetornoRegistroRecusado and
// toRetornoEntradaRejeitadaCarne, so an edit here shows under both kinds. Each text opens with a
// short heading, ended by the first " -", and then states the problem. Near neighbours differ in
// cause: 14 is a nosso número already on file or out of range, 15 one repeated within the same
// movement. Limits such as 10.000.000,00 in 07, or the 15, 180 and 8 days in 54, 56 and 57, are
// wording only; no code here tests a title against them.
constexpr TLinhaMotivo kMotivosInterBS2_6[] = {
    {"03", "AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO"},
    {"04", "ESTADO -SIGLA DO ESTADO INVÁLIDA"},
    {"05", "DATA VENCIMENTO -PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO"},
    {"07", "VALOR DO TÍTULO -VALOR DO TÍTULO MAIOR QUE 10.000.000,00"},
    {"08", "NOME DO SACADO -NÃO INFORMADO OU DESLOCADO"},
    {"09", "AGENCIA/CONTA -AGÊNCIA ENCERRADA"},
    {"10", "LOGRADOURO -NÃO INFORMADO OU DESLOCADO"},
    {"11", "CEP -CEP NÃO NUMÉRICO"},
    {"12", "SACADOR / AVALISTA -NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)"},
    {"13", "ESTADO/CEP -CEP INCOMPATÍVEL COM A SIGLA DO ESTADO"},
    {"14", "NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
    {"15", "NOSSO NÚMERO -NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO"},
    {"18", "DATA DE ENTRADA -DATA DE ENTRADA INVÁLIDA PARA OPERAR COM ESTA CARTEIRA"},
    {"19", "OCORRÊNCIA -OCORRÊNCIA INVÁLIDA"},
    {"21", "AG. COBRADORA - CARTEIRA NÃO ACEITA DEPOSITÁRIA CORRESPONDENTE/ESTADO DA AGÊNCIA DIFERENTE DO ESTADO DO SACADO/AG. COBRADORA NÃO CONSTA NO CADASTRO OU ENCERRANDO"},
    {"22", "CARTEIRA -CARTEIRA NÃO PERMITIDA (NECESSÁRIO CADASTRAR FAIXA LIVRE)"},
    {"26", "AGÊNCIA/CONTA -AGÊNCIA/CONTA NÃO LIBERADA PARA OPERAR COM COBRANÇA"},
    {"27", "CNPJ INAPTO -CNPJ DO CEDENTE INAPTO"},
    {"29", "CÓDIGO EMPRESA -CATEGORIA DA CONTA INVÁLIDA"},
    {"30", "ENTRADA BLOQUEADA -ENTRADAS BLOQUEADAS, CONTA SUSPENSA EM COBRANÇA"},
    {"31", "AGÊNCIA/CONTA -CONTA NÃO TEM PERMISSÃO PARA PROTESTAR (CONTATE SEU GERENTE)"},
    {"35", "VALOR DO IOF -IOF MAIOR QUE 5%"},
    {"36", "QTDADE DE MOEDA -QUANTIDADE DE MOEDA INCOMPATÍVEL COM VALOR DO TÍTULO"},
    {"37", "CNPJ/CPF DO SACADO -NÃO NUMÉRICO OU IGUAL A ZEROS"},
    {"42", "NOSSO NÚMERO -NOSSO NÚMERO FORA DE FAIXA"},
    {"52", "AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE"},
    {"53", "AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE - COBRANÇA MENSAGEM"},
    {"54", "DATA DE VENCTO -BANCO CORRESPONDENTE - TÍTULO COM VENCIMENTO INFERIOR A 15 DIAS"},
    {"55", "DEP/BCO CORRESP -CEP NÃO PERTENCE À DEPOSITÁRIA INFORMADA"},
    {"56", "DT VENCTO/BCO CORRESP -VENCTO SUPERIOR A 180 DIAS DA DATA DE ENTRADA"},
    {"57", "DATA DE VENCTO -CEP SÓ DEPOSITÁRIA BCO DO BRASIL COM VENCTO INFERIOR A 8 DIAS"},
    {"60", "ABATIMENTO -VALOR DO ABATIMENTO INVÁLIDO"},
    {"61", "JUROS DE MORA -JUROS DE MORA MAIOR QUE O PERMITIDO"},
    {"63", "DESCONTO DE ANTECIPAÇÃO -VALOR DA IMPORTÂNCIA POR DIA DE DESCONTO (IDD) NÃO PERMITIDO"},
    {"64", "DATA DE EMISSÃO -DATA DE EMISSÃO DO TÍTULO INVÁLIDA"},
    {"65", "TAXA FINANCTO -TAXA INVÁLIDA (VENDOR)"},
    {"66", "DATA DE VENCTO -INVALIDA/FORA DE PRAZO DE OPERAÇÃO (MÍNIMO OU MÁXIMO)"},
    {"67", "VALOR/QTIDADE -VALOR DO TÍTULO/QUANTIDADE DE MOEDA INVÁLIDO"},
    {"68", "CARTEIRA -CARTEIRA INVÁLIDA"},
    {"69", "CARTEIRA -CARTEIRA INVÁLIDA PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {"70", "AGÊNCIA/CONTA -CEDENTE NÃO CADASTRADO PARA FAZER RATEIO DE CRÉDITO"},
    {"78", "AGÊNCIA/CONTA -DUPLICIDADE DE AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO DE CRÉDITO"},
    {"80", "AGÊNCIA/CONTA -QUANTIDADE DE CONTAS BENEFICIÁRIAS DO RATEIO MAIOR DO QUE O PERMITIDO (MÁXIMO DE 30 CONTAS POR TÍTULO)"},
    {"81", "AGÊNCIA/CONTA -CONTA PARA RATEIO DE CRÉDITO INVÁLIDA / NÃO PERTENCE AO ITAÚ"},
    {"82", "DESCONTO/ABATI-MENTO -DESCONTO/ABATIMENTO NÃO PERMITIDO PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {"83", "VALOR DO TÍTULO -VALOR DO TÍTULO MENOR QUE A SOMA DOS VALORES ESTIPULADOS PARA RATEIO"},
    {"84", "AGÊNCIA/CONTA -AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO É A CENTRALIZADORA DE CRÉDITO DO CEDENTE"},
    {"85", "AGÊNCIA/CONTA -AGÊNCIA/CONTA DO CEDENTE É CONTRATUAL / RATEIO DE CRÉDITO NÃO PERMITIDO"},
    {"86", "TIPO DE VALOR -CÓDIGO DO TIPO DE VALOR INVÁLIDO / NÃO PREVISTO PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {"87", "AGÊNCIA/CONTA -REGISTRO TIPO 4 SEM INFORMAÇÃO DE AGÊNCIAS/CONTAS BENEFICIÁRIAS DO RATEIO"},
    {"90", "NRO DA LINHA -COBRANÇA MENSAGEM - NÚMERO DA LINHA DA MENSAGEM INVÁLIDO"},
    {"91", "DAC -DAC AGÊNCIA / CONTA CORRENTE INVÁLIDO"},
    {"92", "DAC -DAC AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO INVÁLIDO"},
    {"93", "ESTADO -SIGLA ESTADO INVÁLIDA"},
    {"94", "ESTADO -SIGLA ESTADA INCOMPATÍVEL COM CEP DO SACADO"},
    {"95", "CEP -CEP DO SACADO NÃO NUMÉRICO OU INVÁLIDO"},
    {"96", "ENDEREÇO -ENDEREÇO / NOME / CIDADE SACADO INVÁLIDO"},
    {"97", "SEM MENSAGEM -COBRANÇA MENSAGEM SEM MENSAGEM (SÓ DE CAMPOS FIXOS), PORÉM COM REGISTRO DO TIPO 7 OU 8"},
    {"98", "FLASH INVÁLIDO -REGISTRO MENSAGEM SEM FLASH CADASTRADO OU FLASH INFORMADO DIFERENTE DO CADASTRADO"},
    {"99", "FLASH INVÁLIDO -CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE MENSAGEM CORRESPONDENTE"},
};
// For a cancelled instruction the text names an instruction, not a cause: 1156 reads "NÃO
// PROTESTAR". Shown without its occurrence it could be taken for an order still in force, so
// display the two together.
constexpr TLinhaMotivo kMotivosInterBS2_7[] = {
    {"1156", "NÃO PROTESTAR"},
    {"2261", "DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"},
};
// Reasons for a protest instruction that was refused, stopped or left pending. One kind covers the
// three outcomes, so the text is what tells them apart: 1610 says that documents were requested,
// 3244 that the protest was stopped because they were not delivered. 3301 and 3343 look alike but
// concern different parties, the payer's CGC/CPF in the first and the drawer's in the second.
constexpr TLinhaMotivo kMotivosInterBS2_8[] = {
    {"1610", "DOCUMENTAÇÃO SOLICITADA AO CEDENTE"},
    {"3111", "SUSTAÇÃO SOLICITADA AG. CEDENTE"},
    {"3228", "ATOS DA CORREGEDORIA ESTADUAL"},
    {"3244", "PROTESTO SUSTADO / CEDENTE NÃO ENTREGOU A DOCUMENTAÇÃO"},
    {"3269", "DATA DE EMISSÃO DO TÍTULO INVÁLIDA/IRREGULAR"},
    {"3301", "CGC/CPF DO SACADO INVÁLIDO/INCORRETO"},
    {"3319", "SACADOR/AVALISTA E PESSOA FÍSICA"},
    {"3327", "CEP DO SACADO INCORRETO"},
    {"3335", "DEPOSITÁRIA INCOMPATÍVEL COM CEP DO SACADO"},
    {"3343", "CGC/CPF SACADOR INVALIDO/INCORRETO"},
    {"3350", "ENDEREÇO DO SACADO INSUFICIENTE"},
    {"3368", "PRAÇA PAGTO INCOMPATÍVEL COM ENDEREÇO"},
    {"3376", "FALTA NÚMERO/ESPÉCIE DO TÍTULO"},
    {"3384", "TÍTULO ACEITO S/ ASSINATURA DO SACADOR"},
    {"3392", "TÍTULO ACEITO S/ ENDOSSO CEDENTE OU IRREGULAR"},
    {"3400", "TÍTULO SEM LOCAL OU DATA DE EMISSÃO"},
    {"3418", "TÍTULO ACEITO COM VALOR EXTENSO DIFERENTE DO NUMÉRICO"},
    {"3426", "TÍTULO ACEITO DEFINIR ESPÉCIE DA DUPLICATA"},
    {"3434", "DATA EMISSÃO POSTERIOR AO VENCIMENTO"},
    {"3442", "TÍTULO ACEITO DOCUMENTO NÃO PROSTESTÁVEL"},
    {"3459", "TÍTULO ACEITO EXTENSO VENCIMENTO IRREGULAR"},
    {"3467", "TÍTULO ACEITO FALTA NOME FAVORECIDO"},
    {"3475", "TÍTULO ACEITO FALTA PRAÇA DE PAGAMENTO"},
    {"3483", "TÍTULO ACEITO FALTA CPF ASSINANTE CHEQUE"},
};
// Reasons for a refused instruction. 23 and 26 carry the same text, so a text cannot be turned
// back into its code; keep the number if it is needed later. 24 and 25 are opposites: the first
// refuses because a protest instruction exists, the second because none does. 29 joins two
// conditions. On a title of 100, a rebate of 10 with a net amount of 80 meets the first, since 90
// is not 100, and a rebate of 95 meets the second, being above 90%.
constexpr TLinhaMotivo kMotivosInterBS2_9[] = {
    {"01", "INSTRUÇÃO/OCORRÊNCIA NÃO EXISTENTE"},
    {"06", "NOSSO NÚMERO IGUAL A ZEROS"},
    {"09", "CGC/CPF DO SACADOR/AVALISTA INVÁLIDO"},
    {"10", "VALOR DO ABATIMENTO IGUAL OU MAIOR QUE O VALOR DO TÍTULO"},
    {"14", "REGISTRO EM DUPLICIDADE"},
    {"15", "CGC/CPF INFORMADO SEM NOME DO SACADOR/AVALISTA"},
    {"21", "TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {"22", "TÍTULO BAIXADO OU LIQUIDADO"},
    {"23", "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"},
    {"24", "INSTRUÇÃO INCOMPATÍVEL - EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO"},
    {"25", "INSTRUÇÃO INCOMPATÍVEL - NÃO EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO"},
    {"26", "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"},
    {"27", "INSTRUÇÃO NÃO ACEITA POR NÃO TER SIDO EMITIDA A ORDEM DE PROTESTO AO CARTÓRIO"},
    {"28", "JÁ EXISTE UMA MESMA INSTRUÇÃO CADASTRADA ANTERIORMENTE PARA O TÍTULO"},
    {"29", "VALOR LÍQUIDO + VALOR DO ABATIMENTO DIFERENTE DO VALOR DO TÍTULO REGISTRADO, OU VALORDO ABATIMENTO MAIOR QUE 90% DO VALOR DO TÍTULO"},
    {"30", "EXISTE UMA INSTRUÇÃO DE NÃO PROTESTAR ATIVA PARA O TÍTULO"},
    {"31", "EXISTE UMA OCORRÊNCIA DO SACADO QUE BLOQUEIA A INSTRUÇÃO"},
    {"32", "DEPOSITÁRIA DO TÍTULO = 9999 OU CARTEIRA NÃO ACEITA PROTESTO"},
    {"33", "ALTERAÇÃO DE VENCIMENTO IGUAL À REGISTRADA NO SISTEMA OU QUE TORNA O TÍTULO VENCIDO"},
    {"34", "INSTRUÇÃO DE EMISSÃO DE AVISO DE COBRANÇA PARA TÍTULO VENCIDO ANTES DO VENCIMENTO"},
    {"35", "SOLICITAÇÃO DE CANCELAMENTO DE INSTRUÇÃO INEXISTENTE"},
    {"36", "TÍTULO SOFRENDO ALTERAÇÃO DE CONTROLE (AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO)"},
    {"37", "INSTRUÇÃO NÃO PERMITIDA PARA A CARTEIRA"},
};
// The kind this row belongs to is a confirmed entry, so the text is a notice about protest service
// at the payer's CEP and not a rejection of the title.
constexpr TLinhaMotivo kMotivosInterBS2_10[] = {
    {"01", "CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO"},
};

// Ties each table to the kinds it explains. No kind is listed twice, so the order of the groups
// does not affect the result; adding a second group for a kind already here would make it matter.
// A kind without a group, such as toRetornoLiquidado, has no text, and
// CodMotivoRejeicaoToDescricao then answers with its generic wording.
const TGrupoMotivos kMotivosInterBS2[] = {
    {{T::toRetornoAlegacaoDoSacado}, kMotivosInterBS2_1},
    {{T::toRetornoAlteracaoDadosRejeitados}, kMotivosInterBS2_2},
    {{T::toRetornoBaixaRejeitada}, kMotivosInterBS2_3},
    {{T::toRetornoChequeDevolvido}, kMotivosInterBS2_4},
    {{T::toRetornoCobrancaContratual}, kMotivosInterBS2_5},
    {{T::toRetornoEntradaRejeitadaCarne, T::toRetornoRegistroRecusado}, kMotivosInterBS2_6},
    {{T::toRetornoInstrucaoCancelada}, kMotivosInterBS2_7},
    {{T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente}, kMotivosInterBS2_8},
    {{T::toRetornoInstrucaoRejeitada}, kMotivosInterBS2_9},
    {{T::toRetornoRegistroConfirmado}, kMotivosInterBS2_10},
};

// The twelve rows written here are the argument of MovimentosComuns, and the table in use is what
// that function returns, built at compile time. Look there too before adding a code, since a row
// of the same number or kind may already come from it.
constexpr auto kCodigosRemessaInterBS2 = MovimentosComuns(
    {
        {7, T::toRemessaAlterarUsoEmpresa},
        {8, T::toRemessaAlterarSeuNumero},
        {10, T::toRemessaCancelarInstrucaoProtesto},
        {11, T::toRemessaProtestoFinsFalimentares},
        {18, T::toRemessaCancelarInstrucaoProtestoBaixa},
        {30, T::toRemessaExcluirSacadorAvalista},
        {31, T::toRemessaOutrasAlteracoes},
        {34, T::toRemessaBaixaporPagtoDiretoCedente},
        {35, T::toRemessaCancelarInstrucao},
        {37, T::toRemessaAlterarVencimentoSustarProtesto},
        {38, T::toRemessaCedenteDiscordaSacado},
        {47, T::toRemessaCedenteSolicitaDispensaJuros},
    });

}  // namespace

// Gives the two-digit code of a kind by a linear search of kCodigosInterBS2: toRetornoLiquidado
// gives "06" and toRetornoChequeDevolvido "69". Both kinds under code 7 give "07" unless the flag
// changes the first.
std::string TipoOcorrenciaToCod(TZIRoTipoOcorrencia tipo, bool baixaSimples09) {
  // This test has to come before the loop, where the table would answer "07" for the same kind.
  // The flag affects toRetornoBaixaSimples alone; toRetornoLiquidadoParcialmente stays "07" with
  // it set.
  if (baixaSimples09 && tipo == T::toRetornoBaixaSimples) return "09";
  for (const auto& l : kCodigosInterBS2)
    if (l.tipo == tipo) return ZerosAEsquerda(std::to_string(l.codigo), 2);
  // A kind with no row also gets the code of toRetornoRegistroConfirmado, so a caller cannot tell
  // the two apart from the result alone.
  return "02";
}

// Works from the number and not from the kind, so 7 reads "07-Baixa Simples" even when the
// occurrence was a partial settlement. The texts already include the code; a caller should not put
// it in front again.
std::string DescricaoDoCodigo(int codigo) {
  switch (codigo) {
    case 2: return "02-Entrada Confirmada";
    case 3: return "03-Entrada Rejeitada";
    case 6: return "06-Liquidação Normal";
    case 7: return "07-Baixa Simples";
    // Every other code gives an empty string, including 9, which TipoOcorrenciaToCod can produce.
    // The caller has to treat empty as "no description here" and find its own words.
    default: return {};
  }
}

// A view of the table above, which has static storage, so the span owns nothing and its rows can
// be read for as long as the program runs. Being in the unnamed namespace, the array itself cannot
// be named from other sources; this span is the way to it.
const std::span<const TLinhaMovimento> kMovimentosRemessa = kCodigosRemessaInterBS2;

// Finds the text of a reason within the groups of its kind, so the number alone is not enough:
// 1339 under toRetornoAlegacaoDoSacado is "NÃO RECEBEU A MERCADORIA". An empty result means that
// no row was found, which lets a caller choose its own fallback. The view refers to the constant
// table text and needs no copy to stay valid.
std::optional<std::string_view> TextoMotivo(TZIRoTipoOcorrencia tipo, int codigo) {
  // The full qualification names the shared search over groups, which takes three arguments, and
  // not the two-argument function being defined here under the same name.
  return qv::boleto::TextoMotivo(kMotivosInterBS2, tipo, std::to_string(codigo));
}

// The variant that always has something to show: the table's text when there is one, otherwise a
// generic line. Table texts come back without their code, while the generic line starts with it,
// so the two results differ in form.
std::string CodMotivoRejeicaoToDescricao(TZIRoTipoOcorrencia tipo, int codigo) {
  if (const auto texto = TextoMotivo(tipo, codigo)) return std::string(*texto);
  // Padding covers one-digit numbers and the cut keeps the first two characters of longer ones. An
  // unlisted 1999 therefore becomes "19 - Outros Motivos", and the full number has to be taken
  // from elsewhere if it matters.
  return ZerosAEsquerda(std::to_string(codigo), 2).substr(0, 2) + " - Outros Motivos";
}

}  // namespace qv::boleto::interbs2
