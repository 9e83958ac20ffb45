/*
 * Builds the widgets and converts the values the loyalty windows have in common. The builders give
 * each new widget a Qt parent, which deletes it, so callers keep plain pointers. Numbers make a
 * round trip: NumeroEditor writes them with a decimal comma and LeNumeroEditor turns that back
 * into a point before parsing. Nothing here holds state between calls.
 */
#include "integrations/fidelidade/janelas/UtilJanelasFidelidade.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/gui/APIJanelas.h"
#include "platform/data/DateTime.h"
#include "platform/text/MascaraNumero.h"
#include "platform/text/Numero.h"

namespace qv::fidelidade {

QTableWidget* Grade(QWidget* pai, const char* nome, std::initializer_list<const char*> titulos, int estica) {
  auto* g = new QTableWidget(0, static_cast<int>(titulos.size()), pai);
  g->setObjectName(nome);
  QStringList t;
  for (const char* s : titulos) t << QString::fromUtf8(s);
  g->setHorizontalHeaderLabels(t);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  g->verticalHeader()->hide();
  g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Must follow the call for all columns, which would otherwise overwrite this column's mode.
  // `estica` has to be a valid index into `titulos`.
  g->horizontalHeader()->setSectionResizeMode(estica, QHeaderView::Stretch);
  return g;
}

QTableWidgetItem* Celula(QTableWidget* grade, int linha, int coluna, const QString& texto, Qt::Alignment alinhamento) {
  auto* item = new QTableWidgetItem(texto);
  item->setTextAlignment(alinhamento | Qt::AlignVCenter);
  // The grid takes ownership of the item and deletes the one it replaces. The row must already
  // exist, and Grade starts with none.
  grade->setItem(linha, coluna, item);
  return item;
}

QLabel* Titulo(QWidget* pai, const char* texto) {
  auto* l = new QLabel(QString::fromUtf8(texto), pai);
  QFont f = l->font();
  f.setPointSize(f.pointSize() + 4);
  f.setBold(true);
  l->setFont(f);
  return l;
}

TPagina Pagina(QWidget* pai, const char* nome, const char* titulo) {
  auto* p = new QWidget(pai);
  p->setObjectName(nome);
  auto* corpo = new QVBoxLayout(p);
  auto* barra = new QHBoxLayout;
  // The stretch of 1 gives the heading the spare width, so buttons added to `barra` later end up
  // at the right edge.
  barra->addWidget(Titulo(p, titulo), 1);
  corpo->addLayout(barra);
  return {p, barra, corpo};
}

QLabel* Dica(QWidget* pai, const char* texto) {
  auto* l = new QLabel(pai);
  l->setPixmap(pai->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
  l->setToolTip(QString::fromUtf8(texto));
  return l;
}

QPushButton* Botao(QWidget* pai, const QString& nome, const char* texto) {
  auto* b = new QPushButton(QString::fromUtf8(texto), pai);
  b->setObjectName(nome);
  b->setAutoDefault(false);
  return b;
}

QLineEdit* EditorNumero(QWidget* pai, const char* nome, bool inteiro, int casas) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(nome);
  e->setMaximumWidth(140);
  // Validators limit typing only; setText bypasses them. With `casas` 2 the pattern takes "12,50"
  // but not "12,505", and also an empty text.
  if (inteiro)
    e->setValidator(new QIntValidator(0, 99999, e));
  else
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(R"(\d{0,9}([.,]\d{0,%1})?)").arg(casas)), e));
  return e;
}

QString Pontos(double valor, bool decimais) {
  return QString::fromStdString(
      qv::text::NumeroMascara(valor, decimais ? "#,##0.00 pts;-#,##0.00 pts" : "#,##0 pts;-#,##0 pts"));
}

QString Dinheiro(double valor) { return QString::fromStdString(qv::text::NumeroMascara(valor, "#,##0.00")); }

QString DataServico(const std::string& texto) {
  // The first ten characters drop the time: "2025-02-28 23:59:59" parses as "2025-02-28". Shorter
  // or empty text is passed whole.
  if (const auto d = qv::data::Date::Parse(texto.substr(0, 10)))
    return QString::fromStdString(d->ToString());
  return QString::fromStdString(texto);
}

QString NumeroEditor(double valor) { return QString::fromStdString(qv::text::NumeroGeral(valor)).replace('.', ','); }

QString NumeroEditor(double valor, int casas) { return QString::number(valor, 'f', casas).replace('.', ','); }

std::optional<double> LeNumeroEditor(const QLineEdit* editor) {
  QString t = editor->text().trimmed();
  if (t.isEmpty()) return std::nullopt;
  // Points count as thousands separators only when a comma is present: "1.234,5" becomes "1234.5",
  // while "1.5" stays as it is.
  if (t.contains(',')) t.remove('.').replace(',', '.');
  return qv::text::LeNumero(t.toStdString());
}

void Guarda(const std::function<void()>& acao) {
  try {
    acao();
  } catch (...) {
    // current_exception has a value only while the handler runs, so it is taken here.
    qv::core::gui::API::ApplicationEvents1Exception(std::current_exception());
  }
}

}  // namespace qv::fidelidade
