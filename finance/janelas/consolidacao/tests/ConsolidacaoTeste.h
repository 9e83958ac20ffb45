#pragma once
// The reconciliation windows' tests: the real server, the windows' services, the web API's
// stand-in with a session on it, and a folder for the files the user picks.

#include <QDir>

#include <fstream>
#include <memory>
#include <string>

#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/Authorization.h"
#include "finance/CentroCusto.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/receber/tests/ReceberTeste.h"
#include "standins/Fakes.h"

namespace qv::finance::teste {

class ConsolidacaoDbTest : public ReceberDbTest {
 protected:
  void SetUp() override {
    ReceberDbTest::SetUp();
    if (IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasFinanceiro();
    QDir().mkpath(QStringLiteral(QV_FINANCE_ARTEFACTS));
    porta_ = api_.start();
    sessao_ = std::make_unique<qv::core::TAuthorization>("http://127.0.0.1:" + std::to_string(porta_));
    sessao_->CreateSession({"11.222.333/0001-81", "ADMIN", "s3nha"});
    pasta_ = QDir::tempPath().toStdString() + "/qv_consolidacao_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    QDir().mkpath(QString::fromStdString(pasta_));
    // The company's cost centre the receipts and new movements are given.
    TCentroCusto centro;
    centro.SetCampo("DESCRICAO", "LOJA");
    centro.SetCampo("ATIVO", "S");
    centro.Insere();
  }
  void TearDown() override {
    QDir(QString::fromStdString(pasta_)).removeRecursively();
    ReceberDbTest::TearDown();
  }

  std::string Arquivo(const std::string& nome, const std::string& bytes) {
    const std::string caminho = pasta_ + "/" + nome;
    std::ofstream(caminho, std::ios::binary) << bytes;
    return caminho;
  }
  std::string UltimaMensagem() const { return ui_->boxes().empty() ? "" : ui_->boxes().back().text.toStdString(); }

  qvfakes::FakeWebApi api_{{{"11.222.333/0001-81", "ADMIN", "s3nha"}}};
  int porta_ = 0;
  std::unique_ptr<qv::core::TAuthorization> sessao_;
  std::string pasta_;
};

}  // namespace qv::finance::teste
