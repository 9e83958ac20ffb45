// The client of the maker's customer register against its stand-in on loopback: the statement it
// sends, the two reply forms and the value rules of the pouring, and the register's failures.
#include "app/login/CadastroClientes.h"

#include "app/configuracao/PadroesConfiguracao.h"
#include "core/base/Erros.h"
#include "core/net/Configuracao.h"
#include "platform/data/DataSet.h"
#include "standins/Fakes.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using qv::app::TCadastroClientes;
using qvfakes::FakeCadastroClientes;

namespace cadastroclientestest_detail {

std::string Url(const qvfakes::HttpFake& f) { return "http://127.0.0.1:" + std::to_string(f.port()) + "/"; }

// The message a call raised; empty when it raised nothing.
template <class F>
std::string Erro(F chamada) {
  // Catches only what derives from std::exception; anything else leaves the helper and fails the
  // test.
  try {
    chamada();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

// The statement is compared as a whole, so the order and the spacing of these columns must match
// what the client sends. The adjacent literals join into one, hence the trailing comma and space
// on each.
const char* const kColunas =
    "codigo, cnpj, razao, fantasia, inscricao_estadual, inscricao_municipal, cep, endereco, complemento, bairro, "
    "cidade, uf, telefone1, telefone2, email, responsavel, regimeapuracao, numero, representante, inscricao_rural, "
    "cpf";

}  // namespace cadastroclientestest_detail

using namespace cadastroclientestest_detail;

TEST(CadastroClientes, SendsTheDocumentsAsQuotedLiteralsWithTheFixedArgumentsAndLogHeader) {
  FakeCadastroClientes fake;
  fake.start();
  // The first two rows differ in their CNPJ only by the quote, so a search that lost or altered it
  // would not bring back row 7 alone. The third has no CNPJ and is found by CPF and rural
  // inscription.
  fake.setRows(R"([
    {"codigo": "7", "cnpj": "11.222'333/0001-81", "razao": "ASPAS LTDA"},
    {"codigo": "8", "cnpj": "11.222.333/0001-81", "razao": "OUTRA"},
    {"codigo": "9", "cpf": "123.456.789-09", "inscricao_rural": "IR'7", "razao": "SITIO"}])");
  const TCadastroClientes cadastro(Url(fake));
  qv::data::DataSet ds;

  // The first argument chooses the document: true searches by cnpj alone, false by cpf together
  // with the rural inscription.
  cadastro.PesquisaCliente(true, "11.222'333/0001-81", "", ds);
  // The quote inside the document is doubled, 11.222'333 becoming 11.222''333, and the search by
  // CNPJ adds no condition on the inscription.
  EXPECT_EQ(fake.lastStatement(), std::string("SELECT ") + kColunas +
                                      " FROM cliente WHERE cnpj = '11.222''333/0001-81' ORDER BY codigo");
  EXPECT_EQ(fake.lastTipo(), "N");
  // Both sides are parsed, so the order of the keys and the spacing in the header do not matter.
  EXPECT_EQ(nlohmann::json::parse(fake.lastLog()),
            nlohmann::json::parse(R"({"log_cd_maquina":1,"log_cd_usuario":1,"log_ds_modulo":"TMaquina"})"));
  ASSERT_EQ(ds.RecordCount(), 1);
  EXPECT_EQ(ds.FieldByName("razao").AsString(), "ASPAS LTDA");

  // A text that tries to end the literal stays one value.
  cadastro.PesquisaCliente(true, "x' OR '1'='1", "", ds);
  // Each of the four quotes typed is doubled, which keeps the OR inside the literal. The columns
  // before WHERE were compared above.
  EXPECT_EQ(fake.lastStatement().substr(fake.lastStatement().find(" WHERE ")),
            " WHERE cnpj = 'x'' OR ''1''=''1' ORDER BY codigo");
  // The dataset still held the row of the first search; an answer without rows must empty it.
  EXPECT_TRUE(ds.IsEmpty());

  cadastro.PesquisaCliente(false, "123.456.789-09", "IR'7", ds);
  EXPECT_NE(fake.lastStatement().find(" WHERE cpf = '123.456.789-09' AND inscricao_rural = 'IR''7' ORDER BY codigo"),
            std::string::npos);
  ASSERT_EQ(ds.RecordCount(), 1);
  EXPECT_EQ(ds.FieldByName("codigo").AsInteger(), 9);
}

TEST(CadastroClientes, BothReplyFormsFillThePreFillRow) {
  FakeCadastroClientes fake;
  fake.start();
  // The row mixes what the pouring must cope with: a code as a number, a representative as text
  // for an integer field, a null telephone, no email at all and a member that has no field.
  fake.setRows(R"([{"codigo": 3, "cnpj": "11.222.333/0001-81", "razao": "EMPRESA LTDA", "fantasia": "EMPRESA",
    "cep": "01001-000", "regimeapuracao": "Simples Nacional", "representante": "12", "telefone1": null,
    "desconhecida": "x"}])");
  for (const auto forma : {FakeCadastroClientes::Forma::DAD, FakeCadastroClientes::Forma::OBJ}) {
    SCOPED_TRACE(forma == FakeCadastroClientes::Forma::DAD ? "DAD" : "OBJ");
    fake.setForma(forma);
    // A new dataset for each form, so that values poured from the first reply cannot satisfy the
    // checks on the second.
    qv::data::DataSet ds;
    TCadastroClientes(Url(fake)).PesquisaCliente(true, "11.222.333/0001-81", "", ds);
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName("codigo").AsInteger(), 3);
    EXPECT_EQ(ds.FieldByName("cnpj").AsString(), "11.222.333/0001-81");
    EXPECT_EQ(ds.FieldByName("razao").AsString(), "EMPRESA LTDA");
    EXPECT_EQ(ds.FieldByName("cep").AsString(), "01001-000");
    EXPECT_EQ(ds.FieldByName("regimeapuracao").AsString(), "Simples Nacional");
    EXPECT_EQ(ds.FieldByName("representante").AsInteger(), 12);
    EXPECT_TRUE(ds.FieldByName("telefone1").IsNull());
    // The email is absent from the row, yet its field exists and is null, just like the telephone
    // sent as null.
    EXPECT_TRUE(ds.FieldByName("email").IsNull());
  }
}

