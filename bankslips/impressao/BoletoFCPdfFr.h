#pragma once
#include <initializer_list>
#include <string_view>
// The form of one print: the title being printed, its instruction lines and the layouts, each a set of bands
// per title on the report renderer. The field rules (bank code, amounts, payer document, addresses) are the
// same on every layout and live here once.

#include <string>
#include <vector>

#include "bankslips/Enumeracoes.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace report {
struct Report;
}

namespace qv::boleto {

class TBoletoFCPdf;
class TTitulo;
struct TPessoaEnderecoBoleto;

// Field rules shared by the layouts.
namespace campos {
// "237-2"; a digit above 9 prints as "X".
std::string CodigoBanco(int numero, int digito);
// "1.234,50" whatever the locale; empty for 0 or less when `guardado`.
std::string Valor(qv::data::Currency v, bool guardado);
// "dd/mm/yyyy"; empty for the zero date when `guardado`.
std::string Data(qv::data::Date d, bool guardado = false);
// Digits only, masked as a CNPJ with 14 of them, else as a CPF; empty without a digit.
std::string DocumentoMascarado(std::string_view documento);
// "CPF: ", "CNPJ: " or "DOC.: " of an inscription kind.
std::string RotuloInscricao(TPessoaBoleto pessoa);
// The parts of an address that were filled, each after its separator (the first part's separator is
// dropped): an address without street, number or district prints none of their commas.
struct ParteEndereco {
  std::string_view separador;
  std::string texto;
};
std::string JuntaEndereco(std::initializer_list<ParteEndereco> partes);
// A label with its value ("Fone: 3333"), or nothing without a value.
std::string Rotulado(std::string_view rotulo, const std::string& valor);
// Payer address A: street number complement - district, city / UF - CEP.
std::string EnderecoA(const TPessoaEnderecoBoleto& p);
}  // namespace campos

class TBoletoFCPdfFr {
 public:
  explicit TBoletoFCPdfFr(TBoletoFCPdf& BoletoFC);

  TBoletoFCPdf& BoletoFC;
  int Indice = 0;
  const TTitulo* Titulo = nullptr;
  std::vector<std::string> MensagemPadrao;

  // The report of `layout` with the bands of every title to print.
  report::Report Montar(TBolLayOut layout);
};

}  // namespace qv::boleto
