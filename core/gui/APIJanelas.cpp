#include "core/gui/APIJanelas.h"

#include "core/base/Erros.h"
#include "core/base/Log.h"
#include "core/base/Textos.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Permissao.h"
#include "core/gui/QtConversao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/HouseStyle.h"
#include "platform/ui/TypingFocus.h"
#include "platform/ui/UiService.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QThread>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <mutex>
#include <utility>

namespace qv::core::gui {

namespace detail_api_janelas {

qv::ui::MessageKind Tipo(TMensagem t) {
  switch (t) {
    case TmAviso: return qv::ui::MessageKind::Information;
    case TmConfirma: return qv::ui::MessageKind::Question;
    case TmErro: return qv::ui::MessageKind::Error;
    case TmAdvertencia:
    case TmPerigo: return qv::ui::MessageKind::Warning;
  }
  return qv::ui::MessageKind::Information;
}

std::mutex mutexTraducoes;
std::vector<std::pair<std::string, std::string>> traducoes;

QPointer<QWidget> principal;

std::string Traduz(const std::string& texto) {
  std::lock_guard lock(mutexTraducoes);
  for (const auto& [trecho, mensagem] : traducoes) {
    if (texto.find(trecho) != std::string::npos) return mensagem;
  }
  return texto;
}

// An error raised with an empty detail still ends in CR; the box shows no blank last line.
std::string SemQuebraFinal(std::string t) {
  while (!t.empty() && (t.back() == '\r' || t.back() == '\n')) t.pop_back();
  return t;
}

// A window and a dialog fit the screen at their first show, when their size is final; menus,
// tooltips, the wait window and the balloon place themselves.
void PrimeiraExibicao(QObject* o) {
  auto* w = qobject_cast<QWidget*>(o);
  if (!w || !w->isWindow() || (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog)) return;
  if (w->property("qvAjustada").toBool()) return;
  w->setProperty("qvAjustada", true);
  API::AjustaATela(w);
}

// Fits the windows CriaForm built to the screen and marks them when they are closed: a closed
// window frees itself on the next turn of the event loop and must not be handed out again before
// that.
class MarcaFechamento : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Close) o->setProperty("qvFechada", true);
    if (e->type() == QEvent::Show) {
      o->setProperty("qvFechada", false);
      PrimeiraExibicao(o);
    }
    return false;
  }
};

// The same fit for every window of the program, the dialogs windows open for themselves too.
class AjustaJanelas : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->isWidgetType()) PrimeiraExibicao(o);
    if ((e->type() == QEvent::EnabledChange || e->type() == QEvent::Paint) && o->isWidgetType())
      qv::ui::keepTabArrowReachable(static_cast<QWidget*>(o));
    return false;
  }
};

MarcaFechamento& Marcador() {
  static MarcaFechamento* m = new MarcaFechamento;  // lives as long as the program's windows
  return *m;
}

// A window of that name still open under the owner (or among the top-level windows when there
// is no owner). One closed and waiting to be deleted does not count.
QWidget* JanelaAberta(QWidget* dono, const QString& nome) {
  const QList<QWidget*> candidatas =
      dono ? dono->findChildren<QWidget*>(nome, Qt::FindDirectChildrenOnly) : QApplication::topLevelWidgets();
  for (QWidget* w : candidatas) {
    if (w->objectName() != nome || !w->isWindow()) continue;
    if (!dono && w->parentWidget()) continue;
    if (!w->isVisible() && w->property("qvFechada").toBool()) continue;
    return w;
  }
  return nullptr;
}

bool Oculto(const QWidget* w) {
  return w->testAttribute(Qt::WA_WState_Hidden) && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// Pages of tab and stacked widgets count even when not the current one; anything else hidden or
// disabled on purpose is skipped with its children.
void Percorre(QWidget* w, const std::function<void(QWidget*)>& visita) {
  for (QObject* o : w->children()) {
    auto* filho = qobject_cast<QWidget*>(o);
    if (!filho || filho->isWindow()) continue;
    const bool pagina = qobject_cast<QStackedWidget*>(w) != nullptr;
    if (!pagina && (Oculto(filho) || !filho->isEnabledTo(w))) continue;
    visita(filho);
    Percorre(filho, visita);
  }
}

// Brings forward every page (tab or stacked) between the editor and the outermost container.
void MostraPagina(QWidget* editor) {
  QWidget* filho = editor;
  for (QWidget* pai = editor->parentWidget(); pai; filho = pai, pai = pai->parentWidget()) {
    if (auto* pilha = qobject_cast<QStackedWidget*>(pai)) {
      if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget())) {
        abas->setCurrentWidget(filho);
      } else {
        pilha->setCurrentWidget(filho);
      }
    }
    if (pai->isWindow()) break;
  }
}

