/*
 * Builds HSBC's slip numbers, barcode and CNAB 400 remittance fields, and reads its returns in
 * CNAB 400 and 240. The wallet steers the numbers: CSB, also written 1, joins the agreement to the
 * number and takes one check digit, while CNR, also written 2, takes three characters that depend
 * on beneficiary code and due date. In a remittance PreparaDetalhe400 admits CSB alone, and
 * CampoDetalhe400 supplies the columns marked DoBanco. LerHeaderRetorno400 finds out which of two
 * layouts a return has and keeps it in fCnr, so it must run before LerDetalheRetorno400.
 */
#include "bankslips/bancos/BancoHSBC.h"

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
#include "bankslips/bancos/TabelaMotivos400.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// Codes read from returns; the first row of a kind is the code it is written back as.
constexpr auto kOcorrenciasHSBC = OcorrenciasComuns240(
    {2, 3, 9, 10, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24, 27, 28, 30, 33, 34, 35},
    {
        {6, T::toRetornoLiquidado, "06-Liquidação normal"},
        {11, T::toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos pendentes"},
        {16, T::toRetornoTituloPagoEmCheque, "16-Título Pago em Cheque - Vinculado"},
        {22, T::toRetornoRecebimentoInstrucaoAlterarDados, "22-Título com Pagamento Cancelado"},
        {29, T::toRetornoOcorrenciasDoSacado, "29-Ocorrências do Sacado"},
        {31, T::toRetornoLiquidadoPorConta, "31-Liquidação normal em Cheque/Compensação/Banco Correspondente"},
        {32, T::toRetornoComandoRecusado, "32-Instrução Rejeitada"},
        {38, T::toRetornoLiquidadoSemRegistro, "38-Liquidação de título não registrado - em dinheiro"},
    });
// Codes that read as kinds written back under another code.
constexpr TLinhaOcorrencia kOcorrenciasLidasHSBC[] = {
    {16, T::toRetornoLiquidado, {}},
    {99, T::toRetornoRegistroRecusado, {}},
};

// TipoOcorrenciaToCodRemessa and the base class both draw on this table, so a code changed here
// also changes what CampoDetalhe400 compares with 04 and 05 when it looks for a rebate.
constexpr auto kMovimentosHSBC = MovimentosComuns(
    {
        {8, T::toRemessaAlterarNumeroControle},
        {18, T::toRemessaCancelarInstrucaoProtestoBaixa},
        {19, T::toRemessaCancelarInstrucaoProtesto},
        {31, T::toRemessaOutrasOcorrencias},
    });

constexpr TLinhaEspecie kEspeciesHSBC[] = {{"DP", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                                         {"DS", "10"}, {"SD", "08"}, {"CE", "09"}, {"PD", "98"}};

// Occurrences whose first reason is recorded even when it is zero.
bool MotivoSempreHSBC(int codigo) {
  return codigo == 2 || codigo == 6 || codigo == 9 || codigo == 10 || codigo == 15 || codigo == 17;
}

// Callers pass the beneficiary's own value as informado and the file's as esperado. The parts are
// separated by bare carriage returns: account 123 against 456 in the file reads Informado = 123,
// then Esperado = 456.
std::string MensagemCodigoHSBC(const char* campo, std::string_view informado, std::string_view esperado) {
  return std::string(campo) + "\r\r" + "Informado = " + std::string(informado) + "\r" + "Esperado = " +
         std::string(esperado);
}

constexpr TOcorrenciasRetorno kRetornoHSBC{
    .c240 = {.tabelas = {kOcorrenciasHSBC}, .lidas = kOcorrenciasLidasHSBC},
    .c400 = {.tabelas = {kOcorrenciasHSBC}, .lidas = kOcorrenciasLidasHSBC}};

constexpr TMotivosRetorno kMotivosHSBC{.tabela400 = CodMotivoRejeicaoToDescricao400};

// The agency goes in twice, on both sides of the 55, and the account with its digit fills 38-44.
// LerHeaderRetorno400 finds agency and account at these same columns, 28-31 and 38-44, in the
// return.
constexpr TColunaHeader400 kHeader400HSBC[] = {
    {27, 27, TDadoHeader400::Constante, TFormaColuna::Texto, "0"},
    {28, 31, TDadoHeader400::Agencia, TFormaColuna::Zeros},
    {32, 33, TDadoHeader400::Constante, TFormaColuna::Texto, "55"},
    {34, 37, TDadoHeader400::Agencia, TFormaColuna::Zeros},
    {38, 44, TDadoHeader400::ContaComDigito, TFormaColuna::Zeros},
    {45, 46, TDadoHeader400::Brancos},
    {95, 100, TDadoHeader400::DataArquivo},
    {101, 108, TDadoHeader400::Constante, TFormaColuna::Texto, "01600BPI"},
    {109, 110, TDadoHeader400::Brancos},
    {111, 117, TDadoHeader400::Constante, TFormaColuna::Texto, "LANCV08"},
    {118, 394, TDadoHeader400::Brancos},
};


// The fields of the detail record only HSBC's layout says.
enum class CampoHSBC {
  Conta, NossoNumero, Especie, MultaOuAbatimento, Pessoa, Endereco, CEP, SufixoCEP, Avalista, Emissao, DiasProtesto
};
// A table row stores the field as an int, and CampoDetalhe400 casts it back. The numbers stay
// inside the program, so the enumerators can be reordered freely.
constexpr int operator+(CampoHSBC c) { return static_cast<int>(c); }

// The detail record of HSBC's CNAB 400 remittance.
constexpr TColunaDetalhe400 kDetalheHSBC[] = {
    {1, 3, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "102"},
    {4, 17, TDadoDetalhe400::CNPJCPFCedente, TFormaDetalhe400::Zeros},
    {18, 18, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "0"},
    {19, 22, TDadoDetalhe400::Agencia, TFormaDetalhe400::Zeros},
    {23, 24, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "55"},
    {25, 28, TDadoDetalhe400::Agencia, TFormaDetalhe400::Zeros},
    {29, 35, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoHSBC::Conta},
    {36, 37, TDadoDetalhe400::Brancos},
    {38, 62, TDadoDetalhe400::SeuNumero},
    {63, 73, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoHSBC::NossoNumero},
    {74, 79, TDadoDetalhe400::DataDescontoDesde2000},
    {80, 90, TDadoDetalhe400::ValorDesconto},
    {91, 96, TDadoDetalhe400::DataDescontoDesde2000},
    {97, 107, TDadoDetalhe400::ValorDesconto},
    {108, 108, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "1"},
    {109, 110, TDadoDetalhe400::Movimento},
    {111, 120, TDadoDetalhe400::NumeroDocumento},
    {121, 126, TDadoDetalhe400::Vencimento},
    {127, 139, TDadoDetalhe400::ValorDocumento},
    {140, 147, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "39900000"},
    {148, 149, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoHSBC::Especie},
    {150, 150, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "N"},
    {151, 156, TDadoDetalhe400::DataDocumento},
    {157, 158, TDadoDetalhe400::Instrucao1, TFormaDetalhe400::Zeros},
    {159, 160, TDadoDetalhe400::Instrucao2, TFormaDetalhe400::Zeros},
    {161, 173, TDadoDetalhe400::MoraJurosValor},
    {174, 179, TDadoDetalhe400::DataDescontoDesde2000},
    {180, 192, TDadoDetalhe400::ValorDesconto},
    {193, 205, TDadoDetalhe400::ValorIOF},
    {206, 218, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoHSBC::MultaOuAbatimento},
    {219, 220, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoHSBC::Pessoa},
    {221, 234, TDadoDetalhe400::SacadoCNPJCPF, TFormaDetalhe400::Zeros},
    {235, 274, TDadoDetalhe400::SacadoNome},
    {275, 312, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Abreviado, "Endereço do pagador", +CampoHSBC::Endereco},
    {313, 314, TDadoDetalhe400::Brancos},
    {315, 326, TDadoDetalhe400::SacadoBairro},
    {327, 331, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoHSBC::CEP},
    {332, 334, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Zeros, {}, +CampoHSBC::SufixoCEP},
    {335, 349, TDadoDetalhe400::SacadoCidade},
    {350, 351, TDadoDetalhe400::SacadoUF},
    {352, 390, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Abreviado, "Avalista", +CampoHSBC::Avalista},
    {391, 391, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoHSBC::Emissao},
    {392, 393, TDadoDetalhe400::DoBanco, TFormaDetalhe400::Texto, {}, +CampoHSBC::DiasProtesto},
    {394, 394, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "9"},
    {395, 400, TDadoDetalhe400::Sequencia},
};

}  // namespace

namespace {

// The columns of HSBC's CNAB 400 return detail both its layouts give alike; the seu número, the nosso número
// and the credit date are each layout's.
constexpr TColunaRetorno400 kRetorno400HSBC[] = {
    {117, 126, TCampoRetorno400::NumeroDocumento},   {109, 110, TCampoRetorno400::Ocorrencia},
    {111, 116, TCampoRetorno400::DataOcorrencia},    {147, 152, TCampoRetorno400::Vencimento},
    {153, 165, TCampoRetorno400::ValorDocumento},    {228, 240, TCampoRetorno400::ValorAbatimento},
    {241, 253, TCampoRetorno400::ValorDesconto},     {254, 266, TCampoRetorno400::ValorRecebido},
    {267, 279, TCampoRetorno400::ValorMoraJuros},    {176, 188, TCampoRetorno400::ValorDespesaCobranca},
    {108, 108, TCampoRetorno400::Carteira},
};

}  // namespace

namespace {

using R = TCampoRetorno400;

// HSBC's segment T: the document at 59-73 is the seu número too; the paying bank and agency at 97-104.
constexpr TColunaRetorno400 kSegmentoT240HSBC[] = {
    {59, 73, R::NumeroDocumento},      {16, 17, R::Ocorrencia},          {74, 81, R::Vencimento},
    {82, 96, R::ValorDocumento},       {199, 213, R::ValorDespesaCobranca}, {58, 58, R::Carteira},
    {97, 99, R::LiquidacaoBanco},      {100, 104, R::LiquidacaoAgencia},
};

// HSBC's segment T carries the title's own number in the document's columns.
constexpr TDesvioLeiaute kDesviosHSBC[] = {
    {240, 'T', "Identificação do Título na Empresa", 59, 73, "HSBC, Layout CNAB 240 de cobrança, Segmento T (retorno): seu número e número do documento em 059-073"},
    {240, 'T', "Número do Documento de Cobrança", 0, 0, "HSBC, Layout CNAB 240 de cobrança, Segmento T (retorno): seu número e número do documento em 059-073"},
};

}  // namespace

TBancoHSBC::TBancoHSBC(TBancoBoleto& owner) : TBancoClass(owner) {
  DesviosLeiaute = kDesviosHSBC;
  ColunasSegmentoT240 = kSegmentoT240HSBC;
  ColunasSegmentoU240 = kSegmentoU240Febraban;
  ColunasDetalhe400 = kDetalheHSBC;
  ColunasHeader400 = kHeader400HSBC;
  ColunasRetorno400 = kRetorno400HSBC;
  MotivosDoRetorno = &kMotivosHSBC;
  OcorrenciasRetorno = &kRetornoHSBC;
  MovimentosRemessa = kMovimentosHSBC;
  // Remittance in CNAB 240 is refused, but the segment T and U columns set above are still needed
  // for returns in that layout.
  LayoutsRecusados.remessa240 = true;
  Numero = 399;
  Digito = 9;
  Nome = "HSBC";
  TamanhoMaximoNossoNum = 13;
  TamanhoAgencia = 4;
  TamanhoConta = 5;
  TamanhoCarteira = 3;
}

// Surrounding blanks are ignored and letter case counts. The number's length, the printed number
// and the remittance branch on this answer; the barcode repeats the comparison itself, so a new
// spelling of the wallet must be added in both places.
bool TBancoHSBC::CarteiraCSB(std::string_view carteira) {
  const std::string_view c = Apara(carteira);
  return c == "CSB" || c == "1";
}

// Day of the year in three digits, then the last digit of the year: 1 February 2024 is 31 days
// after 1 January, so day 32, and gives 0324; 31 December 2024 gives 3664. Adding 1 makes 1
// January day 001 and not 000. A missing date gives 0000.
std::string TBancoHSBC::CalcularDataJuliana(Date data) {
  if (data.IsZero()) return "0000";
  const int dia = data.Serial() - Date(data.Ano(), 1, 1).Serial() + 1;
  return ZerosAEsquerda(std::to_string(dia), 3) + std::to_string(data.Ano() % 10);
}

int TBancoHSBC::CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view, std::string_view) {
  if (Apara(carteira).empty())
    throw EBoletoException("Banco HSBC requer que a carteira seja informada antes do Nosso Número.");
  // Changes the object as well as answering: the length stays in force until this is called again,
  // 5 for CSB and 13 for another wallet.
  TamanhoMaximoNossoNum = CarteiraCSB(carteira) ? 5 : 13;
  return TamanhoMaximoNossoNum;
}

