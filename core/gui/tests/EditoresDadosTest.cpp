#include "core/gui/EditoresDados.h"

#include "core/base/Erros.h"
#include "core/data/Vigencia.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/QtConversao.h"
#include "core/gui/tests/GuiTeste.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QFormLayout>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace qv::core::gui {
namespace {

using qv::data::DataSet;
using qv::data::DataSetState;

void MontaClientes(DataSet& ds) {
  ds.AddFieldDef("CODIGO", ftInteger);
  ds.AddFieldDef("NOME", ftString, 10);
  ds.AddFieldDef("CPF", ftString, 14);
  ds.AddFieldDef("CEP", ftString, 9);
  ds.AddFieldDef("LIMITE", ftFloat);
  ds.AddFieldDef("ATIVO", ftString, 1);
  ds.AddFieldDef("NASCIMENTO", ftDate);
  ds.AddFieldDef("OBS", ftMemo);
  ds.CreateDataSet();
  ds.FieldByName("CPF").EditMask = "999\\.999\\.999\\-99;1";
  ds.FieldByName("CEP").EditMask = "99999\\-999;0";
  ds.FieldByName("LIMITE").DisplayFormat = "###,###,##0.00";
  ds.Append();
  ds.FieldByName("CODIGO").SetValue(1);
  ds.FieldByName("NOME").SetValue("Ana");
  ds.FieldByName("ATIVO").SetValue("S");
  ds.FieldByName("LIMITE").SetValue(1500.0);
  ds.Post();
  ds.Append();
  ds.FieldByName("CODIGO").SetValue(2);
  ds.FieldByName("NOME").SetValue("Bruno");
  ds.FieldByName("ATIVO").SetValue("N");
  ds.Post();
  ds.First();
}

class EditoresDadosTest : public teste::GuiTeste {};

TEST_F(EditoresDadosTest, TypingStartsAnEditAndWritesTheFieldMaskedAsTheFieldSays) {
  DataSet ds;
  MontaClientes(ds);
  DbEdit nome, cpf, cep;
  nome.SetDataBinding(&ds, "NOME");
  cpf.SetDataBinding(&ds, "CPF");
  cep.SetDataBinding(&ds, "CEP");
  EXPECT_EQ(nome.text(), QStringLiteral("Ana"));

  QTest::keyClicks(&cpf, "12345678901");
  EXPECT_EQ(ds.State(), DataSetState::dsEdit);
  EXPECT_EQ(ds.FieldByName("CPF").AsString(), "123.456.789-01");
  QTest::keyClicks(&cep, "01310100");
  EXPECT_EQ(ds.FieldByName("CEP").AsString(), "01310100") << "';0' masks store the bare digits";
  nome.selectAll();
  QTest::keyClick(&nome, Qt::Key_Delete);
  EXPECT_TRUE(ds.FieldByName("NOME").IsNull());
  ds.Post();

  ds.Next();
  EXPECT_EQ(nome.text(), QStringLiteral("Bruno")) << "editors follow the cursor";
  EXPECT_EQ(qv::ui::stripLiterals(cpf.displayText(), qv::ui::translateEditMask(QStringLiteral("999\\.999\\.999\\-99;1"))),
            QString());
  ds.Prior();
  EXPECT_EQ(cep.text(), QStringLiteral("01310-100"));
}

// The notice beside a box that refused keys, or empty where none shows.
QString Recusa() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QStringLiteral("RecusaDigitacao") && w->isVisible()) return static_cast<QLabel*>(w)->text();
  return {};
}

void SemRecusa() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QStringLiteral("RecusaDigitacao")) w->close();
}

// A box laid with its caption, as a window lays it.
template <class E>
E* ComLegenda(QWidget& janela, const char* legenda) {
  auto* form = qobject_cast<QFormLayout*>(janela.layout());
  if (!form) form = new QFormLayout(&janela);
  auto* e = new E;
  form->addRow(QString::fromUtf8(legenda), e);
  return e;
}

