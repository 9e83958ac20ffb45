#include "app/configuracao/SecoesConfiguracao.h"

#include "app/configuracao/PadroesConfiguracao.h"
#include "core/base/API.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "platform/os/InstallRoot.h"

namespace qv::app {

namespace detail_secoes {

// The printouts of each document kind are saved as PDF under the install root.
std::string CaminhoPdf(const char* documento) {
  return (qv::os::InstallRoot::DFe() / documento / "PDF" / "").string();
}

// The vendor's own company issues its consumer receipts in the authority's test environment.
bool EmpresaPropriaLogada() {
  const qv::core::ISessao* s = qv::core::Sessao();
  if (!s || s->IDEmpresa() != 1) return false;
  const std::string propria = qv::core::API::RemoveMascara(PadroesConfiguracaoAtual().cnpjEmpresaPropria);
  qv::core::TDAOConexao* dao = qv::core::TDAOConexao::Instancia();
  return !propria.empty() && dao && qv::core::API::RemoveMascara(dao->CampoEmpresa("CNPJ")) == propria;
}

}  // namespace detail_secoes

QV_SECOES_CONFIGURACAO(QV_SECAO_TABELA)

#define QV_SECAO_CONSTRUTOR(Classe, LISTA) \
  Classe::Classe() : TSecaoConfiguracao(Tabela()) {}

QV_SECAO_CONSTRUTOR(TConfiguracaoMANIFESTO, )
QV_SECAO_CONSTRUTOR(TConfiguracaoCertificado, )
QV_SECAO_CONSTRUTOR(TConfiguracaoProxy, )
QV_SECAO_CONSTRUTOR(TConfiguracaoSped, )
QV_SECAO_CONSTRUTOR(TConfiguracaoPEDIDO, )
QV_SECAO_CONSTRUTOR(TConfiguracaoOrcamento, )
QV_SECAO_CONSTRUTOR(TConfiguracaoOrdemServico, )
QV_SECAO_CONSTRUTOR(TConfiguracaoConsignacao, )
QV_SECAO_CONSTRUTOR(TConfiguracaoComissao, )
QV_SECAO_CONSTRUTOR(TConfiguracaoFormaPagamentoMervoPdv, )
QV_SECAO_CONSTRUTOR(TConfiguracaoTituloReceber, )
QV_SECAO_CONSTRUTOR(TConfiguracaoTituloPagar, )
QV_SECAO_CONSTRUTOR(TConfiguracaoChequePagar, )
QV_SECAO_CONSTRUTOR(TConfiguracaoPicPay, )
QV_SECAO_CONSTRUTOR(TConfiguracaoEntradaNota, )
QV_SECAO_CONSTRUTOR(TConfiguracaoRomaneio, )
QV_SECAO_CONSTRUTOR(TConfiguracaoCONTROLEVIAGENS, )
QV_SECAO_CONSTRUTOR(TConfiguracaoTray, )
QV_SECAO_CONSTRUTOR(TConfiguracaoTovanel, )

TConfiguracaoNFE::TConfiguracaoNFE() : TSecaoConfiguracao(Tabela()) {
  SetCaminhoPDF(detail_secoes::CaminhoPdf("NFe"));
}

TConfiguracaoNFCE::TConfiguracaoNFCE() : TSecaoConfiguracao(Tabela()) {
  SetCaminhoPDF(detail_secoes::CaminhoPdf("NFCe"));
  if (detail_secoes::EmpresaPropriaLogada()) Setambiente(2);
}

TConfiguracaoNFSE::TConfiguracaoNFSE() : TSecaoConfiguracao(Tabela()) {
  SetCaminhoPDF(detail_secoes::CaminhoPdf("NFSe"));
}

TConfiguracaoCTe::TConfiguracaoCTe() : TSecaoConfiguracao(Tabela()) {
  SetCaminhoPDF(detail_secoes::CaminhoPdf("CTe"));
}

TConfiguracaoCTeOS::TConfiguracaoCTeOS() : TSecaoConfiguracao(Tabela()) {
  SetCaminhoPDF(detail_secoes::CaminhoPdf("CTeOS"));
}

TConfiguracaoMDFE::TConfiguracaoMDFE() : TSecaoConfiguracao(Tabela()) {
  SetCaminhoPDF(detail_secoes::CaminhoPdf("MDFe"));
}

TConfiguracaoEmail::TConfiguracaoEmail() : TSecaoConfiguracao(Tabela()) {
  const PadroesConfiguracao p = PadroesConfiguracaoAtual();
  Setservidor(p.emailServidor);
  Setusuario(p.emailUsuario);
}

TConfiguracaoImendes::TConfiguracaoImendes() : TSecaoConfiguracao(Tabela()) {
  const PadroesConfiguracao p = PadroesConfiguracaoAtual();
  Setlogin(p.imendesLogin);
  Setsenha(p.imendesSenha);
}

}  // namespace qv::app
