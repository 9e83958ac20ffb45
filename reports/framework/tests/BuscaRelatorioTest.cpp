// The web-API report client against the local stand-in: session renewal, the error and no-data
// answers, the query string and whole-day ranges.
#include "reports/framework/BuscaRelatorioUseCase.h"

#include "core/net/Authorization.h"
#include "platform/data/DateTime.h"
#include "platform/report/PdfView.h"
#include "platform/ui/FakeUiService.h"
#include "reports/framework/VisualizadorRelatorio.h"
#include "standins/Fakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace qv::reports;
using qv::data::Date;
using qv::data::DateTime;
using qv::data::Time;
using Answer = qvfakes::FakeWebApi::ReportAnswer;

// Runs the client against a fake API on a local port, with a fake UI that captures message boxes.
// The user in the fake's list has to match the one SetUp logs in with.
class BuscaRelatorioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server starts first because its port goes into the session's address.
    const int porta = api_.start();
    sessao_ = std::make_unique<qv::core::TAuthorization>("http://127.0.0.1:" + std::to_string(porta));
    sessao_->CreateSession({"11.222.333/0001-81", "ADMIN", "s3nha"});
  }
  void TearDown() override { api_.stop(); }

  // Gives back the error text so that tests can compare it whole. "sem erro" makes a call that did
  // not fail show up as a readable mismatch.
  std::string Erro(const std::string& caminho) {
    try {
      TBuscaRelatorioUseCase(*sessao_).Executar(caminho);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "sem erro";
  }

  qvfakes::FakeWebApi api_{{{"11.222.333/0001-81", "ADMIN", "s3nha"}}};
  std::unique_ptr<qv::core::TAuthorization> sessao_;
  qv::ui::ScopedFakeUi ui_;
};

// A PDF is binary: every byte is copied, NULs and high bytes too, and the copy is the caller's own.
TEST(TRawBytesToStreamUseCase, CopiesEveryByteOfTheAnswer) {
  // The length is passed because the text holds a NUL, at which a plain C string would end: 8
  // characters of header, 4 single bytes and 5 for %%EOF make 17.
  std::string resposta("%PDF-1.4\0\xff\x80\n%%EOF", 17);
  std::string copia = TRawBytesToStreamUseCase::executar(resposta);
  EXPECT_EQ(copia, resposta);
  EXPECT_EQ(copia.size(), 17u);
  // Changing the source afterwards shows that the copy shares no storage with it.
  resposta[0] = 'X';
  EXPECT_EQ(copia.front(), '%');
}

TEST_F(BuscaRelatorioTest, ExpiredSessionIsRenewedOnceAndThePdfShows) {
  // Only the first answer is queued; the retry after the renewal gets the fake's default PDF. That
  // makes one renewal and two requests.
  api_.queueReportAnswers({{401, R"({"statusCode":401,"message":"Token expirado"})"}});
  const auto pdf = TBuscaRelatorioUseCase(*sessao_).Equal("CODEMPRESA", "5").Executar("/report/birthdays");
  ASSERT_TRUE(pdf.has_value());
  EXPECT_EQ(api_.refreshCount(), 1);
  EXPECT_EQ(api_.reportRequests(), 2);
  QWidget pai;
  // Declared after `pai`, so it is destroyed first and detaches from its parent; in the other
  // order the widget would be deleted twice.
  std::unique_ptr<TVisualizadorPdf> v(TExibePDFUseCase::executar(QByteArray::fromStdString(*pdf), &pai));
  EXPECT_EQ(v->Pdf()->PageCount(), 1);
  EXPECT_EQ(v->Pdf()->Zoom(), 110);
}