// Typing stops at the field's size: the key past it is refused at once, beside the box and by its
// caption, with no box to answer, and the keys after it are refused too, the run going on. A paste past
// the size is refused whole: nothing is cut unseen. A value stored longer than its field (loads keep it
// whole) is shown whole.
TEST_F(EditoresDadosTest, TypingStopsAtItsFieldsSizeSayingSoBesideTheBoxNeverCutNorAsked) {
  DataSet ds;
  MontaClientes(ds);
  ds.AppendRecords({{3, "Nome guardado longo"}});
  QWidget janela;
  auto* nome = ComLegenda<DbEdit>(janela, "Nome do cliente:");
  nome->SetDataBinding(&ds, "NOME");
  janela.show();
  EXPECT_EQ(nome->text(), QStringLiteral("Nome guardado longo"));
  nome->end(false);
  QTest::keyClicks(nome, "x");
  EXPECT_EQ(nome->text(), QStringLiteral("Nome guardado longo"));
  EXPECT_EQ(Recusa(), QStringLiteral("Nome do cliente aceita no máximo 10 caracteres."));
  EXPECT_EQ(ui_->boxes().size(), 0u) << ui_->lastBox()->text.toStdString();

  SemRecusa();
  nome->selectAll();
  QTest::keyClicks(nome, "Curto da Silva");
  EXPECT_EQ(nome->text(), QStringLiteral("Curto da S"));
  EXPECT_EQ(ds.FieldByName("NOME").AsString(), "Curto da S");
  EXPECT_EQ(Recusa(), QStringLiteral("Nome do cliente aceita no máximo 10 caracteres."));
  EXPECT_EQ(ui_->boxes().size(), 0u) << ui_->lastBox()->text.toStdString();

  nome->setText(QStringLiteral("Curto"));
  ds.FieldByName("NOME").SetValue("Curto");
  SemRecusa();
  QApplication::clipboard()->setText(QStringLiteral(" da Silva Santos"));
  nome->end(false);
  // From the box's menu: undone once its turn is over. Ctrl+V is refused at the key.
  nome->paste();
  QApplication::processEvents();
  EXPECT_EQ(nome->text(), QStringLiteral("Curto"));
  QTest::keyClick(nome, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(nome->text(), QStringLiteral("Curto"));
  EXPECT_EQ(ds.FieldByName("NOME").AsString(), "Curto");
  EXPECT_EQ(Recusa(), QStringLiteral("Nome do cliente aceita no máximo 10 caracteres."));
  EXPECT_EQ(ui_->boxes().size(), 0u);
  SemRecusa();
}

// A box bound to a whole number (a person's code) takes digits only: a letter or a space typed among
// them is refused at the key, said by the box's caption (never the column's name) with no box to
// answer, and the digits of the run are kept; a paste with a letter is refused whole. A number box takes
// no letter either.
TEST_F(EditoresDadosTest, ACodeBoxTakesDigitsOnlyRefusingALetterByItsCaptionAtTheKey) {
  DataSet ds;
  ds.AddFieldDef("CODIGOEXTERNO", ftInteger);
  ds.AddFieldDef("LIMITE", ftFloat);
  ds.CreateDataSet();
  ds.Append();
  QWidget janela;
  auto* codigo = ComLegenda<DbEdit>(janela, "Destinatário");
  codigo->SetDataBinding(&ds, "CODIGOEXTERNO");
  auto* limite = ComLegenda<DbNumberEdit>(janela, "Limite");
  limite->SetDataBinding(&ds, "LIMITE");
  janela.show();
  codigo->setFocus();
  QTest::keyClicks(codigo, "QV 7");
  EXPECT_EQ(codigo->text(), QStringLiteral("7"));
  EXPECT_EQ(ds.FieldByName("CODIGOEXTERNO").AsInteger(), 7);
  EXPECT_EQ(Recusa(), QStringLiteral("Destinatário aceita só números."));
  EXPECT_EQ(ui_->boxes().size(), 0u) << ui_->lastBox()->text.toStdString();
  QTest::keyClicks(codigo, "1");
  EXPECT_EQ(codigo->text(), QStringLiteral("71"));
  EXPECT_TRUE(codigo->isModified()) << "the code typed around the refusal is still to be taken on leaving";

  SemRecusa();
  QApplication::clipboard()->setText(QStringLiteral("2a"));
  codigo->paste();
  QApplication::processEvents();
  EXPECT_EQ(codigo->text(), QStringLiteral("71"));
  EXPECT_EQ(ds.FieldByName("CODIGOEXTERNO").AsInteger(), 71);
  EXPECT_EQ(Recusa(), QStringLiteral("Destinatário aceita só números."));

  SemRecusa();
  limite->setFocus();
  QTest::keyClicks(limite, "12x,5");
  EXPECT_EQ(limite->text(), QStringLiteral("12,5"));
  EXPECT_DOUBLE_EQ(ds.FieldByName("LIMITE").AsFloat(), 12.5);
  EXPECT_EQ(Recusa(), QStringLiteral("Limite aceita só números."));
  EXPECT_EQ(ui_->boxes().size(), 0u);
  SemRecusa();
}

// What the dataset refuses of an editor's value is said by the editor's caption, not by the column's name.
TEST_F(EditoresDadosTest, ARefusalOfTheDatasetNamesTheEditorsCaption) {
  DataSet ds;
  ds.AddFieldDef("CODIGOEXTERNO", ftInteger);
  ds.CreateDataSet();
  ds.Append();
  QWidget janela;
  // A box whose mask lets a letter through to the field.
  auto* codigo = ComLegenda<DbEdit>(janela, "Código do Destinatário:");
  ds.FieldByName("CODIGOEXTERNO").EditMask = ">AAA;0";
  codigo->SetDataBinding(&ds, "CODIGOEXTERNO");
  janela.show();
  codigo->setFocus();
  codigo->setCursorPosition(0);
  QTest::keyClicks(codigo, "X");
  ASSERT_NE(ui_->lastBox(), nullptr);
  const std::string dito = ui_->lastBox()->text.toStdString();
  EXPECT_NE(dito.find("'Código do Destinatário'"), std::string::npos) << dito;
  EXPECT_EQ(dito.find("CODIGOEXTERNO"), std::string::npos) << dito;
}

TEST_F(EditoresDadosTest, AnUpperCaseMemoKeepsWhatIsTypedOrPastedInUpperCaseWhereTheCursorStands) {
  DataSet ds;
  MontaClientes(ds);
  DbMemo obs;
  obs.SetDataBinding(&ds, "OBS");
  Maiusculas(&obs);
  obs.show();
  obs.setFocus();
  QTest::keyClicks(&obs, "entrega ");
  QTest::keyClick(&obs, Qt::Key_Return);
  QTest::keyClicks(&obs, "as 8h");
  EXPECT_EQ(obs.toPlainText(), QStringLiteral("ENTREGA \nAS 8H"));
  EXPECT_EQ(ds.FieldByName("OBS").AsString(), "ENTREGA \nAS 8H") << "the record holds what the box shows";
  // Typed in the middle, the rest stays and the cursor goes on after the letter.
  QTextCursor c = obs.textCursor();
  c.setPosition(7);
  obs.setTextCursor(c);
  QTest::keyClicks(&obs, "s");
  EXPECT_EQ(obs.toPlainText(), QStringLiteral("ENTREGAS \nAS 8H"));
  EXPECT_EQ(obs.textCursor().position(), 8);
  QApplication::clipboard()->setText(QStringLiteral(" já"));
  obs.moveCursor(QTextCursor::End);
  obs.paste();
  EXPECT_EQ(ds.FieldByName("OBS").AsString(), "ENTREGAS \nAS 8H JÁ");
}

TEST_F(EditoresDadosTest, NumberCheckDateAndMemoEditors) {
  DataSet ds;
  MontaClientes(ds);
  DbNumberEdit limite;
  DbCheckBox ativo(QStringLiteral("Ativo"));
  DbDateEdit nascimento;
  DbMemo obs;
  limite.SetDataBinding(&ds, "LIMITE");
  ativo.SetDataBinding(&ds, "ATIVO");
  nascimento.SetDataBinding(&ds, "NASCIMENTO");
  obs.SetDataBinding(&ds, "OBS");
  EXPECT_EQ(limite.text(), QStringLiteral("1.500,00"));
  EXPECT_TRUE(ativo.isChecked());
  EXPECT_TRUE(nascimento.Nulo());

  limite.clear();
  QTest::keyClicks(&limite, "2.345,6");
  EXPECT_DOUBLE_EQ(ds.FieldByName("LIMITE").AsFloat(), 2345.6);
  ativo.click();
  EXPECT_EQ(ds.FieldByName("ATIVO").AsString(), "N");
  nascimento.setDate(QDate(2000, 2, 29));
  EXPECT_EQ(ds.FieldByName("NASCIMENTO").AsDate(), Date(2000, 2, 29));
  obs.setPlainText(QStringLiteral("linha 1\nlinha 2"));
  EXPECT_EQ(ds.FieldByName("OBS").AsString(), "linha 1\nlinha 2");
  ds.Cancel();
  EXPECT_EQ(limite.text(), QStringLiteral("1.500,00")) << "cancel shows the stored values again";
  EXPECT_TRUE(ativo.isChecked());
  EXPECT_TRUE(nascimento.Nulo());
  EXPECT_TRUE(obs.toPlainText().isEmpty());
}

// A date typed by hand into a date editor is taken, with or without its slashes: into an empty one
// (its blank is no text to type after; the first digit starts from today's date), and into one that
// holds a date once the user goes to its start (Home) after clicking into it, as on a real screen,
// where the day typed takes the place of the one shown rather than being refused as a third digit.
TEST_F(EditoresDadosTest, ADateTypedIntoADateEditorIsTaken) {
  struct Caso {
    const char* digitado;
    QDate esperada;
    QDate inicial;  // invalid: the editor starts empty
  };
  const Caso casos[] = {{"31/01/2027", QDate(2027, 1, 31), {}},
                        {"31012027", QDate(2027, 1, 31), {}},
                        {"07/01/2027", QDate(2027, 1, 7), {}},
                        {"07/01/2027", QDate(2027, 1, 7), QDate(2026, 12, 31)},
                        {"07012027", QDate(2027, 1, 7), QDate(2026, 12, 31)},
                        {"15/03/2027", QDate(2027, 3, 15), QDate(2026, 12, 28)}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.digitado) + " over " + c.inicial.toString(Qt::ISODate).toStdString());
    DataSet ds;
    MontaClientes(ds);
    ds.Edit();
    DbDateEdit vencimento;
    vencimento.SetDataBinding(&ds, "NASCIMENTO");
    ASSERT_TRUE(vencimento.Nulo());
    if (c.inicial.isValid()) {
      vencimento.setDate(c.inicial);
      vencimento.resize(140, 24);
      vencimento.show();
      vencimento.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&vencimento));
      QTest::mouseClick(&vencimento, Qt::LeftButton, {}, QPoint(60, 12));
      QTest::keyClick(&vencimento, Qt::Key_Home);
    }
    QTest::keyClicks(&vencimento, c.digitado);
    EXPECT_EQ(vencimento.text(), c.esperada.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(ds.FieldByName("NASCIMENTO").AsDate(), Date(c.esperada.year(), c.esperada.month(), c.esperada.day()));
  }
}

