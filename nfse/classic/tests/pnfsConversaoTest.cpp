/*
 * Checks the conversions between enum members and their text codes, then the helpers that choose
 * layouts, clean returned XML, build file identifiers and describe codes in print. Code tables go
 * through one loop: typed writer and reader pairs are wrapped as functions over ordinals, so each
 * member can be written and read back without naming it. Readers return a member and report
 * success through a flag, and the case tables start that flag at the opposite of what they expect.
 * The tests share no state; the one that needs a file creates and removes its own folder.
 */
#include "nfse/classic/pnfsConversao.h"

#include "engines/core/DFeDateTime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace classic_conversao_test {

using namespace nfse::classic;
namespace pc = nfse::classic::pnfsConversao;

// One code table: its members in order, the writer and the reader over ordinals.
struct Tabela {
  const char* nome;
  // The number of members counted from ordinal 0 without gaps. Set too low, it leaves the last
  // members untested; set too high, the loop meets an ordinal without a code and fails.
  int membros;
  std::function<std::string(int)> escreve;
  // The flag receives whether the text was known; the returned ordinal is meaningful as a match
  // just when it is true.
  std::function<int(bool&, std::string_view)> le;
};

// The enum type is deduced from the two function pointers, which must agree on it. The casts to
// and from int hide it afterwards, so tables of different enums fit in one vector.
template <class E>
Tabela Par(const char* nome, int membros, std::string (*escreve)(E), E (*le)(bool&, std::string_view)) {
  return {nome, membros, [escreve](int t) { return escreve(static_cast<E>(t)); },
          [le](bool& ok, std::string_view s) { return static_cast<int>(le(ok, s)); }};
}

// Every code written reads back to its member, in any letter case; an ordinal past the list writes nothing.
TEST(pnfsConversaoClassico, CadaTabelaVaiEVoltaPeloCodigo) {
  // Versions are written by a lambda, as the table needs text and the library's own conversion
  // gives a number. The plus sign turns that lambda into a function pointer, without which the
  // enum type could not be deduced.
  const std::vector<Tabela> tabelas{
      Par("StatusRPS", 2, &pc::StatusRPSToStr, &pc::StrToStatusRPS),
      Par("NaturezaOperacao", 95, &pc::NaturezaOperacaoToStr, &pc::StrToNaturezaOperacao),
      Par("ExigibilidadeISS", 8, &pc::ExigibilidadeISSToStr, &pc::StrToExigibilidadeISS),
      Par("RegimeEspecialTributacao", 15, &pc::RegimeEspecialTributacaoToStr, &pc::StrToRegimeEspecialTributacao),
      Par("SimNao", 2, &pc::SimNaoToStr, &pc::StrToSimNao),
      Par("SimNaoInFisc", 2, &pc::SimNaoInFiscToStr, &pc::StrToSimNaoInFisc),
      Par("TipoRPS", 4, &pc::TipoRPSToStr, &pc::StrToTipoRPS),
      Par("Provedor", kQuantidadeProvedores, &pc::ProvedorToStr, &pc::StrToProvedor),
      Par("CondicaoPagamento", 5, &pc::CondicaoPagamentoToStr, &pc::StrToCondicaoPagamento),
      Par("TTributacaoRPS", 9, &pc::TTributacaoRPSToStr, &pc::StrToTTributacaoRPS),
      Par("Operacao", 5, &pc::OperacaoToStr, &pc::StrToOperacao),
      Par("Tributacao", 9, &pc::TributacaoToStr, &pc::StrToTributacao),
      Par("Unidade", 2, &pc::UnidadeToStr, &pc::StrToUnidade),
      Par("VersaoNFSe", 3,
          +[](TVersaoNFSe t) { return std::vector<std::string>{"1.00", "1.10", "2.00"}.at(t); },
          &pc::StrToVersaoNFSe),
      Par("LayOutNFSe", 11, &pc::LayOutNFSeToServico, &pc::ServicoToLayOutNFSe),
  };
  for (const Tabela& t : tabelas) {
    for (int i = 0; i < t.membros; ++i) {
      const std::string codigo = t.escreve(i);
      // Stops at the first empty code, since reading back an empty text would say nothing about
      // this member.
      ASSERT_FALSE(codigo.empty()) << t.nome << " " << i;
      std::string minusculo = codigo;
      // The cast to unsigned char is needed because tolower is undefined for negative values,
      // which a plain char can hold.
      for (char& c : minusculo) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // Numeric codes come out the same in both spellings; the second pass matters for codes with
      // letters, such as provider names.
      for (const std::string& s : {codigo, minusculo}) {
        bool ok = false;
        EXPECT_EQ(t.le(ok, s), i) << t.nome << " \"" << s << '"';
        EXPECT_TRUE(ok) << t.nome << " \"" << s << '"';
      }
    }
    // The version writer is the local lambda, whose checked access would throw for an ordinal
    // outside its three texts, so it is left out. For the others the ordinal asked is the count
    // plus one: StatusRPS, with members 0 and 1, is asked for 3.
    if (std::string(t.nome) != "VersaoNFSe") {
      EXPECT_EQ(t.escreve(t.membros + 1), "") << t.nome;
    }
  }
}

