#include "core/net/DAOConexao.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <list>
#include <utility>
#include <set>

#include <nlohmann/json.hpp>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/base/Log.h"
#include "core/net/ControleBase.h"
#include "core/net/FormasChave.h"
#include "core/net/ControleServidorAntigo.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Notificador.h"
#include "core/net/Sessao.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

namespace qv::core {

namespace detail_daoconexao {

using qv::data::DataSet;
using qv::data::Field;
using qv::data::FieldKind;

constexpr std::string_view kErroServidor = "Erro ao acessar Servidor";
constexpr std::string_view kVerifiqueInternet = "Verifique a conexão com a Internet";
constexpr std::string_view kErroBanco = "Erro ao acessar Banco de Dados";

std::atomic<TDAOConexao*> instancia{nullptr};

struct Traducao {
  std::string trecho;
  std::string mensagem;
};

std::mutex mutexTraducoes;
// SQLSTATEs of the failures users cause in everyday work; others show the class and the server text.
std::vector<Traducao> traducoes{
    {"23505", "Já existe um registro com estes dados!"},
    {"23503", "O registro está ligado a outros registros ou depende de um registro que não existe!"},
    {"23502", "Campo obrigatório não preenchido!"},
    {"22001", "Texto maior que o tamanho do campo!"},
    {"40001", "O registro foi alterado em outra estação. Tente novamente!"},
    {"40P01", "O registro foi alterado em outra estação. Tente novamente!"},
    {"57014", "A operação demorou demais e foi cancelada!"},
};

// The mapping's look-up of secret columns; none until a mapping is registered.
std::atomic<TDAOConexao::ColunasSigilosasFn> colunasSigilosas{nullptr};

// A foreign key that stops a delete says the row is in use by another, not that a parent is missing.
bool ExclusaoDeRegistroEmUso(const ErroServidor& e, std::string_view sql) {
  return !e.proprio() && e.sqlstate() == "23503" && qv::text::Minusculas(qv::text::Apara(sql)).rfind("delete", 0) == 0;
}

// The same for the statement of a batch the server refused: its index counts the batch's own steps first.
template <typename Lote>
bool ExclusaoEmUsoNoLote(const ErroServidor& e, const Lote& lote, std::size_t passos) {
  const long falhou = static_cast<long>(e.indice()) - static_cast<long>(passos);
  return e.indice() >= 0 && falhou >= 0 && static_cast<std::size_t>(falhou) < lote.size() &&
         ExclusaoDeRegistroEmUso(e, lote[static_cast<std::size_t>(falhou)]);
}

// The server's text as the user reads it: a sentence, its first letter upper case.
std::string Frase(std::string texto) {
  if (!texto.empty() && texto[0] >= 'a' && texto[0] <= 'z') texto[0] = static_cast<char>(texto[0] - 'a' + 'A');
  return texto;
}

bool LetraDeNome(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '$' ||
         u >= 0x80;
}

// The end of the word that starts at `i` (i itself when none starts there).
std::size_t FimDaPalavra(std::string_view s, std::size_t i) {
  while (i < s.size() && LetraDeNome(s[i])) ++i;
  return i;
}

std::size_t PulaBrancos(std::string_view s, std::size_t i) {
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return i;
}

bool PalavraEm(std::string_view s, std::size_t i, std::string_view palavra) {
  const std::size_t fim = FimDaPalavra(s, i);
  return fim - i == palavra.size() && qv::text::Minusculas(s.substr(i, fim - i)) == palavra;
}

// Every word of `minusculas` (the statement in lower case), each once: names and keywords, and the
// words inside literals too. Nothing is parsed, so no quoting can hide a name; a word of a literal
// can only make a statement more secret, never less.
std::vector<std::string_view> Palavras(std::string_view minusculas) {
  std::vector<std::string_view> r;
  for (std::size_t i = 0; i < minusculas.size();) {
    const std::size_t fim = FimDaPalavra(minusculas, i);
    if (fim == i) {
      ++i;
      continue;
    }
    // A number is no name.
    if (!(minusculas[i] >= '0' && minusculas[i] <= '9')) r.push_back(minusculas.substr(i, fim - i));
    i = fim;
  }
  std::sort(r.begin(), r.end());
  r.erase(std::unique(r.begin(), r.end()), r.end());
  return r;
}

// The tables a version statement reads: each name after FROM or JOIN (the schema left out).
std::vector<std::string> TabelasLidas(std::string_view sql) {
  const std::string minusculas = qv::text::Minusculas(sql);
  const std::string_view s(minusculas);
  std::vector<std::string> r;
  bool depois = false;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t fim = FimDaPalavra(s, i);
    if (fim == i) {
      if (s[i] != '.' && !std::isspace(static_cast<unsigned char>(s[i]))) depois = false;
      ++i;
      continue;
    }
    const std::string_view palavra = s.substr(i, fim - i);
    const bool qualificado = fim < s.size() && s[fim] == '.';
    if (depois && !qualificado) {
      r.emplace_back(palavra);
      depois = false;
    } else if (!qualificado) {
      depois = palavra == "from" || palavra == "join";
    }
    i = fim;
  }
  return r;
}

// Whether a statement of the batch (in lower case) names a table the version statement reads; a
// version whose tables cannot be told counts as written.
bool EscreveTabelaLida(const std::vector<std::string>& lote, std::string_view versao) {
  const auto tabelas = TabelasLidas(versao);
  if (tabelas.empty()) return true;
  for (const auto& sql : lote) {
    const auto palavras = Palavras(sql);
    for (const auto& t : tabelas)
      if (std::binary_search(palavras.begin(), palavras.end(), std::string_view(t))) return true;
  }
  return false;
}

// An INSERT without its column list (INSERT INTO t VALUES/SELECT ..., INSERT INTO t (SELECT ...),
// MERGE's INSERT VALUES): its values fill the table's columns in order, the secret ones included.
bool InsertSemColunas(std::string_view sql) {
  for (std::size_t i = 0; i < sql.size();) {
    const std::size_t fim = FimDaPalavra(sql, i);
    if (fim == i) {
      ++i;
      continue;
    }
    const bool insert = PalavraEm(sql, i, "insert");
    i = fim;
    if (!insert) continue;
    std::size_t j = PulaBrancos(sql, i);
    if (PalavraEm(sql, j, "into")) {
      j = PulaBrancos(sql, FimDaPalavra(sql, j));
      // The target: schema and table, plain or quoted, then an alias after AS.
      for (;;) {
        if (j < sql.size() && sql[j] == '"') {
          j = sql.find('"', j + 1);
          j = j == std::string_view::npos ? sql.size() : j + 1;
        } else {
          j = FimDaPalavra(sql, j);
        }
        if (j < sql.size() && sql[j] == '.') {
          ++j;
          continue;
        }
        break;
      }
      j = PulaBrancos(sql, j);
      if (PalavraEm(sql, j, "as")) j = PulaBrancos(sql, FimDaPalavra(sql, PulaBrancos(sql, FimDaPalavra(sql, j))));
    }
    if (j >= sql.size() || sql[j] != '(') return true;
    while (j < sql.size() && (sql[j] == '(' || std::isspace(static_cast<unsigned char>(sql[j])))) ++j;
    for (std::string_view consulta : {"select", "values", "with", "table"})
      if (PalavraEm(sql, j, consulta)) return true;
  }
  return false;
}

// By the mapping: the statement names a mapped table and one of its secret columns, or inserts into
// such a table without naming columns. Tables are matched by name alone (a schema is one more word).
bool SigilosoPeloMapeamento(std::string_view sql, std::string_view minusculas) {
  const auto consulta = colunasSigilosas.load();
  if (!consulta) return false;
  const auto palavras = Palavras(minusculas);
  bool tabelaComSegredo = false;
  for (const auto palavra : palavras) {
    const std::vector<std::string>& colunas = consulta(palavra);
    if (colunas.empty()) continue;
    tabelaComSegredo = true;
    for (const auto& coluna : colunas)
      if (std::binary_search(palavras.begin(), palavras.end(), std::string_view(coluna))) return true;
  }
  return tabelaComSegredo && InsertSemColunas(sql);
}

// By name, for any table (those the mapping does not know above all): a statement that names a
// column of secrets (passwords, hashes, tokens, API and integration keys, certificate files and
// credentials, the NFC-e CSC) anywhere, not only in a
// `name = value` pair: in an INSERT ... SELECT or an UPDATE ... SET (a, b) = (...) the value stands
// apart from its column's name, so the whole statement is the secret.
// Every statement a batch sends passes here, so it is one scan of the words, not a regular expression.
bool NomeiaColunaSigilosa(std::string_view minusculas) {
  static constexpr std::string_view fragmentos[] = {"senha",      "password", "passwd",      "pwd",
                                                   "token",      "secret",   "hash",        "csc",
                                                   "api_key",    "apikey",   "pfx",         "credencial",
                                                   "privatekey", "private_key", "chave_privada", "chave_integracao"};
  for (std::size_t i = 0; i < minusculas.size();) {
    const std::size_t fim = FimDaPalavra(minusculas, i);
    if (fim == i) {
      ++i;
      continue;
    }
    const std::string_view palavra = minusculas.substr(i, fim - i);
    for (const std::string_view f : fragmentos)
      if (palavra.find(f) != std::string_view::npos) return true;
    i = fim;
  }
  return false;
}

// By value, whatever column it goes to: a key or a certificate looks like one. A PEM block, a JSON web
// token, a long run of hexadecimal with letters and digits (a key, a digest), or a long word of
// Base64 or key characters that mixes digits with both cases (a PFX or certificate in Base64, an
// API key). Names and numbers the program writes have no such mix: identifiers are of one case,
// document keys and codes digits only.
bool TemValorDeChave(std::string_view sql) {
  if (sql.find("-----BEGIN") != std::string_view::npos) return true;
  auto deChave = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=' || c == '_' || c == '-';
  };
  for (std::size_t i = 0; i < sql.size();) {
    if (!deChave(sql[i])) {
      ++i;
      continue;
    }
    bool maiuscula = false, minuscula = false, digito = false, soHex = true;
    std::size_t j = i;
    for (; j < sql.size() && deChave(sql[j]); ++j) {
      const auto c = static_cast<unsigned char>(sql[j]);
      maiuscula |= std::isupper(c) != 0;
      minuscula |= std::islower(c) != 0;
      digito |= std::isdigit(c) != 0;
      soHex &= std::isxdigit(c) != 0;
    }
    const std::size_t n = j - i;
    if (n >= 32 && soHex && digito && (maiuscula || minuscula)) return true;
    if (n >= 40 && digito && maiuscula && minuscula) return true;
    // A token's header and payload: "eyJ..." then a dot and more of the same.
    if (n >= 10 && sql.compare(i, 3, "eyJ") == 0 && j + 10 < sql.size() && sql[j] == '.' && deChave(sql[j + 1])) return true;
    i = j;
  }
  return false;
}

