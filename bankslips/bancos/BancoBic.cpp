/*
 * Turns titles into two-record CNAB 400 details and translates return codes, with Bradesco's
 * tables and free-field layout behind it. Constant column tables say where each field goes; rows
 * marked DoBanco carry a CampoBic number, which CampoDetalhe400 answers. PreparaDetalhe400 checks
 * a title's wallet, kDetalheBic lays out its first record and RegistrosAposDetalhe400 adds the
 * second. PrefixoNossoNumero goes into the printed nosso número and the bar code, while the file
 * carries the number without it and with a digit of its own. Return codes become kinds through
 * kCodigosBic, and a kind goes back to its code to find Bradesco's wording.
 */
#include "bankslips/bancos/BancoBic.h"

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

#include <cmath>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// Read both ways, by code in CodOcorrenciaToTipo and by kind in TipoOcorrenciaToCod. The texts
// stay empty because TipoOcorrenciaToDescricao takes the words from Bradesco's tables.
constexpr TLinhaOcorrencia kCodigosBic[] = {
    {2, T::toRetornoRegistroConfirmado, ""},
    {3, T::toRetornoRegistroRecusado, ""},
    {6, T::toRetornoLiquidado, ""},
    {9, T::toRetornoBaixadoViaArquivo, ""},
    {10, T::toRetornoBaixadoInstAgencia, ""},
    {11, T::toRetornoTituloEmSer, ""},
    {12, T::toRetornoAbatimentoConcedido, ""},
    {13, T::toRetornoAbatimentoCancelado, ""},
    {14, T::toRetornoVencimentoAlterado, ""},
    {15, T::toRetornoLiquidadoEmCartorio, ""},
    {16, T::toRetornoTituloPagoEmCheque, ""},
    {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, ""},
    {18, T::toRetornoAcertoDepositaria, ""},
    {19, T::toRetornoRecebimentoInstrucaoProtestar, ""},
    {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, ""},
    {21, T::toRetornoAcertoControleParticipante, ""},
    {22, T::toRetornoTituloPagamentoCancelado, ""},
    {23, T::toRetornoEncaminhadoACartorio, ""},
    {24, T::toRetornoEntradaRejeitaCEPIrregular, ""},
    {27, T::toRetornoBaixaRejeitada, ""},
    {28, T::toRetornoDebitoTarifas, ""},
    {29, T::toRetornoOcorrenciasDoSacado, ""},
    {30, T::toRetornoAlteracaoOutrosDadosRejeitada, ""},
    {32, T::toRetornoComandoRecusado, ""},
    {33, T::toRetornoRecebimentoInstrucaoAlterarDados, ""},
    {34, T::toRetornoRetiradoDeCartorio, ""},
    {35, T::toRetornoDesagendamentoDebitoAutomatico, ""},
};

constexpr TLinhaEspecie kEspeciesBic[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},
                                        {"CS", "04"}, {"ND", "11"}, {"DS", "12"}};

// Two characters in every case, to fill columns 2-3; a person of neither kind gives blanks.
std::string_view TipoInscricao(TPessoaBoleto p) {
  return p == TPessoaBoleto::pFisica ? "01" : p == TPessoaBoleto::pJuridica ? "02" : "  ";
}

constexpr TMotivosRetorno kMotivosBic{.tabela400 = CodMotivoRejeicaoToDescricao400};

}  // namespace

