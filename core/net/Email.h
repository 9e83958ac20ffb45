#pragma once
// The program's two mailers over SMTP with TLS: TEmail (the system account, for messages of the
// program itself) and TEmailDocumentos (the company's own account, for documents with attachments),
// and the standard HTML layout both use.

#include <functional>
#include <string>
#include <vector>

#include "platform/http/Smtp.h"

namespace qv::core {

// The company's mail account, from its configuration.
struct TContaEmail {
  qv::platform::SmtpSettings smtp;
  std::string remetente;  // the sender's address
};
using ProvedorContaEmailEmpresa = std::function<TContaEmail()>;
// The session layer sets it at start.
void SetContaEmailEmpresa(ProvedorContaEmailEmpresa p);
// The company's account for mail components that send on their own; false when none is set.
bool ContaEmailEmpresa(TContaEmail& conta);

// The lines of the standard HTML page: a 650-pixel table headed by the title, a box titled with the
// logged company's trade name holding the detail lines, the footer lines, the company block, and a
// closing line with the maker, the product, the date and the year. Title and company data are
// escaped; detail and footer lines are HTML as the caller wrote them.
std::vector<std::string> LayoutPadraoEmail(const std::string& titulo, const std::vector<std::string>& detalhes,
                                           const std::vector<std::string>& rodape);
std::string EscapaHtml(const std::string& texto);

class TEmail {
 public:
  std::string email;             // recipient
  std::string Subject = "Quorvane";
  std::vector<std::string> msg;  // HTML body lines

  static std::vector<std::string> GetLayoutPadraoEmail(const std::string& titulo,
                                                       const std::vector<std::string>& detalhes,
                                                       const std::vector<std::string>& rodape) {
    return LayoutPadraoEmail(titulo, detalhes, rodape);
  }
  // True when sent, false when the server refused it; a server that cannot be reached raises.
  bool EnviaEmail();
};

class TEmailDocumentos {
 public:
  std::string email;                 // recipients, separated by "," or ";"
  std::string Subject;
  std::vector<std::string> arquivos;  // attachment paths; missing files are skipped
  std::vector<std::string> msg;       // HTML body lines

  static std::vector<std::string> GetLayoutPadraoEmail(const std::string& titulo,
                                                       const std::vector<std::string>& detalhes,
                                                       const std::vector<std::string>& rodape) {
    return LayoutPadraoEmail(titulo, detalhes, rodape);
  }
  // False on any error.
  bool EnviaEmail();
};

}  // namespace qv::core
