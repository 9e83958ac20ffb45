#pragma once
// DfeWebService: one call to an authority's web service, the same for every kind of document on
// the engine's SOAP template. A kind gives its DfeKind (SOAP header and body elements, the header
// rule by layout version, the processed envelope, the processed status codes) and a service
// table, one row per call: the component's status while the call runs, the call's layout, the
// stems of its saved request and answer files and the result elements its answers come in. The
// reading of the answer, the protocol attached to a document of the container, the saving of that
// document and the failure that keeps its cause are one code for every kind.

#include "engines/core/comp/DFeWebService.h"

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dfe {

struct DfeKind;

// The calls a kind may offer; a kind's table has a row for each call it has.
enum class DfeChamada : std::uint8_t {
  StatusServico,
  Recepcao,
  RetRecepcao,
  Recibo,
  Consulta,
  Inutilizacao,
  Evento,
  ConsultaCadastro,
  Distribuicao,
  AdministrarCSC,
  Generico,
};

// One row of a kind's service table. `status` and `layout` hold the kind's own enumerations; a
// kind's status 0 is its idle one.
struct DfeServico {
  DfeChamada chamada;
  int status;
  int layout;
  const char* arqEnv;
  const char* arqResp;
  // The elements an answer's result may come in, tried in this order; empty ones end the list.
  std::array<std::string_view, 6> retornos{};
};

// The row of `chamada` in a kind's table; raises when the kind has no such call.
const DfeServico& DfeServicoDe(std::span<const DfeServico> tabela, DfeChamada chamada);

// What the calls need of one document of the component's container.
class IDfeDocumentoWS {
 public:
  virtual ~IDfeDocumentoWS() = default;
  // The access key's 44 characters.
  virtual std::string NumID() = 0;
  // The signed document, signed on demand.
  virtual std::string XMLAssinado() = 0;
  virtual std::string XMLOriginal() = 0;
  virtual void SetXMLOriginal(const std::string& AXML) = 0;
  virtual bool Processada() = 0;
  virtual std::string NomeArq() = 0;
  virtual std::string CalcularNomeArquivoCompleto() = 0;
  virtual void GravarXML(const std::string& NomeArquivoCompleto) = 0;
  // Regenerates the document's XML from its model.
  virtual void GerarXML() = 0;
  // The digest its signature holds, which the authority's protocol must repeat.
  virtual std::string DigestValue() = 0;
};

class IDfeDocumentosWS {
 public:
  virtual ~IDfeDocumentosWS() = default;
  virtual std::size_t Count() = 0;
  virtual IDfeDocumentoWS& Item(std::size_t i) = 0;
};

// The component as the calls see it: the engine component itself, its status (the kind's status
// enumeration as a number) and its container.
class IDfeWebServicesDono {
 public:
  virtual ~IDfeWebServicesDono() = default;
  virtual TMotorDFe& Componente() = 0;
  virtual void SetStatusServico(int AStatus) = 0;
  virtual IDfeDocumentosWS& Documentos() = 0;
};

// Content of the first element of that local name (with or without a namespace prefix).
std::string ExtrairConteudo(const std::string& xml, const std::string& elemento, std::size_t inicio = 0);
// The authority's message carried by a result element's content: markup as it came (its entities
// are for the answer's reader to decode, once); content sent as escaped text or CDATA is decoded
// once, by the XML parser. Content the parser refuses is given back as it came.
std::string MensagemDoResultado(const std::string& conteudo);
// What a transport failure's internal code means, for the user ("Tempo limite de resposta da
// SEFAZ esgotado.", the TLS refusal, no connection, an HTTP error); empty for other failures.
std::string DfeFalhaDeTransporte(const std::string& causa);

class DfeWebService : public TDFeWebService {
 public:
  DfeWebService(IDfeWebServicesDono& ADono, const DfeKind& AKind, const DfeServico& AServico);

  // Starts the call over with its saved-file stems.
  void Clear() override;
  const DfeKind& Kind() const { return FKind; }
  // The call's row of its kind's service table.
  const DfeServico& Linha() const { return FServico; }

  // Through the component: logged, then raised unless the log handler takes it. A failure
  // caused by another keeps it nested as its cause and adds the authority's reason (Msg).
  void GerarException(const std::string& AMsg, const std::exception* E = nullptr) override;

 protected:
  // The layout version the SOAP header rule is read for.
  virtual double VersaoLayout() = 0;
  // Saving the container's documents: the configuration's Salvar by default.
  virtual bool DeveSalvar(IDfeDocumentoWS& doc);

  // Sets the component's status and drops the SOAP header where the kind sends none for the
  // layout version; FinalizarServico gives both back.
  void PrepararServico() override;
  void FinalizarServico() override;

  // The first non-empty content among the candidate result elements, trimmed.
  std::string ExtrairRetorno(const std::vector<std::string>& Elementos) const;
  // The call's own result elements, from its row.
  std::vector<std::string> Retornos() const;
  // The common start of every answer reading: returned message, empty check, decoding. Without
  // a list, the call's own result elements.
  std::string LerRetorno(const std::vector<std::string>& Elementos);
  std::string LerRetorno();

  // The container's first document whose key has those characters.
  IDfeDocumentoWS* DocumentoPorChave(const std::string& AChave);
  // Attaches an authority's protocol to a document: the digest it repeats must be the
  // document's (when ValidarDigest is on), `guardar` keeps the protocol's fields in the model,
  // and for a processed code the document becomes the kind's processed envelope. Then saves it.
  void AnexarProtocolo(IDfeDocumentoWS& doc, const std::string& digVal, int cStat, const std::string& protocolo,
                       const std::function<void()>& guardar = {});
  // Saves a document under its own name when that file exists and under its computed name.
  void SalvarNota(IDfeDocumentoWS& doc);

  IDfeWebServicesDono& FDonoDfe;
  const DfeKind& FKind;
  DfeServico FServico;
  std::string FOldHeaderElement;
  bool FPreparado = false;
  // Set while the receipt polling runs: its status stays until the polling ends.
  bool FManterStatus = false;
};

}  // namespace dfe