// Gives a first digit over the number, a fixed 4, and a second digit over a sum. If number 123 has
// first digit 5, it becomes 12354; adding beneficiary code 1234567 and due date 4 July 2008 as
// 40708 gives 1287629, and the digit of that sum comes last. A new due date can therefore change
// the printed number.
std::string TBancoHSBC::CalcularDigitoVerificador(const TTitulo& titulo) {
  const std::string& nn = titulo.NossoNumero();
  const std::string n = ZerosAEsquerda(nn.size() > 13 ? nn.substr(nn.size() - 13) : nn, 13);
  TCalcDigito& m = Modulo();
  // The calculator is shared, so its defaults are set before both runs here:
  // MontarCampoNossoNumero gives it a final multiplier of 7. The first digit is copied to text
  // because the second run overwrites DigitoFinal.
  m.CalculoPadrao();
  m.Documento = n;
  m.Calcular();
  const std::string d1 = std::to_string(m.DigitoFinal);
  // The code enters the sum as a number, so leading zeros make no difference and letters stop the
  // calculation.
  const auto codigo = NumeroDoTexto(Cedente().CodigoCedente);
  if (!codigo)
    throw EBoletoException("Código do cedente não numérico: \"" + Cedente().CodigoCedente + "\"");
  const auto vencimento = NumeroDoTexto(titulo.Vencimento().IsZero() ? "0" : titulo.Vencimento().Formata("ddmmyy"));
  // Fifteen digits and two smaller numbers: the sum fits 64 bits whole.
  const std::uint64_t soma = *NumeroDoTexto(n + d1 + "4") + *codigo + vencimento.value_or(0);
  m.CalculoPadrao();
  m.Documento = std::to_string(soma);
  m.Calcular();
  return d1 + "4" + std::to_string(m.DigitoFinal);
}

