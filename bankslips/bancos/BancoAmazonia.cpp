/*
 * Describes a second bank to the engine, borrowing Banco do Brasil's return reader and reason
 * lists through TBancoRetorno400BB. Remittance goes out in CNAB 240 only: column tables say what
 * each position holds, and a column marked DoBanco comes back to CampoDetalhe400 for its text.
 * Wallet "001" and the length of the agreement decide the size and form of the nosso número, and
 * so also its printed form and the barcode. TamanhoMaximoNossoNum is shared state, read by the
 * digit, the barcode, the segment T reading and the file trailer. Occurrence lookups pick their
 * table by Layout240(), so the layout must be set before codes are translated.
 */
#include "bankslips/bancos/BancoAmazonia.h"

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
#include "platform/text/Inteiro.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

namespace qv::boleto {

namespace {

using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;
using T = TTipoOcorrencia;

// Eight characters, the width of the fine's date at 67 to 74 of segment R. The barcode uses a
// six-character date and the file name one that starts with the year, so this constant doesn't
// serve them.
constexpr std::string_view kFormatoDataAmz = "ddmmyyyy";

// Left-aligned and blank-filled to `largura`, a longer text keeping its first characters.
std::string BrancosAmz(std::string_view texto, int largura) {
  // The width counts bytes, not letters, so an accented letter in UTF-8 takes two places; the
  // callers pass numbers, where the two counts agree.
  std::string r(texto.substr(0, std::min(texto.size(), static_cast<std::size_t>(largura))));
  // After the cut above the text is never longer than the field, so this can only add blanks:
  // "123" in five places becomes "123" and two blanks.
  r.resize(static_cast<std::size_t>(largura), ' ');
  return r;
}

// The codes are this bank's own: "DM" is "02" here and "01" for Banco Alfa. PreparaSegmentos240
// applies the table to the title before the segments are written.
constexpr TLinhaEspecie kEspeciesAmz[] = {{"DM", "02"}, {"RC", "17"}, {"NP", "12"}, {"NS", "16"}, {"ND", "19"}, {"DS", "04"}};

// Banco do Brasil's CNAB 240 occurrences up to 50: the bank has no negativation.
std::span<const TLinhaOcorrencia> Ocorrencias240Amz() {
  // Built on the first call and kept for the life of the program. The lookups return pointers to
  // rows of this list, so it has to be static and must not change afterwards.
  static const std::vector<TLinhaOcorrencia> linhas = [] {
    std::vector<TLinhaOcorrencia> v;
    // Rows are copied in their original order, and the limit includes 50 itself. A code above it
    // is then unknown in this bank's 240 returns and falls to toRetornoOutrasOcorrencias.
    for (const TLinhaOcorrencia& l : Ocorrencias240BB())
      if (l.codigo <= 50) v.push_back(l);
    return v;
  }();
  return linhas;
}

// Code 97 reads as the kind it is written for, so its text and its kind agree.
constexpr auto kOcorrencias400Amz = OcorrenciasComuns240(
    {5, 6, 7, 12, 13, 15, 16, 31, 72, 96, 97, 98},
    {
        {2, T::toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título"},
        {3, T::toRetornoRegistroRecusado, "03-Comando recusado"},
        {8, T::toRetornoLiquidadoSaldoRestante, "08-Liquidação por Saldo"},
        {10, T::toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
        {11, T::toRetornoTituloEmSer, "11-Títulos em Ser"},
        {14, T::toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Título"},
        {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de recebimento de instruções para protesto"},
        {20, T::toRetornoDebitoEmConta, "20-Débito em Conta"},
        {21, T::toRetornoNomeSacadoAlterado, "21-Alteração do Nome do Sacado"},
        {22, T::toRetornoEnderecoSacadoAlterado, "22-Alteração do Endereço do Sacado"},
        {23, T::toRetornoEntradaEmCartorio, "23-Indicação de encaminhamento a cartório"},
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
        {44, T::toRetornoChequeDevolvido, "44-Título pago com cheque devolvido"},
        {46, T::toRetornoChequePendenteCompensacao, "46-Título pago com cheque, aguardando compensação"},
    });

bool UmAmz(TTipoOcorrencia tipo, std::initializer_list<TTipoOcorrencia> tipos) {
  return std::find(tipos.begin(), tipos.end(), tipo) != tipos.end();
}

}  // namespace

namespace {

using HAmz = TDadoHeader240;
using FAmz = TFormaColuna;

// Banco da Amazônia's file header: the agreement by its digits, the account zero-filled as stored, the name
// without accents, layout 090, the environment at 192-211.
constexpr TColunaHeader240 kHeaderArquivo240Amz[] = {
    {1, 3, HAmz::Banco},        {4, 7, HAmz::Constante, FAmz::Texto, "0000"}, {8, 8, HAmz::Constante, FAmz::Texto, "0"},
    {9, 17, HAmz::Brancos},     {18, 18, HAmz::TipoInscricao},         {19, 32, HAmz::CNPJCPF, FAmz::Zeros},
    {33, 52, HAmz::ConvenioSoDigitos}, {53, 57, HAmz::AgenciaSoDigitos, FAmz::Zeros},
    {58, 58, HAmz::AgenciaDigitoOuZero}, {59, 70, HAmz::Conta, FAmz::Zeros}, {71, 71, HAmz::ContaDigito, FAmz::Zeros},
    {72, 72, HAmz::Brancos},    {73, 102, HAmz::NomeCedente},
    {103, 132, HAmz::Texto, FAmz::Texto, "BANCO DA AMAZONIA"}, {133, 142, HAmz::Brancos},
    {143, 143, HAmz::Constante, FAmz::Texto, "1"}, {144, 151, HAmz::DataArquivo}, {152, 157, HAmz::Hora},
    {158, 163, HAmz::NumeroRemessa}, {164, 166, HAmz::Constante, FAmz::Texto, "090"},
    {167, 171, HAmz::Constante, FAmz::Texto, "00000"}, {172, 191, HAmz::Brancos}, {192, 211, HAmz::Ambiente},
    {212, 240, HAmz::Brancos},
};
// And its lot header, of layout 047.
constexpr TColunaHeader240 kHeaderLote240Amz[] = {
    {1, 3, HAmz::Banco},        {4, 7, HAmz::Constante, FAmz::Texto, "0001"}, {8, 8, HAmz::Constante, FAmz::Texto, "1"},
    {9, 9, HAmz::Constante, FAmz::Texto, "R"}, {10, 11, HAmz::Constante, FAmz::Texto, "01"}, {12, 13, HAmz::Brancos},
    {14, 16, HAmz::Constante, FAmz::Texto, "047"}, {17, 17, HAmz::Brancos}, {18, 18, HAmz::TipoInscricao},
    {19, 33, HAmz::CNPJCPF, FAmz::Zeros}, {34, 53, HAmz::ConvenioSoDigitos},
    {54, 58, HAmz::AgenciaSoDigitos, FAmz::Zeros}, {59, 59, HAmz::AgenciaDigitoOuZero},
    {60, 71, HAmz::Conta, FAmz::Zeros}, {72, 72, HAmz::ContaDigitoOuZero}, {73, 73, HAmz::Brancos},
    {74, 103, HAmz::NomeCedente}, {104, 183, HAmz::Brancos}, {184, 191, HAmz::NumeroRemessa},
    {192, 199, HAmz::DataArquivo}, {200, 207, HAmz::Zeros},           {208, 240, HAmz::Brancos},
};

// Banco da Amazônia's fields of its CNAB 240 segments no column kind says.
enum class CampoAmz {
  // Private numbers that link the segment tables to CampoDetalhe400, which casts the number back
  // to this type. They never reach the file. Counting starts at 1, so 0 matches none of the cases
  // there.
  NossoNumero = 1, Carteira, TipoDocumento, CodigoProtesto, CodigoBaixa, DataMulta
};
// Lets the tables write +CampoAmz::Carteira where the column wants an int, since an enum class
// doesn't convert by itself. Being constexpr, it can be used in tables built at compile time.
constexpr int operator+(CampoAmz c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;
// Its CNAB 240 segments P, Q (the payer's texts right-aligned and without accents, as the bank reads them) and R.
constexpr TColunaDetalhe400 kSegmentoPAmzProprio[] = {
    {38, 57, D::DoBanco, F::Texto, {}, +CampoAmz::NossoNumero},
    {58, 58, D::DoBanco, F::Texto, {}, +CampoAmz::Carteira},
    {59, 59, D::Constante, F::Texto, "1"},
    {60, 60, D::DoBanco, F::Texto, {}, +CampoAmz::TipoDocumento},
    {61, 62, D::EmissaoDistribuicao},
    {63, 77, D::NumeroDocumento},
    {78, 85, D::Vencimento},
    {86, 100, D::ValorDocumento},
    {101, 105, D::AgenciaDada, F::Zeros},
    {106, 106, D::AgenciaDigito, F::Zeros},
    {107, 108, D::EspecieDada},
    {109, 109, D::Aceite},
    {110, 117, D::DataDocumento},
    {118, 118, D::CodigoMoraDiaOuIsento},
    {119, 126, D::DataMoraJurosSeHouver},
    {127, 141, D::MoraJurosValorOuZero},
    {142, 142, D::CodigoDescontoDataOuDia},
    {143, 150, D::DataDesconto},
    {151, 165, D::ValorDescontoOuZero},
    {166, 180, D::ValorIOF},
    {181, 195, D::ValorAbatimento},
    {196, 220, D::SeuNumero},
    {221, 221, D::DoBanco, F::Texto, {}, +CampoAmz::CodigoProtesto},
    {222, 223, D::DiasAteProtesto},
    {224, 224, D::DoBanco, F::Texto, {}, +CampoAmz::CodigoBaixa},
    {225, 227, D::DiasDeBaixa},
    {228, 229, D::Constante, F::Texto, "09"},
    {230, 239, D::Zeros},
    {240, 240, D::Brancos},
};
// The shared account columns come first and this bank's own follow from 38 to 240 without a gap. A
// change to where the shared part ends would leave a hole or an overlap at 38.
constexpr auto kSegmentoPAmz = JuntaColunas400(kContaSegmentoP240, kSegmentoPAmzProprio);
// Only the text columns are right-aligned; the document is filled with zeros at 19 to 33.
// kDesviosAmazonia records this departure for the name at 34 to 73, so those limits have to be
// kept equal in both places.
constexpr TColunaDetalhe400 kPagadorQAmz[] = {
    {18, 18, D::TipoPessoaSacado},
    {19, 33, D::SacadoCNPJCPF, F::Zeros},
    {34, 73, D::SacadoNome, F::Direita},
    {74, 113, D::SacadoEndereco, F::Direita},
    {114, 128, D::SacadoBairro, F::Direita},
    {129, 136, D::SacadoCEP, F::Direita},
    {137, 151, D::SacadoCidade, F::Direita},
    {152, 153, D::SacadoUF, F::Direita},
};
// The payer's columns end at 153 and the shared tail completes the segment from there.
constexpr auto kSegmentoQAmz = JuntaColunas400(kPagadorQAmz, kFimSegmentoQ240);
// The fine starts on the interest date, as the bank reads it.
constexpr TColunaDetalhe400 kSegmentoRAmz[] = {
    {18, 18, D::Constante, F::Texto, "0"},
    {19, 41, D::Zeros},
    {42, 42, D::Constante, F::Texto, "0"},
    {43, 65, D::Zeros},
    {66, 66, D::CodigoMultaTaxa},
    {67, 74, D::DoBanco, F::Texto, {}, +CampoAmz::DataMulta},
    {75, 89, D::MultaValorOuZero},
    {90, 199, D::Brancos},
    {200, 231, D::Zeros},
    {232, 240, D::Brancos},
};
// ContagemTrailer240 chooses this table only when TamanhoMaximoNossoNum is 20. Column 24 to 29 is
// the one count filled in at writing time; the others are constants.
constexpr TColunaTrailer240 kTrailerArquivoAmz20[] = {
    {1, 3, TDadoTrailer240::Banco},          {4, 7, TDadoTrailer240::Constante, "9999"},
    {8, 8, TDadoTrailer240::Constante, "9"}, {9, 17, TDadoTrailer240::Brancos},
    {18, 23, TDadoTrailer240::Constante, "000001"}, {24, 29, TDadoTrailer240::RegistrosArquivo},
    {30, 35, TDadoTrailer240::Constante, "000003"}, {36, 240, TDadoTrailer240::Brancos},
};
// Binds each segment letter to its columns. A remittance with another segment needs a row here,
// besides a column table.
constexpr TSegmento240 kSegmentosAmz[] = {
    {'P', kSegmentoPAmz},
    {'Q', kSegmentoQAmz},
    {'R', kSegmentoRAmz},
};

}  // namespace

namespace {
// Banco da Amazônia's segment Q right-aligns the payer's texts.
constexpr TDesvioLeiaute kDesviosAmazonia[] = {
    {240, 'Q', "Nome do Pagador", 34, 73, "Banco da Amazônia, Layout CNAB 240, Segmento Q: textos do pagador alinhados à direita", "direita"},
};
}  // namespace

// The options passed to the base adjust the Banco do Brasil return reader for this bank, and the
// body then fills the engine's settings. The tables assigned are of static lifetime, so the object
// keeps references and owns none of them.
TBancoAmazonia::TBancoAmazonia(TBancoBoleto& owner) : TBancoRetorno400BB(owner, {.convenioDoArquivo = false, .motivosAte10 = true, .nossoNumero63a73 = true}) {
  DesviosLeiaute = kDesviosAmazonia;
  ColunasHeaderArquivo240 = kHeaderArquivo240Amz;
  ColunasHeaderLote240 = kHeaderLote240Amz;
  // Refuses the sending of CNAB 400, with the message on the next line. Reading 400 returns still
  // works, which is why ColunasRetorno400 and a 400 occurrence table are set up.
  LayoutsRecusados.remessa400 = true;
  MensagemLayoutRecusado = "CNAB 400 não implementado.";
  Digito = 5;
  Nome = "Banco da Amazônia";
  Numero = 3;
  // Sixteen places are what the barcode leaves for the number: agency 3, its digit 1, agreement 4,
  // number 16 and a closing "8" make 25. LerSegmentoT240 also reads this many columns.
  TamanhoMaximoNossoNum = 16;
  ColunasRetorno400 = TLeitorRetorno400BB::ColunasRetorno400();
  ColunasSegmentoT240 = kSegmentoT240Febraban;
  ColunasSegmentoU240 = kSegmentoU240Febraban;
  // The return's nosso número takes up to 20 digits; the reading leaves 10.
  TamanhoNossoNumeroRetorno240 = 20;
  TamanhoNossoNumeroAposRetorno240 = 10;
  TamanhoConta = 7;
  // The barcode fills the agency to this width, so with another value its bank part would no
  // longer have 25 positions.
  TamanhoAgencia = 3;
  TamanhoCarteira = 3;
  // Each character is one accepted interest code, not a number one hundred and twenty-three.
  CodigosMoraAceitos = "123";
  SegmentosRemessa240 = kSegmentosAmz;
}

// The length follows the wallet and the agreement: wallet "001" has 20; any other has 16 with an
// agreement of up to four characters and 10 with a longer one. So wallet "011" gives 16 with
// agreement "1234" and 10 with "123456". The last two parameters are ignored, as the agreement is
// read from the beneficiary.
int TBancoAmazonia::CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view, std::string_view) {
  const int tamanho = carteira == "001" ? 20 : 10;
  // Checked before the length is decided, so wallet "001" also needs an agreement although its 20
  // doesn't depend on it.
  if (Cedente().Convenio.empty())
    throw EBoletoException("Banco da Amazônia requer que o número do convênio seja informado.");
  if (Apara(Cedente().Convenio).size() <= 4 && tamanho != 20) return 16;
  return tamanho;
}

// Wallet "001" treats the number as text, put at the left with blanks after it and cut at 20; the
// others treat it as a number with zeros before it. Number "123" with wallet "011" and agreement
// "1234" gives thirteen zeros and "123".
std::string TBancoAmazonia::MontarNossoNumeroCarteira(const TTitulo& titulo) {
  const int tamanho = CalcularTamMaximoNossoNumero(titulo.Carteira(), titulo.NossoNumero());
  return titulo.Carteira() == "001" ? BrancosAmz(titulo.NossoNumero(), tamanho)
                                    : ZerosNoCampo(titulo.NossoNumero(), tamanho, "Nosso Número");
}

// Returns the remainder as text, not the digit; CalcularDigitoVerificador does the last step.
// Weights go by position from the left, and reading stops at the eleventh character or at the end
// of the text. For "00000000123" the sum is 1×7 + 2×8 + 3×9 = 50, and 50 % 11 gives "6".
std::string TBancoAmazonia::Modulo11NossoNumero(std::string_view texto) {
  constexpr std::array<int, 11> kPesos = {7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
  int soma = 0;
  // A character that isn't a digit adds nothing but keeps its place, so the blanks of a wallet
  // "001" number don't shift the weights of the digits.
  for (std::size_t i = 0; i < kPesos.size() && i < texto.size(); ++i)
    if (texto[i] >= '0' && texto[i] <= '9') soma += (texto[i] - '0') * kPesos[i];
  return std::to_string(soma % 11);
}

std::string TBancoAmazonia::CalcularDigitoVerificador(const TTitulo& titulo) {
  const std::string digitos = SoDigitos(titulo.NossoNumero());
  // The fill is part of the calculation: weights go by position, so zeros before the number or
  // blanks after it change which weight each digit meets, and with it the result.
  const std::string texto = titulo.Carteira() == "001" ? BrancosAmz(digitos, TamanhoMaximoNossoNum)
                                                       : ZerosNoCampo(digitos, TamanhoMaximoNossoNum, "Nosso Número");
  const int r = qv::text::InteiroCampo<int>(Modulo11NossoNumero(texto), "dígito do nosso número");
  // Remainder 6 gives 11 - 6 = "5". The two special cases are those where the subtraction gives
  // two characters: 0 would be 11 and is written "0", 1 would be 10 and is written "X".
  return r == 0 ? "0" : r == 1 ? "X" : std::to_string(11 - r);
}

// Only an agreement of exactly four characters, in a wallet other than "001", shows the digit
// after a dot. The others print the number alone, in the length MontarNossoNumeroCarteira gives
// it.
std::string TBancoAmazonia::MontarCampoNossoNumero(const TTitulo& titulo) {
  const std::string numero = MontarNossoNumeroCarteira(titulo);
  if (Cedente().Convenio.size() == 4 && titulo.Carteira() != "001")
    return numero + "." + CalcularDigitoVerificador(titulo);
  return numero;
}

// Makes the bank's 25 positions in one of two forms and leaves the rest of the code, with due date
// and amount, to the free function.
std::string TBancoAmazonia::MontarCodigoBarras(const TTitulo& titulo) {
  const TCedente& c = Cedente();
  const std::string nossoNumero = SoDigitos(titulo.NossoNumero());
  std::string campo;
  if (titulo.Carteira() != "001") {
    const std::string id = IdentificaTitulo(&titulo);
    // 3 + 1 + 4 + 16 + 1 = 25 positions. Each part is reduced to digits and filled by itself, so
    // that a short one can't pull the next out of place; the label and id tell which field of
    // which title is concerned.
    campo = ZerosNoCampo(SoDigitos(c.Agencia()), TamanhoAgencia, "Agência", id) +
            ZerosNoCampo(SoDigitos(c.AgenciaDigito), 1, "Dígito da agência", id) +
            ZerosNoCampo(SoDigitos(c.Convenio), 4, "Convênio", id) +
            ZerosNoCampo(nossoNumero, TamanhoMaximoNossoNum, "Nosso Número", id) + "8";
  } else {
    // 3 + 1 + 7 + 6 + 8 = 25 positions. Agency and digit go in as stored, without filling, so the
    // sum holds only for a three-character agency, a one-character digit and a number of at least
    // seven digits. A due date of 5 March 2024 enters as "050324".
    campo = c.Agencia() + c.AgenciaDigito + Ultimos(nossoNumero, 7) + titulo.Vencimento().Formata("ddmmyy") +
            "00000000";
  }
  // The qualified name is needed: inside the class, MontarCodigoBarras alone would find this
  // member and not the free function.
  return qv::boleto::MontarCodigoBarras(Numero, titulo.Vencimento(), titulo.ValorDocumento(), campo,
                                        IdentificaTitulo(&titulo));
}

// The account passes through a number and loses its leading zeros, while agency and digits are
// shown as stored: "123-4 / 12345-6" for account "0012345". An account that doesn't read as a
// number shows as 0.
std::string TBancoAmazonia::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  return c.Agencia() + "-" + c.AgenciaDigito + " / " + std::to_string(NumeroDoTexto(c.Conta()).value_or(0)) + "-" +
         c.ContaDigito;
}

// Only finds a name and creates no file, so two calls before the first file is written give the
// same answer.
std::string TBancoAmazonia::CalcularNomeArquivoRemessa() const {
  const TMotorBoleto& b = Componente();
  const std::filesystem::path dir(b.DirArqRemessa);
  // A name set by the caller is used as it is, even if the file already exists; the search for a
  // free number is only for generated names.
  if (!b.NomeArqRemessa.empty()) return (dir / b.NomeArqRemessa).string();
  const Date data = b.DataArquivo.IsZero() ? Date::Hoje() : b.DataArquivo;
  // With 5 March 2024, code "1234" and layout 240 the base is
  // "VAN_AMZ202403050000001234_CNAB240REM", and the first file of the day ends in ".001".
  const std::string base = "VAN_AMZ" + data.Formata("yyyymmdd") +
                           ZerosNoCampo(Cedente().CodigoCedente, 10, "Código do beneficiário") +
                           (b.LayoutRemessa == TLayoutRemessa::c240 ? "_CNAB240REM" : "_CNAB400REM");
  // Takes the first free number and not the one after the highest: with .001 and .003 in the
  // folder, .002 is returned.
  for (int n = 1; n <= 999; ++n) {
    const std::filesystem::path p = dir / (base + "." + ZerosAEsquerda(std::to_string(n), 3));
    // With an error code exists() doesn't throw but returns false, so a path that can't be
    // examined counts as free and the problem shows up when the file is opened.
    std::error_code erro;
    if (!std::filesystem::exists(p, erro)) return p.string();
  }
  throw EBoletoException("Número máximo de 999 arquivos de remessa do dia alcançado: " + base + ".001 a " + base +
                             ".999 já existem em " + b.DirArqRemessa);
}


// Changes the title itself: after this call EspecieDoc holds the bank's code, "02" in place of
// "DM". The title's own text goes in again as the fallback, for a species the table lacks.
void TBancoAmazonia::PreparaSegmentos240(TTitulo& titulo) {
  titulo.EspecieDoc = CodigoDaEspecie(kEspeciesAmz, titulo.EspecieDoc, titulo.EspecieDoc);
}

// The movement comes from Banco do Brasil's 240 table. CampoDetalhe400 asks here too, so the
// write-off code is decided from the same movement.
std::string TBancoAmazonia::MovimentoSegmentos240(const TTitulo& titulo) const {
  return MovimentoRemessa240BB(titulo.OcorrenciaOriginal.Tipo);
}

// Gives the text of the columns marked DoBanco in segments P and R; campo is one of the CampoAmz
// numbers.
std::string TBancoAmazonia::CampoDetalhe400(int campo, const TTitulo& titulo) {
  const TCedente& c = Cedente();
  // Compares wallets by value, so "011" and "11" are the same here; a wallet that isn't a number
  // becomes 0.
  const int w = static_cast<int>(NumeroDoTexto(titulo.Carteira()).value_or(0));
  const Date vencimento = titulo.Vencimento();
  // A protest date counts only if later than the due date. With an unset date, or one on the due
  // day, the title goes out as not to be protested; the write-off date below follows the same
  // rule.
  const bool protesta = !titulo.DataProtesto().IsZero() && titulo.DataProtesto() > vencimento;
  const bool baixa = !titulo.DataBaixa.IsZero() && titulo.DataBaixa > vencimento;
  switch (static_cast<CampoAmz>(campo)) {
    // A title the bank numbers goes with zeros and no digit.
    case CampoAmz::NossoNumero: {
      std::string nossoNumero;
      std::string digito;
      // All three conditions must hold: one of these wallets, a beneficiary that doesn't issue,
      // and a number that is zero or unreadable. A title that already has a number keeps it, even
      // in these wallets.
      if ((w == 11 || w == 31 || w == 51 || w == 12 || w == 15 || w == 17) &&
          c.ResponEmissao != TResponEmissao::tbCliEmite && NumeroDoTexto(titulo.NossoNumero()).value_or(0) == 0) {
        nossoNumero = std::string(20, '0');
        digito = " ";
      } else {
        nossoNumero = MontarNossoNumeroCarteira(titulo);
        // Wallet "001" and agreements of seven characters carry no digit, and digito then stays
        // empty.
        if (titulo.Carteira() != "001" && c.Convenio.size() != 7) digito = CalcularDigitoVerificador(titulo);
      }
      // Leading zeros are removed before the digit is joined, so sixteen places holding 123 go out
      // as "123" and the digit. A number made only of zeros has no other character to start at and
      // is reduced to a single "0".
      const std::size_t zeros = nossoNumero.find_first_not_of('0');
      return (zeros == std::string::npos ? "0" : nossoNumero.substr(zeros)) + digito;
    }
    // The column has one place and takes the first digit of the wallet without its leading zeros:
    // "011" gives "1" and "031" gives "3".
    case CampoAmz::Carteira: return std::to_string(w).substr(0, 1);
    case CampoAmz::TipoDocumento: return c.TipoDocumento == 0 ? "1" : std::to_string(c.TipoDocumento);
    case CampoAmz::CodigoProtesto: {
      // Counts calendar days from the due date. A protest 7 days after it gives "1", one 4 days
      // after gives "2", and exactly 5 still gives "2"; without a protest the code is "3".
      const int dias = protesta ? titulo.DataProtesto().Serial() - vencimento.Serial() : 0;
      return !protesta ? "3" : dias > 5 ? "1" : "2";
    }
    case CampoAmz::CodigoBaixa:
      // Read from left to right: movement "31" with a write-off date gives "3"; failing that, a
      // protest without a write-off date gives "2"; everything else gives "1", including a title
      // with both dates under another movement.
      return MovimentoSegmentos240(titulo) == "31" && baixa ? "3" : protesta && !baixa ? "2" : "1";
    case CampoAmz::DataMulta:
      // Needs both a fine percentage and an interest date; if either is missing the column is
      // filled with zeros, which keeps its eight places.
      return titulo.PercentualMulta > 0 && !titulo.DataMoraJuros.IsZero() ? titulo.DataMoraJuros.Formata(kFormatoDataAmz)
                                                                          : "00000000";
  }
  // Reached only by a number outside CampoAmz, as each case above returns.
  return {};
}

// The base's counts; the file trailer gives "000003" at 30-35 for nosso números of 20 digits, blanks otherwise,
// by the length the titles were written with.
TContagem240 TBancoAmazonia::ContagemTrailer240(const std::vector<std::string>& ARemessa) {
  // Chosen on each count, so it follows the length in force at that moment. The two arms are
  // converted to the same span type because the conditional operator can't join two different
  // array types by itself.
  ColunasTrailerArquivo240 = TamanhoMaximoNossoNum == 20 ? std::span<const TColunaTrailer240>(kTrailerArquivoAmz20)
                                                         : std::span<const TColunaTrailer240>(kTrailerArquivo240Brancos);
  return TBancoClass::ContagemTrailer240(ARemessa);
}

// The same code can mean different things in the two layouts, hence the choice of table before the
// search. An unlisted code isn't an error and becomes toRetornoOutrasOcorrencias.
TTipoOcorrencia TBancoAmazonia::CodOcorrenciaToTipo(int codigo) const {
  const TLinhaOcorrencia* l = Layout240() ? OcorrenciaDoCodigo(codigo, {Ocorrencias240Amz()})
                                          : OcorrenciaDoCodigo(codigo, {kOcorrencias400Amz});
  return l ? l->tipo : T::toRetornoOutrasOcorrencias;
}

// The opposite way, from kind to a two-digit code, so 6 is returned as "06". A kind that the table
// lacks gives "02".
std::string TBancoAmazonia::TipoOcorrenciaToCod(TTipoOcorrencia tipo) const {
  const TLinhaOcorrencia* l =
      Layout240() ? OcorrenciaDoTipo(tipo, {Ocorrencias240Amz()}) : OcorrenciaDoTipo(tipo, {kOcorrencias400Amz});
  return l ? ZerosAEsquerda(std::to_string(l->codigo), 2) : "02";
}

// Goes from kind to code and from code to text, so the text always belongs to the code
// TipoOcorrenciaToCod returns. In the 400 layout a kind without a row therefore reads
// "02-Confirmação de Entrada de Título".
std::string TBancoAmazonia::TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const {
  const int codigo = static_cast<int>(NumeroDoTexto(TipoOcorrenciaToCod(tipo)).value_or(0));
  const TLinhaOcorrencia* l = Layout240() ? OcorrenciaDoCodigo(codigo, {Ocorrencias240Amz()})
                                          : OcorrenciaDoCodigo(codigo, {kOcorrencias400Amz});
  return l ? std::string(l->texto) : std::string();
}

// The kind selects the reason list, and most lists are Banco do Brasil's. A kind or code without a
// text gives an empty string and no exception.
std::string TBancoAmazonia::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const {
  if (UmAmz(tipo, {T::toRetornoBaixado, T::toRetornoBaixaSolicitada, T::toRetornoDebitoEmConta})) {
    // Code 15 is answered before the shared list because its meaning depends on the layout.
    if (codigo == 15) return Layout240() ? "15-Título Excluído" : "15-Protestado";
    return MotivoDaListaBB(TListaMotivosBB::Baixa240, codigo);
  }
  if (tipo == T::toRetornoComandoRecusado) return MotivoDaListaBB(TListaMotivosBB::ComandoRecusado400, codigo);
  if (tipo == T::toRetornoDebitoTarifas) return TarifaFebraban240(codigo, TPrefixoMotivo::Hifen).value_or("");
  if (UmAmz(tipo, {T::toRetornoLiquidado, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, T::toRetornoLiquidadoEmCartorio,
                   T::toRetornoLiquidadoPorConta, T::toRetornoLiquidadoSemRegistro, T::toRetornoTituloPagoEmCheque}))
    return MotivoDaListaBB(TListaMotivosBB::Liquidacao400, codigo);
  if (tipo == T::toRetornoRegistroConfirmado) return MotivoDaListaBB(TListaMotivosBB::ConfirmacaoEntrada240, codigo);
  if (tipo == T::toRetornoTipoCobrancaAlterado) {
    // Only codes 0 and 52 have texts for this kind; any other leaves the block and ends in the
    // empty return.
    if (codigo == 0) return "00-Transferência de título de cobrança simples para descontada ou vice-versa";
    if (codigo == 52) return "52-Reembolso de título vendor ou descontado";
  }
  return {};
}

// Reads the file's data into the engine and then either checks the beneficiary or takes it from
// the file, as LeCedenteRetorno says. The second line isn't used.
void TBancoAmazonia::LerHeaderRetorno240(std::string_view header, std::string_view) {
  TMotorBoleto& b = Componente();
  // Date and number are stored before the document is checked, so they are already changed when
  // the exception below is thrown.
  b.DataArquivo = DataColuna(header, 144, 151);
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 158, 163));
  const std::string nome(Apara(TextoColuna(header, 73, 102)));
  const std::string documento = SoDigitos(Coluna(header, 19, 32));
  std::string convenio(Apara(Coluna(header, 33, 52)));
  const std::size_t zeros = convenio.find_first_not_of('0');
  // "00000000000000001234" becomes "1234". A field made only of zeros keeps its last one and gives
  // "0", and a blank field stays empty; the inner test avoids taking 1 from a size of zero.
  convenio = zeros == std::string::npos ? convenio.substr(convenio.empty() ? 0 : convenio.size() - 1)
                                        : std::string(Apara(convenio.substr(zeros)));
  TCedente& c = Cedente();
  // Both sides are compared by digits alone, so dots and slashes in the registered document don't
  // matter. The check is skipped when the beneficiary is to be read from the file.
  if (!b.LeCedenteRetorno && documento != SoDigitos(c.CNPJCPF()))
    throw EBoletoException("CNPJ\\CPF do arquivo inválido");
  if (b.LeCedenteRetorno) {
    c.Nome = nome;
    AssumeCNPJCPF(documento);
    c.Convenio = convenio;
    // The agreement loses its leading zeros, but agency and account keep the zeros the file brings
    // and only lose blanks.
    c.SetAgencia(std::string(Apara(Coluna(header, 53, 57))));
    c.AgenciaDigito = std::string(Apara(Coluna(header, 58, 58)));
    c.SetConta(std::string(Apara(Coluna(header, 59, 70))));
    c.ContaDigito = std::string(Apara(Coluna(header, 71, 71)));
  }
  // Set in both modes, also when the rest of the beneficiary is left as registered. Only 1 means a
  // natural person; a blank or any other value means a company.
  c.TipoInscricao = NumeroColuna(header, 18, 18) == 1 ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
}

void TBancoAmazonia::LerSegmentoT240(std::string_view linha, TTitulo& t) {
  // With an agreement of exactly six characters the number is read six columns further on: 44 to
  // 59 instead of 38 to 53, for a length of 16.
  const int de = Cedente().Convenio.size() == 6 ? 44 : 38;
  NossoNumeroDaLinha(t, Coluna(linha, de, de + TamanhoMaximoNossoNum - 1));
  // The reasons start at column 214 of the same line.
  MotivosRetorno(t, linha, 214);
}

}  // namespace qv::boleto
