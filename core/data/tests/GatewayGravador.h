/*
 * Puts itself in front of the SQL gateway in force for as long as the object lives, so code that
 * asks for GatewaySQL() reaches it without knowing. Statement text is noted in one of two public
 * lists, which a test reads directly, and the call then goes on to the earlier gateway. Statements
 * that wait for reserved keys arrive in pieces and are noted with numbered placeholders.
 * Transaction and key calls pass through unnoted.
 */
#pragma once
// A gateway for tests that forwards every call to the program's own and keeps, in order, every
// select and every write it saw: enough to show which statements a save sends and in what order,
// while they still reach the real server. `antesDoComite` runs once, just before the next batch is
// sent: another workstation's work between what a batch read and what it writes.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/data/GatewaySQL.h"

namespace qv::core::teste {

class GatewayGravador : public IGatewaySQL {
 public:
  // base_ is filled before the body runs, so it refers to the earlier gateway. Installing this
  // object first would make it forward to itself.
  GatewayGravador() : base_(GatewaySQL()) { SetGatewaySQL(this); }
  // Clears the installed pointer so that later calls do not reach a destroyed object.
  ~GatewayGravador() override { SetGatewaySQL(nullptr); }
  // A copy would not be the installed gateway, yet its destructor would still clear the
  // installation.
  GatewayGravador(const GatewayGravador&) = delete;
  GatewayGravador& operator=(const GatewayGravador&) = delete;
  void Executa(const std::string& sql, std::string_view c) override {
    // Noted before forwarding, so a statement whose execution throws is still in the list.
    escritas.push_back(sql);
    base_.Executa(sql, c);
  }
  void Consulta(const std::string& sql, DestinoSQL d, std::string_view c) override {
    consultas.push_back(sql);
    base_.Consulta(sql, d, c);
  }
  // Single-value reads are forwarded without being noted in `consultas`.
  Variant ValorImediato(const std::string& sql, std::string_view c) override { return base_.ValorImediato(sql, c); }
  void AbreTransacaoWeb() override { base_.AbreTransacaoWeb(); }
  bool EmTransacao() const override { return base_.EmTransacao(); }
  bool ComiteWeb(std::string_view c) override {
    // The exchange empties the hook before running it, so a commit made inside the hook does not
    // start it again. A test must set it anew for another batch.
    if (auto antes = std::exchange(antesDoComite, nullptr)) antes();
    return base_.ComiteWeb(c);
  }
  void RollbackWeb() override { base_.RollbackWeb(); }
  bool EmTransacaoConsulta() const override { return base_.EmTransacaoConsulta(); }
  std::size_t TamanhoTransacaoWeb() const override { return base_.TamanhoTransacaoWeb(); }
  std::uint64_t ReservaChave(const std::string& t, std::function<void(std::int64_t)> r) override {
    return base_.ReservaChave(t, std::move(r));
  }
  void ExecutaComChaves(const std::vector<std::string>& partes, const std::vector<std::uint64_t>& chaves,
                        std::string_view c) override {
    std::string sql = partes.front();
    // Keys go between the pieces, so `partes` needs one entry more than `chaves`. Pieces "VALUES
    // (" and ", 5)" with one key are noted as "VALUES ($1, 5)"; the key's value never shows.
    for (std::size_t i = 0; i < chaves.size(); ++i) sql += "$" + std::to_string(i + 1) + partes[i + 1];
    escritas.push_back(sql);
    base_.ExecutaComChaves(partes, chaves, c);
  }
  std::uint64_t ReservaChaveDoBanco(const std::string& coluna, std::function<void(std::int64_t)> r) override {
    return base_.ReservaChaveDoBanco(coluna, std::move(r));
  }
  void ExecutaDevolvendo(const std::vector<std::string>& partes, const std::vector<std::uint64_t>& chaves,
                         const std::vector<std::uint64_t>& devolvidas, std::string_view c) override {
    std::string sql = partes.front();
    for (std::size_t i = 0; i < chaves.size(); ++i) sql += "$" + std::to_string(i + 1) + partes[i + 1];
    // The keys in `devolvidas` are passed on but leave no mark in the noted text.
    escritas.push_back(sql);
    base_.ExecutaDevolvendo(partes, chaves, devolvidas, c);
  }
  void RecebeTambem(std::uint64_t k, std::function<void(std::int64_t)> r) override { base_.RecebeTambem(k, std::move(r)); }
  void ConsultaAposComite(const std::string& sql, DestinoSQL d, std::string_view c) override {
    // Noted at the moment of the call, so its place in the list is the order of asking.
    consultas.push_back(sql);
    base_.ConsultaAposComite(sql, d, c);
  }
  void ConsultaAposComiteComChaves(const std::vector<std::string>& partes, const std::vector<std::uint64_t>& chaves,
                                   DestinoSQL d, std::string_view c) override {
    std::string sql = partes.front();
    for (std::size_t i = 0; i < chaves.size(); ++i) sql += "$" + std::to_string(i + 1) + partes[i + 1];
    consultas.push_back(sql);
    base_.ConsultaAposComiteComChaves(partes, chaves, d, c);
  }
  std::optional<std::int64_t> ChaveReservada(std::uint64_t k, std::string_view c) override {
    return base_.ChaveReservada(k, c);
  }
  std::vector<std::int64_t> TiraChaves(const std::string& t, int n, std::string_view c) override {
    return base_.TiraChaves(t, n, c);
  }
  void TiraChaves(const std::string& t, int n, std::vector<std::int64_t>& k, std::string_view c) override {
    base_.TiraChaves(t, n, k, c);
  }
  // Order is kept within each list, but nothing records how selects and writes were interleaved.
  std::vector<std::string> consultas;
  std::vector<std::string> escritas;
  std::function<void()> antesDoComite;

 private:
  // Not owned: the earlier gateway must outlive this object.
  IGatewaySQL& base_;
};

}  // namespace qv::core::teste
