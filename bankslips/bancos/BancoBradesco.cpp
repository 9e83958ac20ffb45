/*
 * Builds and reads Bradesco slip records: remittance details in CNAB 400 and 240, the free field
 * of the bar code, and the amounts, reasons and Pix data of a return. Static tables hold codes,
 * texts and column layouts; the TBancoBradesco constructor hands many of them to the base class,
 * and the overrides cover what a table cannot express. Helpers and tables in namespace bradesco
 * take their data as arguments, so banks working under Bradesco's rules can share them without
 * being a TBancoBradesco. For a CNAB 400 title the detail comes first, and any records that follow
 * take their sequence numbers from the records already present.
 */
#include "bankslips/bancos/BancoBradesco.h"

#include "bankslips/bancos/ColunasBradesco240.h"
#include "bankslips/bancos/ColunasBradesco400.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "platform/data/CurrencyAbnt.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <array>
#include <cmath>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// Each row gives a movement kind its CNAB 400 code and then its CNAB 240 code; CodigoRemessa picks
// the column with its c240 flag. Granting a discount is "01" in the first layout and "07" in the
// second. Several kinds share "01" in the same column, so a code cannot be turned back into a kind
// from this table; kCodigosRemessa serves that direction.
constexpr TLinhaRemessa kRemessa[] = {
    {T::toRemessaBaixar, "02", "02"},
    {T::toRemessaProtestoFinsFalimentares, "03", "01"},
    {T::toRemessaConcederAbatimento, "04", "04"},
    {T::toRemessaCancelarAbatimento, "05", "05"},
    {T::toRemessaAlterarVencimento, "06", "06"},
    {T::toRemessaAlterarControleParticipante, "07", "01"},
    {T::toRemessaConcederDesconto, "01", "07"},
    {T::toRemessaAlterarNumeroControle, "08", "01"},
    {T::toRemessaCancelarDesconto, "01", "08"},
    {T::toRemessaProtestar, "09", "09"},
    {T::toRemessaCancelarInstrucaoProtestoBaixa, "18", "10"},
    {T::toRemessaCancelarInstrucaoProtesto, "19", "11"},
    {T::toRemessaDispensarJuros, "01", "13"},
    {T::toRemessaDispensarMulta, "01", "15"},
    {T::toRemessaAlterarValorTitulo, "20", "01"},
    {T::toRemessaTransferenciaCarteira, "23", "01"},
    {T::toRemessaDevTransferenciaCarteira, "24", "01"},
    {T::toRemessaOutrasOcorrencias, "31", "01"},
    {T::toRemessaAlterarNomeEnderecoSacado, "01", "31"},
    {T::toRemessaNegativacaoSemProtesto, "01", "45"},
    {T::toRemessaBaixaTituloNegativadoSemProtesto, "01", "46"},
};

// Maps a movement number to its kind, adding Bradesco's own numbers to the common ones. Apart from
// 22, 68 and 69, whose kinds have no row in kRemessa, the numbers listed here agree with the first
// code column there, so a change to one of those codes has to be made in both tables.
constexpr auto kCodigosRemessa = MovimentosComuns(
    {
        {3, T::toRemessaProtestoFinsFalimentares},
        {7, T::toRemessaAlterarControleParticipante},
        {8, T::toRemessaAlterarNumeroControle},
        {18, T::toRemessaCancelarInstrucaoProtestoBaixa},
        {19, T::toRemessaCancelarInstrucaoProtesto},
        {22, T::toRemessaTransfCessaoCreditoIDProd10},
        {23, T::toRemessaTransferenciaCarteira},
        {24, T::toRemessaDevTransferenciaCarteira},
        {31, T::toRemessaOutrasOcorrencias},
        {68, T::toRemessaAcertarRateioCredito},
        {69, T::toRemessaCancelarRateioCredito},
    });

