/*
 * Keeps one process-wide window factory in a function-local static, built on first use, so
 * installing it works at any point of start-up and a later installation replaces the earlier one.
 */
#include "fiscal/services/nfse/JanelaNFSeTitulo.h"

#include "core/base/Erros.h"

namespace qv::servicos {

namespace {

FabricaJanelaNFSe& JanelaNFSe() {
  static FabricaJanelaNFSe f;
  return f;
}

}  // namespace

void SetFabricaJanelaNFSe(FabricaJanelaNFSe f) { JanelaNFSe() = std::move(f); }

std::unique_ptr<IJanelaNFSeTitulo> CriaJanelaNFSe() {
  auto j = JanelaNFSe() ? JanelaNFSe()() : nullptr;
  if (!j) throw qv::core::AppError("A emissão de NFS-e não está disponível nesta instalação.");
  return j;
}

}  // namespace qv::servicos
