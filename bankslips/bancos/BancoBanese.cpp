/*
 * Turns titles into what Banese prints, sends and returns: the check digit, the barcode key, CNAB
 * 400 and CNAB 240 records, and titles read back from both layouts. The constructor hands column
 * tables to the base class, and the overridden methods supply what those tables cannot express.
 * PreparaDetalhe400 has to run before CampoDetalhe400 for a CNAB 400 detail, because the latter
 * reads the record left in fASBACE400. In a CNAB 240 lot, TituloEscrito240 adds up the titles and
 * ContagemTrailer240 hands over the sum and clears it. Occurrence and reason texts come from the
 * tables of Banestes.
 */
#include "bankslips/bancos/BancoBanese.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/ASBACE.h"
#include "bankslips/bancos/BancoBanestes.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <span>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;


// PreparaDetalhe400 looks up the title's original occurrence here. The CNAB 240 segments do not
// consult this table, since their movement is fixed in MovimentoSegmentos240.
constexpr auto kMovimentos400Banese = MovimentosComuns(
    {
        {8, T::toRemessaAlterarNumeroControle},
        {18, T::toRemessaCancelarInstrucaoProtesto},
        {20, T::toRemessaCancelarInstrucaoProtestoBaixa},
        {31, T::toRemessaOutrasOcorrencias},
    });

// The reasons of Banese are the first rows of those of Banestes: refusals 1-68, liquidation 1-8, write-off 9-15.
struct GrupoBanese {
  // The list's backing array lives as long as the row only because the rows are aggregates
  // initialised in place at namespace scope. A row that copied a list made inside a function would
  // be left pointing at dead storage.
  std::initializer_list<TTipoOcorrencia> tipos;
  // Holds the address of the Banestes span, not a copy, so the rows are read at lookup time and
  // this table does not depend on which source file is initialised first.
  const std::span<const TLinhaMotivo>* motivos;
  // Both ends are included. They cut one shared table into parts: code 9 is a write-off reason
  // under 9-15, while the same code on a liquidation lies outside 1-8 and gets the generic text.
  int de, ate;
};
// An occurrence type stands in one row at most, and CodMotivoRejeicaoToDescricao stops at the
// first row that names it. A type repeated in a later row would never be reached there.
const GrupoBanese kMotivosBanese[] = {
    {{T::toRetornoEntradaRejeitadaCarne, T::toRetornoRegistroRecusado}, &banestes::kMotivosRecusa, 1, 68},
    {{T::toRetornoBaixado}, &banestes::kMotivosLiquidacaoBaixa, 9, 15},
    {{T::toRetornoLiquidado}, &banestes::kMotivosLiquidacaoBaixa, 1, 8},
    {{T::toRetornoTarifaOcorrencias}, &banestes::kMotivosTarifas, 1, 20},
};

// The position is the channel code, so rows cannot be reordered or dropped: 2 gives "Casa
// Lotérica" and 8 "Em Cartório". Codes 0 and 1 hold empty texts to keep the others in place.
constexpr std::string_view kCanaisBanese[] = {"", "", "Casa Lotérica", "Agências CAIXA", "Compensação Eletrônica",
                                              "Compensação Convencional", "Internet Banking",
                                              "Correspondente Bancário", "Em Cartório"};

// "ddmmyy" assembled from a line's columns, or nothing when it is all zeros.
std::optional<Date> DataMontadaBanese(std::string_view linha, int dia, int mes, int ano) {
  // Each argument is the first column of a two-digit pair. For a date of eight digits the caller
  // passes the column of the year's last two: "15032024" at 192 is read with 192, 194 and 198 and
  // becomes "150324".
  const std::string digitos =
      std::string(Coluna(linha, dia, dia + 1)) + std::string(Coluna(linha, mes, mes + 1)) + std::string(Coluna(linha, ano, ano + 1));
  // Zeros mean no date, and the callers then keep the value they had. Digits that DeDigitos cannot
  // read take the next line instead and come back as an empty Date, which the callers do store.
  if (digitos == "000000") return std::nullopt;
  return Date::DeDigitos(digitos).value_or(Date());
}

