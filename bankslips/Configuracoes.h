#pragma once
// The slip settings a bank web service reads: where and how much the engine logs, and the filter of a list
// query at a bank's API.

#include <functional>
#include <string>

#include "bankslips/Enumeracoes.h"
#include "platform/data/DateTime.h"

namespace qv::boleto {

// The log line, and whether the handler took care of it (false on entry). The fiscal components declare the
// same handler; the slip engine does not link them.
using TGravarLog = std::function<void(const std::string& ALogLine, bool& Tratado)>;

class TArquivos {
 public:
  TNivelLog LogNivel = TNivelLog::logNenhum;
  std::string NomeArquivoLog;
  std::string PathGravarRegistro;
  TGravarLog OnGravarLog;
  // The level, folder and file name; the handler stays the receiver's own.
  void Assign(const TArquivos& outro);
};

class TDataPeriodo {
 public:
  qv::data::Date DataInicio;
  qv::data::Date DataFinal;
};

class TBoletoWSFiltroConsulta {
 public:
  TIndicadorSituacaoBoleto indicadorSituacao = TIndicadorSituacaoBoleto::isbNenhum;
  int contaCaucao = 0;
  std::string cnpjCpfPagador;
  TDataPeriodo dataVencimento;
  TDataPeriodo dataRegistro;
  TDataPeriodo dataMovimento;
  int codigoEstadoTituloCobranca = 0;
  TIndicadorBoletoVencido boletoVencido = TIndicadorBoletoVencido::ibvNenhum;
  long double indiceContinuidade = 0;
  int modalidadeCobranca = 0;
  int carteira = 0;
  int carteiraVariacao = 0;
  // Every field back to its default.
  void Clear() { *this = TBoletoWSFiltroConsulta(); }
};

}  // namespace qv::boleto
