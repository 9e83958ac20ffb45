/*
 * Writes Itaú's remittances in CNAB 400 and CNAB 240, reads its CNAB 400 returns and composes the
 * nosso número, its check digit and the barcode's free field. Static tables hold columns, codes
 * and texts; the constructor hands the main ones to the base class, and CampoDetalhe400 answers
 * the columns marked DoBanco. The component's layout and the title's wallet choose between tables,
 * six direct wallets having records of their own. PreparaDetalhe400 or PreparaSegmentos240 must
 * run for a title before its columns are read, because they leave data about it in members that
 * later calls use.
 */
#include "bankslips/bancos/BancoItau.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/TabelasInterBS2.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::Maiusculas;
using qv::text::SoDigitos;

// Wallets whose digit weighs no agency, for Itaú and the banks that number as it does; Itaú adds its 112.
constexpr std::array<std::string_view, 17> kItauCarteirasSemAgenciaConta = {
    "116", "117", "119", "134", "135", "136", "104", "147", "105",
    "212", "166", "113", "126", "131", "145", "150", "168"};

// The wallets whose titles go in the direct layout of records 61 and 62.
constexpr std::array<std::string_view, 6> kItauCarteirasDiretas = {"102", "103", "107", "172", "173", "196"};

// CNAB 240 has its own abbreviations: CTR, CSG and CPS stand where the CNAB 400 table has CT, CS
// and PS, and BDP exists only here. DefineEspecieDoc picks the table by layout and answers "99"
// for a species without a row.
constexpr TLinhaEspecie kItauEspecies240[] = {{"DM", "01"},  {"NP", "02"},  {"NS", "03"},  {"ME", "04"},  {"RC", "05"},
                                    {"CTR", "06"}, {"CSG", "07"}, {"DS", "08"},  {"LC", "09"},  {"ND", "13"},
                                    {"DD", "15"},  {"EC", "16"},  {"CPS", "17"}, {"BDP", "18"}};
// CodEspecieToEspecieDoc reads these same codes back from the return, so a row added here needs a
// case there.
constexpr TLinhaEspecie kItauEspecies400[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"ME", "04"}, {"RC", "05"},
                                    {"CT", "06"}, {"CS", "07"}, {"DS", "08"}, {"LC", "09"}, {"ND", "13"},
                                    {"DD", "15"}, {"EC", "16"}, {"PS", "17"}};

