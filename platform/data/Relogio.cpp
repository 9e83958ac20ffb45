#include "platform/data/Relogio.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>

namespace qv::data {

namespace detail_relogio {

std::atomic<bool> preparado{false};
std::atomic<bool> daUF{false};
std::mutex mutex;
// The machine's own zone as the process found it: TZ's value, or empty when it was unset.
std::string zonaDaMaquina;
bool tinhaTZ = false;

}  // namespace detail_relogio

std::optional<int> FusoDaUF(std::string_view uf) {
  struct Fuso {
    std::string_view uf;
    int minutos;
  };
  static constexpr std::array<Fuso, 27> kFusos = {{
      {"AC", -300}, {"AL", -180}, {"AM", -240}, {"AP", -180}, {"BA", -180}, {"CE", -180}, {"DF", -180},
      {"ES", -180}, {"GO", -180}, {"MA", -180}, {"MG", -180}, {"MS", -240}, {"MT", -240}, {"PA", -180},
      {"PB", -180}, {"PE", -180}, {"PI", -180}, {"PR", -180}, {"RJ", -180}, {"RN", -180}, {"RO", -240},
      {"RR", -240}, {"RS", -180}, {"SC", -180}, {"SE", -180}, {"SP", -180}, {"TO", -180},
  }};
  for (const Fuso& f : kFusos)
    if (f.uf == uf) return f.minutos;
  return std::nullopt;
}

void PreparaRelogio() {
  std::lock_guard lock(detail_relogio::mutex);
  if (detail_relogio::preparado) return;
  const char* tz = std::getenv("TZ");
  detail_relogio::tinhaTZ = tz != nullptr;
  detail_relogio::zonaDaMaquina = tz ? tz : "";
  // TZ is put in the environment now, while this is the only thread: a later change then replaces its
  // value in place, and the environment's table never moves under a thread that reads it.
  if (!tz) setenv("TZ", ":/etc/localtime", 1);
  tzset();
  detail_relogio::preparado = true;
}

void UsaRelogioDaUF(std::string_view uf) {
  if (!detail_relogio::preparado) return;
  std::lock_guard lock(detail_relogio::mutex);
  const auto fuso = FusoDaUF(uf);
  std::string valor;
  if (fuso) {
    // POSIX zones count hours west of UTC: "<-03>3" is three hours behind it.
    const int oeste = -*fuso;
    char texto[32];
    std::snprintf(texto, sizeof texto, "<%c%02d%02d>%d:%02d", *fuso < 0 ? '-' : '+', std::abs(*fuso) / 60,
                  std::abs(*fuso) % 60, oeste / 60, std::abs(oeste) % 60);
    valor = texto;
  } else {
    valor = detail_relogio::tinhaTZ ? detail_relogio::zonaDaMaquina : std::string(":/etc/localtime");
  }
  detail_relogio::daUF = fuso.has_value();
  const char* atual = std::getenv("TZ");
  if (atual && valor == atual) return;
  setenv("TZ", valor.c_str(), 1);
  tzset();
}

bool RelogioDaUFEmUso() { return detail_relogio::daUF; }


}  // namespace qv::data
