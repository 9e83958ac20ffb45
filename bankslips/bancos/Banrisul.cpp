/*
 * Writes Banrisul's CNAB 400 and CNAB 240 remittances, reads both returns and builds the bar
 * code's free field. Column tables lay out the records; a column marked DoBanco gets its text from
 * CampoDetalhe400, CampoSegmento240 or CampoHeader240. PreparaDetalhe400 and PreparaSegmentos240
 * settle codes in the title before its records are written. The CNAB 400 total is cleared by the
 * header, grows after each detail and is written by the trailer, so that order matters. Returned
 * occurrence codes become kinds through tables chosen by the component's remittance layout, and
 * the kind then decides how reason codes are worded.
 */
#include "bankslips/bancos/Banrisul.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/ASBACE.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// The in-transit kind has no code of two digits: its returns say "AB".
constexpr int kEmTransitoBanrisul = 999;

// CNAB 240 codes that are not in the table shared by both layouts. The same number can mean
// another thing in CNAB 400: 25 is a write-off by protest here and a return of the title there, so
// a code belongs in the shared table only if both layouts agree on it.
constexpr TLinhaOcorrencia kOcorrencias240Banrisul[] = {
    {4, T::toRetornoTransferenciaCarteira, {}},
    {5, T::toRetornoReembolsoDevolucaoDescontoVendor, {}},
    {7, T::toRetornoLiquidadoParcialmente, {}},
    {9, T::toRetornoBaixado, {}},
    {11, T::toRetornoTituloEmSer, {}},
    {15, T::toRetornoProtestoImediatoFalencia, {}},
    {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, {}},
    {24, T::toRetornoReservado, {}},
    {25, T::toRetornoBaixaPorProtesto, {}},
    {26, T::toRetornoInstrucaoRejeitada, {}},
    {27, T::toRetornoDadosAlterados, {}},
    {28, T::toRetornoDebitoTarifas, {}},
    {30, T::toRetornoAlteracaoDadosRejeitados, {}},
};

// The CNAB 400 counterpart. Its codes and those of the shared table do not overlap, which keeps
// the result of a lookup independent of the order in which the two are searched.
constexpr TLinhaOcorrencia kOcorrencias400Banrisul[] = {
    {4, T::toRetornoBaixaLiquidadoEdital, {}},
    {7, T::toRetornoLiquidadoParcialmente, {}},
    {8, T::toRetornoLiquidadoSaldoRestante, {}},
    {10, T::toRetornoBaixadoInstAgencia, {}},
    {15, T::toRetornoLiquidadoEmCartorio, {}},
    {16, T::toRetornoDadosAlterados, {}},
    {18, T::toRetornoAlteracaoInstrucao, {}},
    {21, T::toRetornoAguardandoAutorizacaoProtestoEdital, {}},
    {22, T::toRetornoProtestoSustado, {}},
    {25, T::toRetornoBaixadoPorDevolucao, {}},
    {26, T::toRetornoDevolvidoPeloCartorio, {}},
    {30, T::toRetornoCobrancaCreditar, {}},
    {31, T::toRetornoTransitoPagoCartorio, {}},
    {32, T::toRetornoReembolsoTransferenciaDescontoVendor, {}},
    {33, T::toRetornoReembolsoDevolucaoDescontoVendor, {}},
    {34, T::toRetornoReembolsoNaoEfetuado, {}},
    {40, T::toRetornoBaixaPorProtesto, {}},
    {41, T::toRetornoDespesasProtesto, {}},
    {42, T::toRetornoRecebimentoInstrucaoAlterarDados, {}},
    {43, T::toRetornoRelacaoDeTitulos, {}},
    {44, T::toRetornoDebitoMensalTarifasManutencaoTitulosVencidos, {}},
    {45, T::toRetornoSustacaoEnvioCartorio, {}},
    {46, T::toRetornoDebitoTarifas, {}},
    {47, T::toRetornoPagadorDDA, {}},
    {68, T::toRetornoAcertoDadosRateioCredito, {}},
    {69, T::toRetornoCancelamentoDadosRateio, {}},
};

// Codes that mean the same in both layouts. The in-transit entry carries the internal number 999,
// which LerSegmentoT240 puts in place of the letters "AB".
constexpr TLinhaOcorrencia kOcorrenciasComunsBanrisul[] = {
    {2, T::toRetornoRegistroConfirmado, {}},
    {3, T::toRetornoRegistroRecusado, {}},
    {6, T::toRetornoLiquidado, {}},
    {12, T::toRetornoAbatimentoConcedido, {}},
    {13, T::toRetornoAbatimentoCancelado, {}},
    {14, T::toRetornoVencimentoAlterado, {}},
    {19, T::toRetornoRecebimentoInstrucaoProtestar, {}},
    {20, T::toRetornoInstrucaoCancelada, {}},
    {23, T::toRetornoEntradaEmCartorio, {}},
    {kEmTransitoBanrisul, T::toRetornoEmTransito, {}},
};

// One description by occurrence code. The view points at a string literal, so it stays valid for
// the whole run, and TipoOcorrenciaToDescricao copies it into a string on return.
struct TextoOcorrenciaBanrisul {
  int codigo;
  std::string_view texto;
};