TEST(CadastroClientes, PositionalAndNamedValuesFollowTheirRules) {
  using namespace qv::data;
  qv::data::DataSet ds;
  const std::pair<const char*, TFieldType> campos[] = {
      {"TEXTO", ftString}, {"INTEIRO", ftInteger}, {"DATA", ftDate},   {"DATAHORA", ftDateTime},
      {"MEMO", ftMemo},    {"BLOB", ftBlob},       {"VALOR", ftFloat}, {"ATIVO", ftBoolean}};
  // Only the text field is given a size; the other types are defined with 0.
  for (const auto& [nome, tipo] : campos) ds.AddFieldDef(nome, tipo, tipo == ftString ? 20 : 0);
  ds.CreateDataSet();
  // Pours a one-row positional reply holding the value at the given index and returns what that
  // field received. The dataset is shared by all the cases, so each pouring must replace the row
  // of the one before.
  auto posicional = [&](int indice, const nlohmann::json& valor) {
    nlohmann::json linha = nlohmann::json::array();
    // A positional row has one value for each field, in the order of the definitions. The others
    // get the text "null", which any field type accepts as null.
    for (int i = 0; i < ds.FieldCount(); ++i) linha.push_back(i == indice ? valor : nlohmann::json("null"));
    // The braces around linha make it the single row of an array of rows.
    TCadastroClientes::DespejaResposta(nlohmann::json{{"RET", "0"}, {"DAD", {linha}}}.dump(), ds);
    return ds.Fields(indice).Value();
  };
  // The same for the named form: DAD is null, so the values come from the object in OBJ. The
  // member NAO_EXISTE has no field and must be ignored without an error. RET is a number here and
  // a text in the positional form; both mean success.
  auto porNome = [&](const char* nome, const nlohmann::json& valor) {
    TCadastroClientes::DespejaResposta(
        nlohmann::json{{"RET", 0}, {"DAD", nullptr}, {"OBJ", {{{nome, valor}, {"NAO_EXISTE", 1}}}}}.dump(), ds);
    return ds.FieldByName(nome).Value();
  };
  // One value, the form it travels in and what the field must hold. Some rules are easy to break:
  // "@*@!" becomes a line break but "@*" alone stays as typed, a date and time may be separated by
  // a space or a T, and in the named form a boolean field takes the JSON true but reads the text
  // "true" as false.
  struct Caso {
    bool posicional;
    const char* campo;
    nlohmann::json valor;
    Variant esperado;
  } casos[] = {
      {true, "TEXTO", nullptr, Variant::Null()},
      {true, "TEXTO", "null", Variant::Null()},
      {true, "TEXTO", 12, Variant("12")},
      {true, "INTEIRO", "", Variant(0)},
      {true, "INTEIRO", "42", Variant(42)},
      {true, "DATA", "2026-12-17", Variant(Date(2026, 12, 17))},
      {true, "DATAHORA", "2026-12-17 10:20:30", Variant(DateTime(Date(2026, 12, 17), Time(10, 20, 30)))},
      {true, "DATAHORA", "2026-12-17T10:20:30", Variant(DateTime(Date(2026, 12, 17), Time(10, 20, 30)))},
      {true, "MEMO", "linha1@*@!linha2", Variant("linha1\r\nlinha2")},
      {true, "TEXTO", "a@*b", Variant("a@*b")},
      {true, "BLOB", "T2zh", Variant(Bytes{"Olá"})},  // Windows-1252 bytes in Base64
      {true, "VALOR", "1.5", Variant(1.5)},
      {false, "VALOR", "2.25", Variant(2.25)},
      {false, "VALOR", 3.5, Variant(3.5)},
      {false, "ATIVO", true, Variant(true)},
      {false, "ATIVO", "true", Variant(false)},
      {false, "TEXTO", 7, Variant("7")},
      {false, "TEXTO", nullptr, Variant::Null()},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.posicional ? "DAD " : "OBJ ") + c.campo + " " + c.valor.dump());
    int indice = ds.FieldByName(c.campo).Index();
    const Variant v = c.posicional ? posicional(indice, c.valor) : porNome(c.campo, c.valor);
    // Null is tested by itself, so the result does not depend on how two null variants compare.
    if (c.esperado.IsNull())
      EXPECT_TRUE(v.IsNull()) << v.AsString();
    else
      EXPECT_EQ(v, c.esperado) << v.AsString();
  }
  // A value the field cannot take leaves no half answer behind.
  posicional(0, "ok");
  // The row poured just before makes the next check meaningful: "doze" cannot become an integer,
  // and after the error even that earlier row must be gone.
  EXPECT_NE(Erro([&] { posicional(1, "doze"); }).find(TCadastroClientes::kMsgErro), std::string::npos);
  EXPECT_TRUE(ds.IsEmpty());
}

