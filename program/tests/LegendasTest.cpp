// Every caption, message and menu text of the program in Portuguese as a Brazilian dictionary spells it:
// each word is known to hunspell with Debian's Brazilian dictionary (hunspell-pt-br) or is in the short
// list of the program's own terms beside this test (acronyms, abbreviations, names of banks, services and
// layouts). The texts come from two places: every window of the ribbon opened as the ribbon opens it (a
// register window also on a new record), whose widgets are read whole, hidden pages included (the messages
// a window shows on opening depend on the database's state and are read from the sources instead); and the
// messages written in the program's sources (the texts given to the message boxes, the errors shown to the
// user and the wait screens, the captions windows build as they lay out, the login's pages among them, and
// any other literal sentence with a Portuguese accent: messages functions return for their callers to show,
// printouts' fixed texts), which no window walk reaches. A word in neither list fails the test with the
// window or the source line where it stands. What a dictionary cannot tell is checked by rule: two blanks
// inside a text, a sentence run into the next with no blank after its full stop ("faturado. Não"), the
// crase before an infinitive ("à Pagar"). The misspelt texts found and not yet mended (mostly texts a stored
// value or a peer may read) are listed apart, whole, in grafias-a-corrigir.txt, each one a task: the list only
// shrinks, and a word it holds is still a fault in any other text.
#include "program/JanelasPrograma.h"
#include "program/tests/AbreComoORibbon.h"
#include "app/principal/ComandosPrincipal.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "finance/boletos/BoletoController.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FakeUiService.h"
#include "reports/hub/EntradasRelatorio.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using qv::app::TAcaoComando;

// Lower-case words of the program's terms, one a line (comments after '#').
std::set<QString> Palavras(const std::filesystem::path& arquivo) {
  std::set<QString> r;
  std::ifstream in(arquivo);
  for (std::string linha; std::getline(in, linha);) {
    if (const auto c = linha.find('#'); c != std::string::npos) linha.resize(c);
    const QString p = QString::fromUtf8(linha).trimmed().toLower();
    if (!p.isEmpty()) r.insert(p);
  }
  return r;
}

// The words of a text: runs of letters (accents included); a run with a digit beside it is a code, not a
// word ("NF-e" is "NF" and "e"; "CST00" is left out).
QStringList Termos(const QString& texto) {
  static const QRegularExpression palavra(QStringLiteral("(?<![\\p{L}\\p{N}_])\\p{L}+(?![\\p{L}\\p{N}_])"));
  QStringList r;
  for (auto it = palavra.globalMatch(texto); it.hasNext();) r << it.next().captured(0);
  return r;
}

// A caption as shown: its shortcut mark and rich text's markup left out.
QString Visivel(QString t) {
  if (Qt::mightBeRichText(t)) {
    QTextDocument d;
    d.setHtml(t);
    t = d.toPlainText();
  }
  return t.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace('\x01', '&');
}

// The words seen and where; checked together at the end by hunspell with its Brazilian dictionary, whose
// affix rules know the inflections a plain word list lacks.
// The texts still to mend, whole as shown, one a line (comments after "# " at a line's start).
std::set<QString> Textos(const std::filesystem::path& arquivo) {
  std::set<QString> r;
  std::ifstream in(arquivo);
  for (std::string linha; std::getline(in, linha);) {
    if (linha.empty() || linha[0] == '#') continue;
    r.insert(QString::fromUtf8(linha));
  }
  return r;
}

