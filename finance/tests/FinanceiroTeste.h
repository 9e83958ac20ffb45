#pragma once
// The set-up of the money tests on the "db" fixture: the program's mapping and classes, a session
// in a company no other test uses, the scripted message service, and small readers of the rows a
// test wrote. Each test's rows are removed with its company.

#include <atomic>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/base/Erros.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "finance/Conta.h"
#include "finance/ContaMovimento.h"
#include "finance/Financeiro.h"
#include "platform/data/DataSet.h"
#include "platform/ui/FakeUiService.h"
#include "tests/support/TestEnv.h"

namespace qv::finance::teste {

using SessaoTeste = qvnettest::SessaoEmpresa;

inline std::int64_t NovaEmpresa() { return qvnettest::NovaEmpresa(700000); }

class FinanceiroDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_finance_db");
    dao_ = con_->dao.get();
    qv::core::TDAOConexao::SetInstancia(dao_);
    qv::core::SetNotificador([this](qv::core::TMensagem, const std::string& m, const std::string& d) {
      mensagens_ += m + " " + d + "\n";
    });
    qv::datamodel::RegistraMapeamento();
    RegistraClassesFinanceiro();
    auto ui = std::make_unique<qv::ui::FakeUiService>();
    ui_ = ui.get();
    uiAnterior_ = qv::ui::setService(std::move(ui));
    empresa_ = NovaEmpresa();
    sessao_ = std::make_unique<SessaoTeste>(con_->sessao->servidor_);
    sessao_->empresa = empresa_;
    Insere(qvnettest::InsereRede(empresa_));
  }

  void TearDown() override {
    // A refusal raised as a silent abort says why only through the notifier.
    if (HasFailure() && !mensagens_.empty()) ADD_FAILURE() << "messages: " << mensagens_;
    if (dao_) {
      const std::string e = std::to_string(empresa_);
      try {
        Executa({"DELETE FROM conta_movimento WHERE com_cd_empresa = " + e,
                 "DELETE FROM conta WHERE con_cd_empresa = " + e,
                 "DELETE FROM centro_custo WHERE cec_cd_empresa = " + e,
                 "DELETE FROM plano_conta WHERE plc_cd_empresa = " + e,
                 "DELETE FROM titulo_pagar WHERE tpg_cd_empresa = " + e,
                 "DELETE FROM titulo_receber WHERE tre_cd_empresa = " + e,
                 "DELETE FROM cartao WHERE car_cd_empresa = " + e,
                 "DELETE FROM carteira_digital WHERE cad_cd_empresa = " + e,
                 "DELETE FROM cheque_receber WHERE chr_cd_empresa = " + e,
                 "DELETE FROM cheque_pagar WHERE chp_cd_empresa = " + e,
                 "DELETE FROM comissao_pagamento WHERE cop_cd_empresa = " + e,
                 "DELETE FROM contribuicao WHERE con_cd_empresa = " + e,
                 "DELETE FROM transferencia_bancaria WHERE trb_cd_empresa = " + e,
                 "DELETE FROM pessoa_credito WHERE pcr_cd_empresa = " + e,
                 "DELETE FROM pessoa WHERE pes_cd_empresa = " + e,
                 "DELETE FROM funcionario_despesa WHERE fud_cd_empresa = " + e});
      } catch (...) {
      }
    }
    qv::ui::setService(std::move(uiAnterior_));
    sessao_.reset();
    qv::core::SetNotificador({});
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  void Executa(std::initializer_list<std::string> sqls) {
    dao_->AbreTransacaoWeb();
    for (const auto& s : sqls)
      if (!qvnettest::EscreveReferencia(s)) dao_->SQLOpenExecute(s, true, nullptr, "Teste");
    ASSERT_TRUE(dao_->ComiteWeb("Teste")) << mensagens_;
  }

  std::string Valor(const std::string& sql) {
    qv::data::DataSet ds;
    dao_->SQLOpenExecute(sql, ds, "Teste");
    return ds.IsEmpty() ? std::string() : ds.Fields(0).AsString();
  }

  // Fixture rows the test needs beside what the classes write: the program's reads are read-only,
  // so these go in as the schema owner and give back the first column of the first row.
  std::string Insere(const std::string& sql) {
    const auto linhas = qvtest::ownerSql(*env_, sql);
    return linhas.empty() || linhas[0].empty() ? std::string() : linhas[0][0];
  }

  std::string Saldo(std::int64_t conta) {
    return Valor("SELECT to_char(con_vl_saldo_atual, 'FM999999990.00') FROM conta WHERE con_cd_conta = " +
                 std::to_string(conta));
  }

  std::int64_t NovaConta(const char* nome = "CAIXA") {
    TConta c;
    c.SetCampo("DESCRICAO", nome);
    c.SetCampo("ATIVO", "S");
    c.SetCampo("CONTABANCARIA", "N");
    c.SetCampo("GERABOLETO", "N");
    c.Insere();
    return c.GetCampo("CODIGO").AsInt64();
  }

  // A movement of `valor` (a decimal text) inserted through the class, in a batch of its own.
  std::int64_t Movimenta(std::int64_t conta, const char* tipo, const char* valor, const char* doc = "I",
                         std::int64_t codDoc = 0, const char* descricao = "LANCAMENTO") {
    TContaMovimento m;
    PreencheMovimento(m, conta, tipo, valor, doc, codDoc, descricao);
    m.Insere();
    return m.GetCampo("CODIGO").AsInt64();
  }

  static void PreencheMovimento(TContaMovimento& m, std::int64_t conta, const char* tipo, const char* valor,
                                const char* doc, std::int64_t codDoc, const char* descricao) {
    m.SetCampo("CODCONTA", conta);
    m.SetCampo("TIPO", tipo);
    m.SetCampo("VALOR", *qv::data::Currency::Parse(valor));
    m.SetCampo("DATA", qv::data::Date(2026, 12, 18));
    m.SetCampo("DESCRICAO", descricao);
    m.SetCampo("TIPODOCUMENTO", doc);
    m.SetCampo("CODDOCUMENTO", codDoc);
    m.SetCampo("CODCENTROCUSTO", 1);
    m.SetCampo("CODPLANOCONTAS", 1);
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  qv::core::TDAOConexao* dao_ = nullptr;
  std::unique_ptr<SessaoTeste> sessao_;
  qv::ui::FakeUiService* ui_ = nullptr;
  std::unique_ptr<qv::ui::UiService> uiAnterior_;
  std::string mensagens_;
  std::int64_t empresa_ = 0;
};

}  // namespace qv::finance::teste
