#pragma once
// TControleServidorAntigo: the client side of the statement resource `antigoservidor`
// (`consulta` and `executa`). Bodies are written by the JSON library, so every statement reaches
// the server exactly as it was composed.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <string>
#include <vector>

#include "core/net/ControleBase.h"
#include "core/net/DestinoSQL.h"
#include "core/net/ServicoBase.h"

namespace qv::core {

// One answer of `consulta`: its columns and rows, values by position.
struct RespostaSQL {
  std::vector<ColunaSQL> colunas;
  std::vector<std::vector<qv::data::Variant>> linhas;
  // Every row went through consulta's `preparaUltima` as it arrived.
  bool preparadas = false;
};

struct ComandoSQL {
  std::string sql;
  bool sigilo = false;  // writes a password or token: no layer may log it
};

// A statement of a chain: `nome` names its answer for the statements after it; `parametros` are
// what its $1, $2, ... take from earlier answers ("nome.coluna": that column of the named
// statement's one row; "nome[n].coluna": of its n-th row, from 1; "nome[].coluna": the column of all
// its rows, as an array). Values travel as parameters, never as text of a statement.
// With `quantasChaves` > 0 the step is a key step in place of a statement: that many keys of
// `tabelaChaves`, drawn by the server itself and answered, in order, as rows of one column `chave`.
struct ComandoCadeia {
  std::string sql;
  bool sigilo = false;
  std::string nome;
  std::vector<std::string> parametros;
  std::string tabelaChaves;
  int quantasChaves = 0;
};

// The answer of a chain: one result per statement (a write's RETURNING rows, or none) and the
// affected rows of each.
struct RespostaCadeia {
  std::vector<RespostaSQL> resultados;
  std::vector<std::int64_t> afetadas;
};

// A failed statement call. Transport failures carry the failure kind; server refusals the HTTP
// status with the server's text, SQLSTATE and the index of the failing statement.
class ErroServidor : public std::runtime_error {
 public:
  enum class Tipo { Inacessivel, Transporte, Servidor, RespostaInvalida };
  ErroServidor(Tipo tipo, std::string texto, long status = 0, std::string sqlstate = {}, int indice = -1,
               bool proprio = false)
      : std::runtime_error(texto),
        tipo_(tipo),
        status_(status),
        sqlstate_(std::move(sqlstate)),
        indice_(indice),
        proprio_(proprio) {}
  Tipo tipo() const { return tipo_; }
  long status() const { return status_; }
  const std::string& sqlstate() const { return sqlstate_; }
  int indice() const { return indice_; }
  // The refusal's text is the schema's own (a trigger's), which names its cause: shown as it is,
  // never replaced by the general text of its SQLSTATE.
  bool proprio() const { return proprio_; }

 private:
  Tipo tipo_;
  long status_;
  std::string sqlstate_;
  int indice_;
  bool proprio_;
};

class TServicoServidorAntigo : public TServicoBase {
 public:
  using TServicoBase::TServicoBase;
  // `aoReceber`: the answer's pieces as they arrive.
  TRESTResponse consulta(const std::string& corpo, std::function<bool(std::string_view, std::size_t)> aoReceber = {});
  TRESTResponse executa(const std::string& corpo);
  // A named action of the server (no statement: the server composes its own), answered as a read.
  TRESTResponse acao(const std::string& recurso, const std::string& corpo);
  TRESTResponse cadeia(const std::string& corpo);
};

class TControleServidorAntigo : public TControleBase<TServicoServidorAntigo> {
 public:
  // Runs the selects in one request; answer i belongs to statement i. Throws ErroServidor.
  // `larguraMinima`: the room each row is made for (the width of the dataset the rows go to; 0 the
  // answer's own). `preparaUltima`, when given, takes each row of the last statement's answer as it is
  // read (an answer read whole at the end, of another form, comes unprepared).
  std::vector<RespostaSQL> consulta(const std::vector<std::string>& sqls, std::size_t larguraMinima = 0,
                                    const PreparaLinha& preparaUltima = {});
  // Runs the statements as one server transaction under the module name. Throws ErroServidor.
  void executa(const std::vector<ComandoSQL>& comandos, std::int64_t empresa, std::int64_t maquina,
               std::int64_t usuario, const std::string& modulo);

  // A named action whose answer is a read's (`acesso/auxiliares`): its `esperadas` answers, as
  // `consulta`'s. Throws ErroServidor.
  std::vector<RespostaSQL> acao(const std::string& recurso, const std::string& corpo, std::size_t esperadas);
  // Runs a chain: the statements as one server transaction under the module name, later ones bound
  // to earlier answers. Throws ErroServidor (its indice: the statement that failed).
  RespostaCadeia cadeia(const std::vector<ComandoCadeia>& comandos, std::int64_t empresa, std::int64_t maquina,
                        std::int64_t usuario, const std::string& modulo);

  // Statements this process has sent to the server (reads, writes and chains' steps alike): what the
  // road's measures read around an action, so a statement added to a chain shows even when the
  // action's requests stay as they were.
  static std::uint64_t ComandosEnviados();

  // The JSON bodies and the answer reader, apart for tests.
  static std::string CorpoConsulta(const std::vector<std::string>& sqls);
  static std::string CorpoExecuta(const std::vector<ComandoSQL>& comandos, std::int64_t empresa,
                                  std::int64_t maquina, std::int64_t usuario, const std::string& modulo);
  static std::string CorpoCadeia(const std::vector<ComandoCadeia>& comandos, std::int64_t empresa,
                                 std::int64_t maquina, std::int64_t usuario, const std::string& modulo);
  // `afetadas`, when given, takes a chain's affected rows (an answer without them is invalid then).
  static std::vector<RespostaSQL> LeResposta(const std::string& corpo, std::size_t esperadas,
                                             std::vector<std::int64_t>* afetadas = nullptr);
  // The same body read as an answer arriving in pieces of `parte` bytes is read (as consulta does);
  // `aoChegar` says whether that reading took it all, without the whole body's.
  static std::vector<RespostaSQL> LeRespostaEmPartes(const std::string& corpo, std::size_t esperadas,
                                                     std::size_t parte, bool* aoChegar = nullptr);
  // Throws the ErroServidor that a failed response stands for; returns when it succeeded.
  static void VerificaResposta(const TRESTResponse& r);
};

}  // namespace qv::core
