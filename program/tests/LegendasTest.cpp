// Every caption, message and menu text of the program in Portuguese as a Brazilian dictionary spells it:
// each word is known to hunspell with Debian's Brazilian dictionary (hunspell-pt-br) or is in the short
// list of the program's own terms beside this test (acronyms, abbreviations, names of banks, services,
// fonts and layouts). The texts come from three places:
// - every window of the ribbon opened as the ribbon opens it (a register window also on a new record),
//   whose widgets are read whole, hidden pages included, with the boxes, wait screens and dialogs it
//   shows as it opens;
// - every report window of the report hub opened as the hub opens it, with its definition's texts (its
//   heading, filters, messages) and every printout it lays out (the fixed texts of each layout's bands);
// - the texts written in the program's sources, which no walk reaches: every literal of more than one
//   word, with or without an accent (the messages given to message boxes, the errors shown to the user
//   and the wait screens, the captions windows build as they lay out, the messages functions return
//   for their callers to show, printouts' fixed texts, the descriptions of codes), and the one-word
//   literals given to a caption, a message, a grid column, a mapped field or a field's label, or made a Qt
//   text; and the texts the server's statements in force show (a CASE's names, a refusal). What is code and not a
//   text is left out by its shape (SQL, markup, style sheets, media types, lists of column names), and
//   so are the names inside a text (camelCase names, tags, paths of properties, file names, the
//   letters of a date format); the texts SQL itself gives the user ('Não recebido') are read.
// A word in neither list fails the test with the window or the source line where it stands. What a
// dictionary cannot tell is checked by rule: two blanks inside a text, a sentence run into the next with
// no blank after its full stop ("faturado. Não"), the crase before an infinitive ("a Pagar"), the commas'
// blanks ("Fornecedor ,Funcionário"), a message's leading blank, a capital inside a question ("Deseja
// Importar"), and the domain's accented nouns hunspell takes unaccented as verb forms ("Serie", "A Vista",
// "Liquido"), listed in palavras-com-acento.txt. The texts that are right as they stand though a dictionary does not know them
// (values a peer's schema fixes, a protocol's words) are listed whole in grafias-como-estao.txt, each
// with its reason; an entry no text of the program holds any more fails, so the list stays true.
#include "program/JanelasPrograma.h"
#include "program/tests/AbreComoORibbon.h"
#include "app/abertura/Idioma.h"
#include "app/permissao/CatalogoPermissao.h"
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
#include "platform/report/DataReport.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FakeUiService.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioDeclarativo.h"
#include "reports/hub/EntradasRelatorio.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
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
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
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

// The texts right as they stand, whole as shown, each with its reason after a tab (comments on lines
// that start with "# ", as a text may start with '#'). An entry without a reason is refused as the file is read.
std::map<QString, QString> TextosComoEstao(const std::filesystem::path& arquivo, std::string& semRazao) {
  std::map<QString, QString> r;
  std::ifstream in(arquivo);
  for (std::string linha; std::getline(in, linha);) {
    if (linha.empty() || linha.rfind("# ", 0) == 0) continue;
    const QString l = QString::fromUtf8(linha);
    const qsizetype tab = l.indexOf('\t');
    const QString razao = tab < 0 ? QString() : l.mid(tab + 1).trimmed();
    if (razao.isEmpty()) semRazao += linha + "\n";
    r.emplace(tab < 0 ? l : l.left(tab), razao);
  }
  return r;
}

