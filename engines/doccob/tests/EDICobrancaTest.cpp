// The DOCCOB engine against files composed field by field from the published PROCEDA/ANFAVEA DOCCOB
// layouts (3.0A: 170 columns; 5.0: 280 columns), tests/data/doccob-30a.txt and doccob-50.txt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engines/doccob/EDICobranca.h"

using namespace ediCobranca;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps CR and LF as they are in the file, which the byte-for-byte comparisons below
// depend on.
std::string Le(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}
// Replaces whatever the file held, without translating line ends. The stream closes on return, so
// the bytes are on disk before a reader opens the same path.
void Grava(const fs::path& p, const std::string& s) {
  std::ofstream f(p, std::ios::binary);
  f << s;
}
// Splits on CRLF and leaves the terminator out of each entry. Needs every line closed by CRLF, the
// last one too. With "ab\r\ncd\r\n" the index goes 0, 4, 8 and stops at the size, giving "ab" and
// "cd" with no empty entry at the end.
std::vector<std::string> Linhas(const std::string& bytes) {
  std::vector<std::string> v;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto f = bytes.find("\r\n", i);
    v.push_back(bytes.substr(i, f - i));
    i = f + 2;
  }
  return v;
}

// Gives each test a folder of its own, so equal file names in different tests don't collide. A
// parameterised test's name holds a slash, as in "NadaGravado/Negativo", hence create_directories,
// which makes the nested levels and accepts a folder left by an earlier run. Call it only while a
// test runs: outside one, current_test_info() is null.
fs::path Tmp(const std::string& nome) {
  const fs::path dir = fs::path(QV_DOCCOB_TMP) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
  fs::create_directories(dir);
  return dir / nome;
}
fs::path Dado(const std::string& nome) { return fs::path(QV_DOCCOB_DADOS) / nome; }

// The model the golden files were composed from.
void Preenche(TEDICobranca& e, bool v50) {
  // Cabecalho.Id and the group's IdDocto are left unset here, and the golden test relies on that
  // to see the writer compose them. Changing any value below means changing both golden files.
  auto& c = e.Cabecalho;
  c.IdRegistro = "000";
  c.Remetente = "TRANSPORTES ALFA LTDA";
  c.Destinatario = "INDÚSTRIA BETA SA";
  c.Data = Date(2026, 3, 5);
  c.Hora = Time(14, 7);
  c.Sequencia = v50 ? 7 : 0;
  TDocCob& g = *e.InfoDocCob.New();
  g.IdRegistro = v50 ? "550" : "350";
  auto& t = g.Transportadora;
  t.IdRegistro = v50 ? "551" : "351";
  // The model mixes masked CNPJs, 18 characters long, with bare 14-digit ones. The field of record
  // 351 has 14 columns, so the punctuation has to be dropped on writing for the line to match the
  // golden file.
  t.CNPJ = "12.345.678/0001-95";
  t.Razao = "TRANSPORTES ALFA LTDA";
  TCobranca& d = *t.DoctoCobranca.New();
  d.IdRegistro = v50 ? "552" : "352";
  d.EmissorDocto = "ALFA";
  d.SerieDocto = "1";
  d.NumeroDocto = "1234";
  d.dtFatura = Date(2026, 3, 5);
  d.dtVencimento = Date(2026, 4, 4);
  d.vDocto = Currency::FromDouble(1234.5);
  d.vICMS = Currency::FromDouble(148.14);
  d.pMulta = 2;
  d.vJurosDiario = Currency::FromDouble(0.41);
  d.cBanco = 1;
  d.xBanco = "BANCO DO BRASIL";
  d.nAgencia = 12;
  d.dvAgencia = "3";
  d.nConta = 45678;
  d.dvConta = "05";
  d.CFOP = "5353";
  // The tax record 553 is filled for layout 5.0 alone; the 3.0A model leaves Impostos untouched.
  if (v50) {
    d.Impostos.IdRegistro = "553";
    d.Impostos.vIcms = Currency::FromDouble(148.14);
    d.Impostos.pAliqIcms = Currency::FromInt(12);
    d.Impostos.vBCIcms = Currency::FromDouble(1234.5);
  }
  TConhecimentos& ct = *d.Conhectos.New();
  ct.IdRegistro = v50 ? "555" : "353";
  ct.EmissorCTe = "ALFA";
  ct.SerieCTe = "1";
  ct.nCTe = "1234";
  ct.vFrete = Currency::FromDouble(1234.5);
  ct.dtEmissao = Date(2026, 3, 1);
  ct.CNPJRemetente = "11.111.111/0001-11";
  ct.CNPJDestinatario = "22222222000122";
  ct.CNPJEmissorCTe = "12345678000195";
  ct.UFEmbarcador = "SP";
  ct.UFEmissorCTe = "SP";
  ct.UFDestinatario = "RJ";
  ct.CTDevolucao = tediSimNao::tediNao;
  TNFCT& nf = *d.NotasFiscais.New();
  nf.IdRegistro = v50 ? "556" : "354";
  nf.xSerie = "1";
  nf.xNumero = "5678";
  nf.dtEmissao = Date(2026, 2, 28);
  // 150.25 has an exact binary form, so the golden test can compare the weight read back with
  // plain equality.
  nf.qPesoNF = 150.25;
  nf.vNF = Currency::FromInt(10000);
  nf.CNPJEmissor = "11111111000111";
  nf.Devolucao = tediSimNao::tediNao;
  g.TotCobranca.IdRegistro = v50 ? "559" : "355";
  // The total agrees with the model's single document: one document, 1234.50.
  g.TotCobranca.nQtde = 1;
  g.TotCobranca.vTotal = Currency::FromDouble(1234.5);
}

