/*
 * Gives the shared bank engine the rules of Sicredi (748): the composition of its nosso número,
 * the free field and barcode, both remittance layouts and the reading of both returns. Most of the
 * layouts are constant column tables which the constructor hands to the base class; a column
 * marked DoBanco is answered by CampoDetalhe400, which passes the CNAB 240 ids on to
 * CampoSegmento240. For a CNAB 400 title PreparaDetalhe400 has to run first, since it stores the
 * nosso número and the protest and negativation blocks that the detail's columns and the records
 * after it reuse. The return readers write into the same account object the remittance uses, and
 * they word each reason by the occurrence already set in the title.
 */
#include "bankslips/bancos/BancoSicredi.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "platform/data/DateTime.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// A layout other than c240 is treated as CNAB 400 wherever this test decides.
bool C240(const TMotorBoleto& b) { return b.LayoutRemessa == TLayoutRemessa::c240; }


// Each row holds the kind, its CNAB 400 code and its CNAB 240 code: cancelling a protest with
// write-off is "18" in the first layout and "10" in the second. An empty text marks a kind for
// which CNAB 400 has no code of its own, such as granting a discount.
constexpr TLinhaRemessa kMovimentos[] = {
    {T::toRemessaBaixar, "02", "02"},
    {T::toRemessaConcederAbatimento, "04", "04"},
    {T::toRemessaCancelarAbatimento, "05", "05"},
    {T::toRemessaAlterarVencimento, "06", "06"},
    {T::toRemessaConcederDesconto, "", "07"},
    {T::toRemessaCancelarDesconto, "", "08"},
    {T::toRemessaProtestar, "09", "09"},
    {T::toRemessaCancelarInstrucaoProtestoBaixa, "18", "10"},
    {T::toRemessaCancelarInstrucaoProtesto, "19", "11"},
    {T::toRemessaAlterarJurosMora, "", "12"},
    {T::toRemessaDispensarJuros, "", "13"},
    {T::toRemessaAlterarDesconto, "", "16"},
    {T::toRemessaNaoConcederDesconto, "", "17"},
    {T::toRemessaOutrasOcorrencias, "31", "31"},
    {T::toRemessaNegativacaoSerasa, "45", "45"},
    {T::toRemessaExcluirNegativacaoSerasa, "75", "75"},
    {T::toRemessaExcluirNegativacaoSerasaBaixar, "76", "76"},
};

// The caller states the layout: the CNAB 400 fields pass false and MovimentoSegmentos240 passes
// true, so the answer does not depend on the component's LayoutRemessa.
std::string Movimento(TTipoOcorrencia tipo, bool c240) { return CodigoDaRemessa(kMovimentos, tipo, c240); }

// The way back from a number to a kind, handed to the base class as MovimentosRemessa. Codes 18,
// 19 and 31 mirror the CNAB 400 column of kMovimentos; change both tables together, or a kind and
// its code stop converting in both directions.
constexpr auto kCodigosRemessa = MovimentosComuns(
    {
        {18, T::toRemessaCancelarInstrucaoProtestoBaixa},
        {19, T::toRemessaCancelarInstrucaoProtesto},
        {31, T::toRemessaOutrasOcorrencias},
    });

