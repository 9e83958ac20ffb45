/*
 * Describes one bank to the shared boleto engine, mostly through constant tables that the
 * constructor hangs on the fields of TBancoClass. The engine reads those tables for occurrences,
 * reasons, movements and the CNAB 400 detail record, and calls the overrides for what a table
 * can't say. DefineNossoNumeroRemessa is the common source of the number and its digit for both
 * the barcode and the message record, so the two agree. The digit itself rests on
 * DefineComposicaoNossoNumero, which gives the text to weigh, and on ConverterDigitoModuloFinal,
 * which words the result left in the calculator.
 */
#include "bankslips/bancos/BancoAlfa.h"

#include "bankslips/Banco.h"
#include "bankslips/CalcDigito.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::text::Apara;
using qv::text::SoDigitos;

// The first list only names codes, without kind or text; the second gives this bank's own kind and
// text for seven more. The two lists share no code, and a code added to one should stay out of the
// other. The same table serves the 240 and the 400 returns through kRetornoAlfa, so a change here
// reaches both.
constexpr auto kOcorrenciasAlfa = OcorrenciasComuns240(
    {2, 3, 9, 10, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24, 27, 28, 30, 32, 33, 34, 35},
    {
        {6, T::toRetornoLiquidado, "06-Liquidação normal"},
        {7, T::toRetornoLiquidadoPorConta, "07-Liquidação por conta"},
        {11, T::toRetornoTituloEmSer, "11-Em Ser – Arquivo de títulos pendentes"},
        {16, T::toRetornoTituloPagoEmCheque, "16-Título Pago em Cheque – Vinculado"},
        {22, T::toRetornoTituloPagamentoCancelado, "22-Título Com Pagamento Cancelado"},
        {68, T::toRetornoAcertoDadosRateioCredito, "68-Acerto dos dados do rateio de Crédito"},
        {69, T::toRetornoCancelamentoDadosRateio, "69-Cancelamento dos dados do rateio"},
    });

// Pairs the number written in a remittance with the kind of request. The constructor gives this
// table to the engine and TipoOcorrenciaToCodRemessa searches it too, so a movement added here is
// known in both places.
constexpr auto kMovimentosAlfa = MovimentosComuns(
    {
        {1, T::toRemessaRegistrar},
        {7, T::toRemessaAlterarExclusivoCliente},
        {8, T::toRemessaAlterarNumeroTituloBeneficiario},
        {10, T::toRemessaNaoProtestar},
        {18, T::toRemessaSustarProtestoBaixarTitulo},
        {19, T::toRemessaSustarProtestoManterCarteira},
        {31, T::toRemessaAlterarOutrosDados},
    });

