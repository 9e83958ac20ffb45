/*
 * Publishes groups and products to the e-commerce platform over REST and keeps link rows that tie
 * local codes to the platform's ids. A batch method hands EnviaEVincula two steps: one sends the
 * items and collects results and refusals, the other writes the results through EmLote and turns a
 * failed write into error entries. Item requests go through Requisita, which logs in first, adds
 * the token and writes the exchange to log files. They share RESTClient_, RESTResponse_ and
 * configuracao_; the token itself sits in Sistema(), and tokensVistos_ remembers it so that
 * SemTokens can cut it from texts.
 */
#include "integrations/ecommerce/Tray.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <set>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/sessao/Sistema.h"
#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/net/Sessao.h"
#include "integrations/ecommerce/TrayInterno.h"
#include "integrations/ecommerce/TrayRespostas.h"
#include "integrations/ecommerce/VinculosTray.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/http/HttpClient.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"
#include "registers/Produto.h"

namespace qv::ecommerce {

using nlohmann::json;
using qv::core::AppError;
using qv::core::Variant;

// Settings of the latest login, refilled by GerarChavesdeAcesso. The type is complete only from
// here on, and the unique_ptr that owns it needs that, so the constructor and destructor are
// defined in this file too.
struct TTray::Configuracao {
  std::string urlapi, codeapi, consumerkey, consumersecret;
};

using namespace interno;

namespace {

constexpr const char* kAccept = "application/json, text/plain; q=0.9, text/html;q=0.8,";
constexpr const char* kAcceptCharset = "UTF-8, *;q=0.8";

// A member that carries a token (access_token, refresh_token...), not a date about one.
bool MembroDeToken(const std::string& nome) {
  // The size test comes first because size() - 5 would wrap round on a shorter name.
  // "refresh_token" matches; "date_expiration_access_token" ends the same way but starts with
  // "date", so it stays in the log.
  return nome.size() >= 5 && nome.compare(nome.size() - 5, 5, "token") == 0 && nome.rfind("date", 0) != 0;
}

template <class J>
void TiraTokens(J& j) {
  // Walks objects and arrays to any depth and drops a matching member whole, name and value. Plain
  // values fall through both branches untouched.
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end();) {
      if (MembroDeToken(it.key())) {
        // erase already returns the next member, so the iterator is advanced by hand only in the
        // other branch; doing both would skip a member.
        it = j.erase(it);
      } else {
        TiraTokens(*it);
        ++it;
      }
    }
  } else if (j.is_array()) {
    for (auto& e : j) TiraTokens(e);
  }
}

std::string Carimbo() { return qv::data::DateTime::Agora().CarimboArquivo(); }

// The group's name in the entries of its subgroups.
std::string NomeSubgrupo(const TGrupoDadosTray& g, const TSubGrupoDadosTray& s) { return g.name + " / " + s.name; }

// Declared ahead because EntradasSubgrupos calls it before its definition.
std::string TextoVinculoPerdido(int idtray);


// An entry for each subgroup result whose link could not be written.
template <class R>
void EntradasSubgrupos(const std::vector<R>& resultados, const std::vector<TGrupoDadosTray>& lista,
                       std::vector<TGrupoCadastroAtualizacaoErro>& erros) {
  // Both codes have to match: subgroup 1 of group 10 is not subgroup 1 of group 20. The entry
  // carries the group's code, so the combined name is what tells the user which subgroup it is
  // about.
  for (const auto& s : resultados)
    for (const auto& d : lista)
      for (const auto& ds : d.dadossubgrupo)
        if (ds.codigosubgrupo == s.codigosubgrupo && d.codigogrupo == s.codigogrupo)
          erros.push_back({d.codigogrupo, NomeSubgrupo(d, ds), TextoVinculoPerdido(s.idtray)});
}

// The item exists on the platform at this point, so the text gives its id and warns against
// sending again, which could create it twice.
std::string TextoVinculoPerdido(int idtray) {
  return "Aceito pelo E-commerce (id " + std::to_string(idtray) +
         "), mas o vínculo não foi gravado; confira o log de retorno antes de enviar de novo.";
}

}  // namespace

// ---------------------------------------------------------------- object

TTray::TTray()
    : RESTClient_(std::make_unique<qv::core::TRESTClient>(std::string(), 0)),
      configuracao_(std::make_unique<Configuracao>()) {
  RESTClient_->SeguirRedirecionamentos = true;
}

TTray::~TTray() = default;

// The token is kept in the system object, not in this one, so it outlives a TTray.
std::string TTray::TokenAtual() const { return Sistema().TokenAcessoTray(); }

