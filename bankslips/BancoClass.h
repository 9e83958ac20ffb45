#pragma once
// The base of every bank class: the bank's identity and field sizes, its check-digit calculator, and the
// FEBRABAN rules most banks share for the nosso-número digit, the barcode, the digitable line and the printed
// fields. A bank class overrides only the operations in which its bank differs. The operations keep the order
// the bank classes are written against; later layers (remittance lines, return reading) add theirs.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bankslips/CalcDigito.h"
#include "bankslips/Enumeracoes.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::boleto {

class TMotorBoleto;
class TRegistroCNAB;
struct TLinhaMovimento;
struct TMotivosRetorno;
struct TOcorrenciasRetorno;
struct TTotalTrailer400;
class TBancoBoleto;
class TCedente;
class TSacado;
class TTitulo;
struct TContaTitulo;
struct TRegrasConta;

// How a slip prints its nosso número when the bank has no composition of its own: as stored, with its digit
// after "-", or the wallet, "/", the number, "-" and the digit.
enum class TCampoNossoNumero : std::uint8_t { Numero, NumeroDigito, CarteiraNumeroDigito };

// What a column of a CNAB 400 file header holds: a value the layout fixes, the beneficiary's data (agency,
// account and document by their digits), the file's date or today's, the remittance number.
enum class TDadoHeader400 : std::uint8_t {
  Brancos, Zeros, Constante, CodigoCedente, CodigoTransmissao, Modalidade, Agencia, Conta, ContaSoDigitos,
  ContaDigito, ContaDigitoOuZero, ContaComDigito, CNPJCPF, DataArquivo, Hoje, NumeroRemessa, CodParametroMovimento
};

// How a value fills its columns: left-aligned text, a code right-aligned and zero-filled, right-aligned text.
enum class TFormaColuna : std::uint8_t { Texto, Zeros, Direita };

// A column range of a bank's CNAB 400 header and what it holds.
struct TColunaHeader400 {
  int de, ate;
  TDadoHeader400 dado;
  TFormaColuna forma = TFormaColuna::Texto;
  std::string_view constante = {};
};

// What a column of a CNAB 400 detail record holds: a value the layout fixes, the beneficiary's data, the title's
// and its payer's, the record's sequence, or a field only the bank can say (asked of CampoDetalhe400 by its
// `campo`).
enum class TDadoDetalhe400 : std::uint8_t {
  Brancos, Zeros, Constante,
  // The beneficiary's.
  Agencia, AgenciaDigito, Conta, ContaDigito, ContaDigitoOuZero, Operacao, CodigoCedente, CodigoTransmissao, Convenio,
  CNPJCPFCedente,
  TipoInscricaoCedente, InscricaoCedente,
  // The title's.
  Carteira, SeuNumero, NumeroDocumento, NossoNumero, DigitoNossoNumero, NossoNumeroComDigito, NossoNumeroRemessa,
  DigitoNossoNumeroRemessa, NossoNumeroRemessaComDigito, Movimento, CarteiraEnvio, Vencimento, VencimentoMaisUm, DataDocumento, ValorDocumento,
  EspecieDoc, Aceite, AceiteSN, InstrucoesProtestoBaixa, Instrucao1, Instrucao2, ValorMoraJuros, MoraJurosValor, MoraJurosValorOuZero,
  DataDesconto, DataDescontoTitulo, DataDescontoDesde2000, DataAbatimentoDesde2000, ValorDesconto, ValorDescontoOuZero, ValorIOF, ValorAbatimento,
  ValorDescontoAntDia, DataMulta, IndicadorMulta, PercentualMulta, PercentualMultaSeHouver, MultaValor, DiasDeProtesto, Mensagem1,
  // The payer's and the guarantor's; SacadoEnderecoBairroCidadeUF is the whole address in one field.
  TipoInscricaoSacado, SacadoCNPJCPF, SacadoNome, SacadoEndereco, SacadoEnderecoBairroCidadeUF, SacadoLogradouroNumero,
  SacadoComplemento, SacadoBairro, SacadoCEP, SacadoCidade, SacadoUF, AvalistaNome, AvalistaCNPJCPF,
  TipoInscricaoAvalista,
  // The payer's street, number, complement and district in one field; its message; its and the guarantor's
  // documents with the letters a CNPJ may hold.
  SacadoEnderecoBairro, SacadoMensagem, SacadoDocumento, AvalistaDocumento,
  // The seu número, the document number when it has none; the document number, the seu número when none.
  SeuNumeroOuDocumento, DocumentoOuSeuNumero,
  // The key of the title's first NF-e, empty when it has none.
  ChaveNFe,
  // The fine in hundredths of a percent of the face value, also when given as an amount.
  MultaPercentualDoValor,
  // The fine's and the interest's dates, a date before 2000 written as none.
  DataMultaDesde2000, DataMoraJurosDesde2000,
  // The payer's CEP and the beneficiary's by their digits; the payer's e-mail.
  SacadoCEPDigitos, SacadoEmail,
  // The beneficiary's name, address (street, number and complement), city, state and CEP.
  NomeCedente, EnderecoCedente, CidadeCedente, UFCedente, CEPCedente,
  // The title's characteristic, who issues the slip, and its interest, discount, fine and protest codes as the
  // bank's Define* give them; the interest's and the fine's dates by those codes, in the pattern of their width.
  CaracTitulo, ResponsavelEmissao, CodigoMoraJuros, DataMoraJuros, CodigoDesconto, CodigoMulta, DataMultaCodigo,
  CodigoProtesto,
  // The interest in cents, zero when none is given.
  ValorMoraJurosOuZero,
  // A protest when the title has a protest date and days: the kind of its days (DefineTipoDiasProtesto) or, with
  // none, the column's `constante`; its days or zero.
  TipoDiasProtestoOuNenhum, DiasDeProtestoSeHouver,
  // A write-off after the due date: the first character of the column's `constante` when the title has one, the
  // second when not; its days after the due date or zero.
  CodigoBaixa, DiasDeBaixa,
  // The payer's kind as FEBRABAN's 240 codes it (2 a company, 1 anyone else); its CEP's first five digits and its
  // last three.
  TipoPessoaSacado, SacadoCEPPrefixo, SacadoCEPSufixo,
  // The same of the CEP zero-filled to its eight digits.
  SacadoCEP8Prefixo, SacadoCEP8Sufixo,
  // The title's second and third discounts: their kinds, and their dates and amounts where granted (zeros when not).
  TipoDesconto2, DataDesconto2, ValorDesconto2, TipoDesconto3, DataDesconto3, ValorDesconto3,
  // The beneficiary's agency and account as stored (Agencia and Conta give their digits).
  AgenciaDada, ContaDada,
  // The fine's code as FEBRABAN's 240 gives it (0 none, 1 an amount, 2 a rate); its rate or amount as money,
  // zero when none.
  CodigoMultaFixaOuTaxa, MultaValorOuZero,
  // FEBRABAN's 240 issue and distribution code: 11 the bank issues, 41 it issues again, 52 it does not issue
  // again, 22 the beneficiary issues.
  EmissaoDistribuicao,
  // The species as the title gives it.
  EspecieDada,
  // The interest's code (1 an amount a day, 3 none) and its date, zeros without interest.
  CodigoMoraDiaOuIsento, DataMoraJurosSeHouver,
  // The discount's code: 0 none, 1 up to its date, 3 a discount without a date.
  CodigoDescontoDataOuDia,
  // The days from the due date to the protest's date when it follows the due date, else zero; the protest's
  // code then: 1 protest, 3 none.
  DiasAteProtesto, CodigoProtestoAposVencimento,
  // The payer's street and, after ", ", its number.
  SacadoLogradouroVirgulaNumero,
  // The beneficiary's document kind (DefineTipoDocumento); the payer's kind (1 a person, 2 a company, 9 other);
  // the CEP's digits after its first five (three at most); the fine's date when it has one; the title's first
  // discount kind (TipoDescontoToString); its second message line.
  TipoDocumentoCedente, TipoPessoaSacadoOuOutro, SacadoCEPSufixoDoPrefixo, DataMultaSeHouver, TipoDesconto1,
  Mensagem2,
  // The fine's code as a rate (2) or none (0); the days from the due date to the write-off, zero without one.
  CodigoMultaTaxa, DiasAteBaixa,
  // The fine's code by the title's kind of fine: 1 an amount, 2 a rate; the message line numbered by the
  // column's `campo` (from 1).
  CodigoMultaDoTitulo, LinhaMensagem,
  // The interest's code as the title gives it, else 1 with interest and 3 without; the protest's code (1 when
  // the title has a protest date and days, else 3); the write-off's code (2 for a protest after the due date
  // and no write-off, else 1); the guarantor's kind by its name (0 none, 2 a company, 1 anyone else).
  CodigoMoraDadoOuDia, CodigoProtestoSeHouver, CodigoBaixaOuProtesto, TipoAvalistaPeloNome,
  // Who issues the slip: 2 the beneficiary, 1 the bank; the beneficiary's wallet kind: 1 registered, 2 not;
  // the fine's code by whether it is a fixed amount: 1 it is, 2 a rate.
  EmissaoCliente, TipoCarteiraCedente, CodigoMultaFixa,
  // The discount's code: 0 none, 3 without a date, else 2 a percentage up to its date or 1 an amount; the
  // guarantor's kind by its document (2 a company, 1 one with a document, 0 none).
  CodigoDescontoDoTipo, TipoAvalistaPeloDocumento,
  // The discount's code: 1 with a discount, 0 without.
  CodigoDescontoSeHouver,
  // The guarantor's kind: 1 a person, 2 a company, 0 other; the second and third discounts' amounts, zero
  // when none.
  TipoPessoaAvalista, ValorDesconto2OuZero, ValorDesconto3OuZero,
  // The second discount's date where it has an amount; the payment limit's date; the title's processing date.
  DataDesconto2SeValor, DataLimitePagto, DataProcessamento,
  Sequencia, DoBanco
};

