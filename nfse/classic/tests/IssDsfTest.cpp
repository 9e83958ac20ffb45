// The ISSDSF family's RPS (ISSDSF, CTA and Siat) written from a rich note, byte for byte, valid against the
// layout's written schema; the signature's fixed-width text and its SHA-1 over the Windows-1252 bytes; the
// series, situation, collection, telephone and list rules and the three providers' differences as cases.

#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "nfse/classic/NFSeR.h"
#include "nfse/classic/NFSeW_ISSDSF.h"
#include "nfse/classic/tests/EscritaDeTeste.h"
#include "platform/text/Texto.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace classic_issdsf_test {

using namespace nfse::classic;
using namespace classic_escrita_municipal_test;

namespace {

// Checks the ISSDSF family in both directions, with writing in the first namespace and reading in
// the second. The writing tests take the note from Rica, let a case alter it and generate the XML
// through EscreverDsf, then compare it with golden files, a schema or a table of single rules. The
// signature is tested apart from the XML, first as fixed-width text and then as a digest compared
// with openssl where that is installed. The reading tests send the same text through the ISSDSF
// and Siat readers, whose fields agree but whose totals differ.
Currency C(const char* texto) { return *Currency::Parse(texto); }

// The values are picked to be told apart in the output. 1000.00 less 250.00 of deductions leaves
// 750.00 for the signature, and the punctuated documents and telephones show that digits are
// extracted. Tests change single fields of this note, so altering a value here moves the golden
// files and the signature offsets' contents too.
void Rica(TNFSe& n) {
  n.Prestador.InscricaoMunicipal = "317330";
  n.PrestadorServico.RazaoSocial = "Oficina Campineira Ltda";
  n.PrestadorServico.Contato.Telefone = "(19) 3232-1000";
  // The leading zeros matter: the identifier and file name keep 0042 as it stands, while the
  // signature pads the number to twelve digits.
  n.IdentificacaoRps.Numero = "0042";
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissaoRps = dfe::EncodeDateTime(2024, 6, 3, 10, 15, 0);
  n.Status = srNormal;
  n.SeriePrestacao = "99";
  n.OutrasInformacoes = "Revisão preventiva";
  n.Servico.CodigoCnae = "3314-7/10";
  n.Servico.ItemListaServico = "14.01";
  n.Servico.CodigoMunicipio = "3509502";
  n.Servico.Operacao = toSemDeducao;
  n.Servico.Tributacao = ttTributavel;
  TValores& v = n.Servico.Valores;
  v.IssRetido = stNormal;
  v.ValorServicos = C("1000.00");
  v.ValorDeducoes = C("250.00");
  v.Aliquota = 2;
  v.ValorPis = C("6.50");
  v.AliquotaPis = C("0.65");
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "11.444.777/0001-61";
  t.IdentificacaoTomador.InscricaoMunicipal = "12345";
  t.RazaoSocial = "Tomadora & Filhos Ltda";
  t.Endereco.TipoLogradouro = "Rua";
  t.Endereco.Endereco = "das Flores";
  t.Endereco.Numero = "77";
  t.Endereco.TipoBairro = "Jardim";
  t.Endereco.Bairro = "Europa";
  t.Endereco.CodigoMunicipio = "3509502";
  t.Endereco.CEP = "13000-000";
  t.Contato.Email = "compras@tomadora.com.br";
  t.Contato.Telefone = "(19) 3333-4444";
  TDeducaoCollectionItem& d = n.Servico.Deducao.New();
  d.DeducaoPor = dpValor;
  d.TipoDeducao = tdMateriais;
  d.CpfCnpjReferencia = "11.222.333/0001-81";
  d.NumeroNFReferencia = "5521";
  d.ValorTotalReferencia = C("400.00");
  d.ValorDeduzir = C("250.00");
  TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
  i.Descricao = "Troca de filtros";
  i.Quantidade = C("2");
  // Four decimals separate the providers: ISSDSF rounds this to 500.13 and Siat writes 500.1250.
  // Twice the price gives the 1000.25 below.
  i.ValorUnitario = C("500.1250");
  i.ValorTotal = C("1000.25");
}

// The layout is looked up from the provider, so ISSDSF and CTA share one and Siat gets its own.
// The provider is set as well, because CTA's differences cannot come from the layout.
std::unique_ptr<Escrita> EscreverDsf(TnfseProvedor provedor, void (*ajuste)(TNFSe&) = nullptr) {
  auto e = std::make_unique<Escrita>();
  Rica(*e->nfse);
  if (ajuste) ajuste(*e->nfse);
  e->w->SetLayOutXML(Tracos(provedor).layout);
  e->c().Provedor = provedor;
  e->c().Identificador = "Id";
  e->Gerar();
  return e;
}

std::string Alertas(Escrita& e) { return testing::PrintToString(e.c().Gerador.ListaDeAlertas); }

// Gets the digest from outside the code under test. The temporary stream is closed at the end of
// its statement, so the bytes are on disk before openssl opens the file. With -r the digest comes
// first on the line, hence the first 40 characters. If openssl gives no output the result is an
// empty string, and the comparison fails instead of throwing.
std::string Sha1PeloOpenssl(const std::string& bytes) {
  // The process id keeps test processes running side by side from overwriting each other's file.
  const std::string arquivo = testing::TempDir() + "issdsf-assinatura-" + std::to_string(::getpid()) + ".txt";
  std::ofstream(arquivo, std::ios::binary) << bytes;
  std::string saida;
  if (FILE* p = ::popen(("openssl dgst -sha1 -r " + arquivo).c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) saida += buf;
    ::pclose(p);
  }
  std::remove(arquivo.c_str());
  return saida.substr(0, 40);
}

}  // namespace

