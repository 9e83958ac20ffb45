#pragma once
// TSeguro: the cargo-insurance endorsement client base, and the factory of the four insurers'
// clients by the configured `codigoseguradora` (1 Porto Seguro, 2 ATM, 3 FairFax, 4 Senig). A
// client lives for one operation: created, filled, one call, `retorno`/`protocolo` read, freed.
// Every exchange writes the insurer's answer under the install root's Seguros folder before it is
// judged, with tokens and passwords masked; transport failures (no connection, time-out, TLS)
// raise an error naming the insurer.

#include <memory>
#include <string>
#include <string_view>

#include "platform/http/HttpClient.h"

namespace qv::seguros {

enum class TDocumento { tdMDfe = 0, tdNFe = 1, tdCte = 2 };

// Where the clients talk to; read from the [Seguros] settings unless a test gives its own.
struct EnderecosSeguros {
  std::string atm;                    // REST root, ending in "/rest"
  std::string fairfax;                // production
  std::string fairfaxHomologacao;
  std::string porto;
  std::string senig;                  // SOAP endpoint
  std::string cnpjEmpresaTeste;       // the installation's test company (FairFax homologation)
  long tempoLimite = 60000;
  std::string caFile;                 // extra trust anchor (tests); the system store otherwise

  static EnderecosSeguros DaConfiguracao();
};

class TSeguro {
 public:
  explicit TSeguro(EnderecosSeguros enderecos);
  virtual ~TSeguro();
  TSeguro(const TSeguro&) = delete;
  TSeguro& operator=(const TSeguro&) = delete;

  virtual bool Logar() { return true; }
  virtual bool Enviar() { return true; }
  virtual bool Consultar() { return true; }
  virtual bool Cancelar() { return true; }

  std::string usuario;
  std::string senha;
  std::string filename;
  std::string protocolo;
  std::string chave;
  std::string retorno;

  // The last answer of the service.
  const qv::platform::HttpResponse& RESTResponse() const { return resposta_; }

 protected:
  // POSTs (or sends `metodo`) and keeps the answer; a transport failure raises, naming `seguradora`.
  const qv::platform::HttpResponse& Executa(std::string_view seguradora, const std::string& url, std::string corpo,
                                            qv::platform::HttpHeaders cabecalhos, const char* metodo = "POST");
  // Writes `texto` to Seguros/<pasta>/<inicio><chave?><stamp><extensao> and answers the path; empty
  // (and a line in the program's log) when it could not be written.
  static std::string GravaLog(std::string_view pasta, std::string_view inicio, std::string_view texto,
                              std::string_view extensao);
  const EnderecosSeguros enderecos_;

 private:
  qv::platform::HttpResponse resposta_;
};

// The client of an insurer code (1 to 4); null for any other code.
std::unique_ptr<TSeguro> CriaSeguro(int codigoseguradora, EnderecosSeguros enderecos = EnderecosSeguros::DaConfiguracao());

// "HTTP 422 Unprocessable Entity": the status line's text of an answer.
std::string TextoStatus(long status);
// "_dd_mm_yyyy_hh_nn_ss" of now: the stamp of the exchange logs.
std::string CarimboLog();
// The JSON text with the values of members that carry secrets (bearer, token, password, session)
// replaced by "***", at any depth; a text that is no JSON object or array comes back unchanged.
std::string MascaraSegredos(std::string_view texto);

}  // namespace qv::seguros
