// The report members over cards, monthly fees and annuities: the statement each sends, and a run
// against the real server.
#include "core/data/GatewaySQL.h"
#include "core/data/tests/GatewayGravador.h"
#include "finance/receber/GeracaoTitulos.h"
#include "finance/receber/tests/ReceberTeste.h"
#include "reports/Consulta.h"

namespace qv::finance::teste {
namespace {

using qv::data::Date;

// Adds a statement recorder to the receivables fixture, so a test can check both the SQL a report
// sent and the rows it brought back.
class RelatoriosReceberTest : public ReceberDbTest {
 protected:
  void SetUp() override {
    ReceberDbTest::SetUp();
    // Created after the base SetUp and dropped before the base TearDown, so the recorder never
    // outlives what the base fixture sets up.
    espiao_ = std::make_unique<qv::core::teste::GatewayGravador>();
  }
  void TearDown() override {
    espiao_.reset();
    ReceberDbTest::TearDown();
  }
  // Joins all columns with | and ends each row, the last included, with a line break. It hides the
  // base class's Linhas, which takes a statement and reads only the first column.
  static std::string Linhas(qv::data::DataSet& ds) {
    std::string s;
    for (ds.First(); !ds.Eof(); ds.Next()) {
      std::string l;
      for (int i = 0; i < ds.FieldCount(); ++i) l += (i ? "|" : "") + ds.Fields(i).AsString();
      s += l + "\n";
    }
    return s;
  }
  std::unique_ptr<qv::core::teste::GatewayGravador> espiao_;
  // The last statement read.
  const std::string& Ultimo() const { return espiao_->consultas.back(); }
};

TEST_F(RelatoriosReceberTest, CardsToReceiveWithTheirStatusCaptions) {
  const auto adm = NovaAdministradora(NovaConta("ADM"), 30);
  // NovaAdministradora takes no fee, so the 3 % is written straight to the table, before the cards
  // are made.
  Executa({"UPDATE administradora SET adm_vl_comissao = 3 WHERE adm_cd_administradora = " + std::to_string(adm)});
  std::vector<std::int64_t> cartoes;
  for (int i = 0; i < 3; ++i) {
    TCartao c;
    PreencheCartao(c, adm, "100", 1);
    c.Insere();
    cartoes.push_back(c.GetCampo("CODIGO").AsInt64());
  }
  TCartao r;
  // 98.50 differs from the 97 that the fee would leave, so the report must show the stored amount
  // and not a computed one. The date is 10 January plus the administrator's 30 days.
  RecebeRecebivel(r, cartoes[1], "98.50", Date(2025, 2, 9));
  TCartao b;
  ASSERT_TRUE(b.Read(std::to_string(cartoes[2])));
  b.SetCampo("STATUS", "B");
  b.SetCampo("MOTIVOBAIXA", "CANCELADA");
  b.Atualiza();

  qv::reports::TConsulta q;
  q.SetFiltro("TCartao.CODEMPRESA", qv::core::tcIgual, empresa_);
  qv::data::DataSet ds;
  ASSERT_TRUE(q.Rel_CartoesAReceber(ds)) << mensagens_;
  // The class text in capitals (the captions too), converted to the tables, then the filters.
  EXPECT_EQ(Ultimo().rfind(" SELECT cartao.car_dt_bompara  AS BOMPARA , cartao.car_dt_movimento ", 0), 0u);
  EXPECT_NE(Ultimo().find("THEN   'RECEBIDOS' WHEN cartao.car_fl_status  = 'B' THEN   'BAIXADOS' ELSE 'A RECEBER'"),
            std::string::npos);
  // The filter named by class and field has become the table's column. The ORDER BY positions
  // count from 1, so its 12 is Fields(11), the status caption.
  EXPECT_NE(Ultimo().find("FROM cartao  LEFT JOIN administradora  ON administradora.adm_cd_administradora  = "
                                 "cartao.car_cd_administradora  WHERE cartao.car_cd_empresa = " + E() +
                                 " ORDER BY 12, 7, 1, 3, 4"),
            std::string::npos)
      << Ultimo();
  ASSERT_EQ(ds.FieldCount(), 13);
  std::string resumo;
  for (ds.First(); !ds.Eof(); ds.Next())
    resumo += ds.Fields(11).AsString() + " " + ds.Fields(3).AsString() + " " +
              ds.Fields(8).AsCurrency().ToString() + " " + ds.Fields(9).AsCurrency().ToString() + "\n";
  // Rows follow the captions' alphabetical order. The open card shows a fee of 3 and a net of 97
  // out of 100, the written-off one shows zeros, and the received one has no fee and the 98.5
  // typed.
  EXPECT_EQ(resumo, "A RECEBER 1/1 3 97\nBAIXADOS 1/1 0 0\nRECEBIDOS 1/1 0 98.5\n");
}

TEST_F(RelatoriosReceberTest, MonthlyFeesGeneratedAndAnnuitiesOfTheMonth) {
  NovoCliente("BRUNO", 77, 5, "80", 3, 10, "120");
  // Day 0 leaves CARLA without a monthly fee, so only BRUNO may appear in the first report.
  NovoCliente("CARLA", 78, 0, "0", 3, 10, "90");
  auto fees = GeraMensalidades(4, Date(2025, 3, 1));
  GravaMensalidades(fees, Date(2025, 3, 1));
  auto anuais = PesquisaClientesGeraAnuidade(3);
  // Relies on the search listing BRUNO first: CARLA is unmarked and gets no annuity.
  anuais[1].marcado = false;
  GeraAnuidades(anuais, 3, Date(2025, 3, 1));

  qv::reports::TConsulta mensal;
  mensal.SetFiltro("TTituloReceber.CODEMPRESA", qv::core::tcIgual, empresa_);
  qv::data::DataSet ds;
  ASSERT_TRUE(mensal.Rel_MensalidadeGerada(ds)) << mensagens_;
  EXPECT_EQ(Ultimo().substr(0, 120),
            " SELECT titulo_receber.tre_dt_vencimento  AS VENCIMENTO , titulo_receber.tre_cd_cliente  AS CODCLIENTE , "
            "pessoa.pes_ds_n");
  ASSERT_EQ(ds.FieldCount(), 4);
  ds.First();
  // BRUNO's day 5 in month 4 gives the due date 05/04/2025.
  EXPECT_EQ(ds.Fields(0).AsString() + " " + ds.Fields(2).AsString() + " " + ds.Fields(3).AsCurrency().ToString(),
            "05/04/2025 BRUNO 80");
  ds.Next();
  EXPECT_TRUE(ds.Eof());

  // Changed after the annuity was generated at 120, so the report's row must show the client's
  // present 130 and the generated 120 side by side.
  Executa({"UPDATE cliente SET cli_vl_valor_anuidade = 130 WHERE cli_cd_pessoa = " + std::to_string(anuais[0].cliente)});
  qv::reports::TConsulta anuidade;
  anuidade.SetFiltroView("MESVENCIMENTO", qv::core::ftInteger, qv::core::tcIgual, 3);
  qv::data::DataSet da;
  ASSERT_TRUE(anuidade.Rel_Anuidade(da, empresa_, 1)) << mensagens_;
  EXPECT_EQ(Ultimo(),
            " SELECT * FROM RELATORIO.RELACAO_ANUIDADE_GERADA(" + E() + ")  WHERE ( MESVENCIMENTO = 3 ) ORDER BY 2");
  EXPECT_EQ(Linhas(da), "77|BRUNO|Março|130|120|" + std::to_string(anuais[0].cliente) + "|3\n");
  qv::reports::TConsulta abril;
  abril.SetFiltroView("MESVENCIMENTO", qv::core::ftInteger, qv::core::tcIgual, 4);
  // Both clients have their annuity in March, so April finds no rows and the report returns false.
  EXPECT_FALSE(abril.Rel_Anuidade(da, empresa_, 0));
}

}  // namespace
}  // namespace qv::finance::teste
