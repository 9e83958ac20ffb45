#pragma once
// TDAOConexao: the one gate of the program's SQL to the application server. Reads are poured into
// datasets (by field position) or into any IDestinoSQL; writes go at once or into the calling
// thread's batch, which ComiteWeb sends as one server transaction.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/base/Tipos.h"
#include "core/net/DestinoSQL.h"
#include "platform/data/DataSet.h"

namespace qv::core {

// What a delete stopped by a foreign key says: the row is in use by another.
inline constexpr std::string_view kRegistroJaUtilizado = "Registro já utilizado, não é possível excluir esse registro";

class TControleServidorAntigo;
struct RespostaSQL;

// Where a read goes: a dataset (memory table), a record or list, or nowhere (writes).
class DestinoSQL {
 public:
  DestinoSQL() = default;
  DestinoSQL(std::nullptr_t) {}
  DestinoSQL(qv::data::DataSet& ds) : dataset_(&ds) {}
  DestinoSQL(qv::data::DataSet* ds) : dataset_(ds) {}
  DestinoSQL(IDestinoSQL& d) : destino_(&d) {}
  DestinoSQL(IDestinoSQL* d) : destino_(d) {}
  qv::data::DataSet* Dados() const { return dataset_; }
  IDestinoSQL* Destino() const { return destino_; }
  bool Vazio() const { return !dataset_ && !destino_; }

 private:
  qv::data::DataSet* dataset_ = nullptr;
  IDestinoSQL* destino_ = nullptr;
};

class TDAOConexao {
 public:
  // The server link defaults to one over the registered session's server; tests may hand one in.
  TDAOConexao();
  explicit TDAOConexao(std::unique_ptr<TControleServidorAntigo> servidor);
  ~TDAOConexao();
  TDAOConexao(const TDAOConexao&) = delete;
  TDAOConexao& operator=(const TDAOConexao&) = delete;

  // The program's one instance, created by the program entry; nullptr before that.
  static TDAOConexao* Instancia();
  static void SetInstancia(TDAOConexao* dao);

  // The single gate. Writes (pExecute) join the calling thread's batch or are sent at once; reads
  // are queued while the read batch is open, otherwise sent and poured into the target.
  // An unreachable server raises "Erro ao acessar Servidor"; any other failure is written to the SQL
  // error log and raises what the server said was refused (its text, in Portuguese), with pClasse
  // as detail; "Erro ao acessar Banco de Dados" only when the server named nothing.
  bool SQLOpenExecute(const std::string& pSQL, bool pExecute, DestinoSQL pObjectDestino, std::string_view pClasse);
  bool SQLOpenExecute(const std::string& pSQL, DestinoSQL pObjectDestino, std::string_view pClasse);
  bool InsertBD(const std::string& pSQL, std::string_view pClasse);
  bool UpdateBD(const std::string& pSQL, std::string_view pClasse);
  bool DeleteBD(const std::string& pSQL, std::string_view pClasse);
  bool SelectGrid(const std::string& pSQL, qv::data::DataSet& pGrid, std::string_view pClasse);

  // Asks the server a named action answered as reads (no statement of the program's: before a
  // login the server runs none) and pours answer i into target i, by field position. Failures raise
  // as the reads' do.
  void Acao(const std::string& recurso, const std::string& corpo, const std::vector<DestinoSQL>& destinos,
            std::string_view pClasse);

  // Runs a key statement ("select nextval('seq')") at once, outside both batches; the first column
  // of the first row as an integer.
  Variant GetGenerator(const std::string& pSQL, std::string_view pClasse);

