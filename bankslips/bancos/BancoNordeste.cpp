/*
 * Computes Nordeste's check digit and barcode free field, fills the CNAB 400 remittance and reads
 * its return. The constructor gives the base class the tables for the header, detail, return
 * columns, occurrences and reasons. Detail columns marked DoBanco are answered by CampoDetalhe400
 * through the CampoNordeste number they carry. On the return side, LerHeaderRetorno400 validates
 * the file's account data and then writes it to the beneficiary, while LerDetalheRetorno400 adds
 * to each title the dates and the reasons found in its flag columns.
 */
#include "bankslips/bancos/BancoNordeste.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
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

// The codes in the first list and those in the rows below do not overlap. Each row's text begins
// with its own code, so the number and the text must be changed together.
constexpr auto kOcorrenciasNordeste = OcorrenciasComuns240(
    {2, 8, 12, 13, 14, 18, 21},
    {
        {4, T::toRetornoAlteracaoUsoCedente, "04-Alteraçao"},
        {6, T::toRetornoLiquidado, "06-Liquidação normal"},
        {7, T::toRetornoLiquidadoPorConta, "07-Pagamento por Conta"},
        {9, T::toRetornoBaixaSimples, "09-Baixa Simples"},
        {10, T::toRetornoBaixaPorProtesto, "10-Devolvido/Protestado"},
        {11, T::toRetornoTituloEmSer, "11-Título em Ser"},
        {15, T::toRetornoBaixaAutomatica, "15-Baixa Automática"},
        {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de Protesto"},
        {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação de Sustar Protesto"},
        {22, T::toRetornoAlteracaoSeuNumero, "22-Alteração de Seu Número"},
        {51, T::toRetornoRegistroRecusado, "51-Entrada Rejeitada"},
    });

// Serves both directions, code to kind and kind to code, through the two methods at the end.
constexpr auto kMovimentosNordeste = MovimentosComuns(
    {
        {8, T::toRemessaAlterarNumeroControle},
        {18, T::toRemessaCancelarInstrucaoProtestoBaixa},
        {19, T::toRemessaCancelarInstrucaoProtesto},
        {31, T::toRemessaOutrasOcorrencias},
    });

// The reasons the bank names of its 77 flag columns; the others read as the engine's fallback.
constexpr TLinhaMotivo kColunasNordeste[] = {
    {"01", "01-Falta valor do IOC."},
    {"02", "02-Não permite desconto/ abatimento."},
    {"17", "17-Falta Valor do Título."},
    {"34", "34-Falta CPF/ CGC do Sacado."},
    {"46", "46-Proibido Taxa – Multa p/ Correspondente."},
    {"76", "76-Nosso número/ dígito com erro."},
    {"77", "77-Dias vencidos superior ao prazo de devolução."},
};

// The species acronyms and the codes written in detail columns 148 and 149. The lookup key is
// trimmed first, so rows need no padding.
constexpr TLinhaEspecie kEspeciesNordeste[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},
                                                 {"CS", "04"}, {"ND", "11"}, {"DS", "12"}};

// A CNAB 400 date, or nothing when its day is "00".
void DataSeDiaNordeste(std::string_view linha, int de, Date& destino) {
  // The destination keeps its earlier value both here and when the six columns yield no date, so a
  // caller's default survives. "000000" changes nothing, while "150324" is read as a date.
  if (Coluna(linha, de, de + 1) == "00") return;
  const Date d = DataColuna(linha, de, de + 5);
  if (!d.IsZero()) destino = d;
}

// The CNAB 240 and CNAB 400 readings share one table, so a row changed for one changes the other.
constexpr TOcorrenciasRetorno kRetornoNordeste{
    .c240 = {.tabelas = {kOcorrenciasNordeste}},
    .c400 = {.tabelas = {kOcorrenciasNordeste}}};

// The constructor stores the address of this constant and of the one above; both must stay at
// namespace scope so that the pointers remain valid.
constexpr TMotivosRetorno kMotivosNordeste{.tabela400 = CodMotivoRejeicaoToDescricao400};

// Agency at 27, account at 33 and digit at 40 are the same positions LerHeaderRetorno400 reads in
// the return's header.
constexpr TColunaHeader400 kHeader400Nordeste[] = {
    {27, 30, TDadoHeader400::Agencia, TFormaColuna::Zeros},
    {31, 32, TDadoHeader400::Constante, TFormaColuna::Texto, "00"},
    {33, 39, TDadoHeader400::ContaSoDigitos, TFormaColuna::Zeros},
    {40, 40, TDadoHeader400::ContaDigitoOuZero},
    {41, 46, TDadoHeader400::Brancos},
    {95, 100, TDadoHeader400::DataArquivo},
    {101, 394, TDadoHeader400::Brancos},
};

// The fields of the detail record only Nordeste's layout says.
enum class CampoNordeste { ContaDigito, Multa, Caracteristica, Especie, Instrucoes, DiasProtesto };
// Gives the detail table the plain int it stores; CampoDetalhe400 casts it back to the same
// enumerator.
constexpr int operator+(CampoNordeste c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// The detail record of Nordeste's CNAB 400 remittance.
constexpr TColunaDetalhe400 kDetalheNordeste[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 17, D::Brancos},
    {18, 21, D::Agencia, F::Numero},
    {22, 23, D::Constante, F::Texto, "00"},
    {24, 30, D::Conta, F::Numero},
    {31, 31, D::DoBanco, F::Texto, {}, +CampoNordeste::ContaDigito},
    {32, 33, D::DoBanco, F::Numero, "PercentualMulta", +CampoNordeste::Multa},
    {34, 37, D::Brancos},
    {38, 62, D::SeuNumero},
    {63, 69, D::NossoNumero, F::Zeros},
    {70, 70, D::DigitoNossoNumero},
    {71, 86, D::Zeros},
    {87, 99, D::ValorDesconto},
    {100, 107, D::Brancos},
    {108, 108, D::DoBanco, F::Texto, {}, +CampoNordeste::Caracteristica},
    {109, 110, D::Movimento},
    {111, 120, D::NumeroDocumento},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 146, D::Zeros},
    {147, 147, D::Brancos},
    {148, 149, D::DoBanco, F::Texto, {}, +CampoNordeste::Especie},
    {150, 150, D::AceiteSN},
    {151, 156, D::DataDocumento},
    {157, 160, D::DoBanco, F::Texto, {}, +CampoNordeste::Instrucoes},
    {161, 173, D::MoraJurosValor},
    {174, 179, D::DataDescontoDesde2000},
    {180, 192, D::ValorDesconto},
    {193, 205, D::ValorIOF},
    {206, 218, D::ValorAbatimento},
    {219, 220, D::TipoInscricaoSacado},
    {221, 234, D::SacadoCNPJCPF, F::Zeros},
    {235, 274, D::SacadoNome},
    {275, 314, D::SacadoLogradouroNumero},
    {315, 326, D::SacadoComplemento},
    {327, 334, D::SacadoCEP},
    {335, 349, D::SacadoCidade},
    {350, 351, D::SacadoUF},
    {352, 391, D::Mensagem1},
    {392, 393, D::DoBanco, F::Numero, "DiasDeProtesto", +CampoNordeste::DiasProtesto},
    {394, 394, D::Constante, F::Texto, "0"},
    {395, 400, D::Sequencia},
};


