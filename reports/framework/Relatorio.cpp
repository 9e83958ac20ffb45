#include "reports/framework/Relatorio.h"

#include "core/net/DAOConexao.h"
#include "platform/data/DataSet.h"
#include "platform/report/ReportStream.h"
#include "platform/text/Texto.h"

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
    const auto fluxo = Fluxo();
    montado_ = std::shared_ptr<const report::Report>(fluxo, &fluxo->Finish());
  }
  return *montado_;
}

namespace {

std::shared_ptr<report::TableSource> LinhasComNomes(const qv::data::DataSet& cds, bool maiusculas) {
  std::vector<std::string> nomes;
  for (int i = 0; i < cds.FieldCount(); ++i)
    nomes.push_back(maiusculas ? qv::text::Maiusculas(cds.Fields(i).FieldName()) : cds.Fields(i).FieldName());
  auto fonte = std::make_shared<report::TableSource>(nomes);
  if (!cds.Active()) return fonte;
  auto& ds = const_cast<qv::data::DataSet&>(cds);  // the cursor walks and comes back
  const int volta = ds.RecNo();
  ds.DisableControls();
  for (ds.First(); !ds.Eof(); ds.Next()) {
    std::vector<report::Value> linha;
    for (int i = 0; i < ds.FieldCount(); ++i) {
      const qv::data::Field& f = ds.Fields(i);
      if (f.IsNull()) {
        linha.emplace_back();
        continue;
      }
      switch (f.DataType()) {
        case qv::data::ftSmallint:
        case qv::data::ftInteger:
        case qv::data::ftWord:
        case qv::data::ftLargeint:
        case qv::data::ftFloat:
        case qv::data::ftCurrency:
          linha.push_back(report::Value::Number(f.AsFloat()));
          break;
        case qv::data::ftDate:
          linha.push_back(report::Value::Date(f.AsDate().ToIso()));
          break;
        case qv::data::ftDateTime:
        case qv::data::ftTimeStamp:
          linha.push_back(report::Value::DateTime(f.AsDateTime().ToIso().substr(0, 19)));
          break;
        default:
          linha.push_back(report::Value::Text(f.AsString()));
      }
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