// What a dictionary lets pass in a caption and a reader still sees as wrong: two blanks between two words (not
// the gaps that part a line's totals), no blank
// after a sentence's full stop, a crase before an infinitive, a noun without its accent.
QString Regra(const QString& texto) {
  static const QRegularExpression dois(QStringLiteral("\\p{L} {2,}[\\p{L}(]"));
  static const QRegularExpression ponto(QStringLiteral("[\\p{Ll})]{2}\\.\\p{Lu}\\p{Ll}"));
  static const QRegularExpression crase(QStringLiteral("(?<!\\p{L})[àÀ] +(Pagar|Receber|Vencer|Faturar|Baixar|Compensar)(?!\\p{L})"),
                                        QRegularExpression::CaseInsensitiveOption);
  if (dois.match(texto).hasMatch()) return QStringLiteral("dois espaços seguidos");
  if (ponto.match(texto).hasMatch()) return QStringLiteral("sem espaço depois do ponto");
  if (crase.match(texto).hasMatch()) return QStringLiteral("crase antes de verbo");
  // Nouns written without their accent are verb forms the dictionary knows ("inicio", "numero"): in a
  // caption they are the noun.
  static const QRegularExpression semAcento(
      QStringLiteral("(?<!\\p{L})(inicio|numero|referencia|prox|ultimas?|ultimos?|apresentando)(?!\\p{L})"),
      QRegularExpression::CaseInsensitiveOption);
  if (const auto m = semAcento.match(texto); m.hasMatch()) return QStringLiteral("sem acento: ") + m.captured(1);
  return {};
}

class Ortografia {
 public:
  Ortografia() : termos_(Palavras(QV_TERMOS_PROGRAMA)), aCorrigir_(Textos(QV_GRAFIAS_A_CORRIGIR)) {}
  void Confere(const QString& texto, const QString& onde) {
    const QString visivel = Visivel(texto);
    // A text still to mend (see the file) is known whole, on one line, so that only a new one fails.
    const QString linha = QString(visivel).replace('\n', ' ').replace('\r', ' ').trimmed();
    if (aCorrigir_.count(linha)) return;
    if (const QString r = Regra(visivel); !r.isEmpty()) regras_.insert(onde + ": " + r + ": \"" + linha + "\"");
    for (const QString& t : Termos(visivel)) {
      if (t.size() < 2 || termos_.count(t.toLower())) continue;
      auto& lugares = vistas_[t];
      if (lugares.size() < 3) lugares.insert(onde + ": \"" + linha + "\"");
    }
  }
  // The texts that break a rule, one a line.
  std::string Regras() const {
    std::ostringstream o;
    for (const QString& r : regras_) o << r.toStdString() << "\n";
    return o.str();
  }
  // A caption with blanks at its ends ("CNAB ") shows a gap and is found by no one who types it.
  void ConfereBordas(const QString& legenda, const QString& onde) {
    const QString t = Visivel(legenda);
    if (!t.isEmpty() && t != t.trimmed()) bordas_.insert(onde + ": \"" + t + "\"");
  }
  // The words hunspell does not know, each with where it was seen; an empty text when all are known.
  // Empty also means nothing when hunspell could not run: `Verificou` says whether it did.
  std::string Relatorio() {
    QProcess h;
    h.start(QStringLiteral("hunspell"), {QStringLiteral("-d"), QStringLiteral("pt_BR"), QStringLiteral("-l"),
                                         QStringLiteral("-i"), QStringLiteral("UTF-8")});
    if (!h.waitForStarted(30000)) return "hunspell não pôde ser executado";
    QByteArray entrada;
    for (const auto& [p, lugares] : vistas_) entrada += p.toUtf8() + '\n';
    h.write(entrada);
    h.closeWriteChannel();
    if (!h.waitForFinished(120000) || h.exitCode() != 0) return "hunspell falhou: " + h.readAllStandardError().toStdString();
    verificou_ = true;
    std::set<QString> erradas;
    for (const QByteArray& l : h.readAllStandardOutput().split('\n'))
      if (!l.trimmed().isEmpty()) erradas.insert(QString::fromUtf8(l.trimmed()));
    std::ostringstream o;
    for (const QString& p : erradas) {
      o << p.toStdString() << "\n";
      for (const QString& l : vistas_[p]) o << "    " << l.toStdString() << "\n";
    }
    return o.str();
  }
  bool Verificou() const { return verificou_; }
  // The captions with blanks at their ends, one a line.
  std::string Bordas() const {
    std::ostringstream o;
    for (const QString& b : bordas_) o << b.toStdString() << "\n";
    return o.str();
  }
  // A caption's characters no font of the machine draws (the user sees an empty box): looked for in
  // the widget's font, then in every family installed, as the font system falls back on them.
  void ConfereGlifos(const QString& legenda, const QFont& fonte, const QString& onde) {
    for (const uint c : legenda.toUcs4()) {
      if (c < 0x250 || QChar::isSpace(c) || QFontMetrics(fonte).inFontUcs4(c)) continue;
      auto [achado, novo] = glifos_.try_emplace(c, false);
      if (novo)
        for (const QString& familia : QFontDatabase::families())
          if (QFontMetrics(QFont(familia)).inFontUcs4(c)) {
            achado->second = true;
            break;
          }
      if (!achado->second)
        semGlifo_.insert(onde + ": U+" + QString::number(c, 16).toUpper() + " em \"" + legenda + "\"");
    }
  }
  std::string SemGlifo() const {
    std::ostringstream o;
    for (const QString& b : semGlifo_) o << b.toStdString() << "\n";
    return o.str();
  }