// Keyed by code and not by kind: TipoOcorrenciaToDescricao first turns the kind into its code and
// then looks here. A new occurrence therefore needs a line in the code table as well as one here.
constexpr TextoOcorrenciaBanrisul kTextos240Banrisul[] = {
    {2, "02–Entrada Confirmada"},
    {3, "03–Entrada Rejeitada"},
    {4, "04–Reembolso e Transf. ou Transf. de Carteira"},
    {5, "05–Reembolso e Devolução Desconto e Vendor"},
    {6, "06–Liquidação"},
    {9, "09–Baixa"},
    {11, "11–Títulos em Carteira (em ser)"},
    {12, "12–Confirmação Recebimento Instrução de Abatimento"},
    {13, "13–Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, "14–Confirmação Recebimento Instrução Alteração de Vencimento"},
    {15, "15–Confirmação de Protesto Imediato por Falência"},
    {17, "17–Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, "19–Confirmação Recebimento Instrução de Protesto"},
    {20, "20–Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, "23–Remessa a Cartório"},
    {24, "24–Reservado"},
    {25, "25–Protestado e Baixado"},
    {26, "26–Instrução Rejeitada"},
    {27, "27–Confirmação do Pedido de Alteração de Outros Dados"},
    {28, "28–Débito de Tarifas/Custo"},
    {30, "30–Alteração de Dados Rejeitada"},
    {kEmTransitoBanrisul, "AB – Cobrança a Creditar (em trânsito)*"},
};

// The CNAB 400 wording differs even where the code is shared: 6 is "Liquidação" in CNAB 240 and
// "Liquidação Normal" here.
constexpr TextoOcorrenciaBanrisul kTextos400Banrisul[] = {
    {2, "02–Confirmação de entrada"},
    {3, "03–Entrada Rejeitada"},
    {4, "04-Baixa de Título Liquidado por Edital"},
    {6, "06-Liquidação Normal"},
    {7, "07-Liquidação Parcial"},
    {8, "08-Baixa por Pagamento, Liquidação pelo Saldo"},
    {9, "09-Devolução Automática"},
    {10, "10-Baixado Conforme Instruções"},
    {11, "11-Arquivo Levantamento"},
    {12, "12-Concessão de Abatimento"},
    {13, "13-Cancelamento de Abatimento"},
    {14, "14-Vencimento Alterado"},
    {15, "15-Pagamento em Cartório"},
    {16, "16-Alteração de Dados"},
    {18, "18-Alteração de Instruções"},
    {19, "19-Confirmação de Instrução Protesto"},
    {20, "20-Confirmação de Instrução para Sustar Protesto"},
    {21, "21-Aguardando Autorização para Protesto por Edital"},
    {22, "22-Protesto Sustado por Alteração de Vencimento e Prazo de Cartório"},
    {23, "23-Confirmação da Entrada em Cartório"},
    {25, "25-Devolução, Liquidado Anteriormente"},
    {26, "26-Devolvido pelo Cartório - Erro de Informação"},
    {30, "30-Cobrança a Creditar"},
    {31, "31-Título em Trânsito pago em Cartório"},
    {32, "32-Reembolso e Transferência Desconto e Vendor ou Carteira em Garantia"},
    {33, "33-Reembolso e Devolução Desconto e Vendor"},
    {34, "34-Reembolso não Efetuado por Falta de Saldo"},
    {40, "40-Baixa de Títulos Protestados"},
    {41, "41-Despesas de Aponte"},
    {42, "42-Alteração de Título"},
    {43, "43-Relação de Títulos"},
    {44, "44-Manutenção Mensal"},
    {45, "45-Sustação de Cartório e Envio de Título a Cartório"},
    {46, "46-Fornecimento de Formulário Pré-Impresso"},
    {47, "47-Confirmação de Entrada-Pagador DDA"},
    {68, "68-Acerto dos Dados do Rateio de Crédito"},
    {69, "69-Cancelamento dos Dados do Rateio"},
};

// The bank's own movement codes, joined to the common ones. CampoDetalhe400 goes from kind to code
// with this table, and CodOcorrenciaToTipoRemessa goes from code to kind.
constexpr auto kMovimentos400Banrisul = MovimentosComuns(
    {
        {10, T::toRemessaSustarProtesto},
        {16, T::toRemessaAlterarNumeroDiasProtesto},
    });
// CNAB 240 has its own additions, so a kind such as the change of the fine has the code 14 listed
// here and no entry among the CNAB 400 additions above.
constexpr auto kMovimentos240Banrisul = MovimentosComuns(
    {
        {12, T::toRemessaAlterarJurosMora},
        {14, T::toRemessaAlterarMulta},
        {18, T::toRemessaCancelarInstrucaoProtestoBaixa},
        {19, T::toRemessaCancelarInstrucaoProtesto},
        {31, T::toRemessaOutrasOcorrencias},
    });

// The reasons of a refused entry or instruction: the standard's, with the bank's own words where it differs.
constexpr int kCodigosRecusaBanrisul[] = {1,  2,  4,  5,  8,  9,  10, 15, 16, 17, 18, 20, 21, 23, 24, 25, 26, 27, 28, 29,
                                  30, 32, 33, 34, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 52, 53,
                                  54, 57, 58, 59, 60, 62, 63, 79, 80, 81, 83, 84, 86};
// Texts that replace the standard's for these numbers. Each number must also be in
// kCodigosRecusaBanrisul, because CodMotivoRejeicaoToDescricao tests that list first and would
// answer "Outros Motivos" without getting here.
constexpr TMotivoFebraban kRecusaPropriosBanrisul[] = {
    {1, "01-Código do Banco inválido"},
    {2, "02-Agência/Conta/Número de controle - Inválido cobrança partilhada"},
    {37, "37-Código para protesto inválido - rejeita o título se o campo for diferente de branco,0,1 ou 3"},
    {79, "79-Data de juros de mora inválida"},
    {80, "80-Data do desconto inválida"},
    {81, "81-CEP/Cidade inválidos"},
    {83, "83-Número de dias para protesto inválido"},
    {84, "84-Número de dias para baixa inválido"},
    {86, "86-Seu número inválido (para retorno de alteração)"},
};

// Reasons are matched as two-character text, so the leading zero of "09" is part of the key.
constexpr TLinhaMotivo kMotivosBaixaBanrisul[] = {
    {"09", "Comandado Banco"},
    {"10", "Comandado cliente arquivo"},
    {"11", "Comandado cliente online"},
    {"12", "Decurso prazo - cliente"},
};
// The same numbers mean other things from one kind to the next: "09" is a protest cost here and a
// write-off ordered by the bank in the table above. That is why the reasons are grouped by kind.
constexpr TLinhaMotivo kMotivosTarifasBanrisul[] = {
    {"01", "Tarifa de extrato de posição"},
    {"02", "Tarifa de manutenção de título vencido"},
    {"03", "Tarifa de sustação"},
    {"04", "Tarifa de protesto"},
    {"05", "Tarifa de outras instruções"},
    {"06", "Tarifa de outras ocorrências"},
    {"07", "Tarifa de envio de duplicata ao pagador"},
    {"08", "Custas de protesto"},
    {"09", "Custas de sustação de protesto"},
    {"10", "Custas do cartório distribuidor"},
    {"11", "Reservado"},
};
// Serves two kinds, the ordinary payment and the payment after a write-off or without
// registration.
constexpr TLinhaMotivo kMotivosLiquidacaoBanrisul[] = {
    {"01", "Por saldo - Reservado"},
    {"02", "Por conta"},
    {"03", "No próprio banco"},
    {"04", "Compensação eletrônica"},
    {"05", "Compensação convencional"},
    {"06", "Por meio eletrônico"},
    {"07", "Reservado"},
    {"08", "Em Cartório"},
};
// "A4" is the one key with a letter in these tables. CodMotivoRejeicaoToDescricao lets it through
// by name, and another key with letters would need the same treatment there.
constexpr TLinhaMotivo kMotivosConfirmadoBanrisul[] = {{"A4", "Sacado DDA"}};
// Reasons given for a title still held in the portfolio, a kind the CNAB 240 table reaches through
// code 11.
constexpr TLinhaMotivo kMotivosEmSerBanrisul[] = {
    {"70", "Título não selecionado por erro no CNPJ/CPF ou endereço"},
    {"97", "Título em cartório"},
};
// Ties each table to the kinds it explains. Kinds accepted by RecusaBanrisul are not listed, since
// their reasons are resolved before this table is consulted.
const TGrupoMotivos kMotivosBanrisul[] = {
    {{T::toRetornoBaixado}, kMotivosBaixaBanrisul},
    {{T::toRetornoDebitoTarifas}, kMotivosTarifasBanrisul},
    {{T::toRetornoLiquidado, T::toRetornoLiquidadoAposBaixaOuNaoRegistro}, kMotivosLiquidacaoBanrisul},
    {{T::toRetornoRegistroConfirmado}, kMotivosConfirmadoBanrisul},
    {{T::toRetornoTituloEmSer}, kMotivosEmSerBanrisul},
};

// Tells the kinds whose reasons come from the refusal list. For the other kinds the same number is
// looked up in kMotivosBanrisul, so a kind added here changes the meaning of its reason codes.
bool RecusaBanrisul(TTipoOcorrencia tipo) {
  return tipo == T::toRetornoAlteracaoDadosRejeitados || tipo == T::toRetornoInstrucaoRejeitada ||
         tipo == T::toRetornoRegistroRecusado;
}

// The days from the due date to a later date, or nothing.
std::optional<int> DiasAposBanrisul(Date vencimento, Date data) {
  // The due date itself does not count as after. With a due date of 10 March, 15 March gives 5,
  // while 10 March, an earlier day or an unset date gives nothing. Callers use the result as a
  // condition too, which works because a value present is at least 1.
  if (data.IsZero() || data <= vencimento) return std::nullopt;
  // Serials count days, so the plain difference also holds across months and years.
  return data.Serial() - vencimento.Serial();
}

// A CNAB 400 date: an unset one is the calendar's day zero, 30 December 1899, as the bank's files carry it.
std::string DataOuDiaZeroBanrisul(Date d) { return d.IsZero() ? "301299" : d.Formata("ddmmyy"); }

using R = TCampoRetorno400;

// The detail of the CNAB 400 return; the nosso número, with its two digits, at 063-072.
constexpr TColunaRetorno400 kRetorno400Banrisul[] = {
    {38, 62, R::SeuNumero},           {109, 110, R::Ocorrencia},           {111, 116, R::DataOcorrencia},
    {117, 126, R::NumeroDocumento},   {147, 152, R::Vencimento},           {153, 165, R::ValorDocumento},
    {176, 188, R::ValorDespesaCobranca}, {189, 201, R::ValorOutrasDespesas}, {228, 240, R::ValorAbatimento},
    {241, 253, R::ValorDesconto},     {254, 266, R::ValorRecebido},        {267, 279, R::ValorMoraJuros},
    {280, 292, R::ValorOutrosCreditos}, {296, 301, R::DataCredito},        {63, 72, R::NossoNumero},
};


// The fields of the detail record only Banrisul's layout says.
enum class CampoBanrisul {
  // CNAB 400 fields take the values 0 to 18 and the CNAB 240 ones start at 100. CampoDetalhe400
  // tells the two groups apart by comparing with NossoNumero240, so a new CNAB 400 field must stay
  // below 100.
  AgenciaCodigo, NossoNumero, DigitosNossoNumero, Carteira, Movimento, Vencimento, Emissao, Aceite, DataDocumento,
  CodigoMora, Juros, DataDesconto, Desconto, IOF, Abatimento, Multa, DiasJuros, CEP, DiasProtestoOuBaixa,
  // CNAB 240: the nosso número's digits; the wallet by the title's characteristic; the distribution; the
  // interest's code, date and amount (zeros without its date); the protest's code and days; the days to the
  // write-off (blank without one); the contract; the CEP without its "-"; the fine's amount.
  NossoNumero240 = 100, Carteira240, Distribuicao240, CodigoJuros240, DataJuros240, Juros240, Protesto240,
  DiasBaixa240, Contrato240, CEP240, Multa240
};
// A scoped enum does not convert to int by itself. The unary plus gives the number the column
// tables store, and the field methods cast it back to the enum.
constexpr int operator+(CampoBanrisul c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;
// Banrisul's CNAB 240 segments P and Q, and R for a fine, of its new layout (after 102) and of its old one.
constexpr TColunaDetalhe400 kInicioPBanrisul[] = {
    {18, 22, D::Agencia, F::Zeros},
    {23, 23, D::AgenciaDigito, F::Direita},
    {24, 35, D::Conta, F::Zeros},
    {36, 36, D::ContaDigito, F::Direita},
    {37, 37, D::Brancos},
    {38, 47, D::DoBanco, F::Zeros, {}, +CampoBanrisul::NossoNumero240},
    {48, 57, D::Brancos},
    {58, 58, D::DoBanco, F::Texto, {}, +CampoBanrisul::Carteira240},
    {59, 59, D::Constante, F::Texto, "1"},
};
// In the new layout position 62 follows the account's distribution setting.
constexpr TColunaDetalhe400 kDistribuicaoNovo[] = {
    {60, 60, D::Constante, F::Texto, "1"},
    {61, 61, D::EmissaoCliente},
    {62, 62, D::DoBanco, F::Texto, {}, +CampoBanrisul::Distribuicao240},
};
// The old layout fixes "0" at 60 and 62; 61 is shared with the new one.
constexpr TColunaDetalhe400 kDistribuicaoAntigo[] = {
    {60, 60, D::Constante, F::Texto, "0"},
    {61, 61, D::EmissaoCliente},
    {62, 62, D::Constante, F::Texto, "0"},
};
// Positions 63 to 229 are the same in both layouts. The interest's code, date and amount are three
// columns of the bank that have to agree, and CampoSegmento240 decides them all from whether the
// interest date is set.
constexpr TColunaDetalhe400 kTituloPBanrisul[] = {
    {63, 77, D::NumeroDocumento},
    {78, 85, D::Vencimento},
    {86, 100, D::ValorDocumento},
    {101, 108, D::Constante, F::Texto, "00000002"},
    {109, 109, D::Aceite},
    {110, 117, D::DataDocumento},
    {118, 118, D::DoBanco, F::Texto, {}, +CampoBanrisul::CodigoJuros240},
    {119, 126, D::DoBanco, F::Texto, {}, +CampoBanrisul::DataJuros240},
    {127, 141, D::DoBanco, F::Numero, "ValorMoraJuros", +CampoBanrisul::Juros240},
    {142, 142, D::CodigoDescontoDataOuDia},
    {143, 150, D::DataDesconto},
    {151, 165, D::ValorDescontoOuZero},
    {166, 180, D::ValorIOF},
    {181, 195, D::ValorAbatimento},
    {196, 220, D::SeuNumeroOuDocumento},
    {221, 223, D::DoBanco, F::Texto, {}, +CampoBanrisul::Protesto240},
    {224, 224, D::Instrucao2},
    {225, 227, D::DoBanco, F::NumeroOuBrancos, "Dias para baixa", +CampoBanrisul::DiasBaixa240},
    {228, 229, D::Constante, F::Texto, "09"},
};
// The new layout ends with the contract number, filled with zeros when the title's characteristic
// has none.
constexpr TColunaDetalhe400 kFinalPNovo[] = {
    {230, 239, D::DoBanco, F::Zeros, {}, +CampoBanrisul::Contrato240},
    {240, 240, D::Constante, F::Texto, "1"},
};
// The old layout has no contract: zeros at 230-239 and a blank at 240.
constexpr TColunaDetalhe400 kFinalPAntigo[] = {
    {230, 239, D::Zeros},
    {240, 240, D::Brancos},
};
// The parts are joined at compile time and must follow on without gap or overlap: 18-59, 60-62,
// 63-229 and 230-240. Widening a column in one part means moving the columns after it.
constexpr auto kSegmentoPNovo = JuntaColunas400(kInicioPBanrisul, kDistribuicaoNovo, kTituloPBanrisul, kFinalPNovo);
constexpr auto kSegmentoPAntigo =
    JuntaColunas400(kInicioPBanrisul, kDistribuicaoAntigo, kTituloPBanrisul, kFinalPAntigo);
// The payer's part, up to 153. The CEP goes through the bank's own field because its "-" has to go
// for the number to fit the eight positions.
constexpr TColunaDetalhe400 kPagadorQBanrisul[] = {
    {18, 18, D::TipoPessoaSacadoOuOutro},
    {19, 33, D::SacadoCNPJCPF, F::Zeros},
    {34, 73, D::SacadoNome},
    {74, 113, D::SacadoEndereco},
    {114, 128, D::SacadoBairro},
    {129, 136, D::DoBanco, F::Texto, {}, +CampoBanrisul::CEP240},
    {137, 151, D::SacadoCidade},
    {152, 153, D::SacadoUF},
};
// The rest of segment Q comes from the shared tail, so one table serves both layouts.
constexpr auto kSegmentoQBanrisul = JuntaColunas400(kPagadorQBanrisul, kFimSegmentoQ240);
// The fine, the same in both layouts up to 179. Its code, date and amount sit at 66-89, with the
// amount coming from CampoSegmento240 already in hundredths.
constexpr TColunaDetalhe400 kMultaRBanrisul[] = {
    {18, 65, D::Zeros},
    {66, 66, D::CodigoMultaFixa},
    {67, 74, D::DataMulta},
    {75, 89, D::DoBanco, F::Numero, "PercentualMulta", +CampoBanrisul::Multa240},
    {90, 179, D::Brancos},
};
// Positions 180 to 240 of the new layout, where zeros alternate with blanks.
constexpr TColunaDetalhe400 kFinalRNovo[] = {
    {180, 199, D::Brancos}, {200, 215, D::Zeros},   {216, 216, D::Brancos}, {217, 228, D::Zeros},
    {229, 230, D::Brancos}, {231, 231, D::Constante, F::Texto, "0"},       {232, 240, D::Brancos},
};
// The old layout's zeros run together: 3 + 4 + 13 + 8 make the 28 positions of 180-207, and the 33
// blanks after them complete the 240.
constexpr TColunaDetalhe400 kFinalRAntigo[] = {{180, 207, D::Zeros}, {208, 240, D::Brancos}};
// Both variants share the fine's columns and differ from 180 on.
constexpr auto kSegmentoRNovo = JuntaColunas400(kMultaRBanrisul, kFinalRNovo);
constexpr auto kSegmentoRAntigo = JuntaColunas400(kMultaRBanrisul, kFinalRAntigo);
// The segments of a title in the order they are listed. P and Q have no condition, while R carries
// the condition of a fine.
constexpr TSegmento240 kSegmentosNovo[] = {
    {'P', kSegmentoPNovo}, {'Q', kSegmentoQBanrisul}, {'R', kSegmentoRNovo, TQuandoSegmento240::Multa}};
// Differs from the new list in P and R alone; the Q table is the same object.
constexpr TSegmento240 kSegmentosAntigo[] = {
    {'P', kSegmentoPAntigo}, {'Q', kSegmentoQBanrisul}, {'R', kSegmentoRAntigo, TQuandoSegmento240::Multa}};

// The detail record of Banrisul's CNAB 400 remittance.
constexpr TColunaDetalhe400 kDetalheBanrisul[] = {
    {1, 1, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "1"},
    {2, 17, TDadoDetalhe400::Brancos},
    {18, 30, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoBanrisul::AgenciaCodigo},
    {31, 37, TDadoDetalhe400::Brancos},
    {38, 62, TDadoDetalhe400::SeuNumero},
    {63, 70, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBanrisul::NossoNumero},
    {71, 72, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBanrisul::DigitosNossoNumero},
    {73, 104, TDadoDetalhe400::Mensagem1},
    {105, 107, TDadoDetalhe400::Brancos},
    {108, 108, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBanrisul::Carteira},
    {109, 110, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBanrisul::Movimento},
    {111, 120, TDadoDetalhe400::NumeroDocumento},
    {121, 126, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, "Vencimento", +CampoBanrisul::Vencimento},
    {127, 139, TDadoDetalhe400::ValorDocumento},
    {140, 142, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "041"},
    {143, 147, TDadoDetalhe400::Brancos},
    {148, 149, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBanrisul::Emissao},
    {150, 150, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBanrisul::Aceite},
    {151, 156, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBanrisul::DataDocumento},
    {157, 158, TDadoDetalhe400::Instrucao1, TFormaDetalhe400::Direita},
    {159, 160, TDadoDetalhe400::Instrucao2, TFormaDetalhe400::Direita},
    {161, 161, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBanrisul::CodigoMora},
    {162, 173, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBanrisul::Juros},
    {174, 179, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBanrisul::DataDesconto},
    {180, 192, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBanrisul::Desconto},
    {193, 205, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBanrisul::IOF},
    {206, 218, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBanrisul::Abatimento},
    {219, 220, TDadoDetalhe400::TipoInscricaoSacado},
    {221, 234, TDadoDetalhe400::SacadoCNPJCPF, TFormaDetalhe400::Zeros},
    {235, 269, TDadoDetalhe400::SacadoNome},
    {270, 274, TDadoDetalhe400::Brancos},
    {275, 314, TDadoDetalhe400::SacadoEndereco},
    {315, 321, TDadoDetalhe400::Brancos},
    {322, 324, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBanrisul::Multa},
    {325, 326, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Numero, "Dias para juros", +CampoBanrisul::DiasJuros},
    {327, 334, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBanrisul::CEP},
    {335, 349, TDadoDetalhe400::SacadoCidade},
    {350, 351, TDadoDetalhe400::SacadoUF},
    {352, 369, TDadoDetalhe400::Brancos},
    {370, 371, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoBanrisul::DiasProtestoOuBaixa},
    {372, 394, TDadoDetalhe400::Brancos},
    {395, 400, TDadoDetalhe400::Sequencia},
};

}  // namespace

namespace {

using HBrs = TDadoHeader240;
using FBrs = TFormaColuna;

// Banrisul's file header: the agreement's digits at 33-45, the agency's four digits after a "0", its digit
// right-aligned, the bank's name in capitals, density 00000.
constexpr TColunaHeader240 kHeaderArquivo240Banrisul[] = {
    {1, 3, HBrs::Banco},        {4, 7, HBrs::Constante, FBrs::Texto, "0000"}, {8, 8, HBrs::Constante, FBrs::Texto, "0"},
    {9, 17, HBrs::Brancos},     {18, 18, HBrs::TipoInscricaoOutros},   {19, 32, HBrs::CNPJCPF, FBrs::Zeros},
    {33, 45, HBrs::ConvenioSoDigitos, FBrs::Zeros}, {46, 52, HBrs::Brancos}, {53, 53, HBrs::Constante, FBrs::Texto, "0"},
    {54, 57, HBrs::AgenciaSoDigitos, FBrs::Zeros}, {58, 58, HBrs::AgenciaDigito, FBrs::Direita},
    {59, 70, HBrs::ContaSoDigitos, FBrs::Zeros}, {71, 71, HBrs::ContaDigito}, {72, 72, HBrs::Brancos},
    {73, 102, HBrs::NomeCedente}, {103, 132, HBrs::DoBanco},            {133, 142, HBrs::Brancos},
    {143, 143, HBrs::Constante, FBrs::Texto, "1"}, {144, 151, HBrs::DataArquivo}, {152, 157, HBrs::Hora},
    {158, 163, HBrs::NumeroRemessa}, {164, 166, HBrs::VersaoArquivo}, {167, 171, HBrs::Constante, FBrs::Texto, "00000"},
    {172, 240, HBrs::Brancos},
};
// Its lot header of the new layout: blanks at 12-13 and 200-207.
constexpr TColunaHeader240 kHeaderLote240Banrisul[] = {
    {1, 3, HBrs::Banco},        {4, 7, HBrs::Constante, FBrs::Texto, "0001"}, {8, 8, HBrs::Constante, FBrs::Texto, "1"},
    {9, 9, HBrs::Constante, FBrs::Texto, "R"}, {10, 11, HBrs::Constante, FBrs::Texto, "01"}, {12, 13, HBrs::Brancos},
    {14, 16, HBrs::VersaoLote}, {17, 17, HBrs::Brancos},               {18, 18, HBrs::TipoInscricaoOutros},
    {19, 33, HBrs::CNPJCPF, FBrs::Zeros}, {34, 46, HBrs::ConvenioSoDigitos, FBrs::Zeros}, {47, 53, HBrs::Brancos},
    {54, 58, HBrs::AgenciaSoDigitos, FBrs::Zeros}, {59, 59, HBrs::AgenciaDigito, FBrs::Direita},
    {60, 71, HBrs::ContaSoDigitos, FBrs::Zeros}, {72, 72, HBrs::ContaDigito}, {73, 73, HBrs::Brancos},
    {74, 103, HBrs::NomeCedente}, {104, 183, HBrs::Brancos},           {184, 191, HBrs::NumeroRemessa},
    {192, 199, HBrs::DataArquivo}, {200, 240, HBrs::Brancos},
};
// And of the old one: "00" at 12-13, the name right-aligned, zeros at 200-207.
// Its lot trailer: FEBRABAN's, the zeros up to 115 or, in lot layouts up to 059, to 123.
constexpr TColunaTrailer240 kTrailerLote240BanrisulAntigo[] = {
    {1, 3, TDadoTrailer240::Banco},           {4, 7, TDadoTrailer240::Constante, "0001"},
    {8, 8, TDadoTrailer240::Constante, "5"},  {9, 17, TDadoTrailer240::Brancos},
    {18, 23, TDadoTrailer240::RegistrosLote}, {24, 29, TDadoTrailer240::TitulosLote},
    {30, 46, TDadoTrailer240::ValorLote},     {47, 123, TDadoTrailer240::Zeros},
    {124, 240, TDadoTrailer240::Brancos},
};
// Chosen by IniciaRemessa240 on the same test as kSegmentosAntigo, so a lot's header and its
// segments belong to the same layout.
constexpr TColunaHeader240 kHeaderLote240BanrisulAntigo[] = {
    {1, 3, HBrs::Banco},        {4, 7, HBrs::Constante, FBrs::Texto, "0001"}, {8, 8, HBrs::Constante, FBrs::Texto, "1"},
    {9, 9, HBrs::Constante, FBrs::Texto, "R"}, {10, 11, HBrs::Constante, FBrs::Texto, "01"},
    {12, 13, HBrs::Constante, FBrs::Texto, "00"}, {14, 16, HBrs::VersaoLote}, {17, 17, HBrs::Brancos},
    {18, 18, HBrs::TipoInscricaoOutros}, {19, 33, HBrs::CNPJCPF, FBrs::Zeros},
    {34, 46, HBrs::ConvenioSoDigitos, FBrs::Zeros}, {47, 53, HBrs::Brancos},
    {54, 58, HBrs::AgenciaSoDigitos, FBrs::Zeros}, {59, 59, HBrs::AgenciaDigito, FBrs::Direita},
    {60, 71, HBrs::ContaSoDigitos, FBrs::Zeros}, {72, 72, HBrs::ContaDigito}, {73, 73, HBrs::Brancos},
    {74, 103, HBrs::NomeCedente, FBrs::Direita}, {104, 183, HBrs::Brancos}, {184, 191, HBrs::NumeroRemessa},
    {192, 199, HBrs::DataArquivo}, {200, 207, HBrs::Constante, FBrs::Texto, "00000000"}, {208, 240, HBrs::Brancos},
};

// Banrisul's segment T's face value and charges; the rest is read by the bank.
constexpr TColunaRetorno400 kSegmentoT240Banrisul[] = {
    {82, 96, TCampoRetorno400::ValorDocumento}, {199, 213, TCampoRetorno400::ValorDespesaCobranca},
};

}  // namespace

namespace {
// Banrisul's CNAB 400 header leaves the service's code and name blank.
constexpr TDesvioLeiaute kDesviosBanrisul[] = {
    {400, 'H', "Código de Serviço", 0, 0, "Banrisul, Manual CNAB 400, Registro Header: 010-026 brancos"},
    {400, 'H', "Literal Serviço", 0, 0, "Banrisul, Manual CNAB 400, Registro Header: 010-026 brancos"},
    {240, 'P', "Código do Juros de Mora", 118, 118, "Banrisul, Leiaute CNAB 240, Segmento P 118: 1 juros por dia a partir da data informada, 0 sem juros", "isento 0"},
    {240, 'R', "Uso Exclusivo FEBRABAN/CNAB", 0, 0, "Banrisul, Leiaute CNAB 240 anterior à versão 103, Segmento R 180-240: \"000\", \"0000\", 13 zeros, 8 zeros e 33 brancos"},
};
}  // namespace

// Sets what does not depend on the layout version. The lot's header, segments and trailer are left
// to IniciaRemessa240, because the version may still change after construction.
TBanrisul::TBanrisul(TBancoBoleto& owner) : TBancoClass(owner) {
  // Names the columns where this bank departs from the expected layout, each with the passage of
  // the manual that supports it.
  DesviosLeiaute = kDesviosBanrisul;
  // The trailer numbers the segments.
  NumeroSegmentos240 = "*****";
  // One file header serves both layouts; its version column is filled from the settings.
  ColunasHeaderArquivo240 = kHeaderArquivo240Banrisul;
  ColunasSegmentoT240 = kSegmentoT240Banrisul;
  ColunasSegmentoU240 = kSegmentoU240Febraban;
  // The columns marked DoBanco in this table are answered by CampoDetalhe400.
  ColunasDetalhe400 = kDetalheBanrisul;
  Numero = 41;
  Digito = 8;
  Nome = "Banrisul";
  // Eight digits without the two check digits. LerSegmentoT240 relies on this length to cut the
  // number out of the returned field.
  TamanhoMaximoNossoNum = 8;
  TamanhoAgencia = 4;
  TamanhoConta = 12;
  TamanhoCarteira = 1;
  // Starting versions. With 20 for the lot, IniciaRemessa240 takes the old trailer, since the
  // shared one asks for a version above 59.
  LayoutVersaoArquivo = 40;
  LayoutVersaoLote = 20;
  CodigosMoraAceitos = "01";
  // "0" an amount a day, "1" a monthly rate; no interest is an amount of none.
  CodigoMoraValorDia = "0";
  CodigoMoraIsento = "0";
  OrientacoesBanco = {"SAC BANRISUL - 0800 646 1515\r\nOUVIDORIA BANRISUL - 0800 644 2200"};
  ColunasRetorno400 = kRetorno400Banrisul;
  // The nosso número of these returns carries its two digits.
  TamanhoNossoNumeroRetorno400 = 10;
}

// The qualified name is needed: inside the class the member hides the free function, and a plain
// call would call itself again.
std::string TBanrisul::CalculaDigitosChaveASBACE(std::string_view ChaveASBACESemDigito) {
  return qv::boleto::CalculaDigitosChaveASBACE(ChaveASBACESemDigito);
}

// Does nothing, so an agency without its digit is accepted here. MontarCampoCodigoCedente then
// leaves out the "-" and the digit.
void TBanrisul::EhObrigatorioAgenciaDV() const {}

std::string TBanrisul::NomeMaiusculo() const { return qv::text::Maiusculas(Nome); }

// Builds 23 positions, one for the issuer, a fixed "1", four of agency, seven of beneficiary code,
// eight of nosso número and "40", and closes them with two check digits to reach the 25 of the
// free field.
std::string TBanrisul::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  const TCedente& c = Cedente();
  std::string codigo = c.CodigoCedente;
  // In the new layout a code of 13 begins with the four digits of the agency, which enter the key
  // on their own. They are dropped here so that the agency does not take the place of the code.
  if (LayoutNovo() && codigo.size() == 13) codigo = codigo.substr(4);
  // Seven digits are kept from the left. "0102900015046" becomes "900015046" after the agency is
  // dropped and then "9000150"; the last two digits stay out of the key.
  codigo = ZerosAEsquerda(SoDigitos(codigo), 7).substr(0, 7);
  // Cut to four before it is filled, so "102" becomes "0102" and a longer agency cannot push the
  // later fields out of position.
  const std::string agencia = ZerosAEsquerda(std::string(Apara(c.Agencia())).substr(0, 4), 4);
  // The two digits are calculated over these 23 positions in this order, so any change to a part
  // changes them too.
  const std::string chave = std::string(c.ResponEmissao == TResponEmissao::tbCliEmite ? "2" : "1") + "1" +
                            agencia + codigo + ZerosAEsquerda(titulo.NossoNumero(), 8) + "40";
  return chave + CalculaDigitosChaveASBACE(chave);
}

// Gives eight digits, a "." and two check digits. The zeros are added before the calculation, so
// the digits belong to the number as shown. CampoSegmento240 removes the "." to get the ten
// positions of segment P.
std::string TBanrisul::MontarCampoNossoNumero(const TTitulo& titulo) {
  const std::string nn = ZerosAEsquerda(titulo.NossoNumero(), 8);
  return nn + "." + CalculaDigitosChaveASBACE(nn);
}

std::string TBanrisul::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  // In the new layout a code of 13 already contains the agency and goes out as it is; a shorter
  // one gets the agency in front.
  if (LayoutNovo()) return c.CodigoCedente.size() == 13 ? c.CodigoCedente : c.Agencia() + c.CodigoCedente;
  const std::string& cod = c.CodigoCedente;
  // substr throws when the start lies past the end, so a code too short for a part yields an empty
  // part and the dots are still written.
  const auto parte = [&](std::size_t de, std::size_t n) { return de < cod.size() ? cod.substr(de, n) : std::string(); };
  std::string texto = c.Agencia().substr(0, 4);
  if (!c.AgenciaDigito.empty()) texto += "-" + c.AgenciaDigito;
  // The old form splits the code 6, 1 and 2: agency "0102" without a digit and code "900015046"
  // give "0102/900015.0.46".
  return texto + "/" + parte(0, 6) + "." + parte(6, 1) + "." + parte(7, 2);
}

// Opens a CNAB 400 batch. The remittance number is not used, as this header has no column for it.
void TBanrisul::GerarRegistroHeader400(int, std::vector<std::string>& ARemessa) {
  // Without this a second batch from the same object would carry the first one's total into its
  // trailer.
  fTotalRemessa400 = Currency();
  const TCedente& c = Cedente();
  // The file's date is the one set in the component, or today when none is set.
  const Date data = Componente().DataArquivo.IsZero() ? Date::Hoje() : Componente().DataArquivo;
  TRegistroCNAB r(400);
  // Agency and beneficiary code share 27-39: four digits and nine make the thirteen.
  // LerHeaderRetorno400 finds the two at the same place in the return.
  r.Constante(1, 9, "01REMESSA")
      .Brancos(10, 26)
      .Zeros(27, 39, std::string(Apara(c.Agencia())).substr(0, 4) + SoDigitos(c.CodigoCedente))
      .Brancos(40, 46)
      .Abreviado(47, 76, c.Nome, "Nome do beneficiário")
      .Constante(77, 87, "041BANRISUL")
      .Brancos(88, 94)
      .Data(95, 100, data, "ddmmyy")
      .Brancos(101, 394)
      .Constante(395, 400, "000001");
  ARemessa.push_back(r.Linha());
}

// The interest code and the instructions the bank reads are settled in the title before its detail.
void TBanrisul::PreparaDetalhe400(TTitulo& titulo) {
  const Date vencimento = titulo.Vencimento();
  // Without a code the interest is taken as an amount a day, and position 161 is not left blank.
  if (titulo.CodigoMora().empty()) titulo.SetCodigoMora("0");
  // The protest comes before the write-off: a title with both dates after the due date gets the
  // protest's instruction. CampoDetalhe400 tests in the same order for the days at 370-371, and
  // the two must stay in step.
  if (DiasAposBanrisul(vencimento, titulo.DataProtesto())) {
    // An instruction given by the caller is kept.
    if (Apara(titulo.Instrucao1).empty()) titulo.Instrucao1 = "09";
  } else if (DiasAposBanrisul(vencimento, titulo.DataBaixa)) {
    if (Apara(titulo.Instrucao1).empty()) titulo.Instrucao1 = "15";
  } else {
    // With neither date after the due date the first instruction becomes "23", even if the caller
    // had set another.
    titulo.Instrucao1 = "23";
  }
  // The second instruction announces the fine, again only where the caller left it blank.
  if (titulo.PercentualMulta > 0 && Apara(titulo.Instrucao2).empty()) titulo.Instrucao2 = "18";
}

// Gives the text of one column the table marks as the bank's. Most of these columns are written as
// plain text, so the width, filling and blanks are settled here.
std::string TBanrisul::CampoDetalhe400(int campo, const TTitulo& titulo) {
  if (campo >= +CampoBanrisul::NossoNumero240) return CampoSegmento240(campo, titulo);
  const TCedente& c = Cedente();
  const TSacado& s = titulo.Sacado;
  const Date vencimento = titulo.Vencimento();
  const std::string id = IdentificaTitulo(&titulo);
  // Amounts and numbers the bank reads as absent when blank.
  const auto valorOuBrancos = [&](int largura, Currency v, const char* nome) {
    // Zero and negative amounts both give blanks.
    if (!(v > 0)) return std::string(static_cast<std::size_t>(largura), ' ');
    // A record as wide as the field does the formatting, and the title's identification goes with
    // it for its error messages.
    return TRegistroCNAB(largura, id).Valor(1, largura, v, nome).Linha();
  };
  const auto numeroOuBrancos = [&](int largura, std::optional<std::int64_t> n, const char* nome) {
    // Here blanks mean that there is no number at all; a zero that is present is written as zeros.
    if (!n) return std::string(static_cast<std::size_t>(largura), ' ');
    return TRegistroCNAB(largura, id).Numero(1, largura, *n, nome).Linha();
  };
  const auto preenchido = [](std::string texto, std::size_t largura) {
    // Adds zeros on the right and cuts what is too long: a CEP of "90010" becomes "90010000",
    // still eight positions.
    texto.resize(largura, '0');
    return texto;
  };
  switch (static_cast<CampoBanrisul>(campo)) {
    case CampoBanrisul::AgenciaCodigo:
      // The same agency and code that the file header carries, so each title repeats the identity
      // of the file.
      return std::string(Apara(c.Agencia())).substr(0, 4) + SoDigitos(c.CodigoCedente);
    case CampoBanrisul::NossoNumero: return preenchido(titulo.NossoNumero().substr(0, 8), 8);
    case CampoBanrisul::DigitosNossoNumero: return CalculaDigitosChaveASBACE(titulo.NossoNumero());
    // The linked and discounted portfolios have letters in CNAB 400. CNAB 240 uses digits for
    // them, in CampoSegmento240, so the two codings are kept apart.
    case CampoBanrisul::Carteira:
      if (titulo.CaracTitulo == TCaracTitulo::tcVinculada) return "C";
      if (titulo.CaracTitulo == TCaracTitulo::tcDescontada) return "F";
      return "1";
    case CampoBanrisul::Movimento: return CodigoDoMovimento(kMovimentos400Banrisul, titulo.OcorrenciaOriginal.Tipo);
    case CampoBanrisul::Vencimento: return DataOuDiaZeroBanrisul(vencimento);
    // Follows who issues the slip: the bank, the bank again, or the client for any other setting.
    case CampoBanrisul::Emissao:
      if (c.ResponEmissao == TResponEmissao::tbBancoEmite) return "06";
      if (c.ResponEmissao == TResponEmissao::tbBancoReemite) return "04";
      return "08";
    case CampoBanrisul::Aceite: return titulo.Aceite == TAceiteTitulo::atSim ? "A" : "N";
    case CampoBanrisul::DataDocumento: return DataOuDiaZeroBanrisul(titulo.DataDocumento);
    // One position only. PreparaDetalhe400 has replaced an empty code by then.
    case CampoBanrisul::CodigoMora: return std::string(Apara(titulo.CodigoMora()).substr(0, 1));
    case CampoBanrisul::Juros: return valorOuBrancos(12, Currency::FromDouble(titulo.ValorMoraJuros), "ValorMoraJuros");
    case CampoBanrisul::DataDesconto:
      return titulo.DataDesconto.IsZero() ? std::string(6, ' ') : titulo.DataDesconto.Formata("ddmmyy");
    case CampoBanrisul::Desconto: return valorOuBrancos(13, titulo.ValorDesconto, "ValorDesconto");
    case CampoBanrisul::IOF: return valorOuBrancos(13, titulo.ValorIOF, "ValorIOF");
    case CampoBanrisul::Abatimento: return valorOuBrancos(13, titulo.ValorAbatimento, "ValorAbatimento");
    // A rate with one decimal.
    case CampoBanrisul::Multa:
      // The rate is multiplied by ten and rounded: 2% gives 20, written "020", and 2.5% gives
      // "025". Without a fine the three positions stay blank.
      return numeroOuBrancos(3,
                             titulo.PercentualMulta > 0 ? std::optional<std::int64_t>(std::llround(titulo.PercentualMulta * 10))
                                                        : std::nullopt,
                             "PercentualMulta");
    case CampoBanrisul::DiasJuros:
      // Zero when the interest date is unset or not after the due date.
      return std::to_string(DiasAposBanrisul(vencimento, titulo.DataMoraJuros).value_or(0));
    case CampoBanrisul::CEP: return preenchido(SoDigitos(s.CEP), 8);
    case CampoBanrisul::DiasProtestoOuBaixa:
      // One pair of positions serves the protest and the write-off, so only the first that applies
      // is sent, matching the instruction chosen in PreparaDetalhe400.
      if (const auto protesto = DiasAposBanrisul(vencimento, titulo.DataProtesto()))
        return numeroOuBrancos(2, *protesto, "DiasDeProtesto");
      if (const auto baixa = DiasAposBanrisul(vencimento, titulo.DataBaixa))
        return numeroOuBrancos(2, *baixa, "Dias para baixa");
      // Two blanks, since the column is plain text and neither period applies.
      return "  ";
  }
  // Reached for a number that has no case above.
  return {};
}

// The trailer sums the titles' face values; no record follows the detail.
void TBanrisul::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t, std::vector<std::string>&) {
  // Has to run once for each title: a detail written without it would leave the trailer's total
  // short.
  fTotalRemessa400 += titulo.ValorDocumento();
}