// A statement that carries or names a secret must not be logged by any layer. The fragments above hold
// every name the log's own redaction looks for, so a statement it would mask is already caught here.
bool Sigiloso(std::string_view sql) {
  const std::string minusculas = qv::text::Minusculas(sql);
  return NomeiaColunaSigilosa(minusculas) || SigilosoPeloMapeamento(sql, minusculas) || TemValorDeChave(sql);
}

std::string TextoParaLog(const std::string& sql) { return Sigiloso(sql) ? "[comando sigiloso]" : sql; }

// PostgreSQL gives fractions up to microseconds and timestamptz an offset; the dataset keeps
// milliseconds and local time as written.
std::string NormalizaDataHora(std::string s) {
  const auto tpos = s.find_first_of("T ", 8);
  std::size_t inicioHora = tpos == std::string::npos ? 0 : tpos + 1;
  if (tpos == std::string::npos && s.find(':') == std::string::npos) return s;  // a date only
  std::size_t fim = s.size();
  for (std::size_t i = inicioHora; i < s.size(); ++i) {
    if (s[i] == '+' || s[i] == 'Z' || (s[i] == '-' && i > inicioHora)) {
      fim = i;
      break;
    }
  }
  s.resize(fim);
  const auto ponto = s.find('.', inicioHora);
  if (ponto != std::string::npos && s.size() > ponto + 4) s.resize(ponto + 4);
  return s;
}

// Dates and times come as the server writes them; the dataset reads the form it writes itself.
void AjustaParaCampo(const Field& f, Variant& v) {
  switch (f.DataType()) {
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
      if (const auto* s = v.Get<std::string>()) v = Variant(NormalizaDataHora(*s));
      return;
    default: return;
  }
}

TFieldType TipoDaColuna(const std::string& tipo) {
  if (tipo == "int2" || tipo == "int4" || tipo == "oid") return ftInteger;
  if (tipo == "int8") return ftLargeint;
  if (tipo == "float4" || tipo == "float8" || tipo == "numeric") return ftFloat;
  if (tipo == "bool") return ftBoolean;
  if (tipo == "date") return ftDate;
  if (tipo == "timestamp" || tipo == "timestamptz") return ftDateTime;
  if (tipo == "time") return ftTime;
  if (tipo == "text") return ftMemo;
  return ftString;
}

void CriaCampos(DataSet& ds, const std::vector<ColunaSQL>& colunas) {
  std::set<std::string> usados;
  auto chave = [](std::string_view s) { return qv::text::Minusculas(s); };
  for (std::size_t i = 0; i < colunas.size(); ++i) {
    const std::string nome = colunas[i].nome.empty() ? "COLUNA" + std::to_string(i + 1) : colunas[i].nome;
    // The dataset refuses repeated names, and an answer may repeat them ("a", "a").
    std::string unico = nome;
    for (int n = 1; usados.count(chave(unico)); ++n) unico = nome + "_" + std::to_string(n);
    usados.insert(chave(unico));
    ds.AddFieldDef(unico, TipoDaColuna(colunas[i].tipo));
  }
}

// A row of an answer as the dataset's fields take it: values beyond them dropped, missing ones and
// those of fields that are not data null, dates in the form the dataset reads.
void AjustaLinha(const DataSet& ds, std::vector<Variant>& linha) {
  const std::size_t campos = static_cast<std::size_t>(ds.FieldCount());
  linha.resize(campos, Variant::Null());
  for (std::size_t i = 0; i < campos; ++i) {
    Variant& v = linha[i];
    const Field& f = ds.Fields(static_cast<int>(i));
    if (f.Kind() != FieldKind::Data || v.IsEmptyOrNull())
      v = Variant::Null();
    else
      AjustaParaCampo(f, v);
  }
}

// Each row made ready for `ds` as it arrives (adjusted and typed), so that the pouring finds nothing
// left to do: the work is done while the server still sends the answer.
PreparaLinha PreparoPara(const DataSet& ds) {
  return [&ds](std::vector<Variant>& linha) {
    if (linha.empty()) return;  // the answer starting again: no row
    AjustaLinha(ds, linha);
    ds.TipaLinha(linha);
  };
}

// The answer's rows become the dataset's: its values are moved, not copied, so a table of many
// thousand rows (the auxiliary tables at start-up) costs no second allocation per value.
void DespejaDataSet(DataSet& ds, RespostaSQL&& r) {
  if (!ds.Active()) {
    if (ds.FieldDefs().empty()) CriaCampos(ds, r.colunas);
    if (ds.FieldDefs().empty()) return;  // an answer without columns into a dataset without fields
    ds.CreateDataSet();
  }
  ds.DisableControls();
  try {
    if (ds.State() == qv::data::DataSetState::dsEdit || ds.State() == qv::data::DataSetState::dsInsert) ds.Cancel();
    ds.EmptyDataSet();
    std::vector<std::vector<Variant>> linhas = std::move(r.linhas);
    // Rows prepared as they arrived were adjusted then.
    if (!r.preparadas)
      for (auto& linha : linhas) AjustaLinha(ds, linha);
    ds.AppendRecords(std::move(linhas));
    ds.First();
  } catch (...) {
    // Half an answer is worse than none: the caller must not go on with it.
    if (ds.State() != qv::data::DataSetState::dsBrowse) ds.Cancel();
    ds.EmptyDataSet();
    ds.EnableControls();
    throw;
  }
  ds.EnableControls();
}

}  // namespace detail_daoconexao

TDAOConexao::TDAOConexao() : TDAOConexao(std::make_unique<TControleServidorAntigo>()) {}

TDAOConexao::TDAOConexao(std::unique_ptr<TControleServidorAntigo> servidor) : servidor_(std::move(servidor)) {
  for (const char* nome : {"CODIGO", "CODUSUARIO", "CODFORM", "CODROTINA"}) cdsPermissao.AddFieldDef(nome, ftInteger);
  cdsPermissao.AddFieldDef("PERMISSAO", ftString, 20);
  for (const char* nome : {"NOME_ACAO", "NOME_FORM", "NOME_MODULO", "DESCRICAOFORM"})
    cdsPermissao.AddFieldDef(nome, ftString, 60);
  cdsPermissao.CreateDataSet();

  cdsServidor.AddFieldDef("codigo", ftInteger);
  cdsServidor.AddFieldDef("ip", ftString, 15);
  cdsServidor.AddFieldDef("nome_exibicao", ftString, 60);
  cdsServidor.AddFieldDef("porta", ftInteger);
  cdsServidor.AddFieldDef("codigo_tenante", ftInteger);
  cdsServidor.CreateDataSet();
}

TDAOConexao::~TDAOConexao() {
  TDAOConexao* eu = this;
  detail_daoconexao::instancia.compare_exchange_strong(eu, nullptr);
}

TDAOConexao* TDAOConexao::Instancia() { return detail_daoconexao::instancia; }
void TDAOConexao::SetInstancia(TDAOConexao* dao) { detail_daoconexao::instancia = dao; }

TControleServidorAntigo& TDAOConexao::Servidor() { return *servidor_; }

// ---- errors -------------------------------------------------------------------------------