 private:
  std::set<QString> termos_;
  std::set<QString> aCorrigir_;
  std::set<QString> regras_;
  std::map<QString, std::set<QString>> vistas_;
  std::set<QString> bordas_;
  std::map<uint, bool> glifos_;
  std::set<QString> semGlifo_;
  bool verificou_ = false;
};

// What a window shows the user: every widget's caption, tips and placeholder, the tabs, group titles, grid
// headers, the fixed items of its lists (not those a look-up reads from the database, which are data) and
// its actions (menus, buttons of tool bars).
void LeJanela(QWidget* janela, const QString& nome, Ortografia& o) {
  auto le = [&](const QString& t, const QObject* w) {
    if (!t.trimmed().isEmpty()) o.Confere(t, nome + "/" + w->objectName());
  };
  le(janela->windowTitle(), janela);
  for (QWidget* w : janela->findChildren<QWidget*>()) {
    if (w->isWindow()) le(w->windowTitle(), w);
    le(w->toolTip(), w);
    auto legenda = [&](const QString& t) {
      le(t, w);
      o.ConfereBordas(t, nome + "/" + w->objectName());
      o.ConfereGlifos(t, w->font(), nome + "/" + w->objectName());
    };
    if (auto* l = qobject_cast<QLabel*>(w)) legenda(l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) legenda(b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) legenda(g->title());
    if (auto* e = qobject_cast<QLineEdit*>(w)) le(e->placeholderText(), w);
    if (auto* a = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < a->count(); ++i) legenda(a->tabText(i));
    // Look-up lists ("lcb", "dbl") hold the database's rows, which are data, not captions.
    const bool lookup = w->objectName().startsWith(QStringLiteral("lcb")) || w->objectName().startsWith(QStringLiteral("dbl"));
    if (auto* c = qobject_cast<QComboBox*>(w); c && !lookup && !dynamic_cast<qv::core::gui::DbLookupCombo*>(w))
      for (int i = 0; i < c->count(); ++i) le(c->itemText(i), w);
    if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
      const QAbstractItemModel* m = v->model();
      for (int c = 0; c < m->columnCount(); ++c) le(m->headerData(c, Qt::Horizontal).toString(), w);
    }
    if (auto* t = qobject_cast<QTreeWidget*>(w); t && t->headerItem())
      for (int c = 0; c < t->columnCount(); ++c) le(t->headerItem()->text(c), w);
  }
  for (QAction* a : janela->findChildren<QAction*>()) {
    le(a->text(), a);
    le(a->toolTip() == Visivel(a->text()) ? QString() : a->toolTip(), a);
  }
}