std::string TBancoHSBC::MontarCampoNossoNumero(const TTitulo& titulo) {
  const std::string& nn = titulo.NossoNumero();
  if (!CarteiraCSB(titulo.Carteira())) return nn + "-" + CalcularDigitoVerificador(titulo);
  // The agreement and five digits of the title, unless the number already holds both.
  const std::string base = nn.size() > 5 ? nn.substr(nn.size() > 10 ? nn.size() - 10 : 0)
                                         : ZerosAEsquerda(Apara(Cedente().Convenio), 5) + nn;
  TCalcDigito& m = Modulo();
  m.CalculoPadrao();
  // Set after CalculoPadrao, which would otherwise put its default back, and before Calcular,
  // which uses it. Agreement 123 and number 00045 make the base 0012300045.
  m.MultiplicadorFinal = 7;
  m.Documento = base;
  m.Calcular();
  // Ten digits and the check digit make eleven, the width of columns 63-73 in the remittance and
  // of the number in the CSB barcode.
  return (base.size() > 10 ? base.substr(base.size() - 10) : base) + std::to_string(m.DigitoFinal);
}

std::string TBancoHSBC::MontarCampoCodigoCedente(const TTitulo& titulo) {
  return CarteiraCSB(titulo.Carteira()) ? Cedente().Agencia() + "-" + Cedente().CodigoCedente : Cedente().CodigoCedente;
}