// Closes the batch with the sum collected since the header.
void TBanrisul::GerarRegistroTrailler400(std::vector<std::string>& ARemessa) {
  TRegistroCNAB r(400);
  r.Constante(1, 1, "9")
      .Brancos(2, 27)
      .Valor(28, 40, fTotalRemessa400, "Valor total da remessa")
      .Brancos(41, 394)
      .Numero(395, 400, static_cast<std::int64_t>(ARemessa.size()) + 1, "Sequência do registro");
  ARemessa.push_back(r.Linha());
}

// Picks the lot's tables again for each batch, so a change of version between two remittances
// takes effect.
void TBanrisul::IniciaRemessa240(int NumeroRemessa) {
  // The base goes first, so that this bank's choice of tables is the one left in place.
  TBancoClass::IniciaRemessa240(NumeroRemessa);
  ColunasHeaderLote240 = LayoutNovo() ? std::span<const TColunaHeader240>(kHeaderLote240Banrisul)
                                      : std::span<const TColunaHeader240>(kHeaderLote240BanrisulAntigo);
  // Uses the same test as the lot header; mixing the two would send a file that follows neither
  // layout.
  SegmentosRemessa240 = LayoutNovo() ? std::span<const TSegmento240>(kSegmentosNovo)
                                     : std::span<const TSegmento240>(kSegmentosAntigo);
  // The trailer follows the lot version and not LayoutNovo: 60 and above take the shared table, 59
  // and below the one with zeros up to 123.
  ColunasTrailerLote240 = LayoutVersaoLote > 59 ? std::span<const TColunaTrailer240>(kTrailerLote240Febraban)
                                                : std::span<const TColunaTrailer240>(kTrailerLote240BanrisulAntigo);
}

