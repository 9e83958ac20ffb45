/*
 * Builds Cresol's CNAB 240 remittance on top of TBancoCresolSCRS, from column tables instead of
 * record-writing code. The constructor hands the base class its constants and the P, Q and R
 * tables; columns of kind DoBanco carry a code that comes back to CampoDetalhe400, which returns
 * that field's text. PreparaSegmentos240 edits the title first, since the interest code written at
 * 118 depends on what it fills in. Movement codes, the fine's code and the position of the nosso
 * número in returns are small overrides beside that path.
 */
#include "bankslips/bancos/BancoCresol.h"

#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Date;
using qv::text::SoDigitos;

struct TComando240 {
  T tipo;
  std::string_view codigo;
};
// Each occurrence appears once, so the order of rows doesn't matter. An occurrence left out is
// sent as "01" by MovimentoSegmentos240, so a new instruction needs its row here or it goes out as
// a registration.
constexpr TComando240 kComandos240[] = {
    {T::toRemessaBaixar, "02"},
    {T::toRemessaConcederAbatimento, "04"},
    {T::toRemessaCancelarAbatimento, "05"},
    {T::toRemessaAlterarVencimento, "06"},
    {T::toRemessaProtestar, "09"},
    {T::toRemessaCancelarInstrucaoProtestoBaixa, "10"},
    {T::toRemessaCancelarInstrucaoProtesto, "11"},
};

// Several species may share a code, as DM and DMI both give "02". A species that isn't listed
// becomes "99" in CampoDetalhe400.
constexpr TLinhaEspecie kEspecies240[] = {{"CH", "01"}, {"DM", "02"}, {"DMI", "02"}, {"DS", "04"},
                                     {"DSI", "04"}, {"DR", "06"}, {"LC", "07"},  {"NP", "12"},
                                     {"RC", "17"}, {"ND", "19"}, {"BDP", "32"}};

std::string Data8(Date data, bool quando) { return quando && !data.IsZero() ? data.Formata("ddmmyyyy") : "00000000"; }

