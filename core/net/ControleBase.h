#pragma once
// TControleBase<T>: owns one REST service of class T and the client under it, both made on first
// use. The client (and a replacement the service put in its place) is freed exactly once.

#include <memory>

#include "core/net/RESTClient.h"
#include "core/net/ServicoBase.h"

namespace qv::core {

class TControleCliente {
 public:
  virtual ~TControleCliente() = default;
  // The client in use, made on first use on the session server's url:porta_url; basic
  // authentication and the 300,000 ms read time-out are set again at every use.
  TRESTClient& RESTClient();

 protected:
  // The controller class's client factory.
  virtual std::unique_ptr<TRESTClient> CriaCliente();
  void Adota(std::unique_ptr<TRESTClient> novo) { FRESTClient = std::move(novo); }
  std::unique_ptr<TRESTClient> FRESTClient;
  long FReadTimeout = 300000;
};

template <class T>
class TControleBase : public TControleCliente {
 public:
  ~TControleBase() override {
    // The service only borrows the client: drop it first, then the client it pointed at.
    FServico.reset();
    FRESTClient.reset();
  }
  T& Servico() {
    TRESTClient& c = RESTClient();
    if (!FServico) {
      FServico = std::make_unique<T>(&c);
      FServico->SetAdotaCliente([this](std::unique_ptr<TRESTClient> novo) { Adota(std::move(novo)); });
    }
    return *FServico;
  }

 protected:
  std::unique_ptr<T> FServico;
};

}  // namespace qv::core
