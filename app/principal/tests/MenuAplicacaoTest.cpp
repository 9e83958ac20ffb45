// The application menu's pictures open the configured web addresses through the desktop service.
#include "app/principal/MenuAplicacao.h"

#include "core/net/tests/NetTestSupport.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/Desktop.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace fs = std::filesystem;

TEST(MenuAplicacaoTest, PicturesOpenTheConfiguredWebAddresses) {
  const fs::path root = qvnettest::Scratch("qv_menu");
  qv::os::InstallRoot::SetCaminho(root);
  fs::create_directories(root / "Conf");
  std::ofstream(root / "Conf" / "Sistema.ini") << "[Splash]\nMapa=https://mapa.exemplo.test/mervo\n"
                                                  "Site=https://www.exemplo.test/\nFacebook=file:///bin/sh\n";
  QStringList abertos;
  qv::ui::setUrlOpener([&](const QUrl& u) {
    abertos << u.toString();
    return true;
  });
  int saidas = 0;
  std::unique_ptr<QWidget> menu(qv::app::CriaMenuAplicacao([&saidas] { ++saidas; }));
  EXPECT_EQ(menu->findChild<QLabel*>("lblFabricante")->text(), "Mervo");
  // Each address once, by the name a user reads.
  QStringList nomes;
  for (auto* l : menu->findChildren<QLabel*>())
    if (!l->accessibleName().isEmpty()) nomes << l->accessibleName();
  EXPECT_EQ(nomes, (QStringList{"Mapa", "Site", "Facebook"}));
  for (const char* nome : {"imgMapa", "imgSite", "imgRedeSocial"})
    QTest::mouseClick(menu->findChild<QLabel*>(nome), Qt::LeftButton);
  // Only web pages are opened: a setting that names a local file or program is ignored.
  EXPECT_EQ(abertos, (QStringList{"https://mapa.exemplo.test/mervo", "https://www.exemplo.test/"}));
  // "Sair" closes the program as the window's own close does.
  auto* sair = menu->findChild<QPushButton*>("btnSair");
  ASSERT_NE(sair, nullptr);
  EXPECT_EQ(sair->text(), QStringLiteral("Sair"));
  QTest::mouseClick(sair, Qt::LeftButton);
  EXPECT_EQ(saidas, 1);
  qv::ui::setUrlOpener({});
  qv::os::InstallRoot::SetCaminho({});
  fs::remove_all(root);
}
