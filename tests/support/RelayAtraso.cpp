/*
 * Relays TCP between loopback clients and one local port from a single thread, a poll loop over
 * non-blocking sockets. Each round reads what arrived into a queue per direction, stamped with its
 * due time, then writes whatever is due. That thread alone touches the links. Other threads reach
 * it only through atomics, plus a byte in a pipe that ends its poll early.
 */
#include "tests/support/RelayAtraso.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

namespace qvtest {

namespace {

using Relogio = std::chrono::steady_clock;

// Bytes read from one side, due at the other side at `quando`.
struct Pedaco {
  Relogio::time_point quando;
  std::string dados;
  // Bytes of `dados` already sent, so a partial send resumes where it stopped.
  std::size_t enviado = 0;
};

// One direction of a link: what was read from `de` and waits to be written to `para`.
struct Sentido {
  std::deque<Pedaco> fila;
  // Bytes queued and not yet sent: Le adds, Escreve subtracts, and Roda stops polling for reads at
  // kPendenteMaximo.
  std::size_t pendente = 0;
  bool origemFechada = false;
  bool destinoFechado = false;
};

struct Ligacao {
  // A negative `cliente` marks a closed link, which the next round erases.
  int cliente = -1;
  int servidor = -1;
  Sentido ida;    // client to server
  Sentido volta;  // server to client
  bool quebrada = false;
};

// 8 MiB (8,388,608 bytes) per direction. A single read may overshoot it by up to 65,535 bytes;
// after that the sender is held back by TCP's own flow control.
constexpr std::size_t kPendenteMaximo = 8 << 20;

void SemBloqueio(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

void FechaComReset(int fd) {
  if (fd < 0) return;
  // Lingering on with a zero time-out makes close() send a reset and discard unsent data, instead
  // of ending the stream normally.
  const linger l{1, 0};
  setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
  close(fd);
}

int ConectaLoopback(int porta) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(porta));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(fd);
    return -1;
  }
  // Without this, Nagle's algorithm could hold small writes and add a delay beyond the one set.
  const int um = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
  SemBloqueio(fd);
  return fd;
}

// Reads what `de` has into the direction, due after `atraso`; false when the read failed hard.
bool Le(int de, Sentido& s, std::chrono::microseconds atraso) {
  char buf[65536];
  for (;;) {
    const ssize_t n = read(de, buf, sizeof buf);
    if (n > 0) {
      // The queue keeps read order even when the delay drops: a chunk read at 0 ms and due at 100
      // ms still goes before one read at 10 ms with no delay, which then leaves at 100 ms too.
      s.fila.push_back({Relogio::now() + atraso, std::string(buf, static_cast<std::size_t>(n))});
      s.pendente += static_cast<std::size_t>(n);
      // What stays in the socket isn't lost: poll reports it again once the queue has drained
      // below the limit.
      if (s.pendente >= kPendenteMaximo) return true;
      continue;
    }
    if (n == 0) {
      s.origemFechada = true;
      return true;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
    s.origemFechada = true;
    return false;
  }
}

// Writes what is due; false when the other side is gone.
bool Escreve(int para, Sentido& s) {
  const auto agora = Relogio::now();
  while (!s.fila.empty() && s.fila.front().quando <= agora) {
    auto& p = s.fila.front();
    const ssize_t n = send(para, p.dados.data() + p.enviado, p.dados.size() - p.enviado, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      // A full socket buffer is no failure; the chunk stays at the front for a later round.
      return errno == EAGAIN || errno == EWOULDBLOCK;
    }
    p.enviado += static_cast<std::size_t>(n);
    s.pendente -= static_cast<std::size_t>(n);
    if (p.enviado < p.dados.size()) return true;
    s.fila.pop_front();
  }
  // The end of stream is passed on only after the last queued byte, and only once. It closes this
  // direction alone, so the other can still carry an answer.
  if (s.origemFechada && s.fila.empty() && !s.destinoFechado) {
    shutdown(para, SHUT_WR);
    s.destinoFechado = true;
  }
  return true;
}

bool Devido(const Sentido& s, Relogio::time_point agora) { return !s.fila.empty() && s.fila.front().quando <= agora; }

}  // namespace