// Unknown or padded texts give the list's first member with ok false.
TEST(pnfsConversaoClassico, TextoSemCodigoDaOPrimeiroDaLista) {
  struct Caso {
    const char* nome;
    // The text to read is fixed inside each lambda, so readers of different enums share one
    // signature, and the expected member is compared as an int.
    std::function<int(bool&)> le;
    int esperado;
    bool ok;
  };
  // The fallback is the first entry of the reader's own list, which need not be the same for two
  // readers of one enum: an empty text gives snSim from SimNao and snNao from SimNaoInFisc.
  // Matching is exact apart from letter case, so a leading space or zero is refused. An empty text
  // is not always an error: for the party responsible for withholding it means rtPrestador.
  const std::vector<Caso> casos{
      {"StatusRPS 2", [](bool& ok) { return int(pc::StrToStatusRPS(ok, "2")); }, srCancelado, true},
      {"StatusRPS 3", [](bool& ok) { return int(pc::StrToStatusRPS(ok, "3")); }, srNormal, false},
      {"StatusRPS vazio", [](bool& ok) { return int(pc::StrToStatusRPS(ok, "")); }, srNormal, false},
      {"StatusRPS ' 2'", [](bool& ok) { return int(pc::StrToStatusRPS(ok, " 2")); }, srNormal, false},
      {"SimNao vazio", [](bool& ok) { return int(pc::StrToSimNao(ok, "")); }, snSim, false},
      {"SimNaoInFisc vazio", [](bool& ok) { return int(pc::StrToSimNaoInFisc(ok, "")); }, snNao, false},
      {"SimNaoInFisc s", [](bool& ok) { return int(pc::StrToSimNaoInFisc(ok, "s")); }, snSim, true},
      {"TipoRPS 0", [](bool& ok) { return int(pc::StrToTipoRPS(ok, "0")); }, trNone, true},
      {"TipoRPS 4", [](bool& ok) { return int(pc::StrToTipoRPS(ok, "4")); }, trRPS, false},
      {"Natureza 16", [](bool& ok) { return int(pc::StrToNaturezaOperacao(ok, "16")); }, no0, false},
      {"Natureza 01", [](bool& ok) { return int(pc::StrToNaturezaOperacao(ok, "01")); }, no0, false},
      {"Natureza 0", [](bool& ok) { return int(pc::StrToNaturezaOperacao(ok, "0")); }, no0, true},
      {"Condicao cartao_debito",
       [](bool& ok) { return int(pc::StrToCondicaoPagamento(ok, "cartao_debito")); }, cpCartaoDebito, true},
      {"SituacaoLote 4", [](bool& ok) { return int(pc::StrToSituacaoLoteRPS(ok, "4")); }, sLoteProcessadoSucesso,
       true},
      {"SituacaoLote 5", [](bool& ok) { return int(pc::StrToSituacaoLoteRPS(ok, "5")); }, sLoteNaoRecibo, false},
      {"SituacaoLote 0", [](bool& ok) { return int(pc::StrToSituacaoLoteRPS(ok, "0")); }, sLoteNaoRecibo, false},
      {"Provedor GINFES", [](bool& ok) { return int(pc::StrToProvedor(ok, "GINFES")); }, proGINFES, true},
      {"Provedor ginfes", [](bool& ok) { return int(pc::StrToProvedor(ok, "ginfes")); }, proGINFES, true},
      {"Provedor Infiscv11", [](bool& ok) { return int(pc::StrToProvedor(ok, "Infiscv11")); }, proNenhum, false},
      {"Provedor INFISC-V11", [](bool& ok) { return int(pc::StrToProvedor(ok, "INFISC-V11")); }, proInfiscv11,
       true},
      {"Provedor ISSFortaleza", [](bool& ok) { return int(pc::StrToProvedor(ok, "ISSFortaleza")); }, proNenhum,
       false},
      {"Provedor Nenhum", [](bool& ok) { return int(pc::StrToProvedor(ok, "Nenhum")); }, proNenhum, true},
      {"Provedor Tecnos", [](bool& ok) { return int(pc::StrToProvedor(ok, "Tecnos")); }, ProTecnos, true},
      {"Provedor fintelISS", [](bool& ok) { return int(pc::StrToProvedor(ok, "fintelISS")); }, profintelISS, true},
      {"Operacao b", [](bool& ok) { return int(pc::StrToOperacao(ok, "b")); }, toComDeducaoMateriais, true},
      {"Operacao vazio", [](bool& ok) { return int(pc::StrToOperacao(ok, "")); }, toSemDeducao, false},
      {"Responsavel vazio", [](bool& ok) { return int(pc::StrToResponsavelRetencao(ok, "")); }, rtPrestador, true},
      {"Responsavel 3", [](bool& ok) { return int(pc::StrToResponsavelRetencao(ok, "3")); }, ptTomador, false},
      {"Servico nfsegerar", [](bool& ok) { return int(pc::ServicoToLayOutNFSe(ok, "nfsegerar")); }, LayNfseGerar,
       true},
      {"Servico NfseConsultaURL",
       [](bool& ok) { return int(pc::ServicoToLayOutNFSe(ok, "NfseConsultaURL")); }, LayNfseRecepcaoLote, false},
      {"Versao 2.0", [](bool& ok) { return int(pc::StrToVersaoNFSe(ok, "2.0")); }, ve100, false},
  };
  for (const Caso& c : casos) {
    // Starting from the wrong value proves that the reader sets the flag on both outcomes, and not
    // just on failure.
    bool ok = !c.ok;
    EXPECT_EQ(c.le(ok), c.esperado) << c.nome;
    EXPECT_EQ(ok, c.ok) << c.nome;
  }
}