// The first list takes codes 25 and 26 with the kind and words all banks share; the second holds
// rows worded for this bank.
constexpr auto kOcorrencias240 = OcorrenciasComuns240(
    {25, 26},
    {
        {7, T::toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de desconto"},
        {8, T::toRetornoRecebimentoInstrucaoCancelarDesconto,
         "08-Confirmação do Recebimento do Cancelamento do desconto"},
        {24, T::toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
        {27, T::toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
        {36, T::toRetornoBaixaRejeitada, "36-Baixa Rejeitada"},
        {51, T::toRetornoTituloDDAReconhecidoPagador, "51-Título Dda Reconhecido Pelo Pagador"},
        {52, T::toRetornoTituloDDANaoReconhecidoPagador, "52-Título Dda não Reconhecido Pelo Pagador"},
        {91, T::toRetornoIntensaoPagamento, "07-Intenção de pagamento"},
    });

// The two layouts need separate tables because they give the same number to different events. Code
// 24 is a rejection for an irregular CEP here and a removal from the registry office in CNAB 240,
// while that removal is code 34 here.
constexpr auto kOcorrencias400 = OcorrenciasComuns240(
    {15, 27, 32},
    {
        {7, T::toRetornoIntensaoPagamento, "07-Intenção de pagamento"},
        {10, T::toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Cooperativa de Crédito"},
        {24, T::toRetornoEntradaRejeitaCEPIrregular, "24-Entrada Rejeitada Por CEP Irregular"},
        {29, T::toRetornoRejeicaoSacado, "29-Rejeição do Pagador"},
        {33, T::toRetornoAlteracaoDadosNovaEntrada, "33-Confirmação de Pedido de Alteração de Outros Dados"},
        {34, T::toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção em Carteira"},
        {35, T::toRetornoAceiteSacado, "35-Aceite do Pagador"},
    });

// The codes both layouts share, 02 and 03 as every bank words them; 10 reads in both layouts but only CNAB 400
// writes it back.
constexpr auto kOcorrenciasComuns = OcorrenciasComuns240(
    {2, 3},
    {
        {6, T::toRetornoLiquidado, "06-Liquidação"},
        {9, T::toRetornoBaixadoViaArquivo, "09-Baixa"},
        {12, T::toRetornoRecebimentoInstrucaoConcederAbatimento, "12-Confirmação do Recebimento Instrução de Abatimento"},
        {13, T::toRetornoRecebimentoInstrucaoCancelarAbatimento,
         "13-Confirmação do Recebimento Instrução de Cancelamento Abatimento"},
        {14, T::toRetornoRecebimentoInstrucaoAlterarVencimento,
         "14-Confirmação do Recebimento Instrução Alteração de Vencimento"},
        {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após Baixa ou Liquidação Título não Registrado"},
        {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação do Recebimento Instrução de Protesto"},
        {20, T::toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirmação do Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {23, T::toRetornoEntradaEmCartorio, "23-Entrada de Título em Cartório"},
        {28, T::toRetornoDebitoTarifas, "28-Débito de Tarifas Custas"},
        {30, T::toRetornoAlteracaoDadosRejeitados, "30-Alteração Rejeitada"},
        {78, T::toRetornoConfRecPedidoNegativacao, "78-Confirmação de Recebimento de Pedido de Negativação"},
        {79, T::toRetornoConfRecPedidoExclusaoNegativacao,
         "79-Confirmação de Recebimento de Pedido Exclusão de Negativação"},
        {80, T::toRetornoConfEntradaNegativacao, "80-Confirmação de Entrada de Negativação"},
        {81, T::toRetornoEntradaNegativacaoRejeitada, "81-Entrada de Negativação Rejeitada"},
        {82, T::toRetornoConfExclusaoNegativacao, "82-Confirmação de Exclusão de Negativação"},
        {83, T::toRetornoExclusaoNegativacaoRejeitada, "83-Exclusão de Negativação Rejeitada"},
        {84, T::toRetornoExcusaoNegativacaoOutrosMotivos, "84-Exclusão de Negativação por Outros Motivos"},
        {85, T::toRetornoOcorrenciaInfOutrosMotivos, "85-Ocorrência Informacional por Outros Motivos"},
    });
// Code 09 read back is an automatic write-off; the plain write-off is written as 09 too.
constexpr TLinhaOcorrencia kBaixadoSicredi[] = {{9, T::toRetornoBaixado, "09-Baixa"}};
// Read only: CNAB 240 writes kind 10 back as "02".
constexpr TLinhaOcorrencia kSoLeitura[] = {{10, T::toRetornoBaixadoInstAgencia, ""}};

// CNAB 240 reasons: the standard's words in the bank's style, its own rows read first.
constexpr TMotivoFebraban kRecusas240[] = {
    {1, "01 - Código do banco inválido"},
    {7, "07 - Agência/Conta/DV inválido"},
    {8, "08 - Nosso número inválido"},
    {9, "09 - Nosso número duplicado"},
    {63, "63 - Entrada para título já cadastrado"},
    {87, "87 - e-mail/SMS enviado"},
};
// Reasons that do not read as a number, searched by the trimmed code. One without a row gets an
// empty description, not "Outros motivos", so a new letter code shows no text until it is added
// here.
constexpr TLinhaMotivo kRecusas240Letras[] = {
    {"A1", "A1 - Rejeição da alteração do número controle do participante"},
    {"A2", "A2 - Rejeição da alteração dos dados do sacado"},
    {"A3", "A3 - Rejeição da alteração dos dados do sacador/avalista"},
    {"A4", "A4 - Sacado DDA"},
    {"A5", "A5 - Registro Rejeitado – Título já Liquidado"},
    {"A6", "A6 -  Código do Convenente Inválido ou Encerrado"},
    {"A7", "A7 -  Título já se encontra na situação Pretendida"},
    {"A8", "A8 -  Valor do Abatimento inválido para cancelamento"},
    {"P1", "P1 -  Confirmado COM QrCode"},
    {"P2", "P2 -  Confirmado SEM QrCode"},
    {"P3", "P3 -  Chave Inválida"},
    {"P6", "P6 -  txid em duplicidade/inválido"},
};
// The keys have two digits because the search pads the number first: reason 4 is looked up as
// "04". This table also answers for a write-off whose reason kBaixa240 lacks, so a write-off with
// 08 reads "08 - Em cartório".
constexpr TLinhaMotivo kLiquidacao240[] = {
    {"01", "01 - Por saldo"},
    {"02", "02 - Por conta"},
    {"03", "03 - Liquidação no guichê de caixa em dinheiro"},
    {"04", "04 - Compensação eletrônica"},
    {"05", "05 - Compensação convencional"},
    {"06", "06 - Por meio eletrônico"},
    {"07", "07 - Após feriado local"},
    {"08", "08 - Em cartório"},
    {"30", "30 - Liquidação no guichê de caixa em cheque"},
    {"31", "31 - Liquidação em banco correspondente"},
    {"61", "61 - Liquidação PIX "},
};
// Codes 09 to 15 do not overlap those of kLiquidacao240, so the search can try this table and then
// that one without one row hiding another.
constexpr TLinhaMotivo kBaixa240[] = {
    {"09", "09 - Comandada banco"},          {"10", "10 - Comandada cliente arquivo"},
    {"11", "11 - Comandada cliente online"}, {"12", "12 - Decurso prazo - cliente"},
    {"13", "13 - Decurso prazo - banco"},    {"14", "14 - Protestado"},
    {"15", "15 - Título excluído"},
};
// Numbers are searched padded to two digits, and letter codes such as "S4" as they were read.
// Numbers 07 and 14 to 16 have no row, so 07 is described as "07 - Outros motivos".
constexpr TLinhaMotivo kTarifas240[] = {
    {"01", "01 - Tarifa de extrato de posição"},
    {"02", "02 - Tarifa de manutenção de título vencido"},
    {"03", "03 - Tarifa de sustação"},
    {"04", "04 - Tarifa de protesto"},
    {"05", "05 - Tarifa de outras instruções"},
    {"06", "06 - Tarifa de outras ocorrências"},
    {"08", "08 - Custas de protesto"},
    {"09", "09 - Custas de sustação de protesto"},
    {"10", "10 - Custas de cartório distribuidor"},
    {"11", "11 - Custas de edital"},
    {"12", "12 - Tarifa sobre devolução de título vencido"},
    {"13", "13 - Tarifa sobre registro cobrada na baixa/liquidação"},
    {"17", "17 - Tarifa sobre prorrogação de vencimento"},
    {"18", "18 - Tarifa sobre alteração de abatimento/desconto"},
    {"19", "19 - Tarifa sobre arquivo mensal (Em ser)"},
    {"20", "20 - Tarifa sobre emissão de bloqueto pré-emitido pelo banco"},
    {"S4", "S4 - Tarifa de Inclusão Negativação"},
    {"S5", "S5 - Tarifa de Exclusão Negativação"},
};

// CNAB 400 reasons the bank words, by the occurrence they explain.
constexpr TLinhaMotivo kLiquidado400[] = {
    {"00", "00-Ocorrência aceita, liquidação normal"},
    {"A8", "A8-Recebimento da liquidação fora da rede Sicredi - via compensação eletrônica"},
    {"C6", "C6-Título já Liquidado"},
    {"X0", "X0-Pago com cheque"},
    {"X1", "X1-Regularização centralizadora - Rede Sicredi"},
    {"X6", "X6-Pago com cheque - bloqueado 24 horas"},
    {"X7", "X7-Pago com cheque - bloqueado 48 horas"},
    {"X8", "X8-Pago com cheque - bloqueado 72 horas"},
    {"X9", "X9-Pago com cheque - bloqueado 96 horas"},
    {"XA", "XA-Pago com cheque - bloqueado 120 horas"},
    {"XB", "XB-Pago com cheque - bloqueado 144 horas"},
};
// Code "00" says no more than that the occurrence was accepted, so its words depend on the
// occurrence. That is why the CNAB 400 reasons are split into small tables: one shared "00" row
// could not tell a cancelled rebate from a granted one.
constexpr TLinhaMotivo kAbatimentoCancelado400[] = {{"00", "00-Ocorrência aceita, abatimento cancelado"}};
constexpr TLinhaMotivo kAbatimentoConcedido400[] = {{"00", "00-Ocorrência aceita, abatimento concedido"}};
constexpr TLinhaMotivo kNovaEntrada400[] = {{"H4", "H4-Alteração de Carteira"}};
constexpr TLinhaMotivo kAlteracaoRejeitada400[] = {{"C5", "C5-Título rejeitado pela centralizadora"},
                                                   {"C6", "C6-Título já liquidado"},
                                                   {"C7", "C7-Título já baixado"}};
constexpr TLinhaMotivo kBaixadoAgencia400[] = {{"00", "00-Ocorrência aceita, baixado cfe. instruções na agência"},
                                               {"14", "14-Título protestado"}};
constexpr TLinhaMotivo kBaixadoArquivo400[] = {{"00", "00-Ocorrência aceita, baixado automaticamente via arquivo"}};
// The doubled backslashes are C++ escapes; the text itself has single ones.
constexpr TLinhaMotivo kBaixaRejeitada400[] = {{"A1", "A1-Praça do sacado não cadastrada"},
                                               {"C5", "C5-Título rejeitado pela centralizadora"},
                                               {"C6", "C6-Título já liquidado"},
                                               {"C7", "C7-Título já baixado"},
                                               {"00", "00-Ocorrência aceita, baixa rejeitada"},
                                               {"07", "07-Agência\\Conta\\dígito inválidos"},
                                               {"40", "40-Título com ordem de protesto emitida"}};
constexpr TLinhaMotivo kTarifas400[] = {{"F5", "F5-Tarifa de entrada na rede SICREDI"},
                                        {"B2", "B2-Não implementado"},
                                        {"S4", "S4-Tarifa de inclusão negativação"},
                                        {"S5", "S5-Tarifa de exclusão negativação"},
                                        {"08", "08-Tarifa de custas de protesto"}};
constexpr TLinhaMotivo kCartorio400[] = {{"G2", "G2-Título aceito: sem a assinatura do sacado"}};
constexpr TLinhaMotivo kCep400[] = {{"48", "48-CEP irregular"}};
constexpr TLinhaMotivo kInstrucaoRejeitada400[] = {
    {"L6", "L6-Tipo de comando de instrução inválida para beneficiário pessoa física."}};
constexpr TLinhaMotivo kAposBaixa400[] = {{"00", "00-Ocorrência aceita, liquidação após baixa"}};
constexpr TLinhaMotivo kLiquidadoCartorio400[] = {{"00", "00-Ocorrência aceita, liquidação em cartório"}};
constexpr TLinhaMotivo kSacado400[] = {{"M2", "M2-Não reconhecimento da dívida pelo sacado"}};
// One-letter keys match because the code is trimmed before the search. Occurrence 19, which maps
// to this kind, does not go through the loop that reads two-character reasons in
// LerDetalheRetorno400.
constexpr TLinhaMotivo kProtestar400[] = {{"A", "A-Aceito"}, {"D", "D-Desprezado"}};
constexpr TLinhaMotivo kSustar400[] = {{"00", "00-Ocorrência aceita, sustação de protesto"}};
constexpr TLinhaMotivo kConfirmado400[] = {{"00", "00-Ocorrência aceita, entrada confirmada"}};
constexpr TLinhaMotivo kRecusado400[] = {{"D9", "D9-Registro mensagem para título não cadastrado"},
                                         {"44", "44-Agência cedente não prevista"}};
constexpr TLinhaMotivo kVencimento400[] = {{"00", "00-Ocorrência aceita, vencimento alterado"}};
constexpr TLinhaMotivo kNegativacaoRejeitada400[] = {{"S1", "S1 – Rejeitado pela empresa de negativação parceira."}};
constexpr TLinhaMotivo kExclusaoNegativacao400[] = {{"N1", "N1-Decurso de Prazo"},
                                                    {"N2", "N2-Determinação Judicial"},
                                                    {"N3", "N3-Solicitação de Empresa Conveniada"},
                                                    {"N4", "N4-Devolução de Comunicado pelos Correios"},
                                                    {"N5", "N5-Diversos"}};
constexpr TLinhaMotivo kInformacional400[] = {{"N4", "N4-Devolução de Comunicado pelos Correios"},
                                              {"N5", "N5-Diversos"}};
constexpr TLinhaMotivo kIntencao400[] = {
    {"H5", "H5-Recebimento de liquidação fora da rede Sicredi - VLB Inferior - Via compensação"}};

// Ties each reason table to the occurrences it explains; the two negativation rejections share
// one. Being listed also changes the fallback: an unknown code of a listed kind usually reads
// "Outros Motivos", while a kind without a row here reads "Motivos não identificados" for every
// code.
constexpr TGrupoMotivos kMotivos400[] = {
    {{T::toRetornoLiquidado}, kLiquidado400},
    {{T::toRetornoAbatimentoCancelado}, kAbatimentoCancelado400},
    {{T::toRetornoAbatimentoConcedido}, kAbatimentoConcedido400},
    {{T::toRetornoAlteracaoDadosNovaEntrada}, kNovaEntrada400},
    {{T::toRetornoAlteracaoDadosRejeitados}, kAlteracaoRejeitada400},
    {{T::toRetornoBaixadoInstAgencia}, kBaixadoAgencia400},
    {{T::toRetornoBaixadoViaArquivo}, kBaixadoArquivo400},
    {{T::toRetornoBaixaRejeitada}, kBaixaRejeitada400},
    {{T::toRetornoDebitoTarifas}, kTarifas400},
    {{T::toRetornoEntradaEmCartorio}, kCartorio400},
    {{T::toRetornoEntradaRejeitaCEPIrregular}, kCep400},
    {{T::toRetornoInstrucaoRejeitada}, kInstrucaoRejeitada400},
    {{T::toRetornoLiquidadoAposBaixaOuNaoRegistro}, kAposBaixa400},
    {{T::toRetornoLiquidadoEmCartorio}, kLiquidadoCartorio400},
    {{T::toRetornoOcorrenciasDoSacado}, kSacado400},
    {{T::toRetornoRecebimentoInstrucaoProtestar}, kProtestar400},
    {{T::toRetornoRecebimentoInstrucaoSustarProtesto}, kSustar400},
    {{T::toRetornoRegistroConfirmado}, kConfirmado400},
    {{T::toRetornoRegistroRecusado}, kRecusado400},
    {{T::toRetornoVencimentoAlterado}, kVencimento400},
    {{T::toRetornoEntradaNegativacaoRejeitada, T::toRetornoExclusaoNegativacaoRejeitada}, kNegativacaoRejeitada400},
    {{T::toRetornoExcusaoNegativacaoOutrosMotivos}, kExclusaoNegativacao400},
    {{T::toRetornoOcorrenciaInfOutrosMotivos}, kInformacional400},
    {{T::toRetornoIntensaoPagamento}, kIntencao400},
};

using Especie = TLinhaEspecie;
// Species to letter, for the CNAB 400 detail. PreparaDetalhe400 falls back to "A", so a species
// without a row goes out with the letter of DMI.
constexpr Especie kLetras400[] = {{"DMI", "A"}, {"DR", "B"}, {"NP", "C"}, {"NR", "D"}, {"NS", "E"},
                                  {"RC", "G"},  {"LC", "H"}, {"ND", "I"}, {"DSI", "J"}, {"OS", "K"}};
// Species to number, for segment P. The two remittance layouts do not know the same species: NPR
// and BP exist only here, and NR and OS, which have a CNAB 400 letter, go out as "99".
constexpr Especie kEspecies240[] = {{"DMI", "03"}, {"DSI", "05"}, {"DR", "06"}, {"LC", "07"},
                                    {"NP", "12"},  {"NPR", "13"}, {"NS", "16"}, {"RC", "17"},
                                    {"ND", "19"},  {"BP", "32"}};
// The mirror of kLetras400, with the letter first because the search goes by the first text of the
// row. A species added to one table needs its row in the other, or a title sent with the letter
// does not read back as the same species.
constexpr Especie kLetrasRetorno[] = {{"K", "OS"}, {"A", "DMI"}, {"B", "DR"}, {"C", "NP"}, {"D", "NR"},
                                      {"E", "NS"}, {"G", "RC"},  {"H", "LC"}, {"I", "ND"}, {"J", "DSI"}};

// Protest or negativation three days or more after the due date: "06" and the days.
std::string Instrucao06(const TTitulo& titulo, Date data, const char* campo, const std::string& id) {
  // The third day itself counts. For a title due on the 10th, a date on the 12th gives "0000" and
  // one on the 13th gives "0603".
  if (data.IsZero() || titulo.Vencimento().AddDias(3) > data) return "0000";
  const int dias = data.Serial() - titulo.Vencimento().Serial();
  // The whole block has to fit the four columns of the detail. 99 days give "0699"; 100 would give
  // five characters, so the title is refused with the field and the title named in the message.
  if (dias > 99)
    throw EBoletoException(std::string(campo) + " não cabe em 2 dígitos no título " + id + ": " +
                               std::to_string(dias));
  return "06" + ZerosAEsquerda(std::to_string(dias), 2);
}

// Restores the bank's nosso-número length when a read ends, also when it fails.
struct TamanhoNossoNumero {
  TBancoClass& banco;
  ~TamanhoNossoNumero() { banco.TamanhoMaximoNossoNum = 5; }
};

// The detail's register: "A" for modality 1 (or none), "C" for any other.
bool RegistroA400(const TCedente& c) { return NumeroDoTexto(c.Modalidade).value_or(1) == 1; }

// Parts joined by commas.
std::string Juntos(std::initializer_list<std::string> partes) {
  // A comma is put in once something has been written, so empty parts at the start leave no trace
  // and a later empty part still leaves its comma: "Rua A", "" and "Centro" give "Rua A,,Centro".
  std::string r;
  for (const auto& p : partes) r += (r.empty() ? "" : ",") + p;
  return r;
}

// The fields of the detail record only Sicredi's layout says.
enum class CampoSicredi {
  // These are ids, not column positions: each ties a DoBanco column of the tables below to its
  // case in CampoDetalhe400 or CampoSegmento240. CampoDetalhe400 sends ids from 100 up to the CNAB
  // 240 method, so a new CNAB 400 field must stay below 100.
  Carne = 1, Pix, TipoDesconto, CodigoMora, NossoNumero, DataArquivo, Complemento, ImpressaoBanco, Emissao, Parcela,
  TotalParcelas, Movimento, Especie, Aceite, Protesto, Negativacao, Pagador, Nome, EnderecoCidade, Endereco,
  Avalista, Cidade,
  // CNAB 240: the nosso número as printed by its digits in 20; the issue's code; the species; the interest's
  // date; the protest's or negativation's code and days; the second and third discounts' dates where they have
  // an amount; the Pix key and the transaction id.
  NossoNumero240 = 100, Emissao240, Especie240, DataJuros240, Protesto240, DiasProtesto240, DataDesconto2240,
  DataDesconto3240, ChavePix240, TxId240
};
// The column tables and CampoDetalhe400 carry the id as a plain int, and a scoped enum does not
// convert by itself; the unary plus keeps the rows short.
constexpr int operator+(CampoSicredi c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;
// Sicredi's CNAB 240 segments P, Q (the names without accents) and R, and Y for the Pix key (movement 01,
// its case kept).
constexpr TColunaDetalhe400 kSegmentoPSicredi[] = {
    {18, 22, D::Agencia, F::Zeros},
    {23, 23, D::Brancos},
    {24, 35, D::Conta, F::Zeros},
    {36, 36, D::ContaDigito, F::Zeros},
    {37, 37, D::Brancos},
    {38, 57, D::DoBanco, F::Texto, {}, +CampoSicredi::NossoNumero240},
    {58, 59, D::Constante, F::Texto, "11"},
    {60, 60, D::TipoDocumentoCedente},
    {61, 62, D::DoBanco, F::Texto, {}, +CampoSicredi::Emissao240},
    {63, 77, D::NumeroDocumento},
    {78, 85, D::Vencimento},
    {86, 100, D::ValorDocumento},
    {101, 105, D::Constante, F::Texto, "00000"},
    {106, 106, D::Brancos},
    {107, 108, D::DoBanco, F::Zeros, {}, +CampoSicredi::Especie240},
    {109, 109, D::Aceite},
    {110, 117, D::DataDocumento},
    {118, 118, D::CodigoMoraJuros},
    {119, 126, D::DoBanco, F::Texto, {}, +CampoSicredi::DataJuros240},
    {127, 141, D::ValorMoraJuros},
    {142, 142, D::TipoDesconto1},
    {143, 150, D::DataDesconto},
    {151, 165, D::ValorDesconto},
    {166, 180, D::ValorIOF},
    {181, 195, D::ValorAbatimento},
    {196, 220, D::SeuNumero},
    {221, 221, D::DoBanco, F::Texto, {}, +CampoSicredi::Protesto240},
    {222, 223, D::DoBanco, F::Numero, "DiasDeProtesto", +CampoSicredi::DiasProtesto240},
    {224, 229, D::Constante, F::Texto, "100009"},
    {230, 239, D::Zeros},
    {240, 240, D::Brancos},
};
// As in the other segment tables, the rows start at column 18 and run to 240 without a gap, so a
// width changed in one row has to be made up in its neighbours. The CEP is split into its first
// five digits and its last three.
constexpr TColunaDetalhe400 kSegmentoQSicredi[] = {
    {18, 18, D::TipoPessoaSacadoOuOutro},
    {19, 33, D::SacadoCNPJCPF, F::Zeros},
    {34, 73, D::SacadoNome, F::Texto},
    {74, 113, D::SacadoLogradouroVirgulaNumero},
    {114, 128, D::SacadoBairro, F::Texto},
    {129, 133, D::SacadoCEP8Prefixo},
    {134, 136, D::SacadoCEP8Sufixo},
    {137, 151, D::SacadoCidade, F::Texto},
    {152, 153, D::SacadoUF, F::Direita},
    {154, 154, D::TipoPessoaAvalista},
    {155, 169, D::AvalistaCNPJCPF, F::Zeros},
    {170, 209, D::AvalistaNome, F::Texto},
    {210, 212, D::Constante, F::Texto, "000"},
    {213, 240, D::Brancos},
};
// The dates of the second and third discounts are asked of CampoSegmento240 because they depend on
// the amount: a discount of zero sends "00000000" even if the title still holds a date for it.
constexpr TColunaDetalhe400 kSegmentoRSicredi[] = {
    {18, 18, D::TipoDesconto2},
    {19, 26, D::DoBanco, F::Texto, {}, +CampoSicredi::DataDesconto2240},
    {27, 41, D::ValorDesconto2OuZero},
    {42, 42, D::TipoDesconto3},
    {43, 50, D::DoBanco, F::Texto, {}, +CampoSicredi::DataDesconto3240},
    {51, 65, D::ValorDesconto3OuZero},
    {66, 66, D::Constante, F::Texto, "2"},
    {67, 74, D::DataMulta},
    {75, 89, D::PercentualMultaSeHouver},
    {90, 199, D::Brancos},
    {200, 228, D::Zeros},
    {229, 230, D::Brancos},
    {231, 231, D::Constante, F::Texto, "0"},
    {232, 240, D::Brancos},
};
// The txid has 35 columns and the key 77, both in the Caixa form. LerOutroSegmento240 reads the
// same two ranges, 82-158 and 159-193, from a return's segment Y, where the first holds the Pix
// code's address instead of the key.
constexpr TColunaDetalhe400 kSegmentoYSicredi[] = {
    {18, 19, D::Constante, F::Texto, "04"},
    {20, 81, D::Brancos},
    {82, 158, D::DoBanco, F::Caixa, {}, +CampoSicredi::ChavePix240},
    {159, 193, D::DoBanco, F::Caixa, {}, +CampoSicredi::TxId240},
    {194, 240, D::Brancos},
};
// P, Q and R have no condition. Y is marked DoBanco, so SegmentoDoTitulo240 is asked about it, and
// that method looks for a Pix key in the account.
constexpr TSegmento240 kSegmentosSicredi[] = {
    {'P', kSegmentoPSicredi},
    {'Q', kSegmentoQSicredi},
    {'R', kSegmentoRSicredi},
    {'Y', kSegmentoYSicredi, TQuandoSegmento240::DoBanco, "01"},
};

// The detail is cut into blocks so that registers A and C can share those in which they agree;
// names ending in A or C are the blocks that differ. Joined, they must cover columns 1 to 400 in
// order.
constexpr TColunaDetalhe400 kInicioSicredi[] = {{1, 1, D::Constante, F::Texto, "1"}};
constexpr TColunaDetalhe400 kRegistroA[] = {
    {2, 2, D::Constante, F::Texto, "A"},
    {3, 3, D::Constante, F::Texto, "A"},
};
constexpr TColunaDetalhe400 kRegistroC[] = {
    {2, 2, D::Constante, F::Texto, "C"},
    {3, 3, D::Brancos},
};
// The nosso número fits its nine columns exactly: two digits of year, one of generation, five of
// number and the check digit. A slip the bank has yet to number has an empty text here and leaves
// the zero-filled column to say so.
constexpr TColunaDetalhe400 kCobrancaSicredi[] = {
    {4, 4, D::DoBanco, F::Texto, {}, +CampoSicredi::Carne},
    {5, 5, D::Brancos},
    {6, 6, D::DoBanco, F::Texto, {}, +CampoSicredi::Pix},
    {7, 16, D::Brancos},
    {17, 17, D::Constante, F::Texto, "A"},
    {18, 18, D::DoBanco, F::Texto, {}, +CampoSicredi::TipoDesconto},
    {19, 19, D::DoBanco, F::Texto, {}, +CampoSicredi::CodigoMora},
    {20, 47, D::Brancos},
    {48, 56, D::DoBanco, F::Zeros, {}, +CampoSicredi::NossoNumero},
};
// Only register A has room for the file's date, the letter that tells which data movement 31
// changes, and the issuer.
constexpr TColunaDetalhe400 kEmissaoA[] = {
    {57, 62, D::Brancos},
    {63, 70, D::DoBanco, F::Texto, {}, +CampoSicredi::DataArquivo},
    {71, 71, D::DoBanco, F::Texto, {}, +CampoSicredi::Complemento},
    {72, 72, D::DoBanco, F::Texto, {}, +CampoSicredi::ImpressaoBanco},
    {73, 73, D::Brancos},
    {74, 74, D::DoBanco, F::Texto, {}, +CampoSicredi::Emissao},
};
// Of the fields kEmissaoA takes from the title and the account, register C keeps the one at 72,
// which tells whether the bank prints the slip.
constexpr TColunaDetalhe400 kEmissaoC[] = {
    {57, 57, D::Brancos},
    {58, 58, D::Constante, F::Texto, "B"},
    {59, 71, D::Brancos},
    {72, 72, D::DoBanco, F::Texto, {}, +CampoSicredi::ImpressaoBanco},
    {73, 74, D::Brancos},
};
// The seu número has ten columns here, the same width the records written by
// RegistrosAposDetalhe400 give it. The two instalment fields stay blank unless the title is
// printed as a carnê.
constexpr TColunaDetalhe400 kTituloSicredi[] = {
    {75, 76, D::DoBanco, F::Texto, {}, +CampoSicredi::Parcela},
    {77, 78, D::DoBanco, F::Texto, {}, +CampoSicredi::TotalParcelas},
    {79, 82, D::Brancos},
    {83, 92, D::ValorDescontoAntDia},
    {93, 96, D::PercentualMulta},
    {97, 108, D::Brancos},
    {109, 110, D::DoBanco, F::Texto, {}, +CampoSicredi::Movimento},
    {111, 120, D::SeuNumeroOuDocumento},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 148, D::Brancos},
    {149, 149, D::DoBanco, F::Texto, {}, +CampoSicredi::Especie},
};
// Columns 157-160 receive the block PreparaDetalhe400 stored: "06" and the days, or "0000".
constexpr TColunaDetalhe400 kAceiteA[] = {
    {150, 150, D::DoBanco, F::Texto, {}, +CampoSicredi::Aceite},
    {151, 156, D::DataDocumento},
    {157, 160, D::DoBanco, F::Texto, {}, +CampoSicredi::Protesto},
};
// Register C sends no acceptance and no protest. PreparaDetalhe400 still works out the protest and
// negativation days for it, so a term above 99 days is refused in both registers.
constexpr TColunaDetalhe400 kAceiteC[] = {
    {150, 150, D::Brancos},
    {151, 156, D::DataDocumento},
    {157, 160, D::Brancos},
};
// The date kind used here counts dates from 2000 on, the same limit that record 7 applies to the
// second discount.
constexpr TColunaDetalhe400 kJurosSicredi[] = {
    {161, 173, D::ValorMoraJuros},
    {174, 179, D::DataDescontoDesde2000},
    {180, 192, D::ValorDesconto},
};
constexpr TColunaDetalhe400 kNegativacaoA[] = {
    {193, 196, D::DoBanco, F::Texto, {}, +CampoSicredi::Negativacao},
    {197, 205, D::Constante, F::Texto, "000000000"},
    {206, 218, D::ValorAbatimento},
    {219, 219, D::DoBanco, F::Texto, {}, +CampoSicredi::Pagador},
    {220, 220, D::Constante, F::Texto, "0"},
};
// Register C carries neither negativation nor rebate: 206-218 go as zeros whatever ValorAbatimento
// the title holds.
constexpr TColunaDetalhe400 kNegativacaoC[] = {
    {193, 196, D::Brancos},
    {197, 205, D::Constante, F::Texto, "000000000"},
    {206, 218, D::Zeros},
    {219, 219, D::DoBanco, F::Texto, {}, +CampoSicredi::Pagador},
    {220, 220, D::Brancos},
};
constexpr TColunaDetalhe400 kPagadorSicredi[] = {
    {221, 234, D::SacadoCNPJCPF, F::Zeros},
    {235, 274, D::DoBanco, F::Abreviado, "Nome do pagador", +CampoSicredi::Nome},
};
// Register A has no columns for the payer's city and state, so both are joined to the address.
// Register C leaves them out of the address because kFimC gives them their own columns.
constexpr TColunaDetalhe400 kEnderecoA[] = {
    {275, 314, D::DoBanco, F::Abreviado, "Endereço do pagador", +CampoSicredi::EnderecoCidade}};
constexpr TColunaDetalhe400 kEnderecoC[] = {
    {275, 314, D::DoBanco, F::Abreviado, "Endereço do pagador", +CampoSicredi::Endereco}};
constexpr TColunaDetalhe400 kCEPSicredi[] = {
    {315, 319, D::Constante, F::Texto, "00000"},
    {320, 325, D::Constante, F::Texto, "000000"},
    {326, 326, D::Brancos},
    {327, 334, D::SacadoCEPDigitos},
};
constexpr TColunaDetalhe400 kFimA[] = {
    {335, 339, D::Constante, F::Texto, "00000"},
    {340, 353, D::AvalistaCNPJCPF},
    {354, 394, D::DoBanco, F::Abreviado, "Avalista", +CampoSicredi::Avalista},
    {395, 400, D::Sequencia},
};
// Register C uses the guarantor's place for the payer's city and state. A guarantor with complete
// data still reaches the bank in record "6", which is written for both registers.
constexpr TColunaDetalhe400 kFimC[] = {
    {335, 359, D::DoBanco, F::Abreviado, "Cidade do pagador", +CampoSicredi::Cidade},
    {360, 361, D::SacadoUF},
    {362, 366, D::Constante, F::Texto, "00000"},
    {367, 394, D::Brancos},
    {395, 400, D::Sequencia},
};
// Register "A" (modality 1) and register "C".
constexpr auto kDetalheSicrediA =
    JuntaColunas400(kInicioSicredi, kRegistroA, kCobrancaSicredi, kEmissaoA, kTituloSicredi, kAceiteA, kJurosSicredi,
                    kNegativacaoA, kPagadorSicredi, kEnderecoA, kCEPSicredi, kFimA);
// The same sequence as register A with the C blocks in their places. The blocks are listed by
// ascending column; when one is replaced, the new one has to span the same columns.
constexpr auto kDetalheSicrediC =
    JuntaColunas400(kInicioSicredi, kRegistroC, kCobrancaSicredi, kEmissaoC, kTituloSicredi, kAceiteC, kJurosSicredi,
                    kNegativacaoC, kPagadorSicredi, kEnderecoC, kCEPSicredi, kFimC);

// The order of the tables matters for code 09, which appears twice: kOcorrenciasComuns gives it as
// toRetornoBaixadoViaArquivo and kBaixadoSicredi, placed after it, as toRetornoBaixado. The
// earlier row is the one a return reads, and the later one lets the plain write-off be written as
// 09 too.
constexpr TOcorrenciasRetorno kRetornoSicredi{
    .c240 = {.tabelas = {kOcorrencias240, kOcorrenciasComuns, kBaixadoSicredi}, .lidas = kSoLeitura},
    .c400 = {.tabelas = {kOcorrencias400, kOcorrenciasComuns, kBaixadoSicredi}, .lidas = kSoLeitura}};

using R = TCampoRetorno400;

// The detail of the CNAB 400 return: the wallet at 014 and the seu número, which is also the document number, at
// 117-126; the nosso número, the due date and the charges depend on the wallet.
constexpr TColunaRetorno400 kRetorno400Sicredi[] = {
    {14, 14, R::Carteira},           {117, 126, R::SeuNumero},        {117, 126, R::NumeroDocumento},
    {153, 165, R::ValorDocumento},   {228, 240, R::ValorAbatimento},  {241, 253, R::ValorDesconto},
    {254, 266, R::ValorRecebido},    {267, 279, R::ValorMoraJuros},   {280, 292, R::ValorOutrosCreditos},
    {109, 110, R::Ocorrencia},       {111, 116, R::DataOcorrencia},
};

}  // namespace

namespace {

using R = TCampoRetorno400;

using HSic = TDadoHeader240;
using FSic = TFormaColuna;

// Sicredi's file header: no agreement and no agency digit, the account's digit ("0" when none), "SICREDI" and
// density 01600.
constexpr TColunaHeader240 kHeaderArquivo240Sicredi[] = {
    {1, 3, HSic::Banco},        {4, 7, HSic::Constante, FSic::Texto, "0000"}, {8, 8, HSic::Constante, FSic::Texto, "0"},
    {9, 17, HSic::Brancos},     {18, 18, HSic::TipoInscricaoOutros},   {19, 32, HSic::CNPJCPF, FSic::Zeros},
    {33, 52, HSic::Brancos},    {53, 57, HSic::AgenciaSoDigitos, FSic::Zeros}, {58, 58, HSic::Brancos},
    {59, 70, HSic::ContaSoDigitos, FSic::Zeros}, {71, 71, HSic::ContaDigitoOuZero}, {72, 72, HSic::DigitoAgenciaConta},
    {73, 102, HSic::NomeCedente}, {103, 132, HSic::Texto, FSic::Texto, "SICREDI"}, {133, 142, HSic::Brancos},
    {143, 143, HSic::Constante, FSic::Texto, "1"}, {144, 151, HSic::DataArquivo}, {152, 157, HSic::Hora},
    {158, 163, HSic::NumeroRemessa}, {164, 166, HSic::VersaoArquivo},
    {167, 171, HSic::Constante, FSic::Texto, "01600"}, {172, 240, HSic::Brancos},
};
// And its lot header: the account's digit as stored.
constexpr TColunaHeader240 kHeaderLote240Sicredi[] = {
    {1, 3, HSic::Banco},        {4, 7, HSic::Constante, FSic::Texto, "0001"}, {8, 8, HSic::Constante, FSic::Texto, "1"},
    {9, 9, HSic::Constante, FSic::Texto, "R"}, {10, 11, HSic::Constante, FSic::Texto, "01"}, {12, 13, HSic::Brancos},
    {14, 16, HSic::VersaoLote}, {17, 17, HSic::Brancos},               {18, 18, HSic::TipoInscricaoOutros},
    {19, 33, HSic::CNPJCPF, FSic::Zeros}, {34, 53, HSic::Brancos},     {54, 58, HSic::AgenciaSoDigitos, FSic::Zeros},
    {59, 59, HSic::Brancos},    {60, 71, HSic::ContaSoDigitos, FSic::Zeros}, {72, 72, HSic::ContaDigito},
    {73, 73, HSic::DigitoAgenciaConta}, {74, 103, HSic::NomeCedente}, {104, 183, HSic::Brancos},
    {184, 191, HSic::NumeroRemessa}, {192, 199, HSic::DataArquivo},
    {200, 207, HSic::Constante, FSic::Texto, "00000000"}, {208, 240, HSic::Brancos},
};

// Sicredi's segment T as FEBRABAN lays it out; the nosso número is read by the bank.
constexpr TColunaRetorno400 kSegmentoT240Sicredi[] = {
    {59, 73, R::NumeroDocumento}, {106, 130, R::SeuNumero},      {58, 58, R::Carteira},
    {74, 81, R::Vencimento},      {82, 96, R::ValorDocumento},   {199, 213, R::ValorDespesaCobranca},
    {16, 17, R::Ocorrencia},
};

}  // namespace

namespace {
// Sicredi's header dates its file year first, in eight columns.
constexpr TDesvioLeiaute kDesviosSicredi[] = {
    {400, 'H', "Data da Gravação do Arquivo", 95, 102, "Sicredi, Manual CNAB 400, Registro Header: data de gravação do arquivo (095-102, AAAAMMDD)", "aaaammdd"},
};
}  // namespace

// Only settings are made here. A table changed above takes effect through these assignments, so
// the columns and the sizes below have to agree with each other.
DAZUvEvariZidarar::DAZUvEvariZidarar(TBancoBoleto& owner) : TBancoClass(owner) {
  DesviosLeiaute = kDesviosSicredi;
  ColunasHeaderArquivo240 = kHeaderArquivo240Sicredi;
  ColunasHeaderLote240 = kHeaderLote240Sicredi;
  ColunasSegmentoT240 = kSegmentoT240Sicredi;
  ColunasSegmentoU240 = kSegmentoU240Febraban;
  SegmentoUAposT240 = true;
  // The return's nosso número takes up to 9 digits; the reading leaves the bank's 5.
  TamanhoNossoNumeroRetorno240 = 9;
  TamanhoNossoNumeroAposRetorno240 = 5;
  ColunasRetorno400 = kRetorno400Sicredi;
  // A return gives the nosso número with all nine of its digits, the check digit among them.
  TamanhoNossoNumeroRetorno400 = 9;
  // The address of the table is kept, so it has to be an object that lives as long as the program,
  // as the constant above does.
  OcorrenciasRetorno = &kRetornoSicredi;
  MovimentosRemessa = kCodigosRemessa;
  Digito = 10;
  // This name also ends the sentence of GetLocalPagamento and, in capitals, the error of
  // ArquivoDeOutroBanco240, so changing it changes both texts.
  Nome = "Sicredi";
  Numero = 748;
  // Counts only the sequence number, without the year, the generation digit and the check digit.
  // TamanhoNossoNumeroAposRetorno240 has to hold the same 5, or titles numbered after a CNAB 240
  // return was read would follow another width.
  TamanhoMaximoNossoNum = 5;
  TamanhoAgencia = 4;
  TamanhoConta = 5;
  TamanhoCarteira = 1;
  // Both layouts share this list. The digits do not reach a CNAB 400 detail, because
  // PreparaDetalhe400 replaces a code other than "A" or "B" with "A".
  CodigosMoraAceitos = "AB0123";
  CodigosGeracaoAceitos = "023456789";
  LayoutVersaoArquivo = 81;
  LayoutVersaoLote = 40;
  SegmentosRemessa240 = kSegmentosSicredi;
}

std::string DAZUvEvariZidarar::GetLocalPagamento() const {
  return "Pagável preferencialmente nas cooperativas de crédito do " + Nome;
}

// Joins the year, the generation digit and the last five characters of the number, without the
// check digit. A document of 2024 with generation "2" and number 00015 gives "24200015". When the
// bank issues the slip and the generation code has three characters, such as "231", the year "23"
// and the digit "1" come from that code and the document's date is not used.
std::string DAZUvEvariZidarar::ComposicaoNossoNumero(const TTitulo& titulo) const {
  const std::string& geracao = titulo.CodigoGeracao();
  const bool doBanco = Cedente().ResponEmissao == TResponEmissao::tbBancoEmite && geracao.size() == 3;
  const std::string ano = doBanco ? geracao.substr(0, 2) : titulo.DataDocumento.Formata("yy");
  const std::string byte = doBanco ? geracao.substr(2, 1) : geracao;
  return ano + byte + Ultimos(titulo.NossoNumero(), 5);
}

// The check digit covers the agency, the posto, the beneficiary code and the composed number, in
// that order: 0100, 02, 12345 and 24200015 are calculated as "0100021234524200015". In this bank
// AgenciaDigito holds the two-digit posto, not a check digit of the agency.
std::string DAZUvEvariZidarar::CalcularDigitoVerificador(const TTitulo& titulo) {
  const TCedente& c = Cedente();
  TCalcDigito& m = Modulo();
  // The calculator is shared with CampoLivre, which changes its MultiplicadorFinal, so each
  // calculation begins by going back to the default settings.
  m.CalculoPadrao();
  m.Documento = c.Agencia() + ZerosNoCampo(c.AgenciaDigito, 2, "Posto") +
                ZerosNoCampo(c.CodigoCedente, 5, "Código do beneficiário") + ComposicaoNossoNumero(titulo);
  m.Calcular();
  return std::to_string(m.DigitoFinal);
}

// Formats the number as printed, "24/200015-" and the check digit in the example above. The
// writers and the free field take their nine digits from this text with SoDigitos, so its
// punctuation may change but not the order of its digits.
std::string DAZUvEvariZidarar::MontarCampoNossoNumero(const TTitulo& titulo) {
  if (Cedente().ResponEmissao == TResponEmissao::tbBancoEmite) {
    const std::string_view nn = Apara(titulo.NossoNumero());
    // An empty text means the bank has still to number the slip. MontarCodigoBarras refuses such a
    // title, while the remittances send it without a number. When the bank is not the issuer,
    // "00000" is taken as a real number.
    if (nn.empty() || nn == "00000") return {};
  }
  const std::string composicao = ComposicaoNossoNumero(titulo);
  return composicao.substr(0, 2) + "/" + composicao.substr(2) + "-" + CalcularDigitoVerificador(titulo);
}

// Agency, posto and beneficiary separated by dots, as in "0100.02.12345"; the posto again comes
// from AgenciaDigito.
std::string DAZUvEvariZidarar::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  return c.Agencia() + "." + ZerosNoCampo(c.AgenciaDigito, 2, "Posto") + "." +
         ZerosNoCampo(c.CodigoCedente, 5, "Código do beneficiário");
}

// Builds the 25 positions of the barcode's free field: one of modality, a "1", nine of nosso
// número, four of agency, two of posto, five of beneficiary and "10" make 24, and the check digit
// over them is the last. An empty modality counts as "1", and of a longer one the first character
// is used.
std::string DAZUvEvariZidarar::CampoLivre(const TTitulo& titulo) {
  const TCedente& c = Cedente();
  const std::string_view modalidade = Apara(c.Modalidade);
  std::string campo = std::string(modalidade.empty() ? "1" : modalidade.substr(0, 1)) + "1" +
                      SoDigitos(MontarCampoNossoNumero(titulo)) + ZerosNoCampo(SoDigitos(c.Agencia()), 4, "Agência") +
                      ZerosNoCampo(c.AgenciaDigito, 2, "Posto") +
                      ZerosNoCampo(SoDigitos(c.CodigoCedente), 5, "Código do beneficiário") + "10";
  // The calculator is touched only after the text is complete: MontarCampoNossoNumero computes its
  // own digit with the same object and would overwrite the settings and the document set here.
  TCalcDigito& m = Modulo();
  m.CalculoPadrao();
  m.MultiplicadorFinal = 9;
  m.Documento = campo;
  m.Calcular();
  return campo + std::to_string(m.DigitoFinal);
}

std::string DAZUvEvariZidarar::MontarCodigoBarras(const TTitulo& titulo) {
  // The test comes before CampoLivre because an empty nosso número would leave the free field with
  // 16 positions instead of 25.
  if (MontarCampoNossoNumero(titulo).empty())
    throw EBoletoException("Título " + IdentificaTitulo(&titulo) +
                               " sem nosso número: o Sicredi ainda não numerou o título que emite");
  // The qualified name is needed: without it the call would find this method, which hides the free
  // function of the same name.
  return qv::boleto::MontarCodigoBarras(Numero, titulo.Vencimento(), titulo.ValorDocumento(), CampoLivre(titulo),
                                        IdentificaTitulo(&titulo));
}

// The zeros returned for "no date" have the length of the format, "000000" for "ddmmyy", so the
// format's letters must match the width of the column. A date is given only for the two kinds that
// run up to an informed date, and only with an amount above zero; a discount per day of
// anticipation gets zeros.
std::string DAZUvEvariZidarar::DefineDataDesconto(const TTitulo& titulo, std::string_view formato) const {
  const bool ateData = titulo.TipoDesconto == TTipoDesconto::tdValorFixoAteDataInformada ||
                       titulo.TipoDesconto == TTipoDesconto::tdPercentualAteDataInformada;
  if (titulo.ValorDesconto.Raw() > 0 && !titulo.DataDesconto.IsZero() && ateData)
    return titulo.DataDesconto.Formata(formato);
  return std::string(formato.size(), '0');
}

int DAZUvEvariZidarar::DefinePosicaoNossoNumeroRetorno() const { return 48; }

// One position less than the maximum is read unless LerNossoNumeroCompleto is on, which leaves out
// the check digit. With a maximum of 9 that is columns 48 to 55, or 48 to 56 for the complete
// number.
std::string DAZUvEvariZidarar::DefineNossoNumeroRetorno(std::string_view linha) const {
  const int tamanho = TamanhoMaximoNossoNum - (Componente().LerNossoNumeroCompleto ? 0 : 1);
  const int de = DefinePosicaoNossoNumeroRetorno();
  return std::string(Coluna(linha, de, de + tamanho - 1));
}

// CNAB 400 knows just two letters here, so the three percentage kinds give "B" and everything else
// gives "A", a title without a discount included.
std::string DAZUvEvariZidarar::TipoDescontoToString(TTipoDesconto tipo) const {
  if (C240(Componente())) return TBancoClass::TipoDescontoToString(tipo);
  switch (tipo) {
    case TTipoDesconto::tdPercentualAteDataInformada:
    case TTipoDesconto::tdPercentualSobreValorNominalDiaCorrido:
    case TTipoDesconto::tdPercentualSobreValorNominalDiaUtil: return "B";
    default: return "A";
  }
}

// The name has eight characters: five of the beneficiary code, one of the month and two of the
// day. October, November and December use letters to keep the month to one character, so code
// 12345 on 7 October gives "12345O07". A shorter code is filled with zeros and a longer one keeps
// its first five characters.
std::string DAZUvEvariZidarar::NomeArquivoDoDia(std::string_view codigo, Date dia) {
  static constexpr std::array<const char*, 12> kMeses = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "O", "N", "D"};
  const auto mes = NumeroDoTexto(dia.Formata("mm")).value_or(1);
  return ZerosAEsquerda(codigo.substr(0, 5), 5) + kMeses[static_cast<std::size_t>(mes - 1)] + dia.Formata("dd");
}

std::string DAZUvEvariZidarar::CalcularNomeArquivoRemessa() const {
  const TMotorBoleto& b = Componente();
  const std::filesystem::path dir(b.DirArqRemessa);
  // A name the caller gives is used as it is, without looking whether the file exists.
  if (!b.NomeArqRemessa.empty()) return (dir / b.NomeArqRemessa).string();
  const std::string base = NomeArquivoDoDia(Cedente().CodigoCedente, Date::Hoje());
  // The first file of a day ends in ".crm", the second in ".rm2" and the tenth in ".rm0". The
  // first name not yet on disk is taken, and nothing reserves it: two calls with no file written
  // between them give the same name.
  static constexpr std::array<const char*, 10> kExtensoes = {".crm", ".rm2", ".rm3", ".rm4", ".rm5",
                                                             ".rm6", ".rm7", ".rm8", ".rm9", ".rm0"};
  for (const char* extensao : kExtensoes) {
    const std::filesystem::path p = dir / (base + extensao);
    // With an error_code the check does not throw. If the file's state cannot be read it answers
    // false, and the name is taken as free.
    std::error_code erro;
    if (!std::filesystem::exists(p, erro)) return p.string();
  }
  throw EBoletoException("Número máximo de 10 arquivos de remessa alcançado");
}

// The letter is found by the enumerator's position, so the order of
// TComplementoOcorrenciaOutrosDados must follow this list. A value beyond the seventh gives a
// blank, which keeps the column filled.
std::string DAZUvEvariZidarar::CompOcorrenciaOutrosDadosToCodigo(TComplementoOcorrenciaOutrosDados comp) const {
  static constexpr std::array<const char*, 7> kCodigos = {"A", "B", "C", "D", "E", "F", "G"};
  const auto i = static_cast<std::size_t>(comp);
  return i < kCodigos.size() ? kCodigos[i] : " ";
}

std::string DAZUvEvariZidarar::CompOcorrenciaOutrosDadosToDescricao(
    TComplementoOcorrenciaOutrosDados comp) const {
  // In the same order as the letters of CompOcorrenciaOutrosDadosToCodigo: position 2 is "C" there
  // and the discount per day of anticipation here. A value outside the list gives an empty text.
  static constexpr std::array<const char*, 7> kTextos = {
      "Desconto",
      "Juros por dia",
      "Desconto por dia de antecipação ",
      "Data limite para concessão de desconto",
      "Cancelamento de protesto automático ",
      "Carteira de cobrança",
      "Cancelamento de negativação automática"};
  const auto i = static_cast<std::size_t>(comp);
  return i < kTextos.size() ? kTextos[i] : "";
}

// CNAB 400 ------------------------------------------------------------------------------------------------

void DAZUvEvariZidarar::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  const TCedente& c = Cedente();
  // CampoDetalhe400 picks the date of register A by the same rule, today when DataArquivo is
  // empty, so that the header and the details agree.
  const Date hoje = Componente().DataArquivo.IsZero() ? Date::Hoje() : Componente().DataArquivo;
  TRegistroCNAB r(400);
  // The fields follow one another from column 1 to 400. The sequence is fixed at 000001, so this
  // must be the first line of the file; later records take their number from the lines already
  // there.
  r.Constante(1, 11, "01REMESSA01")
      .Texto(12, 26, "COBRANCA")
      .Zeros(27, 31, c.CodigoCedente, "Código do beneficiário")
      .Zeros(32, 45, SoDigitos(c.CNPJCPF()))
      .Brancos(46, 76)
      .Constante(77, 79, "748")
      .Abreviado(80, 94, "SICREDI", "Nome do banco")
      .Data(95, 102, hoje, "yyyymmdd")
      .Brancos(103, 110)
      .Numero(111, 117, NumeroRemessa, "NumeroRemessa")
      .Brancos(118, 390)
      .Constante(391, 394, "2.00")
      .Constante(395, 400, "000001");
  ARemessa.push_back(r.Linha());
}

// Stores in the object what the detail's columns and RegistrosAposDetalhe400 need for this title.
// The values hold until the next call, so the detail and the extra records of one title must be
// finished before another is prepared.
void DAZUvEvariZidarar::PreparaDetalhe400(TTitulo& titulo) {
  const std::string id = IdentificaTitulo(&titulo);
  // Nine digits, or an empty text for a slip the bank has still to number.
  fNossoNumero400 = SoDigitos(MontarCampoNossoNumero(titulo));
  // Both refused before the title changes.
  fProtesto400 = Instrucao06(titulo, titulo.DataProtesto(), "DiasDeProtesto", id);
  fNegativacao400 = Instrucao06(titulo, titulo.DataNegativacao(), "DiasDeNegativacao", id);
  // The species goes as its letter, the interest as "A" or "B", both kept in the title.
  std::string letra = "A";
  // The third argument is the letter for a species without a row. The search goes by the species'
  // name, so the title has to arrive with a name such as "DR", which then leaves as "B".
  letra = CodigoDaEspecie(kLetras400, titulo.EspecieDoc, letra);
  titulo.EspecieDoc = letra;
  // The change is made in the title itself: one that came with code "1" holds "A" after the
  // remittance.
  if (titulo.CodigoMora() != "A" && titulo.CodigoMora() != "B") titulo.SetCodigoMora("A");
}

std::span<const TColunaDetalhe400> DAZUvEvariZidarar::ColunasDetalhe400DoTitulo(const TTitulo&) const {
  // The choice depends on the account's modality and not on the title, so the details of one
  // account share a register.
  return RegistroA400(Cedente()) ? std::span<const TColunaDetalhe400>(kDetalheSicrediA) : kDetalheSicrediC;
}

std::string DAZUvEvariZidarar::CampoDetalhe400(int campo, const TTitulo& titulo) {
  // The CNAB 240 segments ask for their fields through this same method. Their ids have to leave
  // before the switch, which has no cases for them and would answer with an empty text.
  if (campo >= +CampoSicredi::NossoNumero240) return CampoSegmento240(campo, titulo);
  const TCedente& c = Cedente();
  const TSacado& s = titulo.Sacado;
  const bool carne = titulo.TipoImpressao == TTipoImpressao::tipCarne;
  switch (static_cast<CampoSicredi>(campo)) {
    case CampoSicredi::Carne: return carne ? "B" : "A";
    // RegistrosAposDetalhe400 writes record "8", also with an "H", under the same condition. The
    // two have to change together, or the detail would announce a Pix record that does not follow.
    case CampoSicredi::Pix: return c.PIX.Chave.empty() ? "" : "H";
    case CampoSicredi::TipoDesconto: return TipoDescontoToString(titulo.TipoDesconto);
    case CampoSicredi::CodigoMora: return std::string(Apara(titulo.CodigoMora()));
    case CampoSicredi::NossoNumero: return fNossoNumero400;
    case CampoSicredi::DataArquivo: {
      const Date hoje = Componente().DataArquivo.IsZero() ? Date::Hoje() : Componente().DataArquivo;
      return hoje.Formata("yyyymmdd");
    }
    // The letter is sent for movement "31" only, where it tells the bank which data changed; in
    // the other movements the column stays blank.
    case CampoSicredi::Complemento:
      return Movimento(titulo.OcorrenciaOriginal.Tipo, false) == "31"
                 ? CompOcorrenciaOutrosDadosToCodigo(titulo.OcorrenciaOriginal.ComplementoOutrosDados)
                 : std::string();
    case CampoSicredi::ImpressaoBanco: return titulo.CarteiraEnvio == TCarteiraEnvio::tceBanco ? "S" : "N";
    // "B" needs both conditions, the client issuing the slip and the client sending it. If either
    // belongs to the bank the field is "A".
    case CampoSicredi::Emissao:
      return c.ResponEmissao != TResponEmissao::tbCliEmite || titulo.CarteiraEnvio != TCarteiraEnvio::tceCedente
                 ? "A"
                 : "B";
    // An instalment number means something only in a carnê. In other prints, or when the number is
    // below 1, the columns stay blank instead of showing "00".
    case CampoSicredi::Parcela:
      return carne && titulo.Parcela() >= 1 ? ZerosAEsquerda(std::to_string(titulo.Parcela()), 2) : "";
    case CampoSicredi::TotalParcelas:
      return carne && titulo.TotalParcelas() > 0 ? ZerosAEsquerda(std::to_string(titulo.TotalParcelas()), 2) : "";
    case CampoSicredi::Movimento: return Movimento(titulo.OcorrenciaOriginal.Tipo, false);
    // By now this is the letter PreparaDetalhe400 put in the title, not the species' name.
    case CampoSicredi::Especie: return titulo.EspecieDoc;
    case CampoSicredi::Aceite: return titulo.Aceite == TAceiteTitulo::atSim ? "S" : "N";
    case CampoSicredi::Protesto: return fProtesto400;
    case CampoSicredi::Negativacao: return fNegativacao400;
    // The kind of payer comes from the length of the document: a CPF has 11 digits and gives "1",
    // a CNPJ has 14 and gives "2". An empty document counts as a person.
    case CampoSicredi::Pagador: return SoDigitos(s.CNPJCPF).size() < 12 ? "1" : "2";
    case CampoSicredi::Nome: return s.NomeSacado;
    case CampoSicredi::EnderecoCidade: return Juntos({s.Logradouro, s.Numero, s.Bairro, s.Cidade, s.UF});
    case CampoSicredi::Endereco: return Juntos({s.Logradouro, s.Numero, s.Bairro});
    case CampoSicredi::Avalista: return s.SacadoAvalista.NomeAvalista;
    case CampoSicredi::Cidade: return s.Cidade;
  }
  return {};
}

void DAZUvEvariZidarar::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                                                std::vector<std::string>& registros) {
  // Adds the optional records in the order 2, 5, 6, 7 and 8, each when the title or the account
  // has the data for it. They reuse the nosso número stored by PreparaDetalhe400, so they must be
  // built for that same title.
  const TCedente& c = Cedente();
  const TSacado& s = titulo.Sacado;
  const TSacadoAvalista& a = s.SacadoAvalista;
  const std::string id = IdentificaTitulo(&titulo);
  const std::string& nn = fNossoNumero400;
  // The same choice the detail makes in its column 111, so that its records carry one
  // identification.
  const std::string seu = titulo.SeuNumero.empty() ? titulo.NumeroDocumento : titulo.SeuNumero;
  const bool regA = RegistroA400(c);
  const std::string reg = regA ? "A" : "C";
  const bool pix = !c.PIX.Chave.empty();
  // Record 7 writes its date with a two-digit year, which does not tell the century. A date before
  // this limit is therefore sent as an empty one.
  const Date desde2000(2000, 1, 1);
  const auto juntos = [](std::initializer_list<std::string> partes) { return Juntos(partes); };
  // Holds the number of the last line written so far. With the header in the file and the detail
  // in registros it is 2, and the first extra record takes 3. It grows only inside a record that
  // is really written, so skipped records leave no gap in the sequence.
  int sequencia = static_cast<int>(anteriores + registros.size());

  // A line beyond the end of the list comes back empty, which lets the loops below fill their four
  // slots without checking the size.
  const auto mensagem = [&](const std::vector<std::string>& linhas, std::size_t n) {
    return n < linhas.size() ? linhas[n] : std::string();
  };
  // A write-off sends no messages. This is the one record here that looks at the movement; the
  // others depend on the data alone.
  if (!titulo.Mensagem.empty() && titulo.OcorrenciaOriginal.Tipo != T::toRemessaBaixar) {
    TRegistroCNAB m(400, id);
    m.Constante(1, 1, "2").Brancos(2, 12).Zeros(13, 21, nn);
    // Four slots of 80 columns, starting at 22, 102, 182 and 262 and ending at 341, just before
    // the seu número. A fifth message line is not sent in this record.
    for (int i = 0; i < 4; ++i)
      m.Abreviado(22 + i * 80, 101 + i * 80, mensagem(titulo.Mensagem, static_cast<std::size_t>(i)), "Mensagem");
    m.Texto(342, 351, seu).Brancos(352, 394).Numero(395, 400, ++sequencia, "Sequência do registro");
    registros.push_back(m.Linha());
  }
  // Two records of four lines at most, so lines after the eighth are not sent. With five lines the
  // second record is written with the fifth and three blank ones; with exactly four, 4 < 4 is
  // false and there is no second record.
  for (std::size_t bloco = 0; bloco < 2 && bloco * 4 < titulo.Informativo.size(); ++bloco) {
    TRegistroCNAB e(400, id);
    // Columns 8-17 identify the title in a different way in each register: A puts the seu número
    // there, and C the nosso número filled with zeros to ten digits.
    e.Constante(1, 2, "5E")
        .Zeros(3, 7, c.CodigoCedente)
        .Texto(8, 17, regA ? seu : ZerosAEsquerda(nn, 10))
        .Brancos(18, 18)
        .Constante(19, 19, bloco == 0 ? reg : "A");
    for (std::size_t i = 0; i < 4; ++i) {
      // Each slot is 82 columns wide, two for the line's number and 80 for its text. They start at
      // 20, 102, 184 and 266, and the last ends at 347. The number runs on across records, so the
      // second one starts at 5.
      const int de = 20 + static_cast<int>(i) * 82;
      e.Numero(de, de + 1, static_cast<std::int64_t>(bloco * 4 + i + 1), "Linha do informativo")
          .Abreviado(de + 2, de + 81, mensagem(titulo.Informativo, bloco * 4 + i), "Informativo");
    }
    e.Brancos(348, 394).Numero(395, 400, ++sequencia, "Sequência do registro");
    registros.push_back(e.Linha());
  }
  // All six of these are required, since the record has little use with a partial address; the
  // street number, district and complement may be missing. When one of the six is empty no record
  // is written, though register A still takes the guarantor's name and document in its own detail.
  const bool avalista = !Apara(a.NomeAvalista).empty() && !Apara(a.CNPJCPF).empty() && !Apara(a.Logradouro).empty() &&
                        !Apara(a.CEP).empty() && !Apara(a.UF).empty() && !Apara(a.Cidade).empty();
  if (avalista) {
    TRegistroCNAB g(400, id);
    g.Constante(1, 1, "6")
        .TextoDireita(2, 16, nn)
        .Texto(17, 26, seu)
        .Constante(27, 31, "00000")
        .Zeros(32, 45, SoDigitos(a.CNPJCPF))
        .Abreviado(46, 86, a.NomeAvalista, "Nome do avalista")
        .Abreviado(87, 131, juntos({a.Logradouro, a.Numero, a.Bairro, a.Complemento}), "Endereço do avalista")
        .Abreviado(132, 151, a.Cidade, "Cidade do avalista")
        .Texto(152, 159, SoDigitos(a.CEP), "CEP do avalista")
        .Texto(160, 161, a.UF, "UF do avalista").Dominio(kUFsCNAB)
        .Brancos(162, 394)
        .Numero(395, 400, ++sequencia, "Sequência do registro");
    registros.push_back(g.Linha());
  }
  // Both the amount and the date are needed. The first discount has its place in the detail, and
  // this record carries the second.
  if (titulo.ValorDesconto2.Raw() > 0 && !titulo.DataDesconto2.IsZero()) {
    TRegistroCNAB r7(400, id);
    r7.Constante(1, 1, "7")
        .TextoDireita(2, 16, nn)
        .Texto(17, 26, seu)
        .Zeros(27, 40, SoDigitos(s.CNPJCPF))
        .Zeros(41, 54, SoDigitos(a.CNPJCPF))
        .Data(55, 60, titulo.DataDesconto2 < desde2000 ? Date() : titulo.DataDesconto2, "ddmmyy")
        .Valor(61, 73, titulo.ValorDesconto2, "ValorDesconto2")
        .Constante(74, 79, "000000")
        .ZerosFixos(80, 92)
        .Brancos(93, 394)
        .Numero(395, 400, ++sequencia, "Sequência do registro");
    registros.push_back(r7.Linha());
  }
  // Depends on the account's Pix key and not on the title having a txid, as the "H" in the detail
  // does.
  if (pix) {
    TRegistroCNAB p(400, id);
    // This layout belongs to the remittance alone. A return's record also starts with "8" but has
    // the txid at 21-55, not at 41-75, so the positions in LerRegistroAposDetalhe400 must not be
    // taken from here.
    p.Constante(1, 1, "8")
        .Texto(2, 16, nn)
        .Brancos(17, 17)
        .Constante(18, 18, "H")
        .Brancos(19, 30)
        .Texto(31, 40, seu)
        .TextoDireita(41, 75, titulo.QrCode().txId)
        .Brancos(76, 394)
        .Numero(395, 400, ++sequencia, "Sequência do registro");
    registros.push_back(p.Linha());
  }
}

void DAZUvEvariZidarar::GerarRegistroTrailler400(std::vector<std::string>& ARemessa) {
  TRegistroCNAB r(400);
  // The sequence is the number of lines already in the file plus one, so the trailer has to be
  // added last: after five lines it is 000006.
  r.Constante(1, 5, "91748")
      .Zeros(6, 10, Cedente().CodigoCedente)
      .Brancos(11, 394)
      .Numero(395, 400, static_cast<std::int64_t>(ARemessa.size()) + 1, "Sequência do registro");
  ARemessa.push_back(r.Linha());
}

// CNAB 240 ------------------------------------------------------------------------------------------------

std::string DAZUvEvariZidarar::MovimentoSegmentos240(const TTitulo& titulo) const {
  return Movimento(titulo.OcorrenciaOriginal.Tipo, true);
}

// Neither argument is looked at, which is enough while Y is the one segment that asks. A second
// conditional segment would need a test of segmento here.
bool DAZUvEvariZidarar::SegmentoDoTitulo240(const TSegmento240&, const TTitulo&) const { return !Cedente().PIX.Chave.empty(); }

std::string DAZUvEvariZidarar::CampoSegmento240(int campo, const TTitulo& titulo) {
  const TCedente& c = Cedente();
  const Date venc = titulo.Vencimento();
  // An empty date has to fill its eight columns with zeros, not blanks.
  const auto data = [](Date d) { return d.IsZero() ? std::string("00000000") : d.Formata("ddmmyyyy"); };
  // A protest after the due date, else a negativation from three days after it; a cancellation is "9".
  const auto protesto = [&]() -> std::pair<std::string, int> {
    // "3" with zero days is what a title with neither protest nor negativation sends.
    std::pair<std::string, int> r{"3", 0};
    // One day after the due date is enough for a protest here, while Instrucao06 asks for three
    // days in CNAB 400. With a title due on the 10th, a protest on the 15th gives "1" and 5;
    // without a protest, a negativation on the 12th leaves "3" and 0, and one on the 13th gives
    // "8" and 3.
    if (!titulo.DataProtesto().IsZero() && titulo.DataProtesto() > venc)
      r = {"1", titulo.DataProtesto().Serial() - venc.Serial()};
    else if (!titulo.DataNegativacao().IsZero() && !(venc.AddDias(3) > titulo.DataNegativacao()))
      r = {"8", titulo.DataNegativacao().Serial() - venc.Serial()};
    const std::string mov = MovimentoSegmentos240(titulo);
    // Movements 75 and 76 exclude a negativation already made. The code is replaced, but the days
    // found above stay.
    if (mov == "75" || mov == "76") r.first = "9";
    return r;
  };
  switch (static_cast<CampoSicredi>(campo)) {
    case CampoSicredi::NossoNumero240: {
      // The nine digits go to the left of the field and zeros complete it to 20. A slip the bank
      // has still to number gives twenty zeros, since the text is empty before it is resized.
      std::string nossoNumero = SoDigitos(MontarCampoNossoNumero(titulo));
      nossoNumero.resize(20, '0');
      return nossoNumero;
    }
    // Slips the bank pre-issues are the bank's to issue and send.
    case CampoSicredi::Emissao240:
      switch (c.ResponEmissao) {
        case TResponEmissao::tbBancoEmite:
        case TResponEmissao::tbBancoPreEmite: return "11";
        case TResponEmissao::tbBancoReemite: return "41";
        case TResponEmissao::tbBancoNaoReemite: return "52";
        default: return "22";
      }
    case CampoSicredi::Especie240: return CodigoDaEspecie(kEspecies240, titulo.EspecieDoc, "99");
    case CampoSicredi::DataJuros240: return data(titulo.DataMoraJuros);
    // The code and the days both come from the same lambda, so the two columns cannot disagree on
    // which instruction applies.
    case CampoSicredi::Protesto240: return protesto().first;
    case CampoSicredi::DiasProtesto240: return std::to_string(protesto().second);
    case CampoSicredi::DataDesconto2240:
      // Without an amount the date is dropped, so a date left in the title does not announce a
      // second discount.
      return data(titulo.ValorDesconto2.Raw() != 0 ? titulo.DataDesconto2 : Date());
    case CampoSicredi::DataDesconto3240:
      return data(titulo.ValorDesconto3.Raw() != 0 ? titulo.DataDesconto3 : Date());
    case CampoSicredi::ChavePix240: return c.PIX.Chave;
    // The title is the writer's own, not const: its Pix code takes the web answer's on first use.
    case CampoSicredi::TxId240: return const_cast<TTitulo&>(titulo).QrCode().txId;
    default: return {};
  }
}

TContagem240 DAZUvEvariZidarar::ContagemTrailer240(const std::vector<std::string>& ARemessa) {
  // Zeros are given whatever the remittance holds; its lines are not counted.
  return {0, 0, {}, 0};
}

// Returns -------------------------------------------------------------------------------------------------

void DAZUvEvariZidarar::LerHeaderRetorno400(std::string_view header, std::string_view) {
  TMotorBoleto& b = Componente();
  std::string cnpj(Apara(Coluna(header, 32, 45)));
  const std::string codigo(Apara(Coluna(header, 27, 31)));
  TCedente& c = Cedente();
  // Checked before anything is changed, so a file of another account leaves the account and the
  // component as they were. The comparison is between texts: "00123" in the file does not match an
  // account that holds "123". With LeCedenteRetorno on, the file's account is accepted and copied
  // instead.
  if (!b.LeCedenteRetorno && codigo != SoDigitos(c.CodigoCedente))
    throw EBoletoException("Agência\\Conta do arquivo inválido");
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 111, 117));
  // The header has the year first and DataColuna reads the day first, so the parts are put in the
  // other order: "20240305" becomes "05032024".
  b.DataArquivo = DataColuna(std::string(Coluna(header, 101, 102)) + std::string(Coluna(header, 99, 100)) +
                                 std::string(Coluna(header, 95, 98)),
                             1, 8);
  // From here on the account takes what the header gives. The header's columns read here have no
  // name, agency or account number, so these are emptied, even when the file is of the same
  // account.
  c.Nome.clear();
  c.TipoInscricao = TPessoaBoleto::pJuridica;
  // Ten zeros at the start mean the file brings no document, and the account's own one is not
  // replaced.
  if (cnpj.substr(0, 10) != "0000000000") {
    if (!qv::text::ValidarCNPJ(cnpj)) {
      // A document that is not a valid CNPJ is taken as a CPF: the field has 14 columns, and
      // dropping the first three leaves its 11 digits.
      cnpj = cnpj.size() > 3 ? cnpj.substr(3) : cnpj;
      c.TipoInscricao = TPessoaBoleto::pFisica;
    }
    // A document the setter refuses is passed over, so that the rest of the return can still be
    // read.
    try {
      c.SetCNPJCPF(cnpj);
    } catch (const EBoletoException&) {
    }
  }
  c.CodigoCedente = codigo;
  c.SetAgencia("");
  c.AgenciaDigito.clear();
  c.SetConta("");
  c.ContaDigito.clear();
}

void DAZUvEvariZidarar::LerRegistroAposDetalhe400(TTitulo* titulo, std::string_view linha) {
  // Only a line of type "8" carries Pix data, and it belongs to the detail read before it. Without
  // a title for that detail there is nowhere to put it.
  if (!linha.starts_with('8') || !titulo) return;
  TBoletoPIXQRCode& qr = titulo->QrCode();
  qr.emv = std::string(Coluna(linha, 135, 390));
  qr.txId = std::string(Coluna(linha, 21, 55));
  qr.url = std::string(Coluna(linha, 57, 133));
}

void DAZUvEvariZidarar::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  // The wallet must already be in the title, since it decides which columns have a meaning.
  // Wallets "1" and "A" also bring the due date, the species and the charges; for the others the
  // full nine digits of the nosso número are read and those fields are left alone.
  const bool simples = t.Carteira() == "1" || t.Carteira() == "A";
  if (!simples) {
    t.SetNossoNumero(Coluna(linha, 48, 56));
  } else {
    t.SetNossoNumero(DefineNossoNumeroRetorno(linha));
    const Date vencimento = DataColuna(linha, 147, 152);
    // An empty due date in the file does not erase the one the title has.
    if (!vencimento.IsZero()) t.SetVencimento(vencimento);
    const std::string_view especie = Apara(Coluna(linha, 175, 175));
    // Only a blank species becomes "OS". The search below does not find a blank and falls back to
    // the title's value, so "OS" stays; an unknown letter keeps the species the title had in the
    // same way.
    if (especie.empty()) t.EspecieDoc = "OS";
    t.EspecieDoc = CodigoDaEspecie(kLetrasRetorno, especie, t.EspecieDoc);
    t.ValorDespesaCobranca = ValorColuna(linha, 176, 188);
    t.ValorOutrasDespesas = ValorColuna(linha, 189, 201);
  }
  // Tested as a number first, because zeros mean no credit yet and must not replace the title's
  // date. The file has the year first, so the parts are reordered as in the header.
  if (NumeroColuna(linha, 329, 336) != 0)
    t.DataCredito = DataColuna(std::string(Coluna(linha, 335, 336)) + std::string(Coluna(linha, 333, 334)) +
                                   std::string(Coluna(linha, 329, 332)),
                               1, 8);
  // Occurrence 19 uses the reason's place for the acceptance, so the title goes to LerAceite400
  // and the loop below must not read it as reasons.
  if (NumeroColuna(linha, 109, 110) == 19) {
    LerAceite400(t, linha);
    return;
  }
  // Five reasons of two characters fill 319 to 328 in the simple wallets; the others have only the
  // first.
  for (int de = 319; de <= (simples ? 327 : 319); de += 2) {
    const std::string motivo(Coluna(linha, de, de + 1));
    // In the first position "00" is a real answer with its own words, such as a normal settlement,
    // so it is kept. In the later positions "00" or blanks are filling.
    if (de > 319 && (motivo == "00" || Apara(motivo).empty())) continue;
    // The code and its description share an index in the two lists, so both must grow together.
    t.MotivoRejeicaoComando.push_back(motivo);
    t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
  }
}

