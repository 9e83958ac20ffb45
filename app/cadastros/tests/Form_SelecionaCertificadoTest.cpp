// The certificate picker over a certificate store of throw-away certificates.
#include "app/cadastros/Form_SelecionaCertificado.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engines/core/ssl/DFeWinCrypt.h"
#include "engines/core/ssl/tests/TestCertificado.h"

using qv::app::TForm_SelecionaCertificado;

namespace {

// Each test gets a store of its own on disk, filled by Guarda before Seleciona opens the picker.
// The root is set through a static call rather than on an object, so TearDown sets it again and
// the folder does not carry over to later tests.
class SelecionaCertificado : public ::testing::Test {
 protected:
  void SetUp() override {
    raiz_ = ssltest::PastaTemp() + "/stores-picker";
    // The folder name is fixed, so files left by an earlier test or run would be listed too and
    // upset the row counts.
    std::filesystem::remove_all(raiz_);
    TDFeWinCrypt::SetPastaRaiz(raiz_);
  }
  void TearDown() override { TDFeWinCrypt::SetPastaRaiz(""); }
  // `serie` only names the file; the serial the picker returns belongs to the certificate inside
  // the pfx.
  void Guarda(const ssltest::Certificado& c, const std::string& serie) {
    ssltest::GravarArquivo(raiz_ + "/CurrentUser/My/" + serie + ".pfx", c.pfx);
  }
  // Runs `acao` on the picker once it is up.
  void QuandoAberto(std::function<void(TForm_SelecionaCertificado&)> acao) {
    // Seleciona does not return until the picker closes, so the action is queued first and fires
    // from the dialog's own event loop. The lambda copies `acao` because QuandoAberto has returned
    // by then. The timer fires once: a picker not visible after 50 ms gets no action and stays
    // open.
    QTimer::singleShot(50, [acao] {
      for (auto* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TForm_SelecionaCertificado*>(w); d && d->isVisible()) return acao(*d);
    });
  }
  std::string raiz_;
};

// Shares the default certificate's password, so it opens and is refused only for the missing tax
// number.
ssltest::Certificado SemCnpj() {
  ssltest::Opcoes o;
  o.subject = "/C=BR/CN=PESSOA SEM DOCUMENTO";
  o.serial = 0x77;
  o.senha = ssltest::Padrao().senha;
  return ssltest::Gerar(o);
}

// Differs by password and keeps the default subject, so it fails on opening, before its tax number
// matters.
ssltest::Certificado OutraSenha() {
  ssltest::Opcoes o;
  o.serial = 0x78;
  o.senha = "senha-de-outro";
  return ssltest::Gerar(o);
}

// Every certificate of the store is listed; one the password does not open, or without a tax
// number, shows why in Portuguese and cannot be chosen.
TEST_F(SelecionaCertificado, ListsEveryCertificateOffersTheUsableAndSaysWhyNotTheOthers) {
  const auto& c = ssltest::Padrao();
  Guarda(SemCnpj(), "77");
  Guarda(OutraSenha(), "78");
  Guarda(c, c.serial);
  // Marker values: the checks below can tell an overwritten result from an untouched one.
  std::string serie = "ANTERIOR", vencimento = "2020-01-01";
  int linhas = -1;
  std::vector<std::string> motivos;
  std::vector<bool> oferecidas;
  std::vector<QString> lidos;
  QuandoAberto([&](TForm_SelecionaCertificado& d) {
    linhas = d.Lista()->count();
    QAccessibleInterface* lista = QAccessible::queryAccessibleInterface(d.Lista());
    for (int i = 0; i < linhas; ++i) {
      oferecidas.push_back(d.Lista()->item(i)->flags().testFlag(Qt::ItemIsEnabled));
      // What a screen reader (and the robot user) reads of the item drawn over by its panel.
      if (QAccessibleInterface* item = lista ? lista->child(i) : nullptr) lidos.push_back(item->text(QAccessible::Name));
      auto* m = d.Lista()->itemWidget(d.Lista()->item(i))->findChild<QLabel*>(QStringLiteral("lblMotivo"));
      motivos.push_back(m ? m->text().toStdString() : "");
    }
    QDir().mkpath(QStringLiteral(QV_CADASTROS_ARTEFACTS));
    d.grab().save(QStringLiteral(QV_CADASTROS_ARTEFACTS "/Form_SelecionaCertificado.png"));
    // No row is selected first, so the serial returned also shows that the picker had already
    // settled on the usable certificate.
    d.Confirmar()->click();
  });
  ASSERT_TRUE(TForm_SelecionaCertificado::Seleciona(c.senha, serie, vencimento));
  ASSERT_EQ(linhas, 3);
  const std::string semSenha = "Não foi possível abrir este certificado com a senha informada: confira o campo "
                               "\"Senha\" do grupo \"Certificado Digital\" (ou o arquivo não é um certificado A1 "
                               "válido).";
  // Row order is not assumed here: each row is judged by its own enabled flag.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const std::string& m = motivos[static_cast<std::size_t>(i)];
    if (oferecidas[static_cast<std::size_t>(i)]) EXPECT_EQ(m, "");
    else EXPECT_TRUE(m == semSenha || m == "Certificado sem CNPJ: não pode assinar os documentos fiscais da empresa.")
        << m;
  }
  // With three rows, one offered here and one wrong password below, the remaining row must carry
  // the tax number reason.
  EXPECT_EQ(std::count(oferecidas.begin(), oferecidas.end(), true), 1);
  ASSERT_EQ(lidos.size(), 3u);
  for (int i = 0; i < 3; ++i)
    if (oferecidas[static_cast<std::size_t>(i)]) {
      EXPECT_TRUE(lidos[static_cast<std::size_t>(i)].contains(QString::fromStdString(c.serial))) << lidos[i].toStdString();
      EXPECT_TRUE(lidos[static_cast<std::size_t>(i)].contains(QStringLiteral("Data Validade: "))) << lidos[i].toStdString();
    }
  EXPECT_EQ(std::count(motivos.begin(), motivos.end(), semSenha), 1);
  EXPECT_EQ(serie, c.serial);
  EXPECT_EQ(vencimento, QDate::currentDate().addDays(30).toString(Qt::ISODate).toStdString());

