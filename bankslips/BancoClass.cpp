/*
 * Writes and reads CNAB 400 and 240 files, and builds barcodes and printed fields, for a bank
 * described mainly by data: column tables, sizes, code tables and refused layouts, with hooks for
 * what a table cannot say. Writing goes header, then one call per title, then trailer; the 240
 * path keeps lot counters between those calls. Reading checks the header, empties the component's
 * titles, then fills a new title from each detail through the tables and hooks. Account, titles
 * and file settings belong to the owning component, so changes made here are seen by everyone who
 * uses it.
 */
#include "bankslips/BancoClass.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "engines/core/DFeAuxiliar.h"
#include "platform/data/Currency.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace qv::boleto {

namespace {

using qv::data::Currency;
using qv::data::Int128;

// Tests for an empty string and nothing more, so a field holding blanks counts as filled.
void Obrigatorio(const std::string& campo, const char* mensagem) {
  if (campo.empty()) throw EBoletoException(mensagem);
}

using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// Gives the bank number as the records write it, 33 as 033. A negative number is written as 000.
std::string Numero3(int n) { return dfeAuxiliar::PreencherZeros(n < 0 ? 0 : n, 3); }

// A code of a title's instruction, "00" when empty, right-aligned and zero-filled to 2.
std::string Instrucao(std::string_view instrucao) { return dfeAuxiliar::PoeZeros(Apara(instrucao), 2); }

// A title's document kind as the user writes it and the code a layout gives it. The two layouts
// need separate tables because the same abbreviation has different codes: DM is 02 in CNAB 240 and
// 01 in CNAB 400.
struct Especie {
  std::string_view sigla;
  std::string_view codigo;
};
constexpr std::array<Especie, 25> kEspecies240 = {{{"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},
                                                   {"DSI", "05"}, {"DR", "06"},  {"LC", "07"},  {"NCC", "08"},
                                                   {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},
                                                   {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},  {"NS", "16"},
                                                   {"RC", "17"},  {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},
                                                   {"ME", "21"},  {"PC", "22"},  {"NF", "23"},  {"DD", "24"},
                                                   {"CPR", "25"}}};
constexpr std::array<Especie, 10> kEspecies400 = {{{"DM", "01"},
                                                   {"NP", "02"},
                                                   {"NS", "03"},
                                                   {"CS", "04"},
                                                   {"REC", "05"},
                                                   {"LC", "10"},
                                                   {"ND", "11"},
                                                   {"DS", "12"},
                                                   {"BDP", "32"},
                                                   {"OU", "99"}}};

// Return amounts the generic CNAB 400 reader takes as they stand.
struct ColunaValor {
  // Positions count from 1 and include both ends, like the columns in the rest of the unit.
  int de, ate;
  qv::data::Currency TTitulo::*campo;
};
using R = TCampoRetorno400;

// The CNAB 400 return detail most banks share; the wallet, the nosso número and the reasons are read after it.
constexpr TColunaRetorno400 kRetorno400Comum[] = {
    {38, 62, R::SeuNumero},          {117, 126, R::NumeroDocumento},    {109, 110, R::Ocorrencia},
    {111, 116, R::DataOcorrencia},   {147, 152, R::Vencimento},         {153, 165, R::ValorDocumento},
    {166, 168, R::LiquidacaoBanco},  {169, 172, R::LiquidacaoAgencia},  {176, 188, R::ValorDespesaCobranca},
    {189, 201, R::ValorOutrasDespesas}, {215, 227, R::ValorIOF},        {228, 240, R::ValorAbatimento},
    {241, 253, R::ValorDesconto},    {254, 266, R::ValorRecebido},      {254, 266, R::ValorPago},
    {280, 292, R::ValorOutrosCreditos}, {267, 279, R::ValorMoraJuros},  {296, 301, R::DataCredito},
};

// FEBRABAN's segment U amounts: the amount the payer paid at 078-092 and the net the bank credits, its tariff
// taken, at 093-107, each in its own field.
constexpr std::array<ColunaValor, 7> kValoresU = {{{33, 47, &TTitulo::ValorDesconto},
                                                   {48, 62, &TTitulo::ValorAbatimento},
                                                   {63, 77, &TTitulo::ValorIOF},
                                                   {78, 92, &TTitulo::ValorPago},
                                                   {93, 107, &TTitulo::ValorRecebido},
                                                   {108, 122, &TTitulo::ValorOutrasDespesas},
                                                   {123, 137, &TTitulo::ValorOutrosCreditos}}};

// Assigns every listed field, zero amounts included, so a zero column replaces what an earlier
// segment put in the title.
void LeValores(std::span<const ColunaValor> colunas, std::string_view linha, TTitulo& titulo) {
  for (const auto& c : colunas) titulo.*(c.campo) = ValorColuna(linha, c.de, c.ate);
}

// An absent date leaves the destination as it was, so a line without one does not erase a date
// read earlier.
void DataSeHouver(std::string_view linha, int de, int ate, Date& destino) {
  const Date d = DataColuna(linha, de, ate);
  if (!d.IsZero()) destino = d;
}

// Occurrence codes whose first reason is recorded even when it is zero.
bool MotivoSempre(int codigo) {
  // LerDetalheRetorno400 asks this for the first reason of a line: with these codes a reason 00 is
  // described by the bank class, and with others it becomes the fixed text for no reason.
  switch (codigo) {
    case 2: case 6: case 9: case 10: case 12: case 13: case 14: case 15: case 17:
      return true;
    default:
      return false;
  }
}

// A reason that is not a number, such as A1, is not zero, so it is recorded and not skipped.
bool MotivoZero(std::string_view motivo) {
  const auto n = NumeroDoTexto(motivo);
  return n && *n == 0;
}

// The CNAB 400 header columns of a bank with none of its own.
constexpr TColunaHeader400 kColunasHeader400[] = {
    {27, 46, TDadoHeader400::CodigoCedente, TFormaColuna::Zeros},
    {95, 100, TDadoHeader400::DataArquivo},
    {101, 107, TDadoHeader400::Brancos},
    {108, 110, TDadoHeader400::CodParametroMovimento, TFormaColuna::Direita},
    {111, 117, TDadoHeader400::NumeroRemessa},
    {118, 394, TDadoHeader400::Brancos},
};

}  // namespace

// The shared CNAB 400 columns are set first, so a bank class can put its own table in their place
// in its constructor, which runs after this one.
TBancoClass::TBancoClass(TBancoBoleto& owner) : fpAOwner(owner) { ColunasRetorno400 = kRetorno400Comum; }

TBancoClass::~TBancoClass() = default;

// The account belongs to the component. What a return reading writes into it stays there after the
// reading and outlives this bank class.
const TCedente& TBancoClass::Cedente() const { return fpAOwner.MotorBoleto().Cedente(); }
TCedente& TBancoClass::Cedente() { return fpAOwner.MotorBoleto().Cedente(); }
TMotorBoleto& TBancoClass::Componente() const { return fpAOwner.MotorBoleto(); }

// Names a title in error messages by the first filled of document number, seu número and nosso
// número. Null gives an empty name, which lets callers without a title use the same error path.
std::string TBancoClass::IdentificaTitulo(const TTitulo* titulo) {
  if (!titulo) return {};
  if (!titulo->NumeroDocumento.empty()) return titulo->NumeroDocumento;
  if (!titulo->SeuNumero.empty()) return titulo->SeuNumero;
  return titulo->NossoNumero();
}

// Requires a numeric reason at 029-030 and describes it by the occurrence at 016-017 of the same
// line. The message uses LinhaRetorno, so the reader must have set it for this line.
void TBancoClass::MotivoSegmentoW240(std::string_view linha, TTitulo& t, std::string_view naoNumerico) const {
  const std::string_view motivo = Coluna(linha, 29, 30);
  const auto numero = NumeroDoTexto(motivo);
  if (!numero)
    throw EBoletoException("Linha " + std::to_string(LinhaRetorno) + " do retorno: " + std::string(naoNumerico) +
                               ": \"" + std::string(motivo) + "\"");
  // The reason and its description go into two parallel lists. Both must grow together, or an
  // index in one would point at another reason's text in the other.
  t.MotivoRejeicaoComando.push_back(std::string(motivo));
  t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(
      CodOcorrenciaToTipo(static_cast<int>(NumeroColuna(linha, 16, 17))), static_cast<int>(*numero)));
}

// Adds the file line to the refusal, which SetNossoNumero cannot know. LinhaRetorno has to be set
// before this is called.
void TBancoClass::NossoNumeroDaLinha(TTitulo& titulo, std::string_view numero) const {
  try {
    titulo.SetNossoNumero(numero);
  } catch (const EBoletoException& e) {
    throw EBoletoException("Linha " + std::to_string(LinhaRetorno) + " do retorno: " + e.what());
  }
}

// de is the column of the person type; the 15 positions after it hold the document, filled on the
// left, and the next 40 the name. With de at 133 a CPF is its last 11 digits, 138-148, a CNPJ the
// last 14, 135-148, and the name is 149-188. For another type the 15 positions are taken trimmed.
void TBancoClass::PagadorSegmentoT240(std::string_view linha, TTitulo& t, int de) {
  const std::string_view pessoa = Coluna(linha, de, de);
  TSacado& s = t.Sacado;
  if (pessoa == "1") {
    s.Pessoa = TPessoaBoleto::pFisica;
    s.CNPJCPF = std::string(Coluna(linha, de + 5, de + 15));
  } else if (pessoa == "2") {
    s.Pessoa = TPessoaBoleto::pJuridica;
    s.CNPJCPF = std::string(Coluna(linha, de + 2, de + 15));
  } else {
    s.Pessoa = TPessoaBoleto::pOutras;
    s.CNPJCPF = std::string(Apara(Coluna(linha, de + 1, de + 15)));
  }
  s.NomeSacado = std::string(Apara(TextoColuna(linha, de + 16, de + 55)));
}

// A document that SetCNPJCPF refuses does not stop the reading of the file.
void TBancoClass::AssumeCNPJCPF(std::string_view documento) {
  try {
    Cedente().SetCNPJCPF(documento);
  } catch (const EBoletoException&) {
  }
}

// Reads five reasons of two characters; with de at 214 they are 214-215 up to 222-223. Blank pairs
// are skipped but 00 is recorded, unlike in DefineRejeicaoComplementoRetorno. The title's
// occurrence type must already be set, since it chooses the description; a reason that is no
// number is described as code 0 and kept as written.
void TBancoClass::MotivosRetorno(TTitulo& titulo, std::string_view linha, int de) const {
  for (int m = de; m <= de + 8; m += 2) {
    const std::string motivo(Coluna(linha, m, m + 1));
    if (Apara(motivo).empty()) continue;
    titulo.MotivoRejeicaoComando.push_back(motivo);
    titulo.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(
        titulo.OcorrenciaOriginal.Tipo, static_cast<int>(NumeroDoTexto(motivo).value_or(0))));
  }
}

// Built from Nome at each call, so it follows the name the class has at that moment. TBancoBoleto
// stores the result at its first use.
std::string TBancoClass::GetLocalPagamento() const { return "Pagar preferencialmente nas agências do " + Nome; }

// The qualified name reaches the free function; without it the call would find this member and
// recurse. CalcularDigitoCodigoBarras and the barcode methods do the same.
std::string TBancoClass::CalcularFatorVencimento(qv::data::Date vencimento) const {
  return qv::boleto::CalcularFatorVencimento(vencimento);
}

std::string TBancoClass::CalcularDigitoCodigoBarras(std::string_view codigo43) const {
  return qv::boleto::CalcularDigitoCodigoBarras(codigo43);
}

// Writes the interest as digits with CasasDecimaisMoraJuros implied places, filled with zeros to
// the width. A rate of 1.2345 with 2 places is raw 12345, rounds to 1.23, which is raw 12300,
// becomes 123 and is written in 13 positions as 0000000000123.
std::string TBancoClass::MontarValorMoraJuros(int largura, const TTitulo& titulo) const {
  // The rate is read at the money type's four places, so a double's noise never decides a tie.
  const Currency juros = Currency::FromDouble(titulo.ValorMoraJuros);
  // The money type has four places, so a setting outside 0 to 4 is brought to the nearer end; the
  // loop below could not supply a fifth.
  const int casas = CasasDecimaisMoraJuros < 0 ? 0 : CasasDecimaisMoraJuros > 4 ? 4 : CasasDecimaisMoraJuros;
  // The magnitude is rounded, so no minus sign reaches a field made of digits.
  const Currency arredondado = Currency::ArredondaAbnt(Int128(juros.Raw() < 0 ? -juros.Raw() : juros.Raw()),
                                                       Currency::kEscala, casas);
  std::int64_t unidades = arredondado.Raw();
  // The rounded amount still has four places; each step drops one that is now zero. With 2 places
  // it divides by 100 in all.
  for (int i = casas; i < 4; ++i) unidades /= 10;
  const std::string digitos = std::to_string(unidades);
  // Refused and not cut, because losing the leading digits would send the bank another rate.
  if (static_cast<int>(digitos.size()) > largura)
    throw EBoletoException("ValorMoraJuros não cabe em " + std::to_string(largura) + " dígitos no título " +
                               IdentificaTitulo(&titulo));
  return ZerosAEsquerda(digitos, largura);
}

// What the check digit is computed over: wallet followed by nosso número. A bank that includes
// other data replaces this and leaves CalcularDigitoVerificador as it is.
std::string TBancoClass::DefineComposicaoNossoNumero(const TTitulo& titulo) const {
  return titulo.Carteira() + titulo.NossoNumero();
}

// Reads the calculator's last result, so it has a meaning just after Calcular has run for the same
// title.
std::string TBancoClass::ConverterDigitoModuloFinal() const { return std::to_string(fpModulo.DigitoFinal); }

// The base class has no free field of its own; MontarCodigoBarras passes on what the bank class
// returns here.
std::string TBancoClass::DefineCampoLivreCodigoBarras(const TTitulo&) { return {}; }

void TBancoClass::EhObrigatorioAgencia() const { Obrigatorio(Cedente().Agencia(), "Agência não informada"); }
void TBancoClass::EhObrigatorioAgenciaDV() const {
  Obrigatorio(Cedente().AgenciaDigito, "Dígito da agência não informado");
}
void TBancoClass::EhObrigatorioConta() const { Obrigatorio(Cedente().Conta(), "Conta não informada"); }
void TBancoClass::EhObrigatorioContaDV() const {
  Obrigatorio(Cedente().ContaDigito, "Dígito da conta não informado");
}
void TBancoClass::EhObrigatorioNomeBeneficiario() const {
  Obrigatorio(Cedente().Nome, "Nome do cedente não informado");
}

// The calculator is a member shared with MontarLinhaDigitavel, which leaves it set to modulo 10,
// so the default setting is restored before each digit. The bank's own multipliers go in after
// that, or the default would overwrite them.
std::string TBancoClass::CalcularDigitoVerificador(const TTitulo& titulo) {
  fpModulo.CalculoPadrao();
  // Zero means the bank declares no multiplier and the calculator's default stands; the same holds
  // for the two lines below.
  if (ModuloMultiplicadorInicial > 0) fpModulo.MultiplicadorInicial = ModuloMultiplicadorInicial;
  if (ModuloMultiplicadorFinal > 0) fpModulo.MultiplicadorFinal = ModuloMultiplicadorFinal;
  if (ModuloMultiplicadorAtual > 0) fpModulo.MultiplicadorAtual = ModuloMultiplicadorAtual;
  fpModulo.Documento = DefineComposicaoNossoNumero(titulo);
  fpModulo.Calcular();
  return ConverterDigitoModuloFinal();
}