// Cresol's fields of its CNAB 240 segments no column kind says.
enum class CampoCresol240 { NossoNumero = 100, Emissao, Especie, CodigoJuros, Juros, Protesto, DiasProtesto, Multa };
// Turns the enumerator into the plain int that the column tables store and that CampoDetalhe400
// receives.
constexpr int operator+(CampoCresol240 c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;
// Cresol's CNAB 240 segments P and Q, and R for a second or third discount or a fine.
constexpr TColunaDetalhe400 kSegmentoPCresol[] = {
    {18, 22, D::Agencia, F::Zeros},
    {23, 23, D::Constante, F::Texto, "0"},
    {24, 35, D::Conta, F::Zeros},
    {36, 36, D::ContaDigito, F::Zeros},
    {37, 37, D::Brancos},
    {38, 45, D::Zeros},
    {46, 57, D::DoBanco, F::Zeros, {}, +CampoCresol240::NossoNumero},
    // FEBRABAN's wallet code: the title's kind of charge, simple, bound, pledged or discounted.
    {58, 58, D::CaracTitulo},
    {59, 60, D::Constante, F::Texto, "00"},
    {61, 61, D::DoBanco, F::Texto, {}, +CampoCresol240::Emissao},
    {62, 62, D::CarteiraEnvio},
    {63, 77, D::NumeroDocumento},
    {78, 85, D::Vencimento},
    {86, 100, D::ValorDocumento},
    {101, 105, D::Zeros},
    {106, 106, D::Brancos},
    {107, 108, D::DoBanco, F::Texto, {}, +CampoCresol240::Especie},
    {109, 109, D::Aceite},
    {110, 117, D::DataDocumento},
    {118, 118, D::DoBanco, F::Texto, {}, +CampoCresol240::CodigoJuros},
    {119, 126, D::DataMoraJurosSeHouver},
    {127, 141, D::DoBanco, F::Numero, "ValorMoraJuros", +CampoCresol240::Juros},
    {142, 142, D::TipoDesconto1},
    {143, 150, D::DataDesconto},
    {151, 165, D::ValorDescontoOuZero},
    {166, 180, D::ValorIOF},
    {181, 195, D::ValorAbatimento},
    {196, 220, D::SeuNumero},
    {221, 221, D::DoBanco, F::Texto, {}, +CampoCresol240::Protesto},
    {222, 223, D::DoBanco, F::Numero, "DiasDeProtesto", +CampoCresol240::DiasProtesto},
    {224, 224, D::Constante, F::Texto, "0"},
    {225, 227, D::Brancos},
    {228, 229, D::Constante, F::Texto, "09"},
    {230, 240, D::Zeros},
};
constexpr TColunaDetalhe400 kTipoPagadorCresol[] = {{18, 18, D::TipoPessoaSacado}};
// Only column 18 is Cresol's own; the payer's columns and the segment's end are shared tables, so
// a change to those reaches beyond this bank.
constexpr auto kSegmentoQCresol = JuntaColunas400(kTipoPagadorCresol, kPagadorSegmentoQ240, kFimSegmentoQ240);
constexpr TColunaDetalhe400 kSegmentoRCresolProprio[] = {
    {18, 18, D::TipoDesconto2},
    {19, 26, D::DataDesconto2},
    {27, 41, D::ValorDesconto2},
    {42, 42, D::TipoDesconto3},
    {43, 50, D::DataDesconto3},
    {51, 65, D::ValorDesconto3},
    {66, 66, D::CodigoMulta},
    {67, 74, D::DataMultaCodigo},
    {75, 89, D::DoBanco, F::Numero, "PercentualMulta", +CampoCresol240::Multa},
    {90, 199, D::Brancos},
};
constexpr auto kSegmentoRCresol = JuntaColunas400(kSegmentoRCresolProprio, kFimSegmentoR240);
// P and Q carry no condition, while R depends on the title having further discounts or a fine.
constexpr TSegmento240 kSegmentosCresol[] = {
    {'P', kSegmentoPCresol},
    {'Q', kSegmentoQCresol},
    {'R', kSegmentoRCresol, TQuandoSegmento240::DescontosOuMulta},
};

// Cents rounded half to even, as the bank's amounts are.
std::int64_t CentavosCresol(double valor) { return static_cast<std::int64_t>(std::nearbyint(valor * 100)); }

}  // namespace

namespace {
// The interest's code of the bank's segment P.
constexpr TDesvioLeiaute kDesviosMoraCresol[] = {
    {240, 'P', "Código do Juros de Mora", 118, 118, "Cresol, Leiaute CNAB 240, Segmento P 118: código de juros 0 isento, 1 valor por dia, 2 taxa mensal", "isento 0"},
};
}  // namespace

// The base constructor has already run, so these assignments replace whatever it set.
TBancoCresol::TBancoCresol(TBancoBoleto& owner) : TBancoCresolSCRS(owner) {
  DesviosLeiaute = kDesviosMoraCresol;
  CampoNossoNumero = TCampoNossoNumero::NumeroDigito;
  // Its own CNAB 240, which the bank it derives from has not, under the confederation's name.
  LayoutsRecusados.remessa240 = false;
  NomeHeader240 = "CRESOL CONFEDERAÇÃO";
  Numero = 133;
  Digito = 3;
  Nome = "Cresol";
  NumeroCorrespondente = 0;
  // These are the interest codes for column 118; PreparaSegmentos240 derives only "1" and "2".
  CodigosMoraAceitos = "012";
  // No interest is "0" in the bank's list.
  CodigoMoraIsento = "0";
  LayoutVersaoArquivo = 84;
  LayoutVersaoLote = 42;
  SegmentosRemessa240 = kSegmentosCresol;
}

std::string TBancoCresol::DefineCodigoMulta(const TTitulo& titulo) const {
  return titulo.PercentualMulta > 0 ? "2" : "1";
}

// The choice follows the component's remittance layout setting, not the content of the return
// being read: 38 for CNAB 240, 71 for any other.
int TBancoCresol::DefinePosicaoNossoNumeroRetorno() const {
  return Componente().LayoutRemessa == TLayoutRemessa::c240 ? 38 : 71;
}


