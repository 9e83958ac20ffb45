/*
 * Checks the single-instance lock against a second process, a second object in the same process,
 * another name, and a process that died holding it. Forked children report through their exit
 * codes, which the parent collects with waitpid before it goes on.
 */
#include "platform/os/InstanciaUnica.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

using qv::os::InstanciaUnica;
namespace fs = std::filesystem;

TEST(InstanciaUnicaTest, SecondInstanceIsRefusedUntilTheFirstEnds) {
  const auto dir = fs::path(testing::TempDir()) / ("qv_lock_" + std::to_string(getpid()));
  fs::remove_all(dir);
  {
    InstanciaUnica primeira("Quorvane", dir);
    ASSERT_TRUE(primeira.Adquire());
    EXPECT_TRUE(primeira.Adquire());  // asking again keeps it

    // Another process sees the lock as taken.
    const pid_t filho = fork();
    // The child exits with 0 when it is refused, the expected outcome. Using _exit keeps it from
    // running the rest of the test or the parent's cleanup.
    if (filho == 0) {
      InstanciaUnica outra("Quorvane", dir);
      _exit(outra.Adquire() ? 1 : 0);
    }
    int status = 0;
    waitpid(filho, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    InstanciaUnica segunda("Quorvane", dir);
    EXPECT_FALSE(segunda.Adquire());
    InstanciaUnica outroNome("OutroPrograma", dir);
    EXPECT_TRUE(outroNome.Adquire());
  }
  // The first holder was destroyed at the end of the block above, without a call to Libera.
  InstanciaUnica depois("Quorvane", dir);
  EXPECT_TRUE(depois.Adquire());
  depois.Libera();

  // A lock file left by a process that died is taken over.
  const pid_t morto = fork();
  if (morto == 0) {
    // The object is never deleted and _exit runs no destructors, so the lock file stays behind.
    auto* l = new InstanciaUnica("Quorvane", dir);
    _exit(l->Adquire() ? 0 : 1);  // exits without releasing
  }
  int status = 0;
  waitpid(morto, &status, 0);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::exists(dir / "Quorvane.lock"));
  InstanciaUnica herdeira("Quorvane", dir);
  EXPECT_TRUE(herdeira.Adquire());
  fs::remove_all(dir);
}