// A date or a time typed in part into a new record that is then cancelled (the cursor still in the box,
// a question over the window) is gone with it: the next new record's box starts empty, and its first
// digit starts a date of its own. The same once the record is saved, or another one comes.
TEST_F(EditoresDadosTest, AHalfTypedDateOfACancelledRecordDoesNotComeBackInTheNextOne) {
  DataSet ds;
  MontaClientes(ds);
  QWidget janela;
  auto* data = ComLegenda<DbDateEdit>(janela, "Vencimento");
  data->SetDataBinding(&ds, "NASCIMENTO");
  janela.show();
  janela.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
  const std::vector<std::pair<const char*, std::function<void()>>> fins = {
      {"cancelled", [&] { ds.Cancel(); }}, {"another record", [&] {
                                                                 ds.Cancel();
                                                                 ds.First();
                                                               }}};
  for (const auto& [como, acaba] : fins) {
    SCOPED_TRACE(como);
    ds.Append();
    data->setFocus();
    QTest::keyClicks(data, "15");
    ASSERT_EQ(data->text(), QStringLiteral("15/__/____"));
    acaba();
    ds.Append();
    data->setFocus();
    EXPECT_TRUE(data->Nulo());
    EXPECT_EQ(data->text().trimmed(), QString()) << "the cancelled record's digits came back";
    QTest::keyClicks(data, "01022027");
    EXPECT_EQ(ds.FieldByName("NASCIMENTO").AsDate(), Date(2027, 2, 1));
    ds.Cancel();
  }
}

