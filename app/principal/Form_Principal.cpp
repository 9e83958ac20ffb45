#include "app/principal/Form_Principal.h"

#include "app/configuracao/ContaEmailEmpresa.h"
#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/login/ControleLogin.h"
#include "app/login/Form_Tela_Login.h"
#include "app/permissao/CarregadorSessao.h"
#include "app/permissao/Permissao.h"
#include "app/principal/ComandosPrincipal.h"
#include "app/principal/Form_Atualizacao.h"
#include "app/principal/Form_PoliticasUso.h"
#include "app/principal/LogoEmpresa.h"
#include "app/principal/MenuAplicacao.h"
#include "app/principal/PainelEmpresa.h"
#include "app/sessao/Sistema.h"
#include "core/base/Log.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/DAOConexao.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/UiService.h"
#include "reports/hub/Form_Base_Relatorio.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace qv::app {

namespace principal_detail {

QString Q(const char* t) { return QString::fromUtf8(t); }

QString NomeBotao(const TComandoPrincipal& c) {
  if (c.nome) return Q(c.nome);
  return QStringLiteral("btn") + Q(c.janela).mid(1);  // "TForm_Cadastro_Pessoa" -> "btnForm_Cadastro_Pessoa"
}

std::string CampoEmpresa(const char* nome) {
  auto* dao = qv::core::TDAOConexao::Instancia();
  return dao ? dao->CampoEmpresa(nome) : std::string();
}

// Whether the command can run in this build: its window is registered (or it needs none).
bool Disponivel(const TComandoPrincipal& c) {
  switch (c.acao) {
    case TAcaoComando::TrocaUsuario:
    case TAcaoComando::PoliticaUso:
      return true;
    case TAcaoComando::AbreJanela:
    case TAcaoComando::AbreJanelaModalLivre:
      return qv::core::gui::TRegistroJanelas::Registrada(c.janela);
    case TAcaoComando::AcaoRelatorio:  // nothing to act on while no report can be shown
      return qv::reports::TForm_Base_Relatorio::AlgumRelatorioDisponivel();
    case TAcaoComando::PrestacaoDesacordo:  // the CT-e engine's event, when the program installed it
      return static_cast<bool>(AcaoPrestacaoDesacordo());
  }
  return false;
}

const QString kIndisponivel = QString::fromUtf8(qv::core::gui::TRegistroJanelas::kIndisponivel);

// The logged-in user's grants answer every window's permission question.
class PermissaoSessao : public qv::core::gui::IPermissao {
 public:
  bool VerificaPermissao(std::string_view pNomeForm, std::string_view pNomeAcao, bool pExibeMensagem) override {
    return TPermissao::VerificaPermissao(pNomeForm, pNomeAcao, pExibeMensagem);
  }
};

}  // namespace principal_detail

TForm_Principal::TForm_Principal(QWidget* parent) : qv::ui::RibbonWindow(parent) {
  setObjectName(QStringLiteral("Form_Principal"));
  setWindowTitle(QStringLiteral("Quorvane"));
  resize(1141, 641);
  MontaRibbon();
  auto* barra = new QStatusBar(this);
  barra->setObjectName(QStringLiteral("dxRibbonStatusBar1"));
  const char* textos[] = {"Usuário:", "Empresa:", "Versão:"};
  const int larguras[] = {300, 600, 0};
  for (int i = 0; i < 3; ++i) {
    FPaineis[i] = i == 1 ? new PainelEmpresa(barra) : new QLabel(principal_detail::Q(textos[i]), barra);
    FPaineis[i]->setObjectName(QStringLiteral("pnlStatus%1").arg(i));
    if (larguras[i]) FPaineis[i]->setFixedWidth(larguras[i]);
    barra->addWidget(FPaineis[i], larguras[i] ? 0 : 1);
  }
  setStatusBar(barra);
  qv::core::gui::API::SetJanelaPrincipal(this);
}

TForm_Principal::~TForm_Principal() = default;

