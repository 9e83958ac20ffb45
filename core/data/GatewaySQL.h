#pragma once
// IGatewaySQL: the few server operations the record layer uses. By default they go to the
// program's TDAOConexao; tests install a recording gateway to see the statements in order.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Tipos.h"
#include "core/net/DAOConexao.h"

namespace qv::core {

class IGatewaySQL {
 public:
  virtual ~IGatewaySQL() = default;
  // A write: joins the calling thread's batch, or is sent at once.
  virtual void Executa(const std::string& sql, std::string_view classe) = 0;
  // A read poured into the target (queued while the read batch is open).
  virtual void Consulta(const std::string& sql, DestinoSQL destino, std::string_view classe) = 0;
  // A read sent at once, whatever batch is open; used for key statements and the record lock.
  virtual Variant ValorImediato(const std::string& sql, std::string_view classe) = 0;
  virtual void AbreTransacaoWeb() = 0;
  virtual bool EmTransacao() const = 0;
  virtual bool ComiteWeb(std::string_view classe) = 0;
  virtual void RollbackWeb() = 0;
  virtual bool EmTransacaoConsulta() const = 0;
  // Statements waiting in the calling thread's batch.
  virtual std::size_t TamanhoTransacaoWeb() const = 0;
  // A setting's single value an action may ask for again and again (the last stock closing, the main
  // stock place), `sql` a read of one value: the program's gate sends it with every read request, as
  // the kept settings' versions go, so within an action it is read once and costs no request of its
  // own once any other read came first. Text as the server writes it; empty for none. By default,
  // read at once.
  // A read of what the calling thread's batch writes, sent in the batch's own request after its
  // writes and poured into the target once the batch is committed (TDAOConexao::ConsultaAposComite).
  // By default, read at once.
  virtual void ConsultaAposComite(const std::string& sql, DestinoSQL destino, std::string_view classe) {
    Consulta(sql, destino, classe);
  }
  virtual std::string ValorDaAcao(const std::string& nome, const std::string& sql, std::string_view classe);
  // A followed value only the server's own migrations change, kept for the session while the answers'
  // versions say it holds (TDAOConexao::ValorGuardado). By default, as ValorDaAcao.
  virtual std::string ValorDaSessao(const std::string& nome, const std::string& sql, std::string_view classe) {
    return ValorDaAcao(nome, sql, classe);
  }
  // A list read again after a save, in the save's own request (TDAOConexao::GravaLeituras,
  // ReleAposComite, ReleAposComites, EsqueceReleituras). By default nothing is recorded or kept: every read goes as it
  // comes.
  virtual std::vector<std::string> GravaLeituras(const std::function<void()>& faz) {
    faz();
    return {};
  }
  // Reads kept unread for a save to carry (TDAOConexao::LembraLeituras). By default they are read.
  virtual std::vector<std::string> LembraLeituras(const std::function<void()>& faz) { return GravaLeituras(faz); }
  virtual void ReleAposComite(const std::vector<std::string>& /*sqls*/, std::string_view /*classe*/) {}
  virtual void ReleAposComites(const std::vector<std::string>& /*sqls*/, std::string_view /*classe*/,
                               const std::function<void()>& faz) {
    faz();
  }
  virtual void EsqueceReleituras() {}
  // Reads asked ahead of their use, in the open read batch (TDAOConexao::LeAntes). By default nothing
  // is kept: `faz` does not run and every read goes as it comes.
  virtual void LeAntes(const std::function<void()>& /*faz*/) {}
  // Reads of the next action on a document the batch writes, in the batch's own request
  // (TDAOConexao::LeParaAcaoSeguinte). By default nothing is kept: `faz` does not run and the next
  // action reads as it comes.
  virtual void LeParaAcaoSeguinte(std::int64_t /*codigo*/, std::uint64_t /*chave*/,
                                  const std::function<void(std::int64_t)>& /*faz*/, std::string_view /*classe*/) {}
  // Runs `faz`, whose reads may take what an earlier action's save kept (TDAOConexao::TomaGuardadas).
  virtual void TomaGuardadas(const std::function<void()>& faz) { faz(); }
  // Whether the reads asked now are asked ahead (inside LeAntes): their targets receive nothing.
  virtual bool LendoAntes() const { return false; }
  // A read-back naming reserved keys: `partes` joined by `chaves`. By default the keys are written as
  // their numbers and the text goes to ConsultaAposComite.
  virtual void ConsultaAposComiteComChaves(const std::vector<std::string>& partes,
                                           const std::vector<std::uint64_t>& chaves, DestinoSQL destino,
                                           std::string_view classe);

