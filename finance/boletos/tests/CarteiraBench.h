#pragma once
// The slip benchmarks' set-up on the local server: a company with one Bradesco account and as many
// clients as titles, each with one open title (Carteira); those titles as stored slips read back as
// the slip window hands them over (Boletos). Run by hand with the "db" fixture's environment.
#include <filesystem>
#include <memory>
#include <string>

#include <QTemporaryDir>

#include "bankslips/Enumeracoes.h"
#include "core/data/Filtro.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "finance/Financeiro.h"
#include "finance/boletos/Boleto.h"
#include "finance/boletos/BoletoUtil.h"
#include "finance/boletos/tests/EmpresaTeste.h"
#include "finance/receber/TituloReceber.h"
#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"
#include "tests/support/TestEnv.h"

namespace qv::finance::boletos::teste {

struct Carteira {
  Carteira(const qvtest::ServerEnv& env, int titulos)
      : env_(env), con(env, "qv_boletos_bench"), empresa(qvnettest::NovaEmpresa(970000)) {
    // Each case's company goes whole (its sessions and numbering too) once the program has ended.
    qvtest::apagaEmpresaAoSair(empresa, empresa);
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::datamodel::RegistraMapeamento();
    qv::finance::RegistraClassesFinanceiro();
    qv::finance::boletos::RegistraClassesBoletos();
    sessao = std::make_unique<qvnettest::SessaoEmpresa>(con.sessao->servidor_, empresa);
    const std::string e = std::to_string(empresa), n = std::to_string(titulos);
    banco = Owner("INSERT INTO auxiliares.banco (ban_ds_numero, ban_ds_nome) VALUES ('237', 'BRADESCO BENCH') "
                  "RETURNING ban_cd_banco");
    conta = Owner("INSERT INTO conta (con_ds_conta, con_fl_ativo, con_vl_saldo_atual, con_cd_empresa, "
                  "con_fl_conta_bancaria, con_fl_gera_boleto, con_cd_banco, con_cd_agencia, con_cd_digito_agencia, "
                  "con_cd_numero_conta, con_cd_digito_conta) VALUES ('BRADESCO', 'S', 0, " + e + ", 'S', 'S', " +
                  banco + ", 1234, 0, 12345, '6') RETURNING con_cd_conta");
    for (const std::string& sql :
         {"INSERT INTO financeiro.boleto_configuracao (cbl_cd_conta, cbl_cd_cnab, cbl_cd_nosso_numero, "
          "cbl_ds_carteira, cbl_ds_especie_titulo, cbl_ds_movimento_remessa, cbl_fl_gera_numero, cbl_cd_tipo_cobranca, "
          "cbl_cd_tipo_carteira, cbl_ds_codigo_mora, cbl_cd_juros_dia, cbl_cd_limite_dia, cbl_cd_taxa_emissao, "
          "cbl_ds_local_pagamento) VALUES (" + conta + ", 400, 41, '09', 'DM', '01', 'S', 0, 0, '1', 3, 30, 2.5, "
          "'PAGAVEL EM QUALQUER BANCO')",
          "INSERT INTO pessoa (pes_cd_codigo_externo, pes_ds_nome, pes_cd_rede, pes_cd_empresa, pes_fl_cliente, "
          "pes_fl_tipopessoa, pes_ds_email) SELECT g, 'CLIENTE ' || g, " + e + ", " + e + ", 'S', 'F', 'c' || g || "
          "'@exemplo.com.br' FROM generate_series(1, " + n + ") g",
          "INSERT INTO pessoa_fisica (pfi_cd_pessoa, pfi_ds_cpf) SELECT pes_cd_pessoa, '111.444.777-35' FROM pessoa "
          "WHERE pes_cd_empresa = " + e,
          "INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, "
          "end_cd_municipio, end_ds_uf, end_ds_cep, end_fl_endereco_principal) SELECT pes_cd_pessoa, 'RUA A', 10, "
          "'CENTRO', 3550308, 'SP', '01001-000', true FROM pessoa WHERE pes_cd_empresa = " + e,
          "INSERT INTO titulo_receber (tre_cd_empresa, tre_cd_cliente, tre_fl_status, tre_vl_titulo_receber, "
          "tre_ds_numero_titulo, tre_dt_titulo_receber, tre_dt_vencimento, tre_ds_titulo_receber) SELECT " + e +
          ", pes_cd_pessoa, 'A', 100 + pes_cd_codigo_externo, 'NF-' || pes_cd_codigo_externo, '2025-03-01', "
          "'2025-03-31', 'VENDA' FROM pessoa WHERE pes_cd_empresa = " + e})
      Owner(sql);
  }
  ~Carteira() {
    const std::string e = std::to_string(empresa);
    for (const std::string& sql :
         {"DELETE FROM financeiro.retorno_conflito WHERE rtc_cd_retorno IN (SELECT ret_cd_retorno_cobranca FROM "
          "financeiro.retorno_cobranca WHERE ret_cd_empresa = " + e + ")",
          "DELETE FROM financeiro.retorno_cobranca WHERE ret_cd_empresa = " + e,
          "DELETE FROM conta_movimento WHERE com_cd_empresa = " + e,
          "DELETE FROM financeiro.boleto WHERE bol_cd_empresa = " + e,
          "DELETE FROM financeiro.boleto_configuracao WHERE cbl_cd_conta = " + conta,
          "DELETE FROM titulo_receber WHERE tre_cd_empresa = " + e, "DELETE FROM conta WHERE con_cd_empresa = " + e,
          "DELETE FROM auxiliares.banco WHERE ban_cd_banco = " + banco,
          "DELETE FROM pessoa_endereco WHERE end_cd_pessoa IN (SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_empresa = " +
              e + ")",
          "DELETE FROM pessoa_fisica WHERE pfi_cd_pessoa IN (SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_empresa = " +
              e + ")",
          "DELETE FROM pessoa WHERE pes_cd_empresa = " + e})
      Owner(sql);
    sessao.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
  }
  std::string Owner(const std::string& sql) {
    const auto linhas = qvtest::ownerSql(env_, sql);
    return linhas.empty() || linhas[0].empty() ? std::string() : linhas[0][0];
  }
  // The slips and numbers of the last run removed, so every run numbers the same titles again.
  void Desfaz() {
    const std::string e = std::to_string(empresa);
    Owner("DELETE FROM financeiro.boleto WHERE bol_cd_empresa = " + e);
    Owner("UPDATE titulo_receber SET tre_ds_nosso_numero = NULL WHERE tre_cd_empresa = " + e);
    Owner("UPDATE financeiro.boleto_configuracao SET cbl_cd_nosso_numero = 41 WHERE cbl_cd_conta = " + conta);
  }
  const qvtest::ServerEnv& env_;
  qvnettest::ConexaoTeste con;
  int empresa;
  std::string banco, conta;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao;
};

// The carteira's titles as slips, and those slips read back as the slip window hands them over.
struct Boletos {
  explicit Boletos(Carteira& c) : carteira(c) {
    qv::os::InstallRoot::SetCaminho(raiz.path().toStdString());
    std::filesystem::create_directories(qv::os::InstallRoot::Boleto());
    qv::finance::boletos::teste::EmpresaDosBoletos(*c.con.dao);
    qv::finance::TTituloReceber filtro;
    filtro.SetFiltro("CODEMPRESA", qv::core::tcIgual, qv::core::Variant(c.empresa));
    auto titulos = filtro.BDToList();
    qv::finance::boletos::TBoletoUtil(std::stoll(c.conta)).GeraBoleto(titulos);
    // The server's statistics as they stand once autovacuum has seen the company's rows: measured
    // right after a bulk insert, the planner takes the company for one row and loops the clients'
    // view per slip.
    c.Owner("ANALYZE financeiro.boleto, titulo_receber, pessoa");
    // Read by their codes with the company, as the controller reads the slips the window marked.
    qv::data::DataSet codigos;
    codigos.AddFieldDef("CODIGO", qv::core::ftInteger, 0);
    codigos.CreateDataSet();
    qv::finance::boletos::TBoleto todos;
    todos.BDToClientDataset(codigos);
    std::vector<qv::core::Variant> v;
    for (codigos.First(); !codigos.Eof(); codigos.Next()) v.emplace_back(codigos.Fields(0).AsInteger());
    qv::finance::boletos::TBoleto consulta;
    consulta.SetFiltroLista("CODIGO", qv::core::tcIn, qv::core::TFiltro::GeraArrayFiltro(v, qv::core::ftInteger));
    consulta.SetFiltro("CODEMPRESA", qv::core::tcIgual, qv::core::Variant(c.empresa));
    lista = consulta.BDToList();
  }
  ~Boletos() { qv::os::InstallRoot::SetCaminho({}); }
  std::filesystem::path Remessa(int numero) const {
    return qv::os::InstallRoot::Boleto() / "Remessa" /
           qv::finance::boletos::TBoletoUtil::GetNomeArquivoRemessa(qv::boleto::TTipoCobranca::cobBradesco,
                                                                      std::to_string(numero));
  }
  void DesmarcaRemessa() {
    carteira.Owner("UPDATE financeiro.boleto SET bol_ds_remassa = NULL, bol_fl_incluso_remessa = 'N' WHERE "
                   "bol_cd_empresa = " + std::to_string(carteira.empresa));
  }
  Carteira& carteira;
  QTemporaryDir raiz;
  qv::core::TListaObjetos lista;
};

}  // namespace qv::finance::boletos::teste