// One layout version with its golden file, its line width in bytes and the two identifiers the
// writer must compose. PrintTo makes a failing case show the golden file's name instead of raw
// bytes.
struct Versao {
  friend void PrintTo(const Versao& v, std::ostream* os) { *os << v.golden; }
  tveEdi versao;
  const char* golden;
  std::size_t largura;
  const char* id;
  const char* idDocto;
};
class Golden : public ::testing::TestWithParam<Versao> {};

// Writes the model and compares it with the golden file, then reads the golden file and writes it
// again. The first half covers the writer alone; the second shows that reading loses nothing the
// writer needs.
TEST_P(Golden, EscritoIgualAoArquivoDoLeiauteELidoDeVoltaIgual) {
  const Versao& v = GetParam();
  const bool v50 = v.versao == tveEdi::ve50;
  TEDICobranca e;
  e.Versao = v.versao;
  Preenche(e, v50);
  const fs::path saida = Tmp("saida.txt");
  e.GravarArquivo(saida.string());
  const std::string esperado = Le(Dado(v.golden));
  EXPECT_EQ(Le(saida), esperado);
  for (const auto& l : Linhas(Le(saida))) EXPECT_EQ(l.size(), v.largura) << l.substr(0, 3);
  // Writing also changes the component: the identifiers left empty by Preenche are now set in the
  // model itself, and Conteudo is empty again once the file is saved.
  EXPECT_EQ(e.Cabecalho.Id, v.id);
  EXPECT_EQ(e.InfoDocCob.Items(0)->IdDocto, v.idDocto);
  EXPECT_TRUE(e.Conteudo.empty());

  // Read back into a fresh component, written again: the same bytes, so the model read is the model written.
  TEDICobranca r;
  // The version must be set before reading, since it decides which record codes the reader
  // recognises.
  r.Versao = v.versao;
  r.LerArquivo(Dado(v.golden).string());
  // An ASSERT, because the lines after it take item 0 and would have nothing to look at without a
  // group.
  ASSERT_EQ(r.InfoDocCob.Count(), 1);
  const TCobranca& d = *r.InfoDocCob.Items(0)->Transportadora.DoctoCobranca.Items(0);
  EXPECT_EQ(d.vDocto, Currency::FromDouble(1234.5));
  EXPECT_EQ(d.nConta, 45678);
  EXPECT_EQ(d.dtVencimento, Date(2026, 4, 4));
  EXPECT_EQ(d.NotasFiscais.Items(0)->qPesoNF, 150.25);
  // Text fields come back with the blanks that pad them to their column width; the reader doesn't
  // trim them.
  EXPECT_EQ(r.Cabecalho.Destinatario, "INDÚSTRIA BETA SA                  ");
  EXPECT_EQ(r.Cabecalho.Hora, Time(14, 7));
  const fs::path outra = Tmp("releitura.txt");
  r.GravarArquivo(outra.string());
  EXPECT_EQ(Le(outra), esperado);

  // A second read into the same component appends its groups.
  r.LerArquivo(Dado(v.golden).string());
  EXPECT_EQ(r.InfoDocCob.Count(), 2);
  r.LimpaRegistros();
  EXPECT_EQ(r.InfoDocCob.Count(), 0);
}

