#pragma once
// What the drivers of the fiscal-document engines (NF-e, CT-e, CT-e OS) do alike when they talk
// to the user about a document they send.

#include <functional>
#include <string>
#include <vector>

namespace qv::seguros {
enum class TDocumento;
}

namespace qv::nfe::driver {

// The offers after an authorised send, from the configuration's "Envio Simplificado" text (a
// bracketed list such as "[0,1]" of the chosen items: 0 print, 1 e-mail; its first character never
// counts).
struct OpcoesEnvio {
  bool imprime = false;
  bool enviaEmail = false;
};
OpcoesEnvio OpcoesEnvioSimplificado(const std::string& configuracaoEnvio);

// The wait text shown while a driver talks to the authority, closed when it goes (or earlier).
struct Espera {
  explicit Espera(const std::string& texto);
  ~Espera();
  Espera(const Espera&) = delete;
  Espera& operator=(const Espera&) = delete;
  void Fecha();
};

// The lines of an answer shown to the user, each ended by a line break.
std::string Linhas(const std::vector<std::string>& linhas);
// An answer's date and time as the messages show it (empty for none).
std::string TextoDataHora(double dataHora);

// The certificate check with its expiry write-back is qv::nfe::VerificaValidadeCertificado
// (ConfiguraMotor.h), which every driver calls with its engine's certificate.

// Asks for the justification of an event under `titulo` until the user gives one of at least 15
// characters once trimmed (the layout's minimum, counted in characters), warning with `aviso`
// after each shorter one; false when the user leaves the box. The wait text is closed while the
// box is up.
bool PedeJustificativa(const std::string& titulo, const std::string& aviso, std::string& justificativa);

// A cancelled document whose insurance registration the insurer is told to cancel.
struct DocumentoAverbado {
  qv::seguros::TDocumento tipo{};
  std::string chave;        // the access key
  std::string xmlEvento;    // the stored cancellation event
  std::string numero;       // the document's number
  std::string cnpjEmpresa;  // digits only
  // Exports the event file and gives its path (Porto Seguro and FairFax read the file).
  std::function<std::string()> exportaEvento;
};

// Tells the insurer of the company's MDF-e section that the document was cancelled; the text for
// the user's message (the insurer's answer, or why it failed), empty when the company has no
// insurer. A failure never stops the cancellation, which the authority already registered.
std::string CancelaAverbacao(const DocumentoAverbado& documento);

// Hands a stored document to the accounting integration under `modulo` (1 NF-e, 5 CT-e, ...):
// its XML as the server gives it in Base64, in lines, goes as TDominio::JuntaLinhas makes it.
// Whether the company's accountant takes it is TDominio::UsaDominio, asked by the caller. A
// hand-off that fails is logged, never raised (the document stays recorded); false when it did not go.
bool EnviaContabilidade(int modulo, long long codigo, const std::string& xmlBase64EmLinhas);

}  // namespace qv::nfe::driver