TEST(IssDsfEscrita, RpsRicoIgualAoGoldenEValidoNoSchema) {
  auto e = EscreverDsf(proIssDSF);
  EXPECT_EQ(Tracos(proCTA).layout, loISSDSF);
  EXPECT_EQ(Tracos(proSiat).layout, loSiat);
  ConfereGolden("issdsf-rps.xml", e->xml());
  EXPECT_TRUE(e->ok) << Alertas(*e);
  EXPECT_EQ(e->nfse->InfID.ID, "0042");
  EXPECT_EQ(e->c().ObterNomeArquivo(), "0042.xml");
  const std::string x = e->xml();
  EXPECT_EQ(x.rfind("<RPS Id=\"rps:0042\"><Assinatura>", 0), 0u) << x;
  // The digest is computed again from the same note, which ties the tag in the XML to the function
  // the next test examines in detail.
  EXPECT_EQ(Entre(x, "Assinatura"), TNFSeW_ISSDSF::Assinatura(*e->nfse, "N"));
  EXPECT_EQ(Entre(x, "CidadeTomador"), "6291") << "the municipality's four-digit code";
  // The single text "(19) 3232-1000" is split into an area code and a number, both without
  // punctuation.
  EXPECT_EQ(Entre(x, "DDDPrestador"), "19");
  EXPECT_EQ(Entre(x, "TelefonePrestador"), "32321000");
  EXPECT_EQ(Entre(x, "ValorUnitario"), "500.13") << "two decimals outside Siat";

  const std::string schema = Schema("issdsf/rps.xsd");
  EXPECT_TRUE(AceitoPeloValidarLote(x, schema));
  auto siat = EscreverDsf(proSiat);
  EXPECT_TRUE(AceitoPeloValidarLote(siat->xml(), schema));
  // The other two providers' RPS as written, for the account of the shipped schemas of their layout.
  ConfereGolden("siat-rps.xml", siat->xml());
  ConfereGolden("cta-rps.xml", EscreverDsf(proCTA)->xml());
  // Substitution leaves the collection type empty, which both validators have to refuse. This
  // guards against a check that accepts everything.
  auto substituicao = EscreverDsf(proIssDSF, [](TNFSe& n) { n.Servico.Valores.IssRetido = stSubstituicao; });
  EXPECT_FALSE(AceitoPeloValidarLote(substituicao->xml(), schema)) << "an empty collection type is refused there too";
  // The skip leaves the test at once, so checks that do not need xmllint belong above this line.
  if (!TemXmllint()) GTEST_SKIP() << "sem xmllint";
  EXPECT_TRUE(AceitoPeloXmllint(x, schema));
  EXPECT_FALSE(AceitoPeloXmllint(substituicao->xml(), schema));
}

