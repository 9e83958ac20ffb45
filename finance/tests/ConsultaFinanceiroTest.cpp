// The catalogue's account and cash-movement members run on movements written through the classes.
#include "finance/Estorno.h"
#include "finance/tests/FinanceiroTeste.h"
#include "reports/Consulta.h"

namespace qv::finance::teste {
namespace {

using qv::reports::TConsulta;

class ConsultaFinanceiroTest : public FinanceiroDbTest {
 protected:
  // The parent is the digit the code begins with, whatever the level: "2.01.001" is written with
  // parent 2, not with the key of "2.01". The code must therefore begin with a digit that is the
  // key of a top account.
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
  // Writes one movement through TContaMovimento and returns its key, which a reversal needs.
  // Account plan, cost centre and date are set after PreencheMovimento, so the values given here
  // are the ones that stand.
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
  // Turns the data set into text, one line per record with ";" after each field, in the data set's
  // own order. Comparing the text thus checks sorting and the absence of extra rows as well as the
  // values; an empty data set gives "".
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
  // Dated the day before the summary's period begins, so that it can show up there as the previous
  // balance and not as an entry of December.
  Lanca(caixa, "C", "100", vendas, centro, {2026, 11, 30}, "SALDO INICIAL");
  Lanca(caixa, "C", "50", vendas, centro, {2026, 12, 2}, "VENDA");
  Lanca(caixa, "D", "20", aluguel, centro, {2026, 12, 3}, "ALUGUEL");
  // The reversal leaves the wrong sale in place and adds an opposite movement on the same day and
  // plan account, which is why the report below expects two lines for it.
  TEstorno::ContaMovimento(Lanca(caixa, "C", "30", vendas, centro, {2026, 12, 4}, "VENDA ERRADA"));
  Lanca(banco, "C", "10", transf, centro, {2026, 12, 5}, "TRANSFERENCIA");

  // The account filter keeps out the 10 of BANCO, which belongs to the same company.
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
  // For CAIXA in December the entries are 50 + 30 = 80 and the outgoings 20 + 30 = 50, the
  // reversal counting as an outgoing. The period gives 80 - 50 = 30, and with the 100 from
  // November the account stands at 130.
  ASSERT_TRUE(resumo.Rel_ResumoMovimentoCaixa({2026, 12, 1}, {2026, 12, 31}, r)) << mensagens_;
  auto dinheiro = [&](const char* campo) { return r.FieldByName(campo).AsCurrency().Formata(2); };
  // The summary is asked for without an account, and `dinheiro` reads whichever record is current,
  // so the cursor must stand on CAIXA before the amounts are compared.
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
  // Debits come out negative here, and the lines follow the plan code before the date. They add up
  // to 100 + 50 + 30 - 30 - 20 = 130, the balance of CAIXA; the transfer on 3.01.001 is not listed
  // although its company matches the filter.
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
  // The two trailing blanks belong to the expected text; the comparison is exact.
  EXPECT_EQ(c.FieldByName("DESCRICAO").AsString(), "TRANSFERENCIA  ");

