#pragma once
// TMotorSAT: the one component through which the system handles CF-e SAT receipts. It holds the
// current sale and cancellation, runs every device command through an exchangeable back-end inside
// one command frame (session number, busy flag, log, answer parsing and the check that the answer
// belongs to the session sent), decodes and files the CF-e the device returns, and loads batches.
// It promises that the busy flag is off after every command, whatever the back-end did, and that
// the activation code is asked from its event for each use and never kept.

#include "engines/core/comp/Component.h"
#include "engines/sat/SATExtratoLink.h"
#include "engines/sat/CFe.h"
#include "engines/sat/CFeCanc.h"
#include "engines/sat/Rede.h"
#include "engines/sat/SATClass.h"
#include "engines/sat/SATConfig.h"

#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace dfe {
class TDFeSSL;
class TRIDoViza;
class TIntegrador;
}

namespace sat {

enum TSATModelo { satNenhum, satDinamico_cdecl, satDinamico_stdcall, mfe_Integrador_XML };

class TMotorSAT : public TComponent, public TDonoSAT {
  friend class TSATExtratoLink;

 public:
  TMotorSAT();
  ~TMotorSAT() override;

  dfe::TRIDoViza* MAIL() const { return FMAIL; }
  void SetMAIL(dfe::TRIDoViza* AValue);
  dfe::TIntegrador* Integrador() const override { return FIntegrador; }
  void SetIntegrador(dfe::TIntegrador* AValue);
  TSATExtratoLink* Extrato() const { return FExtrato; }
  void SetExtrato(TSATExtratoLink* AValue);
  TSATModelo Modelo() const { return FModelo; }
  void SetModelo(TSATModelo AValue);
  const std::string& NomeDLL() const override { return FNomeDLL; }
  void SetNomeDLL(const std::string& AValue);
  bool ValidarNumeroSessaoResposta = false;
  int NumeroTentativasValidarSessao = 1;
  std::string ArqLOG;

  std::function<void(const std::string& ALogLine, bool& Tratado)> OnGravarLog;
  std::function<void(std::string& Chave)> OnGetcodigoDeAtivacao;
  std::function<void(std::string& Chave)> OnGetsignAC;
  std::function<void(int& NumeroSessao)> OnGetNumeroSessao;
  std::function<void(TMotorSAT& Sender)> OnAguardandoRespostaChange;
  std::function<void(const std::string& ADados, std::string& ARetorno)> OnEnviarDadosVenda;
  std::function<void(const std::string& ADados, std::string& ARetorno)> OnCancelarUltimaVenda;
  std::function<void(std::string& ARetorno)> OnConsultaStatusOperacional;
  std::function<void(std::string& ARetorno)> OnExtrairLogs;
  std::function<void(std::string& ARetorno)> OnConsultarSAT;
  std::function<void(const std::string& ADados, std::string& ARetorno)> OnConsultarNumeroSessao;
  std::function<void(int ACod, const std::string& AMensagem)> OnMensagemSEFAZ;
  std::function<void(std::string& APath, const std::string& ACNPJ, dfe::TDateTime AData)> OnCalcPath;
  std::function<void(std::string& ARetorno)> OnConsultarUltimaSessaoFiscal;

  TSATConfig& Config() { return FConfig; }
  TSATConfigArquivos& ConfigArquivos() { return FConfigArquivos; }
  TRede& Rede() { return FRede; }
  TSATClass& SAT() { return *FSAT; }
  dfe::TDFeSSL& SSL() { return *FSSL; }
  TCFe& CFe() { return FCFe; }
  TCFeCanc& CFeCanc() { return FCFeCanc; }
  TLoteCFeCollection& LoteCFe() { return FLoteCFe; }
  dfe::OwningList<TCFeCanc>& LoteCFeCanc() { return FLoteCFeCanc; }
  TSATStatus& Status() { return FStatus; }
  TSATResposta& Resposta() { return FResposta; }
  std::string PrefixoCFe = "CFe";

  bool Inicializado() const { return FInicializado; }
  void SetInicializado(bool v);
  std::string ModeloStr() const { return FSAT->ModeloStr(); }
  int numeroSessao() const override { return FnumeroSessao; }
  std::string codigoDeAtivacao() const override;
  std::string signAC() const;
  const std::string& RespostaComando() const { return FRespostaComando; }
  bool AguardandoResposta() const { return FAguardandoResposta; }

  void Inicializar();
  void DesInicializar();
  int GerarnumeroSessao();
  void InicializaCFe();
  void InicializaCFe(TCFe& ACFe);
  void CFe2CFeCanc();
  bool ValidarDadosVenda(const std::string& dadosVenda, std::string& msgErro);
  double VerificarVersaoSAT(double VersaoLayout = 0);
  bool LerLoteCFe(const std::string& AFileName, bool AGravarXml = false);
  std::string CalcCFeNomeArq(const std::string& Pasta, const std::string& NomeArquivo = "",
                             const std::string& Sufixo = "", const std::string& Extensao = ".xml");
  std::string CalcCFeCancNomeArq(const std::string& Pasta, const std::string& NomeArquivo = "",
                                 const std::string& Sufixo = "", const std::string& Extensao = ".xml");
  std::string GetNomeModeloCFe() const { return PrefixoCFe; }

