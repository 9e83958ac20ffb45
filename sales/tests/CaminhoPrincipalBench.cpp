// The main road of a sale as a user walks it through the real windows, offscreen, against the local server
// behind a relay that holds each direction for half of the argument's round trip (0 and 40 ms): open the
// person, product and order windows; start an order and find its customer; add 20 items by code; save it;
// bill it on the crediário ("Faturar"); build its NF-e, save it, send it to the local state authority and
// save its DANFE; open the receivables window, find the order's title and receive it in cash; open the cash
// closing. For each step it reports the requests it sent ("_req": every HTTP request of the client, the
// authority's and the cloud storage's included; "_srv": those the application server answered, the only ones
// that cross the relay), the kilobytes both ways and its time; "espera_link" is the 40 ms time over (server
// requests × round trip), the anchor being the link itself. Run with the "db" fixture's
// environment (QV_TESTENV_FILE or the build's testenv/server.env), or through scripts/bench.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/gui/APIJanelas.h"
#include "core/net/DAOConexao.h"
#include "finance/Financeiro.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/janelas/receber/Form_cadastro_TituloReceber.h"
#include "finance/receber/EfeitosReceberNFe.h"
#include "finance/receber/Receber.h"
#include "fiscal/nfe/envio/NFeUtils.h"
#include "fiscal/nfe/envio/tests/EmissorNFeTeste.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/janelas/JanelasNFe.h"
#include "platform/http/HttpClient.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/FakeUiService.h"
#include "registers/janelas/JanelasCadastro.h"
#include "reports/Consulta.h"
#include "sales/janelas/Form_Cadastro_Pedido.h"
#include "sales/janelas/Form_Recebimento.h"
#include "sales/janelas/JanelasVendas.h"
#include "sales/janelas/PedidoNFe.h"
#include "stock/EfeitosEstoqueNFe.h"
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
    qv::registers::RegistraJanelasCadastros();
    qv::vendas::RegistraJanelasVendas();
    qv::nfe::RegistraJanelasNFe();
    qv::finance::RegistraJanelasFinanceiro();
    qv::finance::RegistraClassesReceber();
    qv::estoque::RegistraEfeitosEstoqueNFe();
    qv::finance::RegistraEfeitosReceberNFe();
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    const std::string e = std::to_string(empresa);
    cliente = kBase * 10 + 1;
    const std::string vendedor = Dono(
        "INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede, pes_cd_empresa, pes_fl_funcionario) "
        "VALUES ('VENDEDOR CAMINHO', " + std::to_string(cliente + 1) + ", " + e + ", " + e +
        ", 'S') RETURNING pes_cd_pessoa");
    const std::string pessoa = Dono(
        "INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede, pes_cd_empresa, pes_fl_cliente) "
        "VALUES ('CLIENTE CAMINHO', " + std::to_string(cliente) + ", " + e + ", " + e + ", 'S') RETURNING pes_cd_pessoa");
    // A recipient the authority accepts (CNPJ, registration, full address) whose crediário has no limit.
    Dono("INSERT INTO cliente (cli_cd_pessoa, cli_cd_vendedor, cli_fl_creditoilimitado) VALUES (" + pessoa + ", " +
         vendedor + ", 'S')");
    Dono("INSERT INTO pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj, pju_ds_inscricaoestadual, pju_ds_razaosocial) "
         "VALUES (" + pessoa + ", '11.444.777/0001-61', '110042490114', 'MERCADO CAMINHO LTDA')");
    Dono("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_descricao, end_ds_logradouro, end_cd_numero, "
         "end_ds_bairro, end_ds_uf, end_ds_cep, end_cd_municipio, end_fl_endereco_principal) VALUES (" + pessoa +
         ", 'PRINCIPAL', 'RUA DAS FLORES', 100, 'CENTRO', 'SP', '01001-000', 3550308, true)");
    const int ncm = qvenviotest::NcmDosTestes(*con.dao);
    Dono("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, pro_cd_rede, "
         "pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, pro_vl_percdescontomaximo, pro_cd_cfopsaida, "
         "pro_cd_unidademedidasaida, pro_cd_origemcstsaida, pro_cd_cstsaida, pro_cd_csosn, pro_vl_aliquotaicms, "
         "pro_cd_cstpissaida, pro_cd_cstcofinssaida, pro_vl_percentreducaobc, pro_fl_perredbczerada, pro_cd_ncm) "
         "SELECT 'PRODUTO ' || g, " + std::to_string(kBase * 10) + " + g, 10, 4, " + e +
         ", 'S', 0, 'N', 30, 243, 1, 1, 1, 1, 18, 1, 1, 0, 'N', " + std::to_string(ncm) + " FROM generate_series(1, " +
         std::to_string(kItens) + ") g");
    // The crediário's one default term, the accounts cash lands in and the note's series in use (the next
    // note takes its number without the numbering dialog).
    Dono("INSERT INTO prazo (pra_ds_descricao, pra_cd_formapagamento, pra_fl_padrao, pra_cd_diasprazo, "
         "pra_cd_tipo_data, pra_cd_diasprimeira, pra_cd_parcelaspermitidas, pra_cd_empresa) VALUES ('30 DIAS', 4, "
         "'S', 30, 0, 30, 1, " + e + ")");
    conta = Dono("INSERT INTO conta (con_ds_conta, con_fl_ativo, con_cd_empresa) VALUES ('CAIXA', 'S', " + e +
                 ") RETURNING con_cd_conta");
    Dono("INSERT INTO empresa_configuracao (emc_cd_empresa, emc_tx_pedido) VALUES (" + e +
         ", '{\"codcontarecdinheiro\":" + conta + ",\"codplanocontarecdinheiro\":11,"
         "\"codcentrocustorecdinheiro\":12}')");
    Dono("INSERT INTO nfe_inutilizada (nfi_cd_empresa, nfi_cd_ambiente, nfi_cd_modelo, nfi_cd_serie, nfi_cd_numero) "
         "VALUES (" + e + ", 2, 55, 1, 10)");
    emissor.Prepara(con.root, *con.dao, empresa, {{"CODIGOEXTERNO", "1"}, {"REMOVEICMSBCPISCOFINS", "N"}});
    // The folders the program makes at its start (after the authority's schemas are linked in): without them no
    // auxiliary table is kept between uses and every use reads it again from the server.
    qv::os::InstallRoot::CriaPastas();
    danfe = con.root / "danfe";
    std::filesystem::create_directories(danfe);
    qv::nfe::TNFeUtils::SetEscolhePasta([this](const std::string&) { return danfe.string() + "/"; });
    // Stock enough for every run: the company forbids selling what it does not hold.
    Dono("INSERT INTO estoque_movimento (esm_cd_produto, esm_cd_local_estoque, esm_vl_quantidade_movimentada, "
         "esm_cd_tipo_doc_origem, esm_cd_documento_origem, esm_dt_documento_origem, esm_cd_usuario, esm_cd_maquina, "
         "esm_cd_tipoentrada, esm_cd_empresa, esm_cd_rede) SELECT p.pro_cd_produto, l.loe_cd_local_estoque, 1000, 7, 0, "
         "current_date, 1, 1, 0, " + e + ", " + e + " FROM produto p, local_estoque l WHERE p.pro_cd_rede = " + e +
         " AND l.loe_cd_empresa = " + e + " AND l.loe_fl_principal = 'S'");
  }
  // The key of the company's last row of `tabela` (its columns prefixed by `p`).
  std::int64_t Ultimo(const std::string& tabela, const std::string& p) {
    return std::stoll(Dono("SELECT coalesce(max(" + p + "_cd_" + tabela + "), 0) FROM " + tabela + " WHERE " + p +
                           "_cd_empresa = " + std::to_string(empresa)));
  }
  qv::ui::FakeUiService& Ui() { return dynamic_cast<qv::ui::FakeUiService&>(qv::ui::service()); }

  int cliente = 0;
  std::string conta;
  qvenviotest::EmissorNFe emissor;
  std::filesystem::path danfe;
};

