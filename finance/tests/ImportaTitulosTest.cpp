// Titles from a workbook: the template's header checked, each row read (typed dates and numbers or
// their texts), checked rule by rule and kept with its errors; .xls read as .xlsx is; the valid rows
// sent to the web API as one array, a stale token renewed once, the API's refusal shown.
#include "finance/ImportaTitulos.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <xlsxwriter.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/base/Erros.h"
#include "core/net/Authorization.h"
#include "platform/data/DataSet.h"
#include "standins/Fakes.h"
#include "platform/report/Planilha.h"
#include "tests/support/LocaleBrasil.h"

namespace qv::finance {
namespace {

// The tests describe workbooks as rows of small cells, write them to real files in the temporary
// folder and hand the paths to the importer, so the whole path from cell to DataSet row runs. Most
// start from one valid row and change single cells by position, so the order of the titles here is
// also the index used below: 0 is the date, 2 the value, 3 the document, 4 the client, 6 the
// number. Refusals are compared as whole message texts. The last fixture goes one step further: it
// turns loaded rows into JSON and posts them to a local fake API through a logged-in session.
const std::vector<std::string> kCabecalho = {"Data",     "Serviço",  "Valor",  "CPF/CNPJ",  "Cliente",
                                             "Endereco", "Numero",   "Complemento", "Bairro", "Municipio",
                                             "Uf",       "Cep",      "Contato", "Email"};

// A cell: a text, a number, or a date typed as one.
struct Celula {
  // A cell left at the default matches no write in Planilha, so nothing is stored for it in the
  // file.
  enum { Texto, Numero, Data, Vazia } tipo = Vazia;
  std::string texto;
  double numero = 0;
  lxw_datetime data{};
};
// T, N and D fill Celula by position (tipo, texto, numero, data), so changing the order of its
// fields changes what these three build.
Celula T(const char* t) { return {Celula::Texto, t}; }
Celula N(double n) { return {Celula::Numero, {}, n}; }
Celula D(int a, int m, int d) { return {Celula::Data, {}, 0, {a, m, d, 0, 0, 0}}; }
const Celula V{};

// Writes the rows under a header and returns the file's path. The name is the file's identity in
// the shared temporary folder: a second call with the same name overwrites the first workbook, so
// each case uses its own.
std::string Planilha(const std::string& nome, const std::vector<std::vector<Celula>>& linhas,
                     std::vector<std::string> cabecalho = kCabecalho) {
  const std::string arquivo = (std::filesystem::temp_directory_path() / nome).string();
  lxw_workbook* livro = workbook_new(arquivo.c_str());
  lxw_worksheet* folha = workbook_add_worksheet(livro, nullptr);
  // A workbook keeps a date as a plain serial number; only the cell's format marks it as a date,
  // so the date cells need this one.
  lxw_format* data = workbook_add_format(livro);
  format_set_num_format(data, "dd/mm/yyyy");
  for (std::size_t c = 0; c < cabecalho.size(); ++c)
    worksheet_write_string(folha, 0, static_cast<lxw_col_t>(c), cabecalho[c].c_str(), nullptr);
  for (std::size_t l = 0; l < linhas.size(); ++l)
    for (std::size_t c = 0; c < linhas[l].size(); ++c) {
      const Celula& x = linhas[l][c];
      // Row 0 holds the header, so linhas[0] lands on zero-based row 1, which a person and the
      // error messages call row 2.
      const auto r = static_cast<lxw_row_t>(l + 1);
      const auto k = static_cast<lxw_col_t>(c);
      if (x.tipo == Celula::Texto) worksheet_write_string(folha, r, k, x.texto.c_str(), nullptr);
      if (x.tipo == Celula::Numero) worksheet_write_number(folha, r, k, x.numero, nullptr);
      // The library takes a non-const pointer here, hence the cast on a cell held by const
      // reference.
      if (x.tipo == Celula::Data) worksheet_write_datetime(folha, r, k, const_cast<lxw_datetime*>(&x.data), data);
    }
  // Closing is what writes the file and frees the workbook; before it there is nothing to read.
  // EXPECT and not ASSERT, because ASSERT can't return from a function that gives back a string.
  EXPECT_EQ(workbook_close(livro), LXW_NO_ERROR);
  return arquivo;
}

// A valid row to vary: 14 cells in the template's order.
std::vector<Celula> Linha() {
  return {D(2025, 5, 10), T("consultoria"), N(0.9), T("529.982.247-25"), T("ana lima"), T("rua a"), T("12"), V,
          T("centro"), T("vitória"), T("es"), T("29000-000"), T("2733334444"), T("ana@exemplo.com")};
}

// The error's message; a failure (not a refusal the user mends in the workbook) says so before it.
std::string Erro(const std::function<void()>& f) {
  // Only AppError becomes text; another exception type goes through and fails the test by itself.
  // An expected message without the "(falha) " prefix therefore also proves that the error was a
  // refusal.
  try {
    f();
  } catch (const qv::core::AppError& e) {
    return (e.EhRecusa() ? "" : "(falha) ") + e.Mensagem();
  }
  return "(nenhum)";
}

// A number typed in the workbook reads as itself whatever the C library's numbers say.
TEST(ImportaTitulosTest, NumbersOfTheWorkbookReadTheSameInPtBr) {
  const std::string arquivo = Planilha("qv_titulos_ptbr.xlsx", {{N(1.5), N(1234.56), T("1,5")}}, {"a", "b", "c"});
  // Set after the workbook is written, so only the reading runs with the comma as decimal sign.
  const qvtest::LocaleBrasil brasil(LC_NUMERIC);
  ASSERT_TRUE(brasil.Ativo()) << "the pt_BR.UTF-8 locale is not installed";
  const auto celulas = report::LePlanilha(arquivo);
  ASSERT_EQ(celulas.size(), 2u);
  ASSERT_EQ(celulas[1].size(), 3u);
  EXPECT_EQ(celulas[1][0].numero, 1.5);
  EXPECT_EQ(celulas[1][0].texto, "1.5");
  EXPECT_EQ(celulas[1][1].numero, 1234.56);
  EXPECT_EQ(celulas[1][2].tipo, report::CelulaPlanilha::Tipo::Texto) << "a text stays a text";
  std::filesystem::remove(arquivo);
}

TEST(ImportaTitulosTest, EachRowIsReadCheckedAndKeptWithItsErrorsInOrder) {
  std::vector<std::vector<Celula>> linhas;
  linhas.push_back(Linha());  // valid: 0,90 and a typed date
  // The same date as text, and a value one cent under the 0,90 minimum.
  auto texto = Linha();
  texto[0] = T("10/05/2025");
  texto[2] = T("0,89");
  linhas.push_back(texto);
  // Several faults in one row: a date in year-month-day text, which is still accepted, a value
  // that isn't a number and reads as 0,00, a name one character over the 60 allowed, and a house
  // number with a letter, which is kept empty and brings the address error.
  auto tres = Linha();
  tres[0] = T("2025-05-10");
  tres[2] = T("abc");
  tres[4] = T(std::string(61, 'x').c_str());
  tres[6] = T("12A");
  linhas.push_back(tres);
  // Text beyond the 14th column doesn't make a row count as filled.
  std::vector<Celula> embranco(14, V);
  embranco.push_back(T("só a 15ª coluna"));
  linhas.push_back(embranco);
  // Exactly 60 characters, the longest name that passes.
  auto sessenta = Linha();
  sessenta[4] = T(std::string(60, 'y').c_str());
  // Fourteen digits are well inside what a double holds exactly (up to 2^53, about 9.0e15), so no
  // digit of the document is lost.
  sessenta[3] = N(11222333000181);  // a CNPJ typed as a number
  linhas.push_back(sessenta);

  qv::data::DataSet cds;
  // Five rows go in and four come out: the count includes the rows with errors, not just the valid
  // ones.
  ASSERT_EQ(LerPlanilha(Planilha("qv_titulos.xlsx", linhas), cds), 4) << "the row blank in its 14 columns is skipped";
  std::vector<std::string> lidas;
  for (cds.First(); !cds.Eof(); cds.Next())
    lidas.push_back(cds.FieldByName("data").AsDate().ToString() + "|" +
                    cds.FieldByName("valor").AsCurrency().Formata(2) + "|" + cds.FieldByName("cliente").AsString().substr(0, 8) +
                    "|" + cds.FieldByName("numero").AsString() + "|" + cds.FieldByName("municipio").AsString() + "|" +
                    (cds.FieldByName("valido").AsBoolean() ? "ok" : "X") + "|" + cds.FieldByName("erros").AsString());
  // Texts arrive in capitals, accented letters too. The client is cut to 8 characters above just
  // to keep the 60 and 61 character names short here.
  EXPECT_EQ(lidas, (std::vector<std::string>{
                       "10/05/2025|0,90|ANA LIMA|12|VITÓRIA|ok|",
                       "10/05/2025|0,89|ANA LIMA|12|VITÓRIA|X|Valor Inválido: Valor do título é inferior a R$ 0,90",
                       "10/05/2025|0,00|XXXXXXXX||VITÓRIA|X|Valor Inválido: Valor do título é inferior a R$ 0,90\n"
                       "Nome do Cliente: “O nome deve ter entre 1 e 60 caracteres.\n"
                       "Endereço Inválido: Verifique o endereço.",
                       "10/05/2025|0,90|YYYYYYYY|12|VITÓRIA|ok|"}));

  // An empty title breaks all six rules, which fixes the order of the messages: one per line, with
  // no line break after the last.
  EXPECT_EQ(ValidaTitulo({}), "Descrição do Serviço: A descrição do serviço contém caracteres inválidos ou está incompleta.\n"
                              "Valor Inválido: Valor do título é inferior a R$ 0,90\n"
                              "Documento Inválido: O número do documento inserido não é válido.\n"
                              "Nome do Cliente: “O nome deve ter entre 1 e 60 caracteres.\n"
                              "Endereço Inválido: Verifique o endereço.\n"
                              "Data Inválida: Verifique o data.");
  // The key is the column title in lower case without accents or the slash, which is how the
  // DataSet's fields are named.
  EXPECT_EQ(ChaveColunaPlanilha("CPF/CNPJ"), "cpfcnpj");
  EXPECT_EQ(ChaveColunaPlanilha("Serviço"), "servico");
}

TEST(ImportaTitulosTest, AHeaderOnlyWorkbookLoadsNothingAndAnotherLayoutIsRefused) {
  qv::data::DataSet cds;
  // One row is put in beforehand, so that each refused or empty load below can be seen to leave
  // the DataSet as it was: the count must stay 1.
  CriaDadosPlanilha(cds);
  cds.Append();
  cds.FieldByName("cliente").SetAsString("ANTES");
  cds.Post();
  EXPECT_EQ(LerPlanilha(Planilha("qv_so_cabecalho.xlsx", {}), cds), 0);
  EXPECT_EQ(cds.RecordCount(), 1) << "nothing loaded, nothing lost";

  // One changed title out of 14 is enough for the whole workbook to be refused.
  auto outro = kCabecalho;
  outro[2] = "Preço";
  EXPECT_EQ(Erro([&] { LerPlanilha(Planilha("qv_outro.xlsx", {Linha()}, outro), cds); }),
            "Parece que você está tentando importar uma planilha que não está no formato padrão do sistema. Por favor, "
            "certifique-se de utilizar o modelo disponibilizado.");
  // The first row is valid and the second isn't, so a loader that added rows as it read them would
  // leave a count of 2.
  auto data = Linha();
  data[0] = T("31/02/2025");
  // The header is the workbook's row 1, so the second row of titles is its row 3.
  EXPECT_EQ(Erro([&] { LerPlanilha(Planilha("qv_data.xlsx", {Linha(), data}), cds); }),
            "A data '31/02/2025' da linha 3 não é uma data válida.");
  EXPECT_EQ(cds.RecordCount(), 1) << "an unreadable date loads no row";
  // Money holds 64 bits of ten-thousandths, under 1e+15 reais: 1e+30 is past it, refused naming the cell.
  auto valor = Linha();
  valor[2] = N(1e30);
  EXPECT_EQ(Erro([&] { LerPlanilha(Planilha("qv_valor.xlsx", {valor}), cds); }),
            "O campo Valor da linha 2 tem o valor 1e+30, que está fora do limite de um valor monetário.");
  EXPECT_EQ(cds.RecordCount(), 1);
  EXPECT_EQ(Erro([&] { LerPlanilha("/nao/existe.xlsx", cds); }),
            "Não foi possível abrir a planilha /nao/existe.xlsx.");

  // The template's header and a number in the last cell Excel allows: the block from A1 to it would take
  // 16 G cells, and the workbook is refused in the user's words before any is laid out.
  const std::string enorme = (std::filesystem::temp_directory_path() / "qv_ultima_celula.xlsx").string();
  {
    lxw_workbook* livro = workbook_new(enorme.c_str());
    lxw_worksheet* folha = workbook_add_worksheet(livro, nullptr);
    for (std::size_t c = 0; c < kCabecalho.size(); ++c)
      worksheet_write_string(folha, 0, static_cast<lxw_col_t>(c), kCabecalho[c].c_str(), nullptr);
    // Only 15 cells are written, so the file is small; it is the extent, 1048576 rows by 16384
    // columns, that passes the limit.
    worksheet_write_number(folha, 1048575, 16383, 1, nullptr);  // XFD1048576
    ASSERT_EQ(workbook_close(livro), LXW_NO_ERROR);
  }
  EXPECT_EQ(Erro([&] { LerPlanilha(enorme, cds); }),
            "A planilha " + enorme + " ocupa 1048576 linhas de 16384 colunas, mais que as 2000000 células que esta "
            "importação lê.");
  EXPECT_EQ(cds.RecordCount(), 1);
}

TEST(ImportaTitulosTest, AnOlderBinaryWorkbookReadsTheSameWay) {
  qv::data::DataSet cds;
  ASSERT_EQ(LerPlanilha(QV_FINANCE_DADOS "/titulos.xls", cds), 2);
  cds.First();
  EXPECT_EQ(cds.FieldByName("data").AsDate().ToString(), "10/05/2025");
  EXPECT_EQ(cds.FieldByName("servico").AsString(), "MANUTENÇÃO");
  EXPECT_EQ(cds.FieldByName("valor").AsCurrency().Formata(2), "150,50");
  EXPECT_TRUE(cds.FieldByName("valido").AsBoolean()) << cds.FieldByName("erros").AsString();
  cds.Next();
  // The second row fails every rule but the date's: its messages are the empty title's list
  // without the last one.
  EXPECT_EQ(cds.FieldByName("data").AsDate().ToString(), "10/05/2025") << "a date written as text";
  EXPECT_EQ(cds.FieldByName("erros").AsString(),
            "Descrição do Serviço: A descrição do serviço contém caracteres inválidos ou está incompleta.\n"
            "Valor Inválido: Valor do título é inferior a R$ 0,90\n"
            "Documento Inválido: O número do documento inserido não é válido.\n"
            "Nome do Cliente: “O nome deve ter entre 1 e 60 caracteres.\n"
            "Endereço Inválido: Verifique o endereço.");
}

// Gives each test its own fake API and a session already logged in to it. The server must start
// first, since its port goes into the session's address, and the login must match the one user the
// fake was built with. The session is declared after the server and so is destroyed before it.
class ImportaTitulosApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    porta_ = api_.start();
    sessao_ = std::make_unique<qv::core::TAuthorization>("http://127.0.0.1:" + std::to_string(porta_));
    sessao_->CreateSession({"11.222.333/0001-81", "ADMIN", "s3nha"});
  }
  qvfakes::FakeWebApi api_{{{"11.222.333/0001-81", "ADMIN", "s3nha"}}};
  int porta_ = 0;
  std::unique_ptr<qv::core::TAuthorization> sessao_;
};

