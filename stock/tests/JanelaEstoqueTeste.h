#pragma once
// The set-up of the stock window tests: the stock fixture with a fake screen that answers questions from a
// queue, every permission granted, the stock windows registered and screenshots written for a person to look
// at.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QToolButton>

#include "core/gui/Permissao.h"
#include "core/gui/tests/PermiteTudo.h"
#include "platform/ui/FakeUiService.h"
#include "stock/janelas/JanelasEstoque.h"
#include "stock/tests/EstoqueTeste.h"

namespace qv::estoque::teste {

class JanelaEstoqueDbTest : public EstoqueDbTest {
 protected:
  void SetUp() override {
    EstoqueDbTest::SetUp();
    if (IsSkipped()) return;
    auto ui = std::make_unique<qv::ui::FakeUiService>();
    ui_ = ui.get();
    uiAnterior_ = qv::ui::setService(std::move(ui));
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasEstoque();
    QDir().mkpath(QStringLiteral(QV_STOCK_ARTEFACTS));
  }
  void TearDown() override {
    if (uiAnterior_) qv::ui::setService(std::move(uiAnterior_));
    EstoqueDbTest::TearDown();
  }

  static void Clica(QWidget& w, const char* nome) { w.findChild<QToolButton*>(QString::fromLatin1(nome))->click(); }
  static void Foto(QWidget& w, const char* nome) {
    QApplication::processEvents();
    const QString caminho = QStringLiteral(QV_STOCK_ARTEFACTS "/") + nome;
    ASSERT_TRUE(w.grab().save(caminho));
    EXPECT_GT(QFileInfo(caminho).size(), 1000);
  }
  // A product's user code, as its network numbers them: small, and one of its own within a test (the
  // keys a test draws lie close together, past 2^31). The SQL sets it so on the product's row.
  static std::int64_t CodigoDe(std::int64_t produto) { return produto % 1000000; }
  static constexpr const char* kCodigoDoProduto = "pro_cd_codigo_externo = pro_cd_produto % 1000000";
  std::string Caixas() const {
    std::string r;
    for (const auto& b : ui_->boxes()) r += b.text.toStdString() + "\n";
    return r;
  }
  std::string UltimaMensagem() const { return ui_->boxes().empty() ? "" : ui_->boxes().back().text.toStdString(); }

  qv::ui::FakeUiService* ui_ = nullptr;
  std::unique_ptr<qv::ui::UiService> uiAnterior_;
};

}  // namespace qv::estoque::teste