// The bank modules' code lists, which the account and slip windows fill in at run time (species, interest,
// fine, wallet, discount, charging kind, movement) and their help texts: the user picks by these descriptions,
// and only the codes are stored.
void LeModulosBancarios(Ortografia& o) {
  // By FEBRABAN clearing code: the base module (Bradesco's 237), Caixa's (104) and Banestes' two layouts (021).
  const std::pair<const char*, const char*> variantes[] = {{"237", "400"}, {"104", "240"}, {"021", "240"}, {"021", "400"}};
  for (const auto& [banco, cnab] : variantes) {
    const auto m = qv::finance::boletos::TBoletoController::GetModuloBancario(banco, "", cnab);
    const QString onde = QStringLiteral("módulo bancário %1/%2").arg(QString::fromLatin1(banco), QString::fromLatin1(cnab));
    for (const auto& lista : {m->EspecieTitulo(), m->TipoOcorrencia(), m->TipoMora(), m->TipoMulta(), m->TipoCarteira(),
                              m->TipoDesconto(), m->TipoCobranca()})
      for (const auto& [codigo, descricao] : lista) {
        o.Confere(QString::fromStdString(descricao), onde);
        o.ConfereBordas(QString::fromStdString(descricao), onde);
      }
    for (const std::string& t : {m->InfCarteira(), m->InfDesconto(), m->InfMulta(), m->InfMora()})
      o.Confere(QString::fromStdString(t), onde);
  }
}