// The copy for tokensVistos_ is taken before the move empties the argument. An empty token clears
// the stored one and is not remembered; RequisitaRepetindo403 relies on that.
void TTray::GuardaToken(std::string token) {
  if (!token.empty()) tokensVistos_.push_back(token);
  Sistema().SetTokenAcessoTray(std::move(token));
}

// Cuts out the tokens this object has seen, older ones included, plus the one now stored in the
// system. The set drops repeats, and empty strings are kept out because they are no text to search
// for.
std::string TTray::SemTokens(std::string texto) const {
  std::set<std::string> tokens(tokensVistos_.begin(), tokensVistos_.end());
  if (auto* s = qv::app::TSistema::Instancia(); s && !s->TokenAcessoTray().empty()) tokens.insert(s->TokenAcessoTray());
  for (const auto& t : tokens) qv::text::TrocaTodos(texto, t, "");
  return texto;
}

// Matches the whole message, letter for letter. Text that is not listed comes back unchanged, so
// the user still sees the platform's own wording.
std::string TTray::TraduzMensagemRetornoTray(const std::string& pMensagem) {
  if (pMensagem == "Category has related products.") return "O Grupo possui produtos relacionados.";
  if (pMensagem == "Invalid parameter id.") return "Código inválido.";
  if (pMensagem == "This value has already been taken.") return "Status já Existente";
  return pMensagem;
}

// Replaces whatever dataset the caller held with a new, empty one; filling it is left to the
// caller.
void TTray::CriaCamposCdsPesquisaCidadePais(std::unique_ptr<qv::data::DataSet>& pCds) {
  using namespace qv::data;
  pCds = std::make_unique<DataSet>();
  pCds->AddFieldDef("CODIGO", ftInteger);
  pCds->AddFieldDef("NOME", ftString, 60);
  pCds->AddFieldDef("UF", ftString, 2);
  pCds->AddFieldDef("CODIGOPAIS", ftInteger);
  pCds->AddFieldDef("NOMEPAIS", ftString, 60);
  pCds->CreateDataSet();
}

// The order of the fields is a contract with PesquisaProdutoIntegradosTray, because values are
// copied by index and not by name. The six image fields take indexes 17 to 22, so REFERENCIA is
// 23; a field added in the middle shifts each one after it and must be matched in the look-up.
void TTray::CriaCamposAbasteceCdsProdutosTray(std::unique_ptr<qv::data::DataSet>& pCds) {
  using namespace qv::data;
  pCds = std::make_unique<DataSet>();
  auto& d = *pCds;
  d.AddFieldDef("CODIGOPRODUTO", ftInteger);
  d.AddFieldDef("CODIGOEXTERNO", ftInteger);
  d.AddFieldDef("EAN", ftString, 15);
  d.AddFieldDef("DESCRICAO", ftString, 120);
  d.AddFieldDef("PRODUTONCM", ftString, 8);
  d.AddFieldDef("DESCRICAOTOTAL", ftMemo);
  d.AddFieldDef("DESCRICAORESUMIDA", ftMemo);
  d.AddFieldDef("VALORVENDA", ftFloat);
  d.AddFieldDef("VALORCUSTO", ftFloat);
  d.AddFieldDef("VALORPROMOCIONAL", ftFloat);
  d.AddFieldDef("INICIOPROMOCAO", ftDate);
  d.AddFieldDef("FIMPROMOCAO", ftDate);
  d.AddFieldDef("VALORIPI", ftFloat);
  d.AddFieldDef("MARCA", ftString, 120);
  d.AddFieldDef("MODELO", ftString, 150);
  d.AddFieldDef("PESO", ftFloat);
  d.AddFieldDef("QUANTIDADE", ftFloat);
  for (int i = 1; i <= 6; ++i) d.AddFieldDef("URLIMAGEM" + std::to_string(i), ftString, 200);
  d.AddFieldDef("REFERENCIA", ftString, 20);
  d.AddFieldDef("IDTRAY", ftInteger);
  d.AddFieldDef("GRUPOIDTRAY", ftInteger);
  d.CreateDataSet();
  DataSet lidos;
  qv::registers::TProduto::PesquisaProdutoIntegradosTray(lidos);
  // By position: the look-up's last column, the current quantity, has no field here.
  const int n = std::min(d.FieldCount(), lidos.FieldCount());
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    d.Append();
    for (int i = 0; i < n; ++i) d.Fields(i).SetValue(lidos.Fields(i).Value());
    d.Post();
  }
}

// ---------------------------------------------------------------- framing

