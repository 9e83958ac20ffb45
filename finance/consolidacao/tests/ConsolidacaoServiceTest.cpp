#include "finance/consolidacao/ConsolidacaoService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/base/Erros.h"
#include "core/net/Authorization.h"
#include "standins/FakeWebApiExtrato.h"
#include "platform/text/Texto.h"
#include "standins/Fakes.h"

namespace qv::finance::teste {
namespace {

using qv::data::Currency;

// Turns the outcome into a text, so that one comparison covers both success and the exact message.
// Only AppError is caught; another exception escapes and fails the test.
std::string Texto(const std::function<void()>& f) {
  try {
    f();
  } catch (const qv::core::AppError& e) {
    return e.Mensagem();
  }
  return "(nenhum erro)";
}

class ConsolidacaoTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    porta_ = api_.start();
    // The session can be made only now, because its address needs the port that start() returned;
    // hence the pointer member.
    sessao_ = std::make_unique<qv::core::TAuthorization>("http://127.0.0.1:" + std::to_string(porta_));
    sessao_->CreateSession({"11.222.333/0001-81", "ADMIN", "s3nha"});
    // The process id and the test's name keep tests running in parallel out of each other's
    // folder.
    pasta_ = std::filesystem::temp_directory_path() /
             ("qvconsolidacao_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(pasta_);
  }
  void TearDown() override { std::filesystem::remove_all(pasta_); }

  // Binary mode keeps line ends and zero bytes as given, and the stream is closed before the path
  // is returned. A second call with the same name replaces the content, which the loops over cases
  // rely on.
  std::string Arquivo(const std::string& nome, const std::string& bytes) {
    const auto p = pasta_ / nome;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }

  qvfakes::FakeWebApi api_{{{"11.222.333/0001-81", "ADMIN", "s3nha"}}};
  int porta_ = 0;
  std::unique_ptr<qv::core::TAuthorization> sessao_;
  std::filesystem::path pasta_;
};

// The first entry carries an unknown member, "extra", which must be ignored, and a null that must
// become an absent part. The second has a payment with only a date, so its other fields keep their
// defaults.
const char* kRespostaCartao = R"([
  {"payment": {"date": "10/03/2024", "authorization": "A1", "paymentDate": "10/04/2024", "numberInstallments": 2,
               "status": "Pago", "description": "Venda crédito", "value": 100.5, "brand": "VISA", "installments": 1,
               "paymentValue": 97.49, "discountValue": 3.01, "discountRates": 2.99, "extra": [1, 2]},
   "card": {"id": 77, "authorization": "A1", "value": 100.5, "status": "A", "costCenterId": 3, "accountId": 4,
            "accountPlanId": 5, "remittance": 9, "discountRates": 2.99},
   "consolidated": null},
  {"payment": {"date": "11/03/2024"}, "card": null, "consolidated": null}
])";

TEST_F(ConsolidacaoTeste, ACardFileGoesByteForByteAndItsAnswerBecomesEntries) {
  std::string bytes = "Data;Valor\r\n10/03/2024;100,50\r\n";
  // Added as a single character, since a zero inside the literal would end the text there. It
  // would reveal an upload that treats the file as a C string.
  bytes += '\0';
  bytes += "\xe7\xe3o";  // Windows-1252 text, as acquirers export it
  const std::string csv = Arquivo("recebíveis maio.csv", bytes);
  api_.setUploadAnswer(qv::text::Sha256Hex(bytes), {200, kRespostaCartao});

  TConsolidacaoCartaoService servico(*sessao_);
  const auto lista = servico.UploadCsv(csv);
  ASSERT_TRUE(lista.has_value());
  ASSERT_EQ(lista->size(), 2u);
  const auto& e = (*lista)[0];
  ASSERT_TRUE(e.payment && e.card);
  EXPECT_FALSE(e.consolidated);
  EXPECT_EQ(e.payment->paymentDate, "10/04/2024");
  // The answer's 100.5 passes through a double, and this checks that it lands on the same money
  // value as the text "100,50".
  EXPECT_EQ(e.payment->value, Currency::Parse("100,50"));
  EXPECT_EQ(e.payment->discountValue, Currency::Parse("3,01"));
  EXPECT_EQ(e.card->id, 77);
  EXPECT_EQ(e.card->remittance, 9);
  EXPECT_TRUE((*lista)[1].payment && !(*lista)[1].card && !(*lista)[1].consolidated);

  const auto enviados = api_.uploads();
  ASSERT_EQ(enviados.size(), 1u);
  EXPECT_EQ(enviados[0].path, "/consolidation/card");
  // Only the file's name travels, not its folder, and its accent must survive the trip.
  EXPECT_EQ(enviados[0].fileName, "recebíveis maio.csv");
  EXPECT_EQ(enviados[0].contentType, "text/csv");
  // Compares everything, the zero byte and the bytes that are not valid UTF-8 included.
  EXPECT_EQ(enviados[0].bytes, bytes);

  // An empty path sends nothing.
  EXPECT_FALSE(servico.UploadCsv("").has_value());
  // Still the one request of the upload above, so the empty path did not reach the server.
  EXPECT_EQ(api_.consolidationRequests(), 1);
}