// Both identifiers follow from the header's 5 March, 14:07 and sequence. For 3.0A, "COB" is
// followed by 0503 (day, month), 1407 (hour, minute) and 0 for the sequence. For 5.0 it is
// followed by 50, then 0503 and the sequence 7 as 007, with no time. The document identifier
// differs only in its prefix, "COBRA".
INSTANTIATE_TEST_SUITE_P(Versoes, Golden,
                         ::testing::Values(Versao{tveEdi::ve30a, "doccob-30a.txt", 170, "COB050314070", "COBRA050314070"},
                                           Versao{tveEdi::ve50, "doccob-50.txt", 280, "COB500503007", "COBRA500503007"}),
                         [](const auto& info) { return info.param.largura == 170 ? std::string("v30A") : std::string("v50"); });

// Columns of the 3.0A layout: record 351 CNPJ 4-17, record 352 amount 44-58, record 000 Id 84-95.
TEST(DoccobEscrita, CamposNasColunasDoLeiaute) {
  TEDICobranca e;
  e.Versao = tveEdi::ve30a;
  Preenche(e, false);
  // Identifiers set by the caller are kept instead of composed. The short one is padded with
  // blanks to 12 columns, while the 19-character one is cut to its first 14 without a refusal,
  // unlike a document number that is too long.
  e.Cabecalho.Id = "MEU";
  e.InfoDocCob.Items(0)->IdDocto = "IDENTIFICACAO-LONGA";
  e.InfoDocCob.Items(0)->Transportadora.CNPJ = "";
  const fs::path saida = Tmp("campos.txt");
  e.GravarArquivo(saida.string());
  const auto l = Linhas(Le(saida));
  // Offsets are the layout's columns less one, so column 84 is offset 83. The lines follow the
  // record order: l[0] is the header, l[1] the group 350, l[2] the carrier 351 and l[3] the
  // document 352.
  EXPECT_EQ(l[0].substr(83, 12), "MEU         ");
  EXPECT_EQ(e.Cabecalho.Id, "MEU");
  EXPECT_EQ(l[1].substr(3, 14), "IDENTIFICACAO-");
  EXPECT_EQ(l[2].substr(3, 14), "00000000000000");
  // Amounts carry two implied decimals and leading zeros: 1234.50 becomes 123450, filled up to 15
  // digits. The empty CNPJ above is filled with zeros in the same way, not with blanks.
  EXPECT_EQ(l[3].substr(43, 15), "000000000123450");
  // The zero date is the 30th of December 1899 (discount limit, 92-99).
  EXPECT_EQ(l[3].substr(91, 8), "30121899");
}

// An empty group list is valid and yields the header alone. That differs from the SemGrupo case
// below, where a group exists but its record code is empty, and the file is refused.
TEST(DoccobEscrita, CabecalhoSozinhoDaUmaLinha) {
  TEDICobranca e;
  e.Versao = tveEdi::ve30a;
  e.Cabecalho.IdRegistro = "000";
  const fs::path saida = Tmp("cabecalho.txt");
  e.GravarArquivo(saida.string());
  const auto l = Linhas(Le(saida));
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].size(), 170u);
}

// One way to spoil a valid model, and two fragments that must both appear in the refusal message.
// The altera lambdas can't capture anything, as they are held as plain function pointers.
struct Recusa {
  friend void PrintTo(const Recusa& r, std::ostream* os) { *os << r.nome; }
  const char* nome;
  void (*altera)(TEDICobranca&);
  const char* trecho1;
  const char* trecho2;
};
class DoccobRecusa : public ::testing::TestWithParam<Recusa> {};

