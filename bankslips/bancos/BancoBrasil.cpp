/*
 * Builds the remittances and reads the returns of bank 1 in CNAB 240 and CNAB 400, and composes
 * the nosso número, the barcode and the texts of its slips. The constructor points inherited
 * members at static tables, and a column marked DoBanco comes back as a number to CampoHeader240
 * or CampoDetalhe400, which give its text. The length of the cedente's agreement decides the width
 * of the title's sequence, the free field, the detail layout and the columns read from a return.
 * In CNAB 400, PreparaDetalhe400 must run before CampoDetalhe400 and RegistrosAposDetalhe400,
 * which read the state it leaves. Returns need their header first, because it fixes that agreement
 * length.
 */
#include "bankslips/bancos/BancoBrasil.h"

#include "bankslips/bancos/ColunasBB400.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <array>
#include <optional>

namespace qv::boleto {

namespace {

using qv::text::Apara;
using qv::text::SoDigitos;

// A text read as a whole number, 0 when it is not one.
std::uint64_t InteiroBB(std::string_view texto) { return NumeroDoTexto(texto).value_or(0); }

// The match is on the whole text, with no trimming and no number reading, so "16" is found among
// 16 and 18 while "16 " or "016" is not.
bool UmaBB(std::string_view valor, std::initializer_list<std::string_view> opcoes) {
  for (std::string_view o : opcoes)
    if (valor == o) return true;
  return false;
}

using T = TTipoOcorrencia;
using qv::data::Currency;
using qv::data::Date;

constexpr std::string_view kFormatoDataBB = "ddmmyyyy";

// The file layout versions the bank reads, each with its batch version; any other version writes as 030.
constexpr std::array<std::array<int, 2>, 7> kVersoesBB = {{{30, 20}, {40, 30}, {80, 40}, {82, 41}, {83, 42}, {84, 43},
                                                         {87, 45}}};

// These rows go to MovimentosComuns as this bank's own, so a movement added here must use the CNAB
// 240 code. The CNAB 400 codes differ: granting a discount is 7 here and 31 in kMovimentos400BB.
constexpr auto kMovimentos240BB = MovimentosComuns(
    {
        {7, T::toRemessaConcederDesconto},
        {8, T::toRemessaCancelarDesconto},
        {10, T::toRemessaCancelarInstrucaoProtesto},
        {12, T::toRemessaAlterarNomeEnderecoSacado},
        {31, T::toRemessaDispensarJuros},
    });

// Any number may be configured, but the result is one the table holds: 84 stays 84, while 50 or 0
// becomes 30. CampoHeader240 passes every version through here before choosing the lot version or
// the columns tied to 030, so the two headers agree.
int VersaoArquivoBB(int versao) {
  for (const auto& v : kVersoesBB)
    if (v[0] == versao) return versao;
  return 30;
}

// Takes a version already settled by VersaoArquivoBB: 84 gives 43 and 30 gives 20. The fallback of
// 20 is the same pair that the file version falls back to, and the two must be changed together.
int VersaoLoteBB(int versaoArquivo) {
  for (const auto& v : kVersoesBB)
    if (v[0] == versaoArquivo) return v[1];
  return 20;
}

std::string Movimento240BB(TTipoOcorrencia tipo) {
  return CodigoDoMovimento(kMovimentos240BB, tipo);
}

// No row yields 01, the code the rest of the file tests for as a registration. Two types share 10,
// which is no clash because the lookup goes from type to code. Code 39 gets further treatment in
// PreparaDetalhe400, where the title's instructions are cleared.
constexpr TLinhaMovimento kMovimentos400BB[] = {
    {2, T::toRemessaBaixar},
    {4, T::toRemessaConcederAbatimento},
    {5, T::toRemessaCancelarAbatimento},
    {6, T::toRemessaAlterarVencimento},
    {7, T::toRemessaAlterarControleParticipante},
    {8, T::toRemessaAlterarNumeroControle},
    {9, T::toRemessaProtestar},
    {10, T::toRemessaCancelarInstrucaoProtestoBaixa},
    {10, T::toRemessaCancelarInstrucaoProtesto},
    {11, T::toRemessaDispensarJuros},
    {12, T::toRemessaAlterarNomeEnderecoSacado},
    {31, T::toRemessaConcederDesconto},
    {32, T::toRemessaCancelarDesconto},
    {36, T::toRemessaDispensarMulta},
    {38, T::toRemessaDispensarPrazoLimiteRecebimento},
    {39, T::toRemessaAlterarPrazoLimiteRecebimento},
    {40, T::toRemessaAlterarModalidade},
};

std::string Movimento400BB(TTipoOcorrencia tipo) {
  return CodigoDoMovimento(kMovimentos400BB, tipo);
}

// The bank's occurrence and reason tables, as its layouts give them; A1 to A9 stand as 101 to 109.
constexpr TLinhaOcorrencia kOcorrencias240BB[] = {
    {2, T::toRetornoRegistroConfirmado, "02 – Entrada confirmada"},
    {3, T::toRetornoRegistroRecusado, "03 – Entrada Rejeitada"},
    {4, T::toRetornoTransferenciaCarteiraEntrada, "04 – Transferência de Carteira/Entrada"},
    {5, T::toRetornoTransferenciaCarteiraBaixa, "05 – Transferência de Carteira/Baixa"},
    {6, T::toRetornoLiquidado, "06 – Liquidação"},
    {9, T::toRetornoBaixaAutomatica, "09 – Baixa"},
    {11, T::toRetornoTituloEmSer, "11 – Títulos em Carteira (em ser)"},
    {12, T::toRetornoAbatimentoConcedido, "12 – Confirmação Recebimento Instrução de Abatimento"},
    {13, T::toRetornoAbatimentoCancelado, "13 – Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, T::toRetornoVencimentoAlterado, "14 – Confirmação Recebimento Instrução Alteração de Vencimento"},
    {15, T::toRetornoBaixadoFrancoPagamento, "15 – Franco de Pagamento"},
    {17, T::toRetornoLiquidadoSemRegistro, "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, T::toRetornoRecebimentoInstrucaoProtestar, "19 – Confirmação Recebimento Instrução de Protesto"},
    {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, "20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, T::toRetornoEntradaEmCartorio, "23 – Remessa a Cartório"},
    {24, T::toRetornoRetiradoDeCartorio, "24 – Retirada de Cartório e Manutenção em Carteira"},
    {25, T::toRetornoBaixaPorProtesto, "25 – Protestado e Baixado"},
    {26, T::toRetornoInstrucaoRejeitada, "26 – Instrução Rejeitada"},
    {27, T::toRetornoAlteracaoUsoCedente, "27 – Confirmação do Pedido de Alteração de Outros Dados"},
    {28, T::toRetornoDebitoTarifas, "28 – Débito de Tarifas/Custas"},
    {29, T::toRetornoOcorrenciasDoSacado, "29 – Ocorrências do Sacado"},
    {30, T::toRetornoAlteracaoDadosRejeitados, "30 – Alteração de Dados Rejeitada"},
    {44, T::toRetornoChequeDevolvido, "44 – Título pago com cheque devolvido"},
    {50, T::toRetornoChequePendenteCompensacao, "50 – Título pago com cheque pendente de compensação"},
    {85, T::toRetornoInclusaoNegativacao, "85 – Inclusão de Negativação"},
    {86, T::toRetornoExclusaoNegativacao, "86 – Exclusão de Negativação"},
};

// The first list asks for occurrences by number alone, and the rows below carry the type and the
// text of this layout. No code is in both lists, and a code moved into the rows has to leave the
// first list to keep it that way.
constexpr auto kOcorrencias400BB = OcorrenciasComuns240(
    {5, 6, 7, 12, 13, 15, 16, 31, 72, 96, 97, 98},
    {
        {2, T::toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título"},
        {3, T::toRetornoComandoRecusado, "03-Comando recusado"},
        {8, T::toRetornoLiquidadoSaldoRestante, "08-Liquidação por Saldo"},
        {9, T::toRetornoBaixaAutomatica, "09-Baixa de Título"},
        {10, T::toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
        {11, T::toRetornoTituloEmSer, "11-Títulos em Ser"},
        {14, T::toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Título"},
        {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação Após Baixa ou Liquidação de Título Não Registrado"},
        {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de recebimento de instruções para protesto"},
        {20, T::toRetornoDebitoEmConta, "20-Débito em Conta"},
        {21, T::toRetornoRecebimentoInstrucaoAlterarNomeSacado, "21-Alteração do Nome do Sacado"},
        {22, T::toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "22-Alteração do Endereço do Sacado"},
        {23, T::toRetornoEncaminhadoACartorio, "23-Indicação de encaminhamento a cartório"},
        {24, T::toRetornoProtestoSustado, "24-Sustar Protesto"},
        {25, T::toRetornoJurosDispensados, "25-Dispensar Juros"},
        {28, T::toRetornoManutencaoTituloVencido, "28-Manutenção de título vencido"},
        {32, T::toRetornoDescontoCancelado, "32-Não conceder desconto"},
        {33, T::toRetornoDescontoRetificado, "33-Retificar desconto"},
        {34, T::toRetornoAlterarDataDesconto, "34-Alterar data para desconto"},
        {35, T::toRetornoRecebimentoInstrucaoAlterarJuros, "35-Cobrar multa"},
        {36, T::toRetornoRecebimentoInstrucaoDispensarJuros, "36-Dispensar multa"},
        {37, T::toRetornoDispensarIndexador, "37-Dispensar indexador"},
        {38, T::toRetornoDispensarPrazoLimiteRecebimento, "38-Dispensar prazo limite para recebimento"},
        {39, T::toRetornoAlterarPrazoLimiteRecebimento, "39-Alterar prazo limite para recebimento"},
        {41, T::toRetornoAcertoControleParticipante, "41-Alteração do número do controle do participante (25 posições)"},
        {44, T::toRetornoChequeDevolvido, "44-Título pago com cheque devolvido"},
        {46, T::toRetornoChequePendenteCompensacao, "46-Título pago com cheque, aguardando compensação"},
        {85, T::toRetornoInclusaoNegativacao, "85 – Inclusão de Negativação"},
        {86, T::toRetornoExclusaoNegativacao, "86 – Exclusão de Negativação"},
    });

// Second types for codes that kOcorrencias400BB already has: 46 is
// toRetornoChequePendenteCompensacao there and toRetornoTituloPagoEmCheque here. They stand in a
// table of their own, passed as the written types in kRetornoBrasil, so that neither table holds a
// code twice.
constexpr TLinhaOcorrencia kTiposEscritos400BB[] = {
    {21, T::toRetornoNomeSacadoAlterado, "21-Alteração do Nome do Sacado"},
    {22, T::toRetornoEnderecoSacadoAlterado, "22-Alteração do Endereço do Sacado"},
    {23, T::toRetornoEntradaEmCartorio, "23-Indicação de encaminhamento a cartório"},
    {46, T::toRetornoTituloPagoEmCheque, "46-Título pago com cheque, aguardando compensação"},
};

// Keys are written without leading zeros because the callers turn the reason into a number and
// back with std::to_string: "01" from the file is looked up as "1". A key typed as "01" would not
// be found. The same holds for all the reason tables below.
constexpr TLinhaMotivo kMotivos240_1BB[] = {
    {"1", "01-Por saldo"},
    {"2", "02-Parcial"},
    {"3", "03-No próprio banco"},
    {"4", "04-Compensação eletrônica"},
    {"5", "05-Compensação convencional"},
    {"6", "06-Por meio eletrônico"},
    {"7", "07-Apos feriado local"},
    {"8", "08-Em cartório"},
    {"9", "09-Comandada banco"},
    {"10", "10-Comandada cliente arquivo"},
    {"11", "11-Comandada cliente online"},
    {"12", "12-Decurso prazo - cliente"},
    {"13", "13-Decurso prazo - banco"},
    {"30", "30-Liquidação no Guichê de Caixa em cheque"},
    {"99", "99-Liquidado por agendamento"},
};
constexpr TLinhaMotivo kMotivos240_2BB[] = {
    {"1", "01-Exclusão cancelada"},
    {"2", "02-Negativação excluída no agente negativador"},
    {"3", "03-Negativação excluída - devolução pelos correios"},
    {"4", "04-Negativação excluída - data de ocorrência decursada"},
    {"5", "05-Negativação excluída - determinação judicial"},
    {"6", "06-Negativação excluída - contestação do interessado"},
    {"7", "07-Negativação excluída - carta não retornou do correio"},
    {"8", "08-Exclusão negativação recusada - registro inexistente"},
    {"15", "09-Exclusão negativação recusada - motivos diversos"},
};
constexpr TLinhaMotivo kMotivos240_3BB[] = {
    {"1", "01-Negativação aceita no BB"},
    {"2", "02-Negativação aceita no agente negativador"},
    {"3", "03-Inclusão cancelada"},
    {"4", "04-Negativação recusada - pagador menor de idade"},
    {"5", "05-Negativação recusada - espécie do boleto não permitida"},
    {"6", "06-Negativação recusada - beneficiário não é PJ"},
    {"7", "07-Negativação recusada - moeda do boleto não é Real"},
    {"8", "08-Negativação recusada - endereço do pagador inválido"},
    {"9", "09-Negativação recusada pelo agente negativado"},
    {"10", "10-Negativação recusada - situação do boleto não permite NGTV"},
    {"11", "11-Negativação recusada - cadastro do benef. desatualizado"},
    {"12", "12-Negativação recusada - boleto inexistente"},
    {"13", "13-Negativação recusada - pagador não identificado"},
    {"14", "14-Recusa de tarifação de negativação"},
    {"15", "15-Negativação recusada - motivos diversos"},
};
constexpr TLinhaMotivo kMotivos240_5BB[] = {
    {"1", "01-Código do banco inválido"},
    {"2", "02-Código do registro detalhe inválido"},
    {"3", "03-Código do segmento inválido"},
    {"4", "04-Código do movimento não permitido para carteira"},
    {"5", "05-Código de movimento inválido"},
    {"6", "06-Tipo/número de inscrição do cedente Inválidos"},
    {"7", "07-Agência/Conta/DV inválido"},
    {"8", "08-Nosso número inválido"},
    {"9", "09-Nosso número duplicado"},
    {"10", "10-Carteira inválida"},
    {"11", "11-Forma de cadastramento do título inválido"},
    {"12", "12-Tipo de documento inválido"},
    {"13", "13-Identificação da emissão do bloqueto inválida"},
    {"14", "14-Identificação da distribuição do bloqueto inválida"},
    {"15", "15-Características da cobrança incompatíveis"},
    {"16", "16-Data de vencimento inválida"},
    {"17", "17-Data de vencimento anterior a data de emissão"},
    {"18", "18-Vencimento fora do prazo de operação"},
    {"19", "19-Título a cargo de Bancos Correspondentes com vencimento inferior XX dias"},
    {"20", "20-Valor do título inválido"},
    {"21", "21-Espécie do título inválida"},
    {"22", "22-Espécie não permitida para a carteira"},
    {"23", "23-Aceite inválido"},
    {"24", "24-Data da emissão inválida"},
    {"25", "25-Data da emissão posterior a data"},
    {"26", "26-Código de juros de mora inválido"},
    {"27", "27-Valor/Taxa de juros de mora inválido"},
    {"28", "28-Código do desconto inválido"},
    {"29", "29-Valor do desconto maior ou igual ao valor do título "},
    {"30", "30-Desconto a conceder não confere"},
    {"31", "31-Concessão de desconto - já existe desconto anterior"},
    {"32", "32-Valor do IOF inválido"},
    {"33", "33-Valor do abatimento inválido"},
    {"34", "34-Valor do abatimento maior ou igual ao valor do título"},
    {"35", "35-Abatimento a conceder não confere"},
    {"36", "36-Concessão de abatimento - já existe abatimento anterior"},
    {"37", "37-Código para protesto inválido"},
    {"38", "38-Prazo para protesto inválido"},
    {"39", "39-Pedido de protesto não permitido para o título"},
    {"40", "40-Título com ordem de protesto emitida"},
    {"41", "41-Pedido de cancelamento/sustação para títulos sem instrução de protesto"},
    {"42", "42-Código para baixa/devolução inválido"},
    {"43", "43-Prazo para baixa/devolução inválido"},
    {"44", "44-Código da moeda inválido"},
    {"45", "45-Nome do sacado não informado"},
    {"46", "46-Tipo/número de inscrição do sacado inválidos"},
    {"47", "47-Endereço do sacado não informado"},
    {"48", "48-CEP inválido"},
    {"49", "49-CEP sem praça de cobrança /nao localizado"},
    {"50", "50-CEP referente a um Banco Correspondente"},
    {"51", "51-CEP incompatível com a unidade da federação"},
    {"52", "52-Unidade da federação inválida"},
    {"53", "53-Tipo/número de inscrição do sacador/avalista inválidos"},
    {"54", "54-Sacador/Avalista não informado"},
    {"55", "55-Nosso número no Banco Correspondente não informado"},
    {"56", "56-Código do Banco Correspondente não informado"},
    {"57", "57-Código da multa inválido"},
    {"58", "58-Data da multa inválida"},
    {"59", "59-Valor/Percentual da multa inválido"},
    {"60", "60-Movimento para título não cadastrado"},
    {"61", "61-Alteração da agência cobradora/DV inválida"},
    {"62", "62-Tipo de impressão inválido"},
    {"63", "63-Entrada para título já cadastrado"},
    {"64", "64-Número da linha inválido"},
    {"65", "65-Código do banco para débito inválido"},
    {"66", "66-Agência/conta/DV para débito inválido"},
    {"67", "67-Dados para débito incompatível com a identificação da emissão do bloqueto"},
    {"88", "88-Arquivo em duplicidade"},
    {"99", "99-Contrato inexistente"},
    {"101", "Rejeição da alteração do número controle do participante"},
    {"102", "Rejeição da alteração dos dados do Pagador"},
    {"103", "Rejeição da alteração dos dados do Sacador/avalista"},
    {"104", "Pagador DDA"},
    {"105", "Registro Rejeitado – Título já Liquidado"},
    {"106", "Código do Convenente Inválido ou Encerrado"},
    {"107", "Título já se encontra na situação Pretendida"},
    {"108", "Valor do Abatimento inválido para cancelamento"},
    {"109", "Não autoriza pagamento parcial"},
};

// Reasons for titles written off or debited to account. They are kept apart from kMotivos240_1BB
// because an automatic write-off draws on both tables, and CodMotivoRejeicaoToDescricao looks here
// first.
constexpr TLinhaMotivo kMotivos240b_6BB[] = {
    {"0", "00-Solicitada pelo cliente"},
    {"14", "14-Protestado"},
    {"15", "15-Título Excluído"},
    {"18", "18-Por alteração de carteira"},
    {"19", "19-Débito automático"},
    {"31", "31-Liquidado anteriormente"},
    {"32", "32-Habilitado em processo"},
    {"33", "33-Incobrável por nosso intermédio"},
    {"34", "34-Transferido para créditos em liquidação"},
    {"46", "46-Por alteração da variação"},
    {"47", "47-Por alteração da variação"},
    {"51", "51-Acerto"},
    {"90", "90-Baixa automática"},
};
constexpr TLinhaMotivo kMotivos240b_7BB[] = {
    {"0", "00-Por meio magnético"},
    {"11", "11-Por via convencional"},
    {"16", "16-Por alteração do código do cedente"},
    {"17", "17-Por alteração da variação"},
    {"18", "18-Por alteração de carteira"},
};

constexpr TLinhaMotivo kMotivos400_8BB[] = {
    {"1", "01-Liquidação normal"},
    {"2", "02-Liquidação parcial"},
    {"3", "03-Liquidação por saldo"},
    {"4", "04-Liquidação com cheque a compensar"},
    {"5", "05-Liquidação de título sem registro (carteira 7 tipo 4)"},
    {"7", "07-Liquidação na apresentação"},
    {"9", "09-Liquidação em cartório"},
};
constexpr TLinhaMotivo kMotivos400_9BB[] = {
    {"1", "01-Identificação inválida"},
    {"2", "02-Variação da carteira inválida"},
    {"3", "03-Valor dos juros por um dia inválido"},
    {"4", "04-Valor do desconto inválido"},
    {"5", "05-Espécie de título inválida para carteira"},
    {"6", "06-Espécie de valor variável inválido"},
    {"7", "07-Prefixo da agência usuária inválido"},
    {"8", "08-Valor do título/apólice inválido"},
    {"9", "09-Data de vencimento inválida"},
    {"10", "10-Fora do prazo"},
    {"11", "11-Inexistência de margem para desconto"},
    {"12", "12-O Banco não tem agência na praça do sacado"},
    {"13", "13-Razões cadastrais"},
    {"14", "14-Sacado interligado com o sacador"},
    {"15", "15-Título sacado contra órgão do Poder Público"},
    {"16", "16-Título preenchido de forma irregular"},
    {"17", "17-Título rasurado"},
    {"18", "18-Endereço do sacado não localizado ou incompleto"},
    {"19", "19-Código do cedente inválido"},
    {"20", "20-Nome/endereço do cliente não informado /ECT/"},
    {"21", "21-Carteira inválida"},
    {"22", "22-Quantidade de valor variável inválida"},
    {"23", "23-Faixa nosso número excedida"},
    {"24", "24-Valor do abatimento inválido"},
    {"25", "25-Novo número do título dado pelo cedente inválido"},
    {"26", "26-Valor do IOF de seguro inválido"},
    {"27", "27-Nome do sacado/cedente inválido ou não informado"},
    {"28", "28-Data do novo vencimento inválida"},
    {"29", "29-Endereço não informado"},
    {"30", "30-Registro de título já liquidado"},
    {"31", "31-Número do borderô inválido"},
    {"32", "32-Nome da pessoa autorizada inválido"},
    {"33", "33-Nosso número já existente"},
    {"34", "34-Número da prestação do contrato inválido"},
    {"35", "35-Percentual de desconto inválido"},
    {"36", "36-Dias para fichamento de protesto inválido"},
    {"37", "37-Data de emissão do título inválida"},
    {"38", "38-Data do vencimento anterior a data da emissão do título"},
    {"39", "39-Comando de alteração indevido para a carteira"},
    {"40", "40-Tipo de moeda inválido"},
    {"41", "41-Abatimento não permitido"},
    {"42", "42-CEP do sacado inválido /ECT/"},
    {"43", "43-Código de unidade variável incompatível com a data emissão do título"},
    {"44", "44-Dados para débito ao sacado inválidos"},
    {"45", "45-Carteira"},
    {"46", "46-Convenio encerrado"},
    {"47", "47-Título tem valor diverso do informado"},
    {"48", "48-Motivo de baixa inválido para a carteira"},
    {"49", "49-Abatimento a cancelar não consta do título"},
    {"50", "50-Comando incompatível com a carteira"},
    {"51", "51-Código do convenente inválido"},
    {"52", "52-Abatimento igual ou maior que o valor do título"},
    {"53", "53-Título já se encontra situação pretendida"},
    {"54", "54-Título fora do prazo admitido para a conta 1"},
    {"55", "55-Novo vencimento fora dos limites da carteira"},
    {"56", "56-Título não pertence ao convenente"},
    {"57", "57-Variação incompatível com a carteira"},
    {"58", "58-Impossível a transferência para a carteira indicada"},
    {"59", "59-Título vencido em transferência para a carteira 51"},
    {"60", "60-Título com prazo superior a 179 dias em transferência para carteira 51"},
    {"61", "61-Título já foi fichado para protesto"},
    {"62", "62-Alteração da situação de débito inválida para o código de responsabilidade"},
    {"63", "63-DV do nosso número inválido"},
    {"64", "64-Título não passível de débito/baixa - situação anormal"},
    {"65", "65-Título com ordem de não protestar-não pode ser encaminhado a cartório"},
    {"66", "66-Número do documento do sacado (CNPJ/CPF) inválido"},
    {"67", "67-Título/carne rejeitado"},
    {"68", "68-Código/Data/Percentual de multa inválido"},
    {"69", "69-Valor/Percentual de Juros Inválido"},
    {"70", "70-Título já se encontra isento de juros"},
    {"71", "71-Código de Juros Inválido"},
    {"72", "72-Prefixo da Ag. cobradora inválido"},
    {"73", "73–Número do controle do participante inválido"},
    {"74", "74–Cliente não cadastrado no CIOPE (Desconto/Vendor)"},
    {"75", "75–Qtde. de dias do prazo limite p/ recebimento de título vencido inválido"},
    {"76", "76–Título excluído automaticamente por decurso de prazo CIOPE (Desconto/Vendor)"},
    {"77", "77–Título vencido transferido para a conta 1 – Carteira vinculada"},
    {"80", "80-Nosso número inválido"},
    {"81", "81-Data para concessão do desconto inválida"},
    {"82", "82-CEP do sacado inválido"},
    {"83", "83-Carteira/variação não localizada no cedente"},
    {"84", "84-Título não localizado na existência"},
    {"99", "99-Outros motivos"},
};
constexpr TLinhaMotivo kMotivos400_10BB[] = {
    {"0", "00-Transferência de título de cobrança simples para descontada ou vice-versa"},
    {"52", "52-Reembolso de título vendor ou descontado"},
};

const TGrupoMotivos kGrupos240BB[] = {
    {{T::toRetornoBaixaAutomatica, T::toRetornoLiquidado, T::toRetornoLiquidadoSemRegistro}, kMotivos240_1BB},
    {{T::toRetornoConfirmacaoPedidoExclNegativacao, T::toRetornoExclusaoNegativacao}, kMotivos240_2BB},
    {{T::toRetornoConfirmacaoRecebPedidoNegativacao, T::toRetornoInclusaoNegativacao}, kMotivos240_3BB},
    {{T::toRetornoRegistroRecusado}, kMotivos240_5BB},
};

// Consulted before kGrupos240BB. toRetornoBaixaAutomatica is in both sets, so a reason missing
// here can still be found there, whereas the other types of this set have no second table to fall
// back on.
const TGrupoMotivos kGrupos240SegundoBB[] = {
    {{T::toRetornoBaixaAutomatica, T::toRetornoBaixaSolicitada, T::toRetornoDebitoEmConta}, kMotivos240b_6BB},
    {{T::toRetornoRegistroConfirmado}, kMotivos240b_7BB},
};

// The CNAB 400 groups reuse the two negativation tables of CNAB 240, so an edit to kMotivos240_2BB
// or kMotivos240_3BB changes the texts of both layouts.
const TGrupoMotivos kGrupos400BB[] = {
    {{T::toRetornoChequePendenteCompensacao, T::toRetornoLiquidado, T::toRetornoLiquidadoEmCartorio, T::toRetornoLiquidadoPorConta, T::toRetornoLiquidadoSaldoRestante, T::toRetornoLiquidadoSemRegistro}, kMotivos400_8BB},
    {{T::toRetornoComandoRecusado}, kMotivos400_9BB},
    {{T::toRetornoConfirmacaoPedidoExclNegativacao, T::toRetornoExclusaoNegativacao}, kMotivos240_2BB},
    {{T::toRetornoConfirmacaoRecebPedidoNegativacao, T::toRetornoInclusaoNegativacao}, kMotivos240_3BB},
    {{T::toRetornoTipoCobrancaAlterado, T::toRetornoTituloPagoEmCheque}, kMotivos400_10BB},
};

// Tells a type that has a reason table from one that has none. CodMotivoRejeicaoToDescricao needs
// the difference: an unlisted reason of a known group gives an empty text, while a type without a
// group gets the "Outros Motivos" wording.
bool TemGrupoBB(std::span<const TGrupoMotivos> grupos, TTipoOcorrencia tipo) {
  for (const TGrupoMotivos& g : grupos)
    for (TTipoOcorrencia t : g.tipos)
      if (t == tipo) return true;
  return false;
}

// A reason of a CNAB 240 segment T as the tables number it: "A1" to "A9" are 101 to 109.
int MotivoRetorno240BB(std::string_view codigo) {
  // "A4" becomes 104, which kMotivos240_5BB lists as "Pagador DDA". The offset of 100 keeps these
  // codes clear of the numeric reasons, whose two digits end at 99. Any other text that is not a
  // number becomes 0.
  if (codigo.size() == 2 && codigo[0] == 'A' && codigo[1] >= '1' && codigo[1] <= '9') return 100 + (codigo[1] - '0');
  return static_cast<int>(InteiroBB(codigo));
}

}  // namespace

std::span<const TLinhaOcorrencia> Ocorrencias240BB() { return kOcorrencias240BB; }

// Differs from kMovimentos400BB in more than order: here 31 stands for toRemessaOutrasOcorrencias
// instead of a granted discount, and there are no rows for 36, 38, 39 and 40. A change in one
// table must not be copied to the other without checking these.
std::string MovimentoRemessa400Cooperativas(TTipoOcorrencia tipo) {
  static constexpr TLinhaMovimento kMovimentos[] = {
      {2, T::toRemessaBaixar},
      {4, T::toRemessaConcederAbatimento},
      {5, T::toRemessaCancelarAbatimento},
      {32, T::toRemessaCancelarDesconto},
      {6, T::toRemessaAlterarVencimento},
      {9, T::toRemessaProtestar},
      {10, T::toRemessaCancelarInstrucaoProtestoBaixa},
      {10, T::toRemessaCancelarInstrucaoProtesto},
      {11, T::toRemessaDispensarJuros},
      {12, T::toRemessaAlterarNomeEnderecoSacado},
      {8, T::toRemessaAlterarNumeroControle},
      {31, T::toRemessaOutrasOcorrencias},
      {7, T::toRemessaAlterarControleParticipante},
  };
  return CodigoDoMovimento(kMovimentos, tipo);
}

// Gives callers outside this source file the CNAB 240 movement code, as the table and its lookup
// live in an unnamed namespace.
std::string MovimentoRemessa240BB(TTipoOcorrencia tipo) { return Movimento240BB(tipo); }

// Lets a caller pick a reason table directly instead of through an occurrence type. A code the
// list lacks gives an empty text: Baixa240 with 90 gives "90-Baixa automática", and with 91
// nothing.
std::string MotivoDaListaBB(TListaMotivosBB lista, int codigo) {
  std::span<const TLinhaMotivo> motivos;
  switch (lista) {
    case TListaMotivosBB::Baixa240: motivos = kMotivos240b_6BB; break;
    case TListaMotivosBB::ConfirmacaoEntrada240: motivos = kMotivos240b_7BB; break;
    case TListaMotivosBB::Liquidacao400: motivos = kMotivos400_8BB; break;
    case TListaMotivosBB::ComandoRecusado400: motivos = kMotivos400_9BB; break;
  }
  // TextoMotivo searches by type, so the chosen table is wrapped in a single group under
  // toTipoOcorrenciaNenhum and asked for with that same type. The two must stay equal for the
  // group to be found.
  const TGrupoMotivos grupo[] = {{{T::toTipoOcorrenciaNenhum}, motivos}};
  return std::string(TextoMotivo(grupo, T::toTipoOcorrenciaNenhum, std::to_string(codigo)).value_or(""));
}

namespace {

// TBancoBrasil keeps a pointer to this object, which is possible because it has static storage.
// Only the CNAB 400 side has written types besides its table.
constexpr TOcorrenciasRetorno kRetornoBrasil{
    .c240 = {.tabelas = {kOcorrencias240BB}},
    .c400 = {.tabelas = {kOcorrencias400BB}, .escritas = kTiposEscritos400BB}};

}  // namespace

namespace {

using HBB = TDadoHeader240;
using FBB = TFormaColuna;

// Banco do Brasil's header fields of its own, asked of CampoHeader240.
enum : int { kCarteiraBB = 1, kVariacaoBB, kVersaoArquivoBB, kVersaoLoteBB, kCSPBB, kZerosCSPBB, kHomologacaoBB, kNomeBB };

// Banco do Brasil's file header: the agreement of nine digits, "0014", the first title's wallet and the
// variation at 33-50, the digits' first characters, both names in capitals, the layout's version (030 marks
// "CSP" and "000" at 223-228).
constexpr TColunaHeader240 kHeaderArquivo240BB[] = {
    {1, 3, HBB::Banco},         {4, 7, HBB::Constante, FBB::Texto, "0000"}, {8, 8, HBB::Constante, FBB::Texto, "0"},
    {9, 17, HBB::Brancos},      {18, 18, HBB::TipoInscricaoPessoa},    {19, 32, HBB::CNPJCPF, FBB::Zeros},
    {33, 41, HBB::Convenio, FBB::Zeros}, {42, 45, HBB::Constante, FBB::Texto, "0014"},
    {46, 47, HBB::DoBanco, FBB::Texto, {}, kCarteiraBB}, {48, 50, HBB::DoBanco, FBB::Texto, {}, kVariacaoBB},
    {51, 52, HBB::Brancos},     {53, 57, HBB::AgenciaSoDigitos, FBB::Zeros}, {58, 58, HBB::AgenciaDigitoOuZero},
    {59, 70, HBB::ContaSoDigitos, FBB::Zeros}, {71, 71, HBB::ContaDigitoOuZero}, {72, 72, HBB::Brancos},
    {73, 102, HBB::NomeCedente}, {103, 132, HBB::DoBanco, FBB::Texto, {}, kNomeBB},
    {133, 142, HBB::Brancos},   {143, 143, HBB::Constante, FBB::Texto, "1"}, {144, 151, HBB::DataArquivo},
    {152, 157, HBB::Hora},      {158, 163, HBB::NumeroRemessa},
    {164, 166, HBB::DoBanco, FBB::Zeros, {}, kVersaoArquivoBB}, {167, 171, HBB::Zeros}, {172, 191, HBB::Brancos},
    {192, 211, HBB::Zeros},     {212, 222, HBB::Brancos},              {223, 225, HBB::DoBanco, FBB::Texto, {}, kCSPBB},
    {226, 228, HBB::DoBanco, FBB::Texto, {}, kZerosCSPBB}, {229, 240, HBB::Brancos},
};
// And its lot header: the lot's version by the file's, "TS" at 52-53 in homologation.
constexpr TColunaHeader240 kHeaderLote240BB[] = {
    {1, 3, HBB::Banco},         {4, 7, HBB::Constante, FBB::Texto, "0001"}, {8, 8, HBB::Constante, FBB::Texto, "1"},
    {9, 9, HBB::Constante, FBB::Texto, "R"}, {10, 11, HBB::Constante, FBB::Texto, "01"}, {12, 13, HBB::Brancos},
    {14, 16, HBB::DoBanco, FBB::Zeros, {}, kVersaoLoteBB}, {17, 17, HBB::Brancos}, {18, 18, HBB::TipoInscricaoPessoa},
    {19, 33, HBB::CNPJCPF, FBB::Zeros}, {34, 42, HBB::Convenio, FBB::Zeros}, {43, 46, HBB::Constante, FBB::Texto, "0014"},
    {47, 48, HBB::DoBanco, FBB::Texto, {}, kCarteiraBB}, {49, 51, HBB::DoBanco, FBB::Texto, {}, kVariacaoBB},
    {52, 53, HBB::DoBanco, FBB::Texto, {}, kHomologacaoBB}, {54, 58, HBB::AgenciaSoDigitos, FBB::Zeros},
    {59, 59, HBB::AgenciaDigitoOuZero}, {60, 71, HBB::ContaSoDigitos, FBB::Zeros}, {72, 72, HBB::ContaDigitoOuZero},
    {73, 73, HBB::Brancos},     {74, 103, HBB::NomeCedente},           {104, 183, HBB::Brancos},
    {184, 191, HBB::NumeroRemessa}, {192, 199, HBB::DataArquivo},      {200, 207, HBB::Zeros},
    {208, 240, HBB::Brancos},
};

// Banco do Brasil's fields of its CNAB 240 segments no column kind says.
enum class CampoBB240 {
  // Numbering starts at 100 to stay above the CampoBB values of the CNAB 400 detail.
  // CampoDetalhe400 receives both kinds through one integer and splits them at NossoNumero, so
  // that one must remain the lowest here.
  NossoNumero = 100, Carteira, Emissao, CodigoJuros, Protesto, DiasProtesto, DiasBaixa, DataDesconto2, DataDesconto3
};
constexpr int operator+(CampoBB240 c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;
// Banco do Brasil's CNAB 240 segments P, Q and R, and S with the payer's e-mail when the bank sends the slip by
// e-mail.
constexpr TColunaDetalhe400 kSegmentoPBBProprio[] = {
    {38, 57, D::DoBanco, F::Texto, {}, +CampoBB240::NossoNumero},
    {58, 58, D::DoBanco, F::Texto, {}, +CampoBB240::Carteira},
    {59, 59, D::Constante, F::Texto, "1"},
    {60, 60, D::TipoDocumentoCedente},
    {61, 62, D::DoBanco, F::Texto, {}, +CampoBB240::Emissao},
    {63, 77, D::NumeroDocumento},
    {78, 85, D::Vencimento},
    {86, 100, D::ValorDocumento},
    {101, 106, D::Constante, F::Texto, "00000 "},
    {107, 108, D::EspecieDada},
    {109, 109, D::Aceite},
    {110, 117, D::DataDocumento},
    {118, 118, D::DoBanco, F::Texto, {}, +CampoBB240::CodigoJuros},
    {119, 126, D::DataMoraJurosSeHouver},
    {127, 141, D::MoraJurosValorOuZero},
    {142, 142, D::CodigoDescontoDoTipo},
    {143, 150, D::DataDesconto},
    {151, 165, D::ValorDescontoOuZero},
    {166, 180, D::ValorIOF},
    {181, 195, D::ValorAbatimento},
    {196, 220, D::SeuNumero},
    {221, 221, D::DoBanco, F::Texto, {}, +CampoBB240::Protesto},
    {222, 223, D::DoBanco, F::Numero, "DiasDeProtesto", +CampoBB240::DiasProtesto},
    {224, 224, D::Constante, F::Texto, "0"},
    {225, 227, D::DoBanco, F::Texto, {}, +CampoBB240::DiasBaixa},
    {228, 229, D::Constante, F::Texto, "09"},
    {230, 239, D::Zeros},
    {240, 240, D::Brancos},
};
// The bank's own columns begin at 38, and what comes before them is taken from the shared
// kContaSegmentoP240. The own part runs from 38 to 240 without a gap, so widening one column means
// moving those after it.
constexpr auto kSegmentoPBB = JuntaColunas400(kContaSegmentoP240, kSegmentoPBBProprio);
constexpr TColunaDetalhe400 kTipoPagadorBB[] = {{18, 18, D::TipoPessoaSacado}};
constexpr TColunaDetalhe400 kAvalistaBB[] = {
    {154, 154, D::TipoAvalistaPeloDocumento},
    {155, 169, D::AvalistaCNPJCPF, F::Zeros},
    {170, 209, D::AvalistaNome},
    {210, 212, D::Constante, F::Texto, "000"},
    {213, 240, D::Brancos},
};
// The payer's type at column 18 is given separately, ahead of the shared payer columns, and the
// avalista's columns resume at 154 and run to 240. The three parts have to meet without
// overlapping.
constexpr auto kSegmentoQBB = JuntaColunas400(kTipoPagadorBB, kPagadorSegmentoQ240, kAvalistaBB);
// The second and third discounts take the first's code, each only after the one before it.
constexpr TColunaDetalhe400 kSegmentoRBB[] = {
    {18, 18, D::CodigoDescontoDoTipo},
    {19, 26, D::DoBanco, F::Texto, {}, +CampoBB240::DataDesconto2},
    {27, 41, D::ValorDesconto2OuZero},
    {42, 42, D::CodigoDescontoDoTipo},
    {43, 50, D::DoBanco, F::Texto, {}, +CampoBB240::DataDesconto3},
    {51, 65, D::ValorDesconto3OuZero},
    {66, 66, D::CodigoMultaFixaOuTaxa},
    {67, 74, D::DataMultaSeHouver},
    {75, 89, D::MultaValorOuZero},
    {90, 99, D::Brancos},
    {100, 139, D::Mensagem1},
    {140, 199, D::Brancos},
    {200, 231, D::Zeros},
    {232, 240, D::Brancos},
};
// The e-mail has 140 columns, 21 to 160. This segment is written only for the titles that
// SegmentoDoTitulo240 accepts.
constexpr TColunaDetalhe400 kSegmentoSBB[] = {
    {18, 20, D::Constante, F::Texto, "800"},
    {21, 160, D::SacadoEmail},
    {161, 162, D::Constante, F::Texto, "00"},
    {163, 240, D::Brancos},
};
// S is the only entry marked DoBanco, which makes it the one whose presence is asked of
// SegmentoDoTitulo240. That method does not look at which segment it is given, so a second entry
// marked this way would follow the e-mail rule too.
constexpr TSegmento240 kSegmentosBB[] = {
    {'P', kSegmentoPBB}, {'Q', kSegmentoQBB}, {'R', kSegmentoRBB}, {'S', kSegmentoSBB, TQuandoSegmento240::DoBanco}};

// The remittance's movement codes, read back as the instructions they stand for (a code of none: registration).
constexpr auto kMovimentosRemessaBB =
    JuntaTabelas(kMovimentosRemessaPadraoBB, std::to_array<TLinhaMovimento>({{40, T::toRemessaAlterarModalidade}}));

}  // namespace

// The tables assigned here have static storage and are shared by every instance, so they are never
// copied per title. A derived bank starts from all these values and overrides what differs, as
// TBancoPenseBank does with Nome.
TBancoBrasil::TBancoBrasil(TBancoBoleto& owner) : TBancoRetorno400BB(owner) {
  MovimentosRemessa = kMovimentosRemessaBB;
  SegmentosRemessa240 = kSegmentosBB;
  ColunasHeaderArquivo240 = kHeaderArquivo240BB;
  ColunasHeaderLote240 = kHeaderLote240BB;
  ColunasTrailerArquivo240 = kTrailerArquivo240Brancos;
  OcorrenciasRetorno = &kRetornoBrasil;
  Digito = 9;
  Nome = "Banco do Brasil";
  Numero = 1;
  // The length follows from the agreement and the wallet of each title.
  TamanhoMaximoNossoNum = 0;
  ColunasRetorno400 = TLeitorRetorno400BB::ColunasRetorno400();
  ColunasSegmentoT240 = kSegmentoT240Febraban;
  ColunasSegmentoU240 = kSegmentoU240Febraban;
  // The return's nosso número takes up to 20 digits; the reading leaves 10.
  TamanhoNossoNumeroRetorno240 = 20;
  TamanhoNossoNumeroAposRetorno240 = 10;
  TamanhoConta = 12;
  TamanhoAgencia = 4;
  TamanhoCarteira = 2;
  CodigosMoraAceitos = "123";
}

// This one test changes several results together: the shape of the nosso número, the barcode built
// from it, the printed agency and account, and whether their check digits are required. They must
// keep using the same test, since MontarCodigoBarras removes a prefix that exists only in this
// mode.
bool TBancoBrasil::ModoAPI() const {
  return BancoBoleto().TipoCobranca() == TTipoCobranca::cobBancoDoBrasilAPI;
}

// In API mode the agency's digit may be left empty, which fits MontarCampoCodigoCedente, as it
// prints none in that mode. Otherwise the inherited check applies. EhObrigatorioContaDV does the
// same for the account.
void TBancoBrasil::EhObrigatorioAgenciaDV() const {
  if (!ModoAPI()) TBancoClass::EhObrigatorioAgenciaDV();
}

void TBancoBrasil::EhObrigatorioContaDV() const {
  if (!ModoAPI()) TBancoClass::EhObrigatorioContaDV();
}

// Returns the width of the title's own sequence, or 17 when the number already fills the whole
// field. MontarNossoNumeroConvenio, MontarCampoNossoNumero and MontarCodigoBarras all branch on
// that 17, so the value is a signal as well as a width. The agreement and the wallet must both be
// known, and a blank one throws.
int TBancoBrasil::CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view nossoNumero,
                                                   std::string_view) {
  const std::string_view convenio = Apara(Cedente().Convenio);
  if (convenio.empty()) throw EBoletoException(Nome + " requer que o Convênio do Cedente seja informado.");
  const std::string_view w = Apara(carteira);
  if (w.empty())
    throw EBoletoException(Nome + " requer que a carteira seja informada antes do Nosso Número.");
  const std::size_t a = convenio.size();
  const std::string_view numero = Apara(nossoNumero);
  const std::size_t n = numero.size();
  // The bank's compositions: agreement of 4 and a sequence of 7, of 5 or 6 and a sequence of 5 (on wallets 16
  // and 18 a free number of 17 in its place), of 7 and a sequence of 10. A number of 17 on a 7-digit agreement
  // already holds the agreement; any other longer number would lose digits, and two titles one number.
  if (n > 10 && a == 6 && UmaBB(w, {"16", "18"})) return 17;
  // With agreement 1234567, the number 12345670000000042 is taken as complete and gives 17.
  // Another number of 17 digits that does not begin with the agreement gives 10, and
  // MontarNossoNumeroConvenio then refuses it unless dropping its leading zeros brings it down to
  // ten digits.
  if (a == 7 && n == 17 && numero.starts_with(convenio)) return 17;
  if (a <= 4) return 7;
  if (a <= 6) return 5;
  return 10;
}

// Joins the agreement and the title's sequence: 4 + 7 or 6 + 5 makes eleven digits, and 7 + 10
// makes seventeen. Agreement 1234567 with number 42 gives 12345670000000042, and agreement 123456
// gives 12345600042. The check digit, the barcode, the printed field and both remittance layouts
// start from this result, so a change here reaches them all.
std::string TBancoBrasil::MontarNossoNumeroConvenio(const TTitulo& titulo) {
  const std::string& c = Cedente().Convenio;
  const std::string& nn = titulo.NossoNumero();
  const std::size_t a = c.size();
  const int t = CalcularTamMaximoNossoNumero(titulo.Carteira(), nn);
  // The title's own digits, never cut: a number wider than its sequence would be another title's.
  const auto sequencia = [&](std::size_t largura) {
    // Leading zeros do not count against the width: for a sequence of five, "0012345" is reduced
    // to 12345 and fits, while "123456" throws. A number of nothing but zeros, or an empty one,
    // becomes a sequence of zeros instead of an error.
    const std::size_t inicio = nn.find_first_not_of('0');
    if (inicio != std::string::npos && nn.size() - inicio > largura)
      throw EBoletoException("Nosso Número " + nn + " não cabe nos " + std::to_string(largura) +
                                 " dígitos do convênio " + c + " do " + Nome);
    return ZerosAEsquerda(inicio == std::string::npos ? "" : nn.substr(inicio), static_cast<int>(largura));
  };
  const std::string id = IdentificaTitulo(&titulo);
  std::string composto;
  // The order of the cases matters. The free number of 17 is tested before the general case for
  // agreements of five and six, which would demand that it fit five digits. Likewise the complete
  // number on a 7-digit agreement comes before the case that puts the agreement in front, which
  // would repeat it.
  if (UmaBB(titulo.Carteira(), {"16", "18"}) && a == 6 && t == 17)
    composto = sequencia(17);
  else if (a <= 4)
    composto = ZerosNoCampo(c, 4, "Convênio", id) + sequencia(7);
  else if (a <= 6)
    composto = ZerosNoCampo(c, 6, "Convênio", id) + sequencia(5);
  else if (a == 7 && t == 17)
    composto = nn;
  else if (a == 7)
    composto = ZerosNoCampo(c, 7, "Convênio", id) + sequencia(10);
  else
    composto = nn;
  if (ModoAPI()) {
    // The API form is 3 + 7 + 10 = 20 characters and replaces the composition made above, though
    // the width checks made there have already run. Cutting to ten also keeps the unsigned
    // subtraction in the padding from wrapping round on a longer number.
    const std::string numero = nn.substr(0, 10);
    composto = "000" + ZerosNoCampo(c, 7, "Convênio", id) + std::string(10 - numero.size(), ' ') + numero;
  }
  return composto;
}

// The digit is computed over the composed number, agreement included, so the same title number
// gets a digit of its own under each agreement. The module is configured on each call before the
// document is set, and its result is read with the same family.
std::string TBancoBrasil::CalcularDigitoVerificador(const TTitulo& titulo) {
  TCalcDigito& m = Modulo();
  ConfiguraFamilia(m, TFamiliaDigito::EX);
  m.Documento = MontarNossoNumeroConvenio(titulo);
  m.Calcular();
  return DigitoDaFamilia(m, TFamiliaDigito::EX);
}

// The digit is appended only to the eleven-digit compositions, for example 12345600042 followed by
// a hyphen and the digit. Numbers of seventeen and the API form are printed without one, and the
// CNAB 240 field applies the same rule for seventeen.
std::string TBancoBrasil::MontarCampoNossoNumero(const TTitulo& titulo) {
  const std::size_t a = Cedente().Convenio.size();
  const int t = CalcularTamMaximoNossoNumero(titulo.Carteira(), SoDigitos(titulo.NossoNumero()));
  const std::string composto = MontarNossoNumeroConvenio(titulo);
  if ((a == 6 && t == 17) || a == 7 || ModoAPI()) return composto;
  return composto + "-" + CalcularDigitoVerificador(titulo);
}

// The free field must come to exactly 25 digits, and each branch below reaches that by a different
// sum. The shared function then joins it to the bank, the due date and the amount.
std::string TBancoBrasil::MontarCodigoBarras(const TTitulo& titulo) {
  const TCedente& c = Cedente();
  std::string composto = MontarNossoNumeroConvenio(titulo);
  const int t = CalcularTamMaximoNossoNumero(titulo.Carteira(), titulo.NossoNumero());
  // Removes the "000" that MontarNossoNumeroConvenio puts in front in API mode, leaving the 17
  // characters of agreement and number that the free field has room for.
  if (ModoAPI()) composto.erase(0, 3);
  std::string campoLivre;
  if (UmaBB(titulo.Carteira(), {"16", "18"}) && c.Convenio.size() == 6 && t == 17) {
    // 6 of the agreement + 17 of the free number + 2 of the closing "21" = 25. The wallet is not
    // written in this form.
    campoLivre = c.Convenio + composto + "21";
  } else {
    // With an agreement of seven: 6 zeros + 17 + 2 of the wallet = 25. With a shorter one: 11 + 4
    // of the agency + 8 of the account + 2 of the wallet = 25. The agency and account are there
    // only because the shorter number leaves the room.
    campoLivre = (c.Convenio.size() == 7 ? "000000" : "") + composto;
    if (c.Convenio.size() < 7)
      campoLivre += ZerosNoCampo(SoDigitos(c.Agencia()), 4, "Agência") +
                    ZerosNoCampo(std::to_string(InteiroBB(SoDigitos(c.Conta()))), 8, "Conta");
    campoLivre += titulo.Carteira();
  }
  // A wallet or agreement of another size gives no 25-digit free field: the shared rule refuses that slip with
  // the title's name instead of printing a barcode no bank reads.
  return qv::boleto::MontarCodigoBarras(Numero, titulo.Vencimento(), titulo.ValorDocumento(), campoLivre,
                                        IdentificaTitulo(&titulo));
}

// Reading the account as a number drops its leading zeros for print: agency 1234 and account
// 00056789 give "1234/56789". An account that is not a whole number prints as 0.
std::string TBancoBrasil::CodigoCedenteSemDigitos() const {
  return Cedente().Agencia() + "/" + std::to_string(InteiroBB(Cedente().Conta()));
}

std::string TBancoBrasil::MontarCampoCodigoCedente(const TTitulo&) {
  if (ModoAPI()) return CodigoCedenteSemDigitos();
  const TCedente& c = Cedente();
  return c.Agencia() + "-" + c.AgenciaDigito + "/" + std::to_string(InteiroBB(c.Conta())) + "-" + c.ContaDigito;
}

std::string TBancoBrasil::MontarCampoCarteira(const TTitulo& titulo) {
  const std::string& modalidade = Cedente().Modalidade;
  return modalidade.empty() ? titulo.Carteira() : titulo.Carteira() + "/" + modalidade;
}

// Answers the columns marked DoBanco in the file and lot headers. Both headers are served from
// here, so the wallet, the variation and the version always match between them. Any number without
// a case of its own falls to the default and yields the bank's name.
std::string TBancoBrasil::CampoHeader240(int campo) const {
  const TMotorBoleto& b = Componente();
  const int versao = VersaoArquivoBB(LayoutVersaoArquivo);
  switch (campo) {
    // The header has room for one wallet, and the first title's is taken to speak for the file.
    // Without titles the field is left empty instead of reading the front of an empty list.
    case kCarteiraBB: return b.ListadeBoletos().empty() ? std::string() : b.ListadeBoletos().front()->Carteira();
    case kVariacaoBB: return ZerosNoCampo(Apara(Cedente().Modalidade), 3, "Variação da carteira");
    case kVersaoArquivoBB: return std::to_string(versao);
    case kVersaoLoteBB: return std::to_string(VersaoLoteBB(versao));
    case kCSPBB: return versao == 30 ? "CSP" : "";
    case kZerosCSPBB: return versao == 30 ? "000" : "";
    case kHomologacaoBB: return b.Homologacao ? "TS" : "";
    default: return qv::text::Maiusculas(Nome);
  }
}

std::string TBancoBrasil::MovimentoSegmentos240(const TTitulo& titulo) const {
  return Movimento240BB(titulo.OcorrenciaOriginal.Tipo);
}

// The species by the bank's codes; an interest without a code takes 1 with interest, 3 without.
void TBancoBrasil::PreparaSegmentos240(TTitulo& titulo) {
  // The code replaces the species in the title itself, so whatever reads the title afterwards sees
  // the code. The last argument is the fallback: a species the table lacks is written as it was
  // given.
  titulo.EspecieDoc = CodigoDaEspecie(kEspecies240PadraoBB, titulo.EspecieDoc, titulo.EspecieDoc);
  // This must come before the columns are written, since the interest column takes the first
  // character of CodigoMora and would otherwise be blank. A code the user has chosen is left
  // alone, whatever the interest amount is.
  if (titulo.CodigoMora().empty()) titulo.SetCodigoMora(titulo.ValorMoraJuros > 0 ? "1" : "3");
}

// The segment is not examined because kSegmentosBB leaves only S to this decision. The same
// delivery choice also changes the issuing code in segment P, from 11 to 13 when the bank issues
// the slip.
bool TBancoBrasil::SegmentoDoTitulo240(const TSegmento240&, const TTitulo& titulo) const {
  return titulo.CarteiraEnvio == TCarteiraEnvio::tceBancoEmail;
}


// Writes the first record of the file, with the sequence number fixed at 000001. A DataArquivo
// left at zero becomes today's date in the record, while the component's own field is not changed.
void TBancoBrasil::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  const TCedente& c = Cedente();
  const std::string_view convenio = Apara(c.Convenio);
  // The same limit as in ColunasDetalhe400DoTitulo, and the two must agree: a header for seven
  // goes with details of type 7, and one for six with details of type 1.
  const bool sete = convenio.size() > 6;
  const Date data = Componente().DataArquivo.IsZero() ? Date::Hoje() : Componente().DataArquivo;
  TRegistroCNAB r(400);
  r.Constante(1, 11, "01REMESSA01")
      .Texto(12, 26, "COBRANCA")
      .Zeros(27, 30, Ultimos(c.Agencia(), 4))
      .Texto(31, 31, c.AgenciaDigito)
      .Zeros(32, 39, Ultimos(c.Conta(), 8))
      .Texto(40, 40, c.ContaDigito)
      .Zeros(41, 46, sete ? "000000" : convenio)
      .Abreviado(47, 76, c.Nome, "Nome do beneficiário")
      .Constante(77, 79, ZerosAEsquerda(std::to_string(Numero), 3))
      .Abreviado(80, 94, qv::text::Maiusculas(Nome), "Nome do banco")
      .Data(95, 100, data, "ddmmyy")
      .Numero(101, 107, NumeroRemessa, "NumeroRemessa");
  // An agreement of seven does not fit the six columns at 41, so zeros go there and the agreement
  // goes to 130-136. A shorter one stays at 41-46 and the rest of the record is blank.
  if (sete)
    r.Brancos(108, 129).Zeros(130, 136, convenio).Brancos(137, 394);
  else
    r.Brancos(108, 394);
  r.Constante(395, 400, "000001");
  ARemessa.push_back(r.Linha());
}

// Settles the four-digit instruction field and the two columns of days from the title's two
// instructions, its protest date and the movement. Later steps override earlier ones, so their
// order is part of the rule. The title is changed along the way, because i1 and i2 refer to its
// own instructions. Two blanks as days mean the field is left blank, a value PreparaDetalhe400
// tests for.
TBancoBrasil::TInstrucoes400 TBancoBrasil::DefineInstrucoes400(TTitulo& titulo,
                                                                        const std::string& movimento) const {
  const auto normaliza = [](std::string& i) {
    i = std::string(Apara(i));
    if (i == "00") i.clear();
  };
  std::string& i1 = titulo.Instrucao1;
  std::string& i2 = titulo.Instrucao2;
  normaliza(i1);
  normaliza(i2);
  // This runs after "00" has been turned into an empty text, so two absent instructions pass. "06"
  // given twice is refused.
  if ((!i1.empty() || !i2.empty()) && i1 == i2)
    throw EBoletoException("A Instrução1 não pode ser igual a Instrução2.");
  const auto z = [](std::string_view x) { return ZerosNoCampo(x, 2, "Instrução"); };
  const auto vazioOu = [](const std::string& i, std::string_view codigo) { return i.empty() || i == codigo; };
  const auto largaSeis = [&] {
    if (i1 == "06") i1 = "00";
    if (i2 == "06") i2 = "00";
  };
  TInstrucoes400 r;
  // Instruction 88 ends the matter: an accompanying 06 is reduced to 00, the days come from the
  // title, and the protest date is not considered. Instructions "88" and "06" give "8800".
  if (i1 == "88" || i2 == "88") {
    largaSeis();
    r.dias = std::to_string(titulo.DiasDeProtesto());
    r.campo = z(i1) + z(i2);
    return r;
  }
  r.campo = z(i1) + z(i2);
  const Date vencimento = titulo.Vencimento();
  const Date protesto = titulo.DataProtesto();
  // A protest date on or before the due date is treated like no date at all. After it, the number
  // of days decides between an instruction that says the days itself (03 to 05) and instruction
  // 06, whose days go in the separate field.
  if (!protesto.IsZero() && protesto > vencimento) {
    r.dias = "  ";
    const int dc = protesto.Serial() - vencimento.Serial();
    const bool corridos = titulo.TipoDiasProtesto() == TTipoDiasIntrucao::diCorridos;
    int d = dc;
    // Counts weekdays from the day after the due date up to and including the protest date. No
    // holiday calendar is used, so a holiday on a weekday counts.
    if (!corridos) {
      d = 0;
      for (Date dia = vencimento.AddDias(1); dia <= protesto; dia = dia.AddDias(1))
        if (dia.DiaDaSemana() >= 2 && dia.DiaDaSemana() <= 6) ++d;
    }
    // Three to five days have a code of their own, placed in the first position that is empty or
    // already holds it, and the day field stays blank: four days with no instruction give "0400".
    // If both positions hold something else, the title's own pair is kept.
    if (d >= 3 && d <= 5) {
      const std::string dd = z(std::to_string(d));
      if (vazioOu(i1, dd))
        r.campo = dd + (i2 == dd ? "00" : z(i2));
      else if (vazioOu(i2, dd))
        r.campo = z(i1) + dd;
    } else {
      // Any other count uses 06 in the first position it can take. The days written are the
      // calendar days, even when weekdays were what was counted: seven weekdays that span nine
      // days on the calendar give 9.
      if (vazioOu(i1, "06"))
        r.campo = "06" + (i2 == "06" ? std::string("00") : z(i2));
      else if (vazioOu(i2, "06"))
        r.campo = z(i1) + "06";
      r.dias = std::to_string(dc);
    }
    // For running days from six upwards the position of 06 is settled again, and the second
    // position wins when it is empty. With no instructions and ten days the step above gives
    // "0600" and this one turns it into "0006", with days 10. Under weekday counting "0600"
    // stands.
    if (corridos && dc >= 6 && (vazioOu(i1, "06") || vazioOu(i2, "06"))) {
      if (vazioOu(i1, "06")) r.campo = "06" + z(i2);
      if (vazioOu(i2, "06") && i1 != "06") r.campo = z(i1) + "06";
      r.dias = std::to_string(dc);
    }
  } else if (movimento != "02") {
    // Without a usable protest date the days are blank, except on movement 02, where the field is
    // not blanked.
    r.dias = "  ";
  }
  const auto prazo = [](const std::string& i) {
    const std::uint64_t n = InteiroBB(i);
    return n == 3 || n == 4 || n == 5 || (n >= 10 && n <= 45 && n % 5 == 0);
  };
  // An instruction that itself names a term, 03 to 05 or a multiple of five from 10 to 45,
  // overrides everything worked out above, the protest date included. Instructions "10" and "06"
  // end as "1000" with blank days. This test comes last so that no earlier result survives it.
  if (prazo(i1) || prazo(i2)) {
    largaSeis();
    r.dias = "  ";
    r.campo = z(i1) + z(i2);
  }
  return r;
}

// Works out every value of the CNAB 400 detail that depends on more than one field and leaves it
// in fDetalhe400. The steps depend on each other: the movement comes before the days and the
// instructions, and the days before the override for movement 39. The record starts empty for each
// title so that nothing carries over from the previous one.
void TBancoBrasil::PreparaDetalhe400(TTitulo& titulo) {
  const TCedente& c = Cedente();
  const std::string id = IdentificaTitulo(&titulo);
  const std::optional<std::uint64_t> carteira = NumeroDoTexto(titulo.Carteira());
  const std::uint64_t w = carteira.value_or(0);
  TDetalhe400BB& d = fDetalhe400;
  d = {};
  d.agencia = c.Agencia();
  // Only the last eight characters of the account fit. A shorter account is filled with zeros here
  // because its column is plain text and does no filling of its own.
  d.conta = ZerosAEsquerda(Ultimos(c.Conta(), 8), 8);
  d.convenio = std::string(Apara(c.Convenio));
  d.modalidade = std::string(Apara(c.Modalidade));

  // For these wallets the number is left to the bank and twenty zeros go out, enough for the
  // 11-column and the 17-column field alike. Wallets 12, 15 and 17 are included only when the
  // client does not issue the slip, while 11, 31 and 51 do not depend on that. The blank digit
  // goes with the missing number.
  if (w == 11 || w == 31 || w == 51 ||
      ((w == 12 || w == 15 || w == 17) && c.ResponEmissao != TResponEmissao::tbCliEmite)) {
    d.nossoNumero = std::string(20, '0');
    d.digito = " ";
  } else {
    d.nossoNumero = MontarNossoNumeroConvenio(titulo);
    d.digito = CalcularDigitoVerificador(titulo);
  }

  d.movimento = Movimento400BB(titulo.OcorrenciaOriginal.Tipo);
  d.especie = CodigoDaEspecie(kEspecies400PadraoBB, titulo.EspecieDoc, "00");

  // Five blanks are the normal value. Only wallets 11 and 17 carry a characteristic, so a
  // discounted title on wallet 17 writes "04DSC" and on another wallet leaves the field blank. A
  // wallet that is not a number was read as 0, so it reaches the second branch and is refused
  // there.
  d.tipoCarteira = "     ";
  if (w == 11 || w == 17) {
    switch (titulo.CaracTitulo) {
      case TCaracTitulo::tcVinculada: d.tipoCarteira = "02VIN"; break;
      case TCaracTitulo::tcDescontada: d.tipoCarteira = "04DSC"; break;
      case TCaracTitulo::tcVendor: d.tipoCarteira = "08VDR"; break;
      default: break;
    }
  } else if (!carteira) {
    throw EBoletoException("'" + titulo.Carteira() + "' não é um número inteiro válido: Carteira do título " + id);
  }

  // Zeros mean no discount. A discount whose date is missing, or not later than 1 January 2000, is
  // marked with "777777" in place of a date.
  d.dataDesconto = "000000";
  if (titulo.ValorDesconto.Raw() > 0)
    d.dataDesconto = titulo.DataDesconto.IsZero() || titulo.DataDesconto <= Date(2000, 1, 1)
                         ? "777777"
                         : titulo.DataDesconto.Formata("ddmmyy");

  const TSacado& s = titulo.Sacado;
  const TSacadoAvalista& avalista = s.SacadoAvalista;
  // The cuts make the text fill the 40 columns of the message exactly: 21 of the name + 5 of "
  // CNPJ" + 14 digits, or 25 + 4 of " CPF" + 11 digits.
  if (!avalista.CNPJCPF.empty())
    d.mensagem = avalista.Pessoa == TPessoaBoleto::pJuridica
                     ? avalista.NomeAvalista.substr(0, 21) + " CNPJ" + avalista.CNPJCPF
                     : avalista.NomeAvalista.substr(0, 25) + " CPF" + avalista.CNPJCPF;
  // A first message written by the user takes the place of the avalista's text, as both share the
  // same columns. The indicator on the next line depends only on the avalista's document.
  if (!titulo.Mensagem.empty() && !titulo.Mensagem.front().empty()) d.mensagem = titulo.Mensagem.front();
  d.indicadorAvalista = avalista.CNPJCPF.empty() ? "" : "A";

  // This member outlives the method: RegistrosAposDetalhe400 writes it into the record that
  // follows the detail. Resetting it to blanks first keeps the previous title's days from
  // appearing on this one.
  fDiasBaixa400 = "   ";
  if (d.movimento == "01" || d.movimento == "39") {
    const Date limite = std::max(titulo.DataLimitePagto, titulo.DataBaixa);
    if (limite > titulo.Vencimento()) {
      // Due on 10 March with a limit of 9 April gives 30, written as "030". The later of the
      // payment limit and the write-off date counts, and one that is not after the due date leaves
      // the blanks. More than 999 days throws, as the field has three columns.
      const int dias = limite.Serial() - titulo.Vencimento().Serial();
      if (dias > 999) throw EBoletoException("Dias para baixa não cabe em 3 dígitos no título " + id);
      fDiasBaixa400 = ZerosNoCampo(std::to_string(dias), 3, "Dias para baixa");
    }
  }

  TInstrucoes400 instrucoes = DefineInstrucoes400(titulo, d.movimento);
  // Movement 39 changes the payment limit and uses the discount date's columns for it: thirty days
  // go out as "030000". The instructions are cleared both in the field and in the title, so this
  // has to follow DefineInstrucoes400, which reads them.
  if (d.movimento == "39") {
    titulo.Instrucao1 = "00";
    titulo.Instrucao2 = "00";
    instrucoes.campo = "0000";
    d.dataDesconto = fDiasBaixa400 + "000";
  }
  d.instrucoes = instrucoes.campo;
  // Days of negativation take precedence over those of protest, since both go to the same two
  // columns. Blank days are passed on untouched because zero-filling them would turn "not
  // informed" into a number.
  d.diasProtesto = titulo.DiasDeNegativacao() > 0
                       ? ZerosNoCampo(std::to_string(titulo.DiasDeNegativacao()), 2, "Dias de negativação")
                       : (instrucoes.dias == "  " ? instrucoes.dias : ZerosNoCampo(instrucoes.dias, 2, "DiasDeProtesto"));
  PagadorDetalhe400BB(s, d);
}

// An agreement of seven selects the type 7 detail, anything shorter the type 1. The test uses the
// trimmed agreement, just as GerarRegistroHeader400 does.
std::span<const TColunaDetalhe400> TBancoBrasil::ColunasDetalhe400DoTitulo(const TTitulo&) const {
  return ColunasDetalhe400BB(Apara(Cedente().Convenio).size() > 6);
}

std::string TBancoBrasil::CampoDetalhe400(int campo, const TTitulo& titulo) {
  // Numbers below 100 belong to the CNAB 400 detail and are answered from what PreparaDetalhe400
  // stored, so for them the title argument is not read. Those from 100 on are CNAB 240 fields and
  // are worked out from the title at each call.
  if (campo < +CampoBB240::NossoNumero) return CampoDetalhe400BB(campo, fDetalhe400);
  const TCedente& c = Cedente();
  const int w = static_cast<int>(InteiroBB(titulo.Carteira()));
  const bool porEmail = titulo.CarteiraEnvio == TCarteiraEnvio::tceBancoEmail;
  const auto data = [](Date d) { return d.IsZero() ? std::string("00000000") : d.Formata(kFormatoDataBB); };
  // Protest, or negativation, by the title's code; "3" with no days.
  const auto protesto = [&]() -> std::pair<std::string, int> {
    // Code and days are decided together so that the two columns cannot contradict each other. A
    // title without an explicit choice takes 1 for running days or 2 for the others, and falls to
    // 3 with zero days when it has no term.
    std::string codigo;
    switch (titulo.CodigoNegativacao) {
      case TCodigoNegativacao::cnProtestarCorrido: codigo = "1"; break;
      case TCodigoNegativacao::cnProtestarUteis: codigo = "2"; break;
      case TCodigoNegativacao::cnNaoProtestar: codigo = "3"; break;
      case TCodigoNegativacao::cnNegativar: codigo = "8"; break;
      default: codigo = titulo.TipoDiasProtesto() == TTipoDiasIntrucao::diCorridos ? "1" : "2";
    }
    const int dias = codigo == "8" ? titulo.DiasDeNegativacao() : codigo == "3" ? 0 : titulo.DiasDeProtesto();
    return {dias <= 0 ? "3" : codigo, dias > 0 ? dias : 0};
  };
  switch (static_cast<CampoBB240>(campo)) {
    // The bank numbers the titles of its own wallets that come without a number.
    case CampoBB240::NossoNumero: {
      // All conditions must hold here, the missing number included: a title of these wallets that
      // already has a number goes on to be composed with it. PreparaDetalhe400 does not look at
      // the number when it makes the same choice for CNAB 400.
      if ((w == 11 || w == 31 || w == 51 || w == 12 || w == 15 || w == 17) &&
          c.ResponEmissao != TResponEmissao::tbCliEmite && InteiroBB(titulo.NossoNumero()) == 0)
        return std::string(20, '0') + " ";
      std::string nossoNumero = MontarNossoNumeroConvenio(titulo);
      const std::size_t a = c.Convenio.size();
      // A number of seventeen goes out without its digit, as in MontarCampoNossoNumero. The
      // eleven-digit compositions gain one, so the field holds twelve characters of its twenty.
      const bool semDigito =
          a == 7 || (a == 6 && CalcularTamMaximoNossoNumero(titulo.Carteira(), titulo.NossoNumero()) == 17);
      if (!semDigito) nossoNumero += CalcularDigitoVerificador(titulo);
      return nossoNumero;
    }
    // The title's characteristic where its wallet keeps it, else "7".
    case CampoBB240::Carteira: {
      // The code is first taken from the title and then kept only where the wallet admits it.
      // Direct special gives 7 at once, the same value the wallets below fall back to.
      std::string caracteristica;
      switch (titulo.CaracTitulo) {
        case TCaracTitulo::tcVinculada: caracteristica = "2"; break;
        case TCaracTitulo::tcCaucionada: caracteristica = "3"; break;
        case TCaracTitulo::tcDescontada: caracteristica = "4"; break;
        case TCaracTitulo::tcVendor: caracteristica = "5"; break;
        case TCaracTitulo::tcDiretaEspecial: caracteristica = "7"; break;
        default: caracteristica = "1";
      }
      const bool w11ou17 = w == 11 || w == 17;
      // A simple title is "1" on wallets 11 and 12 but "7" on wallet 17. Discounted, "4", is kept
      // on 11 and 17. Wallets 31 and 51 keep whatever the title says, which makes them the only
      // ones where a vendor title's "5" goes out.
      const bool mantem = ((w == 11 || w == 12) && caracteristica == "1") ||
                          (w11ou17 && (caracteristica == "2" || caracteristica == "3")) || w == 31 ||
                          (w11ou17 && caracteristica == "4") || w == 51;
      return mantem ? caracteristica : "7";
    }
    case CampoBB240::Emissao:
      switch (c.ResponEmissao) {
        case TResponEmissao::tbBancoEmite: return porEmail ? "13" : "11";
        case TResponEmissao::tbBancoReemite: return porEmail ? "43" : "41";
        case TResponEmissao::tbBancoNaoReemite: return "52";
        default: return "22";
      }
    case CampoBB240::CodigoJuros: return std::string(Apara(titulo.CodigoMora()).substr(0, 1));
    case CampoBB240::Protesto: return protesto().first;
    case CampoBB240::DiasProtesto: return std::to_string(protesto().second);
    // The days to the later of the payment limit and the write-off, on a registration; blanks otherwise.
    case CampoBB240::DiasBaixa: {
      // Blanks mean the term is not being informed. On a registration without a later limit the
      // field is "000" instead, which differs from the CNAB 400 rule, where the blanks stay in
      // both cases.
      if (MovimentoSegmentos240(titulo) != "01") return "   ";
      const Date limite = std::max(titulo.DataLimitePagto, titulo.DataBaixa);
      const int dias = limite > titulo.Vencimento() ? limite.Serial() - titulo.Vencimento().Serial() : 0;
      if (dias > 999) throw EBoletoException("Dias para baixa não cabe em 3 dígitos no título " + IdentificaTitulo(&titulo));
      return ZerosNoCampo(std::to_string(dias), 3, "Dias para baixa");
    }
    case CampoBB240::DataDesconto2:
      // A second discount counts only if its date is later than the first one's. With the first on
      // 10 May and the second on 5 May, the date goes out as eight zeros. The third is tested in
      // the same way against the second.
      return data(titulo.ValorDesconto2.Raw() > 0 && titulo.DataDesconto2 > titulo.DataDesconto ? titulo.DataDesconto2
                                                                                                 : Date());
    case CampoBB240::DataDesconto3:
      return data(titulo.ValorDesconto3.Raw() > 0 && titulo.DataDesconto3 > titulo.DataDesconto2 ? titulo.DataDesconto3
                                                                                                  : Date());
  }
  return {};
}

// Adds the type 5 record after a title's detail, on registrations only. It relies on the movement
// and the write-off days left by PreparaDetalhe400 for the same title, so no other title may be
// prepared in between.
void TBancoBrasil::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                                               std::vector<std::string>& registros) {
  if (fDetalhe400.movimento != "01") return;
  const bool comMulta = titulo.PercentualMulta > 0;
  TRegistroCNAB m(400, IdentificaTitulo(&titulo));
  // PercentualMulta holds either an amount or a rate, and position 4 says which: 1 for a fixed
  // amount, 2 for a rate, 9 for no penalty, in which case the date is left at zero. The sequence
  // continues from the records before it: one earlier record and the detail already in the list
  // make this one 3.
  m.Constante(1, 1, "5")
      .Constante(2, 3, "99")
      .Texto(4, 4, comMulta ? (titulo.MultaValorFixo ? "1" : "2") : "9")
      .Data(5, 10, comMulta ? titulo.DataMulta : Date(), "ddmmyy")
      .Valor(11, 22, ValorOuZero(Currency::FromDouble(titulo.PercentualMulta)), "PercentualMulta")
      .Texto(23, 25, fDiasBaixa400)
      .Brancos(26, 394)
      .Numero(395, 400, static_cast<std::int64_t>(anteriores + registros.size()) + 1, "Sequência do registro");
  registros.push_back(m.Linha());
}

// Fills only the payer's fields of the record and leaves the others as they are, so it can serve
// other banks that use the same detail. A person who is neither individual nor company gets "00".
// The texts are not cut here because their columns are marked to be abbreviated.
void PagadorDetalhe400BB(const TSacado& s, TDetalhe400BB& d) {
  d.pagador = s.Pessoa == TPessoaBoleto::pFisica ? "01" : s.Pessoa == TPessoaBoleto::pJuridica ? "02" : "00";
  d.endereco = std::string(Apara(s.Logradouro)) + ", " + std::string(Apara(s.Numero)) + ", " +
               std::string(Apara(s.Complemento));
  d.bairro = std::string(Apara(s.Bairro));
  d.cidade = std::string(Apara(s.Cidade));
}

namespace {

enum class CampoBB {
  Agencia = 1, Conta, Convenio, NossoNumero11, NossoNumero, Digito, IndicadorAvalista, Modalidade, TipoCarteira,
  Movimento, Especie, Instrucoes, DataDesconto, Pagador, Endereco, Bairro, Cidade, Mensagem, DiasProtesto
};
constexpr int operator+(CampoBB c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// Starts at column 2 because column 1, the record type, comes from kTipo1 or kTipo7. This part,
// like kTituloBB, is shared by both details, so a change made here affects agreements of either
// size.
constexpr TColunaDetalhe400 kInicioBB[] = {
    {2, 3, D::InscricaoCedente},
    {4, 17, D::CNPJCPFCedente, F::Zeros},
    {18, 21, D::DoBanco, F::Zeros, {}, +CampoBB::Agencia},
    {22, 22, D::AgenciaDigito},
    {23, 30, D::DoBanco, F::Texto, {}, +CampoBB::Conta},
    {31, 31, D::ContaDigito},
};
constexpr TColunaDetalhe400 kTipo1[] = {{1, 1, D::Constante, F::Texto, "1"}};
constexpr TColunaDetalhe400 kTipo7[] = {{1, 1, D::Constante, F::Texto, "7"}};
// 32-101 for an agreement of up to six characters.
constexpr TColunaDetalhe400 kConvenioSeis[] = {
    {32, 37, D::DoBanco, F::Direita, {}, +CampoBB::Convenio},
    {38, 62, D::SeuNumero},
    {63, 73, D::DoBanco, F::Direita, {}, +CampoBB::NossoNumero11},
    {74, 74, D::DoBanco, F::Texto, {}, +CampoBB::Digito},
    {75, 78, D::Constante, F::Texto, "0000"},
    {79, 81, D::Brancos},
    {82, 82, D::DoBanco, F::Texto, {}, +CampoBB::IndicadorAvalista},
    {83, 85, D::Brancos},
    {86, 88, D::DoBanco, F::Zeros, {}, +CampoBB::Modalidade},
    {89, 101, D::Zeros},
};
// 32-101 for an agreement of seven: the nosso número of 17 digits.
constexpr TColunaDetalhe400 kConvenioSete[] = {
    {32, 38, D::DoBanco, F::Direita, {}, +CampoBB::Convenio},
    {39, 63, D::SeuNumero},
    {64, 80, D::DoBanco, F::Zeros, {}, +CampoBB::NossoNumero},
    {81, 84, D::Constante, F::Texto, "0000"},
    {85, 87, D::Brancos},
    {88, 88, D::DoBanco, F::Texto, {}, +CampoBB::IndicadorAvalista},
    {89, 91, D::Brancos},
    {92, 94, D::DoBanco, F::Zeros, {}, +CampoBB::Modalidade},
    {95, 101, D::Zeros},
};
// From column 102 onwards the two details are the same. The blocks for six and for seven both end
// at 101, which is what allows this part to be shared.
constexpr TColunaDetalhe400 kTituloBB[] = {
    {102, 106, D::DoBanco, F::Texto, {}, +CampoBB::TipoCarteira},
    {107, 108, D::Carteira},
    {109, 110, D::DoBanco, F::Texto, {}, +CampoBB::Movimento},
    {111, 120, D::NumeroDocumento},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 142, D::Constante, F::Texto, "001"},
    {143, 146, D::Constante, F::Texto, "0000"},
    {147, 147, D::Brancos},
    {148, 149, D::DoBanco, F::Texto, {}, +CampoBB::Especie},
    {150, 150, D::Aceite},
    {151, 156, D::DataDocumento},
    {157, 160, D::DoBanco, F::Texto, {}, +CampoBB::Instrucoes},
    {161, 173, D::MoraJurosValorOuZero},
    {174, 179, D::DoBanco, F::Texto, {}, +CampoBB::DataDesconto},
    {180, 192, D::ValorDescontoOuZero},
    {193, 205, D::ValorIOF},
    {206, 218, D::ValorAbatimento},
    {219, 220, D::DoBanco, F::Texto, {}, +CampoBB::Pagador},
    {221, 234, D::SacadoCNPJCPF, F::Zeros},
    {235, 271, D::SacadoNome},
    {272, 274, D::Brancos},
    {275, 314, D::DoBanco, F::Abreviado, "Endereço do pagador", +CampoBB::Endereco},
    {315, 326, D::DoBanco, F::Abreviado, "Bairro do pagador", +CampoBB::Bairro},
    {327, 334, D::SacadoCEPDigitos, F::Direita},
    {335, 349, D::DoBanco, F::Abreviado, "Cidade do pagador", +CampoBB::Cidade},
    {350, 351, D::SacadoUF},
    {352, 391, D::DoBanco, F::Abreviado, "Mensagem", +CampoBB::Mensagem},
    {392, 393, D::DoBanco, F::Texto, {}, +CampoBB::DiasProtesto},
    {394, 394, D::Brancos},
    {395, 400, D::Sequencia},
};
// The four parts must cover columns 1 to 400 in order with no gap or overlap: 1, then 2-31, 32-101
// and 102-400. A type 7 record differs from this one only in its first column and in 32-101.
constexpr auto kDetalheBB6 = JuntaColunas400(kTipo1, kInicioBB, kConvenioSeis, kTituloBB);
constexpr auto kDetalheBB7 = JuntaColunas400(kTipo7, kInicioBB, kConvenioSete, kTituloBB);

}  // namespace

std::span<const TColunaDetalhe400> ColunasDetalhe400BB(bool convenioDeSete) {
  // The two tables have different numbers of columns, so the explicit span gives both sides of the
  // conditional one type. The tables have static storage, and the returned view stays valid for
  // the whole run.
  return convenioDeSete ? std::span<const TColunaDetalhe400>(kDetalheBB7) : kDetalheBB6;
}

std::string CampoDetalhe400BB(int campo, const TDetalhe400BB& d) {
  switch (static_cast<CampoBB>(campo)) {
    case CampoBB::Agencia: return d.agencia;
    case CampoBB::Conta: return d.conta;
    case CampoBB::Convenio: return d.convenio;
    // The first eleven characters are the agreement and the sequence, 6 + 5 or 4 + 7. When the
    // bank does the numbering they are eleven of the twenty zeros. The seventeen-column field of
    // the other layout takes the text whole.
    case CampoBB::NossoNumero11: return d.nossoNumero.substr(0, 11);
    case CampoBB::NossoNumero: return d.nossoNumero;
    case CampoBB::Digito: return d.digito;
    case CampoBB::IndicadorAvalista: return d.indicadorAvalista;
    case CampoBB::Modalidade: return d.modalidade;
    case CampoBB::TipoCarteira: return d.tipoCarteira;
    case CampoBB::Movimento: return d.movimento;
    case CampoBB::Especie: return d.especie;
    case CampoBB::Instrucoes: return d.instrucoes;
    case CampoBB::DataDesconto: return d.dataDesconto;
    case CampoBB::Pagador: return d.pagador;
    case CampoBB::Endereco: return d.endereco;
    case CampoBB::Bairro: return d.bairro;
    case CampoBB::Cidade: return d.cidade;
    case CampoBB::Mensagem: return d.mensagem;
    case CampoBB::DiasProtesto: return d.diasProtesto;
  }
  return {};
}

// Turns the reason back into a bare number, the form the tables use as keys, and then searches by
// the layout in force. A type with a table but an unlisted reason gives an empty text, and a type
// without a table gives the number with "Outros Motivos", such as "04 - Outros Motivos".
std::string TBancoBrasil::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const {
  const std::string numero = std::to_string(codigo);
  if (Layout240()) {
    // This search comes first and ends only on a hit. For an automatic write-off, reason 14 is
    // found here as "14-Protestado", while reason 10 is not and comes out of kGrupos240BB as
    // "10-Comandada cliente arquivo".
    if (const auto texto = TextoMotivo(kGrupos240SegundoBB, tipo, numero)) return std::string(*texto);
    if (tipo == T::toRetornoDebitoTarifas) return TarifaFebraban240(codigo, TPrefixoMotivo::Hifen).value_or("");
    if (TemGrupoBB(kGrupos240BB, tipo)) return std::string(TextoMotivo(kGrupos240BB, tipo, numero).value_or(""));
  } else if (TemGrupoBB(kGrupos400BB, tipo)) {
    return std::string(TextoMotivo(kGrupos400BB, tipo, numero).value_or(""));
  }
  return ZerosAEsquerda(numero, 2) + " - Outros Motivos";
}

// Undoes the composition: the field starts at 38 and the title's own digits follow the agreement.
// After four digits they are at 42-48, after six at 44-48 and after seven at 45-54. The length
// comes from the cedente's agreement, so that must be right before the first segment is read.
std::string TBancoBrasil::ExtrairNossoNumeroSegmentoT(std::string_view linha) const {
  const std::size_t l = Cedente().Convenio.size();
  std::string campo(Coluna(linha, 38, 57));
  // Blanks are removed only to measure the field. Seventeen characters left under a 6-digit
  // agreement mean a free number, which is returned whole, and this must be tested before the
  // general rule for five and six.
  campo.erase(std::remove(campo.begin(), campo.end(), ' '), campo.end());
  if (l == 6 && campo.size() == 17) return std::string(Coluna(linha, 38, 54));
  if (l <= 4) return std::string(Coluna(linha, 42, 48));
  if (l <= 6) return std::string(Coluna(linha, 44, 48));
  if (l == 7) return std::string(Coluna(linha, 45, 54));
  return std::string(Coluna(linha, 38, 57));
}

void TBancoBrasil::LerHeaderRetorno240(std::string_view header, std::string_view) {
  TMotorBoleto& b = Componente();
  b.DataArquivo = DataColuna(header, 144, 151);
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 158, 163));
  const std::string nome(Apara(TextoColuna(header, 73, 102)));
  // An individual's document is right-aligned in the fourteen columns, so its eleven digits begin
  // at 19 + 14 - 11 = 22. Any type other than 1 is read with the full width.
  const std::string documento =
      Coluna(header, 18, 18) != "1" ? SoDigitos(Coluna(header, 19, 32)) : SoDigitos(Coluna(header, 22, 32));
  std::string convenio(Apara(Coluna(header, 33, 41)));
  // The agreement is zero-filled to nine columns, and the zeros must go because
  // ExtrairNossoNumeroSegmentoT decides by its length: "001234567" becomes the seven digits
  // 1234567. A field of zeros alone is kept as one "0", and a blank one stays empty.
  const std::size_t zeros = convenio.find_first_not_of('0');
  convenio = zeros == std::string::npos ? convenio.substr(convenio.empty() ? 0 : convenio.size() - 1)
                                        : convenio.substr(zeros);
  // The document goes in for validation before the cedente is overwritten below. The agency and
  // the account are passed empty in this layout.
  ValidarDadosRetorno({}, {}, documento);
  if (b.LeCedenteRetorno) {
    TCedente& c = Cedente();
    c.TipoInscricao = NumeroColuna(header, 18, 18) == 1 ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
    c.Nome = nome;
    try {
      // A document the setter rejects with EBoletoException does not stop the reading: the
      // agreement, the agency and the account are still taken from the header, and the segments
      // need that agreement.
      c.SetCNPJCPF(documento);
    } catch (const EBoletoException&) {
    }
    c.Convenio = convenio;
    c.SetAgencia(std::string(Apara(Coluna(header, 53, 57))));
    c.AgenciaDigito = std::string(Apara(Coluna(header, 58, 58)));
    c.SetConta(std::string(Apara(Coluna(header, 59, 70))));
    c.ContaDigito = std::string(Apara(Coluna(header, 71, 71)));
  }
}

void TBancoBrasil::LerSegmentoT240(std::string_view linha, TTitulo& t) {
  NossoNumeroDaLinha(t, ExtrairNossoNumeroSegmentoT(linha));
  // Five reasons of two characters each, at 214 to 223. Blank pairs are skipped without ending the
  // loop, so a reason after a gap is still read.
  for (int de = 214; de <= 222; de += 2) {
    const std::string motivo(Coluna(linha, de, de + 1));
    if (Apara(motivo).empty()) continue;
    // The reason as it stands in the file and its description are added together, so that the same
    // index in both lists refers to the same reason. The description depends on the title's
    // occurrence, which has to be set before this runs.
    t.MotivoRejeicaoComando.push_back(motivo);
    t.DescricaoMotivoRejeicaoComando.push_back(
        CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, MotivoRetorno240BB(motivo)));
  }
}

void TBancoBrasil::LerSegmentoU240(std::string_view linha, TTitulo& t) {
  t.CodigoLiquidacao = std::string(Coluna(linha, 16, 17));
}

namespace {

using R = TCampoRetorno400;

// The columns both layouts of Banco do Brasil's CNAB 400 return give alike.
constexpr TColunaRetorno400 kRetorno400BB[] = {
    {117, 126, R::NumeroDocumento},   {109, 110, R::Ocorrencia},        {111, 116, R::DataOcorrencia},
    {147, 152, R::Vencimento},        {153, 165, R::ValorDocumento},    {215, 227, R::ValorIOF},
    {228, 240, R::ValorAbatimento},   {241, 253, R::ValorDesconto},     {254, 266, R::ValorRecebido},
    {267, 279, R::ValorMoraJuros},    {280, 292, R::ValorOutrosCreditos}, {107, 108, R::Carteira},
    {182, 188, R::ValorDespesaCobranca}, {189, 201, R::ValorOutrasDespesas}, {176, 181, R::DataCredito},
};

// Whether occurrence `ocorrencia` of a detail carries a reason.
bool TemMotivoBB(int ocorrencia, bool sete, const TOpcoesRetorno400BB& opcoes) {
  // Occurrences 2 to 10 carry a reason in both layouts. Those from 85 on, where negativation is,
  // carry one only with the shorter agreement and when the options do not limit reasons to the
  // first range. Confere and LerDetalhe both ask here, so the line that is checked is the line
  // that is read.
  return (ocorrencia >= 2 && ocorrencia <= 10) || (!sete && !opcoes.motivosAte10 && ocorrencia >= 85);
}

}  // namespace

std::span<const TColunaRetorno400> TLeitorRetorno400BB::ColunasRetorno400() { return kRetorno400BB; }

// Settles fSete, on which the reading of every detail depends, so it must run before Detalhe,
// Confere and LerDetalhe. When the options allow it, the agreement is first taken from the file:
// 41-46 if that is not zero, otherwise 150-156. Only then can its length be measured.
void TLeitorRetorno400BB::LerHeader(TBancoClass& banco, std::string_view header) {
  TMotorBoleto& b = banco.BancoBoleto().MotorBoleto();
  TCedente& c = b.Cedente();
  if (fOpcoes.convenioDoArquivo && b.LeCedenteRetorno)
    c.Convenio = NumeroColuna(header, 41, 46) != 0 ? std::string(Apara(Coluna(header, 41, 46)))
                                                   : std::string(Apara(Coluna(header, 150, 156)));
  fSete = Apara(c.Convenio).size() >= 7;
  banco.TamanhoMaximoNossoNum = fSete ? 20 : 11;
  const std::string nome(Apara(TextoColuna(header, 47, 76)));
  const std::string agencia(Apara(Coluna(header, 27, 30)));
  const std::string conta(Apara(Coluna(header, 32, 39)));
  const std::string codigo(fSete ? Coluna(header, 150, 156) : Coluna(header, 41, 46));
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 101, 107));
  b.DataArquivo = DataColuna(header, 95, 100);
  // The agency and the account are passed for validation while the cedente still holds its own
  // values. After the block below they would be the file's.
  banco.ValidarDadosRetorno(agencia, conta);
  if (b.LeCedenteRetorno) {
    c.Nome = nome;
    c.SetAgencia(agencia);
    c.AgenciaDigito = std::string(Coluna(header, 31, 31));
    c.SetConta(conta);
    c.ContaDigito = std::string(Coluna(header, 40, 40));
    c.CodigoCedente = codigo;
    c.Convenio = codigo;
  }
}

bool TLeitorRetorno400BB::Detalhe(std::string_view linha) const {
  // Type 1 is accepted under either agreement, but type 7 only under one of seven, because its
  // columns are one place further on and would be misread with the other layout.
  return linha.starts_with('1') || (fSete && linha.starts_with('7'));
}

void TLeitorRetorno400BB::Confere(std::string_view linha, std::size_t numeroLinha) const {
  // Only the shorter layout is checked, at 81-82, and only where a reason is expected. The error
  // gives the line number and the text found, whereas LerDetalhe would read a reason that is not a
  // number as 0.
  if (fSete || !TemMotivoBB(static_cast<int>(NumeroColuna(linha, 109, 110)), fSete, fOpcoes)) return;
  const std::string motivo(Coluna(linha, 81, 82));
  if (!NumeroDoTexto(motivo))
    throw EBoletoException("Linha " + std::to_string(numeroLinha) + " do retorno: motivo \"" + motivo +
                               "\" não numérico nas colunas 81-82");
}

void TLeitorRetorno400BB::LerDetalhe(TBancoClass& banco, std::string_view linha, TTitulo& t) const {
  // An agreement of seven pushes the fields after it one column to the right, which is why 38-62
  // becomes 39-63.
  t.SeuNumero = fSete ? TextoColuna(linha, 39, 63) : TextoColuna(linha, 38, 62);
  const int ocorrencia = static_cast<int>(NumeroColuna(linha, 109, 110));
  if (ocorrencia == 5 || ocorrencia == 6 || ocorrencia == 7 || ocorrencia == 8 || ocorrencia == 15 ||
      ocorrencia == 46) {
    // The two layouts store the code differently: "05" with an agreement of seven, "5" with a
    // shorter one. Code that compares CodigoLiquidacao has to allow for both forms.
    t.CodigoLiquidacao = fSete ? std::string(Coluna(linha, 109, 110)) : std::to_string(ocorrencia);
    t.CodigoLiquidacaoDescricao = banco.TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo);
  }
  if (TemMotivoBB(ocorrencia, fSete, fOpcoes)) {
    const int de = fSete ? 87 : 81;
    const std::string motivo(Coluna(linha, de, de + 1));
    // The reason is stored as it stands in the file, while the description is looked up by its
    // number through the bank passed in, so a derived bank that overrides
    // CodMotivoRejeicaoToDescricao gives its own texts.
    t.MotivoRejeicaoComando.push_back(motivo);
    t.DescricaoMotivoRejeicaoComando.push_back(banco.CodMotivoRejeicaoToDescricao(
        t.OcorrenciaOriginal.Tipo, static_cast<int>(NumeroDoTexto(motivo).value_or(0))));
  }
  try {
    // With an agreement of seven the number fills 64-80, and its last ten digits at 71-80 are the
    // title's own. With a shorter one the field is 63-73: the bank's options, or a maximum of 11,
    // keep it whole, and otherwise only the last five digits are taken.
    if (fSete)
      t.SetNossoNumero(Coluna(linha, 71, 80));
    else
      t.SetNossoNumero(fOpcoes.nossoNumero63a73 || banco.CalcularTamMaximoNossoNumero(t.Carteira(), {}) == 11
                           ? Coluna(linha, 63, 73)
                           : Coluna(linha, 69, 73));
  } catch (const EBoletoException& e) {
    // The setter's error does not say where it arose, so it is thrown again with the line of the
    // return in front. The reading still stops at that title.
    throw EBoletoException("Linha " + std::to_string(banco.LinhaRetorno) + " do retorno: " + e.what());
  }
}

// fLeitor400 carries the layout found in this header to the three methods below, so the same
// object must read the header and the details of one file. Each new header sets the layout again.
void TBancoRetorno400BB::LerHeaderRetorno400(std::string_view header, std::string_view) {
  fLeitor400.LerHeader(*this, header);
}

bool TBancoRetorno400BB::DetalheRetorno400(std::string_view linha) const { return fLeitor400.Detalhe(linha); }

void TBancoRetorno400BB::ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const {
  fLeitor400.Confere(linha, numeroLinha);
}

void TBancoRetorno400BB::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& titulo) {
  fLeitor400.LerDetalhe(*this, linha, titulo);
}

// The name set here replaces the inherited one after the base constructor has run. It also reaches
// the CNAB 400 header, where it is written in capitals, and the error messages built with Nome.
TBancoPenseBank::TBancoPenseBank(TBancoBoleto& owner) : TBancoBrasil(owner) { Nome = "Pense Bank"; }

// Prints the agency and the account without check digits in every mode, where the base class does
// so only in API mode.
std::string TBancoPenseBank::MontarCampoCodigoCedente(const TTitulo&) { return CodigoCedenteSemDigitos(); }

}  // namespace qv::boleto