void TDAOConexao::ErroAcesso(const std::exception& e, const std::string& sql, std::string_view classe) {
  const auto* es = dynamic_cast<const ErroServidor*>(&e);
  if (es && es->tipo() == ErroServidor::Tipo::Inacessivel)
    throw AppError(std::string(detail_daoconexao::kErroServidor), std::string(detail_daoconexao::kVerifiqueInternet));
  API::GravaLog(detail_daoconexao::TextoParaLog(sql) + "\r\n" + e.what(), TSQLERRO);
  // The server names what it refused, in Portuguese (a statement's place and cause, a limit, a
  // session that ended): the user reads that, not a word that says nothing of the cause.
  // A tag the schema raises for a window to say in its own words ("QV_...") is said in them here too.
  if (es && es->tipo() == ErroServidor::Tipo::Servidor && es->status() < 500 && *e.what()) {
    if (detail_daoconexao::ExclusaoDeRegistroEmUso(*es, sql))
      throw AppError(std::string(kRegistroJaUtilizado), std::string(classe));
    std::string dito = TraduzErro(e.what(), {}, classe);
    throw AppError(dito.empty() ? detail_daoconexao::Frase(e.what()) : std::move(dito), std::string(classe));
  }
  throw AppError(std::string(detail_daoconexao::kErroBanco), std::string(classe));
}

void TDAOConexao::Acao(const std::string& recurso, const std::string& corpo, const std::vector<DestinoSQL>& destinos,
                       std::string_view pClasse) {
  try {
    std::vector<RespostaSQL> respostas;
    {
      std::lock_guard lock(mutexServidor_);
      respostas = servidor_->acao(recurso, corpo, destinos.size());
    }
    for (std::size_t i = 0; i < destinos.size(); ++i) Despeja(std::move(respostas[i]), destinos[i]);
  } catch (const AppError&) {
    throw;
  } catch (const std::exception& e) {
    ErroAcesso(e, recurso + " " + corpo, pClasse);
  }
}

void TDAOConexao::SetColunasSigilosas(ColunasSigilosasFn consulta) { detail_daoconexao::colunasSigilosas = consulta; }

bool TDAOConexao::ComandoSigiloso(std::string_view sql) { return detail_daoconexao::Sigiloso(sql); }

void TDAOConexao::RegistraTraducaoErro(std::string trecho, std::string mensagem) {
  std::lock_guard lock(detail_daoconexao::mutexTraducoes);
  detail_daoconexao::traducoes.insert(detail_daoconexao::traducoes.begin(), {std::move(trecho), std::move(mensagem)});
}

std::string TDAOConexao::TraduzErro(std::string_view erro, std::string_view sqlstate, std::string_view) {
  std::lock_guard lock(detail_daoconexao::mutexTraducoes);
  for (const auto& t : detail_daoconexao::traducoes) {
    if (t.trecho.empty()) continue;
    if (t.trecho == sqlstate || erro.find(t.trecho) != std::string_view::npos) return t.mensagem;
  }
  return {};
}

// ---- a list read again after a save ----------------------------------------------------

namespace detail_daoconexao {

// One read asked again after a batch's writes, its answer kept for the same read's next asking.
struct Releitura final : IDestinoSQL {
  std::string sql;
  std::uint64_t acao = 0;  // taken within the action that saved only
  RespostaSQL resposta;
  bool respondida = false;
  // Kept for the next action (LeParaAcaoSeguinte): what the action's own "forget" leaves alone.
  bool seguinte = false;
  void InicioResposta(const std::vector<ColunaSQL>& colunas) override {
    resposta.colunas = colunas;
    resposta.linhas.clear();
  }
  void Linha(const std::vector<Variant>& valores) override { resposta.linhas.push_back(valores); }
  void FimResposta() override { respondida = true; }
};

thread_local std::vector<std::string>* leiturasGravadas = nullptr;
// True while LembraLeituras keeps the reads' texts unread.
thread_local bool soLembrando = false;
struct ReleComites {
  std::vector<std::string> sqls;
  std::string classe;
};
thread_local const ReleComites* releComites = nullptr;
// A list: a queued read holds its entry's address until the batch ends.
thread_local std::list<std::unique_ptr<Releitura>> releituras;
// True while LeAntes runs its reads ahead.
thread_local bool lendoAntes = false;
// True while LeParaAcaoSeguinte records reads: those asked ahead are recorded as well.
thread_local bool lembrandoAntes = false;

// Runs `faz` with `ponteiro` at `valor`, back to what it was however `faz` ends.
template <class T>
void ComPonteiro(T*& ponteiro, T* valor, const std::function<void()>& faz) {
  struct Volta {
    T*& p;
    T* anterior;
    ~Volta() { p = anterior; }
  } volta{ponteiro, ponteiro};
  ponteiro = valor;
  faz();
}

void EsqueceRespondidas() {
  releituras.remove_if([](const auto& r) { return r->respondida; });
}

// True while TomaGuardadas runs: reads may take what an earlier action's save kept for them.
thread_local bool tomandoGuardadas = false;
// AoChegar's dataset and what its rows are handed to as they arrive.
struct Chegada {
  const DataSet* ds = nullptr;
  std::function<void(const std::vector<Variant>&)> chegou;
};
thread_local Chegada chegada;

// Whether the kept answer serves the read `sql` of action `acao`: a list read again after a save
// within the save's action; an answer kept for a later action (LeParaAcaoSeguinte) only by a
// reader that asked for it.
bool Serve(const Releitura& r, const std::string& sql, std::uint64_t acao) {
  if (!r.respondida || r.sql != sql) return false;
  return r.seguinte ? tomandoGuardadas && acao > r.acao : r.acao == acao;
}

// A read kept for the current action, answered and not taken yet.
bool Guardada(const std::string& sql, std::uint64_t acao) {
  return std::any_of(releituras.begin(), releituras.end(), [&](const auto& r) { return Serve(*r, sql, acao); });
}

// The single value of a kept read that serves `sql` now, taken; nullopt when none does.
std::optional<std::string> TomaValorGuardado(const std::string& sql, std::uint64_t acao) {
  for (auto it = releituras.begin(); it != releituras.end(); ++it) {
    if (!Serve(**it, sql, acao)) continue;
    const RespostaSQL& r = (*it)->resposta;
    std::string valor = r.linhas.empty() || r.linhas.front().empty() || r.linhas.front().front().IsEmptyOrNull()
                            ? std::string()
                            : r.linhas.front().front().AsString();
    releituras.erase(it);
    return valor;
  }
  return std::nullopt;
}

// The key's text in the reads LeParaAcaoSeguinte records of a document not given a key yet: a number
// no key of the program reaches, split out of each text and bound to the batch's key.
constexpr std::int64_t kChaveAindaSemValor = 73737373737373737;

}  // namespace detail_daoconexao

std::vector<std::string> TDAOConexao::GravaLeituras(const std::function<void()>& faz) {
  std::vector<std::string> gravadas;
  detail_daoconexao::ComPonteiro(detail_daoconexao::leiturasGravadas, &gravadas, faz);
  return gravadas;
}

std::vector<std::string> TDAOConexao::LembraLeituras(const std::function<void()>& faz) {
  struct Volta {
    bool anterior;
    ~Volta() { detail_daoconexao::soLembrando = anterior; }
  } volta{detail_daoconexao::soLembrando};
  detail_daoconexao::soLembrando = true;
  return GravaLeituras(faz);
}

void TDAOConexao::ReleAposComite(const std::vector<std::string>& sqls, std::string_view classe) {
  if (!EmTransacao()) return;
  for (const auto& sql : sqls) {
    auto r = std::make_unique<detail_daoconexao::Releitura>();
    r->sql = sql;
    r->acao = Acao();
    ConsultaAposComite(sql, DestinoSQL(*r), classe);
    detail_daoconexao::releituras.push_back(std::move(r));
  }
}

void TDAOConexao::ReleAposComites(const std::vector<std::string>& sqls, std::string_view classe,
                                  const std::function<void()>& faz) {
  const detail_daoconexao::ReleComites escopo{sqls, std::string(classe)};
  detail_daoconexao::ComPonteiro(detail_daoconexao::releComites, &escopo, faz);
}