// Occurrences whose meaning holds for CNAB 240 only. The same number can mean something else in
// kOcorrencias400: 24 is a withdrawal from the notary's office here and an entry rejected for its
// postal code there, and 40 is a changed title number here and a reversed payment there. Moving a
// row to the common table would therefore mislabel returns of the other layout.
constexpr TLinhaOcorrencia kOcorrencias240[] = {
    {4, T::toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira/Entrada"},
    {5, T::toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
    {7, T::toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, T::toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {15, T::toRetornoBaixadoFrancoPagamento, "15-Franco de Pagamento"},
    {24, T::toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, T::toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
    {26, T::toRetornoComandoRecusado, "26-Instrução Rejeitada"},
    {27, T::toRetornoRecebimentoInstrucaoAlterarDados, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {33, T::toRetornoAcertoDadosRateioCredito, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, T::toRetornoCancelamentoDadosRateio, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {36, T::toRetornoConfirmacaoEmailSMS, "36-Confirmação de Envio de E-mail/SMS"},
    {37, T::toRetornoEmailSMSRejeitado, "37-Envio de E-mail/SMS Rejeitado"},
    {38, T::toRetornoAlterarPrazoLimiteRecebimento, "38-Confirmação de Alteração do Prazo Limite de Recebimento"},
    {39, T::toRetornoDispensarPrazoLimiteRecebimento, "39-Confirmação de Dispensa de Prazo Limite de Recebimento"},
    {40, T::toRetornoAlteracaoSeuNumero,
     "40-Confirmação da Alteração do Número do Título Dado pelo Beneficiário"},
    {41, T::toRetornoAcertoControleParticipante, "41-Confirmação da Alteração do Número Controle do Participante"},
    {42, T::toRetornoRecebimentoInstrucaoAlterarNomeSacado, "42-Confirmação da Alteração dos Dados do Pagador"},
    {43, T::toRetornoAlterarSacadorAvalista, "43-Confirmação da Alteração dos Dados do Beneficiário Final"},
    {44, T::toRetornoChequeDevolvido, "44-Título Pago com Cheque Devolvido"},
    {45, T::toRetornoChequeCompensado, "45-Título Pago com Cheque Compensado"},
    {46, T::toRetornoRecebimentoInstrucaoSustarProtesto, "46-Instrução para Cancelar Protesto Confirmada"},
    {47, T::toRetornoProtestoImediatoFalencia, "47-Instrução para Protesto para Fins Falimentares Confirmada"},
    // The bank's own table gives a remittance kind here; kept, programs match on it.
    {48, T::toRemessaTransferenciaCarteira,
     "48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança"},
    {49, T::toRetornoTipoCobrancaAlterado, "49-Alteração de Contrato de Cobrança"},
    {50, T::toRetornoChequePendenteCompensacao, "50-Título Pago com Cheque Pendente de Liquidação"},
    {51, T::toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Pagador"},
    {52, T::toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA não Reconhecido pelo Pagador"},
    {53, T::toRetornoTituloDDARecusadoCIP, "53-Título DDA recusado pela CIP"},
    {54, T::toRetornoBaixaTituloNegativadoSemProtesto,
     "54-Confirmação da Instrução de Baixa de Título Negativado sem Protesto"},
};

// The CNAB 400 counterpart of kOcorrencias240. None of its numbers appears in kOcorrenciasComuns,
// so the order in which the two are searched does not change a result; a number added here should
// keep that true. A refused instruction is 32 in this layout and 26 in CNAB 240, yet both lead to
// toRetornoComandoRecusado and so to the same reasons.
constexpr auto kOcorrencias400 = OcorrenciasComuns240(
    {15, 18, 21, 27, 33, 34},
    {
        {10, T::toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Agência"},
        {16, T::toRetornoTituloPagoEmCheque, "16-Título Pago em Cheque - Vinculado"},
        {22, T::toRetornoTituloPagamentoCancelado, "22-Título com Pagamento Cancelado"},
        {24, T::toRetornoEntradaRejeitaCEPIrregular, "24-Entrada Rejeitada por CEP Irregular"},
        {25, T::toRetornoProtestoImediatoFalencia, "25-Confirmação Recebimento Instrução de Protesto Falimentar"},
        {32, T::toRetornoComandoRecusado, "32-Instrução Rejeitada"},
        {40, T::toRetornoEstornoPagamento, "40-Estorno de Pagamento"},
        {55, T::toRetornoTituloSustadoJudicialmente, "55-Sustado Judicial"},
        {68, T::toRetornoAcertoDadosRateioCredito, "68-Acerto dos Dados do Rateio de Crédito"},
        {69, T::toRetornoCancelamentoDadosRateio, "69-Cancelamento dos Dados do Rateio"},
        {74, T::toRetornoConfirmacaoPedidoExclNegativacao, "74-Confirmação Pedido de Exclusão de Negativação"},
    });

// Occurrences that read the same in both layouts. kRetornoBradesco lists this table after each
// layout's own one, so a row added here takes effect in CNAB 240 and CNAB 400 at once.
constexpr auto kOcorrenciasComuns = OcorrenciasComuns240(
    {2, 3, 6, 9, 12, 13, 14, 17, 19, 20, 23, 28, 30, 35},
    {
        {11, T::toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos Pendentes"},
        {29, T::toRetornoOcorrenciasDoSacado, "29-Ocorrências do Pagador"},
        {73, T::toRetornoConfirmacaoRecebPedidoNegativacao, "73-Confirmação Recebimento Pedido de Negativação"},
    });

// P8 has a second, longer text in kMotivosConfirmado. This one answers only for the abatement and
// due date occurrences it is grouped with in kMotivos.
constexpr TLinhaMotivo kMotivosP8Abatimento[] = {{"P8", "P8-Alteração não Permitida - QR CODE Pago ou Cancelado"}};

// Reasons for a rejected change of other data. A text is returned as it stands, with the code
// already inside it, so nothing has to be put in front of it.
constexpr TLinhaMotivo kBradescoOutrosDados[] = {
    {"01", "01-Código do Banco inválido"},
    {"04", "04-Código de ocorrência não permitido para a carteira"},
    {"05", "05-Código da ocorrência não numérico"},
    {"08", "08-Nosso número inválido"},
    {"15", "15-Característica da cobrança incompatível"},
    {"16", "16-Data de vencimento inválido"},
    {"17", "17-Data de vencimento anterior a data de emissão"},
    {"18", "18-Vencimento fora do prazo de operação"},
    {"24", "24-Data de emissão Inválida"},
    {"26", "26-Código de juros de mora inválido"},
    {"27", "27-Valor/taxa de juros de mora inválido"},
    {"28", "28-Código de desconto inválido"},
    {"29", "29-Valor do desconto maior/igual ao valor do Título"},
    {"30", "30-Desconto a conceder não confere"},
    {"31", "31-Concessão de desconto já existente (Desconto anterior)"},
    {"32", "32-Valor do IOF inválido"},
    {"33", "33-Valor do abatimento inválido"},
    {"34", "34-Valor do abatimento maior/igual ao valor do Título"},
    {"38", "38-Prazo para protesto inválido"},
    {"39", "39-Pedido de protesto não permitido para o Título"},
    {"40", "40-Título com ordem de protesto emitido"},
    {"42", "42-Código para baixa/devolução inválido"},
    {"46", "46-Tipo/número de inscrição do pagador inválidos"},
    {"48", "48-CEP Inválido"},
    {"53", "53-Tipo/Número de inscrição do beneficiário final inválidos"},
    {"54", "54-Beneficiário Final não informado"},
    {"57", "57-Código da multa inválido"},
    {"58", "58-Data da multa inválida"},
    {"60", "60-Movimento para Título não cadastrado"},
    {"79", "79-Data de Juros de mora Inválida"},
    {"80", "80-Data do desconto inválida"},
    {"85", "85-Título com Pagamento Vinculado."},
    {"88", "88-E-mail Pagador não lido no prazo 5 dias"},
    {"91", "91-E-mail Pagador não recebido"},
};

// Reason 15 means an excluded title here, while under a settlement it means payment by cheque. The
// code is meaningless without its occurrence, which is why each occurrence has a table of its own.
constexpr TLinhaMotivo kBradescoBaixadoAgencia[] = {
    {"00", "00-Baixado conforme instruções na agência"},
    {"14", "14-Título protestado"},
    {"15", "15-Título excluído"},
    {"16", "16-Título baixado pelo banco por decurso de prazo"},
    {"20", "20-Título baixado e transferido para desconto"},
};

// Code "00" is a real entry for a direct lookup through CodMotivoRejeicaoToDescricao.
// LerMotivoRetorno400 drops a zero reason before it looks anything up, so no description arrives
// by that path.
constexpr TLinhaMotivo kMotivosBaixadoArquivo[] = {{"00", "00-Ocorrência aceita"},
                                                    {"10", "10=Baixa comandada pelo cliente"}};

// The doubled backslashes are C++ escapes: the text that comes out has a single one between
// agency, account and digit.
constexpr TLinhaMotivo kMotivosBaixaRejeitada[] = {
    {"04", "04-Código de ocorrência não permitido para a carteira"},
    {"07", "07-Agência\\Conta\\Dígito inválidos"},
    {"08", "08-Nosso número inválido"},
    {"10", "10-Carteira inválida"},
    {"15", "15-Carteira\\Agência\\Conta\\Nosso Número inválidos"},
    {"40", "40-Título com ordem de protesto emitido"},
    {"42", "42-Código para baixa/devolução via Telebradesco inválido"},
    {"60", "60-Movimento para título não cadastrado"},
    // The bank's text for 77 reads "70-": kept as it prints.
    {"77", "70-Transferência para desconto não permitido para a carteira"},
    {"85", "85-Título com pagamento vinculado"},
};

// Serves refused instructions from both layouts, since occurrence 26 of CNAB 240 and 32 of CNAB
// 400 share one kind. Its wording differs in places from kBradescoOutrosDados for the same code,
// as with 28, so the two tables cannot be merged.
constexpr TLinhaMotivo kBradescoComandoRecusado[] = {
    {"01", "01-Código do Banco inválido"},
    {"02", "02-Código do registro detalhe inválido"},
    {"04", "04-Código de ocorrência não permitido para a carteira"},
    {"05", "05-Código de ocorrência não numérico"},
    {"07", "07-Agência/Conta/dígito inválidos"},
    {"08", "08-Nosso número inválido"},
    {"10", "10-Carteira inválida"},
    {"15", "15-Características da cobrança incompatíveis"},
    {"16", "16-Data de vencimento inválida"},
    {"17", "17-Data de vencimento anterior a data de emissão"},
    {"18", "18-Vencimento fora do prazo de operação"},
    {"20", "20-Valor do título inválido"},
    {"21", "21-Espécie do Título inválida"},
    {"22", "22-Espécie não permitida para a carteira"},
    {"24", "24-Data de emissão inválida"},
    {"28", "28-Código de desconto via Telebradesco inválido"},
    {"29", "29-Valor do desconto maior/igual ao valor do Título"},
    {"30", "30-Desconto a conceder não confere"},
    {"31", "31-Concessão de desconto - Já existe desconto anterior"},
    {"33", "33-Valor do abatimento inválido"},
    {"34", "34-Valor do abatimento maior/igual ao valor do Título"},
    {"36", "36-Concessão abatimento - Já existe abatimento anterior"},
    {"38", "38-Prazo para protesto inválido"},
    {"39", "39-Pedido de protesto não permitido para o Título"},
    {"40", "40-Título com ordem de protesto emitido"},
    {"41", "41-Pedido cancelamento/sustação para Título sem instrução de protesto"},
    {"42", "42-Código para baixa/devolução inválido"},
    {"45", "45-Nome do Pagador não informado"},
    {"46", "46-Tipo/número de inscrição do Pagador inválidos"},
    {"47", "47-Endereço do Pagador não informado"},
    {"48", "48-CEP Inválido"},
    {"50", "50-CEP referente a um Banco correspondente"},
    {"53", "53-Tipo de inscrição do Beneficiário Final inválidos"},
    {"60", "60-Movimento para Título não cadastrado"},
    {"85", "85-Título com pagamento vinculado"},
    {"86", "86-Seu número inválido"},
    {"94", "94-Título Penhorado – Instrução Não Liberada pela Agência"},
};

// The fee reasons as the bank words them in its returns, and before them the words Bradesco's own returns give
// a few of them.
constexpr TLinhaMotivo kBradescoTarifas[] = {
    {"02", "02-Tarifa de permanência título cadastrado"},
    {"03", "03-Tarifa de sustação/Excl Negativação"},
    {"04", "04-Tarifa de protesto/Incl Negativação"},
    {"05", "05-Tarifa de outras instruções"},
    {"06", "06-Tarifa de outras ocorrências"},
    {"08", "08-Custas de protesto"},
    {"12", "12-Tarifa de registro"},
    {"13", "13-Tarifa título pago no Bradesco"},
    {"14", "14-Tarifa título pago compensação"},
    {"15", "15-Tarifa título baixado não pago"},
    {"16", "16-Tarifa alteração de vencimento"},
    {"17", "17-Tarifa concessão abatimento"},
    {"18", "18-Tarifa cancelamento de abatimento"},
    {"19", "19-Tarifa concessão desconto"},
    {"20", "20-Tarifa cancelamento desconto"},
    {"21", "21-Tarifa título pago cics"},
    {"22", "22-Tarifa título pago Internet"},
    {"23", "23-Tarifa título pago term. gerencial serviços"},
    {"24", "24-Tarifa título pago Pág-Contas"},
    {"25", "25-Tarifa título pago Fone Fácil"},
    {"26", "26-Tarifa título Déb. Postagem"},
    {"27", "27-Tarifa impressão de títulos pendentes"},
    {"28", "28-Tarifa título pago BDN"},
    {"29", "29-Tarifa título pago Term. Multi Função"},
    {"30", "30-Impressão de títulos baixados"},
    {"31", "31-Impressão de títulos pagos"},
    {"32", "32-Tarifa título pago Pagfor"},
    {"33", "33-Tarifa reg/pgto – guichê caixa"},
    {"34", "34-Tarifa título pago retaguarda"},
    {"35", "35-Tarifa título pago Subcentro"},
    {"36", "36-Tarifa título pago Cartão de Crédito"},
    {"37", "37-Tarifa título pago Comp Eletrônica"},
    {"38", "38-Tarifa título Baix. Pg. Cartório"},
    {"39", "39-Tarifa título baixado acerto BCO"},
    {"40", "40-Baixa registro em duplicidade"},
    {"41", "41-Tarifa título baixado decurso prazo"},
    {"42", "42-Tarifa título baixado Judicialmente"},
    {"43", "43-Tarifa título baixado via remessa"},
    {"44", "44-Tarifa título baixado rastreamento"},
    {"45", "45-Tarifa título baixado conf. Pedido"},
    {"46", "46-Tarifa título baixado protestado"},
    {"47", "47-Tarifa título baixado p/ devolução"},
    {"48", "48-Tarifa título baixado franco pagto"},
    {"49", "49-Tarifa título baixado SUST/RET/CARTÓRIO"},
    {"50", "50-Tarifa título baixado SUS/SEM/REM/CARTÓRIO"},
    {"51", "51-Tarifa título transferido desconto"},
    {"52", "52-Cobrado baixa manual"},
    {"53", "53-Baixa por acerto cliente"},
    {"54", "54-Tarifa baixa por contabilidade"},
    {"55", "55-Tarifa tentativa cons déb aut"},
    {"56", "56-Consulta informações via internet"},
    {"57", "57-Arquivo retorno via internet"},
    {"58", "58-Tarifa emissão Papeleta"},
    {"59", "59-Tarifa fornec papeleta semi preenchida"},
    {"60", "60-Acondicionador de papeletas (RPB)S"},
    {"61", "61-Acond. De papeletas (RPB)s PERSONAL"},
    {"62", "62-Papeleta formulário branco"},
    {"63", "63-Formulário A4 serrilhado"},
    {"64", "64-Fornecimento de softwares transmissão"},
    {"65", "65-Fornecimento de softwares consulta"},
    {"66", "66-Fornecimento Micro Completo"},
    {"67", "67-Fornecimento MODEN"},
    {"68", "68-Fornecimento de máquina FAX"},
    {"69", "69-Fornecimento de máquinas óticas"},
    {"70", "70-Fornecimento de Impressoras"},
    {"71", "71-Reativação de título"},
    {"72", "72-Alteração de produto negociado"},
    {"73", "73-Tarifa emissão de contra recibo"},
    {"74", "74-Tarifa emissão 2ª via papeleta"},
    {"75", "75-Tarifa regravação arquivo retorno"},
    {"76", "76-Arq. Títulos a vencer mensal"},
    {"77", "77-Listagem auxiliar de crédito"},
    {"78", "78-Tarifa cadastro cartela instrução permanente"},
    {"79", "79-Canalização de Crédito"},
    {"80", "80-Cadastro de Mensagem Fixa"},
    {"81", "81-Tarifa reapresentação automática título"},
    {"82", "82-Tarifa registro título déb. Automático"},
    {"83", "83-Tarifa Rateio de Crédito"},
    {"84", "84-Emissão papeleta sem valor"},
    {"85", "85-Sem uso"},
    {"86", "86-Cadastro de reembolso de diferença"},
    {"87", "87-Relatório fluxo de pagto"},
    {"88", "88-Emissão Extrato mov. Carteira"},
    {"89", "89-Mensagem campo local de pagto"},
    {"90", "90-Cadastro Concessionária serv. Publ."},
    {"91", "91-Classif. Extrato Conta Corrente"},
    {"92", "92-Contabilidade especial"},
    {"93", "93-Realimentação pagto"},
    {"94", "94-Repasse de Créditos"},
    {"95", "95-Tarifa reg. pagto Banco Postal"},
    {"96", "96-Tarifa reg. Pagto outras mídias"},
    {"97", "97-Tarifa Reg/Pagto – Net Empresa"},
    {"98", "98-Tarifa título pago vencido"},
    {"99", "99-TR Tít. Baixado por decurso prazo"},
    {"100", "100-Arquivo Retorno Antecipado"},
    {"101", "101-Arq retorno Hora/Hora"},
    {"102", "102-TR. Agendamento Déb Aut"},
    {"103", "103-TR. Tentativa cons Déb Aut"},
    {"104", "104-TR Crédito online"},
    {"105", "105-TR. Agendamento rat. Crédito"},
    {"106", "106-TR Emissão aviso rateio"},
    {"107", "107-Extrato de protesto"},
};

// Bradesco's own wording, placed before kBradescoTarifas in kMotivos. Codes 03, 04 and 55 are in
// both tables with different texts, and 110 is only here; a fee code missing here, such as 12, is
// found in the longer table.
constexpr TLinhaMotivo kMotivosTarifas[] = {
    {"02", "02-Tarifa de permanência título cadastrado"},
    {"03", "03-Tarifa de sustação"},
    {"04", "04-Tarifa de protesto"},
    {"05", "05-Tarifa de outras instruções"},
    {"06", "06-Tarifa de outras ocorrências"},
    {"08", "08-Custas de protesto"},
    {"55", "55-BIFAX"},
    {"107", "107-Extrato de protesto"},
    {"110", "110-Tarifa reg/pagto Bradesco Expresso"},
};

// These codes also occur among the fee reasons with unrelated texts: 83 is a credit apportionment
// fee there and a cancellation by the payer here.
constexpr TLinhaMotivo kBradescoDesagendamento[] = {
    {"81", "81-Tentativas esgotadas, baixado"},
    {"82", "82-Tentativas esgotadas, pendente"},
    {"83", "83-Cancelado pelo Pagador e Mantido Pendente, conforme negociação"},
    {"84", "84-Cancelado pelo Pagador e baixado, conforme negociação"},
};

// Belongs to the kind that CNAB 400 occurrence 24 yields. Occurrence 24 of CNAB 240 yields another
// kind and does not reach this table.
constexpr TLinhaMotivo kBradescoCEP[] = {{"48", "48-CEP inválido"}};

// Reason 42, the apportionment not carried out, exists for an ordinary settlement only. That is
// why settlements at the notary's office or after write-off use the shorter
// kBradescoLiquidadoCartorio.
constexpr TLinhaMotivo kMotivosLiquidado[] = {
    {"00", "00-Título pago com dinheiro"}, {"15", "15-Título pago com cheque"}, {"42", "42-Rateio não efetuado"}};

constexpr TLinhaMotivo kBradescoLiquidadoCartorio[] = {{"00", "00-Pago com dinheiro"}, {"15", "15-Pago com cheque"}};

// Codes are text of varying length, "78" beside "116", so a comparison must not assume two
// characters.
constexpr TLinhaMotivo kBradescoPagador[] = {{"78", "78-Pagador alega que faturamento e indevido"},
                                            {"116", "116-Pagador aceita/reconhece o faturamento"}};

// The part of the confirmed entry's reasons that is kept apart from the table shared with the
// banks working through Bradesco: code 04 and the Pix answers P1 to P8. No code here is repeated
// in kBradescoConfirmado, so the two groups complement each other and their order in kMotivos does
// not matter.
constexpr TLinhaMotivo kMotivosConfirmado[] = {
    {"04", "04-Cód. movimentação não permitido p/ a carteira"},
    {"P1", "P1-Registrado com QR CODE PIX"},
    {"P2", "P2-Registrado sem QR CODE PIX"},
    {"P3", "P3-Chave Pix Inválida"},
    {"P4", "P4-Chave Pix sem Cadastro no DICT"},
    {"P5", "P5-Chave Pix não Compatível CNPJ/CPF ou Agência/Conta Informada"},
    {"P6", "P6-Identificador (TXID) em Duplicidade"},
    {"P7", "P7-Identificador (TXID) Inválido ou Não Encontrado"},
    {"P8", "P8-Alteração Não Permitida - QR CODE concluído, removido pelo PSP ou removido pelo usuário recebedor"},
};

// The entry's reasons Bradesco and the banks through it word alike.
constexpr TLinhaMotivo kBradescoConfirmado[] = {
    {"00", "00-Ocorrência aceita"},
    {"01", "01-Código de banco inválido"},
    {"15", "15-Características de Cobrança Incompatíveis"},
    {"17", "17-Data de vencimento anterior a data de emissão"},
    {"21", "21-Espécie do Título inválido"},
    {"24", "24-Data da emissão inválida"},
    {"38", "38-Prazo para protesto inválido"},
    {"39", "39-Pedido para protesto não permitido para título"},
    {"43", "43-Prazo para baixa e devolução inválido"},
    {"45", "45-Nome do Pagador inválido"},
    {"46", "46-Tipo/num. de inscrição do Pagador inválidos"},
    {"47", "47-Endereço do Pagador não informado"},
    {"48", "48-CEP inválido"},
    {"50", "50-CEP referente a Banco correspondente"},
    {"53", "53-Nº de inscrição do Beneficiário Final inválidos (CPF/CNPJ)"},
    {"54", "54-Beneficiário Final não informado"},
    {"67", "67-Débito automático agendado"},
    {"68", "68-Débito não agendado - erro nos dados de remessa"},
    {"69", "69-Débito não agendado - Pagador não consta no cadastro de autorizante"},
    {"70", "70-Débito não agendado - Cedente não autorizado pelo Pagador"},
    {"71", "71-Débito não agendado - Cedente não participa da modalidade de débito automático"},
    {"72", "72-Débito não agendado - Código de moeda diferente de R$"},
    {"73", "73-Débito não agendado - Data de vencimento inválida"},
    {"75", "75-Débito não agendado - Tipo do número de inscrição do pagador debitado inválido"},
    {"76", "76-Pagador Eletrônico DDA (NOVO)- Esse motivo somente será disponibilizado no arquivo retorno para as "
           "empresas cadastradas nessa condição"},
    {"86", "86-Seu número do documento inválido"},
    {"89", "89-Email pagador não enviado - Título com débito automático"},
    {"90", "90-Email pagador não enviado - Título com cobrança sem registro"},
};

// From reason 07 on the bank prints these without their codes.
constexpr TLinhaMotivo kBradescoRecusado[] = {
    {"02", "02-Código do registro detalhe inválido"},
    {"03", "03-Código da Ocorrência Inválida"},
    {"04", "04-Código da Ocorrência não permitida para a carteira"},
    {"05", "05-Código de Ocorrência não numérico"},
    {"07", "Agência\\Conta\\Dígito inválido"},
    {"08", "Nosso número inválido"},
    {"09", "Nosso número duplicado"},
    {"10", "Carteira inválida"},
    {"13", "Identificação da emissão do boleto inválida"},
    {"16", "Data de vencimento inválida"},
    {"18", "Vencimento fora do prazo de operação"},
    {"20", "Valor do título inválido"},
    {"21", "Espécie do título inválida"},
    {"22", "Espécie não permitida para a carteira"},
    {"24", "Data de emissão inválida"},
    {"28", "Código de desconto inválido"},
    {"38", "Prazo para protesto inválido"},
    {"44", "Agência cedente não prevista"},
    {"45", "Nome cedente não informado"},
    {"46", "Tipo/número inscrição pagador inválido"},
    {"47", "Endereço pagador não informado"},
    {"48", "CEP inválido"},
    {"50", "CEP irregular - Banco correspondente"},
    {"63", "Entrada para título já cadastrado"},
    {"65", "Limite excedido"},
    {"66", "Número autorização inexistente"},
    {"68", "Débito não agendado - Erro nos dados da remessa"},
    {"69", "Débito não agendado - Pagador não consta no cadastro de autorizante"},
    {"70", "Débito não agendado - Cedente não autorizado pelo pagador"},
    {"71", "Débito não agendado - Cedente não participa de débito automático"},
    {"72", "Débito não agendado - Código de moeda diferente de R$"},
    {"73", "Débito não agendado - Data de vencimento inválida"},
    {"74", "Débito não agendado - Conforme seu pedido título não registrado"},
    {"75", "Débito não agendado - Tipo de número de inscrição de debitado inválido"},
};

// Joins occurrence kinds to reason tables, because a reason code has no meaning alone: "15" is a
// cheque payment under toRetornoLiquidado, an excluded title under toRetornoBaixadoInstAgencia and
// a fee under toRetornoDebitoTarifas. A kind may have two rows. For the fees their order counts,
// since both tables hold 03, 04 and 55 with different words and Bradesco's own must come first.
const TGrupoMotivos kMotivos[] = {
    {{T::toRetornoAbatimentoCancelado, T::toRetornoAbatimentoConcedido, T::toRetornoVencimentoAlterado},
     kMotivosP8Abatimento},
    {{T::toRetornoAlteracaoOutrosDadosRejeitada}, kBradescoOutrosDados},
    {{T::toRetornoBaixadoInstAgencia}, kBradescoBaixadoAgencia},
    {{T::toRetornoBaixadoViaArquivo}, kMotivosBaixadoArquivo},
    {{T::toRetornoBaixaRejeitada}, kMotivosBaixaRejeitada},
    {{T::toRetornoComandoRecusado}, kBradescoComandoRecusado},
    {{T::toRetornoDebitoTarifas}, kMotivosTarifas},
    {{T::toRetornoDebitoTarifas}, kBradescoTarifas},
    {{T::toRetornoDesagendamentoDebitoAutomatico}, kBradescoDesagendamento},
    {{T::toRetornoEntradaRejeitaCEPIrregular}, kBradescoCEP},
    {{T::toRetornoLiquidado}, kMotivosLiquidado},
    {{T::toRetornoLiquidadoAposBaixaOuNaoRegistro, T::toRetornoLiquidadoEmCartorio}, kBradescoLiquidadoCartorio},
    {{T::toRetornoOcorrenciasDoSacado}, kBradescoPagador},
    {{T::toRetornoRegistroConfirmado}, kMotivosConfirmado},
    {{T::toRetornoRegistroConfirmado}, kBradescoConfirmado},
    {{T::toRetornoRegistroRecusado}, kBradescoRecusado},
};

}  // namespace

namespace bradesco {
// These spans only view the static arrays above and own nothing. They let other banks put
// Bradesco's tables into groupings of their own while the arrays stay private to this source.
const std::span<const TLinhaMotivo> kMotivosOutrosDados = kBradescoOutrosDados;
const std::span<const TLinhaMotivo> kMotivosBaixadoAgencia = kBradescoBaixadoAgencia;
const std::span<const TLinhaMotivo> kMotivosComandoRecusado = kBradescoComandoRecusado;
const std::span<const TLinhaMotivo> kMotivosDesagendamento = kBradescoDesagendamento;
const std::span<const TLinhaMotivo> kMotivosCEP = kBradescoCEP;
const std::span<const TLinhaMotivo> kMotivosLiquidadoCartorio = kBradescoLiquidadoCartorio;
const std::span<const TLinhaMotivo> kMotivosPagador = kBradescoPagador;
const std::span<const TLinhaMotivo> kMotivosRecusado = kBradescoRecusado;
// Beware of the name: this is the long table kBradescoTarifas, not the short kMotivosTarifas of
// the enclosing namespace. The wording that is Bradesco's alone is not exported.
const std::span<const TLinhaMotivo> kMotivosTarifas = kBradescoTarifas;
// Here too the exported name stands for the shared table. The P1 to P8 reasons in the enclosing
// namespace's kMotivosConfirmado are not part of it.
const std::span<const TLinhaMotivo> kMotivosConfirmado = kBradescoConfirmado;

const std::span<const TLinhaMovimento> kMovimentosRemessa = qv::boleto::kCodigosRemessa;
// The qualification is needed. A variable's name is already in scope inside its own initializer,
// so a bare kMotivosBaixadoArquivo would refer to the span being declared instead of the array.
// The same holds for the lines below.
const std::span<const TLinhaMotivo> kMotivosBaixadoArquivo = qv::boleto::kMotivosBaixadoArquivo;
const std::span<const TLinhaMotivo> kMotivosBaixaRejeitada = qv::boleto::kMotivosBaixaRejeitada;
const std::span<const TLinhaMotivo> kMotivosLiquidado = qv::boleto::kMotivosLiquidado;
const std::span<const TLinhaOcorrencia> kOcorrenciasComuns = qv::boleto::kOcorrenciasComuns;
const std::span<const TLinhaOcorrencia> kOcorrencias400 = qv::boleto::kOcorrencias400;
const std::span<const TLinhaOcorrencia> kOcorrencias240 = qv::boleto::kOcorrencias240;
}  // namespace bradesco

namespace {

// Pairs each layout with its own occurrence table followed by the common one. The object has
// static storage, so the pointer the constructor takes to it stays valid for as long as any bank
// object exists.
constexpr TOcorrenciasRetorno kRetornoBradesco{
    .c240 = {.tabelas = {kOcorrencias240, kOcorrenciasComuns}},
    .c400 = {.tabelas = {kOcorrencias400, kOcorrenciasComuns}}};

// The return detail of the banks built on Bradesco's rule that keep its columns: the amounts and dates, then
// the nosso número before the wallet it is read without, and the occurrence.
constexpr TColunaRetorno400 kRetorno400RegraBradesco[] = {
    {38, 62, TCampoRetorno400::SeuNumero},
    {117, 126, TCampoRetorno400::NumeroDocumento},
    {111, 116, TCampoRetorno400::DataOcorrencia},
    {147, 152, TCampoRetorno400::Vencimento},
    {153, 165, TCampoRetorno400::ValorDocumento},
    {215, 227, TCampoRetorno400::ValorIOF},
    {228, 240, TCampoRetorno400::ValorAbatimento},
    {241, 253, TCampoRetorno400::ValorDesconto},
    {254, 266, TCampoRetorno400::ValorRecebido},
    {267, 279, TCampoRetorno400::ValorMoraJuros},
    {280, 292, TCampoRetorno400::ValorOutrosCreditos},
    {176, 188, TCampoRetorno400::ValorDespesaCobranca},
    {189, 201, TCampoRetorno400::ValorOutrasDespesas},
    {296, 301, TCampoRetorno400::DataCredito},
    {63, 71, TCampoRetorno400::NossoNumero},
    {108, 108, TCampoRetorno400::Carteira},
    {109, 110, TCampoRetorno400::Ocorrencia},
};

}  // namespace

namespace {

namespace c400 = bradesco::colunas400;
// Bradesco's detail record, and the same with the title's NF-e key at 401-444.
constexpr auto kDetalheBradesco400 =
    JuntaColunas400(c400::kInicio, c400::kCarteiraAgenciaConta, c400::kSeuNumero, c400::kMultaNossoNumero,
                    c400::kMovimento, c400::kTitulo, c400::kFinal);
// Repeats the blocks of kDetalheBradesco400 in the same order and appends the key, so a change to
// the 400-column list of blocks must be made here as well or titles with an NF-e would get a
// different detail.
constexpr auto kDetalheBradesco444 =
    JuntaColunas400(c400::kInicio, c400::kCarteiraAgenciaConta, c400::kSeuNumero, c400::kMultaNossoNumero,
                    c400::kMovimento, c400::kTitulo, c400::kFinal, c400::kChaveNFe);

namespace c240 = bradesco::colunas240;
using D = TDadoDetalhe400;
using F = TFormaDetalhe400;
// The two columns of segment P defined here rather than taken from the shared header: the check
// digit of the nosso número at 57 and the title's characteristic at 58. They go between the shared
// blocks that come before and after them.
constexpr TColunaDetalhe400 kDigitoCaracteristica[] = {
    {57, 57, D::DigitoNossoNumero, F::Zeros},
    {58, 58, D::CaracTitulo, F::Zeros},
};
constexpr auto kSegmentoP =
    JuntaColunas400(c240::kContaNossoNumero, kDigitoCaracteristica, c240::kTitulo);
// The payer and the guarantor. The columns run from 18 to 240 without a gap; positions 1 to 17 are
// not described in this table. The postal code is split into five digits at 129-133 and three at
// 134-136, so 01310-100 is written as 01310 and then 100.
constexpr TColunaDetalhe400 kSegmentoQ[] = {
    {18, 18, D::TipoPessoaSacado},           {19, 33, D::SacadoDocumento, F::Zeros},
    {34, 73, D::SacadoNome},                 {74, 113, D::SacadoEnderecoBairro},
    {114, 128, D::SacadoBairro},             {129, 133, D::SacadoCEPPrefixo, F::Zeros},
    {134, 136, D::SacadoCEPSufixo},          {137, 151, D::SacadoCidade},
    {152, 153, D::SacadoUF},                 {154, 154, D::Constante, F::Texto, "0"},
    {155, 169, D::AvalistaDocumento, F::Zeros}, {170, 209, D::AvalistaNome},
    {210, 212, D::Constante, F::Texto, "000"}, {213, 240, D::Brancos},
};
// Segment R: the second and third discounts where granted, the fine.
constexpr TColunaDetalhe400 kDescontos[] = {
    {18, 18, D::TipoDesconto2}, {19, 26, D::DataDesconto2}, {27, 41, D::ValorDesconto2},
    {42, 42, D::TipoDesconto3}, {43, 50, D::DataDesconto3}, {51, 65, D::ValorDesconto3},
};
// The messages to the payer (90-179) are text: blank, not zeros, where the title gives none.
constexpr TColunaDetalhe400 kFinalR[] = {
    {90, 199, D::Brancos},
    {200, 215, D::Zeros},   {216, 216, D::Brancos}, {217, 228, D::Zeros},
    {229, 230, D::Brancos}, {231, 231, D::Constante, F::Texto, "3"}, {232, 240, D::Brancos},
};
// The discounts cover 18 to 65 and kFinalR covers 90 to 240, which leaves 66 to 89 for the shared
// fine block. Changing the width of one part would open a gap or an overlap in the record.
constexpr auto kSegmentoR = JuntaColunas400(kDescontos, c240::kMulta, kFinalR);
// P and Q carry no condition. R is tied to the title having further discounts or a fine, so the
// number of records per title varies and cannot be taken as fixed.
constexpr TSegmento240 kSegmentos240[] = {
    {'P', kSegmentoP},
    {'Q', kSegmentoQ},
    {'R', kSegmentoR, TQuandoSegmento240::DescontosOuMulta},
};

}  // namespace

namespace {
// Bradesco's manual adds the title's NF-e key past column 400; its correspondents write the same detail.
constexpr TDesvioLeiaute kDesviosBradesco[] = {
    {400, 'D', "Chave da NF-e", 401, 444, "Bradesco, Layout do Arquivo Remessa CNAB 400, Registro de Transação Tipo 1, posições 401 a 444: Chave da Nota Fiscal Eletrônica (o registro do título com NF-e tem 444 posições)"},
};
}  // namespace

// Sets what the inherited code needs to act as Bradesco: identity, field sizes, layout versions,
// check digit parameters and tables. A derived bank such as TBancoBocomBBM starts from these
// values, because this constructor runs before the body of its own; a change here reaches it too
// unless it sets the member again.
TBancoBradesco::TBancoBradesco(TBancoBoleto& owner) : TBancoRegraBradesco(owner) {
  DesviosLeiaute = kDesviosBradesco;
  OcorrenciasRetorno = &kRetornoBradesco;
  // Wallet, number and digit together form the printed nosso número. Code that needs the bare
  // number uses titulo.NossoNumero() instead, as the free field does.
  CampoNossoNumero = TCampoNossoNumero::CarteiraNumeroDigito;
  MovimentosRemessa = kCodigosRemessa;
  Digito = 2;
  Nome = "BRADESCO";
  Numero = 237;
  // DefineNossoNumeroRemessa also uses this length: a number made of exactly this many zeros
  // counts as not yet given.
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 4;
  // Same width as the account in bradesco::CampoLivre, where seven is written out as a literal;
  // the two have to agree.
  TamanhoConta = 7;
  TamanhoCarteira = 2;
  LayoutVersaoArquivo = 84;
  LayoutVersaoLote = 42;
  DensidadeGravacao = "06250";
  ModuloMultiplicadorInicial = 0;
  ModuloMultiplicadorFinal = 7;
  CodParametroMovimento = "MX";
  // The general layout without the NF-e key. MontarRegistroTransacao400 does not read this member
  // but asks ColunasDetalhe400DoTitulo, which decides for each title.
  ColunasDetalhe400 = kDetalheBradesco400;
  MensagemDetalhe400 = true;
  SegmentosRemessa240 = kSegmentos240;
}

// Calculates nothing itself: it turns the remainder and digit held by the shared calculator into
// the character to print. The calculation for the title in question must be the last one run, or
// the character of another number comes out.
std::string TBancoRegraBradesco::ConverterDigitoModuloFinal() const {
  // Modulo() is reached through a const_cast because this method is const. Only two fields are
  // read from the result, so nothing changes through the reference here.
  const TCalcDigito& m = const_cast<TBancoRegraBradesco*>(this)->Modulo();
  return bradesco::DigitoNossoNumero(m.ModuloFinal, m.DigitoFinal);
}

// Passes the nosso número without its check digit, since the free field has no room for one.
std::string TBancoBradesco::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  return bradesco::CampoLivre(Cedente().Agencia(), Cedente().Conta(), titulo.Carteira(), titulo.NossoNumero(),
                              TamanhoAgencia);
}

// Joins agency (4), wallet (2), nosso número (11), account (7) and a final zero into the 25
// positions of the free field. Agency 1234, wallet 09, number 00000000001 and account 12345 give
// 1234090000000000100123450. Wallet and number are inserted as received, so the caller must supply
// them at full width; a short one would shift everything after it.
std::string bradesco::CampoLivre(std::string_view agencia, std::string_view conta, std::string_view carteira,
                                 std::string_view nossoNumero, int tamanhoAgencia) {
  const std::string digitos = SoDigitos(conta);
  // Agency and account are trimmed from opposite ends. The agency keeps its first four characters,
  // while an account of more than seven digits keeps its last seven, so 123456789 becomes 3456789
  // and a short one is filled with zeros on the left.
  return ZerosAEsquerda(SoDigitos(agencia), tamanhoAgencia).substr(0, 4) + std::string(carteira) +
         std::string(nossoNumero) +
         ZerosAEsquerda(digitos.size() > 7 ? digitos.substr(digitos.size() - 7) : digitos, 7) + "0";
}

// In modulus 11 a remainder of 1 would lead to 11 - 1 = 10, which does not fit the single
// position, and the letter P stands in for it. With any other remainder the calculated digit is
// printed: remainder 4 and digit 7 give "7".
std::string bradesco::DigitoNossoNumero(int resto, int digito) { return resto == 1 ? "P" : std::to_string(digito); }

// Returns the two instruction codes as one four-character text. The cases are tried in order: a
// protest date after the due date wins over the movement code, and the movement code wins over the
// title's own instructions.
std::string bradesco::InstrucoesCNAB400(const TTitulo& titulo, std::string_view movimento) {
  const Date protesto = titulo.DataProtesto();
  // The term is the difference in days between the two dates: due on the 10th with protest on the
  // 15th gives "0605". A protest date that is unset, or not later than the due date, falls through
  // to the cases below.
  if (!protesto.IsZero() && protesto > titulo.Vencimento())
    return "06" + ZerosAEsquerda(std::to_string(protesto.Serial() - titulo.Vencimento().Serial()), 2).substr(0, 2);
  if (movimento == "31") return "9999";
  // Each instruction is trimmed and padded by itself, so "6" with an empty second instruction
  // becomes "0600" and both keep their columns.
  return ZerosAEsquerda(Apara(titulo.Instrucao1), 2).substr(0, 2) +
         ZerosAEsquerda(Apara(titulo.Instrucao2), 2).substr(0, 2);
}

// Appends the finished detail and, when the title has one, its message record. Both are gathered
// in a local list first, so if building the message throws, aRemessa has not received a detail
// without its companion.
void bradesco::AcrescentaComMensagem400(TBancoClass& banco, const TTitulo& titulo,
                                        std::vector<std::string>& aRemessa, const std::string& detalhe) {
  std::vector<std::string> registros{detalhe};
  const std::string mensagem = banco.MontaInstrucoesCNAB400(titulo, static_cast<int>(aRemessa.size()) + 1);
  // An empty text means the title has no message record. Pushing it anyway would leave a blank
  // line in the file.
  if (!mensagem.empty()) registros.push_back(mensagem);
  aRemessa.insert(aRemessa.end(), registros.begin(), registros.end());
}

// Copies the values of a return detail into the title, for banks that keep Bradesco's columns. The
// positions are the same as in kRetorno400RegraBradesco, so both must change together. Amounts are
// overwritten even when the file has zero, whereas dates that come empty leave the title's present
// date alone. The nosso número, wallet and occurrence are not read here.
void bradesco::LerValoresRetorno400(TTitulo& t, std::string_view linha) {
  const auto data = [&](int de, Date& destino) {
    // A date takes six columns, hence de + 5: starting at 111 it reads 111 to 116.
    const Date d = DataColuna(linha, de, de + 5);
    if (!d.IsZero()) destino = d;
  };
  t.SeuNumero = TextoColuna(linha, 38, 62);
  t.NumeroDocumento = TextoColuna(linha, 117, 126);
  data(111, t.DataOcorrencia);
  // A day of "00" means the file gives no due date, and the one already in the title is kept.
  if (Coluna(linha, 147, 148) != "00") {
    Date vencimento;
    data(147, vencimento);
    // The due date goes through its setter, so the lambda fills a local date first; only a date
    // that was really read gets as far as the setter.
    if (!vencimento.IsZero()) t.SetVencimento(vencimento);
  }
  t.SetValorDocumento(ValorColuna(linha, 153, 165));
  t.ValorIOF = ValorColuna(linha, 215, 227);
  t.ValorAbatimento = ValorColuna(linha, 228, 240);
  t.ValorDesconto = ValorColuna(linha, 241, 253);
  t.ValorRecebido = ValorColuna(linha, 254, 266);
  // This field alone among the amounts is a double, hence the explicit conversion.
  t.ValorMoraJuros = ValorColuna(linha, 267, 279).ToDouble();
  t.ValorOutrosCreditos = ValorColuna(linha, 280, 292);
  t.ValorDespesaCobranca = ValorColuna(linha, 176, 188);
  t.ValorOutrasDespesas = ValorColuna(linha, 189, 201);
  // The columns are tested as a number first, so a field of zeros does not replace a credit date
  // set earlier.
  if (NumeroColuna(linha, 296, 301) != 0) t.DataCredito = DataColuna(linha, 296, 301);
}

// Gives the one-digit characteristic for banks that accept only simple or linked collection: "1"
// or "2".
std::string bradesco::CaracteristicaSimplesOuVinculada(const TTitulo& titulo, std::string_view id,
                                                       std::string_view nomeBanco) {
  if (titulo.CaracTitulo == TCaracTitulo::tcSimples) return "1";
  if (titulo.CaracTitulo == TCaracTitulo::tcVinculada) return "2";
  // Other characteristics stop the remittance with an error naming the title and the bank. Falling
  // back to "1" would register the title under a kind of collection the user did not choose.
  throw EBoletoException("Característica do título " + std::string(id) + " não aceita pelo " +
                             std::string(nomeBanco) + ": só a cobrança simples ou vinculada tem código na remessa");
}

// Returns a view of a static table, which the caller may keep but does not own.
std::span<const TColunaRetorno400> bradesco::ColunasRetorno400() { return kRetorno400RegraBradesco; }

// Reads one reason from the given columns and adds it to the title; a caller with several reasons
// calls it once for each. t.OcorrenciaOriginal.Tipo must be set beforehand, because the
// description depends on the occurrence. The lookup goes through the bank passed in, so a bank
// with its own wording gets its own texts.
void bradesco::LerMotivoRetorno400(const TBancoClass& banco, TTitulo& t, std::string_view linha,
                                   int motivoDe, int motivoAte) {
  const std::string motivo(Coluna(linha, motivoDe, motivoAte));
  const auto n = NumeroDoTexto(motivo);
  // Blank, non-numeric and zero reasons add nothing, which lets a caller pass unused reason
  // columns without checking them.
  if (!n || *n == 0) return;
  // The code is stored as it stood in the file and its description goes into a second list
  // straight after. The two lists are matched by index, so neither may receive an entry without
  // the other.
  t.MotivoRejeicaoComando.push_back(motivo);
  t.DescricaoMotivoRejeicaoComando.push_back(
      banco.CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(*n)));
}

// Decides which nosso número and digit go into the remittance. There are three outcomes: zeros
// without a digit when the bank is to number the slip, the title's number with its digit, or an
// empty number without a digit when the title has none and the bank does not issue it.
TNossoNumeroRemessa TBancoBradesco::DefineNossoNumeroRemessa(const TTitulo& titulo) {
  TNossoNumeroRemessa r;
  const bool bancoEmite = Cedente().ResponEmissao == TResponEmissao::tbBancoEmite;
  // Both an empty number and one of eleven zeros count as not given. If the title already has a
  // real number, it is sent even when the bank issues the slip.
  if (bancoEmite && (titulo.NossoNumero().empty() ||
                     titulo.NossoNumero() == std::string(static_cast<std::size_t>(TamanhoMaximoNossoNum), '0'))) {
    // The width is the maximum for the title's wallet, which is asked for here instead of assuming
    // TamanhoMaximoNossoNum.
    r.numero = std::string(static_cast<std::size_t>(CalcularTamMaximoNossoNumero(titulo.Carteira(),
                                                                                  titulo.NossoNumero())),
                           '0');
    return r;
  }
  r.numero = titulo.NossoNumero();
  // Without this test a check digit would be calculated for an empty number and sent as if it
  // belonged to one.
  if (!titulo.NossoNumero().empty()) r.digito = CalcularDigitoVerificador(titulo);
  return r;
}

double TBancoBradesco::ConverterMultaPercentual(const TTitulo& titulo) const {
  return bradesco::MultaPercentual(titulo);
}

double bradesco::MultaPercentual(const TTitulo& titulo) { return MultaPercentualDoValor(titulo); }

// The record's sequence is the count of lines already in aRemessa plus one: after a lone header
// the first detail is number 2. The columns come from a virtual method, so a derived bank changes
// the record by overriding that method and leaves this one alone.
std::string TBancoBradesco::MontarRegistroTransacao400(const TTitulo& titulo,
                                                           const std::vector<std::string>& aRemessa) {
  return MontarDetalhe400(titulo, static_cast<int>(aRemessa.size()) + 1, ColunasDetalhe400DoTitulo(titulo));
}

// Chooses the layout for each title by whether it has NF-e data. Titles of one remittance can
// therefore yield lines of 400 and 444 positions, and code that walks the lines must not assume a
// single length.
std::span<const TColunaDetalhe400> TBancoBradesco::ColunasDetalhe400DoTitulo(const TTitulo& titulo) const {
  // The two layouts are joined lists of different length. Converting each to a span gives both
  // branches of the conditional one common type.
  return titulo.ListaDadosNFe.empty() ? std::span<const TColunaDetalhe400>(kDetalheBradesco400)
                                      : std::span<const TColunaDetalhe400>(kDetalheBradesco444);
}

// Supplies the detail columns whose content depends on more than one datum. The guarantor has
// priority over the message, and the choice rests on the document: a guarantor with a name but no
// document number is passed over and the message is used.
std::string TBancoBradesco::CampoDetalhe400(int campo, const TTitulo& titulo) {
  switch (static_cast<bradesco::CampoBradesco>(campo)) {
    case bradesco::CampoBradesco::AvalistaOuMensagem: {
      const TSacadoAvalista& avalista = titulo.Sacado.SacadoAvalista;
      const std::string documento = qv::text::SemMascaraDocumento(avalista.CNPJCPF);
      // The document fills 15 positions and two blanks follow, so the name starts at the 18th
      // character of the field. A CPF of 11 digits gets four zeros on the left, a CNPJ of 14 gets
      // one.
      if (!documento.empty()) return ZerosAEsquerda(documento, 15).substr(0, 15) + "  " + avalista.NomeAvalista;
      // Only the first message line fits here; with no message the field is empty.
      return titulo.Mensagem.empty() ? std::string() : titulo.Mensagem.front();
    }
  }
  return {};
}

// Leaves the message record to the shared builder and passes a callback for the columns that are
// Bradesco's own.
std::string TBancoBradesco::MontaInstrucoesCNAB400(const TTitulo& titulo, int nrRegistro) {
  // The messages keep their accents here (the record is upper-cased by its caller) and the second and third
  // discounts take the place of the base's zeros.
  return MontarRegistroMensagem400(titulo, nrRegistro, [&](TRegistroCNAB& r) {
    // Two dates of six positions and two amounts of thirteen, filling 322 to 359 without a gap.
    r.Data(322, 327, titulo.DataDesconto2, "ddmmyy")
        .Valor(328, 340, titulo.ValorDesconto2, "ValorDesconto2")
        .Data(341, 346, titulo.DataDesconto3, "ddmmyy")
        .Valor(347, 359, titulo.ValorDesconto3, "ValorDesconto3");
  });
}

// Builds the type 7 record with the guarantor's address. Columns 367 to 394 repeat wallet, agency,
// account and nosso número, which tie the address to its title. The number is obtained from
// DefineNossoNumeroRemessa, so the zeros sent when the bank does the numbering appear here in the
// same way.
std::string TBancoBradesco::MontarRegistroTipo7(const TTitulo& titulo, int sequencia) {
  const TCedente& c = Cedente();
  const TSacadoAvalista& a = titulo.Sacado.SacadoAvalista;
  const TNossoNumeroRemessa nn = DefineNossoNumeroRemessa(titulo);
  std::string cep = SoDigitos(a.CEP);
  // Zeros are added on the right, unlike in the other numeric fields, so that a code with only its
  // first five digits keeps its region: 01310 becomes 01310000. An empty code becomes eight zeros
  // and anything longer is cut to eight.
  cep.resize(8, '0');
  TRegistroCNAB r(400, IdentificaTitulo(&titulo));
  r.Constante(1, 1, "7")
      .Abreviado(2, 46, Apara(a.Logradouro + " " + a.Numero + " " + a.Bairro), "Endereço do avalista")
      .Texto(47, 54, cep)
      .Abreviado(55, 74, a.Cidade, "Cidade do avalista")
      .Texto(75, 76, a.UF, "UF do avalista").Dominio(kUFsCNAB)
      .Brancos(77, 366)
      .Zeros(367, 369, titulo.Carteira())
      .Zeros(370, 374, SoDigitos(c.Agencia()))
      .Zeros(375, 381, c.Conta())
      .TextoDireita(382, 382, c.ContaDigito)
      .Zeros(383, 393, nn.numero)
      .Texto(394, 394, nn.digito)
      .Numero(395, 400, sequencia, "Sequência do registro");
  return r.Linha();
}

// Adds the guarantor's address after the records of the base class, and only when the guarantor
// has a name.
void TBancoBradesco::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                                                 std::vector<std::string>& registros) {
  // This has to run first. The number of the type 7 record counts everything in registros,
  // including what the base has just added: with 3 earlier lines and 2 records here, the address
  // is number 6.
  TBancoRegraBradesco::RegistrosAposDetalhe400(titulo, anteriores, registros);
  if (!titulo.Sacado.SacadoAvalista.NomeAvalista.empty())
    registros.push_back(
        MontarRegistroTipo7(titulo, static_cast<int>(anteriores + registros.size()) + 1));
}

namespace {
// The occurrence codes counted together in each trailer total. They are named arrays with static
// storage because the constexpr rows below refer to them; 09 and 10 stand in one array since the
// trailer gives both write-offs a single count and sum.
constexpr std::string_view k02[] = {"02"}, k06[] = {"06"}, k09e10[] = {"09", "10"}, k12[] = {"12"}, k13[] = {"13"},
                           k14[] = {"14"}, k19[] = {"19"};
// The bank's CNAB 400 return trailer ("Cobrança Bradesco", arquivo retorno, registro 9): for each of these
// occurrences a count of its details and the sum of their face values (detail 153-165). The abatement
// occurrences (12, 13) sum the abatements, not the face values, and are counted only.
constexpr TTotalTrailer400 kTotaisTrailer400[] = {
    {58, 62, 63, 74, k02, 153, 165, "entradas confirmadas (02)"},
    {87, 91, 92, 103, k06, 153, 165, "liquidações (06)"},
    {104, 108, 109, 120, k09e10, 153, 165, "baixas (09 e 10)"},
    {121, 125, 0, 0, k13, 153, 165, "abatimentos cancelados (13)"},
    {138, 142, 143, 154, k14, 153, 165, "vencimentos alterados (14)"},
    {155, 159, 0, 0, k12, 153, 165, "abatimentos concedidos (12)"},
    {172, 176, 177, 188, k19, 153, 165, "instruções de protesto (19)"},
};
}  // namespace

// The rows with 0, 0 as their second range have a count but no sum to compare, so code using them
// must test for that before reading columns.
std::span<const TTotalTrailer400> TBancoBradesco::TotaisTrailer400() const { return kTotaisTrailer400; }

// Takes the Pix data from the return's type 4 record and gives the title its dynamic QR code. The
// record has no meaning without a title to attach it to, so a null pointer is ignored.
void TBancoBradesco::LerRetorno400Transacao4(TTitulo* titulo, std::string_view linha) {
  if (!titulo) return;
  // The address takes 77 columns and the identifier 35, the longest txid Pix allows. Trimming
  // turns a field of blanks into an empty text for the test below.
  const std::string url(Apara(TextoColuna(linha, 29, 105)));
  const std::string txid(Apara(TextoColuna(linha, 106, 140)));
  // A dynamic code needs both parts. If one is missing, the title's QR code stays as it was.
  if (url.empty() || txid.empty()) return;
  titulo->QrCode().PIXQRCodeDinamico(url, txid, *titulo);
}

// The layout set in the component decides the column of kRemessa, so the same kind can yield
// another code after the layout is switched.
std::string TBancoBradesco::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const {
  return bradesco::CodigoRemessa(tipo, Componente().LayoutRemessa == TLayoutRemessa::c240);
}

// Takes the layout as a flag instead of asking a component, so any bank that follows Bradesco's
// movement codes can call it.
std::string bradesco::CodigoRemessa(TTipoOcorrencia tipo, bool c240) {
  return CodigoDaRemessa(kRemessa, tipo, c240);
}

// Looks the code up under its occurrence. A code without an entry still yields a text that shows
// it: "99" under toRetornoLiquidado gives "99 - Outros Motivos". Known texts come back unchanged,
// and as some refused entry reasons leave out their code, callers cannot count on finding it in
// the description.
std::string TBancoBradesco::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo,
                                                             std::string_view codigo) const {
  if (const auto texto = TextoMotivo(kMotivos, tipo, codigo)) return std::string(*texto);
  return std::string(codigo) + " - Outros Motivos";
}

}  // namespace qv::boleto