// Not constexpr like the Banestes counterpart, because it takes spans defined in another source
// file. The debit rows (29, 33, 34 and 35) are given to the CNAB 240 alone; the CNAB 400 gets just
// the general ones.
const TOcorrenciasRetorno kRetornoBanese{
    .c240 = {.tabelas = {banestes::kOcorrenciasDebito, banestes::kOcorrencias}},
    .c400 = {.tabelas = {banestes::kOcorrencias}}};

using R = TCampoRetorno400;

// The detail of Banese's CNAB 400 return.
constexpr TColunaRetorno400 kRetorno400Banese[] = {
    {38, 62, R::SeuNumero},             {63, 70, R::NossoNumero},          {108, 108, R::Carteira},
    {109, 110, R::Ocorrencia},          {111, 116, R::DataOcorrencia},     {117, 126, R::NumeroDocumento},
    {147, 152, R::Vencimento},          {156, 165, R::ValorDocumento},     {176, 188, R::ValorDespesaCobranca},
    {215, 227, R::ValorIOF},            {228, 240, R::ValorAbatimento},    {241, 253, R::ValorDesconto},
    {254, 266, R::ValorRecebido},       {267, 279, R::ValorMoraJuros},     {280, 292, R::ValorOutrosCreditos},
};

using HBse = TDadoHeader240;
using FBse = TFormaColuna;

// Banese's file header: the agreement, agency, account and their digits zero-filled as stored, "BANESE",
// layout 101 and density 00000, the environment right-aligned at 192-211.
constexpr TColunaHeader240 kHeaderArquivo240Banese[] = {
    {1, 3, HBse::Banco},        {4, 7, HBse::Constante, FBse::Texto, "0000"}, {8, 8, HBse::Constante, FBse::Texto, "0"},
    {9, 17, HBse::Brancos},     {18, 18, HBse::TipoInscricao},         {19, 32, HBse::CNPJCPF, FBse::Zeros},
    {33, 52, HBse::Convenio, FBse::Zeros}, {53, 57, HBse::AgenciaSoDigitos, FBse::Zeros},
    {58, 58, HBse::AgenciaDigito, FBse::Zeros}, {59, 70, HBse::Conta, FBse::Zeros},
    {71, 71, HBse::ContaDigito, FBse::Zeros}, {72, 72, HBse::Brancos}, {73, 102, HBse::NomeCedente},
    {103, 132, HBse::Texto, FBse::Texto, "BANESE"}, {133, 142, HBse::Brancos},
    {143, 143, HBse::Constante, FBse::Texto, "1"}, {144, 151, HBse::DataArquivo}, {152, 157, HBse::Hora},
    {158, 163, HBse::NumeroRemessa}, {164, 171, HBse::Constante, FBse::Texto, "10100000"}, {172, 191, HBse::Brancos},
    {192, 211, HBse::Ambiente, FBse::Direita}, {212, 240, HBse::Brancos},
};
// And its lot header, of layout 060, the beneficiary's name right-aligned.
constexpr TColunaHeader240 kHeaderLote240Banese[] = {
    {1, 3, HBse::Banco},        {4, 7, HBse::Constante, FBse::Texto, "0001"}, {8, 8, HBse::Constante, FBse::Texto, "1"},
    {9, 9, HBse::Constante, FBse::Texto, "R"}, {10, 11, HBse::Constante, FBse::Texto, "01"}, {12, 13, HBse::Brancos},
    {14, 16, HBse::Constante, FBse::Texto, "060"}, {17, 17, HBse::Brancos}, {18, 18, HBse::TipoInscricao},
    {19, 33, HBse::CNPJCPF, FBse::Zeros}, {34, 53, HBse::Convenio, FBse::Zeros},
    {54, 58, HBse::AgenciaSoDigitos, FBse::Zeros}, {59, 59, HBse::AgenciaDigito, FBse::Zeros},
    {60, 71, HBse::Conta, FBse::Zeros}, {72, 72, HBse::ContaDigito, FBse::Zeros}, {73, 73, HBse::Brancos},
    {74, 103, HBse::NomeCedente, FBse::Direita}, {104, 183, HBse::Brancos}, {184, 191, HBse::NumeroRemessa},
    {192, 199, HBse::DataArquivo}, {200, 207, HBse::Zeros}, {208, 240, HBse::Brancos},
};

