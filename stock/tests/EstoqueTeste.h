#pragma once
// The set-up of the stock tests on the "db" fixture: the program's mapping and classes, a session
// in a company no other test uses with its principal location, products written as the schema
// owner, and readers of balances, ledgers and the balance check.

#include <atomic>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "stock/DocumentoEstoque.h"
#include "stock/Producao.h"
#include "tests/support/TestEnv.h"
#include "platform/text/Numero.h"

namespace qv::estoque::teste {

using SessaoTeste = qvnettest::SessaoEmpresa;

inline std::int64_t NovaEmpresa() { return qvnettest::NovaEmpresa(1300000); }

using Doc = std::shared_ptr<TDocumentoEstoque>;

class EstoqueDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_stock_db");
    dao_ = con_->dao.get();
    qv::core::TDAOConexao::SetInstancia(dao_);
    qv::core::SetNotificador([this](qv::core::TMensagem, const std::string& m, const std::string& d) {
      mensagens_ += m + " " + d + "\n";
    });
    qv::datamodel::RegistraMapeamento();
    RegistraClassesEstoque();
    empresa_ = NovaEmpresa();
    sessao_ = std::make_unique<SessaoTeste>(con_->sessao->servidor_);
    sessao_->empresa = empresa_;
    Owner(qvnettest::InsereRede(empresa_));
    principal_ = NovoLocal("PRINCIPAL", "S");
  }

  void TearDown() override {
    // A refusal raised as a silent abort says why only through the notifier.
    if (HasFailure() && !mensagens_.empty()) ADD_FAILURE() << "messages: " << mensagens_;
    if (qv::core::GatewaySQL().EmTransacao()) qv::core::GatewaySQL().RollbackWeb();
    sessao_.reset();
    qv::core::SetNotificador({});
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  // Fixture rows beside what the classes write, as the schema owner; the first column of the first row.
  std::string Owner(const std::string& sql) {
    const auto linhas = qvtest::ownerSql(*env_, sql);
    return linhas.empty() || linhas[0].empty() ? std::string() : linhas[0][0];
  }

  std::string Valor(const std::string& sql) {
    qv::data::DataSet ds;
    dao_->SQLOpenExecute(sql, ds, "Teste");
    return ds.IsEmpty() ? std::string() : ds.Fields(0).AsString();
  }

  std::int64_t NovoLocal(const std::string& nome, const char* principal, std::int64_t empresa = 0) {
    return std::stoll(Owner("INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, "
                            "loe_fl_ativo) VALUES ('" + nome + "', '" + principal + "', " +
                            std::to_string(empresa ? empresa : empresa_) + ", 'S') RETURNING loe_cd_local_estoque"));
  }

  // A product; a composite (type 4 produced automatically) takes its composition as (input, quantity).
  std::int64_t NovoProduto(const std::string& nome, std::vector<std::pair<std::int64_t, double>> composicao = {}) {
    const bool composto = !composicao.empty();
    const auto p = std::stoll(Owner("INSERT INTO produto (pro_ds_nome, pro_cd_tipo, pro_fl_producaoautomatica, "
                                    "pro_vl_custo, pro_cd_rede) VALUES ('" + nome + "', " + (composto ? "4, 'S'" : "0, 'N'") +
                                    ", 0, " + std::to_string(sessao_->IDRede()) + ") RETURNING pro_cd_produto"));
    for (const auto& [insumo, q] : composicao)
      Owner("INSERT INTO produto_insumo (pin_cd_produto_composto, pin_cd_produto_insumo, pin_vl_quantidade) VALUES (" +
            std::to_string(p) + ", " + std::to_string(insumo) + ", " + qv::text::NumeroGeral(q) + ")");
    return p;
  }

  // A fiscal ledger line of the company dated as given, written as the schema owner (balances follow by
  // trigger).
  void Lancamento(std::int64_t produto, double q, qv::data::Date data, std::int64_t local = 0) {
    Owner("INSERT INTO estoque_movimento (esm_cd_produto, esm_cd_local_estoque, esm_vl_quantidade_movimentada, "
          "esm_cd_tipo_doc_origem, esm_cd_documento_origem, esm_dt_documento_origem, esm_cd_usuario, "
          "esm_cd_maquina, esm_cd_tipoentrada, esm_cd_empresa, esm_cd_rede) VALUES (" +
          std::to_string(produto) + ", " + std::to_string(local ? local : principal_) + ", " + qv::text::NumeroGeral(q) +
          ", 7, 0, '" + data.ToIso() + "', 1, 1, 0, " + std::to_string(empresa_) + ", " + std::to_string(empresa_) + ")");
  }

  double Saldo(const char* tabela, const char* prefixo, std::int64_t produto, std::int64_t local = 0,
               const std::string& extra = {}) {
    const std::string p(prefixo);
    const std::string v = Valor("SELECT coalesce(sum(" + p + "_vl_quantidade), 0) FROM " + tabela + " WHERE " + p +
                                "_cd_produto = " + std::to_string(produto) + " AND " + p + "_cd_local_estoque = " +
                                std::to_string(local ? local : principal_) + extra);
    return qv::text::LeNumero(v).value_or(0);
  }
  double Fiscal(std::int64_t produto, std::int64_t local = 0) { return Saldo("estoque", "est", produto, local); }

  // Quantities of a ledger's lines for a product, in the order written.
  std::string Linhas(const char* tabela, const char* prefixo, std::int64_t produto, const std::string& extra = {}) {
    const std::string p(prefixo);
    return Valor("SELECT coalesce(string_agg(trim_scale(" + p + "_vl_quantidade_movimentada)::text, ' ' ORDER BY " +
                 (p == "emu" ? std::string("emu_cd_movimento_uso_consumo") : p == "esm" || p == "emr" ? p + "_cd_movimento" : p + "_cd_eme") +
                 "), '') FROM " + tabela + " WHERE " + p + "_cd_produto = " + std::to_string(produto) + extra);
  }
  std::string Movimentos(std::int64_t produto, const std::string& extra = {}) {
    return Linhas("estoque_movimento", "esm", produto, extra);
  }

  // Every difference between this company's balances and their ledgers, one per line.
  std::string Diferencas() {
    qv::data::DataSet ds;
    dao_->SQLOpenExecute("SELECT saldo || ' ' || coalesce(codproduto, 0) || ' ' || codlocalestoque || ' ' || "
                         "quantidadesaldo || ' <> ' || quantidaderazao FROM verifica_saldos_estoque(" +
                             std::to_string(empresa_) + ")",
                         ds, "Teste");
    std::string r;
    for (ds.First(); !ds.Eof(); ds.Next()) r += ds.Fields(0).AsString() + "\n";
    return r;
  }

  static Doc Documento(const char* classe = "") { return std::make_shared<TDocumentoEstoque>(classe); }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  qv::core::TDAOConexao* dao_ = nullptr;
  std::unique_ptr<SessaoTeste> sessao_;
  std::string mensagens_;
  std::int64_t empresa_ = 0;
  std::int64_t principal_ = 0;
};

}  // namespace qv::estoque::teste