// The string literals of a C++ source with where each starts, comments, characters and raw strings
// left out: the sentences no call names.
std::vector<std::pair<qsizetype, QString>> Literais(const QString& f) {
  std::vector<std::pair<qsizetype, QString>> r;
  const qsizetype n = f.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = f[i];
    if (c == '/' && i + 1 < n && f[i + 1] == '/') {
      while (i < n && f[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < n && f[i + 1] == '*') {
      const qsizetype fim = f.indexOf(QStringLiteral("*/"), i + 2);
      i = fim < 0 ? n : fim + 1;
    } else if (c == 'R' && i + 1 < n && f[i + 1] == '"') {
      const qsizetype abre = f.indexOf('(', i + 2);
      if (abre < 0) break;
      const QString fecha = ')' + f.mid(i + 2, abre - i - 2) + '"';
      const qsizetype fim = f.indexOf(fecha, abre);
      i = fim < 0 ? n : fim + fecha.size() - 1;
    } else if (c == '\'') {
      for (++i; i < n && f[i] != '\''; ++i)
        if (f[i] == '\\') ++i;
    } else if (c == '"') {
      const qsizetype inicio = i + 1;
      for (++i; i < n && f[i] != '"' && f[i] != '\n'; ++i)
        if (f[i] == '\\') ++i;
      r.emplace_back(inicio, f.mid(inicio, i - inicio));
    }
  }
  return r;
}

// The messages in the sources: the first text given to a message box, an error the user reads, a wait
// screen, a question, or a caption a window sets as it runs. Tests and the stand-ins of outside services are not the program.
void LeFontes(Ortografia& o) {
  static const QRegularExpression chamada(QStringLiteral(
      "(?:API::Mensagem|\\bMensagem|AppError(?:::Recusa)?|raiseException|EsperaAberta\\s+\\w+|TelaEspera|"
      "MessageKind::\\w+\\s*,\\s*(?:QStringLiteral|QString::fromUtf8|tr)|"
      // A caption a window sets as it runs (a total after a search, a title that follows the record).
      "(?:setText|setWindowTitle|setToolTip|setPlaceholderText|setStatusTip|setTitle|addItem|addRow|"
      // A caption a window builds as it lays itself out (the labels, buttons and boxes of its pages,
      // the login's pages among them) and the name of a tab.
      "new\\s+(?:QLabel|QPushButton|QCheckBox|QRadioButton|QGroupBox|QToolButton)|addTab\\s*\\([^,()]*,)"
      "\\s*\\(?\\s*(?:QStringLiteral|QString::fromUtf8|tr))\\s*\\(\\s*\"((?:[^\"\\\\]|\\\\.)*)\""));
  static const QRegularExpression acento(QStringLiteral("[ÀÁÂÃÇÉÊÍÓÔÕÚàáâãçéêíóôõú]"));
  static const QRegularExpression sql(QStringLiteral("\\b(?:SELECT|FROM|INSERT|UPDATE|DELETE|WHERE|JOIN)\\b"));
  namespace fs = std::filesystem;
  const fs::path raiz(QV_PROJETO);
  for (const char* pasta : {"app", "bankslips", "church", "core", "engines", "finance", "fiscal", "fleet", "integrations",
                            "nfse", "platform", "program", "purchases", "registers", "reports", "reportwindows", "sales",
                            "stock", "taxfiles"}) {
    for (const auto& e : fs::recursive_directory_iterator(raiz / pasta)) {
      const std::string ext = e.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string caminho = e.path().lexically_relative(raiz).string();
      if (caminho.find("/tests/") != std::string::npos || caminho.find("fakes/") != std::string::npos ||
          caminho.find("standins/") != std::string::npos)
        continue;
      std::ifstream in(e.path());
      std::stringstream texto;
      texto << in.rdbuf();
      const QString fonte = QString::fromUtf8(texto.str());
      std::set<qsizetype> lidos;
      auto confere = [&](const QRegularExpressionMatch& m) {
        if (!lidos.insert(m.capturedStart(1)).second) return;
        const int linha = static_cast<int>(fonte.left(m.capturedStart(1)).count('\n')) + 1;
        QString msg = m.captured(1);
        // A CR LF is one line break as the message box shows it, not two blanks.
        msg.replace(QStringLiteral("\\r\\n"), QStringLiteral("\n"))
            .replace(QStringLiteral("\\r"), QStringLiteral("\n"))
            .replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        msg.replace(QStringLiteral("\\\""), QStringLiteral("\""));
        o.Confere(msg, QString::fromStdString(caminho) + ":" + QString::number(linha));
      };
      for (auto it = chamada.globalMatch(fonte); it.hasNext();) confere(it.next());
      // Any other sentence of the program's own (a message a function returns for its caller to show,
      // a printout's fixed text): a literal of more than one word with a Portuguese accent, outside
      // comments and SQL.
      for (const auto& [inicio, literal] : Literais(fonte)) {
        if (lidos.contains(inicio) || !literal.contains(' ')) continue;
        if (!acento.match(literal).hasMatch() || sql.match(literal).hasMatch()) continue;
        lidos.insert(inicio);
        QString msg = literal;
        msg.replace(QStringLiteral("\\r\\n"), QStringLiteral("\n"))
            .replace(QStringLiteral("\\r"), QStringLiteral("\n"))
            .replace(QStringLiteral("\\n"), QStringLiteral("\n"))
            .replace(QStringLiteral("\\\""), QStringLiteral("\""));
        o.Confere(msg, QString::fromStdString(caminho) + ":" +
                           QString::number(static_cast<int>(fonte.left(inicio).count('\n')) + 1));
      }
    }
  }
}

class LegendasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER(env);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env, "qv_legendas");
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    qv::datamodel::RegistraMapeamento();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    qv::core::gui::InstalaServicosGui();
    qv::app::RegistraJanelasPrograma();
    principal_ = std::make_unique<QWidget>();
    principal_->setWindowTitle(QStringLiteral("Quorvane"));
    principal_->show();
    qv::core::gui::API::SetJanelaPrincipal(principal_.get());
    // A window that asks something modal on opening gets it read and closed, and the walk goes on.
    fechaModais_.setInterval(50);
    QObject::connect(&fechaModais_, &QTimer::timeout, [this] {
      if (QWidget* m = QApplication::activeModalWidget(); m && m != emTeste_) {
        LeJanela(m, QStringLiteral("diálogo"), ortografia_);
        m->close();
      }
    });
    fechaModais_.start();
  }
  void TearDown() override {
    fechaModais_.stop();
    ui_->defaultAnswer = true;
    qv::core::gui::API::FechaAllForms();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qv::core::gui::API::SetJanelaPrincipal(nullptr);
    principal_.reset();
    qv::core::gui::SetPermissao(nullptr);
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  // Opens the window as its ribbon button does.
  QWidget* Abre(const qv::app::TComandoPrincipal& c) {
    emTeste_ = qvtest::AbreComoORibbon(c);
    return emTeste_;
  }

  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  qv::ui::ScopedFakeUi ui_;
  std::unique_ptr<QWidget> principal_;
  QTimer fechaModais_;
  QPointer<QWidget> emTeste_;
  Ortografia ortografia_;
};

