#pragma once
// ISessao: the session values the server gate needs. The session object of the start-up layer
// implements it and registers itself at start; tests register a fake.

#include <cstdint>
#include <string>

namespace qv::core {

struct TServidor;

class ISessao {
 public:
  virtual ~ISessao() = default;
  // The id the application server hands out; sent with every request and replaced by the answer's.
  virtual std::string SecaoID() const = 0;
  virtual void SetSecaoID(const std::string& id) = 0;
  // The application server the session works against.
  virtual const TServidor& Servidor() const = 0;
  virtual std::int64_t IDEmpresa() const = 0;
  virtual std::int64_t IDRede() const = 0;
  virtual std::int64_t IDUsuario() const = 0;
  virtual std::int64_t IDmaquina() const = 0;
  virtual bool Teste() const = 0;
};

// The registered session; nullptr before one is registered. Not owned.
void SetSessao(ISessao* sessao);
ISessao* Sessao();
// The registered session, or AppError when none is registered.
ISessao& SessaoAtiva();
// The registered session's company, user and workstation; 0 when no session is registered.
std::int64_t EmpresaLogada();
std::int64_t UsuarioLogado();
std::int64_t MaquinaLogada();

}  // namespace qv::core
