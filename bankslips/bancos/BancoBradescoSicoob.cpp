/*
 * Issues slips under Bradesco's number 237 while the files it exchanges carry the correspondent's
 * number, 756. The title's own number has six digits, and NossoNumeroEstendido puts the year and
 * the agreement before it to make the eleven that the barcode, the detail record and the printed
 * field share. For remittance, the column table gives the fixed layout and calls CampoDetalhe400
 * for the fields only this bank can fill. For returns, the header is recognised by 756, checked
 * and copied into the cedente, and each detail's reasons are worded through
 * CodMotivoRejeicaoToDescricao. Remittance in CNAB 240 is refused.
 */
#include "bankslips/bancos/BancoBradescoSicoob.h"

#include "bankslips/ArquivoRetorno.h"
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
#include "bankslips/bancos/TabelaMotivos400.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cmath>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// Codes in the first list take the shared rows with their shared wording; the second list gives
// this bank's own kind and text. No code is in both, and a new one should go in just one of them.
constexpr auto kOcorrencias = OcorrenciasComuns240(
    {2, 3, 9, 10, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24, 27, 28, 30, 33, 34, 35},
    {
        {6, T::toRetornoLiquidado, "06-Liquidação normal"},
        {11, T::toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos pendentes"},
        {16, T::toRetornoTituloPagoEmCheque, "16-Título Pago em Cheque - Vinculado"},
        {22, T::toRetornoTituloPagamentoCancelado, "22-Título com Pagamento Cancelado"},
        {32, T::toRetornoComandoRecusado, "32-Instrução Rejeitada"},
    });

// One table serves both directions: the constructor hands it to the engine as MovimentosRemessa,
// and TipoOcorrenciaToCodRemessa writes from it. Code 31 also matters to the detail's columns
// 157-160, which become "9999" for it.
constexpr auto kMovimentos = MovimentosComuns(
    {
        {8, T::toRemessaAlterarNumeroControle},
        {18, T::toRemessaCancelarInstrucaoProtestoBaixa},
        {19, T::toRemessaCancelarInstrucaoProtesto},
        {31, T::toRemessaOutrasOcorrencias},
    });

// The reasons this arrangement words: the shared CNAB 400 table's rows of these codes only.
struct TMotivosAceitos {
  T tipo;
  std::initializer_list<int> codigos;
};
// A kind without a row here has none of its codes worded by the shared table. The code lists live
// as long as this array because they are initialised in place; an initializer_list owns nothing,
// so rows should not be built from temporary lists elsewhere.
const TMotivosAceitos kMotivosAceitos[] = {
    {T::toRetornoAlteracaoOutrosDadosRejeitada,
     {1, 4, 5, 8, 15, 16, 17, 18, 24, 29, 30, 31, 33, 34, 38, 39, 40, 42, 60, 85}},
    {T::toRetornoBaixadoInstAgencia, {0, 14, 15}},
    {T::toRetornoBaixadoViaArquivo, {10}},
    {T::toRetornoBaixaRejeitada, {4, 7, 8, 10, 15, 40, 42, 60, 77, 85}},
    {T::toRetornoComandoRecusado, {1,  2,  4,  5,  7,  8,  10, 15, 16, 17, 18, 20, 21, 22, 24, 28, 29, 30, 31, 33,
                                   34, 36, 38, 39, 40, 41, 42, 45, 46, 47, 48, 50, 53, 60, 85, 86}},
    {T::toRetornoDebitoTarifas, {3, 4, 8}},
    {T::toRetornoDesagendamentoDebitoAutomatico, {81, 82}},
    {T::toRetornoEntradaRejeitaCEPIrregular, {48}},
    {T::toRetornoRegistroConfirmado,
     {0, 17, 21, 24, 38, 39, 43, 45, 46, 47, 48, 50, 53, 54, 67, 68, 69, 70, 71, 72, 73, 75, 86}},
    {T::toRetornoRegistroRecusado,
     {2, 3, 4, 5, 7, 8, 9, 10, 16, 18, 20, 21, 22, 24, 38, 44, 50, 63, 68, 69, 70, 71, 72, 73, 74, 75}},
};

constexpr TLinhaEspecie kEspeciesBradescoSicoob[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"},
                                  {"ND", "11"}, {"DS", "12"}, {"OU", "99"}};

// Payer and guarantor kinds in two digits; neither person nor company is "00".
std::string_view TipoPessoa(TPessoaBoleto p) {
  return p == TPessoaBoleto::pFisica ? "01" : p == TPessoaBoleto::pJuridica ? "02" : "00";
}

// Code 99 is a refused entry, as 03.
constexpr TLinhaOcorrencia kRecusa99[] = {{99, TTipoOcorrencia::toRetornoRegistroRecusado, ""}};
// Both layouts read the same occurrences. The engine keeps a pointer to this object, so it has to
// be static.
constexpr TOcorrenciasRetorno kRetornoBradescoSicoob{
    .c240 = {.tabelas = {kOcorrencias}, .lidas = kRecusa99},
    .c400 = {.tabelas = {kOcorrencias}, .lidas = kRecusa99}};

// Identifies the detail columns marked DoBanco. The column table stores the value as an int and
// CampoDetalhe400 casts it back, so a new value needs both a column that uses it and a case in the
// switch.
enum class CampoBradescoSicoob {
  AgenciaComDigito, SeuNumero, NossoNumero, Emissao, Documento, Especie, Instrucoes, PessoaSacado, PessoaAvalista
};
// Lets a column row write +CampoBradescoSicoob::Emissao where an int is expected, since a scoped
// enum does not convert by itself.
constexpr int operator+(CampoBradescoSicoob c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// The detail record of its CNAB 400 remittance; seu número and the document number stand in for each other.
constexpr TColunaDetalhe400 kDetalheBradescoSicoob[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 20, D::Zeros},
    {21, 30, D::DoBanco, F::Zeros, {}, +CampoBradescoSicoob::AgenciaComDigito},
    {31, 37, D::CodigoCedente, F::Zeros},
    {38, 62, D::DoBanco, F::Texto, {}, +CampoBradescoSicoob::SeuNumero},
    {63, 70, D::Zeros},
    {71, 81, D::DoBanco, F::Zeros, {}, +CampoBradescoSicoob::NossoNumero},
    {82, 82, D::DigitoNossoNumero},
    {83, 92, D::ValorDescontoAntDia},
    {93, 93, D::DoBanco, F::Texto, {}, +CampoBradescoSicoob::Emissao},
    {94, 94, D::Constante, F::Texto, "N"},
    {95, 108, D::Brancos},
    {109, 110, D::Movimento},
    {111, 120, D::DoBanco, F::Texto, {}, +CampoBradescoSicoob::Documento},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 147, D::Zeros},
    {148, 149, D::DoBanco, F::Texto, {}, +CampoBradescoSicoob::Especie},
    {150, 150, D::Constante, F::Texto, "N"},
    {151, 156, D::DataDocumento},
    {157, 160, D::DoBanco, F::Texto, {}, +CampoBradescoSicoob::Instrucoes},
    {161, 173, D::ValorMoraJuros},
    {174, 179, D::DataDescontoDesde2000},
    {180, 192, D::ValorDesconto},
    {193, 205, D::Zeros},
    {206, 218, D::ValorAbatimento},
    {219, 220, D::DoBanco, F::Texto, {}, +CampoBradescoSicoob::PessoaSacado},
    {221, 234, D::SacadoCNPJCPF, F::Zeros},
    {235, 274, D::SacadoNome},
    {275, 314, D::SacadoEnderecoBairroCidadeUF},
    {315, 326, D::Mensagem1},
    {327, 334, D::SacadoCEP},
    {335, 335, D::Brancos},
    {336, 349, D::AvalistaCNPJCPF, F::Zeros},
    {350, 351, D::DoBanco, F::Texto, {}, +CampoBradescoSicoob::PessoaAvalista},
    {352, 394, D::AvalistaNome},
    {395, 400, D::Sequencia},
};

