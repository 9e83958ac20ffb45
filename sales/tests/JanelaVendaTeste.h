#pragma once
// The set-up the sales document windows' tests share (order, quotation): the stock fixture with a
// fake UI that records the messages, every access allowed, the sales windows registered, people of
// the test's own company, and the helpers that type, click and photograph as a user would. Each
// test keeps its own window and says which one the helpers act on.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <string_view>

#include "core/gui/Permissao.h"
#include "core/gui/tests/PermiteTudo.h"
#include "platform/ui/FakeUiService.h"
#include "platform/ui/QtUiService.h"
#include "sales/janelas/JanelasVendas.h"
#include "stock/tests/EstoqueTeste.h"

namespace qv::vendas::teste {

class JanelaVendaTeste : public qv::estoque::teste::EstoqueDbTest {
 protected:
  void SetUp() override {
    EstoqueDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    auto ui = std::make_unique<qv::ui::FakeUiService>();
    ui_ = ui.get();
    uiAnterior_ = qv::ui::setService(std::move(ui));
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasVendas();
    QDir().mkpath(QStringLiteral(QV_SALES_ARTEFACTS));
    base_ = empresa_ % 1000000 * 10;
  }
  // The test's windows are closed before this runs.
  void TearDown() override {
    if (uiAnterior_) qv::ui::setService(std::move(uiAnterior_));
    EstoqueDbTest::TearDown();
  }

  // The window the helpers below act on.
  virtual QWidget* Janela() const = 0;

  std::string Pessoa(const char* nome, std::int64_t codigo, const char* papel) {
    return Owner(std::string("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede, pes_cd_empresa, ") +
                 papel + ") VALUES ('" + nome + "', " + std::to_string(codigo) + ", " +
                 std::to_string(sessao_->IDRede()) + ", " + std::to_string(empresa_) + ", 'S') RETURNING pes_cd_pessoa");
  }
  template <class W>
  W* Filho(const char* nome) {
    auto* w = Janela()->findChild<W*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
  void Clica(const char* nome) { Filho<QAbstractButton>(nome)->click(); }
  void Digita(const char* nome, const QString& texto) {
    auto* e = Filho<QLineEdit>(nome);
    e->setText(texto);
    e->setModified(true);
    emit e->editingFinished();
  }
  void Foto(const char* nome) {
    QApplication::processEvents();
    for (const bool grande : {false, true}) {
      if (grande) Janela()->resize(1024, 640);
      const QString caminho = QStringLiteral(QV_SALES_ARTEFACTS "/") + nome + (grande ? "-1024x640.png" : ".png");
      ASSERT_TRUE(Janela()->grab().save(caminho));
      EXPECT_GT(QFileInfo(caminho).size(), 1000);
    }
  }

  // The question the window asked, as the user sees it over `janela` at 1024×640: the Qt service's
  // own box, photographed over the window and answered No.
  void FotoPergunta(QWidget& janela, const qv::ui::FakeUiService::Box& pergunta, const char* nome) {
    janela.resize(1024, 640);
    janela.show();
    QApplication::processEvents();
    QImage foto;
    QTimer procura;
    procura.setInterval(5);
    QObject::connect(&procura, &QTimer::timeout, &procura, [&] {
      auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!caixa) return;
      procura.stop();
      foto = janela.grab().toImage();
      const QPixmap imagem = caixa->grab();
      QPainter p(&foto);
      p.drawPixmap((foto.width() - imagem.width()) / 2, (foto.height() - imagem.height()) / 2, imagem);
      p.end();
      caixa->findChild<QAbstractButton*>(QStringLiteral("btnNao"))->click();
    });
    procura.start();
    EXPECT_FALSE(qv::ui::QtUiService().message(pergunta.kind, pergunta.text));
    const QString caminho = QStringLiteral(QV_SALES_ARTEFACTS "/") + nome + "-1024x640.png";
    ASSERT_TRUE(foto.save(caminho));
    EXPECT_EQ(foto.size(), QSize(1024, 640));
  }

  qv::ui::FakeUiService* ui_ = nullptr;
  std::unique_ptr<qv::ui::UiService> uiAnterior_;
  std::int64_t base_ = 0;
  std::string vendedor_, cliente_;
};

}  // namespace qv::vendas::teste
