/*
 * Supplies BTG Pactual's CNAB 240 remittance and return rules as column tables plus the few values
 * those tables cannot express. The constructor hands the tables to the base class, and a column
 * marked DoBanco carries a CampoBTG number that comes back to CampoDetalhe400 for its text. R and
 * S segments are decided per title by SegmentoDoTitulo240. The one running state is
 * fValorTotalDocs: TituloEscrito240 adds to it and ContagemTrailer240 reads and clears it, so the
 * titles of a lot must be written before its trailer. On the return side the code gives the bank's
 * columns, its occurrence codes and the wording of its reasons.
 */
#include "bankslips/bancos/BancoBTGPactual.h"

#include "bankslips/Banco.h"
#include "bankslips/CalcDigito.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/BancoBradesco.h"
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

// Codes 62 and 63 read as the same kind, which reads back as 63.
constexpr TLinhaOcorrencia kOcorrenciasBTG[] = {
    {2, T::toRetornoRegistroConfirmado, "02 – Entrada confirmada"},
    {3, T::toRetornoRegistroRecusado, "03 – Entrada Rejeitada"},
    {4, T::toRetornoTransferenciaCarteiraEntrada, "04 – Transferência de Carteira/Entrada"},
    {5, T::toRetornoTransferenciaCarteiraBaixa, "05 – Transferência de Carteira/Baixa"},
    {6, T::toRetornoLiquidado, "06 – Liquidação"},
    {7, T::toRetornoRecebimentoInstrucaoConcederDesconto, ""},
    {8, T::toRetornoRecebimentoInstrucaoCancelarDesconto, ""},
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
    {33, T::toRetornoAcertoDadosRateioCredito, ""},
    {34, T::toRetornoCancelamentoDadosRateio, ""},
    {35, T::toRetornoDesagendamentoDebitoAutomatico, ""},
    {36, T::toRetornoConfirmacaoEmailSMS, ""},
    {37, T::toRetornoEmailSMSRejeitado, ""},
    {38, T::toRetornoAlterarPrazoLimiteRecebimento, ""},
    {39, T::toRetornoDispensarPrazoLimiteRecebimento, ""},
    {40, T::toRetornoAlteracaoSeuNumero, ""},
    {41, T::toRetornoAcertoControleParticipante, ""},
    {42, T::toRetornoDadosAlterados, ""},
    {43, T::toRetornoAlterarSacadorAvalista, ""},
    {44, T::toRetornoChequeDevolvido, "44 – Título pago com cheque devolvido"},
    {45, T::toRetornoChequeCompensado, ""},
    {46, T::toRetornoProtestoSustado, ""},
    {47, T::toRetornoProtestoImediatoFalencia, ""},
    {48, T::toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca, ""},
    {49, T::toRetornoTipoCobrancaAlterado, ""},
    {50, T::toRetornoChequePendenteCompensacao, "50 – Título pago com cheque pendente de compensação"},
    {51, T::toRetornoTituloDDAReconhecidoPagador, ""},
    {52, T::toRetornoTituloDDANaoReconhecidoPagador, ""},
    {53, T::toRetornoTituloDDARecusadoCIP, ""},
    {54, T::toRetornoBaixaTituloNegativadoSemProtesto, ""},
    {55, T::toRetornoConfirmacaoPedidoDispensaMulta, ""},
    {56, T::toRetornoConfirmacaoPedidoCobrancaMulta, ""},
    {57, T::toRetornoRecebimentoInstrucaoAlterarJuros, ""},
    {58, T::toRetornoAlterarDataDesconto, ""},
    {59, T::toRetornoConfirmacaoPedidoAlteracaoBeneficiarioTitulo, ""},
    {60, T::toRetornoRecebimentoInstrucaoDispensarJuros, ""},
    {61, T::toRetornoConfirmacaoAlteracaoValorNominal, ""},
    {63, T::toRetornoTituloSustadoJudicialmente, ""},
    {62, T::toRetornoTituloSustadoJudicialmente, ""},
    {64, T::toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual, ""},
    {65, T::toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual, ""},
};

// Pairs each movement code sent to the bank with the occurrence that asks for it, for
// MovimentoSegmentos240. Registration has no row here, although CampoDetalhe400 recognises one by
// the movement "01".
constexpr TLinhaMovimento kMovimentosBTG[] = {
    {2, T::toRemessaBaixar},
    {4, T::toRemessaConcederAbatimento},
    {7, T::toRemessaConcederDesconto},
    {6, T::toRemessaAlterarVencimento},
    {9, T::toRemessaProtestar},
    {11, T::toRemessaSustarProtesto},
};