// The field number can be ignored because the bank's name at 103-132 is the one column these
// header tables mark as the bank's.
std::string TBanrisul::CampoHeader240(int) const { return NomeMaiusculo(); }

// Uses the CNAB 240 movement table; the CNAB 400 codes are not interchangeable with it.
std::string TBanrisul::MovimentoSegmentos240(const TTitulo& titulo) const {
  return CodigoDoMovimento(kMovimentos240Banrisul, titulo.OcorrenciaOriginal.Tipo);
}

// The protest's days are checked first; then the write-off's code, an empty one taking "1" for a write-off
// after the due date.
void TBanrisul::PreparaSegmentos240(TTitulo& titulo) {
  // Called for its check alone, and the text is dropped. Segment P asks for it again when its
  // column is written.
  ProtestoBanrisul240(titulo);
  // The blank this writer leaves in an empty code counts as empty: the same title may be written again.
  const std::string_view instrucao2 = Apara(titulo.Instrucao2);
  // Blank, "0", "1" and "2" are accepted. An instruction meant for CNAB 400, such as the "18"
  // PreparaDetalhe400 sets for a fine, is refused here.
  if (!instrucao2.empty() && instrucao2 != "0" && instrucao2 != "1" && instrucao2 != "2")
    throw EBoletoException("Código de Baixa/Devolução informado incorretamente!");
  // The view above looks into Instrucao2, so it must not be read again after this assignment. A
  // blank is stored when there is no write-off after the due date.
  if (instrucao2.empty()) titulo.Instrucao2 = DiasAposBanrisul(titulo.Vencimento(), titulo.DataBaixa) ? "1" : " ";
}

