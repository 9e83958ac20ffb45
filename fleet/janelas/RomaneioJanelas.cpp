#include "fleet/janelas/RomaneioJanelas.h"

#include <QComboBox>
#include <QDateEdit>

#include "fleet/records/Rota.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "reports/Consulta.h"

namespace qv::frota {

void CarregaRotas(qv::data::DataSet& cds) {
  TRota rotas;
  rotas.BDToClientDataset(cds);
  if (cds.Active() && cds.FindField("ROTA")) cds.SetIndexFieldNames("ROTA");
}

QComboBox* ComboRotas(const qv::data::DataSet& rotas) {
  auto* c = new QComboBox;
  c->setObjectName(QStringLiteral("cmbRotas"));
  c->setAccessibleName(QStringLiteral("Rotas"));
  if (rotas.Active())
    for (int i = 0; i < rotas.RecordCount(); ++i) {
      auto& ds = const_cast<qv::data::DataSet&>(rotas);
      ds.SetRecNo(i + 1);
      c->addItem(QString::fromStdString(ds.FieldByName("ROTA").AsString()),
                 QVariant::fromValue<qlonglong>(ds.FieldByName("CODIGO").AsInteger()));
    }
  c->setCurrentIndex(-1);
  return c;
}

std::int64_t RotaEscolhida(const QComboBox* combo) {
  return combo && combo->currentIndex() >= 0 ? combo->currentData().toLongLong() : 0;
}

void FiltroPeriodo(qv::reports::TConsulta& q, const QDateEdit* inicio, const QDateEdit* fim) {
  const QDate a = inicio->date(), b = fim->date();
  q.SetFiltroView("DATAEMISSAO", qv::core::ftDateTime, qv::core::tcBetween,
                  qv::data::Variant(qv::data::DateTime(qv::data::Date(a.year(), a.month(), a.day()), qv::data::Time(0, 0, 0))),
                  qv::data::Variant(qv::data::DateTime(qv::data::Date(b.year(), b.month(), b.day()),
                                                       qv::data::Time(23, 59, 59))));
}

}  // namespace qv::frota
