/*
 * Writes and reads Sicoob collection files in CNAB 240 and CNAB 400, and computes the nosso
 * número's digit and the barcode. Column tables say what stands where; the constructor hands them
 * to the TBancoClass base, and columns marked DoBanco carry a field number that CampoDetalhe400
 * answers, passing the CNAB 240 ones to CampoSegmento240. PreparaDetalhe400 refuses a title
 * without a wallet, and PreparaSegmentos240 fills in codes the segments rely on. The header
 * readers either check a return against the configured beneficiary or take the beneficiary from
 * it; the code tables then turn occurrences and reasons into kinds and texts.
 */
#include "bankslips/bancos/Bancoob.h"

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
#include <cmath>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// Instructions and the movement codes of each layout; "" where the layout has none (it writes "01").
constexpr TLinhaRemessa kMovimentos[] = {
    {T::toRemessaBaixar, "02", "02"},
    {T::toRemessaConcederAbatimento, "04", "04"},
    {T::toRemessaCancelarAbatimento, "05", "05"},
    {T::toRemessaAlterarVencimento, "06", "06"},
    {T::toRemessaConcederDesconto, "", "07"},
    {T::toRemessaCancelarDesconto, "", "08"},
    {T::toRemessaAlterarNumeroControle, "08", ""},
    {T::toRemessaProtestar, "09", "09"},
    {T::toRemessaCancelarInstrucaoProtestoBaixa, "10", "10"},
    {T::toRemessaCancelarInstrucaoProtesto, "", "11"},
    {T::toRemessaDispensarJuros, "11", "13"},
    {T::toRemessaAlterarJurosMora, "", "12"},
    {T::toRemessaAlterarDadosPagador, "12", "23"},
    {T::toRemessaAlterarMulta, "", "14"},
    {T::toRemessaDispensarMulta, "", "15"},
    {T::toRemessaAlterarPrazoLimiteRecebimento, "", "19"},
    {T::toRemessaDispensarPrazoLimiteRecebimento, "", "20"},
    {T::toRemessaOutrasOcorrencias, "31", "31"},
    {T::toRemessaAlterarOutrosDados, "31", "31"},
    {T::toRemessaBaixaporPagtoDiretoCedente, "34", ""},
};

// The codes here follow the CNAB 400 column of kMovimentos: 11 is waived interest and 12 the
// payer's data, while in CNAB 240 those numbers mean cancelled protest and changed interest. Two
// kinds are written as "31", and reading gives toRemessaOutrasOcorrencias, so
// toRemessaAlterarOutrosDados does not survive a round trip.
constexpr auto kCodigosRemessa = MovimentosComuns(
    {
        {8, T::toRemessaAlterarNumeroControle},
        {10, T::toRemessaCancelarInstrucaoProtestoBaixa},
        {11, T::toRemessaDispensarJuros},
        {12, T::toRemessaAlterarDadosPagador},
        {31, T::toRemessaOutrasOcorrencias},
        {34, T::toRemessaBaixaporPagtoDiretoCedente},
    });

// Return codes to kinds; several codes share a kind.
constexpr TLinhaOcorrencia kCodigosRetorno[] = {
    {2, T::toRetornoRegistroConfirmado, ""},
    {3, T::toRetornoRegistroRecusado, ""},
    {99, T::toRetornoRegistroRecusado, ""},
    {4, T::toRetornoTransferenciaCarteiraEntrada, ""},
    {5, T::toRetornoTransferenciaCarteiraBaixa, ""},
    {6, T::toRetornoLiquidado, ""},
    {7, T::toRetornoRecebimentoInstrucaoConcederDesconto, ""},
    {8, T::toRetornoRecebimentoInstrucaoCancelarDesconto, ""},
    {9, T::toRetornoBaixaSimples, ""},
    {10, T::toRetornoBaixaSolicitada, ""},
    {11, T::toRetornoTituloEmSer, ""},
    {12, T::toRetornoAbatimentoConcedido, ""},
    {13, T::toRetornoAbatimentoCancelado, ""},
    {14, T::toRetornoVencimentoAlterado, ""},
    {15, T::toRetornoLiquidadoEmCartorio, ""},
    {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, ""},
    {19, T::toRetornoRecebimentoInstrucaoProtestar, ""},
    {21, T::toRetornoRecebimentoInstrucaoProtestar, ""},
    {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, ""},
    {23, T::toRetornoEncaminhadoACartorio, ""},
    {24, T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, ""},
    {25, T::toRetornoBaixaPorProtesto, ""},
    {26, T::toRetornoInstrucaoRejeitada, ""},
    {27, T::toRetornoDadosAlterados, ""},
    {28, T::toRetornoDebitoTarifas, ""},
    {30, T::toRetornoAlteracaoDadosRejeitados, ""},
    {40, T::toRetornoRecebimentoInstrucaoAlterarTipoCobranca, ""},
    {42, T::toRetornoRecebimentoInstrucaoAlterarTipoCobranca, ""},
    {43, T::toRetornoRecebimentoInstrucaoAlterarTipoCobranca, ""},
    {48, T::toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca, ""},
    {51, T::toRetornoTarifaMensalRefEntradasBancosCorrespCarteira, ""},
    {52, T::toRetornoTarifaMensalBaixasCarteira, ""},
    {53, T::toRetornoTarifaMensalBaixasBancosCorrespCarteira, ""},
    {98, T::toRetornoProtestado, ""},
};