TEST(IssDsfEscrita, TextoEResumoDaAssinatura) {
  TNFSe n;
  Rica(n);
  // In the signature an empty series becomes five blanks, although the XML writes NF for the same
  // note.
  n.IdentificacaoRps.Serie.clear();
  const std::string texto = TNFSeW_ISSDSF::TextoAssinatura(n, "N");
  // The widths are 11, 5, 12, 8, 2, 1, 1, 15, 15, 10 and 14, which make 94 characters. Numbers are
  // filled with zeros on the left, the series with blanks on the right. Amounts are in cents:
  // 1000.00 - 250.00 = 750.00 becomes 75000 in fifteen digits, followed by the deductions as
  // 25000. The activity code 3314-7/10 is reduced to 3314710 and padded to ten.
  EXPECT_EQ(texto,
            std::string("00000317330") + "     " + "000000000042" + "20240603" + "T " + "N" + "N" +
                "000000000075000" + "000000000025000" + "0003314710" + "11444777000161");
  const std::string resumo = TNFSeW_ISSDSF::Assinatura(n, "N");
  // These two checks hold without openssl: forty characters, and no upper-case letter among them.
  EXPECT_EQ(resumo.size(), 40u);
  EXPECT_EQ(resumo, qv::text::Minusculas(resumo));
  if (std::system("command -v openssl >/dev/null 2>&1") == 0)
    EXPECT_EQ(resumo, Sha1PeloOpenssl(texto)) << "SHA-1 of the text's bytes";

  // Each case alters a fresh note and names the piece expected at a zero-based offset of the text.
  // The offsets follow from the widths above: series at 11, withheld mark at 39, net amount at 40
  // and the taker's document at 80.
  struct Caso {
    const char* nome;
    void (*ajuste)(TNFSe&);
    std::size_t inicio;
    const char* trecho;
  };
  const Caso casos[] = {
      {"retido: S", [](TNFSe& m) { m.Servico.Valores.IssRetido = stRetencao; }, 39, "S"},
      {"dedução maior: o sinal se perde",
       [](TNFSe& m) {
         // 100.00 - 150.00 is -50.00, and the field shows 5000 cents with no minus sign.
         m.Servico.Valores.ValorServicos = C("100.00");
         m.Servico.Valores.ValorDeducoes = C("150.00");
       },
       40, "000000000005000"},
      {"inscrição longa: os 11 primeiros", [](TNFSe& m) { m.Prestador.InscricaoMunicipal = "1234567890123"; }, 0,
       "12345678901"},
      {"série de uma letra", [](TNFSe& m) { m.IdentificacaoRps.Serie = "B"; }, 11, "B    "},
      {"tomador por CPF", [](TNFSe& m) { m.Tomador.IdentificacaoTomador.CpfCnpj = "123.456.789-09"; }, 80,
       "00012345678909"},
  };
  for (const Caso& c : casos) {
    TNFSe m;
    Rica(m);
    c.ajuste(m);
    const std::string t = TNFSeW_ISSDSF::TextoAssinatura(m, "N");
    // The length has to stay at 94 in these cases, since one field too long or too short would
    // shift those after it. That is why a registration of 13 digits is cut to 11 and a CPF is
    // padded from 11 to 14.
    EXPECT_EQ(t.size(), 94u) << c.nome;
    EXPECT_EQ(t.substr(c.inicio, std::string(c.trecho).size()), c.trecho) << c.nome << ": " << t;
  }
  TNFSe sub;
  Rica(sub);
  // The withheld mark is left out altogether instead of being replaced by a blank, so the amounts
  // after it begin one character earlier, at 39.
  sub.Servico.Valores.IssRetido = stSubstituicao;
  EXPECT_EQ(TNFSeW_ISSDSF::TextoAssinatura(sub, "N").size(), 93u) << "substitution adds no position 7";
  // A series outside ASCII is digested in Windows-1252, one byte a letter.
  TNFSe acento;
  Rica(acento);
  // Plain ASCII has the same bytes in UTF-8 and Windows-1252, so the earlier digest could not show
  // which one is used. This letter takes two bytes in UTF-8 and one in Windows-1252, so the
  // digests differ.
  acento.IdentificacaoRps.Serie = "É";
  if (std::system("command -v openssl >/dev/null 2>&1") == 0)
    EXPECT_EQ(TNFSeW_ISSDSF::Assinatura(acento, "N"),
              Sha1PeloOpenssl(qv::text::Utf8ParaWindows1252(TNFSeW_ISSDSF::TextoAssinatura(acento, "N"))));
}

