/*
 * Loads the routes into a data set and a drop-down, turns what the user typed or picked into
 * conditions on a query, and copies the answer into a list for display. The functions keep no
 * state: the data sets, the query and the existing widgets come from the caller. CarregaRotas
 * fills the set that ComboRotas lists, and RotaEscolhida reads the key back from the item's data.
 * The filter functions only add conditions to the query; running it is left to the caller.
 */
#include "fleet/janelas/RomaneioJanelas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

#include "core/base/Erros.h"
#include "core/gui/EditorDataHora.h"
#include "core/gui/ListasCadastro.h"

#include "fleet/records/Rota.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "reports/Consulta.h"

namespace qv::frota {

void CarregaRotas(qv::data::DataSet& cds) {
  TRota rotas;
  rotas.BDToClientDataset(cds);
  // Sorting needs an open set that has the ROTA field, so a read that left neither skips it.
  if (cds.Active() && cds.FindField("ROTA")) cds.SetIndexFieldNames("ROTA");
}

QComboBox* ComboRotas(qv::data::DataSet& rotas) {
  auto* c = new QComboBox;
  c->setObjectName(QStringLiteral("cmbRotas"));
  c->setAccessibleName(QStringLiteral("Rotas"));
  qv::core::gui::ListaNaCaixa(c, rotas, "ROTA");
  // Cleared after the filling, so RotaEscolhida gives 0 until the user picks a route.
  c->setCurrentIndex(-1);
  return c;
}

std::int64_t RotaEscolhida(const QComboBox* combo) {
  return combo && combo->currentIndex() >= 0 ? combo->currentData().toLongLong() : 0;
}

// Any `escolha` other than 1 or 2 adds no condition. The focus moves before the throw, since
// nothing after it runs.
void FiltroLivre(qv::reports::TConsulta& q, int escolha, QLineEdit* texto, const char* campoNumero,
                 const char* faltaNumero, const char* campoTexto, const char* faltaTexto) {
  const QString t = texto->text().trimmed();
  if (escolha == 1) {
    bool ok = false;
    // The whole text has to be a number in range: " 42 " is trimmed and gives 42, while "42a" or
    // an overflowing value leaves `ok` false.
    const auto numero = t.toLongLong(&ok);
    if (t.isEmpty() || !ok) {
      texto->setFocus();
      throw qv::core::AppError("Atenção", faltaNumero);
    }
    q.SetFiltroView(campoNumero, qv::core::ftInteger, qv::core::tcIgual, qv::data::Variant(numero));
  } else if (escolha == 2) {
    if (t.isEmpty()) {
      texto->setFocus();
      throw qv::core::AppError("Atenção", faltaTexto);
    }
    q.SetFiltroView(campoTexto, qv::core::ftString, qv::core::tcLike, qv::data::Variant(t.toStdString()));
  }
}

void PreenchePorPosicao(qv::data::DataSet& lidos, qv::data::DataSet& lista, bool marcavel) {
  // With the flag in field 0, answer column 0 goes to list field 1, column 1 to field 2, and so
  // on.
  const int desloca = marcavel ? 1 : 0;
  lista.EmptyDataSet();
  lista.DisableControls();
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    lista.Append();
    if (marcavel) lista.Fields(0).SetValue(qv::data::Variant("N"));
    // The shorter side ends the copy. Fields are matched by position alone, so the query's column
    // order must follow the list's.
    for (int i = 0; i < lidos.FieldCount() && i + desloca < lista.FieldCount(); ++i)
      lista.Fields(i + desloca).SetValue(lidos.Fields(i).Value());
    lista.Post();
  }
  lista.EnableControls();
}

void CriaPeriodo(const char* rotulo, QCheckBox*& chk, QDateEdit*& inicio, QDateEdit*& fim) {
  chk = new QCheckBox(QString::fromUtf8(rotulo));
  chk->setObjectName(QStringLiteral("chkFiltrarData"));
  inicio = new qv::core::gui::DateEdit(QDate::currentDate());
  inicio->setObjectName(QStringLiteral("edtDataInicio"));
  fim = new qv::core::gui::DateEdit(QDate::currentDate());
  fim->setObjectName(QStringLiteral("edtDataFim"));
  for (auto* d : {inicio, fim}) {
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
  }
}

QTableView* EsticaColuna(QTableView* grade, int coluna) {
  auto* h = grade->horizontalHeader();
  h->setStretchLastSection(false);
  // The call for all columns must come before the one for `coluna`, or it would undo the stretch.
  // The grid needs its model by now, because the column has to exist.
  h->setSectionResizeMode(QHeaderView::ResizeToContents);
  h->setSectionResizeMode(coluna, QHeaderView::Stretch);
  return grade;
}

void FiltroPeriodo(qv::reports::TConsulta& q, const QDateEdit* inicio, const QDateEdit* fim) {
  const QDate a = inicio->date(), b = fim->date();
  // A last day of 31 March runs to 23:59:59; with a bare date, everything issued after that
  // midnight would drop out.
  q.SetFiltroView("DATAEMISSAO", qv::core::ftDateTime, qv::core::tcBetween,
                  qv::data::Variant(qv::data::DateTime(qv::data::Date(a.year(), a.month(), a.day()), qv::data::Time(0, 0, 0))),
                  qv::data::Variant(qv::data::DateTime(qv::data::Date(b.year(), b.month(), b.day()),
                                                       qv::data::Time(23, 59, 59))));
}

}  // namespace qv::frota
