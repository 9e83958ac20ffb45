#include "bankslips/bancos/BancoUniprimeNortePR.h"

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
#include "bankslips/bancos/BancoUniprime.h"
#include "bankslips/bancos/TabelaMotivos400.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using T = TZIRoTipoOcorrencia;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// Where Sisprime and MoneyPlus word their reasons apart from the shared table, read before it.
constexpr TLinhaMotivo kSisprimeAlteracaoOutrosDadosRejeitada[] = {
    {"46", "46-Tipo/número de inscrição do sacado inválidos"},
    {"53", "53-Tipo/Número de inscrição do sacador/avalista inválidos"},
    {"54", "54-Sacador/avalista não informado"},
    {"91", "91-E-mail sacado não recebido"},
};
constexpr TLinhaMotivo kSisprimeBaixaRejeitada[] = {
    {"15", "15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"},
    {"77", "70-Transferencia para desconto nao permitido para a carteira"},
};
constexpr TLinhaMotivo kSisprimeComandoRecusado[] = {
    {"45", "45-Nome do Sacado não informado"},
    {"46", "46-Tipo/número de inscrição do Sacado inválidos"},
    {"47", "47-Endereço do Sacado não informado"},
    {"53", "53-Tipo de inscrição do sacador avalista inválidos"},
};
constexpr TLinhaMotivo kSisprimeDebitoTarifas[] = {
    {"03", "03-Tarifa de sustação"},
    {"04", "04-Tarifa de protesto"},
    {"55", "55-BIFAX"},
};
constexpr TLinhaMotivo kSisprimeDesagendamentoDebitoAutomatico[] = {
    {"83", "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"},
    {"84", "84-Cancelado pelo sacado e baixado, conforme negociação"},
};
constexpr TLinhaMotivo kSisprimeRegistroConfirmado[] = {
    {"45", "45-Nome do Sacado inválido"},
    {"46", "46-Tipo/num. de inscrição do Sacado inválidos"},
    {"47", "47-Endereço do Sacado não informado"},
    {"54", "54-Sacador/avalista não informado"},
    {"69", "69-Débito não agendado - Sacado não consta no cadastro de autorizante"},
    {"70", "70-Débito não agendado - Cedente não autorizado pelo Sacado"},
    {"75", "75-Débito não agendado - Tipo do número de inscrição do sacado debitado inválido"},
    {"89", "89-Email sacado nao enviado - Titulo com debito automatico"},
    {"90", "90-Email sacado nao enviado - Titulo com cobranca sem registro"},
};
constexpr TLinhaMotivo kSisprimeRegistroRecusado[] = {
    {"46", "Tipo/numero inscricao sacado invalido"},
    {"47", "Endereco sacado nao informado"},
    {"69", "Debito nao agendado - Sacado nao consta no cadastro de autorizante"},
    {"70", "Debito nao agendado - Cedente nao autorizado pelo sacado"},
};
const TGrupoMotivos kMotivosSisprime[] = {
    {{T::toRetornoAlteracaoOutrosDadosRejeitada}, kSisprimeAlteracaoOutrosDadosRejeitada},
    {{T::toRetornoBaixaRejeitada}, kSisprimeBaixaRejeitada},
    {{T::toRetornoComandoRecusado}, kSisprimeComandoRecusado},
    {{T::toRetornoDebitoTarifas}, kSisprimeDebitoTarifas},
    {{T::toRetornoDesagendamentoDebitoAutomatico}, kSisprimeDesagendamentoDebitoAutomatico},
    {{T::toRetornoRegistroConfirmado}, kSisprimeRegistroConfirmado},
    {{T::toRetornoRegistroRecusado}, kSisprimeRegistroRecusado},
};

// Sisprime's alone.
constexpr TLinhaMotivo kSisprimeTarifasProprias[] = {{"13", "13-Tarifa titulo pago no banco cedente"}};
constexpr TLinhaMotivo kSisprimeConfirmadoProprios[] = {
    {"27", "27-Valor/taxa de juros mora inválido"},
    // The bank has no row 76: it reads as any code it does not word.
    {"76", "76 - Outros Motivos"},
};
constexpr TLinhaMotivo kSisprimeRecusadoProprios[] = {{"45", "Nome do pagador nao informado"}};
const TGrupoMotivos kMotivosSoSisprime[] = {
    {{T::toRetornoDebitoTarifas}, kSisprimeTarifasProprias},
    {{T::toRetornoRegistroConfirmado}, kSisprimeConfirmadoProprios},
    {{T::toRetornoRegistroRecusado}, kSisprimeRecusadoProprios},
};

