// The main road of a sale as a user walks it through the real windows, offscreen, against the local server
// behind a relay that holds each direction for half of the argument's round trip (0 and 40 ms): open the
// person, product and order windows; start an order and find its customer; add 20 items by code; save it.
// For each step it reports the requests it sent, the kilobytes both ways and its time; "espera_link" is the
// 40 ms time over (requests × round trip), the anchor being the link itself. Run with the "db" fixture's
// environment (QV_TESTENV_FILE or the build's testenv/server.env), or through scripts/bench.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTabWidget>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/gui/APIJanelas.h"
#include "platform/http/HttpClient.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/FakeUiService.h"
#include "registers/janelas/JanelasCadastro.h"
#include "sales/janelas/Form_Cadastro_Pedido.h"
#include "sales/janelas/JanelasVendas.h"
#include "stock/tests/AmbienteJanelasBench.h"
#include "tests/support/RelayAtraso.h"
#include "tests/support/TestEnv.h"

namespace {

using Relogio = std::chrono::steady_clock;
constexpr int kItens = 20;
constexpr int kBase = 970000;

struct Ambiente : qv::estoque::teste::AmbienteJanelasBench {
  explicit Ambiente(const qvtest::ServerEnv& servidor)
      : AmbienteJanelasBench(servidor, "qv_caminho_bench", kBase,
                             {{"TIPOIMPOSTO", "1"}, {"UF", "SP"}, {"CNPJ", "11222333000181"}}) {
    // The folders the program makes at its start: without them no auxiliary table is kept between uses and
    // every use reads it again from the server.
    qv::os::InstallRoot::CriaPastas();
    qv::registers::RegistraJanelasCadastros();
    qv::vendas::RegistraJanelasVendas();
    const std::string e = std::to_string(empresa);
    cliente = kBase * 10 + 1;
    const std::string vendedor = Dono(
        "INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede, pes_cd_empresa, pes_fl_funcionario) "
        "VALUES ('VENDEDOR CAMINHO', " + std::to_string(cliente + 1) + ", " + e + ", " + e +
        ", 'S') RETURNING pes_cd_pessoa");
    const std::string pessoa = Dono(
        "INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede, pes_cd_empresa, pes_fl_cliente) "
        "VALUES ('CLIENTE CAMINHO', " + std::to_string(cliente) + ", " + e + ", " + e + ", 'S') RETURNING pes_cd_pessoa");
    Dono("INSERT INTO cliente (cli_cd_pessoa, cli_cd_vendedor) VALUES (" + pessoa + ", " + vendedor + ")");
    Dono("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, pro_cd_rede, "
         "pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, pro_vl_percdescontomaximo) SELECT 'PRODUTO ' || g, " +
         std::to_string(kBase * 10) + " + g, 10, 4, " + e + ", 'S', 0, 'N', 30 FROM generate_series(1, " +
         std::to_string(kItens) + ") g");
    // Stock enough for every run: the company forbids selling what it does not hold.
    Dono("INSERT INTO estoque_movimento (esm_cd_produto, esm_cd_local_estoque, esm_vl_quantidade_movimentada, "
         "esm_cd_tipo_doc_origem, esm_cd_documento_origem, esm_dt_documento_origem, esm_cd_usuario, esm_cd_maquina, "
         "esm_cd_tipoentrada, esm_cd_empresa, esm_cd_rede) SELECT p.pro_cd_produto, l.loe_cd_local_estoque, 1000, 7, 0, "
         "current_date, 1, 1, 0, " + e + ", " + e + " FROM produto p, local_estoque l WHERE p.pro_cd_rede = " + e +
         " AND l.loe_cd_empresa = " + e + " AND l.loe_fl_principal = 'S'");
  }
  int cliente = 0;
};

struct Medida {
  double requisicoes = 0, kBytes = 0, ms = 0;
};

template <class W>
W* Filho(QWidget* janela, const char* nome) {
  return janela->findChild<W*>(QString::fromLatin1(nome));
}

void Clica(QWidget* janela, const char* nome) {
  if (auto* b = Filho<QAbstractButton>(janela, nome)) b->click();
  QApplication::processEvents();
}

QWidget* Abre(const char* classe) {
  QWidget* w = nullptr;
  qv::core::gui::API::CriaForm(w, classe);
  QApplication::processEvents();
  return w;
}

void BM_CaminhoPrincipal(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  // One relay and one connection for every run of the process; the round trip is set per run.
  static auto* relay = new qvtest::RelayAtraso(env->port, std::chrono::milliseconds(0));
  static const qvtest::ServerEnv viaRelay = [&] {
    auto e = *env;
    e.port = relay->Porta();
    return e;
  }();
  static Ambiente& a = *new Ambiente(viaRelay);
  relay->SetIdaEVolta(std::chrono::milliseconds(state.range(0)));

  std::vector<std::string> ordem;
  std::map<std::string, Medida> medidas;
  std::string falha;
  for (auto _ : state) {
    qv::core::gui::API::FechaAllForms();
    QApplication::processEvents();
    qv::vendas::TForm_Cadastro_Pedido* pedido = nullptr;
    const std::vector<std::pair<const char*, std::function<void()>>> passos = {
        {"abre_pessoas", [] { Abre("TForm_Cadastro_Pessoa"); }},
        {"abre_produtos", [] { Abre("TForm_Cadastro_Produto"); }},
        {"abre_pedidos", [&] { pedido = qobject_cast<qv::vendas::TForm_Cadastro_Pedido*>(Abre("TForm_Cadastro_Pedido")); }},
        {"cliente",
         [&] {
           Clica(pedido, "BT_INSERIR");
           auto* e = Filho<QLineEdit>(pedido, "edtbtnCodDestinatarioPedido");
           e->setText(QString::number(a.cliente));
           e->setModified(true);
           emit e->editingFinished();
           QApplication::processEvents();
         }},
        {"itens_20",
         [&] {
           for (int i = 1; i <= kItens; ++i) {
             Clica(pedido, "btnIncluirItem");
             auto* codigo = Filho<QLineEdit>(pedido, "edtCodProduto");
             codigo->setText(QString::number(kBase * 10 + i));
             emit codigo->returnPressed();
             auto* quantidade = Filho<QDoubleSpinBox>(pedido, "edtQtdProduto");
             quantidade->setValue(1);
             emit quantidade->editingFinished();
             Clica(pedido, "btnSalvarItem");
           }
         }},
        {"grava_pedido", [&] { Clica(pedido, "btnSalvar"); }},
    };
    for (const auto& [nome, faz] : passos) {
      const auto trafego = qv::platform::httpTrafego();
      const auto inicio = Relogio::now();
      faz();
      const auto gasto = qv::platform::httpTrafego() - trafego;
      auto& m = medidas[nome];
      if (m.requisicoes == 0 && m.ms == 0) ordem.push_back(nome);
      m.requisicoes += static_cast<double>(gasto.requisicoes);
      m.kBytes += static_cast<double>(gasto.bytesEnviados + gasto.bytesRecebidos) / 1024.0;
      m.ms += std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count();
      if (!pedido && std::string(nome) == "abre_pedidos") falha = "a janela de pedidos não abriu";
      if (!falha.empty()) break;
    }
    if (pedido && pedido->PageControl()->currentWidget() != pedido->AbaPesquisa()) {
      falha = "o pedido não foi gravado";
      if (auto* ui = dynamic_cast<qv::ui::FakeUiService*>(&qv::ui::service()))
        for (const auto& b : ui->boxes()) falha += " | " + b.text.toStdString();
    }
    if (!falha.empty()) break;
  }
  if (!falha.empty()) return state.SkipWithError(falha.c_str());
  const double n = static_cast<double>(state.iterations());
  double requisicoes = 0, ms = 0;
  for (const auto& nome : ordem) {
    const auto& m = medidas[nome];
    state.counters[nome + "_req"] = m.requisicoes / n;
    state.counters[nome + "_kB"] = m.kBytes / n;
    state.counters[nome + "_ms"] = m.ms / n;
    requisicoes += m.requisicoes / n;
    ms += m.ms / n;
  }
  state.counters["total_req"] = requisicoes;
  state.counters["total_ms"] = ms;
  if (state.range(0) > 0) state.counters["espera_link"] = ms / (requisicoes * static_cast<double>(state.range(0)));
}
BENCHMARK(BM_CaminhoPrincipal)->Arg(0)->Arg(40)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