// Reasons for confirmed, refused and rejected occurrences. The same number means something else in
// the two tables below: 4 is a movement not allowed for the wallet here, an electronic clearing
// among the settlements and a protest fee among the tariffs. The occurrence type must therefore
// choose the table before the code is looked up.
constexpr TLinhaMotivo kMotivosRejeicaoBTG[] = {
    {"01", "01-Código do Banco Inválido"},
    {"02", "02-Código do Registro Detalhe Inválido"},
    {"03", "03-Código do Segmento Inválido"},
    {"04", "04-Código de Movimento Não Permitido para Carteira"},
    {"05", "05-Código de Movimento Inválido"},
    {"06", "06-Tipo/Número de Inscrição do Beneficiário Inválidos"},
    {"07", "07-Agência/Conta/DV Inválido"},
    {"08", "08-Nosso Número Inválido"},
    {"09", "09-Nosso Número Duplicado"},
    {"10", "10-Carteira Inválida"},
    {"11", "11-Forma de Cadastramento do Título Inválido"},
    {"12", "12-Tipo de Documento Inválido"},
    {"13", "13-Identificação da Emissão do Boleto de Pagamento Inválida"},
    {"14", "14-Identificação da Distribuição do Boleto de Pagamento Inválida"},
    {"15", "15-Características da Cobrança Incompatíveis"},
    {"16", "16-Data de Vencimento Inválida"},
    {"17", "17-Data de Vencimento Anterior a Data de Emissão"},
    {"18", "18-Vencimento Fora do Prazo de Operação"},
    {"19", "19-Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias"},
    {"20", "20-Valor do Título Inválido"},
    {"21", "21-Espécie do Título Inválida"},
    {"22", "22-Espécie do Título Não Permitida para a Carteira"},
    {"23", "23-Aceite Inválido"},
    {"24", "24-Data da Emissão Inválida"},
    {"25", "25-Data da Emissão Posterior a Data de Entrada"},
    {"26", "26-Código de Juros de Mora Inválido"},
    {"27", "27-Valor/Taxa de Juros de Mora Inválido"},
    {"28", "28-Código do Desconto Inválido"},
    {"29", "29-Valor do Desconto Maior ou Igual ao Valor do Título"},
    {"30", "30-Desconto a Conceder Não Confere"},
    {"31", "31-Concessão de Desconto - Já Existe Desconto Anterior"},
    {"32", "32-Valor do IOF Inválido"},
    {"33", "33-Valor do Abatimento Inválido"},
    {"34", "34-Valor do Abatimento Maior ou Igual ao Valor do Título"},
    {"35", "35-Valor a Conceder Não Confere"},
    {"36", "36-Concessão de Abatimento - Já Existe Abatimento Anterior"},
    {"37", "37-Código para Protesto Inválido"},
    {"38", "38-Prazo para Protesto Inválido"},
    {"39", "39-Pedido de Protesto Não Permitido para o Título"},
    {"40", "40-Título com Ordem de Protesto Emitida"},
    {"41", "41-Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto"},
    {"42", "42-Código para Baixa/Devolução Inválido"},
    {"43", "43-Prazo para Baixa/Devolução Inválido"},
    {"44", "44-Código da Moeda Inválido"},
    {"45", "45-Nome do Pagador Não Informado"},
    {"46", "46-Tipo/Número de Inscrição do Pagador Inválidos"},
    {"47", "47-Endereço do Pagador Não Informado"},
    {"48", "48-CEP Inválido"},
    {"49", "49-CEP Sem Praça de Cobrança (Não Localizado)"},
    {"50", "50-CEP Referente a um Banco Correspondente"},
    {"51", "51-CEP incompatível com a Unidade da Federação"},
    {"52", "52-Unidade da Federação Inválida"},
    {"53", "53-Tipo/Número de Inscrição do Sacador/Avalista Inválidos"},
    {"54", "54-Sacador/Avalista Não Informado"},
    {"55", "55-Nosso número no Banco Correspondente Não Informado"},
    {"56", "56-Código do Banco Correspondente Não Informado"},
    {"57", "57-Código da Multa Inválido"},
    {"58", "58-Data da Multa Inválida"},
    {"59", "59-Valor/Percentual da Multa Inválido"},
    {"60", "60-Movimento para Título Não Cadastrado"},
    {"61", "61-Alteração da Agência Cobradora/DV Inválida"},
    {"62", "62-Tipo de Impressão Inválido"},
    {"63", "63-Entrada para Título já Cadastrado"},
    {"64", "64-Número da Linha Inválido"},
    {"65", "65-Código do Banco para Débito Inválido"},
    {"66", "66-Agência/Conta/DV para Débito Inválido"},
    {"67", "67-Dados para Débito incompatível com a Identificação da Emissão do Boleto de Pagamento"},
    {"68", "68-Débito Automático Agendado"},
    {"69", "69-Débito Não Agendado - Erro nos Dados da Remessa"},
    {"70", "70-Débito Não Agendado - Pagador Não Consta do Cadastro de Autorizante"},
    {"71", "71-Débito Não Agendado - Beneficiário Não Autorizado pelo Pagador"},
    {"72", "72-Débito Não Agendado - Beneficiário Não Participa da Modalidade Débito"},
    {"73", "73-Débito Não Agendado - Código de Moeda Diferente de Real (R$)"},
    {"74", "74-Débito Não Agendado - Data Vencimento Inválida"},
    {"75", "75-Débito Não Agendado, Conforme seu Pedido, Título Não Registrado"},
    {"76", "76-Débito Não Agendado, Tipo/Num. Inscrição do Debitado, Inválido"},
    {"77", "77-Transferência para Desconto Não Permitida para a Carteira do Título"},
    {"78", "78-Data Inferior ou Igual ao Vencimento para Débito Automático"},
    {"79", "79-Data Juros de Mora Inválido"},
    {"80", "80-Data do Desconto Inválida"},
    {"81", "81-Tentativas de Débito Esgotadas - Baixado"},
    {"82", "82-Tentativas de Débito Esgotadas - Pendente"},
    {"83", "83-Limite Excedido"},
    {"84", "84-Número Autorização Inexistente"},
    {"85", "85-Título com Pagamento Vinculado"},
    {"86", "86-Seu Número Inválido"},
    {"87", "87--mail/SMS enviado"},
    {"88", "88--mail Lido"},
    {"89", "89--mail/SMS devolvido - endereço de e-mail ou número do celular incorreto ‘90’= e-mail devolvido - caixa postal cheia"},
    {"91", "91--mail/número do celular do Pagador não informado"},
    {"92", "92-agador optante por Boleto de Pagamento Eletrônico - e-mail não enviado"},
    {"93", "93-código para emissão de Boleto de Pagamento não permite envio de e-mail"},
    {"94", "94-código da Carteira inválido para envio e-mail."},
    {"95", "95-contrato não permite o envio de e-mail"},
    {"96", "96-úmero de contrato inválido"},
    {"97", "97-Rejeição da alteração do prazo limite de recebimento (a data deve ser informada no campo 28.3.p)"},
    {"98", "98-Rejeição de dispensa de prazo limite de recebimento"},
    {"99", "99-Rejeição da alteração do número do título dado pelo Beneficiário"},
};
// Reasons for settlements and for the automatic write-off. The numbering jumps from 15 to 30, so
// rows are found by comparing keys and never by position; a code such as 20 has no row and gives
// an empty description.
constexpr TLinhaMotivo kMotivosLiquidacaoBTG[] = {
    {"01", "01-Por Saldo"},
    {"02", "02-Por Conta"},
    {"03", "03-Liquidação no Guichê de Caixa em Dinheiro"},
    {"04", "04-Compensação Eletrônica"},
    {"05", "05-Compensação Convencional"},
    {"06", "06-Por Meio Eletrônico"},
    {"07", "07-Após Feriado Local"},
    {"08", "08-Em Cartório"},
    {"09", "09-Comandada Banco"},
    {"10", "10-Comandada Cliente Arquivo"},
    {"11", "11-Comandada Cliente Online"},
    {"12", "12-Decurso Prazo - Cliente"},
    {"13", "13-Decurso Prazo - Banco"},
    {"14", "14-Protestado"},
    {"15", "15-Título Excluído"},
    {"30", "30-Liquidação no Guichê de Caixa em Cheque"},
    {"31", "31-Liquidação em banco correspondente"},
    {"32", "32-Liquidação Terminal de Auto-Atendimento"},
    {"33", "33-Liquidação na Internet (Home banking)"},
    {"34", "34-Liquidado Office Banking"},
    {"35", "35-Liquidado Correspondente em Dinheiro"},
    {"36", "36-Liquidado Correspondente em Cheque"},
    {"37", "37-Liquidado por meio de Central de Atendimento (Telefone)"},
};
// Reasons for a debit of fees, codes 01 to 20. A code outside them gives an empty description,
// unlike the rejection table, which has a general text to fall back on.
constexpr TLinhaMotivo kMotivosTarifasBTG[] = {
    {"01", "01-Tarifa de Extrato de Posição"},
    {"02", "02-Tarifa de Manutenção de Título Vencido"},
    {"03", "03-Tarifa de Sustação"},
    {"04", "04-Tarifa de Protesto"},
    {"05", "05-Tarifa de Outras Instruções"},
    {"06", "06-Tarifa de Outras Ocorrências"},
    {"07", "07-Tarifa de Envio de Duplicata ao Sacado"},
    {"08", "08-Custas de Protesto"},
    {"09", "09-Custas de Sustação de Protesto"},
    {"10", "10-Custas de Cartório Distribuidor"},
    {"11", "11-Custas de Edital"},
    {"12", "12-Tarifa Sobre Devolução de Título Vencido"},
    {"13", "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {"14", "14-Tarifa Sobre Reapresentação Automática"},
    {"15", "15-Tarifa Sobre Rateio de Crédito"},
    {"16", "16-Tarifa Sobre Informações Via Fax"},
    {"17", "17-Tarifa Sobre Prorrogação de Vencimento"},
    {"18", "18-Tarifa Sobre Alteração de Abatimento/Desconto"},
    {"19", "19-Tarifa Sobre Arquivo mensal (Em Ser)"},
    {"20", "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
};

// The species in the bank's order: a species' code is its place in the list.
constexpr std::array<std::string_view, 33> kEspeciesBTG = {
    "CH", "DM", "DMI", "DS",  "DSI", "DR",  "LC",  "NCC", "NCE", "NCI", "NCR", "NP",  "NPR", "TM",  "TS",  "NS",  "RC",
    "FAT", "ND", "AP",  "ME",  "PC",  "NF",  "DD",  "CPR", "WAA", "DAE", "DAM", "DAU", "EC",  "CCC", "DPD", "BDA"};

// Turns a species abbreviation into its two-digit code by its place in kEspeciesBTG plus one: "CH"
// at index 0 gives "01", "DS" at index 3 gives "04" and "BDA" at index 32 gives "33". Inserting or
// moving an entry in the list therefore renumbers every species after it. Case is ignored, but
// surrounding spaces are not, so the caller trims first.
std::string EspecieBTG(std::string_view especie) {
  const std::string sigla = qv::text::Maiusculas(especie);
  for (std::size_t i = 0; i < kEspeciesBTG.size(); ++i)
    if (kEspeciesBTG[i] == sigla) return ZerosAEsquerda(std::to_string(i + 1), 2);
  // An abbreviation outside the list, the empty one included, is sent as "99" instead of stopping
  // the remittance.
  return "99";
}

// Gives the one-character code for column 58 of segment P.
std::string CaracteristicaBTG(TCaracTitulo c) {
  switch (c) {
    case TCaracTitulo::tcVinculada: return "2";
    case TCaracTitulo::tcCaucionada: return "3";
    case TCaracTitulo::tcDescontada: return "4";
    case TCaracTitulo::tcVendor: return "5";
    // Kinds without a case of their own share "1", so a value added to TCaracTitulo would be sent
    // as "1" until it gets a case here.
    default: return "1";
  }
}

// One-character person type, used for both the payer (column 18) and the guarantor (column 154) of
// segment Q. Anyone who is neither an individual nor a company becomes "9".
std::string_view PessoaBTG(TPessoaBoleto p) {
  return p == TPessoaBoleto::pFisica ? "1" : p == TPessoaBoleto::pJuridica ? "2" : "9";
}

// Lines `de` to `de + n - 1` of the messages, 40 characters each.
std::string LinhasMensagemBTG(const TTitulo& titulo, std::size_t de, std::size_t n) {
  std::string texto;
  for (std::size_t i = de; i < de + n; ++i) {
    // A line past the end of the messages is taken as empty and still fills its 40 characters. The
    // result is thus 40 times n characters long whatever the title holds, and each message keeps
    // its place in the field.
    std::string linha = i < titulo.Mensagem.size() ? titulo.Mensagem[i] : std::string();
    // Each message gets a fresh 40-column record of its own, so a long one is shortened within its
    // slot and cannot push the next one along.
    TRegistroCNAB campo(40);
    texto += campo.Abreviado(1, 40, linha, "Mensagem").Linha();
  }
  return texto;
}

// Code 00 is no occurrence at all.
constexpr TLinhaOcorrencia kNenhuma[] = {{0, TTipoOcorrencia::toTipoOcorrenciaNenhum, ""}};
// Both file widths share one occurrence table, although the constructor refuses the 400 layouts.
// The constructor stores this object's address, so it has to keep static storage.
constexpr TOcorrenciasRetorno kRetornoBTGPactual{
    .c240 = {.tabelas = {kOcorrenciasBTG}, .lidas = kNenhuma},
    .c400 = {.tabelas = {kOcorrenciasBTG}, .lidas = kNenhuma},
    .codigoPadrao = ""};

}  // namespace

namespace {

using HBtg = TDadoHeader240;
using FBtg = TFormaColuna;

// BTG Pactual's file header: the agreement and the digits as stored, its name, no reserved field.
constexpr TColunaHeader240 kHeaderArquivo240BTG[] = {
    {1, 3, HBtg::Banco},        {4, 7, HBtg::Constante, FBtg::Texto, "0000"}, {8, 8, HBtg::Constante, FBtg::Texto, "0"},
    {9, 17, HBtg::Brancos},     {18, 18, HBtg::TipoInscricaoDoDocumento}, {19, 32, HBtg::CNPJCPF, FBtg::Zeros},
    {33, 52, HBtg::Convenio},   {53, 57, HBtg::Agencia, FBtg::Zeros},     {58, 58, HBtg::AgenciaDigito},
    {59, 70, HBtg::ContaSoDigitos, FBtg::Zeros}, {71, 71, HBtg::ContaDigito}, {72, 72, HBtg::Brancos},
    {73, 102, HBtg::NomeCedente}, {103, 132, HBtg::Texto, FBtg::Texto, "BANCO BTG PACTUAL S.A."},
    {133, 142, HBtg::Brancos},  {143, 143, HBtg::Constante, FBtg::Texto, "1"}, {144, 151, HBtg::DataArquivo},
    {152, 157, HBtg::Hora},     {158, 163, HBtg::NumeroRemessa},          {164, 166, HBtg::VersaoArquivo},
    {167, 171, HBtg::Densidade, FBtg::Zeros}, {172, 240, HBtg::Brancos},
};
// And its lot header: no remittance number (184-191 zeros).
constexpr TColunaHeader240 kHeaderLote240BTG[] = {
    {1, 3, HBtg::Banco},        {4, 7, HBtg::Constante, FBtg::Texto, "0001"}, {8, 8, HBtg::Constante, FBtg::Texto, "1"},
    {9, 9, HBtg::Constante, FBtg::Texto, "R"}, {10, 11, HBtg::Constante, FBtg::Texto, "01"}, {12, 13, HBtg::Brancos},
    {14, 16, HBtg::VersaoLote}, {17, 17, HBtg::Brancos},               {18, 18, HBtg::TipoInscricaoDoDocumento},
    {19, 33, HBtg::CNPJCPF, FBtg::Zeros}, {34, 53, HBtg::Convenio},    {54, 58, HBtg::Agencia, FBtg::Zeros},
    {59, 59, HBtg::AgenciaDigito}, {60, 71, HBtg::ContaSoDigitos, FBtg::Zeros}, {72, 72, HBtg::ContaDigito},
    {73, 73, HBtg::DigitoAgenciaConta}, {74, 103, HBtg::NomeCedente}, {104, 183, HBtg::Brancos},
    {184, 191, HBtg::Zeros},    {192, 199, HBtg::DataArquivo},           {200, 207, HBtg::Zeros},
    {208, 240, HBtg::Brancos},
};

// BTG Pactual's lot trailer: the lot's sum at 30-46 and no count.
constexpr TColunaTrailer240 kTrailerLote240BTG[] = {
    {1, 3, TDadoTrailer240::Banco},           {4, 7, TDadoTrailer240::Constante, "0001"},
    {8, 8, TDadoTrailer240::Constante, "5"},  {9, 17, TDadoTrailer240::Brancos},
    {18, 23, TDadoTrailer240::RegistrosLote}, {24, 29, TDadoTrailer240::Zeros},
    {30, 46, TDadoTrailer240::ValorLote},     {47, 115, TDadoTrailer240::Zeros},
    {116, 240, TDadoTrailer240::Brancos},
};

// BTG Pactual's fields of its CNAB 240 segments no column kind says.
enum class CampoBTG {
  // The numbers only link a column row to its case in CampoDetalhe400, and both sides use the
  // names. A new field needs an enumerator, a row carrying it and a case; without the case the
  // field receives an empty text.
  Caracteristica = 1, Carteira, Emissao, Distribuicao, Especie, CodigoJuros, DiasBaixa, TipoSacado,
  TipoAvalista, MensagensR, MensagensS
};
// An enum class does not convert to int by itself, and the rows hold the field number as an int.
// The operator is constexpr because the rows are constants built at compile time.
constexpr int operator+(CampoBTG c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;
// BTG Pactual's CNAB 240 segments P and Q, R for a fine or messages and S for messages past the second.
constexpr TColunaDetalhe400 kSegmentoPBTG[] = {
    {18, 22, D::AgenciaDada, F::Zeros},
    {23, 23, D::Brancos},
    {24, 35, D::Conta, F::Zeros},
    {36, 36, D::ContaDigito},
    {37, 37, D::Brancos},
    {38, 57, D::NossoNumero},
    {58, 58, D::DoBanco, F::Texto, {}, +CampoBTG::Caracteristica},
    {59, 59, D::DoBanco, F::Texto, {}, +CampoBTG::Carteira},
    {60, 60, D::TipoDocumentoCedente},
    {61, 61, D::DoBanco, F::Texto, {}, +CampoBTG::Emissao},
    {62, 62, D::DoBanco, F::Texto, {}, +CampoBTG::Distribuicao},
    {63, 77, D::NumeroDocumento},
    {78, 85, D::Vencimento},
    {86, 100, D::ValorDocumento},
    {101, 105, D::Zeros},
    {106, 106, D::Brancos},
    {107, 108, D::DoBanco, F::Texto, {}, +CampoBTG::Especie},
    {109, 109, D::Aceite},
    {110, 117, D::DataDocumento},
    {118, 118, D::DoBanco, F::Texto, {}, +CampoBTG::CodigoJuros},
    {119, 126, D::DataMoraJuros},
    {127, 141, D::ValorMoraJuros},
    {142, 142, D::CodigoDescontoDoTipo},
    {143, 150, D::DataDesconto},
    {151, 165, D::ValorDesconto},
    {166, 180, D::ValorIOF},
    {181, 195, D::ValorAbatimento},
    // The company's identification of the title, which the return hands back: its seu número (the document
    // number of a title without one).
    {196, 220, D::SeuNumeroOuDocumento},
    {221, 221, D::CodigoProtestoAposVencimento},
    {222, 223, D::DiasAteProtesto},
    {224, 224, D::CodigoBaixa, F::Texto, "12"},
    {225, 227, D::DoBanco, F::NumeroOuBrancos, "DiasDeBaixa", +CampoBTG::DiasBaixa},
    {228, 229, D::Constante, F::Texto, "09"},
    {230, 239, D::Zeros},
    {240, 240, D::Brancos},
};
// Like the other segment tables it starts at column 18 and runs to 240 without a gap or an
// overlap. A column that changes width must be balanced by its neighbours, or the fields after it
// shift.
constexpr TColunaDetalhe400 kSegmentoQBTG[] = {
    {18, 18, D::DoBanco, F::Texto, {}, +CampoBTG::TipoSacado},
    {19, 33, D::SacadoCNPJCPF, F::Zeros},
    {34, 73, D::SacadoNome},
    {74, 113, D::SacadoLogradouroVirgulaNumero},
    {114, 128, D::SacadoBairro},
    {129, 136, D::SacadoCEPDigitos, F::Zeros},
    {137, 151, D::SacadoCidade},
    {152, 153, D::SacadoUF},
    {154, 154, D::DoBanco, F::Texto, {}, +CampoBTG::TipoAvalista},
    {155, 169, D::AvalistaCNPJCPF, F::Zeros},
    {170, 209, D::AvalistaNome},
    {210, 232, D::Zeros},
    {233, 240, D::Brancos},
};
// Columns 18 to 65, where the FEBRABAN layout has the second and third discounts, are filled with
// zeros, so the title's discount travels in segment P alone. The message field at 100-179 is 80
// columns wide, exactly two lines of 40.
constexpr TColunaDetalhe400 kSegmentoRBTG[] = {
    {18, 18, D::Constante, F::Texto, "0"},
    {19, 41, D::Zeros},
    {42, 42, D::Constante, F::Texto, "0"},
    {43, 65, D::Zeros},
    {66, 66, D::CodigoMultaFixaOuTaxa},
    {67, 74, D::DataMultaSeHouver},
    {75, 89, D::PercentualMulta},
    {90, 99, D::Brancos},
    {100, 179, D::DoBanco, F::Abreviado, "Mensagem", +CampoBTG::MensagensR},
    {180, 240, D::Brancos},
};
// The field at 19-218 is 200 columns wide and takes five lines of 40. With the two lines of
// segment R, a title can send up to seven messages.
constexpr TColunaDetalhe400 kSegmentoSBTG[] = {
    {18, 18, D::Constante, F::Texto, "2"},
    {19, 218, D::DoBanco, F::Abreviado, "Mensagem", +CampoBTG::MensagensS},
    {219, 240, D::Brancos},
};
// The letters stand in the order P, Q, R, S. The mark DoBanco on R and S leaves the decision to
// SegmentoDoTitulo240; P and Q carry no such mark.
constexpr TSegmento240 kSegmentosBTG[] = {
    {'P', kSegmentoPBTG},
    {'Q', kSegmentoQBTG},
    {'R', kSegmentoRBTG, TQuandoSegmento240::DoBanco},
    {'S', kSegmentoSBTG, TQuandoSegmento240::DoBanco},
};

}  // namespace

namespace {
// BTG Pactual's return dates the occurrence where FEBRABAN has the payer's.
constexpr TDesvioLeiaute kDesviosBTG[] = {
    {240, 'U', "Data da Ocorrência", 158, 165, "BTG Pactual, Layout CNAB 240, Segmento U (retorno): data da ocorrência em 158-165"},
};
}  // namespace

// The base constructor runs first, so the assignments below replace whatever the Bradesco rules
// set for the same fields. The tables assigned here are namespace constants and outlive any object
// that refers to them.
TBancoBTGPactual::TBancoBTGPactual(TBancoBoleto& owner) : TBancoRegraBradesco(owner) {
  DesviosLeiaute = kDesviosBTG;
  ColunasHeaderArquivo240 = kHeaderArquivo240BTG;
  ColunasHeaderLote240 = kHeaderLote240BTG;
  ColunasTrailerLote240 = kTrailerLote240BTG;
  OcorrenciasRetorno = &kRetornoBTGPactual;
  // Remittance and return are refused separately, and both flags are needed to shut out CNAB 400
  // altogether. CampoDetalhe400 stays in use all the same, since the 240 segments are built from
  // the same kind of column rows.
  LayoutsRecusados.remessa400 = true;
  LayoutsRecusados.retorno400 = true;
  MensagemLayoutRecusado = "Não permitido para o layout CNAB400 deste banco.";
  Numero = 208;
  Digito = 1;
  Nome = "BTG Pactual";
  // These lengths are what the barcode depends on: agency 4, wallet 2, nosso número 11 and account
  // 7 make 24 positions, and the closing "0" in DefineCampoLivreCodigoBarras completes the 25 of
  // the free field.
  TamanhoMaximoNossoNum = 11;
  TamanhoNumeroDocumento = 20;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 2;
  LayoutVersaoArquivo = 103;
  LayoutVersaoLote = 60;
  // Kept as text so that its leading zero survives; its five characters fill columns 167 to 171 of
  // the file header.
  DensidadeGravacao = "01600";
  ModuloMultiplicadorFinal = 7;
  SegmentosRemessa240 = kSegmentosBTG;
}

// Reads the title's wallet as a number so that each caller can pad it to its own width: two digits
// in the barcode, three in the printed nosso número. Throws EBoletoException, naming the wallet
// and the title, when the text is not a number or exceeds 999.
int TBancoBTGPactual::CarteiraNumero(const TTitulo& titulo) const {
  const auto n = NumeroDoTexto(titulo.Carteira());
  // The test for a missing value must come first, because the second half dereferences n. The
  // ceiling of 999 keeps the wallet within the three printed digits and makes the cast to int
  // below lossless.
  if (!n || *n > 999)
    throw EBoletoException("Carteira \"" + titulo.Carteira() + "\" do título " + IdentificaTitulo(&titulo) +
                               " não é um número");
  return static_cast<int>(*n);
}

// Joins agency, wallet, nosso número, account and a fixed "0". With agency "0050", wallet 1, nosso
// número "00000000123" and account "0001234" the result is "0050" "01" "00000000123" "0001234"
// "0", 25 digits. Agency and nosso número go in as they stand, so they must already have their 4
// and 11 digits.
std::string TBancoBTGPactual::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  const TCedente& c = Cedente();
  return c.Agencia() + ZerosAEsquerda(std::to_string(CarteiraNumero(titulo)), 2) + titulo.NossoNumero() +
         Ultimos(c.Conta(), 7) + "0";
}

// The printed form: wallet 1 with nosso número "00000000123" gives "001/00000000123-" followed by
// the check digit. The wallet has three digits here against two in the barcode.
std::string TBancoBTGPactual::MontarCampoNossoNumero(const TTitulo& titulo) {
  return ZerosAEsquerda(std::to_string(CarteiraNumero(titulo)), 3) + "/" + titulo.NossoNumero() + "-" +
         CalcularDigitoVerificador(titulo);
}

// Prints the last four digits of the agency, a slash and the beneficiary's code; the account
// number takes no part. The title is unnamed because the result depends on the beneficiary alone.
std::string TBancoBTGPactual::MontarCampoCodigoCedente(const TTitulo&) {
  return Ultimos(Cedente().Agencia(), 4) + "/" + Cedente().CodigoCedente;
}

// The eleven digits of the nosso número end at column 57 when read from here (47 + 11 - 1), which
// makes them the tail of a 20-column field at 38-57, the place segment P also uses. A change to
// TamanhoMaximoNossoNum would move this start.
int TBancoBTGPactual::DefinePosicaoNossoNumeroRetorno() const { return 47; }

// Reads the same columns that kDesviosBTG records for segment U, so the two must change together.
Date TBancoBTGPactual::DefineDataOcorrenciaRetorno(std::string_view linha) const {
  return DataColuna(linha, 158, 165);
}

// Fifteen columns, the same width segment P gives the document number at 63-77, though the return
// line has them four columns earlier.
std::string TBancoBTGPactual::DefineNumeroDocumentoRetorno(std::string_view linha) const {
  return TextoColuna(linha, 59, 73);
}

// Left empty on purpose of the override: a beneficiary without an agency digit raises no error
// here. Segment P leaves column 23, next to the agency, blank as well.
void TBancoBTGPactual::EhObrigatorioAgenciaDV() const {}
// Likewise raises nothing for a missing account digit, which segment P writes at column 36 from
// whatever the beneficiary holds.
void TBancoBTGPactual::EhObrigatorioContaDV() const {}

// Looks up the title's original occurrence in kMovimentosBTG. CampoDetalhe400 calls this too, so
// the result decides both the movement sent and whether the write-off days are filled in.
std::string TBancoBTGPactual::MovimentoSegmentos240(const TTitulo& titulo) const {
  return CodigoDoMovimento(kMovimentosBTG, titulo.OcorrenciaOriginal.Tipo);
}

// Answers for the segments marked DoBanco. A title with no fine and no messages needs neither; a
// fine or a single message brings R; a third message brings S as well, and R is then present too,
// since the list is not empty.
bool TBancoBTGPactual::SegmentoDoTitulo240(const TSegmento240& segmento, const TTitulo& titulo) const {
  if (segmento.letra == 'R') return titulo.PercentualMulta > 0 || !titulo.Mensagem.empty();
  // Every letter but R ends here, so another segment marked DoBanco would follow the rule of S
  // unless it gets its own test. The 2 matches the number of lines segment R holds.
  return titulo.Mensagem.size() > 2;
}

// Adds the title's value to the lot's sum, so it must run once per title and not once per segment,
// or the trailer would count a title several times.
void TBancoBTGPactual::TituloEscrito240(const TTitulo& titulo, std::string_view) {
  fValorTotalDocs += titulo.ValorDocumento();
}

// Gives the text of the columns marked DoBanco, chosen by the CampoBTG number stored in the row.
// Width and padding are left to the row, so a case returns the bare value.
std::string TBancoBTGPactual::CampoDetalhe400(int campo, const TTitulo& titulo) {
  const TCedente& c = Cedente();
  const TSacado& s = titulo.Sacado;
  const Date vencimento = titulo.Vencimento();
  switch (static_cast<CampoBTG>(campo)) {
    case CampoBTG::Caracteristica: return CaracteristicaBTG(titulo.CaracTitulo);
    // Taken from the beneficiary's kind of wallet, not from the title's wallet number that goes
    // into the barcode.
    case CampoBTG::Carteira: return c.TipoCarteira == TTipoCarteira::tctSimples ? "2" : "1";
    case CampoBTG::Emissao: return c.ResponEmissao == TResponEmissao::tbBancoEmite ? "1" : "2";
    case CampoBTG::Distribuicao: return c.IdentDistribuicao == TIdentDistribuicao::tbBancoDistribui ? "1" : "2";
    // The trim matters because EspecieBTG compares whole strings: "DM " with its space would
    // otherwise be sent as "99".
    case CampoBTG::Especie: return std::string(EspecieBTG(Apara(titulo.EspecieDoc)));
    // The column is a single character wide, so only the first character of the code goes in. An
    // empty code is harmless, since substr from position 0 of an empty string gives an empty
    // string.
    case CampoBTG::CodigoJuros: return std::string(Apara(titulo.CodigoMora()).substr(0, 1));
    // The days to the later of the payment limit and the write-off, on a registration.
    case CampoBTG::DiasBaixa: {
      // With a due date of 10 May, a payment limit of 25 May and a write-off on 20 May, the later
      // date is 25 May and the field receives "15".
      const Date limite = std::max(titulo.DataLimitePagto, titulo.DataBaixa);
      // An empty text leaves the field without a number for every movement other than
      // registration, and also when the later date is not after the due date. The subtraction
      // below therefore always gives at least one day.
      if (MovimentoSegmentos240(titulo) != "01" || !(limite > vencimento)) return {};
      return std::to_string(limite.Serial() - vencimento.Serial());
    }
    case CampoBTG::TipoSacado: return std::string(PessoaBTG(s.Pessoa));
    case CampoBTG::TipoAvalista: {
      // Punctuation is removed before the test, so "000.000.000-00" and an empty document both
      // count as no guarantor and give "0". Only a document with a nonzero digit brings in the
      // person type.
      const std::string avalista = SoDigitos(s.SacadoAvalista.CNPJCPF);
      return avalista.find_first_not_of('0') == std::string::npos ? "0"
                                                                  : std::string(PessoaBTG(s.SacadoAvalista.Pessoa));
    }
    // Messages 0 and 1, 80 characters for columns 100 to 179. The start and count here must agree
    // with those of MensagensS, or a line would be repeated or lost between the segments.
    case CampoBTG::MensagensR: return LinhasMensagemBTG(titulo, 0, 2);
    // Messages 2 to 6, 200 characters for columns 19 to 218.
    case CampoBTG::MensagensS: return LinhasMensagemBTG(titulo, 2, 5);
  }
  // Reached only by a number that matches no enumerator above.
  return {};
}

// Hands the trailer the sum of the titles and zeros for the other figures, as kTrailerLote240BTG
// has a value column but no count. The lines of the remittance are not read.
TContagem240 TBancoBTGPactual::ContagemTrailer240(const std::vector<std::string>& ARemessa) {
  const TContagem240 n{0, 0, fValorTotalDocs, 0};
  // The sum is copied into n before being cleared, so the next remittance from the same object
  // starts from zero. A second call without titles in between would give a zero total.
  fValorTotalDocs = {};
  return n;
}

// Picks a table by the type of occurrence, then looks the code up in it. Code 4 gives
// "04-Compensação Eletrônica" for a settlement but "04-Tarifa de Protesto" for a debit of fees.
std::string TBancoBTGPactual::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const {
  // The tables' keys are two-character texts, so 4 must become "04" before it can match.
  const std::string chave = ZerosAEsquerda(std::to_string(codigo), 2);
  // Returns an optional so that each branch below can choose its own answer for a code that is not
  // in the table.
  const auto procura = [&](std::span<const TLinhaMotivo> tabela) -> std::optional<std::string> {
    for (const auto& m : tabela)
      if (m.codigo == chave) return std::string(m.texto);
    return std::nullopt;
  };
  switch (tipo) {
    case T::toRetornoRegistroConfirmado:
    case T::toRetornoRegistroRecusado:
    case T::toRetornoInstrucaoRejeitada:
    case T::toRetornoAlteracaoDadosRejeitados:
      // An unlisted code is still shown to the user: 100 becomes "100-Outros motivos".
      return procura(kMotivosRejeicaoBTG).value_or(chave + "-Outros motivos");
    case T::toRetornoLiquidado:
    case T::toRetornoLiquidadoSemRegistro:
    // The automatic write-off shares the settlement table, which also holds write-off reasons such
    // as "12-Decurso Prazo - Cliente" and "14-Protestado".
    case T::toRetornoBaixaAutomatica: return procura(kMotivosLiquidacaoBTG).value_or("");
    case T::toRetornoDebitoTarifas: return procura(kMotivosTarifasBTG).value_or("");
    // Occurrences outside these groups have no reason table, so whatever the code is, the
    // description is empty.
    default: return {};
  }
}

}  // namespace qv::boleto