bool TTray::GerarChavesdeAcesso() {
  // The settings are read again at every request: a change takes effect without a new login.
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(Empresa(), qv::app::tpDocTray);
  const auto& tray = cfg.Tray();
  *configuracao_ = {tray.urlapi(), tray.codeapi(), tray.consumerkey(), tray.consumersecret()};
  // Checked before anything is sent, so a missing address shows up as a settings problem and not
  // as a failed connection.
  if (configuracao_->urlapi.empty())
    throw AppError("E-commerce não configurado",
                   "Informe a URL Api na página Tray de Utilitários › Configurações por Módulo.");
  // The client was built with an empty address; this is where it gets the real one, again at each
  // login.
  RESTClient_->SetBaseUrl(configuracao_->urlapi);

  using qv::platform::urlEncode;
  // Each value is encoded on its own: a raw "&" or "=" inside a key would split the form into
  // other fields.
  const std::string corpo = "consumer_key=" + urlEncode(configuracao_->consumerkey) +
                            "&consumer_secret=" + urlEncode(configuracao_->consumersecret) +
                            "&code=" + urlEncode(configuracao_->codeapi);
  qv::platform::HttpHeaders h{{"Accept", kAccept},
                              {"Accept-Charset", kAcceptCharset},
                              {"Content-Type", "application/x-www-form-urlencoded"}};
  RESTResponse_ = RESTClient_->Executa("POST", "/auth", corpo, h);
  if (RESTResponse_.Falha != qv::platform::HttpFailure::None)
    throw AppError("Não foi possível comunicar com o E-commerce", SemTokens(RESTResponse_.ErroTransporte));

  // The token is taken only from a successful answer that is a JSON object with a string
  // access_token. In the other cases it stays empty and the method returns false further down.
  TRespostaTray r;
  r.status = RESTResponse_.ResponseCode;
  r.corpo = RESTResponse_.BodyAsString;
  if (auto j = LeJsonTray(r.corpo)) r.json = std::make_shared<const json>(std::move(*j));
  std::string token;
  if (r.Sucesso() && r.json && r.json->is_object())
    if (const auto it = r.json->find("access_token"); it != r.json->end() && it->is_string())
      token = it->get<std::string>();
  // Remembered before the log is written, so it is already known to SemTokens if a later step
  // throws. GuardaToken adds it once more, and the set in SemTokens absorbs the repeat.
  if (!token.empty()) tokensVistos_.push_back(token);
  // Logged before ExigeJson looks at the answer, so an unexpected reply is on file whatever
  // follows.
  GravaLogTray(false, "JsonRetorno_TrayLogin", {}, TextoLogResposta(r, true));
  ExigeJson(r);
  // The stored token is left as it was; only a new one replaces it.
  if (token.empty()) return false;
  GuardaToken(std::move(token));
  return true;
}