using R = TCampoRetorno400;

// The detail of the return: Bradesco's amounts and dates, the wallet at 108 and a six-digit nosso número at
// 076-081.
constexpr TColunaRetorno400 kRetorno400BradescoSicoob[] = {
    {109, 110, R::Ocorrencia},          {38, 62, R::SeuNumero},           {117, 126, R::NumeroDocumento},
    {111, 116, R::DataOcorrencia},      {147, 152, R::Vencimento},        {153, 165, R::ValorDocumento},
    {215, 227, R::ValorIOF},            {228, 240, R::ValorAbatimento},   {241, 253, R::ValorDesconto},
    {254, 266, R::ValorRecebido},       {267, 279, R::ValorMoraJuros},    {280, 292, R::ValorOutrosCreditos},
    {176, 188, R::ValorDespesaCobranca}, {189, 201, R::ValorOutrasDespesas}, {296, 301, R::DataCredito},
    {108, 108, R::Carteira},            {76, 81, R::NossoNumero},
};

}  // namespace

TBancoBradescoSICOOB::TBancoBradescoSICOOB(TBancoBoleto& owner) : TBancoRegraBradesco(owner) {
  ColunasRetorno400 = kRetorno400BradescoSicoob;
  OcorrenciasRetorno = &kRetornoBradescoSicoob;
  MovimentosRemessa = kMovimentos;
  // The detail columns defined for this arrangement are those of CNAB 400 only; returns still have
  // an occurrence table for both layouts.
  LayoutsRecusados.remessa240 = true;
  Numero = 237;
  Digito = 2;
  Nome = "Bradesco";
  // Written in the remittance header and expected in the return header, in place of Numero, which
  // stays 237 for the slip itself.
  NumeroCorrespondente = 756;
  // Only the title's own part. Year (2) and agreement (3) bring it to the 11 digits of columns
  // 71-81, so a change here shifts everything cut at eleven.
  TamanhoMaximoNossoNum = 6;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 2;
  ModuloMultiplicadorFinal = 7;
  CodParametroMovimento = "SX";
  ColunasDetalhe400 = kDetalheBradescoSicoob;
  MensagemDetalhe400 = true;
}

