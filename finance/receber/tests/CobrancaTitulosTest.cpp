// The receivables window's charging and printing actions against the real server, with the slip
// controller, the Tovanel use cases and the NFS-e window as stand-ins that record their calls and
// fail where a test says: Pix charges in their four modes with the failure log, the booklet and
// both receipts read back from their PDFs, the NFS-e of a title and the launchers' refusals.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <nlohmann/json.hpp>

#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/tests/NetTestSupport.h"
#include "finance/janelas/Form_EmiteRecibo.h"
#include "finance/janelas/Form_SerieTitulos.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/janelas/receber/Form_Tovanel_Pix_QrCode.h"
#include "finance/janelas/receber/Form_cadastro_TituloReceber.h"
#include "finance/janelas/receber/ImpressoesCobranca.h"
#include "finance/receber/CobrancaTitulos.h"
#include "core/net/Configuracao.h"
#include "core/net/DAOConexao.h"
#include "finance/receber/DevolucaoPix.h"
#include "finance/receber/TovanelServicePix.h"
#include "finance/receber/tests/ReceberTeste.h"
#include "finance/tests/FotoJanela.h"
#include "finance/janelas/pix/Form_PixCobranca.h"
#include "finance/janelas/pix/TovanelCobranca.h"
#include "core/net/Authorization.h"
#include "standins/FakeWebApiTovanel.h"
#include "standins/Fakes.h"
#include "platform/os/InstallRoot.h"
#include "platform/os/Versao.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Arquivo.h"
#include "platform/ui/Ribbon.h"
#include "standins/FakeTovanel.h"

#include <QKeyEvent>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTimer>

namespace qv::finance::teste {
namespace {

using namespace cobranca;
using qv::data::Currency;
using qv::data::Date;

// What the stand-in of subsystem 21 was asked, and what it answers.
struct Registro {
  std::vector<std::string> chamadas;
  std::vector<std::int64_t> titulos;          // of the last charge or slip call
  std::vector<TTovanelError> falhas;          // NovaCobranca answers these
  std::vector<TPixEmail> emails;              // EnviarCobrancaPorEmail answers these
  std::vector<std::string> logEmail;
  std::vector<std::pair<std::string, std::vector<std::int64_t>>> pdfs;
  std::string pasta;                          // the folder "chosen"
  std::string aberta;                         // the folder shown
  bool continua = true;                       // the overdue warning's answer
};

class CobrancaRegistrada : public ICobrancaTitulos {
 public:
  explicit CobrancaRegistrada(std::shared_ptr<Registro> r) : r_(std::move(r)) {}
  bool ExibeAvisoClientesEmAtraso(const std::vector<std::int64_t>&) override {
    r_->chamadas.push_back("aviso");
    return r_->continua;
  }
  void ImprimirBoletos(int modo, const std::vector<std::int64_t>& t) override {
    r_->chamadas.push_back("boletos " + std::to_string(modo));
    r_->titulos = t;
  }
  std::vector<TTovanelError> NovaCobranca(const std::vector<std::int64_t>& t) override {
    r_->chamadas.push_back("nova");
    r_->titulos = t;
    return r_->falhas;
  }
  void ImprimeCobranca(const std::vector<std::int64_t>&) override { r_->chamadas.push_back("imprime"); }
  std::vector<TPixEmail> EnviarCobrancaPorEmail(const std::vector<std::int64_t>&) override {
    r_->chamadas.push_back("email");
    return r_->emails;
  }
  void GerarLogEmail(const std::vector<std::string>& l) override { r_->logEmail = l; }
  void SalvarPdfCobranca(const std::string& a, const std::vector<std::int64_t>& t) override {
    r_->chamadas.push_back("pdf");
    r_->pdfs.emplace_back(a, t);
  }
  std::string BuscaDiretorio(const std::string&) override { return r_->pasta; }
  void AbreDiretorio(const std::string& p) override { r_->aberta = p; }

 private:
  std::shared_ptr<Registro> r_;
};

// The NFS-e window's stand-in: how often it was made, whether it was busy, and the note it was
// opened on.
struct NFSeRegistrada : IJanelaNFSeTitulo {
  struct Estado {
    int criadas = 0;
    // The open NFS-e window kept the note typed there (its closing answered "Não").
    bool mantida = false;
    std::int64_t titulo = 0, tomador = 0;
    std::string origem;  // the kind of document the note is issued from, by name
    std::map<std::string, qv::data::Variant> cabecalho;
    std::vector<std::map<std::string, qv::data::Variant>> itens;
    bool mostrada = false;
  };
  explicit NFSeRegistrada(std::shared_ptr<Estado> e) : e_(std::move(e)) { ++e_->criadas; }
  void ConfereNovaNFSe() override {}
  void AbreNaMontagem(qv::servicos::TNFSeEmMontagem& m) override {
    if (e_->mantida) throw qv::core::SilentAbort();
    e_->titulo = m.origem.codigo;
    e_->origem = m.origem.tipo ? m.origem.tipo->nome : "";
    e_->tomador = m.codExTomador;
    e_->cabecalho = Linha(m.nota->cdsDados);
    auto& itens = m.nota->cdsItens;
    for (itens.First(); !itens.Eof(); itens.Next()) e_->itens.push_back(Linha(itens));
  }
  static std::map<std::string, qv::data::Variant> Linha(const qv::data::DataSet& ds) {
    std::map<std::string, qv::data::Variant> l;
    for (int i = 0; i < ds.FieldCount(); ++i) l[ds.Fields(i).FieldName()] = ds.Fields(i).Value();
    return l;
  }
  void Mostra() override { e_->mostrada = true; }
  std::shared_ptr<Estado> e_;
};

std::string PdfTexto(const std::string& arquivo) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(arquivo), QStringLiteral("-")});
  p.waitForFinished(30000);
  return p.readAllStandardOutput().toStdString();
}

int Ocorrencias(const std::string& texto, const std::string& trecho) {
  int n = 0;
  for (auto i = texto.find(trecho); i != std::string::npos; i = texto.find(trecho, i + 1)) ++n;
  return n;
}

class CobrancaTitulosTest : public ReceberDbTest {
 protected:
  void SetUp() override {
    ReceberDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasFinanceiro();
    QDir().mkpath(QStringLiteral(QV_FINANCE_ARTEFACTS));
    raiz_ = std::filesystem::temp_directory_path() / ("qv-cobranca-" + std::to_string(::getpid()));
    std::filesystem::create_directories(raiz_);
    qv::os::InstallRoot::SetCaminho(raiz_);
    registro_ = std::make_shared<Registro>();
    SetFabricaCobranca([r = registro_] { return std::make_unique<CobrancaRegistrada>(r); });
    SetSaidaCobranca([this](const std::vector<const report::Report*>& r, const std::string& titulo) {
      impressos_.push_back({*r.front(), titulo});
    });
  }

  void TearDown() override {
    if (guarda_) delete guarda_.data();
    for (auto* w : QApplication::topLevelWidgets())
      if (qobject_cast<TForm_EmiteRecibo*>(w)) delete w;
    SetFabricaCobranca({});
    SetFabricaJanelaNFSe({});
    SetSaidaCobranca({});
    qv::os::InstallRoot::SetCaminho({});
    std::error_code ec;
    std::filesystem::remove_all(raiz_, ec);
    ReceberDbTest::TearDown();
  }

  void Configura(const std::function<void(qv::app::TEmpresaConfiguracao&)>& f) {
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    f(cfg);
    for (const char* s : {"TOVANEL", "TITULORECEBER", "NFSE"}) cfg.MontaJsonSecao(s);
    cfg.Salva();
  }

