// What a screen reader is told of each input: the name Qt's accessibility layer gives it, read as an
// assistive client reads it, on windows laid out by hand as the program's windows are.
#include "platform/ui/AccessibleNames.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

QString NomeLido(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); }

TEST(AccessibleNames, EveryInputIsNamedByTheCaptionLaidBesideItOnceItsWindowShows) {
  static bool instalado = false;
  if (!instalado) nameInputsOnShow(*qApp), instalado = true;
  QWidget janela;
  auto* raiz = new QVBoxLayout(&janela);
  auto* grade = new QGridLayout;
  raiz->addLayout(grade);
  auto* razao = new QLineEdit;
  auto* uf = new QComboBox;
  grade->addWidget(new QLabel(QStringLiteral("&Razão Social:")), 0, 0);
  grade->addWidget(razao, 0, 1);
  grade->addWidget(new QLabel(QStringLiteral("<b>UF</b>")), 0, 2);
  grade->addWidget(uf, 0, 3);
  // A caption above its input, in the same column.
  auto* cep = new QLineEdit;
  grade->addWidget(new QLabel(QStringLiteral("CEP *")), 1, 4);
  grade->addWidget(cep, 2, 4);
  // Two inputs in a row after one label: only the first is that label's.
  auto* numero = new QLineEdit;
  auto* complemento = new QLineEdit;
  grade->addWidget(new QLabel(QStringLiteral("Número")), 3, 0);
  grade->addWidget(numero, 3, 1);
  grade->addWidget(complemento, 3, 2);
  // A grid cell holding a line of its own (a code, its search button, a note), then the name it finds
  // under a caption of its own: the code is what the row's caption names.
  auto* destinatario = new QLineEdit;
  auto* linhaDestinatario = new QWidget;
  auto* hd = new QHBoxLayout(linhaDestinatario);
  hd->addWidget(destinatario);
  hd->addWidget(new QPushButton(QStringLiteral("...")));
  hd->addWidget(new QLabel(QStringLiteral("i")));
  auto* nomeDestinatario = new QLineEdit;
  grade->addWidget(new QLabel(QStringLiteral("Destinatário")), 4, 0);
  grade->addWidget(linhaDestinatario, 4, 1);
  grade->addWidget(new QLabel(QStringLiteral("Nome")), 4, 2);
  grade->addWidget(nomeDestinatario, 4, 3);
  // A row of captions and inputs side by side over a code with its search button and the name it finds:
  // the name is the code's description, not the caption above it, which is the next input's.
  grade->addWidget(new QLabel(QStringLiteral("Número O.S")), 5, 0);
  grade->addWidget(new QLineEdit, 5, 1);
  grade->addWidget(new QLabel(QStringLiteral("Data Emissão")), 5, 2);
  grade->addWidget(new QLineEdit, 5, 3);
  auto* linhaCliente = new QWidget;
  (new QHBoxLayout(linhaCliente))->addWidget(new QLineEdit);
  auto* nomeCliente = new QLineEdit;
  nomeCliente->setReadOnly(true);
  grade->addWidget(new QLabel(QStringLiteral("Cliente")), 6, 0);
  grade->addWidget(linhaCliente, 6, 1);
  grade->addWidget(nomeCliente, 6, 2);
  auto* linha = new QHBoxLayout;
  raiz->addLayout(linha);
  auto* parcelas = new QSpinBox;
  linha->addWidget(new QLabel(QStringLiteral("Parcelas")));
  linha->addWidget(parcelas);
  auto* filtro = new QLineEdit;
  filtro->setPlaceholderText(QStringLiteral("Filtrar (Fantasia / Razão Social / CNPJ)"));
  linha->addWidget(filtro);
  auto* proprio = new QLineEdit;
  proprio->setAccessibleName(QStringLiteral("Código do Produto"));
  linha->addWidget(new QLabel(QStringLiteral("Produto")));
  linha->addWidget(proprio);
  auto* comBuddy = new QLineEdit;
  auto* rotuloBuddy = new QLabel(QStringLiteral("Inscrição Estadual"));
  rotuloBuddy->setBuddy(comBuddy);
  linha->addWidget(rotuloBuddy);
  linha->addWidget(comBuddy);
  // A report's filter: its check box on a line of its own, the list it enables on the line under it;
  // a caption above two dates names the first.
  auto* filtroRelatorio = new QWidget;
  auto* colunaFiltro = new QVBoxLayout(filtroRelatorio);
  colunaFiltro->addWidget(new QCheckBox(QStringLiteral("Filtrar &Estado")));
  auto* estado = new QComboBox;
  auto* linhaEstado = new QHBoxLayout;
  linhaEstado->addWidget(estado);
  colunaFiltro->addLayout(linhaEstado);
  colunaFiltro->addWidget(new QLabel(QStringLiteral("Período")));
  auto* inicio = new QLineEdit;
  auto* fim = new QLineEdit;
  auto* linhaPeriodo = new QHBoxLayout;
  linhaPeriodo->addWidget(inicio);
  linhaPeriodo->addWidget(fim);
  colunaFiltro->addLayout(linhaPeriodo);
  raiz->addWidget(filtroRelatorio);
  // A page built after the window was shown, as tabs and wizards build theirs.
  auto* paginas = new QStackedWidget;
  raiz->addWidget(paginas);
  paginas->addWidget(new QWidget);
  janela.show();

  auto* tarde = new QWidget;
  auto* form = new QFormLayout(tarde);
  auto* email = new QLineEdit;
  form->addRow(new QLabel(QStringLiteral("E-mail:")), email);
  // A row whose field is a line: its input, then a caption of its own and a second input.
  auto* credito = new QLineEdit;
  auto* usar = new QLineEdit;
  auto* linhaCredito = new QHBoxLayout;
  linhaCredito->addWidget(credito);
  linhaCredito->addWidget(new QLabel(QStringLiteral("Usar")));
  linhaCredito->addWidget(usar);
  form->addRow(QStringLiteral("Crédito Cliente"), linhaCredito);
  // The same line in a widget of its own (a code, its search button and the name it finds): the form
  // makes the widget the caption's buddy, and the code is what the user types.
  auto* conta = new QLineEdit;
  auto* nomeConta = new QLineEdit;
  nomeConta->setReadOnly(true);
  auto* linhaConta = new QWidget;
  auto* h = new QHBoxLayout(linhaConta);
  h->addWidget(conta);
  h->addWidget(new QPushButton(QStringLiteral("...")));
  h->addWidget(nomeConta);
  form->addRow(QStringLiteral("Conta Destino Recebimento Dinheiro"), linhaConta);
  paginas->addWidget(tarde);
  paginas->setCurrentWidget(tarde);

  EXPECT_EQ(NomeLido(razao), QStringLiteral("Razão Social"));
  EXPECT_EQ(NomeLido(uf), QStringLiteral("UF"));
  EXPECT_EQ(NomeLido(cep), QStringLiteral("CEP"));
  EXPECT_EQ(NomeLido(numero), QStringLiteral("Número"));
  EXPECT_NE(NomeLido(complemento), QStringLiteral("Número"));
  EXPECT_EQ(NomeLido(parcelas), QStringLiteral("Parcelas"));
  EXPECT_EQ(NomeLido(filtro), QStringLiteral("Filtrar (Fantasia / Razão Social / CNPJ)"));
  EXPECT_EQ(NomeLido(proprio), QStringLiteral("Código do Produto"));
  EXPECT_EQ(NomeLido(comBuddy), QStringLiteral("Inscrição Estadual"));
  EXPECT_TRUE(comBuddy->accessibleName().isEmpty());  // its buddy names it; nothing is written over
  EXPECT_EQ(NomeLido(destinatario), QStringLiteral("Destinatário"));
  EXPECT_EQ(NomeLido(nomeDestinatario), QStringLiteral("Nome"));
  EXPECT_EQ(NomeLido(nomeCliente), QStringLiteral("Cliente (descrição)"));
  EXPECT_EQ(NomeLido(estado), QStringLiteral("Filtrar Estado"));
  EXPECT_EQ(NomeLido(inicio), QStringLiteral("Período"));
  EXPECT_NE(NomeLido(fim), QStringLiteral("Período"));
  EXPECT_EQ(NomeLido(email), QStringLiteral("E-mail"));
  EXPECT_EQ(NomeLido(credito), QStringLiteral("Crédito Cliente"));
  EXPECT_EQ(NomeLido(usar), QStringLiteral("Usar"));
  EXPECT_EQ(NomeLido(conta), QStringLiteral("Conta Destino Recebimento Dinheiro"));
  // The name the code found, shown beside it, is told apart from the code.
  EXPECT_EQ(NomeLido(nomeConta), QStringLiteral("Conta Destino Recebimento Dinheiro (descrição)"));
}

}  // namespace
}  // namespace qv::ui