// How a column of a detail record is written: as text (TFormaColuna's); as a quantity that must fit its
// columns, a text read as a number (0 when it is none); as such a quantity, or blanks for empty text; as the
// number of the text's digits, zero-filled; as left-aligned text without the blanks around it; as a descriptive
// text the layout takes by its first characters (a name, an address, a message of the bank's own column),
// left- or right-aligned; as text whose letters keep their case (a Pix key, a transaction id); or as the digits
// of a numeric field, zero-filled, a text of other characters refused. A column's kind may make its text
// descriptive whatever its form (the payer's name, address, messages).
enum class TFormaDetalhe400 : std::uint8_t {
  Texto, Zeros, Direita, Numero, NumeroOuBrancos, ZerosDoNumero, Aparado, Abreviado, AbreviadoDireita, Caixa, Digitos
};

// A column range of a bank's CNAB 400 detail record and what it holds. Dates take the pattern of their width,
// amounts are written in cents and refused when they do not fit.
struct TColunaDetalhe400 {
  int de, ate;
  TDadoDetalhe400 dado;
  TFormaDetalhe400 forma = TFormaDetalhe400::Texto;
  // The fixed value of a Constante, the name of a bank's own column (DoBanco) or of a quantity (its errors').
  std::string_view constante = {};
  int campo = 0;
};

// Detail tables one after the other: a layout that shares runs of columns with another, or only adds columns
// to it (an NF-e key past 400), is written as those runs and its own rows.
template <std::size_t... N>
constexpr std::array<TColunaDetalhe400, (N + ...)> JuntaColunas400(const TColunaDetalhe400 (&... partes)[N]) {
  std::array<TColunaDetalhe400, (N + ...)> r{};
  std::size_t i = 0;
  const auto poe = [&](const TColunaDetalhe400* p, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) r[i++] = p[k];
  };
  (poe(partes, N), ...);
  return r;
}

// Tables of any rows one after the other, from arrays: a run of columns that two records of a layout share at
// different columns is written once, as a function of where it starts; a table that only adds rows to another
// is written as that table and its own rows.
template <class C, std::size_t... N>
constexpr std::array<C, (N + ...)> JuntaTabelas(const std::array<C, N>&... partes) {
  std::array<C, (N + ...)> r{};
  std::size_t i = 0;
  const auto poe = [&](const auto& parte) {
    for (const C& c : parte) r[i++] = c;
  };
  (poe(partes), ...);
  return r;
}

// When a CNAB 240 remittance writes a detail segment of a title: always; when the title has a second or third
// discount or a fine; when it has a fine; when the bank's SegmentoDoTitulo240 says so.
enum class TQuandoSegmento240 : std::uint8_t { Sempre, DescontosOuMulta, Multa, DoBanco };

// A detail segment of a bank's CNAB 240 remittance: its letter and its columns 18-240 (the detail table's kinds);
// columns 1-17 are FEBRABAN's: the bank, lot 0001, record type 3, the record's number in the lot, the letter, a
// blank and the movement code.
struct TSegmento240 {
  char letra;
  std::span<const TColunaDetalhe400> colunas;
  TQuandoSegmento240 quando = TQuandoSegmento240::Sempre;
  // The movement code at 16-17 when the segment has one of its own, not the title's.
  std::string_view movimento = {};
};

// The payer's columns 19-153 of a CNAB 240 segment Q as FEBRABAN lays them out: document, name, address,
// district, CEP, city and state.
inline constexpr TColunaDetalhe400 kPagadorSegmentoQ240[] = {
    {19, 33, TDadoDetalhe400::SacadoCNPJCPF, TFormaDetalhe400::Zeros},
    {34, 73, TDadoDetalhe400::SacadoNome},
    {74, 113, TDadoDetalhe400::SacadoEndereco},
    {114, 128, TDadoDetalhe400::SacadoBairro},
    {129, 136, TDadoDetalhe400::SacadoCEPDigitos, TFormaDetalhe400::Zeros},
    {137, 151, TDadoDetalhe400::SacadoCidade},
    {152, 153, TDadoDetalhe400::SacadoUF},
};

