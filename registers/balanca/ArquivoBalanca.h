#pragma once
// The product files of the retail scales: Filizola (CADTXT, SETORTXT) and Toledo (TXITENS for MGV4,
// ITENSMGV for MGV5 in three versions, TXINFO for the extra information of v2 and v3). Every
// file is a table of fixed-position fields; a row whose value does not fit its field (a price, a
// code, a shelf life too large, two products on one item code) is left out of every file of the
// run and listed, so a record never shifts and no scale sells one product at another's price.
// Files are Windows-1252 text with CR LF after every line, written together or not at all.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qv::data {
class DataSet;
}

namespace qv::registers {

// The items of "Tipo Balança", in their order.
enum class TTipoBalanca { Filizola, ToledoMGV4, ToledoMGV5, ToledoMGV5v2, ToledoMGV5v3 };
// The items of "Exportar Por": which value makes the item code.
enum class TExportarPor { CodigoProduto, ReferenciaProduto };

// One row of `cdsprodutobalanca`.
struct TProdutoBalanca {
  std::int64_t CODIGOSETOR = 0;
  std::string NOMESETOR;
  std::string UNIDADE;
  std::int64_t CODIGOPRODUTO = 0;
  std::string REFERENCIA;
  double VALORVENDA = 0;
  std::string NOMEPRODUTO;
  std::string OBSERVACAO;
  std::string RECEITA;
  std::string INGREDIENTES;
  std::int64_t DIASVALIDADE = 0;
};

struct TArquivoBalanca {
  std::string nome;  // "CADTXT.txt", ...
  std::vector<std::string> linhas;  // UTF-8, without line ends
};

struct TProdutoRecusado {
  std::int64_t codigo = 0;
  std::string descricao;
  std::string motivo;
};

struct TExportacaoBalanca {
  std::vector<TArquivoBalanca> arquivos;
  std::vector<TProdutoRecusado> recusados;
};

// The rows of a dataset of the `FiltraProdutoBalanca` columns, in its order.
std::vector<TProdutoBalanca> LeProdutosBalanca(qv::data::DataSet& cds);

// The encoders the layouts share. Z(n): the trimmed text left-padded with "0" (a longer text keeps
// its rightmost n characters); A(n): the trimmed text followed by blanks (a longer text stays
// whole); N(n): the value in centavos, left-padded with "0" (a longer text stays whole).
std::string PreencheEspacos(std::string_view texto, int n);
std::string FormataValorZeros(double valor, int n);
// The six-character item code of a row.
std::string CodigoItemBalanca(const TProdutoBalanca& p, TExportarPor por);

// The generators: one line per row (per row with an observation or ingredients for TXINFO).
std::vector<std::string> GeraArquivoFilizola(const std::vector<TProdutoBalanca>& p, TExportarPor por);
std::vector<std::string> ExportaSetoresFilizola(const std::vector<TProdutoBalanca>& p, TExportarPor por);
std::vector<std::string> GeraArquivoToledoMGV4(const std::vector<TProdutoBalanca>& p, TExportarPor por);
std::vector<std::string> GeraArquivoToledoMGV5(const std::vector<TProdutoBalanca>& p, TExportarPor por);
std::vector<std::string> GeraArquivoToledoMGV5v2(const std::vector<TProdutoBalanca>& p, TExportarPor por);
std::vector<std::string> GeraArquivoToledoMGV6(const std::vector<TProdutoBalanca>& p, TExportarPor por);
std::vector<std::string> GeraArquivoInformacaoExtraToledoMGV5v2v3(const std::vector<TProdutoBalanca>& p,
                                                                   TExportarPor por);

// The files of one scale, from the rows that every one of its layouts can encode.
TExportacaoBalanca GeraExportacaoBalanca(const std::vector<TProdutoBalanca>& produtos, TTipoBalanca tipo,
                                         TExportarPor por);
// The scale's folder under the install root (Arquivos/Balanca/Filizola or .../Toledo).
std::filesystem::path PastaBalanca(TTipoBalanca tipo);
// Writes every file in `pasta`, each under a temporary name first, then renames them all; raises
// AppError with the failed write's text, and the files that were there stay as they were.
void GravaArquivosBalanca(const TExportacaoBalanca& e, const std::filesystem::path& pasta);
// The text of one file as written: Windows-1252, CR LF after every line.
std::string ConteudoArquivoBalanca(const TArquivoBalanca& a);

}  // namespace qv::registers
