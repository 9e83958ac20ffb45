/*
 * Writes the CNAB 400 remittance of bank 655 and reads its return, with CNAB 240 refused in both
 * directions. The constructor hands the base class the column, occurrence and reason tables;
 * CampoDetalhe400 supplies the remittance columns marked D::DoBanco, and LerDetalheRetorno400 adds
 * the reasons and the title's kind to what the return columns declare. Movement codes have one
 * table for writing and another for reading, and the two are not mirror images. The barcode's free
 * field and the printed nosso número are cut by the same helper, so they show the same nine
 * digits.
 */
#include "bankslips/bancos/BancoVotorantim.h"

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
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// The keys have three digits although the return gives reasons in two, so LerDetalheRetorno400
// passes the reason on as a number rather than as text. There is no row 050 here, unlike in the
// table for refused registrations.
constexpr TLinhaMotivo kVotorantimMotivosInstrucaoRejeitada[] = {
    {"036", "036-ABATIMENTO: VALOR DE ABATIMENTO INVÁLIDO"},
    {"037", "037-ALTERAÇÃO DE VALOR: VALOR NOMINAL INVÁLIDO"},
    {"038", "038-PRORROGAÇÃO: DATA DE PRORROGAÇÃO INVÁLIDA"},
    {"039", "039-ALTERAÇÃO DE VENCIMENTO: DATA DE VENCIMENTO MENOR QUE A DATA ATUAL OU INVÁLIDA"},
    {"040", "040-ALTERAÇÃO DE VALOR MÍNIMO: VALOR MÍNIMO INVÁLIDO"},
    {"041", "041-ALTERAÇÃO DE VALOR MÁXIMO: VALOR MÁXIMO INVÁLIDO"},
    {"042", "042-ALTERAÇÃO DE VALOR MÍNIMO E MÁXIMO: VALOR MÍNIMO E/O MÁXIMO INVÁLIDO(S)"},
    {"043", "043-BAIXA: TÍTULO JÁ BAIXADO, LIQUIDADO, COM INSTRUÇÃO DE PROTESTO OU RECUSADA PELO BANCO"},
    {"044", "044-ALTERAÇÃO DE BAIXA AUTOMÁTICA: NÚMERO DE DIAS PARA BAIXA AUTOMÁTICA INVÁLIDO"},
    {"045", "045-NÃO PROTESTAR: TÍTULO SEM INSTRUÇÃO DE PROTESTO OU BAIXADO/LIQUIDADO"},
    {"046", "046-SUSTAR PROTESTO: SUSTAÇÃO DE PROTESTO NÃO PERMITIDA PARA O TÍTULO"},
    {"047", "047-NÃO BAIXAR AUTOMATICAMENTE: TÍTULO SEM INSTRUÇÃO E BAIXA AUTOMÁTICA OU JÁ BAIXADO/LIQUIDADO"},
    {"048", "048-RECUSADO CARTÓRIO: RECUSADO CARTÓRIO SEM CUSTAS"},
    {"049", "049-RECUSADO CARTÓRIO: RECUSADO CARTÓRIO COM CUSTAS"},
    {"051", "051-PROTESTO RECUSADO: PROTESTO RECUSADO PELO CARTÓRIO"},
    {"052", "052-QUANTIDADE DE PARCELAS INVÁLIDA: QUANTIDADE DE PARCELAS INVÁLIDA"},
};
// Codes 036 to 049, 051 and 052 also exist in the table above, where the text first names the
// instruction concerned. The occurrence decides which wording applies, so a correction to one
// table may be needed in the other.
constexpr TLinhaMotivo kVotorantimMotivosRegistroRecusado[] = {
    {"001", "001-VALOR DO ABATIMENTO INVÁLIDO"},
    {"002", "002-AGÊNCIA ENCARREGADA DA COBRANÇA EM BRANCO OU INVÁLIDO"},
    {"003", "003-BAIRRO DO SACADO EM BRANCO OU INVÁLIDO"},
    {"004", "004-CARTEIRA INVÁLIDA"},
    {"005", "005-CEP NÃO NUMÉRICO OU INVÁLIDO"},
    {"006", "006-CIDADE DO SACADO EM BRANCO OU INVÁLIDO"},
    {"007", "007-INAPTO CNPJ DO CEDENTE INAPTO"},
    {"008", "008-CNPJ/CPF DO SACADO NÃO NUMÉRICO OU IGUAL A ZEROS"},
    {"009", "009-MENSAGEM DE COBRANÇA EM BRANCO OU INVÁLIDA PARA REGISTRO DO TIPO 7"},
    {"010", "010-DATA DE EMISSÃO DE TÍTULO EM BRANCO OU INVÁLIDO"},
    {"011", "011-DATA DE MORA EM BRANCO OU INVÁLIDO"},
    {"012", "012-DATA DE MULTA INVÁLIDA/INFERIOR AO VENCIMENTO DO TÍTULO"},
    {"013", "013-INVÁLIDA/FORA DE PRAZO DE OPERAÇÃO (MÍNIMO OU MÁXIMO)"},
    {"014", "014-DATA LIMITE PARA CONCESSÃO DE DESCONTO INVÁLIDO"},
    {"015", "015-SIGLA DO ESTADO INVÁLIDA"},
    {"016", "016-CEP INCOMPATÍVEL COM A SIGLA DO ESTADO"},
    {"017", "017-IDENTIFICA A ESPÉCIE DO TÍTULO EM BRANCO OU INVÁLIDO"},
    {"018", "018-IDENTIFICAÇÃO DO TIPO INSCRIÇÃO DO SACADO EM BRANCO OU INVÁLIDO"},
    {"019", "019-INSTRUÇÃO DE COBRANÇA INVÁLIDA"},
    {"020", "020-JUROS DE MORA MAIOR QUE O PERMITIDO"},
    {"021", "021-LOGRADOURO NÃO INFORMADO OU DESLOCADO"},
    {"022", "022-NOME DO SACADO NÃO INFORMADO OU DESLOCADO"},
    {"023", "023-NOSSO NÚMERO JÁ REGISTRADO OU INVÁLIDO"},
    {"024", "024-NÚMERO DA INSCRIÇÃO DO SACADO EM BRANCO OU INVÁLIDO"},
    {"025", "025-NÚMERO DE INSCRIÇÃO DA EMPRESA EM BRANCO OU INVÁLIDO"},
    {"026", "026-OCORRÊNCIA INVÁLIDA"},
    {"027", "027-PRAZO PARA PROTESTO EM BRANCO OU INVÁLIDO"},
    {"028", "028-NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)"},
    {"029", "029-SEU NÚMERO EM BRANCO"},
    {"030", "030-VALOR DE MULTA INVÁLIDO OU MAIOR QUE O PERMITIDO"},
    {"031", "031-VALOR DE MORA POR DIA DE ATRASO EM BRANCO OU INVÁLIDO"},
    {"032", "032-VALOR DO ABATIMENTO A SER CONCEDIDO INVÁLIDO"},
    {"033", "033-VALOR DE DESCONTO A SER CONCEDIDO INVÁLIDO"},
    {"034", "034-VALOR DO ABATIMENTO A SER CONCEDIDO INVÁLIDO"},
    {"035", "035-VALOR NOMINAL DO TÍTULO EM BRANCO OU INVÁLIDO"},
    {"036", "036-VALOR DE ABATIMENTO INVÁLIDO"},
    {"037", "037-VALOR NOMINAL INVÁLIDO"},
    {"038", "038-DATA DE PRORROGAÇÃO INVÁLIDA"},
    {"039", "039-DATA DE VENCIMENTO MENOR QUE A DATA ATUAL OU INVÁLIDA"},
    {"040", "040-VALOR MÍNIMO INVÁLIDO"},
    {"041", "041-VALOR MÁXIMO INVÁLIDO"},
    {"042", "042-VALOR MÍNIMO E/O MÁXIMO INVÁLIDO(S)"},
    {"043", "043-TÍTULO JÁ BAIXADO, LIQUIDADO, COM INSTRUÇÃO DE PROTESTO OU RECUSADA PELO BANCO"},
    {"044", "044-NÚMERO DE DIAS PARA BAIXA AUTOMÁTICA INVÁLIDO"},
    {"045", "045-TÍTULO SEM INSTRUÇÃO DE PROTESTO OU BAIXADO/LIQUIDADO"},
    {"046", "046-SUSTAÇÃO DE PROTESTO NÃO PERMITIDA PARA O TÍTULO"},
    {"047", "047-TÍTULO SEM INSTRUÇÃO E BAIXA AUTOMÁTICA OU JÁ BAIXADO/LIQUIDADO"},
    {"048", "048-RECUSADO CARTÓRIO SEM CUSTAS"},
    {"049", "049-RECUSADO CARTÓRIO COM CUSTAS"},
    {"050", "050-CONVÊNIO SEM CÓDIGO DO BOLETO PERSONALIZADO CADASTRADO OU CÓDIGO INFORMADO DIFERENTE DO CADASTRADO"},
    {"051", "051-PROTESTO RECUSADO PELO CARTÓRIO"},
    {"052", "052-QUANTIDADE DE PARCELAS INVÁLIDA"},
    {"053", "053-ARQUIVO EXCEDEU A QUANTIDADE DE LINHAS PERMITIDAS"},
    {"054", "054-CONVENIO NÃO PERMITE MENSAGEM PERSONALIZADA"},
};
// Codes 18 and 24 read as the same occurrence type, so the type alone can't tell which code it
// came from. kEscritasVotorantim settles the way back by tying that type to 24.
constexpr TLinhaOcorrencia kVotorantimOcorrencias[] = {
    {2, T::toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA"},
    {3, T::toRetornoRegistroRecusado, "03-ENTRADA REJEITADA"},
    {6, T::toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL"},
    {7, T::toRetornoLiquidadoParcialmente, "07-LIQUIDAÇÃO PARCIAL"},
    {8, T::toRetornoLiquidadoEmCartorio, "08-LIQUIDAÇÃO EM CARTÓRIO"},
    {9, T::toRetornoBaixaAutomatica, "09-BAIXA SIMPLES"},
    {12, T::toRetornoAbatimentoConcedido, "12-ABATIMENTO CONCEDIDO"},
    {14, T::toRetornoVencimentoAlterado, "14-VENCIMENTO ALTERADO"},
    {16, T::toRetornoInstrucaoRejeitada, "16-INSTRUÇÕES REJEITADAS"},
    {18, T::toRetornoConfAlteracaoDiasBaixaAutomatica, "18-CONFIRMAÇÃO DA INSTRUÇÃO DE ALTERAÇÃO DE DIAS PARA BAIXA AUTOMÁTICA"},
    {19, T::toRetornoConfInstrucaoProtesto, "19-CONFIRMAÇÃO DA INSTRUÇÃO DE PROTESTO"},
    {20, T::toRetornoConfInstrucaoSustacaoProtesto, "20-CONFIRMAÇÃO DA INSTRUÇÃO DE SUSTAÇÃO DE PROTESTO"},
    {21, T::toRetornoConfInstrucaoNaoProtestar, "21-CONFIRMAÇÃO DA INSTRUÇÃO DE NÃO PROTESTAR"},
    {22, T::toRetornoConfInstrucaoNaoBaixarAutomaticamente, "22-CONFIRMAÇÃO DA INSTRUÇÃO DE NÃO BAIXAR AUTOMATICAMENTE"},
    {23, T::toRetornoEncaminhadoACartorio, "23-PROTESTO ENVIADO A CARTÓRIO"},
    {24, T::toRetornoConfAlteracaoDiasBaixaAutomatica, "24-CONFIRMAÇÃO DE ALTERAÇÃO DE DIAS PARA BAIXA AUTOMÁTICA"},
    {25, T::toRetornoConfirmacaoCancelamentoBaixaAutomatica, "25-CONFIRMAÇÃO DE CANCELAMENTO DE BAIXA AUTOMÁTICA"},
    {26, T::toRetornoConfirmacaoAlteracaoValorNominal, "26-CONFIRMAÇÃO DE ALTERAÇÃO DO VALOR NOMINAL"},
    {27, T::toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual, "27-CONFIRMAÇÃO DE ALTERAÇÃO DE VALOR/PERCENTUAL MÍNIMO"},
    {28, T::toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual, "28-CONFIRMAÇÃO DE ALTERAÇÃO DE VALOR/PERCENTUAL MÁXIMO"},
    {29, T::toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo, "29-CONFIRMAÇÃO DE ALTERAÇÃO DE VALOR/PERCENTUAL MÍNIMO E MÁXIMO"},
    {32, T::toRetornoBaixaPorProtesto, "32-BAIXA POR TER SIDO PROTESTADO"},
    {33, T::toRetornoConfirmacaoProtesto, "33-CONFIRMAÇÃO DE PROTESTO"},
    {34, T::toRetornoConfirmacaoSustacao, "34-CONFIRMAÇÃO DE SUSTAÇÃO"},
    {35, T::toRetornoProtestoSustadoJudicialmente, "35-PROTESTO SUSTADO JUDICIALMENTE"},
    {47, T::toRetornoTransferenciaCarteira, "47-TRANSFERÊNCIA DE CARTEIRA"},
    {48, T::toRetornoAlteracaoPercentualMinimoMaximo, "48-ALTERAÇÃO DE PERCENTUAL MÍNIMO/ MÁXIMO"},
    {49, T::toRetornoAlteracaoPercentualMinimo, "49-ALTERAÇÃO DE PERCENTUAL MÍNIMO"},
    {50, T::toRetornoAlteracaoPercentualMaximo, "50-ALTERAÇÃO DE PERCENTUAL MÁXIMO"},
    {51, T::toRetornoAlteracaoQuantidadeParcela, "51-ALTERAÇÃO DA QUANTIDADE DE PARCELAS"},
};

// One pair serves two searches: CampoDetalhe400 looks up by tipo in kVotorantimRemessa, and
// CodOcorrenciaToTipoRemessa looks up by codigo in kVotorantimCodigosRemessa.
struct VotorantimRemessa {
  TTipoOcorrencia tipo;
  int codigo;
};
// Movement codes for columns 76-77 of the detail. Each type stands here once and should stay so,
// because the search runs to the end and would keep the last match. A type without a row is sent
// as movement 1.
constexpr VotorantimRemessa kVotorantimRemessa[] = {
    {T::toRemessaBaixar, 2},
    {T::toRemessaConcederAbatimento, 4},
    {T::toRemessaAlterarVencimento, 8},
    {T::toRemessaSustarProtesto, 18},
    {T::toRemessaNaoProtestar, 10},
    {T::toRemessaAlterarNumeroDiasProtesto, 11},
    {T::toRemessaProtestarUrgente, 36},
    {T::toRemessaRegistrarDireta, 48},
    {T::toRemessaAlteracaoQuantidadeParcela, 15},
    {T::toRemessaAlteracaoValorNominal, 7},
    {T::toRemessaNaoBaixarAutomaticamente, 9},
    {T::toRemessaAlteracaoPercentualParaMinimo, 12},
    {T::toRemessaAlteracaoPercentualParaMaximo, 13},
    {T::toRemessaAlteracaoPercentualParaMinimoMaximo, 14},
    {T::toRemessaProrrogarVencimento, 6},
};
// Codes read back, not the exact inverse of the writing.
constexpr VotorantimRemessa kVotorantimCodigosRemessa[] = {
    {T::toRemessaBaixar, 2},
    {T::toRemessaConcederAbatimento, 4},
    {T::toRemessaAlterarVencimento, 6},
    {T::toRemessaAlterarVencimento, 8},
    {T::toRemessaAlterarExclusivoCliente, 7},
    {T::toRemessaCancelarInstrucaoProtestoBaixa, 9},
    {T::toRemessaCancelarInstrucaoProtestoBaixa, 18},
    {T::toRemessaNaoProtestar, 10},
    {T::toRemessaAlterarNumeroDiasBaixa, 11},
    {T::toRemessaAlterarValorMinimo, 12},
    {T::toRemessaAlterarValorMaximo, 13},
    {T::toRemessaAlterarValorMinimoMaximo, 14},
    {T::toRemessaAlteracaoQuantidadeParcela, 15},
    {T::toRemessaProtestarUrgente, 36},
    {T::toRemessaRegistrarDireta, 48},
};

// The two groups match the two occurrences for which LerDetalheRetorno400 collects reasons: 16 for
// a rejected instruction and 03 for a refused registration. Reasons for another occurrence need
// both a group here and a code in that test.
const TGrupoMotivos kVotorantimMotivos[] = {
    {{T::toRetornoInstrucaoRejeitada}, kVotorantimMotivosInstrucaoRejeitada},
    {{T::toRetornoRegistroRecusado}, kVotorantimMotivosRegistroRecusado},
};

// The last `n` characters of a text, zero-filled to `n`.
std::string UltimosVotorantim(std::string_view texto, std::size_t n) {
  // Text longer than n loses its leading characters, and shorter text gains zeros: "1000012345"
  // cut to 9 gives "000012345", and "123" taken to 5 gives "00123". Empty text becomes n zeros.
  return ZerosAEsquerda(texto.size() > n ? texto.substr(texto.size() - n) : texto, static_cast<int>(n));
}

// Code 18 confirms the instruction to change the days to write-off, 24 the change itself.
constexpr TLinhaOcorrencia kEscritasVotorantim[] = {
    {24, TTipoOcorrencia::toRetornoConfAlteracaoDiasBaixaAutomatica, ""},
    {18, TTipoOcorrencia::toRetornoConfInstrucaoAlteracaoDiasBaixaAutomatica, ""}};
// Both layouts are given the same tables, so a change to an occurrence row reaches the two of them
// at once.
constexpr TOcorrenciasRetorno kRetornoVotorantim{
    .c240 = {.tabelas = {kVotorantimOcorrencias}, .escritas = kEscritasVotorantim},
    .c400 = {.tabelas = {kVotorantimOcorrencias}, .escritas = kEscritasVotorantim}};

// The width of 3 agrees with the three-digit keys of both reason tables above.
constexpr TMotivosRetorno kMotivosRetornoVotorantim{
    .grupos = kVotorantimMotivos,
    .larguraOutros = 3,
    .soDosGrupos = true};

// The fields of the detail record only Votorantim's layout says.
enum class CampoVotorantim { Movimento, Agencia, Especie, InscricaoSacado, Endereco };
// Makes the enumerator usable as the fifth value of a column row. CampoDetalhe400 turns that int
// back into the enumerator, so the two sides must know the same members.
constexpr int operator+(CampoVotorantim c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// The detail record of Votorantim's CNAB 400 remittance.
constexpr TColunaDetalhe400 kDetalheVotorantim[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 3, D::InscricaoCedente},
    {4, 17, D::CNPJCPFCedente, F::Zeros},
    {18, 19, D::Constante, F::Texto, "00"},
    {20, 29, D::Convenio, F::Zeros},
    {30, 37, D::Brancos},
    // The company's identification of the title, which the return hands back: its seu número (the document
    // number of a title without one).
    {38, 62, D::SeuNumeroOuDocumento, F::Direita},
    {63, 72, D::NossoNumero, F::Zeros},
    {73, 75, D::Carteira, F::Zeros},
    {76, 77, D::DoBanco, F::Numero, "Código de movimento", +CampoVotorantim::Movimento},
    {78, 87, D::NumeroDocumento, F::Zeros},
    {88, 93, D::Vencimento},
    {94, 106, D::ValorDocumento},
    {107, 109, D::Constante, F::Texto, "655"},
    {110, 114, D::DoBanco, F::Zeros, {}, +CampoVotorantim::Agencia},
    {115, 116, D::DoBanco, F::Texto, {}, +CampoVotorantim::Especie},
    {117, 117, D::Aceite},
    {118, 123, D::DataDocumento},
    {124, 125, D::Instrucao1, F::Zeros},
    {126, 127, D::Instrucao2, F::Zeros},
    {128, 137, D::Brancos},
    {138, 150, D::ValorMoraJuros},
    {151, 156, D::DataDescontoTitulo},
    {157, 169, D::ValorDesconto},
    {170, 182, D::ValorIOF},
    {183, 195, D::ValorAbatimento},
    {196, 197, D::DoBanco, F::Texto, {}, +CampoVotorantim::InscricaoSacado},
    {198, 211, D::SacadoCNPJCPF, F::Zeros},
    {212, 251, D::SacadoNome},
    {252, 288, D::DoBanco, F::Abreviado, "Endereço do pagador", +CampoVotorantim::Endereco},
    {289, 291, D::Brancos},
    {292, 303, D::SacadoBairro},
    {304, 311, D::SacadoCEP},
    {312, 326, D::SacadoCidade},
    {327, 328, D::SacadoUF},
    {329, 368, D::AvalistaNome},
    {369, 374, D::Vencimento},
    {375, 376, D::DiasDeProtesto},
    {377, 377, D::Constante, F::Texto, "0"},
    {378, 394, D::Brancos},
    {395, 400, D::Sequencia},
};

using R = TCampoRetorno400;

// The detail of Votorantim's CNAB 400 return.
constexpr TColunaRetorno400 kRetorno400Votorantim[] = {
    {38, 62, R::SeuNumero},           {63, 72, R::NossoNumero},          {99, 100, R::Carteira},
    {101, 102, R::Ocorrencia},        {111, 116, R::DataOcorrencia},     {117, 126, R::NumeroDocumento},
    {147, 152, R::Vencimento},        {153, 165, R::ValorDocumento},     {176, 188, R::ValorDespesaCobranca},
    {189, 201, R::ValorOutrasDespesas}, {215, 227, R::ValorIOF},         {228, 240, R::ValorAbatimento},
    {241, 253, R::ValorDesconto},     {254, 266, R::ValorPago},          {267, 279, R::ValorMoraJuros},
    {280, 292, R::ValorOutrosCreditos}, {296, 301, R::DataCredito},
};

}  // namespace

namespace {
// Votorantim's header gives the bank's name twenty columns, the date after it.
constexpr TDesvioLeiaute kDesviosVotorantim[] = {
    {400, 'H', "Data da Gravação do Arquivo", 100, 105, "Banco Votorantim, Layout CNAB 400, Registro Header: nome do banco (080-099), data de gravação (100-105)"},
};
}  // namespace

TBancoVotorantim::TBancoVotorantim(TBancoBoleto& owner) : TBancoClass(owner) {
  // The deviation declared for the header, a date in columns 100-105, has to match where
  // GerarRegistroHeader400 writes it and LerHeaderRetorno400 reads it.
  DesviosLeiaute = kDesviosVotorantim;
  // One chained assignment refuses CNAB 240 both for writing and for reading, with the message set
  // just below.
  LayoutsRecusados.remessa240 = LayoutsRecusados.retorno240 = true;
  MensagemLayoutRecusado = "CNAB 240 não implementado.";
  MotivosDoRetorno = &kMotivosRetornoVotorantim;
  OcorrenciasRetorno = &kRetornoVotorantim;
  Digito = 6;
  Nome = "Banco Votorantim";
  Numero = 655;
  TamanhoAgencia = 5;
  TamanhoConta = 10;
  TamanhoCarteira = 1;
  // Ten digits fill columns 63-72 of the remittance, and the check digit is computed over the
  // whole number, whereas the barcode and the printed field keep the last nine.
  TamanhoMaximoNossoNum = 10;
  LayoutVersaoArquivo = 87;
  LayoutVersaoLote = 45;
  ColunasDetalhe400 = kDetalheVotorantim;
  ColunasRetorno400 = kRetorno400Votorantim;
}

// The calculator is used through a reference, so what is set on it stays there after the call.
// That is why the family is configured before the number is given and the calculation run.
std::string TBancoVotorantim::CalcularDigitoVerificador(const TTitulo& titulo) {
  TCalcDigito& m = Modulo();
  ConfiguraFamilia(m, TFamiliaDigito::D);
  m.Documento = titulo.NossoNumero();
  m.Calcular();
  // Reads the result that Calcular left in the calculator; the family named here has to be the one
  // it was configured with.
  return DigitoDaFamilia(m, TFamiliaDigito::D);
}

// Builds the 25 positions the barcode reserves for the bank: 10 of convênio, "500", 10 of nosso
// número and "00". Convênio 1234567 with number 12345 gives 0001234567, 500, 0000012345 and 00.
std::string TBancoVotorantim::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  // The number is first cut to nine digits and then padded to ten, so its block always begins with
  // a zero, even for a ten-digit nosso número.
  return ZerosAEsquerda(Cedente().Convenio, 10) + "500" + ZerosAEsquerda(UltimosVotorantim(titulo.NossoNumero(), 9), 10) +
         "00";
}