// FEBRABAN's segment P columns 18-37: the beneficiary's agency and account as stored, with their digits, and
// the agency-account digit blank.
inline constexpr TColunaDetalhe400 kContaSegmentoP240[] = {
    {18, 22, TDadoDetalhe400::AgenciaDada, TFormaDetalhe400::Zeros},
    {23, 23, TDadoDetalhe400::AgenciaDigito, TFormaDetalhe400::Zeros},
    {24, 35, TDadoDetalhe400::ContaDada, TFormaDetalhe400::Zeros},
    {36, 36, TDadoDetalhe400::ContaDigito, TFormaDetalhe400::Zeros},
    {37, 37, TDadoDetalhe400::Brancos},
};
// FEBRABAN's segment Q columns 154-209, the title's guarantor ("Sacador/Avalista"): its kind (0 none, 1 a CPF, 2 a
// CNPJ), its document zero-filled, its name; zeros and blanks for a title without one.
inline constexpr TColunaDetalhe400 kAvalistaSegmentoQ240[] = {
    {154, 154, TDadoDetalhe400::TipoAvalistaPeloDocumento},
    {155, 169, TDadoDetalhe400::AvalistaCNPJCPF, TFormaDetalhe400::Zeros},
    {170, 209, TDadoDetalhe400::AvalistaNome},
};
// And its columns 154-240: the guarantor, no correspondent bank.
inline constexpr TColunaDetalhe400 kFimSegmentoQ240[] = {
    {154, 154, TDadoDetalhe400::TipoAvalistaPeloDocumento},
    {155, 169, TDadoDetalhe400::AvalistaCNPJCPF, TFormaDetalhe400::Zeros},
    {170, 209, TDadoDetalhe400::AvalistaNome},
    {210, 212, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "000"},
    {213, 240, TDadoDetalhe400::Brancos},
};
// FEBRABAN's segment R columns 18-65 of a title without a second or third discount: each code "0", its date
// and amount zeros.
inline constexpr TColunaDetalhe400 kSemDescontosSegmentoR240[] = {
    {18, 18, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "0"},
    {19, 41, TDadoDetalhe400::Zeros},
    {42, 42, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "0"},
    {43, 65, TDadoDetalhe400::Zeros},
};
// FEBRABAN's segment R columns 200-240: no payer's occurrence nor debit account, and no notice of debit.
inline constexpr TColunaDetalhe400 kFimSegmentoR240[] = {
    {200, 215, TDadoDetalhe400::Zeros},
    {216, 216, TDadoDetalhe400::Brancos},
    {217, 228, TDadoDetalhe400::Zeros},
    {229, 230, TDadoDetalhe400::Brancos},
    {231, 231, TDadoDetalhe400::Constante, TFormaDetalhe400::Texto, "0"},
    {232, 240, TDadoDetalhe400::Brancos},
};

// What a column of a CNAB 400 return detail (type 1) gives its title. Dates are taken when the columns hold one;
// amounts are in cents; the occurrence code is read as its kind.
enum class TCampoRetorno400 : std::uint8_t {
  SeuNumero, NumeroDocumento, NossoNumero, Carteira, Ocorrencia, DataOcorrencia, Vencimento, ValorDocumento,
  LiquidacaoBanco, LiquidacaoAgencia, ValorDespesaCobranca, ValorOutrasDespesas, ValorIOF, ValorAbatimento,
  ValorDesconto, ValorRecebido, ValorPago, ValorMoraJuros, ValorOutrosCreditos, DataCredito
};

struct TColunaRetorno400 {
  int de, ate;
  TCampoRetorno400 campo;
};

// The columns of a CNAB 240 return's segment T most banks give as FEBRABAN lays them out: seu número,
// document, wallet, due date, face value, charges and occurrence; the nosso número is each bank's.
inline constexpr TColunaRetorno400 kSegmentoT240Febraban[] = {
    {106, 130, TCampoRetorno400::SeuNumero},  {59, 73, TCampoRetorno400::NumeroDocumento},
    {58, 58, TCampoRetorno400::Carteira},     {74, 81, TCampoRetorno400::Vencimento},
    {82, 96, TCampoRetorno400::ValorDocumento}, {199, 213, TCampoRetorno400::ValorDespesaCobranca},
    {16, 17, TCampoRetorno400::Ocorrencia},
};
// And of its segment U: the charges, discount, rebate and IOF, the amount paid at 78-92 and the net amount
// credited at 93-107, the other expenses and credits, the occurrence's and the credit's dates.
inline constexpr TColunaRetorno400 kSegmentoU240Febraban[] = {
    {18, 32, TCampoRetorno400::ValorMoraJuros},       {33, 47, TCampoRetorno400::ValorDesconto},
    {48, 62, TCampoRetorno400::ValorAbatimento},      {63, 77, TCampoRetorno400::ValorIOF},
    {78, 92, TCampoRetorno400::ValorPago},            {93, 107, TCampoRetorno400::ValorRecebido},
    {108, 122, TCampoRetorno400::ValorOutrasDespesas}, {123, 137, TCampoRetorno400::ValorOutrosCreditos},
    {138, 145, TCampoRetorno400::DataOcorrencia},     {146, 153, TCampoRetorno400::DataCredito},
};

// What a column of a CNAB 240 remittance's file or lot header holds: a value the layout fixes, the bank's
// number or name, the beneficiary's data (as the bank's hooks give them, or as stored), the file's date and time
// of writing, the remittance's number and the layout's versions.
enum class TDadoHeader240 : std::uint8_t {
  // Texto: the `constante` written as text or code by the column's form.
  Brancos, Zeros, Constante, Texto, Banco, NomeBanco,
  // DefineTipoInscricaoCedente; "2" for a company and "1" for anyone else; "1", "2" or "9" for anyone else;
  // "1", "2", or for anyone else by the document's length (11 digits a CPF).
  TipoInscricao, TipoInscricaoPessoa, TipoInscricaoOutros, TipoInscricaoDoDocumento, CNPJCPF,
  // DefineConvenio to the columns' width, the agreement as stored, or by its digits.
  ConvenioDoBanco, Convenio, ConvenioSoDigitos,
  // The agency as stored or by its digits; DefineDigitoAgencia, the agency's digit as stored, or its first
  // character ("0" when none).
  Agencia, AgenciaSoDigitos, DigitoAgencia, AgenciaDigito, AgenciaDigitoOuZero,
  // DefineCodigoBeneficiario; DefineDigitoConta.
  CodigoBeneficiario, DigitoConta,
  // 14 columns: the beneficiary's code when DefineCodigoBeneficiario gives one, else the account's 12 digits,
  // DefineDigitoConta and DefineDigitoAgenciaConta (the account digit's last character when it has two and the
  // beneficiary no agency-account digit).
  ContaOuCodigo,
  // The account as stored, or by its digits; its digit as stored, or its first character ("0" when none); the agency-account
  // digit as stored, or its first character ("0" when none).
  Conta, ContaSoDigitos, ContaDigito, ContaDigitoOuZero, DigitoAgenciaConta, DigitoAgenciaContaOuZero,
  // The beneficiary's code as stored.
  CodigoCedente,
  // The beneficiary's transmission code; "REMESSA-TESTE" or "REMESSA-PRODUCAO" as the component is in
  // homologation or not.
  CodigoTransmissao, Ambiente,
  // The beneficiary's name (in the layouts' character set, as every text).
  NomeCedente,
  // The file's date, the credits' date (DataCreditoLanc), the time of writing.
  DataArquivo, DataCredito, Hora, NumeroRemessa, VersaoArquivo, VersaoLote, Densidade, ReservadoEmpresa,
  // A field only the bank can say, asked of CampoHeader240 by the column's `campo`.
  DoBanco
};

struct TColunaHeader240 {
  int de, ate;
  TDadoHeader240 dado;
  TFormaColuna forma = TFormaColuna::Texto;
  std::string_view constante = {};
  int campo = 0;
};

