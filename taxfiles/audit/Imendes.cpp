/*
 * Talks to the tax service in JSON over HTTP, runs a local simulator program and writes accepted
 * codes into the products. A query goes through a builder that makes the body, then Troca, which
 * logs, sends and keeps the answer, then a reader that turns it into records. Troca leaves the
 * settings, HTTP status and answer in members that the next call overwrites, so each operation
 * reads them straight after its own call. An HTTP status other than 200 or 201 comes back as
 * false, while a missing address, a failed connection or a body that is not JSON raises AppError.
 */
#include "taxfiles/audit/Imendes.h"
#include "core/data/Lote.h"
#include "platform/text/Arquivo.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/sessao/Sistema.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/base/Log.h"
#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/data/RegistroClasses.h"
#include "core/net/Configuracao.h"
#include "core/net/Sessao.h"
#include "platform/http/HttpClient.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Inteiro.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"
#include "platform/text/Numero.h"

// The C library's own variable, so it is declared outside the namespace; posix_spawn receives it
// to give the simulator this program's environment.
extern char** environ;

namespace qv::arquivosfiscais {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using qv::core::API;

fs::path PastaImendes() { return qv::os::InstallRoot::Caminho() / "Imendes"; }

void Registra(const std::string& texto) {
  qv::core::Log::Escreve(qv::core::Log::Prefixo(qv::core::TLog::TGeral), "Imendes: " + texto);
}

// One line of JSON and a line break, in the Windows code page the service's tools read.
void GravaLinha(const fs::path& arquivo, const std::string& json) {
  // A write failure is turned into AppError with the same text, the error type the rest of this
  // code raises.
  try {
    qv::text::GravaArquivo(arquivo, qv::text::Utf8ParaWindows1252(json) + "\r\n");
  } catch (const qv::text::ErroGravacao& e) {
    throw qv::core::AppError(e.what());
  }
}

// A missing member throws through at(), which makes the caller skip the element or group, while
// null reads as empty. A number is accepted as its JSON text: 5102 gives "5102".
std::string Texto(const Json& j, const char* chave) {
  const auto& v = j.at(chave);
  if (v.is_null()) return {};
  if (v.is_string()) return v.get<std::string>();
  return v.dump();
}
// Null counts as 0, but a missing member, or text that is not a number, throws, so a bad rate is
// not mistaken for a zero rate.
double Real(const Json& j, const char* chave) {
  const auto& v = j.at(chave);
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) {
    // The service's number as text, whole: "12.5x" is no number.
    if (const auto n = qv::text::LeNumero(v.get<std::string>())) return *n;
    throw std::invalid_argument(chave);
  }
  if (v.is_null()) return 0;
  throw std::invalid_argument(chave);
}
// A whole number as a JSON number or a run of digits; anything else, or past 64 bits, leaves the element out.
std::int64_t Inteiro(const Json& j, const char* chave) {
  const auto& v = j.at(chave);
  if (v.is_null()) return 0;
  const auto n = v.is_string() ? qv::text::LeDigitos<std::int64_t>(v.get_ref<const std::string&>())
                               : qv::text::InteiroJson<std::int64_t>(v);
  if (!n) throw std::invalid_argument(chave);
  return *n;
}
// Null or unreadable text gives an empty DateTime and keeps the element; only a missing member
// drops it.
qv::data::DateTime Data(const Json& j, const char* chave) { return DataIsoImendes(Texto(j, chave)); }

// Reads each element of `lista` with `le`; an element that lacks a member it needs is skipped and
// logged, so one bad element does not hide the others.
template <class T, class F>
void LeElementos(const Json& lista, const char* nome, std::vector<T>& destino, F&& le) {
  // The element is read in full before it is added, so a failure halfway leaves nothing partial in
  // the list. Both the JSON library's errors and the invalid_argument thrown by the readers above
  // derive from std::exception.
  for (const auto& e : lista) {
    try {
      destino.push_back(le(e));
    } catch (const std::exception& ex) {
      Registra(std::string("elemento de \"") + nome + "\" ignorado (" + ex.what() + "): " + e.dump());
    }
  }
}

