#include "platform/text/Texto.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::text;

TEST(Texto, CaixaDeLetrasLatinas) {
  EXPECT_EQ(Maiusculas("ação é útil, ß ÷ ÿ"), "AÇÃO É ÚTIL, ß ÷ ÿ");
  EXPECT_EQ(Minusculas("AÇÃO É ÚTIL × Ÿ"), "ação é útil × Ÿ");
  // A byte that is no UTF-8 stays as it is.
  EXPECT_EQ(Maiusculas("a\xE7\xC3"), "A\xE7\xC3");
  EXPECT_TRUE(IguaisSemCaixa("Campo", "cAMPO"));
  EXPECT_FALSE(IguaisSemCaixa("Campo", "Campos"));
  EXPECT_TRUE(ContemSemCaixa("<NFe><Signature xmlns", "<signature"));
  EXPECT_TRUE(ContemSemCaixa("abc", ""));
  EXPECT_FALSE(ContemSemCaixa("<Signatur", "<signature"));
  EXPECT_TRUE(ContemSemCaixa("sss Signature", "SIGNATURE"));
  EXPECT_TRUE(ContemSemCaixa("<a><<sig", "<SIG"));
  EXPECT_FALSE(ContemSemCaixa("<a><si", "<sig"));
}

TEST(Texto, AparaDigitosAcentos) {
  EXPECT_EQ(Apara(" \t\r\n texto \r\n"), "texto");
  EXPECT_EQ(Apara(" \t "), "");
  EXPECT_EQ(SoDigitos("11.222-3a"), "112223");
  EXPECT_TRUE(TodosDigitos("0123"));
  EXPECT_FALSE(TodosDigitos(""));
  EXPECT_FALSE(TodosDigitos("1 2"));
  EXPECT_EQ(RetirarAcentos("Ação, Ñandu, Übel"), "Acao, Nandu, Ubel");
  // What is no accented letter passes as it is, a lead byte at the end or before another lead too.
  EXPECT_EQ(RetirarAcentos(""), "");
  EXPECT_EQ(RetirarAcentos("São Paulo \xC3"), "Sao Paulo \xC3");
  EXPECT_EQ(RetirarAcentos("\xC3\xC3\xA7" "a\xC3(\xC3\x86"), "\xC3" "ca\xC3(\xC3\x86");
}

TEST(Texto, TrocaTodosNaoReleOQueInseriu) {
  struct Caso {
    const char* texto;
    const char* de;
    const char* para;
    const char* esperado;
  };
  for (const Caso c : {Caso{"a;b;;c", ";", "\r\n", "a\r\nb\r\n\r\nc"}, Caso{"<a><b>", "<", "&lt;", "&lt;a>&lt;b>"},
                       Caso{"aaaa", "aa", "a", "aa"}, Caso{"xyz", "", "-", "xyz"}, Caso{"xyz", "q", "-", "xyz"},
                       Caso{"%S%%S%", "%S%", "", ""}}) {
    std::string t = c.texto;
    qv::text::TrocaTodos(t, c.de, c.para);
    EXPECT_EQ(t, c.esperado) << c.texto;
  }
}

// The linear searches answer as string_view::find and rfind do, at every start, the ends and past them included,
// and overlapping occurrences ("aa" in "aaa") too.
TEST(Texto, ProcuraAchaOndeFindAcha) {
  const std::string longo = std::string(5000, 'a') + "ab";
  for (const std::string_view texto : {std::string_view(""), std::string_view("<a><b></b></a>"), std::string_view(longo),
                                       std::string_view("</x></x:y>", 10), std::string_view("aaa")})
    for (const std::string_view procurado : {"", "<", "</b>", "</x:", "aab", "ab", "aa", "z", "<a><b></b></a>!"}) {
      for (std::size_t de = 0; de <= texto.size() + 1; de += texto.size() > 20 ? 997 : 1)
        EXPECT_EQ(qv::text::Procura(texto, procurado, de), texto.find(procurado, de))
            << texto.substr(0, 20) << " / " << procurado << " @" << de;
      EXPECT_EQ(qv::text::ProcuraUltima(texto, procurado), texto.rfind(procurado)) << texto.substr(0, 20) << " / " << procurado;
    }
}

TEST(Texto, CodificacoesEResumo) {
  EXPECT_EQ(Latin1ParaUtf8("a\xE7\xE3o"), "ação");
  // Windows-1252 both ways: the 0x80..0x9F signs, Latin-1 letters, and what the code page lacks.
  EXPECT_EQ(Windows1252ParaUtf8("a\xE7\xE3o \x80\x96\x81"), "ação €–\uFFFD");
  EXPECT_EQ(Utf8ParaWindows1252("ação €– ☕ ok"), "a\xE7\xE3o \x80\x96 ? ok");
  EXPECT_EQ(Utf8ParaWindows1252("\xC3(x\xE2\x82"), "?(x?") << "broken sequences become one sign each";
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(SemDeclaracaoXml("\xEF\xBB\xBF <?xml version=\"1.0\"?><a/>"), "<a/>");
  EXPECT_EQ(SemDeclaracaoXml("<a/>"), "<a/>");
  EXPECT_EQ(SemBom("\xEF\xBB\xBF\xEF\xBB\xBF" "a"), "\xEF\xBB\xBF" "a") << "one mark, at the start only";
  EXPECT_EQ(SemBom("\xEF\xBB"), "\xEF\xBB");
  EXPECT_EQ(ComDeclaracaoXml("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>");
  // Only the first 50 characters count, and "utf-8" must come after "encoding".
  EXPECT_TRUE(DeclaraUtf8("<?xml version=\"1.0\" ENCODING=\"Utf-8\"?><a/>"));
  EXPECT_FALSE(DeclaraUtf8("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>utf-8</a>"));
  EXPECT_FALSE(DeclaraUtf8("<a>" + std::string(50, ' ') + "encoding=\"utf-8\"</a>"));
  EXPECT_FALSE(DeclaraUtf8("<a/>"));
}

// The characters on which Windows-1252 and ISO-8859-1 agree (both code pages' tables): printable ASCII,
// U+00A0 to U+00FF and the line breaks; "€" and the curly quotes are Windows-1252's alone.
TEST(Texto, ComumAosDoisCodigosDePagina) {
  for (const char* sim : {"", "|0000|SÃO JOÃO|\r\n", "ÿ\tº ª", "\xC2\xA0"}) EXPECT_TRUE(ComumLatin1Windows1252(sim)) << sim;
  for (const char* nao : {"€", "…", "“x”", "\xC2\x85", "a\x01", "\x7F", "\xC3", "\xE7", "Ω"})
    EXPECT_FALSE(ComumLatin1Windows1252(nao)) << nao;
}

}  // namespace