constexpr TLinhaMovimento kCancelamentosSisprime[] = {
    {18, T::toRemessaCancelarInstrucaoProtestoBaixa},
    {19, T::toRemessaCancelarInstrucaoProtesto},
};

constexpr TLinhaEspecie kEspeciesSisprime[] = {{"DM", "01"}, {"NP", "02"},  {"NS", "03"}, {"CS", "04"},
                                                  {"REC", "05"}, {"LC", "10"}, {"ND", "11"}, {"DS", "12"},
                                                  {"Outros", "99"}};

}  // namespace

TZIRoUniprimeNortePR::TZIRoUniprimeNortePR(TZIRoBanco& owner) : TZIRoBancoRegraBradesco(owner) {
  OcorrenciasRetorno = &uniprime::kOcorrenciasRetorno;
  CampoNossoNumero = TCampoNossoNumero::CarteiraNumeroDigito;
  LayoutsRecusados.remessa240 = true;
  Numero = 84;
  Digito = 1;
  Nome = "SISPRIME";
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 2;
  ModuloMultiplicadorFinal = 7;
  // The movement parameter of its header.
  CodParametroMovimento = "MX";
}

std::string TZIRoUniprimeNortePR::DefineCampoLivreCodigoBarras(const TZIRoTitulo& titulo) {
  return bradesco::CampoLivre(Cedente().Agencia(), Cedente().Conta(), titulo.Carteira(), titulo.NossoNumero(),
                              TamanhoAgencia);
}

TNossoNumeroRemessa TZIRoUniprimeNortePR::DefineNossoNumeroRemessa(const TZIRoTitulo& titulo) {
  return uniprime::NossoNumeroRemessa(*this, Cedente().ResponEmissao, titulo);
}

std::string TZIRoUniprimeNortePR::InstrucaoProtestoNegativacao(const TZIRoTitulo& titulo) const {
  std::int64_t codigo = NumeroOuZero(Apara(titulo.Instrucao1));
  if (codigo == 0) {
    if (titulo.DiasDeProtesto() >= 1)
      codigo = titulo.TipoDiasProtesto() == TZIRoTipoDiasIntrucao::diUteis ? 2 : 1;
    else
      codigo = titulo.DiasDeNegativacao() >= 1 ? 7 : 3;
  }
  const Date vencimento = titulo.Vencimento();
  std::int64_t dias = 0;
  switch (codigo) {
    case 1: dias = titulo.DataProtesto().Serial() - vencimento.Serial(); break;
    case 2: dias = vencimento.DiasUteisAte(titulo.DataProtesto()); break;
    case 7: dias = titulo.DataNegativacao().Serial() - vencimento.Serial(); break;
    case 3:
    case 99: break;
    default: codigo = 0;
  }
  if ((codigo == 1 || codigo == 2 || codigo == 7) && (dias < 5 || dias > 55))
    throw EZIRoBoletoException("O número de dias a protestar / negativar deve ser mínimo 05 a máximo 55 dias");
  return ZerosAEsquerda(std::to_string(codigo), 2) + ZerosAEsquerda(std::to_string(dias), 2);
}

void TZIRoUniprimeNortePR::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  MontarHeader400(NumeroRemessa, ARemessa, "084", Nome);
}

