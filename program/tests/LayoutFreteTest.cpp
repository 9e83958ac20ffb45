// The freight documents' windows (CT-e and CT-e OS) of a fresh company laid out at 1024×640 and at
// 1600×1000: on the list and on every page of their data tabs, sub-tabs included, no two visible
// texts overlap and none is squeezed.
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

#include "app/tests/RotulosSobrepostos.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "fiscal/cte/janelas/Form_Cadastro_CTe.h"
#include "fiscal/cte/janelas/Form_Cadastro_CTeOS.h"
#include "fiscal/cte/janelas/JanelasCTe.h"
#include "platform/ui/FakeUiService.h"
#include "tests/support/TestEnv.h"

namespace {

using qv::app::teste::Falhas;

class LayoutFreteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_layout_frete");
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    qv::datamodel::RegistraMapeamento();
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    empresa_ = qvnettest::NovaEmpresa(570000);
    sessao_ = std::make_unique<qvnettest::SessaoEmpresa>(con_->sessao->servidor_, empresa_);
    qv::cte::RegistraJanelasCTe();
  }
  void TearDown() override {
    sessao_.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  // The list, then every page of every tab widget of the data tab, hidden ones shown.
  QStringList Confere(qv::core::forms::TForm_heranca_cadastro_Ribbon& janela, const QString& nome) {
    QStringList falhas;
    janela.setAttribute(Qt::WA_DeleteOnClose, false);
    janela.show();
    for (QSize tamanho : {QSize(1024, 640), QSize(1600, 1000)}) {
      const QString t = QStringLiteral("%1x%2").arg(tamanho.width()).arg(tamanho.height());
      janela.resize(tamanho);
      janela.PageControl()->setCurrentWidget(janela.AbaPesquisa());
      falhas << Falhas(&janela, nome + "-pesquisa-" + t);
      janela.PageControl()->setCurrentWidget(janela.AbaDados());
      for (QTabWidget* abas : janela.AbaDados()->findChildren<QTabWidget*>())
        for (int i = 0; i < abas->count(); ++i) {
          // A sub-tab is seen with the pages that hold it.
          for (QWidget* w = abas; w && w != &janela; w = w->parentWidget())
            if (auto* pai = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
              pai->setCurrentWidget(w);
          abas->setTabVisible(i, true);
          abas->setCurrentIndex(i);
          falhas << Falhas(&janela, nome + "-" + abas->widget(i)->objectName() + "-" + t);
        }
    }
    return falhas;
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao_;
  qv::ui::ScopedFakeUi ui_;
  int empresa_ = 0;
};

TEST_F(LayoutFreteTest, CTeAndCTeOSWindowsEveryPage) {
  QStringList falhas;
  {
    qv::cte::TForm_Cadastro_CTe cte;
    falhas << Confere(cte, "cte");
  }
  {
    qv::cte::TForm_Cadastro_CTeOS cteos;
    falhas << Confere(cteos, "cteos");
  }
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join('\n').toStdString();
}

}  // namespace