RelayAtraso::RelayAtraso(int portaDestino, std::chrono::milliseconds idaEVolta, int maxLigacoes,
                         std::chrono::seconds vida)
    : portaDestino_(portaDestino),
      maxLigacoes_(maxLigacoes),
      fim_(Relogio::now() + vida),
      meiaVoltaUs_(std::chrono::duration_cast<std::chrono::microseconds>(idaEVolta).count() / 2) {
  escuta_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  const int um = 1;
  setsockopt(escuta_, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
  // Port 0 lets the system choose a free port, which getsockname then reports.
  if (escuta_ < 0 || bind(escuta_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(escuta_, 256) != 0 ||
      getsockname(escuta_, reinterpret_cast<sockaddr*>(&a), &n) != 0 || pipe2(acorda_, O_CLOEXEC | O_NONBLOCK) != 0) {
    if (escuta_ >= 0) close(escuta_);
    throw std::runtime_error("o relay não abriu a porta de escuta");
  }
  SemBloqueio(escuta_);
  porta_ = ntohs(a.sin_port);
  // Started last, since Roda uses the sockets and the pipe set up above.
  thread_ = std::thread([this] { Roda(); });
}

RelayAtraso::~RelayAtraso() {
  parar_ = true;
  const char c = 0;
  [[maybe_unused]] const auto r = write(acorda_[1], &c, 1);
  // The join comes before the closes because the thread polls these descriptors until it ends.
  thread_.join();
  close(escuta_);
  close(acorda_[0]);
  close(acorda_[1]);
}

void RelayAtraso::SetIdaEVolta(std::chrono::milliseconds idaEVolta) {
  meiaVoltaUs_ = std::chrono::duration_cast<std::chrono::microseconds>(idaEVolta).count() / 2;
}

void RelayAtraso::Derruba() {
  // Only a request: the relay thread does the cutting at the start of its next round, so this may
  // return first. Requests made before that round merge into one.
  derrubar_ = true;
  const char c = 0;
  [[maybe_unused]] const auto r = write(acorda_[1], &c, 1);
}

void RelayAtraso::Roda() {
  // A list, because `dono` holds pointers to links while accepting appends new ones.
  std::list<Ligacao> ligacoes;
  auto fecha = [](Ligacao& l) {
    FechaComReset(l.cliente);
    FechaComReset(l.servidor);
    l.cliente = l.servidor = -1;
  };
  std::vector<pollfd> fds;
  std::vector<Ligacao*> dono;
  while (!parar_ && Relogio::now() < fim_) {
    if (derrubar_.exchange(false))
      for (auto& l : ligacoes) fecha(l);
    ligacoes.remove_if([](const Ligacao& l) { return l.cliente < 0; });

    const auto agora = Relogio::now();
    auto proximo = std::min(fim_, agora + std::chrono::milliseconds(100));
    fds.clear();
    dono.clear();
    fds.push_back({escuta_, POLLIN, 0});
    fds.push_back({acorda_[0], POLLIN, 0});
    dono.push_back(nullptr);
    dono.push_back(nullptr);
    for (auto& l : ligacoes) {
      short c = 0, s = 0;
      if (!l.ida.origemFechada && l.ida.pendente < kPendenteMaximo) c |= POLLIN;
      if (!l.volta.origemFechada && l.volta.pendente < kPendenteMaximo) s |= POLLIN;
      // Asked for only when bytes are due; an idle socket is nearly always writable and would keep
      // poll returning at once.
      if (Devido(l.volta, agora)) c |= POLLOUT;
      if (Devido(l.ida, agora)) s |= POLLOUT;
      for (const auto* d : {&l.ida, &l.volta})
        if (!d->fila.empty() && d->fila.front().quando > agora) proximo = std::min(proximo, d->fila.front().quando);
      fds.push_back({l.cliente, c, 0});
      fds.push_back({l.servidor, s, 0});
      dono.push_back(&l);
      dono.push_back(&l);
    }
    const auto espera = std::chrono::duration_cast<std::chrono::milliseconds>(proximo - agora).count();
    // The cast drops the fraction, so one is added: 2.7 ms waits 3, and 0.4 ms waits 1 instead of
    // spinning on 0.
    if (poll(fds.data(), fds.size(), static_cast<int>(std::max<long long>(espera, 0) + 1)) < 0 && errno != EINTR)
      break;

    if (fds[1].revents) {
      char lixo[64];
      while (read(acorda_[0], lixo, sizeof lixo) > 0) {
      }
    }
    if (fds[0].revents & POLLIN)
      for (;;) {
        const int c = accept4(escuta_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) break;
        ++aceitas_;
        const int s = static_cast<int>(ligacoes.size()) < maxLigacoes_ ? ConectaLoopback(portaDestino_) : -1;
        if (s < 0) {
          FechaComReset(c);
          continue;
        }
        const int um = 1;
        setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
        SemBloqueio(c);
        ligacoes.push_back({c, s});
      }

    const std::chrono::microseconds atraso(meiaVoltaUs_.load());
    // Entries 0 and 1 are the listener and the pipe; then each link has a pair, client first.
    // Links accepted this round have no entry yet and are read from the next.
    for (std::size_t i = 2; i < fds.size(); i += 2) {
      Ligacao& l = *dono[i];
      const bool clienteLe = fds[i].revents & (POLLIN | POLLHUP | POLLERR);
      const bool servidorLe = fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR);
      if (clienteLe && !l.ida.origemFechada && !Le(l.cliente, l.ida, atraso)) l.quebrada = true;
      if (servidorLe && !l.volta.origemFechada && !Le(l.servidor, l.volta, atraso)) l.quebrada = true;
    }
    // Tries every link, whatever poll reported, so bytes read just now with no delay leave in the
    // same round.
    for (auto& l : ligacoes) {
      if (l.cliente < 0) continue;
      const bool destinoSumiu = !Escreve(l.servidor, l.ida) || !Escreve(l.cliente, l.volta);
      const bool terminou = l.ida.destinoFechado && l.volta.destinoFechado;
      // A reset read on one side is passed on once what it had sent before has reached the other.
      if (destinoSumiu || terminou || (l.quebrada && l.ida.fila.empty() && l.volta.fila.empty())) fecha(l);
    }
  }
  for (auto& l : ligacoes) fecha(l);
  // Set after the links are closed, so whoever sees Ativo() false finds none still open.
  ativo_ = false;
}

}  // namespace qvtest
