#pragma once
// TNFCeUtils: the back office's driver of the NF-e engine over the NFC-e the point-of-sale program
// stored. One is made for one print or mail and freed afterwards; it is set up from the logged
// company's configuration at creation, the NFC-e section's environment, folders and printout kind,
// and warns when the certificate ends within 720 hours.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nfe {
class TMotorNFe;
}
namespace printouts {
class TNFeDANFCePdf;
class TNFeDANFEAdapter;
}  // namespace printouts

namespace qv::core {
class TClasseBase;
}

namespace qv::servicos {

class TNFCeUtils {
 public:
  explicit TNFCeUtils(bool pVerificaCertificado);
  ~TNFCeUtils();
  TNFCeUtils(const TNFCeUtils&) = delete;
  TNFCeUtils& operator=(const TNFCeUtils&) = delete;

  ::nfe::TMotorNFe& NFCe() { return *FNfce; }
  printouts::TNFeDANFCePdf& Danfe() { return *FDanfe; }
  bool VerificaCertificado() const { return FVerificaCertificado; }

  // The DANFCe of the stored NFC-e, previewed first.
  void Imprime(std::int64_t pCodigo);
  // The stored XML ("<key>-nfce.xml") and the DANFCe PDF of one NFC-e record to the address the user
  // confirms (the recipient's by default); false when the user gave up.
  bool EnviaEmail(const qv::core::TClasseBase& pNfce);
  // The XML of several NFC-e in one message; false when the list is empty or the user gave up.
  bool EnviaEmailVariosXml(const std::vector<const qv::core::TClasseBase*>& pLista);

  static std::vector<std::string> GetMensagemEmail(const qv::core::TClasseBase& pNfce);
  static std::vector<std::string> GetMensagemEmail(const std::vector<const qv::core::TClasseBase*>& pLista);
  static std::vector<std::string> GetLayoutPadraoEmail(const std::vector<std::string>& pDetalhes, bool pPossuiPDF);

 private:
  // The stored XML of the NFC-e added to the engine's notes; false when there is none.
  bool Carrega(std::int64_t pCodigo);

  std::unique_ptr<::nfe::TMotorNFe> FNfce;
  std::unique_ptr<printouts::TNFeDANFCePdf> FDanfe;
  std::unique_ptr<printouts::TNFeDANFEAdapter> FDanfeAdapter;
  bool FVerificaCertificado = false;
};

}  // namespace qv::servicos
