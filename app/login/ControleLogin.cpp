/*
 * Checks a login on the application server, builds the session around it and drives password
 * recovery. Logar runs Carrega on a worker thread; Carrega gets the server's verdict through
 * Verifica, then fills a TSessaoLogin from that answer and from TCarregadorSessao. Back on the
 * calling thread, Efetiva puts the result into TSistema, TDAOConexao and one process-wide
 * configuration pointer. Recovery keeps no state here between its steps: the caller passes
 * company, user and code again each time. Both paths send the workstation's stored token when it
 * has one.
 */
#include "app/login/ControleLogin.h"

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/permissao/CarregadorSessao.h"
#include "app/sessao/Sistema.h"
#include "core/data/ClasseBase.h"
#include "core/net/ControleBase.h"
#include "core/net/ControleServidorAntigo.h"
#include "core/net/DAOConexao.h"
#include "core/net/ServicoBase.h"
#include "platform/data/Relogio.h"
#include "platform/os/InstallRoot.h"
#include "platform/os/SettingsStore.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"
#include "platform/text/Inteiro.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <nlohmann/json.hpp>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace qv::app {

namespace controlelogin_detail {

// Bodies go out as JSON text already serialised, and answers come back raw: a caller must pass
// them through Resposta before reading anything.
class TServicoLogin : public qv::core::TServicoBase {
 public:
  using TServicoBase::TServicoBase;
  qv::core::TRESTResponse verifica(const std::string& corpo) { return post("login/verifica", corpo); }
  qv::core::TRESTResponse recupera(const std::string& corpo) { return post("login/recupera", corpo); }
  qv::core::TRESTResponse confere(const std::string& corpo) { return post("login/recupera/confere", corpo); }
  qv::core::TRESTResponse redefine(const std::string& corpo) { return post("login/recupera/senha", corpo); }
};

// Made as a local in each call, so no client is held over from a server selected earlier;
// TControleTenancia has to reset its own for that.
class TControleLoginServidor : public qv::core::TControleBase<TServicoLogin> {};

// The refusal check comes first, so the server's own text wins over the generic message. Only a
// JSON object is let through, because the callers use value() on the result and that throws on any
// other kind of JSON.
nlohmann::json Resposta(const qv::core::TRESTResponse& r) {
  qv::core::TControleServidorAntigo::VerificaResposta(r);
  auto corpo = qv::text::JsonExternoOuDescartado<nlohmann::json>(r.BodyAsString);
  if (!corpo.is_object()) throw std::runtime_error("Resposta inválida do servidor de aplicação.");
  return corpo;
}

// Lenient on purpose of display fields: an absent, null or non-text value gives an empty string
// instead of an exception, so {"nome": 5} reads as "".
std::string Texto(const nlohmann::json& j, const char* nome) {
  return j.contains(nome) && j[nome].is_string() ? j[nome].get<std::string>() : std::string();
}

// The token the server gave this workstation at its last login of a user, kept in the install root
// (readable by its owner only): past the guesses a login may take from all addresses, the server
// lets on only the workstations that hold one of that login's.
qv::os::SettingsStore Fichas() { return qv::os::SettingsStore(qv::os::InstallRoot::Conf() / "FichasLogin.ini"); }

// The key joins company and trimmed login, so company 7 with " ANA " and with "ANA" both give
// "7:ANA" before the hex step. Case is not folded, and the same login in two companies keeps two
// tokens. Changing this format orphans the tokens already stored.
std::string ChaveFicha(std::int64_t empresa, const std::string& login) {
  const auto b = login.find_first_not_of(" \t\r\n");
  // The npos test is needed: substr(npos) throws on a blank login, which here gives an empty text
  // instead.
  const std::string t = b == std::string::npos ? std::string() : login.substr(b, login.find_last_not_of(" \t\r\n") - b + 1);
  return "F" + qv::text::Hex(std::to_string(empresa) + ":" + t);
}

// A recovery's request with the token of the login named, where this workstation keeps one: the
// server then knows the request for the owner's own, which guessers elsewhere cannot hold off.
nlohmann::json ComFicha(nlohmann::json pedido, std::int64_t empresa, const std::string& usuario) {
  // The token is looked up by what was typed at login. A user who logs in by name and asks for
  // recovery by e-mail finds none, and the request then goes without the field.
  if (const auto ficha = Fichas().Le(ChaveFicha(empresa, usuario)); ficha && !ficha->empty()) pedido["ficha"] = *ficha;
  return pedido;
}

// Null until the first Efetiva. It is returned by reference so that callers can replace the object
// itself. Nothing locks it; Carrega, on the worker thread, fills the pointer inside its own
// TSessaoLogin instead.
std::unique_ptr<TEmpresaConfiguracao>& ConfiguracaoLogada() {
  static std::unique_ptr<TEmpresaConfiguracao> c;
  return c;
}

}  // namespace controlelogin_detail

