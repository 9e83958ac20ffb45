#pragma once
// The base of the bank clients whose registration is a REST/JSON API: the order of the hooks, the header
// lines in their order, the client certificate and proxy, the token step, what is logged, how the answer is
// read (inflated when compressed, with a cap) and when it counts as a success (status 200 to 207).

#include <string>
#include <vector>

#include "bankslips/Enumeracoes.h"
#include "bankslips/ws/BoletoWSClass.h"

namespace qv::boleto {

class TBoletoWSREST : public TBoletoWSClass {
 public:
  explicit TBoletoWSREST(TBoletoWS& ABoletoWS);

  std::string GerarRemessa() override;
  bool Enviar() override;
  std::string ClassName() const override { return "TBoletoWSREST"; }

  // The largest answer accepted once inflated.
  static constexpr std::size_t kLimiteResposta = 64u << 20;

 protected:
  virtual void DefinirAuthorization();
  virtual void DefinirContentType();
  virtual void DefinirURL();
  virtual void GerarHeader();
  virtual void GerarDados();
  virtual std::string GerarTokenAutenticacao();
  virtual void DefinirParamOAuth();

  void DefinirCertificado();
  void DoLog(const std::string& texto);
  bool Nivel(TNivelLog minimo) const;

  std::string FPURL;
  std::string FPContentType;
  std::string FPKeyUser;
  std::string FPIdentificador;
  std::string FPAccept;
  std::string FPAuthorization;
  TMetodoHTTP FMetodoHTTP = TMetodoHTTP::htPOST;
  std::string FParamsOAuth;
  std::vector<std::string> FPHeaders;

 private:
  void Executar();
};

// What most banks' JSON APIs ask the same way: JSON both ways, the bearer of the token step, and no key-user
// line on a title's request.
class TBoletoWSRESTJson : public TBoletoWSREST {
 public:
  explicit TBoletoWSRESTJson(TBoletoWS& ABoletoWS);
  std::string ClassName() const override { return "TBoletoWSRESTJson"; }

 protected:
  void DefinirContentType() override;
  void GerarHeader() override;
  void DefinirAuthorization() override;
};

class TRetornoEnvioREST : public TRetornoEnvioClass {
 public:
  using TRetornoEnvioClass::TRetornoEnvioClass;
  // The list when there are no titles or the operation is a query; else the title's own answer, then its
  // Pix data from it.
  bool RetornoEnvio(int AIndex) override;
  std::string ClassName() const override { return "TRetornoEnvioREST"; }
};

}  // namespace qv::boleto