  TForm_cadastro_TituloReceber* Janela(const std::string& situacao = "A") {
    auto* j = new TForm_cadastro_TituloReceber;
    guarda_ = j;
    j->SetSituacao(situacao);
    j->show();
    j->resize(1024, 640);  // after its first show, which fits it to the test's smaller screen
    QApplication::processEvents();
    j->Pesquisar();
    return j;
  }

  void Marca(TForm_cadastro_TituloReceber& j, std::initializer_list<std::int64_t> titulos) {
    for (auto t : titulos) {
      ASSERT_TRUE(j.Posiciona(t));
      ASSERT_TRUE(j.MarcaAtual());
    }
  }

  std::string Pdf(std::size_t i, const char* nome) {
    const std::string arquivo = (raiz_ / nome).string();
    report::RenderPdf({&impressos_.at(i).first}, arquivo);
    std::filesystem::copy_file(arquivo, std::string(QV_FINANCE_ARTEFACTS "/") + nome,
                               std::filesystem::copy_options::overwrite_existing);
    return PdfTexto(arquivo);
  }

  // The program's web API is the started stand-in, with a session open; the network setting it had.
  static qv::core::ConfiguracaoRede LigaWebApi(qvfakes::FakeWebApi& api) {
    const auto antes = qv::core::ConfiguracaoRedeAtual();
    auto rede = antes;
    rede.webApiUrl = "http://127.0.0.1:" + std::to_string(api.start());
    qv::core::SetConfiguracaoRede(rede);
    qv::core::GetAuthorization().CreateSession({"11.222.333/0001-81", "ADMIN", "s3nha"});
    return antes;
  }

  std::string TextoCaixa() const { return ui_->lastBox() ? ui_->lastBox()->text.toStdString() : ""; }

  std::filesystem::path raiz_;
  std::shared_ptr<Registro> registro_;
  std::vector<std::pair<report::Report, std::string>> impressos_;
  QPointer<TForm_cadastro_TituloReceber> guarda_;
};

TEST_F(CobrancaTitulosTest, PixChargesNeedTheIntegrationAndStopAtTwoHundredMarkedTitles) {
  const auto maria = NovaPessoa("MARIA");
  Executa({"INSERT INTO titulo_receber (tre_cd_cliente, tre_vl_titulo_receber, tre_ds_numero_titulo, "
           "tre_ds_titulo_receber, tre_fl_status, tre_dt_titulo_receber, tre_dt_vencimento, tre_cd_empresa) "
           "SELECT " + std::to_string(maria) + ", 10, 'T-' || g, 'VENDA', 'A', DATE '2025-03-01', "
           "DATE '2025-03-31', " + E() + " FROM generate_series(1, 201) g"});
  auto* j = Janela();
  j->MarcarTodos();
  EXPECT_EQ(j->QtdeSelecionados(), kLimiteCobrancaPix);  // the 201st title is never marked

  j->GerarCobrancaPix(0);
  // The refusal says where the receipt is enabled: the configuration page and its box.
  EXPECT_EQ(TextoCaixa(), "O recebimento com Tovanel não está habilitado.\r\nHabilite-o em Utilitários › "
                          "Configurações por Módulo, aba \"Tovanel Bank\", marcando \"Pix integrado\".");
  EXPECT_TRUE(registro_->chamadas.empty());

  Configura([](auto& c) { c.Tovanel().SetIntegrado(true); });
  registro_->continua = false;  // stopped at the overdue-customer warning: nothing charged
  j->GerarCobrancaPix(0);
  EXPECT_EQ(registro_->chamadas, std::vector<std::string>{"aviso"});
  EXPECT_EQ(j->QtdeSelecionados(), kLimiteCobrancaPix);

  registro_->continua = true;
  j->GerarCobrancaPix(1);
  EXPECT_EQ(registro_->chamadas, (std::vector<std::string>{"aviso", "aviso", "nova", "imprime"}));
  EXPECT_EQ(registro_->titulos.size(), 200u);
  EXPECT_EQ(j->QtdeSelecionados(), 0);  // searched again without marks
  EXPECT_FALSE(ui_->waitVisible());
}

TEST_F(CobrancaTitulosTest, PixFailuresAreLoggedAndReportedAndStopTheEmails) {
  Configura([](auto& c) { c.Tovanel().SetIntegrado(true); });
  const auto maria = NovaPessoa("MARIA"), joao = NovaPessoa("JOAO");
  const auto a = NovoTitulo(maria, "100", "A-1"), b = NovoTitulo(joao, "50", "B-1");
  auto* j = Janela();

  // E-mail mode with one refused charge: the report, and no e-mail for any title.
  Marca(*j, {a, b});
  registro_->falhas = {{"JOAO", "B-1"}};
  j->GerarCobrancaPix(2);
  EXPECT_EQ(std::count(registro_->chamadas.begin(), registro_->chamadas.end(), "email"), 0);
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->caption.toStdString(), "Pix Cobrança");
  EXPECT_EQ(TextoCaixa(), "Títulos Inconsistentes: \r\nJOAO - B-1\r\n");
  const auto log = raiz_ / "Log" / "Pix" / ("Erros-" + Date::Hoje().Formata("dd.mm.yyyy") + ".txt");
  ASSERT_TRUE(std::filesystem::exists(log));
  EXPECT_EQ(qv::text::LeArquivo(log).value_or(""), "JOAO - B-1\r\n");

  // Without failures the e-mails go; the unsent ones are offered as a log.
  registro_->falhas.clear();
  registro_->emails = {{a, "", true}, {b, "caixa cheia", false}};
  Marca(*j, {a, b});
  ui_->answer(true);
  j->GerarCobrancaPix(2);
  EXPECT_EQ(registro_->chamadas.back(), "email");
  EXPECT_EQ(registro_->logEmail, std::vector<std::string>{std::to_string(b) + " - caixa cheia"});

  // Twelve failures: the first 300 characters and the question; yes shows the log's folder.
  for (int i = 0; i < 12; ++i) registro_->falhas.push_back({"CLIENTE COM UM NOME BEM COMPRIDO " + std::to_string(i),
                                                             "NUM-" + std::to_string(i)});
  Marca(*j, {a});
  ui_->answerChoice(0);
  j->GerarCobrancaPix(0);
  const std::string texto = TextoCaixa();
  EXPECT_EQ(texto.find("Títulos Inconsistentes"), std::string::npos);
  EXPECT_NE(texto.find("Deseja visualizar todos os títulos inconsistentes?"), std::string::npos);
  EXPECT_EQ(QString::fromStdString(texto.substr(0, texto.find("\r\n\r\nDeseja"))).size(), 300);
  EXPECT_EQ(registro_->aberta, log.parent_path().string());
}