// A value the field cannot hold whole, or a negative one, refuses the file naming record, field and value;
// a missing record refuses it with the required-record message. Nothing is saved either way.
TEST_P(DoccobRecusa, NadaGravado) {
  const Recusa& r = GetParam();
  TEDICobranca e;
  e.Versao = tveEdi::ve30a;
  Preenche(e, false);
  // The model is complete up to here, so the refusal can only come from this one change.
  r.altera(e);
  const fs::path saida = Tmp("recusa.txt");
  // Clears a file left by an earlier run; otherwise the check at the end would blame this run for
  // it.
  fs::remove(saida);
  try {
    e.GravarArquivo(saida.string());
    FAIL() << "gravou";
  } catch (const EEDICobranca& ex) {
    EXPECT_NE(std::string(ex.what()).find(r.trecho1), std::string::npos) << ex.what();
    EXPECT_NE(std::string(ex.what()).find(r.trecho2), std::string::npos) << ex.what();
  }
  // The refusal must leave no file at all, not even an empty or partly written one.
  EXPECT_FALSE(fs::exists(saida));
}

// Shortcut to the first document of the first group; valid only after Preenche has created both.
TCobranca& Doc(TEDICobranca& e) { return *e.InfoDocCob.Items(0)->Transportadora.DoctoCobranca.Items(0); }

