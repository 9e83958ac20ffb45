// The person records against the local application server and PostgreSQL, over the tables the
// server creates from the program's mapping: searches and their scopes, the detail records saved
// with the person, the user codes and cascades of the schema, and the employee password.
#include "registers/Pessoa.h"

#include "core/base/Erros.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "registers/Prazo.h"
#include "registers/tests/RegistersTeste.h"

#include <gtest/gtest.h>

namespace qv::registers {
namespace {

using namespace qv::core;
using qv::data::DataSet;
using teste::RegistersDbTest;

// Fixture for the person tests. Its helpers only build and save records; the sessions, the network
// and company keys and the direct SQL checks come from the base class.
class PessoaTest : public RegistersDbTest {
 protected:
  // A person of the logged network, saved with the given records.
  std::int64_t NovaPessoa(const std::string& nome, const char* tipo = "J", const char* ativa = "S",
                          TListaObjetos itens = {}) {
    // The detail records are added before Insere, because they are saved in the same call as the
    // person. Insere takes the name of the person's key field and the name of the detail field
    // that receives that key, so callers leave CODPESSOA out of their items.
    TPessoa p;
    p.SetCampo("NOME", nome);
    p.SetCampo("TIPOPESSOA", tipo);
    p.SetCampo("ATIVA", ativa);
    for (auto& i : itens) p.AddItem(i);
    p.Insere("CODIGO", "CODPESSOA");
    // The key is read back from the same object after the insert. A key that is not an integer
    // comes back as 0.
    return p.GetCampo("CODIGO").TryInt64().value_or(0);
  }
  static std::shared_ptr<TClasseBase> Item(const char* classe, std::initializer_list<std::pair<const char*, Variant>> v) {
    // The record is created from its class name, so one helper serves every detail table. The
    // object is shared because the person's item list holds shared pointers.
    auto o = std::shared_ptr<TClasseBase>(TRegistroClasses::CriaOuGenerica(classe));
    for (const auto& [k, x] : v) o->SetCampo(k, x);
    return o;
  }
};

// Two separate limits are checked here: the active filter, which a caller can switch off through
// FiltroAtivo, and the network, which a caller cannot widen with a filter.
TEST_F(PessoaTest, SearchesSeeActivePersonsOfTheLoggedNetworkOnly) {
  const auto ativa = NovaPessoa("ATIVA");
  const auto inativa = NovaPessoa("INATIVA", "J", "N");
  {
    // Another network's person, written under that network's session.
    auto outra = TrocaRede(rede_ + 1);
    // The guard above lives only to the end of this block. The searches that follow run in the
    // first network's session again, so this person must be saved inside the braces.
    NovaPessoa("DE OUTRA REDE");
  }
  // Collects the keys into a set, so the comparison does not depend on the order of the rows. The
  // object comes by reference because its filters decide what BDToList returns.
  auto nomes = [](TPessoa& p) {
    std::set<std::int64_t> r;
    for (const auto& o : p.BDToList()) r.insert(o->GetCampo("CODIGO").TryInt64().value_or(0));
    return r;
  };
  TPessoa padrao;
  EXPECT_EQ(nomes(padrao), (std::set<std::int64_t>{ativa}));
  TPessoa todas;
  // FiltroAtivo starts as true, which is why the first search finds one person and this one finds
  // two.
  todas.FiltroAtivo = false;
  EXPECT_EQ(nomes(todas), (std::set<std::int64_t>{ativa, inativa}));
  // A filter of another network finds nothing: the server keeps that network's people out. Its own
  // session finds them.
  TPessoa porChave;
  porChave.FiltroAtivo = false;
  porChave.SetFiltro("REDE", tcIgual, Variant(rede_ + 1), {}, true);
  EXPECT_EQ(nomes(porChave).size(), 0u) << "another network's people, whatever the filter";
  // This guard stays alive to the end of the test. The same filter that found nothing above now
  // finds the one person saved under that network.
  auto outra = TrocaRede(rede_ + 1);
  TPessoa daRede;
  daRede.FiltroAtivo = false;
  daRede.SetFiltro("REDE", tcIgual, Variant(rede_ + 1), {}, true);
  EXPECT_EQ(nomes(daRede).size(), 1u) << "that network's own session";
}

TEST_F(PessoaTest, CodesAreNumberedPerNetworkAndTheJoinedDataComeBack) {
  // The address gives only the municipality's key. The name and the state expected below have to
  // come from the joined tables, not from what was saved with the person.
  const auto a = NovaPessoa("PRIMEIRA", "J", "S",
                            {Item("TPessoaJuridica", {{"CNPJ", "11.222.333/0001-81"}, {"RAZAOSOCIAL", "PRIMEIRA LTDA"}}),
                             Item("TPessoaEndereco", {{"DESCRICAO", "PRINCIPAL"}, {"LOGRADOURO", "RUA A"},
                                                       {"CEP", "29000-000"}, {"BAIRRO", "CENTRO"}, {"NUMERO", 10},
                                                       {"CODMUNICIPIO", municipio_}, {"ENDERECOPRINCIPAL", true}})});
  const auto b = NovaPessoa("SEGUNDA");
  TPessoa p;
  ASSERT_TRUE(p.Read(std::to_string(a)));
  // CODIGOEXTERNO is the user's code and is separate from the database key. It runs 1, 2 in the
  // order of the inserts. TryInt64 gives an optional, so a field without an integer fails here
  // instead of passing as some default number.
  EXPECT_EQ(p.GetCampo("CODIGOEXTERNO").TryInt64(), 1);
  EXPECT_EQ(p.GetCampo("CNPJ").AsString(), "11.222.333/0001-81");
  EXPECT_EQ(p.GetCampo("LOGRADOURO").AsString(), "RUA A");
  EXPECT_EQ(p.GetCampo("MUNICIPIO").AsString(), "MUNICIPIO TESTE");
  EXPECT_EQ(p.GetCampo("UF").AsString(), "ES");
  // The same object is read a second time, so the values of the first person must give way to
  // those of the second.
  ASSERT_TRUE(p.Read(std::to_string(b)));
  EXPECT_EQ(p.GetCampo("CODIGOEXTERNO").TryInt64(), 2);
}

TEST_F(PessoaTest, ANewClientWithTwoTermsTakesOneKeyThatBothTermsCarry) {
  const auto prazo1 = NovoPrazo("30 DIAS"), prazo2 = NovoPrazo("60 DIAS");
  DataSet cdsCliente, cdsPrazos;
  TCliente modelo;
  // The dataset gets its fields from the client model. This must come before Append, since
  // FieldByName below needs the field to exist.
  modelo.CriaCamposCDS(cdsCliente, true);
  cdsCliente.Append();
  cdsCliente.FieldByName("CREDITOILIMITADO").SetAsString("S");
  cdsCliente.Post();
  // The terms carry only CODPRAZO. The client key they need is not known yet and is filled in when
  // the client item is built.
  TListaObjetos prazos{Item("TClientePrazo", {{"CODPRAZO", prazo1}}), Item("TClientePrazo", {{"CODPRAZO", prazo2}})};

  TPessoa p;
  p.SetCampo("NOME", "CLIENTE NOVO");
  p.SetCampo("TIPOPESSOA", "S");
  p.SetCampo("CLIENTE", "S");
  p.preencheItens("TPessoaFisicaSimples", *Linha("TPessoaFisicaSimples"));
  // The outer list holds one list of terms for each client row. The dataset has one row, so it
  // holds a single list, with two terms in it.
  p.preencheItensCliente("TCliente", cdsCliente, {prazos});
  // Items keep the order of the calls: index 0 is the identity record and index 1 the client. The
  // two terms hang from the client and do not count as items of the person.
  ASSERT_EQ(p.GetItensCount(), 2);
  EXPECT_EQ(p.GetItens(0)->GetCampo("CODPESSOA").TryInt64().value_or(0), 0) << "no key yet";
  // The client already has its key before anything is saved, unlike the person, because both terms
  // must refer to it. The counts below use this same key to show that the insert kept it.
  const auto chave = p.GetItens(1)->GetCampo("CODIGO");
  ASSERT_GT(chave.TryInt64().value_or(0), 0);
  p.Insere("CODIGO", "CODPESSOA");

  const std::string pessoa = p.GetCampo("CODIGO").AsString();
  EXPECT_EQ(Conta("cliente WHERE cli_cd_pessoa = " + pessoa + " AND cli_cd_cliente = " + chave.AsString()), 1);
  EXPECT_EQ(Conta("cliente_prazo WHERE clp_cd_cliente = " + chave.AsString()), 2);
  EXPECT_EQ(Conta("pessoa_fisica_simples WHERE pfs_cd_pessoa = " + pessoa), 1);
}

// Changing TIPOPESSOA from F to S moves the identity to another table. The update has to delete
// the old record, insert the new one and leave the client and its term as they were, which it
// works out from the old items and the new ones.
TEST_F(PessoaTest, SwitchingANaturalPersonToSimplifiedReplacesTheIdentityRecord) {
  const auto prazo = NovoPrazo("A VISTA");
  DataSet cdsCliente;
  TCliente modelo;
  modelo.CriaCamposCDS(cdsCliente, true);
  cdsCliente.Append();
  cdsCliente.Post();
  TPessoa nova;
  nova.SetCampo("NOME", "FISICA");
  nova.SetCampo("TIPOPESSOA", "F");
  nova.SetCampo("CLIENTE", "S");
  nova.AddItem(Item("TPessoaFisica", {{"CPF", "529.982.247-25"}}));
  nova.preencheItensCliente("TCliente", cdsCliente, {{Item("TClientePrazo", {{"CODPRAZO", prazo}})}});
  nova.Insere("CODIGO", "CODPESSOA");
  const std::string chave = nova.GetCampo("CODIGO").AsString();
  // Kept so that the end of the test can show that an identity row existed before the change.
  // Without it, the count of 0 in pessoa_fisica would also pass if the row had never been saved.
  const auto fisicaAntes = Valor("SELECT pfi_cd_pessoafisica FROM pessoa_fisica WHERE pfi_cd_pessoa = " + chave);

  // The window's edit: the person read, its records read into datasets, the old items rebuilt.
  TPessoa p;
  // The person was saved without setting ATIVA, so the active filter is switched off and the read
  // does not depend on that field.
  p.FiltroAtivo = false;
  ASSERT_TRUE(p.Read(chave));
  auto fisica = Le("TPessoaFisica", chave), cliente = Le("TCliente", chave);
  TListaObjetos prazosLidos = ObjetosDasLinhas("TClientePrazo", *LePrazos(cliente->FieldByName("CODIGO").AsString()), true);
  // The old items are filled while the datasets still hold what the database holds. The edit below
  // clears CODIGO in this same dataset, and an old item built after it would have no key to delete
  // by.
  p.preencheItensOld("TPessoaFisica", *fisica);
  p.preencheItensOldCliente(*cliente, {prazosLidos});

  p.SetCampo("TIPOPESSOA", "S");
  fisica->Edit();
  // This key belongs to a row of pessoa_fisica. The simplified record goes to a different table
  // and must be inserted as a new row, so it cannot carry the old key along.
  fisica->FieldByName("CODIGO").Clear();
  fisica->Post();
  // The new items start from an empty list. The old ones must outlast this call, since the update
  // still needs them to remove the pessoa_fisica row.
  p.LimpaItens();
  p.preencheItens("TPessoaFisicaSimples", *fisica);
  // The term list is kept as it was.
  p.preencheItensCliente("TCliente", *cliente, {ObjetosDasLinhas("TClientePrazo", *LePrazos(cliente->FieldByName("CODIGO").AsString()))});
  p.Atualiza("CODIGO", "CODPESSOA");

  EXPECT_EQ(Conta("pessoa_fisica WHERE pfi_cd_pessoa = " + chave), 0);
  EXPECT_EQ(Conta("pessoa_fisica_simples WHERE pfs_cd_pessoa = " + chave), 1);
  EXPECT_NE(fisicaAntes, "");
  // Exactly one row shows that the unchanged term was neither deleted nor inserted a second time.
  EXPECT_EQ(Conta("cliente_prazo WHERE clp_cd_cliente = " + cliente->FieldByName("CODIGO").AsString()), 1);
  EXPECT_EQ(Valor("SELECT pes_fl_tipopessoa FROM pessoa WHERE pes_cd_pessoa = " + chave), "S");
}

// The check digits of 11.222.333/0001 are 8 and 1: the weighted sums are 102 and 120, which leave
// 3 and 10 modulo 11, and 11 minus these gives 8 and 1. The number ending in 82 therefore fails on
// its last digit alone.
TEST_F(PessoaTest, ARefusedDetailRowSavesNothing) {
  // A CNPJ that fails its check: the identity record is validated with the person.
  EXPECT_THROW(NovaPessoa("INVALIDA", "J", "S",
                          {Item("TPessoaJuridica", {{"CNPJ", "11.222.333/0001-82"}, {"RAZAOSOCIAL", "X"}})}),
               AppError);
  // A row the server refuses (a second principal address) rolls the whole batch back.
  auto endereco = [&] {
    // Each call builds a new object, so the person receives two separate address rows, both marked
    // as principal.
    return Item("TPessoaEndereco", {{"DESCRICAO", "PRINCIPAL"}, {"LOGRADOURO", "RUA"}, {"CEP", "29000-000"},
                                     {"BAIRRO", "B"}, {"CODMUNICIPIO", municipio_}, {"ENDERECOPRINCIPAL", true}});
  };
  // The wider exception type is accepted because this refusal comes from the server, not from the
  // validation of the record.
  EXPECT_THROW(NovaPessoa("DUAS PRINCIPAIS", "J", "S", {endereco(), endereco()}), std::exception);
  // Counting by network covers both attempts at once: neither the invalid identity nor the refused
  // address may leave a person behind.
  EXPECT_EQ(Conta("pessoa WHERE pes_cd_rede = " + std::to_string(rede_)), 0);
}

TEST_F(PessoaTest, DeletingAPersonDeletesItsRecords) {
  const auto chave = NovaPessoa("APAGAR", "F", "N",
                                {Item("TPessoaFisica", {{"CPF", "529.982.247-25"}}),
                                 Item("TFornecedor", {{"ARREDONDAMENTO", "N"}}),
                                 Item("TPessoaTrasportador", {{"RNTRC", "123"}})});
  TPessoa p;
  // The person was saved with ATIVA as N, so Read would not find it with the active filter on.
  p.FiltroAtivo = false;
  ASSERT_TRUE(p.Read(std::to_string(chave)));
  // The test hands this object no detail records, so their removal has to follow from deleting the
  // person.
  EXPECT_TRUE(p.Apagar());
  const std::string c = std::to_string(chave);
  // Counts cannot be negative, so a sum of 0 means that each of the three tables is empty for this
  // person.
  EXPECT_EQ(Conta("pessoa_fisica WHERE pfi_cd_pessoa = " + c) + Conta("fornecedor WHERE for_cd_pessoa = " + c) +
                Conta("pessoa_transportadora WHERE ptr_cd_pessoa = " + c),
            0);
}

TEST_F(PessoaTest, TheEmployeePasswordIsStoredAsASaltedHashAndNeverReadBack) {
  const auto chave = NovaPessoa("FUNCIONARIO", "J", "S", {Item("TFuncionario", {{"SENHA", "SEGREDO1"}})});
  const std::string c = std::to_string(chave);
  // The column is read with direct SQL, because the record class gives the password back empty.
  const std::string guardada = Valor("SELECT fun_ds_senha FROM funcionario WHERE fun_cd_pessoa = " + c);
  EXPECT_TRUE(guardada.starts_with("pbkdf2-sha256$")) << guardada;
  EXPECT_EQ(guardada.find("SEGREDO1"), std::string::npos);
  // The password travels through the insert in plain form, so the log is searched for it as well
  // as the table.
  EXPECT_FALSE(LogContem("SEGREDO1"));

  TFuncionario f;
  f.SetFiltro("CODPESSOA", tcIgual, Variant(chave));
  ASSERT_TRUE(f.Read());
  EXPECT_TRUE(f.GetCampo("SENHA").AsString().empty());
  // An update that leaves the password alone keeps the stored hash.
  f.SetCampo("ENTREGADOR", "S");
  // SENHA is empty in the object after the read. The update must take that as unchanged; writing
  // it out would wipe the stored hash.
  f.Atualiza();
  EXPECT_EQ(Valor("SELECT fun_ds_senha FROM funcionario WHERE fun_cd_pessoa = " + c), guardada);
  // A value that is not empty counts as a new password and is hashed before it is stored.
  f.SetCampo("SENHA", "OUTRA");
  f.Atualiza();
  const std::string nova = Valor("SELECT fun_ds_senha FROM funcionario WHERE fun_cd_pessoa = " + c);
  EXPECT_NE(nova, guardada);
  EXPECT_TRUE(nova.starts_with("pbkdf2-sha256$"));
}

TEST_F(PessoaTest, TagsTakeTheLoggedCompanyAndNetwork) {
  TTags t;
  t.SetCampo("NOME", "VIP");
  t.Insere();
  // Only NOME was set, so the company and the network come from the session and the code from the
  // numbering. In SQL, joining with a NULL gives NULL, so one missing part is enough to fail the
  // comparison.
  EXPECT_EQ(Valor("SELECT tag_cd_empresa || '/' || tag_cd_rede || '/' || tag_cd_codigo_externo FROM tags "
                  "WHERE tag_ds_nome = 'VIP' AND tag_cd_rede = " + std::to_string(rede_)),
            std::to_string(empresa_) + "/" + std::to_string(rede_) + "/1");
  TTags lista;
  EXPECT_EQ(lista.BDToList().size(), 1u);
}

TEST_F(PessoaTest, SectorsAndFunctionsFollowTheirScopes) {
  auto setor = TRegistroClasses::CriaOuGenerica("TSetor");
  setor->SetCampo("DESCRICAO", "TREZE LETRAS!");
  // The limit is 12 characters: "TREZE LETRAS!" has 13 with the space and the mark, and "DOZE
  // LETRAS!" has exactly 12. The refused object is then corrected and saved, so a failed insert
  // must leave it usable.
  EXPECT_THROW(setor->Insere(), AppError) << "13 characters";
  setor->SetCampo("DESCRICAO", "DOZE LETRAS!");
  setor->Insere();
  auto funcao = TRegistroClasses::CriaOuGenerica("TFuncao");
  funcao->SetCampo("DESCRICAO", "VENDEDOR");
  funcao->Insere();
  // Another company of the same network sees the function but not the sector.
  auto outra = TrocaEmpresa(empresa_ + 1);
  EXPECT_EQ(TRegistroClasses::CriaOuGenerica("TFuncao")->BDToList().size(), 1u);
  EXPECT_EQ(TRegistroClasses::CriaOuGenerica("TSetor")->BDToList().size(), 0u);
}

// This test needs no server or database and does not use the fixture, so it has to register the
// mapping itself before it creates a record.
TEST(PessoaEndereco, EnderecoFormatadoKeepsTheCommaOfAnEmptyComplement) {
  qv::datamodel::RegistraMapeamento();
  TPessoaEndereco e;
  e.SetCampo("LOGRADOURO", "RUA A");
  e.SetCampo("MUNICIPIO", "VITORIA");
  e.SetCampo("NUMERO", 10);
  e.SetCampo("BAIRRO", "CENTRO");
  e.SetCampo("CEP", "29000-000");
  // COMPLEMENTO is never set. Its separator is still written, which leaves the comma at the end
  // after the CEP.
  EXPECT_EQ(e.EnderecoFormatado(), "RUA A,VITORIA,10,CENTRO,29000-000,");
}

}  // namespace
}  // namespace qv::registers