TEST_F(CobrancaTitulosTest, PixPdfsAreSavedOnePerCustomerUnderTheChosenFolder) {
  Configura([](auto& c) { c.Tovanel().SetIntegrado(true); });
  const auto maria = NovaPessoa("MARIA/SILVA"), joao = NovaPessoa("JOAO");
  const auto a = NovoTitulo(maria, "100", "A-1"), b = NovoTitulo(joao, "50", "B-1"), c = NovoTitulo(maria, "70", "A-2");
  auto* j = Janela();
  Marca(*j, {a, b, c});
  registro_->pasta = "";  // no folder: no PDF
  j->GerarCobrancaPix(3);
  EXPECT_TRUE(registro_->pdfs.empty());
  Marca(*j, {a, b, c});
  registro_->pasta = "/tmp/pdfs";
  j->GerarCobrancaPix(3);
  ASSERT_EQ(registro_->pdfs.size(), 2u);
  const std::string ca = Valor("SELECT tre_cd_codigo_externo FROM titulo_receber WHERE tre_cd_titulo_receber = " +
                               std::to_string(a));
  const std::string cb = Valor("SELECT tre_cd_codigo_externo FROM titulo_receber WHERE tre_cd_titulo_receber = " +
                               std::to_string(b));
  // The name without its mask characters: it never reaches another folder.
  EXPECT_EQ(registro_->pdfs[0].first, "/tmp/pdfs/" + ca + "-MARIASILVA.pdf");
  EXPECT_EQ(registro_->pdfs[0].second, (std::vector<std::int64_t>{a, c}));
  EXPECT_EQ(registro_->pdfs[1].first, "/tmp/pdfs/" + cb + "-JOAO.pdf");
}

// The receivables window's four Pix charge modes against the web API's fake: the bills are created
// (a rejected title reported), then printed, mailed (a failure offering its log) or saved one PDF
// per customer.
TEST_F(CobrancaTitulosTest, TheFourPixChargeModesActOnRealBills) {
  qvfakes::FakeWebApi api{{{"11.222.333/0001-81", "ADMIN", "s3nha"}}};
  const auto redeAntes = LigaWebApi(api);
  const auto pasta = raiz_ / "pdfs";
  std::filesystem::create_directories(pasta);
  pix::RegistraCobrancaTovanel();
  pix::SetArquivoImpressao((raiz_ / "impresso.pdf").string());
  pix::SetEscolhePasta([&](const std::string&) { return pasta.string() + "/"; });
  const auto volta = qScopeGuard([&] {
    pix::SetArquivoImpressao({});
    pix::SetEscolhePasta({});
    qv::core::SetConfiguracaoRede(redeAntes);
  });
  Configura([](auto& c) { c.Tovanel().SetIntegrado(true); });
  const auto maria = NovaPessoa("MARIA"), joao = NovaPessoa("JOAO");
  const auto a = NovoTitulo(maria, "100", "A-1"), b = NovoTitulo(joao, "50", "B-1"), c = NovoTitulo(joao, "5", "B-2");
  qvfakes::TovanelBill rejeitada;
  rejeitada.name = "JOAO";
  rejeitada.number = "B-2";
  api.tovanel().prepare(c, rejeitada);
  api.tovanel().reject(c);
  auto* j = Janela();

  Marca(*j, {a, b, c});
  j->GerarCobrancaPix(0);
  EXPECT_EQ(api.tovanel().bills().size(), 2u);
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_NE(TextoCaixa().find("JOAO - B-2"), std::string::npos) << TextoCaixa();

  // Each mode on titles of its own: a title with a charge awaiting payment is not charged again.
  const auto d = NovoTitulo(maria, "20", "A-2");
  const auto e = NovoTitulo(maria, "30", "A-3"), f = NovoTitulo(joao, "40", "B-3");
  const auto g = NovoTitulo(maria, "60", "A-4"), h = NovoTitulo(joao, "70", "B-4");
  j->Pesquisar();
  Marca(*j, {d});
  j->GerarCobrancaPix(1);
  EXPECT_EQ(qv::text::LeArquivo(raiz_ / "impresso.pdf").value_or("").rfind("%PDF", 0), 0u);
  // A charge that went says so, and where it is followed.
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Information);
  EXPECT_EQ(TextoCaixa(), "Pix Cobrança gerada para 1 título.\r\nOs pagamentos são acompanhados em Financeiro › "
                          "Pix Cobrança.");

  Marca(*j, {e, f});
  api.tovanel().failEmail(f);
  ui_->answer(true);
  j->GerarCobrancaPix(2);
  int logs = 0;
  for (const auto& e : std::filesystem::directory_iterator(pasta))
    logs += e.path().filename().string().rfind("log_envio_de_email_pix_cobranca_", 0) == 0;
  EXPECT_EQ(logs, 1);

  Marca(*j, {g, h});
  j->GerarCobrancaPix(3);
  // Each customer's file holds the bytes the web API sent for that customer's bills.
  int pdfs = 0, iguais = 0;
  for (const auto& e : std::filesystem::directory_iterator(pasta)) {
    if (e.path().extension() != ".pdf") continue;
    ++pdfs;
    iguais += qv::text::LeArquivo(e.path()).value_or("") == api.tovanel().printed();
  }
  EXPECT_EQ(pdfs, 2);
  EXPECT_EQ(iguais, 1);  // the last one asked for
  EXPECT_EQ(TextoCaixa(), "Pix Cobrança gerada para 2 títulos e salva em PDF na pasta:\r\n" + pasta.string() +
                              "/.\r\nOs pagamentos são acompanhados em Financeiro › Pix Cobrança.");
  EXPECT_EQ(api.tovanel().bodies().back(), "[ " + std::to_string(h) + " ]");
  EXPECT_EQ(api.tovanel().bills().size(), 7u);
}

