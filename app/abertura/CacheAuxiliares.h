#pragma once
// The local cache of the auxiliary tables: Auxiliares/<TABLE>.XML per table and VERSAO.XML with
// the version of each table as last written. A table is fetched when its version changed on the
// server or its file is missing; its version is recorded only once its file was written whole.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::data {
class DataSet;
}

namespace qv::app {

// One cached table: the version column (also the file stem), its domain class, the text shown.
struct TTabelaAuxiliar {
  std::string_view Nome;
  std::string_view Classe;
  std::string_view Descricao;
};
// The tables fetched at the opening (CFOP is not among them: its picker loads it).
const std::vector<TTabelaAuxiliar>& CatalogoAuxiliares();
const TTabelaAuxiliar* TabelaAuxiliar(std::string_view nome);

class TCacheAuxiliares {
 public:
  // `avanco` whole points for the bar (0: none) and a text (empty: keep the current one).
  using Progresso = std::function<void(int avanco, const std::string& texto)>;
  // The expected number of NCM rows (the query catalogue's NCM count).
  using ContaNCM = std::function<std::int64_t()>;

  TCacheAuxiliares(Progresso progresso, ContaNCM contaNcm = {});

  // Reads the server's version row and fetches what changed. Raises on a server or file error;
  // tables fetched before the error keep their files and recorded versions.
  void Atualiza();

  // Key slices of the NCM fetch: codes J to J + 2999.
  static constexpr std::int64_t kFatiaNCM = 3000;

  // Names of the tables fetched by the last Atualiza, in order.
  const std::vector<std::string>& Atualizadas() const { return atualizadas_; }

 private:
  // `lida`: the table's rows when they were read already (then only written).
  void AtualizaTabela(const TTabelaAuxiliar& tabela, std::int64_t quantidadeRegistros, qv::data::DataSet* lida);
  static std::int64_t ContaNCMServidor();

  Progresso progresso_;
  ContaNCM contaNcm_;
  std::vector<std::string> atualizadas_;
};

}  // namespace qv::app