std::string TBancoHSBC::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  const std::string_view carteira = Apara(titulo.Carteira());
  const TCedente& c = Cedente();
  if (carteira == "CSB" || carteira == "1") {
    // Filling to 13 first means the string cannot be shorter than 11, so the subtraction below
    // does not wrap. The last eleven digits, 4 of agency, 5 of account, 2 of its digit, the 00 and
    // the 1 make 25.
    const std::string impresso = ZerosAEsquerda(MontarCampoNossoNumero(titulo), 13);
    return impresso.substr(impresso.size() - 11) + ZerosAEsquerda(SoDigitos(c.Agencia()), 4) +
           ZerosAEsquerda(SoDigitos(c.Conta()), 5) + ZerosAEsquerda(SoDigitos(c.ContaDigito), 2) + "00" + "1";
  }
  // CNR joins 7 digits of beneficiary code, 13 of number, 4 of due date and the closing 2, again
  // 25. The three check characters are not in this barcode, but the due date is.
  if (carteira == "CNR" || carteira == "2") {
    const std::string& nn = titulo.NossoNumero();
    return ZerosAEsquerda(Apara(c.CodigoCedente), 7) + ZerosAEsquerda(nn.size() > 13 ? nn.substr(nn.size() - 13) : nn, 13) +
           CalcularDataJuliana(titulo.Vencimento()) + "2";
  }
  throw EBoletoException("Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\"");
}