// A Pix charge through the windows against the web API's stand-in: a second charge of a title
// whose charge awaits payment is refused; once paid, Pix Cobrança receives the title into the Pix
// account, on a refresh and when the service already knows of the payment, and never twice.
TEST_F(CobrancaTitulosTest, APaidPixChargeReceivesItsTitleOnce) {
  qvfakes::FakeWebApi api{{{"11.222.333/0001-81", "ADMIN", "s3nha"}}};
  const auto redeAntes = LigaWebApi(api);
  pix::RegistraCobrancaTovanel();
  const auto volta = qScopeGuard([&] { qv::core::SetConfiguracaoRede(redeAntes); });
  const auto contaPix = NovaConta("TOVANEL PIX");
  Configura([contaPix](auto& c) {
    c.Tovanel().SetIntegrado(true);
    c.Tovanel().SetContaRecebimento(contaPix);
    c.Tovanel().SetPlanoContas(1);
    c.Tovanel().SetCentroCusto(1);
  });
  const auto maria = NovaPessoa("MARIA");
  const auto a = NovoTitulo(maria, "150", "PIX-1"), b = NovoTitulo(maria, "80", "PIX-2");
  const std::string hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
  for (const auto& [t, numero, valor] : {std::tuple{a, "PIX-1", 150.0}, std::tuple{b, "PIX-2", 80.0}}) {
    qvfakes::TovanelBill conta;
    conta.name = "MARIA";
    conta.number = numero;
    conta.value = valor;
    conta.date = hoje + "T10:00:00";
    api.tovanel().prepare(t, conta);
  }
  auto* j = Janela();
  Marca(*j, {a, b});
  j->GerarCobrancaPix(0);
  ASSERT_EQ(api.tovanel().bills().size(), 2u);

  Marca(*j, {a});
  // "Gerar Cobrança e Salvar PDF" again: refused before any folder is asked.
  pix::SetEscolhePasta([&](const std::string&) {
    ADD_FAILURE() << "a folder was asked for a refused charge";
    return std::string();
  });
  qv::ui::guarded([&] { j->GerarCobrancaPix(3); });
  pix::SetEscolhePasta({});
  EXPECT_EQ(api.tovanel().bills().size(), 2u);
  EXPECT_NE(TextoCaixa().find("já há Pix Cobrança aguardando pagamento para o(s) título(s) PIX-1 (MARIA)"),
            std::string::npos)
      << TextoCaixa();

  const auto status = [&](std::int64_t t) {
    return Valor("SELECT tre_fl_status || ' ' || to_char(COALESCE(tre_vl_recebido, 0), 'FM99990.00') FROM "
                 "titulo_receber WHERE tre_cd_titulo_receber = " + std::to_string(t));
  };
  const auto creditos = [&] {
    return Valor("SELECT count(*) || ' ' || to_char(COALESCE(sum(com_vl_conta_movimento), 0), 'FM99990.00') FROM "
                 "conta_movimento WHERE com_fl_tipo = 'C' AND com_cd_conta = " + std::to_string(contaPix));
  };
  // The payer pays PIX-1; the refresh asks the provider.
  std::string pagaA;
  for (const auto& c : api.tovanel().bills())
    if (c.titulo == a) pagaA = c.transaction;
  api.tovanel().pago = [pagaA](const std::string& tx) -> std::optional<double> {
    return tx == pagaA ? std::optional<double>(150.0) : std::nullopt;
  };
  pix::TForm_PixCobranca cobrancas;
  cobrancas.show();
  ASSERT_EQ(cobrancas.cdsDados.RecordCount(), 2);
  EXPECT_EQ(status(a), "A 0.00");
  ASSERT_TRUE(cobrancas.cdsDados.Locate("transaction", {qv::data::Variant(pagaA)}));
  cobrancas.Posiciona(cobrancas.cdsDados.RecNo() - 1);
  cobrancas.btnAtualizarClick();
  EXPECT_EQ(status(a), "R 150.00");
  EXPECT_EQ(creditos(), "1 150.00");
  EXPECT_EQ(TextoCaixa(), "Pix Cobrança paga: o título PIX-1 foi recebido na conta do Pix.");

  // PIX-2 paid and known to the service before anyone looks: the next search receives it.
  for (const auto& c : api.tovanel().bills())
    if (c.titulo == b) api.tovanel().setStatus(c.transaction, "Pago");
  cobrancas.cbStatus->setCurrentIndex(4);  // "Todos"
  cobrancas.btnPesquisaClick();
  EXPECT_EQ(status(b), "R 80.00");
  EXPECT_EQ(creditos(), "2 230.00");
  // Seen paid again, refreshed again: nothing is received twice.
  cobrancas.btnPesquisaClick();
  cobrancas.btnAtualizarClick();
  EXPECT_EQ(creditos(), "2 230.00");
  EXPECT_EQ(status(a), "R 150.00");
}

constexpr const char* kNenhumMarcado =
    "Não há títulos selecionados. Marque os títulos na coluna \"Sel.\" (barra de espaço) para continuar.";

TEST_F(CobrancaTitulosTest, BankSlipsGoToTheControllerAndTheListIsSearchedAgain) {
  const auto maria = NovaPessoa("MARIA");
  const auto a = NovoTitulo(maria, "100", "A-1");
  auto* j = Janela();
  // With no title marked the slip run says so and asks the controller nothing: it did nothing
  // without a word.
  for (int modo : {0, 1}) {
    j->GerarBoletos(modo);
    EXPECT_EQ(TextoCaixa(), kNenhumMarcado);
  }
  EXPECT_TRUE(registro_->chamadas.empty());
  Marca(*j, {a});
  j->GerarBoletos(1);
  EXPECT_EQ(registro_->chamadas, (std::vector<std::string>{"aviso", "boletos 1"}));
  EXPECT_EQ(registro_->titulos, std::vector<std::int64_t>{a});
  EXPECT_EQ(j->QtdeSelecionados(), 0);
}

TEST_F(CobrancaTitulosTest, TheBookletPrintsTwoStubsATitleAndClearsTheMarks) {
  auto* j = Janela();
  j->GerarCarne();
  EXPECT_EQ(TextoCaixa(), kNenhumMarcado);

  const auto maria = NovaPessoa("MARIA SILVA");
  const auto a = NovoTitulo(maria, "100", "CAR-1/2"), b = NovoTitulo(maria, "250.5", "CAR-2/2");
  NovoTitulo(maria, "999", "FORA");
  j->Pesquisar();
  Marca(*j, {a, b});
  j->GerarCarne();
  ASSERT_EQ(impressos_.size(), 1u);
  const std::string texto = Pdf(0, "carne.pdf");
  EXPECT_EQ(Ocorrencias(texto, "Via Empresa"), 2);
  EXPECT_EQ(Ocorrencias(texto, "Via Cliente"), 2);
  EXPECT_EQ(Ocorrencias(texto, "CAR-1/2"), 2);
  EXPECT_EQ(Ocorrencias(texto, "R$ 250,50"), 2);
  EXPECT_EQ(Ocorrencias(texto, "Pago em:"), 4);
  EXPECT_EQ(texto.find("FORA"), std::string::npos);
  EXPECT_EQ(j->QtdeSelecionados(), 0);
}

TEST_F(CobrancaTitulosTest, TheReceiptFollowsTheSettingA4OrThermal) {
  const auto maria = NovaPessoa("MARIA SILVA");
  const auto a = NovoTitulo(maria, "100", "REC-1"), b = NovoTitulo(maria, "50", "REC-2");
  Executa({"UPDATE titulo_receber SET tre_fl_status = 'R', tre_vl_recebido = tre_vl_titulo_receber, "
           "tre_dt_recebimento = DATE '2025-04-02' WHERE tre_cd_empresa = " + E()});
  auto* j = Janela("R");
  j->reciboExecute();
  EXPECT_EQ(TextoCaixa(), "Selecione um título a receber!");
  Marca(*j, {a, b});
  EXPECT_TRUE(j->Habilitado("btnEmitirRecibo"));

  // "A": the receipt window with the sum and the numbers.
  Configura([](auto& c) { c.TituloReceber().Settipoimpressaorecibo("A"); });
  j->reciboExecute();
  TForm_EmiteRecibo* recibo = nullptr;
  for (auto* w : QApplication::topLevelWidgets())
    if (auto* r = qobject_cast<TForm_EmiteRecibo*>(w)) recibo = r;
  ASSERT_NE(recibo, nullptr);
  ASSERT_TRUE(recibo->Recibo().has_value());
  EXPECT_EQ(recibo->Recibo()->Valor, *Currency::Parse("150"));
  EXPECT_EQ(recibo->Recibo()->Descricao, "RECEBIMENTO DO TÍTULO(S) Nº REC-1 , REC-2");
  const std::string a4 = (raiz_ / "recibo-a4.pdf").string();
  recibo->SalvaPdf(a4);
  EXPECT_NE(PdfTexto(a4).find("CENTO E CINQUENTA"), std::string::npos);
  delete recibo;

  // Any other setting: the thermal receipt, the customer's copy and then, asked, the company's.
  Configura([](auto& c) { c.TituloReceber().Settipoimpressaorecibo("T"); });
  ui_->answer(true);
  j->reciboExecute();
  ASSERT_EQ(impressos_.size(), 2u);
  const std::string termica = Pdf(0, "recibo-termica.pdf");
  EXPECT_NE(termica.find("*Via Cliente"), std::string::npos);
  EXPECT_NE(termica.find("R$ 150,00"), std::string::npos);
  ASSERT_NE(impressos_[0].first.Find("TITULOS"), nullptr);
  EXPECT_EQ(impressos_[0].first.Find("TITULOS")->text,
            "REC-1   Dt. Rec: 02/04/2025   Dt. Venc: 31/03/2025 , REC-2   Dt. Receb.: 02/04/2025   Dt. Venc.: 31/03/2025");
  EXPECT_NE(termica.find("Recebimento do(s) Título(s) Nº:"), std::string::npos);
  EXPECT_NE(termica.find("CENTO E CINQUENTA"), std::string::npos);
  EXPECT_EQ(Pdf(1, "recibo-termica-empresa.pdf").find("*Via Cliente"), std::string::npos);
  EXPECT_EQ(impressos_[0].first.pageWidth, report::MmToPx(80));
}

