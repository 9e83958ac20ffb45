#include "platform/ui/ErrorGuard.h"

#include "platform/ui/FakeUiService.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qv::ui {
namespace {

struct Silencioso : std::exception {
  const char* what() const noexcept override { return ""; }
};

TEST(ErrorGuard, DefaultHandlerShowsTheTextAndDropsEmptyOnes) {
  ScopedFakeUi fake;
  EXPECT_TRUE(guarded([] {}));
  EXPECT_FALSE(guarded([] { throw std::runtime_error("Falha\rdetalhe"); }));
  EXPECT_FALSE(guarded([] { throw Silencioso(); }));
  EXPECT_FALSE(guarded([] { throw 42; }));
  ASSERT_EQ(fake->boxes().size(), 2u);
  EXPECT_EQ(fake->boxes()[0].kind, MessageKind::Error);
  EXPECT_EQ(fake->boxes()[0].text, QStringLiteral("Falha\rdetalhe"));
  EXPECT_EQ(fake->boxes()[1].text, QStringLiteral("Erro desconhecido"));
}

TEST(ErrorGuard, InstalledHandlerGetsTheErrorAndItsOwnFailureDoesNotEscape) {
  ScopedFakeUi fake;
  std::string visto;
  setErrorHandler([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      visto = ex.what();
    }
  });
  guarded([] { throw std::logic_error("erro"); });
  EXPECT_EQ(visto, "erro");
  EXPECT_TRUE(fake->boxes().empty());

  setErrorHandler([](std::exception_ptr) { throw std::runtime_error("handler quebrado"); });
  EXPECT_FALSE(guarded([] { throw std::runtime_error("original"); }));
  setErrorHandler({});
  ASSERT_FALSE(fake->boxes().empty());
}

}  // namespace
}  // namespace qv::ui
