#pragma once
// TEventoNFe: the NF-e event batch, its writer and its readers.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "engines/core/DFeException.h"
#include "engines/nfe/InfEvento.h"
#include "engines/core/dfe/OwningList.h"
#include "engines/nfe/NFeTipos.h"

namespace dfe {
class TGerador;
class TSignature;
}  // namespace dfe
using dfe::TGerador;
using dfe::TSignature;

namespace nfe {

class EventoException : public EException {
 public:
  using EException::EException;
};

class TInfEventoCollectionItem {
 public:
  TInfEventoCollectionItem();
  TInfEventoCollectionItem(const TInfEventoCollectionItem&) = delete;
  TInfEventoCollectionItem& operator=(const TInfEventoCollectionItem&) = delete;
  ~TInfEventoCollectionItem();

  TInfEvento InfEvento;
  TRetInfEvento RetInfEvento;
  std::string XML;  // the event as loaded or as signed

  TSignature& signature() { return *FSignature; }

 private:
  std::unique_ptr<TSignature> FSignature;
};
using TInfEventoCollection = dfe::OwningList<TInfEventoCollectionItem>;

// A batch of NF-e events: writes the envEvento request, loads a stored event from XML or the
// events of an INI text, and names the files of a batch. The limit of 20 events per batch is
// the component's to enforce.
class TEventoNFe {
 public:
  TEventoNFe();
  TEventoNFe(const TEventoNFe&) = delete;
  TEventoNFe& operator=(const TEventoNFe&) = delete;
  ~TEventoNFe();

  TGerador& Gerador() { return *FGerador; }
  std::int64_t idLote = 0;
  TInfEventoCollection Evento;
  std::string Versao = "1.00";

  // Writes the whole batch into Gerador() even with alerts; true when there is none. Sets the
  // Id of every event.
  bool GerarXML();
  // Raises EventoException for the types whose batches have no file name.
  std::string ObterNomeArquivo(TpcnTpEvento tpEvento) const;
  // Raises dfe::EArquivo when the file cannot be read.
  bool LerXML(const std::string& CaminhoArquivo);
  // Appends one event read from a procEventoNFe or evento text (an item is appended even when
  // nothing was found, and the answer is false then).
  bool LerXMLFromString(const std::string& AXML);
  // Replaces the events by those of an INI text or file; with CCe every event is a correction
  // letter.
  bool LerFromIni(const std::string& AIniString, bool CCe = true);

 private:
  void GerarDetalhe(TInfEvento& e, const std::string& modelo);
  // The detail of an IBS/CBS event: its author, then its indicator or its items.
  void GerarDetalheIbsCbs(const TInfEvento& e);
  std::string DataHora(dfe::TDateTime valor, const std::string& UF) const;

  std::unique_ptr<TGerador> FGerador;
};

}  // namespace nfe
