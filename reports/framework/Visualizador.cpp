#include "reports/framework/Visualizador.h"

namespace qv::reports {

namespace visualizador_hub {
IHubRelatorio* gHub = nullptr;
}

IHubRelatorio* HubRelatorio() { return visualizador_hub::gHub; }
void SetHubRelatorio(IHubRelatorio* hub) { visualizador_hub::gHub = hub; }

}  // namespace qv::reports