namespace {

// The fields of the two records only Bic's layout says.
enum class CampoBic {
  // Numbered from 1 and carried as the last value of a DoBanco row. A new field needs both its row
  // and a case in CampoDetalhe400, or its column gets an empty value.
  Inscricao = 1, Digito, Especie, Instrucoes, Endereco, Multa, DiasProtesto, TipoAvalista, DocumentoAvalista
};
constexpr int operator+(CampoBic c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// Columns 002-107 of both records: the beneficiary and the nosso número.
constexpr TColunaDetalhe400 kIdentificacaoBic[] = {
    {2, 3, D::DoBanco, F::Texto, {}, +CampoBic::Inscricao},
    {4, 18, D::CNPJCPFCedente, F::Zeros},
    {19, 28, D::CodigoTransmissao},
    {29, 62, D::Brancos},
    {63, 63, D::Constante, F::Texto, "0"},
    {64, 69, D::NossoNumero, F::Zeros},
    {70, 70, D::DoBanco, F::Texto, {}, +CampoBic::Digito},
    {71, 107, D::Brancos},
};
constexpr TColunaDetalhe400 kTipo1Bic[] = {{1, 1, D::Constante, F::Texto, "1"}};
// Follows kIdentificacaoBic, which ends at column 107. Each row starts one column after the
// previous row's end, so widening a field means moving its neighbours.
constexpr TColunaDetalhe400 kTituloBic[] = {
    {108, 108, D::Constante, F::Texto, "4"},
    {109, 110, D::Movimento},
    {111, 120, D::SeuNumero},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 142, D::Constante, F::Texto, "320"},
    {143, 147, D::Constante, F::Texto, "00900"},
    {148, 149, D::DoBanco, F::Texto, {}, +CampoBic::Especie},
    {150, 150, D::Constante, F::Texto, "N"},
    {151, 156, D::DataDocumento},
    {157, 160, D::DoBanco, F::Texto, {}, +CampoBic::Instrucoes},
    {161, 173, D::ValorMoraJuros},
    {174, 179, D::DataDescontoDesde2000},
    {180, 192, D::ValorDesconto},
    {193, 205, D::ValorIOF},
    {206, 218, D::ValorAbatimento},
    {219, 220, D::TipoInscricaoSacado},
    {221, 235, D::SacadoCNPJCPF, F::Zeros},
    {236, 275, D::SacadoNome},
    {276, 315, D::DoBanco, F::Abreviado, "Endereço do pagador", +CampoBic::Endereco},
    {316, 327, D::SacadoBairro},
    {328, 335, D::SacadoCEP},
    {336, 350, D::SacadoCidade},
    {351, 352, D::SacadoUF},
    {353, 353, D::DoBanco, F::Texto, {}, +CampoBic::Multa},
    {354, 359, D::VencimentoMaisUm},
    {360, 372, D::PercentualMulta},
    {373, 391, D::Brancos},
    {392, 393, D::DoBanco, F::NumeroOuBrancos, "DiasDeProtesto", +CampoBic::DiasProtesto},
    {394, 394, D::Constante, F::Texto, "9"},
    {395, 400, D::Sequencia},
};
// The second record of each title: the payer's name and the guarantor's document.
constexpr TColunaDetalhe400 kTipo2Bic[] = {{1, 1, D::Constante, F::Texto, "2"}};
// Takes the place of kTituloBic from column 108 on. A title without a guarantor gets a blank type
// at 148-149 and a zero-filled document at 150-164.
constexpr TColunaDetalhe400 kAvalistaBic[] = {
    {108, 147, D::SacadoNome},
    {148, 149, D::DoBanco, F::Texto, {}, +CampoBic::TipoAvalista},
    {150, 164, D::DoBanco, F::Zeros, {}, +CampoBic::DocumentoAvalista},
    {165, 394, D::Brancos},
    {395, 400, D::Sequencia},
};
// The two records differ in column 1 and from column 108 on; the identification between them is
// shared, so a change there reaches both.
constexpr auto kDetalheBic = JuntaColunas400(kTipo1Bic, kIdentificacaoBic, kTituloBic);
constexpr auto kRegistro2Bic = JuntaColunas400(kTipo2Bic, kIdentificacaoBic, kAvalistaBic);

}  // namespace

namespace {
// Bic's header codes its service 02.
constexpr TDesvioLeiaute kDesviosBic[] = {
    {400, 'H', "Código de Serviço", 0, 0, "Bicbanco, Layout CNAB 400, Registro Header: código do serviço 02 (010-011)"},
};
}  // namespace

// The six characters of the nosso número match columns 64-69. With the five of PrefixoNossoNumero
// they make the eleven that go into the bar code's free field.
TBancoBic::TBancoBic(TBancoBoleto& owner) : TBancoRegraBradesco(owner) {
  DesviosLeiaute = kDesviosBic;
  MotivosDoRetorno = &kMotivosBic;
  MovimentosRemessa = bradesco::kMovimentosRemessa;
  LayoutsRecusados.remessa240 = true;
  Numero = 237;
  Digito = 2;
  Nome = "Bradesco";
  TamanhoMaximoNossoNum = 6;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 2;
  ModuloMultiplicadorFinal = 7;
  ColunasDetalhe400 = kDetalheBic;
}