// Uses the same cut as the free field, so that the number printed on the slip agrees with the one
// in the barcode. The check digit is not part of this text.
std::string TBancoVotorantim::MontarCampoNossoNumero(const TTitulo& titulo) {
  return UltimosVotorantim(titulo.NossoNumero(), 9);
}

// Depends on the Cedente alone, so the title is ignored. Agency 12 and account 34567 with digit 8
// give "00012 / 000345678"; an empty account digit is shown as zero.
std::string TBancoVotorantim::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  return UltimosVotorantim(c.Agencia(), 5) + " / " + ZerosAEsquerda(c.Conta(), 8) + ZerosAEsquerda(c.ContaDigito, 1);
}

// Reading back can change the type: toRemessaProrrogarVencimento is written as 6, which returns as
// toRemessaAlterarVencimento, and toRemessaAlteracaoValorNominal is written as 7, which returns as
// toRemessaAlterarExclusivoCliente.
TTipoOcorrencia TBancoVotorantim::CodOcorrenciaToTipoRemessa(int codigo) const {
  for (const auto& l : kVotorantimCodigosRemessa)
    if (l.codigo == codigo) return l.tipo;
  // Code 1, which CampoDetalhe400 writes when a type has no row, isn't in the table either and
  // ends here, as does an unknown code.
  return T::toRemessaRegistrar;
}

