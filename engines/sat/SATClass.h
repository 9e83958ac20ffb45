#pragma once
// The pieces between the SAT component and the back-ends that talk to a device: the error every
// SAT failure raises, the abstract back-end with its operations in slot order, the parsed device
// answer and the operational status. A back-end never interprets an answer; the component does.

#include "engines/core/DFeDateTime.h"
#include "platform/os/BibliotecaDinamica.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace dfe {
class TIntegrador;
}

namespace sat {

// What a back-end asks of the component that drives it: the device library's name, the session and the
// activation code of a command, the Integrador, the log and the command's frame. The component implements it,
// so that the back-ends it makes need nothing of it.
class TDonoSAT {
 public:
  virtual const std::string& NomeDLL() const = 0;
  virtual int numeroSessao() const = 0;
  virtual std::string codigoDeAtivacao() const = 0;
  virtual dfe::TIntegrador* Integrador() const = 0;
  virtual void DoLog(const std::string& AString) = 0;
  virtual void IniciaComando() = 0;
  virtual std::string FinalizaComando(const std::string& AResult) = 0;
  // Inside a command frame only: the answer of the next FinalizaComando may carry any session.
  virtual void AceitarQualquerSessao() = 0;

 protected:
  ~TDonoSAT() = default;
};

class ESATErro : public std::runtime_error {
 public:
  explicit ESATErro(const std::string& msg) : std::runtime_error(msg) {}
};

// The back-end. The base fails every command with the not-implemented text; the device-library
// back-ends bind their functions through BindDLLFunction.
class TSATClass {
 public:
  explicit TSATClass(TDonoSAT& AOwner);
  TSATClass(const TSATClass&) = delete;
  TSATClass& operator=(const TSATClass&) = delete;
  virtual ~TSATClass();

  virtual std::string GetModeloStr() const { return "Não Definido"; }
  std::string ModeloStr() const { return GetModeloStr(); }
  virtual void LoadDLLFunctions();
  virtual void FreeDLLFunctions();
  // Leaves a bound address alone; otherwise loads NomeDLL and looks `NomeFuncao` up, clearing the
  // address and raising when either fails.
  virtual void BindDLLFunction(const std::string& NomeFuncao, void*& Endereco);
  virtual void Inicializar();
  virtual void DesInicializar();

  virtual std::string AssociarAssinatura(const std::string& CNPJvalue, const std::string& assinaturaCNPJs);
  virtual std::string AtivarSAT(int subComando, const std::string& CNPJ, int cUF);
  virtual std::string AtualizarSoftwareSAT();
  virtual std::string BloquearSAT();
  virtual std::string CancelarUltimaVenda(const std::string& chave, const std::string& dadosCancelamento);
  virtual std::string ComunicarCertificadoICPBRASIL(const std::string& certificado);
  virtual std::string ConfigurarInterfaceDeRede(const std::string& dadosConfiguracao);
  virtual std::string ConsultarNumeroSessao(int cNumeroDeSessao);
  virtual std::string ConsultarSAT();
  virtual std::string ConsultarStatusOperacional();
  virtual std::string DesbloquearSAT();
  virtual std::string EnviarDadosVenda(const std::string& dadosVenda);
  virtual std::string ExtrairLogs();
  virtual std::string TesteFimAFim(const std::string& dadosVenda);
  virtual std::string TrocarCodigoDeAtivacao(const std::string& codigoDeAtivacaoOuEmergencia, int opcao,
                                             const std::string& novoCodigo);
  virtual std::string ConsultarUltimaSessaoFiscal();

 protected:
  [[noreturn]] void ErroNaoImplementado(const std::string& NomeProcedure) const;
  TDonoSAT& FOwner;
  qv::os::TBibliotecaDinamica FBiblioteca;
};

// One device answer split at its pipes; writing RetornoStr parses. A short or malformed answer
// never fails: missing numbers stay 0 and the whole text becomes the message.
class TSATResposta {
 public:
  int numeroSessao = 0;
  int codigoDeRetorno = 0;
  int codigoDeErro = 0;
  std::string mensagemRetorno;
  int codigoSEFAZ = 0;
  std::string mensagemSEFAZ;
  std::vector<std::string> RetornoLst;

  void Clear();
  const std::string& RetornoStr() const { return FRetornoStr; }
  void SetRetornoStr(const std::string& AValue);

 private:
  std::string FRetornoStr;
};

enum TSATStatusLan { lanCONECTADO, lanNAO_CONECTADO };
enum TSATNivelBateria { batALTO, batMEDIO, batBAIXO };
enum TSATEstadoOperacao {
  opDESBLOQUEADO,
  opBLOQUEIO_SEFAZ,
  opBLOQUEIO_CONTRIBUINTE,
  opBLOQUEIO_AUTONOMO,
  opBLOQUEIO_DESATIVACAO
};

std::string StatusLanToStr(TSATStatusLan t);
TSATStatusLan StrToStatusLan(bool& ok, const std::string& s);
std::string NivelBateriaToStr(TSATNivelBateria t);
TSATNivelBateria StrToNivelBateria(bool& ok, const std::string& s);
std::string EstadoOperacaoToStr(TSATEstadoOperacao t);
TSATEstadoOperacao StrToEstadoOperacao(bool& ok, const std::string& s);

struct TSATStatus {
  std::string NSERIE, LAN_MAC;
  TSATStatusLan STATUS_LAN = lanCONECTADO;
  TSATNivelBateria NIVEL_BATERIA = batALTO;
  std::string MT_TOTAL, MT_USADA;
  dfe::TDateTime DH_ATUAL = 0;
  std::string VER_SB, VER_LAYOUT, ULTIMO_CFe, LISTA_INICIAL, LISTA_FINAL;
  dfe::TDateTime DH_CFe = 0, DH_ULTIMA = 0, CERT_EMISSAO = 0, CERT_VENCIMENTO = 0;
  TSATEstadoOperacao ESTADO_OPERACAO = opDESBLOQUEADO;
  void Clear() { *this = TSATStatus(); }
};

}  // namespace sat