// The first four cases give a field a value it can't take; the others remove a record. In NaoCabe,
// 10000000000000 with its two decimals needs 16 digits for a 15-column field. A record kept in a
// list is removed with Clear(), a single one by emptying its IdRegistro, which the writer takes as
// absent. Amounts appear in messages with a decimal comma, hence "-1,50".
INSTANTIATE_TEST_SUITE_P(
    Casos, DoccobRecusa,
    ::testing::Values(
        Recusa{"Negativo", [](TEDICobranca& e) { Doc(e).vDocto = Currency::FromDouble(-1.5); },
               "Valor do documento", "-1,50"},
        Recusa{"NaoCabe", [](TEDICobranca& e) { Doc(e).vDocto = Currency::FromInt(10000000000000); },
               "Documento de cobrança 1234", "Valor do documento"},
        Recusa{"NumeroLongo", [](TEDICobranca& e) { Doc(e).NumeroDocto = "12345678901"; },
               "Número do documento", "12345678901"},
        Recusa{"Quantidade", [](TEDICobranca& e) { e.InfoDocCob.Items(0)->TotCobranca.nQtde = 10000; },
               "Quantidade de documentos", "10000"},
        Recusa{"SemCTe", [](TEDICobranca& e) { Doc(e).Conhectos.Clear(); },
               "Nenhum Registro de Conhecimentos informado...,\r", "É Obrigatório o preenchimento deste registro."},
        Recusa{"SemGrupo", [](TEDICobranca& e) { e.InfoDocCob.Items(0)->IdRegistro.clear(); },
               "Nenhum Registro de Identificação informado", "Obrigatório"},
        Recusa{"SemDocumento", [](TEDICobranca& e) {
                 e.InfoDocCob.Items(0)->Transportadora.DoctoCobranca.Clear();
               },
               "Nenhum Registro de Docto. de Cobrança não informado", "Obrigatório"},
        Recusa{"SemTotal", [](TEDICobranca& e) { e.InfoDocCob.Items(0)->TotCobranca.IdRegistro.clear(); },
               "Nenhum Registro Totalizador da Cobrança não informado", "Obrigatório"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(DoccobLeitura, FimDaLeitura) {
  const std::string golden = Le(Dado("doccob-30a.txt"));
  const auto linhas = Linhas(golden);
  auto junta = [](const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v) s += l + "\r\n";
    return s;
  };
  // A foreign line after a total ends the reading: the group after it is not read.
  {
    auto v = linhas;
    // The foreign line has the full 170 columns, so only its code sets it apart. The lines
    // appended next leave out the header and repeat a whole valid group, so a reader that carried
    // on would count 2.
    v.push_back("999" + std::string(167, ' '));
    v.insert(v.end(), linhas.begin() + 1, linhas.end());
    const fs::path p = Tmp("estranha.txt");
    Grava(p, junta(v));
    TEDICobranca r;
    r.Versao = tveEdi::ve30a;
    r.LerArquivo(p.string());
    EXPECT_EQ(r.InfoDocCob.Count(), 1);
  }
  // The 5.0 reader knows the groups by 550: a file of 350 groups gives the header only.
  {
    TEDICobranca r;
    r.Versao = tveEdi::ve50;
    r.LerArquivo(Dado("doccob-30a.txt").string());
    // No group and no error: lines of 170 columns, shorter than the 280 of layout 5.0, still give
    // a header whose Id can be read.
    EXPECT_EQ(r.InfoDocCob.Count(), 0);
    EXPECT_EQ(r.Cabecalho.Id, "COB050314070");
  }
}

TEST(DoccobLeitura, ArquivoCurtoOuAusente) {
  const auto linhas = Linhas(Le(Dado("doccob-30a.txt")));
  // Cut before the total, after the header, and empty.
  for (std::size_t n : {linhas.size() - 1, std::size_t{1}, std::size_t{0}}) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += linhas[i] + "\r\n";
    const fs::path p = Tmp("curto.txt");
    Grava(p, s);
    TEDICobranca r;
    r.Versao = tveEdi::ve30a;
    try {
      r.LerArquivo(p.string());
      ADD_FAILURE() << n << " linhas lidas";
    } catch (const EEDICobranca& ex) {
      // All three cuts end in the same message, so a file lacking its total is refused just as an
      // empty one is.
      EXPECT_NE(std::string(ex.what()).find("arquivo incompleto"), std::string::npos) << ex.what();
    }
  }
  // A document not followed by its CT-e.
  {
    std::string s;
    // Drops the CT-e records and keeps the rest, including the invoice and the total, so the file
    // is complete except for the record that must follow the document.
    for (std::size_t i = 0; i < linhas.size(); ++i)
      if (!linhas[i].starts_with("353")) s += linhas[i] + "\r\n";
    const fs::path p = Tmp("semcte.txt");
    Grava(p, s);
    TEDICobranca r;
    r.Versao = tveEdi::ve30a;
    // The inner catch checks the message and rethrows, because EXPECT_THROW sees the exception's
    // type but not its text.
    EXPECT_THROW(
        {
          try {
            r.LerArquivo(p.string());
          } catch (const EEDICobranca& ex) {
            EXPECT_TRUE(std::string(ex.what()).starts_with("Nenhum Registro de Conhecimentos informado"));
            throw;
          }
        },
        EEDICobranca);
  }
  // Versao keeps its default here: a file that doesn't exist is refused whichever layout is set.
  TEDICobranca r;
  try {
    r.LerArquivo(Tmp("nao-existe.txt").string());
    ADD_FAILURE();
  } catch (const EEDICobranca& ex) {
    EXPECT_STREQ(ex.what(), "Erro: Arquivo especificado não encontrado !!");
  }
}

// Reading a code ignores case, as "e" and "car" show. Unknown text doesn't fail but falls back to
// a default, so "XYZ" gives tcBanco; in the other direction, a value outside the enum gives empty
// text.
TEST(DoccobCodigos, TabelasDosCodigos) {
  EXPECT_EQ(AcaoToStr(tpAcao::tpaComplementar), "C");
  EXPECT_EQ(AcaoToStr(static_cast<tpAcao>(7)), "");
  EXPECT_EQ(StrToAcao("e"), tpAcao::tpaExcluir);
  EXPECT_EQ(StrToCobranca("car"), tpCobranca::tcCarteira);
  EXPECT_EQ(StrToCobranca("XYZ"), tpCobranca::tcBanco);
  EXPECT_EQ(DocCobrancaToStr(tpDocCobranca::tdcRomaneio), "1");
  EXPECT_EQ(StrToSimNao("n"), tediSimNao::tediNao);
}

// A value outside the tables writes a zero for the document kind (column 14) and I for the action (167).
TEST(DoccobEscrita, CodigoForaDaTabela) {
  TEDICobranca e;
  e.Versao = tveEdi::ve30a;
  Preenche(e, false);
  // Unlike an amount that doesn't fit, a code outside its table doesn't refuse the file. AcaoToStr
  // gives empty text for such a value, yet the column still receives a letter.
  Doc(e).TipoDocto = static_cast<tpDocCobranca>(5);
  Doc(e).Acao = static_cast<tpAcao>(5);
  const fs::path saida = Tmp("codigos.txt");
  e.GravarArquivo(saida.string());
  const auto l = Linhas(Le(saida));
  EXPECT_EQ(l[3][13], '0');
  EXPECT_EQ(l[3][166], 'I');
}

}  // namespace