// Tab and Shift+Tab leave an empty date editor for the next and the previous field, as from any field
// (Qt's focus chain): its blank has no day, month or year for the key to walk.
TEST_F(EditoresDadosTest, TabLeavesAnEmptyDateEditor) {
  struct Caso {
    Qt::Key tecla;
    const char* destino;
  };
  for (const Caso& c : {Caso{Qt::Key_Tab, "depois"}, Caso{Qt::Key_Backtab, "antes"}}) {
    SCOPED_TRACE(c.destino);
    DataSet ds;
    MontaClientes(ds);
    ds.Edit();
    QWidget janela;
    auto* v = new QVBoxLayout(&janela);
    auto* antes = new QLineEdit;
    antes->setObjectName(QStringLiteral("antes"));
    auto* data = new DbDateEdit;
    data->SetDataBinding(&ds, "NASCIMENTO");
    auto* depois = new QLineEdit;
    depois->setObjectName(QStringLiteral("depois"));
    v->addWidget(antes);
    v->addWidget(data);
    v->addWidget(depois);
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    data->setFocus();
    ASSERT_TRUE(data->hasFocus());
    ASSERT_TRUE(data->Nulo());
    QTest::keyClick(data, c.tecla, c.tecla == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.destino));
    EXPECT_TRUE(data->Nulo());
  }
}

// The calendar of an empty date editor opens on today's month, not on the blank's December 1899, and
// picks nothing until a day is clicked; an editor holding a date opens on that date's month.
TEST_F(EditoresDadosTest, TheCalendarOfAnEmptyDateEditorOpensOnTodaysMonth) {
  DataSet ds;
  MontaClientes(ds);
  ds.Edit();
  DbDateEdit vencimento;
  vencimento.SetDataBinding(&ds, "NASCIMENTO");
  vencimento.resize(140, 24);
  vencimento.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&vencimento));
  const auto abre = [&] {
    QStyleOptionComboBox seta;
    seta.initFrom(&vencimento);
    const QRect r = vencimento.style()->subControlRect(QStyle::CC_ComboBox, &seta, QStyle::SC_ComboBoxArrow,
                                                       &vencimento);
    QTest::mouseClick(&vencimento, Qt::LeftButton, {}, r.isValid() ? r.center() : QPoint(132, 12));
    return vencimento.calendarWidget();
  };
  auto* calendario = abre();
  ASSERT_TRUE(calendario->isVisible()) << "the arrow opens the calendar";
  const Date hoje = Date::Hoje();
  EXPECT_EQ(calendario->yearShown(), hoje.Ano());
  EXPECT_EQ(calendario->monthShown(), hoje.Mes());
  EXPECT_TRUE(vencimento.Nulo()) << "opening the calendar picks no date";
  EXPECT_TRUE(ds.FieldByName("NASCIMENTO").IsNull());
  calendario->window()->hide();

  vencimento.setDate(QDate(2000, 2, 29));
  calendario = abre();
  EXPECT_EQ(calendario->yearShown(), 2000);
  EXPECT_EQ(calendario->monthShown(), 2);
  calendario->window()->hide();
}

// A spin editor keeps to its limits; an empty field shows the empty value without writing it.
TEST_F(EditoresDadosTest, SpinEditorKeepsToItsLimitsAndShowsItsEmptyValue) {
  DataSet ds;
  ds.AddFieldDef("CASAS", ftInteger);
  ds.CreateDataSet();
  ds.Append();
  ds.Post();
  DbSpinEdit casas;
  casas.setRange(1, 4);
  casas.ValorVazio = 2;
  casas.SetDataBinding(&ds, "CASAS");
  EXPECT_EQ(casas.value(), 2);
  EXPECT_TRUE(ds.FieldByName("CASAS").IsNull()) << "showing the empty value writes nothing";
  EXPECT_EQ(ds.State(), DataSetState::dsBrowse);
  casas.stepUp();
  EXPECT_EQ(ds.FieldByName("CASAS").AsInteger(), 3);
  for (int i = 0; i < 5; ++i) casas.stepUp();
  EXPECT_EQ(ds.FieldByName("CASAS").AsInteger(), 4) << "no step goes past the maximum";
  casas.selectAll();
  QTest::keyClicks(&casas, "9");
  EXPECT_EQ(ds.FieldByName("CASAS").AsInteger(), 4) << "a typed number past the maximum is not taken";
  ds.FieldByName("CASAS").SetValue(Variant(std::int64_t{1}));
  EXPECT_EQ(casas.value(), 1);
  ds.Cancel();
  EXPECT_EQ(casas.value(), 2);
  // The empty value typed over itself (a box of one choice shows it): the record takes what the box
  // shows once the user typed it.
  casas.selectAll();
  QTest::keyClicks(&casas, "2");
  EXPECT_EQ(ds.FieldByName("CASAS").AsInteger(), 2);
}

TEST_F(EditoresDadosTest, LookupComboStoresTheKeyOfTheChosenRow) {
  DataSet ds;
  MontaClientes(ds);
  DataSet grupos;
  grupos.AddFieldDef("CODIGO", ftInteger);
  grupos.AddFieldDef("DESCRICAO", ftString, 20);
  grupos.CreateDataSet();
  for (auto [codigo, nome] : {std::pair{10, "Bebidas"}, std::pair{20, "Limpeza"}}) {
    grupos.Append();
    grupos.FieldByName("CODIGO").SetValue(codigo);
    grupos.FieldByName("DESCRICAO").SetValue(nome);
    grupos.Post();
  }
  DbLookupCombo combo;
  combo.SetLookup(&grupos, "CODIGO", "DESCRICAO");
  combo.SetDataBinding(&ds, "CODIGO");
  EXPECT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.currentIndex(), -1);
  combo.setCurrentIndex(1);
  emit combo.activated(1);
  EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), 20);

  // A window that reloads its lists whenever a field changes (one list's rows follow another field)
  // reloads this one while its own choice is being written: the list still shows the row chosen.
  struct Recarrega : qv::data::DataSetObserver {
    DbLookupCombo* combo;
    void RecordChanged(DataSet&, int) override { combo->RecarregaLista(); }
  } recarrega;
  recarrega.combo = &combo;
  ds.AddObserver(&recarrega);
  combo.setCurrentIndex(0);
  emit combo.activated(0);
  ds.RemoveObserver(&recarrega);
  EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), 10);
  EXPECT_EQ(combo.currentText(), QStringLiteral("Bebidas"));
  combo.setCurrentIndex(1);
  ds.AddObserver(&recarrega);
  emit combo.activated(1);
  ds.RemoveObserver(&recarrega);
  EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), 20);
  EXPECT_EQ(combo.currentText(), QStringLiteral("Limpeza")) << "the reload during the write showed the list's first row";
}

