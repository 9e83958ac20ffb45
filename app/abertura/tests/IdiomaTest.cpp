// Qt's own texts in Portuguese: a file dialog and a question box, built by Qt, read in pt-BR once
// the program's language is applied; the default locale writes numbers and dates the Brazilian way.
#include "app/abertura/Idioma.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QLabel>
#include <QMessageBox>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// findChildren searches the whole widget tree, so labels and buttons nested in inner panels are
// listed too. The texts come as the widgets hold them, with their mnemonic ampersands.
QStringList Textos(const QWidget& w) {
  QStringList r;
  for (const auto* l : w.findChildren<QLabel*>()) r << l->text();
  for (const auto* b : w.findChildren<QAbstractButton*>()) r << b->text();
  return r;
}

class IdiomaTest : public ::testing::Test {
 protected:
  // Translators and the default locale belong to the whole process, so both are undone here or
  // later tests would run in Portuguese. The translators are found as children of the application
  // object.
  void TearDown() override {
    for (auto* t : qApp->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(t);
      delete t;
    }
    QLocale::setDefault(anterior_);
  }
  // A default-constructed QLocale takes the default locale of that moment, which is the one in
  // force before the test body changes it.
  QLocale anterior_;
};

TEST_F(IdiomaTest, QtDialogsAndTheDefaultLocaleSpeakPortuguese) {
  ASSERT_TRUE(qv::app::AplicaIdiomaPortugues(*qApp)) << "Qt's pt_BR translations are not installed";
  EXPECT_EQ(QLocale().name(), QStringLiteral("pt_BR"));
  EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
  EXPECT_EQ(QLocale().toString(QDate(2024, 3, 5), QStringLiteral("dddd, dd 'de' MMMM 'de' yyyy")),
            QStringLiteral("terça-feira, 05 de março de 2024"));

  QFileDialog arquivo(nullptr, QStringLiteral("Selecionar arquivo"), QDir::tempPath());
  // A native dialog would have no Qt child widgets for Textos to read.
  arquivo.setOption(QFileDialog::DontUseNativeDialog);
  arquivo.resize(640, 420);
  arquivo.show();
  QApplication::processEvents();
  QDir().mkpath(QStringLiteral(QV_ABERTURA_ARTEFACTS));
  arquivo.grab().save(QStringLiteral(QV_ABERTURA_ARTEFACTS "/QFileDialog_ptBR.png"));
  const QStringList textos = Textos(arquivo);
  // The list's contains matches whole strings, so "Cancelar" does not count as "Cancel".
  for (const char* ingles : {"Look in:", "File &name:", "Files of type:", "&Open", "Cancel"})
    EXPECT_FALSE(textos.contains(QString::fromLatin1(ingles))) << ingles << ": " << textos.join('|').toStdString();
  EXPECT_TRUE(textos.contains(QStringLiteral("Cancelar"))) << textos.join('|').toStdString();
  // The kind the dialog lists beside a folder's name.
  EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("Pasta"));

  QMessageBox pergunta(QMessageBox::Question, QStringLiteral("Quorvane"), QStringLiteral("Deseja continuar?"),
                       QMessageBox::Yes | QMessageBox::No);
  pergunta.show();
  QApplication::processEvents();
  // The mnemonic mark is dropped before comparing, so "&Sim" and "Sim" both pass.
  EXPECT_EQ(pergunta.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Sim"));
  EXPECT_EQ(pergunta.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Não"));
}

}  // namespace
