#pragma once
// TControleEmpresa: the tenant of a company by its document, and the registration of a new company
// on its tenant's server with the records it needs on its first day, in one batch.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/login/ControleLogin.h"
#include "core/net/ControleBase.h"
#include "core/net/ServicoBase.h"

namespace qv::data {
class DataSet;
}

namespace qv::app {

class TServicoEmpresa : public qv::core::TServicoBase {
 public:
  using TServicoBase::TServicoBase;
  // The tenant of the document (mask characters dropped); 0 only when the server knows no such
  // company. Any other failure raises: a company must not be taken for new by mistake.
  int PesquisaTenantePorDocumento(const std::string& pDocumento, const std::string& pInscricaoRural = {});
  // The server's named actions before a login (the server runs no statement then): the companies it
  // offers a login window (every one without a document, or that document's), and the
  // self-registration of a network with its first company and user. Each answers the server's JSON;
  // a refusal raises with the server's text.
  nlohmann::json Empresas(const std::string& pDocumento = {}, const std::string& pInscricaoRural = {});
  nlohmann::json CadastraRede(const nlohmann::json& pCorpo);
  // A branch of the logged network, with its first user (the administrator's session).
  nlohmann::json CadastraFilial(const nlohmann::json& pCorpo);
};

class TControleEmpresa : public qv::core::TControleBase<TServicoEmpresa> {
 public:
  static inline const char* const kMsgServidorTenante = "Servidor do tenante não encontrado: ";

  int PesquisaTenantePorDocumento(const std::string& pDocumento, const std::string& pInscricaoRural = {});
  // The tenant of the document's group: the companies sharing the CNPJ root (its first eight
  // characters, as masked) or, for a CPF, the same CPF. 0 when the group has no company yet.
  int PesquisaTenanteDoGrupo(const std::string& pDocumento, const std::string& pInscricaoRural, bool pCnpj);

  // Registers the company of the registration row (`NOVA` "S") with its network, and the server
  // its chart of accounts, stock location, money account, cost centre, payment terms and a first
  // user with every permission and the password, all in one action on a worker thread: a failure
  // leaves nothing on the server. With `REDEGRUPO` set (a company of its group has a network) it also
  // asks to join that network; `REDEGRUPO` then holds the request's key, or is emptied when the
  // server found no such network. Raises with the failure's text; true on success.
  bool Cadastrar(qv::data::DataSet& pCDSEmpresa, qv::data::DataSet& pCDSRede, const TIncProgress& pIncProgress,
                 const std::string& pSenha, const std::string& pUsuario, const std::string& pNomeUsuario,
                 const std::string& pNomeRede);

  // The company's fields of a registration row as the server's actions take them (the row's own
  // data: no key, network or flags of the window).
  static nlohmann::json CamposEmpresa(const qv::data::DataSet& pCDSEmpresa);
  // Every window and action pair of the permission catalogue, as a first user's grants.
  static nlohmann::json PermissoesCatalogo();

  // The fields of the registration row and of the network row.
  static void CriaCamposCadastro(qv::data::DataSet& cds);
  static void CriaCamposRede(qv::data::DataSet& cds);

  // Points the session at a tenant's server; false when the session's server list has no such
  // tenant. Replaceable so that a workstation-less caller can choose its own servers.
  using TSelecionaServidor = std::function<bool(int tenante)>;
  // Reads the server list again; false when it could not.
  using TRecarregaServidores = std::function<bool()>;
  static void SetSelecaoServidor(TSelecionaServidor seleciona, TRecarregaServidores recarrega);
  // Selects the tenant's server; an unknown tenant reloads the list once and is tried again.
  static bool SelecionaServidor(int tenante);

  // The tax regime of the customer register to `TIPOIMPOSTO`.
  static int TipoImpostoDoRegime(const std::string& regime);
};

}  // namespace qv::app
