// The program run headless from its entry against the local application server and the
// cloud-storage stand-in: opening, company choice, login, the company logo, the main window filtered
// by the company's kinds, the beta update dialog, the report hub, change of user and the close
// questions.
#include "app/principal/Form_Principal.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <typeinfo>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "tests/support/AssinaturaDesenvolvimento.h"

#include "core/gui/RegistroJanelas.h"
#include "program/JanelasPrograma.h"
#include "program/tests/AbreComoORibbon.h"
#include "app/abertura/CacheAuxiliares.h"
#include "app/abertura/Entrada.h"
#include "app/abertura/Versao.h"
#include "app/configuracao/PapeisCadastro.h"
#include "app/login/ControleLogin.h"
#include "app/login/Form_Tela_Login.h"
#include "app/login/ListaEmpresas.h"
#include "app/integracao/Form_Cadastro_API_Key.h"
#include "app/permissao/CatalogoPermissao.h"
#include "app/permissao/Permissao.h"
#include "core/net/DAOConexao.h"
#include "datamodel/Mapeamento.h"
#include "app/principal/Form_Atualizacao.h"
#include "app/sessao/Sistema.h"
#include "core/base/Erros.h"
#include "core/data/AndaresRegistro.h"
#include "core/data/ClasseBase.h"
#include "core/data/ClasseDeCima.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/tests/NetTestSupport.h"
#include "platform/data/DataSet.h"
#include "platform/text/Arquivo.h"
#include "platform/text/PasswordHash.h"
#include "platform/ui/FakeUiService.h"
#include "platform/ui/Ribbon.h"
#include "reports/hub/Form_Base_Relatorio.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "standins/Fakes.h"

using namespace qv::app;
namespace fs = std::filesystem;