TEST_F(CobrancaTitulosTest, TheNFSeOfATitleIsRefusedOrHandedOverWithOneItem) {
  auto nfse = std::make_shared<NFSeRegistrada::Estado>();
  SetFabricaJanelaNFSe([nfse] { return std::make_unique<NFSeRegistrada>(nfse); });
  const auto maria = NovaPessoa("MARIA");
  const auto a = NovoTitulo(maria, "321.45", "NFS-1"), b = NovoTitulo(maria, "10", "NFS-2");
  auto servico = qv::core::TRegistroClasses::CriaOuGenerica("TServico");
  servico->SetCampo("DESCRICAO", "CONSULTORIA");
  servico->SetCampo("CODEMPRESA", empresa_);
  servico->SetCampo("ALIQUOTAISS", 2.5);
  servico->SetCampo("CODMUNICIPAL", "0101");
  servico->SetCampo("CSTPIS", 1);
  servico->SetCampo("CSTCOFINS", 1);
  servico->SetCampo("ISSRETIDO", "N");
  servico->Insere();
  const auto codServico = servico->GetCampo("CODIGO").AsInt64();
  Executa({"UPDATE titulo_receber SET tre_fl_status = 'B' WHERE tre_cd_titulo_receber = " + std::to_string(b)});
  auto* j = Janela("");

  struct Caso {
    const char* nome;
    std::int64_t titulo;
    bool configura;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"written off", b, true, "Título já baixado. Não é possível gerar NFS-e."},
      {"no service code", a, false,
       "Configuração NFS-e não preenchida, vá até o caminho (Utilitários - Configurações por Módulo), altere e na "
       "aba NFS-e preencha o código do serviço. "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    if (c.configura) Configura([&](auto& cfg) { cfg.NFSe().Setcodigoservico(codServico); });
    else Configura([&](auto& cfg) { cfg.NFSe().Setcodigoservico(0); });
    ASSERT_TRUE(j->Posiciona(c.titulo));
    j->GerarNFSe();
    EXPECT_EQ(TextoCaixa(), c.mensagem);
    EXPECT_TRUE(nfse->itens.empty());
  }
  Configura([&](auto& cfg) { cfg.NFSe().Setcodigoservico(codServico); });
  Executa({"UPDATE titulo_receber SET tre_cd_codnfse = 9 WHERE tre_cd_titulo_receber = " + std::to_string(a)});
  ASSERT_TRUE(j->Posiciona(a));
  j->GerarNFSe();
  EXPECT_EQ(TextoCaixa(), "Título a receber já possui NFS-e!");
  EXPECT_TRUE(nfse->itens.empty());

  Executa({"UPDATE titulo_receber SET tre_cd_codnfse = NULL WHERE tre_cd_titulo_receber = " + std::to_string(a)});
  // The open NFS-e window keeps the note being typed there: nothing more is said and this window stays.
  nfse->mantida = true;
  ASSERT_TRUE(j->Posiciona(a));
  ui_->clear();
  qv::ui::guarded([&] { j->GerarNFSe(); });
  EXPECT_EQ(TextoCaixa(), "");
  EXPECT_EQ(nfse->criadas, 1);
  EXPECT_TRUE(nfse->itens.empty());
  EXPECT_FALSE(nfse->mostrada);
  ASSERT_FALSE(guarda_.isNull());
  EXPECT_TRUE(guarda_->isVisible());

  nfse->mantida = false;
  ASSERT_TRUE(j->Posiciona(a));
  j->GerarNFSe();
  ASSERT_EQ(nfse->itens.size(), 1u);
  const auto& item = nfse->itens[0];
  EXPECT_EQ(nfse->titulo, a);
  EXPECT_EQ(nfse->origem, "Título a receber");
  EXPECT_EQ(nfse->tomador, 1234);
  EXPECT_TRUE(nfse->mostrada);
  EXPECT_EQ(nfse->cabecalho.at("NFSEVIATITULORECEBER").AsString(), "S");
  EXPECT_DOUBLE_EQ(item.at("VALORSERVICO").AsDouble(), 321.45);
  EXPECT_DOUBLE_EQ(item.at("QUANTIDADE").AsDouble(), 1);
  EXPECT_EQ(item.at("CODSERVICO").AsInt64(), codServico);
  EXPECT_EQ(item.at("DESCRICAOSERVICO").AsString(), "CONSULTORIA");
  QApplication::processEvents();
  EXPECT_TRUE(guarda_.isNull() || !guarda_->isVisible());  // the receivables window closed
}

TEST_F(CobrancaTitulosTest, OrderPrintoutAndLaunchersRefuseWhatTheyCannotDo) {
  auto* j = Janela();
  j->btnVisualizaPedidoClick();
  EXPECT_EQ(TextoCaixa(), "Informe títulos para continuar!");
  j->RenegociaTitulos();
  EXPECT_EQ(TextoCaixa(), "Nenhum título pesquisado. Favor verificar");
  const auto maria = NovaPessoa("MARIA");
  NovoTitulo(maria, "10", "SEM-PEDIDO");
  j->Pesquisar();
  j->btnVisualizaPedidoClick();
  EXPECT_EQ(TextoCaixa(), "Título a receber sem pedido relacionado");
  Executa({"UPDATE titulo_receber SET tre_fl_tipodocumento = '3', tre_cd_documentogerador = 987654321 "
           "WHERE tre_cd_empresa = " + E()});
  j->Pesquisar();
  j->btnVisualizaPedidoClick();
  EXPECT_EQ(TextoCaixa(), "Dados Insuficientes!");

  // No client pays a monthly fee: the fee window is not shown.
  TForm_Cadastro_MensalidadeTituloReceber mensalidade;
  EXPECT_FALSE(mensalidade.PegaClientesGeraMensalidade());
  EXPECT_EQ(TextoCaixa(), "Não existe clientes marcados com a opção de gerar mensalidade.");
  NovoCliente("CLIENTE MENSAL", 77, 10, "99.90", 0, 0, "0");
  EXPECT_TRUE(mensalidade.PegaClientesGeraMensalidade());
}

