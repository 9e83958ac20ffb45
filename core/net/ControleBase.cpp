/*
 * Builds a controller's REST client from the active session's server and the current network
 * settings, and keeps it for later calls.
 */
#include "core/net/ControleBase.h"

#include "core/net/Configuracao.h"
#include "core/net/Servidor.h"
#include "core/net/Sessao.h"

namespace qv::core {

std::unique_ptr<TRESTClient> TControleCliente::CriaCliente() {
  const TServidor& s = SessaoAtiva().Servidor();
  auto c = std::make_unique<TRESTClient>(s.url, s.porta_url);
  c->CaFile = ConfiguracaoRedeAtual().servidorCaFile;
  c->ComprimeSempre = ConfiguracaoRedeAtual().servidorComprimeSempre;
  return c;
}

TRESTClient& TControleCliente::RESTClient() {
  if (!FRESTClient) FRESTClient = CriaCliente();
  const ConfiguracaoRede cfg = ConfiguracaoRedeAtual();
  // Applied outside the creation branch, so a client installed by Adota gets them too.
  FRESTClient->Usuario = cfg.servidorUsuario;
  FRESTClient->Senha = cfg.servidorSenha;
  FRESTClient->ReadTimeout = FReadTimeout;
  return *FRESTClient;
}

}  // namespace qv::core