// Reasons are kept in one list per occurrence because the same code changes meaning with it: "15"
// is an incompatible charge here, an excluded title in kAlfaBaixadoInstAgencia and a cheque
// payment in kAlfaLiquidado. The key is two-character text with its leading zero, and the shown
// text repeats the code.
constexpr TLinhaMotivo kAlfaAlteracaoOutrosDadosRejeitada[] = {
    {"01", "01- Código do Banco inválido"},
    {"04", "04- Código de ocorrência não permitido para a carteira"},
    {"05", "05- Código da ocorrência não numérico"},
    {"08", "08- Nosso número inválido"},
    {"15", "15- Característica da cobrança incompatível"},
    {"16", "16- Data de vencimento inválido"},
    {"17", "17- Data de vencimento anterior a data de emissão"},
    {"18", "18- Vencimento fora do prazo de operação"},
    {"24", "24- Data de emissão Inválida"},
    {"29", "29- Valor do desconto maior/igual ao valor do Título"},
    {"30", "30- Desconto a conceder não confere"},
    {"31", "31- Concessão de desconto já existente (Desconto anterior)"},
    {"33", "33- Valor do abatimento inválido"},
    {"34", "34- Valor do abatimento maior/igual ao valor do Título"},
    {"38", "38- Prazo para protesto inválido"},
    {"39", "39- Pedido de protesto não permitido para o Título"},
    {"40", "40- Título com ordem de protesto emitido"},
    {"42", "42- Código para baixa/devolução inválido"},
    {"60", "60- Movimento para Título não cadastrado"},
    {"85", "85- Título com Pagamento Vinculado."},
};
// Here "00" is a real reason with its own text, not a filler for an empty reason field.
constexpr TLinhaMotivo kAlfaBaixadoInstAgencia[] = {
    {"00", "00- Baixado conforme instruções na agência"},
    {"14", "14- Título protestado"},
    {"15", "15- Título excluído"},
    {"16", "16- Título baixado pelo banco por decurso de prazo"},
    {"20", "20- Título baixado e transferido para desconto"},
};
constexpr TLinhaMotivo kAlfaBaixadoViaArquivo[] = {
    {"10", "10- Baixa comandada pelo cliente"},
};
// "40" and "42" also stand in the rejected-instruction list, and "42" is worded differently there.
// Texts are therefore edited list by list; nothing is shared between them.
constexpr TLinhaMotivo kAlfaBaixaRejeitada[] = {
    {"04", "04- Código de ocorrência não permitido para a carteira"},
    {"07", "07- Agência\\Conta\\Dígito inválidos"},
    {"08", "08- Nosso número inválido"},
    {"10", "10- Carteira inválida"},
    {"15", "15- Carteira\\Agência\\Conta\\NossoNumero inválidos"},
    {"40", "40- Título com ordem de protesto emitido"},
    {"42", "42- Código para baixa/devolução via Telebradesco inválido"},
    {"60", "60- Movimento para título não cadastrado"},
    {"77", "77- Transferência para desconto não permitido para a carteira"},
    {"85", "85- Título com pagamento vinculado"},
};
// These codes name what was charged, not an error: "08" is protest costs in this list and an
// invalid nosso número in the rejection lists.
constexpr TLinhaMotivo kAlfaDebitoTarifas[] = {
    {"03", "03- Tarifa de sustação"},
    {"04", "04- Tarifa de protesto"},
    {"08", "08- Custas de protesto"},
};
// Both codes mean the attempts ran out; what tells them apart is whether the title was written off
// (81) or stays pending (82).
constexpr TLinhaMotivo kAlfaDesagendamentoDebitoAutomatico[] = {
    {"81", "81- Tentativas esgotadas, baixado"},
    {"82", "82- Tentativas esgotadas, pendente"},
};
constexpr TLinhaMotivo kAlfaEntradaRejeitaCEPIrregular[] = {
    {"48", "48- CEP inválido"},
};
// The longest of the rejection lists, since an instruction may be refused for its dates, its
// amounts, its protest terms or the payer's data. Each code appears once, and a new one must keep
// that so the lookup has a single answer.
constexpr TLinhaMotivo kAlfaInstrucaoRejeitada[] = {
    {"01", "01- Código do Banco inválido"},
    {"02", "02- Código do registro detalhe inválido"},
    {"04", "04- Código de ocorrência não permitido para a carteira"},
    {"05", "05- Código de ocorrência não numérico"},
    {"07", "07- Agência/Conta/dígito inválidos"},
    {"08", "08- Nosso número inválido"},
    {"10", "10- Carteira inválida"},
    {"15", "15- Características da cobrança incompatíveis"},
    {"16", "16- Data de vencimento inválida"},
    {"17", "17- Data de vencimento anterior a data de emissão"},
    {"18", "18- Vencimento fora do prazo de operação"},
    {"20", "20- Valor do título inválido"},
    {"21", "21- Espécie do Título inválida"},
    {"22", "22- Espécie não permitida para a carteira"},
    {"24", "24- Data de emissão inválida"},
    {"28", "28- Código de desconto via Telebradesco inválido"},
    {"29", "29- Valor do desconto maior/igual ao valor do Título"},
    {"30", "30- Desconto a conceder não confere"},
    {"31", "31- Concessão de desconto - Já existe desconto anterior"},
    {"33", "33- Valor do abatimento inválido"},
    {"34", "34- Valor do abatimento maior/igual ao valor do Título"},
    {"36", "36- Concessão abatimento - Já existe abatimento anterior"},
    {"38", "38- Prazo para protesto inválido"},
    {"39", "39- Pedido de protesto não permitido para o Título"},
    {"40", "40- Título com ordem de protesto emitido"},
    {"41", "41- Pedido cancelamento/sustação para Título sem instrução de protesto"},
    {"42", "42- Código para baixa/devolução inválido"},
    {"45", "45- Nome do Sacado não informado"},
    {"46", "46- Tipo/número de inscrição do Sacado inválidos"},
    {"47", "47- Endereço do Sacado não informado"},
    {"48", "48- CEP Inválido"},
    {"50", "50- CEP referente a um Banco correspondente"},
    {"53", "53- Tipo de inscrição do sacador avalista inválidos"},
    {"60", "60- Movimento para Título não cadastrado"},
    {"77", "77- Transferência para desconto não permitido para a carteira"},
    {"85", "85- Título com pagamento vinculado"},
    {"86", "86- Seu número inválido"},
};
// The reason tells how the title was paid: "00" in cash, "15" by cheque. The two settlement lists
// that follow use the same codes with a shorter wording, and are kept apart because each belongs
// to another kind of occurrence.
constexpr TLinhaMotivo kAlfaLiquidado[] = {
    {"00", "00- Título pago com dinheiro"},
    {"15", "15- Título pago com cheque"},
};
constexpr TLinhaMotivo kAlfaLiquidadoAposBaixaOuNaoRegistro[] = {
    {"00", "00- Pago com dinheiro"},
    {"15", "15- Pago com cheque"},
};
constexpr TLinhaMotivo kAlfaLiquidadoEmCartorio[] = {
    {"00", "00- Pago com dinheiro"},
    {"15", "15- Pago com cheque"},
};
// A confirmed entry can still carry warnings, so this list mixes "00" for acceptance with faults
// in the data and with the outcome of automatic debit (67 to 73 and 75). A reason found here
// doesn't by itself mean that the title was refused; the occurrence kind says that.
constexpr TLinhaMotivo kAlfaRegistroConfirmado[] = {
    {"00", "00-Ocorrência aceita"},
    {"01", "01-Código de banco inválido"},
    {"04", "04-Cód. movimentação não permitido p/ a carteira"},
    {"15", "15-Características de Cobrança Incompatíveis"},
    {"17", "17-Data de vencimento anterior a data de emissão"},
    {"21", "21-Espécie do Título inválido"},
    {"24", "24-Data da emissão inválida"},
    {"38", "38-Prazo para protesto inválido"},
    {"39", "39-Pedido para protesto não permitido para título"},
    {"43", "43-Prazo para baixa e devolução inválido"},
    {"45", "45-Nome do Sacado inválido"},
    {"46", "46-Tipo/num. de inscrição do Sacado inválidos"},
    {"47", "47-Endereço do Sacado não informado"},
    {"48", "48-CEP inválido"},
    {"50", "50-CEP referente a Banco correspondente"},
    {"53", "53-Nº de inscrição do Sacador/avalista inválidos (CPF/CNPJ)"},
    {"54", "54-Sacador/avalista não informado"},
    {"67", "67-Débito automático agendado"},
    {"68", "68-Débito não agendado - erro nos dados de remessa"},
    {"69", "69-Débito não agendado - Sacado não consta no cadastro de autorizante"},
    {"70", "70-Débito não agendado - Cedente não autorizado pelo Sacado"},
    {"71", "71-Débito não agendado - Cedente não participa da modalidade de débito automático"},
    {"72", "72-Débito não agendado - Código de moeda diferente de R$"},
    {"73", "73-Débito não agendado - Data de vencimento inválida"},
    {"75", "75-Débito não agendado - Tipo do número de inscrição do sacado debitado inválido"},
    {"76", "76-Pagador Eletrônico DDA (NOVO)- Esse motivo somente será disponibilizado no arquivo retorno para as empresas cadastradas nessa condição"},
    {"86", "86-Seu número do documento inválido"},
    {"89", "89-Email sacado não enviado - Título com débito automático"},
    {"90", "90-Email sacado não enviado - Título com cobrança sem registro"},
};
// Shares many codes with the confirmed-entry list but not all: "74" and "63" are found only on
// this side, "67" and "76" only on the other. Looking up a reason under the wrong kind would thus
// lose some texts and change others.
constexpr TLinhaMotivo kAlfaRegistroRecusado[] = {
    {"02", "02– Código do registro detalhe inválido"},
    {"03", "03– Código da ocorrência inválida"},
    {"04", "04– Código de ocorrência não permitida para a carteira"},
    {"05", "05– Código de ocorrência não numérico"},
    {"07", "07– Agência/conta/Digito - |Inválido"},
    {"08", "08– Nosso número inválido"},
    {"09", "09– Nosso número duplicado"},
    {"10", "10– Carteira inválida"},
    {"16", "16– Data de vencimento inválida"},
    {"18", "18– Vencimento fora do prazo de operação"},
    {"20", "20– Valor do Título inválido"},
    {"21", "21– Espécie do Título inválida"},
    {"22", "22– Espécie não permitida para a carteira"},
    {"24", "24– Data de emissão inválida"},
    {"38", "38– Prazo para protesto inválido"},
    {"44", "44– Agência Cedente não prevista"},
    {"50", "50– CEP irregular - Banco Correspondente"},
    {"63", "63– Entrada para Título já cadastrado"},
    {"65", "65– Título rejeitado na operação - Cevar."},
    {"68", "68– Débito não agendado – erro nos dados de remessa"},
    {"69", "69– Débito não agendado – Sacado não consta no cadastro de autorizante"},
    {"70", "70– Débito não agendado – Cedente não autorizado pelo Sacado"},
    {"71", "71– Débito não agendado – Cedente não participa do débito Automático"},
    {"72", "72– Débito não agendado – Código de moeda diferente de R$"},
    {"73", "73– Débito não agendado – Data de vencimento inválida"},
    {"74", "74– Débito não agendado – Conforme seu pedido, Título não registrado"},
    {"75", "75– Débito não agendado – Tipo de número de inscrição do debitado inválido"},
};
// Ties each kind of occurrence to its list. The first member is a braced list, so kinds with the
// same reasons could share one row, though here each row has a single kind. A kind without a row,
// such as toRetornoTituloEmSer, has no reason texts from this table.
const TGrupoMotivos kMotivosAlfa[] = {
    {{T::toRetornoAlteracaoOutrosDadosRejeitada}, kAlfaAlteracaoOutrosDadosRejeitada},
    {{T::toRetornoBaixadoInstAgencia}, kAlfaBaixadoInstAgencia},
    {{T::toRetornoBaixadoViaArquivo}, kAlfaBaixadoViaArquivo},
    {{T::toRetornoBaixaRejeitada}, kAlfaBaixaRejeitada},
    {{T::toRetornoDebitoTarifas}, kAlfaDebitoTarifas},
    {{T::toRetornoDesagendamentoDebitoAutomatico}, kAlfaDesagendamentoDebitoAutomatico},
    {{T::toRetornoEntradaRejeitaCEPIrregular}, kAlfaEntradaRejeitaCEPIrregular},
    {{T::toRetornoInstrucaoRejeitada}, kAlfaInstrucaoRejeitada},
    {{T::toRetornoLiquidado}, kAlfaLiquidado},
    {{T::toRetornoLiquidadoAposBaixaOuNaoRegistro}, kAlfaLiquidadoAposBaixaOuNaoRegistro},
    {{T::toRetornoLiquidadoEmCartorio}, kAlfaLiquidadoEmCartorio},
    {{T::toRetornoRegistroConfirmado}, kAlfaRegistroConfirmado},
    {{T::toRetornoRegistroRecusado}, kAlfaRegistroRecusado},
};