// What the user reads beside an editor: its label's text (the label whose buddy it is), else its
// accessible name, else the field's caption.
std::string NomeDoEditor(QWidget* w, const qv::data::Field& campo) {
  if (QWidget* janela = w->window())
    for (auto* l : janela->findChildren<QLabel*>())
      if (l->buddy() == w) {
        QString t = l->text();
        t.remove(QLatin1Char('&'));
        t = t.trimmed();
        if (t.endsWith(QLatin1Char(':'))) t.chop(1);
        if (!t.isEmpty()) return t.toStdString();
      }
  if (!w->accessibleName().isEmpty()) return w->accessibleName().toStdString();
  return campo.DisplayLabel.empty() ? campo.FieldName() : campo.DisplayLabel;
}

void Pinta(QWidget* w, const QColor& cor) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, cor);
  w->setPalette(p);
}

bool Oculta(std::string_view nome) {
  static const char* const kInternos[] = {"CODIGO", "CODEMPRESA", "CODREDE", "EXCLUIDO", "BLOQUEADO", "TSBLOQUEIO"};
  for (const char* interno : kInternos) {
    if (qv::text::IguaisSemCaixa(nome, interno)) return true;
  }
  return false;
}

// A date editor left blank: at its minimum with the blank text showing.
bool DataVazia(const QDateEdit* e) {
  return !e->date().isValid() || (e->date() == e->minimumDate() && !e->specialValueText().isEmpty());
}

}  // namespace detail_api_janelas

// ---- messages and the wait screen ----

bool API::Mensagem(std::string_view mensagem, TMensagem Tipo) {
  return qv::ui::service().message(detail_api_janelas::Tipo(Tipo), QStr(mensagem));
}

int API::CaixaMensagem(std::string_view texto, std::string_view titulo, const std::vector<std::string>& botoes,
                       TMensagem tipo) {
  QStringList legendas;
  for (const auto& b : botoes) legendas << QStr(b);
  return qv::ui::service().choice(detail_api_janelas::Tipo(tipo), QStr(titulo), QStr(texto), legendas);
}

void API::TelaEspera(bool pExibe, std::string_view pmensagem, bool pStayOnTop) {
  if (pExibe) {
    qv::ui::service().showWait(QStr(pmensagem), pStayOnTop);
  } else {
    qv::ui::service().closeWait();
  }
}

void API::ExecutaProcedimentoEspera(std::string_view texto, const std::function<void()>& procedimento, bool espera) {
  if (!espera) return;
  TelaEspera(true, texto, true);
  try {
    if (procedimento) procedimento();
  } catch (...) {
    ApplicationEvents1Exception(std::current_exception());
  }
  TelaEspera(false);
}

void API::ApplicationEvents1Exception(std::exception_ptr erro) {
  std::string texto;
  TMensagem tipo = TmErro;
  try {
    std::rethrow_exception(erro);
  } catch (const SilentAbort&) {
    return;
  } catch (const AppError& e) {
    // A refusal is what the user mends and tries again: a warning, not an error.
    texto = e.what();
    if (e.EhRecusa()) tipo = TmAdvertencia;
  } catch (const std::exception& e) {
    texto = e.what();
  } catch (...) {
    texto = "Erro desconhecido";
  }
  Log::Escreve(Log::Prefixo(TGeral), texto);
  Mensagem(detail_api_janelas::SemQuebraFinal(detail_api_janelas::Traduz(texto)), tipo);
}

void API::RegistraTraducaoErro(std::string trecho, std::string mensagem) {
  std::lock_guard lock(detail_api_janelas::mutexTraducoes);
  detail_api_janelas::traducoes.emplace_back(std::move(trecho), std::move(mensagem));
}

bool API::validaDatas(const Date& dtInicial, const Date& dtFinal, bool mensagem) {
  const bool ok = qv::core::API::validaDatas(dtInicial, dtFinal);
  if (!ok && mensagem) Mensagem(textos::kDataInicialMaior, TmAdvertencia);
  return ok;
}

// ---- windows ----

