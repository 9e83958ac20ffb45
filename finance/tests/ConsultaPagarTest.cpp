// The payable and cheque report members run on rows written through the classes.
#include "finance/pagar/ChequeReceber.h"
#include "finance/pagar/PagamentoTituloPagar.h"
#include "finance/pagar/TituloPagar.h"
#include "finance/tests/FinanceiroTeste.h"
#include "reports/Consulta.h"

namespace qv::finance::teste {
namespace {

using qv::data::Currency;
using qv::data::Date;
using qv::reports::TConsulta;

class ConsultaPagarTest : public FinanceiroDbTest {
 protected:
  // Picks fields by position, so a column added to or moved in a report's query shifts the numbers
  // the tests pass. Lines come in the data set's order, which makes the comparison check sorting
  // too.
  static std::string Linhas(qv::data::DataSet& ds, std::initializer_list<int> colunas) {
    std::string r;
    for (ds.First(); !ds.Eof(); ds.Next()) {
      for (int c : colunas) r += ds.Fields(c).AsString() + ";";
      r += "\n";
    }
    return r;
  }
  std::int64_t Pessoa(const char* nome, int externo) {
    return std::stoll(Insere("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_cd_rede) "
                             "VALUES ('" + std::string(nome) + "', " + std::to_string(empresa_) + ", " +
                             std::to_string(externo) + ", " + std::to_string(sessao_->IDRede()) +
                             ") RETURNING pes_cd_pessoa"));
  }
  // Writes a payable through its class and returns its key, needed to settle it later. The title
  // date is fixed at 1 December 2026, so due dates should not lie before it; `valor` must be a
  // text Currency::Parse accepts, as the result is dereferenced at once.
  std::int64_t Titulo(std::int64_t fornecedor, const char* numero, const char* valor, Date vencimento, int origem) {
    TTituloPagar t;
    t.SetCampo("CODFORNECEDOR", fornecedor);
    t.SetCampo("NUMEROTITULO", numero);
    t.SetCampo("DESCRICAO", "COMPRA");
    t.SetCampo("VALOR", *Currency::Parse(valor));
    t.SetCampo("VENCIMENTO", vencimento);
    t.SetCampo("DATATITULO", Date(2026, 12, 1));
    t.SetCampo("ORIGEMDOCUMENTO", origem);
    t.Insere();
    return t.GetCampo("CODIGO").AsInt64();
  }
};

TEST_F(ConsultaPagarTest, PayableReportsFutureIncomeAndReceivedCheques) {
  const auto acme = Pessoa("ACME", 1), beta = Pessoa("BETA", 2), cliente = Pessoa("CLIENTE", 3);
  // BETA's title is written first and ACME's later due date before its earlier one, so the order
  // expected below cannot come from the order of writing. The origins 2, 0 and 11 are read back as
  // "Nota Fiscal", "Inserção Manual" and "Imposto".
  Titulo(beta, "B1", "50", {2026, 12, 20}, 2);
  Titulo(acme, "A1", "100", {2026, 12, 22}, 0);
  const auto baixado = Titulo(acme, "A2", "30", {2026, 12, 20}, 11);
  // The settled title stays in the first report, with this reason in its own column, and drops out
  // of the open titles and the future income.
  BaixaTituloPagar(baixado, "DUPLICADO");

  TConsulta porFornecedor;
  porFornecedor.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, empresa_);
  qv::data::DataSet ds;
  ASSERT_TRUE(porFornecedor.Rel_TitulosPagarSintetico(1, 0, ds)) << mensagens_;
  // Sorted by supplier and then by due date: ACME's 20th and 22nd come before BETA's 20th.
  EXPECT_EQ(Linhas(ds, {0, 2, 4, 6, 11, 12}), "20/12/2026;A2;ACME;30;DUPLICADO;Imposto;\n"
                                              "22/12/2026;A1;ACME;100;;Inserção Manual;\n"
                                              "20/12/2026;B1;BETA;50;;Nota Fiscal;\n");
  TConsulta abertos;
  abertos.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, empresa_);
  abertos.SetFiltroView("STATUS", qv::core::ftString, qv::core::tcIgual, "A");
  qv::data::DataSet porEmpresa;
  ASSERT_TRUE(abertos.Rel_TitulosPagarEmpresas(0, 1, porEmpresa)) << mensagens_;
  // With these arguments the due date leads: BETA's title of the 20th now precedes ACME's of the
  // 22nd. A2, also due on the 20th, is gone because it is no longer open.
  EXPECT_EQ(Linhas(porEmpresa, {2, 4}), "B1;BETA;\nA1;ACME;\n");

  TConsulta futuros;
  qv::data::DataSet futuro;
  ASSERT_TRUE(futuros.Rel_RendimentosFuturos({2026, 12, 1}, {2026, 12, 31}, false, futuro)) << mensagens_;
  // One line per day, payables in the second column. The 20th shows 50 and not 80, since the
  // settled 30 is no longer to be paid.
  EXPECT_EQ(Linhas(futuro, {0, 1, 2, 3, 4}), "20/12/2026;50;0;0;0;\n22/12/2026;100;0;0;0;\n");

