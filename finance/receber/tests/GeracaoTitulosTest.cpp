// Titles made in numbers against the real server: instalments of a typed title, renegotiation,
// monthly fees and annuities, each written whole or not at all.
#include "core/base/Erros.h"
#include "finance/receber/GeracaoTitulos.h"
#include "finance/receber/Parcelamento.h"
#include "finance/receber/tests/ReceberTeste.h"
#include "platform/http/HttpClient.h"

namespace qv::finance::teste {
namespace {

using qv::core::AppError;
using qv::data::Currency;
using qv::data::Date;

// Rows are compared as text with literals, so a change in numbering, due date, rounding, status or
// description shows up in a single string.
class GeracaoTitulosTest : public ReceberDbTest {
 protected:
  // One line per title of the test company, by due date and then key, so the expected text is
  // stable. The type goes through coalesce because joining a null with || would turn the whole
  // line null. `condicao` is pasted into the WHERE as it stands, so it must be a valid SQL
  // condition.
  std::string Titulos(const std::string& condicao = "true") {
    return Linhas("SELECT tre_ds_numero_titulo || ' ' || to_char(tre_dt_vencimento, 'DD/MM/YYYY') || ' ' || "
                  "to_char(tre_vl_titulo_receber, 'FM999990.00') || ' ' || tre_fl_status || ' ' || "
                  "coalesce(tre_fl_tipodocumento, '-') || ' ' || tre_ds_titulo_receber FROM titulo_receber "
                  "WHERE tre_cd_empresa = " + E() + " AND " + condicao +
                  " ORDER BY tre_dt_vencimento, tre_cd_titulo_receber");
  }
  // Gives the message, plus " / " and the detail when there is one, or "-" when nothing is thrown.
  // Exceptions that are not AppError pass through and fail the test.
  template <class F>
  static std::string Erro(F&& f) {
    try {
      f();
    } catch (const AppError& e) {
      return e.Mensagem() + (e.Detalhe().empty() ? "" : " / " + e.Detalhe());
    }
    return "-";
  }
};

// GeraParcelas only builds the instalments in memory; GravaParcelas compares their sum with
// `valorTotal` before a row is written, so a caller may edit the values in between.
TEST_F(GeracaoTitulosTest, InstalmentsOfATypedTitleAreWrittenOnlyWhenTheyAddUp) {
  const auto pessoa = NovaPessoa("ANA");
  TTituloReceber t;
  t.SetCampo("CODCLIENTE", pessoa);
  t.SetCampo("VALOR", *Currency::Parse("100"));
  t.SetCampo("NUMEROTITULO", "4512");
  t.SetCampo("DESCRICAO", "SERVICO");
  t.SetCampo("DATATITULO", Date(2025, 1, 15));
  t.SetCampo("VENCIMENTO", Date(2025, 1, 15));
  t.SetCampo("NUMPARCELAS", 4);
  // 100 over 4 gives 25.00 each. The 30 acts here as a day of the month, not as a step in days:
  // the dates run 30/01, 28/02, 30/03, 30/04, with February cut to its last day and March back on
  // the 30th.
  auto p = GeraParcelas(t, false, true, 30);
  EXPECT_EQ(p.valorTotal.ToString(), "100");
  // The sum becomes 20 + 25 + 25 + 25 = 95 against a total of 100, so the writing must be refused.
  p.parcelas[0]->SetCampo("VALOR", *Currency::Parse("20.00"));
  EXPECT_EQ(Erro([&] { GravaParcelas(p); }), "Erro ao gravar / Valor dos títulos difere do valor total");
  EXPECT_EQ(Titulos(), "");
  // The same object is corrected and written, so a refusal leaves it usable.
  p.parcelas[0]->SetCampo("VALOR", *Currency::Parse("25.00"));
  GravaParcelas(p);
  EXPECT_EQ(Titulos(), "4512-1/4 30/01/2025 25.00 A - SERVICO\n4512-2/4 28/02/2025 25.00 A - SERVICO\n"
                       "4512-3/4 30/03/2025 25.00 A - SERVICO\n4512-4/4 30/04/2025 25.00 A - SERVICO");
  // Value per instalment: the total is the value times the count.
  t.SetCampo("VALOR", *Currency::Parse("50"));
  const auto v = GeraParcelas(t, true, false, 0);
  EXPECT_EQ(v.valorTotal.ToString(), "200");
  EXPECT_EQ(v.parcelas[3]->GetCampo("VALOR").AsCurrency().ToString(), "50");
}

// The renegotiation is all or nothing: old titles written off, new ones inserted and both lists
// logged together. It is first made to fail on one title and then run again with the same
// arguments.
TEST_F(GeracaoTitulosTest, RenegotiationWritesOffOpenTitlesAndLogsBothLists) {
  const auto pessoa = NovaPessoa("CLIENTE COM UM NOME BEM COMPRIDO DE QUARENTA");
  const auto a = NovoTitulo(pessoa, "600", "501"), b = NovoTitulo(pessoa, "400", "502");
  // Without a percent sign the "20" is an amount: 1000 + 20 = 1020, or 340.00 for each of three
  // instalments. With `false` and 0 the due dates step by 30 days from 01/03/2025: 31/03, 30/04
  // and 30/05.
  const Currency total = *Currency::Parse("1000") + receber::AcrescimoRenegociacao(*Currency::Parse("1000"), "20");
  const auto novas = GeraParcelasRenegociacao(total, 3, Date(2025, 3, 1), false, 0, pessoa,
                                              "CLIENTE COM UM NOME BEM COMPRIDO DE QUARENTA");
  // The name is cut after 27 characters, which brings the description to 60 characters, accented
  // letters counting as one.
  EXPECT_EQ(novas[0].descricao, "RENEGOCIAÇÃO DE TÍTULOS CLIENTE: CLIENTE COM UM NOME BEM COM");

  // A title received on another workstation meanwhile: nothing is written.
  Executa({"UPDATE titulo_receber SET tre_fl_status = 'R' WHERE tre_cd_titulo_receber = " + std::to_string(b)});
  EXPECT_ANY_THROW(GravaRenegociacao({a, b}, novas, Date(2025, 3, 1)));
  EXPECT_EQ(Titulos("tre_fl_tipodocumento = 'R'"), "");
  // Title `a` was still open and could have been written off by itself; that it stays "A" shows
  // the failure of `b` undoes or prevents the whole operation.
  EXPECT_EQ(Valor("SELECT tre_fl_status FROM titulo_receber WHERE tre_cd_titulo_receber = " + std::to_string(a)), "A");
  EXPECT_EQ(Valor("SELECT count(*) FROM titulo_receber_renegociado WHERE trr_cd_empresa = " + E()), "0");

  Executa({"UPDATE titulo_receber SET tre_fl_status = 'A' WHERE tre_cd_titulo_receber = " + std::to_string(b)});
  // The write-off, the new titles with their keys and the log naming them: one request.
  const auto antes = qv::platform::httpTrafego();
  const auto codigos = GravaRenegociacao({a, b}, novas, Date(2025, 3, 1));
  // The traffic counter is cumulative, so only its difference across the call counts. A second
  // round trip added to GravaRenegociacao would fail here.
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u);
  // An ASSERT, since the lines below index three keys.
  ASSERT_EQ(codigos.size(), 3u);
  EXPECT_GT(codigos[0], 0);
  EXPECT_LT(codigos[0], codigos[1]);
  EXPECT_LT(codigos[1], codigos[2]);
  // Ordering by key must give 1/3, 2/3, 3/3, so the keys returned follow the order of the
  // instalments.
  EXPECT_EQ(Valor("SELECT string_agg(tre_ds_numero_titulo, ',' ORDER BY tre_cd_titulo_receber) FROM titulo_receber "
                  "WHERE tre_cd_titulo_receber IN (" + std::to_string(codigos[0]) + ", " + std::to_string(codigos[1]) +
                  ", " + std::to_string(codigos[2]) + ")"),
            "RENEG.-1/3,RENEG.-2/3,RENEG.-3/3");
  EXPECT_EQ(Titulos("tre_fl_tipodocumento = 'R'"),
            "RENEG.-1/3 31/03/2025 340.00 A R RENEGOCIAÇÃO DE TÍTULOS CLIENTE: CLIENTE COM UM NOME BEM COM\n"
            "RENEG.-2/3 30/04/2025 340.00 A R RENEGOCIAÇÃO DE TÍTULOS CLIENTE: CLIENTE COM UM NOME BEM COM\n"
            "RENEG.-3/3 30/05/2025 340.00 A R RENEGOCIAÇÃO DE TÍTULOS CLIENTE: CLIENTE COM UM NOME BEM COM");
  // No ORDER BY is needed, as both rows must read the same. The write-off records zero received
  // and takes the renegotiation date as its date.
  EXPECT_EQ(Linhas("SELECT tre_fl_status || ' ' || tre_ds_motivobaixa || ' ' || tre_vl_recebido || ' ' || "
                   "tre_vl_valor_dinheiro || ' ' || to_char(tre_dt_recebimento, 'DD/MM/YYYY') FROM titulo_receber "
                   "WHERE tre_cd_titulo_receber IN (" + std::to_string(a) + ", " + std::to_string(b) + ")"),
            "B TÍTULO RENEGOCIADO 0 0 01/03/2025\nB TÍTULO RENEGOCIADO 0 0 01/03/2025");
  EXPECT_EQ(Valor("SELECT trr_tx_titulo_renegociado FROM titulo_receber_renegociado WHERE trr_cd_empresa = " + E()),
            TextoArray({a, b}));
  EXPECT_EQ(Valor("SELECT trr_tx_titulo_gerado FROM titulo_receber_renegociado WHERE trr_cd_empresa = " + E()),
            TextoArray(codigos));
  // The two checks above build their expected value with TextoArray itself, so its format is
  // pinned here with a literal.
  EXPECT_EQ(TextoArray({501, 502}), "{\"501\", \"502\"}");
  // The surcharge as a percentage.
  EXPECT_EQ((*Currency::Parse("1000") + receber::AcrescimoRenegociacao(*Currency::Parse("1000"), "20%")).ToString(),
            "1200");
}

TEST_F(GeracaoTitulosTest, MonthlyFeesForTheMarkedClientsInOneStatement) {
  NovoCliente("D'AVILA", 1234, 31, "1234.5", 0, 0, "0");
  NovoCliente("BRUNO", 77, 5, "80", 0, 0, "0");
  // With day 0 and value 0 this client must not appear in the list, hence two fees from three
  // clients.
  NovoCliente("SEM MENSALIDADE", 78, 0, "0", 0, 0, "0");
  // April seen from 20 May 2025 falls next year; day 31 becomes April's last day.
  auto fees = GeraMensalidades(4, Date(2025, 5, 20));
  ASSERT_EQ(fees.size(), 2u);
  // BRUNO comes first although he was inserted second; the indexes used below rely on that order.
  // The number is made of the client's external code, the month and the year.
  EXPECT_EQ(fees[0].numero, "77-04/2026");
  EXPECT_EQ(fees[1].vencimento.ToString(), "30/04/2026");
  EXPECT_EQ(fees[1].descricao, "MENSAL.  - REF.ABRIL/2026");
  fees[0].marcado = false;
  // Only marked fees are written, and the result is the number of titles written.
  EXPECT_EQ(GravaMensalidades(fees, Date(2025, 5, 20)), 1);
  EXPECT_EQ(Titulos(), "1234-04/2026 30/04/2026 1234.50 A 5 MENSAL.  - REF.ABRIL/2026");
  // The apostrophe in the name must reach the database intact and the title must point to that
  // client.
  EXPECT_EQ(Valor("SELECT count(*) FROM titulo_receber t JOIN pessoa p ON p.pes_cd_pessoa = t.tre_cd_cliente "
                  "WHERE p.pes_ds_nome = 'D''AVILA' AND t.tre_cd_empresa = " + E()), "1");
  // With nothing marked the call returns 0 and raises no error, unlike GeraAnuidades below.
  for (auto& f : fees) f.marcado = false;
  EXPECT_EQ(GravaMensalidades(fees, Date(2025, 5, 20)), 0);
  EXPECT_EQ(Erro([] { GeraMensalidades(0, Date(2025, 5, 20)); }), "Mês inválido para gerar mensalidades!");
}

TEST_F(GeracaoTitulosTest, AnnuitiesTwelvePerClientOnceOnly) {
  NovoCliente("CARLA", 10, 0, "0", 1, 30, "50");
  NovoCliente("OUTRO MES", 11, 0, "0", 2, 10, "50");
  auto clientes = PesquisaClientesGeraAnuidade(1);
  ASSERT_EQ(clientes.size(), 1u);
  // Starting from January 2028 the first title falls in the following month and the twelfth on
  // 30/01/2029. Day 30 becomes 28 in February 2028.
  EXPECT_EQ(GeraAnuidades(clientes, 1, Date(2028, 1, 5)), 12);
  const std::string titulos = Titulos();
  EXPECT_EQ(titulos.substr(0, titulos.find('\n')), "ANU-02/2028 28/02/2028 50.00 A U ANUIDADE  - REF. 02/2028");
  EXPECT_EQ(Valor("SELECT string_agg(tre_cd_parcela::text, ',' ORDER BY tre_dt_vencimento) FROM titulo_receber "
                  "WHERE tre_cd_empresa = " + E()), "1,2,3,4,5,6,7,8,9,10,11,12");
  EXPECT_EQ(Valor("SELECT to_char(max(tre_dt_vencimento), 'DD/MM/YYYY') FROM titulo_receber WHERE tre_cd_empresa = " +
                  E()), "30/01/2029");
  // Generated already: the client is unmarked and nothing more is written.
  clientes = PesquisaClientesGeraAnuidade(1);
  // The search still returns clients that already have their annuity; it is GeraAnuidades that
  // detects them.
  EXPECT_EQ(Erro([&] { GeraAnuidades(clientes, 1, Date(2028, 1, 5)); }),
            "Os clientes foram desmarcados. Anuidade já gerada anteriormente!");
  // Unmarked explicitly, so the next call meets the empty selection whatever the previous one left
  // in the list.
  clientes[0].marcado = false;
  EXPECT_EQ(Erro([&] { GeraAnuidades(clientes, 1, Date(2028, 1, 5)); }),
            "É necessário selecionar um cliente para continuar");
  EXPECT_EQ(Valor("SELECT count(*) FROM titulo_receber WHERE tre_cd_empresa = " + E()), "12");
}

}  // namespace
}  // namespace qv::finance::teste