std::string TTray::TextoLogResposta(const TRespostaTray& r, bool semTokens) {
  // Parsed again keeping the platform's member order, for whoever reads the log.
  auto j = qv::text::JsonExternoOuDescartado<nlohmann::ordered_json>(r.corpo);
  if (!r.json || j.is_discarded()) return r.corpo;
  if (semTokens) TiraTokens(j);
  // Compact, with accents kept as they are. The replace handler puts a substitute character in
  // place of invalid UTF-8, where the default handler would throw and lose the log.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

TTray::TRespostaTray TTray::Requisita(const TRequisicaoTray& req) {
  // The result is not looked at: after a refusal the request goes with the stored token and the
  // platform's answer to it says what happened.
  GerarChavesdeAcesso();
  // Read after the login above, which may just have replaced it.
  const std::string token = TokenAtual();
  // req.caminho has to end in "?", since the token is glued straight on as the first parameter.
  // With caminho "/categories?" and parametros "page=2" the result is
  // "/categories?access_token=...&page=2"; empty parametros add no stray "&".
  const std::string resto = req.parametros.empty() ? std::string() : "&" + req.parametros;
  const std::string caminho = req.caminho + "access_token=" + qv::platform::urlEncode(token) + resto;
  // Written before sending, so a request that dies on the way still leaves a trace. A request with
  // a document logs its readable form; one without, such as a delete, logs the URL with the
  // token's value left out. An empty prefix means no log.
  if (!req.logEnvio.empty())
    GravaLogTray(true, req.logEnvio, req.idLog,
                 req.documento ? req.documento->Legivel()
                               : SemTokens(RESTClient_->Url(req.caminho + "access_token=" + resto)));

  qv::platform::HttpHeaders h{{"Accept", kAccept}, {"Accept-Charset", kAcceptCharset}};
  std::string corpo;
  // A request without a document goes with an empty body and no Content-Type.
  if (req.documento) {
    h.emplace("Content-Type", "application/json");
    corpo = req.documento->Envio();
  }
  RESTResponse_ = RESTClient_->Executa(req.metodo, caminho, corpo, h);
  // Only a transport failure throws here. An HTTP refusal is returned as an ordinary answer, and
  // the callers decide by its status.
  if (RESTResponse_.Falha != qv::platform::HttpFailure::None)
    throw AppError("Não foi possível comunicar com o E-commerce", SemTokens(RESTResponse_.ErroTransporte));

  TRespostaTray r;
  r.status = RESTResponse_.ResponseCode;
  r.corpo = RESTResponse_.BodyAsString;
  // json stays null when the body cannot be parsed. The tree is shared and const, so copies of the
  // answer do not copy it.
  if (auto j = LeJsonTray(r.corpo)) r.json = std::make_shared<const json>(std::move(*j));
  // Success and refusal go under different prefixes, which lets the error logs be told apart by
  // file name.
  const std::string& prefixo = r.Sucesso() ? req.logRetorno : req.logErro;
  if (!prefixo.empty()) GravaLogTray(false, prefixo, req.idLog, SemTokens(TextoLogResposta(r, false)));
  return r;
}

TTray::TRespostaTray TTray::RequisitaRepetindo403(const TRequisicaoTray& req) {
  TRespostaTray r = Requisita(req);
  // Once with a fresh token: a platform that keeps refusing must not keep the program looping.
  if (r.status == 403) {
    // Requisita ignores a failed login and uses the stored token. Without this clearing, a second
    // failed login would send the refused token again.
    GuardaToken({});
    r = Requisita(req);
  }
  return r;
}

// The cause given by the platform wins over the status. Without one, 401 and 403 have fixed texts,
// and another status, say 500, is named in the general sentence.
std::string TTray::MensagemErro(const TRespostaTray& r) {
  if (r.json)
    if (const auto causa = PrimeiraCausaTray(*r.json)) return TraduzMensagemRetornoTray(*causa);
  if (r.status == 401) return kNaoAutorizadoTray;
  if (r.status == 403) return kAcessoNegadoTray;
  return "O E-commerce recusou o registro (HTTP " + std::to_string(r.status) + ") sem informar o motivo.";
}

void TTray::GravaLogTray(bool envio, const std::string& prefixo, const std::string& id, const std::string& texto) {
  namespace fs = std::filesystem;
  // Sent and received texts go to separate folders, and the file name joins prefix, id and time
  // stamp.
  const fs::path pasta = qv::os::InstallRoot::Caminho() / "Tray" / "Log" / (envio ? "Envio" : "Retorno");
  try {
    fs::create_directories(pasta);
    // Customers' data and invoices' XML: for the owner's eyes only.
    qv::text::GravaArquivo(pasta / (prefixo + id + Carimbo() + ".json"), texto + "\n",
                           fs::perms::owner_read | fs::perms::owner_write);
  } catch (const std::exception& e) {
    // A log that cannot be written stops the operation: when it is the send log in Requisita, the
    // request does not go out.
    throw AppError("Não foi possível gravar o log do E-commerce", e.what());
  }
}

// ---------------------------------------------------------------- groups

bool TTray::CadastraGrupoTray(const std::vector<TGrupoDadosTray>& lista,
                              std::vector<TGrupoCadastroAtualizacaoErro>& erros) {
  // Declared outside both steps because the first fills them and the second reads them.
  std::vector<TGrupoCadastroTrayRetorno> grupos;
  std::vector<TSubGrupoCadastroTrayRetorno> subgrupos;
  const int empresa = static_cast<int>(Empresa());
  EnviaEVincula(
      [&] {
        for (const auto& g : lista) {
          const auto doc = PreencheJsonCadastroGrupoTray(g);
          // The request holds only a pointer to doc, which must therefore live until Requisita
          // returns.
          const auto r = Requisita({"POST", "/categories?", {}, &doc, "JsonEnvio_CadastroGrupo",
                                    "JsonRetorno_CadastroGrupo", "JsonRetorno_CadastroGrupo_Erro", {}});
          if (r.Sucesso()) {
            // Subgroups need the parent's new id in their own document, so they are sent after the
            // group is accepted; those of a refused group are not sent at all.
            const int id = LeIdTray(ExigeJson(r));
            grupos.push_back({empresa, g.codigogrupo, id});
            if (!g.dadossubgrupo.empty()) CadastrarSubGrupoTray(id, g, subgrupos, erros);
          } else {
            ExigeJson(r);
            erros.push_back({g.codigogrupo, g.name, MensagemErro(r)});
          }
        }
      },
      [&] {
        // Subgroups exist only under an accepted group, so empty grupos means nothing to link.
        // When the write fails, each accepted group and subgroup gets an entry, since all of them
        // were in the same batch.
        if (grupos.empty() || InsereGrupoCadastradoDB(grupos, subgrupos)) return;
        for (const auto& g : grupos)
          for (const auto& d : lista)
            if (d.codigogrupo == g.codigogrupo) erros.push_back({d.codigogrupo, d.name, TextoVinculoPerdido(g.idtray)});
        EntradasSubgrupos(subgrupos, lista, erros);
      });
  // True needs at least one accepted group and no entry. With three groups and one refused the
  // result is false, although the other two were created.
  return !grupos.empty() && erros.empty();
}

// The return value tells only whether the group had subgroups. What became of them is in
// resultados and erros.
bool TTray::CadastrarSubGrupoTray(int pidgrupotray, const TGrupoDadosTray& grupo,
                                  std::vector<TSubGrupoCadastroTrayRetorno>& resultados,
                                  std::vector<TGrupoCadastroAtualizacaoErro>& erros) {
  for (const auto& s : grupo.dadossubgrupo) {
    const auto doc = PreencheJsonCadastroSubGrupoTray(pidgrupotray, s);
    // A refused subgroup is logged and reported: left silent, the user takes it for published.
    const auto r = Requisita({"POST", "/categories?", {}, &doc, "JsonEnvio_CadastroSubGrupo",
                              "JsonRetorno_CadastroSubGrupo", "JsonRetorno_CadastroSubGrupo_Erro", {}});
    if (r.Sucesso()) {
      resultados.push_back({s.codigosubgrupo, s.codigogrupo, LeIdTray(ExigeJson(r)), pidgrupotray});
    } else {
      erros.push_back({grupo.codigogrupo, NomeSubgrupo(grupo, s), MensagemErro(r)});
    }
  }
  return !grupo.dadossubgrupo.empty();
}

// Keeps updated and newly created subgroups in separate lists, because the first change existing
// link rows and the second need new ones.
bool TTray::AtualizarGrupoTray(const std::vector<TGrupoDadosTray>& lista,
                               std::vector<TGrupoCadastroAtualizacaoErro>& erros) {
  std::vector<TGrupoAtualizacaoTrayRetorno> grupos;
  std::vector<TSubGrupoCadastroTrayRetorno> novos;
  std::vector<TSubGrupoAtualizacaoTrayRetorno> subgrupos;
  const int empresa = static_cast<int>(Empresa());
  EnviaEVincula(
      [&] {
        for (const auto& g : lista) {
          const auto doc = PreencheJsonAtualizarGrupoTray(g);
          const auto r = RequisitaRepetindo403({"PUT", "/categories/" + std::to_string(g.idtray) + "?", {}, &doc,
                                                "JsonEnvio_AtualizacaoGrupo", "JsonRetorno_AtualizacaoGrupo",
                                                "JsonRetorno_AtualizacaoGrupo_Erro", {}});
          if (r.Sucesso()) {
            grupos.push_back({g.codigogrupo, empresa, LeIdTray(ExigeJson(r))});
            if (!g.dadossubgrupo.empty()) AtualizarSubGrupoTray(g.idtray, g, subgrupos, novos, erros);
          } else if (r.status == 401) {
            erros.push_back({g.codigogrupo, g.name, kNaoAutorizadoTray});
          } else if (r.status == 403) {
            erros.push_back({g.codigogrupo, g.name, kAcessoNegadoTray});
          } else {
            ExigeJson(r);
            erros.push_back({g.codigogrupo, g.name, MensagemErro(r)});
          }
        }
      },
      [&] {
        // novos and subgrupos are written in the same batch as the groups, so a failed write is
        // reported for all three lists.
        if (grupos.empty() || AtualizaGrupoDB(grupos, novos, subgrupos)) return;
        for (const auto& g : grupos)
          for (const auto& d : lista)
            if (d.codigogrupo == g.codigogrupo) erros.push_back({d.codigogrupo, d.name, TextoVinculoPerdido(g.idtray)});
        EntradasSubgrupos(subgrupos, lista, erros);
        EntradasSubgrupos(novos, lista, erros);
      });
  return !grupos.empty() && erros.empty();
}

// An idtray of 0 marks a subgroup not yet published: it is created with POST under pidgrupotray
// and goes to novos. Another value, say 42, is updated with PUT on "/categories/42?" and goes to
// atualizados. The return value again says only whether there were subgroups.
bool TTray::AtualizarSubGrupoTray(int pidgrupotray, const TGrupoDadosTray& grupo,
                                  std::vector<TSubGrupoAtualizacaoTrayRetorno>& atualizados,
                                  std::vector<TSubGrupoCadastroTrayRetorno>& novos,
                                  std::vector<TGrupoCadastroAtualizacaoErro>& erros) {
  for (const auto& s : grupo.dadossubgrupo) {
    if (s.idtray != 0) {
      const auto doc = PreencheJsonAtualizarSubGrupoTray(s);
      const auto r = Requisita({"PUT", "/categories/" + std::to_string(s.idtray) + "?", {}, &doc,
                                "JsonEnvio_AtualizacaoSubGrupo", "JsonRetorno_AtualizacaoSubGrupo",
                                "JsonRetorno_AtualizacaoSubGrupo_Erro", {}});
      if (r.Sucesso()) atualizados.push_back({s.codigosubgrupo, s.codigogrupo, LeIdTray(ExigeJson(r)), s.parent_id});
      else erros.push_back({grupo.codigogrupo, NomeSubgrupo(grupo, s), MensagemErro(r)});
    } else {
      const auto doc = PreencheJsonCadastroSubGrupoTray(pidgrupotray, s);
      const auto r = Requisita({"POST", "/categories?", {}, &doc, "JsonEnvio_CadastroSubGrupo",
                                "JsonRetorno_CadastroSubGrupo", "JsonRetorno_CadastroSubGrupo_Erro", {}});
      if (r.Sucesso()) novos.push_back({s.codigosubgrupo, s.codigogrupo, LeIdTray(ExigeJson(r)), pidgrupotray});
      else erros.push_back({grupo.codigogrupo, NomeSubgrupo(grupo, s), MensagemErro(r)});
    }
  }
  return !grupo.dadossubgrupo.empty();
}

// Groups and subgroups share one EmLote, and its result covers both. Grava gets true here because
// the rows are new; the update methods pass false after a Read.
bool TTray::InsereGrupoCadastradoDB(const std::vector<TGrupoCadastroTrayRetorno>& grupos,
                                    const std::vector<TSubGrupoCadastroTrayRetorno>& subgrupos) {
  return EmLote("TGrupoTray ", [&] {
    for (const auto& g : grupos) {
      TGrupoTray l;
      l.SetCampo("CODEMPRESA", Variant(g.codigoempresa));
      l.SetCampo("CODIGOGRUPO", Variant(g.codigogrupo));
      l.SetCampo("CODIGOTRAY", Variant(g.idtray));
      Grava(l, true);
    }
    if (!subgrupos.empty()) InsereSubGrupoCadastradoDB(subgrupos);
  });
}

// Opens no batch of its own: it runs inside that of InsereGrupoCadastradoDB or AtualizaGrupoDB.
void TTray::InsereSubGrupoCadastradoDB(const std::vector<TSubGrupoCadastroTrayRetorno>& subgrupos) {
  for (const auto& s : subgrupos) {
    TSubGrupoTray l;
    l.SetCampo("CODIGOGRUPO", Variant(s.codigogrupo));
    l.SetCampo("CODIGOSUBGRUPO", Variant(s.codigosubgrupo));
    l.SetCampo("CODIGOTRAY", Variant(s.idtray));
    l.SetCampo("CODIGOGRUPOTRAY", Variant(s.parentidtray));
    Grava(l, true);
  }
}

// Rows are found by the platform's id, not by the local code. Existing subgroup links are updated
// before the new ones are inserted.
bool TTray::AtualizaGrupoDB(const std::vector<TGrupoAtualizacaoTrayRetorno>& grupos,
                            const std::vector<TSubGrupoCadastroTrayRetorno>& novos,
                            const std::vector<TSubGrupoAtualizacaoTrayRetorno>& subgrupos) {
  return EmLote("TGrupoTray", [&] {
    for (const auto& g : grupos) {
      TGrupoTray l;
      l.SetFiltro("CODIGOTRAY", qv::core::tcIgual, Variant(g.idtray));
      // A group the platform took without a link row here has nothing to update.
      if (!l.Read()) continue;
      l.SetCampo("CODEMPRESA", Variant(g.codigoempresa));
      l.SetCampo("CODIGOGRUPO", Variant(g.codigogrupo));
      l.SetCampo("CODIGOTRAY", Variant(g.idtray));
      Grava(l, false);
    }
    if (!subgrupos.empty()) AtualizaSubGrupoDB(subgrupos);
    if (!novos.empty()) InsereSubGrupoCadastradoDB(novos);
  });
}

// A subgroup without a link row is skipped, as with groups. It runs inside the batch of
// AtualizaGrupoDB.
void TTray::AtualizaSubGrupoDB(const std::vector<TSubGrupoAtualizacaoTrayRetorno>& subgrupos) {
  for (const auto& s : subgrupos) {
    TSubGrupoTray l;
    l.SetFiltro("CODIGOTRAY", qv::core::tcIgual, Variant(s.idtray));
    if (!l.Read()) continue;
    l.SetCampo("CODIGOGRUPO", Variant(s.codigogrupo));
    l.SetCampo("CODIGOSUBGRUPO", Variant(s.codigosubgrupo));
    l.SetCampo("CODIGOTRAY", Variant(s.idtray));
    l.SetCampo("CODIGOGRUPOTRAY", Variant(s.parentidtray));
    Grava(l, false);
  }
}

// ---------------------------------------------------------------- products

namespace {

// The entries of the products the platform took whose links could not be written.
template <class R>
void EntradasSemVinculo(const std::vector<R>& resultados, const std::vector<TProdutoDadosTray>& produtos,
                        std::vector<TProdutoCadastroAtualizacaoErro>& erros) {
  // Pairs results with products by local code, because a result lacks the name and external code
  // the entry needs.
  for (const auto& r : resultados)
    for (const auto& p : produtos)
      if (p.codigo == r.codigo) erros.push_back({p.codigo, p.codigoexterno, p.nome, TextoVinculoPerdido(r.idtray)});
}

}  // namespace

namespace {

// Create and update alike: one request per product, its result or its entry. A create answered 401
// gets the entry that says so; an update's 401 is an error answer like any other.
template <class Resultado>
void EnviaProdutos(TTray& tray, const std::vector<TProdutoDadosTray>& produtos, bool atualizacao,
                   std::vector<Resultado>& resultados, std::vector<TProdutoCadastroAtualizacaoErro>& erros) {
  const int empresa = static_cast<int>(Empresa());
  // Goes into the log prefixes: an update that is refused is logged under
  // "JsonRetorno_AtualizacaoProduto_Erro".
  const std::string sufixo = atualizacao ? "AtualizacaoProduto" : "CadastroProduto";
  for (const auto& p : produtos) {
    const auto doc =
        atualizacao ? TTray::PreencheJsonAtualizarProdutoTray(p) : TTray::PreencheJsonCadastroProdutoTray(p);
    // Product 15 on the platform is updated with PUT on "/products/15?"; a create has no id yet
    // and posts to "/products?".
    const auto r = tray.RequisitaRepetindo403(
        {atualizacao ? "PUT" : "POST", atualizacao ? "/products/" + std::to_string(p.idtray) + "?" : "/products?", {},
         &doc, "JsonEnvio_" + sufixo, "JsonRetorno_" + sufixo, "JsonRetorno_" + sufixo + "_Erro", {}});
    if (r.Sucesso()) {
      Resultado res;
      res.codigoempresa = empresa;
      res.codigo = p.codigo;
      res.idtray = LeIdTray(ExigeJson(r));
      // Quantity and price are those just sent, not read from the answer, so the link row records
      // what the platform was last told.
      res.quantidade = p.stock;
      res.valorvenda = p.price;
      resultados.push_back(res);
    } else if (r.status == 403) {
      erros.push_back({p.codigo, p.codigoexterno, p.nome, kAcessoNegadoTray});
    } else if (r.status == 401 && !atualizacao) {
      erros.push_back({p.codigo, p.codigoexterno, p.nome, kNaoAutorizadoTray});
    } else {
      // A 401 may come without JSON, so it goes straight to MensagemErro, which has a text for
      // that status.
      if (r.status != 401) ExigeJson(r);
      erros.push_back({p.codigo, p.codigoexterno, p.nome, TTray::MensagemErro(r)});
    }
  }
}

}  // namespace

// The products come from ProdutosCadastro_, which has to be filled before the call. Refusals and
// lost links end up in the same erros list.
bool TTray::CadastraProdutoTray(std::vector<TProdutoCadastroAtualizacaoErro>& erros) {
  std::vector<TProdutoCadastroTrayRetorno> resultados;
  EnviaEVincula([&] { EnviaProdutos(*this, ProdutosCadastro_.Produto, false, resultados, erros); },
                [&] {
                  if (!resultados.empty() && !InsereProdutoCadastradoDB(resultados))
                    EntradasSemVinculo(resultados, ProdutosCadastro_.Produto, erros);
                });
  return !resultados.empty() && erros.empty();
}

// Same course as the create, but the results go to AtualizaProdutoDB, which changes existing link
// rows. The products need their idtray, since it forms the address of the request.
bool TTray::AtualizarProdutoTray(std::vector<TProdutoCadastroAtualizacaoErro>& erros) {
  std::vector<TProdutoAtualizacaoTrayRetorno> resultados;
  EnviaEVincula([&] { EnviaProdutos(*this, ProdutosCadastro_.Produto, true, resultados, erros); },
                [&] {
                  if (!resultados.empty() && !AtualizaProdutoDB(resultados))
                    EntradasSemVinculo(resultados, ProdutosCadastro_.Produto, erros);
                });
  return !resultados.empty() && erros.empty();
}

// The platform's product goes first and the link row after it, so a refused deletion keeps its
// link and can be tried again.
bool TTray::ExcluirProdutoTray(const std::vector<TProdutoExclusaoTray>& lista,
                               std::vector<TProdutoCadastroAtualizacaoErro>& erros) {
  std::vector<TProdutoExclusaoTrayRetorno> resultados;
  EnviaEVincula(
      [&] {
        for (const auto& p : lista) {
          const auto r = RequisitaRepetindo403({"DELETE", "/products/" + std::to_string(p.idtray) + "?", {}, nullptr,
                                                "JsonEnvio_ExclusaoProduto", "JsonRetorno_ExclusaoProduto",
                                                "JsonRetorno_ExclusaoProduto_Erro", {}});
          if (r.Sucesso()) {
            // The id comes from the answer and is what ExcluiProdutoDB later uses to find the row.
            resultados.push_back({p.codigo, LeIdTray(ExigeJson(r))});
          } else if (r.status == 403) {
            erros.push_back({p.codigo, p.codigoexterno, p.nomeproduto, kAcessoNegadoTray});
          } else {
            if (r.status != 401) ExigeJson(r);
            erros.push_back({p.codigo, p.codigoexterno, p.nomeproduto, MensagemErro(r)});
          }
        }
      },
      [&] {
        // A failed batch gives an entry for each product already deleted on the platform, worded
        // apart from the create and update case because here the link is left over, not lost.
        if (resultados.empty() || ExcluiProdutoDB(resultados)) return;
        for (const auto& r : resultados)
          for (const auto& p : lista)
            if (p.codigo == r.codigo)
              erros.push_back({p.codigo, p.codigoexterno, p.nomeproduto,
                               "Excluído do E-commerce (id " + std::to_string(r.idtray) +
                                   "), mas o vínculo não foi apagado."});
      });
  return !resultados.empty() && erros.empty();
}

// Stores the quantity and price sent along with the ids, as the starting values that
// AtualizaProdutoDB later changes.
bool TTray::InsereProdutoCadastradoDB(const std::vector<TProdutoCadastroTrayRetorno>& lista) {
  return EmLote("TProdutoTray ", [&] {
    for (const auto& r : lista) {
      TProdutoTray l;
      l.SetCampo("CODEMPRESA", Variant(r.codigoempresa));
      l.SetCampo("CODIGOPRODUTO", Variant(r.codigo));
      l.SetCampo("CODIGOTRAY", Variant(r.idtray));
      l.SetCampo("QUANTIDADETRAY", Variant(r.quantidade));
      l.SetCampo("VALORVENDATRAY", Variant(r.valorvenda));
      Grava(l, true);
    }
  });
}

bool TTray::AtualizaProdutoDB(const std::vector<TProdutoAtualizacaoTrayRetorno>& lista) {
  return EmLote("TProdutoTray ", [&] {
    for (const auto& r : lista) {
      TProdutoTray l;
      l.SetFiltro("CODIGOTRAY", qv::core::tcIgual, Variant(r.idtray));
      // A product without a link row is passed over without an entry.
      if (!l.Read()) continue;
      l.SetCampo("CODEMPRESA", Variant(r.codigoempresa));
      l.SetCampo("CODIGOPRODUTO", Variant(r.codigo));
      l.SetCampo("CODIGOTRAY", Variant(r.idtray));
      l.SetCampo("QUANTIDADETRAY", Variant(r.quantidade));
      // A stock-only update sends no price: the one last sent stays.
      if (r.valorvenda > 0) l.SetCampo("VALORVENDATRAY", Variant(r.valorvenda));
      Grava(l, false);
    }
  });
}

bool TTray::ExcluiProdutoDB(const std::vector<TProdutoExclusaoTrayRetorno>& lista) {
  return EmLote("TProdutoTray ", [&] {
    for (const auto& r : lista) {
      TProdutoTray l;
      l.SetFiltro("CODIGOTRAY", qv::core::tcIgual, Variant(r.idtray));
      // With no row there is nothing left to remove, so this counts as done.
      if (!l.Read()) continue;
      l.Apagar();
      // Errors from Apagar are read from Ferro. The throw leaves the loop, so the rows after this
      // one are not tried.
      if (!l.Ferro().empty()) throw AppError("Erro ao apagar o vínculo com o E-commerce", l.Ferro().front());
    }
  });
}

}  // namespace qv::ecommerce