// Answers the modal dialog of class D once it is up (a window's exec() holds the caller meanwhile).
template <class D>
void QuandoModal(std::function<void(D&)> responde) {
  auto* t = new QTimer;
  t->setInterval(1);
  QObject::connect(t, &QTimer::timeout, t, [t, responde] {
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!d) return;
    t->stop();
    t->deleteLater();
    responde(*d);
  });
  t->start();
}

template <class W>
W* Aberta() {
  for (auto* w : QApplication::topLevelWidgets())
    if (auto* j = qobject_cast<W*>(w); j && w->isVisible()) return j;
  return nullptr;
}

struct Medida {
  double requisicoes = 0, servidor = 0, kBytes = 0, ms = 0;
};

// The requests the application server has answered so far: its log has one line for each. The authority's
// and the cloud storage's requests (counted among the client's, never through the relay) are not in it.
class LogServidor {
 public:
  explicit LogServidor(const std::string& pasta) : arquivo_(pasta + "/server.err") {}
  double Requisicoes() {
    // Each line is written once its answer has gone: a moment for the last one's.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream f(arquivo_, std::ios::binary);
    f.seekg(lido_);
    std::string linha;
    while (std::getline(f, linha)) {
      if (linha.find(" /quorvane/") != std::string::npos) ++linhas_;
      lido_ += static_cast<std::streamoff>(linha.size() + 1);
    }
    return linhas_;
  }