// Year of the document date in two digits, three characters of the agreement, then the title's
// number. A 2024 title with agreement "7" and number "000123" gives "24" + "007" + "000123" =
// "24007000123". The number therefore depends on DataDocumento: changing the date's year after
// issue changes the slip's number.
std::string TBancoBradescoSICOOB::NossoNumeroEstendido(const TTitulo& titulo) const {
  // The remainder loses the leading zero of years such as 2005, which gives 5, so the next line
  // pads it back to "05".
  const std::string ano = std::to_string(titulo.DataDocumento.Ano() % 100);
  return ZerosAEsquerda(ano, 2) + ZerosAEsquerda(Cedente().Convenio, 3).substr(0, 3) + titulo.NossoNumero();
}

std::string TBancoBradescoSICOOB::DefineComposicaoNossoNumero(const TTitulo& titulo) const {
  // The leading "9" belongs to this composition alone; the printed number, the barcode and the
  // detail's columns 71-81 go without it.
  return "9" + NossoNumeroEstendido(titulo);
}

std::string TBancoBradescoSICOOB::MontarCampoNossoNumero(const TTitulo& titulo) {
  // Eleven digits and the check digit, twelve characters with no separator. Callers that need the
  // number alone cut it at eleven, which relies on the extended number having exactly that length.
  return NossoNumeroEstendido(titulo) + CalcularDigitoVerificador(titulo);
}

std::string TBancoBradescoSICOOB::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  // The cut drops the check digit, which has no place in the free field. Agency 1234, wallet 09,
  // number 24007000123 and account 0012345 then give 1234 09 24007000123 0012345 0, 25 digits in
  // all.
  const std::string nn = ZerosAEsquerda(MontarCampoNossoNumero(titulo).substr(0, 11), 11);
  return bradesco::CampoLivre(Cedente().Agencia(), Cedente().Conta(), ZerosAEsquerda(SoDigitos(titulo.Carteira()), 2),
                              nn, TamanhoAgencia);
}

void TBancoBradescoSICOOB::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  const TCedente& c = Cedente();
  // The company code is 20 characters: agency and its digit in 13, cedente code in 7. Agency
  // "1234", digit "5" and code "98765" give "0000000012345" + "0098765".
  const std::string empresa =
      ZerosAEsquerda(c.Agencia() + c.AgenciaDigito, 13) + ZerosAEsquerda(c.CodigoCedente, 7);
  MontarHeader400(NumeroRemessa, ARemessa, std::to_string(NumeroCorrespondente), "BANCOOB", empresa);
}

std::string TBancoBradescoSICOOB::MontaInstrucoesCNAB400(const TTitulo& titulo, int nrRegistro) {
  // This arrangement leaves agency, account and nosso número out of the message record.
  return MontarRegistroMensagem400(titulo, nrRegistro, [](TRegistroCNAB& r) { r.Brancos(322, 359); },
      [](TRegistroCNAB& r) { r.ZerosFixos(370, 394); });
}