std::string TBancoCresol::MovimentoSegmentos240(const TTitulo& titulo) const {
  for (const auto& k : kComandos240)
    if (k.tipo == titulo.OcorrenciaOriginal.Tipo) return std::string(k.codigo);
  return "01";
}

// The payer's kind by its document's length; an interest without a code takes its kind's.
void TBancoCresol::PreparaSegmentos240(TTitulo& titulo) {
  TSacado& s = titulo.Sacado;
  // Only digits are counted, so punctuation has no effect: a CPF has 11 and gives pFisica, a CNPJ
  // has 14 and gives pJuridica. An empty document counts zero and also gives pFisica. Any kind set
  // earlier is overwritten.
  s.Pessoa = SoDigitos(s.CNPJCPF).size() < 12 ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
  // A code already on the title is kept. Without interest the code may stay empty, and column 118
  // then says "0".
  if (titulo.CodigoMora().empty() && titulo.ValorMoraJuros > 0) {
    // Any other kind throws, so an interest amount never leaves here with an empty code, which
    // column 118 would report as exempt.
    if (titulo.CodigoMoraJuros == TCodigoJuros::cjValorDia) titulo.SetCodigoMora("1");
    else if (titulo.CodigoMoraJuros == TCodigoJuros::cjTaxaMensal) titulo.SetCodigoMora("2");
    else throw EBoletoException("Informar CodigoMoraJuros (cjValordia/cjTaxaMensal) !");
  }
}

std::string TBancoCresol::CampoDetalhe400(int campo, const TTitulo& titulo) {
  // Cresol's codes start at 100 to stay clear of the base class's, so anything lower is passed up.
  if (campo < +CampoCresol240::NossoNumero) return TBancoCresolSCRS::CampoDetalhe400(campo, titulo);
  switch (static_cast<CampoCresol240>(campo)) {
    // The printed nosso número without its "-", zeros for a title the bank numbers.
    case CampoCresol240::NossoNumero: {
      const std::string& numero = titulo.NossoNumero();
      // An empty number passes this test as well as one of all zeros, and neither reaches the
      // formatting below, which would compose a check digit for it.
      if (numero.find_first_not_of('0') == std::string::npos) return numero;
      std::string nossoNumero = MontarCampoNossoNumero(titulo);
      // A printed 00000000123-4 becomes 000000001234, twelve characters, the width of columns 46
      // to 57.
      nossoNumero.erase(nossoNumero.find('-'), 1);
      return nossoNumero;
    }
    // The bank gives no code for a pre-issued title.
    case CampoCresol240::Emissao:
      // The issuer is read from the cedente, so titles under the same cedente get the same code.
      switch (Cedente().ResponEmissao) {
        case TResponEmissao::tbCliEmite: return "2";
        case TResponEmissao::tbBancoEmite: return "1";
        case TResponEmissao::tbBancoReemite: return "3";
        case TResponEmissao::tbBancoNaoReemite: return "4";
        default: return " ";
      }
    case CampoCresol240::Especie: return CodigoDaEspecie(kEspecies240, titulo.EspecieDoc, "99");
    case CampoCresol240::CodigoJuros: return titulo.CodigoMora().empty() ? "0" : titulo.CodigoMora().substr(0, 1);
    // The amount and the monthly rate share this scaling: 1.25 gives "125". Ties go to the even
    // cent, so 0.125 gives "12" and 0.375 gives "38".
    case CampoCresol240::Juros: return std::to_string(CentavosCresol(titulo.ValorMoraJuros));
    case CampoCresol240::Protesto: return titulo.DiasDeProtesto() > 0 ? "1" : "3";
    // A negative count becomes 0, which keeps a minus sign out of the two-digit column and agrees
    // with the "3" sent at 221.
    case CampoCresol240::DiasProtesto: return std::to_string(std::max(titulo.DiasDeProtesto(), 0));
    case CampoCresol240::Multa:
      // The percentage goes with two implied decimals: 2% is sent as 200. Zero or a negative value
      // gives 0.
      return std::to_string(titulo.PercentualMulta > 0 ? CentavosCresol(titulo.PercentualMulta) : 0);
  }
  return {};
}

}  // namespace qv::boleto