void DAZUvEvariZidarar::ArquivoDeOutroBanco240() const {
  throw EBoletoException("\"" + Componente().NomeArqRetorno + "\" não é um arquivo de retorno do(a) " +
                             qv::text::Maiusculas(Nome));
}

void DAZUvEvariZidarar::LerHeaderRetorno240(std::string_view header, std::string_view lote) {
  TMotorBoleto& b = Componente();
  TCedente& c = Cedente();
  const std::string nome(Apara(TextoColuna(header, 73, 102)));
  // The account's kind before the reading decides the columns: 14 digits for a company, or the
  // last 11 of the same field for a person. TipoInscricao is overwritten at the end of this
  // method, so this line has to stay ahead of that.
  const std::string cnpj(c.TipoInscricao == TPessoaBoleto::pJuridica ? Coluna(header, 19, 32) : Coluna(header, 22, 32));
  const std::string codigo(Coluna(header, 33, 37));
  const std::string agencia(Coluna(header, 54, 57));
  const std::string agenciaDigito(Coluna(header, 58, 58));
  const std::string conta(Coluna(header, 59, 70));
  const std::string contaDigito(Coluna(header, 71, 71));
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 158, 163));
  b.DataArquivo = DataColuna(header, 144, 151);
  // The lot's credit date is optional. A day of "00" or blank leaves the component's
  // DataCreditoLanc as it was.
  const std::string_view dia = Coluna(lote, 200, 201);
  if (dia != "00" && !Apara(dia).empty()) b.DataCreditoLanc = DataColuna(lote, 200, 207);
  // The check needs the account as it was before the reading. After the assignments below it would
  // compare the file with itself.
  ValidarDadosRetorno(agencia, codigo, {}, true);
  c.Nome = nome;
  if (cnpj.substr(0, 10) != "0000000000") {
    try {
      c.SetCNPJCPF(cnpj);
    } catch (const EBoletoException&) {
    }
  }
  c.CodigoCedente = codigo;
  // Both setters share one try: if the agency is refused, the account number is not set either,
  // while the digits after it still are.
  try {
    c.SetAgencia(agencia);
    c.SetConta(conta);
  } catch (const EBoletoException&) {
  }
  c.AgenciaDigito = agenciaDigito;
  c.ContaDigito = contaDigito;
  c.TipoInscricao = TPessoaBoleto::pJuridica;
}

