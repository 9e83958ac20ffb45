/*
 * Turns titles into CNAB 400 remittance lines for bank 084 and reads its return files, mostly by
 * declaring tables and delegating to the uniprime and bradesco helpers. The constructor hands the
 * base class the column tables; columns marked D::DoBanco carry a CampoSisprime id, which
 * CampoDetalhe400 turns into text. After a detail, RegistrosAposDetalhe400 may add a message
 * record whose sequence number counts on from the lines already produced. Return reasons are
 * worded by a chain of lookups, from this bank's own rows through those of
 * sisprime::MotivoRejeicao to the general CNAB 400 table.
 */
#include "bankslips/bancos/BancoUniprimeNortePR.h"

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
#include "bankslips/bancos/BancoUniprime.h"
#include "bankslips/bancos/TabelaMotivos400.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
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
    {"15", "15-Carteira\\Agência\\Conta\\NossoNumero inválidos"},
    {"77", "70-Transferência para desconto não permitido para a carteira"},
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
// The same code is worded differently under different occurrences: 46 appears in four of these
// tables. A row therefore belongs to its occurrence and can't be merged with its namesake.
constexpr TLinhaMotivo kSisprimeRegistroConfirmado[] = {
    {"45", "45-Nome do Sacado inválido"},
    {"46", "46-Tipo/num. de inscrição do Sacado inválidos"},
    {"47", "47-Endereço do Sacado não informado"},
    {"54", "54-Sacador/avalista não informado"},
    {"69", "69-Débito não agendado - Sacado não consta no cadastro de autorizante"},
    {"70", "70-Débito não agendado - Cedente não autorizado pelo Sacado"},
    {"75", "75-Débito não agendado - Tipo do número de inscrição do sacado debitado inválido"},
    {"89", "89-Email sacado não enviado - Título com débito automático"},
    {"90", "90-Email sacado não enviado - Título com cobrança sem registro"},
};
// These texts carry no code in front, unlike the other groups, so a description taken from here
// shows no number: code 69 gives "69-Débito não agendado..." under a confirmed registration and
// "Débito não agendado..." here.
constexpr TLinhaMotivo kSisprimeRegistroRecusado[] = {
    {"46", "Tipo/número inscrição sacado inválido"},
    {"47", "Endereço sacado não informado"},
    {"69", "Débito não agendado - Sacado não consta no cadastro de autorizante"},
    {"70", "Débito não agendado - Cedente não autorizado pelo sacado"},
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
constexpr TLinhaMotivo kSisprimeTarifasProprias[] = {{"13", "13-Tarifa título pago no banco cedente"}};
constexpr TLinhaMotivo kSisprimeConfirmadoProprios[] = {
    {"27", "27-Valor/taxa de juros mora inválido"},
    // The bank has no row 76: it reads as any code it does not word.
    {"76", "76 - Outros Motivos"},
};
constexpr TLinhaMotivo kSisprimeRecusadoProprios[] = {{"45", "Nome do pagador não informado"}};
// Read by CodMotivoRejeicaoToDescricao before kMotivosSisprime. sisprime::MotivoRejeicao doesn't
// look here, so a wording meant for its other callers too has to go in the table above.
const TGrupoMotivos kMotivosSoSisprime[] = {
    {{T::toRetornoDebitoTarifas}, kSisprimeTarifasProprias},
    {{T::toRetornoRegistroConfirmado}, kSisprimeConfirmadoProprios},
    {{T::toRetornoRegistroRecusado}, kSisprimeRecusadoProprios},
};

// Passed both to uniprime::CodigoRemessa for writing and to uniprime::TipoRemessa for reading, so
// a change here moves the two directions together.
constexpr TLinhaMovimento kCancelamentosSisprime[] = {
    {18, T::toRemessaCancelarInstrucaoProtestoBaixa},
    {19, T::toRemessaCancelarInstrucaoProtesto},
};

// The fields of the detail record only Sisprime's layout says.
enum class CampoSisprime { Movimento, Especie, Instrucoes };
// Lets the constexpr column table hold the enumerator as a plain int; CampoDetalhe400 casts it
// back. A new member needs both a D::DoBanco row and a case there.
constexpr int operator+(CampoSisprime c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// The detail record of Sisprime's CNAB 400 remittance.
constexpr TColunaDetalhe400 kDetalheSisprime[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 20, D::Brancos},
    {21, 21, D::Constante, F::Texto, "0"},
    {22, 24, D::Carteira, F::Numero},
    {25, 29, D::Agencia, F::Numero},
    {30, 36, D::Conta, F::Numero},
    // The account digit takes exactly its column: an empty one is a zero.
    {37, 37, D::ContaDigitoOuZero},
    {38, 62, D::SeuNumero},
    {63, 65, D::Constante, F::Texto, "084"},
    {66, 66, D::IndicadorMulta},
    {67, 70, D::PercentualMulta},
    {71, 81, D::NossoNumeroRemessa, F::Zeros},
    {82, 82, D::DigitoNossoNumeroRemessa},
    {83, 92, D::Brancos},
    {93, 93, D::CarteiraEnvio},
    {94, 108, D::Brancos},
    {109, 110, D::DoBanco, F::Texto, {}, +CampoSisprime::Movimento},
    {111, 120, D::NumeroDocumento},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 147, D::Brancos},
    {148, 149, D::DoBanco, F::Texto, {}, +CampoSisprime::Especie},
    {150, 150, D::Constante, F::Texto, "N"},
    {151, 156, D::DataDocumento},
    {157, 160, D::DoBanco, F::Texto, {}, +CampoSisprime::Instrucoes},
    {161, 173, D::ValorMoraJuros},
    {174, 179, D::DataDescontoDesde2000},
    {180, 192, D::ValorDesconto},
    {193, 205, D::Brancos},
    {206, 218, D::ValorAbatimento},
    {219, 220, D::TipoInscricaoSacado},
    {221, 234, D::SacadoCNPJCPF, F::Zeros},
    {235, 274, D::SacadoNome},
    {275, 314, D::SacadoEndereco},
    {315, 326, D::Brancos},
    {327, 334, D::SacadoCEP},
    {335, 354, D::SacadoBairro},
    {355, 392, D::SacadoCidade},
    {393, 394, D::SacadoUF},
    {395, 400, D::Sequencia},
};

}  // namespace