// A field the bank reads as a number: 0 for one that is not.
std::uint64_t NumeroAlfa(std::string_view texto) { return NumeroDoTexto(texto).value_or(0); }

// Numbers of up to 18 digits in `largura`, zero-filled; a longer one stays whole.
std::string ZerosAlfa(std::uint64_t n, int largura) { return ZerosAEsquerda(std::to_string(n), largura); }

// Both return layouts point at the one occurrence table, so a code reads the same whichever layout
// the file has.
constexpr TOcorrenciasRetorno kRetornoAlfa{
    .c240 = {.tabelas = {kOcorrenciasAlfa}},
    .c400 = {.tabelas = {kOcorrenciasAlfa}}};

// Refers to kMotivosAlfa instead of holding rows of its own; both live as long as the program,
// which lets the constructor keep a plain pointer to this object.
constexpr TMotivosRetorno kMotivosRetornoAlfa{.grupos = kMotivosAlfa};

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// The detail record of Banco Alfa's CNAB 400 remittance.
constexpr TColunaDetalhe400 kDetalheAlfa[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 20, D::Brancos},
    {21, 21, D::Constante, F::Texto, "0"},
    {22, 24, D::Carteira, F::Numero},
    {25, 29, D::Agencia, F::Numero},
    {30, 36, D::Conta, F::Numero},
    {37, 37, D::ContaDigitoOuZero},
    {38, 62, D::SeuNumero},
    {63, 65, D::Constante, F::Texto, "025"},
    {66, 70, D::Constante, F::Texto, "00000"},
    {71, 81, D::NossoNumeroRemessa, F::Zeros},
    {82, 82, D::DigitoNossoNumeroRemessa},
    {83, 92, D::ValorDescontoAntDia},
    {93, 93, D::CarteiraEnvio},
    {94, 94, D::Brancos},
    {95, 104, D::Operacao},
    {105, 108, D::Brancos},
    {109, 110, D::Movimento},
    {111, 120, D::NumeroDocumento},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 142, D::Constante, F::Texto, "000"},
    {143, 147, D::Constante, F::Texto, "00000"},
    {148, 149, D::EspecieDoc},
    {150, 150, D::Aceite},
    {151, 156, D::DataDocumento},
    {157, 160, D::InstrucoesProtestoBaixa},
    {161, 173, D::ValorMoraJuros},
    {174, 179, D::DataDesconto},
    {180, 192, D::ValorDesconto},
    {193, 205, D::ValorIOF},
    {206, 218, D::ValorAbatimento},
    {219, 220, D::TipoInscricaoSacado},
    {221, 234, D::SacadoCNPJCPF, F::Zeros},
    {235, 274, D::SacadoNome},
    {275, 314, D::SacadoEndereco},
    {315, 326, D::Brancos},
    {327, 334, D::SacadoCEP},
    {335, 349, D::AvalistaCNPJCPF, F::Zeros},
    {350, 351, D::Brancos},
    {352, 394, D::AvalistaNome},
    {395, 400, D::Sequencia},
};

}  // namespace