  // Keys the server draws (TDAOConexao::ReservaChave and the rest): a key of `tabela` reserved for a
  // write of the calling thread's batch, drawn inside the batch's own request and handed to `recebe`
  // once committed; 0 without an open batch. By default drawn at once by TiraChaves.
  virtual std::uint64_t ReservaChave(const std::string& tabela, std::function<void(std::int64_t)> recebe);
  // One more taker of a reserved key; a key already drawn is handed at once.
  virtual void RecebeTambem(std::uint64_t chave, std::function<void(std::int64_t)> recebe);
  // A write whose text is `partes` joined by the reserved keys `chaves`. By default the keys are
  // written as their numbers and the text goes to Executa.
  virtual void ExecutaComChaves(const std::vector<std::string>& partes, const std::vector<std::uint64_t>& chaves,
                                std::string_view classe);
  // A key the database gives the row an INSERT of the batch writes (TDAOConexao::ReservaChaveDoBanco):
  // that INSERT answers it in the batch's own request and `recebe` takes it once committed. By default
  // 0: the gateway cannot, and the key stays the database's to know.
  virtual std::uint64_t ReservaChaveDoBanco(const std::string& /*coluna*/, std::function<void(std::int64_t)> /*recebe*/) {
    return 0;
  }
  // The INSERT that answers the keys `devolvidas` (its text ends in their RETURNING). By default as
  // ExecutaComChaves.
  virtual void ExecutaDevolvendo(const std::vector<std::string>& partes, const std::vector<std::uint64_t>& chaves,
                                 const std::vector<std::uint64_t>& /*devolvidas*/, std::string_view classe) {
    ExecutaComChaves(partes, chaves, classe);
  }
  // A reserved key's value before the commit (drawn now when it was not yet); nullopt for an unknown handle.
  virtual std::optional<std::int64_t> ChaveReservada(std::uint64_t chave, std::string_view classe);
  // n keys of `tabela` drawn now by the server's key step. By default n zeros.
  virtual std::vector<std::int64_t> TiraChaves(const std::string& tabela, int n, std::string_view classe);
  // The same into `chaves`, inside the read batch when the batch is answered. By default at once.
  virtual void TiraChaves(const std::string& tabela, int n, std::vector<std::int64_t>& chaves, std::string_view classe) {
    chaves = TiraChaves(tabela, n, classe);
  }

 private:
  std::map<std::uint64_t, std::int64_t> chavesTiradas_;
};

// The installed gateway; without one, the program's TDAOConexao.
IGatewaySQL& GatewaySQL();
// Not owned; nullptr goes back to the TDAOConexao.
void SetGatewaySQL(IGatewaySQL* gateway);

// A window's list search that a save refreshes in its own request: Pesquisa runs the search and
// remembers its reads; a save run by Grava asks them again after its writes, in each batch it
// commits, and the Pesquisa that follows takes those answers instead of a request. What the list
// shows is the search's own, read after the save; answers not taken are dropped.
class TPesquisaRelida {
 public:
  bool Pesquisa(const std::function<bool()>& pesquisa);
  void Grava(const std::function<void()>& grava, std::string_view classe);
  // The search's reads kept for the next save to carry, unread (TDAOConexao::LembraLeituras): the
  // list it leaves is empty until that save's Pesquisa.
  void Lembra(const std::function<bool()>& pesquisa);
  // Whether a search has left its reads for the next save to carry.
  bool Lembrada() const { return !leituras_.empty(); }

 private:
  std::vector<std::string> leituras_;
};

}  // namespace qv::core
