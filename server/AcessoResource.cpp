#include "server/AcessoResource.h"

#include "datamodel/Mapeamento.h"
#include "platform/data/Utf8.h"
#include "platform/text/Documentos.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/PasswordHash.h"
#include "platform/text/Texto.h"
#include "server/Database.h"
#include "server/GuessGuard.h"
#include "server/HttpForms.h"
#include "server/LoginDetail.h"
#include "server/RecoveryMail.h"
#include "server/Requests.h"
#include "server/ServerConfig.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "compile with the flags of pkg-config cpp-httplib"
#endif
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <zstd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qvserver {

namespace acessodetail {

using qv::core::TCampos;

const qv::datamodel::TMapeamento& mapping() {
  static const qv::datamodel::TMapeamento m(qv::datamodel::CarregaMapeamento());
  return m;
}

// The fields of a company's registration the row takes, as the login window and the branch window
// send them; its key, network and day of registration are the schema's.
const std::set<std::string> kCamposEmpresa = {
    "FANTASIA", "RAZAO",   "IE",         "IM",     "CNPJ",        "ENDERECO",        "CEP",     "NUMERO",
    "COMPLEMENTO", "BAIRRO", "CODMUNICIPIO", "RNTRC", "TELEFONE", "TIPOIMPOSTO", "REGISTROESTADUAL", "EMAIL",
    "RESPONSAVEL", "TRANSPORTADORA", "RETAGUARDA", "REPRESENTANTE", "TAF", "TIPOEMPRESA", "TENANTE", "IR"};

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string caption(const TCampos& c) { return c.Descricao().empty() ? c.NomeCampo() : c.Descricao(); }

// The company's fields as the columns of its row, each checked against its column: a text within its
// size, a number where the column holds one. Fields the row does not hold (the municipality's name,
// the state, read by joins) are left out, as the program's insert left them.
nlohmann::json colunasEmpresa(const nlohmann::json& campos) {
  if (!campos.is_object()) throw std::invalid_argument("o campo \"empresa\" deve trazer os dados da empresa");
  const auto descritores = mapping().GetCamposClasse("TEmpresa");
  if (descritores.empty()) throw std::runtime_error("TEmpresa is not mapped");
  const std::string& tabela = descritores.front().Tabela();
  nlohmann::json colunas = nlohmann::json::object();
  for (auto it = campos.begin(); it != campos.end(); ++it) {
    const std::string nome = upper(it.key());
    if (!kCamposEmpresa.count(nome))
      throw std::invalid_argument("o campo \"" + it.key() + "\" não é um dado que o cadastro da empresa receba");
    const auto& v = it.value();
    if (v.is_null()) continue;
    const TCampos* c = nullptr;
    for (const auto& d : descritores)
      if (d.NomeCampo() == nome && !d.Ligado(tabela) && !d.EForeignKey() && !d.NomeBancoDados().empty()) c = &d;
    if (!c) continue;
    const auto tipo = c->TipoCampo();
    if (qv::data::IsTexto(tipo)) {
      if (!v.is_string()) throw std::invalid_argument("o campo \"" + caption(*c) + "\" deve ser um texto");
      const std::string t = v.get<std::string>();
      if (c->Size() > 0 && qv::data::utf8::Length(t) > static_cast<std::size_t>(c->Size()))
        throw std::invalid_argument("o campo \"" + caption(*c) + "\" passa de " + std::to_string(c->Size()) +
                                    " caracteres; abrevie-o. Nada foi cadastrado.");
      colunas[c->NomeBancoDados()] = t;
    } else if (qv::data::IsInteiro(tipo)) {
      if (!v.is_number_integer()) throw std::invalid_argument("o campo \"" + caption(*c) + "\" deve ser um número inteiro");
      colunas[c->NomeBancoDados()] = v;
    } else if (qv::data::IsNumerico(tipo)) {
      if (!v.is_number()) throw std::invalid_argument("o campo \"" + caption(*c) + "\" deve ser um número");
      colunas[c->NomeBancoDados()] = v;
    }
  }
  // The document the company is known by: a CNPJ (numeric or alphanumeric), or a CPF with the rural
  // inscription of a farmer, with their check digits.
  std::string documento;
  for (const auto& d : descritores)
    if (d.NomeCampo() == "CNPJ" && colunas.contains(d.NomeBancoDados())) documento = colunas[d.NomeBancoDados()].get<std::string>();
  const bool cpf = qv::text::SemMascaraDocumento(documento).size() == 11;
  if (documento.empty() || !(cpf ? qv::text::ValidarCPF(documento) : qv::text::ValidarCNPJ(documento)))
    throw std::invalid_argument("o " + std::string(cpf ? "CPF" : "CNPJ") + " \"" + documento +
                                "\" não confere com os seus dígitos verificadores; nada foi cadastrado.");
  return colunas;
}

// A text member within its column, trimmed; "" when absent.
std::string texto(const nlohmann::json& body, const char* name, std::size_t max, const char* rotulo) {
  if (!body.is_object() || !body.contains(name) || body[name].is_null()) return {};
  if (!body[name].is_string()) throw std::invalid_argument(std::string("o campo \"") + name + "\" deve ser um texto");
  std::string t = logindetail::trim(body[name].get<std::string>());
  if (qv::data::utf8::Length(t) > max)
    throw std::invalid_argument(std::string(rotulo) + " passa de " + std::to_string(max) + " caracteres; abrevie-o");
  return t;
}

// The first user's grants: the catalogue's window and action pairs, [[window, action], ...].
std::string permissoes(const nlohmann::json& body) {
  if (!body.contains("permissoes") || !body["permissoes"].is_array())
    throw std::invalid_argument("faltam as permissões do primeiro usuário (\"permissoes\")");
  const auto& lista = body["permissoes"];
  if (lista.size() > 20000) throw std::invalid_argument("permissões demais para um usuário");
  std::string out = "ARRAY[";
  bool primeiro = true;
  for (const auto& p : lista) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number_integer() || !p[1].is_number_integer())
      throw std::invalid_argument("cada permissão é um par [janela, ação] de números inteiros");
    for (const auto& n : p) {
      const auto v = n.get<std::int64_t>();
      if (v < 0 || v > 999999) throw std::invalid_argument("permissão fora do catálogo: " + std::to_string(v));
      out += (primeiro ? "" : ",") + std::to_string(v);
      primeiro = false;
    }
  }
  return out + "]::integer[]";
}