int TBancoClass::CalcularTamMaximoNossoNumero(std::string_view, std::string_view, std::string_view) {
  return fpAOwner.TamanhoMaximoNossoNum();
}

// LayoutRemessa also decides which codes are used while a return is read, not just when a
// remittance is written.
bool TBancoClass::Layout240() const { return Componente().LayoutRemessa == TLayoutRemessa::c240; }

// Without a return table the description is empty, and CodOcorrenciaToTipo answers
// toRemessaRegistrar, so a bank class that reads returns needs to set OcorrenciasRetorno or
// replace these methods.
std::string TBancoClass::TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const {
  return OcorrenciasRetorno ? TextoDoTipo(*OcorrenciasRetorno, Layout240(), tipo) : std::string();
}
TTipoOcorrencia TBancoClass::CodOcorrenciaToTipo(int codigo) const {
  return OcorrenciasRetorno ? TipoDoCodigo(*OcorrenciasRetorno, Layout240(), codigo)
                            : TTipoOcorrencia::toRemessaRegistrar;
}
std::string TBancoClass::TipoOcorrenciaToCod(TTipoOcorrencia tipo) const {
  return OcorrenciasRetorno ? CodigoDoTipo(*OcorrenciasRetorno, Layout240(), tipo) : std::string();
}
std::string TBancoClass::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const {
  return MotivosDoRetorno ? TextoDoMotivo(*MotivosDoRetorno, tipo, codigo) : std::string();
}
// This overload takes the reason as text and has no table behind it. LerDetalheRetorno400 and
// MotivosRecusa400 call it, so a bank that wants descriptions there supplies its own.
std::string TBancoClass::CodMotivoRejeicaoToDescricao(TTipoOcorrencia, std::string_view) const { return {}; }
std::string TBancoClass::CompOcorrenciaOutrosDadosToDescricao(TComplementoOcorrenciaOutrosDados) const {
  return {};
}
std::string TBancoClass::CompOcorrenciaOutrosDadosToCodigo(TComplementoOcorrenciaOutrosDados) const {
  return {};
}
TTipoOcorrencia TBancoClass::CodOcorrenciaToTipoRemessa(int codigo) const {
  return TipoDoMovimento(MovimentosRemessa, codigo);
}
// Any occurrence is sent as movement 01 until a bank class maps its own codes.
std::string TBancoClass::TipoOcorrenciaToCodRemessa(TTipoOcorrencia) const { return "01"; }

// Writes the enumerator's position, so the order of TTipoDesconto is part of the file format:
// reordering it would change the codes sent.
std::string TBancoClass::TipoDescontoToString(TTipoDesconto tipo) const {
  return std::to_string(static_cast<int>(tipo));
}

// When the bank issues the slip the number is its own to assign, so the field carries zeros of the
// full length and no digit; with a length of 11 that is eleven zeros. Otherwise the title's number
// goes with its check digit.
TNossoNumeroRemessa TBancoClass::DefineNossoNumeroRemessa(const TTitulo& titulo) {
  TNossoNumeroRemessa r;
  if (Cedente().ResponEmissao == TResponEmissao::tbBancoEmite) {
    r.numero = std::string(static_cast<std::size_t>(CalcularTamMaximoNossoNumero(titulo.Carteira(),
                                                                                  titulo.NossoNumero())),
                           '0');
  } else {
    r.numero = titulo.NossoNumero();
    // An empty number gets no digit, since one computed over the wallet alone would look like a
    // real one. This runs the shared calculator and leaves it changed.
    if (!titulo.NossoNumero().empty()) r.digito = CalcularDigitoVerificador(titulo);
  }
  return r;
}

// The plain form of the message record, with 322-359 filled with zeros; a bank with its own
// content there calls MontarRegistroMensagem400 with another function.
std::string TBancoClass::MontaInstrucoesCNAB400(const TTitulo& titulo, int nrRegistro) {
  return MontarRegistroMensagem400(titulo, nrRegistro,
                                   [](TRegistroCNAB& r) { r.ZerosFixos(322, 327).ZerosFixos(328, 340).ZerosFixos(341, 346).ZerosFixos(347, 359); });
}

// Builds the type 2 record with messages 2 to 5 of the title. The first function must fill
// 322-359; the second, when given, replaces the account and nosso número at 370-394.
std::string TBancoClass::MontarRegistroMensagem400(const TTitulo& titulo, int nrRegistro,
                                                       const std::function<void(TRegistroCNAB&)>& colunas322a359,
                                                       const std::function<void(TRegistroCNAB&)>& colunas370a394) {
  const TNossoNumeroRemessa nn = DefineNossoNumeroRemessa(titulo);
  // The first message does not belong to this record, so a title with one message or none gives an
  // empty string, and the caller then adds no record.
  if (titulo.Mensagem.size() <= 1) return {};
  const TCedente& c = Cedente();
  TRegistroCNAB r(400, IdentificaTitulo(&titulo));
  r.Constante(1, 1, "2");
  // Each message takes 80 columns: 2-81, 82-161, 162-241 and 242-321. Missing ones are written as
  // empty text so that the columns are still filled.
  for (int i = 0; i < 4; ++i) {
    const std::size_t linha = static_cast<std::size_t>(i) + 1;
    const std::string mensagem = linha < titulo.Mensagem.size() ? titulo.Mensagem[linha] : std::string();
    r.Abreviado(2 + i * 80, 81 + i * 80, mensagem, "Mensagem");
  }
  colunas322a359(r);
  // A wallet that is not a number is written as zero in this numeric field.
  const auto carteira = NumeroDoTexto(titulo.Carteira());
  // nrRegistro counts the records that come before this one: with a header and a detail ahead it
  // is 2, and this record is numbered 3.
  r.Brancos(360, 366)
      .Numero(367, 369, carteira ? static_cast<std::int64_t>(*carteira) : 0, "Carteira")
      .Numero(395, 400, nrRegistro + 1, "Sequência do registro");
  if (colunas370a394) {
    colunas370a394(r);
  } else {
    r.Zeros(370, 374, SoDigitos(c.Agencia()), "Agência")
        .Zeros(375, 381, SoDigitos(c.Conta()), "Conta")
        .Texto(382, 382, c.ContaDigito, "Dígito da conta")
        .Texto(383, 393, nn.numero, "Nosso Número")
        .Texto(394, 394, nn.digito, "Dígito do Nosso Número");
  }
  return r.Linha();
}

// The abbreviation is matched without regard to case. An unknown one becomes 99 in CNAB 240, while
// in CNAB 400 it goes out as written, so a title that already carries a numeric code keeps it.
std::string TBancoClass::DefineEspecieDoc(const TTitulo& titulo) const {
  if (Componente().LayoutRemessa == TLayoutRemessa::c240) {
    for (const auto& e : kEspecies240)
      if (qv::text::IguaisSemCaixa(e.sigla, titulo.EspecieDoc)) return std::string(e.codigo);
    return "99";
  }
  for (const auto& e : kEspecies400)
    if (qv::text::IguaisSemCaixa(e.sigla, titulo.EspecieDoc)) return std::string(e.codigo);
  return titulo.EspecieDoc;
}

std::string TBancoClass::DefineTipoInscricaoSacado(const TTitulo& titulo) const {
  switch (titulo.Sacado.Pessoa) {
    case TPessoaBoleto::pFisica: return "01";
    case TPessoaBoleto::pJuridica: return "02";
    default: return "99";
  }
}

// One digit here, against two for the payer, and a separate 0 for a guarantor whose person type is
// none of the three.
std::string TBancoClass::DefineTipoInscricaoAvalista(const TTitulo& titulo) const {
  switch (titulo.Sacado.SacadoAvalista.Pessoa) {
    case TPessoaBoleto::pFisica: return "1";
    case TPessoaBoleto::pJuridica: return "2";
    case TPessoaBoleto::pOutras: return "9";
    default: return "0";
  }
}

std::string TBancoClass::DefineCarteiraEnvio(const TTitulo& titulo) const {
  return titulo.CarteiraEnvio == TCarteiraEnvio::tceCedente ? "2" : "1";
}

// Returns four characters, two codes of two or a code and its number of days. A protest date wins
// over a write-off date. With no first instruction and protest five days after the due date the
// result is 0605; with no second instruction and write-off after thirty days it is 0030.
std::string TBancoClass::MontarInstrucoesProtestoBaixa(const TTitulo& titulo) const {
  // A day count wider than its two digits would tell the bank another count: refused.
  const auto dias = [&](Date ate, const char* campo) {
    // Both callers have already tested that the date is later than the due date, so n is at least
    // 1.
    const int n = ate.Serial() - titulo.Vencimento().Serial();
    if (n > 99)
      throw EBoletoException(std::string(campo) + " não cabe em 2 dígitos no título " + IdentificaTitulo(&titulo) +
                                 ": " + std::to_string(n) + " dias");
    return dfeAuxiliar::PreencherZeros(n, 2);
  };
  const std::string i1 = Instrucao(titulo.Instrucao1);
  const std::string i2 = Instrucao(titulo.Instrucao2);
  if (!titulo.DataProtesto().IsZero() && titulo.DataProtesto() > titulo.Vencimento())
    return (i1 == "00" ? "06" : i1) + dias(titulo.DataProtesto(), "DiasDeProtesto");
  // The base class maps every occurrence to 01, so this applies to a bank class whose own mapping
  // gives 31.
  if (TipoOcorrenciaToCodRemessa(titulo.OcorrenciaOriginal.Tipo) == "31") return "9999";
  if (!titulo.DataBaixa.IsZero() && titulo.DataBaixa > titulo.Vencimento())
    return i2 + dias(titulo.DataBaixa, "Dias para baixa");
  return i1 + i2;
}

std::string TBancoClass::DefineCaracTitulo(const TTitulo& titulo) const {
  switch (titulo.CaracTitulo) {
    case TCaracTitulo::tcVinculada: return "2";
    case TCaracTitulo::tcCaucionada: return "3";
    case TCaracTitulo::tcDescontada: return "4";
    case TCaracTitulo::tcVendor: return "5";
    default: return "1";
  }
}

std::string TBancoClass::DefineCodigoProtesto(const TTitulo& titulo) const {
  switch (titulo.CodigoNegativacao) {
    case TCodigoNegativacao::cnProtestarCorrido: return "1";
    case TCodigoNegativacao::cnProtestarUteis: return "2";
    case TCodigoNegativacao::cnNaoProtestar: return "3";
    case TCodigoNegativacao::cnNegativar: return "7";
    case TCodigoNegativacao::cnNaoNegativar: return "8";
    default: return "0";
  }
}

std::string TBancoClass::DefineTipoDiasProtesto(const TTitulo& titulo) const {
  switch (titulo.TipoDiasProtesto()) {
    case TTipoDiasIntrucao::diCorridos: return "1";
    case TTipoDiasIntrucao::diUteis: return "2";
  }
  // The switch has no default, so that the compiler can point out an enumerator added later; a
  // value that is neither case gets 3.
  return "3";
}

std::string TBancoClass::DefineAceite(const TTitulo& titulo) const {
  return titulo.Aceite == TAceiteTitulo::atSim ? "A" : "N";
}

// The title's own code comes first, even when the interest is zero. Without one, no interest gives
// 3, a monthly rate or amount gives 2 and the rest give 1.
std::string TBancoClass::DefineCodigoMoraJuros(const TTitulo& titulo) const {
  if (!titulo.CodigoMora().empty()) return titulo.CodigoMora();
  if (titulo.ValorMoraJuros <= 0) return "3";
  return titulo.CodigoMoraJuros == TCodigoJuros::cjTaxaMensal ||
                 titulo.CodigoMoraJuros == TCodigoJuros::cjValorMensal
             ? "2"
             : "1";
}

// Without interest or date the field is filled with as many zeros as the format has letters:
// ddmmyyyy gives eight. The format's length must therefore equal the column's width.
std::string TBancoClass::DefineDataMoraJuros(const TTitulo& titulo, std::string_view formato) const {
  if (titulo.ValorMoraJuros <= 0 || titulo.DataMoraJuros.IsZero()) return std::string(formato.size(), '0');
  return titulo.DataMoraJuros.Formata(formato);
}

std::string TBancoClass::DefineCodigoDesconto(const TTitulo& titulo) const {
  if (titulo.ValorDesconto.Raw() <= 0) return "0";
  return titulo.TipoDesconto == TTipoDesconto::tdPercentualAteDataInformada ? "2" : "1";
}

std::string TBancoClass::DefineDataDesconto(const TTitulo& titulo, std::string_view formato) const {
  if (titulo.ValorDesconto.Raw() > 0 && !titulo.DataDesconto.IsZero()) return titulo.DataDesconto.Formata(formato);
  return std::string(formato.size(), '0');
}

std::string TBancoClass::DefineCodigoMulta(const TTitulo& titulo) const {
  return titulo.PercentualMulta <= 0 ? "0" : "2";
}

// A fine without a date counts from the day after the due date: a title due on the 10th gets the
// 11th.
std::string TBancoClass::DefineDataMulta(const TTitulo& titulo, std::string_view formato) const {
  if (titulo.PercentualMulta <= 0) return std::string(formato.size(), '0');
  return (titulo.DataMulta.IsZero() ? titulo.Vencimento().AddDias(1) : titulo.DataMulta).Formata(formato);
}

// Joins a start column and a length that bank classes can replace one at a time. In CNAB 400 with
// a length of 11 it reads 071-081. LerNossoNumeroCompleto ignores the bank's return length and
// reads the full one.
std::string TBancoClass::DefineNossoNumeroRetorno(std::string_view linha) const {
  const int tamanho = Componente().LerNossoNumeroCompleto ? fpAOwner.TamanhoMaximoNossoNum()
                                                           : DefineTamanhoNossoNumeroRetorno();
  const int de = DefinePosicaoNossoNumeroRetorno();
  return std::string(Coluna(linha, de, de + tamanho - 1));
}

int TBancoClass::DefineTamanhoContaRemessa() const { return fpAOwner.TamanhoConta(); }
int TBancoClass::DefineTamanhoAgenciaRemessa() const { return fpAOwner.TamanhoAgencia(); }
int TBancoClass::DefinePosicaoNossoNumeroRetorno() const {
  return Componente().LayoutRemessa == TLayoutRemessa::c240 ? 46 : 71;
}
int TBancoClass::DefineTamanhoNossoNumeroRetorno() const { return fpAOwner.TamanhoMaximoNossoNum(); }
int TBancoClass::DefinePosicaoCarteiraRetorno() const {
  return Componente().LayoutRemessa == TLayoutRemessa::c240 ? 39 : 22;
}

Date TBancoClass::DefineDataOcorrenciaRetorno(std::string_view linha) const {
  return DataColuna(linha, 138, 145);
}

std::string TBancoClass::DefineSeuNumeroRetorno(std::string_view linha) const {
  return TextoColuna(linha, 106, 130);
}

std::string TBancoClass::DefinerCnpjCPFRetorno240(std::string_view linha) const {
  return SoDigitos(Coluna(linha, 19, 32));
}