namespace principaltest {

void Espera(const std::function<bool()>& pronto, int ms = 15000) {
  QElapsedTimer t;
  t.start();
  while (!pronto() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

TForm_Tela_Login* TelaLogin() {
  for (auto* w : QApplication::topLevelWidgets())
    if (auto* l = qobject_cast<TForm_Tela_Login*>(w); l && l->isVisible()) return l;
  return nullptr;
}

QString Pagina(TForm_Tela_Login* l) {
  return l->findChild<QStackedWidget*>("pgPrincipal")->currentWidget()->objectName();
}

// Answers the next login window with `passos` once it is up.
void AoAbrirLogin(std::function<void(TForm_Tela_Login&)> passos) {
  QTimer::singleShot(0, [passos] {
    Espera([] { return TelaLogin() != nullptr; });
    TForm_Tela_Login* l = TelaLogin();
    if (!l) return;
    Espera([l] { auto p = Pagina(l); return p == "tabEmpresa" || p == "tabLogin"; });
    passos(*l);
    if (l->isVisible()) {
      ADD_FAILURE() << "the login window is still open on " << Pagina(l).toStdString() << ": "
                    << l->findChild<QLabel*>("lblErroLogin")->text().toStdString() << " / "
                    << l->findChild<QLabel*>("lblErroEmpresa")->text().toStdString();
      l->close();
    }
  });
}

// Types into the login page and presses "Entrar"; the error label's text, empty when it is hidden.
QString Entra(TForm_Tela_Login& l, const QString& usuario, const QString& senha) {
  auto* u = l.findChild<QLineEdit*>("edtUsuario");
  auto* s = l.findChild<QLineEdit*>("edtSenha");
  u->clear();
  u->insert(usuario);
  s->clear();
  s->insert(senha);
  l.findChild<QPushButton*>("btnEntrar")->click();
  if (!l.isVisible()) return {};
  auto* erro = l.findChild<QLabel*>("lblErroLogin");
  return erro->isVisible() ? erro->text() : QString();
}

void EscolheEmpresa(TForm_Tela_Login& l, const QString& razao) {
  auto* lista = l.findChild<QListWidget*>("lstEmpresas");
  for (int i = 0; i < lista->count(); ++i)
    if (lista->item(i)->text().startsWith(razao)) lista->setCurrentRow(i);
  l.findChild<QPushButton*>("btnProximo")->click();
  Espera([&] { return Pagina(&l) == "tabLogin"; });
}

}  // namespace principaltest

using namespace principaltest;

class PrincipalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER(env);
    if (!qvtest::ChaveDesenvolvimentoDisponivel()) GTEST_SKIP() << "built without the development key (the beta update)";
    env_ = env;
    root_ = qvnettest::Scratch("qv_principal");
    // The two companies and their users take base_ and base_ + 1, the inactive user base_ + 2.
    base_ = 880000 + qvtest::uniqueNumber(3);
    PreparaDados();
    qv::os::InstallRoot::SetCaminho(root_);
    fs::create_directories(root_ / "Conf");
    // Cloud storage: a beta build newer than this one, and the shop's logo.
    s3_ = std::make_unique<qvfakes::FakeS3>((root_ / "s3").string(), "AKIDTESTE", "segredo-s3");
    const int portaS3 = s3_->start();
    const std::string controle = R"({"versao_beta_release":{"versao":"99.1.1.0","sha256":")" + Sha256Hex(kBeta) + "\"}}";
    Objeto("instaladores", "Quorvane/Controle_Versao_v2.json", controle);
    Objeto("instaladores", "Quorvane/Controle_Versao_v2.json.sig", qvtest::AssinaDesenvolvimento(controle));
    Objeto("instaladores", "Quorvane/Beta/Atualizacao_QuorvaneBeta.exe", kBeta);
    // The version file and the installer signed by the development key, which this development build
    // takes beside the maker's.
    Objeto("instaladores", "Quorvane/Beta/Atualizacao_QuorvaneBeta.exe.sig", qvtest::AssinaDesenvolvimento(kBeta));
    Objeto("arquivos", "11222333000181/Logo.png", kLogo);
    std::ofstream(root_ / "Conf" / "Servicos.ini") << "[Servidor]\nUrl=http://" << env_->host << ":" << env_->port
                                                     << "\nIp=127.0.0.2\nUsuario=" << env_->user
                                                     << "\nSenha=" << env_->password << "\n"
                                                     << "[S3]\nEndpoint=http://127.0.0.1:" << portaS3
                                                     << "\nAccessKey=AKIDTESTE\nSecretKey=segredo-s3"
                                                     << "\nBucketInstaladores=instaladores\nBucketArquivos=arquivos\n";
    qv::data::DataSet lista;
    TListaEmpresas::CriaCampos(lista);
    for (int i = 0; i < 2; ++i) {
      lista.Append();
      lista.FieldByName("CODIGO").SetValue(qv::data::Variant(std::int64_t{5 + i}));
      lista.FieldByName("EMPRESA").SetValue(qv::data::Variant(base_ + i));
      lista.FieldByName("FANTASIA").SetAsString(i ? "IGREJA E FRETES" : "LOJA SIMPLES");
      lista.FieldByName("RAZAO").SetAsString(i ? "IGREJA E FRETES SA" : "LOJA SIMPLES LTDA");
      lista.FieldByName("CNPJ").SetAsString(i ? "22.333.444/0001-05" : "11.222.333/0001-81");
      lista.FieldByName("REDE").SetValue(qv::data::Variant(std::int64_t{1}));
      lista.FieldByName("TENANTE").SetValue(qv::data::Variant(std::int64_t{1}));
      lista.Post();
    }
    lista.SaveToFile(TListaEmpresas::Arquivo());
  }
  void TearDown() override {
    if (!s3_) return;  // skipped
    s3_->stop();
    qv::core::SetConfiguracaoRede({});
    qv::os::InstallRoot::SetCaminho({});
    fs::remove_all(root_);
  }

  // The stand-in keeps each object in one file named after its encoded key.
  void Objeto(const std::string& bucket, const std::string& chave, const std::string& conteudo) {
    const fs::path p = root_ / "s3" / bucket / qvfakes::awsUriEncode(chave, false);
    fs::create_directories(p.parent_path());
    std::ofstream(p.string() + ".meta") << R"({"content-type":"binary/octet-stream","acl":"private"})";
    std::ofstream(p, std::ios::binary) << conteudo;
  }

  static constexpr const char* kBeta = "instalador beta";
  static constexpr const char* kLogo = "\x89PNG logo da loja";

  // Two companies: a plain shop, and a church that is also a carrier; a user in each, and an
  // inactive one in the shop.
  void PreparaDados() {
    qvnettest::ConexaoTeste con(*env_, "qv_principal_dados");
    const std::string a = std::to_string(base_), b = std::to_string(base_ + 1);
    auto& dao = *con.dao;
    auto sql = [&](const std::string& s) {
      if (!qvnettest::EscreveReferencia(s)) dao.SQLOpenExecute(s, true, nullptr, "Teste");
    };
    sql("INSERT INTO auxiliares.tributacaopiscofins (tri_cd_tributacaopiscofins, tri_vl_tributacaopis, "
        "tri_vl_tributacaocofins, tri_ds_tributacao) VALUES (" + a + ", 1.65, 7.6, 'NAO CUMULATIVO') "
        "ON CONFLICT DO NOTHING");
    // The users of the test's companies as the schema owner: the session is the development
    // company's, which reaches no other company's users.
    auto dono = [&](const std::string& s) { qvtest::ownerSql(*env_, s); };
    dono("DELETE FROM public.usuario WHERE usu_cd_empresa IN (" + a + ", " + b + ")");
    sql("DELETE FROM public.empresa WHERE emp_cd_empresa IN (" + a + ", " + b + ")");
    sql("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_ds_fantasia, emp_ds_cnpj, emp_cd_rede, "
        "emp_cd_tipoimposto, emp_fl_retaguarda, emp_fl_transportadora, emp_fl_igreja, emp_cd_grupo_tenante) VALUES "
        "(" + a + ", 'LOJA SIMPLES LTDA', 'LOJA SIMPLES', '11.222.333/0001-81', 1, " + a + ", 'N', 'N', 'N', 1), "
        "(" + b + ", 'IGREJA E FRETES SA', 'IGREJA E FRETES', '22.333.444/0001-05', 1, " + a + ", 'N', 'S', 'S', 1)");
    sql("UPDATE public.empresa SET emp_ds_logo_s3 = ' 11222333000181/Logo.png ' WHERE emp_cd_empresa = " + a);
    dono("INSERT INTO public.usuario (usu_cd_usuario, usu_ds_nome, usu_ds_login, usu_cd_empresa, usu_fl_status, "
        "usu_fl_excluido) VALUES (" + a + ", 'ANA LOJISTA', 'ANA', " + a + ", 'S', 'N'), "
        "(" + std::to_string(base_ + 2) + ", 'BRUNO PARADO', 'BRUNO', " + a + ", 'N', 'N'), "
        "(" + b + ", 'PASTOR CARLOS', 'CARLOS', " + b + ", 'S', 'N')");
    // The users' passwords, as their administrator would give them.
    qvtest::definePassword(*env_, base_, "ANA", "SENHA1");
    qvtest::definePassword(*env_, base_, "BRUNO", "SENHA2");
    qvtest::definePassword(*env_, base_ + 1, "CARLOS", "SENHA3");
    // ANA holds every grant; CARLOS none.
    // Written as the owner: the session is the development company's, and a company's users' grants
    // are that company's own.
    dono("DELETE FROM sistema_permissao WHERE spe_cd_usuario IN (" + a + ", " + b + ")");
    // The catalogue the rooms give.
    qv::datamodel::RegistraMapeamento();
    qv::app::RegistraJanelasPrograma();
    std::string todas;
    for (const auto& p : qv::app::CatalogoPermissao())
      todas += (todas.empty() ? "" : ", ") + std::string("(nextval('public.sistema_permissao_spe_cd_permissao_seq'), ") +
               a + ", " + std::to_string(p.CodigoForm) + ", " + std::to_string(p.CodigoAcao) + ", 1)";
    dono("INSERT INTO sistema_permissao (spe_cd_permissao, spe_cd_usuario, spe_cd_modulo, spe_cd_rotina, "
         "spe_fl_permissao) VALUES " + todas);
    qv::datamodel::RegistraMapeamento();
  }

  int Executa(std::function<int()> aposAbertura) {
    OpcoesEntrada o;
    o.pastaTrava = root_ / "trava";
    o.aposAbertura = std::move(aposAbertura);
    return ExecutaEntrada(o);
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvfakes::FakeS3> s3_;
  fs::path root_;
  std::int64_t base_ = 0;
};