void TBancoVotorantim::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  // The number is kept in the object as well as written to the header.
  FNumeroRemessa = NumeroRemessa;
  TRegistroCNAB r(400);
  // The fields run from column 1 to 400 without a gap, so widening one means moving its
  // neighbours. The bank's name is a literal of exactly twenty characters, independent of Nome.
  // The remittance number has three columns, which hold up to 999, and the fixed sequence 000001
  // requires this to be the first record.
  r.Constante(1, 11, "01REMESSA01")
      .Texto(12, 26, "COBRANCA")
      .Brancos(27, 46)
      .Abreviado(47, 76, Cedente().Nome, "Nome do beneficiário")
      .Constante(77, 79, "655")
      .Constante(80, 99, "BANCO VOTORANTIM S/A")
      .Data(100, 105, Date::Hoje(), "ddmmyy")
      .Brancos(106, 389)
      .Constante(390, 391, "CL")
      .Numero(392, 394, NumeroRemessa, "NumeroRemessa")
      .Constante(395, 400, "000001");
  ARemessa.push_back(r.Linha());
}

// Fills the D::DoBanco columns of kDetalheVotorantim. The values are returned unpadded where the
// row's own form, such as F::Numero or F::Zeros, governs the width; an id without a case gives
// empty text.
std::string TBancoVotorantim::CampoDetalhe400(int campo, const TTitulo& titulo) {
  const TCedente& c = Cedente();
  const TSacado& s = titulo.Sacado;
  switch (static_cast<CampoVotorantim>(campo)) {
    case CampoVotorantim::Movimento: {
      int movimento = 1;
      // Starting from 1 makes registration the default: a type with no row is sent as an entry,
      // not refused. toRemessaBaixar, for instance, replaces it with 2.
      for (const auto& l : kVotorantimRemessa)
        if (l.tipo == titulo.OcorrenciaOriginal.Tipo) movimento = l.codigo;
      return std::to_string(movimento);
    }
    case CampoVotorantim::Agencia: return UltimosVotorantim(c.Agencia(), 5);
    case CampoVotorantim::Especie: {
      const std::string_view especie = Apara(titulo.EspecieDoc);
      // "DS" and "CC" have codes of their own and any other kind, an empty one included, goes as
      // "01". LerDetalheRetorno400 reads 01 back as "DM", so a kind outside these three doesn't
      // survive the round trip.
      return especie == "DS" ? "08" : especie == "CC" ? "31" : "01";
    }
    case CampoVotorantim::InscricaoSacado:
      // A payer that is neither a person nor a company is sent as "03".
      return s.Pessoa == TPessoaBoleto::pFisica ? "01" : s.Pessoa == TPessoaBoleto::pJuridica ? "02" : "03";
    // Street and number share one field of 37 columns, 252-288, whose row asks for abbreviation.
    // Without a number the text just ends in the joining space.
    case CampoVotorantim::Endereco: return std::string(Apara(s.Logradouro)) + " " + std::string(Apara(s.Numero));
  }
  return {};
}

