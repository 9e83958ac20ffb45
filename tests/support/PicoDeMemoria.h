#pragma once
// The peak memory one run of a piece of work takes, for the benchmarks that report it beside its time: the work
// runs once in a child process forked for it (so what the benchmark program already holds, and what earlier
// cases left in the allocator, do not count), and the child's peak resident size less its resident size when it
// began is the answer, in bytes. A child that fails or dies fails the measure loudly (a negative answer).

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>

namespace qvbench {

inline long RssAtualKiB() {
  long paginas = 0, residentes = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &paginas, &residentes) != 2) residentes = 0;
    std::fclose(f);
  }
  return residentes * (sysconf(_SC_PAGESIZE) / 1024);
}

// The bytes `trabalho` grows the resident set by at its peak; -1 when the child could not run it.
inline std::int64_t PicoDeMemoria(const std::function<void()>& trabalho) {
  int canal[2];
  if (pipe(canal) != 0) return -1;
  const pid_t filho = fork();
  if (filho < 0) return -1;
  if (filho == 0) {
    close(canal[0]);
    const long antes = RssAtualKiB();
    std::int64_t pico = -1;
    try {
      trabalho();
      rusage uso{};
      getrusage(RUSAGE_SELF, &uso);
      pico = (static_cast<std::int64_t>(uso.ru_maxrss) - antes) * 1024;
      if (pico < 0) pico = 0;
    } catch (...) {
    }
    if (write(canal[1], &pico, sizeof pico) != sizeof pico) _exit(2);
    _exit(0);
  }
  close(canal[1]);
  std::int64_t pico = -1;
  if (read(canal[0], &pico, sizeof pico) != sizeof pico) pico = -1;
  close(canal[0]);
  int estado = 0;
  waitpid(filho, &estado, 0);
  return WIFEXITED(estado) && WEXITSTATUS(estado) == 0 ? pico : -1;
}

// After a case's timed runs: its peak memory (one more run of `trabalho`, in a child) as the counter pico_MiB,
// the input's size as `tamanho` (in MiB), and the bytes processed; a peak that could not be measured fails it.
inline void ContaPicoETamanho(benchmark::State& state, const std::function<void()>& trabalho, std::size_t bytes,
                              const char* tamanho) {
  const std::int64_t pico = PicoDeMemoria(trabalho);
  if (pico < 0) state.SkipWithError("the peak memory could not be measured");
  state.counters["pico_MiB"] = static_cast<double>(pico) / (1 << 20);
  state.counters[tamanho] = static_cast<double>(bytes) / (1 << 20);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

}  // namespace qvbench
