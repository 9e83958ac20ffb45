/*
 * Runs TClasseBase objects against an in-memory mapping and checks the SQL text they produce and
 * the values they end up holding. The fixture installs the mapping, a recording gateway and a fake
 * session as globals. A test then scripts answers in the gateway's queues, calls the object and
 * compares what the gateway kept: reads, single values, key draws and sent requests. Keys drawn up
 * front and keys bound inside a batch come from one counter starting at 41, so the expected
 * numbers depend on the order of calls. Scripted rows carry their values in mapping order.
 */
#include "core/data/ClasseBase.h"

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Mapeamento.h"
#include "core/data/RegistroClasses.h"
#include "core/net/Servidor.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <filesystem>
#include <fstream>

using namespace qv::core;

namespace {

// ---- a small mapping: own, joined, double-joined, schema-qualified and sequence-less classes ----

struct C {
  const char* classe;
  const char* prop;
  const char* col;
  TFieldType tipo;
  const char* tabela;
  // Length of a text column; 0 where the row gives none. DESCRICAO's 10 is what the validation
  // test runs into with eleven characters.
  int size = 0;
  bool req = false;
  bool key = false;
  // The two ends of the first join: `fk` is the column on the class's own table, `lig` the one it
  // matches on `tabela`. NOMEREMETENTE gives "pessoa j1 ON j1.pes_cd_pessoa =
  // doc.doc_cd_remetente".
  const char* fk = "";
  const char* lig = "";
  // The second hop, used when the value lies one table further: `fkSec` is on the first joined
  // table and `colSec` on `tabSec`. CNAEDESCRICAO gives "auxiliares.cnae_tipo j2 ON j2.can_cd_cnae
  // = j1.cae_cd_cnaetipo", while `tabela` stays the first hop, cnae.
  const char* tabSec = "";
  const char* fkSec = "";
  const char* colSec = "";
  TTipoEspecial fmt = teNaoDefinido;
};

// Turns a table row into the mapping's own type. The description is derived as "Desc " plus the
// property name, which is the text the caption and validation tests look for.
TCampos Campo(const C& c) {
  TCampos t;
  t.SetNomeClasse(c.classe);
  t.SetNomeCampo(c.prop);
  t.SetDescricao(std::string("Desc ") + c.prop);
  t.SetNomeBancoDados(c.col);
  t.SetTipoCampo(c.tipo);
  t.SetTabela(c.tabela);
  t.SetSize(c.size);
  t.Setrequerido(c.req);
  t.Setkey(c.key);
  t.SetCampoForenkey(c.fk);
  t.SetCampoLigacao(c.lig);
  t.SetTabelaLigacaoSecundario(c.tabSec);
  t.SetForenkeyLigacaoSecundaria(c.fkSec);
  t.SetColunaLigacaoSecundario(c.colSec);
  t.SetFormatacaoEspecial(c.fmt);
  return t;
}

// The row order of the table below is part of the contract: it sets the column order of a SELECT
// made without a dataset, the order of an INSERT's columns and the position of each value in a
// scripted row. Inserting a TDoc row in the middle shifts indexes such as linha[2], DESCRICAO.
class MapeamentoTeste : public IMapeamento {
 public:
  MapeamentoTeste() {
    const std::vector<C> cs = {
        // own table, sequence, EXCLUIDO and BLOQUEADO
        {"TDoc", "CODIGO", "doc_cd_doc", ftInteger, "doc", 0, true, true},
        {"TDoc", "CODEMPRESA", "doc_cd_empresa", ftInteger, "doc", 0, true},
        {"TDoc", "DESCRICAO", "doc_ds_descricao", ftString, "doc", 10, true},
        {"TDoc", "CODREMETENTE", "doc_cd_remetente", ftInteger, "doc"},
        {"TDoc", "NOMEREMETENTE", "pes_ds_nome", ftString, "pessoa", 60, false, false, "doc_cd_remetente", "pes_cd_pessoa"},
        {"TDoc", "CODDESTINATARIO", "doc_cd_destinatario", ftInteger, "doc"},
        {"TDoc", "NOMEDESTINATARIO", "pes_ds_nome", ftString, "pessoa", 60, false, false, "doc_cd_destinatario", "pes_cd_pessoa"},
        {"TDoc", "EMAILDESTINATARIO", "pes_ds_email", ftString, "pessoa", 60, false, false, "doc_cd_destinatario", "pes_cd_pessoa"},
        {"TDoc", "VALOR", "doc_vl_valor", ftCurrency, "doc"},
        {"TDoc", "EMISSAO", "doc_dt_emissao", ftDate, "doc"},
        {"TDoc", "CPF", "doc_ds_cpf", ftString, "doc", 14, false, false, "", "", "", "", "", teCPF},
        {"TDoc", "EXCLUIDO", "doc_fl_excluido", ftString, "doc", 1},
        {"TDoc", "BLOQUEADO", "bloqueado", ftString, "doc", 1},
        // double join: servico -> cnae -> auxiliares.cnae_tipo
        {"TServ", "CODIGO", "tse_cd_tse", ftInteger, "servico", 0, true, true},
        {"TServ", "CODCNAE", "tse_cd_cnae", ftInteger, "servico"},
        {"TServ", "CNAETIPO", "cae_cd_cnaetipo", ftInteger, "cnae", 0, false, false, "tse_cd_cnae", "cae_cd_cnae"},
        {"TServ", "CNAEDESCRICAO", "can_ds_descricao", ftString, "cnae", 60, false, false, "tse_cd_cnae", "cae_cd_cnae",
         "auxiliares.cnae_tipo", "cae_cd_cnaetipo", "can_cd_cnae"},
        // schema-qualified, no sequence, text key
        {"TMun", "CODIGO", "mun_cd_municipio", ftString, "auxiliares.municipio", 7, true, true},
        {"TMun", "NOME", "mun_ds_municipio", ftString, "auxiliares.municipio", 60, true},
        {"TMun", "UF", "mun_ds_uf", ftString, "auxiliares.municipio", 2},
        // items of TDoc, no sequence, integer key
        {"TDocItem", "CODIGO", "dit_cd_item", ftInteger, "doc_item", 0, true, true},
        {"TDocItem", "CODDOC", "dit_cd_doc", ftInteger, "doc_item", 0, true},
        {"TDocItem", "PRODUTO", "dit_ds_produto", ftString, "doc_item", 20, true},
    };
    for (const auto& c : cs) campos.push_back(Campo(c));
  }
  // Scans the whole table and keeps its order. An unknown class gives an empty vector, which is
  // what ClasseMapeada tests for.
  std::vector<TCampos> GetCamposClasse(std::string_view nome) const override {
    std::vector<TCampos> r;
    for (const auto& c : campos)
      if (c.NomeClasse() == nome) r.push_back(c);
    return r;
  }
  // The 4 given for TDoc is the number the tests expect back from QtdeCamposPesquisa. TMun and
  // TDocItem fall through to an empty TProperty, so they stand for classes without a sequence.
  TProperty GetGeneratorClasse(std::string_view nome) const override {
    if (nome == "TDoc") return {4, "select nextval('doc_doc_cd_doc_seq')"};
    if (nome == "TServ") return {2, "select nextval('servico_tse_cd_tse_seq')"};
    return {};
  }
  bool ClasseMapeada(std::string_view nome) const override { return !GetCamposClasse(nome).empty(); }
  std::vector<TCampos> campos;
};

// ---- a gateway that records statements and answers reads from a script ----

class GatewayGravador : public IGatewaySQL {
 public:
  // One answer to one read: rows of values in column order. A default Resposta is a read that
  // found nothing.
  struct Resposta {
    std::vector<std::vector<Variant>> linhas;
  };
  // Inside a batch the statement waits in `lote`; outside, it goes out at once as a request of its
  // own, so `enviados` shows how many round trips a save would take.
  void Executa(const std::string& sql, std::string_view) override {
    if (emLote) lote.push_back(sql);
    else enviados.push_back({sql});
  }
  // Records the SQL and takes the next scripted answer. With the queue empty the read still
  // succeeds, with no rows, so a test that does not care about a read need not script it.
  void Consulta(const std::string& sql, DestinoSQL destino, std::string_view) override {
    consultas.push_back(sql);
    Resposta r;
    if (!respostas.empty()) {
      r = respostas.front();
      respostas.pop_front();
    }
    // A read lands either in a row receiver, told of start, rows and end, or in a dataset, which
    // is emptied first so rows of an earlier read do not remain.
    if (auto* d = destino.Destino()) {
      d->InicioResposta({});
      for (const auto& l : r.linhas) d->Linha(l);
      d->FimResposta();
    } else if (auto* ds = destino.Dados()) {
      ds->EmptyDataSet();
      for (const auto& l : r.linhas) {
        ds->Append();
        // Values are placed by position; those past the dataset's last field are dropped, and a
        // short row leaves the remaining fields as Append made them.
        for (std::size_t i = 0; i < l.size() && static_cast<int>(i) < ds->FieldCount(); ++i) ds->Fields(int(i)).SetValue(l[i]);
        ds->Post();
      }
    }
  }
  // Answers 1 when nothing is scripted. The lock tests script their own value, because there the
  // number decides whether the lock was obtained.
  Variant ValorImediato(const std::string& sql, std::string_view) override {
    imediatos.push_back(sql);
    Variant v = valoresImediatos.empty() ? Variant(1) : valoresImediatos.front();
    if (!valoresImediatos.empty()) valoresImediatos.pop_front();
    return v;
  }
  void AbreTransacaoWeb() override { emLote = true; }
  bool EmTransacao() const override { return emLote; }
  // Sends the batch as one entry of `enviados`, then hands out the keys. The recorded statements
  // keep their {table#handle} marks, since the numbers exist only after the text was stored;
  // objects learn their keys through the receivers.
  bool ComiteWeb(std::string_view) override {
    enviados.push_back(lote);
    lote.clear();
    emLote = false;
    // The server's key steps: each reserved key not drawn yet gets the next number, in order.
    for (auto& r : reservas)
      if (!r.valor) Entrega(r, proximaChave++);
    // Handles are positions in this list, so clearing it makes the next batch count from 1 again.
    reservas.clear();
    return true;
  }
  // Drops the reservations without delivering them and leaves `proximaChave` alone: a failed save
  // uses up no number.
  void RollbackWeb() override {
    lote.clear();
    emLote = false;
    reservas.clear();
    ++rollbacks;
  }
  // Keys as the server's key step hands them: a reserved key shows in the statement as
  // {table#handle} where the chain binds it.
  struct Reserva {
    std::string tabela;
    // More than one receiver may wait for a key: the new record itself, and the items whose link
    // column must hold the same number.
    std::vector<std::function<void(std::int64_t)>> recebe;
    // Empty until the number is drawn. Both the commit and an early read skip a reservation that
    // has one, which keeps a key from being drawn twice.
    std::optional<std::int64_t> valor;
  };
  static void Entrega(Reserva& r, std::int64_t v) {
    r.valor = v;
    for (const auto& f : r.recebe) f(v);
  }
  // Returns the position plus one, so 0 is free to mean that no batch is open and nothing was
  // reserved.
  std::uint64_t ReservaChave(const std::string& tabela, std::function<void(std::int64_t)> recebe) override {
    if (!emLote) return 0;
    reservas.push_back({tabela, {std::move(recebe)}, std::nullopt});
    return reservas.size();
  }
  // Adds another receiver to a reserved key. A handle of 0 wraps around in the subtraction and
  // `at` throws, as it does for one past the end.
  void RecebeTambem(std::uint64_t k, std::function<void(std::int64_t)> r) override {
    reservas.at(k - 1).recebe.push_back(std::move(r));
  }
  // Weaves text and keys together, so `partes` must hold one piece more than `chaves`. Pieces
  // "VALUES (", ", " and ")" with handles 1 and 1 of doc give "VALUES ({doc#1}, {doc#1})".
  void ExecutaComChaves(const std::vector<std::string>& partes, const std::vector<std::uint64_t>& chaves,
                        std::string_view c) override {
    std::string sql = partes.front();
    for (std::size_t i = 0; i < chaves.size(); ++i)
      sql += "{" + reservas.at(chaves[i] - 1).tabela + "#" + std::to_string(chaves[i]) + "}" + partes[i + 1];
    // Going through Executa keeps the batch rule: queued when a batch is open, sent alone
    // otherwise.
    Executa(sql, c);
  }
  // Asking for one key draws those of the whole batch, in the order they were reserved, so the
  // numbers come out the same as they would at the commit. An unknown handle gives nullopt and
  // draws nothing.
  std::optional<std::int64_t> ChaveReservada(std::uint64_t k, std::string_view) override {
    if (k == 0 || k > reservas.size()) return std::nullopt;
    // Counts the requests for a key ahead of the commit. Saves that only bind their keys are
    // expected to leave it at 0.
    ++tiradasAntes;
    for (auto& r : reservas)
      if (!r.valor) Entrega(r, proximaChave++);
    return reservas[k - 1].valor;
  }
  using IGatewaySQL::TiraChaves;
  // Draws numbers at once, apart from the batch, and notes the request as "table:count", for
  // example "doc:3". The using-declaration above keeps the base's other overloads visible, which
  // this override would otherwise hide.
  std::vector<std::int64_t> TiraChaves(const std::string& tabela, int n, std::string_view) override {
    tiradas.push_back(tabela + ":" + std::to_string(n));
    std::vector<std::int64_t> r;
    for (int i = 0; i < n; ++i) r.push_back(proximaChave++);
    return r;
  }
  std::vector<Reserva> reservas;
  std::vector<std::string> tiradas;
  // Shared by TiraChaves, ChaveReservada and ComiteWeb. The fixture is built anew for each test,
  // so a test's first key is 41.
  std::int64_t proximaChave = 41;
  int tiradasAntes = 0;
  bool EmTransacaoConsulta() const override { return false; }
  std::size_t TamanhoTransacaoWeb() const override { return lote.size(); }