void TForm_Principal::MontaRibbon() {
  using namespace principal_detail;
  ribbon()->setObjectName(QStringLiteral("dxRibbon1"));
  dxBarAtualizacao = new QToolButton(this);
  dxBarAtualizacao->setObjectName(QStringLiteral("dxBarAtualizacao"));
  dxBarAtualizacao->setText(QStringLiteral("Atualização Disponível"));
  dxBarAtualizacao->setAutoRaise(true);
  dxBarAtualizacao->hide();
  ribbon()->setCornerWidget(dxBarAtualizacao);
  connect(dxBarAtualizacao, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { dxBarAtualizacaoClick(); }); });
  MontaMenuAplicacao();

  for (const auto& aba : AbasPrincipal()) {
    QString legenda = Q(aba.legenda);
    if (*aba.dica) legenda.replace(Q(aba.dica), QLatin1Char('&') + Q(aba.dica));
    addTab(Q(aba.nome), legenda);
  }
  std::map<std::pair<std::string, std::string>, qv::ui::RibbonGroup*> grupos;
  std::map<std::string, QMenu*> submenus;
  int n = 0;
  // Each button holds its own copy of its command: a room registering later moves the list.
  for (const auto& c : ComandosPrincipal()) {
    auto chave = std::make_pair(std::string(c.aba), std::string(c.grupo));
    auto& grupo = grupos[chave];
    if (!grupo) grupo = tab(Q(c.aba))->addGroup(QStringLiteral("grp%1").arg(++n), Q(c.grupo));
    const bool disponivel = Disponivel(c);
    if (c.submenu) {
      auto& menu = submenus[c.submenu];
      if (!menu) {
        auto* b = grupo->addButton(QStringLiteral("btnSub%1").arg(n), Q(c.submenu));
        menu = new QMenu(b);
        b->setMenu(menu);
        b->setPopupMode(QToolButton::InstantPopup);
        b->setEnabled(false);
        b->setToolTip(kIndisponivel);
      }
      auto* a = menu->addAction(Q(c.legenda));
      a->setObjectName(NomeBotao(c));
      a->setEnabled(disponivel);
      if (!disponivel) a->setToolTip(kIndisponivel);
      // A menu whose every item is disabled offers nothing: its button is enabled by the first item
      // that can run.
      if (disponivel) {
        auto* botao = qobject_cast<QToolButton*>(menu->parent());
        botao->setEnabled(true);
        botao->setToolTip({});
      }
      connect(a, &QAction::triggered, this, [this, c] { qv::ui::guarded([&] { Executa(c); }); });
      continue;
    }
    auto* b = grupo->addButton(NomeBotao(c), Q(c.legenda));
    b->setProperty("categoria", c.categoria);
    FCategorias[b] = c.categoria;
    b->setEnabled(disponivel);
    if (!disponivel) b->setToolTip(kIndisponivel);
    connect(b, &QToolButton::clicked, this, [this, c] { qv::ui::guarded([&] { Executa(c); }); });
  }
  // The report hub docks here when its tab is active.
  pnlBase = new QWidget(this);
  pnlBase->setObjectName(QStringLiteral("pnlBase"));
  auto* base = new QVBoxLayout(pnlBase);
  base->setContentsMargins(0, 0, 0, 0);
  setCentralWidget(pnlBase);
  connect(ribbon(), &QTabWidget::currentChanged, this, [this] { qv::ui::guarded([this] { dxRibbon1TabChanged(); }); });
}

void TForm_Principal::MontaMenuAplicacao() {
  auto* botao =
      setApplicationMenu(QStringLiteral("dxBarApplicationMenu"), QStringLiteral("Quorvane"), CriaMenuAplicacao([this] {
        // As the window's own close: its question and its closing of the session.
        setApplicationMenuVisible(false);
        close();
      }));
  // The blue accent of the house skin marks the menu apart from the tabs.
  botao->setStyleSheet(QStringLiteral("QToolButton { background: rgb(43,87,154); color: white; padding: 2px 12px; }"
                                      "QToolButton:checked { background: rgb(25,60,110); }"));
}