// Starts at 059 and takes TamanhoNumeroDocumento characters: with 10 it reads 059-068.
std::string TBancoClass::DefineNumeroDocumentoRetorno(std::string_view linha) const {
  return TextoColuna(linha, 59, 58 + TamanhoNumeroDocumento);
}

// Reads five reasons, 214-215 up to 222-223, skipping blanks and 00. It uses the title's
// occurrence type for the description, so LerRetorno240 sets that type before calling it.
void TBancoClass::DefineRejeicaoComplementoRetorno(std::string_view linha, TTitulo& titulo) {
  for (int de = 214; de <= 222; de += 2) {
    const std::string motivo(Apara(Coluna(linha, de, de + 1)));
    if (motivo.empty() || motivo == "00") continue;
    const auto n = NumeroDoTexto(motivo);
    titulo.MotivoRejeicaoComando.push_back(motivo);
    titulo.DescricaoMotivoRejeicaoComando.push_back(
        CodMotivoRejeicaoToDescricao(titulo.OcorrenciaOriginal.Tipo, n ? static_cast<int>(*n) : 0));
  }
}

void TBancoClass::DefineCanalLiquidacaoRetorno240(std::string_view, TTitulo&) {}

std::string TBancoClass::DefineTipoInscricaoCedente() const {
  return Cedente().TipoInscricao == TPessoaBoleto::pFisica ? "1" : "2";
}

std::string TBancoClass::DefineResponsavelEmissao() const {
  switch (Cedente().ResponEmissao) {
    case TResponEmissao::tbBancoEmite: return "1";
    case TResponEmissao::tbBancoReemite: return "4";
    case TResponEmissao::tbBancoNaoReemite: return "5";
    default: return "2";
  }
}

// The width is that of the header column asking, so one agreement number fits layouts with columns
// of different widths.
std::string TBancoClass::DefineConvenio(int largura) const {
  return dfeAuxiliar::PoeZeros(Cedente().Convenio, largura);
}
std::string TBancoClass::DefineDigitoAgencia() const { return dfeAuxiliar::PoeZeros(Cedente().AgenciaDigito, 1); }
std::string TBancoClass::DefineDigitoConta() const { return dfeAuxiliar::PoeZeros(Cedente().ContaDigito, 1); }
// Filled with a blank and not a zero, unlike the digits of the agency and the account above.
std::string TBancoClass::DefineDigitoAgenciaConta() const {
  return dfeAuxiliar::PoeZeros(Cedente().DigitoVerificadorAgenciaConta, 1, ' ');
}
// Three pieces of 20, 20 and 29 characters, 69 in all. The header writes it as text, so a longer
// replacement would not fit the same column.
std::string TBancoClass::DefineReservadoEmpresaHeader240() const {
  return std::string(20, ' ') + "REMESSA-PRODUCAO    " + std::string(29, ' ');
}
// Empty means the account is identified by its number. A code here makes the ContaOuCodigo header
// column write the code, and makes LerRetorno240 read one from the same place, so both directions
// stay in step.
std::string TBancoClass::DefineCodigoBeneficiario() const { return {}; }
std::string TBancoClass::DefineTipoDocumento() const { return Cedente().TipoDocumento == 2 ? "2" : "1"; }
std::string TBancoClass::DefineAceiteSN(const TTitulo& titulo) const {
  return titulo.Aceite == TAceiteTitulo::atSim ? "S" : "N";
}

std::string TBancoClass::MontarCodigoBarras(const TTitulo& titulo) {
  return qv::boleto::MontarCodigoBarras(Numero, titulo.Vencimento(), titulo.ValorDocumento(),
                                        DefineCampoLivreCodigoBarras(titulo), IdentificaTitulo(&titulo));
}

// The digit is worked out just for the two forms that print it; the plain form leaves the shared
// calculator untouched.
std::string TBancoClass::MontarCampoNossoNumero(const TTitulo& titulo) {
  switch (CampoNossoNumero) {
    case TCampoNossoNumero::NumeroDigito:
      return titulo.NossoNumero() + "-" + CalcularDigitoVerificador(titulo);
    case TCampoNossoNumero::CarteiraNumeroDigito:
      return titulo.Carteira() + "/" + titulo.NossoNumero() + "-" + CalcularDigitoVerificador(titulo);
    case TCampoNossoNumero::Numero:
      break;
  }
  return titulo.NossoNumero();
}

// The calculator setting is a lasting side effect of this call; CalcularDigitoVerificador copes by
// restoring the default before it computes.
std::string TBancoClass::MontarLinhaDigitavel(std::string_view codigoBarras, const TTitulo* titulo) {
  // The line's field digits are the calculator's modulo-10 setting; it is left so, as bank classes expect.
  fpModulo.FormulaDigito = TCalcDigFormula::frModulo10;
  fpModulo.MultiplicadorInicial = 1;
  fpModulo.MultiplicadorFinal = 2;
  fpModulo.MultiplicadorAtual = 2;
  char numero[8];
  std::snprintf(numero, sizeof numero, "%03d", Numero);
  return qv::boleto::MontarLinhaDigitavel(codigoBarras, IdentificaTitulo(titulo), numero);
}

std::string TBancoClass::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

std::string TBancoClass::MontarCampoCarteira(const TTitulo& titulo) { return titulo.Carteira(); }

// Returns the interest in money from a rate in percent: 0.5 on 200.00 is 5000 times 2000000 in raw
// units, divided by 10000 x 10000 x 100, which gives 1.00. Monthly kinds, and the codes 2 and B,
// return the title's figure untouched.
double TBancoClass::CalcularPadraoJuros(const TTitulo& titulo) const {
  if (titulo.CodigoMoraJuros == TCodigoJuros::cjTaxaMensal ||
      titulo.CodigoMoraJuros == TCodigoJuros::cjValorMensal || titulo.CodigoMora() == "2" ||
      titulo.CodigoMora() == "B")
    return titulo.ValorMoraJuros;
  // rate (four places) x face value / 100, rounded once from the exact product.
  const Int128 taxa = Currency::FromDouble(titulo.ValorMoraJuros).Raw();
  const Int128 valor = titulo.ValorDocumento().Raw();
  return Currency::ArredondaAbnt(taxa * valor, Int128(Currency::kEscala) * Currency::kEscala * 100).ToDouble();
}

// A fixed fine comes back multiplied by 100, 2.50 as 250, and a percentage as it stands, so
// callers must know which kind the title has before using the number.
double TBancoClass::CalcularPadraoMulta(const TTitulo& titulo) const {
  return titulo.MultaValorFixo ? titulo.PercentualMulta * 100 : titulo.PercentualMulta;
}

// retorno does not change the decision, just the text: a return uses its own message when the bank
// class has one.
void TBancoClass::ExigeLayout(bool recusado, bool retorno) const {
  if (recusado)
    throw EBoletoException(retorno && !MensagemRetornoRecusado.empty() ? MensagemRetornoRecusado
                                                                           : MensagemLayoutRecusado);
}

// Uses the bank's own number and name unless the class declares others for this header, as a bank
// served through another one may need.
void TBancoClass::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  ExigeLayout(LayoutsRecusados.remessa400);
  MontarHeader400(NumeroRemessa, ARemessa, NumeroHeader400.empty() ? Numero3(Numero) : NumeroHeader400,
                  NomeHeader400.empty() ? Nome : NomeHeader400);
}

// Writes the columns common to the banks, 001-026, 047-094 and 395-400, and takes 027-046 and
// 095-394 from the table. The sequence is fixed at 000001, so this must be the first record of the
// file.
void TBancoClass::MontarHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa,
                                      std::string_view numeroBanco, std::string_view nomeBanco,
                                      std::optional<std::string_view> empresa) {
  const TCedente& c = Cedente();
  // A file date set in the component wins over today's, which allows a remittance to be dated
  // differently from the day it is made.
  const Date data = Componente().DataArquivo.IsZero() ? Date::Hoje() : Componente().DataArquivo;
  TRegistroCNAB r(400);
  r.Constante(1, 11, "01REMESSA01")
      .Texto(12, 26, "COBRANCA")
      .Abreviado(47, 76, c.Nome, "Nome do beneficiário")
      .Constante(77, 79, numeroBanco)
      .Abreviado(80, 94, nomeBanco, "Nome do banco")
      .Constante(395, 400, "000001");
  for (const TColunaHeader400& col : ColunasHeader400.empty() ? std::span(kColunasHeader400) : ColunasHeader400) {
    using D = TDadoHeader400;
    std::string valor;
    std::string_view nome;
    switch (col.dado) {
      // Cases that write their column themselves end in continue. The others fill valor and nome
      // and leave the writing to the second switch, so a new case must do one or the other.
      case D::Brancos: r.Brancos(col.de, col.ate); continue;
      case D::Zeros: r.ZerosFixos(col.de, col.ate); continue;
      case D::Constante: r.Constante(col.de, col.ate, col.constante); continue;
      case D::DataArquivo:
      case D::Hoje:
        // The format follows the width: a column of eight positions, where ate minus de is 7,
        // takes a four-digit year, and other widths take two digits. Hoje ignores the component's
        // file date.
        r.Data(col.de, col.ate, col.dado == D::Hoje ? Date::Hoje() : data, col.ate - col.de == 7 ? "ddmmyyyy" : "ddmmyy");
        continue;
      case D::NumeroRemessa: r.Numero(col.de, col.ate, NumeroRemessa, "NumeroRemessa"); continue;
      case D::CodigoCedente:
        // empresa lets a caller put another identification in this column without changing the
        // account.
        valor = empresa ? std::string(*empresa) : c.CodigoCedente;
        nome = "Código do beneficiário";
        break;
      case D::CodigoTransmissao: valor = c.CodigoTransmissao; nome = "Código de transmissão"; break;
      case D::Modalidade: valor = c.Modalidade; nome = "Modalidade"; break;
      case D::Agencia: valor = SoDigitos(c.Agencia()); nome = "Agência"; break;
      case D::Conta: valor = c.Conta(); nome = "Conta"; break;
      case D::ContaSoDigitos: valor = SoDigitos(c.Conta()); nome = "Conta"; break;
      case D::ContaDigito: valor = c.ContaDigito; nome = "Dígito da conta"; break;
      case D::ContaDigitoOuZero: valor = c.ContaDigito.empty() ? "0" : c.ContaDigito; nome = "Dígito da conta"; break;
      case D::ContaComDigito: valor = SoDigitos(c.Conta()) + c.ContaDigito; nome = "Conta com dígito"; break;
      case D::CNPJCPF: valor = SoDigitos(c.CNPJCPF()); nome = "CNPJ/CPF do beneficiário"; break;
      case D::CodParametroMovimento: valor = CodParametroMovimento; nome = "Código do parâmetro de movimento"; break;
    }
    switch (col.forma) {
      case TFormaColuna::Texto: r.Texto(col.de, col.ate, valor, nome); break;
      case TFormaColuna::Zeros: r.Zeros(col.de, col.ate, valor, nome); break;
      case TFormaColuna::Direita: r.TextoDireita(col.de, col.ate, valor, nome); break;
    }
  }
  ARemessa.push_back(r.Linha());
}

// Numbers itself after the entries already present: a header and three details make it record 5.
void TBancoClass::GerarRegistroTrailler400(std::vector<std::string>& ARemessa) {
  ExigeLayout(LayoutsRecusados.remessa400);
  TRegistroCNAB r(400);
  r.Constante(1, 1, "9").Brancos(2, 394).Numero(395, 400, static_cast<std::int64_t>(ARemessa.size()) + 1,
                                                 "Sequência do registro");
  ARemessa.push_back(r.Linha());
}

void TBancoClass::GerarRegistroTransacao400(TTitulo& titulo, std::vector<std::string>& aRemessa) {
  // A layout whose detail the bank does not describe is refused whole: a file of its header and trailer alone
  // would register nothing and look sent.
  ExigeLayout(LayoutsRecusados.remessa400 || ColunasDetalhe400DoTitulo(titulo).empty());
  // Both records are built before either is appended: a title that fails adds nothing.
  PreparaDetalhe400(titulo);
  // The header is already in the list, so the first title's detail is record 2.
  const int sequencia = static_cast<int>(aRemessa.size()) + 1;
  std::vector<std::string> registros{MontarDetalhe400(titulo, sequencia, ColunasDetalhe400DoTitulo(titulo))};
  // Receives the size before anything is added, so that the extra records can count both the file
  // and the ones in registros.
  RegistrosAposDetalhe400(titulo, aRemessa.size(), registros);
  aRemessa.insert(aRemessa.end(), registros.begin(), registros.end());
}

// For the first title one record lies in the file and one in registros, which gives 2; the message
// record adds one and is numbered 3. A bank with more records after the detail replaces this
// method and must keep that count.
void TBancoClass::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                                              std::vector<std::string>& registros) {
  if (!MensagemDetalhe400) return;
  const std::string mensagem = MontaInstrucoesCNAB400(titulo, static_cast<int>(anteriores + registros.size()));
  if (!mensagem.empty()) registros.push_back(mensagem);
}