// The payload is put in as a string, so when it is itself JSON it travels escaped inside the
// envelope.
std::string Envelope(const char* servico, const std::string& dados) {
  Json j;
  j["nomeServico"] = servico;
  j["dados"] = dados;
  return j.dump();
}

// Two decimals with the users' (Brazilian) decimal comma, at least one integer digit, no grouping.
std::string DuasCasas(double v) {
  // 0.5 gives "0,50" and 1500 gives "1500,00". Where the C locale already writes a comma, no dot
  // is found and the text stays as it is.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  if (auto p = s.find('.'); p != std::string::npos) s[p] = ',';
  return s;
}

TAcessoImendes LeDaSessao() {
  TAcessoImendes a;
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocIMendes);
  const auto& s = cfg.Imendes();
  a.login = s.login();
  a.senha = s.senha();
  a.regimetributario = static_cast<int>(s.regimetributario());
  a.faixaenquadramento = static_cast<int>(s.faixaenquadramento());
  a.cnaeauditoria = s.cnaeauditoria();
  a.regimeespecial = s.regimeespecial();
  // Without a system instance the CNPJ and the state stay empty.
  if (auto* sis = qv::app::TSistema::Instancia()) {
    a.cnpj = API::RemoveMascara(sis->EmpresaCNPJ());
    a.uf = std::string(qv::text::Apara(sis->EmpresaUF()));
  }
  const auto rede = qv::core::ConfiguracaoRedeAtual();
  a.endpoint = rede.imendesUrl;
  // Zero or a negative value means not configured and leaves the default that TAcessoImendes
  // starts with.
  if (rede.imendesTempoConexao > 0) a.conexaoMs = rede.imendesTempoConexao;
  if (rede.imendesTempoTotal > 0) a.totalMs = rede.imendesTempoTotal;
  a.simulador = rede.imendesSimulador;
  return a;
}

}  // namespace

// Reads a date with an optional time, fraction and zone offset. With an offset the result is moved
// to UTC: "2024-03-05T10:20:30-03:00" gives 13:20:30. Without one, or with "Z", the time is kept
// as written. A date that does not exist or a time out of range gives an empty DateTime.
qv::data::DateTime DataIsoImendes(const std::string& texto) {
  int a = 0, m = 0, d = 0, h = 0, n = 0, s = 0, lidos = 0;
  // %n stores how many characters were read and is not counted in the result, so three means year,
  // month and day were all found.
  if (std::sscanf(texto.c_str(), "%4d-%2d-%2d%n", &a, &m, &d, &lidos) != 3 || !qv::data::Date::Valida(a, m, d))
    return {};
  std::size_t i = static_cast<std::size_t>(lidos);
  if (i < texto.size() && (texto[i] == 'T' || texto[i] == ' ')) {
    int l2 = 0;
    if (std::sscanf(texto.c_str() + i + 1, "%2d:%2d%n", &h, &n, &l2) == 2) {
      i += 1 + static_cast<std::size_t>(l2);
      if (i < texto.size() && texto[i] == ':') {
        int l3 = 0;
        if (std::sscanf(texto.c_str() + i + 1, "%2d%n", &s, &l3) == 1) i += 1 + static_cast<std::size_t>(l3);
      }
      // Fractions of a second are dropped, but they must be stepped over so that i stands on the
      // zone sign tested below.
      if (i < texto.size() && texto[i] == '.')
        for (++i; i < texto.size() && std::isdigit(static_cast<unsigned char>(texto[i])); ++i) {
        }
    }
  }
  if (h > 23 || n > 59 || s > 59) return {};
  // Counting in seconds lets the offset cross midnight: 23:30 at -03:00 becomes 02:30 of the next
  // day.
  long long segundos = static_cast<long long>(qv::data::Date(a, m, d).Serial()) * 86400 + h * 3600 + n * 60 + s;
  if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) {
    int oh = 0, om = 0;
    // The first pattern takes "-03:00". For "-0300" it stops at the missing colon and the second
    // pattern reads 03 and 00; "-03" gives the hours alone and leaves the minutes 0.
    if (std::sscanf(texto.c_str() + i + 1, "%2d:%2d", &oh, &om) == 2 ||
        std::sscanf(texto.c_str() + i + 1, "%2d%2d", &oh, &om) >= 1)
      segundos -= (texto[i] == '+' ? 1 : -1) * (oh * 3600LL + om * 60LL);
  }
  const auto dia = static_cast<std::int32_t>(segundos / 86400);
  const auto resto = static_cast<std::int32_t>(segundos % 86400);
  return qv::data::DateTime(qv::data::Date::FromSerial(dia), qv::data::Time::FromMs(resto * 1000));
}

