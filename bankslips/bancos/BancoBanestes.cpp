/*
 * Produces and reads Banestes slips, and holds the occurrence and reason tables that Banese also
 * uses through the spans of namespace banestes. Column tables given to the base class in the
 * constructor describe the records; CampoDetalhe400 supplies the columns that need a decision. For
 * the CNAB 400, PreparaDetalhe400 first leaves the title's data in fASBACE400. For the CNAB 240,
 * IniciaRemessa240 clears the counters, TituloEscrito240 feeds them title by title and
 * ContagemTrailer240 reports them. When a return is read, the header comes first, because its date
 * stands in for dates missing in the segments. The last methods fill the account screens and a
 * title from them.
 */
#include "bankslips/bancos/BancoBanestes.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/RegrasConta.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/ASBACE.h"
#include "platform/text/Texto.h"

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// The first list names codes for which no row is written here; the second holds the bank's own
// rows. The type in a row does more than label it: CodMotivoRejeicaoToDescricao picks the reason
// table by it, so changing a type also changes how its reasons are read. Banese uses these rows
// too.
constexpr auto kOcorrenciasBanestes = OcorrenciasComuns240(
    {2, 3, 25, 26},
    {
        {4, T::toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira - Entrada"},
        {5, T::toRetornoTransferenciaCarteiraBaixa, "05-Transferência Carteira - Baixa"},
        {6, T::toRetornoLiquidado, "06-Liquidação"},
        {7, T::toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
        {8, T::toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
        {9, T::toRetornoBaixado, "09-Baixa"},
        {11, T::toRetornoTituloEmSer, "11-Título em Carteira(Em Ser)"},
        {12, T::toRetornoAbatimentoConcedido, "12-Confirmação do Recebimento de Instruções de Abatimento"},
        {13, T::toRetornoAbatimentoCancelado,
         "13-Confirmação do Recebimento de Instrução de Cancelamento de Abatimento"},
        {14, T::toRetornoVencimentoAlterado, "14-Confirmação do Recebimento de Instrução de Alteração de Vencimento"},
        {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro,
         "17-Liquidação após Baixa ou Liquidação de Título não Registrado"},
        {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de Recebimento de Instrução de Protesto"},
        {20, T::toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirmação de Recebimento de Instrução de Sustação/Cancelamento de Protesto"},
        {21, T::toRetornoSegundaViaInstrumentoProtesto, "21-Solicitação de Segunda Via de Instrumento de Protesto"},
        {22, T::toRetornoSegundaViaInstrumentoProtestoCartorio,
         "22-Segunda Via de Instrumento de Protesto Emitida pelo Cartório"},
        {23, T::toRetornoEncaminhadoACartorio, "23-Remessa a Cartório"},
        {24, T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "24-Retirada de Cartório e Manutenção em Carteira"},
        {27, T::toRetornoDadosAlterados, "27-Confirmação do Pedido de Alteração Outros Dados"},
        {28, T::toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
        {30, T::toRetornoAlteracaoDadosRejeitados, "30-Alteração de Outros Dados Rejeitada"},
        {40, T::toRetornoAlteracaoSeuNumero, "40-Confirmação da Alteração do Número do Título Dado pelo Cedente"},
        {42, T::toRetornoRecebimentoInstrucaoAlterarDados, "42-Confirmação da Alteração dos Dados do Sacado"},
        {43, T::toRetornoAlterarSacadorAvalista, "43-Confirmação da Alteração dos Dados do Sacador Avalista"},
        {51, T::toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Sacado"},
        {52, T::toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA Não Reconhecido pelo Sacado"},
        {53, T::toRetornoTituloDDARecusadoCIP, "53-Título DDA Recusado pela CIP"},
        {98, T::toRetornoProtestado, "98-Instrução de Protesto Processada"},
        {99, T::toRetornoRemessaRejeitada, "99-Remessa Rejeitada"},
    });

// Kept apart from the general rows so that each bank can choose: Banestes adds them in both
// layouts, Banese in the CNAB 240 only.
constexpr TLinhaOcorrencia kOcorrenciasDebitoBanestes[] = {
    {29, T::toRetornoOcorrenciasDoSacado, "29-Ocorrência do Sacado"},
    {33, T::toRetornoAcertoDadosRateioCredito, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, T::toRetornoCancelamentoDadosRateio, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {35, T::toRetornoDesagendamentoDebitoAutomatico, "35-Confirmação do Cancelamento do Débito Automático Agendado"},
};

// The first code belongs to the CNAB 400, the second to the CNAB 240, and an empty one marks a
// movement that layout does not have. The same number can mean different things: "12" grants a
// discount in the CNAB 400 and changes the interest in the CNAB 240, so swapping the columns would
// send valid but wrong orders.
constexpr TLinhaRemessa kRemessaBanestes[] = {
    {T::toRemessaBaixar, "02", "02"},
    {T::toRemessaConcederAbatimento, "04", "04"},
    {T::toRemessaCancelarAbatimento, "05", "05"},
    {T::toRemessaAlterarVencimento, "06", "06"},
    {T::toRemessaConcederDesconto, "12", "07"},
    {T::toRemessaCancelarDesconto, "13", "08"},
    {T::toRemessaProtestar, "09", "09"},
    {T::toRemessaCancelarInstrucaoProtestoBaixa, "20", "10"},
    {T::toRemessaCancelarInstrucaoProtesto, "18", "11"},
    {T::toRemessaAlterarJurosMora, "17", "12"},
    {T::toRemessaNaoCobrarJurosMora, "11", "13"},
    {T::toRemessaAlterarMulta, "15", "14"},
    {T::toRemessaDispensarMulta, "16", "15"},
    {T::toRemessaAlterarDesconto, "14", "16"},
    {T::toRemessaAlterarValorAbatimento, "19", "18"},
    {T::toRemessaAlterarNumeroTituloBeneficiario, "", "21"},
    {T::toRemessaAlterarDadosPagador, "23", "23"},
    {T::toRemessaAlterarDadosSacadorAvalista, "24", "24"},
    {T::toRemessaRecusaAlegacaoPagador, "", "30"},
    {T::toRemessaAlterarOutrosDados, "", "31"},
    {T::toRemessaAlterarDadosRateioCredito, "", "33"},
    {T::toRemessaPedidoCancelamentoDadosRateioCredito, "", "34"},
    {T::toRemessaPedidoDesagendamentoDebietoAutom, "", "35"},
    {T::toRemessaAlterarUsoEmpresa, "07", ""},
    {T::toRemessaAlterarSeuNumero, "08", ""},
    {T::toRemessaNaoProtestar, "10", ""},
};

// Looked up by the two-character code, not by position, so the gaps (87-91 and 93-97) need no
// filler rows. Banese reads codes 1 to 68 from this same table: a text changed there changes for
// both banks, while later rows concern Banestes alone.
constexpr TLinhaMotivo kMotivosRecusaBanestes[] = {
    {"01", "CÓDIGO DO BANCO INVÁLIDO"},
    {"02", "CÓDIGO DO REGISTRO DETALHE INVÁLIDO"},
    {"03", "CÓDIGO DE SEGMENTO INVÁLIDO"},
    {"04", "CÓDIGO DE MOVIMENTO NÃO PERMITIDO PARA CARTEIRA"},
    {"05", "CÓDIGO DE MOVIMENTO INVÁLIDO"},
    {"06", "TIPO/NÚMERO DE INSCRIÇÃO DO CEDENTE INVÁLIDO"},
    {"07", "AGÊNCIA/CONTA/DV INVÁLIDO"},
    {"08", "NOSSO NÚMERO INVÁLIDO"},
    {"09", "NOSSO NÚMERO DUPLICADO"},
    {"10", "CARTEIRA INVÁLIDA"},
    {"11", "FORMA DE CADASTRAMENTO DE TÍTULO INVÁLIDA"},
    {"12", "TIPO DE DOCUMENTO INVÁLIDO"},
    {"13", "IDENTIFICAÇÃO DA EMISSÃO DE BOLETA INVÁLIDA"},
    {"14", "IDENTIFICAÇÃO DA DISTRIBUIÇÃO DA BOLETA INVÁLIDA"},
    {"15", "CARACTERÍSTICAS DA COBRANÇA INCOMPATÍVEIS"},
    {"16", "DATA DE VENCIMENTO INVÁLIDA"},
    {"17", "DATA DE VENCIMENTO ANTERIOR A DATA DE EMISSÃO"},
    {"18", "VENCIMENTO FORA DO PRAZO DE OPERAÇÃO"},
    {"19", "TÍTULOS A CARGO DE BANCOS CORRESPONDENTES COM VENCIMENTO INFERIOR A XX DIAS"},
    {"20", "VALOR DO TÍTULO INVÁLIDO"},
    {"21", "ESPÉCIE DO TÍTULO INVÁLIDO"},
    {"22", "ESPÉCIE DO TÍTULO NÃO PERMITIDO PARA A CARTEIRA"},
    {"23", "ACEITE INVÁLIDO"},
    {"24", "DATA DA EMISSÃO INVÁLIDA"},
    {"25", "DATA DA EMISSÃO POSTERIOR A DATA DE ENTRADA"},
    {"26", "CÓDIGO DE JUROS E MORA INVÁLIDO"},
    {"27", "VALOR/TAXA JUROS INVÁLIDO"},
    {"28", "CÓDIGO DO DESCONTO INVÁLIDO"},
    {"29", "VALOR DO DESCONTO MAIOR OU IGUAL VALOR DO TÍTULO"},
    {"30", "DESCONTO A CONCEDER NÃO CONFERE"},
    {"31", "CONCESSÃO DE DESCONTO - JÁ EXISTE DESCONTO ANTERIOR"},
    {"32", "VALOR DO IOF INVÁLIDO"},
    {"33", "VALOR DO ABATIMENTO INVÁLIDO"},
    {"34", "VALOR DO ABATIMENTO MAIOR OU IGUAL AO TÍTULO"},
    {"35", "VALOR A CONCEDER NÃO CONFERE"},
    {"36", "CONCESSÃO DE ABATIMENTO - JÁ EXISTE ABATIMENTO ANTERIOR"},
    {"37", "CÓDIGO PARA PROTESTO INVÁLIDO"},
    {"38", "PRAZO PARA PROTESTO INVÁLIDO"},
    {"39", "PEDIDO DE PROTESTO NÃO PERMITIDO PARA O TÍTULO"},
    {"40", "TÍTULO COM ORDEM DE PROTESTO EMITIDA"},
    {"41", "PEDIDO CANCELAMENTO/SUSTAÇÃO PARA TÍTULO SEM INSTRUÇÃO DE PROTESTO"},
    {"42", "CÓDIGO PARA BAIXA/DEVOLUÇÃO INVÁLIDO"},
    {"43", "PRAZO PARA BAIXA/DEVOLUÇÃO INVÁLIDO"},
    {"44", "CÓDIGO DA MOEDA INVÁLIDO"},
    {"45", "NOME DO SACADO NÃO INFORMADO"},
    {"46", "TIPO/NÚMERO DE INSCRIÇÃO DO SACADO INVÁLIDO"},
    {"47", "ENDEREÇO DO SACADO NÃO INFORMADO"},
    {"48", "CEP INVÁLIDO"},
    {"49", "CEP SEM PRAÇA DE COBRANÇA (NÃO LOCALIZADO)"},
    {"50", "CEP REFERENTE A UM BANCO CORRESPONDENTE"},
    {"51", "CEP INCOMPATÍVEL COM A UNIDADE DA FEDERAÇÃO"},
    {"52", "UNIDADE DA FEDERAÇÃO INVÁLIDA"},
    {"53", "TIPO/NÚMERO INSCRIÇÃO DO SACADOR/AVALISTA INVÁLIDO"},
    {"54", "SACADOR AVALISTA NÃO INFORMADO"},
    {"55", "NOSSO NÚMERO NO BANCO CORRESPONDENTE NÃO INFORMADO"},
    {"56", "CÓDIGO DO BANCO CORRESPONDENTE NÃO INFORMADO"},
    {"57", "CÓDIGO DA MULTA INVÁLIDO"},
    {"58", "DATA DA MULTA INVÁLIDA"},
    {"59", "VALOR PERCENTUAL DA MULTA INVÁLIDA"},
    {"60", "MOVIMENTO PARA TÍTULO NÃO CADASTRADO"},
    {"61", "ALTERAÇÃO DA AGÊNCIA COBRADORA DV INVÁLIDO"},
    {"62", "TIPO IMPRESSÃO INVÁLIDA"},
    {"63", "ENTRADA TÍTULO JÁ CADASTRADO"},
    {"64", "NÚMERO LINHA INVÁLIDO"},
    {"65", "CÓDIGO BANCO PARA DÉBITO INVÁLIDO"},
    {"66", "AGÊNCIA / CC /DV PARA DÉBITO INVÁLIDO"},
    {"67", "DADOS PARA DÉBITO INCOMPATÍVEL COM A IDENTIFICAÇÃO DA EMISSÃO DO BOLETO"},
    {"68", "DÉBITO AUTOMÁTICO AGENDADO"},
    {"69", "DÉBITO NÃO AGENDADO - ERRO NOS DADOS DA REMESSA"},
    {"70", "DÉBITO NÃO AGENDADO - SACADO NÃO CONSTA DO CADASTRO DE AUTORIZANTE"},
    {"71", "DÉBITO NÃO AGENDADO - CEDENTE NÃO AUTORIZADO PELO SACADO"},
    {"72", "DÉBITO NÃO AGENDADO - CEDENTE NÃO PARTICIPA DA MODALIDADE DÉBITO AUTOMÁTICO"},
    {"73", "DÉBITO NÃO AGENDADO - CÓDIGO DE MOEDA DIFERENTE DE REAL (R$)"},
    {"74", "DÉBITO NÃO AGENDADO - DATA VENCIMENTO INVÁLIDA"},
    {"75", "DÉBITO NÃO AGENDADO, CONFORME SEU PEDIDO, TÍTULO NÃO REGISTRADO"},
    {"76", "DÉBITO NÃO AGENDADO, TIPO/NUM. INSCRIÇÃO DO DEBITADO, INVÁLIDO"},
    {"77", "TRANSFERÊNCIA PARA DESCONTO NÃO PERMITIDA PARA A CARTEIRA DO TÍTULO"},
    {"78", "DATA INFERIOR OU IGUAL AO VENCIMENTO PARA DÉBITO AUTOMÁTICO"},
    {"79", "DATA JUROS DE MORA INVÁLIDO"},
    {"80", "DATA DO DESCONTO INVÁLIDA"},
    {"81", "TENTATIVAS DE DÉBITO ESGOTADAS - BAIXADO"},
    {"82", "TENTATIVAS DE DÉBITO ESGOTADAS - PENDENTE"},
    {"83", "LIMITE EXCEDIDO"},
    {"84", "NÚMERO AUTORIZAÇÃO INEXISTENTE"},
    {"85", "TÍTULO COM PAGAMENTO VINCULADO"},
    {"86", "SEU NÚMERO INVÁLIDO"},
    {"92", "SACADO ELETRÔNICO - DDA"},
    {"98", "ERRO NA FORMAÇÃO DO CARNÊ"},
};

// Codes 1-8 say how a title was paid and 9-15 why it was written off. Banestes searches the whole
// table for either kind of occurrence, while Banese limits each kind to its own part.
constexpr TLinhaMotivo kMotivosLiquidacaoBaixaBanestes[] = {
    {"01", "POR SALDO"},
    {"02", "POR CONTA"},
    {"03", "NO PRÓPRIO BANCO"},
    {"04", "COMPENSAÇÃO ELETRÔNICA"},
    {"05", "COMPENSAÇÃO CONVENCIONAL"},
    {"06", "POR MEIO ELETRÔNICO"},
    {"07", "DEPOIS DE FERIADO LOCAL"},
    {"08", "EM CARTÓRIO"},
    {"09", "COMANDADA BANCO"},
    {"10", "COMANDADA CLIENTE ARQUIVO"},
    {"11", "COMANDADA CLIENTE ONLINE"},
    {"12", "DECURSO PRAZO CLIENTE"},
    {"13", "DECURSO PRAZO BANCO"},
    {"14", "PROTESTADO"},
    {"15", "TÍTULO EXCLUÍDO"},
};

// Shared with Banese, which accepts codes 1 to 20 here. A row added after "20" would show up for
// Banestes but not for Banese until that range is widened.
constexpr TLinhaMotivo kMotivosTarifasBanestes[] = {
    {"01", "TARIFAS DE EXTRATO DE POSIÇÃO"},
    {"02", "TARIFA DE MANUTENÇÃO DE TÍTULO VENCIDA"},
    {"03", "TARIFA DE SUSTAÇÃO"},
    {"04", "TARIFA DE PROTESTO"},
    {"05", "TARIFA DE OUTRAS INSTRUÇÕES"},
    {"06", "TARIFA DE OUTRAS OCORRÊNCIAS"},
    {"07", "TARIFA DE ENVIO DE DUPLICATA AO SACADO"},
    {"08", "CUSTAS DE PROTESTO"},
    {"09", "CUSTAS DE SUSTAÇÃO DE PROTESTO"},
    {"10", "CUSTAS DE CARTÓRIO DISTRIBUIDOR"},
    {"11", "CUSTAS DE EDITAL"},
    {"12", "TARIFA SOBRE DEVOLUÇÃO E TÍTULO VENCIDO"},
    {"13", "TARIFA SOBRE REGISTRO COBRADO NA BAIXA"},
    {"14", "TARIFA SOBRE REAPRESENTAÇÃO AUTOMÁTICA"},
    {"15", "TARIFA SOBRE RATEIO DE CRÉDITO"},
    {"16", "TARIFA SOBRE INFORMAÇÃO VIA FAX"},
    {"17", "TARIFA SOBRE PRORROGAÇÃO DE VENCIMENTO"},
    {"18", "TARIFA SOBRE ALTERAÇÃO DE ABATIMENTO/DESCONTO"},
    {"19", "TARIFA SOBRE ARQUIVO MENSAL"},
    {"20", "TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO"},
};

// Reasons about the file as a whole, used when the occurrence is toRetornoOutrasOcorrencias. The
// codes overlap with those of the refusals: "01" is a duplicated remittance here and an invalid
// bank code there, so the two tables cannot be merged.
constexpr TLinhaMotivo kMotivosArquivoBanestes[] = {
    {"01", "REMESSA EM DUPLICIDADE"},
    {"02", "ERRO NA SEQUÊNCIA DO REGISTRO"},
    {"03", "CÓDIGO DO BANCO INVÁLIDO"},
    {"04", "CEDENTE NÃO CADASTRADO"},
    {"05", "REGISTRO NÃO É HEADER"},
    {"06", "ARQUIVO NÃO É REMESSA"},
    {"07", "SERVIÇO NÃO É COBRANÇA"},
    {"08", "CONTA CORRENTE DIFERENTE DO REGISTRO HEADER"},
    {"09", "CÓDIGO DE OCORRÊNCIA INVÁLIDO"},
    {"10", "ERRO NA SEQUÊNCIA DO LOTE"},
    {"11", "NÚMERO DO LOTE DO REGISTRO DETALHES DIFERE DO REGISTRO DE HEADER"},
    {"12", "FALTA REGISTRO DE TRAILER DO ARQUIVO"},
    {"13", "NÚMERO DO LOTE DO REGISTRO TRAILER DIFERE DO REGISTRO DE HEADER"},
    {"14", "ERRO NA QUANTIDADE DE REGISTRO DO LOTE"},
    {"15", "NÚMERO DO LOTE DO REGISTRO TRAILER INVÁLIDO"},
    {"16", "ERRO NA QUANTIDADE DE LOTES DO ARQUIVO"},
    {"17", "CÓDIGO DO SEGMENTO FORA DE ORDEM"},
    {"18", "CÓDIGO DO REGISTRO FORA DE ORDEM"},
    {"19", "CÓDIGO DO REGISTRO INVÁLIDO"},
    {"99", "OUTROS MOTIVOS"},
};

// Each row joins occurrence types to the table that explains them. CodMotivoRejeicaoToDescricao
// goes through the types a second time when a code is not found, to tell an unknown reason from an
// occurrence that has no reasons.
const TGrupoMotivos kMotivosBanestes[] = {
    {{T::toRetornoAlteracaoDadosRejeitados, T::toRetornoInstrucaoRejeitada, T::toRetornoRegistroConfirmado,
      T::toRetornoRegistroRecusado},
     kMotivosRecusaBanestes},
    {{T::toRetornoBaixado, T::toRetornoLiquidado, T::toRetornoLiquidadoAposBaixaOuNaoRegistro},
     kMotivosLiquidacaoBaixaBanestes},
    {{T::toRetornoDebitoTarifas, T::toRetornoTarifaOcorrencias}, kMotivosTarifasBanestes},
};

// The kind of document of a CNAB 240 return code.
constexpr std::string_view kEspecies240Banestes[] = {"",   "CH", "DM",  "DMI", "DS", "DSI", "DR", "LC", "NCC",
                                                     "NCE", "NCI", "NCR", "NP", "NPR", "TM", "TS", "NS", "RC",
                                                     "FAT", "ND", "AP",  "ME",  "PC", "NF",  "DD"};

// A CNAB 240 date, or `padrao` when the eight characters are no date.
Date DataOuBanestes(std::string_view linha, int de, Date padrao) {
  // Takes eight columns from `de`. A line that ends too early gives fewer characters, and blanks
  // are no digits; both return the fallback.
  const std::string_view texto = Coluna(linha, de, de + 7);
  if (texto.size() != 8 || !qv::text::TodosDigitos(texto)) return padrao;
  // The digits are regrouped with slashes before parsing: "15032024" becomes "15/03/2024".
  const auto d = Date::Parse(std::string(texto.substr(0, 2)) + "/" + std::string(texto.substr(2, 2)) + "/" +
                             std::string(texto.substr(4, 4)));
  return d ? *d : padrao;
}

// The number of a text's digits, or `padrao` when it has none.
std::int64_t NumeroOuBanestes(std::string_view texto, std::int64_t padrao) {
  const std::string digitos = SoDigitos(texto);
  // Up to 18 digits always fit in a signed 64-bit number, while 19 may not, so a longer text
  // counts as having no number.
  if (digitos.empty() || digitos.size() > 18) return padrao;
  return static_cast<std::int64_t>(*NumeroDoTexto(digitos));
}

}  // namespace

namespace banestes {
// A const at namespace scope is private to its source file unless it was declared extern before,
// so these definitions need that earlier declaration to be visible to Banese. They are plain
// views: the arrays stay in this file and have static storage.
const std::span<const TLinhaOcorrencia> kOcorrencias = kOcorrenciasBanestes;
const std::span<const TLinhaOcorrencia> kOcorrenciasDebito = kOcorrenciasDebitoBanestes;
// Banese's reason groups keep the address of this span and of the two below, so they have to
// remain named objects and cannot become functions that return a span.
const std::span<const TLinhaMotivo> kMotivosRecusa = kMotivosRecusaBanestes;
const std::span<const TLinhaMotivo> kMotivosLiquidacaoBaixa = kMotivosLiquidacaoBaixaBanestes;
const std::span<const TLinhaMotivo> kMotivosTarifas = kMotivosTarifasBanestes;
}  // namespace banestes

namespace {

// Both layouts search the general rows and the debit rows, so codes 29, 33, 34 and 35 are also
// known in a CNAB 400 return.
constexpr TOcorrenciasRetorno kRetornoBanestes{
    .c240 = {.tabelas = {kOcorrenciasBanestes, kOcorrenciasDebitoBanestes}},
    .c400 = {.tabelas = {kOcorrenciasBanestes, kOcorrenciasDebitoBanestes}}};

using R = TCampoRetorno400;

// The detail of the CNAB 400 return: the face value at 156-165, the paid amount at 254-266, an eight-digit
// nosso número at 063-070.
constexpr TColunaRetorno400 kRetorno400Banestes[] = {
    {38, 62, R::SeuNumero},          {117, 126, R::NumeroDocumento},  {109, 110, R::Ocorrencia},
    {111, 116, R::DataOcorrencia},   {147, 152, R::Vencimento},       {156, 165, R::ValorDocumento},
    {215, 227, R::ValorIOF},         {228, 240, R::ValorAbatimento},  {241, 253, R::ValorDesconto},
    {254, 266, R::ValorPago},        {267, 279, R::ValorMoraJuros},   {280, 292, R::ValorOutrosCreditos},
    {176, 188, R::ValorDespesaCobranca}, {63, 70, R::NossoNumero},    {108, 108, R::Carteira},
};

}  // namespace

namespace {

using R = TCampoRetorno400;

using HBst = TDadoHeader240;
using FBst = TFormaColuna;

// Banestes's file header: no agreement, agency zeros, the account's digits with "00" for its digits,
// "BANESTES", density 00000 and "REMESSA" at 172-178.
constexpr TColunaHeader240 kHeaderArquivo240Banestes[] = {
    {1, 3, HBst::Banco},        {4, 7, HBst::Constante, FBst::Texto, "0000"}, {8, 8, HBst::Constante, FBst::Texto, "0"},
    {9, 17, HBst::Brancos},     {18, 18, HBst::TipoInscricaoPessoa},   {19, 32, HBst::CNPJCPF, FBst::Zeros},
    {33, 52, HBst::Brancos},    {53, 57, HBst::Constante, FBst::Texto, "00000"}, {58, 58, HBst::Brancos},
    {59, 70, HBst::ContaSoDigitos, FBst::Zeros}, {71, 72, HBst::Constante, FBst::Texto, "00"},
    {73, 102, HBst::NomeCedente}, {103, 132, HBst::Texto, FBst::Texto, "BANESTES"}, {133, 142, HBst::Brancos},
    {143, 143, HBst::Constante, FBst::Texto, "1"}, {144, 151, HBst::DataArquivo}, {152, 157, HBst::Hora},
    {158, 163, HBst::NumeroRemessa}, {164, 166, HBst::VersaoArquivo}, {167, 171, HBst::Constante, FBst::Texto, "00000"},
    {172, 178, HBst::Constante, FBst::Texto, "REMESSA"}, {179, 240, HBst::Brancos},
};
// And its lot header.
constexpr TColunaHeader240 kHeaderLote240Banestes[] = {
    {1, 3, HBst::Banco},        {4, 7, HBst::Constante, FBst::Texto, "0001"}, {8, 8, HBst::Constante, FBst::Texto, "1"},
    {9, 9, HBst::Constante, FBst::Texto, "R"}, {10, 11, HBst::Constante, FBst::Texto, "01"}, {12, 13, HBst::Brancos},
    {14, 16, HBst::VersaoLote}, {17, 17, HBst::Brancos},               {18, 18, HBst::TipoInscricaoPessoa},
    {19, 33, HBst::CNPJCPF, FBst::Zeros}, {34, 53, HBst::Brancos},     {54, 58, HBst::Constante, FBst::Texto, "00000"},
    {59, 59, HBst::Brancos},    {60, 71, HBst::ContaSoDigitos, FBst::Zeros}, {72, 72, HBst::Constante, FBst::Texto, "0"},
    {73, 73, HBst::Brancos},    {74, 103, HBst::NomeCedente},          {104, 183, HBst::Brancos},
    {184, 191, HBst::NumeroRemessa}, {192, 199, HBst::DataArquivo},    {200, 207, HBst::Zeros},
    {208, 240, HBst::Brancos},
};

// Banestes's segment T as FEBRABAN lays it out; the nosso número and the due date are read by the bank.
constexpr TColunaRetorno400 kSegmentoT240Banestes[] = {
    {16, 17, R::Ocorrencia},     {58, 58, R::Carteira},     {59, 73, R::NumeroDocumento},
    {82, 96, R::ValorDocumento}, {106, 130, R::SeuNumero},  {199, 213, R::ValorDespesaCobranca},
};
// Its segment U's amounts and the credit's date as FEBRABAN's; the occurrence's date is read by the bank.
constexpr TColunaRetorno400 kSegmentoU240Banestes[] = {
    {18, 32, R::ValorMoraJuros}, {33, 47, R::ValorDesconto}, {48, 62, R::ValorAbatimento},
    {63, 77, R::ValorIOF},       {78, 92, R::ValorPago},     {93, 107, R::ValorRecebido},
    {108, 122, R::ValorOutrasDespesas}, {123, 137, R::ValorOutrosCreditos}, {146, 153, R::DataCredito},
};

// Banestes's fields of its CNAB 240 segments no column kind says.
enum class CampoBanestes240 {
  // Numbers for the columns marked D::DoBanco in segments P, Q and R. Each needs a case in
  // CampoDetalhe400: without one the number would fall through to the ASBACE fields, which serve
  // another record.
  Carteira = 100, Emissao, Especie, CodigoJuros, DataJuros, DataDesconto, Protesto, Endereco,
  // These two are the second discount, sent at 19-41 of segment R.
  DataDesconto2, ValorDesconto2
};
// Converts to the plain number that the column tables store and that CampoDetalhe400 receives
// back.
constexpr int operator+(CampoBanestes240 c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;
// Banestes's CNAB 240 segments P, Q, R and S.
constexpr TColunaDetalhe400 kSegmentoPBanestes[] = {
    {18, 22, D::Constante, F::Texto, "00000"},
    {23, 23, D::Brancos},
    {24, 35, D::Conta, F::Zeros},
    {36, 36, D::Constante, F::Texto, "0"},
    {37, 37, D::Brancos},
    {38, 47, D::NossoNumeroComDigito, F::Zeros},
    {48, 57, D::Brancos},
    {58, 58, D::DoBanco, F::Texto, {}, +CampoBanestes240::Carteira},
    {59, 59, D::Constante, F::Texto, "1"},
    {60, 60, D::Brancos},
    {61, 61, D::DoBanco, F::Texto, {}, +CampoBanestes240::Emissao},
    {62, 62, D::CarteiraEnvio},
    {63, 77, D::NumeroDocumento},
    {78, 85, D::Vencimento},
    {86, 100, D::ValorDocumento},
    {101, 106, D::Constante, F::Texto, "000000"},
    {107, 108, D::DoBanco, F::Texto, {}, +CampoBanestes240::Especie},
    {109, 109, D::Aceite},
    {110, 117, D::DataDocumento},
    {118, 118, D::DoBanco, F::Texto, {}, +CampoBanestes240::CodigoJuros},
    {119, 126, D::DoBanco, F::Texto, {}, +CampoBanestes240::DataJuros},
    {127, 141, D::MoraJurosValor},
    {142, 142, D::TipoDesconto1},
    {143, 150, D::DoBanco, F::Texto, {}, +CampoBanestes240::DataDesconto},
    {151, 165, D::ValorDesconto},
    {166, 180, D::ValorIOF},
    {181, 195, D::ValorAbatimento},
    {196, 220, D::SeuNumero},
    {221, 221, D::DoBanco, F::Texto, {}, +CampoBanestes240::Protesto},
    {222, 223, D::DiasDeProtesto},
    {224, 224, D::CodigoBaixa, F::Texto, "12"},
    {225, 227, D::DiasDeBaixa},
    {228, 229, D::Constante, F::Texto, "09"},
    {230, 239, D::Zeros},
    {240, 240, D::Brancos},
};
// Texts keep the default alignment, unlike Banese's segment Q. The address is the one column here
// with the shortening form, and it comes from CampoDetalhe400 together with a label.
constexpr TColunaDetalhe400 kSegmentoQBanestes[] = {
    {18, 18, D::TipoPessoaSacado},
    {19, 33, D::SacadoCNPJCPF, F::Zeros},
    {34, 73, D::SacadoNome},
    {74, 113, D::DoBanco, F::Abreviado, "Endereço do pagador", +CampoBanestes240::Endereco},
    {114, 128, D::SacadoBairro},
    {129, 136, D::SacadoCEP, F::Zeros},
    {137, 151, D::SacadoCidade},
    {152, 153, D::SacadoUF},
    {154, 154, D::TipoPessoaAvalista},
    {155, 169, D::AvalistaCNPJCPF, F::Zeros},
    {170, 209, D::AvalistaNome},
    {210, 212, D::Constante, F::Texto, "000"},
    {213, 218, D::Brancos},
    {219, 222, D::Constante, F::Texto, "0000"},
    {223, 240, D::Brancos},
};
// Three things share this segment: the second discount at 18-41, the fine at 66-89 and two
// messages at 100-179. The ranges follow each other without a gap, so a changed width moves
// everything after it.
constexpr TColunaDetalhe400 kSegmentoRBanestes[] = {
    {18, 18, D::TipoDesconto2},
    {19, 26, D::DoBanco, F::Texto, {}, +CampoBanestes240::DataDesconto2},
    {27, 41, D::DoBanco, F::Numero, "ValorDesconto2", +CampoBanestes240::ValorDesconto2},
    {42, 65, D::Zeros},
    {66, 66, D::CodigoMultaFixaOuTaxa},
    {67, 74, D::DataMulta},
    {75, 89, D::MultaValorOuZero},
    {90, 99, D::Brancos},
    {100, 139, D::Mensagem1},
    {140, 179, D::Mensagem2},
    {180, 199, D::Brancos},
    {200, 215, D::Zeros},
    {216, 216, D::Brancos},
    {217, 231, D::Zeros},
    {232, 240, D::Brancos},
};
constexpr TColunaDetalhe400 kSegmentoSBanestes[] = {
    {18, 18, D::Constante, F::Texto, "3"},
    {19, 58, D::LinhaMensagem, F::Texto, {}, 1},
    {59, 98, D::LinhaMensagem, F::Texto, {}, 2},
    {99, 138, D::LinhaMensagem, F::Texto, {}, 3},
    {139, 178, D::LinhaMensagem, F::Texto, {}, 4},
    {179, 218, D::LinhaMensagem, F::Texto, {}, 5},
    {219, 240, D::Brancos},
};
// Its lot trailer: the simple, pledged and discounted titles and sums at columns of its own. Its file trailer is
// FEBRABAN's, whose lot and record counts the file cannot go without.
constexpr TColunaTrailer240 kTrailerLoteBanestes[] = {
    {1, 3, TDadoTrailer240::Banco},
    {4, 8, TDadoTrailer240::Constante, "00015"},
    {9, 17, TDadoTrailer240::Brancos},
    {18, 23, TDadoTrailer240::RegistrosLote},
    {24, 29, TDadoTrailer240::TitulosCarteira, {}, +TCarteiraTrailer240::Simples},
    {30, 46, TDadoTrailer240::ValorCarteira, {}, +TCarteiraTrailer240::Simples},
    {47, 75, TDadoTrailer240::Zeros},
    {76, 81, TDadoTrailer240::TitulosCarteira, {}, +TCarteiraTrailer240::Caucionada},
    {82, 98, TDadoTrailer240::ValorCarteira, {}, +TCarteiraTrailer240::Caucionada},
    {99, 101, TDadoTrailer240::Zeros},
    {102, 107, TDadoTrailer240::TitulosCarteira, {}, +TCarteiraTrailer240::Descontada},
    {108, 124, TDadoTrailer240::ValorCarteira, {}, +TCarteiraTrailer240::Descontada},
    {125, 127, TDadoTrailer240::Zeros},
    {128, 240, TDadoTrailer240::Brancos},
};
// The letter is what links a column table to its segment; a table left out of this list is not
// used at all.
constexpr TSegmento240 kSegmentosBanestes[] = {
    {'P', kSegmentoPBanestes}, {'Q', kSegmentoQBanestes}, {'R', kSegmentoRBanestes}, {'S', kSegmentoSBanestes}};

}  // namespace

// Sets the bank's tables, sizes and codes once; the other methods read them and do not change
// them. The detail table kDetalheASBACE400 is common to the ASBACE banks, and fASBACE400 fills it
// with what belongs to Banestes.
TBancoBanestes::TBancoBanestes(TBancoBoleto& owner) : TBancoClass(owner) {
  ColunasHeaderArquivo240 = kHeaderArquivo240Banestes;
  ColunasHeaderLote240 = kHeaderLote240Banestes;
  ColunasSegmentoT240 = kSegmentoT240Banestes;
  ColunasSegmentoU240 = kSegmentoU240Banestes;
  ColunasRetorno400 = kRetorno400Banestes;
  ColunasDetalhe400 = kDetalheASBACE400;
  OcorrenciasRetorno = &kRetornoBanestes;
  CampoNossoNumero = TCampoNossoNumero::NumeroDigito;
  Digito = 3;
  Nome = "Banestes";
  Numero = 21;
  // Eight digits without the check digits. CalcularDigitoVerificador adds two more, which makes
  // the ten columns (38-47) of segment P.
  TamanhoMaximoNossoNum = 8;
  TamanhoAgencia = 3;
  // The ASBACE key takes the account in this full width. A shorter one makes CalcularCampoASBACE
  // refuse the title.
  TamanhoConta = 11;
  TamanhoCarteira = 2;
  // Feeds the version columns of the two CNAB 240 headers, 164-166 in the file's and 14-16 in the
  // lot's.
  LayoutVersaoArquivo = 40;
  LayoutVersaoLote = 40;
  // One character for each accepted interest code. It joins the lists of both layouts in
  // RegrasConta: 1, 2 and 3 from the CNAB 240 and 0, 1 and 9 from the CNAB 400.
  CodigosMoraAceitos = "01239";
  SegmentosRemessa240 = kSegmentosBanestes;
  ColunasTrailerLote240 = kTrailerLoteBanestes;
}

// Nothing is raised, so an agency without a digit is accepted. The headers and segments written
// here do not send it either: they carry fixed zeros for the agency and a blank for its digit.
void TBancoBanestes::EhObrigatorioAgenciaDV() const {}
void TBancoBanestes::EhObrigatorioContaDV() const {}

// Shows the key kept by the last successful MontarCodigoBarras, and nothing before the first one.
std::string TBancoBanestes::ASBACE() const { return AgrupaChaveASBACE(fASBACE); }

// Two digits, the second depending on the first. The calculator is shared and is therefore reset
// on entry, but not between the two runs, because both need the same weights.
std::string TBancoBanestes::CalcularDigitoVerificador(const TTitulo& titulo) {
  TCalcDigito& m = Modulo();
  m.CalculoPadrao();
  // Has to follow CalculoPadrao, which would put the standard weights back. Eight digits use
  // weights 2 to 9, and the second run, over nine digits, needs 2 to 10; with a ceiling of 13 the
  // weights go on rising where the standard would start again at 2.
  m.MultiplicadorFinal = 13;
  m.Documento = titulo.NossoNumero();
  m.Calcular();
  const std::string primeiro = std::to_string(m.DigitoFinal);
  // The first digit joins the number before the second run, so the order of the two calculations
  // cannot be changed.
  m.Documento = titulo.NossoNumero() + primeiro;
  m.Calcular();
  return primeiro + std::to_string(m.DigitoFinal);
}

std::string TBancoBanestes::CalcularCampoASBACE(const TTitulo& titulo) const {
  const TCedente& c = Cedente();
  // A blank modality counts as "4". It fills exactly one position of the key, so a modality of two
  // characters makes 24 in all and is refused below.
  const std::string modalidade(Apara(c.Modalidade));
  // Eight digits of number, eleven of account, one of modality and "021" make 23. substr cuts what
  // is too long but adds nothing to what is short, which is why the length is tested afterwards.
  const std::string chave = titulo.NossoNumero().substr(0, 8) + std::string(Apara(c.Conta())).substr(0, 11) +
                            (modalidade.empty() ? "4" : modalidade) + "021";
  // The key's digits weigh 23 characters: a shorter nosso número or account would make another key.
  if (chave.size() != 23)
    throw EBoletoException("Chave ASBACE do Banestes com " + std::to_string(chave.size()) +
                               " dígitos em vez de 23 no título " + IdentificaTitulo(&titulo) +
                               ": nosso número de 8 dígitos e conta de 11");
  // The key's own digits go last and are calculated over everything before them.
  return chave + CalculaDigitosChaveASBACE(chave);
}

// Returns the key without keeping it, so ASBACE() still shows the one from the last barcode.
std::string TBancoBanestes::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  return CalcularCampoASBACE(titulo);
}

std::string TBancoBanestes::MontarCodigoBarras(const TTitulo& titulo) {
  // If the key is refused, the exception leaves before the assignment and fASBACE keeps the key of
  // the previous title.
  fASBACE = CalcularCampoASBACE(titulo);
  // Without the namespace the name would refer to this very member function.
  return qv::boleto::MontarCodigoBarras(Numero, titulo.Vencimento(), titulo.ValorDocumento(), fASBACE,
                                        IdentificaTitulo(&titulo));
}

std::string TBancoBanestes::MontarCampoCodigoCedente(const TTitulo&) {
  return Cedente().Agencia() + "/" + Cedente().Conta();
}

// The account as the CNAB 400 wants it, digit included; the header and every detail use the same
// text. The ASBACE key, in contrast, takes the account without the digit and with its first
// character.
std::string TBancoBanestes::Conta400() const {
  const std::string conta(Apara(Cedente().Conta()));
  // The first character is dropped to make room for the digit within eleven positions: account
  // "01234567890" and digit 1 give "12345678901". With an account of one character or none, just
  // the digit is left.
  return SoDigitos((conta.size() > 1 ? conta.substr(1, 11) : std::string()) + std::string(Apara(Cedente().ContaDigito)));
}

void TBancoBanestes::GerarRegistroHeader400(int, std::vector<std::string>& ARemessa) {
  const Date data = Componente().DataArquivo.IsZero() ? Date::Hoje() : Componente().DataArquivo;
  // The three empty members describe a title and have no place in a header.
  TRegistroASBACE400 banco{"021", "BANESTES", Conta400(), {}, {}, {}};
  ARemessa.push_back(MontarHeaderASBACE400(Cedente(), banco, data));
}

void TBancoBanestes::PreparaDetalhe400(TTitulo& titulo) {
  // Has to run for each title before its columns are asked for, since CampoDetalhe400 reads this
  // record. The number is eight digits followed by its two check digits. The interest code is "0"
  // for a value by day and "1" for any other kind, the numbering of the CNAB 400 list in
  // RegrasConta.
  fASBACE400 = {"021",
                "BANESTES",
                Conta400(),
                titulo.NossoNumero().substr(0, 8) + CalcularDigitoVerificador(titulo),
                TipoOcorrenciaToCodRemessa(titulo.OcorrenciaOriginal.Tipo),
                titulo.CodigoMoraJuros == TCodigoJuros::cjValorDia ? "0" : "1"};
}

// Answers for two kinds of record: the CNAB 240 columns marked DoBanco, and, after the switch, the
// fields of the ASBACE detail.
std::string TBancoBanestes::CampoDetalhe400(int campo, const TTitulo& titulo) {
  // A discount that is refused or cancelled has no date to send, even if the title still holds
  // one.
  const auto semDesconto = [](TTipoDesconto t) {
    return t == TTipoDesconto::tdNaoConcederDesconto || t == TTipoDesconto::tdCancelamentoDesconto;
  };
  // An empty date is written as eight zeros; it must not reach Formata, which is meant for a real
  // one.
  const auto data = [](Date d) { return d.IsZero() ? std::string("00000000") : d.Formata("ddmmyyyy"); };
  switch (static_cast<CampoBanestes240>(campo)) {
    // Wallets 1 and 11 are "1", 13 is "3", any other its first character.
    case CampoBanestes240::Carteira: {
      // Compared as a number, so "1" and "01" are the same wallet here. TituloEscrito240 compares
      // the text instead and does tell them apart.
      const auto carteira = NumeroDoTexto(titulo.Carteira());
      if (carteira && (*carteira == 1 || *carteira == 11)) return "1";
      if (carteira && *carteira == 13) return "3";
      return titulo.Carteira().substr(0, std::min<std::size_t>(1, titulo.Carteira().size()));
    }
    case CampoBanestes240::Emissao:
      // "2" when the client issues the slip, "1" when the bank does, and "4" for every other
      // setting.
      return Cedente().ResponEmissao == TResponEmissao::tbCliEmite     ? "2"
             : Cedente().ResponEmissao == TResponEmissao::tbBancoEmite ? "1"
                                                                           : "4";
    // The bank's list of species stops at DD.
    case CampoBanestes240::Especie: {
      const std::string especie = DefineEspecieDoc(titulo);
      // In the return table kEspecies240Banestes DD is 24, so 25 is the first code past the list.
      // Only that one becomes "99"; all others pass unchanged.
      return especie == "25" ? "99" : especie;
    }
    case CampoBanestes240::CodigoJuros: return titulo.CodigoMora();
    // Code "3" is exemption in the CNAB 240 interest list, so its date is sent as zeros whatever
    // the title holds.
    case CampoBanestes240::DataJuros: return data(titulo.CodigoMora() == "3" ? Date() : titulo.DataMoraJuros);
    // The same rule serves the second discount below, which looks at its own type, TipoDesconto2.
    case CampoBanestes240::DataDesconto: return data(semDesconto(titulo.TipoDesconto) ? Date() : titulo.DataDesconto);
    case CampoBanestes240::Protesto:
      // Calendar days and working days have different codes, and the number of days goes
      // separately in columns 222-223. A setting not listed here is sent as "0".
      switch (titulo.CodigoNegativacao) {
        case TCodigoNegativacao::cnProtestarCorrido: return "1";
        case TCodigoNegativacao::cnProtestarUteis: return "2";
        case TCodigoNegativacao::cnNaoProtestar: return "3";
        case TCodigoNegativacao::cnCancelamento: return "9";
        default: return "0";
      }
    // Just the street text is sent; the column's shortening form deals with one longer than 40
    // characters.
    case CampoBanestes240::Endereco: return titulo.Sacado.Logradouro;
    case CampoBanestes240::DataDesconto2:
      return data(semDesconto(titulo.TipoDesconto2) ? Date() : titulo.DataDesconto2);
    // Sent in cents and without a separator: 12.50 becomes "1250", and no second discount becomes
    // "0".
    case CampoBanestes240::ValorDesconto2: return std::to_string(Centavos(titulo.ValorDesconto2));
  }
  return CampoDetalheASBACE400(campo, Cedente(), titulo, fASBACE400, IdentificaTitulo(&titulo));
}

void TBancoBanestes::IniciaRemessa240(int NumeroRemessa) {
  TBancoClass::IniciaRemessa240(NumeroRemessa);
  // All six counters are cleared at the start and not when they are reported, so a remittance
  // interrupted by an exception cannot add its titles to the next one.
  fQuantidadeDesconto = fQuantidadeSimples = fQuantidadeCaucionada = 0;
  fTotalCobrancaDesconto = fTotalCobrancaSimples = fTotalCobrancaCaucionada = Currency();
}

// Called as titles are written, it sorts each into one of three groups, discounted, simple or
// pledged, and adds its face value there. The lot trailer has a pair of columns for each group.
void TBancoBanestes::TituloEscrito240(const TTitulo& titulo, std::string_view) {
  const auto carteira = NumeroDoTexto(titulo.Carteira());
  // The text has to be exactly "01". A wallet typed as "1" goes on to the simple group, although
  // segment P sends "1" for both.
  if (titulo.Carteira() == "01") {
    ++fQuantidadeDesconto;
    fTotalCobrancaDesconto += titulo.ValorDocumento();
  } else if (titulo.Carteira() != "13" && !(carteira && *carteira == 3)) {
    ++fQuantidadeSimples;
    fTotalCobrancaSimples += titulo.ValorDocumento();
  } else {
    ++fQuantidadeCaucionada;
    fTotalCobrancaCaucionada += titulo.ValorDocumento();
  }
}

TContagem240 TBancoBanestes::ContagemTrailer240(const std::vector<std::string>&) {
  TContagem240 n;
  // The order is that of the wallet kinds the trailer's columns select: simple, one that Banestes
  // does not count, pledged, discounted. The values on the next line use the same positions, so
  // both lists have to change together.
  n.titulosCarteira = {fQuantidadeSimples, 0, fQuantidadeCaucionada, fQuantidadeDesconto};
  n.valorCarteira = {fTotalCobrancaSimples, {}, fTotalCobrancaCaucionada, fTotalCobrancaDesconto};
  return n;
}

void TBancoBanestes::ArquivoDeOutroBanco240() const {
  throw EBoletoException(Componente().NomeArqRetorno + " não é um arquivo do " + Nome);
}

void TBancoBanestes::LerHeaderRetorno240(std::string_view linha, std::string_view lote) {
  TMotorBoleto& b = Componente();
  TCedente& c = Cedente();
  // Two ways of reading: take the beneficiary from the file, or require the file to match the
  // beneficiary already configured.
  if (b.LeCedenteRetorno) {
    // Passing through a number removes the zeros that fill the twelve columns: "000012345678" is
    // stored as "12345678".
    c.SetConta(std::to_string(NumeroColuna(linha, 59, 70)));
    c.Nome = TextoColuna(linha, 73, 102);
    const bool fisica = Coluna(linha, 18, 18) == "1";
    c.TipoInscricao = fisica ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
    // A CPF is the last eleven of the fourteen columns, so it starts at 22; a CNPJ uses them all.
    AssumeCNPJCPF(fisica ? Coluna(linha, 22, 32) : Coluna(linha, 19, 32));
  } else {
    // Compared as numbers, so filling zeros and punctuation do not matter. The two fallbacks
    // differ (0 and -1) so that a file and a beneficiary that both lack the number do not count as
    // equal.
    if (NumeroOuBanestes(Coluna(linha, 19, 32), 0) != NumeroOuBanestes(c.CNPJCPF(), -1))
      throw EBoletoException("CNPJ\\CPF do arquivo inválido.");
    if (NumeroOuBanestes(Coluna(linha, 59, 70), 0) != NumeroOuBanestes(c.Conta(), -1))
      throw EBoletoException("Conta do arquivo inválida.");
  }
  // An unreadable date becomes today's. It has to be set here, before the segments, because
  // LerSegmentoT240 and LerSegmentoU240 fall back on it.
  b.DataArquivo = DataOuBanestes(linha, 144, Date::Hoje());
  // Column 9 of the lot header holds "T" in a return, while the remittance written from
  // kHeaderLote240Banestes has "R" there. An empty lot is not tested.
  if (!lote.empty() && Coluna(lote, 9, 9) != "T")
    throw EBoletoException(b.NomeArqRetorno + " não é um arquivo de retorno.");
}

void TBancoBanestes::LerSegmentoT240(std::string_view linha, TTitulo& t) {
  // Only the eight digits of the number are taken. The remittance places the check digits right
  // after them, at 46-47, and they are left out.
  t.SetNossoNumero(Coluna(linha, 38, 45));
  // A due date that cannot be read becomes the date of the file.
  t.SetVencimento(DataOuBanestes(linha, 74, Componente().DataArquivo));
  PagadorSegmentoT240(linha, t);
  // Four reasons of two characters, at 214, 216, 218 and 220. The loop stops there because 222-223
  // hold the kind of document.
  for (int de = 214; de <= 220; de += 2) {
    const std::string motivo(Apara(Coluna(linha, de, de + 1)));
    if (motivo.empty()) continue;
    // The code is kept as the file wrote it. Only the search for its text needs a number, so a
    // reason with letters is looked up as 0 and gets that code's text. Both lists grow together
    // and can be read by the same index.
    t.MotivoRejeicaoComando.push_back(motivo);
    t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(
        t.OcorrenciaOriginal.Tipo, static_cast<int>(NumeroDoTexto(motivo).value_or(0))));
  }
  const auto especie = NumeroColuna(linha, 222, 223);
  // 32 is tested first because it lies far beyond the table. Code 2 gives "DM" and 24 gives "DD";
  // zero and the codes from 25 to 31 give an empty text.
  t.EspecieDoc = especie == 32 ? "BDP"
                 : especie > 0 && especie < static_cast<std::int64_t>(std::size(kEspecies240Banestes))
                     ? std::string(kEspecies240Banestes[especie])
                     : std::string();
}

void TBancoBanestes::LerSegmentoU240(std::string_view linha, TTitulo& t) {
  // Left out of the column table because it needs the file's date as a fallback, which a plain
  // column does not offer.
  t.DataOcorrencia = DataOuBanestes(linha, 138, Componente().DataArquivo);
}

void TBancoBanestes::LerHeaderRetorno400(std::string_view header, std::string_view primeiro) {
  TMotorBoleto& b = Componente();
  const std::string nome(Apara(TextoColuna(header, 47, 76)));
  const std::string conta(Apara(Coluna(header, 27, 37)));
  b.DataArquivo = DataColuna(header, 95, 100);
  // The document stands in the first detail, not in the header, and columns 2-3 tell its kind: 1
  // for a person, whose eleven digits start at column 7, any other for a company with fourteen
  // from column 4.
  const bool fisica = NumeroColuna(primeiro, 2, 3) == 1;
  const std::string documento(fisica ? Coluna(primeiro, 7, 17) : Coluna(primeiro, 4, 17));
  TCedente& c = Cedente();
  if (!b.LeCedenteRetorno) {
    if (documento != SoDigitos(c.CNPJCPF())) throw EBoletoException("CNPJ\\CPF do arquivo inválido");
    const std::string propria = SoDigitos(c.Conta());
    // The beneficiary's account has to end with the file's: "00012345678" accepts "12345678". The
    // length test comes first, because subtracting a longer length would wrap around and make
    // substr throw.
    if (propria.size() < conta.size() || propria.substr(propria.size() - conta.size()) != conta)
      throw EBoletoException("Agência\\Conta do arquivo inválido");
  }
  // From here on the file's data is taken in both modes; without LeCedenteRetorno it has just
  // passed the comparison.
  c.TipoInscricao = fisica ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  c.Nome = nome;
  try {
    // A document that the setter refuses is ignored, and the account is still taken.
    c.SetCNPJCPF(documento);
  } catch (const EBoletoException&) {
  }
  c.SetConta(conta);
}

void TBancoBanestes::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  // Five reasons from column 319, where Banese has four from 378. Their texts depend on the
  // title's occurrence, which the column table has to have read before.
  MotivosRetornoASBACE400(*this, t, linha, 319, 5);
  t.EspecieDoc = EspecieRetornoASBACE400(Coluna(linha, 174, 175));
  // The columns at 254-266 give what the payer paid; the collection charge comes off to leave what
  // the beneficiary receives. 100.00 paid with a charge of 2.50 gives 97.50.
  t.ValorRecebido = t.ValorPago - t.ValorDespesaCobranca;
  // One date serves as occurrence, write-off and credit. When the file has zeros there, the other
  // two dates are left alone.
  if (NumeroColuna(linha, 111, 116) != 0) t.DataCredito = t.DataBaixa = t.DataOcorrencia;
  t.CodigoLiquidacao = std::string(Coluna(linha, 83, 84));
}

std::string TBancoBanestes::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const {
  // The column of the table follows the component's layout at the moment of the call, so the
  // layout has to be chosen before the remittance is built.
  return CodigoDaRemessa(kRemessaBanestes, tipo, Componente().LayoutRemessa == TLayoutRemessa::c240);
}

std::string TBancoBanestes::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const {
  const std::string chave = ZerosAEsquerda(std::to_string(codigo), 2);
  // File reasons are handled apart, since their codes repeat those of the other tables. An unknown
  // code gives an empty text here, without the generic wording used below.
  if (tipo == T::toRetornoOutrasOcorrencias) {
    for (const auto& m : kMotivosArquivoBanestes)
      if (m.codigo == chave) return std::string(m.texto);
    return {};
  }
  // Finds a text only when both the type and the code are known; the loop after it deals with a
  // known type whose code has no row.
  if (const auto texto = TextoMotivo(kMotivosBanestes, tipo, chave)) return std::string(*texto);
  // Refusal 90 has no row and becomes "90 - Outros Motivos". An occurrence in none of the groups,
  // such as toRetornoProtestado, ends with an empty text.
  for (const auto& g : kMotivosBanestes)
    for (const T t : g.tipos)
      if (t == tipo) return chave + " - Outros Motivos";
  return {};
}

namespace {

// What both layouts' accounts share; each layout adds its interest list and movement table.
TRegrasConta RegrasBanestes(TCodigosConta mora, std::vector<TMovimentoConta> movimentos, bool layout240) {
  using enum TTipoOcorrencia;
  // Designated initialisers have to follow the order in which the struct declares its members, so
  // a new one goes in its declared place. The layout itself decides two members here, the wallet's
  // source and its help text; the interest list and the movements come in as arguments and are
  // moved, not copied.
  return {
      .nome = "Banestes",
      .especies = {{"CH", "CH - Cheque"},
                   {"DM", "DM – Duplicata Mercantil"},
                   {"DMI", "DMI – Duplicata Mercantil p/ indicação"},
                   {"DS", "DS – Duplicata de Serviço"},
                   {"DSI", "DSI – Duplicata de Serviço p/ indicação"},
                   {"DR", "DR – Duplicata Rural"},
                   {"LC", "LC – Letra de Câmbio"},
                   {"NCC", "NCC – Nota de Crédito Comercial"},
                   {"NCE", "NCE – Nota de Crédito a Exportação"},
                   {"NCI", "NCI – Nota de Crédito Industrial"},
                   {"NCR", "NCR – Nota de Crédito Rural"},
                   {"NP", "NP – Nota Promissória"},
                   {"NPR", "NPR – Nota Promissória Rural"},
                   {"TM", "TM – Triplicata Mercantil"},
                   {"TS", "TS – Triplicata de Serviço"},
                   {"NS", "NS – Nota de Seguro"},
                   {"RC", "RC - Recibo"},
                   {"FAT", "FAT - Fatura"},
                   {"ND", "ND – Nota de Débito"},
                   {"AP", "AP - Apólice"},
                   {"ME", "ME – Mensalidade Escolar"},
                   {"PC", "PC – Parcela de Consórcio"},
                   {"NF", "NF – Nota Fiscal"},
                   {"DD", "DD – Documento de Crédito"},
                   {"BDP", "BDP – Boleto de Proposta"},
                   {"Outros", "Outros"}},
      .mora = std::move(mora),
      .multa = {{"1", kMultaValorFixo}, {"2", kMultaPercentual}, {"3", "Isento"}},
      .carteira = {{"1", "Simples"}, {"3", "Caucionada"}},
      .desconto = {{"1", "Valor Fixo Até a Data Informada"}},
      .cobranca = {},
      .movimentos = std::move(movimentos),
      .movimentoNumerico = true,
      .recusaMovimentoDesconhecido = true,
      .carteiraDoTipoCarteira = !layout240,
      .nossoNumeroNaLargura = true,
      // The 400's slip takes the wallet kind, the 240's the wallet typed.
      .infCarteira = layout240 ? RegrasContaPadrao().infCarteira : "Não Preencher",
      .infDesconto = "Para 'Valor Fixo Até a Data Informada' e 'Percentual Até a Data Informada'\n"
                     "será obrigatório à informação da Data.\n"
                     "Para o código 'Cancelamento de Desconto', somente será válido para o\n"
                     "código de movimento '31' - Alteração de Dados.\n",
      .infMulta = "Identificação do critério de pagamento de pena pecuniária,\n"
                  "a ser aplicada pelo atraso do pagamento do título de cobrança.\n",
      .infMora = "Identificação do tipo de pagamento de juros de mora.\n",
  };
}

}  // namespace

const TRegrasConta& TBancoBanestes::RegrasConta(bool layout240) const {
  using enum TTipoOcorrencia;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The movement codes are those of the CNAB 240 column of kRemessaBanestes, without the
  // leading zero.
  static const TRegrasConta k240 = RegrasBanestes(
      {{"1", "Valor do dia"}, {"2", "Taxa mensal"}, {"3", "Isento"}},
      {{"1", "Entrada de Títulos", toRemessaRegistrar},
       {"2", "Pedido de Baixa", toRemessaBaixar},
       {"4", "Concessão de Abatimento", toRemessaConcederAbatimento},
       {"5", "Cancelamento de Abatimento", toRemessaCancelarAbatimento},
       {"6", "Alteração de Vencimento", toRemessaAlterarVencimento},
       {"7", "Concessão de Desconto", toRemessaConcederDesconto, false},
       {"8", "Cancelamento de Desconto", toRemessaCancelarDesconto, false},
       {"9", "Protestar", toRemessaProtestar},
       {"10", "Sustar Protesto e Baixar Título", toRemessaCancelarInstrucaoProtestoBaixa, false}},
      true);
  // Interest codes start at 0 in this layout and at 1 in the other, a shift that
  // PreencherTituloConta relies on. Code 9 refers to the contract and carries no amount in the
  // title.
  static const TRegrasConta k400 = RegrasBanestes(
      {{"0", "Indica que o Valor da Mora contém o valor diário a ser cobrado por atraso"},
       {"1", "Indica que o Valor da Mora contém a taxa mensal para cálculo do valor diário"},
       {"9", "Indica que o Valor da mora será cobrado de acordo com o percentual informado no contrato de Cobrança."}},
      {{"1", "Remessa", toRemessaRegistrar},
       {"2", "Pedido de Baixa", toRemessaBaixar},
       {"4", "Concessão de Abatimento", toRemessaConcederAbatimento},
       {"5", "Cancelamento de Abatimento Concedido", toRemessaCancelarAbatimento},
       {"6", "Alteração de Vencimento", toRemessaAlterarVencimento},
       {"7", "Alteração do “Uso da Empresa”", toRemessaAlterarUsoEmpresa, false},
       {"8", "Alteração do “Seu Número”", toRemessaAlterarSeuNumero, false},
       {"9", "Protestar", toRemessaProtestar},
       {"10", "Não Protestar", toRemessaNaoProtestar, false},
       {"11", "Não Cobrar Juros de Mora", toRemessaNaoCobrarJurosMora, false},
       {"12", "Concessão de Desconto", toRemessaConcederDesconto, false},
       {"13", "Cancelamento de desconto concedido", toRemessaCancelarDesconto, false},
       {"14", "Alteração do Valor do Desconto", toRemessaAlterarDesconto, false},
       // The bank's vocabulary names a fine change; its kind is the interest change, as it always was.
       {"15", "Alteração do Valor ou Percentual de Multa", toRemessaAlterarJurosMora, false},
       {"16", "Dispensar Cobrança de Multa", toRemessaDispensarMulta, false},
       {"17", "Alteração de Juros de Mora", toRemessaAlterarJurosMora, false},
       {"18", "Sustar Protesto", toRemessaSustarProtesto, false},
       {"19", "Alteração do Valor de Abatimento", toRemessaAlterarValorAbatimento, false},
       {"20", "Sustar Protesto e Baixar Título", toRemessaCancelarInstrucaoProtestoBaixa, false},
       {"23", "Alterar Dados do Sacado", toRemessaAlterarDadosPagador, false},
       {"24", "Incluir/Alterar Dados do Sacador Avalista", toRemessaAlterarDadosSacadorAvalista, false},
       {"34", "Pedido de Baixa por Pagamento Direto ao Cliente", toRemessaBaixaporPagtoDiretoCedente, false}},
      false);
  return layout240 ? k240 : k400;
}

void TBancoBanestes::PreencherTituloConta(TTitulo& t, const TContaTitulo& c) const {
  const Date vencimento = t.Vencimento();
  // Interest starts to count from the due date, and any protest date the title had is cleared.
  t.DataMoraJuros = vencimento;
  t.SetDataProtesto(Date());
  // The value of a day, or a monthly rate spread over the due month; the 240's list counts from 1.
  const auto codigo = c.codigoMora.value_or(1);
  const int dia = c.layout240 ? 1 : 0;
  // Stays zero for every code that is neither of the two below, such as 3 (exempt) in the CNAB 240
  // and 9 (by contract) in the CNAB 400.
  Currency mora;
  if (codigo == dia) mora = c.juros;
  // The title stores an amount by day, so a rate has to be converted: 3% a month on 1,000.00 is
  // 30.00, or 1.00 a day when the due month has 30 days.
  if (codigo == dia + 1) mora = TaxaMensalPorDia(c.juros, t.ValorDocumento(), vencimento);
  t.ValorMoraJuros = mora.ToDouble();
  CodigoMoraConta(t);
  MultaEDescontoConta(t, c, 3, c.layout240);
}

}  // namespace qv::boleto