// The first list picks the occurrences taken from the shared CNAB 240 rows; the second gives
// Itaú's own. This table holds the codes that both layouts use, and kRetornoItau joins it with the
// small table of each layout.
constexpr auto kItauOcorrencias = OcorrenciasComuns240(
    {2, 3, 6, 8, 12, 13, 14},
    {
        {4, T::toRetornoAlteracaoDadosNovaEntrada,
         "04-Alteração de Dados - Nova Entrada ou Alteração/Exclusão de Dados Acatada"},
        {5, T::toRetornoAlteracaoDadosBaixa, "05-Alteração de Dados - Baixa"},
        {9, T::toRetornoBaixaSimples, "09-Baixa Simples"},
        {10, T::toRetornoBaixaPorTerSidoLiquidado, "10-Baixa por ter sido Liquidado"},
        {11, T::toRetornoTituloEmSer, "11-Em Ser"},
        {15, T::toRetornoBaixaRejeitada, "15-Baixas Rejeitadas"},
        {16, T::toRetornoInstrucaoRejeitada, "16-Instruções Rejeitadas"},
        {17, T::toRetornoAlteracaoDadosRejeitados, "17-Alteração/Exclusão de Dados Rejeitados"},
        {18, T::toRetornoCobrancaContratual, "18-Cobrança Contratual - Instruções/Alterações Rejeitadas/Pendentes"},
        {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirma Recebimento de Instrução de Protesto"},
        {20, T::toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirma Recebimento de Instrução de Sustação de Protesto/Tarifa"},
        {21, T::toRetornoRecebimentoInstrucaoNaoProtestar, "21-Confirma Recebimento de Instrução de não Protestar"},
        {23, T::toRetornoEncaminhadoACartorio, "23-Título Enviado A Cartório/Tarifa"},
        {24, T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
         "24-Instrução de Protesto Rejeitada / Sustada / Pendente"},
        {25, T::toRetornoAlegacaoDoSacado, "25-Alegações do Pagador"},
        {26, T::toRetornoTarifaAvisoCobranca, "26-Tarifa de Aviso de Cobrança"},
        {27, T::toRetornoTarifaExtratoPosicao, "27-Tarifa de Extrato Posição"},
        {28, T::toRetornoTarifaDeRelacaoDasLiquidacoes, "28-Tarifa de Relação das Liquidações"},
        {29, T::toRetornoTarifaDeManutencaoDeTitulosVencidos, "29-Tarifa de Manutenção de Títulos Vencidos"},
        {30, T::toRetornoDebitoTarifas, "30-Débito Mensal de Tarifas"},
        {32, T::toRetornoBaixaPorProtesto, "32-Baixa por ter sido Protestado"},
        {33, T::toRetornoCustasProtesto, "33-Custas de Protesto"},
        {34, T::toRetornoCustasSustacao, "34-Custas de Sustação"},
        {35, T::toRetornoCustasCartorioDistribuidor, "35-Custas de Cartório Distribuidor"},
        {36, T::toRetornoCustasEdital, "36-Custas de Edital"},
        {37, T::toRetornoTarifaEmissaoBoletoEnvioDuplicata, "37-Tarifa de Emissão de Boleto/Tarifa de Envio de Duplicata"},
        {38, T::toRetornoTarifaInstrucao, "38-Tarifa de Instrução"},
        {39, T::toRetornoTarifaOcorrencias, "39-Tarifa de Ocorrências"},
        {40, T::toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata,
         "40-Tarifa Mensal de Emissão de Boleto/Tarifa Mensal de Envio De Duplicata"},
        {41, T::toRetornoDebitoMensalTarifasExtradoPosicao, "41-Débito Mensal de Tarifas - Extrato de Posição"},
        {42, T::toRetornoDebitoMensalTarifasOutrasInstrucoes, "42-Débito Mensal de Tarifas - Outras Instruções"},
        {43, T::toRetornoDebitoMensalTarifasManutencaoTitulosVencidos,
         "43-Débito Mensal de Tarifas - Manutenção de Títulos Vencidos"},
        {44, T::toRetornoDebitoMensalTarifasOutrasOcorrencias, "44-Débito Mensal de Tarifas - Outras Ocorrências"},
        {45, T::toRetornoDebitoMensalTarifasProtestos, "45-Débito Mensal de Tarifas - Protesto"},
        {46, T::toRetornoDebitoMensalTarifasSustacaoProtestos, "46-Débito Mensal de Tarifas - Sustação de Protesto"},
        {47, T::toRetornoBaixaTransferenciaParaDesconto, "47-Baixa com Transferência para Desconto"},
        {48, T::toRetornoCustasSustacaoJudicial, "48-Custas de Sustação Judicial"},
        {51, T::toRetornoTarifaMensalRefEntradasBancosCorrespCarteira,
         "51-Tarifa Mensal Referente a Entradas Bancos Correspondentes na Carteira"},
        {52, T::toRetornoTarifaMensalBaixasCarteira, "52-Tarifa Mensal Baixas na Carteira"},
        {53, T::toRetornoTarifaMensalBaixasBancosCorrespCarteira,
         "53-Tarifa Mensal Baixas em Bancos Correspondentes na Carteira"},
        {54, T::toRetornoTarifaMensalLiquidacoesCarteira, "54-Tarifa Mensal de Liquidações na Carteira"},
        {55, T::toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira,
         "55-Tarifa Mensal de Liquidações em Bancos Correspondentes na Carteira"},
        {56, T::toRetornoCustasIrregularidade, "56-Custas de Irregularidade"},
        {57, T::toRetornoInstrucaoCancelada, "57-Instrução Cancelada"},
        {60, T::toRetornoEntradaRejeitadaCarne, "60-Entrada Rejeitada Carnê"},
        {61, T::toRetornoTarifaEmissaoAvisoMovimentacaoTitulos, "61-Tarifa Emissão Aviso de Movimentação de Títulos"},
        {62, T::toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos,
         "62-Débito Mensal de Tarifa - Aviso de Movimentação de Títulos"},
        {63, T::toRetornoTituloSustadoJudicialmente, "63-Título Sustado Judicialmente"},
        {74, T::toRetornoInstrucaoNegativacaoExpressaRejeitada, "74-Instrução de Negativação Expressa Rejeitada"},
        {75, T::toRetornoConfRecebimentoInstEntradaNegativacaoExpressa,
         "75-Confirmação de Recebimento de Instrução de Entrada em Negativação Expressa"},
        {77, T::toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa,
         "77-Confirmação de Recebimento de Instrução de Exclusão de Entrada em Negativação Expressa"},
        {78, T::toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa,
         "78-Confirmação de Recebimento de Instrução de Cancelamento de Negativação Expressa"},
        {79, T::toRetornoNegativacaoExpressaInformacional, "79-Negativação Expressa Informacional"},
        {80, T::toRetornoConfEntradaNegativacaoExpressaTarifa, "80-Confirmação de Entrada em Negativação Expressa – Tarifa"},
        {82, T::toRetornoConfCancelamentoNegativacaoExpressaTarifa,
         "82-Confirmação do Cancelamento de Negativação Expressa – Tarifa"},
        {83, T::toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa,
         "83-Confirmação de Exclusão de Entrada em Negativação Expressa Por Liquidação – Tarifa"},
        {85, T::toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica,
         "85-Tarifa Por Boleto (Até 03 Envios) Cobrança Ativa Eletrônica"},
        {86, T::toRetornoTarifaEmailCobrancaAtivaEletronica, "86-Tarifa Email Cobrança Ativa Eletrônica"},
        {87, T::toRetornoTarifaSMSCobrancaAtivaEletronica, "87-Tarifa SMS Cobrança Ativa Eletrônica"},
        {88, T::toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica,
         "88-Tarifa Mensal Por Boleto (Até 03 Envios) Cobrança Ativa Eletrônica"},
        {89, T::toRetornoTarifaMensalEmailCobrancaAtivaEletronica, "89-Tarifa Mensal Email Cobrança Ativa Eletrônica"},
        {90, T::toRetornoTarifaMensalSMSCobrancaAtivaEletronica, "90-Tarifa Mensal SMS Cobrança Ativa Eletrônica"},
        {91, T::toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa,
         "91-Tarifa Mensal de Exclusão de Entrada de Negativação Expressa"},
        {92, T::toRetornoTarifaMensalCancelamentoNegativacaoExpressa,
         "92-Tarifa Mensal de Cancelamento de Negativação Expressa"},
        {93, T::toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao,
         "93-Tarifa Mensal de Exclusão de Negativação Expressa Por Liquidação"},
    });

// These codes are known only when a CNAB 400 file is read. A code that both layouts should know
// belongs in kItauOcorrencias instead.
constexpr TLinhaOcorrencia kItauOcorrencias400[] = {
    {7, T::toRetornoLiquidadoParcialmente, "07-Liquidação Parcial – Cobrança Inteligente"},
    {59, T::toRetornoBaixaCreditoCCAtravesSispag, "59-Baixa Por Crédito em C/C Através do Sispag"},
    {64, T::toRetornoEntradaConfirmadaRateioCredito, "64-Entrada Confirmada com Rateio de Crédito"},
    {65, T::toRetornoChequePendenteCompensacao, "65-Pagamento com Cheque – Aguardando Compensação"},
    {69, T::toRetornoChequeDevolvido, "69-Cheque Devolvido"},
    {71, T::toRetornoEntradaRegistradaAguardandoAvaliacao, "71-Entrada Registrada Aguardando Avaliação"},
    {72, T::toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp,
     "72-Baixa Por Crédito em C/C Através do Sispag Sem Título Correspondente"},
    {73, T::toRetornoConfirmacaoEntradaCobrancaSimples,
     "73-Confirmação de Entrada na Cobrança Simples – Entrada não Aceita na Cobrança Contratual"},
    {76, T::toRetornoChequeCompensado, "76-Cheque Compensado"},
};

// The counterpart for CNAB 240, joined to kItauOcorrencias in the c240 half of kRetornoItau.
constexpr TLinhaOcorrencia kItauOcorrencias240[] = {
    {94, T::toRetornoConfirmaRecebimentoInstrucaoNaoNegativar,
     "94-Confirma Recebimento de Instrução de não Negativar"},
};

// Each movement has two codes, one per layout, and TipoOcorrenciaToCodRemessa tells
// CodigoDaRemessa which to take. Several movements share "01" in one of the two columns, so a code
// cannot be turned back into its movement from this table alone. SegmentoDoTitulo240 compares the
// resulting code with "01", "49" and "31"; changing one here can add or drop a segment R.
constexpr TLinhaRemessa kItauRemessa[] = {
    {T::toRemessaBaixar, "02", "02"},
    {T::toRemessaConcederAbatimento, "04", "04"},
    {T::toRemessaCancelarAbatimento, "05", "05"},
    {T::toRemessaAlterarVencimento, "06", "06"},
    {T::toRemessaAlterarUsoEmpresa, "07", "01"},
    {T::toRemessaAlterarSeuNumero, "08", "01"},
    {T::toRemessaProtestar, "09", "01"},
    {T::toRemessaNaoProtestar, "10", "01"},
    {T::toRemessaCancelarInstrucaoProtesto, "01", "10"},
    {T::toRemessaProtestoFinsFalimentares, "11", "01"},
    {T::toRemessaSustarProtesto, "18", "18"},
    {T::toRemessaOutrasAlteracoes, "31", "01"},
    {T::toRemessaBaixaporPagtoDiretoCedente, "34", "01"},
    {T::toRemessaCancelarInstrucao, "35", "01"},
    {T::toRemessaAlterarVencSustarProtesto, "37", "01"},
    {T::toRemessaCedenteDiscordaSacado, "38", "01"},
    {T::toRemessaCedenteSolicitaDispensaJuros, "47", "01"},
    {T::toRemessaHibrido, "71", "01"},
};

// The reasons Itaú words itself, per occurrence kind.
constexpr TLinhaMotivo kItauMotivosAlegacao[] = {
    {"1313", "SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA"},
    {"1339", "NÃO RECEBEU A MERCADORIA"},
    {"1404", "NÃO RECEBEU A FATURA"},
    {"1461", "QUE PAGARÁ O TÍTULO EM:"},
    {"1719", "SACADO NÃO FOI LOCALIZADO; CONFIRMAR ENDEREÇO"},
    {"1834", "BOLETO DDA, DIVIDA RECONHECIDA PELO PAGADOR"},
    {"1842", "BOLETO DDA, DIVIDA NÃO RECONHECIDA PELO PAGADOR"},
};
// Four-digit codes, which LerDetalheRetorno400 takes from columns 302-305 because
// MotivoQuatroDigitosItau includes this occurrence.
constexpr TLinhaMotivo kItauMotivosInstrucaoCancelada[] = {
    {"1156", "NÃO PROTESTAR"},
    {"2261", "DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"},
};
// Also four digits, read from columns 302-305 for occurrence 24.
constexpr TLinhaMotivo kItauMotivosProtesto[] = {
    {"1610", "DOCUMENTAÇÃO SOLICITADA AO CEDENTE"},
    {"3137", "AGUARDAR UM DIA ÚTIL APOS O VENCTO PARA PROTESTAR"},
    {"3160", "NOME DO PAGADOR INCOMPLETO/INCORRETO"},
    {"3236", "NÃO FOI POSSÍVEL EFETUAR O PROTESTO"},
    {"3731", "TÍTULO JÁ PROTESTADO"},
    {"3772", "PAGADOR FALECIDO"},
    {"3988", "VEDADA INTIMAÇÃO POR EDITAL PARA PROTESTO FALIMENTAR"},
};
constexpr TLinhaMotivo kItauMotivosAlteracaoRejeitada[] = {
    {"09", "AGÊNCIA/CONTA INCORRETA"},
    {"11", "CEP INVÁLIDO"},
    {"20", "ESPÉCIE INVÁLIDA"},
    {"61", "TÍTULO JÁ BAIXADO OU LIQUIDADO OU NÃO EXISTE TÍTULO CORRESPONDENTE NO SISTEMA"},
    {"81", "ALTERAÇÃO BLOQUEADA - TÍTULO COM PROTESTO"},
};
constexpr TLinhaMotivo kItauMotivosBaixaRejeitada[] = {
    {"01", "CARTEIRA/Nº NÚMERO NÃO NUMÉRICO"},
    {"04", "NOSSO NÚMERO EM DUPLICIDADE NUM MESMO MOVIMENTO"},
    {"05", "SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"},
    {"06", "SOLICITAÇÃO DE BAIXA PARA TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {"07", "COBRANÇA PRAZO CURTO - SOLICITAÇÃO DE BAIXA P/ TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {"08", "SOLICITAÇÃO DE BAIXA PARA TÍTULO EM FLOATING"},
    {"10", "VALOR DO TÍTULO FAZ PARTE DE GARANTIA DE EMPRÉSTIMO"},
    {"11", "PAGO ATRAVÉS DO SISPAG POR CRÉDITO EM C/C E NÃO BAIXADO"},
};
// Reached through occurrence 69, which only the CNAB 400 table carries.
constexpr TLinhaMotivo kItauMotivosCheque[] = {
    {"11", "CHEQUE SEM FUNDOS - PRIMEIRA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {"13", "CONTA ENCERRADA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {"44", "CHEQUE PRESCRITO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
};
constexpr TLinhaMotivo kItauMotivosContratual[] = {
    {"16", "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADOS"},
    {"40", "NÃO APROVADA DEVIDO AO IMPACTO NA ELEGIBILIDADE DE GARANTIAS"},
    {"41", "AUTOMATICAMENTE REJEITADA"},
    {"42", "CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"},
};
// One table serves two occurrences, the refused entry and the refused entry of a booklet, as the
// group in kItauMotivos says.
constexpr TLinhaMotivo kItauMotivosEntradaRejeitada[] = {
    {"03", "AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO"},
    {"07", "VALOR DO TÍTULO -VALOR DO TÍTULO MAIOR QUE 10.000.000,00"},
    {"14", "NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
    {"35", "VALOR DO IOF -IOF MAIOR QUE 5%"},
    {"92", "DAC -DAC AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO INVÁLIDO"},
};
constexpr TLinhaMotivo kItauMotivosNegativacaoRejeitada[] = {
    {"6007", "INCLUSÃO BLOQUEADA FACE A DETERMINAÇÃO JUDICIAL"},
    {"6015", "INCONSISTÊNCIAS NAS INFORMAÇÕES DE ENDEREÇO"},
    {"6023", "TÍTULO JÁ DECURSADO"},
    {"6031", "INCLUSÃO CONDICIONADA A APRESENTAÇÃO DE DOCUMENTO DE DÍVIDA"},
    {"6163", "EXCLUSÃO NÃO PERMITIDA, REGISTRO SUSPENSO"},
    {"6171", "EXCLUSÃO PARA REGISTRO INEXISTENTE"},
    {"6379", "REJEIÇÃO POR DADO(S) INCONSISTENTE(S)"},
};
constexpr TLinhaMotivo kItauMotivosInstrucaoRejeitada[] = {
    {"01", "INSTRUÇÃO/OCORRÊNCIA NÃO EXISTENTE"},
    {"06", "NOSSO NÚMERO IGUAL A ZEROS"},
    {"14", "REGISTRO EM DUPLICIDADE"},
    {"21", "TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {"22", "TÍTULO BAIXADO OU LIQUIDADO"},
    {"37", "INSTRUÇÃO NÃO PERMITIDA PARA A CARTEIRA"},
};
constexpr TLinhaMotivo kItauMotivosInformacional[] = {
    {"6049", "INFORMAÇÃO DOS CORREIOS – MUDOU-SE"},
    {"6155", "INFORMAÇÃO DOS CORREIOS – OUTROS MOTIVOS"},
    {"6478", "AR - ENTREGUE COM SUCESSO"},
    {"6643", "AR - DEVIDO A DEVOLUÇÃO DO COMUNICADO DO CORREIO"},
};
// These come with a confirmed entry, so they are notices about an accepted title and not causes of
// refusal.
constexpr TLinhaMotivo kItauMotivosConfirmado[] = {
    {"01", "CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO"},
    {"02", "ESTADO COM DETERMINAÇÃO LEGAL QUE IMPEDE A INSCRIÇÃO DE INADIMPLENTES NOS CADASTROS DE PROTEÇÃO AO "
           "CRÉDITO NO PRAZO SOLICITADO – PRAZO SUPERIOR AO SOLICITADO"},
    {"03", "BOLETO NÃO LIQUIDADO NO DESCONTO DE DUPLICATAS E TRANSFERIDO PARA COBRANÇA SIMPLES"},
};

// The same number means different things by occurrence: 11 is an invalid CEP for refused changes,
// a payment through Sispag for refused write-offs and a cheque without funds for returned cheques.
// The group's occurrence list therefore has to match before a code is looked up. A new table has
// no effect until it gets a row here.
const TGrupoMotivos kItauMotivos[] = {
    {{T::toRetornoAlegacaoDoSacado}, kItauMotivosAlegacao},
    {{T::toRetornoInstrucaoCancelada}, kItauMotivosInstrucaoCancelada},
    {{T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente}, kItauMotivosProtesto},
    {{T::toRetornoAlteracaoDadosRejeitados}, kItauMotivosAlteracaoRejeitada},
    {{T::toRetornoBaixaRejeitada}, kItauMotivosBaixaRejeitada},
    {{T::toRetornoChequeDevolvido}, kItauMotivosCheque},
    {{T::toRetornoCobrancaContratual}, kItauMotivosContratual},
    {{T::toRetornoEntradaRejeitadaCarne, T::toRetornoRegistroRecusado}, kItauMotivosEntradaRejeitada},
    {{T::toRetornoInstrucaoNegativacaoExpressaRejeitada}, kItauMotivosNegativacaoRejeitada},
    {{T::toRetornoInstrucaoRejeitada}, kItauMotivosInstrucaoRejeitada},
    {{T::toRetornoNegativacaoExpressaInformacional}, kItauMotivosInformacional},
    {{T::toRetornoRegistroConfirmado}, kItauMotivosConfirmado},
};

// Rejections the bank lists by code alone whose codes are the FEBRABAN standard's: they read in its words.
struct MotivosPadraoItau {
  // An initializer_list does not own its elements. The arrays behind these two last as long as the
  // program because kItauMotivosPadrao is a namespace constant initialised in place; an object
  // built from a temporary and then copied would point at dead arrays.
  std::initializer_list<TTipoOcorrencia> tipos;
  std::initializer_list<int> codigos;
};
// A code counts only together with the occurrences of its own row: 4 is listed for refused changes
// and refused entries but not for refused instructions. No code here repeats one that Itaú words
// itself for the same occurrence, so the two sets do not compete.
const MotivosPadraoItau kItauMotivosPadrao[] = {
    {{T::toRetornoAlteracaoDadosRejeitados},
     {2, 4, 5, 6, 8, 12, 13, 16, 21, 23, 41, 42, 43, 53, 54, 55, 56, 57, 60, 66, 67, 72, 73, 74, 75, 76, 87}},
    {{T::toRetornoEntradaRejeitadaCarne, T::toRetornoRegistroRecusado},
     {4,  5,  8,  9,  10, 11, 12, 13, 15, 18, 19, 21, 22, 26, 27, 29, 30, 31, 36, 37, 42, 52, 53, 54, 55, 56, 57, 60,
      61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 78, 80, 81, 82, 83, 84, 85, 86, 87, 90, 91, 93, 94, 95, 96, 97, 98, 99}},
    {{T::toRetornoInstrucaoRejeitada},
     {3,  9,  10, 11, 15, 19, 20, 23, 24, 25, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 38, 40, 41, 42, 43, 45, 47, 48,
      49, 50, 51}},
};

// A payment channel: the two characters from columns 393-394 of the return detail and the text
// shown for them.
struct CanalItau {
  std::string_view codigo;
  std::string_view texto;
};
// Codes mix letters and digits, as in B0 or Q0, so they are kept and compared as text and never
// converted to a number.
constexpr CanalItau kItauCanais[] = {
    {"AA", "CAIXA ELETRÔNICO BANCO ITAÚ"},
    {"AC", "PAGAMENTO EM CARTÓRIO AUTOMATIZADO"},
    {"AO", "ACERTO ONLINE"},
    {"BC", "BANCOS CORRESPONDENTES"},
    {"BF", "ITAÚ BANKFONE"},
    {"BL", "ITAÚ BANKLINE"},
    {"B0", "OUTROS BANCOS – RECEBIMENTO OFFLINE"},
    {"B1", "OUTROS BANCOS – PELO CÓDIGO DE BARRAS"},
    {"B2", "OUTROS BANCOS – PELA LINHA DIGITÁVEL"},
    {"B3", "OUTROS BANCOS – PELO AUTO ATENDIMENTO"},
    {"B4", "OUTROS BANCOS – RECEBIMENTO EM CASA LOTÉRICA"},
    {"B5", "OUTROS BANCOS – CORRESPONDENTE"},
    {"B6", "OUTROS BANCOS – TELEFONE"},
    {"B7", "OUTROS BANCOS – ARQUIVO ELETRÔNICO"},
    {"CC", "AGÊNCIA ITAÚ – COM CHEQUE DE OUTRO BANCO ou (CHEQUE ITAÚ)"},
    {"CI", "CORRESPONDENTE ITAÚ"},
    {"CK", "SISPAG – SISTEMA DE CONTAS A PAGAR ITAÚ"},
    {"CP", "AGÊNCIA ITAÚ – POR DÉBITO EM CONTA CORRENTE, CHEQUE ITAÚ OU DINHEIRO"},
    {"DG", "AGÊNCIA ITAÚ – CAPTURADO EM OFFLINE"},
    {"LC", "PAGAMENTO EM CARTÓRIO DE PROTESTO COM CHEQUE"},
    {"EA", "TERMINAL DE CAIXA"},
    {"Q0", "AGENDAMENTO – PAGAMENTO AGENDADO VIA BANKLINE OU OUTRO CANAL ELETRÔNICO E LIQUIDADO NA DATA INDICADA"},
    {"RA", "DIGITAÇÃO – REALIMENTAÇÃO AUTOMÁTICA"},
    {"ST", "PAGAMENTO VIA SELTEC"},
};

// The eight digits of a nosso número; a longer one keeps its first eight.
std::string NossoNumero8Itau(std::string_view nossoNumero) { return ZerosAEsquerda(nossoNumero, 8).substr(0, 8); }

// A title's instruction code, "00" when empty.
std::string InstrucaoItau(std::string_view instrucao) { return ZerosAEsquerda(Apara(instrucao), 2).substr(0, 2); }

// The whole text must match and nothing is trimmed here; the methods that ask about direct wallets
// trim the title's wallet before calling.
bool CarteiraItau(std::span<const std::string_view> lista, std::string_view carteira) {
  return std::find(lista.begin(), lista.end(), carteira) != lista.end();
}

// A second or third discount's date, where it has an amount.
std::string DataSeValor(Date data, Currency valor) {
  // Both parts are required: an amount without a date also gives eight zeros, which keeps the
  // ddmmyyyy column numeric.
  return valor.Raw() > 0 && !data.IsZero() ? data.Formata("ddmmyyyy") : "00000000";
}

// This serves the guarantor's address in record 5; the payer's address comes from the
// SacadoEndereco column of the tables.
std::string EnderecoItau(const TPessoaEnderecoBoleto& p) { return p.Logradouro + " " + p.Numero + " " + p.Complemento; }

// The fields of the detail records only Itaú's layouts say.
enum class CampoItau {
  // The numbers are shared by the CNAB 400 rows and the CNAB 240 segment rows, since both come
  // back to the same CampoDetalhe400. A new name needs a row in a table and a case there.
  CodigoInscricao = 1, DocumentoInscricao, DataMoraJuros, DiasProtesto, LocalPagamento, AvalistaDireto,
  // CNAB 240: the nosso número in its eight digits; the third discount's date where it has an amount.
  NossoNumero8, DataDesconto3
};
// Turns the name into the int that a table row stores, which an enum class does not do by itself.
constexpr int operator+(CampoItau c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// The detail record (type 1) of the ordinary layout.
constexpr TColunaDetalhe400 kDetalheItau[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 3, D::DoBanco, F::Zeros, {}, +CampoItau::CodigoInscricao},
    {4, 17, D::DoBanco, F::Zeros, {}, +CampoItau::DocumentoInscricao},
    {18, 21, D::Agencia, F::Zeros},
    {22, 23, D::Constante, F::Texto, "00"},
    {24, 28, D::Conta, F::Zeros},
    {29, 29, D::ContaDigito},
    {30, 33, D::Brancos},
    {34, 37, D::Constante, F::Texto, "0000"},
    {38, 62, D::SeuNumero},
    {63, 70, D::NossoNumero, F::Zeros},
    {71, 83, D::Zeros},
    {84, 86, D::Carteira, F::Direita},
    {87, 107, D::Brancos},
    {108, 108, D::Constante, F::Texto, "I"},
    {109, 110, D::Movimento},
    {111, 120, D::NumeroDocumento},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 142, D::Constante, F::Texto, "341"},
    {143, 147, D::Zeros},
    {148, 149, D::EspecieDoc, F::Zeros},
    {150, 150, D::Aceite},
    {151, 156, D::DataDocumento},
    {157, 158, D::Instrucao1, F::Zeros},
    {159, 160, D::Instrucao2, F::Zeros},
    {161, 173, D::ValorMoraJuros},
    {174, 179, D::DataDesconto},
    {180, 192, D::ValorDescontoOuZero},
    {193, 205, D::ValorIOF},
    {206, 218, D::ValorAbatimento},
    {219, 220, D::TipoInscricaoSacado, F::Zeros},
    {221, 234, D::SacadoCNPJCPF, F::Zeros},
    {235, 264, D::SacadoNome},
    {265, 274, D::Brancos},
    {275, 314, D::SacadoEndereco},
    {315, 326, D::SacadoBairro},
    {327, 334, D::SacadoCEPDigitos, F::Zeros},
    {335, 349, D::SacadoCidade},
    {350, 351, D::SacadoUF},
    {352, 381, D::AvalistaNome},
    {382, 385, D::Brancos},
    {386, 391, D::DoBanco, F::Texto, {}, +CampoItau::DataMoraJuros},
    {392, 393, D::DoBanco, F::Numero, "DiasDeProtesto", +CampoItau::DiasProtesto},
    {394, 394, D::Brancos},
    {395, 400, D::Sequencia},
};

// The record (type 61) that stands for the detail of a title in a direct wallet.
constexpr TColunaDetalhe400 kDetalheDiretoItau[] = {
    {1, 2, D::Constante, F::Texto, "61"},
    {3, 6, D::Agencia, F::Zeros},
    {7, 8, D::Constante, F::Texto, "00"},
    {9, 13, D::Conta, F::Zeros},
    {14, 14, D::ContaDigito},
    {15, 17, D::Carteira, F::Direita},
    {18, 25, D::NossoNumero, F::Zeros},
    {26, 26, D::DigitoNossoNumero},
    {27, 27, D::Constante, F::Texto, "0"},
    {28, 31, D::Constante, F::Texto, "R$  "},
    {32, 44, D::ValorDocumento},
    {45, 54, D::SeuNumero},
    {55, 60, D::Vencimento},
    {61, 62, D::EspecieDoc, F::Zeros},
    {63, 63, D::Aceite},
    {64, 69, D::DataDocumento},
    {70, 71, D::TipoInscricaoSacado, F::Zeros},
    {72, 86, D::SacadoCNPJCPF, F::Zeros},
    {87, 116, D::SacadoNome},
    {117, 125, D::Brancos},
    {126, 165, D::SacadoEndereco},
    {166, 177, D::SacadoBairro},
    {178, 185, D::SacadoCEPDigitos, F::Zeros},
    {186, 200, D::SacadoCidade},
    {201, 202, D::SacadoUF},
    {203, 232, D::AvalistaNome},
    {233, 236, D::Brancos},
    {237, 291, D::DoBanco, F::Texto, {}, +CampoItau::LocalPagamento},
    {292, 346, D::Brancos},
    {347, 348, D::Constante, F::Texto, "01"},
    {349, 363, D::DoBanco, F::Abreviado, "Avalista", +CampoItau::AvalistaDireto},
    {364, 394, D::Brancos},
    {395, 400, D::Sequencia},
};

// The CNAB 240 segments P, Q and R of Itaú's charging remittance (layout 040).
constexpr TColunaDetalhe400 kSegmentoPItau[] = {
    {18, 18, D::Constante, F::Texto, "0"},
    {19, 22, D::Agencia, F::Zeros},
    {23, 23, D::Brancos},
    {24, 30, D::Constante, F::Texto, "0000000"},
    {31, 35, D::Conta, F::Zeros},
    {36, 36, D::Brancos},
    {37, 37, D::ContaDigito},
    {38, 40, D::Carteira, F::Direita},
    {41, 48, D::DoBanco, F::Zeros, {}, +CampoItau::NossoNumero8},
    {49, 49, D::DigitoNossoNumero},
    {50, 57, D::Brancos},
    {58, 62, D::Constante, F::Texto, "00000"},
    {63, 72, D::NumeroDocumento},
    {73, 77, D::Brancos},
    {78, 85, D::Vencimento},
    {86, 100, D::ValorDocumento},
    {101, 106, D::Constante, F::Texto, "000000"},
    {107, 108, D::EspecieDoc},
    {109, 109, D::Aceite},
    {110, 117, D::DataDocumento},
    {118, 118, D::Constante, F::Texto, "0"},
    {119, 126, D::DataMoraJuros},
    {127, 141, D::ValorMoraJurosOuZero},
    {142, 142, D::Constante, F::Texto, "0"},
    {143, 150, D::DataDesconto},
    {151, 165, D::ValorDescontoOuZero},
    {166, 180, D::ValorIOF},
    {181, 195, D::ValorAbatimento},
    {196, 220, D::SeuNumero},
    {221, 221, D::CodigoProtesto},
    {222, 223, D::DoBanco, F::Numero, "DiasDeProtesto", +CampoItau::DiasProtesto},
    {224, 224, D::CodigoBaixa, F::Texto, "10"},
    {225, 226, D::DiasDeBaixa},
    {227, 239, D::Zeros},
    {240, 240, D::Brancos},
};
// The rows start at column 18 because 1-17 are the control fields that open a CNAB 240 segment.
// The payer takes 18-153 and the guarantor 154-199.
constexpr TColunaDetalhe400 kSegmentoQItau[] = {
    {18, 18, D::TipoInscricaoSacado},
    {19, 33, D::SacadoCNPJCPF, F::Zeros},
    {34, 63, D::SacadoNome},
    {64, 73, D::Brancos},
    {74, 113, D::SacadoEndereco},
    {114, 128, D::SacadoBairro},
    {129, 136, D::SacadoCEP, F::Zeros},
    {137, 151, D::SacadoCidade},
    {152, 153, D::SacadoUF},
    {154, 154, D::TipoInscricaoAvalista},
    {155, 169, D::AvalistaCNPJCPF, F::Zeros},
    {170, 199, D::AvalistaNome},
    {200, 209, D::Brancos},
    {210, 212, D::Constante, F::Texto, "000"},
    {213, 240, D::Brancos},
};
// Itaú's own part ends at 199; the shared tail joined below has to continue from 200. Dates and
// amounts here fall back to zeros in pairs, so a discount the title lacks leaves no stray date.
constexpr TColunaDetalhe400 kSegmentoRItauProprio[] = {
    {18, 18, D::Constante, F::Texto, "0"},
    {19, 26, D::DataDesconto2SeValor},
    {27, 41, D::ValorDesconto2OuZero},
    {42, 42, D::Constante, F::Texto, "0"},
    {43, 50, D::DoBanco, F::Texto, {}, +CampoItau::DataDesconto3},
    {51, 65, D::ValorDesconto3OuZero},
    {66, 66, D::CodigoMultaFixaOuTaxa},
    {67, 74, D::DataMultaSeHouver},
    {75, 89, D::PercentualMultaSeHouver},
    {90, 199, D::Brancos},
};
// The join is done at compile time, giving the segment one continuous table like those of P and Q.
constexpr auto kSegmentoRItau = JuntaColunas400(kSegmentoRItauProprio, kFimSegmentoR240);
// Segment R as SegmentoDoTitulo240 says.
constexpr TSegmento240 kSegmentosItau[] = {
    {'P', kSegmentoPItau},
    {'Q', kSegmentoQItau},
    {'R', kSegmentoRItau, TQuandoSegmento240::DoBanco},
};

// The question is about the remittance layout set in the component, and the methods that look for
// positions in a return file rely on the same answer.
bool Cnab240Itau(const TMotorBoleto& b) { return b.LayoutRemessa == TLayoutRemessa::c240; }

// The reasons of a return detail: one of four digits for allegations and cancelled or pending protests, else
// up to four of two.
bool MotivoQuatroDigitosItau(TTipoOcorrencia tipo) {
  return tipo == T::toRetornoAlegacaoDoSacado || tipo == T::toRetornoInstrucaoCancelada ||
         tipo == T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente;
}

}  // namespace

namespace itau {

// Wallet 112 is not in this list, so a caller that asks only this function is told that 112 weighs
// the agency. ComposicaoNossoNumero adds 112 itself.
bool CarteiraSemAgencia(std::string_view carteira) { return CarteiraItau(kItauCarteirasSemAgenciaConta, carteira); }

// Gives the digits that the check digit is calculated over. With agency 1234, account 56789 and
// number 11, wallet 109 gives 1234 56789 109 00000011, while wallet 112 gives 112 00000011. The
// account's own digit takes no part, and agency and account are joined exactly as received.
std::string ComposicaoNossoNumero(std::string_view agencia, std::string_view conta, std::string_view carteira,
                                  std::string_view nossoNumero) {
  if (carteira == "112" || CarteiraSemAgencia(carteira)) return std::string(carteira) + NossoNumero8Itau(nossoNumero);
  return std::string(agencia) + std::string(conta) + std::string(carteira) + NossoNumero8Itau(nossoNumero);
}

// The order is fixed: the family sets up the calculator, the document is stored, Calcular runs,
// and only then can DigitoDaFamilia read the result. The calculator belongs to the caller and
// keeps this setup and document afterwards, so the next user must configure it again.
std::string DigitoModulo10(TCalcDigito& m, std::string documento) {
  ConfiguraFamilia(m, TFamiliaDigito::F);
  m.Documento = std::move(documento);
  m.Calcular();
  return DigitoDaFamilia(m, TFamiliaDigito::F);
}

}  // namespace itau

namespace {

// Each layout lists two tables, the common one and its own. Occurrence 94 is therefore known in
// CNAB 240 and 69 in CNAB 400, though neither is in the common table.
constexpr TOcorrenciasRetorno kRetornoItau{
    .c240 = {.tabelas = {kItauOcorrencias, kItauOcorrencias240}},
    .c400 = {.tabelas = {kItauOcorrencias, kItauOcorrencias400}}};

// Agency, account and account digit take columns 27-30, 33-37 and 38, the same places from which
// LerHeaderRetorno400 reads them in the return.
constexpr TColunaHeader400 kHeader400Itau[] = {
    {27, 30, TDadoHeader400::Agencia, TFormaColuna::Zeros},
    {31, 32, TDadoHeader400::Constante, TFormaColuna::Texto, "00"},
    {33, 37, TDadoHeader400::Conta, TFormaColuna::Zeros},
    {38, 38, TDadoHeader400::ContaDigito, TFormaColuna::Zeros},
    {39, 46, TDadoHeader400::Brancos},
    {95, 100, TDadoHeader400::Hoje},
    {101, 394, TDadoHeader400::Brancos},
};

using R = TCampoRetorno400;

// The detail of the CNAB 400 return: the wallet at 083-085 and an eight-digit nosso número at 063-070.
constexpr TColunaRetorno400 kRetorno400Itau[] = {
    {38, 62, R::SeuNumero},          {117, 126, R::NumeroDocumento},  {83, 85, R::Carteira},
    {109, 110, R::Ocorrencia},       {111, 116, R::DataOcorrencia},   {147, 152, R::Vencimento},
    {153, 165, R::ValorDocumento},   {215, 227, R::ValorIOF},         {228, 240, R::ValorAbatimento},
    {241, 253, R::ValorDesconto},    {254, 266, R::ValorRecebido},    {267, 279, R::ValorMoraJuros},
    {280, 292, R::ValorOutrosCreditos}, {176, 188, R::ValorDespesaCobranca}, {63, 70, R::NossoNumero},
    {166, 168, R::LiquidacaoBanco},  {169, 172, R::LiquidacaoAgencia}, {296, 301, R::DataCredito},
};

}  // namespace

namespace {
// Itaú's segment P without the currency.
constexpr TDesvioLeiaute kDesviosItau[] = {
    {240, 'P', "Código da Moeda", 0, 0, "Itaú, Cobrança CNAB 240, Segmento P: 221-239 protesto, baixa e zeros, sem código da moeda"},
    {240, 'P', "Código do Juros de Mora", 118, 118, "Itaú, Cobrança CNAB 240, Segmento P: 118 zero, os juros vão pelo valor (119-141)", "valor 0; isento 0"},
};
}  // namespace

// The tables assigned here are namespace constants, so they outlive every bank object that refers
// to them. What depends on a title, such as the direct wallets' columns, is decided later by the
// methods.
TBancoItau::TBancoItau(TBancoBoleto& owner) : TBancoClass(owner) {
  DesviosLeiaute = kDesviosItau;
  ColunasRetorno400 = kRetorno400Itau;
  ColunasHeader400 = kHeader400Itau;
  // This is the ordinary record; ColunasDetalhe400DoTitulo answers another table for a title in a
  // direct wallet.
  ColunasDetalhe400 = kDetalheItau;
  SegmentosRemessa240 = kSegmentosItau;
  TotaisSegmentos240 = true;
  OcorrenciasRetorno = &kRetornoItau;
  Digito = 7;
  Nome = "BANCO ITAU SA";
  Numero = 341;
  // Eight digits, the length that NossoNumero8Itau enforces wherever the number is composed.
  TamanhoMaximoNossoNum = 8;
  TamanhoAgencia = 4;
  TamanhoConta = 5;
  TamanhoCarteira = 3;
  // Ten characters fit the document number's columns in both layouts: 111-120 of the detail and
  // 63-72 of segment P.
  TamanhoNumeroDocumento = 10;
  LayoutVersaoArquivo = 40;
  LayoutVersaoLote = 30;
  DensidadeGravacao = "0";
  // The weights alternate between 2 and 1, starting with 2. DigitoModulo10 does not depend on
  // these values staying put, since it configures the calculator at each call.
  ModuloMultiplicadorInicial = 1;
  ModuloMultiplicadorFinal = 2;
  ModuloMultiplicadorAtual = 2;
  CodigosMoraAceitos = "123590919305";
}

// Agency and account go in as the beneficiary holds them, without padding, so a missing zero
// changes the text that is weighed.
std::string TBancoItau::DefineComposicaoNossoNumero(const TTitulo& titulo) const {
  return itau::ComposicaoNossoNumero(Cedente().Agencia(), Cedente().Conta(), titulo.Carteira(), titulo.NossoNumero());
}

std::string TBancoItau::CalcularDigitoVerificador(const TTitulo& titulo) {
  return itau::DigitoModulo10(Modulo(), DefineComposicaoNossoNumero(titulo));
}

// The free field is 25 digits: wallet 3, number 8, check digit 1, agency 4, account 5, account
// digit 1 and three zeros. Wallet 109, number 11, agency 1234 and account 56789-0 give 109
// 00000011, the check digit, 1234 56789 0 and 000.
std::string TBancoItau::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  const TCedente& c = Cedente();
  const auto confere = [&](const std::string& valor, std::size_t digitos, const char* campo) {
    // Punctuation is dropped before counting, but a short value is refused and not filled with
    // zeros: account "1234" raises, because padding could name another account. A letter as the
    // account digit leaves no digit and raises as well. The message names the bank, the title and
    // the field.
    const std::string d = SoDigitos(valor);
    if (d.size() != digitos)
      throw EBoletoException("código de barras inválido (banco " + std::to_string(Numero) + ", título " +
                                 IdentificaTitulo(&titulo) + "): " + campo + " do beneficiário tem " +
                                 std::to_string(d.size()) + " dígitos, e devem ser " + std::to_string(digitos));
    return d;
  };
  const std::string conta = confere(c.Agencia(), 4, "Agência") + confere(c.Conta(), 5, "Conta") +
                            confere(c.ContaDigito, 1, "Dígito da conta");
  return titulo.Carteira() + NossoNumero8Itau(titulo.NossoNumero()) + CalcularDigitoVerificador(titulo) + conta + "000";
}

// Inserting moves the text: 109 and 00000011 are 11 characters, the slash at 3 makes them 12, and
// the hyphen then goes at 12, the end, giving 109/00000011- before the check digit. The size tests
// keep insert from raising on a shorter text, which simply goes without that separator.
std::string TBancoItau::MontarCampoNossoNumero(const TTitulo& titulo) {
  std::string s = titulo.Carteira() + NossoNumero8Itau(titulo.NossoNumero());
  if (s.size() >= 3) s.insert(3, "/");
  if (s.size() >= 12) s.insert(12, "-");
  return s + CalcularDigitoVerificador(titulo);
}

namespace {
// Itaú's CNAB 400 return trailer: at 213-220 the number of transaction records (details) the file carries and
// at 221-234 the face value of the titles it informs.
constexpr TTotalTrailer400 kTotaisTrailer400Itau[] = {{213, 220, 221, 234, {}, 153, 165, "detalhes"}};
}  // namespace

// The columns 153-165 named in the row are the ones kRetorno400Itau reads as ValorDocumento, so
// the two tables have to change together.
std::span<const TTotalTrailer400> TBancoItau::TotaisTrailer400() const { return kTotaisTrailer400Itau; }

// Agency 1234 and account 56789 with digit 0 print as 1234/56789-0; the result is the same for
// each title of the beneficiary.
std::string TBancoItau::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  return c.Agencia() + "/" + c.Conta() + "-" + c.ContaDigito;
}

// Itaú's header carries no agreement number, so the caller gets blanks of exactly the width it
// asks for and the following columns stay in place.
std::string TBancoItau::DefineConvenio(int largura) const {
  return std::string(static_cast<std::size_t>(largura), ' ');
}
// This blank, the blank of DefineDigitoConta and the digit of DefineDigitoAgenciaConta go
// together: Itaú's single digit for agency and account is placed in the last of the three.
std::string TBancoItau::DefineDigitoAgencia() const { return " "; }
std::string TBancoItau::DefineDigitoConta() const { return " "; }
// The account's digit goes here, cut to one character; an empty digit becomes "0", so the column
// is never left short.
std::string TBancoItau::DefineDigitoAgenciaConta() const {
  return ZerosAEsquerda(Cedente().ContaDigito, 1).substr(0, 1);
}
// 54 + 3 + 12 = 69 characters; the zeros have to stay at the 55th to 57th of them.
std::string TBancoItau::DefineReservadoEmpresaHeader240() const {
  return std::string(54, ' ') + "000" + std::string(12, ' ');
}
// Empty on purpose of the override: a beneficiary without an agency digit is not refused here,
// which agrees with DefineDigitoAgencia writing a blank.
void TBancoItau::EhObrigatorioAgenciaDV() const {}

// A payer who is neither a natural nor a legal person gets "9", so the column is filled in that
// case too.
std::string TBancoItau::DefineTipoInscricaoSacado(const TTitulo& titulo) const {
  switch (titulo.Sacado.Pessoa) {
    case TPessoaBoleto::pFisica: return "1";
    case TPessoaBoleto::pJuridica: return "2";
    default: return "9";
  }
}

// The abbreviation has to suit the layout: "CTR" is 06 in CNAB 240 but has no row in the CNAB 400
// table, where "CT" is 06, and so becomes "99" there.
std::string TBancoItau::DefineEspecieDoc(const TTitulo& titulo) const {
  if (Cnab240Itau(Componente())) {
    return CodigoDaEspecieSemCaixa(kItauEspecies240, titulo.EspecieDoc, "99");
  }
  const std::string_view especie = Apara(titulo.EspecieDoc);
  return CodigoDaEspecie(kItauEspecies400, especie, "99");
}

// Protest is tested first, so a title with both dates gets the protest code. A date on or before
// the due date does not count. Due on the 10th with protest on the 15th gives "82" when the days
// are business days and "81" otherwise; without a protest date, a later negative-listing date
// gives "66".
std::string TBancoItau::MontarInstrucoesProtestoBaixa(const TTitulo& titulo) const {
  const Date vencimento = titulo.Vencimento();
  if (!titulo.DataProtesto().IsZero() && titulo.DataProtesto() > vencimento)
    return titulo.TipoDiasProtesto() == TTipoDiasIntrucao::diUteis ? "82" : "81";
  if (!titulo.DataNegativacao().IsZero() && titulo.DataNegativacao() > vencimento) return "66";
  return {};
}

// Stores the date and the days of the title at hand in two members that
// DiasProtestoNegativacaoRemessa reads later. It has to run again for each title, or the next one
// would be written with the days of the one before. Code "7" takes the negative-listing data, "3"
// and "8" clear both values, and another code takes the protest data.
void TBancoItau::DefineDataDiasProtestoNegativacao(const TTitulo& titulo) {
  const std::string codigo = DefineCodigoProtesto(titulo);
  if (codigo == "7") {
    DataProtestoNegativacao = titulo.DataNegativacao();
    DiasProtestoNegativacao = std::to_string(titulo.DiasDeNegativacao());
  } else if (codigo == "3" || codigo == "8") {
    DataProtestoNegativacao = Date();
    DiasProtestoNegativacao = "0";
  } else {
    DataProtestoNegativacao = titulo.DataProtesto();
    DiasProtestoNegativacao = std::to_string(titulo.DiasDeProtesto());
  }
}

// The answer depends on the members filled by DefineDataDiasProtestoNegativacao; the title
// supplies just its due date. A date that is zero or not after the due date gives 0, and so does a
// text of days that is not a number.
int TBancoItau::DiasProtestoNegativacaoRemessa(const TTitulo& titulo) const {
  if (DataProtestoNegativacao.IsZero() || !(DataProtestoNegativacao > titulo.Vencimento())) return 0;
  return static_cast<int>(NumeroDoTexto(DiasProtestoNegativacao).value_or(0));
}

// These are the first columns of the number: 41 is where segment P writes it in CNAB 240, and 63
// is its column in the CNAB 400 detail. The next method does the same for the wallet, 38 and 83.
int TBancoItau::DefinePosicaoNossoNumeroRetorno() const { return Cnab240Itau(Componente()) ? 41 : 63; }
int TBancoItau::DefinePosicaoCarteiraRetorno() const { return Cnab240Itau(Componente()) ? 38 : 83; }

// Code and document are chosen together and must be used together. In CNAB 400 a guarantor's
// document comes before the beneficiary's: 11 digits give "3", 14 give "4". Another length gives
// "9" with the beneficiary's document. In CNAB 240, or without a guarantor, the beneficiary is
// identified by "1", "2" or "9".
TBancoItau::Inscricao TBancoItau::DefineCodigoInscricaoEmpresa(const TTitulo& titulo) const {
  const std::string avalista = SoDigitos(titulo.Sacado.SacadoAvalista.CNPJCPF);
  if (!Cnab240Itau(Componente()) && !avalista.empty())
    return {avalista.size() == 11 ? "3" : avalista.size() == 14 ? "4" : "9",
            avalista.size() == 11 || avalista.size() == 14 ? avalista : SoDigitos(Cedente().CNPJCPF())};
  const TPessoaBoleto pessoa = Cedente().TipoInscricao;
  return {pessoa == TPessoaBoleto::pFisica ? "1" : pessoa == TPessoaBoleto::pJuridica ? "2" : "9",
          SoDigitos(Cedente().CNPJCPF())};
}

// Column 2 says how to read the number at 11-23, which is PercentualMulta times 100 either way: a
// fine of 2 percent is "2" with 200, and a fixed 5.00 is "1" with 500. The caller writes this
// record only when the fine is above zero.
std::string TBancoItau::MontarRegistroMulta400(const TTitulo& titulo, int sequencia) const {
  TRegistroCNAB r(400, IdentificaTitulo(&titulo));
  r.Constante(1, 1, "2")
      .Constante(2, 2, titulo.MultaValorFixo ? "1" : "2")
      .Data(3, 10, titulo.DataMulta, "ddmmyyyy")
      .Numero(11, 23, std::llround(titulo.PercentualMulta * 100), "PercentualMulta")
      .Brancos(24, 394)
      .Numero(395, 400, sequencia, "Sequência do registro");
  return r.Linha();
}

// One record joins four things: the payer's e-mail, the guarantor's document and address, and the
// second and third discounts. It is written when the title has an e-mail or a guarantor document,
// so either of those parts may be empty.
std::string TBancoItau::MontarRegistroEmail400(const TTitulo& titulo, int sequencia) const {
  const TSacadoAvalista& a = titulo.Sacado.SacadoAvalista;
  // A discount takes 19 columns, six of date and thirteen of amount. The blank branch must cover
  // the same 19, so that 354-372 and 373-391 meet without a gap before the blanks at 392.
  const auto desconto = [&](TRegistroCNAB& r, int de, Date data, Currency valor, const char* campo) {
    if (valor.Raw() > 0)
      r.Data(de, de + 5, data, "ddmmyy").Valor(de + 6, de + 18, valor, campo);
    else
      r.Brancos(de, de + 18);
  };
  TRegistroCNAB r(400, IdentificaTitulo(&titulo));
  r.Constante(1, 1, "5")
      .Texto(2, 121, titulo.Sacado.Email, "E-mail do pagador")
      .Zeros(122, 123, DefineTipoInscricaoAvalista(titulo))
      .Zeros(124, 137, SoDigitos(a.CNPJCPF))
      .Abreviado(138, 177, EnderecoItau(a), "Endereço do avalista")
      .Abreviado(178, 189, a.Bairro, "Bairro do avalista")
      .Zeros(190, 197, SoDigitos(a.CEP))
      .Abreviado(198, 212, a.Cidade, "Cidade do avalista")
      .Texto(213, 214, a.UF, "UF do avalista").Dominio(kUFsCNAB)
      .Brancos(215, 353);
  desconto(r, 354, titulo.DataDesconto2, titulo.ValorDesconto2, "ValorDesconto2");
  desconto(r, 373, titulo.DataDesconto3, titulo.ValorDesconto3, "ValorDesconto3");
  r.Brancos(392, 394).Numero(395, 400, sequencia, "Sequência do registro");
  return r.Linha();
}

// TextoCaixa is used in place of Texto because a Pix random key or transaction id stops matching
// if its letters change case. The key is the beneficiary's and is the same for its titles; the
// transaction id is the title's own.
std::string TBancoItau::MontarRegistroPix400(TTitulo& titulo, int sequencia) {
  TRegistroCNAB r(400, IdentificaTitulo(&titulo));
  r.Constante(1, 1, "3")
      .TextoCaixa(2, 78, Cedente().PIX.Chave, "Chave Pix")
      .TextoCaixa(79, 142, titulo.QrCode().txId, "Identificador da transação Pix")
      .Brancos(143, 394)
      .Numero(395, 400, sequencia, "Sequência do registro");
  return r.Linha();
}

// Unlike the other Montar methods here, this one takes the number of the line before it and adds
// one when writing the sequence. An empty message list gives an empty text, which the caller takes
// as no record.
std::string TBancoItau::MontaInstrucoesCNAB400(const TTitulo& titulo, int nrRegistro) {
  if (titulo.Mensagem.empty()) return {};
  TRegistroCNAB r(400, IdentificaTitulo(&titulo));
  r.Constante(1, 2, "62");
  // Five slots of 69 columns: 3-71, 72-140, 141-209, 210-278 and 279-347, which is why the blanks
  // start at 348. Slots without a message are still written, and messages from the sixth on are
  // left out.
  for (std::size_t i = 0; i < 5; ++i) {
    const int de = 3 + static_cast<int>(i) * 69;
    r.Abreviado(de, de + 68, i < titulo.Mensagem.size() ? titulo.Mensagem[i] : std::string(), "Mensagem");
  }
  r.Brancos(348, 394).Numero(395, 400, nrRegistro + 1, "Sequência do registro");
  return r.Linha();
}

// The days are stored before the wallet is tested, so they are renewed for direct wallets too and
// nothing of the previous title remains in the members.
void TBancoItau::PreparaDetalhe400(TTitulo& titulo) {
  DefineDataDiasProtestoNegativacao(titulo);
  // The ordinary layout puts the protest code in a title's empty first instruction.
  if (CarteiraItau(kItauCarteirasDiretas, Apara(titulo.Carteira()))) return;
  const std::string codigo = MontarInstrucoesProtestoBaixa(titulo);
  // An instruction the title already has is kept. The code is written into the title, from which
  // columns 157-158 are then filled, and it stays there afterwards: a second remittance finds it
  // as if it had been given.
  if (InstrucaoItau(titulo.Instrucao1) == "00" && !codigo.empty()) titulo.Instrucao1 = codigo;
}

// Chosen title by title, so one file can mix type 1 and type 61 records. RegistrosAposDetalhe400
// makes the same wallet test and has to agree with this one.
std::span<const TColunaDetalhe400> TBancoItau::ColunasDetalhe400DoTitulo(const TTitulo& titulo) const {
  if (CarteiraItau(kItauCarteirasDiretas, Apara(titulo.Carteira()))) return kDetalheDiretoItau;
  return ColunasDetalhe400;
}

// Answers the columns that the tables mark DoBanco, for the CNAB 400 records and for segments P
// and R alike. The text is returned without its final width, except where the column's form is
// plain text and the value already fills it.
std::string TBancoItau::CampoDetalhe400(int campo, const TTitulo& titulo) {
  const TSacado& s = titulo.Sacado;
  switch (static_cast<CampoItau>(campo)) {
    case CampoItau::CodigoInscricao: return DefineCodigoInscricaoEmpresa(titulo).codigo;
    case CampoItau::DocumentoInscricao: return DefineCodigoInscricaoEmpresa(titulo).documento;
    case CampoItau::DataMoraJuros: return DefineDataMoraJuros(titulo, "ddmmyy");
    // Reads the members left by DefineDataDiasProtestoNegativacao, so the title's preparation must
    // come first.
    case CampoItau::DiasProtesto: return std::to_string(DiasProtestoNegativacaoRemessa(titulo));
    case CampoItau::LocalPagamento: return qv::text::RetirarAcentos(titulo.LocalPagamento);
    case CampoItau::NossoNumero8: return NossoNumero8Itau(titulo.NossoNumero());
    case CampoItau::DataDesconto3: return DataSeValor(titulo.DataDesconto3, titulo.ValorDesconto3);
    // The guarantor's document left-aligned, zeros after it.
    case CampoItau::AvalistaDireto: {
      // An eleven-digit CPF gets four zeros after it and a CNPJ one; without a guarantor the
      // column is fifteen zeros.
      std::string avalista = SoDigitos(s.SacadoAvalista.CNPJCPF).substr(0, 15);
      avalista.resize(15, '0');
      return avalista;
    }
  }
  return {};
}

void TBancoItau::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                                             std::vector<std::string>& registros) {
  // Counts again at each call, because registros grows in between. With one earlier line and one
  // record already in the list, the fine is numbered 3, the e-mail record 4 and the Pix record 5;
  // a record that is skipped uses no number.
  const auto proxima = [&] { return static_cast<int>(anteriores + registros.size()) + 1; };
  if (CarteiraItau(kItauCarteirasDiretas, Apara(titulo.Carteira()))) {
    // One is taken off because MontaInstrucoesCNAB400 adds it back when it writes the sequence.
    const std::string mensagem = MontaInstrucoesCNAB400(titulo, proxima() - 1);
    if (!mensagem.empty()) registros.push_back(mensagem);
  } else {
    if (titulo.PercentualMulta > 0) registros.push_back(MontarRegistroMulta400(titulo, proxima()));
    // A guarantor's document is enough to need this record even without an e-mail, as its address
    // has no column in the type 1 detail.
    if (!titulo.Sacado.Email.empty() || !titulo.Sacado.SacadoAvalista.CNPJCPF.empty())
      registros.push_back(MontarRegistroEmail400(titulo, proxima()));
  }
  // The Pix key and its transaction id keep their case.
  if (!Cedente().PIX.Chave.empty()) registros.push_back(MontarRegistroPix400(titulo, proxima()));
}

// Leaves the movement code and the protest days in members; SegmentoDoTitulo240 and the days
// column of segment P read them, so this must come first for each title.
void TBancoItau::PreparaSegmentos240(TTitulo& titulo) {
  TipoOcorrenciaRemessa = TipoOcorrenciaToCodRemessa(titulo.OcorrenciaOriginal.Tipo);
  DefineDataDiasProtestoNegativacao(titulo);
}

// The segment argument is not looked at because R is the one row of kSegmentosItau marked DoBanco.
// Both conditions are needed: a write-off, code "02", gets no segment R even when the title has a
// fine, and an entry without a fine, second or third discount gets none either.
bool TBancoItau::SegmentoDoTitulo240(const TSegmento240&, const TTitulo& titulo) const {
  return (TipoOcorrenciaRemessa == "01" || TipoOcorrenciaRemessa == "49" || TipoOcorrenciaRemessa == "31") &&
         (titulo.ValorDesconto2.Raw() > 0 || titulo.ValorDesconto3.Raw() > 0 || titulo.PercentualMulta > 0);
}

// Takes the file's number and dates, checks whose file it is and then copies the beneficiary from
// it. The first detail is needed because the document is read from there and not from the header.
void TBancoItau::LerHeaderRetorno400(std::string_view header, std::string_view detalhe) {
  TMotorBoleto& b = Componente();
  const std::string nome(Apara(TextoColuna(header, 47, 76)));
  const std::string agencia(Apara(Coluna(header, 27, 30)));
  const std::string conta(Apara(Coluna(header, 33, 37)));
  const std::string contaDigito(Coluna(header, 38, 38));
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 109, 113));
  b.DataArquivo = DataColuna(header, 95, 100);
  b.DataCreditoLanc = DataColuna(header, 114, 119);

  // A file of a header and a trailer names no document: its agency and account are still checked.
  const bool cpf = NumeroColuna(detalhe, 2, 3) == 1;
  // A CPF fills the last eleven of the fourteen columns, 7-17, so reading from 4 would put three
  // extra digits before it. A line that does not start with "1" is no detail, and its columns must
  // not be taken for a document.
  const std::string documento(!detalhe.starts_with('1') ? std::string_view{}
                              : cpf                     ? Coluna(detalhe, 7, 17)
                                                        : Coluna(detalhe, 4, 17));
  // The check comes before the assignments below: once the beneficiary holds the file's own data,
  // there would be nothing left to compare the file with. If it raises, the beneficiary has not
  // been touched, though the file number and dates are already set.
  ValidarDadosRetorno(agencia, conta, documento);

  TCedente& c = Cedente();
  c.TipoInscricao = cpf ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  c.Nome = nome;
  if (!documento.empty()) {
    // A document that SetCNPJCPF refuses with this exception does not stop the reading; other
    // kinds of exception still go up to the caller.
    try {
      c.SetCNPJCPF(documento);
    } catch (const EBoletoException&) {
    }
  }
  c.SetAgencia(agencia);
  // The header has a digit for the account, column 38, and none is read for the agency, so a fixed
  // "0" replaces what was there.
  c.AgenciaDigito = "0";
  c.SetConta(conta);
  c.ContaDigito = contaDigito;
}

