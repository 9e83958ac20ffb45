// Domain objects written and read through the real gate, the local application server and
// PostgreSQL. Each test maps its classes onto tables of its own, created from the mapping itself.
#include "core/base/Erros.h"
#include "core/base/Log.h"
#include "core/data/ClasseBase.h"
#include "core/data/Mapeamento.h"
#include "core/net/Configuracao.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "datamodel/MigracaoMapeamento.h"
#include "platform/data/DataSet.h"
#include "platform/http/HttpClient.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <cstdlib>
#include <map>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

using namespace qv::core;
using namespace qv::datamodel;

namespace {

TCampos F(const std::string& classe, const char* prop, const char* col, TFieldType tipo, const std::string& tabela,
          int size = 0, bool req = false, bool key = false) {
  return CriaCampo(classe, prop, prop, col, tipo, tabela, static_cast<std::uint8_t>(size), req, key, teNaoDefinido,
                   "", "", 0, "", "", "", false);
}

class ClasseBaseServidorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_datamodel_db");
    dao_ = con_->dao.get();
    TDAOConexao::SetInstancia(dao_);
    SetNotificador([this](TMensagem, const std::string& m, const std::string& d) { mensagens_.push_back(m + " " + d); });

    // TRede draws keys from its sequence (by rule, from the table name); TPermissao has none and
    // takes the highest key plus one; TPermissaoPorUsuario reads the same table by a non-unique key.
    cab_ = qvtest::uniqueName("qv_cab");
    itm_ = qvtest::uniqueName("qv_itm");
    mapa_ = std::make_shared<TMapeamento>(std::vector<TCampos>{
        F("TRede", "CODIGO", "cab_cd", ftInteger, cab_, 0, true, true),
        F("TRede", "CODEMPRESA", "cab_cd_empresa", ftInteger, cab_),
        F("TRede", "DESCRICAO", "cab_ds", ftString, cab_, 30, true),
        F("TRede", "VALOR", "cab_vl", ftCurrency, cab_),
        F("TRede", "EXCLUIDO", "cab_fl_excluido", ftString, cab_, 1),
        F("TRede", "BLOQUEADO", "bloqueado", ftString, cab_, 1),
        F("TPermissao", "CODIGO", "itm_cd", ftInteger, itm_, 0, true, true),
        F("TPermissao", "CODUSUARIO", "itm_cd_cab", ftInteger, itm_, 0, true),
        F("TPermissao", "PERMISSAO", "itm_ds", ftString, itm_, 20, true),
        F("TPermissaoPorUsuario", "CODUSUARIO", "itm_cd_cab", ftInteger, itm_, 0, true, true),
        F("TPermissaoPorUsuario", "PERMISSAO", "itm_ds", ftString, itm_, 20),
    });
    SetMapeamento(mapa_);
    // DDL is the schema owner's: the server's SQL role may not run it.
    std::string ddl;
    std::string direitos;
    for (const auto& s : GeraDDLMapeamento(*mapa_)) {
      ddl += s + ";\n";
      const std::string sequencia = "CREATE SEQUENCE IF NOT EXISTS ";
      if (s.rfind(sequencia, 0) == 0) direitos += "; GRANT USAGE ON SEQUENCE " + s.substr(sequencia.size()) + " TO quorvane_sql";
    }
    // A table of no class, and its key's sequence, are reached by no role but the owner's: the test
    // gives their rights itself, to the program's role alone (a right of PUBLIC's would be the
    // pre-login role's too, which another test finds while this one runs).
    ddl += "GRANT ALL ON " + cab_ + ", " + itm_ + " TO quorvane_sql" + direitos;
    qvtest::ownerSql(*qvtest::serverEnv(), ddl);
  }

  void TearDown() override {
    if (dao_) {
      try {
        qvtest::ownerSql(*qvtest::serverEnv(), "DROP TABLE IF EXISTS " + cab_ + ", " + itm_ +
                                                   "; DROP SEQUENCE IF EXISTS " + cab_ + "_cab_cd_seq, " + itm_ +
                                                   "_itm_cd_seq");
      } catch (...) {
      }
    }
    SetNotificador({});
    TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  std::int64_t Conta(const std::string& condicao) {
    qv::data::DataSet ds;
    dao_->SQLOpenExecute("SELECT count(*) FROM " + itm_ + " WHERE " + condicao, ds, "Teste");
    return ds.Fields(0).AsInteger();
  }

  std::unique_ptr<TClasseBase> NovaRedeComPermissoes(std::initializer_list<const char*> permissoes) {
    auto rede = std::make_unique<TClasseBase>("TRede");
    rede->SetCampo("DESCRICAO", "O'Brien; --");
    rede->SetCampo("VALOR", Currency::FromRaw(1234567));
    for (const char* p : permissoes) {
      auto item = std::make_shared<TClasseBase>("TPermissao");
      item->SetCampo("PERMISSAO", p);
      rede->AddItem(item);
    }
    rede->Insere("CODIGO", "CODUSUARIO");
    return rede;
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  TDAOConexao* dao_ = nullptr;
  std::vector<std::string> mensagens_;
  std::shared_ptr<TMapeamento> mapa_;
  std::string cab_, itm_;
};

TEST_F(ClasseBaseServidorTest, InsertWithItemsInOneBatchThenReadBack) {
  auto rede = NovaRedeComPermissoes({"Inserir", "Alterar", "Excluir"});
  const std::string chave = rede->GetCampo("CODIGO").AsString();
  ASSERT_NE(chave, "0");
  // Three items of one batch got three distinct keys computed by the server.
  EXPECT_EQ(Conta("itm_cd_cab = " + chave), 3);
  qv::data::DataSet ds;
  dao_->SQLOpenExecute("SELECT count(DISTINCT itm_cd) FROM " + itm_, ds, "Teste");
  EXPECT_EQ(ds.Fields(0).AsInteger(), 3);

  TClasseBase lida("TRede");
  ASSERT_TRUE(lida.Read(chave));
  EXPECT_EQ(lida.GetCampo("DESCRICAO").AsString(), "O'Brien; --");
  EXPECT_EQ(lida.GetCampo("VALOR").AsCurrency().Raw(), 1234567);
  EXPECT_EQ(lida.GetCampo("CODEMPRESA"), Variant(1));  // stamped with the logged company

  TClasseBase nada("TRede");
  EXPECT_FALSE(nada.Read("999999"));
}

TEST_F(ClasseBaseServidorTest, ReadRaisesWhenAKeyMatchesTwoRows) {
  auto rede = NovaRedeComPermissoes({"A", "B"});
  TClasseBase porUsuario("TPermissaoPorUsuario");
  EXPECT_THROW(porUsuario.Read(rede->GetCampo("CODIGO").AsString()), AppError);
  TClasseBase um("TPermissaoPorUsuario");
  um.SetFiltro("PERMISSAO", tcIgual, "B");
  EXPECT_TRUE(um.Read());
  EXPECT_EQ(um.GetCampo("PERMISSAO").AsString(), "B");
}

TEST_F(ClasseBaseServidorTest, UpdateOfItemsAloneIsWritten) {
  auto rede = NovaRedeComPermissoes({"A", "B"});
  const std::string chave = rede->GetCampo("CODIGO").AsString();

  TClasseBase lida("TRede");
  ASSERT_TRUE(lida.Read(chave));
  TClasseBase consulta("TPermissao");
  consulta.SetFiltro("CODUSUARIO", tcIgual, lida.GetCampo("CODIGO"));
  TListaObjetos atuais = consulta.BDToList();
  ASSERT_EQ(atuais.size(), 2u);
  for (const auto& i : atuais) lida.AddItemOld(i);
  // Keep A (changed), drop B, add C.
  auto a = std::make_shared<TClasseBase>("TPermissao");
  for (const auto& i : atuais)
    if (i->GetCampo("PERMISSAO").AsString() == "A") {
      a->CarregaLinha({i->GetCampo("CODIGO"), i->GetCampo("CODUSUARIO"), Variant("A2")}, false);
    }
  auto c = std::make_shared<TClasseBase>("TPermissao");
  c->SetCampo("PERMISSAO", "C");
  lida.AddItem(a);
  lida.AddItem(c);
  lida.Atualiza("CODIGO", "CODUSUARIO");

  EXPECT_EQ(Conta("itm_cd_cab = " + chave), 2);
  EXPECT_EQ(Conta("itm_ds = 'A2'"), 1);
  EXPECT_EQ(Conta("itm_ds = 'B'"), 0);
  EXPECT_EQ(Conta("itm_ds = 'C'"), 1);
}

TEST_F(ClasseBaseServidorTest, SoftDeleteHidesTheRowAndDeleteRemovesIt) {
  auto rede = NovaRedeComPermissoes({"A"});
  const std::string chave = rede->GetCampo("CODIGO").AsString();
  TClasseBase lida("TRede");
  ASSERT_TRUE(lida.Read(chave));
  EXPECT_FALSE(lida.Apagar());
  TClasseBase depois("TRede");
  EXPECT_FALSE(depois.Read(chave));  // the fixed EXCLUIDO filter hides it

  TClasseBase item("TPermissao");
  item.SetFiltro("CODUSUARIO", tcIgual, lida.GetCampo("CODIGO"));
  ASSERT_TRUE(item.Read());
  EXPECT_TRUE(item.Apagar());
  EXPECT_EQ(Conta("itm_cd_cab = " + chave), 0);
}

TEST_F(ClasseBaseServidorTest, LockIsRefusedWhileAnotherWorkstationHoldsIt) {
  auto rede = NovaRedeComPermissoes({});
  const std::string chave = rede->GetCampo("CODIGO").AsString();
  TClasseBase primeira("TRede"), segunda("TRede");
  ASSERT_TRUE(primeira.Read(chave));
  ASSERT_TRUE(segunda.Read(chave));
  primeira.SetBloqueado(true);
  EXPECT_THROW(segunda.SetBloqueado(true), AppError);
  primeira.SetBloqueado(false);
  segunda.SetBloqueado(true);
  EXPECT_TRUE(segunda.Bloqueado());
}

// Run only as the child of the next test: locks the row it is given, then dies without releasing it.
TEST_F(ClasseBaseServidorTest, ChildLocksThenIsKilled) {
  const char* tabela = std::getenv("QV_BLOQUEIO_TABELA");
  const char* chave = std::getenv("QV_BLOQUEIO_CHAVE");
  const char* raiz = std::getenv("QV_BLOQUEIO_RAIZ");
  if (!tabela || !chave || !raiz) GTEST_SKIP() << "run by KilledWorkstationLockIsFreedByItsNextStart";
  qv::os::InstallRoot::SetCaminho(raiz);  // the same workstation: its notes are the parent's
  SetMapeamento(std::make_shared<TMapeamento>(std::vector<TCampos>{
      F("TRede", "CODIGO", "cab_cd", ftInteger, tabela, 0, true, true),
      F("TRede", "BLOQUEADO", "bloqueado", ftString, tabela, 1)}));
  TClasseBase rede("TRede");
  rede.SetCampo("CODIGO", Variant(std::string(chave)));
  rede.SetBloqueado(true);
  std::raise(SIGKILL);
}

TEST_F(ClasseBaseServidorTest, KilledWorkstationLockIsFreedByItsNextStart) {
  auto minha = NovaRedeComPermissoes({});
  auto outra = NovaRedeComPermissoes({});
  const std::string chave = minha->GetCampo("CODIGO").AsString();
  const std::string chaveOutra = outra->GetCampo("CODIGO").AsString();
  // Another workstation's lock: on the server, not in this workstation's notes.
  qvtest::ownerSql(*env_, "UPDATE " + cab_ + " SET bloqueado = 'S', ts_bloqueio = CURRENT_TIMESTAMP WHERE cab_cd = " +
                              chaveOutra);

  const std::string raiz = qv::os::InstallRoot::Caminho().string();
  const pid_t filho = fork();
  if (filho == 0) {
    setenv("QV_BLOQUEIO_RAIZ", raiz.c_str(), 1);
    setenv("QV_BLOQUEIO_TABELA", cab_.c_str(), 1);
    setenv("QV_BLOQUEIO_CHAVE", chave.c_str(), 1);
    execl("/proc/self/exe", "filho", "--gtest_filter=ClasseBaseServidorTest.ChildLocksThenIsKilled", nullptr);
    _exit(127);
  }
  int estado = 0;
  ASSERT_EQ(waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFSIGNALED(estado)) << "the child should have died holding the lock";
  auto bloqueado = [&](const std::string& k) {
    return qvtest::ownerSql(*env_, "SELECT bloqueado FROM " + cab_ + " WHERE cab_cd = " + k).at(0).at(0);
  };
  ASSERT_EQ(bloqueado(chave), "S");

  EXPECT_EQ(TClasseBase::LiberaBloqueiosDaEstacao(), 1);
  EXPECT_EQ(bloqueado(chave), "N");
  EXPECT_EQ(bloqueado(chaveOutra), "S");
  // The notes are cleared: the next start frees nothing.
  EXPECT_EQ(TClasseBase::LiberaBloqueiosDaEstacao(), 0);
}

TEST_F(ClasseBaseServidorTest, StaleLockIsTakenOverFreshOneRefusedAndATakeOverHasOneWinner) {
  auto rede = NovaRedeComPermissoes({});
  const std::string chave = rede->GetCampo("CODIGO").AsString();
  // A lock taken `idade` ago by another workstation of the company: its mark on the company's clock, which is
  // the clock of every statement of the program's sessions (the owner's connection keeps the database's zone).
  auto poeBloqueio = [&](const char* idade) {
    qv::data::DataSet agora;
    dao_->SQLOpenExecute("SELECT localtimestamp::text AS agora", agora, "Teste");
    qvtest::ownerSql(*env_, "UPDATE " + cab_ + " SET bloqueado = 'S', ts_bloqueio = '" + agora.Fields(0).AsString() +
                                "'::timestamp - interval '" + idade + "' WHERE cab_cd = " + chave);
  };
  TClasseBase aqui("TRede");
  ASSERT_TRUE(aqui.Read(chave));

  poeBloqueio("1 hour");
  EXPECT_THROW(aqui.SetBloqueado(true), AppError);
  poeBloqueio("9 hours");
  aqui.SetBloqueado(true);
  EXPECT_TRUE(aqui.Bloqueado());
  aqui.SetBloqueado(false);

  // An administrator saw the lock; a new lock comes first: the take-over of what was seen fails.
  poeBloqueio("9 hours");
  TClasseBase admin("TRede"), outra("TRede");
  ASSERT_TRUE(admin.Read(chave));
  ASSERT_TRUE(outra.Read(chave));
  const std::int64_t vista = admin.MarcaBloqueio();
  ASSERT_GT(vista, 0);
  outra.SetBloqueado(true);
  EXPECT_FALSE(admin.AssumeBloqueio(vista));
  outra.SetBloqueado(false);

  // The take-over comes first: the new lock is refused, and the old holder's release frees nothing.
  poeBloqueio("9 hours");
  const std::int64_t vista2 = admin.MarcaBloqueio();
  EXPECT_TRUE(admin.AssumeBloqueio(vista2));
  EXPECT_THROW(outra.SetBloqueado(true), AppError);
  EXPECT_EQ(qvtest::ownerSql(*env_, "SELECT bloqueado FROM " + cab_ + " WHERE cab_cd = " + chave).at(0).at(0), "S");
  admin.SetBloqueado(false);
  EXPECT_EQ(qvtest::ownerSql(*env_, "SELECT bloqueado FROM " + cab_ + " WHERE cab_cd = " + chave).at(0).at(0), "N");
}

}  // namespace

