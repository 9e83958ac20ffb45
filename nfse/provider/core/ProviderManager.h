#pragma once
// TNFSeXProviderManager: the one place that knows every provider class. A table (data/nfse-provedores.csv,
// compiled in) maps each
// (provider, layout version) pair to its class; a row whose unit has not been built yet has no factory and
// gives an empty reference, as does a pair the table does not hold.

#include "nfse/provider/core/NFSeXConversao.h"
#include "nfse/provider/core/NFSeXProvider.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace dfe {
class TMotorDFe;
}

namespace nfse::provider {

class TMotorNFSeX;

// The layout base a provider class derives from.
enum TBaseProvedor : std::uint8_t { bpPadraoNacional, bpAbrasfV1, bpAbrasfV2, bpProprio };

using TFabricaProvedor = INFSeXProviderRef (*)(dfe::TMotorDFe& AOwner);

constexpr std::uint16_t Versoes() { return 0; }
template <class... V>
constexpr std::uint16_t Versoes(TVersaoNFSe v, V... resto) {
  return static_cast<std::uint16_t>((1u << v) | Versoes(resto...));
}

struct TLinhaProvedor {
  TnfseProvedor Provedor;
  // The versions the class serves, one bit per TVersaoNFSe; 0 serves any version.
  std::uint16_t Versoes;
  const char* Classe;
  TBaseProvedor Base;
  TFabricaProvedor Fabrica;

  bool Serve(TVersaoNFSe v) const { return Versoes == 0 || (Versoes & (1u << v)) != 0; }
};

class TNFSeXProviderManager {
 public:
  static std::span<const TLinhaProvedor> Tabela();
  // The row of the pair; none for proNenhum, a value outside the table or a version no class serves.
  static const TLinhaProvedor* Linha(TnfseProvedor Provedor, TVersaoNFSe Versao);
  // A new provider owned by AOwner for the pair, or an empty reference.
  static INFSeXProviderRef GetProvider(dfe::TMotorDFe& AOwner, TnfseProvedor Provedor, TVersaoNFSe Versao);
  // Gives the row of the class named Classe its factory: the layout libraries sit above this one, so their
  // units are hooked in by the program (or a test) at start. Raises std::invalid_argument for a name no row
  // carries. Registering again replaces the factory.
  static void RegistrarFabrica(std::string_view Classe, TFabricaProvedor Fabrica);
  // The pair configured in the component's Geral branch.
  static INFSeXProviderRef GetProvider(TMotorNFSeX& ComponenteNFSe);
};

}  // namespace nfse::provider