  // ---- the calling thread's write batch ----
  void AbreTransacaoWeb();
  bool EmTransacao() const;
  // Sends the batch as one request under the module name and drops it. True with no batch. On
  // failure the batch is dropped too, the (translated) error is shown as TmErro and AbortoAvisado (a
  // SilentAbort carrying what was shown) is thrown, so the caller's RollbackWeb does nothing.
  bool ComiteWeb(std::string_view classe);
  void RollbackWeb();
  // Work that must wait for the calling thread's batch to be committed (deleting a stored file whose
  // row the batch deletes); a rollback or a failed commit drops it. Without an open batch it runs at
  // once. Its own failure is logged, never raised.
  void AposComite(std::function<void()> acao);
  // A read of what the calling thread's batch writes (a number a trigger gave, the row as stored),
  // sent in the batch's own request after its writes, as a chain, and poured into `destino` once the
  // batch is committed: a save reads back what it wrote at no request of its own. Without an open
  // batch it is read at once. A rollback or a failed commit drops it unread.
  void ConsultaAposComite(const std::string& sql, DestinoSQL destino, std::string_view classe);
  // The same read naming reserved keys of the batch: `partes` joined by `chaves`, each bound as the
  // batch's writes bind it.
  void ConsultaAposComiteComChaves(const std::vector<std::string>& partes, const std::vector<std::uint64_t>& chaves,
                                   DestinoSQL destino, std::string_view classe);
  // ---- a list read again after a save ----
  // Runs `faz` and answers the text of every read it asked, in order: a window's search, asked
  // again after its saves.
  std::vector<std::string> GravaLeituras(const std::function<void()>& faz);
  // The same without reading: the reads `faz` asks are answered with nothing (their targets stay
  // empty) and only their texts are kept, for a save to carry (ReleAposComites): a list behind a
  // form being filled, which no one sees before the save that refreshes it.
  std::vector<std::string> LembraLeituras(const std::function<void()>& faz);
  // Inside the calling thread's write batch: `sqls` read after the batch's writes, in its own request
  // (as ConsultaAposComite); each answer waits for the calling thread's next read of the same text,
  // which takes it (once) instead of a request, until EsqueceReleituras. A save and the list it
  // refreshes go as one request while the list's own code reads as it always did. Without an open
  // batch nothing is kept: those reads go to the server as ever.
  void ReleAposComite(const std::vector<std::string>& sqls, std::string_view classe);
  // During `faz`, every write batch the calling thread commits also reads `sqls` after its writes,
  // in its own request (as ReleAposComite): a save path the window does not see into (a dialog's).
  void ReleAposComites(const std::vector<std::string>& sqls, std::string_view classe,
                       const std::function<void()>& faz);
  // Answers kept by ReleAposComite and not taken are dropped (none outlives the save it came with).
  void EsqueceReleituras();
  // Inside the calling thread's write batch: the reads the user's next action asks of the document
  // the batch writes (an order just saved, billed next) go after the batch's writes, in its own
  // request. `faz(k)` asks them (texts only, as LembraLeituras, those it asks ahead included) for the
  // document's key k: `codigo` when it has one, else the batch's reserved key `chave`, bound as the
  // writes bind it. Each answer waits for the same read's asking in a later action, inside
  // TomaGuardadas, which takes it (once) instead of a request; this session's next write drops it.
  // The save that acts on them carries the state they showed, for the server to refuse a change
  // made meanwhile by another workstation. Without an open batch nothing is read.
  void LeParaAcaoSeguinte(std::int64_t codigo, std::uint64_t chave, const std::function<void(std::int64_t)>& faz,
                          std::string_view classe);
  // Runs `faz`, whose reads may take what an earlier action's save kept for them (LeParaAcaoSeguinte):
  // an action whose save guards what it read. Any other read goes to the server.
  static void TomaGuardadas(const std::function<void()>& faz);
  // While `faz` runs on the calling thread, each row a read pours into `ds` is handed to `chegou` as
  // soon as it is read and typed for the dataset, while the server still sends the rest: a report
  // lays out its first page from its first rows. The dataset still takes the whole answer after its
  // last row, as ever. An empty row tells that the answer starts again from its first row (the call
  // sent again after a cut). `chegou` runs inside the transfer: it must not throw, nor read from the
  // server.
  static void AoChegar(const qv::data::DataSet& ds, std::function<void(const std::vector<Variant>&)> chegou,
                       const std::function<void()>& faz);
  // Reads asked ahead of their use: inside the calling thread's open read batch, every read `faz`
  // asks goes with the batch, and its answer waits, as a save's list read again waits
  // (ReleAposComite), for the same read's next asking within this action, which takes it (once)
  // instead of a request. A window opens in one request: its lists and the first search it runs
  // once shown. `faz` only reads, through the reads' gate, and sees no answer (its targets receive
  // nothing, an error it raises meanwhile is dropped): the real reading follows. Without an open read
  // batch of this thread `faz` does not run.
  void LeAntes(const std::function<void()>& faz);
  // Whether the calling thread's reads are being asked ahead now (inside LeAntes).
  static bool LendoAntes();
  // Statements waiting in the calling thread's batch (for tests and diagnostics).
  std::size_t TamanhoTransacaoWeb() const;