void TDAOConexao::LeParaAcaoSeguinte(std::int64_t codigo, std::uint64_t chave,
                                     const std::function<void(std::int64_t)>& faz, std::string_view classe) {
  if (!faz || !EmTransacao() || (codigo <= 0 && !chave)) return;
  const std::int64_t marca = codigo > 0 ? codigo : detail_daoconexao::kChaveAindaSemValor;
  std::vector<std::string> textos;
  {
    // Every read `faz` asks is recorded, those it would ask ahead included.
    struct Volta {
      bool anterior;
      ~Volta() { detail_daoconexao::lembrandoAntes = anterior; }
    } volta{detail_daoconexao::lembrandoAntes};
    detail_daoconexao::lembrandoAntes = true;
    textos = LembraLeituras([&] { faz(marca); });
  }
  // The values the session follows (the main stock place, the stock closing) as they stand after
  // the writes: the later action's writes take them from here as from a read request of their own.
  {
    std::lock_guard lock(mutexVersoes_);
    for (const auto& [nome, v] : versoes_) textos.push_back(v.sql);
  }
  const std::string texto = std::to_string(marca);
  for (const auto& sql : textos) {
    auto r = std::make_unique<detail_daoconexao::Releitura>();
    r->acao = Acao();
    r->seguinte = true;
    std::vector<std::string> partes;
    if (codigo <= 0) {
      for (std::size_t de = 0;;) {
        const auto ate = sql.find(texto, de);
        partes.push_back(sql.substr(de, ate == std::string::npos ? std::string::npos : ate - de));
        if (ate == std::string::npos) break;
        de = ate + texto.size();
      }
    }
    if (partes.size() > 1) {
      RecebeTambem(chave, [alvo = r.get(), partes](std::int64_t k) {
        alvo->sql = partes.front();
        for (std::size_t i = 1; i < partes.size(); ++i) alvo->sql += std::to_string(k) + partes[i];
      });
      ConsultaAposComiteComChaves(partes, std::vector<std::uint64_t>(partes.size() - 1, chave), DestinoSQL(*r),
                                  classe);
    } else {
      r->sql = sql;
      ConsultaAposComite(sql, DestinoSQL(*r), classe);
    }
    detail_daoconexao::releituras.push_back(std::move(r));
  }
}

void TDAOConexao::LeAntes(const std::function<void()>& faz) {
  if (!faz || detail_daoconexao::lendoAntes) return;
  if (detail_daoconexao::lembrandoAntes) {
    // Recorded for a later action (LeParaAcaoSeguinte): asked as the reads around them are.
    try {
      faz();
    } catch (...) {
    }
    return;
  }
  {
    std::lock_guard lock(mutexConsulta_);
    if (!emTransacaoConsulta_ || donoConsulta_ != std::this_thread::get_id()) return;
  }
  struct Volta {
    ~Volta() { detail_daoconexao::lendoAntes = false; }
  } volta;
  detail_daoconexao::lendoAntes = true;
  try {
    faz();
  } catch (...) {
    // What `faz` made of answers it never saw: its real run reports.
  }
}

bool TDAOConexao::LendoAntes() { return detail_daoconexao::lendoAntes; }

void TDAOConexao::EsqueceReleituras() {
  // Recording texts (LembraLeituras) forgets nothing.
  if (detail_daoconexao::soLembrando) return;
  // Inside a batch its queued reads still point at theirs: only the answered go. What a save kept
  // for a later action stays until taken or until this session's next write.
  if (EmTransacao() || EmTransacaoConsulta()) {
    detail_daoconexao::releituras.remove_if([](const auto& r) { return r->respondida && !r->seguinte; });
    return;
  }
  detail_daoconexao::releituras.remove_if([](const auto& r) { return !r->seguinte; });
}

void TDAOConexao::AoChegar(const qv::data::DataSet& ds, std::function<void(const std::vector<Variant>&)> chegou,
                           const std::function<void()>& faz) {
  struct Volta {
    detail_daoconexao::Chegada anterior;
    ~Volta() { detail_daoconexao::chegada = std::move(anterior); }
  } volta{std::exchange(detail_daoconexao::chegada, {&ds, std::move(chegou)})};
  faz();
}

void TDAOConexao::TomaGuardadas(const std::function<void()>& faz) {
  struct Volta {
    bool anterior;
    ~Volta() { detail_daoconexao::tomandoGuardadas = anterior; }
  } volta{detail_daoconexao::tomandoGuardadas};
  detail_daoconexao::tomandoGuardadas = true;
  faz();
}

// ---- the gate -----------------------------------------------------------------------------

bool TDAOConexao::SQLOpenExecute(const std::string& pSQL, bool pExecute, DestinoSQL pObjectDestino,
                                 std::string_view pClasse) {
  if (pExecute) {
    API::GravaLog(detail_daoconexao::TextoParaLog(pSQL), TSQLExecuta);
    {
      std::lock_guard lock(mutexTransacoes_);
      auto it = transacoes_.find(std::this_thread::get_id());
      if (it != transacoes_.end()) {
        it->second.push_back(pSQL);
        return true;
      }
    }
    Envia({pSQL}, pClasse);
    return true;
  }

  API::GravaLog(detail_daoconexao::TextoParaLog(pSQL), TSQLSelect);
  if (detail_daoconexao::lendoAntes) {
    // Asked ahead (LeAntes): the answer goes with the read batch and waits for this read's asking,
    // unless the action before already brought it.
    if (detail_daoconexao::Guardada(pSQL, Acao())) return true;
    std::lock_guard lock(mutexConsulta_);
    if (emTransacaoConsulta_ && donoConsulta_ == std::this_thread::get_id()) {
      auto r = std::make_unique<detail_daoconexao::Releitura>();
      r->sql = pSQL;
      r->acao = Acao();
      consultas_.push_back({pSQL, std::string(pClasse), DestinoSQL(*r), {}, true});
      detail_daoconexao::releituras.push_back(std::move(r));
    }
    return true;
  }
  if (auto* g = detail_daoconexao::leiturasGravadas) g->push_back(pSQL);
  if (detail_daoconexao::soLembrando) return true;
  for (auto it = detail_daoconexao::releituras.begin(); it != detail_daoconexao::releituras.end(); ++it) {
    if (!detail_daoconexao::Serve(**it, pSQL, Acao())) continue;
    RespostaSQL resposta = std::move((*it)->resposta);
    detail_daoconexao::releituras.erase(it);
    try {
      Despeja(std::move(resposta), pObjectDestino);
    } catch (const std::exception& e) {
      ErroAcesso(e, pSQL, pClasse);
    }
    return true;
  }
  {
    std::lock_guard lock(mutexConsulta_);
    if (emTransacaoConsulta_ && donoConsulta_ == std::this_thread::get_id()) {
      consultas_.push_back({pSQL, std::string(pClasse), pObjectDestino});
      return true;
    }
  }
  // A dataset's rows are read with room for all its fields, which the pouring fills, and typed for
  // them as they arrive, while the server still sends the rest: the pouring finds them ready.
  const qv::data::DataSet* dados = pObjectDestino.Dados();
  const std::size_t largura = dados ? static_cast<std::size_t>(dados->FieldCount()) : 0;
  PreparaLinha prepara = dados && dados->Active() ? detail_daoconexao::PreparoPara(*dados) : PreparaLinha{};
  if (prepara && dados == detail_daoconexao::chegada.ds && detail_daoconexao::chegada.chegou)
    prepara = [tipa = std::move(prepara), &chegou = detail_daoconexao::chegada.chegou](std::vector<Variant>& linha) {
      tipa(linha);
      chegou(linha);
    };
  auto respostas = Consulta({pSQL}, pClasse, largura, prepara);
  try {
    Despeja(std::move(respostas.front()), pObjectDestino);
  } catch (const std::exception& e) {
    ErroAcesso(e, pSQL, pClasse);
  }
  return true;
}

bool TDAOConexao::SQLOpenExecute(const std::string& pSQL, DestinoSQL pObjectDestino, std::string_view pClasse) {
  return SQLOpenExecute(pSQL, false, pObjectDestino, pClasse);
}

std::string TDAOConexao::CampoEmpresa(std::string_view nome) const {
  if (!cdsEmpresa.Active() || cdsEmpresa.IsEmpty()) return {};
  const qv::data::Field* f = cdsEmpresa.FindField(nome);
  return f ? f->AsString() : std::string{};
}

bool TDAOConexao::InsertBD(const std::string& pSQL, std::string_view pClasse) {
  return SQLOpenExecute(pSQL, true, nullptr, pClasse);
}
bool TDAOConexao::UpdateBD(const std::string& pSQL, std::string_view pClasse) {
  return SQLOpenExecute(pSQL, true, nullptr, pClasse);
}
bool TDAOConexao::DeleteBD(const std::string& pSQL, std::string_view pClasse) {
  return SQLOpenExecute(pSQL, true, nullptr, pClasse);
}
bool TDAOConexao::SelectGrid(const std::string& pSQL, qv::data::DataSet& pGrid, std::string_view pClasse) {
  return SQLOpenExecute(pSQL, false, pGrid, pClasse);
}

Variant TDAOConexao::GetGenerator(const std::string& pSQL, std::string_view pClasse) {
  API::GravaLog(detail_daoconexao::TextoParaLog(pSQL), TSQLSelect);
  const auto respostas = Consulta({pSQL}, pClasse);
  const RespostaSQL& r = respostas.front();
  if (r.linhas.empty() || r.linhas.front().empty() || r.linhas.front().front().IsEmptyOrNull())
    ErroAcesso(std::runtime_error("a chave não veio na resposta"), pSQL, pClasse);
  const auto valor = r.linhas.front().front().TryInt64();
  if (!valor) ErroAcesso(std::runtime_error("a chave não é um número inteiro"), pSQL, pClasse);
  return Variant(*valor);
}

namespace detail_daoconexao {
// Counts the user's actions.
std::atomic<std::uint64_t> acao{1};
}  // namespace detail_daoconexao

void TDAOConexao::NovaAcao() { detail_daoconexao::acao.fetch_add(1, std::memory_order_relaxed); }
std::uint64_t TDAOConexao::Acao() { return detail_daoconexao::acao.load(std::memory_order_relaxed); }