// Only settings are made here, and the base must be built first because the fields belong to it.
// The pointers taken are to tables of static lifetime, so copying them into the object brings no
// ownership and nothing to release.
TBancoAlfa::TBancoAlfa(TBancoBoleto& owner) : TBancoClass(owner) {
  MotivosDoRetorno = &kMotivosRetornoAlfa;
  OcorrenciasRetorno = &kRetornoAlfa;
  MovimentosRemessa = kMovimentosAlfa;
  // Only the sending of CNAB 240 is turned down; the occurrence table still covers 240 returns.
  LayoutsRecusados.remessa240 = true;
  Numero = 25;
  Digito = 2;
  Nome = "BANCO ALFA S.A.";
  // The width to which the number is zero-filled both for the digit and for the remittance. It
  // matches columns 71 to 81 of the detail record and 383 to 393 of the message record, eleven
  // places each, so it can't change alone.
  TamanhoMaximoNossoNum = 11;
  // Five digits, as in columns 25 to 29 of the detail record. The barcode and the printed
  // beneficiary code don't use this width: they write the agency in four.
  TamanhoAgencia = 5;
  // Its returns give the agency in four digits.
  TamanhoAgenciaRetorno400 = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 2;
  CodParametroMovimento = "32";
  ModuloMultiplicadorInicial = 0;
  // The highest weight of the digit calculation; the weights start over after 7. Changing it
  // changes the digit of every number with more than six positions, and with it the barcodes.
  ModuloMultiplicadorFinal = 7;
  // The columns of this table follow each other without gap or overlap from 1 to 400. A field that
  // grows must take its places from a neighbour, or the record stops being 400 characters long.
  ColunasDetalhe400 = kDetalheAlfa;
  MensagemDetalhe400 = true;
}