bool API::CriaForm(QWidget*& Referencia, std::string_view Instancia, QWidget* InstanciaPai, bool Mostra,
                   bool NovaAcao) {
  // Opening a window is a user's action: what the session keeps is checked again from here.
  if (NovaAcao) qv::core::TDAOConexao::NovaAcao();
  const std::string nome = NomeJanela(Instancia);
  if (!VerificaPermissao(nome, "Consultar", true)) return false;
  QWidget* dono = InstanciaPai ? InstanciaPai : JanelaPrincipal();
  if (QWidget* aberta = detail_api_janelas::JanelaAberta(dono, QStr(nome))) {
    Referencia = aberta;
    if (aberta->isMinimized()) aberta->showNormal();
    aberta->show();
    aberta->raise();
    aberta->activateWindow();
    return true;
  }
  const auto entrada = TRegistroJanelas::Busca(Instancia);
  std::string erro = "Janela não registrada";
  if (entrada) {
    // A window whose building failed is built once more before giving up.
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
      try {
        QWidget* w = entrada->fabrica(dono);
        if (!w) throw AppError("A janela não foi criada", nome);
        w->setObjectName(QStr(nome));
        if (!w->isWindow()) w->setWindowFlag(Qt::Window, true);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->installEventFilter(&detail_api_janelas::Marcador());
        Referencia = w;
        if (entrada->mostraAoCriar && Mostra) {
          w->show();
          // The new window takes the keyboard, as the one found open above does: on a desktop whose
          // window manager does not hand it over (or with none), Escape and typing would still go to
          // the window behind.
          w->raise();
          w->activateWindow();
        }
        return true;
      } catch (const SilentAbort&) {
        // The window or the connection has told the user already.
        GravaLog("CriaForm " + std::string(Instancia) + ": Criação interrompida", TSQLERRO);
        Referencia = nullptr;
        return false;
      } catch (const std::exception& e) {
        erro = e.what();
      }
    }
  }
  GravaLog("CriaForm " + std::string(Instancia) + ": " + erro, TSQLERRO);
  Referencia = nullptr;
  Mensagem("Não foi possível abrir a janela.\n" +
               detail_api_janelas::SemQuebraFinal(detail_api_janelas::Traduz(erro)),
           TmErro);
  return false;
}

bool API::FechaAllForms() {
  QWidget* principal = JanelaPrincipal();
  bool todas = true;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == principal || !w->isVisible()) continue;
    // The wait window and the balloon belong to the UI service, not to the user's windows.
    if (w->objectName() == QLatin1String("TelaEspera") || w->objectName() == QLatin1String("Balao")) continue;
    if (!w->close()) todas = false;
  }
  return todas;
}

void API::AjustaATela(QWidget* janela) {
  if (!janela) return;
  for (QHeaderView* cabecalho : janela->findChildren<QHeaderView*>())
    if (cabecalho->orientation() == Qt::Horizontal) qv::ui::fitSectionsToCaptions(cabecalho);
  qv::ui::fitToScreen(janela);
}

void API::SetJanelaPrincipal(QWidget* principal) { detail_api_janelas::principal = principal; }
QWidget* API::JanelaPrincipal() { return detail_api_janelas::principal.data(); }

// ---- bound editors and grids ----

bool API::Valida(QWidget* pControls, qv::data::DataSet& pCDS, std::vector<std::string>* pVazios) {
  if (!pControls) return true;
  const QColor base = QApplication::palette().color(QPalette::Base);
  const QColor vermelhoClaro(255, 210, 210);
  bool ok = true;
  QWidget* primeiro = nullptr;
  detail_api_janelas::Percorre(pControls, [&](QWidget* w) {
    auto* controle = dynamic_cast<DbControl*>(w);
    if (!controle || controle->DataSet() != &pCDS) return;
    const qv::data::Field* campo = controle->Campo();
    if (!campo || campo->Tag != 99) return;
    detail_api_janelas::Pinta(w, base);
    if (!controle->Vazio()) return;
    detail_api_janelas::Pinta(w, vermelhoClaro);
    ok = false;
    if (pVazios) pVazios->push_back(detail_api_janelas::NomeDoEditor(w, *campo));
    if (!primeiro) primeiro = w;
  });
  if (primeiro) detail_api_janelas::MostraPagina(primeiro);
  return ok;
}

void API::CriaColumnsGrid(QTableView* view, qv::data::DataSet& cds) {
  if (!view) return;
  auto* modelo = qobject_cast<DataSetTableModel*>(view->model());
  if (modelo && (&modelo->DataSet() != &cds || modelo->TemColunas())) return;
  if (!modelo && view->model() && view->model()->columnCount() > 0) return;
  if (!modelo) {
    modelo = new DataSetTableModel(cds, view);
    LigaGrid(view, modelo);
  }
  std::vector<std::string> campos;
  for (int i = 0; i < cds.FieldCount(); ++i) {
    const auto& f = cds.Fields(i);
    if (f.Visible && !detail_api_janelas::Oculta(f.FieldName())) campos.push_back(f.FieldName());
  }
  modelo->SetColunas(std::move(campos));
}

bool API::FieldExist(const qv::data::DataSet& cds, std::string_view nome) { return cds.FindField(nome) != nullptr; }

