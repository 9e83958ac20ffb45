// A workstation's start over a slow link: the program's entry (the opening's version, server and
// auxiliary-table steps) until its login window shows, then the login until the main window shows,
// behind a relay that holds each direction for half of a 40 ms round trip, the answers compressed as
// they travel off loopback. "Frio": a workstation's first start, no cache of the auxiliary tables;
// "Quente": the start after it, the cache's versions holding. Counters: ms_login and ms_principal
// (from the start), the cache's kilobytes on disk (cache_kb), the kilobytes received (recebido_kb) and
// the application server's requests (requisicoes). Run with the "db" fixture's environment (as
// scripts/bench gives it); the scratch install goes at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/abertura/Entrada.h"
#include "app/login/Form_Tela_Login.h"
#include "app/login/ListaEmpresas.h"
#include "app/principal/Form_Principal.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "platform/http/HttpClient.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/FakeUiService.h"
#include "program/JanelasPrograma.h"
#include "tests/support/RelayAtraso.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using Relogio = std::chrono::steady_clock;

template <class W>
W* Visivel() {
  for (auto* w : QApplication::topLevelWidgets())
    if (auto* j = qobject_cast<W*>(w); j && j->isVisible()) return j;
  return nullptr;
}

std::uint64_t TamanhoDaPasta(const fs::path& pasta) {
  std::uint64_t n = 0;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(pasta, ec))
    if (e.is_regular_file(ec)) n += e.file_size(ec);
  return n;
}

struct Ambiente {
  explicit Ambiente(const qvtest::ServerEnv& env)
      : relay(env.port, std::chrono::milliseconds(40)), root(qvnettest::Scratch("qv_inicio_estacao")) {
    qv::os::InstallRoot::SetCaminho(root);
    fs::create_directories(root / "Conf");
    // A workstation's settings, its server behind the link; off loopback its answers travel compressed.
    std::ofstream(root / "Conf" / "Servicos.ini") << "[Servidor]\nUrl=http://" << env.host << ":" << relay.Porta()
                                                  << "\nUsuario=" << env.user << "\nSenha=" << env.password
                                                  << "\nComprimeSempre=1\n";
    // A company of the benchmark's own with its user (the login window types passwords in capitals),
    // alone in the workstation's list: the login asks user and password.
    empresa = qvtest::companyWithUser(env, "INICIO.BENCH", "SENHA1");
    qv::data::DataSet lista;
    qv::app::TListaEmpresas::CriaCampos(lista);
    lista.Append();
    lista.FieldByName("CODIGO").SetValue(qv::data::Variant(std::int64_t{1}));
    lista.FieldByName("EMPRESA").SetValue(qv::data::Variant(empresa));
    lista.FieldByName("FANTASIA").SetAsString("INICIO BENCH");
    lista.FieldByName("RAZAO").SetAsString("INICIO BENCH LTDA");
    lista.FieldByName("REDE").SetValue(qv::data::Variant(empresa));
    lista.FieldByName("TENANTE").SetValue(qv::data::Variant(std::int64_t{1}));
    lista.Post();
    lista.SaveToFile(qv::app::TListaEmpresas::Arquivo());
    qv::datamodel::RegistraMapeamento();
    qv::app::PreparaPrograma();
  }
  ~Ambiente() {
    qv::os::InstallRoot::SetCaminho({});
    fs::remove_all(root);
  }
  qvtest::RelayAtraso relay;
  fs::path root;
  std::int64_t empresa = 0;
};

Ambiente* Preparado() {
  const auto* env = qvtest::serverEnv();
  if (!env) return nullptr;
  static Ambiente* ambiente = [&] {
    auto* a = new Ambiente(*env);
    // Its company, network and user go when the program ends.
    qvtest::apagaEmpresaAoSair(a->empresa, a->empresa);
    return a;
  }();
  return ambiente;
}

struct Medida {
  double login = 0, principal = 0;
  bool entrou = false;
};

// One start: the entry, the login typed as soon as its window shows, the main window closed as soon
// as it shows.
Medida UmInicio(Ambiente& a) {
  Medida m;
  const auto inicio = Relogio::now();
  const auto ms = [&] { return std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count(); };
  // The watch's timers go with this start: none is left for the next one.
  QObject dono;
  std::optional<qv::ui::ScopedFakeUi> respostas;
  std::function<void()> vigia;
  vigia = [&] {
    if (auto* login = Visivel<qv::app::TForm_Tela_Login>()) {
      // Typed once the window has its company (its list read) and asks user and password, as a
      // person types then.
      auto* pagina = login->findChild<QStackedWidget*>("pgPrincipal");
      if (m.login == 0 && pagina && pagina->currentWidget()->objectName() == "tabLogin" &&
          login->cdsLogin().RecordCount() == 1) {
        m.login = ms();
        for (auto [campo, texto] : {std::pair{"edtUsuario", QStringLiteral("INICIO.BENCH")},
                                   std::pair{"edtSenha", QStringLiteral("SENHA1")}}) {
          auto* editor = login->findChild<QLineEdit*>(campo);
          editor->clear();
          editor->insert(texto);
        }
        login->findChild<QPushButton*>("btnEntrar")->click();
      }
    } else if (m.entrou || Visivel<qv::app::TForm_Principal>()) {
      if (!m.entrou) {
        m.principal = ms();
        // "Deseja realmente fechar?" answered Sim, as the user who closes the window answers it.
        respostas.emplace();
        (*respostas)->answer(true);
      }
      m.entrou = true;
      // Closed once the program's event loop runs: the window may show before it starts.
      if (auto* principal = Visivel<qv::app::TForm_Principal>()) principal->close();
    }
    if (ms() < 120000) QTimer::singleShot(m.entrou ? 50 : 2, &dono, vigia);
  };
  qv::app::OpcoesEntrada o;
  o.pastaTrava = a.root / "trava";
  o.aposAbertura = [&] {
    QTimer::singleShot(0, &dono, vigia);
    return qv::app::ExecutaPrincipal();
  };
  qv::app::ExecutaEntrada(o);
  return m;
}

void Inicio(benchmark::State& state, bool frio) {
  Ambiente* a = Preparado();
  if (!a) return state.SkipWithError("no server environment");
  double login = 0, principal = 0, recebido = 0, requisicoes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ec;
    if (frio) {
      fs::remove_all(a->root / "Auxiliares", ec);
    } else if (!fs::exists(a->root / "Auxiliares" / "VERSAO.XML", ec)) {
      UmInicio(*a);  // the first start that leaves the cache the next ones find
    }
    state.ResumeTiming();
    const auto trafego = qv::platform::httpTrafego();
    const Medida m = UmInicio(*a);
    const auto gasto = qv::platform::httpTrafego() - trafego;
    if (!m.entrou) return state.SkipWithError("the main window never showed");
    login += m.login;
    principal += m.principal;
    recebido += static_cast<double>(gasto.bytesRecebidos) / 1024.0;
    requisicoes += static_cast<double>(gasto.requisicoes);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["ms_login"] = login / n;
  state.counters["ms_principal"] = principal / n;
  state.counters["recebido_kb"] = recebido / n;
  state.counters["requisicoes"] = requisicoes / n;
  state.counters["cache_kb"] = static_cast<double>(TamanhoDaPasta(a->root / "Auxiliares")) / 1024.0;
}

void BM_InicioFrio(benchmark::State& state) { Inicio(state, true); }
void BM_InicioQuente(benchmark::State& state) { Inicio(state, false); }

BENCHMARK(BM_InicioFrio)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InicioQuente)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