// Modality "123" with code "45" gives "23" and "045", so "23045". The size test matters for an
// empty modality, on which substr(1, 2) would throw; a modality of one character gives "00".
std::string TBancoBic::PrefixoNossoNumero() const {
  const std::string& modalidade = Cedente().Modalidade;
  const std::string meio = modalidade.size() > 1 ? modalidade.substr(1, 2) : std::string();
  return ZerosAEsquerda(meio, 2) + ZerosAEsquerda(Cedente().CodigoCedente, 3).substr(0, 3);
}

std::string TBancoBic::DefineComposicaoNossoNumero(const TTitulo& titulo) const {
  return titulo.Carteira() + PrefixoNossoNumero() + titulo.NossoNumero();
}

// The wallet is padded and then cut to two characters, so "9" goes in as "09"; the prefix goes
// before the title's number, as on the printed slip.
std::string TBancoBic::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  return bradesco::CampoLivre(Cedente().Agencia(), Cedente().Conta(), ZerosAEsquerda(titulo.Carteira(), 2).substr(0, 2),
                              PrefixoNossoNumero() + titulo.NossoNumero(), TamanhoAgencia);
}

// Takes the whole modality, not the two characters of the prefix, and leaves out the arrangement's
// code. Modulo() hands out a calculator by reference, so its settings come before Calcular and
// ModuloFinal is read after it.
std::string TBancoBic::CalcularDigitoVerificadorArquivo(const TTitulo& titulo) {
  TCalcDigito& m = Modulo();
  m.CalculoPadrao();
  m.MultiplicadorInicial = 2;
  m.MultiplicadorFinal = 9;
  m.Documento = Cedente().Modalidade + titulo.NossoNumero();
  m.Calcular();
  // Subtracting from 11 would turn remainders 0 and 1 into 11 and 10, two characters for the
  // single column 70. The others fit: 2 gives "9" and 10 gives "1".
  if (m.ModuloFinal == 0) return "1";
  if (m.ModuloFinal == 1) return "0";
  return std::to_string(11 - m.ModuloFinal);
}

// Prints the digit of CalcularDigitoVerificador, not the file's. Wallet "09", prefix "23045" and
// number "000123" print as "09/23045000123-" and that digit.
std::string TBancoBic::MontarCampoNossoNumero(const TTitulo& titulo) {
  return titulo.Carteira() + "/" + PrefixoNossoNumero() + titulo.NossoNumero() + "-" +
         CalcularDigitoVerificador(titulo);
}

void TBancoBic::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  const TCedente& c = Cedente();
  // Without a file date set on the component, the header takes today's.
  const Date data = Componente().DataArquivo.IsZero() ? Date::Hoje() : Componente().DataArquivo;
  TRegistroCNAB r(400);
  // Bank number and name are written as constants because the members Numero and Nome hold
  // Bradesco's. The header is record 000001, so the details number on from 2.
  r.Constante(1, 11, "01REMESSA02")
      .Texto(12, 26, "COBRANCA")
      .Zeros(27, 36, c.CodigoTransmissao)
      .Brancos(37, 43)
      .Zeros(44, 46, c.Modalidade)
      .Abreviado(47, 76, c.Nome, "Nome do beneficiário")
      .Constante(77, 79, "320")
      .Abreviado(80, 94, "BICBANCO", "Nome do banco")
      .Data(95, 100, data, "ddmmyy")
      .Constante(101, 105, "01600")
      .Constante(106, 108, "BPI")
      .Numero(109, 115, NumeroRemessa, "NumeroRemessa")
      .Brancos(116, 394)
      .Constante(395, 400, "000001");
  ARemessa.push_back(r.Linha());
}

// Trimmed and padded before the comparison, so "9" and " 09 " pass as "09". Any other wallet ends
// in an EBoletoException.
void TBancoBic::PreparaDetalhe400(TTitulo& titulo) {
  if (ZerosAEsquerda(Apara(titulo.Carteira()), 2) != "09")
    throw EBoletoException("Carteira \"" + titulo.Carteira() + "\" do título " + IdentificaTitulo(&titulo) +
                               " não aceita pelo Bic: só a carteira 09 tem código na remessa");
}