// The first detail line is needed besides the header because the beneficiary's registration type
// and number are read from it.
void TBancoVotorantim::LerHeaderRetorno400(std::string_view header, std::string_view detalhe) {
  TMotorBoleto& b = Componente();
  const std::string codigo(Apara(TextoColuna(header, 27, 36)));
  TCedente& c = Cedente();
  // The configured code is padded to ten digits before comparing, so 12345 matches "0000012345" in
  // columns 27-36. The test comes before the assignments below, so a file of another beneficiary
  // changes nothing. With LeCedenteRetorno on, the code isn't compared.
  if (!b.LeCedenteRetorno && codigo != ZerosAEsquerda(c.CodigoCedente, 10))
    throw EBoletoException("Código do Cedente do arquivo inválido " + codigo);
  b.DataArquivo = DataColuna(header, 100, 105);
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 395, 400));
  // This is set whether or not LeCedenteRetorno is on; 1 means a person and any other value a
  // company.
  c.TipoInscricao = NumeroColuna(detalhe, 2, 3) == 1 ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  if (b.LeCedenteRetorno) {
    // An EBoletoException raised for the registration number is dropped here, so it doesn't stop
    // the reading of the rest of the file.
    try {
      c.SetCNPJCPF(Coluna(detalhe, 4, 17));
    } catch (const EBoletoException&) {
    }
  }
}

