/*
 * Keeps one timing record per worker thread and writes it out as a Server-Timing value. begin
 * comes first: it clears what the thread's last request left and takes the start marks. TimedPart
 * objects then add to single parts, and serverTimingHeader reads the record. The header must be
 * built on the serving thread, since its processor and run queue times are differences between two
 * readings of the calling thread's own counters.
 */
#include "server/RequestTimes.h"

#include <cstdio>
#include <tuple>
#include <utility>

namespace qvserver {

namespace {

// This thread's time on a processor and in the run queue (ns), from the kernel's schedstat.
std::pair<std::uint64_t, std::uint64_t> schedstat() {
  std::uint64_t cpu = 0, queued = 0;
  if (std::FILE* f = std::fopen("/proc/thread-self/schedstat", "r")) {
    unsigned long long a = 0, b = 0;
    // Unless both numbers are read the pair stays 0 and 0, which serverTimingHeader takes as "no
    // counters" and leaves out cpu and espera_cpu.
    if (std::fscanf(f, "%llu %llu", &a, &b) == 2) cpu = a, queued = b;
    std::fclose(f);
  }
  return {cpu, queued};
}

}  // namespace

void RequestTimes::begin(std::chrono::steady_clock::time_point posted) {
  *this = RequestTimes{};
  started = std::chrono::steady_clock::now();
  queue = started - posted;
  std::tie(cpuAtStart, runQueueAtStart) = schedstat();
}

RequestTimes& requestTimes() {
  thread_local RequestTimes t;
  return t;
}

std::string serverTimingHeader(const RequestTimes& t) {
  std::string out;
  auto part = [&out](const char* name, RequestTimes::Duration d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%s;dur=%.3f", out.empty() ? "" : ", ", name,
                  std::chrono::duration<double, std::milli>(d).count());
    out += buf;
  };
  part("fila", t.queue);
  part("posicao", t.position);
  part("pool", t.pool);
  part("verifica", t.check);
  if (t.keys.count()) part("chaves", t.keys);
  part("abertura", t.opening);
  part("comandos", t.statements);
  part("commit", t.commit);
  if (t.hash.count()) {
    part("espera_hash", t.hashQueue);
    part("hash", t.hash);
  }
  part("servidor", std::chrono::steady_clock::now() - t.started);
  if (t.cpuAtStart || t.runQueueAtStart) {
    const auto [cpu, queued] = schedstat();
    part("cpu", std::chrono::nanoseconds(cpu - t.cpuAtStart));
    part("espera_cpu", std::chrono::nanoseconds(queued - t.runQueueAtStart));
  }
  // The place is the server's own word, never a client's text: nothing to escape in it.
  if (!t.place.empty()) out += ", lugar;desc=\"" + t.place + "\"";
  return out;
}

}  // namespace qvserver
