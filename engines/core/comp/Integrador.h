#pragma once
// The Integrador client: requests and answers exchanged as files with the Integrador program.

#include "engines/core/DFeException.h"
#include "engines/core/Leitor.h"
#include "engines/core/comp/Component.h"
#include "engines/core/comp/IntegradorResposta.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace dfe {
class TGerador;

using dfe::TGerador;
class TMetodo;
class TParametro;
class TIntegrador;
class TEnviarPagamento;
class TStatusPagamento;
class TVerificarStatusValidador;
class TRespostaFiscal;
class TRespostaPagamento;
class TRespostaStatusPagamento;
class TRespostaVerificarStatusValidador;
class TRetornoRespostaFiscal;

class EIntegradorException : public EException {
 public:
  using EException::EException;
};

class EComandoIntegradorException : public EException {
 public:
  using EException::EException;
};

// The file exchange with the Integrador: a request file dropped into the input folder, the answer
// of the same session picked up from the output folder.
class TComandoIntegrador {
 public:
  explicit TComandoIntegrador(TIntegrador* AOwner);

  // PermitirReenvio: a request the Integrador has not taken after 5 seconds is withdrawn and
  // written again under a new name. Payment commands pass false: a payment is never sent twice.
  std::string EnviaComando(int numeroSessao, const std::string& Nome, const std::string& Comando,
                           int TimeOutComando = 0, bool PermitirReenvio = true);
  void Clear();

  const std::string& PastaInput() const { return FPastaInput; }
  void SetPastaInput(const std::string& v);
  const std::string& PastaOutput() const { return FPastaOutput; }
  void SetPastaOutput(const std::string& v);

  int Timeout = 30;  // seconds
  // The shortest wait for an answer, in seconds; the Integrador needs this much to start a job.
  int EsperaMinima = 25;
  std::string Erro;
  bool ErroTimeout = false;
  std::string Resposta;
  TIntegradorResposta IntegradorResposta;
  std::string PastaBackup;
  TLeitor Leitor;

 private:
  std::string CriarArquivo(const std::string& nomeSemExtensao, const std::string& Comando);
  bool Retirar(const std::string& arquivo);
  bool ProcurarResposta(int numeroSessao, std::string& resposta);
  void Backup(const std::string& nomeArquivo, const std::string& conteudo);

  TIntegrador* FOwner;
  std::string FPastaInput;
  std::string FPastaOutput;
};

using TIntegradorGetNumeroSessao = std::function<void(int& NumeroSessao)>;
using TIntegradorGravarLog = std::function<void(const std::string& ALogLine, bool& Tratado)>;

// Client of the Integrador program: builds a request from a component, a method and named
// parameters, exchanges it through the folders and returns the answer's payload.
class TIntegrador : public TComponent {
 public:
  TIntegrador();
  ~TIntegrador() override;

  void Clear();
  void SetNomeMetodo(const std::string& NomeMetodo, bool Homologacao);
  int GerarNumeroSessao();
  std::string Enviar(bool AdicionarNumeroSessao);

  std::unique_ptr<TRespostaPagamento> EnviarPagamento(TEnviarPagamento& Pagamento);
  std::unique_ptr<TRespostaStatusPagamento> EnviarStatusPagamento(TStatusPagamento& StatusPagamento);
  std::unique_ptr<TRespostaVerificarStatusValidador> VerificarStatusValidador(
      TVerificarStatusValidador& AVerificarStatusValidador);
  std::unique_ptr<TRetornoRespostaFiscal> RespostaFiscal(TRespostaFiscal& ARespostaFiscal);
  std::string ConsultarNumeroSessaoIntegrador(int ANumeroSessao);

  void DoLog(const std::string& AString);

  TComandoIntegrador& ComandoIntegrador() { return *FComandoIntegrador; }
  int NumeroSessao() const { return FNumeroSessao; }
  std::vector<std::string>& Parametros() { return FParametros; }
  const std::vector<std::string>& Respostas() const { return FRespostas; }
  const std::string& ErroResposta() const { return FComandoIntegrador->Erro; }
  const std::string& UltimaResposta() const { return FComandoIntegrador->Resposta; }

  std::string NomeMetodo;
  std::string NomeComponente;
  std::string ArqLOG;
  TIntegradorGetNumeroSessao OnGetNumeroSessao;
  TIntegradorGravarLog OnGravarLog;

 private:
  std::string Comando(const std::string& nome, const std::string& request);
  std::string ComandoPagamento(const std::string& nome, const std::string& request);

  std::unique_ptr<TGerador> FGerador;
  std::unique_ptr<TComandoIntegrador> FComandoIntegrador;
  std::unique_ptr<TParametro> FParametro;
  std::unique_ptr<TMetodo> FMetodo;
  int FNumeroSessao = 0;
  std::vector<std::string> FParametros;
  std::vector<std::string> FRespostas;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TMetodo;
using dfe::TParametro;
using dfe::TIntegrador;
using dfe::TEnviarPagamento;
using dfe::TStatusPagamento;
using dfe::TVerificarStatusValidador;
using dfe::TRespostaFiscal;
using dfe::TRespostaPagamento;
using dfe::TRespostaStatusPagamento;
using dfe::TRespostaVerificarStatusValidador;
using dfe::TRetornoRespostaFiscal;
using dfe::EIntegradorException;
using dfe::EComandoIntegradorException;
using dfe::TIntegradorResposta;
using dfe::TComandoIntegrador;
using dfe::TIntegradorGetNumeroSessao;
using dfe::TIntegradorGravarLog;