void DAZUvEvariZidarar::LerSegmentoT240(std::string_view linha, TTitulo& t) {
  PagadorSegmentoT240(linha, t);
  // The columns come with their filling blanks, which would keep these numbers from matching the
  // ones the caller stored.
  t.NumeroDocumento = std::string(Apara(t.NumeroDocumento));
  t.SeuNumero = std::string(Apara(t.SeuNumero));
  // Starts at 38 and ends at 45, eight digits without the check digit. With LerNossoNumeroCompleto
  // the end follows the maximum size: 9 gives 37 + 9 = 46, one more column for the digit.
  t.SetNossoNumero(Apara(Coluna(linha, 38, Componente().LerNossoNumeroCompleto ? 37 + TamanhoMaximoNossoNum : 45)));
  // Five reasons of two characters, from 214 to 223. The occurrence has to be in the title
  // already, because the same code has different words for a settlement and for a fee.
  for (int de = 214; de <= 222; de += 2) {
    const std::string motivo(Apara(Coluna(linha, de, de + 1)));
    // Only blanks are skipped here; unlike the CNAB 400 reading, a "00" in a later position is
    // kept as a reason.
    if (motivo.empty()) continue;
    t.MotivoRejeicaoComando.push_back(motivo);
    t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
  }
}

void DAZUvEvariZidarar::LerSegmentoU240(std::string_view linha, TTitulo& t) {
  // When the file brings no credit day, the date of the occurrence stands in for it, so that date
  // must be read first. Only blanks count as missing; a "00" does not start the replacement.
  if (Apara(Coluna(linha, 146, 147)).empty()) t.DataCredito = t.DataOcorrencia;
}

