#include "reports/framework/Relatorio.h"

#include "core/net/DAOConexao.h"
#include "platform/data/DataSet.h"
#include "platform/report/ReportStream.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <future>
#include <thread>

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

// A stored value as the report reads it, typed by its field.
report::Value ValorDaLinha(const qv::data::Variant& v, qv::data::TFieldType tipo) {
  if (v.IsEmptyOrNull()) return {};
  switch (tipo) {
    case qv::data::ftSmallint:
    case qv::data::ftInteger:
    case qv::data::ftWord:
    case qv::data::ftLargeint:
    case qv::data::ftFloat:
    case qv::data::ftCurrency:
      return report::Value::Number(v.AsDouble());
    case qv::data::ftDate:
      return report::Value::Date(v.AsDate().ToIso());
    case qv::data::ftDateTime:
    case qv::data::ftTimeStamp:
      return report::Value::DateTime(v.AsDateTime().ToIso().substr(0, 19));
    default:
      return report::Value::Text(v.AsString());
  }
}

// Field `i`'s value; one its field cannot read is refused naming the field, as the field's readers do.
report::Value LidoDaLinha(const qv::data::DataSet& cds, int i, const qv::data::Variant& v) {
  try {
    return ValorDaLinha(v, cds.Fields(i).DataType());
  } catch (const qv::data::VariantError& e) {
    throw qv::data::DataError("Campo '" + cds.Fields(i).FieldName() + "': " + e.what());
  }
}

std::shared_ptr<report::TableSource> LinhasComNomes(const qv::data::DataSet& cds, bool maiusculas) {
  std::vector<std::string> nomes;
  for (int i = 0; i < cds.FieldCount(); ++i)
    nomes.push_back(maiusculas ? qv::text::Maiusculas(cds.Fields(i).FieldName()) : cds.Fields(i).FieldName());
  auto fonte = std::make_shared<report::TableSource>(nomes);
  if (!cds.Active()) return fonte;
  const bool editando =
      cds.State() == qv::data::DataSetState::dsEdit || cds.State() == qv::data::DataSetState::dsInsert;
  if (!editando) {
    // The stored values read in place, as a grid reads its cells: no cursor walk, no copy of each
    // value on its way. A large report's rows are read in parts at once (the dataset is only read),
    // and taken in their order: the first page waits on them all.
    const int total = cds.RecordCount();
    const auto le = [&cds, &nomes](int de, int ate) {
      std::vector<std::vector<report::Value>> linhas;
      linhas.reserve(static_cast<std::size_t>(ate - de));
      for (int r = de; r < ate; ++r) {
        std::vector<report::Value> linha;
        linha.reserve(nomes.size());
        for (int i = 0; i < cds.FieldCount(); ++i) linha.push_back(LidoDaLinha(cds, i, cds.ValorNaLinha(r, i)));
        linhas.push_back(std::move(linha));
      }
      return linhas;
    };
    constexpr int kPorParte = 25000;
    const int nucleos = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    const int partes = std::clamp(total / kPorParte, 1, nucleos);
    std::vector<std::future<std::vector<std::vector<report::Value>>>> lidas;
    for (int k = 1; k < partes; ++k)
      lidas.push_back(std::async(std::launch::async, le, static_cast<int>(static_cast<long long>(total) * k / partes),
                                 static_cast<int>(static_cast<long long>(total) * (k + 1) / partes)));
    // The first part here; a part's failure (a value its field cannot read) is the first in the rows'
    // order, as one pass would meet it.
    auto primeira = le(0, total / partes);
    for (auto& linha : primeira) fonte->Add(std::move(linha));
    for (auto& parte : lidas)
      for (auto& linha : parte.get()) fonte->Add(std::move(linha));
    return fonte;
  }
  // A pending edit is posted by the walk, and its row read as posted.
  auto& ds = const_cast<qv::data::DataSet&>(cds);  // the cursor walks and comes back
  const int volta = ds.RecNo();
  ds.DisableControls();
  for (ds.First(); !ds.Eof(); ds.Next()) {
    std::vector<report::Value> linha;
    for (int i = 0; i < ds.FieldCount(); ++i) {
      linha.push_back(LidoDaLinha(ds, i, ds.Fields(i).Value()));
    }
    fonte->Add(std::move(linha));
  }
  if (volta > 0) ds.SetRecNo(volta);
  ds.EnableControls();
  return fonte;
}

}  // namespace

std::shared_ptr<report::TableSource> LinhasDe(const qv::data::DataSet& cds) { return LinhasComNomes(cds, false); }

std::shared_ptr<report::TableSource> LinhasEmMaiusculas(const qv::data::DataSet& cds) {
  return LinhasComNomes(cds, true);
}

std::shared_ptr<report::TableSource> LinhaEmpresa() {
  auto* dao = qv::core::TDAOConexao::Instancia();
  if (!dao) return std::make_shared<report::TableSource>(std::vector<std::string>{});
  return LinhasDe(dao->cdsEmpresa);
}

}  // namespace qv::reports
