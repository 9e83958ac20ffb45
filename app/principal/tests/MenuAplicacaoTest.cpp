// The application menu's pictures open the configured web addresses through the desktop service.
#include "app/principal/MenuAplicacao.h"

#include "core/net/tests/NetTestSupport.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/Desktop.h"

#include <QLabel>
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
  std::unique_ptr<QWidget> menu(qv::app::CriaMenuAplicacao());
  EXPECT_EQ(menu->findChild<QLabel*>("lblFabricante")->text(), "Mervo");
  for (const char* nome : {"imgMapa1", "imgMapa2", "imgMapa3", "imgSite1", "imgSite2", "imgRedeSocial"})
    QTest::mouseClick(menu->findChild<QLabel*>(nome), Qt::LeftButton);
  // Only web pages are opened: a setting that names a local file or program is ignored.
  EXPECT_EQ(abertos, (QStringList{"https://mapa.exemplo.test/mervo", "https://mapa.exemplo.test/mervo",
                                  "https://mapa.exemplo.test/mervo", "https://www.exemplo.test/",
                                  "https://www.exemplo.test/"}));
  qv::ui::setUrlOpener({});
  qv::os::InstallRoot::SetCaminho({});
  fs::remove_all(root);
}