// Only the CSB wallet goes in a remittance: CNR titles are not registered, and another wallet is refused with the
// barcode's message.
void TBancoHSBC::PreparaDetalhe400(TTitulo& titulo) {
  if (CarteiraCSB(titulo.Carteira())) return;
  if (Apara(titulo.Carteira()) == "CNR" || Apara(titulo.Carteira()) == "2")
    throw EBoletoException("Carteira CNR é de títulos sem registro: o título " + IdentificaTitulo(&titulo) +
                               " não vai em remessa");
  // Called for its exception, with the result dropped: CSB returned at the top and CNR threw, so a
  // wallet that gets here is one the barcode refuses.
  DefineCampoLivreCodigoBarras(titulo);
}

std::string TBancoHSBC::CampoDetalhe400(int campo, const TTitulo& titulo) {
  const TCedente& c = Cedente();
  const TSacado& s = titulo.Sacado;
  const std::string id = IdentificaTitulo(&titulo);
  const Date vencimento = titulo.Vencimento();
  const std::string cep = SoDigitos(s.CEP);
  // substr throws when it starts past the end, so a postal code with too few digits gives an empty
  // part instead: five digits leave the suffix empty, and the column's Zeros form fills it.
  const auto parteCEP = [&](std::size_t de, std::size_t n) {
    return de < cep.size() ? cep.substr(de, n) : std::string();
  };
  switch (static_cast<CampoHSBC>(campo)) {
    case CampoHSBC::Conta: return SoDigitos(c.Conta()) + c.ContaDigito;
    case CampoHSBC::NossoNumero: return SoDigitos(MontarCampoNossoNumero(titulo));
    case CampoHSBC::Especie: {
      const std::string sigla(Apara(titulo.EspecieDoc));
      std::string especie = titulo.EspecieDoc;
      especie = CodigoDaEspecie(kEspeciesHSBC, sigla, especie);
      return especie;
    }
    // The rebate, or the fine as the first instruction asks for it.
    case CampoHSBC::MultaOuAbatimento: {
      // The branch order decides: a rebate wins when the movement is 04 or 05, and otherwise the
      // first instruction chooses how the fine is laid out. Each branch has to fill all 13
      // columns.
      const std::string movimento = TipoOcorrenciaToCodRemessa(titulo.OcorrenciaOriginal.Tipo);
      const std::string instrucao1(Apara(titulo.Instrucao1));
      const bool multa = titulo.PercentualMulta > 0;
      const Currency valorMulta =
          Currency::FromDouble(titulo.PercentualMulta / 100 * titulo.ValorDocumento().ToDouble());
      // Days from due date to interest date, 0 without one. A fine of 2 percent on 150.00 is 3.00,
      // so with 5 days instruction 22 gives 0000000300 and 005.
      const int diasMora = titulo.DataMoraJuros.IsZero() ? 0 : titulo.DataMoraJuros.Serial() - vencimento.Serial();
      TRegistroCNAB valor(13, id);
      if ((movimento == "04" || movimento == "05") && titulo.ValorAbatimento > 0) {
        valor.Valor(1, 13, titulo.ValorAbatimento, "ValorAbatimento");
      } else if ((instrucao1 == "15" || instrucao1 == "16") && multa) {
        // Instructions 15 and 16 carry the date, the percentage times 100 and three blanks: 4 July
        // 2008 at 2 percent is 0407080200 and the blanks. Rounding is needed because 1.15 * 100
        // falls just below 115 in binary, and a plain cast would give 114.
        valor.Data(1, 6, titulo.DataMoraJuros, "ddmmyy")
            .Numero(7, 10, std::llround(titulo.PercentualMulta * 100), "PercentualMulta")
            .Brancos(11, 13);
      } else if (instrucao1 == "22" && multa) {
        valor.Valor(1, 10, valorMulta, "Valor da multa").Numero(11, 13, diasMora, "Dias de mora");
      } else if (instrucao1 == "24" && multa) {
        valor.Valor(1, 10, valorMulta, "Valor da multa").ZerosFixos(11, 13);
      } else if ((instrucao1 == "73" || instrucao1 == "74") && multa) {
        valor.Brancos(1, 6).Numero(7, 10, std::llround(titulo.PercentualMulta * 100), "PercentualMulta")
            .Numero(11, 13, diasMora, "Dias de mora");
      } else {
        valor.ZerosFixos(1, 13);
      }
      return valor.Linha();
    }
    case CampoHSBC::Pessoa:
      return s.Pessoa == TPessoaBoleto::pFisica ? "01" : s.Pessoa == TPessoaBoleto::pJuridica ? "02" : "99";
    case CampoHSBC::Endereco: return s.Logradouro + s.Numero + s.Complemento;
    case CampoHSBC::CEP: return parteCEP(0, 5);
    case CampoHSBC::SufixoCEP: return parteCEP(5, 3);
    case CampoHSBC::Avalista: return s.Avalista();
    case CampoHSBC::Emissao: return c.ResponEmissao != TResponEmissao::tbCliEmite ? "S" : "";
    case CampoHSBC::DiasProtesto:
      // Blanks, not 00, stand for a title without a protest date. Otherwise the days run from due
      // date to protest date, so the 10th to the 15th is 05.
      if (titulo.DataProtesto().IsZero()) return "  ";
      return TRegistroCNAB(2, id)
          .Numero(1, 2, titulo.DataProtesto().Serial() - vencimento.Serial(), "DiasDeProtesto")
          .Linha();
  }
  return {};
}