std::string TBancoAlfa::GetLocalPagamento() const { return "Pagável em qualquer Banco, mesmo após o vencimento."; }

// Gives the text whose digits are weighed: the wallet followed by the number in eleven places. For
// wallet "09" and number "123" it is "0900000000123"; for wallet "21" it is "0000000000123".
std::string TBancoAlfa::DefineComposicaoNossoNumero(const TTitulo& titulo) const {
  const std::string numero = ZerosAEsquerda(titulo.NossoNumero(), TamanhoMaximoNossoNum);
  const std::string& carteira = titulo.Carteira();
  // The comparison is with the wallet exactly as stored, so "021" or " 21" isn't taken for "21"
  // and is weighed as it stands.
  if (carteira == "11" || carteira == "21" || carteira == "31" || carteira == "41") return "00" + numero;
  return carteira + numero;
}

// Calculates nothing itself: it reads what the last run of the calculator left behind, so it is
// valid only right after the run for the same title. The cast is there because this override is
// const while the calculator is reached through a non-const accessor.
std::string TBancoAlfa::ConverterDigitoModuloFinal() const {
  const TCalcDigito& m = const_cast<TBancoAlfa*>(this)->Modulo();
  // A remainder of 1 would give 11 - 1 = 10, two characters where the layouts have room for one,
  // so it becomes "0".
  return m.ModuloFinal == 1 ? "0" : std::to_string(m.DigitoFinal);
}