// Kinds to return codes and the texts of the codes.
constexpr TLinhaOcorrencia kOcorrencias[] = {
    {3, T::toRetornoRegistroRecusado, "03-COMANDO RECUSADO"},
    {4, T::toRetornoTransferenciaCarteiraEntrada, "04-TRANSFERÊNCIA DE CARTEIRA - ENTRADA"},
    {5, T::toRetornoTransferenciaCarteiraBaixa, "05-LIQUIDAÇÃO SEM REGISTRO"},
    {6, T::toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL"},
    {7, T::toRetornoBaixaTransferenciaParaDesconto, ""},
    {9, T::toRetornoBaixaSimples, "09-BAIXA DE TÍTULO"},
    {10, T::toRetornoBaixaSolicitada, "10-BAIXA SOLICITADA"},
    {11, T::toRetornoTituloEmSer, "11-TÍTULOS EM SER"},
    {12, T::toRetornoAbatimentoConcedido, "12-ABATIMENTO CONCEDIDO"},
    {13, T::toRetornoAbatimentoCancelado, "13-ABATIMENTO CANCELADO"},
    {14, T::toRetornoVencimentoAlterado, "14-ALTERAÇÃO DE VENCIMENTO"},
    {15, T::toRetornoLiquidadoEmCartorio, "15-LIQUIDAÇÃO EM CARTÓRIO"},
    {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, ""},
    {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-CONFIRMAÇÃO INSTRUÇÃO PROTESTO"},
    {20, T::toRetornoDebitoEmConta, "20-DÉBITO EM CONTA"},
    {21, T::toRetornoNomeSacadoAlterado, "21-ALTERAÇÃO DE NOME DO SACADO"},
    {22, T::toRetornoEnderecoSacadoAlterado, "22-ALTERAÇÃO DE ENDEREÇO SACADO"},
    {23, T::toRetornoEncaminhadoACartorio, "23-ENCAMINHADO A PROTESTO"},
    {24, T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "24-SUSTAR PROTESTO"},
    {25, T::toRetornoBaixaPorProtesto, "25-BAIXADO E PROTESTADO"},
    {26, T::toRetornoInstrucaoRejeitada, "26-INSTRUÇÃO REJEITADA"},
    {27, T::toRetornoDadosAlterados, "27-CONFIRMAÇÃO ALTERAÇÃO DADOS"},
    {28, T::toRetornoDebitoTarifas, "28-DÉBITO DE TARIFAS/CUSTAS"},
    {30, T::toRetornoAlteracaoDadosRejeitados, "30-ALTERAÇÃO DADOS REJEITADA"},
    {48, T::toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca,
     "48-CONFIRMAÇÃO INSTR. TRANSFERÊNCIA DE CARTEIRA"},
    {96, T::toRetornoDespesasProtesto, "96-DESPESAS DE PROTESTO"},
    {97, T::toRetornoDespesasSustacaoProtesto, "97-DESPESAS DE SUSTAÇÃO DE PROTESTO"},
    {98, T::toRetornoDebitoCustasAntecipadas, "98-DESPESAS DE CUSTAS ANTECIPADAS"},
    {2, T::toRetornoRegistroConfirmado, "02-CONFIRMAÇÃO ENTRADA TÍTULO"},
};

// The bank's words for the refusal reasons it quotes; the others are the standard's.
constexpr TMotivoFebraban kRecusas[] = {
    {0, "Outros Motivos"},
    {1, "Código do Banco Inválido"},
    {2, "Código do Registro Detalhe Inválido"},
    {3, "Código do Segmento Inválido"},
    {8, "Nosso Número Inválido"},
    {9, "Nosso Número Duplicado"},
    {10, "Carteira Inválida"},
    {16, "Data de Vencimento Inválida"},
    {20, "Valor do Título Inválido"},
    {89, "e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto ‘90’= e-mail devolvido - caixa "
         "postal cheia"},
    {105, "Registro Rejeitado – Título já Liquidado"},
    {109, "Não autoriza pagamento parcial"},
    {201, "Autoriza recebimento parcial"},
    {205, "Valor Mínimo/Percentual Inválido"},
};

// Reasons of a settlement or write-off. The keys are two-character texts, so a number must be
// padded before the lookup: 3 has to arrive as "03".
constexpr TLinhaMotivo kLiquidacoes[] = {
    {"01", "Por Saldo"},
    {"02", "Por Conta"},
    {"03", "Liquidação no Guichê de Caixa em Dinheiro"},
    {"04", "Compensação Eletrônica"},
    {"05", "Compensação Convencional"},
    {"06", "Por Meio Eletrônico"},
    {"07", "Após Feriado Local"},
    {"08", "Em Cartório"},
    {"09", "Comandada Banco"},
    {"10", "Comandada Cliente Arquivo"},
    {"11", "Comandada Cliente Online"},
    {"12", "Decurso Prazo - Cliente"},
    {"13", "Decurso Prazo - Banco"},
    {"14", "Protestado"},
    {"15", "Título Excluído"},
    {"30", "Liquidação no Guichê de Caixa em Cheque"},
    {"31", "Liquidação em banco correspondente"},
    {"32", "Liquidação Terminal de Auto-Atendimento"},
    {"33", "Liquidação na Internet (Home banking)"},
    {"34", "Liquidado Office Banking"},
    {"35", "Liquidado Correspondente em Dinheiro"},
    {"36", "Liquidado Correspondente em Cheque"},
    {"37", "Liquidado por meio de Central de Atendimento (Telefone)"},
};

// Reasons of a charge. The keys overlap those of kLiquidacoes: "08" is a notary settlement there
// and protest costs here, so a reason has no meaning without the occurrence's kind.
constexpr TLinhaMotivo kTarifas[] = {
    {"01", "Tarifa de Extrato de Posição"},
    {"02", "Tarifa de Manutenção de Título Vencido"},
    {"03", "Tarifa de Sustação"},
    {"04", "Tarifa de Protesto"},
    {"05", "Tarifa de Outras Instruções"},
    {"06", "Tarifa de Outras Ocorrências"},
    {"07", "Tarifa de Envio de Duplicata ao Pagador"},
    {"08", "Custas de Protesto"},
    {"09", "Custas de Sustação de Protesto"},
    {"10", "Custas de Cartório Distribuidor"},
    {"11", "Custas de Edital"},
    {"12", "Tarifa Sobre Devolução de Título Vencido"},
    {"13", "Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {"14", "Tarifa Sobre Reapresentação Automática"},
    {"15", "Tarifa Sobre Rateio de Crédito"},
    {"16", "Tarifa Sobre Informações Via Fax"},
    {"17", "Tarifa Sobre Prorrogação de Vencimento"},
    {"18", "Tarifa Sobre Alteração de Abatimento/Desconto"},
    {"19", "Tarifa Sobre Arquivo mensal (Em Ser)"},
    {"20", "Tarifa Sobre Emissão de Boleto de Pagamento Pré-Emitido pelo Banco"},
};

// Ties occurrence kinds to the reason table that explains them. A kind added here gets its texts
// from CodMotivoRejeicaoToDescricao with no other change, unless it is one of the refusal kinds,
// which that method answers first from kRecusas.
constexpr TGrupoMotivos kMotivos[] = {
    {{T::toRetornoBaixaPorProtesto, T::toRetornoBaixaSimples, T::toRetornoLiquidado,
      T::toRetornoLiquidadoAposBaixaOuNaoRegistro, T::toRetornoTransferenciaCarteira},
     kLiquidacoes},
    {{T::toRetornoDebitoTarifas}, kTarifas},
};

using Especie = TLinhaEspecie;
// These codes differ from the CNAB 240 ones below: "DM" is "01" here and "02" there, "ND" is "11"
// here and "19" there. A species missing here is written as the title has it.
constexpr Especie kEspecies400[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},
                                    {"CS", "04"}, {"ND", "11"}, {"DS", "12"}};
// A species missing from this list is written as "99" by CampoSegmento240.
constexpr Especie kEspecies240[] = {
    {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"},  {"LC", "07"},
    {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},  {"NPR", "13"}, {"TM", "14"},
    {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},  {"ME", "21"},
    {"PC", "22"},  {"NF", "23"},  {"DD", "24"},  {"BDP", "32"}};

// The flag picks the column of kMovimentos: waived interest is "11" with false (CNAB 400) and "13"
// with true (CNAB 240).
std::string Movimento(TTipoOcorrencia tipo, bool c240) { return CodigoDaRemessa(kMovimentos, tipo, c240); }

// An instalment of zero or less counts as the first, so a single-payment title gives "01" in width
// 2 (CNAB 400 detail, segment P) and "001" in width 3 (barcode).
std::string Parcela(const TTitulo& titulo, int largura) {
  return ZerosAEsquerda(std::to_string(std::max(1, titulo.Parcela())), largura);
}

// A date read from pieces of a line ("ddmmyy" or "ddmmyyyy" once joined).
Date DataDe(std::string_view dia, std::string_view mes, std::string_view ano) {
  // The pieces are joined first because DataColuna takes one range; columns count from 1 and
  // include the last, so 1 to size() covers the whole text. The caller chooses a two- or
  // four-digit year by what it passes.
  const std::string texto = std::string(dia) + std::string(mes) + std::string(ano);
  return DataColuna(texto, 1, static_cast<int>(texto.size()));
}

// Gives "123" for "000123", and an empty text, not "0", for all zeros or empty input. Without the
// npos test, substr would throw std::out_of_range in that case.
std::string SemZerosAEsquerda(std::string_view texto) {
  const std::size_t i = texto.find_first_not_of('0');
  return i == std::string_view::npos ? std::string() : std::string(texto.substr(i));
}

using R = TCampoRetorno400;

// The detail of the CNAB 400 return: the nosso número's seven digits at 067-073 (the last of 063-073), the
// wallet at 086-088, the credit date at 176-181 and the charge at 182-188.
constexpr TColunaRetorno400 kRetorno400Bancoob[] = {
    {38, 62, R::SeuNumero},          {117, 126, R::NumeroDocumento},  {109, 110, R::Ocorrencia},
    {111, 116, R::DataOcorrencia},   {147, 152, R::Vencimento},       {153, 165, R::ValorDocumento},
    {215, 227, R::ValorIOF},         {228, 240, R::ValorAbatimento},  {241, 253, R::ValorDesconto},
    {267, 279, R::ValorMoraJuros},   {280, 292, R::ValorOutrosCreditos}, {254, 266, R::ValorRecebido},
    {182, 188, R::ValorDespesaCobranca}, {189, 201, R::ValorOutrasDespesas}, {67, 73, R::NossoNumero},
    {86, 88, R::Carteira},           {176, 181, R::DataCredito},
};


// The fields of the detail record only Sicoob's layout says.
enum class CampoBancoob {
  // The CNAB 400 fields count up from 0 and must stay below 100, because CampoDetalhe400 tells the
  // two layouts apart by that limit.
  Conta, SeuNumero, Parcela, Emissao, Modalidade, Movimento, NumeroDocumento, Especie, Aceite, Juros, Multa,
  Distribuicao, Mensagem,
  // CNAB 240: the nosso número and its digit (zeros for a title the bank numbers), the modality ("02" when
  // none), the issue's code, the species, the interest's code and amount, the protest's or negativation's code
  // and days, the guarantor's kind and the messages in one text.
  NossoNumero240 = 100, Modalidade240, Emissao240, Especie240, CodigoJuros240, Juros240, Protesto240,
  DiasProtesto240, Avalista240, Mensagens240
};
// A scoped enum does not convert to int by itself, and the column tables store the field as a
// plain int; +CampoBancoob::Conta is the short way to write the conversion.
constexpr int operator+(CampoBancoob c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;
// Sicoob's CNAB 240 segments P, Q, R and S.
constexpr TColunaDetalhe400 kSegmentoPBancoob[] = {
    {18, 18, D::Constante, F::Texto, "0"},
    {19, 22, D::Agencia, F::Zeros},
    {23, 23, D::AgenciaDigito, F::Zeros},
    {24, 35, D::Conta, F::Zeros},
    {36, 36, D::ContaDigito, F::Zeros},
    {37, 37, D::Brancos},
    {38, 47, D::DoBanco, F::Zeros, {}, +CampoBancoob::NossoNumero240},
    {48, 49, D::DoBanco, F::Zeros, {}, +CampoBancoob::Parcela},
    {50, 51, D::DoBanco, F::Zeros, {}, +CampoBancoob::Modalidade240},
    {52, 52, D::Constante, F::Texto, "4"},
    {53, 57, D::Brancos},
    {58, 58, D::Carteira},
    {59, 59, D::Constante, F::Texto, "0"},
    {60, 60, D::Brancos},
    {61, 61, D::DoBanco, F::Texto, {}, +CampoBancoob::Emissao240},
    {62, 62, D::CarteiraEnvio},
    {63, 77, D::NumeroDocumento},
    {78, 85, D::Vencimento},
    {86, 100, D::ValorDocumento},
    {101, 105, D::Constante, F::Texto, "00000"},
    {106, 106, D::Brancos},
    {107, 108, D::DoBanco, F::Texto, {}, +CampoBancoob::Especie240},
    {109, 109, D::Aceite},
    {110, 117, D::DataDocumento},
    {118, 118, D::DoBanco, F::Texto, {}, +CampoBancoob::CodigoJuros240},
    {119, 126, D::DataMoraJurosSeHouver},
    {127, 141, D::DoBanco, F::Numero, "ValorMoraJuros", +CampoBancoob::Juros240},
    {142, 142, D::TipoDesconto1},
    {143, 150, D::DataDesconto},
    {151, 165, D::ValorDescontoOuZero},
    {166, 180, D::ValorIOF},
    {181, 195, D::ValorAbatimento},
    {196, 220, D::SeuNumero},
    {221, 221, D::DoBanco, F::Texto, {}, +CampoBancoob::Protesto240},
    {222, 223, D::DoBanco, F::Numero, "DiasDeProtesto", +CampoBancoob::DiasProtesto240},
    {224, 224, D::Constante, F::Texto, "0"},
    {225, 227, D::Brancos},
    {228, 229, D::Constante, F::Texto, "09"},
    {230, 239, D::Operacao, F::ZerosDoNumero},
    {240, 240, D::Brancos},
};
// Payer and guarantor. As in the other segment tables, the rows start at 18 and each begins right
// after the one before it ends, up to 240; widening a row means moving its neighbours. The
// guarantor's kind at 154 comes from CampoSegmento240, which gives "0" when the guarantor has no
// document.
constexpr TColunaDetalhe400 kSegmentoQBancoob[] = {
    {18, 18, D::TipoPessoaSacado},
    {19, 33, D::SacadoCNPJCPF, F::Zeros},
    {34, 73, D::SacadoNome},
    {74, 113, D::SacadoEndereco},
    {114, 128, D::SacadoBairro},
    {129, 136, D::SacadoCEP, F::Zeros},
    {137, 151, D::SacadoCidade},
    {152, 153, D::SacadoUF},
    {154, 154, D::DoBanco, F::Texto, {}, +CampoBancoob::Avalista240},
    {155, 169, D::AvalistaCNPJCPF, F::Zeros},
    {170, 199, D::AvalistaNome},
    {200, 209, D::Brancos},
    {210, 212, D::Constante, F::Texto, "000"},
    {213, 240, D::Brancos},
};
// Second discount, fine, two messages and the payment limit date. The columns from 42 to 65 and
// most of those after 207 are fixed zeros or blanks, yet they need their rows so that the segment
// is filled up to 240.
constexpr TColunaDetalhe400 kSegmentoRBancoob[] = {
    {18, 18, D::TipoDesconto2},
    {19, 26, D::DataDesconto2SeValor},
    {27, 41, D::ValorDesconto2OuZero},
    {42, 42, D::Constante, F::Texto, "0"},
    {43, 65, D::Zeros},
    {66, 66, D::CodigoMultaFixaOuTaxa},
    {67, 74, D::DataMultaSeHouver},
    {75, 89, D::PercentualMultaSeHouver},
    {90, 99, D::Brancos},
    {100, 139, D::Mensagem1},
    {140, 179, D::Mensagem2},
    {180, 199, D::Brancos},
    {200, 207, D::DataLimitePagto},
    {208, 215, D::Zeros},
    {216, 216, D::Brancos},
    {217, 228, D::Zeros},
    {229, 230, D::Brancos},
    {231, 231, D::Constante, F::Texto, "0"},
    {232, 240, D::Brancos},
};
// One run of text of 200 columns, 19 to 218, filled with the title's messages joined by
// CampoSegmento240. The field is in the abbreviated form because the joined text has no length
// limit of its own.
constexpr TColunaDetalhe400 kSegmentoSBancoob[] = {
    {18, 18, D::Constante, F::Texto, "3"},
    {19, 218, D::DoBanco, F::Abreviado, "Mensagem", +CampoBancoob::Mensagens240},
    {219, 240, D::Brancos},
};
// Pairs each segment letter with its columns. A field number used in these tables must be 100 or
// more and have a case in CampoSegmento240, otherwise the column gets an empty text.
constexpr TSegmento240 kSegmentosBancoob[] = {
    {'P', kSegmentoPBancoob}, {'Q', kSegmentoQBancoob}, {'R', kSegmentoRBancoob}, {'S', kSegmentoSBancoob}};

// The detail record of Sicoob's CNAB 400 remittance.
constexpr TColunaDetalhe400 kDetalheBancoob[] = {
    {1, 1, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "1"},
    {2, 3, TDadoDetalhe400::InscricaoCedente},
    {4, 17, TDadoDetalhe400::CNPJCPFCedente, TFormaDetalhe400::Direita},
    {18, 21, TDadoDetalhe400::Agencia, TFormaDetalhe400::Zeros},
    {22, 22, TDadoDetalhe400::AgenciaDigito, TFormaDetalhe400::Zeros},
    {23, 30, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoBancoob::Conta},
    {31, 31, TDadoDetalhe400::ContaDigito},
    {32, 37, TDadoDetalhe400::Zeros},
    {38, 62, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBancoob::SeuNumero},
    {63, 74, TDadoDetalhe400::NossoNumeroComDigito, TFormaDetalhe400::Zeros},
    {75, 76, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoBancoob::Parcela},
    {77, 78, TDadoDetalhe400::Zeros},
    {79, 85, TDadoDetalhe400::Brancos},
    {86, 101, TDadoDetalhe400::Zeros},
    {102, 105, TDadoDetalhe400::Brancos},
    {106, 106, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBancoob::Emissao},
    {107, 108, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoBancoob::Modalidade},
    {109, 110, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBancoob::Movimento},
    {111, 120, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBancoob::NumeroDocumento},
    {121, 126, TDadoDetalhe400::Vencimento},
    {127, 139, TDadoDetalhe400::ValorDocumento},
    {140, 142, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "756"},
    {143, 146, TDadoDetalhe400::Agencia, TFormaDetalhe400::Zeros},
    {147, 147, TDadoDetalhe400::AgenciaDigito},
    {148, 149, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBancoob::Especie},
    {150, 150, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBancoob::Aceite},
    {151, 156, TDadoDetalhe400::DataDocumento},
    {157, 158, TDadoDetalhe400::Instrucao1, TFormaDetalhe400::Zeros},
    {159, 160, TDadoDetalhe400::Instrucao2, TFormaDetalhe400::Zeros},
    {161, 166, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Numero, "ValorMoraJuros", +CampoBancoob::Juros},
    {167, 172, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Numero, "PercentualMulta", +CampoBancoob::Multa},
    {173, 173, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBancoob::Distribuicao},
    {174, 179, TDadoDetalhe400::DataDescontoTitulo},
    {180, 192, TDadoDetalhe400::ValorDesconto},
    {193, 193, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "9"},
    {194, 218, TDadoDetalhe400::Zeros},
    {219, 220, TDadoDetalhe400::TipoInscricaoSacado},
    {221, 234, TDadoDetalhe400::SacadoCNPJCPF, TFormaDetalhe400::Zeros},
    {235, 274, TDadoDetalhe400::SacadoNome},
    {275, 311, TDadoDetalhe400::SacadoLogradouroNumero},
    {312, 326, TDadoDetalhe400::SacadoBairro},
    {327, 334, TDadoDetalhe400::SacadoCEP},
    {335, 349, TDadoDetalhe400::SacadoCidade},
    {350, 351, TDadoDetalhe400::SacadoUF},
    {352, 391, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Abreviado, "Mensagem", +CampoBancoob::Mensagem},
    {392, 393, TDadoDetalhe400::DiasDeProtesto},
    {394, 394, TDadoDetalhe400::Brancos},
    {395, 400, TDadoDetalhe400::Sequencia},
};

}  // namespace

namespace {

using R = TCampoRetorno400;

using HSob = TDadoHeader240;
using FSob = TFormaColuna;

// Sicoob's file header: the agency's four digits after a "0" at 53, the digits as their first characters ("0"
// when none), "SICOOB" and density 00000.
constexpr TColunaHeader240 kHeaderArquivo240Bancoob[] = {
    {1, 3, HSob::Banco},        {4, 7, HSob::Constante, FSob::Texto, "0000"}, {8, 8, HSob::Constante, FSob::Texto, "0"},
    {9, 17, HSob::Brancos},     {18, 18, HSob::TipoInscricao},         {19, 32, HSob::CNPJCPF, FSob::Zeros},
    {33, 52, HSob::Convenio},   {53, 53, HSob::Constante, FSob::Texto, "0"}, {54, 57, HSob::AgenciaSoDigitos, FSob::Zeros},
    {58, 58, HSob::AgenciaDigitoOuZero}, {59, 70, HSob::ContaSoDigitos, FSob::Zeros}, {71, 71, HSob::ContaDigitoOuZero},
    {72, 72, HSob::DigitoAgenciaContaOuZero}, {73, 102, HSob::NomeCedente}, {103, 132, HSob::Texto, FSob::Texto, "SICOOB"},
    {133, 142, HSob::Brancos},  {143, 143, HSob::Constante, FSob::Texto, "1"}, {144, 151, HSob::DataArquivo},
    {152, 157, HSob::Hora},     {158, 163, HSob::NumeroRemessa},       {164, 166, HSob::VersaoArquivo},
    {167, 171, HSob::Constante, FSob::Texto, "00000"}, {172, 240, HSob::Brancos},
};
// And its lot header: no agreement, the digits zero-filled as stored.
constexpr TColunaHeader240 kHeaderLote240Bancoob[] = {
    {1, 3, HSob::Banco},        {4, 7, HSob::Constante, FSob::Texto, "0001"}, {8, 8, HSob::Constante, FSob::Texto, "1"},
    {9, 9, HSob::Constante, FSob::Texto, "R"}, {10, 11, HSob::Constante, FSob::Texto, "01"}, {12, 13, HSob::Brancos},
    {14, 16, HSob::VersaoLote}, {17, 17, HSob::Brancos},               {18, 18, HSob::TipoInscricao},
    {19, 33, HSob::CNPJCPF, FSob::Zeros}, {34, 53, HSob::Brancos},     {54, 54, HSob::Constante, FSob::Texto, "0"},
    {55, 58, HSob::AgenciaSoDigitos, FSob::Zeros}, {59, 59, HSob::AgenciaDigito, FSob::Zeros},
    {60, 71, HSob::ContaSoDigitos, FSob::Zeros}, {72, 72, HSob::ContaDigito, FSob::Zeros}, {73, 73, HSob::Brancos},
    {74, 103, HSob::NomeCedente}, {104, 183, HSob::Brancos},           {184, 191, HSob::NumeroRemessa},
    {192, 199, HSob::DataArquivo}, {200, 207, HSob::Constante, FSob::Texto, "00000000"}, {208, 240, HSob::Brancos},
};

// Sicoob's segment T as FEBRABAN's but for the due date (its own) and the nosso número at 40-46.
constexpr TColunaRetorno400 kSegmentoT240Bancoob[] = {
    {106, 130, R::SeuNumero},     {59, 73, R::NumeroDocumento},        {16, 17, R::Ocorrencia},
    {82, 96, R::ValorDocumento},  {199, 213, R::ValorDespesaCobranca}, {58, 58, R::Carteira},
};

}  // namespace

namespace {
// The interest's code of the bank's segment P.
constexpr TDesvioLeiaute kDesviosMoraSicoob[] = {
    {240, 'P', "Código do Juros de Mora", 118, 118, "Sicoob, Leiaute CNAB 240, Segmento P 118: código de juros 0 isento, 1 valor por dia, 2 taxa mensal", "isento 0"},
};
}  // namespace

// The tables assigned here are constexpr arrays at namespace scope, so they outlive the bank
// object and can be referred to without being copied.
TBancoob::TBancoob(TBancoBoleto& owner) : TBancoClass(owner) {
  DesviosLeiaute = kDesviosMoraSicoob;
  ColunasHeaderArquivo240 = kHeaderArquivo240Bancoob;
  ColunasHeaderLote240 = kHeaderLote240Bancoob;
  ColunasSegmentoT240 = kSegmentoT240Bancoob;
  // Segment U keeps the FEBRABAN columns; segment T has its own table because the due date and the
  // nosso número are read by LerSegmentoT240 instead.
  ColunasSegmentoU240 = kSegmentoU240Febraban;
  LoteRetorno240 = true;
  ColunasDetalhe400 = kDetalheBancoob;
  ColunasRetorno400 = kRetorno400Bancoob;
  // Return files and the slip carry a seven-digit number, while the remittance adds the digit from
  // CalcularDigitoVerificador behind it.
  CampoNossoNumero = TCampoNossoNumero::NumeroDigito;
  MovimentosRemessa = kCodigosRemessa;
  Digito = 0;
  Nome = "SICOOB";
  // The same number is also written out as text in the CNAB 400 header ("756BANCOOBCED") and in
  // the detail's columns 140 to 142; those places are not derived from this field.
  Numero = 756;
  // Seven digits is assumed elsewhere too: the digit's weights, the eight barcode positions (seven
  // plus the digit) and the return columns 40 to 46 and 67 to 73 all depend on it.
  TamanhoMaximoNossoNum = 7;
  TamanhoCarteira = 1;
  TamanhoConta = 12;
  // PreparaSegmentos240 produces "0", "1" or "2" by itself; "3" appears only if the title already
  // carries it.
  CodigosMoraAceitos = "0123";
  // No interest is "0" in the bank's list.
  CodigoMoraIsento = "0";
  LayoutVersaoArquivo = 81;
  LayoutVersaoLote = 40;
  // Each 'P', 'Q', 'R' and 'S' table here gets its bank fields through CampoDetalhe400 as well,
  // since the field numbers share one enum.
  SegmentosRemessa240 = kSegmentosBancoob;
  TotaisSegmentos240 = true;
}

// Weighted sum modulo 11 over agency (4), beneficiary's code (10) and nosso número (7), 21 digits
// in all. Agency 0001, code 0000000019 and number 0000012 give 7 + 3 + 9 + 7 + 6 = 32; 32 mod 11
// is 10, and 11 - 10 gives digit 1. The wallet and the modality take no part in it.
std::string TBancoob::CalcularDigitoVerificador(const TTitulo& titulo) {
  // One weight for each of the 21 digits, repeating 3, 1, 9, 7 from the left. The loop indexes
  // this text by the digit's position, so the field widths below must add up to no more than its
  // length.
  static constexpr std::string_view kPesos = "319731973197319731973";
  const TCedente& c = Cedente();
  // The zero fill is part of the calculation: it fixes which weight each digit meets. Without it,
  // agency "1" would meet weight 3 instead of 7 and shift all that follows.
  const std::string texto = ZerosNoCampo(c.Agencia(), 4, "Agência") +
                            ZerosNoCampo(c.CodigoCedente, 10, "Código do beneficiário") +
                            ZerosNoCampo(Apara(titulo.NossoNumero()), 7, "Nosso Número");
  int soma = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    // Subtracting '0' from a letter or a hyphen would still give a number and so a plausible but
    // wrong digit; the check turns that into an error that shows the joined text.
    if (texto[i] < '0' || texto[i] > '9')
      throw EBoletoException("Agência, código do beneficiário e nosso número devem ser numéricos: " + texto);
    soma += (texto[i] - '0') * (kPesos[i] - '0');
  }
  // The sum and the remainder are left in the shared Modulo() object, so each call overwrites what
  // an earlier calculation stored there.
  Modulo().SomaDigitos = soma;
  Modulo().ModuloFinal = soma % 11;
  // The remainder 0 gives 11 and the remainder 1 gives 10; neither is a single digit, and both
  // become 0. Remainders 2 to 10 give 9 down to 1.
  const int digito = 11 - soma % 11;
  return std::to_string(digito > 9 ? 0 : digito);
}

// The bank's free field has 25 positions: wallet 1, agency 4, modality 2, beneficiary's code 7,
// nosso número with digit 8, instalment 3. Wallet 1, agency 0001, modality 01, code 19, number
// 0000012 and a first instalment give 1 0001 01 0000019 00000121 001, without the spaces.
std::string TBancoob::MontarCodigoBarras(const TTitulo& titulo) {
  const std::string& carteira = titulo.Carteira();
  // An empty wallet is refused here as well. The test comes first, so a bad wallet is reported
  // before any error about the digit.
  if (carteira != "1" && carteira != "3")
    throw EBoletoException("Carteira Inválida.\r\nUtilize \"1\" ou \"3\".");
  const TCedente& c = Cedente();
  // substr does not throw on a text shorter than eight characters; it returns all of it. Number
  // "0000012" with digit 1 becomes "00000121", the eight positions of the free field.
  const std::string nn = titulo.NossoNumero().substr(0, 8) + CalcularDigitoVerificador(titulo);
  // Each part is filled with zeros to its width because the positions are fixed: one missing zero
  // would shift every later part and change the barcode's meaning.
  const std::string campoLivre = ZerosAEsquerda(carteira, 1) + ZerosAEsquerda(SoDigitos(c.Agencia()), 4) +
                                 ZerosAEsquerda(Apara(c.Modalidade), 2) +
                                 ZerosAEsquerda(Apara(c.CodigoCedente), 7) + ZerosAEsquerda(nn, 8) +
                                 Parcela(titulo, 3);
  // The qualified name is needed: inside the class, MontarCodigoBarras alone finds this method,
  // which takes one title, and hides the free function of the namespace.
  return qv::boleto::MontarCodigoBarras(Numero, titulo.Vencimento(), titulo.ValorDocumento(), campoLivre,
                                        IdentificaTitulo(&titulo));
}

// The code's last character is taken as its digit: agency "0001" and code "12345" print
// "0001/1234-5". A code of one character leaves nothing before the hyphen.
std::string TBancoob::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  const std::string& codigo = c.CodigoCedente;
  // With an empty code, size() - 1 would wrap round to the largest size_t and the second substr
  // would throw, so this case prints a bare "/-".
  if (codigo.empty()) return c.Agencia() + "/-";
  return c.Agencia() + "/" + codigo.substr(0, codigo.size() - 1) + "-" + codigo.substr(codigo.size() - 1);
}

// CNAB 400 ------------------------------------------------------------------------------------------------

void TBancoob::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  const TCedente& c = Cedente();
  // A date set on the component wins, which lets a file be produced with a date other than
  // today's; an unset one falls back to the current day.
  const Date hoje = Componente().DataArquivo.IsZero() ? Date::Hoje() : Componente().DataArquivo;
  TRegistroCNAB r(400);
  // The ranges run from 1 to 400 without a gap. The closing "000001" is constant because the
  // header is the first record of the file.
  r.Constante(1, 11, "01REMESSA01")
      .Texto(12, 19, "COBRANÇA")
      .Brancos(20, 26)
      .TextoDireita(27, 30, SoDigitos(c.Agencia()))
      .Texto(31, 31, c.AgenciaDigito)
      .Zeros(32, 40, Apara(c.CodigoCedente))
      .Brancos(41, 46)
      .AbreviadoDireita(47, 76, c.Nome, "Nome do beneficiário")
      .Abreviado(77, 94, "756BANCOOBCED", "Número e nome do banco")
      .Data(95, 100, hoje, "ddmmyy")
      .Numero(101, 107, NumeroRemessa, "NumeroRemessa")
      .Brancos(108, 394)
      .Constante(395, 400, "000001");
  // Only appends; what ARemessa already holds stays.
  ARemessa.push_back(r.Linha());
}

