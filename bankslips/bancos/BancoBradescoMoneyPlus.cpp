/*
 * Sets up bank 274 by composing fixed column tables and handing them to the engine, which asks
 * back for what varies per title. The tables are cut into blocks so that four CNAB 400 details
 * (two layout versions, each with or without an NF-e key) and three CNAB 240 segments reuse the
 * same pieces. The constructor installs the defaults, then ColunasDetalhe400DoTitulo picks the
 * detail and RegistrosAposDetalhe400 appends what does not fit in it. LayoutVersaoArquivo decides
 * in both methods, so the columns and the extra record must change together. Movement codes and
 * reason texts are looked up in tables shared with other banks.
 */
#include "bankslips/bancos/BancoBradescoMoneyPlus.h"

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
#include "bankslips/bancos/ColunasBradesco240.h"
#include "bankslips/bancos/BancoUniprime.h"
#include "bankslips/bancos/BancoUniprimeNortePR.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// The remittance codes of each layout; a kind without a row is a registration, "01".
constexpr auto kMovimentos240MoneyPlus = MovimentosComuns(
    {
        {7, T::toRemessaConcederDesconto},
        {8, T::toRemessaCancelarDesconto},
        {10, T::toRemessaCancelarInstrucaoProtestoBaixa},
        {11, T::toRemessaCancelarInstrucaoProtesto},
        {13, T::toRemessaDispensarJuros},
        {15, T::toRemessaDispensarMulta},
        {31, T::toRemessaAlterarNomeEnderecoSacado},
        {45, T::toRemessaNegativacaoSemProtesto},
        {46, T::toRemessaBaixaTituloNegativadoSemProtesto},
    });
// Uniprime's CNAB 400 codes, with its cancellations.
constexpr TLinhaMovimento kCancelamentos400MoneyPlus[] = {
    {18, T::toRemessaCancelarInstrucaoProtestoBaixa},
    {19, T::toRemessaCancelarInstrucaoProtesto},
};

}  // namespace

