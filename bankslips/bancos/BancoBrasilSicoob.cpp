/*
 * Writes and reads CNAB 240 files for titles that Banco do Brasil collects as Sicoob's
 * correspondent, and composes the slip's printed fields and barcode. The constructor hands column
 * tables to the shared bank class, and fields those tables cannot express come back through
 * CampoDetalhe400 and CampoHeader240. A title passes PreparaSegmentos240 first, so its species is
 * already a layout code and its protest days are known to fit when segments P and Q are written.
 * On the return side the header is matched to the correspondent's number, then segments fill the
 * titles and the occurrence and reason tables give their texts.
 */
#include "bankslips/bancos/BancoBrasilSicoob.h"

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

namespace qv::boleto {

namespace {

using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;
using T = TTipoOcorrencia;

constexpr std::string_view kFormatoDataSbb = "ddmmyyyy";

// The table serves both directions: MovimentoSegmentos240 goes from kind to code and
// CodOcorrenciaToTipoRemessa from code to kind. Each pair added here therefore changes what is
// written and what is read.
constexpr auto kMovimentosSbb = MovimentosComuns(
    {
        {7, T::toRemessaConcederDesconto},
        {8, T::toRemessaCancelarDesconto},
        {10, T::toRemessaCancelarInstrucaoProtestoBaixa},
        {31, T::toRemessaOutrasOcorrencias},
    });

// Keys are the species as the title carries them, values the two digits for columns 59-60 of
// segment P. No value is also a key, so a species already turned into its code is not translated
// again.
constexpr TLinhaEspecie kEspeciesSbb[] = {{"DM", "02"}, {"LC", "07"}, {"RC", "17"}, {"NP", "12"},
                                       {"NS", "20"}, {"ND", "19"}, {"DS", "04"}};

// Codes read into kinds; the kinds written back add the rows after them.
constexpr auto kOcorrenciasSbb = OcorrenciasComuns240(
    {5, 6, 7, 12, 13, 15, 31, 96, 97, 98},
    {
        {2, T::toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título"},
        {3, T::toRetornoComandoRecusado, "03-Comando recusado"},
        {9, T::toRetornoBaixado, "09-Baixa de Título"},
        {10, T::toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
        {11, T::toRetornoTituloEmSer, "11-Títulos em Ser"},
        {14, T::toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Título"},
        {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de recebimento de instruções para protesto"},
        {21, T::toRetornoRecebimentoInstrucaoAlterarNomeSacado, "21-Alteração do Nome do Sacado"},
        {22, T::toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "22-Alteração do Endereço do Sacado"},
        {23, T::toRetornoEncaminhadoACartorio, "23-Indicação de encaminhamento a cartório"},
        {24, T::toRetornoProtestoSustado, "24-Sustar Protesto"},
        {25, T::toRetornoJurosDispensados, "25-Dispensar Juros"},
        {28, T::toRetornoManutencaoTituloVencido, "28-Manutenção de título vencido"},
    });
// None of these codes is in the reading rows listed above; they only give a kind its code and text
// when going the other way.
constexpr TLinhaOcorrencia kTiposEscritosSbb[] = {
    {41, T::toRetornoAcertoControleParticipante, "41-Alteração do número do controle do participante (25 posições)"},
    {20, T::toRetornoDebitoEmConta, "20-Débito em Conta"},
    {32, T::toRetornoDescontoCancelado, "32-Não conceder desconto"},
    {72, T::toRetornoTipoCobrancaAlterado, "72-Alteração de tipo de cobrança"},
    {46, T::toRetornoTituloPagoEmCheque, "46-Título pago com cheque, aguardando compensação"},
};

// The bank's own words for rejection reasons; the others take the FEBRABAN words in the same form.
constexpr TMotivoFebraban kRecusasPropriasSbb[] = {
    {1, "01 – Código do banco inválido"},
    {2, "02 – Código do registro detalhe inválido"},
    {3, "03 – Código do segmento inválido"},
    {60, "60 – Movimento para título não cadastrado"},
    {67, "67 – Dados para débito incompatível com a identificação da emissão do bloqueto"},
    {88, "88 – Arquivo em duplicidade"},
    {99, "99 – Contrato inexistente"},
};
// Keys carry no leading zero because they are compared with std::to_string of the code: the key
// for reason zero is "0" although its text begins with "00".
constexpr TLinhaMotivo kBaixasSbb[] = {
    {"0", "00-Solicitada pelo cliente"}, {"15", "15-Protestado"}, {"90", "90-Baixa automática"}};
constexpr TLinhaMotivo kLiquidacoesSbb[] = {{"1", "01-Liquidação normal"}, {"9", "09-Liquidação em cartório"}};

// Looks a code up in one flat list through the shared reason search, which expects lists grouped
// by occurrence kind. The list is wrapped in a single group under toTipoOcorrenciaNenhum and
// searched with that same kind, so the group matches whatever the real occurrence is. For
// kBaixasSbb, code 15 becomes "15" and gives "15-Protestado"; code 2 has no row and gives an empty
// text.
std::string DaTabelaSbb(std::span<const TLinhaMotivo> tabela, int codigo) {
  const TGrupoMotivos grupo[] = {{{T::toTipoOcorrenciaNenhum}, tabela}};
  return std::string(TextoMotivo(grupo, T::toTipoOcorrenciaNenhum, std::to_string(codigo)).value_or(""));
}

// CNAB 240 and CNAB 400 share the same tables here, so a row added for one layout also changes the
// other.
constexpr TOcorrenciasRetorno kRetornoBrasilSicoob{
    .c240 = {.tabelas = {kOcorrenciasSbb}, .escritas = kTiposEscritosSbb},
    .c400 = {.tabelas = {kOcorrenciasSbb}, .escritas = kTiposEscritosSbb},
    .textoPeloTipo = true};

}  // namespace

namespace {

using R = TCampoRetorno400;

// The correspondent's segment T, one column to the right of FEBRABAN's from the wallet at 58-59 on.
constexpr TColunaRetorno400 kSegmentoT240Sbb[] = {
    {106, 130, R::SeuNumero},        {60, 74, R::NumeroDocumento}, {58, 59, R::Carteira},
    {75, 82, R::Vencimento},         {83, 97, R::ValorDocumento},  {200, 214, R::ValorDespesaCobranca},
    {16, 17, R::Ocorrencia},
};

// The fields of its CNAB 240 segments no column kind says.
enum class CampoSbb240 {
  // Numbers carried by the DoBanco columns of segments P and Q and sent back to CampoDetalhe400. A
  // new one needs both a column that names it and a case in that switch, otherwise the column
  // receives an empty text.
  NossoNumero = 1, CodigoCobranca, ValorCobranca, Protesto, DiasProtesto, TipoSacado, Endereco, TipoAvalista,
  DocumentoAvalista
};
// A scoped enum does not convert to int by itself; this keeps the column rows short and still
// constant expressions.
constexpr int operator+(CampoSbb240 c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;
// Segments P and Q of Banco do Brasil's correspondent layout: the payer's texts right-aligned.
constexpr TColunaDetalhe400 kSegmentoPSbb[] = {
    {18, 40, D::Brancos},
    {41, 57, D::DoBanco, F::Zeros, {}, +CampoSbb240::NossoNumero},
    {58, 58, D::Constante, F::Texto, "9"},
    {59, 60, D::EspecieDada},
    {61, 61, D::Constante, F::Texto, "2"},
    {62, 62, D::Brancos},
    {63, 77, D::SeuNumero, F::Direita},
    {78, 85, D::Vencimento},
    {86, 100, D::ValorDocumento},
    {101, 106, D::Constante, F::Texto, "000000"},
    {107, 107, D::Aceite},
    {108, 109, D::Brancos},
    {110, 117, D::DataDocumento},
    {118, 118, D::DoBanco, F::Texto, {}, +CampoSbb240::CodigoCobranca},
    {119, 133, D::DoBanco, F::Numero, "Valor de juros ou multa", +CampoSbb240::ValorCobranca},
    {134, 142, D::Constante, F::Texto, "000000000"},
    {143, 150, D::DataDesconto},
    {151, 165, D::ValorDescontoOuZero},
    {166, 180, D::Brancos},
    {181, 195, D::ValorAbatimento},
    {196, 220, D::NumeroDocumento, F::Direita},
    {221, 221, D::DoBanco, F::Texto, {}, +CampoSbb240::Protesto},
    {222, 223, D::DoBanco, F::Numero, "DiasDeProtesto", +CampoSbb240::DiasProtesto},
    {224, 229, D::Constante, F::Texto, "000009"},
    {230, 240, D::Zeros},
};
// The CEP fills its eight digits: the layout has no other width.
constexpr TColunaDetalhe400 kSegmentoQSbb[] = {
    {18, 19, D::DoBanco, F::Texto, {}, +CampoSbb240::TipoSacado},
    {20, 33, D::SacadoCNPJCPF, F::Zeros},
    {34, 73, D::SacadoNome, F::Direita},
    {74, 113, D::DoBanco, F::AbreviadoDireita, "Endereço do pagador", +CampoSbb240::Endereco},
    {114, 128, D::SacadoBairro, F::Direita},
    {129, 136, D::SacadoCEPDigitos, F::Zeros},
    {137, 151, D::SacadoCidade, F::Direita},
    {152, 153, D::SacadoUF, F::Direita},
    {154, 155, D::DoBanco, F::Texto, {}, +CampoSbb240::TipoAvalista},
    {156, 169, D::DoBanco, F::Texto, {}, +CampoSbb240::DocumentoAvalista},
    {170, 209, D::AvalistaNome},
    {210, 240, D::Brancos},
};
// Two segments a title is also what ContagemTrailer240 counts on with its factor of 2. Adding or
// dropping one here means changing that count as well.
constexpr TSegmento240 kSegmentosSbb[] = {{'P', kSegmentoPSbb}, {'Q', kSegmentoQSbb}};

// The layout's one header and one trailer record; the agency fills its four digits, the layout has no other
// width.
constexpr TColunaHeader240 kHeaderSbb[] = {
    {1, 3, TDadoHeader240::Constante, TFormaColuna::Texto, "756"},
    {4, 16, TDadoHeader240::Constante, TFormaColuna::Texto, "00001R0000000"},
    {17, 18, TDadoHeader240::Brancos},
    {19, 22, TDadoHeader240::AgenciaSoDigitos, TFormaColuna::Zeros},
    {23, 29, TDadoHeader240::CodigoTransmissao, TFormaColuna::Zeros},
    {30, 40, TDadoHeader240::DoBanco, TFormaColuna::Zeros},
    {41, 70, TDadoHeader240::Brancos},
    {71, 100, TDadoHeader240::NomeCedente},
    {101, 180, TDadoHeader240::Brancos},
    {181, 188, TDadoHeader240::NumeroRemessa},
    {189, 196, TDadoHeader240::DataArquivo},
    {197, 207, TDadoHeader240::Zeros},
    {208, 240, TDadoHeader240::Brancos},
};
// The record count and the value total come from ContagemTrailer240. The columns run from 1 to 240
// without a gap, so widening one means moving those after it.
constexpr TColunaTrailer240 kTrailerSbb[] = {
    {1, 8, TDadoTrailer240::Constante, "00000005"},
    {9, 17, TDadoTrailer240::Brancos},
    {18, 23, TDadoTrailer240::RegistrosLote},
    {24, 40, TDadoTrailer240::ValorLote},
    {41, 46, TDadoTrailer240::Constante, "000000"},
    {47, 240, TDadoTrailer240::Brancos},
};

// The days to the protest; one that does not fit its two digits is refused, naming the title.
int DiasProtestoSbb(const TTitulo& titulo, std::string_view id) {
  // Counts calendar days from the due date; a title without a protest date gives 0. Due on the
  // 10th with protest on the 15th gives 5, and protest on the due date itself gives 0, the same as
  // no protest at all.
  const int dias = titulo.DataProtesto().IsZero() ? 0 : titulo.DataProtesto().Serial() - titulo.Vencimento().Serial();
  // The field has two digits, so 99 is the last count accepted and 100 is refused. A negative
  // count means that the protest date precedes the due date.
  if (dias > 99 || dias < 0)
    throw EBoletoException("DiasDeProtesto não cabe em 2 dígitos no título " + std::string(id) + ": " +
                               std::to_string(dias) + " dias");
  return dias;
}

}  // namespace

namespace {
// The correspondent's layout of its own: one header and one trailer, segments without bank nor lot, its own columns.
constexpr TDesvioLeiaute kDesviosSbb[] = {
    {240, 'P', "Código do Juros de Mora", 118, 118, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob, Segmento P: 118 é o código de cobrança, 1 sem encargos, 2 juros, 3 multa", "valor 2; isento 1"},
    {240, '0', "Registro", 0, 0, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob: um registro header e um trailer, segmentos P e Q sem banco nem lote"},
    {240, '9', "Registro", 0, 0, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob: um registro header e um trailer, segmentos P e Q sem banco nem lote"},
    {240, '1', "Lote de Serviço", 0, 0, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob: um registro header e um trailer, segmentos P e Q sem banco nem lote"},
    {240, '1', "Tipo de Serviço", 0, 0, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob: um registro header e um trailer, segmentos P e Q sem banco nem lote"},
    {240, '1', "Tipo de Inscrição da Empresa", 0, 0, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob: um registro header e um trailer, segmentos P e Q sem banco nem lote"},
    {240, '1', "Número de Inscrição da Empresa", 0, 0, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob: um registro header e um trailer, segmentos P e Q sem banco nem lote"},
    {240, 'P', "Código do Banco na Compensação", 0, 0, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob: um registro header e um trailer, segmentos P e Q sem banco nem lote"},
    {240, 'P', "Lote de Serviço", 0, 0, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob: um registro header e um trailer, segmentos P e Q sem banco nem lote"},
    {240, 'Q', "Código do Banco na Compensação", 0, 0, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob: um registro header e um trailer, segmentos P e Q sem banco nem lote"},
    {240, 'Q', "Lote de Serviço", 0, 0, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob: um registro header e um trailer, segmentos P e Q sem banco nem lote"},
    {240, '5', "Código do Banco na Compensação", 0, 0, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob: um registro header e um trailer, segmentos P e Q sem banco nem lote"},
    {240, '5', "Lote de Serviço", 0, 0, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob: um registro header e um trailer, segmentos P e Q sem banco nem lote"},
    {240, 'P', "Identificação do Título na Empresa", 63, 77, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob, Segmento P: seu número (063-077), aceite (107), número do documento (196-220)"},
    {240, 'P', "Identific. de Título Aceito/Não Aceito", 107, 107, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob, Segmento P: seu número (063-077), aceite (107), número do documento (196-220)"},
    {240, 'Q', "Tipo de Inscrição do Pagador", 0, 0, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob, Segmento Q: tipos de inscrição de dois dígitos (018-019, 154-155), textos do pagador alinhados à direita"},
    {240, 'Q', "Número de Inscrição do Pagador", 20, 33, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob, Segmento Q: tipos de inscrição de dois dígitos (018-019, 154-155), textos do pagador alinhados à direita"},
    {240, 'Q', "Nome do Pagador", 34, 73, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob, Segmento Q: tipos de inscrição de dois dígitos (018-019, 154-155), textos do pagador alinhados à direita", "direita"},
    {240, 'Q', "Tipo de Inscrição do Sacador/Avalista", 0, 0, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob, Segmento Q: tipos de inscrição de dois dígitos (018-019, 154-155), textos do pagador alinhados à direita"},
    {240, 'Q', "Número de Inscrição do Sacador/Avalista", 156, 169, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob, Segmento Q: tipos de inscrição de dois dígitos (018-019, 154-155), textos do pagador alinhados à direita"},
    {240, 'P', "Valor do IOF a ser Recolhido", 0, 0, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob, Segmento P 166-180: brancos"},
    {240, 'T', "Número do Documento de Cobrança", 60, 74, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob, Segmento T (retorno): uma coluna à direita do FEBRABAN da carteira (058-059) em diante"},
    {240, 'T', "Data do Vencimento do Título", 75, 82, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob, Segmento T (retorno): uma coluna à direita do FEBRABAN da carteira (058-059) em diante"},
    {240, 'T', "Valor Nominal do Título", 83, 97, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob, Segmento T (retorno): uma coluna à direita do FEBRABAN da carteira (058-059) em diante"},
    {240, 'T', "Valor da Tarifa / Custas", 200, 214, "Banco do Brasil, Leiaute CNAB 240 do correspondente Sicoob, Segmento T (retorno): uma coluna à direita do FEBRABAN da carteira (058-059) em diante"},
};
}  // namespace

// Sets what the shared class reads to drive this layout. The tables are constants with static
// storage, so pointing at them from the bank object stays valid for the whole run.
TBancoBrasilSICOOB::TBancoBrasilSICOOB(TBancoBoleto& owner) : TBancoClass(owner) {
  DesviosLeiaute = kDesviosSbb;
  SegmentosRemessa240 = kSegmentosSbb;
  // This file has one header and one trailer. The header sits in the file's slot and the trailer
  // in the batch's slot, and the two others are emptied so that no second header or trailer record
  // is described.
  ColunasHeaderArquivo240 = kHeaderSbb;
  ColunasHeaderLote240 = {};
  ColunasTrailerLote240 = kTrailerSbb;
  ColunasTrailerArquivo240 = {};
  InicioSegmentos240 = "00000003";
  // Segment T needs the shifted table of this correspondent, while segment U keeps FEBRABAN's
  // columns.
  ColunasSegmentoT240 = kSegmentoT240Sbb;
  ColunasSegmentoU240 = kSegmentoU240Febraban;
  // Unlike the remittance, the return brings batch data: LerHeaderRetorno240 takes the
  // beneficiary's document and its type from the batch line.
  LoteRetorno240 = true;
  // The same width LerSegmentoT240 reads, columns 38 to 57.
  TamanhoNossoNumeroRetorno240 = 20;
  OcorrenciasRetorno = &kRetornoBrasilSicoob;
  Digito = 9;
  Nome = "Banco do Brasil";
  // Two bank numbers are in play. This one goes into the barcode, while NumeroCorrespondente, 756,
  // is the one that opens the remittance header and by which a return file is recognised.
  Numero = 1;
  // Seven digits of the title after ten of the agreement make the seventeen that segment P holds
  // at 41-57.
  TamanhoMaximoNossoNum = 7;
  TamanhoConta = 8;
  TamanhoAgencia = 4;
  TamanhoCarteira = 2;
  NumeroCorrespondente = 756;
}

// The agreement is filled to ten digits and the title's number follows as it stands: agreement
// 1234567 and number 0000012 give 00012345670000012. The check digit, the printed field and
// segment P all take this text, so they change together. The barcode composes its own.
std::string TBancoBrasilSICOOB::MontarNossoNumeroConvenio(const TTitulo& titulo) const {
  return ZerosAEsquerda(Cedente().Convenio, 10) + titulo.NossoNumero();
}

// The digit covers the agreement as well as the title's number, so the same number under another
// agreement may get another digit.
std::string TBancoBrasilSICOOB::CalcularDigitoVerificador(const TTitulo& titulo) {
  return CalculaDigito(MontarNossoNumeroConvenio(titulo), TFamiliaDigito::E0);
}

// The number is printed without its check digit.
std::string TBancoBrasilSICOOB::MontarCampoNossoNumero(const TTitulo& titulo) {
  return MontarNossoNumeroConvenio(titulo);
}

// Gives agency, digit, "/", account in eight digits, and digit: agency 1234-5 with account 12345-6
// prints 1234-5/00012345-6. The account goes through a number, which drops its own leading zeros
// before the field is filled again; a text that yields no number counts as 0.
std::string TBancoBrasilSICOOB::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  return c.Agencia() + "-" + c.AgenciaDigito + "/" +
         ZerosNoCampo(std::to_string(NumeroDoTexto(c.Conta()).value_or(0)), 8, "Conta") + "-" + c.ContaDigito;
}

// The free field is six zeros, the agreement, the title's number and two characters of wallet: 6 +
// 17 + 2 = 25. The agreement is not filled with zeros here, so a number of seven digits needs an
// agreement of ten.
std::string TBancoBrasilSICOOB::MontarCodigoBarras(const TTitulo& titulo) {
  std::string carteira = titulo.Carteira();
  carteira.resize(2, '0');
  // An agreement and number that are not seventeen digits together give no 25-digit free field: the shared
  // rule refuses the slip with the title's name.
  const std::string campo = "000000" + Cedente().Convenio + titulo.NossoNumero() + carteira.substr(0, 2);
  // The namespace must be written out: inside the class the plain name finds this member first,
  // which hides the shared function, and the call would not compile.
  return qv::boleto::MontarCodigoBarras(Numero, titulo.Vencimento(), titulo.ValorDocumento(), campo,
                                        IdentificaTitulo(&titulo));
}

// The kind comes from the title's original occurrence, so that must be set before the segments are
// written.
std::string TBancoBrasilSICOOB::MovimentoSegmentos240(const TTitulo& titulo) const {
  return CodigoDoMovimento(kMovimentosSbb, titulo.OcorrenciaOriginal.Tipo);
}

// The species by the layout's codes; the protest's days checked before anything is written.
void TBancoBrasilSICOOB::PreparaSegmentos240(TTitulo& titulo) {
  // The title itself is changed: "DM" becomes "02" and stays so after the file is written. The
  // species is also passed as the value to fall back on, so one without a row keeps its text.
  titulo.EspecieDoc = CodigoDaEspecie(kEspeciesSbb, titulo.EspecieDoc, titulo.EspecieDoc);
  // The result is dropped on purpose; the call is made for its exception. CampoDetalhe400 computes
  // the days again when the columns are filled.
  DiasProtestoSbb(titulo, IdentificaTitulo(&titulo));
}

// Despite its name it answers for the CNAB 240 segments: the number is a CampoSbb240 taken from a
// DoBanco column of kSegmentoPSbb or kSegmentoQSbb. It returns the bare text, and the column's
// form and width then shape it.
std::string TBancoBrasilSICOOB::CampoDetalhe400(int campo, const TTitulo& titulo) {
  const TSacado& s = titulo.Sacado;
  const TSacadoAvalista& avalista = s.SacadoAvalista;
  // A fine goes in the interest's place, "3"; interest is "2"; neither, "1".
  const bool multa = titulo.PercentualMulta > 0;
  switch (static_cast<CampoSbb240>(campo)) {
    case CampoSbb240::NossoNumero: return MontarNossoNumeroConvenio(titulo);
    // The record has room for one charge, and the fine is tested first: a title with a 2% fine and
    // daily interest is written with "3", and its interest does not appear.
    case CampoSbb240::CodigoCobranca: return multa ? "3" : titulo.ValorMoraJuros <= 0 ? "1" : "2";
    case CampoSbb240::ValorCobranca:
      // Follows the same order of tests as CodigoCobranca, because a receiver reads the value by
      // that code. For a fine the amount is the percentage, put through the same conversion as
      // money. Change both cases together.
      return std::to_string(multa                         ? Centavos(Currency::FromDouble(titulo.PercentualMulta))
                            : titulo.ValorMoraJuros <= 0 ? 0
                                                         : Centavos(Currency::FromDouble(titulo.ValorMoraJuros)));
    // Zero days means no protest, so a protest date equal to the due date is also written as "0".
    case CampoSbb240::Protesto: return DiasProtestoSbb(titulo, IdentificaTitulo(&titulo)) == 0 ? "0" : "1";
    case CampoSbb240::DiasProtesto: return std::to_string(DiasProtestoSbb(titulo, IdentificaTitulo(&titulo)));
    // A payer has two outcomes, so whatever is not an individual is "02". The guarantor below has
    // a third, "09", for a person type that is neither.
    case CampoSbb240::TipoSacado: return s.Pessoa == TPessoaBoleto::pFisica ? "01" : "02";
    case CampoSbb240::Endereco: {
      // Joins the parts with commas, as in "Rua A, 10, Sala 2". The complement's comma is added
      // only when there is a complement; the one before the number is always there.
      std::string endereco = s.Logradouro + ", " + s.Numero;
      if (!s.Complemento.empty()) endereco += ", " + s.Complemento;
      return endereco;
    }
    case CampoSbb240::TipoAvalista:
      return avalista.Pessoa == TPessoaBoleto::pFisica ? "01" : avalista.Pessoa == TPessoaBoleto::pJuridica ? "02" : "09";
    case CampoSbb240::DocumentoAvalista: {
      std::string documento = avalista.CNPJCPF;
      documento.resize(std::max<std::size_t>(documento.size(), 14), '0');
      return documento;
    }
  }
  // Reached for a number that is not in CampoSbb240.
  return {};
}

// The account and its digit at 30-40 of the header.
std::string TBancoBrasilSICOOB::CampoHeader240(int) const {
  // The field number is ignored because the header has a single DoBanco column. Account 12.345
  // with digit 6 gives 123456, which the column fills with zeros to its eleven positions. A second
  // DoBanco column would receive this same text.
  return SoDigitos(Cedente().Conta()) + Cedente().ContaDigito;
}

// The records, two a title and the header and trailer; the face values of every title in the list.
TContagem240 TBancoBrasilSICOOB::ContagemTrailer240(const std::vector<std::string>& ARemessa) {
  Currency total;
  // The sum runs over the component's list, not over the lines written, so it relies on the list
  // holding the titles of this remittance.
  for (const auto& t : Componente().ListadeBoletos()) total += t->ValorDocumento();
  // The doubling gives the right count while the remittance holds one entry for the header and one
  // for each title with its two segments. Three titles make 4 entries and 8 records: six segments,
  // the header and the trailer still to come.
  return {2 * static_cast<std::int64_t>(ARemessa.size()), 0, total, 0};
}

// The reverse reading of the table that MovimentoSegmentos240 writes from.
TTipoOcorrencia TBancoBrasilSICOOB::CodOcorrenciaToTipoRemessa(int codigo) const {
  return TipoDoMovimento(kMovimentosSbb, codigo);
}

// Reason codes mean different things under different occurrences, so the kind chooses the list
// first: code 1 is an invalid bank code in a refusal and a normal payment in a settlement. A kind
// without a list gives an empty text.
std::string TBancoBrasilSICOOB::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const {
  if (tipo == T::toRetornoBaixado || tipo == T::toRetornoBaixaSolicitada) return DaTabelaSbb(kBaixasSbb, codigo);
  if (tipo == T::toRetornoComandoRecusado) {
    // Limits refusals to 1-67, 88 and 99. Codes between those, such as 70, give an empty text here
    // even if the shared FEBRABAN list has words for them.
    if (codigo < 1 || (codigo > 67 && codigo != 88 && codigo != 99)) return {};
    // The rows of kRecusasPropriasSbb are offered alongside the shared list, and the prefix style
    // makes the shared texts look like them, number, dash and words.
    return MotivoFebraban240(codigo, TPrefixoMotivo::TravessaoEspacado, kRecusasPropriasSbb).value_or("");
  }
  if (tipo == T::toRetornoLiquidado || tipo == T::toRetornoLiquidadoEmCartorio)
    return DaTabelaSbb(kLiquidacoesSbb, codigo);
  // Confirmed entries use Banco do Brasil's own list, so a change to that list shows here too.
  if (tipo == T::toRetornoRegistroConfirmado) return MotivoDaListaBB(TListaMotivosBB::ConfirmacaoEntrada240, codigo);
  return {};
}

bool TBancoBrasilSICOOB::RetornoDoBanco240(std::string_view header) const {
  // The comparison is with 756 and not with Numero, so a file that opens with 001 is not taken as
  // this correspondent's. The fallback of -1 can never equal it, which leaves out a header whose
  // first columns are no number.
  return NumeroColuna(header, 1, 3, -1) == NumeroCorrespondente;
}

void TBancoBrasilSICOOB::LerHeaderRetorno240(std::string_view header, std::string_view lote) {
  TMotorBoleto& b = Componente();
  b.DataArquivo = DataColuna(header, 189, 196);
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 158, 163));
  // The document comes from the batch line, since the file header of this layout is read only for
  // date, number and name.
  const std::string documento = SoDigitos(Coluna(lote, 136, 149));
  // Only the document is handed over for checking; the first two arguments stay empty. It comes
  // before the assignments below, so the beneficiary is still as configured when it is compared.
  ValidarDadosRetorno({}, {}, documento);
  TCedente& c = Cedente();
  c.Nome = std::string(Apara(TextoColuna(header, 71, 100)));
  AssumeCNPJCPF(documento);
  // Only type 1 makes an individual; another value counts as a company.
  c.TipoInscricao = NumeroColuna(lote, 134, 135) == 1 ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
}

// Takes only what kSegmentoT240Sbb leaves out: the bank's number for the title and the reasons.
// Kind, due date, amounts and document number have their columns in that table.
void TBancoBrasilSICOOB::LerSegmentoT240(std::string_view linha, TTitulo& t) {
  t.SetNossoNumero(Coluna(linha, 38, 57));
  // The reasons begin right after the fee at 200-214, one column later than in FEBRABAN's layout,
  // like the other fields from the wallet on.
  MotivosRetorno(t, linha, 215);
}

// Reads the line by the columns the constructor chose for segment U, so replacing that table
// changes what is read here.
void TBancoBrasilSICOOB::LerOutroSegmento240(std::string_view linha, TTitulo& t) {
  LeColunasRetorno(ColunasSegmentoU240, linha, t);
}

}  // namespace qv::boleto