// The columns of Nordeste's CNAB 400 return detail; its dates are read where their day is given.
constexpr TColunaRetorno400 kRetorno400Nordeste[] = {
    {38, 62, TCampoRetorno400::SeuNumero},          {117, 126, TCampoRetorno400::NumeroDocumento},
    {109, 110, TCampoRetorno400::Ocorrencia},       {153, 165, TCampoRetorno400::ValorDocumento},
    {176, 188, TCampoRetorno400::ValorDespesaCobranca}, {189, 201, TCampoRetorno400::ValorOutrasDespesas},
    {215, 227, TCampoRetorno400::ValorIOF},         {228, 240, TCampoRetorno400::ValorAbatimento},
    {241, 253, TCampoRetorno400::ValorDesconto},    {254, 266, TCampoRetorno400::ValorRecebido},
    {267, 279, TCampoRetorno400::ValorMoraJuros},   {63, 69, TCampoRetorno400::NossoNumero},
    {108, 108, TCampoRetorno400::Carteira},
};

}  // namespace

// TamanhoAgencia and TamanhoConta also set where LerHeaderRetorno400 stops reading: 27 to 30 for
// the agency and 33 to 39 for the account. Changing either one moves those limits as well.
TBancoNordeste::TBancoNordeste(TBancoBoleto& owner) : TBancoClass(owner) {
  ColunasHeader400 = kHeader400Nordeste;
  ColunasDetalhe400 = kDetalheNordeste;
  ColunasRetorno400 = kRetorno400Nordeste;
  NomeHeader400 = "B. DO NORDESTE";
  MotivosDoRetorno = &kMotivosNordeste;
  OcorrenciasRetorno = &kRetornoNordeste;
  CampoNossoNumero = TCampoNossoNumero::NumeroDigito;
  LayoutsRecusados.remessa240 = true;
  Numero = 4;
  Digito = 3;
  Nome = "Banco do Nordeste";
  TamanhoMaximoNossoNum = 7;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 2;
}

