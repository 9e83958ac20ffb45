/*
 * Seeds a point-of-sale shift, gives its rows the accounts they need, and deletes the company's
 * data after each test. A test calls Turno first, since that creates the company and logs the
 * session in to it. It then loads the shift into a TurnoCaixa and passes it to PreencheContas
 * before consolidating. empresa_ ties the steps together: the seeding receives it and TearDown
 * finds the rows through it.
 */
#pragma once
// The cash-closing tests on the "db" fixture: shifts seeded as the point of sale writes them, in the
// test's own company, removed with it.

#include <initializer_list>
#include <string>

#include "core/data/ClasseBase.h"
#include "finance/caixa/FechamentoCaixa.h"

#include "finance/tests/FinanceiroTeste.h"

namespace qv::finance::caixa {

class CaixaDbTest : public teste::FinanceiroDbTest {
 protected:
  // Rows go before what they refer to: the movement tables find their shifts through caixa.caixa,
  // so that table is emptied after them, and the company goes last. The catch lets the base class
  // tear down even when a delete fails.
  void TearDown() override {
    if (env_) {
      const std::string e = std::to_string(empresa_);
      const std::string turnos = "(SELECT cai_cd_caixa FROM caixa.caixa WHERE cai_cd_empresa = " + e + ")";
      try {
        Insere("DELETE FROM caixa.despesa WHERE des_cd_caixa IN " + turnos +
               "; DELETE FROM caixa.sangria WHERE san_cd_caixa IN " + turnos +
               "; DELETE FROM caixa.suprimento WHERE sup_cd_caixa IN " + turnos +
               "; DELETE FROM caixa.conferencia WHERE cnf_cd_caixa IN " + turnos +
               "; DELETE FROM caixa.fechamento_caixa WHERE fec_cd_caixa IN " + turnos +
               "; DELETE FROM caixa.diferenca_caixa WHERE dfc_cd_conferencia IN " + turnos +
               "; DELETE FROM caixa.caixa WHERE cai_cd_empresa = " + e +
               "; DELETE FROM pedido WHERE ped_cd_empresa = " + e + "; DELETE FROM pdv WHERE pdv_cd_empresa = " + e +
               "; DELETE FROM sigilo.usuario_credencial WHERE usu_cd_usuario IN (SELECT usu_cd_usuario FROM usuario "
               "WHERE usu_cd_empresa = " + e + ")"
               "; DELETE FROM usuario WHERE usu_cd_empresa = " + e +
               "; DELETE FROM administradora WHERE adm_cd_empresa = " + e +
               "; DELETE FROM empresa WHERE emp_cd_empresa = " + e);
      } catch (...) {
      }
    }
    FinanceiroDbTest::TearDown();
  }

  // The shift's operator is a user of the company, so the company must exist.
  std::int64_t Turno(int cartoes = 4) {
    // ON CONFLICT lets a test seed more than one shift in the same company.
    Insere("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" + std::to_string(empresa_) +
           ", 'EMPRESA DO TESTE', " + std::to_string(empresa_) + ") ON CONFLICT DO NOTHING");
    const auto turno = std::stoll(Insere("SELECT caixa.semeia_turno_pdv(" + std::to_string(empresa_) + ", " +
                                         std::to_string(cartoes) + ")"));
    // The shift's users are the company's: the session logs in to it, as the program's does.
    sessao_->SetSecaoID(qvtest::companySession(*env_, empresa_));
    return turno;
  }

  // Registers one row through the generic class and returns its code. The CampoExiste checks let
  // one helper serve classes with and without these flags; extra is used for TPlanoConta alone.
  std::int64_t Codigo(const char* classe, const char* descricao, const char* extra = "") {
    qv::core::TClasseBase c(classe);
    c.SetCampo("DESCRICAO", descricao);
    if (c.CampoExiste("ATIVO")) c.SetCampo("ATIVO", "S");
    if (c.CampoExiste("FIXO")) c.SetCampo("FIXO", "N");
    if (std::string(classe) == "TPlanoConta") {
      c.SetCampo("CODIGOPLANO", extra);
      c.SetCampo("TIPO", "E");
      c.SetCampo("NIVEL", 3);
    }
    c.Insere();
    return c.GetCampo("CODIGO").AsInt64();
  }

  // Plan, cost centre and account on every live row of every list and on the conference.
  void PreencheContas(TurnoCaixa& t) {
    // Each call overwrites the three codes, so they name what the last call used.
    conta_ = NovaConta();
    plano_ = Codigo("TPlanoConta", "VENDAS", "1.01.001");
    centro_ = Codigo("TCentroCusto", "LOJA");
    // FindField skips a column the dataset lacks, and an empty list is left as it is.
    auto poe = [&](qv::data::DataSet& ds, std::initializer_list<const char*> campos, std::int64_t v) {
      for (ds.First(); !ds.Eof(); ds.Next()) {
        ds.Edit();
        for (const char* c : campos)
          if (ds.FindField(c)) ds.FieldByName(c).SetValue(v);
        ds.Post();
      }
    };
    // This pass also writes the plan's code into CODCENTROCUSTO; the next one replaces it with the
    // centre's, so the two loops must keep this order.
    for (qv::data::DataSet* ds : {&t.cartao, &t.cheque, &t.notas, &t.carteiras, &t.transferencias, &t.despesa})
      poe(*ds, {"CODPLANOCONTA", "CODCENTROCUSTO"}, plano_);
    for (qv::data::DataSet* ds : {&t.cartao, &t.cheque, &t.notas, &t.carteiras, &t.transferencias, &t.despesa})
      poe(*ds, {"CODCENTROCUSTO"}, centro_);
    poe(t.despesa, {"CODCONTAMOVIMENTO"}, conta_);
    poe(t.transferencias, {"CONTA"}, conta_);
    poe(t.conferencia, {"CODCONTARECEB"}, conta_);
    poe(t.conferencia, {"CODPLANOCONTA"}, plano_);
    poe(t.conferencia, {"CODCENTROCUSTO"}, centro_);
  }

  // Zero until PreencheContas runs.
  std::int64_t conta_ = 0, plano_ = 0, centro_ = 0;
};

}  // namespace qv::finance::caixa
