#pragma once
// The back-ends that drive a SAT device through its maker's library, loaded at run time and bound
// by export name. The two differ only in the calling convention of the library's functions, which
// exists on 32-bit Windows alone; elsewhere they differ only in ModeloStr.

#include "engines/sat/SATClass.h"

namespace sat {

class TSATDinamico : public TSATClass {
 public:
  using TSATClass::TSATClass;
  ~TSATDinamico() override;

  void LoadDLLFunctions() override;
  void FreeDLLFunctions() override;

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
  std::string ConsultarUltimaSessaoFiscal() override;

 protected:
  // Selects the convention of the calls on 32-bit Windows; TSATDinamico_stdcall sets it.
  bool FStdCall = false;

 private:
  // In the library's export order; the 16th is optional.
  enum Funcao {
    fAssociarAssinatura, fAtivarSAT, fAtualizarSoftwareSAT, fBloquearSAT, fCancelarUltimaVenda,
    fComunicarCertificadoICPBRASIL, fConfigurarInterfaceDeRede, fConsultarNumeroSessao, fConsultarSAT,
    fConsultarStatusOperacional, fDesbloquearSAT, fEnviarDadosVenda, fExtrairLogs, fTesteFimAFim,
    fTrocarCodigoDeAtivacao, fConsultarUltimaSessaoFiscal, fTotal
  };
  void* FFuncoes[fTotal] = {};
};

class TSATDinamico_cdecl : public TSATDinamico {
 public:
  using TSATDinamico::TSATDinamico;
  std::string GetModeloStr() const override { return "Emulador_SAT_Dinamico_cdecl"; }
};

class TSATDinamico_stdcall : public TSATDinamico {
 public:
  explicit TSATDinamico_stdcall(TDonoSAT& AOwner) : TSATDinamico(AOwner) { FStdCall = true; }
  std::string GetModeloStr() const override { return "Emulador_SAT_Dinamico"; }
};

}  // namespace sat