  bool emLote = false;
  std::vector<std::string> lote;
  // A single statement outside a batch is an entry of one; a committed batch is one entry with its
  // statements in execution order.
  std::vector<std::vector<std::string>> enviados;  // one entry per request
  std::vector<std::string> consultas;
  std::vector<std::string> imediatos;
  std::deque<Resposta> respostas;
  std::deque<Variant> valoresImediatos;
  int rollbacks = 0;
};

// The session the objects read their company from. Its other identifiers are fixed.
class SessaoTeste : public ISessao {
 public:
  std::string SecaoID() const override { return {}; }
  void SetSecaoID(const std::string&) override {}
  const TServidor& Servidor() const override { return servidor; }
  std::int64_t IDEmpresa() const override { return empresa; }
  std::int64_t IDRede() const override { return 9; }
  std::int64_t IDUsuario() const override { return 1; }
  std::int64_t IDmaquina() const override { return 1; }
  bool Teste() const override { return true; }
  TServidor servidor = TServidor::create(true);
  // 0 stands for nobody logged in to a company. Tests set 3 to get the company filter on searches
  // and the company column filled on inserts.
  std::int64_t empresa = 0;
};

// A real subclass, registered by the fixture, so a test can tell by dynamic_cast that a list made
// objects of the actual class and not plain TClasseBase ones.
class TDocItem : public TClasseBase {
 public:
  TDocItem() : TClasseBase("TDocItem") {}
};

// Counts its after-save hooks, which shows whether the record's own row was written, and can be
// told to fail after its row was read.
class TDoc : public TClasseBase {
 public:
  TDoc() : TClasseBase("TDoc") {}
  void DepoisDeInserir() override {
    TClasseBase::DepoisDeInserir();
    ++depoisDeInserir;
  }
  void DepoisDeAtualizar() override {
    TClasseBase::DepoisDeAtualizar();
    ++depoisDeAtualizar;
  }
  void DepoisDoRead() override {
    TClasseBase::DepoisDoRead();
    // Thrown after the base's hook has run, when the row is already in the object, so it checks
    // that Read lets the error through instead of answering true.
    if (falhaNasListas) throw std::runtime_error("falha ao carregar sub-registros");
  }
  // Its lists' read fails (the server busy, the connection lost).
  bool falhaNasListas = false;
  int depoisDeInserir = 0;
  int depoisDeAtualizar = 0;
};

class ClasseBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMapeamento(std::make_shared<MapeamentoTeste>());
    SetGatewaySQL(&gw);
    SetSessao(&sessao);
    // The process id keeps test processes running at the same time out of each other's Conf and
    // Log folders.
    raiz = std::filesystem::temp_directory_path() / ("qv_classebase_" + std::to_string(::getpid()));
    qv::os::InstallRoot::SetCaminho(raiz);
    // Registering builds a sample TDocItem straight away, so the mapping is set before it. The
    // registry outlives the fixture, and registering the name again in the next test just replaces
    // the entry.
    TRegistroClasses::Registra<TDocItem>("TDocItem");
  }
  void TearDown() override {
    // The globals point at members of the fixture, which is destroyed right after this; they are
    // cleared so nothing reaches a dead gateway or session.
    SetGatewaySQL(nullptr);
    SetSessao(nullptr);
    qv::os::InstallRoot::SetCaminho({});
    // Removing a folder that was never created is not an error here, so tests that write no file
    // need no special case.
    std::filesystem::remove_all(raiz);
  }
  GatewayGravador gw;
  SessaoTeste sessao;
  std::filesystem::path raiz;
};