// Banese's segment T: the wallet at 40-41, the document at 59-69, the paying bank and agency at 97-104; the
// nosso número, the due date and the payer's name are read by its hook.
constexpr TColunaRetorno400 kSegmentoT240Banese[] = {
    {16, 17, R::Ocorrencia},          {40, 41, R::Carteira},            {59, 69, R::NumeroDocumento},
    {82, 96, R::ValorDocumento},      {97, 99, R::LiquidacaoBanco},     {100, 104, R::LiquidacaoAgencia},
    {106, 130, R::SeuNumero},         {199, 213, R::ValorDespesaCobranca},
};

// Banese's fields of its CNAB 240 segments no column kind says.
enum class CampoBanese240 {
  // CampoDetalhe400 tests these numbers first and passes every other number to the ASBACE fields,
  // so a value also used there would hide the ASBACE field of that number.
  NossoNumero = 100, DiasBaixa
};
// A scoped enum does not convert to int by itself. The unary plus makes the conversion short and
// keeps it usable inside the constexpr column tables.
constexpr int operator+(CampoBanese240 c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;
// Banese's CNAB 240 segments P, Q and R; the payer's and guarantor's texts right-aligned.
constexpr TColunaDetalhe400 kSegmentoPBanese[] = {
    {18, 22, D::Agencia, F::Zeros},
    {23, 23, D::AgenciaDigito, F::Zeros},
    {24, 35, D::ContaDada, F::Zeros},
    {36, 36, D::ContaDigito, F::Zeros},
    {37, 37, D::Brancos},
    {38, 57, D::DoBanco, F::Zeros, {}, +CampoBanese240::NossoNumero},
    {58, 62, D::Constante, F::Texto, "11122"},
    {63, 77, D::NumeroDocumento},
    {78, 85, D::Vencimento},
    {86, 100, D::ValorDocumento},
    {101, 105, D::Constante, F::Texto, "00000"},
    {106, 106, D::Brancos},
    {107, 108, D::EspecieDoc, F::Direita},
    {109, 109, D::Aceite},
    {110, 117, D::DataDocumento},
    {118, 118, D::CodigoMoraDadoOuDia},
    {119, 126, D::DataMoraJurosSeHouver},
    {127, 141, D::MoraJurosValorOuZero},
    {142, 142, D::CodigoDescontoSeHouver},
    {143, 150, D::DataDesconto},
    {151, 165, D::ValorDescontoOuZero},
    {166, 180, D::ValorIOF},
    {181, 195, D::ValorAbatimento},
    {196, 220, D::SeuNumeroOuDocumento, F::Digitos},
    {221, 221, D::CodigoProtestoSeHouver},
    {222, 223, D::DiasDeProtestoSeHouver},
    {224, 224, D::CodigoBaixaOuProtesto},
    {225, 227, D::DoBanco, F::Numero, "Dias para baixa", +CampoBanese240::DiasBaixa},
    {228, 229, D::Constante, F::Texto, "09"},
    {230, 239, D::Zeros},
    {240, 240, D::Constante, F::Texto, "1"},
};
// The ranges run without a gap from 18 to 240, so widening one field means moving all that follow.
// The right-aligned names at 34-73 and 170-209 are also declared in kDesviosBanese, and both
// places have to change together.
constexpr TColunaDetalhe400 kSegmentoQBanese[] = {
    {18, 18, D::TipoPessoaSacado},
    {19, 33, D::SacadoCNPJCPF, F::Zeros},
    {34, 73, D::SacadoNome, F::Direita},
    {74, 113, D::SacadoEndereco, F::Direita},
    {114, 128, D::SacadoBairro, F::Direita},
    {129, 136, D::SacadoCEPDigitos, F::Zeros},
    {137, 151, D::SacadoCidade, F::Direita},
    {152, 153, D::SacadoUF, F::Direita},
    {154, 154, D::TipoAvalistaPeloNome},
    {155, 169, D::AvalistaCNPJCPF, F::Zeros},
    {170, 209, D::AvalistaNome, F::Direita},
    {210, 212, D::Constante, F::Texto, "000"},
    {213, 232, D::Zeros},
    {233, 240, D::Brancos},
};
// Only columns 66-89, the fine's code, date and value, come from the title; the rest is fixed
// filling. Columns 18-41, where Banestes sends a second discount, are zeros here.
constexpr TColunaDetalhe400 kSegmentoRBanese[] = {
    {18, 65, D::Zeros},
    {66, 66, D::CodigoMultaFixaOuTaxa},
    {67, 74, D::DataMultaCodigo},
    {75, 89, D::MultaValorOuZero},
    {90, 199, D::Brancos},
    {200, 228, D::Zeros},
    {229, 230, D::Brancos},
    {231, 231, D::Constante, F::Texto, "0"},
    {232, 240, D::Brancos},
};
// The letter ties each column table to its segment. There is no S, and none of the three tables
// has a column for message lines.
constexpr TSegmento240 kSegmentosBanese[] = {{'P', kSegmentoPBanese}, {'Q', kSegmentoQBanese}, {'R', kSegmentoRBanese}};

}  // namespace