void TDAOConexao::AcompanhaVersao(const std::string& nome, const std::string& sql) {
  std::lock_guard lock(mutexVersoes_);
  auto& v = versoes_[nome];
  if (v.sql != sql) v = Versao{sql, std::nullopt, 0};
}

std::optional<std::string> TDAOConexao::VersaoConhecida(const std::string& nome) const {
  std::lock_guard lock(mutexVersoes_);
  const auto i = versoes_.find(nome);
  if (i == versoes_.end() || i->second.acao != detail_daoconexao::acao.load(std::memory_order_relaxed)) return {};
  return i->second.valor;
}

std::optional<std::string> TDAOConexao::VersaoGuardada(const std::string& nome) const {
  std::lock_guard lock(mutexVersoes_);
  const auto i = versoes_.find(nome);
  if (i == versoes_.end() || i->second.acao == 0) return {};
  return i->second.valor;
}

std::string TDAOConexao::ValorGuardado(const std::string& nome, const std::string& sql, std::string_view classe) {
  AcompanhaVersao(nome, sql);
  if (auto v = VersaoGuardada(nome)) return *v;
  return ValorAcompanhado(nome, sql, classe);
}

std::string TDAOConexao::ValorAcompanhado(const std::string& nome, const std::string& sql, std::string_view classe) {
  AcompanhaVersao(nome, sql);
  if (auto v = VersaoConhecida(nome)) return *v;
  if (auto v = detail_daoconexao::TomaValorGuardado(sql, Acao())) {
    // Kept by an earlier action's save for this one: known for the rest of the action.
    std::lock_guard lock(mutexVersoes_);
    auto& versao = versoes_[nome];
    versao.valor = *v;
    versao.acao = Acao();
    return *v;
  }
  API::GravaLog(detail_daoconexao::TextoParaLog(sql), TSQLSelect);
  // The versions alone: this one among them.
  Consulta({}, classe);
  if (auto v = VersaoConhecida(nome)) return *v;
  // Not answered among the versions (the server refused one, and they were forgotten): read alone.
  auto respostas = Consulta({sql}, classe);
  const RespostaSQL& r = respostas.front();
  return r.linhas.empty() || r.linhas.front().empty() || r.linhas.front().front().IsEmptyOrNull()
             ? std::string()
             : r.linhas.front().front().AsString();
}

std::vector<RespostaSQL> TDAOConexao::Consulta(const std::vector<std::string>& sqls, std::string_view classe,
                                               std::size_t larguraMinima, const PreparaLinha& prepara) {
  try {
    // The versions followed ride on the request, before the caller's statements: each statement of
    // a read sees the data as it is when it runs, so a setting read in the same request is never
    // older than the version that labels it (at worst newer, and read again at the next action).
    // Not with a key or lock statement, which the server runs outside any read transaction.
    std::vector<std::string> todas;
    std::vector<std::string> nomes;
    if (!std::any_of(sqls.begin(), sqls.end(), ChaveOuTrava)) {
      std::lock_guard lock(mutexVersoes_);
      for (const auto& [nome, v] : versoes_) {
        todas.push_back(v.sql);
        nomes.push_back(nome);
      }
    }
    todas.insert(todas.end(), sqls.begin(), sqls.end());
    const std::uint64_t acao = detail_daoconexao::acao.load(std::memory_order_relaxed);
    std::vector<RespostaSQL> respostas;
    try {
      std::lock_guard lock(mutexServidor_);
      respostas = servidor_->consulta(todas, larguraMinima, prepara);
    } catch (const ErroServidor& e) {
      // A version the session may no longer read (back at the login, under another company's rules)
      // never costs the caller its read: the versions are forgotten and the caller's statements go alone.
      if (nomes.empty() || e.tipo() != ErroServidor::Tipo::Servidor || e.indice() < 0 ||
          e.indice() >= static_cast<int>(nomes.size()))
        throw;
      {
        std::lock_guard lock(mutexVersoes_);
        versoes_.clear();
      }
      std::lock_guard lock(mutexServidor_);
      return servidor_->consulta(sqls, larguraMinima, prepara);
    }
    // A link that answered only the caller's statements leaves the versions as they were.
    if (nomes.empty() || respostas.size() != todas.size()) return respostas;
    {
      std::lock_guard lock(mutexVersoes_);
      for (std::size_t i = 0; i < nomes.size(); ++i) {
        const RespostaSQL& r = respostas[i];
        auto v = versoes_.find(nomes[i]);
        if (v == versoes_.end()) continue;
        v->second.valor = r.linhas.empty() || r.linhas.front().empty() ? std::string()
                                                                         : r.linhas.front().front().AsString();
        v->second.acao = acao;
      }
    }
    respostas.erase(respostas.begin(), respostas.begin() + static_cast<std::ptrdiff_t>(nomes.size()));
    return respostas;
  } catch (const ErroServidor& e) {
    std::string todos;
    for (const auto& s : sqls) todos += (todos.empty() ? "" : "\r\n") + s;
    ErroAcesso(e, todos, classe);
  } catch (const AppError&) {
    throw;
  } catch (const std::exception& e) {
    ErroAcesso(e, sqls.empty() ? std::string{} : sqls.front(), classe);
  }
}

void TDAOConexao::Envia(const std::vector<std::string>& sqls, std::string_view classe) {
  // An answer kept from before this write would show a list as it was.
  detail_daoconexao::EsqueceRespondidas();
  {
    // Whatever this write changes, a setting kept from before it is read again.
    std::lock_guard lock(mutexVersoes_);
    for (auto& [nome, v] : versoes_) v.acao = 0;
  }
  ISessao& s = SessaoAtiva();
  std::vector<ComandoSQL> comandos;
  comandos.reserve(sqls.size());
  for (const auto& sql : sqls) comandos.push_back({sql, detail_daoconexao::Sigiloso(sql)});
  try {
    std::lock_guard lock(mutexServidor_);
    servidor_->executa(comandos, s.IDEmpresa(), s.IDmaquina(), s.IDUsuario(), std::string(classe));
  } catch (const ErroServidor& e) {
    std::string todos;
    for (const auto& sql : sqls) todos += (todos.empty() ? "" : "\r\n") + sql;
    ErroAcesso(e, todos, classe);
  }
}

void TDAOConexao::Despeja(RespostaSQL&& resposta, const DestinoSQL& destino) {
  if (destino.Dados()) {
    detail_daoconexao::DespejaDataSet(*destino.Dados(), std::move(resposta));
  } else if (IDestinoSQL* d = destino.Destino()) {
    d->InicioResposta(resposta.colunas);
    for (const auto& linha : resposta.linhas) d->Linha(linha);
    d->FimResposta();
  }
}

// ---- write batches ------------------------------------------------------------------------

void TDAOConexao::AbreTransacaoWeb() {
  std::lock_guard lock(mutexTransacoes_);
  transacoes_.try_emplace(std::this_thread::get_id());
}

bool TDAOConexao::EmTransacao() const {
  std::lock_guard lock(mutexTransacoes_);
  return transacoes_.count(std::this_thread::get_id()) > 0;
}

std::size_t TDAOConexao::TamanhoTransacaoWeb() const {
  std::lock_guard lock(mutexTransacoes_);
  auto it = transacoes_.find(std::this_thread::get_id());
  return it == transacoes_.end() ? 0 : it->second.size();
}

void TDAOConexao::RollbackWeb() {
  std::lock_guard lock(mutexTransacoes_);
  transacoes_.erase(std::this_thread::get_id());
  chavesLote_.erase(std::this_thread::get_id());
  ligadosLote_.erase(std::this_thread::get_id());
  aposComite_.erase(std::this_thread::get_id());
  leiturasComite_.erase(std::this_thread::get_id());
}

void TDAOConexao::ConsultaAposComiteComChaves(const std::vector<std::string>& partes,
                                              const std::vector<std::uint64_t>& chaves, DestinoSQL destino,
                                              std::string_view classe) {
  if (partes.size() != chaves.size() + 1) throw AppError("Erro ao acessar Banco de Dados", std::string(classe));
  {
    std::lock_guard lock(mutexTransacoes_);
    if (transacoes_.count(std::this_thread::get_id())) {
      std::string sql = partes.front();
      for (std::size_t i = 0; i < chaves.size(); ++i) sql += "$" + std::to_string(i + 1) + partes[i + 1];
      leiturasComite_[std::this_thread::get_id()].push_back(
          {std::move(sql), std::string(classe), destino, LigadoDoLote{partes, chaves}});
      return;
    }
  }
  // No batch: the keys are known or gone.
  std::string sql = partes.front();
  for (std::size_t i = 0; i < chaves.size(); ++i) {
    const auto v = ChaveReservada(chaves[i], classe);
    sql += (v ? std::to_string(*v) : std::string("null")) + partes[i + 1];
  }
  SQLOpenExecute(sql, false, destino, classe);
}