// Spot checks with literal codes. The round trip above cannot notice a writer and a reader that
// agree on a wrong code, so these pin the text itself where it cannot be guessed from the member's
// position.
TEST(pnfsConversaoClassico, CodigosEscritosQueFogemDaRegra) {
  EXPECT_EQ(pc::SimNaoInFiscToStr(snSim), "S");
  // The same member as above, with a different code: the two pairs of functions are not
  // interchangeable.
  EXPECT_EQ(pc::SimNaoToStr(snSim), "1");
  EXPECT_EQ(pc::TipoRPSToStr(trNone), "0");
  EXPECT_EQ(pc::NaturezaOperacaoToStr(no17), "17");
  EXPECT_EQ(pc::ExigibilidadeISSToStr(exiISSFixo), "8");
  EXPECT_EQ(pc::RegimeEspecialTributacaoToStr(retOutros), "14");
  EXPECT_EQ(pc::RegimeEspecialTributacaoToStr(retNenhum), "0");
  EXPECT_EQ(pc::CondicaoPagamentoToStr(cpCartaoCredito), "CARTAO_CREDITO");
  // A payment condition has two written forms, the word above and this number.
  EXPECT_EQ(pc::CondicaoPagamentoToCodigo(cpCartaoCredito), "5");
  EXPECT_EQ(pc::CondicaoPagamentoToCodigo(cpCartaoDebito), "4");
  EXPECT_EQ(pc::ProvedorToStr(proWebFisco), "WEBFISCO");
  // Some members have no code at all, and the writer then gives an empty text instead of an error.
  EXPECT_EQ(pc::ResponsavelRetencaoToStr(rtIntermediario), "");
  EXPECT_EQ(pc::RegRecToStr(regNenhum), "");
  EXPECT_EQ(pc::FrmRecToStr(frmNenhum), "");
  EXPECT_EQ(pc::RegRecToStr(regSimplesNacional), "11");
  EXPECT_EQ(pc::FrmRecToStr(frmFixoMensal), "07");
  EXPECT_EQ(pc::TipoEmissaoToStr(teContigenciaNFSe), "C");
  EXPECT_EQ(pc::EmpreitadaGlobalToStr(EgOutros), "2");
  EXPECT_EQ(pc::FreteToStr(tfTomador), "1");
  EXPECT_EQ(pc::CanhotoToStr(tcRodape), "2");
  // Consulting the URL has neither a service name nor a schema, so the name is empty and the
  // schema below is the error one.
  EXPECT_EQ(pc::LayOutNFSeToServico(LayNfseConsultaURL), "");
  EXPECT_EQ(pc::LayOutNFSeToDescricao(LayNfseRecepcaoLoteSincrono), "Enviar Lote - Síncrono");
  EXPECT_EQ(pc::LayOutNFSeToSchemaNFSe(LayNfseRecepcaoLoteSincrono), schNFSe);
  EXPECT_EQ(pc::LayOutNFSeToSchemaNFSe(LayNfseConsultaURL), schErro);
  EXPECT_EQ(pc::SchemaNFSeToStr(schConsNFSe), "ConsNFSe");
  EXPECT_DOUBLE_EQ(pc::VersaoNFSeToNumero(ve110), 1.1);
}

