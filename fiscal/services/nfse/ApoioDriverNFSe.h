#pragma once
// What the two service-invoice drivers share and neither engine knows: the logged company's fields,
// the message boxes, the register's rows they read, and the mail of an authorised note (the address
// the user confirms, the body in the standard layout, the company's account).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/Currency.h"

namespace qv::core {
class TClasseBase;
}
namespace qv::data {
class Variant;
}

namespace qv::servicos {

class TNFSe;

namespace apoio {

inline constexpr const char* kLoteEmProcessamento =
    "Lote em processamento. Aguarde alguns segundos e consulte a nota.";

std::string CampoEmpresa(std::string_view campo);
// The company's IBGE code; 0 when it is not a number.
int CodigoMunicipioEmpresa();
void Informa(const std::string& texto);
void Erro(const std::string& texto);
std::string Txt(const qv::core::TClasseBase& o, const char* campo);
double Num(const qv::core::TClasseBase& o, const char* campo);
std::int64_t Int(const qv::core::TClasseBase& o, const char* campo);
// An amount as the engines carry it.
qv::data::Currency Din(double v);
// A record's date as the engines' day count; 0 for none.
double DataDe(const qv::data::Variant& v);
// The row of `classe` whose `campo` holds `valor`; nothing when there is none.
std::unique_ptr<qv::core::TClasseBase> Le(const char* classe, const char* campo, std::int64_t valor);

// A person of the register as a note names it: the CPF of a natural person, the CNPJ and the
// registrations of a legal one.
struct DocumentoPessoa {
  std::string cpfCnpj, inscricaoEstadual, inscricaoMunicipal;
};
DocumentoPessoa Documento(std::int64_t pessoa);

// The lines the user reads after an issue or a query: the note's number and verification code, and
// the file's name where the engine wrote one (a caption with nothing after it says nothing).
std::string RetornoNota(const std::string& arquivo, const std::string& numero, const std::string& codigo);

// A record that substitutes another note (TIPONFSE 1).
bool Substituta(const TNFSe& nota);
// A send that went out and whose outcome was not read: status 1 with its batch and protocol, so
// that the note is queried before it is ever sent again.
void RegistraLoteEmProcessamento(TNFSe& nota, int lote, const std::string& protocolo);

// The reason of a cancellation or substitution (code and text; nothing when the user gave up): the
// reason window unless a test set it.
using PedeMotivo = std::function<std::optional<std::pair<int, std::string>>()>;
void SetPedeMotivo(PedeMotivo f);
std::optional<std::pair<int, std::string>> Motivo();

// The address the user confirms in "Enviar Email" (the taker's proposed); nothing when the user
// gave up. One line only: a line break would let the typed text add headers of its own.
std::optional<std::string> DestinoEmail(const TNFSe& nota);
// The same question with the address it proposes.
std::optional<std::string> PedeEmail(const std::string& proposto);
// The body in the standard layout: the note's number and issue date under the maker's note, and the
// attachment notes.
std::vector<std::string> MensagemEmail(const std::string& numero, const std::string& emissao);
// The same for several notes (number and issue date of each), without the PDF note.
std::vector<std::string> MensagemEmail(const std::vector<std::pair<std::string, std::string>>& notas, bool comPDF);
// The issue date of a record as the mail shows it.
std::string EmissaoEmail(const TNFSe& nota);
// The authorised note mailed through the company's account with its files; the outcome told.
void EnviaEmailNota(const TNFSe& nota, const std::string& endereco, const std::vector<std::string>& arquivos);

}  // namespace apoio
}  // namespace qv::servicos
