#include "bankslips/bancos/BancoBic.h"

#include "bankslips/Banco.h"
#include "bankslips/CalcDigito.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/REVuRirovu.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/BancoBradesco.h"
#include "bankslips/bancos/TabelaMotivos400.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using T = TZIRoTipoOcorrencia;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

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

std::string_view TipoInscricao(TZIRoPessoa p) {
  return p == TZIRoPessoa::pFisica ? "01" : p == TZIRoPessoa::pJuridica ? "02" : "  ";
}

constexpr TMotivosRetorno kMotivosBic{.tabela400 = true};

}  // namespace

TZIRoBancoBic::TZIRoBancoBic(TZIRoBanco& owner) : TZIRoBancoRegraBradesco(owner) {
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
}

std::string TZIRoBancoBic::PrefixoNossoNumero() const {
  const std::string& modalidade = Cedente().Modalidade;
  const std::string meio = modalidade.size() > 1 ? modalidade.substr(1, 2) : std::string();
  return ZerosAEsquerda(meio, 2) + ZerosAEsquerda(Cedente().CodigoCedente, 3).substr(0, 3);
}

std::string TZIRoBancoBic::DefineComposicaoNossoNumero(const TZIRoTitulo& titulo) const {
  return titulo.Carteira() + PrefixoNossoNumero() + titulo.NossoNumero();
}

std::string TZIRoBancoBic::DefineCampoLivreCodigoBarras(const TZIRoTitulo& titulo) {
  return bradesco::CampoLivre(Cedente().Agencia(), Cedente().Conta(), ZerosAEsquerda(titulo.Carteira(), 2).substr(0, 2),
                              PrefixoNossoNumero() + titulo.NossoNumero(), TamanhoAgencia);
}

std::string TZIRoBancoBic::CalcularDigitoVerificadorArquivo(const TZIRoTitulo& titulo) {
  TZIRoCalcDigito& m = Modulo();
  m.CalculoPadrao();
  m.MultiplicadorInicial = 2;
  m.MultiplicadorFinal = 9;
  m.Documento = Cedente().Modalidade + titulo.NossoNumero();
  m.Calcular();
  if (m.ModuloFinal == 0) return "1";
  if (m.ModuloFinal == 1) return "0";
  return std::to_string(11 - m.ModuloFinal);
}

std::string TZIRoBancoBic::MontarCampoNossoNumero(const TZIRoTitulo& titulo) {
  return titulo.Carteira() + "/" + PrefixoNossoNumero() + titulo.NossoNumero() + "-" +
         CalcularDigitoVerificador(titulo);
}

void TZIRoBancoBic::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  const TZIRoCedente& c = Cedente();
  const Date data = Componente().DataArquivo.IsZero() ? Date::Hoje() : Componente().DataArquivo;
  TRegistroCNAB r(400);
  r.Constante(1, 11, "01REMESSA02")
      .Texto(12, 26, "COBRANCA")
      .Zeros(27, 36, c.CodigoTransmissao)
      .Brancos(37, 43)
      .Zeros(44, 46, c.Modalidade)
      .Texto(47, 76, c.Nome)
      .Constante(77, 79, "320")
      .Texto(80, 94, "BICBANCO")
      .Data(95, 100, data, "ddmmyy")
      .Constante(101, 105, "01600")
      .Constante(106, 108, "BPI")
      .Numero(109, 115, NumeroRemessa, "NumeroRemessa")
      .Brancos(116, 394)
      .Constante(395, 400, "000001");
  ARemessa.push_back(qv::text::Maiusculas(r.Linha()));
}

void TZIRoBancoBic::MontarIdentificacao(TRegistroCNAB& r, char tipo, const TZIRoTitulo& titulo) {
  const TZIRoCedente& c = Cedente();
  const bool semNumero = titulo.NossoNumero().empty();
  const std::string digito = semNumero && c.ResponEmissao != TZIRoResponEmissao::tbCliEmite
                                 ? "0"
                                 : CalcularDigitoVerificadorArquivo(titulo);
  r.Constante(1, 1, std::string(1, tipo))
      .Texto(2, 3, TipoInscricao(c.TipoInscricao))
      .Zeros(4, 18, SoDigitos(c.CNPJCPF()))
      .Texto(19, 28, c.CodigoTransmissao)
      .Brancos(29, 62)
      .Constante(63, 63, "0")
      .Zeros(64, 69, titulo.NossoNumero())
      .Texto(70, 70, digito)
      .Brancos(71, 107);
}