// Hands over the function, not its result, so the settings are read again at each use and follow
// the logged company.
TImendes::TImendes() : TImendes(LeDaSessao) {}
TImendes::TImendes(LeAcesso acesso) : leAcesso_(std::move(acesso)), relogio_(qv::data::DateTime::Agora) {}
TImendes::~TImendes() = default;

std::string TImendes::CnpjEmpresa() const { return API::RemoveMascara(leAcesso_().cnpj); }

// The log folder is not created here: when it is missing the call raises. The clock's stamp ends
// the file name, which keeps calls made at different moments apart.
void TImendes::GravaLog(const char* pasta, const char* prefixo, const std::string& logNome,
                        const std::string& json) const {
  const std::string stamp = relogio_().CarimboArquivo();
  const auto dir = PastaImendes() / "Log" / pasta;
  if (!fs::is_directory(dir)) throw qv::core::AppError("A pasta de log " + dir.string() + " não existe.");
  GravaLinha(dir / (std::string(prefixo) + logNome + stamp + ".json"), json);
}

// Sends one request and keeps the answer in resposta_ and the status in ultimoStatus_. True means
// HTTP 200 or 201; with any other status the answer is still stored and logged, provided it is
// JSON.
bool TImendes::Troca(const std::string& caminho, const std::string& logNome, const std::string& corpo) {
  acesso_ = leAcesso_();
  if (acesso_.endpoint.empty())
    throw qv::core::AppError("Endereço do serviço de tributação não configurado: informe [Imendes] Url de Servicos.ini.");
  // The paths given by the callers begin with a slash, so those at the end of the address are cut
  // to avoid a double one.
  std::string base = acesso_.endpoint;
  while (!base.empty() && base.back() == '/') base.pop_back();
  qv::platform::HttpRequest r;
  r.method = "POST";
  r.url = base + caminho;
  r.headers.emplace("Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,");
  r.headers.emplace("Accept-Charset", "UTF-8, *;q=0.8");
  r.headers.emplace("Content-Type", "application/json");
  // Sent as they are: the service compares them byte for byte.
  r.headers.emplace("Login", acesso_.login);
  r.headers.emplace("Senha", acesso_.senha);
  r.body = corpo;
  r.connectTimeoutMs = acesso_.conexaoMs;
  r.timeoutMs = acesso_.totalMs;
  // Logged before sending, so a request that fails still leaves its record, and a missing log
  // folder stops the call before anything goes out. Just the body is written, not the headers with
  // login and password.
  GravaLog("Envio", "JsonEnvio_", logNome, corpo);
  const auto resp = qv::platform::httpPerformFollowing(std::move(r));
  if (resp.failure != qv::platform::HttpFailure::None)
    throw qv::core::AppError("Falha na comunicação com o serviço de tributação.",
                             resp.error.empty() ? "Sem resposta do serviço." : resp.error);
  // Set before the body is checked; RegrasFiscais looks at it to explain a 500.
  ultimoStatus_ = resp.status;
  const auto j = qv::text::JsonExternoOuDescartado<Json>(resp.body);
  if (j.is_discarded())
    throw qv::core::AppError("O serviço de tributação respondeu com um conteúdo que não é JSON (HTTP " +
                             std::to_string(resp.status) + ").");
  // The parsed answer is written out again, so the log and the readers get the same JSON text
  // rather than the raw bytes received.
  resposta_ = j.dump();
  GravaLog("Retorno", "JsonRetorno_", logNome, resposta_);
  return resp.status == 200 || resp.status == 201;
}

// ---- builders ----

