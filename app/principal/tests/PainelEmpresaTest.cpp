// The status bar's company panel at its width in the main window (600 px) on a 1024×640 screen: a name of
// 60 characters (the longest a company's name takes) is cut short, the CNPJ after it shown whole.
#include "app/principal/PainelEmpresa.h"

#include <QApplication>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace {

TEST(PainelEmpresa, ALongNameIsCutShortAndTheCnpjStaysWhole) {
  QStatusBar barra;
  barra.resize(1024, 24);
  auto* painel = new qv::app::PainelEmpresa(&barra);
  painel->setFixedWidth(600);
  barra.addWidget(painel);
  barra.show();
  QApplication::processEvents();
  const QString cnpj = QStringLiteral("11.222.333/0001-81");
  const QString longo = QStringLiteral("COMERCIO DE MATERIAIS DE CONSTRUCAO E FERRAGENS SAO JORGE ME");
  ASSERT_EQ(longo.size(), 60);
  struct Caso {
    QString nome;
    bool cortado;
  };
  for (const Caso& c : {Caso{longo, true}, Caso{QStringLiteral("LOJA SIMPLES LTDA"), false}}) {
    painel->SetEmpresa(c.nome, cnpj);
    QApplication::processEvents();
    const QString texto = painel->text();
    const QString inteiro = QStringLiteral("Empresa: ") + c.nome + QStringLiteral(" - ") + cnpj;
    EXPECT_TRUE(texto.endsWith(QStringLiteral(" - ") + cnpj)) << texto.toStdString();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Empresa: "))) << texto.toStdString();
    EXPECT_LE(painel->fontMetrics().horizontalAdvance(texto), painel->contentsRect().width()) << texto.toStdString();
    if (c.cortado) {
      EXPECT_TRUE(texto.contains(QChar(0x2026))) << texto.toStdString();
      EXPECT_EQ(painel->toolTip(), inteiro);
    } else {
      EXPECT_EQ(texto, inteiro);
    }
    EXPECT_EQ(painel->accessibleName(), inteiro);
  }
  // A wider panel shows more of the name.
  painel->SetEmpresa(longo, cnpj);
  painel->setFixedWidth(900);
  QApplication::processEvents();
  EXPECT_EQ(painel->text(), QStringLiteral("Empresa: ") + longo + QStringLiteral(" - ") + cnpj);
}

}  // namespace