  // Cancel keeps what the opener had; a double click confirms its panel.
  QuandoAberto([](TForm_SelecionaCertificado& d) { d.reject(); });
  std::string s2 = "ANTERIOR", v2 = "2020-01-01";
  EXPECT_FALSE(TForm_SelecionaCertificado::Seleciona(c.senha, s2, v2));
  EXPECT_EQ(s2, "ANTERIOR");
  EXPECT_EQ(v2, "2020-01-01");
  // Row 0 must be the usable certificate, although it was stored last.
  QuandoAberto([](TForm_SelecionaCertificado& d) { emit d.Lista()->itemDoubleClicked(d.Lista()->item(0)); });
  EXPECT_TRUE(TForm_SelecionaCertificado::Seleciona(c.senha, s2, v2));
  EXPECT_EQ(s2, c.serial);
}

TEST_F(SelecionaCertificado, WithNothingToOfferConfirmDoesNothing) {
  Guarda(SemCnpj(), "77");
  std::string serie = "ANTERIOR", vencimento = "2020-01-01";
  // Starts true, so false at the end proves the action ran.
  bool habilitado = true;
  QuandoAberto([&](TForm_SelecionaCertificado& d) {
    habilitado = d.Confirmar()->isEnabled();
    d.Confirmar()->click();
    // Closes the picker after the click has had its chance; had the click confirmed, Seleciona
    // would return true. With `d` as context, the timer is dropped if the dialog is destroyed
    // first.
    QTimer::singleShot(20, &d, [&d] { d.reject(); });
  });
  EXPECT_FALSE(TForm_SelecionaCertificado::Seleciona(ssltest::Padrao().senha, serie, vencimento));
  EXPECT_FALSE(habilitado);
  EXPECT_EQ(serie, "ANTERIOR");
  EXPECT_EQ(vencimento, "2020-01-01");
}

}  // namespace