 private:
  std::string arquivo_;
  std::streamoff lido_ = 0;
  double linhas_ = 0;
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
  // The environment lives as long as the process; its scratch installation goes with it.
  static const std::filesystem::path raiz = a.con.root;
  static const bool limpa = std::atexit([] { std::filesystem::remove_all(raiz); }) == 0;
  (void)limpa;
  LogServidor log(env->dir);
  relay->SetIdaEVolta(std::chrono::milliseconds(state.range(0)));

  std::vector<std::string> ordem;
  std::map<std::string, Medida> medidas;
  std::string falha;
  for (auto _ : state) {
    qv::core::gui::API::FechaAllForms();
    QApplication::processEvents();
    qv::vendas::TForm_Cadastro_Pedido* pedido = nullptr;
    qv::nfe::TForm_Cadastro_NFe* nfe = nullptr;
    qv::finance::TForm_cadastro_TituloReceber* receber = nullptr;
    QWidget* caixa = nullptr;
    bool recebido = false;
    std::int64_t chavePedido = 0, chaveNFe = 0, chaveTitulo = 0;
    a.Ui().clear();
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
        {"fatura",
         [&] {
           pedido->cdsPesquisa.Locate("CODIGO", {qv::data::Variant(chavePedido)});
           // The whole value on the crediário's default term, as a user who moves the cash to it does.
           QuandoModal<qv::vendas::TForm_Recebimento_Pedido>([](qv::vendas::TForm_Recebimento_Pedido& d) {
             auto* dinheiro = Filho<QLineEdit>(&d, "edtValorDinheiro");
             dinheiro->setText(QStringLiteral("0,00"));
             emit dinheiro->editingFinished();
             const QString total = Filho<QLabel>(&d, "lblValorTotalEspecie")->text().remove(QStringLiteral("R$ "));
             Filho<QLineEdit>(&d, "edtValorCrediario")->setText(total);
             Clica(&d, "tabCrediarioIncluir");
             Clica(&d, "BtnReceber");
             if (d.isVisible()) d.reject();
           });
           if (auto* f = Filho<QAction>(pedido, "dxBarLargeButton3")) f->trigger();
           QApplication::processEvents();
         }},
        {"nfe_gera",
         [&] {
           pedido->cdsPesquisa.Locate("CODIGO", {qv::data::Variant(chavePedido)});
           qv::vendas::GeraNFePedido(*pedido);
           QApplication::processEvents();
           nfe = Aberta<qv::nfe::TForm_Cadastro_NFe>();
         }},
        {"nfe_grava", [&] { if (nfe) nfe->btnSalvarClick(); }},
        {"nfe_envia",
         [&] {
           if (!nfe) return;
           nfe->Pesquisar();
           nfe->cdsPesquisa.Locate("CODIGO", {qv::data::Variant(chaveNFe)});
           a.Ui().answer(true);  // "Deseja realmente executar a operação?"
           nfe->EnvioSimplificado();
         }},
        {"nfe_imprime",
         [&] {
           if (!nfe) return;
           a.Ui().answer(false);  // the folder is not opened
           nfe->SalvarPDF();
         }},
        {"abre_receber",
         [&] { receber = qobject_cast<qv::finance::TForm_cadastro_TituloReceber*>(Abre("TForm_cadastro_TituloReceber")); }},
        {"recebe_titulo",
         [&] {
           if (!receber) return;
           receber->SetSituacao("A");
           receber->Pesquisar();
           if (!receber->Posiciona(chaveTitulo) || !receber->MarcaAtual()) return;
           receber->btnReceberClick();
           receber->SetConta(std::stoll(a.conta));
           qv::finance::receber::FormasRecebimento formas;
           formas.dinheiro = receber->Totais().aReceber;
           receber->SetFormas(formas);
           recebido = receber->GravaRecebimento();
         }},
        {"abre_fecha_caixa", [&] { caixa = Abre("TForm_Fecha_Caixa"); }},
    };
    for (const auto& [nome, faz] : passos) {
      const double servidor = log.Requisicoes();
      const auto trafego = qv::platform::httpTrafego();
      const auto inicio = Relogio::now();
      // Each step is one action of the user (a click, a window opened).
      qv::core::TDAOConexao::NovaAcao();
      faz();
      const auto gasto = qv::platform::httpTrafego() - trafego;
      auto& m = medidas[nome];
      if (m.requisicoes == 0 && m.ms == 0) ordem.push_back(nome);
      m.requisicoes += static_cast<double>(gasto.requisicoes);
      m.servidor += log.Requisicoes() - servidor;
      m.kBytes += static_cast<double>(gasto.bytesEnviados + gasto.bytesRecebidos) / 1024.0;
      m.ms += std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count();
      const std::string passo = nome;
      if (!pedido && passo == "abre_pedidos") falha = "a janela de pedidos não abriu";
      // The keys the next steps find their rows by, read apart from the steps' figures.
      if (passo == "grava_pedido") {
        if (pedido->PageControl()->currentWidget() != pedido->AbaPesquisa()) falha = "o pedido não foi gravado";
        chavePedido = a.Ultimo("pedido", "ped");
      }
      if (passo == "fatura") {
        if (a.Dono("SELECT ped_fl_statusfinanceiro FROM pedido WHERE ped_cd_pedido = " + std::to_string(chavePedido)) !=
            "R")
          falha = "o pedido não foi faturado";
        chaveTitulo = a.Ultimo("titulo_receber", "tre");
      }
      if (!nfe && passo == "nfe_gera") falha = "a NF-e do pedido não abriu";
      if (nfe && passo == "nfe_grava") {
        if (nfe->Alterando) falha = "a NF-e não foi gravada";
        chaveNFe = a.Ultimo("nfe", "nfe");
      }
      if (nfe && passo == "nfe_envia" && nfe->cdsPesquisa.FieldByName("STATUS").AsString() != "A")
        falha = "a NF-e não foi autorizada";
      if (!receber && passo == "abre_receber") falha = "a janela de contas a receber não abriu";
      if (!recebido && passo == "recebe_titulo") falha = "o título não foi recebido";
      if (!caixa && passo == "abre_fecha_caixa") falha = "o fechamento de caixa não abriu";
      if (!falha.empty()) {
        falha = passo + ": " + falha;
        for (const auto& b : a.Ui().boxes()) falha += " | " + b.text.toStdString();
        break;
      }
    }
    if (!falha.empty()) break;
  }
  if (!falha.empty()) return state.SkipWithError(falha.c_str());
  const double n = static_cast<double>(state.iterations());
  double requisicoes = 0, servidor = 0, ms = 0;
  for (const auto& nome : ordem) {
    const auto& m = medidas[nome];
    state.counters[nome + "_req"] = m.requisicoes / n;
    state.counters[nome + "_srv"] = m.servidor / n;
    servidor += m.servidor / n;
    state.counters[nome + "_kB"] = m.kBytes / n;
    state.counters[nome + "_ms"] = m.ms / n;
    requisicoes += m.requisicoes / n;
    ms += m.ms / n;
  }
  state.counters["total_req"] = requisicoes;
  state.counters["total_srv"] = servidor;
  state.counters["total_ms"] = ms;
  // Only the application server's requests cross the relay.
  if (state.range(0) > 0) state.counters["espera_link"] = ms / (servidor * static_cast<double>(state.range(0)));
}
BENCHMARK(BM_CaminhoPrincipal)->Arg(0)->Arg(40)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