// ---------------------------------------------------------------- SELECT composition

TEST_F(ClasseBaseTest, SelectOfOwnAndJoinedFieldsGivesOneAliasPerJoinPath) {
  // pessoa is joined twice because two columns of doc lead to it. The alias belongs to the path
  // and not to the field: the recipient's name and e-mail both come from j2.
  TDoc d;
  EXPECT_EQ(d.QtdeCamposPesquisa(), 4);
  // A LIKE filter wraps the value in % and turns a null column into '' before comparing, while the
  // BETWEEN below uses the column bare. The class prefix in "TDoc.VALOR" is accepted.
  d.SetFiltro("NOMEDESTINATARIO", tcLike, "Ana");
  d.SetFiltro("TDoc.VALOR", tcBetween, Currency::FromInt(1), Currency::FromInt(10));
  EXPECT_EQ(d.MontaSelect(),
            "SELECT doc.doc_cd_doc, doc.doc_cd_empresa, doc.doc_ds_descricao, doc.doc_cd_remetente, j1.pes_ds_nome, "
            "doc.doc_cd_destinatario, j2.pes_ds_nome, j2.pes_ds_email, doc.doc_vl_valor, doc.doc_dt_emissao, "
            "doc.doc_ds_cpf, doc.doc_fl_excluido, doc.bloqueado FROM doc "
            "LEFT OUTER JOIN pessoa j1 ON j1.pes_cd_pessoa = doc.doc_cd_remetente "
            "LEFT OUTER JOIN pessoa j2 ON j2.pes_cd_pessoa = doc.doc_cd_destinatario "
            "WHERE COALESCE(j2.pes_ds_nome,'') LIKE '%Ana%' AND doc.doc_vl_valor BETWEEN 1 AND 10 order by 1");
}