void TForm_Principal::dxRibbon1TabChanged() {
  const bool relatorio = ribbon()->currentWidget() == tab(QStringLiteral("tabRelatorio"));
  if (relatorio) {
    if (!FRelatorios) {
      FRelatorios = new qv::reports::TForm_Base_Relatorio(pnlBase);
      pnlBase->layout()->addWidget(FRelatorios);
    }
    FRelatorios->show();
  } else if (FRelatorios) {
    FRelatorios->hide();
  }
}

void TForm_Principal::dxBarAtualizacaoClick() {
  if (!FAtualizacao) {
    FAtualizacao = new TForm_Atualizacao(this);
    FAtualizacao->move(width() - FAtualizacao->width(), 53);
    FAtualizacao->hide();
  }
  if (FAtualizacao->isHidden()) {
    FAtualizacao->show();
    FAtualizacao->raise();
  } else {
    FAtualizacao->hide();
  }
}

void TForm_Principal::CarregaLogoEmpresa() {
  const std::string logo = principal_detail::CampoEmpresa("LOGO_S3");
  if (QString::fromStdString(logo).trimmed().isEmpty()) return;
  struct Cursor {
    Cursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Cursor() { QApplication::restoreOverrideCursor(); }
  } espera;
  // Failures are logged and otherwise ignored: the reports keep the logo file they had.
  BaixaLogoEmpresa(logo);
}

void TForm_Principal::Executa(const TComandoPrincipal& c) {
  switch (c.acao) {
    case TAcaoComando::AbreJanela: {
      QWidget* janela = nullptr;
      qv::core::gui::API::CriaForm(janela, c.janela, nullptr);
      break;
    }
    case TAcaoComando::AbreJanelaModalLivre: {
      auto entrada = qv::core::gui::TRegistroJanelas::Busca(c.janela);
      if (!entrada) return;
      std::unique_ptr<QWidget> janela(entrada->fabrica(nullptr));
      if (auto* d = qobject_cast<QDialog*>(janela.get())) d->exec();
      break;
    }
    case TAcaoComando::TrocaUsuario:
      rbbtnTrocarUsuarioClick();
      break;
    case TAcaoComando::PoliticaUso: {
      TForm_PoliticasUso politica(this, true);
      politica.exec();
      break;
    }
    case TAcaoComando::AcaoRelatorio:
      if (FRelatorios) FRelatorios->AcoesRelatorio(static_cast<TAcoesRelatorio>(c.acaoRelatorio));
      break;
    case TAcaoComando::PrestacaoDesacordo:
      if (AcaoPrestacaoDesacordo()) AcaoPrestacaoDesacordo()();
      break;
  }
}

bool TForm_Principal::Inicia() {
  FLogado = ExibeLogin(true, false);
  if (!FLogado) FEncerra = true;
  else LiberaBloqueiosDeixados();
  return FLogado;
}

// Records this workstation left locked when it last ended without releasing them (a crash, a kill,
// a lost connection) are freed before anyone works; a failure only delays that to the next start.
void TForm_Principal::LiberaBloqueiosDeixados() {
  if (!qv::core::TDAOConexao::Instancia()) return;
  try {
    const int liberados = qv::core::TClasseBase::LiberaBloqueiosDaEstacao();
    if (liberados > 0)
      qv::core::Log::Escreve(qv::core::Log::Prefixo(qv::core::TGeral),
                             "Registros liberados da edição interrompida nesta máquina: " + std::to_string(liberados));
  } catch (const std::exception& e) {
    qv::core::Log::Escreve(qv::core::Log::Prefixo(qv::core::TGeral),
                           std::string("Liberação dos registros em edição nesta máquina: ") + e.what());
  }
}