std::string literalOuNulo(const std::string& t) { return t.empty() ? "NULL" : sqlLiteral(t); }

struct Usuario {
  std::string nome, login, email, senha;
};

Usuario usuario(const nlohmann::json& body) {
  if (!body.contains("usuario") || !body["usuario"].is_object())
    throw std::invalid_argument("faltam os dados do primeiro usuário (\"usuario\")");
  const auto& u = body["usuario"];
  Usuario r;
  r.nome = texto(u, "nome", 100, "o nome do usuário");
  r.login = texto(u, "login", 50, "o usuário (login)");
  r.email = texto(u, "email", 60, "o e-mail do usuário");
  r.senha = u.contains("senha") && u["senha"].is_string() ? logindetail::trim(u["senha"].get<std::string>()) : "";
  if (r.nome.empty()) throw std::invalid_argument("informe o nome do primeiro usuário");
  if (r.login.empty()) throw std::invalid_argument("informe o usuário (login) do primeiro usuário");
  return r;
}

// A limit of the self-registration reached: the schema's text, and a wait before the next try.
void limite(httplib::Response& res, const StatementError& e, int seconds = 600) {
  res.set_header("Retry-After", std::to_string(seconds));
  sendError(res, 429, e.what());
}

// The key column and the columns of an auxiliary class, in the order the program's cache file
// keeps them (the class's fields, each name once): a field of another table, which only a join
// reads, goes as null.
struct Auxiliar {
  std::string tabela, chave, colunas;
};