// Each queued status answers one request, and once the queue is empty the prepared answer is
// given. Five 401s thus make five requests but four renewals, since nothing follows the last
// attempt; four refusals leave the fifth attempt to succeed. A status other than 401 or 403 ends
// the call at once, even right after a renewal, as in 401 then 502.
TEST_F(ConsolidacaoTeste, UploadsRenewTheSessionOnRefusedTokensUpToFiveAttempts) {
  const std::string bytes = "OFXHEADER:100\r\n";
  // An empty list is a success with no entries, unlike the nullopt of an empty path.
  api_.setUploadAnswer(qv::text::Sha256Hex(bytes), {200, "[]"});
  struct Caso {
    std::vector<int> status;
    int renovacoes, pedidos;
    const char* erro;  // "" when it succeeds
  } casos[] = {
      {{401, 401, 401, 401, 401}, 4, 5, "401 - Token inválido"},
      {{403}, 1, 2, ""},
      {{401, 403, 401, 403}, 4, 5, ""},
      {{500}, 0, 1, "500 - Erro 500"},
      {{401, 502}, 1, 2, "502 - Erro 502"},
  };
  // The same table runs through both services, which must differ only in the prefix of their
  // messages.
  for (const bool cartao : {true, false}) {
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(cartao ? "cartão " : "extrato ") + std::to_string(c.status.size()) + " " + c.erro);
      api_.queueConsolidationStatuses(c.status);
      // The server is shared by all the cases of this test, so each one measures the difference
      // from the counts it found.
      const int renovacoes = api_.refreshCount(), pedidos = api_.consolidationRequests();
      const std::string arquivo = Arquivo(cartao ? "a.csv" : "a.ofx", bytes);
      const std::string erro = Texto([&] {
        // When the call throws, the inner expectation is never reached and the message is compared
        // below instead; when it returns, the list must be empty.
        if (cartao) EXPECT_TRUE(TConsolidacaoCartaoService(*sessao_).UploadCsv(arquivo)->empty());
        else EXPECT_TRUE(TConsolidacaoBancariaService(*sessao_).UploadOfx(arquivo)->empty());
      });
      EXPECT_EQ(api_.refreshCount() - renovacoes, c.renovacoes);
      EXPECT_EQ(api_.consolidationRequests() - pedidos, c.pedidos);
      if (*c.erro)
        EXPECT_EQ(erro, std::string(cartao ? "Erro ao Importar arquivo: \r\n" : "Impossível importar arquivo: \r\n") + c.erro);
      else
        EXPECT_EQ(erro, "(nenhum erro)");
    }
  }
}