namespace {
// Banese's segment Q right-aligns the payer's and the guarantor's texts.
constexpr TDesvioLeiaute kDesviosBanese[] = {
    {240, 'Q', "Nome do Pagador", 34, 73, "Banese, Layout CNAB 240, Segmento Q: textos alinhados à direita", "direita"},
    {240, 'Q', "Nome do Sacador/Avalista", 170, 209, "Banese, Layout CNAB 240, Segmento Q: textos alinhados à direita", "direita"},
};
}  // namespace

// The tables assigned here have static storage, so the bank can refer to them for as long as it
// lives. The ASBACE detail table is shared with Banestes; what differs between the banks reaches
// it through fASBACE400.
TBancoBanese::TBancoBanese(TBancoBoleto& owner) : TBancoClass(owner) {
  DesviosLeiaute = kDesviosBanese;
  ColunasHeaderArquivo240 = kHeaderArquivo240Banese;
  ColunasHeaderLote240 = kHeaderLote240Banese;
  ColunasSegmentoT240 = kSegmentoT240Banese;
  ColunasSegmentoU240 = kSegmentoU240Febraban;
  OcorrenciasRetorno = &kRetornoBanese;
  ColunasRetorno400 = kRetorno400Banese;
  ColunasDetalhe400 = kDetalheASBACE400;
  Numero = 47;
  Digito = 7;
  Nome = "Banese";
  // Nine is also the width MontarCampoNossoNumero prints, check digit included. This leaves eight
  // digits for the number proper, which is why other methods take the last eight of the stored
  // text.
  TamanhoMaximoNossoNum = 9;
  TamanhoAgencia = 2;
  TamanhoConta = 9;
  TamanhoCarteira = 2;
  SegmentosRemessa240 = kSegmentosBanese;
  // The three segments of a title share its number in the lot.
}

// An empty body raises nothing, so a beneficiary without an agency digit is accepted.
void TBancoBanese::EhObrigatorioAgenciaDV() const {}
void TBancoBanese::EhObrigatorioContaDV() const {}

// Empty until MontarCodigoBarras has run once. DefineCampoLivreCodigoBarras computes the same key
// without storing it, so calling that method does not change what is returned here.
std::string TBancoBanese::ASBACE() const { return AgrupaChaveASBACE(fASBACE); }