// Record 3 brings the Pix copy-and-paste text for the title of the detail before it. The pointer
// is null when no title goes with the line, and the line is then ignored, as are records of other
// types.
void TBancoItau::LerRegistroAposDetalhe400(TTitulo* titulo, std::string_view linha) {
  if (linha.starts_with('3') && titulo) titulo->QrCode().emv = std::string(Apara(TextoColuna(linha, 2, 391)));
}

// Completes a title with what the column table does not cover. The occurrence must be set
// beforehand, because it decides where the reasons are and which table words them.
void TBancoItau::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  t.Sacado.NomeSacado = TextoColuna(linha, 325, 354);
  t.EspecieDoc = CodEspecieToEspecieDoc(static_cast<int>(NumeroColuna(linha, 174, 175)));
  t.CodigoLiquidacao = std::string(Coluna(linha, 393, 394));
  t.CodigoLiquidacaoDescricao = CodigoLiquidacao_Descricao(t.CodigoLiquidacao);
  // The write-off date is the occurrence date of columns 111-116. When those are zero the title
  // keeps the date it had.
  if (NumeroColuna(linha, 111, 116) > 0) t.DataBaixa = DataColuna(linha, 111, 116);
  // Blank, zero and non-numeric codes are skipped. The code and its text are added together, so
  // the same index in the two lists belongs to the same reason.
  const auto motivo = [&](int de, int ate) {
    const std::string codigo(Coluna(linha, de, ate));
    const auto n = NumeroDoTexto(codigo);
    if (!n || *n == 0) return;
    t.MotivoRejeicaoComando.push_back(codigo);
    t.DescricaoMotivoRejeicaoComando.push_back(
        CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(*n)));
  };
  if (MotivoQuatroDigitosItau(t.OcorrenciaOriginal.Tipo)) {
    motivo(302, 305);
  } else {
    // Reads the pairs at 378, 380, 382 and 384. Columns holding 03070000 give two reasons, 03 and
    // 07, and the two zero pairs are skipped.
    for (int de = 378; de <= 384; de += 2) motivo(de, de + 1);
  }
}