TEST_F(CobrancaTitulosTest, TheRibbonFitsTheWindowFoldingWhatItHasNoRoomFor) {
  const auto maria = NovaPessoa("MARIA SILVA");
  NovoTitulo(maria, "100", "A-1");
  auto* j = Janela();
  QApplication::processEvents();
  QApplication::processEvents();
  auto* faixa = j->findChild<QWidget*>(QStringLiteral("dxRibbon1"));
  ASSERT_NE(faixa, nullptr);
  auto* tab = qobject_cast<qv::ui::RibbonTab*>(faixa->parentWidget());
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(j->width(), 1024);
  EXPECT_LE(tab->width(), 1024);
  // The groups the strip shows keep their widths side by side, inside the window: nothing to scroll.
  std::vector<QRect> grupos;
  for (auto* g : faixa->findChildren<qv::ui::RibbonGroup*>(Qt::FindDirectChildrenOnly)) {
    if (!g->isVisible()) continue;  // the editing group shows only while editing
    EXPECT_GE(g->width(), g->minimumSizeHint().width()) << g->objectName().toStdString();
    EXPECT_LE(g->mapTo(j, QPoint(g->width(), 0)).x(), j->width()) << g->objectName().toStdString();
    grupos.push_back(g->geometry());
  }
  std::sort(grupos.begin(), grupos.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
  for (std::size_t i = 1; i < grupos.size(); ++i) EXPECT_LT(grupos[i - 1].right(), grupos[i].left());
  EXPECT_LE(faixa->width(), tab->width());
  // Every command is in the strip or, named, in the fold the » button drops.
  QToolButton* mais = tab->overflowButton();
  const QStringList dobrados = mais ? mais->accessibleDescription().split(QStringLiteral("; ")) : QStringList();
  for (const char* b : {"btnBoletoPix", "btnGerarCarne", "btnEmitirRecibo", "btnGerarNFSe", "btnVisualizaPedido",
                        "blbRenegociarTitulos", "btnGeraMensalidade", "btnGeraAnuidade"}) {
    auto* botao = j->findChild<QToolButton*>(QString::fromLatin1(b));
    ASSERT_NE(botao, nullptr) << b;
    if (botao->isHidden()) continue;
    EXPECT_TRUE(botao->isVisible() || dobrados.contains(QString(botao->text()).remove(QLatin1Char('&')))) << b;
  }
  FotoJanela(*j, "titulos_receber_cobranca_1024x640.png");
}

// An integrated Pix payment on the spot: the provider's QR code, polled until approved, then the
// receipt posts the provider's fee and the payment; a payment left unsaved is refunded by the
// company's Pix key.
class PixTovanelTest : public CobrancaTitulosTest {
 protected:
  void SetUp() override {
    CobrancaTitulosTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    porta_ = tovanel_.start();
    rede_ = qv::core::ConfiguracaoRedeAtual();
    auto rede = rede_;
    rede.tovanelUrl = "http://127.0.0.1:" + std::to_string(porta_) + "/";
    qv::core::SetConfiguracaoRede(rede);
    TTovanelServicePix::EsqueceTokens();
    SetFabricaDevolucaoPix([] { return std::make_unique<TTovanelServicePix>(TTovanelServicePix::DaEmpresa()); });
    contaPix_ = NovaConta("PIX");
    // The provider logs the company in by its CNPJ.
    Insere("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede, emp_ds_cnpj) VALUES (" + E() +
           ", 'EMPRESA DO TESTE', " + E() + ", '12.345.678/0001-95') ON CONFLICT (emp_cd_empresa) DO UPDATE SET "
           "emp_ds_cnpj = EXCLUDED.emp_ds_cnpj");
    Configura([this](auto& c) {
      c.Tovanel().SetIntegrado(true);
      c.Tovanel().SetContaTovanel("CONTA-77");
      c.Tovanel().SetChave(" chave@empresa.com.br ");
      c.Tovanel().SetContaRecebimento(contaPix_);
      c.Tovanel().SetPlanoContasTaxa(1);
      c.Tovanel().SetCentroCustoTaxa(1);
    });
  }
  void TearDown() override {
    TForm_Tovanel_Pix_QrCode::SetAoMostrar({});
    SetFabricaDevolucaoPix({});
    qv::core::SetConfiguracaoRede(rede_);
    tovanel_.stop();
    CobrancaTitulosTest::TearDown();
  }

  TForm_cadastro_TituloReceber* Recebendo(std::int64_t titulo) {
    auto* j = Janela();
    Marca(*j, {titulo});
    j->btnReceberClick();
    return j;
  }

  // The open receipt paid at once through the provider: the transaction's id ("" when refused).
  std::string PagaComTovanel(TForm_cadastro_TituloReceber& j, double taxa) {
    tovanel_.approveAfter(0, taxa);
    if (!j.ReceberComTovanel()) return {};
    return TTransferenciaBancariaTovanel::FromJson(j.PixTovanel()).Autorizacao;
  }

  qvfakes::FakeTovanel tovanel_{"", "", "chave@empresa.com.br"};
  int porta_ = 0;
  qv::core::ConfiguracaoRede rede_;
  std::int64_t contaPix_ = 0;
};

TEST_F(PixTovanelTest, TheQrCodeIsPolledUntilApprovedAndTheFeeIsPostedWithThePayment) {
  const auto maria = NovaPessoa("MARIA");
  const auto a = NovoTitulo(maria, "100", "PIX-1");
  tovanel_.approveAfter(1, 0.99);
  bool vista = false;
  TForm_Tovanel_Pix_QrCode::SetAoMostrar([&](TForm_Tovanel_Pix_QrCode& w) {
    vista = true;
    EXPECT_TRUE(w.Timer()->isActive());
    EXPECT_EQ(w.Status()->text().toStdString(), "Aguardando pagamento, para copiar (Ctrl+C).");
    w.resize(1024, 640);
    FotoJanela(w, "pix_qrcode_1024x640.png");
  });
  auto* j = Recebendo(a);
  ASSERT_TRUE(j->ReceberComTovanel());
  EXPECT_TRUE(vista);
  FotoJanela(*j, "titulos_receber_pix_tovanel_1024x640.png");
  EXPECT_GE(tovanel_.queries(), 2);  // one "Pendente", then "Aprovada"
  const auto t = TTransferenciaBancariaTovanel::FromJson(j->PixTovanel());
  EXPECT_EQ(t.Autorizacao, "TX1");
  EXPECT_EQ(t.ContaId, contaPix_);
  EXPECT_EQ(t.Taxa.ToString(), "0.99");
  ASSERT_EQ(tovanel_.qrRequests().size(), 1u);
  const auto pedido = nlohmann::json::parse(tovanel_.qrRequests()[0].body);
  EXPECT_EQ(t.Transacao, pedido.value("referenciaExterna", ""));
  EXPECT_DOUBLE_EQ(pedido.value("valor", 0.0), 100.0);
  EXPECT_EQ(pedido.value("chavePix", ""), "chave@empresa.com.br");

  ASSERT_TRUE(j->GravaRecebimento()) << TextoCaixa();
  EXPECT_EQ(Movimentos(), "D 0.99 N TAXA REC. DO TÍT. PIX-1 DE MARIA\nC 100.00 N REC. DO TÍT. PIX-1 DE MARIA");
  EXPECT_EQ(Saldo(contaPix_), "99.01");
  EXPECT_EQ(Valor("SELECT trb_ds_documento || ' ' || to_char(trb_vl_taxa, 'FM990.00') || ' ' || trb_ds_nome_pagador "
                  "FROM transferencia_bancaria WHERE trb_cd_empresa = " + E()),
            "TX1 0.99 PAGADOR DE TESTE");
  EXPECT_TRUE(tovanel_.refunds().empty());  // saved: nothing refunded
}

// Status queries that fail (a gateway's page instead of the provider's answer, or no network) show
// in the status line while the polling goes on, without a message box: once the provider answers
// again the payment is taken; failing on and on, only the user's Esc gives the payment up.
TEST_F(PixTovanelTest, FailedStatusQueriesShowInTheStatusLineAndThePollingGoesOn) {
  const auto a = NovoTitulo(NovaPessoa("MARIA"), "30", "PIX-Q");
  for (const bool volta : {true, false}) {
    SCOPED_TRACE(volta ? "the provider answers again" : "the provider never answers");
    tovanel_.approveAfter(0, 0);
    const int antes = tovanel_.queries();
    std::string linha;
    TForm_Tovanel_Pix_QrCode::SetAoMostrar([&, volta](TForm_Tovanel_Pix_QrCode& w) {
      const std::string id = w.QrCode().idTransacao;
      tovanel_.refuse(id, 200, "<html>Em manutenção</html>");
      w.Timer()->setInterval(5);
      w.Timer()->start();
      auto* vigia = new QTimer(&w);
      QObject::connect(vigia, &QTimer::timeout, &w, [this, &w, &linha, id, antes, volta] {
        if (tovanel_.queries() - antes < 5 || !linha.empty()) return;
        linha = w.Status()->text().toStdString();
        if (volta) {
          tovanel_.refuse(id, 0, "");
          return;
        }
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&w, &esc);
      });
      vigia->start(1);
    });
    ui_->clear();
    auto* j = Recebendo(a);
    EXPECT_EQ(j->ReceberComTovanel(), volta) << TextoCaixa();
    int erros = 0;
    for (const auto& b : ui_->boxes()) erros += b.kind == qv::ui::MessageKind::Error;
    EXPECT_EQ(erros, 0) << TextoCaixa();
    EXPECT_TRUE(linha.rfind("Sem resposta do provedor Pix, consultando novamente...", 0) == 0) << linha;
    EXPECT_GE(tovanel_.queries() - antes, 5);
    EXPECT_EQ(j->PixTovanel().empty(), !volta);
    j->CancelaRecebimento();  // a payment taken goes back to the payer
  }
}

