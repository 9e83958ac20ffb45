#pragma once
// The base of every bank class: the bank's identity and field sizes, its check-digit calculator, and the
// FEBRABAN rules most banks share for the nosso-número digit, the barcode, the digitable line and the printed
// fields. A bank class overrides only the operations in which its bank differs. The operations keep the order
// the bank classes are written against; later layers (remittance lines, return reading) add theirs.

#include <string>
#include <string_view>
#include <vector>

#include "bankslips/CalcDigito.h"
#include "bankslips/Enumeracoes.h"
#include "platform/data/DateTime.h"

namespace qv::boleto {

class TZIRoBanco;
class TZIRoCedente;
class TZIRoTitulo;

class TZIRoBancoClass {
 public:
  explicit TZIRoBancoClass(TZIRoBanco& owner);
  virtual ~TZIRoBancoClass();
  TZIRoBancoClass(const TZIRoBancoClass&) = delete;
  TZIRoBancoClass& operator=(const TZIRoBancoClass&) = delete;

  TZIRoBanco& ZIRoBanco() const { return fpAOwner; }
  TZIRoCalcDigito& Modulo() { return fpModulo; }

  int Digito = 0;
  std::string Nome = "Não definido";
  int Numero = 0;
  int TamanhoAgencia = 4;
  int TamanhoCarteira = 0;
  int TamanhoConta = 10;
  int TamanhoMaximoNossoNum = 10;
  int TamanhoNumeroDocumento = 15;
  std::vector<std::string> OrientacoesBanco;
  std::string CodigosMoraAceitos = "12";
  std::string CodigosGeracaoAceitos = "0123456789";
  int NumeroCorrespondente = 0;
  int LayoutVersaoArquivo = 0;
  int LayoutVersaoLote = 0;
  int CasasDecimaisMoraJuros = 2;
  // Weights of the nosso-número digit; 0 keeps the calculator's standard.
  int ModuloMultiplicadorInicial = 0;
  int ModuloMultiplicadorFinal = 0;
  int ModuloMultiplicadorAtual = 0;
  std::string CodParametroMovimento;
  std::string DensidadeGravacao;
  int QtdRegsLote = 0;
  int QtdRegsCobranca = 0;
  double VlrRegsCobranca = 0;

  // Hooks the bank classes, the component and the printout call.
  // "Pagar preferencialmente nas agencias do <bank name>".
  virtual std::string GetLocalPagamento() const;
  virtual std::string CalcularFatorVencimento(qv::data::Date vencimento) const;
  virtual std::string CalcularDigitoCodigoBarras(std::string_view codigo43) const;
  // ValorMoraJuros with CasasDecimaisMoraJuros decimals, half to even, zero-filled to `largura`.
  virtual std::string MontarValorMoraJuros(int largura, const TZIRoTitulo& titulo) const;
  // What the nosso-número digit weighs: wallet and nosso número.
  virtual std::string DefineComposicaoNossoNumero(const TZIRoTitulo& titulo) const;
  virtual std::string ConverterDigitoModuloFinal() const;
  // The barcode's 25-character free field; every bank that prints slips gives its own.
  virtual std::string DefineCampoLivreCodigoBarras(const TZIRoTitulo& titulo);
  // The beneficiary's data a remittance cannot go without; a bank that does without a field does nothing.
  virtual void EhObrigatorioAgencia() const;
  virtual void EhObrigatorioAgenciaDV() const;
  virtual void EhObrigatorioConta() const;
  virtual void EhObrigatorioContaDV() const;
  virtual void EhObrigatorioNomeBeneficiario() const;

  virtual std::string CalcularDigitoVerificador(const TZIRoTitulo& titulo);
  virtual int CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view nossoNumero = {},
                                           std::string_view convenio = {});
  virtual std::string TipoOcorrenciaToDescricao(TZIRoTipoOcorrencia tipo) const;
  virtual std::string TipoOcorrenciaToCod(TZIRoTipoOcorrencia tipo) const;
  virtual std::string MontarCodigoBarras(const TZIRoTitulo& titulo);
  virtual std::string MontarCampoNossoNumero(const TZIRoTitulo& titulo);
  // The title may be absent (a barcode read from elsewhere); the base does not use it.
  virtual std::string MontarLinhaDigitavel(std::string_view codigoBarras, const TZIRoTitulo* titulo);
  virtual std::string MontarCampoCodigoCedente(const TZIRoTitulo& titulo);
  virtual std::string MontarCampoCarteira(const TZIRoTitulo& titulo);
  // The interest in money for a rate per day of the face value; a monthly rate or amount stays as given.
  virtual double CalcularPadraoJuros(const TZIRoTitulo& titulo) const;
  // A fixed fine in cents; a percentage as given.
  virtual double CalcularPadraoMulta(const TZIRoTitulo& titulo) const;

 protected:
  const TZIRoCedente& Cedente() const;
  // How errors name a title: its document number, else its own number, else its nosso número.
  static std::string IdentificaTitulo(const TZIRoTitulo* titulo);

 private:
  TZIRoBanco& fpAOwner;
  TZIRoCalcDigito fpModulo;
};

}  // namespace qv::boleto