// Defined here because the header only declares TEmpresaConfiguracao, and destroying the
// unique_ptr needs the complete type.
TSessaoLogin::TSessaoLogin() = default;
TSessaoLogin::~TSessaoLogin() = default;

TVerificacaoLogin TControleLogin::Verifica(std::int64_t pEmpresa, const std::string& pLogin, const std::string& pSenha) {
  using namespace controlelogin_detail;
  TControleLoginServidor controle;
  nlohmann::json pedido{{"empresa", pEmpresa}, {"login", pLogin}, {"senha", pSenha}};
  const std::string chave = ChaveFicha(pEmpresa, pLogin);
  if (const auto ficha = Fichas().Le(chave); ficha && !ficha->empty()) pedido["ficha"] = *ficha;
  auto v = LeVerificacao(controle.Servico().verifica(pedido.dump()));
  // Only an accepted answer can carry a token, so a wrong password leaves the stored one in place.
  if (!v.ficha.empty()) Fichas().Grava(chave, v.ficha);
  return v;
}

// A wrong password or an inactive user comes back as a result; a refused request or a malformed
// answer raises.
TVerificacaoLogin TControleLogin::LeVerificacao(const qv::core::TRESTResponse& resposta) {
  using namespace controlelogin_detail;
  const auto corpo = Resposta(resposta);
  TVerificacaoLogin v;
  if (corpo.value("ok", false)) {
    v.ficha = Texto(corpo, "ficha");
    const auto& u = corpo.at("usuario");
    v.resultado = TVerificacaoLogin::Resultado::Aceito;
    // The user code is the one field that must be readable, since the permissions are loaded by
    // it; the texts below may be empty.
    const auto codigo = qv::text::InteiroJson<std::int64_t>(u.at("codigo"));
    if (!codigo) throw std::runtime_error("Resposta inválida do servidor de aplicação.");
    v.codigo = *codigo;
    v.nome = Texto(u, "nome");
    v.login = Texto(u, "login");
    v.email = Texto(u, "email");
    v.status = Texto(u, "status");
  } else {
    // Any reason other than "inativo", or none at all, counts as a wrong login.
    v.resultado = Texto(corpo, "motivo") == "inativo" ? TVerificacaoLogin::Resultado::Inativo
                                                      : TVerificacaoLogin::Resultado::Incorreta;
  }
  return v;
}

// Touches only the new TSessaoLogin, so an exception at any step just discards it. The password
// check comes before every load.
std::unique_ptr<TSessaoLogin> TControleLogin::Carrega(const std::string& pLogin, const std::string& pSenha,
                                                      const TIncProgress& pIncProgress, std::int64_t pMaquina,
                                                      std::int64_t pEmpresa) {
  auto progresso = [&](const char* texto) {
    if (pIncProgress) pIncProgress(texto, false);
  };
  auto novo = std::make_unique<TSessaoLogin>();
  progresso("Carregando dados do usuário ...");
  const TVerificacaoLogin v = Verifica(pEmpresa, pLogin, pSenha);
  if (v.resultado == TVerificacaoLogin::Resultado::Incorreta) throw std::runtime_error(kMsgIncorreta);
  if (v.resultado == TVerificacaoLogin::Resultado::Inativo) throw std::runtime_error(kMsgInativo);

  progresso("Carregando dados do usuário ...");
  novo->IDUsuario = v.codigo;
  // Made from the server's answer: the user's password column is never read.
  auto usuario = std::make_shared<qv::core::TClasseBase>("TUsuario");
  usuario->SetCampo("CODIGO", qv::core::Variant(v.codigo));
  usuario->SetCampo("NOME", qv::core::Variant(v.nome));
  usuario->SetCampo("LOGIN", qv::core::Variant(v.login));
  usuario->SetCampo("EMAIL", qv::core::Variant(v.email));
  usuario->SetCampo("STATUS", qv::core::Variant(v.status));
  usuario->SetCampo("CODEMPRESA", qv::core::Variant(pEmpresa));
  novo->Usuario = std::move(usuario);

  progresso("Carregando permissões do usuário ...");
  TCarregadorSessao::CarregaPermissao(novo->cdsPermissao, v.codigo);
  novo->IDmaquina = pMaquina;

  progresso("Carregando dados da empresa ...");
  TCarregadorSessao::ConsultaEmpresasLogin(pEmpresa, novo->cdsEmpresa);
  // Gives nullptr when the dataset is closed, empty or lacks the field, and the member then keeps
  // its default. Each lookup also reports progress.
  auto campo = [&](const char* nome) -> const qv::data::Field* {
    progresso("Carregando dados do sistema ...");
    return novo->cdsEmpresa.Active() && !novo->cdsEmpresa.IsEmpty() ? novo->cdsEmpresa.FindField(nome) : nullptr;
  };
  if (novo->cdsEmpresa.Active()) novo->cdsEmpresa.First();
  // The requested company stands unless the row has a CODIGO: asked for 7, a null CODIGO leaves 7,
  // while 12 replaces it. The configuration below is loaded by this final value.
  novo->IDEmpresa = pEmpresa;
  if (auto f = campo("CODIGO"); f && !f->IsNull()) novo->IDEmpresa = f->AsInteger();
  if (auto f = campo("REDE")) novo->IDRede = f->AsInteger();
  if (auto f = campo("FANTASIA")) novo->EmpresaNome = f->AsString();
  if (auto f = campo("CNPJ")) novo->EmpresaCNPJ = f->AsString();
  if (auto f = campo("UF")) novo->EmpresaUF = f->AsString();
  if (auto f = campo("TIPOIMPOSTO")) novo->TipoImposto = static_cast<int>(f->AsInteger());
  if (auto f = campo("TRIBUTACAOPIS")) novo->AliquotaPis = f->AsFloat();
  if (auto f = campo("TRIBUTACAOCOFINS")) novo->AliquotaCofins = f->AsFloat();

  progresso("Carregando configurações do empresa ...");
  TCarregadorSessao::CarregaConfiguracaoEmpresa(novo->Configuracao, novo->IDEmpresa);
  progresso("Abrindo sistema ...");
  return novo;
}