  TConsulta dre;
  dre.SetFiltro("TPlanoConta.CODEMPRESA", qv::core::tcIgual, empresa_);
  qv::data::DataSet d;
  ASSERT_TRUE(dre.PlanoDeConta(d, true, true));
  // With both flags true, 1.01.001 is not listed although it exists. The title is the first part
  // of the code and the subtitle its first two: 2.01.001 gives 2 and 2.01.
  EXPECT_EQ(Linhas(d, {"CODIGOPLANO", "titulo", "subtitulo"}), "2.01.001;2;2.01;\n3.01.001;3;3.01;\n");
}

// The statement lines the report dialogs add up: revenue 1,000.00 less costs 400.00 (one refund of a
// sale lowers its own line, a reversed movement and a transfer count nowhere), expenses 250.00, and
// the cost of goods of an authorised sale NF-e as its own "CMV-NFE" line of movement code 8.
TEST_F(ConsultaFinanceiroTest, IncomeStatementAndEconomicResultCountWhatMovedOnTheirAccounts) {
  const std::string e = std::to_string(empresa_);
  const auto caixa = NovaConta("CAIXA");
  const auto centro = Centro();
  // Sets a plan account's group in the column named, one column for the income statement and
  // another for the economic result. An account left without a group, like the transfer's, has no
  // line in either.
  auto grupo = [&](std::int64_t plano, const char* coluna, int g) {
    Insere("UPDATE plano_conta SET " + std::string(coluna) + " = " + std::to_string(g) +
           " WHERE plc_cd_plano_conta = " + std::to_string(plano));
  };
  const auto receitaBruta = Plano("1.01", "RECEITAS OPERACIONAIS", 2);
  const auto vendas = Plano("1.01.001", "VENDAS", 3);
  const auto fornecedor = Plano("2.01.001", "FORNECEDORES", 3);
  const auto aluguel = Plano("2.02.001", "ALUGUEL", 3);
  const auto transf = Plano("3.01.001", "TRANSFERENCIA", 3);
  // The economic group goes on the level 2 account, the statement groups on the level 3 accounts
  // that receive the movements. A group number is not the report's operation code: group 3 comes
  // out under code 2, while 1 and 4 keep their numbers.
  grupo(receitaBruta, "plc_cd_grupo_resultado_economico", 1);
  grupo(vendas, "plc_cd_grupo_dre", 1);
  grupo(fornecedor, "plc_cd_grupo_dre", 3);
  grupo(aluguel, "plc_cd_grupo_dre", 4);
  Lanca(caixa, "C", "1100", vendas, centro, {2026, 3, 10}, "VENDA");
  Lanca(caixa, "D", "100", vendas, centro, {2026, 3, 11}, "DEVOLUCAO");
  // Left out as a pair: neither the 500 nor its reversal appears in the detailed list further
  // down.
  TEstorno::ContaMovimento(Lanca(caixa, "C", "500", vendas, centro, {2026, 3, 12}, "VENDA ERRADA"));
  Lanca(caixa, "D", "400", fornecedor, centro, {2026, 3, 13}, "COMPRA");
  Lanca(caixa, "D", "250", aluguel, centro, {2026, 3, 14}, "ALUGUEL");
  Lanca(caixa, "C", "70", transf, centro, {2026, 3, 15}, "TRANSFERENCIA");
  // Outside the March statements; it is there for the economic result of the second semester.
  Lanca(caixa, "C", "30", vendas, centro, {2026, 9, 1}, "VENDA SETEMBRO");

  // A sale note authorised in production, 2 × 30.00 of cost; the same in homologation counts nothing.
  const std::string cfop = Insere("SELECT cfo_cd_cfop FROM auxiliares.cfop WHERE cfo_ds_cfop = '5.102'");
  // The key is spliced into the item's INSERT, so a database without this CFOP has to stop the
  // test here.
  ASSERT_FALSE(cfop.empty());
  // Both notes have the same series, model and number, so the environment is the one thing that
  // sets them apart. If the second were counted too, the cost would be 120 and not 60.
  for (int ambiente : {1, 2}) {
    const std::string nfe = Insere(
        "INSERT INTO nfe (nfe_cd_empresa, nfe_fl_ambiente, nfe_cd_serie, nfe_cd_modelo, nfe_cd_numeronfe, "
        "nfe_fl_status, nfe_cd_tipooperacaonf, nfe_cd_finalidadenf, nfe_dt_dhemi) VALUES (" + e + ", " +
        std::to_string(ambiente) + ", 1, 55, 77, 'N', 1, 1, '2026-03-20 10:00') RETURNING nfe_cd_nfe");
    Insere("INSERT INTO nfe_item (nit_cd_nfe, nit_cd_controleitem, nit_cd_cfop, nit_qt_quantidade, "
           "nit_qt_tributada, nit_vl_custo) VALUES (" + nfe + ", 1, " + cfop + ", 2, 2, 30)");
    // The status changes last, so the note already has its item and cost at the moment it becomes
    // authorised.
    Insere("UPDATE nfe SET nfe_fl_status = 'A' WHERE nfe_cd_nfe = " + nfe);
  }

  TConsulta dre;
  qv::data::DataSet d;
  ASSERT_TRUE(dre.Rel_Demonstrativo_Resultado_Dre(d, {2026, 3, 1}, {2026, 3, 31})) << mensagens_;
  // Sales are 1100 - 100 = 1000. The note's cost is 2 × 30 = 60 and shares operation code 2 with
  // the suppliers' 400, but keeps a line of its own.
  EXPECT_EQ(Linhas(d, {"CODTIPOOPERACAO", "TIPOOPERACAO", "DESCRICAO", "VALOR"}),
            "1;RECEITAS;VENDAS;1000;\n"
            "2;CMV-NFE;CUSTO DAS MERCADORIAS VENDIDAS (NF-E);60;\n"
            "2;CUSTOS;FORNECEDORES;400;\n"
            "4;DESPESAS;ALUGUEL;250;\n");

  TConsulta analitico;
  qv::data::DataSet a;
  ASSERT_TRUE(analitico.Rel_Demonstrativo_Resultado_Dre_Analitico(a, {2026, 3, 1}, {2026, 3, 31})) << mensagens_;
  // The sign follows the side of the statement, not the movement's type: the debit of 400 is a
  // positive cost, while the debit of 100 on the sales account is -100 of revenue. The lines of
  // each code add up to the statement above, for example 1100 - 100 = 1000. Movement code 7 marks
  // cash movements, 8 the note.
  EXPECT_EQ(Linhas(a, {"CODTIPOOPERACAO", "DESCRICAO", "VALOR", "CODMOVIMENTO", "DATACOMPETENCIA"}),
            "1;VENDA;1100;7;10/03/2026;\n"
            "1;DEVOLUCAO;-100;7;11/03/2026;\n"
            "2;NF-E 77 SÉRIE 1;60;8;20/03/2026;\n"
            "2;COMPRA;400;7;13/03/2026;\n"
            "4;ALUGUEL;250;7;14/03/2026;\n");

  // Billed orders take the place of the receipts of sales; a cancelled one counts nothing.
  for (const char* status : {"'F', 'R'", "'C', 'R'"})
    Insere("INSERT INTO pedido (ped_cd_empresa, ped_dt_emissao, ped_fl_status, ped_fl_statusfinanceiro, "
           "ped_cd_avistaaprazo, ped_vl_valorliquido) VALUES (" + e + ", '2026-03-05', " + status + ", 2, 900)");
  TConsulta agrupado;
  qv::data::DataSet g;
  // The result is kept in a variable because a failing ASSERT leaves the function at once; checked
  // here, it would skip the DELETE that follows.
  const bool temPedidos = agrupado.Rel_Demonstrativo_Resultado_Dre_valoragrupado(g, {2026, 3, 1}, {2026, 3, 31});
  Insere("DELETE FROM pedido WHERE ped_cd_empresa = " + e);
  // Authorised notes stay, as they would: the company is this test's own.
  ASSERT_TRUE(temPedidos) << mensagens_;
  // The billed order's 900 stands where the 1000 of receipts stood. Had the cancelled order
  // counted as well, the line would read 1800.
  EXPECT_EQ(Linhas(g, {"CODTIPOOPERACAO", "DESCRICAO", "VALOR"}),
            "1;PEDIDOS A PRAZO;900;\n"
            "2;CUSTO DAS MERCADORIAS VENDIDAS (NF-E);60;\n"
            "2;FORNECEDORES;400;\n"
            "4;ALUGUEL;250;\n");

  // The second semester asks only its months: September's sale, never March's.
  TConsulta economico;
  economico.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, empresa_);
  // The "in" filter takes its list as ready text, parentheses included.
  economico.SetFiltroView("MESOPERACAO", qv::core::ftInteger, qv::core::tcIn, std::string("( 7 , 8 , 9 , 10 , 11 , 12 )"));
  economico.SetFiltroView("ANOOPERACAO", qv::core::ftInteger, qv::core::tcIgual, 2026);
  qv::data::DataSet r;
  ASSERT_TRUE(economico.Rel_Resultado_Economico(r)) << mensagens_;
  // The sale was booked on 1.01.001, yet its group and the parent's description come from 1.01,
  // although Plano wrote 1 as the parent of both accounts.
  EXPECT_EQ(Linhas(r, {"CODRESULTADOECONOMICO", "RESULTADOECONOMICO", "DESCRICAOPLANOPAI", "MESOPERACAO",
                       "DESCICAOPLANOCONTAS", "VALOR"}),
            "1;RECEITA BRUTA;RECEITAS OPERACIONAIS;9;VENDAS;30;\n");
}

TEST_F(ConsultaFinanceiroTest, AnAccountIsFoundByTheBankAndNumberOfAStatementFile) {
  const std::string e = std::to_string(empresa_);
  // The key is chosen here, between 900000 and 989999, from the test's company: company 123456
  // gives 900000 + 33456 = 933456. If the insert meets a conflict, nothing is returned and the
  // assertion below stops the test.
  const std::string banco = Insere("INSERT INTO auxiliares.banco (ban_cd_banco, ban_ds_numero, ban_ds_nome) VALUES (" +
                                  std::to_string(900000 + empresa_ % 90000) +
                                  ", '341', 'ITAU') ON CONFLICT DO NOTHING RETURNING ban_cd_banco");
  ASSERT_FALSE(banco.empty());
  // Number and check digit sit in separate columns, while a statement file gives them as one text.
  Executa({"INSERT INTO conta (con_ds_conta, con_fl_ativo, con_fl_conta_bancaria, con_fl_gera_boleto, con_cd_empresa, "
           "con_cd_banco, con_cd_numero_conta, con_cd_digito_conta) VALUES ('ITAU', 'S', 'S', 'N', " +
           e + ", " + banco + ", 12345, '6')"});
  Executa({"INSERT INTO conta (con_ds_conta, con_fl_ativo, con_fl_conta_bancaria, con_fl_gera_boleto, con_cd_empresa, "
           "con_cd_banco, con_cd_numero_conta, con_cd_digito_conta) VALUES ('ITAU X', 'S', 'S', 'N', " +
           e + ", " + banco + ", 777, 'X')"});
  // As statement files write them: leading zeros, a dash before the check digit, a digit "X".
  struct Caso {
    const char* conta;
    const char* banco;
    const char* achada;  // "" when none
  } casos[] = {{"0123456", "341", "ITAU"}, {"12345-6", "0341", "ITAU"}, {"123456", "341", "ITAU"},
               {"777-X", "341", "ITAU X"}, {"0777x", "341", "ITAU X"},  {"123457", "341", ""},
               {"12345-6", "001", ""},      {"CONTA", "BANCO", ""}};
  // "0123456" is read as account 12345 with digit 6, and bank "0341" as 341. "123457" has the
  // right account but the wrong digit, so it finds nothing; a lower-case "x" matches the stored
  // "X".
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.conta) + " " + c.banco);
    TConsulta q;
    qv::data::DataSet ds;
    // Emptied for each case, so the check below speaks of this search alone: an account not found,
    // or a text that is no number, must not raise a message.
    mensagens_.clear();
    EXPECT_EQ(q.PesquisaCodigoConta(c.conta, c.banco, ds), *c.achada != '\0') << mensagens_;
    EXPECT_EQ(mensagens_, "");
    // A search without a result may leave the data set closed, so Active is asked before IsEmpty,
    // and both states count as "".
    EXPECT_EQ(ds.Active() && !ds.IsEmpty() ? ds.FieldByName("DESCRICAO").AsString() : "", c.achada);
  }
  // The bank row was written without a company, so it is removed by its own key.
  Executa({"DELETE FROM auxiliares.banco WHERE ban_cd_banco = " + banco});
}

}  // namespace
}  // namespace qv::finance::teste