// Tests only that there is a wallet. The stricter rule, "1" or "3", is applied when the barcode is
// built.
void TBancoob::PreparaDetalhe400(TTitulo& titulo) {
  if (titulo.Carteira().empty()) throw EBoletoException("Carteira Inválida.\r\n");
}

// Returns the raw text of one bank field; width and filling belong to the column's row in the
// table. The enum has one case here for each field below 100, and a new field needs both a case
// and a row.
std::string TBancoob::CampoDetalhe400(int campo, const TTitulo& titulo) {
  // Must come before the switch, which knows only the CNAB 400 fields and would answer the others
  // with an empty text.
  if (campo >= +CampoBancoob::NossoNumero240) return CampoSegmento240(campo, titulo);
  const TCedente& c = Cedente();
  switch (static_cast<CampoBancoob>(campo)) {
    // The account's last eight digits.
    case CampoBancoob::Conta: {
      // Columns 23 to 30 hold eight digits, so a longer account loses its leading ones:
      // "123456789" becomes "23456789". The check digit goes separately at 31. LerHeaderRetorno400
      // makes the same cut when it compares accounts.
      const std::string conta = SoDigitos(c.Conta());
      return conta.size() > 8 ? conta.substr(conta.size() - 8) : conta;
    }
    case CampoBancoob::SeuNumero: return std::string(Apara(titulo.SeuNumero));
    case CampoBancoob::Parcela: return Parcela(titulo, 2);
    // Only a beneficiary that issues its own slips gives "2"; any other kind of issue counts as
    // the bank's.
    case CampoBancoob::Emissao: return c.ResponEmissao == TResponEmissao::tbCliEmite ? "2" : "1";
    // No default here: a blank modality leaves zeros in the columns, while the CNAB 240 field puts
    // "02".
    case CampoBancoob::Modalidade: return std::string(Apara(c.Modalidade));
    case CampoBancoob::Movimento: return Movimento(titulo.OcorrenciaOriginal.Tipo, false);
    case CampoBancoob::NumeroDocumento: return std::string(Apara(titulo.NumeroDocumento));
    case CampoBancoob::Especie: {
      std::string especie = titulo.EspecieDoc;
      // The third argument is the fallback, here the title's own text: "DM" becomes "01", while an
      // already numeric "01" is not in the list and goes out unchanged.
      especie = CodigoDaEspecie(kEspecies400, Apara(titulo.EspecieDoc), especie);
      return especie;
    }
    case CampoBancoob::Aceite: return titulo.Aceite == TAceiteTitulo::atSim ? "1" : "0";
    // Rates with four decimals.
    case CampoBancoob::Juros: return std::to_string(std::llround(titulo.ValorMoraJuros * 10000));
    // Same scale as the interest: a fine of 2% gives "20000", written as 020000.
    case CampoBancoob::Multa: return std::to_string(std::llround(titulo.PercentualMulta * 10000));
    case CampoBancoob::Distribuicao: return titulo.CarteiraEnvio == TCarteiraEnvio::tceCedente ? "2" : "1";
    // Each message is trimmed and joined to the next without a space, so "PAGAR " and "HOJE" give
    // "PAGARHOJE". The column shortens the result to its 40 positions, 352 to 391.
    case CampoBancoob::Mensagem: {
      std::string mensagem;
      for (const auto& l : titulo.Mensagem) mensagem += Apara(l);
      return mensagem;
    }
  }
  // Reached by a number below 100 that has no case; the column is then filled as an empty field.
  return {};
}