// The values a peer's schema fixes, which the program writes as the schema does (an event's description,
// its conditions of use): every enumerated or fixed value of more than one word in the schema packages
// the program ships.
std::vector<QString> ValoresDosEsquemas(const QString& pasta) {
  static const QRegularExpression duasPalavras(QStringLiteral("\\p{L}\\s+\\p{L}"));
  std::set<QString> r;
  QDirIterator it(pasta, {QStringLiteral("*.xsd")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    if (!f.open(QIODevice::ReadOnly)) continue;
    QXmlStreamReader x(&f);
    while (!x.atEnd())
      if (x.readNext() == QXmlStreamReader::StartElement) {
        const QXmlStreamAttributes a = x.attributes();
        for (const QString& v : {x.name() == QLatin1String("enumeration") ? a.value(QLatin1String("value")).toString() : QString(),
                                 a.value(QLatin1String("fixed")).toString()})
          if (duasPalavras.match(v).hasMatch()) r.insert(v.simplified());
      }
  }
  return {r.begin(), r.end()};
}

// A text reduced to its letters, small and without accents: the form two spellings of one text share.
QString SemAcentosNemSinais(const QString& t) {
  QString r;
  for (const QChar c : t.normalized(QString::NormalizationForm_D))
    if (c.isLetterOrNumber()) r += c.toLower();
  return r;
}

// The rows of a public list the program ships, their fields parted by ';'.
std::vector<QStringList> LinhasDaLista(const QString& lista) {
  std::vector<QStringList> r;
  QFile f(lista);
  if (f.open(QIODevice::ReadOnly))
    for (const QByteArray& l : f.readAll().split('\n')) r.push_back(QString::fromUtf8(l).split(';'));
  return r;
}

// The services of the law (LC 116/2003) and the municipalities with their state (IBGE, "Nome/UF"), reduced:
// some layouts take them without accents, as the program's tables write them.
std::vector<QString> TextosDaLei() {
  std::vector<QString> r;
  for (const QStringList& c : LinhasDaLista(QStringLiteral(QV_PROJETO "/data/lc116-servicos.csv")))
    if (c.size() >= 3 && !c.mid(2).join(';').isEmpty()) r.push_back(SemAcentosNemSinais(c.mid(2).join(';')));
  return r;
}
std::set<QString> Municipios() {
  std::set<QString> r;
  for (const QStringList& c : LinhasDaLista(QStringLiteral(QV_PROJETO "/data/municipios-ibge.csv")))
    if (c.size() >= 3) r.insert(SemAcentosNemSinais(c[1] + c[2]));
  return r;
}

// The names inside a text, which are not words: a tag (<vBC>), a placeholder ({PAGES}, %TAG%), a file pattern
// (*.png), a column after "=" (Valor Pg=VALORPAGO), an address's path (/api-key), a word's optional ending
// (Unit(s), foi(ram)), a camelCase name (tpAmb, chCTe,
// TSchemaDFe), names joined by "::", "->" or "_", a property's path (Configuracoes.Geral.Emitente),
// a file name (Servicos.ini), one letter written over and over, as a date format's (dd/MM/yyyy,
// HH:MM:SS, AAAA-MM-DD) or a placeholder's (XXXX), and the names the regular expression below lists.
QString SemNomes(const QString& texto) {
  static const QRegularExpression nome(QStringLiteral(
      "<[^<>]*>|\\{\\w+\\}|%\\w+%|\\*\\.[\\w*]+|=[A-Z][A-Z0-9_]+|(?<![\\w.])/[\\w./?=&-]+|(?<=\\p{L})\\(\\p{Ll}{1,4}\\)"
      "|(?<![\\p{L}\\p{N}_])[\\p{L}\\p{N}]*(?:\\p{Ll}\\p{Lu}|\\p{Lu}{2}\\p{Ll}{2})[\\p{L}\\p{N}]*"
      "|[\\p{L}\\p{N}]+(?:(?:::|->)[\\p{L}\\p{N}]+)+|[\\p{L}\\p{N}.]*[\\p{L}\\p{N}]_[\\p{L}\\p{N}_.]*"
      "|[\\p{L}\\p{N}]+(?:\\.[\\p{L}\\p{N}]+){2,}"
      "|[\\p{L}\\p{N}_-]+\\.(?i:ini|xml|xsd|txt|json|pdf|csv|zip|rem|ret|exe|dll|png|jpe?g|html?|pfx)(?![\\p{L}\\p{N}])"
      "|(?<![\\p{L}\\p{N}])(?:(\\p{L})\\1+)+(?![\\p{L}\\p{N}])"
      // A section of a settings file ([Configuracao]), a name quoted alone ("movement") or after what it
      // names (o elemento okk, o campo im), and the code a bank's reason starts with (AY-, CB -).
      "|\\[[\\p{L}\\p{N}_]+\\]|\"[^\"\\s]+\"|'[^'\\s]+'"
      "|(?<=\\belemento |\\bElemento |\\bcampo |\\bCampo |\\batributo |\\batributo: |\\btag |\\bTAG |\\bobjeto |"
      "\\bpropriedade )"
      "[\\p{L}\\p{N}_]+"
      "|^\\s*[\\p{Lu}\\p{N}]{1,4}\\s*[-\\x{2013}]+\\s*(?=\\p{Lu}|\\p{N}|$)|^[\\p{Lu}][\\p{Lu}\\p{N}]\\s+(?=\\p{Lu})"));
  return QString(texto).replace(nome, QStringLiteral(" "));
}

// The words of a text: runs of letters (accents included); a run with a digit beside it is a code, not a
// word ("NF-e" is "NF" and "e"; "CST00" is left out).
QStringList Termos(const QString& texto) {
  static const QRegularExpression palavra(QStringLiteral("(?<![\\p{L}\\p{N}_])\\p{L}+(?![\\p{L}\\p{N}_])"));
  QStringList r;
  for (auto it = palavra.globalMatch(SemNomes(texto)); it.hasNext();) r << it.next().captured(0);
  return r;
}

// The words of a public list the program ships, beside `termos`: the services list of the law (LC 116/2003),
// which writes some of its services in English ("apart-service", "flat", "leasing"), and the names of the
// municipalities (IBGE), which the program shows as written. Its first line names its columns.
std::set<QString> PalavrasDaLista(std::set<QString> termos, const QString& lista) {
  const std::vector<QStringList> linhas = LinhasDaLista(lista);
  for (std::size_t i = 1; i < linhas.size(); ++i)
    for (const QString& t : Termos(linhas[i].join(' '))) termos.insert(t.toLower());
  return termos;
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

// The domain's accented words whose unaccented spelling the dictionary takes (palavras-com-acento.txt), each
// as the pattern of its unaccented spelling, plural included, beside the word as it is written.
const std::vector<std::pair<QRegularExpression, QString>>& Acentuadas() {
  static const std::vector<std::pair<QRegularExpression, QString>> lista = [] {
    std::vector<std::pair<QRegularExpression, QString>> r;
    for (const QString& p : Palavras(QV_PALAVRAS_ACENTUADAS)) {
      QString semAcento;
      for (const QChar c : p.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) semAcento += c;
      QStringList partes = semAcento.split(' ', Qt::SkipEmptyParts);
      for (QString& parte : partes) parte = QRegularExpression::escape(parte);
      r.emplace_back(QRegularExpression(QStringLiteral("(?<!\\p{L})") + partes.join(QStringLiteral("\\s+")) +
                                            QStringLiteral("s?(?!\\p{L})"),
                                        QRegularExpression::CaseInsensitiveOption),
                     p);
    }
    return r;
  }();
  return lista;
}

// What a dictionary lets pass in a caption and a reader still sees as wrong: two blanks between two words (not
// the gaps that part a line's totals), no blank after a sentence's full stop, a crase before an infinitive, a
// comma with a blank before it, none after it or doubled, a blank inside a parenthesis, a capital inside a
// question, an infinitive unstressed before its pronoun, and a noun of the domain without its accent.
QString Regra(const QString& texto) {
  static const QRegularExpression dois(QStringLiteral("[\\p{L}\"')] {2,}[\\p{L}(]|\\p{N} {2,}\\p{Ll}"));
  // A sentence after a word or after an acronym that ends the one before ("Mervo PDV.Estorno não").
  static const QRegularExpression ponto(
      QStringLiteral("[\\p{Ll})]{2}\\.\\p{Lu}\\p{Ll}|(?<!\\p{L})\\p{Lu}{2,}\\.\\p{Lu}\\p{Ll}+ \\p{Ll}"));
  // A plural's mark stays in its word here ("erro(s).Deseja"), where the names' pass parts it off.
  static const QRegularExpression plural(QStringLiteral("(?<=\\p{L})\\(\\p{Ll}{1,4}\\)"));
  static const QRegularExpression crase(QStringLiteral("(?<!\\p{L})[àÀ] +(Pagar|Receber|Vencer|Faturar|Baixar|Compensar)(?!\\p{L})"),
                                        QRegularExpression::CaseInsensitiveOption);
  if (dois.match(texto).hasMatch()) return QStringLiteral("dois espaços seguidos");
  if (ponto.match(SemNomes(QString(texto).remove(plural))).hasMatch()) return QStringLiteral("sem espaço depois do ponto");
  if (crase.match(texto).hasMatch()) return QStringLiteral("crase antes de verbo");
  // A comma as a sentence writes it: no blank before, one after (a number's decimal comma apart), never
  // two; a parenthesis opens on its word.
  static const QRegularExpression antesVirgula(QStringLiteral("[\\p{L})][ \\t]+,(?!,)"));
  static const QRegularExpression depoisVirgula(QStringLiteral("(?<=[\\p{L})]),(?=[\\p{L}(])"));
  static const QRegularExpression duasVirgulas(QStringLiteral(",\\s*,"));
  static const QRegularExpression parentese(QStringLiteral("\\(\\s+\\p{L}"));
  const QString semNomes = SemNomes(texto);
  if (antesVirgula.match(texto).hasMatch()) return QStringLiteral("espaço antes da vírgula");
  if (depoisVirgula.match(semNomes).hasMatch()) return QStringLiteral("sem espaço depois da vírgula");
  if (duasVirgulas.match(texto).hasMatch()) return QStringLiteral("vírgula dobrada");
  if (parentese.match(texto).hasMatch()) return QStringLiteral("espaço depois do parêntese");
  // A colon on the word it ends ("Nome:", not "Nome :"); an ellipsis of three dots at most; a
  // parenthesis apart from the word before ("tributado (300)"); a plural noun and its adjective agreeing
  // ("Dados Gerais").
  static const QRegularExpression antesDoisPontos(QStringLiteral("[\\p{L}\\p{N})][ \\t]+:(?![\\p{N}=])"));
  static const QRegularExpression pontos(QStringLiteral("\\.{4,}"));
  static const QRegularExpression coladoParentese(QStringLiteral("\\p{Ll}\\(\\p{N}"));
  static const QRegularExpression concordancia(
      QStringLiteral("(?<!\\p{L})(Dados|Valores|Totais|Itens|Campos)\\s+(Geral|Principal|Fiscal)(?!\\p{L})"));
  if (antesDoisPontos.match(texto).hasMatch()) return QStringLiteral("espaço antes dos dois-pontos");
  if (pontos.match(texto).hasMatch()) return QStringLiteral("mais de três pontos seguidos");
  if (coladoParentese.match(semNomes).hasMatch()) return QStringLiteral("sem espaço antes do parêntese");
  if (const auto m = concordancia.match(texto); m.hasMatch())
    return QStringLiteral("sem concordância: ") + m.captured(0);
  // A low comma (U+201A) is no comma.
  if (texto.contains(QChar(0x201A))) return QStringLiteral("vírgula baixa (U+201A) no lugar da vírgula");
  // Inside a sentence only names take a capital: the verb a question asks with ("Deseja Importar",
  // "Deseja Realmente incluir?") is small.
  static const QRegularExpression maiuscula(
      QStringLiteral("(?<!\\p{L})(?:[Dd]eseja|[Rr]ealmente|[Dd]esejas?\\s+[Rr]ealmente)\\s+(\\p{Lu}\\p{Ll}+)(?!\\p{L})"));
  if (const auto m = maiuscula.match(texto); m.hasMatch()) return QStringLiteral("maiúscula no meio da frase: ") + m.captured(1);
  // An infinitive before its pronoun keeps its stress: "utilizá-lo", "fazê-la".
  static const QRegularExpression pronome(QStringLiteral("(?<!\\p{L})(\\p{L}{3,}[ae]-l[oa]s?)(?!\\p{L})"));
  if (const auto m = pronome.match(semNomes); m.hasMatch()) return QStringLiteral("sem acento antes do pronome: ") + m.captured(1);
  // "está" before what the thing is ("está cancelada"), which the dictionary takes as "esta".
  static const QRegularExpression esta(QStringLiteral("(?<!\\p{L})esta\\s+(\\p{Ll}+(?:ad|id)[oa]s?)(?!\\p{L})"),
                                       QRegularExpression::CaseInsensitiveOption);
  if (const auto m = esta.match(semNomes); m.hasMatch()) return QStringLiteral("sem acento: esta ") + m.captured(1);
  // Nouns written without their accent are verb forms the dictionary knows ("inicio", "numero", "serie"):
  // in a caption they are the noun, as the domain's list writes it.
  for (const auto& [semAcento, acentuada] : Acentuadas())
    if (const auto m = semAcento.match(semNomes); m.hasMatch())
      return QStringLiteral("sem acento: ") + m.captured(0) + QStringLiteral(" (") + acentuada + QStringLiteral(")");
  return {};
}

class Ortografia {
 public:
  Ortografia()
      : lei_(TextosDaLei()),
        municipios_(Municipios()),
        termos_(PalavrasDaLista(PalavrasDaLista(Palavras(QV_TERMOS_PROGRAMA),
                                                QStringLiteral(QV_PROJETO "/data/lc116-servicos.csv")),
                                QStringLiteral(QV_PROJETO "/data/municipios-ibge.csv"))),
        comoEstao_(TextosComoEstao(QV_GRAFIAS_COMO_ESTAO, semRazao_)),
        esquemas_(ValoresDosEsquemas(QStringLiteral(QV_PROJETO "/data/schemas"))) {}
  void Confere(const QString& texto, const QString& onde) {
    const QString visivel = Visivel(texto);
    // A text right as it stands (see the file) is known whole, on one line; any other text with its
    // words still fails.
    const QString linha = QString(visivel).replace('\n', ' ').replace('\r', ' ').trimmed();
    if (linha.isEmpty()) return;
    ++lidos_;
    if (comoEstao_.count(linha)) {
      usados_.insert(linha);
      return;
    }
    // A text of a public list the program writes as some layouts take it, without accents (a service of the law,
    // a municipality and its state), or a piece of one the source writes in several literals.
    static const QRegularExpression cincoPalavras(QStringLiteral("(?:\\p{L}+\\W+){4,}\\p{L}"));
    if (const QString n = SemAcentosNemSinais(linha);
        municipios_.count(n) || (cincoPalavras.match(linha).hasMatch() &&
                                 std::any_of(lei_.begin(), lei_.end(), [&](const QString& t) { return t.contains(n); }))) {
      ++dosPublicos_;
      return;
    }
    // A value a schema fixes, or a piece of one the source writes in several literals.
    if (linha.contains(' ') && std::any_of(esquemas_.begin(), esquemas_.end(), [&](const QString& v) {
          return v.contains(linha.simplified());
        })) {
      ++dosEsquemas_;
      return;
    }
    if (const QString r = Regra(visivel); !r.isEmpty()) regras_.insert(onde + ": " + r + ": \"" + linha + "\"");
    for (const QString& t : Termos(visivel)) {
      if (t.size() < 2 || termos_.count(t.toLower())) continue;
      auto& lugares = vistas_[t];
      if (lugares.size() < 3) lugares.insert(onde + ": \"" + linha + "\"");
    }
  }
  // A text a reader of the source found against a rule of its own.
  void Recusa(const QString& onde, const QString& regra, const QString& texto) {
    regras_.insert(onde + ": " + regra + ": \"" + texto + "\"");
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
  // The entries of the list of texts right as they stand that have no reason, or that no text read holds.
  std::string ComoEstaoSemRazao() const { return semRazao_; }
  std::string ComoEstaoSemUso() const {
    std::ostringstream o;
    for (const auto& [t, razao] : comoEstao_)
      if (!usados_.count(t)) o << t.toStdString() << "\n";
    return o.str();
  }
  int Lidos() const { return lidos_; }
  int DosEsquemas() const { return dosEsquemas_; }
  int DosPublicos() const { return dosPublicos_; }
  bool LeuEsquemas() const { return !esquemas_.empty(); }

 private:
  std::set<QString> termos_;
  std::string semRazao_;
  std::map<QString, QString> comoEstao_;
  std::set<QString> usados_;
  std::vector<QString> esquemas_;
  int dosEsquemas_ = 0;
  std::vector<QString> lei_;
  std::set<QString> municipios_;
  int dosPublicos_ = 0;
  std::set<QString> regras_;
  std::map<QString, std::set<QString>> vistas_;
  std::set<QString> bordas_;
  std::map<uint, bool> glifos_;
  std::set<QString> semGlifo_;
  bool verificou_ = false;
  int lidos_ = 0;
};

// What a window shows the user: every widget's caption, tips and placeholder, the tabs, group titles, grid
// headers, the fixed items of its lists (not those a look-up reads from the database, which are data) and
// its actions (menus, buttons of tool bars).
void LeJanela(QWidget* janela, const QString& nome, Ortografia& o, const std::set<QString>& dados = {}) {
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
    const bool lookup = w->objectName().startsWith(QStringLiteral("lcb")) || w->objectName().startsWith(QStringLiteral("dbl")) ||
                        dados.count(w->objectName());
    if (auto* c = qobject_cast<QComboBox*>(w); c && !lookup && !dynamic_cast<qv::core::gui::DbLookupCombo*>(w))
      for (int i = 0; i < c->count(); ++i) le(c->itemText(i), w);
    // A grid's columns as its header shows them: a hidden column's caption is never read.
    if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
      const QAbstractItemModel* m = v->model();
      const QHeaderView* cabecalho = nullptr;
      if (auto* t = qobject_cast<QTableView*>(w)) cabecalho = t->horizontalHeader();
      if (auto* t = qobject_cast<QTreeView*>(w)) cabecalho = t->header();
      for (int c = 0; c < m->columnCount(); ++c)
        if (!cabecalho || !cabecalho->isSectionHidden(c)) le(m->headerData(c, Qt::Horizontal).toString(), w);
    }
    if (auto* t = qobject_cast<QTreeWidget*>(w); t && t->headerItem())
      for (int c = 0; c < t->columnCount(); ++c) le(t->headerItem()->text(c), w);
  }
  for (QAction* a : janela->findChildren<QAction*>()) {
    le(a->text(), a);
    le(a->toolTip() == Visivel(a->text()) ? QString() : a->toolTip(), a);
  }
}

// The fixed texts of a printout: every label and memo of its bands that no field or total fills, the
// captions it takes at run time and its sub-reports'.
int LeImpresso(const report::DataReport& r, const QString& nome, Ortografia& o) {
  auto le = [&](const report::Band& b) {
    for (const report::Element& e : b.elements)
      if ((e.kind == report::ElementKind::Label || e.kind == report::ElementKind::Memo) && e.field.empty() &&
          e.aggregate == report::Element::Aggregate::None)
        o.Confere(QString::fromStdString(e.text), nome + "/" + QString::fromStdString(e.name));
  };
  o.Confere(QString::fromStdString(r.frame.title), nome);
  for (const report::Band& b : r.frame.bands) le(b);
  le(r.detail);
  for (const report::Group& g : r.groups) {
    le(g.header);
    le(g.footer);
  }
  if (r.pageSummary) le(*r.pageSummary);
  if (r.summary) le(*r.summary);
  for (const auto& [rotulo, texto] : r.labels) o.Confere(QString::fromStdString(texto), nome + "/" + QString::fromStdString(rotulo));
  int n = 1;
  for (const report::SubReport& s : r.subreports)
    if (s.report) n += LeImpresso(*s.report, nome, o);
  return n;
}

// A report window as the user meets it: its dialog's widgets and, when it is declarative, its
// definition's texts (heading, wait screens, filters and their items, messages, titles) and every
// printout it lays out. Returns the printouts read.
int LeRelatorio(QWidget* janela, const qv::reports::ReportDef* def, const QString& nome, Ortografia& o) {
  // A filter's list of a register's rows or of a table the program reads (the services of the law) holds data.
  std::set<QString> dados;
  if (def)
    for (const auto& f : def->filtros)
      if (!f.classe.empty() || f.fonte)
        for (const std::string* e : {&f.editor1, &f.editor2}) dados.insert(QString::fromStdString(*e));
  if (janela) LeJanela(janela, nome, o, dados);
  if (!def) return 0;
  auto le = [&](const std::string& t) { o.Confere(QString::fromStdString(t), nome); };
  le(def->heading);
  le(def->textoEspera);
  for (const auto& f : def->filtros) {
    for (const std::string* t : {&f.legenda, &f.textoNaoEncontrado, &f.textoNaoLocalizado, &f.textoEspera,
                                 &f.esperaMarca, &f.esperaDesmarca})
      le(*t);
    for (const auto& i : f.itens) le(i.legenda);
  }
  le(def->checagem.titulo);
  le(def->checagem.legenda);
  for (const auto& r : def->checagem.regras) le(r.mensagem);
  for (const auto& v : def->variantes) le(v.titulo);
  int impressos = 0;
  for (const auto& [id, layout] : def->layouts) {
    report::DataReport r;
    if (qv::ui::guarded([&] { r = layout(); })) impressos += LeImpresso(r, nome + "/" + QString::fromStdString(id), o);
  }
  return impressos;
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

// A piece of a statement: its keywords as the program writes them, capitals (a few of them in any case).
bool Sql(const QString& l) {
  static const QRegularExpression maiusculas(QStringLiteral(
      "(?<![\\p{L}\\p{N}_])(?:SELECT|FROM|INSERT|UPDATE|DELETE|WHERE|JOIN|AND|OR|UNION|GROUP\\s+BY|ORDER\\s+BY|CASE|"
      "WHEN|THEN|ELSE|END|COALESCE|IS\\s+NULL|NOT\\s+NULL|LIKE|BETWEEN|HAVING|DISTINCT|VALUES|INTO|LEFT|INNER|LIMIT|"
      "NULLIF|EXTRACT|ILIKE|RETURNING|OFFSET|EXISTS|LATERAL|WITH)(?![\\p{L}\\p{N}_])"
      "|\\b(?:SUM|COUNT|CAST|MAX|MIN|AVG|UPPER|LOWER|TRIM|SUBSTRING|TRUNC|REPLACE|ARRAY)\\s*[(\\[]"
      "|\\b(?:ALTER|CREATE|DROP)\\s+(?:TABLE|COLUMN|INDEX|VIEW)\\b|\\bPRIMARY\\s+KEY\\b|\\bPARTITION\\s+BY\\b"
      "|[\\w)']\\s+AS(?:\\s+\\w+\\s*(?:,|$)|\\s*$)|^\\s*AS\\s+\\w+|\\bas\\s+[A-Z][A-Z0-9_]+\\b|\\bON\\s+\\w+\\.\\w+\\s*="
      // Arithmetic over columns: (QUANTIDADEMINIMA - QUANTIDADEATUAL).
      "|\\(\\s*[A-Z][A-Z0-9_]+\\s*[-+*/]\\s*[A-Z][A-Z0-9_]+|\\b[A-Z0-9_]+\\s+(?:DESC|ASC)(?![\\w.])"
      "|\\b[A-Z0-9_]+\\s+(?:NOT\\s+)?IN\\s*(?:\\(|$)|\\b[A-Z][A-Z0-9_]*\\s*(?:=|<>)\\s*'"
      // A column of the database (con_tm_horaemissao) beside the names a statement gives it.
      "|\\b[a-z]{2,4}_[a-z]{2}_[a-z_]+\\b"));
  static const QRegularExpression qualquerCaixa(
      QStringLiteral("(?<![\\p{L}\\p{N}_])(?:select|where|from|join|union|group\\s+by|order\\s+by|insert\\s+into|"
                     "delete\\s+from|having|with\\s+\\w+\\s+as|set\\s+\\w+\\s*=|\\w+\\s+as\\s*\\(|\\)\\s*as\\s+\\w+)"
                     "(?![\\p{L}\\p{N}_])|::\\w+|=\\s*null\\b"
                     // A function of the database called ("sum(", "public.nfs_serie_inteira(").
                     "|\\b(?:coalesce|nullif|concat_ws|sum|count|nextval|string_agg|to_char|date_trunc|(?-i:[a-z_]+\\.[a-z_]+))\\s*\\("),
      QRegularExpression::CaseInsensitiveOption);
  // "and" and "or" of a condition the program writes in small letters, beside its operators.
  static const QRegularExpression condicao(QStringLiteral("(?<![\\p{L}])(?:and|or)(?![\\p{L}])"));
  static const QRegularExpression operador(QStringLiteral("[=<>]|''|\\bin\\s*\\(|^\\s*\\)?\\s*(?:and|or)\\s*\\(?\\s*$"));
  return maiusculas.match(l).hasMatch() || qualquerCaixa.match(l).hasMatch() ||
         (condicao.match(l).hasMatch() && operador.match(l).hasMatch());
}

// A literal that is code and not a text: a piece of a statement, of markup (attributes, namespaces, the XML
// declaration), of a style sheet or of RTF, a media type, an address, a key, or a list of column names.
bool Codigo(const QString& l) {
  static const QRegularExpression forma(QStringLiteral(
      "\\bxmlns\\b|<\\?xml|[\\w:-]+=\\\\?\"|[A-Za-z]=\\s*$|\\{\\\\|\\\\rtf|https?://"
      // A closing tag of XML (the formatting tags of rich text apart).
      "|</(?!(?:b|i|u|p|br|font|span|div|html|body|a|li|ul|ol|table|tr|td|th|h[1-6]|center|small|big|s|strong|em)>)[A-Za-z]"
      "|\\b(?:BEGIN|END) (?:RSA |EC |ENCRYPTED )?(?:PRIVATE KEY|PUBLIC KEY|CERTIFICATE|PRIVATE|RSA)\\b"
      "|\\b(?:application|text|image|multipart)/[a-z0-9.+-]+"
      "|(?<![\\w-])(?:color|background|font|border|padding|margin|text-align|text-decoration|width|height|"
      "line-height|display|spacing|subcontrol)[\\w-]*\\s*:|-?[a-z]+(?:-[a-z]+)+\\s*:\\s*[^;]+;"
      // A header of an HTTP request or of a part of one.
      "|\\b(?:Accept|Content|Authorization|Connection|Host|User-Agent|SOAPAction|Cookie)[\\w-]*:\\s"));
  if (Sql(l) || forma.match(l).hasMatch()) return true;
  // A list of columns, each alone or after its table (TEmpresa.CNPJ).
  static const QRegularExpression coluna(QStringLiteral("^(?:\\w+\\.)?[A-Z0-9_()*]*$"));
  if (l.contains(',')) {
    bool todas = true;
    for (const QString& p : l.split(',')) todas = todas && coluna.match(p.trimmed()).hasMatch();
    if (todas) return true;
  }
  return false;
}

// A literal as the user reads it: its escapes turned into what they write (a CR LF is one line break).
QString SemEscapes(QString s) {
  return s.replace(QStringLiteral("\\r\\n"), QStringLiteral("\n"))
      .replace(QStringLiteral("\\r"), QStringLiteral("\n"))
      .replace(QStringLiteral("\\n"), QStringLiteral("\n"))
      .replace(QStringLiteral("\\t"), QStringLiteral(" "))
      .replace(QStringLiteral("\\\""), QStringLiteral("\""))
      .replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
}

// The texts of one source: the first text given to a message box, an error the user reads, a wait screen,
// a question, a caption a window sets as it runs, a grid column's or a mapped field's caption; and every
// other literal of more than one word that is not code (a message a function returns for its caller to
// show, a printout's fixed text, a code's description), with the texts a statement gives the user.
// Returns the texts read.
int LeFonte(const QString& fonte, const QString& caminho, Ortografia& o) {
  static const QRegularExpression chamada(QStringLiteral(
      "(?:API::Mensagem|\\bMensagem|AppError(?:::Recusa)?|raiseException|EsperaAberta\\s+\\w+|TelaEspera|"
      "MessageKind::\\w+\\s*,\\s*(?:QStringLiteral|QString::fromUtf8|tr)|"
      // A caption a window sets as it runs (a total after a search, a title that follows the record).
      "(?:setText|setWindowTitle|setToolTip|setPlaceholderText|setStatusTip|setTitle|addItem|addRow|"
      // A caption a window builds as it lays itself out (the labels, buttons and boxes of its pages,
      // the login's pages among them) and the name of a tab.
      "new\\s+(?:QLabel|QPushButton|QCheckBox|QRadioButton|QGroupBox|QToolButton)|addTab\\s*\\([^,()]*,)"
      "\\s*\\(?\\s*(?:QStringLiteral|QString::fromUtf8|tr))\\s*\\(\\s*\"((?:[^\"\\\\]|\\\\.)*)\""
      // A grid's column ({"FIELD", ftString, 10, "Caption"}), a mapped field (Txt("FIELD", "Caption", ...)).
      "|\\{\\s*\"([A-Z0-9_]+)\"\\s*,\\s*(?:\\w+::)*ft\\w+\\s*,\\s*\\d+\\s*,\\s*\"((?:[^\"\\\\]|\\\\.)*)\""
      "|\\b(?:Txt|Num|Int|Data|DataHora|Dinheiro|Memo|Chave|Codigo|Hora|Logico|SimNao|Valor|Pessoa)\\(\\s*\"([A-Z0-9_]+)\"\\s*,\\s*"
      "\"((?:[^\"\\\\]|\\\\.)*)\""
      // A column beside its field in a table of columns: {"REFERENCIA", "Referência"} or, printed,
      // {"Alíquota", "ALIQUOTAICMS", 0.9, ...}.
      "|\\{\\s*\"([A-Z][A-Z0-9_]*)\"\\s*,\\s*\"((?=\\p{Lu}|[^\"]*\\s)(?=[^\"]*\\p{Ll}{2})(?:[^\"\\\\]|\\\\.)*)\"\\s*[,}]"
      "|\\{\\s*\"((?=\\p{Lu}|[^\"]*\\s)(?=[^\"]*\\p{Ll}{2})(?:[^\"\\\\]|\\\\.)*)\"\\s*,\\s*\"([A-Z][A-Z0-9_]*)\"\\s*,\\s*[\\d.]+"
      // A code and its description in a list the user picks from ({2, "Aéreo"}).
      "|\\{\\s*\\d+\\s*,\\s*\"((?=\\p{Lu})(?=[^\"]*\\p{Ll}{2})(?:[^\"\\\\]|\\\\.)*)\"\\s*\\}"));
  static const QRegularExpression duasPalavras(QStringLiteral("\\p{L}[\\s\\p{P}]*\\s[\\s\\p{P}]*\\p{L}"));
  static const QRegularExpression constante(QStringLiteral("'([^']*)'"));
  std::vector<qsizetype> quebras;
  for (qsizetype i = fonte.indexOf('\n'); i >= 0; i = fonte.indexOf('\n', i + 1)) quebras.push_back(i);
  std::set<qsizetype> lidos;
  // What a file's layout writes at its positions (a bank's name in a remittance header, a constant of its
  // lines) is the layout's, as it must be written: {103, 132, ..., "BANCO DA AMAZONIA"}, .Texto(80, 94, "...").
  static const QRegularExpression posicao(QStringLiteral(
      "(?:\\{\\s*\\d+\\s*,\\s*\\d+\\s*,[^{}\"]*|\\.(?:Texto|Constante)\\(\\s*\\d+\\s*,\\s*\\d+\\s*,\\s*)\"((?:[^\"\\\\]|\\\\.)*)\""));
  for (auto it = posicao.globalMatch(fonte); it.hasNext();) lidos.insert(it.next().capturedStart(1));
  // A key of a settings table ({"Codigo Barras Direto", &p.CodigoBarrasDireto}) is the name the file carries,
  // read by another program as written; and a grid's hidden column ({"CODPRODUTO", ftInteger, 0, "CODPRODUTO",
  // false}) shows no caption.
  static const QRegularExpression chave(QStringLiteral(
      "\\{\\s*\"((?:[^\"\\\\]|\\\\.)*)\"\\s*,\\s*&"
      "|\\{\\s*\"[A-Z0-9_]+\"\\s*,\\s*(?:\\w+::)*ft\\w+\\s*,\\s*\\d+\\s*,\\s*\"((?:[^\"\\\\]|\\\\.)*)\"\\s*,\\s*false\\s*\\}"));
  for (auto it = chave.globalMatch(fonte); it.hasNext();) {
    const auto m = it.next();
    lidos.insert(m.capturedStart(m.capturedStart(1) >= 0 ? 1 : 2));
  }
  // A text the program compares with another is one it reads, as a peer or a file writes it (a bank's status,
  // a provider's answer); the text it shows is read where it is shown.
  static const QRegularExpression comparado(QStringLiteral(
      "(?:(?:==|!=)\\s*|\\b(?:find|rfind|contains|starts_with|ends_with|startsWith|endsWith|indexOf|compare)\\s*\\(\\s*)"
      "(?:(?:std::string|QStringLiteral|QString::fromUtf8|QLatin1String)\\s*\\(\\s*)?\"((?:[^\"\\\\]|\\\\.)*)\""
      "|\"((?:[^\"\\\\]|\\\\.)*)\"\\s*(?:==|!=)"));
  // A check's words for the developer (static_assert, Q_ASSERT_X), which no user reads.
  static const QRegularExpression verificacao(QStringLiteral(
      "\\b(?:static_assert|Q_ASSERT_X|Q_STATIC_ASSERT_X)\\s*\\([^;]*?\"((?:[^\"\\\\]|\\\\.)*)\"\\s*\\)\\s*;"));
  for (auto it = verificacao.globalMatch(fonte); it.hasNext();) lidos.insert(it.next().capturedStart(1));
  for (auto it = comparado.globalMatch(fonte); it.hasNext();) {
    const auto m = it.next();
    lidos.insert(m.capturedStart(m.capturedStart(1) >= 0 ? 1 : 2));
  }
  int n = 0;
  auto confere = [&](qsizetype inicio, const QString& literal) {
    if (!lidos.insert(inicio).second) return;
    const auto linha = std::lower_bound(quebras.begin(), quebras.end(), inicio) - quebras.begin() + 1;
    const QString onde = caminho + ":" + QString::number(linha);
    o.Confere(SemEscapes(literal), onde);
    ++n;
  };
  for (auto it = chamada.globalMatch(fonte); it.hasNext();) {
    const auto m = it.next();
    if (m.capturedStart(1) >= 0 && !Codigo(SemEscapes(m.captured(1)))) {
      // A message starts at its first letter: a blank before it shows as a gap at the box's edge.
      static const QRegularExpression inicio(QStringLiteral("^\\s+\\p{L}"));
      if (inicio.match(SemEscapes(m.captured(1))).hasMatch())
        o.Recusa(caminho + ":" + QString::number(std::lower_bound(quebras.begin(), quebras.end(), m.capturedStart(1)) -
                                                 quebras.begin() + 1),
                 QStringLiteral("espaço no começo da mensagem"), SemEscapes(m.captured(1)));
      confere(m.capturedStart(1), m.captured(1));
    }
    // A column or field captioned by its very name ("CODPRODUTO") has no caption of its own: the user never
    // reads it; "Descricao" for DESCRICAO is the caption the grid shows.
    for (const auto [g, campo] : {std::pair{3, 2}, {5, 4}, {7, 6}, {8, 9}})
      if (m.capturedStart(g) >= 0 && m.captured(g) != m.captured(campo) && !Codigo(SemEscapes(m.captured(g))))
        confere(m.capturedStart(g), m.captured(g));
    if (m.capturedStart(10) >= 0 && !Codigo(SemEscapes(m.captured(10)))) confere(m.capturedStart(10), m.captured(10));
  }
  // A literal of one word written as a word is shown, a capital and small letters ("Serie"; a name of the
  // code is written otherwise: CODIGO, TPessoa, tpAmb), is read where it is a text: made a Qt text, or the
  // first thing given to what lays out a caption, a field, a button, a tab or a column ("campo(\"Serie\",
  // ...)"). Elsewhere it is a key of a file or a peer (an INI's "Numero", an element's name).
  static const QRegularExpression umaPalavra(QStringLiteral("^\\p{Lu}\\p{Ll}{2,}$"));
  static const QRegularExpression comoTexto(QStringLiteral(
      "(?:\\b(?:QStringLiteral|QString::fromUtf8|tr)\\s*\\(\\s*"
      "|\\b(?:[Bb]otao|[Rr]otulo|[Rr]otulado|[Ll]egenda|[Aa]ba|[Cc]oluna|[Tt]itulo|[Ll]abel|addRow|[Oo]pcao)\\s*\\(\\s*"
      "|\\bEditor<\\w+>\\s*\\([^;\"]*\"\\w+\"\\s*,\\s*\"\\w+\"\\s*,\\s*"
      "|\\bcampo\\s*\\(\\s*(?=\"\\w+\"\\s*,\\s*(?:EditorLigado|new\\s|Editor|Lista|Combo)))"
      "\"(\\p{Lu}\\p{Ll}{2,})\""));
  // A widget's object name and the suffix of the names a search's page bar gives its widgets are names.
  static const QRegularExpression nomeDeObjeto(QStringLiteral("setObjectName|TBarraPagina|AbaPesquisa\\(\\)"));
  std::set<qsizetype> textos;
  for (auto it = comoTexto.globalMatch(fonte); it.hasNext();) {
    const auto m = it.next();
    const qsizetype inicioLinha = fonte.lastIndexOf('\n', m.capturedStart(1)) + 1;
    const QString linha = fonte.mid(inicioLinha, fonte.indexOf('\n', m.capturedStart(1)) - inicioLinha);
    if (!nomeDeObjeto.match(linha).hasMatch()) textos.insert(m.capturedStart(1));
  }
  for (const auto& [inicio, literal] : Literais(fonte)) {
    if (lidos.contains(inicio)) continue;
    if (umaPalavra.match(literal).hasMatch()) {
      if (textos.count(inicio)) confere(inicio, literal);
      continue;
    }
    if (!duasPalavras.match(literal).hasMatch()) continue;
    if (!Sql(SemEscapes(literal))) {
      if (!Codigo(SemEscapes(literal))) confere(inicio, literal);
      continue;
    }
    // What a statement shows: its constants of more than one word ('Não recebido').
    lidos.insert(inicio);
    for (auto it = constante.globalMatch(literal); it.hasNext();) {
      const auto m = it.next();
      if (duasPalavras.match(m.captured(1)).hasMatch() && !Codigo(m.captured(1)))
        confere(inicio + m.capturedStart(1), m.captured(1));
    }
  }
  return n;
}

// The program's sources: every folder of its modules, tests and the stand-ins of outside services apart.
int LeFontes(Ortografia& o) {
  namespace fs = std::filesystem;
  const fs::path raiz(QV_PROJETO);
  int n = 0;
  for (const char* pasta : {"app", "bankslips", "church", "core", "datamodel", "engines", "finance", "fiscal", "fleet",
                            "integrations", "nfse", "platform", "program", "purchases", "registers", "reports",
                            "reportwindows", "sales", "stock", "taxfiles"}) {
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
      n += LeFonte(QString::fromUtf8(texto.str()), QString::fromStdString(caminho), o);
    }
  }
  return n;
}

// The texts the server's statements show (a CASE's 'Contingência', a refusal's RAISE EXCEPTION), from the
// definitions the schema leaves in force: a function or view redefined by a later file is read in that file
// only, as the files run in order (the schema's, then those of schema/pos/), the numbered ones the server
// applies (estrutura.sql beside them is generated from them). Returns the texts read.
int LeSql(Ortografia& o) {
  namespace fs = std::filesystem;
  const fs::path raiz(QV_PROJETO);
  std::vector<fs::path> arquivos;
  for (const char* pasta : {"server/schema", "server/schema/pos"}) {
    std::vector<fs::path> daPasta;
    for (const auto& e : fs::directory_iterator(raiz / pasta))
      if (e.path().extension() == ".sql" && std::isdigit(static_cast<unsigned char>(e.path().filename().string()[0])))
        daPasta.push_back(e.path());
    std::sort(daPasta.begin(), daPasta.end());
    arquivos.insert(arquivos.end(), daPasta.begin(), daPasta.end());
  }
  static const QRegularExpression definicao(QStringLiteral(
      "\\bCREATE\\s+(?:OR\\s+REPLACE\\s+)?(?:FUNCTION|(?:MATERIALIZED\\s+)?VIEW|PROCEDURE)\\s+([\\w.\"]+)"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression mostrado(QStringLiteral(
      "\\b(?:THEN|ELSE|EXCEPTION|NOTICE|WARNING)\\s+'((?:[^']|'')*)'"), QRegularExpression::CaseInsensitiveOption);
  struct Definicao {
    QString arquivo;
    QString texto;
    qsizetype inicio;
    QString fonte;
  };
  std::map<QString, Definicao> vigentes;
  for (const fs::path& a : arquivos) {
    QFile f(QString::fromStdString(a.string()));
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString texto = QString::fromUtf8(f.readAll());
    std::vector<std::pair<qsizetype, QString>> inicios;
    for (auto it = definicao.globalMatch(texto); it.hasNext();) {
      const auto m = it.next();
      inicios.emplace_back(m.capturedStart(), m.captured(1).toLower().remove('"').remove(QStringLiteral("public.")));
    }
    for (std::size_t i = 0; i < inicios.size(); ++i) {
      const qsizetype fim = i + 1 < inicios.size() ? inicios[i + 1].first : texto.size();
      vigentes[inicios[i].second] = {QString::fromStdString(a.lexically_relative(raiz).string()),
                                     texto.mid(inicios[i].first, fim - inicios[i].first), inicios[i].first, texto};
    }
  }
  int n = 0;
  for (const auto& [nome, d] : vigentes)
    for (auto it = mostrado.globalMatch(d.texto); it.hasNext();) {
      const auto m = it.next();
      const QString t = m.captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
      // A word alone in capitals or in small letters is a keyword or a type the statement builds ('ALL',
      // 'bigint'); a pattern is matched, not shown ('%excluíd%').
      static const QRegularExpression palavraDeCodigo(QStringLiteral("^[^\\p{L}]*(?:\\p{Lu}+|\\p{Ll}+)[^\\p{L}]*$|\\p{L}%|%\\p{L}"));
      if (!t.contains(QRegularExpression(QStringLiteral("\\p{L}{2}"))) || Codigo(t) ||
          palavraDeCodigo.match(t.trimmed()).hasMatch())
        continue;
      const qsizetype linha = d.fonte.left(d.inicio + m.capturedStart(1)).count('\n') + 1;
      o.Confere(t, d.arquivo + ":" + QString::number(linha));
      ++n;
    }
  return n;
}

class LegendasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER(env);
    // Qt's own texts (a file dialog's, a box's buttons) in Portuguese, as the program installs them on starting.
    ASSERT_TRUE(qv::app::AplicaIdiomaPortugues(*qApp)) << "Qt's pt_BR translations are not installed";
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
        ++dialogos_;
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

  // Closes a window the walk opened, saying yes to a question on the way, and lets it go.
  void Fecha(const QPointer<QWidget>& janela) {
    ui_->defaultAnswer = true;
    if (janela) janela->close();
    QApplication::processEvents();
    ui_->defaultAnswer = false;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The boxes, wait screens and balloons the windows showed as they opened.
  int LeMensagens() {
    int n = 0;
    for (const auto& b : ui_->boxes()) {
      ortografia_.Confere(b.text, QStringLiteral("mensagem"));
      ortografia_.Confere(b.caption, QStringLiteral("mensagem"));
      ++n;
    }
    for (const QString& w : ui_->waitLog())
      if (w.startsWith(QStringLiteral("show:"))) {
        ortografia_.Confere(w.mid(5), QStringLiteral("espera"));
        ++n;
      }
    for (const auto& b : ui_->balloons()) {
      ortografia_.Confere(b.text, QStringLiteral("aviso"));
      ++n;
    }
    return n;
  }

  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  qv::ui::ScopedFakeUi ui_;
  std::unique_ptr<QWidget> principal_;
  QTimer fechaModais_;
  QPointer<QWidget> emTeste_;
  Ortografia ortografia_;
  int dialogos_ = 0;
};

TEST_F(LegendasTest, EveryCaptionMessageAndMenuTextIsSpeltAsTheDictionarySpellsIt) {
  // The ribbon: its tabs, groups, sub-menus and buttons.
  for (const auto& a : qv::app::AbasPrincipal()) ortografia_.Confere(QString::fromUtf8(a.legenda), "faixa");
  for (const auto& c : qv::app::ComandosPrincipal()) {
    for (const char* t : {c.grupo, c.legenda, c.submenu})
      if (t) {
        ortografia_.Confere(QString::fromUtf8(t), QStringLiteral("faixa/") + QString::fromUtf8(c.legenda));
        ortografia_.ConfereBordas(QString::fromUtf8(t), QStringLiteral("faixa/") + QString::fromUtf8(c.legenda));
      }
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
    Fecha(janela);
  }
  EXPECT_GT(abertas, 100);
  // The report hub: its list, docked below the ribbon, where the user picks a report by these names, and
  // each report window as the hub opens it, with its printouts.
  for (const auto& e : qv::reports::EntradasRelatorio()) {
    ortografia_.Confere(QString::fromUtf8(e.legenda), "relatórios");
    ortografia_.ConfereBordas(QString::fromUtf8(e.legenda), "relatórios");
  }
  for (const auto& g : qv::reports::GruposRelatorio()) ortografia_.Confere(QString::fromUtf8(g.legenda), "relatórios");
  // The rights as the permission window's tree shows them: module, window and action.
  for (const qv::app::EntradaCatalogo& e : qv::app::CatalogoPermissao())
    for (const std::string_view t : {e.NomeModulo, e.DescricaoForm, e.NomeAcao})
      ortografia_.Confere(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())), "permissões");
  // A window opened by its name as it opens with nothing chosen, read with its printouts (their count; -1
  // when it does not open).
  auto leJanela = [&](const std::string& classe) {
    const auto registro = qv::core::gui::TRegistroJanelas::Busca(classe);
    QPointer<QWidget> janela;
    if (registro) qv::ui::guarded([&] { janela = registro->fabrica(nullptr); });
    if (!janela) return -1;
    emTeste_ = janela;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->show();
    QApplication::processEvents();
    const int n = LeRelatorio(janela, qv::reports::TRegistroRelatorios::Busca(classe), QString::fromStdString(classe),
                              ortografia_);
    Fecha(janela);
    return n;
  };
  int relatorios = 0, impressos = 0;
  std::set<std::string> dialogos;
  for (const auto& e : qv::reports::EntradasRelatorio()) {
    if (!qv::core::gui::TRegistroJanelas::Busca(e.dialogo) || !dialogos.insert(e.dialogo).second) continue;
    if (const int n = leJanela(e.dialogo); n >= 0) {
      ++relatorios;
      impressos += n;
    }
  }
  EXPECT_GT(relatorios, 100);
  // The printouts of the declarative reports no entry of the hub opens.
  for (const auto* def : qv::reports::TRegistroRelatorios::Todos())
    if (!dialogos.count(def->cls)) impressos += LeRelatorio(nullptr, def, QString::fromStdString(def->cls), ortografia_);
  // The dialogs and other windows the ribbon's windows open by name (a look-up, an input box, a step of a
  // document), each read as it opens with nothing chosen.
  int secundarias = 0;
  for (const std::string& classe : qv::core::gui::TRegistroJanelas::Nomes())
    if (!vistas.count(classe) && !dialogos.count(classe) && leJanela(classe) >= 0) ++secundarias;
  const int mensagens = LeMensagens();
  LeModulosBancarios(ortografia_);
  const int fontes = LeFontes(ortografia_);
  const int sql = LeSql(ortografia_);
  std::cout << "Legendas lidas: janelas da faixa " << abertas << ", janelas de relatório " << relatorios
            << " (impressos " << impressos << "), diálogos e janelas que elas abrem " << secundarias
            << ", caixas modais ao abrir " << dialogos_ << ", mensagens ao abrir " << mensagens
            << "; textos das fontes " << fontes << ", das instruções do servidor " << sql << "; textos lidos ao todo " << ortografia_.Lidos()
            << " (fixados por esquemas " << ortografia_.DosEsquemas() << ", de listas públicas "
            << ortografia_.DosPublicos() << ")" << std::endl;
  RecordProperty("janelas", abertas);
  RecordProperty("relatorios", relatorios);
  RecordProperty("impressos", impressos);
  RecordProperty("dialogos", secundarias + dialogos_);
  RecordProperty("textos", ortografia_.Lidos());
  const std::string relatorio = ortografia_.Relatorio();
  ASSERT_TRUE(ortografia_.Verificou()) << relatorio << " (scripts/setup installs hunspell and hunspell-pt-br)";
  EXPECT_TRUE(ortografia_.LeuEsquemas()) << "no schema under data/schemas";
  EXPECT_EQ(ortografia_.ComoEstaoSemRazao(), "") << "texts kept as they stand without a reason";
  EXPECT_EQ(ortografia_.ComoEstaoSemUso(), "") << "texts kept as they stand that no text of the program holds";
  EXPECT_EQ(ortografia_.Bordas(), "") << "captions with blanks at their ends";
  EXPECT_EQ(ortografia_.SemGlifo(), "") << "captions with characters no installed font draws";
  EXPECT_EQ(ortografia_.Regras(), "") << "texts a dictionary lets pass";
  EXPECT_TRUE(relatorio.empty()) << "words neither hunspell's Brazilian dictionary nor the program's terms ("
                                 << QV_TERMOS_PROGRAMA << ") know:\n"
                                 << relatorio;
}

// The test's own readers refuse what they exist to refuse: a report window with a misspelt filter and a
// misspelt column of its printout, and a source whose unaccented sentences and one-word captions are
// misspelt beside statements and names that are code.
TEST_F(LegendasTest, AMisspeltReportWindowOrSourceTextIsRefused) {
  using namespace qv::reports;
  DefRelatorio plantado("TForm_Rel_Plantado", "Relação Plantada");
  plantado.filtro(Radio("rgPlantado", "Perido", {{"Mês Atual", qv::data::Variant(0)}, {"Anual", qv::data::Variant(1)}}))
      .layout("ppRelatorio", [] {
        report::DataReport r;
        report::Element coluna;
        coluna.name = "lblSaida";
        coluna.text = "Quantidade Saida";
        r.detail.Add(coluna);
        return r;
      });
  const ReportDef def = plantado.build();
  QPointer<QWidget> janela = new TForm_Rel_Declarativo(def);
  janela->show();
  QApplication::processEvents();
  EXPECT_EQ(LeRelatorio(janela, &def, QStringLiteral("TForm_Rel_Plantado"), ortografia_), 1);
  delete janela;
  const int lidos = LeFonte(QStringLiteral(
      "void F() {\n"
      "  Mensagem(\"Filtra Destinatario\");\n"
      "  return \"Pedido nao encontrado\";\n"
      "  const char* sql = \" AND CODEMPRESA = \";\n"
      "  const char* colunas = \"VALORLIQUIDO, VALORBRUTO, CODPDV\";\n"
      "  const char* caso = \"CASE STATUS WHEN 'R' THEN 'Pedido recebdo' END\";\n"
      "  const char* marcado = \"<enviNFe xmlns=\\\"http://www.portalfiscal.inf.br/nfe\\\" versao=\\\"4.00\\\">\";\n"
      "  const char* nomes = \"Informe tpAmb em Configuracoes.Geral.Ambiente (dd/MM/yyyy)\";\n"
      "  Txt(\"CODIGOBARRAS\", \"Codbarras\", \"pro_ds_barras\", 20);\n"
      "  Mensagem(\"A importação possui erro(s).Deseja continuar?\");\n"
      "  Mensagem(\"marque a opção  \\\"Utiliza sistema\\\"  e preencha\");\n"
      "  Mensagem(\"Pedido lançado no Mervo PDV.Estorno não permitido.\");\n"
      "  campo(\"Serie\", EditorLigado<DbNumberEdit>(\"edSerie\", cdsDados, \"SERIENOTA\"), 4);\n"
      "  Mensagem(\"Pagamento A Vista\");\n"
      "  Mensagem(\"Informe o tipo da pessoa: Cliente, Fornecedor ,Funcionário\");\n"
      "  Ini.ReadString(\"Numero\", \"Serie\");\n"
      "}\n"),
      QStringLiteral("plantado.cpp"), ortografia_);
  EXPECT_EQ(lidos, 11) << "a one-word key of a file is no text";
  const std::string relatorio = ortografia_.Relatorio();
  // What the dictionary lets pass, told by rule: a sentence run into the next past a plural's mark or an
  // acronym, two blanks beside a quoted name.
  const std::string regras = ortografia_.Regras();
  EXPECT_NE(regras.find("plantado.cpp:10: sem espaço depois do ponto"), std::string::npos) << regras;
  EXPECT_NE(regras.find("plantado.cpp:11: dois espaços seguidos"), std::string::npos) << regras;
  EXPECT_NE(regras.find("plantado.cpp:12: sem espaço depois do ponto"), std::string::npos) << regras;
  // The accented nouns of the domain the dictionary takes unaccented as verb forms, a one-word caption
  // among them, and a comma with its blank on the wrong side.
  EXPECT_NE(regras.find("plantado.cpp:13: sem acento: Serie (série)"), std::string::npos) << regras;
  EXPECT_NE(regras.find("plantado.cpp:14: sem acento: A Vista (à vista)"), std::string::npos) << regras;
  EXPECT_NE(regras.find("plantado.cpp:15: espaço antes da vírgula"), std::string::npos) << regras;
  ASSERT_TRUE(ortografia_.Verificou()) << relatorio;
  // Each word on a line of its own, with where it was seen below it.
  for (const char* esperado :
       {"\nPerido\n", "    TForm_Rel_Plantado/rgPlantado: \"Perido\"\n", "    TForm_Rel_Plantado: \"Perido\"\n",
        "Destinatario\n    plantado.cpp:2: \"Filtra Destinatario\"\n", "Saida\n    TForm_Rel_Plantado/ppRelatorio/lblSaida: \"Quantidade Saida\"\n",
        "nao\n    plantado.cpp:3: \"Pedido nao encontrado\"\n", "recebdo\n    plantado.cpp:6: \"Pedido recebdo\"\n",
        "Codbarras\n    plantado.cpp:9: \"Codbarras\"\n"})
    EXPECT_NE(("\n" + relatorio).find(esperado), std::string::npos) << esperado << " not in:\n" << relatorio;
  for (const char* codigo : {"CODEMPRESA", "VALORLIQUIDO", "CODPDV", "STATUS", "enviNFe", "xmlns", "tpAmb",
                             "Configuracoes", "yyyy"})
    EXPECT_EQ(relatorio.find(codigo), std::string::npos) << codigo << " read as a word in:\n" << relatorio;
}

}  // namespace