TEST_F(PrincipalTest, StartLoginMainWindowChangeOfUserAndClose) {
  qv::ui::ScopedFakeUi ui;
  bool chegou = false;
  const int codigo = Executa([&] {
    chegou = true;
    qv::core::gui::InstalaServicosGui();
    qv::reports::RegistraRelatorios();
    // Windows a build may lack while their rooms still give their buttons.
    for (const char* janela : {"TForm_Cadastro_Pessoa", "TForm_Consolidacao_Cartao", "TForm_Consolidacao_Bancaria"})
      qv::core::gui::TRegistroJanelas::Remove(janela);

    // Closing the start-up login ends the program.
    {
      TForm_Principal cancelado;
      AoAbrirLogin([](TForm_Tela_Login& l) { l.close(); });
      EXPECT_FALSE(cancelado.Inicia());
      EXPECT_TRUE(cancelado.EncerraAplicacao());
    }

    TForm_Principal p;
    QStringList erros;
    AoAbrirLogin([&](TForm_Tela_Login& l) {
      EXPECT_EQ(Pagina(&l), "tabEmpresa") << "two companies: the choice is shown";
      EscolheEmpresa(l, "LOJA SIMPLES LTDA");
      erros << Entra(l, "ANA", "ERRADA") << Entra(l, "NINGUEM", "SENHA1") << Entra(l, "BRUNO", "SENHA2")
            << Entra(l, "ANA", "   ");
      EXPECT_TRUE(l.findChild<QLineEdit*>("edtUsuario")->text().isEmpty()) << "a failed login empties the boxes";
      // Lower-case typing becomes upper case, as the stored passwords are.
      erros << Entra(l, " ana ", "senha1");
    });
    EXPECT_TRUE(p.Inicia());
    EXPECT_EQ(erros, (QStringList{"Sua conta ou senha está incorreta.", "Sua conta ou senha está incorreta.",
                                  "Usuário não está mais ativo!", "Usuário ou Senha Inválida", ""}));
    auto* s = TSistema::Instancia();
    EXPECT_EQ(s->IDEmpresa(), base_);
    EXPECT_EQ(s->IDUsuario(), base_);
    EXPECT_EQ(s->IDmaquina(), 5);
    EXPECT_EQ(s->EmpresaNome(), "LOJA SIMPLES");
    EXPECT_DOUBLE_EQ(s->AliquotaCofins(), 7.6);
    EXPECT_EQ(p.PainelStatus(0)->text(), "Usuário: ANA LOJISTA");
    EXPECT_EQ(p.PainelStatus(1)->text(), "Empresa: LOJA SIMPLES LTDA - 11.222.333/0001-81");
    EXPECT_TRUE(p.PainelStatus(2)->text().startsWith("Versão: "));
    EXPECT_EQ(qv::text::LeArquivo(root_ / "Imagens" / "Logo.png").value_or(""), kLogo)
        << "the company's logo is fetched";

    p.showMaximized();
    Espera([&] { return p.isVisible(); }, 2000);
    QApplication::processEvents();
    auto* ribbon = p.ribbon();
    auto visivel = [&](const char* aba) { return ribbon->isTabVisible(ribbon->indexOf(p.tab(aba))); };
    EXPECT_EQ(ribbon->currentWidget()->objectName(), "tabCadastro");
    // A shop that is neither back office nor carrier nor church.
    EXPECT_FALSE(visivel("tabIgreja"));
    EXPECT_TRUE(visivel("tabRelatorio"));
    EXPECT_FALSE(p.BotaoDaJanela("TForm_Cadastro_Veiculo")->isHidden());
    EXPECT_FALSE(p.BotaoDaJanela("TForm_Cadastro_TipoVeiculo")->isHidden());
    EXPECT_TRUE(p.BotaoDaJanela("TForm_Cadastro_Pneu")->isHidden());
    EXPECT_TRUE(p.BotaoDaJanela("TForm_Cadastro_Pedido")->isHidden());
    EXPECT_FALSE(p.BotaoDaJanela("TForm_Movimento_Pedido_Compra")->isHidden()) << "category 0 stays";
    EXPECT_TRUE(p.BotaoDaJanela("TForm_Cadastro_Controle_Viagens")->parentWidget()->isHidden())
        << "the group Movimento holds carrier buttons only";
    // Windows not in this build: shown disabled with a tooltip.
    auto* pessoas = p.BotaoDaJanela("TForm_Cadastro_Pessoa");
    EXPECT_FALSE(pessoas->isEnabled());
    EXPECT_FALSE(pessoas->toolTip().isEmpty());
    EXPECT_TRUE(p.Botao("rbbtnTrocarUsuario")->isEnabled());
    EXPECT_TRUE(p.Botao("btn_arPrint")->isEnabled()) << "the report dialogs are registered: reports can be shown";
    int consolidacao = 0;
    for (auto* b : p.tab("tabFinanceiro")->findChildren<QToolButton*>())
      if (b->text() == "Consolidação") {
        ++consolidacao;
        EXPECT_FALSE(b->isEnabled()) << "both of its items are windows this build lacks";
      }
    EXPECT_EQ(consolidacao, 1);
    EXPECT_NE(p.findChild<QToolButton*>("dxBarApplicationMenu"), nullptr);

    // A newer beta is published: its button is offered and opens the dialog at the top right.
    auto* atualizacao = p.Botao("dxBarAtualizacao");
    EXPECT_TRUE(atualizacao->isVisibleTo(&p));
    EXPECT_TRUE(atualizacao->isEnabled());
    atualizacao->click();
    TForm_Atualizacao* dialogo = p.Atualizacao();
    if (!dialogo) {
      ADD_FAILURE() << "no update dialog";
      return 1;
    }
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_EQ(dialogo->parentWidget(), &p);
    EXPECT_EQ(dialogo->pos(), QPoint(p.width() - dialogo->width(), 53));
    EXPECT_EQ(dialogo->findChild<QLabel*>("lblVersaoUltima")->text(), "99110");
    atualizacao->click();
    EXPECT_FALSE(dialogo->isVisible());
    atualizacao->click();
    EXPECT_EQ(p.Atualizacao(), dialogo) << "made once";
    std::vector<fs::path> abertos;
    bool encerrou = false;
    dialogo->Abre = [&](const fs::path& f) { abertos.push_back(f); return true; };
    dialogo->Encerra = [&] { encerrou = true; };
    auto* btnAtualizar = dialogo->findChild<QPushButton*>("btnAtualizar");
    btnAtualizar->click();
    dialogo->AguardaDownload();
    Espera([&] { return btnAtualizar->text() == "Instalar Atualização"; }, 5000);
    btnAtualizar->click();
    EXPECT_EQ(abertos, std::vector<fs::path>{root_ / "Atualizacao" / "Atualizacao_QuorvaneBeta.exe"});
    EXPECT_TRUE(encerrou);
    atualizacao->click();
    EXPECT_FALSE(dialogo->isVisible());

    // The report hub: docked in the base panel while "Relatório" is active, hidden on another tab.
    EXPECT_EQ(p.Relatorios(), nullptr);
    ribbon->setCurrentWidget(p.tab("tabRelatorio"));
    auto* hub = p.Relatorios();
    if (!hub) {
      ADD_FAILURE() << "no report hub";
      return 1;
    }
    EXPECT_EQ(hub, qv::reports::TForm_Base_Relatorio::Instancia());
    EXPECT_EQ(hub->parentWidget()->objectName(), "pnlBase");
    EXPECT_TRUE(hub->isVisible());
    EXPECT_FALSE(hub->findChild<QWidget*>("grpIgreja")->isVisibleTo(hub)) << "a shop is not a church";
    ribbon->setCurrentWidget(p.tab("tabFinanceiro"));
    EXPECT_FALSE(hub->isVisible());
    ribbon->setCurrentWidget(p.tab("tabRelatorio"));
    EXPECT_EQ(p.Relatorios(), hub) << "one hub";
    EXPECT_TRUE(hub->isVisible());
    EXPECT_EQ(p.findChildren<qv::reports::TForm_Base_Relatorio*>().size(), 1);
    QPointer<QWidget> relatorio = new QLabel(QStringLiteral("relatório"));
    hub->PrintReport("Relação de Clientes", relatorio);
    ribbon->setCurrentWidget(p.tab("tabCadastro"));

    // A change of user closes the leaving user's windows first; one that keeps its work keeps the user.
    {
      struct Guarda : QWidget {
        bool guarda = true;
        void closeEvent(QCloseEvent* e) override { guarda ? e->ignore() : e->accept(); }
      };
      QPointer<QWidget> livre = new QLabel(QStringLiteral("livre"));
      livre->setAttribute(Qt::WA_DeleteOnClose);
      livre->show();
      Guarda guarda;
      guarda.show();
      // A login that opens all the same is closed, and told.
      bool pediu = false;
      QTimer fecha;
      fecha.setInterval(50);
      QObject::connect(&fecha, &QTimer::timeout, [&pediu] {
        if (TForm_Tela_Login* l = TelaLogin()) {
          pediu = true;
          l->close();
        }
      });
      fecha.start();
      p.Botao("rbbtnTrocarUsuario")->click();
      fecha.stop();
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_FALSE(pediu) << "a window kept its work: no login";
      EXPECT_TRUE(guarda.isVisible());
      EXPECT_TRUE(livre.isNull() || !livre->isVisible()) << "the others are closed";
      EXPECT_TRUE(p.Logado());
      guarda.guarda = false;
    }

    // Change of user to the other company: a church that is a carrier.
    AoAbrirLogin([&](TForm_Tela_Login& l) {
      EXPECT_TRUE(l.TrocaUsuario);
      EscolheEmpresa(l, "IGREJA E FRETES SA");
      EXPECT_EQ(TSistema::Instancia()->IDEmpresa(), base_ + 1);
      EXPECT_EQ(Entra(l, "CARLOS", "SENHA3"), "");
    });
    p.Botao("rbbtnTrocarUsuario")->click();
    EXPECT_EQ(s->IDEmpresa(), base_ + 1);
    EXPECT_EQ(p.PainelStatus(0)->text(), "Usuário: PASTOR CARLOS");
    EXPECT_EQ(p.PainelStatus(1)->text(), "Empresa: IGREJA E FRETES SA - 22.333.444/0001-05");
    EXPECT_TRUE(visivel("tabIgreja"));
    EXPECT_FALSE(p.BotaoDaJanela("TForm_Cadastro_Pneu")->isHidden());
    EXPECT_FALSE(p.BotaoDaJanela("TForm_Cadastro_Controle_Viagens")->parentWidget()->isHidden());
    EXPECT_TRUE(relatorio.isNull()) << "a change of user clears the report shown";
    ribbon->setCurrentWidget(p.tab("tabRelatorio"));
    EXPECT_TRUE(hub->findChild<QWidget*>("grpIgreja")->isVisibleTo(hub)) << "a church sees its reports";
    ribbon->setCurrentWidget(p.tab("tabCadastro"));

    // A cancelled change, after choosing another company and a failed try: nothing changes.
    AoAbrirLogin([&](TForm_Tela_Login& l) {
      EscolheEmpresa(l, "LOJA SIMPLES LTDA");
      EXPECT_EQ(Entra(l, "ANA", "ERRADA"), "Sua conta ou senha está incorreta.");
      l.close();
    });
    p.Botao("rbbtnTrocarUsuario")->click();
    EXPECT_FALSE(p.EncerraAplicacao());
    EXPECT_TRUE(p.Logado());
    EXPECT_EQ(s->IDEmpresa(), base_ + 1);
    EXPECT_EQ(s->IDUsuario(), base_ + 1);
    EXPECT_EQ(p.PainelStatus(0)->text(), "Usuário: PASTOR CARLOS");
    EXPECT_TRUE(visivel("tabIgreja"));

    // The close questions.
    // Two Sintegra runs: the question warns until both ended, not only the first.
    using TArquivoFiscal = TSistema::TArquivoFiscal;
    ui->clear();
    s->GeracaoIniciada(TArquivoFiscal::Sintegra);
    s->GeracaoIniciada(TArquivoFiscal::Sintegra);
    ui->answer(true);
    ui->answer(false);
    EXPECT_FALSE(p.close()) << "No to the second question keeps the window";
    s->GeracaoTerminada(TArquivoFiscal::Sintegra);
    ui->answer(false);
    EXPECT_FALSE(p.close()) << "No to the first question keeps the window while one still runs";
    s->GeracaoTerminada(TArquivoFiscal::Sintegra);
    s->GeracaoTerminada(TArquivoFiscal::Sintegra);
    EXPECT_EQ(s->Geracoes(TArquivoFiscal::Sintegra), 0) << "never below none";
    ui->answer(true);
    EXPECT_TRUE(p.close());
    QStringList textos;
    for (const auto& b : ui->boxes()) textos << b.text;
    EXPECT_EQ(textos, (QStringList{"Existe um arquivo fiscal sendo gerado.\rDeseja realmente fechar?",
                                   "Deseja realmente fechar?",
                                   "Existe um arquivo fiscal sendo gerado.\rDeseja realmente fechar?",
                                   "Deseja realmente fechar?"}));
    return 0;
  });
  EXPECT_EQ(codigo, 0);
  EXPECT_TRUE(chegou) << (ui->lastBox() ? ui->lastBox()->text.toStdString() : std::string());
}

