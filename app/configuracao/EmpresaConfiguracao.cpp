#include "app/configuracao/EmpresaConfiguracao.h"

#include <algorithm>
#include <charconv>
#include <mutex>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include "app/configuracao/SegredoConfiguracao.h"
#include "core/base/API.h"
#include "core/base/DAOUtils.h"
#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/net/DAOConexao.h"
#include "platform/data/Base64.h"
#include "platform/data/DataSet.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

namespace qv::app {

namespace detail_empresaconfig {

using qv::core::AppError;
using qv::core::Variant;
using qv::data::DataSet;

struct SecaoDaLinha {
  const char* coluna;
  int tpDoc;
  bool dobraLegado;
  std::unique_ptr<TSecaoConfiguracao> (*cria)();
};

#define QV_EMPRESACONFIG_LINHA(Prop, Classe, Coluna, Doc, Dobra) \
  {Coluna, Doc, Dobra, [] { return std::unique_ptr<TSecaoConfiguracao>(std::make_unique<Classe>()); }},
const SecaoDaLinha kSecoes[] = {QV_SECOES_DA_LINHA(QV_EMPRESACONFIG_LINHA)};
#undef QV_EMPRESACONFIG_LINHA

constexpr std::string_view kClasse = "TEmpresaConfiguracao";
constexpr std::string_view kMarcaConflito = "QV_CONFIGURACAO_ALTERADA";
constexpr std::string_view kConflito =
    "A configuração da empresa foi alterada em outra estação. Leia-a novamente antes de gravar.";

bool DocumentoFiscal(TpDoc d) {
  return d == tpDocNFE || d == tpDocNFSE || d == tpDocCTE || d == tpDocMDFE || d == tpDocCTEOS ||
         d == tpDocMANIFESTO;
}

bool JsonObjeto(std::string_view texto) {
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(texto);
  return !j.is_discarded() && j.is_object();
}

std::string DobraBarras(std::string_view texto) {
  std::string r;
  r.reserve(texto.size() + 8);
  for (char c : texto) {
    r += c;
    if (c == '\\') r += '\\';
  }
  return r;
}

// The forms a stored column may take, in the order they are tried: the JSON text; for the
// sections that old rows stored with single backslashes, the text with them doubled; the Base64
// text of the JSON (UTF-8, or Windows-1252 as the old program wrote it).
std::optional<std::string> FormaJson(std::string_view texto, bool dobraLegado) {
  if (JsonObjeto(texto)) return std::string(texto);
  if (dobraLegado && texto.find('\\') != std::string_view::npos) {
    std::string d = DobraBarras(texto);
    if (JsonObjeto(d)) return d;
  }
  if (const auto bytes = qv::data::base64::Decode(texto); bytes && !bytes->empty()) {
    if (JsonObjeto(*bytes)) return *bytes;
    std::string ansi = qv::core::TDAOUtils::DecodificaBlobString(texto);
    if (JsonObjeto(ansi)) return ansi;
  }
  return std::nullopt;
}

std::string NumeroTexto(double v) {
  char buf[64];
  const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc{} ? std::string(buf, p) : std::string("0");
}

// A dataset field's value in the stored form.
std::string TextoDoCampo(const qv::data::Field& f) {
  using enum qv::data::TFieldType;
  switch (f.DataType()) {
    case ftFloat:
    case ftCurrency: return NumeroTexto(f.AsFloat());
    case ftBoolean: return f.AsBoolean() ? "True" : "False";
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint: return std::to_string(f.AsInteger());
    case ftDate: return f.AsDate().ToString();
    default: return f.AsString();
  }
}

// The guard compares digests, so a statement never carries the old text (nor an old clear secret).
std::string Md5(std::string_view texto) {
  unsigned char d[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(texto.data(), texto.size(), d, &n, EVP_md5(), nullptr);
  return qv::text::Hex(std::string_view(reinterpret_cast<const char*>(d), n));
}

std::once_flag traducaoRegistrada;

}  // namespace detail_empresaconfig

TEmpresaConfiguracao::TEmpresaConfiguracao() : TClasseBase("TEmpresaConfiguracao") {
  for (const auto& s : detail_empresaconfig::kSecoes) secoes_.push_back(s.cria());
  nfce_ = std::make_unique<TConfiguracaoNFCE>();
}

TEmpresaConfiguracao::~TEmpresaConfiguracao() = default;

const std::vector<std::string>& TEmpresaConfiguracao::Colunas() {
  static const std::vector<std::string> colunas = [] {
    std::vector<std::string> c;
    for (const auto& s : detail_empresaconfig::kSecoes) c.emplace_back(s.coluna);
    return c;
  }();
  return colunas;
}

std::size_t TEmpresaConfiguracao::IndiceColuna(std::string_view coluna) {
  const auto& c = Colunas();
  for (std::size_t i = 0; i < c.size(); ++i)
    if (c[i] == coluna) return i;
  throw qv::core::AppError("Erro Classe", "Seção de configuração desconhecida: " + std::string(coluna));
}

TSecaoConfiguracao* TEmpresaConfiguracao::SecaoDaColuna(std::string_view coluna) {
  const auto& c = Colunas();
  const auto it = std::find(c.begin(), c.end(), coluna);
  return it == c.end() ? nullptr : secoes_[static_cast<std::size_t>(it - c.begin())].get();
}

void TEmpresaConfiguracao::TrocaSecao(std::string_view coluna, std::unique_ptr<TSecaoConfiguracao> s) {
  if (!s) return;
  secoes_.at(IndiceColuna(coluna)) = std::move(s);
}

std::vector<std::string> TEmpresaConfiguracao::ColunasDoDocumento(TpDoc pDocumento) {
  using namespace detail_empresaconfig;
  if (pDocumento == tpDocTODOS) return Colunas();
  std::vector<std::string> r;
  for (const auto& s : kSecoes)
    if (s.tpDoc == pDocumento) r.emplace_back(s.coluna);
  if (DocumentoFiscal(pDocumento))
    for (const char* c : {"EMAIL", "CERTIFICADO", "PROXY"}) r.emplace_back(c);
  return r;
}

namespace detail_empresaconfig {

// The company rows as last read, kept for the session and labelled with their version: a row is read
// again only when its version, which rides on the session's read requests, says it changed.
struct LinhaGuardada {
  std::string versao;
  bool existe = false;
  std::int64_t codigo = 0;
  std::map<std::string, std::string> textos;  // every stored column -> its text ("" when null)
};
std::mutex mutexGuardadas;
std::map<std::int64_t, LinhaGuardada> guardadas;

std::string NomeVersao(std::int64_t empresa) { return "empresa_configuracao:" + std::to_string(empresa); }

}  // namespace detail_empresaconfig

void TEmpresaConfiguracao::EsqueceGuardadas() {
  std::lock_guard lock(detail_empresaconfig::mutexGuardadas);
  detail_empresaconfig::guardadas.clear();
}

void TEmpresaConfiguracao::Ler(std::int64_t pEmpresa, TpDoc pDocumento) {
  using namespace detail_empresaconfig;
  using enum qv::data::TFieldType;
  const std::vector<std::string> colunas = ColunasDoDocumento(pDocumento);
  qv::core::TDAOConexao* dao = qv::core::TDAOConexao::Instancia();
  const std::string nome = NomeVersao(pEmpresa);
  // The row's key and a digest of the whole row: any save of any column, an insert or a delete changes it.
  if (dao)
    dao->AcompanhaVersao(nome, "SELECT coalesce((SELECT c." + CampoByName("CODIGO")->NomeBancoDados() +
                                   " || ':' || md5(c::text) FROM " + TabelaPropria() + " c WHERE c." +
                                   CampoByName("CODEMPRESA")->NomeBancoDados() + " = " + std::to_string(pEmpresa) +
                                   "), '')");
  LinhaGuardada linha;
  bool guardada = false;
  // Against the version last learned, of this action or an earlier one: an action that reads nothing
  // else sends nothing for the setting, and the next answer of any read tells whether it still holds.
  if (const auto versao = dao ? dao->VersaoGuardada(nome) : std::nullopt) {
    std::lock_guard lock(mutexGuardadas);
    const auto i = guardadas.find(pEmpresa);
    if (i != guardadas.end() && i->second.versao == *versao) {
      linha = i->second;
      guardada = true;
    }
  }
  if (!guardada) {
    // The whole row, once: the next reads of any document kind come from it.
    DataSet ds;
    ds.AddFieldDef("CODIGO", ftInteger);
    ds.AddFieldDef("CODEMPRESA", ftInteger);
    for (const auto& c : Colunas()) ds.AddFieldDef(c, ftMemo);
    ds.CreateDataSet();
    {
      qv::core::TClasseBase busca("TEmpresaConfiguracao");
      busca.SetFiltro("CODEMPRESA", qv::core::tcIgual, qv::core::Variant(pEmpresa));
      busca.BDToClientDataset(ds);
    }
    linha.existe = !ds.IsEmpty();
    if (linha.existe) {
      ds.First();
      const auto codigo = ds.FieldByName("CODIGO").Value().TryInt64();
      linha.codigo = codigo ? *codigo : 0;
      for (const auto& c : Colunas()) {
        const qv::data::Field& f = ds.FieldByName(c);
        linha.textos[c] = f.IsNull() ? std::string() : f.AsString();
      }
    }
    // The version came in the same request, read before the row: the row is never older than it.
    if (const auto versao = dao ? dao->VersaoConhecida(nome) : std::nullopt) {
      linha.versao = *versao;
      std::lock_guard lock(mutexGuardadas);
      guardadas[pEmpresa] = linha;
    }
  }
  empresa_ = pEmpresa;
  lida_ = true;
  if (!linha.existe) return;

  // Every column is converted before any section is replaced, so a bad column changes nothing.
  std::vector<std::pair<std::size_t, std::unique_ptr<TSecaoConfiguracao>>> novas;
  std::map<std::string, std::string> textos;
  std::string erros;
  for (std::size_t i = 0; i < std::size(kSecoes); ++i) {
    if (std::find(colunas.begin(), colunas.end(), kSecoes[i].coluna) == colunas.end()) continue;
    const std::string texto = linha.textos[kSecoes[i].coluna];
    textos[kSecoes[i].coluna] = texto;
    if (texto.empty()) continue;
    const auto json = FormaJson(texto, kSecoes[i].dobraLegado);
    std::string erro = "o texto gravado não é um objeto JSON";
    auto secao = kSecoes[i].cria();
    if (json && secao->CarregaJson(*json, erro)) {
      novas.emplace_back(i, std::move(secao));
      continue;
    }
    erros += std::string(erros.empty() ? "" : "\r") + kSecoes[i].coluna + ": " + erro;
  }
  if (!erros.empty())
    throw AppError("Configuração da empresa " + std::to_string(pEmpresa) + " ilegível", erros);

  codigo_ = linha.codigo;
  for (auto& [i, s] : novas) secoes_[i] = std::move(s);
  for (auto& [c, t] : textos) {
    // A text produced from the section this read replaces would overwrite what was just read.
    std::erase(pendentes_, c);
    lidos_[c] = std::move(t);
  }
}

void TEmpresaConfiguracao::MarcaPendente(std::string_view coluna, std::string texto) {
  SetCampo(coluna, qv::core::Variant(std::move(texto)));
  if (std::find(pendentes_.begin(), pendentes_.end(), coluna) == pendentes_.end())
    pendentes_.emplace_back(coluna);
}

void TEmpresaConfiguracao::MontaJsonSecao(qv::data::DataSet& ds, std::string_view coluna, bool numeros) {
  using namespace detail_empresaconfig;
  IndiceColuna(coluna);
  if (ds.State() == qv::data::DataSetState::dsEdit || ds.State() == qv::data::DataSetState::dsInsert) ds.Post();
  const TSecaoConfiguracao* secao = SecaoDaColuna(coluna);
  nlohmann::ordered_json obj = nlohmann::ordered_json::object();
  for (int i = 0; i < ds.FieldCount(); ++i) {
    const qv::data::Field& f = ds.Fields(i);
    if (f.IsNull()) continue;
    if (numeros && f.Tag != 1) {
      const auto t = f.DataType();
      if (t == qv::data::ftInteger || t == qv::data::ftSmallint || t == qv::data::ftLargeint || t == qv::data::ftWord) {
        obj[f.FieldName()] = f.AsInteger();
        continue;
      }
      if (t == qv::data::ftFloat || t == qv::data::ftCurrency) {
        obj[f.FieldName()] = f.AsFloat();
        continue;
      }
    }
    std::string texto = TextoDoCampo(f);
    if (f.Tag == 1) texto = qv::core::API::CompressAndEncodeString(texto);
    const int indice = secao->Definicao().Indice(f.FieldName());
    if (indice >= 0 && secao->Definicao().campos[static_cast<std::size_t>(indice)].tipo == TipoCampoSecao::Seg)
      texto = segredo::Cifra(texto);
    obj[f.FieldName()] = std::move(texto);
  }
  MarcaPendente(coluna, obj.dump(-1, ' ', true));
}

void TEmpresaConfiguracao::MontaJsonSecao(std::string_view coluna) {
  MarcaPendente(coluna, secoes_.at(IndiceColuna(coluna))->MontaJson());
}

void TEmpresaConfiguracao::Salva() {
  using namespace detail_empresaconfig;
  if (pendentes_.empty()) return;
  {
    // What this save changes is read again by the next read of the row, whatever its outcome.
    std::lock_guard lock(mutexGuardadas);
    guardadas.erase(empresa_);
  }
  if (!lida_ || empresa_ <= 0) throw AppError("Erro Classe", "A configuração da empresa não foi lida antes de gravar");
  std::call_once(traducaoRegistrada, [] {
    qv::core::TDAOConexao::RegistraTraducaoErro(std::string(kMarcaConflito), std::string(kConflito));
  });

  auto coluna = [this](std::string_view prop) { return CampoByName(prop)->NomeBancoDados(); };
  const std::string tabela = TabelaPropria();
  const std::string empresa = std::to_string(empresa_);
  std::string sql;
  if (codigo_ < 1) {
    // The key is the column's default, drawn by the database when the row is written; a table
    // without one takes a key the server hands out.
    std::string cols = coluna("CODEMPRESA");
    std::string vals = empresa;
    if (NomeGenerator().empty()) {
      cols = coluna("CODIGO") + ", " + cols;
      vals = std::to_string(ChaveNova()) + ", " + vals;
    }
    for (const auto& c : pendentes_) {
      cols += ", " + coluna(c);
      vals += ", " + qv::core::SqlTexto(GetCampo(c).AsString());
    }
    // One row per company: the insert happens only while the company has none.
    sql = "WITH gravada AS (INSERT INTO " + tabela + " (" + cols + ") SELECT " + vals + " WHERE NOT EXISTS (SELECT 1 FROM " +
          tabela + " WHERE " + coluna("CODEMPRESA") + " = " + empresa + ") RETURNING 1) ";
  } else {
    std::string sets, guarda;
    for (const auto& c : pendentes_) {
      const auto lido = lidos_.find(c);
      if (lido == lidos_.end())
        throw AppError("Erro Classe", "A seção " + c + " da configuração não foi lida antes de gravar");
      sets += std::string(sets.empty() ? "" : ", ") + coluna(c) + " = " + qv::core::SqlTexto(GetCampo(c).AsString());
      guarda += " AND md5(COALESCE(" + coluna(c) + ", '')) = '" + Md5(lido->second) + "'";
    }
    sql = "WITH gravada AS (UPDATE " + tabela + " SET " + sets + " WHERE " + coluna("CODIGO") + " = " +
          std::to_string(codigo_) + " AND " + coluna("CODEMPRESA") + " = " + empresa + guarda + " RETURNING 1) ";
  }
  // A guard that found the row changed fails the statement, and with it the whole batch.
  sql += "SELECT CASE WHEN COUNT(*) = 1 THEN 1 ELSE CAST('" + std::string(kMarcaConflito) +
         " ' || COUNT(*) AS integer) END FROM gravada";

  qv::core::IGatewaySQL& gw = qv::core::GatewaySQL();
  const bool proprio = !gw.EmTransacao();
  qv::core::NoLote(kClasse, [&] { gw.Executa(sql, kClasse); });
  if (!proprio) return;
  for (const auto& c : pendentes_) {
    lidos_[c] = GetCampo(c).AsString();
    secoes_[IndiceColuna(c)]->LimpaSegredoEmClaro();
  }
  pendentes_.clear();
  if (codigo_ < 1) Ler(empresa_, tpDocCERTIFICADO);  // reads the new key and no section
}

bool TEmpresaConfiguracao::PossuiSegredoEmClaro() const {
  return std::any_of(secoes_.begin(), secoes_.end(), [](const auto& s) { return s->SegredoEmClaro(); });
}

void TEmpresaConfiguracao::CifraSegredosEmClaro() {
  for (std::size_t i = 0; i < secoes_.size(); ++i)
    if (secoes_[i]->SegredoEmClaro()) MontaJsonSecao(Colunas()[i]);
  Salva();
}

void TEmpresaConfiguracao::TovanelToClientDataSet(qv::data::DataSet& ds) const {
  if (!ds.Active()) return;
  ds.EmptyDataSet();
  ds.Append();
  const TConfiguracaoTovanel& t = Tovanel();
  bool visitado = false;
  for (int i = 0; i < t.QtdeCampos(); ++i) {
    qv::data::Field* f = ds.FindField(t.Definicao().campos[static_cast<std::size_t>(i)].chave);
    if (!f) continue;
    visitado = true;
    try {
      std::visit([&](const auto& v) { f->SetValue(qv::core::Variant(v)); }, t.Valor(i));
    } catch (const qv::data::TextoLongoDemais&) {
      ds.Cancel();
      throw;  // cleared, a text too long for the caller's field would be lost without a word
    } catch (const std::exception&) {
      f->Clear();
    }
  }
  if (visitado) ds.Post();
  else ds.Cancel();
}

}  // namespace qv::app
