/*
 * Builds on the receivables fixture to give slip tests a complete chain of rows: bank, account,
 * slip settings, and clients with document and address. A test first calls ContaBoleto and
 * Cliente, creates its titles, loads them with Titulos and hands them to the generation. It then
 * compares the one-line texts of Boletos, NossosNumerosTitulos and Ultimo, or the text in which
 * Falha captures an error. Banks belong to no company, so their codes are kept in bancos_ and
 * deleted one by one in TearDown, before the base fixture removes the rest.
 */
#pragma once
// The slip tests' set-up on the "db" fixture: a Bradesco account (agency 1234, account 12345-6,
// layout 400, last nosso número 41) with its slip settings, clients with document and address,
// and readers of what a generation stored. Each test's rows go with its company.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Erros.h"
#include "finance/boletos/Boleto.h"
#include "finance/receber/TituloReceber.h"
#include "finance/receber/tests/ReceberTeste.h"

namespace qv::finance::boletos::teste {

class BoletoDbTest : public qv::finance::teste::ReceberDbTest {
 protected:
  void SetUp() override {
    ReceberDbTest::SetUp();
    // A skip or fatal failure in the base SetUp does not stop this function by itself, so it has
    // to be checked before going on.
    if (IsSkipped() || HasFatalFailure()) return;
    RegistraClassesBoletos();
  }
  void TearDown() override {
    if (dao_) {
      try {
        Executa({"DELETE FROM financeiro.boleto WHERE bol_cd_empresa = " + E()});
        // The settings are found through the company's accounts, so they must go while those
        // accounts still exist, that is, before the base TearDown.
        Insere("DELETE FROM financeiro.boleto_configuracao WHERE cbl_cd_conta IN (SELECT con_cd_conta FROM conta "
               "WHERE con_cd_empresa = " + E() + ")");
        // Banks go after the slips and settings but ahead of the base TearDown. An error in this
        // block skips the remaining deletes and is swallowed, so the base still cleans up.
        for (const auto& b : bancos_) Insere("DELETE FROM auxiliares.banco WHERE ban_cd_banco = " + b);
        for (const char* t : {"pessoa_endereco WHERE end_cd_pessoa", "pessoa_fisica WHERE pfi_cd_pessoa"})
          Insere("DELETE FROM " + std::string(t) + " IN (SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_empresa = " +
                 E() + ")");
      } catch (...) {
      }
    }
    ReceberDbTest::TearDown();
  }