// One text can mean different things by provider. For an unknown text such as 9, proCenti and
// proAdm fall back to stNormal while proNenhum falls back to stRetencao. The text 0 is a valid
// code for the first two but unknown to proGINFES.
TEST(pnfsConversaoClassico, IssRetidoDependeDoProvedor) {
  struct Caso {
    const char* texto;
    TnfseProvedor provedor;
    TnfseSituacaoTributaria esperado;
    bool ok;
  };
  for (const Caso& c : std::vector<Caso>{{"9", proNenhum, stRetencao, false},
                                         {"9", proCenti, stNormal, false},
                                         {"9", proAdm, stNormal, false},
                                         {"0", proCenti, stNormal, true},
                                         {"0", proAdm, stNormal, true},
                                         {"0", proGINFES, stRetencao, false},
                                         {"2", proCenti, stSubstituicao, true},
                                         {"2", proAdm, stNormal, false},
                                         {"3", proNenhum, stSubstituicao, true}}) {
    bool ok = !c.ok;
    EXPECT_EQ(pc::StrToSituacaoTributaria(ok, c.texto, c.provedor), c.esperado) << c.texto << " " << c.provedor;
    EXPECT_EQ(ok, c.ok) << c.texto << " " << c.provedor;
  }
  // proAdm has no code of its own for substitution and writes it as 0, the text it reads as
  // normal. That is why the round trip below loses it.
  EXPECT_EQ(pc::SituacaoTributariaToStr(stSubstituicao, proAdm), "0");
  EXPECT_EQ(pc::SituacaoTributariaToStr(stSubstituicao, proCenti), "3");
  // Written and read back by proAdm, substitution becomes normal.
  for (auto [v, lido] : {std::pair{stRetencao, stRetencao}, {stNormal, stNormal}, {stSubstituicao, stNormal}}) {
    bool ok = false;
    // The result of each write goes straight into the reader of the same provider; just the member
    // is compared here.
    EXPECT_EQ(pc::StrToSituacaoTributaria(ok, pc::SituacaoTributariaToStr(v, proAdm), proAdm), lido);
  }
}

TEST(pnfsConversaoClassico, LayoutEVersaoDoProvedor) {
  EXPECT_EQ(pc::ProvedorToLayOutXML(proElotech), loABRASFv2);
  EXPECT_EQ(pc::ProvedorToVersaoNFSe(proLencois), ve110);
  EXPECT_EQ(pc::ProvedorToLayOutXML(proLencois), loLencois);
  // An ordinal as high as 200 gets a neutral pair, no layout and the lowest version, instead of an
  // error.
  EXPECT_EQ(pc::ProvedorToLayOutXML(static_cast<TnfseProvedor>(200)), loNone);
  EXPECT_EQ(pc::ProvedorToVersaoNFSe(static_cast<TnfseProvedor>(200)), ve100);
  // The counts of each family, and the pairs that do not follow the layout.
  int v1 = 0, v2 = 0, nenhum = 0;
  // Goes through every provider and adds each comparison as 0 or 1, so the three sums count the
  // members per family.
  for (int p = 0; p < kQuantidadeProvedores; ++p) {
    const auto l = pc::ProvedorToLayOutXML(static_cast<TnfseProvedor>(p));
    v1 += l == loABRASFv1;
    v2 += l == loABRASFv2;
    nenhum += l == loNone;
    // No provider is given this layout, not even proElotech, which uses the second ABRASF one as
    // checked above.
    EXPECT_NE(l, loElotech);
  }
  // Adding a provider to a family, or moving one, changes these totals, so they have to be updated
  // together with the table. Providers with a layout of their own are in none of the three.
  EXPECT_EQ(v1, 34);
  EXPECT_EQ(v2, 64);
  EXPECT_EQ(nenhum, 4);
  // The version cannot be derived from the layout alone, so it is checked provider by provider.
  EXPECT_EQ(pc::ProvedorToVersaoNFSe(proNFSeBrasil), ve200);
  EXPECT_EQ(pc::ProvedorToVersaoNFSe(proiiBrasilv2), ve100);
  EXPECT_EQ(pc::ProvedorToVersaoNFSe(proGiap), ve200);
  EXPECT_EQ(pc::ProvedorToVersaoNFSe(proAgiliv2), ve200);
  EXPECT_EQ(pc::ProvedorToVersaoNFSe(proInfiscv11), ve110);
  EXPECT_EQ(pc::ProvedorToVersaoNFSe(proGINFES), ve100);
  EXPECT_EQ(pc::ProvedorToVersaoNFSe(proFuturize), ve200);
}