void TBancoHSBC::LerHeaderRetorno400(std::string_view header, std::string_view primeiro) {
  TMotorBoleto& b = Componente();
  const std::string nome(Apara(TextoColuna(header, 47, 76)));
  const std::string codigo(Coluna(header, 109, 119));
  const std::string agencia(Apara(Coluna(header, 28, 31)));
  const std::string conta(Apara(Coluna(header, 38, 42)));
  const std::string digito(Coluna(header, 43, 44));
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 389, 393));
  b.DataArquivo = DataColuna(header, 95, 100);
  // Columns 12-26 tell the two layouts apart. The answer is kept in the object because the detail
  // reader picks its columns by it.
  fCnr = Apara(Coluna(header, 12, 26)) == "COBRANCA CNR";
  const bool cnr = fCnr;
  if (!cnr) b.DataCreditoLanc = DataColuna(header, 120, 125);
  const auto inscricao = NumeroColuna(primeiro, 2, 3);
  // The number is right-aligned in 14 columns: type 11 takes the last eleven, type 14 all of them.
  // Another type leaves it empty, and an empty one is not compared below.
  const std::string documento(inscricao == 11 ? Coluna(primeiro, 7, 17)
                              : inscricao == 14 ? Coluna(primeiro, 4, 17)
                                                : std::string_view());
  TCedente& c = Cedente();
  if (!b.LeCedenteRetorno) {
    if (!documento.empty() && documento != SoDigitos(c.CNPJCPF()))
      throw EBoletoException("CNPJ\\CPF do arquivo inválido");
    const std::string meuCodigo = SoDigitos(c.CodigoCedente);
    // Code and account are compared as numbers, so 0000123 matches 123; the agency is compared as
    // text, so its zeros must agree.
    if (NumeroDoTexto(codigo) != NumeroDoTexto(meuCodigo))
      throw EBoletoException(MensagemCodigoHSBC("Cedente do arquivo inválido", meuCodigo, codigo));
    if (agencia != SoDigitos(c.Agencia()))
      throw EBoletoException(MensagemCodigoHSBC("Agência do arquivo inválido", SoDigitos(c.Agencia()), agencia));
    const auto minha = NumeroDoTexto(SoDigitos(c.Conta())), doArquivo = NumeroDoTexto(conta);
    if (minha != doArquivo)
      throw EBoletoException(MensagemCodigoHSBC("Conta do arquivo inválido", std::to_string(minha.value_or(0)),
                                                    std::to_string(doArquivo.value_or(0))));
  }
  // Reached once the checks have passed or were not asked for, so in both modes the file's data
  // replaces the beneficiary's. In a CNR file the tax number is the exception and keeps its value.
  c.Nome = nome;
  if (!cnr) c.SetCNPJCPF(documento);
  c.SetAgencia(agencia);
  c.AgenciaDigito.clear();
  c.SetConta(conta);
  c.ContaDigito = digito;
  c.TipoInscricao = inscricao == 11 ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
}

