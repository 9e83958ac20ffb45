#pragma once
// Layout pieces the transport and service document reports share: the bold caption font, an
// aggregate cell and the summary band opened by a rule.
#include "platform/report/DataReport.h"

#include <string>

namespace qv::reports::documentos_transporte {

inline const report::Font& Negrito() {
  static const report::Font f{"Segoe UI", 8, true, false};
  return f;
}

inline report::Element& Agrega(report::Band& b, const std::string& nome, double x, double w, const std::string& campo,
                               report::Element::Aggregate a, report::Element::Scope escopo,
                               const std::string& formato, double y = 2) {
  report::Element& e = b.Label(nome, x, y, w, 14, "", Negrito(), report::Align::Right);
  e.field = campo;
  e.aggregate = a;
  e.scope = escopo;
  e.format = formato;
  return e;
}

inline report::Band Resumo(const report::DataReport& r) {
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  s.height = report::MmToPx(6);
  s.Line(0, 1, r.frame.ContentWidth(), 1);
  return s;
}

}  // namespace qv::reports::documentos_transporte
