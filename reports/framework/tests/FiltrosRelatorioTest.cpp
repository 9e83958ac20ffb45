// The report dialogs' filter controls as a user finds them on opening.
#include "reports/framework/FiltrosRelatorio.h"

#include <QDate>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "reports/framework/RelatorioDeclarativo.h"

namespace qv::reports {
namespace {

// The process's zone for one test, put back after it.
class Fuso {
 public:
  explicit Fuso(const char* tz) {
    if (const char* antes = std::getenv("TZ")) antes_ = antes, tinha_ = true;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~Fuso() {
    if (tinha_) setenv("TZ", antes_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::string antes_;
  bool tinha_ = false;
};

// "Today" runs to 23:59:59; on a clock behind UTC (São Paulo's, three hours) that moment is already the
// next day in UTC, and the period's end showed tomorrow's date.
TEST(FiltrosRelatorioTest, TodaysPeriodEndsTodayOnAClockBehindUtc) {
  const Fuso saoPaulo("<-03>3");
  for (const bool dataHora : {false, true}) {
    SCOPED_TRACE(dataHora ? "date and time" : "date");
    const FiltroDef def = Periodo("grp", "dtpDataInicial", "dtpDataFinal", "Período", RegraPeriodo::Hoje, dataHora);
    QWidget pai;
    auto* filtro = CriaFiltro(def, &pai);
    ASSERT_NE(filtro, nullptr);
    filtro->Limpa();  // as the dialog does when it opens
    EXPECT_EQ(filtro->Data(false), QDate::currentDate());
    EXPECT_EQ(filtro->Data(true), QDate::currentDate());
  }
}

}  // namespace
}  // namespace qv::reports