namespace {

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// MoneyPlus's detail record: in layout version 2 its number at 63-65, no wallet kind, instructions or
// guarantor, and the first message line at 335-394; each with the NF-e key at 401-444 when the title has one.
constexpr TColunaDetalhe400 kInicioMoneyPlus[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 21, D::Zeros},
    {22, 24, D::Carteira, F::Numero},
    {25, 29, D::Agencia, F::Numero},
    {30, 36, D::Conta, F::Numero},
    {37, 37, D::ContaDigitoOuZero},
    {38, 52, D::SeuNumero},
    {53, 62, D::Brancos},
};
// Columns 63-65 are a block of their own because the bank number there is one of the differences
// between the layout versions: "000" here, "274" in version 2.
constexpr TColunaDetalhe400 kBanco000[] = {{63, 65, D::Constante, F::Texto, "000"}};
constexpr TColunaDetalhe400 kBanco274[] = {{63, 65, D::Constante, F::Texto, "274"}};
// The number takes the eleven columns 71-81, the same length as TamanhoMaximoNossoNum. Its digit
// has column 82 to itself and can be the letter "P".
constexpr TColunaDetalhe400 kNossoNumeroMoneyPlus[] = {
    {66, 66, D::IndicadorMulta},
    {67, 70, D::MultaPercentualDoValor},
    {71, 81, D::NossoNumeroRemessa, F::Zeros},
    {82, 82, D::DigitoNossoNumeroRemessa},
    {83, 92, D::ValorDescontoAntDia},
};
constexpr TColunaDetalhe400 kCarteiraMoneyPlus[] = {
    {93, 93, D::CarteiraEnvio},
    {94, 94, D::Constante, F::Texto, "N"},
    {95, 105, D::Brancos},
    {106, 106, D::Constante, F::Texto, "2"},
    {107, 108, D::Brancos},
};
// Covers 93-108 exactly as kCarteiraMoneyPlus does, so either block can stand between the number
// and the title data without leaving a gap or an overlap.
constexpr TColunaDetalhe400 kCarteiraMoneyPlusV2[] = {
    {93, 106, D::Brancos},
    {107, 108, D::Constante, F::Texto, "01"},
};
constexpr TColunaDetalhe400 kTituloMoneyPlus[] = {
    {109, 110, D::Movimento},
    {111, 120, D::NumeroDocumento},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 147, D::Zeros},
    {148, 149, D::EspecieDoc},
    {150, 150, D::Constante, F::Texto, "N"},
    {151, 156, D::DataDocumento},
};
constexpr TColunaDetalhe400 kInstrucoesMoneyPlus[] = {{157, 160, D::InstrucoesProtestoBaixa}};
// Version 2 sends no protest or write-off instruction in the detail, but the four columns still
// have to be filled to keep the later ones in place.
constexpr TColunaDetalhe400 kSemInstrucoes[] = {{157, 160, D::Brancos}};
constexpr TColunaDetalhe400 kPagadorMoneyPlus[] = {
    {161, 173, D::ValorMoraJuros},
    {174, 179, D::DataDescontoDesde2000},
    {180, 192, D::ValorDesconto},
    {193, 205, D::ValorIOF},
    {206, 218, D::ValorAbatimento},
    {219, 220, D::TipoInscricaoSacado},
    {221, 234, D::SacadoCNPJCPF, F::Zeros},
    {235, 274, D::SacadoNome},
    {275, 314, D::SacadoEndereco},
    {315, 326, D::SacadoMensagem},
    {327, 334, D::SacadoCEP},
};
// Closes the record from 335 to 400, sequence number included. kMensagemMoneyPlus covers the same
// range, so a detail takes one of the two: with both, the columns would be written twice.
constexpr TColunaDetalhe400 kAvalistaMoneyPlus[] = {
    {335, 335, D::TipoInscricaoAvalista},
    {336, 349, D::AvalistaCNPJCPF, F::Zeros},
    {350, 389, D::AvalistaNome},
    {390, 394, D::Brancos},
    {395, 400, D::Sequencia},
};
// The message line takes the columns where the other version has the guarantor, which is why
// version 2 needs a separate record for that person.
constexpr TColunaDetalhe400 kMensagemMoneyPlus[] = {
    {335, 394, D::Mensagem1},
    {395, 400, D::Sequencia},
};
// The key's 44 characters follow the sequence number, so in a 444-column record the sequence stays
// at 395-400 and is not the last field.
constexpr TColunaDetalhe400 kChaveNFeMoneyPlus[] = {{401, 444, D::ChaveNFe}};

constexpr auto kDetalheMoneyPlus =
    JuntaColunas400(kInicioMoneyPlus, kBanco000, kNossoNumeroMoneyPlus, kCarteiraMoneyPlus, kTituloMoneyPlus,
                    kInstrucoesMoneyPlus, kPagadorMoneyPlus, kAvalistaMoneyPlus);
constexpr auto kDetalheMoneyPlusNFe =
    JuntaColunas400(kInicioMoneyPlus, kBanco000, kNossoNumeroMoneyPlus, kCarteiraMoneyPlus, kTituloMoneyPlus,
                    kInstrucoesMoneyPlus, kPagadorMoneyPlus, kAvalistaMoneyPlus, kChaveNFeMoneyPlus);
constexpr auto kDetalheMoneyPlusV2 =
    JuntaColunas400(kInicioMoneyPlus, kBanco274, kNossoNumeroMoneyPlus, kCarteiraMoneyPlusV2, kTituloMoneyPlus,
                    kSemInstrucoes, kPagadorMoneyPlus, kMensagemMoneyPlus);
constexpr auto kDetalheMoneyPlusV2NFe =
    JuntaColunas400(kInicioMoneyPlus, kBanco274, kNossoNumeroMoneyPlus, kCarteiraMoneyPlusV2, kTituloMoneyPlus,
                    kSemInstrucoes, kPagadorMoneyPlus, kMensagemMoneyPlus, kChaveNFeMoneyPlus);

namespace c240 = bradesco::colunas240;
// The two columns that are this bank's own in segment P. They sit between Bradesco's shared block
// ending with the number and the shared title block, so the order of the three in kSegmentoP is
// the column order.
constexpr TColunaDetalhe400 kDigitoCaracteristica240[] = {
    {57, 57, D::DigitoNossoNumero},
    {58, 58, D::CaracTitulo},
};
constexpr auto kSegmentoP =
    JuntaColunas400(c240::kContaNossoNumero, kDigitoCaracteristica240, c240::kTitulo);