Auxiliar auxiliar(const std::string& classe) {
  const auto campos = mapping().GetCamposClasse(classe);
  if (campos.empty() || !mapping().ClasseMapeada(classe))
    throw std::invalid_argument("tabela auxiliar desconhecida: " + classe);
  Auxiliar a;
  a.tabela = campos.front().Tabela();
  if (a.tabela.rfind("auxiliares.", 0) != 0)
    throw std::invalid_argument(classe + " não é uma tabela auxiliar (de códigos públicos) que se leia antes do login");
  std::set<std::string> vistos;
  for (const auto& c : campos) {
    if (!vistos.insert(c.NomeCampo()).second) continue;
    const bool propria = !c.Ligado(a.tabela) && !c.NomeBancoDados().empty();
    if (propria && c.key() && a.chave.empty()) a.chave = c.NomeBancoDados();
    a.colunas += (a.colunas.empty() ? "" : ", ") + (propria ? "t." + c.NomeBancoDados() : std::string("NULL")) +
                 " AS \"" + c.NomeCampo() + "\"";
  }
  if (a.chave.empty()) a.chave = campos.front().NomeBancoDados();
  return a;
}

std::string numero(const nlohmann::json& body, const char* name) { return std::to_string(intMember(body, name)); }

// The shared code lists as this server answers them before a login: each read's answer (its
// `{"linhas":…,"colunas":…}`) kept in memory for the version of the lists' content it was read in,
// so a flood of the same reads costs the database one version check each and no read; and what one
// address is sent of them in a minute, bounded off loopback (every program of the server's own
// machine shares that address).
struct CodeLists {
  static constexpr std::size_t kKeptBytes = 64u * 1024u * 1024u;
  static constexpr std::uint64_t kBytesPerMinute = 256u * 1024u * 1024u;
  std::mutex mutex;
  std::string version;
  std::unordered_map<std::string, std::shared_ptr<const std::string>> answers;  // by statement
  std::size_t kept = 0;
  struct Spent {
    std::chrono::steady_clock::time_point since{};
    std::uint64_t bytes = 0;
  };
  std::unordered_map<std::string, Spent> byAddress;

  // The seconds until `address` may be sent more, 0 when it may now.
  std::int64_t wait(const std::string& address) {
    if (isLoopback(address)) return 0;
    std::lock_guard lock(mutex);
    const auto now = std::chrono::steady_clock::now();
    auto& s = byAddress[address];
    if (now - s.since >= std::chrono::minutes(1)) s = Spent{now, 0};
    if (s.bytes < kBytesPerMinute) return 0;
    return std::max<std::int64_t>(1, std::chrono::duration_cast<std::chrono::seconds>(s.since + std::chrono::minutes(1) - now).count());
  }
  void sent(const std::string& address, std::uint64_t bytes) {
    if (isLoopback(address)) return;
    std::lock_guard lock(mutex);
    if (byAddress.size() > 100000) byAddress.clear();
    byAddress[address].bytes += bytes;
  }
  // The kept answers of `version` for these statements (null where none is kept); a new version
  // forgets the old one's.
  std::vector<std::shared_ptr<const std::string>> find(const std::string& v, const std::vector<Statement>& lote) {
    std::lock_guard lock(mutex);
    if (v != version) {
      answers.clear();
      kept = 0;
      version = v;
    }
    std::vector<std::shared_ptr<const std::string>> out;
    for (const auto& st : lote) {
      const auto it = answers.find(st.sql);
      out.push_back(it == answers.end() ? nullptr : it->second);
    }
    return out;
  }
  void keep(const std::string& v, const std::string& sql, std::shared_ptr<const std::string> answer) {
    std::lock_guard lock(mutex);
    if (v != version || kept + answer->size() > kKeptBytes) return;
    kept += answer->size();
    answers.emplace(sql, std::move(answer));
  }
};

