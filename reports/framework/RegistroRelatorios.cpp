// The declarative reports by their class name, each opened as its own window (or the declarative report
// window); this opens the window, so it stands above it and the definitions.
#include "reports/framework/RelatorioDeclarativo.h"

#include <map>

#include "core/gui/RegistroJanelas.h"
#include "reports/framework/Form_Rel_Declarativo.h"

namespace qv::reports {

namespace {

std::map<std::string, ReportDef, std::less<>>& Definicoes() {
  static std::map<std::string, ReportDef, std::less<>> d;
  return d;
}

}  // namespace

void TRegistroRelatorios::Registra(ReportDef def) {
  auto& mapa = Definicoes();
  const std::string cls = def.cls;
  auto [it, novo] = mapa.insert_or_assign(cls, std::move(def));
  const ReportDef* p = &it->second;
  if (p->disponivel)
    qv::core::gui::TRegistroJanelas::Registra(
        cls,
        [p](QWidget* dono) -> QWidget* {
          if (p->janela) return p->janela(*p, dono);
          return new TForm_Rel_Declarativo(*p, dono);
        },
        false);
  else
    qv::core::gui::TRegistroJanelas::Remove(cls);
}

const ReportDef* TRegistroRelatorios::Busca(std::string_view cls) {
  auto& mapa = Definicoes();
  auto it = mapa.find(cls);
  return it == mapa.end() ? nullptr : &it->second;
}

std::vector<const ReportDef*> TRegistroRelatorios::Todos() {
  std::vector<const ReportDef*> r;
  for (const auto& [_, d] : Definicoes()) r.push_back(&d);
  return r;
}

}  // namespace qv::reports