// CNAB 240 ------------------------------------------------------------------------------------------------

std::string TBancoob::MovimentoSegmentos240(const TTitulo& titulo) const {
  // The kind is the title's original occurrence, looked up in the CNAB 240 column: a changed payer
  // is "23" here and "12" in the CNAB 400 detail.
  return Movimento(titulo.OcorrenciaOriginal.Tipo, true);
}

// The payer's kind by its document's length; the interest's code by its kind, "0" without interest.
void TBancoob::PreparaSegmentos240(TTitulo& titulo) {
  // Overwrites whatever kind the title had. Only digits are counted, so a punctuated CPF of 14
  // characters still counts 11 and a CNPJ counts 14. A payer without a document is treated as a
  // natural person.
  titulo.Sacado.Pessoa =
      SoDigitos(titulo.Sacado.CNPJCPF).size() <= 11 ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  // A code already on the title is respected here; only an empty one is derived from the kind of
  // interest.
  if (titulo.CodigoMora().empty()) {
    // Set before the kinds are tried, so interest of any kind other than per day or monthly stays
    // at "0".
    titulo.SetCodigoMora("0");
    if (titulo.ValorMoraJuros > 0) {
      if (titulo.CodigoMoraJuros == TCodigoJuros::cjValorDia) titulo.SetCodigoMora("1");
      if (titulo.CodigoMoraJuros == TCodigoJuros::cjTaxaMensal) titulo.SetCodigoMora("2");
    }
  }
  // Applies even to a code the caller chose: a title with "1" and no interest would otherwise
  // announce daily interest with an amount of zero.
  if (titulo.ValorMoraJuros <= 0) titulo.SetCodigoMora("0");
}

