// What every fiscal-document driver asks the user alike: an event's justification of at least 15
// characters, counted as characters once trimmed.
#include "fiscal/nfe/envio/DriverDFe.h"

#include <gtest/gtest.h>

#include "platform/ui/FakeUiService.h"

namespace qv::nfe::driver {
namespace {

TEST(DriverDFeTest, AJustificationIsAskedAgainUntilItHasFifteenCharacters) {
  qv::ui::ScopedFakeUi ui;
  // Fourteen characters once trimmed (sixteen bytes), then fifteen.
  ui->answerText(QStringLiteral("   Ação cancelada  "));
  ui->answerText(QStringLiteral(" Açúcar em falta "));
  std::string justificativa;
  EXPECT_TRUE(PedeJustificativa("Prestação de Serviço em Desacordo:", "É preciso ter o mínimo de 15 caracteres.",
                                justificativa));
  EXPECT_EQ(justificativa, "Açúcar em falta");
  ASSERT_EQ(ui->inputs().size(), 2u);
  EXPECT_EQ(ui->inputs()[0].caption, QStringLiteral("Prestação de Serviço em Desacordo:"));
  EXPECT_EQ(ui->inputs()[0].label, QStringLiteral("Justificativa\n(Mínimo 15 caracteres)"));
  ASSERT_EQ(ui->boxes().size(), 1u);
  EXPECT_EQ(ui->boxes()[0].kind, qv::ui::MessageKind::Warning);
  EXPECT_EQ(ui->boxes()[0].text, QStringLiteral("É preciso ter o mínimo de 15 caracteres."));

  // Leaving the box, even after a short text, gives up.
  ui->clear();
  ui->answerText(QStringLiteral("curta"));
  EXPECT_FALSE(PedeJustificativa("Cancelamento da NFe:", "curta demais", justificativa));
  EXPECT_EQ(ui->inputs().size(), 2u);
}

TEST(DriverDFeTest, TheSimplifiedSendOffersComeFromTheChosenItems) {
  const struct {
    const char* texto;
    bool imprime, enviaEmail;
  } casos[] = {{"[0,1]", true, true}, {"[0]", true, false}, {"[1]", false, true}, {"[]", false, false},
               {"", false, false},    {"0", false, false}, {"1", false, false}};
  for (const auto& c : casos) {
    const auto o = OpcoesEnvioSimplificado(c.texto);
    EXPECT_EQ(o.imprime, c.imprime) << c.texto;
    EXPECT_EQ(o.enviaEmail, c.enviaEmail) << c.texto;
  }
}

}  // namespace
}  // namespace qv::nfe::driver
