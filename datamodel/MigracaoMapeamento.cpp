#include "datamodel/MigracaoMapeamento.h"

#include "datamodel/Mapeamento.h"

#include <algorithm>
#include <map>
#include <set>

namespace qv::datamodel {

namespace migracao_detail {

struct Coluna {
  std::string nome;
  std::string tipo;
  bool chave = false;
  bool excluido = false;
};

struct TabelaDDL {
  std::string nome;
  std::vector<Coluna> colunas;
  std::string sequenciaChave;  // default of a single integer key
};

std::string Esquema(const std::string& nome) {
  auto p = nome.find('.');
  return p == std::string::npos ? std::string() : nome.substr(0, p);
}

// "select nextval('seq')" -> seq
std::string SequenciaDoGenerator(const std::string& generator) {
  auto a = generator.find('\'');
  auto b = generator.rfind('\'');
  if (a == std::string::npos || b <= a) return {};
  return generator.substr(a + 1, b - a - 1);
}

}  // namespace migracao_detail

using namespace migracao_detail;

std::string TipoColunaSQL(qv::data::TFieldType tipo, int size) {
  using enum qv::data::TFieldType;
  switch (tipo) {
    case ftString: return size > 0 ? "varchar(" + std::to_string(size) + ")" : "text";
    case ftSmallint: return "smallint";
    case ftInteger:
    case ftWord: return "integer";
    case ftLargeint: return "bigint";
    case ftBoolean: return "boolean";
    case ftFloat:
    case ftCurrency: return "numeric";
    case ftDate: return "date";
    case ftTime: return "time";
    case ftDateTime:
    case ftTimeStamp: return "timestamp";
    default: return "text";
  }
}

std::vector<std::string> GeraDDLMapeamento(const TMapeamento& mapeamento, const TabelasExistentes& existentes) {
  std::vector<TabelaDDL> tabelas;
  std::map<std::string, std::size_t> porNome;
  std::set<std::string> sequencias;

  for (const auto& classe : mapeamento.Classes()) {
    auto campos = mapeamento.GetCamposClasse(classe);
    std::erase_if(campos, [&](const TCampos& c) { return c.NomeClasse() != classe; });
    if (campos.empty()) continue;
    const std::string propria = campos.front().Tabela();
    auto [it, nova] = porNome.emplace(propria, tabelas.size());
    if (nova) tabelas.push_back({propria, {}, {}});
    TabelaDDL& t = tabelas[it->second];

    for (const auto& c : campos) {
      if (c.Tabela() != propria || c.EForeignKey() || c.NomeBancoDados().empty()) continue;
      auto existe = std::find_if(t.colunas.begin(), t.colunas.end(),
                                 [&](const Coluna& k) { return k.nome == c.NomeBancoDados(); });
      if (existe != t.colunas.end()) continue;
      // Keys are fixed by the class that first maps the table.
      t.colunas.push_back({c.NomeBancoDados(), TipoColunaSQL(c.TipoCampo(), c.Size()), nova && c.key(),
                           c.NomeCampo() == "EXCLUIDO"});
    }
    if (!nova) continue;
    const auto chaves = std::count_if(t.colunas.begin(), t.colunas.end(), [](const Coluna& k) { return k.chave; });
    auto chave = std::find_if(t.colunas.begin(), t.colunas.end(), [](const Coluna& k) { return k.chave; });
    if (chaves == 1 && (chave->tipo == "integer" || chave->tipo == "bigint" || chave->tipo == "smallint")) {
      std::string seq = SequenciaDoGenerator(mapeamento.GetGeneratorClasse(classe).NomeGenerator);
      if (seq.empty()) {
        const std::string esquema = Esquema(propria);
        const std::string semEsquema = esquema.empty() ? propria : propria.substr(esquema.size() + 1);
        seq = (esquema.empty() ? "" : esquema + ".") + semEsquema + "_" + chave->nome + "_seq";
      }
      t.sequenciaChave = seq;
      sequencias.insert(seq);
    }
  }
  for (const auto& classe : mapeamento.Classes()) {
    std::string seq = SequenciaDoGenerator(mapeamento.GetGeneratorClasse(classe).NomeGenerator);
    if (!seq.empty()) sequencias.insert(seq);
  }

  std::vector<std::string> ddl;
  std::set<std::string> esquemas;
  for (const auto& t : tabelas)
    if (auto e = Esquema(t.nome); !e.empty()) esquemas.insert(e);
  for (const auto& s : sequencias)
    if (auto e = Esquema(s); !e.empty()) esquemas.insert(e);
  for (const auto& e : esquemas) ddl.push_back("CREATE SCHEMA IF NOT EXISTS " + e);
  for (const auto& s : sequencias) ddl.push_back("CREATE SEQUENCE IF NOT EXISTS " + s);

  for (const auto& t : tabelas) {
    const auto existente = existentes.find(t.nome.rfind("public.", 0) == 0 ? t.nome.substr(7) : t.nome);
    const auto mapeada = [&](const char* nome) {
      return std::any_of(t.colunas.begin(), t.colunas.end(), [&](const Coluna& c) { return c.nome == nome; });
    };
    const bool temBloqueado = mapeada("bloqueado") && !mapeada("ts_bloqueio");
    if (existente == existentes.end()) {
      std::string cols, pk;
      for (const auto& c : t.colunas) {
        if (!cols.empty()) cols += ", ";
        cols += c.nome + " " + c.tipo;
        if (c.chave && !t.sequenciaChave.empty()) cols += " DEFAULT nextval('" + t.sequenciaChave + "')";
        // Searches hide rows whose flag is 'S'; a row written without the flag must stay visible.
        if (c.excluido) cols += " DEFAULT 'N'";
        if (c.chave) pk += (pk.empty() ? "" : ", ") + c.nome;
      }
      // The edit lock's moment, beside its flag.
      if (temBloqueado) cols += ", ts_bloqueio " + TipoColunaSQL(qv::data::TFieldType::ftDateTime, 0);
      if (!pk.empty()) cols += ", PRIMARY KEY (" + pk + ")";
      ddl.push_back("CREATE TABLE IF NOT EXISTS " + t.nome + " (" + cols + ")");
      continue;
    }
    // A table made before the mapping (by a schema file) gets the columns it lacks, and only those.
    const auto& colunas = existente->second;
    for (const auto& c : t.colunas) {
      const auto tem = colunas.find(c.nome);
      if (tem == colunas.end())
        ddl.push_back("ALTER TABLE " + t.nome + " ADD COLUMN IF NOT EXISTS " + c.nome + " " + c.tipo);
      // A key column with no default takes its sequence's once; one with a default keeps it.
      if (c.chave && !t.sequenciaChave.empty() && (tem == colunas.end() || tem->second.empty()))
        ddl.push_back("ALTER TABLE " + t.nome + " ALTER COLUMN " + c.nome + " SET DEFAULT nextval('" +
                      t.sequenciaChave + "')");
      if (c.excluido && (tem == colunas.end() || tem->second.empty()))
        ddl.push_back("ALTER TABLE " + t.nome + " ALTER COLUMN " + c.nome + " SET DEFAULT 'N'");
    }
    if (temBloqueado && !colunas.contains("ts_bloqueio"))
      ddl.push_back("ALTER TABLE " + t.nome + " ADD COLUMN IF NOT EXISTS ts_bloqueio timestamp");
  }
  return ddl;
}

}  // namespace qv::datamodel