// Who issues the slip decides the result, not whether the title has a number. The barcode and the
// message record take their number from here and follow the same choice.
TNossoNumeroRemessa TBancoAlfa::DefineNossoNumeroRemessa(const TTitulo& titulo) {
  TNossoNumeroRemessa r;
  // When the bank issues, a number already stored in the title is ignored and zeros go out in its
  // place, as many as the wallet's maximum length. The digit isn't calculated in this branch and
  // keeps the value the struct starts with.
  if (Cedente().ResponEmissao == TResponEmissao::tbBancoEmite) {
    r.numero = std::string(static_cast<std::size_t>(CalcularTamMaximoNossoNumero(titulo.Carteira())), '0');
  } else {
    // Number "123" goes out as "00000000123", with the digit worked out from the title and not
    // from this padded text.
    r.numero = ZerosAEsquerda(titulo.NossoNumero(), TamanhoMaximoNossoNum);
    r.digito = CalcularDigitoVerificador(titulo);
  }
  return r;
}

// Builds the bank's 25 positions of the barcode: agency 4, wallet 2, number 10, digit 1, account
// with its digit 7 and a closing "0". Agency "01234", wallet "21", number "123", account "12345"
// and digit "6" give "1234", "21", "0000000123", the number's digit, "0123456" and "0".
std::string TBancoAlfa::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  const TCedente& c = Cedente();
  // The number comes in eleven places and has to fit ten. Turning it into an integer drops the
  // leading zeros before it is filled again, so "00000000123" becomes "0000000123" and not a text
  // cut at one end.
  const TNossoNumeroRemessa nn = DefineNossoNumeroRemessa(titulo);
  // An eleven-digit number is kept whole, never wrapped: the barcode's check of its length refuses it.
  return ZerosAlfa(NumeroAlfa(c.Agencia()), 4) + ZerosAlfa(NumeroAlfa(titulo.Carteira()), 2) +
         ZerosAlfa(NumeroAlfa(nn.numero), 10) + nn.digito + ZerosAEsquerda(Ultimos(c.Conta() + c.ContaDigito, 7), 7) +
         "0";
}

