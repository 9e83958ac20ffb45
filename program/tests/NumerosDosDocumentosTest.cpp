// Every record a user reads and searches by its own number (a mapped CODIGOEXTERNO in its own table,
// kept per company), found from the mapping and the database: a new one written through its class
// gets its company's next number (1, 2, ... within the company, two companies apart), never its key.
#include "program/JanelasPrograma.h"
#include "core/data/Mapeamento.h"
#include "core/data/RegistroClasses.h"
#include "platform/data/DateTime.h"
#include "registers/tests/JanelasTeste.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using qv::core::TCampos;
using qv::core::TClasseBase;
using qv::core::Variant;

struct Coluna {
  bool obrigatoria = false;
  std::string referencia;  // "tabela.coluna" of a foreign key, empty if none
};

class NumerosDosDocumentosTest : public qv::registers::teste::JanelasDbTest {
 protected:
  void SetUp() override {
    qv::app::RegistraJanelasPrograma();
    JanelasDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    segunda_ = empresa_ + 1;
    Executa({"INSERT INTO empresa (emp_cd_empresa, emp_ds_fantasia, emp_ds_razao, emp_ds_cnpj, emp_cd_rede) VALUES (" +
             std::to_string(segunda_) + ", 'SEGUNDA', 'SEGUNDA', '11444777000161', " + std::to_string(rede_) +
             ") ON CONFLICT DO NOTHING",
             // A person of the network, for the records that name one (a driver, a supplier).
             "INSERT INTO pessoa (pes_ds_nome, pes_cd_rede, pes_cd_empresa) VALUES ('PESSOA DA EMPRESA', " +
                 std::to_string(rede_) + ", " + std::to_string(empresa_) + "), ('PESSOA DA SEGUNDA', " +
                 std::to_string(rede_) + ", " + std::to_string(segunda_) + ")"});
  }
  // The rows written go by their tables, then the second company; the base takes the first with its
  // network (taking a whole company would take the test's own login from it).
  void TearDown() override {
    if (env_) {
      const std::string empresas = std::to_string(empresa_) + ", " + std::to_string(segunda_);
      // A row another one written here points at goes in a later pass.
      std::vector<std::pair<std::string, std::string>> restam(escritas_.rbegin(), escritas_.rend()), presas;
      std::string erro;
      for (int passo = 0; passo < 4 && !restam.empty(); ++passo, restam.swap(presas), presas.clear())
        for (const auto& [tabela, coluna] : restam) try {
            qvtest::ownerSql(*env_, "DELETE FROM public." + tabela + " WHERE " + coluna + " IN (" + empresas + ")");
          } catch (const std::exception& x) {
            presas.emplace_back(tabela, coluna);
            erro = x.what();
          }
      if (!restam.empty()) ADD_FAILURE() << restam.front().first << ": " << erro;
      if (segunda_ > 0) qvtest::ownerSql(*env_, "DELETE FROM empresa WHERE emp_cd_empresa = " + std::to_string(segunda_));
    }
    JanelasDbTest::TearDown();
  }

  std::map<std::string, Coluna> Colunas(const std::string& tabela) {
    std::map<std::string, Coluna> r;
    for (const auto& l : qvtest::ownerSql(*env_,
             "SELECT c.column_name, (c.is_nullable = 'NO' AND c.column_default IS NULL)::text FROM "
             "information_schema.columns c WHERE c.table_schema = 'public' AND c.table_name = '" + tabela + "'"))
      r[l[0]].obrigatoria = l[1] == "true";
    for (const auto& l : qvtest::ownerSql(*env_,
             "SELECT a.attname, f.relname, fa.attname FROM pg_constraint k "
             "JOIN pg_class t ON t.oid = k.conrelid JOIN pg_class f ON f.oid = k.confrelid "
             "JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = k.conkey[1] "
             "JOIN pg_attribute fa ON fa.attrelid = k.confrelid AND fa.attnum = k.confkey[1] "
             "WHERE k.contype = 'f' AND t.relname = '" + tabela + "' AND t.relnamespace = 'public'::regnamespace"))
      r[l[0]].referencia = l[1] + "." + l[2];
    return r;
  }

