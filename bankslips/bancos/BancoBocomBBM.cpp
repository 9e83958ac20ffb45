/*
 * Adapts Bradesco's CNAB 400 remittance and return reading to a bank that sends as 237 and is
 * answered as 107. The constructor runs after TBancoBradesco's and replaces its tables, numbers
 * and names. Detail records are joined at compile time from Bradesco's column groups and a few of
 * its own, and ColunasDetalhe400DoTitulo picks the 400 or 444 column form for each title. Return
 * occurrences are read from one table, and reasons from a list grouped by kind, where the bank's
 * own rows come before Bradesco's.
 */
#include "bankslips/bancos/BancoBocomBBM.h"

#include "bankslips/bancos/ColunasBradesco400.h"

#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

}  // namespace

// Named apart: Bradesco's tables of the same names sit beside these in a unity build.
namespace bocombbm {

// The first list names codes whose rows come from the common table; the second holds the rows
// given here in full. A code belongs in one list or the other.
constexpr auto kOcorrencias = OcorrenciasComuns240(
    {2, 3, 6, 9, 15, 17, 27, 28, 30, 32, 35},
    {
        {10, T::toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Agência"},
        {24, T::toRetornoEntradaRejeitaCEPIrregular, "24-Entrada Rejeitada por CEP Irregular"},
        {29, T::toRetornoOcorrenciasDoSacado, "29-Ocorrências do Pagador"},
    });

constexpr TLinhaMotivo kMotivosBaixadoViaArquivo[] = {
    {"00", "00-Ocorrência aceita"},
    {"10", "10-Baixa comandada pelo cliente"},
};

// The only group for a refused write-off: Bradesco's rows are not read after it, so a code missing
// here ends as "Outros Motivos".
constexpr TLinhaMotivo kMotivosBaixaRejeitada[] = {
    {"04", "04-Código de ocorrência não permitido para a carteira"},
    {"07", "07-Agência/Conta/Dígito inválidos"},
    {"08", "08-Nosso número inválido"},
    {"10", "10-Carteira inválida"},
    {"15", "15-Carteira/Agência/Conta/Nosso Número inválidos"},
    {"40", "40-Título com ordem de protesto emitido"},
    {"42", "42-Código para baixa/devolução via Telebradesco inválido"},
    {"60", "60-Movimento para título não cadastrado"},
    {"77", "70-Transferência para desconto não permitido para a carteira"},
    {"85", "85-Título com pagamento vinculado"},
};

// Its own rows, read before Bradesco's.
constexpr TLinhaMotivo kMotivosComandoRecusado[] = {
    {"97", "97-Instrução não permitida título negativado"},
    {"98", "98-Inclusão Bloqueada face a determinação Judicial"},
    {"99", "99-Telefone beneficiário não informado / inconsistente"},
};

// Reason codes mean something only within their kind: 42 is an apportionment not made here, but an
// invalid write-off code in kMotivosBaixaRejeitada.
constexpr TLinhaMotivo kMotivosLiquidado[] = {
    {"00", "00-Título pago com dinheiro"},
    {"15", "15-Título pago com cheque"},
    {"42", "42-Rateio não efetuado"},
};

// Only what goes ahead of Bradesco's list; the codes not found here are looked up in
// bradesco::kMotivosConfirmado.
constexpr TLinhaMotivo kMotivosRegistroConfirmado[] = {
    {"04", "04-Código do movimentação não permitido para a carteira"},
};

// Order counts where a kind appears twice. For a refused command, 97 is answered by the bank's own
// group, and a code it lacks goes on to Bradesco's. Swapping the two would let Bradesco's wording
// win on a shared code.
const TGrupoMotivos kMotivos[] = {
    {{T::toRetornoAlteracaoOutrosDadosRejeitada}, bradesco::kMotivosOutrosDados},
    {{T::toRetornoBaixadoInstAgencia}, bradesco::kMotivosBaixadoAgencia},
    {{T::toRetornoBaixadoViaArquivo}, kMotivosBaixadoViaArquivo},
    {{T::toRetornoBaixaRejeitada}, kMotivosBaixaRejeitada},
    {{T::toRetornoComandoRecusado}, kMotivosComandoRecusado},
    {{T::toRetornoComandoRecusado}, bradesco::kMotivosComandoRecusado},
    {{T::toRetornoDebitoTarifas}, bradesco::kMotivosTarifas},
    {{T::toRetornoDesagendamentoDebitoAutomatico}, bradesco::kMotivosDesagendamento},
    {{T::toRetornoEntradaRejeitaCEPIrregular}, bradesco::kMotivosCEP},
    {{T::toRetornoLiquidado}, kMotivosLiquidado},
    {{T::toRetornoLiquidadoAposBaixaOuNaoRegistro}, bradesco::kMotivosLiquidadoCartorio},
    {{T::toRetornoLiquidadoEmCartorio}, bradesco::kMotivosLiquidadoCartorio},
    {{T::toRetornoOcorrenciasDoSacado}, bradesco::kMotivosPagador},
    {{T::toRetornoRegistroConfirmado}, kMotivosRegistroConfirmado},
    {{T::toRetornoRegistroConfirmado}, bradesco::kMotivosConfirmado},
    {{T::toRetornoRegistroRecusado}, bradesco::kMotivosRecusado},
};

}  // namespace bocombbm

namespace {

// Both layouts point to the same table, though the constructor refuses the CNAB 240 return.
constexpr TOcorrenciasRetorno kRetornoBocomBBM{
    .c240 = {.tabelas = {bocombbm::kOcorrencias}},
    .c400 = {.tabelas = {bocombbm::kOcorrencias}},
    .codigoPadrao = "",
    .textoPeloTipo = true};

}  // namespace

namespace {

namespace c400 = bradesco::colunas400;
using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// Its wallet, agency and account as numbers, the seu número or the document, Bradesco's number at 63-65;
// Bradesco's fine and nosso número; its movement and the document or the seu número.
constexpr TColunaDetalhe400 kContaBocomBBM[] = {
    {21, 21, D::Constante, F::Texto, "0"},
    {22, 24, D::Carteira, F::Numero},
    {25, 29, D::Agencia, F::Numero, "Agencia"},
    {30, 36, D::Conta, F::Numero, "Conta"},
    {37, 37, D::ContaDigitoOuZero, F::Zeros},
    {38, 62, D::SeuNumeroOuDocumento},
    {63, 65, D::Constante, F::Texto, "237"},
};
// Starts at 94, so c400::kMultaNossoNumero has to fill 66-93 after kContaBocomBBM. It ends at 120,
// which leaves 121-334 to c400::kTitulo before the guarantor's columns.
constexpr TColunaDetalhe400 kMovimentoBocomBBM[] = {
    {94, 94, D::Constante, F::Texto, "N"},
    {95, 108, D::Brancos},
    {109, 110, D::Movimento},
    {111, 120, D::DocumentoOuSeuNumero},
};

// The guarantor's document and name.
constexpr TColunaDetalhe400 kAvalistaBocomBBM[] = {
    {335, 349, D::AvalistaDocumento, F::Zeros},
    {350, 351, D::Brancos},
    {352, 394, D::AvalistaNome},
};

// The groups are joined in column order, each starting where the one before it ends.
constexpr auto kDetalheBocomBBM400 = JuntaColunas400(c400::kInicio, kContaBocomBBM, c400::kMultaNossoNumero,
                                                     kMovimentoBocomBBM, c400::kTitulo, kAvalistaBocomBBM,
                                                     c400::kSequencia);
// The same groups plus the NF-e access key, whose 44 digits take the record from 400 to 444
// columns. A group changed in one table must change in the other, or titles with and without an
// invoice would differ in more than the key.
constexpr auto kDetalheBocomBBM444 = JuntaColunas400(c400::kInicio, kContaBocomBBM, c400::kMultaNossoNumero,
                                                     kMovimentoBocomBBM, c400::kTitulo, kAvalistaBocomBBM,
                                                     c400::kSequencia, c400::kChaveNFe);

}  // namespace

// Numero stays 237 for what is sent, and the header writes it at 77-79, while NumeroRetorno400 and
// NomeRetorno400 describe the files that come back. CNAB 240 is refused in both directions.
TBancoBocomBBM::TBancoBocomBBM(TBancoBoleto& owner) : TBancoBradesco(owner) {
  OcorrenciasRetorno = &kRetornoBocomBBM;
  LayoutsRecusados.remessa240 = true;
  LayoutsRecusados.retorno240 = true;
  NumeroCorrespondente = 107;
  Numero = 237;
  // Its returns come as bank 107, "BoComBBM".
  NumeroRetorno400 = 107;
  NomeRetorno400 = "BoComBBM";
  // The default form; ColunasDetalhe400DoTitulo chooses again for each title.
  ColunasDetalhe400 = kDetalheBocomBBM400;
  DensidadeGravacao = "01600000";
  OrientacoesBanco = {"Crédito cedido ao BANCO BOCOM BBM S/A. Pagamento somente por este boleto."};
}

std::string TBancoBocomBBM::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo,
                                                             std::string_view codigo) const {
  // The kind is searched together with the code, and the code is kept as text, so letters do no
  // harm. A settled title with reason "99" is in no group of its kind and gives "99 - Outros
  // Motivos".
  if (const auto texto = TextoMotivo(bocombbm::kMotivos, tipo, codigo)) return std::string(*texto);
  return std::string(codigo) + " - Outros Motivos";
}