// The program's own start-up path (what main runs): the permission check it installs lets the
// user with the grant open Api Keys and a report of the hub, and refuses the user without it both.
TEST_F(PrincipalTest, ProgramStartUpInstallsThePermissionCheck) {
  qv::ui::ScopedFakeUi ui;
  RegistraJanelasIntegracao();
  qv::reports::RegistraRelatorios();
  auto principal = [] {
    for (auto* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<TForm_Principal*>(w); p && p->isVisible()) return p;
    return static_cast<TForm_Principal*>(nullptr);
  };
  auto apiKeys = [] {
    for (auto* w : QApplication::allWidgets())
      if (w->objectName() == "Form_Cadastro_API_Key" && w->isVisible()) return w;
    return static_cast<QWidget*>(nullptr);
  };
  bool abriu = false, recusou = false, relatorios = false, abriuRelatorio = false, recusouRelatorio = false;
  QStringList avisos;
  // The hub's entry pressed on the "Relatório" tab; the entry's button.
  auto abreRelatorio = [](TForm_Principal& p, const char* entrada) -> QPushButton* {
    p.ribbon()->setCurrentWidget(p.tab("tabRelatorio"));
    auto* hub = p.Relatorios();
    auto* b = hub ? hub->findChild<QPushButton*>(QString::fromLatin1(entrada)) : nullptr;
    if (b && QString::fromLatin1(entrada) == QLatin1String("nbiForm_Rel_CTeOS")) b->click();
    return b;
  };
  auto dialogoCteOs = [](TForm_Principal& p) -> QWidget* {
    auto* hub = p.Relatorios();
    auto* d = hub ? hub->findChild<QWidget*>(QStringLiteral("Form_Rel_CTeOS")) : nullptr;
    return d && d->isVisible() ? d : nullptr;
  };
  std::function<void()> naPrincipal;
  int esperas = 0;
  naPrincipal = [&] {
    // Asked again until the main window is up: waiting here would block the login still closing.
    TForm_Principal* p = principal();
    if (!p) {
      if (++esperas < 300) QTimer::singleShot(50, naPrincipal);
      else QApplication::quit();
      return;
    }
    p->BotaoDaJanela("TForm_Cadastro_API_Key")->click();
    Espera([&] { return apiKeys() != nullptr; }, 5000);
    abriu = apiKeys() != nullptr;
    if (abriu) apiKeys()->close();
    // The reports the web API renders: on in the hub, and one opens for the user with the grants.
    relatorios = true;
    for (const char* entrada :
         {"nbiForm_Rel_RelacaoCliente", "nbiForm_Rel_RelacaoAniversariante", "nbiForm_Rel_CreditoCliente",
          "nbiForm_Cliente_nao_retornaram", "nbiForm_Rel_RelacaoCarteirasDigitais",
          "nbiForm_Rel_Devolucoes_Por_Vendedor", "nbiForm_Pedidos_Ultimos_3_Meses", "nbiForm_Rel_Ultimas_Compras",
          "nbiForm_Rel_SatCfe", "nbiForm_Rel_CTeOS"}) {
      auto* b = abreRelatorio(*p, entrada);
      relatorios = relatorios && b && b->isEnabled();
    }
    if (QWidget* d = dialogoCteOs(*p)) {
      abriuRelatorio = true;
      d->findChild<QPushButton*>(QStringLiteral("cxButton1"))->click();
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    AoAbrirLogin([&](TForm_Tela_Login& l) {
      EscolheEmpresa(l, "IGREJA E FRETES SA");
      EXPECT_EQ(Entra(l, "CARLOS", "SENHA3"), "");
    });
    p->Botao("rbbtnTrocarUsuario")->click();
    ui->clear();
    p->BotaoDaJanela("TForm_Cadastro_API_Key")->click();
    QApplication::processEvents();
    recusou = apiKeys() == nullptr;
    for (const auto& b : ui->boxes()) avisos << b.text;
    ui->clear();
    abreRelatorio(*p, "nbiForm_Rel_CTeOS");
    recusouRelatorio = dialogoCteOs(*p) == nullptr && !ui->boxes().empty();
    ui->answer(true);
    p->close();
  };
  // What main runs once the opening is done, the login answered when it comes up.
  EXPECT_EQ(Executa([&] {
              AoAbrirLogin([&](TForm_Tela_Login& l) {
                EscolheEmpresa(l, "LOJA SIMPLES LTDA");
                EXPECT_EQ(Entra(l, "ANA", "SENHA1"), "");
                QTimer::singleShot(0, naPrincipal);
              });
              return ExecutaPrincipal();
            }),
            0);
  EXPECT_TRUE(abriu) << "the administrator opens Api Keys";
  EXPECT_TRUE(recusou) << "a user without the grant is refused";
  EXPECT_TRUE(relatorios) << "the ten reports of the web API are on in the hub";
  EXPECT_TRUE(abriuRelatorio) << "the administrator opens the CT-e OS report";
  EXPECT_TRUE(recusouRelatorio) << "a user without the grant is refused the report";
  EXPECT_EQ(avisos, QStringList{"Este Usuário não tem permissão para Consultar!"});
  EXPECT_EQ(qv::core::gui::Permissao(), nullptr) << "the check goes with the main window";
}

// The main window after a login with the program's windows registered, as the program starts it: every
// register of the Cadastro tab that has a window is offered enabled. It is drawn at the size a user
// gets on a screen that cannot hold it maximised (the window's own size); the README's picture is
// this file.
TEST_F(PrincipalTest, TheMainWindowAfterALoginOffersTheRegistersOfTheProgram) {
  qv::ui::ScopedFakeUi ui;
  const int codigo = Executa([&]() -> int {
    qv::core::gui::InstalaServicosGui();
    qv::app::RegistraJanelasPrograma();
    TForm_Principal p;
    AoAbrirLogin([&](TForm_Tela_Login& l) {
      EscolheEmpresa(l, "LOJA SIMPLES LTDA");
      EXPECT_EQ(Entra(l, "ANA", "SENHA1"), "");
    });
    EXPECT_TRUE(p.Inicia());
    p.showNormal();
    p.resize(1141, 641);
    QApplication::processEvents();
    EXPECT_EQ(p.ribbon()->currentWidget()->objectName(), "tabCadastro");
    for (const char* janela : {"TForm_Cadastro_Pessoa", "TForm_Cadastro_Produto", "TForm_Cadastro_Servico",
                               "TForm_Cadastro_Grupo", "TForm_Cadastro_LocalEstoque", "TForm_Cadastro_Prazo",
                               "TForm_Cadastro_Conta", "TForm_Cadastro_CentroCusto", "TForm_Cadastro_PlanoConta",
                               "TForm_Cadastro_Cfop", "TForm_Cadastro_Banco", "TForm_Cadastro_VeiculoDespesa",
                               "TForm_Cadastro_Abastecimento", "TForm_Cadastro_TrocaOleo", "TForm_Cadastro_Multa",
                               "TForm_Cadastro_Pedagio"}) {
      QToolButton* b = p.BotaoDaJanela(janela);
      EXPECT_TRUE(b && b->isEnabled()) << janela;
    }
    const QString tela = QStringLiteral(QV_PASTA_BUILD "/principal-apos-login.png");
    EXPECT_TRUE(p.grab().save(tela)) << tela.toStdString();
    ui->answer(true);
    p.close();
    return 0;
  });
  EXPECT_EQ(codigo, 0);
}

// The auxiliary tables the program's start caches (app's own catalogue, read before any room's
// window) are read on app's floor, so none of them may be a class some room registered as its own:
// with every room's classes registered as the program registers them, the registry lets app read
// each one (a room that took one, as finance once took the banks' list, is refused here).
TEST(TabelasAuxiliaresTest, TheStartsAuxiliaryTablesAreNoRoomsClasses) {
  qv::datamodel::RegistraMapeamento();
  qv::app::RegistraJanelasPrograma();
  const std::string arquivo = "app/abertura/CacheAuxiliares.cpp";
  const std::string andar = qv::core::andares::AndarDoArquivo(arquivo);
  ASSERT_EQ(andar, "app");
  for (const auto& t : qv::app::CatalogoAuxiliares())
    EXPECT_NO_THROW(qv::core::TRegistroClasses::ConfereAndar(t.Classe, arquivo, andar))
        << t.Classe << " (" << qv::core::TRegistroClasses::AndarDaClasse(t.Classe) << ")";
}

namespace {

// The refusal an upper room's class meets in the program a user runs, or empty when `uso` ran.
std::string RecusaNoPrograma(const std::function<void()>& uso) {
  try {
    uso();
  } catch (const qv::core::AppError& e) {
    return e.Mensagem() + " | " + e.Detalhe();
  }
  return {};
}

}  // namespace

// The program's own start (PreparaPrograma, as main runs it) leaves the record registry refusing:
// a mention of the fleet's vehicle planted in a file of the fiscal room (below fleet) is refused
// whichever way it reaches the registry, with the program's rooms registered as the program registers
// them; the fleet's own file and a lower room's class still pass.
TEST(RegistroDoProgramaTest, APlantedUpperRoomClassIsRefusedInTheProgramsOwnMode) {
  using qv::core::TClasseBase;
  using qv::core::TRegistroClasses;
  qv::datamodel::RegistraMapeamento();
  // A run that logged such uses before: the program's start must not keep it.
  qv::core::andares::DefineModo(qv::core::andares::Modo::Registra);
  qv::app::PreparaPrograma();
  ASSERT_EQ(TRegistroClasses::AndarDaClasse("TVeiculo"), "fleet");
  const char* plantada = "fiscal/nfe/janelas/MencaoPlantada.cpp";
  const std::string veiculo = "TVeiculo";
  const struct {
    const char* tipo;
    std::function<void()> uso;
  } usos[] = {
      {"a plain record", [&] { TClasseBase r(veiculo, qv::core::andares::OndeChamada{plantada}); }},
      {"the registry's object", [&] { TRegistroClasses::Cria(veiculo, {plantada}); }},
      {"rows read as records", [&] { TRegistroClasses::CriaOuGenericaPara(veiculo, plantada, "fiscal"); }},
      {"asked whether it is registered", [&] { TRegistroClasses::Registrada(veiculo, {plantada}); }},
      {"taken over by the lower room",
       [&] { TRegistroClasses::RegistraComoDe(plantada, veiculo, [] { return std::make_unique<TClasseBase>("TVeiculo"); }); }},
  };
  for (const auto& u : usos) {
    const std::string r = RecusaNoPrograma(u.uso);
    EXPECT_NE(r.find("Classe de um andar acima"), std::string::npos) << u.tipo << ": " << r;
    EXPECT_NE(r.find("TVeiculo é da sala do andar fleet"), std::string::npos) << u.tipo << ": " << r;
    EXPECT_NE(r.find("MencaoPlantada.cpp (andar fiscal)"), std::string::npos) << u.tipo << ": " << r;
  }
  EXPECT_EQ(TRegistroClasses::AndarDaClasse("TVeiculo"), "fleet") << "the refused take-over left the class where it was";
  EXPECT_EQ(RecusaNoPrograma([] { TRegistroClasses::Cria("TVeiculo", {"fleet/records/MencaoPlantada.cpp"}); }), "");
  EXPECT_EQ(RecusaNoPrograma([&] { TRegistroClasses::Cria("TPessoa", {plantada}); }), "");
  EXPECT_NE(RecusaNoPrograma([&] { TRegistroClasses::CriaOuGenericaPara("TVeiculoQueNaoExiste", plantada, "fiscal"); })
                .find("Classe não registrada"),
            std::string::npos);
}

namespace qv::teste {

// A role a lower room declares and asks for, and no room installs: a room that forgot its install.
// Its class is mapped, so a plain record would read rows and pass unseen.
struct PapelPlantadoSemSala {
  static constexpr const char* kClasse = "TPessoa";
};

}  // namespace qv::teste

// With the program's rooms registered as the program registers them, every role the code asks for or
// installs (each declares itself at start, so none is listed here) has its room's class installed, but
// the reference rows that are plain records by their own word; the role planted above, which no room
// installs, is the one the sweep finds, and asking for it is refused by its name, not answered with a
// plain record.
TEST(RegistroDoProgramaTest, EveryDeclaredRoleIsInstalledAndAPlantedOneIsRefusedByName) {
  using qv::core::TClasseDeCima;
  qv::datamodel::RegistraMapeamento();
  qv::app::PreparaPrograma();
  std::vector<std::string> faltam;
  for (const auto& p : qv::core::papeis::NaoInstalados()) faltam.push_back(p.nome + " (" + p.classe + ")");
  EXPECT_EQ(faltam, std::vector<std::string>{"qv::teste::PapelPlantadoSemSala (TPessoa)"});
  // The list holds the roles the sources declare: one written in the tree that the program neither asks
  // for nor installs would escape the sweep above.
  std::set<std::string> declarados;
  for (const auto& p : qv::core::papeis::Declarados())
    declarados.insert(p.nome.substr(p.nome.rfind(':') == std::string::npos ? 0 : p.nome.rfind(':') + 1));
  const std::regex papel(R"(struct\s+(\w+)\s*\{\s*static\s+constexpr\s+const\s+char\s*\*\s*kClasse\b)");
  const std::filesystem::path raiz = std::filesystem::path(QV_LEIA_ME).parent_path();
  int escritos = 0;
  for (auto it = std::filesystem::recursive_directory_iterator(raiz); it != decltype(it)(); ++it) {
    const std::string nome = it->path().filename().string();
    if (it->is_directory() && (nome.starts_with(".") || nome.starts_with("build"))) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->path().extension() != ".h" && it->path().extension() != ".cpp") continue;
    std::ifstream in(it->path());
    const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (texto.find("kClasse") == std::string::npos) continue;
    for (std::sregex_iterator m(texto.begin(), texto.end(), papel), fim; m != fim; ++m, ++escritos)
      EXPECT_TRUE(declarados.count((*m)[1].str()))
          << (*m)[1].str() << " (" << std::filesystem::relative(it->path(), raiz).string()
          << ") is a role nobody in the program asks for or installs";
  }
  EXPECT_GE(escritos, 20) << "the scan found the roles written in " << raiz.string();

  const std::string r = RecusaNoPrograma([] { TClasseDeCima<qv::teste::PapelPlantadoSemSala>::Cria(); });
  EXPECT_NE(r.find("Papel não instalado"), std::string::npos) << r;
  EXPECT_NE(r.find("qv::teste::PapelPlantadoSemSala (classe TPessoa)"), std::string::npos) << r;
  // A run that logs such uses instead of stopping at the first gets the plain record, as for a class.
  qv::core::andares::DefineModo(qv::core::andares::Modo::Registra);
  EXPECT_EQ(RecusaNoPrograma([] { TClasseDeCima<qv::teste::PapelPlantadoSemSala>::Cria(); }), "");
  qv::core::andares::DefineModo(qv::core::andares::Modo::Recusa);
  // An installed role gives its room's class; the banks' reference rows their plain record.
  const auto veiculo = TClasseDeCima<qv::app::PapelVeiculo>::Cria();
  EXPECT_NE(typeid(*veiculo), typeid(qv::core::TClasseBase));
  EXPECT_EQ(RecusaNoPrograma([] { TClasseDeCima<qv::app::PapelBanco>::Cria(); }), "");
}