// The first class needs two joins to reach its filter column. The second has none, and its columns
// are qualified by schema and table together.
TEST_F(ClasseBaseTest, SelectThroughTwoHopsAndSchemaQualifiedTable) {
  TClasseBase s("TServ");
  s.SetFiltro("CNAEDESCRICAO", tcIgual, "Comércio");
  EXPECT_EQ(s.MontaSelect(),
            "SELECT servico.tse_cd_tse, servico.tse_cd_cnae, j1.cae_cd_cnaetipo, j2.can_ds_descricao FROM servico "
            "LEFT OUTER JOIN cnae j1 ON j1.cae_cd_cnae = servico.tse_cd_cnae "
            "LEFT OUTER JOIN auxiliares.cnae_tipo j2 ON j2.can_cd_cnae = j1.cae_cd_cnaetipo "
            "WHERE j2.can_ds_descricao = 'Comércio' order by 1");

  TClasseBase m("TMun");
  // The value of an IN filter is the finished list in its own parentheses and goes into the SQL as
  // it was typed, inner spaces included.
  m.SetFiltro("UF", tcIn, "( 'MG' , 'SP' )");
  EXPECT_EQ(m.MontaSelect(),
            "SELECT auxiliares.municipio.mun_cd_municipio, auxiliares.municipio.mun_ds_municipio, "
            "auxiliares.municipio.mun_ds_uf FROM auxiliares.municipio "
            "WHERE auxiliares.municipio.mun_ds_uf IN ( 'MG' , 'SP' ) order by 1");
}

// The dataset decides which columns are read and where. "codigo" is matched whatever its case, and
// the unmapped SEMMAPA becomes NULL, so that each value still falls on its own field.
TEST_F(ClasseBaseTest, SelectFollowsTheDatasetFieldOrder) {
  TDoc d;
  qv::data::DataSet ds;
  ds.AddFieldDef("DESCRICAO", ftString, 10);
  ds.AddFieldDef("codigo", ftInteger);
  ds.AddFieldDef("SEMMAPA", ftString, 5);
  ds.AddFieldDef("NOMEREMETENTE", ftString, 60);
  ds.CreateDataSet();
  // A joined table no column or filter reads is left out.
  EXPECT_EQ(d.MontaSelect(&ds),
            "SELECT doc.doc_ds_descricao, doc.doc_cd_doc, NULL, j1.pes_ds_nome FROM doc "
            "LEFT OUTER JOIN pessoa j1 ON j1.pes_cd_pessoa = doc.doc_cd_remetente order by 1");
}

TEST_F(ClasseBaseTest, ADatasetOfOwnFieldsJoinsOnlyWhatItsFiltersAndHopsRead) {
  qv::data::DataSet proprios;
  proprios.AddFieldDef("DESCRICAO", ftString, 10);
  proprios.CreateDataSet();
  TDoc d;
  EXPECT_EQ(d.MontaSelect(&proprios), "SELECT doc.doc_ds_descricao FROM doc order by 1");
  // The filter alone brings the join in. It is still called j2 although j1 is absent: aliases are
  // numbered over the mapping's paths, not over the joins actually written.
  d.SetFiltro("NOMEDESTINATARIO", tcLike, "Ana");
  EXPECT_EQ(d.MontaSelect(&proprios),
            "SELECT doc.doc_ds_descricao FROM doc LEFT OUTER JOIN pessoa j2 ON j2.pes_cd_pessoa = doc.doc_cd_destinatario "
            "WHERE COALESCE(j2.pes_ds_nome,'') LIKE '%Ana%' order by 1");
  // The second hop's column needs the first hop too.
  qv::data::DataSet segundo;
  segundo.AddFieldDef("CNAEDESCRICAO", ftString, 60);
  segundo.CreateDataSet();
  TClasseBase s("TServ");
  EXPECT_EQ(s.MontaSelect(&segundo),
            "SELECT j2.can_ds_descricao FROM servico LEFT OUTER JOIN cnae j1 ON j1.cae_cd_cnae = servico.tse_cd_cnae "
            "LEFT OUTER JOIN auxiliares.cnae_tipo j2 ON j2.can_cd_cnae = j1.cae_cd_cnaetipo order by 1");
}

TEST_F(ClasseBaseTest, FiltersOnUnknownPropertiesAreRefusedAndFixedOnesSurvive) {
  TDoc d;
  EXPECT_THROW(d.SetFiltro("NAOEXISTE", tcIgual, 1), AppError);
  // Text after the closing parenthesis of the list is refused when the filter is set, before any
  // SQL exists.
  EXPECT_THROW(d.SetFiltro("CODIGO", tcIn, "(1) OR 1=1"), LiteralError);
  d.SetFiltro("CODIGO", tcIgual, 1);
  // `fixo` is what lets this filter outlive LimpaFiltro; the CODIGO filter set just before it goes
  // away. Asking for an index past the last filter gives nullptr.
  d.SetFiltro({.prop = "DESCRICAO", .tipo = tcIgual, .valor = "x", .fixo = true});
  d.LimpaFiltro();
  ASSERT_EQ(d.FiltrosCount(), 1);
  EXPECT_EQ(d.GetPesquisa(0)->propriedade(), "DESCRICAO");
  EXPECT_EQ(d.GetPesquisa(1), nullptr);
}

TEST_F(ClasseBaseTest, CompanyNetworkAndDeletedFiltersWhenACompanyIsLoggedIn) {
  TDoc d;
  d.AntesDePesquisar();
  EXPECT_EQ(d.FiltrosCount(), 0);  // no company logged in
  sessao.empresa = 3;
  // Called twice on purpose: preparing the same object for a second search must not repeat the
  // conditions.
  d.AntesDePesquisar();
  d.AntesDePesquisar();
  EXPECT_EQ(d.MontaCondicao(), "doc.doc_cd_empresa = 3 AND doc.doc_fl_excluido <> 'S'");
  // Clearing drops the company condition but not the one on deleted records, so a cleared search
  // still leaves those out.
  d.LimpaFiltro();
  EXPECT_EQ(d.MontaCondicao(), "doc.doc_fl_excluido <> 'S'");
}

