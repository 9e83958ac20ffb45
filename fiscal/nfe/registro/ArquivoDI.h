#pragma once
// ArquivoDI: the import declaration file the customs system gives for a registered DI, read into
// the values "Importar DI" needs. The file is outside input: it is parsed without entities,
// DTDs or network access and with a size bound, and a file that declares entities is refused.
// Numbers are digit strings with implied decimals (quantities /100000, unit values /10^7, money
// /100, weights /100000). The tax rates of a good are those of its own addition.

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/DateTime.h"

namespace qv::nfe {

struct MercadoriaDI {
  std::string descricaoMercadoria;
  int numeroSequencialItem = 0;  // its position (from 1) when the file's is no number
  double quantidade = 0;
  std::string unidadeMedida;
  double valorUnitario = 0;      // dollars
  std::string ncm;
  double ipi = 0;                // rates of its addition, %
  double II = 0;
  int numeroAdicao = 0;
};

struct ArquivoDI {
  std::string informacaoComplementar;
  double pesoLiquido = 0;
  double pesoBruto = 0;
  double frete = 0;              // dollars
  double aliquotaPis = 0;
  double aliquotaCofins = 0;
  int numeroAdicao = 0;          // the first addition
  double ipi = 0;                // the first addition's rates
  double II = 0;
  std::string numeroDI;
  qv::data::Date dataRegistro;
  std::string localDesembaraco;
  std::string ufDesembaraco;
  int tipoTransporte = 1;        // 4 when the way is exactly "AÉREA"
  double fob = 0;                // dollars: the sum of every condicaoVendaValorMoeda
  double seguro = 0;             // reais
  std::string quantidadeVolume;
  std::string nomeEmbalagem;     // trimmed
  std::vector<MercadoriaDI> mercadorias;
  double dolar = 0;              // from the "DOLAR ... R$ x DT" line of the complementary text; 0 when none
};

// Reads the file's text; raises qv::core::AppError with a message for the user when the text is
// not XML, declares entities, or a value the import needs is missing or not a number.
ArquivoDI LeArquivoDI(std::string_view xml);

// The dollar rate of the first line that mentions "DOLAR" (in any case, accents ignored): the
// number after the first "R$" and before the first "DT", decimal comma or point; 0 when there is
// no such line or no number there.
double TaxaDolarDI(std::string_view informacaoComplementar);

}  // namespace qv::nfe