// "0" or "1" and the days to the protest, "000" without one, "300" for no protest in the new layout.
std::string TBanrisul::ProtestoBanrisul240(const TTitulo& titulo) const {
  std::string protesto = "000";
  if (!titulo.DataProtesto().IsZero()) {
    // The plain difference is used here, so a protest on the due date counts as 0 days.
    const int dias = titulo.DataProtesto().Serial() - titulo.Vencimento().Serial();
    TRegistroCNAB dois(2, IdentificaTitulo(&titulo));
    // Two positions are all the layout gives to the days, so the period has to fit in them.
    const std::string d = dois.Numero(1, 2, dias, "DiasDeProtesto").Linha();
    // Five days after the due date gives "105", and the due date itself gives "000".
    protesto = (d == "00" ? "0" : "1") + d;
  }
  // Comes last, so an explicit order not to protest wins over a protest date. The days were still
  // checked above.
  if (LayoutNovo() && titulo.CodigoNegativacao == TCodigoNegativacao::cnNaoProtestar) protesto = "300";
  return protesto;
}

// Answers the bank's columns of the CNAB 240 segments; CampoDetalhe400 passes on any field number
// from 100 up.
std::string TBanrisul::CampoSegmento240(int campo, const TTitulo& titulo) {
  const TCedente& c = Cedente();
  // The interest date decides all three interest fields. An amount without a date is sent as no
  // interest: code "0", date "00000000" and amount 0.
  const bool juros = !titulo.DataMoraJuros.IsZero();
  switch (static_cast<CampoBanrisul>(campo)) {
    // Removing the "." leaves the eight digits followed by the two check digits, which fill 38-47.
    case CampoBanrisul::NossoNumero240: return SoDigitos(MontarCampoNossoNumero(titulo));
    case CampoBanrisul::Carteira240:
      switch (titulo.CaracTitulo) {
        case TCaracTitulo::tcVinculada: return "2";
        case TCaracTitulo::tcCaucionada: return "3";
        case TCaracTitulo::tcDescontada: return "4";
        default: return "1";
      }
    case CampoBanrisul::Distribuicao240:
      return c.IdentDistribuicao == TIdentDistribuicao::tbClienteDistribui ? "2" : "1";
    case CampoBanrisul::CodigoJuros240: return juros ? "1" : "0";
    case CampoBanrisul::DataJuros240: return juros ? titulo.DataMoraJuros.Formata("ddmmyyyy") : "00000000";
    case CampoBanrisul::Juros240:
      // The amount goes out in cents without a separator: 1.50 becomes "150", and the column fills
      // it on the left to 15 positions.
      return std::to_string(juros ? Centavos(Currency::FromDouble(titulo.ValorMoraJuros)) : 0);
    case CampoBanrisul::Protesto240: return ProtestoBanrisul240(titulo);
    case CampoBanrisul::DiasBaixa240:
      // An empty text lets the column write blanks, where a "0" would be read as a period of zero
      // days.
      if (titulo.DataBaixa.IsZero()) return {};
      return std::to_string(titulo.DataBaixa.Serial() - titulo.Vencimento().Serial());
    // Only the new layout has a column for this. Characteristics without a contract return empty,
    // and the column fills it with zeros.
    case CampoBanrisul::Contrato240:
      switch (titulo.CaracTitulo) {
        case TCaracTitulo::tcSimples: return "805076";
        case TCaracTitulo::tcDescontada: return "603015";
        default: return {};
      }
    case CampoBanrisul::CEP240: {
      std::string cep = titulo.Sacado.CEP;
      // Takes out the hyphen alone: "90010-150" becomes "90010150".
      std::erase(cep, '-');
      return cep;
    }
    // A rate in tenths, written in hundredths.
    case CampoBanrisul::Multa240:
      // A fixed amount of 5.50 gives 550. A rate keeps one decimal, as in CNAB 400, and is then
      // scaled: 2.54 rounds to 25 tenths and gives 250.
      return std::to_string(titulo.MultaValorFixo ? std::llround(titulo.PercentualMulta * 100)
                                                  : std::llround(titulo.PercentualMulta * 10) * 10);
    default: return {};
  }
}