namespace {

// A value a required field of the type takes.
Variant ValorDoTipo(const TCampos& c) {
  switch (c.TipoCampo()) {
    case ftSmallint: case ftInteger: case ftWord: case ftLargeint: return Variant(1);
    case ftBoolean: return Variant(true);
    case ftFloat: return Variant(1.5);
    case ftCurrency: return Variant(Currency::FromRaw(15000));
    case ftDate: return Variant(qv::data::Date::Hoje());
    case ftTime: case ftDateTime: case ftTimeStamp: return Variant(qv::data::DateTime::Agora());
    default: return Variant(std::string(c.Size() == 1 ? "S" : "Teste").substr(0, c.Size() > 0 ? c.Size() : 5));
  }
}

// Every class of the program whose key the database numbers (a key column the record leaves to the
// column's default): a save gives the record the key of the row it wrote, in the save's own request,
// and the record opened again by that key and saved again updates that row, no other. The classes
// are the mapping's own; each is saved into a table of its own, made from its mapping as the
// server's migration makes the program's.
TEST_F(ClasseBaseServidorTest, EveryClassWhoseKeyTheDatabaseNumbersHoldsItAfterASaveAndSavesTheSameRowAgain) {
  const TMapeamento programa(CarregaMapeamento());
  std::vector<TCampos> campos;
  std::map<std::string, std::string> classes;  // class -> its table here
  std::vector<std::string> tabelas;
  std::map<std::string, std::string> colunaChave;  // table -> its key column
  for (const auto& classe : programa.Classes()) {
    auto proprios = programa.GetCamposClasse(classe);
    std::erase_if(proprios, [&](const TCampos& c) { return c.NomeClasse() != classe; });
    if (proprios.empty()) continue;
    const std::string propria = proprios.front().Tabela();
    std::erase_if(proprios, [&](const TCampos& c) {
      return c.Tabela() != propria || c.EForeignKey() || c.NomeBancoDados().empty();
    });
    const auto chaves = std::count_if(proprios.begin(), proprios.end(), [](const TCampos& c) { return c.key(); });
    const auto chave = std::find_if(proprios.begin(), proprios.end(), [](const TCampos& c) { return c.key(); });
    if (chaves != 1 || chave->requerido() ||
        (chave->TipoCampo() != ftInteger && chave->TipoCampo() != ftLargeint && chave->TipoCampo() != ftSmallint))
      continue;
    const std::string tabela = qvtest::uniqueName("qv_chb");
    tabelas.push_back(tabela);
    colunaChave[tabela] = chave->NomeBancoDados();
    classes[classe] = tabela;
    for (auto c : proprios) {
      c.SetTabela(tabela);
      campos.push_back(std::move(c));
    }
  }
  // The classes of the windows that saved without their key coming back (an activity among them).
  ASSERT_TRUE(classes.count("TAtividade"));
  ASSERT_GE(classes.size(), 56u);
  auto mapa = std::make_shared<TMapeamento>(campos);
  // The mapping's sequences are the program's own tables' (they exist already, and are the owner's
  // alone): no right on them is given here, as each table below draws from a sequence of its own.
  std::string ddl;
  for (const auto& s : GeraDDLMapeamento(*mapa)) ddl += s + ";\n";
  // Each table numbers its rows from a sequence of its own, not the program's table's, which is
  // past what this table's column holds.
  std::string todas;
  for (const auto& t : tabelas) {
    todas += (todas.empty() ? "" : ", ") + t;
    ddl += "CREATE SEQUENCE " + t + "_chave; ALTER TABLE " + t + " ALTER COLUMN " + colunaChave[t] +
           " SET DEFAULT nextval('" + t + "_chave'); GRANT USAGE ON SEQUENCE " + t + "_chave TO quorvane_sql;\n";
  }
  qvtest::ownerSql(*env_, ddl + "GRANT ALL ON " + todas + " TO PUBLIC");
  SetMapeamento(mapa);
  const auto conta = [&](const std::string& tabela, const std::string& condicao) {
    qv::data::DataSet ds;
    dao_->SQLOpenExecute("SELECT count(*) FROM " + tabela + (condicao.empty() ? "" : " WHERE " + condicao), ds, "Teste");
    return ds.Fields(0).AsInteger();
  };
  std::vector<std::string> falhas;
  int varridas = 0;
  for (const auto& [classe, tabela] : classes) {
    try {
      TClasseBase obj(classe);
      std::string campoChave, colunaChave, campoTexto;
      for (int i = 0; i < obj.CamposCount(); ++i) {
        const TCampos& c = obj.GetCampos(i);
        if (c.key()) {
          campoChave = c.NomeCampo();
          colunaChave = c.NomeBancoDados();
        } else if (c.requerido()) {
          obj.SetCampo(c.NomeCampo(), ValorDoTipo(c));
        }
        if (!c.key() && campoTexto.empty() && (c.TipoCampo() == ftString || c.TipoCampo() == ftMemo) && c.Size() != 1 &&
            c.NomeCampo() != "EXCLUIDO" && c.NomeCampo() != "BLOQUEADO")
          campoTexto = c.NomeCampo();
      }
      const auto antes = qv::platform::httpTrafego().requisicoes;
      obj.Insere();
      const auto pedidos = qv::platform::httpTrafego().requisicoes - antes;
      const std::int64_t chave = obj.GetCampo(campoChave).TryInt64().value_or(0);
      if (chave <= 0) {
        falhas.push_back(classe + ": saved, and the record holds no key (" + obj.GetCampo(campoChave).AsString() + ")");
        continue;
      }
      if (pedidos != 1) falhas.push_back(classe + ": the save took " + std::to_string(pedidos) + " requests");
      if (conta(tabela, colunaChave + " = " + std::to_string(chave)) != 1)
        falhas.push_back(classe + ": no row of key " + std::to_string(chave));
      // The second save: the record opened by its key, as a window opens it, changed and saved.
      TClasseBase relido(classe);
      if (!relido.Read(std::to_string(chave))) {
        falhas.push_back(classe + ": the row of key " + std::to_string(chave) + " did not open by its key");
        continue;
      }
      if (!campoTexto.empty()) relido.SetCampo(campoTexto, "Alterado");
      relido.Atualiza();
      if (conta(tabela, "") != 1)
        falhas.push_back(classe + ": a second save left " + std::to_string(conta(tabela, "")) + " rows, not 1");
      if (!campoTexto.empty() &&
          conta(tabela, colunaChave + " = " + std::to_string(chave) + " AND " +
                            obj.CampoByName(campoTexto)->NomeBancoDados() + " = 'Alterado'") != 1)
        falhas.push_back(classe + ": the second save did not reach the row of key " + std::to_string(chave));
      ++varridas;
    } catch (const std::exception& e) {
      falhas.push_back(classe + ": " + e.what());
    }
  }
  std::string sequencias;
  for (const auto& t : tabelas) sequencias += (sequencias.empty() ? "" : ", ") + t + "_chave";
  qvtest::ownerSql(*env_, "DROP TABLE IF EXISTS " + todas + " CASCADE; DROP SEQUENCE IF EXISTS " + sequencias);
  SetMapeamento(mapa_);
  std::string lista;
  for (const auto& f : falhas) lista += f + "\n";
  for (const auto& m : mensagens_) lista += "shown: " + m + "\n";
  std::cout << "Classes whose key the database numbers, saved and saved again: " << varridas << " of " << classes.size()
            << "\n";
  EXPECT_TRUE(falhas.empty()) << falhas.size() << " of " << classes.size() << ":\n" << lista;
  EXPECT_EQ(varridas, static_cast<int>(classes.size()));
}

// Every class of the program whose own table has a key column besides the one that numbers the row
// (a company's CFOP by the national one it overrides, a container's control number): that column is
// a value the record is given. Left empty, the save is refused before anything is sent, with a
// message naming the field; no key is drawn into it (a drawn key overflowed the column and the user
// read "um número passa do intervalo"). The classes are found from the program's mapping.
TEST_F(ClasseBaseServidorTest, AnEmptyKeyColumnBesidesTheRowsNumberIsRefusedNamingItsField) {
  const TMapeamento programa(CarregaMapeamento());
  std::map<std::string, std::vector<TCampos>> comDuas;  // class -> its own key columns
  for (const auto& classe : programa.Classes()) {
    auto proprios = programa.GetCamposClasse(classe);
    std::erase_if(proprios, [&](const TCampos& c) { return c.NomeClasse() != classe; });
    if (proprios.empty()) continue;
    const std::string propria = proprios.front().Tabela();
    std::erase_if(proprios, [&](const TCampos& c) { return c.Tabela() != propria || !c.key() || c.NomeBancoDados().empty(); });
    if (proprios.size() > 1) comDuas[classe] = proprios;
  }
  ASSERT_TRUE(comDuas.count("TCfopCliente"));
  SetMapeamento(std::make_shared<TMapeamento>(CarregaMapeamento()));
  std::vector<std::string> falhas;
  for (const auto& [classe, chaves] : comDuas) {
    TClasseBase obj(classe);
    for (int i = 0; i < obj.CamposCount(); ++i)
      if (const TCampos& c = obj.GetCampos(i); !c.key() && c.requerido() && !c.Ligado(obj.TabelaPropria()))
        obj.SetCampo(c.NomeCampo(), ValorDoTipo(c));
    const auto antes = qv::platform::httpTrafego().requisicoes;
    std::string dito;
    try {
      obj.Insere();
      dito = "(saved)";
    } catch (const qv::core::AppError& e) {
      dito = e.Mensagem() + " " + e.Detalhe();
    } catch (const std::exception& e) {
      dito = e.what();
    }
    const auto pedidos = qv::platform::httpTrafego().requisicoes - antes;
    for (std::size_t k = 1; k < chaves.size(); ++k)
      if (dito.find(chaves[k].Descricao()) == std::string::npos)
        falhas.push_back(classe + ": with " + chaves[k].NomeCampo() + " empty the save said \"" + dito +
                         "\", not the field's name \"" + chaves[k].Descricao() + "\"");
    if (pedidos != 0) falhas.push_back(classe + ": the refused save sent " + std::to_string(pedidos) + " requests");
  }
  SetMapeamento(mapa_);
  std::string lista;
  for (const auto& f : falhas) lista += f + "\n";
  EXPECT_TRUE(falhas.empty()) << falhas.size() << " of " << comDuas.size() << ":\n" << lista;
}

// The server migrated the program's mapping at start: mapped tables exist with every mapped
// column, also tables that the hand-written schema had created with only a few of them.
TEST_F(ClasseBaseServidorTest, TheServerCreatedTheProgramsMappedTables) {
  RegistraMapeamento();
  // The NF-e classes read through every joined code text and person column.
  for (const char* classe : {"TUsuario", "TEmpresaConfiguracao", "TPermissao", "TVersaoAuxiliares", "TCnae", "TRede",
                             "TNFe", "TNFeItem", "TNFeItemImportacao", "TNFeItemImportacaoAdicao",
                             "TNFeItemRastreabilidade", "TNFeItemExportacao", "TNFeItemVeiculosNovos", "TNFeDuplicata",
                             "TNFeReferenciada", "TNFeFormaPagamento", "TNFeInutilizada", "TCartaCorrecaoNFe"}) {
    TClasseBase obj(classe);
    obj.SetFiltro("CODIGO", tcIgual, -1);
    EXPECT_FALSE(obj.Read()) << classe;
  }
}

// The mapping's text sizes drive the program's boxes and datasets, which refuse a longer text: the
// server's column must be as wide, no wider (a wider one would hold values the program cannot load
// into an edit or write back) and no narrower. The columns a migration created before the mapping
// are held to it too.
TEST_F(ClasseBaseServidorTest, EveryMappedTextColumnOnTheServerHasTheMappingsSize) {
  const TMapeamento mapa(CarregaMapeamento());
  std::map<std::string, std::set<int>> mapeado;  // "schema.table.column" -> sizes the mapping gives it
  for (const auto& classe : mapa.Classes()) {
    auto campos = mapa.GetCamposClasse(classe);
    std::erase_if(campos, [&](const TCampos& c) { return c.NomeClasse() != classe; });
    if (campos.empty()) continue;
    const std::string propria = campos.front().Tabela();
    for (const auto& c : campos) {
      if (c.Tabela() != propria || c.EForeignKey() || c.NomeBancoDados().empty()) continue;
      if (c.TipoCampo() != ftString || c.Size() <= 0) continue;
      const std::string tabela = propria.find('.') == std::string::npos ? "public." + propria : propria;
      mapeado[qv::text::Minusculas(tabela + "." + c.NomeBancoDados())].insert(c.Size());
    }
  }
  // The catalog, as its owner reads it: the program's requests read none.
  std::map<std::string, int> servidor;
  for (const auto& l : qvtest::ownerSql(*env_, "SELECT table_schema || '.' || table_name || '.' || column_name, "
                                               "coalesce(character_maximum_length, 0) FROM information_schema.columns "
                                               "WHERE data_type = 'character varying' AND table_schema IN ('public', "
                                               "'auxiliares', 'caixa', 'financeiro', 'relatorio')"))
    servidor[l[0]] = std::stoi(l[1]);
  ASSERT_TRUE(servidor.count("public.empresa.emp_ds_fantasia"));
  std::vector<std::string> diferentes;
  for (const auto& [coluna, tamanhos] : mapeado) {
    const auto s = servidor.find(coluna);
    if (s == servidor.end()) continue;  // text or another type: no size to agree on
    for (int t : tamanhos)
      if (t != s->second)
        diferentes.push_back(coluna + ": mapping " + std::to_string(t) + ", server " + std::to_string(s->second));
  }
  // Still apart, left for their own change: the user's columns from the base file are wider than
  // the user record (NOME 60, LOGIN 20, SENHA 20; the password column is unused since
  // the credential moved, 0300); narrowing them needs the logins that exist looked at first.
  const std::vector<std::string> aindaDiferentes = {
      "public.usuario.usu_ds_login: mapping 20, server 50",
      "public.usuario.usu_ds_nome: mapping 60, server 100",
      "public.usuario.usu_ds_senha: mapping 20, server 200",
  };
  std::string lista;
  for (const auto& d : diferentes) lista += d + "\n";
  EXPECT_EQ(diferentes, aindaDiferentes) << lista;
  EXPECT_EQ(servidor["public.empresa.emp_ds_fantasia"], 80);
  EXPECT_EQ(servidor["public.empresa.emp_ds_razao"], 80);
  EXPECT_EQ(servidor["public.empresa.emp_ds_cnpj"], 20);
}

// The migration that gives the company's names the mapping's 80 characters cuts nothing: with a
// name of 81 characters it stops, naming the company, and leaves the columns as they were; with
// names that fit it narrows them (and widens the CNPJ to 20). Run on a stand-in of the table.
TEST(MigracaoNomesEmpresa, ANameLongerThanItsNewColumnStopsTheMigrationAndNothingIsCut) {
  QV_REQUIRE_SERVER(env);
  auto lido = qv::text::LeArquivo(std::string(QV_SERVER_SCHEMA_DIR) + "/0304_empresa_nomes.sql");
  ASSERT_TRUE(lido);
  std::string migracao = std::move(*lido);
  for (auto p = migracao.find("public.empresa"); p != std::string::npos; p = migracao.find("public.empresa", p))
    migracao.replace(p, 14, "pg_temp.empresa");
  const std::string tabela =
      "CREATE TEMP TABLE empresa (emp_cd_empresa integer PRIMARY KEY, emp_ds_razao varchar(100), "
      "emp_ds_fantasia varchar(100), emp_ds_cnpj varchar(18));\n";
  const std::string nome80(80, 'N'), nome81(81, 'N');
  try {
    qvtest::ownerSql(*env, tabela + "INSERT INTO pg_temp.empresa VALUES (7, 'CURTA', '" + nome80 +
                               "', '11.222.333/0001-81'), (12, 'OUTRA', 'OUTRA', NULL), (31, '" + nome81 +
                               "', 'X', NULL);\n" + migracao);
    ADD_FAILURE() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Razão Social ou Nome Fantasia com mais de 80 caracteres nas empresas 31: "
                                         "abrevie-os antes de atualizar o servidor."),
              std::string::npos)
        << e.what();
  }
  const auto linhas = qvtest::ownerSql(
      *env, tabela + "INSERT INTO pg_temp.empresa VALUES (7, 'CURTA', '" + nome80 + "', '11.222.333/0001-81');\n" +
                migracao +
                ";\nSELECT emp_ds_fantasia, (SELECT string_agg(column_name || ' ' || character_maximum_length, ', ' "
                "ORDER BY column_name) FROM information_schema.columns WHERE table_name = 'empresa' AND "
                "table_schema LIKE 'pg_temp%' AND data_type = 'character varying') FROM pg_temp.empresa");
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_EQ(linhas[0][0], nome80);
  EXPECT_EQ(linhas[0][1], "emp_ds_cnpj 20, emp_ds_fantasia 80, emp_ds_razao 80");
}

}  // namespace

