// The catalogue's account and cash-movement members run on movements written through the classes.
#include "finance/Estorno.h"
#include "finance/tests/FinanceiroTeste.h"
#include "reports/Consulta.h"

namespace qv::finance::teste {
namespace {

using qv::reports::TConsulta;

class ConsultaFinanceiroTest : public FinanceiroDbTest {
 protected:
  std::int64_t Plano(const char* codigo, const char* descricao, int nivel) {
    return std::stoll(Insere("INSERT INTO plano_conta (plc_ds_codigo_plano, plc_ds_plano_conta, plc_cd_empresa, "
                            "plc_cd_plano_conta_pai, plc_fl_tipo, plc_cd_nivel) VALUES ('" +
                            std::string(codigo) + "', '" + descricao + "', " + std::to_string(empresa_) + ", " +
                            std::string(1, codigo[0]) + ", 'S', " + std::to_string(nivel) +
                            ") RETURNING plc_cd_plano_conta"));
  }
  std::int64_t Centro() {
    return std::stoll(Insere("INSERT INTO centro_custo (cec_ds_centro_custo, cec_fl_ativo, cec_cd_empresa, cec_fl_fixo) "
                            "VALUES ('GERAL', 'S', " + std::to_string(empresa_) +
                            ", 'N') RETURNING cec_cd_centro_custo"));
  }
  std::int64_t Lanca(std::int64_t conta, const char* tipo, const char* valor, std::int64_t plano, std::int64_t centro,
                     qv::data::Date data, const char* descricao) {
    TContaMovimento m;
    PreencheMovimento(m, conta, tipo, valor, "I", 0, descricao);
    m.SetCampo("CODPLANOCONTAS", plano);
    m.SetCampo("CODCENTROCUSTO", centro);
    m.SetCampo("DATA", data);
    m.Insere();
    return m.GetCampo("CODIGO").AsInt64();
  }
  static std::string Linhas(qv::data::DataSet& ds, std::initializer_list<const char*> campos) {
    std::string r;
    for (ds.First(); !ds.Eof(); ds.Next()) {
      for (const char* c : campos) r += ds.FieldByName(c).AsString() + ";";
      r += "\n";
    }
    return r;
  }
};

TEST_F(ConsultaFinanceiroTest, CashMovementReportsOnFixtureMovements) {
  const auto caixa = NovaConta("CAIXA"), banco = NovaConta("BANCO");
  const auto vendas = Plano("1.01.001", "VENDAS", 3), aluguel = Plano("2.01.001", "ALUGUEL", 3),
             transf = Plano("3.01.001", "TRANSFERENCIA", 3);
  const auto centro = Centro();
  Lanca(caixa, "C", "100", vendas, centro, {2026, 11, 30}, "SALDO INICIAL");
  Lanca(caixa, "C", "50", vendas, centro, {2026, 12, 2}, "VENDA");
  Lanca(caixa, "D", "20", aluguel, centro, {2026, 12, 3}, "ALUGUEL");
  TEstorno::ContaMovimento(Lanca(caixa, "C", "30", vendas, centro, {2026, 12, 4}, "VENDA ERRADA"));
  Lanca(banco, "C", "10", transf, centro, {2026, 12, 5}, "TRANSFERENCIA");

  TConsulta porData;
  porData.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, empresa_);
  porData.SetFiltroView("CODCONTA", qv::core::ftInteger, qv::core::tcIgual, caixa);
  qv::data::DataSet mov;
  ASSERT_TRUE(porData.Rel_MovimentoCaixaPorData(mov)) << mensagens_;
  EXPECT_EQ(Linhas(mov, {"DESCRICAO", "DATA", "TIPO", "CODIGOPLANO"}),
            "SALDO INICIAL;30/11/2026;C;1.01.001;\n"
            "VENDA;02/12/2026;C;1.01.001;\n"
            "ALUGUEL;03/12/2026;D;2.01.001;\n"
            "VENDA ERRADA;04/12/2026;C;1.01.001;\n"
            "VENDA ERRADA : ESTORNO;04/12/2026;D;1.01.001;\n");