TEST(IssDsfEscrita, RegrasDoDocumentoEDosTresProvedores) {
  // One changed field, one tag to look at. In esperado, "(ausente)" stands for a tag that is not
  // in the XML, while an empty string means the tag is there without content; the two must not be
  // mixed up.
  struct Caso {
    const char* nome;
    TnfseProvedor provedor;
    void (*ajuste)(TNFSe&);
    const char* tag;
    const char* esperado;
    const char* alerta;  // a piece of the one alert expected, or nullptr for none
  };
  // An alert does not suppress the value: the nine-digit telephone and the replaced number 123 are
  // still written while being reported. Telephone texts lose a leading zero, so 011 8765-4321
  // gives area code 11, and a text without an area code leaves that tag empty without any alert.
  // CTA pads a service code of three digits, from 7.02 to 0702.
  const Caso casos[] = {
      {"série vazia: NF", proIssDSF, [](TNFSe& n) { n.IdentificacaoRps.Serie.clear(); }, "SerieRPS", "NF", nullptr},
      {"série de prestação vazia: 99", proIssDSF, [](TNFSe& n) { n.SeriePrestacao.clear(); }, "SeriePrestacao", "99",
       nullptr},
      {"cancelado sem motivo", proIssDSF, [](TNFSe& n) { n.Status = srCancelado; }, "SituacaoRPS", "C",
       "MotCancelamento"},
      {"cancelado com motivo", proIssDSF,
       [](TNFSe& n) {
         n.Status = srCancelado;
         n.MotivoCancelamento = "Emitido em duplicidade";
       },
       "MotCancelamento", "Emitido em duplicidade", nullptr},
      {"normal sem motivo: omitido", proIssDSF, nullptr, "MotCancelamento", "(ausente)", nullptr},
      {"retido: R", proIssDSF, [](TNFSe& n) { n.Servico.Valores.IssRetido = stRetencao; }, "TipoRecolhimento", "R",
       nullptr},
      {"substituição: vazio", proIssDSF, [](TNFSe& n) { n.Servico.Valores.IssRetido = stSubstituicao; },
       "TipoRecolhimento", "", "Nenhum valor informado"},
      {"celular: nove dígitos", proIssDSF, [](TNFSe& n) { n.Tomador.Contato.Telefone = "(11) 98765-4321"; },
       "TelefoneTomador", "987654321", "TelefoneTomador"},
      {"zero à frente", proIssDSF, [](TNFSe& n) { n.Tomador.Contato.Telefone = "011 8765-4321"; }, "DDDTomador", "11",
       nullptr},
      {"sem DDD", proIssDSF, [](TNFSe& n) { n.Tomador.Contato.Telefone = "8765-4321"; }, "DDDTomador", "", nullptr},
      {"sem deduções", proIssDSF, [](TNFSe& n) { n.Servico.Deducao.Clear(); }, "Deducoes", "(ausente)", nullptr},
      {"sem itens", proIssDSF, [](TNFSe& n) { n.Servico.ItemServico.Clear(); }, "Itens", "(ausente)", nullptr},
      {"substituído de dois", proIssDSF, [](TNFSe& n) { n.RpsSubstituido.Numero = "12"; }, "SerieRPSSubstituido",
       "NF", nullptr},
      {"substituído de três: tamanho", proIssDSF, [](TNFSe& n) { n.RpsSubstituido.Numero = "123"; },
       "NumeroRPSSubstituido", "123", "NumeroNFSeSubstituida"},
      {"ISSDSF: estrangeiro escrito", proIssDSF, nullptr, "DocTomadorEstrangeiro", "", nullptr},
      {"ISSDSF: sem código de serviço", proIssDSF, nullptr, "CodigoServico", "(ausente)", nullptr},
      {"CTA: sem estrangeiro", proCTA, nullptr, "DocTomadorEstrangeiro", "(ausente)", nullptr},
      {"CTA: código do serviço", proCTA, nullptr, "CodigoServico", "1401", nullptr},
      {"CTA: três dígitos completados", proCTA, [](TNFSe& n) { n.Servico.ItemListaServico = "7.02"; },
       "CodigoServico", "0702", nullptr},
      {"ISSDSF: razão do cadastro", proIssDSF, [](TNFSe& n) {
         // With the first name empty, ISSDSF takes the one held in Prestador.
         n.PrestadorServico.RazaoSocial.clear();
         n.Prestador.RazaoSocial = "Do Cadastro";
       },
       "RazaoSocialPrestador", "Do Cadastro", nullptr},
      {"Siat: só a do prestador", proSiat, [](TNFSe& n) {
         // The same note as in the case above, but Siat does not look at Prestador: the name stays
         // empty and raises an alert.
         n.PrestadorServico.RazaoSocial.clear();
         n.Prestador.RazaoSocial = "Do Cadastro";
       },
       "RazaoSocialPrestador", "", "RazaoSocialPrestador"},
      {"Siat: unitário com quatro casas", proSiat, nullptr, "ValorUnitario", "500.1250", nullptr},
      {"descrição do município pelo nome", proIssDSF, [](TNFSe& n) { n.Tomador.Endereco.xMunicipio = "Campinas"; },
       "CidadeTomadorDescricao", "Campinas", nullptr},
  };
  for (const Caso& caso : casos) {
    auto e = EscreverDsf(caso.provedor, caso.ajuste);
    EXPECT_EQ(Entre(e->xml(), caso.tag), caso.esperado) << caso.nome << "\n" << e->xml();
    // Without an expected alert the write must succeed. With one, ok has to be false even though
    // the XML was produced and its tag already checked.
    if (!caso.alerta) {
      EXPECT_TRUE(e->ok) << caso.nome << ": " << Alertas(*e);
      continue;
    }
    EXPECT_FALSE(e->ok) << caso.nome;
    EXPECT_TRUE(Tem(Alertas(*e), caso.alerta)) << caso.nome << ": " << Alertas(*e);
  }
  // Rica names no city, and taker and service share the code 3509502, so both descriptions are
  // derived from it and must be equal.
  EXPECT_EQ(Entre(EscreverDsf(proIssDSF)->xml(), "CidadeTomadorDescricao"), Entre(EscreverDsf(proIssDSF)->xml(),
                                                                                 "MunicipioPrestacaoDescricao"));
  // A municipality code that is no integer stops the write, as the layout needs the number.
  for (const char* codigo : {"", "35A"}) {
    // The note is built here by hand because codigo would have to be captured, which the function
    // pointer of EscreverDsf does not allow. Both an empty code and one with a letter end in an
    // exception, not in an alert.
    Escrita e;
    Rica(*e.nfse);
    e.nfse->Tomador.Endereco.CodigoMunicipio = codigo;
    e.w->SetLayOutXML(loISSDSF);
    e.c().Provedor = proIssDSF;
    EXPECT_THROW(e.Gerar(), dfe::EConversao) << "'" << codigo << "'";
  }
}

}  // namespace classic_issdsf_test

