#pragma once
// The peak memory one run of a piece of work takes, for the benchmarks that report it beside its time: the work
// runs once in a child process forked for it, which first gives the allocator's free memory back (what earlier
// runs left in it would hold the work's pages already resident), and the child's peak resident size less its
// resident size when it began is the answer, in bytes: the peak counted from after that giving back (Linux's
// clear_refs resets the high-water mark the fork inherited). A child that fails or dies fails the measure loudly (a negative answer).

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>

namespace qvbench {

// VmHWM of /proc/self/status, the peak resident size since it was last reset, in KiB.
inline long PicoKiB() {
  long pico = -1;
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char linha[256];
    while (std::fgets(linha, sizeof linha, f))
      if (std::sscanf(linha, "VmHWM: %ld", &pico) == 1) break;
    std::fclose(f);
  }
  return pico;
}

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
    malloc_trim(0);
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
      std::fputs("5", f);
      std::fclose(f);
    }
    const long antes = RssAtualKiB();
    std::int64_t pico = -1;
    try {
      trabalho();
      const long alto = PicoKiB();
      if (alto >= 0) pico = std::max<std::int64_t>(0, (static_cast<std::int64_t>(alto) - antes) * 1024);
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
