#include "tests/support/RelayAtraso.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Relogio = std::chrono::steady_clock;

// An echo server on loopback: every byte a client sends comes back; it stops when destroyed.
struct Eco {
  Eco() {
    escuta = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    EXPECT_EQ(bind(escuta, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    EXPECT_EQ(listen(escuta, 64), 0);
    getsockname(escuta, reinterpret_cast<sockaddr*>(&a), &n);
    porta = ntohs(a.sin_port);
    thread = std::thread([this] {
      std::vector<std::thread> clientes;
      for (;;) {
        pollfd p{escuta, POLLIN, 0};
        if (parar || poll(&p, 1, 20) < 0) break;
        if (!(p.revents & POLLIN)) continue;
        const int c = accept(escuta, nullptr, nullptr);
        if (c < 0) continue;
        clientes.emplace_back([c] {
          char buf[4096];
          ssize_t n;
          while ((n = read(c, buf, sizeof buf)) > 0) send(c, buf, static_cast<std::size_t>(n), MSG_NOSIGNAL);
          close(c);
        });
      }
      for (auto& t : clientes) t.join();
    });
  }
  ~Eco() {
    parar = true;
    thread.join();
    close(escuta);
  }
  int escuta = -1, porta = 0;
  std::atomic<bool> parar{false};
  std::thread thread;
};

int Conecta(int porta) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(porta));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  return fd;
}

// What arrives on `fd` until `n` bytes came or the link closed; the 30 s wait only guards a hang.
std::string Recebe(int fd, std::size_t n) {
  std::string r;
  char buf[4096];
  while (r.size() < n) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 30000) <= 0) break;
    const ssize_t k = read(fd, buf, sizeof buf);
    if (k <= 0) break;
    r.append(buf, static_cast<std::size_t>(k));
  }
  return r;
}

// The bytes come back whole and in order, never before the round trip the relay holds them for (a slower
// machine only makes it later, so only the lower bound is the relay's doing).
TEST(RelayAtrasoTest, HoldsEachDirectionForHalfTheRoundTrip) {
  Eco eco;
  qvtest::RelayAtraso relay(eco.porta, 200ms);
  const int fd = Conecta(relay.Porta());
  std::string grande(300000, 'x');
  for (std::size_t i = 0; i < grande.size(); ++i) grande[i] = static_cast<char>('a' + i % 26);
  const auto inicio = Relogio::now();
  ASSERT_EQ(send(fd, "ola", 3, MSG_NOSIGNAL), 3);
  EXPECT_EQ(Recebe(fd, 3), "ola");
  EXPECT_GE(Relogio::now() - inicio, 200ms);
  ASSERT_EQ(send(fd, grande.data(), grande.size(), MSG_NOSIGNAL), static_cast<ssize_t>(grande.size()));
  EXPECT_EQ(Recebe(fd, grande.size()), grande);

  relay.SetIdaEVolta(0ms);
  ASSERT_EQ(send(fd, "ja", 2, MSG_NOSIGNAL), 2);
  EXPECT_EQ(Recebe(fd, 2), "ja");
  close(fd);
}

// A drop cuts the open links; new ones are taken after it; past its limit a link is closed at once; and the
// relay stops by itself when its life is over.
TEST(RelayAtrasoTest, DropsAsAskedStaysBoundedAndStopsByItself) {
  Eco eco;
  {
    qvtest::RelayAtraso relay(eco.porta, 0ms, 2);
    const int a = Conecta(relay.Porta());
    const int b = Conecta(relay.Porta());
    ASSERT_EQ(send(a, "1", 1, MSG_NOSIGNAL), 1);
    ASSERT_EQ(Recebe(a, 1), "1");
    ASSERT_EQ(send(b, "2", 1, MSG_NOSIGNAL), 1);
    ASSERT_EQ(Recebe(b, 1), "2");
    const int c = Conecta(relay.Porta());
    EXPECT_EQ(Recebe(c, 1), "") << "a third link over the limit of two is closed";
    close(c);

    relay.Derruba();
    EXPECT_EQ(Recebe(a, 1), "") << "the drop closed the open link";
    EXPECT_EQ(Recebe(b, 1), "");
    close(a);
    close(b);
    const int d = Conecta(relay.Porta());
    ASSERT_EQ(send(d, "3", 1, MSG_NOSIGNAL), 1);
    EXPECT_EQ(Recebe(d, 1), "3") << "a link made after the drop works";
    close(d);
    EXPECT_EQ(relay.Aceitas(), 4);
  }
  qvtest::RelayAtraso curto(eco.porta, 0ms, 8, std::chrono::seconds(1));
  const int e = Conecta(curto.Porta());
  EXPECT_EQ(Recebe(e, 1), "") << "the link is closed when the relay's life ends";
  close(e);
  for (int i = 0; i < 3000 && curto.Ativo(); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(curto.Ativo());
}

}  // namespace
