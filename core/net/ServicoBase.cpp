#include "core/net/ServicoBase.h"

#include "core/base/API.h"
#include "core/net/Configuracao.h"
#include "core/net/Servidor.h"
#include "core/net/Sessao.h"
#include "platform/http/SendAgain.h"
#include "platform/text/Inteiro.h"
#include "platform/text/JsonExterno.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace qv::core {

namespace detail_servicobase {
constexpr const char* kCabecalhoSecao = "SecaoID";
// The session's last commit position as the server answers it ("16/B374D848"), sent back with every
// request: a server that reads on standbys then reads what this session wrote, through whichever
// server it went. The furthest one answered is kept, for the session it was answered to: a new
// session (another id) has written nothing yet, and a position of another database would keep its
// reads off the standbys.
constexpr const char* kCabecalhoPosicao = "SecaoPosicao";

std::mutex posicaoMutex;
std::string posicao, posicaoDaSecao;

// Whether position `a` lies past `b`, both as the server writes them (two hexadecimal halves).
bool Alem(const std::string& a, const std::string& b) {
  auto partes = [](const std::string& t) {
    const auto barra = t.find('/');
    if (barra == std::string::npos) return std::pair<std::uint64_t, std::uint64_t>{0, 0};
    return std::pair<std::uint64_t, std::uint64_t>{
        qv::text::LeHexadecimal<std::uint64_t>(t.substr(0, barra)).value_or(0),
        qv::text::LeHexadecimal<std::uint64_t>(t.substr(barra + 1)).value_or(0)};
  };
  return partes(a) > partes(b);
}

// The answer's Retry-After, as the rules of sending again read it (empty when it has none).
std::string_view EsperaPedida(const TRESTResponse& r) {
  const auto it = r.Headers.find("Retry-After");
  return it == r.Headers.end() ? std::string_view() : std::string_view(it->second);
}

// The server's refusal of a request whose session it no longer knows.
bool SessaoExpirada(const TRESTResponse& r) {
  if (r.ResponseCode != 401) return false;
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(r.BodyAsString);
  return j.is_object() && j.value("sessao", "") == "expirada";
}
}  // namespace detail_servicobase

std::string CaminhoParametros(const TServicoBase::Parametros& p) {
  std::string s;
  for (const auto& v : p) s += "/" + qv::platform::urlEncode(v);
  return s;
}

TServicoBase::TServicoBase(TRESTClient* pRESTClient)
    : TServicoBase(pRESTClient, SessaoAtiva().Servidor().codigo) {}

TServicoBase::TServicoBase(TRESTClient* pRESTClient, int codigoServidor)
    : client_(pRESTClient), prefixo_("/quorvane/srv" + std::to_string(codigoServidor) + "/") {}

TRESTResponse TServicoBase::get(const std::string& pRecurso, const Parametros& pParametros, const std::string& pEtag,
                                bool pRepete) {
  return Executa({.metodo = "GET", .recurso = pRecurso, .caminhoParametros = CaminhoParametros(pParametros),
                  .etiquetaLog = "GET -> ", .etag = pEtag, .repeticao = TRepeticao::Idempotente, .repete502 = pRepete});
}

TRESTResponse TServicoBase::Pesquisar(const std::string& pRecurso, const Parametros& pParametros,
                                      const ParametrosConsulta& pConsulta, bool pRepete) {
  std::string caminho = CaminhoParametros(pParametros);
  char sep = '?';
  for (const auto& [nome, valor] : pConsulta) {
    caminho += sep + qv::platform::urlEncode(nome) + "=" + qv::platform::urlEncode(valor);
    sep = '&';
  }
  return Executa({.metodo = "GET", .recurso = pRecurso, .caminhoParametros = caminho, .etiquetaLog = "Pesquisar -> ",
                  .repeticao = TRepeticao::Idempotente, .repete502 = pRepete});
}

TRESTResponse TServicoBase::post(const std::string& pRecurso, const std::string& pCorpo, const Parametros& pParametros,
                                 TRepeticao repeticao, std::function<bool(std::string_view, std::size_t)> aoReceber) {
  return Executa({.metodo = "POST", .recurso = pRecurso, .caminhoParametros = CaminhoParametros(pParametros),
                  .corpo = pCorpo, .etiquetaLog = "POST -> ", .repeticao = repeticao,
                  .repete502 = repeticao == TRepeticao::Idempotente, .aoReceber = std::move(aoReceber)});
}