namespace {

// A detail column's value as its layout declares it: its name as the user knows it (a column of the bank's own
// by the title's key it carries), whether it is a descriptive text the manuals let the beneficiary abbreviate,
// and the values it admits. Any other value that does not fit its field is refused naming it, never cut.
struct TDescricaoDado {
  std::string_view nome;
  bool abreviavel = false;
  std::span<const std::string_view> dominio = {};
};

// Finds the name to show when a column is refused. Names are literals or text of the table, so the
// returned views do not depend on the value. An empty result means an unnamed column that is
// written without abbreviation and without a list of admitted values.
TDescricaoDado DescricaoDoDado(const TColunaDetalhe400& col, std::string_view valor, const TTitulo& titulo) {
  using D = TDadoDetalhe400;
  switch (col.dado) {
    case D::SeuNumero: return {"Seu Número"};
    case D::NumeroDocumento: return {"Número do Documento"};
    case D::SeuNumeroOuDocumento: return {titulo.SeuNumero.empty() ? "Número do Documento" : "Seu Número"};
    case D::DocumentoOuSeuNumero: return {titulo.NumeroDocumento.empty() ? "Seu Número" : "Número do Documento"};
    case D::NossoNumero:
    case D::NossoNumeroComDigito:
    case D::NossoNumeroRemessa:
    case D::NossoNumeroRemessaComDigito: return {"Nosso Número"};
    case D::DigitoNossoNumero:
    case D::DigitoNossoNumeroRemessa: return {"Dígito do Nosso Número"};
    case D::SacadoCNPJCPF:
    case D::SacadoDocumento: return {"CNPJ/CPF do pagador"};
    case D::SacadoCEP:
    case D::SacadoCEPDigitos:
    case D::SacadoCEPPrefixo:
    case D::SacadoCEPSufixo:
    case D::SacadoCEP8Prefixo:
    case D::SacadoCEP8Sufixo:
    case D::SacadoCEPSufixoDoPrefixo: return {"CEP do pagador"};
    case D::AvalistaCNPJCPF:
    case D::AvalistaDocumento: return {"CNPJ/CPF do avalista"};
    case D::CNPJCPFCedente: return {"CNPJ/CPF do beneficiário"};
    case D::CodigoCedente: return {"Código do beneficiário"};
    case D::CodigoTransmissao: return {"Código de transmissão"};
    case D::Convenio: return {"Convênio"};
    case D::ChaveNFe: return {"Chave da NF-e"};
    case D::Agencia:
    case D::AgenciaDada: return {"Agência"};
    case D::AgenciaDigito: return {"Dígito da agência"};
    case D::Conta:
    case D::ContaDada: return {"Conta"};
    case D::ContaDigito:
    case D::ContaDigitoOuZero: return {"Dígito da conta"};
    case D::Operacao: return {"Operação"};
    case D::Carteira: return {"Carteira"};
    case D::EspecieDoc:
    case D::EspecieDada: return {"Espécie do título"};
    case D::Instrucao1: return {"Instrução 1"};
    case D::Instrucao2: return {"Instrução 2"};
    case D::InstrucoesProtestoBaixa: return {"Instruções"};
    case D::Movimento: return {"Código de movimento"};
    case D::SacadoNome: return {"Nome do pagador", true};
    case D::SacadoEndereco:
    case D::SacadoEnderecoBairroCidadeUF:
    case D::SacadoLogradouroNumero:
    case D::SacadoEnderecoBairro:
    case D::SacadoLogradouroVirgulaNumero: return {"Endereço do pagador", true};
    case D::SacadoComplemento: return {"Complemento do endereço do pagador", true};
    case D::SacadoBairro: return {"Bairro do pagador", true};
    case D::SacadoCidade: return {"Cidade do pagador", true};
    // The list is checked after the column is written, so a state abbreviation of the right width
    // but outside the list is refused as well.
    case D::SacadoUF: return {"UF do pagador", false, kUFsCNAB};
    case D::SacadoEmail: return {"E-mail do pagador"};
    case D::SacadoMensagem: return {"Mensagem ao pagador", true};
    case D::AvalistaNome: return {"Nome do avalista", true};
    case D::NomeCedente: return {"Nome do beneficiário", true};
    case D::EnderecoCedente: return {"Endereço do beneficiário", true};
    case D::CidadeCedente: return {"Cidade do beneficiário", true};
    case D::UFCedente: return {"UF do beneficiário", false, kUFsCNAB};
    case D::CEPCedente: return {"CEP do beneficiário"};
    case D::Mensagem1:
    case D::Mensagem2:
    case D::LinhaMensagem: return {"Mensagem", true};
    case D::DoBanco: {
      // The bank's own column named by its table, or by the title's value it carries.
      if (!col.constante.empty()) return {col.constante};
      const std::string_view v = qv::text::Apara(valor);
      // Stops before the comparisons: an empty value would equal an empty seu número and be
      // reported under that name.
      if (v.empty()) break;
      if (v == qv::text::Apara(titulo.SeuNumero)) return {"Seu Número"};
      if (v == qv::text::Apara(titulo.NumeroDocumento)) return {"Número do Documento"};
      if (v == qv::text::Apara(titulo.NossoNumero())) return {"Nosso Número"};
      if (v == qv::text::Apara(titulo.EspecieDoc)) return {"Espécie do título"};
      break;
    }
    default: break;
  }
  return {};
}

}  // namespace

// Hook for a bank that completes the title before its columns are read; it runs before the detail
// and before the columns are chosen a second time.
void TBancoClass::PreparaDetalhe400(TTitulo&) {}

// Hook for a bank whose columns depend on the title. An empty result makes
// GerarRegistroTransacao400 refuse the layout.
std::span<const TColunaDetalhe400> TBancoClass::ColunasDetalhe400DoTitulo(const TTitulo&) const {
  return ColunasDetalhe400;
}

std::string TBancoClass::CampoDetalhe400(int, const TTitulo&) { return {}; }

// The record is as wide as the last column of the table, so a bank with a detail longer or shorter
// than 400 needs no setting besides its columns.
std::string TBancoClass::MontarDetalhe400(const TTitulo& titulo, int sequencia,
                                              std::span<const TColunaDetalhe400> colunas) {
  int largura = 0;
  for (const TColunaDetalhe400& col : colunas) largura = std::max(largura, col.ate);
  TRegistroCNAB r(largura, IdentificaTitulo(&titulo));
  ColunasDoTitulo(r, titulo, sequencia, colunas);
  return r.Linha();
}

