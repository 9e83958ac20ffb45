#pragma once
// TServicoBase: a REST service over one application-server resource. Every call sends the
// session id and stores back the one the answer carries; a transport error (or, with pRepete,
// 502-504) moves the service once to the server's direct address and repeats. A read or a save with
// its identity refused for the network's share (429 with Retry-After) is sent again after the wait
// the server asks for, and a save with its identity unanswered waiting longer each time, within
// JanelaRepeticao: the workstation's rules of sending again, platform/http/SendAgain.h, which the
// tests that stand for workstations take too.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/net/RESTClient.h"

namespace qv::core {

// When a failed call may be sent again to the direct address.
enum class TRepeticao {
  Idempotente,  // reads: on any transport error; 502-504 when the caller asks
  SemEnvio,     // writes: only when the request never reached the server
  // A save whose body carries its identity: the server answers a copy of a save it already committed
  // with that save's answer, so an unanswered save is sent again until an answer comes (within
  // JanelaRepeticao), over a primary's loss and its standby's promotion.
  ComIdentidade,
  Nunca,        // answered by the first address or failed: long generations the caller owns
};

class TServicoBase {
 public:
  using Parametros = std::vector<std::string>;
  using ParametrosConsulta = std::vector<std::pair<std::string, std::string>>;

  // Keeps the client without owning it; the path prefix is fixed from the session's server now.
  explicit TServicoBase(TRESTClient* pRESTClient);
  TServicoBase(TRESTClient* pRESTClient, int codigoServidor);
  virtual ~TServicoBase() = default;

  const std::string& Prefixo() const { return prefixo_; }
  TRESTClient* RESTClient() const { return client_; }
  // The owner of the first client takes over a replacement client so that the client in use is
  // freed exactly once; without an owner the service keeps it.
  void SetAdotaCliente(std::function<void(std::unique_ptr<TRESTClient>)> adota) { adota_ = std::move(adota); }

  TRESTResponse get(const std::string& pRecurso, const Parametros& pParametros = {}, const std::string& pEtag = {},
                    bool pRepete = true);
  TRESTResponse Pesquisar(const std::string& pRecurso, const Parametros& pParametros,
                          const ParametrosConsulta& pConsulta, bool pRepete = true);
  // `aoReceber`: each piece of a successful answer's body as it arrives; a call sent again starts
  // again from offset 0. A piece it answers true for is its own: the answer's body does not keep it.
  TRESTResponse post(const std::string& pRecurso, const std::string& pCorpo, const Parametros& pParametros = {},
                     TRepeticao repeticao = TRepeticao::SemEnvio,
                     std::function<bool(std::string_view, std::size_t)> aoReceber = {});
  TRESTResponse insert(const std::string& pRecurso, const std::string& pCorpo, const Parametros& pParametros = {});
  TRESTResponse update(const std::string& pRecurso, const std::string& pCorpo, const Parametros& pParametros = {});
  TRESTResponse Delete(const std::string& pRecurso, const Parametros& pParametros = {});

 protected:
  struct Chamada {
    std::string metodo;
    std::string recurso;
    std::string caminhoParametros;  // "/p1/p2" (URL-encoded), plus "?a=b" for searches
    std::string corpo;
    std::string etiquetaLog;        // "GET -> ", "Pesquisar -> ", ...
    std::string etag;
    TRepeticao repeticao = TRepeticao::Idempotente;
    bool repete502 = false;
    std::function<bool(std::string_view, std::size_t)> aoReceber;
  };
  TRESTResponse Executa(const Chamada& c);

 public:
  // How long an unanswered save with its identity is sent again: long enough for a standby to take
  // over from a lost primary.
  static void SetJanelaRepeticao(std::chrono::milliseconds janela);
  static std::chrono::milliseconds JanelaRepeticao();

 private:
  TRESTResponse Uma(const Chamada& c);
  void TrocaParaEnderecoDireto();

  TRESTClient* client_;
  std::unique_ptr<TRESTClient> proprio_;  // a replacement nobody adopted
  std::function<void(std::unique_ptr<TRESTClient>)> adota_;
  std::string prefixo_;
};

std::string CaminhoParametros(const TServicoBase::Parametros& p);

// While one is alive (a report reading its rows, on whatever thread), the workstation's reads ask
// for their network's lane of long reads (header "Faixa: longa"): its reports then never take the
// connections its saves need.
class TLeituraLonga {
 public:
  TLeituraLonga();
  ~TLeituraLonga();
  TLeituraLonga(const TLeituraLonga&) = delete;
  TLeituraLonga& operator=(const TLeituraLonga&) = delete;
  static bool Ativa();
};

}  // namespace qv::core