namespace {

TEST_F(ClasseBaseServidorTest, HostileSearchTextsAreSearchedForNotExecuted) {
  NovaRedeComPermissoes({});
  struct Caso {
    const char* texto;
    int linhas;
  };
  // A "%" typed is searched for as itself: no name holds one.
  for (const Caso& c : {Caso{"O'Brien; --", 1}, Caso{"o'brien", 0}, Caso{"%", 0}, Caso{"Brien;", 1},
                        Caso{"x\\'; DROP TABLE usuario; --", 0},
                        Caso{"x\\u0027; DELETE FROM usuario", 0}, Caso{"a\nb", 0}}) {
    TClasseBase busca("TRede");
    busca.SetFiltro("DESCRICAO", tcLike, c.texto);
    qv::data::DataSet ds;
    EXPECT_TRUE(busca.BDToClientDataset(ds, true)) << c.texto;
    EXPECT_EQ(ds.RecordCount(), c.linhas) << c.texto;
    if (c.linhas == 1) {
      EXPECT_EQ(ds.FieldByName("DESCRICAO").AsString(), "O'Brien; --");
    }
  }
  qv::data::DataSet usuarios;
  dao_->SQLOpenExecute("SELECT count(*) FROM usuario", usuarios, "Teste");
  EXPECT_EQ(usuarios.RecordCount(), 1);
}

}  // namespace