// Fills a record from a column table in two steps: the first switch finds the value, the second
// writes it in the column's form. Dates, amounts and plain numbers are written in the first and
// skip the second with continue. CNAB 400 details and CNAB 240 segments both go through here, so a
// change to a case reaches both layouts.
void TBancoClass::ColunasDoTitulo(TRegistroCNAB& r, const TTitulo& titulo, int sequencia,
                                      std::span<const TColunaDetalhe400> colunas) {
  using D = TDadoDetalhe400;
  const TCedente& c = Cedente();
  const TSacado& s = titulo.Sacado;
  // Protest needs a date and a positive number of days; write-off needs a date later than the due
  // date. Several cases below use these two, so the fields of one title agree with one another.
  const bool protesto = !titulo.DataProtesto().IsZero() && titulo.DiasDeProtesto() > 0;
  const bool baixa = !titulo.DataBaixa.IsZero() && titulo.DataBaixa > titulo.Vencimento();
  // The payer's CEP by its digits.
  const std::string cepDoSacado = SoDigitos(s.CEP);
  // The remittance's nosso número is worked out once, before any column, as the bank's digit calculator is
  // left by it.
  std::optional<TNossoNumeroRemessa> nn;
  // The three cases that read nn rely on this scan having filled it. A new column kind that uses
  // the remittance's number must be added to the condition here, or nn would be read empty.
  for (const TColunaDetalhe400& col : colunas)
    if (col.dado == D::NossoNumeroRemessa || col.dado == D::DigitoNossoNumeroRemessa ||
        col.dado == D::NossoNumeroRemessaComDigito) {
      nn = DefineNossoNumeroRemessa(titulo);
      break;
    }
  // A discount granted writes its date and its amount (none below zero); one not granted, zeros.
  const auto desconto = [&](const TColunaDetalhe400& col, TTipoDesconto tipo, Date data, Currency valor,
                            std::string_view campo, bool eData) {
    const bool concede = tipo != TTipoDesconto::tdNaoConcederDesconto;
    if (eData)
      r.Data(col.de, col.ate, concede ? data : Date(), col.ate - col.de == 7 ? "ddmmyyyy" : "ddmmyy");
    else
      r.Valor(col.de, col.ate, concede ? ValorOuZero(valor) : Currency(), campo);
  };
  for (const TColunaDetalhe400& col : colunas) {
    // For amounts and numbers the table's constant serves as the field's name in errors, and the
    // given text is used when there is none.
    const auto nome = [&](std::string_view padrao) { return col.constante.empty() ? padrao : col.constante; };
    const std::string_view padraoData = col.ate - col.de == 7 ? "ddmmyyyy" : "ddmmyy";
    const auto data = [&](Date d) {
      r.Data(col.de, col.ate, d, padraoData,
             col.dado == D::Vencimento ? "Vencimento" : col.dado == D::DataDocumento ? "Data de emissão" : "");
    };
    std::string valor;
    // The constant has several roles by case: fixed text, a field name, the value for no protest
    // or a pair of write-off codes.
    std::string_view campo = col.constante;
    switch (col.dado) {
      case D::Brancos: r.Brancos(col.de, col.ate); continue;
      case D::Zeros: r.ZerosFixos(col.de, col.ate); continue;
      case D::Constante: r.Constante(col.de, col.ate, col.constante); continue;
      case D::Vencimento: data(titulo.Vencimento()); continue;
      case D::VencimentoMaisUm: data(titulo.Vencimento().AddDias(1)); continue;
      case D::DataDocumento: data(titulo.DataDocumento); continue;
      case D::DataMulta: data(titulo.DataMulta); continue;
      case D::DataDescontoTitulo: data(titulo.DataDesconto); continue;
      // A discount or rebate date before 2000 is a date left unset.
      case D::DataDescontoDesde2000:
        data(titulo.DataDesconto < Date(2000, 1, 1) ? Date() : titulo.DataDesconto);
        continue;
      case D::DataMultaDesde2000:
        data(titulo.DataMulta < Date(2000, 1, 1) ? Date() : titulo.DataMulta);
        continue;
      case D::DataMoraJurosDesde2000:
        data(titulo.DataMoraJuros < Date(2000, 1, 1) ? Date() : titulo.DataMoraJuros);
        continue;
      case D::DataAbatimentoDesde2000:
        data(titulo.DataAbatimento < Date(2000, 1, 1) ? Date() : titulo.DataAbatimento);
        continue;
      case D::ValorDocumento: r.Valor(col.de, col.ate, titulo.ValorDocumento(), nome("ValorDocumento")); continue;
      case D::ValorDesconto: r.Valor(col.de, col.ate, titulo.ValorDesconto, nome("ValorDesconto")); continue;
      // A negative discount or interest is none.
      case D::ValorDescontoOuZero:
        r.Valor(col.de, col.ate, ValorOuZero(titulo.ValorDesconto), nome("ValorDesconto"));
        continue;
      case D::MoraJurosValorOuZero:
        r.Valor(col.de, col.ate, ValorOuZero(Currency::FromDouble(titulo.ValorMoraJuros)), nome("ValorMoraJuros"));
        continue;
      case D::ValorIOF: r.Valor(col.de, col.ate, titulo.ValorIOF, nome("ValorIOF")); continue;
      case D::ValorAbatimento: r.Valor(col.de, col.ate, titulo.ValorAbatimento, nome("ValorAbatimento")); continue;
      case D::ValorDescontoAntDia:
        r.Valor(col.de, col.ate, titulo.ValorDescontoAntDia, nome("ValorDescontoAntDia"));
        continue;
      case D::ValorMoraJuros:
        // Two implied decimals, 2.5 written as 250. llround takes halves away from zero, unlike
        // the MoraJurosValor column below, so the two can differ in the last digit on a tie.
        r.Numero(col.de, col.ate, std::llround(titulo.ValorMoraJuros * 100), nome("ValorMoraJuros"));
        continue;
      // The rate or amount as an amount of money, half to even.
      case D::MoraJurosValor:
        r.Valor(col.de, col.ate, Currency::FromDouble(titulo.ValorMoraJuros), nome("ValorMoraJuros"));
        continue;
      case D::PercentualMultaSeHouver:
        r.Numero(col.de, col.ate, titulo.PercentualMulta > 0 ? std::llround(titulo.PercentualMulta * 100) : 0,
                 nome("PercentualMulta"));
        continue;
      // The fine's rate or amount as an amount of money, half to even.
      case D::MultaValor:
        r.Valor(col.de, col.ate, Currency::FromDouble(titulo.PercentualMulta), nome("PercentualMulta"));
        continue;
      case D::MultaValorOuZero:
        r.Valor(col.de, col.ate, ValorOuZero(Currency::FromDouble(titulo.PercentualMulta)), nome("PercentualMulta"));
        continue;
      case D::MultaPercentualDoValor:
        // Sends a fixed fine as a percentage: 5.00 on a title of 200.00 is 2.5 percent, written as
        // 250.
        r.Numero(col.de, col.ate, std::llround(MultaPercentualDoValor(titulo) * 100), nome("PercentualMulta"));
        continue;
      case D::PercentualMulta:
        r.Numero(col.de, col.ate, std::llround(titulo.PercentualMulta * 100), nome("PercentualMulta"));
        continue;
      case D::DiasDeProtesto: r.Numero(col.de, col.ate, titulo.DiasDeProtesto(), nome("DiasDeProtesto")); continue;
      case D::Sequencia: r.Numero(col.de, col.ate, sequencia, nome("Sequência do registro")); continue;
      case D::ValorMoraJurosOuZero:
        r.Numero(col.de, col.ate, titulo.ValorMoraJuros > 0 ? std::llround(titulo.ValorMoraJuros * 100) : 0,
                 nome("ValorMoraJuros"));
        continue;
      case D::DiasDeProtestoSeHouver:
        r.Numero(col.de, col.ate, protesto ? titulo.DiasDeProtesto() : 0, nome("DiasDeProtesto"));
        continue;
      case D::DataDesconto2SeValor: data(titulo.ValorDesconto2.Raw() > 0 ? titulo.DataDesconto2 : Date()); continue;
      case D::DataLimitePagto: data(titulo.DataLimitePagto); continue;
      case D::DataProcessamento: data(titulo.DataProcessamento); continue;
      case D::ValorDesconto2OuZero:
        r.Valor(col.de, col.ate, ValorOuZero(titulo.ValorDesconto2), nome("ValorDesconto2"));
        continue;
      case D::ValorDesconto3OuZero:
        r.Valor(col.de, col.ate, ValorOuZero(titulo.ValorDesconto3), nome("ValorDesconto3"));
        continue;
      case D::DiasAteBaixa:
        // Signed difference between write-off and due date. A write-off before the due date gives
        // a negative number, which the record refuses, while the DiasDeBaixa column writes zero in
        // that case.
        r.Numero(col.de, col.ate,
                 titulo.DataBaixa.IsZero() ? 0 : titulo.DataBaixa.Serial() - titulo.Vencimento().Serial(),
                 nome("Dias para baixa"));
        continue;
      case D::DataMultaSeHouver: data(titulo.PercentualMulta > 0 ? titulo.DataMulta : Date()); continue;
      case D::DataMoraJurosSeHouver: data(titulo.ValorMoraJuros > 0 ? titulo.DataMoraJuros : Date()); continue;
      case D::DiasAteProtesto:
        // Counted from the two dates, where the DiasDeProtesto columns take the count the title
        // itself holds.
        r.Numero(col.de, col.ate,
                 !titulo.DataProtesto().IsZero() && titulo.DataProtesto() > titulo.Vencimento()
                     ? titulo.DataProtesto().Serial() - titulo.Vencimento().Serial()
                     : 0,
                 nome("DiasDeProtesto"));
        continue;
      case D::DiasDeBaixa:
        r.Numero(col.de, col.ate, baixa ? titulo.DataBaixa.Serial() - titulo.Vencimento().Serial() : 0,
                 nome("Dias para baixa"));
        continue;
      case D::DataDesconto2:
        desconto(col, titulo.TipoDesconto2, titulo.DataDesconto2, titulo.ValorDesconto2, {}, true);
        continue;
      case D::ValorDesconto2:
        desconto(col, titulo.TipoDesconto2, titulo.DataDesconto2, titulo.ValorDesconto2, nome("ValorDesconto2"), false);
        continue;
      case D::DataDesconto3:
        desconto(col, titulo.TipoDesconto3, titulo.DataDesconto3, titulo.ValorDesconto3, {}, true);
        continue;
      case D::ValorDesconto3:
        desconto(col, titulo.TipoDesconto3, titulo.DataDesconto3, titulo.ValorDesconto3, nome("ValorDesconto3"), false);
        continue;
      case D::AgenciaDada: valor = c.Agencia(); break;
      case D::EmissaoDistribuicao:
        switch (c.ResponEmissao) {
          case TResponEmissao::tbBancoEmite: valor = "11"; break;
          case TResponEmissao::tbBancoReemite: valor = "41"; break;
          case TResponEmissao::tbBancoNaoReemite: valor = "52"; break;
          default: valor = "22"; break;
        }
        break;
      case D::EspecieDada: valor = titulo.EspecieDoc; break;
      case D::TipoDocumentoCedente: valor = DefineTipoDocumento(); break;
      case D::CodigoMultaTaxa: valor = titulo.PercentualMulta > 0 ? "2" : "0"; break;
      case D::TipoPessoaAvalista:
        valor = s.SacadoAvalista.Pessoa == TPessoaBoleto::pFisica     ? "1"
                : s.SacadoAvalista.Pessoa == TPessoaBoleto::pJuridica ? "2"
                                                                    : "0";
        break;
      case D::CodigoMoraDadoOuDia:
        // One position is available, so the first character of the title's code is used. Without a
        // code, interest above zero gives 1 and none gives 3.
        valor = !titulo.CodigoMora().empty() ? titulo.CodigoMora().substr(0, 1)
                : titulo.ValorMoraJuros > 0  ? "1"
                                             : "3";
        break;
      case D::CodigoProtestoSeHouver: valor = protesto ? "1" : "3"; break;
      case D::EmissaoCliente: valor = c.ResponEmissao == TResponEmissao::tbCliEmite ? "2" : "1"; break;
      case D::TipoCarteiraCedente: valor = c.TipoCarteira == TTipoCarteira::tctRegistrada ? "1" : "2"; break;
      case D::CodigoMultaFixa: valor = titulo.MultaValorFixo ? "1" : "2"; break;
      case D::CodigoDescontoSeHouver: valor = titulo.ValorDesconto.Raw() > 0 ? "1" : "0"; break;
      case D::CodigoDescontoDoTipo:
        // The order decides: no discount gives 0 whatever the date and type say, then a missing
        // date gives 3, then a percentage gives 2, and the rest give 1.
        valor = titulo.ValorDesconto.Raw() <= 0                                            ? "0"
                : titulo.DataDesconto.IsZero()                                             ? "3"
                : titulo.TipoDesconto == TTipoDesconto::tdPercentualAteDataInformada ? "2"
                                                                                           : "1";
        break;
      case D::TipoAvalistaPeloDocumento:
        valor = s.SacadoAvalista.Pessoa == TPessoaBoleto::pJuridica ? "2" : !s.SacadoAvalista.CNPJCPF.empty() ? "1" : "0";
        break;
      case D::CodigoBaixaOuProtesto:
        // The protest code goes out when there is a later protest date and no valid write-off
        // date; with both dates the write-off prevails.
        valor = !titulo.DataProtesto().IsZero() && titulo.DataProtesto() > titulo.Vencimento() && !baixa ? "2" : "1";
        break;
      case D::TipoAvalistaPeloNome:
        valor = s.SacadoAvalista.NomeAvalista.empty()                      ? "0"
                : s.SacadoAvalista.Pessoa == TPessoaBoleto::pJuridica ? "2"
                                                                    : "1";
        break;
      case D::CodigoMultaDoTitulo: valor = titulo.CodigoMulta == TCodigoMulta::cmValorFixo ? "1" : "2"; break;
      case D::LinhaMensagem:
        // campo counts messages from 1. A number past the title's last message leaves the value
        // empty instead of failing.
        if (col.campo >= 1 && static_cast<std::size_t>(col.campo) <= titulo.Mensagem.size())
          valor = titulo.Mensagem[col.campo - 1];
        break;
      case D::TipoPessoaSacadoOuOutro:
        valor = s.Pessoa == TPessoaBoleto::pFisica ? "1" : s.Pessoa == TPessoaBoleto::pJuridica ? "2" : "9";
        break;
      case D::SacadoCEPSufixoDoPrefixo:
        // Digits six to eight of the code: 01310100 gives 100. With five digits or fewer there is
        // no suffix.
        valor = cepDoSacado.size() > 5 ? cepDoSacado.substr(5, 3) : std::string();
        break;
      case D::TipoDesconto1: valor = TipoDescontoToString(titulo.TipoDesconto); break;
      case D::Mensagem2: valor = titulo.Mensagem.size() > 1 ? titulo.Mensagem[1] : std::string(); break;
      case D::CodigoProtestoAposVencimento:
        valor = !titulo.DataProtesto().IsZero() && titulo.DataProtesto() > titulo.Vencimento() ? "1" : "3";
        break;
      case D::SacadoLogradouroVirgulaNumero:
        valor = s.Numero.empty() ? s.Logradouro : s.Logradouro + ", " + s.Numero;
        valor = std::string(Apara(valor));
        break;
      case D::CodigoMoraDiaOuIsento: valor = titulo.ValorMoraJuros > 0 ? "1" : "3"; break;
      case D::CodigoDescontoDataOuDia:
        valor = titulo.ValorDesconto.Raw() <= 0 ? "0" : !titulo.DataDesconto.IsZero() ? "1" : "3";
        break;
      case D::CodigoMultaFixaOuTaxa: valor = titulo.PercentualMulta <= 0 ? "0" : titulo.MultaValorFixo ? "1" : "2"; break;
      case D::ContaDada: valor = c.Conta(); break;
      case D::CaracTitulo: valor = DefineCaracTitulo(titulo); break;
      case D::ResponsavelEmissao: valor = DefineResponsavelEmissao(); break;
      case D::CodigoMoraJuros: valor = DefineCodigoMoraJuros(titulo); break;
      case D::DataMoraJuros: valor = DefineDataMoraJuros(titulo, padraoData); break;
      case D::CodigoDesconto: valor = DefineCodigoDesconto(titulo); break;
      case D::CodigoMulta: valor = DefineCodigoMulta(titulo); break;
      case D::DataMultaCodigo: valor = DefineDataMulta(titulo, padraoData); break;
      case D::CodigoProtesto: valor = DefineCodigoProtesto(titulo); break;
      // Without protest the value comes from the table's constant, as banks differ in what they
      // want there.
      case D::TipoDiasProtestoOuNenhum: valor = protesto ? DefineTipoDiasProtesto(titulo) : std::string(campo); break;
      // The constant holds two codes, the first for a write-off and the second for none: with 12 a
      // title with write-off sends 1 and the others 2. A constant of another length leaves the
      // value empty.
      case D::CodigoBaixa: valor = campo.size() == 2 ? campo.substr(baixa ? 0 : 1, 1) : std::string_view(); break;
      case D::TipoPessoaSacado: valor = s.Pessoa == TPessoaBoleto::pJuridica ? "2" : "1"; break;
      case D::SacadoCEPPrefixo: valor = cepDoSacado.substr(0, 5); break;
      case D::SacadoCEPSufixo: {
        const std::string& cep = cepDoSacado;
        // The last three digits, or all of them when there are three or fewer; this counts from
        // the end, where SacadoCEPSufixoDoPrefixo counts from the start.
        valor = cep.substr(cep.size() > 3 ? cep.size() - 3 : 0);
        break;
      }
      // Zeros are restored on the left before splitting, so a code stored as 1310100 gives 01310
      // here and 100 in the next case.
      case D::SacadoCEP8Prefixo: valor = ZerosAEsquerda(cepDoSacado, 8).substr(0, 5); break;
      case D::SacadoCEP8Sufixo: valor = ZerosAEsquerda(cepDoSacado, 8).substr(5); break;
      case D::TipoDesconto2: valor = TipoDescontoToString(titulo.TipoDesconto2); break;
      case D::TipoDesconto3: valor = TipoDescontoToString(titulo.TipoDesconto3); break;
      case D::Agencia: valor = SoDigitos(c.Agencia()); campo = nome("Agência"); break;
      case D::AgenciaDigito: valor = c.AgenciaDigito; break;
      case D::Conta: valor = SoDigitos(c.Conta()); campo = nome("Conta"); break;
      case D::ContaDigito: valor = c.ContaDigito; break;
      case D::ContaDigitoOuZero: valor = PrimeiroOuZero(Apara(c.ContaDigito)); break;
      case D::Operacao: valor = c.Operacao; break;
      case D::CodigoCedente: valor = c.CodigoCedente; break;
      case D::CodigoTransmissao: valor = c.CodigoTransmissao; break;
      case D::Convenio: valor = c.Convenio; break;
      case D::CNPJCPFCedente: valor = SoDigitos(c.CNPJCPF()); break;
      case D::TipoInscricaoCedente: valor = DefineTipoInscricaoCedente(); break;
      case D::InscricaoCedente: valor = c.TipoInscricao == TPessoaBoleto::pFisica ? "01" : "02"; break;
      case D::Carteira: valor = titulo.Carteira(); campo = nome("Carteira"); break;
      case D::SeuNumero: valor = titulo.SeuNumero; break;
      case D::NumeroDocumento: valor = titulo.NumeroDocumento; break;
      case D::NossoNumero: valor = titulo.NossoNumero(); break;
      case D::DigitoNossoNumero: valor = CalcularDigitoVerificador(titulo); break;
      case D::NossoNumeroComDigito: valor = titulo.NossoNumero() + CalcularDigitoVerificador(titulo); break;
      // Filled by the scan before the loop, which recognises this column kind and the two that
      // follow.
      case D::NossoNumeroRemessa: valor = nn->numero; break;
      case D::DigitoNossoNumeroRemessa: valor = nn->digito; break;
      case D::NossoNumeroRemessaComDigito: valor = nn->numero + nn->digito; break;
      case D::IndicadorMulta: valor = titulo.PercentualMulta > 0 ? "2" : "0"; break;
      case D::Movimento: valor = TipoOcorrenciaToCodRemessa(titulo.OcorrenciaOriginal.Tipo); break;
      case D::CarteiraEnvio: valor = DefineCarteiraEnvio(titulo); break;
      case D::EspecieDoc: valor = DefineEspecieDoc(titulo); break;
      case D::Aceite: valor = DefineAceite(titulo); break;
      case D::AceiteSN: valor = DefineAceiteSN(titulo); break;
      case D::InstrucoesProtestoBaixa: valor = MontarInstrucoesProtestoBaixa(titulo); break;
      case D::Instrucao1: valor = std::string(Apara(titulo.Instrucao1)); break;
      case D::Instrucao2: valor = std::string(Apara(titulo.Instrucao2)); break;
      case D::DataDesconto: valor = DefineDataDesconto(titulo, padraoData); break;
      case D::TipoInscricaoSacado: valor = DefineTipoInscricaoSacado(titulo); break;
      case D::SacadoCNPJCPF: valor = SoDigitos(s.CNPJCPF); break;
      case D::SacadoNome: valor = s.NomeSacado; break;
      case D::SacadoEndereco: valor = s.Logradouro + " " + s.Numero + " " + s.Complemento; break;
      case D::SacadoEnderecoBairroCidadeUF:
        valor = s.Logradouro + " " + s.Numero + " " + s.Bairro + " " + s.Cidade + " " + s.UF;
        break;
      case D::SacadoLogradouroNumero: valor = s.Logradouro + " " + s.Numero; break;
      case D::SacadoComplemento: valor = s.Complemento; break;
      case D::SacadoBairro: valor = s.Bairro; break;
      case D::SacadoCEP: valor = SoDigitos(s.CEP); break;
      case D::SacadoCidade: valor = s.Cidade; break;
      case D::SacadoUF: valor = s.UF; break;
      case D::AvalistaNome: valor = s.SacadoAvalista.NomeAvalista; break;
      case D::AvalistaCNPJCPF: valor = SoDigitos(s.SacadoAvalista.CNPJCPF); break;
      case D::TipoInscricaoAvalista: valor = DefineTipoInscricaoAvalista(titulo); break;
      case D::SacadoEnderecoBairro:
        valor = s.Logradouro + " " + s.Numero + " " + s.Complemento + " " + s.Bairro;
        break;
      case D::SacadoMensagem: valor = s.Mensagem; break;
      case D::SacadoCEPDigitos: valor = cepDoSacado; break;
      case D::SacadoEmail: valor = s.Email; break;
      case D::NomeCedente: valor = c.Nome; break;
      case D::EnderecoCedente: valor = c.Logradouro + " " + c.NumeroRes + " " + c.Complemento; break;
      case D::CidadeCedente: valor = c.Cidade; break;
      case D::UFCedente: valor = c.UF; break;
      case D::CEPCedente: valor = SoDigitos(c.CEP); break;
      case D::SeuNumeroOuDocumento: valor = titulo.SeuNumero.empty() ? titulo.NumeroDocumento : titulo.SeuNumero; break;
      case D::DocumentoOuSeuNumero:
        valor = titulo.NumeroDocumento.empty() ? titulo.SeuNumero : titulo.NumeroDocumento;
        break;
      case D::SacadoDocumento: valor = qv::text::SemMascaraDocumento(s.CNPJCPF); break;
      case D::AvalistaDocumento: valor = qv::text::SemMascaraDocumento(s.SacadoAvalista.CNPJCPF); break;
      case D::ChaveNFe:
        valor = titulo.ListaDadosNFe.empty() ? std::string() : titulo.ListaDadosNFe.front().ChaveNFe;
        break;
      case D::Mensagem1: valor = titulo.Mensagem.empty() ? std::string() : titulo.Mensagem.front(); break;
      // The column's number tells the bank class which of its own fields is wanted.
      case D::DoBanco: valor = CampoDetalhe400(col.campo, titulo); break;
    }
    // A value wider than its field is refused by the record, never cut (a seu número cut would name another
    // title of the company to the bank's return), named as the user knows it; only a descriptive text is
    // abbreviated.
    const TDescricaoDado d = DescricaoDoDado(col, valor, titulo);
    const std::string_view nomeCampo = d.nome;
    switch (col.forma) {
      case TFormaDetalhe400::Texto:
        d.abreviavel ? r.Abreviado(col.de, col.ate, valor, nomeCampo) : r.Texto(col.de, col.ate, valor, nomeCampo);
        break;
      case TFormaDetalhe400::Zeros: r.Zeros(col.de, col.ate, valor, nomeCampo); break;
      case TFormaDetalhe400::Direita:
        d.abreviavel ? r.AbreviadoDireita(col.de, col.ate, valor, nomeCampo)
                     : r.TextoDireita(col.de, col.ate, valor, nomeCampo);
        break;
      case TFormaDetalhe400::Aparado:
        d.abreviavel ? r.Abreviado(col.de, col.ate, Apara(valor), nomeCampo)
                     : r.Texto(col.de, col.ate, Apara(valor), nomeCampo);
        break;
      case TFormaDetalhe400::Abreviado: r.Abreviado(col.de, col.ate, valor, nomeCampo); break;
      case TFormaDetalhe400::AbreviadoDireita: r.AbreviadoDireita(col.de, col.ate, valor, nomeCampo); break;
      case TFormaDetalhe400::Caixa: r.TextoCaixa(col.de, col.ate, valor, nomeCampo); break;
      case TFormaDetalhe400::Digitos: r.Digitos(col.de, col.ate, valor, nomeCampo); break;
      case TFormaDetalhe400::NumeroOuBrancos:
        // An empty value becomes blanks, where the Numero form would write zeros; a filled one
        // goes on to be written as a number.
        if (valor.empty()) {
          r.Brancos(col.de, col.ate);
          break;
        }
        [[fallthrough]];
      case TFormaDetalhe400::Numero: {
        // A negative quantity is refused by Numero, as any that does not fit.
        const bool negativo = valor.starts_with('-');
        // The sign is taken off before the digits are read and put back afterwards, so that a
        // negative value reaches the record as negative.
        const std::int64_t n = NumeroOuZero(std::string_view(valor).substr(negativo ? 1 : 0));
        r.Numero(col.de, col.ate, negativo ? -n : n, campo.empty() ? nomeCampo : campo);
        break;
      }
      case TFormaDetalhe400::ZerosDoNumero:
        // Passing through a number removes leading zeros before the column is filled again: 000123
        // fits a column of five as 00123.
        r.Zeros(col.de, col.ate, std::to_string(NumeroOuZero(SoDigitos(valor))), nomeCampo);
        break;
    }
    // No position is passed, so the check concerns the column just written and has to stay right
    // after the second switch.
    if (!d.dominio.empty()) r.Dominio(d.dominio);
  }
}