// A list's hidden row (a CFOP that left the national table) is not offered; a record that holds it
// shows it, as the last item, and a record that does not no longer lists it. The rule comes from the
// list's end of force (core/data/Vigencia.h), as the pickers' lists get it.
TEST_F(EditoresDadosTest, ALookupComboShowsARecordsCodeNoLongerOfferedAndOffersItToNoOther) {
  DataSet notas;
  notas.AddFieldDef("CODIGO", ftInteger);
  notas.AddFieldDef("CODCFOP", ftInteger);
  notas.CreateDataSet();
  for (auto [nota, cfop] : {std::pair{1, 5949}, std::pair{2, 5102}}) {
    notas.Append();
    notas.FieldByName("CODIGO").SetValue(nota);
    notas.FieldByName("CODCFOP").SetValue(cfop);
    notas.Post();
  }
  DataSet cfops;
  cfops.AddFieldDef("CODIGO", ftInteger);
  cfops.AddFieldDef("CFOPDESCRICAO", ftString, 60);
  cfops.AddFieldDef("FIMVIGENCIA", ftDate);
  cfops.CreateDataSet();
  const auto ontem = qv::data::Date::Hoje().AddDias(-1);
  for (auto [codigo, texto, fim] : {std::tuple{5102, "5.102 - Venda", Variant::Null()},
                                    std::tuple{5949, "5.949 - Outra saída", Variant(ontem)},
                                    std::tuple{6102, "6.102 - Venda", Variant(qv::data::Date::Hoje())}}) {
    cfops.Append();
    cfops.FieldByName("CODIGO").SetValue(codigo);
    cfops.FieldByName("CFOPDESCRICAO").SetValue(texto);
    cfops.FieldByName("FIMVIGENCIA").SetValue(fim);
    cfops.Post();
  }
  qv::core::OcultaForaDeVigencia(cfops);
  EXPECT_EQ(cfops.RecordCount(), 2) << "the last day in force is still in force";
  EXPECT_FALSE(cfops.Locate("CODIGO", {Variant(5949)})) << "a code typed is not found among those offered";

  DbLookupCombo combo;
  combo.SetLookup(&cfops, "CODIGO", "CFOPDESCRICAO");
  notas.First();
  combo.SetDataBinding(&notas, "CODCFOP");
  const auto itens = [&] {
    QStringList l;
    for (int i = 0; i < combo.count(); ++i) l << combo.itemText(i);
    return l.join(" | ").toStdString();
  };
  EXPECT_EQ(itens(), "5.102 - Venda | 6.102 - Venda | 5.949 - Outra saída");
  EXPECT_EQ(combo.currentText(), "5.949 - Outra saída");
  notas.Next();
  EXPECT_EQ(itens(), "5.102 - Venda | 6.102 - Venda");
  EXPECT_EQ(combo.currentText(), "5.102 - Venda");
  notas.Prior();
  EXPECT_EQ(combo.currentText(), "5.949 - Outra saída");
  // A copy of the list (a search over it) keeps the rule.
  DataSet copia;
  copia.CopyFrom(cfops);
  EXPECT_EQ(copia.RecordCount(), 2);
  EXPECT_EQ(copia.ValorOculto("CODIGO", Variant(5949), "CFOPDESCRICAO").AsString(), "5.949 - Outra saída");
}

// A code whose official table gives it a first day in force later than today (a reform classification
// of a later start) is not offered yet; from its first day it is; a list with no end column still hides it.
TEST_F(EditoresDadosTest, AListHidesTheCodesNotYetInForce) {
  DataSet classes;
  classes.AddFieldDef("CODIGO", ftInteger);
  classes.AddFieldDef("INICIOVIGENCIA", ftDate);
  classes.CreateDataSet();
  const auto hoje = qv::data::Date::Hoje();
  for (auto [codigo, inicio] : {std::pair{1, Variant::Null()}, std::pair{2, Variant(hoje)},
                                std::pair{3, Variant(hoje.AddDias(1))}}) {
    classes.Append();
    classes.FieldByName("CODIGO").SetValue(codigo);
    classes.FieldByName("INICIOVIGENCIA").SetValue(inicio);
    classes.Post();
  }
  qv::core::OcultaForaDeVigencia(classes);
  EXPECT_EQ(classes.RecordCount(), 2);
  EXPECT_TRUE(classes.Locate("CODIGO", {Variant(2)})) << "its first day is in force";
  EXPECT_FALSE(classes.Locate("CODIGO", {Variant(3)})) << "tomorrow's is not offered today";
}

