#pragma once
// A window's screenshot under the build's finance artefacts, for a person to look at.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <gtest/gtest.h>

namespace qv::finance::teste {

inline void FotoJanela(QWidget& w, const char* nome) {
  QApplication::processEvents();
  const QString caminho = QStringLiteral(QV_FINANCE_ARTEFACTS "/") + nome;
  // The folder is the build's, made by whichever test saves first; a test run alone must not depend on another.
  ASSERT_TRUE(QDir().mkpath(QStringLiteral(QV_FINANCE_ARTEFACTS)));
  ASSERT_TRUE(w.grab().save(caminho));
  EXPECT_GT(QFileInfo(caminho).size(), 1000);
}

}  // namespace qv::finance::teste