  TConsulta resumo;
  qv::data::DataSet r;
  ASSERT_TRUE(resumo.Rel_ResumoMovimentoCaixa({2026, 12, 1}, {2026, 12, 31}, r)) << mensagens_;
  auto dinheiro = [&](const char* campo) { return r.FieldByName(campo).AsCurrency().Formata(2); };
  ASSERT_TRUE(r.Locate("descricaoconta", {qv::core::Variant("CAIXA")}));
  EXPECT_EQ(dinheiro("totalentrada"), "80,00");
  EXPECT_EQ(dinheiro("totaldespesas"), "50,00");
  EXPECT_EQ(dinheiro("saldoperiodo"), "30,00");
  EXPECT_EQ(dinheiro("saldoconta"), "130,00");
  EXPECT_EQ(dinheiro("saldoanterior"), "100,00");

  TConsulta plano;
  plano.SetFiltro("TContaMovimento.CODEMPRESA", qv::core::tcIgual, empresa_);
  qv::data::DataSet p;
  ASSERT_TRUE(plano.Rel_MovimentoPlanoConta(p)) << mensagens_;
  EXPECT_EQ(Linhas(p, {"DESCRICAO", "VALOR", "CODIGOPLANO", "CONTABANCARIA"}),
            "SALDO INICIAL;100;1.01.001;CAIXA;\n"
            "VENDA;50;1.01.001;CAIXA;\n"
            "VENDA ERRADA;30;1.01.001;CAIXA;\n"
            "VENDA ERRADA : ESTORNO;-30;1.01.001;CAIXA;\n"
            "ALUGUEL;-20;2.01.001;CAIXA;\n");

  TConsulta saldo;
  saldo.SetFiltro("TContaMovimento.CODCONTA", qv::core::tcIgual, banco);
  qv::data::DataSet s;
  ASSERT_TRUE(saldo.SaldoConta(s));
  EXPECT_EQ(s.Fields(0).AsCurrency().Formata(2), "10,00");

  TConsulta contas;
  contas.SetFiltro("TContaMovimento.CODCONTA", qv::core::tcIgual, banco);
  qv::data::DataSet c;
  ASSERT_TRUE(contas.ContaMovimento(c));
  EXPECT_EQ(c.FieldByName("NOMECONTA").AsString(), "BANCO");
  EXPECT_EQ(c.FieldByName("DESCRICAO").AsString(), "TRANSFERENCIA  ");

  TConsulta dre;
  dre.SetFiltro("TPlanoConta.CODEMPRESA", qv::core::tcIgual, empresa_);
  qv::data::DataSet d;
  ASSERT_TRUE(dre.PlanoDeConta(d, true, true));
  EXPECT_EQ(Linhas(d, {"CODIGOPLANO", "titulo", "subtitulo"}), "2.01.001;2;2.01;\n3.01.001;3;3.01;\n");
}

TEST_F(ConsultaFinanceiroTest, AnAccountIsFoundByTheBankAndNumberOfAStatementFile) {
  const std::string e = std::to_string(empresa_);
  const std::string banco = Insere("INSERT INTO auxiliares.banco (ban_cd_banco, ban_ds_numero, ban_ds_nome) VALUES (" +
                                  std::to_string(900000 + empresa_ % 90000) +
                                  ", '341', 'ITAU') ON CONFLICT DO NOTHING RETURNING ban_cd_banco");
  ASSERT_FALSE(banco.empty());
  Executa({"INSERT INTO conta (con_ds_conta, con_fl_ativo, con_fl_conta_bancaria, con_fl_gera_boleto, con_cd_empresa, "
           "con_cd_banco, con_cd_numero_conta, con_cd_digito_conta) VALUES ('ITAU', 'S', 'S', 'N', " +
           e + ", " + banco + ", 12345, '6')"});
  TConsulta q;
  qv::data::DataSet ds;
  EXPECT_TRUE(q.PesquisaCodigoConta("0123456", "341", ds)) << mensagens_;
  EXPECT_EQ(ds.FieldByName("DESCRICAO").AsString(), "ITAU");
  TConsulta outra;
  EXPECT_FALSE(outra.PesquisaCodigoConta("123457", "341", ds));
  Executa({"DELETE FROM auxiliares.banco WHERE ban_cd_banco = " + banco});
}

}  // namespace
}  // namespace qv::finance::teste