void TControleLogin::UsaRelogioLembrado() {
  // With no state remembered yet, the clock is left as it is.
  if (const auto uf = qv::os::SettingsStore().Le(kChaveRelogio)) qv::data::UsaRelogioDaUF(*uf);
}

// Consumes its argument: the configuration is moved out, while the datasets are copied. A missing
// TSistema or TDAOConexao skips its part.
void TControleLogin::Efetiva(TSessaoLogin& novo) {
  if (TSistema* s = TSistema::Instancia()) {
    s->SetIDUsuario(novo.IDUsuario);
    s->SetUsuario(novo.Usuario);
    s->SetIDmaquina(novo.IDmaquina);
    s->SetIDEmpresa(novo.IDEmpresa);
    s->SetIDRede(novo.IDRede);
    s->SetEmpresaNome(novo.EmpresaNome);
    s->SetEmpresaCNPJ(novo.EmpresaCNPJ);
    s->SetEmpresaUF(novo.EmpresaUF);
    s->SetTipoImposto(novo.TipoImposto);
    s->SetAliquotaPis(novo.AliquotaPis);
    s->SetAliquotaCofins(novo.AliquotaCofins);
  }
  // What the program stamps and shows from now on is on the company's state clock, as its fiscal documents.
  qv::data::UsaRelogioDaUF(novo.EmpresaUF);
  // A state without a known time zone does not overwrite the one remembered for the next start.
  if (qv::data::FusoDaUF(novo.EmpresaUF)) qv::os::SettingsStore().Grava(kChaveRelogio, novo.EmpresaUF);
  if (auto* dao = qv::core::TDAOConexao::Instancia()) {
    dao->cdsPermissao.CopyFrom(novo.cdsPermissao);
    dao->cdsEmpresa.CopyFrom(novo.cdsEmpresa);
    if (dao->cdsEmpresa.Active()) dao->cdsEmpresa.First();
  }
  // The previous configuration is destroyed here, so pointers obtained earlier from
  // ConfiguracaoEmpresa() must not be used afterwards.
  controlelogin_detail::ConfiguracaoLogada() = std::move(novo.Configuracao);
  // The catalogue's numbering and the document records read the environment of the configuration
  // in force, also after the configuration window reloads it.
  qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento documento) {
    // Looked up at each call, not captured. Without a configuration it raises, so no document is
    // read under a guessed environment.
    const TEmpresaConfiguracao* c = controlelogin_detail::ConfiguracaoLogada().get();
    if (!c) throw qv::core::AppError("Configuração da empresa não carregada", "Ambiente do documento fiscal desconhecido");
    return AmbienteDoDocumento(*c, documento);
  });
}