std::string TImendes::PreencheJsonRegrasFiscais() const {
  // JsonEnvio must be filled before this runs. The ordered JSON type keeps the members in the
  // order they are set here, and crt, codFaixa and amb go as text.
  Json j;
  const auto& c = JsonEnvio.Cabecalho;
  Json cab;
  cab["cnpj"] = c.cnpj;
  cab["cnae"] = c.cnae;
  cab["crt"] = std::to_string(c.crt);
  cab["regimeEspecial"] = c.regimeEspecial;
  cab["codFaixa"] = std::to_string(c.codFaixa);
  // An empty regime is left out altogether instead of being sent as an empty text.
  if (!c.regimeTrib.empty()) cab["regimeTrib"] = c.regimeTrib;
  cab["amb"] = std::to_string(c.amb);
  j["cabecalho"] = std::move(cab);
  // Created as an array first; without this an empty list would go out as null instead of [].
  j["uf"] = Json::array();
  for (const auto& u : JsonEnvio.Uf) j["uf"].push_back(u.Uf);
  j["produto"] = Json::array();
  for (const auto& p : JsonEnvio.Produto) {
    Json o;
    o["codigo"] = p.codigo;
    o["descricao"] = p.descricao;
    o["refeicao"] = p.refeicao;
    j["produto"].push_back(std::move(o));
  }
  return j.dump();
}

std::string TImendes::PreencheJsonDescricaoProduto(const std::string& pDescricao) const {
  return Envelope("DESCRPRODUTOS", CnpjEmpresa() + "|" + pDescricao);
}
std::string TImendes::PreencheJsonHistoricoAcesso() const { return Envelope("HISTORICOACESSO", CnpjEmpresa()); }
std::string TImendes::PreencheJsonProdutosAlterados() const { return Envelope("ALTERADOS", CnpjEmpresa()); }
// The service lists a company's returned products under the access-history name; their answer comes
// under "prodDevolvidos".
std::string TImendes::PreencheJsonProdutosDevolvidos() const { return Envelope("HISTORICOACESSO", CnpjEmpresa()); }
std::string TImendes::PreencheJsonProdutoDevolvido(std::int64_t pId) const {
  Json dados;
  dados["cnpj"] = CnpjEmpresa();
  // A list even for a single product: id 7 gives [{"id":7}].
  dados["produtos"] = Json::array({Json{{"id", pId}}});
  // The inner object travels as text: that is what the service parses.
  return Envelope("REMOVEDEVOLVIDOS", dados.dump());
}

std::string TImendes::PreencheJsonCadastroCliente(const TCadastroCliente& c) {
  // Names and address parts pass through the special-character replacement, and document and phone
  // numbers lose their mask. The other texts, such as cep, email and observacao, go as they were
  // given.
  const auto plano = [](const std::string& s) { return API::TrocaCaracterEspecial(s); };
  const auto digitos = [](const std::string& s) { return API::RemoveMascara(s); };
  Json j;
  j["cnpjcpf"] = digitos(c.cnpjcpf);
  j["razaosocial"] = plano(c.razaosocial);
  j["endereco"] = plano(c.endereco);
  j["nro"] = c.numero;
  j["bairro"] = plano(c.bairro);
  j["cidade"] = plano(c.cidade);
  j["uf"] = c.uf;
  j["cep"] = c.cep;
  j["fone"] = digitos(c.fone);
  j["responsavel"] = plano(c.responsavel);
  j["email"] = c.email;
  j["nro_cnpj"] = std::to_string(c.numerocnpjligadocliente);
  j["valorimplantacao"] = DuasCasas(c.valorimplantacao);
  j["valormensalidade"] = DuasCasas(c.valormensalidade);
  j["status"] = c.status;
  j["regimeTrib"] = c.regimetrib;
  j["tipoAtiv"] = c.tipoatividade;
  j["observacao"] = c.observacao;
  // The reseller block depends on its cnpjcpf alone: without it, a reseller's name or phone is not
  // sent.
  if (!c.dadosrevenda.cnpjcpf.empty()) {
    const auto& r = c.dadosrevenda;
    Json rv;
    rv["cnpjcpf"] = digitos(r.cnpjcpf);
    rv["nome"] = plano(r.nome);
    rv["fone"] = r.fone;
    rv["email"] = r.email;
    rv["regimeTrib"] = r.regimetrib;
    rv["tipoAtiv"] = r.tipoativ;
    j["revenda"] = std::move(rv);
  }
  return j.dump();
}

