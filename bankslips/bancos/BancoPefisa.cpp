/*
 * Adapts the rules inherited from TBancoRegraBradesco to this bank, and borrows the rest of its
 * CNAB 400 layout and reason texts from the c6 helpers. The constructor installs the sizes, the
 * detail columns and the occurrence tables; the overrides then supply only what differs. In a
 * remittance, a title's detail may be followed by one message record, numbered from the records
 * before it. In a return, the header is matched against the beneficiary, or replaces it when
 * LeCedenteRetorno is set, and the details then give up their reasons in pairs of columns.
 */
#include "bankslips/bancos/BancoPefisa.h"

#include "bankslips/bancos/ColunasC6400.h"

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
#include "bankslips/bancos/BancoC6.h"
#include "bankslips/bancos/TabelaMotivos400.h"
#include "platform/data/Currency.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// Holds only the codes this bank adds or words in its own way; the shared c6 table is listed after
// it for the rest.
constexpr TLinhaOcorrencia kOcorrenciasPefisa[] = {
    {21, T::toRetornoConfInstrucaoNaoProtestar, "21-Confirma instrução de não protestar"},
    {38, T::toRetornoSustadoJudicial, "38-Título sustado judicialmente"},
    {71, T::toRetornoEstornoProtesto, "71-Protesto cancelado pelo Cartório"},
    {72, T::toRetornoBaixaAutomatica, ""},
    {74, T::toRetornoConfirmacaoCancelamentoBaixaAutomatica, ""},
    {97, T::toRetornoCustasSustacao, "97-Tarifa de sustação de protesto"},
    {98, T::toRetornoTarifaInstrucao, "98-Tarifa de protesto"},
};

// One table serves both directions, from a movement code to its kind and back, so a row added here
// changes CodOcorrenciaToTipoRemessa and TipoOcorrenciaToCodRemessa together.
constexpr auto kMovimentosPefisa = MovimentosComuns(
    {
        {7, T::toRemessaAlterarUsoEmpresa},
        {18, T::toRemessaCancelarInstrucaoProtestoBaixa},
        {19, T::toRemessaCancelarInstrucaoProtesto},
        {31, T::toRemessaOutrasAlteracoes},
    });

constexpr TLinhaEspecie kEspeciesPefisa[] = {
    {"DM", "01"}, {"DS", "02"}, {"NP", "03"}, {"NS", "04"},  {"REC", "05"}, {"LC", "06"},
    {"FC", "07"}, {"CN", "08"}, {"CT", "09"}, {"CQ", "10"},  {"CS", "11"},  {"MS", "12"},
    {"ND", "13"}, {"DD", "15"}, {"CPS", "17"}, {"FT", "31"}, {"OUT", "99"}};

namespace c400 = c6::colunas400;
using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// C6's detail but for its first columns, the transmission code at 18-29, the acceptance and the CEP's digits.
constexpr TColunaDetalhe400 kInicioPefisa[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 3, D::TipoInscricaoCedente, F::Zeros},
};
constexpr TColunaDetalhe400 kCodigoPefisa[] = {{18, 29, D::CodigoTransmissao}};
constexpr TColunaDetalhe400 kBrancosPefisa[] = {{75, 106, D::Brancos}};
constexpr TColunaDetalhe400 kAceitePefisa[] = {{150, 150, D::Aceite}};
constexpr TColunaDetalhe400 kCEPPefisa[] = {{327, 334, D::SacadoCEPDigitos}};
constexpr auto kDetalhePefisa =
    JuntaColunas400(kInicioPefisa, c400::kTitulo, kCodigoPefisa, c400::kNossoNumero, kBrancosPefisa,
                    c400::kCarteiraAEspecie, kAceitePefisa, c400::kEmissaoAoPagador, kCEPPefisa, c400::kCidadeAoFim);

// Both layouts get the same tables. The constructor refuses CNAB 240 for remittances only, so the
// entry for returns is still filled in. The object must outlive the banks, which keep a pointer to
// it.
const TOcorrenciasRetorno kRetornoPefisa{
    .c240 = {.tabelas = {kOcorrenciasPefisa, c6::kOcorrencias}},
    .c400 = {.tabelas = {kOcorrenciasPefisa, c6::kOcorrencias}}};

}  // namespace

TBancoPefisa::TBancoPefisa(TBancoBoleto& owner) : TBancoRegraBradesco(owner) {
  OcorrenciasRetorno = &kRetornoPefisa;
  LayoutsRecusados.remessa240 = true;
  MensagemLayoutRecusado = "Não implementado CNAB240";
  Digito = 0;
  Nome = "PEFISA";
  Numero = 174;
  TamanhoMaximoNossoNum = 10;
  TamanhoAgencia = 4;
  TamanhoConta = 12;
  TamanhoCarteira = 2;
  LayoutVersaoArquivo = 22;
  ModuloMultiplicadorInicial = 2;
  ModuloMultiplicadorFinal = 7;
  ColunasDetalhe400 = kDetalhePefisa;
}