TEST_F(ImportaTitulosApiTest, OnlyValidRowsAreSentAndAStaleTokenIsRenewedOnce) {
  auto invalida = Linha();
  // 0,50 is under the minimum, so this row is loaded but must stay out of the JSON.
  invalida[2] = N(0.5);
  qv::data::DataSet cds;
  ASSERT_EQ(LerPlanilha(Planilha("qv_envio.xlsx", {Linha(), invalida}), cds), 2);
  const std::string json = GeraJsonTitulosValidos(cds);
  // The ordered variant keeps the keys as they stand in the text; the plain one would sort them
  // and the order check below would prove nothing.
  const auto lista = nlohmann::ordered_json::parse(json);
  ASSERT_EQ(lista.size(), 1u);
  std::vector<std::string> chaves;
  for (const auto& [k, v] : lista[0].items()) chaves.push_back(k);
  // The 14 columns of the workbook, three tax keys that no column feeds, and the two results of
  // the check.
  EXPECT_EQ(chaves, (std::vector<std::string>{"uf", "data", "cpfcnpj", "cep", "cliente", "endereco", "numero",
                                              "complemento", "bairro", "municipio", "valor", "contato", "email",
                                              "tributoRetencaoFederal", "irrf", "inss", "servico", "valido",
                                              "erros"}));
  EXPECT_EQ(lista[0]["data"], "10/05/2025");
  // The types differ by key: the house number, typed as text, goes out as a number, the document
  // keeps its punctuation, and "valido" is the text "True", not a JSON boolean.
  EXPECT_EQ(lista[0]["numero"], 12);
  EXPECT_DOUBLE_EQ(lista[0]["valor"].get<double>(), 0.9);
  EXPECT_EQ(lista[0]["cpfcnpj"], "529.982.247-25");
  EXPECT_EQ(lista[0]["valido"], "True");
  EXPECT_EQ(lista[0]["erros"], "");

  // The session still holds its token, so the first post is answered with 401 and the renewal
  // happens inside the call.
  api_.expireAccessTokens();
  TImportarExecel::ImportarTitulos(json, *sessao_);
  EXPECT_EQ(api_.refreshCount(), 1);
  EXPECT_EQ(api_.importRequests(), 2) << "the 401, then the repeat";
  // Two requests but one body: the fake keeps just the accepted one, which must equal the JSON
  // byte for byte.
  ASSERT_EQ(api_.importedBodies().size(), 1u);
  EXPECT_EQ(api_.importedBodies()[0], json);

  // The queued statuses answer the next posts in order. The counters run on from the steps above,
  // so one more renewal makes 2.
  api_.queueImportStatuses({403, 201});
  TImportarExecel::ImportarTitulos("[]", *sessao_);
  EXPECT_EQ(api_.refreshCount(), 2) << "403 renews the session as 401 does";
  EXPECT_EQ(api_.importedBodies().back(), "[]") << "only invalid rows: an empty array";

  api_.queueImportStatuses({422});
  EXPECT_EQ(Erro([&] { TImportarExecel::ImportarTitulos(json, *sessao_); }), "Títulos recusados pela API");
  api_.queueImportStatuses({403, 403});
  EXPECT_EQ(Erro([&] { TImportarExecel::ImportarTitulos(json, *sessao_); }), "Títulos recusados pela API")
      << "renewed once, repeated once, then the error";
}

}  // namespace
}  // namespace qv::finance