// Relies on t.OcorrenciaOriginal.Tipo being filled already, since the wording of each reason
// depends on it; columns 101-102 are read again here just to decide whether to look for reasons.
void TBancoVotorantim::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  const int ocorrencia = static_cast<int>(NumeroColuna(linha, 101, 102));
  if (ocorrencia == 3 || ocorrencia == 16) {
    // Four two-digit reasons stand in columns 367-374. With "36004100" there, 36 and 41 are taken
    // and the two "00" slots passed over; an empty slot doesn't end the search, so a later reason
    // is still found.
    for (int de = 367; de <= 373; de += 2) {
      const std::string motivo(Coluna(linha, de, de + 1));
      if (motivo == "00") continue;
      // Code and description are added in the same pass, so the same index in both lists refers to
      // the same reason.
      t.MotivoRejeicaoComando.push_back(motivo);
      // 36 under a rejected instruction finds row "036". A pair that can't be read as a number is
      // described as reason 0, while its raw text stays in the list of codes.
      t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(
          t.OcorrenciaOriginal.Tipo, static_cast<int>(NumeroDoTexto(motivo).value_or(0))));
    }
  }
  const auto especie = NumeroColuna(linha, 174, 175);
  // Turns the codes written by CampoDetalhe400 back into kinds: 1 is "DM", 8 is "DS" and 31 is
  // "CC". Any other value keeps the two characters from the file, so 12 stays "12".
  t.EspecieDoc = especie == 1 ? "DM" : especie == 8 ? "DS" : especie == 31 ? "CC" : std::string(Coluna(linha, 174, 175));
}

}  // namespace qv::boleto
