#pragma once
// The set-up of the register tests on the "db" fixture: the program's mapping and classes, a
// session in a company and network no other test uses, a municipality, and small readers of the
// rows a test wrote. Each test's rows are removed with its network.

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/base/Erros.h"
#include "core/data/RegistroClasses.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "registers/Prazo.h"
#include "tests/support/TestEnv.h"

namespace qv::registers::teste {

class SessaoTeste : public qvnettest::FakeSessao {
 public:
  using FakeSessao::FakeSessao;
  std::int64_t IDEmpresa() const override { return empresa; }
  std::int64_t IDRede() const override { return rede; }
  std::atomic<std::int64_t> empresa{0};
  std::atomic<std::int64_t> rede{0};
};

// A company and network of the test's own, and the next number for a second one of each.
inline std::int64_t NovoEscopo() { return 500000 + qvtest::uniqueNumber(2); }

class RegistersDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_registers_db");
    dao_ = con_->dao.get();
    qv::core::TDAOConexao::SetInstancia(dao_);
    qv::core::SetNotificador([this](qv::core::TMensagem, const std::string& m, const std::string& d) {
      mensagens_ += m + " " + d + "\n";
    });
    qv::datamodel::RegistraMapeamento();
    RegistraClassesCadastros();
    empresa_ = rede_ = NovoEscopo();
    municipio_ = static_cast<int>(empresa_);
    sessao_ = std::make_unique<SessaoTeste>(con_->sessao->servidor_);
    sessao_->empresa = empresa_;
    sessao_->rede = rede_;
    // The municipality is reference data, the owner's to write.
    qvtest::ownerSql(*env_, "INSERT INTO auxiliares.municipio (mun_cd_municipio, mun_ds_uf, mun_ds_municipio) VALUES (" +
                                std::to_string(municipio_) + ", 'ES', 'MUNICIPIO TESTE') ON CONFLICT DO NOTHING");
    Executa({qvnettest::InsereRede(rede_),
             "INSERT INTO empresa (emp_cd_empresa, emp_ds_fantasia, emp_ds_razao, emp_ds_cnpj, emp_cd_rede) VALUES (" +
                 std::to_string(empresa_) + ", 'TESTE', 'TESTE', '11222333000181', " + std::to_string(rede_) +
                 ") ON CONFLICT DO NOTHING"});
  }

  void TearDown() override {
    // A refusal raised as a silent abort says why only through the notifier.
    if (HasFailure() && !mensagens_.empty()) ADD_FAILURE() << "messages: " << mensagens_;
    if (dao_) {
      try {
        // Each network's rows through its own session: another's are not there to delete.
        for (auto r : {rede_, rede_ + 1}) {
          const std::string e = std::to_string(r);
          auto troca = r == rede_ ? nullptr : TrocaRede(r);
          Executa({"DELETE FROM pessoa WHERE pes_cd_rede = " + e, "DELETE FROM tags WHERE tag_cd_rede = " + e,
                   "DELETE FROM funcao WHERE fuc_cd_rede = " + e,
                   "DELETE FROM setor WHERE set_cd_codempresa = " + e,
                   "DELETE FROM prazo WHERE pra_cd_empresa = " + e, "DELETE FROM empresa WHERE emp_cd_empresa = " + e,
                   "DELETE FROM rede WHERE red_cd_rede = " + e});
          qvtest::ownerSql(*env_, "DELETE FROM auxiliares.municipio WHERE mun_cd_municipio = " + e);
        }
      } catch (...) {
      }
    }
    sessao_.reset();
    qv::core::SetNotificador({});
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  void Executa(std::initializer_list<std::string> sqls) {
    try {
      dao_->AbreTransacaoWeb();
      for (const auto& s : sqls)
        if (!qvnettest::EscreveReferencia(s)) dao_->SQLOpenExecute(s, true, nullptr, "Teste");
      ASSERT_TRUE(dao_->ComiteWeb("Teste"));
    } catch (...) {
      FAIL() << mensagens_;
    }
  }

  // Whether the statement, in a batch of its own, is committed: what another company may not write
  // answers false.
  bool Aceito(const std::string& sql) {
    try {
      dao_->AbreTransacaoWeb();
      dao_->SQLOpenExecute(sql, true, nullptr, "Teste");
      return dao_->ComiteWeb("Teste");
    } catch (...) {
      return false;
    }
  }

  std::int64_t Conta(const std::string& deOnde) {
    qv::data::DataSet ds;
    dao_->SQLOpenExecute("SELECT count(*) FROM " + deOnde, ds, "Teste");
    return ds.Fields(0).AsInteger();
  }

  std::string Valor(const std::string& sql) {
    qv::data::DataSet ds;
    dao_->SQLOpenExecute(sql, ds, "Teste");
    return ds.IsEmpty() ? std::string() : ds.Fields(0).AsString();
  }

  std::int64_t NovoPrazo(const std::string& descricao, int forma = 4, int aPrazo = 1, const char* padrao = "N") {
    TPrazo p;
    p.SetCampo("DESCRICAO", descricao);
    p.SetCampo("CODFORMAPAGAMENTO", forma);
    p.SetCampo("AVISTAAPRAZO", aPrazo);
    p.SetCampo("PARCELASPERMITIDAS", 1);
    p.SetCampo("PREVISAOPRIMEIRA", 0);
    p.SetCampo("PADRAO", padrao);
    p.Insere();
    return p.GetCampo("CODIGO").TryInt64().value_or(0);
  }

  // A dataset with the fields of `classe` and one empty row.
  std::unique_ptr<qv::data::DataSet> Linha(const char* classe) {
    auto ds = std::make_unique<qv::data::DataSet>();
    qv::core::TRegistroClasses::CriaOuGenerica(classe)->CriaCamposCDS(*ds, true);
    ds->Append();
    ds->Post();
    return ds;
  }

  // The rows of `classe` whose `prop` equals `valor`, read as the register window reads them.
  std::unique_ptr<qv::data::DataSet> Le(const char* classe, const std::string& valor, const char* prop = "CODPESSOA") {
    auto ds = std::make_unique<qv::data::DataSet>();
    auto o = qv::core::TRegistroClasses::CriaOuGenerica(classe);
    o->SetFiltro(prop, qv::core::tcIgual, qv::core::Variant(valor));
    o->BDToClientDataset(*ds);
    return ds;
  }
  std::unique_ptr<qv::data::DataSet> LePrazos(const std::string& cliente) { return Le("TClientePrazo", cliente, "CODCLIENTE"); }

  // Switches the session's network or company until the guard goes. A company belongs to one
  // network, so another network is reached through a company of its own, of the network's number
  // (the scope's second number).
  struct Troca {
    SessaoTeste* s;
    std::int64_t empresa, rede;
    ~Troca() {
      s->empresa = empresa;
      s->rede = rede;
    }
  };
  std::unique_ptr<Troca> TrocaRede(std::int64_t rede) {
    auto t = std::make_unique<Troca>(Troca{sessao_.get(), sessao_->empresa, sessao_->rede});
    sessao_->rede = rede;
    sessao_->empresa = rede;
    return t;
  }
  std::unique_ptr<Troca> TrocaEmpresa(std::int64_t empresa) {
    auto t = std::make_unique<Troca>(Troca{sessao_.get(), sessao_->empresa, sessao_->rede});
    sessao_->empresa = empresa;
    return t;
  }

  // Whether any log file of the scratch install root holds the text.
  bool LogContem(const std::string& texto) {
    const auto pasta = con_->root;
    for (const auto& e : std::filesystem::recursive_directory_iterator(pasta)) {
      if (!e.is_regular_file()) continue;
      if (qv::text::LeArquivo(e.path()).value_or("").find(texto) != std::string::npos) return true;
    }
    return false;
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  qv::core::TDAOConexao* dao_ = nullptr;
  std::unique_ptr<SessaoTeste> sessao_;
  std::int64_t empresa_ = 0;
  std::int64_t rede_ = 0;
  int municipio_ = 0;
  // What the program would have shown.
  std::string mensagens_;
};

}  // namespace qv::registers::teste