// A closed list is typed into as the user types a caption to pick it: letters and the spaces between
// words go on with the same search (the slip's "REMESSA REGISTRAR" among "REMESSA ..." captions), and
// the key of the row whose caption starts so is stored. A space before any letter opens the list.
// A letter typed right after the user clicked the list, or came back to it, starts a search of its
// own, however soon after the last key: "N" then chooses "NÃO", not the end of an earlier "S".
TEST_F(EditoresDadosTest, AClosedListSearchesAnewAfterAClickOrTheFocusComingBack) {
  DataSet ds;
  MontaClientes(ds);
  DataSet opcoes;
  opcoes.AddFieldDef("CODIGO", ftInteger);
  opcoes.AddFieldDef("DESCRICAO", ftString, 10);
  opcoes.CreateDataSet();
  for (auto [codigo, nome] : {std::pair{1, "SIM"}, std::pair{2, "NÃO"}}) {
    opcoes.Append();
    opcoes.FieldByName("CODIGO").SetValue(codigo);
    opcoes.FieldByName("DESCRICAO").SetValue(nome);
    opcoes.Post();
  }
  QWidget janela;
  auto* combo = new DbLookupCombo(&janela);
  auto* outro = new QLineEdit(&janela);
  outro->move(0, 40);
  combo->SetLookup(&opcoes, "CODIGO", "DESCRICAO");
  combo->SetDataBinding(&ds, "CODIGO");
  janela.show();
  janela.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
  for (const char* como : {"a click", "the focus back"}) {
    combo->setFocus();
    // The "S" after the last search ended; the "N" at once after the click or the focus's return.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(combo, QStringLiteral("S"));
    ASSERT_EQ(combo->currentText(), QStringLiteral("SIM"));
    if (std::string_view(como) == "a click") {
      QTest::mouseClick(combo, Qt::LeftButton);
      combo->hidePopup();
      // The list's popup, gone, leaves the window as it found it, active.
      janela.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    } else {
      outro->setFocus();
      combo->setFocus();
    }
    QTest::keyClicks(combo, QStringLiteral("N"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("NÃO")) << como;
    EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), 2) << como;
  }
}

// A closed list of a code table ("49 - Outras Operações de Saída") is found by its code, and by a word
// of its wording when no caption begins with what was typed.
TEST_F(EditoresDadosTest, AClosedListFindsARowByItsCodeOrByAWordOfIt) {
  DataSet ds;
  MontaClientes(ds);
  DataSet opcoes;
  opcoes.AddFieldDef("CODIGO", ftInteger);
  opcoes.AddFieldDef("TEXTO", ftString, 60);
  opcoes.CreateDataSet();
  for (auto [codigo, texto] : {std::pair{1, "01 - Operação Tributável com Alíquota Básica"},
                               std::pair{49, "49 - Outras Operações de Saída"},
                               std::pair{99, "99 - Outras Operações"}}) {
    opcoes.Append();
    opcoes.FieldByName("CODIGO").SetValue(codigo);
    opcoes.FieldByName("TEXTO").SetValue(texto);
    opcoes.Post();
  }
  QWidget janela;
  auto* combo = new DbLookupCombo(&janela);
  combo->SetLookup(&opcoes, "CODIGO", "TEXTO");
  combo->SetDataBinding(&ds, "CODIGO");
  janela.show();
  janela.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
  combo->setFocus();
  for (const auto& [digitado, codigo] : {std::pair{"49", 49}, std::pair{"de sa", 49}, std::pair{"tribut", 1}}) {
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(combo, QString::fromUtf8(digitado));
    EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), codigo) << digitado;
  }
}

// A code box left by a click on another field keeps the cursor where the user clicked, though its
// look-up moves it on by itself (as it does after Enter); left by Tab, the look-up's choice stands, and
// a look-up that refuses the code keeps it in the box.
TEST_F(EditoresDadosTest, ACodeTakenOnAClickElsewhereLeavesTheCursorWhereTheUserClicked) {
  QWidget janela;
  auto* codigo = new QLineEdit(&janela);
  auto* seguinte = new QLineEdit(&janela);
  auto* clicado = new QLineEdit(&janela);
  auto* coluna = new QVBoxLayout(&janela);
  for (QWidget* w : {static_cast<QWidget*>(codigo), static_cast<QWidget*>(seguinte), static_cast<QWidget*>(clicado)})
    coluna->addWidget(w);
  bool recusa = false;
  QWidget* proximo = seguinte;
  AoInformarCodigo(codigo, [&] {
    if (!recusa) {
      proximo->setFocus();
      return;
    }
    codigo->setFocus();
    throw qv::core::AppError::Recusa("Código não encontrado");
  });
  janela.show();
  janela.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
  codigo->setFocus();
  QTest::keyClicks(codigo, QStringLiteral("12"));
  QTest::mouseClick(clicado, Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), clicado);
  codigo->setFocus();
  QTest::keyClicks(codigo, QStringLiteral("3"));
  QTest::keyClick(codigo, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), seguinte);
  // A look-up whose "next field" goes round to the box itself (the box is the last of the Tab order).
  proximo = codigo;
  codigo->setFocus();
  QTest::keyClicks(codigo, QStringLiteral("5"));
  QTest::mouseClick(clicado, Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), clicado);
  recusa = true;
  codigo->setFocus();
  QTest::keyClicks(codigo, QStringLiteral("4"));
  QTest::mouseClick(clicado, Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), codigo);
}

// A check box over a whole-number field, with the default "S" and "N" (the NFS-e's "issued on the
// town's site"), stores 1 and 0 and shows 1 ticked: the letters refused, it could never be ticked.
TEST_F(EditoresDadosTest, ACheckBoxOverAWholeNumberStoresOneAndZero) {
  DataSet ds;
  ds.AddFieldDef("SITE", ftInteger);
  ds.CreateDataSet();
  ds.Append();
  ds.Post();
  DbCheckBox site(QStringLiteral("Emitida pelo site"));
  site.SetDataBinding(&ds, "SITE");
  site.click();
  EXPECT_EQ(ds.FieldByName("SITE").AsInteger(), 1);
  EXPECT_TRUE(site.isChecked());
  site.click();
  EXPECT_EQ(ds.FieldByName("SITE").AsInteger(), 0);
  ds.FieldByName("SITE").SetValue(Variant(std::int64_t{1}));
  EXPECT_TRUE(site.isChecked());
}

