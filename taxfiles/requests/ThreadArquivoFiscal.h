#pragma once
// The worker thread of a tax-file request: it asks the server for the kind's file (or package), writes
// the answer under the install root and tells the user with a notice, while the user goes on working.
// One class for the four kinds; the four names carry the windows' arguments in their order. A window
// starts one with Inicia and forgets it: the thread owns itself and ends on its own, counted in the
// session's generations of its kind (not the package) while it runs. Nothing touches a window from
// here: notices and messages go to the GUI thread through the server gate's notifier.

#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "taxfiles/requests/ArquivoFiscal.h"
#include "taxfiles/requests/ServicoArquivoFiscal.h"

namespace qv::data {
class Date;
}

namespace qv::arquivosfiscais {

class TThreadArquivoFiscal {
 public:
  virtual ~TThreadArquivoFiscal() = default;
  TThreadArquivoFiscal(const TThreadArquivoFiscal&) = delete;
  TThreadArquivoFiscal& operator=(const TThreadArquivoFiscal&) = delete;

  // Runs `t` on a thread of its own, which frees it when it ends; ready once its notice went out.
  static std::shared_future<void> Inicia(std::unique_ptr<TThreadArquivoFiscal> t);

  TTipoArquivoFiscal Tipo() const { return tipo_; }
  const std::string& Path() const { return Path_; }
  // The run itself, on the calling thread.
  void Execute();

  // The file kinds' fields.
  int Mes = 0, Ano = 0, Finalidade = 0;
  std::int64_t Fechamento = 0;  // the inventory closing's key (Sintegra's register 74, SPED's block H); 0 for none
  int MotivoInventario = 0;     // SPED Fiscal's
  // The package's request (company, user and workstation are the session's, read when it runs).
  TPedidoPacoteMensal Pacote;

 protected:
  TThreadArquivoFiscal(TTipoArquivoFiscal tipo, std::string path) : tipo_(tipo), Path_(std::move(path)) {}

 private:
  void ExecutaArquivo();
  void ExecutaPacote();

  TTipoArquivoFiscal tipo_;
  std::string Path_;
};

class TThreadSintegra : public TThreadArquivoFiscal {
 public:
  TThreadSintegra(int Mes, int Ano, int Finalidade, std::int64_t Fechamento, std::string Path);
};

class TThreadSpedFiscal : public TThreadArquivoFiscal {
 public:
  TThreadSpedFiscal(int Mes, int Ano, int Finalidade, std::int64_t Inventario, int MotivoInventario, std::string Path);
};

class TThreadSpedContribuicoes : public TThreadArquivoFiscal {
 public:
  TThreadSpedContribuicoes(int Mes, int Ano, int Finalidade, std::string Path);
};

class TThreadFechamentoMensal : public TThreadArquivoFiscal {
 public:
  // The flags in the list's order: NF-e, NFC-e, CT-e, CT-e OS, inbound notes, Sintegra and the two
  // reports.
  struct Documentos {
    bool pGeranfe = false, pGeranfce = false, pGeracte = false, pGeracteos = false, pGeraNotasEntrada = false,
         pGeraSintegra = false, pGeraSpedFiscal = false, pGeraSpedContribuicoes = false;
  };
  TThreadFechamentoMensal(const qv::data::Date& pDataInicio, const qv::data::Date& pDataFim, int pAmbiente,
                          int pTipoRetorno, int pTipoSeparacao, std::int64_t pInvenatario, const Documentos& documentos,
                          std::string pEmail, std::string pPath);
};

// The warning of an e-mailed package when no answer came: the mail may not have gone.
inline constexpr const char* kPacoteSemResposta =
    "O servidor não respondeu: o pacote pode não ter sido enviado para o email solicitado.";
inline constexpr const char* kPacoteEnviado = "Pacote arquivos XML gerado e enviado para o email solicitado com sucesso.";
inline constexpr const char* kPacoteVazio = "Não há Arquivos XML para o período informado.";
inline constexpr const char* kArquivoEmUso = "Arquivo em uso em outro Aplicativo";

}  // namespace qv::arquivosfiscais
