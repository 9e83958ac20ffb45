#pragma once
// Shared set-up of the window tests: a throw-away install root for the logs, a fixed clock, the
// scripted UI service and a permission check that grants what the test allows.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/base/Log.h"
#include "core/gui/Permissao.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/ui/FakeUiService.h"

namespace qv::core::gui::teste {

class PermissaoFalsa : public IPermissao {
 public:
  bool VerificaPermissao(std::string_view form, std::string_view acao, bool exibe) override {
    pedidos.push_back(std::string(form) + "/" + std::string(acao) + (exibe ? "/msg" : ""));
    return !negadas.contains(std::string(form) + "/" + std::string(acao));
  }
  std::set<std::string> negadas;
  std::vector<std::string> pedidos;
};

class GuiTeste : public testing::Test {
 protected:
  void SetUp() override {
    raiz_ = std::filesystem::path(testing::TempDir()) / ("qv_gui_" + std::to_string(::getpid()));
    std::filesystem::remove_all(raiz_);
    qv::os::InstallRoot::SetCaminho(raiz_);
    Log::SetRelogio([] { return DateTime(Date(2024, 3, 5), Time(9, 8, 7, 6)); });
    permissao_ = std::make_shared<PermissaoFalsa>();
    SetPermissao(permissao_);
  }
  void TearDown() override {
    SetPermissao(nullptr);
    Log::SetRelogio({});
    qv::os::InstallRoot::SetCaminho({});
    std::filesystem::remove_all(raiz_);
  }
  std::string LeLog(const std::string& nome) const {
    return qv::text::LeArquivo(raiz_ / "Log" / nome).value_or("");
  }

  std::filesystem::path raiz_;
  qv::ui::ScopedFakeUi ui_;
  std::shared_ptr<PermissaoFalsa> permissao_;
};

}  // namespace qv::core::gui::teste
