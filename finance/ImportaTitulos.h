#pragma once
// Receivable titles brought from a workbook made from the published template: each data row read,
// checked and kept with its errors; the valid ones sent to the maker's web API, which creates the
// titles (resource /import-titles). Nothing is written to the application server here.

#include <map>
#include <string>
#include <string_view>

namespace qv::data {
class DataSet;
}
namespace qv::core {
class TAuthorization;
}

namespace qv::finance {

// The key of a column: accents replaced, special characters dropped, "/" and blanks removed,
// lower case ("CPF/CNPJ" → "cpfcnpj", "Serviço" → "servico").
std::string ChaveColunaPlanilha(std::string_view cabecalho);

// The rows' dataset: uf, data, cpfcnpj, cep, cliente, endereco, numero, complemento, bairro,
// municipio, valor, contato, email, tributoRetencaoFederal, irrf, inss, servico, valido, erros.
void CriaDadosPlanilha(qv::data::DataSet& cds);

// The error lines of one row, one per failed rule in a fixed order (empty when it is valid);
// `campos` holds the row's trimmed, upper-cased texts by column key.
std::string ValidaTitulo(const std::map<std::string, std::string>& campos);

// Reads the workbook's first sheet into `cds` (emptied first), each row checked: `valido` and
// `erros`. Answers how many rows were loaded; a workbook with only its header loads none and leaves
// `cds` as it was. A file the reader cannot take (not found, corrupt, too large), a sheet that is not
// the template, a date that cannot be read or an amount past what money holds (naming its row) is
// refused (AppError::Recusa: the user mends the workbook or picks another).
int LerPlanilha(const std::string& arquivo, qv::data::DataSet& cds);

// The JSON array of the valid rows, one object per row with the dataset's fields in order.
std::string GeraJsonTitulosValidos(const qv::data::DataSet& cds);

class TImportarExecel {
 public:
  // Posts the array to /import-titles with the web-API session; 401 or 403 renews the session and
  // repeats once. Anything but 201 raises AppError with the API's message.
  static void ImportarTitulos(const std::string& pJson);
  static void ImportarTitulos(const std::string& pJson, qv::core::TAuthorization& sessao);
};

}  // namespace qv::finance