void DAZUvEvariZidarar::LerOutroSegmento240(std::string_view linha, TTitulo& t) {
  // Other optional segments may come to this method too, and their columns have different
  // meanings. An empty address in 82-158 means the segment has no Pix code, and the title is left
  // alone.
  if (Coluna(linha, 14, 14) != "Y") return;
  const std::string url(Apara(TextoColuna(linha, 82, 158)));
  if (!url.empty()) t.QrCode().PIXQRCodeDinamico(url, Apara(TextoColuna(linha, 159, 193)), t);
}

// Code tables ---------------------------------------------------------------------------------------------

std::string DAZUvEvariZidarar::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo,
                                                             std::string_view codigo) const {
  const std::string_view chave = Apara(codigo);
  const auto numero = NumeroDoTexto(chave);
  // The code as the fallback texts show it, with two characters: 7 and "007" both become "07", and
  // a lone "A" becomes "0A".
  const std::string dois = numero ? ZerosAEsquerda(std::to_string(*numero), 2) : ZerosAEsquerda(chave, 2);
  // Returns nothing when the code has no row, so that each caller below can choose its own
  // fallback.
  const auto busca = [](std::span<const TLinhaMotivo> linhas, std::string_view c) -> std::optional<std::string> {
    for (const auto& m : linhas)
      if (m.codigo == c) return std::string(m.texto);
    return std::nullopt;
  };
  if (C240(Componente())) {
    const std::string outros = dois + " - Outros motivos";
    switch (tipo) {
      case T::toRetornoAlteracaoDadosRejeitados:
      case T::toRetornoInstrucaoRejeitada:
      case T::toRetornoRegistroConfirmado:
      case T::toRetornoRegistroRecusado: {
        // A code with letters has its own table and an empty text when missing; the ranges below
        // make sense only for numbers.
        if (!numero) return busca(kRecusas240Letras, chave).value_or(std::string());
        const int n = static_cast<int>(*numero);
        // The standard's words are used only for the numbers this bank takes from it. One outside
        // these ranges, such as 70, reads "70 - Outros motivos" even if the shared table has a
        // text for it.
        const bool doBanco = (n >= 1 && n <= 64) || n == 79 || n == 80 || (n >= 84 && n <= 99);
        if (!doBanco) return outros;
        // The rows of kRecusas240 are passed along so that the bank's own words win over the
        // standard's for the same number.
        return MotivoFebraban240(n, TPrefixoMotivo::HifenEspacado, kRecusas240).value_or(outros);
      }
      case T::toRetornoBaixado:
      case T::toRetornoLiquidado:
      case T::toRetornoLiquidadoAposBaixaOuNaoRegistro: {
        // Settlements and write-offs have numeric reasons, so a code that is not a number is
        // treated as 00 and reads "00 - Outros motivos".
        const std::string n = ZerosAEsquerda(std::to_string(numero.value_or(0)), 2);
        // A write-off tries its own table and then falls through to the settlement reasons, while
        // a settlement goes straight to the latter.
        if (tipo == T::toRetornoBaixado)
          if (auto texto = busca(kBaixa240, n)) return *texto;
        return busca(kLiquidacao240, n).value_or(n + " - Outros motivos");
      }
      case T::toRetornoDebitoTarifas: return busca(kTarifas240, numero ? dois : std::string(chave)).value_or(outros);
      default: return outros;
    }
  }
  const std::string outros = dois + " - Outros Motivos";
  const std::string naoIdentificado = dois + " - Motivos não identificados";
  for (const auto& g : kMotivos400) {
    // The first group that lists the occurrence settles the answer, since every path after this
    // line returns. An occurrence put in two groups would have its fallback decided by the first.
    if (std::find(g.tipos.begin(), g.tipos.end(), tipo) == g.tipos.end()) continue;
    // Searched by the trimmed code and not by the padded one, because the tables hold one-letter
    // keys such as "A".
    if (const auto texto = TextoMotivo(kMotivos400, tipo, chave)) return std::string(*texto);
    const bool negativacao =
        tipo == T::toRetornoEntradaNegativacaoRejeitada || tipo == T::toRetornoExclusaoNegativacaoRejeitada;
    // The fallback for an unknown code depends on the occurrence. A settlement with "Z9" reads "Z9
    // - Outros Motivos"; a refused instruction with "Z9" reads "Z9 - Motivos não identificados",
    // but with 55 it reads "55 - Outros Motivos".
    if (negativacao || (tipo == T::toRetornoInstrucaoRejeitada && !numero)) return naoIdentificado;
    return outros;
  }
  // Reached when no group lists the occurrence, whatever the code.
  return naoIdentificado;
}

}  // namespace qv::boleto
