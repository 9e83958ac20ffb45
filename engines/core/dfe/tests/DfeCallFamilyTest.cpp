/*
 * Checks which SOAP header element a document kind sends at a given layout version, and how often
 * the receipt polling asks and waits. The polling gets a counting lambda as its query and a
 * recording lambda as its wait, so no service is called and no real time passes.
 */
#include "engines/core/dfe/DfeCallFamily.h"

#include "engines/core/comp/Configuracoes.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/dfe/tests/KindDeTeste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(DfeCallFamily, SoapHeaderByKindAndVersion) {
  // The test kind sends its header below layout 2.00.
  EXPECT_EQ(dfe::DfeSoapHeaderElement(kindteste::TesteKind, 1.00), "tsteCabecMsg");
  EXPECT_EQ(dfe::DfeSoapHeaderElement(kindteste::TesteKind, 2.00), "");
  EXPECT_EQ(dfe::DfeSoapHeaderElement(dfe::NFeKind, 3.10), "nfeCabecMsg");
  EXPECT_EQ(dfe::DfeSoapHeaderElement(dfe::NFeKind, 4.00), "");
  EXPECT_EQ(dfe::DfeSoapHeaderElement(dfe::CTeKind, 3.00), "cteCabecMsg");
  EXPECT_EQ(dfe::DfeSoapHeaderElement(dfe::MDFeKind, 3.00), "mdfeCabecMsg");
}

// A batch still in processing is asked again after each wait, at most Tentativas times more.
TEST(DfeCallFamily, ReceiptPollingCounts) {
  struct Caso {
    int tentativas;
    int processandoAte;  // the query that first answers "processed"
    int consultas;
  };
  // Tentativas of 0 and -3 give six queries, the same as 5: one first query plus five more. With 1
  // there are two. In the last case the third query answers "processed", so the polling stops
  // there with tentativas to spare.
  for (const auto& [tentativas, processandoAte, consultas] :
       {Caso{5, 100, 6}, Caso{0, 100, 6}, Caso{-3, 100, 6}, Caso{1, 100, 2}, Caso{5, 3, 3}}) {
    TConfiguracoes conf(nullptr, "Teste");
    TWebServicesConf& ws = conf.WebServices();
    ws.SetTentativas(tentativas);
    ws.SetIntervaloTentativas(200);
    ws.AguardarConsultaRet = 700;
    int feitas = 0;
    std::vector<unsigned> esperas;
    const bool processando = dfe::DfePollReceipt(
        ws, [&] { return ++feitas < processandoAte; }, [&](unsigned ms) { esperas.push_back(ms); });
    EXPECT_EQ(feitas, consultas) << tentativas << " " << processandoAte;
    EXPECT_EQ(processando, processandoAte > consultas);
    // One wait per query: the polling waits before the first query too, not just between queries.
    ASSERT_EQ(esperas.size(), static_cast<std::size_t>(consultas));
    EXPECT_EQ(esperas.front(), 700u) << "the first wait is the configured one";
    for (std::size_t i = 1; i < esperas.size(); ++i) EXPECT_EQ(esperas[i], 1000u) << "never below a second";
  }
}