void TZIRoUniprimeNortePR::GerarRegistroTransacao400(TZIRoTitulo& titulo, std::vector<std::string>& aRemessa) {
  const TZIRoCedente& c = Cedente();
  const TZIRoSacado& s = titulo.Sacado;
  const std::string id = IdentificaTitulo(&titulo);
  const TNossoNumeroRemessa nn = DefineNossoNumeroRemessa(titulo);
  const std::string sigla(Apara(titulo.EspecieDoc));
  const std::string especie = CodigoDaEspecie(kEspeciesSisprime, sigla, titulo.EspecieDoc);
  const std::size_t anteriores = aRemessa.size();

  TRegistroCNAB r(400, id);
  r.Constante(1, 1, "1")
      .Brancos(2, 20)
      .Constante(21, 21, "0")
      .Numero(22, 24, NumeroOuZero(Apara(titulo.Carteira())), "Carteira")
      .Numero(25, 29, NumeroOuZero(SoDigitos(c.Agencia())), "Agência")
      .Numero(30, 36, NumeroOuZero(SoDigitos(c.Conta())), "Conta")
      // The account digit takes exactly its column: an empty one is a zero.
      .Texto(37, 37, PrimeiroOuZero(c.ContaDigito))
      .Texto(38, 62, titulo.SeuNumero)
      .Constante(63, 65, "084")
      .Constante(66, 66, titulo.PercentualMulta > 0 ? "2" : "0")
      .Numero(67, 70, std::llround(titulo.PercentualMulta * 100), "PercentualMulta")
      .Zeros(71, 81, nn.numero)
      .Texto(82, 82, nn.digito)
      .Brancos(83, 92)
      .Constante(93, 93, titulo.CarteiraEnvio == TZIRoCarteiraEnvio::tceCedente ? "2" : "1")
      .Brancos(94, 108)
      .Texto(109, 110, uniprime::CodigoRemessa(titulo.OcorrenciaOriginal.Tipo, kCancelamentosSisprime))
      .Texto(111, 120, titulo.NumeroDocumento)
      .Data(121, 126, titulo.Vencimento(), "ddmmyy")
      .Valor(127, 139, titulo.ValorDocumento(), "ValorDocumento")
      .Brancos(140, 147)
      .Texto(148, 149, especie)
      .Constante(150, 150, "N")
      .Data(151, 156, titulo.DataDocumento, "ddmmyy")
      .Texto(157, 160, InstrucaoProtestoNegativacao(titulo))
      .Numero(161, 173, std::llround(titulo.ValorMoraJuros * 100), "ValorMoraJuros")
      .Data(174, 179, titulo.DataDesconto < Date(2000, 1, 1) ? Date() : titulo.DataDesconto, "ddmmyy")
      .Valor(180, 192, titulo.ValorDesconto, "ValorDesconto")
      .Brancos(193, 205)
      .Valor(206, 218, titulo.ValorAbatimento, "ValorAbatimento")
      .Texto(219, 220, DefineTipoInscricaoSacado(titulo))
      .Zeros(221, 234, SoDigitos(s.CNPJCPF))
      .Texto(235, 274, s.NomeSacado)
      .Texto(275, 314, s.Logradouro + " " + s.Numero + " " + s.Complemento)
      .Brancos(315, 326)
      .Texto(327, 334, s.CEP)
      .Texto(335, 354, s.Bairro)
      .Texto(355, 392, s.Cidade)
      .Texto(393, 394, s.UF)
      .Numero(395, 400, static_cast<std::int64_t>(anteriores) + 1, "Sequência do registro");
  std::vector<std::string> registros{qv::text::Maiusculas(r.Linha())};
  if (!titulo.Mensagem.empty()) {
    TRegistroCNAB m(400, id);
    m.Constante(1, 1, "2");
    for (std::size_t i = 0; i < 4; ++i)
      m.Texto(2 + static_cast<int>(i) * 80, 81 + static_cast<int>(i) * 80,
              i < titulo.Mensagem.size() ? std::string_view(titulo.Mensagem[i]) : std::string_view());
    m.Brancos(322, 394).Numero(395, 400, static_cast<std::int64_t>(anteriores) + 2, "Sequência do registro");
    registros.push_back(qv::text::Maiusculas(m.Linha()));
  }
  // Both records are built before either is appended: a title that fails adds nothing.
  aRemessa.insert(aRemessa.end(), registros.begin(), registros.end());
}

void TZIRoUniprimeNortePR::LerRetorno400(const std::vector<std::string>& ARetorno) {
  const auto motivos = [this](TZIRoTitulo& t, std::string_view linha, std::size_t numeroLinha, int ocorrencia) {
    if (!NumeroDoTexto(Coluna(linha, 109, 110)))
      throw EZIRoBoletoException("Linha " + std::to_string(numeroLinha) + " do retorno: ocorrência não numérica: \"" +
                                 std::string(Coluna(linha, 109, 110)) + "\"");
    LerMotivos400(t, linha, numeroLinha, ocorrencia, *this);
  };
  uniprime::LerRetorno400(*this, Componente(), ARetorno, {Numero, 26, Cedente().Convenio, true, motivos});
}

std::string sisprime::MotivoRejeicao(TZIRoTipoOcorrencia tipo, int codigo) {
  if (const auto texto = TextoMotivo(kMotivosSisprime, tipo, ZerosAEsquerda(std::to_string(codigo), 2)))
    return std::string(*texto);
  return CodMotivoRejeicaoToDescricao400(tipo, codigo);
}

std::string TZIRoUniprimeNortePR::CodMotivoRejeicaoToDescricao(TZIRoTipoOcorrencia tipo, int codigo) const {
  if (const auto texto = TextoMotivo(kMotivosSoSisprime, tipo, ZerosAEsquerda(std::to_string(codigo), 2)))
    return std::string(*texto);
  return sisprime::MotivoRejeicao(tipo, codigo);
}

TZIRoTipoOcorrencia TZIRoUniprimeNortePR::CodOcorrenciaToTipoRemessa(int codigo) const {
  return uniprime::TipoRemessa(codigo, kCancelamentosSisprime);
}

}  // namespace qv::boleto
