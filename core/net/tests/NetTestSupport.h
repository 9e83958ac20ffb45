#pragma once
// Shared helpers of the gateway tests: a session stand-in and a scratch install root for logs.

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <regex>
#include <string>

#include <unistd.h>

#include "core/net/Configuracao.h"
#include "core/net/DAOConexao.h"
#include "core/net/Servidor.h"
#include "core/net/Sessao.h"
#include "platform/os/InstallRoot.h"
#include "tests/support/TestEnv.h"

namespace qvnettest {

class FakeSessao : public qv::core::ISessao {
 public:
  explicit FakeSessao(qv::core::TServidor s) : servidor_(std::move(s)) { qv::core::SetSessao(this); }
  ~FakeSessao() override { qv::core::SetSessao(nullptr); }
  // Logged in to the company it acts for, as the program is once past its login window, when the
  // "db" fixture runs: the server keeps a session's reads and writes to its own company's rows. A
  // session moved to another company logs in to that one.
  std::string SecaoID() const override {
    const std::int64_t empresa = IDEmpresa(), rede = IDRede();
    std::lock_guard l(m_);
    auto& id = secoes_[empresa];
    if (id.empty())
      if (const auto* env = qvtest::serverEnv()) id = qvtest::sessionOfCompany(*env, empresa, rede);
    return id;
  }
  void SetSecaoID(const std::string& id) override {
    const std::int64_t empresa = IDEmpresa();
    std::lock_guard l(m_);
    secoes_[empresa] = id;
  }
  const qv::core::TServidor& Servidor() const override { return servidor_; }
  std::int64_t IDEmpresa() const override { return 1; }
  std::int64_t IDRede() const override { return 1; }
  std::int64_t IDUsuario() const override { return 7; }
  std::int64_t IDmaquina() const override { return 3; }
  bool Teste() const override { return true; }

  qv::core::TServidor servidor_;

 private:
  mutable std::mutex m_;
  mutable std::map<std::int64_t, std::string> secoes_;  // by company
};

// The session of a company no other test uses and of its network of the same number, so that what
// one test registers for a network no other test sees. A test may move it to another company.
class SessaoEmpresa : public FakeSessao {
 public:
  explicit SessaoEmpresa(const qv::core::TServidor& s, std::int64_t e = 0) : FakeSessao(s), empresa(e) {}
  std::int64_t IDEmpresa() const override { return empresa; }
  std::int64_t IDRede() const override { return empresa; }
  std::atomic<std::int64_t> empresa;
};

// The row of a test's own network, left as it is when an earlier run made it.
inline std::string InsereRede(std::int64_t rede, const std::string& descricao = "REDE TESTE") {
  return "INSERT INTO rede (red_cd_rede, red_ds_descricao) VALUES (" + std::to_string(rede) + ", '" + descricao +
         "') ON CONFLICT DO NOTHING";
}

// The company's accountant, with what its register requires and the accounting integration on
// (USADOMINIO "S"), written through `contador` (an object of class TContador).
template <class Classe>
void ContadorComDominio(Classe& contador, std::int64_t empresa) {
  const std::pair<const char*, const char*> campos[] = {
      {"FANTASIA", "CONTABIL TESTE"}, {"RAZAO", "CONTABIL TESTE LTDA"}, {"CRC", "SP123456"},
      {"CNPJ", "11.444.777/0001-61"}, {"LOGRADOURO", "RUA DOS CONTADORES"}, {"CEP", "01001-000"},
      {"NUMERO", "10"}, {"BAIRRO", "CENTRO"}, {"CPF", "111.444.777-35"}, {"RESPONSAVEL", "ANA CONTADORA"},
      {"USADOMINIO", "S"}};
  for (const auto& [campo, valor] : campos) contador.SetCampo(campo, valor);
  contador.SetCampo("CODMUNICIPIO", 3550308);
  contador.SetCampo("CODEMPRESA", empresa);
  contador.Insere();
}

// A company number no other test uses, just above `base`, the family's.
inline int NovaEmpresa(int base) { return base + static_cast<int>(qvtest::uniqueNumber()); }

// Reference data (the tables of `auxiliares` and the other shared ones) is the owner's to write: the
// program's sessions only read it. A test's own rows of it go straight to the database as the owner;
// true when `sql` is such a write and ran so.
inline bool EscreveReferencia(const std::string& sql) {
  static const std::regex escrita(
      R"(^\s*(INSERT\s+INTO|UPDATE|DELETE\s+FROM)\s+(auxiliares\.|(public\.)?(formapagamento|servidor|servidor_aplicacao)\b))",
      std::regex::icase);
  // A company or a network comes to be (and goes) only by the server's actions, with its first user:
  // a test's own are the owner's to write, as a registration would have made them.
  static const std::regex registro(R"(^\s*(INSERT\s+INTO|DELETE\s+FROM)\s+(public\.)?(empresa|rede)\b)", std::regex::icase);
  if (!std::regex_search(sql, escrita) && !std::regex_search(sql, registro)) return false;
  qvtest::ownerSql(*qvtest::serverEnv(), sql);
  return true;
}

inline std::filesystem::path Scratch(const std::string& stem) {
  static std::atomic<int> n{0};
  auto dir = std::filesystem::temp_directory_path() /
             (stem + "_" + std::to_string(getpid()) + "_" + std::to_string(++n));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A gateway wired to the "db" fixture's server: a scratch install root for the logs, the server's
// credential, a session on the server and the SQL gate. Undone in reverse order on destruction, back
// to what was there before: one made and dropped while another lives (a benchmark's case in a company
// of its own, in a program whose other cases share one) leaves the other's credential and root in
// place, where it had left the process with no credential, and the shared cases' requests were
// refused ("credencial inválida") from then on.
struct ConexaoTeste {
  ConexaoTeste(const qvtest::ServerEnv& env, const std::string& stem)
      : root(Scratch(stem)), configuracaoAnterior(qv::core::ConfiguracaoRedeAtual()), externa(Viva()) {
    Viva() = this;
    qv::os::InstallRoot::SetCaminho(root);
    qv::core::ConfiguracaoRede cfg;
    cfg.servidorUsuario = env.user;
    cfg.servidorSenha = env.password;
    qv::core::SetConfiguracaoRede(cfg);
    qv::core::TServidor s;
    s.codigo = env.code;
    s.url = "http://" + env.host;
    s.porta_url = env.port;
    s.ip = env.host;
    s.porta_ip = env.port;
    sessao = std::make_unique<FakeSessao>(s);
    dao = std::make_unique<qv::core::TDAOConexao>();
  }
  ~ConexaoTeste() {
    dao.reset();
    sessao.reset();
    qv::core::SetConfiguracaoRede(configuracaoAnterior);
    qv::os::InstallRoot::SetCaminho(externa ? externa->root : std::filesystem::path());
    Viva() = externa;
    std::filesystem::remove_all(root);
  }
  ConexaoTeste(const ConexaoTeste&) = delete;
  ConexaoTeste& operator=(const ConexaoTeste&) = delete;
  // The innermost gateway alive.
  static ConexaoTeste*& Viva() {
    static ConexaoTeste* viva = nullptr;
    return viva;
  }
  std::filesystem::path root;
  qv::core::ConfiguracaoRede configuracaoAnterior;
  ConexaoTeste* externa;
  std::unique_ptr<FakeSessao> sessao;
  std::unique_ptr<qv::core::TDAOConexao> dao;
};

}  // namespace qvnettest