TRESTResponse TServicoBase::insert(const std::string& pRecurso, const std::string& pCorpo, const Parametros& pParametros) {
  return Executa({.metodo = "POST", .recurso = pRecurso, .caminhoParametros = CaminhoParametros(pParametros),
                  .corpo = pCorpo, .etiquetaLog = "INSERT -> ", .repeticao = TRepeticao::SemEnvio});
}

TRESTResponse TServicoBase::update(const std::string& pRecurso, const std::string& pCorpo, const Parametros& pParametros) {
  return Executa({.metodo = "PUT", .recurso = pRecurso, .caminhoParametros = CaminhoParametros(pParametros),
                  .corpo = pCorpo, .etiquetaLog = "UPDATE -> ", .repeticao = TRepeticao::SemEnvio});
}

TRESTResponse TServicoBase::Delete(const std::string& pRecurso, const Parametros& pParametros) {
  return Executa({.metodo = "DELETE", .recurso = pRecurso, .caminhoParametros = CaminhoParametros(pParametros),
                  .etiquetaLog = "DELETE -> ", .repeticao = TRepeticao::SemEnvio});
}

TRESTResponse TServicoBase::Executa(const Chamada& c) {
  API::GravaLog(c.etiquetaLog + prefixo_ + c.recurso, TSQLServico);
  using qv::platform::ResendKind;
  qv::platform::SendAgain deNovo(c.repeticao == TRepeticao::Idempotente      ? ResendKind::Read
                                 : c.repeticao == TRepeticao::ComIdentidade ? ResendKind::IdentifiedSave
                                                                            : ResendKind::Once,
                                 JanelaRepeticao());
  TRESTResponse r = Uma(c);
  // A session the server no longer knows: the answer brought a new one, and before a login (nothing to
  // lose but the login window's reads) the request goes once more on it; after one the server's message
  // asks the user to log in again.
  if (detail_servicobase::SessaoExpirada(r) && Sessao() && Sessao()->IDUsuario() <= 0) r = Uma(c);

  bool repete = false;
  if (r.ResponseCode == 0) {
    using qv::platform::HttpFailure;
    // A write that may have reached the server is not sent twice: its outcome is unknown.
    if (c.repeticao == TRepeticao::Idempotente) {
      repete = r.Falha != HttpFailure::Refused;
    } else if (c.repeticao == TRepeticao::SemEnvio) {
      repete = r.Falha == HttpFailure::Unreachable;
    }
  } else if (qv::platform::IsGatewayFailure(qv::text::Estreito<int>(r.ResponseCode, "status HTTP"))) {
    repete = c.repete502 && c.repeticao == TRepeticao::Idempotente;
  }
  if (c.repeticao == TRepeticao::ComIdentidade) {
    repete = r.ResponseCode == 0 || qv::platform::IsGatewayFailure(qv::text::Estreito<int>(r.ResponseCode, "status HTTP"));
  }
  if (repete && Sessao() && !Sessao()->Servidor().ip.empty()) {
    TrocaParaEnderecoDireto();
    r = Uma(c);
  }
  // Reads and saves with their identity, by the workstation's rules of sending again: a save
  // unanswered again, waiting longer each time, until the server answers (one it committed comes back
  // with its first answer, one it never committed runs now); either, refused for its network's own
  // budget (429), after the wait the server asks for. Past the window the last answer is the user's.
  while (const auto espera = deNovo.after(qv::text::Estreito<int>(r.ResponseCode, "status HTTP"), detail_servicobase::EsperaPedida(r))) {
    std::this_thread::sleep_for(*espera);
    API::GravaLog(c.etiquetaLog + prefixo_ + c.recurso +
                      (deNovo.askedByServer() ? " (de novo, após a espera pedida pelo servidor: " : " (de novo, sem resposta: ") +
                      std::to_string(r.ResponseCode) + ")",
                  TSQLServico);
    r = Uma(c);
  }

  if (!r.Sucesso() && r.ResponseCode != 304) {
    std::string texto = c.etiquetaLog + c.recurso + c.caminhoParametros + "\r\n" + std::to_string(r.ResponseCode) +
                        ": " + r.StatusText;
    if (!r.ErroTransporte.empty()) texto += " " + r.ErroTransporte;
    API::GravaLog(texto, TSQLERRO);
    API::GravaLog(texto, TSQLServicoErro);
  }
  return r;
}

