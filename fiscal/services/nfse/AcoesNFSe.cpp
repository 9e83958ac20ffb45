#include "fiscal/services/nfse/AcoesNFSe.h"

#include "fiscal/services/nfse/ApoioDriverNFSe.h"
#include "fiscal/services/nfse/NFSeUtil.h"
#include "fiscal/services/nfse/NFSeXUtil.h"

#include <algorithm>
#include <iterator>

namespace qv::servicos {

namespace {

// The program's driver over each engine. Which engine serves a municipality is the municipalities' table's
// to say (MotorDoMunicipio); this is the one place that turns the answer into a driver.
struct DriverDoMotor {
  MotorNFSe motor;
  std::unique_ptr<TDriverNFSe> (*cria)(int municipio);
};

constexpr DriverDoMotor kDrivers[] = {
    {MotorNFSe::Classico, [](int) -> std::unique_ptr<TDriverNFSe> { return std::make_unique<TNFSeUtil>(); }},
    {MotorNFSe::Provedor,
     [](int municipio) -> std::unique_ptr<TDriverNFSe> { return std::make_unique<TNFSeXUtil>(municipio); }},
};

}  // namespace

std::unique_ptr<TDriverNFSe> CriaDriverNFSe() {
  const int municipio = apoio::CodigoMunicipioEmpresa();
  const MotorNFSe motor = MotorDoMunicipio(municipio);
  const auto d =
      std::find_if(std::begin(kDrivers), std::end(kDrivers), [motor](const auto& l) { return l.motor == motor; });
  return d->cria(municipio);
}

}  // namespace qv::servicos