std::string TBancoPefisa::GetLocalPagamento() const { return "Pagável em toda rede bancária"; }

// Adds up to 25 positions: beneficiary code 12, number 10, wallet 2 and one digit for who issues
// the slip. That digit is "4" when the client does and "3" for any other setting.
std::string TBancoPefisa::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  const TCedente& c = Cedente();
  return ZerosAEsquerda(SoDigitos(c.CodigoCedente), 12) + ZerosAEsquerda(titulo.NossoNumero(), 10) +
         ZerosAEsquerda(titulo.Carteira(), 2) + (c.ResponEmissao == TResponEmissao::tbCliEmite ? "4" : "3");
}

// Unlike the barcode, nothing is padded here: wallet "09" and number "0000000123" give
// "0090000000123", a space and the digit. A shorter stored number would show shorter.
std::string TBancoPefisa::MontarCampoNossoNumero(const TTitulo& titulo) {
  return "0" + titulo.Carteira() + titulo.NossoNumero() + " " + CalcularDigitoVerificador(titulo);
}

std::string TBancoPefisa::MontarCampoCodigoCedente(const TTitulo&) {
  return Cedente().Agencia() + "/" + Cedente().CodigoCedente;
}

std::string TBancoPefisa::DefineEspecieDoc(const TTitulo& titulo) const {
  // The species is also its own fallback: "DM" gives "01", while a value without a row, such as a
  // code typed in directly, passes through unchanged.
  return CodigoDaEspecieSemCaixa(kEspeciesPefisa, titulo.EspecieDoc, titulo.EspecieDoc);
}

// Deliberately does nothing, so a beneficiary without an agency digit is not stopped here;
// LerHeaderRetorno400 itself leaves that digit empty.
void TBancoPefisa::EhObrigatorioAgenciaDV() const {}

void TBancoPefisa::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  const Date data = Componente().DataArquivo.IsZero() ? Date::Hoje() : Componente().DataArquivo;
  ARemessa.push_back(c6::Header400(Cedente(), data, "174", NumeroRemessa, std::nullopt));
}

std::string TBancoPefisa::MontaInstrucoesCNAB400(const TTitulo& titulo, int nrRegistro) {
  // The record carries the messages from the second to the fifth, so with fewer than two there is
  // nothing to write, and the empty result tells RegistrosAposDetalhe400 to add no record.
  if (titulo.Mensagem.size() < 2) return {};
  TRegistroCNAB r(400, IdentificaTitulo(&titulo));
  r.Constante(1, 1, "2");
  // Each message takes 80 columns: index 1 goes to 2-81, index 2 to 82-161 and index 4 to 242-321.
  // FimMensagem completes the line after that with the record's own number, one above nrRegistro.
  for (std::size_t i = 1; i <= 4; ++i)
    r.Abreviado(2 + static_cast<int>(i - 1) * 80, 81 + static_cast<int>(i - 1) * 80,
                i < titulo.Mensagem.size() ? std::string_view(titulo.Mensagem[i]) : std::string_view(), "Mensagem");
  c6::FimMensagem(r, titulo, nrRegistro + 1);
  return r.Linha();
}

void TBancoPefisa::PreparaDetalhe400(TTitulo& titulo) { c6::ExigeDetalheDe400(titulo, "Pefisa", IdentificaTitulo(&titulo)); }

std::string TBancoPefisa::CampoDetalhe400(int campo, const TTitulo& titulo) {
  using c6::Campo;
  switch (static_cast<Campo>(campo)) {
    case Campo::MensagemDetalhe: return {};
    // A whole percentage, half to even as the bank rounds it: 2.5 is 2.
    case Campo::Multa:
      // std::nearbyint follows the current rounding mode, to even on a tie by default, so 3.5
      // gives 4. std::llround would turn 2.5 into 3 and must not replace it.
      return std::to_string(static_cast<std::int64_t>(std::nearbyint(bradesco::MultaPercentual(titulo))));
    default: return c6::Campo400(static_cast<Campo>(campo), titulo);
  }
}


void TBancoPefisa::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                                               std::vector<std::string>& registros) {
  const std::string mensagem = MontaInstrucoesCNAB400(titulo, static_cast<int>(anteriores + registros.size()));
  if (!mensagem.empty()) registros.push_back(mensagem);
}