  // ---- keys the server draws for a batch ----
  // A key of `tabela` for a write of the calling thread's batch: the server draws it inside the
  // batch's own request (a key step at the head of its chain) and the writes bind it as a parameter;
  // `recebe` takes it once the batch is committed (never after a rollback or a failed commit). Answers
  // the key's handle; 0 without an open batch.
  std::uint64_t ReservaChave(const std::string& tabela, std::function<void(std::int64_t)> recebe);
  // One more taker of a reserved key (an item's link to its document's key); a key already drawn is
  // handed at once.
  void RecebeTambem(std::uint64_t chave, std::function<void(std::int64_t)> recebe);
  // A write of the batch whose text is `partes` joined by the reserved keys `chaves`
  // (partes.size() == chaves.size() + 1).
  void ExecutaComChaves(const std::vector<std::string>& partes, const std::vector<std::uint64_t>& chaves,
                        std::string_view classe);
  // A key the database gives the row an INSERT of the calling thread's batch writes (its column's
  // default): the INSERT answers it (`RETURNING coluna`) in the batch's own request, later writes of
  // the batch bind it as they bind a reserved key, and `recebe` takes it once the batch is committed.
  // Answers the key's handle, for ExecutaDevolvendo; 0 without an open batch.
  std::uint64_t ReservaChaveDoBanco(const std::string& coluna, std::function<void(std::int64_t)> recebe);
  // As ExecutaComChaves, for an INSERT whose one row answers the keys `devolvidas` (handles of
  // ReservaChaveDoBanco), each in its column.
  void ExecutaDevolvendo(const std::vector<std::string>& partes, const std::vector<std::uint64_t>& chaves,
                         const std::vector<std::uint64_t>& devolvidas, std::string_view classe);
  // A reserved key whose value is needed before the commit: every key of the batch not drawn yet is
  // drawn now, in a request of its own, and handed to its `recebe` at once (the writes then carry it
  // as a number, one of the session's network's keys). nullopt for a handle the batch does not hold.
  std::optional<std::int64_t> ChaveReservada(std::uint64_t chave, std::string_view classe);
  // n keys of `tabela` drawn now by the server's key step, in a request of their own: keys of this
  // session's network, which its later writes carry.
  std::vector<std::int64_t> TiraChaves(const std::string& tabela, int n, std::string_view classe);
  // The same into `chaves`: at once or, inside the calling thread's read batch, when the batch is
  // answered, every table's keys of the batch drawn in one request of key steps.
  void TiraChaves(const std::string& tabela, int n, std::vector<std::int64_t>& chaves, std::string_view classe);

  // ---- the session's read batch (GUI thread) ----
  bool AbreTransacaoConsulta();
  bool EmTransacaoConsulta() const;
  // Sends every queued select in one request and pours answer i into target i. The batch is always
  // closed; a failure is raised afterwards.
  bool CommitTransacaoConsulta();

  // ---- versions of the settings a session keeps ----
  // A setting the session reads again and again (the company configuration) is kept once read, with
  // its version: a statement of one value that changes whenever the setting does. Every read request
  // carries the statements of the versions followed, so any answer tells whether what is kept still
  // holds, at no round trip of its own. A version counts as known (VersaoConhecida) only when it came
  // within the current action (NovaAcao) and after this session's last write: another workstation's
  // change is then seen by this one's next action, and this session's own change at its next read.
  // A setting kept whole for the session (the company configuration) is held against the version
  // last learned (VersaoGuardada) instead.
  void AcompanhaVersao(const std::string& nome, const std::string& sql);
  // The version's value learned within the current action; empty optional when none came yet.
  std::optional<std::string> VersaoConhecida(const std::string& nome) const;
  // The version's value last learned, in this action or an earlier one, and not made old by this
  // session's writes since: what a setting kept for the session is checked against before its first
  // read request of an action, so that an action whose only read is the setting sends none. Another
  // workstation's change is then seen once any answer of this session has brought it.
  std::optional<std::string> VersaoGuardada(const std::string& nome) const;
  // A followed value read as a version is: known within the action, or learned by a request of the
  // versions alone (one round trip, after which every read request of the action brings it).
  std::string ValorAcompanhado(const std::string& nome, const std::string& sql, std::string_view classe);
  // The same for a value only the server's own migrations change (the auxiliary tables' version):
  // the value last learned (VersaoGuardada) stands without a request of its own.
  std::string ValorGuardado(const std::string& nome, const std::string& sql, std::string_view classe);
  // A user's new action starts (a window opened, a button pressed): versions known before it are old.
  static void NovaAcao();
  // The current action's number (what other per-action memories compare with).
  static std::uint64_t Acao();

  // ---- known server errors ----
  // A server error whose text holds `trecho` (or whose SQLSTATE equals it) is shown as `mensagem`.
  static void RegistraTraducaoErro(std::string trecho, std::string mensagem);
  // The user message for a server error text and SQLSTATE; empty when none is known.
  static std::string TraduzErro(std::string_view erro, std::string_view sqlstate, std::string_view classe);

  // ---- secrets ----
  // The secret columns (lower case) of a physical table, as the registered mapping knows them. The
  // record layer, above this one, installs its look-up when a mapping is registered.
  using ColunasSigilosasFn = const std::vector<std::string>& (*)(std::string_view tabela);
  static void SetColunasSigilosas(ColunasSigilosasFn consulta);
  // A statement that carries or names a secret: it is logged as "[comando sigiloso]" and sent
  // flagged `sigilo`. Secret by the mapping when it names a mapped table and one of that table's
  // secret columns, or inserts into such a table without a column list; by name patterns (passwords,
  // hashes, tokens, CSC) for any table, so tables the mapping does not know are still covered.
  static bool ComandoSigiloso(std::string_view sql);