// FEBRABAN's file header of a charging remittance (layout 240).
inline constexpr TColunaHeader240 kHeaderArquivo240Febraban[] = {
    {1, 3, TDadoHeader240::Banco},
    {4, 7, TDadoHeader240::Constante, TFormaColuna::Texto, "0000"},
    {8, 8, TDadoHeader240::Constante, TFormaColuna::Texto, "0"},
    {9, 17, TDadoHeader240::Brancos},
    {18, 18, TDadoHeader240::TipoInscricao},
    {19, 32, TDadoHeader240::CNPJCPF, TFormaColuna::Zeros},
    {33, 52, TDadoHeader240::ConvenioDoBanco},
    {53, 57, TDadoHeader240::AgenciaSoDigitos, TFormaColuna::Zeros},
    {58, 58, TDadoHeader240::DigitoAgencia},
    {59, 72, TDadoHeader240::ContaOuCodigo},
    {73, 102, TDadoHeader240::NomeCedente},
    {103, 132, TDadoHeader240::NomeBanco},
    {133, 142, TDadoHeader240::Brancos},
    {143, 143, TDadoHeader240::Constante, TFormaColuna::Texto, "1"},
    {144, 151, TDadoHeader240::DataArquivo},
    {152, 157, TDadoHeader240::Hora},
    {158, 163, TDadoHeader240::NumeroRemessa},
    {164, 166, TDadoHeader240::VersaoArquivo},
    {167, 171, TDadoHeader240::Densidade, TFormaColuna::Zeros},
    {172, 240, TDadoHeader240::ReservadoEmpresa},
};
// And its lot header.
inline constexpr TColunaHeader240 kHeaderLote240Febraban[] = {
    {1, 3, TDadoHeader240::Banco},
    {4, 7, TDadoHeader240::Constante, TFormaColuna::Texto, "0001"},
    {8, 8, TDadoHeader240::Constante, TFormaColuna::Texto, "1"},
    {9, 9, TDadoHeader240::Constante, TFormaColuna::Texto, "R"},
    {10, 11, TDadoHeader240::Constante, TFormaColuna::Texto, "01"},
    {12, 13, TDadoHeader240::Brancos},
    {14, 16, TDadoHeader240::VersaoLote},
    {17, 17, TDadoHeader240::Brancos},
    {18, 18, TDadoHeader240::TipoInscricao},
    {19, 33, TDadoHeader240::CNPJCPF, TFormaColuna::Zeros},
    {34, 53, TDadoHeader240::ConvenioDoBanco},
    {54, 58, TDadoHeader240::Agencia, TFormaColuna::Zeros},
    {59, 59, TDadoHeader240::DigitoAgencia},
    {60, 73, TDadoHeader240::ContaOuCodigo},
    {74, 103, TDadoHeader240::NomeCedente},
    {104, 183, TDadoHeader240::Brancos},
    {184, 191, TDadoHeader240::NumeroRemessa},
    {192, 199, TDadoHeader240::DataArquivo},
    {200, 207, TDadoHeader240::Zeros},
    {208, 240, TDadoHeader240::Brancos},
};

// What a column of a CNAB 240 remittance's lot or file trailer holds: a value the layout fixes, the bank's
// number, or a count the remittance gives (TContagem240); the titles and sum of one kind of charge, by the
// column's `carteira`.
enum class TDadoTrailer240 : std::uint8_t {
  Brancos, Zeros, Constante, Banco, RegistrosLote, TitulosLote, ValorLote, RegistrosArquivo, TitulosCarteira,
  ValorCarteira
};

struct TColunaTrailer240 {
  int de, ate;
  TDadoTrailer240 dado;
  std::string_view constante = {};
  int carteira = 0;
};

// FEBRABAN's kinds of charge a lot trailer totals: simple, bound, pledged and discounted.
enum class TCarteiraTrailer240 : std::uint8_t { Simples, Vinculada, Caucionada, Descontada };
constexpr int operator+(TCarteiraTrailer240 c) { return static_cast<int>(c); }

// The counts of a CNAB 240 remittance's trailers: the lot's records (its header and trailer included), its
// titles and their sum, and the file's records; the titles and sum of each kind of charge, where the bank
// totals them apart.
struct TContagem240 {
  std::int64_t registrosLote = 0, titulos = 0;
  qv::data::Currency valor;
  std::int64_t registrosArquivo = 0;
  std::array<std::int64_t, 4> titulosCarteira{};
  std::array<qv::data::Currency, 4> valorCarteira{};
};

// FEBRABAN's lot trailer of a charging remittance: the records, then the simple titles' count and sum at
// 24-46 (zeros from a bank that gives none), the other characteristics' (47-115) zeros.
inline constexpr TColunaTrailer240 kTrailerLote240Febraban[] = {
    {1, 3, TDadoTrailer240::Banco},           {4, 7, TDadoTrailer240::Constante, "0001"},
    {8, 8, TDadoTrailer240::Constante, "5"},  {9, 17, TDadoTrailer240::Brancos},
    {18, 23, TDadoTrailer240::RegistrosLote}, {24, 29, TDadoTrailer240::TitulosLote},
    {30, 46, TDadoTrailer240::ValorLote},     {47, 115, TDadoTrailer240::Zeros},
    {116, 240, TDadoTrailer240::Brancos},
};
// FEBRABAN's lot trailer totalling each kind of charge apart: simple 24-46, bound 47-69, pledged 70-92,
// discounted 93-115.
inline constexpr TColunaTrailer240 kTrailerLote240PorCarteira[] = {
    {1, 3, TDadoTrailer240::Banco},
    {4, 7, TDadoTrailer240::Constante, "0001"},
    {8, 8, TDadoTrailer240::Constante, "5"},
    {9, 17, TDadoTrailer240::Brancos},
    {18, 23, TDadoTrailer240::RegistrosLote},
    {24, 29, TDadoTrailer240::TitulosCarteira, {}, +TCarteiraTrailer240::Simples},
    {30, 46, TDadoTrailer240::ValorCarteira, {}, +TCarteiraTrailer240::Simples},
    {47, 52, TDadoTrailer240::TitulosCarteira, {}, +TCarteiraTrailer240::Vinculada},
    {53, 69, TDadoTrailer240::ValorCarteira, {}, +TCarteiraTrailer240::Vinculada},
    {70, 75, TDadoTrailer240::TitulosCarteira, {}, +TCarteiraTrailer240::Caucionada},
    {76, 92, TDadoTrailer240::ValorCarteira, {}, +TCarteiraTrailer240::Caucionada},
    {93, 98, TDadoTrailer240::TitulosCarteira, {}, +TCarteiraTrailer240::Descontada},
    {99, 115, TDadoTrailer240::ValorCarteira, {}, +TCarteiraTrailer240::Descontada},
    {116, 240, TDadoTrailer240::Brancos},
};
// FEBRABAN's file trailer of one lot: the lot count, the records, the accounts to reconcile (30-35) zeros.
inline constexpr TColunaTrailer240 kTrailerArquivo240Febraban[] = {
    {1, 3, TDadoTrailer240::Banco},          {4, 7, TDadoTrailer240::Constante, "9999"},
    {8, 8, TDadoTrailer240::Constante, "9"}, {9, 17, TDadoTrailer240::Brancos},
    {18, 23, TDadoTrailer240::Constante, "000001"}, {24, 29, TDadoTrailer240::RegistrosArquivo},
    {30, 35, TDadoTrailer240::Zeros},        {36, 240, TDadoTrailer240::Brancos},
};
// The file trailer of a bank that leaves 30-35 blank.
inline constexpr TColunaTrailer240 kTrailerArquivo240Brancos[] = {
    {1, 3, TDadoTrailer240::Banco},          {4, 7, TDadoTrailer240::Constante, "9999"},
    {8, 8, TDadoTrailer240::Constante, "9"}, {9, 17, TDadoTrailer240::Brancos},
    {18, 23, TDadoTrailer240::Constante, "000001"}, {24, 29, TDadoTrailer240::RegistrosArquivo},
    {30, 240, TDadoTrailer240::Brancos},
};