// The Portuguese wording depends on the whole body matching, not on the message member: the same
// words with reordered members or added blanks come through untranslated. A refusal without a
// "code" leaves that part empty, so its text starts with " - ", while a body that is not JSON is
// told by its HTTP status.
TEST_F(ConsolidacaoTeste, TheTwoEnglishRefusalsOfACardFileAreToldInPortugueseOnlyInTheirExactForm) {
  struct Caso {
    int status;
    const char* corpo;
    const char* erro;
  } casos[] = {
      {400, R"({"message":"File with invalid format. Check if the file data is in the correct format","error":"Bad Request","statusCode":400})",
       "Erro ao Importar arquivo: \r\n - Arquivo com formato inválido. Verifique se os dados do arquivo estão com o "
       "formato correto e tente novamente"},
      {500, R"({"statusCode":500,"message":"File does not contain the columns!","error":"Internal Server Error"})",
       "Erro ao Importar arquivo: \r\n - Verifique as colunas do .csv e tente novamente"},
      // The same members in another order, or with blanks: the server's own words.
      {500, R"({"message":"File does not contain the columns!","statusCode":500,"error":"Internal Server Error"})",
       "Erro ao Importar arquivo: \r\n - File does not contain the columns!"},
      {500, R"({"statusCode": 500, "message": "File does not contain the columns!", "error": "Internal Server Error"})",
       "Erro ao Importar arquivo: \r\n - File does not contain the columns!"},
      {422, R"({"code":"CSV_EMPTY","message":"Arquivo vazio"})", "Erro ao Importar arquivo: \r\nCSV_EMPTY - Arquivo vazio"},
      // Not the web API's error object: its status tells what happened.
      {502, "<html>Bad gateway</html>", "Erro ao Importar arquivo: \r\n502 - resposta inválida do serviço"},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.corpo);
    // Different bytes for each case give each its own hash, and so its own answer.
    const std::string bytes = "linha " + std::to_string(++n);
    api_.setUploadAnswer(qv::text::Sha256Hex(bytes), {c.status, c.corpo});
    EXPECT_EQ(Texto([&] { TConsolidacaoCartaoService(*sessao_).UploadCsv(Arquivo("c.csv", bytes)); }), c.erro);
  }
}

TEST_F(ConsolidacaoTeste, AFileThatCannotBeReadAndAServiceThatCannotBeReachedAreToldAsSuch) {
  TConsolidacaoCartaoService servico(*sessao_);
  // The message names the file without its folder, and the count below shows that reading fails
  // before anything is sent.
  EXPECT_EQ(Texto([&] { servico.UploadCsv((pasta_ / "sumiu.csv").string()); }),
            "Não foi possível abrir o arquivo \"sumiu.csv\". O arquivo está aberto em seu computador; feche-o para "
            "conseguir importar");
  EXPECT_EQ(api_.consolidationRequests(), 0);

  const std::string arquivo = Arquivo("a.ofx", "x");
  // Stopped only after the fixture opened the session, so the failure met is the upload's and not
  // the login's.
  api_.stop();
  const std::string erro = Texto([&] { TConsolidacaoBancariaService(*sessao_).UploadOfx(arquivo); });
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves free the network detail that follows it.
  EXPECT_EQ(erro.rfind("Não foi possível conectar ao serviço: ", 0), 0u) << erro;
}