// Two records a title and a segment R for each fine, the header and trailer; the sum of the segments P'
// face values.
TContagem240 TBanrisul::ContagemTrailer240(const std::vector<std::string>& ARemessa) {
  Currency total;
  // The segment letter is the 14th character, index 13, and the length is tested before it is
  // read. Only segment P has the face value at 86-100, so a title with Q and R is still summed
  // once.
  for (const std::string& entrada : ARemessa)
    if (entrada.size() > 13 && entrada[13] == 'P') total += ValorColuna(entrada, 86, 100);
  const auto n = static_cast<std::int64_t>(ARemessa.size());
  return {0, n - 1, total, 0};
}

void TBanrisul::ArquivoDeOutroBanco() const {
  throw EBoletoException("\"" + Componente().NomeArqRetorno + "\" não é um arquivo de retorno do(a) " +
                             NomeMaiusculo());
}

// Reads up to five reasons of two characters from the given position: 214-223 in segment T,
// 383-392 in a CNAB 400 detail. The title's kind must already be set, as it chooses the wording.
void TBanrisul::LeMotivos(std::string_view linha, int de, TTitulo& titulo) const {
  for (int i = 0; i < 5; ++i, de += 2) {
    const std::string motivo(Coluna(linha, de, de + 1));
    // A blank pair is passed over and does not end the reading, so a reason after a gap is still
    // found.
    if (motivo.empty() || motivo == "  ") continue;
    // Code and description are added together, which keeps the two lists in step by index.
    titulo.MotivoRejeicaoComando.push_back(motivo);
    titulo.DescricaoMotivoRejeicaoComando.push_back(
        CodMotivoRejeicaoToDescricao(titulo.OcorrenciaOriginal.Tipo, Apara(motivo)));
  }
}