  // A value the column takes: a row it points at, or the least of its type.
  // A row of another table is taken from the record's own company where that table keeps one.
  Variant Valor(const TCampos& c, const Coluna& col, std::int64_t empresa) {
    if (!col.referencia.empty()) {
      const auto ponto = col.referencia.rfind('.');
      auto tabela = col.referencia.substr(0, ponto);
      const auto chave = col.referencia.substr(ponto + 1);
      if (tabela.find('.') == std::string::npos) tabela = "public." + tabela;
      const auto esquema = tabela.substr(0, tabela.find('.')), nome = tabela.substr(tabela.find('.') + 1);
      const auto daEmpresa = qvtest::ownerSql(*env_,
          "SELECT column_name FROM information_schema.columns WHERE table_schema = '" + esquema +
              "' AND table_name = '" + nome + "' AND column_name LIKE '%\\_cd\\_empresa' LIMIT 1");
      const std::string onde = daEmpresa.empty() ? "" : " WHERE " + daEmpresa[0][0] + " = " + std::to_string(empresa);
      auto l = qvtest::ownerSql(*env_, "SELECT " + chave + "::text FROM " + tabela + onde + " ORDER BY 1 LIMIT 1");
      return l.empty() ? Variant() : Variant(l[0][0]);
    }
    const auto tipo = c.TipoCampo();
    if (tipo == qv::data::ftDate) return Variant(qv::data::Date::Hoje());
    if (tipo == qv::data::ftDateTime || tipo == qv::data::ftTimeStamp) return Variant(qv::data::DateTime::Agora());
    if (qv::data::IsNumerico(tipo)) return Variant(1);
    return Variant(std::string(c.Size() == 1 ? "N" : "A"));
  }

  std::int64_t segunda_ = 0;
  std::vector<std::pair<std::string, std::string>> escritas_;  // table, its company column
};

