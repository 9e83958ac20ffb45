// Every report of the hub checks a permission the catalogue holds: the hub passes its caption as
// the start of an action's name of the report's window, so a caption corrected on one side only
// would refuse the report to every user, administrators included. The report windows' rights are
// the ones this room gives the catalogue.
#include "app/permissao/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "platform/data/DataSet.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "reports/hub/EntradasRelatorio.h"

#include <gtest/gtest.h>

#include <string>

TEST(PermissoesRelatoriosTest, EveryReportOfTheHubIsGrantedThroughTheCatalogue) {
  qv::reports::RegistraRelatorios();
  qv::data::DataSet ds;
  qv::app::TPermissao::CriaCamposPermissao(ds);
  ASSERT_TRUE(qv::app::TPermissao::ControleForm(1, ds));
  // A user holding every grant of the catalogue, as the first user of a company does.
  for (ds.First(); !ds.Eof(); ds.Next()) {
    ds.Edit();
    ds.FieldByName("PERMISSAO").SetAsString("1");
    ds.Post();
  }
  for (const auto& e : qv::reports::EntradasRelatorio()) {
    const std::string permissao = e.Permissao();
    if (permissao.find_first_not_of(' ') == std::string::npos) continue;  // the hub checks nothing
    EXPECT_TRUE(qv::app::TPermissao::VerificaPermissao(ds, qv::core::gui::NomeJanela(e.dialogo), permissao, false))
        << e.dialogo << ": \"" << permissao << "\"";
  }
}