namespace classic_issdsf_leitura_test {

using namespace nfse::classic;
using classic_escrita_municipal_test::Escrita;

namespace {

Currency C(const char* texto) { return *Currency::Parse(texto); }

// A sample that cannot be read becomes an empty text, and the checks on the note's values then
// fail.
std::string AmostraNota() {
  return qv::text::LeArquivo(std::string(NFSE_AMOSTRAS) + "/issdsf-nfse.xml").value_or("");
}

// The note lives on the heap, so its address stays the same when a Lido is returned or moved.
struct Lido {
  std::unique_ptr<TNFSe> n = std::make_unique<TNFSe>();
  bool ok = false;
};

// antes fills the note before the reader sees it, so a test can tell what reading overwrites,
// keeps or uses in its totals. Text and provider have to be set before LerNFSe is called.
Lido LerNota(const std::string& texto, TnfseProvedor provedor, void (*antes)(TNFSe&) = nullptr) {
  Lido l;
  if (antes) antes(*l.n);
  TNFSeR r(*l.n);
  r.Leitor.Arquivo = texto;
  r.Provedor = provedor;
  l.ok = r.LerNFSe();
  return l;
}

// Uses the RPS entry point, which is stricter than the note's: an empty taker city code makes it
// throw, whereas a note without one is read.
Lido LerRps(const std::string& texto, TnfseProvedor provedor) {
  Lido l;
  TNFSeR r(*l.n);
  r.Leitor.Arquivo = texto;
  r.Provedor = provedor;
  l.ok = r.LerRPS();
  return l;
}

}  // namespace

TEST(IssDsfLeitura, RpsEscritoELidoDeVoltaPelosDois) {
  Escrita e;
  // The RPS as the batch carries it: the sender's header, then the record the writer wrote.
  TNFSe& n = *e.nfse;
  n.Prestador.InscricaoMunicipal = "317330";
  n.PrestadorServico.RazaoSocial = "Oficina Campineira Ltda";
  n.PrestadorServico.Contato.Telefone = "(19) 3232-1000";
  // Letters in the number separate two results: IdentificacaoRps keeps A-0042, while InfID gets
  // the digits 0042.
  n.IdentificacaoRps.Numero = "A-0042";
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissaoRps = dfe::EncodeDateTime(2024, 6, 3, 10, 15, 0);
  n.Servico.CodigoCnae = "331471000";
  n.Servico.CodigoMunicipio = "3509502";
  n.Servico.Operacao = toComDeducaoMateriais;
  n.Servico.Tributacao = ttTributavelFixo;
  n.Servico.Valores.Aliquota = 2.5;
  n.Servico.Valores.IssRetido = stRetencao;
  n.Servico.Valores.ValorPis = C("6.00");
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11444777000161";
  n.Tomador.RazaoSocial = "Tomadora";
  n.Tomador.Endereco.CodigoMunicipio = "3509502";
  n.Tomador.Contato.Telefone = "(11) 3333-4444";
  n.OutrasInformacoes = "Revisao";
  // Only the items carry amounts, as ValorServicos is never set on this note. The 150.50 expected
  // after reading can therefore only be 100.00 + 50.50.
  for (const char* total : {"100.00", "50.50"}) {
    TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
    i.Descricao = "Item";
    i.Quantidade = C("1");
    i.ValorUnitario = C(total);
    i.ValorTotal = C(total);
  }
  e.w->SetLayOutXML(loISSDSF);
  e.c().Provedor = proIssDSF;
  e.c().Identificador = "Id";
  e.Gerar();
  // The writer yields just the RPS, so the envelope is put around it here. Its header is where the
  // reader finds the provider's CNPJ, city and name, which is why the header's name differs from
  // the one in the note.
  const std::string lote = "<ReqEnvioLoteRPS><Cabecalho><CodCidade>6291</CodCidade>"
                           "<CPFCNPJRemetente>11222333000181</CPFCNPJRemetente>"
                           "<RazaoSocialRemetente>Remetente</RazaoSocialRemetente></Cabecalho><Lote>" +
                           e.xml() + "</Lote></ReqEnvioLoteRPS>";
  const Lido dsf = LerRps(lote, proIssDSF);
  const Lido siat = LerRps(lote, proSiat);
  // Reading an RPS gives the same result for both providers; their totals part only when a note is
  // read.
  for (const Lido* l : {&dsf, &siat}) {
    const TNFSe& r = *l->n;
    ASSERT_TRUE(l->ok);
    EXPECT_EQ(r.PrestadorServico.IdentificacaoPrestador.Cnpj, "11222333000181");
    EXPECT_EQ(r.Prestador.Cnpj, "11222333000181");
    EXPECT_EQ(r.PrestadorServico.RazaoSocial, "Remetente") << "the header's name, not the record's";
    EXPECT_EQ(r.PrestadorServico.Endereco.CodigoMunicipio, "3509502");
    EXPECT_EQ(r.IdentificacaoRps.Numero, "A-0042");
    EXPECT_EQ(r.InfID.ID, "0042") << "the number's digits";
    EXPECT_DOUBLE_EQ(r.DataEmissaoRps, n.DataEmissaoRps);
    EXPECT_EQ(r.PrestadorServico.Contato.Telefone, "1932321000") << "joined";
    EXPECT_EQ(r.Tomador.Contato.Telefone, "1133334444");
    EXPECT_EQ(r.Tomador.Endereco.CodigoMunicipio, "3509502") << "the four-digit code back as IBGE's";
    EXPECT_EQ(r.Tomador.Endereco.xMunicipio, "Campinas/SP") << "the description the writer made";
    EXPECT_EQ(r.Servico.CodigoMunicipio, "3509502");
    EXPECT_NEAR(r.Servico.Valores.Aliquota, 2.5, 1e-9);
    EXPECT_EQ(r.Servico.Valores.IssRetido, stRetencao);
    EXPECT_EQ(r.Servico.Operacao, toComDeducaoMateriais);
    EXPECT_EQ(r.Servico.Tributacao, ttTributavelFixo);
    EXPECT_EQ(r.NaturezaOperacao, no2) << "B with G";
    EXPECT_EQ(r.DeducaoMateriais, snSim);
    EXPECT_EQ(r.OptanteSimplesNacional, snNao);
    EXPECT_EQ(r.Servico.Valores.ValorPis, C("6.00"));
    EXPECT_EQ(r.OutrasInformacoes, "Revisao");
    ASSERT_EQ(r.Servico.ItemServico.Count(), 2);
    EXPECT_EQ(r.Servico.Valores.ValorServicos, C("150.50")) << "the items' sum";
    // The net equals the items' sum: neither the 6.00 of PIS nor the withheld ISS is taken off
    // when an RPS is read.
    EXPECT_EQ(r.Servico.Valores.ValorLiquidoNfse, C("150.50"));
    EXPECT_EQ(r.Servico.Valores.BaseCalculo, C("150.50"));
  }
  // An RPS without its municipality codes cannot be read.
  std::string semCidade = lote;
  // 35 is the length of the searched element: 15 for the opening tag, 4 digits and 16 for the
  // closing tag. Changing the code's length means changing this count.
  semCidade.replace(semCidade.find("<CidadeTomador>6291</CidadeTomador>"), 35, "<CidadeTomador/>");
  EXPECT_THROW(LerRps(semCidade, proIssDSF), dfe::EConversao);
  // A header without its RPS: the four header values, nothing computed.
  const Lido soCabecalho = LerRps("<Lote><Cabecalho><CodCidade>9999</CodCidade></Cabecalho></Lote>", proIssDSF);
  EXPECT_TRUE(soCabecalho.ok);
  // An unknown code in the header gives -1 and no exception, so a caller has to expect that value
  // in the field.
  EXPECT_EQ(soCabecalho.n->PrestadorServico.Endereco.CodigoMunicipio, "-1") << "a code the table lacks";
  EXPECT_EQ(soCabecalho.n->Servico.Valores.ValorLiquidoNfse, Currency());
}

TEST(IssDsfLeitura, NotaDaAmostraComumNosDoisTotais) {
  const Lido dsf = LerNota(AmostraNota(), proIssDSF);
  const Lido siat = LerNota(AmostraNota(), proSiat);
  // The fields below do not depend on the provider. The totals do, and are checked separately
  // after the loop.
  for (const Lido* l : {&dsf, &siat}) {
    const TNFSe& n = *l->n;
    ASSERT_TRUE(l->ok);
    EXPECT_EQ(n.Numero, "2207");
    EXPECT_EQ(n.CodigoVerificacao, "AB12CD34");
    EXPECT_EQ(n.NumeroLote, "5512");
    EXPECT_DOUBLE_EQ(n.DataEmissao, dfe::EncodeDateTime(2024, 6, 3, 10, 20, 11));
    EXPECT_DOUBLE_EQ(n.DataEmissaoRps, dfe::EncodeDateTime(2024, 6, 3, 10, 15, 0));
    EXPECT_EQ(n.Competencia, "202406");
    EXPECT_EQ(n.IdentificacaoRps.Numero, "0042");
    EXPECT_EQ(n.InfID.ID, "0042");
    EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "11444777000161");
    EXPECT_EQ(n.Tomador.RazaoSocial, "Tomadora & Filhos Ltda");
    EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, "3509502");
    EXPECT_EQ(n.Tomador.Endereco.xMunicipio, "Campinas/SP") << "named from the code, not the description";
    EXPECT_EQ(n.Tomador.Endereco.UF, "SP");
    EXPECT_EQ(n.Tomador.Contato.Telefone, "1933334444");
    EXPECT_EQ(n.PrestadorServico.Contato.Telefone, "1932321000");
    EXPECT_EQ(n.PrestadorServico.RazaoSocial, "") << "the note's reader reads nothing else of the provider";
    EXPECT_EQ(n.Servico.CodigoTributacaoMunicipio, "331471000");
    EXPECT_EQ(n.Servico.Discriminacao, "Revisao preventiva");
    EXPECT_EQ(n.NaturezaOperacao, no2) << "service municipality against the provider's empty one";
    EXPECT_EQ(n.TipoRecolhimento, "R");
    ASSERT_EQ(n.Servico.Deducao.Count(), 1);
    EXPECT_EQ(n.Servico.Deducao.Items(0).TipoDeducao, tdMateriais);
    EXPECT_EQ(n.Servico.Deducao.Items(0).ValorDeduzir, C("50.00"));
    // The deduction of 50.00 stays in its own list, and the base of 400.00 found for ISSDSF is not
    // lowered by it either.
    EXPECT_EQ(n.Servico.Valores.ValorDeducoes, Currency()) << "listed, not summed";
    ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
    EXPECT_EQ(n.Servico.ItemServico.Items(1).Tributavel, snNao) << "case is ignored";
    EXPECT_EQ(n.Servico.Valores.ValorServicos, C("400.00"));
  }
  // Both start from 400.00 of services. Siat's net of 394.00 leaves 6.00 for the other retentions;
  // ISSDSF also takes off the 10.00 of withheld ISS and arrives at 384.00. The base differs as
  // well: ISSDSF keeps the full 400.00, while Siat's equals its net value.
  const TValores& d = dsf.n->Servico.Valores;
  EXPECT_EQ(d.ValorIssRetido, C("10.00"));
  EXPECT_EQ(d.ValorIss, C("10.00"));
  EXPECT_EQ(d.ValorLiquidoNfse, C("384.00"));
  EXPECT_EQ(d.BaseCalculo, C("400.00"));
  const TValores& s = siat.n->Servico.Valores;
  EXPECT_EQ(s.ValorIssRetido, Currency()) << "Siat computes no ISS";
  EXPECT_EQ(s.ValorIss, Currency());
  EXPECT_EQ(s.ValorLiquidoNfse, C("394.00"));
  EXPECT_EQ(s.BaseCalculo, C("394.00"));
}