// ---------------------------------------------------------------- field access

TEST_F(ClasseBaseTest, FieldAccessNullDefaultsAndUnknownNames) {
  TDoc d;
  EXPECT_EQ(d.CamposCount(), 13);
  // An unset field reads according to its type: 0 for an integer, empty text for a string, Null
  // for a date. A name the class lacks gives an empty Variant, and GetCampoOuErro throws for it
  // instead.
  EXPECT_EQ(d.GetCampo("CODIGO"), Variant(0));
  EXPECT_EQ(d.GetCampo("DESCRICAO").AsString(), "");
  EXPECT_TRUE(d.GetCampo("EMISSAO").IsNull());
  EXPECT_TRUE(d.GetCampo("codigo").IsEmpty());  // names are case-sensitive
  EXPECT_THROW(d.GetCampoOuErro("NADA"), AppError);
  d.SetCampo("NADA", 1);  // ignored
  // The 0 of an unset integer counts as a value, unlike the empty text on the next line.
  EXPECT_FALSE(d.CampoNuloOuVazio("CODIGO"));
  EXPECT_TRUE(d.CampoNuloOuVazio("DESCRICAO"));
  d.SetCampo("DESCRICAO", "abc");
  EXPECT_EQ(d.ToString().find("DESCRICAO=abc\n") != std::string::npos, true);
}

// ---------------------------------------------------------------- reads

TEST_F(ClasseBaseTest, ReadWithZeroOneAndTwoRows) {
  TDoc d;
  // No row is an answer, not an error: Read returns false, yet the fields count as loaded and show
  // their defaults.
  gw.respostas.push_back({});
  EXPECT_FALSE(d.Read("5"));
  EXPECT_TRUE(d.CamposCarregados());
  EXPECT_EQ(d.GetCampo("CODIGO"), Variant(0));
  EXPECT_EQ(gw.consultas.back().substr(gw.consultas.back().find(" WHERE ")), " WHERE doc.doc_cd_doc = 5 order by 1");

  // Thirteen values, one for each TDoc mapping row. The failing read below uses this answer up,
  // which is why the same row is scripted again before the read that succeeds.
  gw.respostas.push_back({{{Variant(5), Variant(3), Variant("abc"), Variant::Null(), Variant::Null(), Variant::Null(),
                            Variant::Null(), Variant::Null(), Variant("12.3400"), Variant("2026-12-17"), Variant::Null(),
                            Variant("N"), Variant("N")}}});
  // What the record reads after its row failing fails the read: no record found with its lists empty.
  d.falhaNasListas = true;
  EXPECT_THROW(d.Read("5"), std::runtime_error);
  d.falhaNasListas = false;
  gw.respostas.push_back({{{Variant(5), Variant(3), Variant("abc"), Variant::Null(), Variant::Null(), Variant::Null(),
                            Variant::Null(), Variant::Null(), Variant("12.3400"), Variant("2026-12-17"), Variant::Null(),
                            Variant("N"), Variant("N")}}});
  EXPECT_TRUE(d.Read("5"));
  EXPECT_EQ(d.GetCampo("DESCRICAO").AsString(), "abc");
  EXPECT_EQ(d.GetCampoOld("DESCRICAO").AsString(), "abc");
  ASSERT_NE(d.GetCampo("VALOR").Get<Currency>(), nullptr);
  // Currency keeps four decimals in an integer: "12.3400" is 12.34 × 10000 = 123400.
  EXPECT_EQ(d.GetCampo("VALOR").Get<Currency>()->Raw(), 123400);
  EXPECT_EQ(*d.GetCampo("EMISSAO").Get<Date>(), Date(2026, 12, 17));

  std::vector<Variant> linha(13, Variant::Null());
  linha[0] = 5;
  // Both rows answer a read by key, where a second one means the key is not unique, so it raises
  // instead of picking one.
  gw.respostas.push_back({{linha, linha}});
  try {
    d.Read("5");
    FAIL() << "two rows for one key must raise";
  } catch (const AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Leitura de Registro retornou mais de um registro chave!");
    EXPECT_EQ(e.Detalhe(), "Linhas múltiplas!");
  }

  // A read by filters takes the first row.
  d.SetFiltro("DESCRICAO", tcIgual, "abc");
  linha[2] = "primeiro";
  // Copied after CODIGO and the first text are set, so the two rows differ only in DESCRICAO and
  // the result shows which was taken.
  auto segunda = linha;
  segunda[2] = "segundo";
  gw.respostas.push_back({{linha, segunda}});
  EXPECT_TRUE(d.Read());
  EXPECT_EQ(d.GetCampo("DESCRICAO").AsString(), "primeiro");
}

TEST_F(ClasseBaseTest, ListsCreateObjectsOfTheRegisteredClass) {
  // A plain TClasseBase carries only the class name; the objects of the list still come out as
  // TDocItem. The values of each row are CODIGO, CODDOC and PRODUTO.
  TClasseBase consulta("TDocItem");
  consulta.SetFiltro("CODDOC", tcIgual, 7);
  gw.respostas.push_back({{{1, 7, "a"}, {2, 7, "b"}}});
  TListaObjetos lista = consulta.BDToList();
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_NE(dynamic_cast<TDocItem*>(lista[0].get()), nullptr);
  EXPECT_TRUE(lista[1]->CamposCarregados());
  EXPECT_EQ(lista[1]->GetCampoOld("PRODUTO").AsString(), "b");
  EXPECT_EQ(consulta.FiltrosCount(), 0);  // non-fixed filters cleared after the select
}

TEST_F(ClasseBaseTest, DatasetConversionsAndCaptions) {
  TDoc d;
  qv::data::DataSet ds;
  // With false the dataset gets the search fields, here 4 + 2 = 6; with true, further down, the
  // full set, including CPF with the mask its special format brings.
  d.CriaCamposCDS(ds, false);
  EXPECT_EQ(ds.FieldCount(), 6);  // QtdeCamposPesquisa + 2
  EXPECT_EQ(ds.FieldByName("DESCRICAO").DisplayLabel, "Desc DESCRICAO");
  EXPECT_EQ(ds.FieldByName("DESCRICAO").Tag, 99);

  qv::data::DataSet todos;
  d.CriaCamposCDS(todos, true);
  EXPECT_EQ(todos.FieldByName("CPF").EditMask, "999\\.999\\.999\\-99;1");
  d.SetCampo("CODIGO", 8);
  d.SetCampo("DESCRICAO", "linha");
  d.ObjectToClientDataSet(todos);
  ASSERT_EQ(todos.RecordCount(), 1);

  TDoc outro;
  outro.ClientDatasetToObjeto(todos, true);
  EXPECT_EQ(outro.GetCampo("DESCRICAO").AsString(), "linha");
  // Loading with true also fills the old values, so the object starts out as unchanged.
  EXPECT_EQ(outro.GetCampoOld("CODIGO"), Variant(8));

  auto copia = std::make_unique<qv::data::DataSet>();
  copia->CopyFrom(todos);
  TListaObjetos lista = d.ClientDataSetToList(std::move(copia));
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0]->GetCampo("CODIGO"), Variant(8));
}