// Returns the raw value of a DoBanco column; the form given in the column table does the filling,
// as with the agency and its digit, zero-filled to the ten columns 21-30.
std::string TBancoBradescoSICOOB::CampoDetalhe400(int campo, const TTitulo& titulo) {
  const TCedente& c = Cedente();
  const TSacado& s = titulo.Sacado;
  switch (static_cast<CampoBradescoSicoob>(campo)) {
    case CampoBradescoSicoob::AgenciaComDigito: return c.Agencia() + c.AgenciaDigito;
    // Falls back to the document number, and the Documento case does the reverse, so a title with
    // either one fills both columns; with neither, both go out empty.
    case CampoBradescoSicoob::SeuNumero: return titulo.SeuNumero.empty() ? titulo.NumeroDocumento : titulo.SeuNumero;
    // Without the check digit, which the table writes by itself at column 82.
    case CampoBradescoSicoob::NossoNumero: return MontarCampoNossoNumero(titulo).substr(0, 11);
    case CampoBradescoSicoob::Emissao: return c.ResponEmissao == TResponEmissao::tbCliEmite ? "2" : "1";
    case CampoBradescoSicoob::Documento:
      return titulo.NumeroDocumento.empty() ? titulo.SeuNumero : titulo.NumeroDocumento;
    case CampoBradescoSicoob::Especie:
      return CodigoDaEspecie(kEspeciesBradescoSicoob, Apara(titulo.EspecieDoc), titulo.EspecieDoc);
    case CampoBradescoSicoob::Instrucoes:
      // The movement code is passed along because the instructions depend on it: occurrence "31"
      // replaces them with "9999".
      return bradesco::InstrucoesCNAB400(titulo, TipoOcorrenciaToCodRemessa(titulo.OcorrenciaOriginal.Tipo));
    case CampoBradescoSicoob::PessoaSacado: return std::string(TipoPessoa(s.Pessoa));
    case CampoBradescoSicoob::PessoaAvalista: return std::string(TipoPessoa(s.SacadoAvalista.Pessoa));
  }
  // Reached only by an id that matches no case; the column then gets an empty value.
  return {};
}

bool TBancoBradescoSICOOB::RetornoDoBanco400(std::string_view header) const {
  // Compares with 756 and not with Numero, as the return comes under the correspondent's number. A
  // column that cannot be read yields -1, which never matches.
  return NumeroColuna(header, 77, 79, -1) == NumeroCorrespondente;
}

// Takes the account data from the header but the document and its type from the second line, so
// both lines are needed to identify the cedente.
void TBancoBradescoSICOOB::LerHeaderRetorno400(std::string_view header, std::string_view segunda) {
  TMotorBoleto& b = Componente();
  const std::string nome(Apara(TextoColuna(header, 47, 76)));
  const std::string agencia(Apara(Coluna(header, 101, 100 + TamanhoAgencia)));
  const std::string agenciaDigito(Coluna(header, 105, 105));
  const std::string conta(Apara(Coluna(header, 106, 105 + TamanhoConta)));
  const std::string contaDigito(Coluna(header, 113, 113));
  const std::string documento(Coluna(segunda, 4, 17));
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 109, 113));
  const Date data = DataColuna(header, 95, 100);
  // A date column that gives no date leaves the earlier DataArquivo as it was.
  if (!data.IsZero()) b.DataArquivo = data;
  // Has to run before the assignments below: once the cedente holds the file's agency, account and
  // document, there would be nothing of its own left to check them against.
  ValidarDadosRetorno(agencia, conta, documento);
  TCedente& c = Cedente();
  c.Nome = nome;
  c.SetCNPJCPF(documento);
  c.SetAgencia(agencia);
  c.AgenciaDigito = agenciaDigito;
  c.SetConta(conta);
  c.ContaDigito = contaDigito;
  // Only type 1 makes a person; whatever else is read there is taken as a company.
  c.TipoInscricao = NumeroColuna(segunda, 2, 3) == 1 ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
}

void TBancoBradescoSICOOB::ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const {
  ConfereMotivos400(linha, numeroLinha);
}

void TBancoBradescoSICOOB::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  // Passing the bank itself lets the shared reader word each reason with this class's override, so
  // the accepted lists apply to returns as well.
  LerMotivos400(t, linha, *this);
}

std::string TBancoBradescoSICOOB::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const {
  // Tested ahead of the lists, which also hold 0 for this kind; after them, the shared table's
  // wording would be returned instead.
  if (tipo == T::toRetornoBaixadoInstAgencia && codigo == 0) return "00-Baixa Comandada";
  // Both the kind and the code must match, as the same number means different things by
  // occurrence. For a tariff debit, 4 takes the shared text, while 5 is not listed and gives "05 -
  // Outros Motivos".
  for (const auto& a : kMotivosAceitos)
    if (a.tipo == tipo && std::find(a.codigos.begin(), a.codigos.end(), codigo) != a.codigos.end())
      return CodMotivoRejeicaoToDescricao400(tipo, codigo);
  // The code stays in the text, so a reason outside the lists can still be identified by its
  // number.
  return ZerosAEsquerda(std::to_string(codigo), 2) + " - Outros Motivos";
}

std::string TBancoBradescoSICOOB::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const {
  // Reads the same table the engine received, so a code written to a file reads back as the kind
  // it came from.
  return CodigoDoMovimento(kMovimentos, tipo);
}

}  // namespace qv::boleto