// The amount is checked before anything is asked of the provider; the request carries only what
// the payment screen fills, and the login never the Pix key.
TEST_F(PixTovanelTest, BelowNinetyCentsNothingIsAskedAndNinetyCentsIsPaid) {
  tovanel_.approveAfter(0, 0);
  try {
    NovaOperacaoTovanelToJson(qv::data::Currency::FromDouble(0.89));
    ADD_FAILURE() << "0.89 accepted";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Valor deve ser maior ou igual a R$ 0,90");
  }
  EXPECT_TRUE(tovanel_.qrRequests().empty());
  EXPECT_EQ(tovanel_.logins(), 0);
  const auto t = TTransferenciaBancariaTovanel::FromJson(NovaOperacaoTovanelToJson(qv::data::Currency::FromDouble(0.90)));
  EXPECT_EQ(t.Valor.ToString(), "0.9");
  ASSERT_EQ(tovanel_.qrRequests().size(), 1u);
  const auto pedido = nlohmann::ordered_json::parse(tovanel_.qrRequests()[0].body);
  std::string chaves;
  for (auto it = pedido.begin(); it != pedido.end(); ++it) chaves += it.key() + " ";
  EXPECT_EQ(chaves, "informacoesGerador mensagemPagador referenciaExterna valor chavePix conta ");
  EXPECT_EQ(pedido["mensagemPagador"], "Quorvane");
  for (const auto& corpo : tovanel_.loginBodies()) EXPECT_EQ(corpo.find("chavePix"), std::string::npos) << corpo;
}

// The point of sale logs in under the workstation's name, or the computer's when that is blank.
TEST_F(PixTovanelTest, ThePointOfSaleIsTheWorkstationOrElseTheComputer) {
  const auto volta = qScopeGuard([] { TTovanelServicePix::SetNomeMaquina({}); });
  TTovanelServicePix::SetNomeMaquina([] { return std::string(" CAIXA-07 "); });
  EXPECT_EQ(TTovanelServicePix::DaEmpresa().pdv, "CAIXA-07");
  EXPECT_EQ(TTovanelServicePix::DaEmpresa().cnpj, "12345678000195");
  TTovanelServicePix::SetNomeMaquina([] { return std::string("   "); });
  EXPECT_EQ(TTovanelServicePix::DaEmpresa().pdv, QSysInfo::machineHostName().toStdString());
}

// A payment approved between the last query and the user's Esc is not lost: closing asks the
// provider once more, and the approved payment is the receipt's.
TEST_F(PixTovanelTest, ClosingTheWindowChecksThePaymentOnceMore) {
  const auto a = NovoTitulo(NovaPessoa("MARIA"), "20", "PIX-E");
  tovanel_.approveAfter(1000, 0);
  TForm_Tovanel_Pix_QrCode::SetAoMostrar([this](TForm_Tovanel_Pix_QrCode& w) {
    w.Timer()->stop();
    tovanel_.approveAfter(0, 0.20);  // the payer pays now
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &esc);
  });
  auto* j = Recebendo(a);
  const int antes = tovanel_.queries();
  ASSERT_TRUE(j->ReceberComTovanel()) << TextoCaixa();
  EXPECT_EQ(tovanel_.queries() - antes, 1);
  const auto t = TTransferenciaBancariaTovanel::FromJson(j->PixTovanel());
  EXPECT_EQ(t.Status, "Aprovada");
  EXPECT_EQ(t.Valor.ToString(), "20");
  EXPECT_EQ(t.Taxa.ToString(), "0.2");
  EXPECT_EQ(t.ValorLiquido.ToString(), "19.8");
  j->CancelaRecebimento();
}

// The charge tells the provider who generated it: the user (code and name), the user's employee
// (code and name), the workstation (id and name) and the program's version, in that order.
TEST_F(PixTovanelTest, TheChargeNamesTheUserTheEmployeeTheWorkstationAndTheVersion) {
  const auto funcionario = NovaPessoa("JOAO DO CAIXA");
  const std::int64_t usuario = 800000000 + empresa_ % 100000000;
  // A user belongs to a company, so the company must exist.
  Insere("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" + E() +
         ", 'EMPRESA DO TESTE', " + E() + ") ON CONFLICT DO NOTHING");
  Insere("INSERT INTO usuario (usu_cd_usuario, usu_ds_nome, usu_ds_login, usu_cd_empresa, usu_cd_pessoa) VALUES (" +
         std::to_string(usuario) + ", 'JOAO', 'JOAO" + std::to_string(usuario) + "', " + E() + ", " +
         std::to_string(funcionario) + ") ON CONFLICT DO NOTHING");
  struct ComUsuario : qvnettest::SessaoEmpresa {
    ComUsuario(const qv::core::TServidor& s, std::int64_t e, std::int64_t u) : SessaoEmpresa(s, e), usuario(u) {}
    std::int64_t IDUsuario() const override { return usuario; }
    std::int64_t usuario;
  };
  std::string gerador;
  {
    ComUsuario sessao(con_->sessao->servidor_, empresa_, usuario);
    // A session reads the users of the company it logged in to only.
    sessao.SetSecaoID(qvtest::companySession(*env_, empresa_));
    gerador = InformacoesGeradorTovanel("CAIXA-01");
  }
  qv::core::SetSessao(sessao_.get());
  Insere("DELETE FROM sigilo.usuario_credencial WHERE usu_cd_usuario IN (SELECT usu_cd_usuario FROM usuario WHERE "
         "usu_cd_empresa = " + E() + "); DELETE FROM usuario WHERE usu_cd_empresa = " + E());
  const auto j = nlohmann::ordered_json::parse(gerador);
  std::string chaves;
  for (auto it = j.begin(); it != j.end(); ++it) chaves += it.key() + " ";
  EXPECT_EQ(chaves, "id_usuario ds_usuario id_funcionario ds_funcionario id_maquina ds_maquina versao ");
  EXPECT_EQ(j["id_usuario"], usuario);
  EXPECT_EQ(j["ds_usuario"], "JOAO");
  EXPECT_EQ(j["id_funcionario"], funcionario);
  EXPECT_EQ(j["ds_funcionario"], "JOAO DO CAIXA");
  EXPECT_EQ(j["id_maquina"], qv::core::MaquinaLogada());
  EXPECT_EQ(j["ds_maquina"], "CAIXA-01");
  EXPECT_EQ(j["versao"], qv::os::Versao::Programa());

  // The charge sent carries it.
  tovanel_.approveAfter(0, 0);
  auto* jr = Recebendo(NovoTitulo(NovaPessoa("MARIA"), "10", "PIX-G"));
  ASSERT_TRUE(jr->ReceberComTovanel()) << TextoCaixa();
  ASSERT_FALSE(tovanel_.qrRequests().empty());
  const auto pedido = nlohmann::json::parse(tovanel_.qrRequests().back().body);
  const auto enviado = nlohmann::json::parse(pedido.value("informacoesGerador", "{}"));
  EXPECT_EQ(enviado.value("versao", ""), qv::os::Versao::Programa());
  EXPECT_TRUE(enviado.contains("ds_usuario") && enviado.contains("id_funcionario"));
  jr->CancelaRecebimento();
}

