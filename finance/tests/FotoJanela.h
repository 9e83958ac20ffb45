#pragma once
// A window's screenshot under the build's finance artefacts, for a person to look at.

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

#include <gtest/gtest.h>

namespace qv::finance::teste {

inline void FotoJanela(QWidget& w, const char* nome) {
  QApplication::processEvents();
  const QString caminho = QStringLiteral(QV_FINANCE_ARTEFACTS "/") + nome;
  ASSERT_TRUE(w.grab().save(caminho));
  EXPECT_GT(QFileInfo(caminho).size(), 1000);
}

}  // namespace qv::finance::teste