void TZIRoBancoBic::GerarRegistroTransacao400(TZIRoTitulo& titulo, std::vector<std::string>& aRemessa) {
  if (ZerosAEsquerda(Apara(titulo.Carteira()), 2) != "09")
    throw EZIRoBoletoException("Carteira \"" + titulo.Carteira() + "\" do título " + IdentificaTitulo(&titulo) +
                               " não aceita pelo Bic: só a carteira 09 tem código na remessa");
  const TZIRoSacado& s = titulo.Sacado;
  const std::string movimento = TipoOcorrenciaToCodRemessa(titulo.OcorrenciaOriginal.Tipo);
  const std::string sigla(Apara(titulo.EspecieDoc));
  const std::string especie = CodigoDaEspecie(kEspeciesBic, sigla, titulo.EspecieDoc);
  const Date protesto = titulo.DataProtesto();
  const bool comProtesto = !protesto.IsZero() && protesto > titulo.Vencimento();
  std::string instrucoes = bradesco::InstrucoesCNAB400(titulo, movimento);
  if (comProtesto) instrucoes = "0700";

  TRegistroCNAB r(400, IdentificaTitulo(&titulo));
  MontarIdentificacao(r, '1', titulo);
  r.Constante(108, 108, "4")
      .Texto(109, 110, movimento)
      .Texto(111, 120, titulo.SeuNumero)
      .Data(121, 126, titulo.Vencimento(), "ddmmyy")
      .Valor(127, 139, titulo.ValorDocumento(), "ValorDocumento")
      .Constante(140, 142, "320")
      .Constante(143, 147, "00900")
      .Texto(148, 149, especie)
      .Constante(150, 150, "N")
      .Data(151, 156, titulo.DataDocumento, "ddmmyy")
      .Texto(157, 160, instrucoes)
      .Numero(161, 173, std::llround(titulo.ValorMoraJuros * 100), "ValorMoraJuros")
      .Data(174, 179, titulo.DataDesconto < Date(2000, 1, 1) ? Date() : titulo.DataDesconto, "ddmmyy")
      .Valor(180, 192, titulo.ValorDesconto, "ValorDesconto")
      .Valor(193, 205, titulo.ValorIOF, "ValorIOF")
      .Valor(206, 218, titulo.ValorAbatimento, "ValorAbatimento")
      .Texto(219, 220, DefineTipoInscricaoSacado(titulo))
      .Zeros(221, 235, SoDigitos(s.CNPJCPF))
      .Texto(236, 275, s.NomeSacado)
      .Texto(276, 315, s.Logradouro + s.Numero)
      .Texto(316, 327, s.Bairro)
      .Texto(328, 335, s.CEP)
      .Texto(336, 350, s.Cidade)
      .Texto(351, 352, s.UF)
      .Constante(353, 353, titulo.PercentualMulta > 0 ? "2" : "3")
      .Data(354, 359, titulo.Vencimento().AddDias(1), "ddmmyy")
      .Numero(360, 372, std::llround(titulo.PercentualMulta * 100), "PercentualMulta")
      .Brancos(373, 391);
  if (comProtesto)
    r.Numero(392, 393, protesto.Serial() - titulo.Vencimento().Serial(), "DiasDeProtesto");
  else
    r.Brancos(392, 393);
  r.Constante(394, 394, "9").Numero(395, 400, static_cast<std::int64_t>(aRemessa.size()) + 1, "Sequência do registro");

  const std::string avalista = SoDigitos(s.Avalista());
  TRegistroCNAB r2(400, IdentificaTitulo(&titulo));
  MontarIdentificacao(r2, '2', titulo);
  r2.Texto(108, 147, s.NomeSacado)
      .Texto(148, 149, Apara(s.Avalista()).empty() ? "  " : avalista.size() == 14 ? "02" : "01")
      .Zeros(150, 164, avalista)
      .Brancos(165, 394)
      .Numero(395, 400, static_cast<std::int64_t>(aRemessa.size()) + 2, "Sequência do registro");
  // Both records are built before either is appended: a title that fails adds nothing.
  std::string primeiro = qv::text::Maiusculas(r.Linha());
  std::string segundo = qv::text::Maiusculas(r2.Linha());
  aRemessa.push_back(std::move(primeiro));
  aRemessa.push_back(std::move(segundo));
}

TZIRoTipoOcorrencia TZIRoBancoBic::CodOcorrenciaToTipo(int codigo) const {
  return TipoDoCodigo(codigo == 99 ? 3 : codigo, {kCodigosBic}, T::toRetornoOutrasOcorrencias);
}

std::string TZIRoBancoBic::TipoOcorrenciaToCod(TZIRoTipoOcorrencia tipo) const {
  return CodigoDoTipo(tipo, {kCodigosBic}, "01");
}

std::string TZIRoBancoBic::TipoOcorrenciaToDescricao(TZIRoTipoOcorrencia tipo) const {
  // Bradesco's words for the code; a kind without code ("01") has none.
  return TextoDoCodigo(TipoOcorrenciaToCod(tipo), {bradesco::kOcorrencias400, bradesco::kOcorrenciasComuns});
}

std::string TZIRoBancoBic::CodMotivoRejeicaoToDescricao(TZIRoTipoOcorrencia tipo, std::string_view codigo) const {
  const auto n = NumeroDoTexto(codigo);
  return n ? CodMotivoRejeicaoToDescricao(tipo, static_cast<int>(*n)) : std::string();
}

std::string TZIRoBancoBic::TipoOcorrenciaToCodRemessa(TZIRoTipoOcorrencia tipo) const {
  return bradesco::CodigoRemessa(tipo, false);
}

}  // namespace qv::boleto