void TBancoHSBC::ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const {
  const std::string_view codOcorrencia = Coluna(linha, 109, 110);
  // A blank occurrence counts as 0 and passes; text that is not a number is refused with its line
  // number.
  const auto ocorrencia = Apara(codOcorrencia).empty() ? std::optional<std::uint64_t>(0) : NumeroDoTexto(codOcorrencia);
  if (!ocorrencia)
    throw EBoletoException("Linha " + std::to_string(numeroLinha) + " do retorno: ocorrência não numérica: \"" +
                               std::string(codOcorrencia) + "\"");
  ConfereMotivos400(linha, numeroLinha, true);
}

void TBancoHSBC::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  // The layouts keep the same data in different places: CNR has the title's own number at 117-122
  // and the bank's at 63-75, the other layout has them at 38-62 and 127-137.
  t.SeuNumero = fCnr ? TextoColuna(linha, 117, 122) : TextoColuna(linha, 38, 62);
  t.SetNossoNumero(fCnr ? Coluna(linha, 63, 75) : Coluna(linha, 127, 137));
  if (fCnr && NumeroColuna(linha, 83, 88) != 0) t.DataCredito = DataColuna(linha, 83, 88);
  const int cod = static_cast<int>(NumeroColuna(linha, 109, 110));
  if (cod == 19) {
    LerAceite400(t, linha);
    return;
  }
  // Five reasons of two digits, starting at 319, 321, 323, 325 and 327. Code and description go
  // into two lists that must grow in step. For occurrence 3, the columns 00 05 00 00 00 give 00
  // with Sem Motivo and then 05; the later zeros are passed over. For occurrence 2 the first 00 is
  // looked up instead.
  for (int de = 319; de <= 327; de += 2) {
    std::string motivo(Coluna(linha, de, de + 1));
    if (Apara(motivo).empty()) motivo = "00";
    const int numero = static_cast<int>(*NumeroDoTexto(motivo));
    if (de == 319 && numero == 0 && !MotivoSempreHSBC(cod)) {
      t.MotivoRejeicaoComando.push_back("00");
      t.DescricaoMotivoRejeicaoComando.push_back("Sem Motivo");
      continue;
    }
    if (de != 319 && numero == 0) continue;
    t.MotivoRejeicaoComando.push_back(motivo);
    t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, numero));
  }
}

