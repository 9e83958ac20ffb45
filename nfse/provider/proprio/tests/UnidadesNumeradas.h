#pragma once
// The NFS-e units as the provider engine's fuzz target numbers them (a corpus file's first bytes pick
// one by this index): every (provider, version) of the table for which a unit is made, in the table's
// order. The target and the tests that replay its files share this one list.
#include "nfse/provider/abrasf/Unidades.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/ProviderManager.h"
#include "nfse/provider/nacional/Registro.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include <exception>
#include <vector>

namespace qvnfseteste {

struct Unidade {
  ::nfse::provider::TnfseProvedor provedor;
  ::nfse::provider::TVersaoNFSe versao;
};

inline const std::vector<Unidade>& Unidades() {
  using namespace ::nfse::provider;
  static const std::vector<Unidade> unidades = [] {
    unidades::RegistrarUnidades();
    nacional::RegistrarPadraoNacional();
    proprias::RegistrarUnidadesProprias();
    std::vector<Unidade> u;
    for (const TLinhaProvedor& linha : TNFSeXProviderManager::Tabela())
      for (int v = ve100; v <= ve204; ++v) {
        if (!linha.Serve(static_cast<TVersaoNFSe>(v))) continue;
        try {
          TMotorNFSeX c;
          c.SetProvedor(linha.Provedor, static_cast<TVersaoNFSe>(v));
          if (c.Provider()) u.push_back({linha.Provedor, static_cast<TVersaoNFSe>(v)});
        } catch (const std::exception&) {
        }
      }
    return u;
  }();
  return unidades;
}

}  // namespace qvnfseteste
