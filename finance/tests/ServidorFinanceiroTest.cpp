// What the server keeps for the money records: account balances, customer credit, column
// defaults, user-facing numbers per company and keys from sequences.
#include <set>
#include <thread>

#include "core/data/ClasseBase.h"
#include "finance/tests/FinanceiroTeste.h"

namespace qv::finance::teste {
namespace {

// Adds nothing to the base fixture. Most tests write plain SQL through Executa and leave out keys,
// flags and numbers, so the values read back were filled in by the database and not by a record
// class.
class ServidorFinanceiroTest : public FinanceiroDbTest {};

// Each step changes a movement in another way and reads the balance straight after: 300 - 45.50 =
// 254.50, then 250.00 once the debit becomes 50.
TEST_F(ServidorFinanceiroTest, BalanceFollowsInsertsUpdatesAndDeletesOfMovements) {
  const auto conta = NovaConta();
  const auto outra = NovaConta("BANCO");
  EXPECT_EQ(Saldo(conta), "0.00");
  const auto c = Movimenta(conta, "C", "300");
  const auto d = Movimenta(conta, "D", "45.5");
  EXPECT_EQ(Saldo(conta), "254.50");
  const std::string codD = std::to_string(d);
  Executa({"UPDATE conta_movimento SET com_vl_conta_movimento = 50 WHERE com_cd_conta_movimento = " + codD});
  EXPECT_EQ(Saldo(conta), "250.00");
  // Moving the debit to another account has to correct both balances: the old account gets its 50
  // back and the new one drops to -50.
  Executa({"UPDATE conta_movimento SET com_cd_conta = " + std::to_string(outra) +
           " WHERE com_cd_conta_movimento = " + codD});
  EXPECT_EQ(Saldo(conta), "300.00");
  EXPECT_EQ(Saldo(outra), "-50.00");
  Executa({"DELETE FROM conta_movimento WHERE com_cd_conta_movimento IN (" + std::to_string(c) + ", " + codD + ")"});
  EXPECT_EQ(Saldo(conta), "0.00");
  EXPECT_EQ(Saldo(outra), "0.00");
}

TEST_F(ServidorFinanceiroTest, BareInsertsGetDefaultsKeysAndNumbersPerCompany) {
  const std::string e = std::to_string(empresa_), e2 = std::to_string(empresa_ + 100000);
  const auto conta = NovaConta();
  // The text stops just after the user, so that each statement can append its own company and the
  // last two values. The key, the reversed flag and the company's number are left out, since these
  // are what the test expects to be filled in.
  const std::string cols =
      "INSERT INTO conta_movimento (com_ds_conta_movimento, com_dt_conta_movimento, com_fl_tipo, "
      "com_vl_conta_movimento, com_cd_conta, com_cd_usuario, com_cd_empresa, com_cd_centro_custo, "
      "com_cd_plano_contas) VALUES ('X', '2026-12-18', 'C', 1, " +
      std::to_string(conta) + ", 1, ";
  // The other company's movement through its own session, as its workstations write it.
  sessao_->empresa = empresa_ + 100000;
  Executa({cols + e2 + ", 1, 1)"});
  EXPECT_EQ(Valor("SELECT com_cd_codigo_externo FROM conta_movimento WHERE com_cd_empresa = " + e2), "1");
  sessao_->empresa = empresa_;
  Executa({cols + e + ", 1, 1)", cols + e + ", 1, 1)",
           "INSERT INTO titulo_pagar (tpg_cd_empresa, tpg_ds_numero_titulo) VALUES (" + e + ", '1')",
           "INSERT INTO cheque_pagar (chp_cd_empresa) VALUES (" + e + ")",
           "INSERT INTO cheque_receber (chr_cd_empresa, chr_fl_status) VALUES (" + e + ", 'A')",
           "INSERT INTO carteira_digital (cad_cd_empresa) VALUES (" + e + ")",
           "INSERT INTO funcionario_despesa (fud_cd_empresa) VALUES (" + e + ")",
           "INSERT INTO titulo_receber (tre_cd_empresa, tre_ds_numero_titulo) VALUES (" + e + ", 'A1'), (" + e +
               ", 'A2')"});
  // Numbering runs per company: these two movements get 1 and 2 although the other company already
  // holds a number 1. The leading N is the default of the reversed flag.
  EXPECT_EQ(Valor("SELECT string_agg(com_fl_estornado || com_cd_codigo_externo, ',' ORDER BY "
                  "com_cd_conta_movimento) FROM conta_movimento WHERE com_cd_empresa = " +
                  e),
            "N1,N2");
  // The row exists, as the read through the other session showed, but this session belongs to
  // empresa_ and counts 0.
  EXPECT_EQ(Valor("SELECT count(*) FROM conta_movimento WHERE com_cd_empresa = " + e2), "0")
      << "another company's movements are not there to read";
  EXPECT_EQ(Valor("SELECT tpg_fl_status FROM titulo_pagar WHERE tpg_cd_empresa = " + e), "A");
  EXPECT_EQ(Valor("SELECT tpg_cd_codigo_externo FROM titulo_pagar WHERE tpg_cd_empresa = " + e), "1");
  EXPECT_EQ(Valor("SELECT chp_fl_status FROM cheque_pagar WHERE chp_cd_empresa = " + e), "A");
  EXPECT_EQ(Valor("SELECT chr_fl_recebido FROM cheque_receber WHERE chr_cd_empresa = " + e), "N");
  EXPECT_EQ(Valor("SELECT cad_fl_status FROM carteira_digital WHERE cad_cd_empresa = " + e), "A");
  EXPECT_EQ(Valor("SELECT fud_fl_estornado FROM funcionario_despesa WHERE fud_cd_empresa = " + e), "N");
  // Two rows in a single INSERT must still get two keys and two consecutive numbers, read here as
  // "2/1,2".
  EXPECT_EQ(Valor("SELECT count(DISTINCT tre_cd_titulo_receber) || '/' || string_agg(tre_cd_codigo_externo::text, "
                  "',' ORDER BY tre_cd_codigo_externo) FROM titulo_receber WHERE tre_cd_empresa = " +
                  e),
            "2/1,2");
  // A number the caller gives is kept.
  Executa({"INSERT INTO titulo_pagar (tpg_cd_empresa, tpg_cd_codigo_externo) VALUES (" + e + ", 77)"});
  EXPECT_EQ(Valor("SELECT max(tpg_cd_codigo_externo) FROM titulo_pagar WHERE tpg_cd_empresa = " + e), "77");
  // A receivable title joins its bank-slip count, none until slips exist.
  core::TClasseBase titulo("TTituloReceber");
  titulo.SetFiltro("NUMEROTITULO", core::tcIgual, "A1");
  ASSERT_TRUE(titulo.Read());
  EXPECT_EQ(titulo.GetCampo("NUMEROBOLETOS").AsInt64(), 0);
  // The other company's movement has to be deleted through its own session, because this one does
  // not see it. The session is then set back to the test's own company.
  sessao_->empresa = empresa_ + 100000;
  Executa({"DELETE FROM conta_movimento WHERE com_cd_empresa = " + e2});
  sessao_->empresa = empresa_;
}

TEST_F(ServidorFinanceiroTest, TheShiftRecordsThisSystemWritesAreNumberedByTheDatabase) {
  const std::string e = std::to_string(empresa_);
  // A shift of the company's own: a cash difference is reached through its shift.
  Executa({"INSERT INTO caixa.caixa (cai_cd_pdv, cai_dt_abertura, cai_cd_turno, cai_cd_operador, cai_fl_status, "
           "cai_cd_empresa) VALUES (1, current_date, 1, 1, 'F', " + e + ")"});
  const std::string c = Valor("SELECT max(cai_cd_caixa) FROM caixa.caixa WHERE cai_cd_empresa = " + e);
  // Two closings of the same shift in one statement check that each row gets its own key. The
  // difference row stores the shift's key c in dfc_cd_conferencia, and the lookup and the clean-up
  // below search by that same value.
  Executa({"INSERT INTO caixa.fechamento_caixa (fec_cd_caixa) VALUES (" + c + "), (" + c + ")",
           "INSERT INTO caixa.conferencia (cnf_cd_caixa, cnf_cd_empresa) VALUES (" + c + ", " + e + ")",
           "INSERT INTO caixa.diferenca_caixa (dfc_cd_conferencia) VALUES (" + c + ")"});
  EXPECT_EQ(Valor("SELECT count(DISTINCT fec_cd_fechamento_caixa) FROM caixa.fechamento_caixa WHERE "
                  "fec_cd_caixa = " + c),
            "2");
  EXPECT_NE(Valor("SELECT cnf_cd_conferencia FROM caixa.conferencia WHERE cnf_cd_caixa = " + c), "");
  EXPECT_NE(Valor("SELECT dfc_cd_diferenca_caixa FROM caixa.diferenca_caixa WHERE dfc_cd_conferencia = " + c), "");
  // The joins of the shift records (user, terminal, the employee behind the user) read cleanly.
  for (const char* classe : {"TCaixa", "TFechamentoCaixa", "TConferenciaCaixa", "TDiferencaCaixa", "TDespesa",
                             "TSangria", "TSuprimento", "TCartao", "TAdministradora", "TChequeReceber",
                             "TChequePagar", "TCarteiraDigital", "TComissaoPagamento", "TPessoaCredito", "TConta",
                             "TPlanoConta", "TConfiguracaoBoleto", "TFuncionarioDespesa"}) {
    core::TClasseBase registro(classe);
    EXPECT_NO_THROW(registro.BDToList()) << classe << " " << mensagens_;
  }
  // The shift goes last, because the other rows refer to it by its key.
  Executa({"DELETE FROM caixa.fechamento_caixa WHERE fec_cd_caixa = " + c,
           "DELETE FROM caixa.conferencia WHERE cnf_cd_caixa = " + c,
           "DELETE FROM caixa.diferenca_caixa WHERE dfc_cd_conferencia = " + c,
           "DELETE FROM caixa.caixa WHERE cai_cd_caixa = " + c});
}

TEST_F(ServidorFinanceiroTest, CustomerCreditIsTheSumOfEntriesInForce) {
  const std::string e = std::to_string(empresa_);
  Executa({"INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_rede) VALUES ('CLIENTE', " + e + ", " +
           std::to_string(sessao_->IDRede()) + ")"});
  const std::string p = Valor("SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_empresa = " + e);
  // Builds an entry in which only the amount varies. pcr_fl_excluido is left out, and the entry
  // counts towards the credit until that flag is set to S.
  auto credito = [&](const char* valor) {
    return "INSERT INTO pessoa_credito (pcr_cd_pessoa, pcr_vl_valor, pcr_cd_tipo_doc_origem, pcr_cd_documento_origem, "
           "pcr_dt_documento_origem, pcr_cd_maquina, pcr_cd_usuario, pcr_cd_tipo, pcr_cd_empresa) VALUES (" +
           p + ", " + valor + ", 7, 0, '2026-12-18', 1, 1, 1, " + e + ")";
  };
  const std::string uso = "SELECT to_char(pes_vl_credito_uso, 'FM9990.00') FROM pessoa WHERE pes_cd_pessoa = " + p;
  Executa({credito("50"), credito("20"), credito("-5.5")});
  // 50 + 20 - 5.50 = 64.50. Flagging the 20 as excluded leaves 44.50, and deleting the 50 leaves
  // -5.50: the total follows both ways of removing an entry and may go below zero.
  EXPECT_EQ(Valor(uso), "64.50");
  Executa({"UPDATE pessoa_credito SET pcr_fl_excluido = 'S' WHERE pcr_vl_valor = 20 AND pcr_cd_pessoa = " + p});
  EXPECT_EQ(Valor(uso), "44.50");
  Executa({"DELETE FROM pessoa_credito WHERE pcr_vl_valor = 50 AND pcr_cd_pessoa = " + p});
  EXPECT_EQ(Valor(uso), "-5.50");
}

TEST_F(ServidorFinanceiroTest, TwoConnectionsFillingAFormerHighestPlusOneTableGetDistinctKeys) {
  // One list per thread, chosen by the index passed to grava, so the threads share no container
  // and need no lock.
  std::vector<std::int64_t> chaves[2];
  auto grava = [&](int i) {
    for (int n = 0; n < 15; ++n) {
      // A new object for each insert, so that the key left in CODIGO by the previous one is not
      // carried over.
      core::TClasseBase despesa("TFuncionarioDespesa");
      despesa.SetCampo("CODFUNCIONARIO", 1);
      despesa.SetCampo("CODTIPODESPESA", 1);
      despesa.SetCampo("CREDITODEBITO", 1);
      despesa.SetCampo("DATALANCAMENTO", qv::data::Date(2026, 12, 18));
      despesa.SetCampo("DATAMOVIMENTO", qv::data::Date(2026, 12, 18));
      despesa.SetCampo("VALOR", *qv::data::Currency::Parse("10"));
      despesa.Insere();
      chaves[i].push_back(despesa.GetCampo("CODIGO").AsInt64());
    }
  };
  std::thread a(grava, 0), b(grava, 1);
  // Both threads must have ended before their lists are read below.
  a.join();
  b.join();
  std::set<std::int64_t> todas(chaves[0].begin(), chaves[0].end());
  todas.insert(chaves[1].begin(), chaves[1].end());
  // A set drops repeated values, so two equal keys among the 2 x 15 inserts would leave fewer than
  // 30. The query after it checks that the table holds 30 distinct keys as well.
  EXPECT_EQ(todas.size(), 30u);
  EXPECT_EQ(Valor("SELECT count(DISTINCT fud_cd_funcionario_despesa) FROM funcionario_despesa WHERE fud_cd_empresa = " +
                  std::to_string(empresa_)),
            "30");
}

}  // namespace
}  // namespace qv::finance::teste