// The reverse of kItauEspecies400. Code 0 gives "99" and a code without a case gives "DV"; neither
// has a row in that table, so DefineEspecieDoc would send both as "99".
std::string TBancoItau::CodEspecieToEspecieDoc(int codigo) {
  switch (codigo) {
    case 0: return "99";
    case 1: return "DM";
    case 2: return "NP";
    case 3: return "NS";
    case 4: return "ME";
    case 5: return "RC";
    case 6: return "CT";
    case 7: return "CS";
    case 8: return "DS";
    case 9: return "LC";
    case 13: return "ND";
    case 15: return "DD";
    case 16: return "EC";
    case 17: return "PS";
    default: return "DV";
  }
}

// The code is trimmed and compared without regard to case. An unknown or empty code gives an empty
// text and raises nothing, so a new channel code does not stop the reading.
std::string TBancoItau::CodigoLiquidacao_Descricao(std::string_view codigo) {
  const std::string_view c = Apara(codigo);
  for (const auto& l : kItauCanais)
    if (qv::text::IguaisSemCaixa(l.codigo, c)) return std::string(l.texto);
  return {};
}

// The layout flag matters: the request to protest, for example, has the codes "09" and "01" in its
// row.
std::string TBancoItau::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const {
  return CodigoDaRemessa(kItauRemessa, tipo, Cnab240Itau(Componente()));
}

