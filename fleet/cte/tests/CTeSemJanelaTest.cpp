// A trip's CT-e built in a program that links no widget library, against the local application
// server: the built CT-e, header and lists field by field, is the one the CT-e window opens on after
// the trip window's "Gerar CTe" (the golden file the trip window's test holds the window to; the
// run's keys and the window's numbers masked).
#include <string>

#include <gtest/gtest.h>

#include "fiscal/cte/modelo/CTeEmMontagem.h"
#include "fleet/cte/CTeViagem.h"
#include "fleet/cte/OrigemCTeViagem.h"
#include "fleet/cte/tests/ViagemCTeTeste.h"
#include "fleet/records/ControleViagens.h"
#include "fleet/records/tests/FrotaTeste.h"

namespace qv::frota {
namespace {

class CTeSemJanelaTest : public ViagemCTeDb<teste::FrotaDbTest> {
 protected:
  void SetUp() override {
    ViagemCTeDb::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
  }
};

TEST_F(CTeSemJanelaTest, ATripBecomesTheSameCTeAsOnTheWindowsPath) {
  const auto codigo = ViagemComCarga("40", true);
  TControleViagens viagem;
  ASSERT_TRUE(viagem.Read(std::to_string(codigo)));
  viagem.DepoisDoRead();
  qv::cte::TCTeEmMontagem m;
  int perguntas = 0;
  m.confirma = [&perguntas](const char*) { return ++perguntas, false; };
  MontaCTeViagem(viagem, m);
  EXPECT_EQ(m.origem.tipo, OrigemCTeViagem());
  EXPECT_EQ(m.origem.codigo, codigo);
  // By the CT-e layout: the cargo's value (vCarga) is the documents' sum, 100 + 50.
  EXPECT_EQ(m.cdsDados.FieldByName("VALORCARGA").AsCurrency(), qv::data::Currency::FromInt(150));
  qvtest::ComparaComGolden(QV_FROTA_CTE_DATA, "cte-viagem.txt",
                                   CTeEmTexto(m.cdsDados, m.cdsNFCte, m.cdsNFeCte, m.cdsNFOutrosCte, m.cdsPeso,
                                              m.cdsDespesaCte));
}

}  // namespace
}  // namespace qv::frota