// The calculator is shared, so CalculoPadrao has to come first: it puts back the standard weights
// that another calculation may have changed. MontarCampoNossoNumero and PreparaDetalhe400 both
// take their digit from here.
std::string TBancoBanese::CalcularDigitoVerificador(const TTitulo& titulo) {
  TCalcDigito& m = Modulo();
  m.CalculoPadrao();
  const std::string& nn = titulo.NossoNumero();
  // Agency "12" and the stored number "012345678" give "01212345678": the agency filled to three
  // digits, then the number without its ninth, leading digit. A number of eight digits or fewer
  // goes in whole.
  m.Documento = ZerosAEsquerda(Cedente().Agencia(), 3) + (nn.size() > 8 ? nn.substr(nn.size() - 8) : nn);
  m.Calcular();
  return std::to_string(m.DigitoFinal);
}

std::string TBancoBanese::MontarCampoNossoNumero(const TTitulo& titulo) {
  // With "012345678" and digit 5 the text is "0123456785", which as a number has nine digits and
  // fits. A stored "112345678" with digit 5 makes ten digits and is refused by ZerosNoCampo.
  const std::string texto = std::string(Apara(titulo.NossoNumero())) + std::string(Apara(CalcularDigitoVerificador(titulo)));
  // Read as one number: the nosso número's leading zeros are the field's. A nosso número too long to leave room
  // for its digit is refused: its first nine would print and key another.
  return ZerosNoCampo(std::to_string(NumeroDoTexto(texto).value_or(0)), TamanhoMaximoNossoNum,
                      "Nosso Número com o seu dígito", IdentificaTitulo(&titulo));
}

std::string TBancoBanese::CalcularCampoASBACE(const TTitulo& titulo) {
  const TCedente& c = Cedente();
  // Going through a number drops the zeros the stored account was filled with. "001234567" becomes
  // 1234567, then "01234567", and with digit 8 the key receives "012345678".
  const std::string conta = ZerosAEsquerda(std::to_string(NumeroDoTexto(c.Conta()).value_or(0)), 8) + c.ContaDigito;
  // The cut to nine characters applies to the account alone. Agency (2), account (9), printed
  // number (9) and "047" add up to the 23 characters that CalculaDigitosChaveASBACE weighs, so the
  // order and the widths are part of the result.
  const std::string chave = std::string(Apara(c.Agencia())) + std::string(Apara(conta)).substr(0, 9) +
                            std::string(Apara(MontarCampoNossoNumero(titulo))) + "047";
  return chave + CalculaDigitosChaveASBACE(chave);
}

std::string TBancoBanese::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  return CalcularCampoASBACE(titulo);
}

std::string TBancoBanese::MontarCodigoBarras(const TTitulo& titulo) {
  // Stored before the barcode is built, so that ASBACE() shows the very key the barcode carries.
  fASBACE = CalcularCampoASBACE(titulo);
  // The qualified name is needed: inside the class, the plain name would find this member function
  // and not the library's builder.
  return qv::boleto::MontarCodigoBarras(Numero, titulo.Vencimento(), titulo.ValorDocumento(), fASBACE,
                                        IdentificaTitulo(&titulo));
}

// The account goes through the same number-and-refill step as in the key, so slip and barcode show
// the same digits: agency "12", account "001234567" and digit 8 print as "12/012345678".
std::string TBancoBanese::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  return c.Agencia() + "/" + ZerosAEsquerda(std::to_string(NumeroDoTexto(c.Conta()).value_or(0)), 8) + c.ContaDigito;
}

std::string TBancoBanese::CodigoLiquidacao_Descricao(int codigo) {
  // The code comes straight from a file column and may be any two-digit number, so the bounds are
  // tested before it indexes the table. Anything above 8 gives an empty text.
  if (codigo < 0 || codigo >= static_cast<int>(std::size(kCanaisBanese))) return {};
  return std::string(kCanaisBanese[codigo]);
}

namespace {
// Columns 27-37 of the header and 18-28 of the detail: the account's first eleven characters.
std::string ContaBanese(const TCedente& c) { return SoDigitos(std::string(Apara(c.Conta())).substr(0, 11)); }
}  // namespace

