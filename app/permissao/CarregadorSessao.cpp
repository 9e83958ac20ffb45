/*
 * Fills the session's parts from datasets and from the application server. Choosing a server works
 * on a list already in memory, while permissions, configuration and the login row are queried here
 * or through the classes called. No state is kept between calls: each result goes into an object
 * the caller passes in.
 */
#include "app/permissao/CarregadorSessao.h"

#include <filesystem>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/permissao/ConsultaSessao.h"
#include "app/permissao/Permissao.h"
#include "core/base/API.h"
#include "core/data/ClasseBase.h"
#include "core/net/Configuracao.h"
#include "core/net/Servidor.h"
#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Inteiro.h"

namespace qv::app {

bool TCarregadorSessao::SetaServidor(int pCodigo, qv::data::DataSet& cdsServidor, bool pTeste,
                                     qv::core::TServidor& servidor) {
  // Locate also moves the list to the tenant's row, which the field reads below depend on. Nothing
  // is written to `servidor` before this test has passed.
  if (!cdsServidor.Active() ||
      !cdsServidor.Locate("codigo_tenante", {qv::core::Variant(std::int64_t{pCodigo})}))
    return false;
  const qv::core::TServidor padrao = qv::core::TServidor::create(pTeste && pCodigo == 1);
  // The lookup went by tenant; what is stored is the server's own code, which is another column.
  servidor.codigo = qv::text::Estreito<int>(cdsServidor.FieldByName("codigo").AsInteger(), "codigo");
  servidor.nome_exibicao = cdsServidor.FieldByName("nome_exibicao").AsString();
  servidor.url = padrao.url;
  servidor.porta_url = padrao.porta_url;
  if (pTeste && pCodigo == 1) {
    // The test server's own address and port: the configured URL is all this installation names.
    servidor.ip = padrao.ip;
    servidor.porta_ip = padrao.porta_url;
  } else if (!qv::core::ConfiguracaoRedeAtual().servidorIp.empty()) {
    servidor.ip = cdsServidor.FieldByName("ip").AsString();
    servidor.porta_ip = qv::text::Estreito<int>(cdsServidor.FieldByName("porta").AsInteger(), "porta");
  } else {
    // An installation that names no direct address gets no retry on one: the list's address (the
    // development seed's 127.0.0.1:9030, say) may be another installation's server and database.
    servidor.ip.clear();
    servidor.porta_ip = 0;
  }
  return true;
}

void TCarregadorSessao::CarregaPermissao(qv::data::DataSet& cdsPermissao, std::int64_t pIdUsuario) {
  if (!cdsPermissao.Active()) TPermissao::CriaCamposPermissao(cdsPermissao);
  // Clears the rows of whoever was loaded before. The catalogue then has to come ahead of the
  // grants, which are laid over its rows.
  cdsPermissao.EmptyDataSet();
  TPermissao::ControleForm(pIdUsuario, cdsPermissao);
  TPermissao::CarregaPermissao(pIdUsuario, cdsPermissao);
}

void TCarregadorSessao::CarregaConfiguracaoEmpresa(std::unique_ptr<TEmpresaConfiguracao>& configuracao,
                                                   std::int64_t pIdEmpresa) {
  // Built aside and moved in at the very end, so an exception while reading the versions also
  // leaves the old configuration in place.
  auto nova = std::make_unique<TEmpresaConfiguracao>();
  nova->Ler(pIdEmpresa, tpDocTODOS);

  qv::data::DataSet versao;
  const std::filesystem::path arquivo = qv::os::InstallRoot::Auxiliares() / "VERSAO.XML";
  // With an error code, a failed look at the file counts as no file instead of throwing, and the
  // company's row is queried.
  std::error_code ec;
  if (std::filesystem::exists(arquivo, ec)) {
    versao.LoadFromFile(arquivo);
  } else {
    qv::core::TClasseBase versaoEmpresa("TVersaoAuxiliaresEmpresa");
    versaoEmpresa.SetFiltro("CODEMPRESA", qv::core::tcIgual, qv::core::Variant(pIdEmpresa));
    versaoEmpresa.BDToClientDataset(versao);
  }
  if (versao.Active() && !versao.IsEmpty()) {
    versao.First();
    // A missing column or a null leaves the new configuration's version as it was built, as does
    // an empty dataset.
    if (const qv::data::Field* cfop = versao.FindField("CFOP"); cfop && !cfop->IsNull())
      nova->VersaoAuxiliares().cfop = cfop->AsInteger();
  }
  configuracao = std::move(nova);
}

bool TCarregadorSessao::ConsultaEmpresasLogin(std::int64_t vCodigEmpresa, qv::data::DataSet& pCdsEmpresa) {
  return ConsultaSessao().ConsultaEmpresasLogin(vCodigEmpresa, pCdsEmpresa);
}

}  // namespace qv::app