TEST(IssDsfLeitura, CodigosEDemaisRegras) {
  // The flag rps picks the reader, because the same pair of codes can be read from an RPS or from
  // a note.
  struct Caso {
    const char* operacao;
    const char* tributacao;
    bool rps;
    TnfseNaturezaOperacao natureza;
    TnfseSimNao optante;
    TnfseRegimeEspecialTributacao regime;
  };
  // Lower-case codes count like upper-case ones, as the first row shows. H and M leave the nature
  // of the operation at no1 and show up in the Simples option and the special regime instead. N
  // gives no7 from both readers.
  const Caso casos[] = {
      {"b", "g", true, no2, snNao, retNenhum},     {"A", "N", true, no7, snNao, retNenhum},
      {"A", "N", false, no7, snNao, retNenhum},    {"C", "C", true, no3, snNao, retNenhum},
      {"C", "F", false, no4, snNao, retNenhum},    {"A", "K", true, no5, snNao, retNenhum},
      {"D", "T", true, no1, snNao, retNenhum},     {"A", "H", true, no1, snSim, retNenhum},
      {"A", "M", true, no1, snNao, retMicroempresarioIndividual},
      {"A", "T", false, no1, snNao, retNenhum},  // without a service municipality both sides are empty
  };
  for (const Caso& c : casos) {
    const std::string codigos =
        std::string("<Operacao>") + c.operacao + "</Operacao><Tributacao>" + c.tributacao + "</Tributacao>";
    // The RPS text needs the municipality codes, or reading it would throw. The note goes without
    // them on purpose, so that its last row compares two empty municipalities.
    const Lido l = c.rps ? LerRps("<RPS><CidadeTomador>6291</CidadeTomador><MunicipioPrestacao>6291</MunicipioPrestacao>" +
                                      codigos + "</RPS>",
                                  proIssDSF)
                         : LerNota("<Nota>" + codigos + "</Nota>", proIssDSF);
    const std::string nome = std::string(c.operacao) + c.tributacao + (c.rps ? " rps" : " nota");
    EXPECT_EQ(l.n->NaturezaOperacao, c.natureza) << nome;
    EXPECT_EQ(l.n->OptanteSimplesNacional, c.optante) << nome;
    EXPECT_EQ(l.n->RegimeEspecialTributacao, c.regime) << nome;
  }
  EXPECT_EQ(LerRps("<RPS><CidadeTomador>6291</CidadeTomador><MunicipioPrestacao>6291</MunicipioPrestacao>"
                   "<Operacao>D</Operacao></RPS>",
                   proIssDSF)
                .n->Servico.Operacao,
            toDevolucaoSimplesRemessa);

  // The note's fallbacks and its taker's city.
  const Lido alt = LerNota(
      "<Notas><NumeroNFe>77</NumeroNFe><CodigoVerificao>X9</CodigoVerificao><SituacaoRPS>c</SituacaoRPS>"
      "<DataEmissaoRPS>2024-02-10T08:00:00</DataEmissaoRPS><CidadeTomador>9999</CidadeTomador>"
      "<Deducoes><Deducao><TipoDeducao>despesas com materiais</TipoDeducao></Deducao>"
      "<Deducao><TipoDeducao>Despesas com Subempreitada</TipoDeducao></Deducao>"
      "<Deducao><TipoDeducao>Despesas com Sub-empreitada</TipoDeducao></Deducao></Deducoes></Notas>",
      proIssDSF, [](TNFSe& n) { n.InfID.ID = "ja-tinha"; });
  // The text uses the other tag names the reader accepts for number and verification code. A
  // lower-case c cancels here, and the missing processing date is replaced by the RPS date, from
  // which 202402 follows. An identifier already in the note is not overwritten.
  const TNFSe& a = *alt.n;
  EXPECT_EQ(a.Numero, "77");
  EXPECT_EQ(a.CodigoVerificacao, "X9");
  EXPECT_EQ(a.Status, srCancelado);
  EXPECT_DOUBLE_EQ(a.DataEmissao, a.DataEmissaoRps) << "no processing date";
  EXPECT_EQ(a.Competencia, "202402");
  EXPECT_EQ(a.InfID.ID, "ja-tinha");
  // A taker city missing from the table is no error in a note: the code becomes -1 and name and
  // state stay empty.
  EXPECT_EQ(a.Tomador.Endereco.CodigoMunicipio, "-1");
  EXPECT_EQ(a.Tomador.Endereco.xMunicipio, "");
  EXPECT_EQ(a.Tomador.Endereco.UF, "");
  ASSERT_EQ(a.Servico.Deducao.Count(), 3);
  EXPECT_EQ(a.Servico.Deducao.Items(0).TipoDeducao, tdMateriais);
  // The kind is matched without regard to case, but the spelling has to be exact, so the form
  // without a hyphen ends as tdNenhum.
  EXPECT_EQ(a.Servico.Deducao.Items(1).TipoDeducao, tdNenhum) << "without the hyphen";
  EXPECT_EQ(a.Servico.Deducao.Items(2).TipoDeducao, tdSubEmpreitada);

  // Telephones: the two texts run together, or whichever there is.
  const Lido tel = LerNota("<Nota><DDDPrestador>19</DDDPrestador><TelefoneTomador>33334444</TelefoneTomador></Nota>",
                           proIssDSF);
  EXPECT_EQ(tel.n->PrestadorServico.Contato.Telefone, "19");
  EXPECT_EQ(tel.n->Tomador.Contato.Telefone, "33334444");

  // No marker: nothing read, the totals still worked out from what the note held.
  const Lido nada = LerNota("<Resposta><NumeroNota>1</NumeroNota></Resposta>", proIssDSF, [](TNFSe& n) {
    // These two values survive because nothing in the text is recognised. 5% of 200.00 gives the
    // ISS of 10.00, and the net stays at 200.00, so the computed ISS is not taken off here.
    n.Servico.Valores.ValorServicos = C("200.00");
    n.Servico.Valores.Aliquota = 5;
  });
  EXPECT_TRUE(nada.ok);
  EXPECT_EQ(nada.n->Numero, "");
  EXPECT_EQ(nada.n->Servico.Valores.ValorIss, C("10.00"));
  EXPECT_EQ(nada.n->Servico.Valores.ValorLiquidoNfse, C("200.00"));
  // A note without items but with retentions: the net value goes negative.
  const Lido semItens = LerNota("<Nota><ValorPIS>6.00</ValorPIS><ValorIR>1.50</ValorIR></Nota>", proSiat);
  // 0 - 6.00 - 1.50 = -7.50: the result is not held at zero, and Siat's base follows the net value
  // below zero.
  EXPECT_EQ(semItens.n->Servico.Valores.ValorLiquidoNfse, C("-7.50"));
  EXPECT_EQ(semItens.n->Servico.Valores.BaseCalculo, C("-7.50"));
}

}  // namespace classic_issdsf_leitura_test