// The casts rely on each ambiente() enumeration having the numeric values the records use. A
// document value outside the cases falls to the NF-e environment.
int TControleLogin::AmbienteDoDocumento(const TEmpresaConfiguracao& c, qv::reports::TAmbienteDocumento documento) {
  switch (documento) {
    case qv::reports::adNFe: return static_cast<int>(c.NFe().ambiente());
    case qv::reports::adCTe: return static_cast<int>(c.CTe().ambiente());
    case qv::reports::adCTeOS: return static_cast<int>(c.CTeOS().ambiente());
    case qv::reports::adMDFe: return static_cast<int>(c.MDFe().ambiente());
    case qv::reports::adNFSe: return static_cast<int>(c.NFSe().ambiente());
    case qv::reports::adNFCe: return static_cast<int>(c.NFCe().ambiente());
  }
  return static_cast<int>(c.NFe().ambiente());
}

TEmpresaConfiguracao* TControleLogin::ConfiguracaoEmpresa() { return controlelogin_detail::ConfiguracaoLogada().get(); }

// Loads straight into the configuration in force, with no copy built aside as at login.
void TControleLogin::RecarregaConfiguracaoEmpresa(std::int64_t pEmpresa) {
  TCarregadorSessao::CarregaConfiguracaoEmpresa(controlelogin_detail::ConfiguracaoLogada(), pEmpresa);
}

void TControleLogin::Logar(const std::string& pLogin, const std::string& pSenha, const TIncProgress& pIncProgress,
                           std::int64_t pMaquina, std::int64_t pEmpresa) {
  // Written by the worker and read here only after join(), so these two need no lock; the loop
  // polls just the atomic flag.
  std::unique_ptr<TSessaoLogin> novo;
  std::string erro;
  std::atomic<bool> executando{true};
  std::thread worker([&] {
    // An exception leaving a thread's function would end the program, so every failure becomes a
    // text for the calling thread to raise.
    try {
      novo = Carrega(pLogin, pSenha, pIncProgress, pMaquina, pEmpresa);
    } catch (const std::exception& e) {
      erro = e.what();
      if (erro.empty()) erro = kMsgIncorreta;
    } catch (...) {
      erro = "Erro inesperado ao entrar no sistema.";
    }
    // Must follow both outcomes, or the loop below would never end.
    executando = false;
  });
  // The progress calls are queued to this thread; pumping delivers them while the worker runs.
  while (executando) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  worker.join();
  // Delivers progress calls queued after the last pump. Left pending, one would run after the
  // login window had shown its error and switch it back to the wait page.
  QCoreApplication::processEvents();
  // Null exactly when Carrega raised; erro then holds the text.
  if (!novo) throw std::runtime_error(erro);
  Efetiva(*novo);
}

std::string TControleLogin::RecuperaSenha(std::int64_t pEmpresa, const std::string& pUsuario) {
  using namespace controlelogin_detail;
  // A blank entry is refused here, before any request is sent.
  if (pUsuario.find_first_not_of(" \t") == std::string::npos) throw std::runtime_error(kMsgUsuarioInvalido);
  TControleLoginServidor controle;
  // The answer's content is dropped, but Resposta is still needed to raise the server's refusal.
  Resposta(controle.Servico().recupera(ComFicha({{"empresa", pEmpresa}, {"usuario", pUsuario}}, pEmpresa, pUsuario).dump()));
  return kMsgDestinoRecuperacao;
}

// A correct code is not the end of its use: the login window sends it again with the new password.
bool TControleLogin::ConfereCodigo(std::int64_t pEmpresa, const std::string& pUsuario, const std::string& pCodigo) {
  using namespace controlelogin_detail;
  TControleLoginServidor controle;
  const nlohmann::json pedido =
      ComFicha({{"empresa", pEmpresa}, {"usuario", pUsuario}, {"codigo", pCodigo}}, pEmpresa, pUsuario);
  return Resposta(controle.Servico().confere(pedido.dump())).value("ok", false);
}

void TControleLogin::RedefineSenha(std::int64_t pEmpresa, const std::string& pUsuario, const std::string& pCodigo,
                                   const std::string& pSenha) {
  using namespace controlelogin_detail;
  TControleLoginServidor controle;
  const nlohmann::json pedido = ComFicha(
      {{"empresa", pEmpresa}, {"usuario", pUsuario}, {"codigo", pCodigo}, {"senha", pSenha}}, pEmpresa, pUsuario);
  // A missing "ok" counts as a refusal too. The login window compares this exact text to decide on
  // going back to the code page, so it must stay kMsgCodigoInvalido.
  if (!Resposta(controle.Servico().redefine(pedido.dump())).value("ok", false))
    throw std::runtime_error(kMsgCodigoInvalido);
}

}  // namespace qv::app