TEST_F(EditoresDadosTest, AClosedListTakesACaptionTypedWithItsSpaces) {
  DataSet ds;
  MontaClientes(ds);
  DataSet movimentos;
  movimentos.AddFieldDef("CODIGO", ftInteger);
  movimentos.AddFieldDef("DESCRICAO", ftString, 30);
  movimentos.CreateDataSet();
  for (auto [codigo, nome] : {std::pair{0, "REMESSA"}, std::pair{1, "REMESSA DEBITAR EM CONTA"}, std::pair{2, "REMESSA REGISTRAR"},
                              std::pair{3, "PEDIDO DE BAIXA"}}) {
    movimentos.Append();
    movimentos.FieldByName("CODIGO").SetValue(codigo);
    movimentos.FieldByName("DESCRICAO").SetValue(nome);
    movimentos.Post();
  }
  QWidget janela;
  auto* combo = new DbLookupCombo(&janela);
  combo->SetLookup(&movimentos, "CODIGO", "DESCRICAO");
  combo->SetDataBinding(&ds, "CODIGO");
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  combo->setFocus();
  for (const auto& [teclas, codigo] : {std::pair{"REMESSA REGISTRAR", 2}, std::pair{"pedido de", 3}, std::pair{"REMESSA D", 1}}) {
    // Each caption typed after the last search ended, as the user pauses between two choices.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    // A real keyboard sends Shift before each capital: it is no text, and the search goes on.
    for (const QChar c : QString::fromLatin1(teclas)) {
      if (c.isUpper()) QTest::keyClick(combo, Qt::Key_Shift);
      QTest::keyClicks(combo, QString(c));
    }
    EXPECT_FALSE(combo->view()->isVisible()) << teclas;
    EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), codigo) << teclas;
    EXPECT_EQ(combo->currentText(), QString::fromLatin1(movimentos.Locate("CODIGO", {qv::data::Variant(codigo)})
                                                            ? movimentos.FieldByName("DESCRICAO").AsString().c_str()
                                                            : "")) << teclas;
  }
  // A space opens no list, as the first key or within a run: Alt+Down does.
  QTest::qWait(QApplication::keyboardInputInterval() + 50);
  QTest::keyClick(combo, Qt::Key_Space);
  EXPECT_FALSE(combo->view()->isVisible());
  QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
  EXPECT_TRUE(combo->view()->isVisible());
  combo->hidePopup();
}

TEST_F(EditoresDadosTest, ValidaPaintsEmptyRequiredEditorsAndShowsTheirTab) {
  DataSet ds;
  MontaClientes(ds);
  ds.FieldByName("NOME").Tag = 99;
  ds.FieldByName("CPF").Tag = 99;
  ds.FieldByName("NASCIMENTO").Tag = 99;

  QWidget janela;
  auto* abas = new QTabWidget(&janela);
  auto* dados = new QWidget;
  auto* outros = new QWidget;
  abas->addTab(dados, QStringLiteral("Dados"));
  abas->addTab(outros, QStringLiteral("Outros"));
  auto* grupo = new QGroupBox(QStringLiteral("Documento"), outros);
  auto* nome = new DbEdit(dados);
  auto* cpf = new DbEdit(grupo);
  auto* oculto = new DbDateEdit(dados);
  oculto->hide();  // hidden on purpose: not checked
  auto* semTag = new DbEdit(dados);
  nome->SetDataBinding(&ds, "NOME");
  cpf->SetDataBinding(&ds, "CPF");
  oculto->SetDataBinding(&ds, "NASCIMENTO");
  semTag->SetDataBinding(&ds, "OBS");
  (new QVBoxLayout(&janela))->addWidget(abas);
  janela.show();

  const QColor vermelho(255, 210, 210);
  const QColor base = QApplication::palette().color(QPalette::Base);
  ds.Edit();
  ds.FieldByName("CPF").SetValue("   ");
  EXPECT_FALSE(API::Valida(&janela, ds));
  EXPECT_EQ(cpf->palette().color(QPalette::Base), vermelho);
  EXPECT_EQ(nome->palette().color(QPalette::Base), base);
  EXPECT_EQ(semTag->palette().color(QPalette::Base), base);
  EXPECT_EQ(abas->currentWidget(), outros) << "the tab of the empty editor comes forward";

  DataSet outro;
  MontaClientes(outro);
  EXPECT_TRUE(API::Valida(&janela, outro)) << "editors of another dataset are not checked";

  ds.FieldByName("CPF").SetValue("123.456.789-01");
  abas->setCurrentWidget(dados);
  EXPECT_TRUE(API::Valida(&janela, ds));
  EXPECT_EQ(cpf->palette().color(QPalette::Base), base) << "a filled editor gets its normal colour back";
  EXPECT_EQ(abas->currentWidget(), dados);
}

TEST_F(EditoresDadosTest, SetMinDateFinalAndSetMinHoraFinal) {
  const QDate hoje = QDate::currentDate();
  DbDateEdit inicio, fim;
  inicio.setDate(inicio.minimumDate());  // blank
  fim.setDate(fim.minimumDate());
  API::SetMinDateFinal(&inicio, &fim);
  EXPECT_EQ(inicio.date(), hoje);
  EXPECT_EQ(fim.date(), hoje);
  EXPECT_EQ(fim.minimumDate(), hoje);

  QDateEdit a, b;
  a.setDate(QDate(2024, 3, 10));
  b.setDate(QDate(2024, 3, 1));
  API::SetMinDateFinal(&a, &b);
  EXPECT_EQ(b.date(), QDate(2024, 3, 10));
  b.setDate(QDate(2024, 4, 1));
  a.setDate(QDate(2024, 3, 20));
  API::SetMinDateFinal(&a, &b);
  EXPECT_EQ(b.date(), QDate(2024, 4, 1)) << "a later end stays";
  EXPECT_EQ(b.minimumDate(), QDate(2024, 3, 20));

  QTimeEdit h1, h2;
  h1.setTime(QTime(10, 0));
  h2.setTime(QTime(9, 0));
  API::SetMinHoraFinal(&h1, &h2);
  EXPECT_EQ(h2.time(), QTime(10, 0));
  EXPECT_EQ(h2.minimumTime(), QTime(10, 0));
}