namespace {
std::atomic<std::int64_t> janelaRepeticaoMs{qv::platform::SendAgain::kWindow.count()};
std::atomic<int> leiturasLongas{0};
}  // namespace

TLeituraLonga::TLeituraLonga() { ++leiturasLongas; }
TLeituraLonga::~TLeituraLonga() { --leiturasLongas; }
bool TLeituraLonga::Ativa() { return leiturasLongas.load() > 0; }

void TServicoBase::SetJanelaRepeticao(std::chrono::milliseconds janela) { janelaRepeticaoMs = janela.count(); }
std::chrono::milliseconds TServicoBase::JanelaRepeticao() { return std::chrono::milliseconds(janelaRepeticaoMs.load()); }

TRESTResponse TServicoBase::Uma(const Chamada& c) {
  qv::platform::HttpHeaders h;
  h.emplace("Accept", "application/json");
  if (!c.corpo.empty() || c.metodo == "POST" || c.metodo == "PUT") h.emplace("Content-Type", "application/json");
  if (!c.etag.empty()) h.emplace("If-None-Match", c.etag);
  if (TLeituraLonga::Ativa()) h.emplace("Faixa", "longa");
  ISessao* sessao = Sessao();
  if (sessao) {
    const std::string id = sessao->SecaoID();
    if (!id.empty()) h.emplace(detail_servicobase::kCabecalhoSecao, id);
    std::lock_guard lock(detail_servicobase::posicaoMutex);
    if (!detail_servicobase::posicao.empty() && detail_servicobase::posicaoDaSecao == id)
      h.emplace(detail_servicobase::kCabecalhoPosicao, detail_servicobase::posicao);
  }
  TRESTResponse r = client_->Executa(c.metodo, prefixo_ + c.recurso + c.caminhoParametros, c.corpo, h, c.aoReceber);
  // A call may last half an hour on a worker thread: the session is asked for again, as the one it
  // started with may have ended meanwhile.
  sessao = Sessao();
  if (sessao) {
    auto it = r.Headers.find(detail_servicobase::kCabecalhoSecao);
    if (it != r.Headers.end() && !it->second.empty()) sessao->SetSecaoID(it->second);
    auto p = r.Headers.find(detail_servicobase::kCabecalhoPosicao);
    const std::string id = sessao->SecaoID();
    std::lock_guard lock(detail_servicobase::posicaoMutex);
    if (detail_servicobase::posicaoDaSecao != id) {
      detail_servicobase::posicaoDaSecao = id;
      detail_servicobase::posicao.clear();
    }
    if (p != r.Headers.end() && detail_servicobase::Alem(p->second, detail_servicobase::posicao))
      detail_servicobase::posicao = p->second;
  }
  return r;
}

void TServicoBase::TrocaParaEnderecoDireto() {
  const TServidor& s = SessaoAtiva().Servidor();
  const ConfiguracaoRede cfg = ConfiguracaoRedeAtual();
  // The host name stays in the URL so TLS still checks the server's certificate; only the address
  // the connection goes to is pinned.
  auto novo = std::make_unique<TRESTClient>(client_->BaseUrl(), s.porta_ip);
  novo->EnderecoFixo = s.ip;
  novo->Usuario = cfg.servidorUsuario;
  novo->Senha = cfg.servidorSenha;
  novo->ReadTimeout = client_->ReadTimeout;
  novo->ConnectTimeout = client_->ConnectTimeout;
  novo->CaFile = client_->CaFile;
  novo->ComprimeSempre = client_->ComprimeSempre;
  client_ = novo.get();
  if (adota_) {
    adota_(std::move(novo));
  } else {
    proprio_ = std::move(novo);
  }
}

}  // namespace qv::core
