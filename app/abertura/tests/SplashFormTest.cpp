// The splash window: its parts by name, the bar the opening writes to, the red bar of a failure.
#include "app/abertura/SplashForm.h"

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>

#include <gtest/gtest.h>

#include "core/net/tests/NetTestSupport.h"

using namespace qv::app;

TEST(SplashFormTest, PartsBarAndErrorBar) {
  const auto root = qvnettest::Scratch("qv_splash");
  qv::os::InstallRoot::SetCaminho(root);  // no Imagens/Splash.gif here: the image area stays empty
  TForm_Splash s;
  EXPECT_EQ(s.size(), QSize(506, 465));
  EXPECT_TRUE(s.windowFlags() & Qt::FramelessWindowHint);
  auto* gif = s.findChild<QLabel*>("GIF1");
  ASSERT_NE(gif, nullptr);
  EXPECT_EQ(gif->movie(), nullptr);
  for (const char* nome : {"imgLogo", "imgFacebook", "imgLinkd", "imgTwitter", "imgGoogleMaps"})
    EXPECT_NE(s.findChild<QLabel*>(nome), nullptr) << nome;

  s.show();
  s.SetPosicao(95);
  s.SetPosicao(s.Posicao() + 20);
  EXPECT_EQ(s.Posicao(), 100) << "the bar stops at 100";
  s.SetTexto("Atualizando NCM : 42% - 100%");
  EXPECT_EQ(s.ProgressBar()->text(), "Atualizando NCM : 42% - 100%") << "a percent sign is shown as written";
  // Kept beside the test for a person to look at.
  s.grab().save("TForm_Splash.png");

  s.MostraErro("Servidor Inoperante\r");
  EXPECT_EQ(s.Posicao(), 0);
  EXPECT_EQ(s.ProgressBar()->text(), "Servidor Inoperante");
  EXPECT_TRUE(s.ProgressBar()->styleSheet().contains("rgb(225,0,0)"));
  s.grab().save("TForm_Splash_erro.png");
  EXPECT_EQ(s.TextosExibidos().last(), "Servidor Inoperante");

  qv::os::InstallRoot::SetCaminho({});
  std::filesystem::remove_all(root);
}