// The settings are read once, so the CNPJ and the state in the header come from the same reading.
std::string TImendes::PreencheJsonSimulador(const std::vector<TProdutosSimulador>& pProdutos) const {
  const auto a = leAcesso_();
  Json j;
  Json cab;
  cab["cnpj"] = API::RemoveMascara(a.cnpj);
  cab["uf"] = std::string(qv::text::Apara(a.uf));
  cab["crt"] = 1;
  cab["tpConsulta"] = 2;
  cab["versao"] = "2.0";
  cab["hash"] = "SIMULADOR";
  j["cabecalho"] = std::move(cab);
  j["produto"] = Json::array();
  for (const auto& p : pProdutos) {
    Json o;
    o["ean"] = p.ean;
    o["codigoInterno"] = std::to_string(p.codigoInterno);
    o["descricao"] = p.descricao;
    o["vVenda"] = p.vVenda;
    o["CSTCSOSN"] = p.CSTCSOSN;
    o["pICMS"] = p.pICMS;
    o["pRedBCICMS"] = p.pRedBCICMS;
    o["pMVAST"] = p.pMVAST;
    o["vPautaST"] = p.vPautaST;
    o["ncm"] = p.ncm;
    o["pIPI"] = p.pIPI;
    o["CSTPISCOFINSEntrada"] = p.CSTPISCOFINSEntrada;
    o["CSTPISCOFINSSaida"] = p.CSTPISCOFINSSaida;
    o["naturezaReceitaIsentaPISCOFINS"] = p.naturezaReceitaIsentaPISCOFINS;
    j["produto"].push_back(std::move(o));
  }
  return j.dump();
}

// ---- operations ----

bool TImendes::RegrasFiscais(std::vector<TProdutoRetornoRegras>& pProdutoRetornoRegras, std::string& pErro) {
  if (!Troca("/api/v1/public/RegrasFiscais", "RegrasFiscais", PreencheJsonRegrasFiscais())) {
    // pErro is written for a 500 only; after another refused status it keeps what the caller
    // passed in.
    if (ultimoStatus_ == 500) pErro = kImendesErro500;
    return false;
  }
  return LeRegrasFiscais(resposta_, pProdutoRetornoRegras, pErro);
}

// Adds one entry per product code to the list, without clearing it first. False comes with a text
// in pErro when the service's message is anything but exactly "OK".
bool TImendes::LeRegrasFiscais(const std::string& resposta, std::vector<TProdutoRetornoRegras>& pProdutoRetornoRegras,
                               std::string& pErro) {
  const auto j = qv::text::LeJsonExterno<Json>(resposta, "A resposta do serviço de classificação tributária");
  // Each level is checked before it is indexed, because operator[] on a const JSON value is
  // undefined for a missing key. An answer that is no object leaves the message empty and returns
  // below.
  std::string mensagem;
  if (j.is_object() && j.contains("cabecalho") && j["cabecalho"].is_object() && j["cabecalho"].contains("mensagem") &&
      j["cabecalho"]["mensagem"].is_string())
    mensagem = j["cabecalho"]["mensagem"].get<std::string>();
  if (mensagem != "OK") {
    pErro = mensagem.empty() ? "O serviço de tributação não informou o resultado da consulta." : mensagem;
    return false;
  }
  // An "OK" without groups is a success that adds nothing.
  if (!j.contains("grupo") || !j["grupo"].is_array()) return true;
  for (const auto& g : j["grupo"]) {
    try {
      // Only the first rule of a group is used, and a group without rules is passed over without a
      // log entry.
      if (!g.contains("regra") || !g["regra"].is_array() || g["regra"].empty()) continue;
      const auto& regra = g["regra"][0];
      const auto& pis = g.at("piscofins");
      const auto& ipi = g.at("ipi");
      // All shared values are read before any product is added, so a group with a missing member
      // or a bad number is dropped and logged whole, and the remaining groups are still read.
      TProdutoRetornoRegras base;
      base.Ncm = Texto(g, "ncm");
      base.Cest = Texto(g, "cest");
      base.CstPisCofinsEntrada = Texto(pis, "cstEnt");
      base.CstPisCofinsSaida = Texto(pis, "cstSai");
      base.PisAliquota = Real(pis, "aliqPIS");
      base.CofinsAliquota = Real(pis, "aliqCOFINS");
      base.NatReceita = Texto(pis, "nri");
      base.CstIpiEntrada = Texto(ipi, "cstEnt");
      base.CstIpiSaida = Texto(ipi, "cstSai");
      base.IpiAliquota = Real(ipi, "aliqIPI");
      base.IpiEnquadramento = Texto(ipi, "codenq");
      base.IcmsAliquota = Real(regra, "pICMSPDV");
      const auto cst = Texto(regra, "cst");
      // "060" becomes "60", the form looked up in the CST table. The empty case is kept apart
      // because substr(1) on an empty text throws.
      base.CstIcms = cst.empty() ? cst : cst.substr(1);  // the origin digit goes
      base.Csosn = Texto(regra, "csosn");
      base.ReducaoBcIcms = Real(regra, "reducaobcicms");
      base.CfopEntrada = Texto(regra, "cfopCompra");
      base.CfopSaida = Texto(regra, "cfopVenda");
      for (const auto& codigo : g.at("produto")) {
        // Each product gets its own copy of the group's values: a group with three codes gives
        // three entries.
        auto r = base;
        r.CodBarras = codigo.is_string() ? codigo.get<std::string>() : codigo.dump();
        pProdutoRetornoRegras.push_back(std::move(r));
      }
    } catch (const std::exception& ex) {
      Registra(std::string("grupo ignorado (") + ex.what() + "): " + g.dump());
    }
  }
  return true;
}