// Uses the title's own number even when the bank issues the slip, unlike DefineNossoNumeroRemessa.
// Separators are removed first, and a number without digits prints as ten zeros before the dash.
std::string TBancoAlfa::MontarCampoNossoNumero(const TTitulo& titulo) {
  return ZerosAlfa(NumeroAlfa(SoDigitos(titulo.NossoNumero())), 10) + "-" + CalcularDigitoVerificador(titulo);
}

// The account takes seven places without its digit here, while in the barcode the digit is counted
// within the seven. An agency that doesn't read as a number is printed as "0000".
std::string TBancoAlfa::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  return ZerosAlfa(NumeroAlfa(c.Agencia()), 4) + "/" + ZerosAlfa(NumeroAlfa(SoDigitos(c.Conta())), 7) + c.ContaDigito;
}

// Spaces around the text don't matter but case does: " DM " gives "01", while "dm", an empty text
// or an unlisted species gives "99".
std::string TBancoAlfa::DefineEspecieDoc(const TTitulo& titulo) const {
  const std::string_view e = Apara(titulo.EspecieDoc);
  if (e == "DM") return "01";
  if (e == "NP") return "02";
  if (e == "RC") return "03";
  if (e == "NS") return "04";
  if (e == "CH") return "05";
  return "99";
}

// Agrees with the five columns the detail record keeps for the agency; the four-digit width is for
// returns only.
int TBancoAlfa::DefineTamanhoAgenciaRemessa() const { return 5; }

// Adds this bank's part to the message record that MontarRegistroMensagem400 puts together: blanks
// at 322 to 359, and agency, account and number at 370 to 394. The lambda holds c and nn by
// reference, so it must run before this method returns.
std::string TBancoAlfa::MontaInstrucoesCNAB400(const TTitulo& titulo, int nrRegistro) {
  const TCedente& c = Cedente();
  const TNossoNumeroRemessa nn = DefineNossoNumeroRemessa(titulo);
  return MontarRegistroMensagem400(titulo, nrRegistro, [](TRegistroCNAB& r) { r.Brancos(322, 359); },
      [&](TRegistroCNAB& r) {
        // Separators are stripped before the conversion, since an account kept as "12345-6"
        // wouldn't read as a number and would go out as 0. An empty field also becomes 0 and is
        // sent as such.
        r.Numero(370, 374, static_cast<std::int64_t>(NumeroAlfa(SoDigitos(c.Agencia()))), "Agência")
            .Numero(375, 381, static_cast<std::int64_t>(NumeroAlfa(SoDigitos(c.Conta()))), "Conta")
            .Numero(382, 382, static_cast<std::int64_t>(NumeroAlfa(SoDigitos(c.ContaDigito))), "ContaDigito")
            .Texto(383, 393, nn.numero)
            .Texto(394, 394, nn.digito);
      });
}

// Turns the text of the reason into a number and hands it to the base's int overload, which stays
// visible only through the using declaration in the class. "07" is looked up as 7, and "A1" ends
// here with an empty text.
std::string TBancoAlfa::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, std::string_view codigo) const {
  const auto n = NumeroDoTexto(codigo);
  return n ? CodMotivoRejeicaoToDescricao(tipo, static_cast<int>(*n)) : std::string();
}

// Searches the same table given to the engine in the constructor, so the code told to a caller is
// the one the remittance uses.
std::string TBancoAlfa::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const {
  return CodigoDoMovimento(kMovimentosAlfa, tipo);
}

}  // namespace qv::boleto