// The number cases sit at the limits: 9223372036854775808 is one past the largest 64-bit signed
// key, 4294967296 does not fit the int of installments, and 1e300 is finite but far over the bound
// on money. The text "77" is refused rather than converted.
TEST(ConsolidacaoRespostas, AnswersOfTheWrongShapeAreRefusedWholeNamingWhatIsWrong) {
  struct Caso {
    const char* json;
    const char* erro;
  } casos[] = {
      {"{}", "Resposta inválida do serviço: a resposta não é uma lista"},
      {"", "Resposta inválida do serviço: a resposta não é uma lista"},
      {"[1]", "Resposta inválida do serviço: um item da lista não é um objeto"},
      {R"([{"payment": "x"}])", "Resposta inválida do serviço: o campo \"payment\" não é um objeto"},
      {R"([{"card": {"id": "77"}}])", "Resposta inválida do serviço: o campo \"id\" não é um número inteiro"},
      {R"([{"card": {"id": 9223372036854775808}}])", "Resposta inválida do serviço: o campo \"id\" não é um número inteiro"},
      {R"([{"card": {"installments": 4294967296}}])",
       "Resposta inválida do serviço: o campo \"installments\" não é um número inteiro"},
      {R"([{"card": {"value": 1e300}}])", "Resposta inválida do serviço: o campo \"value\" não é um valor"},
      {R"([{"payment": {"date": 20240310}}])", "Resposta inválida do serviço: o campo \"date\" não é um texto"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(Texto([&] { LeConsolidacoesCartao(c.json); }), c.erro);
  }
  // The empty ofx object is accepted, as missing members are, so the refusal comes from movement
  // being an object instead of a list.
  EXPECT_EQ(Texto([] { LeMovimentosConsolidacao(R"([{"ofx": {}, "movement": {}}])"); }),
            "Resposta inválida do serviço: o campo \"movement\" não é uma lista");
  EXPECT_TRUE(LeConsolidacoesCartao("[]").empty());
  // The keys are the database's, past 32 bits in an old shared one.
  const auto cartao = LeConsolidacoesCartao(
      R"([{"card": {"id": 4294967296, "accountId": 3000000001, "costCenterId": 3000000002, "accountPlanId": 3000000003}}])");
  ASSERT_EQ(cartao.size(), 1u);
  ASSERT_TRUE(cartao[0].card);
  // This is 2 to the 32nd, which a 32-bit field would cut to 0; the other keys are past
  // 2147483647, the largest signed 32-bit number.
  EXPECT_EQ(cartao[0].card->id, 4294967296);
  EXPECT_EQ(cartao[0].card->accountId, 3000000001);
  EXPECT_EQ(cartao[0].card->costCenterId, 3000000002);
  EXPECT_EQ(cartao[0].card->accountPlanId, 3000000003);
  const auto linhas = LeMovimentosConsolidacao(
      R"([{"ofx": {"id": 3000000004, "consolidation": 3000000005, "document": 3000000006},)"
      R"( "movement": [{"id": 3000000006, "account": 3000000007, "costCenterId": 3000000008, "accountPlanId": 3000000009}]}])");
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_EQ(linhas[0].ofx.id, 3000000004);
  EXPECT_EQ(linhas[0].ofx.consolidation, 3000000005);
  EXPECT_EQ(linhas[0].ofx.document, 3000000006);
  // The only candidate is chosen on arrival. Its cost centre and account plan are looked up in
  // movement below, because the chosen copy does not carry them.
  ASSERT_TRUE(linhas[0].consolidated);
  EXPECT_EQ(linhas[0].consolidated->id, 3000000006);
  EXPECT_EQ(linhas[0].consolidated->account, 3000000007);
  EXPECT_EQ(linhas[0].movement[0].costCenterId, 3000000008);
  EXPECT_EQ(linhas[0].movement[0].accountPlanId, 3000000009);
}

// Lines: a debit of 10 with no candidate, a credit of 25 with one (chosen on arrival), a credit of
// 40 with two (none chosen), a "debito" of 7 spelled without its accent (a credit).
const char* kRespostaExtrato = R"([
  {"ofx": {"id": 1, "consolidation": 8, "type": "Débito", "value": 10, "date": "01/03/2024"}, "movement": []},
  {"ofx": {"id": 2, "consolidation": 8, "type": "Crédito", "value": 25},
   "movement": [{"id": 501, "type": "Crédito", "value": 25, "description": "Depósito", "comments": "obs",
                 "costCenterName": "Loja"}], "consolidated": null},
  {"ofx": {"id": 3, "consolidation": 8, "type": "Crédito", "value": 40},
   "movement": [{"id": 601, "value": 40}, {"id": 602, "value": 40}]},
  {"ofx": {"id": 4, "consolidation": 8, "type": "debito", "value": 7}, "movement": []}
])";

