#include "reports/framework/Relatorio.h"

#include "core/net/DAOConexao.h"
#include "platform/data/DataSet.h"
#include "platform/report/ReportStream.h"
#include "platform/text/Texto.h"

#include <algorithm>

namespace qv::reports {

std::shared_ptr<report::ReportStream> TRelatorio::Fluxo() const {
  if (!fluxo_) {
    static const report::TableSource nenhuma({});
    std::vector<std::shared_ptr<const void>> guarda{linhas, empresa};
    guarda.insert(guarda.end(), fontes.begin(), fontes.end());
    fluxo_ = std::make_shared<report::ReportStream>(def, linhas ? *linhas : nenhuma, empresa.get(), std::move(guarda));
  }
  return fluxo_;
}

const report::Report& TRelatorio::Montado() const {
  if (!montado_) {
    // The stream is laid out to its end as well, as for every other output of the whole report: a
    // preview still laying it out is done, and the hub takes the next report.
    const auto fluxo = Fluxo();
    fluxo->Finish();
    montado_ = std::make_shared<const report::Report>(fluxo->Whole());
  }
  return *montado_;
}

namespace {

// A stored value as the report reads it, typed by its field, written into `out` (its text keeps its
// room from the value before).
void EscreveValor(const qv::data::Variant& v, qv::data::TFieldType tipo, report::Value& out) {
  out.number = 0;
  if (v.IsEmptyOrNull()) {
    out.kind = report::Value::Kind::Null;
    out.text.clear();
    return;
  }
  switch (tipo) {
    case qv::data::ftSmallint:
    case qv::data::ftInteger:
    case qv::data::ftWord:
    case qv::data::ftLargeint:
    case qv::data::ftFloat:
    case qv::data::ftCurrency:
      out.number = v.AsDouble();
      out.kind = report::Value::Kind::Number;
      out.text.clear();
      return;
    case qv::data::ftDate:
      out.text = v.AsDate().ToIso();
      out.kind = report::Value::Kind::Date;
      return;
    case qv::data::ftDateTime:
    case qv::data::ftTimeStamp:
      out.text = v.AsDateTime().ToIso();
      out.text.resize(std::min<std::size_t>(out.text.size(), 19));
      out.kind = report::Value::Kind::DateTime;
      return;
    default:
      if (const auto* texto = v.Get<std::string>())
        out.text.assign(*texto);
      else
        out.text = v.AsString();
      out.kind = report::Value::Kind::Text;
      return;
  }
}

std::vector<std::string> NomesDosCampos(const qv::data::DataSet& cds, bool maiusculas) {
  std::vector<std::string> nomes;
  for (int i = 0; i < cds.FieldCount(); ++i)
    nomes.push_back(maiusculas ? qv::text::Maiusculas(cds.Fields(i).FieldName()) : cds.Fields(i).FieldName());
  return nomes;
}

// The dataset's rows as a picture of them, read where the dataset keeps them: no row is copied or
// converted before the layout reads it, so the first page waits on its own rows only, and a value is
// converted as it is read, into the layout's one value.
class LinhasDoDataSet : public report::IRowSource {
 public:
  LinhasDoDataSet(const qv::data::DataSet& cds, bool maiusculas, bool completas = true)
      : nomes_(NomesDosCampos(cds, maiusculas)), retrato_(cds.TiraRetrato()), completas_(completas) {
    for (int i = 0; i < cds.FieldCount(); ++i) tipos_.push_back(cds.Fields(i).DataType());
  }
  int Count() const override { return retrato_.Count(); }
  report::Value At(int row, const std::string& field) const override {
    report::Value v;
    Read(row, Column(field), v);
    return v;
  }
  int Column(const std::string& field) const override {
    for (std::size_t i = 0; i < nomes_.size(); ++i)
      if (nomes_[i] == field) return static_cast<int>(i);
    return -1;
  }
  bool Read(int row, int column, report::Value& out) const override {
    if (column < 0 || static_cast<std::size_t>(column) >= tipos_.size()) {
      out = {};
      return true;
    }
    try {
      EscreveValor(retrato_.Valor(row, column), tipos_[static_cast<std::size_t>(column)], out);
    } catch (const qv::data::VariantError& e) {
      // One its field cannot read is refused naming the field, as the field's readers do.
      throw qv::data::DataError("Campo '" + nomes_[static_cast<std::size_t>(column)] + "': " + e.what());
    }
    return true;
  }
  bool Complete() const override { return completas_; }

 private:
  std::vector<std::string> nomes_;
  std::vector<qv::data::TFieldType> tipos_;
  qv::data::DataSet::Retrato retrato_;
  bool completas_;
};

std::shared_ptr<const report::IRowSource> LinhasComNomes(const qv::data::DataSet& cds, bool maiusculas) {
  if (!cds.Active()) return std::make_shared<report::TableSource>(NomesDosCampos(cds, maiusculas));
  const bool editando =
      cds.State() == qv::data::DataSetState::dsEdit || cds.State() == qv::data::DataSetState::dsInsert;
  if (!editando) return std::make_shared<LinhasDoDataSet>(cds, maiusculas);
  // A pending edit is posted by the walk, and its row read as posted.
  auto fonte = std::make_shared<report::TableSource>(NomesDosCampos(cds, maiusculas));
  auto& ds = const_cast<qv::data::DataSet&>(cds);  // the cursor walks and comes back
  const int volta = ds.RecNo();
  ds.DisableControls();
  for (ds.First(); !ds.Eof(); ds.Next()) {
    std::vector<report::Value> linha(static_cast<std::size_t>(ds.FieldCount()));
    for (int i = 0; i < ds.FieldCount(); ++i) {
      try {
        EscreveValor(ds.Fields(i).Value(), ds.Fields(i).DataType(), linha[static_cast<std::size_t>(i)]);
      } catch (const qv::data::VariantError& e) {
        throw qv::data::DataError("Campo '" + ds.Fields(i).FieldName() + "': " + e.what());
      }
    }
    fonte->Add(std::move(linha));
  }
  if (volta > 0) ds.SetRecNo(volta);
  ds.EnableControls();
  return fonte;
}

}  // namespace

std::shared_ptr<const report::IRowSource> LinhasDe(const qv::data::DataSet& cds) { return LinhasComNomes(cds, false); }

std::shared_ptr<const report::IRowSource> LinhasEmMaiusculas(const qv::data::DataSet& cds) {
  return LinhasComNomes(cds, true);
}

std::shared_ptr<const report::IRowSource> LinhasAteAgora(const qv::data::DataSet& cds) {
  return std::make_shared<LinhasDoDataSet>(cds, false, false);
}

std::shared_ptr<const report::IRowSource> LinhaEmpresa() {
  auto* dao = qv::core::TDAOConexao::Instancia();
  if (!dao) return std::make_shared<report::TableSource>(std::vector<std::string>{});
  return LinhasDe(dao->cdsEmpresa);
}

}  // namespace qv::reports