// One zstd frame of `texto`. Frames one after another are one stream (RFC 8878 3.1): the lists' answer
// goes as the frames of its pieces, each list compressed once for every read that asks it.
std::shared_ptr<const std::string> zstdFrame(std::string_view texto) {
  std::string out(ZSTD_compressBound(texto.size()), '\0');
  const std::size_t n = ZSTD_compress(out.data(), out.size(), texto.data(), texto.size(), 3);
  if (ZSTD_isError(n)) throw std::runtime_error(std::string("zstd: ") + ZSTD_getErrorName(n));
  out.resize(n);
  return std::make_shared<const std::string>(std::move(out));
}

// The code lists' answer sent from the lists as they are kept, `{"resultados":[` part `,` part ...
// `]}`, without a copy of them for each request: a list many reads ask is in memory once.
class ListsAnswer {
 public:
  // `head`, the parts with `separator` between them, `tail`: as they are, or each a zstd frame.
  ListsAnswer(std::vector<std::shared_ptr<const std::string>> parts, std::string_view head, std::string_view separator = ",",
              std::string_view tail = "]}")
      : parts_(std::move(parts)) {
    pieces_.push_back(head);
    for (std::size_t i = 0; i < parts_.size(); ++i) {
      if (i) pieces_.push_back(separator);
      pieces_.push_back(*parts_[i]);
    }
    pieces_.push_back(tail);
  }
  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& p : pieces_) n += p.size();
    return n;
  }
  bool operator()(std::size_t offset, std::size_t length, httplib::DataSink& sink) {
    // The pieces are asked for in order: the one that holds `offset` is at or after the last sent.
    while (next_ < pieces_.size() && start_ + pieces_[next_].size() <= offset) start_ += pieces_[next_++].size();
    if (next_ == pieces_.size()) return false;
    const std::string_view p = pieces_[next_].substr(offset - start_);
    return sink.write(p.data(), std::min({p.size(), length, std::size_t{1} << 20}));
  }

 private:
  std::vector<std::shared_ptr<const std::string>> parts_;
  std::vector<std::string_view> pieces_;
  std::size_t next_ = 0, start_ = 0;
};

}  // namespace acessodetail