// Each provider has its own replacements, done on the plain text and not on parsed XML. They can
// therefore touch values as well as tags.
TEST(pnfsConversaoClassico, LimpezaDoXmlDevolvido) {
  EXPECT_EQ(pc::RemoverPrefixosDoProvedor("<ns2:Nfse><ns2:Numero>1</ns2:Numero></ns2:Nfse>", proNenhum),
            "<Nfse><Numero>1</Numero></Nfse>");
  // Prefixes are matched by exact case: the upper-case form stays as it came.
  EXPECT_EQ(pc::RemoverPrefixosDoProvedor("<NS2:Nfse/>", proGINFES), "<NS2:Nfse/>");
  // The letters tc are removed wherever they stand, also inside the value, so atcb becomes ab.
  EXPECT_EQ(pc::RemoverPrefixosDoProvedor("<tcRps>atcb</tcRps>", proGoverna), "<Rps>ab</Rps>");
  // Just the currency sign goes; the space after it remains in front of the amount.
  EXPECT_EQ(pc::RemoverPrefixosDoProvedor("<V>R$ 10,00</V>", proMegaSoft), "<V> 10,00</V>");
  EXPECT_EQ(pc::RemoverPrefixosDoProvedor("<V><![CDATA[x]]></V>", proSigCorp), "<V>x</V>");
  // Repairs an address that came without its colon, and turns it into the https form at the same
  // time.
  EXPECT_EQ(pc::RemoverPrefixosDoProvedor("<L>http//a</L>", proEgoverneISS), "<L>https://a</L>");
  EXPECT_EQ(pc::RemoverPrefixosDoProvedor("", proNenhum), "");
  // The empty namespace and the known ones are removed together with the space before them. A
  // namespace that is not on the list stays.
  EXPECT_EQ(pc::RemoverDeclaracoesXmlns("<a xmlns=\"\"><b xmlns=\"http://www.abrasf.org.br/nfse.xsd\"/>"
                                        "<c xmlns=\"FISS-LEX\"/><d xmlns=\"outro\"/></a>"),
            "<a><b/><c/><d xmlns=\"outro\"/></a>");
  EXPECT_EQ(pc::RemoverAtributoXmlLang("<a xml:lang=\"pt-BR\">x</a>"), "<a>x</a>");
  // Spaces next to a tag go, also those around the text x, and the carriage return goes too. The
  // line feed is kept, so the result is not on a single line.
  EXPECT_EQ(pc::CompactarEspacosEntreTags("<a>   <b>  x  </b>\r\n</a>"), "<a><b>x</b>\n</a>");
  EXPECT_EQ(pc::CompactarEspacosEntreTags(""), "");
  EXPECT_EQ(pc::TipoRetornoCidade("<Cidade>1</Cidade>"), "1");
  // The lower-case tag does not count as the one looked for, and the answer falls to 2.
  EXPECT_EQ(pc::TipoRetornoCidade("<cidade>1</cidade>"), "2");
}

TEST(pnfsConversaoClassico, IdDoArquivoDaNota) {
  const std::string cnpj = "12345678000195";
  // The identifier is the state 35, year and month 2406, the tax number, the model 56 and the note
  // number padded with zeros to fifteen digits. That makes 2 + 4 + 14 + 2 + 15, the 37 characters
  // checked below; the day is not part of it.
  EXPECT_EQ(pc::MontarIdArquivoNota(35, cnpj, 56, dfe::EncodeDate(2024, 6, 15), 123),
            "352406" + cnpj + "56" + "000000000000123");
  EXPECT_EQ(pc::MontarIdArquivoNota(35, cnpj, 56, dfe::EncodeDate(2024, 6, 15), 123).size(), 37u);
}