// Returns the title's segments as one text with line breaks between them. The work is done on
// local counters and copied to the lot at the end.
std::string TBancoClass::GerarRegistroTransacao240(TTitulo& titulo) {
  // A bank that lists no segments cannot describe a title, so the layout is refused instead of
  // returning empty text.
  ExigeLayout(LayoutsRecusados.remessa240 || SegmentosRemessa240.empty());
  PreparaSegmentos240(titulo);
  const std::string movimento = MovimentoSegmentos240(titulo);
  // Decides the segments that carry a second or third discount or a fine; one of the three is
  // enough to write them.
  const bool descontosOuMulta = titulo.TipoDesconto2 != TTipoDesconto::tdNaoConcederDesconto ||
                                titulo.TipoDesconto3 != TTipoDesconto::tdNaoConcederDesconto ||
                                titulo.PercentualMulta > 0;
  // FEBRABAN's "Nº Seqüencial do Registro no Lote" numbers the records the lot holds, one after the other.
  int sequencia = QtdRegsLote;
  const std::string id = IdentificaTitulo(&titulo);
  std::string texto, letras;
  for (const TSegmento240& segmento : SegmentosRemessa240) {
    // Each condition skips one kind of optional segment. A segment marked with none of these three
    // kinds is written for every title, and the bank class is asked just about the DoBanco ones.
    if ((segmento.quando == TQuandoSegmento240::DescontosOuMulta && !descontosOuMulta) ||
        (segmento.quando == TQuandoSegmento240::Multa && titulo.PercentualMulta <= 0) ||
        (segmento.quando == TQuandoSegmento240::DoBanco && !SegmentoDoTitulo240(segmento, titulo)))
      continue;
    TRegistroCNAB r(240, id);
    ++sequencia;
    const std::string_view letra(&segmento.letra, 1);
    const std::string_view mov = segmento.movimento.empty() ? std::string_view(movimento) : segmento.movimento;
    // Without a beginning of the bank's own, 001-008 are the bank number, lot 0001 and record type
    // 3.
    if (InicioSegmentos240.empty())
      r.Constante(1, 3, Numero3(Numero)).Constante(4, 7, "0001").Constante(8, 8, "3");
    else
      r.Constante(1, 8, InicioSegmentos240);
    // A bank that sets NumeroSegmentos240 gets that marker in 009-013 of every segment, and
    // GerarRegistroTrailler240 replaces it with the real number once the whole file is known.
    if (NumeroSegmentos240.empty())
      r.Numero(9, 13, sequencia, "Sequência do registro");
    else
      r.Constante(9, 13, NumeroSegmentos240).NumeradoDepois();
    r.Constante(14, 14, letra).Brancos(15, 15).Texto(16, 17, mov);
    ColunasDoTitulo(r, titulo, sequencia, segmento.colunas);
    // The break goes between segments and not after the last one. The trailer counts lines by
    // their breaks, so an extra one here would count a record that does not exist.
    if (!texto.empty()) texto += "\r\n";
    texto += r.Linha();
    letras += segmento.letra;
  }
  // Counted once the title's segments all fit: a title that fails leaves the batch as it was.
  QtdRegsLote = sequencia;
  TituloEscrito240(titulo, letras);
  return texto;
}

// Hook for the movement code the title's segments share; a segment with its own movement in the
// table does not use it.
std::string TBancoClass::MovimentoSegmentos240(const TTitulo& titulo) const {
  return TipoOcorrenciaToCodRemessa(titulo.OcorrenciaOriginal.Tipo);
}

// Adds the title to the totals the trailer shows, when the bank class asks for that. It is called
// after the segments fit, so a refused title is not counted. The second argument, unused here,
// lists the letters written, such as PQR.
void TBancoClass::TituloEscrito240(const TTitulo& titulo, std::string_view) {
  if (!TotaisSegmentos240) return;
  ++QtdRegsCobranca;
  VlrRegsCobranca += titulo.ValorDocumento().ToDouble();
}

// Consulted for segments marked DoBanco; the base class writes them.
bool TBancoClass::SegmentoDoTitulo240(const TSegmento240&, const TTitulo&) const { return true; }

void TBancoClass::PreparaSegmentos240(TTitulo&) {}

void TBancoClass::IniciaRemessa240(int) {
  // The counters of a batch left by a remittance that failed midway must not reach this one.
  QtdRegsLote = 0;
  QtdRegsCobranca = 0;
  VlrRegsCobranca = 0;
}

std::string TBancoClass::CampoHeader240(int) const { return {}; }

// An account digit of two characters, such as 12, carries the joint digit of agency and account as
// its last one; here 2 is copied out. A joint digit already filled is respected, ContaDigito keeps
// both characters, and the change stays in the component's account.
void TBancoClass::DigitoAgenciaContaDaConta() {
  TCedente& c = Cedente();
  if (c.ContaDigito.size() > 1 && Apara(c.DigitoVerificadorAgenciaConta).empty())
    c.DigitoVerificadorAgenciaConta = c.ContaDigito.substr(c.ContaDigito.size() - 1);
}

namespace {

// A CNAB 240 header column's value as the user knows it.
std::string_view NomeDoDadoHeader240(TDadoHeader240 dado) {
  using D = TDadoHeader240;
  switch (dado) {
    case D::NomeBanco: return "Nome do banco";
    case D::NomeCedente: return "Nome do beneficiário";
    case D::CNPJCPF: return "CNPJ/CPF do beneficiário";
    case D::ConvenioDoBanco:
    case D::Convenio:
    case D::ConvenioSoDigitos: return "Convênio";
    case D::Agencia:
    case D::AgenciaSoDigitos: return "Agência";
    case D::DigitoAgencia:
    case D::AgenciaDigito:
    case D::AgenciaDigitoOuZero: return "Dígito da agência";
    case D::CodigoBeneficiario:
    case D::CodigoCedente: return "Código do beneficiário";
    case D::Conta:
    case D::ContaSoDigitos: return "Conta";
    case D::DigitoConta:
    case D::ContaDigito:
    case D::ContaDigitoOuZero: return "Dígito da conta";
    case D::DigitoAgenciaConta:
    case D::DigitoAgenciaContaOuZero: return "Dígito da agência e conta";
    case D::CodigoTransmissao: return "Código de transmissão";
    default: return {};
  }
}

}  // namespace

// Starts a remittance: the counters are zeroed before the records are built. Both header records
// come back in one text when the layout has a lot header.
std::string TBancoClass::GerarRegistroHeader240(int NumeroRemessa) {
  ExigeLayout(LayoutsRecusados.remessa240);
  IniciaRemessa240(NumeroRemessa);
  const TCedente& c = Cedente();
  // The clock is read once, so the date and the hour of the file header and of the lot header
  // describe the same moment.
  const qv::data::DateTime agora = qv::data::DateTime::Agora();
  const Date hoje = Componente().DataArquivo.IsZero() ? agora.GetDate() : Componente().DataArquivo;
  // Builds one header record from a table; the file header and the lot header share it and differ
  // in their columns alone.
  const auto registro = [&](std::span<const TColunaHeader240> colunas) {
    using D = TDadoHeader240;
    TRegistroCNAB r(240);
    for (const TColunaHeader240& col : colunas) {
      std::string valor;
      // The beneficiary's and the bank's names are descriptive: the layout takes their first characters.
      bool abreviavel = false;
      switch (col.dado) {
        case D::Brancos: r.Brancos(col.de, col.ate); continue;
        case D::Zeros: r.ZerosFixos(col.de, col.ate); continue;
        case D::Constante: r.Constante(col.de, col.ate, col.constante); continue;
        case D::Banco: r.Constante(col.de, col.ate, Numero3(Numero)); continue;
        case D::DataArquivo: r.Data(col.de, col.ate, hoje, "ddmmyyyy"); continue;
        case D::DataCredito: r.Data(col.de, col.ate, Componente().DataCreditoLanc, "ddmmyyyy"); continue;
        case D::Hora:
          // The hour as one number of six digits: 14:05:09 is 140509.
          r.Numero(col.de, col.ate,
                   agora.GetTime().Hora() * 10000 + agora.GetTime().Minuto() * 100 + agora.GetTime().Segundo(), "Hora");
          continue;
        case D::NumeroRemessa: r.Numero(col.de, col.ate, NumeroRemessa, "NumeroRemessa"); continue;
        case D::VersaoArquivo: r.Numero(col.de, col.ate, LayoutVersaoArquivo, "LayoutVersaoArquivo"); continue;
        case D::VersaoLote: r.Numero(col.de, col.ate, LayoutVersaoLote, "LayoutVersaoLote"); continue;
        // One table column that is written in two ways. With a beneficiary's code the code fills
        // it whole. Without one the account takes all but the last two positions, followed by its
        // digit and by the joint digit: for 059-072 that is 059-070, 071 and 072, the places
        // LerRetorno240 reads them from.
        case D::ContaOuCodigo:
          if (const std::string codigo(Apara(DefineCodigoBeneficiario())); !codigo.empty()) {
            r.Zeros(col.de, col.ate, codigo, "Código do beneficiário");
          } else {
            // Must come before the digits are written, since it may fill the joint digit used in
            // the last position.
            DigitoAgenciaContaDaConta();
            r.Zeros(col.de, col.ate - 2, SoDigitos(c.Conta()), "Conta")
                .Texto(col.ate - 1, col.ate - 1, DefineDigitoConta(), "Dígito da conta")
                .Texto(col.ate, col.ate, DefineDigitoAgenciaConta(), "Dígito da agência e conta");
          }
          continue;
        // Unlike the Constante case, this text goes through the column's form, so it can be
        // shorter than the column and aligned by it.
        case D::Texto: valor = col.constante; break;
        case D::NomeBanco:
          valor = NomeHeader240.empty() ? Nome : NomeHeader240;
          abreviavel = true;
          break;
        case D::TipoInscricao: valor = DefineTipoInscricaoCedente(); break;
        case D::TipoInscricaoPessoa: valor = c.TipoInscricao == TPessoaBoleto::pJuridica ? "2" : "1"; break;
        case D::TipoInscricaoOutros:
          valor = c.TipoInscricao == TPessoaBoleto::pFisica ? "1" : c.TipoInscricao == TPessoaBoleto::pJuridica ? "2" : "9";
          break;
        case D::ContaDigito: valor = c.ContaDigito; break;
        case D::Conta: valor = c.Conta(); break;
        case D::DigitoAgenciaContaOuZero: valor = PrimeiroOuZero(c.DigitoVerificadorAgenciaConta); break;
        case D::CodigoCedente: valor = c.CodigoCedente; break;
        case D::CodigoBeneficiario: valor = std::string(Apara(DefineCodigoBeneficiario())); break;
        case D::DigitoConta: valor = DefineDigitoConta(); break;
        case D::DoBanco: valor = CampoHeader240(col.campo); break;
        case D::CodigoTransmissao: valor = c.CodigoTransmissao; break;
        case D::Ambiente: valor = Componente().Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO"; break;
        // A person type that is neither of the two is settled by the document: eleven digits make
        // it a CPF and any other count a CNPJ.
        case D::TipoInscricaoDoDocumento:
          valor = c.TipoInscricao == TPessoaBoleto::pFisica     ? "1"
                  : c.TipoInscricao == TPessoaBoleto::pJuridica ? "2"
                  : SoDigitos(c.CNPJCPF()).size() == 11       ? "1"
                                                              : "2";
          break;
        case D::AgenciaDigito: valor = c.AgenciaDigito; break;
        case D::CNPJCPF: valor = SoDigitos(c.CNPJCPF()); break;
        case D::ConvenioDoBanco: valor = DefineConvenio(col.ate - col.de + 1); break;
        case D::Convenio: valor = c.Convenio; break;
        case D::ConvenioSoDigitos: valor = SoDigitos(c.Convenio); break;
        case D::Agencia: valor = c.Agencia(); break;
        case D::AgenciaSoDigitos: valor = SoDigitos(c.Agencia()); break;
        case D::DigitoAgencia: valor = DefineDigitoAgencia(); break;
        case D::AgenciaDigitoOuZero: valor = PrimeiroOuZero(c.AgenciaDigito); break;
        case D::ContaSoDigitos: valor = SoDigitos(c.Conta()); break;
        case D::ContaDigitoOuZero: valor = PrimeiroOuZero(c.ContaDigito); break;
        case D::DigitoAgenciaConta: valor = c.DigitoVerificadorAgenciaConta; break;
        case D::NomeCedente:
          valor = c.Nome;
          abreviavel = true;
          break;
        case D::Densidade: valor = DensidadeGravacao; break;
        case D::ReservadoEmpresa: valor = DefineReservadoEmpresaHeader240(); break;
      }
      const std::string_view nome = NomeDoDadoHeader240(col.dado);
      switch (col.forma) {
        case TFormaColuna::Texto:
          abreviavel ? r.Abreviado(col.de, col.ate, valor, nome) : r.Texto(col.de, col.ate, valor, nome);
          break;
        case TFormaColuna::Zeros: r.Zeros(col.de, col.ate, valor, nome); break;
        case TFormaColuna::Direita:
          abreviavel ? r.AbreviadoDireita(col.de, col.ate, valor, nome) : r.TextoDireita(col.de, col.ate, valor, nome);
          break;
      }
    }
    return r.Linha();
  };
  // A layout of one header record has no lot header.
  std::string texto = registro(ColunasHeaderArquivo240);
  // Both records go into one string, which is why the trailer counts line breaks and not entries.
  if (!ColunasHeaderLote240.empty()) texto += "\r\n" + registro(ColunasHeaderLote240);
  return texto;
}

// Supplies the number of titles and their value from the running totals. The zeros are record
// counts that GerarRegistroTrailler240 sets afterwards, whatever is returned here; a bank that
// totals by wallet replaces this.
TContagem240 TBancoClass::ContagemTrailer240(const std::vector<std::string>&) {
  return {0, QtdRegsCobranca, Currency::FromDouble(VlrRegsCobranca), 0};
}