TEST_F(LegendasTest, EveryCaptionMessageAndMenuTextIsSpeltAsTheDictionarySpellsIt) {
  // The ribbon: its tabs, groups, sub-menus and buttons.
  for (const auto& a : qv::app::AbasPrincipal()) ortografia_.Confere(QString::fromUtf8(a.legenda), "faixa");
  for (const auto& c : qv::app::ComandosPrincipal()) {
    for (const char* t : {c.grupo, c.legenda, c.submenu})
      if (t) ortografia_.Confere(QString::fromUtf8(t), QStringLiteral("faixa/") + QString::fromUtf8(c.legenda));
  }
  std::set<std::string> vistas;
  int abertas = 0;
  for (const auto& c : qv::app::ComandosPrincipal()) {
    if (c.acao != TAcaoComando::AbreJanela && c.acao != TAcaoComando::AbreJanelaModalLivre) continue;
    if (!qv::core::gui::TRegistroJanelas::Registrada(c.janela) || !vistas.insert(c.janela).second) continue;
    const QString nome = QString::fromLatin1(c.janela);
    const QPointer<QWidget> janela = Abre(c);
    QApplication::processEvents();
    if (!janela) continue;
    ++abertas;
    LeJanela(janela, nome, ortografia_);
    if (auto* cadastro = qobject_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon*>(janela.data())) {
      qv::ui::guarded([&] { cadastro->BT_INSERIRClick(); });
      QApplication::processEvents();
      if (janela) LeJanela(janela, nome + " (Inserir)", ortografia_);
    }
    ui_->defaultAnswer = true;
    if (janela) janela->close();
    QApplication::processEvents();
    ui_->defaultAnswer = false;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_GT(abertas, 100);
  // The report hub's list, docked below the ribbon: the reports a user picks by these names.
  for (const auto& e : qv::reports::EntradasRelatorio()) ortografia_.Confere(QString::fromUtf8(e.legenda), "relatórios");
  for (const auto& g : qv::reports::GruposRelatorio()) ortografia_.Confere(QString::fromUtf8(g.legenda), "relatórios");
  LeModulosBancarios(ortografia_);
  LeFontes(ortografia_);
  const std::string relatorio = ortografia_.Relatorio();
  ASSERT_TRUE(ortografia_.Verificou()) << relatorio << " (scripts/setup installs hunspell and hunspell-pt-br)";
  EXPECT_EQ(ortografia_.Bordas(), "") << "captions with blanks at their ends";
  EXPECT_EQ(ortografia_.SemGlifo(), "") << "captions with characters no installed font draws";
  EXPECT_EQ(ortografia_.Regras(), "") << "texts a dictionary lets pass";
  EXPECT_TRUE(relatorio.empty()) << "words neither hunspell's Brazilian dictionary nor the program's terms ("
                                 << QV_TERMOS_PROGRAMA << ") know:\n"
                                 << relatorio;
}

}  // namespace