bool TImendes::DescricaoProduto(const std::string& pNome, std::vector<TDescricaoProduto>& pLista) {
  if (!Troca("/api/v1/public/EnviaRecebeDados", "DescricaoProduto", PreencheJsonDescricaoProduto(pNome))) return false;
  return LeDescricaoProduto(resposta_, pLista);
}

// False means the answer has no "produto" list; an empty list is a success. The values are placed
// by position, so their order must follow the members of TDescricaoProduto.
bool TImendes::LeDescricaoProduto(const std::string& resposta, std::vector<TDescricaoProduto>& pLista) {
  const auto j = qv::text::LeJsonExterno<Json>(resposta, "A resposta do serviço de classificação tributária");
  if (!j.is_object() || !j.contains("produto") || !j["produto"].is_array()) return false;
  LeElementos(j["produto"], "produto", pLista, [](const Json& e) {
    return TDescricaoProduto{Inteiro(e, "id"), Texto(e, "descricao"), Texto(e, "ean")};
  });
  return true;
}

bool TImendes::HistoricoAcesso(std::vector<THistoricoAcesso>& pLista) {
  if (!Troca("/api/v1/public/EnviaRecebeDados", "HistoricoAcesso", PreencheJsonHistoricoAcesso())) return false;
  return LeHistoricoAcesso(resposta_, pLista);
}

bool TImendes::LeHistoricoAcesso(const std::string& resposta, std::vector<THistoricoAcesso>& pLista) {
  const auto j = qv::text::LeJsonExterno<Json>(resposta, "A resposta do serviço de classificação tributária");
  if (!j.is_object() || !j.contains("detalhes") || !j["detalhes"].is_array()) return false;
  // The initialisers follow the member order of THistoricoAcesso. The three counts must be whole
  // numbers or null, or the line is skipped and logged.
  LeElementos(j["detalhes"], "detalhes", pLista, [](const Json& e) {
    return THistoricoAcesso{Texto(e, "metodo"),       Data(e, "data"),          Inteiro(e, "requisicoes"),
                            Inteiro(e, "enviados"),    Inteiro(e, "retornados"), Texto(e, "msg")};
  });
  return true;
}

bool TImendes::ProdutosAlterados(std::vector<TProdutosAlterados>& pLista) {
  if (!Troca("/api/v1/public/EnviaRecebeDados", "ProdutosAlterados", PreencheJsonProdutosAlterados())) return false;
  return LeProdutosAlterados(resposta_, pLista);
}