// Closes the remittance: numbers the segments left with a marker, counts the records and writes
// one or two trailers. It needs the complete file in ARemessa and changes its lines in place.
std::string TBancoClass::GerarRegistroTrailler240(std::vector<std::string>& ARemessa) {
  ExigeLayout(LayoutsRecusados.remessa240);
  // Clears the lot's counters in a destructor, so they also go back to zero when a trailer field
  // raises.
  struct Zera {
    TBancoClass& b;
    ~Zera() {
      b.QtdRegsLote = 0;
      b.QtdRegsCobranca = 0;
      b.VlrRegsCobranca = 0;
    }
  } zera{*this};
  if (!NumeroSegmentos240.empty()) {
    // Only the record-number field of each line: the same text in a title's fields stays.
    int numero = 0;
    // An entry can hold several lines, so each one is visited by its break and numbered in a
    // single run from 1 over the whole file.
    for (std::string& entrada : ARemessa)
      for (std::size_t inicio = 0; inicio < entrada.size();) {
        // Offset 8 with length 5 is columns 009-013. The length test keeps a short last line from
        // being compared past its end.
        if (inicio + 13 <= entrada.size() && entrada.compare(inicio + 8, 5, NumeroSegmentos240) == 0)
          entrada.replace(inicio + 8, 5, ZerosAEsquerda(std::to_string(++numero), 5));
        const std::size_t fim = entrada.find("\r\n", inicio);
        if (fim == std::string::npos) break;
        inicio = fim + 2;
      }
  }
  // Called after the numbering, so a bank class that counts from the lines sees them in their
  // final form.
  TContagem240 n = ContagemTrailer240(ARemessa);
  // The trailers count the records written, as FEBRABAN's "Quantidade de Registros no Lote" and "do Arquivo"
  // say: the file's every line, its trailers among them; the lot's, the file's but its header and trailer.
  std::int64_t linhas = 0;
  // An entry has one line more than it has breaks. A header entry of two lines and two titles of
  // three segments each make 2 + 3 + 3, which is 8.
  for (const std::string& entrada : ARemessa)
    linhas += 1 + static_cast<std::int64_t>(std::count(entrada.begin(), entrada.end(), '\n'));
  const bool loteProprio = !ColunasHeaderLote240.empty(), trailerArquivo = !ColunasTrailerArquivo240.empty();
  n.registrosArquivo = linhas + 1 + (trailerArquivo ? 1 : 0);
  // With those 8 lines and two trailers the file has 10 records, and the lot has 8: its header,
  // six segments and its trailer. A layout without a lot header or file trailer subtracts nothing
  // for the missing one.
  n.registrosLote = n.registrosArquivo - (loteProprio ? 1 : 0) - (trailerArquivo ? 1 : 0);
  const auto registro = [&](std::span<const TColunaTrailer240> colunas) {
    using D = TDadoTrailer240;
    TRegistroCNAB r(240);
    for (const TColunaTrailer240& col : colunas) {
      switch (col.dado) {
        case D::Brancos: r.Brancos(col.de, col.ate); break;
        case D::Zeros: r.ZerosFixos(col.de, col.ate); break;
        case D::Constante: r.Constante(col.de, col.ate, col.constante); break;
        case D::Banco: r.Constante(col.de, col.ate, Numero3(Numero)); break;
        case D::RegistrosLote: r.Numero(col.de, col.ate, n.registrosLote, "Quantidade de registros do lote"); break;
        case D::TitulosLote: r.Numero(col.de, col.ate, n.titulos, "Quantidade de títulos do lote"); break;
        case D::ValorLote: r.Valor(col.de, col.ate, n.valor, "Valor dos títulos do lote"); break;
        case D::RegistrosArquivo:
          r.Numero(col.de, col.ate, n.registrosArquivo, "Quantidade de registros do arquivo");
          break;
        case D::TitulosCarteira:
          // The column names a wallet by its index; at() raises for an index outside the array
          // instead of reading past it. The value column does the same.
          r.Numero(col.de, col.ate, n.titulosCarteira.at(static_cast<std::size_t>(col.carteira)), "Títulos do lote");
          break;
        case D::ValorCarteira:
          r.Valor(col.de, col.ate, n.valorCarteira.at(static_cast<std::size_t>(col.carteira)),
                  "Valor dos títulos do lote");
          break;
      }
    }
    return r.Linha();
  };
  // A layout of one trailer record has no file trailer.
  std::string texto = registro(ColunasTrailerLote240);
  if (!ColunasTrailerArquivo240.empty()) texto += "\r\n" + registro(ColunasTrailerArquivo240);
  return texto;
}

void TBancoClass::AntesDaRemessa(int) {}

// Named by today's date and the remittance number: number 7 on 5 March gives CBR0503_007.txt.
std::string TBancoClass::NomeArquivoRemessaNumerado(int numeroRemessa) const {
  return "CBR" + Date::Hoje().Formata("ddmm") + "_" + dfeAuxiliar::PreencherZeros(numeroRemessa, 3) + ".txt";
}

// A name set in the component is used as it is, even if the file exists. Otherwise the first free
// name of the day is taken, cb050301.rem up to cb050399.rem on 5 March, and a day with all of them
// taken is refused. The file is not created here, so two calls before it is written give the same
// name.
std::string TBancoClass::CalcularNomeArquivoRemessa() const {
  const TMotorBoleto& b = Componente();
  const std::filesystem::path dir(b.DirArqRemessa);
  if (!b.NomeArqRemessa.empty()) return (dir / b.NomeArqRemessa).string();
  const std::string dia = Date::Hoje().Formata("ddmm");
  for (int n = 1; n <= 99; ++n) {
    const std::filesystem::path p = dir / ("cb" + dia + dfeAuxiliar::PreencherZeros(n, 2) + ".rem");
    // With the error code given, a path that cannot be queried counts as free instead of raising
    // here.
    std::error_code erro;
    if (!std::filesystem::exists(p, erro)) return p.string();
  }
  const std::string primeiro = "cb" + dia + "01.rem", ultimo = "cb" + dia + "99.rem";
  throw EBoletoException("Número máximo de 99 arquivos de remessa do dia alcançado: " + primeiro + " a " + ultimo +
                             " já existem em " + b.DirArqRemessa);
}

// Compares what the return file says of the account with the component's. It returns true or
// raises. Nothing is compared when the account is to be read from the file, and an empty document
// or account skips its own comparison.
bool TBancoClass::ValidarDadosRetorno(std::string_view AAgencia, std::string_view AContaCedente,
                                          std::string_view ACNPJCPF, bool AValidaCodCedente) {
  if (Componente().LeCedenteRetorno) return true;
  const TCedente& c = Cedente();
  if (!ACNPJCPF.empty() && ACNPJCPF != qv::text::SemMascaraDocumento(c.CNPJCPF()))
    throw EBoletoException("CNPJ\\CPF: " + std::string(ACNPJCPF) + " do arquivo não corresponde aos dados do Cedente!");
  if (!AContaCedente.empty()) {
    // Compared as numbers, so leading zeros do not matter: 0123 equals 123. A text that is no
    // number equals nothing.
    const auto igual = [](std::string_view a, std::string_view b) {
      const auto na = NumeroDoTexto(a), nb = NumeroDoTexto(b);
      return na && nb && *na == *nb;
    };
    bool ok;
    if (AValidaCodCedente) {
      ok = igual(AAgencia, SoDigitos(c.Agencia())) && igual(AContaCedente, SoDigitos(c.CodigoCedente));
    } else {
      const std::string conta = SoDigitos(c.Conta());
      // The file may carry just the end of the account, so the comparison is with its last digits:
      // 12345 in the file matches a stored 0012345. A stored account shorter than the file's is
      // refused.
      ok = igual(AAgencia, c.Agencia()) && conta.size() >= AContaCedente.size() &&
           conta.substr(conta.size() - AContaCedente.size()) == AContaCedente;
    }
    if (!ok)
      throw EBoletoException("Agencia: " + std::string(AAgencia) + " \\ Conta: " + std::string(AContaCedente) +
                                 " do arquivo não correspondem aos dados do Cedente!");
  }
  return true;
}

// The bank number lies at 1 in CNAB 240 and elsewhere in other layouts, hence the parameter. An
// unreadable column reads as -1 and so counts as another bank. The returned reference points into
// ARetorno.
const std::string& TBancoClass::HeaderDoBanco(const std::vector<std::string>& ARetorno, int colunaBanco) const {
  if (ARetorno.empty()) throw EBoletoException("Arquivo de retorno sem o registro header");
  if (NumeroColuna(ARetorno[0], colunaBanco, colunaBanco + 2, -1) != Numero) ArquivoDeOutroBanco();
  return ARetorno[0];
}

// Compares with the number the class has during the reading, which LerRetorno400 may have replaced
// by NumeroRetorno400.
bool TBancoClass::RetornoDoBanco400(std::string_view header) const {
  return NumeroColuna(header, 77, 79, -1) == Numero;
}

void TBancoClass::ArquivoDeOutroBanco() const {
  throw EBoletoException(Componente().NomeArqRetorno + (EspacoAposNomeArquivoRetorno ? " " : "") +
                             "não é um arquivo de retorno do " + Nome);
}

// Turns a fixed fine into a percentage of the face value, 5.00 on 200.00 into 2.5. A title without
// value gives 0, which avoids dividing by zero.
double MultaPercentualDoValor(const TTitulo& titulo) {
  if (!titulo.MultaValorFixo) return titulo.PercentualMulta;
  const double valor = titulo.ValorDocumento().ToDouble();
  return valor > 0 ? titulo.PercentualMulta / valor * 100 : 0;
}

// Used where the occurrence brings an acceptance flag instead of reasons. The character at 295 is
// stored as the reason; A is described as accepted and anything else as discarded.
void LerAceite400(TTitulo& titulo, std::string_view linha) {
  const std::string aceito(Coluna(linha, 295, 295));
  titulo.MotivoRejeicaoComando.push_back(aceito);
  titulo.DescricaoMotivoRejeicaoComando.push_back(aceito == "A" ? "A - Aceito" : "D - Desprezado");
}

bool TBancoClass::DetalheRetorno400(std::string_view linha) const {
  return linha.starts_with(TipoDetalheRetorno400);
}

// Hook called before the title is created, so a line refused here adds no title.
void TBancoClass::ConfereDetalheRetorno400(std::string_view, std::size_t) const {}

// Reads three reasons at 378-383, for the three rejection occurrences; for others those columns
// are left alone. The occurrence type must be set before this runs.
void TBancoClass::MotivosRecusa400(TTitulo& t, std::string_view linha) const {
  const TTipoOcorrencia tipo = t.OcorrenciaOriginal.Tipo;
  if (tipo != TTipoOcorrencia::toRetornoBaixaRejeitada && tipo != TTipoOcorrencia::toRetornoInstrucaoRejeitada &&
      tipo != TTipoOcorrencia::toRetornoRegistroRecusado)
    return;
  for (int de = 378; de <= 382; de += 2) {
    const std::string motivo(Coluna(linha, de, de + 1));
    if (motivo == "00") continue;
    t.MotivoRejeicaoComando.push_back(motivo);
    t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(tipo, std::string_view(motivo)));
  }
}

namespace {

// What one column of a return detail or segment gives its title.
void LeColunaRetorno(const TBancoClass& banco, const TColunaRetorno400& col, std::string_view linha,
                     TTitulo& t) {
  using C = TCampoRetorno400;
  // One case for each field a table can fill. Dates that are absent keep the title's own, while
  // amounts are assigned even when zero.
  switch (col.campo) {
    case C::SeuNumero: t.SeuNumero = TextoColuna(linha, col.de, col.ate); break;
    case C::NumeroDocumento: t.NumeroDocumento = TextoColuna(linha, col.de, col.ate); break;
    case C::NossoNumero: t.SetNossoNumero(Coluna(linha, col.de, col.ate)); break;
    case C::Carteira: t.SetCarteira(Coluna(linha, col.de, col.ate)); break;
    case C::Ocorrencia:
      // The code is translated by the bank class, so the same column gives each bank its own
      // meaning.
      t.OcorrenciaOriginal.Tipo = banco.CodOcorrenciaToTipo(static_cast<int>(NumeroColuna(linha, col.de, col.ate)));
      break;
    case C::DataOcorrencia: DataSeHouver(linha, col.de, col.ate, t.DataOcorrencia); break;
    case C::Vencimento: {
      const Date vencimento = DataColuna(linha, col.de, col.ate);
      if (!vencimento.IsZero()) t.SetVencimento(vencimento);
      break;
    }
    case C::ValorDocumento: t.SetValorDocumento(ValorColuna(linha, col.de, col.ate)); break;
    case C::LiquidacaoBanco:
      // A column that holds no number gives -1, which sets it apart from a bank 0. The origin is
      // cleared because it described an earlier settlement.
      t.Liquidacao.Banco = static_cast<int>(NumeroColuna(linha, col.de, col.ate, -1));
      t.Liquidacao.Origem.clear();
      break;
    case C::LiquidacaoAgencia: t.Liquidacao.Agencia = TextoColuna(linha, col.de, col.ate); break;
    case C::ValorDespesaCobranca: t.ValorDespesaCobranca = ValorColuna(linha, col.de, col.ate); break;
    case C::ValorOutrasDespesas: t.ValorOutrasDespesas = ValorColuna(linha, col.de, col.ate); break;
    case C::ValorIOF: t.ValorIOF = ValorColuna(linha, col.de, col.ate); break;
    case C::ValorAbatimento: t.ValorAbatimento = ValorColuna(linha, col.de, col.ate); break;
    case C::ValorDesconto: t.ValorDesconto = ValorColuna(linha, col.de, col.ate); break;
    case C::ValorRecebido: t.ValorRecebido = ValorColuna(linha, col.de, col.ate); break;
    case C::ValorPago: t.ValorPago = ValorColuna(linha, col.de, col.ate); break;
    case C::ValorMoraJuros: t.ValorMoraJuros = ValorColuna(linha, col.de, col.ate).ToDouble(); break;
    case C::ValorOutrosCreditos: t.ValorOutrosCreditos = ValorColuna(linha, col.de, col.ate); break;
    case C::DataCredito: DataSeHouver(linha, col.de, col.ate, t.DataCredito); break;
  }
}

}  // namespace

void TBancoClass::LeColunasRetorno(std::span<const TColunaRetorno400> colunas, std::string_view linha,
                                       TTitulo& t) const {
  // Rows run in table order, so when two fill the same field the later one wins. Two rows may also
  // read the same columns, as 254-266 do for the received and the paid amount.
  for (const TColunaRetorno400& col : colunas) LeColunaRetorno(*this, col, linha, t);
}

// Reads a CNAB 400 return into the component's titles. The header and the account are checked
// before the old titles are cleared; then each detail makes a title, filled from the table first
// and by the hook after.
void TBancoClass::LerRetorno400(const std::vector<std::string>& ARetorno) {
  // The number, name and agency length the returns are read with; the bank's own again when the reading ends,
  // also when it fails.
  struct Restaura {
    TBancoClass& banco;
    int numero, agencia;
    std::string nome;
    ~Restaura() {
      banco.Numero = numero;
      banco.Nome = std::move(nome);
      banco.TamanhoAgencia = agencia;
    }
  } proprios{*this, Numero, TamanhoAgencia, Nome};
  // Zero or empty means the bank reads its returns under its own data. The swap comes before the
  // checks, since they compare with Numero and report Nome.
  if (NumeroRetorno400) Numero = NumeroRetorno400;
  if (!NomeRetorno400.empty()) Nome = NomeRetorno400;
  if (TamanhoAgenciaRetorno400) TamanhoAgencia = TamanhoAgenciaRetorno400;
  ExigeLayout(LayoutsRecusados.retorno400, true);
  TMotorBoleto& b = Componente();
  if (ARetorno.empty()) throw EBoletoException("Arquivo de retorno sem o registro header");
  const std::string& header = ARetorno[0];
  if (!RetornoDoBanco400(header)) ArquivoDeOutroBanco();
  // The second line is required because the account's agency, number and document are read from
  // the first detail, not from the header.
  if (ARetorno.size() < 2) throw EBoletoException("Arquivo de retorno sem registro de detalhe (linha 2)");
  const int tamanho = TamanhoMaximoNossoNum;
  // Gives the class the nosso número length used in returns while this object lives; the last
  // argument is the length it is left with.
  TTamanhoNaLeitura restaura(*this, TamanhoNossoNumeroRetorno400 ? TamanhoNossoNumeroRetorno400 : tamanho, tamanho);
  LerHeaderRetorno400(header, ARetorno[1]);
  b.LimparTitulos();
  // The records that follow a detail belong to its title. This stays null until the first detail,
  // and the hook for those records receives it as it is.
  TTitulo* ultimo = nullptr;
  for (const std::string& registro : DetalhesRetorno(ARetorno)) {
    const std::string_view linha = registro;
    if (!DetalheRetorno400(linha)) {
      LerRegistroAposDetalhe400(ultimo, linha);
      continue;
    }
    // Set before anything that can refuse the line, because the messages raised further down take
    // the line number from here.
    LinhaRetorno = NumeroLinha(ARetorno, registro);
    ConfereDetalheRetorno400(linha, LinhaRetorno);
    TTitulo& t = b.CriarTituloNaLista();
    ultimo = &t;
    LeColunasRetorno(ColunasRetorno400, linha, t);
    // Runs after the table so that it can rely on the occurrence type, and can overwrite what the
    // table read.
    LerDetalheRetorno400(header, linha, t);
  }
}

