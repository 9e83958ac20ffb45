#pragma once
// The NFS-e window as the documents that build an NFS-e drive it (receivable titles, service orders).
// The window sits below those documents' modules, so it installs its factory here at start and they
// ask for it; until one is installed the request tells the user the service is not available.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qv::servicos {

struct TNFSeEmMontagem;

// One field of the NFS-e's item and its value as text (numbers with a point, no grouping).
using CampoNFSe = std::pair<std::string, std::string>;

// A new NFS-e marked as coming from a receivable title, for the taker of external code `codExTomador`,
// then one item per call with the item's fields, then its totals; or a new NFS-e opened on one a
// service order built with no window. Its save links the NFS-e to the document it came from (the
// title's or the order's CODNFSEGERADA) in the NFS-e's batch.
class IJanelaNFSeTitulo {
 public:
  virtual ~IJanelaNFSeTitulo() = default;
  // Each start raises, with nothing filled, when the window is busy with another NFS-e or the user
  // may not insert one there.
  virtual void IniciaViaTitulo(std::int64_t titulo, std::int64_t codExTomador) = 0;
  // Raises, with nothing done, when the window is busy with another NFS-e or the user may not
  // insert one there: asked before a note is built for it.
  virtual void ConfereNovaNFSe() = 0;
  // A new note in the window (numbered there, the company's first number asked there) holding the
  // built note's header and lines, marked as coming from its service order (closing the window opens
  // the service orders' window again); the taker searched for when the built note found none.
  virtual void AbreNaMontagem(TNFSeEmMontagem& nota) = 0;
  // The NFS-e's place of incidence (UF and municipality code), read once the NFS-e was started.
  virtual std::string UF() const = 0;
  virtual std::int64_t CodMunicipio() const = 0;
  // Appends the item, computes its service value, COFINS and PIS, posts it and totals the NFS-e.
  virtual void IncluiItem(const std::vector<CampoNFSe>& item) = 0;
  // Leaves the window open for the user to complete and send.
  virtual void Mostra() = 0;
};

using FabricaJanelaNFSe = std::function<std::unique_ptr<IJanelaNFSeTitulo>()>;
void SetFabricaJanelaNFSe(FabricaJanelaNFSe f);
// Raises "A emissão de NFS-e não está disponível nesta instalação." when no window installed one.
std::unique_ptr<IJanelaNFSeTitulo> CriaJanelaNFSe();

}  // namespace qv::servicos