bool TImendes::LeProdutosAlterados(const std::string& resposta, std::vector<TProdutosAlterados>& pLista) {
  const auto j = qv::text::LeJsonExterno<Json>(resposta, "A resposta do serviço de classificação tributária");
  // Here an empty list also returns false, unlike in the other readers, so the caller sees it as
  // no changed products.
  if (!j.is_object() || !j.contains("produto") || !j["produto"].is_array() || j["produto"].empty()) return false;
  LeElementos(j["produto"], "produto", pLista, [](const Json& e) {
    return TProdutosAlterados{Texto(e, "codigo"), Data(e, "dtultcons"), Data(e, "dtrev")};
  });
  return true;
}

bool TImendes::ProdutosDevolvidos(std::vector<TProdutosDevolvidos>& pLista) {
  // Sends the same body as HistoricoAcesso; the log name tells the two apart on disk, and the
  // reader looks for a different list.
  if (!Troca("/api/v1/public/EnviaRecebeDados", "ProdutosDevolvidos", PreencheJsonProdutosDevolvidos())) return false;
  return LeProdutosDevolvidos(resposta_, pLista);
}

bool TImendes::LeProdutosDevolvidos(const std::string& resposta, std::vector<TProdutosDevolvidos>& pLista) {
  const auto j = qv::text::LeJsonExterno<Json>(resposta, "A resposta do serviço de classificação tributária");
  if (!j.is_object() || !j.contains("prodDevolvidos") || !j["prodDevolvidos"].is_array()) return false;
  LeElementos(j["prodDevolvidos"], "prodDevolvidos", pLista, [](const Json& e) {
    return TProdutosDevolvidos{Texto(e, "descricao"),       Texto(e, "codigo"), Data(e, "dtinclusao"),
                               Data(e, "dtdevolucao"),      Texto(e, "motivodevolucao"), Inteiro(e, "id")};
  });
  return true;
}

bool TImendes::RemoverProdutoDevolvido(std::int64_t pIdProduto) {
  // The HTTP status alone decides the result; the answer's content is stored and logged but not
  // examined.
  return Troca("/api/v1/public/EnviaRecebeDados", "RemoveProdutoDevolvido", PreencheJsonProdutoDevolvido(pIdProduto));
}

bool TImendes::CadastraClienteImendes(const TCadastroCliente& pDadosCliente) {
  return Troca("/api/v1/public/CadCliente", "CadCliente", PreencheJsonCadastroCliente(pDadosCliente));
}