// Where a bank's manual departs from the published layout its remittance is read back by (FEBRABAN's CNAB 240
// "Layout Padrão de Arquivos – Cobrança", the CNAB 400 frame every bank's manual shares): the layout (240 or
// 400), the record ('0' '1' 'P' 'Q' 'R' '5' '9' of CNAB 240; 'H' header, 'D' detail, 'T' trailer of CNAB 400),
// the field by its published name ("Largura do Registro" for the record's width, its `ate`; "Registro" for a
// record the bank's layout does not have), its columns in the bank's manual (0 where the manual has no such
// field), the manual's section that says so, and how the manual writes it where not as published: "direita" a
// text right-aligned, "aaaammdd" a date year first, "4 decimais" a rate of four decimals.
struct TDesvioLeiaute {
  int layout;
  char registro;
  std::string_view campo;
  int de = 0, ate = 0;
  std::string_view secao;
  std::string_view forma = {};
};

// A CNAB 400 return's answer to a protest instruction (occurrence 19) carries at 295 whether the bank accepted
// ("A") or dropped it: the title's only reason.
void LerAceite400(TTitulo& titulo, std::string_view linha);

// The fine as a percentage of the face value, also when given as an amount (0 on a title of no value).
double MultaPercentualDoValor(const TTitulo& titulo);

// The nosso número a remittance carries, and its digit.
struct TNossoNumeroRemessa {
  std::string numero = "0";
  std::string digito = "0";
};

class TBancoClass {
 public:
  explicit TBancoClass(TBancoBoleto& owner);
  virtual ~TBancoClass();
  TBancoClass(const TBancoClass&) = delete;
  TBancoClass& operator=(const TBancoClass&) = delete;

  TBancoBoleto& BancoBoleto() const { return fpAOwner; }
  // How errors name a title: its document number, else its own number, else its nosso número.
  static std::string IdentificaTitulo(const TTitulo* titulo);
  TCalcDigito& Modulo() { return fpModulo; }

  int Digito = 0;
  std::string Nome = "Não definido";
  int Numero = 0;
  int TamanhoAgencia = 4;
  int TamanhoCarteira = 0;
  int TamanhoConta = 10;
  int TamanhoMaximoNossoNum = 10;
  int TamanhoNumeroDocumento = 15;
  std::vector<std::string> OrientacoesBanco;
  // The interest codes a title takes (FEBRABAN's C023: 1 an amount a day, 2 a monthly rate, 3 none), and the
  // two the program's account settings become: every kind an account offers charges an amount a day, or nothing.
  std::string CodigosMoraAceitos = "123";
  std::string CodigoMoraValorDia = "1";
  std::string CodigoMoraIsento = "3";
  std::string CodigosGeracaoAceitos = "0123456789";
  int NumeroCorrespondente = 0;
  int LayoutVersaoArquivo = 0;
  int LayoutVersaoLote = 0;
  int CasasDecimaisMoraJuros = 2;
  // Weights of the nosso-número digit; 0 keeps the calculator's standard.
  int ModuloMultiplicadorInicial = 0;
  int ModuloMultiplicadorFinal = 0;
  int ModuloMultiplicadorAtual = 0;
  std::string CodParametroMovimento;
  std::string DensidadeGravacao;
  // The CNAB layouts the bank does not take, each refused with MensagemLayoutRecusado wherever it is asked of
  // the bank (its subclasses' records included).
  struct TLayoutsRecusados {
    bool remessa240 = false, retorno240 = false, remessa400 = false, retorno400 = false;
  };
  TLayoutsRecusados LayoutsRecusados;
  std::string MensagemLayoutRecusado = "Não permitido para o layout deste banco.";
  // The bank's departures from the published layouts, each with its manual's section.
  std::span<const TDesvioLeiaute> DesviosLeiaute;
  // The message of a refused return file, when not MensagemLayoutRecusado.
  std::string MensagemRetornoRecusado;
  // The bank's remittance movement codes and the instructions they stand for, read back by
  // CodOcorrenciaToTipoRemessa; a code of none reads as registration.
  std::span<const TLinhaMovimento> MovimentosRemessa;
  // The bank's return occurrences, which the occurrence look-ups read; a bank without them knows no code.
  const TOcorrenciasRetorno* OcorrenciasRetorno = nullptr;
  // The bank's reason tables, which the reason look-up by number reads; a bank without them words no reason.
  const TMotivosRetorno* MotivosDoRetorno = nullptr;
  TCampoNossoNumero CampoNossoNumero = TCampoNossoNumero::Numero;
  // The bank's CNAB 400 header columns 27-46 and 95-394; the rest (the record's name, the beneficiary's name,
  // the bank's number and name, the sequence) every bank writes alike. None: the beneficiary's code, the file's
  // date, the movement parameter at 108-110 and the remittance number at 111-117.
  std::span<const TColunaHeader400> ColunasHeader400;
  // The bank's CNAB 400 detail record (type 1), column by column, as wide as its last column; with none, the
  // bank has no CNAB 400 remittance and refuses it. A bank whose record changes by title chooses the table in
  // ColunasDetalhe400DoTitulo.
  std::span<const TColunaDetalhe400> ColunasDetalhe400;
  // Whether the detail record is followed by the message record of messages 2 to 5 (MontaInstrucoesCNAB400).
  bool MensagemDetalhe400 = false;
  // The columns of the bank's CNAB 400 return detail, by default those most banks share: the base reads the
  // header by LerHeaderRetorno400, each detail by these columns and then by LerDetalheRetorno400.
  std::span<const TColunaRetorno400> ColunasRetorno400;
  // The columns of a CNAB 240 return's segments T and U, when the bank reads by columns: the base then reads
  // the header by LerHeaderRetorno240 and each segment T by these columns and then by LerSegmentoT240. With
  // none, the base reads by its own rules.
  std::span<const TColunaRetorno400> ColunasSegmentoT240, ColunasSegmentoU240;
  // The length the nosso número of a CNAB 240 return is read with, when not the bank's own (0), and the length
  // the reading leaves, when not the one the bank had before it (0).
  int TamanhoNossoNumeroRetorno240 = 0;
  int TamanhoNossoNumeroAposRetorno240 = 0;
  // Whether the beneficiary's data of a CNAB 240 return is read from the lot header too, refused without it.
  bool LoteRetorno240 = false;
  // Whether every segment T of a CNAB 240 return must be followed by its segment U.
  bool SegmentoUAposT240 = false;
  // The record type of those details: 1, or the bank's own.
  char TipoDetalheRetorno400 = '1';
  // The length the nosso número of those details is read with, when not the bank's own (0); the bank's is given
  // back when the reading ends.
  int TamanhoNossoNumeroRetorno400 = 0;
  // The bank's number and name as its CNAB 400 header writes them, when they are not its own.
  std::string NumeroHeader400, NomeHeader400;
  // The bank's number and name, and the agency's length, while its CNAB 400 returns are read, when they are not
  // its own (0 or empty): the return of a correspondent; the bank's own are given back when the reading ends.
  int NumeroRetorno400 = 0;
  std::string NomeRetorno400;
  int TamanhoAgenciaRetorno400 = 0;
  // Raises MensagemLayoutRecusado (MensagemRetornoRecusado for a `retorno` that has one) when `recusado`.
  void ExigeLayout(bool recusado, bool retorno = false) const;
  int QtdRegsLote = 0;
  int QtdRegsCobranca = 0;
  double VlrRegsCobranca = 0;
  // The columns of the bank's CNAB 240 file and lot headers, FEBRABAN's unless its own; no lot header's for a
  // layout of one header record.
  std::span<const TColunaHeader240> ColunasHeaderArquivo240 = kHeaderArquivo240Febraban;
  std::span<const TColunaHeader240> ColunasHeaderLote240 = kHeaderLote240Febraban;
  // The bank's name those headers give, when not its own.
  std::string NomeHeader240;
  // The columns of the bank's CNAB 240 lot and file trailers, FEBRABAN's unless its own (no file trailer's for
  // a layout of one trailer record); their counts are ContagemTrailer240's.
  std::span<const TColunaTrailer240> ColunasTrailerLote240 = kTrailerLote240Febraban;
  std::span<const TColunaTrailer240> ColunasTrailerArquivo240 = kTrailerArquivo240Febraban;
  // The bank's CNAB 240 detail segments, in the order a title writes them; none for a bank without CNAB 240.
  std::span<const TSegmento240> SegmentosRemessa240;
  // Whether each title adds itself to the lot trailer's count and sum (QtdRegsCobranca, VlrRegsCobranca).
  bool TotaisSegmentos240 = false;
  // Columns 1-8 of those segments when they are not the bank's number, lot 0001 and record type 3.
  std::string_view InicioSegmentos240;
  // What columns 9-13 of those segments hold in place of their numbers, for a bank whose records are numbered
  // by the trailer, in the remittance's order, once the lot is whole.
  std::string_view NumeroSegmentos240;

