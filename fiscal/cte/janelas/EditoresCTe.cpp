/*
 * Builds the shared pieces of the CT-e editing windows: look-up lists, bound combos, the IBS/CBS
 * tab, ribbon groups, menu items and modal dialogs. The list functions fill a caller's DataSet
 * with CODIGO and TEXTO columns, the pair that Combo looks up, so a list is normally filled and
 * then handed to Combo. Lists with an end date keep expired rows but hide them, so old records
 * still find their text. AbaIbsCbs joins these parts: its combo writes the chosen classification's
 * CST to the record and then calls back for recalculation. The window helpers run a nested event
 * loop and return once the user has finished.
 */
#include "fiscal/cte/janelas/EditoresCTe.h"

#include "fiscal/cte/modelo/CTeEmMontagem.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <memory>
#include <vector>

#include "app/sessao/DMAuxiliares.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/data/Vigencia.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/DAOConexao.h"
#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeVariant.h"
#include "fiscal/cte/janelas/PesquisaCTe.h"
#include "fiscal/cte/modelo/RegrasCTe.h"
#include "fiscal/nfe/registro/TabelasIbsCbs.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/text/Texto.h"
#include "platform/ui/Ribbon.h"
#include "registers/CfopCliente.h"

namespace qv::cte::editores {

using qv::data::DataSet;
using qv::data::Variant;
namespace gui = qv::core::gui;

// The colour is applied to the STATUS_STR column but decided by STATUS in the same row. Other
// columns get an invalid QColor, which differs from the explicit black of the default case. A null
// status is passed on as an empty string.
QColor CorDoStatusNaGrade(const std::string& campo, const gui::DataSetTableModel& modelo, int linha) {
  if (campo != "STATUS_STR") return QColor();
  const auto v = modelo.Valor(linha, "STATUS");
  switch (CorDoStatusCTe(v.IsEmptyOrNull() ? std::string() : v.AsString())) {
    case CorStatusCTe::Verde: return QColor(Qt::darkGreen);
    case CorStatusCTe::Vermelho: return QColor(Qt::red);
    default: return QColor(Qt::black);
  }
}

// Returns null when the window has no child called dxRibbon1 or that child's layout is not a box
// layout, so callers must test the result.
qv::ui::RibbonGroup* BarraAcoes(QWidget* janela, const char* titulo, const char* nome) {
  auto* faixa = janela->findChild<QWidget*>(QStringLiteral("dxRibbon1"));
  auto* linha = faixa ? qobject_cast<QBoxLayout*>(faixa->layout()) : nullptr;
  if (!linha) return nullptr;
  auto* barra = new qv::ui::RibbonGroup(QString::fromUtf8(titulo), faixa);
  barra->setObjectName(QString::fromLatin1(nome));
  // Inserts before the layout's last item, which stays at the end: with four items the group goes
  // in at index 3.
  linha->insertWidget(linha->count() - 1, barra);
  return barra;
}

// dono is the connection's context object: once it is destroyed the action no longer calls f, so f
// may safely hold pointers to dono.
void ItemMenu(QMenu* menu, QObject* dono, const char* nome, const char* texto, std::function<void()> f) {
  QAction* a = menu->addAction(QString::fromUtf8(texto));
  a->setObjectName(QString::fromLatin1(nome));
  QObject::connect(a, &QAction::triggered, dono, [f = std::move(f)] { qv::ui::guarded(f); });
}

void ListaFixa(DataSet& cds, std::initializer_list<std::pair<int, const char*>> itens) {
  gui::DefineGrade(cds, {{"CODIGO", qv::core::ftInteger, 0, "Código"}, {"TEXTO", qv::core::ftString, 120, "Descrição"}});
  for (const auto& [k, t] : itens) cds.AppendRecords({{Variant(k), Variant(t)}});
  cds.First();
}

// Copies an auxiliary table into cds as "code - description". With code "01", an empty OBSERVACOES
// and DESCRICAO "Normal", TEXTO becomes "01 - Normal". The columns are defined before the table is
// checked, so an inactive table leaves an empty list that can still be bound.
void ListaAuxiliar(DataSet& cds, std::string_view tabela, std::initializer_list<const char*> codigo) {
  DataSet origem;
  qv::app::TDMAuxiliares::CriaClientDataSet(origem, tabela);
  gui::DefineGrade(cds, {{"CODIGO", qv::core::ftInteger, 0, "Código"},
                         {"TEXTO", qv::core::ftString, 250, "Descrição"},
                         {"FIMVIGENCIA", qv::core::ftDate}});
  if (!origem.Active()) return;
  // A code no longer in force stays, hidden, as in the table: a document that carries it still shows it.
  origem.SetOcultas({});
  const bool comFim = origem.FindField(qv::core::kCampoFimVigencia) != nullptr;
  std::vector<std::vector<Variant>> linhas;
  for (origem.First(); !origem.Eof(); origem.Next()) {
    std::string texto;
    // Each field found overwrites the text, so the last existing name in codigo wins; put the
    // preferred one last.
    for (const char* c : codigo)
      if (origem.FindField(c)) texto = TxtDe(origem, c);
    // The first description that is not empty is used; OBSERVACOES has priority over DESCRICAO.
    for (const char* d : {"OBSERVACOES", "DESCRICAO"})
      if (origem.FindField(d) && !TxtDe(origem, d).empty()) {
        texto += " - " + TxtDe(origem, d);
        break;
      }
    linhas.push_back({Variant(IntDe(origem, "CODIGO")), Variant(texto),
                      comFim ? origem.FieldByName(qv::core::kCampoFimVigencia).Value() : Variant::Null()});
  }
  cds.AppendRecords(std::move(linhas));
  // Hiding comes after the rows and their FIMVIGENCIA values are in place, and before the cursor
  // is set to the first row.
  qv::core::OcultaForaDeVigencia(cds);
  cds.First();
}

namespace {

// Greedy subtraction over values in descending order: 14 takes X, leaving 4, which takes IV,
// giving XIV. The order of the table matters, since 9 must be tried before 5. Zero gives an empty
// string, and the numerals are standard up to 39.
std::string Romano(int n) {
  static const std::pair<int, const char*> kCasas[] = {{10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}};
  std::string r;
  for (const auto& [v, t] : kCasas)
    for (; n >= v; n -= v) r += t;
  return r;
}

// Pads with zeros on the left: 1 in 6 places gives "000001". Longer numbers are returned whole;
// the size test also keeps the unsigned subtraction from wrapping round.
std::string Digitos(int n, int casas) {
  std::string t = std::to_string(n);
  return std::string(t.size() < static_cast<std::size_t>(casas) ? casas - t.size() : 0, '0') + t;
}

}  // namespace

// The key is six-digit text, not a number, so leading zeros survive and AbaIbsCbs can cut the CST
// from its first three characters. Unlike the lists that hide expired rows, this one leaves them
// out.
void ListaClassificacoes(DataSet& cds, std::string_view documento) {
  gui::DefineGrade(cds, {{"CODIGO", qv::core::ftString, 6, "Código"}, {"TEXTO", qv::core::ftString, 400, "Classificação"}});
  const auto tabela = qv::nfe::TabelasIbsCbs();
  if (!tabela) return;
  std::vector<std::vector<Variant>> linhas;
  const auto hoje = qv::data::Date::Hoje();
  // Packs the date as yyyymmdd for VigenteEm: 5 March 2026 becomes 20260000 + 300 + 5 = 20260305.
  const int dia = hoje.Ano() * 10000 + hoje.Mes() * 100 + hoje.Dia();
  for (const auto& [codigo, c] : tabela->Classificacoes()) {
    if (!c.Permite(documento) || !c.VigenteEm(dia)) continue;
    // The bracket opened here is closed when the row is stored, after the optional reduction and
    // annex parts.
    std::string texto = Digitos(codigo, 6) + " - " + c.descricao + " (CST " + Digitos(c.cst, 3);
    if (c.reducaoIbs > 0 || c.reducaoCbs > 0)
      texto += "; redução de " + c.reducaoIbs.Formata(0) + "% do IBS e " + c.reducaoCbs.Formata(0) + "% da CBS";
    if (c.anexo > 0) texto += "; Anexo " + Romano(c.anexo) + " da LC 214/2025";
    linhas.push_back({Variant(Digitos(codigo, 6)), Variant(texto + ")")});
  }
  for (const auto& l : linhas) cds.AppendRecords({l});
  cds.First();
}

// The tab is returned without a parent, so the caller must place it in a window to give it an
// owner. dados is captured by reference and must outlive the tab. mudou may be empty.
QWidget* AbaIbsCbs(DataSet& dados, DataSet& classificacoes, std::function<void()> mudou) {
  auto* aba = new QWidget;
  aba->setObjectName(QStringLiteral("tsIbsCbs"));
  auto* v = new QVBoxLayout(aba);
  auto* topo = new QGridLayout;
  // The label's name derives from the editor's, as in "lcbClassTribRotulo", so the editor must
  // already be named.
  auto rotulo = [](const char* t, QWidget* w) {
    auto* l = new QLabel(QString::fromUtf8(t));
    l->setObjectName(w->objectName() + QStringLiteral("Rotulo"));
    l->setBuddy(w);
    return l;
  };
  auto* classe = Combo("lcbClassTrib", dados, "CCLASSTRIB", classificacoes);
  classe->setMinimumContentsLength(40);
  classe->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  topo->addWidget(rotulo("Classificação Tributária", classe), 0, 0);
  topo->addWidget(classe, 0, 1, 1, 3);
  auto* cst = Ligado<gui::DbEdit>("edtCSTIbsCbs", dados, "CSTIBSCBS", true);
  topo->addWidget(rotulo("CST IBS/CBS", cst), 1, 0);
  topo->addWidget(cst, 1, 1);
  auto* base = Ligado<gui::DbNumberEdit>("edtBCIbsCbs", dados, "VALORBCIBSCBS", true);
  topo->addWidget(rotulo("Base de Cálculo", base), 1, 2);
  topo->addWidget(base, 1, 3);
  topo->setColumnStretch(1, 1);
  topo->setColumnStretch(3, 1);
  v->addLayout(topo);
  // activated fires on a user's choice, not on changes made by code, so loading a record neither
  // rewrites the CST nor calls mudou.
  QObject::connect(classe, &QComboBox::activated, classe, [&dados, mudou = std::move(mudou)] {
    qv::ui::guarded([&] {
      // The classification's first three digits are its CST.
      EditaSeNao(dados);
      // Reads the classification from the record, not from the combo: "200001" gives "200", and an
      // empty value gives an empty CST. It is stored before mudou runs so that the callback sees
      // the new CST.
      PoeEm(dados, "CSTIBSCBS", Variant(TxtDe(dados, "CCLASSTRIB").substr(0, 3)));
      if (mudou) mudou();
    });
  });
  // Each sphere's rate of the year, the classification's reduction, the rate applied and the value.
  struct Esfera {
    const char* titulo;
    const char* nome;
    // Position matters: the four fields run in the same order as legendas and prefixos, which
    // share the index c below.
    const char* campos[4];
  };
  const Esfera esferas[] = {
      {"IBS Estadual", "IbsUF", {"ALIQUOTAIBSUF", "PERCREDUCAOIBSUF", "ALIQUOTAEFETIVAIBSUF", "VALORIBSUF"}},
      {"IBS Municipal", "IbsMun", {"ALIQUOTAIBSMUN", "PERCREDUCAOIBSMUN", "ALIQUOTAEFETIVAIBSMUN", "VALORIBSMUN"}},
      {"CBS", "Cbs", {"ALIQUOTACBS", "PERCREDUCAOCBS", "ALIQUOTAEFETIVACBS", "VALORCBS"}}};
  const char* const legendas[] = {"Alíquota %", "Redução %", "Alíquota Efetiva %", "Valor"};
  const char* const prefixos[] = {"edtAliquota", "edtReducao", "edtAliquotaEfetiva", "edtValor"};
  auto* grade = new QGridLayout;
  for (int c = 0; c < 4; ++c) grade->addWidget(new QLabel(QString::fromUtf8(legendas[c])), 0, c + 1);
  int linha = 1;
  for (const Esfera& e : esferas) {
    grade->addWidget(new QLabel(QString::fromUtf8(e.titulo)), linha, 0);
    for (int c = 0; c < 4; ++c) {
      // Joins prefix and sphere, for example "edtAliquota" and "IbsUF" into "edtAliquotaIbsUF".
      const std::string nome = std::string(prefixos[c]) + e.nome;
      auto* w = Ligado<gui::DbNumberEdit>(nome.c_str(), dados, e.campos[c], true);
      // The headings in this grid are not buddies of the editors, so the accessible name combines
      // column and row, as in "Valor CBS".
      w->setAccessibleName(QString::fromUtf8(legendas[c]) + QStringLiteral(" ") + QString::fromUtf8(e.titulo));
      grade->addWidget(w, linha, c + 1);
    }
    ++linha;
  }
  auto* caixa = new QGroupBox(QStringLiteral("Valores do IBS e da CBS"));
  caixa->setLayout(grade);
  v->addWidget(caixa);
  auto* totais = new QGridLayout;
  auto* ibs = Ligado<gui::DbNumberEdit>("edtValorIbs", dados, "VALORIBS", true);
  totais->addWidget(rotulo("Total do IBS", ibs), 0, 0);
  totais->addWidget(ibs, 0, 1);
  auto* total = Ligado<gui::DbNumberEdit>("edtValorTotalDFe", dados, "VALORTOTALDFE", true);
  totais->addWidget(rotulo("Total do Documento com IBS/CBS", total), 0, 2);
  totais->addWidget(total, 0, 3);
  totais->setColumnStretch(1, 1);
  totais->setColumnStretch(3, 1);
  v->addLayout(totais);
  auto* nota = new QLabel(QStringLiteral(
      "Calculados pela data de emissão e pelo regime da empresa (Lei Complementar 214/2025); em 2026 o IBS e a "
      "CBS não somam ao total do documento."));
  nota->setWordWrap(true);
  v->addWidget(nota);
  v->addStretch(1);
  return aba;
}

// CODIGO is the table's key, while the CFOP number itself appears in TEXTO. With saida set, rows
// whose TIPO is not "S" are skipped; if the table has no TIPO field, nothing is filtered.
void ListaCfop(DataSet& cds, bool saida) {
  DataSet cfop;
  qv::registers::TCfopCliente::ComboGrid(cfop);
  gui::DefineGrade(cds, {{"CODIGO", qv::core::ftInteger, 0, "Código"},
                         {"TEXTO", qv::core::ftString, 250, "CFOP"},
                         {"FIMVIGENCIA", qv::core::ftDate}});
  if (!cfop.Active()) return;
  // A CFOP no longer in force stays, hidden: a document's look-up still shows it.
  cfop.SetOcultas({});
  std::vector<std::vector<Variant>> linhas;
  for (cfop.First(); !cfop.Eof(); cfop.Next()) {
    if (saida && cfop.FindField("TIPO") && TxtDe(cfop, "TIPO") != "S") continue;
    const auto* fim = cfop.FindField(qv::core::kCampoFimVigencia);
    linhas.push_back({Variant(IntDe(cfop, "CODIGO")), Variant(TxtDe(cfop, "CFOP") + " - " + TxtDe(cfop, "DESCRICAO")),
                      fim ? fim->Value() : Variant::Null()});
  }
  cds.AppendRecords(std::move(linhas));
  qv::core::OcultaForaDeVigencia(cds);
}

// lista must have CODIGO and TEXTO and should live as long as the combo, which is given its
// address.
gui::DbLookupCombo* Combo(const char* nome, DataSet& ds, const char* campo, DataSet& lista) {
  auto* c = gui::EditorLigado<gui::DbLookupCombo>(nome, ds, campo);
  c->SetLookup(&lista, "CODIGO", "TEXTO");
  // The code tables' long descriptions would widen the sheet past the window.
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c->setMinimumContentsLength(12);
  return c;
}

QPushButton* Botao(const char* nome, const char* texto) {
  auto* b = new QPushButton(QString::fromUtf8(texto));
  b->setObjectName(QString::fromLatin1(nome));
  return b;
}

// The pattern also accepts an empty field. The validator restrains typing, not text set by code,
// and is owned by the editor.
void SoDigitos(QLineEdit* e) {
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
}

// Clearing the mark removes the widget's whole style sheet. When several fields are marked in
// turn, the last one marked ends up asking for focus.
void MarcaVazio(QWidget* w, bool vazio) {
  w->setStyleSheet(vazio ? QStringLiteral("background-color: rgb(255, 210, 210);") : QString());
  if (vazio) w->setFocus();
}

// Tries the typed code first, and opens the search when the button was used or the code was not
// found. Both outputs are cleared at the start, so cancelling the search leaves them empty and
// returns false.
bool EscolheMunicipio(DataSet& municipios, const std::string& codigo, bool botao, Variant& cod, Variant& nome) {
  cod = Variant();
  nome = Variant();
  if (!botao && MunicipioCTe(municipios, codigo, cod, nome)) return true;
  auto m = gui::TPesquisa::PesquisaMunicipio({});
  if (!m) return false;
  cod = m->GetCampo("CODIGO");
  nome = m->GetCampo("NOME");
  return !cod.IsEmptyOrNull();
}

// Meant for an event filter, where true stops the event: a double click is swallowed on whatever
// object it arrives, while Space runs marca when pressed on lista itself.
bool MarcaEmVezDeAbrir(QObject* alvo, QEvent* e, const QObject* lista, const std::function<void()>& marca) {
  if (e->type() == QEvent::MouseButtonDblClick) return true;
  if (alvo != lista || e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Space)
    return false;
  qv::ui::guarded(marca);
  return true;
}

// Blocks until the window is destroyed, not merely hidden. An unregistered name raises AppError.
void AbreModal(QWidget* dono, const char* nome, const char* propriedade, long long valor) {
  const auto entrada = gui::TRegistroJanelas::Busca(nome);
  std::unique_ptr<QWidget> w(entrada ? entrada->fabrica(dono) : nullptr);
  if (!w) throw qv::core::AppError("Janela de carta de correção não disponível.");
  w->setProperty(propriedade, static_cast<qlonglong>(valor));
  QWidget* janela = w.release();
  // Needed for the return: closing must delete the window, because its destroyed signal is what
  // ends the loop below. From here the window owns itself, hence the release above.
  janela->setAttribute(Qt::WA_DeleteOnClose, true);
  janela->setWindowFlag(Qt::Window, true);
  janela->setWindowModality(Qt::ApplicationModal);
  QEventLoop laco;
  QObject::connect(janela, &QObject::destroyed, &laco, &QEventLoop::quit);
  janela->show();
  laco.exec();
}

// Returns series first, then number, although the dialog's first edit takes the number. The dialog
// stays owned here until its properties have been read.
std::pair<int, int> NumeracaoInicial(QWidget* dono, int tipoDoc, int serieSugerida) {
  const auto entrada = gui::TRegistroJanelas::Busca("TForm_NumeroSerie");
  std::unique_ptr<QWidget> w(entrada ? entrada->fabrica(dono) : nullptr);
  auto* dialogo = qobject_cast<QDialog*>(w.get());
  // The cast gives null for a missing window as well as for one that is not a QDialog, so one test
  // covers both.
  if (!dialogo) throw qv::core::AppError("Janela de numeração inicial não disponível.");
  dialogo->setProperty("Tipo", tipoDoc);
  if (auto* e = dialogo->findChild<QLineEdit*>(QStringLiteral("cxTextEdit1"))) e->setText(QStringLiteral("1"));
  if (auto* e = dialogo->findChild<QLineEdit*>(QStringLiteral("cxTextEdit2"))) e->setText(QString::number(serieSugerida));
  dialogo->exec();
  // The outcome is read from the dialog's properties, not from exec's result. An unset Numero
  // converts to 0 and therefore counts as a cancellation.
  if (dialogo->property("CancelaOperacao").toBool() || dialogo->property("Numero").toInt() <= 0)
    throw qv::core::SilentAbort();
  return {dialogo->property("Serie").toInt(), dialogo->property("Numero").toInt()};
}


}  // namespace qv::cte::editores