TEST(ConsolidacaoRespostas, AStatementArrivesMatchedWhereOneCandidateFitsAndItsTotalsFollowTheChoices) {
  TConsolidacao c(LeMovimentosConsolidacao(kRespostaExtrato));
  auto& l = c.Lista();
  ASSERT_EQ(l.size(), 4u);
  EXPECT_FALSE(l[0].consolidated);
  ASSERT_TRUE(l[1].consolidated);
  EXPECT_EQ(l[1].consolidated->id, 501);
  EXPECT_EQ(l[1].consolidated->comments, "");  // a copy keeps what identifies the movement only
  EXPECT_FALSE(l[2].consolidated);
  // -10 + 25 + 40 + 7 makes 62: the line typed "debito" adds its 7 instead of taking it off.
  EXPECT_EQ(c.Total(), Currency::FromInt(62));
  // Only the second line has a single candidate, so only its 25 counts as chosen; no line has a
  // document yet, which leaves Consolidado at 0.
  EXPECT_EQ(c.Combinado(), Currency::FromInt(25));
  EXPECT_EQ(c.Consolidado(), Currency::FromInt(0));

  l[2].VinculaMovimento(602);
  ASSERT_TRUE(l[2].consolidated);
  EXPECT_EQ(l[2].consolidated->id, 602);
  l[2].VinculaMovimento(999);  // no such candidate: the choice stays
  EXPECT_EQ(l[2].consolidated->id, 602);
  // Set by hand to stand for a link the server accepted, as no service takes part in this test.
  l[2].ofx.document = 602;
  // 25 from the line matched on arrival plus the 40 just chosen; only the 40 is also linked, so
  // Consolidado stops there.
  EXPECT_EQ(c.Combinado(), Currency::FromInt(65));
  EXPECT_EQ(c.Consolidado(), Currency::FromInt(40));
  // Drops the choice and the document together, unlike TRemoveDocumento, which keeps the choice.
  l[2].DesvinculaMovimento();
  EXPECT_FALSE(l[2].consolidated);
  EXPECT_FALSE(l[2].PossuiDocumentoVinculado());
  std::int64_t visitados = 0;
  c.ForIn([&](TConsolidationMovement& m) { visitados += m.ofx.id; });
  // The ids 1, 2, 3 and 4 add up to 10, so no line was skipped or visited twice.
  EXPECT_EQ(visitados, 10);
}

TEST_F(ConsolidacaoTeste, ALineIsLinkedAndUnlinkedOnTheServerAndChangesOnlyWhenTheServerTookIt) {
  auto linhas = LeMovimentosConsolidacao(kRespostaExtrato);
  // References into the vector, which must not grow while they are in use.
  auto& semEscolha = linhas[0];
  auto& escolhida = linhas[1];

  // The line has no candidate and so no choice; the zero requests below show it is turned down
  // before the server is asked.
  EXPECT_EQ(Texto([&] { TAdicionaDocumento::Execute(&semEscolha, *sessao_); }), "Documento inválido");
  EXPECT_EQ(api_.consolidationRequests(), 0);

  // A refused token is renewed once, then the link goes.
  api_.queueConsolidationStatuses({401});
  const int renovacoes = api_.refreshCount();
  TAdicionaDocumento::Execute(&escolhida, *sessao_);
  EXPECT_EQ(api_.refreshCount() - renovacoes, 1);
  EXPECT_EQ(escolhida.ofx.document, 501);
  EXPECT_EQ(api_.links(), (std::map<std::pair<long long, long long>, long long>{{{8, 2}, 501}}));

  // Linking it again is the server's refusal; the line keeps its document.
  EXPECT_EQ(Texto([&] { TAdicionaDocumento::Execute(&escolhida, *sessao_); }),
            "Erro ao combinar item: \r\n409 - Item já combinado");
  // The refusal must leave the earlier link's document in place, neither cleared nor half changed.
  EXPECT_EQ(escolhida.ofx.document, 501);

  TRemoveDocumento::Execute(&escolhida, *sessao_);
  EXPECT_EQ(escolhida.ofx.document, 0);
  // The choice outlives the unlinking, so the same movement can be linked again without choosing
  // it anew.
  ASSERT_TRUE(escolhida.consolidated);
  EXPECT_EQ(escolhida.consolidated->id, 501);
  EXPECT_TRUE(api_.links().empty());
  TAdicionaDocumento::Execute(nullptr, *sessao_);  // nothing to do
}

}  // namespace
}  // namespace qv::finance::teste