void TDAOConexao::ConsultaAposComite(const std::string& sql, DestinoSQL destino, std::string_view classe) {
  {
    std::lock_guard lock(mutexTransacoes_);
    if (transacoes_.count(std::this_thread::get_id())) {
      leiturasComite_[std::this_thread::get_id()].push_back({sql, std::string(classe), destino});
      return;
    }
  }
  SQLOpenExecute(sql, false, destino, classe);
}

namespace detail_daoconexao {

void ExecutaAposComite(const std::vector<std::function<void()>>& acoes) {
  for (const auto& acao : acoes) {
    try {
      acao();
    } catch (const std::exception& e) {
      API::GravaLog(std::string("Após gravar: ") + e.what(), TGeral);
    } catch (...) {
      API::GravaLog("Após gravar: falha desconhecida", TGeral);
    }
  }
}

}  // namespace detail_daoconexao

void TDAOConexao::AposComite(std::function<void()> acao) {
  {
    std::lock_guard lock(mutexTransacoes_);
    if (transacoes_.count(std::this_thread::get_id())) {
      aposComite_[std::this_thread::get_id()].push_back(std::move(acao));
      return;
    }
  }
  detail_daoconexao::ExecutaAposComite({std::move(acao)});
}

namespace detail_daoconexao {

std::atomic<std::uint64_t> ultimaChave{0};

}  // namespace detail_daoconexao

std::uint64_t TDAOConexao::GuardaChave(ChaveDoLote c, std::function<void(std::int64_t)> recebe) {
  std::lock_guard lock(mutexTransacoes_);
  if (!transacoes_.count(std::this_thread::get_id())) return 0;
  const std::uint64_t chave = ++detail_daoconexao::ultimaChave;
  if (recebe) c.recebe.push_back(std::move(recebe));
  chavesLote_[std::this_thread::get_id()].emplace(chave, std::move(c));
  return chave;
}

std::uint64_t TDAOConexao::ReservaChave(const std::string& tabela, std::function<void(std::int64_t)> recebe) {
  ChaveDoLote c;
  c.tabela = tabela;
  return GuardaChave(std::move(c), std::move(recebe));
}

void TDAOConexao::RecebeTambem(std::uint64_t chave, std::function<void(std::int64_t)> recebe) {
  if (!recebe) return;
  std::optional<std::int64_t> valor;
  {
    std::lock_guard lock(mutexTransacoes_);
    auto it = chavesLote_.find(std::this_thread::get_id());
    if (it == chavesLote_.end()) return;
    auto c = it->second.find(chave);
    if (c == it->second.end()) return;
    if (!c->second.valor) {
      c->second.recebe.push_back(std::move(recebe));
      return;
    }
    valor = c->second.valor;
  }
  recebe(*valor);
}

void TDAOConexao::ExecutaComChaves(const std::vector<std::string>& partes, const std::vector<std::uint64_t>& chaves,
                                   std::string_view classe) {
  if (partes.size() != chaves.size() + 1) throw AppError("Erro ao acessar Banco de Dados", std::string(classe));
  std::string sql = partes.front();
  for (std::size_t i = 0; i < chaves.size(); ++i) sql += "$" + std::to_string(i + 1) + partes[i + 1];
  API::GravaLog(detail_daoconexao::TextoParaLog(sql), TSQLExecuta);
  std::lock_guard lock(mutexTransacoes_);
  auto it = transacoes_.find(std::this_thread::get_id());
  if (it == transacoes_.end()) throw AppError("Erro ao acessar Banco de Dados", std::string(classe) + ": chave sem lote");
  ligadosLote_[std::this_thread::get_id()][it->second.size()] = LigadoDoLote{partes, chaves};
  it->second.push_back(std::move(sql));
}

std::uint64_t TDAOConexao::ReservaChaveDoBanco(const std::string& coluna, std::function<void(std::int64_t)> recebe) {
  ChaveDoLote c;
  c.coluna = coluna;
  return GuardaChave(std::move(c), std::move(recebe));
}

void TDAOConexao::ExecutaDevolvendo(const std::vector<std::string>& partes, const std::vector<std::uint64_t>& chaves,
                                    const std::vector<std::uint64_t>& devolvidas, std::string_view classe) {
  std::size_t passo = 0;
  {
    std::lock_guard lock(mutexTransacoes_);
    auto it = transacoes_.find(std::this_thread::get_id());
    if (it == transacoes_.end()) throw AppError("Erro ao acessar Banco de Dados", std::string(classe) + ": chave sem lote");
    passo = it->second.size();
  }
  ExecutaComChaves(partes, chaves, classe);
  std::lock_guard lock(mutexTransacoes_);
  auto& doLote = chavesLote_[std::this_thread::get_id()];
  for (const std::uint64_t d : devolvidas)
    if (auto c = doLote.find(d); c != doLote.end() && !c->second.coluna.empty()) c->second.passo = passo;
}

std::vector<std::vector<std::int64_t>> TDAOConexao::TiraChavesDe(const std::vector<std::pair<std::string, int>>& quantas,
                                                                 std::string_view classe) {
  std::vector<ComandoCadeia> passos;
  for (std::size_t i = 0; i < quantas.size(); ++i) {
    ComandoCadeia c;
    c.nome = "chaves_" + std::to_string(i + 1);
    c.tabelaChaves = quantas[i].first;
    c.quantasChaves = quantas[i].second;
    passos.push_back(std::move(c));
  }
  std::vector<std::vector<std::int64_t>> r(quantas.size());
  if (passos.empty()) return r;
  ISessao& s = SessaoAtiva();
  try {
    RespostaCadeia resposta;
    {
      std::lock_guard lock(mutexServidor_);
      resposta = servidor_->cadeia(passos, s.IDEmpresa(), s.IDmaquina(), s.IDUsuario(), std::string(classe));
    }
    for (std::size_t i = 0; i < quantas.size(); ++i) {
      if (i >= resposta.resultados.size()) throw std::runtime_error("as chaves não vieram na resposta");
      for (const auto& linha : resposta.resultados[i].linhas) {
        const auto v = linha.empty() ? std::nullopt : linha.front().TryInt64();
        if (!v) throw std::runtime_error("a chave não é um número inteiro");
        r[i].push_back(*v);
      }
      if (static_cast<int>(r[i].size()) != quantas[i].second) throw std::runtime_error("faltaram chaves na resposta");
    }
  } catch (const AppError&) {
    throw;
  } catch (const std::exception& e) {
    ErroAcesso(e, "chaves de " + (quantas.empty() ? std::string() : quantas.front().first), classe);
  }
  return r;
}

std::vector<std::int64_t> TDAOConexao::TiraChaves(const std::string& tabela, int n, std::string_view classe) {
  if (n <= 0) return {};
  return TiraChavesDe({{tabela, n}}, classe).front();
}

void TDAOConexao::TiraChaves(const std::string& tabela, int n, std::vector<std::int64_t>& chaves,
                             std::string_view classe) {
  chaves.assign(static_cast<std::size_t>(std::max(n, 0)), 0);
  if (n <= 0) return;
  {
    std::lock_guard lock(mutexConsulta_);
    if (emTransacaoConsulta_ && donoConsulta_ == std::this_thread::get_id()) {
      chavesConsulta_.push_back({tabela, n, &chaves, std::string(classe)});
      return;
    }
  }
  chaves = TiraChaves(tabela, n, classe);
}

std::optional<std::int64_t> TDAOConexao::ChaveReservada(std::uint64_t chave, std::string_view classe) {
  std::vector<std::pair<std::string, int>> quantas;
  std::vector<std::vector<std::uint64_t>> handles;
  {
    std::lock_guard lock(mutexTransacoes_);
    auto it = chavesLote_.find(std::this_thread::get_id());
    if (it == chavesLote_.end()) return std::nullopt;
    auto c = it->second.find(chave);
    if (c == it->second.end()) return std::nullopt;
    if (c->second.valor) return c->second.valor;
    // The database's key is known only once the INSERT that gives it has run.
    if (!c->second.coluna.empty()) return std::nullopt;
    // Every key of the batch not drawn yet, so one request serves the rest of the save too.
    for (const auto& [k, r] : it->second) {
      if (r.valor || !r.coluna.empty()) continue;
      std::size_t t = 0;
      while (t < quantas.size() && quantas[t].first != r.tabela) ++t;
      if (t == quantas.size()) {
        quantas.emplace_back(r.tabela, 0);
        handles.emplace_back();
      }
      ++quantas[t].second;
      handles[t].push_back(k);
    }
  }
  const auto tiradas = TiraChavesDe(quantas, classe);
  std::vector<std::pair<std::vector<std::function<void(std::int64_t)>>, std::int64_t>> entregas;
  std::optional<std::int64_t> valor;
  {
    std::lock_guard lock(mutexTransacoes_);
    auto it = chavesLote_.find(std::this_thread::get_id());
    if (it == chavesLote_.end()) return std::nullopt;
    for (std::size_t t = 0; t < handles.size(); ++t)
      for (std::size_t i = 0; i < handles[t].size(); ++i) {
        auto c = it->second.find(handles[t][i]);
        if (c == it->second.end()) continue;
        c->second.valor = tiradas[t][i];
        entregas.emplace_back(c->second.recebe, tiradas[t][i]);
        if (handles[t][i] == chave) valor = tiradas[t][i];
      }
  }
  for (const auto& [recebe, v] : entregas)
    for (const auto& r : recebe) r(v);
  return valor;
}

