#include "fiscal/services/nfse/AcoesNFSe.h"

#include "fiscal/services/nfse/ApoioDriverNFSe.h"
#include "fiscal/services/nfse/NFSeUtil.h"
#include "fiscal/services/nfse/NFSeXUtil.h"

namespace qv::servicos {

TDriverNFSe::~TDriverNFSe() = default;

std::unique_ptr<TDriverNFSe> CriaDriverNFSe() {
  const int municipio = apoio::CodigoMunicipioEmpresa();
  if (MotorDoMunicipio(municipio) == MotorNFSe::Provedor) return std::make_unique<TNFSeXUtil>(municipio);
  return std::make_unique<TNFSeUtil>();
}

}  // namespace qv::servicos