TEST_F(BuscaRelatorioTest, FailuresAndNoData) {
  // One 401 for each try: the client renews after the first four and gives up on the fifth.
  std::vector<Answer> cinco(5, Answer{401, R"({"statusCode":401,"message":"Token expirado"})"});
  api_.queueReportAnswers(cinco);
  EXPECT_EQ(Erro("/report/cteos"), "Erro ao gerar relatório: \r\n401 - Token expirado");
  EXPECT_EQ(api_.refreshCount(), 4) << "four renewals between five tries";
  EXPECT_EQ(api_.reportRequests(), 5);

  // The counters run on from the block above, so a single request without a renewal gives 6
  // requests and still 4 renewals.
  api_.queueReportAnswers({{500, R"({"statusCode":500,"message":"Falha ao montar o relatório"})"}});
  EXPECT_EQ(Erro("/report/relation-sat"), "Erro ao gerar relatório: \r\n500 - Falha ao montar o relatório");
  EXPECT_EQ(api_.refreshCount(), 4) << "a 500 stops at once";
  EXPECT_EQ(api_.reportRequests(), 6);

  // The body is not JSON, so the status and message parts of the text stay blank, even though the
  // answer was a 502.
  api_.queueReportAnswers({{502, "<html>Bad Gateway</html>", "text/html"}});
  EXPECT_EQ(Erro("/report/digital-wallet"), "Erro ao gerar relatório: \r\n - ");

  // No data is not an error: the result is empty, nothing is thrown, and the user gets a warning
  // box.
  api_.queueReportAnswers({{204, ""}});
  EXPECT_FALSE(TBuscaRelatorioUseCase(*sessao_).Executar("/report/latest-purchases").has_value());
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Warning);
}

TEST_F(BuscaRelatorioTest, QueryStringsAreEncodedWithTheirOperatorsKept) {
  TBuscaRelatorioUseCase q(*sessao_);
  q.Equal("CODEMPRESA", "5")
      .Equal("NOME", "A&B = C")
      .Like("RAZAO", "José da Silva")
      .inFilter("STATUS", "1,2")
      .inArray("UF", {"PE", "R N"})
      .ArrayString("TAGS", "{vip}")
      .Between("DATAEMISSAO", Date(2026, 12, 1), Date(2026, 12, 31))
      .Between("DATAHORA", DateTime(Date(2026, 12, 1), Time(8, 0, 0)), DateTime(Date(2026, 12, 2), Time(18, 30, 0)));
  // Values are percent-encoded while operators such as =~= and =in= stay readable. inFilter
  // encodes the comma inside its one string (1%2C2), whereas inArray encodes each item and joins
  // them with a plain comma (PE,R%20N). Between writes the name twice, with gte and lte; plain
  // dates widen to 00:00:00 and 23:59:59, but times given are kept.
  const std::string esperado =
      "CODEMPRESA=5&NOME=A%26B%20%3D%20C&RAZAO=~=Jos%C3%A9%20da%20Silva&STATUS=in=1%2C2&UF=in=PE,R%20N"
      "&TAGS=<@%7Bvip%7D&DATAEMISSAO=gte=2026-12-01T00%3A00%3A00&DATAEMISSAO=lte=2026-12-31T23%3A59%3A59"
      "&DATAHORA=gte=2026-12-01T08%3A00%3A00&DATAHORA=lte=2026-12-02T18%3A30%3A00";
  EXPECT_EQ(q.Query(), esperado);
  ASSERT_TRUE(q.Executar("/report/customer-credit").has_value());
  // The target matches Query() exactly, so nothing is encoded a second time on the way out.
  EXPECT_EQ(api_.lastReportTarget(), "/report/customer-credit?" + esperado);
}

TEST_F(BuscaRelatorioTest, ADocumentLateOnTheLastDayIsInTheRange) {
  // At 23:30 this document falls after midnight of the 31st, so it is found only because the range
  // runs to 23:59:59. Ending the range on the 30th leaves it out, which shows that the fake really
  // filters.
  api_.setReportDocuments({"2026-12-31T23:30:00"});
  EXPECT_TRUE(TBuscaRelatorioUseCase(*sessao_)
                  .Between("DATAEMISSAO", Date(2026, 12, 1), Date(2026, 12, 31))
                  .Executar("/report/sales-last-3months")
                  .has_value());
  EXPECT_FALSE(TBuscaRelatorioUseCase(*sessao_)
                   .Between("DATAEMISSAO", Date(2026, 12, 1), Date(2026, 12, 30))
                   .Executar("/report/sales-last-3months")
                   .has_value());
}

}  // namespace