void TBancoBanese::GerarRegistroHeader400(int, std::vector<std::string>& ARemessa) {
  // A file date set by the caller wins; without one the header carries today's date.
  const Date data = Componente().DataArquivo.IsZero() ? Date::Hoje() : Componente().DataArquivo;
  // The last three members stay empty because they belong to a title: number with digit, movement
  // and interest code. PreparaDetalhe400 fills them for the detail records.
  const TRegistroASBACE400 banco{"047", Nome, ContaBanese(Cedente()), {}, {}, {}};
  ARemessa.push_back(MontarHeaderASBACE400(Cedente(), banco, data));
}

void TBancoBanese::PreparaDetalhe400(TTitulo& titulo) {
  // The eight digits the check digit weighs: the title keeps its number zero-filled to nine.
  const std::string& proprio = titulo.NossoNumero();
  // The whole record is replaced for each title, so nothing of the previous one remains.
  // "012345678" goes in as "12345678" plus its digit, and the interest code is "0" when the title
  // has a daily interest value and "9" when it has none.
  fASBACE400 = {"047",
                Nome,
                ContaBanese(Cedente()),
                (proprio.size() > 8 ? proprio.substr(proprio.size() - 8) : proprio) + CalcularDigitoVerificador(titulo),
                CodigoDoMovimento(kMovimentos400Banese, titulo.OcorrenciaOriginal.Tipo),
                titulo.ValorMoraJuros > 0 ? "0" : "9"};
}

std::string TBancoBanese::CampoDetalhe400(int campo, const TTitulo& titulo) {
  const Date vencimento = titulo.Vencimento();
  // A write-off date counts only when it is later than the due date. Without one, or with one on
  // or before the due date, the default of 60 days is sent; a write-off 30 days after the due date
  // sends 30.
  const bool baixa = !titulo.DataBaixa.IsZero() && titulo.DataBaixa > vencimento;
  // Numbers that are no member of the enum are expected here. They match no case, leave the switch
  // and end in the ASBACE fields below.
  switch (static_cast<CampoBanese240>(campo)) {
    case CampoBanese240::NossoNumero: {
      const std::string nn = SoDigitos(titulo.NossoNumero());
      // substr throws when it starts beyond the end of the text, hence the length test. A shorter
      // number returns an empty text, and the column's own zero filling does the rest.
      return nn.size() > 2 ? nn.substr(2, 17) : std::string();
    }
    // A write-off, by default 60 days after the due date.
    case CampoBanese240::DiasBaixa: return std::to_string(baixa ? titulo.DataBaixa.Serial() - vencimento.Serial() : 60);
  }
  return CampoDetalheASBACE400(campo, Cedente(), titulo, fASBACE400, IdentificaTitulo(&titulo));
}


// The title is not looked at, whatever its original occurrence.
std::string TBancoBanese::MovimentoSegmentos240(const TTitulo&) const { return "01"; }

void TBancoBanese::TituloEscrito240(const TTitulo& titulo, std::string_view) {
  // Adds the face value, before any discount or rebate.
  fValorTotalDocs += titulo.ValorDocumento();
}

void TBancoBanese::IniciaRemessa240(int NumeroRemessa) {
  // The base class prepares its own part first; then the sum is cleared, so a remittance that
  // stopped halfway leaves nothing in the next one's total.
  TBancoClass::IniciaRemessa240(NumeroRemessa);
  fValorTotalDocs = Currency();
}

TContagem240 TBancoBanese::ContagemTrailer240(const std::vector<std::string>& ARemessa) {
  // One line is taken off those gathered so far: 8 lines give a count of 7. The size is converted
  // to a signed number before the subtraction, which would otherwise wrap around on an empty list.
  // The total is copied here before the next line clears it.
  const TContagem240 n{0, static_cast<std::int64_t>(ARemessa.size()) - 1, fValorTotalDocs, 0};
  fValorTotalDocs = Currency();
  return n;
}

