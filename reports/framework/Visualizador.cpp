/*
 * Holds the process-wide hub pointer, null until SetHubRelatorio is called and not owned here, so
 * callers must check it.
 */
#include "reports/framework/Visualizador.h"

#include <QWidget>

namespace qv::reports {

namespace visualizador_hub {
IHubRelatorio* gHub = nullptr;
}

IHubRelatorio* HubRelatorio() { return visualizador_hub::gHub; }
void SetHubRelatorio(IHubRelatorio* hub) { visualizador_hub::gHub = hub; }

void IHubRelatorio::PrintReport(const std::string&, QWidget* pVisualizador) { delete pVisualizador; }

}  // namespace qv::reports
