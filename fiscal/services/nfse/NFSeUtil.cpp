/*
 * Builds the engines' paths from the install root, creating nothing on disk, and converts between
 * a note's stored status and the engine's RPS status.
 */
#include "fiscal/services/nfse/NFSeUtil.h"

#include "fiscal/services/nfse/NFSe.h"
#include "platform/os/InstallRoot.h"

namespace qv::servicos {

namespace fs = std::filesystem;

PastasNFSe PastasNFSe::DaInstalacao() {
  using qv::os::InstallRoot;
  const fs::path nfse = InstallRoot::DFe() / "NFSe";
  PastasNFSe p;
  p.arqIni = nfse / "ArqINI";
  p.arquivos = nfse / "Arquivos";
  p.xml = nfse / "XML";
  p.log = nfse / "XML" / "Log";
  p.pdf = nfse / "PDF";
  p.logoPrefeitura = InstallRoot::Imagens() / "LogoPrefeitura.png";
  p.logo = InstallRoot::Imagens() / "Logo.png";
  return p;
}

fs::path PastasNFSe::Schemas(std::string_view provedor) const {
  // Joining an empty name is what leaves the trailing separator.
  return (qv::os::InstallRoot::DFe() / "Schemas" / "NFSe" / provedor) / "";
}

fs::path PastasNFSe::PastaPDF(std::string_view caminhoPDF) const {
  std::error_code erro;
  // With the error_code overload, a missing or unreachable folder yields false instead of
  // throwing, so the default is returned.
  if (!caminhoPDF.empty() && fs::is_directory(fs::path(caminhoPDF), erro)) return fs::path(caminhoPDF);
  return pdf;
}

nfse::classic::TnfseStatusRPS TNFSeUtil::StatusRps(int situacao) {
  return situacao == kNFSeCancelada ? nfse::classic::srCancelado : nfse::classic::srNormal;
}

int TNFSeUtil::SituacaoDaConsulta(nfse::classic::TnfseStatusRPS status) {
  // Depends on the enumeration's order: srNormal, 0, gives 2 and srCancelado, 1, gives 3.
  return kNFSeAutorizada + static_cast<int>(status);
}

}  // namespace qv::servicos
