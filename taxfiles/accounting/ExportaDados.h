#pragma once
// The company's registers and titles as one workbook for another system: eight sheets in a fixed
// order ("Grupo", "Setor", "Produto", "ProdutoSetor", "ProdutoInsumo", "Pessoa", "TituloReceber",
// "TituloPagar"), each with its header row even when its option is off.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv::data {
class DataSet;
}
namespace report {
class TableSource;
}

namespace qv::arquivosfiscais {

// The dataset's rows under the given column names, filled by position: the server names its
// answer's columns its own way, the sheet's layout names them. Columns past the answer's stay empty.
std::shared_ptr<report::TableSource> LinhasPorPosicao(qv::data::DataSet& cds, const std::vector<std::string>& colunas);

struct TOpcoesExportacaoDados {
  bool grupo = false, setor = false, produto = false, pessoa = false, receber = false, pagar = false;
};

// The sheets' names and columns, in the workbook's order.
struct TFolhaExportacao {
  const char* nome;
  std::vector<std::string> colunas;
};
const std::vector<TFolhaExportacao>& FolhasExportacaoDados();

// Products travel in pages of this many rows, each after the last key of the page before, so
// products inserted or changed meanwhile neither repeat nor push others out of the export.
constexpr int kPaginaProdutos = 2000;
// The select of one page of the network's active products that have a group, in key order.
std::string SqlPaginaProdutos(std::int64_t rede, std::int64_t empresa, std::int64_t depoisDe);

// Writes the workbook folder + a new GUID + ".xlsx" and answers its name; `progresso` hears the
// wait texts. The sheet that opens is "TituloPagar".
std::string ExportaDados(const TOpcoesExportacaoDados& opcoes, const std::string& pasta,
                         const std::function<void(const std::string&)>& progresso = {});

}  // namespace qv::arquivosfiscais