void registerAcessoResource(httplib::Server& http, const std::string& prefix, AcessoServices s) {
  using namespace acessodetail;

  // {} or {"documento":"...","inscricao":"..."} -> {"empresas":[{"codigo","fantasia","razao","cnpj",
  // "inscricao_rural","tenante"[,"rede"]}]}: with a document, that document's, with its network's
  // name; without one, every company of a server set up as one company's (a workstation that keeps
  // no list of its own), and none of a shared server, whose companies are other customers'.
  http.Post(prefix + "acesso/empresas", [s](const httplib::Request& req, httplib::Response& res) {
    s.guard(req, res, [&] {
      const auto body = req.body.empty() ? nlohmann::json::object() : parseBody(req.body);
      const std::string documento = texto(body, "documento", 60, "o documento");
      const std::string inscricao = texto(body, "inscricao", 60, "a inscrição rural");
      if (documento.empty() && !s.config.listAllCompanies)
        return sendJson(res, 200, {{"empresas", nlohmann::json::array()}});
      const std::string sql = "SELECT codigo, fantasia, razao, cnpj, inscricao_rural, tenante, rede FROM acesso.empresas(" +
                              literalOuNulo(documento) + ", " + literalOuNulo(inscricao) + ")";
      Database& db = s.companies ? *s.companies : s.preLogin;
      const auto answer = qv::text::LeJsonExterno(
          db.consultaText({{sql, false}}, {}, nullptr, s.holder(req, std::nullopt)), "A resposta do PostgreSQL");
      nlohmann::json lista = nlohmann::json::array();
      for (const auto& r : answer["resultados"][0]["linhas"]) {
        nlohmann::json e{{"codigo", r[0]}, {"fantasia", r[1]}, {"razao", r[2]}, {"cnpj", r[3]},
                         {"inscricao_rural", r[4]}, {"tenante", r[5]}};
        if (!documento.empty()) e["rede"] = r[6];
        lista.push_back(std::move(e));
      }
      sendJson(res, 200, {{"empresas", lista}});
    });
  });

  // {"leituras":[{"classe":"TNcm"[,"de":n,"ate":m | "desde":n | "fatia":f,"tamanho":n | "conta":true]}, ...]}
  // -> the answers of those reads, as `consulta` answers them, in one read-only transaction: the rows
  // of a shared code list (schema `auxiliares`) by its class, whole, within a range of keys, from a key
  // on, its f-th slice of n rows in key order, or their count. The statements are this server's, from
  // the mapping. In zstd when the client takes it.
  auto listas = std::make_shared<CodeLists>();
  http.Post(prefix + "acesso/auxiliares", [s, listas](const httplib::Request& req, httplib::Response& res) {
    s.guard(req, res, [&] {
      const auto body = parseBody(req.body);
      if (!body.is_object() || !body.contains("leituras") || !body["leituras"].is_array() || body["leituras"].empty() ||
          body["leituras"].size() > 1000)
        throw std::invalid_argument("o corpo deve trazer a lista \"leituras\" (de 1 a 1000 leituras)");
      std::vector<Statement> lote;
      for (const auto& l : body["leituras"]) {
        const Auxiliar a = auxiliar(textMember(l, "classe"));
        std::string sql;
        if (l.value("conta", false)) {
          sql = "SELECT count(t." + a.chave + ") FROM " + a.tabela + " t";
        } else {
          sql = "SELECT " + a.colunas + " FROM " + a.tabela + " t";
          if (l.contains("de") || l.contains("ate"))
            sql += " WHERE t." + a.chave + " BETWEEN " + numero(l, "de") + " AND " + numero(l, "ate");
          else if (l.contains("desde"))
            sql += " WHERE t." + a.chave + " >= " + numero(l, "desde");
          sql += " ORDER BY 1";
          if (l.contains("fatia")) {
            const auto fatia = intMember(l, "fatia"), tamanho = intMember(l, "tamanho");
            if (fatia < 0 || tamanho < 1 || tamanho > 100000)
              throw std::invalid_argument("a fatia (de 0) e o tamanho (de 1 a 100000) de uma leitura fora dos limites");
            sql += " LIMIT " + std::to_string(tamanho) + " OFFSET " + std::to_string(fatia * tamanho);
          }
        }
        lote.push_back({sql, false});
      }
      if (const auto espera = listas->wait(req.remote_addr); espera > 0) {
        res.set_header("Retry-After", std::to_string(espera));
        return sendError(res, 429, "este endereço já recebeu as tabelas auxiliares muitas vezes neste minuto; tente de "
                                   "novo em " + std::to_string(espera) + " segundos");
      }
      const std::uint64_t holder = s.holder(req, std::nullopt);
      const auto versao = qv::text::LeJsonExterno(
          s.preLogin.consultaText({{"SELECT vco_nr_alteracoes FROM auxiliares.versao_conteudo", false}}, {}, nullptr,
                                  holder),
          "A resposta do PostgreSQL");
      const std::string v = versao["resultados"][0]["linhas"].empty()
                                ? std::string()
                                : versao["resultados"][0]["linhas"][0][0].dump();
      res.set_header("VersaoAuxiliares", v);
      // A workstation that holds this version's answer already is not sent it again.
      if (!v.empty() && req.get_header_value("VersaoAuxiliares") == v) {
        res.status = 204;
        return;
      }
      auto partes = listas->find(v, lote);
      static const std::string kInicio = "{\"resultados\":[";
      // The answer holds each kept list once for every read that asks it: it stays within a
      // search's answer, counted as its reads are gathered, before more is read.
      std::size_t tamanho = kInicio.size() + 2 + lote.size() - 1;  // its brackets and commas
      for (std::size_t i = 0; i < lote.size(); ++i) {
        if (!partes[i]) {
          const std::string lida = s.preLogin.consultaText({lote[i]}, {}, nullptr, holder);
          partes[i] = std::make_shared<const std::string>(lida.substr(kInicio.size(), lida.size() - kInicio.size() - 2));
          if (!v.empty()) listas->keep(v, lote[i].sql, partes[i]);
        }
        tamanho += partes[i]->size();
        if (tamanho > s.config.maxAnswer)
          throw AnswerTooLarge("as " + std::to_string(lote.size()) + " leituras das tabelas auxiliares passam de " +
                               std::to_string(s.config.maxAnswer) + " bytes na leitura " + std::to_string(i + 1) +
                               "; peça menos leituras de cada vez");
      }
      res.status = 200;
      res.set_header("Vary", "Accept-Encoding");
      if (chosenCoding(req.get_header_value("Accept-Encoding")) == Coding::Zstd) {
        static const auto kInicioZ = zstdFrame(kInicio), kVirgulaZ = zstdFrame(","), kFimZ = zstdFrame("]}");
        for (std::size_t i = 0; i < lote.size(); ++i) {
          auto z = listas->find(v, {Statement{"zstd:" + lote[i].sql, false}}).front();
          if (!z) {
            z = zstdFrame(*partes[i]);
            if (!v.empty()) listas->keep(v, "zstd:" + lote[i].sql, z);
          }
          partes[i] = std::move(z);
        }
        ListsAnswer resposta(std::move(partes), *kInicioZ, *kVirgulaZ, *kFimZ);
        const std::size_t bytes = resposta.size();
        listas->sent(req.remote_addr, bytes);
        res.set_header("Content-Encoding", "zstd");
        res.set_content_provider(bytes, "application/json; charset=utf-8", std::move(resposta));
        return;
      }
      listas->sent(req.remote_addr, tamanho);
      res.set_content_provider(tamanho, "application/json; charset=utf-8", ListsAnswer(std::move(partes), kInicio));
    });
  });

  // {"empresa":{FIELD: value, ...},"rede":"...","usuario":{"nome","login","senha","email"},
  //  "permissoes":[[window, action], ...],"adesao":bool} -> {"ok":true,"empresa","rede","usuario","adesao"}:
  // the network, its first company with its first-day records, the first user with the grants and
  // password, and with "adesao" the request to join the network of the company's group (null when
  // its group has none). 429 past the registrations of an address in an hour or the pending
  // requests of a network.
  http.Post(prefix + "cadastro/rede", [s](const httplib::Request& req, httplib::Response& res) {
    s.guard(req, res, [&] {
      // An address whose registrations the database kept refusing waits, before any password is hashed.
      if (const auto espera = s.refused ? s.refused->wait(req.remote_addr) : std::chrono::seconds(0); espera.count() > 0) {
        res.set_header("Retry-After", std::to_string(espera.count()));
        const auto n = espera.count();
        return sendError(res, 429, "Este endereço teve muitos cadastros recusados; tente de novo em " +
                                       (n >= 120 ? std::to_string((n + 59) / 60) + " minutos" : std::to_string(n) + " segundos") +
                                       ". Nada foi cadastrado.");
      }
      const auto body = parseBody(req.body);
      const nlohmann::json empresa = colunasEmpresa(body.value("empresa", nlohmann::json()));
      const std::string rede = texto(body, "rede", 100, "o nome da rede");
      const Usuario u = usuario(body);
      if (u.senha.empty()) throw std::invalid_argument("a senha do primeiro usuário não pode ficar em branco");
      if (rede.empty()) throw std::invalid_argument("informe o nome da rede");
      const std::string grants = permissoes(body);
      const bool adesao = body.contains("adesao") && body["adesao"].is_boolean() && body["adesao"].get<bool>();
      const std::string sql =
          "SELECT empresa, rede, usuario, adesao FROM acesso.registra_rede(" + sqlLiteral(empresa.dump()) + "::jsonb, " +
          sqlLiteral(rede) + ", " + sqlLiteral(u.nome) + ", " + sqlLiteral(u.login) + ", " + literalOuNulo(u.email) +
          ", " + sqlLiteral(qv::text::hashPassword(u.senha)) + ", " + grants + ", " + (adesao ? "true" : "false") + ", " +
          sqlLiteral(req.remote_addr) + ", " + std::to_string(s.config.registrationsPerHour) + ", " +
          std::to_string(s.config.pendingJoinsPerNetwork) + ")";
      WriteContext ctx;
      ctx.modulo = "cadastro/rede";
      nlohmann::json linhas;
      try {
        linhas = s.preLogin.chama({sql, true}, ctx, s.holder(req, std::nullopt));
      } catch (const StatementError& e) {
        if (e.sqlState == "QV429") return limite(res, e);
        if (s.refused) s.refused->failed(req.remote_addr);
        throw;
      }
      const auto& r = linhas.at(0);
      sendJson(res, 200, {{"ok", true}, {"empresa", r[0]}, {"rede", r[1]}, {"usuario", r[2]}, {"adesao", r[3]}});
    });
  });

  // {"empresa":{...},"usuario":{"nome","login","senha"|"email"},"permissoes":[...]} ->
  // {"ok":true,"empresa","usuario"}: a branch of the session's network, by its administrator (a user
  // who may change users). The first user's password, or without one a code mailed to the user's
  // address, which "Esqueci minha senha" takes.
  http.Post(prefix + "cadastro/filial", [s](const httplib::Request& req, httplib::Response& res) {
    s.guard(req, res, [&] {
      const auto login = s.sessions.login(sessionOf(res));
      if (!login)
        return sendJson(res, 403, {{"erro", "Entre no sistema como administrador da rede para cadastrar uma filial."}});
      const auto body = parseBody(req.body);
      const nlohmann::json empresa = colunasEmpresa(body.value("empresa", nlohmann::json()));
      const Usuario u = usuario(body);
      if (u.senha.empty() && u.email.empty())
        throw std::invalid_argument("informe a senha do primeiro usuário da filial, ou o e-mail para onde vai o código de acesso");
      const std::string grants = permissoes(body);
      std::string codigo, codigoHash;
      if (u.senha.empty()) {
        codigo = logindetail::randomCode();
        codigoHash = qv::text::hashPassword(codigo, logindetail::kCodeIterations);
      }
      const std::string sql =
          "SELECT empresa, usuario FROM acesso.cria_filial(" + sqlLiteral(empresa.dump()) + "::jsonb, " +
          sqlLiteral(u.nome) + ", " + sqlLiteral(u.login) + ", " + literalOuNulo(u.email) + ", " +
          (u.senha.empty() ? std::string("NULL") : sqlLiteral(qv::text::hashPassword(u.senha))) + ", " +
          literalOuNulo(codigoHash) + ", " + grants + ")";
      WriteContext ctx;
      ctx.empresa = login->empresa;
      ctx.rede = login->rede;
      ctx.usuario = login->usuario;
      ctx.modulo = "cadastro/filial";
      ctx.sessao = sessionHash(sessionOf(res));
      nlohmann::json linhas;
      try {
        linhas = s.sql.chama({sql, true}, ctx, s.holder(req, login));
      } catch (const StatementError& e) {
        // A day's branches of the network: the oldest of them leaves the count within the day.
        if (e.sqlState == "QV429") return limite(res, e, 3600);
        throw;
      }
      const auto& r = linhas.at(0);
      if (!codigo.empty()) s.mail.send(r[0].get<std::int64_t>(), qv::text::Minusculas(u.email), codigo);
      sendJson(res, 200, {{"ok", true}, {"empresa", r[0]}, {"usuario", r[1]}});
    });
  });
}

}  // namespace qvserver
