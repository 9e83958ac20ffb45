#include "core/data/GatewaySQL.h"

#include "core/base/Erros.h"

#include <atomic>

namespace qv::core {

namespace gateway_detail {

// Keeps the first column of the first row.
struct PrimeiroValor : IDestinoSQL {
  Variant valor;
  bool tem = false;
  void InicioResposta(const std::vector<ColunaSQL>&) override {}
  void Linha(const std::vector<Variant>& valores) override {
    if (!tem && !valores.empty()) valor = valores.front();
    tem = true;
  }
};

// The program's gate: TDAOConexao's instance, created by the program entry.
class GatewayDAO : public IGatewaySQL {
 public:
  void Executa(const std::string& sql, std::string_view classe) override { Dao().SQLOpenExecute(sql, true, nullptr, classe); }
  void Consulta(const std::string& sql, DestinoSQL destino, std::string_view classe) override {
    Dao().SQLOpenExecute(sql, false, destino, classe);
  }
  Variant ValorImediato(const std::string& sql, std::string_view classe) override {
    // Inside the read batch a select would only be queued; the key statement path runs at once
    // but answers integers only.
    if (Dao().EmTransacaoConsulta()) return Dao().GetGenerator(sql, classe);
    PrimeiroValor destino;
    Dao().SQLOpenExecute(sql, false, DestinoSQL(destino), classe);
    return destino.valor;
  }
  void ConsultaAposComite(const std::string& sql, DestinoSQL destino, std::string_view classe) override {
    Dao().ConsultaAposComite(sql, destino, classe);
  }
  void AbreTransacaoWeb() override { Dao().AbreTransacaoWeb(); }
  bool EmTransacao() const override { return Dao().EmTransacao(); }
  bool ComiteWeb(std::string_view classe) override { return Dao().ComiteWeb(classe); }
  void RollbackWeb() override { Dao().RollbackWeb(); }
  bool EmTransacaoConsulta() const override { return Dao().EmTransacaoConsulta(); }
  std::size_t TamanhoTransacaoWeb() const override { return Dao().TamanhoTransacaoWeb(); }
  std::string ValorDaAcao(const std::string& nome, const std::string& sql, std::string_view classe) override {
    return Dao().ValorAcompanhado(nome, sql, classe);
  }

 private:
  static TDAOConexao& Dao() {
    TDAOConexao* d = TDAOConexao::Instancia();
    if (!d) throw AppError("Erro ao acessar Servidor", "Conexão com o servidor não iniciada");
    return *d;
  }
};

GatewayDAO& Padrao() {
  static GatewayDAO g;
  return g;
}

std::atomic<IGatewaySQL*> instalado{nullptr};

}  // namespace gateway_detail

std::string IGatewaySQL::ValorDaAcao(const std::string&, const std::string& sql, std::string_view classe) {
  const Variant v = ValorImediato(sql, classe);
  return v.IsEmptyOrNull() ? std::string() : v.AsString();
}

IGatewaySQL& GatewaySQL() {
  IGatewaySQL* g = gateway_detail::instalado.load();
  return g ? *g : gateway_detail::Padrao();
}

void SetGatewaySQL(IGatewaySQL* gateway) { gateway_detail::instalado.store(gateway); }

}  // namespace qv::core