// Takes the file's number and dates from the header and the account's identification from the
// first detail, then compares them with the component's account or, when LeCedenteRetorno is set,
// copies them into it.
void TBancoClass::LerHeaderRetorno400(std::string_view header, std::string_view detalhe) {
  TMotorBoleto& b = Componente();
  const std::string codigo(Apara(TextoColuna(header, 27, 46)));
  const std::string nome(Apara(TextoColuna(header, 47, 76)));
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 109, 113));
  // A date field of zeros leaves the component's date unchanged.
  if (NumeroColuna(header, 95, 100) > 0) b.DataArquivo = DataColuna(header, 95, 100);
  if (NumeroColuna(header, 380, 385) > 0) b.DataCreditoLanc = DataColuna(header, 380, 385);
  // The company's identification at 021-037 ends with the account's digit at 037: an account longer than seven
  // digits in the remittance's own fields is still read from 030-036, or it would run into the seu número.
  const int tamConta = std::min(DefineTamanhoContaRemessa(), 7);
  // An agency of four digits is read from 026-029. An account of seven comes from 030-036 with its
  // digit at 037, and one of five from 030-034 with its digit at 035.
  const std::string agencia(std::string(Apara(Coluna(detalhe, 26, 25 + TamanhoAgencia))));
  const std::string conta(std::string(Apara(Coluna(detalhe, 30, 29 + tamConta))));
  const std::string contaDigito(Coluna(detalhe, 30 + tamConta, 30 + tamConta));
  // A document type 11 marks a CPF, whose 11 digits end the field at 007-017; otherwise the 14
  // positions from 004 are taken.
  const bool cpf = Coluna(detalhe, 2, 3) == "11";
  const std::string documento(cpf ? Coluna(detalhe, 7, 17) : Coluna(detalhe, 4, 17));

  // Raises before the account is touched, so a file of another account leaves the component's data
  // as they were.
  ValidarDadosRetorno(agencia, conta);
  TCedente& c = Cedente();
  // The header's field has 20 positions filled with zeros, so a stored 123 is brought to the same
  // 20 before comparing.
  if (!b.LeCedenteRetorno && codigo != ZerosAEsquerda(c.CodigoCedente, 20))
    throw EBoletoException("Código da Empresa do arquivo inválido");
  c.TipoInscricao = cpf ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  if (b.LeCedenteRetorno) {
    // A document refused by the account does not stop the reading; the other fields are still
    // taken.
    try {
      c.SetCNPJCPF(documento);
    } catch (const EBoletoException&) {
    }
    c.CodigoCedente = codigo;
    c.Nome = nome;
    c.SetAgencia(agencia);
    // This layout's detail has no agency digit among the columns read, so a zero is stored.
    c.AgenciaDigito = "0";
    c.SetConta(conta);
    c.ContaDigito = contaDigito;
  }
}

// Reads what the banks place differently: wallet, nosso número and reasons. Occurrence 19 brings
// an acceptance flag instead of reasons, so it ends early.
void TBancoClass::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  const int posCarteira = DefinePosicaoCarteiraRetorno();
  t.SetCarteira(Coluna(linha, posCarteira, posCarteira + 2));
  t.SetNossoNumero(DefineNossoNumeroRetorno(linha));
  const int cod = static_cast<int>(NumeroColuna(linha, 109, 110));
  if (cod == 19) {
    LerAceite400(t, linha);
    return;
  }
  // Five reasons of two characters, 319-320 up to 327-328. Blanks are taken as 00, and a zero
  // after the first place is skipped.
  for (int de = 319; de <= 327; de += 2) {
    std::string motivo(Coluna(linha, de, de + 1));
    if (Apara(motivo).empty()) motivo = "00";
    const bool zero = MotivoZero(motivo);
    // The first reason leaves an entry even when zero. Occurrence 03 with 00 records the fixed
    // text for no reason, while occurrence 02 with 00 asks the bank class for the description.
    if (de == 319) {
      if (zero && !MotivoSempre(cod)) {
        t.MotivoRejeicaoComando.push_back("00");
        t.DescricaoMotivoRejeicaoComando.push_back("Sem Motivo");
        continue;
      }
    } else if (zero) {
      continue;
    }
    t.MotivoRejeicaoComando.push_back(motivo);
    t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
  }
}

void TBancoClass::LerRetorno400Transacao4(TTitulo*, std::string_view) {}

// Records that are not details arrive here with the last title, which is null when none came
// before. Those starting with 4 go to a hook and the rest are ignored.
void TBancoClass::LerRegistroAposDetalhe400(TTitulo* titulo, std::string_view linha) {
  if (linha.starts_with('4')) LerRetorno400Transacao4(titulo, linha);
}

// The bank classes that know their trailer's totals list them here; TBancoBoleto passes the list
// to the check made before the reading. Empty declares no totals.
std::span<const TTotalTrailer400> TBancoClass::TotaisTrailer400() const { return {}; }

bool TBancoClass::RetornoDoBanco240(std::string_view header) const {
  return NumeroColuna(header, 1, 3, -1) == Numero;
}

void TBancoClass::ArquivoDeOutroBanco240() const {
  ArquivoDeOutroBanco();
  std::abort();  // every ArquivoDeOutroBanco raises
}

void TBancoClass::LerHeaderRetorno240(std::string_view, std::string_view) {}

// Called before the title is created, so a refusal here leaves no half-read title.
void TBancoClass::ConfereSegmentoT240(std::string_view, std::size_t) const {}

void TBancoClass::LerSegmentoT240(std::string_view, TTitulo&) {}

void TBancoClass::LerSegmentoU240(std::string_view, TTitulo&) {}

void TBancoClass::LerOutroSegmento240(std::string_view, TTitulo&) {}

// The table-driven reading of CNAB 240, used when the bank class declares its segment T columns. A
// T opens a title, and the segments that follow are added to it until the next T.
void TBancoClass::LerRetorno240Colunas(const std::vector<std::string>& ARetorno) {
  TMotorBoleto& b = Componente();
  if (ARetorno.empty() || !RetornoDoBanco240(ARetorno[0])) ArquivoDeOutroBanco240();
  if (LoteRetorno240 && ARetorno.size() < 2)
    throw EBoletoException("Arquivo de retorno sem o header do lote (linha 2)");
  const int tamanho = TamanhoMaximoNossoNum;
  // The second length applies during the reading and the third is what the class is left with,
  // which may differ from what it had before.
  TTamanhoNaLeitura restaura(*this, TamanhoNossoNumeroRetorno240 ? TamanhoNossoNumeroRetorno240 : tamanho,
                             TamanhoNossoNumeroAposRetorno240 ? TamanhoNossoNumeroAposRetorno240 : tamanho);
  // A file of one line passes an empty view as the lot header, so the hook must accept one.
  LerHeaderRetorno240(ARetorno[0], ARetorno.size() > 1 ? std::string_view(ARetorno[1]) : std::string_view());
  b.LimparTitulos();
  TTitulo* atual = nullptr;
  const std::span<const std::string> detalhes = DetalhesRetorno(ARetorno);
  for (std::size_t i = 0; i < detalhes.size(); ++i) {
    const std::string_view linha = detalhes[i];
    // Position 8 holds the record type; headers and trailers are passed over and just the details,
    // type 3, are read.
    if (Coluna(linha, 8, 8) != "3") continue;
    const std::string_view segmento = Coluna(linha, 14, 14);
    LinhaRetorno = NumeroLinha(ARetorno, detalhes[i]);
    if (segmento == "T") {
      // A title is read from its T and its U: a T without one is a file cut short.
      if (SegmentoUAposT240 && (i + 1 >= detalhes.size() || Coluna(detalhes[i + 1], 14, 14) != "U"))
        throw EBoletoException("Linha " + std::to_string(LinhaRetorno) +
                                   " do retorno: segmento T sem o segmento U na linha seguinte");
      ConfereSegmentoT240(linha, LinhaRetorno);
      TTitulo& t = b.CriarTituloNaLista();
      atual = &t;
      LeColunasRetorno(ColunasSegmentoT240, linha, t);
      LerSegmentoT240(linha, t);
    } else if (!atual) {
      // A segment that comes before the first T has no title to fill and is skipped.
      continue;
    } else if (segmento == "U") {
      LeColunasRetorno(ColunasSegmentoU240, linha, *atual);
      LerSegmentoU240(linha, *atual);
    } else {
      LerOutroSegmento240(linha, *atual);
    }
  }
}

// Uses the table-driven reader when the bank class has segment T columns; otherwise it reads the
// FEBRABAN positions written below, with hooks for the ones that vary.
void TBancoClass::LerRetorno240(const std::vector<std::string>& ARetorno) {
  ExigeLayout(LayoutsRecusados.retorno240, true);
  if (!ColunasSegmentoT240.empty()) return LerRetorno240Colunas(ARetorno);
  // Held in an optional because the length is changed just for banks that declare one for returns;
  // for the others nothing is touched or restored.
  std::optional<TTamanhoNaLeitura> restaura;
  if (TamanhoNossoNumeroRetorno240)
    restaura.emplace(*this, TamanhoNossoNumeroRetorno240,
                     TamanhoNossoNumeroAposRetorno240 ? TamanhoNossoNumeroAposRetorno240 : TamanhoMaximoNossoNum);
  TMotorBoleto& b = Componente();
  const std::string& header = HeaderDoBanco(ARetorno, 1);
  b.DataArquivo = DataColuna(header, 144, 151);
  b.NumeroArquivo = static_cast<int>(NumeroColuna(header, 158, 163));
  const std::string nome(Apara(TextoColuna(header, 73, 102)));
  const std::string documento = DefinerCnpjCPFRetorno240(header);
  const std::string convenio = std::string(Apara(Coluna(header, 33, 52)));
  // Agency and account are passed empty, so here the document alone is compared with the
  // component's account.
  ValidarDadosRetorno({}, {}, documento);
  if (b.LeCedenteRetorno) {
    TCedente& c = Cedente();
    c.Nome = nome;
    c.TipoInscricao = Coluna(header, 18, 18) == "1" ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
    try {
      c.SetCNPJCPF(documento);
    } catch (const EBoletoException&) {
    }
    c.Convenio = convenio;
    c.SetAgencia(std::string(Apara(Coluna(header, 53, 57))));
    c.AgenciaDigito = std::string(Apara(Coluna(header, 58, 58)));
    // The same test that decides how the header writes this field: a bank with a beneficiary's
    // code reads it from 059-072, the others read the account at 059-070 and its digit at 071.
    if (!Apara(DefineCodigoBeneficiario()).empty()) {
      c.CodigoCedente = TextoColuna(header, 59, 72);
    } else {
      c.SetConta(std::string(Apara(Coluna(header, 59, 70))));
      c.ContaDigito = std::string(Apara(Coluna(header, 71, 71)));
    }
  }

  b.LimparTitulos();
  TTitulo* atual = nullptr;
  for (const std::string& registro : DetalhesRetorno(ARetorno)) {
    const std::string_view linha = registro;
    const std::size_t i = NumeroLinha(ARetorno, registro) - 1;
    if (Coluna(linha, 8, 8) != "3") continue;
    const bool t = Coluna(linha, 14, 14) == "T";
    const std::string_view carac = Coluna(linha, 58, 58);
    // Checked before the title is made: the titles already read stay, whole.
    if (t && (carac.size() != 1 || carac[0] < '0' || carac[0] > '9'))
      throw EBoletoException("Linha " + std::to_string(i + 1) +
                                 " do retorno: característica do título não numérica na coluna 58: \"" +
                                 std::string(carac) + "\"");
    // A T creates the title that the next detail completes. A detail that comes before the first T
    // has none and is skipped.
    if (t) atual = &b.CriarTituloNaLista();
    if (!atual) continue;
    TTitulo& titulo = *atual;
    if (t) {
      titulo.SeuNumero = DefineSeuNumeroRetorno(linha);
      titulo.NumeroDocumento = DefineNumeroDocumentoRetorno(linha);
      const int posCarteira = DefinePosicaoCarteiraRetorno();
      titulo.SetCarteira(Coluna(linha, posCarteira, posCarteira + TamanhoCarteira - 1));
      // The check above leaves a single digit here. One outside 1 to 5 keeps the value the new
      // title started with.
      switch (carac[0]) {
        case '1': titulo.CaracTitulo = TCaracTitulo::tcSimples; break;
        case '2': titulo.CaracTitulo = TCaracTitulo::tcVinculada; break;
        case '3': titulo.CaracTitulo = TCaracTitulo::tcCaucionada; break;
        case '4': titulo.CaracTitulo = TCaracTitulo::tcDescontada; break;
        case '5': titulo.CaracTitulo = TCaracTitulo::tcVendor; break;
        default: break;
      }
      const Date vencimento = DataColuna(linha, 74, 81);
      if (!vencimento.IsZero()) titulo.SetVencimento(vencimento);
      titulo.SetValorDocumento(ValorColuna(linha, 82, 96));
      titulo.SetNossoNumero(DefineNossoNumeroRetorno(linha));
      titulo.ValorDespesaCobranca = ValorColuna(linha, 199, 213);
      // Must come before the reasons are read, because DefineRejeicaoComplementoRetorno describes
      // each one by this type.
      titulo.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(NumeroColuna(linha, 16, 17)));
      DefineRejeicaoComplementoRetorno(linha, titulo);
    } else {
      titulo.ValorMoraJuros = ValorColuna(linha, 18, 32).ToDouble();
      // Assigns the seven amounts of the segment, zeros included, so they replace whatever the
      // title had in those fields.
      LeValores(kValoresU, linha, titulo);
      const Date ocorrencia = DefineDataOcorrenciaRetorno(linha);
      // The occurrence date comes from a hook and is kept just when present, like the credit date
      // below.
      if (!ocorrencia.IsZero()) titulo.DataOcorrencia = ocorrencia;
      DataSeHouver(linha, 146, 153, titulo.DataCredito);
      DefineCanalLiquidacaoRetorno240(linha, titulo);
    }
  }
}

}  // namespace qv::boleto