// ---------------------------------------------------------------- writes

TEST_F(ClasseBaseTest, InsertWithItemsIsOneBatchBindingTheKeysTheServerDraws) {
  // CODEMPRESA is not set on the object: the 3 in the INSERT comes from the session.
  sessao.empresa = 3;
  TDoc d;
  d.SetCampo("DESCRICAO", "O'Brien");
  // Raw 15000 is 15000 / 10000 = 1.5, written with a point and no trailing zeros. The date below
  // goes out as day.month.year, '5.3.2024'.
  d.SetCampo("VALOR", Currency::FromRaw(15000));
  d.SetCampo("EMISSAO", Date(2024, 3, 5));
  d.SetCampo("NOMEREMETENTE", "não gravado");
  std::vector<std::shared_ptr<TDocItem>> itens;
  for (const char* p : {"x", "y"}) {
    auto item = std::make_shared<TDocItem>();
    item->SetCampo("PRODUTO", p);
    d.AddItem(item);
    itens.push_back(item);
  }
  // With items and no link names the save is rolled back whole, and the object must not keep a key
  // from it.
  EXPECT_THROW(d.Insere(), AppError);  // items without link names
  EXPECT_EQ(gw.rollbacks, 1);
  EXPECT_TRUE(d.GetCampo("CODIGO").IsEmptyOrNull() || d.GetCampo("CODIGO").AsString() == "0");

  // The first name is the property of the document that holds the key, the second the item's
  // property that receives it.
  d.Insere("CODIGO", "CODDOC");
  // No key asked apart: the document's and its items' are drawn in the save's own request and bound.
  EXPECT_TRUE(gw.imediatos.empty());
  EXPECT_TRUE(gw.tiradas.empty());
  EXPECT_EQ(gw.tiradasAntes, 0);
  ASSERT_EQ(gw.enviados.size(), 1u);
  const auto& lote = gw.enviados[0];
  // The document's INSERT must come first: the items' statements name its key.
  ASSERT_EQ(lote.size(), 3u);
  EXPECT_EQ(lote[0],
            "INSERT INTO doc (doc_cd_doc, doc_cd_empresa, doc_ds_descricao, doc_vl_valor, doc_dt_emissao) "
            "VALUES ({doc#1}, 3, 'O''Brien', 1.5, '5.3.2024')");
  // A key without a sequence is the key step's too (the server numbers it); the item binds its
  // document's key.
  EXPECT_EQ(lote[1], "INSERT INTO doc_item (dit_cd_item, dit_cd_doc, dit_ds_produto) VALUES ({doc_item#2}, {doc#1}, 'x')");
  EXPECT_EQ(lote[2], "INSERT INTO doc_item (dit_cd_item, dit_cd_doc, dit_ds_produto) VALUES ({doc_item#3}, {doc#1}, 'y')");
  EXPECT_EQ(d.depoisDeInserir, 1);
  // Handed back once committed: the failed first try's reservation is gone, so 41 is the first key.
  EXPECT_EQ(d.GetCampo("CODIGO").AsString(), "41");
  EXPECT_EQ(itens[0]->GetCampo("CODIGO").AsString(), "42");
  EXPECT_EQ(itens[1]->GetCampo("CODIGO").AsString(), "43");
  EXPECT_EQ(itens[0]->GetCampo("CODDOC").AsString(), "41");
  EXPECT_EQ(itens[1]->GetCampo("CODDOC").AsString(), "41");
}

// A link row written beside a new record names its key bound, as the record's INSERT does; once the
// key is known it is written as the number.
TEST_F(ClasseBaseTest, AStatementNamingANewRecordsKeyBindsIt) {
  sessao.empresa = 3;
  // The test opens the batch itself, so Insere joins it and sends nothing on its own; both
  // statements leave with the commit below.
  gw.AbreTransacaoWeb();
  TDoc d;
  d.SetCampo("DESCRICAO", "ligada");
  d.Insere();
  // Three pieces leave two gaps, and the object's key goes into both.
  d.ExecutaComChave({"INSERT INTO ligacao (documento, outra) VALUES (", ", ", ")"});
  gw.ComiteWeb("TDoc");
  ASSERT_EQ(gw.enviados.size(), 1u);
  ASSERT_EQ(gw.enviados[0].size(), 2u);
  EXPECT_EQ(gw.enviados[0][1], "INSERT INTO ligacao (documento, outra) VALUES ({doc#1}, {doc#1})");
  EXPECT_EQ(gw.tiradasAntes, 0);
  // The commit has delivered 41, so there is nothing left to bind. No batch is open either, and
  // the statement is a request of its own.
  d.ExecutaComChave({"DELETE FROM ligacao WHERE documento = ", ""});
  EXPECT_EQ(gw.enviados.back(), std::vector<std::string>{"DELETE FROM ligacao WHERE documento = 41"});
}