// The payer without its district in the address, the CEP by its eight digits; the guarantor.
constexpr TColunaDetalhe400 kPagadorQ[] = {
    {18, 18, D::TipoPessoaSacado},      {19, 33, D::SacadoCNPJCPF, F::Zeros},
    {34, 73, D::SacadoNome},            {74, 113, D::SacadoEndereco},
    {114, 128, D::SacadoBairro},        {129, 133, D::SacadoCEP8Prefixo},
    {134, 136, D::SacadoCEP8Sufixo},    {137, 151, D::SacadoCidade},
    {152, 153, D::SacadoUF},
};
constexpr auto kSegmentoQ = JuntaColunas400(kPagadorQ, kFimSegmentoQ240);
// Segment R on every title: no second or third discount, the fine.
constexpr TColunaDetalhe400 kSemDescontos[] = {
    {18, 18, D::Constante, F::Texto, "0"}, {19, 41, D::Zeros},
    {42, 42, D::Constante, F::Texto, "0"}, {43, 65, D::Zeros},
};
constexpr TColunaDetalhe400 kFinalR[] = {
    {90, 199, D::Brancos}, {200, 215, D::Zeros},  {216, 216, D::Brancos},
    {217, 228, D::Zeros},  {229, 230, D::Brancos}, {231, 231, D::Constante, F::Texto, "3"},
    {232, 240, D::Brancos},
};
// kSemDescontos ends at 65 and kFinalR starts at 90, which leaves 66-89 to the shared fine block.
constexpr auto kSegmentoR = JuntaColunas400(kSemDescontos, c240::kMulta, kFinalR);
constexpr TSegmento240 kSegmentos240[] = {{'P', kSegmentoP}, {'Q', kSegmentoQ}, {'R', kSegmentoR}};

}  // namespace

namespace {
// Bradesco's detail, the NF-e key past column 400.
constexpr TDesvioLeiaute kDesviosMoneyPlus[] = {
    {400, 'D', "Chave da NF-e", 401, 444, "Bradesco, Layout do Arquivo Remessa CNAB 400, Registro de Transação Tipo 1, posições 401 a 444: Chave da Nota Fiscal Eletrônica (o registro do título com NF-e tem 444 posições)"},
};
}  // namespace

// The tables assigned here are held by span or pointer, so they must be objects of static storage,
// as the constants above are.
TBancoBradescoMoneyPlus::TBancoBradescoMoneyPlus(TBancoBoleto& owner) : TBancoRegraBradesco(owner) {
  DesviosLeiaute = kDesviosMoneyPlus;
  OcorrenciasRetorno = &uniprime::kOcorrenciasRetorno;
  CampoNossoNumero = TCampoNossoNumero::CarteiraNumeroDigito;
  Numero = 274;
  Digito = 7;
  Nome = "MONEYPLUS";
  // With the sizes below this gives the 25 positions of the free field: agency 4, wallet 2, number
  // 11, account 7 and the closing "0".
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 2;
  // Any value other than 2 selects the first CNAB 400 detail, so this default does too; version 2
  // applies only once the field is set to 2.
  LayoutVersaoArquivo = 84;
  LayoutVersaoLote = 42;
  DensidadeGravacao = "06250";
  // Weights run from 2 to 7 for the modulo-11 digit; the inherited ConverterDigitoModuloFinal then
  // turns the remainder into "P", "0" or a digit.
  ModuloMultiplicadorInicial = 2;
  ModuloMultiplicadorFinal = 7;
  CodParametroMovimento = "MX";
  ColunasDetalhe400 = kDetalheMoneyPlus;
  MensagemDetalhe400 = true;
  SegmentosRemessa240 = kSegmentos240;
}

std::string TBancoBradescoMoneyPlus::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  return bradesco::CampoLivre(Cedente().Agencia(), Cedente().Conta(), titulo.Carteira(), titulo.NossoNumero(),
                              TamanhoAgencia);
}

std::string TBancoBradescoMoneyPlus::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  // The account goes through a number to lose its leading zeros: agency "1234", account "0012345"
  // and digit "6" give "1234 / 12345-6".
  return Ultimos(c.Agencia(), 4) + " / " + std::to_string(NumeroOuZero(c.Conta())) + "-" + c.ContaDigito;
}