  TChequeReceber ch;
  // The cheque is good for 21 December but moved on the 1st. The forecast must place it on the
  // 21st, a day without payables, so it brings a line of its own.
  for (auto [campo, valor] : std::initializer_list<std::pair<const char*, qv::core::Variant>>{
           {"CNPJ_CPF", "111.444.777-35"}, {"AGENCIA", "1"}, {"CONTA", "2"}, {"NUMERO", "555"},
           {"BOMPARA", Date(2026, 12, 21)}, {"MOVIMENTO", Date(2026, 12, 1)}, {"CODBANCO", 1},
           {"NOMEEMISSOR", "EMISSOR"}, {"TERCEIROS", "N"}, {"TIPOPESSOA", "F"},
           {"VALOR", *Currency::Parse("70")}, {"CODCLIENTE", cliente}, {"CODFORNECEDOR", acme}})
    ch.SetCampo(campo, valor);
  ch.Insere();
  // The same query object and data set are used again, so this also checks that a second run
  // replaces the earlier rows and reads the new cheque.
  ASSERT_TRUE(futuros.Rel_RendimentosFuturos({2026, 12, 1}, {2026, 12, 31}, false, futuro)) << mensagens_;
  EXPECT_EQ(Linhas(futuro, {0, 1, 3}), "20/12/2026;50;0;\n21/12/2026;0;70;\n22/12/2026;100;0;\n");

  // The customer and the supplier of a cheque each in their own column.
  TConsulta cheques;
  // No company was set on the cheque above, so finding it by this filter also shows that the
  // company was filled in on the way.
  cheques.SetFiltro("TChequeReceber.CODEMPRESA", qv::core::tcIgual, empresa_);
  qv::data::DataSet recebidos;
  ASSERT_TRUE(cheques.Rel_ChequesReceber(0, recebidos)) << mensagens_;
  EXPECT_EQ(Linhas(recebidos, {2, 7, 11, 14}), "555;CLIENTE;ACME;70;\n");
}

// The search lists of the money windows run on the server and keep to the company filter.
TEST_F(ConsultaPagarTest, SearchListsOfChequesAdministratorsCreditsAndAccounts) {
  const auto acme = Pessoa("ACME", 1);
  const std::string e = std::to_string(empresa_);
  Insere("INSERT INTO cheque_pagar (chp_cd_empresa, chp_ds_numero, chp_dt_bompara, chp_dt_movimento, chp_cd_banco, "
         "chp_vl_valor, chp_cd_pessoa, chp_fl_tipopessoa, chp_cd_usuario, chp_fl_status) VALUES (" + e +
         ", '77', '2026-12-20', '2026-12-01', 1, 40, " + std::to_string(acme) + ", 'J', 1, 'A')");
  Insere("INSERT INTO administradora (adm_ds_administradora, adm_cd_conta_credito, adm_cd_fornecedor, "
         "adm_fl_tipo_cartao, adm_fl_ativo, adm_cd_empresa) VALUES ('VISA', 1, " + std::to_string(acme) + ", 'C', 'S', " +
         e + ")");
  // Two credits of the same person, the second marked as excluded: the search must return the 15
  // and leave out the 9.
  Insere("INSERT INTO pessoa_credito (pcr_ds_descricao, pcr_cd_pessoa, pcr_vl_valor, pcr_cd_tipo_doc_origem, "
         "pcr_dt_documento_origem, pcr_cd_tipo, pcr_fl_excluido, pcr_cd_empresa) VALUES ('ADIANTAMENTO', " +
         std::to_string(acme) + ", 15, 1, '2026-12-02', 1, 'N', " + e + "), ('CANCELADO', " + std::to_string(acme) +
         ", 9, 1, '2026-12-03', 1, 'S', " + e + ")");
  NovaConta("CAIXA LISTA");
  // Takes the search as a pointer to member, so the same steps serve each list. The company field
  // is a parameter because the account search is filtered by its column name, con_cd_empresa, and
  // the others by CODEMPRESA. EXPECT is used because ASSERT cannot stand in a function that
  // returns a value.
  auto lista = [&](auto membro, const char* campoEmpresa, std::initializer_list<int> colunas) {
    TConsulta q;
    q.SetFiltroView(campoEmpresa, qv::core::ftInteger, qv::core::tcIgual, qv::core::Variant(empresa_));
    qv::data::DataSet ds;
    EXPECT_TRUE((q.*membro)(ds)) << mensagens_;
    return Linhas(ds, colunas);
  };
  EXPECT_EQ(lista(&TConsulta::PesquisaChequePagar, "CODEMPRESA", {3, 4, 8, 9}), "77;ACME;40;A;\n");
  EXPECT_EQ(lista(&TConsulta::PesquisaAdministradora, "CODEMPRESA", {2, 3}), "VISA;ACME;\n");
  EXPECT_EQ(lista(&TConsulta::PesquisaCreditoPessoa, "CODEMPRESA", {1, 3, 5}), "ADIANTAMENTO;ACME;15;\n");
  // A new account has balance 0, and its active flag is read back as the word "Ativa".
  EXPECT_EQ(lista(&TConsulta::PesquisaConta, "con_cd_empresa", {2, 3, 4}), "CAIXA LISTA;0;Ativa;\n");
  // The administrator names ACME's person row as its supplier, so it is removed here, ahead of the
  // fixture's TearDown.
  Insere("DELETE FROM administradora WHERE adm_cd_empresa = " + e);
}

}  // namespace
}  // namespace qv::finance::teste
