#include "bankslips/BancoClass.h"

#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/REVuRirovu.h"
#include "bankslips/Titulo.h"
#include "platform/data/Currency.h"

#include <cstdio>

namespace qv::boleto {

namespace {

using qv::data::Currency;
using qv::data::Int128;

void Obrigatorio(const std::string& campo, const char* mensagem) {
  if (campo.empty()) throw EZIRoBoletoException(mensagem);
}

}  // namespace

TZIRoBancoClass::TZIRoBancoClass(TZIRoBanco& owner) : fpAOwner(owner) {}

TZIRoBancoClass::~TZIRoBancoClass() = default;

const TZIRoCedente& TZIRoBancoClass::Cedente() const { return fpAOwner.REVuRirovu().Cedente(); }

std::string TZIRoBancoClass::IdentificaTitulo(const TZIRoTitulo* titulo) {
  if (!titulo) return {};
  if (!titulo->NumeroDocumento.empty()) return titulo->NumeroDocumento;
  if (!titulo->SeuNumero.empty()) return titulo->SeuNumero;
  return titulo->NossoNumero();
}

std::string TZIRoBancoClass::GetLocalPagamento() const { return "Pagar preferencialmente nas agencias do " + Nome; }

std::string TZIRoBancoClass::CalcularFatorVencimento(qv::data::Date vencimento) const {
  return qv::boleto::CalcularFatorVencimento(vencimento);
}

std::string TZIRoBancoClass::CalcularDigitoCodigoBarras(std::string_view codigo43) const {
  return qv::boleto::CalcularDigitoCodigoBarras(codigo43);
}

std::string TZIRoBancoClass::MontarValorMoraJuros(int largura, const TZIRoTitulo& titulo) const {
  // The rate is read at the money type's four places, so a double's noise never decides a tie.
  const Currency juros = Currency::FromDouble(titulo.ValorMoraJuros);
  const int casas = CasasDecimaisMoraJuros < 0 ? 0 : CasasDecimaisMoraJuros > 4 ? 4 : CasasDecimaisMoraJuros;
  const Currency arredondado = Currency::ArredondaAbnt(Int128(juros.Raw() < 0 ? -juros.Raw() : juros.Raw()),
                                                       Currency::kEscala, casas);
  std::int64_t unidades = arredondado.Raw();
  for (int i = casas; i < 4; ++i) unidades /= 10;
  const std::string digitos = std::to_string(unidades);
  if (static_cast<int>(digitos.size()) > largura)
    throw EZIRoBoletoException("ValorMoraJuros não cabe em " + std::to_string(largura) + " dígitos no título " +
                               IdentificaTitulo(&titulo));
  return ZerosAEsquerda(digitos, largura);
}

std::string TZIRoBancoClass::DefineComposicaoNossoNumero(const TZIRoTitulo& titulo) const {
  return titulo.Carteira() + titulo.NossoNumero();
}

std::string TZIRoBancoClass::ConverterDigitoModuloFinal() const { return std::to_string(fpModulo.DigitoFinal); }

std::string TZIRoBancoClass::DefineCampoLivreCodigoBarras(const TZIRoTitulo&) { return {}; }

void TZIRoBancoClass::EhObrigatorioAgencia() const { Obrigatorio(Cedente().Agencia(), "Agência não informada"); }
void TZIRoBancoClass::EhObrigatorioAgenciaDV() const {
  Obrigatorio(Cedente().AgenciaDigito, "Dígito da agência não informado");
}
void TZIRoBancoClass::EhObrigatorioConta() const { Obrigatorio(Cedente().Conta(), "Conta não informada"); }
void TZIRoBancoClass::EhObrigatorioContaDV() const {
  Obrigatorio(Cedente().ContaDigito, "Dígito da conta não informado");
}
void TZIRoBancoClass::EhObrigatorioNomeBeneficiario() const {
  Obrigatorio(Cedente().Nome, "Nome do cedente não informado");
}

std::string TZIRoBancoClass::CalcularDigitoVerificador(const TZIRoTitulo& titulo) {
  fpModulo.CalculoPadrao();
  if (ModuloMultiplicadorInicial > 0) fpModulo.MultiplicadorInicial = ModuloMultiplicadorInicial;
  if (ModuloMultiplicadorFinal > 0) fpModulo.MultiplicadorFinal = ModuloMultiplicadorFinal;
  if (ModuloMultiplicadorAtual > 0) fpModulo.MultiplicadorAtual = ModuloMultiplicadorAtual;
  fpModulo.Documento = DefineComposicaoNossoNumero(titulo);
  fpModulo.Calcular();
  return ConverterDigitoModuloFinal();
}

int TZIRoBancoClass::CalcularTamMaximoNossoNumero(std::string_view, std::string_view, std::string_view) {
  return fpAOwner.TamanhoMaximoNossoNum();
}

std::string TZIRoBancoClass::TipoOcorrenciaToDescricao(TZIRoTipoOcorrencia) const { return {}; }

std::string TZIRoBancoClass::TipoOcorrenciaToCod(TZIRoTipoOcorrencia) const { return {}; }

std::string TZIRoBancoClass::MontarCodigoBarras(const TZIRoTitulo& titulo) {
  return qv::boleto::MontarCodigoBarras(Numero, titulo.Vencimento(), titulo.ValorDocumento(),
                                        DefineCampoLivreCodigoBarras(titulo), IdentificaTitulo(&titulo));
}

std::string TZIRoBancoClass::MontarCampoNossoNumero(const TZIRoTitulo& titulo) { return titulo.NossoNumero(); }

std::string TZIRoBancoClass::MontarLinhaDigitavel(std::string_view codigoBarras, const TZIRoTitulo* titulo) {
  // The line's field digits are the calculator's modulo-10 setting; it is left so, as bank classes expect.
  fpModulo.FormulaDigito = TZIRoCalcDigFormula::frModulo10;
  fpModulo.MultiplicadorInicial = 1;
  fpModulo.MultiplicadorFinal = 2;
  fpModulo.MultiplicadorAtual = 2;
  char numero[8];
  std::snprintf(numero, sizeof numero, "%03d", Numero);
  return qv::boleto::MontarLinhaDigitavel(codigoBarras, IdentificaTitulo(titulo), numero);
}

std::string TZIRoBancoClass::MontarCampoCodigoCedente(const TZIRoTitulo&) {
  const TZIRoCedente& c = Cedente();
  return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

std::string TZIRoBancoClass::MontarCampoCarteira(const TZIRoTitulo& titulo) { return titulo.Carteira(); }

double TZIRoBancoClass::CalcularPadraoJuros(const TZIRoTitulo& titulo) const {
  if (titulo.CodigoMoraJuros == TZIRoCodigoJuros::cjTaxaMensal ||
      titulo.CodigoMoraJuros == TZIRoCodigoJuros::cjValorMensal || titulo.CodigoMora() == "2" ||
      titulo.CodigoMora() == "B")
    return titulo.ValorMoraJuros;
  // rate (four places) x face value / 100, rounded once from the exact product.
  const Int128 taxa = Currency::FromDouble(titulo.ValorMoraJuros).Raw();
  const Int128 valor = titulo.ValorDocumento().Raw();
  return Currency::ArredondaAbnt(taxa * valor, Int128(Currency::kEscala) * Currency::kEscala * 100).ToDouble();
}

double TZIRoBancoClass::CalcularPadraoMulta(const TZIRoTitulo& titulo) const {
  return titulo.MultaValorFixo ? titulo.PercentualMulta * 100 : titulo.PercentualMulta;
}

}  // namespace qv::boleto