  void DoLog(const std::string& AString) override;
  void IniciaComando() override;
  std::string FinalizaComando(const std::string& AResult) override;
  void DecodificaRetorno6000();
  void DecodificaRetorno7000();

  std::string AssociarAssinatura(const std::string& CNPJvalue, const std::string& assinaturaCNPJs);
  std::string AtivarSAT(int subComando, const std::string& CNPJ, int cUF);
  std::string AtualizarSoftwareSAT();
  std::string BloquearSAT();
  std::string CancelarUltimaVenda();
  std::string CancelarUltimaVenda(const std::string& chave, const std::string& dadosCancelamento);
  std::string ComunicarCertificadoICPBRASIL(const std::string& certificado);
  std::string ConfigurarInterfaceDeRede(const std::string& dadosConfiguracao = "");
  std::string ConsultarNumeroSessao(int cNumeroDeSessao);
  std::string ConsultarSAT();
  std::string ConsultarStatusOperacional();
  std::string DesbloquearSAT();
  std::string EnviarDadosVenda();
  std::string EnviarDadosVenda(const std::string& dadosVenda);
  std::string ExtrairLogs(std::string& ALog);
  void ExtrairLogs(std::vector<std::string>& ALinhas);
  void ExtrairLogsArquivo(const std::string& AArquivo);
  std::string TesteFimAFim(const std::string& dadosVenda);
  std::string TrocarCodigoDeAtivacao(const std::string& codigoDeAtivacaoOuEmergencia, int opcao,
                                     const std::string& novoCodigo);
  std::string ConsultarUltimaSessaoFiscal();

  void ImprimirExtrato();
  void ImprimirExtratoResumido();
  void ImprimirExtratoCancelamento();
  // The current CF-e's XML goes along as "AD" + its ID + ".xml".
  void EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                   const std::vector<std::string>* sMensagem = nullptr, const std::vector<std::string>* sCC = nullptr,
                   const std::vector<std::string>* Anexos = nullptr);
  void EnviarEmail(const std::string& sPara, const std::string& sAssunto, const std::string& NomeArq,
                   const std::vector<std::string>* sMensagem, const std::vector<std::string>* sCC,
                   const std::vector<std::string>* Anexos, const std::string* StreamCFe);

  void AceitarQualquerSessao() override { FSessaoAVerificar = -1; }

 protected:
  void Notification(TComponent& removido) override;

 private:
  // One command inside the frame. `ASessaoAVerificar` -1 accepts any session in the answer, a
  // positive number is the lost session being sought. `AComandoLogGeral` is the command text for
  // OnGravarLog when the full one (with the sale data) may go only to ArqLOG.
  std::string Executar(const std::string& AComandoLog, const std::function<std::string()>& ACorpo,
                       int ASessaoAVerificar = 0, const std::string& AComandoLogGeral = "");
  void DoLog(const std::string& AString, const std::string& AStringGeral);
  std::string ConsultarNumeroSessaoRecuperando(int ASessaoPerdida);
  std::string ConsultarNumeroSessaoComo(int cNumeroDeSessao, int ASessaoAVerificar);
  std::string ComoEnvioUtf8(const std::string& dados) const;
  void SetAguardandoResposta(bool v);
  void DecodificaRetorno9000();
  void DecodificaRetorno10000();
  std::string NomeEnvio() const;
  std::string ComoUtf8(const std::string& resposta) const;

  dfe::TRIDoViza* FMAIL = nullptr;
  dfe::TIntegrador* FIntegrador = nullptr;
  TSATExtratoLink* FExtrato = nullptr;
  TSATModelo FModelo = satNenhum;
  std::string FNomeDLL;
  TSATConfig FConfig{*this};
  TSATConfigArquivos FConfigArquivos{*this};
  TRede FRede;
  TCFe FCFe;
  TCFeCanc FCFeCanc;
  TLoteCFeCollection FLoteCFe;
  dfe::OwningList<TCFeCanc> FLoteCFeCanc;
  TSATStatus FStatus;
  TSATResposta FResposta;
  std::unique_ptr<dfe::TDFeSSL> FSSL;
  std::unique_ptr<TSATClass> FSAT;

  bool FInicializado = false;
  bool FAguardandoResposta = false;
  int FnumeroSessao = 0;
  std::string FRespostaComando;
  std::string ComandoLog;
  std::string ComandoLogGeral;
  int ErrosSessaoCount = 0;
  int FSessaoAVerificar = 0;
  std::deque<int> FSessoesRecentes;
  unsigned FSemente = 0;
};

}  // namespace sat