void TBancoBanese::ArquivoDeOutroBanco() const {
  throw EBoletoException(Componente().NomeArqRetorno + "não é um arquivo de retorno do " + Nome);
}

void TBancoBanese::LerHeaderRetorno240(std::string_view header, std::string_view lote) {
  TMotorBoleto& b = Componente();
  const std::string nome(Apara(TextoColuna(header, 73, 102)));
  const std::string agencia(Apara(Coluna(header, 53, 57)));
  const std::string conta(Apara(Coluna(header, 59, 63)));
  const std::string digito(Coluna(header, 64, 64));
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 158, 163));
  // Both dates come from the lot header, not the file header, and a date of zeros leaves the
  // component's value as it was.
  if (const auto d = DataMontadaBanese(lote, 192, 194, 198)) b.DataArquivo = *d;
  if (const auto d = DataMontadaBanese(lote, 200, 202, 206)) b.DataCreditoLanc = *d;
  TCedente& c = Cedente();
  // The flag uses the kind of person the beneficiary had before this file. The kind in the lot's
  // column 18 is taken further down, after the validation.
  const std::string inscricao = InscricaoLote240(lote, c.TipoInscricao != TPessoaBoleto::pJuridica);
  // Runs before any of the beneficiary's data is replaced, so it still sees what the application
  // had configured.
  ValidarDadosRetorno(agencia, conta + digito, inscricao, true);
  if (b.LeCedenteRetorno) {
    c.Nome = nome;
    try {
      // A document the setter refuses is dropped without stopping the reading; the other fields
      // are still taken.
      c.SetCNPJCPF(inscricao);
    } catch (const EBoletoException&) {
    }
    c.SetAgencia(agencia);
    c.AgenciaDigito = "0";
    c.SetConta(conta);
    c.ContaDigito = digito;
    c.CodigoCedente = conta + digito;
    // Only "1" means a natural person; any other character, a blank included, is read as a
    // company.
    c.TipoInscricao = Coluna(lote, 18, 18) == "1" ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  }
}

// Completes what the column table has read: it relies on SeuNumero, Liquidacao.Banco and
// OcorrenciaOriginal being filled already.
void TBancoBanese::LerSegmentoT240(std::string_view linha, TTitulo& t) {
  const int ocorrencia = static_cast<int>(NumeroColuna(linha, 16, 17));
  t.SetNossoNumero(Apara(Coluna(linha, 42, 56)));
  if (const auto d = DataMontadaBanese(linha, 74, 76, 80)) t.SetVencimento(*d);
  // A title paid at the bank names none.
  if (t.Liquidacao.Banco == 0) t.Liquidacao.Banco = 104;
  t.SeuNumero = std::string(Apara(t.SeuNumero));
  t.Sacado.NomeSacado = TextoColuna(linha, 149, 188);
  // Columns 214-215 have two meanings. For these occurrences they are the liquidation channel, and
  // for the group tested below they are a refusal reason, so the occurrence has to be known before
  // they are read.
  if (ocorrencia == 6 || ocorrencia == 9 || ocorrencia == 17) {
    t.CodigoLiquidacao = std::string(Coluna(linha, 214, 215));
    t.CodigoLiquidacaoDescricao = CodigoLiquidacao_Descricao(static_cast<int>(NumeroColuna(linha, 214, 215)));
    const std::string_view forma = Coluna(linha, 216, 217);
    // `forma` is already cut to two characters, so its columns count from 1 again.
    t.Liquidacao.FormaPagto = NumeroColuna(forma, 1, 2) == 1   ? "Dinheiro"
                              : NumeroColuna(forma, 1, 2) == 2 ? "Cheque"
                                                               : "";
  }
  if (ocorrencia == 2 || ocorrencia == 3 || ocorrencia == 26 || ocorrencia == 30) {
    const auto motivo = NumeroColuna(linha, 214, 215);
    // Zero means no reason was given. Otherwise code and text are added together, even when the
    // text is empty, which keeps the two lists in step.
    if (motivo != 0) {
      t.MotivoRejeicaoComando.push_back(std::to_string(motivo));
      t.DescricaoMotivoRejeicaoComando.push_back(
          CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(motivo)));
    }
  }
  // A seu número of zeros is none: the title goes by its nosso número.
  std::string semZeros = t.SeuNumero;
  // Removing the zeros finds both an empty text and one such as "0000", while "0010" still leaves
  // "1" and is kept. On a match the document number is replaced too, even if the file had one.
  std::erase(semZeros, '0');
  if (semZeros.empty()) t.SeuNumero = t.NumeroDocumento = t.NossoNumero();
}