// The widths set here have to agree with kDetalheSisprime: eleven digits of nosso número fill
// columns 71-81 and seven of account fill 30-36. Agency and carteira are one narrower than their
// numeric columns, 25-29 and 22-24.
TUniprimeNortePR::TUniprimeNortePR(TBancoBoleto& owner) : TBancoRegraBradesco(owner) {
  OcorrenciasRetorno = &uniprime::kOcorrenciasRetorno;
  ColunasDetalhe400 = kDetalheSisprime;
  ColunasRetorno400 = uniprime::ColunasRetorno400();
  CampoNossoNumero = TCampoNossoNumero::CarteiraNumeroDigito;
  // Refuses the CNAB 240 remittance; this constructor sets no such refusal for the 240 return.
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

std::string TUniprimeNortePR::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  return bradesco::CampoLivre(Cedente().Agencia(), Cedente().Conta(), titulo.Carteira(), titulo.NossoNumero(),
                              TamanhoAgencia);
}

// ResponEmissao goes along because an unnumbered title is treated differently when the bank does
// the numbering. The number and its digit land in separate columns, 71-81 and 82.
TNossoNumeroRemessa TUniprimeNortePR::DefineNossoNumeroRemessa(const TTitulo& titulo) {
  return uniprime::NossoNumeroRemessa(*this, Cedente().ResponEmissao, titulo);
}

// An instruction given in Instrucao1 wins; without one, the code is derived from the title's
// protest and negativation days. The days sent are then measured between dates, not copied from
// those counts. Due on 10 March with protest on 20 March in calendar days gives code 1 and 10
// days, so "0110".
std::string TUniprimeNortePR::InstrucaoProtestoNegativacao(const TTitulo& titulo) const {
  std::int64_t codigo = NumeroOuZero(Apara(titulo.Instrucao1));
  if (codigo == 0) {
    // Protest is tested first, so a title with both protest and negativation days goes out as a
    // protest: 2 for business days, 1 otherwise. With neither, the code is 3.
    if (titulo.DiasDeProtesto() >= 1)
      codigo = titulo.TipoDiasProtesto() == TTipoDiasIntrucao::diUteis ? 2 : 1;
    else
      codigo = titulo.DiasDeNegativacao() >= 1 ? 7 : 3;
  }
  const Date vencimento = titulo.Vencimento();
  std::int64_t dias = 0;
  // Codes 3 and 99 keep zero days, giving "0300" and "9900". A code outside this list becomes 0
  // and the field "0000", which also keeps the code within two digits.
  switch (codigo) {
    case 1: dias = titulo.DataProtesto().Serial() - vencimento.Serial(); break;
    case 2: dias = vencimento.DiasUteisAte(titulo.DataProtesto()); break;
    case 7: dias = titulo.DataNegativacao().Serial() - vencimento.Serial(); break;
    case 3:
    case 99: break;
    default: codigo = 0;
  }
  // The range applies just to the codes that count days; the others reach this point with zero and
  // would be refused. 5 and 55 themselves pass, while a date before the due date gives a negative
  // count and throws.
  if ((codigo == 1 || codigo == 2 || codigo == 7) && (dias < 5 || dias > 55))
    throw EBoletoException("O número de dias a protestar / negativar deve ser mínimo 05 a máximo 55 dias");
  return ZerosAEsquerda(std::to_string(codigo), 2) + ZerosAEsquerda(std::to_string(dias), 2);
}

