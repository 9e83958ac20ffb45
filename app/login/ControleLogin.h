#pragma once
// TControleLogin: the login's server work. The password is checked by the application server's
// login resource (it keeps only a salted hash); the session content the login loads is built
// aside in a TSessaoLogin and put into the session only when every step succeeded, so a failed or
// cancelled change of user leaves the running session as it was.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/data/DataSet.h"

namespace qv::core {
class TClasseBase;
struct TRESTResponse;
}

namespace qv::reports {
enum class TAmbienteDocumento;
}

namespace qv::app {

class TEmpresaConfiguracao;

// The progress callback: (text, whether the window's animation runs). Called on the worker thread.
using TIncProgress = std::function<void(const std::string&, bool)>;

// Everything a login loads, before it is put into the session.
struct TSessaoLogin {
  TSessaoLogin();
  ~TSessaoLogin();
  std::int64_t IDUsuario = 0;
  std::shared_ptr<qv::core::TClasseBase> Usuario;  // a TUsuario made from the server's answer
  std::int64_t IDmaquina = 0;
  std::int64_t IDEmpresa = 0;
  std::int64_t IDRede = 0;
  std::string EmpresaNome, EmpresaCNPJ, EmpresaUF;
  int TipoImposto = 0;
  double AliquotaPis = 0, AliquotaCofins = 0;
  qv::data::DataSet cdsPermissao;
  qv::data::DataSet cdsEmpresa;
  std::unique_ptr<TEmpresaConfiguracao> Configuracao;
};

// The outcome of the server's password check.
struct TVerificacaoLogin {
  enum class Resultado { Aceito, Incorreta, Inativo } resultado = Resultado::Incorreta;
  std::int64_t codigo = 0;
  std::string nome, login, email, status;
  // The token the server gave this workstation for the user, kept for its next login.
  std::string ficha;
};

class TControleLogin {
 public:
  static inline const char* const kMsgIncorreta = "Sua conta ou senha está incorreta.";
  static inline const char* const kMsgInativo = "Usuário não está mais ativo!";

  // Checks the login on the server, loads the session content aside, then puts it in the session
  // (TSistema, the connection module's company and permission datasets, the company
  // configuration). The work runs on a worker thread while the calling (GUI) thread keeps pumping
  // events. Raises with the failure's text; the session is then untouched.
  static void Logar(const std::string& pLogin, const std::string& pSenha, const TIncProgress& pIncProgress,
                    std::int64_t pMaquina, std::int64_t pEmpresa);

  // The steps apart, for tests and for callers that run them on their own thread.
  static TVerificacaoLogin Verifica(std::int64_t pEmpresa, const std::string& pLogin, const std::string& pSenha);
  // The server's answer to the check, read; raises on a refusal or an answer of another form.
  static TVerificacaoLogin LeVerificacao(const qv::core::TRESTResponse& resposta);
  static std::unique_ptr<TSessaoLogin> Carrega(const std::string& pLogin, const std::string& pSenha,
                                               const TIncProgress& pIncProgress, std::int64_t pMaquina,
                                               std::int64_t pEmpresa);
  static void Efetiva(TSessaoLogin& novo);
  // The environment (1 production, 2 homologation) the configuration issues that document in: what
  // the document records are read under after a login.
  static int AmbienteDoDocumento(const TEmpresaConfiguracao& c, qv::reports::TAmbienteDocumento documento);
  // The state clock of the last company logged on this workstation, put on at start before anything is
  // logged: the log's first lines then read the same clock as the lines written after the login.
  static void UsaRelogioLembrado();
  static inline const char* const kChaveRelogio = "UFRelogio";

  static inline const char* const kMsgUsuarioInvalido = "Usuário ou email inválido";
  static inline const char* const kMsgDestinoRecuperacao = "o e-mail cadastrado do usuário";
  static inline const char* const kMsgCodigoInvalido = "Código inválido";

  // Password recovery. The server makes the code (kept there only as a hash, with expiry and an
  // attempt limit) and mails it to the user's address from its own account; its answer is the same
  // whoever is named, so it tells neither the code nor whether the user exists. Answers the text
  // the window shows for the destination; raises kMsgUsuarioInvalido for a blank entry and the
  // server's text when it asks to wait.
  static std::string RecuperaSenha(std::int64_t pEmpresa, const std::string& pUsuario);
  // Whether the typed code is the pending one (a wrong guess counts against the limit).
  static bool ConfereCodigo(std::int64_t pEmpresa, const std::string& pUsuario, const std::string& pCodigo);
  // Sets the new password with the code; raises kMsgCodigoInvalido when the code no longer holds.
  static void RedefineSenha(std::int64_t pEmpresa, const std::string& pUsuario, const std::string& pCodigo,
                            const std::string& pSenha);

  // The logged company's configuration; nullptr before the first login.
  static TEmpresaConfiguracao* ConfiguracaoEmpresa();
  // Reads the logged company's configuration again (after it was saved), for every window at once.
  static void RecarregaConfiguracaoEmpresa(std::int64_t pEmpresa);
};

}  // namespace qv::app