void TBancoBanese::LerOutroSegmento240(std::string_view linha, TTitulo& t) {
  if (Coluna(linha, 14, 14) == "W") MotivoSegmentoW240(linha, t, "motivo não numérico no segmento W");
}

void TBancoBanese::LerHeaderRetorno400(std::string_view header, std::string_view primeiro) {
  TMotorBoleto& b = Componente();
  const std::string nome(Apara(TextoColuna(header, 47, 76)));
  const std::string conta(Apara(Coluna(header, 27, 37)));
  b.DataArquivo = DataColuna(header, 95, 100);
  const bool fisica = NumeroColuna(primeiro, 2, 3) == 1;
  // A person's CPF has 11 digits at the right end of the 14 columns, so it is read from column 7.
  // Reading from column 4 would put three extra characters in front, and the text comparison below
  // would fail.
  const std::string inscricao(fisica ? Coluna(primeiro, 7, 17) : Coluna(primeiro, 4, 17));
  TCedente& c = Cedente();
  if (!b.LeCedenteRetorno) {
    if (inscricao != SoDigitos(c.CNPJCPF())) throw EBoletoException("CNPJ\\CPF do arquivo inválido");
    // As numbers: the header zero-fills the account to eleven digits, the beneficiary's has nine.
    const auto doArquivo = NumeroDoTexto(conta), propria = NumeroDoTexto(SoDigitos(c.Conta()));
    // An account that cannot be read as a number, on either side, is refused like a different one.
    if (!doArquivo || !propria || *doArquivo != *propria)
      throw EBoletoException("Agência\\Conta do arquivo inválido");
  }
  // Reached in both modes. After a successful check the assignments give the beneficiary the
  // file's own spelling of the account, leading zeros included.
  c.Nome = nome;
  try {
    c.SetCNPJCPF(inscricao);
  } catch (const EBoletoException&) {
  }
  c.SetConta(conta);
  c.TipoInscricao = fisica ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
}

void TBancoBanese::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  t.CodigoLiquidacao = std::string(Coluna(linha, 83, 84));
  // The date is taken from DataOcorrencia, which the column table has to have filled before; the
  // raw columns only tell whether the file gave one.
  if (NumeroColuna(linha, 111, 116) > 0) t.DataCredito = t.DataBaixa = t.DataOcorrencia;
  t.EspecieDoc = EspecieRetornoASBACE400(Coluna(linha, 174, 175));
  MotivosRetornoASBACE400(*this, t, linha, 378, 4);
}

std::string TBancoBanese::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const {
  // The tables store their codes as two-character texts, so 7 has to become "07" to match.
  const std::string chave = ZerosAEsquerda(std::to_string(codigo), 2);
  for (const auto& g : kMotivosBanese) {
    if (std::find(g.tipos.begin(), g.tipos.end(), tipo) == g.tipos.end()) continue;
    if (codigo >= g.de && codigo <= g.ate)
      for (const auto& m : *g.motivos)
        if (m.codigo == chave) return std::string(m.texto);
    // A type that has a group always gets a text. Refusal 70 has a row in the table of Banestes,
    // but Banese's range ends at 68, so the result is "70 - Outros Motivos". A type in no group
    // gets an empty text.
    return chave + " - Outros Motivos";
  }
  return {};
}

}  // namespace qv::boleto