// Counterpart of CampoDetalhe400 for the segments. It expects PreparaSegmentos240 to have run,
// because the interest fields read the code that method settles.
std::string TBancoob::CampoSegmento240(int campo, const TTitulo& titulo) {
  const TCedente& c = Cedente();
  // Protest, or negativation, with its date and days; "3" when there is none.
  const auto protesto = [&]() -> std::pair<std::string, int> {
    // The pair is computed together and used by both the code's and the days' column, so the two
    // cannot disagree.
    std::string codigo;
    switch (titulo.CodigoNegativacao) {
      case TCodigoNegativacao::cnProtestarCorrido: codigo = "1"; break;
      case TCodigoNegativacao::cnProtestarUteis: codigo = "2"; break;
      case TCodigoNegativacao::cnNegativar: codigo = "8"; break;
      // Without an explicit choice on the title, the kind of protest days decides: working days
      // give "2", anything else "1".
      default: codigo = titulo.TipoDiasProtesto() == TTipoDiasIntrucao::diUteis ? "2" : "1"; break;
    }
    const bool negativa = codigo == "8";
    // Date and days come from the same family as the code; mixing a negativation code with protest
    // days would send the wrong deadline.
    const Date data = negativa ? titulo.DataNegativacao() : titulo.DataProtesto();
    const int dias = negativa ? titulo.DiasDeNegativacao() : titulo.DiasDeProtesto();
    // Both a date and a positive number of days are required. Working-day protest after 5 days
    // gives code "2" and "05"; with no date the same title gives "3" and "00".
    if (data.IsZero() || dias <= 0) return {"3", 0};
    return {codigo, dias};
  };
  switch (static_cast<CampoBancoob>(campo)) {
    case CampoBancoob::NossoNumero240: {
      const std::string& nn = titulo.NossoNumero();
      // An all-zero or empty number means the bank will assign one, so no digit is added: a digit
      // would make the field look like a real number. Number "0000012" with digit 1 fills the ten
      // columns as 0000000121.
      return nn.find_first_not_of('0') == std::string::npos ? nn : nn + CalcularDigitoVerificador(titulo);
    }
    case CampoBancoob::Modalidade240:
      return Apara(c.Modalidade).empty() ? std::string("02") : std::string(Apara(c.Modalidade));
    // The bank's pre-issued slips are the bank's to issue.
    case CampoBancoob::Emissao240:
      // Finer than the CNAB 400 field: reissue by the bank and no reissue have codes of their own,
      // and only what is left over counts as issued by the beneficiary.
      switch (c.ResponEmissao) {
        case TResponEmissao::tbBancoEmite:
        case TResponEmissao::tbBancoPreEmite: return "1";
        case TResponEmissao::tbBancoReemite: return "3";
        case TResponEmissao::tbBancoNaoReemite: return "4";
        default: return "2";
      }
    case CampoBancoob::Especie240: return CodigoDaEspecie(kEspecies240, titulo.EspecieDoc, "99");
    // An empty code is written as "0", so the column never goes out blank.
    case CampoBancoob::CodigoJuros240: return titulo.CodigoMora().empty() ? std::string("0") : titulo.CodigoMora();
    case CampoBancoob::Juros240:
      // Two decimals, unlike the four of the CNAB 400 field: 1.25 becomes "125". With code "0" the
      // amount is forced to zero, so the code and the value agree.
      return std::to_string(titulo.CodigoMora() == "0" ? 0 : std::llround(titulo.ValorMoraJuros * 100));
    case CampoBancoob::Protesto240: return protesto().first;
    case CampoBancoob::DiasProtesto240: return std::to_string(protesto().second);
    case CampoBancoob::Avalista240: {
      const TSacadoAvalista& a = titulo.Sacado.SacadoAvalista;
      // The document decides, not the name or the kind: a guarantor with no CNPJ or CPF is
      // declared as none.
      if (a.CNPJCPF.empty()) return "0";
      switch (a.Pessoa) {
        case TPessoaBoleto::pFisica: return "1";
        case TPessoaBoleto::pJuridica: return "2";
        case TPessoaBoleto::pOutras: return "9";
        case TPessoaBoleto::pNenhum: return " ";
      }
      // The switch has no default, so this answers a stored value that matches none of its cases.
      return "0";
    }
    // The messages one after the other, without their line breaks.
    case CampoBancoob::Mensagens240: {
      // Carriage returns and line feeds are dropped because one inside the segment would split the
      // fixed-width record. Spaces are kept, unlike in the CNAB 400 field, which trims each
      // message.
      std::string texto;
      for (const auto& l : titulo.Mensagem)
        for (const char ch : l)
          if (ch != '\r' && ch != '\n') texto += ch;
      return texto;
    }
    default: return {};
  }
}