// Gives the CNAB 240 readers one message with the file and the bank. It replaces the text of the
// exception that led to it.
void TBanrisul::FalhaLeitura240() const {
  throw EBoletoException("Não foi possível realizar a leitura do arquivo de retorno \"" +
                             Componente().NomeArqRetorno + "\" do(a) " + NomeMaiusculo());
}

// Takes the file's number and dates, checks the beneficiary and then fills it in from the two
// headers.
void TBanrisul::LerHeaderRetorno240(std::string_view header, std::string_view lote) {
  TMotorBoleto& b = Componente();
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 158, 163));
  b.DataArquivo = DataColuna(header, 144, 151);
  b.DataCreditoLanc = DataColuna(lote, 200, 207);
  const std::string agencia(Apara(Coluna(lote, 54, 58)));
  const std::string conta(Apara(Coluna(lote, 60, 71)));
  const std::string documento = SoDigitos(Coluna(lote, 20, 33));
  try {
    // Comes before the beneficiary is touched, so a file that fails the check leaves its data as
    // they were. The file's number and dates have already been taken over by then.
    ValidarDadosRetorno(agencia, conta, documento);
  } catch (const EBoletoException&) {
    // This throws, so the assignments below are not reached after a failed check.
    FalhaLeitura240();
  }
  TCedente& c = Cedente();
  c.Nome = std::string(Apara(TextoColuna(header, 73, 102)));
  AssumeCNPJCPF(documento);
  // Anything other than "1" is taken as a company.
  c.TipoInscricao = Coluna(header, 18, 18) == "1" ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  c.Convenio = std::string(Apara(Coluna(lote, 34, 46)));
  c.SetAgencia(agencia);
  c.AgenciaDigito = std::string(Apara(Coluna(lote, 59, 59)));
  c.SetConta(conta);
  c.ContaDigito = std::string(Apara(Coluna(lote, 72, 72)));
}

