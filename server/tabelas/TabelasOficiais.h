#pragma once
// The national tables the fiscal documents name (CFOP, the situation codes of ICMS, IPI, PIS and
// COFINS, NCM, CEST, NBS, CNAE, the natures of revenue, the Central Bank's countries, the SPED's
// adjustment codes, ANP's products, and the small tables of the NF-e and CT-e layouts), loaded from
// their official files. A file is read and checked whole before anything is written: a fault refuses
// it, naming its line. A load then runs in one transaction of the schema owner
// (sigilo.carrega_tabela_oficial): a code already in the table keeps its row and key and takes the
// file's wording, a new one is added, a code the file no longer has leaves force (it stays on the
// documents that carry it and pickers stop offering it), and the table's version moves on, so every
// workstation fetches it again at its next start.
//
// Files taken: a `;`-separated text with a header line, in the shape of the tables the program ships
// (data/: `cfop;descricao`, `tributo;cst;descricao;uso`, ...), the SPED's table files in their
// published layout (one record a line, fields between `|`, the validity's start and end dates last)
// for the SPED's tables, and ANP's product table as a `;`-separated text of its code and description.
// UTF-8 or Windows-1252.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qvserver {

class Database;

namespace tabelas {

// A file refused whole: `linha` is the line (from 1) where its fault is, 0 for the file as a whole.
class ArquivoRecusado : public std::runtime_error {
 public:
  ArquivoRecusado(std::size_t linha, const std::string& motivo);
  std::size_t linha;
};

// A table as the window lists it and the command takes it.
struct Tabela {
  std::string_view nome;       // "CFOP"
  std::string_view descricao;  // what the window shows
  std::string_view formatos;   // the files it takes, in the user's words
  std::string_view arquivo;    // the program's own copy under data/ (empty: none ships)
  std::string_view carga;      // what a load does to the table and when the workstations take it, in the user's words
};
std::span<const Tabela> Tabelas();
const Tabela* BuscaTabela(std::string_view nome);

enum class Origem { Programa, Comando, Janela };

// A file read whole and checked: what the load writes.
struct Lida {
  std::string tabela;
  std::string arquivo;
  std::string digest;        // SHA-256 of the file's bytes
  std::size_t registros = 0;  // its records (the header apart)
  std::string alvos;         // the JSON of the targets and their rows
};

// The largest official table file read: NCM's, the largest, is 3 MB; the reading holds some sixty times a
// file's bytes, so the bound keeps it near a GiB.
inline constexpr std::size_t kTabelaMaxima = 16u << 20;

// Throws ArquivoRecusado (the file, one past kTabelaMaxima among them) or std::invalid_argument (a table it
// does not know).
Lida Le(std::string_view tabela, std::string_view nomeArquivo, std::string_view conteudo);

struct Contagem {
  std::string alvo;  // the table written
  std::int64_t incluidas = 0, alteradas = 0, retiradas = 0;
};
struct Resultado {
  bool feita = false;  // false: the program's copy was loaded before (nothing done)
  std::vector<Contagem> alvos;
};

// Where a load writes in place of the program's tables (a test's copies of them, the versions'
// tables and the register of loads among them): table -> table.
using Redirecao = std::map<std::string, std::string, std::less<>>;

// Raises StatementError with the schema's Portuguese text when the database refuses the load (one
// that would take out of force more than half of a table's codes).
Resultado Carrega(Database& dono, const Lida& lida, Origem origem, std::int64_t usuario = 0, std::int64_t empresa = 0,
                  const Redirecao& para = {});

// The program's own copy of each table that ships one, where its content was not loaded yet and no
// installation loaded that table itself: the server's start runs it after its migrations. Answers the
// tables loaded now.
std::vector<std::string> CarregaDoPrograma(Database& dono);

// The command `quorvane-server --config FILE carrega-tabela TABELA ARQUIVO`: loads the official file
// at `caminho` into the national table `tabela` on the database as its migrations left it, saying on
// `saida` what it changed, or on `erro` why the file was refused (nothing changed then). Answers the
// process's exit code: 0 loaded, 1 refused, 2 a table or file it cannot take.
int ComandoCarregaTabela(Database& dono, const std::string& tabela, const std::string& caminho, std::ostream& saida,
                         std::ostream& erro);

// What the operator is told of the rates of the IBS and the CBS (the national rows of ALIQUOTAIBSCBS):
// each tax without a rate for today, or, from October on, for the first day of next year, with the act
// its row awaits where the table names one and where to load it. The server's start writes them to its
// log and Tabelas Oficiais shows them; a note of such a day is refused naming the same act. Empty when
// every rate is there. `dia` ("AAAA-MM-DD", empty: today) and `para` (the rates' table elsewhere) for
// tests.
std::vector<std::string> AliquotasQueFaltam(Database& dono, const std::string& dia = {}, const Redirecao& para = {});

// The program's own copy of `arquivo` ("cfop.csv"), compiled into the server; empty when none.
std::string_view Embutida(std::string_view arquivo);

}  // namespace tabelas
}  // namespace qvserver