void TBancoBocomBBM::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  const TMotorBoleto& b = Componente();
  const TCedente& c = Cedente();
  std::string empresa = c.Nome;
  // The company named in the header is the first title's guarantor, or the beneficiary when that
  // title has none. Only the first title is looked at, since a file has one header. The test for
  // an empty list comes first because front() on an empty list is undefined.
  if (!b.ListadeBoletos().empty() && !b.ListadeBoletos().front()->Sacado.SacadoAvalista.NomeAvalista.empty())
    empresa = b.ListadeBoletos().front()->Sacado.SacadoAvalista.NomeAvalista;
  // Unlike the company's name, the code at 27-46 is always the beneficiary's. The record is
  // numbered 000001 as the first of the file.
  TRegistroCNAB r(400);
  r.Constante(1, 11, "01REMESSA01")
      .Texto(12, 26, "COBRANCA")
      .Zeros(27, 46, c.CodigoCedente)
      .Abreviado(47, 76, empresa, "Nome do beneficiário")
      .Numero(77, 79, Numero, "Numero")
      .Abreviado(80, 94, Nome, "Nome do banco")
      .Data(95, 100, b.DataArquivo.IsZero() ? Date::Hoje() : b.DataArquivo, "ddmmyy")
      .Brancos(101, 108)
      .TextoDireita(109, 110, CodParametroMovimento)
      .Numero(111, 117, NumeroRemessa, "NumeroRemessa")
      .Brancos(118, 394)
      .Constante(395, 400, "000001");
  ARemessa.push_back(r.Linha());
}

std::span<const TColunaDetalhe400> TBancoBocomBBM::ColunasDetalhe400DoTitulo(const TTitulo& titulo) const {
  // One invoice entry is enough for the longer form. Both arms are converted to a span because the
  // tables differ in length; the spans stay valid after the return, as they point to constants
  // that live as long as the program.
  return titulo.ListaDadosNFe.empty() ? std::span<const TColunaDetalhe400>(kDetalheBocomBBM400)
                                      : std::span<const TColunaDetalhe400>(kDetalheBocomBBM444);
}

}  // namespace qv::boleto