void TUniprimeNortePR::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  MontarHeader400(NumeroRemessa, ARemessa, "084", Nome);
}

// Called with the id stored in a D::DoBanco row of kDetalheSisprime. The movement follows the
// title's original occurrence, and an id without a case yields empty text.
std::string TUniprimeNortePR::CampoDetalhe400(int campo, const TTitulo& titulo) {
  switch (static_cast<CampoSisprime>(campo)) {
    case CampoSisprime::Movimento:
      return uniprime::CodigoRemessa(titulo.OcorrenciaOriginal.Tipo, kCancelamentosSisprime);
    case CampoSisprime::Especie: return CodigoDaEspecie(uniprime::kEspecies, Apara(titulo.EspecieDoc), titulo.EspecieDoc);
    case CampoSisprime::Instrucoes: return InstrucaoProtestoNegativacao(titulo);
  }
  return {};
}

void TUniprimeNortePR::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                                                   std::vector<std::string>& registros) {
  if (titulo.Mensagem.empty()) return;
  TRegistroCNAB m(400, IdentificaTitulo(&titulo));
  m.Constante(1, 1, "2");
  // The four slots are 80 columns each: 2-81, 82-161, 162-241 and 242-321. A missing message is
  // written as empty text, and a fifth or later one is left out.
  for (std::size_t i = 0; i < 4; ++i)
    m.Abreviado(2 + static_cast<int>(i) * 80, 81 + static_cast<int>(i) * 80,
                i < titulo.Mensagem.size() ? std::string_view(titulo.Mensagem[i]) : std::string_view(), "Mensagem");
  // The number is taken before this record is pushed: with one line before this title and its
  // detail already in registros, 1 + 1 + 1 gives 3. Pushing first would skip a number.
  m.Brancos(322, 394).Numero(395, 400, static_cast<std::int64_t>(anteriores + registros.size()) + 1,
                             "Sequência do registro");
  registros.push_back(m.Linha());
}

void TUniprimeNortePR::LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) {
  uniprime::LerHeaderRetorno400(*this, Componente(), header, primeiroDetalhe, {26, Cedente().Convenio, true});
}

// The checks come from the same helpers as the ColunasRetorno400 set in the constructor, so both
// have to describe the same line layout.
void TUniprimeNortePR::ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const {
  uniprime::ConfereDetalheRetorno400(linha, numeroLinha);
}

void TUniprimeNortePR::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  LerMotivos400(t, linha, *this);
}

// The code is padded to two digits because the rows are keyed by text: 3 becomes "03" and finds
// "03-Tarifa de sustação" under toRetornoDebitoTarifas. A code with no row for that occurrence
// takes the general wording.
std::string sisprime::MotivoRejeicao(TTipoOcorrencia tipo, int codigo) {
  if (const auto texto = TextoMotivo(kMotivosSisprime, tipo, ZerosAEsquerda(std::to_string(codigo), 2)))
    return std::string(*texto);
  return CodMotivoRejeicaoToDescricao400(tipo, codigo);
}

// Under toRetornoDebitoTarifas, 13 is answered by this bank's own row, while 3 misses it and is
// answered one step down the chain.
std::string TUniprimeNortePR::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const {
  if (const auto texto = TextoMotivo(kMotivosSoSisprime, tipo, ZerosAEsquerda(std::to_string(codigo), 2)))
    return std::string(*texto);
  return sisprime::MotivoRejeicao(tipo, codigo);
}

TTipoOcorrencia TUniprimeNortePR::CodOcorrenciaToTipoRemessa(int codigo) const {
  return uniprime::TipoRemessa(codigo, kCancelamentosSisprime);
}

}  // namespace qv::boleto