TEST_F(EditoresDadosTest, DesligaEditoresLetsTheDatasetGoFirst) {
  auto ds = std::make_unique<DataSet>();
  MontaClientes(*ds);
  auto lista = std::make_unique<DataSet>();
  MontaClientes(*lista);
  QWidget janela;
  auto* nome = new DbEdit(&janela);
  auto* combo = new DbLookupCombo(&janela);
  nome->SetDataBinding(ds.get(), "NOME");
  combo->SetLookup(lista.get(), "CODIGO", "NOME");
  combo->SetDataBinding(ds.get(), "CODIGO");
  auto* grade = new QTableView(&janela);
  API::CriaColumnsGrid(grade, *ds);
  EXPECT_EQ(grade->model()->rowCount(), 2);
  DesligaEditores(&janela);
  EXPECT_EQ(grade->model()->rowCount(), 0);
  EXPECT_EQ(nome->DataSet(), nullptr);
  EXPECT_EQ(combo->DataSet(), nullptr);
  ds.reset();
  lista.reset();
  EXPECT_EQ(combo->count(), 0);
  EXPECT_TRUE(nome->text().isEmpty());
}

}  // namespace
}  // namespace qv::core::gui

namespace qv::core::gui {
namespace {

// A time typed by hand is taken however the user came into the editor: by Tab (Qt selects the hours),
// or by a click anywhere on the hours or the minutes, where Qt would take the digit as a third one of
// the part under the cursor and refuse it; the field passed through with nothing typed stays empty.
TEST_F(EditoresDadosTest, ATimeTypedIntoATimeEditorIsTakenAfterTabOrAClick) {
  struct Caso {
    const char* digitado;
    QTime esperada;  // invalid: nothing typed, the empty field stays empty
  };
  // The empty field shows 00:00: midnight typed into it is stored all the same.
  const Caso casos[] = {{"08:00", QTime(8, 0)}, {"0800", QTime(8, 0)}, {"12:30", QTime(12, 30)},
                        {"8:05", QTime(8, 5)},  {"00:00", QTime(0, 0)}, {"", QTime()}};
  // -1: by Tab from the field before; otherwise the x of the click.
  for (const int clique : {-1, 3, 9, 17, 30}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.digitado) + (clique < 0 ? " after Tab" : " after a click at x=" + std::to_string(clique)));
      DataSet ds;
      ds.AddFieldDef("HORA", ftTime);
      ds.CreateDataSet();
      ds.Append();
      QWidget janela;
      auto* v = new QVBoxLayout(&janela);
      auto* antes = new QLineEdit;
      auto* hora = new DbTimeEdit;
      hora->SetDataBinding(&ds, "HORA");
      v->addWidget(antes);
      v->addWidget(hora);
      janela.show();
      janela.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
      antes->setFocus();
      if (clique < 0) QTest::keyClick(antes, Qt::Key_Tab);
      else QTest::mouseClick(hora->findChild<QLineEdit*>(), Qt::LeftButton, {}, QPoint(clique, hora->height() / 2));
      ASSERT_EQ(QApplication::focusWidget(), hora);
      QTest::keyClicks(hora, c.digitado);
      QTest::keyClick(hora, Qt::Key_Tab);
      ASSERT_EQ(ds.FieldByName("HORA").IsNull(), !c.esperada.isValid());
      if (!c.esperada.isValid()) continue;
      EXPECT_EQ(hora->time(), c.esperada);
      EXPECT_EQ(ds.FieldByName("HORA").Value().AsTime(), DeQTime(c.esperada));
    }
  }
}

// A box that shows an amount the user does not type: whatever figure the window writes into it reads
// the Brazilian money way ("R$", '.' between thousands, ',' before the decimals), with the decimals it
// was given and two at least; an empty box and a text that is no figure stay as written.
TEST(MostraComoDinheiro, AnyFigurePutInTheBoxReadsAsMoneyWithItsDecimals) {
  QLineEdit caixa(QStringLiteral("0,00"));
  MostraComoDinheiro(&caixa);
  EXPECT_EQ(caixa.text(), QStringLiteral("R$ 0,00")) << "the text it had before";
  const struct {
    const char* posto;
    const char* mostrado;
  } casos[] = {{"1.234,5", "R$ 1.234,50"}, {"50", "R$ 50,00"}, {"0,6667", "R$ 0,6667"}, {"1234567,89", "R$ 1.234.567,89"},
               {"R$ 10,00", "R$ 10,00"}, {"", ""}, {"-", "-"}};
  for (const auto& c : casos) {
    caixa.setText(QString::fromUtf8(c.posto));
    EXPECT_EQ(caixa.text(), QString::fromUtf8(c.mostrado)) << c.posto;
  }
  EXPECT_TRUE(caixa.property("qvDinheiro").toBool());
  // A box opened for typing keeps the figure the user is typing until it is left.
  QWidget janela;
  auto* digitada = new QLineEdit(&janela);
  new QLineEdit(&janela);
  MostraComoDinheiro(digitada);
  janela.show();
  QApplication::setActiveWindow(&janela);
  digitada->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(digitada, QStringLiteral("12,5"));
  EXPECT_EQ(digitada->text(), QStringLiteral("12,5"));
}

}  // namespace
}  // namespace qv::core::gui
