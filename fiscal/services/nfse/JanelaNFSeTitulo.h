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

// A new NFS-e opened on one a document built with no window (a receivable title, a service order).
// Its save links the NFS-e to the document it came from (through the origin's description: the
// document's field for the note's key) in the NFS-e's batch.
class IJanelaNFSeTitulo {
 public:
  virtual ~IJanelaNFSeTitulo() = default;
  // Raises, with nothing done, when the user may not insert an NFS-e: asked before a note is built
  // for it.
  virtual void ConfereNovaNFSe() = 0;
  // A new NFS-e window in insertion (numbered there, the company's first number asked there) holding
  // the built note itself (taken from `nota` whole, nothing moved or copied), marked as coming from its
  // origin (closing the window opens the origin's window again); the taker searched for when the
  // built note found none. An open NFS-e window is closed first, asked as its closing asks when a note
  // is being typed there. Raises when that window stayed or the insertion was
  // refused (said by the window); the built note is then dropped.
  virtual void AbreNaMontagem(TNFSeEmMontagem& nota) = 0;
  // Leaves the window open for the user to complete and send.
  virtual void Mostra() = 0;
};

using FabricaJanelaNFSe = std::function<std::unique_ptr<IJanelaNFSeTitulo>()>;
void SetFabricaJanelaNFSe(FabricaJanelaNFSe f);
// Raises "A emissão de NFS-e não está disponível nesta instalação." when no window installed one.
std::unique_ptr<IJanelaNFSeTitulo> CriaJanelaNFSe();

}  // namespace qv::servicos