TTipoOcorrencia TBancoItau::CodOcorrenciaToTipoRemessa(int codigo) const {
  // The codes Inter and BS2 read back as Itaú does, and two of Itaú's own.
  if (codigo == 49) return T::toRemessaAlterarOutrosDados;
  // These two tests come before the shared table, so Itaú's meaning wins for both numbers. 71 is
  // the code in the toRemessaHibrido row of kItauRemessa.
  if (codigo == 71) return T::toRemessaHibrido;
  return TipoDoMovimento(interbs2::kMovimentosRemessa, codigo);
}

// Searches from the most specific wording to the most general, and the first text found wins.
// Swapping the steps would let a shared or standard sentence hide the one Itaú uses for the same
// code.
std::string TBancoItau::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const {
  const std::string numero = std::to_string(codigo);
  if (const auto texto = TextoMotivo(kItauMotivos, tipo, numero)) return std::string(*texto);
  // The rows Itaú lists by code alone read as the banks that share its tables word them, else in the FEBRABAN
  // standard's words where the code is a standard rejection.
  if (const auto texto = interbs2::TextoMotivo(tipo, codigo)) return std::string(*texto);
  for (const auto& g : kItauMotivosPadrao) {
    if (std::find(g.tipos.begin(), g.tipos.end(), tipo) == g.tipos.end()) continue;
    if (std::find(g.codigos.begin(), g.codigos.end(), codigo) == g.codigos.end()) continue;
    // The standard's text is put in capitals to match Itaú's own sentences. If the standard has no
    // text for the code, the loop goes on and the search ends in the general answer below.
    if (const auto texto = MotivoFebraban240(codigo, TPrefixoMotivo::Nenhum)) return Maiusculas(*texto);
  }
  // The code stays visible when no text is known: 6 comes out as "06 - Outros Motivos".
  return ZerosAEsquerda(numero, 2).substr(0, 2) + " - Outros Motivos";
}

// A negative number counts as zero, and shorter ones are filled to six digits: 42 gives
// 000042.txt.
std::string TBancoItau::NomeArquivoRemessaNumerado(int numeroRemessa) const {
  return ZerosAEsquerda(std::to_string(numeroRemessa < 0 ? 0 : numeroRemessa), 6) + ".txt";
}

}  // namespace qv::boleto