// Returns -------------------------------------------------------------------------------------------------

void TBancoob::ConfereBeneficiario(std::string_view documento, std::string_view agencia,
                                       std::string_view conta) const {
  // Throws on the first mismatch, in the order document, agency, account, and changes nothing, so
  // a refused file leaves the beneficiary as it was configured.
  const TCedente& c = Cedente();
  if (documento != SoDigitos(c.CNPJCPF())) throw EBoletoException("CNPJ\\CPF do arquivo inválido");
  // Agencies are compared as numbers because the file has five columns and the configuration may
  // have four digits: "00001" and "0001" are the same agency.
  const auto a = NumeroDoTexto(agencia);
  const auto b = NumeroDoTexto(SoDigitos(c.Agencia()));
  // The emptiness tests must come before the dereferences; a text that is not a number on either
  // side counts as a mismatch.
  if (!a || !b || *a != *b)
    throw EBoletoException("Agência do arquivo " + std::string(agencia) + " inválida, config " +
                               SoDigitos(c.Agencia()));
  const std::string configurada = SoDigitos(c.Conta()) + c.ContaDigito;
  if (conta != configurada)
    throw EBoletoException("Conta do arquivo " + std::string(conta) + " inválida, config " + configurada);
}

// Takes the agency and account from the file header, and the beneficiary's document and the credit
// date from the lot header. The file's number and date are stored only after the beneficiary has
// been accepted.
void TBancoob::LerHeaderRetorno240(std::string_view header, std::string_view lote) {
  TMotorBoleto& b = Componente();
  TCedente& c = Cedente();
  // Must run before the document is read below, because InscricaoLote240 is told by this kind
  // which sort of document to expect. When the beneficiary is not taken from the file, the
  // configured kind is used.
  if (b.LeCedenteRetorno)
    c.TipoInscricao = NumeroColuna(lote, 18, 18) == 1 ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  const std::string nome(Apara(TextoColuna(header, 73, 102)));
  const std::string agencia(Apara(Coluna(header, 53, 57)));
  // Checked before either branch, so a damaged header raises a clear message instead of storing a
  // meaningless agency.
  if (!NumeroDoTexto(agencia))
    throw EBoletoException("Linha 1 do retorno: agência não numérica nas colunas 53-57: \"" + agencia + "\"");
  const std::string conta(Apara(Coluna(header, 59, 70)));
  const std::string contaDigito(Coluna(header, 71, 71));
  const std::string doc = InscricaoLote240(lote, c.TipoInscricao != TPessoaBoleto::pJuridica);

  // With a configured beneficiary the file is only compared with it; otherwise the file's data
  // replaces the configuration.
  if (!b.LeCedenteRetorno) {
    ConfereBeneficiario(doc, agencia, conta + contaDigito);
  } else {
    c.Nome = nome;
    c.SetCNPJCPF(doc);
    c.SetAgencia(agencia);
    c.AgenciaDigito = "0";
    c.SetConta(conta);
    c.ContaDigito = contaDigito;
    // The beneficiary's code is not read from a column of its own here: it is put together from
    // the account and its digit.
    c.CodigoCedente = conta + contaDigito;
  }
  // Done in both modes and after the check: an account read as "000000012345" is kept as "12345".
  c.SetConta(SemZerosAEsquerda(c.Conta()));
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 158, 163));
  b.DataArquivo = DataColuna(header, 144, 151);
  // A zero-filled date means the lot has none, and the component then keeps the credit date it
  // already had.
  if (NumeroColuna(lote, 200, 205) != 0) b.DataCreditoLanc = DataColuna(lote, 200, 207);
}