// A save's own code that reads the new key before the batch is sent gets it: the batch's keys are
// drawn then, once, and the statements take them.
TEST_F(ClasseBaseTest, AKeyReadBeforeTheCommitIsDrawnThen) {
  sessao.empresa = 3;
  gw.AbreTransacaoWeb();
  TDoc d;
  d.SetCampo("DESCRICAO", "lida");
  auto item = std::make_shared<TDocItem>();
  item->SetCampo("PRODUTO", "x");
  d.AddItem(item);
  d.Insere("CODIGO", "CODDOC");
  EXPECT_EQ(gw.tiradasAntes, 0);
  // This first read draws the keys of the batch: 41 for the document, 42 for the item. The reads
  // after it find the numbers delivered, hence a single early draw.
  EXPECT_EQ(d.GetCampo("CODIGO").AsString(), "41");
  EXPECT_EQ(item->GetCampo("CODDOC").AsString(), "41");
  EXPECT_EQ(item->GetCampo("CODIGO").AsString(), "42");
  EXPECT_EQ(gw.tiradasAntes, 1);
  gw.ComiteWeb("TDoc");
  EXPECT_EQ(d.GetCampo("CODIGO").AsString(), "41");
  EXPECT_EQ(gw.proximaChave, 43);  // nothing drawn twice

  // An object gone before the commit takes nothing.
  gw.AbreTransacaoWeb();
  {
    // Its reserved key is still drawn at the commit, moving the counter from 43 to 44, because the
    // queued INSERT needs it. The object is gone by then, so its receiver must not write into it.
    TDoc curto;
    curto.SetCampo("DESCRICAO", "curto");
    curto.Insere();
  }
  gw.ComiteWeb("TDoc");
  EXPECT_EQ(gw.proximaChave, 44);
}

TEST_F(ClasseBaseTest, InsertRefusesMissingRequiredFields) {
  TDoc d;
  // The check digits are wrong for this number, so the CPF is filled in but invalid, a different
  // complaint from a missing field.
  d.SetCampo("CPF", "111.111.111-12");
  try {
    d.Insere();
    FAIL();
  } catch (const AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Obrigatório(s) preenchimento do(s) Campo(s):");
    // The invalid field comes first, then the two missing ones, separated by a carriage return.
    // CODEMPRESA is missing because no company is logged in. CODIGO is required too but not
    // listed, as the insert obtains it.
    EXPECT_EQ(e.Detalhe(), "Desc CPF- Conteúdo Inválido!\rDesc CODEMPRESA\rDesc DESCRICAO");
  }
  EXPECT_EQ(d.Ferro().size(), 3u);
  EXPECT_TRUE(gw.enviados.empty());
}

// A text longer than its own column is refused; one read beside the record from another table is
// never written, so its length refuses nothing.
TEST_F(ClasseBaseTest, OnlyOwnColumnsAreHeldToTheirLength) {
  TDoc d;
  d.SetCampo("CODEMPRESA", 3);
  // One character over the 60 mapped for the joined column. DESCRICAO below has exactly its 10,
  // the longest text that passes.
  d.SetCampo("NOMEREMETENTE", std::string(61, 'N'));
  d.SetCampo("DESCRICAO", "0123456789");
  EXPECT_TRUE(d.Valida()) << (d.Ferro().empty() ? "" : d.Ferro().front());
  d.SetCampo("DESCRICAO", "0123456789A");
  EXPECT_FALSE(d.Valida());
  ASSERT_EQ(d.Ferro().size(), 1u);
  EXPECT_EQ(d.Ferro().front(), "Desc DESCRICAO- Conteúdo Inválido!");
}

TEST_F(ClasseBaseTest, TextKeyIsDrawnByTheServerAndWrittenZeroPadded) {
  TClasseBase m("TMun");
  m.SetCampo("NOME", "Belo Horizonte");
  m.Insere();
  // A text key is drawn ahead, not bound in the batch: the number has to be known to be padded to
  // the column's 7 characters, 41 becoming '0000041'.
  EXPECT_EQ(gw.tiradas, std::vector<std::string>{"auxiliares.municipio:1"});
  ASSERT_EQ(gw.enviados.size(), 1u);
  EXPECT_EQ(gw.enviados[0], std::vector<std::string>{
                                "INSERT INTO auxiliares.municipio (mun_cd_municipio, mun_ds_municipio) VALUES "
                                "('0000041', 'Belo Horizonte')"});
}

TEST_F(ClasseBaseTest, UpdateWritesChangedFieldsAndNeverLosesItemStatements) {
  TDoc d;
  EXPECT_THROW(d.Atualiza(), AppError);  // not loaded
  std::vector<Variant> linha = {5, 3, "abc", Variant::Null(), "Rem", Variant::Null(), Variant::Null(),
                                Variant::Null(), "1.5", Variant::Null(), Variant::Null(), "N", "N"};
  gw.respostas.push_back({{linha}});
  ASSERT_TRUE(d.Read("5"));

  // Header unchanged, items changed: the item statements are still sent.
  auto velho = std::make_shared<TDocItem>();
  // Loaded with true, the row is the item as the database holds it. Items are matched by key
  // against the new list: 10 is in both and is compared, 11 is only here and is deleted.
  velho->CarregaLinha({10, 5, "a"}, true);
  auto removido = std::make_shared<TDocItem>();
  removido->CarregaLinha({11, 5, "b"}, true);
  d.AddItemOld(velho);
  d.AddItemOld(removido);
  auto alterado = std::make_shared<TDocItem>();
  alterado->CarregaLinha({10, 5, "a"}, false);
  alterado->SetCampo("PRODUTO", "a2");
  auto novo = std::make_shared<TDocItem>();
  // No key is set, which marks the item as new: it becomes an INSERT with a bound key, while its
  // document's key, already known, is written as 5.
  novo->SetCampo("PRODUTO", "c");
  d.AddItem(alterado);
  d.AddItem(novo);
  d.Atualiza("CODIGO", "CODDOC");
  ASSERT_EQ(gw.enviados.size(), 1u);
  EXPECT_EQ(gw.enviados[0],
            (std::vector<std::string>{
                "UPDATE doc_item SET dit_ds_produto = 'a2' WHERE dit_cd_item = 10",
                "INSERT INTO doc_item (dit_cd_item, dit_cd_doc, dit_ds_produto) VALUES ({doc_item#1}, 5, 'c')",
                "DELETE FROM doc_item WHERE dit_cd_item = 11"}));
  // The hook belongs to the record's own UPDATE, and no column of doc changed.
  EXPECT_EQ(d.depoisDeAtualizar, 0);

  // Header changed: only the changed fields, Null written as null.
  d.LimpaItens();
  // Both lists are emptied together: old items left without a counterpart would be taken as
  // removed and deleted again.
  d.LimpaItensOld();
  d.SetCampo("DESCRICAO", "O'Neil");
  d.SetCampo("VALOR", Variant::Null());
  d.SetCampo("NOMEREMETENTE", "joined, never written");
  d.Atualiza();
  ASSERT_EQ(gw.enviados.size(), 2u);
  EXPECT_EQ(gw.enviados[1], (std::vector<std::string>{
                                "UPDATE doc SET doc_ds_descricao = 'O''Neil', doc_vl_valor = null WHERE doc_cd_doc = 5"}));
  EXPECT_EQ(d.depoisDeAtualizar, 1);

  // Nothing changed: nothing sent.
  TDoc igual;
  gw.respostas.push_back({{linha}});
  igual.Read("5");
  igual.Atualiza();
  EXPECT_EQ(gw.enviados.size(), 2u);
}