void TBanrisul::LerSegmentoT240(std::string_view linha, TTitulo& t) {
  try {
    // Tested as text first, because "AB" has no numeric value to look up.
    const std::string_view ocorrencia = Coluna(linha, 16, 17);
    t.OcorrenciaOriginal.Tipo =
        CodOcorrenciaToTipo(ocorrencia == "AB" ? kEmTransitoBanrisul : static_cast<int>(NumeroColuna(linha, 16, 17)));
    t.SetCarteira(Coluna(linha, 58, 58));
    t.NumeroDocumento = std::string(Apara(TextoColuna(linha, 59, 73)));
    t.SetVencimento(DataColuna(linha, 74, 81));
    const std::string seu = TextoColuna(linha, 106, 130);
    // A return without the client's own number falls back on the document number, so this has to
    // follow the reading of 59-73.
    t.SeuNumero = Apara(seu).empty() ? t.NumeroDocumento : seu;
    PagadorSegmentoT240(linha, t);
    // After the kind is set, since the same reason code reads differently from kind to kind.
    LeMotivos(linha, 214, t);
    // With eight digits this is 38-45. The two check digits that follow are left out, so the
    // number matches the one held in the title.
    t.SetNossoNumero(Apara(Coluna(linha, 38, 37 + TamanhoMaximoNossoNum)));
  } catch (const EBoletoException&) {
    FalhaLeitura240();
  }
}

// Agency and beneficiary code stand side by side from 27 on, and how many digits there are tells
// where one ends.
void TBanrisul::LerHeaderRetorno400(std::string_view header, std::string_view) {
  TMotorBoleto& b = Componente();
  std::string agencia(Apara(Coluna(header, 27, 30)));
  std::string conta(Apara(Coluna(header, 31, 39)));
  // Twelve digits instead of thirteen mean an agency of three. "102900015046" would split as
  // "1029" and "00015046"; read again it gives "0102" and "900015046".
  if (SoDigitos(agencia).size() + SoDigitos(conta).size() == 12) {
    agencia = ZerosAEsquerda(Apara(Coluna(header, 27, 29)), 4);
    conta = std::string(Apara(Coluna(header, 30, 38)));
  }
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 386, 394));
  b.DataArquivo = DataColuna(header, 95, 100);
  TCedente& c = Cedente();
  // The number beside the agency is compared with the beneficiary code, not with the account. The
  // test is skipped when the component takes the beneficiary from the return, and it comes before
  // any of the beneficiary's data change.
  if (!b.LeCedenteRetorno && (agencia != SoDigitos(c.Agencia()) || conta != SoDigitos(c.CodigoCedente)))
    throw EBoletoException("Agência\\Conta do arquivo inválido");
  c.Nome = std::string(Apara(TextoColuna(header, 47, 76)));
  c.SetAgencia(agencia);
  c.SetConta(conta);
  // This reader takes no document, agreement or digits from the header. They are cleared so that
  // earlier values do not stay beside the agency and account just read.
  c.SetCNPJCPF("");
  c.Convenio.clear();
  c.AgenciaDigito.clear();
  c.ContaDigito.clear();
}

void TBanrisul::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  const auto ocorrencia = NumeroColuna(linha, 109, 110);
  // Only a refused entry and the two kinds of alteration have reasons read here. For other codes
  // the positions are not interpreted, and the title gets no reason from them.
  if (ocorrencia == 3 || ocorrencia == 16 || ocorrencia == 18) LeMotivos(linha, 383, t);
}

TTipoOcorrencia TBanrisul::CodOcorrenciaToTipo(int codigo) const {
  // The layout set for the remittance also decides how returned codes are read, so it has to match
  // the return at hand.
  const bool c240 = Componente().LayoutRemessa == TLayoutRemessa::c240;
  const TLinhaOcorrencia* l =
      OcorrenciaDoCodigo(codigo, {c240 ? std::span<const TLinhaOcorrencia>(kOcorrencias240Banrisul) : kOcorrencias400Banrisul, kOcorrenciasComunsBanrisul});
  // A code found in neither table becomes the general kind, so an unknown occurrence does not stop
  // the reading.
  return l ? l->tipo : T::toRetornoOutrasOcorrencias;
}

// The way back through the same tables. A kind can have a different code in each layout: the
// write-off by protest is 25 in CNAB 240 and 40 in CNAB 400.
std::string TBanrisul::TipoOcorrenciaToCod(TTipoOcorrencia tipo) const {
  const bool c240 = Componente().LayoutRemessa == TLayoutRemessa::c240;
  // Code 07 of CNAB 240 reads as a partial payment, but the bank gives that kind no code back.
  if (c240 && tipo == T::toRetornoLiquidadoParcialmente) return "02";
  return CodigoDaOcorrencia(
      tipo, {c240 ? std::span<const TLinhaOcorrencia>(kOcorrencias240Banrisul) : kOcorrencias400Banrisul,
             kOcorrenciasComunsBanrisul});
}

std::string TBanrisul::TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const {
  const bool c240 = Componente().LayoutRemessa == TLayoutRemessa::c240;
  // A kind without a numeric code counts as 0, which neither text table contains, so it ends at
  // the fallback below.
  const int codigo = static_cast<int>(NumeroDoTexto(TipoOcorrenciaToCod(tipo)).value_or(0));
  for (const auto& l : c240 ? std::span<const TextoOcorrenciaBanrisul>(kTextos240Banrisul) : kTextos400Banrisul)
    if (l.codigo == codigo) return std::string(l.texto);
  // For want of a text CNAB 240 returns an empty string and CNAB 400 a general phrase, so callers
  // must be ready for an empty description.
  return c240 ? std::string() : "Outras ocorrências";
}

// Reads a movement with the CNAB 400 table, the inverse of the field CampoDetalhe400 writes at
// 109-110.
TTipoOcorrencia TBanrisul::CodOcorrenciaToTipoRemessa(int codigo) const {
  return TipoDoMovimento(kMovimentos400Banrisul, codigo);
}

// Words a reason in three steps: the refusal list for refused kinds, the two meanings of "AA",
// then the table of the kind. Whatever is left gets its number and "Outros Motivos".
std::string TBanrisul::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, std::string_view codigo) const {
  const std::string_view texto = Apara(codigo);
  const int numero = static_cast<int>(NumeroDoTexto(texto).value_or(0));
  // The number is filled to two digits, so 3 gives "03 - Outros Motivos", and a code that is not a
  // number gives "00 - Outros Motivos".
  const std::string outros = ZerosAEsquerda(std::to_string(numero), 2) + " - Outros Motivos";
  if (RecusaBanrisul(tipo)) {
    // The list limits which numbers get a text. Reason 3 is not on it, so a refused entry with
    // that code gets the general phrase and the shared texts are not consulted.
    if (std::find(std::begin(kCodigosRecusaBanrisul), std::end(kCodigosRecusaBanrisul), numero) == std::end(kCodigosRecusaBanrisul))
      return outros;
    return MotivoFebraban240(numero, TPrefixoMotivo::Hifen, kRecusaPropriosBanrisul).value_or(outros);
  }
  // Has to come before the key is formed below, which would turn "AA" into "00".
  if (texto == "AA" && tipo == T::toRetornoBaixado) return "Baixa por pagamento";
  if (texto == "AA" && tipo == T::toRetornoDebitoTarifas) return "Tarifa de formulário Pré-Impresso";
  // A code that is not a number counts as 0 in these tables, but for the letters a table holds.
  const std::string chave = NumeroDoTexto(texto) || texto == "A4" ? std::string(texto) : "00";
  if (const auto t = TextoMotivo(kMotivosBanrisul, tipo, chave)) return std::string(*t);
  // Reached when the kind has no table or its table lacks the key.
  return outros;
}

}  // namespace qv::boleto
