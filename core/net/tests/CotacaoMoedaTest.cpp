/*
 * Drives the dollar rate reader against a local fake service, separating failures that give rate 0
 * from a malformed bid, which throws.
 */
#include "core/net/CotacaoMoeda.h"

#include <gtest/gtest.h>

#include "core/base/Erros.h"
#include "standins/FakeSeguros.h"

namespace qv::core {
namespace {

TEST(CotacaoMoeda, ReadsTheBidAndGivesZeroWhenTheServiceFails) {
  qvfakes::FakeCotacaoMoeda fake;
  const std::string base = "http://127.0.0.1:" + std::to_string(fake.start());
  auto controle = [&] { return TControleCotacaoMoeda(std::make_unique<TServicoCotacaoMoeda>(base, 3000)); };
  EXPECT_DOUBLE_EQ(controle().getDollar(), 5.1234);
  fake.setStatus(404);
  EXPECT_DOUBLE_EQ(controle().getDollar(), 0) << "no message, rate 0";
  fake.setStatus(200);
  fake.setBid("5,12");
  EXPECT_THROW(controle().getDollar(), AppError);
  fake.stop();
  EXPECT_DOUBLE_EQ(controle().getDollar(), 0) << "no connection";
  // The good bid, the 404 and the comma bid each reached the fake; the call after stop() could
  // not.
  EXPECT_EQ(fake.requests(), 3);
}

}  // namespace
}  // namespace qv::core
