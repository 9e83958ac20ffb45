#pragma once
// The set-up the NF-e driver and the NFC-e back office share: the engine and its printout from the
// logged company's configuration, the certificate's expiry warning, and the mail body of stored
// documents.

#include <chrono>
#include <exception>
#include <string>
#include <vector>

namespace dfe {
class TArquivosConf;
class TDFeSSL;
class TWebServicesConf;
}
namespace nfe {
class TMotorNFe;
}
namespace printouts {
class TDFeDANFeReport;
class TDFeReport;
}
namespace qv::app {
class TEmpresaConfiguracao;
}
namespace qv::data {
class Date;
}

namespace qv::nfe {

enum class TModeloMotor { NFe, NFCe };

// Certificate, emission form, the document's folders under DFe/NFe or DFe/NFCe, the state's web
// services in the document section's environment with its TLS and proxy; and the printout's system
// line, its PDF folder (the section's when that folder exists, else DFe/NFe/PDF), logo and kind.
void ConfiguraMotor(::nfe::TMotorNFe& motor, printouts::TDFeDANFeReport& danfe,
                    const qv::app::TEmpresaConfiguracao& cfg, TModeloMotor modelo, bool contingencia);

// Any engine's web services (NF-e, CT-e...): the environment (1 production), the state, no waits
// before the receipt, 5 attempts, the certificate section's TLS kind, 30 s and the proxy section.
void ConfiguraServicos(dfe::TWebServicesConf& ws, const qv::app::TEmpresaConfiguracao& cfg, int ambiente,
                       const std::string& uf);

// The service addresses this installation names for an engine (the file `arquivo` under Conf, for
// a local authority say), with the issuer of that authority's certificate when Conf brings it.
void ServicosDaInstalacao(dfe::TArquivosConf& arq, const std::string& arquivo);

// Any fiscal printout: the system line, the PDF folder (`caminhoPDF` when that folder exists, else
// `padrao`), the logo of the installation, no expanded logo, preview on.
void ConfiguraImpressao(printouts::TDFeReport& d, const std::string& sistema, const std::string& caminhoPDF,
                        const std::string& padrao);

// Loads the certificate the engine selected (any fiscal-document engine's: NF-e, NFC-e, CT-e...),
// keeps its expiry in the configuration and shows "Certificado válido até dd/mm/yyyy" when it ends
// after `agora` but within 720 hours, once a day for each certificate however many drivers are made.
// Never stops the caller: one that cannot be read is logged.
void VerificaValidadeCertificado(dfe::TDFeSSL& ssl,
                                 std::chrono::system_clock::time_point agora = std::chrono::system_clock::now());
// The warning's rule alone.
bool AvisaValidade(std::chrono::system_clock::time_point vencimento, std::chrono::system_clock::time_point agora);

// The text a fiscal-document engine's error shows the user: the engine's own words, except where they
// name its settings (no certificate reached it, or its password did not open it), which say in
// Portuguese what is wrong and where the company's certificate is chosen.
std::string TextoErroMotor(const std::exception& e);

// The authority's service status, asked once for a batch of documents: a good answer for a service
// ("CT-e|SP|2|1": document, state, environment, emission form) holds for the rest of the user's
// action; a bad answer, or a send that failed on the way, has it asked again before the next document.
bool StatusServicoBomNestaAcao(const std::string& servico);
void AnotaStatusServico(const std::string& servico, bool bom);

// Writes the certificate's expiry into the company configuration when it moved.
void AtualizaValidadeCertificado(const qv::data::Date& validade);

// The mail body of stored documents in the standard layout: `sigla` "NF-e" or "NFC-e" names them in
// the lines, `nome` ("Nota Fiscal Eletrônica", ...) in the attachment notes; the PDF note when one is
// attached.
std::vector<std::string> LayoutEmailDocumentos(const std::vector<std::string>& detalhes, bool possuiPDF,
                                               const std::string& sigla, const std::string& nome);
// The link to the maker's site, styled as the mail bodies show it.
std::string LinkFabricanteEmail();
// The three detail lines of one document.
std::vector<std::string> DetalheEmailDocumento(const std::string& sigla, long long numero, const std::string& emissao,
                                               const std::string& chave);

}  // namespace qv::nfe
