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

// The national tables of thousands of rows: fetched in slices of rows and kept compressed.
bool Grande(std::string_view nome) { return nome == kNcm || nome == "CEST" || nome == "NBS" || nome == "CNAETIPO"; }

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
      // Cached since: its column follows the version row's others.
      {"NBS", "TNbs", "Nbs"},
      // The consumption-tax reform's codes (the CST of the IBS/CBS and the classification), which the
      // products', services' and notes' pickers list. Their rates are read from the server when a note
      // starts: a rate loaded in the morning reaches the afternoon's notes without a new start.
      {"CSTIBSCBS", "TCstIbsCbs", "CST IBS/CBS"},
      {"CLASSIFICACAOTRIBUTARIA", "TClassificacaoTributaria", "Classificação Tributária"},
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
}

void TCacheAuxiliares::Atualiza() {
  using namespace detail_cacheaux;
  atualizadas_.clear();
  std::error_code ec;
  fs::create_directories(qv::os::InstallRoot::Auxiliares() / "Backup", ec);

  // The version row and the row counts of the large tables come in one request: a start whose
  // versions hold asks nothing more, and one that fetches a large table knows its slices at once.
  DataSet servidor;
  std::map<std::string, DataSet, std::less<>> contagens;
  {
    qv::core::TClasseBase versao("TVersaoAuxiliares");
    versao.CriaCamposCDS(servidor, true);
    std::vector<Leitura> leituras{{"TVersaoAuxiliares", {}, &servidor}};
    for (const auto& t : CatalogoAuxiliares())
      if (Grande(t.Nome)) leituras.push_back({std::string(t.Classe), {{"conta", true}}, &contagens[std::string(t.Nome)]});
    Le(leituras);
  }
  const auto contagem = [&](std::string_view nome) -> std::int64_t {
    if (nome == kNcm && contaNcm_) return contaNcm_();
    const auto it = contagens.find(nome);
    if (it == contagens.end()) return 0;
    DataSet& ds = it->second;
    ds.First();
    return ds.IsEmpty() || ds.FieldCount() == 0 ? 0 : ds.Fields(0).AsInteger();
  };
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
    // What is fetched comes in one request, a round trip in place of one per table or slice: the
    // small tables whole, the large ones in slices of rows; each table is still written in its turn
    // below, and a large one that grew meanwhile reads the rest there.
    std::map<std::string, DataSet, std::less<>> lidas;
    std::map<std::string, std::vector<DataSet>, std::less<>> fatias;
    std::map<std::string, std::int64_t, std::less<>> quantidades;
    std::vector<Leitura> leituras;
    for (int i = 1; i < n; ++i) {
      const Entrada& e = entradas[static_cast<std::size_t>(i)];
      const TTabelaAuxiliar* tabela = TabelaAuxiliar(e.Nome);
      if (!e.Atualiza || e.Nome == kCfop || !tabela) continue;
      qv::core::TClasseBase classe(tabela->Classe);
      if (Grande(e.Nome)) {
        const std::int64_t quantidade = contagem(e.Nome);
        quantidades[e.Nome] = quantidade;
        auto& lista =
            fatias.try_emplace(e.Nome, static_cast<std::size_t>((quantidade + kFatia - 1) / kFatia)).first->second;
        for (std::size_t f = 0; f < lista.size(); ++f) {
          classe.CriaCamposCDS(lista[f], true);
          leituras.push_back({std::string(tabela->Classe), {{"fatia", f}, {"tamanho", kFatia}}, &lista[f]});
        }
        if (quantidade > 0) continue;
      }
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
      const fs::path arquivo = Arquivo(e.Nome);
      if (fs::exists(arquivo, ec)) {
        // A copy, not a move: the old file stays in use until the new one replaces it.
        fs::copy_file(arquivo,
                      qv::os::InstallRoot::Auxiliares() / "Backup" / (e.Nome + "_v" + e.VersaoAtual.AsString() + ".XML"),
                      fs::copy_options::overwrite_existing, ec);
      }
      const auto lida = lidas.find(e.Nome);
      const auto fatiada = fatias.find(e.Nome);
      if (lida != lidas.end()) {
        progresso_(0, "Atualizando " + std::string(tabela->Descricao));
        lida->second.SaveToFile(Arquivo(e.Nome), Grande(e.Nome));
      } else {
        AtualizaFatiada(*tabela, quantidades[e.Nome], fatiada->second);
      }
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

void TCacheAuxiliares::AtualizaFatiada(const TTabelaAuxiliar& tabela, std::int64_t quantidadeRegistros,
                                       std::vector<qv::data::DataSet>& fatias) {
  using namespace detail_cacheaux;
  progresso_(0, "Atualizando " + std::string(tabela.Descricao));
  qv::core::TClasseBase classe(tabela.Classe);
  const std::string nomeClasse(tabela.Classe);
  const std::string nome(tabela.Nome);
  DataSet acumulado;
  classe.CriaCamposCDS(acumulado, true);
  std::int64_t quantidade = 0;
  // The slices in order until the expected count is reached. A slice that comes short ends it too
  // (the table shrank meanwhile, and nothing is left past it); one more full slice than the count
  // planned means the table grew, and the rows after the last key read are read in one last request.
  bool cheia = true;
  for (std::size_t f = 0; f < fatias.size() && quantidade < quantidadeRegistros && cheia; ++f) {
    progresso_(0, "Atualizando " + nome + " : " + std::to_string(quantidade * 100 / quantidadeRegistros) + "% - 100%");
    cheia = fatias[f].RecordCount() == kFatia;
    acumulado.AppendRecordsFrom(fatias[f]);
    quantidade = acumulado.RecordCount();
  }
  if (cheia && !acumulado.IsEmpty()) {
    acumulado.Last();
    DataSet resto;
    classe.CriaCamposCDS(resto, true);
    Le({{nomeClasse, {{"desde", acumulado.FieldByName("CODIGO").AsInteger() + 1}}, &resto}});
    acumulado.AppendRecordsFrom(resto);
  }
  acumulado.SaveToFile(Arquivo(tabela.Nome), true);
}

}  // namespace qv::app