// Adds what the column table does not cover. The title's occurrence must already be set when this
// runs, since the reason texts below are chosen by its kind.
void TBancoob::LerSegmentoT240(std::string_view linha, TTitulo& t) {
  t.SeuNumero = std::string(Apara(t.SeuNumero));
  // The file has ddmmyyyy at 74 to 81; columns 78 and 79, the century, are left out, so 15082025
  // is read as 150825.
  const Date vencimento = DataDe(Coluna(linha, 74, 75), Coluna(linha, 76, 77), Coluna(linha, 80, 81));
  // A line without a due date leaves the title's own in place.
  if (!vencimento.IsZero()) t.SetVencimento(vencimento);
  t.SetNossoNumero(Coluna(linha, 40, 46));
  const std::string_view ocorrencia = Coluna(linha, 16, 17);
  // For settlement and write-off codes, the first reason also says how the title was paid or
  // closed, so it is kept apart as well as listed below.
  if (ocorrencia == "06" || ocorrencia == "09" || ocorrencia == "17")
    t.CodigoLiquidacao = std::string(Coluna(linha, 214, 215));
  PagadorSegmentoT240(linha, t);
  // Five reasons of two digits each, at 214, 216, 218, 220 and 222.
  for (int de = 214; de <= 222; de += 2) {
    const std::int64_t motivo = NumeroColuna(linha, de, de + 1);
    // Skips an empty slot without ending the loop, so a reason after a gap is still read. It also
    // means that reason 0 is never listed.
    if (motivo == 0) continue;
    // The code and its text are added in the same pass, so equal positions in the two lists belong
    // together.
    t.MotivoRejeicaoComando.push_back(ZerosAEsquerda(std::to_string(motivo), 2));
    t.DescricaoMotivoRejeicaoComando.push_back(
        CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(motivo)));
  }
}