TEST_F(ClasseBaseTest, SoftDeleteVersusDelete) {
  TDoc d;
  d.SetCampo("CODIGO", 5);
  // False means the row is still there: a class with an EXCLUIDO field is only marked. TDocItem
  // has no such field, so its row is deleted and the answer is true.
  EXPECT_FALSE(d.Apagar());
  EXPECT_EQ(gw.enviados.back(), std::vector<std::string>{"UPDATE doc SET doc_fl_excluido = 'S' WHERE doc_cd_doc = 5"});

  TClasseBase item("TDocItem");
  EXPECT_THROW(item.Apagar(), AppError);  // no key
  item.SetCampo("CODIGO", 11);
  EXPECT_TRUE(item.Apagar());
  EXPECT_EQ(gw.enviados.back(), std::vector<std::string>{"DELETE FROM doc_item WHERE dit_cd_item = 11"});
}

TEST_F(ClasseBaseTest, LockIsOneConditionalUpdateAndRefusedWhenHeld) {
  TDoc d;
  d.SetCampo("CODIGO", 5);
  // The lock's own time stamp in microseconds, as the statement returns it when the UPDATE hit the
  // row. It identifies this lock and is needed again for the release.
  gw.valoresImediatos.push_back(Variant(std::int64_t{1766030000123456}));
  d.SetBloqueado(true);
  EXPECT_TRUE(d.Bloqueado());
  EXPECT_EQ(gw.imediatos.back(),
            "WITH bloqueio AS (UPDATE doc SET bloqueado = 'S', ts_bloqueio = CURRENT_TIMESTAMP  WHERE doc_cd_doc = 5 "
            "AND (bloqueado IS DISTINCT FROM 'S' OR ts_bloqueio IS NULL OR ts_bloqueio < CURRENT_TIMESTAMP - "
            "interval '8 hours') RETURNING ts_bloqueio) SELECT coalesce(max((extract(epoch from ts_bloqueio) * "
            "1000000)::bigint), 0) FROM bloqueio");
  {
    // A lock taken is also written to the log under the installation root, with the class, the key
    // and the stamp.
    const std::string texto = qv::text::LeArquivo(raiz / "Log" / "classes.log").value_or("");
    EXPECT_NE(texto.find("[TDOC]"), std::string::npos);
    EXPECT_NE(texto.find("CODIGO=5"), std::string::npos);
    EXPECT_NE(texto.find("TS_BLOQUEIO=1766030000123456"), std::string::npos);
  }

  TDoc outro;
  outro.SetCampo("CODIGO", 5);
  // When another holder's lock is recent, the UPDATE touches no row and the coalesce turns the
  // empty maximum into 0, which is read as a refusal.
  gw.valoresImediatos.push_back(Variant(0));
  try {
    outro.SetBloqueado(true);
    FAIL();
  } catch (const AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Operação não permitida");
  }
  EXPECT_FALSE(outro.Bloqueado());

  // The release frees only the lock this object took.
  d.SetBloqueado(false);
  // Comparing the stamp matters once a lock is older than the limit and another station has taken
  // it over: the stamps then differ and this release changes no row.
  EXPECT_EQ(gw.enviados.back(),
            std::vector<std::string>{"UPDATE doc SET bloqueado = 'N', ts_bloqueio = null  WHERE doc_cd_doc = 5 AND "
                                     "bloqueado = 'S' AND (extract(epoch from ts_bloqueio) * 1000000)::bigint = "
                                     "1766030000123456"});
}

TEST_F(ClasseBaseTest, LockAgeComesFromTheWorkstationSetting) {
  std::filesystem::create_directories(raiz / "Conf");
  // A positive number is used as given; 0 and text that is not a number fall back to 8 hours.
  for (const auto& [valor, horas] : std::vector<std::pair<const char*, const char*>>{
           {"2", "'2 hours'"}, {"0", "'8 hours'"}, {"x", "'8 hours'"}}) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the lock reads it.
    std::ofstream(raiz / "Conf" / "Sistema.ini") << "[Sistema]\nHORASBLOQUEIO=" << valor << "\n";
    TDoc d;
    d.SetCampo("CODIGO", 5);
    // Any value other than 0 grants the lock; only the interval in the SQL matters here.
    gw.valoresImediatos.push_back(Variant(std::int64_t{7}));
    d.SetBloqueado(true);
    EXPECT_NE(gw.imediatos.back().find("interval " + std::string(horas)), std::string::npos) << valor;
  }
}

TEST_F(ClasseBaseTest, KeyRangeIsTheServersKeyStepOfTheTable) {
  TDoc d;
  EXPECT_EQ(d.PegaFaixaGenerator(3), (std::vector<std::int64_t>{41, 42, 43}));
  // A single new key goes through the same step as a range, with a count of 1, and continues after
  // it. A range of 0 gives an empty list.
  EXPECT_EQ(d.ChaveNova(), 44);
  EXPECT_EQ(gw.tiradas, (std::vector<std::string>{"doc:3", "doc:1"}));
  EXPECT_TRUE(gw.imediatos.empty());
  EXPECT_EQ(d.PegaFaixaGenerator(0), std::vector<std::int64_t>{});
}

TEST_F(ClasseBaseTest, ClassLevelSqlIsRewrittenToTablesAndColumns) {
  TDoc d;
  // Names followed by a space or a comma are replaced by table and column; the one that ends the
  // text stays as it was written.
  EXPECT_EQ(d.ConverteClasseToSQL("SELECT TDoc.DESCRICAO, TDoc.CODIGO FROM TDoc WHERE TDoc.VALOR > 0 TDoc.CODIGO"),
            "SELECT doc.doc_ds_descricao, doc.doc_cd_doc FROM doc WHERE doc.doc_vl_valor > 0 TDoc.CODIGO");
  // Text that names an unmapped class comes back unchanged rather than raising an error.
  EXPECT_EQ(d.ConverteClasseToSQL("SELECT TNada.X FROM TNada "), "SELECT TNada.X FROM TNada ");
}

}  // namespace