bool TDAOConexao::ComiteWeb(std::string_view classe) {
  if (TamanhoTransacaoWeb() > 0) {
    // An answer kept from before these writes would show the list as it was: it goes.
    detail_daoconexao::EsqueceRespondidas();
    // A window's list refreshed after this save rides in the save's request.
    if (const auto* r = detail_daoconexao::releComites; r && !r->sqls.empty()) ReleAposComite(r->sqls, r->classe);
  }
  std::vector<std::string> lote;
  std::vector<std::function<void()>> depois;
  std::vector<ConsultaPendente> leituras;
  std::map<std::uint64_t, ChaveDoLote> chaves;
  std::map<std::size_t, LigadoDoLote> ligados;
  {
    std::lock_guard lock(mutexTransacoes_);
    auto it = transacoes_.find(std::this_thread::get_id());
    if (it == transacoes_.end()) return true;
    lote = std::move(it->second);
    transacoes_.erase(it);
    if (auto c = chavesLote_.find(std::this_thread::get_id()); c != chavesLote_.end()) {
      chaves = std::move(c->second);
      chavesLote_.erase(c);
    }
    if (auto l = ligadosLote_.find(std::this_thread::get_id()); l != ligadosLote_.end()) {
      ligados = std::move(l->second);
      ligadosLote_.erase(l);
    }
    if (auto a = aposComite_.find(std::this_thread::get_id()); a != aposComite_.end()) {
      depois = std::move(a->second);
      aposComite_.erase(a);
    }
    if (auto l = leiturasComite_.find(std::this_thread::get_id()); l != leiturasComite_.end()) {
      leituras = std::move(l->second);
      leiturasComite_.erase(l);
    }
  }
  if (lote.empty()) {
    for (const auto& l : leituras) SQLOpenExecute(l.sql, false, l.destino, l.classe);
    detail_daoconexao::ExecutaAposComite(depois);
    return true;
  }

  {
    // A setting kept from before the batch is read again when the batch writes a table it reads.
    std::vector<std::string> minusculas;
    minusculas.reserve(lote.size());
    for (const auto& sql : lote) minusculas.push_back(qv::text::Minusculas(sql));
    std::lock_guard lock(mutexVersoes_);
    for (auto& [nome, v] : versoes_)
      if (detail_daoconexao::EscreveTabelaLida(minusculas, v.sql)) v.acao = 0;
  }
  // The keys the writes bind and the server has not drawn yet: one key step per table at the head of
  // the chain, each key a row of its step; a key drawn earlier (its value was needed before) is
  // written as the number it is.
  std::vector<std::pair<std::string, int>> passos;
  std::map<std::uint64_t, std::pair<std::size_t, int>> lugar;
  std::map<std::size_t, std::vector<std::string>> parametros;
  // The writes whose answer carries a key the database gave: named, so later writes bind it, and read
  // for it once committed.
  std::set<std::size_t> nomeados;
  const auto NomeDoPasso = [](std::size_t passo) { return "escrita_" + std::to_string(passo + 1); };
  for (const auto& [chave, c] : chaves)
    if (!c.coluna.empty() && c.passo) nomeados.insert(*c.passo);
  const auto liga = [&](const LigadoDoLote& ligado, std::vector<std::string>& p) {
    std::string sql = ligado.partes.front();
    for (std::size_t i = 0; i < ligado.chaves.size(); ++i) {
      const auto c = chaves.find(ligado.chaves[i]);
      if (c == chaves.end() || (!c->second.coluna.empty() && !c->second.passo)) {
        sql += "null";
      } else if (!c->second.coluna.empty()) {
        // The key the database gave the row of an earlier INSERT of the chain, from that INSERT's answer.
        nomeados.insert(*c->second.passo);
        p.push_back(NomeDoPasso(*c->second.passo) + "." + c->second.coluna);
        sql += "$" + std::to_string(p.size());
      } else if (c->second.valor) {
        sql += std::to_string(*c->second.valor);
      } else {
        auto l = lugar.find(ligado.chaves[i]);
        if (l == lugar.end()) {
          std::size_t t = 0;
          while (t < passos.size() && passos[t].first != c->second.tabela) ++t;
          if (t == passos.size()) passos.emplace_back(c->second.tabela, 0);
          l = lugar.emplace(ligado.chaves[i], std::make_pair(t, ++passos[t].second)).first;
        }
        p.push_back("chaves_" + std::to_string(l->second.first + 1) + "[" + std::to_string(l->second.second) + "].chave");
        sql += "$" + std::to_string(p.size());
      }
      sql += ligado.partes[i + 1];
    }
    return sql;
  };
  for (const auto& [indice, ligado] : ligados) {
    std::vector<std::string> p;
    std::string sql = liga(ligado, p);
    if (indice < lote.size()) lote[indice] = std::move(sql);
    if (!p.empty()) parametros[indice] = std::move(p);
  }
  std::vector<std::vector<std::string>> parametrosLidos(leituras.size());
  for (std::size_t i = 0; i < leituras.size(); ++i)
    if (!leituras[i].ligado.partes.empty()) leituras[i].sql = liga(leituras[i].ligado, parametrosLidos[i]);
  const std::size_t nPassos = passos.size();
  ISessao& s = SessaoAtiva();
  std::vector<RespostaSQL> lidas;
  std::vector<RespostaSQL> tiradas;
  std::map<std::size_t, RespostaSQL> escritas;
  try {
    std::lock_guard lock(mutexServidor_);
    if (leituras.empty() && passos.empty() && nomeados.empty()) {
      std::vector<ComandoSQL> comandos;
      comandos.reserve(lote.size());
      for (const auto& sql : lote) comandos.push_back({sql, detail_daoconexao::Sigiloso(sql)});
      servidor_->executa(comandos, s.IDEmpresa(), s.IDmaquina(), s.IDUsuario(), std::string(classe));
    } else {
      // The reads ride after the writes, in the same transaction: one request for the whole save.
      // The key steps come first and the reads after the writes, in the same transaction: one request
      // for the whole save.
      std::vector<ComandoCadeia> cadeia;
      cadeia.reserve(nPassos + lote.size() + leituras.size());
      for (std::size_t t = 0; t < nPassos; ++t) {
        ComandoCadeia c;
        c.nome = "chaves_" + std::to_string(t + 1);
        c.tabelaChaves = passos[t].first;
        c.quantasChaves = passos[t].second;
        cadeia.push_back(std::move(c));
      }
      for (std::size_t i = 0; i < lote.size(); ++i) {
        ComandoCadeia c{lote[i], detail_daoconexao::Sigiloso(lote[i])};
        if (nomeados.count(i)) c.nome = NomeDoPasso(i);
        if (auto p = parametros.find(i); p != parametros.end()) c.parametros = std::move(p->second);
        cadeia.push_back(std::move(c));
      }
      for (std::size_t i = 0; i < leituras.size(); ++i) {
        ComandoCadeia c{leituras[i].sql, detail_daoconexao::Sigiloso(leituras[i].sql)};
        c.parametros = std::move(parametrosLidos[i]);
        cadeia.push_back(std::move(c));
      }
      auto resposta = servidor_->cadeia(cadeia, s.IDEmpresa(), s.IDmaquina(), s.IDUsuario(), std::string(classe));
      if (resposta.resultados.size() < nPassos + lote.size())
        throw ErroServidor(ErroServidor::Tipo::RespostaInvalida, "a resposta da cadeia não tem um resultado por passo");
      tiradas.assign(std::make_move_iterator(resposta.resultados.begin()),
                     std::make_move_iterator(resposta.resultados.begin() + static_cast<std::ptrdiff_t>(nPassos)));
      for (const std::size_t i : nomeados) escritas[i] = std::move(resposta.resultados[nPassos + i]);
      lidas.assign(
          std::make_move_iterator(resposta.resultados.begin() + static_cast<std::ptrdiff_t>(nPassos + lote.size())),
          std::make_move_iterator(resposta.resultados.end()));
    }
  } catch (const ErroServidor& e) {
    if (e.tipo() != ErroServidor::Tipo::Inacessivel && !leituras.empty())
      for (const auto& l : leituras) lote.push_back(l.sql);
    std::string mensagem;
    std::string detalhe;
    if (e.tipo() == ErroServidor::Tipo::Inacessivel) {
      mensagem = detail_daoconexao::kErroServidor;
      detalhe = detail_daoconexao::kVerifiqueInternet;
    } else {
      std::string log;
      for (std::size_t i = 0; i < lote.size(); ++i)
        log += detail_daoconexao::TextoParaLog(lote[i]) + "\r\n";
      API::GravaLog(log + e.what(), TSQLERRO);
      // The schema's own refusal (a trigger's RAISE) names its cause: no general text of its SQLSTATE
      // takes its place, while a tag it raises for a window to translate ("QV_...") still is.
      mensagem = TraduzErro(e.what(), e.proprio() ? std::string_view() : std::string_view(e.sqlstate()), classe);
      if (detail_daoconexao::ExclusaoEmUsoNoLote(e, lote, nPassos)) mensagem = kRegistroJaUtilizado;
      // What the server named of the refusal, in Portuguese, when no translation knows the cause.
      if (mensagem.empty() && e.tipo() == ErroServidor::Tipo::Servidor && e.status() < 500)
        mensagem = detail_daoconexao::Frase(e.what());
      if (mensagem.empty()) mensagem = detail_daoconexao::kErroBanco;
      detalhe = std::string(classe) + "\r" + e.what();
      // Which step of the save stopped it: nothing of it was kept. The key steps lead the chain.
      const long passo = static_cast<long>(e.indice()) - static_cast<long>(nPassos);
      if (e.indice() >= 0 && passo >= 0 && static_cast<std::size_t>(passo) < lote.size())
        detalhe += "\r" + PassoDoLote(lote, static_cast<std::size_t>(passo));
    }
    Notifica(TmErro, mensagem, detalhe);
    throw AbortoAvisado(mensagem, detalhe);
  }
  // The keys go back to the objects that wrote them before anything reads what was saved.
  for (const auto& [chave, l] : lugar) {
    const auto& linhas = tiradas[l.first].linhas;
    const auto r = static_cast<std::size_t>(l.second - 1);
    const auto v = r < linhas.size() && !linhas[r].empty() ? linhas[r].front().TryInt64() : std::nullopt;
    const auto c = chaves.find(chave);
    if (v && c != chaves.end())
      for (const auto& r : c->second.recebe) r(*v);
  }
  for (const auto& [chave, c] : chaves) {
    if (c.coluna.empty() || !c.passo) continue;
    const auto e = escritas.find(*c.passo);
    if (e == escritas.end() || e->second.linhas.size() != 1) continue;
    const auto& r = e->second;
    std::optional<std::int64_t> v;
    for (std::size_t k = 0; k < r.colunas.size() && k < r.linhas.front().size(); ++k)
      if (qv::text::Minusculas(r.colunas[k].nome) == qv::text::Minusculas(c.coluna)) v = r.linhas.front()[k].TryInt64();
    if (v)
      for (const auto& recebe : c.recebe) recebe(*v);
  }
  for (std::size_t i = 0; i < lidas.size(); ++i) Despeja(std::move(lidas[i]), leituras[i].destino);
  detail_daoconexao::ExecutaAposComite(depois);
  return true;
}