TEST(pnfsConversaoClassico, DescricaoDoArquivoTabServicos) {
  // The process number in the folder's name keeps test runs at the same time from sharing a file.
  const auto pasta = std::filesystem::temp_directory_path() / ("tabservicos-" + std::to_string(::getpid()));
  std::filesystem::create_directories(pasta);
  const std::string arquivo = (pasta / "TabServicos.txt").string();
  {
    // The inner block closes the stream, which puts the text on disk before the lookups open the
    // file.
    std::ofstream f(arquivo);
    // Lines end in carriage return and line feed, codes are out of order, and 0103 appears first
    // without a description, so the lookup has to go on to its second line.
    f << "0101 Analise de sistemas\r\n0103\r\n0102 Programacao\r\n0103 Processamento\r\n";
  }
  EXPECT_EQ(pc::DescricaoServicoDoArquivoTab("0102", arquivo), "Programacao");
  // The code is matched as a prefix and just its own length is cut off. Given 01, the line for
  // 0101 matches and the remaining 01 stays in front of the description.
  EXPECT_EQ(pc::DescricaoServicoDoArquivoTab("01", arquivo), "01 Analise de sistemas");
  EXPECT_EQ(pc::DescricaoServicoDoArquivoTab("0103", arquivo), "Processamento");
  EXPECT_EQ(pc::DescricaoServicoDoArquivoTab("", arquivo), "");
  // A file that does not exist gives an empty description, the same as an empty code, and throws
  // nothing.
  EXPECT_EQ(pc::DescricaoServicoDoArquivoTab("0101", (pasta / "nenhum.txt").string()), "");
  // Reached even when a lookup above fails, as EXPECT does not leave the test.
  std::filesystem::remove_all(pasta);
}

TEST(pnfsConversaoClassico, TextosDaNotaImpressa) {
  // For proThema the texts of 6.3 and 6.4 are swapped with respect to withholding, compared with
  // the other providers checked here. The provider therefore has to be passed along even for
  // printing.
  EXPECT_EQ(pc::NaturezaOperacaoDescricao(no63, proThema), "6.3 - Tributação fora do município sem retenção de ISS");
  EXPECT_EQ(pc::NaturezaOperacaoDescricao(no63, proNenhum), "6.3 - Tributação fora do município com retenção de ISS");
  EXPECT_EQ(pc::NaturezaOperacaoDescricao(no64, proThema), "6.4 - Tributação fora do município com retenção de ISS");
  EXPECT_EQ(pc::NaturezaOperacaoDescricao(no64, proGINFES), "6.4 - Tributação fora do município sem retenção de ISS");
  EXPECT_EQ(pc::NaturezaOperacaoDescricao(no511, proPublica), "511 - ISS devido para outro município (Simples Nacional)");
  EXPECT_EQ(pc::NaturezaOperacaoDescricao(no114, proNenhum), "104 - ISS devido para origem prestado outro Município");
  // These natures have no printed text, and the provider makes no difference to that.
  for (TnfseProvedor p : {proNenhum, proThema, proPublica})
    for (TnfseNaturezaOperacao n : {no0, no7, no104}) EXPECT_EQ(pc::NaturezaOperacaoDescricao(n, p), "");
  int comTexto = 0;
  // Runs over the same 95 members as the round-trip table. Every one has a code, but 62 have a
  // text, so a caller must be ready for an empty description.
  for (int n = 0; n < 95; ++n) comTexto += !pc::NaturezaOperacaoDescricao(TnfseNaturezaOperacao(n), proNenhum).empty();
  EXPECT_EQ(comTexto, 62);
  EXPECT_EQ(pc::RegimeEspecialTributacaoDescricao(retOutros), "14 - Outros/Sem Vínculo");
  EXPECT_EQ(pc::SituacaoTributariaDescricao(stNormal), "2 - Não");
  EXPECT_EQ(pc::SimNaoDescricao(snNao), "Não");
  // A value outside the enum gives an empty text, in line with the code writers.
  EXPECT_EQ(pc::SimNaoDescricao(TnfseSimNao(5)), "");
}

}  // namespace classic_conversao_test