  // The fixture's bank account: agency 1234, account 12345-6, layout 400, last nosso número 41.
  std::int64_t ContaBoleto(const char* compensacao = "237", const char* nome = "BRADESCO") {
    const std::string banco = Insere("INSERT INTO auxiliares.banco (ban_ds_numero, ban_ds_nome) VALUES ('" +
                                     std::string(compensacao) + "', '" + nome + " TESTE') RETURNING ban_cd_banco");
    bancos_.push_back(banco);
    // The account's name ends in the number of banks created so far, as in "BRADESCO 1" and
    // "BRADESCO 2", so several accounts in one test stay distinct.
    const std::string conta = Insere(
        "INSERT INTO conta (con_ds_conta, con_fl_ativo, con_vl_saldo_atual, con_cd_empresa, con_fl_conta_bancaria, "
        "con_fl_gera_boleto, con_cd_banco, con_cd_agencia, con_cd_digito_agencia, con_cd_numero_conta, "
        "con_cd_digito_conta) VALUES ('" + std::string(nome) + " " + std::to_string(bancos_.size()) + "', 'S', 0, " +
        E() + ", 'S', 'S', " + banco + ", 1234, 0, 12345, '6') RETURNING con_cd_conta");
    Insere("INSERT INTO financeiro.boleto_configuracao (cbl_cd_conta, cbl_cd_cnab, cbl_cd_nosso_numero, "
           "cbl_ds_carteira, cbl_ds_especie_titulo, cbl_ds_movimento_remessa, cbl_fl_gera_numero, "
           "cbl_cd_tipo_cobranca, cbl_cd_tipo_carteira, cbl_ds_codigo_mora, cbl_cd_juros_dia, cbl_cd_limite_dia, "
           "cbl_cd_taxa_emissao, cbl_ds_local_pagamento, cbl_ds_mensagem, cbl_fl_gera_numero_documento) VALUES (" +
           conta + ", 400, 41, '09', 'DM', '01', 'S', 0, 0, '0', 0.5, 30, 2.5, 'PAGAVEL EM QUALQUER BANCO', "
           "'NÃO RECEBER APÓS 30 DIAS', 'N')");
    return std::stoll(conta);
  }
  std::int64_t Cliente(const char* nome, const char* cpf) {
    const auto p = NovaPessoa(nome);
    Insere("INSERT INTO pessoa_fisica (pfi_cd_pessoa, pfi_ds_cpf) VALUES (" + std::to_string(p) + ", '" + cpf + "')");
    Insere("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, "
           "end_cd_municipio, end_ds_uf, end_ds_cep, end_fl_endereco_principal) VALUES (" + std::to_string(p) +
           ", 'RUA DAS FLORES', 10, 'CENTRO', 3550308, 'SP', '01001-000', true)");
    return p;
  }
  // The titles as the receivables window hands them over: read from the server.
  qv::core::TListaObjetos Titulos(std::initializer_list<std::int64_t> codigos) {
    qv::core::TListaObjetos r;
    for (auto c : codigos) {
      auto t = std::make_shared<TTituloReceber>();
      // A title that cannot be read fails the test but is still added to the list, so the
      // positions keep matching the codes passed in.
      EXPECT_TRUE(t->Read(std::to_string(c))) << mensagens_;
      r.push_back(t);
    }
    return r;
  }
  std::string Boletos() {
    // In SQL a null in any joined column makes the whole line null. The second instruction alone
    // is guarded with coalesce, so the other columns are expected to be filled.
    return Linhas("SELECT bol_cd_seu_numero || ' ' || bol_ds_nosso_numero || ' ' || bol_ds_banco || ' ' || "
                  "bol_ds_compensacao_banco || ' ' || bol_ds_agencia || ' ' || bol_ds_conta || '-' || "
                  "bol_ds_digito_conta || ' ' || bol_ds_nome_sacado || ' ' || bol_ds_cpf_cnpj || ' ' || "
                  "to_char(bol_vl_documento, 'FM9990.00') || ' ' || bol_ds_cnab || ' ' || bol_fl_situacao || ' ' || "
                  "bol_fl_incluso_remessa || ' ' || to_char(bol_dt_vencimento, 'DD/MM/YYYY') || ' ' || "
                  "coalesce(bol_ds_instrucao2, '') FROM financeiro.boleto WHERE bol_cd_empresa = " + E() +
                  " ORDER BY bol_ds_nosso_numero");
  }
  std::string NossosNumerosTitulos() {
    // A title without a nosso número shows as "-", which keeps one entry per title in order of
    // creation.
    return Linhas("SELECT coalesce(tre_ds_nosso_numero, '-') FROM titulo_receber WHERE tre_cd_empresa = " + E() +
                  " ORDER BY tre_cd_titulo_receber");
  }
  std::string Ultimo(std::int64_t conta) {
    return Valor("SELECT cbl_cd_nosso_numero FROM financeiro.boleto_configuracao WHERE cbl_cd_conta = " +
                 std::to_string(conta));
  }
  // Turns the outcome into a text to compare. An AppError gives message, space and detail, as in
  // "Atenção Não pode agrupar.", and another standard exception gives its what(). "gerou" means
  // that nothing was thrown.
  static std::string Falha(const std::function<void()>& f) {
    try {
      f();
    } catch (const qv::core::AppError& e) {
      return e.Mensagem() + " " + e.Detalhe();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "gerou";
  }

  std::vector<std::string> bancos_;
};

}  // namespace qv::finance::boletos::teste