std::span<const TColunaDetalhe400> TBancoBradescoMoneyPlus::ColunasDetalhe400DoTitulo(
    const TTitulo& titulo) const {
  // One entry in the NF-e list is enough to choose the 444-column table; the list's content is not
  // looked at here.
  const bool nfe = !titulo.ListaDadosNFe.empty();
  // Tables of different lengths have different types, so one branch is made a span explicitly to
  // give the conditional a common type. The span stays valid after the return because the tables
  // are static.
  if (LayoutVersaoArquivo == 2)
    return nfe ? std::span<const TColunaDetalhe400>(kDetalheMoneyPlusV2NFe) : kDetalheMoneyPlusV2;
  return nfe ? std::span<const TColunaDetalhe400>(kDetalheMoneyPlusNFe) : kDetalheMoneyPlus;
}

void TBancoBradescoMoneyPlus::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                                                          std::vector<std::string>& registros) {
  // The inherited records go in first, since the guarantor's sequence number below counts what is
  // already in `registros`.
  TBancoRegraBradesco::RegistrosAposDetalhe400(titulo, anteriores, registros);
  const TSacadoAvalista& a = titulo.Sacado.SacadoAvalista;
  // A name of blanks counts as no guarantor. Outside version 2 the guarantor already travels in
  // the detail at 335-389, and a record here would repeat it.
  if (LayoutVersaoArquivo != 2 || Apara(a.NomeAvalista).empty()) return;
  const TCedente& c = Cedente();
  // The guarantor's city and state in 20 and 2 columns: the record keeps 400.
  TRegistroCNAB g(400, IdentificaTitulo(&titulo));
  // The number's digit is written as text because it can be "P", which a zero-filled numeric
  // column could not hold. The sequence is taken before the record is added: with `anteriores` 1
  // and two records in `registros`, it is 1 + 2 + 1 = 4.
  g.Constante(1, 1, "7")
      .Abreviado(2, 46, a.Logradouro, "Endereço do avalista")
      .Texto(47, 54, SoDigitos(a.CEP))
      .Abreviado(55, 74, a.Cidade, "Cidade do avalista")
      .Texto(75, 76, a.UF, "UF do avalista").Dominio(kUFsCNAB)
      .Brancos(77, 366)
      .Zeros(367, 369, titulo.Carteira())
      .Zeros(370, 374, SoDigitos(c.Agencia()))
      .Zeros(375, 381, c.Conta())
      .Zeros(382, 382, c.ContaDigito)
      .Zeros(383, 393, titulo.NossoNumero(), "Nosso Número")
      .Texto(394, 394, CalcularDigitoVerificador(titulo))
      .Numero(395, 400, static_cast<std::int64_t>(anteriores + registros.size()) + 1, "Sequência do registro");
  registros.push_back(g.Linha());
}

std::string TBancoBradescoMoneyPlus::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const {
  return sisprime::MotivoRejeicao(tipo, codigo);
}

std::string TBancoBradescoMoneyPlus::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo,
                                                                  std::string_view codigo) const {
  // Codes that do not read as a number return an empty text here instead of being looked up as
  // reason 0.
  const auto n = NumeroDoTexto(codigo);
  return n ? CodMotivoRejeicaoToDescricao(tipo, static_cast<int>(*n)) : std::string();
}

TTipoOcorrencia TBancoBradescoMoneyPlus::CodOcorrenciaToTipoRemessa(int codigo) const {
  // The extra rows make 18 and 19 read back as the two protest cancellations, the same rows
  // TipoOcorrenciaToCodRemessa writes from in CNAB 400.
  return uniprime::TipoRemessa(codigo, kCancelamentos400MoneyPlus);
}

std::string TBancoBradescoMoneyPlus::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const {
  // The layout must be asked first because the same kind has a different code in each: cancelling
  // a protest is 11 in CNAB 240 and 19 in CNAB 400.
  if (Componente().LayoutRemessa == TLayoutRemessa::c240) return CodigoDoMovimento(kMovimentos240MoneyPlus, tipo);
  return uniprime::CodigoRemessa(tipo, kCancelamentos400MoneyPlus);
}

}  // namespace qv::boleto
