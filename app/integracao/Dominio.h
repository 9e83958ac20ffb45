#pragma once
// TDominio: the client of the accounting integration on the maker's web API. It asks for the
// company's integration key, hands over one fiscal document at a time and marks one as
// synchronised. One instance serves one call; callers make one per call.

#include <string>
#include <string_view>

namespace qv::core {
class TAuthorization;
}

namespace qv::app {

// The module codes the document senders use.
inline constexpr int kModuloNFe = 1;
inline constexpr int kModuloNFCe = 2;
inline constexpr int kModuloNFSe = 3;
inline constexpr int kModuloCTe = 5;

// Shown where a document list is handed over while the accountant does not use the integration.
inline constexpr const char* kDominioNaoConfigurado =
    "Configuração de integração com domínio não preenchida, siga até o caminho (Utilitários > Empresa > Aba de "
    "Contabilidade), marque a opção \"Utiliza sistema Domínio\" e preencha a chave de identificação com o "
    "Domínio. ";

class TDominio {
 public:
  // `sessao` supplies the bearer token and the web API's address; the program-wide one by default.
  TDominio();
  explicit TDominio(qv::core::TAuthorization& sessao);

  // True for 200 or 201. Otherwise false, with `erro` set for 404, 406 and 500 and left as it was
  // for any other status.
  bool CriaChaveIntegracao(std::string& erro);
  // The document travels as {"module", "document", "xml"}; true for 200 or 201.
  bool EnviaDocumento(int modulo, long long documento, const std::string& xml);
  bool ConsultaStatusDominio(const std::string& id);

  // The logged company's accountant uses the integration ("Utiliza sistema Domínio"); no accountant,
  // or one that cannot be read, is no hand-off.
  static bool UsaDominio();
  // A stored XML as the server hands it out Base64-encoded, in lines, made the one line the web API
  // takes: its pieces, split at line breaks and blanks, joined by commas.
  static std::string JuntaLinhas(std::string_view base64);

  // The answer of the last call (0 when none came).
  long UltimoStatus() const { return status_; }

 private:
  long Executa(const std::string& metodo, const std::string& caminho, const std::string& corpo);

  qv::core::TAuthorization& sessao_;
  long status_ = 0;
};

}  // namespace qv::app
