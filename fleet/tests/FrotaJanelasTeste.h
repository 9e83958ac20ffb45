#pragma once
// The fleet window tests: the register-window fixture (scripted UI service, permissions, a shown
// window) with the fleet's windows and classes, and the fleet's rows removed with the company.

#include <QDate>

#include "fleet/janelas/JanelasFrota.h"
#include "fleet/records/tests/FrotaTeste.h"
#include "registers/tests/JanelasTeste.h"

namespace qv::frota::teste {

class FrotaJanelasTest : public FrotaDb<qv::registers::teste::JanelasDbTest> {
 protected:
  void SetUp() override {
    FrotaDb::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    RegistraJanelasFrota();
  }

  QString Ultima() { return ui_->lastBox() ? ui_->lastBox()->text : QString(); }
  static int Ano() { return QDate::currentDate().year(); }
};

}  // namespace qv::frota::teste