// Writes the request file, starts the simulator on it and waits up to limiteSegundos for the
// report file. True means the report appeared, whether or not the user chose to open it. A limit
// of 0 never looks for it and gives false.
bool TImendes::SimuladorImendes(const std::vector<TProdutosSimulador>& pProdutos, const Espera& espera,
                                const Pergunta& pergunta, const std::function<void(const std::string&)>& abre,
                                int limiteSegundos) {
  const auto a = leAcesso_();
  if (a.simulador.empty()) throw qv::core::AppError(kSimuladorAusente);
  const auto pasta = PastaImendes() / "Simulador";
  // With an error code, remove does not throw when a file is not there, which is the normal case
  // on a first run.
  std::error_code ec;
  // An old report must never count for this run.
  for (const char* nome : {"simulador.json", "simulador.xml", "simulador.xml.html"}) fs::remove(pasta / nome, ec);
  const auto texto = PreencheJsonSimulador(pProdutos);
  const auto pedido = pasta / "simulador.json";
  GravaLinha(pedido, texto);
  const auto laudo = pasta / "simulador.xml.html";

  // Started directly, no shell between: the path is one argument whatever it holds.
  std::string programa = a.simulador;
  std::string caminho = pedido.string();
  std::string palavra = "laudo";
  // posix_spawn wants writable char pointers and a null at the end, hence the local strings, which
  // must stay alive until the call.
  char* argv[] = {programa.data(), caminho.data(), palavra.data(), nullptr};
  pid_t pid = 0;
  // It returns an error number, not -1, and takes the program as a path without searching PATH.
  // From here on, pid 0 means there is no child left to collect.
  if (posix_spawn(&pid, programa.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Registra("o simulador " + programa + " não pôde ser iniciado");
    pid = 0;
  }
  // The steady clock is unaffected by changes to the system time, so the limit stays true.
  const auto inicio = std::chrono::steady_clock::now();
  const auto limite = inicio + std::chrono::seconds(limiteSegundos);
  bool achou = false;
  while (std::chrono::steady_clock::now() < limite) {
    // The report decides, not the end of the process: a child that has finished does not stop the
    // wait.
    if (fs::exists(laudo, ec)) {
      achou = true;
      break;
    }
    // Collects a finished child without blocking, so that it does not stay as a zombie; pid is
    // then cleared because the number no longer belongs to it.
    if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == pid) pid = 0;
    // Called about every 50 ms, between two looks at the folder, so the caller can do its own work
    // during the wait.
    if (espera) espera();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (pid > 0) waitpid(pid, nullptr, WNOHANG);
  if (achou && pergunta && pergunta("Deseja visualizar o laudo gerado pelo simulador?") && abre) abre(laudo.string());
  return !texto.empty() && achou;
}

// ---- accepted codes into the products ----

bool TImendes::AtualizaProdutosDadosImendes(const std::vector<TAtualizacaoDadosImendes>& pLista,
                                            int* pCamposIgnorados) {
  int ignorados = 0;
  // Set to 0 at the start and to the real count only after the batch returns, so a failure leaves
  // the caller with 0.
  if (pCamposIgnorados) *pCamposIgnorados = 0;
  if (pLista.empty()) return true;
  // Loads the products in one query, changes each from its entry and saves it, all inside one
  // batch. The inner block destroys the query object and its list before the function given to
  // EmLote returns.
  qv::core::EmLote("TProduto", [&] {
    std::vector<qv::data::Variant> chaves;
    for (const auto& a : pLista) chaves.emplace_back(a.codigo);
    {
      auto produto = qv::core::TRegistroClasses::CriaOuGenerica("TProduto");
      // Products that are not active are filtered out, so an entry for one of them changes nothing
      // and is not counted as ignored.
      produto->SetFiltro("ATIVO", qv::core::tcIgual, std::string("S"));
      produto->SetFiltroLista("CODIGO", qv::core::tcIn, qv::core::TFiltro::GeraArrayFiltro(chaves, qv::data::ftInteger));
      for (const auto& p : produto->BDToList()) {
        const auto codigo = p->GetCampo("CODIGO").AsInt64();
        const TAtualizacaoDadosImendes* a = nullptr;
        // If the list holds the same product twice, the first entry is used.
        for (const auto& x : pLista)
          if (x.codigo == codigo) {
            a = &x;
            break;
          }
        if (!a) continue;
        // A key 0 is "no code": it never replaces a code the product has.
        const auto chave = [&](const char* campo, std::int64_t valor) {
          // A product with NCM key 40 and an entry of 0 keeps 40 and adds one to the count; when
          // the product has 0 as well, the 0 is written and nothing is counted. CopiaGravados
          // repeats this rule on the rows.
          if (valor == 0 && p->GetCampo(campo).AsInt64() != 0) {
            ++ignorados;
            return;
          }
          p->SetCampo(campo, valor);
        };
        chave("CODCSTSAIDA", a->csticms);
        // The rate and the base reduction are written even when 0, since 0 is a valid value for
        // both.
        p->SetCampo("ALIQUOTAICMS", a->aliquotaicms);
        p->SetCampo("PERCENTUALREDBC", a->reducaobcicms);
        chave("CODCFOPENTRADA", a->cfopentrada);
        chave("CODCFOPSAIDA", a->cfopsaida);
        // The service gives one CST for PIS and COFINS together, so the same two keys are written
        // to both pairs of fields.
        chave("CODCSTPISENTRADA", a->cstpiscofinsentrada);
        chave("CODCSTPISSAIDA", a->cstpiscofinssaida);
        chave("CODCSTCOFINSENTRADA", a->cstpiscofinsentrada);
        chave("CODCSTCOFINSSAIDA", a->cstpiscofinssaida);
        chave("CODNCM", a->ncm);
        chave("CODCEST", a->cest);
        chave("CODNATUREZARECEITA", a->naturezareceita);
        p->SetCamposCarregados(true);
        p->Atualiza();
      }
    }
  }, "O servidor não gravou os produtos.");
  if (pCamposIgnorados) *pCamposIgnorados = ignorados;
  return true;
}

}  // namespace qv::arquivosfiscais