std::string TDAOConexao::PassoDoLote(const std::vector<std::string>& lote, std::size_t indice) {
  // The statement's verb and table, as a user can tell the steps of a save apart.
  const std::string& sql = lote[indice];
  std::string palavras = qv::text::Minusculas(sql.substr(0, std::min<std::size_t>(sql.size(), 200)));
  std::string que = "comando";
  std::string tabela;
  const auto acha = [&](const char* verbo, const char* depois, const char* nome) {
    const auto v = palavras.find(verbo);
    if (v == std::string::npos || v > 8) return false;
    const auto d = palavras.find(depois, v);
    if (d == std::string::npos) return false;
    auto i = d + std::string(depois).size();
    while (i < palavras.size() && palavras[i] == ' ') ++i;
    auto f = i;
    while (f < palavras.size() && (std::isalnum(static_cast<unsigned char>(palavras[f])) || palavras[f] == '_' || palavras[f] == '.')) ++f;
    que = nome;
    tabela = palavras.substr(i, f - i);
    return true;
  };
  acha("insert", "into", "inclusão em") || acha("update", "update", "alteração de") || acha("delete", "from", "exclusão de") ||
      acha("select", "select", "conferência");
  if (que == "conferência") tabela.clear();
  std::string texto = "Parou na etapa " + std::to_string(indice + 1) + " de " + std::to_string(lote.size()) + " (" + que;
  if (!tabela.empty()) texto += " " + tabela;
  return texto + "); nada foi gravado.";
}

// ---- the read batch -----------------------------------------------------------------------

bool TDAOConexao::AbreTransacaoConsulta() {
  std::lock_guard lock(mutexConsulta_);
  if (!emTransacaoConsulta_) {
    emTransacaoConsulta_ = true;
    donoConsulta_ = std::this_thread::get_id();
    consultas_.clear();
    chavesConsulta_.clear();
  }
  return true;
}

bool TDAOConexao::EmTransacaoConsulta() const {
  std::lock_guard lock(mutexConsulta_);
  return emTransacaoConsulta_;
}

bool TDAOConexao::CommitTransacaoConsulta() {
  std::vector<ConsultaPendente> fila;
  std::vector<ChavesPendentes> chaves;
  {
    std::lock_guard lock(mutexConsulta_);
    if (!emTransacaoConsulta_) return true;
    fila = std::move(consultas_);
    consultas_.clear();
    chaves = std::move(chavesConsulta_);
    chavesConsulta_.clear();
    emTransacaoConsulta_ = false;
  }
  if (!chaves.empty()) {
    // The batch's keys: one key step per reservation, all in one request.
    std::vector<std::pair<std::string, int>> quantas;
    for (const auto& c : chaves) quantas.emplace_back(c.tabela, c.quantas);
    const auto tiradas = TiraChavesDe(quantas, chaves.front().classe);
    for (std::size_t i = 0; i < chaves.size(); ++i)
      if (chaves[i].destino) *chaves[i].destino = tiradas[i];
  }
  if (fila.empty()) return true;
  const auto textos = [&fila] {
    std::vector<std::string> sqls;
    sqls.reserve(fila.size());
    for (const auto& c : fila) sqls.push_back(c.sql);
    return sqls;
  };
  std::vector<RespostaSQL> respostas;
  try {
    respostas = Consulta(textos(), fila.front().classe);
  } catch (const AppError& e) {
    // A read asked ahead never costs the batch its own reads: refused with them, the batch goes
    // again without them, and their own reading, later, tells what the server said. An unreachable
    // server is not asked twice.
    const auto antes = [](const ConsultaPendente& c) { return c.antes; };
    if (e.Mensagem() == detail_daoconexao::kErroServidor || std::none_of(fila.begin(), fila.end(), antes)) throw;
    std::erase_if(fila, antes);
    if (fila.empty()) return true;
    respostas = Consulta(textos(), fila.front().classe);
  }
  for (std::size_t i = 0; i < fila.size(); ++i) {
    try {
      Despeja(std::move(respostas[i]), fila[i].destino);
    } catch (const std::exception& e) {
      ErroAcesso(e, fila[i].sql, fila[i].classe);
    }
  }
  return true;
}

// ---- server list --------------------------------------------------------------------------

bool TDAOConexao::CarregaServidores(std::string_view resposta) {
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(resposta);
  if (!j.is_object()) return false;
  const nlohmann::json* lista = nullptr;
  if (j.contains("data") && j["data"].is_array()) lista = &j["data"];
  else if (j.contains("items") && j["items"].is_array()) lista = &j["items"];
  // An empty list leaves nowhere to log in: keep the previous (or cached) one instead.
  if (!lista || lista->empty()) return false;

  RespostaSQL r;
  for (const auto& item : *lista) {
    if (!item.is_object()) return false;
    auto inteiro = [&](const char* nome) -> Variant {
      if (item.contains(nome) && item[nome].is_number_integer()) return Variant(item[nome].get<std::int64_t>());
      return Variant::Null();
    };
    auto texto = [&](const char* nome) -> Variant {
      if (item.contains(nome) && item[nome].is_string()) return Variant(item[nome].get<std::string>());
      return Variant::Null();
    };
    r.linhas.push_back({inteiro("codigo"), texto("ip"), texto("nome_exibicao"), inteiro("porta"),
                        inteiro("codigo_tenante")});
  }
  detail_daoconexao::DespejaDataSet(cdsServidor, std::move(r));
  return true;
}

bool TDAOConexao::AtualizaServidores() {
  try {
    TControleBase<TServicoBase> controle;
    const TRESTResponse r = controle.Servico().get("servidor_aplicacao", {}, {}, true);
    if (r.ResponseCode == 200 && CarregaServidores(r.BodyAsString)) {
      API::GravarServidores(r.BodyAsString);
      return true;
    }
  } catch (const std::exception& e) {
    API::GravaLog(std::string("Lista de servidores: ") + e.what(), TSQLServicoErro);
  }
  const std::string cache = API::CarregaServidores();
  return !cache.empty() && CarregaServidores(cache);
}

void TDAOConexao::ExibirBalao(const std::string& Mensagem, const std::string& Path) { ExibeBalao(Mensagem, Path); }

void EmUmPedido(const std::function<void()>& le) {
  auto* dao = TDAOConexao::Instancia();
  const bool proprio = dao && !dao->EmTransacaoConsulta() && dao->AbreTransacaoConsulta();
  try {
    le();
  } catch (...) {
    if (proprio && dao->EmTransacaoConsulta()) {
      try {
        dao->CommitTransacaoConsulta();
      } catch (...) {
      }
    }
    throw;
  }
  if (proprio) dao->CommitTransacaoConsulta();
}

}  // namespace qv::core
