#pragma once
// The factory that gives each NF-e component its web services.

namespace nfe {

// Installs the factory through which every TMotorNFe builds its web-service set. The component's
// web-service operations call it themselves; code that reaches TMotorNFe::WebServices() first
// calls it once at start-up.
void RegistrarWebServicesNFe();

}  // namespace nfe