TEST(CadastroClientes, ARefusalRaisesTheRegistersMessageUnescaped) {
  FakeCadastroClientes fake;
  fake.start();
  const TCadastroClientes cadastro(Url(fake));
  qv::data::DataSet ds;
  // An error's text is the fixed message, a carriage return and then the detail.
  const std::string prefixo = std::string(TCadastroClientes::kMsgErro) + "\r";
  // In the raw string the backslashes are real characters, so the client receives \" and \n as
  // escape sequences and must turn them into a quote and a line feed.
  fake.failWith(R"(Cliente \"bloqueado\"\nligue para o suporte)");
  EXPECT_EQ(Erro([&] { cadastro.PesquisaCliente(true, "11.222.333/0001-81", "", ds); }),
            prefixo + "Cliente \"bloqueado\"\nligue para o suporte");
  fake.failWith("", R"(tabela\tindisponivel)");
  // Here the detail comes from the second text given to failWith, with \t turned into a tab.
  EXPECT_EQ(Erro([&] { cadastro.PesquisaCliente(true, "11.222.333/0001-81", "", ds); }),
            prefixo + "tabela\tindisponivel");
  // The register's answer that is no reply at all, and a register that does not answer.
  EXPECT_EQ(Erro([] { qv::data::DataSet d; TCadastroClientes::DespejaResposta("<html>", d); }).rfind(prefixo, 0), 0u);
  // The port is read while the fake is running; once it stops, the same address has nobody
  // answering. Only the beginning of the message is compared, since the rest depends on the
  // network failure.
  const int porta = fake.port();
  fake.stop();
  EXPECT_EQ(Erro([&] { TCadastroClientes("http://127.0.0.1:" + std::to_string(porta) + "/").PesquisaCliente(
                           true, "1", "", ds); })
                .rfind(prefixo, 0),
            0u);
}

TEST(CadastroClientes, EndpointAndTestCompanyComeFromServicosIni) {
  // The process id in the name keeps test processes running at the same time from sharing the
  // file.
  const auto arquivo = std::filesystem::temp_directory_path() / ("qv_servicos_" + std::to_string(getpid()) + ".ini");
  {
    // The inner block closes the stream, so the text is on disk before the two readers open the
    // file.
    std::ofstream out(arquivo);
    out << "[CadastroClientes]\nUrl=https://adm.example/soap\n[Configuracao]\nCnpjEmpresaTeste=11.111.111/0001-91\n";
  }
  // Both readers take the same file, each its own section.
  EXPECT_EQ(qv::core::ConfiguracaoRede::DoArquivo(arquivo).cadastroClientesUrl, "https://adm.example/soap");
  EXPECT_EQ(qv::app::PadroesConfiguracao::DoArquivo(arquivo).cnpjEmpresaTeste, "11.111.111/0001-91");
  std::filesystem::remove(arquivo);
  // Without a file there is no default address, and a client built with an empty one reports that
  // it is not configured.
  EXPECT_TRUE(qv::core::ConfiguracaoRede{}.cadastroClientesUrl.empty());
  EXPECT_FALSE(TCadastroClientes(std::string()).Configurado());
}