namespace qv::finance::teste {
namespace {

using qvfakes::MovimentoCandidato;
using qvfakes::RespostaDoExtratoNoServico;

// Binary reading keeps the statement's line ends and Windows-1252 bytes, which the test compares
// with what was uploaded. A file that cannot be opened gives an empty text, not an error.
std::string Dados(const std::string& nome) {
  std::ifstream f(std::string(QV_CONSOLIDACAO_DADOS) + "/" + nome, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

TEST_F(ConsolidacaoTeste, RealStatementsReachTheServiceUnchangedAndComeBackAsLinesWithTheirCandidates) {
  // 902 and 903 share kind, value and account and are a day apart, so the deposit line gets both
  // and none is chosen for it.
  const std::vector<MovimentoCandidato> candidatos = {
      {901, "05/03/2024", "Débito", "CONTA DE ÁGUA", 1234.50, 4},
      {902, "10/03/2024", "Crédito", "DEPÓSITO", 75, 4},
      {903, "11/03/2024", "Crédito", "DEPÓSITO", 75, 4},
      {904, "01/03/2024", "Crédito", "PIX", 100, 5},
  };
  // The answer is computed from the bytes received, so this test follows a statement all the way
  // from file to lines. The candidates are captured by reference and must stay in scope for both
  // uploads.
  api_.setBankReader([&](const std::string& bytes) { return RespostaDoExtratoNoServico(bytes, 8, candidatos); });

  const std::string sgml = Dados("extrato-sgml-1252.ofx");
  auto extrato = TConsolidacaoBancariaProcessaOfx::Execute(Arquivo("extrato.ofx", sgml), *sessao_);
  ASSERT_TRUE(extrato);
  EXPECT_EQ(api_.uploads().back().bytes, sgml);
  // A statement goes without a content type, where the card's file is sent as text/csv.
  EXPECT_EQ(api_.uploads().back().contentType, "");
  auto& l = extrato->Lista();
  ASSERT_EQ(l.size(), 3u);
  // Windows-1252 text, a comma decimal with a thousands dot, and the sign over the declared kind.
  EXPECT_EQ(l[0].ofx.description, "PAGTO ÁGUA E ESGOTO");
  EXPECT_EQ(l[0].ofx.type, "Débito");
  EXPECT_EQ(l[0].ofx.value, Currency::Parse("1234,50"));
  EXPECT_EQ(l[0].ofx.date, "05/03/2024");
  EXPECT_EQ(l[0].ofx.authorization, "000123");
  EXPECT_EQ(l[0].ofx.bankId, "0341");
  EXPECT_EQ(l[0].ofx.accountId, "12345-6");
  ASSERT_TRUE(l[0].consolidated);
  EXPECT_EQ(l[0].consolidated->id, 901);
  EXPECT_EQ(l[1].ofx.description, "DEPÓSITO");
  EXPECT_EQ(l[1].movement.size(), 2u);
  EXPECT_FALSE(l[1].consolidated);
  EXPECT_EQ(l[2].ofx.type, "Crédito");
  EXPECT_EQ(l[2].ofx.date, "15/03/2024");
  // The debit of 1234,50 and two credits worth 100 together give -1134,50. Only the debit has a
  // single candidate, so Combinado is that line alone. Parse returns an optional, hence the star.
  EXPECT_EQ(extrato->Total(), -*Currency::Parse("1134,50"));
  EXPECT_EQ(extrato->Combinado(), -*Currency::Parse("1234,50"));

  // XML 2.x with two statements of their own accounts.
  extrato = TConsolidacaoBancariaProcessaOfx::Execute(Arquivo("extrato2.ofx", Dados("extrato-xml-211.ofx")), *sessao_);
  ASSERT_TRUE(extrato);
  ASSERT_EQ(extrato->Lista().size(), 3u);
  EXPECT_EQ(extrato->Lista()[0].ofx.description, "Pix recebido João");
  EXPECT_EQ(extrato->Lista()[0].ofx.accountId, "0012345X");
  EXPECT_EQ(extrato->Lista()[2].ofx.bankId, "237");
  EXPECT_EQ(extrato->Lista()[2].ofx.value, Currency::FromInt(0));
  // The third line is worth 0, so the first two make 70. The chosen ones make 100, which leaves
  // -30 in lines without a choice.
  EXPECT_EQ(extrato->Total(), Currency::FromInt(70));
  EXPECT_EQ(extrato->Combinado(), Currency::FromInt(100));

  // A line the service cannot read is its refusal, in the program's words.
  const std::string ruim = "OFXHEADER:100\r\n\r\n<OFX><STMTTRN><DTPOSTED>2024-03-15<TRNAMT>1</STMTTRN></OFX>";
  EXPECT_EQ(Texto([&] { TConsolidacaoBancariaProcessaOfx::Execute(Arquivo("ruim.ofx", ruim), *sessao_); }),
            "Impossível importar arquivo: \r\nINVALID_OFX - data inválida: 2024-03-15");
  // An empty path gives no statement at all, which is not the same as a statement without lines.
  EXPECT_EQ(TConsolidacaoBancariaProcessaOfx::Execute("", *sessao_), nullptr);
}

}  // namespace
}  // namespace qv::finance::teste
