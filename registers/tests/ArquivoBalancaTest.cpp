// The scale files on the "db" fixture: the products the scale query selects (active, on the scale,
// with a sector of the company, once per sector, the promotion in force today), the five layouts
// byte for byte against golden files, the rows no layout can hold left out and listed, and a
// failed write that leaves the previous files as they were.
#include "registers/balanca/ArquivoBalanca.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/Erros.h"
#include "platform/data/DataSet.h"
#include "platform/text/Arquivo.h"
#include "registers/tests/ProdutoTeste.h"
#include "reports/Consulta.h"
#include "platform/text/Numero.h"

#include <gtest/gtest.h>

namespace qv::registers {
namespace {

namespace fs = std::filesystem;
using namespace qv::core;

// The process id keeps test processes running at the same time apart, and the removal clears what
// an earlier process with the same id may have left.
fs::path PastaTemporaria(const char* nome) {
  const fs::path p = fs::temp_directory_path() / (std::string("qv_balanca_") + nome + "_" + std::to_string(getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// Keeps the order of the refusals, so the comparisons below check order as well as content.
std::vector<std::int64_t> Codigos(const std::vector<TProdutoRecusado>& r) {
  std::vector<std::int64_t> c;
  for (const auto& x : r) c.push_back(x.codigo);
  return c;
}

// A row that every layout accepts as it stands, provided the code and price fit. Tests change one
// field at a time from here.
TProdutoBalanca Produto(std::int64_t codigo, std::string nome, double preco = 1.0) {
  TProdutoBalanca p;
  p.CODIGOSETOR = 1;
  p.NOMESETOR = "SETOR";
  p.UNIDADE = "KG";
  p.CODIGOPRODUTO = codigo;
  p.VALORVENDA = preco;
  p.NOMEPRODUTO = std::move(nome);
  return p;
}

class ArquivoBalancaTest : public teste::ProdutoDbTest {
 protected:
  // A scale product of the fixture, numbered `externo`, in the given sectors of the company.
  std::string Balanca(std::int64_t externo, const std::string& nome, const char* unidade, double preco,
                      const std::string& referencia, int validade, const std::string& observacao = {},
                      const std::string& ingredientes = {}, std::initializer_list<std::string> setores = {},
                      const char* ativo = "S", const char* balanca = "S") {
    // The product is inserted through its class, then a direct UPDATE sets the columns the scale
    // query reads. Texts are pasted between SQL quotes, so fixture values must hold no apostrophe.
    TProduto p;
    Preenche(p, nome, "N", preco);
    p.Insere();
    const std::string codigo = p.GetCampo("CODIGO").AsString();
    // Only remembered here; Fixture gives the products these numbers once all of them exist.
    novos_.push_back({codigo, externo});
    Executa({"UPDATE produto SET pro_cd_unidademedidasaida = (SELECT MIN(uni_cd_unidade) FROM auxiliares.unidade_medida "
             "WHERE uni_ds_unidade = '" + std::string(unidade) + "'), pro_ds_referencia = '" + referencia +
             "', pro_cd_diasvalidade = " + std::to_string(validade) + ", pro_tx_observacao = '" + observacao +
             "', pro_tx_ingrediente = '" + ingredientes + "', pro_fl_ativo = '" + ativo + "', pro_fl_balanca = '" +
             balanca + "' WHERE pro_cd_produto = " + codigo});
    // Keyed by the table's sequence: a key of the test's own choosing can be the one a parallel
    // test is handed.
    for (const auto& s : setores) {
      // The company is read from the sector's own row, so the same statement serves this company's
      // sectors and another's.
      const std::string sql = "INSERT INTO produto_setor (prs_cd_produto, prs_cd_setor, prs_cd_empresa) VALUES (" +
                              codigo + ", " + s + ", (SELECT set_cd_codempresa FROM setor WHERE set_cd_setor = " + s + "))";
      // Setor lists the other companies' sectors in `alheios_`; a link to one of them must be
      // written by the owner as well.
      if (std::find(alheios_.begin(), alheios_.end(), s) != alheios_.end())
        qvtest::ownerSql(*env_, sql);
      else
        Executa({sql});
    }
    return codigo;
  }

  // Another company's sector (and a product's row in it) is the fixture's, written as the owner: this
  // session does not reach it.
  std::string Setor(int externo, const std::string& nome, std::int64_t empresa) {
    // The new key comes back through RETURNING, as the first column of the first row, and is kept
    // so that TearDown can delete the sector.
    if (empresa != empresa_) {
      alheios_.push_back(qvtest::ownerSql(*env_, "INSERT INTO setor (set_cd_codigo_externo, set_ds_nome, "
                                                 "set_cd_codempresa) VALUES (" + std::to_string(externo) + ", '" + nome +
                                                     "', " + std::to_string(empresa) + ") RETURNING set_cd_setor")
                             .at(0)
                             .at(0));
      return alheios_.back();
    }
    Executa({"INSERT INTO setor (set_cd_codigo_externo, set_ds_nome, set_cd_codempresa) VALUES (" +
             std::to_string(externo) + ", '" + nome + "', " + std::to_string(empresa) + ")"});
    // The key is read back by name and company; MAX takes the newest should the name repeat.
    return Valor("SELECT MAX(set_cd_setor) FROM setor WHERE set_ds_nome = '" + nome + "' AND set_cd_codempresa = " +
                 std::to_string(empresa));
  }

  // `inicio` and `fim` are SQL expressions pasted unquoted, such as `CURRENT_DATE - 10`, so the
  // periods move with the day the test runs.
  void Promocao(const std::string& codigo, const char* inicio, const char* fim, double valor) {
    Executa({"INSERT INTO produto_precopromocional (prp_cd_produto, prp_dt_iniciopromocao, prp_dt_finalpromocao, "
             "prp_vl_valor, prp_fl_descpercentpromocional, ppr_cd_rede) VALUES (" + codigo + ", " + inicio + ", " +
             fim + ", " + qv::text::NumeroGeral(valor) + ", 'N', " + std::to_string(rede_) + ")"});
  }

  // The fixture: every edge case of the layouts and of the selection in one set of products.
  void Fixture() {
    // Sectors come first, since the products need their keys. The codes 3, 12 and 5 are external
    // numbers; the strings held here are database keys.
    const std::string padaria = Setor(3, "PADARIA", empresa_), frios = Setor(12, "FRIOS", empresa_);
    const std::string outra = Setor(5, "OUTRA LOJA", empresa_ + 1);
    const std::string pao = Balanca(11, "PAO DE SAL", "KG", 12.5, "AB12", 0, {}, {}, {padaria});
    Promocao(pao, "CURRENT_DATE - 10", "CURRENT_DATE - 1", 9.99);  // ended yesterday
    // Two sectors must give two rows of the same product. It also carries a zero price, which is
    // accepted.
    Balanca(12, "QUEIJO MINAS PADRAO 1K", "UN", 0, "ABCDEFGH", 30, "CONSERVAR REFRIGERADO", "LEITE, SAL E COALHO",
            {padaria, frios});
    // The ingredients are 60 + 60 + 3 = 123 characters, with a different letter in each stretch so
    // that a wrong cut shows in the golden files. The reference is empty and the observation has
    // accents.
    const std::string bolo =
        Balanca(13, "BOLO DE CHOCOLATE COM COBERTURA DE BRIGADEIRO E GRANULADO", "LT", 7.5, "", 5,
                "Contém glúten. Açúcar mascavo", std::string(60, 'A') + std::string(60, 'B') + "FIM", {frios});
    // Starts today, so it proves that the first day counts: the price read must be 6, not 7.5.
    Promocao(bolo, "CURRENT_DATE", "CURRENT_DATE + 3", 6);
    // 10,000.00 is 1000000 in cents, seven digits: Filizola takes it and the Toledo layouts refuse
    // it.
    Balanca(14, "ESPETO MISTO", "UN", 10000, "ESP1", 2, {}, {}, {padaria});
    // One digit more, 10000000 in cents, which every layout refuses.
    Balanca(15, "PICANHA MATURADA", "KG", 100000, "PIC1", 4, {}, {}, {frios});
    // A seven-digit code is refused when exporting by code, but passes by reference, where `LIN`
    // identifies the product.
    Balanca(1000000, "LINGUICA", "KG", 20, "LIN", 3, {}, {}, {padaria});
    // This reference and the next share their first six characters, `MORT00`. Exported by
    // reference, the first product keeps the scale code and the second is refused.
    Balanca(20, "MORTADELA", "KG", 30, "MORT0001", 10, {}, {}, {padaria});
    Balanca(21, "MORTADELA DEFUMADA", "KG", 32, "MORT0002", 10, {}, {}, {padaria});
    // This product and the three after it each miss one condition of the selection: active, on the
    // scale, in a sector, in a sector of this company. None may appear in the results.
    Balanca(16, "INATIVO", "KG", 1, "INA", 1, {}, {}, {padaria}, "N");
    Balanca(17, "FORA DA BALANCA", "KG", 1, "FOR", 1, {}, {}, {padaria}, "S", "N");
    Balanca(18, "SEM SETOR", "KG", 1, "SEM", 1);
    Balanca(19, "SETOR DE OUTRA EMPRESA", "KG", 1, "OUT", 1, {}, {}, {outra});
    // The database numbered the products as they came; their codes change only now, past its numbers.
    for (const auto& [codigo, externo] : novos_)
      Executa({"UPDATE produto SET pro_cd_codigo_externo = " + std::to_string(externo) + " WHERE pro_cd_produto = " +
               codigo});
  }

  // Runs the real query and the real reader, so the layout tests start from rows as the program
  // would get them.
  std::vector<TProdutoBalanca> Selecionados() {
    qv::data::DataSet ds;
    qv::reports::TConsulta consulta;
    consulta.FiltraProdutoBalanca(ds);
    return LeProdutosBalanca(ds);
  }

  void TearDown() override {
    // These rows are out of the session's reach, so the owner deletes them, links before the
    // sector they point to, and before the base fixture cleans up its own.
    for (const auto& s : alheios_)
      if (env_) qvtest::ownerSql(*env_, "DELETE FROM produto_setor WHERE prs_cd_setor = " + s +
                                            "; DELETE FROM setor WHERE set_cd_setor = " + s);
    teste::ProdutoDbTest::TearDown();
  }

  // Database key and the external number that Fixture will assign to it.
  std::vector<std::pair<std::string, std::int64_t>> novos_;
  std::vector<std::string> alheios_;  // other companies' sectors
};

TEST_F(ArquivoBalancaTest, TheScaleQueryListsActiveScaleProductsOncePerSectorWithThePromotionOfToday) {
  Fixture();
  const auto p = Selecionados();
  std::vector<std::pair<std::int64_t, std::int64_t>> linhas;
  for (const auto& x : p) linhas.emplace_back(x.CODIGOPRODUTO, x.CODIGOSETOR);
  // Pairs of product and sector, ordered by product and then sector. Product 12 appears twice; 16
  // to 19 are absent.
  EXPECT_EQ(linhas, (std::vector<std::pair<std::int64_t, std::int64_t>>{
                        {11, 3}, {12, 3}, {12, 12}, {13, 12}, {14, 3}, {15, 12}, {20, 3}, {21, 3}, {1000000, 3}}));
  ASSERT_EQ(p.size(), 9u);
  EXPECT_EQ(p[0].VALORVENDA, 12.5) << "a promotion that ended yesterday changes nothing";
  // Index 3 is product 13, because product 12 takes indexes 1 and 2.
  EXPECT_EQ(p[3].VALORVENDA, 6.0) << "the promotion in force today";
  EXPECT_EQ(p[0].UNIDADE, "KG");
  EXPECT_EQ(p[3].UNIDADE, "LT");
  EXPECT_EQ(p[2].NOMESETOR, "FRIOS");
  EXPECT_EQ(p[3].OBSERVACAO, "Contém glúten. Açúcar mascavo");
  EXPECT_EQ(p[3].INGREDIENTES.size(), 123u);
  EXPECT_EQ(p[1].DIASVALIDADE, 30);
}

TEST_F(ArquivoBalancaTest, TheFiveLayoutsEqualTheirGoldenFilesAndLeaveOutWhatTheyCannotHold) {
  Fixture();
  const auto produtos = Selecionados();
  struct Caso {
    TTipoBalanca tipo;
    TExportarPor por;
    const char* pasta;
    std::vector<std::int64_t> recusados;
  };
  // Product 14 fails on price, 15 on price and 1000000 on its code.
  const std::vector<std::int64_t> toledo{14, 15, 1000000};
  // Filizola holds the price of product 14, so only 15 and 1000000 go. By reference, in the last
  // case, the long code no longer matters, but 21 clashes with 20.
  for (const Caso& c : {Caso{TTipoBalanca::Filizola, TExportarPor::CodigoProduto, "filizola", {15, 1000000}},
                        Caso{TTipoBalanca::ToledoMGV4, TExportarPor::CodigoProduto, "mgv4", toledo},
                        Caso{TTipoBalanca::ToledoMGV5, TExportarPor::CodigoProduto, "mgv5", toledo},
                        Caso{TTipoBalanca::ToledoMGV5v2, TExportarPor::CodigoProduto, "mgv5v2", toledo},
                        Caso{TTipoBalanca::ToledoMGV5v3, TExportarPor::CodigoProduto, "mgv5v3", toledo},
                        Caso{TTipoBalanca::Filizola, TExportarPor::ReferenciaProduto, "referencia", {15, 21}}}) {
    SCOPED_TRACE(c.pasta);
    const auto e = GeraExportacaoBalanca(produtos, c.tipo, c.por);
    EXPECT_EQ(Codigos(e.recusados), c.recusados);
    const fs::path saida = PastaTemporaria(c.pasta);
    GravaArquivosBalanca(e, saida);
    for (const auto& a : e.arquivos) {
      const fs::path golden = fs::path(QV_REGISTERS_DADOS) / "balanca" / c.pasta / a.nome;
      // A missing file reads as empty text, so an absent golden file fails the comparison instead
      // of passing unnoticed.
      const std::string obtido = qv::text::LeArquivo(saida / a.nome).value_or("");
      EXPECT_EQ(obtido, qv::text::LeArquivo(golden).value_or(""))
          << a.nome << " differs from " << golden << "; written to " << saida / a.nome;
      EXPECT_EQ(obtido.substr(obtido.size() - 2), "\r\n") << "the last line ends like the others";
    }
    // On a failure the folder stays, so the files named in the message can be compared by hand.
    if (!HasFailure()) fs::remove_all(saida);
  }
  // Each refusal names what the scale cannot take.
  const auto e = GeraExportacaoBalanca(produtos, TTipoBalanca::ToledoMGV4, TExportarPor::CodigoProduto);
  // Refusals follow the order of the products: index 0 is product 14 and index 2 is product
  // 1000000.
  ASSERT_EQ(e.recusados.size(), 3u);
  EXPECT_EQ(e.recusados[0].motivo, "preço não cabe no arquivo (R$ 10.000,00)");
  EXPECT_EQ(e.recusados[2].motivo, "código 1000000 maior que 999999");
  const auto r = GeraExportacaoBalanca(produtos, TTipoBalanca::Filizola, TExportarPor::ReferenciaProduto);
  // The last refusal is product 21: `MORT0002` is cut to `MORT00`, which product 20 took first.
  EXPECT_EQ(r.recusados.back().motivo, "código de balança MORT00 já usado pelo produto 20");
}

TEST_F(ArquivoBalancaTest, AFailedWriteKeepsThePreviousFilesAndLeavesNoTemporaryFile) {
  Fixture();
  const auto e = GeraExportacaoBalanca(Selecionados(), TTipoBalanca::Filizola, TExportarPor::CodigoProduto);
  const fs::path pasta = PastaTemporaria("falha");
  // The temporary stream closes at the end of this statement, so the old content is on disk before
  // the export starts.
  std::ofstream(pasta / "CADTXT.txt") << "ANTERIOR";
  fs::create_directory(pasta / "SETORTXT.txt.part");  // nothing can be written under that name
  try {
    // One blocked name must stop the whole set: the files go to the scale together, so a new
    // CADTXT beside an old or absent SETORTXT would not match.
    GravaArquivosBalanca(e, pasta);
    ADD_FAILURE() << "the write should have failed";
  } catch (const AppError& erro) {
    // Only AppError is caught; an exception of another type leaves the block and fails the test.
    EXPECT_NE(std::string(erro.what()).find("Não foi possível gravar o arquivo"), std::string::npos) << erro.what();
  }
  EXPECT_EQ(qv::text::LeArquivo(pasta / "CADTXT.txt").value_or(""), "ANTERIOR");
  EXPECT_FALSE(fs::exists(pasta / "CADTXT.txt.part"));
  EXPECT_FALSE(fs::exists(pasta / "SETORTXT.txt"));
  fs::remove_all(pasta);
}

// The encoders on single rows: values the database cannot hold (long sector names, characters
// outside the code page) and the limits of each field.
TEST(ArquivoBalancaCodificacao, FieldsAreCutRefusedOrPaddedByTheirLayout) {
  // The value is written in cents without a separator and padded with zeros on the left: 12.5
  // becomes 1250, then 0001250 at width 7.
  EXPECT_EQ(FormataValorZeros(12.5, 7), "0001250");
  EXPECT_EQ(FormataValorZeros(12.5, 6), "001250");
  EXPECT_EQ(FormataValorZeros(0, 6), "000000");
  EXPECT_EQ(FormataValorZeros(10000, 6), "1000000") << "longer than its field: written whole";
  // 0.125 is exact in binary, so this is a true half cent: 12.5 cents must round up to 13, where
  // rounding to even would give 12.
  EXPECT_EQ(FormataValorZeros(0.125, 6), "000013");
  // Outer spaces are removed before padding on the right: `AB` plus two spaces. The next check
  // shows that this helper pads but does not cut.
  EXPECT_EQ(PreencheEspacos("  AB ", 4), "AB  ");
  EXPECT_EQ(PreencheEspacos("ABCDE", 3), "ABCDE");

  // The 20-letter name is cut to 12, `HORTIFRUTIGR`, and the digits of product 7 follow as 000007.
  auto setor = Produto(7, "PRODUTO");
  setor.NOMESETOR = "HORTIFRUTIGRANJEIROS";
  EXPECT_EQ(ExportaSetoresFilizola({setor}, TExportarPor::CodigoProduto),
            std::vector<std::string>{"HORTIFRUTIGR0000070001"});

  auto info = Produto(8, "PRODUTO");
  // 107 characters, seven beyond the limit of 100.
  info.OBSERVACAO = std::string(100, 'O') + "CORTADO";
  const auto txinfo = GeraArquivoInformacaoExtraToledoMGV5v2v3({info}, TExportarPor::CodigoProduto);
  ASSERT_EQ(txinfo.size(), 1u);
  EXPECT_EQ(txinfo[0].size(), 961u);
  // The window covers the 100 kept characters and the one after them. Had `CORTADO` not been
  // dropped, a `C` would stand in place of the `I`.
  EXPECT_EQ(txinfo[0].substr(6, 101), std::string(100, 'O') + "I");

  // Nine characters but 14 bytes in UTF-8, so padding or cutting by bytes would shift the fields
  // that follow.
  auto sinais = Produto(9, "CAFÉ ☕ 1€");
  const auto cad = GeraArquivoFilizola({sinais}, TExportarPor::CodigoProduto);
  ASSERT_EQ(cad.size(), 1u);
  const std::string bytes = ConteudoArquivoBalanca({"CADTXT.txt", cad});
  EXPECT_EQ(bytes.size(), 122u) << "one byte per character in Windows-1252";
  // É and € have their own Windows-1252 bytes, C9 and 80; the cup has none and becomes `?`. The
  // tenth byte is padding.
  EXPECT_EQ(bytes.substr(7, 10), "CAF\xC9 ? 1\x80 ");

  // Values a field cannot hold leave the row out of every file of the scale.
  struct Caso {
    const char* nome;
    TProdutoBalanca p;
    TExportarPor por;
    bool recusado;
  };
  // Each case changes one field of an otherwise acceptable product, so a refusal can only come
  // from that field.
  auto com = [](auto&& ajuste) {
    auto p = Produto(10, "PRODUTO");
    ajuste(p);
    return p;
  };
  for (const Caso& c : {
           // Cases sit on both sides of a limit: 999 and 1000 days, codes 999999 and 1000000. The
           // price 9999.99 is 999999 in cents, the largest that fits six digits.
           Caso{"validity of 999 days", com([](auto& p) { p.DIASVALIDADE = 999; }), TExportarPor::CodigoProduto, false},
           Caso{"validity of 1000 days", com([](auto& p) { p.DIASVALIDADE = 1000; }), TExportarPor::CodigoProduto, true},
           Caso{"sector 100", com([](auto& p) { p.CODIGOSETOR = 100; }), TExportarPor::CodigoProduto, true},
           Caso{"negative price", com([](auto& p) { p.VALORVENDA = -1; }), TExportarPor::CodigoProduto, true},
           Caso{"price 9999.99", com([](auto& p) { p.VALORVENDA = 9999.99; }), TExportarPor::CodigoProduto, false},
           Caso{"code 999999", com([](auto& p) { p.CODIGOPRODUTO = 999999; }), TExportarPor::CodigoProduto, false},
           Caso{"code 1000000 by code", com([](auto& p) { p.CODIGOPRODUTO = 1000000; }), TExportarPor::CodigoProduto,
                true},
           Caso{"code 1000000 by reference", com([](auto& p) { p.CODIGOPRODUTO = 1000000; }),
                TExportarPor::ReferenciaProduto, false},
       }) {
    SCOPED_TRACE(c.nome);
    const auto e = GeraExportacaoBalanca({c.p}, TTipoBalanca::ToledoMGV5v3, c.por);
    EXPECT_EQ(e.recusados.size(), c.recusado ? 1u : 0u);
    // The first file is present even when its only row was refused; it then simply has no lines.
    EXPECT_EQ(e.arquivos[0].linhas.size(), c.recusado ? 0u : 1u);
    if (!c.recusado) {
      // An accepted row has the same length whatever its values, since the record is of fixed
      // width.
      EXPECT_EQ(e.arquivos[0].linhas[0].size(), 156u);
    }
  }
}

}  // namespace
}  // namespace qv::registers
