#pragma once
// The MDF-e events: the event model (cancellation, closing, driver and DF-e inclusion, the
// freight-payment events), the batch TEventoMDFe that writes one event as `eventoMDFe`, and
// TRetEventoMDFe, which reads a stored event, the authority's answer or both together
// (`procEventoMDFe`). The authority takes one event per request: the batch writes its first.

#include "engines/core/DFeConversao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/dfe/OwningList.h"
#include "engines/mdfe/MDFe.h"

#include <cstdint>
#include <memory>
#include <string>

namespace dfe {
class TGerador;
}

namespace pmdfeEventoMDFe {

using dfe::OwningList;
using dfe::TDateTime;

struct TInfDocCollectionItem {
  int cMunDescarga = 0;
  std::string xMunDescarga, chNFe;
};
using TInfDocCollection = OwningList<TInfDocCollectionItem>;

struct TInfViagens {
  int qtdViagens = 0;
  int nroViagem = 0;
};

struct TDetEvento {
  std::string descEvento;  // as read from a document
  std::string nProt;
  TDateTime dtEnc = 0;
  int cUF = 0;
  int cMun = 0;
  std::string xJust, xNome, CPF;
  int cMunCarrega = 0;
  std::string xMunCarrega;
  TInfDocCollection infDoc;
  TInfViagens infViagens;
  OwningList<pmdfeMDFe::TinfPagCollectionItem> infPag;
  dfeConversao::TIndicador indEncPorTerceiro = dfeConversao::tiNao;
};

class TInfEvento {
 public:
  std::string Id;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taProducao;
  std::string CNPJCPF;
  std::string chMDFe;
  TDateTime dhEvento = 0;
  dfeConversao::TpcnTpEvento tpEvento = dfeConversao::teNaoMapeado;
  int nSeqEvento = 0;
  std::string versaoEvento;
  TDetEvento detEvento;

  // The stored authority, else the state of the key (its first two digits; 0 when they are not).
  int cOrgao() const;
  void SetcOrgao(int v) { FcOrgao = v; }
  std::string DescEvento() const;
  // The six-digit code; empty when the type has none.
  std::string TipoEvento() const;
  static std::string DescricaoTipoEvento(dfeConversao::TpcnTpEvento t);

 private:
  int FcOrgao = 0;
};

struct TRetInfEvento {
  std::string Id;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taProducao;
  std::string verAplic;
  int cOrgao = 0;
  int cStat = 0;
  std::string xMotivo;
  std::string chMDFe;
  dfeConversao::TpcnTpEvento tpEvento = dfeConversao::teNaoMapeado;
  std::string xEvento;
  int nSeqEvento = 0;
  std::string CNPJDest, emailDest;
  TDateTime dhRegEvento = 0;
  std::string nProt;
  std::string XML;          // the answer's infEvento as received
  std::string NomeArquivo;  // the procEventoMDFe saved
};

// The detail group of each type the writer writes and the stem of its schema file
// ("evIncDFeMDFe", "evInclusaoDFeMDFe"); empty for the others.
std::string GrupoDoEvento(dfeConversao::TpcnTpEvento t);
std::string SchemaDoEvento(dfeConversao::TpcnTpEvento t);
// The detail group of a written event as its own schema takes it (with the namespace it
// inherits inside the event); empty when the event carries none.
std::string DetalheDoEvento(const std::string& xml, dfeConversao::TpcnTpEvento t);
// The file suffix of the types that have one; empty for the others.
std::string SufixoDoEvento(dfeConversao::TpcnTpEvento t);

}  // namespace pmdfeEventoMDFe

namespace mdfe {

class EventoException : public dfe::EException {
 public:
  using dfe::EException::EException;
};

class TInfEventoCollectionItem {
 public:
  TInfEventoCollectionItem();
  TInfEventoCollectionItem(const TInfEventoCollectionItem&) = delete;
  TInfEventoCollectionItem& operator=(const TInfEventoCollectionItem&) = delete;
  ~TInfEventoCollectionItem();

  pmdfeEventoMDFe::TInfEvento InfEvento;
  pmdfeEventoMDFe::TRetInfEvento RetInfEvento;
  TSignature& signature() { return *FSignature; }

 private:
  std::unique_ptr<TSignature> FSignature;
};
using TInfEventoCollection = dfe::OwningList<TInfEventoCollectionItem>;

class TEventoMDFe {
 public:
  TEventoMDFe();
  TEventoMDFe(const TEventoMDFe&) = delete;
  TEventoMDFe& operator=(const TEventoMDFe&) = delete;
  ~TEventoMDFe();

  dfe::TGerador& Gerador() { return *FGerador; }
  std::int64_t idLote = 0;
  TInfEventoCollection Evento;
  std::string Versao = "3.00";

  // Writes the first event; true when the writer recorded no alert. Raises the list's range
  // error on an empty batch.
  bool GerarXML();
  // The key followed by the type's suffix; EventoException for a type without one.
  std::string ObterNomeArquivo(dfeConversao::TpcnTpEvento tpEvento) const;
  // Raises dfe::EArquivo when the file cannot be read.
  bool LerXML(const std::string& CaminhoArquivo);
  // Appends one entry with what was read, even when nothing was.
  bool LerXMLFromString(const std::string& AXML);
  // Replaces the batch by the events of an INI text or file (EVENTO001, EVENTO002, ..., each
  // reading the same infDoc, infViagens and payment sections). Raises "String INI informada não
  // é válida." / "Arquivo: … não encontrado." and the error of an unreadable date.
  bool LerFromIni(const std::string& AIniString);

 private:
  void GerarDetalhe(const pmdfeEventoMDFe::TInfEvento& e);
  std::unique_ptr<dfe::TGerador> FGerador;
};

class TRetInfEventoCollectionItem {
 public:
  pmdfeEventoMDFe::TRetInfEvento RetInfEvento;
};

// Reads `eventoMDFe`, `retEventoMDFe` (also inside `retEnvEvento`) or `procEventoMDFe`.
class TRetEventoMDFe {
 public:
  TRetEventoMDFe();
  ~TRetEventoMDFe();

  std::int64_t idLote = 0;
  std::string versao;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taProducao;
  std::string verAplic;
  int cOrgao = 0;
  int cStat = 0;
  std::string xMotivo;
  std::string XML;
  pmdfeEventoMDFe::TInfEvento InfEvento;
  TSignature& signature() { return *FSignature; }
  dfe::OwningList<TRetInfEventoCollectionItem> retEvento;

  // Never raises: what was read before a failure stays, and the answer is false.
  bool LerXml(const std::string& texto);

 private:
  std::unique_ptr<TSignature> FSignature;
};

}  // namespace mdfe
