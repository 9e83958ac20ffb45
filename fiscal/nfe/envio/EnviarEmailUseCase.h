#pragma once
// TEnviarEmailUseCase: mails authorised NF-e to their recipients in one step, one message per
// recipient listing its notes and carrying their XML files. Notes that are not authorised, have no
// stored XML, belong to another company or whose recipient has no valid address are skipped.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qv::nfe {

class TNFe;
class TNFeUtils;

struct TNFeEmail {
  std::int64_t destinatario = 0;
  std::string email;
  std::string xml;
};

class TEnviarEmailUseCase {
 public:
  static bool executar(const std::vector<TNFe*>& pLista);
  static bool executar(const std::vector<std::int64_t>& pCodigos);

  // The statement over the physical tables: only integer codes reach it.
  static std::string MontaSQL(const std::vector<std::int64_t>& pCodigos);
  static std::vector<std::unique_ptr<TNFeEmail>> CarregaEmails(const std::vector<std::int64_t>& pCodigos);
  // Each recipient's rows with an XML, in row order; the map refers to the rows it is given.
  static std::map<std::int64_t, std::vector<const TNFeEmail*>> ValidaNFe(
      const std::vector<std::unique_ptr<TNFeEmail>>& pLinhas);
  static void EnviaEmailDestinatario(const std::vector<const TNFeEmail*>& pGrupo, TNFeUtils& pUtils);
};

}  // namespace qv::nfe
