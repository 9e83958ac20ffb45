// The person search and the fee-change list of the query catalogue over the server's view and
// function: every column in its order, and the filters the person window composes.
#include "reports/Consulta.h"

#include "registers/Pessoa.h"
#include "registers/tests/RegistersTeste.h"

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
  TDAOConexao::Instancia()->SQLOpenExecute("SELECT count(*) FROM pessoas_contendo('NOMES', '%CONCEICAO%')", ds, "Teste");
  EXPECT_EQ(ds.Fields(0).AsInteger(), 1);
  EXPECT_THROW(TDAOConexao::Instancia()->SQLOpenExecute("SELECT * FROM pessoas_contendo('EMAIL', '%A%')", ds, "Teste"),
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

}  // namespace
}  // namespace qv::registers