namespace {

std::string LeLogs(const std::filesystem::path& pasta) {
  std::string tudo;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(pasta, ec)) tudo += qv::text::LeArquivo(e.path()).value_or("");
  return tudo;
}

// The client's log holds no value of a secret column: a batch sets every column the program's
// mapping marks secret, columns of secrets on a table it does not know, and values that are keys or
// certificates in a plain column; the log is then searched for each value.
TEST_F(ClasseBaseServidorTest, TheLogHoldsNoValueOfASecretColumn) {
  const auto programa = RegistraMapeamento();
  const std::string t = qvtest::uniqueName("qv_log_sigilo");
  qvtest::ownerSql(*env_, "CREATE TABLE " + t + " (id int, nome text, api_key text, certificado_pfx text, credencial text); "
                          "GRANT ALL ON " + t + " TO PUBLIC");
  std::vector<std::string> segredos, comandos;
  for (const auto& c : programa->Tabela()) {
    if (!c.Sigiloso()) continue;
    const std::string& dona = c.TabelaLigacaoSecundario().empty() ? c.Tabela() : c.TabelaLigacaoSecundario();
    segredos.push_back("segredo-" + std::to_string(segredos.size()));
    comandos.push_back("UPDATE " + dona + " SET " + c.NomeBancoDados() + " = '" + segredos.back() + "' WHERE false");
  }
  ASSERT_GT(comandos.size(), 10u);
  for (const char* coluna : {"api_key", "certificado_pfx", "credencial"}) {
    segredos.push_back(std::string("segredo-") + coluna);
    comandos.push_back("UPDATE " + t + " SET " + coluna + " = '" + segredos.back() + "' WHERE false");
  }
  for (const char* valor : {"-----BEGIN PRIVATE KEY-----\nMIIEvQIBADANBgkqhkiG9w0BAQEFAASC\n-----END PRIVATE KEY-----",
                            "MIIJqQIBAzCCCW8GCSqGSIb3DQEHAaCCCWAEgglcMIIJWDCCBA8GCSqGSIb3DQEHBqCCBAAw",
                            "3f9a1c0b7e5d4a2f8b6c1d0e9f8a7b6c", "qvk_Live_9fK2mZ7pQ4sT1vX8yB3nR6wE0aD5hJ2",
                            "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0.c2lnbmF0dXJh"}) {
    segredos.push_back(valor);
    comandos.push_back("UPDATE " + t + " SET nome = '" + segredos.back() + "' WHERE false");
  }
  comandos.push_back("UPDATE " + t + " SET nome = 'VISIVEL 35210612345678000190550010000012341000012345' WHERE false");
  Log::SetGeraLogBanco(true);
  dao_->AbreTransacaoWeb();
  for (const auto& c : comandos) dao_->UpdateBD(c, "TEmpresaConfiguracao");
  try {
    dao_->ComiteWeb("TEmpresaConfiguracao");
  } catch (...) {
    // Logged either way; the log is what is looked at.
  }
  Log::SetGeraLogBanco(false);
  SetMapeamento(mapa_);
  qvtest::ownerSql(*env_, "DROP TABLE " + t);

  const std::string log = LeLogs(con_->root / "Log");
  EXPECT_NE(log.find("VISIVEL 3521061234"), std::string::npos) << "a plain statement, access key and all, is logged";
  for (const auto& s : segredos) EXPECT_EQ(log.find(s.substr(0, 24)), std::string::npos) << s;
}

}  // namespace

