#pragma once
// The batch send of NF-e (up to 50 in one lot, each checked first) and the check that a lot of
// exits leaves no product with negative stock.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv::data {
class Date;
}

namespace qv::nfe {

class TNFe;

// One product and stock location that a lot would leave negative.
struct TEstoqueNegativo {
  std::string codigoProduto, nomeProduto, codigoLocal, nomeLocal;
  double quantidade = 0;
  std::string notas;  // "number-series,number-series"
};

class TValidaEstoqueNegativoNFeUseCase {
 public:
  // The message, empty when nothing goes negative. By records: only exits are considered, and only
  // when the NF-e configuration does not allow selling without stock.
  static std::string executar(const std::vector<TNFe*>& pLista);
  static std::string executar(const std::vector<std::int64_t>& pCodigos);

  // The rows that would go negative for the given NF-e codes: by default the server's
  // estoque_negativo_nfe; tests hand in their own. A query that fails refuses the lot with its error.
  using TConsulta = std::function<std::vector<TEstoqueNegativo>(const std::vector<std::int64_t>& codigos)>;
  static void SetConsulta(TConsulta consulta);

  // The lines of the message for the rows, five at most, then "...".
  static std::string Mensagem(const std::vector<TEstoqueNegativo>& linhas);
};

// True when the stock of the month of `emissao` is already closed: the last day of that month is not
// after the last day of the month of `fechamento` (the company's last closing; zero: none).
bool MesFechadoParaNFe(const qv::data::Date& emissao, const qv::data::Date& fechamento);
// The same against the company's last closing, read now.
bool MesFechadoParaNFe(const qv::data::Date& emissao);

class TEnvioLoteUseCase {
 public:
  static bool executar(const std::vector<std::int64_t>& pCodigos);
  static bool executar(const std::vector<TNFe*>& pLista);

  // The messages that refuse the lot (empty: it may go).
  static std::string ValidaEnvio(const std::vector<TNFe*>& pLista);
};

}  // namespace qv::nfe
