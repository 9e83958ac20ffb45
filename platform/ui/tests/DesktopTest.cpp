/*
 * Checks how paths become folders and URLs, with a recording opener in place of the desktop.
 */
#include "platform/ui/Desktop.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

TEST(Desktop, OpensTheFolderOfAPathWithoutAShell) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pasta = QDir::cleanPath(dir.path());
  EXPECT_EQ(folderOf(pasta), pasta);
  // The file need not exist: "sub/.." cancels out and the file name is dropped.
  EXPECT_EQ(folderOf(pasta + "/sub/../nota.xml"), pasta);
  EXPECT_EQ(folderOf(QStringLiteral("  ")), QString());

  QList<QUrl> abertas;
  setUrlOpener([&](const QUrl& u) {
    abertas << u;
    return true;
  });
  // Shell metacharacters are just part of the name.
  EXPECT_TRUE(openFolderOf(pasta + "/a; rm -rf x $(id).xml"));
  EXPECT_TRUE(openPath(pasta + "/a b.pdf"));
  EXPECT_FALSE(openPath({}));
  // The opener holds a reference to the local list, so it is removed before the test returns.
  setUrlOpener({});
  ASSERT_EQ(abertas.size(), 2);
  EXPECT_EQ(abertas[0], QUrl::fromLocalFile(pasta));
  EXPECT_EQ(abertas[1].toLocalFile(), pasta + "/a b.pdf");
}

}  // namespace
}  // namespace qv::ui