// The program's start, a login and every window the ribbon opens, with the registry as the program
// sets it: no window meets a refusal of an upper room's class or of a name nobody registered (a
// refusal while a window opens is shown as its message, so the messages are what is read).
TEST_F(PrincipalTest, TheProgramsStartAndEveryRibbonWindowMeetNoRefusalOfTheFloors) {
  qv::ui::ScopedFakeUi ui;
  QStringList recusas;
  int abertas = 0;
  const int codigo = Executa([&]() -> int {
    qv::core::gui::InstalaServicosGui();
    qv::app::PreparaPrograma();
    TForm_Principal p;
    AoAbrirLogin([&](TForm_Tela_Login& l) {
      EscolheEmpresa(l, "IGREJA E FRETES SA");
      EXPECT_EQ(Entra(l, "CARLOS", "SENHA3"), "");
    });
    EXPECT_TRUE(p.Inicia());
    QApplication::processEvents();
    // The sweep is of the registry, not of the rights: every window opens.
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    QPointer<QWidget> emTeste;
    QTimer fechaModais;
    fechaModais.setInterval(50);
    QObject::connect(&fechaModais, &QTimer::timeout, [&] {
      if (QWidget* m = QApplication::activeModalWidget(); m && m != emTeste) m->close();
    });
    fechaModais.start();
    std::set<std::string> vistas;
    for (const auto& c : qv::app::ComandosPrincipal()) {
      if (c.acao != TAcaoComando::AbreJanela && c.acao != TAcaoComando::AbreJanelaModalLivre) continue;
      if (!qv::core::gui::TRegistroJanelas::Registrada(c.janela) || !vistas.insert(c.janela).second) continue;
      const std::size_t antes = ui->boxes().size();
      emTeste = qvtest::AbreComoORibbon(c);
      QApplication::processEvents();
      if (emTeste) ++abertas;
      ui->defaultAnswer = true;
      if (emTeste) emTeste->close();
      QApplication::processEvents();
      ui->defaultAnswer = false;
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      for (std::size_t i = antes; i < ui->boxes().size(); ++i)
        if (const QString& t = ui->boxes()[i].text;
            t.contains(QStringLiteral("andar acima")) || t.contains(QStringLiteral("não registrada")))
          recusas << QString::fromLatin1(c.janela) + ": " + t;
    }
    fechaModais.stop();
    qv::core::gui::API::FechaAllForms();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui->answer(true);
    p.close();
    return 0;
  });
  EXPECT_EQ(codigo, 0);
  EXPECT_GT(abertas, 100);
  EXPECT_TRUE(recusas.isEmpty()) << recusas.join('\n').toStdString();
}
