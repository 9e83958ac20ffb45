// The product status service and its use cases on the "db" fixture (answers through the scripted
// UI service), and the barcode-image look-up against the web-API stand-in on loopback.
#include "registers/janelas/ProdutoStatusUseCase.h"

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "registers/ProdutoServico.h"
#include "registers/tests/JanelasTeste.h"
#include "standins/Fakes.h"
#include "platform/text/Numero.h"

#include <gtest/gtest.h>

namespace qv::registers {
namespace {

using namespace qv::core;
using teste::JanelasDbTest;

// Gives each test an active product (ARROZ), an inactive one (FEIJAO), two places of the session's
// company and one of company empresa_ + 1. The keys are kept as strings because the tests splice
// them into SQL and convert them with std::stoll where a number is needed.
class ProdutoServicoTest : public JanelasDbTest {
 protected:
  void SetUp() override {
    JanelasDbTest::SetUp();
    // A failed assertion or a skip in the base SetUp leaves that function only, so control still
    // comes back here; without this return the inserts below would run on a half-built fixture.
    if (HasFatalFailure() || IsSkipped()) return;
    const std::string e = std::to_string(empresa_), r = std::to_string(rede_), o = std::to_string(empresa_ + 1);
    // LOJA is the one main place, as the database refuses a second one marked 'S' for the same
    // company.
    Executa({"INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, loe_fl_ativo) "
             "VALUES ('LOJA', 'S', " + e + ", 'S'), ('DEPOSITO', 'N', " + e + ", 'S')",
             "INSERT INTO produto (pro_ds_nome, pro_fl_ativo, pro_cd_rede, pro_cd_empresa) VALUES ('ARROZ', 'S', " + r +
                 ", " + e + "), ('FEIJAO', 'N', " + r + ", " + e + ")"});
    // The database hands out the keys, so they are read back by name, narrowed to this network so
    // that a product of the same name elsewhere cannot match.
    arroz_ = Valor("SELECT pro_cd_produto FROM produto WHERE pro_ds_nome = 'ARROZ' AND pro_cd_rede = " + r);
    feijao_ = Valor("SELECT pro_cd_produto FROM produto WHERE pro_ds_nome = 'FEIJAO' AND pro_cd_rede = " + r);
    auto local = [&](const char* nome) {
      return Valor("SELECT loe_cd_local_estoque FROM local_estoque WHERE loe_ds_descricao = '" + std::string(nome) +
                   "' AND loe_cd_empresa = " + e);
    };
    loja_ = local("LOJA");
    deposito_ = local("DEPOSITO");
    // Another company's place is the fixture's, written as the owner: this session does not reach it.
    fora_ = qvtest::ownerSql(*env_, "INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, "
                                    "loe_fl_ativo) VALUES ('FORA', 'S', " + o + ", 'S') RETURNING loe_cd_local_estoque")
                .at(0)
                .at(0);
  }
  // GoogleTest calls TearDown even when SetUp failed or skipped, hence the test of dao_ first. A
  // delete that throws is swallowed so that the base TearDown still runs.
  void TearDown() override {
    if (dao_) {
      const std::string r = std::to_string(rede_);
      try {
        // Stock rows go before the places and products whose keys they hold. The row at the other
        // company's place is removed by the owner, since the session does not reach it.
        qvtest::ownerSql(*env_, "DELETE FROM estoque WHERE est_cd_local_estoque = " + fora_);
        Executa({"DELETE FROM estoque WHERE est_cd_local_estoque IN (" + loja_ + ", " + deposito_ + ", " + fora_ + ")",
                 "DELETE FROM estoque_reserva WHERE esr_cd_local_estoque IN (" + loja_ + ", " + deposito_ + ", " +
                     fora_ + ")",
                 "DELETE FROM local_estoque WHERE loe_cd_local_estoque IN (" + loja_ + ", " + deposito_ + ")",
                 "DELETE FROM produto WHERE pro_cd_rede = " + r});
        // Comes last, when no stock row names this place any more.
        qvtest::ownerSql(*env_, "DELETE FROM local_estoque WHERE loe_cd_local_estoque = " + fora_);
      } catch (...) {
      }
    }
    JanelasDbTest::TearDown();
  }
  void Estoque(const char* tabela, const std::string& produto, const std::string& local, double q) {
    // "estoque" has seven letters, so index 7 is its terminator and the prefix is "est"; in
    // "estoque_reserva" index 7 is the underscore and gives "esr". The helper therefore suits
    // these two tables and no others.
    const std::string p = tabela[7] == '_' ? "esr" : "est";
    const std::string sql = "INSERT INTO " + std::string(tabela) + " (" + p + "_cd_produto, " + p + "_cd_local_estoque, " +
                            p + "_vl_quantidade) VALUES (" + produto + ", " + local + ", " + qv::text::NumeroGeral(q) + ")";
    // Another company's place is written by its owner: the session's company reaches none of it.
    if (local == fora_) qvtest::ownerSql(*env_, sql);
    else Executa({sql});
  }
  std::string Status(const std::string& p) {
    // Joins flag and reason into one text, such as "S|" or "N|reason". Without COALESCE a null
    // reason would make the whole concatenation null; with it, null and empty reasons look the
    // same.
    return Valor("SELECT pro_fl_ativo || '|' || COALESCE(pro_ds_motivoultimainativacao, '') FROM produto WHERE "
                 "pro_cd_produto = " + p);
  }
  std::string arroz_, feijao_, loja_, deposito_, fora_;
};

// Traced for ARROZ: 3 + 2 in the company's own places, less 5 reserved, gives 0. If the 40 units
// of the other company were counted, the answer would be 40.
TEST_F(ProdutoServicoTest, AvailableStockIsTheCompanysFiscalStockLessItsReserve) {
  Estoque("estoque", arroz_, loja_, 3);
  Estoque("estoque", arroz_, deposito_, 2);
  Estoque("estoque_reserva", arroz_, loja_, 5);
  Estoque("estoque", arroz_, fora_, 40);  // another company's location does not count
  // A double holds 1.255 slightly below its decimal value, so plain binary rounding to two places
  // would give 1.25; the test expects 1.26 further down.
  Estoque("estoque", feijao_, loja_, 1.255);

  const auto arroz = TPesquisaStatusProdutoUseCase::Executa(std::stoll(arroz_));
  EXPECT_EQ(arroz->Codigo, std::stoll(arroz_));
  EXPECT_EQ(arroz->Status, "S");
  EXPECT_EQ(arroz->Estoque, 0.0);  // 5 - 5: may be inactivated

  // The second key carries a leading blank on purpose: a list entry is accepted with blanks around
  // the number.
  const auto lista = TPesquisaStatusProdutoUseCase::Executa(std::vector<std::string>{arroz_, " " + feijao_});
  ASSERT_EQ(lista.size(), 2u);
  // Each object is matched by its Codigo, so no order of the answer is assumed.
  for (const auto& o : lista)
    if (o->Codigo == std::stoll(feijao_)) {
      EXPECT_EQ(o->Status, "N");
      EXPECT_DOUBLE_EQ(o->Estoque, 1.26);
    }

  // An unknown key yields an object with its fields at their defaults, neither null nor an
  // exception. Codigo comes back as 0, not as the key asked for, which is how a caller can tell.
  const auto nenhum = TPesquisaStatusProdutoUseCase::Executa(std::int64_t{999999999});
  EXPECT_EQ(nenhum->Status, "");
  EXPECT_EQ(nenhum->Estoque, 0.0);
  EXPECT_EQ(nenhum->Codigo, 0);

  // Keys that are not integers, an empty list and a zero key are refused before any query.
  for (const std::vector<std::string>& ruins : {std::vector<std::string>{}, std::vector<std::string>{"1) OR (1=1"},
                                                std::vector<std::string>{"7", ""}}) {
    // In the list {"7", ""} one bad key refuses the whole list, the good one included. ADD_FAILURE
    // records the failure without throwing, so the catch below does not hide it.
    try {
      TPesquisaStatusProdutoUseCase::Executa(ruins);
      ADD_FAILURE() << "accepted";
    } catch (const AppError& e) {
      EXPECT_EQ(e.Mensagem(), "Código do produto inválido");
    }
  }
  EXPECT_THROW(TPesquisaStatusProdutoUseCase::Executa(std::int64_t{0}), AppError);
}

TEST_F(ProdutoServicoTest, InactivationNeedsFifteenCharactersAndAConfirmation) {
  // Cancelled at the reason box: nothing changes.
  EXPECT_FALSE(TInativaProdutoUseCase::Executa(std::stoll(arroz_)));
  // No text was queued in the scripted UI service, which counts as closing the reason box.
  EXPECT_EQ(Status(arroz_), "S|");

  // Fourteen characters once trimmed are refused and asked again; then fifteen, answered No.
  ui_->answerText(QStringLiteral("   14 caractere   "));
  // Exactly fifteen characters, the smallest reason that passes. The text before it is 18
  // characters long with its blanks, so its refusal shows that the length is taken after trimming.
  ui_->answerText(QStringLiteral("15 caracteres!!"));
  ui_->answer(false);
  EXPECT_FALSE(TInativaProdutoUseCase::Executa(std::stoll(arroz_)));
  EXPECT_EQ(Status(arroz_), "S|");
  // One box from the cancelled call above and two from this one, so index 1 is the first question
  // here and index 2 the repeated one.
  ASSERT_EQ(ui_->inputs().size(), 3u);
  EXPECT_EQ(ui_->inputs()[1].caption, QStringLiteral("Inativar produto:"));
  EXPECT_EQ(ui_->inputs()[1].label, QStringLiteral("Motivo"));
  EXPECT_EQ(ui_->inputs()[2].proposto, QStringLiteral("   14 caractere   "));  // the typed text stays in the box
  EXPECT_TRUE(Caixas().contains(QStringLiteral("É preciso ter o mínimo de 15 caracteres")));
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Confirma alteração de status para Inativo?")));

  // The single quotes would end an SQL literal if spliced in unescaped. The stored reason must
  // keep them and lose only the outer blanks.
  ui_->answerText(QStringLiteral("  Fora de linha desde 2026, com aspas 'x'  "));
  ui_->answer(true);
  EXPECT_TRUE(TInativaProdutoUseCase::Executa(std::stoll(arroz_)));
  EXPECT_EQ(Status(arroz_), "N|Fora de linha desde 2026, com aspas 'x'");

  // Activation asks, and writes an empty reason.
  EXPECT_FALSE(TAtivaProdutoUseCase::Executa(std::stoll(arroz_)));
  // With no answer queued the activation counts as not confirmed, so both the flag and the old
  // reason stay.
  EXPECT_EQ(Status(arroz_), "N|Fora de linha desde 2026, com aspas 'x'");
  ui_->answer(true);
  EXPECT_TRUE(TAtivaProdutoUseCase::Executa(std::stoll(arroz_)));
  EXPECT_EQ(Status(arroz_), "S|");

  // A reason longer than its column is refused, not cut.
  EXPECT_THROW(TProdutoServico::AtualizaStatus({std::stoll(arroz_), "N", std::string(201, 'a')}), AppError);
  EXPECT_EQ(Status(arroz_), "S|");
  EXPECT_THROW(TAtivaProdutoUseCase::Executa(0), AppError);
}

// Uses plain TEST, as nothing here needs the database fixture.
TEST(ProdutoImagemCodBarras, TheImageOfABarcodeComesFromTheWebApi) {
  qvfakes::FakeWebApi api({});
  const int porta = api.start();
  const std::string base = "http://127.0.0.1:" + std::to_string(porta);
  // The explicit length counts bytes: 0x89, the three letters, CR and LF make 6. The body must
  // come back byte for byte, with no line-end conversion.
  api.setBarcodeImage("7891234567895", 200, std::string("\x89PNG\r\n", 6));
  // Status 201 with a body has to count as a found image just as 200 does.
  api.setBarcodeImage("7890000000001", 201, "PNG201");

  TProdutoImagemCodBarras a(base);
  EXPECT_EQ(*a.ConsultaImagemPorCodBarras("7891234567895"), std::string("\x89PNG\r\n", 6));
  EXPECT_EQ(api.lastBarcodeTarget(), "/product/image/barcode/7891234567895");
  // The base address may end in a slash or not; both forms must reach the image.
  TProdutoImagemCodBarras b(base + "/");
  EXPECT_EQ(*b.ConsultaImagemPorCodBarras("7890000000001"), "PNG201");
  TProdutoImagemCodBarras c(base);
  EXPECT_TRUE(c.ConsultaImagemPorCodBarras("7899999999999")->empty());  // 404
  // Only the digits reach the address: a typed path or query never does.
  TProdutoImagemCodBarras d(base);
  // Taking the digits alone gives 789 + 1234 + 567895, the same thirteen digits as the first
  // query.
  EXPECT_EQ(*d.ConsultaImagemPorCodBarras("../789.1234/567895?"), std::string("\x89PNG\r\n", 6));
  EXPECT_EQ(api.lastBarcodeTarget(), "/product/image/barcode/7891234567895");
  // With no digit left there is no barcode to ask for, and the answer is an empty image, as for a
  // 404.
  EXPECT_TRUE(TProdutoImagemCodBarras(base).ConsultaImagemPorCodBarras("sem digitos")->empty());

  api.stop();
  // With the server stopped the call throws, so a caller can tell an unreachable service from a
  // barcode without an image.
  EXPECT_THROW(TProdutoImagemCodBarras(base).ConsultaImagemPorCodBarras("7891234567895"), std::exception);
}

}  // namespace
}  // namespace qv::registers
