#pragma once
// TCFeUtils: the back office's holder of a stored CF-e for printing its receipt and mailing it. No
// command ever reaches a SAT device: the SAT component only holds the CF-e, the receipt printout
// and the mail component, which sends through the company's mail account. One is made for one print
// or mail, so an e-mail's PDF filter never reaches a later print.

#include <memory>
#include <string>
#include <vector>

namespace sat {
class TMotorSAT;
}
namespace printouts {
class TSATExtratoPdf;
}
namespace dfe {
class TRIDoVizaSmtp;
}
namespace qv::core {
class TClasseBase;
}

namespace qv::servicos {

class TCFeUtils {
 public:
  TCFeUtils();
  ~TCFeUtils();
  TCFeUtils(const TCFeUtils&) = delete;
  TCFeUtils& operator=(const TCFeUtils&) = delete;

  sat::TMotorSAT& MotorSAT() { return *FSat; }
  printouts::TSATExtratoPdf& Extrato() { return *FExtrato; }

  // The full receipt of the stored CF-e, previewed first.
  void Imprime(const std::string& pCodigo);
  // The CF-e's XML ("AD" + key + ".xml") and its receipt as PDF to the address the user confirms;
  // false when the user gave up.
  bool EnviaEmail(const qv::core::TClasseBase& pCfe);
  // The XML files of several CF-e, each also filed under DFe/CFe/XML/<yyyy-mm of sending>/Autorizados/.
  bool EnviaEmailVariosXml(const std::vector<const qv::core::TClasseBase*>& pLista);

  static std::vector<std::string> GetMensagemEmail(const qv::core::TClasseBase& pCfe);
  static std::vector<std::string> GetMensagemEmail(const std::vector<const qv::core::TClasseBase*>& pLista);
  static std::vector<std::string> GetLayoutPadraoEmail(const std::vector<std::string>& pDetalhes, bool pPossuiPDF);

 private:
  void Carrega(const std::string& pCodigo);

  std::unique_ptr<sat::TMotorSAT> FSat;
  std::unique_ptr<printouts::TSATExtratoPdf> FExtrato;
  std::unique_ptr<dfe::TRIDoVizaSmtp> FMail;
};

}  // namespace qv::servicos