bool TForm_Principal::ExibeLogin(bool pAbertura, bool pTrocaUsuario) {
  auto* sistema = TSistema::Instancia();
  // What the company choice changes in the session before the login commits: put back when a
  // change of user is cancelled, so the running session stays as it was.
  qv::core::TServidor servidorAnterior;
  std::int64_t empresaAnterior = 0, redeAnterior = 0;
  if (sistema) {
    servidorAnterior = sistema->Servidor();
    empresaAnterior = sistema->IDEmpresa();
    redeAnterior = sistema->IDRede();
  }
  bool ok = false;
  {
    TForm_Tela_Login login(this);
    login.TrocaUsuario = pTrocaUsuario;
    ok = login.exec() == QDialog::Accepted;
    if (!ok && !pTrocaUsuario) FEncerra = true;
  }
  if (!ok) {
    if (sistema && pTrocaUsuario) {
      sistema->SetServidor(servidorAnterior);
      sistema->SetIDEmpresa(empresaAnterior);
      sistema->SetIDRede(redeAnterior);
    }
    return false;
  }
  if (sistema && sistema->Usuario()) {
    const auto nome = sistema->Usuario()->GetCampo("NOME");
    FPaineis[0]->setText(QStringLiteral("Usuário: ") + QString::fromStdString(nome.IsEmptyOrNull() ? "" : nome.AsString()));
  }
  if (qv::core::TDAOConexao::Instancia()) {
    FPaineis[2]->setText(QStringLiteral("Versão: ") + QString::fromStdString(sistema ? sistema->VersaoEXE() : ""));
    AtualizaEmpresa();
  }
  ribbon()->setCurrentWidget(tab(QStringLiteral("tabCadastro")));
  if (!pAbertura) VerificaPoliticaUso();
  return true;
}

void TForm_Principal::AtualizaEmpresa() {
  static_cast<PainelEmpresa*>(FPaineis[1])->SetEmpresa(QString::fromStdString(principal_detail::CampoEmpresa("RAZAO")),
                                                       QString::fromStdString(principal_detail::CampoEmpresa("CNPJ")));
  CarregaLogoEmpresa();
  habilitaBotoes();
  update();
}

void TForm_Principal::habilitaBotoes() {
  const bool retaguarda = principal_detail::CampoEmpresa("RETAGUARDA") == "S";
  const bool transporte = principal_detail::CampoEmpresa("TRANSPORTADORA") == "S";
  for (auto [botao, categoria] : FCategorias) {
    if (categoria == cbNormal) botao->setVisible(true);
    if (categoria == cbRetaguarda) botao->setVisible(retaguarda);
    if (categoria == cbTransporte) botao->setVisible(transporte);
  }
  for (auto* grupo : findChildren<qv::ui::RibbonGroup*>()) {
    bool algum = false;
    for (auto* b : grupo->buttons()) algum = algum || !b->isHidden();
    grupo->setVisible(algum);
  }
  const int igreja = ribbon()->indexOf(tab(QStringLiteral("tabIgreja")));
  ribbon()->setTabVisible(igreja, principal_detail::CampoEmpresa("IGREJA") == "S");
}

void TForm_Principal::showEvent(QShowEvent* e) {
  qv::ui::RibbonWindow::showEvent(e);
  if (FMostrado || !FLogado) return;
  FMostrado = true;
  ribbon()->setCurrentWidget(tab(QStringLiteral("tabCadastro")));
  if (qv::core::TDAOConexao::Instancia()) {
    habilitaBotoes();
    VerificaCertificado();
  }
  if (auto* s = TSistema::Instancia()) dxBarAtualizacao->setVisible(s->AtualizacaoBetaDisponivel());
  QTimer::singleShot(0, this, [this] { qv::ui::guarded([&] { VerificaPoliticaUso(); }); });
}