void TBancoob::LerOutroSegmento240(std::string_view linha, TTitulo& t) {
  // Column 14 holds the segment's letter. Other segments are ignored; the text passed along is the
  // error's message for a reason that is not numeric.
  if (Coluna(linha, 14, 14) == "W") MotivoSegmentoW240(linha, t, "motivo não numérico nas colunas 29-30 do segmento W");
}

// Recognises a return by its first nine characters; a remittance of this bank starts with
// "01REMESSA".
bool TBancoob::RetornoDoBanco400(std::string_view header) const { return Coluna(header, 1, 9) == "02RETORNO"; }

// The header gives only the beneficiary's code and name; document, agency and account come from
// the detail line, so both lines are needed to identify the beneficiary.
void TBancoob::LerHeaderRetorno400(std::string_view header, std::string_view detalhe) {
  TMotorBoleto& b = Componente();
  const std::string codigo(Apara(Coluna(header, 32, 39)));
  const std::string documento(Apara(Coluna(detalhe, 4, 17)));
  const std::string agencia(Apara(Coluna(detalhe, 18, 21)));
  const std::string conta(Apara(Coluna(detalhe, 23, 30)));
  const std::string contaDigito(Apara(Coluna(detalhe, 31, 31)));
  TCedente& c = Cedente();
  if (b.LeCedenteRetorno) {
    c.CodigoCedente = codigo;
    c.Nome = std::string(Apara(TextoColuna(header, 47, 76)));
    c.TipoInscricao = NumeroColuna(detalhe, 2, 3) == 11 ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
    c.SetCNPJCPF(documento);
    c.SetAgencia(agencia);
    c.AgenciaDigito = std::string(Apara(Coluna(detalhe, 22, 22)));
    c.SetConta(conta);
    c.ContaDigito = contaDigito;
  } else {
    // Another beneficiary's return would settle titles that are not ours: checked as CNAB 240 returns are.
    const std::string configurada = SoDigitos(c.Conta());
    // The file has room for eight digits of the account, so only the configured account's last
    // eight can be compared, the same cut CampoDetalhe400 makes when writing.
    const std::string ultimas = configurada.size() > 8 ? configurada.substr(configurada.size() - 8) : configurada;
    // Both sides are filled to eight digits before the check digit is added: account "1234" with
    // digit "5" becomes "000012345" whichever side had the leading zeros.
    const std::string lida = ZerosAEsquerda(conta, 8) + contaDigito;
    if (documento != SoDigitos(c.CNPJCPF())) throw EBoletoException("CNPJ\\CPF do arquivo inválido");
    const auto a = NumeroDoTexto(agencia);
    const auto cfg = NumeroDoTexto(SoDigitos(c.Agencia()));
    if (!a || !cfg || *a != *cfg)
      throw EBoletoException("Agência do arquivo " + agencia + " inválida, config " + SoDigitos(c.Agencia()));
    if (lida != ZerosAEsquerda(ultimas, 8) + c.ContaDigito)
      throw EBoletoException("Conta do arquivo " + lida + " inválida, config " + ZerosAEsquerda(ultimas, 8) +
                                 c.ContaDigito);
  }
  // Reached only when the beneficiary was accepted or taken from the file, so a refused return
  // does not touch the component's date and number.
  b.DataArquivo = DataColuna(header, 95, 100);
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 101, 107));
  b.DataCreditoLanc = DataColuna(detalhe, 111, 116);
}

// Adds nothing to the title: the columns of the detail are declared in kRetorno400Bancoob.
void TBancoob::LerDetalheRetorno400(std::string_view, std::string_view, TTitulo&) {}

// Code tables ---------------------------------------------------------------------------------------------

TTipoOcorrencia TBancoob::CodOcorrenciaToTipo(int codigo) const {
  // Several codes lead to one kind, 3 and 99 both being a refusal, so the code cannot be recovered
  // from the kind. A code missing from the table gives toRetornoOutrasOcorrencias instead of an
  // error.
  return TipoDoCodigo(codigo, {kCodigosRetorno}, T::toRetornoOutrasOcorrencias);
}

std::string TBancoob::TipoOcorrenciaToCod(TTipoOcorrencia tipo) const {
  // Searches kOcorrencias, a different table from the one used to read codes, so the two methods
  // are not inverses. A kind that has no row gives "02".
  return CodigoDoTipo(tipo, {kOcorrencias}, "02");
}

std::string TBancoob::TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const {
  // Goes through the code, so the fallback "02" applies here too: toRetornoLiquidado becomes "06"
  // and then "06-LIQUIDAÇÃO NORMAL".
  return TextoDoCodigo(TipoOcorrenciaToCod(tipo), {kOcorrencias});
}

// The same number means different things by kind: 3 is an invalid segment for a refusal, cash at
// the counter for a settlement and a stay-of-protest fee for a charge.
std::string TBancoob::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const {
  const std::string outros = std::to_string(codigo).size() < 2 ? ZerosAEsquerda(std::to_string(codigo), 2)
                                                               : std::to_string(codigo).substr(0, 2);
  const std::string fallback = outros + " - Outros Motivos";
  switch (tipo) {
    case T::toRetornoAlteracaoDadosRejeitados:
    case T::toRetornoInstrucaoRejeitada:
    case T::toRetornoRegistroConfirmado:
    case T::toRetornoRegistroRecusado: {
      // Numbers outside these ranges, such as 90, 100 or 150, skip the lookup and get the general
      // text.
      const bool doBanco = (codigo >= 0 && codigo <= 89) || (codigo >= 91 && codigo <= 99) ||
                           (codigo >= 101 && codigo <= 109) || (codigo >= 201 && codigo <= 205);
      if (!doBanco) return fallback;
      // The bank's own wording in kRecusas is offered to the lookup; a reason without a text gets
      // the fallback.
      return MotivoFebraban240(codigo, TPrefixoMotivo::Nenhum, kRecusas).value_or(fallback);
    }
    default: break;
  }
  for (const auto& g : kMotivos) {
    // The loop only finds out whether the kind belongs to a group; the text itself is looked up in
    // the line below.
    if (std::find(g.tipos.begin(), g.tipos.end(), tipo) == g.tipos.end()) continue;
    // Padded to two characters to match the keys of the tables. A number the group does not list
    // gets the fallback, not an empty text.
    return std::string(TextoMotivo(kMotivos, tipo, ZerosAEsquerda(std::to_string(codigo), 2)).value_or(fallback));
  }
  // Kinds that are neither refusals nor in a group have no reason text at all, so callers must
  // expect an empty string.
  return {};
}

}  // namespace qv::boleto
