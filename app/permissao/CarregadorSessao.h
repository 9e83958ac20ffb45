#pragma once
// The loaders that fill the session from the application server: the server of a tenant, the
// logged user's permissions, the logged company's configuration and the company's login row. The
// session object calls them at login and whenever what they load may have changed.

#include <cstdint>
#include <memory>

namespace qv::data {
class DataSet;
}
namespace qv::core {
struct TServidor;
}

namespace qv::app {

class TEmpresaConfiguracao;

class TCarregadorSessao {
 public:
  // Points `servidor` at the server of tenant `pCodigo` in the server list (`cdsServidor`); in test
  // mode tenant 1 goes to the local test server. False, with `servidor` unchanged, for a tenant
  // that is not in the list.
  static bool SetaServidor(int pCodigo, qv::data::DataSet& cdsServidor, bool pTeste, qv::core::TServidor& servidor);
  // Empties the permission dataset and fills it with the catalogue overlaid with the user's grants.
  static void CarregaPermissao(qv::data::DataSet& cdsPermissao, std::int64_t pIdUsuario);
  // Reads a new configuration of the company whole and puts it in place of `configuracao` (which
  // stays as it was when the read fails); then sets its CFOP table version from the cached
  // Auxiliares/VERSAO.XML, or from the company's row of auxiliary versions.
  static void CarregaConfiguracaoEmpresa(std::unique_ptr<TEmpresaConfiguracao>& configuracao, std::int64_t pIdEmpresa);
  // The company's login row through the query catalogue; true when a row came back.
  static bool ConsultaEmpresasLogin(std::int64_t vCodigEmpresa, qv::data::DataSet& pCdsEmpresa);
};

}  // namespace qv::app