Date API::SelecionaData(std::string_view caption, std::string_view hint, const Date& inicial) {
  QDialog dialogo(QApplication::activeWindow());
  dialogo.setObjectName(QStringLiteral("SelecionaData"));
  dialogo.setWindowTitle(QStr(caption));
  auto* calendario = new QCalendarWidget(&dialogo);
  calendario->setObjectName(QStringLiteral("Calendario"));
  calendario->setToolTip(QStr(hint));
  calendario->setSelectedDate(inicial.IsZero() ? QDate::currentDate() : ParaQDate(inicial));
  auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok, &dialogo);
  QObject::connect(botoes, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
  QObject::connect(calendario, &QCalendarWidget::activated, &dialogo, &QDialog::accept);
  auto* layout = new QVBoxLayout(&dialogo);
  // The question inside the dialog, where it is read: a title bar alone is easily missed.
  auto* pergunta = new QLabel(QStr(hint.empty() ? caption : hint), &dialogo);
  pergunta->setObjectName(QStringLiteral("lblPergunta"));
  pergunta->setWordWrap(true);
  layout->addWidget(pergunta);
  layout->addWidget(calendario);
  layout->addWidget(botoes);
  dialogo.exec();
  return DeQDate(calendario->selectedDate());
}

DateEdit* API::EditorData(const char* nomeObjeto) {
  auto* d = new DateEdit;
  d->setObjectName(QString::fromLatin1(nomeObjeto));
  return d;
}

void API::SetMinDateFinal(QDateEdit* pInicial, QDateEdit* pFinal) {
  if (!pInicial || !pFinal) return;
  const bool finalVazio = detail_api_janelas::DataVazia(pFinal);
  pFinal->clearMinimumDate();
  if (detail_api_janelas::DataVazia(pInicial)) pInicial->setDate(QDate::currentDate());
  const QDate inicio = pInicial->date();
  if (finalVazio || pFinal->date() < inicio) pFinal->setDate(inicio);
  pFinal->setSpecialValueText({});
  pFinal->setMinimumDate(inicio);
}

void API::SetMinHoraFinal(QTimeEdit* pInicial, QTimeEdit* pFinal) {
  if (!pInicial || !pFinal) return;
  if (!pInicial->time().isValid()) pInicial->setTime(QTime(0, 0));
  const QTime inicio = pInicial->time();
  pFinal->clearMinimumTime();
  if (!pFinal->time().isValid() || pFinal->time() < inicio) pFinal->setTime(inicio);
  pFinal->setMinimumTime(inicio);
}

void InstalaServicosGui() {
  qv::ui::setErrorHandler(&API::ApplicationEvents1Exception);
  static const QString kAjuste = QStringLiteral("qvAjustaJanelas");
  if (QCoreApplication* app = QCoreApplication::instance();
      app && !app->findChild<QObject*>(kAjuste, Qt::FindDirectChildrenOnly)) {
    auto* ajuste = new detail_api_janelas::AjustaJanelas(app);
    ajuste->setObjectName(kAjuste);
    app->installEventFilter(ajuste);
  }
  // Where the keys go, in every window: the first field of a window that comes up, Tab past read-only
  // boxes and look-up buttons, a proposed value selected.
  // And drawn as the program draws them: menu sections whole, rows tall enough for capital accents.
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    qv::ui::typingFocusRules(*app);
    qv::ui::houseStyle(*app);
  }
  // The server gate reports from worker threads too; boxes and balloons belong to the GUI thread.
  auto naThreadDaTela = [](std::function<void()> f) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    if (QThread::currentThread() == app->thread()) {
      qv::ui::guarded(f);
    } else {
      QMetaObject::invokeMethod(app, [f] { qv::ui::guarded(f); }, Qt::QueuedConnection);
    }
  };
  SetNotificador([naThreadDaTela](TMensagem tipo, const std::string& mensagem, const std::string& detalhe) {
    const std::string texto = detalhe.empty() ? mensagem : mensagem + "\r" + detalhe;
    naThreadDaTela([tipo, texto] { API::Mensagem(texto, tipo); });
  });
  SetExibidorBalao([naThreadDaTela](TMensagem tipo, const std::string& mensagem, const std::string& path) {
    const auto kind = tipo == TmErro || tipo == TmPerigo ? qv::ui::MessageKind::Error
                      : tipo == TmAdvertencia            ? qv::ui::MessageKind::Warning
                                                         : qv::ui::MessageKind::Information;
    naThreadDaTela([mensagem, path, kind] { qv::ui::service().balloon(QStr(mensagem), QStr(path), kind); });
  });
}

}  // namespace qv::core::gui
