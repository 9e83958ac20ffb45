// The CT-e window's actions on the listed document, through the drivers, against the local
// authority (HTTPS on loopback with the client certificate and the signature checked there), the
// insurer, the local application server and PostgreSQL: "Envio Simplificado" turns the row green
// "Enviado", "Cancelar CT-e" red "Cancelado" with the insurer told; the guards refuse what the
// status does not allow, before anything travels.
#include "fiscal/cte/windows/Form_Cadastro_CTe.h"
#include "fiscal/cte/windows/RegrasCTe.h"

#include <QAction>
#include <QToolButton>

#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/tests/PermiteTudo.h"
// The engine's model, which the fixture brings in, has a member named as Qt's `emit` macro.
#undef emit
#include "fiscal/cte/drivers/tests/CteEnvioFixture.h"

namespace qv::cte::teste {
namespace {

class AcoesCTeTest : public CteEnvioTest {
 protected:
  void SetUp() override {
    CteEnvioTest::SetUp();
    if (IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    janela_ = std::make_unique<TForm_Cadastro_CTe>();
    janela_->setAttribute(Qt::WA_DeleteOnClose, false);
  }
  void TearDown() override {
    janela_.reset();
    CteEnvioTest::TearDown();
  }
  // The list on the document of `codigo`.
  void Seleciona(const Variant& codigo) {
    janela_->Pesquisar();
    ASSERT_TRUE(janela_->cdsPesquisa.Locate("CODIGO", {codigo}));
  }
  std::string Coluna(const char* campo) { return janela_->cdsPesquisa.FieldByName(campo).AsString(); }
  void Aciona(const char* nome) {
    auto* a = janela_->findChild<QAction*>(QString::fromLatin1(nome));
    ASSERT_NE(a, nullptr) << nome;
    a->trigger();
  }
  std::unique_ptr<TForm_Cadastro_CTe> janela_;
};

TEST_F(AcoesCTeTest, SentFromTheListThenCancelledWithTheInsurerTold) {
  using qvfakes::FakeSeguros;
  FakeSeguros seguros;
  const auto redeAntes = SeguroAtm(seguros);
  Pessoas();
  auto cte = NovoCte(41);
  const Variant codigo = cte->GetCampo("CODIGO");
  Seleciona(codigo);
  EXPECT_EQ(Coluna("STATUS_STR"), "Não Processado");

  // Not sent yet: neither cancelled nor given a delivery event, and nothing travels.
  const int recepcoes = Recepcoes();
  Aciona("actCancelarCTe");
  ASSERT_TRUE(ui_->lastBox());
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Este CT-e não enviado, não é possível realizar cancelamento. ");
  EXPECT_EQ(Recepcoes(), recepcoes);

  ui_->clear();
  janela_->findChild<QToolButton*>(QStringLiteral("btnEnvioSimplificado"))->click();
  EXPECT_EQ(Recepcoes(), recepcoes + 1) << Textos();
  EXPECT_EQ(Coluna("CODIGO"), codigo.AsString()) << "the list stays on the document";
  EXPECT_EQ(Coluna("STATUS"), "A") << Textos();
  EXPECT_EQ(Coluna("STATUS_STR"), "Enviado");
  EXPECT_EQ(janela_->CorDaCelula(janela_->cdsPesquisa.RecNo() - 1, "STATUS_STR"), QColor(Qt::darkGreen));
  const std::string chave = Coluna("CHAVE");
  ASSERT_EQ(chave.size(), 44u);
  EXPECT_EQ(Sefaz().cte.situacao(chave), 100);

  // Sent again from the list: refused by the record's status.
  ui_->clear();
  janela_->findChild<QToolButton*>(QStringLiteral("btnEnvioSimplificado"))->click();
  EXPECT_EQ(Recepcoes(), recepcoes + 1);
  ASSERT_TRUE(ui_->lastBox());
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Este CT-e está Autorizado, não é possível realizar alterações. ");

  ui_->clear();
  ui_->answerText(QStringLiteral("Frete contratado em duplicidade"));
  Aciona("actCancelarCTe");
  qv::core::SetConfiguracaoRede(redeAntes);
  EXPECT_EQ(Coluna("CODIGO"), codigo.AsString());
  EXPECT_EQ(Coluna("STATUS_STR"), "Cancelado") << Textos();
  EXPECT_EQ(janela_->CorDaCelula(janela_->cdsPesquisa.RecNo() - 1, "STATUS_STR"), QColor(Qt::red));
  EXPECT_EQ(Sefaz().cte.situacao(chave), 101);
  ASSERT_EQ(seguros.requests(FakeSeguros::Seguradora::ATM), 1);
  EXPECT_NE(seguros.lastBody(FakeSeguros::Seguradora::ATM).find(chave), std::string::npos);
  ui_->clear();
  Aciona("actCancelarCTe");
  ASSERT_TRUE(ui_->lastBox());
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Este CT-e está Cancelado, não é possível realizar operação.");
}

// The guard of the events and of the documents made from a listed one, by status and kind.
TEST(RecusaOperacaoCTe, ByStatusAndKind) {
  const struct {
    const char* status;
    int tipo;
    const char* recusa;
  } casos[] = {{"", 0, "Seleciona um CTe. "},
               {"c", 0, "Este CT-e está Cancelado, não é possível realizar operação."},
               {"A", 2, "Este CT-e está Anulado, não é possível realizar operação. "},
               {"X", 4, "Este CT-e está Inutilizado, não é possível realizar operação. "},
               {"G", 0, "Este CT-e não enviado, não é possível realizar cancelamento. "},
               {"N", 3, "Este CT-e não enviado, não é possível realizar cancelamento. "},
               {"A", 0, ""},
               {"X", 1, ""},
               {"D", 0, ""}};
  for (const auto& c : casos) EXPECT_EQ(RecusaOperacaoCTe(c.status, c.tipo), c.recusa) << c.status << c.tipo;
}

}  // namespace
}  // namespace qv::cte::teste
