#pragma once
// TRelatorio: a report laid out on the client as a dialog hands it to the hub: its definition,
// a picture of its rows and of the company row (LinhasDe), so what the hub shows, exports and
// prints stays as it was generated whatever the dialog does next. It is laid out once, on first
// use, and a page at a time.
#include "platform/report/DataReport.h"

#include <memory>
#include <string>
#include <vector>

namespace qv::data {
class DataSet;
}

namespace report {
class ReportStream;
}

namespace qv::reports {

struct TRelatorio {
  report::DataReport def;
  std::shared_ptr<const report::IRowSource> linhas;
  std::shared_ptr<const report::IRowSource> empresa;
  // The rows the definition's sub-reports point at, kept as long as the report.
  std::vector<std::shared_ptr<const report::IRowSource>> fontes;

  // Laid out whole in one Report, every band held: for callers that read its bands. It is the
  // stream's layout made again, page for page the same; the stream is laid out to its end too.
  const report::Report& Montado() const;
  // The one layout of the report, a page at a time, keeping no page's bands: the preview shows it
  // as it comes, and exports and printing take the same pages from it.
  std::shared_ptr<report::ReportStream> Fluxo() const;
  bool Vazio() const { return !linhas || linhas->Count() == 0; }

 private:
  mutable std::shared_ptr<report::ReportStream> fluxo_;
  mutable std::shared_ptr<const report::Report> montado_;
};

// The dataset's visible rows in its order, values typed by their fields: a picture of them read where
// the dataset keeps them (none copied), unchanged whatever the dataset does next.
std::shared_ptr<const report::IRowSource> LinhasDe(const qv::data::DataSet& cds);
// The same with the field names in capitals: an answer names the columns in its own case, the
// printouts bind them in capitals.
std::shared_ptr<const report::IRowSource> LinhasEmMaiusculas(const qv::data::DataSet& cds);
// The rows the dataset holds so far of an answer still being read, as LinhasDe pictures them: a
// layout over them makes only the pages these rows decide.
std::shared_ptr<const report::IRowSource> LinhasAteAgora(const qv::data::DataSet& cds);
// The logged company's row ("DBEmpresa"); an empty source when no one is logged.
std::shared_ptr<const report::IRowSource> LinhaEmpresa();

}  // namespace qv::reports
