#include "app/abertura/CacheAuxiliares.h"

#include <algorithm>
#include <map>
#include <optional>
#include <system_error>

#include "core/base/Erros.h"
#include "core/base/Log.h"
#include "core/data/ClasseBase.h"
#include "core/net/DAOConexao.h"
#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"

#include <nlohmann/json.hpp>

namespace qv::app {

namespace detail_cacheaux {

namespace fs = std::filesystem;
using qv::data::DataSet;
using qv::data::Variant;

constexpr std::string_view kCfop = "CFOP";
constexpr std::string_view kNcm = "NCM";

fs::path Arquivo(std::string_view nome) { return qv::os::InstallRoot::Auxiliares() / (std::string(nome) + ".XML"); }

std::optional<std::int64_t> Inteiro(const Variant& v) {
  if (v.IsEmptyOrNull()) return std::nullopt;
  return v.TryInt64();
}

// The local version file; nullopt when missing or unreadable (then every table is fetched).
std::unique_ptr<DataSet> CarregaLocal() {
  const fs::path arquivo = Arquivo("VERSAO");
  std::error_code ec;
  if (!fs::exists(arquivo, ec)) return nullptr;
  auto ds = std::make_unique<DataSet>();
  try {
    ds->LoadFromFile(arquivo);
  } catch (const std::exception& e) {
    qv::core::Log::Escreve(qv::core::Log::Prefixo(qv::core::TGeral), std::string("VERSAO.XML ilegível: ") + e.what());
    return nullptr;
  }
  ds->First();
  return ds;
}

// One read of a shared code list: its class and which of its rows (a range of keys, those from a
// key on, their count, or all).
struct Leitura {
  std::string classe;
  nlohmann::json filtro;
  DataSet* destino = nullptr;
};

// The reads go to the server in one request of its named action for the shared lists: the opening
// reads them before the login window, and before a login the server runs no statement.
void Le(const std::vector<Leitura>& leituras) {
  if (leituras.empty()) return;
  qv::core::TDAOConexao* dao = qv::core::TDAOConexao::Instancia();
  if (!dao) throw qv::core::AppError("Conexão com o servidor não criada");
  nlohmann::json lista = nlohmann::json::array();
  std::vector<qv::core::DestinoSQL> destinos;
  for (const auto& l : leituras) {
    nlohmann::json j = l.filtro.is_object() ? l.filtro : nlohmann::json::object();
    j["classe"] = l.classe;
    lista.push_back(std::move(j));
    destinos.emplace_back(l.destino);
  }
  dao->Acao("acesso/auxiliares", nlohmann::json{{"leituras", std::move(lista)}}.dump(), destinos, leituras.front().classe);
}

struct Entrada {
  std::string Nome;
  Variant VersaoServidor;
  Variant VersaoAtual;  // the version of the cached file (for the backup name)
  bool Atualiza = false;
};

}  // namespace detail_cacheaux

const std::vector<TTabelaAuxiliar>& CatalogoAuxiliares() {
  static const std::vector<TTabelaAuxiliar> catalogo = {
      {"CEST", "TCest", "Cest"},
      {"PAIS", "TPais", "Pais"},
      {"BANCO", "TBanco", "Banco"},
      {"CST", "TCst", "Cst"},
      {"NCM", "TNcm", "Ncm"},
      {"CSOSN", "TCsosn", "Csosn"},
      {"CSTIPI", "TCstIpi", "Cst Ipi"},
      {"CSTORIGEM", "TCstOrigem", "Cst Origem"},
      {"CSTCOFINS", "TCstCofins", "Cst Cofins"},
      {"CSTPIS", "TCstPis", "Cst Pis"},
      {"MUNICIPIO", "TMunicipio", "Municipio"},
      {"NATUREZARECEITA", "TNaturezareceita", "Natureza Receita"},
      {"UNIDADE", "TUnidade", "Unidade"},
      {"ESTADO", "TEstado", "Estado"},
      {"ANP", "TAnp", "Anp"},
      {"AJUSTEAPURACAO", "TAjusteApuracao", "Ajuste Apuração"},
      {"PRODUTOTIPO", "TProdutoTipo", "Produto Tipo"},
      {"NATUREZAOPERACAO", "TNaturezaoperacao", "Natureza Operação"},
      {"CLASSERISCO", "TClasseRisco", "Classe Risco"},
      {"GRUPOEMBALAGEM", "TGrupoEmbalagem", "Grupo Embalagem"},
      {"BANDEIRATEF", "TBandeiraTEF", "Bandeira Tef"},
      {"TIPOEIXO", "TTipoEixo", "Tipo Eixo"},
      {"CNAETIPO", "TCnaeTipo", "Cnae Tipo"},
      {"COMISSAOTIPO", "TComissaoTipo", "Comissão Tipo"},
      {"AJUSTEAPURACAODIFERENCIAL", "TAjusteApuracaoDiferencial", "Ajuste Apuração Diferencial"},
      {"PEDIDOSTATUSANDAMENTO", "TPedidoStatusAndamento", "Pedido Status Andamento"},
      {"TIPOEMBARCACAO", "TTipoEmbarcacao", "Tipo Embarcação"},
  };
  return catalogo;
}

const TTabelaAuxiliar* TabelaAuxiliar(std::string_view nome) {
  for (const auto& t : CatalogoAuxiliares())
    if (t.Nome == nome) return &t;
  return nullptr;
}

TCacheAuxiliares::TCacheAuxiliares(Progresso progresso, ContaNCM contaNcm)
    : progresso_(std::move(progresso)), contaNcm_(std::move(contaNcm)) {
  if (!progresso_) progresso_ = [](int, const std::string&) {};
  if (!contaNcm_) contaNcm_ = &TCacheAuxiliares::ContaNCMServidor;
}

std::int64_t TCacheAuxiliares::ContaNCMServidor() {
  qv::data::DataSet ds;
  detail_cacheaux::Le({{"TNcm", {{"conta", true}}, &ds}});
  ds.First();
  return ds.IsEmpty() || ds.FieldCount() == 0 ? 0 : ds.Fields(0).AsInteger();
}

void TCacheAuxiliares::Atualiza() {
  using namespace detail_cacheaux;
  atualizadas_.clear();
  std::error_code ec;
  fs::create_directories(qv::os::InstallRoot::Auxiliares() / "Backup", ec);

  DataSet servidor;
  {
    qv::core::TClasseBase versao("TVersaoAuxiliares");
    versao.CriaCamposCDS(servidor, true);
    Le({{"TVersaoAuxiliares", {}, &servidor}});
  }
  servidor.First();
  if (servidor.IsEmpty()) {
    // Without a version row there is nothing to compare against; the cache stays as it is.
    qv::core::Log::Escreve(qv::core::Log::Prefixo(qv::core::TGeral), "Servidor sem versão das tabelas auxiliares");
    return;
  }
  const int n = servidor.FieldCount();
  std::vector<Entrada> entradas(static_cast<std::size_t>(n));

  std::unique_ptr<DataSet> local = CarregaLocal();
  for (int i = 0; i < n; ++i) {
    Entrada& e = entradas[static_cast<std::size_t>(i)];
    e.Nome = servidor.Fields(i).FieldName();
    e.VersaoServidor = servidor.Fields(i).Value();
    const qv::data::Field* campoLocal = local && !local->IsEmpty() ? local->FindField(e.Nome) : nullptr;
    const std::optional<std::int64_t> valorLocal = campoLocal ? Inteiro(campoLocal->Value()) : std::nullopt;
    if (local) {
      progresso_(20 / n, "Verificando versão dos arquivos");
    } else {
      progresso_(0, "Verificando versão dos arquivos servidor");
    }
    if (!valorLocal) {
      e.VersaoAtual = e.VersaoServidor;
      e.Atualiza = true;
    } else {
      e.VersaoAtual = Variant(*valorLocal);
      e.Atualiza = Inteiro(e.VersaoServidor) != valorLocal || !fs::exists(Arquivo(e.Nome), ec);
    }
  }

  // What VERSAO.XML records: the server's row, except that a table still to be fetched keeps the
  // version of the file it has (none for a table never fetched) and CFOP keeps the local value,
  // which its own picker maintains.
  DataSet gravado;
  gravado.CopyFrom(servidor, true);
  gravado.First();
  gravado.Edit();
  for (int i = 1; i < n; ++i) {
    const Entrada& e = entradas[static_cast<std::size_t>(i)];
    const qv::data::Field* campoLocal = local && !local->IsEmpty() ? local->FindField(e.Nome) : nullptr;
    if (e.Nome == kCfop) {
      if (campoLocal) gravado.Fields(i).SetValue(campoLocal->Value());
    } else if (e.Atualiza && TabelaAuxiliar(e.Nome)) {
      gravado.Fields(i).SetValue(campoLocal ? campoLocal->Value() : Variant::Null());
    }
  }
  gravado.Post();
  gravado.SaveToFile(Arquivo("VERSAO"));

  // The new versions of the tables fetched are written once, at the end or when a fetch fails:
  // a file replaced for every table cost more than the small tables themselves. A start cut off
  // midway leaves the versions of before, so the next one fetches those tables again.
  const auto gravaVersoes = [&] {
    if (!atualizadas_.empty()) gravado.SaveToFile(Arquivo("VERSAO"));
  };
  const int avanco = n > 1 ? 70 / (n - 1) : 0;
  try {
    // The tables read whole come in one request, a round trip in place of one per table; each is
    // still written in its turn below.
    std::map<std::string, DataSet, std::less<>> lidas;
    std::vector<Leitura> leituras;
    for (int i = 1; i < n; ++i) {
      const Entrada& e = entradas[static_cast<std::size_t>(i)];
      const TTabelaAuxiliar* tabela = TabelaAuxiliar(e.Nome);
      if (!e.Atualiza || e.Nome == kCfop || e.Nome == kNcm || !tabela) continue;
      qv::core::TClasseBase classe(tabela->Classe);
      DataSet& ds = lidas[e.Nome];
      classe.CriaCamposCDS(ds, true);
      leituras.push_back({std::string(tabela->Classe), {}, &ds});
    }
    Le(leituras);
    for (int i = 1; i < n; ++i) {
      const Entrada& e = entradas[static_cast<std::size_t>(i)];
      progresso_(avanco, {});
      const TTabelaAuxiliar* tabela = TabelaAuxiliar(e.Nome);
      if (!e.Atualiza || e.Nome == kCfop || !tabela) continue;
      const std::int64_t quantidade = e.Nome == kNcm ? contaNcm_() : 0;
      const fs::path arquivo = Arquivo(e.Nome);
      if (fs::exists(arquivo, ec)) {
        // A copy, not a move: the old file stays in use until the new one replaces it.
        fs::copy_file(arquivo,
                      qv::os::InstallRoot::Auxiliares() / "Backup" / (e.Nome + "_v" + e.VersaoAtual.AsString() + ".XML"),
                      fs::copy_options::overwrite_existing, ec);
      }
      const auto lida = lidas.find(e.Nome);
      AtualizaTabela(*tabela, quantidade, lida == lidas.end() ? nullptr : &lida->second);
      gravado.Edit();
      gravado.Fields(i).SetValue(e.VersaoServidor);
      gravado.Post();
      atualizadas_.push_back(e.Nome);
    }
  } catch (...) {
    try {
      gravaVersoes();
    } catch (const std::exception& falha) {
      qv::core::Log::Escreve(qv::core::Log::Prefixo(qv::core::TGeral),
                             std::string("VERSAO.XML não gravado: ") + falha.what());
    }
    throw;
  }
  gravaVersoes();
}

void TCacheAuxiliares::AtualizaTabela(const TTabelaAuxiliar& tabela, std::int64_t quantidadeRegistros,
                                      qv::data::DataSet* lida) {
  using namespace detail_cacheaux;
  progresso_(0, "Atualizando " + std::string(tabela.Descricao));
  if (lida) {
    lida->SaveToFile(Arquivo(tabela.Nome));
    return;
  }
  qv::core::TClasseBase classe(tabela.Classe);
  const std::string nomeClasse(tabela.Classe);
  if (quantidadeRegistros == 0) {
    DataSet ds;
    classe.CriaCamposCDS(ds, true);
    Le({{nomeClasse, {}, &ds}});
    ds.SaveToFile(Arquivo(tabela.Nome));
    return;
  }

  DataSet acumulado;
  classe.CriaCamposCDS(acumulado, true);
  std::int64_t j = 0;
  std::int64_t quantidade = 0;
  const std::string nome(tabela.Nome);
  // A slice holds at most kFatiaNCM rows, so the count needs at least this many slices: they come
  // in one request, and the loop below takes them in order before it reads any further one.
  std::vector<DataSet> fatias(static_cast<std::size_t>((quantidadeRegistros + kFatiaNCM - 1) / kFatiaNCM));
  std::vector<Leitura> leituras;
  for (std::size_t f = 0; f < fatias.size(); ++f) {
    const auto inicio = static_cast<std::int64_t>(f) * kFatiaNCM;
    classe.CriaCamposCDS(fatias[f], true);
    leituras.push_back({nomeClasse, {{"de", inicio}, {"ate", inicio + kFatiaNCM - 1}}, &fatias[f]});
  }
  Le(leituras);
  std::size_t proxima = 0;
  // By key ranges until the expected count is reached. An empty range ends the loop too, so a
  // table that shrank meanwhile cannot keep it going; the codes above it are then read in one
  // last request, so a gap in the codes loses no row.
  while (quantidade < quantidadeRegistros) {
    progresso_(0, "Atualizando " + nome + " : " + std::to_string(j == 0 ? 0 : quantidade * 100 / quantidadeRegistros) +
                      "% - 100%");
    DataSet lidaAgora;
    DataSet& fatia = proxima < fatias.size() ? fatias[proxima++] : lidaAgora;
    if (&fatia == &lidaAgora) {
      classe.CriaCamposCDS(fatia, true);
      Le({{nomeClasse, {{"de", j}, {"ate", j + kFatiaNCM - 1}}, &fatia}});
    }
    j += kFatiaNCM;
    if (fatia.IsEmpty()) {
      Le({{nomeClasse, {{"desde", j}}, &fatia}});
      acumulado.AppendRecordsFrom(fatia);
      break;
    }
    acumulado.AppendRecordsFrom(fatia);
    quantidade = acumulado.RecordCount();
  }
  acumulado.SaveToFile(Arquivo(tabela.Nome));
}

}  // namespace qv::app
