#pragma once
// The gate every NFS-e request passes where it reaches its provider's stand-in: the message, as the service
// reads it (secrets and all), judged by the schemas its provider publishes (the folder of that provider's
// shipped schemas). The elements of the message that a schema of the folder declares as global, the
// outermost ones, are each validated as a document of their own, against every schema that declares them
// (one taking it is enough: a provider ships a schema per version). A request with no such element is one of
// those the provider publishes no schema for, named in a table of each provider's requests without schema
// (by root, and where a request shares the root of a described one, by the element that tells it apart);
// any other is refused as a request the provider's schemas do not describe. Each verdict is kept for the
// process, so that a test program can give the account and fail on any refusal.

#include <string>
#include <vector>

namespace qvfakes::esquemas {

struct Veredito {
  std::string provedor;
  std::string raiz;       // the message's root: its local name
  std::string descrito;   // the elements validated, "envioLote" or "Reg20Item x2"; empty without schema
  std::string semEsquema; // the provider's request without schema it is ("consulta por RPS"), when it is one
  std::string erro;       // why it is refused; empty when valid or of a request without schema
  bool esperado = false;  // refused while a test said it sends a request outside the schemas (RecusaEsperada)
};

// While one lives, the requests refused are the ones the test means to send outside its provider's schemas
// (to see the service refuse them): they are told apart in the account and fail nothing.
class RecusaEsperada {
 public:
  RecusaEsperada();
  ~RecusaEsperada();
  RecusaEsperada(const RecusaEsperada&) = delete;
  RecusaEsperada& operator=(const RecusaEsperada&) = delete;
};

// The verdict on `mensagem` received for `provedor`, whose shipped schemas are below `pasta`, in the SOAP
// envelope `envelope` (empty for a request of none); kept.
Veredito Confere(const std::string& provedor, const std::string& pasta, const std::string& mensagem,
                 const std::string& envelope);

// Every verdict given in this process, in order.
std::vector<Veredito> Vereditos();

// The providers' requests without schema, each "<provider>: <request> (<root>[/<marker>])", for the account.
std::vector<std::string> PedidosSemEsquema();

}  // namespace qvfakes::esquemas
