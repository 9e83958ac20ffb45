#pragma once
// TControleEmpresa: the tenant of a company by its document, and the registration of a new company
// on its tenant's server with the records it needs on its first day, in one batch.

#include <cstdint>
#include <functional>
#include <string>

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
};

class TControleEmpresa : public qv::core::TControleBase<TServicoEmpresa> {
 public:
  static inline const char* const kMsgServidorTenante = "Servidor do tenante não encontrado: ";

  int PesquisaTenantePorDocumento(const std::string& pDocumento, const std::string& pInscricaoRural = {});
  // The tenant of the document's group: the companies sharing the CNPJ root (its first eight
  // characters, as masked) or, for a CPF, the same CPF. 0 when the group has no company yet.
  int PesquisaTenanteDoGrupo(const std::string& pDocumento, const std::string& pInscricaoRural, bool pCnpj);

  // Registers the company of the registration row (`NOVA` "S") with its network, chart of accounts,
  // stock location, money account, cost centre, payment terms and a first user with every
  // permission, all in one batch of a worker thread: a failure leaves nothing on the server. The
  // first user's password is then set through the login resource (the server keeps only its hash).
  // Raises with the failure's text; true on success.
  bool Cadastrar(qv::data::DataSet& pCDSEmpresa, qv::data::DataSet& pCDSRede, const TIncProgress& pIncProgress,
                 const std::string& pSenha, const std::string& pUsuario, const std::string& pNomeUsuario,
                 const std::string& pNomeRede);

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