void TBancoHSBC::LerHeaderRetorno240(std::string_view header, std::string_view lote) {
  TMotorBoleto& b = Componente();
  const std::string agencia(Apara(Coluna(header, 53, 57)));
  const std::string conta(Apara(Coluna(header, 59, 70)));
  const std::string digito(Coluna(header, 71, 71));
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 158, 163));
  b.DataArquivo = DataColuna(header, 144, 151);
  if (NumeroColuna(lote, 200, 205) != 0) b.DataCreditoLanc = DataColuna(lote, 200, 207);
  TCedente& c = Cedente();
  const std::string documento = InscricaoLote240(lote, c.TipoInscricao != TPessoaBoleto::pJuridica);
  // The comparison needs the beneficiary as it was, so it comes before the block that may
  // overwrite it.
  ValidarDadosRetorno(agencia, conta + digito, documento, true);
  // Unlike the CNAB 400 header, this one replaces the beneficiary just when the component asks for
  // it. Account and digit joined also become the beneficiary code: 12345 and 6 give 123456.
  if (b.LeCedenteRetorno) {
    c.Nome = std::string(Apara(TextoColuna(header, 73, 102)));
    c.SetCNPJCPF(documento);
    c.SetAgencia(agencia);
    c.AgenciaDigito = "0";
    c.SetConta(conta);
    c.ContaDigito = digito;
    c.CodigoCedente = conta + digito;
    c.TipoInscricao = Coluna(lote, 18, 18) == "1" ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  }
}

void TBancoHSBC::LerSegmentoT240(std::string_view linha, TTitulo& t) {
  // Depends on NumeroDocumento having been filled from 59-73 through kSegmentoT240HSBC before this
  // runs.
  t.SeuNumero = std::string(Apara(t.NumeroDocumento));
  t.SetNossoNumero(Apara(Coluna(linha, 38, 50)));
  t.CodigoLiquidacao = std::string(Coluna(linha, 214, 223));
  MotivosRetorno(t, linha, 214);
  // A title paid at HSBC names no bank.
  if (t.Liquidacao.Banco == 0) t.Liquidacao.Banco = 399;
  t.Liquidacao.FormaPagto.clear();
}

std::string TBancoHSBC::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const {
  return CodigoDoMovimento(kMovimentosHSBC, tipo);
}

}  // namespace qv::boleto
