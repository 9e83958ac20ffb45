#pragma once
// The local cache of the auxiliary tables: Auxiliares/<TABLE>.XML per table and VERSAO.XML with
// the version of each table as last written. A table is fetched when its version changed on the
// server or its file is missing; its version is recorded only once its file was written whole. The
// large national tables (NCM, CEST, NBS, CNAE) come in slices of rows, as many as their count needs,
// and their files are kept compressed (gzip, which the dataset's loader reads as it is).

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
  // The expected number of NCM rows, in place of the count the server gives with the versions.
  using ContaNCM = std::function<std::int64_t()>;

  TCacheAuxiliares(Progresso progresso, ContaNCM contaNcm = {});

  // Reads the server's version row and fetches what changed. Raises on a server or file error;
  // tables fetched before the error keep their files and recorded versions.
  void Atualiza();

  // The rows of one slice of a large table, in key order: the national tables are keyed by their
  // codes, so slices of key ranges would hold a row or none.
  static constexpr std::int64_t kFatia = 3000;

  // Names of the tables fetched by the last Atualiza, in order.
  const std::vector<std::string>& Atualizadas() const { return atualizadas_; }

 private:
  // A large table from its slices, read already; its file compressed.
  void AtualizaFatiada(const TTabelaAuxiliar& tabela, std::int64_t quantidadeRegistros, std::vector<qv::data::DataSet>& fatias);

  Progresso progresso_;
  ContaNCM contaNcm_;
  std::vector<std::string> atualizadas_;
};

}  // namespace qv::app