// Each record is written three times, twice in the test's company and once in a second one, with the
// least value of each column it needs; a record that needs a row of another one written here (a
// vehicle, a tyre) is tried again once the others are written.
TEST_F(NumerosDosDocumentosTest, ANewDocumentTakesItsCompanysNextNumberAndNotItsKey) {
  std::set<std::string> classes;
  for (const auto& c : qv::core::Mapeamento().GetCamposClasse("TCONSULTA")) classes.insert(c.NomeClasse());
  std::vector<std::string> vistos, pendentes, recusados;
  for (const auto& nome : classes) pendentes.push_back(nome);
  for (int volta = 0; volta < 2 && !pendentes.empty(); ++volta) {
    recusados.clear();
    for (const auto& nome : pendentes) {
      const auto campos = qv::core::Mapeamento().GetCamposClasse(nome);
      const TCampos *chave = nullptr, *numero = nullptr, *empresa = nullptr, *rede = nullptr;
      for (const auto& c : campos)
        if (c.key()) chave = &c;
      if (!chave) continue;
      for (const auto& c : campos) {
        if (c.Tabela() != chave->Tabela() || c.EForeignKey()) continue;
        if (c.NomeCampo() == "CODIGOEXTERNO") numero = &c;
        if (c.NomeCampo() == "CODEMPRESA") empresa = &c;
        if (c.NomeCampo() == "REDE" || c.NomeCampo() == "CODREDE") rede = &c;
      }
      // Numbered per company: a network's registers share their numbers across its companies.
      if (!numero || !empresa || rede || !qv::core::TRegistroClasses::Registrada(nome)) continue;
      const auto tabela = chave->Tabela();
      auto colunas = Colunas(tabela);
      if (colunas.empty()) continue;
      std::map<std::int64_t, std::vector<std::int64_t>> numeros;
      std::string falha;
      // What a refused record's class wrote on the way (a tyre fitting's movement) goes too.
      if (volta == 0) escritas_.emplace_back(tabela, empresa->NomeBancoDados());
      for (auto e : {empresa_, empresa_, segunda_}) {
        sessao_->empresa = e;
        auto o = qv::core::TRegistroClasses::Cria(nome);
        // Tried again: a column the mapping joins, with no foreign key of its own, takes a row of that join.
        for (const auto& c : o->Campos())
          if (volta > 0 && c.Tabela() != tabela && !c.CampoForenkey().empty() && !c.CampoLigacao().empty())
            if (auto i = colunas.find(c.CampoForenkey()); i != colunas.end() && i->second.referencia.empty())
              i->second.referencia = c.Tabela() + "." + c.CampoLigacao();
        for (const auto& c : o->Campos()) {
          if (c.key() || c.Tabela() != tabela) continue;
          const auto i = colunas.find(c.NomeBancoDados());
          if (i == colunas.end() || c.NomeCampo() == "CODIGOEXTERNO" || c.NomeCampo() == "CODEMPRESA") continue;
          if (i->second.obrigatoria || c.requerido()) o->SetCampo(c.NomeCampo(), Valor(c, i->second, e));
        }
        o->SetCampo("CODEMPRESA", Variant(e));
        const std::string chaveCol = chave->NomeBancoDados(), numeroCol = numero->NomeBancoDados();
        const auto antes = qvtest::ownerSql(*env_, "SELECT COALESCE(MAX(" + numeroCol + "), 0) FROM public." + tabela +
                                                       " WHERE " + empresa->NomeBancoDados() + " = " +
                                                       std::to_string(e) + " AND " + numeroCol + " <> " + chaveCol);
        const auto proximo = std::stoll(antes[0][0]) + 1;
        try {
          o->Insere();
        } catch (const std::exception& x) {
          falha = x.what();
        }
        if (!falha.empty()) break;
        const auto l = qvtest::ownerSql(*env_, "SELECT " + chave->NomeBancoDados() + ", COALESCE(" +
                                                   numero->NomeBancoDados() + ", -1) FROM public." + tabela + " WHERE " +
                                                   empresa->NomeBancoDados() + " = " + std::to_string(e) + " ORDER BY " +
                                                   chave->NomeBancoDados() + " DESC LIMIT 1");
        if (l.empty()) {
          falha = "nothing written";
          break;
        }
        EXPECT_NE(l[0][1], l[0][0]) << nome << ": the new one took its key " << l[0][0] << " as its number";
        EXPECT_EQ(std::stoll(l[0][1]), proximo) << nome << " in company " << e << ": not the company's next number";
        numeros[e].push_back(std::stoll(l[0][1]));
      }
      sessao_->empresa = empresa_;
      if (!falha.empty() && numeros.empty()) {
        recusados.push_back(nome);
        std::cout << "not written with the least of each column: " << nome << " (" << falha << ")\n";
        continue;
      }
      vistos.push_back(nome);
      EXPECT_EQ(falha, "") << nome;
      // The test's companies are new: their numbering starts at 1, unless a record written before this
      // one already wrote rows of its table (a tyre fitting writes its movement), each apart.
      ASSERT_EQ(numeros[empresa_].size(), 2u) << nome;
      EXPECT_EQ(numeros[empresa_][1], numeros[empresa_][0] + 1) << nome << " in its first company";
      ASSERT_EQ(numeros[segunda_].size(), 1u) << nome;
      EXPECT_LE(numeros[segunda_][0], numeros[empresa_][0]) << nome << ": the second company follows the first's numbers";
    }
    pendentes = recusados;
  }
  for (const auto& v : vistos) std::cout << "numbered per company: " << v << "\n";
  EXPECT_TRUE(recusados.empty()) << "records the sweep could not write: " << recusados.size();
}

}  // namespace
