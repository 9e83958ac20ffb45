#pragma once
// The set-up of the register-window tests: the register fixture plus the scripted UI service, a
// permission check that refuses what a test asks it to, and a shown window.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <functional>
#include <memory>
#include <set>

#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "platform/ui/ErrorGuard.h"
#include "core/gui/RegistroJanelas.h"
#include "platform/ui/FakeUiService.h"
#include "registers/janelas/JanelasCadastro.h"
#include "registers/tests/RegistersTeste.h"

namespace qv::registers::teste {

class PermissaoTeste : public qv::core::gui::IPermissao {
 public:
  bool VerificaPermissao(std::string_view, std::string_view acao, bool) override {
    return !negadas.contains(std::string(acao));
  }
  std::set<std::string> negadas;
};

class JanelasDbTest : public RegistersDbTest {
 protected:
  void SetUp() override {
    RegistersDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    permissao_ = std::make_shared<PermissaoTeste>();
    qv::core::gui::SetPermissao(permissao_);
    RegistraJanelasCadastros();
  }
  void TearDown() override {
    janela_.reset();
    qv::core::gui::SetPermissao(nullptr);
    qv::ui::setErrorHandler({});
    RegistersDbTest::TearDown();
  }

  template <class J>
  J& Abre(int largura = 1024, int altura = 640) {
    auto j = std::make_unique<J>();
    J& r = *j;
    janela_ = std::move(j);
    janela_->resize(largura, altura);
    janela_->show();
    QApplication::processEvents();
    QApplication::processEvents();
    return r;
  }

  QString Caixas() {
    QString r;
    for (const auto& b : ui_->boxes()) r += b.text + u'|';
    return r;
  }

  // Runs `acao` on the first modal dialog that opens (looked for every 20 ms, for up to 5 s).
  void QuandoDialogo(std::function<void(QDialog&)> acao) {
    auto* relogio = new QTimer;
    auto inicio = std::make_shared<int>(0);
    QObject::connect(relogio, &QTimer::timeout, [relogio, inicio, acao] {
      for (auto* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
          relogio->stop();
          relogio->deleteLater();
          acao(*d);
          return;
        }
      if (++*inicio > 250) {
        relogio->stop();
        relogio->deleteLater();
      }
    });
    relogio->start(20);
  }

  // Saves a picture of the window under the build's artefacts.
  void Foto(QWidget& j, const char* nome) {
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral(QV_REGISTERS_ARTEFACTS));
    const QString arquivo = QStringLiteral(QV_REGISTERS_ARTEFACTS "/") + QString::fromLatin1(nome) + ".png";
    ASSERT_TRUE(j.grab().save(arquivo));
    EXPECT_GT(QFileInfo(arquivo).size(), 1000);
  }

  std::shared_ptr<PermissaoTeste> permissao_;
  qv::ui::ScopedFakeUi ui_;
  std::unique_ptr<QWidget> janela_;
};

}  // namespace qv::registers::teste