void TForm_Principal::VerificaCertificado() {
  auto* cfg = TControleLogin::ConfiguracaoEmpresa();
  auto* dao = qv::core::TDAOConexao::Instancia();
  if (!cfg || !dao) return;
  const QString texto = QString::fromStdString(cfg->Certificado().vencimento()).trimmed();
  if (texto.isEmpty() || texto == QStringLiteral("00:00:00")) return;
  QDate data = QDate::fromString(texto.left(10), QStringLiteral("dd/MM/yyyy"));
  if (!data.isValid()) data = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
  // Not a date: no notice, and the rest of the first showing (the policy gate) still runs.
  if (!data.isValid() || data == QDate(1899, 12, 30)) return;
  if (data < QDate::currentDate().addDays(30))
    dao->ExibirBalao("Atenção.\r\nRenove seu certificado.\r\nData de validade: " +
                     data.toString(QStringLiteral("dd/MM/yyyy")).toStdString() + ".");
}

void TForm_Principal::VerificaPoliticaUso() {
  if (!TForm_PoliticasUso::Necessaria()) return;
  TForm_PoliticasUso politica(this, false);
  politica.exec();
  if (politica.EncerraAplicacao()) {
    FEncerra = true;
    FLogado = false;
    close();
  }
}

void TForm_Principal::rbbtnTrocarUsuarioClick() {
  // The open windows are the leaving user's: they close first, as when the program closes, and one
  // that keeps its unsaved work keeps the user as well.
  if (!qv::core::gui::API::FechaAllForms()) return;
  const bool logou = ExibeLogin(false, true);
  if (FRelatorios) FRelatorios->LimpaReport();
  // A cancelled change leaves the previous login in place.
  if (logou) FLogado = true;
}

void TForm_Principal::closeEvent(QCloseEvent* e) {
  if (FEncerra) return qv::ui::RibbonWindow::closeEvent(e);
  auto* s = TSistema::Instancia();
  auto& ui = qv::ui::service();
  if (s && (s->GerandoSpedFiscal() || s->GerandoSpedContribuicao() || s->GerandoSintegra()) &&
      !ui.message(qv::ui::MessageKind::Question,
                  QStringLiteral("Existe um arquivo fiscal sendo gerado.\rDeseja realmente fechar?")))
    return e->ignore();
  if (!ui.message(qv::ui::MessageKind::Question, QStringLiteral("Deseja realmente fechar?"))) return e->ignore();
  // The open windows close first: one with unsaved work asks, and kept, the program stays open.
  if (!qv::core::gui::API::FechaAllForms()) return e->ignore();
  qv::ui::RibbonWindow::closeEvent(e);
}

QLabel* TForm_Principal::PainelStatus(int i) const { return FPaineis[i]; }

QToolButton* TForm_Principal::Botao(const QString& objectName) const {
  return findChild<QToolButton*>(objectName);
}

QToolButton* TForm_Principal::BotaoDaJanela(const char* janela) const {
  for (const auto& c : ComandosPrincipal())
    if (c.janela && std::string_view(c.janela) == janela) return Botao(principal_detail::NomeBotao(c));
  return nullptr;
}

int ExecutaPrincipal() {
  qv::core::gui::InstalaServicosGui();
  InstalaContaEmailEmpresa();
  // Left installed only while the main window lives: without a session every window is refused.
  struct Verificador {
    Verificador() { qv::core::gui::SetPermissao(std::make_shared<principal_detail::PermissaoSessao>()); }
    ~Verificador() { qv::core::gui::SetPermissao(nullptr); }
  } verificador;
  TForm_Principal principal;
  if (!principal.Inicia()) return 0;
  // The main window fills the screen: maximised by the window manager, and sized to the screen's free
  // area beforehand for a desktop where none runs (a bare X session), which ignores the maximising.
  qv::ui::fitToScreen(&principal);
  if (const QScreen* tela = principal.screen()) principal.setGeometry(tela->availableGeometry());
  principal.showMaximized();
  if (principal.EncerraAplicacao()) return 0;
  return QApplication::exec();
}

}  // namespace qv::app
