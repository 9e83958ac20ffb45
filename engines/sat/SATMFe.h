#pragma once
// The back-end of the SAT component for an MF-e, reached through the MF-e integrator program: each
// SAT operation becomes an integrator method with named parameters, sent through the integrator
// client the component links. While it exists it holds the client's session-number and log events
// (so request and component share one session number and the client logs through the component),
// and gives the client's own handlers back when it goes.

#include "engines/core/comp/Integrador.h"
#include "engines/sat/SATClass.h"

#include <memory>
#include <utility>

namespace sat {

class TSATMFe_integrador_XML : public TSATClass {
 public:
  explicit TSATMFe_integrador_XML(TDonoSAT& AOwner);
  ~TSATMFe_integrador_XML() override;

  std::string GetModeloStr() const override { return "MFe_Integrador_XML"; }
  void LoadDLLFunctions() override {}
  void FreeDLLFunctions() override {}

  std::string AssociarAssinatura(const std::string& CNPJvalue, const std::string& assinaturaCNPJs) override;
  std::string AtivarSAT(int subComando, const std::string& CNPJ, int cUF) override;
  std::string AtualizarSoftwareSAT() override;
  std::string BloquearSAT() override;
  std::string CancelarUltimaVenda(const std::string& chave, const std::string& dadosCancelamento) override;
  std::string ComunicarCertificadoICPBRASIL(const std::string& certificado) override;
  std::string ConfigurarInterfaceDeRede(const std::string& dadosConfiguracao) override;
  std::string ConsultarNumeroSessao(int cNumeroDeSessao) override;
  std::string ConsultarSAT() override;
  std::string ConsultarStatusOperacional() override;
  std::string DesbloquearSAT() override;
  std::string EnviarDadosVenda(const std::string& dadosVenda) override;
  std::string ExtrairLogs() override;
  std::string TesteFimAFim(const std::string& dadosVenda) override;
  std::string TrocarCodigoDeAtivacao(const std::string& codigoDeAtivacaoOuEmergencia, int opcao,
                                     const std::string& novoCodigo) override;

  // Inside the component's command frame; the answer may carry any session (it is XML).
  std::unique_ptr<dfe::TRespostaPagamento> EnviarPagamento(dfe::TEnviarPagamento& Pagamento);
  std::unique_ptr<dfe::TRespostaStatusPagamento> EnviarStatusPagamento(dfe::TStatusPagamento& StatusPagamento);
  std::unique_ptr<dfe::TRespostaVerificarStatusValidador> VerificarStatusValidador(
      dfe::TVerificarStatusValidador& AVerificarStatusValidador);
  std::unique_ptr<dfe::TRetornoRespostaFiscal> RespostaFiscal(dfe::TRespostaFiscal& ARespostaFiscal);

  // The client is being destroyed: its handlers go with it, nothing is given back.
  void IntegradorRemovido() { FIntegrador = nullptr; }

  // One line, single blanks, no blank between tags, in CDATA ("|||" before its end for network data).
  static std::string CDATALimpo(const std::string& xml, bool rede = false);

 private:
  std::string Enviar(const std::string& metodo, std::vector<std::pair<std::string, std::string>> parametros);
  template <class Resposta, class Chamada>
  std::unique_ptr<Resposta> Pagamento(const std::string& nome, Chamada chamada);

  dfe::TIntegrador* FIntegrador;
  dfe::TIntegradorGetNumeroSessao FOnGetNumeroSessaoAntes;
  dfe::TIntegradorGravarLog FOnGravarLogAntes;
  std::vector<std::string> FSegredos;  // of the request in progress, masked in forwarded log lines
};

}  // namespace sat
