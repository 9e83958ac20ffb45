// The person search and the fee-change list of the query catalogue over the server's view and
// function: every column in its order, and the filters the person window composes.
#include "reports/Consulta.h"

#include "core/data/PaginaPesquisa.h"
#include "platform/text/Texto.h"

#include "registers/Pessoa.h"
#include "registers/tests/RegistersTeste.h"

#include <algorithm>

namespace qv::registers {
namespace {

using namespace qv::core;
using qv::data::DataSet;
using qv::reports::TConsulta;

class ConsultaCadastrosTest : public teste::RegistersDbTest {
 protected:
  std::int64_t Pessoa(const std::string& nome, std::shared_ptr<TClasseBase> identidade, const char* telefone,
                      const char* tags, const char* ativa = "S", const char* cliente = "N") {
    TPessoa p;
    p.SetCampo("NOME", nome);
    p.SetCampo("TIPOPESSOA", identidade->NomeClasse() == "TPessoaFisica" ? "F" : "J");
    p.SetCampo("TELEFONE1", telefone);
    p.SetCampo("TAG", tags);
    p.SetCampo("ATIVA", ativa);
    p.SetCampo("CLIENTE", cliente);
    p.AddItem(identidade);
    if (std::string(cliente) == "S") {
      auto c = TRegistroClasses::CriaOuGenerica("TCliente");
      c->SetCampo("GERAMENSALIDADE", "S");
      c->SetCampo("VALORMENSALIDADE", 100.0);
      p.AddItem(std::shared_ptr<TClasseBase>(std::move(c)));
    }
    p.Insere("CODIGO", "CODPESSOA");
    return p.GetCampo("CODIGO").TryInt64().value_or(0);
  }
  static std::shared_ptr<TClasseBase> Juridica(const char* cnpj, const char* razao) {
    std::shared_ptr<TClasseBase> j = TRegistroClasses::CriaOuGenerica("TPessoaJuridica");
    j->SetCampo("CNPJ", cnpj);
    j->SetCampo("RAZAOSOCIAL", razao);
    return j;
  }
  static std::shared_ptr<TClasseBase> Fisica(const char* cpf) {
    std::shared_ptr<TClasseBase> f = TRegistroClasses::CriaOuGenerica("TPessoaFisica");
    f->SetCampo("CPF", cpf);
    return f;
  }
  std::vector<std::string> Nomes(TConsulta& q) {
    DataSet ds;
    q.SetFiltroView("REDE", ftInteger, tcIgual, Variant(rede_));
    q.SetFiltroView("EXCLUIDO", ftString, tcDiferente, "S");
    q.PesquisaPessoa(ds);
    std::vector<std::string> r;
    for (ds.First(); !ds.Eof(); ds.Next()) r.push_back(ds.FieldByName("NOME").AsString());
    std::sort(r.begin(), r.end());
    return r;
  }
};

TEST_F(ConsultaCadastrosTest, PesquisaPessoaAnswersItsColumnsInOrder) {
  const auto chave = Pessoa("ACME", Juridica("11.222.333/0001-81", "ACME COMERCIO LTDA"), "(27)3333-4444", "VIP,OURO");
  TConsulta q;
  DataSet ds;
  q.SetFiltroView("CODIGO", ftInteger, tcIgual, Variant(chave));
  ASSERT_TRUE(q.PesquisaPessoa(ds));
  std::vector<std::string> campos;
  for (int i = 0; i < ds.FieldCount(); ++i) campos.push_back(ds.Fields(i).FieldName());
  for (auto& c : campos) std::transform(c.begin(), c.end(), c.begin(), ::toupper);
  EXPECT_EQ(campos, (std::vector<std::string>{"CODIGO", "CODIGOEXTERNO", "NOME", "CNPJ", "CPF", "TELEFONE", "CELULAR",
                                               "EMAIL", "REDE", "ATIVA", "TIPOCLIENTE"}));
  EXPECT_EQ(ds.Fields(3).AsString(), "11.222.333/0001-81");
  EXPECT_EQ(ds.Fields(8).AsInteger(), rede_);
  EXPECT_EQ(ds.Fields(9).AsString(), "S");
  EXPECT_EQ(ds.Fields(10).AsString(), "N");
}

TEST_F(ConsultaCadastrosTest, TheWindowsFiltersFindWhatTheUserTyped) {
  Pessoa("ACME", Juridica("11.222.333/0001-81", "ACME COMERCIO LTDA"), "(27)3333-4444", "VIP,OURO");
  Pessoa("JOAO", Fisica("529.982.247-25"), "(27)99999-0000", "PRATA", "S", "S");
  Pessoa("ANTIGA", Juridica("11.444.777/0001-61", "ANTIGA SA"), "", "", "N");
  {
    auto outra = TrocaRede(rede_ + 1);
    Pessoa("OUTRA REDE COMERCIO", Juridica("11.222.333/0001-81", "X"), "(27)3333-4444", "VIP");
  }
  using V = std::vector<std::string>;
  {
    TConsulta q;  // the legal name, from the middle, in any case
    q.SetFiltroContem("CODIGO", "PESSOAS_CONTENDO", "NOMES", "comercio");
    EXPECT_EQ(Nomes(q), (V{"ACME"}));
  }
  {
    TConsulta q;  // the CNPJ as text, with its mask
    q.SetFiltroView("CNPJ", ftString, tcIgual, "11.222.333/0001-81");
    EXPECT_EQ(Nomes(q), (V{"ACME"}));
  }
  {
    TConsulta q;
    q.SetFiltroView("CPF", ftString, tcIgual, "529.982.247-25");
    EXPECT_EQ(Nomes(q), (V{"JOAO"}));
  }
  {
    TConsulta q;  // a part of any phone, blanks taken out
    q.SetFiltroContem("CODIGO", "PESSOAS_CONTENDO", "TELEFONES", "99999-0000");
    EXPECT_EQ(Nomes(q), (V{"JOAO"}));
  }
  {
    TConsulta q;
    q.SetFiltroView("TIPOCLIENTE", ftString, tcIgual, "S");
    EXPECT_EQ(Nomes(q), (V{"JOAO"}));
  }
  {
    TConsulta q;
    q.SetFiltroView("ATIVA", ftString, tcIgual, "N");
    EXPECT_EQ(Nomes(q), (V{"ANTIGA"}));
  }
  {
    TConsulta q;  // any shared tag
    q.SetFiltroView("string_to_array(Tags, ',')", ftString, tcinArray, "{\"OURO\",\"PRATA\"}");
    EXPECT_EQ(Nomes(q), (V{"ACME", "JOAO"}));
  }
}

// The search by a part of a name or phone reads the persons' trigram indexes through a function
// that runs as the schema's owner: it compares without case or accents, takes the text as typed
// (LIKE's own characters too), and finds only the session's network's persons.
TEST_F(ConsultaCadastrosTest, TheContainsSearchIgnoresAccentsAndFindsOnlyTheSessionsNetwork) {
  Pessoa("JOSÉ DA CONCEIÇÃO", Fisica("529.982.247-25"), "(27) 3344-5566", "");
  Pessoa("LOJA 100% ÚTIL", Juridica("11.222.333/0001-81", "ÚTIL COMÉRCIO LTDA"), "", "");
  Pessoa("LOJA 1000 UTEIS", Juridica("11.444.777/0001-61", "X"), "", "");
  {
    auto outra = TrocaRede(rede_ + 1);
    Pessoa("JOSÉ DA CONCEIÇÃO OUTRA REDE", Fisica("111.444.777-35"), "(27) 3344-5566", "");
  }
  using V = std::vector<std::string>;
  auto busca = [&](const char* coluna, const char* texto) {
    TConsulta q;
    q.SetFiltroContem("CODIGO", "PESSOAS_CONTENDO", coluna, texto);
    return Nomes(q);
  };
  EXPECT_EQ(busca("NOMES", "conceicao"), (V{"JOSÉ DA CONCEIÇÃO"}));
  EXPECT_EQ(busca("NOMES", "Conceição"), (V{"JOSÉ DA CONCEIÇÃO"}));
  EXPECT_EQ(busca("NOMES", "comercio"), (V{"LOJA 100% ÚTIL"}));
  EXPECT_EQ(busca("NOMES", "100%"), (V{"LOJA 100% ÚTIL"}));  // "%" as typed, not any text
  EXPECT_EQ(busca("NOMES", "LOJA 1"), (V{"LOJA 100% ÚTIL", "LOJA 1000 UTEIS"}));
  EXPECT_EQ(busca("TELEFONES", "(27)3344-55"), (V{"JOSÉ DA CONCEIÇÃO"}));  // stored with a blank
  // Without the window's network filter, the function's own wall: the other network's namesake is
  // not among the keys it answers, and a column it does not know is refused.
  qv::data::DataSet ds;
  TDAOConexao::Instancia()->SQLOpenExecute("SELECT cardinality(pessoas_contendo('NOMES', 'CONCEICAO', 1000))", ds, "Teste");
  EXPECT_EQ(ds.Fields(0).AsInteger(), 1);
  EXPECT_THROW(TDAOConexao::Instancia()->SQLOpenExecute("SELECT pessoas_contendo('EMAIL', 'A', 1000)", ds, "Teste"),
               std::exception);
}

TEST_F(ConsultaCadastrosTest, PesquisaAlteracaoMensalidadeAnuidadeListsTheCompanysClients) {
  const auto joao = Pessoa("JOAO", Fisica("529.982.247-25"), "", "", "S", "S");
  Pessoa("MARIA", Fisica("111.444.777-35"), "", "", "S", "S");
  Pessoa("SEM CLIENTE", Fisica("390.533.447-05"), "", "");
  TConsulta q;
  DataSet ds;
  ASSERT_TRUE(q.PesquisaAlteracaoMensalidadeAnuidade(ds));
  EXPECT_EQ(ds.RecordCount(), 2);
  ASSERT_EQ(ds.FieldCount(), 12);

  TConsulta escolhidos;
  DataSet um;
  std::vector<Variant> chaves{Variant(joao)};
  escolhidos.SetFiltroViewLista("CODPESSOA", ftInteger, tcIn, TFiltro::GeraArrayFiltro(chaves, ftInteger));
  ASSERT_TRUE(escolhidos.PesquisaAlteracaoMensalidadeAnuidade(um));
  ASSERT_EQ(um.RecordCount(), 1);
  EXPECT_EQ(um.Fields(2).AsString(), "JOAO");
  EXPECT_EQ(um.Fields(4).AsInteger(), joao);
  EXPECT_EQ(um.Fields(5).AsString(), "S");
  EXPECT_DOUBLE_EQ(um.Fields(7).AsFloat(), 100.0);
}

// The search by name compares copies of the legal name and the nickname kept on the person row: they
// follow every change of the identity records.
TEST_F(ConsultaCadastrosTest, TheNameSearchFollowsChangesOfTheIdentityRecords) {
  const auto acme = Pessoa("ACME", Juridica("11.222.333/0001-81", "ACME COMERCIO LTDA"), "", "");
  auto fisica = Fisica("529.982.247-25");
  fisica->SetCampo("FANTASIAAPELIDO", "BETAO");
  const auto joao = Pessoa("JOAO", fisica, "", "");
  using V = std::vector<std::string>;
  auto busca = [&](const char* texto) {
    TConsulta q;
    q.SetFiltroContem("CODIGO", "PESSOAS_CONTENDO", "NOMES", texto);
    return Nomes(q);
  };
  EXPECT_EQ(busca("betao"), (V{"JOAO"}));
  Executa({"UPDATE pessoa_juridica SET pju_ds_razaosocial = 'ZETA INDUSTRIA SA' WHERE pju_cd_pessoa = " +
           std::to_string(acme)});
  EXPECT_EQ(busca("zeta"), (V{"ACME"}));
  EXPECT_EQ(busca("comercio"), V{});
  // A natural person made simplified loses the identity record, and its nickname with it.
  Executa({"DELETE FROM pessoa_fisica WHERE pfi_cd_pessoa = " + std::to_string(joao)});
  EXPECT_EQ(busca("betao"), V{});
  EXPECT_EQ(busca("joao"), (V{"JOAO"}));
}

// A contains search finds the same rows, page after page and in its count, whether its matches are
// few (the keys the server answers, written into the statement) or many (each row of the list, read in
// its order, tested itself): a word a third of the persons hold, one held by none of the first thousand
// but by more than a thousand after them, a word two hold and a part of a number a hundred and eleven
// hold, over 2,500 persons written at once. The oracle is the names' own rule. Read in its order, a
// search of more matches than the count's bound says only that it holds more.
TEST_F(ConsultaCadastrosTest, AContainsSearchFindsTheSameRowsWhetherItsMatchesAreFewOrMany) {
  constexpr int kPessoas = 2500;
  Executa({"INSERT INTO pessoa (pes_cd_codigo_externo, pes_ds_nome, pes_cd_rede, pes_cd_empresa, pes_fl_ativo, "
           "pes_ds_celular1) SELECT g, 'PESSOA ' || g || CASE WHEN g % 3 = 0 THEN ' SILVA' ELSE ' SOUZA' END || "
           "CASE WHEN g > 1200 THEN ' TARDE' ELSE '' END || CASE WHEN g IN (700, 1400) THEN ' RARO' ELSE '' END, " +
           std::to_string(rede_) + ", " + std::to_string(empresa_) + ", 'S', '(27) 9' || lpad(g::text, 8, '0') " +
           "FROM generate_series(1, " + std::to_string(kPessoas) + ") g"});
  struct Caso {
    const char* coluna;
    const char* texto;
    std::function<bool(int)> tem;  // by the person's code, as the names were written
    bool muitas;                   // the server answers no keys: the list is read in its order
  };
  const auto contem = [](const std::string& nome, const std::string& parte) { return nome.find(parte) != std::string::npos; };
  for (const Caso& caso : std::initializer_list<Caso>{
           {"NOMES", "silva", [](int g) { return g % 3 == 0; }, true},
           {"NOMES", "Tarde", [](int g) { return g > 1200; }, true},
           {"NOMES", "raro", [](int g) { return g == 700 || g == 1400; }, false},
           {"NOMES", "PESSOA 14", [&](int g) { return contem("PESSOA " + std::to_string(g) + " ", "PESSOA 14"); }, false},
           {"TELEFONES", "900001", [&](int g) { return contem(std::to_string(900000000 + g), "900001"); }, false},
           {"TELEFONES", "(27)9", [](int) { return true; }, true}}) {
    SCOPED_TRACE(std::string(caso.coluna) + " " + caso.texto);
    std::vector<std::int64_t> esperados;
    for (int g = 1; g <= kPessoas; ++g)
      if (caso.tem(g)) esperados.push_back(g);
    DataSet resposta;
    const std::string procurado = qv::text::Maiusculas(std::string(qv::text::Apara(caso.texto)));
    TDAOConexao::Instancia()->SQLOpenExecute(
        std::string("SELECT pessoas_contendo('") + caso.coluna + "', '" + procurado + "', 1000) IS NULL, " +
            "pessoas_contendo('" + caso.coluna + "', '" + procurado + "', 10000) IS NULL",
        resposta, "Teste");
    EXPECT_EQ(resposta.Fields(0).AsBoolean(), caso.muitas);
    // Read in the list's order, the count stops at its own bound and says the search is longer.
    const bool contagemCurta =
        resposta.Fields(1).AsBoolean() && static_cast<std::int64_t>(esperados.size()) > TConsulta::kContagemContem;
    TConsulta q;
    q.SetFiltroContem("CODIGO", "PESSOAS_CONTENDO", caso.coluna, caso.texto);
    q.SetFiltroView("ATIVA", ftString, tcIgual, "S");
    q.SetFiltroView("REDE", ftInteger, tcIgual, Variant(rede_));
    q.SetFiltroView("EXCLUIDO", ftString, tcDiferente, "S");
    std::vector<std::int64_t> lidos;
    PosicaoPagina posicao;
    for (int pagina = 0; pagina < 30; ++pagina) {
      DataSet ds;
      const auto total = q.PaginaPessoa(ds, 100, posicao);
      if (contagemCurta && posicao.lidas < static_cast<std::int64_t>(esperados.size())) {
        EXPECT_TRUE(total.parcial);
        EXPECT_GE(total.quantidade, std::max<std::int64_t>(TConsulta::kContagemContem, posicao.lidas));
        EXPECT_LT(total.quantidade, static_cast<std::int64_t>(esperados.size()));
      } else {
        EXPECT_EQ(total.quantidade, static_cast<std::int64_t>(esperados.size()));
        EXPECT_FALSE(total.parcial);
      }
      if (!ds.Active() || ds.IsEmpty()) break;
      for (ds.First(); !ds.Eof(); ds.Next()) lidos.push_back(ds.FieldByName("CODIGOEXTERNO").AsInteger());
    }
    EXPECT_EQ(lidos, esperados);
  }
}

}  // namespace
}  // namespace qv::registers