  // ---- shared datasets ----
  qv::data::DataSet cdsEmpresa;    // the logged company's row
  qv::data::DataSet& dsEmpresa = cdsEmpresa;  // reports bind to it under this name
  qv::data::DataSet cdsPermissao;  // the logged user's permission rows
  qv::data::DataSet cdsServidor;   // the server list
  // Fills cdsServidor from a server-list answer ({"data":[...]} or {"items":[...]}); false when
  // the text is not such a list (the dataset is then left as it was).
  bool CarregaServidores(std::string_view resposta);
  // Asks the session's server for the list (`servidor_aplicacao`); a good answer fills cdsServidor
  // and replaces the cached copy, anything else falls back to the cache. False when neither gave a list.
  bool AtualizaServidores();

  // Field accessors some windows use (cdsEmpresaCNPJ and the like).
  qv::data::Field& cdsEmpresaCampo(std::string_view nome) { return cdsEmpresa.FieldByName(nome); }
  // A field of the logged company as text; empty without a company row or without such a field.
  std::string CampoEmpresa(std::string_view nome) const;

  void ExibirBalao(const std::string& Mensagem, const std::string& Path = {});

  TControleServidorAntigo& Servidor();

 private:
  struct LigadoDoLote {
    std::vector<std::string> partes;
    std::vector<std::uint64_t> chaves;
  };
  struct ConsultaPendente {
    std::string sql;
    std::string classe;
    DestinoSQL destino;
    LigadoDoLote ligado;  // a read-back naming reserved keys: its text is partes joined by them
    bool antes = false;   // asked ahead (LeAntes): it only spares a later request
  };
  void Envia(const std::vector<std::string>& sqls, std::string_view classe);
  // `larguraMinima` and `prepara` go to the caller's last statement's rows, as the server link takes them.
  std::vector<RespostaSQL> Consulta(const std::vector<std::string>& sqls, std::string_view classe,
                                    std::size_t larguraMinima = 0, const PreparaLinha& prepara = {});
  void Despeja(RespostaSQL&& resposta, const DestinoSQL& destino);
  // "Parou na etapa 3 de 25 (inclusão em nfe_item); nada foi gravado.": the step of a refused save.
  static std::string PassoDoLote(const std::vector<std::string>& lote, std::size_t indice);
  [[noreturn]] void ErroAcesso(const std::exception& e, const std::string& sql, std::string_view classe);

  std::unique_ptr<TControleServidorAntigo> servidor_;
  mutable std::mutex mutexServidor_;
  mutable std::mutex mutexTransacoes_;
  std::map<std::thread::id, std::vector<std::string>> transacoes_;
  std::map<std::thread::id, std::vector<std::function<void()>>> aposComite_;
  std::map<std::thread::id, std::vector<ConsultaPendente>> leiturasComite_;
  struct ChaveDoLote {
    std::string tabela;
    std::vector<std::function<void(std::int64_t)>> recebe;
    std::optional<std::int64_t> valor;
    // A key the database gives: the column of the INSERT's answer, and that INSERT's place in the batch.
    std::string coluna;
    std::optional<std::size_t> passo;
  };
  // A key of the calling thread's batch kept under a new handle; 0 without an open batch.
  std::uint64_t GuardaChave(ChaveDoLote c, std::function<void(std::int64_t)> recebe);
  // The batch's reserved keys by handle, and its writes that bind them by their place in the batch.
  std::map<std::thread::id, std::map<std::uint64_t, ChaveDoLote>> chavesLote_;
  std::map<std::thread::id, std::map<std::size_t, LigadoDoLote>> ligadosLote_;
  // Keys of several tables drawn in one request: answer i holds quantas[i].second keys.
  std::vector<std::vector<std::int64_t>> TiraChavesDe(const std::vector<std::pair<std::string, int>>& quantas,
                                                      std::string_view classe);
  mutable std::mutex mutexConsulta_;
  bool emTransacaoConsulta_ = false;
  std::thread::id donoConsulta_;
  std::vector<ConsultaPendente> consultas_;
  struct ChavesPendentes {
    std::string tabela;
    int quantas = 0;
    std::vector<std::int64_t>* destino = nullptr;
    std::string classe;
  };
  std::vector<ChavesPendentes> chavesConsulta_;
  struct Versao {
    std::string sql;
    std::optional<std::string> valor;
    std::uint64_t acao = 0;
  };
  mutable std::mutex mutexVersoes_;
  std::map<std::string, Versao> versoes_;
};

}  // namespace qv::core