void TBancoPefisa::LerHeaderRetorno400(std::string_view header, std::string_view primeiro) {
  TMotorBoleto& b = Componente();
  const std::string conta(Apara(Coluna(header, 27, 37)));
  const std::string digito(Coluna(header, 38, 38));
  const std::string empresa = conta + digito;
  const std::string codigo(Apara(Coluna(header, 39, 50)));
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 109, 113));
  // A date of zeros means none was given, and the component then keeps the date it had.
  if (NumeroColuna(header, 95, 100) > 0) b.DataArquivo = DataColuna(header, 95, 100);
  if (NumeroColuna(header, 380, 385) > 0) b.DataCreditoLanc = DataColuna(header, 380, 385);
  const bool cpf = NumeroColuna(primeiro, 2, 3) == 11;
  // A CPF has eleven digits and sits at the right of the fourteen columns, so reading starts at 7
  // to skip the three in front of it.
  const std::string documento(cpf ? Coluna(primeiro, 7, 17) : Coluna(primeiro, 4, 17));
  TCedente& c = Cedente();
  // Compared as numbers: the account is kept in twelve digits, the file gives eleven.
  const auto mesmoNumero = [](std::string_view a, std::string_view b) {
    const auto na = NumeroDoTexto(a), nb = NumeroDoTexto(b);
    return na && nb && *na == *nb;
  };
  // Both the transmission code and the account with its digit must match the file. File account
  // 00000012345 with digit 6 reads as 123456, as does 000000012345 with digit 6. Text that is no
  // number never matches, so an empty transmission code is refused. The check is skipped when the
  // beneficiary is to be taken from the file.
  if (!b.LeCedenteRetorno && (!mesmoNumero(empresa, c.CodigoTransmissao) || !mesmoNumero(empresa, c.Conta() + c.ContaDigito)))
    throw EBoletoException("Código da Empresa do arquivo inválido");
  c.TipoInscricao = cpf ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  if (b.LeCedenteRetorno) {
    AssumeCNPJCPF(documento);
    c.CodigoCedente = codigo;
    // The name follows the twelve columns of the code.
    c.Nome = Apara(TextoColuna(header, 51, 76));
    // The file names no agency: the beneficiary's is emptied with its digit.
    c.SetAgencia("");
    c.AgenciaDigito.clear();
    c.SetConta(conta);
    c.ContaDigito = digito;
    c.CodigoTransmissao = empresa;
  }
}

void TBancoPefisa::ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const {
  ConfereMotivos400(linha, numeroLinha, true);
}

void TBancoPefisa::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  t.SetNossoNumero(DefineNossoNumeroRetorno(linha));
  t.SetCarteira(Coluna(linha, DefinePosicaoCarteiraRetorno(), DefinePosicaoCarteiraRetorno() + 2));
  const int ocorrencia = static_cast<int>(NumeroColuna(linha, 109, 110));
  // For occurrence 19 the line is read by LerAceite400 instead, and the reason columns below are
  // not looked at.
  if (ocorrencia == 19) {
    LerAceite400(t, linha);
    return;
  }
  // For these occurrences a first reason of 00 has a meaning of its own and is looked up; for
  // others it is recorded as "Sem Motivo".
  const bool primeiroSempre = ocorrencia == 2 || ocorrencia == 6 || ocorrencia == 9 || ocorrencia == 10 ||
                              ocorrencia == 15 || ocorrencia == 17;
  // Five reasons of two columns, at 319, 321, 323, 325 and 327. Zeros after the first are skipped:
  // "0512000000" records 05 and 12, and ten zeros record a single 00. Code and description are
  // pushed together so that both lists keep the same positions.
  for (int de = 319; de <= 327; de += 2) {
    std::string motivo(Coluna(linha, de, de + 1));
    if (Apara(motivo).empty()) motivo = "00";
    const auto n = NumeroDoTexto(motivo).value_or(0);
    if (n == 0 && (de != 319 || !primeiroSempre)) {
      if (de == 319) {
        t.MotivoRejeicaoComando.push_back("00");
        t.DescricaoMotivoRejeicaoComando.push_back("Sem Motivo");
      }
      continue;
    }
    t.MotivoRejeicaoComando.push_back(motivo);
    // The text depends on the kind of occurrence, so OcorrenciaOriginal must be set on the title
    // before this method runs.
    t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(n)));
  }
}

std::string TBancoPefisa::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const {
  // A reason unknown to the shared table gives an empty text, not an error.
  return c6::Motivo(tipo, codigo).value_or(std::string());
}

TTipoOcorrencia TBancoPefisa::CodOcorrenciaToTipoRemessa(int codigo) const {
  return TipoDoMovimento(kMovimentosPefisa, codigo);
}

std::string TBancoPefisa::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const {
  return CodigoDoMovimento(kMovimentosPefisa, tipo);
}

}  // namespace qv::boleto