TEST_F(PixTovanelTest, AGivenUpQrCodeTakesNothingAndAnUnsavedPaymentIsRefundedByThePixKey) {
  const auto maria = NovaPessoa("MARIA");
  const auto a = NovoTitulo(maria, "40", "PIX-2");
  tovanel_.approveAfter(1000, 0);
  TForm_Tovanel_Pix_QrCode::SetAoMostrar([](TForm_Tovanel_Pix_QrCode& w) {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &esc);
  });
  auto* j = Recebendo(a);
  EXPECT_FALSE(j->ReceberComTovanel());
  EXPECT_TRUE(j->PixTovanel().empty());

  TForm_Tovanel_Pix_QrCode::SetAoMostrar({});
  tovanel_.approveAfter(0, 0.40);
  ASSERT_TRUE(j->ReceberComTovanel());
  j->CancelaRecebimento();
  ASSERT_EQ(tovanel_.refunds().size(), 1u);
  EXPECT_EQ(tovanel_.refunds()[0].conta, "chave@empresa.com.br");
  EXPECT_EQ(tovanel_.refunds()[0].id, "TX2");
  EXPECT_EQ(Movimentos(), "");

  // Without a receiving account nothing is asked of the provider.
  Configura([](auto& c) { c.Tovanel().SetContaRecebimento(0); });
  j->btnReceberClick();
  EXPECT_THROW(j->ReceberComTovanel(), qv::core::AppError);
  EXPECT_EQ(tovanel_.qrRequests().size(), 2u);
}

TEST_F(PixTovanelTest, ARefusedRefundKeepsThePaymentAndTheReceiptOpen) {
  const auto a = NovoTitulo(NovaPessoa("MARIA"), "25", "PIX-3");
  auto* j = Recebendo(a);
  const auto id = PagaComTovanel(*j, 0);
  ASSERT_FALSE(id.empty());
  tovanel_.refuse(id, 422, R"({"erro":{"mensagem":"Erro na integração:{\"error\":{\"code\":16}}"}})");
  try {
    j->CancelaRecebimento();
    ADD_FAILURE() << "left a payment that could not be refunded";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Código: 16 - Não há saldo suficiente para estornar o pix.");
  }
  // The refusal is kept in the refund log with the transfer.
  std::string log;
  for (const auto& e : std::filesystem::directory_iterator(raiz_ / "Log" / "Pix"))
    if (e.path().filename().string().rfind("TDevolucao_pix_", 0) == 0) log = qv::text::LeArquivo(e.path()).value_or("");
  EXPECT_NE(log.find(id), std::string::npos);
  EXPECT_NE(log.find("Código: 16"), std::string::npos);
  EXPECT_TRUE(j->Recebendo());
  EXPECT_FALSE(j->PixTovanel().empty());
  EXPECT_TRUE(tovanel_.refunds().empty());

  // A receipt whose statement fails is rolled back whole and stays open with its payment; left,
  // the payment goes back to the payer.
  tovanel_.refuse(id, 0, "");
  Executa({"UPDATE titulo_receber SET tre_fl_status = 'R' WHERE tre_cd_titulo_receber = " + std::to_string(a)});
  EXPECT_FALSE(j->GravaRecebimento());
  EXPECT_EQ(Movimentos(), "");
  EXPECT_EQ(Valor("SELECT count(*) FROM transferencia_bancaria WHERE trb_cd_empresa = " + E()), "0");
  EXPECT_TRUE(j->Recebendo());
  j->CancelaRecebimento();
  ASSERT_EQ(tovanel_.refunds().size(), 1u);
  EXPECT_EQ(tovanel_.refunds()[0].id, id);
}

TEST_F(PixTovanelTest, TheReversalOfAnIntegratedPixAsksWhetherToRefundThePayer) {
  const auto maria = NovaPessoa("MARIA");
  const auto a = NovoTitulo(maria, "60", "PIX-4");
  auto* j = Recebendo(a);
  const auto id = PagaComTovanel(*j, 0.30);
  ASSERT_FALSE(id.empty());
  ASSERT_TRUE(j->GravaRecebimento()) << TextoCaixa();
  j->SetSituacao("R");
  j->Pesquisar();
  ASSERT_TRUE(j->Posiciona(a));
  const auto status = [&] {
    return Valor("SELECT tre_fl_status FROM titulo_receber WHERE tre_cd_titulo_receber = " + std::to_string(a));
  };
  const char* pergunta =
      "Título possui como pagamento pix integrado. Deseja realizar estorno para a conta do cliente?";

  ui_->clear();
  ui_->answer(false);
  j->btnEstornarClick();
  ASSERT_EQ(ui_->boxes().size(), 1u);
  EXPECT_EQ(ui_->boxes()[0].text.toStdString(), pergunta);
  EXPECT_EQ(status(), "R");
  EXPECT_TRUE(tovanel_.refunds().empty());

  ui_->clear();
  ui_->answer(true);
  ui_->answer(true);
  j->btnEstornarClick();
  ASSERT_EQ(ui_->boxes().size(), 2u);
  EXPECT_EQ(ui_->boxes()[0].text.toStdString(), pergunta);
  EXPECT_EQ(ui_->boxes()[1].text.toStdString(), "Confirma o estorno do título selecionado?");
  EXPECT_EQ(status(), "A");
  ASSERT_EQ(tovanel_.refunds().size(), 1u);
  EXPECT_EQ(tovanel_.refunds()[0].id, id);

  // A title received in cash asks only the confirmation.
  const auto b = NovoTitulo(maria, "10", "DIN-1");
  j->SetSituacao("A");
  j->Pesquisar();
  Marca(*j, {b});
  j->btnReceberClick();
  j->SetConta(contaPix_);
  receber::FormasRecebimento f;
  f.dinheiro = Currency::FromInt(10);
  j->SetFormas(f);
  ASSERT_TRUE(j->GravaRecebimento()) << TextoCaixa();
  j->SetSituacao("R");
  j->Pesquisar();
  ASSERT_TRUE(j->Posiciona(b));
  ui_->clear();
  ui_->answer(true);
  j->btnEstornarClick();
  ASSERT_EQ(ui_->boxes().size(), 1u);
  EXPECT_EQ(ui_->boxes()[0].text.toStdString(), "Confirma o estorno do título selecionado?");
}

}  // namespace
}  // namespace qv::finance::teste
