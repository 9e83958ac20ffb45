#include "core/data/GatewaySQL.h"

#include "core/base/Erros.h"

#include <algorithm>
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
  void ConsultaAposComiteComChaves(const std::vector<std::string>& partes, const std::vector<std::uint64_t>& chaves,
                                   DestinoSQL destino, std::string_view classe) override {
    Dao().ConsultaAposComiteComChaves(partes, chaves, destino, classe);
  }
  std::vector<std::string> GravaLeituras(const std::function<void()>& faz) override { return Dao().GravaLeituras(faz); }
  std::vector<std::string> LembraLeituras(const std::function<void()>& faz) override {
    return Dao().LembraLeituras(faz);
  }
  void ReleAposComite(const std::vector<std::string>& sqls, std::string_view classe) override {
    Dao().ReleAposComite(sqls, classe);
  }
  void ReleAposComites(const std::vector<std::string>& sqls, std::string_view classe,
                       const std::function<void()>& faz) override {
    Dao().ReleAposComites(sqls, classe, faz);
  }
  void EsqueceReleituras() override { Dao().EsqueceReleituras(); }
  void LeAntes(const std::function<void()>& faz) override { Dao().LeAntes(faz); }
  void LeParaAcaoSeguinte(std::int64_t codigo, std::uint64_t chave, const std::function<void(std::int64_t)>& faz,
                          std::string_view classe) override {
    Dao().LeParaAcaoSeguinte(codigo, chave, faz, classe);
  }
  void TomaGuardadas(const std::function<void()>& faz) override { TDAOConexao::TomaGuardadas(faz); }
  bool LendoAntes() const override { return TDAOConexao::LendoAntes(); }
  void AbreTransacaoWeb() override { Dao().AbreTransacaoWeb(); }
  bool EmTransacao() const override { return Dao().EmTransacao(); }
  bool ComiteWeb(std::string_view classe) override { return Dao().ComiteWeb(classe); }
  void RollbackWeb() override { Dao().RollbackWeb(); }
  bool EmTransacaoConsulta() const override { return Dao().EmTransacaoConsulta(); }
  std::size_t TamanhoTransacaoWeb() const override { return Dao().TamanhoTransacaoWeb(); }
  std::string ValorDaAcao(const std::string& nome, const std::string& sql, std::string_view classe) override {
    return Dao().ValorAcompanhado(nome, sql, classe);
  }
  std::string ValorDaSessao(const std::string& nome, const std::string& sql, std::string_view classe) override {
    return Dao().ValorGuardado(nome, sql, classe);
  }
  std::uint64_t ReservaChave(const std::string& tabela, std::function<void(std::int64_t)> recebe) override {
    return Dao().ReservaChave(tabela, std::move(recebe));
  }
  void RecebeTambem(std::uint64_t chave, std::function<void(std::int64_t)> recebe) override {
    Dao().RecebeTambem(chave, std::move(recebe));
  }
  void ExecutaComChaves(const std::vector<std::string>& partes, const std::vector<std::uint64_t>& chaves,
                        std::string_view classe) override {
    Dao().ExecutaComChaves(partes, chaves, classe);
  }
  std::uint64_t ReservaChaveDoBanco(const std::string& coluna, std::function<void(std::int64_t)> recebe) override {
    return Dao().ReservaChaveDoBanco(coluna, std::move(recebe));
  }
  void ExecutaDevolvendo(const std::vector<std::string>& partes, const std::vector<std::uint64_t>& chaves,
                         const std::vector<std::uint64_t>& devolvidas, std::string_view classe) override {
    Dao().ExecutaDevolvendo(partes, chaves, devolvidas, classe);
  }
  std::optional<std::int64_t> ChaveReservada(std::uint64_t chave, std::string_view classe) override {
    return Dao().ChaveReservada(chave, classe);
  }
  std::vector<std::int64_t> TiraChaves(const std::string& tabela, int n, std::string_view classe) override {
    return Dao().TiraChaves(tabela, n, classe);
  }
  void TiraChaves(const std::string& tabela, int n, std::vector<std::int64_t>& chaves, std::string_view classe) override {
    Dao().TiraChaves(tabela, n, chaves, classe);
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

std::uint64_t IGatewaySQL::ReservaChave(const std::string& tabela, std::function<void(std::int64_t)> recebe) {
  if (!EmTransacao()) return 0;
  const auto v = TiraChaves(tabela, 1, tabela);
  const std::int64_t valor = v.empty() ? 0 : v.front();
  const std::uint64_t chave = chavesTiradas_.size() + 1;
  chavesTiradas_[chave] = valor;
  if (recebe) recebe(valor);
  return chave;
}

void IGatewaySQL::RecebeTambem(std::uint64_t chave, std::function<void(std::int64_t)> recebe) {
  if (const auto v = ChaveReservada(chave, {}); v && recebe) recebe(*v);
}

void IGatewaySQL::ExecutaComChaves(const std::vector<std::string>& partes, const std::vector<std::uint64_t>& chaves,
                                   std::string_view classe) {
  std::string sql = partes.empty() ? std::string() : partes.front();
  for (std::size_t i = 0; i < chaves.size() && i + 1 < partes.size(); ++i) {
    const auto v = ChaveReservada(chaves[i], classe);
    sql += v ? std::to_string(*v) : std::string("null");
    sql += partes[i + 1];
  }
  Executa(sql, classe);
}

void IGatewaySQL::ConsultaAposComiteComChaves(const std::vector<std::string>& partes,
                                              const std::vector<std::uint64_t>& chaves, DestinoSQL destino,
                                              std::string_view classe) {
  std::string sql = partes.empty() ? std::string() : partes.front();
  for (std::size_t i = 0; i < chaves.size() && i + 1 < partes.size(); ++i) {
    const auto v = ChaveReservada(chaves[i], classe);
    sql += (v ? std::to_string(*v) : std::string("null")) + partes[i + 1];
  }
  ConsultaAposComite(sql, destino, classe);
}

std::optional<std::int64_t> IGatewaySQL::ChaveReservada(std::uint64_t chave, std::string_view) {
  const auto i = chavesTiradas_.find(chave);
  if (i == chavesTiradas_.end()) return std::nullopt;
  return i->second;
}

std::vector<std::int64_t> IGatewaySQL::TiraChaves(const std::string&, int n, std::string_view) {
  return std::vector<std::int64_t>(static_cast<std::size_t>(std::max(n, 0)), 0);
}

IGatewaySQL& GatewaySQL() {
  IGatewaySQL* g = gateway_detail::instalado.load();
  return g ? *g : gateway_detail::Padrao();
}

void SetGatewaySQL(IGatewaySQL* gateway) { gateway_detail::instalado.store(gateway); }

bool TPesquisaRelida::Pesquisa(const std::function<bool()>& pesquisa) {
  struct Esquece {
    ~Esquece() { GatewaySQL().EsqueceReleituras(); }
  } esquece;
  bool achou = false;
  leituras_ = GatewaySQL().GravaLeituras([&] { achou = pesquisa(); });
  return achou;
}

void TPesquisaRelida::Lembra(const std::function<bool()>& pesquisa) {
  leituras_ = GatewaySQL().LembraLeituras([&] { pesquisa(); });
}

void TPesquisaRelida::Grava(const std::function<void()>& grava, std::string_view classe) {
  GatewaySQL().ReleAposComites(leituras_, classe, grava);
}

}  // namespace qv::core