// A record whose table has lists (the child tables the database's tenancy classes tie to it, by
// their column of its key) loses them with it: each list's column is a foreign key to the record's
// key that deletes the lines with it, or refuses the record's delete while lines remain. Either way
// no line is left pointing at nothing; only a ledger that is never deleted keeps its entries. The records are the program's mapped classes, found from
// the mapping; their lists from the database. A draft manifest lost only its header: its drivers,
// vehicles, insurance and towns stayed behind.
TEST_F(ClasseBaseServidorTest, EveryMappedRecordsListsGoWithItOrKeepItFromBeingDeleted) {
  const TMapeamento programa(CarregaMapeamento());
  const auto qualificada = [](std::string t) {
    t = qv::text::Minusculas(t);
    return t.find('.') == std::string::npos ? "public." + t : t;
  };
  std::map<std::string, std::string> donos;  // own table -> one class mapped onto it
  for (const auto& classe : programa.Classes()) {
    const auto campos = programa.GetCamposClasse(classe);
    const auto chave = std::find_if(campos.begin(), campos.end(), [&](const TCampos& c) {
      return c.NomeClasse() == classe && c.key() && !c.Tabela().empty();
    });
    if (chave != campos.end()) donos.emplace(qualificada(chave->Tabela()), classe);
  }
  const auto listas = qvtest::ownerSql(*env_, R"sql(
    SELECT t.tet_ds_pai, t.tet_ds_tabela, t.tet_ds_coluna,
           coalesce((SELECT string_agg(c.confdeltype::text, '')
                       FROM pg_constraint c JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1]
                      WHERE c.contype = 'f' AND c.conrelid = to_regclass(t.tet_ds_tabela)
                        AND c.confrelid = to_regclass(t.tet_ds_pai) AND a.attname = t.tet_ds_coluna), ''),
           EXISTS (SELECT 1 FROM pg_trigger g WHERE g.tgrelid = to_regclass(t.tet_ds_tabela) AND NOT g.tgisinternal
                      AND g.tgname LIKE '%imutavel%')
      FROM public.tenancia_tabela t WHERE t.tet_fl_escopo = 'P' ORDER BY 1, 2)sql");
  std::vector<std::string> falhas;
  std::set<std::string> comListas;
  int varridas = 0;
  for (const auto& l : listas) {
    const auto dono = donos.find(l[0]);
    if (dono == donos.end()) continue;
    comListas.insert(dono->second);
    ++varridas;
    // c: the lines go with the record; a, r: the record stays while it has lines. A ledger whose rows
    // are never deleted keeps them as history.
    if (l[4] == "t") continue;
    if (l[3].empty() || l[3].find_first_not_of("car") != std::string::npos)
      falhas.push_back(dono->second + " (" + l[0] + "): its list " + l[1] + "." + l[2] +
                       (l[3].empty() ? " is tied to it by nothing" : " is tied with action " + l[3]));
  }
  std::cout << "Mapped records with lists: " << comListas.size() << ", their lists: " << varridas << "\n";
  EXPECT_TRUE(comListas.count("TMDFe"));
  std::string texto;
  for (const auto& f : falhas) texto += f + "\n";
  EXPECT_TRUE(falhas.empty()) << texto;
}
