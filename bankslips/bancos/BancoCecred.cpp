/*
 * Implements slips, remittances and returns for bank 085, which the code names AILOS. The
 * constructor hands the base class column tables, occurrence tables and sizes; columns marked
 * DoBanco carry a CampoCecred number, which CampoDetalhe400 turns into text for the CNAB 400
 * detail and the CNAB 240 segments alike. Slip, barcode and remittance share one 17-digit nosso
 * número, eight digits of account and nine of sequence, with SequenciaAil accepting a number that
 * already has both parts. For CNAB 240 the face values add up in fValorTotalDocs: IniciaRemessa240
 * clears it, TituloEscrito240 adds to it and ContagemTrailer240 reads it, so they depend on that
 * order. Returns check a header against the beneficiary before overwriting it, and turn occurrence
 * and reason codes into words with separate tables per layout.
 */
#include "bankslips/bancos/BancoCecred.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/BancoBrasil.h"
#include "platform/data/Currency.h"
#include "platform/text/Texto.h"

#include <algorithm>

#include <optional>

namespace qv::boleto {

namespace {

using qv::data::Currency;
using qv::data::Date;
using qv::data::Int128;
using qv::text::Apara;
using qv::text::SoDigitos;
using T = TTipoOcorrencia;

// Dates in the CNAB 240 segments take eight columns with a four-digit year; the CNAB 400 records
// built below use "ddmmyy" instead, so the two formats are not interchangeable.
constexpr std::string_view kFormatoDataAil = "ddmmyyyy";

// Whether the title's interest is written: an amount and its date.
bool JurosAil240(const TTitulo& titulo) { return titulo.ValorMoraJuros > 0 && !titulo.DataMoraJuros.IsZero(); }

// The digits of a text as a number written without leading zeros; raises, naming `campo`, for no number.
std::string InteiroAil(std::string_view texto, const char* campo) {
  // Punctuation goes before the conversion, so "12.345-6" reads as 123456 and an account may be
  // stored with or without its separators.
  const auto n = NumeroDoTexto(SoDigitos(texto));
  if (!n) throw EBoletoException("'" + std::string(texto) + "' não é um número inteiro válido: " + campo);
  return std::to_string(*n);
}

// The lenient twin of InteiroAil: a text that yields no number becomes "0" instead of raising. The
// CNAB 400 header, the barcode and the printed beneficiary code use it, so a missing agreement
// appears there as zeros, while MontarNossoNumeroCompleto uses the strict one and stops.
std::string InteiroOuZeroAil(std::string_view texto) {
  return std::to_string(NumeroDoTexto(SoDigitos(texto)).value_or(0));
}

// The title's sequence in AILOS's 17-digit nosso número (the beneficiary's account with its digit in 8, then 9)
// from its nosso número as a number: the sequence itself, or the whole 17 as printed on the slip and read back
// from a return, led by `conta`. Any other number past 9 digits is refused: its first 9 would be another title.
std::string SequenciaAil(std::string_view numero, std::string_view conta, std::string_view titulo) {
  std::string sequencia(numero);
  // Up to 9 digits the number is taken as a bare sequence, with no look at the account. From 10 to
  // 17 digits it may be the whole nosso número whose leading zeros were lost when it was read as a
  // number.
  if (numero.size() > 9 && numero.size() <= 17) {
    // Filling back to 17 restores an account that starts with zeros: for account "00123456", the
    // number 123456000000042 has 15 digits, becomes 00123456000000042 and matches again in its
    // first eight.
    const std::string inteiro = ZerosAEsquerda(numero, 17);
    if (inteiro.compare(0, 8, conta) == 0)
      sequencia = std::to_string(NumeroDoTexto(std::string_view(inteiro).substr(8)).value_or(0));
  }
  // The field of 9 does the refusing: a number of 10 or more digits not led by this account
  // arrives here uncut and does not fit. A sequence of 42 leaves as "000000042".
  return ZerosNoCampo(sequencia, 9, "Nosso Número", titulo);
}

// MovimentosComuns supplies the movements shared with other banks, and the list holds the ones
// added for this bank. Cancelling a protest has two entries, 10 and 11, told apart by the
// occurrence type the title carries, so the two types must not be merged.
constexpr auto kMovimentos240Ail = MovimentosComuns(
    {
        {7, T::toRemessaConcederDesconto},
        {8, T::toRemessaCancelarDesconto},
        {10, T::toRemessaCancelarInstrucaoProtestoBaixa},
        {11, T::toRemessaCancelarInstrucaoProtesto},
        {31, T::toRemessaAlterarNomeEnderecoSacado},
        {93, T::toRemessaNegativacaoSerasa},
        {94, T::toRemessaExcluirNegativacaoSerasa},
    });

// The first list names the codes kept from the common table, the second gives those with a type or
// wording of their own. The type matters beyond the text: CodMotivoRejeicaoToDescricao chooses its
// reason table by it, so changing the type of code 9 here would also change how its reasons are
// read.
constexpr auto kOcorrencias240Ail = OcorrenciasComuns240(
    {2, 3, 19, 26},
    {
        {6, T::toRetornoLiquidado, "06-Liquidação"},
        {7, T::toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
        {8, T::toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
        {9, T::toRetornoBaixado, "09-Baixa"},
        {12, T::toRetornoAbatimentoConcedido, "12-Confirmação Recebimento Instrução de Abatimento"},
        {13, T::toRetornoAbatimentoCancelado, "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
        {14, T::toRetornoVencimentoAlterado, "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
        {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
        {20, T::toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {23, T::toRetornoEncaminhadoACartorio, "23-Remessa a Cartório (Aponte em Cartório)"},
        {24, T::toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
        {25, T::toRetornoBaixaPorProtesto, "25-Protestado e Baixado (Baixa por Ter Sido Protestado)"},
        {27, T::toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
        {28, T::toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
        {42, T::toRetornoRecebimentoInstrucaoAlterarNomeSacado, "42-Confirmação da alteração dos dados do Sacado"},
        {46, T::toRetornoProtestoOuSustacaoEstornado, "46-Instrução para cancelar protesto confirmada"},
        {92, T::toRetornoEntradaNegativacaoRejeitada, "92-Inconsistência Negativação Serasa"},
        {93, T::toRetornoInclusaoNegativacao, "93-Inclusão Negativação via Serasa"},
        {94, T::toRetornoExclusaoNegativacao, "94-Exclusão Negativação Serasa"},
    });

// The same number can mean something else than in CNAB 240: 25 is toRetornoProtestado here and
// toRetornoBaixaPorProtesto there, and 3 is toRetornoComandoRecusado here, the type that leads to
// kRecusas400Ail. Keep the two tables apart when adding a code.
constexpr auto kOcorrencias400Ail = OcorrenciasComuns240(
    {6, 12, 13, 15, 16},
    {
        {2, T::toRetornoRegistroConfirmado, "02-Confirmação de entrada de título"},
        {3, T::toRetornoComandoRecusado, "03-Comando recusado (Motivo indicado na posição 087/088)"},
        {7, T::toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação de recebimento da instrução de desconto"},
        {9, T::toRetornoBaixado, "09-Baixa de Título"},
        {14, T::toRetornoRecebimentoInstrucaoAlterarVencimento, "14-Alteração de Vencimento do título"},
        {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após Baixa ou Liquidação de título não registrado"},
        {19, T::toRetornoConfInstrucaoProtesto, "19-Confirmação de recebimento de instruções para protesto"},
        {23, T::toRetornoEncaminhadoACartorio, "23-Indicação de encaminhamento a cartório"},
        {24, T::toRetornoConfInstrucaoSustarProtesto, "24-Sustar Protesto"},
        {25, T::toRetornoProtestado, "25-Protestado e baixado"},
        {26, T::toRetornoInstrucaoRejeitada, "26-Instrução rejeitada"},
        {28, T::toRetornoDebitoTarifas, "28–Débito de tarifas/custas"},
    });

// The bank's own words for the rejection reasons, the others taking the FEBRABAN words.
constexpr TMotivoFebraban kRecusasProprias240Ail[] = {
    {1, "01-Código do Banco Inválido"},
    {2, "02-Código do Registro Detalhe Inválido"},
    {3, "03-Código do Segmento Inválido"},
    {4, "04-Código de Movimento Não Permitido para Carteira"},
    {89, "89-e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto"},
    {90, "90-e-mail devolvido - caixa postal cheia"},
    {95, "95-Contrato não permite o envio de e-mail"},
};

// The FEBRABAN liquidation channels of settled and written-off titles.
constexpr TLinhaMotivo kLiquidacoes240Ail[] = {
    {"1", "01-Por Saldo"},
    {"2", "02-Por Conta"},
    {"3", "03-Liquidação no Guichê de Caixa em Dinheiro"},
    {"4", "04-Compensação Eletrônica"},
    {"5", "05-Compensação Convencional"},
    {"6", "06-Por Meio Eletrônico"},
    {"7", "07-Após Feriado Local"},
    {"8", "08-Em Cartório"},
    {"9", "09-Comandada Banco"},
    {"10", "10-Comandada Cliente Arquivo"},
    {"11", "11-Comandada Cliente Online"},
    {"12", "12-Decurso Prazo - Cliente"},
    {"13", "13-Decurso Prazo - Banco"},
    {"14", "14-Protestado"},
    {"15", "15-Título Excluído"},
    {"30", "30-Liquidação no Guichê de Caixa em Cheque"},
    {"31", "31-Liquidação em Banco Correspondente"},
    {"32", "32-Liquidação Terminal de Auto-Atendimento"},
    {"33", "33-Liquidação na Internet (Home banking)"},
    {"34", "34-Liquidado Office Banking"},
    {"35", "35-Liquidado Correspondente em Dinheiro"},
    {"36", "36-Liquidado Correspondente em Cheque"},
    {"37", "37-Liquidado por meio de Central de Atendimento (Telefone)"},
};

// The keys have no leading zero, because DaTabelaAil looks them up with std::to_string of the
// code: reason 00 is found as "0", and a key written "00" would not be found.
constexpr TLinhaMotivo kBaixas400Ail[] = {
    {"0", "00-Solicitada pelo cliente"}, {"15", "15-Protestado"}, {"90", "90-Baixa automática"}};
constexpr TLinhaMotivo kRecusas400Ail[] = {
    {"1", "01-Identificação inválida"},
    {"4", "04-Valor do desconto inválido"},
    {"5", "05-Espécie de título inválida para carteira"},
    {"8", "08-Valor do título/apólice inválido"},
    {"9", "09-Data de vencimento inválida"},
    {"18", "18-Endereço do sacado não localizado ou incompleto"},
    {"24", "24-Valor do abatimento inválido"},
    {"27", "27-Nome do sacado/cedente inválido ou não informado"},
    {"28", "28-Data do novo vencimento inválida"},
    {"30", "30-Registro de título já liquidado"},
    {"36", "36-Dias para fichamento de protesto inválido"},
    {"37", "37-Data de emissão do título inválida"},
    {"38", "38-Data do vencimento anterior a data da emissão do título"},
    {"39", "39-Comando de alteração indevido para a carteira"},
    {"41", "41-Abatimento não permitido"},
    {"42", "42-CEP/UF inválido/não compatíveis (ECT)"},
    {"52", "52-Abatimento igual ou maior que o valor do título"},
    {"68", "68-Código/Data/Percentual de multa inválido"},
    {"69", "69-Valor/Percentual de juros inválido"},
    {"80", "80-Nosso número inválido"},
    {"81", "81-Data para concessão do desconto inválida"},
    {"82", "82-CEP do sacado inválido"},
    {"84", "84-Título não localizado na existência"},
    {"99", "99-Outros motivos"},
};
constexpr TLinhaMotivo kLiquidacoes400Ail[] = {{"1", "01-Liquidação normal"}, {"9", "09-Liquidação em cartório"}};
// Reasons of a confirmed entry, so 02 with reason 50 reads "50-Sacado DDA". In CNAB 240 the same
// occurrence type takes its reasons from the rejection list instead.
constexpr TLinhaMotivo kConfirmacoes400Ail[] = {{"0", "00-Por meio magnético"}, {"50", "50-Sacado DDA"}};

bool UmAil(TTipoOcorrencia tipo, std::initializer_list<TTipoOcorrencia> tipos) {
  return std::find(tipos.begin(), tipos.end(), tipo) != tipos.end();
}

// The text of `codigo` in a table, or `outro` for a code it does not have.
std::string DaTabelaAil(std::span<const TLinhaMotivo> tabela, int codigo, std::string_view outro) {
  // TextoMotivo searches groups tied to occurrence types. These tables are chosen by type
  // beforehand, so the table is wrapped in a single group under toTipoOcorrenciaNenhum and
  // searched with that same type, which makes the group match and leaves the code alone to decide.
  const TGrupoMotivos grupo[] = {{{T::toTipoOcorrenciaNenhum}, tabela}};
  return std::string(TextoMotivo(grupo, T::toTipoOcorrenciaNenhum, std::to_string(codigo)).value_or(outro));
}

// Each layout gets its own occurrence table because equal numbers differ between them: code 14 is
// toRetornoVencimentoAlterado in CNAB 240 and toRetornoRecebimentoInstrucaoAlterarVencimento in
// CNAB 400.
constexpr TOcorrenciasRetorno kRetornoCecred{
    .c240 = {.tabelas = {kOcorrencias240Ail}},
    .c400 = {.tabelas = {kOcorrencias400Ail}},
    .codigoPadrao = "",
    .textoPeloTipo = true};

using R = TCampoRetorno400;

// The detail of the CNAB 400 return, of record type 7: a 17-digit nosso número at 064-080 and the received
// amount at 306-318.
constexpr TColunaRetorno400 kRetorno400Cecred[] = {
    {39, 63, R::SeuNumero},          {117, 126, R::NumeroDocumento},  {109, 110, R::Ocorrencia},
    {111, 116, R::DataOcorrencia},   {147, 152, R::Vencimento},       {153, 165, R::ValorDocumento},
    {215, 227, R::ValorIOF},         {228, 240, R::ValorAbatimento},  {241, 253, R::ValorDesconto},
    {306, 318, R::ValorRecebido},    {267, 279, R::ValorMoraJuros},   {280, 292, R::ValorOutrosCreditos},
    {182, 188, R::ValorDespesaCobranca}, {189, 201, R::ValorOutrasDespesas}, {64, 80, R::NossoNumero},
    {107, 108, R::Carteira},         {176, 181, R::DataCredito},
};


// The fields of the detail record only Cecred's layout says.
enum class CampoCecred {
  // These values travel as plain integers in the last member of a table row and come back as the
  // `campo` of CampoDetalhe400, so a new one needs both a row and a case there. Those for CNAB 400
  // run from 0 to 15 and those for CNAB 240 start at 100, which leaves room to extend the first
  // group; NossoNumero serves both layouts.
  Agencia, Conta, Convenio, NossoNumero, Modalidade, Caracteristica, Movimento, Especie, Aceite, Instrucao, Pessoa,
  Endereco, Bairro, CEP, Cidade, DiasProtesto,
  // CNAB 240: the title's characteristic, the interest's code and date, the discount's code, the protest's
  // days, the fine's date and amount in cents.
  Caracteristica240 = 100, CodigoJuros240, DataJuros240, CodigoDesconto240,
  DiasProtesto240, DataMulta240, Multa240
};
// A scoped enumeration does not convert to int by itself; the unary plus keeps the table rows
// short while the names stay scoped.
constexpr int operator+(CampoCecred c) { return static_cast<int>(c); }

// The detail record of Cecred's CNAB 400 remittance, of record type 7.
constexpr TColunaDetalhe400 kDetalheCecred[] = {
    {1, 1, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "7"},
    {2, 3, TDadoDetalhe400::InscricaoCedente},
    {4, 17, TDadoDetalhe400::CNPJCPFCedente, TFormaDetalhe400::Zeros},
    {18, 21, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoCecred::Agencia},
    {22, 22, TDadoDetalhe400::AgenciaDigito},
    {23, 30, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoCecred::Conta},
    {31, 31, TDadoDetalhe400::ContaDigito},
    {32, 38, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoCecred::Convenio},
    {39, 63, TDadoDetalhe400::SeuNumero},
    {64, 80, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoCecred::NossoNumero},
    {81, 84, TDadoDetalhe400::Zeros},
    {85, 91, TDadoDetalhe400::Brancos},
    {92, 94, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoCecred::Modalidade},
    {95, 101, TDadoDetalhe400::Zeros},
    {102, 106, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoCecred::Caracteristica},
    {107, 108, TDadoDetalhe400::Carteira},
    {109, 110, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoCecred::Movimento},
    {111, 120, TDadoDetalhe400::NumeroDocumento},
    {121, 126, TDadoDetalhe400::Vencimento},
    {127, 139, TDadoDetalhe400::ValorDocumento},
    {140, 142, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "085"},
    {143, 146, TDadoDetalhe400::Zeros},
    {147, 147, TDadoDetalhe400::Brancos},
    {148, 149, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoCecred::Especie},
    {150, 150, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoCecred::Aceite},
    {151, 156, TDadoDetalhe400::DataDocumento},
    {157, 158, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoCecred::Instrucao},
    {159, 160, TDadoDetalhe400::Zeros},
    {161, 173, TDadoDetalhe400::MoraJurosValorOuZero},
    {174, 179, TDadoDetalhe400::Zeros},
    {180, 192, TDadoDetalhe400::ValorDescontoOuZero},
    {193, 205, TDadoDetalhe400::Zeros},
    {206, 218, TDadoDetalhe400::ValorAbatimento},
    {219, 220, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoCecred::Pessoa},
    {221, 234, TDadoDetalhe400::SacadoCNPJCPF, TFormaDetalhe400::Zeros},
    {235, 271, TDadoDetalhe400::SacadoNome},
    {272, 274, TDadoDetalhe400::Brancos},
    {275, 314, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Abreviado, "Endereço do pagador", +CampoCecred::Endereco},
    {315, 326, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Abreviado, "Bairro do pagador", +CampoCecred::Bairro},
    {327, 334, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Direita, {}, +CampoCecred::CEP},
    {335, 349, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Abreviado, "Cidade do pagador", +CampoCecred::Cidade},
    {350, 351, TDadoDetalhe400::SacadoUF},
    {352, 391, TDadoDetalhe400::Mensagem1},
    {392, 393, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoCecred::DiasProtesto},
    {394, 394, TDadoDetalhe400::Brancos},
    {395, 400, TDadoDetalhe400::Sequencia},
};

// The protest days when the title is protested after it falls due by a new title or a protest order, else none.
std::optional<int> DiasProtestoCecred(const TTitulo& titulo, std::string_view movimento) {
  // Both dates must stand in order: due on the 10th with protest on the 15th of the same month
  // gives 5, while protest on the due date itself gives none, so a value returned here is at least
  // 1. PreparaDetalhe400 and the Instrucao and DiasProtesto columns all ask this one function,
  // which keeps the instruction code and the number of days in agreement.
  if ((movimento == "01" || movimento == "09") && !titulo.DataProtesto().IsZero() &&
      titulo.DataProtesto() > titulo.Vencimento())
    return titulo.DataProtesto().Serial() - titulo.Vencimento().Serial();
  return std::nullopt;
}

}  // namespace

namespace {


}  // namespace

namespace {

using HAil = TDadoHeader240;
using FAil = TFormaColuna;

// Ailos's file header: the agreement as stored, the digits as their first characters, the agency-account
// digit as stored, the name in capitals without accents, "AILOS", layout 087 and density 00000.
constexpr TColunaHeader240 kHeaderArquivo240Cecred[] = {
    {1, 3, HAil::Banco},           {4, 7, HAil::Constante, FAil::Texto, "0000"}, {8, 8, HAil::Constante, FAil::Texto, "0"},
    {9, 17, HAil::Brancos},        {18, 18, HAil::TipoInscricaoPessoa},     {19, 32, HAil::CNPJCPF, FAil::Zeros},
    {33, 52, HAil::Convenio},      {53, 57, HAil::AgenciaSoDigitos, FAil::Zeros}, {58, 58, HAil::AgenciaDigitoOuZero},
    {59, 70, HAil::ContaSoDigitos, FAil::Zeros}, {71, 71, HAil::ContaDigitoOuZero}, {72, 72, HAil::DigitoAgenciaConta},
    {73, 102, HAil::NomeCedente}, {103, 132, HAil::Texto, FAil::Texto, "AILOS"}, {133, 142, HAil::Brancos},
    {143, 143, HAil::Constante, FAil::Texto, "1"}, {144, 151, HAil::DataArquivo}, {152, 157, HAil::Hora},
    {158, 163, HAil::NumeroRemessa}, {164, 166, HAil::Constante, FAil::Texto, "087"},
    {167, 171, HAil::Constante, FAil::Texto, "00000"}, {172, 240, HAil::Brancos},
};
// And its lot header, of layout 045.
constexpr TColunaHeader240 kHeaderLote240Cecred[] = {
    {1, 3, HAil::Banco},           {4, 7, HAil::Constante, FAil::Texto, "0001"}, {8, 8, HAil::Constante, FAil::Texto, "1"},
    {9, 9, HAil::Constante, FAil::Texto, "R"}, {10, 11, HAil::Constante, FAil::Texto, "01"}, {12, 13, HAil::Brancos},
    {14, 16, HAil::Constante, FAil::Texto, "045"}, {17, 17, HAil::Brancos},   {18, 18, HAil::TipoInscricaoPessoa},
    {19, 33, HAil::CNPJCPF, FAil::Zeros}, {34, 53, HAil::Convenio},         {54, 58, HAil::AgenciaSoDigitos, FAil::Zeros},
    {59, 59, HAil::AgenciaDigitoOuZero}, {60, 71, HAil::ContaSoDigitos, FAil::Zeros}, {72, 72, HAil::ContaDigitoOuZero},
    {73, 73, HAil::DigitoAgenciaConta}, {74, 103, HAil::NomeCedente},      {104, 183, HAil::Brancos},
    {184, 191, HAil::NumeroRemessa}, {192, 199, HAil::DataArquivo},        {200, 207, HAil::Zeros},
    {208, 240, HAil::Brancos},
};

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// Ailos's CNAB 240 segments P, Q and R (FEBRABAN's charging remittance as Ailos fills it).
constexpr TColunaDetalhe400 kSegmentoPAilProprio[] = {
    {38, 57, D::DoBanco, F::Texto, {}, +CampoCecred::NossoNumero},
    {58, 58, D::DoBanco, F::Texto, {}, +CampoCecred::Caracteristica240},
    {59, 60, D::Constante, F::Texto, "11"},
    {61, 62, D::EmissaoDistribuicao},
    {63, 77, D::NumeroDocumento},
    {78, 85, D::Vencimento},
    {86, 100, D::ValorDocumento},
    {101, 106, D::Constante, F::Texto, "00000 "},
    {107, 108, D::EspecieDada},
    {109, 109, D::Aceite},
    {110, 117, D::DataDocumento},
    {118, 118, D::DoBanco, F::Texto, {}, +CampoCecred::CodigoJuros240},
    {119, 126, D::DoBanco, F::Texto, {}, +CampoCecred::DataJuros240},
    {127, 141, D::MoraJurosValorOuZero},
    {142, 142, D::DoBanco, F::Texto, {}, +CampoCecred::CodigoDesconto240},
    {143, 150, D::DataDesconto},
    {151, 165, D::ValorDescontoOuZero},
    {166, 180, D::ValorIOF},
    {181, 195, D::ValorAbatimento},
    {196, 220, D::SeuNumero},
    {221, 221, D::CodigoProtesto},
    {222, 223, D::DoBanco, F::Numero, "DiasDeProtesto", +CampoCecred::DiasProtesto240},
    {224, 224, D::Constante, F::Texto, "2"},
    {225, 227, D::Brancos},
    {228, 229, D::Constante, F::Texto, "09"},
    {230, 239, D::Zeros},
    {240, 240, D::Brancos},
};
// The bank's own columns start at 38; the shared list put before them brings the account part of
// the segment. The joining happens at compile time, so the segment table can point at the result
// for the whole run of the program.
constexpr auto kSegmentoPAil = JuntaColunas400(kContaSegmentoP240, kSegmentoPAilProprio);
constexpr TColunaDetalhe400 kTipoPagadorAil[] = {{18, 18, D::TipoPessoaSacado}};
// The payer's kind at column 18 is the only column the bank states itself; the payer's data and
// the end of the segment come from the shared lists.
constexpr auto kSegmentoQAil = JuntaColunas400(kTipoPagadorAil, kPagadorSegmentoQ240, kFimSegmentoQ240);
// Columns 18 to 65 are fixed zeros, so only the fine, at 66 to 89, carries data of the title. The
// closing columns after 199 come from kFimSegmentoR240.
constexpr TColunaDetalhe400 kSegmentoRAilProprio[] = {
    {18, 18, D::Constante, F::Texto, "0"},
    {19, 41, D::Zeros},
    {42, 42, D::Constante, F::Texto, "0"},
    {43, 65, D::Zeros},
    {66, 66, D::CodigoMultaDoTitulo},
    {67, 74, D::DoBanco, F::Texto, {}, +CampoCecred::DataMulta240},
    {75, 89, D::DoBanco, F::Numero, "Valor da multa", +CampoCecred::Multa240},
    {90, 199, D::Brancos},
};
constexpr auto kSegmentoRAil = JuntaColunas400(kSegmentoRAilProprio, kFimSegmentoR240);
// P and Q have no condition, while R is tied to Multa. The order of the rows is P, Q, R, the order
// the layout gives a title's segments.
constexpr TSegmento240 kSegmentosAil[] = {
    {'P', kSegmentoPAil},
    {'Q', kSegmentoQAil},
    {'R', kSegmentoRAil, TQuandoSegmento240::Multa},
};

}  // namespace

// Everything here is configuration the base class works from. The tables are namespace-scope
// constants, so the pointers and views stored in the object remain valid as long as it lives; a
// table local to this constructor would not.
TBancoCecred::TBancoCecred(TBancoBoleto& owner) : TBancoClass(owner) {
  // These movements are the ones shared with Banco do Brasil's module. The columns written here do
  // not look at them: the CNAB 400 detail takes its code from MovimentoRemessa400Cooperativas and
  // the segments take theirs from kMovimentos240Ail.
  MovimentosRemessa = kMovimentosRemessaPadraoBB;
  SegmentosRemessa240 = kSegmentosAil;
  // Three record numbers to a title, R or not.
  ColunasHeaderArquivo240 = kHeaderArquivo240Cecred;
  ColunasHeaderLote240 = kHeaderLote240Cecred;
  ColunasDetalhe400 = kDetalheCecred;
  ColunasRetorno400 = kRetorno400Cecred;
  // The same "7" opens the detail record of the remittance, in the first row of kDetalheCecred.
  TipoDetalheRetorno400 = '7';
  OcorrenciasRetorno = &kRetornoCecred;
  Digito = 1;
  Nome = "AILOS";
  // The number passed on to the barcode. The CNAB 400 records do not derive it from here: "085" is
  // written out in the detail table and again in "085AILOS" in the header, so these places have to
  // stay equal.
  Numero = 85;
  // Eight digits of account plus nine of sequence.
  TamanhoMaximoNossoNum = 17;
  ColunasSegmentoT240 = kSegmentoT240Febraban;
  ColunasSegmentoU240 = kSegmentoU240Febraban;
  // Segment T gives the nosso número 20 columns, 38 to 57, three more than the 17 digits it has.
  TamanhoNossoNumeroRetorno240 = 20;
  TamanhoConta = 8;
  TamanhoAgencia = 4;
  TamanhoCarteira = 2;
  // The header tables write these versions as the constants "087" and "045"; a change of layout
  // has to touch both the constants and these two fields.
  LayoutVersaoArquivo = 87;
  LayoutVersaoLote = 45;
}

std::string TBancoCecred::GetLocalPagamento() const {
  return "Pagar preferencialmente nas cooperativas do Sistema Ailos.";
}

// Calendar and working days both count as protest, "1"; "2" is a negative credit listing and "3"
// neither. The DiasProtesto240 case compares against these very texts to pick its date and days,
// so a changed code must be changed there too.
std::string TBancoCecred::DefineCodigoProtesto(const TTitulo& titulo) const {
  switch (titulo.CodigoNegativacao) {
    case TCodigoNegativacao::cnProtestarCorrido:
    case TCodigoNegativacao::cnProtestarUteis: return "1";
    case TCodigoNegativacao::cnNegativar: return "2";
    default: return "3";
  }
}

// The empty body means that an account without a check digit raises nothing at this point.
void TBancoCecred::EhObrigatorioContaDV() const {}

// The length does not depend on wallet, number or agreement, so the arguments go unnamed. The
// account is demanded because the first eight of the 17 digits are made from it.
int TBancoCecred::CalcularTamMaximoNossoNumero(std::string_view, std::string_view, std::string_view) {
  if (Cedente().Conta().empty()) throw EBoletoException("Banco Cecred requer que a Conta seja informada.");
  return 17;
}

// Account 1234567 with digit 8 and nosso número 42 give "12345678" and "000000042", together
// 12345678000000042. Passing that whole number in again gives the same result, since SequenciaAil
// takes the account off first; a title read from a return can therefore be sent again unchanged.
// An account or a number without digits raises here.
std::string TBancoCecred::MontarNossoNumeroCompleto(const TTitulo& titulo) const {
  const TCedente& c = Cedente();
  const std::string conta = ZerosNoCampo(InteiroAil(c.Conta() + c.ContaDigito, "Conta do cedente"), 8, "Conta do cedente");
  return conta + SequenciaAil(InteiroAil(titulo.NossoNumero(), "NossoNumero"), conta, IdentificaTitulo(&titulo));
}

// The digit covers all 17 digits, the account included, so it belongs to the number and the
// account together. MontarCampoNossoNumero prints the 17 digits without it.
std::string TBancoCecred::CalcularDigitoVerificador(const TTitulo& titulo) {
  return CalculaDigito(MontarNossoNumeroCompleto(titulo), TFamiliaDigito::E1);
}

std::string TBancoCecred::MontarCampoNossoNumero(const TTitulo& titulo) { return MontarNossoNumeroCompleto(titulo); }

// Agency and digits are printed as stored, but the account passes through a number and loses its
// leading zeros: agency 0101-5 with account 01234567-8 prints as "0101-5/1234567-8".
std::string TBancoCecred::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  return c.Agencia() + "-" + c.AgenciaDigito + "/" + InteiroOuZeroAil(c.Conta()) + "-" + c.ContaDigito;
}

std::string TBancoCecred::MontarCodigoBarras(const TTitulo& titulo) {
  const TCedente& c = Cedente();
  std::string carteira = titulo.Carteira();
  // Forces exactly two characters whatever the wallet's length, which the fixed width of the free
  // field relies on.
  carteira.resize(2, '0');
  const std::string conta = ZerosNoCampo(InteiroOuZeroAil(c.Conta() + c.ContaDigito), 8, "Conta do cedente");
  // The free field must have 25 digits: 6 of agreement, 8 of account with its digit, 9 of sequence
  // and 2 of wallet. Agreement 102030, account 1234567-8, number 42 and wallet 01 give 102030
  // 12345678 000000042 01, without the spaces. `conta` is built before this line because
  // SequenciaAil needs the same eight digits to recognise a full nosso número.
  const std::string campo = ZerosNoCampo(InteiroOuZeroAil(c.Convenio), 6, "Convênio") + conta +
                            SequenciaAil(InteiroOuZeroAil(titulo.NossoNumero()), conta, IdentificaTitulo(&titulo)) +
                            carteira.substr(0, 2);
  // The qualification is needed: inside the class the plain name finds this member function, which
  // hides the free function that assembles the complete barcode.
  return qv::boleto::MontarCodigoBarras(Numero, titulo.Vencimento(), titulo.ValorDocumento(), campo,
                                        IdentificaTitulo(&titulo));
}

void TBancoCecred::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  const TCedente& c = Cedente();
  // A date set on the component wins over today's, so a remittance can be produced again with its
  // earlier date.
  const Date data = Componente().DataArquivo.IsZero() ? Date::Hoje() : Componente().DataArquivo;
  TRegistroCNAB r(400);
  // The columns run from 1 to 400 without a gap or an overlap, so moving one means adjusting its
  // neighbours. Agency, account and their digits at 27 to 40 stand in the same columns
  // LerHeaderRetorno400 reads. As the first line of the file the record has the fixed sequence
  // 000001.
  r.Constante(1, 19, "01REMESSA01COBRANCA")
      .Brancos(20, 26)
      .Zeros(27, 30, InteiroOuZeroAil(c.Agencia()))
      .Texto(31, 31, c.AgenciaDigito)
      .Zeros(32, 39, InteiroOuZeroAil(c.Conta()))
      .Texto(40, 40, c.ContaDigito)
      .Constante(41, 46, "000000")
      .Abreviado(47, 76, c.Nome, "Nome do beneficiário")
      .Abreviado(77, 94, "085AILOS", "Número e nome do banco")
      .Data(95, 100, data, "ddmmyy")
      .Numero(101, 107, NumeroRemessa, "NumeroRemessa")
      .Brancos(108, 129)
      .Zeros(130, 136, InteiroOuZeroAil(c.Convenio))
      .Brancos(137, 394)
      .Constante(395, 400, "000001");
  ARemessa.push_back(r.Linha());
}

// The wallet must be a number and the protest days fit their two columns, before any column is written.
void TBancoCecred::PreparaDetalhe400(TTitulo& titulo) {
  const std::string id = IdentificaTitulo(&titulo);
  // A wallet that is no number would otherwise pass quietly, since the Caracteristica case reads
  // it as 0 and writes blanks.
  if (!NumeroDoTexto(titulo.Carteira()))
    throw EBoletoException("'" + titulo.Carteira() + "' não é um número inteiro válido: Carteira do título " + id);
  // The days come from the same function and movement as the columns written later, so what is
  // tested is what would be written: a protest 120 days after the due date stops here, with the
  // title named in the message.
  const auto dias = DiasProtestoCecred(titulo, MovimentoRemessa400Cooperativas(titulo.OcorrenciaOriginal.Tipo));
  if (dias && *dias > 99) throw EBoletoException("DiasDeProtesto não cabe em 2 dígitos no título " + id);
}

std::string TBancoCecred::CampoDetalhe400(int campo, const TTitulo& titulo) {
  const TCedente& c = Cedente();
  const TSacado& s = titulo.Sacado;
  const std::string movimento = MovimentoRemessa400Cooperativas(titulo.OcorrenciaOriginal.Tipo);
  // One switch answers for both layouts. It returns bare text, and the row of the column table
  // that asked decides on filling, abbreviation and width.
  switch (static_cast<CampoCecred>(campo)) {
    case CampoCecred::Agencia: return InteiroOuZeroAil(c.Agencia());
    case CampoCecred::Conta: return InteiroOuZeroAil(c.Conta());
    case CampoCecred::Convenio: return SoDigitos(c.Convenio);
    case CampoCecred::NossoNumero: return MontarNossoNumeroCompleto(titulo);
    // A kind without a code of its own, such as tcVendor, goes as "1"; the CNAB 400 characteristic
    // below knows a different set, with tcVendor but not tcCaucionada.
    case CampoCecred::Caracteristica240:
      switch (titulo.CaracTitulo) {
        case TCaracTitulo::tcVinculada: return "2";
        case TCaracTitulo::tcCaucionada: return "3";
        case TCaracTitulo::tcDescontada: return "4";
        default: return "1";
      }
    // Interest counts only with both an amount and a date: an amount of 2.50 whose date is empty
    // gives "3" here and zeros in the date column. Of the kinds of interest, only a day's value
    // and a monthly rate have codes.
    case CampoCecred::CodigoJuros240:
      if (!JurosAil240(titulo)) return "3";
      return titulo.CodigoMoraJuros == TCodigoJuros::cjValorDia     ? "1"
             : titulo.CodigoMoraJuros == TCodigoJuros::cjTaxaMensal ? "2"
                                                                       : "3";
    case CampoCecred::DataJuros240:
      return JurosAil240(titulo) ? titulo.DataMoraJuros.Formata(kFormatoDataAil) : "00000000";
    case CampoCecred::CodigoDesconto240: return titulo.CodigoDesconto == TCodigoDesconto::cdSemDesconto ? "0" : "1";
    case CampoCecred::DiasProtesto240: {
      const std::string codigo = DefineCodigoProtesto(titulo);
      // Any code other than "1" or "2" leaves the date empty, and an empty date forces the result
      // to 0. That is why the next line may fall back on the negative-listing days even when
      // neither applies.
      const Date data = codigo == "1" ? titulo.DataProtesto() : codigo == "2" ? titulo.DataNegativacao() : Date();
      const int dias = codigo == "1" ? titulo.DiasDeProtesto() : titulo.DiasDeNegativacao();
      // The days are written only when their date lies after the due date; on or before it, 0 goes
      // out whatever the title says.
      return std::to_string(!data.IsZero() && data > titulo.Vencimento() ? dias : 0);
    }
    case CampoCecred::DataMulta240:
      return titulo.DataMoraJuros.IsZero() ? "00000000" : titulo.DataMoraJuros.Formata(kFormatoDataAil);
    // A fixed fine is the percentage of the face value, in cents, rounded once.
    case CampoCecred::Multa240:
      // Both factors are scaled integers, so their product carries the scale twice and can outgrow
      // 64 bits, hence Int128; the divisor removes both scales and the 100 of the percentage in a
      // single step. A fixed fine of 2 on a face value of 150.00 gives 3.00 and is written as 300.
      // For any other kind the percentage itself is written in hundredths, 2 as 200.
      return std::to_string(Centavos(
          titulo.CodigoMulta == TCodigoMulta::cmValorFixo
              ? Currency::ArredondaAbnt(Int128(Currency::FromDouble(titulo.PercentualMulta).Raw()) *
                                            titulo.ValorDocumento().Raw(),
                                        Int128(Currency::kEscala) * Currency::kEscala * 100)
              : Currency::FromDouble(titulo.PercentualMulta)));
    case CampoCecred::Modalidade: return InteiroOuZeroAil(Apara(c.Modalidade));
    // Wallets 11 and 17 name the title's kind.
    case CampoCecred::Caracteristica: {
      // Compared as a number rather than as text. PreparaDetalhe400 refuses a wallet that is no
      // number, so the fallback of 0 only leads to blanks.
      const auto carteira = NumeroDoTexto(titulo.Carteira()).value_or(0);
      if (carteira != 11 && carteira != 17) return "     ";
      switch (titulo.CaracTitulo) {
        case TCaracTitulo::tcVinculada: return "02VIN";
        case TCaracTitulo::tcDescontada: return "04DSC";
        case TCaracTitulo::tcVendor: return "08VDR";
        default: return "     ";
      }
    }
    case CampoCecred::Movimento: return movimento;
    // The letters of the species are translated with the table shared with Banco do Brasil; a
    // species that is not in it goes as "00".
    case CampoCecred::Especie:
      return CodigoDaEspecie(kEspecies400PadraoBB, titulo.EspecieDoc, "00");
    case CampoCecred::Aceite: return titulo.Aceite == TAceiteTitulo::atSim ? "A" : "N";
    // Protest ("06"), write-off ("44") or none.
    case CampoCecred::Instrucao:
      // The order of the two tests is not critical: protest days exist only for movements 01 and
      // 09, and the write-off code needs 02, so one title cannot qualify for both.
      if (DiasProtestoCecred(titulo, movimento)) return "06";
      return movimento == "02" ? "44" : "00";
    case CampoCecred::Pessoa:
      return s.Pessoa == TPessoaBoleto::pFisica ? "01" : s.Pessoa == TPessoaBoleto::pJuridica ? "02" : "00";
    case CampoCecred::Endereco: return std::string(Apara(s.Logradouro)) + ", " + std::string(Apara(s.Numero));
    case CampoCecred::Bairro: return std::string(Apara(s.Bairro));
    case CampoCecred::CEP: return SoDigitos(s.CEP);
    case CampoCecred::Cidade: return std::string(Apara(s.Cidade));
    case CampoCecred::DiasProtesto: {
      const auto dias = DiasProtestoCecred(titulo, movimento);
      // Blanks, not zeros, mark a title without protest. The two digits suffice because
      // PreparaDetalhe400 has turned away more than 99 days.
      return dias ? ZerosNoCampo(std::to_string(*dias), 2, "DiasDeProtesto") : "  ";
    }
  }
  // A field number without a case yields an empty text instead of raising.
  return {};
}

// A fine goes in a type 5 record after the detail.
void TBancoCecred::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                                               std::vector<std::string>& registros) {
  // Without a fine the title adds nothing after its detail. A fine makes it take two lines of the
  // file, and the lines that follow must count both.
  if (titulo.PercentualMulta <= 0) return;
  TRegistroCNAB m(400, IdentificaTitulo(&titulo));
  // The sequence is the number of lines before this title plus the records it already has, plus
  // one: with 1 line before and 1 record in the list, this record is number 3. It must therefore
  // be worked out before the record itself is pushed.
  m.Constante(1, 1, "5")
      .Constante(2, 3, "99")
      .Constante(4, 4, "2")
      .Data(5, 10, titulo.DataMoraJuros, "ddmmyy")
      .Valor(11, 22, Currency::FromDouble(titulo.PercentualMulta), "PercentualMulta")
      .Brancos(23, 394)
      .Numero(395, 400, static_cast<std::int64_t>(anteriores + registros.size()) + 1, "Sequência do registro");
  registros.push_back(m.Linha());
}

// Overwrites the species on the title itself, so that segment P finds a two-digit code for columns
// 107-108: "DM" becomes "02" and every other species "04". After this step the title no longer
// holds the letters.
void TBancoCecred::PreparaSegmentos240(TTitulo& titulo) {
  titulo.EspecieDoc = titulo.EspecieDoc == "DM" ? "02" : "04";
}

std::string TBancoCecred::MovimentoSegmentos240(const TTitulo& titulo) const {
  return CodigoDoMovimento(kMovimentos240Ail, titulo.OcorrenciaOriginal.Tipo);
}

// Adds the face value without looking at `letras`, so a title counts the same with or without a
// segment R.
void TBancoCecred::TituloEscrito240(const TTitulo& titulo, std::string_view letras) {
  fValorTotalDocs += titulo.ValorDocumento();
}

// The bank object outlives a single remittance; without this reset a second file would start from
// the total of the first. The remittance number plays no part.
void TBancoCecred::IniciaRemessa240(int) {
  fValorTotalDocs = Currency();
}

// The second figure is the number of entries already in the list less one, so 8 entries give 7;
// the list must therefore hold the segments but no trailer when this is called. The total is the
// one gathered title by title.
TContagem240 TBancoCecred::ContagemTrailer240(const std::vector<std::string>& ARemessa) {
  const int c = static_cast<int>(ARemessa.size());
  return {0, c - 1, fValorTotalDocs, 0};
}

std::string TBancoCecred::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const {
  if (Layout240()) {
    // Confirmed, refused and rejected-instruction occurrences share one list of reasons. The
    // bank's own words come first, then the FEBRABAN ones, and only for codes 1 to 95; code 0,
    // code 96 or a gap in the lists gives the fixed sentence instead.
    if (UmAil(tipo, {T::toRetornoInstrucaoRejeitada, T::toRetornoRegistroConfirmado, T::toRetornoRegistroRecusado})) {
      std::optional<std::string> texto;
      if (codigo >= 1 && codigo <= 95) texto = MotivoFebraban240(codigo, TPrefixoMotivo::Hifen, kRecusasProprias240Ail);
      return texto.value_or("Ocorrência (02,03,26)- retorno não mapeado");
    }
    if (tipo == T::toRetornoDebitoTarifas)
      return TarifaFebraban240(codigo, TPrefixoMotivo::Hifen).value_or("Tarifas, retorno não mapeado");
    // Written-off and settled titles share the table of channels, so code 14 explains a write-off
    // as "14-Protestado" and code 4 a settlement as "04-Compensação Eletrônica".
    if (UmAil(tipo, {T::toRetornoBaixado, T::toRetornoLiquidado, T::toRetornoLiquidadoAposBaixaOuNaoRegistro}))
      return DaTabelaAil(kLiquidacoes240Ail, codigo, "Liquidado, retorno não mapeado");
    // Types without a list of reasons give an empty text, which differs from the "não mapeado"
    // sentences given for an unknown code of a type that has one.
    return {};
  }
  // The CNAB 400 codes have tables of their own, and equal numbers differ: on a written-off title
  // 15 means "Protestado" here, but "Título Excluído" in CNAB 240.
  if (tipo == T::toRetornoBaixado) return DaTabelaAil(kBaixas400Ail, codigo, "Baixado, Motivo não mapeado");
  if (tipo == T::toRetornoComandoRecusado) return DaTabelaAil(kRecusas400Ail, codigo, "Recusado, Motivo não mapeado");
  if (UmAil(tipo, {T::toRetornoLiquidado, T::toRetornoLiquidadoEmCartorio}))
    return DaTabelaAil(kLiquidacoes400Ail, codigo, "Liquidado, retorno não mapeado");
  if (tipo == T::toRetornoRegistroConfirmado)
    return DaTabelaAil(kConfirmacoes400Ail, codigo, "Confirmado, retorno não mapeado");
  return {};
}

void TBancoCecred::LerHeaderRetorno240(std::string_view header, std::string_view) {
  TMotorBoleto& b = Componente();
  b.DataArquivo = DataColuna(header, 144, 151);
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 158, 163));
  const std::string nome(Apara(TextoColuna(header, 73, 102)));
  const std::string documento = SoDigitos(Coluna(header, 19, 32));
  // Only the CNPJ or CPF goes to the check; agency and account are passed empty. It has to run
  // before the beneficiary is touched below, or the file would be compared with its own data.
  ValidarDadosRetorno({}, {}, documento);
  // The beneficiary takes the file's data only when the component asks for it; the file's date and
  // number are taken in either case.
  if (b.LeCedenteRetorno) {
    TCedente& c = Cedente();
    c.Nome = nome;
    AssumeCNPJCPF(documento);
    c.SetConta(SoDigitos(Coluna(header, 60, 70)));
    c.SetAgencia(SoDigitos(Coluna(header, 53, 57)));
    c.Convenio = SoDigitos(Apara(Coluna(header, 33, 52)));
    // Only 1 stands for a natural person; any other value, blanks included, makes the beneficiary
    // a legal entity.
    c.TipoInscricao = NumeroColuna(header, 18, 18) == 1 ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  }
}

void TBancoCecred::LerSegmentoT240(std::string_view linha, TTitulo& t) {
  // The title can refuse the number, for instance for its length, without knowing where it came
  // from; the error is raised again with the line of the return in front so the user can find it.
  try {
    t.SetNossoNumero(Coluna(linha, 38, 57));
  } catch (const EBoletoException& e) {
    throw EBoletoException("Linha " + std::to_string(LinhaRetorno) + " do retorno: " + e.what());
  }
  // Reads the reasons from column 214 on. It comes after the number, so a line whose number is
  // refused adds no reasons to the title.
  MotivosRetorno(t, linha, 214);
}

void TBancoCecred::LerHeaderRetorno400(std::string_view header, std::string_view) {
  TMotorBoleto& b = Componente();
  const std::string agencia(Apara(Coluna(header, 27, 30)));
  const std::string conta(Apara(Coluna(header, 32, 39)));
  // Agency and account identify the file here, where CNAB 240 uses the document. The check again
  // precedes the assignments, but these then happen without asking LeCedenteRetorno.
  ValidarDadosRetorno(agencia, conta);
  TCedente& c = Cedente();
  c.Nome = std::string(Apara(TextoColuna(header, 47, 76)));
  c.SetAgencia(agencia);
  c.AgenciaDigito = std::string(Coluna(header, 31, 31));
  c.SetConta(conta);
  c.ContaDigito = std::string(Coluna(header, 40, 40));
  c.CodigoCedente = std::string(Coluna(header, 41, 46));
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 41, 46));
  b.DataArquivo = DataColuna(header, 95, 100);
}

void TBancoCecred::ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const {
  const auto ocorrencia = NumeroColuna(linha, 109, 110);
  const std::string_view motivo = Coluna(linha, 87, 88);
  // The range 2 to 10 is the one in which LerDetalheRetorno400 reads a reason, and the two must
  // change together. Occurrence 03 with "A1" in the reason columns stops the reading, while
  // occurrence 28 with blanks there goes through.
  if (ocorrencia >= 2 && ocorrencia <= 10 && !NumeroDoTexto(motivo))
    throw EBoletoException("Linha " + std::to_string(numeroLinha) + " do retorno: motivo \"" + std::string(motivo) +
                               "\" não numérico nas colunas 87-88");
  // The 17 columns of the nosso número always fit; what its length asks first is the account.
  if (Cedente().Conta().empty())
    throw EBoletoException("Linha " + std::to_string(numeroLinha) +
                               " do retorno: Banco Cecred requer que a Conta seja informada.");
}

void TBancoCecred::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  const int ocorrencia = static_cast<int>(NumeroColuna(linha, 109, 110));
  // For these occurrences the settlement code is the occurrence code itself, as the two characters
  // of the line, with the words of the occurrence type. The type must already be on the title when
  // this runs, here and for the reason below.
  if (ocorrencia == 5 || ocorrencia == 6 || ocorrencia == 7 || ocorrencia == 8 || ocorrencia == 15 ||
      ocorrencia == 46) {
    t.CodigoLiquidacao = std::string(Coluna(linha, 109, 110));
    t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo);
  }
  // Reason and description are added in pairs, so the two lists keep the same positions.
  // Occurrence 03 with reason 09 has the type toRetornoComandoRecusado and adds "09" and "09-Data
  // de vencimento inválida". ConfereDetalheRetorno400 has the same range, so a line it accepted
  // has a numeric reason here.
  if (ocorrencia >= 2 && ocorrencia <= 10) {
    const std::string motivo(Coluna(linha, 87, 88));
    t.MotivoRejeicaoComando.push_back(motivo);
    t.DescricaoMotivoRejeicaoComando.push_back(
        CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(NumeroDoTexto(motivo).value_or(0))));
  }
}

}  // namespace qv::boleto