// The match is exact: "01" becomes "21", but "1" is not recognised and comes back as it is, like
// any other wallet not named here. The barcode gives the result two positions.
std::string TBancoNordeste::CarteiraToTipoOperacao(std::string_view carteira) {
  if (carteira == "01" || carteira == "04") return "21";
  if (carteira == "02" || carteira == "05") return "41";
  if (carteira == "06") return "31";
  if (carteira == "I") return "51";
  return std::string(carteira);
}

std::string TBancoNordeste::MotivoRejeicaoColuna(int coluna) {
  // These are the 77 flag columns; a column outside them has no reason and gives empty text.
  if (coluna < 280 || coluna > 356) return {};
  // Column 280 is reason "01" and column 356 is "77". The zero in front is needed because the
  // table's codes are compared as text.
  const std::string codigo = ZerosAEsquerda(std::to_string(coluna - 279), 2);
  for (const auto& m : kColunasNordeste)
    if (m.codigo == codigo) return std::string(m.texto);
  // Column 282, for example, has no row and reads "03 - Outros Motivos".
  return codigo + " - Outros Motivos";
}

std::string TBancoNordeste::CalcularDigitoVerificador(const TTitulo& titulo) {
  TCalcDigito& m = Modulo();
  m.CalculoPadrao();
  // Nordeste's own limit for the weights. It is set after CalculoPadrao and before Calcular, so
  // that the calculation runs with it.
  m.MultiplicadorFinal = 8;
  // Only the nosso número is weighed, as it stands; agency, account and wallet have no effect on
  // the digit.
  m.Documento = titulo.NossoNumero();
  m.Calcular();
  return std::to_string(m.DigitoFinal);
}

std::string TBancoNordeste::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  const TCedente& c = Cedente();
  // The 25 positions are agency 4, account 7, account digit 1, nosso número 7, its digit 1,
  // operation type 2 and "000". Agency "16" enters as "0016" and account "1234" as "0001234". The
  // nosso número is not padded here, so the total relies on it having seven digits.
  return ZerosAEsquerda(SoDigitos(c.Agencia()), 4) + ZerosAEsquerda(SoDigitos(c.Conta()), 7) +
         (c.ContaDigito.empty() ? "0" : c.ContaDigito) + titulo.NossoNumero() + CalcularDigitoVerificador(titulo) +
         CarteiraToTipoOperacao(titulo.Carteira()) + "000";
}

std::string TBancoNordeste::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  // Gives "0016 / 0001234-5", with the parts as stored: no padding and no "0" in place of an empty
  // digit.
  return c.Agencia() + " / " + c.Conta() + "-" + c.ContaDigito;
}

// The slip shows the operation type the barcode carries, so a title in wallet "01" prints "21".
std::string TBancoNordeste::MontarCampoCarteira(const TTitulo& titulo) {
  return CarteiraToTipoOperacao(titulo.Carteira());
}

std::string TBancoNordeste::CampoDetalhe400(int campo, const TTitulo& titulo) {
  const TCedente& c = Cedente();
  switch (static_cast<CampoNordeste>(campo)) {
    case CampoNordeste::ContaDigito: return c.ContaDigito.empty() ? "0" : c.ContaDigito;
    case CampoNordeste::Multa: {
      // A fixed fine is an amount: the field takes its whole percentage of the face value.
      double multa = titulo.PercentualMulta;
      if (titulo.MultaValorFixo) {
        const double valor = titulo.ValorDocumento().ToDouble();
        // For a fixed fine, PercentualMulta holds the amount: 25.00 on a face value of 1000.00
        // gives 25 * 100 / 1000 = 2.5. A face value of zero gives 0 and avoids the division.
        multa = valor > 0 ? titulo.PercentualMulta * 100 / valor : 0;
      }
      // The fraction is dropped, not rounded: 2.5 is written as "2", and a fine below one per cent
      // as "0". The cast to an integer keeps decimals out of the text.
      return std::to_string(static_cast<std::int64_t>(std::trunc(multa)));
    }
    case CampoNordeste::Caracteristica: {
      const bool bancoEmite = c.ResponEmissao == TResponEmissao::tbBancoEmite;
      // The first digit of each pair applies when the bank issues the slip, the second for any
      // other issuer. A kind that is neither simple nor linked gives "I", whoever issues it.
      if (c.CaracTitulo == TCaracTitulo::tcSimples) return bancoEmite ? "1" : "4";
      if (c.CaracTitulo == TCaracTitulo::tcVinculada) return bancoEmite ? "2" : "5";
      return "I";
    }
    case CampoNordeste::Especie: {
      const std::string sigla(Apara(titulo.EspecieDoc));
      return CodigoDaEspecie(kEspeciesNordeste, sigla, titulo.EspecieDoc);
    }
    case CampoNordeste::Instrucoes:
      if (Apara(titulo.Instrucao1).empty() && Apara(titulo.Instrucao2).empty()) return "0000";
      // Each instruction is brought to two characters and cut there, because together they fill
      // the four columns 157 to 160. "5" with an empty second instruction gives "0500".
      return ZerosAEsquerda(Apara(titulo.Instrucao1), 2).substr(0, 2) +
             ZerosAEsquerda(Apara(titulo.Instrucao2), 2).substr(0, 2);
    case CampoNordeste::DiasProtesto:
      // Zero or negative days are written as 99; from 1 upwards the title's own number is used.
      return std::to_string(titulo.DiasDeProtesto() < 1 ? 99 : titulo.DiasDeProtesto());
  }
  return {};
}