  // Hooks the bank classes, the component and the printout call.
  // "Pagar preferencialmente nas agências do <bank name>".
  virtual std::string GetLocalPagamento() const;
  virtual std::string CalcularFatorVencimento(qv::data::Date vencimento) const;
  virtual std::string CalcularDigitoCodigoBarras(std::string_view codigo43) const;
  // ValorMoraJuros with CasasDecimaisMoraJuros decimals, half to even, zero-filled to `largura`.
  virtual std::string MontarValorMoraJuros(int largura, const TTitulo& titulo) const;
  // What the nosso-número digit weighs: wallet and nosso número.
  virtual std::string DefineComposicaoNossoNumero(const TTitulo& titulo) const;
  virtual std::string ConverterDigitoModuloFinal() const;
  // The barcode's 25-character free field; every bank that prints slips gives its own.
  virtual std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo);
  // Zeros to the bank's length and digit "0" when the bank numbers its titles.
  virtual TNossoNumeroRemessa DefineNossoNumeroRemessa(const TTitulo& titulo);
  // The CNAB 400 message record (type 2) of messages 2 to 5, or empty text for one message or none.
  virtual std::string MontaInstrucoesCNAB400(const TTitulo& titulo, int nrRegistro);
  // The species code of the current layout: FEBRABAN's in CNAB 240, the common ones in CNAB 400 (any other
  // species kept as given there).
  virtual std::string DefineEspecieDoc(const TTitulo& titulo) const;
  virtual std::string DefineTipoInscricaoSacado(const TTitulo& titulo) const;
  virtual std::string DefineTipoInscricaoAvalista(const TTitulo& titulo) const;
  virtual std::string DefineCarteiraEnvio(const TTitulo& titulo) const;
  // Two two-character codes: protest with its days after the due date, a write-off with its days, or the
  // title's instructions 1 and 2.
  virtual std::string MontarInstrucoesProtestoBaixa(const TTitulo& titulo) const;
  virtual std::string DefineCaracTitulo(const TTitulo& titulo) const;
  virtual std::string DefineCodigoProtesto(const TTitulo& titulo) const;
  virtual std::string DefineTipoDiasProtesto(const TTitulo& titulo) const;
  virtual std::string DefineAceite(const TTitulo& titulo) const;
  virtual std::string DefineCodigoMoraJuros(const TTitulo& titulo) const;
  // Dates in `formato`, or as many zeros when the title has no such instruction.
  virtual std::string DefineDataMoraJuros(const TTitulo& titulo, std::string_view formato) const;
  virtual std::string DefineCodigoDesconto(const TTitulo& titulo) const;
  virtual std::string DefineDataDesconto(const TTitulo& titulo, std::string_view formato) const;
  virtual std::string DefineCodigoMulta(const TTitulo& titulo) const;
  virtual std::string DefineDataMulta(const TTitulo& titulo, std::string_view formato) const;
  // Where return lines carry what the generic readers take.
  virtual std::string DefineNossoNumeroRetorno(std::string_view linha) const;
  virtual int DefineTamanhoContaRemessa() const;
  virtual int DefineTamanhoAgenciaRemessa() const;
  virtual int DefinePosicaoNossoNumeroRetorno() const;
  virtual int DefineTamanhoNossoNumeroRetorno() const;
  virtual int DefinePosicaoCarteiraRetorno() const;
  virtual qv::data::Date DefineDataOcorrenciaRetorno(std::string_view linha) const;
  virtual std::string DefineSeuNumeroRetorno(std::string_view linha) const;
  virtual std::string DefinerCnpjCPFRetorno240(std::string_view linha) const;
  virtual std::string DefineNumeroDocumentoRetorno(std::string_view linha) const;
  virtual void DefineRejeicaoComplementoRetorno(std::string_view linha, TTitulo& titulo);
  virtual void DefineCanalLiquidacaoRetorno240(std::string_view linha, TTitulo& titulo);
  // The beneficiary's fields of file headers.
  virtual std::string DefineTipoInscricaoCedente() const;
  virtual std::string DefineResponsavelEmissao() const;
  virtual std::string DefineConvenio(int largura) const;
  virtual std::string DefineDigitoAgencia() const;
  virtual std::string DefineDigitoConta() const;
  virtual std::string DefineDigitoAgenciaConta() const;
  virtual std::string DefineReservadoEmpresaHeader240() const;
  // A code that replaces agency and account in CNAB 240 headers; the base has none.
  virtual std::string DefineCodigoBeneficiario() const;
  virtual std::string DefineTipoDocumento() const;
  virtual std::string DefineAceiteSN(const TTitulo& titulo) const;
  // The beneficiary's data a remittance cannot go without; a bank that does without a field does nothing.
  virtual void EhObrigatorioAgencia() const;
  virtual void EhObrigatorioAgenciaDV() const;
  virtual void EhObrigatorioConta() const;
  virtual void EhObrigatorioContaDV() const;
  virtual void EhObrigatorioNomeBeneficiario() const;

  virtual std::string CalcularDigitoVerificador(const TTitulo& titulo);
  virtual int CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view nossoNumero = {},
                                           std::string_view convenio = {});
  virtual std::string TipoDescontoToString(TTipoDesconto tipo) const;
  // The occurrence and reason tables: read from OcorrenciasRetorno; the base knows no code without them.
  virtual std::string TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const;
  virtual TTipoOcorrencia CodOcorrenciaToTipo(int codigo) const;
  virtual std::string TipoOcorrenciaToCod(TTipoOcorrencia tipo) const;
  virtual std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const;
  virtual std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, std::string_view codigo) const;
  virtual std::string CompOcorrenciaOutrosDadosToDescricao(TComplementoOcorrenciaOutrosDados comp) const;
  virtual std::string CompOcorrenciaOutrosDadosToCodigo(TComplementoOcorrenciaOutrosDados comp) const;
  virtual TTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const;
  virtual std::string TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const;
  virtual std::string MontarCodigoBarras(const TTitulo& titulo);
  virtual std::string MontarCampoNossoNumero(const TTitulo& titulo);
  // The title may be absent (a barcode read from elsewhere); the base does not use it.
  virtual std::string MontarLinhaDigitavel(std::string_view codigoBarras, const TTitulo* titulo);
  virtual std::string MontarCampoCodigoCedente(const TTitulo& titulo);
  virtual std::string MontarCampoCarteira(const TTitulo& titulo);

  // Remittance files: CNAB 400 records are appended to the list; CNAB 240 texts may hold several records
  // joined by CR LF.
  virtual void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa);
  // Starts the batch (IniciaRemessa240) and writes the file and lot headers of ColunasHeaderArquivo240 and
  // ColunasHeaderLote240.
  virtual std::string GerarRegistroHeader240(int NumeroRemessa);
  // What CNAB 240 remittance `NumeroRemessa` starts from: the batch's counters at zero, in the base.
  virtual void IniciaRemessa240(int NumeroRemessa);
  // A field of the bank's CNAB 240 headers no column kind says, by the bank's own `campo` number.
  virtual std::string CampoHeader240(int campo) const;
  // The title's detail of ColunasDetalhe400DoTitulo and the records after it; MensagemLayoutRecusado when the
  // bank describes no detail.
  virtual void GerarRegistroTransacao400(TTitulo& titulo, std::vector<std::string>& aRemessa);
  // What the bank settles in the title before its detail is written, such as the instructions its layout
  // stores back in it; the base settles nothing.
  virtual void PreparaDetalhe400(TTitulo& titulo);
  // The records that follow a title's detail, appended to `registros` (which holds the detail) after the
  // remittance's `anteriores` records: the message record when MensagemDetalhe400, in the base.
  virtual void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                                       std::vector<std::string>& registros);
  // The detail table of one title: ColunasDetalhe400, in the base.
  virtual std::span<const TColunaDetalhe400> ColunasDetalhe400DoTitulo(const TTitulo& titulo) const;
  // A field of the bank's detail record no column kind says, by the bank's own `campo` number.
  virtual std::string CampoDetalhe400(int campo, const TTitulo& titulo);
  // The title's segments of SegmentosRemessa240 joined by CR LF, numbered on from QtdRegsLote, which is moved
  // on only once every segment is written; MensagemLayoutRecusado when the bank describes no segment.
  virtual std::string GerarRegistroTransacao240(TTitulo& titulo);
  // Whether a segment the table writes TQuandoSegmento240::DoBanco goes into the title's remittance; the base:
  // yes.
  virtual bool SegmentoDoTitulo240(const TSegmento240& segmento, const TTitulo& titulo) const;
  // What the bank settles in the title (or in itself) before its segments are written; the base settles nothing.
  virtual void PreparaSegmentos240(TTitulo& titulo);
  // The movement code columns 16-17 of the title's segments give: TipoOcorrenciaToCodRemessa's, in the base.
  virtual std::string MovimentoSegmentos240(const TTitulo& titulo) const;
  // What a title whose segments `letras` were all written adds to the remittance's counts: itself to
  // QtdRegsCobranca and VlrRegsCobranca when TotaisSegmentos240, in the base.
  virtual void TituloEscrito240(const TTitulo& titulo, std::string_view letras);
  virtual void GerarRegistroTrailler400(std::vector<std::string>& ARemessa);
  // The lot and file trailers of ColunasTrailerLote240 and ColunasTrailerArquivo240, their records' counts those
  // of the records written (the lot's: its header, segments and trailer; the file's: every record); resets the
  // batch counters, also when it fails.
  virtual std::string GerarRegistroTrailler240(std::vector<std::string>& ARemessa);
  // The titles' counts and sums the trailers give for the remittance's `ARemessa` records (its header and each
  // title's segments); the base's: QtdRegsCobranca and VlrRegsCobranca. A bank that keeps counts of its own gives
  // them, and resets them. The records' counts are not the bank's to say: the trailers count the records written.
  virtual TContagem240 ContagemTrailer240(const std::vector<std::string>& ARemessa);
  // Return files: the component's titles are read anew from the lines.
  virtual void LerRetorno400(const std::vector<std::string>& ARetorno);
  virtual void LerRetorno240(const std::vector<std::string>& ARetorno);
  // The beneficiary's data a CNAB 400 return's header and first detail give, checked against the component's or
  // taken from them; the base's: the company code at 027-046 and the first detail's agency, account and document.
  virtual void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe);
  // Whether a CNAB 240 return's header is this bank's: by default, the bank's number at 001-003.
  virtual bool RetornoDoBanco240(std::string_view header) const;
  // Raises for a CNAB 240 return file whose header names another bank: ArquivoDeOutroBanco, in the base.
  [[noreturn]] virtual void ArquivoDeOutroBanco240() const;
  // The beneficiary's data a CNAB 240 return's header (and its first lot header, empty when the file has none)
  // gives, checked against the component's or taken from them; the base checks nothing.
  virtual void LerHeaderRetorno240(std::string_view header, std::string_view lote);
  // Raises, naming the file's line `numeroLinha`, when a segment T cannot be read; checked before its title is
  // made. The base checks nothing.
  virtual void ConfereSegmentoT240(std::string_view linha, std::size_t numeroLinha) const;
  // What a segment T gives its title besides ColunasSegmentoT240 (its nosso número, reasons); the base: nothing.
  virtual void LerSegmentoT240(std::string_view linha, TTitulo& titulo);
  // What a segment U gives its title besides ColunasSegmentoU240; the base: nothing.
  virtual void LerSegmentoU240(std::string_view linha, TTitulo& titulo);
  // A segment of a CNAB 240 return detail other than T and U, for the title of the T before it; the base reads
  // none.
  virtual void LerOutroSegmento240(std::string_view linha, TTitulo& titulo);
  // Whether a CNAB 400 return line is a detail: by default, one of TipoDetalheRetorno400. Any other line is
  // read by LerRegistroAposDetalhe400.
  virtual bool DetalheRetorno400(std::string_view linha) const;
  // Raises, naming the file's line `numeroLinha`, when a return detail cannot be read; checked before its title
  // is made, so that the titles already read stay whole. The base checks nothing.
  virtual void ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const;
  // What a return detail gives its title besides ColunasRetorno400 (reasons, species), the file's header at
  // hand; the base's: the wallet at DefinePosicaoCarteiraRetorno, the nosso número by DefineNossoNumeroRetorno
  // and the reasons at 319-328.
  virtual void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo);
  // Whether a CNAB 400 return's header is this bank's: by default, the bank's number at 077-079.
  virtual bool RetornoDoBanco400(std::string_view header) const;
  // Raises for a return file whose header names another bank, the file's name first.
  [[noreturn]] virtual void ArquivoDeOutroBanco() const;
  // The file's line number of the return detail (CNAB 400) or segment (CNAB 240) being read, for the errors
  // that name it.
  std::size_t LinhaRetorno = 0;
  // Whether that message puts a space after the file's name, as some banks' do.
  bool EspacoAposNomeArquivoRetorno = false;
  // The counts and sums of details the bank's CNAB 400 return trailer gives besides its record number; the base
  // knows none.
  virtual std::span<const TTotalTrailer400> TotaisTrailer400() const;
  // A CNAB 400 return's record type 4 for the title of the type 1 before it (none before the first).
  virtual void LerRetorno400Transacao4(TTitulo* titulo, std::string_view linha);
  // A CNAB 400 return's record of another type than its details, for the title of the detail before it (none
  // before the first); the base reads type 4 by LerRetorno400Transacao4.
  virtual void LerRegistroAposDetalhe400(TTitulo* titulo, std::string_view linha);
  // The interest in money for a rate per day of the face value; a monthly rate or amount stays as given.
  virtual double CalcularPadraoJuros(const TTitulo& titulo) const;
  // A fixed fine in cents; a percentage as given.
  virtual double CalcularPadraoMulta(const TTitulo& titulo) const;
  // The remittance file's path: the component's name, or "cb" + ddmm + the first free sequence 01-99 + ".rem".
  virtual std::string CalcularNomeArquivoRemessa() const;
  // What a bank sets on the component before it writes remittance `numeroRemessa` (nothing, by default).
  virtual void AntesDaRemessa(int numeroRemessa);
  // The name an installation gives remittance `numeroRemessa` of today when it names the file itself:
  // "CBR" + ddmm + "_" + the number's last three digits + ".txt", unless the bank asks for another.
  virtual std::string NomeArquivoRemessaNumerado(int numeroRemessa) const;
  // What an account that issues this bank's slips in the layout given offers in its settings (RegrasConta.h):
  // a table of the bank's, which outlives the class. The base's: RegrasContaPadrao.
  virtual const TRegrasConta& RegrasConta(bool layout240) const;
  // What the account's settings `conta` give a title already holding its due date, face value, processing date
  // and movement: its interest, fine, discount, protest and write-off dates and codes, and its instalment. A
  // setting the bank cannot take raises EConfiguracaoConta. The base's: the engine's kinds by their ordinals.
  virtual void PreencherTituloConta(TTitulo& titulo, const TContaTitulo& conta) const;
  // The wallet variation (the beneficiary's modality) an account of this bank takes when its settings give none;
  // the base's: none.
  virtual std::string ModalidadePadraoConta() const;
  // Raises when a return file names another beneficiary than the component's.
  virtual bool ValidarDadosRetorno(std::string_view AAgencia, std::string_view AContaCedente,
                                   std::string_view ACNPJCPF = {}, bool AValidaCodCedente = false);

 protected:
  // The fine's code (1 to `maxMulta`, 1 when none) and the discount of an account of a bank of its own lists:
  // a discount granted from the processing date when the account gives an amount, or, with
  // `descontoPeloCodigo`, when its code is 1 or more (none then clearing any); no rebate.
  void MultaEDescontoConta(TTitulo& titulo, const TContaTitulo& conta, int maxMulta,
                           bool descontoPeloCodigo) const;
  // The title's interest code from its amount a day: CodigoMoraValorDia, or CodigoMoraIsento for none.
  void CodigoMoraConta(TTitulo& titulo) const;
  // Whether the component writes and reads CNAB 240.
  bool Layout240() const;
  const TCedente& Cedente() const;
  TCedente& Cedente();
  TMotorBoleto& Componente() const;
  // The CNAB 400 header with the bank's number and name as the file gives them; columns 27-46 hold
  // `empresa`, the beneficiary's code when none is given.
  void MontarHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa, std::string_view numeroBanco,
                       std::string_view nomeBanco, std::optional<std::string_view> empresa = std::nullopt);
  // The detail record of `colunas` for `titulo` at `sequencia`, in capitals, as wide as the last column.
  std::string MontarDetalhe400(const TTitulo& titulo, int sequencia, std::span<const TColunaDetalhe400> colunas);
  // Writes `colunas` of `titulo`'s record `r`, whose number is `sequencia`.
  void ColunasDoTitulo(TRegistroCNAB& r, const TTitulo& titulo, int sequencia,
                       std::span<const TColunaDetalhe400> colunas);
  // The message record of messages 2 to 5, the bank filling columns 322-359, and 370-394 when it does not write
  // agency, account and nosso número there.
  std::string MontarRegistroMensagem400(const TTitulo& titulo, int nrRegistro,
                                        const std::function<void(TRegistroCNAB&)>& colunas322a359,
                                        const std::function<void(TRegistroCNAB&)>& colunas370a394 = {});
  // The nosso-número length a return is read with, the bank's `depois` given back when the reading ends,
  // also when it fails.
  class TTamanhoNaLeitura {
   public:
    TTamanhoNaLeitura(TBancoClass& banco, int durante, int depois)
        : fBanco(banco), fDepois(depois) { banco.TamanhoMaximoNossoNum = durante; }
    ~TTamanhoNaLeitura() { fBanco.TamanhoMaximoNossoNum = fDepois; }
    TTamanhoNaLeitura(const TTamanhoNaLeitura&) = delete;
    TTamanhoNaLeitura& operator=(const TTamanhoNaLeitura&) = delete;

   private:
    TBancoClass& fBanco;
    int fDepois;
  };
  // The reason a segment W gives at 29-30 for the occurrence at 16-17; a reason that is no number raises,
  // naming the line and, as `naoNumerico`, what was wrong.
  void MotivoSegmentoW240(std::string_view linha, TTitulo& titulo, std::string_view naoNumerico) const;
  // What the columns of a return line give its title.
  void LeColunasRetorno(std::span<const TColunaRetorno400> colunas, std::string_view linha, TTitulo& titulo) const;
  // The title's nosso número read from a return, a number that does not fit refused naming the line being read
  // (LinhaRetorno).
  void NossoNumeroDaLinha(TTitulo& titulo, std::string_view numero) const;
  // The payer of a CNAB 240 segment T as FEBRABAN lays it out from column `de` (133): its kind (1 a person,
  // 2 a company), its CPF, CNPJ or other document by its kind, its name.
  static void PagadorSegmentoT240(std::string_view linha, TTitulo& titulo, int de = 133);
  // A two-character account digit gives the beneficiary's agency-account digit its last character, when it has
  // none: FEBRABAN's account field writes it.
  void DigitoAgenciaContaDaConta();
  // The beneficiary takes a return's document when it is a valid CPF or CNPJ; another is left as it was.
  void AssumeCNPJCPF(std::string_view documento);
  // The three reasons at 378-383 of a refused entry, instruction or write-off, each not "00" kept with its text.
  void MotivosRecusa400(TTitulo& titulo, std::string_view linha) const;
  // The five two-character reasons of a return line from column `de`: each that is not blank kept as read, with
  // the text of its number (0 for letters) under the title's occurrence.
  void MotivosRetorno(TTitulo& titulo, std::string_view linha, int de) const;

 private:
  // A CNAB 240 return read by ColunasSegmentoT240 and ColunasSegmentoU240.
  void LerRetorno240Colunas(const std::vector<std::string>& ARetorno);
  // The header of a return of this bank, whose number stands at `colunaBanco`; raises for another bank's.
  const std::string& HeaderDoBanco(const std::vector<std::string>& ARetorno, int colunaBanco) const;

  TBancoBoleto& fpAOwner;
  TCalcDigito fpModulo;
};

}  // namespace qv::boleto