std::string TBancoBic::CampoDetalhe400(int campo, const TTitulo& titulo) {
  const TCedente& c = Cedente();
  const TSacado& s = titulo.Sacado;
  const Date protesto = titulo.DataProtesto();
  // One flag decides both the instruction and the days, so columns 157-160 and 392-393 agree. A
  // protest date on or before the due date counts as no protest.
  const bool comProtesto = !protesto.IsZero() && protesto > titulo.Vencimento();
  switch (static_cast<CampoBic>(campo)) {
    case CampoBic::Inscricao: return std::string(TipoInscricao(c.TipoInscricao));
    case CampoBic::Digito:
      // Column 70 is "0" only when the number is empty and the beneficiary does not issue the
      // slip; otherwise the file's digit is worked out, even over an empty number.
      return titulo.NossoNumero().empty() && c.ResponEmissao != TResponEmissao::tbCliEmite
                 ? "0"
                 : CalcularDigitoVerificadorArquivo(titulo);
    case CampoBic::Especie:
      return CodigoDaEspecie(kEspeciesBic, std::string(Apara(titulo.EspecieDoc)), titulo.EspecieDoc);
    // A protest after the due date is instruction 07 with its days at 392-393.
    case CampoBic::Instrucoes:
      if (comProtesto) return "0700";
      return bradesco::InstrucoesCNAB400(titulo, TipoOcorrenciaToCodRemessa(titulo.OcorrenciaOriginal.Tipo));
    case CampoBic::Endereco: return s.Logradouro + s.Numero;
    case CampoBic::Multa: return titulo.PercentualMulta > 0 ? "2" : "3";
    case CampoBic::DiasProtesto:
      // Calendar days: due on the 10th with protest on the 15th gives "5". An empty text stands
      // for no protest, which the column's form allows.
      return comProtesto ? std::to_string(protesto.Serial() - titulo.Vencimento().Serial()) : std::string();
    case CampoBic::TipoAvalista: {
      const std::string avalista = SoDigitos(s.Avalista());
      // Decided on the digits alone, so the punctuation of a CNPJ does not disturb the count of
      // 14; any other length is taken as a CPF.
      return Apara(s.Avalista()).empty() ? "  " : avalista.size() == 14 ? "02" : "01";
    }
    case CampoBic::DocumentoAvalista: return SoDigitos(s.Avalista());
  }
  return {};
}

void TBancoBic::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                                            std::vector<std::string>& registros) {
  // The number is worked out before the push. With the header before it and the detail already in
  // registros, 1 + 1 + 1 makes this record 3. Passing kRegistro2Bic replaces the default columns,
  // and CampoDetalhe400 answers for these too.
  registros.push_back(MontarDetalhe400(titulo, static_cast<int>(anteriores + registros.size()) + 1, kRegistro2Bic));
}

TTipoOcorrencia TBancoBic::CodOcorrenciaToTipo(int codigo) const {
  // Code 99 is read as 3, a refused entry. It does not survive the way back: TipoOcorrenciaToCod
  // finds the kind under 3. A code outside the table becomes toRetornoOutrasOcorrencias.
  return TipoDoCodigo(codigo == 99 ? 3 : codigo, {kCodigosBic}, T::toRetornoOutrasOcorrencias);
}

std::string TBancoBic::TipoOcorrenciaToCod(TTipoOcorrencia tipo) const {
  return CodigoDoTipo(tipo, {kCodigosBic}, "01");
}

std::string TBancoBic::TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const {
  // Bradesco's words for the code; a kind without code ("01") has none.
  return TextoDoCodigo(TipoOcorrenciaToCod(tipo), {bradesco::kOcorrencias400, bradesco::kOcorrenciasComuns});
}

std::string TBancoBic::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, std::string_view codigo) const {
  const auto n = NumeroDoTexto(codigo);
  // The cast to int picks the base class's overload, which the using-declaration in the class
  // keeps visible; without it this override would hide that one.
  return n ? CodMotivoRejeicaoToDescricao(tipo, static_cast<int>(*n)) : std::string();
}

std::string TBancoBic::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const {
  return bradesco::CodigoRemessa(tipo, false);
}

}  // namespace qv::boleto