void TBancoNordeste::LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) {
  TMotorBoleto& b = Componente();
  const std::string nome(Apara(TextoColuna(header, 47, 76)));
  const std::string agencia(Apara(Coluna(header, 27, 26 + TamanhoAgencia)));
  const std::string conta(Apara(Coluna(header, 33, 32 + TamanhoConta)));
  const std::string digito(Coluna(header, 40, 40));
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 109, 113));
  // A header without a day in either date leaves what the component already held.
  DataSeDiaNordeste(header, 95, b.DataArquivo);
  DataSeDiaNordeste(header, 120, b.DataCreditoLanc);
  const auto inscricao = NumeroColuna(primeiroDetalhe, 2, 3);
  // With code 11 the document is the last 11 of the 14 columns, which leaves out the three in
  // front; any other code takes all 14.
  const std::string documento(inscricao == 11 ? Coluna(primeiroDetalhe, 7, 17) : Coluna(primeiroDetalhe, 4, 17));
  // Runs before the beneficiary is touched, so if it throws, the registered name, document and
  // account stay as they were. The file number and the dates above have already been stored by
  // then.
  ValidarDadosRetorno(agencia, conta, documento, false);
  TCedente& c = Cedente();
  c.Nome = nome;
  c.SetCNPJCPF(documento);
  c.SetAgencia(agencia);
  c.AgenciaDigito = "0";
  c.SetConta(conta);
  c.ContaDigito = digito;
  // A code other than 1, 11, 2 or 14 leaves the beneficiary's person type unchanged.
  if (inscricao == 1 || inscricao == 11) c.TipoInscricao = TPessoaBoleto::pFisica;
  if (inscricao == 2 || inscricao == 14) c.TipoInscricao = TPessoaBoleto::pJuridica;
}

// Needs the title's OcorrenciaOriginal already filled in, as it decides whether columns 296 to 301
// are read as a date or as flags.
void TBancoNordeste::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  DataSeDiaNordeste(linha, 111, t.DataOcorrencia);
  Date vencimento;
  DataSeDiaNordeste(linha, 147, vencimento);
  // The due date is read into a local first, so a record without one does not erase the title's.
  if (!vencimento.IsZero()) t.SetVencimento(vencimento);
  const bool liquidado = t.OcorrenciaOriginal.Tipo == T::toRetornoLiquidado;
  // The credit date is taken only from a paid title and only when the columns are not zero;
  // otherwise DataCredito is left alone.
  if (liquidado && NumeroColuna(linha, 296, 301) != 0) t.DataCredito = DataColuna(linha, 296, 301);
  // Every flag set to "1" adds one reason, in column order. Without the skip below, a credit date
  // of "110324" would add reasons 17 and 18 to a paid title, from its "1"s in columns 296 and 297.
  for (int coluna = 280; coluna <= 356; ++coluna) {
    // A paid title carries its credit date in these columns.
    if (liquidado && coluna >= 296 && coluna <= 301) continue;
    if (Coluna(linha, coluna, coluna) == "1") t.DescricaoMotivoRejeicaoComando.push_back(MotivoRejeicaoColuna(coluna));
  }
}

// Reads the table the opposite way from TipoOcorrenciaToCodRemessa, so a movement added there is
// known to both.
TTipoOcorrencia TBancoNordeste::CodOcorrenciaToTipoRemessa(int codigo) const {
  return TipoDoMovimento(kMovimentosNordeste, codigo);
}

std::string TBancoNordeste::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const {
  return CodigoDoMovimento(kMovimentosNordeste, tipo);
}

}  // namespace qv::boleto
